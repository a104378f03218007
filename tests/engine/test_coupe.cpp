/*
 * Checks how the cup rounds are named from the number of groups times the teams per group, and
 * which labels the matches of each round get. NommerToursCoupe reads the globals NbGroupes and
 * NbEquipesGroupe and writes NbToursCoupe and the eight entries of NomsToursCoupe. Entry 0 is
 * empty in every case here. MatchsLabellisesCoupe gives the number of labelled matches in each
 * round. EtiquettesCoupe and EtiquettesPlaces give the two sides of one match.
 */
#include "core/Erreur.h"
#include "core/Etat.h"
#include "engine/Etiquettes.h"
#include "engine/ToursCoupe.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Copies the global name table into a list so that a whole table can be compared in one
// expectation.
QStringList noms()
{
    QStringList l;
    for (const QString& n : NomsToursCoupe)
        l << n;
    return l;
}

// The labels of the first q matches of a round, "first / second" each.
QStringList tour(int r, int q, int nbTours, int nbGroupes)
{
    QStringList l;
    for (int m = 1; m <= q; ++m) {
        const auto e = EtiquettesCoupe(r, m, nbTours, nbGroupes);
        l << e.first + " / " + e.second;
    }
    return l;
}

} // namespace

// Totals of 8, 16, 24, 32, 64 and 128 teams give 3 to 7 rounds, with 16 and 24 named alike. The
// last three names are always the semi-final, third place and final.
TEST(ToursCoupe, NomsSelonLeNombreDEquipes)
{
    struct Cas { int groupes, equipes, tours; QStringList noms; };
    const Cas cas[] = {
        {2, 4, 3, {"", "1/2 finale", "3ème place", "Finale", "", "", "", ""}},
        {4, 4, 4, {"", "1/4 de finale", "1/2 finale", "3ème place", "Finale", "", "", ""}},
        {6, 4, 4, {"", "1/4 de finale", "1/2 finale", "3ème place", "Finale", "", "", ""}},
        {8, 4, 5, {"", "8ème de finale", "1/4 de finale", "1/2 finale", "3ème place", "Finale", "", ""}},
        {16, 4, 6, {"", "16ème de finale", "8ème de finale", "1/4 de finale", "1/2 finale", "3ème place", "Finale", ""}},
        {16, 8, 7, {"", "32ème de finale", "16ème de finale", "8ème de finale", "1/4 de finale", "1/2 de finale",
                    "3ème place", "Finale"}},
    };
    for (const Cas& c : cas) {
        // The count is reset first. A total the table does not know leaves NbToursCoupe as it was,
        // so a stale count could hide a failure.
        NbToursCoupe = 0;
        NbGroupes = c.groupes;
        NbEquipesGroupe = c.equipes;
        NommerToursCoupe();
        EXPECT_EQ(NbToursCoupe, c.tours) << c.groupes * c.equipes;
        EXPECT_EQ(noms(), c.noms) << c.groupes * c.equipes;
    }
}

// 8 × 4 = 32 teams set 5 rounds. Then 3 × 4 = 12 matches no known total, so the count stays at 5
// while every name is emptied. 200 × 200 teams throws.
TEST(ToursCoupe, UnTotalSansCoupeGardeLeNombreDeTours)
{
    NbGroupes = 8;
    NbEquipesGroupe = 4;
    NommerToursCoupe();
    ASSERT_EQ(NbToursCoupe, 5);
    NbGroupes = 3;
    NommerToursCoupe();
    EXPECT_EQ(NbToursCoupe, 5);
    EXPECT_EQ(noms(), QStringList(8, QString()));

    NbGroupes = 200;
    NbEquipesGroupe = 200;
    EXPECT_THROW(NommerToursCoupe(), Erreur);
}

TEST(Etiquettes, CoupeDeSeizeEquipes)
{
    // 16 teams give 4 quarter-finals, 2 semi-finals, a third-place match and a final. Round 1
    // meets group winners with seconds in the order 1-2, 3-4, 2-1, 4-3. Round 3 pairs the losers
    // of the semi-finals.
    const auto q = MatchsLabellisesCoupe(16, 4);
    EXPECT_EQ(q, (QVector<int>{4, 2, 1, 1}));
    EXPECT_EQ(tour(1, q[0], 4, 4), QStringList({"1 Gr 1 / 2 Gr 2", "1 Gr 3 / 2 Gr 4", "1 Gr 2 / 2 Gr 1", "1 Gr 4 / 2 Gr 3"}));
    EXPECT_EQ(tour(2, q[1], 4, 4), QStringList({"V - 1 / V - 2", "V - 3 / V - 4"}));
    EXPECT_EQ(tour(3, q[2], 4, 4), QStringList({"P - 1 / P - 2"}));
    EXPECT_EQ(tour(4, q[3], 4, 4), QStringList({"V - 1 / V - 2"}));
}

