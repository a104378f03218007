// Counts of unplayed matches and the team cards box.

#include "Essais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Comptages.h"
#include "support/DialoguesScriptes.h"

#include <gtest/gtest.h>

// Group 1 holds one match with both scores, one with "FG" against an empty score and one with "2"
// against an empty score. Group 2's three matches are all scored.
TEST(Comptages, MatchsSansScore)
{
    CompetitionEssai c(1, 2, 3);
    ecrireMatchs(c, 1, {fiche("A", "B", "1", "0"), fiche("A", "C", "FG", ""), fiche("B", "C", "2", "")});
    ecrireMatchs(c, 2, {fiche("D", "E", "0", "0"), fiche("D", "F", "1", "1"), fiche("E", "F", "3", "2")});
    ASSERT_TRUE(OuvrirCompetition());
    GroupeCourant = 2;
    OuvrirGroupe(0);
    NbMatchsGroupe = 3;

    // Only group 1's third match is counted. The "FG" record is not counted as unscored, and group
    // 2 has nothing to count, although group 2 is the open group.
    EXPECT_EQ(CompterMatchsSansScore(), 1);
    // Counting the other group leaves group 2 current and the group file still on Groupe02.
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe02"));

    // A match beyond the end of a file counts as not played.
    NbMatchsGroupe = 4;
    // Each file holds three records, so record 4 is missing in both groups: 1 + 2 = 3.
    EXPECT_EQ(CompterMatchsSansScore(), 3);

    NbMatchsGroupe = 3;
    GroupeCourant = 1;
    OuvrirGroupe(0);
    // Once group 1's third match gets its second score, no match is left unscored.
    Fichiers::Lire(NumeroFichier::Groupe, 3, TamponFicheMatch);
    TamponFicheMatch.ScoreFinalB = "2";
    Fichiers::Ecrire(NumeroFichier::Groupe, 3, TamponFicheMatch);
    EXPECT_EQ(CompterMatchsSansScore(), 0);
}

TEST(Comptages, TranchesEtPhasesFinales)
{
    // Mode 1 with 2 groups: final phases 3 and 4.
    CompetitionEssai c(1, 2, 4);
    ecrireMatchs(c, 3, {fiche("1", "2", "1", "0"), fiche("3", "4"), fiche("5", "6", "", "2"),
                        fiche("7", "8", "2", "2"), fiche("9", "10")});
    ASSERT_TRUE(OuvrirCompetition());
    NbMatchsGroupe = 6;

    // Phase 3 holds five matches. Matches 1 and 4 have both scores, 2 and 5 have none, and 3 has
    // only its second. Each call counts one slice of this phase.
    EXPECT_EQ(CompterMatchsSansScoreGroupe(3, 1), 1);
    EXPECT_EQ(CompterMatchsSansScoreGroupe(3, 2), 1);
    EXPECT_EQ(CompteurTemp, 4);
    EXPECT_EQ(CompterMatchsSansScoreGroupe(3, 3), 2);
    EXPECT_EQ(CompterMatchsSansScoreGroupe(4, 2), 4);
    EXPECT_EQ(GroupeCourant, 1);

    EXPECT_EQ(CompterMatchsGroupe(1), 3);
    // A final phase not built yet counts as a group's matches.
    EXPECT_EQ(CompterMatchsGroupe(2), 6);
    // Both kinds of count leave group 1 current and the group file on Groupe01.
    EXPECT_EQ(GroupeCourant, 1);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe01"));
}

// Team record 3 ("Lyon") holds Martin's yellow and red cards, Petit's white cards and Durand's red
// card.
TEST(Comptages, CartonsDUneEquipe)
{
    CompetitionEssai c(1, 2, 3);
    ASSERT_TRUE(OuvrirCompetition());
    CreerFichiersJoueurs();
    JoueursEquipe j;
    j.NomEquipe = "Lyon";
    j.Joueur[0] = "Martin";
    j.CartonsJaunes[0] = 2;
    j.CartonsRouges[0] = 1;
    j.Joueur[4] = "Petit";
    j.CartonsBlancs[4] = 3;
    j.Joueur[7] = "Durand";
    j.CartonsRouges[7] = 1;
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs, 3, j);
    // Team 7 lies beyond the teams searched (2 groups of 3).
    JoueursEquipe horsLimite;
    horsLimite.NomEquipe = "Brest";
    horsLimite.CartonsJaunes[0] = 1;
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs, 7, horsLimite);

    DialoguesScriptes& d = DialoguesDuTest();
    d.viderJournal();
    // The team is asked for as "lyon", so the lookup ignores case. The title keeps the text as
    // typed.
    AfficherCartonsEquipe(QStringLiteral("lyon"));
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
    EXPECT_EQ(d.dernier().titre, "lyon");
    EXPECT_EQ(d.dernier().icone, Icone::Information);
    // Martin's yellow line comes before his red one, and players follow their slot order. Petit's
    // white cards give no line.
    EXPECT_EQ(d.dernier().texte, "Martin  -  2 Carton(s) jaune(s)   \r\n"
                                 "Martin  -  1 Carton(s) Rouge(s)   \r\n"
                                 "Durand  -  1 Carton(s) Rouge(s)   \r\n");

    // Brest is found only at record 7, which is out of reach, so the no-card text is shown.
    AfficherCartonsEquipe(QStringLiteral("Brest"));
    EXPECT_EQ(d.dernier().texte, "Aucun carton trouvé pour cette équipe.\r\n");
}
