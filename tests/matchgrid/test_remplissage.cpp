// The phase list and the fill of the match grid, mode by mode.

#include "EssaiJx.h"

#include "core/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

// Colours the grid is checked against, each built by CouleurRVB from red, green and blue parts.
// FondScores is the ordinary background of the score cells: the shoot-out test expects a row to go
// back to it at the next fill.
const qint32 Bleu = CouleurRVB(0, 0, 255);
const qint32 Blanc = CouleurRVB(255, 255, 255);
const qint32 FondScores = CouleurRVB(236, 255, 255);
const qint32 Rouge = CouleurRVB(255, 0, 0);
const qint32 Marine = CouleurRVB(0, 0, 128);

// Returns border slot 3 of the cell's format at column c, row r, which the round-line test treats
// as the line under the cell. An empty optional means no border was set there.
std::optional<Bordure> bordureBas(Grille& g, int c, int r)
{
    return g.format(c, r).bordures[3];
}
// Same as bordureBas but with border slot 1, which the level test treats as the line above the
// cell, where a new phase opens.
std::optional<Bordure> bordureHaut(Grille& g, int c, int r)
{
    return g.format(c, r).bordures[1];
}
// A border counts only when it is set, its style is not 0 and its colour equals the one asked for.
// A style-0 border in the right colour therefore reads as no line.
bool trait(const std::optional<Bordure>& b, qint32 couleur)
{
    return b && b->style != 0 && b->couleur == couleur;
}

} // namespace

// Mode 1 with 4 groups of 5: four group entries, then two finals. Each entry's UserRole holds its
// phase number, one more than its row in the list.
TEST_F(EcranJx, LeTournoiClassiqueListeSesGroupesEtSesFinalesEtTitreLaPhaseChoisie)
{
    creer(1, 4, 5);
    jx& e = ouvrir();
    EXPECT_EQ(entrees(), (QStringList{"Groupe 01", "Groupe 02", "Groupe 03", "Groupe 04", "Finale n° 1",
                                      "Finale n° 2"}));
    // Six phase files: the four groups plus the two final phases.
    EXPECT_EQ(NbFichiersGroupes, 6);
    for (int i = 0; i < e.lm->count(); ++i)
        EXPECT_EQ(e.lm->item(i)->data(Qt::UserRole).toInt(), i + 1);

    // The first fill, made while loading, shows group 1.
    EXPECT_EQ(e.Lb->text(), "Essai   (Groupe 01)");
    // A group of 5 plays 5 * 4 / 2 = 10 matches, one row each; column 1, the match number, is
    // hidden in a group.
    EXPECT_EQ(g().nombreLignes(), 10);
    EXPECT_TRUE(g().colonneMasquee(1));

    montrer("Finale n° 2");
    EXPECT_EQ(e.Lb->text(), "Essai   (Finale n° 2)");
    EXPECT_EQ(e.windowTitle(), "Compétition : Essai     Mode : Tournoi classique");
    // The list row and the phase number differ: entry 5 is phase 6. The options file keeps the row
    // (5), while GroupeCourant holds the phase (6).
    EXPECT_EQ(GroupeCourant, 6);
    EXPECT_TRUE(e.PhaseFinaleAffichee);
    // The entry chosen is kept in the options file.
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::PhaseAffichee), 5);
}

