#pragma once

// The builders that turn the qualifier labels of one final phase into team
// names, from the group standings and the results already entered, and
// write them into the phase's match records (run by the update command).
// They read the labels from the tags of the team columns EquipeA and EquipeB of the
// grid, which must show the target phase.
//
// Every team cell yields exactly one name, empty when its label names no
// team (an empty tag, place 0, no such match, a match or tie without a
// winner), so a missing team never shifts the teams after it. Names are
// then written pairwise: record r takes names 2r - 1 and 2r as its teams;
// the labels (origins) stay.

#include <QHash>
#include <QString>
#include <QStringList>

class EcranPhases;

// The team names of each group in standings order, each group computed and
// ordered once (its team file rewritten) when a label first names it.
class PlacesDesGroupes
{
public:
    // The team at place `place` of group `groupe`. Place 0 gives an empty
    // name when `placeZeroVide`; a group outside 1..NbGroupes or a place the
    // group does not have is an error (9): the builder then writes nothing.
    QString equipe(int groupe, int place, bool placeZeroVide);

private:
    QHash<int, QStringList> m_noms;
};

// First final phase of modes 1, 2, 4 and 6: places in groups. Phase is the
// target phase, 0 for NbGroupes + 1.
void InscrQualifiesGroupes(EcranPhases& ecran, int& Phase);

// Later final phases of modes 1, 2 and 4: winners and losers of the phase
// before (of the semi-finals for a cup final). Rang: mode 2, 2 or 3 (phase
// G + Rang); modes 4 and 6, the target phase; not read in mode 1 (G + 2).
void InscrVainqueursPerdants(EcranPhases& ecran, int& Rang);

// Later rounds of a "Coupe de l'UEFA" (mode 6): the winners of the ties of
// the round before (one name per tie, over one or two legs), the losers of
// the semi-finals for the third-place match; names in capitals. A target
// round played over two legs gets its return legs rebuilt.
void Vainqueur2Matchs(EcranPhases& ecran, int Phase);

// The final phase of mode 5: the semi-finals from the first four of the
// standings by place, the final and third-place match from the semi-finals
// typed in the grid, the other placement matches from the ranks 5 onwards.
// Only the grid changes (marked changed); validation writes the records.
void CreatFige(EcranPhases& ecran);
