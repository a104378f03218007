#pragma once

// The report of one team: its wins, draws, defeats and goals in the
// preliminary phase and in each final phase (in mode 3 the three phases of
// its level), the shoot-outs it went through, its cards and its points in
// the two challenges with its ranks in its group and in the competition,
// and its place in its group and in the competition.
//
// No window is needed: the report asks the plain procedures behind the
// standings, the team rankings and the general classification for their
// tables. As the standings screen does when it opens, it first recomputes
// and orders every group, so the team files CLASSEnn are rewritten. It
// writes nothing else, and the phase open before is open again on return,
// whatever happens: reading the other phases never moves the phase that a
// screen shows.

#include <QString>
#include <QVector>

#include <array>

// How the scores are counted (the report's score options).
struct OptionsBilan
{
    int modeScores = 0;         // 0 final scores, 1 initial scores, 2 final and initial
    bool nulsSeulement = false; // with initial scores: every match counts as drawn at A's initial score
};

// The figures of one final phase (or one phase of a level).
struct ResultatsPhase
{
    qint32 gagnes = 0;
    qint32 nuls = 0;
    qint32 perdus = 0;
    qint32 butsPour = 0;
    qint32 butsContre = 0;
    bool tirsAuBut = false;     // a match of the team had an initial score
    qint32 scoreTirs = 0;       // the sum of those initial scores

    // Whether the team played a counted match in the phase.
    bool joue() const { return gagnes != 0 || nuls != 0 || perdus != 0; }
};

// The five rubrics of cards and challenges, in the order of the report.
namespace RubriqueBilan {
enum : int { CartonsRouges = 0, CartonsJaunes, CartonsBlancs, FairPlay, MeilleureEquipe };
inline constexpr int Nombre = 5;
}

// The rank of the team in one rubric and one scope.
struct RangRubrique
{
    bool servi = true;    // some team of the scope has something in the rubric
    int rang = 0;         // 0 when the team is not in the ranking
    bool exAequo = false; // the rank is shared
};

// Its ranks in its group (scope 0) and in the competition (scope 1).
using RangsRubriques = std::array<std::array<RangRubrique, 2>, RubriqueBilan::Nombre>;

// The ranks of team `nom` in the five rubrics, over group `groupe` and over
// every group, from the team rankings as they stand (the team records are
// not recomputed).
RangsRubriques RangsDesRubriques(const QString& nom, int groupe);

// One rubric as the report shows it: the count (empty while no team of the
// competition has anything in the rubric) and the rank texts.
struct LigneRubrique
{
    QString valeur;
    QString texte;
};

// The texts of rubric `rubrique` for a team whose count is `valeur`.
LigneRubrique TexteRubrique(int rubrique, qint32 valeur, const std::array<RangRubrique, 2>& rangs);

struct BilanEquipe
{
    QString nom;                    // usable text, capitals
    int groupe = 0;                 // the group the caption names
    bool parNiveaux = false;        // mode 3: rows 3 to 5 are the three phases of the level
    int phasesFinales = 0;          // final phases counted (phase files beyond the groups)
    int niveau = 0;                 // mode 3: the team's level, 0 while it is in none
    bool forfaitGeneral = false;    // the team withdrew: only the ranking text is filled
    bool equipeTrouvee = false;     // a team record of that name was found
    // The preliminary phase.
    qint32 gagnes = 0;
    qint32 nuls = 0;
    qint32 perdus = 0;
    qint32 butsPour = 0;
    qint32 butsContre = 0;
    // The final phases, phase p in element p - 1 (mode 3: the level's three phases).
    QVector<ResultatsPhase> phases;
    std::array<LigneRubrique, RubriqueBilan::Nombre> rubriques;
    // The place in the group and in the competition (the "Total" row).
    QString classement;
};

// The report of team `nom` of group `groupe` in the open competition, by
// its mode (3: by levels). Errors of the files pass to the caller; the
// phase open before is open again in every case.
BilanEquipe CalculerBilan(const QString& nom, int groupe, const OptionsBilan& options);

// The texts of the report's ranking row, from its parts (shown below the
// phases, in the "Total" row).
// Modes other than 3: the place in the group (0 not found, -1 not yet
// played), the place in the general classification (0 when absent) and the
// count of its cells reading "Non Joué".
QString TexteClassement(int placeGroupe, int placeCompetition, int nonJoues);
// Mode 3: the same with the level (0 when the team is in none), the place
// in the level and the unplayed places above the team.
QString TexteClassementNiveau(int placeGroupe, int niveau, int placeNiveau, int placeTournoi, int nonJoues);