// Twenty teams give the first final phase 10 rows. Column 1 is shown there, and the team cells
// keep each side's origin in their tag.
TEST_F(EcranJx, LesFinalesDeQuatreGroupesDeCinqEtLesPlacesDeLaDerniere)
{
    creer(1, 4, 5);
    ouvrir();

    montrer("Finale n° 1");
    EXPECT_EQ(g().nombreLignes(), 10);
    EXPECT_FALSE(g().colonneMasquee(1));
    EXPECT_EQ(g().texte(1, 0), "Matchs N°");
    EXPECT_EQ(g().texte(1, 3), "3");
    EXPECT_EQ(g().texte(3, 1), TexteUtile(c->lireMatch(5, 1).EquipeA));
    EXPECT_EQ(g().tag(3, 1), TexteUtile(c->lireMatch(5, 1).OrigineA));
    EXPECT_EQ(g().tag(8, 1), TexteUtile(c->lireMatch(5, 1).OrigineB));

    montrer("Finale n° 2");
    EXPECT_EQ(g().nombreLignes(), 10);
    EXPECT_EQ(g().texte(1, 0), "Pour les places...");
    // In the last final phase column 1 names places rather than matches, and it is widened to 885
    // for that text.
    EXPECT_EQ(g().largeurColonne(1), 885);
    // Record 8 holds match 20 - 16 + 1 = 5, which decides places 5 and 6.
    EXPECT_EQ(c->lireMatch(6, 8).NumeroMatch(), 5);
    EXPECT_EQ(g().texte(1, 8), "5 et 6");
    // By the same rule, row 10 holds match 20 - 20 + 1 = 1, the one for places 1 and 2.
    EXPECT_EQ(g().texte(1, 10), "1 et 2");

    // Back on a group, column 1 is the match number again, hidden.
    montrer("Groupe 02");
    // Showing a group after a final must restore column 1's header and hidden state, because the
    // same grid is refilled.
    EXPECT_EQ(g().texte(1, 0), "Matchs N°");
    EXPECT_TRUE(g().colonneMasquee(1));
    EXPECT_EQ(g().texte(1, 1), "2");
}

// Fills every field of record 2 in group 1, then reads the row back cell by cell from column 1 to
// column 19.
TEST_F(EcranJx, ChaqueCelluleMontreSonChamp)
{
    creer(1, 2, 4);
    c->match(1, 2, [](FicheMatch& f) {
        f.Horaire = "14:30";
        f.ScoreFinalA = "2";
        f.ScoreFinalB = "1";
        f.Terrain = "Stade Nord";
        f.DateMatch() = "05/03/2007";
        f.Arbitre = "M. Lebrun";
        f.CartonsRouges() = 1;
        f.CartonsJaunes() = 0;
        f.CartonsBlancs() = 3;
        f.PenaltysSiffles() = 2;
        f.Delegue() = "Délégué";
        f.Assesseur(1) = "A1";
        f.Assesseur(2) = "A2";
        f.Assesseur(3) = "A3";
    });
    ouvrir();
    const FicheMatch f = c->lireMatch(1, 2);
    // Column 1 shows Numeros[1]. The initial scores (columns 6 and 7) were never set, so they stay
    // empty. CartonsJaunes is 0 and shows as an empty cell at column 13, while counts of 1, 3 and
    // 2 show their digits.
    const QStringList attendu = {QString::number(f.Numeros[1]), "14:30", TexteUtile(f.EquipeA), "2", "1", "", "",
                                 TexteUtile(f.EquipeB), "Stade Nord", "05/03/2007", "M. Lebrun", "1", "", "3", "2",
                                 "Délégué", "A1", "A2", "A3"};
    for (int col = 1; col <= 19; ++col)
        EXPECT_EQ(g().texte(col, 2), attendu[col - 1]) << "colonne " << col;
}

// With 2 groups, phase 3 is "Finale n° 1". Record 2 carries TirsAuBut "P", so only row 2 gets the
// shoot-out colours in score columns 4 and 5; row 1 keeps the ordinary score colours.
TEST_F(EcranJx, LesScoresDUnMatchAuxTirsAuButSontBlancsSurBleu)
{
    creer(1, 2, 4);
    c->match(3, 2, [](FicheMatch& f) {
        f.ScoreFinalA = "4";
        f.ScoreFinalB = "3";
        f.ScoreInitialA = "1";
        f.ScoreInitialB = "1";
        f.TirsAuBut = "P";
    });
    ouvrir();
    montrer("Finale n° 1");
    for (int col : {4, 5}) {
        EXPECT_EQ(g().couleurFond(col, 2), Bleu);
        EXPECT_EQ(g().couleurTexte(col, 2), Blanc);
        EXPECT_EQ(g().couleurFond(col, 1), FondScores);
        EXPECT_EQ(g().couleurTexte(col, 1), Rouge);
    }
    // The next fill paints the row in the ordinary colours again.
    montrer("Finale n° 2");
    // The fill of another phase must repaint row 2, or the blue of the previous phase would stay
    // on the reused cells.
    EXPECT_EQ(g().couleurFond(4, 2), FondScores);
}

