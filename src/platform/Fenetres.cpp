/*
 * Holds the single stopwatch, made on demand by an installed factory, and routes the stopwatch
 * keys from anywhere in the application to it. An application-wide event filter catches Pause and
 * F10 to F12 while ChronoCharge is set: it swallows both press and release and acts only on a
 * release that is not auto-repeated. Pause toggles the window through BasculerChrono, and the
 * function keys go to RaccourcisChrono with a modifier mask. GarderAuPremierPlan changes the
 * stay-on-top flag without moving the window or taking the focus. OublierChrono drops the pointer
 * and resets the shared flags.
 */
#include "platform/Fenetres.h"

#include "core/Etat.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

FabriqueChrono& fabrique()
{
    static FabriqueChrono f;
    return f;
}

// Returns a reference to the pointer, so that LeChrono can store the stopwatch it makes and
// OublierChrono can clear it. Nothing here deletes the stopwatch.
Chronometre*& instance()
{
    static Chronometre* c = nullptr;
    return c;
}

constexpr qint16 ToucheF10 = 121, ToucheF11 = 122, ToucheF12 = 123;
constexpr qint16 EtatShift = 1, EtatCtrl = 2, EtatAlt = 4;

qint16 etatModificateurs(Qt::KeyboardModifiers m)
{
    // Builds the mask that RaccourcisChrono tests. For example, Ctrl+Shift gives 1|2 = 3, which
    // fails the Ctrl-alone test.
    return qint16((m & Qt::ShiftModifier ? EtatShift : 0) | (m & Qt::ControlModifier ? EtatCtrl : 0)
                  | (m & Qt::AltModifier ? EtatAlt : 0));
}

class TouchesChrono final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        // Until the stopwatch is loaded, these keys pass on to the focused widget.
        if (!ChronoCharge)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        qint16 code = 0;
        switch (k->key()) {
        // The code 19 marks Pause, which is told apart below from the function keys.
        case Qt::Key_Pause: code = 19; break;
        case Qt::Key_F10: code = ToucheF10; break;
        case Qt::Key_F11: code = ToucheF11; break;
        case Qt::Key_F12: code = ToucheF12; break;
        default: return false;
        }
        // Both the press and the release are consumed so that no other widget sees them, but only
        // the release acts. Auto-repeat releases are skipped, so holding a key down acts once.
        if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat()) {
            if (code == 19)
                BasculerChrono();
            else
                RaccourcisChrono(code, etatModificateurs(k->modifiers()));
        }
        k->accept();
        return true;
    }
};

} // namespace

void InstallerChrono(FabriqueChrono f)
{
    fabrique() = std::move(f);
}

Chronometre* LeChrono()
{
    // The factory is called only while no stopwatch exists. With no factory installed, the result
    // stays nullptr.
    if (!instance() && fabrique())
        instance() = fabrique()();
    return instance();
}

Chronometre* ChronoExistant()
{
    return instance();
}

void OublierChrono()
{
    // After this, the next LeChrono call makes a new stopwatch through the factory.
    instance() = nullptr;
    ChronoCharge = false;
    ChronoVisible = false;
}

void GarderAuPremierPlan(QWidget* Fenetre, qint32 Mode)
{
    // Any mode other than -1 or -2 does nothing.
    if (!Fenetre || (Mode != -1 && Mode != -2))
        return;
    const bool dessus = Mode == -1;
    // The window is shown again only when the flag actually changes. The raise at the end runs in
    // either case.
    if (Fenetre->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != dessus) {
        // Changing the flag hides the window: show it again, without taking
        // the focus from another window, where it was; the window the user
        // works in stays the active one.
        const bool visible = Fenetre->isVisible();
        const bool actif = Fenetre->isActiveWindow();
        const bool sansActivation = Fenetre->testAttribute(Qt::WA_ShowWithoutActivating);
        const QPoint position = Fenetre->pos();
        // The attribute is set only for the re-show and is restored to its earlier value
        // afterwards.
        Fenetre->setAttribute(Qt::WA_ShowWithoutActivating, true);
        Fenetre->setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
        Fenetre->move(position);
        if (visible)
            Fenetre->show();
        Fenetre->setAttribute(Qt::WA_ShowWithoutActivating, sansActivation);
        // Activation comes back only to a window that was active before.
        if (visible && actif)
            Fenetre->activateWindow();
    }
    if (dessus && Fenetre->isVisible())
        Fenetre->raise();
}

void BasculerChrono()
{
    Chronometre* c = LeChrono();
    if (!c || !c->fenetre())
        return;
    if (MatchEnCoursOuvert) {
        // The scoreboard drives the stopwatch and fills the screen for the
        // public: the window stays out of sight; the key only decides whether
        // it shows again when the scoreboard closes.
        ChronoVisible = !ChronoVisible;
        return;
    }
    QWidget* f = c->fenetre();
    // Stay-on-top is set before every toggle, so a shown stopwatch always floats over the current
    // screen.
    GarderAuPremierPlan(f, -1);
    ChronoVisible = !ChronoVisible;
    if (ChronoVisible) {
        // The window shows at its saved position, not where it was when hidden.
        f->move(c->positionEnregistree());
        const bool sansActivation = f->testAttribute(Qt::WA_ShowWithoutActivating);
        f->setAttribute(Qt::WA_ShowWithoutActivating, true);
        f->show();
        f->setAttribute(Qt::WA_ShowWithoutActivating, sansActivation);
        f->raise();
    } else {
        // Out of sight; its timer goes on running.
        f->hide();
    }
}

void RaccourcisChrono(qint16 Touche, qint16 Shift)
{
    // Shift is the mask from etatModificateurs, and only exactly 2 (Ctrl alone) passes
    // unconditionally. For example, 3 (Ctrl+Shift) or 0 acts only when the option slot is
    // non-zero.
    if (Shift != EtatCtrl && TamponParametresGeneraux.entier(ParametresGeneraux::ToucheChronoSansCtrl) == 0)
        return;
    // ChronoExistant does not make the stopwatch, so these keys act only on one that already
    // exists.
    Chronometre* c = ChronoExistant();
    if (!c)
        return;
    switch (Touche) {
    case ToucheF10: c->cmdStartStop_Click(); break;
    case ToucheF11: c->cmdReset_Click(); break;
    case ToucheF12:
        if (c->btVisible())
            c->Bt_Click();
        break;
    default: break;
    }
}

void InstallerTouchesChrono()
{
    // The static pointer keeps a single filter, owned by qApp, however often this function is
    // called. With no application object nothing is installed, and a later call tries again.
    static TouchesChrono* filtre = nullptr;
    if (!filtre && qApp) {
        filtre = new TouchesChrono(qApp);
        qApp->installEventFilter(filtre);
    }
}
