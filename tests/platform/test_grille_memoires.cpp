// What a painted grid keeps between two paints (texts laid out, number
// texts, pens, the lookup of spans) follows every change; and painting again
// a grid where nothing changed makes nothing per cell.

#include "core/Valeurs.h"
#include "platform/Grille.h"
#include "platform/GrilleDessin.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

// Built with the address sanitizer (as the tests are), whose allocator
// calls a hook at every allocation.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#define PEL_COMPTE_ALLOCATIONS 1
#endif

namespace {

void Peindre()
{
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
}

// A grid of texts, numbers with decimals, long dates, colours, a border, a
// span and numbered rows, in a window of its own.
void Base(Grille& g)
{
    g.definirNombreColonnes(6);
    g.definirNombreLignes(30);
    g.afficherEntetesLignes(true);
    g.definirCouleurSelection(CouleurRVB(0, 120, 215));
    for (int l = 1; l <= 30; ++l) {
        g.definirTexte(1, l, QStringLiteral("Équipe %1").arg(l));
        g.definirTexte(2, l, QStringLiteral("a%1").arg(l + 10));
        g.definirTexte(3, l, QString::number(l * 1.5));
        g.definirTexte(4, l, QStringLiteral("%1/03/2007").arg(l % 28 + 1, 2, 10, QLatin1Char('0')));
        g.definirTexte(6, l, QStringLiteral("ligne %1").arg(l));
    }
    g.definirNombre(Plage::colonne(3), 2);
    FormatCellule date;
    date.genre = GenreCellule::Date;
    date.formatDate = FormatDate::Long;
    g.appliquerFormat(Plage::colonne(4), date);
    g.definirLargeurColonne(4, 2600);
    g.definirCouleurFond(Plage::cellule(2, 5), CouleurRVB(255, 255, 0));
    g.definirBordure(Plage::cellule(1, 6), CoteBordure::Contour, CouleurRVB(200, 0, 0), 1);
    g.ajouterFusion(5, 5, 2, 2);
    g.definirTexte(5, 5, QStringLiteral("fusion"));
    g.definirTexte(3, 0, QStringLiteral("Valeur"));
}

struct Fenetre
{
    QWidget fenetre;
    Grille* g;
    explicit Fenetre(const std::function<void(Grille&)>& preparer, QSize taille = QSize(700, 450))
    {
        auto* l = new QVBoxLayout(&fenetre);
        g = new Grille(&fenetre);
        l->addWidget(g);
        preparer(*g);
        fenetre.resize(taille);
        fenetre.show();
        Peindre();
    }
    QImage image() { return fenetre.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// A grid painted, then changed and painted again, shows what a grid given
// the change before its first paint shows (what it kept was made again), and
// not what it showed before.
TEST(MemoiresGrille, UnChangementApresUnePeintureEstPeint)
{
    struct Cas
    {
        const char* nom;
        std::function<void(Grille&)> changer;
    };
    const Cas cas[] = {
        {"texte", [](Grille& g) { g.definirTexte(2, 3, QStringLiteral("Lyon")); }},
        {"texte de même longueur", [](Grille& g) { g.definirTexte(2, 2, QStringLiteral("b12")); }},
        {"texte sur deux lignes",
         [](Grille& g) {
             g.definirHauteurLigne(4, 700);
             g.definirTexte(2, 4, QStringLiteral("un\r\ndeux"));
         }},
        {"nombre", [](Grille& g) { g.definirTexte(3, 2, QStringLiteral("2.25")); }},
        {"décimales", [](Grille& g) { g.definirNombre(Plage::colonne(3), 0); }},
        {"date longue : noms des jours",
         [](Grille& g) {
             g.definirTextesCalendrier({}, {"Do", "Lu", "Ma", "Me", "Je", "Ve", "Sa"}, {}, {}, "OK", "Annuler");
         }},
        {"couleur du texte", [](Grille& g) { g.definirCouleurTexte(Plage::cellule(2, 2), CouleurRVB(255, 0, 0)); }},
        {"couleur de fond", [](Grille& g) { g.definirCouleurFond(Plage::ligne(3), CouleurRVB(0, 200, 0)); }},
        {"gras", [](Grille& g) { g.definirGras(Plage::ligne(2), true); }},
        {"police", [](Grille& g) { g.definirPolice(Plage::cellule(1, 3), QStringLiteral("Liberation Serif"), 14); }},
        {"police de la grille",
         [](Grille& g) {
             QFont f = g.font();
             f.setPointSizeF(f.pointSizeF() + 3);
             g.setFont(f);
         }},
        {"alignement", [](Grille& g) { g.definirAlignement(Plage::colonne(2), AlignementH::Droite); }},
        {"bordure", [](Grille& g) { g.definirBordure(Plage::cellule(2, 2), CoteBordure::Bas, 0, 1); }},
        {"quadrillage", [](Grille& g) { g.definirQuadrillage(CouleurRVB(0, 0, 255)); }},
        {"fusion ajoutée", [](Grille& g) { g.ajouterFusion(1, 2, 2, 2); }},
        {"fusion retirée", [](Grille& g) { g.supprimerFusion(5, 5); }},
        {"hauteur de ligne", [](Grille& g) { g.definirHauteurLigne(3, 900); }},
        {"largeur de colonne", [](Grille& g) { g.definirLargeurColonne(1, 500); }},
        {"ligne masquée", [](Grille& g) { g.masquerLigne(2, true); }},
        {"sélection", [](Grille& g) { g.selectionnerBloc(Plage::bloc(2, 2, 3, 4)); }},
        {"cellule active", [](Grille& g) { g.definirCelluleActive(3, 1); }},
        {"en-têtes de lignes en lettres", [](Grille& g) { g.definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Lettres); }},
        {"texte d'en-tête", [](Grille& g) { g.definirTexte(2, 0, QStringLiteral("Club")); }},
    };
    QImage avant;
    {
        Fenetre f(Base);
        avant = f.image();
    }
    for (const Cas& c : cas) {
        QImage change;
        {
            Fenetre f(Base);
            c.changer(*f.g);
            Peindre();
            change = f.image();
        }
        Fenetre neuve([&](Grille& g) {
            Base(g);
            c.changer(g);
        });
        EXPECT_NE(change, avant) << c.nom;
        EXPECT_EQ(change, neuve.image()) << c.nom;
    }
}

// The lookup of spans follows every change of them: added, removed, moved by
// rows and columns inserted or deleted, all removed.
TEST(MemoiresGrille, LesFusionsSontTrouvees)
{
    Grille g;
    g.definirNombreColonnes(8);
    g.definirNombreLignes(20);
    auto fusion = [&](int c, int l) { return g.fusion(c, l); };
    EXPECT_FALSE(fusion(2, 2));
    g.ajouterFusion(2, 2, 3, 2);
    g.ajouterFusion(6, 10, 1, 4);
    EXPECT_EQ(fusion(4, 3), Plage::bloc(2, 2, 4, 3));
    EXPECT_EQ(fusion(6, 13), Plage::bloc(6, 10, 6, 13));
    EXPECT_FALSE(fusion(5, 3));
    EXPECT_FALSE(fusion(6, 14));
    g.insererLignes(1, 2);   // both move down two rows
    EXPECT_FALSE(fusion(2, 2));
    EXPECT_EQ(fusion(2, 4), Plage::bloc(2, 4, 4, 5));
    EXPECT_EQ(fusion(6, 15), Plage::bloc(6, 12, 6, 15));
    g.supprimerColonnes(1, 1);   // both move left one column
    EXPECT_EQ(fusion(1, 4), Plage::bloc(1, 4, 3, 5));
    EXPECT_EQ(fusion(5, 12), Plage::bloc(5, 12, 5, 15));
    g.supprimerFusion(1, 4);
    EXPECT_FALSE(fusion(1, 4));
    EXPECT_FALSE(fusion(2, 5));
    EXPECT_TRUE(fusion(5, 12));
    g.ajouterFusion(4, 11, 2, 2);   // overlaps the one of column 5, which goes
    EXPECT_EQ(fusion(5, 12), Plage::bloc(4, 11, 5, 12));
    EXPECT_FALSE(fusion(5, 14));
    g.supprimerToutesFusions();
    EXPECT_FALSE(fusion(4, 11));
    // Header spans are found the same way.
    g.definirNombreLignesEntete(2);
    g.ajouterFusion(1, -1000, 3, 1);
    EXPECT_EQ(fusion(3, -1000), Plage::bloc(1, 0, 3, 0));   // the first header row is row 0
    EXPECT_FALSE(fusion(3, -999));
    EXPECT_FALSE(fusion(4, -1000));
}

// A fill made while the painting is suspended resets the view once: the
// current cell, the selection and the marks end where the rows' and
// columns' signals would have put them (the same changes made with the
// painting on, one signal each), and the scroll position stays.
TEST(MemoiresGrille, UnRemplissageGardeCelluleActiveEtSelection)
{
    struct Cas
    {
        const char* nom;
        ModeSelection mode;
        std::function<void(Grille&)> selectionner, changer;
    };
    const auto bloc = [](Grille& g) {
        g.definirCelluleActive(3, 5);
        g.selectionnerBloc(Plage::bloc(2, 4, 4, 6));
    };
    const auto basse = [](Grille& g) {
        g.definirCelluleActive(5, 30);
        g.selectionnerBloc(Plage::bloc(4, 28, 6, 33));
    };
    const auto lignes = [](Grille& g) {
        g.selectionnerLigne(3, true);
        g.selectionnerLigne(7, true);
        g.selectionnerLigne(25, true);
    };
    const auto remplir = [](int n) {
        return [n](Grille& g) {
            g.definirNombreLignes(0);
            g.definirNombreLignes(n);
            for (int l = 1; l <= n; ++l)
                g.definirTexte(1, l, QStringLiteral("x%1").arg(l));
        };
    };
    const auto nombre = [](int n) { return [n](Grille& g) { g.definirNombreLignes(n); }; };
    const Cas cas[] = {
        {"vidée puis remplie", ModeSelection::Cellules, bloc, remplir(40)},
        {"agrandie", ModeSelection::Cellules, bloc, nombre(50)},
        {"réduite au-dessus du bloc", ModeSelection::Cellules, basse, nombre(20)},
        {"réduite dans le bloc", ModeSelection::Cellules, basse, nombre(31)},
        {"réduite à rien puis agrandie", ModeSelection::Cellules, basse, [](Grille& g) {
             g.definirNombreLignes(0);
             g.definirNombreLignes(10);
         }},
        {"lignes insérées", ModeSelection::Cellules, bloc, [](Grille& g) { g.insererLignes(3, 2); }},
        {"lignes supprimées", ModeSelection::Cellules, bloc, [](Grille& g) { g.supprimerLignes(4, 3); }},
        {"premières lignes supprimées", ModeSelection::Cellules, bloc, [](Grille& g) { g.supprimerLignes(1, 6); }},
        {"colonnes retirées", ModeSelection::Cellules, bloc, [](Grille& g) { g.definirNombreColonnes(2); }},
        {"colonnes insérées", ModeSelection::Cellules, bloc, [](Grille& g) { g.insererColonnes(1, 2); }},
        {"une ligne : réduite", ModeSelection::LigneUnique,
         [](Grille& g) { g.definirCelluleActive(2, 30); }, nombre(20)},
        {"une ligne : vidée", ModeSelection::LigneUnique,
         [](Grille& g) { g.definirCelluleActive(2, 30); }, remplir(40)},
        {"lignes multiples : réduite", ModeSelection::LignesMultiples, lignes, nombre(20)},
        {"lignes étendues : lignes supprimées", ModeSelection::LignesEtendues, lignes,
         [](Grille& g) { g.supprimerLignes(2, 3); }},
        {"cellule choisie pendant le remplissage", ModeSelection::Cellules, bloc, [](Grille& g) {
             g.definirNombreLignes(0);
             g.definirNombreLignes(40);
             g.definirCelluleActive(2, 8);
             g.definirNombreLignes(45);
         }},
    };
    // What the user and the screens read of the current cell and selection.
    auto etat = [](Grille& g) {
        const auto b = g.blocSelectionne();
        QStringList s{QStringLiteral("active %1,%2 %3").arg(g.colonneActive()).arg(g.ligneActive())
                          .arg(g.currentIndex().isValid())};
        if (b)
            s << QStringLiteral("bloc %1,%2-%3,%4").arg(b->col1).arg(b->ligne1).arg(b->col2).arg(b->ligne2);
        s << QStringLiteral("blocs %1").arg(g.nombreBlocsSelectionnes());
        for (int l : g.lignesSelectionnees())
            s << QString::number(l);
        return s.join(u' ').toStdString();
    };
    for (const Cas& c : cas) {
        auto preparer = [&](Grille& g) {
            Base(g);
            g.definirNombreLignes(40);
            g.definirModeSelection(c.mode);
        };
        Fenetre avecSignaux(preparer), suspendue(preparer);
        for (Fenetre* f : {&avecSignaux, &suspendue}) {
            c.selectionner(*f->g);
            // Shown from the top: a suspended fill keeps the scroll position
            // that rows removed one signal at a time would lose.
            f->g->definirPremiereLigne(1);
            Peindre();
        }
        c.changer(*avecSignaux.g);
        {
            SuspensionAffichage s(*suspendue.g);
            c.changer(*suspendue.g);
        }
        Peindre();
        EXPECT_EQ(etat(*suspendue.g), etat(*avecSignaux.g)) << c.nom;
        EXPECT_EQ(suspendue.image(), avecSignaux.image()) << c.nom;
    }
}

// A new fill of a grid scrolled down resets the view once, and keeps its
// first row shown, its current cell and its selected block.
TEST(MemoiresGrille, UnRemplissageGardeLeDefilement)
{
    Fenetre f([](Grille& g) {
        Base(g);
        g.definirNombreLignes(60);
    });
    Grille& g = *f.g;
    g.definirCelluleActive(3, 25);
    g.selectionnerBloc(Plage::bloc(2, 24, 4, 26));
    g.definirPremiereLigne(20);
    Peindre();
    ASSERT_EQ(g.premiereLigne(), 20);
    int reinitialisations = 0, lignes = 0;
    QObject::connect(g.model(), &QAbstractItemModel::modelReset, [&] { ++reinitialisations; });
    QObject::connect(g.model(), &QAbstractItemModel::rowsInserted, [&] { ++lignes; });
    QObject::connect(g.model(), &QAbstractItemModel::rowsRemoved, [&] { ++lignes; });
    {
        SuspensionAffichage s(g);
        g.definirNombreLignes(60);   // unchanged
        g.definirNombreLignes(70);
        for (int l = 1; l <= 70; ++l)
            g.definirTexte(2, l, QStringLiteral("y%1").arg(l));
    }
    Peindre();
    EXPECT_EQ(reinitialisations, 1);
    EXPECT_EQ(lignes, 0);
    EXPECT_EQ(g.premiereLigne(), 20);
    EXPECT_EQ(g.colonneActive(), 3);
    EXPECT_EQ(g.ligneActive(), 25);
    EXPECT_EQ(g.blocSelectionne(), Plage::bloc(2, 24, 4, 26));
    EXPECT_EQ(g.texte(2, 70), QStringLiteral("y70"));
}

#if defined(PEL_COMPTE_ALLOCATIONS)

int Allocations = 0;
bool Compter = false;

void CrochetMalloc(const volatile void*, size_t)
{
    if (Compter)
        ++Allocations;
}

void CrochetFree(const volatile void*) {}

// The allocations made while `f` runs.
int AllocationsDe(const std::function<void()>& f)
{
    static const bool installe = __sanitizer_install_malloc_and_free_hooks(CrochetMalloc, CrochetFree) != 0;
    EXPECT_TRUE(installe);
    Allocations = 0;
    Compter = true;
    f();
    Compter = false;
    return Allocations;
}

// Painting again every cell of a grid where nothing changed, headers
// included, makes nothing at all; a repaint of the whole view costs about
// the same for 4 cells as for 180 (what it makes is Qt's, per paint).
TEST(MemoiresGrille, RepeindreSansChangementNAllouePasParCellule)
{
    auto grille = [](int lignes, int colonnes) {
        return [=](Grille& g) {
            Base(g);
            g.definirNombreLignes(lignes);
            g.definirNombreColonnes(colonnes);
            g.definirCelluleActive(1, 1);
            g.selectionnerBloc(Plage::bloc(1, 1, colonnes, 1));
        };
    };
    Fenetre petite(grille(2, 2), QSize(900, 900)), grande(grille(30, 6), QSize(900, 900));

    Grille& g = *grande.g;
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    auto toutesLesCellules = [&] {
        // Internal rows and columns: the header row and column are the first.
        for (int i = 0; i <= g.nombreLignes(); ++i)
            for (int j = 0; j <= g.nombreColonnes(); ++j)
                DessinerCellule(&p, QRect(0, 0, 180, 19), g, i, j, i == 1, i == 1 && j == 1);
    };
    toutesLesCellules();
    EXPECT_EQ(AllocationsDe(toutesLesCellules), 0);

    auto repeindre = [](Grille& g) {
        return AllocationsDe([&] {
            g.viewport()->repaint();
            g.horizontalHeader()->viewport()->repaint();
            g.verticalHeader()->viewport()->repaint();
        });
    };
    repeindre(*petite.g);
    repeindre(*grande.g);
    const int a = repeindre(*petite.g), b = repeindre(*grande.g);
    std::cout << "allocations d'une peinture sans changement : 4 cellules " << a << ", 180 cellules " << b
              << std::endl;
    EXPECT_LT(b - a, (180 - 4) / 4);
}

#endif

} // namespace

// A grid line filled as a rectangle lights the very pixels the pen would:
// both ends, through a translation, a clip, on both image formats of the
// screen; a pen that cannot be filled (dotted, translucent, wide, slanted
// line, scaled painter) is drawn by the pen.
TEST(MemoiresGrille, UnTraitRempliAllumeLesPixelsDuCrayon)
{
    struct Cas
    {
        const char* nom;
        QPoint a, b;
        QPen pen;
        QPoint decalage;
        QRect clip;
        double echelle = 1;
    };
    const QPen gris(QColor(192, 192, 192), 0), entetes(QColor(160, 160, 160), 0);
    const Cas cas[] = {
        {"vertical", {10, 2}, {10, 30}, gris, {}, {}},
        {"horizontal", {3, 12}, {40, 12}, gris, {}, {}},
        {"à l'envers", {40, 12}, {3, 12}, entetes, {}, {}},
        {"un point", {7, 7}, {7, 7}, gris, {}, {}},
        {"décalé", {0, 0}, {0, 25}, gris, {5, 9}, {}},
        {"coupé", {2, 20}, {60, 20}, entetes, {}, QRect(10, 0, 20, 40)},
        {"décalé et coupé", {4, 0}, {4, 40}, gris, {3, -5}, QRect(0, 10, 64, 12)},
        {"au bord de l'image", {63, 0}, {63, 47}, gris, {}, {}},
        {"pointillé", {2, 5}, {50, 5}, QPen(QColor(192, 192, 192), 0, Qt::DotLine), {}, {}},
        {"translucide", {2, 5}, {50, 5}, QPen(QColor(0, 0, 255, 100), 0), {}, {}},
        {"épais", {2, 5}, {50, 5}, QPen(QColor(0, 0, 0), 2), {}, {}},
        {"oblique", {2, 5}, {50, 30}, gris, {}, {}},
        {"à l'échelle", {2, 5}, {30, 5}, gris, {}, {}, 1.5},
    };
    for (const Cas& c : cas) {
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage attendu(64, 48, format), obtenu(64, 48, format);
            attendu.fill(Qt::white);
            obtenu.fill(Qt::white);
            for (QImage* image : {&attendu, &obtenu}) {
                QPainter p(image);
                p.translate(c.decalage);
                p.scale(c.echelle, c.echelle);
                if (!c.clip.isNull())
                    p.setClipRect(c.clip);
                p.setPen(c.pen);
                if (image == &attendu)
                    p.drawLine(c.a, c.b);
                else
                    TracerTrait(&p, c.a, c.b);
            }
            EXPECT_EQ(obtenu, attendu) << c.nom << " format " << int(format);
            EXPECT_NE(obtenu, [] {
                QImage blanc(64, 48, QImage::Format_RGB32);
                blanc.fill(Qt::white);
                return blanc;
            }().convertToFormat(format)) << c.nom;
        }
    }
}

