// The live scoreboard as the organiser drives it: opened from the match
// grid on the selected match, scored with the mouse, the result written
// back into the match file, its stopwatch, its display settings written
// byte for byte, its layout and free placement.

#include "grids/EssaisGrilles.h"
#include "core/FichierSur.h"
#include "core/Messages.h"
#include "live/AutresParametres.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "platform/DialoguePolice.h"
#include "matchgrid/LigneMatch.h"
#include "platform/Touches.h"

#include "live/EssaiTableau.h"
#include "matchgrid/EssaiJx.h"
#include "matchgrid/EssaisFinales.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/FenetresCompetition.h"
#include "platform/FermetureRefusee.h"
#include "platform/Son.h"
#include "support/AutreProcessus.h"
#include "support/Clavier.h"
#include "support/Declencher.h"
#include "support/FenetreModale.h"
#include "support/SaisieGrille.h"
#include "support/SonMuet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include <functional>
#include <vector>

namespace {

class Tableau : public EcranTableau
{
protected:
    void SetUp() override
    {
        EcranTableau::SetUp();
        creer(1, 2, 4);
    }

    QString cheminReglages() const { return c->racine() + QStringLiteral("/Autres Parametres.XKV"); }
    QByteArray reglages() const { return LireFichierJx(cheminReglages()); }

    // The match grid shown on a phase, a match selected, then its
    // scoreboard button.
    MatchEnCours& ouvrirTableau(const QString& phase = QStringLiteral("Groupe 01"), int ligne = 1)
    {
        if (!ecran)
            ouvrir();
        montrer(phase);
        g().definirCelluleActive(3, ligne);
        EXPECT_TRUE(ecran->Bt[31]->isEnabled());
        ecran->Bt[31]->click();
        MatchEnCours* t = MatchEnCoursExistant();
        EXPECT_NE(t, nullptr);
        DialoguesDuTest().viderJournal();
        return *t;
    }

    void fermer(MatchEnCours& t)
    {
        t.close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A click on a row of the match list.
    void choisirLigne(MatchEnCours& t, int ligne)
    {
        t.Cap->show();
        t.Gm->montrerCellule(1, ligne);
        QApplication::processEvents();
        const QPoint p = t.Gm->visualRect(t.Gm->model()->index(ligne - 1, 1)).center();
        QTest::mouseClick(t.Gm->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }

    static void clics(QWidget* w, Qt::MouseButton b, int n)
    {
        for (int k = 0; k < n; ++k)
            QTest::mouseClick(w, b);
    }

    // A mouse event with the buttons and keys held, as the window system sends it.
    static void souris(QWidget* w, QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons tenus,
                       Qt::KeyboardModifiers touches, QPoint pos)
    {
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), bouton, tenus, touches);
        QApplication::sendEvent(w, &e);
    }

    // Ctrl pressed alone, the zone dragged by `d` with the left button,
    // released with or without Ctrl still held.
    static void glisserAvecCtrl(QWidget* zone, QPoint d, bool ctrlAuRelachement)
    {
        QWidget* fenetre = zone->window();
        QTest::keyPress(fenetre, Qt::Key_Control);
        const QPoint p = zone->rect().center();
        souris(zone, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, p);
        // Positions in the zone as it follows the mouse.
        souris(zone, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier, p + d / 2);
        souris(zone, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier, p + d - d / 2);
        if (!ctrlAuRelachement)
            QTest::keyRelease(fenetre, Qt::Key_Control, Qt::ControlModifier);
        souris(zone, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
               ctrlAuRelachement ? Qt::ControlModifier : Qt::NoModifier, zone->rect().center());
        if (ctrlAuRelachement)
            QTest::keyRelease(fenetre, Qt::Key_Control, Qt::ControlModifier);
    }

    // Ctrl pressed alone, then a click on the player grid's cell.
    static void ctrlClicJoueur(MatchEnCours& t, int col, int ligne, Qt::MouseButton b)
    {
        t.Gj->montrerCellule(col, ligne);
        const QPoint p = t.Gj->visualRect(t.Gj->model()->index(ligne - 1, col - 1)).center();
        QTest::keyPress(t.Gj, Qt::Key_Control);
        QTest::mouseClick(t.Gj->viewport(), b, Qt::ControlModifier, p);
        QTest::keyRelease(t.Gj, Qt::Key_Control, Qt::ControlModifier);
    }

    static QByteArray Octets(std::initializer_list<int> o)
    {
        QByteArray b;
        for (int x : o)
            b.append(static_cast<char>(x));
        return b;
    }
};

} // namespace

TEST_F(Tableau, OuvertSurLeMatchChoisiAvecLesScoresDeLaGrilleEtLaListeDeLaPhase)
{
    c->match(1, 3, [](FicheMatch& f) {
        f.ScoreFinalA = "2";
        f.ScoreFinalB = "1";
    });
    ouvrir();
    const QString a = g().texte(3, 3);
    const QString b = g().texte(8, 3);
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 01"), 3);

    EXPECT_TRUE(MatchEnCoursOuvert);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.LbE[0]->text(), a);
    EXPECT_EQ(t.LbE[1]->text(), b);
    EXPECT_EQ(t.LbS[0]->text(), "2");
    EXPECT_EQ(t.LbS[1]->text(), "1");
    EXPECT_EQ(t.LbJoue->text(), "Match joué");
    // The list holds the matches of the phase, "-" between the teams.
    ASSERT_EQ(t.Gm->nombreLignes(), g().nombreLignes());
    for (int r = 1; r <= g().nombreLignes(); ++r) {
        EXPECT_EQ(t.Gm->texte(2, r), g().texte(3, r));
        EXPECT_EQ(t.Gm->texte(3, r), "-");
        EXPECT_EQ(t.Gm->texte(4, r), g().texte(8, r));
    }
    EXPECT_EQ(t.Gm->ligneActive(), 3);
    EXPECT_TRUE(t.Gm->colonneMasquee(7));
    EXPECT_EQ(t.l->count(), ecran->lm->count());

    // Another match of the list, not played.
    choisirLigne(t, 1);
    EXPECT_EQ(t.LbE[0]->text(), g().texte(3, 1));
    EXPECT_EQ(t.LbS[0]->text(), "0");
    EXPECT_EQ(t.LbJoue->text(), "Match non joué");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(Tableau, LesClicsComptentLesButsEtLeNulChoisitLesColonnes)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    EXPECT_EQ(t.LbJoue->text(), "Non joué");
    // Left +1, right -1, never below 0; the middle button changes nothing.
    struct Cas { int zone; Qt::MouseButton bouton; int fois; QString attendu; };
    const Cas cas[] = {{0, Qt::LeftButton, 3, "3"}, {0, Qt::RightButton, 1, "2"}, {1, Qt::RightButton, 2, "0"},
                       {1, Qt::MiddleButton, 1, "0"}, {1, Qt::LeftButton, 2, "2"}};
    for (const Cas& k : cas) {
        clics(t.LbS[k.zone], k.bouton, k.fois);
        EXPECT_EQ(t.LbS[k.zone]->text(), k.attendu);
    }
    EXPECT_TRUE(t.ScoreModifie);
    // 2-2 in a group: the draw options offered, "Scores finaux" chosen.
    EXPECT_TRUE(t.Op[0]->isEnabled());
    EXPECT_TRUE(t.Op[1]->isChecked());
    QTest::mouseClick(t.LbS[0], Qt::LeftButton);
    EXPECT_FALSE(t.Op[0]->isEnabled());
    EXPECT_FALSE(t.Lbn->isEnabled());

    // In a final phase at 1-1, "Scores initiaux".
    t.l->setCurrentRow(static_cast<int>(entrees().indexOf(QStringLiteral("Finale n° 1"))));
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);   // the unsaved 3-2, dropped
    for (int i = 0; i < 2; ++i) {
        t.LbS[i]->setText("0");
        QTest::mouseClick(t.LbS[i], Qt::LeftButton);
    }
    EXPECT_TRUE(t.Op[0]->isChecked());
}

TEST_F(Tableau, UnScoreNonEnregistreEstProposeAvantLeMatchSuivant)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 02"), 2);
    const QString fichier = QStringLiteral("Groupe02");
    clics(t.LbS[0], Qt::LeftButton, 3);
    clics(t.LbS[1], Qt::LeftButton, 1);
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    choisirLigne(t, 4);
    const DialogueAffiche& q = DialoguesDuTest().journal(GenreDialogue::Message).value(0);
    EXPECT_EQ(q.texte, "Le score de ce match n'a pas été sauvegardé.\r\n\r\nVoulez vous l'enregistrer ?");
    EXPECT_EQ(q.icone, Icone::Question);
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    // Written into match 2 of the phase, final-score columns.
    const QByteArray m = c->lire(fichier).mid(FicheMatch::Longueur, FicheMatch::Longueur);
    EXPECT_EQ(m.mid(70, 12), QByteArray("3  1        "));
    EXPECT_EQ(t.Gm->texte(5, 2), "3");
    EXPECT_EQ(t.Gm->texte(6, 2), "1");
    EXPECT_FALSE(t.ScoreModifie);
    EXPECT_EQ(t.LbE[0]->text(), g().texte(3, 4));

    // Changed and put back: nothing asked.
    DialoguesDuTest().viderJournal();
    QTest::mouseClick(t.LbS[0], Qt::LeftButton);
    QTest::mouseClick(t.LbS[0], Qt::RightButton);
    choisirLigne(t, 5);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    // No: nothing written.
    const QByteArray avant = c->lire(fichier);
    QTest::mouseClick(t.LbS[1], Qt::LeftButton);
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    choisirLigne(t, 6);
    EXPECT_EQ(c->lire(fichier), avant);
}

TEST_F(Tableau, UnNulDePhaseFinaleVaDansLesScoresInitiauxSurOui)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Finale n° 1"), 1);
    ASSERT_GE(t.Gm->nombreLignes(), 2);
    const QString fichier = QStringLiteral("Groupe03");
    clics(t.LbS[0], Qt::LeftButton, 1);
    clics(t.LbS[1], Qt::LeftButton, 1);
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Oui});
    choisirLigne(t, 2);
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_EQ(boites.size(), 2) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(boites[1].texte, "Il s'agit d'un match nul lors d'une phase finale.\r\n\r\n"
                               "Voulez vous l'inscrire dans les \"Scores initiaux\".\r\n\r\n"
                               "Oui = Scores initiaux\r\nNon = Scores finaux");
    EXPECT_EQ(boites[1].boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(boites[1].contexteAide, 22);
    const QByteArray m = c->lire(fichier).left(FicheMatch::Longueur);
    EXPECT_EQ(m.mid(70, 6), QByteArray("      "));
    EXPECT_EQ(m.mid(76, 6), QByteArray("1  1  "));

    // The same question answered No: the final-score columns.
    clics(t.LbS[0], Qt::LeftButton, 2);
    clics(t.LbS[1], Qt::LeftButton, 2);
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Non});
    choisirLigne(t, 1);
    const QByteArray m2 = c->lire(fichier).mid(FicheMatch::Longueur, FicheMatch::Longueur);
    EXPECT_EQ(m2.mid(70, 6), QByteArray("2  2  "));
}

