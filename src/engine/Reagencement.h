#pragma once

// Laying the pairings of the preliminary phase out again, round by round,
// from the fixed schedule tables, as the creation of a competition lays
// them out. Only the teams and the match numbers of the records change.

// The first group (1 .. NbGroupes) holding a match with a score, final or
// initial; 0 when none has one.
int GroupeAvecScore();

// Rewrites the first Int(n / 2) x rounds records of every group: the teams
// of the schedule table of the group's size, round after round, and the
// match numbers of the creation (groups interleaved); every other field
// stays. With the phase played twice, the return legs are written from the
// first legs. A size of 25 teams or more touches nothing. The phase open on
// entry is open again on return.
void ReagencerRencontres();
