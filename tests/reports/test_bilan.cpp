// The team report window, driven as a user drives it: opened on the match
// grid's current team or on none, a team chosen with the mouse or the keys,
// the score options, printing, the grid's tips and layout, and the phase of
// the match grid left as it was.

#include "reports/EssaisBilan.h"

#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "matchgrid/EssaiJx.h"
#include "matchgrid/LigneMatch.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "reports/bilan.h"
#include "support/Declencher.h"
#include "support/EcranFactice.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace essais;

namespace {

// Finds the open report window by its screen name "bilan". The dynamic_cast gives null when no
// screen has that name or when that screen is not a bilan.
bilan* fenetreBilan()
{
    return dynamic_cast<bilan*>(EcranExistant(QStringLiteral("bilan")));
}

void fermerBilan()
{
    // A QPointer follows the window. If the deferred deletes below destroy it, f becomes null and
    // the final delete does nothing, so the window is never freed twice.
    QPointer<bilan> f = fenetreBilan();
    if (f)
        f->close();
    // Any deletion that closing scheduled with deleteLater runs here, before the explicit delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // If no window was open, or it is already gone, data() is null and deleting null does nothing.
    delete f.data();
}

// Each test gets a fresh competition b. TearDown closes any report window the test left open,
// because fenetreBilan finds the window by name and a leftover one would be picked up by the next
// test.
class EcranBilan : public ::testing::Test
{
protected:
    CompetitionBilan b;

    void TearDown() override { fermerBilan(); }

    // The window opened over the competition, group `groupe` current and
    // `equipe` the match grid's current team.
    bilan& ouvrirBilan(const QString& equipe = {}, int groupe = 1)
    {
        // The competition is opened on the group, then the global current team is set, and only
        // then is the window shown. Its first contents depend on both, so this order matters.
        EXPECT_TRUE(b.ouvrirSur(groupe));
        NomEquipeCourante = equipe;
        AfficherBilan(nullptr);
        // Pending events run here so the window's queued work is done before the caller checks it.
        QApplication::processEvents();
        bilan* f = fenetreBilan();
        // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only be used in
        // functions returning void, and this one returns a reference.
        EXPECT_NE(f, nullptr);
        return *f;
    }

    // A click on the team's entry of the list.
    static void cliquerEquipe(bilan& f, const QString& nom)
    {
        // The match is exact, so the name must be written as the list shows it ("Lyon", not
        // "LYON").
        const QList<QListWidgetItem*> items = f.lm->findItems(nom, Qt::MatchExactly);
        // In a void helper a failed ASSERT returns from the helper only; the test body goes on
        // running.
        ASSERT_FALSE(items.isEmpty()) << qPrintable(nom);
        // Scrolling first keeps the item's rectangle inside the viewport, so the click below lands
        // on it.
        f.lm->scrollToItem(items.first());
        // The click goes to the centre of the item in viewport coordinates, so the list's own
        // mouse handling selects the item, as it would for a user.
        QTest::mouseClick(f.lm->viewport(), Qt::LeftButton, {}, f.lm->visualItemRect(items.first()).center());
    }

    // Raw bytes of the match files of phases 1 to 5. Tests take them before and after a report to
    // show that nothing was written to those files.
    QList<QByteArray> fichiersDesPhases() const
    {
        QList<QByteArray> l;
        for (int p = 1; p <= 5; ++p)
            l << b.c.lire("Groupe" + nn(p));
        return l;
    }

    // A cell with no explicit bold format counts as not bold, so it fails a check for bold.
    static bool gras(const Grille& g, int c, int r) { return g.format(c, r).gras.value_or(false); }
    // A cell with no explicit size reads as 0, so it fails checks for 12 or 8.
    static double taille(const Grille& g, int c, int r) { return g.format(c, r).taille.value_or(0); }
};

} // namespace

