#pragma once

// A command of a window reached by its object name, as the program names
// it ("m1_10" the item 10 of the menu array m1, "Bt_5" the button 5 of the
// array Bt): a menu item is triggered, a button clicked with the mouse.
// The test fails when the window has no such command.

#include <QString>

class QWidget;

void declencher(QWidget& fenetre, const QString& nom);
