// The teams of every group read for the squads: every group read in turn,
// and the phase the screens show left open as it was.

#include "Essais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Effectifs.h"

#include <gtest/gtest.h>

TEST(EquipesDesGroupes, ChaqueGroupeDansLOrdrePuisLaPhaseOuverteRendue)
{
    CompetitionEssai c{1, 3, 2};
    ecrireEquipes(c, 1, {ligneEquipe("Alpha", 1), ligneEquipe("Beta", 2)});
    ecrireEquipes(c, 2, {ligneEquipe("Gamma", 3)});
    ecrireEquipes(c, 3, {ligneEquipe("Delta", 4), ligneEquipe("Epsilon", 5)});
    ecrireCriteres(c);
    ASSERT_TRUE(OuvrirCompetition());
    OuvrirPhase(2);

    const QVector<EquipeDesGroupes> e = EquipesDesGroupes();

    ASSERT_EQ(e.size(), 5);
    EXPECT_EQ(e[0].nom, "Alpha");
    EXPECT_EQ(e[2].groupe, 2);
    EXPECT_EQ(e[2].nom, "Gamma");
    EXPECT_EQ(e[4].groupe, 3);
    EXPECT_EQ(e[4].numero, 5);
    // Group 2 is still the one open, with its own team file.
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(NbEquipesGroupe, 1);
    EXPECT_EQ(Fichiers::NombreEnregistrements(NumeroFichier::Classe), 1);
}
