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
// window that has one.
struct Bureau
{
    QRect ecran;
    QRect zoneDeTravail;
    QMargins cadre;
};

// The desktop the windows see from now on in place of the real one (none:
// the real one again).
void SimulerBureau(const std::optional<Bureau>& bureau);

// The whole area of the screen a window opens on (the screen of the window
// it opens over, else its own).
QRect EcranEntier(const QWidget* fenetre);

// The work area of that screen: where a window's frame lies.
QRect ZoneDeTravail(const QWidget* fenetre);
// The work area of the screen at a point of the desktop, else the window's.
QRect ZoneDeTravailEn(const QPoint& point, const QWidget* fenetre);

// The frame the system draws round a top-level window: the one it has once
// shown, else a usual title bar and borders; none round a full-screen or a
// frameless window.
QMargins CadreFenetre(const QWidget* fenetre);

// A top-level window's frame on the screen: its geometry and its frame.
QRect CadreALEcran(const QWidget* fenetre);

// The room of a window's client area on its screen: the work area less
// the frame.
QRect PlaceSurLEcran(const QWidget* fenetre);

// A top-level window fitted to that room: the size it was given, cut to
// the room (never under its minimum size); once shown, moved so that its
// frame lies inside the work area. A full-screen or maximized window is
// left to the window system.
void AjusterALEcran(QWidget* fenetre);

// Fits every top-level window of the program, whatever opens it: as it
// shows (its size before it maps, its place once it is placed) and again
// whenever the program resizes or moves it (a window that grows for a new
// page). What the user does to a window afterwards is left to the user.
void InstallerAjustementFenetres();
void RetirerAjustementFenetres();

// A button that may become as narrow as its caption needs (the style's
// usual minimum width of a button dropped): a bar of buttons keeps its
// look on a large screen and shrinks to its captions on a small one.
void BoutonAuPlusJuste(QAbstractButton* bouton);
