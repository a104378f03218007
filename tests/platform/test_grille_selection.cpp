// Whole-row selection of the grid: what it costs (the row states the
// selection visits, counted by the model), and what the mouse, sorts,
// insertions and hidden rows do to it in the multiple-row modes.

#include "platform/Grille.h"
#include "platform/ModeleGrille.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

quint64& Visites(Grille& g)
{
    return g.modele()->visitesSelection;
}

QVector<int> Suite(int premiere, int derniere, int pas = 1)
{
    QVector<int> r;
    for (int l = premiere; l <= derniere; l += pas)
        r.append(l);
    return r;
}

struct GrilleDeLignes
{
    Grille g;
    explicit GrilleDeLignes(ModeSelection mode, int lignes = 8)
    {
        g.definirNombreColonnes(3);
        g.definirNombreLignes(lignes);
        for (int l = 1; l <= lignes; ++l)
            g.definirTexte(1, l, QStringLiteral("Club %1").arg(lignes + 1 - l));
        g.definirModeSelection(mode);
        g.resize(400, 300);
        g.show();
        QApplication::processEvents();
    }
    void cliquer(int ligne, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        const QPoint p = g.viewport()->mapFrom(&g, g.rectangleCellule(1, ligne).center());
        if (m & Qt::ControlModifier) {
            QTest::keyPress(&g, Qt::Key_Control);
            QTest::keyRelease(&g, Qt::Key_Control);
        }
        if (m & Qt::ShiftModifier) {
            QTest::keyPress(&g, Qt::Key_Shift);
            QTest::keyRelease(&g, Qt::Key_Shift);
        }
        QTest::mouseClick(g.viewport(), Qt::LeftButton, m, p);
    }
};

} // namespace

// Selecting every row of 40 000 and reading them back visits each row a
// bounded number of times, whether the rows go all at once, one at a time,
// or from a list; taking them away one at a time too.
TEST(SelectionGrille, QuaranteMilleLignesVisiteesChacuneUnNombreBorneDeFois)
{
    constexpr int N = 40000;
    for (ModeSelection mode : {ModeSelection::LignesMultiples, ModeSelection::LignesEtendues}) {
        Grille g;
        g.definirNombreColonnes(3);
        g.definirNombreLignes(N);
        g.definirModeSelection(mode);

        Visites(g) = 0;
        g.selectionnerToutesLignes(true);
        const QVector<int> toutes = g.lignesSelectionnees();
        EXPECT_EQ(toutes.size(), N);
        EXPECT_EQ(toutes.first(), 1);
        EXPECT_EQ(toutes.last(), N);
        EXPECT_LE(Visites(g), 2u * N);

        g.effacerSelection();
        Visites(g) = 0;
        for (int l = 1; l <= N; ++l)
            g.selectionnerLigne(l, true);
        EXPECT_EQ(g.lignesSelectionnees().size(), N);
        for (int l = 1; l <= N; l += 2)
            g.selectionnerLigne(l, false);
        int comptees = 0;
        for (int l = 1; l <= N; ++l)
            comptees += g.ligneSelectionnee(l);
        EXPECT_EQ(comptees, N / 2);
        EXPECT_LE(Visites(g), 4u * N);

        g.effacerSelection();
        Visites(g) = 0;
        g.selectionnerLignes(Suite(1, N, 3), true);
        EXPECT_EQ(g.lignesSelectionnees(), Suite(1, N, 3));
        EXPECT_LE(Visites(g), 2u * N);
    }
}

// In the cell mode whole rows are blocks: a list of rows goes as one
// block a run, and reading them costs the rows the blocks cover.
TEST(SelectionGrille, EnModeCellulesLesLignesVontParBlocs)
{
    constexpr int N = 40000;
    Grille g;
    g.definirNombreColonnes(3);
    g.definirNombreLignes(N);
    Visites(g) = 0;
    QVector<int> lignes = Suite(1, 100);
    lignes += Suite(200, N);
    g.selectionnerLignes(lignes, true);
    EXPECT_EQ(g.nombreBlocsSelectionnes(), 2);
    EXPECT_EQ(g.lignesSelectionnees(), lignes);
    EXPECT_LE(Visites(g), 3u * N);

    // Rows covered by two blocks side by side are selected; a row half
    // covered is not.
    g.effacerSelection();
    g.selectionnerBloc(Plage::bloc(1, 5, 2, 9));
    g.ajouterCelluleSelection(3, 6);
    g.ajouterCelluleSelection(3, 7);
    EXPECT_EQ(g.lignesSelectionnees(), (QVector<int>{6, 7}));
    EXPECT_TRUE(g.ligneSelectionnee(6));
    EXPECT_FALSE(g.ligneSelectionnee(5));
}

