#pragma once

// The page-break keys of the grids (Ctrl + Shift held): L shows and M
// removes the breaks stored in the screen's print record, S clears them,
// numeric-pad + adds one after the active row and - removes it.

class Grille;

// From a grid's key-down handler: the key code, the grid, the screen's
// print record number.
void RaccourcisGrille(int Touche, Grille& Grille, int Numero);
void AppliquerPreferencesImpression(Grille& Grille, int Numero, int Touche);
void GererSautsDePage(Grille& Grille, int Touche, int Numero);
