/*
 * Checks the stopwatch keyboard shortcuts, the keep-on-top helper and the screen registry with its
 * faked screens. The Touches fixture installs the shortcut handling and a factory that hands out
 * its own ChronoEssai, whose overridden commands only count calls. Each key goes to a counting
 * Ecran widget as a press and a release, so a count of 0 there means the shortcut consumed the
 * key. Settings are reset to their defaults with ToucheChronoSansCtrl at 0 for every test, and the
 * destructor forgets the stopwatch and removes the factory.
 */
#include "core/Etat.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "support/EcranFactice.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

class ChronoEssai : public Chronometre
{
public:
    QWidget fenetreChrono;
    // Stands for btVisible; the tests set it to let Ctrl+F12 reach Bt_Click.
    bool sonterminal = false;
    int departs = 0, remises = 0, arrets = 0;

    QWidget* fenetre() override { return &fenetreChrono; }
    QPoint positionEnregistree() const override { return {120, 80}; }
    bool btVisible() const override { return sonterminal; }
    void cmdStartStop_Click() override { ++departs; }
    void cmdReset_Click() override { ++remises; }
    void Bt_Click() override { ++arrets; }
};

// A screen that counts the keys it receives.
class Ecran : public QWidget
{
public:
    int touches = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++touches; }
    void keyReleaseEvent(QKeyEvent*) override { ++touches; }
};

class Touches : public ::testing::Test
{
protected:
    ChronoEssai chrono;
    Ecran ecran;
    int fabrications = 0;

    Touches()
    {
        InstallerTouchesChrono();
        // fabrications counts how often LeChrono had to build the stopwatch through this factory.
        InstallerChrono([this] {
            ++fabrications;
            return &chrono;
        });
        TamponParametresGeneraux = ParametresGenerauxParDefaut();
        TamponParametresGeneraux.fixerEntier(ParametresGeneraux::ToucheChronoSansCtrl, 0);
    }
    ~Touches() override
    {
        // The factory captures this fixture and returns its member, so both go when the fixture is
        // destroyed.
        OublierChrono();
        InstallerChrono({});
    }
    void ouvrirChrono()
    {
        // Builds the stopwatch through the factory, then sets the loaded and visible flags that
        // the shortcut handling reads.
        LeChrono();
        ChronoCharge = true;
        ChronoVisible = true;
        chrono.fenetreChrono.move(chrono.positionEnregistree());
        chrono.fenetreChrono.show();
    }
    void taper(Qt::Key touche, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Each call delivers two events straight to ecran, so a key that passes through adds 2 to
        // ecran.touches.
        QKeyEvent appui(QEvent::KeyPress, touche, m);
        QKeyEvent relache(QEvent::KeyRelease, touche, m);
        QApplication::sendEvent(&ecran, &appui);
        QApplication::sendEvent(&ecran, &relache);
    }
};

} // namespace

TEST_F(Touches, PauseCacheEtRemontreLeChronoSansLArreter)
{
    ouvrirChrono();
    taper(Qt::Key_Pause);
    EXPECT_FALSE(ChronoVisible);
    EXPECT_FALSE(chrono.fenetreChrono.isVisible());
    EXPECT_TRUE(chrono.fenetreChrono.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    chrono.fenetreChrono.move(500, 500);
    taper(Qt::Key_Pause);
    EXPECT_TRUE(ChronoVisible);
    EXPECT_TRUE(chrono.fenetreChrono.isVisible());
    // Showing it again moves the window from 500,500 back to positionEnregistree().
    EXPECT_EQ(chrono.fenetreChrono.pos(), QPoint(120, 80));   // back at its saved position
    EXPECT_EQ(chrono.departs + chrono.remises, 0);
    EXPECT_EQ(ecran.touches, 0);                              // the keys are not passed on
    // Hiding and showing reuse the stopwatch built by ouvrirChrono.
    EXPECT_EQ(fabrications, 1);
}

TEST_F(Touches, CtrlF10F11F12)
{
    ouvrirChrono();
    taper(Qt::Key_F10, Qt::ControlModifier);
    taper(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(chrono.departs, 1);
    EXPECT_EQ(chrono.remises, 1);

    // Without Ctrl, or with more than Ctrl, nothing while the option is 0.
    taper(Qt::Key_F10);
    // With the option at 0, F10 acts only with Ctrl alone; Ctrl+Shift does nothing.
    taper(Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(chrono.departs, 1);

    // F12 only while the end-of-time sound plays.
    taper(Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(chrono.arrets, 0);
    chrono.sonterminal = true;
    taper(Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(chrono.arrets, 1);

    // The option: the keys act alone.
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::ToucheChronoSansCtrl, 1);
    taper(Qt::Key_F10);
    EXPECT_EQ(chrono.departs, 2);
    EXPECT_EQ(ecran.touches, 0);
}

TEST_F(Touches, SansChronoOuvertLesTouchesPassent)
{
    taper(Qt::Key_F10, Qt::ControlModifier);
    taper(Qt::Key_Pause);
    // Two keys, each a press and a release, all passed on: 4. The stopwatch is never built.
    EXPECT_EQ(ecran.touches, 4);
    EXPECT_EQ(fabrications, 0);
    EXPECT_EQ(chrono.departs, 0);

    // Other keys always pass, the stopwatch open or not.
    ouvrirChrono();
    taper(Qt::Key_A);
    // Key A adds its two events even while the stopwatch is open.
    EXPECT_EQ(ecran.touches, 6);
}

TEST(Fenetres, GarderAuPremierPlan)
{
    QWidget f;
    f.move(30, 40);
    f.show();
    // -1 sets the stay-on-top flag and -2 clears it; a visible window stays visible either way.
    GarderAuPremierPlan(&f, -1);
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f.isVisible());
    GarderAuPremierPlan(&f, -2);
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f.isVisible());

    // A hidden window stays hidden.
    QWidget cachee;
    GarderAuPremierPlan(&cachee, -1);
    EXPECT_FALSE(cachee.isVisible());
    // A null window is accepted and the call returns.
    GarderAuPremierPlan(nullptr, -1);
}

// A screen faked for one test puts back, at its end, the screen installed
// before it; a name that had none has none again.
TEST(Ecrans, UnEcranFacticeRendLEcranInstalleAvantLui)
{
    int vrai = 0;
    InstallerEcran(QStringLiteral("EcranReel"), [&](QWidget*) { ++vrai; });
    {
        EcranFactice factice(QStringLiteral("EcranReel"));
        EcranFactice neuf(QStringLiteral("EcranNeuf"));
        EXPECT_TRUE(OuvrirEcran(QStringLiteral("EcranReel"), nullptr));
        EXPECT_TRUE(OuvrirEcran(QStringLiteral("EcranNeuf"), nullptr));
        EXPECT_EQ(factice.ouvertures, 1);
        EXPECT_EQ(neuf.ouvertures, 1);
        EXPECT_EQ(vrai, 0);
    }
    EXPECT_TRUE(OuvrirEcran(QStringLiteral("EcranReel"), nullptr));
    EXPECT_EQ(vrai, 1);
    EXPECT_FALSE(EcranInstalle(QStringLiteral("EcranNeuf")));
    // Uninstalls the real screen with an empty function so that it does not outlive the counter it
    // captures.
    InstallerEcran(QStringLiteral("EcranReel"), {});
}
