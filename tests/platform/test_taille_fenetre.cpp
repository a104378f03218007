// Every top-level window fitted to the desktop's work area, whatever opens
// it: on a laptop's desktop (a screen of 1366 × 768, a panel of 30 pixels at
// the bottom, a window manager's title bar of 30 pixels and borders of 4),
// and on a desktop of two screens.

#include "platform/TailleFenetre.h"
#include "support/ImpressionQt.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

// Readable places in the failure messages.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << "×" << r.height() << " en (" << r.x() << "," << r.y() << ")";
}

namespace {

const QRect ZonePortable(0, 0, 1366, 738);

// A window of a size over the middle of another.
QRect AuMilieuDe(const QSize& taille, const QRect& sous)
{
    QRect r(QPoint(), taille);
    r.moveCenter(sous.center());
    return r;
}

// The desktop the tests run on: a laptop's screen and a monitor to its
// right, whose window system says nothing of the frames it draws.
const QRect EcranPortable(0, 0, 1366, 768);
const QRect Moniteur(1366, 0, 1920, 1080);
const char* const ConfigBureau = "QT_QPA_PLATFORM=offscreen:configfile=tests/platform/bureau_deux_ecrans.json";

class SurDeuxEcrans : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // On another desktop the run measures nothing it is for: it fails.
        QList<QRect> ecrans;
        for (const QScreen* e : QGuiApplication::screens())
            ecrans << e->geometry();
        ASSERT_EQ(ecrans.size(), 2) << ConfigBureau;
        ASSERT_TRUE(ecrans.contains(EcranPortable)) << ConfigBureau;
        ASSERT_TRUE(ecrans.contains(Moniteur)) << ConfigBureau;
    }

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

// The laptop's desktop, as the fitting sees it.
class AjustementFenetres : public SurDeuxEcrans
{
protected:
    void SetUp() override
    {
        SurDeuxEcrans::SetUp();
        SimulerBureau(Bureau{EcranPortable, ZonePortable, QMargins(4, 30, 4, 4)});
    }
    void TearDown() override { SimulerBureau(std::nullopt); }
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

// A window manager's placement: it moves the window as it maps it, before
// it shows it, whatever place the program gave it.
class GestionnaireDeFenetres : public QObject
{
public:
    GestionnaireDeFenetres(QWidget& w, const QRect& place)
        : m_place(place)
    {
        w.winId();   // its window, before it shows
        w.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !m_fait) {
            m_fait = true;
            m_aLaCarte = static_cast<QWindow*>(o)->geometry();
            static_cast<QWindow*>(o)->setGeometry(m_place);
        }
        return false;
    }

    // Where the program had put the window as it mapped.
    QRect aLaCarte() const { return m_aLaCarte; }

private:
    QRect m_place;
    QRect m_aLaCarte;
    bool m_fait = false;
};

// The user drags a window by its title bar: the window system moves it.
void Glisser(QWidget& w, const QPoint& vers)
{
    w.windowHandle()->setGeometry(QRect(vers, w.size()));
    QApplication::processEvents();
}

// The window maps inside the work area, where the fitting puts it; the
// window system's own placement once it maps, as the user's moves, is left
// as it is (a move then would be seen).
TEST_F(AjustementFenetres, LePlacementDuSystemeEtLesDeplacementsDeLUtilisateurSontLaisses)
{
    QDialog d;
    d.resize(600, 400);
    // The window manager places it as it maps it, past the panel.
    GestionnaireDeFenetres gestionnaire(d, QRect(900, 500, 600, 400));
    montrer(d);
    EXPECT_EQ(d.size(), QSize(600, 400));
    EXPECT_TRUE(ZonePortable.contains(gestionnaire.aLaCarte().marginsAdded(CadreFenetre(&d))))
        << testing::PrintToString(gestionnaire.aLaCarte());
    EXPECT_EQ(d.geometry(), QRect(900, 500, 600, 400));
    // Then the user drags it half under the panel: it stays there.
    Glisser(d, QPoint(850, 480));
    EXPECT_EQ(d.geometry(), QRect(850, 480, 600, 400));
    // Shown again, it is placed again.
    d.hide();
    montrer(d);
    EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
}