TEST_F(EcranBilan, OuvertSurLEquipeCouranteDuGroupe3IlLaMontreAussitot)
{
    b.premierePhaseFinale();
    b.placements();
    const QList<QByteArray> avant = fichiersDesPhases();
    // Rennes belongs to group 3 while the competition is opened on group 1, so the report has to
    // read another phase and then come back.
    bilan& f = ouvrirBilan("Rennes", 1);

    EXPECT_EQ(f.lm->count(), 12);
    EXPECT_EQ(f.lm->item(0)->text(), "Anvers");
    // Each list item keeps its team's group under Qt::UserRole; row 8 is Rennes, group 3.
    EXPECT_EQ(f.lm->item(8)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(f.lm->currentRow(), 8);
    EXPECT_EQ(f.GroupeEquipeChoisie, 3);
    EXPECT_EQ(f.Lbl->text(), "Rennes");
    EXPECT_TRUE(f.Lbl->font().bold());
    // The blinking prompt timer stays idle because a team was already chosen when the window
    // opened.
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Lab->text(), "(Groupe 3)");
    // The group label sits to the right of the end of the team name.
    EXPECT_GT(f.Lab->x(), f.Lbl->x() + f.Lbl->width());
    EXPECT_TRUE(f.G1->isVisible());
    EXPECT_FALSE(f.Label1->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(f.bt[0]), static_cast<QWidget*>(f.exp), static_cast<QWidget*>(f.xpButton1)})
        EXPECT_TRUE(w->isVisible()) << qPrintable(w->objectName());
    // Rennes: won 1-0, drew 0-0 and 2-2.
    const Grille& g = *f.G1;
    // Columns 2 to 6 are G, N, P, BP, BC. From 1-0, 0-0 and 2-2 this gives 1 won, 2 drawn, 0 lost,
    // 1+0+2 = 3 scored and 0+0+2 = 2 conceded.
    EXPECT_EQ((QStringList{g.texte(2, 2), g.texte(3, 2), g.texte(4, 2), g.texte(5, 2), g.texte(6, 2)}),
              QStringList({"1", "2", "0", "3", "2"}));
    EXPECT_EQ(g.texte(12, 1), "Challenge" + CRLF + "\"Fair-Play\"");
    EXPECT_EQ(g.texte(12, 3), "Challenge" + CRLF + "\"Meilleure équipe\"");

    // The phase of the match grid is current again, no match file changed.
    EXPECT_EQ(GroupeCourant, 1);
    // After the report, the current files point back at phase 1, and the bytes of every phase file
    // are unchanged.
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe01"));
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Classe), CheminDansCompetition("CLASSE01"));
    EXPECT_EQ(fichiersDesPhases(), avant);
}

TEST_F(EcranBilan, SansEquipeCouranteLInviteClignoteJusquAuChoix)
{
    bilan& f = ouvrirBilan();
    EXPECT_EQ(f.Lbl->text(), "Cliquez sur une équipe SVP.");
    EXPECT_TRUE(f.Timer1->isActive());
    // The prompt blinks every 500 ms.
    EXPECT_EQ(f.Timer1->interval(), 500);
    const bool avant = f.Lbl->font().bold();
    // Each tick flips bold, so two ticks bring the font back to where it started.
    f.Timer1_Timer();
    EXPECT_NE(f.Lbl->font().bold(), avant);
    f.Timer1_Timer();
    EXPECT_EQ(f.Lbl->font().bold(), avant);
    EXPECT_FALSE(f.G1->isVisible());
    EXPECT_FALSE(f.bt[0]->isVisible());
    EXPECT_FALSE(f.exp->isVisible());
    EXPECT_FALSE(f.xpButton1->isVisible());
    // Zero here means no team has been chosen yet.
    EXPECT_EQ(f.GroupeEquipeChoisie, 0);

    cliquerEquipe(f, "Lyon");
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_TRUE(f.Lbl->font().bold());
    EXPECT_EQ(f.Lbl->text(), "Lyon");
    EXPECT_EQ(f.Lab->text(), "(Groupe 2)");
    EXPECT_TRUE(f.G1->isVisible());
    EXPECT_TRUE(f.xpButton1->isVisible());
    // Choosing a team in the list also sets the global current team, written in upper case.
    EXPECT_EQ(NomEquipeCourante, "LYON");
    // Lyon is in group 2, yet the current group stays 1.
    EXPECT_EQ(GroupeCourant, 1);

    // The keys move through the list, each team passed gets its report.
    QTest::keyClick(f.lm, Qt::Key_Down);
    EXPECT_EQ(f.Lbl->text(), "Metz");
    EXPECT_EQ(f.G1->texte(2, 2), "2");   // Metz won 1-0 and 2-0
    EXPECT_EQ(GroupeCourant, 1);
}

