// The options panel of the match grid, driven as a user does: the
// "Options" button, every box by mouse and by keyboard, the clock's colour
// swatches, the third-place box and the semi-final choice of a level, read
// back on screen and in the option files.

#include "EssaiJx.h"

#include "EssaisFinales.h"

#include "core/Messages.h"
#include "support/Declencher.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Fixture for the options panel; besides opening the screen, it can reopen the competition and
// read the options stored on disk back.
class OptionsJx : public EcranJx
{
protected:
    // The competition closed by the screen, opened again as the main window
    // opens it, and its grid shown.
    jx& rouvrirGrille()
    {
        // The m_0 command closes the competition first. The screen object is then destroyed, so
        // any jx& taken before this call must not be used afterwards; only the returned reference
        // is valid.
        declencher(*ecran, "m_0");
        ecran.reset();
        c->rouvrir();
        return ouvrir();
    }

    // isHidden looks at the banner's own hidden flag, so the answer does not depend on whether the
    // window around it is on screen.
    static bool banniereVisible(const jx& e, int i) { return !e.Bloq[i]->isHidden(); }

    // The program-wide option files as they stand on disk.
    ParametresGeneraux generauxSurDisque() const
    {
        ParametresGeneraux g;
        // Only the first Longueur bytes are decoded, the length of one record of that type.
        DecoderEnregistrement(g, LireFichierJx(c->racine() + QStringLiteral("/ParaM_2.XKV"))
                                     .left(ParametresGeneraux::Longueur));
        return g;
    }
    PreferencesProgramme preferencesSurDisque() const
    {
        PreferencesProgramme p;
        DecoderEnregistrement(p, LireFichierJx(c->racine() + QStringLiteral("/Pelmaradine.XKV"))
                                     .left(PreferencesProgramme::Longueur));
        return p;
    }

    QStringList messages() const
    {
        QStringList l;
        // Only message dialogs are collected, in the order the dialog log holds them, so the tests
        // can compare the exact texts shown.
        for (const DialogueAffiche& d : DialoguesDuTest().journal(GenreDialogue::Message))
            l << d.texte;
        return l;
    }
};

} // namespace

TEST_F(OptionsJx, LeBoutonOptionsMontreEtCacheLePanneau)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    ASSERT_TRUE(e.Bt[2]->isEnabled());
    declencher(e, "Bt_2");
    EXPECT_TRUE(e.Cado->isVisible());
    declencher(e, "Bt_2");
    EXPECT_FALSE(e.Cado->isVisible());
    // The panel is shown a third time so that the close button has something to hide.
    declencher(e, "Bt_2");
    QTest::mouseClick(e.BtClose, Qt::LeftButton);
    EXPECT_FALSE(e.Cado->isVisible());
}

