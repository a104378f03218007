/*
 * Translates Qt key events into the program's virtual key codes and back. CodeTouche handles
 * keypad keys first, so that pad digits and operators get their own codes, and then falls through
 * to the main keyboard. EtatMaj sums the modifier keys. CleQtDepuisCode maps back only the
 * letters, the digits, the function keys and the named editing and navigation keys.
 */
#include "platform/Touches.h"

#include <QKeyEvent>

int CodeTouche(const QKeyEvent* e)
{
    const int k = e->key();
    // A keypad key the switch below does not name, such as a pad arrow, falls through and gets the
    // same code as the main key.
    const bool pave = e->modifiers() & Qt::KeypadModifier;
    if (pave) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return 96 + (k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk: return Touche::PaveMultiplier;
        case Qt::Key_Plus: return Touche::PavePlus;
        case Qt::Key_Minus: return Touche::PaveMoins;
        case Qt::Key_Period:
        case Qt::Key_Comma: return Touche::PaveDecimal;
        case Qt::Key_Slash: return Touche::PaveDiviser;
        case Qt::Key_Enter: return Touche::Entree;
        default: break;
        }
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;   // Qt's letters are 65..90 too
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return k;
    // F1..F24 continue from 112: F5 gives 116 and F24 gives 135.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return Touche::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return Touche::Retour;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Touche::Tabulation;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Touche::Entree;
    case Qt::Key_Pause: return Touche::Pause;
    case Qt::Key_Escape: return Touche::Echap;
    case Qt::Key_Space: return Touche::Espace;
    case Qt::Key_PageUp: return Touche::PagePrecedente;
    case Qt::Key_PageDown: return Touche::PageSuivante;
    case Qt::Key_End: return Touche::Fin;
    case Qt::Key_Home: return Touche::Debut;
    case Qt::Key_Left: return Touche::Gauche;
    case Qt::Key_Up: return Touche::Haut;
    case Qt::Key_Right: return Touche::Droite;
    case Qt::Key_Down: return Touche::Bas;
    case Qt::Key_Insert: return Touche::Inserer;
    case Qt::Key_Delete: return Touche::Suppr;
    // Modifier and punctuation keys have codes here, but CleQtDepuisCode does not map them back
    // and returns 0 for them.
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    default: return 0;
    }
}

int EtatMaj(Qt::KeyboardModifiers m)
{
    // The bits combine, so Shift with Ctrl gives 3.
    return ((m & Qt::ShiftModifier) ? Touche::Maj : 0) | ((m & Qt::ControlModifier) ? Touche::Ctrl : 0)
         | ((m & Qt::AltModifier) ? Touche::Alt : 0);
}

int CleQtDepuisCode(int code)
{
    if ((code >= 65 && code <= 90) || (code >= 48 && code <= 57))
        return code;
    // This undoes the F-key range of CodeTouche: 116 gives Qt::Key_F5.
    if (code >= Touche::F1 && code <= Touche::F1 + 23)
        return Qt::Key_F1 + (code - Touche::F1);
    switch (code) {
    case Touche::Retour: return Qt::Key_Backspace;
    case Touche::Tabulation: return Qt::Key_Tab;
    // Return and keypad Enter both come back as Return, and Backtab comes back as Tab, because the
    // Shift state is carried separately.
    case Touche::Entree: return Qt::Key_Return;
    case Touche::Echap: return Qt::Key_Escape;
    case Touche::Espace: return Qt::Key_Space;
    case Touche::PagePrecedente: return Qt::Key_PageUp;
    case Touche::PageSuivante: return Qt::Key_PageDown;
    case Touche::Fin: return Qt::Key_End;
    case Touche::Debut: return Qt::Key_Home;
    case Touche::Gauche: return Qt::Key_Left;
    case Touche::Haut: return Qt::Key_Up;
    case Touche::Droite: return Qt::Key_Right;
    case Touche::Bas: return Qt::Key_Down;
    case Touche::Inserer: return Qt::Key_Insert;
    case Touche::Suppr: return Qt::Key_Delete;
    default: return 0;
    }
}
