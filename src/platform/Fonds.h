#pragma once

// Window backgrounds. Each window (or panel) keeps a description of what its
// background shows: a colour, its own picture (placed at the top left or
// tiled), and what was drawn over them (a stepped gradient, a rectangular
// gradient, a centred or stretched picture). The description is painted at
// every paint of the window, at its current size, so a background survives
// resizing and never flickers. The entries of the backgrounds table
// (core/Textures.h) are applied through these routines.

#include <QColor>
#include <QPixmap>
#include <QWidget>

// ---- The background of one window -----------------------------------------

// The window's background colour (the window's own colour when never set).
void DefinirCouleurFond(QWidget* fenetre, qint32 couleur);
// The window's own picture; setting or removing it also clears what was
// drawn over the background.
void DefinirImageFenetre(QWidget* fenetre, const QPixmap& image);
void RetirerImageFenetre(QWidget* fenetre);
QPixmap ImageFenetre(QWidget* fenetre);

// A colour value R + 256·G + 65536·B, or a system colour (top bit set,
// system colour number in the low byte), as the window system shows it.
QColor CouleurDeFond(qint32 valeur);

// The colour a window's background shows.
QColor CouleurFondActuelle(QWidget* fenetre);

// ---- The painting routines ----------------------------------------------------

// Reads record 1 of the table again, then applies entry `entree` (0 to 50).
// Never reports an error: a failing step is skipped.
void AppliquerFond(QWidget* fenetre, int entree);
// One picture of the textures folder, placement 0 centred, 1 stretched,
// 2 tiled, the colour around a centred picture taken from entry
// IndexTexture of the buffer. An empty name removes the window's picture.
void AppliquerTexture(QWidget* fenetre, const QString& fichier, int placement);
// Tiles the window's own picture over the window.
void PaverImage(QWidget* fenetre);
// The stepped two-colour gradient in one of the eight directions.
void DessinerDegrade(QWidget* fenetre, int direction, qint32 debut, qint32 fin);
// The rectangular gradient: centre colour (r1, g1, b1), border colour
// (r2, g2, b2), divisors shaping the rectangles. Nothing on a minimized window.
void PeindreDegrade(QWidget* cible, int r1, int g1, int b1, int r2, int g2, int b2, int dx, int dh, int db);

// The picture of the textures folder of that name, or a null picture. A name
// holding a path separator or "..", which would leave the folder, loads nothing.
QPixmap ImageTexture(const QString& fichier);
