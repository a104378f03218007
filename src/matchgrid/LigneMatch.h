#pragma once

// The columns of the match grid and the one place where a row of the grid
// and its match record are mapped onto each other.

#include <QString>

struct FicheMatch;
class Grille;

// The 19 columns of the match grid G1.
namespace ColJx {
enum : int {
    Numero = 1,       // the match number, or the places a match decides
    Horaire,          // its time
    EquipeA,          // tag: the qualifier label of team A
    ScoreFinalA,      // tag: the record the row was read from
    ScoreFinalB,
    ScoreInitialA,
    ScoreInitialB,
    EquipeB,          // tag: the qualifier label of team B
    Terrain,
    Date,
    Arbitre,
    CartonsRouges,
    CartonsJaunes,
    CartonsBlancs,
    Penaltys,         // penalties awarded
    Delegue,
    Assesseur1,
    Assesseur2,       // mode 7: tag, the phase team A comes from
    Assesseur3,       // mode 7: tag, the phase team B comes from
};
inline constexpr int Nombre = 19;
inline constexpr int Entetes = 0;   // the row headers

// The four score columns, the four counters (cards and penalties), the two
// team columns.
constexpr bool EstScore(int c) { return c >= ScoreFinalA && c <= ScoreInitialB; }
constexpr bool EstCompteur(int c) { return c >= CartonsRouges && c <= Penaltys; }
constexpr bool EstEquipe(int c) { return c == EquipeA || c == EquipeB; }
} // namespace ColJx

// The team text of both sides of a semi-final that a level does without.
inline const QString PasDeDemiFinale = QStringLiteral("Pas de 1/2 finale");

// The score columns of every row back to their base colours (light cyan
// background, red text).
void CouleursDeBaseScores(Grille& G1);

// Writes row r of the grid from the record: every column but Numero (the
// usable texts of the fields, the counters blank when 0), the qualifier
// labels as tags of the team columns (and in mode 7 the phases the teams
// come from as tags of Assesseur2 and Assesseur3), white on blue scores for
// a match with initial scores, the row hidden when its team A is
// "Pas de 1/2 finale". Column Numero is left to the caller.
void EcrireLigneMatch(Grille& G1, int r, FicheMatch& f);

// Reads row r of the grid into the record, the other way: every column but
// Numero, the qualifier labels, and in mode 7 the phases of origin; the
// counters as numbers (at most 32767), the officials as typed. The match
// number, the places and the shoot-out flag are left to the caller.
void LireLigneMatch(const Grille& G1, int r, FicheMatch& f);
