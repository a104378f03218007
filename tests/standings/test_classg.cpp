// The screen "Classement Général du tournoi" as a user meets it: the
// refusal without final phases, the grid by mode, the display options, the
// level boxes, closing.

#include "EssaisClassements.h"

#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "core/PreferencesImpression.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "standings/classg.h"
#include "support/DialoguesScriptes.h"
#include "support/EcranFactice.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace essais;

namespace {

// Reads the options back from the competition's file "Para.XKV", decoding only its first
// Parametres::Longueur bytes, so a test sees what a click wrote to disk rather than what the
// screen holds in memory.
Parametres optionsLues(const CompetitionEssai& c)
{
    Parametres p;
    DecoderEnregistrement(p, c.lire("Para.XKV").left(Parametres::Longueur));
    return p;
}

// Each test gets the scripted dialogues and a screen that the fixture owns; holding it in a
// unique_ptr lets a later charger build a fresh screen in place of the old one.
class EcranClassementGeneral : public ::testing::Test
{
protected:
    DialoguesScriptes& d = DialoguesDuTest();
    std::unique_ptr<classg> f;

    // Makes the given phase current and opens its group record before building the screen, because
    // Form_Load fills the grid and the screen later puts back whatever phase was current at this
    // moment.
    classg& charger(int phase = 1)
    {
        GroupeCourant = phase;
        OuvrirGroupe(0);
        // Any screen already held by f is destroyed here, so tests that load again read only the
        // new screen.
        f = std::make_unique<classg>();
        f->Form_Load();
        return *f;
    }
};

} // namespace

// With no final phases written, the screen must refuse with a critical message and never open.
TEST_F(EcranClassementGeneral, RefusSansPhaseFinale)
{
    CompetitionEssai c(1, 2, 4, 6);
    ASSERT_TRUE(ouvrir());
    // The watcher closes any modal window that appears; after the short wait, vue() still false
    // proves only the message showed, not the screen.
    SurveillanceModale surveillance([](QWidget* w) { w->close(); });
    AfficherClassementGeneral(nullptr);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte, "Il manque des phases finales pour pouvoir déterminer le classement.");
    EXPECT_EQ(d.dernier().icone, Icone::Critique);
    EXPECT_EQ(d.dernier().titre, TitreProgramme);
    QTest::qWait(30);
    EXPECT_FALSE(surveillance.vue());
}

TEST_F(EcranClassementGeneral, ModeUnFinaleAuxTirsAuButPuisFermeture)
{
    CompetitionEssai c(1, 2, 4, 6);
    ecrireMatchs(c, 3, {match("Anvers", "Dijon", "1", "0"), match("Caen", "Bruges", "2", "0")});
    ecrireMatchs(c, 4, {placement(7, "Dinant", "Nantes", "2", "1"), placement(5, "Charleroi", "Lens", "1", "0"),
                        placement(3, "Bruges", "Dijon", "0", "2"), placement(1, "Anvers", "Caen", "4", "3", "1", "1")});
    ASSERT_TRUE(ouvrir());

    // AfficherClassementGeneral returns only once the screen closes, so the watcher reads it while
    // it is up: title, row 1 team, score and drawn score, row 2 place and team, then whether the
    // provisional label shows.
    QStringList vu;
    SurveillanceModale surveillance([&](QWidget* w) {
        auto* e = qobject_cast<classg*>(w);
        ASSERT_NE(e, nullptr);
        vu << e->windowTitle() << TexteUtile(e->G1->texte(3, 1)) << e->G1->texte(4, 1) << e->G1->texte(5, 1)
           << e->G1->texte(2, 2) << TexteUtile(e->G1->texte(3, 2));
        vu << (e->Lbb->isVisible() ? "provisoire" : "définitif");
        e->reject();
    });
    // Opening from phase 2 rather than 1 shows that the screen restores the phase that was
    // current, not a fixed one.
    GroupeCourant = 2;
    OuvrirGroupe(0);
    AfficherClassementGeneral(nullptr);
    // Anvers won 4-3 on penalties after 1-1, so row 1 holds it with "SP" over the shoot-out score;
    // all four placement matches are played, so the label stays hidden.
    EXPECT_EQ(vu, QStringList({"Classement Général du tournoi  - Essai", "Anvers", "SP" + CRLF + "4-3", "1-1", "2",
                               "Caen", "définitif"}));
    // The phase that was current comes back.
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe02"));
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
}

