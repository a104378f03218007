#pragma once

// The tie colours of the rankings screens: two clickable colour swatches
// and the switch that shows them, kept in the program-wide options
// (ParaM_2.XKV, file 15, record 1) at slots given by each screen.

#include <QtGlobal>

#include <functional>

class QEvent;
class QLabel;
class QObject;

// Reads the program-wide options (opening the file when needed) into their
// buffer; the two colours (slots premiereCouleur and the next) and the
// switch (slot choix) are repaired when empty or negative, to the pale
// yellow, the pale green and 1, the record written after each repair.
void LireCouleursExAequo(int premiereCouleur, int choix);
// One slot of the program-wide options (opening the file when needed),
// repaired to `defaut` when empty or negative and the record then written;
// a long, or a 16-bit integer when `entierCourt`.
qint32 LireOptionGenerale(int slot, qint32 defaut, bool entierCourt = false);
// Stores one slot of the program-wide options at once: a 16-bit integer
// for a switch, a long for a colour.
void EcrireOptionGenerale(int slot, qint32 valeur, bool entierCourt);
// Paints the swatch in the colour, which it keeps (CouleurPastille).
void ColorerPastille(QLabel* pastille, qint32 couleur);
qint32 CouleurPastille(const QLabel* pastille);
// The mouse on a swatch: the pressed look on the press, a double click
// suspends it, and the release runs `relache`. True when the event was the
// swatch's (the caller's event filter then returns true).
bool EvenementPastille(QLabel* pastille, QObject* objet, QEvent* e, const std::function<void()>& relache);