TEST_F(EcranJx, LesTraitsDesToursDUnGroupeSuiventLOption)
{
    struct Cas
    {
        int equipes;
        int trait;
        QVector<int> lignes;   // rows with a navy line under them
    };
    const QVector<Cas> cas = {
        {6, 1, {3, 6, 9, 12}},   // 15 matches, 3 a round, none under the last
        {6, 0, {}},
        {5, 1, {}},              // odd count: no line whatever the option
        {4, 1, {}},              // two matches a round: no line
    };
    for (const Cas& k : cas) {
        // Trace key is teams * 10 + option, e.g. 61 for six teams with the line option on.
        SCOPED_TRACE(k.equipes * 10 + k.trait);
        creer(1, 2, k.equipes);
        // The option is written before the grid opens, because the lines are drawn during the
        // fill.
        c->parametres([&](Parametres& p) { p.fixerEntier(Parametres::TraitSeparation, static_cast<qint16>(k.trait)); });
        ouvrir();
        QVector<int> lignes;
        // A navy line at column 3 must also be at column 19, so a round's line runs across the
        // whole row; the rows carrying it are collected and compared with the case.
        for (int r = 1; r <= g().nombreLignes(); ++r)
            if (trait(bordureBas(g(), 3, r), Marine)) {
                EXPECT_TRUE(trait(bordureBas(g(), 19, r), Marine));
                lignes << r;
            }
        EXPECT_EQ(lignes, k.lignes);
        // A final phase never has them.
        if (k.trait == 1 && k.equipes == 6) {
            montrer("Finale n° 1");
            for (int r = 1; r <= g().nombreLignes(); ++r)
                EXPECT_FALSE(trait(bordureBas(g(), 3, r), Marine));
        }
        // The window and the shared competition state are reset so the next case starts from a
        // fresh competition.
        ecran.reset();
        ReinitialiserEtatCompetition();
    }
}

// Mode 3, 4 groups of 4, with DemiFinaleNiveau 0. After the four groups the list holds the two
// levels. Row headers stay hidden in a group and appear on a level.
TEST_F(EcranJx, UnNiveauMontreSesTroisPhasesEtSesPlaces)
{
    creer(3, 4, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
    jx& e = ouvrir();
    EXPECT_EQ(entrees().mid(4), (QStringList{"Niveau n° 1", "Niveau n° 2"}));
    EXPECT_FALSE(g().entetesLignesVisibles());

    montrer("Niveau n° 1");
    // Twelve rows in three phases of four: labels sit at rows 1, 5 and 9, and red lines above rows
    // 5 and 9 open phases 2 and 3.
    EXPECT_EQ(g().nombreLignes(), 12);
    EXPECT_TRUE(g().entetesLignesVisibles());
    EXPECT_TRUE(e.Cademi->isVisibleTo(&e));
    // The semi-final choice is shown by its radio button: option 0 checks Op[0] and makes it bold,
    // while Op[1] stays plain.
    EXPECT_TRUE(e.Op[0]->isChecked());
    EXPECT_TRUE(e.Op[0]->font().bold());
    EXPECT_FALSE(e.Op[1]->font().bold());
    // Red lines open the second and the third phase.
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(trait(bordureHaut(g(), 1, r), Rouge), r == 5 || r == 9) << r;
    const QStringList libelles = {g().texte(0, 1), g().texte(0, 5), g().texte(0, 9)};
    EXPECT_EQ(libelles, (QStringList{"Phase 1", "Phase 2", "Phase 3"}));
    // Column 0 of phase 2 is one merged cell spanning rows 5 to 8. Phase 1 has its own background;
    // phases 2 and 3 share another.
    EXPECT_EQ(g().fusion(0, 6), Plage::bloc(0, 5, 0, 8));
    EXPECT_EQ(g().couleurFond(0, 1), CouleurRVB(192, 255, 192));
    EXPECT_EQ(g().couleurFond(0, 5), CouleurRVB(255, 255, 192));
    EXPECT_EQ(g().couleurFond(0, 9), CouleurRVB(255, 255, 192));
    EXPECT_TRUE(g().format(0, 1).gras.value());
    // Rounds 1 and 2 number their matches 1..G; round 3 decides two places.
    EXPECT_EQ(g().texte(1, 5), "1");
    // Row 9 opens the third phase, where column 1 names places, not match numbers.
    EXPECT_EQ(g().texte(1, 9), "7 et 8");
    EXPECT_EQ(g().texte(1, 12), "1 et 2");
    montrer("Niveau n° 2");
    // Level 2's last row decides places 9 and 10, following on from level 1's places 1 to 8.
    EXPECT_EQ(g().texte(1, 12), "9 et 10");
}

// Rows 5 to 8 of level 1, phase 5, are marked "Pas de 1/2 finale" on both sides, and
// DemiFinaleNiveau is 1. The middle phase's rows are hidden, and the third phase is relabelled
// "Phase 2" with phase 1's background.
TEST_F(EcranJx, UnNiveauSansDemiFinaleCacheSesLignesEtRenommeSaTroisiemePhase)
{
    creer(3, 4, 4);
    for (int r = 5; r <= 8; ++r)
        c->match(5, r, [](FicheMatch& f) { f.EquipeA = f.EquipeB = "Pas de 1/2 finale"; });
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 1); });
    jx& e = ouvrir();
    montrer("Niveau n° 1");
    EXPECT_TRUE(e.Op[1]->isChecked());
    EXPECT_TRUE(e.Op[1]->font().bold());
    EXPECT_EQ(g().texte(0, 9), "Phase 2");
    EXPECT_EQ(g().couleurFond(0, 9), CouleurRVB(192, 255, 192));
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(g().ligneMasquee(r), r >= 5 && r <= 8) << r;
    // Hiding the semi-finals leaves the places of the last phase unchanged.
    EXPECT_EQ(g().texte(1, 9), "7 et 8");
}