TEST_F(EcranBilan, LesPhasesFinalesEtLesTirsAuBut)
{
    b.premierePhaseFinale();
    b.placements();
    bilan& f = ouvrirBilan("Anvers");
    const Grille& g = *f.G1;
    EXPECT_EQ(g.texte(1, 3), "Phase" + CRLF + "Finale 1");
    EXPECT_EQ(g.texte(1, 4), "Phase" + CRLF + "Finale 2");
    EXPECT_FALSE(g.ligneMasquee(3));
    EXPECT_FALSE(g.ligneMasquee(4));
    // Only rows 3 and 4 hold final phases here; the other phase rows stay hidden.
    EXPECT_TRUE(g.ligneMasquee(5));   // mode 1
    EXPECT_TRUE(g.ligneMasquee(6));
    // Row 3 is the first final phase, a 2-0 win. Counts of zero show as empty cells.
    EXPECT_EQ((QStringList{g.texte(2, 3), g.texte(3, 3), g.texte(4, 3), g.texte(5, 3), g.texte(6, 3)}),
              QStringList({"1", "", "", "2", "0"}));

    // The final drawn 1-1 and won on penalties; the other phase had none.
    EXPECT_EQ(g.texte(7, 4), "1 à 1");
    // A phase decided on penalties is bold, size 12, navy (0, 0, 128); a phase without penalties
    // is plain, size 8, grey.
    EXPECT_TRUE(gras(g, 7, 4));
    EXPECT_EQ(taille(g, 7, 4), 12);
    EXPECT_EQ(g.couleurTexte(7, 4), CouleurRVB(0, 0, 128));
    EXPECT_EQ(g.texte(7, 3), "Pas de tirs au but");
    EXPECT_FALSE(gras(g, 7, 3));
    EXPECT_EQ(taille(g, 7, 3), 8);
    EXPECT_EQ(g.couleurTexte(7, 3), CouleurRVB(128, 128, 128));

    // Cards: none red while others have some; nobody has a white one.
    EXPECT_EQ(g.texte(10, 2), "0");
    EXPECT_EQ(g.texte(11, 2), "Aucun carton rouge reçu." + CRLF + "Donc 1er (Groupe et tournoi)");
    EXPECT_EQ(g.texte(10, 4), "");
    EXPECT_EQ(g.texte(11, 4), "Rubrique non servie.");
    EXPECT_EQ(g.texte(12, 2), "12");
    EXPECT_EQ(g.texte(13, 4), "1er du groupe" + CRLF + "1er du tournoi  (Ex-aequo)");

    // The "Total" row is as high as its text needs, plus 150 twips.
    EXPECT_EQ(f.ligneTotal(), 15);
    EXPECT_EQ(g.texte(1, 15), "Total");
    EXPECT_EQ(g.texte(11, 15), "1er de son groupe  (Phase préliminaire)" + CRLF + CRLF + "1er de la compétition ");
    // The height is at least 525 twips. For example, if the text needs 600, the row is 600 + 150 =
    // 750.
    EXPECT_EQ(g.hauteurLigne(15), std::max(525, g.hauteurTexte(11, 15) + 150));
}

TEST_F(EcranBilan, UneSeulePhaseFinale)
{
    b.premierePhaseFinale();
    bilan& f = ouvrirBilan("Anvers");
    const Grille& g = *f.G1;
    EXPECT_EQ(g.texte(1, 3), "Phase" + CRLF + "Finale 1");
    // With one final phase, row 4 is titled with dashes and its counts stay empty.
    EXPECT_EQ(g.texte(1, 4), "----------");
    EXPECT_TRUE(g.ligneMasquee(5));
    EXPECT_EQ(g.texte(2, 4), "");
}