// Whatever the window system does as it shows a window (maps a dialog
// exactly where it was centred, says nothing of its frame, cannot fit it
// in the work area), the user's first move is the user's, and a later
// resize by the program moves the window no further than it must.
TEST_F(AjustementFenetres, LePremierDeplacementDeLUtilisateurEstGarde)
{
    struct Cas
    {
        const char* quoi;
        QRect ecran;
        QRect zone;
        std::optional<QMargins> cadre;   // none: not reported
        bool dialogue;                   // else a main window
        QSize minimum;
        QPoint deplacement;              // by the user, from where it opened
        QSize agrandie;                  // by the program afterwards
    };
    const QRect Petit(0, 0, 1024, 600);
    const QRect PetiteZone(0, 0, 1024, 570);
    const Cas cas[] = {
        {"une boîte tirée au-delà du bord droit", QRect(0, 0, 1366, 768), ZonePortable, QMargins(4, 30, 4, 4), true,
         {}, {600, 0}, {440, 320}},
        {"sans cadre connu", QRect(0, 0, 1366, 768), ZonePortable, std::nullopt, true, {}, {600, 0}, {440, 320}},
        {"plus grande que la zone, montée pour voir son pied", Petit, PetiteZone, QMargins(4, 30, 4, 4), false,
         {900, 660}, {0, -150}, {950, 660}},
        {"plus grande, sans cadre connu", Petit, PetiteZone, std::nullopt, false, {900, 660}, {0, -150},
         {950, 660}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        SimulerBureau(Bureau{c.ecran, c.zone, c.cadre});
        // Where none is told, the fitting reckons a usual frame.
        const QMargins cadre = c.cadre.value_or(QMargins(8, 31, 8, 8));
        QWidget dessous;
        dessous.setGeometry(QRect(QPoint(400, 200), QSize(500, 300)));
        montrer(dessous);
        const std::unique_ptr<QWidget> w = Fenetre(c.dialogue ? 1 : 2, &dessous);
        w->setMinimumSize(c.minimum);
        w->resize(c.dialogue ? QSize(420, 140) : c.minimum);
        montrer(*w);
        const QRect ouverte = w->geometry();
        if (c.dialogue) {
            EXPECT_EQ(ouverte, AuMilieuDe(ouverte.size(), dessous.geometry()));
        } else {
            // Taller than the work area: against its top; over the middle
            // of its width.
            EXPECT_EQ(ouverte.size(), c.minimum);
            EXPECT_EQ(ouverte.top(), c.zone.top() + cadre.top());
            EXPECT_NEAR(ouverte.marginsAdded(cadre).center().x(), c.zone.center().x(), 1);
        }
        Glisser(*w, ouverte.topLeft() + c.deplacement);
        EXPECT_EQ(w->geometry(), ouverte.translated(c.deplacement)) << Geometrie(*w);
        // A page change: the window grows where the user put it, moved
        // no further than its frame must to stay inside the work area, or,
        // too large for it, to leave none of it uncovered.
        const QPoint avant = w->pos();
        w->resize(c.agrandie);
        QApplication::processEvents();
        EXPECT_EQ(w->size(), c.agrandie);
        const QRect apres = w->geometry().marginsAdded(cadre);
        if (c.dialogue) {
            EXPECT_EQ(apres.right(), c.zone.right()) << Geometrie(*w);
            EXPECT_EQ(w->y(), avant.y());
        } else {
            EXPECT_EQ(w->x(), avant.x());
            EXPECT_EQ(apres.bottom(), c.zone.bottom()) << Geometrie(*w);
            EXPECT_LE(apres.top(), c.zone.top()) << Geometrie(*w);
        }
    }
}

// A window given the whole room on the usual frame, before the window
// system said which frame it draws, stays where it opened once the true
// frame is told (a move then would be seen); moved by the user, it stays
// where the user put it.
TEST_F(AjustementFenetres, UneFenetrePlaceeSurLeCadreHabituelResteOuElleSOuvre)
{
    const QMargins vrai(1, 19, 1, 1);
    const QRect salle = ZonePortable.marginsRemoved(vrai);
    const auto bureau = [](std::optional<QMargins> cadre) {
        SimulerBureau(Bureau{QRect(0, 0, 1366, 768), ZonePortable, cadre});
    };
    {
        bureau(std::nullopt);
        QDialog d;
        d.setGeometry(PlaceSurLEcran(&d));
        ASSERT_EQ(d.geometry(), QRect(8, 31, 1350, 699));
        // Placed on the usual frame as it maps...
        d.show();
        // ... then shown, framed.
        bureau(vrai);
        QApplication::processEvents();
        EXPECT_EQ(d.geometry(), QRect(8, 31, 1350, 699));
        EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
        EXPECT_NE(d.geometry(), salle);
    }
    {
        bureau(std::nullopt);
        QDialog d;
        d.setGeometry(PlaceSurLEcran(&d));
        montrer(d);
        EXPECT_EQ(d.geometry(), QRect(8, 31, 1350, 699));
        bureau(vrai);
        Glisser(d, QPoint(12, 40));
        EXPECT_EQ(d.geometry(), QRect(12, 40, 1350, 699));
    }
}

// A window system that shows a window only after a long while: it keeps
// the window's exposures from the program until it shows it.
class ExpositionRetardee : public QObject
{
public:
    explicit ExpositionRetardee(QWindow* fenetre) : m_fenetre(fenetre) { qApp->installEventFilter(this); }
    void montrer() { m_retardee = false; }
    bool retardee() const { return m_vue; }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_retardee && o == m_fenetre && e->type() == QEvent::Expose) {
            m_vue = true;
            return true;
        }
        return false;
    }