TEST_F(EcranJx, LeChoixDeDemiFinaleNeSeLitQuePourLesNiveaux)
{
    // In a final phase of another mode the options of the levels are left
    // alone, whatever they hold.
    creer(1, 2, 4);
    // The level option is emptied. After a mode-1 final is shown it must still be empty and both
    // radio buttons unchecked, so that fill neither read nor wrote it.
    c->parametres([](Parametres& p) { p[Parametres::DemiFinaleNiveau] = ValeurBalisee(); });
    jx& e = ouvrir();
    montrer("Finale n° 1");
    EXPECT_TRUE(TamponParametres.vide(Parametres::DemiFinaleNiveau));
    EXPECT_FALSE(e.Op[0]->isChecked());
    EXPECT_FALSE(e.Op[1]->isChecked());
}

namespace {

// A match of a free phase, Rouges against Verts.
FicheMatch RougesContreVerts()
{
    // Only the team names are set; the match number, places and origin phases keep the record's
    // defaults.
    FicheMatch m;
    m.EquipeA = "Rouges";
    m.EquipeB = "Verts";
    return m;
}

// A competition of mode 7, two groups of four, with the free phases given.
DescriptionEssai CompetitionLibre(const QVector<PhaseLibreEssai>& libres)
{
    // Mode 7 lists its free phases after the groups, under the names given in libres.
    DescriptionEssai d;
    d.mode = 7;
    d.groupes = 2;
    d.equipes = 4;
    d.libres = libres;
    return d;
}

// A free phase named longer than the phase list is wide.
const QString NomLong = QStringLiteral("Classement des équipes classées troisièmes de grou");

} // namespace