// The grid's scroll bars, whose looks are kept, show what the application's
// style paints for each position and state, and follow every change.
TEST(MemoiresGrille, LesBarresDeDefilementMontrentLeStyle)
{
    Fenetre f([](Grille& g) {
        g.definirNombreColonnes(40);
        g.definirNombreLignes(200);
    });
    QScrollBar* barres[] = {f.g->horizontalScrollBar(), f.g->verticalScrollBar()};
    struct Cas
    {
        const char* nom;
        std::function<void(QScrollBar&)> faire;
    };
    const Cas cas[] = {
        {"au début", [](QScrollBar& b) { b.setValue(b.minimum()); }},
        {"au milieu", [](QScrollBar& b) { b.setValue((b.minimum() + b.maximum()) / 2); }},
        {"à la fin", [](QScrollBar& b) { b.setValue(b.maximum()); }},
        {"souris sur la flèche",
         [](QScrollBar& b) {
             QTest::mouseMove(&b, QPoint(3, 3));
         }},
        {"flèche pressée",
         [](QScrollBar& b) {
             QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(b.width() - 3, b.height() - 3));
         }},
        {"relâchée", [](QScrollBar& b) { QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(b.width() - 3, b.height() - 3)); }},
        {"grille inactive", [&](QScrollBar&) { f.g->setEnabled(false); }},
    };
    for (QScrollBar* b : barres) {
        ASSERT_TRUE(b->isVisible());
        f.g->setEnabled(true);
        QImage avant;
        for (const Cas& c : cas) {
            c.faire(*b);
            Peindre();
            const QImage gardee = b->grab().toImage();
            b->setStyle(QApplication::style());
            const QImage style = b->grab().toImage();
            b->setStyle(StyleBarresGrille());
            EXPECT_EQ(gardee, style) << c.nom << (b->orientation() == Qt::Horizontal ? " horizontale" : " verticale");
            EXPECT_NE(gardee, avant) << c.nom;
            avant = gardee;
        }
    }
}

