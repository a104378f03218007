#pragma once

// Opening the date picker for a grid cell. The date picker is the screen
// "Cale" (platform/Ecrans.h), installed by its own module; it takes what it
// needs from the hand-over below, set by OuvrirCalendrier just before it
// opens, and writes the chosen date into the cell.

#include "platform/Grille.h"

#include <QString>

// The hand-over to the date picker.
inline int CalendrierColonne = 0;          // the target cell of GrilleCourante
inline int CalendrierLigne = 0;
inline bool CalendrierDateLongue = false;  // the date left in CalendrierDateChoisie is written out in full
inline bool CalendrierRappel = false;      // call the grid's window back after the choice
inline bool CalendrierSansEcriture = false; // do not write into the cell
inline QString CalendrierDateInitiale;     // the date it opens on; empty: today
inline QString CalendrierDateChoisie;      // the date the user picked

// Opens the date picker for cell (Colonne, Ligne) of the grid: with Activer
// that cell becomes the grid's active cell; the hand-over is set, then the
// picker shows modally over the grid's window. Without a date picker
// installed nothing opens. False when there is no grid once the picker has
// closed (its window was closed meanwhile): nothing of it may be used.
bool OuvrirCalendrier(Grille* Grille, int Colonne, int Ligne, bool DateLongue, bool Activer, bool Rappel,
                      bool SansEcriture, const QString& DateInitiale);

// What the picker does with the date taken, in its short form
// "dd/mm/yyyy": unless CalendrierSansEcriture, the target cell of
// GrilleCourante gets it as its text and its tag and becomes the active
// cell; then, with CalendrierRappel, "chgSpr" of the grid's window runs
// when that window offers it. A missing grid is passed over.
void InscrireDateCalendrier(const QString& DateCourte);
