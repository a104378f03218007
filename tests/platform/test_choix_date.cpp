/*
 * Tests the bridge between a grid and the date-picker screen. OuvrirCalendrier stores the target
 * cell and its flags in shared globals, points GrilleCourante at the grid and calls the screen
 * installed under "Cale", passing the grid's parent window. Later, InscrireDateCalendrier reads
 * those same globals to write the chosen date into that cell and to run the window's call-back.
 * Because GrilleCourante outlives each test, both tests set it back to null before the grid is
 * destroyed.
 */
#include "platform/ChoixDate.h"
#include "platform/Ecrans.h"
#include "platform/OutilsGrille.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(ChoixDate, LaGrilleEtLaCelluleSontTransmisesAuCalendrier)
{
    QWidget fenetre;
    auto* g = new Grille(&fenetre);
    g->definirNombreColonnes(5);
    g->definirNombreLignes(8);
    int ouvertures = 0;
    int colonneVue = 0, ligneVue = 0;
    QWidget* appelantVu = nullptr;
    InstallerEcran(QStringLiteral("Cale"), [&](QWidget* appelant) {
        ++ouvertures;
        appelantVu = appelant;
        colonneVue = GrilleCourante->colonneActive();
        ligneVue = GrilleCourante->ligneActive();
    });
    OuvrirCalendrier(g, 3, 6, true, true, false, true, QStringLiteral("05/03/2007"));
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(appelantVu, &fenetre);
    EXPECT_EQ(colonneVue, 3);
    EXPECT_EQ(ligneVue, 6);
    EXPECT_EQ(CalendrierColonne, 3);
    EXPECT_EQ(CalendrierLigne, 6);
    EXPECT_TRUE(CalendrierDateLongue);
    EXPECT_FALSE(CalendrierRappel);
    EXPECT_TRUE(CalendrierSansEcriture);
    EXPECT_EQ(CalendrierDateInitiale, QStringLiteral("05/03/2007"));

    // Without activation the grid's active cell stays.
    OuvrirCalendrier(g, 1, 2, false, false, true, false, QString());
    // Column 3 is still the one activated by the first call, although the target column is now 1.
    EXPECT_EQ(g->colonneActive(), 3);
    EXPECT_EQ(CalendrierColonne, 1);
    EXPECT_TRUE(CalendrierRappel);

    // Without a date picker installed nothing opens.
    InstallerEcran(QStringLiteral("Cale"), {});
    OuvrirCalendrier(g, 1, 2, false, true, true, false, QString());
    // Still 2, one for each earlier call: with an empty screen function the third call opens
    // nothing.
    EXPECT_EQ(ouvertures, 2);
    // The grid is a child of the local window and dies with it at the end of the test; the global
    // must not be left pointing at it.
    GrilleCourante = nullptr;
}

// A window with the call-back the date picker runs after a choice.
class FenetreRappel : public QWidget
{
    Q_OBJECT
public:
    // Counts calls to chgSpr, so each case can check whether the date picker ran the call-back
    // once or not at all.
    int rappels = 0;
public slots:
    void chgSpr() { ++rappels; }
};

TEST(ChoixDate, LaDatePriseEstInscriteDansLaCellule)
{
    FenetreRappel fenetre;
    auto* g = new Grille(&fenetre);
    g->definirNombreColonnes(10);
    g->definirNombreLignes(4);
    struct Cas
    {
        bool sansEcriture, rappel;
        QString cellule, tag;
        int rappels;
    };
    // The first case writes both text and tag and calls back; the second writes without calling
    // back; the third leaves "ancienne" and an empty tag yet still calls back.
    for (const Cas& k : {Cas{false, true, "12/03/2007", "12/03/2007", 1}, Cas{false, false, "12/03/2007", "12/03/2007", 0},
                         Cas{true, true, "ancienne", "", 1}}) {
        fenetre.rappels = 0;
        g->definirTexte(10, 2, QStringLiteral("ancienne"));
        g->definirTag(10, 2, QString());
        // Starting from cell 1,1 lets the checks below show that a write makes cell 10,2 the
        // active one.
        g->definirCelluleActive(1, 1);
        GrilleCourante = g;
        CalendrierColonne = 10;
        CalendrierLigne = 2;
        CalendrierSansEcriture = k.sansEcriture;
        CalendrierRappel = k.rappel;
        InscrireDateCalendrier(QStringLiteral("12/03/2007"));
        EXPECT_EQ(g->texte(10, 2), k.cellule);
        EXPECT_EQ(g->tag(10, 2), k.tag);
        EXPECT_EQ(fenetre.rappels, k.rappels);
        // When nothing is written the active cell is not checked.
        if (!k.sansEcriture) {
            EXPECT_EQ(g->colonneActive(), 10);
            EXPECT_EQ(g->ligneActive(), 2);
        }
    }
    // The grid gone: nothing to write, nothing happens.
    GrilleCourante = nullptr;
    // With no current grid the call must return without touching anything.
    InscrireDateCalendrier(QStringLiteral("12/03/2007"));
}

#include "test_choix_date.moc"