// Thousands of spans laid as a screen lays them, laid again the same, then
// one over several of them, and rows inserted inside one: the grid's spans
// and the view's agree at every step.
TEST(MemoiresGrille, FusionsParMilliersEtSpansDeLaVue)
{
    Grille g;
    g.definirNombreColonnes(6);
    g.definirNombreLignes(5 * 2000);
    auto poser = [&] {
        SuspensionAffichage suspension(g);
        g.supprimerToutesFusions();
        for (int k = 0; k < 2000; ++k) {
            const int r = 5 * k + 1;
            g.ajouterFusion(1, r, 1, 5);
            g.ajouterFusion(2, r, 1, 5);
            g.ajouterFusion(3, r + 1, 3, 4);
        }
    };
    // The view's span of data cell (c, l), as a block.
    auto vue = [&](int c, int l) {
        return Plage::bloc(c, l, c + g.columnSpan(l - 1, c - 1) - 1, l + g.rowSpan(l - 1, c - 1) - 1);
    };
    poser();
    EXPECT_EQ(g.fusion(5, 10), Plage::bloc(3, 7, 5, 10));
    EXPECT_EQ(vue(3, 7), Plage::bloc(3, 7, 5, 10));
    EXPECT_EQ(vue(1, 9996), Plage::bloc(1, 9996, 1, 10000));
    poser();
    EXPECT_EQ(vue(3, 7), Plage::bloc(3, 7, 5, 10));
    EXPECT_EQ(vue(2, 9996), Plage::bloc(2, 9996, 2, 10000));

    // Over column 2 of two matches and columns 3 to 5 of the first: those
    // three go, the others stay.
    g.ajouterFusion(2, 9, 2, 3);
    EXPECT_EQ(g.fusion(3, 11), Plage::bloc(2, 9, 3, 11));
    EXPECT_EQ(vue(2, 9), Plage::bloc(2, 9, 3, 11));
    for (auto [c, l] : {std::pair{2, 6}, {4, 8}, {2, 13}}) {
        EXPECT_FALSE(g.estDansFusion(c, l)) << c << ' ' << l;
        EXPECT_EQ(vue(c, l), Plage::cellule(c, l)) << c << ' ' << l;
    }
    EXPECT_EQ(g.fusion(1, 8), Plage::bloc(1, 6, 1, 10));
    EXPECT_EQ(g.fusion(4, 13), Plage::bloc(3, 12, 5, 15));

    // A row inserted inside the spans of rows 6 to 10: they grow, in the
    // grid and in the view; spans laid after it find the moved ones.
    g.insererLignes(8, 1);
    EXPECT_EQ(g.fusion(1, 11), Plage::bloc(1, 6, 1, 11));
    EXPECT_EQ(vue(1, 6), Plage::bloc(1, 6, 1, 11));
    g.ajouterFusion(1, 11, 1, 2);
    EXPECT_FALSE(g.estDansFusion(1, 6));
    EXPECT_EQ(vue(1, 6), Plage::cellule(1, 6));
    EXPECT_EQ(vue(1, 11), Plage::bloc(1, 11, 1, 12));
    EXPECT_EQ(vue(1, 13), Plage::cellule(1, 13));
}
