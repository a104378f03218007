#include "platform/ChoixDate.h"
#include "platform/OutilsGrille.h"
#include "support/DialoguesScriptes.h"

#include <gtest/gtest.h>

TEST(ChoixDate, LaGrilleEtLaCelluleSontTransmisesAuCalendrier)
{
    Grille g;
    g.definirNombreColonnes(5);
    g.definirNombreLignes(8);
    int ouvertures = 0;
    int colonneVue = 0, ligneVue = 0;
    InstallerCalendrier([&] {
        ++ouvertures;
        colonneVue = GrilleCourante->colonneActive();
        ligneVue = GrilleCourante->ligneActive();
    });
    OuvrirCalendrier(&g, 3, 6, true, true, false, true, QStringLiteral("05/03/2007"));
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(colonneVue, 3);
    EXPECT_EQ(ligneVue, 6);
    EXPECT_EQ(CalendrierColonne, 3);
    EXPECT_EQ(CalendrierLigne, 6);
    EXPECT_TRUE(CalendrierDateLongue);
    EXPECT_FALSE(CalendrierRappel);
    EXPECT_TRUE(CalendrierSansEcriture);
    EXPECT_EQ(CalendrierDateInitiale, QStringLiteral("05/03/2007"));

    // Without activation the grid's active cell stays.
    OuvrirCalendrier(&g, 1, 2, false, false, true, false, QString());
    EXPECT_EQ(g.colonneActive(), 3);
    EXPECT_EQ(CalendrierColonne, 1);
    EXPECT_TRUE(CalendrierRappel);

    // Until the date picker exists, a box says it is not there.
    InstallerCalendrier({});
    OuvrirCalendrier(&g, 1, 2, false, false, false, false, QString());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    GrilleCourante = nullptr;
}