private:
    QWindow* m_fenetre;
    bool m_retardee = true;
    bool m_vue = false;
};

// On a busy machine the window manager places a window long after the
// program has shown it, past the panel, then shows it. The window was
// placed inside the work area before it mapped; the late placement, however
// late, is the window system's, left as it is, as is the user's first move.
TEST_F(AjustementFenetres, UnPlacementTardifEstLaisseAuSysteme)
{
    QDialog d;
    d.resize(600, 400);
    d.winId();
    ExpositionRetardee exposition(d.windowHandle());
    montrer(d);
    ASSERT_TRUE(exposition.retardee());
    EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
    QTest::qWait(1500);
    exposition.montrer();
    d.windowHandle()->setGeometry(QRect(900, 500, 600, 400));
    QApplication::processEvents();
    EXPECT_EQ(d.geometry(), QRect(900, 500, 600, 400));
    // The user drags it half under the panel: it stays there.
    Glisser(d, QPoint(880, 520));
    EXPECT_EQ(d.geometry(), QRect(880, 520, 600, 400));
}

// On X the server sends back, one by one, the program's own moves of a
// window before it maps it, and Qt passes on one whose successor has not
// reached it yet, after the map: an old place of the window, past an edge
// of the work area. What the window system reports once the window maps is
// never answered with a move (a move then lands after the window manager's
// placement, and undoes it, in sight): the window stays where the window
// system shows it.
TEST_F(AjustementFenetres, CeQueLeSystemeDitApresLaCarteNEstPasAjuste)
{
    QWidget f;
    f.setGeometry(20, 60, 700, 500);
    montrer(f);
    for (const bool placeeParLeGestionnaire : {true, false}) {
        SCOPED_TRACE(placeeParLeGestionnaire ? "placée par le gestionnaire" : "laissée au-delà du bord");
        QDialog d(&f);
        d.resize(900, 400);
        d.winId();
        ExpositionRetardee exposition(d.windowHandle());
        montrer(d);
        ASSERT_TRUE(exposition.retardee());
        const QRect placee = d.geometry();
        ASSERT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
        // The news of the dialog centred over its window, past the left edge.
        const QRect ancienne = AuMilieuDe(d.size(), f.geometry());
        ASSERT_LT(ancienne.x(), 0);
        d.windowHandle()->setGeometry(ancienne);
        QApplication::processEvents();
        EXPECT_EQ(d.geometry(), ancienne);
        // Then the window manager's placement, and the window shown: where
        // the fitting put it, or still past the edge.
        exposition.montrer();
        d.windowHandle()->setGeometry(placeeParLeGestionnaire ? placee : ancienne.translated(0, 10));
        QApplication::processEvents();
        if (placeeParLeGestionnaire) {
            EXPECT_EQ(d.geometry(), placee);
            EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
        } else {
            EXPECT_EQ(d.geometry(), ancienne.translated(0, 10));
        }
        // From now on the window is the user's.
        Glisser(d, QPoint(-40, 100));
        EXPECT_EQ(d.geometry().topLeft(), QPoint(-40, 100));
    }
}

