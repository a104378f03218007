#pragma once

// Screens reached by name. A screen opened from another subsystem's screen
// (the match grid's button bar opens nearly every screen of the program)
// is installed here by its own module, under the name the program gives
// it; the commands that open a screen not installed stay disabled. The
// installed function shows the screen the way the program does: modal
// screens wait until they close, modeless ones return at once.
//
// The road out of the program goes through here as well, so that tests can
// take its place.

#include <QString>

#include <functional>

class QWidget;

using OuvertureEcran = std::function<void(QWidget* appelant)>;

// Installs how the screen `nom` is shown; an empty function removes it.
void InstallerEcran(const QString& nom, OuvertureEcran ouverture);
bool EcranInstalle(const QString& nom);
// How the screen `nom` is shown; an empty function when none is installed.
OuvertureEcran OuvertureInstallee(const QString& nom);
// Shows the screen over `appelant`; false when no such screen is installed.
bool OuvrirEcran(const QString& nom, QWidget* appelant);
// The window of the screen `nom` (its object name) when one exists, shown
// or not; nullptr otherwise. A screen reads another's controls through it
// by their names, never by including it.
QWidget* EcranExistant(const QString& nom);

// Ends the program at once: the event loop stops, no window runs its
// closing steps. What runs instead can be installed (an empty function puts
// the program's own ending back).
using FinProgramme = std::function<void()>;
void InstallerFinProgramme(FinProgramme fin);
void TerminerProgramme();