TEST_F(Tableau, LeScoreVaAuMatchChargeMemeSiLaGrilleAChangeDePhase)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 01"), 2);
    const QString a = t.LbE[0]->text();
    clics(t.LbS[0], Qt::LeftButton, 4);
    // The organiser shows another phase in the match grid meanwhile.
    montrer(QStringLiteral("Groupe 02"));
    const QByteArray groupe2 = c->lire(QStringLiteral("Groupe02"));
    t.bt[4]->click();
    EXPECT_EQ(c->lire(QStringLiteral("Groupe02")), groupe2);
    EXPECT_EQ(c->lireMatch(1, 2).ScoreFinalA, "4  ");
    EXPECT_EQ(TexteUtile(c->lireMatch(1, 2).EquipeA), a);
    EXPECT_EQ(ecran->lm->currentItem()->text(), "Groupe 01");
}

TEST_F(Tableau, TotaliteListeToutesLesPhasesEtGardeLeMatch)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 02"), 3);
    const QString a = t.LbE[0]->text();
    t.Cap->show();
    t.Chk->click();
    int total = 0;
    for (int i = 0; i < ecran->lm->count(); ++i) {
        ecran->choisirPhase(i);
        total += g().nombreLignes();
    }
    EXPECT_EQ(t.Gm->nombreLignes(), total);
    EXPECT_FALSE(t.Gm->colonneMasquee(7));
    EXPECT_FALSE(t.l->isEnabled());
    const int r = t.Gm->ligneActive();
    EXPECT_EQ(t.Gm->texte(7, r), "Groupe 02");
    EXPECT_EQ(t.Gm->texte(2, r), a);
}

TEST_F(Tableau, UneGrandeCompetitionEstListeeEnEntier)
{
    // Ten groups of fifteen: 1050 matches, more than a fixed list holds.
    creer(1, 10, 15);
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    t.Chk->click();
    EXPECT_GE(t.Gm->nombreLignes(), 1050);
    EXPECT_EQ(t.Gm->texte(3, 1050), "-");
}

TEST_F(Tableau, FermerAvantToutDepartDechargeLeChronoQuIlAvaitCharge)
{
    ouvrir();
    ASSERT_EQ(ChronometreExistant(), nullptr);
    MatchEnCours& t = ouvrirTableau();
    Chrono* ch = ChronometreExistant();
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(ChronoCharge);
    EXPECT_FALSE(ch->isVisible());   // the scoreboard drives it
    fermer(t);
    EXPECT_EQ(ChronometreExistant(), nullptr);
    EXPECT_FALSE(ChronoCharge);
    EXPECT_FALSE(MatchEnCoursOuvert);
}

TEST_F(Tableau, FermerPendantQuIlTourneLaisseLeChronoTourner)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    t.CadR->show();
    t.cmdStartStop->click();
    EXPECT_EQ(t.cmdStartStop->text(), "Pause");
    EXPECT_FALSE(t.cmdReset->isEnabled());
    maintenant += 65000;
    ChronometreExistant()->moteur().tic();
    EXPECT_EQ(t.LbChrono[0]->text(), ChronometreExistant()->lblElapsed->text());
    EXPECT_TRUE(t.LbChrono[0]->text().startsWith("00:01:05"));
    fermer(t);
    Chrono* ch = ChronometreExistant();
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(ch->moteur().enMarche());
    EXPECT_TRUE(ch->isVisible());
    EXPECT_TRUE(ChronoCharge);
}

TEST_F(Tableau, DesReglagesTropLongsSontRefusesEtRemisParDefaut)
{
    EcrireFichierJx(cheminReglages(), QByteArray(979, 'x'));
    ouvrir();
    montrer(QStringLiteral("Groupe 01"));
    g().definirCelluleActive(3, 1);
    DialoguesDuTest().viderJournal();
    ecran->Bt[31]->click();
    ASSERT_NE(MatchEnCoursExistant(), nullptr);
    const QVector<DialogueAffiche> m = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_GE(m.size(), 1);
    EXPECT_TRUE(m[0].texte.startsWith("Le fichier \"Autres Parametres.XKV\" du dossier du programme n'est pas un "
                                      "fichier de réglages : il est plus long que ses 978 octets."))
        << m[0].texte.toStdString();
    const QByteArray f = reglages();
    ASSERT_EQ(f.size(), 978);
    EXPECT_EQ(f.left(5), QByteArray("Arial"));
}

TEST_F(Tableau, LaPremiereOuvertureEcritLesReglagesParDefautEtLesMontre)
{
    ASSERT_FALSE(QFileInfo::exists(cheminReglages()));
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    const QByteArray f = reglages();
    ASSERT_EQ(f.size(), 978);
    EXPECT_TRUE(t.Avert->isVisible());
    // Fonts of names and scores, the frame, the options, the colours.
    EXPECT_EQ(f.left(5), QByteArray("Arial"));
    EXPECT_EQ(f.mid(5, 45), QByteArray(45, ' '));
    EXPECT_EQ(f.mid(400, 50), QByteArray(50, '\0'));   // (0,4) never assigned
    EXPECT_EQ(f.mid(744, 20), Octets({0xC4, 0x09, 0, 0, 0x26, 0x02, 0, 0, 0x4A, 0x15, 0, 0, 0xF8, 0x0C, 0, 0,
                                      0x02, 0, 0, 0}));
    EXPECT_EQ(f.mid(798, 2), Octets({0x20, 0x03}));   // space 800
    EXPECT_EQ(f.mid(870 + 5 * 4, 4), Octets({0x80, 0x40, 0, 0}));
    AutresParametres a;
    DecoderEnregistrement(a, f);
    AutresParametres d;
    DecoderEnregistrement(d, QByteArray());
    DefautsAutresParametres(d);
    EXPECT_EQ(EncoderEnregistrement(a), EncoderEnregistrement(d));

    // Blue 36-point bold names, red 48-point bold scores on white with a blue
    // border of width 3, a brown frame border of width 2 behind everything.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.LbE[i]->font().pointSizeF(), 36);
        EXPECT_TRUE(t.LbE[i]->font().bold());
        EXPECT_EQ(t.LbE[i]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_FALSE(t.LbE[i]->autoFillBackground());
        EXPECT_EQ(t.LbS[i]->font().pointSizeF(), 48);
        EXPECT_TRUE(t.LbS[i]->font().bold());
        EXPECT_EQ(t.LbS[i]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(t.rond[i]->remplissage, QColor(255, 255, 255));
        EXPECT_FALSE(t.rond[i]->transparent);
        EXPECT_EQ(t.rond[i]->epaisseur, 3);
        EXPECT_EQ(t.rond[i]->bordure, QColor(0, 0, 255));
    }
    EXPECT_EQ(t.Tour->epaisseur, 2);
    EXPECT_EQ(t.Tour->bordure, QColor(128, 64, 0));
    EXPECT_TRUE(t.Tour->transparent);
    EXPECT_EQ(t.children().indexOf(t.Tour), 0);
    EXPECT_EQ(t.LbChrono[1]->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(t.Lbho->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(t.Lbho->palette().color(QPalette::Window), QColor(255, 255, 192));

    // A second opening: no notice.
    fermer(t);
    MatchEnCours& u = ouvrirTableau();
    EXPECT_FALSE(u.Avert->isVisible());
}

TEST_F(Tableau, LesNomsPartagentUnBordEtLesFondsSuiventLePlusLarge)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    t.LbE[1]->setText(t.LbE[1]->text() + " avec un nom bien plus long");
    t.LbE[1]->resize(t.LbE[1]->sizeHint());
    t.placer();
    EXPECT_EQ(t.LbE[0]->x(), t.LbE[1]->x());
    EXPECT_GT(t.LbE[1]->width(), t.LbE[0]->width());
    const double attendu = ArrondiPair(t.largeurT(t.LbE[1])) + t.gaucheT(t.LbE[0]) + 300;
    EXPECT_EQ(t.rond[0]->x(), t.px(attendu));
    EXPECT_EQ(t.rond[1]->x(), t.rond[0]->x());
    // Centred by default: the block of width w + 2300 in the middle.
    EXPECT_NEAR(t.gaucheT(t.LbE[0]), (t.largeurT(&t) - (ArrondiPair(t.largeurT(t.LbE[1])) + 2300)) / 2, 15);
    // Each score centred on its background.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(t.LbS[i]->geometry().center().x(), t.rond[i]->geometry().center().x(), 1);
    EXPECT_EQ(t.Tour->x(), t.px(t.gaucheT(t.LbE[0]) - 300));
}

TEST_F(Tableau, LesBoutonsEtCasesDuPanneauEcriventLeurOctet)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    t.CadC->show();
    QTest::mousePress(t.BtD[0], Qt::LeftButton);
    QTest::mouseRelease(t.BtD[0], Qt::LeftButton);
    EXPECT_EQ(reglages().mid(798, 2), Octets({0xEE, 0x02}));
    EXPECT_EQ(t.LbE[1]->y(), t.px(3500 + t.hauteurT(t.LbE[0]) + 750));
    // "Transparent" of the stopwatch displays: checked by default.
    EXPECT_TRUE(t.ChkD[2]->isChecked());
    QTest::mouseClick(t.ChkD[2], Qt::LeftButton);
    EXPECT_EQ(reglages().mid(806, 2), Octets({0x01, 0x00}));
    EXPECT_TRUE(t.LbChrono[0]->autoFillBackground());
    QTest::mouseClick(t.ChkD[2], Qt::LeftButton);
    EXPECT_TRUE(t.ChkD[2]->isChecked());
    EXPECT_EQ(reglages().mid(806, 2), Octets({0x00, 0x00}));
    EXPECT_FALSE(t.LbChrono[0]->autoFillBackground());
    // Border width 0 of the score backgrounds: no border.
    t.cb[1]->setCurrentText("0");
    emit t.cb[1]->activated(t.cb[1]->currentIndex());
    EXPECT_EQ(t.rond[0]->epaisseur, 0);
    EXPECT_EQ(reglages().mid(788 + 46, 2), Octets({0, 0}));
}

TEST_F(Tableau, UnDialogueAnnuleNeChangeRienNiSurLeDisque)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    t.CadC->show();
    QTest::mouseClick(t.ChkII, Qt::LeftButton);   // both zones of a pair
    const QByteArray avant = reglages();
    const QFont police = t.LbE[0]->font();
    // A Ctrl + Shift click on a name opens its font dialog: cancelled.
    QTest::keyPress(&t, Qt::Key_Control);
    QTest::keyPress(&t, Qt::Key_Shift, Qt::ControlModifier);
    QTest::mouseClick(t.LbE[1], Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(&t, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(&t, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Police), 1);
    EXPECT_EQ(t.LbE[0]->font(), police);
    EXPECT_EQ(reglages(), avant);
    // The background of the scores: cancelled too.
    t.OpC[1]->click();
    t.SetPara(1, 1);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Couleur), 1);
    EXPECT_EQ(t.rond[0]->remplissage, QColor(255, 255, 255));
    EXPECT_EQ(reglages(), avant);

    // A font chosen for the second name lands on both names and in the record.
    t.OpC[0]->click();
    Police p;
    p.nom = "Liberation Serif";
    p.taille = 20;
    p.italique = true;
    p.couleur = CouleurRVB(0, 128, 0);
    DialoguesDuTest().prevoirPolice(p);
    t.SetPara(1, 0);
    AutresParametres a;
    DecoderEnregistrement(a, reglages());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.LbE[i]->font().pointSizeF(), 20);
        EXPECT_TRUE(t.LbE[i]->font().italic());
        EXPECT_EQ(TexteUtile(a.police(i, 0)), "Liberation Serif");
        EXPECT_EQ(a.taille(i, 0), 20.0f);
        EXPECT_EQ(a.italique(i, 0), -1);
        EXPECT_EQ(a.couleurTexte(i, 0), CouleurRVB(0, 128, 0));
    }
}

