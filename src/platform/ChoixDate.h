#pragma once

// Opening the date picker for a grid cell. The date picker window writes
// the chosen date into the cell; it takes what it needs from the hand-over
// below, set by OuvrirCalendrier just before it opens. Until the date
// picker window of the clubs and officials is installed, a French calendar
// of the platform (the dialogs facade's calendar) does the same work.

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

// Shows the date picker modally, installed by the date picker's own module;
// an empty function brings the platform's calendar back.
void InstallerCalendrier(std::function<void()> afficher);

// The platform's calendar working on the hand-over: opens on
// CalendrierDateInitiale (today when it is no date); on a choice sets
// CalendrierDateChoisie ("dd/mm/yyyy"), writes the date into cell
// (CalendrierColonne, CalendrierLigne) of GrilleCourante ("dd/mm/yyyy", or
// written out in full with CalendrierDateLongue) unless
// CalendrierSansEcriture, then with CalendrierRappel calls "chgSpr" of the
// grid's window when it has one. A cancel changes nothing.
void CalendrierPlateforme();

// Opens the date picker for cell (Colonne, Ligne) of the grid: with Activer
// that cell becomes the grid's active cell; the hand-over is set, then the
// picker shows modally.
void OuvrirCalendrier(Grille* Grille, int Colonne, int Ligne, bool DateLongue, bool Activer, bool Rappel,
                      bool SansEcriture, const QString& DateInitiale);
