#pragma once

// Small helpers of the engine on the open phase's files.

#include "core/Enregistrements.h"

#include <QString>
#include <QVector>

// Whether phase p has a match file in the open competition's folder (while
// a LectureUnique lives, looked for once until a write).
bool PhaseExiste(int p);

// The number of match records of the open phase (file 3): its length over
// the record length, rounded half to even.
int NombreMatchsPhase();

// What the engine reads of a match: the usable texts of its team names,
// scores and shoot-out flag, its time, ground and date (the first of its
// dates).
struct MatchLu
{
    QString EquipeA, EquipeB;
    QString ScoreFinalA, ScoreFinalB, ScoreInitialA, ScoreInitialB;
    QString TirsAuBut;
    QString Horaire, Terrain, Date;
    QString MajusculesA, MajusculesB;   // the team names in capitals
};

// The matches of the open phase as the engine reads them: records
// 1..nombre of file 3 (records beyond the end read as empty matches).
QVector<MatchLu> LireMatchsPhase(int nombre);

// Team records 1..n of the open group (file 1), read at once; `octets`,
// when given, receives their bytes as read.
QVector<LigneClassement> LireEquipesGroupe(int n, QByteArray* octets = nullptr);
// Writes them back as records 1, 2, ... at once. Given the bytes read by
// LireEquipesGroupe, nothing is written when the file already holds exactly
// the bytes the records make (its bytes are those a write would leave).
void EcrireEquipesGroupe(const QVector<LigneClassement>& lignes, const QByteArray& surLeDisque = {});
// The same from the records' bytes already encoded (`bloc` holds whole
// records, as EncoderEquipesGroupe makes them).
QByteArray EncoderEquipesGroupe(const QVector<LigneClassement>& lignes);
void EcrireOctetsEquipesGroupe(const QByteArray& bloc, const QByteArray& surLeDisque = {});

// The general forfeit of team `equipe` (any letter case) in every phase
// file, the groups and all final phases: in each of its matches its own
// score becomes "FG" and the other side's is emptied. The phase open before
// is open again on return; a failure on the files passes to the caller, the
// phases already done staying done.
void InscrireForfaitGeneral(const QString& equipe);
