#pragma once

// The fixed round-robin schedules, one for each group size from 3 to 24
// teams. A schedule says, round by round and match by match, which two team
// numbers (positions in the group's team file) meet and which of the two is
// named first.

#include <QString>
#include <QVector>

#include <array>
#include <utility>

// One match of a schedule: the first-named team, then the other (1..n).
using RencontreTable = std::pair<int, int>;
// The matches of one round, in match order.
using TourTable = QVector<RencontreTable>;

// The schedule of a group of n teams: rounds 1..R in order (element 0 is
// round 1), R = n - 1 for an even n and n for an odd one, n div 2 matches a
// round. Empty for a size outside 3..24.
const QVector<TourTable>& TableDesRencontres(int n);

// The two texts of round `tour` (1..R) as the work array keeps them: the
// numbers of the first-named teams, then of the second-named ones, each in
// two digits ("01".."24") without separator.
std::array<QString, 2> TextesDuTour(int n, int tour);

// The schedule work array: row r holds the two texts of round r (row 0 and
// the rows above the last round stay empty). Dimensioned by
// PreparerCalendrier, filled by the loading procedures.
inline QVector<std::array<QString, 2>> TableChamp;

// Fills rows 1..R of TableChamp with the schedule of n teams; for a size
// outside 3..24 nothing is written. TableChamp is grown when too short.
void ChampEquipes(int n);

inline void ChampEquipes_3() { ChampEquipes(3); }
inline void ChampEquipes_4() { ChampEquipes(4); }
inline void ChampEquipes_5() { ChampEquipes(5); }
inline void ChampEquipes_6() { ChampEquipes(6); }
inline void ChampEquipes_7() { ChampEquipes(7); }
inline void ChampEquipes_8() { ChampEquipes(8); }
inline void ChampEquipes_9() { ChampEquipes(9); }
inline void ChampEquipes_10() { ChampEquipes(10); }
inline void ChampEquipes_11() { ChampEquipes(11); }
inline void ChampEquipes_12() { ChampEquipes(12); }
inline void ChampEquipes_13() { ChampEquipes(13); }
inline void ChampEquipes_14() { ChampEquipes(14); }
inline void ChampEquipes_15() { ChampEquipes(15); }
inline void ChampEquipes_16() { ChampEquipes(16); }
inline void ChampEquipes_17() { ChampEquipes(17); }
inline void ChampEquipes_18() { ChampEquipes(18); }
inline void ChampEquipes_19() { ChampEquipes(19); }
inline void ChampEquipes_20() { ChampEquipes(20); }
inline void ChampEquipes_21() { ChampEquipes(21); }
inline void ChampEquipes_22() { ChampEquipes(22); }
inline void ChampEquipes_23() { ChampEquipes(23); }
inline void ChampEquipes_24() { ChampEquipes(24); }
