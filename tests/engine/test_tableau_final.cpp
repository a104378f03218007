// The labels written into the match files of cup rounds and of the
// placement phase of mode 5.

#include "Essais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "engine/Etiquettes.h"
#include "engine/ToursCoupe.h"

#include <gtest/gtest.h>

namespace {

// "team A / team B" of the records of a phase (all of them, or the first
// `nombre`), with the match number.
QStringList phase(const CompetitionEssai& c, int p, int nombre = -1)
{
    QStringList l;
    // A negative count reads every record of the phase.
    for (int m = 1; m <= (nombre < 0 ? nombreMatchs(c, p) : nombre); ++m) {
        const FicheMatch f = lireMatch(c, p, m);
        // Each label is written both as the team and as its origin.
        EXPECT_EQ(f.EquipeA, f.OrigineA);
        EXPECT_EQ(f.EquipeB, f.OrigineB);
        l << QStringLiteral("%1: %2 / %3").arg(f.Numeros[1]).arg(TexteUtile(f.EquipeA), TexteUtile(f.EquipeB));
    }
    return l;
}

} // namespace

TEST(TableauFinal, CoupeDuMondeDeSeizeEquipes)
{
    CompetitionEssai c(4, 4, 4);
    // Phase 5 already holds a typed score; phase 6 a third record.
    FicheMatch joue = fiche("x", "y", "3", "1");
    // Teams and a 3-1 already in phase 5's first record, to see which fields the preparation
    // overwrites.
    ecrireMatchs(c, 5, {joue});
    // Two empty records, then a third lying beyond the two semi-finals, which is left alone.
    ecrireMatchs(c, 6, {FicheMatch(), FicheMatch(), fiche("Garde", "Moi")});
    ASSERT_TRUE(OuvrirCompetition());
    PreparerTableauFinal();

    EXPECT_EQ(NbToursCoupe, 4);
    // Group winners meet runners-up: groups 1-2 and 3-4 paired, each pairing played both ways.
    EXPECT_EQ(phase(c, 5), QStringList({"1: 1 Gr 1 / 2 Gr 2", "2: 1 Gr 3 / 2 Gr 4", "3: 1 Gr 2 / 2 Gr 1",
                                        "4: 1 Gr 4 / 2 Gr 3"}));
    // Later rounds name earlier matches by number: phase 6 pairs matches 1-2 and 3-4, phases 7 and
    // 8 matches 1 and 2 of phase 6.
    EXPECT_EQ(phase(c, 6, 2), QStringList({"1: V - 1 / V - 2", "2: V - 3 / V - 4"}));
    EXPECT_EQ(TexteUtile(lireMatch(c, 6, 3).EquipeA), "Garde");
    EXPECT_EQ(phase(c, 7), QStringList({"1: P - 1 / P - 2"}));
    EXPECT_EQ(phase(c, 8), QStringList({"1: V - 1 / V - 2"}));
    // The typed score stays; the never-written ones become blanks.
    EXPECT_EQ(TexteUtile(lireMatch(c, 5, 1).ScoreFinalA), "3");
    EXPECT_EQ(c.lire("Groupe05").mid(619 + 70, 12), QByteArray(12, ' '));
    EXPECT_GT(GroupeCourant, 4);

    // Running it again gives the same files.
    const QByteArray avant = c.lire("Groupe05") + c.lire("Groupe06") + c.lire("Groupe07") + c.lire("Groupe08");
    PreparerTableauFinal();
    EXPECT_EQ(c.lire("Groupe05") + c.lire("Groupe06") + c.lire("Groupe07") + c.lire("Groupe08"), avant);
}

TEST(TableauFinal, CoupeDeLUefa)
{
    CompetitionEssai c(6, 4, 4);
    ASSERT_TRUE(OuvrirCompetition());
    // Quarter-finals and semi-finals over two legs.
    TamponParametres.fixerEntier(Parametres::AllerRetourTour + 3, 1);
    TamponParametres.fixerEntier(Parametres::AllerRetourTour + 4, 1);
    PreparerTableauFinal();

    const QStringList quarts = phase(c, 5);
    ASSERT_EQ(quarts.size(), 8);
    EXPECT_EQ(quarts[0], "1: 1 Gr 1 / 2 Gr 2");
    // Two-leg quarter-finals: the four return legs follow the first legs, record 5 mirroring
    // record 1.
    EXPECT_EQ(quarts[4], "5: 2 Gr 2 / 1 Gr 1");
    // Here the later rounds get blank labels, with two records per two-leg semi-final.
    EXPECT_EQ(phase(c, 6), QStringList({"1:  / ", "2:  / ", "3:  / ", "4:  / "}));
    EXPECT_EQ(phase(c, 7), QStringList({"1:  / "}));
    EXPECT_EQ(phase(c, 8), QStringList({"1:  / "}));
    // The last phase, the final, is left open.
    EXPECT_EQ(GroupeCourant, 8);
}

TEST(TableauFinal, ClassementParPlaces)
{
    CompetitionEssai c(5, 4, 4);
    ASSERT_TRUE(OuvrirCompetition());
    AgencerClassementParPlaces();
    // The four teams of each rank meet 1st-2nd and 3rd-4th among themselves, rank 1 first, then
    // ranks 4, 3 and 2; the semi-finals' losers and winners close it: 4 × 2 + 2 = 10 matches.
    EXPECT_EQ(phase(c, 5),
              QStringList({"1: 1er des 1er / 2ème des 1er", "2: 3ème des 1er / 4ème des 1er",
                           "3: 3ème des 4ème / 4ème des 4ème", "4: 1er des 4ème / 2ème des 4ème",
                           "5: 3ème des 3ème / 4ème des 3ème", "6: 1er des 3ème / 2ème des 3ème",
                           "7: 3ème des 2ème / 4ème des 2ème", "8: 1er des 2ème / 2ème des 2ème",
                           "9: Perdant 1ère 1/2 finale / Perdant 2ème 1/2 finale",
                           "10: Vainqueur 1ère 1/2 finale / Vainqueur 2ème 1/2 finale"}));
}

TEST(TableauFinal, ClassementParPlacesDeSixEquipes)
{
    CompetitionEssai c(5, 4, 6);
    ASSERT_TRUE(OuvrirCompetition());
    AgencerClassementParPlaces();
    const QStringList p = phase(c, 5);
    // Six ranks: 6 × 2 + 2 = 14 matches, ranks 6 down to 2 following rank 1.
    ASSERT_EQ(p.size(), 14);
    EXPECT_EQ(p[2], "3: 3ème des 6ème / 4ème des 6ème");
    EXPECT_EQ(p[11], "12: 1er des 2ème / 2ème des 2ème");
    EXPECT_EQ(p[12], "13: Perdant 1ère 1/2 finale / Perdant 2ème 1/2 finale");
}
