// What a grid shows on the screen after a change: every change is painted,
// and a fill paints the cells and headers only.

#include "core/Valeurs.h"
#include "platform/Grille.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMap>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts the paint events each widget receives.
class Peintures : public QObject
{
public:
    Peintures() { qApp->installEventFilter(this); }
    ~Peintures() override { qApp->removeEventFilter(this); }
    int de(const QWidget* w) const { return m_n.value(w); }
    void oublier() { m_n.clear(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++m_n[o];
        return false;
    }

private:
    QMap<const QObject*, int> m_n;
};

// Handles what the change left to do: the view lays out and updates resized
// rows on a timer of its own, whose updates are painted on the next turn.
void Peindre()
{
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
}

// A window holding a grid of 40 rows (more than it shows) and 6 columns,
// shown and painted.
struct FenetreGrille
{
    QWidget fenetre;
    Grille* g;
    FenetreGrille()
    {
        auto* l = new QVBoxLayout(&fenetre);
        g = new Grille(&fenetre);
        l->addWidget(g);
        g->definirNombreColonnes(6);
        remplir(QStringLiteral("a"));
        fenetre.resize(600, 400);
        fenetre.show();
        Peindre();
    }
    // The way the screens fill a grid: emptied, sized and written while its
    // painting is suspended.
    void remplir(const QString& prefixe)
    {
        SuspensionAffichage s(*g);
        g->definirNombreLignes(0);
        g->definirNombreLignes(40);
        for (int l = 1; l <= 40; ++l)
            for (int c = 1; c <= 6; ++c)
                g->definirTexte(c, l, prefixe + QString::number(l * 10 + c));
    }
    // What the window shows on the screen now, and what painting it aNeuf
    // gives.
    QImage ecran() const
    {
        return fenetre.windowHandle()->screen()->grabWindow(fenetre.winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    QImage aNeuf() { return fenetre.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Every change, made directly or while the painting is suspended, shows on
// the screen once the events are handled: the screen is what painting the
// window aNeuf gives, and differs from what it showed before.
TEST(PeintureGrille, ChaqueChangementEstPeint)
{
    struct Cas
    {
        const char* nom;
        std::function<void(Grille&)> changer;
    };
    const Cas cas[] = {
        {"texte", [](Grille& g) { g.definirTexte(2, 3, QStringLiteral("Marseille")); }},
        {"couleur de fond", [](Grille& g) { g.definirCouleurFond(Plage::cellule(3, 2), CouleurRVB(200, 0, 0)); }},
        {"couleur du texte", [](Grille& g) { g.definirCouleurTexte(Plage::ligne(4), CouleurRVB(0, 0, 255)); }},
        {"bordure", [](Grille& g) { g.definirBordure(Plage::cellule(2, 2), CoteBordure::Contour, 0, 1); }},
        {"fusion", [](Grille& g) { g.ajouterFusion(1, 2, 3, 2); }},
        {"hauteur de ligne", [](Grille& g) { g.definirHauteurLigne(2, 900); }},
        {"ligne masquée", [](Grille& g) { g.masquerLigne(1, true); }},
        {"colonne masquée", [](Grille& g) { g.masquerColonne(2, true); }},
        {"cellule active", [](Grille& g) { g.definirCelluleActive(4, 5); }},
        {"bloc sélectionné", [](Grille& g) { g.selectionnerBloc(Plage::bloc(2, 2, 4, 6)); }},
        {"en-tête de colonne", [](Grille& g) { g.definirTexte(3, 0, QStringLiteral("Équipe")); }},
        {"en-têtes de lignes montrés", [](Grille& g) { g.afficherEntetesLignes(true); }},
        {"défilement", [](Grille& g) { g.definirPremiereLigne(20); }},
        {"lignes retirées", [](Grille& g) { g.definirNombreLignes(3); }},
    };
    for (bool suspendue : {false, true}) {
        for (const Cas& c : cas) {
            FenetreGrille f;
            f.g->afficherEntetesLignes(false);
            Peindre();
            const QImage avant = f.ecran();
            ASSERT_EQ(avant, f.aNeuf()) << c.nom;
            if (suspendue) {
                SuspensionAffichage s(*f.g);
                c.changer(*f.g);
            } else {
                c.changer(*f.g);
            }
            Peindre();
            const QImage apres = f.ecran();
            EXPECT_NE(apres, avant) << c.nom << " suspendue " << suspendue;
            EXPECT_EQ(apres, f.aNeuf()) << c.nom << " suspendue " << suspendue;
        }
    }
}

// A new fill of the same size paints the cells (and nothing else when the
// headers did not change): neither the scroll bars nor the frame nor the
// window behind the grid.
TEST(PeintureGrille, UnRemplissagePeintLesCellulesSeules)
{
    FenetreGrille f;
    ASSERT_TRUE(f.g->verticalScrollBar()->isVisible());
    Peintures p;
    f.remplir(QStringLiteral("b"));
    Peindre();
    EXPECT_GE(p.de(f.g->viewport()), 1);
    EXPECT_EQ(p.de(f.g->verticalScrollBar()), 0);
    EXPECT_EQ(p.de(f.g->horizontalScrollBar()), 0);
    EXPECT_EQ(p.de(f.g), 0);
    EXPECT_EQ(p.de(&f.fenetre), 0);
    EXPECT_EQ(f.ecran(), f.aNeuf());
    EXPECT_EQ(f.g->texte(6, 40), QStringLiteral("b406"));
}

} // namespace
