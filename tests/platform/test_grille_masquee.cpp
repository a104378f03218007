// Hidden rows and columns of the grid: the current cell never rests in one
// (hidden while current, aimed at by the program, passed by the keys), and
// nothing typed, pasted or cut reaches one.

#include "platform/Grille.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "support/ImpressionQt.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct GrilleMasquee
{
    Grille g;
    QStringList modifiees;
    explicit GrilleMasquee(int lignes = 6, int colonnes = 5)
    {
        g.definirNombreLignes(lignes);
        g.definirNombreColonnes(colonnes);
        // Every cell holds its address: what a key changes shows.
        for (int l = 1; l <= lignes; ++l)
            for (int c = 1; c <= colonnes; ++c)
                g.definirTexte(c, l, QStringLiteral("%1.%2").arg(c).arg(l));
        g.resize(700, 400);
        g.show();
        g.activateWindow();
        g.setFocus();
        QApplication::processEvents();
        QObject::connect(&g, &Grille::celluleModifiee, [this](int c, int l) {
            modifiees.append(QStringLiteral("%1,%2=%3").arg(c).arg(l).arg(g.texte(c, l)));
        });
    }
    QPoint actif() const { return {g.colonneActive(), g.ligneActive()}; }
    // The cells whose text is no longer their address.
    QStringList changees() const
    {
        QStringList l;
        for (int r = 1; r <= g.nombreLignes(); ++r)
            for (int c = 1; c <= g.nombreColonnes(); ++c)
                if (g.texte(c, r) != QStringLiteral("%1.%2").arg(c).arg(r))
                    l << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(g.texte(c, r));
        return l;
    }
    // A key with Control, Control pressed on its own first.
    void ctrl(Qt::Key k)
    {
        QTest::keyPress(CibleClavier(&g), Qt::Key_Control);
        QTest::keyClick(CibleClavier(&g), k, Qt::ControlModifier);
        QTest::keyRelease(CibleClavier(&g), Qt::Key_Control, Qt::ControlModifier);
    }
};

} // namespace