TEST_F(EcranBilan, ForfaitGeneralSurUneLigneMontree)
{
    // "FG" on Dijon's side of the second group match marks Dijon as withdrawn.
    b.groupe1[1] = match("Caen", "Dijon", "3", "FG");
    ecrireMatchs(b.c, 1, b.groupe1);
    bilan& f = ouvrirBilan("Dijon");
    // The forfeit text goes on row 6, which is shown, and the card text of row 2 is left empty.
    EXPECT_EQ(f.G1->texte(11, 6), " *  FORFAIT GENERAL  *");
    EXPECT_FALSE(f.G1->ligneMasquee(6));
    EXPECT_EQ(f.G1->texte(11, 2), "");
    EXPECT_EQ(GroupeCourant, 1);
}

TEST_F(EcranBilan, LesOptionsDeScoresRecalculentLeBilan)
{
    b.premierePhaseFinale();
    b.placements();
    bilan& f = ouvrirBilan("Anvers");
    EXPECT_TRUE(f.Op[0]->isChecked());
    // The score options panel stays hidden until xpButton1 is clicked.
    EXPECT_FALSE(f.cad->isVisible());
    QTest::mouseClick(f.xpButton1, Qt::LeftButton);
    ASSERT_TRUE(f.cad->isVisible());

    QTest::mouseClick(f.Op[2], Qt::LeftButton);
    EXPECT_EQ(f.G1->texte(5, 4), "5");   // 4 + 1
    // With the final-plus-initial option, goals conceded are 3 + 1 = 4.
    EXPECT_EQ(f.G1->texte(6, 4), "4");
    // Ticking "draws only" goes back to the initial scores.
    QTest::mouseClick(f.ChkN, Qt::LeftButton);
    // Ticking "draws only" switches the option to the second button.
    EXPECT_TRUE(f.Op[1]->isChecked());
    EXPECT_EQ(f.G1->texte(3, 4), "1");   // the final is a 1-1 draw
    EXPECT_EQ(f.G1->texte(3, 3), "1");   // and so is the first phase, at 0-0
    EXPECT_EQ(f.G1->texte(5, 3), "0");
    EXPECT_EQ(GroupeCourant, 1);

    QTest::mouseClick(f.BtClose, Qt::LeftButton);
    // BtClose hides the options panel while the report itself stays open.
    EXPECT_FALSE(f.cad->isVisible());
}

TEST_F(EcranBilan, LImpressionRemetLaGrilleEtSesTitres)
{
    // A screen registered as "Imprit2" that counts how many times it is opened; clicking print
    // opens it once.
    EcranFactice imprit2(QStringLiteral("Imprit2"));
    bilan& f = ouvrirBilan("Lens");
    ASSERT_TRUE(f.bt[0]->isEnabled());
    // Both are set to "avant" so the test can see that printing overwrites them: the second title
    // gets the team and its group, and the footer is cleared.
    TitreImpression2 = "avant";
    PiedImpression = "avant";
    QTest::mouseClick(f.bt[0], Qt::LeftButton);
    EXPECT_EQ(imprit2.ouvertures, 1);
    // Printing makes the report's grid the current grid and selects print preference 1.
    EXPECT_EQ(GrilleCourante, f.G1);
    EXPECT_EQ(NumPrefImpression, 1);
    EXPECT_EQ(TitreImpression1, NomCompetition);
    EXPECT_EQ(TitreImpression2, "Lens  (Groupe 2)");
    EXPECT_EQ(PiedImpression, "");
}

TEST_F(EcranBilan, ExportSeulementAvecLaFenetreDesOptionsDeGrille)
{
    {
        // With no "config2" screen registered, the export button is disabled.
        bilan& f = ouvrirBilan("Lens");
        EXPECT_FALSE(f.exp->isEnabled());
        // The window is closed so that the next opening builds a new one that sees config2.
        fermerBilan();
    }
    EcranFactice config2(QStringLiteral("config2"));
    bilan& f = ouvrirBilan("Lens");
    ASSERT_TRUE(f.exp->isEnabled());
    QTest::mouseClick(f.exp, Qt::LeftButton);
    EXPECT_EQ(config2.ouvertures, 1);
    // Export opens config2 once and makes the report's grid the active grid.
    EXPECT_EQ(GrilleActive, f.G1);
}

