#pragma once

// A screen that shows data other windows may save follows their saves
// when the user comes back to it from another screen of the program: a
// window with a screen name (its object name). Message boxes, dialogs,
// menus and other applications do not count, so that a screen's own
// question, which takes the focus and gives it back, is never followed by
// the same question again.

#include <functional>

class QWidget;

// Runs `action` each time `fenetre` takes the focus back from another
// screen of the program, for as long as `fenetre` lives.
void SurRetourDUnAutreEcran(QWidget* fenetre, std::function<void()> action);

// `fenetre` is the screen the user works in now (it was just shown or
// brought up by the program): taking the focus back from one of its own
// boxes is no return.
void MarquerEcranActif(QWidget* fenetre);
