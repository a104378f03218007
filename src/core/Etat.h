#pragma once

// The program's shared state: the open competition, the current phase, the
// folders and titles. One thread uses it; screens read and set it directly.

#include "core/Enregistrements.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// Competition
inline int ModeCompetition = 0;          // 1..7
inline int NbGroupes = 0;                // groups of the preliminary phase
inline int GroupeCourant = 1;            // current group or phase
inline int NbEquipesGroupe = 0;          // teams of the current group
inline bool CompetitionVerrouillee = false;
// The open competition can only be read (another copy of the program holds
// it, or its folder cannot be written): nothing of it is saved, the write
// commands are disabled. RaisonLectureSeule says why, in a sentence.
inline bool CompetitionLectureSeule = false;
inline QString RaisonLectureSeule;
inline QString NomCompetition;           // the competition's name, without "~KVX"

// Phases
inline int NbPhases = 0;                 // phase files present
inline int NbFichiersGroupes = 0;        // the same, counted by CompterGroupes
inline int GroupeLibre = 0;              // free final phases present (mode 7)
inline int NbToursCoupe = 0;             // cup rounds of modes 4 and 6
inline int NbMatchsGroupe = 0;           // matches of each group of the preliminary phase
inline bool ParametresModifies = false;  // the structure of the matches changed: the match grid refills
inline bool SansRestaurerCellule = false; // the next activation of the match grid keeps its active cell

// Folders
inline QString DossierProgramme;         // the per-user program folder
inline QString DossierLivres;            // the shipped files, beside the executable
inline QString DossierCourant;           // the folder of competitions
inline QString DossierCompetition;       // the competition folder's name (with "~KVX")
inline QString CheminCompetition;        // its absolute path
inline QString DossierImages;            // DossierProgramme + "/images/"
inline QString DossierTextures;          // DossierProgramme + "/textures/"

// Titles
inline QString VersionProgramme = QStringLiteral("Version 4.03.05");
inline QString TitreProgramme = QStringLiteral("Pelmaradine, Version 4.03.05");
inline QStringList TypesCompetition;     // mode n is entry n - 1
inline QString FichierAide;
inline qint32 CookieAide = 0;            // kept for the help system's shut-down

// The two teams of the live match (entries 0 and 1).
inline QStringList EquipesDuMatch;
// The club register is opened for one team's club (from a screen naming a
// team) rather than for all clubs.
inline bool ClubsAppelExterne = false;

// The value of each team listed by the team rankings (rows 0 .. all the
// teams, two values each).
inline QVector<std::array<float, 2>> ValeursClassement;

// The builders' and the rankings' work list of names (labels at creation,
// team names when the final phases are filled); entry 0 is not used.
inline QVector<QString> NomsEquipes;

// Month lengths (February always 28) and names, January first; the names are
// fixed texts of 9.
struct TableMois
{
    std::array<qint16, 12> JoursMois{};
    std::array<QString, 12> NomsMois;
};
inline TableMois TablesMois;

// ---- The shared record buffers: one per record type ----------------------------------
// A screen reads a record into its buffer, changes it and writes it back; it
// reads the record again before relying on what the buffer holds.
inline Bareme TamponBareme;                           // Points.XKV, record 1
inline PointsBonus TamponPointsBonus;                 // PtsBonus.XKV, record 1
inline Parametres TamponParametres;                   // Para.XKV, record 1
inline Agencement TamponAgencement;                   // "Agencement du Tournoi"
inline LigneClassement TamponLigneClassement;         // CLASSEnn
inline FicheMatch TamponFicheMatch;                   // Groupenn
inline JoueursEquipe TamponJoueursEquipe;             // JoueursButeurs
inline JoueursEquipe2 TamponJoueursEquipe2;           // JoueursButeurs2
inline PreferencesProgramme TamponPreferences;        // Pelmaradine.XKV, record 1
inline ParametresGeneraux TamponParametresGeneraux;   // ParaM_2.XKV, record 1

// A path inside the open competition's folder, found without regard to case.
QString CheminDansCompetition(const QString& nom);
// A path inside the program folder, found without regard to case.
QString CheminDansProgramme(const QString& nom);
// A file the program only reads (messages, help pages, pictures, sounds):
// the one of that name the user put in the program folder when there is
// one, otherwise the shipped one (any letter case in both). With no
// shipped folder set, the folder of the executable.
QString CheminFichierLivre(const QString& nom);

// True while the honours boards drive the team rankings without showing
// them: the rankings window then builds nothing when it opens.
inline bool BatchClassements = false;
