#pragma once

// The program's shared state: the open competition, the current phase, the
// folders and titles. One thread uses it; screens read and set it directly.

#include <QString>
#include <QStringList>

// Competition
inline int ModeCompetition = 0;          // 1..7
inline int NbGroupes = 0;                // groups of the preliminary phase
inline int GroupeCourant = 1;            // current group or phase
inline int NbEquipesGroupe = 0;          // teams of the current group
inline bool CompetitionVerrouillee = false;

// Folders
inline QString DossierProgramme;         // the per-user program folder
inline QString DossierCourant;           // the folder of competitions
inline QString DossierCompetition;       // the competition folder's name (with "~KVX")
inline QString CheminCompetition;        // its absolute path

// Titles
inline QString VersionProgramme = QStringLiteral("Version 4.03.05");
inline QString TitreProgramme = QStringLiteral("Pelmaradine, Version 4.03.05");
inline QStringList TypesCompetition;     // mode n is entry n - 1
inline QString FichierAide;

// A path inside the open competition's folder, found without regard to case.
QString CheminDansCompetition(const QString& nom);
// A path inside the program folder, found without regard to case.
QString CheminDansProgramme(const QString& nom);
