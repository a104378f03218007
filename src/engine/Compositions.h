#pragma once

// The line-ups of a team's matches as the line-up screen shows them: the
// team's match list that numbers the records of its line-up files, a record
// as the rows of the entry grid and back, the totals carried into the squad,
// the copy and swap of two matches' line-ups, and the player statistics over
// every match. Plain procedures: the screen keeps the questions and the
// display.

#include "core/Compositions.h"

#include <QString>
#include <QVector>

#include <array>

// ---- The match list ---------------------------------------------------------------

// A match of the team: the two teams (usable texts), its phase and its record
// in that phase's match file, and the team's side (1 team A, 2 team B).
struct MatchEquipe
{
    QString equipeA;
    QString equipeB;
    int phase = 0;
    int match = 0;
    int cote = 0;

    // "A - B", as the copy panel lists the matches.
    QString libelle() const { return equipeA + QStringLiteral(" - ") + equipeB; }
};

// The team's matches over the phase files 1 .. NbFichiersGroupes (counted
// again here), in phase then record order; a match counts when one of its
// team fields holds the team's name (letter case and trailing blanks
// ignored). Row r is record r of the team's line-up files. GroupeCourant is
// left at the last phase scanned.
QVector<MatchEquipe> MatchsDeLEquipe(const QString& equipe);

// ---- A record as the rows of the entry grid ----------------------------------------

// The columns of the entry grid.
namespace ColCompo {
enum : int {
    Nom = 1, Qualite, Sorties, Entrees, Buts, Csc, CJ, CB, CR, Notes, MJ, FP, MG, J, Licences,
    Nombre = Licences
};
// The counter columns (3 to 9 and 11 to 14), typed as whole numbers up to 32000.
bool EstCompteur(int col);
} // namespace ColCompo

// One slot as the grid shows it: the texts of columns 1 .. 15 (textes[c - 1])
// and the captain flag (the name cell's tag).
struct LigneComposition
{
    std::array<QString, ColCompo::Nombre> textes;
    bool capitaine = false;

    QString& operator[](int col) { return textes[col - 1]; }
    const QString& operator[](int col) const { return textes[col - 1]; }
};

struct TableComposition
{
    std::array<LigneComposition, CompoMatch::NbJoueurs> lignes;
    QString entraineur;
};

// The record as shown: names and licences without trailing blanks, "T" for a
// named player without quality, blanks for zero counters and marks.
TableComposition TableDepuisComposition(const CompoMatch& c1, const CompoMatch2& c2);
// The shown fields of the table into the records (the others keep what they
// hold): counters as whole numbers (rounded half to even, blank = 0), the
// mark in single precision, the quality's first character, texts cut to
// their fields. A counter out of the 16-bit range is an error (6).
void CompositionDepuisTable(const TableComposition& t, CompoMatch& c1, CompoMatch2& c2);

// Record n of the open line-up files as the grid shows it, and the table
// saved into record n (read first, so that what the grid does not show is
// kept; a record both files hold, unchanged by the table, is not written).
TableComposition ChargerComposition(int n);
void EnregistrerComposition(int n, const TableComposition& t);
// The same for a window that keeps a copy: only the fields where `t`
// differs from `chargee` (the table as the window loaded it) are written,
// into record n as the disk holds it now; what another window saved
// meanwhile stays. Returns the record as the files hold it afterwards.
TableComposition EnregistrerComposition(int n, const TableComposition& chargee, const TableComposition& t);

// The captain of record n becomes slot `slot` (1..60), or nobody when that
// slot was the captain; every other slot loses the flag. Both records are
// written.
void BasculerCapitaine(int n, int slot);

// ---- Totals into the squad ------------------------------------------------------------

// Adds to the squad of team `numeroEquipe` (its records of the two player
// files) every player named in the line-up records 1 .. nombreMatchs of the
// open line-up files who is missing from it (first empty slots; none when
// the squad is full), then gives every squad slot the totals of its name over
// those matches (goals, own goals, cards, challenge points, juggling) and
// the last non-empty licence its name had, cut to 30 characters; a slot
// named in no line-up gets zero counters and keeps its licence. Marks,
// qualities, captains, times off and on, and coaches are not carried. Each
// squad record is written once, after every total is known. When a total
// would not fit the squad's 16-bit counters nothing is written and the text
// of the refusal is returned; otherwise an empty text.
QString TransfererCompositions(qint16 numeroEquipe, int nombreMatchs);

// ---- Copy and swap -----------------------------------------------------------------

// What the copy and the swap carry.
struct ChoixTransfert
{
    bool permuter = true;     // swap A and B; false: copy A onto B
    bool noms = true;         // names, qualities, licences
    bool evenements = true;   // times off and on, goals, cards, marks, challenge points, juggling
};

// Copies the chosen sets of record A of the open line-up files onto record B
// (written), and, for a swap, B's former sets onto A (written after B).
// Captains, coaches and the fields the program never sets stay in each
// record. Nothing is done when A or B is below 1.
void CopierCompositions(int A, int B, const ChoixTransfert& choix);

// ---- Player statistics --------------------------------------------------------------

// The columns of the statistics grid.
namespace ColStats {
enum : int {
    Nom = 1, Nb, Qualite, Sorties, Entrees, Buts, Csc, CJ, CB, CR, Notes, MJ, FP, MG, J, Licences, Contre,
    Resultat, Score, Nombre = Score
};
} // namespace ColStats

struct LigneStatistique
{
    std::array<QString, ColStats::Nombre> textes;
    bool capitaine = false;    // the name in red
    bool titulaire = true;     // the quality in blue, else grey

    QString& operator[](int col) { return textes[col - 1]; }
    const QString& operator[](int col) const { return textes[col - 1]; }
};

// One row per named slot of each match of the list (the "Linéaire" view):
// the slot's quality and counters, its licence, the opponent, the result
// from the team's side ("G", "N", "P") and the final score as the match
// record has it. The line-ups are read from the open line-up files; a match
// without phase or record shows no opponent, result or score.
QVector<LigneStatistique> StatistiquesLineaires(const QString& equipe, const QVector<MatchEquipe>& matchs);

// The "Condensé" view: one row per player (names compared in capitals,
// trailing blanks ignored), sorted by name: the number of his rows, "a T - b
// R", the sums of the counters and the average mark over his rows.
QVector<LigneStatistique> StatistiquesCondensees(const QVector<LigneStatistique>& lineaires);

// The totals row over the given (visible) rows, texts of columns 1 .. 19:
// for column 3 "a T - b R" (cells equal to "T" and "R"), for column 11 the
// average of the non-empty marks in "0.00" (empty when there is none), for
// the other columns 2 .. 15 the sum. Columns 1, 16 .. 19 stay empty.
std::array<QString, ColStats::Nombre> TotauxStatistiques(const QVector<LigneStatistique>& visibles);