TEST_F(Tableau, PlacementLibreUnScoreGlisseAvecCtrlGardeSaPlace)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    t.CadC->show();
    QTest::mouseClick(t.ChkBl, Qt::LeftButton);
    ASSERT_EQ(TamponAutresParametres.Options[OptionAffichage::PlacementLibre], 1);
    EXPECT_FALSE(t.BtD[0]->isEnabled());
    EXPECT_TRUE(t.OpA1[0]->isEnabled());

    // Released without Ctrl: it stays, but the next layout puts it back.
    const QPoint depart = t.LbS[0]->pos();
    glisserAvecCtrl(t.LbS[0], QPoint(60, 40), false);
    EXPECT_EQ(t.LbS[0]->pos(), depart + QPoint(60, 40));
    EXPECT_EQ(t.LbS[0]->text(), "0");   // a drag is not a goal
    t.placer();
    EXPECT_EQ(t.LbS[0]->pos(), depart);

    // Released with Ctrl: stored, and kept after reopening.
    const QPoint rondAvant = t.rond[0]->pos();
    glisserAvecCtrl(t.LbS[0], QPoint(90, 30), true);
    const QPoint place = t.LbS[0]->pos();
    EXPECT_EQ(place, depart + QPoint(90, 30));
    EXPECT_EQ(t.rond[0]->pos(), rondAvant + QPoint(90, 30));   // the background goes with its score
    AutresParametres a;
    DecoderEnregistrement(a, reglages());
    EXPECT_EQ(a.gauche(0, 1), static_cast<qint16>(ArrondiPair(t.gaucheT(t.LbS[0]))));
    fermer(t);
    MatchEnCours& u = ouvrirTableau();
    EXPECT_EQ(u.LbS[0]->pos(), place);
    EXPECT_EQ(u.rond[0]->x(), u.px(a.gauche(0, 1) - 500));
    EXPECT_EQ(u.rond[0]->y(), u.LbS[0]->y());
}

TEST_F(Tableau, LesJoueursEtLesCartonsSontEcritsAussitot)
{
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::CartonsParEquipe, 0); });
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 02"), 1);
    const QString equipe = t.LbE[1]->text();
    const int groupeAvant = GroupeCourant;
    QTest::mouseClick(t.LbE[1], Qt::RightButton);
    ASSERT_TRUE(t.CadJ->isVisible());
    EXPECT_EQ(t.Lab[3]->text(), equipe);
    const int numero = static_cast<int>(ValeurNumerique(t.Gj->texte(7, 1)));
    ASSERT_GE(numero, 1);
    EXPECT_TRUE(t.EquipeTrouvee);
    EXPECT_EQ(t.GroupeEquipe, 2);
    EXPECT_EQ(GroupeCourant, groupeAvant);   // the shared team file stays where it was

    // A player typed, his goals typed: the player file at once.
    t.Gj->setFocus();
    t.Gj->definirCelluleActive(1, 3);
    FrapperAuClavier(t.Gj, "Zidane\r");
    t.Gj->definirCelluleActive(2, 3);
    FrapperAuClavier(t.Gj, "4\r");
    const QByteArray j = c->lire("JoueursButeurs").mid((numero - 1) * JoueursEquipe::Longueur, JoueursEquipe::Longueur);
    EXPECT_EQ(j.mid(40 + 2 * 45, 6), QByteArray("Zidane"));
    EXPECT_EQ(j.mid(2740 + 2 * 2, 2), Octets({4, 0}));

    // Ctrl + click on a yellow card: +1, and the team's totals follow.
    const auto ctrlClic = [&](int col, int ligne, Qt::MouseButton b) { ctrlClicJoueur(t, col, ligne, b); };
    ctrlClic(4, 3, Qt::LeftButton);
    ctrlClic(4, 5, Qt::LeftButton);
    ctrlClic(4, 5, Qt::LeftButton);
    ctrlClic(5, 5, Qt::RightButton);   // 0 stays 0
    EXPECT_EQ(t.Gj->texte(4, 5), "2");
    EXPECT_EQ(t.Gj->texte(5, 5), "");
    const QByteArray j2 = c->lire("JoueursButeurs").mid((numero - 1) * JoueursEquipe::Longueur, JoueursEquipe::Longueur);
    EXPECT_EQ(j2.mid(3220 + 2 * 2, 2), Octets({1, 0}));
    EXPECT_EQ(j2.mid(3220 + 2 * 4, 2), Octets({2, 0}));
    EXPECT_EQ(t.LbC[0]->text(), "3");
    const QByteArray classe = c->lire("CLASSE02").mid((t.PositionEquipe - 1) * 132, 132);
    EXPECT_EQ(TexteUtile(DepuisWindows1252(classe.left(35))), equipe);
    EXPECT_EQ(classe.mid(69, 4), Octets({3, 0, 0, 0}));

    // Above 32000: refused, the stored value comes back.
    t.Gj->definirCelluleActive(2, 3);
    FrapperAuClavier(t.Gj, "40000\r");
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Vous dépassez la limite supérieure fixée à 32000");
    EXPECT_EQ(t.Gj->texte(2, 3), "4");
    EXPECT_EQ(c->lire("JoueursButeurs").mid((numero - 1) * JoueursEquipe::Longueur + 2740 + 4, 2), Octets({4, 0}));

    // Mouse counting off: the notice, nothing changed.
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 0);
    ctrlClic(4, 3, Qt::LeftButton);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Information);
    EXPECT_EQ(t.Gj->texte(4, 3), "1");
}

// A cell of the players panel writes that field alone into the records as
// the disk holds them: a player and goals another window saved meanwhile,
// and the team's penalty points and yellow cards, stay byte for byte; the
// panel then shows them.
TEST_F(Tableau, UneCelluleDesJoueursEcritSeulSonChamp)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 02"), 1);
    QTest::mouseClick(t.LbE[1], Qt::RightButton);
    ASSERT_TRUE(t.CadJ->isVisible());
    const int numero = static_cast<int>(ValeurNumerique(t.Gj->texte(7, 1)));
    ASSERT_GE(numero, 1);
    const auto joueurs = [&](const char* fichier, int longueur) {
        return c->lire(QString::fromLatin1(fichier)).mid((numero - 1) * longueur, longueur);
    };
    JoueursEquipe j;
    Fichiers::Lire(NumeroFichier::JoueursButeurs, numero, j);
    j.Joueur[4] = QStringLiteral("Zidane");
    j.Buts[4] = 3;
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs, numero, j);
    const int position = t.PositionEquipe;
    OuvrirPhase(2);
    LigneClassement l;
    Fichiers::Lire(NumeroFichier::Classe, position, l);
    l.PtsPenalite = 2;
    Fichiers::Ecrire(NumeroFichier::Classe, position, l);
    const QByteArray avant = joueurs("JoueursButeurs", JoueursEquipe::Longueur);
    const QByteArray avant2 = joueurs("JoueursButeurs2", JoueursEquipe2::Longueur);

    t.Gj->setFocus();
    t.Gj->definirCelluleActive(2, 2);
    FrapperAuClavier(t.Gj, "1\r");
    QByteArray attendu = avant;
    attendu.replace(2740 + 2, 2, Octets({1, 0}));
    EXPECT_EQ(joueurs("JoueursButeurs", JoueursEquipe::Longueur), attendu);
    EXPECT_EQ(joueurs("JoueursButeurs2", JoueursEquipe2::Longueur), avant2);
    EXPECT_EQ(c->enregistrement<LigneClassement>(QStringLiteral("CLASSE02"), position).PtsPenalite, 2);
    EXPECT_EQ(t.Gj->texte(1, 5), "Zidane");
    EXPECT_EQ(t.Gj->texte(2, 5), "3");
}

// The players panel opened before the competition is locked from the match
// grid's options: each of its writing gestures asks first; No writes
// nothing and shows the stored value again, Yes writes.
TEST_F(Tableau, LePanneauDesJoueursOuvertAvantLeVerrouDemandeAvantDEcrire)
{
    struct Geste
    {
        const char* nom;
        qint16 cartonsParEquipe;
        std::function<void(MatchEnCours&)> faire;
        std::function<QString(MatchEnCours&)> valeur;
    };
    const Geste gestes[] = {
        {"un joueur tapé", 0,
         [](MatchEnCours& t) {
             t.Gj->setFocus();
             t.Gj->definirCelluleActive(1, 3);
             FrapperAuClavier(t.Gj, "Zidane\r");
         },
         [](MatchEnCours& t) { return t.Gj->texte(1, 3); }},
        {"Ctrl + clic sur un carton d'un joueur", 0, [](MatchEnCours& t) { ctrlClicJoueur(t, 4, 3, Qt::LeftButton); },
         [](MatchEnCours& t) { return t.Gj->texte(4, 3); }},
        {"Ctrl + clic sur un carton de l'équipe", 1,
         [](MatchEnCours& t) {
             QTest::keyPress(t.LbC[0], Qt::Key_Control);
             QTest::mouseClick(t.LbC[0], Qt::LeftButton, Qt::ControlModifier);
             QTest::keyRelease(t.LbC[0], Qt::Key_Control, Qt::ControlModifier);
         },
         [](MatchEnCours& t) { return t.LbC[0]->text(); }},
    };
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 02"), 1);
    const auto cocherLeVerrou = [&] {
        if (!ecran->Cado->isVisible())
            declencher(*ecran, QStringLiteral("Bt_2"));
        QTest::mouseClick(ecran->ChkV, Qt::LeftButton);
    };
    for (const Geste& g : gestes) {
        SCOPED_TRACE(g.nom);
        c->parametres([&](Parametres& p) { p.fixerEntier(Parametres::CartonsParEquipe, g.cartonsParEquipe); });
        QTest::mouseClick(t.LbE[1], Qt::RightButton);
        ASSERT_TRUE(t.CadJ->isVisible());
        ASSERT_TRUE(t.Gj->isEnabled());
        cocherLeVerrou();
        ASSERT_TRUE(CompetitionVerrouillee);

        const QString stockee = g.valeur(t);
        const auto avant = InstantaneCompetition(c->dossier());
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(Reponse::Non);
        g.faire(t);
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("Consultation uniquement"));
        EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());
        EXPECT_EQ(g.valeur(t), stockee);

        DialoguesDuTest().prevoirReponse(Reponse::Oui);
        g.faire(t);
        EXPECT_NE(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());
        EXPECT_NE(g.valeur(t), stockee);
        cocherLeVerrou();
        ASSERT_FALSE(CompetitionVerrouillee);
    }
}

