#pragma once

// Laying out the round robin of the open group from the schedule table of
// its size: for every round and every match the two teams' numbers and
// names, in shared work arrays that the screens writing a group's match file
// read.

#include "engine/ChampAuto.h"

#include <QString>
#include <QVector>

#include <array>

// The work arrays, redimensioned (contents discarded) by every call of
// PreparerCalendrier and kept until the next. M = n div 2.
// - NbToursChamp: the number of rounds, n - 1 for an even n, n for an odd one.
// - TableChamp (ChampAuto.h): rows 0..n + 1, the two texts of each round.
// - RencontresChamp[r][j][c]: rounds 0..n + 1, matches 0..M + 2, sides 0..1:
//   the number of the first-named (c = 0) or second-named (c = 1) team of
//   match j of round r, for r = 1..NbToursChamp and j = 1..M.
// - EquipesChamp[k]: 0..n + 2, the usable name of team record k (1..n).
inline qint16 NbToursChamp = 0;
inline QVector<QVector<std::array<qint16, 2>>> RencontresChamp;
inline QVector<QString> EquipesChamp;

// Fills the work arrays for the open group (NbEquipesGroupe teams, read from
// file 1); leaves the team buffer holding the group's last record. A size
// outside 3..24 loads no table: every match then has team numbers 0.
void PreparerCalendrier();

// The team number at match `Rencontre` (from 1) of round `Tour` on side
// `Cote` (0 first-named, 1 second-named): the two characters at position
// 2 x Rencontre - 1 of TableChamp(Tour, Cote); 0 beyond the text.
int LireNumeroTable(int Rencontre, int Tour, int Cote);

// Writes the first legs of the open group into its match file (file 3, whose
// records 1..n(n - 1)/2 the caller has created): match k in round order gets
// the match number GroupeCourant + (k - 1) x NbGroupes and the names of its
// two teams; the other fields keep what the records hold.
void EcrireCalendrierGroupe();
