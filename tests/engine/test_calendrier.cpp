// Laying out a group's round robin and writing its first legs.

#include "Essais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "engine/Calendrier.h"

#include <gtest/gtest.h>

namespace {

// Opens group g of a competition of `groupes` groups whose group g holds
// the teams named.
void preparerGroupe(const CompetitionEssai& c, int g, const QStringList& noms)
{
    // The team file must exist before OuvrirCompetition reads it. Because ASSERT_TRUE only returns
    // from this helper, a failed open still lets the test run on.
    QVector<LigneClassement> equipes;
    for (const QString& n : noms)
        equipes << ligneEquipe(n);
    ecrireEquipes(c, g, equipes);
    ASSERT_TRUE(OuvrirCompetition());
    GroupeCourant = g;
    OuvrirGroupe(0);
}

// Counts records from the file size, reads each one and trims both names into "A-B" form.
QStringList matchsDuFichier(const CompetitionEssai& c, int g)
{
    QStringList l;
    for (int m = 1; m <= nombreMatchs(c, g); ++m) {
        const FicheMatch f = lireMatch(c, g, m);
        l << TexteUtile(f.EquipeA) + "-" + TexteUtile(f.EquipeB);
    }
    return l;
}

} // namespace

TEST(Calendrier, GroupeDeCinqEquipes)
{
    CompetitionEssai c(1, 3, 5);
    // Ten blank match records, 5 × 4 / 2, must already exist for the calendar to be written into.
    ecrireMatchs(c, 2, QVector<FicheMatch>(10));
    preparerGroupe(c, 2, {"A", "B", "C", "D", "E"});
    EcrireCalendrierGroupe();

    // Five teams give five rounds with one team idle per round; entry 6, one past the last team,
    // stays empty.
    EXPECT_EQ(NbToursChamp, 5);
    EXPECT_EQ(EquipesChamp.size(), 8);
    EXPECT_TRUE(EquipesChamp[6].isEmpty());
    EXPECT_EQ(matchsDuFichier(c, 2),
              QStringList({"A-B", "C-D", "C-A", "B-E", "D-A", "E-C", "A-E", "B-D", "C-B", "E-D"}));
    QVector<int> numeros;
    for (int m = 1; m <= 10; ++m)
        numeros << lireMatch(c, 2, m).NumeroMatch();
    // Match numbers start at 2 and go up by 3.
    EXPECT_EQ(numeros, (QVector<int>{2, 5, 8, 11, 14, 17, 20, 23, 26, 29}));
    // Each team idle once: E, D, B, C, A.
    const QString exempts = "EDBCA";
    for (int r = 1; r <= 5; ++r) {
        QString presents;
        // Each round of five teams has two matches, j = 1 and 2.
        for (int j = 1; j <= 2; ++j)
            presents += EquipesChamp[RencontresChamp[r][j][0]] + EquipesChamp[RencontresChamp[r][j][1]];
        EXPECT_FALSE(presents.contains(exempts[r - 1])) << r;
        EXPECT_EQ(presents.size(), 4);
    }
    // The buffer holds the group's last team.
    EXPECT_EQ(TexteUtile(TamponLigneClassement.NomEquipe), "E");
}

TEST(Calendrier, TableauxDeTravail)
{
    CompetitionEssai c(1, 2, 4);
    preparerGroupe(c, 1, {"A", "B", "C", "D"});
    // PreparerCalendrier only fills the working arrays. Four teams give three rounds, and round 2
    // match 1 is team 1 against team 3.
    PreparerCalendrier();
    EXPECT_EQ(NbToursChamp, 3);
    ASSERT_EQ(EquipesChamp.size(), 7);
    EXPECT_EQ(EquipesChamp[1], "A");
    EXPECT_EQ(EquipesChamp[4], "D");
    EXPECT_TRUE(EquipesChamp[0].isEmpty() && EquipesChamp[5].isEmpty());
    EXPECT_EQ(RencontresChamp.size(), 6);
    EXPECT_EQ(RencontresChamp[2][1][0], 1);
    EXPECT_EQ(RencontresChamp[2][1][1], 3);
    EXPECT_EQ(RencontresChamp[3][1][0], 4);
    EXPECT_EQ(LireNumeroTable(2, 2, 0), 4);
    EXPECT_EQ(LireNumeroTable(3, 2, 0), 0);

    // A second call for another group leaves only that group's arrays.
    ecrireEquipes(c, 2, {ligneEquipe("P"), ligneEquipe("Q"), ligneEquipe("R")});
    GroupeCourant = 2;
    OuvrirGroupe(0);
    PreparerCalendrier();
    EXPECT_EQ(NbToursChamp, 3);
    EXPECT_EQ(EquipesChamp.size(), 6);
    EXPECT_EQ(EquipesChamp[1], "P");
    EXPECT_EQ(TableChamp[3][0], "02");
    EXPECT_TRUE(TableChamp[4][0].isEmpty());
}

