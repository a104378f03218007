#pragma once

// Windows on small screens. A window is designed for a large screen; on a
// laptop (1366 × 768, less the task bar) it opens no larger than the room
// its screen leaves it, its frame included, and its controls shrink to
// what their captions need: every command stays within reach.
//
// What the desktop gives a window (its screen, the work area the panels
// leave on it, the frame the window manager draws round it) is read here
// and nowhere else; a desktop of our own can stand in for the real one.

#include <QMargins>
#include <QRect>

#include <optional>

class QAbstractButton;
class QWidget;

// A desktop of one screen: its whole area, its work area (the screen less
// the panels and task bars) and the frame drawn round every top-level
// window that has one (none: a desktop that does not say which frame it
// draws).
struct Bureau
{
    QRect ecran;
    QRect zoneDeTravail;
    std::optional<QMargins> cadre;
};

// The desktop the windows see from now on in place of the real one (none:
// the real one again).
void SimulerBureau(const std::optional<Bureau>& bureau);

// The whole area of a window's screen: once the window is shown and placed,
// the screen it lies on; until then the screen it opens on (where the
// program put it, else the screen of the window it opens from: the window
// it opens over, else the one it was told, else the main window).
QRect EcranEntier(const QWidget* fenetre);

// A window without a parent opens on the screen of `origine` (the
// scoreboard on its match grid's), where it is not given a place.
void OuvrirSurLEcranDe(QWidget* fenetre, QWidget* origine);
// The main window: a window without a parent opens on its screen, unless
// it was told another.
void DefinirFenetrePrincipale(QWidget* principale);

// Whether a top-level window covers a whole screen of the desktop, whichever
// (a full-screen window, wherever the window system has taken it): its
// place is that screen's whole area.
bool CouvreUnEcran(const QWidget* fenetre);

// The work area of that screen: where a window's frame lies. On X, the
// rectangle of its monitor less the panels that lie on it (their struts),
// also where the desktop's work area covers all the monitors at once.
QRect ZoneDeTravail(const QWidget* fenetre);
// The work area of the screen at a point of the desktop, else the window's.
QRect ZoneDeTravailEn(const QPoint& point, const QWidget* fenetre);

// The frame the system draws round a top-level window: the one it has said
// (on X, the one the window manager states, asked for before the window
// maps), else a usual title bar and borders; none round a full-screen or a
// frameless window.
QMargins CadreFenetre(const QWidget* fenetre);

// A top-level window's frame on the screen: its geometry and its frame.
QRect CadreALEcran(const QWidget* fenetre);

// The room of a window's client area on its screen: the work area less
// the frame. A window given that room before the window system has said
// which frame it draws gets the true room as it opens, when the window
// manager tells the frame before the window maps.
QRect PlaceSurLEcran(const QWidget* fenetre);

// A top-level window fitted to that room: the size it was given, cut to
// the room (never under its minimum size); once shown, moved only as far
// as its frame must to lie inside the work area of the screen it is on (a
// window larger than the work area: as far as it must to leave none of the
// work area uncovered). A full-screen or maximized window is left to the
// window system.
void AjusterALEcran(QWidget* fenetre);

// Fits every top-level window of the program, whatever opens it: as it
// opens, on the screen it opens on, its size and place are decided before
// it maps, on the frame the window manager tells (a dialog over its window,
// a window the program places where it put it, any other over the middle
// of the work area; a window larger than the work area at its top left
// corner), and the window manager keeps that place: the window appears
// where it stays. It is fitted again whenever the program resizes or moves
// it (a window that grows for a new page), on the screen it is on then.
// Once mapped, the window is never moved for what the window system
// reports: its placement and every move and resize the user makes are
// theirs. A full-screen window taken to another screen covers it whole.
void InstallerAjustementFenetres();
void RetirerAjustementFenetres();

// A button that may become as narrow as its caption needs (the style's
// usual minimum width of a button dropped): a bar of buttons keeps its
// look on a large screen and shrinks to its captions on a small one.
void BoutonAuPlusJuste(QAbstractButton* bouton);