// A click adds or takes away a row in the multiple mode; in the extended
// mode it takes the row alone, Ctrl adds or takes away one, Shift takes
// the rows from the last one clicked.
TEST(SelectionGrille, LaSourisChoisitLesLignes)
{
    {
        GrilleDeLignes a(ModeSelection::LignesMultiples);
        a.cliquer(2);
        a.cliquer(5);
        a.cliquer(7);
        a.cliquer(5);
        EXPECT_EQ(a.g.lignesSelectionnees(), (QVector<int>{2, 7}));
        EXPECT_EQ(a.g.ligneActive(), 5);
        EXPECT_EQ(a.g.nombreBlocsSelectionnes(), 2);
        EXPECT_EQ(a.g.blocSelectionne(), Plage::bloc(1, 2, 3, 7));
    }
    {
        GrilleDeLignes a(ModeSelection::LignesEtendues);
        a.cliquer(2);
        a.cliquer(4);
        EXPECT_EQ(a.g.lignesSelectionnees(), QVector<int>{4});
        a.cliquer(6, Qt::ControlModifier);
        EXPECT_EQ(a.g.lignesSelectionnees(), (QVector<int>{4, 6}));
        a.cliquer(4, Qt::ControlModifier);
        EXPECT_EQ(a.g.lignesSelectionnees(), QVector<int>{6});
        a.cliquer(7, Qt::ShiftModifier);
        EXPECT_EQ(a.g.lignesSelectionnees(), (QVector<int>{4, 5, 6, 7}));
        a.cliquer(2, Qt::ShiftModifier);
        EXPECT_EQ(a.g.lignesSelectionnees(), (QVector<int>{2, 3, 4}));
        a.cliquer(8, Qt::ControlModifier);
        a.cliquer(6, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(a.g.lignesSelectionnees(), (QVector<int>{2, 3, 4, 6, 7, 8}));
        a.cliquer(1);
        EXPECT_EQ(a.g.lignesSelectionnees(), QVector<int>{1});
    }
}

// Each row keeps its state through sorts, insertions and deletions, and
// when it is hidden; the selected rows are painted as such.
TEST(SelectionGrille, LEtatSuitSaLigne)
{
    GrilleDeLignes a(ModeSelection::LignesMultiples, 6);   // Club 6 .. Club 1
    Grille& g = a.g;
    g.selectionnerLignes(QVector<int>{1, 3}, true);        // Club 6, Club 4
    g.trier(Plage::tout(), {CleTri{1, true}});
    EXPECT_EQ(g.lignesSelectionnees(), (QVector<int>{4, 6}));
    EXPECT_EQ(g.texte(1, 4), QStringLiteral("Club 4"));

    g.insererLignes(2, 2);
    EXPECT_EQ(g.lignesSelectionnees(), (QVector<int>{6}));   // Club 4; Club 6 pushed past the end
    g.definirNombreLignes(8);
    g.supprimerLignes(1, 3);
    EXPECT_EQ(g.lignesSelectionnees(), (QVector<int>{3}));
    EXPECT_EQ(g.texte(1, 3), QStringLiteral("Club 4"));

    g.masquerLigne(3, true);
    EXPECT_TRUE(g.ligneSelectionnee(3));
    g.masquerLigne(3, false);

    g.repaint();
    const QImage image = g.viewport()->grab().toImage();
    auto couleur = [&](int ligne) {
        const QRect r = g.rectangleCellule(2, ligne);
        return image.pixelColor(g.viewport()->mapFrom(&g, r.center()));
    };
    EXPECT_NE(couleur(3), couleur(2));
    EXPECT_EQ(couleur(2), couleur(4));

    g.definirModeSelection(ModeSelection::Cellules);
    EXPECT_TRUE(g.lignesSelectionnees().isEmpty());
}
