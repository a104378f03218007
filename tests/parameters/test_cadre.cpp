// The parameters window's frame: its caption, its pages chosen with the
// tabs and remembered, the pages of the cup modes, the lock, the defaults
// keys, and the match grid's command that opens it.

#include "EssaisParam.h"

#include "core/Options.h"
#include "support/AutreProcessus.h"
#include "support/FenetreModale.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

void presser(QWidget* w)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void relacher(QWidget* w)
{
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

} // namespace

TEST_F(EcranParam, TitreEtOngletsSelonLeMode)
{
    struct Cas
    {
        int mode;
        bool page1;
    };
    for (const Cas k : {Cas{1, true}, Cas{3, true}, Cas{4, false}, Cas{5, false}, Cas{6, false}, Cas{7, false}}) {
        SCOPED_TRACE(k.mode);
        creer(k.mode);
        // The page shown last was page 1.
        c->parametres([](Parametres& p) { p.fixerEntier(Parametres::PageParametres, 1); });
        param& p = ouvrir();
        EXPECT_EQ(p.windowTitle(), "Paramètres valables pour Essai");
        if (k.page1) {
            EXPECT_EQ(p.lbop[1]->text(), "&Elaboration des Phases finales");
            EXPECT_TRUE(p.cad[1]->isVisible());
            EXPECT_FALSE(p.cad[0]->isVisible());
            EXPECT_EQ(p.LbMode->text(), TypesCompetition.value(k.mode - 1));
            continue;
        }
        EXPECT_EQ(p.lbop[1]->text(), "Inactif pour cette compétition");
        EXPECT_FALSE(p.lbop[1]->isEnabled());
        EXPECT_FALSE(p.img[1]->isEnabled());
        EXPECT_TRUE(p.cad[0]->isVisible());
        EXPECT_FALSE(p.cad[1]->isVisible());
        EXPECT_TRUE(p.PointsB->isVisible());
        // A click on the inactive tab does nothing.
        cliquer(p.lbop[1]);
        cliquer(p.img[1]);
        EXPECT_TRUE(p.cad[0]->isVisible());
        fermer();
        // Page 0 is what the options file remembers now.
        EXPECT_EQ(c->parametresSurDisque().entier(Parametres::PageParametres), 0);
    }
}

TEST_F(EcranParam, OngletsPressesEtPageRetenue)
{
    creer(3);
    param& p = ouvrir();
    ASSERT_TRUE(p.cad[0]->isVisible());
    EXPECT_EQ(p.lbop[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(p.lbop[1]->palette().color(QPalette::WindowText), QColor(0, 192, 192));

    // The picture beside the tab takes the mouse for it; the tab moves down
    // while pressed and the colours change on the press already.
    const QPoint avant = p.img[1]->pos();
    presser(p.img[1]);
    EXPECT_EQ(p.lbop[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_GT(p.img[1]->pos().y(), avant.y());
    EXPECT_FALSE(p.cad[1]->isVisible());
    relacher(p.img[1]);
    EXPECT_EQ(p.img[1]->pos(), avant);
    EXPECT_TRUE(p.cad[1]->isVisible());
    EXPECT_FALSE(p.cad[0]->isVisible());
    // Written at once.
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::PageParametres), 1);
    // Page 1's commands: help of page 0 hidden, the arrangement's shown,
    // the levels' semi-finals in mode 3 only; the levels' grid shown.
    EXPECT_FALSE(p.bt[0]->isVisible());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(p.bt[i]->isVisible()) << i;
    EXPECT_TRUE(p.bt[7]->isVisible());
    EXPECT_TRUE(p.GPN->isVisible());
    EXPECT_FALSE(p.GPF1->isVisible());
    EXPECT_FALSE(p.LbPage1->isVisible());
    EXPECT_TRUE(p.bt[6]->isVisible() && p.bt[6]->isEnabled());
    EXPECT_FALSE(p.PointsB->isVisible());

    // F1 follows the page.
    QTest::keyClick(CibleClavier(&p), Qt::Key_F1);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 13);
    cliquer(p.bt[4]);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 13);

    cliquer(p.lbop[0]);
    EXPECT_TRUE(p.cad[0]->isVisible());
    EXPECT_TRUE(p.bt[0]->isVisible());
    EXPECT_FALSE(p.bt[1]->isVisible());
    EXPECT_FALSE(p.bt[7]->isVisible());
    EXPECT_TRUE(p.PointsB->isVisible());
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::PageParametres), 0);
    QTest::keyClick(CibleClavier(&p), Qt::Key_F1);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 11);
    fermer();

    // The page chosen last is shown the next time; bt(7) only in mode 3.
    cliquer(ouvrir().lbop[1]);
    fermer();
    EXPECT_TRUE(ouvrir().cad[1]->isVisible());
    fermer();
    creer(1);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::PageParametres, 1); });
    param& p1 = ouvrir();
    EXPECT_TRUE(p1.cad[1]->isVisible());
    EXPECT_FALSE(p1.bt[7]->isVisible());
}

