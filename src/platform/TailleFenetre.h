#pragma once

// Windows on small screens. A window is designed for a large screen; on a
// laptop (1366 × 768, less the task bar) it opens no larger than the room
// its screen leaves it, its frame included, and its controls shrink to
// what their captions need: every command stays within reach.

#include <QMargins>
#include <QRect>

class QAbstractButton;
class QWidget;

// The frame the system draws round a top-level window: the one it has once
// shown, else a usual title bar and borders.
QMargins CadreFenetre(const QWidget* fenetre);

// The room of a window's client area on the screen it opens on (the
// screen of the window it opens over, else its own): the screen's
// available area less the frame.
QRect PlaceSurLEcran(const QWidget* fenetre);

// A top-level window fitted to that room before it shows: the size it was
// given, or the size its content asks for when larger, cut to the room;
// once placed, moved so that its frame lies inside the available area.
void AjusterALEcran(QWidget* fenetre);

// A button that may become as narrow as its caption needs (the style's
// usual minimum width of a button dropped): a bar of buttons keeps its
// look on a large screen and shrinks to its captions on a small one.
void BoutonAuPlusJuste(QAbstractButton* bouton);