// Every value typed into the players grid is stored as typed or refused
// whole, on either side of the counters' range; the player file is read.
TEST_F(Tableau, LaGrilleDesJoueursPrendOuRefuseCeQuiEstTape)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 02"), 1);
    QTest::mouseClick(t.LbE[1], Qt::RightButton);
    ASSERT_TRUE(t.CadJ->isVisible());
    const int numero = static_cast<int>(ValeurNumerique(t.Gj->texte(7, 1)));
    ASSERT_GE(numero, 1);
    const auto champ = [&](int debut, int largeur) {
        return [this, numero, debut, largeur] {
            return c->lire("JoueursButeurs").mid((numero - 1) * JoueursEquipe::Longueur + debut, largeur);
        };
    };
    t.Gj->setFocus();
    t.Gj->definirCelluleActive(1, 3);
    FrapperAuClavier(t.Gj, "Zidane\r");
    t.Gj->definirCelluleActive(2, 3);
    FrapperAuClavier(t.Gj, "4\r");
    const struct
    {
        int col, debut, largeur;
        CasSaisie k;
    } cas[] = {
        {1, 40 + 2 * 45, 45, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
        {1, 40 + 2 * 45, 45, {TexteSoixante, TexteSoixante.left(45)}},
        {2, 2740 + 2 * 2, 2, {QStringLiteral("-40000"), Refus("Vous dépassez la limite inférieure fixée à -32000")}},
        {2, 2740 + 2 * 2, 2, {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {2, 2740 + 2 * 2, 2, {QStringLiteral("32001"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {2, 2740 + 2 * 2, 2, {QStringLiteral("abc"), Refus("« abc » n'est pas un nombre.")}},
        {2, 2740 + 2 * 2, 2, {QStringLiteral("-3"), QStringLiteral("\\xfd\\xff")}},
    };
    for (const auto& k : cas)
        EXPECT_EQ(TaperDansCellule(*t.Gj, k.col, 3, k.k.tape, champ(k.debut, k.largeur)), k.k.attendu)
            << k.k.tape.toStdString();
    // A refusal, then another counter typed: the refused one keeps its value.
    t.Gj->definirCelluleActive(2, 3);
    FrapperAuClavier(t.Gj, "40000\r");
    t.Gj->definirCelluleActive(3, 3);
    FrapperAuClavier(t.Gj, "1\r");
    EXPECT_EQ(champ(2740 + 2 * 2, 2)(), Octets({0xfd, 0xff}));
    EXPECT_EQ(t.Gj->texte(2, 3), "-3");
}

namespace {

// Modifiers pressed on their own, as a keyboard sends them, then held.
void presserTouches(QWidget* w, Qt::KeyboardModifiers touches)
{
    Qt::KeyboardModifiers tenues;
    if (touches & Qt::ControlModifier) {
        QTest::keyPress(w, Qt::Key_Control, tenues);
        tenues |= Qt::ControlModifier;
    }
    if (touches & Qt::ShiftModifier)
        QTest::keyPress(w, Qt::Key_Shift, tenues);
}

void relacherTouches(QWidget* w, Qt::KeyboardModifiers touches)
{
    if (touches & Qt::ShiftModifier)
        QTest::keyRelease(w, Qt::Key_Shift, touches);
    if (touches & Qt::ControlModifier)
        QTest::keyRelease(w, Qt::Key_Control, touches & ~Qt::ShiftModifier);
}

} // namespace

// The window background in free placement: a Ctrl + left drag inside the
// frame moves it, a Ctrl + right drag resizes it from its bottom-right
// corner, both stored at the release and applied at the next opening; the
// border itself is not inside; without free placement the frame stays.
TEST_F(Tableau, LeCadreSeDeplaceEtSeRedimensionneAvecCtrl)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    // A point of the window background, no zone over it, on the frame's
    // left edge (x = 0) or inside it (x > 0).
    const auto fond = [&](int x) {
        const QRect r = t.Tour->geometry();
        for (int y = r.top() + 1; y < r.bottom(); ++y) {
            const QPoint p(r.left() + x, y);
            QWidget* dessous = t.childAt(p);
            if (dessous == nullptr || dessous == t.Tour)
                return p;
        }
        ADD_FAILURE() << "no free point in the frame";
        return r.center();
    };
    const auto glisserFond = [&](QPoint depart, QPoint d, Qt::MouseButton bouton) {
        presserTouches(&t, Qt::ControlModifier);
        souris(&t, QEvent::MouseButtonPress, bouton, bouton, Qt::ControlModifier, depart);
        souris(&t, QEvent::MouseMove, Qt::NoButton, bouton, Qt::ControlModifier, depart + d);
        souris(&t, QEvent::MouseButtonRelease, bouton, Qt::NoButton, Qt::ControlModifier, depart + d);
        relacherTouches(&t, Qt::ControlModifier);
    };
    const QRect place = t.Tour->geometry();
    glisserFond(fond(5), QPoint(40, 25), Qt::LeftButton);
    EXPECT_EQ(t.Tour->geometry(), place) << "moved outside free placement";

    t.CadC->show();
    QTest::mouseClick(t.ChkBl, Qt::LeftButton);
    t.Btim[2]->click();   // the options panel closed: it lies over the frame
    const QRect avant = t.Tour->geometry();
    glisserFond(fond(5), QPoint(40, 25), Qt::LeftButton);
    EXPECT_EQ(t.Tour->geometry(), avant.translated(40, 25));
    glisserFond(fond(5), QPoint(30, 20), Qt::RightButton);
    const QRect apres = t.Tour->geometry();
    EXPECT_EQ(apres, QRect(avant.topLeft() + QPoint(40, 25), avant.size() + QSize(30, 20)));
    EXPECT_FALSE(t.a->isVisible()) << "the end of a resize opened the menu";
    AutresParametres a;
    DecoderEnregistrement(a, reglages());
    EXPECT_EQ(a.Cadre[0], static_cast<qint32>(ArrondiPair(t.hautT(t.Tour))));
    EXPECT_EQ(a.Cadre[1], static_cast<qint32>(ArrondiPair(t.gaucheT(t.Tour))));
    EXPECT_EQ(a.Cadre[2], static_cast<qint32>(ArrondiPair(t.largeurT(t.Tour))));
    EXPECT_EQ(a.Cadre[3], static_cast<qint32>(ArrondiPair(t.hauteurT(t.Tour))));

    // A press on the border grabs nothing.
    const QByteArray stocke = reglages();
    glisserFond(fond(0), QPoint(50, 50), Qt::LeftButton);
    EXPECT_EQ(t.Tour->geometry(), apres);
    EXPECT_EQ(reglages(), stocke);

    fermer(t);
    MatchEnCours& u = ouvrirTableau();
    EXPECT_EQ(u.Tour->geometry(), apres);
}

// The clock and the panels follow the mouse (the panels by their title,
// the match list also by its background) and keep the place where they
// were left, written at once and applied at the next opening; the clock
// released with Ctrl + Shift opens its dialog and keeps nothing.
TEST_F(Tableau, LHorlogeEtLesCadresGardentLaPlaceOuIlsOntEteLaisses)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    const auto glisser = [](QWidget* porteur, QPoint d, Qt::KeyboardModifiers touches) {
        QWidget* fenetre = porteur->window();
        const QPoint p(porteur->width() / 2, porteur->height() / 2);
        presserTouches(fenetre, touches);
        souris(porteur, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, touches, p);
        // Positions in the carrier as it follows the mouse.
        souris(porteur, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, touches, p + d / 2);
        souris(porteur, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, touches, p + d - d / 2);
        souris(porteur, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, touches, p);
        relacherTouches(fenetre, touches);
    };
    struct Cas { QWidget* deplace; QWidget* porteur; int i, j; };
    const Cas cas[] = {{t.Lbho, t.Lbho, 0, 4}, {t.Cap, t.Lab[0], 1, 4}, {t.CadC, t.Lab[1], 0, 5},
                       {t.CadR, t.Lab[2], 1, 5}, {t.CadJ, t.Lab[3], 0, 6}};
    std::vector<QPoint> places;
    for (const Cas& k : cas) {
        k.deplace->show();
        const QPoint avant = k.deplace->pos();
        glisser(k.porteur, QPoint(60, 40), Qt::NoModifier);
        EXPECT_EQ(k.deplace->pos(), avant + QPoint(60, 40)) << qPrintable(k.deplace->objectName());
        AutresParametres a;
        DecoderEnregistrement(a, reglages());
        EXPECT_EQ(a.gauche(k.i, k.j), static_cast<qint16>(ArrondiPair(t.gaucheT(k.deplace))));
        EXPECT_EQ(a.haut(k.i, k.j), static_cast<qint16>(ArrondiPair(t.hautT(k.deplace))));
        places.push_back(k.deplace->pos());
    }
    // The match list by its own background.
    const QPoint liste = t.Cap->pos();
    glisser(t.Cap, QPoint(-30, 20), Qt::NoModifier);
    EXPECT_EQ(t.Cap->pos(), liste + QPoint(-30, 20));
    places[1] = t.Cap->pos();

    // The clock released with Ctrl + Shift: its dialog, its place not kept.
    const QByteArray stocke = reglages();
    glisser(t.Lbho, QPoint(20, 20), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Police) + DialoguesDuTest().nombre(GenreDialogue::Couleur), 1);
    EXPECT_EQ(reglages(), stocke);

    fermer(t);
    MatchEnCours& u = ouvrirTableau();
    QWidget* reouverts[] = {u.Lbho, u.Cap, u.CadC, u.CadR, u.CadJ};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(reouverts[k]->pos(), places[k]) << qPrintable(reouverts[k]->objectName());
}

// The reset button asks first: Cancel keeps every setting; OK makes the
// settings file again with its defaults, without the first-use notice, and
// the predefined background whatever was chosen.
TEST_F(Tableau, LaRemiseAZeroRendLesReglagesParDefautApresLaQuestion)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    const QByteArray defauts = reglages();
    t.Btim[4]->click();   // the first-use notice closed
    t.CadC->show();
    const auto presser = [](QPushButton* b) {
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    };
    presser(t.BtD[2]);   // more space between the teams
    presser(t.BtD[5]);   // the block lower
    QTest::mouseClick(t.Opf[1], Qt::LeftButton);
    const QByteArray change = reglages();
    ASSERT_NE(change, defauts);
    ASSERT_EQ(TamponAutresParametres.Options[OptionAffichage::FondPersonnel], 1);

    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Annuler);
    presser(t.BtD[6]);
    const DialogueAffiche& q = DialoguesDuTest().dernier();
    EXPECT_EQ(q.texte, "Les polices, couleurs, tailles, vont être réinitialisés avec leur valeurs par défaut.");
    EXPECT_EQ(q.icone, Icone::Exclamation);
    EXPECT_EQ(q.boutons, Boutons::OkAnnuler);
    EXPECT_EQ(reglages(), change);

    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    presser(t.BtD[6]);
    EXPECT_EQ(reglages(), defauts);
    EXPECT_FALSE(t.Avert->isVisible());
    EXPECT_EQ(TamponAutresParametres.Options[OptionAffichage::FondPersonnel], 0);
    EXPECT_TRUE(t.Opf[0]->isChecked());
    EXPECT_EQ(t.LbE[1]->y(), t.px(3500 + t.hauteurT(t.LbE[0]) + 800));
}

