// The panel that inserts free text lines into a grid, hosted as the query
// screen hosts it.

#include "EssaisGrilles.h"

#include "output/CadL.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Hote : FenetreGrille
{
    CadL* panneau;
    int inserees = 0;
    // An 8-row, 4-column grid with the panel bound to it; the grid must be set before the panel is
    // shown. Each lignesInserees signal adds its count to inserees, so a test can check the total
    // inserted.
    Hote() : FenetreGrille(8, 4)
    {
        panneau = new CadL(&fenetre);
        panneau->definirGrille(g);
        panneau->adjustSize();
        panneau->show();
        QObject::connect(panneau, &CadL::lignesInserees, [this](int n) { inserees += n; });
    }
};

} // namespace

TEST(CadL, TroisLignesAuDessusDeLaLigneCinq)
{
    DossierEssai d;
    Hote h;
    // The caption comes from the shipped messages.
    EXPECT_EQ(h.panneau->LbG->text(), QStringLiteral("Nombre de lignes à insérer"));
    // Index 2 gives three lines, as the count of 3 below shows.
    h.panneau->CbL->setCurrentIndex(2);
    // The active cell is column 2, row 5, so the lines go in above row 5.
    h.g->definirCelluleActive(2, 5);
    QTest::mouseClick(h.panneau->Appliquer, Qt::LeftButton);
    EXPECT_EQ(h.inserees, 3);
    // 8 rows plus 3 make 11, and the old row 5 moves down to row 8.
    EXPECT_EQ(h.g->nombreLignes(), 11);
    EXPECT_EQ(h.g->texte(1, 8), QStringLiteral("L1-5"));
    EXPECT_EQ(h.g->texte(1, 4), QStringLiteral("L1-4"));
    for (int r = 5; r <= 7; ++r) {
        // Each new row is one merged block across all four columns.
        EXPECT_EQ(h.g->fusion(1, r), Plage::bloc(1, r, 4, r)) << r;
        EXPECT_EQ(h.g->texte(1, r), QString()) << r;
        EXPECT_EQ(h.g->hauteurLigne(r), 700) << r;
        const FormatCellule f = h.g->format(1, r);
        EXPECT_EQ(*f.police, QStringLiteral("Arial"));
        EXPECT_EQ(*f.taille, 12);
        EXPECT_EQ(*f.couleurTexte, 0xFF0000);                   // blue
        // The colour packs three bytes with the first one lowest: 245, then 254 times 256, then
        // 251 times 65536.
        EXPECT_EQ(*f.couleurFond, 245 + 256 * 254 + 65536 * 251);
        EXPECT_TRUE(*f.multiligne);
        EXPECT_EQ(*f.alignement, AlignementH::Gauche);
        EXPECT_EQ(*f.alignementV, AlignementV::Haut);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(*f.bordures[k], (Bordure{1, 0x0000FF})) << r << ' ' << k;   // red outline
    }
    // The active row ends on the last inserted line, 7.
    EXPECT_EQ(h.g->ligneActive(), 7);
    EXPECT_TRUE(h.g->changementFait());

    // They come back from the grid's own file as they were.
    const QString chemin = d.fichier(QStringLiteral("requete.SS7"));
    h.g->enregistrer(chemin);
    FenetreGrille autre(1, 1);
    autre.g->charger(chemin);
    // Querying column 3 still returns the whole block, so the reloaded file keeps the merge as a
    // range and not per cell.
    EXPECT_EQ(autre.g->fusion(3, 6), Plage::bloc(1, 6, 4, 6));
    EXPECT_EQ(autre.g->hauteurLigne(6), 700);
    EXPECT_EQ(autre.g->format(1, 6), h.g->format(1, 6));
}

TEST(CadL, DessousDeLaDerniereCentreeSansBordureEtPolice)
{
    DossierEssai d;
    DialoguesScriptes& dia = DialoguesDuTest();
    Hote h;
    h.panneau->Op[1]->setChecked(true);
    h.panneau->btco[2]->setChecked(true);
    h.panneau->btcov[2]->setChecked(true);
    // The click lands 7 pixels in, on the box itself, which unticks it and hides the border colour
    // swatch.
    QTest::mouseClick(h.panneau->Chkb, Qt::LeftButton, {}, QPoint(7, h.panneau->Chkb->height() / 2));
    EXPECT_FALSE(h.panneau->LbcB[0]->isVisible());
    h.panneau->TxL->setText(QStringLiteral("900"));
    Police p;
    p.nom = QStringLiteral("Liberation Sans");
    p.taille = 9;
    p.italique = true;
    p.couleur = 0x008000;
    // The scripted font answers the dialog that btgr0 opens.
    dia.prevoirPolice(p);
    QTest::mouseClick(h.panneau->btgr0, Qt::LeftButton);
    EXPECT_EQ(h.panneau->LbS[0]->text(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(h.panneau->LbS[1]->text(), QStringLiteral("9"));
    EXPECT_TRUE(h.panneau->ChkS[2]->isChecked());
    // This scripted colour answers the click on the background swatch, LbcB[1], checked as
    // couleurFond below.
    dia.prevoirCouleur(0x123456);
    QTest::mouseClick(h.panneau->LbcB[1], Qt::LeftButton);
    EXPECT_EQ(h.panneau->couleur(1), 0x123456);

    h.g->definirCelluleActive(3, 8);
    QTest::mouseClick(h.panneau->Appliquer, Qt::LeftButton);
    // Row 8 is the last, so one line added below it gives 9 rows and leaves row 8 as it was.
    ASSERT_EQ(h.g->nombreLignes(), 9);
    EXPECT_EQ(h.g->texte(1, 8), QStringLiteral("L1-8"));
    const FormatCellule f = h.g->format(1, 9);
    EXPECT_EQ(*f.alignement, AlignementH::Centre);
    EXPECT_EQ(*f.alignementV, AlignementV::Centre);
    EXPECT_EQ(*f.police, QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(*f.italique);
    EXPECT_EQ(*f.couleurTexte, 0x008000);
    EXPECT_EQ(*f.couleurFond, 0x123456);
    // With the box unticked, the new line gets border style 0.
    EXPECT_EQ(f.bordures[0]->style, 0);
    EXPECT_EQ(h.g->hauteurLigne(9), 900);

    // The close button hides the panel and gives the grid the focus.
    QTest::mouseClick(h.panneau->Fermer, Qt::LeftButton);
    EXPECT_FALSE(h.panneau->isVisible());
}