TEST_F(EcranBilan, LesTitresDeLaLigne1SurLeursColonnes)
{
    bilan& f = ouvrirBilan("Anvers");
    QStringList ligne1;
    for (int c = 1; c <= 9; ++c)
        ligne1 << f.G1->texte(c, 1);
    EXPECT_EQ(ligne1, QStringList({"", "G", "N", "P", "BP", "BC", "Sur tirs au but", "", "Sanctions"}));
    // Anvers won 2, drew 1, lost none: the count of wins sits under "G".
    EXPECT_EQ(f.G1->texte(2, 2), "2");
    EXPECT_EQ(f.G1->texte(3, 2), "1");
}

TEST_F(EcranBilan, BullesDesEntetes)
{
    bilan& f = ouvrirBilan();
    // The lambda emits the grid's tooltip request with out-parameters. If the handler leaves
    // afficher false, the result is "(aucune)".
    const auto bulle = [&](int c, int r) {
        QString t;
        int largeur = 0;
        bool afficher = false;
        emit f.G1->bulleDemandee(c, r, t, largeur, afficher);
        return afficher ? t : QStringLiteral("(aucune)");
    };
    EXPECT_EQ(bulle(2, 1), "Matchs Gagnés ");
    EXPECT_EQ(bulle(5, 1), "Buts inscrits ");
    EXPECT_EQ(bulle(6, 1), "Buts encaissés ");
    EXPECT_EQ(bulle(9, 3), "Cartons jaunes ");
    // Column 9 has a tip on row 3 but not on row 5, and row 2 of column 7 has none.
    EXPECT_EQ(bulle(9, 5), "(aucune)");
    EXPECT_EQ(bulle(7, 2), "(aucune)");
}

TEST_F(EcranBilan, LaFermetureRendLEquipeCourante)
{
    // The team name has surrounding blanks and the group is 2.
    bilan& f = ouvrirBilan("  Caen ", 2);
    cliquerEquipe(f, "Nice");
    EXPECT_EQ(NomEquipeCourante, "NICE");
    f.close();
    // Closing restores the current team as it stood on opening, without its blanks, after the
    // click had set "NICE". Group 2's files are current again.
    EXPECT_EQ(NomEquipeCourante, "Caen");
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe02"));
}

// ---- By levels, and many free phases ---------------------------------------------------------------

TEST(EcranBilanModes, ParNiveauxLesTroisPhasesDuNiveau)
{
    // The argument 3 selects mode 3, where the final phases are levels.
    CompetitionBilan b(3);
    // The phase 4 file holds level 1: three phases of three matches. Anvers wins 3-0, wins 5-4 on
    // penalties after 1-1, then beats Lens 2-1 for first place.
    ecrireMatchs(b.c, 4, {match("Anvers", "Rennes", "3", "0"), match("Lens", "Caen", "1", "0"),
                          match("Bruges", "Lyon", "2", "2"), match("Lens", "Bruges", "1", "0"),
                          match("Anvers", "Caen", "5", "4", "1", "1"), match("Rennes", "Lyon"),
                          placement(1, "Anvers", "Lens", "2", "1"), placement(3, "Caen", "Rennes", "1", "0"),
                          placement(5, "Bruges", "Lyon")});
    ASSERT_TRUE(b.ouvrirSur(1));
    NomEquipeCourante = "Anvers";
    // Unlike ouvrirBilan, no events are processed before the checks.
    AfficherBilan(nullptr);
    bilan* f = fenetreBilan();
    ASSERT_NE(f, nullptr);
    const Grille& g = *f->G1;
    EXPECT_EQ((QStringList{g.texte(1, 3), g.texte(1, 4), g.texte(1, 5)}),
              QStringList({"Phase 1", "Phase 2", "Phase 3"}));
    EXPECT_FALSE(g.ligneMasquee(5));
    EXPECT_EQ(f->Lab->text(), "(Groupe 1 et Niveau 1)");
    // The shoot-out counts as goals: 5 for, 4 against.
    EXPECT_EQ((QStringList{g.texte(2, 4), g.texte(3, 4), g.texte(4, 4), g.texte(5, 4), g.texte(6, 4)}),
              QStringList({"1", "", "", "5", "4"}));
    EXPECT_EQ(g.texte(7, 4), "1 à 1");
    // In levels mode the penalties colour is blue (0, 0, 255) rather than the navy used for final
    // phases.
    EXPECT_EQ(g.couleurTexte(7, 4), CouleurRVB(0, 0, 255));
    EXPECT_EQ(g.texte(7, 3), "Pas de tirs au but");
    EXPECT_EQ(g.couleurTexte(7, 3), CouleurRVB(128, 128, 128));
    EXPECT_EQ(GroupeCourant, 1);
    // A plain TEST has no TearDown, so the window is closed by hand.
    fermerBilan();
}