TEST_F(EcranClassementGeneral, FinaleNonJoueeEtGrilleRemplieDeNouveau)
{
    CompetitionEssai c(1, 2, 4, 6);
    ecrireMatchs(c, 4, {placement(7, "Dinant", "Nantes", "2", "1"), placement(5, "Charleroi", "Lens", "1", "0"),
                        placement(3, "Bruges", "Dijon", "0", "2"), placement(1, "V - 1", "V - 2")});
    ASSERT_TRUE(ouvrir());
    classg& e = charger();
    EXPECT_EQ(e.MaxRows, 8);
    EXPECT_EQ(e.G1->texte(3, 1), "Non Joué" + CRLF + "(Match non déterminé)");
    EXPECT_EQ(e.G1->texte(3, 2), "Non Joué" + CRLF + "(Match non déterminé)");
    // Both labelled sides of the unplayed final share one merged cell starting at row 1.
    ASSERT_TRUE(e.G1->fusion(3, 2).has_value());
    EXPECT_EQ(e.G1->fusion(3, 2)->ligne1, 1);
    EXPECT_FALSE(e.Lbb->isHidden());
    EXPECT_EQ(e.Lbb->text(), "Il reste un match à jouer");
    // In mode 1 column 1 is hidden; the level test shows it visible.
    EXPECT_TRUE(e.G1->colonneMasquee(1));
    EXPECT_EQ(e.G1->fusion(4, 2)->ligne1, 1);   // a score cell spans its match's two rows
    // The phase filled from stays open while the screen is up; reject below brings back phase 1.
    EXPECT_EQ(GroupeCourant, 4);               // the fill's phase is open until the screen closes

    // The final played, the grid filled again: the earlier join is gone.
    ecrireMatchs(c, 4, {placement(7, "Dinant", "Nantes", "2", "1"), placement(5, "Charleroi", "Lens", "1", "0"),
                        placement(3, "Bruges", "Dijon", "0", "2"), placement(1, "Anvers", "Caen", "1", "2")});
    // InscrNormal refills the grid from the files, and the earlier merge of rows 1 and 2 must not
    // survive it.
    e.InscrNormal();
    EXPECT_FALSE(e.G1->fusion(3, 1).has_value());
    // The final ended 1-2, so Caen, the B side, wins and takes row 1.
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 1)), "Caen");
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 2)), "Anvers");
    EXPECT_TRUE(e.Lbb->isHidden());
    e.reject();
    EXPECT_EQ(GroupeCourant, 1);
}

TEST_F(EcranClassementGeneral, OptionsDAffichageEnregistreesSansRemplirDeNouveau)
{
    CompetitionEssai c(1, 2, 4, 6);
    ecrireMatchs(c, 4, {placement(7, "Dinant", "Nantes", "2", "1"), placement(5, "Charleroi", "Lens", "1", "0"),
                        placement(3, "Bruges", "Dijon", "0", "2"), placement(1, "Anvers", "Caen", "1", "2")});
    ASSERT_TRUE(ouvrir());
    classg& e = charger();
    EXPECT_FALSE(e.Chk[2]->isChecked());
    // With MasquerTraits off, row 2 carries a blue style-11 border in slot 3 and row 1 carries
    // none.
    const Bordure trait{11, CouleurRVB(0, 0, 255)};
    EXPECT_EQ(e.G1->format(3, 2).bordures[3], trait);
    EXPECT_FALSE(e.G1->format(3, 1).bordures[3].has_value() && e.G1->format(3, 1).bordures[3]->style != 0);

    // Text written straight into a cell shows whether a click rebuilds the grid: a rebuild would
    // wipe it.
    e.G1->definirTexte(3, 5, "Marque");   // a rebuild would wipe it
    e.Chk[2]->click();
    // The click stores the option in the file at once and only restyles the border.
    EXPECT_EQ(optionsLues(c).entier(Parametres::MasquerTraits), 1);
    EXPECT_EQ(e.G1->format(3, 2).bordures[3]->style, 0);
    EXPECT_EQ(e.G1->texte(3, 5), "Marque");
    e.Chk[2]->click();
    EXPECT_EQ(e.G1->format(3, 2).bordures[3], trait);

    // Chk[0] and Chk[1] hide score columns 4 and 5 and store MasquerScoresI and MasquerScoresII;
    // column 3 stays.
    e.Chk[0]->click();
    e.Chk[1]->click();
    EXPECT_TRUE(e.G1->colonneMasquee(4));
    EXPECT_TRUE(e.G1->colonneMasquee(5));
    EXPECT_FALSE(e.G1->colonneMasquee(3));
    const Parametres p = optionsLues(c);
    EXPECT_EQ(p.entier(Parametres::MasquerScoresI), 1);
    EXPECT_EQ(p.entier(Parametres::MasquerScoresII), 1);

    // The next opening takes the boxes from the options.
    e.reject();
    classg& autre = charger();
    EXPECT_TRUE(autre.Chk[0]->isChecked());
    EXPECT_TRUE(autre.G1->colonneMasquee(4));

    // Help; export and the honours board come later, printing with its
    // window.
    autre.bt[1]->click();
    ASSERT_EQ(d.nombre(GenreDialogue::Aide), 1);
    EXPECT_EQ(d.journal(GenreDialogue::Aide)[0].contexteAide, 12);
    EXPECT_FALSE(autre.bt[0]->isEnabled());
    EXPECT_FALSE(autre.bt[2]->isEnabled());
    EXPECT_FALSE(autre.xpButton1->isEnabled());

    // Printing: the hand-over of record 4, then the print window.
    autre.reject();
    // With a screen named Imprit2 present the print button is enabled; titles set to "ancien"
    // beforehand show that the hand-over clears the second title and the footer.
    EcranFactice impression(QStringLiteral("Imprit2"));
    PiedImpression = QStringLiteral("ancien");
    TitreImpression2 = QStringLiteral("ancien");
    classg& imprimable = charger();
    ASSERT_TRUE(imprimable.bt[0]->isEnabled());
    imprimable.bt[0]->click();
    EXPECT_EQ(impression.ouvertures, 1);
    // The hand-over uses print preference record 4 and passes G1 as the current grid.
    EXPECT_EQ(NumPrefImpression, 4);
    EXPECT_EQ(GrilleCourante.data(), imprimable.G1);
    EXPECT_EQ(TitreImpression1, "Essai");
    EXPECT_TRUE(TitreImpression2.isEmpty());
    EXPECT_TRUE(PiedImpression.isEmpty());
}

