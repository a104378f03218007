#pragma once

// Key codes as the program compares them: the numbers of the keyboard's
// virtual keys (A..Z 65..90, digits 48..57, numeric pad 96..111, F1..F12
// 112..123, Enter 13, Escape 27, Delete 46, arrows 37..40...) and the state
// of the modifier keys as a sum (1 Shift, 2 Ctrl, 4 Alt).

#include <Qt>

class QKeyEvent;

namespace Touche {
enum : int {
    Retour = 8, Tabulation = 9, Entree = 13, Pause = 19, Echap = 27, Espace = 32,
    PagePrecedente = 33, PageSuivante = 34, Fin = 35, Debut = 36,
    Gauche = 37, Haut = 38, Droite = 39, Bas = 40, Inserer = 45, Suppr = 46,
    PaveMultiplier = 106, PavePlus = 107, PaveMoins = 109, PaveDecimal = 110, PaveDiviser = 111,
    F1 = 112, F2 = 113, F4 = 115, F10 = 121, F11 = 122, F12 = 123,
};
enum : int { Maj = 1, Ctrl = 2, Alt = 4 };
}

// The code of a key event, 0 for a key without one.
int CodeTouche(const QKeyEvent* e);
// The modifier state of an event or of a set of modifiers.
int EtatMaj(Qt::KeyboardModifiers m);
// Back from a code to a Qt key (0 when unknown), for keys a handler replaced.
int CleQtDepuisCode(int code);