namespace {

// The buttons of the command bar that are shown, from left to right: each
// takes a click at its centre (the page does not lie over it), lies whole
// in the window, and none overlaps its neighbour.
std::vector<QWidget*> BarreAccessible(param& p, std::initializer_list<QWidget*> boutons)
{
    std::vector<QWidget*> v(boutons);
    std::sort(v.begin(), v.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (size_t k = 0; k < v.size(); ++k) {
        QWidget* b = v[k];
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(p.childAt(b->geometry().center()), b);
        EXPECT_TRUE(p.rect().contains(b->geometry()));
        if (k > 0) {
            EXPECT_GT(b->x(), v[k - 1]->geometry().right());
        }
    }
    return v;
}

} // namespace

TEST_F(EcranParam, LaBarreDeCommandesResteAccessibleSurLesDeuxPages)
{
    // Mode 3 shows every command of page 1.
    creer(3);
    param& p = ouvrir();
    cliquer(p.lbop[1]);
    ASSERT_TRUE(p.cad[1]->isVisible());
    BarreAccessible(p, {p.bt[1], p.bt[2], p.bt[3], p.bt[5], p.bt[7], p.bt[4]});
    // The levels' switches are within reach.
    QTest::mouseClick(p.childAt(p.bt[7]->geometry().center()), Qt::LeftButton);
    EXPECT_TRUE(p.Cado->isVisible());
    cliquer(p.lbop[0]);
    BarreAccessible(p, {p.PointsB, p.bt[0]});
    QTest::mouseClick(p.childAt(p.bt[0]->geometry().center()), Qt::LeftButton);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 11);
    fermer();

    // Mode 1 opened on page 1: the hidden buttons take no room, nothing is
    // cut at the left edge, and "Enregistrer" saves the arrangement.
    creer(1, 2, 4);
    c->parametres([](Parametres& pa) { pa.fixerEntier(Parametres::PageParametres, 1); });
    param& p1 = ouvrir();
    ASSERT_TRUE(p1.cad[1]->isVisible());
    const std::vector<QWidget*> barre =
        BarreAccessible(p1, {p1.bt[1], p1.bt[2], p1.bt[3], p1.bt[5], p1.bt[4]});
    const int ecart = barre[1]->x() - barre[0]->geometry().right();
    for (size_t k = 1; k < barre.size(); ++k)
        EXPECT_EQ(barre[k]->x() - barre[k - 1]->geometry().right(), ecart) << k;
    EXPECT_LT(p1.width() - p1.bt[4]->geometry().right(), p1.bt[0]->sizeHint().width());
    p1.GPF1->definirTexte(2, 1, QStringLiteral("3° Gr 2"));
    QTest::mouseClick(p1.childAt(p1.bt[1]->geometry().center()), Qt::LeftButton);
    EXPECT_EQ(caseAgencement(2, 1), QByteArray(VersWindows1252(QStringLiteral("3° Gr 2")).leftJustified(25, ' ')));
}

TEST_F(EcranParam, DoubleClicSurOngletSansEffetDePression)
{
    creer(1);
    param& p = ouvrir();
    const QPoint avant = p.lbop[1]->pos();
    QTest::mouseDClick(p.lbop[1], Qt::LeftButton, Qt::NoModifier, p.lbop[1]->rect().center());
    EXPECT_TRUE(EffetBoutonSuspendu);
    presser(p.lbop[1]);
    EXPECT_EQ(p.lbop[1]->pos(), avant);
    relacher(p.lbop[1]);
    EXPECT_FALSE(EffetBoutonSuspendu);
    EXPECT_EQ(p.lbop[1]->pos(), avant);
    EXPECT_TRUE(p.cad[1]->isVisible());
}

TEST_F(EcranParam, CompetitionVerrouillee)
{
    creer(1);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::NulsInterdits, 0); });
    const QByteArray points = octets("Points.XKV");
    PoserVerrou(CheminCompetition);
    CompetitionVerrouillee = true;
    param& p = ouvrir();
    EXPECT_TRUE(p.Bloq->isVisible());
    EXPECT_FALSE(p.cad[0]->isEnabled());
    EXPECT_FALSE(p.poi[0]->isEnabled());
    EXPECT_FALSE(p.ChkP[1]->isEnabled());
    EXPECT_TRUE(p.bt[0]->isEnabled());
    cliquer(p.Bloq);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 200);
    // Clicks reach no control of the page.
    cliquer(p.ChkP[1]);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::NulsInterdits), 0);
    // Closing writes back what the page shows, without a question.
    DialoguesDuTest().viderJournal();
    fermer();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(octets("Points.XKV").toHex(), points.toHex());
    EXPECT_TRUE(CompetitionVerrouillee);
}