TEST_F(OptionsJx, CocherLeVerrouVerrouilleEtLaCompetitionSeRouvreVerrouillee)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    e.choisirPhase(2);   // a final phase: both update commands offered
    ASSERT_TRUE(jx::autorise(e.m1[10]));
    declencher(e, "Bt_2");
    ASSERT_TRUE(e.ChkV->isEnabled());
    EXPECT_EQ(e.ChkV->text(), "Verrouillage de la compétition");
    EXPECT_FALSE(e.ChkV->isChecked());
    EXPECT_FALSE(banniereVisible(e, 0));
    EXPECT_FALSE(banniereVisible(e, 1));

    // One click must do all of this at once: set the global lock flag, put the marker in the
    // competition folder, show both banners with banner 0 disabled, and refuse both final-phase
    // commands while keeping their menu texts.
    QTest::mouseClick(e.ChkV, Qt::LeftButton);
    EXPECT_TRUE(e.ChkV->isChecked());
    EXPECT_TRUE(CompetitionVerrouillee);
    EXPECT_TRUE(DossierVerrouille(CheminCompetition));
    EXPECT_TRUE(banniereVisible(e, 0));
    EXPECT_TRUE(banniereVisible(e, 1));
    EXPECT_FALSE(e.Bloq[0]->isEnabled());
    EXPECT_FALSE(jx::autorise(e.m1[10]));
    EXPECT_FALSE(jx::autorise(e.m1[12]));
    EXPECT_FALSE(e.m1[10]->isEnabled());
    EXPECT_FALSE(e.m1[12]->isEnabled());
    EXPECT_EQ(e.m1[10]->text(), "Actualiser la phase finale");
    EXPECT_EQ(e.m1[12]->text(), "Agencement manuel");

    // Opened again: still locked, the box ticked, in every phase.
    jx& r = rouvrirGrille();
    ASSERT_TRUE(CompetitionVerrouillee);
    declencher(r, "Bt_2");
    EXPECT_TRUE(r.ChkV->isChecked());
    EXPECT_TRUE(banniereVisible(r, 0));
    EXPECT_TRUE(banniereVisible(r, 1));
    r.choisirPhase(2);
    EXPECT_FALSE(jx::autorise(r.m1[10]));
    EXPECT_FALSE(jx::autorise(r.m1[12]));

    // Unticked with the space bar: everything undone, and it holds.
    r.ChkV->setFocus();
    // Space toggles a focused check box, so unlocking is tested by keyboard while locking was
    // tested by mouse.
    QTest::keyClick(r.ChkV, Qt::Key_Space);
    EXPECT_FALSE(r.ChkV->isChecked());
    EXPECT_FALSE(CompetitionVerrouillee);
    EXPECT_FALSE(DossierVerrouille(CheminCompetition));
    EXPECT_FALSE(banniereVisible(r, 0));
    EXPECT_FALSE(banniereVisible(r, 1));
    EXPECT_TRUE(jx::autorise(r.m1[10]));
    EXPECT_TRUE(jx::autorise(r.m1[12]));

    // A third opening checks that the unlock was written to disk and not only applied on screen.
    jx& s = rouvrirGrille();
    EXPECT_FALSE(CompetitionVerrouillee);
    EXPECT_FALSE(s.ChkV->isChecked());
    EXPECT_FALSE(banniereVisible(s, 1));
}

TEST_F(OptionsJx, UnVerrouQuiNePeutEtrePoseEstSignaleEtLaCaseResteDecochee)
{
    creer(1, 2, 4);
    // A folder where the marker should go: the marker cannot be written.
    ASSERT_TRUE(QDir(CheminCompetition).mkdir(NomFichierVerrou));
    jx& e = ouvrir();
    declencher(e, "Bt_2");
    QTest::mouseClick(e.ChkV, Qt::LeftButton);
    // Only the first 61 characters, the opening sentence of the message, are compared.
    EXPECT_EQ(DialoguesDuTest().dernier().texte.left(61),
              "Le verrouillage de cette compétition n'a pas pu être modifié.");
    EXPECT_FALSE(e.ChkV->isChecked());
    EXPECT_FALSE(CompetitionVerrouillee);
    EXPECT_FALSE(banniereVisible(e, 1));
    // The folder is removed so that it does not stay behind in the competition's folder.
    QDir(CheminCompetition).rmdir(NomFichierVerrou);
}

TEST_F(OptionsJx, LaHauteurDesLignesRefuseCeQuiNEstPasUneHauteur)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    declencher(e, "Bt_2");
    ASSERT_TRUE(e.txh->isEnabled());
    // Letters, a value below the accepted range, an empty entry and a negative number are all
    // refused. After each, the field shows the stored 370 again and neither the disk nor the grid
    // changes.
    for (const char* refuse : {"abc", "99", "", "-5"}) {
        SCOPED_TRACE(refuse);
        e.txh->setFocus();
        // Everything is selected first, so that the typed text replaces the field instead of being
        // added to it.
        e.txh->selectAll();
        QTest::keyClicks(e.txh, QString::fromUtf8(refuse));
        QTest::keyClick(e.txh, Qt::Key_Return);
        EXPECT_EQ(e.txh->text(), "370");
        EXPECT_EQ(c->parametresSurDisque().nombre(Parametres::HauteurLignes), 370);
        EXPECT_EQ(g().hauteurLigne(1), 370);
    }
    e.txh->setFocus();
    e.txh->selectAll();
    QTest::keyClicks(e.txh, QStringLiteral("450"));
    QTest::keyClick(e.txh, Qt::Key_Return);
    EXPECT_EQ(c->parametresSurDisque().nombre(Parametres::HauteurLignes), 450);
    EXPECT_EQ(g().hauteurLigne(1), 450);
    EXPECT_EQ(g().hauteurLigne(6), 450);
}