TEST(Etiquettes, CoupeDeTrenteDeuxEtDeVingtQuatreEquipes)
{
    const auto q = MatchsLabellisesCoupe(32, 5);
    EXPECT_EQ(q, (QVector<int>{8, 4, 2, 1, 1}));
    EXPECT_EQ(tour(1, 8, 5, 8), QStringList({"1 Gr 1 / 2 Gr 2", "1 Gr 3 / 2 Gr 4", "1 Gr 2 / 2 Gr 1", "1 Gr 4 / 2 Gr 3",
                                             "1 Gr 5 / 2 Gr 6", "1 Gr 7 / 2 Gr 8", "1 Gr 6 / 2 Gr 5", "1 Gr 8 / 2 Gr 7"}));
    // Round 2 crosses the blocks: the winners of matches 1 and 2 meet first, then those of 5 and
    // 6, then 3 and 4, then 7 and 8.
    EXPECT_EQ(tour(2, 4, 5, 8), QStringList({"V - 1 / V - 2", "V - 5 / V - 6", "V - 3 / V - 4", "V - 7 / V - 8"}));
    EXPECT_EQ(tour(3, 2, 5, 8), QStringList({"V - 1 / V - 2", "V - 3 / V - 4"}));
    EXPECT_EQ(tour(4, 1, 5, 8), QStringList({"P - 1 / P - 2"}));
    EXPECT_EQ(tour(5, 1, 5, 8), QStringList({"V - 1 / V - 2"}));

    // 24 teams: the labels of 16, no group 5 or 6 named.
    EXPECT_EQ(MatchsLabellisesCoupe(24, 4), (QVector<int>{4, 2, 1, 1}));
    // Passing 6 groups instead of 4 gives the same labels, round by round.
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(tour(r, MatchsLabellisesCoupe(24, 4)[r - 1], 4, 6), tour(r, MatchsLabellisesCoupe(16, 4)[r - 1], 4, 4));
}

TEST(Etiquettes, CoupeDeSoixanteQuatreEquipes)
{
    const auto q = MatchsLabellisesCoupe(64, 6);
    EXPECT_EQ(q, (QVector<int>{16, 8, 4, 2, 1, 1}));
    // Each four groups make one block of four matches. Matches 13 to 16 are 13-14, 15-16, 14-13
    // and 16-15.
    const QStringList premier = tour(1, 16, 6, 16);
    EXPECT_EQ(premier[12], "1 Gr 13 / 2 Gr 14");
    EXPECT_EQ(premier[14], "1 Gr 14 / 2 Gr 13");
    EXPECT_EQ(premier[15], "1 Gr 16 / 2 Gr 15");
    // The 1-2, 5-6, 3-4, 7-8 pattern repeats with an offset of 8 for the second block.
    EXPECT_EQ(tour(2, 8, 6, 16), QStringList({"V - 1 / V - 2", "V - 5 / V - 6", "V - 3 / V - 4", "V - 7 / V - 8",
                                              "V - 9 / V - 10", "V - 13 / V - 14", "V - 11 / V - 12",
                                              "V - 15 / V - 16"}));
    EXPECT_EQ(tour(4, 2, 6, 16), QStringList({"V - 1 / V - 2", "V - 3 / V - 4"}));
}

TEST(Etiquettes, CasLaissesOuverts)
{
    // Two groups: each first meets the other group's second.
    EXPECT_EQ(MatchsLabellisesCoupe(8, 3), (QVector<int>{2, 1, 1}));
    EXPECT_EQ(tour(1, 2, 3, 2), QStringList({"1 Gr 1 / 2 Gr 2", "1 Gr 2 / 2 Gr 1"}));
    // 128 teams: the tables go on in the same blocks.
    EXPECT_EQ(MatchsLabellisesCoupe(128, 7), (QVector<int>{32, 16, 8, 4, 2, 1, 1}));
    const QStringList premier = tour(1, 32, 7, 32);
    EXPECT_EQ(premier[16], "1 Gr 17 / 2 Gr 18");
    EXPECT_EQ(premier[31], "1 Gr 32 / 2 Gr 31");
    // Match 10 is the second match of the third block (offset 16), so it pairs the winners of 21
    // and 22.
    EXPECT_EQ(tour(2, 16, 7, 32)[9], "V - 21 / V - 22");
    EXPECT_EQ(tour(5, 2, 7, 32), QStringList({"V - 1 / V - 2", "V - 3 / V - 4"}));
}

TEST(Etiquettes, MatchsDeClassementDuMode5)
{
    // With four teams a group, records 1 to 8 go two by two through the firsts, fourths, thirds
    // and seconds. Records 9 and 10 are the third-place match and the final.
    const QStringList quatre = {
        "1er des 1er / 2ème des 1er", "3ème des 1er / 4ème des 1er", "3ème des 4ème / 4ème des 4ème",
        "1er des 4ème / 2ème des 4ème", "3ème des 3ème / 4ème des 3ème", "1er des 3ème / 2ème des 3ème",
        "3ème des 2ème / 4ème des 2ème", "1er des 2ème / 2ème des 2ème",
        "Perdant 1ère 1/2 finale / Perdant 2ème 1/2 finale", "Vainqueur 1ère 1/2 finale / Vainqueur 2ème 1/2 finale",
    };
    for (int i = 1; i <= 10; ++i) {
        const auto e = EtiquettesPlaces(4, i);
        EXPECT_EQ(e.first + " / " + e.second, quatre[i - 1]) << i;
    }
    // Six teams a group: records 3..12 for the places 6 down to 2.
    EXPECT_EQ(EtiquettesPlaces(6, 3).first, "3ème des 6ème");
    EXPECT_EQ(EtiquettesPlaces(6, 4).first, "1er des 6ème");
    // Record 12 is the last of the group places, and the semi-final matches follow at 13 and 14.
    EXPECT_EQ(EtiquettesPlaces(6, 12).second, "2ème des 2ème");
    EXPECT_EQ(EtiquettesPlaces(6, 13).first, "Perdant 1ère 1/2 finale");
    EXPECT_EQ(EtiquettesPlaces(6, 14).second, "Vainqueur 2ème 1/2 finale");
}
