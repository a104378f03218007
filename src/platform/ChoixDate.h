#pragma once

// Opening the date picker for a grid cell. The date picker window writes
// the chosen date into the cell; it takes what it needs from the hand-over
// below, set by OuvrirCalendrier just before it opens.

#include "platform/Grille.h"

#include <QString>

#include <functional>

// The hand-over to the date picker.
inline int CalendrierColonne = 0;          // the target cell of GrilleCourante
inline int CalendrierLigne = 0;
inline bool CalendrierDateLongue = false;  // write the date in its long form
inline bool CalendrierRappel = false;      // call the current window back after the choice
inline bool CalendrierSansEcriture = false; // do not write into the cell
inline QString CalendrierDateInitiale;     // the date it opens on; empty: today
inline QString CalendrierDateChoisie;      // the date the user picked

// Shows the date picker modally, installed by the date picker's own module.
void InstallerCalendrier(std::function<void()> afficher);

// Opens the date picker for cell (Colonne, Ligne) of the grid: with Activer
// that cell becomes the grid's active cell; the hand-over is set, then the
// picker shows modally. Until the date picker exists, a box says so.
void OuvrirCalendrier(Grille* Grille, int Colonne, int Ligne, bool DateLongue, bool Activer, bool Rappel,
                      bool SansEcriture, const QString& DateInitiale);