TEST_F(EcranParam, OuverteEtFermeeSurUneCompetitionVerrouilleeNeChangeRien)
{
    creer(1);
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::PasHoraire, 15);
        p.fixerEntier(Parametres::PageParametres, 0);
    });
    PoserVerrou(CheminCompetition);
    CompetitionVerrouillee = true;
    const QByteArray para = octets("Para.XKV");
    const auto avant = InstantaneCompetition(c->dossier());
    param& p = ouvrir();
    // The other page shown, its boxes typed into, the window closed: the
    // page is shown, nothing is kept and nothing is asked.
    presser(p.lbop[1]);
    relacher(p.lbop[1]);
    EXPECT_TRUE(p.cad[1]->isVisible());
    presser(p.lbop[0]);
    relacher(p.lbop[0]);
    taper(p.tx[1], "20");
    taper(p.poi[0], "9");
    fermer();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(octets("Para.XKV").toHex(), para.toHex());
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());

    // Unlocked, the same tab is remembered.
    OterVerrou(CheminCompetition);
    CompetitionVerrouillee = false;
    param& q = ouvrir();
    presser(q.lbop[1]);
    relacher(q.lbop[1]);
    fermer();
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::PageParametres), 1);
}

TEST_F(EcranParam, CtrlMajF12RetablitLesOptionsApresLaQuestionDuVerrou)
{
    creer(1);
    // The number of meetings and the levels' semi-finals describe the match
    // files: the defaults keep them.
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::AllerRetour, 1);
        p.fixerEntier(Parametres::DemiFinaleNiveau + 2, 1);
        p.fixerEntier(Parametres::NulsInterdits, 1);
        p.fixerEntier(Parametres::ForfaitSansBut, 1);
        p.fixerEntier(Parametres::PasHoraire, 25);
    });
    PoserVerrou(CheminCompetition);
    CompetitionVerrouillee = true;
    param& p = ouvrir();
    ASSERT_TRUE(p.ChkP[1]->isChecked());

    // The keys reach the box that has the focus, which leaves them to the
    // window.
    cliquer(p.poi[0]);
    // No to the lock's question: nothing written.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    ctrlMajF12(&p);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("Consultation uniquement"));
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::NulsInterdits), 1);
    EXPECT_FALSE(QFile::exists(c->fichier("PARA.ANC")));

    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    ctrlMajF12(&p);
    const Parametres disque = c->parametresSurDisque();
    const Parametres defauts = ParametresParDefaut();
    EXPECT_EQ(disque.entier(Parametres::NulsInterdits), defauts.entier(Parametres::NulsInterdits));
    EXPECT_EQ(disque.entier(Parametres::ForfaitSansBut), 0);
    EXPECT_EQ(disque.entier(Parametres::PasHoraire), defauts.entier(Parametres::PasHoraire));
    EXPECT_EQ(disque.entier(Parametres::AllerRetour), 1);
    EXPECT_EQ(disque.entier(Parametres::DemiFinaleNiveau + 2), 1);
    EXPECT_TRUE(QFile::exists(c->fichier("PARA.ANC")));
    // The lock stays as it was, on disk and in memory.
    EXPECT_TRUE(CompetitionVerrouillee);
    EXPECT_TRUE(DossierVerrouille(CheminCompetition));
    // Every option control shows the new record.
    EXPECT_TRUE(p.ChkP[0]->isChecked());
    EXPECT_TRUE(p.Opf[0]->isChecked());
    EXPECT_TRUE(p.OpR[1]->isChecked());
    EXPECT_EQ(p.tx[1]->text(), QString::number(defauts.entier(Parametres::PasHoraire)));
    EXPECT_TRUE(p.poi[2]->isEnabledTo(p.ca[1]));
}

