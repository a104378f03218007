#pragma once

// The qualifier labels of the final phases that are not described in
// "Agencement du Tournoi": the rounds of the two cup modes and the
// placement matches of the predefined tournament (mode 5). Each match gets,
// in its team fields and its origin fields, a label naming where its teams
// will come from.

#include <QString>
#include <QVector>

#include <utility>

// The two labels of a match: first-named team, second-named team.
using EtiquettesMatch = std::pair<QString, QString>;

// Whether a team field still bears the label of the match its team is to
// come from (« V - 3 » its winner, « P - 3 » its loser): the match waits
// for that team, and no result can be entered for it.
bool EquipeEnAttente(const QString& equipe);

// The number of matches labelled in each cup round 1..nbTours of a cup of
// `equipes` teams (element 0 is round 1): a quarter of the teams, minus two
// for 24 teams, then halved round by round (halves to the even number),
// never below 1.
QVector<int> MatchsLabellisesCoupe(int equipes, int nbTours);

// The labels of match m (from 1) of cup round `tour` in a cup of nbTours
// rounds and nbGroupes groups, as a "Coupe du monde" gets them: first of a
// group against second of a neighbour in the first round, winners of the
// round before afterwards, losers of the semi-finals for third place. Empty
// labels for a round that has none.
EtiquettesMatch EtiquettesCoupe(int tour, int m, int nbTours, int nbGroupes);

// The labels of record i (1..2T + 2) of the placement phase of mode 5, for
// groups of T teams: places of equal rank against each other, then the
// losers and the winners of the semi-finals.
EtiquettesMatch EtiquettesPlaces(int T, int i);

// Writes the labels of every cup round (modes 4 and 6) into the match files
// of phases NbGroupes + 1 .. NbGroupes + NbToursCoupe, creating them when
// missing, then in mode 6 adds the return legs of the two-legged rounds.
// Scores already typed are kept; the current phase is left on a final phase.
void PreparerTableauFinal();

// Writes the placement matches of mode 5 into records 1 .. 2T + 2 of the
// match file of phase NbGroupes + 1.
void AgencerClassementParPlaces();
