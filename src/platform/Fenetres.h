#pragma once

// Window and keyboard helpers: keeping a window above the others, the
// window registered as current, and the stopwatch keys of every screen.
//
// The stopwatch window floats over every screen while a match is timed.
// Whatever window has the focus, the Pause key hides or shows it and F10,
// F11 and F12 (with Ctrl, or alone when the program option says so) run its
// start/pause, reset and sound-stop buttons. One application-wide handler
// takes these keys (InstallerTouchesChrono) and hands them to the stopwatch
// registered through InstallerChrono.

#include <QPointer>
#include <QWidget>

#include <functional>

// The window registered as current (the scoreboard registers itself there so
// that the background designer works on it; other screens use it too).
inline QPointer<QWidget> FormulaireCourant;

// The stopwatch window is loaded / is in view.
inline bool ChronoCharge = false;
inline bool ChronoVisible = false;
// The live scoreboard is open (it mirrors the stopwatch).
inline bool MatchEnCoursOuvert = false;

// The stopwatch as the shared helpers drive it.
class Chronometre
{
public:
    virtual ~Chronometre() = default;
    virtual QWidget* fenetre() = 0;
    // Where the window shows when it is in view (its saved position).
    virtual QPoint positionEnregistree() const = 0;
    // The sound-stop button `bt` is visible (an end-of-time sound plays).
    virtual bool btVisible() const = 0;
    virtual void cmdStartStop_Click() = 0;   // start, pause or resume
    virtual void cmdReset_Click() = 0;       // back to zero
    virtual void Bt_Click() = 0;             // stop the end-of-time sound
};

// How the stopwatch is made on first reference, installed by the stopwatch's
// own module; until then the stopwatch keys do nothing.
using FabriqueChrono = std::function<Chronometre*()>;
void InstallerChrono(FabriqueChrono fabrique);
// The stopwatch, made when needed (nullptr while none can be made).
Chronometre* LeChrono();
// The stopwatch if it exists, without making it.
Chronometre* ChronoExistant();
// The stopwatch tells when its window goes away.
void OublierChrono();

// Mode -1 keeps the window above all others, -2 releases it. The window
// keeps its place, its size and the focus; a hidden window stays hidden.
void GarderAuPremierPlan(QWidget* Fenetre, qint32 Mode);

// The Pause key: shows or hides the stopwatch. Hidden, it goes on timing.
// While the scoreboard is open it stays hidden; the key then only decides
// whether it shows again when the scoreboard closes.
void BasculerChrono();
// A stopwatch key (key code 121 F10, 122 F11, 123 F12) with the modifier
// state (1 Shift, 2 Ctrl, 4 Alt, added): acts only with Ctrl alone, or
// with any state when ParametresGeneraux slot 6 is set; F12 only while the
// sound-stop button shows.
void RaccourcisChrono(qint16 Touche, qint16 Shift);

// The application-wide handler of the stopwatch keys: while the stopwatch
// is loaded, Pause and F10 to F12 are taken from every window on their
// release and are not passed on.
void InstallerTouchesChrono();
