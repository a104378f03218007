// Goals of one team across phases, and the searches for a team.

#include "Essais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/Recherches.h"
#include "support/DialoguesScriptes.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Runs the search on a copy of the name, since the search rewrites the name it is given, and
// returns the goals for and against that it leaves in the two global totals.
std::pair<int, int> cumul(int type, bool toutes, int nulsSeulement = 0, QString equipe = QStringLiteral("Lyon"))
{
    ResultatMatchParticulier(type, equipe, toutes, nulsSeulement, 1);
    return {CumulParticulier1, CumulParticulier2};
}

} // namespace

TEST(ResultatMatchParticulier, ButsSelonLesScoresRetenus)
{
    // Group 1, then the first final phase: a 1-1 draw won 4-2 on penalties.
    CompetitionEssai c(1, 1, 4);
    ecrireMatchs(c, 1, {fiche("Lyon", "Metz", "2", "1"), fiche("Nice", "Lyon", "3", "0"), fiche("Metz", "Nice")});
    ecrireMatchs(c, 2, {fiche("Lyon", "Brest", "4", "2", "1", "1", "P")});
    ASSERT_TRUE(OuvrirCompetition());

    // Group 1 alone: Lyon scored 2 + 0 = 2 and conceded 1 + 3 = 4; Metz-Nice, without Lyon, adds
    // nothing.
    EXPECT_EQ(cumul(0, false), std::make_pair(2, 4));
    // With the final phase, type 0 counts the shoot-out match as 4-2: 2 + 0 + 4 = 6 for, 1 + 3 + 2
    // = 6 against.
    EXPECT_EQ(cumul(0, true), std::make_pair(6, 6));
    // Type 1 takes the 1-1 instead: 3 for, 5 against.
    EXPECT_EQ(cumul(1, true), std::make_pair(3, 5));
    // Type 2 adds both, 4 + 1 = 5 and 2 + 1 = 3, giving 7 and 7.
    EXPECT_EQ(cumul(2, true), std::make_pair(7, 7));
    // With the fourth argument at 1, only draws count under type 1: the 1-1 alone, as 2-1 and 3-0
    // are not draws.
    EXPECT_EQ(cumul(1, true, 1), std::make_pair(1, 1));

    // Letter case and trailing blanks do not matter; the caller's name comes
    // back in capitals.
    QString nom = QStringLiteral("lyon ");
    ResultatMatchParticulier(0, nom, false, 0, 1);
    EXPECT_EQ(nom, "LYON");
    EXPECT_EQ(CumulParticulier1, 2);
}

TEST(ResultatMatchParticulier, ForfaitGeneralEtPhaseRouverte)
{
    CompetitionEssai c(1, 2, 4);
    ecrireMatchs(c, 1, {fiche("Lyon", "Metz", "2", "1"), fiche("Metz", "Nice", "FG", "3")});
    ecrireMatchs(c, 2, {fiche("Nice", "Metz", "1", "FG")});
    ASSERT_TRUE(OuvrirCompetition());
    // Phase 2 is opened before the search so that the checks below can see the search put it back.
    GroupeCourant = 2;
    OuvrirGroupe(0);

    // Metz has FG on its own side of its scores, which marks it withdrawn: both totals come back
    // as -1.
    EXPECT_EQ(cumul(0, true, 0, "Metz"), std::make_pair(-1, -1));
    EXPECT_EQ(GroupeCourant, 2);
    // The search reopens the group that was open, its match and team files both on phase 2 again.
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe02"));
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Classe), CheminDansCompetition("CLASSE02"));
    // The opponent's "FG" does not count as a withdrawal.
    EXPECT_EQ(cumul(0, true, 0, "Nice"), std::make_pair(4, 0));
}

TEST(ResultatMatchParticulier, LeCumulRevientEnValeur)
{
    CompetitionEssai c(1, 2, 4);
    ecrireMatchs(c, 1, {fiche("Lyon", "Metz", "2", "1"), fiche("Metz", "Nice", "FG", "3")});
    ecrireMatchs(c, 2, {fiche("Nice", "Lyon", "3", "0")});
    ASSERT_TRUE(OuvrirCompetition());

    QString lyon = QStringLiteral("Lyon"), metz = QStringLiteral("Metz");
    // Lyon: 2-1 in group 1 and 0-3 in phase 2, so 2 for and 1 + 3 = 4 against, not withdrawn.
    const CumulButs l = ResultatMatchParticulier(0, lyon, true, 0, 1);
    EXPECT_EQ(std::make_tuple(l.pour, l.contre, l.retire), std::make_tuple(qint16(2), qint16(4), false));
    EXPECT_EQ(std::make_pair(CumulParticulier1, CumulParticulier2), std::make_pair(l.pour, l.contre));
    const CumulButs m = ResultatMatchParticulier(0, metz, true, 0, 1);
    EXPECT_EQ(std::make_tuple(m.pour, m.contre, m.retire), std::make_tuple(qint16(-1), qint16(-1), true));
}

