#pragma once

// The builders that turn the qualifier labels of one final phase into team
// names, from the group standings and the results already entered, and
// write them into the phase's match records (run by the update command).
// They read the labels from the tags of the team columns EquipeA and EquipeB of the
// grid, which must show the target phase.
//
// Every team cell yields exactly one name, empty when its label names no
// team yet (an empty tag, place 0, a label of no kind, a match or tie
// without a winner), so a missing team never shifts the teams after it.
// Names are then written pairwise: record r takes names 2r - 1 and 2r as
// its teams; the labels (origins) stay.
//
// A label that can never name a team (a group the competition does not
// have, a place beyond the teams of its group, a match the phase before
// does not hold) stops the builder before anything is written: it returns
// those labels, and the update says so.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class EcranPhases;

// The team names of each group in standings order, each group computed and
// ordered once (its team file rewritten) when a label first names it.
class PlacesDesGroupes
{
public:
    // The team at place `place` of group `groupe`. Place 0 gives an empty
    // name when `placeZeroVide`. A group outside 1..NbGroupes (checked
    // before any file is opened) or a place the group does not have gives
    // nullopt.
    std::optional<QString> equipe(int groupe, int place, bool placeZeroVide);

private:
    QHash<int, QStringList> m_noms;
};

// A label of a final phase that names no team, and why.
struct OrigineSansEquipe
{
    enum class Raison { Vide, Groupe, Place, Match };
    int match = 0;       // the match holding it: its row, its record
    QString origine;     // the label as the match holds it
    Raison raison = Raison::Groupe;
};
using OriginesSansEquipe = QVector<OrigineSansEquipe>;

// What the labels of a phase's matches name: places in groups (with place
// 0 an empty name, or not), or winners and losers of the matches of the
// phase before.
enum class GenreOrigines { Places, PlacesNonNulles, Resultats };

// The labels of the grid's rows 1..lignes (every row when lignes < 0), in
// the order the builders read them: element 2r - 1 is team A of row r,
// 2r team B; element 0 is unused.
QVector<QString> OriginesGrille(EcranPhases& ecran, int lignes = -1);

// The teams the labels name (element i for label i, element 0 unused) and
// the labels that name none. Results are looked for among the matches of
// phase `source` by their numbers. Groups are opened to read their
// standings: the team count of the group opened last is kept.
struct EquipesDesOrigines
{
    QVector<QString> noms;
    OriginesSansEquipe sansEquipe;
};
EquipesDesOrigines ResoudreOrigines(const QVector<QString>& etiquettes, GenreOrigines genre, int source = 0);

// First final phase of modes 1, 2, 4 and 6: places in groups. Phase is the
// target phase, 0 for NbGroupes + 1. Returns the labels that name no team
// (nothing written then).
OriginesSansEquipe InscrQualifiesGroupes(EcranPhases& ecran, int& Phase);

// Later final phases of modes 1, 2 and 4: winners and losers of the phase
// before (of the semi-finals for a cup final). Rang: mode 2, 2 or 3 (phase
// G + Rang); modes 4 and 6, the target phase; not read in mode 1 (G + 2).
// Returns the labels that name no match (nothing written then).
OriginesSansEquipe InscrVainqueursPerdants(EcranPhases& ecran, int& Rang);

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