// m1 is match 1 and comes from phases 1 and 2. m2 is a copy with number 0 and places "7 et 8". In
// "Classement" (m1, m2, m1), row 2 shows its places in blue, while row 1's match number is grey.
TEST_F(EcranJx, UneCompetitionLibreNommeSesPhasesEtMontreSesPlaces)
{
    FicheMatch m1 = RougesContreVerts();
    m1.NumeroMatch() = 1;
    m1.PhaseOrigineA() = 1;
    m1.PhaseOrigineB() = 2;
    FicheMatch m2 = m1;
    m2.NumeroMatch() = 0;
    m2.Places = "7 et 8";
    creer(CompetitionLibre({{"Demi-finales", {m1, m1}}, {"Classement", {m1, m2, m1}}}));
    ouvrir();
    EXPECT_EQ(entrees(), (QStringList{"Groupe 01", "Groupe 02", "Demi-finales", "Classement"}));

    montrer("Classement");
    EXPECT_EQ(g().nombreLignes(), 3);
    EXPECT_EQ(g().texte(1, 2), "7 et 8");
    EXPECT_EQ(g().couleurTexte(1, 2), Bleu);
    EXPECT_EQ(g().couleurTexte(1, 1), CouleurRVB(128, 128, 128));
    EXPECT_EQ(g().texte(1, 0), "N° matchs\r\nou places");
    EXPECT_FALSE(g().format(1, 0).gras.value_or(false));
    // Tags of columns 18 and 19 hold the origin phase numbers of sides A and B as text.
    EXPECT_EQ(g().tag(18, 1), "1");
    EXPECT_EQ(g().tag(19, 1), "2");
    // Mode 7 never renumbers its matches.
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(EcranJx, LaListeDesPhasesGardeUneLigneParEntreeMemeTropLongue)
{
    const FicheMatch m = RougesContreVerts();
    creer(CompetitionLibre({{"Demi", {m}}, {NomLong, {m, m, m}}, {"Finale", {m}}}));
    jx& e = ouvrir();
    // Events are processed so the list is laid out before its item rectangles are measured.
    QApplication::processEvents();
    ASSERT_EQ(entrees(), (QStringList{"Groupe 01", "Groupe 02", "Demi", NomLong, "Finale"}));

    // One row each, one under the other, the long name on one line; the
    // list does not scroll sideways for it.
    const QRect premiere = e.lm->visualItemRect(e.lm->item(0));
    // Every row must be as tall as the first and sit directly below the one before, so no entry
    // wraps onto two lines.
    for (int i = 1; i < e.lm->count(); ++i) {
        const QRect r = e.lm->visualItemRect(e.lm->item(i));
        EXPECT_EQ(r.height(), premiere.height()) << i;
        EXPECT_EQ(r.top(), premiere.top() + i * premiere.height()) << i;
    }
    // The long name is wider than the viewport, yet the horizontal scroll bar has no range.
    EXPECT_GT(e.lm->fontMetrics().horizontalAdvance(NomLong), e.lm->viewport()->width());
    EXPECT_EQ(e.lm->horizontalScrollBar()->maximum(), 0);

    // A click on the long entry, and on the one below it, shows its phase.
    for (int i : {3, 4}) {
        // Clicking the centre of entry 3 (three matches) and entry 4 (one match) must select that
        // row and fill the grid with that phase's row count.
        QTest::mouseClick(e.lm->viewport(), Qt::LeftButton, Qt::NoModifier,
                          e.lm->visualItemRect(e.lm->item(i)).center());
        EXPECT_EQ(e.lm->currentRow(), i);
        EXPECT_EQ(g().nombreLignes(), i == 3 ? 3 : 1);
    }
}

TEST_F(EcranJx, LaListeDesPhasesSeDessineCommeLeStyleDessineUneListe)
{
    const FicheMatch m = RougesContreVerts();
    creer(CompetitionLibre({{"Demi", {m}}, {NomLong, {m, m, m}}}));
    jx& e = ouvrir();
    // Focus changes only take effect on an active window, and the comparison depends on whether
    // the list has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    // The long entry current, selected, and the list with the focus; then
    // the first entry, the list without it.
    for (int entree : {3, 0}) {
        e.choisirPhase(entree);
        if (entree == 3)
            e.lm->setFocus();
        else
            e.G1->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(e.lm->hasFocus(), entree == 3);
        // The list is grabbed with its own delegate, then with a plain QStyledItemDelegate, and
        // its delegate is restored. Pixel-equal images mean the list paints exactly as the style
        // would.
        QAbstractItemDelegate* nous = e.lm->itemDelegate();
        const QImage dessinee = e.lm->grab().toImage();
        QStyledItemDelegate style;
        e.lm->setItemDelegate(&style);
        const QImage parLeStyle = e.lm->grab().toImage();
        e.lm->setItemDelegate(nous);
        EXPECT_TRUE(dessinee == parLeStyle) << entree;
    }
}

// Mode 2 with 2 groups: "Finale n° 2" is phase 4. Its record 2 has "Pas de 1/2 finale" as team A,
// so that row is hidden. Three of the four rows stay visible, and row 3 keeps its number 3.
TEST_F(EcranJx, UneLigneSansDemiFinaleEstCacheeLesAutresGardentLeurNumero)
{
    creer(2, 2, 4);
    c->match(4, 2, [](FicheMatch& f) { f.EquipeA = "Pas de 1/2 finale"; });
    ouvrir();
    montrer("Finale n° 2");
    EXPECT_TRUE(g().ligneMasquee(2));
    EXPECT_EQ(lignesVisibles(), 3);
    EXPECT_EQ(g().texte(1, 3), "3");
}

// Mode 1 with 3 groups: phases 1 to 3 are groups, and 4 and 5 are finals. Group 2's file is
// emptied and phase 4's file is deleted before reopening.
TEST_F(EcranJx, UnFichierDePhaseVideOuPerduNeCachePasLesPhasesSuivantes)
{
    creer(1, 3, 4);
    // Group 2's match file emptied, the first final phase lost.
    c->ecrire("Groupe02", QByteArray());
    QFile::remove(c->fichier("Groupe04"));
    c->rouvrir();
    // The opening says which files, and which phases are there.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    // The box warns with an exclamation icon. It names the empty group file but not the missing
    // final, and it still lists Groupe02 among the phases present, since its file exists.
    const DialogueAffiche& b = DialoguesDuTest().dernier();
    EXPECT_EQ(b.icone, Icone::Exclamation);
    EXPECT_TRUE(b.texte.contains("- le fichier \"Groupe02\" du groupe 2 est vide.")) << b.texte.toStdString();
    EXPECT_FALSE(b.texte.contains("Groupe04")) << b.texte.toStdString();   // a final phase may have no file yet
    EXPECT_TRUE(b.texte.endsWith("Les phases présentes restent accessibles : Groupe01, Groupe02, Groupe03, Groupe05."))
        << b.texte.toStdString();

    ouvrir();
    // Only the deleted phase is dropped from the list; phase 5 keeps its number even though it is
    // now the fourth entry.
    EXPECT_EQ(entrees(), (QStringList{"Groupe 01", "Groupe 02", "Groupe 03", "Finale n° 2"}));
    EXPECT_EQ(NbFichiersGroupes, 4);
    montrer("Finale n° 2");
    EXPECT_EQ(GroupeCourant, 5);
    EXPECT_GT(g().nombreLignes(), 0);
    // Said once: the match grid's own opening says nothing more.
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
}

// Mode 4, 4 groups of 4, with no third-place match. Chk3 is unchecked and three final entries
// follow the groups.
TEST_F(EcranJx, UneCoupeSansMatchPourLaTroisiemePlaceNeLaListePas)
{
    creer(4, 4, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::MatchTroisiemePlace, 0); });
    jx& e = ouvrir();
    EXPECT_FALSE(e.Chk3->isChecked());
    EXPECT_EQ(entrees().mid(4), (QStringList{"1/4 de finale", "1/2 finale", "Finale"}));
    // Entry 6, "Finale", maps to phase 8, while the list holds only seven entries, so one phase
    // number is skipped.
    EXPECT_EQ(e.lm->item(6)->data(Qt::UserRole).toInt(), 8);
    EXPECT_EQ(NbFichiersGroupes, 8);
    montrer("Finale");
    EXPECT_EQ(GroupeCourant, 8);
}