// ---- The boxes ------------------------------------------------------------------------------------

namespace {

// A box of the panel, the option it mirrors as the disk holds it, and what
// the screen shows of it.
struct CasBoite
{
    const char* nom;
    // Returns the box of the screen given, so the same case works again on the screen made by
    // rouvrirGrille.
    std::function<QCheckBox*(jx&)> boite;
    // Reads the stored value from disk on each call, so it always reflects the latest save. A
    // ticked box must read exactly 1 and an unticked one 0.
    std::function<qint32()> surDisque;
    // Left empty for boxes whose effect on screen is not checked; the test calls it only when it
    // is set.
    std::function<bool(jx&)> effet;   // true when the screen shows the box ticked
};

} // namespace

TEST_F(OptionsJx, ChaqueCaseEstEnregistreeAussitotEtAgitSurLEcranALaSourisCommeAuClavier)
{
    // Builds a reader for one slot of the competition's parameters that reads the disk again every
    // time it is called.
    auto para = [this](int slot) { return [this, slot] { return c->parametresSurDisque().entier(slot); }; };
    auto colonnesVues = [](std::initializer_list<int> liste) {
        // The list is copied into a QVector owned by the lambda, because the array behind an
        // initializer_list does not outlive the call that receives it.
        return [cols = QVector<int>(liste)](jx& e) {
            bool vues = true;
            for (int col : cols)
                vues = vues && !e.G1->colonneMasquee(col);
            return vues;
        };
    };
    // Three files are involved: ChkSS is stored in the general options, ChkHC in option 2 of the
    // program preferences, and every other box in the competition's parameters.
    const std::vector<CasBoite> cas = {
        {"ChkSS", [](jx& e) { return e.ChkSS.get(); },
         [this] { return generauxSurDisque().entier(ParametresGeneraux::SaisieSouris); }, {}},
        {"ChkSI", [](jx& e) { return e.ChkSI.get(); }, para(Parametres::ScoresInitiauxNonNuls), {}},
        {"ChkHC", [](jx& e) { return e.ChkHC.get(); },
         [this] { return static_cast<qint32>(preferencesSurDisque().Option(2)); },
         [](jx& e) { return e.Heure->isVisible() && e.Timer1->isActive(); }},
        {"ChkA0", [](jx& e) { return e.ChkA[0].get(); }, para(Parametres::ColonneArbitres), colonnesVues({11})},
        {"ChkA1", [](jx& e) { return e.ChkA[1].get(); }, para(Parametres::ColonneOfficiels),
         colonnesVues({16, 17, 18, 19})},
        {"ChkA2", [](jx& e) { return e.ChkA[2].get(); }, para(Parametres::ColonneCartons),
         colonnesVues({12, 13, 14, 15})},
        {"ColTerr", [](jx& e) { return e.ColTerr.get(); }, para(Parametres::ColonneTerrains), colonnesVues({9})},
        {"ChkH1", [](jx& e) { return e.ChkH[1].get(); }, para(Parametres::FusionDates),
         [](jx& e) { return e.G1->fusionColonne(10) == 1; }},
        {"ChkH0", [](jx& e) { return e.ChkH[0].get(); }, para(Parametres::ColonneDates), colonnesVues({10})},
        {"Chk", [](jx& e) { return e.Chk.get(); }, para(Parametres::GlisserDeposer),
         [](jx& e) { return e.G1->viewport()->cursor().shape() != Qt::ArrowCursor; }},
        {"ChkT", [](jx& e) { return e.ChkT.get(); }, para(Parametres::TriSelection), {}},
        {"Chkb", [](jx& e) { return e.Chkb.get(); }, para(Parametres::SaisieDirecte), {}},
        {"Peno", [](jx& e) { return e.Peno.get(); }, para(Parametres::ScoresInitiauxVisibles), colonnesVues({6, 7})},
    };
    creer(1, 2, 4);
    jx& e = ouvrir();
    declencher(e, "Bt_2");
    for (const CasBoite& k : cas) {
        SCOPED_TRACE(k.nom);
        QCheckBox* b = k.boite(e);
        ASSERT_TRUE(b->isEnabled());
        const bool avant = b->isChecked();
        // The box must start out matching the disk. Otherwise the checks after the click and the
        // Space press would compare against the wrong starting state.
        ASSERT_EQ(k.surDisque(), avant ? 1 : 0);
        if (k.effet) {
            EXPECT_EQ(k.effet(e), avant);
        }

        // The click lands 6 pixels in from the box's left edge, at mid-height, rather than at its
        // centre.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
        EXPECT_EQ(b->isChecked(), !avant);
        EXPECT_EQ(k.surDisque(), avant ? 0 : 1);
        if (k.effet) {
            EXPECT_EQ(k.effet(e), !avant);
        }

        b->setFocus();
        // Space puts the box back to its starting state, so every case leaves the options as it
        // found them for the next one.
        QTest::keyClick(b, Qt::Key_Space);
        EXPECT_EQ(b->isChecked(), avant);
        EXPECT_EQ(k.surDisque(), avant ? 1 : 0);
        if (k.effet) {
            EXPECT_EQ(k.effet(e), avant);
        }
    }

    // Every box opens again as it was stored.
    for (const CasBoite& k : cas)
        k.boite(e)->click();
    jx& r = rouvrirGrille();
    for (const CasBoite& k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(k.boite(r)->isChecked(), k.surDisque() == 1);
    }
}

