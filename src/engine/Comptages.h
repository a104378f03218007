#pragma once

// Counts of the matches still without a result, checked before a final
// phase is built or filled, and the box listing the booked players of a
// team. A match is not played when one of its final scores is empty and
// neither side is "FG" (a team that withdrew: its matches are settled).

#include <QString>

// The last match number of the slice counted by CompterMatchsSansScoreGroupe.
inline int CompteurTemp = 0;

// The matches not played in all the groups of the preliminary phase
// (matches 1..NbMatchsGroupe of each; a match beyond the end of a file
// counts as not played).
int CompterMatchsSansScore();

// The matches not played among slice `Tranche` (1..3: matches 1..G,
// G + 1..2G, 2G + 1..3G, G = NbGroupes) of phase `Numero`; when the phase has
// no match file, the last match number of the slice.
int CompterMatchsSansScoreGroupe(int Numero, int Tranche);

// The matches not played in final phase `Numero` (1 = phase NbGroupes + 1);
// NbMatchsGroupe when the phase has no match file yet.
int CompterMatchsGroupe(int Numero);

// Shows which players of team `NomEquipe` hold yellow or red cards, from
// the player file (file 4), in an information box titled with the name.
void AfficherCartonsEquipe(const QString& NomEquipe);