TEST(Calendrier, VingtQuatreEquipes)
{
    CompetitionEssai c(1, 1, 24);
    // 24 teams play 24 × 23 / 2 = 276 matches over 23 rounds of 12.
    ecrireMatchs(c, 1, QVector<FicheMatch>(276));
    ASSERT_TRUE(OuvrirCompetition());
    // NbGroupes is set after the competition is opened so the group count read from the files does
    // not override it.
    NbGroupes = 1;
    EcrireCalendrierGroupe();
    EXPECT_EQ(NbToursChamp, 23);
    const QStringList m = matchsDuFichier(c, 1);
    ASSERT_EQ(m.size(), 276);
    // Index 84 is the first match of round 8, team 9 against team 1, named by the default names of
    // group 1.
    EXPECT_EQ(m[7 * 12], "Équipe 1.9-Équipe 1.1");
    EXPECT_EQ(lireMatch(c, 1, 276).NumeroMatch(), 276);
}

TEST(Calendrier, NomsTerminesParNulOuBlancs)
{
    CompetitionEssai c(1, 1, 3);
    QByteArray equipes;
    for (const char* nom : {"Lyon", "Metz", "Nice"}) {
        LigneClassement l;
        QByteArray o = EncoderEnregistrement(l);
        const QByteArray n(nom);
        // Overwrites the 35-character name field, padding Metz with blanks and the others with
        // NULs; all three read back trimmed.
        o.replace(0, 35, n + QByteArray(35 - n.size(), nom[0] == 'M' ? ' ' : '\0'));
        equipes += o;
    }
    c.ecrire("CLASSE01", equipes);
    ASSERT_TRUE(OuvrirCompetition());
    PreparerCalendrier();
    EXPECT_EQ(EquipesChamp[1], "Lyon");
    EXPECT_EQ(EquipesChamp[2], "Metz");
    EXPECT_EQ(EquipesChamp[3], "Nice");
}

TEST(Calendrier, TailleSansTable)
{
    CompetitionEssai c(1, 1, 2);
    ASSERT_TRUE(OuvrirCompetition());
    // Two teams give one round, but no table exists below three teams, so the match and text
    // arrays stay zero and empty.
    PreparerCalendrier();
    EXPECT_EQ(NbToursChamp, 1);
    EXPECT_EQ(RencontresChamp[1][1][0], 0);
    EXPECT_EQ(RencontresChamp[1][1][1], 0);
    EXPECT_TRUE(TableChamp[1][0].isEmpty());
}

TEST(Calendrier, ToutesLesTailles)
{
    // For every size with a table, the working arrays equal TableDesRencontres and TextesDuTour,
    // and the default names end with the team's number.
    for (int n = 3; n <= 24; ++n) {
        SCOPED_TRACE(n);
        CompetitionEssai c(1, 1, n);
        ASSERT_TRUE(OuvrirCompetition());
        PreparerCalendrier();
        const auto& table = TableDesRencontres(n);
        ASSERT_EQ(NbToursChamp, table.size());
        for (int r = 1; r <= NbToursChamp; ++r) {
            EXPECT_EQ(TableChamp[r], TextesDuTour(n, r));
            for (int j = 1; j <= n / 2; ++j) {
                EXPECT_EQ(RencontresChamp[r][j][0], table[r - 1][j - 1].first);
                EXPECT_EQ(RencontresChamp[r][j][1], table[r - 1][j - 1].second);
            }
        }
        EXPECT_EQ(EquipesChamp[n], QStringLiteral("Équipe 1.%1").arg(n));
    }
}