TEST_F(OptionsJx, LesScoresInitiauxMontresPlacentLaCelluleActiveDansLeurColonne)
{
    creer(1, 2, 4);
    // The initial scores start hidden, so ticking Peno is what makes column 6 appear.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::ScoresInitiauxVisibles, 0); });
    jx& e = ouvrir();
    declencher(e, "Bt_2");
    g().definirCelluleActive(9, 3);
    e.Peno->click();
    EXPECT_FALSE(g().colonneMasquee(6));
    EXPECT_EQ(g().colonneActive(), 6);
    EXPECT_EQ(g().ligneActive(), 3);
    // The merge of equal dates works on the date column, made active.
    e.ChkH[1]->click();
    EXPECT_EQ(g().colonneActive(), 10);
    EXPECT_EQ(g().ligneActive(), 3);
}

TEST_F(OptionsJx, LeTriSurSelectionRappelleLeGlisserDeposerEtSEnregistreQuandMeme)
{
    const QString rappel = QStringLiteral("\r\nRAPPEL\r\n\r\nLes tris ne sont possibles que si la case \"Activer le "
                                          "Glisser-déposer\" est décochée.\r\n\r\n");
    creer(1, 2, 4);
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::GlisserDeposer, 1);
        p.fixerEntier(Parametres::TriSelection, 0);
    });
    jx& e = ouvrir();
    declencher(e, "Bt_2");
    // Each value is what TriSelection should hold on disk after that click: 0 becomes 1, then 1
    // becomes 0. The reminder never stops the option from being saved.
    for (int fois : {1, 0}) {
        DialoguesDuTest().viderJournal();
        e.ChkT->click();
        EXPECT_EQ(messages(), QStringList{rappel});
        EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Exclamation);
        EXPECT_EQ(c->parametresSurDisque().entier(Parametres::TriSelection), fois);
    }
    // Without drag and drop, no reminder.
    e.Chk->click();
    DialoguesDuTest().viderJournal();
    e.ChkT->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::TriSelection), 1);
}

// ---- The clock's colours ----------------------------------------------------------------------------

