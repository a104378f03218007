#pragma once

// The standings of every group of the preliminary phase as one table, one
// row a team, in one of the three display modes of the standings screen.
// The screen shows this table in its grid; the screens that need the group
// standings without showing them (the final phase of the predefined mode,
// the team report) call ClassementDesGroupes themselves.
//
// Each call recomputes every group from its matches (the team files are
// rewritten), orders it by the ranking criteria, then sorts the rows the
// way the mode shows them.

#include "core/Enregistrements.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>

// The display modes (position in the screen's list and slot 66 of Para.XKV).
namespace ModeAffichage {
enum : int { Normal = 0, ParPlace = 1, Fusionne = 2 };
}
// The names shown in the list of modes, mode n is entry n.
const QStringList& NomsModesClassement();

// The 20 columns of the standings grid.
namespace ColClassement {
enum : int {
    Place = 1, Groupe, Equipe, Points, Joues, Gagnes, Nuls, Perdus, ButsPour, ButsContre,
    DiffGenerale, DiffParticuliere, PointsParticuliers, MatchParticulier, ButsExterieurs,
    Penalites, CartonsJaunes, CartonsRouges, CartonsBlancs, Jonglerie,
};
inline constexpr int Nombre = 20;
}

// The header of column c (1..20); columns 11 to 15 have two lines joined
// by a line break.
QString EnteteClassement(int c);
// The description of column c shown as its tip (empty for column 3).
QString DescriptionClassement(int c);

using LigneTableau = std::array<QString, ColClassement::Nombre + 1>;   // element 0 unused

struct TableauClassement
{
    int mode = ModeAffichage::Normal;
    bool bonus = false;           // points with bonus, shown with two decimals
    QVector<LigneTableau> lignes; // row r (from 1) is lignes[r - 1]
    // The rows (from 1) above which a separating line is drawn: the first
    // row of every group ("Normal") or of every place ("Par Place"); none
    // in "Fusionné".
    QVector<int> separations;

    int nombreLignes() const { return static_cast<int>(lignes.size()); }
    // The text of column c (1..20) of row r (from 1); "" out of range.
    QString texte(int c, int r) const;
};

// The row of a team at place `place` of group `groupe`, from its computed
// team record: a team that has not played shows only its place, group,
// name and juggling.
LigneTableau LigneDeClassement(const LigneClassement& equipe, int place, int groupe, bool bonus);

// A sort key: a column of the table and its direction.
struct CleTableau
{
    int colonne = 0;
    bool croissant = true;
};
// The keys of the mode, followed by the ranking criteria (ColonnesTri and
// SensTri as TrierClassement leaves them: a criterion sorts higher first
// when its direction is exactly "+"; an entry of column 0 is no key).
QVector<CleTableau> ClesDuMode(int mode, const std::array<qint16, 16>& colonnes,
                               const std::array<QString, 16>& sens);
// Sorts the rows on the keys, as the grid sorts: numbers as numbers, texts
// without regard to case, empty cells after the others whatever the
// direction, rows equal on every key keeping their order.
void TrierTableau(QVector<LigneTableau>& lignes, const QVector<CleTableau>& cles);

// Recomputes and orders every group 1..NbGroupes of the open competition
// (the team files rewritten) and gives `groupe` each one in turn: its
// number, its team records as they now stand, in file order, and for each
// place from 1 the index of the record holding it (-1 where the order names
// no record). The phase that was current is opened again on return, errors
// included; errors of the files and of the computation pass to the caller.
void RecalculerEtOrdonnerGroupes(
    const std::function<void(int groupe, const QVector<LigneClassement>& equipes, const QVector<int>& places)>& groupe);
// The same for the open group `g` alone, left open.
void RecalculerEtOrdonnerGroupeOuvert(
    int g,
    const std::function<void(int groupe, const QVector<LigneClassement>& equipes, const QVector<int>& places)>& groupe);

// Recomputes and orders every group 1..NbGroupes of the open competition
// and returns the table in the mode asked for. The phase that was current
// is opened again on return, errors included; errors of the files and of
// the computation pass to the caller.
TableauClassement ClassementDesGroupes(int mode);
