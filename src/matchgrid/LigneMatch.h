#pragma once

// A row of the match grid written from its match record, as the cup fill
// and the fill of the final phase of mode 5 write it.

#include <QString>

struct FicheMatch;
class Grille;

// The team text of both sides of a semi-final that a level does without.
inline const QString PasDeDemiFinale = QStringLiteral("Pas de 1/2 finale");

// Columns 4 and 5 of every row back to their base colours (light cyan
// background, red text).
void CouleursDeBaseScores(Grille& G1);

// Writes row r of the grid from the record: columns 2 to 19 (the usable
// texts of the fields, the counters blank when 0), the qualifier labels as
// tags of the team columns 3 and 8, white on blue scores for a match with
// initial scores, the row hidden when its team A is "Pas de 1/2 finale".
// Column 1 is left to the caller.
void EcrireLigneMatch(Grille& G1, int r, FicheMatch& f);