TEST_F(OptionsJx, LesCouleursDeLHeureSeChoisissentParLeursEtiquettesEtLeursNuanciers)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    declencher(e, "Bt_2");
    // These are the clock colours stored by default: a dark red background and white text.
    const qint32 fond = CouleurRVB(128, 0, 0), texte = CouleurRVB(255, 255, 255);
    ASSERT_EQ(generauxSurDisque().entier(ParametresGeneraux::HorlogeCouleurFond), fond);
    ASSERT_EQ(generauxSurDisque().entier(ParametresGeneraux::HorlogeCouleurTexte), texte);
    auto couleurHeure = [&](QPalette::ColorRole role) {
        // ensurePolished makes sure the widget's style has been applied, so the palette read next
        // holds the colours actually shown.
        e.Heure->ensurePolished();
        return CouleurLong(e.Heure->palette().color(role));
    };
    ASSERT_EQ(couleurHeure(QPalette::WindowText), texte);

    struct Cas
    {
        const char* nom;
        // A pointer to a member of jx, so one loop can go through both the labels and the swatches
        // of the screen.
        jx::Differe<QLabel> jx::*controle;
        int slot;
        QPalette::ColorRole role;
        qint32 choisie;
    };
    const Cas cas[] = {
        {"étiquette Texte", &jx::LbcoulT, ParametresGeneraux::HorlogeCouleurTexte, QPalette::WindowText,
         CouleurRVB(0, 255, 0)},
        {"nuancier du texte", &jx::CoulT, ParametresGeneraux::HorlogeCouleurTexte, QPalette::WindowText,
         CouleurRVB(0, 0, 255)},
        {"étiquette Fond", &jx::lbcoulF, ParametresGeneraux::HorlogeCouleurFond, QPalette::Window,
         CouleurRVB(255, 255, 0)},
        {"nuancier du fond", &jx::CoulF, ParametresGeneraux::HorlogeCouleurFond, QPalette::Window,
         CouleurRVB(0, 128, 128)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        QLabel* l = e.*(k.controle);
        ASSERT_TRUE(l->isEnabled());
        const qint32 avant = generauxSurDisque().entier(k.slot);
        // The other colour slot is noted too, to check that choosing one colour never writes the
        // other.
        const int autre = k.slot == ParametresGeneraux::HorlogeCouleurFond ? ParametresGeneraux::HorlogeCouleurTexte
                                                                           : ParametresGeneraux::HorlogeCouleurFond;
        const qint32 autreAvant = generauxSurDisque().entier(autre);
        const QPoint position = l->pos();
        DialoguesDuTest().viderJournal();
        // The dialog double is told in advance which colour it will return when the colour dialog
        // opens.
        DialoguesDuTest().prevoirCouleur(k.choisie);
        QTest::mouseClick(l, Qt::LeftButton);
        ASSERT_EQ(DialoguesDuTest().journal(GenreDialogue::Couleur).size(), 1u);
        // The dialog opens on the colour stored before, passed as its decimal number.
        EXPECT_EQ(DialoguesDuTest().dernier().defaut, QString::number(avant));
        EXPECT_EQ(generauxSurDisque().entier(k.slot), k.choisie);
        EXPECT_EQ(generauxSurDisque().entier(autre), autreAvant);
        EXPECT_EQ(couleurHeure(k.role), k.choisie);
        EXPECT_EQ(l->pos(), position);   // the pressed look undone
        EXPECT_FALSE(EffetBoutonSuspendu);

        // Cancelled: the colour the dialog started from is stored again.
        DialoguesDuTest().prevoirCouleur(std::nullopt);
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(generauxSurDisque().entier(k.slot), k.choisie);
        EXPECT_EQ(couleurHeure(k.role), k.choisie);
    }
    // The clock reopens in its colours.
    jx& r = rouvrirGrille();
    r.Heure->ensurePolished();
    EXPECT_EQ(CouleurLong(r.Heure->palette().color(QPalette::Window)), CouleurRVB(0, 128, 128));
    EXPECT_EQ(CouleurLong(r.Heure->palette().color(QPalette::WindowText)), CouleurRVB(0, 0, 255));
}

// ---- The third-place match ----------------------------------------------------------------------------

