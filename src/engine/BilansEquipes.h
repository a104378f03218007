#pragma once

// The records and paths of every team ("Bilans et Parcours"), computed
// without any window: the window shows these tables.
//
// - The records table: one row a team of the preliminary phase, group after
//   group, each group in the order of its current standings, with its match
//   counters, its goals by the chosen score mode, its penalty points, cards
//   and challenge points; over the whole competition the final phases'
//   matches are added, and in the cup modes the path text tells how far the
//   team went.
// - The paths table: one row a match of every team, in phase order.
//
// Each build recomputes the standings of every group (which rewrites the
// team files CLASSE<nn>, as every view of the standings does) and reads
// every other file without writing it: a phase without match file has no
// match, and nothing is created for it. Each phase file is read once a
// build. The phase open before a build is open again after it.

#include "engine/Phases.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The columns of the records table.
namespace ColBilan {
enum : int {
    Groupe = 1, Equipe, Parcours, Joues, Gagnes, Nuls, Perdus, ButsPour, ButsContre, Penalites,
    CartonsRouges, CartonsJaunes, CartonsBlancs, FairPlay, MeilleureEquipe,
    Nombre = MeilleureEquipe,
    PremierCompteur = Joues,
};
constexpr int NombreCompteurs = Nombre - PremierCompteur + 1;
} // namespace ColBilan

// The columns of the paths table.
namespace ColParcours {
enum : int {
    Ordinal = 1, Phase, Equipe, Resultat, ScorePropre, ScoreAdverse, InitialPropre, InitialAdverse,
    Adversaire, Date, Terrain, Horaire,
    Nombre = Horaire,
};
} // namespace ColParcours

// What the records are built from, as the window's options give it.
struct OptionsBilans
{
    int modeScores = 0;           // 0 final scores, 1 initial scores, 2 both
    bool nulsSeulement = false;   // only the initial scores of drawn matches
    bool totalite = true;         // the final phases too ("Totalité"), else the first round
};

// The look of a path text: ordinary, a medal (second or third place) or
// the cup's winner.
enum class AspectParcours { Ordinaire, Medaille, Vainqueur };

struct LigneBilan
{
    int groupe = 0;
    QString nom;                  // the team's name, trimmed and in capitals
    bool forfait = false;         // the team withdrew ("FG"): no counter shown
    QString parcours;             // two lines
    AspectParcours aspect = AspectParcours::Ordinaire;
    std::array<qint64, ColBilan::NombreCompteurs> compteurs{};

    qint64 compteur(int colonne) const { return compteurs[colonne - ColBilan::PremierCompteur]; }
    qint64& compteur(int colonne) { return compteurs[colonne - ColBilan::PremierCompteur]; }
    // The text of a cell of the row: a counter of 0 is an empty cell; a
    // team that withdrew shows "   -   (FG)" after its name and nothing else.
    QString texte(int colonne) const;
};

struct TableBilan
{
    QVector<LigneBilan> lignes;
    // The sums of the counter columns, from the texts of their cells.
    std::array<qint64, ColBilan::NombreCompteurs> totaux{};
    bool parcoursVisible = false;   // the path column: cup modes, scores other than the initial ones

    qint64 total(int colonne) const { return totaux[colonne - ColBilan::PremierCompteur]; }
    void totaliser();
};

// The text of the totals row's title cell.
inline const QString TexteTotauxBilan = QStringLiteral("Totaux   >>>");

// The records from the groups alone.
TableBilan BilanDesGroupes(const OptionsBilans& options);
// Adds the final phases listed in the match grid to the records of a table
// built by BilanDesGroupes, and in the cup modes writes each qualified
// team's path through the cup.
void AjouterPhasesFinales(TableBilan& table, const OptionsBilans& options);
// The records as the window shows them: the groups, then the final phases
// over the whole competition.
TableBilan BilanDesEquipes(const OptionsBilans& options);

// The article of a cup round's name: "pour les " for the 16ths, 8ths,
// quarter- and semi-finals, "pour la " for the others.
QString ArticleTour(const QString& nomTour);

// One match of one team: where its match lies in the table's matches and
// how the row shows it; the texts are made when a cell is asked for.
struct LigneParcours
{
    int phase = 0;                // an index into TableParcours::matchs and nomsPhases
    int match = 0;                // the match's index in its phase
    int equipe = 0;               // the team's index in the table, from 0
    int celluleEquipe = 0;        // the team's cell: an index into TableParcours::cellulesEquipes
    int ordinal = 0;              // the team's match number, from 1
    int niveau = 0;               // the level after the phase's name ("-1" .. "-4"), 0 for none
    bool estA = false;            // the team is the match's team A
    bool premierTour = false;     // a match of the groups
    bool separationGroupes = false;   // the first row after a team's group matches
    bool separationEquipes = false;   // the first row of a team after another's
};

struct TableParcours
{
    QVector<LigneParcours> lignes;
    bool phaseVisible = true;     // the phase column, over the whole competition only

    // What the rows point at, shared by them: the matches of each phase
    // read and the phase's name, and the teams' cells (the name as the
    // match spells it, CR LF, the place in its group).
    QVector<QVector<MatchLu>> matchs;
    QStringList nomsPhases;
    QStringList cellulesEquipes;

    // The text of a cell of a row of this table.
    QString texte(const LigneParcours& ligne, int colonne) const;
};

// The paths of every team over the first round, or the whole competition.
TableParcours ParcoursDesEquipes(bool totalite);