// Four groups of three give twelve rows; the two matches labelled "des 1er" place nobody, and each
// "Gagnant k" side loses 0-1.
TEST_F(EcranClassementGeneral, ModeCinqQuatreGroupesDeTrois)
{
    CompetitionEssai c(5, 4, 3, 3);
    QVector<FicheMatch> phase = {match("1er des 1er", "2ème des 1er", "1", "0"),
                                 match("3ème des 1er", "4ème des 1er", "1", "0")};
    for (int k = 3; k <= 8; ++k)
        phase << match(QStringLiteral("Gagnant %1").arg(k), QStringLiteral("Perdant %1").arg(k), "0", "1");
    ecrireMatchs(c, 5, phase);
    ASSERT_TRUE(ouvrir());
    classg& e = charger();
    EXPECT_EQ(e.G1->nombreLignes(), 12);
    // The match for k = 3 fills places 11 and 12 and the one for k = 8 fills places 1 and 2; the B
    // side won, so "Perdant" comes first in each pair.
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 11)), "Perdant 3");
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 12)), "Gagnant 3");
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 1)), "Perdant 8");
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 2)), "Gagnant 8");
    // The score is shown winner first, "1-0", although it was recorded 0-1.
    EXPECT_EQ(e.G1->texte(4, 1), "1-0");
    for (int r = 1; r <= 12; ++r)
        EXPECT_FALSE(e.G1->texte(3, r).contains("des 1er")) << r;
}