TEST_F(OptionsJx, LeMatchPourLaTroisiemePlaceSeMontreOuSeCacheDansLaListeDesPhases)
{
    creer(4, 4, 4);
    jx& e = ouvrir();
    // isVisibleTo is measured against the screen itself, so the answer depends only on the box and
    // the widgets between it and the screen.
    ASSERT_TRUE(e.Chk3->isVisibleTo(&e));
    ASSERT_TRUE(e.Chk3->isChecked());
    const QStringList avec = {"Groupe 01", "Groupe 02", "Groupe 03", "Groupe 04", "1/4 de finale", "1/2 finale",
                              "3ème place", "Finale"};
    ASSERT_EQ(entrees(), avec);
    QStringList sans = avec;
    sans.removeAll(QStringLiteral("3ème place"));

    montrer("Finale");
    // Unticking removes only the "3ème place" entry, while the final stays the phase shown and 0
    // is stored.
    QTest::mouseClick(e.Chk3, Qt::LeftButton, Qt::NoModifier, QPoint(6, e.Chk3->height() / 2));
    EXPECT_EQ(entrees(), sans);
    EXPECT_EQ(e.lm->currentItem()->text(), "Finale");
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::MatchTroisiemePlace), 0);

    // Ticked again with the keyboard: the final stays the phase shown.
    e.Chk3->setFocus();
    QTest::keyClick(e.Chk3, Qt::Key_Space);
    EXPECT_EQ(entrees(), avec);
    EXPECT_EQ(e.lm->currentItem()->text(), "Finale");
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::MatchTroisiemePlace), 1);

    // The third-place round shown, then left out: the final takes its place.
    montrer("3ème place");
    e.Chk3->click();
    EXPECT_EQ(e.lm->currentItem()->text(), "Finale");
    // Group 8 is the eighth entry of the full list, the final. The final keeps its group number
    // even though the third-place round that comes before it is hidden.
    EXPECT_EQ(GroupeCourant, 8);
}

// ---- The semi-finals of a level ------------------------------------------------------------------------

