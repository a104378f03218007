// Windows opened on a real laptop's desktop (an X server of 1366 × 768,
// openbox, a panel of 30 pixels along the bottom): each opens with its
// whole frame inside the work area, as the X server shows it, whatever the
// order in which the X server, the window manager and Qt tell the program
// where the window lies and which frame it has.

#include "bureau/BureauX.h"

#include "matchgrid/EssaiJx.h"
#include "platform/Ecrans.h"
#include "platform/TailleFenetre.h"
#include "players/Buteurs2.h"
#include "players/EcransJoueurs.h"
#include "players/Evenements.h"
#include "support/FenetreModale.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class BureauPortable : public EcranJx
{
protected:
    void SetUp() override
    {
        // On another desktop the run measures nothing it is for: it fails.
        ASSERT_TRUE(SurLeBureau({EcranPortable}));
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), ZoneDeTravailPortable);
    }

    void TearDown() override
    {
        InstallerEcran(QStringLiteral("classbut"), {});
        InstallerEcran(QStringLiteral("Buteurs2"), {});
        InstallerEcran(QStringLiteral("Evenements"), {});
        EcranJx::TearDown();
    }
};

// Where the X server shows a window once it is shown and the program and
// the X server agree on its place (the window manager has placed it and
// the program's own moves have reached it); none if they never agree.
std::optional<QRect> CadreUneFoisPlace(QWidget& w)
{
    if (!QTest::qWaitForWindowExposed(&w))
        return std::nullopt;
    std::optional<QRect> cadre;
    const bool place = QTest::qWaitFor(
        [&] {
            cadre = CadreSurLeServeur(w);
            return cadre && PlaceSurLeServeur(w) == w.geometry();
        },
        20000);
    return place ? cadre : std::nullopt;
}

// A window of type T opened by a button (a modal window: its loop runs
// until it closes): where the X server shows it once it is placed.
template <class T> std::optional<QRect> OuvrirEtRelever(QPushButton* bouton)
{
    bool vue = false;
    std::optional<QRect> cadre;
    PendantLaFenetreModale<T> pendant([&](T& w) {
        vue = true;
        cadre = CadreUneFoisPlace(w);
        w.close();
    });
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_TRUE(vue);
    return cadre;
}

} // namespace

// « Saisies diverses » and « Composition des équipes », opened from the
// match grid again and again, the grid where the user left it: where the
// window, centred over the grid, would start past the left edge (the grid
// near it), past the right edge, above the work area, and inside.
TEST_F(BureauPortable, LesSaisiesEtLesCompositionsSOuvrentDansLaZoneDeTravail)
{
    InstallerEcransJoueurs();
    creer(1, 2, 4);
    jx& grille = ouvrirParLAccueil();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grille));
    const QPoint placesDeLaGrille[] = {{30, 35}, {180, 30}, {60, 21}, {90, 40}};
    const struct
    {
        const char* nom;
        std::function<std::optional<QRect>()> ouvrir;
    } fenetres[] = {
        {"Saisies diverses", [&] { return OuvrirEtRelever<Buteurs2>(grille.Bt[4]); }},
        {"Composition des équipes", [&] { return OuvrirEtRelever<Evenements>(grille.Bt[28]); }},
    };
    for (int tour = 0; tour < 3; ++tour)
        for (const QPoint& place : placesDeLaGrille) {
            // The user moves the grid.
            OutilX(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"),
                                               QString::number(grille.winId()), QString::number(place.x()),
                                               QString::number(place.y())});
            ASSERT_TRUE(QTest::qWaitFor([&] { return grille.geometry().topLeft() == place; }, 20000));
            for (const auto& f : fenetres) {
                SCOPED_TRACE(testing::Message() << f.nom << ", la grille en " << place.x() << "," << place.y());
                grille.G1->definirCelluleActive(3, 2);
                const std::optional<QRect> cadre = f.ouvrir();
                ASSERT_TRUE(cadre) << "jamais montrée, ou ailleurs que là où le programme la voit";
                EXPECT_TRUE(ZoneDeTravailPortable.contains(*cadre)) << testing::PrintToString(*cadre);
            }
        }
}

// The fitting takes for the frame of a window only what the window manager
// states of it, never what Qt reckons from the windows round it while the
// window manager builds the frame: until the window manager states one, it
// reckons the usual frame; the frame stated, that one.
TEST_F(BureauPortable, LeCadreEstCeluiQueLeGestionnaireDeFenetresDeclare)
{
    QDialog d;
    d.resize(500, 300);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const std::optional<QMargins> declare = CadreDeclare(d);
    ASSERT_TRUE(declare) << "openbox ne déclare aucun cadre";
    EXPECT_EQ(CadreFenetre(&d), *declare);

    const QString id = QString::number(d.winId());
    OutilX(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("-remove"),
                                     QStringLiteral("_NET_FRAME_EXTENTS")});
    ASSERT_FALSE(CadreDeclare(d));
    EXPECT_EQ(CadreFenetre(&d), QMargins(8, 31, 8, 8));

    OutilX(QStringLiteral("xprop"),
           {QStringLiteral("-id"), id, QStringLiteral("-f"), QStringLiteral("_NET_FRAME_EXTENTS"),
            QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_FRAME_EXTENTS"),
            QStringLiteral("3,4,40,6")});
    EXPECT_EQ(CadreFenetre(&d), QMargins(3, 40, 4, 6));
}
