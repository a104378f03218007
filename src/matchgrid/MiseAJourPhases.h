#pragma once

// The update of the final phases (button "Actualiser  (Ctrl + A)" of the
// final-phase panel, menu item "Actualiser la phase finale"): the teams of
// the final phase shown are written from the results entered, once the
// matches that decide them have been played. One phase at a time.

#include <QString>

class EcranPhases;

// The refusal shown when `Nombre` matches remain unplayed in `Phase` (an
// empty Phase stands for the preliminary phase, " dans la phase
// "Championnats".").
void messa(int& Nombre, QString& Phase);

// The command: saves the grid (stops when the lock guard refuses), checks
// the match numbers, the preliminary phase and the phase before, then runs
// the builder of the mode for the phase shown and shows that phase again.
// When labels of the phase name no team (a group or a match that does not
// exist), nothing is written: one box names the phase and those labels and
// says where the layout is changed; when the layout saved in the
// parameters names a team everywhere, that box asks instead whether the
// phase is to be written again from it (then filled). With a group
// shown, or a phase the mode does not build, a box says there is nothing
// to update. Mode 7 does nothing here.
void ActualiserPhaseFinale(EcranPhases& ecran);