TEST(ResultatMatchParticulier, PhasesParcourues)
{
    // Phase files 1, 2, 3 and 5: phase 4 missing ends the run.
    CompetitionEssai c(3, 1, 4);
    for (int p : {1, 2, 3, 5})
        ecrireMatchs(c, p, {fiche("Lyon", "Metz", "1", "0")});
    ASSERT_TRUE(OuvrirCompetition());
    // A 1-0 in each of phases 1, 2 and 3 gives 3; phase 5's file is never reached.
    EXPECT_EQ(cumul(0, true), std::make_pair(3, 0));
    EXPECT_EQ(cumul(0, false), std::make_pair(1, 0));
}

TEST(ResultatMatchParticulier, PlusDeQuaranteGroupes)
{
    // 45 groups of 3 and a first final phase: every phase file is scanned.
    CompetitionEssai c(1, 45, 3, 1);
    ecrireCriteres(c);
    ecrireMatchs(c, 42, {fiche("Équipe 42.1", "Équipe 42.2", "2", "0")});
    ecrireMatchs(c, 46, {fiche("Équipe 42.1", "Équipe 7.1", "1", "3")});
    ASSERT_TRUE(OuvrirCompetition()) << DialoguesDuTest().resume().toStdString();
    // Without the all-phases flag only the team's own group, 42, is read: 2-0.
    EXPECT_EQ(cumul(0, false, 0, "Équipe 42.1"), std::make_pair(2, 0));
    // With it, phase 46 adds 1-3, giving 3 and 3; the lower-case accented name still matches.
    EXPECT_EQ(cumul(0, true, 0, "équipe 42.1"), std::make_pair(3, 3));
}

TEST(ChercherEquipe, ParNomEtParNumero)
{
    CompetitionEssai c(1, 4, 3);
    ASSERT_TRUE(OuvrirCompetition());

    QString nom = QStringLiteral("équipe 3.2 ");
    EXPECT_TRUE(ChercherEquipe(nom));
    EXPECT_EQ(nom, "ÉQUIPE 3.2");
    // Teams are numbered across groups of 3: the second team of group 3 is (3 - 1) × 3 + 2 = 8.
    EXPECT_EQ(NumeroEquipeCourante, 8);
    EXPECT_EQ(GroupeCourant, 3);
    EXPECT_EQ(NbEquipesGroupe, 3);
    EXPECT_EQ(TexteUtile(TamponLigneClassement.NomEquipe), "Équipe 3.2");

    // Number 11 is (4 - 1) × 3 + 2: group 4, position 2.
    EXPECT_TRUE(ChercherNumeroEquipe(11));
    EXPECT_EQ(PositionEquipeTrouvee, 2);
    EXPECT_EQ(GroupeCourant, 4);

    // Not found: said so, no stale result, the last group open.
    nom = QStringLiteral("Personne");
    EXPECT_FALSE(ChercherEquipe(nom));
    EXPECT_EQ(NumeroEquipeCourante, 0);
    EXPECT_EQ(GroupeCourant, 4);
    EXPECT_FALSE(ChercherNumeroEquipe(99));
    EXPECT_EQ(PositionEquipeTrouvee, 0);
}

TEST(ChercherEquipe, PremiereDansLOrdreDesGroupes)
{
    CompetitionEssai c(1, 2, 2);
    ecrireEquipes(c, 1, {ligneEquipe("Alpha", 1), ligneEquipe("Lyon", 2)});
    ecrireEquipes(c, 2, {ligneEquipe("LYON", 3), ligneEquipe("Beta", 4)});
    ASSERT_TRUE(OuvrirCompetition());
    QString nom = QStringLiteral("lyon");
    // Group 1 is searched first, so its team, number 2, is found rather than group 2's number 3.
    EXPECT_TRUE(ChercherEquipe(nom));
    EXPECT_EQ(NumeroEquipeCourante, 2);
    EXPECT_EQ(GroupeCourant, 1);

    // With no groups nothing is searched: not found, and the open group stays as it was.
    NbGroupes = 0;
    GroupeCourant = 1;
    EXPECT_FALSE(ChercherEquipe(nom));
    EXPECT_EQ(GroupeCourant, 1);
}