TEST_F(EcranJx, LaPhaseAfficheeEnregistreeEstMontreeALOuverture)
{
    struct Cas
    {
        int phase;
        QString titre;
    };
    // The stored option is a list row. Row 2 is "Groupe 03". Rows 6, -1 and 40 fall outside the
    // six entries, so the opening falls back to the first group.
    for (const Cas& k : QVector<Cas>{{2, "Groupe 03"}, {6, "Groupe 01"}, {-1, "Groupe 01"}, {40, "Groupe 01"}}) {
        SCOPED_TRACE(k.phase);
        creer(1, 4, 4);
        c->parametres([&](Parametres& p) { p.fixerEntier(Parametres::PhaseAffichee, static_cast<qint16>(k.phase)); });
        jx& e = ouvrir();
        EXPECT_EQ(e.Lb->text(), "Essai   (" + k.titre + ")");
        ecran.reset();
        ReinitialiserEtatCompetition();
    }
}

// ---- The repair of missing match numbers ------------------------------------------------------

TEST_F(EcranJx, UnNumeroManquantRenumeroteLesFinalesDuTournoiClassique)
{
    // Record 3 of the first final loses its number and record 1 of the second gets 99. Showing the
    // first final then asks once, with a Question box and an OK button.
    creer(1, 4, 4);   // N = 16: 8 matches a final phase
    c->match(5, 3, [](FicheMatch& f) {
        f.NumeroMatch() = 0;
        f.Places = "Sans objet";
        f.ScoreFinalA = "2";
    });
    c->match(6, 1, [](FicheMatch& f) { f.NumeroMatch() = 99; });
    ouvrir();
    // The log is cleared after opening, so the count covers only what showing the phase produced.
    DialoguesDuTest().viderJournal();
    montrer("Finale n° 1");

    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche& m = DialoguesDuTest().dernier();
    EXPECT_EQ(m.texte, LireMessage("012", "013"));
    EXPECT_FALSE(m.texte.isEmpty());
    EXPECT_EQ(m.icone, Icone::Question);
    EXPECT_EQ(m.boutons, Boutons::Ok);
    EXPECT_EQ(m.titre, TitreProgramme);

    QVector<int> premiere, seconde;
    for (int r = 1; r <= 8; ++r) {
        premiere << c->lireMatch(5, r).NumeroMatch();
        seconde << c->lireMatch(6, r).NumeroMatch();
    }
    EXPECT_EQ(premiere, (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The first final is numbered 1 to 8 upward. The second gets 17 - 2r for record r: r = 1 gives
    // 15, r = 8 gives 1.
    EXPECT_EQ(seconde, (QVector<int>{15, 13, 11, 9, 7, 5, 3, 1}));
    // Nothing else of a match changes, and no record is added.
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 3).Places), "Sans objet");
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 3).ScoreFinalA), "2");
    EXPECT_EQ(c->nombreMatchs(5), 8);
    EXPECT_EQ(c->nombreMatchs(6), 8);
    // The phase shown is open again; the grid shows the numbers at the next fill.
    EXPECT_EQ(GroupeCourant, 5);
    // Row 3 is still empty because the grid was filled before the renumbering; the next fill shows
    // 3.
    EXPECT_EQ(g().texte(1, 3), "");
    montrer("Finale n° 1");
    EXPECT_EQ(g().texte(1, 3), "3");
}