// A right click on the window background (or on a stopwatch display)
// opens the pop-up menu; its items show the panels, open the help and
// close the scoreboard.
TEST_F(Tableau, LeMenuDuFondMontreLesCadresEtFermeLeTableau)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    const QPoint fond(5, t.height() - 5);
    ASSERT_EQ(t.childAt(fond), nullptr);
    QTest::mouseClick(&t, Qt::RightButton, Qt::NoModifier, fond);
    EXPECT_TRUE(t.a->isVisible());
    t.a->hide();
    QTest::mouseClick(t.LbChrono[0], Qt::RightButton);
    EXPECT_TRUE(t.a->isVisible());
    t.a->hide();
    QTest::mouseClick(&t, Qt::LeftButton, Qt::NoModifier, fond);
    EXPECT_FALSE(t.a->isVisible());

    t.CadR->hide();
    t.CadC->hide();
    const bool liste = t.Cap->isVisible();
    t.m[0]->trigger();
    EXPECT_TRUE(t.CadR->isVisible());
    t.m[2]->trigger();
    EXPECT_NE(t.Cap->isVisible(), liste);
    t.m[2]->trigger();
    EXPECT_EQ(t.Cap->isVisible(), liste);
    t.m[4]->trigger();
    EXPECT_TRUE(t.CadC->isVisible());
    t.m[6]->trigger();
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 99);
    const QPointer<MatchEnCours> fenetre(&t);
    t.m[8]->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(MatchEnCoursOuvert);
    EXPECT_TRUE(fenetre.isNull() || !fenetre->isVisible());
}

// The font icon dragged from the options panel and dropped: on a name, its
// font dialog; on a score with "Fond", the colour of the score backgrounds
// (and of their swatch); inside the frame on the background, the frame's
// colour; elsewhere on the background, nothing.
TEST_F(Tableau, LIconeDePoliceDeposeeOuvreLeDialogueDeLaZone)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    t.CadC->show();
    t.CadC->move(t.width() - t.CadC->width(), t.height() - t.CadC->height());   // away from the zones
    t.Avert->hide();
    const auto deposer = [&](QPoint surFenetre) {
        const QPoint p(t.BtP->width() / 2, t.BtP->height() / 2);
        souris(t.BtP, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, p);
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(t.BtP->mapFrom(&t, surFenetre)),
                      QPointF(t.mapToGlobal(surFenetre)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t.BtP, &e);
    };
    const auto centre = [&](QWidget* w) { return w->mapTo(&t, w->rect().center()); };

    Police p;
    p.nom = "Liberation Sans";
    p.taille = 28;
    p.couleur = CouleurRVB(0, 0, 128);
    DialoguesDuTest().prevoirPolice(p);
    deposer(centre(t.LbE[1]));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Police), 1);
    EXPECT_EQ(t.LbE[1]->font().pointSizeF(), 28);
    AutresParametres a;
    DecoderEnregistrement(a, reglages());
    EXPECT_EQ(a.taille(1, 0), 28.0f);

    t.OpC[1]->click();
    DialoguesDuTest().prevoirCouleur(CouleurRVB(255, 255, 0));
    deposer(centre(t.LbS[0]));
    EXPECT_EQ(t.rond[0]->remplissage, QColor(255, 255, 0));
    EXPECT_EQ(t.rond[1]->remplissage, QColor(255, 255, 0));
    EXPECT_EQ(t.CoulB[2]->palette().color(QPalette::Window), QColor(255, 255, 0));

    const QPoint dansLeCadre = t.Tour->geometry().topLeft() + QPoint(5, 5);
    ASSERT_TRUE(t.childAt(dansLeCadre) == nullptr || t.childAt(dansLeCadre) == t.Tour);
    DialoguesDuTest().prevoirCouleur(CouleurRVB(0, 128, 0));
    deposer(dansLeCadre);
    EXPECT_EQ(t.Tour->remplissage, QColor(0, 128, 0));
    EXPECT_EQ(t.CoulB[3]->palette().color(QPalette::Window), QColor(0, 128, 0));
    DecoderEnregistrement(a, reglages());
    EXPECT_EQ(a.Couleurs[CouleurAffichage::FondCadre], CouleurRVB(0, 128, 0));

    DialoguesDuTest().viderJournal();
    const QPoint ailleurs(5, t.height() - 5);
    ASSERT_EQ(t.childAt(ailleurs), nullptr);
    deposer(ailleurs);
    EXPECT_EQ(DialoguesDuTest().journal().size(), 0) << qPrintable(DialoguesDuTest().resume());
}

namespace {

// The dialogs of the test, but the program's own font dialog really shown:
// `utilisateur` acts on it while it is open.
class AvecDialoguePolice final : public Dialogues
{
public:
    std::function<void(DialoguePolice&)> utilisateur;

    Reponse message(const BoiteMessage& b) override { return DialoguesDuTest().message(b); }
    std::optional<QString> saisie(const QString& i, const QString& t, const QString& d) override
    {
        return DialoguesDuTest().saisie(i, t, d);
    }
    QString ouvrirFichier(const FiltreFichiers& f) override { return DialoguesDuTest().ouvrirFichier(f); }
    QString enregistrerFichier(const FiltreFichiers& f) override { return DialoguesDuTest().enregistrerFichier(f); }
    QString choisirDossier(const QString& t, const QString& d) override { return DialoguesDuTest().choisirDossier(t, d); }
    std::optional<qint32> choisirCouleur(qint32 c) override { return DialoguesDuTest().choisirCouleur(c); }
    std::optional<Police> choisirPolice(const Police& p) override { return DialoguesDuTest().choisirPolice(p); }
    void bip() override { DialoguesDuTest().bip(); }
    std::optional<Police> choisirPoliceCouleur(const Police& initiale,
                                               const std::function<void(const Police&)>& appliquer) override
    {
        DialoguePolice d(initiale, appliquer);
        QTimer::singleShot(0, &d, [this, &d] { utilisateur(d); });
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.police();
    }
};

} // namespace

// "Appliquer" in the font dialog shows the font on the zone and stores it
// while the dialog stays open; Annuler afterwards keeps what was applied
// and writes nothing more; OK applies what the dialog shows.
TEST_F(Tableau, AppliquerDansLeDialogueDePoliceMontreEtGardeSansFermer)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    AvecDialoguePolice dialogues;
    InstallerDialogues(&dialogues);
    QByteArray applique;
    bool ouvertApresAppliquer = false;
    dialogues.utilisateur = [&](DialoguePolice& d) {
        d.taille->setEditText("20");
        QTest::mouseClick(d.italique, Qt::LeftButton);
        QTest::mouseClick(d.appliquer, Qt::LeftButton);
        ouvertApresAppliquer = d.isVisible();
        EXPECT_EQ(t.LbS[0]->font().pointSizeF(), 20);
        EXPECT_TRUE(t.LbS[0]->font().italic());
        applique = reglages();
        d.taille->setEditText("60");
        d.reject();
    };
    t.OpC[0]->setChecked(true);
    t.SetPara(0, 1);
    EXPECT_TRUE(ouvertApresAppliquer);
    EXPECT_EQ(t.LbS[0]->font().pointSizeF(), 20);
    AutresParametres a;
    DecoderEnregistrement(a, reglages());
    EXPECT_EQ(a.taille(0, 1), 20.0f);
    EXPECT_EQ(a.italique(0, 1), -1);
    EXPECT_EQ(reglages(), applique);

    dialogues.utilisateur = [](DialoguePolice& d) {
        d.taille->setEditText("60");
        d.accept();
    };
    t.SetPara(0, 1);
    EXPECT_EQ(t.LbS[0]->font().pointSizeF(), 60);
    InstallerDialogues(&DialoguesDuTest());
}

// The Pause key over the scoreboard never shows the stopwatch window over
// it; it decides whether the window shows again when the scoreboard closes.
TEST_F(Tableau, LaToucheDePauseLaisseLeChronoCacheSousLeTableau)
{
    InstallerTouchesChrono();
    ouvrir();
    MatchEnCours& t = ouvrirTableau();
    Chrono* ch = ChronometreExistant();
    ASSERT_NE(ch, nullptr);
    t.CadR->show();
    t.cmdStartStop->click();   // running: it stays loaded when the scoreboard closes
    for (bool attendu : {false, true, false}) {
        QTest::keyClick(&t, Qt::Key_Pause);
        EXPECT_FALSE(ch->isVisible());
        EXPECT_EQ(ChronoVisible, attendu);
    }
    fermer(t);
    ASSERT_EQ(ChronometreExistant(), ch);
    EXPECT_FALSE(ch->isVisible());
    // Pause again, the scoreboard closed: the stopwatch shows.
    QTest::keyClick(ecran.get(), Qt::Key_Pause);
    EXPECT_TRUE(ch->isVisible());
}

