// Every top-level window fitted to the desktop's work area, whatever opens
// it: on a laptop's desktop (a screen of 1366 × 768, a panel of 30 pixels at
// the bottom, a window manager's title bar of 30 pixels and borders of 4).

#include "platform/TailleFenetre.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QRect ZonePortable(0, 0, 1366, 738);

class AjustementFenetres : public ::testing::Test
{
protected:
    AjustementFenetres() { SimulerBureau(Bureau{QRect(0, 0, 1366, 768), ZonePortable, QMargins(4, 30, 4, 4)}); }
    ~AjustementFenetres() override { SimulerBureau(std::nullopt); }

    static void montrer(QWidget& w)
    {
        w.show();
        QApplication::processEvents();
    }

    static std::string Geometrie(const QWidget& w)
    {
        const QRect c = CadreALEcran(&w);
        return QStringLiteral("cadre %1×%2 en (%3,%4)").arg(c.width()).arg(c.height()).arg(c.x()).arg(c.y()).toStdString();
    }
};

// The kinds of top-level windows the program opens: a window of its own,
// a dialog over another window, a main window.
std::unique_ptr<QWidget> Fenetre(int genre, QWidget* sous)
{
    switch (genre) {
    case 0: return std::make_unique<QWidget>();
    case 1: return std::make_unique<QDialog>(sous);
    default: return std::make_unique<QMainWindow>();
    }
}

TEST_F(AjustementFenetres, ChaqueFenetreOuvreAvecSonCadreDansLaZoneDeTravail)
{
    struct Cas
    {
        QSize design;
        std::optional<QPoint> demandee;   // where the program asks it to open
        QSize attendue;
    };
    const Cas cas[] = {
        {{800, 500}, {}, {800, 500}},           // fits: its design size
        {{1180, 760}, {}, {1180, 704}},         // too tall by its frame and the panel
        {{1400, 600}, {}, {1358, 600}},         // too wide
        {{1500, 900}, {}, {1358, 704}},         // both
        {{800, 500}, QPoint(900, 400), {800, 500}},   // asked past the bottom right corner
        {{800, 500}, QPoint(-60, -20), {800, 500}},   // asked past the top left corner
        {{1352, 724}, QPoint(0, 51), {1352, 704}},
    };
    QWidget dessous;
    dessous.resize(300, 200);
    montrer(dessous);
    for (int genre = 0; genre < 3; ++genre)
        for (const Cas& c : cas) {
            const std::unique_ptr<QWidget> w = Fenetre(genre, &dessous);
            w->resize(c.design);
            if (c.demandee)
                w->setGeometry(QRect(*c.demandee, c.design));
            montrer(*w);
            SCOPED_TRACE(testing::Message() << "genre " << genre << ", " << c.design.width() << "×" << c.design.height());
            EXPECT_EQ(w->size(), c.attendue);
            EXPECT_TRUE(ZonePortable.contains(CadreALEcran(w.get()))) << Geometrie(*w);
        }
}

TEST_F(AjustementFenetres, UnDialogueSeCentreSurSaFenetre)
{
    // The fitting leaves a dialog where it puts itself, over the middle of
    // the window it opens over, and does not hold it in the top left
    // corner as a window moved by the program.
    const QRect dessous[] = {QRect(300, 200, 400, 300), QRect(50, 40, 700, 500)};
    for (const QRect& r : dessous) {
        QWidget f;
        f.setGeometry(r);
        montrer(f);
        QDialog d(&f);
        d.resize(300, 200);
        montrer(d);
        SCOPED_TRACE(testing::Message() << Geometrie(d));
        EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d)));
        EXPECT_NEAR(d.geometry().center().x(), f.geometry().center().x(), 2);
        EXPECT_NEAR(d.geometry().center().y(), f.geometry().center().y(), 2);
    }
}

TEST_F(AjustementFenetres, UneFenetreAgrandiePourUnePageEstAjusteeDeNouveau)
{
    QDialog d;
    d.setGeometry(700, 300, 600, 400);
    montrer(d);
    // It fits where it was asked: left there.
    EXPECT_EQ(d.geometry(), QRect(700, 300, 600, 400));
    // A second page asks for more room than the laptop has below it.
    d.resize(1042, 705);
    QApplication::processEvents();
    EXPECT_EQ(d.size(), QSize(1042, 704));
    EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
}

TEST_F(AjustementFenetres, LePlacementDuSystemeEstAjusteLesDeplacementsDeLUtilisateurNon)
{
    QDialog d;
    d.resize(600, 400);
    montrer(d);
    QWindow* f = d.windowHandle();
    ASSERT_TRUE(f);
    // The window manager places it as it maps it, past the panel.
    f->setGeometry(QRect(900, 500, 600, 400));
    QApplication::processEvents();
    EXPECT_EQ(d.size(), QSize(600, 400));
    EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
    // Then the user drags it half under the panel: it stays there.
    f->setGeometry(QRect(900, 500, 600, 400));
    QApplication::processEvents();
    EXPECT_EQ(d.geometry(), QRect(900, 500, 600, 400));
    // Shown again, it is placed again.
    d.hide();
    montrer(d);
    EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
}

} // namespace