// A row or column hidden while it holds the current cell, or aimed at by
// the program: the current cell goes to the nearest cell shown (after it
// first), an edit open there is taken first, and what is typed next goes
// there, never into the hidden cell.
TEST(GrilleMasquee, LaCelluleCouranteQuitteCeQuiSeCacheEtLaFrappeVaOuElleEst)
{
    const struct
    {
        const char* cas;
        QPoint depart;
        std::function<void(Grille&)> masquer;
        QPoint attendu;   // (0, 0): no cell shows
    } cas[] = {
        {"colonne", {2, 3}, [](Grille& g) { g.masquerColonne(2, true); }, {3, 3}},
        {"dernière colonne", {5, 3}, [](Grille& g) { g.masquerColonne(5, true); }, {4, 3}},
        {"ligne", {3, 2}, [](Grille& g) { g.masquerLigne(2, true); }, {3, 3}},
        {"dernière ligne", {3, 6}, [](Grille& g) { g.masquerLigne(6, true); }, {3, 5}},
        {"deux colonnes, la plus proche à gauche", {3, 1},
         [](Grille& g) {
             g.masquerColonne(4, true);
             g.masquerColonne(3, true);
         },
         {2, 1}},
        {"pendant que l'affichage est suspendu", {2, 3},
         [](Grille& g) {
             SuspensionAffichage s(g);
             g.masquerColonne(2, true);
         },
         {3, 3}},
        {"lignes ajoutées, affichage suspendu", {2, 3},
         [](Grille& g) {
             SuspensionAffichage s(g);
             g.definirNombreLignes(8);
             g.masquerColonne(2, true);
             g.definirNombreLignes(6);
         },
         {3, 3}},
        {"remplie sur place", {1, 1},
         [](Grille& g) {
             g.remplirSurPlace([&g] {
                 SuspensionAffichage s(g);
                 g.definirNombreLignes(0);
                 g.definirNombreLignes(6);
                 for (int l = 1; l <= 6; ++l)
                     for (int c = 1; c <= 5; ++c)
                         g.definirTexte(c, l, QStringLiteral("%1.%2").arg(c).arg(l));
                 g.masquerColonne(1, true);
             });
         },
         {2, 1}},
        {"visée par le programme", {4, 4},
         [](Grille& g) {
             g.masquerColonne(1, true);
             g.masquerLigne(2, true);
             g.definirCelluleActive(1, 2);
         },
         {2, 3}},
        {"lignes supprimées jusqu'à une ligne masquée", {2, 5},
         [](Grille& g) {
             g.masquerLigne(4, true);
             g.masquerLigne(5, true);
             g.masquerLigne(6, true);
             g.definirNombreLignes(4);
         },
         {2, 3}},
        {"tout masqué", {2, 2}, [](Grille& g) { g.masquerColonne(-1, true); }, {0, 0}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        GrilleMasquee s;
        s.g.definirCelluleActive(k.depart.x(), k.depart.y());
        k.masquer(s.g);
        QApplication::processEvents();
        if (k.attendu.isNull()) {
            EXPECT_FALSE(s.g.currentIndex().isValid());
        } else {
            ASSERT_EQ(QStringLiteral("%1,%2").arg(s.actif().x()).arg(s.actif().y()),
                      QStringLiteral("%1,%2").arg(k.attendu.x()).arg(k.attendu.y()));
            EXPECT_FALSE(s.g.colonneMasquee(k.attendu.x()));
            EXPECT_FALSE(s.g.ligneMasquee(k.attendu.y()));
        }
        s.g.setFocus();
        FrapperAuClavier(&s.g, QStringLiteral("7\r"));
        s.g.definirModeEdition(true);
        FrapperAuClavier(&s.g, QStringLiteral("8\r"));
        if (k.attendu.isNull()) {
            EXPECT_EQ(s.changees().join(u' '), "");
            EXPECT_EQ(s.modifiees.join(u' '), "");
        } else {
            const QString cellule = QStringLiteral("%1,%2=").arg(k.attendu.x()).arg(k.attendu.y());
            EXPECT_EQ(s.changees().value(0).left(cellule.size()), cellule) << s.changees().join(u' ').toStdString();
            for (const QString& c : s.changees()) {
                const QStringList xy = c.section(u'=', 0, 0).split(u',');
                EXPECT_FALSE(s.g.colonneMasquee(xy[0].toInt()) || s.g.ligneMasquee(xy[1].toInt())) << c.toStdString();
            }
        }
    }
}

// An edit open in a column as it is hidden: what was typed is taken into
// its cell first, the editor closes, and the current cell moves on.
TEST(GrilleMasquee, UneSaisieOuverteEstPriseAvantQueSaColonneSeCache)
{
    GrilleMasquee s;
    s.g.definirCelluleActive(2, 3);
    FrapperAuClavier(&s.g, QStringLiteral("42"));
    ASSERT_TRUE(s.g.enEdition());
    s.g.masquerColonne(2, true);
    EXPECT_FALSE(s.g.enEdition());
    EXPECT_EQ(s.g.texte(2, 3), "42");
    EXPECT_EQ(s.modifiees.join(u' '), "2,3=42");
    EXPECT_EQ(s.actif(), QPoint(3, 3)) << s.actif().x() << "," << s.actif().y();
    EXPECT_FALSE(s.g.celluleModifiable(2, 3));
    s.g.masquerColonne(2, false);
    EXPECT_TRUE(s.g.celluleModifiable(2, 3));
}

// The keys pass over hidden rows and columns, and never stop in one.
TEST(GrilleMasquee, LesTouchesPassentLesLignesEtColonnesMasquees)
{
    GrilleMasquee s;
    s.g.masquerColonne(1, true);
    s.g.masquerColonne(3, true);
    s.g.masquerLigne(2, true);
    s.g.masquerLigne(6, true);
    s.g.definirCelluleActive(2, 1);
    const struct
    {
        Qt::Key touche;
        Qt::KeyboardModifiers m;
        QPoint apres;
    } touches[] = {
        {Qt::Key_Left, {}, {2, 1}},  {Qt::Key_Right, {}, {4, 1}},  {Qt::Key_Down, {}, {4, 3}},
        {Qt::Key_Up, {}, {4, 1}},    {Qt::Key_Left, {}, {2, 1}},   {Qt::Key_Return, {}, {2, 3}},
        {Qt::Key_End, {}, {5, 3}},   {Qt::Key_Home, {}, {2, 3}},   {Qt::Key_End, Qt::ControlModifier, {5, 5}},
        {Qt::Key_Down, {}, {5, 5}},  {Qt::Key_Home, Qt::ControlModifier, {2, 1}},
    };
    for (const auto& t : touches) {
        SCOPED_TRACE(QTest::toString(t.touche));
        if (t.m & Qt::ControlModifier)
            QTest::keyPress(&s.g, Qt::Key_Control);
        QTest::keyClick(&s.g, t.touche, t.m);
        if (t.m & Qt::ControlModifier)
            QTest::keyRelease(&s.g, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_EQ(s.actif(), t.apres);
    }
}

// A block pasted over hidden rows and columns fills the cells shown, in
// their places; the hidden ones keep their text, unchecked (a value there
// that the column would refuse refuses nothing).
TEST(GrilleMasquee, UnCollageLaisseLesCellulesMasquees)
{
    GrilleMasquee s;
    s.g.definirSaisie(2, RegleSaisie::compteur());
    s.g.masquerColonne(2, true);
    s.g.masquerLigne(2, true);
    s.g.definirCelluleActive(1, 1);
    QApplication::clipboard()->setText(QStringLiteral("a\tabc\tc\r\nd\te\tf\r\ng\th\ti"));
    s.ctrl(Qt::Key_V);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(s.changees().join(u' '), "1,1=a 3,1=c 1,3=g 3,3=i");
    EXPECT_EQ(s.modifiees.join(u' '), "1,1=a 3,1=c 1,3=g 3,3=i");
}

// A block cut (Ctrl + X) or cleared (Delete) over hidden rows and columns
// empties the cells shown only.
TEST(GrilleMasquee, UneCoupeLaisseLesCellulesMasquees)
{
    for (const bool suppr : {false, true}) {
        SCOPED_TRACE(suppr ? "Suppr" : "Ctrl + X");
        GrilleMasquee s;
        s.g.masquerColonne(2, true);
        s.g.masquerLigne(2, true);
        s.g.definirCelluleActive(1, 1);
        s.g.selectionnerBloc(Plage::bloc(1, 1, 3, 3));
        if (suppr)
            QTest::keyClick(&s.g, Qt::Key_Delete);
        else
            s.ctrl(Qt::Key_X);
        EXPECT_EQ(s.changees().join(u' '), "1,1= 3,1= 1,3= 3,3=");
        EXPECT_EQ(s.modifiees.join(u' '), "1,1= 3,1= 1,3= 3,3=");
        EXPECT_EQ(s.g.texte(2, 1), "2.1");
        EXPECT_EQ(s.g.texte(2, 2), "2.2");
    }
}

// Every block write a user starts goes one way: Delete, Ctrl + X and a
// paste over a block holding a hidden row, a hidden column, a cell under
// the span of another, a locked cell and a static one write only the cells
// the user sees and may change; the cell a span shows (its anchor) is one.
TEST(GrilleMasquee, CoupeSupprEtCollageNEcriventQueLesCellulesVues)
{
    const struct
    {
        const char* cas;
        std::function<void(GrilleMasquee&)> action;
        QString changees;
    } cas[] = {
        {"Suppr", [](GrilleMasquee& s) { QTest::keyClick(&s.g, Qt::Key_Delete); },
         "1,1= 3,1= 4,1= 5,1= 1,3= 3,3= 4,3= 5,3= 1,4= 3,4= 4,4= 4,5= 5,5="},
        {"Ctrl + X", [](GrilleMasquee& s) { s.ctrl(Qt::Key_X); },
         "1,1= 3,1= 4,1= 5,1= 1,3= 3,3= 4,3= 5,3= 1,4= 3,4= 4,4= 4,5= 5,5="},
        {"Ctrl + V",
         [](GrilleMasquee& s) {
             QString t;
             for (int l = 1; l <= 5; ++l) {
                 QStringList cellules;
                 for (int c = 1; c <= 5; ++c)
                     cellules << QStringLiteral("v%1%2").arg(c).arg(l);
                 t += cellules.join(u'\t') + QStringLiteral("\r\n");
             }
             QApplication::clipboard()->setText(t);
             s.ctrl(Qt::Key_V);
         },
         "1,1=v11 3,1=v31 4,1=v41 5,1=v51 1,3=v13 3,3=v33 4,3=v43 5,3=v53 1,4=v14 3,4=v34 4,4=v44 4,5=v45 "
         "5,5=v55"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        GrilleMasquee s;
        s.g.masquerColonne(2, true);
        s.g.masquerLigne(2, true);
        s.g.ajouterFusion(4, 4, 2, 1);          // (5, 4) lies under (4, 4)
        s.g.definirVerrouille(Plage::cellule(1, 5), true);
        s.g.definirGenre(Plage::cellule(3, 5), GenreCellule::Statique);
        s.g.definirCelluleActive(1, 1);
        s.g.selectionnerBloc(Plage::bloc(1, 1, 5, 5));
        k.action(s);
        EXPECT_EQ(s.changees().join(u' '), k.changees);
        EXPECT_EQ(s.modifiees.join(u' '), k.changees);
        EXPECT_EQ(s.g.texte(5, 4), "5.4") << "the cell under the span";
        EXPECT_EQ(s.g.texte(1, 5), "1.5");
        EXPECT_EQ(s.g.texte(3, 5), "3.5");
    }
}

// The path itself, as the screens call it for their own commands (a fill
// down, a series of times, a cut with their own rules): the cells it
// writes, in order, and what the command asks of it.
TEST(GrilleMasquee, LeCheminDesEcrituresDeBlocSuitLesReglesDeLaCommande)
{
    const struct
    {
        const char* cas;
        std::function<void(EcritureBloc&, Grille&)> regler;
        QString changees;     // and celluleModifiee for each, unless `muette`
        bool muette = false;
    } cas[] = {
        {"ordinaire", [](EcritureBloc&, Grille&) {}, "1,1=x 3,1=x 1,3=x 3,3=x"},
        {"cellules verrouillées comprises", [](EcritureBloc& e, Grille&) { e.verrouillees = true; },
         "1,1=x 3,1=x 4,1=x 1,3=x 3,3=x 4,3=x"},
        {"la colonne 3 gardée par l'écran", [](EcritureBloc& e, Grille&) { e.garder = [](int c, int) { return c == 3; }; },
         "1,1=x 1,3=x"},
        {"sans signal", [](EcritureBloc& e, Grille&) { e.signaler = false; }, "1,1=x 3,1=x 1,3=x 3,3=x", true},
        {"grille en lecture seule", [](EcritureBloc& e, Grille& g) { e.verrouillees = true; g.definirLectureSeule(true); },
         ""},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        GrilleMasquee s;
        s.g.masquerColonne(2, true);
        s.g.masquerLigne(2, true);
        s.g.definirVerrouille(Plage::colonne(4), true);
        for (int l = 1; l <= 6; ++l)
            s.g.definirTag(2, l, QStringLiteral("t"));
        EcritureBloc e;
        k.regler(e, s.g);
        QStringList demandees;
        const QVector<QPoint> ecrites = s.g.ecrireBloc(
            Plage::bloc(1, 1, 4, 3),
            [&demandees](int c, int l) {
                demandees << QStringLiteral("%1,%2").arg(c).arg(l);
                return std::optional<QString>(QStringLiteral("x"));
            },
            e);
        EXPECT_EQ(s.changees().join(u' '), k.changees);
        EXPECT_EQ(s.modifiees.join(u' '), k.muette ? QString() : k.changees);
        QStringList attendues;
        for (const QString& c : s.changees())
            attendues << c.section(u'=', 0, 0);
        EXPECT_EQ(demandees, attendues) << "asked row by row, each from the left";
        EXPECT_EQ(ecrites.size(), attendues.size());
        EXPECT_EQ(s.g.tag(2, 1), "t");
    }

    // Whole rows: a value left out writes nothing, and the tags go with the
    // texts written only.
    GrilleMasquee s;
    s.g.masquerLigne(3, true);
    for (int l = 1; l <= 6; ++l)
        s.g.definirTag(1, l, QStringLiteral("t"));
    EcritureBloc e;
    e.tags = true;
    s.g.ecrireBloc(
        Plage::lignes(2, 4),
        [](int c, int) { return c == 1 ? std::optional<QString>(QString()) : std::nullopt; }, e);
    EXPECT_EQ(s.changees().join(u' '), "1,2= 1,4=");
    EXPECT_EQ(s.g.tag(1, 2), "");
    EXPECT_EQ(s.g.tag(1, 3), "t");
    EXPECT_EQ(s.g.tag(1, 4), "");
    EXPECT_EQ(s.g.tag(1, 5), "t");
}