TEST(EcranBilanModes, PlusDeDouzePhasesLibresAvantLeTotal)
{
    // Mode 7, one group of four, thirteen free final phases of one match each.
    CompetitionEssai c(7, 1, 4, 6);
    ecrireEquipes(c, 1, {equipe("Anvers", 1), equipe("Bruges", 1), equipe("Caen", 1), equipe("Dijon", 1)});
    ecrireMatchs(c, 1, {match("Anvers", "Bruges", "1", "0")});
    for (int p = 1; p <= 13; ++p)
        ecrireMatchs(c, 1 + p, {match("Anvers", "Caen", QString::number(p), "0")});
    ASSERT_TRUE(ouvrir());
    OuvrirPhase(1);
    NomEquipeCourante = "Anvers";
    AfficherBilan(nullptr);
    bilan* f = fenetreBilan();
    ASSERT_NE(f, nullptr);
    const Grille& g = *f->G1;
    // Thirteen phase rows, 3 to 15, push the Total row down to 16.
    EXPECT_EQ(f->ligneTotal(), 16);
    EXPECT_EQ(g.texte(1, 16), "Total");
    EXPECT_FALSE(g.texte(11, 16).isEmpty());
    for (int p = 1; p <= 13; ++p) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(g.ligneMasquee(p + 2));
        EXPECT_EQ(g.texte(1, p + 2), "Phase" + CRLF + "Finale " + QString::number(p));
        // Goals scored in phase p equal p, which shows that each row reads its own phase.
        EXPECT_EQ(g.texte(5, p + 2), QString::number(p));
    }
    fermerBilan();
}

// ---- From the match grid ------------------------------------------------------------------------------

namespace {

// Opens the report from the match grid. SetUp installs the report screen; TearDown closes the
// window, installs nothing under "bilan", then tears down the match grid fixture.
class BilanDepuisJx : public EcranJx
{
protected:
    void SetUp() override { InstallerBilan(); }
    void TearDown() override
    {
        fermerBilan();
        InstallerEcran(QStringLiteral("bilan"), {});
        EcranJx::TearDown();
    }
};

} // namespace

TEST_F(BilanDepuisJx, LaGrilleDesMatchsGardeSaPhaseEtLEnregistre)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    // A snapshot of group 2's file before the report reads that group.
    const QByteArray groupe2 = c->lire("Groupe02");
    // The match grid's "Bt_13" button opens the report.
    declencher(e, "Bt_13");
    QApplication::processEvents();
    bilan* f = fenetreBilan();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());

    // A team of group 2 chosen in the report.
    const int i = f->lm->count() - 1;
    // The last list entry belongs to group 2.
    ASSERT_EQ(f->lm->item(i)->data(Qt::UserRole).toInt(), 2);
    // Choosing it reads group 2, but the current group stays 1.
    f->lm->setCurrentRow(i);
    EXPECT_EQ(GroupeCourant, 1);

    // A result typed and validated in the match grid goes into its own phase.
    e.G1->definirCelluleActive(ColJx::ScoreFinalA, 1);
    QTest::keyClick(e.G1, Qt::Key_3);
    QTest::keyClick(e.G1, Qt::Key_Return);
    QTest::mouseClick(e.valid, Qt::LeftButton);
    FicheMatch m;
    // The first record, FicheMatch::Longueur bytes long, is the match that was just edited.
    DecoderEnregistrement(m, c->lire("Groupe01").left(FicheMatch::Longueur));
    EXPECT_EQ(TexteUtile(m.ScoreFinalA), "3");
    // Group 2's file is untouched: the score went to phase 1, not to the group the report read
    // last.
    EXPECT_EQ(c->lire("Groupe02"), groupe2);

    // The report closes with the match grid.
    e.close();
    // Windows scheduled for deletion when the match grid closed are destroyed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fenetreBilan(), nullptr);
}
