#pragma once

// Keys sent as a keyboard sends them: to the widget that has the focus (the
// cell editor while a cell is edited), a modifier pressed and released on its
// own around the key it changes.

#include <QString>

class QWidget;

// The widget that takes the keys now: the application's focus widget, else
// `defaut`.
QWidget* CibleClavier(QWidget* defaut);

// Types `texte` on the focused widget (`defaut` when none has the focus):
// a capital, or a sign that needs Shift, is preceded by a press of Shift and
// followed by its release; '\r' is Enter, '\t' Tab, '\b' Backspace.
void FrapperAuClavier(QWidget* defaut, const QString& texte);

// Presses and releases each modifier alone (Shift, Control, Alt, AltGr,
// Caps Lock, a dead circumflex, Meta), as a user who touches them by chance.
void ToucherModificateurs(QWidget* defaut);