// The window maps where the fitting puts it: no move of the fitting reaches
// the window manager after it maps (it would land after the window
// manager's own placement, and undo it).
TEST_F(AjustementFenetres, LaFenetreSeMontreOuLAjustementLaPlace)
{
    struct Cas
    {
        const char* quoi;
        QRect dessous;
        QSize taille;
    };
    const Cas cas[] = {
        {"a dialog over a window near the right edge", QRect(1000, 300, 340, 300), QSize(700, 400)},
        {"a dialog taller than the work area", QRect(400, 200, 500, 300), QSize(700, 900)},
        {"a dialog over the middle of its window", QRect(300, 200, 700, 500), QSize(400, 300)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QWidget f;
        f.setGeometry(c.dessous);
        montrer(f);
        QDialog d(&f);
        d.resize(c.taille);
        d.winId();
        // Where the window is as Qt maps it.
        QRect aLaCarte;
        struct Releve : QObject
        {
            QRect* ou;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Show)
                    *ou = static_cast<QWindow*>(o)->geometry();
                return false;
            }
        } releve;
        releve.ou = &aLaCarte;
        d.windowHandle()->installEventFilter(&releve);
        montrer(d);
        EXPECT_TRUE(ZonePortable.contains(CadreALEcran(&d))) << Geometrie(d);
        EXPECT_EQ(aLaCarte, d.geometry());
    }
}

// ---- Two screens, as the window system gives them ----------------------------------------------

class AjustementDeuxEcrans : public SurDeuxEcrans
{
protected:
    QWidget principale;

    // The main window where the program puts it, and a dialog over it.
    std::unique_ptr<QDialog> dialogueSur(const QRect& place, const QSize& taille)
    {
        principale.setGeometry(place);
        montrer(principale);
        auto d = std::make_unique<QDialog>(&principale);
        d->resize(taille);
        montrer(*d);
        return d;
    }

    static QString EcranDe(const QWidget& w)
    {
        const QScreen* e = QGuiApplication::screenAt(w.geometry().center());
        return e ? e->name() : QStringLiteral("aucun");
    }
};

// A dialog the user takes to the monitor stays on it when the program
// resizes it (a page change), moved no further than it must to stay
// inside the monitor.
TEST_F(AjustementDeuxEcrans, UnDialogueSurLeSecondEcranYResteQuandLeProgrammeLeRedimensionne)
{
    const std::unique_ptr<QDialog> d = dialogueSur(QRect(200, 150, 800, 500), QSize(400, 300));
    ASSERT_EQ(EcranDe(*d), QStringLiteral("Portable"));
    Glisser(*d, QPoint(2000, 300));
    EXPECT_EQ(d->geometry(), QRect(2000, 300, 400, 300));
    d->resize(600, 450);
    QApplication::processEvents();
    EXPECT_EQ(d->geometry(), QRect(2000, 300, 600, 450)) << Geometrie(*d);
    // Taller than the laptop's screen, it fits the monitor: moved up only
    // as far as its frame must to end above the monitor's bottom.
    d->resize(900, 1000);
    QApplication::processEvents();
    EXPECT_EQ(d->geometry(), QRect(2000, 72, 900, 1000)) << Geometrie(*d);
    EXPECT_EQ(EcranDe(*d), QStringLiteral("Moniteur"));
}

// A window opens on the screen of the window it opens over.
TEST_F(AjustementDeuxEcrans, UneFenetreOuverteSurUneFenetreDuSecondEcranSOuvreSurLeSecond)
{
    // A dialog: centred over its window.
    const std::unique_ptr<QDialog> d = dialogueSur(QRect(1500, 100, 1200, 800), QSize(400, 300));
    ASSERT_EQ(EcranDe(principale), QStringLiteral("Moniteur"));
    EXPECT_EQ(EcranDe(*d), QStringLiteral("Moniteur"));
    EXPECT_EQ(d->geometry(), AuMilieuDe(d->size(), principale.geometry()));
    // A window of its own, larger than the laptop's screen: its size, on
    // the monitor.
    QWidget f(&principale, Qt::Window);
    f.resize(1600, 900);
    montrer(f);
    EXPECT_EQ(EcranDe(f), QStringLiteral("Moniteur"));
    EXPECT_EQ(f.size(), QSize(1600, 900));
    EXPECT_TRUE(Moniteur.contains(f.geometry())) << Geometrie(f);
}

