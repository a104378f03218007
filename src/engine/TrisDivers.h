#pragma once

// The rankings of the teams by one statistic ("Tris divers"): wins, draws,
// defeats, goals scored or conceded, yellow, red and white cards, fair-play
// points, best-team points or juggling, over one group or over every group,
// with or without the final phases.
//
// These procedures need no window: the window `tridi` shows their tables,
// and the team report and the honours boards call them directly. Each call
// reads the files again, so asking for the same statistic twice rebuilds.
// The team records are read as they stand: the caller recomputes the
// standings first when they may be stale (the window does it when it opens).
// The current phase (GroupeCourant and its files) is the same before and
// after each call.

#include "engine/Phases.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The statistics, numbered 1 to 11 (entry n - 1 of the window's list).
namespace Theme {
enum : int {
    Victoires = 1, Nuls, Defaites, ButsMarques, ButsEncaisses, CartonsJaunes, CartonsRouges, CartonsBlancs,
    FairPlay, MeilleuresEquipes, Jonglerie,
};
}

// The eleven entries of the statistics list, in order.
const QStringList& NomsThemes();
// The order of a statistic when the user has not chosen one: lowest first
// for defeats, goals conceded and the three cards.
bool OrdreInverseParDefaut(int theme);

// What a ranking is asked for.
struct OptionsTri
{
    int theme = Theme::Victoires;   // 1..11
    bool toutLeTournoi = false;     // every group in one list
    int groupe = 0;                 // otherwise this group (0: the current one; a final phase reads the last group)
    bool phasesFinales = false;     // add the final phases (statistics 1 to 5)
    int modeScores = 0;             // 0 final scores, 1 initial scores, 2 final and initial
    bool nulsSeulement = false;     // goals of drawn scores only (score mode 1)
    bool ordreInverse = false;      // lowest value first
};

// One team of the value table.
struct EquipeTriee
{
    QString nom;          // in capitals, blank-padded to 35 characters
    int groupe = 0;       // its group number as its team record holds it
    float valeur = 0;     // the statistic
};

// The teams of the scope with their values, in team-file order (groups
// one after the other). A team that withdrew ("FG" on its own side of one
// of its matches in the phases read) is left out.
QVector<EquipeTriee> CollecterValeurs(const OptionsTri& options);

// Orders the value table by its values, highest first (lowest first with
// `ordreInverse`), by exchanges over a gap halved at each round. Equal
// values are never exchanged, but the gaps decide in which order they end,
// and that order is the one the rankings show.
void TrierValeurs(QVector<EquipeTriee>& equipes, bool ordreInverse);

// The goal totals of one team, as the shared search of the engine counts
// them (ResultatMatchParticulier): goals scored and conceded, or a team that
// withdrew.
struct TotauxButs
{
    qint16 pour = 0;
    qint16 contre = 0;
    bool retire = false;
};
// The goals of one side of a match by the score mode: 0 the final scores;
// 1 the initial score for both sides where the match has one (with
// `nulsSeulement`, the initial score, 0 when there is none); 2 the final
// scores plus the initial score where there is one.
struct ButsMatch
{
    int pour = 0;
    int contre = 0;
};
ButsMatch ButsDuMatch(const MatchLu& match, bool estA, int modeScores, bool nulsSeulement);

// Adds the goals of one phase's matches to the totals of the teams found in
// `index` (name in capitals without trailing blanks -> their places in
// `totaux`); a team with "FG" as its own score is marked withdrawn and
// counts no more.
void AjouterButsPhase(QVector<TotauxButs>& totaux, const QHash<QString, QVector<int>>& index,
                      const QVector<MatchLu>& matchs, int modeScores, bool nulsSeulement);

// The goal totals of many teams at once (names in capitals without trailing
// blanks), reading each phase file once: the same totals as one search per
// team. With `toutesPhases`, every phase of the unbroken run of phase files
// is read; otherwise the groups only.
QVector<TotauxButs> TotaliserButsEquipes(const QStringList& noms, int modeScores, bool toutesPhases,
                                         bool nulsSeulement);

// The wins (statistic 1), draws (2) or defeats (3) of the final phases
// added to the values of the teams: every final-phase file (phase
// NbGroupes + 1 up to the count of phase files) is read, a match counting
// once both its final scores are entered, compared by the score mode.
void CompterResultats(QVector<EquipeTriee>& equipes, int theme, int modeScores);

// One row of a ranking.
struct LigneTri
{
    int rang = 0;            // the rank shown in column 1
    bool exAequo = false;    // the tag "E": the value equals that of a neighbour row
    int couleur = 0;         // the tie colour of the row's run of equal values (0 or 1)
    bool nouveauRang = false;// a run of values starts here (the line drawn over the row)
    int groupe = 0;
    QString nom;             // column 3
    float valeur = 0;
    QString texteValeur;     // column 4
};

// The text a value shows in its cell.
QString TexteValeur(float valeur);

// How the rows are laid out.
enum class DispositionTri {
    Liste,   // ordered, then sorted by value and by name; ranks with ex-aequo
    Ordre,   // as ordered; ranks 1..n, or with ex-aequo when asked
};

struct TableTri
{
    QVector<LigneTri> lignes;
    qint32 total = 0;         // the sum of the values, each rounded to a whole number
};

// A ranking: the value table collected, ordered and laid out.
TableTri ClasserEquipes(const OptionsTri& options, DispositionTri disposition = DispositionTri::Liste,
                        bool exAequo = true);
// Several rankings of the same teams and scores, the files read once: the
// options differ only by theme and order (the teams, the score mode and
// the phases read are those of the first). One table each, in order, each
// the table of ClasserEquipes.
// `avantLecture`, when given, is called with each group open, before its
// team records are read: the standings recomputed in the same pass.
QVector<TableTri> ClasserEquipes(const QVector<OptionsTri>& options, DispositionTri disposition, bool exAequo,
                                 const std::function<void(int groupe)>& avantLecture = {});

// The same rankings over every group and over group `groupe` alone (0: the
// current one), the files read once: the options' own scope is not looked
// at. Each table is the table of ClasserEquipes for that scope.
struct ClassementsDeuxPortees
{
    QVector<TableTri> groupe;
    QVector<TableTri> tournoi;
};
// `avantLecture` as for ClasserEquipes, with every group.
ClassementsDeuxPortees ClasserEquipesGroupeEtTournoi(const QVector<OptionsTri>& options, int groupe,
                                                     DispositionTri disposition, bool exAequo,
                                                     const std::function<void(int groupe)>& avantLecture = {});

// The ranks with ex-aequo of rows already in their order: equal value
// texts share the rank of the first of them and the next value takes its
// row number (1, 2, 2, 4); a row equal to a neighbour is tagged; each run of
// equal values takes one tie colour, alternating between the two.
void RangerExAequo(QVector<LigneTri>& lignes);
