#pragma once

// The grid chores every screen shares: fitting the rows or columns shown
// to the room, sorting the selected block, merging equal cells of a
// column, the working block of the grid options, filtering rows, filling a
// column of match times, the drop-down lists of predefined names and the
// French calendar of date cells.

#include "platform/Grille.h"

#include <QPointer>

// The grid the grid-options screen works on, and whether it found one.
inline QPointer<Grille> GrilleActive;
inline int AucuneGrilleActive = 0;
// The grid handed over for printing.
inline QPointer<Grille> GrilleCourante;
// The direction of the last block sort of the run: 0 none yet, 1 ascending,
// 2 descending.
inline int SensTriSelection = 0;

// Sets how many rows the grid shows in the height available to its
// container (twips) less its top, the margin and its header rows; with
// Uniformiser above 0 every row first takes the height of row 1.
void AjusterLignesVisibles(Grille& Grille, int Hauteur, int Marge, int Uniformiser);
// The same with columns and the width available.
void AjusterColonnesVisibles(Grille& Grille, int Largeur, int Marge, int Uniformiser);
// The width in pixels a grid needs to show every visible column: its row
// headers, its columns, a vertical scroll bar and its frame.
int LargeurNaturelle(const Grille& g);
// Raises each column-header row to the height its tallest caption needs,
// wrapped in its column (a caption with a line break, or longer than its
// column); a row tall enough keeps its height.
void AjusterHauteurEntetes(Grille& Grille);
// Widens a column to the widest text of its data rows (its width as set
// is the least it keeps); returns the width, twips.
int ElargirColonneAuTexte(Grille& Grille, int Colonne);
// Sorts the selected block on the active column, ascending and descending
// in turn; without a block, Mode 0, 1, 2 sets the sort by header click
// off, on or the other way.
void TrierSelectionGrille(Grille& Grille, int Mode);
// The merging of equal cells of the active column, on (1) or off (0).
void BasculerProprieteColonne(Grille& Grille);
// The block of GrilleActive that the next format settings act on: 0 the
// selected block or the active cell, 1 their columns' header cells, 2
// their rows' header cells.
void EtendreSelectionGrille(int Genre);
// Hides the rows whose active-column text differs from Texte (compared in
// capitals, trailing blanks dropped); Texte is handed back that way.
void FiltrerGrille(Grille& Grille, QString& Texte);
// Fills the selected cells of the time column from the time of its first
// cell, by a step asked for; true when the times were written. A grid
// deleted while the step is asked gets nothing, and the step is not kept:
// false, and the caller checks its own window before going on.
bool RemplirHoraires(Grille& Grille, int Colonne);
// Gives cell (Colonne, Ligne) the names of predefined list 1..3 (file 8)
// as its drop-down choices.
void ChargerListeNoms(Grille& Grille, int Colonne, int Ligne, int NumeroListe);
// French names in the calendar of the grid's date cells.
void FranciserCalendrierGrille(Grille& Grille);
// The caption of a header cell (row 0 or less, or column 0 or less; a
// data cell is left alone), asked for in an input box; an empty answer,
// a cancel or the same text change nothing, nor does a grid deleted while
// the box is open. True when it changed.
bool ModifierEnTete(Grille& Grille, int Colonne, int Ligne);