TEST_F(EcranJx, LaRenumerotationDuModeDeuxSuitSesTroisPhasesSansCreerDeFichier)
{
    // Mode 2, 2 groups of 4: phases 3, 4 and 5 are finals. Phase 4's file is cut to its first two
    // records.
    creer(2, 2, 4);   // N = 8: 4 matches a final phase
    c->match(3, 2, [](FicheMatch& f) { f.NumeroMatch() = 0; });
    // A shorter middle phase: only its records are written.
    c->ecrire("Groupe04", c->lire("Groupe04").left(2 * FicheMatch::Longueur));
    ouvrir();
    montrer("Finale n° 1");
    QVector<int> p1, p3;
    for (int r = 1; r <= 4; ++r) {
        p1 << c->lireMatch(3, r).NumeroMatch();
        p3 << c->lireMatch(5, r).NumeroMatch();
    }
    EXPECT_EQ(p1, (QVector<int>{1, 2, 3, 4}));
    // Phase 3 gets 1 to 4 and phase 5 gets 9 - 2r: 7, 5, 3, 1. The short middle phase keeps two
    // records, with record 2 numbered 2.
    EXPECT_EQ(p3, (QVector<int>{7, 5, 3, 1}));
    EXPECT_EQ(c->nombreMatchs(4), 2);
    EXPECT_EQ(c->lireMatch(4, 2).NumeroMatch(), 2);

    // A missing last phase is passed over, never created.
    ecran.reset();
    // With phase 5's file deleted, phase 3 is still renumbered (record 2 becomes 2), and no file
    // is created for phase 5.
    QFile::remove(c->fichier("Groupe05"));
    c->rouvrir();
    c->match(3, 2, [](FicheMatch& f) { f.NumeroMatch() = 0; });
    ouvrir();
    montrer("Finale n° 1");
    EXPECT_EQ(c->lireMatch(3, 2).NumeroMatch(), 2);
    EXPECT_FALSE(QFile::exists(c->fichier("Groupe05")));
}