TEST_F(EcranParam, CtrlMajF12SurUneCoupeAllerRetourGardeSesTours)
{
    // The wizard's cup of 16 teams: its stages up to the semi-finals in two
    // legs, no third-place match, the phase files written with both legs
    // (the quarter-finals' four ties in eight records).
    creer(6, 1, 16);
    NbToursCoupe = 0;
    c->rouvrir();
    GroupeCourant = 1;
    OuvrirGroupe(0);
    ASSERT_EQ(NbToursCoupe, 4);
    const Parametres cree = c->parametresSurDisque();
    ASSERT_EQ(cree.entier(Parametres::MatchTroisiemePlace), 0);
    QStringList phases;
    for (int ph = 2; ph <= 10; ++ph)
        phases << QStringLiteral("%1:%2").arg(ph).arg(c->nombreMatchs(ph));
    EXPECT_EQ(phases.join(u' ').toStdString(), "2:8 3:4 4:1 5:1 6:0 7:0 8:0 9:0 10:0");
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::AllerRetourTour + 4, 0);   // the semi-finals played once
        p.fixerEntier(Parametres::NulsInterdits, 1);
    });
    QByteArray matchs;
    for (int ph = 2; ph <= 5; ++ph)
        matchs += octets(QStringLiteral("Groupe%1").arg(ph, 2, 10, QChar(u'0')));

    param& p = ouvrir();
    cliquer(p.poi[0]);
    ctrlMajF12(&p);

    // Every other option back to its default, byte for byte; the levels'
    // semi-finals kept as the wizard wrote them.
    Parametres attendu = ParametresParDefaut();
    attendu.fixerEntier(Parametres::MatchTroisiemePlace, 0);
    for (int k = 0; k < 5; ++k)
        attendu[Parametres::DemiFinaleNiveau + k] = cree[Parametres::DemiFinaleNiveau + k];
    for (int i = 0; i < 7; ++i)
        attendu.fixerEntier(Parametres::AllerRetourTour + i, i <= 3 ? 1 : 0);
    EXPECT_EQ(octets("Para.XKV").toHex().toStdString(), EncoderEnregistrement(attendu).toHex().toStdString());
    QByteArray matchsApres;
    for (int ph = 2; ph <= 5; ++ph)
        matchsApres += octets(QStringLiteral("Groupe%1").arg(ph, 2, 10, QChar(u'0')));
    EXPECT_EQ(matchsApres, matchs);

    // The window shows what is stored, and opened again the same.
    for (int pass = 0; pass < 2; ++pass) {
        param& f = pass == 0 ? p : ouvrir();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(f.ChkCl[i]->isChecked(), i <= 3) << "pass " << pass << " ChkCl " << i;
        EXPECT_TRUE(f.ChkP[0]->isChecked()) << pass;
        fermer();
    }
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::AllerRetourTour + 3), 1);
}

TEST_F(EcranParam, LaGrilleDesMatchsLOuvreParSonBoutonEtSonMenu)
{
    creer(1);
    jx grille;
    grille.afficher();
    ASSERT_TRUE(grille.Bt[10]->isEnabled());
    bool vu = false;
    PendantLaFenetreModale<param> geste([&](param& p) {
        vu = p.windowTitle() == "Paramètres valables pour Essai";
        p.close();
    });
    grille.Bt[10]->click();
    EXPECT_TRUE(vu);
}

TEST_F(EcranParam, ModeChangeAilleursPendantLaFenetre)
{
    // Another screen changed the mode while the window was open: closing
    // asks whether to keep it; anything but Yes puts the first one back.
    for (const Reponse r : {Reponse::Non, Reponse::Oui}) {
        creer(1);
        param& p = ouvrir();
        ModeCompetition = 2;
        QByteArray points = octets("Points.XKV");
        qToLittleEndian<qint16>(2, points.data() + 12);
        c->ecrire("Points.XKV", points);
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(r);
        p.close();
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        const DialogueAffiche& q = DialoguesDuTest().dernier();
        EXPECT_TRUE(q.texte.startsWith("Le mode de la compétition a été changé."));
        EXPECT_EQ(q.icone, Icone::Information);
        EXPECT_EQ(q.boutonParDefaut, 1);
        fenetre.reset();
        EXPECT_EQ(ModeCompetition, r == Reponse::Oui ? 2 : 1);
        EXPECT_EQ(entier16("Points.XKV", 12), r == Reponse::Oui ? 2 : 1);
    }
}

TEST_F(EcranParam, LettreSoulignee)
{
    creer(2);
    param& p = ouvrir();
    ASSERT_TRUE(p.cad[0]->isVisible());
    const auto alt = [](param& f, Qt::Key touche) {
        QWidget* w = CibleClavier(&f);
        QTest::keyPress(w, Qt::Key_Alt);
        QTest::keyClick(w, touche, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt, Qt::AltModifier);
    };
    alt(p, Qt::Key_E);
    EXPECT_TRUE(p.cad[1]->isVisible());
    EXPECT_EQ(p.lbop[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::PageParametres), 1);
    alt(p, Qt::Key_C);
    EXPECT_TRUE(p.cad[0]->isVisible());
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::PageParametres), 0);
    fermer();
    // Inactive in the cup modes.
    creer(4);
    param& p4 = ouvrir();
    alt(p4, Qt::Key_E);
    EXPECT_TRUE(p4.cad[0]->isVisible());
}