// A locked competition: the banners on the options and players panels,
// their controls disabled, the lock shown with the button column; writing
// a score asks first, and No writes nothing and keeps the score to save.
TEST_F(Tableau, UneCompetitionVerrouilleeDemandeAvantDEcrire)
{
    ouvrir();
    CompetitionVerrouillee = true;
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 01"), 2);
    t.CadC->show();
    t.CadJ->show();
    EXPECT_TRUE(t.Caden[0]->isVisible());
    EXPECT_TRUE(t.Caden[1]->isVisible());
    EXPECT_EQ(t.Caden[1]->text(), "Compétition verrouillée. Touche \"Echap\" pour masquer");
    EXPECT_FALSE(t.ChkBl->isEnabled());
    EXPECT_FALSE(t.BtD[6]->isEnabled());
    EXPECT_FALSE(t.Gj->isEnabled());
    EXPECT_TRUE(t.Btim[2]->isEnabled());   // the panels still close

    // The button column, with the lock, when the mouse comes near it.
    QTest::mouseMove(&t, QPoint(t.width() - 3, 10));
    souris(&t, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, QPoint(t.width() - 3, 10));
    EXPECT_TRUE(t.Bloq->isVisible());
    QTest::mouseClick(t.Bloq, Qt::LeftButton);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 200);

    const QByteArray avant = c->lire(QStringLiteral("Groupe01"));
    const auto dossier = InstantaneCompetition(c->dossier());
    clics(t.LbS[0], Qt::LeftButton, 2);
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    t.CadR->show();
    t.bt[4]->click();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("Consultation uniquement"));
    EXPECT_EQ(c->lire(QStringLiteral("Groupe01")), avant);
    // No file of the competition changed.
    EXPECT_EQ(DifferencesInstantanes(dossier, InstantaneCompetition(c->dossier())), QStringList());
    EXPECT_TRUE(t.ScoreModifie);
    EXPECT_EQ(t.LbS[0]->text(), "2");

    // Yes writes (the match grid's validation asks too).
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Oui});
    t.bt[4]->click();
    EXPECT_EQ(c->lireMatch(1, 2).ScoreFinalA, "2  ");
    EXPECT_FALSE(t.ScoreModifie);

    // Escape hides the panels.
    QTest::keyClick(&t, Qt::Key_Escape);
    for (QWidget* w : {t.CadR, t.CadC, t.Cap, t.CadAr, t.CadJ})
        EXPECT_FALSE(w->isVisible()) << qPrintable(w->objectName());
    CompetitionVerrouillee = false;
}

// ---- The score written into its match, or kept -------------------------------------------------------

namespace {

// A final-phase match the scoreboard is opened on while it still bears the
// labels of the places it waits for, which « Actualiser la phase finale »
// (Ctrl + A in the match grid) then fills: its number stays.
struct MatchAttendu
{
    const char* nom;
    int mode;
    QString phase;          // its entry in the phase list
    int numeroPhase;        // its match file
    int enregistrement;     // its record
    QString etiquetteA, etiquetteB;
    QString equipeA, equipeB;   // the teams the update gives it
};

class TableauEcriture : public Tableau
{
protected:
    // The competition of a case made and played up to the update that
    // fills the match, the match grid showing its phase.
    void preparer(const MatchAttendu& k)
    {
        creer(k.mode, 2, 4);
        c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
        JouerGroupes(*c, 2);
        ouvrir();
        montrer(k.phase);
        if (k.mode == 3) {
            // Round 1 of the level from the standings, then played: round 2
            // waits for the update.
            CtrlA(*ecran);
            Score(*c, k.numeroPhase, 1, "2", "1");
            Score(*c, k.numeroPhase, 2, "0", "1");
            ecran->RemplirGrille();
        }
    }

    static void activer(QWidget* w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w);
        QApplication::processEvents();
    }

    // « Enregistrer le résultat » clicked, each box that comes answered
    // Ok: the boxes shown.
    static QVector<DialogueAffiche> enregistrerSansSucces(MatchEnCours& t, int reponses = 1)
    {
        DialoguesDuTest().viderJournal();
        for (int i = 0; i < reponses; ++i)
            DialoguesDuTest().prevoirReponse(Reponse::Ok);
        t.bt[4]->click();
        QApplication::processEvents();
        return DialoguesDuTest().journal(GenreDialogue::Message);
    }

