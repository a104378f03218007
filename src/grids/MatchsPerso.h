#pragma once

// The custom grid's rows and the match records of the preliminary phase.
//
// One rule ties a row to its record, for every fill and for the save: a row
// belongs to group g when its column 1 holds a number g of a group (1 ..
// NbGroupes), and the k-th row of group g, from the top, is record k of
// that group's match file: moving a row among the rows of its group moves
// its match to another record at the next save. Each row also knows the
// record it was filled from (the tag of its column 5, "g:k"), so that its
// match goes with it, and is found again wherever another window put it
// meanwhile. The fields the grid does not show (the match number, the
// origins) stay with the record.

#include "core/Enregistrements.h"
#include "core/MatchsRetrouves.h"
#include "platform/Grille.h"
#include "platform/NouvellesAutourDesSaisies.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <map>

// The columns of the custom grid.
namespace ColPerso {
enum : int {
    Groupe = 1, Date, Horaire, EquipeA, ScoreFinalA, ScoreFinalB, ScoreInitialA, ScoreInitialB, EquipeB,
    Terrain, Arbitre, CartonsRouges, CartonsJaunes, CartonsBlancs, Penaltys, Delegue, Assesseur1, Assesseur2,
    Assesseur3,
    Nombre = 19,
};
inline bool EstScore(int c) { return c >= ScoreFinalA && c <= ScoreInitialB; }
inline bool EstCompteur(int c) { return c >= CartonsRouges && c <= Penaltys; }
inline bool EstEquipe(int c) { return c == EquipeA || c == EquipeB; }
} // namespace ColPerso

// The column whose cell tags name the records the rows were filled from:
// its tags stay with their rows when a cell of it is moved alone.
inline constexpr int ColonneOriginePerso = ColPerso::ScoreFinalA;

// Time cells: text cells of the width of a match time ("hh:mm"), centred.
FormatCellule FormatHoraire();
bool EstCelluleHoraire(const FormatCellule& f);

// The grid as designed: 19 columns, their captions, the header font and the
// cell kinds; no data row.
void ConcevoirGrillePerso(Grille& g);

// What column 1 takes: a text whose leading number, when it has one, is a
// group of the open competition or 0 (no group); beyond, the row would
// belong to no group, and the save would lose it. Every fill declares it,
// for the competition it fills from.
void DeclarerSaisieGroupePerso(Grille& g);

// The group of row r: the number of its column 1 when it names a group
// of the preliminary phase, else 0 (the row belongs to no group).
int GroupeDeLigne(const Grille& g, int r);
// The rows of every group, from the top: entry k - 1 of group g is the row
// of record k.
std::map<int, QVector<int>> LignesParGroupe(const Grille& g);

// A record shown in row r of group g (cell tags of columns 1, 4 and 9
// included, and column 5's naming the record, `rang`, the row was filled
// from),
// and a row read back into a record (the fields the grid shows; the
// shoot-out flag follows the initial scores).
void EcrireLignePerso(Grille& g, int r, int groupe, const FicheMatch& f, int rang);
// The record of its group row r was filled from, 0 when none (a row typed
// into a group, or moved to another group).
int OrigineLignePerso(const Grille& g, int r);
void LireLignePerso(const Grille& g, int r, FicheMatch& f);

// The first fill: the records of every group, groups interleaved (the
// first match of each group in group order, then the second ...). The
// grid gets one row per match.
void RemplirGrillePerso(Grille& g);
// The refill keeping the order of the rows: each row of a group gets the
// record of its rank. Returns the number of group rows.
int RafraichirGrillePerso(Grille& g);
// The number of group rows the grid should hold: every match of the
// preliminary phase.
int LignesPersoAttendues();

// The first group whose match file holds more records than the grid has
// rows for it (a record would stay as it was, a match shown twice and one
// lost), with both counts; 0 when every group is whole.
struct GroupeIncomplet
{
    int groupe = 0;
    int lignes = 0;
    int matchs = 0;
};
GroupeIncomplet GroupeIncompletPerso(const Grille& g);
QString MessageGroupeIncomplet(const GroupeIncomplet& i);

// What the grid was filled with, as the save compares it: for each group
// (by number) and each record k its rows were filled from, record k as the
// group's file holds it now with its row read back into it, encoded (so a
// row left as it is changes no field); and the count of team renames then.
struct FichesPerso
{
    std::map<int, QVector<QByteArray>> groupes;
    qsizetype renommages = 0;
};
FichesPerso FichesChargeesPerso(const Grille& g);
// The match files of every group of the preliminary phase, one after the
// other: what the grid can show.
QByteArray OctetsGroupesPerso();

// Writes every group row into its record: only the fields the row changed
// since the grid was filled (`chargees`), over its match as the disk holds
// it now, found again wherever another window put it (FusionnerMatchs); a
// row left as it was keeps the disk's bytes, the fields the grid does not
// show stay, and what another window saved meanwhile stays. Rows the grid
// reordered carry their matches whole to their new records. A row without
// a record as loaded is compared with the disk. When a row's match is gone
// (another window paired the group anew, or moved one of its teams to
// another group), nothing is written. Call GroupeIncompletPerso first.
struct EnregistrementPerso
{
    // The draws found where draws are not allowed (option slot 3).
    int nuls = 0;
    // The matches no longer found (TexteMatch), or a group changed under
    // rows this grid reordered: nothing was written.
    QStringList perdus;
    // Those of them another window changed while their teams meet more
    // than once in the group.
    QStringList changesAilleurs;
    bool phaseChangee = false;
    // Rows in the order they were filled went into matches another window
    // had moved: the rows no longer show the records of their ranks.
    bool reordonne = false;
    bool ecrit() const { return perdus.isEmpty() && !phaseChangee; }
};
EnregistrementPerso EnregistrerMatchsPerso(const Grille& g, const FichesPerso& chargees);

// Whether the values typed and not saved in the rows can be kept over what
// the disk holds now (no match gone, no value changed on both sides): the
// rows then filled again from the disk, each changed row written again
// over its match, and `chargees` holds what the disk holds. The grid is
// left untouched when they cannot (the matches gone named as the save
// names them).
RepriseSaisies RafraichirAutourDesSaisiesPerso(Grille& g, FichesPerso& chargees);

// After a save, each row of a group stands for the record of its rank.
void MarquerOriginesPerso(Grille& g);
