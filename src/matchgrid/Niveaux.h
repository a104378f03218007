#pragma once

// The levels of a "Tournoi avec finales par niveaux" (mode 3): level L is
// phase NbGroupes + L, three rounds of NbGroupes matches from the layout
// record 6 + L of "Agencement du Tournoi". The levels are created from
// their layouts, then filled as the competition advances: round 1 from the
// group standings, rounds 2 and 3 from the results of the round before.

#include "matchgrid/Qualifies.h"

class EcranPhases;

// Creates or rewrites every level file from its layout (also the reset of
// mode 3); refuses, creating nothing, when a position of the first level's
// layout is empty. Times, pitches, dates and officials of existing matches
// stay; scores are cleared.
void CreationPF(EcranPhases& ecran);

// Round 1 of level file Phase from the group standings, read through the
// place labels of the grid's rows 1..NbGroupes (the grid shows the level).
// A label naming no place of an existing group writes nothing: the labels
// naming none are returned. Phase2 is not read.
OriginesSansEquipe CreatNiveauPhase_1(EcranPhases& ecran, int& Phase, int& Phase2);

// Round Tour (2 or 3) of level Niveau, shown in the grid, from the results
// of the round before as the grid shows them (round 1 for round 3 of a
// level without semi-final). A label whose match number matches no source
// row leaves its match as it was.
void CreatNiveauPhasePlus_De_1(EcranPhases& ecran, int& Niveau, int& Tour);
