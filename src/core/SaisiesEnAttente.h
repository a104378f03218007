#pragma once

// Values typed in a window and not saved yet. A command that pairs the
// matches of the groups anew treats the values another window holds for
// them as it treats results on the disk: it refuses, and says which window
// holds them.

#include <QString>

#include <functional>

class QObject;

// A window says, for a phase, whether it holds values typed and not saved
// there: its name for the user when it does, an empty text when not. The
// declaration lasts as long as the window.
using SaisiesDeFenetre = std::function<QString(int phase)>;
void DeclarerSaisiesEnAttente(QObject* fenetre, SaisiesDeFenetre saisies);

// The name of the first window that holds values typed and not saved in
// `phase`; empty when none does. (The custom grid, which pairs the groups
// anew, asks of its own values itself.)
QString FenetreAvecSaisies(int phase);