// No frame told by the window system: the user's move is the user's.
TEST_F(AjustementDeuxEcrans, SansCadreConnuLeDeplacementDeLUtilisateurEstGarde)
{
    const std::unique_ptr<QDialog> d = dialogueSur(QRect(200, 150, 800, 500), QSize(480, 200));
    ASSERT_TRUE(d->windowHandle()->frameMargins().isNull());
    const int y = d->y();
    Glisser(*d, QPoint(1000, y));
    EXPECT_EQ(d->geometry(), QRect(1000, y, 480, 200));
    EXPECT_EQ(EcranDe(*d), QStringLiteral("Portable"));
}

// A window without a parent opens on the screen of the window it opens
// from: the one it was told, else the main window. A window the program
// places stays where the program puts it.
TEST_F(AjustementDeuxEcrans, UneFenetreSansParentSOuvreSurLEcranDeSaFenetre)
{
    QWidget principale;
    principale.setGeometry(1500, 100, 1200, 800);
    montrer(principale);
    QWidget portable;
    portable.setGeometry(100, 100, 600, 400);
    montrer(portable);
    DefinirFenetrePrincipale(&principale);
    struct Cas
    {
        const char* quoi;
        QWidget* origine;   // none: the main window's
        std::optional<QRect> place;   // given by the program
        QString ecran;
    };
    const Cas cas[] = {
        // Taken there, over the middle of its work area.
        {"from the main window", nullptr, {}, "Moniteur"},
        // Where it opens anyway: left to the window manager.
        {"told the laptop's window", &portable, {}, "Portable"},
        {"told the main window, placed by the program on the laptop", &principale, QRect(200, 150, 500, 300),
         "Portable"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QWidget f;
        f.resize(900, 600);
        if (c.place)
            f.setGeometry(*c.place);
        if (c.origine)
            OuvrirSurLEcranDe(&f, c.origine);
        montrer(f);
        EXPECT_EQ(EcranDe(f), c.ecran) << Geometrie(f);
        EXPECT_EQ(f.screen()->name(), c.ecran);
        const QRect zone = f.screen()->availableGeometry();
        EXPECT_TRUE(zone.contains(f.geometry())) << Geometrie(f);
        if (c.place) {
            EXPECT_EQ(f.geometry(), *c.place);
        }
        if (c.ecran == QStringLiteral("Moniteur")) {
            EXPECT_NEAR(CadreALEcran(&f).center().x(), zone.center().x(), 1) << Geometrie(f);
            EXPECT_NEAR(CadreALEcran(&f).center().y(), zone.center().y(), 1) << Geometrie(f);
        }
    }
    DefinirFenetrePrincipale(nullptr);
}

// A full-screen window covers the screen of the window it opens from;
// taken by the user to the other screen, it covers that one whole, and
// stays there when it shows again.
TEST_F(AjustementDeuxEcrans, UneFenetrePleinEcranCouvreLEcranOuElleEst)
{
    QWidget grille;
    grille.setGeometry(1500, 100, 1200, 800);
    montrer(grille);
    QWidget tableau;
    OuvrirSurLEcranDe(&tableau, &grille);
    tableau.setGeometry(EcranEntier(&tableau));
    tableau.showFullScreen();
    QApplication::processEvents();
    EXPECT_EQ(tableau.geometry(), Moniteur);
    QScreen* portable = nullptr;
    for (QScreen* e : QGuiApplication::screens())
        if (e->geometry() == EcranPortable)
            portable = e;
    ASSERT_NE(portable, nullptr);
    tableau.windowHandle()->setScreen(portable);
    QApplication::processEvents();
    EXPECT_EQ(tableau.geometry(), EcranPortable);
    EXPECT_TRUE(tableau.isFullScreen());
    EXPECT_EQ(EcranEntier(&tableau), EcranPortable);
    tableau.hide();
    tableau.showFullScreen();
    QApplication::processEvents();
    EXPECT_EQ(tableau.geometry(), EcranPortable);
}

} // namespace