TEST_F(OptionsJx, LesDemiFinalesDUnNiveauSeRetirentEtReviennentAvecLeursEtiquettes)
{
    creer(3, 4, 4);
    // DemiFinaleNiveau 0 keeps the level's semi-finals, which is the option Op[0] stands for.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
    // A team typed into a semi-final: its qualifier label is what comes back.
    c->match(5, 6, [](FicheMatch& f) { f.EquipeA = "Quelqu'un"; });
    const FicheMatch origine = c->lireMatch(5, 6);
    ASSERT_FALSE(TexteUtile(origine.OrigineA).isEmpty());
    // The stored bytes of group 5 are kept, so that a refusal can be shown to leave the file byte
    // for byte as it was.
    const QByteArray niveauAvant = c->lire("Groupe05");
    jx& e = ouvrir();
    montrer("Niveau n° 1");
    ASSERT_TRUE(e.Op[0]->isEnabled());
    ASSERT_TRUE(e.Op[0]->font().bold());
    // The question is made of messages 022 and 023 with a line break before them, and it has to
    // mention the semi-finals.
    const QString question = QStringLiteral("\r\n") + LireMessage(QStringLiteral("022"), QStringLiteral("023"));
    ASSERT_TRUE(question.contains(QStringLiteral("demi-finales")));

    // No: the stored option comes back, nothing is written.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    QTest::mouseClick(e.Op[1], Qt::LeftButton);
    ASSERT_EQ(messages(), QStringList{question});
    EXPECT_EQ(DialoguesDuTest().dernier().boutons, Boutons::OuiNon);
    // The second button, No, is the default one, so a simple Enter answer leaves the semi-finals
    // in place.
    EXPECT_EQ(DialoguesDuTest().dernier().boutonParDefaut, 1);
    EXPECT_TRUE(e.Op[0]->isChecked());
    EXPECT_TRUE(e.Op[0]->font().bold());
    EXPECT_FALSE(e.Op[1]->font().bold());
    EXPECT_EQ(c->lire("Groupe05"), niveauAvant);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::DemiFinaleNiveau), 0);

    // Yes to "Non": the semi-finals are gone from the file and the grid.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(e.Op[1], Qt::LeftButton);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::DemiFinaleNiveau), 1);
    for (int r = 5; r <= 8; ++r)
        EXPECT_EQ(Affiche(*c, 5, r), "Pas de 1/2 finale / Pas de 1/2 finale") << r;
    // The first four match records of group 5 stay byte for byte the same; only the semi-final
    // records are rewritten.
    EXPECT_EQ(c->lire("Groupe05").left(4 * FicheMatch::Longueur), niveauAvant.left(4 * FicheMatch::Longueur));
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(g().ligneMasquee(r), r >= 5 && r <= 8) << r;
    EXPECT_TRUE(e.Op[1]->font().bold());
    EXPECT_EQ(g().texte(0, 9), "Phase 2");

    // Yes to "Oui": the qualifier labels come back, not the team typed.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(e.Op[0], Qt::LeftButton);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::DemiFinaleNiveau), 0);
    // Restoring the semi-finals writes the origin labels back as the teams, so the team typed into
    // match 6 is replaced.
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 6).EquipeA), TexteUtile(origine.OrigineA));
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 6).EquipeB), TexteUtile(origine.OrigineB));
    for (int r = 1; r <= 12; ++r)
        EXPECT_FALSE(g().ligneMasquee(r)) << r;
    EXPECT_EQ(g().texte(3, 6), TexteUtile(origine.OrigineA));

    // The bold option clicked again: no question.
    DialoguesDuTest().viderJournal();
    // The bold option is the one already stored, so clicking it asks nothing.
    QTest::mouseClick(e.Op[0], Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OptionsJx, LesDemiFinalesDemandentDEnregistrerLaGrilleEtRefusentUnVerrou)
{
    creer(3, 4, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
    jx& e = ouvrir();
    montrer("Niveau n° 1");

    // A time typed and not validated: the unsaved-changes question comes
    // after the choice, and Yes keeps the time.
    g().definirTexte(2, 1, QStringLiteral("10:30"));
    e.GrilleModifiee = true;
    DialoguesDuTest().viderJournal();
    // Two Yes answers are queued: the first goes to the semi-final question, and the second to the
    // question about saving the grid, which comes after it.
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Oui});
    QTest::mouseClick(e.Op[1], Qt::LeftButton);
    const QStringList vus = messages();
    ASSERT_EQ(vus.size(), 2);
    EXPECT_TRUE(vus[1].startsWith(QStringLiteral("Des changements n'ont pas été validés.")));
    // The typed time is saved into match 1 of group 5 before the semi-finals are removed, and the
    // modified flag is cleared.
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).Horaire), "10:30");
    EXPECT_EQ(g().texte(2, 1), "10:30");
    EXPECT_FALSE(e.GrilleModifiee);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::DemiFinaleNiveau), 1);

    // Locked: the press says so (with its help topic) and nothing changes.
    declencher(e, "Bt_2");
    e.ChkV->click();
    ASSERT_TRUE(CompetitionVerrouillee);
    const QByteArray avant = c->lire("Groupe05");
    DialoguesDuTest().viderJournal();
    QTest::mouseClick(e.Op[0], Qt::LeftButton);
    // A locked competition refuses the change before anything is asked. The message comes with a
    // critical icon and help topic 200, and neither the option nor group 5 is written.
    ASSERT_EQ(messages(), QStringList{"\r\nImpossible de modifier une compétition verrouillée.\r\n\r\n"});
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 200);
    EXPECT_TRUE(e.Op[1]->isChecked());
    EXPECT_EQ(c->lire("Groupe05"), avant);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::DemiFinaleNiveau), 1);
    // Nor by the keyboard.
    e.Op[0]->setFocus();
    // A Space press on the option is refused the same way as a mouse click, so Op[1] stays checked
    // and group 5 stays unchanged.
    QTest::keyClick(e.Op[0], Qt::Key_Space);
    EXPECT_TRUE(e.Op[1]->isChecked());
    EXPECT_EQ(c->lire("Groupe05"), avant);
}