TEST_F(EcranClassementGeneral, ModeTroisNiveauxCochesOuNon)
{
    // Groups of five: two levels (phases 3 and 4).
    CompetitionEssai c(3, 2, 5, 10);
    // Four empty records come first in each level, so the placement matches sit in records 5 and
    // 6.
    QVector<FicheMatch> niveau1(4), niveau2(4);
    niveau1 << placement(3, "Lyon", "Metz", "2", "1") << placement(1, "Caen", "Lens", "0", "1");
    niveau2 << placement(7, "Nice", "Brest", "1", "0") << placement(5, "Reims", "Sedan", "3", "0");
    ecrireMatchs(c, 3, niveau1);
    ecrireMatchs(c, 4, niveau2);
    ASSERT_TRUE(ouvrir());
    classg& e = charger();
    EXPECT_FALSE(e.cadNiv->isHidden());
    EXPECT_TRUE(e.ChkF[0]->isEnabled());
    EXPECT_TRUE(e.ChkF[1]->isEnabled());
    // Only the boxes for the two existing levels are enabled; boxes 3 to 5 are disabled and drawn
    // at 9 points, against 12 for level 2.
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(e.ChkF[i]->isEnabled()) << i;
        EXPECT_EQ(e.ChkF[i]->font().pointSize(), 9) << i;
    }
    EXPECT_EQ(e.ChkF[1]->font().pointSize(), 12);
    EXPECT_FALSE(e.G1->colonneMasquee(1));
    EXPECT_TRUE(e.G1->entetesLignesVisibles());
    // The row headers carry the level labels; "Niveau 2" spans rows 5 to 8 in its level colour.
    EXPECT_EQ(e.G1->texte(0, 1), "Niveau 1");
    EXPECT_EQ(e.G1->texte(0, 5), "Niveau 2");
    EXPECT_EQ(e.G1->couleurFond(0, 5), CouleurRVB(255, 255, 192));
    EXPECT_EQ(e.G1->fusion(0, 8)->ligne1, 5);
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 5)), "Reims");
    // Column 1 gives the place within the level, "1" for Reims, and column 2 the general place "5"
    // in red.
    EXPECT_EQ(e.G1->texte(1, 5), "1");
    EXPECT_EQ(e.G1->texte(2, 5), "5");
    EXPECT_EQ(e.G1->couleurTexte(2, 5), CouleurRVB(255, 0, 0));
    // Ten rows for two groups of five, but the two levels fill only rows 1 to 8, so rows 9 and 10
    // are hidden.
    EXPECT_TRUE(e.G1->ligneMasquee(9));
    EXPECT_TRUE(e.G1->ligneMasquee(10));
    EXPECT_FALSE(e.G1->ligneMasquee(8));

    // "Niveau 2" unticked: its rows, and so its label, are hidden at once.
    e.ChkF[1]->click();
    for (int r = 5; r <= 8; ++r)
        EXPECT_TRUE(e.G1->ligneMasquee(r)) << r;
    EXPECT_FALSE(e.G1->ligneMasquee(1));
    EXPECT_EQ(e.G1->texte(3, 5), "");
    // Ticked again, it comes back.
    e.ChkF[1]->click();
    EXPECT_FALSE(e.G1->ligneMasquee(5));
    EXPECT_EQ(e.G1->texte(0, 5), "Niveau 2");
}

TEST_F(EcranClassementGeneral, CompetitionLibre)
{
    CompetitionEssai c(7, 2, 4, 6);
    // "5 et 6" puts Metz, the 2-1 winner, on row 5; the unplayed "3 et 7" writes its text on rows
    // 3 and 7 without merging, since they are not adjacent.
    ecrireMatchs(c, 3, {libre("5 et 6", "Lyon", "Metz", "1", "2"), libre("3 et 7", "Nice", "Brest")});
    ASSERT_TRUE(ouvrir());
    classg& e = charger();
    EXPECT_EQ(e.windowTitle(), "Classement Général du tournoi  -  Essai");
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 5)), "Metz");
    EXPECT_EQ(e.G1->texte(3, 3), "Non Joué" + CRLF + "(Nice contre Brest)");
    EXPECT_EQ(e.G1->texte(3, 7), "Non Joué" + CRLF + "(Nice contre Brest)");
    EXPECT_FALSE(e.G1->fusion(3, 4).has_value());
    EXPECT_EQ(e.G1->texte(3, 4), "");
    // The level frame is hidden outside the level mode.
    EXPECT_TRUE(e.cadNiv->isHidden());
}

TEST_F(EcranClassementGeneral, GroupesInegauxToutesLesPlacesALEcran)
{
    // Groups of 4, 4 and 3 teams, the smallest opened last: eleven rows,
    // the match for places 9 and 10 among them.
    CompetitionEssai c(1, 3, 4, 6);
    ecrireEquipes(c, 3, {equipe("Lyon", 3), equipe("Metz", 3), equipe("Nice", 3)});
    ecrireMatchs(c, 5, {placement(9, "Lyon", "Metz", "2", "1"), placement(7, "Dinant", "Nantes", "2", "1"),
                        placement(5, "Charleroi", "Lens", "1", "0"), placement(3, "Bruges", "Dijon", "0", "2"),
                        placement(1, "Anvers", "Caen", "1", "0")});
    ASSERT_TRUE(ouvrir());
    // Loading from phase 3, the group of three, must still give eleven rows, including places 9
    // and 10 from the first record.
    classg& e = charger(3);
    EXPECT_EQ(e.MaxRows, 11);
    EXPECT_EQ(e.G1->texte(2, 10), "10");
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 9)), "Lyon");
    EXPECT_EQ(TexteUtile(e.G1->texte(3, 10)), "Metz");
    // All five placement matches are played, so the provisional label stays hidden.
    EXPECT_TRUE(e.Lbb->isHidden());
    e.reject();
    // Closing puts back phase 3 together with its team count of three.
    EXPECT_EQ(GroupeCourant, 3);
    EXPECT_EQ(NbEquipesGroupe, 3);
}