    // The close button « X » of the column the mouse brings out at the
    // top right corner.
    static void cliquerFermer(MatchEnCours& t)
    {
        souris(&t, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, QPoint(t.width() - 3, 10));
        ASSERT_TRUE(t.Btim[0]->isVisible());
        QTest::mouseClick(t.Btim[0], Qt::LeftButton);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

const MatchAttendu MatchsAttendus[] = {
    // Cup over two legs: the return leg of the first semi-final.
    {"coupe en deux matchs", 6, "1/2 finale", 3, 3, "2 Gr 2", "1 Gr 1", "Équipe 2.2", "Équipe 1.1"},
    // Levels: the losers' match of round 2, number 1 like two others.
    {"niveaux", 3, "Niveau n° 1", 3, 3, "P - 1", "P - 2", "Équipe 1.2", "Équipe 1.1"},
};

} // namespace

// The scoreboard opened on a final-phase match that still waits for its
// teams; the grid's update fills it; two goals counted, the scoreboard
// closed, Oui: the score is in that match's record, and only there.
TEST_F(TableauEcriture, UnMatchDePhaseFinaleRempliEntreTempsRecoitSonScore)
{
    for (const MatchAttendu& k : MatchsAttendus) [&] {
        SCOPED_TRACE(k.nom);
        preparer(k);
        MatchEnCours& t = ouvrirTableau(k.phase, k.enregistrement);
        ASSERT_EQ(t.matchCharge().enregistrement, k.enregistrement);
        ASSERT_EQ(TexteUtile(t.LbE[0]->text()), k.etiquetteA);
        ASSERT_EQ(TexteUtile(t.LbE[1]->text()), k.etiquetteB);
        const qint16 numero = c->lireMatch(k.numeroPhase, k.enregistrement).NumeroMatch();

        CtrlA(*ecran);
        const QString fichier = QStringLiteral("Groupe") + NumeroPhase(k.numeroPhase);
        const QByteArray avant = c->lire(fichier);
        FicheMatch rempli = c->lireMatch(k.numeroPhase, k.enregistrement);
        ASSERT_EQ(TexteUtile(rempli.EquipeA).toUpper(), k.equipeA.toUpper());
        ASSERT_EQ(TexteUtile(rempli.EquipeB).toUpper(), k.equipeB.toUpper());
        ASSERT_EQ(rempli.NumeroMatch(), numero);

        const QPointer<MatchEnCours> fenetre(&t);
        activer(&t);
        clics(t.LbS[0], Qt::LeftButton, 2);
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(Reponse::Oui);
        cliquerFermer(t);

        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        ASSERT_EQ(boites.size(), 1) << qPrintable(DialoguesDuTest().resume());
        EXPECT_TRUE(boites[0].texte.startsWith("Le score de ce match n'a pas été sauvegardé."));
        EXPECT_TRUE(fenetre.isNull()) << "the scoreboard closed";
        EXPECT_FALSE(MatchEnCoursOuvert);
        FicheMatch f = c->lireMatch(k.numeroPhase, k.enregistrement);
        EXPECT_EQ(TexteUtile(f.ScoreFinalA), "2");
        EXPECT_EQ(TexteUtile(f.ScoreFinalB), "0");
        EXPECT_EQ(TexteUtile(f.EquipeA), TexteUtile(rempli.EquipeA));
        EXPECT_EQ(TexteUtile(f.EquipeB), TexteUtile(rempli.EquipeB));
        EXPECT_EQ(f.NumeroMatch(), numero);
        // Every other match as it was.
        const QByteArray apres = c->lire(fichier);
        ASSERT_EQ(apres.size(), avant.size());
        for (int r = 1; r <= avant.size() / FicheMatch::Longueur; ++r)
            if (r != k.enregistrement)
                EXPECT_EQ(apres.mid((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur),
                          avant.mid((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur))
                    << "record " << r;
    }();
}

namespace {

// « Équipe 1.2 » dragged onto « Équipe 2.3 » in the groups window (opened
// from the match grid's menu), which is closed: the matches « Équipe 1.2 »
// played in group 1 are gone.
void ChangerEquipeDeGroupe(jx& grille)
{
    PendantLaFenetreModale<LesGroupes> groupes([](LesGroupes& f) {
        f.activateWindow();
        (void)QTest::qWaitForWindowActive(&f);
        EchangerEquipe12EtEquipe23(f);
        f.close();
    });
    grille.activateWindow();
    (void)QTest::qWaitForWindowActive(&grille);
    declencher(grille, QStringLiteral("m1_8"));
    EXPECT_TRUE(groupes.vue);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Goals counted for a match that another window then takes away (one of
// its teams moved to another group): whatever closes the scoreboard asks
// about the score, says it was not written, and the scoreboard stays open
// with it, still to be written, the grid with it; its box lets the user
// close without it.
TEST_F(TableauEcriture, UnScoreQuiNePeutPasEtreInscritGardeLeTableauOuvert)
{
    InstallerEcransGrilles();
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 01"), 4);
    const QString a = t.LbE[0]->text();
    const QString b = t.LbE[1]->text();
    ASSERT_TRUE(a == "Équipe 1.2" || b == "Équipe 1.2") << qPrintable(a + " - " + b);
    const QPointer<MatchEnCours> fenetre(&t);
    activer(&t);
    clics(t.LbS[0], Qt::LeftButton, 2);
    clics(t.LbS[1], Qt::LeftButton, 5);
    ChangerEquipeDeGroupe(*ecran);
    const QByteArray groupe1 = c->lire(QStringLiteral("Groupe01"));
    const QByteArray groupe2 = c->lire(QStringLiteral("Groupe02"));
    ASSERT_FALSE(groupe1.contains("1.2")) << "the team left group 1";
    InstallerEcran(QStringLiteral("LesGroupes"), {});

    // Another match chosen in the list: the score is asked about, not
    // written, and the loaded match stays, with it.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok});
    choisirLigne(t, 1);
    ASSERT_FALSE(fenetre.isNull());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(t.Gm->ligneActive(), 4);
    EXPECT_EQ(t.matchCharge().enregistrement, 4);
    EXPECT_EQ(t.LbE[0]->text(), a);
    EXPECT_EQ(t.LbS[0]->text(), "2");
    EXPECT_EQ(t.LbS[1]->text(), "5");
    EXPECT_TRUE(t.ScoreModifie);

    // Another phase in its phase list, then « Totalité »: the same, the
    // phase list and the list as they were.
    const int lignes = t.Gm->nombreLignes();
    for (const char* geste : {"liste des phases", "Totalité"}) {
        SCOPED_TRACE(geste);
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok});
        if (QByteArray(geste) == "Totalité") {
            t.Cap->show();
            QTest::mouseClick(t.Chk, Qt::LeftButton, Qt::NoModifier, QPoint(4, t.Chk->height() / 2));
        } else {
            t.l->setCurrentRow(1);
        }
        QApplication::processEvents();
        ASSERT_FALSE(fenetre.isNull());
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << qPrintable(DialoguesDuTest().resume());
        EXPECT_EQ(t.l->currentRow(), 0);
        EXPECT_FALSE(t.Chk->isChecked());
        EXPECT_EQ(t.Gm->nombreLignes(), lignes);
        EXPECT_EQ(t.Gm->ligneActive(), 4);
        EXPECT_EQ(t.matchCharge().phase, 1);
        EXPECT_EQ(t.matchCharge().enregistrement, 4);
        EXPECT_EQ(t.LbE[0]->text(), a);
        EXPECT_EQ(t.LbE[1]->text(), b);
        EXPECT_EQ(t.LbS[0]->text(), "2");
        EXPECT_EQ(t.LbS[1]->text(), "5");
        EXPECT_TRUE(t.ScoreModifie);
    }

    // The program's end, should the grid's « Quitter Pelmaradine » go on.
    int fins = 0;
    InstallerFinProgramme([&] { ++fins; });
    struct Fermeture
    {
        const char* nom;
        std::function<void()> fermer;
    };
    const Fermeture fermetures[] = {
        {"bouton X", [&] { cliquerFermer(t); }},
        {"menu Quitter", [&] { t.m[8]->trigger(); }},
        {"Alt + F4", [&] { t.close(); }},
        {"grille fermée", [&] { ecran->close(); }},
        {"Quitter Pelmaradine", [&] { declencher(*ecran, QStringLiteral("m_8")); }},
        // What the grid's quick list of competitions does first.
        {"autre compétition", [&] { EXPECT_FALSE(FermerFenetresCompetition(ecran.get())); }},
    };
    for (const Fermeture& f : fermetures) {
        SCOPED_TRACE(f.nom);
        activer(&t);
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok, ReponseRester});
        f.fermer();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_FALSE(fenetre.isNull());
        EXPECT_TRUE(t.isVisible());
        EXPECT_TRUE(MatchEnCoursOuvert);
        EXPECT_TRUE(ecran->isVisible());
        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        ASSERT_EQ(boites.size(), 3) << qPrintable(DialoguesDuTest().resume());
        EXPECT_TRUE(boites[0].texte.startsWith("Le score de ce match n'a pas été sauvegardé."));
        EXPECT_EQ(boites[1].texte, "Le match " + a + " - " + b
                                       + " n'a pas été retrouvé dans la grille des rencontres.\r\n\r\n"
                                         "Le score n'a pas été inscrit.");
        EXPECT_EQ(boites[2].legendes, (QStringList{LegendeFermerSansEnregistrer, LegendeRester}));
        EXPECT_TRUE(boites[2].texte.contains(a + " - " + b)) << qPrintable(boites[2].texte);
        // The score still shown, still to be written; nothing written.
        EXPECT_EQ(t.LbS[0]->text(), "2");
        EXPECT_EQ(t.LbS[1]->text(), "5");
        EXPECT_TRUE(t.ScoreModifie);
        EXPECT_EQ(c->lire(QStringLiteral("Groupe01")), groupe1);
        EXPECT_EQ(c->lire(QStringLiteral("Groupe02")), groupe2);
    }
    InstallerFinProgramme({});
    EXPECT_EQ(fins, 0);

    // « Fermer sans enregistrer »: the scoreboard goes, the files as they were.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok, ReponseFermerSansEnregistrer});
    cliquerFermer(t);
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_FALSE(MatchEnCoursOuvert);
    EXPECT_EQ(c->lire(QStringLiteral("Groupe01")), groupe1);
    EXPECT_EQ(c->lire(QStringLiteral("Groupe02")), groupe2);
}

// A final of levels that still waits for its teams (« P - 1 » against
// « P - 2 »): the scoreboard refuses its score with the box the grid shows
// for a score typed there, and writes nothing.
TEST_F(TableauEcriture, UnMatchDontLesEquipesNeSontPasConnuesNePrendPasDeScore)
{
    const MatchAttendu& k = MatchsAttendus[1];
    preparer(k);
    MatchEnCours& t = ouvrirTableau(k.phase, k.enregistrement);
    const QPointer<MatchEnCours> fenetre(&t);
    ASSERT_EQ(TexteUtile(t.LbE[0]->text()), k.etiquetteA);
    const QString fichier = QStringLiteral("Groupe") + NumeroPhase(k.numeroPhase);
    const QByteArray avant = c->lire(fichier);
    activer(&t);
    clics(t.LbS[0], Qt::LeftButton, 2);
    const QVector<DialogueAffiche> boites = enregistrerSansSucces(t);
    ASSERT_FALSE(fenetre.isNull());
    ASSERT_EQ(boites.size(), 1) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(boites[0].texte, LireMessage(QStringLiteral("004"), QStringLiteral("005")));
    EXPECT_EQ(boites[0].icone, Icone::Critique);
    EXPECT_EQ(c->lire(fichier), avant);
    EXPECT_TRUE(t.ScoreModifie);

    // The grid says the same of a score typed in that row.
    activer(ecran.get());
    const int ligne = ecran->ligneDeLEnregistrement(k.numeroPhase, k.enregistrement);
    ASSERT_GT(ligne, 0);
    g().definirCelluleActive(ColJx::ScoreFinalA, ligne);
    g().setFocus();
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    FrapperAuClavier(&g(), QStringLiteral("2"));
    QApplication::processEvents();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(DialoguesDuTest().journal(GenreDialogue::Message)[0].texte, boites[0].texte);
    EXPECT_EQ(c->lire(fichier), avant);
    t.ScoreModifie = false;
}

// The match grid holds a score typed for a match that another window then
// takes away (a team moved to another group): the grid keeps its rows,
// which no longer are the records they were read from. The scoreboard's
// match, still in the group, is not written through those rows: the
// scoreboard says so, and the grid's rows do not take its score.
TEST_F(TableauEcriture, UneGrilleEnRetardSurLeDisqueNeRecoitPasLeScore)
{
    InstallerEcransGrilles();
    ouvrir();
    // A match of group 1 without « Équipe 1.2 », whose team stays.
    int sienne = 0;
    for (int r = 1; r <= g().nombreLignes() && !sienne; ++r)
        if (g().texte(3, r) != "Équipe 1.2" && g().texte(8, r) != "Équipe 1.2")
            sienne = r;
    ASSERT_GT(sienne, 0);
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 01"), sienne);
    const QPointer<MatchEnCours> fenetre(&t);
    const QString a = t.LbE[0]->text();
    const QString b = t.LbE[1]->text();
    // The grid: a score typed for match 4, which « Équipe 1.2 » plays.
    activer(ecran.get());
    ASSERT_TRUE(g().texte(3, 4) == "Équipe 1.2" || g().texte(8, 4) == "Équipe 1.2");
    g().definirCelluleActive(ColJx::ScoreFinalA, 4);
    g().setFocus();
    FrapperAuClavier(&g(), QStringLiteral("3\r"));
    ASSERT_TRUE(ecran->GrilleModifiee);
    ChangerEquipeDeGroupe(*ecran);
    InstallerEcran(QStringLiteral("LesGroupes"), {});
    const QByteArray groupe1 = c->lire(QStringLiteral("Groupe01"));

    activer(&t);
    clics(t.LbS[0], Qt::LeftButton, 6);
    const QVector<DialogueAffiche> boites = enregistrerSansSucces(t, 2);
    ASSERT_FALSE(fenetre.isNull());
    EXPECT_EQ(c->lire(QStringLiteral("Groupe01")), groupe1);
    bool dit = false;
    for (const DialogueAffiche& m : boites)
        dit = dit || m.texte.startsWith("Le match " + a + " - " + b + " n'a pas été retrouvé");
    EXPECT_TRUE(dit) << qPrintable(DialoguesDuTest().resume());
    for (int r = 1; r <= g().nombreLignes(); ++r)
        EXPECT_NE(g().texte(ColJx::ScoreFinalA, r), "6") << r;
    EXPECT_TRUE(t.ScoreModifie);
}

// The disk full as the grid's save writes the score: the grid says its
// write failed, and the scoreboard, asked to close, stays open with the
// score, still to be written; once the disk takes writes again, closing
// it writes the score.
TEST_F(TableauEcriture, UneEcritureRateeDeLaGrilleGardeLeScoreAuTableau)
{
    ouvrir();
    MatchEnCours& t = ouvrirTableau(QStringLiteral("Groupe 02"), 3);
    const QPointer<MatchEnCours> fenetre(&t);
    activer(&t);
    clics(t.LbS[0], Qt::LeftButton, 1);
    clics(t.LbS[1], Qt::LeftButton, 3);
    const QByteArray avant = c->lire(QStringLiteral("Groupe02"));
    const QString dossier = c->dossier();
    FichierSur::PanneSimulee = [dossier](const QString& chemin) {
        return chemin.startsWith(dossier + u'/') ? ENOSPC : 0;
    };
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok, ReponseRester});
    cliquerFermer(t);
    FichierSur::PanneSimulee = nullptr;

    ASSERT_FALSE(fenetre.isNull());
    EXPECT_TRUE(t.isVisible());
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_EQ(boites.size(), 3) << qPrintable(DialoguesDuTest().resume());
    EXPECT_TRUE(boites[1].texte.contains("Une erreur est survenue lors de l'enregistrement des résultats de la grille"))
        << qPrintable(boites[1].texte);
    EXPECT_EQ(boites[2].legendes, (QStringList{LegendeFermerSansEnregistrer, LegendeRester}));
    EXPECT_EQ(t.LbS[0]->text(), "1");
    EXPECT_EQ(t.LbS[1]->text(), "3");
    EXPECT_TRUE(t.ScoreModifie);
    EXPECT_EQ(c->lire(QStringLiteral("Groupe02")), avant);

    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    cliquerFermer(t);
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(TexteUtile(c->lireMatch(2, 3).ScoreFinalA), "1");
    EXPECT_EQ(TexteUtile(c->lireMatch(2, 3).ScoreFinalB), "3");
}