TEST_F(EcranJx, LesAutresModesNeRenumerotentPas)
{
    // Modes 3 and 5 are each opened on entry 4, the first phase after the four groups. A zero
    // number there stays 0, and no message appears.
    for (int mode : {3, 5}) {
        SCOPED_TRACE(mode);
        creer(mode, 4, 4);
        c->match(5, 1, [](FicheMatch& f) { f.NumeroMatch() = 0; });
        ouvrir();
        DialoguesDuTest().viderJournal();
        ecran->choisirPhase(4);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
        EXPECT_EQ(c->lireMatch(5, 1).NumeroMatch(), 0);
        ecran.reset();
        ReinitialiserEtatCompetition();
    }
}

// ---- Every mode --------------------------------------------------------------------------------

TEST_F(EcranJx, ChaqueModeMontreChacuneDeSesPhases)
{
    struct Cas
    {
        int mode, groupes, equipes;
        QStringList finales;
        QVector<int> lignes;   // rows of each final phase
    };
    const QVector<Cas> cas = {
        {1, 2, 4, {"Finale n° 1", "Finale n° 2"}, {4, 4}},
        {2, 2, 4, {"Finale n° 1", "Finale n° 2", "Finale n° 3"}, {4, 4, 4}},
        {3, 2, 5, {"Niveau n° 1", "Niveau n° 2"}, {6, 6}},
        {4, 2, 4, {"1/2 finale", "3ème place", "Finale"}, {2, 1, 1}},
        {5, 2, 4, {"Phase finale"}, {10}},
        // A new cup of the UEFA type plays its rounds before the final over
        // two legs, without a third-place match.
        {6, 4, 4, {"1/4 de finale", "1/2 finale", "Finale"}, {8, 4, 1}},
        {7, 2, 3, {}, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.mode);
        creer(k.mode, k.groupes, k.equipes);
        jx& e = ouvrir();
        QStringList attendu;
        // Group entries are named with a two-digit, zero-padded number, e.g. "Groupe 01".
        for (int gr = 1; gr <= k.groupes; ++gr)
            attendu << QStringLiteral("Groupe %1").arg(gr, 2, 10, QChar(u'0'));
        attendu << k.finales;
        EXPECT_EQ(entrees(), attendu);
        // TypesCompetition is indexed by mode - 1 for the window title.
        EXPECT_EQ(e.windowTitle(), "Compétition : Essai     Mode : " + TypesCompetition[k.mode - 1]);
        for (int i = 0; i < entrees().size(); ++i) {
            e.choisirPhase(i);
            // Choosing each entry must set GroupeCourant to the phase number stored in that
            // entry's UserRole.
            EXPECT_EQ(GroupeCourant, e.lm->item(i)->data(Qt::UserRole).toInt());
            if (i >= k.groupes) {
                EXPECT_EQ(g().nombreLignes(), k.lignes[i - k.groupes]) << qPrintable(entrees()[i]);
                EXPECT_EQ(g().texte(3, 1), TexteUtile(c->lireMatch(GroupeCourant, 1).EquipeA));
            } else {
                // A group of n teams has n(n-1)/2 rows: 6 for four teams, 3 for three.
                EXPECT_EQ(g().nombreLignes(), k.equipes * (k.equipes - 1) / 2);
            }
        }
        ecran.reset();
        ReinitialiserEtatCompetition();
    }
}

// One group of 24 teams playing home and away, with no finals: 24 * 23 = 552 rows, and the last
// row still shows its team.
TEST_F(EcranJx, LeGroupeLePlusGrandEnDeuxManchesA552Lignes)
{
    DescriptionEssai d;
    d.mode = 1;
    d.groupes = 1;
    d.equipes = 24;
    d.allerRetour = true;
    d.finales = false;
    creer(d);
    ouvrir();
    EXPECT_EQ(g().nombreLignes(), 552);
    EXPECT_EQ(g().texte(3, 552), TexteUtile(c->lireMatch(1, 552).EquipeA));
    EXPECT_FALSE(g().texte(3, 552).isEmpty());
}
