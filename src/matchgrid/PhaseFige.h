#pragma once

// The final phase of mode 5 ("Tournoi prédéfini par classements") in the
// match grid: two semi-finals in rows 1 and 2, then the placement matches,
// the final in the last row, the third-place match above it, and so on up.
// Column Numero names the places a row decides instead of a match number.

#include <QString>

class Grille;

// The place label of row r of a phase of `lignes` rows: "1/2 Finale" for
// rows 1 and 2, then from the last row up "1 et 2", "3 et 4"...
QString LibellePlaces(int r, int lignes);

// Fills the rows of the grid (already sized to the phase's records) from
// the open phase: column Numero the place labels, the other columns as the cup
// fill writes them, a red line above row 3.
void RemplirPhaseFige(Grille& G1);

// Carries the winners and losers of the two semi-finals typed in the grid
// into the final (last row) and the third-place match (the row above):
// semi-final 1 into column EquipeA, semi-final 2 into column EquipeB. A semi-final
// without a winner (a score missing, a draw) moves nothing; a side that
// withdrew ("FG") loses. Only grid cells change.
void DemiFige(Grille& G1);