namespace {

// What moves the matches in the match grid, left unsaved.
enum class Reagencement {
    LigneCtrl,  // row 1 dragged with Ctrl onto row 5: the two matches swap rows
    Tri,        // the rows selected and sorted by a right click on their times
    Equipe,     // the first team of row 1 dragged onto that of row 5
    Horaire,    // the time of row 1 dragged onto that of row 5
};
// How the scoreboard takes the match the grid's row 1 then shows.
enum class Prise {
    Ouverture,     // the row selected, the scoreboard's button
    Liste,         // opened on row 3, then row 1 clicked in its list
    TotaliteOui,   // opened on row 3, « Totalité » (the grid's question: Oui), the match clicked
    TotaliteNon,   // the same, the grid's question answered Non
};

const char* Nom(Reagencement r)
{
    switch (r) {
    case Reagencement::LigneCtrl: return "ligne glissée avec Ctrl";
    case Reagencement::Tri: return "sélection triée";
    case Reagencement::Equipe: return "équipe glissée";
    case Reagencement::Horaire: return "horaire glissé";
    }
    return "";
}

const char* Nom(Prise p)
{
    switch (p) {
    case Prise::Ouverture: return "ouvert sur la ligne";
    case Prise::Liste: return "choisi dans sa liste";
    case Prise::TotaliteOui: return "choisi dans la totalité, Oui";
    case Prise::TotaliteNon: return "choisi dans la totalité, Non";
    }
    return "";
}

class TableauSurLaLigne : public TableauEcriture
{
protected:
    // The scoreboard of the case before gone, without a question.
    void fermerLeTableau()
    {
        if (MatchEnCours* t = MatchEnCoursExistant()) {
            t->ScoreModifie = false;
            t->close();
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete MatchEnCoursExistant();
        if (ecran)
            ecran->GrilleModifiee = false;
    }

    // One group of six teams, each match played to a score of its own at a
    // time of its own; the grid's drag and drop on.
    void preparer()
    {
        creer(1, 1, 6);
        c->parametres([](Parametres& p) {
            p.fixerEntier(Parametres::GlisserDeposer, 1);
            p.fixerEntier(Parametres::TriSelection, 0);
        });
        for (int r = 1; r <= c->nombreMatchs(1); ++r)
            c->match(1, r, [r](FicheMatch& f) {
                f.ScoreFinalA = QString::number(r);
                f.ScoreFinalB = QStringLiteral("0");
                f.Horaire = QStringLiteral("%1:00").arg(7 + r, 2, 10, QChar(u'0'));
            });
        ouvrir();
        DialoguesDuTest().viderJournal();
    }

    QPoint point(int col, int ligne)
    {
        g().montrerCellule(col, ligne);
        QApplication::processEvents();
        return g().rectangleCellule(col, ligne).center();
    }

    // The grid's own drag, as its handlers take it: pressed on (c1, l1),
    // over and onto (c2, l2).
    void glisser(int c1, int l1, int c2, int l2, int touches = 0)
    {
        ecran->G1_MouseDown(1, touches, point(c1, l1));
        ecran->G1_DragOver(ecran->G1, point(c2, l2), 0);
        ecran->G1_DragOver(ecran->G1, point(c2, l2), 2);
        ecran->G1_DragDrop(ecran->G1, point(c2, l2));
    }

    void reagencer(Reagencement r)
    {
        switch (r) {
        case Reagencement::LigneCtrl: glisser(ColJx::EquipeA, 1, ColJx::Terrain, 5, Touche::Ctrl); break;
        case Reagencement::Tri: {
            const int n = g().nombreLignes();
            g().definirCelluleActive(ColJx::Horaire, 1);
            g().selectionnerBloc(Plage::bloc(ColJx::Horaire, 1, ColJx::Horaire, n));
            QTest::mouseClick(g().viewport(), Qt::RightButton, Qt::NoModifier,
                              g().viewport()->mapFrom(&g(), point(ColJx::Horaire, 1)));
            QApplication::processEvents();
            break;
        }
        case Reagencement::Equipe: glisser(ColJx::EquipeA, 1, ColJx::EquipeA, 5); break;
        case Reagencement::Horaire: glisser(ColJx::Horaire, 1, ColJx::Horaire, 5); break;
        }
        ASSERT_TRUE(ecran->GrilleModifiee) << "the grid did not change";
    }

    // The scoreboard opened on row `ligne` of the grid.
    MatchEnCours& ouvrirSurLaLigne(int ligne)
    {
        activer(ecran.get());
        g().definirCelluleActive(ColJx::EquipeA, ligne);
        ecran->Bt[31]->click();
        QApplication::processEvents();
        MatchEnCours* t = MatchEnCoursExistant();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    // The row of the scoreboard's list that shows these teams in group 1.
    static int ligneDeLaListe(MatchEnCours& t, const QString& a, const QString& b)
    {
        for (int r = 1; r <= t.Gm->nombreLignes(); ++r)
            if (t.Gm->texte(2, r) == a && t.Gm->texte(4, r) == b
                && (t.Gm->colonneMasquee(7) || t.Gm->texte(7, r) == QStringLiteral("Groupe 01")))
                return r;
        return 0;
    }

    MatchEnCours* prendre(Prise p, const QString& a, const QString& b)
    {
        if (p == Prise::Ouverture) {
            MatchEnCours& t = ouvrirSurLaLigne(1);
            // The other windows opened on the selected match take it too.
            EXPECT_EQ(EquipesDuMatch, (QStringList{a, b}));
            return &t;
        }
        MatchEnCours& t = ouvrirSurLaLigne(3);
        activer(&t);
        if (p != Prise::Liste) {
            t.Cap->show();
            DialoguesDuTest().prevoirReponse(p == Prise::TotaliteOui ? Reponse::Oui : Reponse::Non);
            t.Chk->click();
            EXPECT_TRUE(DialoguesDuTest().toutRepondu()) << qPrintable(DialoguesDuTest().resume());
        }
        const int r = ligneDeLaListe(t, a, b);
        EXPECT_GT(r, 0) << qPrintable(a + " - " + b);
        if (r > 0)
            choisirLigne(t, r);
        return &t;
    }

    // A goal count brought to `v` with the mouse.
    static void compter(QLabel* score, int v)
    {
        while (score->text().toInt() < v)
            QTest::mouseClick(score, Qt::LeftButton);
        while (score->text().toInt() > v)
            QTest::mouseClick(score, Qt::RightButton);
    }

    // The matches as the grid's rows show them (teams and score), sorted.
    QStringList matchsDeLaGrille()
    {
        QStringList l;
        for (int r = 1; r <= g().nombreLignes(); ++r)
            l << g().texte(ColJx::EquipeA, r) + u'|' + g().texte(ColJx::EquipeB, r) + u'|'
                     + g().texte(ColJx::ScoreFinalA, r) + u'-' + g().texte(ColJx::ScoreFinalB, r);
        l.sort();
        return l;
    }

    QStringList matchsDuDisque()
    {
        QStringList l;
        for (int r = 1; r <= c->nombreMatchs(1); ++r) {
            const FicheMatch f = c->lireMatch(1, r);
            l << TexteUtile(f.EquipeA) + u'|' + TexteUtile(f.EquipeB) + u'|' + TexteUtile(f.ScoreFinalA) + u'-'
                     + TexteUtile(f.ScoreFinalB);
        }
        l.sort();
        return l;
    }
};

} // namespace

// The grid's rows moved and not saved (whole rows dragged with Ctrl, a
// selection sorted, a team or a time dragged to another row); the
// scoreboard takes the match row 1 then shows, from the grid's selected
// row, from its own list, or from its list of every phase; 7 - 9 counted,
// « X », Oui: the score is that match's, wherever the grid's save puts it,
// and every other match keeps its own.
TEST_F(TableauSurLaLigne, LeScoreVaAuMatchQueMontraitLaLigne)
{
    for (const Reagencement r : {Reagencement::LigneCtrl, Reagencement::Tri, Reagencement::Equipe,
                                 Reagencement::Horaire})
        for (const Prise p : {Prise::Ouverture, Prise::Liste, Prise::TotaliteOui, Prise::TotaliteNon}) {
            SCOPED_TRACE(std::string(Nom(r)) + ", " + Nom(p));
            fermerLeTableau();
            preparer();
            const QString a0 = g().texte(ColJx::EquipeA, 1);
            const QString b0 = g().texte(ColJx::EquipeB, 1);
            reagencer(r);
            QString a = g().texte(ColJx::EquipeA, 1);
            QString b = g().texte(ColJx::EquipeB, 1);
            ASSERT_TRUE(r == Reagencement::Horaire || a != a0 || b != b0) << "row 1 shows its match still";
            if (r == Reagencement::Equipe && p == Prise::TotaliteNon) {
                // The team dragged goes back with the grid's changes: the
                // match of row 1 is the one the disk holds.
                a = a0;
                b = b0;
            }
            MatchEnCours* t = prendre(p, a, b);
            ASSERT_NE(t, nullptr);
            const QPointer<MatchEnCours> fenetre(t);
            ASSERT_EQ(t->LbE[0]->text(), a);
            ASSERT_EQ(t->LbE[1]->text(), b);
            // The matches as the grid's save will write them, the one shown
            // with the score counted.
            ASSERT_EQ(ecran->lm->currentItem()->text(), "Groupe 01");
            QStringList attendus = matchsDeLaGrille();
            const QString montre = a + u'|' + b + u'|' + t->LbS[0]->text() + u'-' + t->LbS[1]->text();
            ASSERT_TRUE(attendus.contains(montre)) << qPrintable(montre + " / " + attendus.join(", "));
            attendus[attendus.indexOf(montre)] = a + u'|' + b + QStringLiteral("|7-9");
            attendus.sort();

            activer(t);
            compter(t->LbS[0], 7);
            compter(t->LbS[1], 9);
            DialoguesDuTest().viderJournal();
            DialoguesDuTest().prevoirReponse(Reponse::Oui);
            cliquerFermer(*t);
            EXPECT_TRUE(fenetre.isNull()) << qPrintable(DialoguesDuTest().resume());
            EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << qPrintable(DialoguesDuTest().resume());
            EXPECT_EQ(matchsDuDisque(), attendus);
        }
}

// The scoreboard took a match from the grid; the grid's row of that match
// is then given another team (dragged, not saved): the score is not
// written into the match the row shows now, and the scoreboard says so.
TEST_F(TableauSurLaLigne, UneLigneQuiMontreUnAutreMatchNeRecoitPasLeScore)
{
    preparer();
    MatchEnCours& t = ouvrirSurLaLigne(1);
    const QPointer<MatchEnCours> fenetre(&t);
    const QString a = t.LbE[0]->text();
    const QString b = t.LbE[1]->text();
    activer(ecran.get());
    glisser(ColJx::EquipeA, 1, ColJx::EquipeA, 5);
    ASSERT_NE(g().texte(ColJx::EquipeA, 1), a);
    const QByteArray avant = c->lire(QStringLiteral("Groupe01"));
    activer(&t);
    compter(t.LbS[0], 7);
    compter(t.LbS[1], 9);
    const QVector<DialogueAffiche> boites = enregistrerSansSucces(t);
    ASSERT_FALSE(fenetre.isNull());
    ASSERT_EQ(boites.size(), 1) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(boites[0].texte, "Le match " + a + " - " + b
                                   + " n'a pas été retrouvé dans la grille des rencontres.\r\n\r\n"
                                     "Le score n'a pas été inscrit.");
    EXPECT_EQ(c->lire(QStringLiteral("Groupe01")), avant);
    EXPECT_TRUE(t.ScoreModifie);
    EXPECT_EQ(t.LbS[0]->text(), "7");
    EXPECT_NE(g().texte(ColJx::ScoreFinalA, 1), "7");
}
