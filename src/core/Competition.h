#pragma once

// The competition store: opening a competition and its competition-wide
// files, the files of a phase, the player files, the option and bonus files
// with their defaults, and the lock marker.
//
// Every file is opened by its absolute path in the competition's folder
// `CheminCompetition`; the process's current directory is never changed.

#include <QString>

struct JoueursEquipe;
struct JoueursEquipe2;
struct LigneClassement;
struct Parametres;

// ---- Competition-wide settings ---------------------------------------------------

// Writes a fresh Para.XKV with every default (an existing one is kept as
// PARA.ANC), removes the lock of the open competition and leaves record 1 in
// TamponParametres. Given gardees, what describes the match files already
// written takes its value from it: the third-place match, slot 5; the number
// of meetings in the groups, slot 18; the semi-finals of the levels, slots 35
// to 39; the cup stages played in two legs, slots 45 to 51. Failures pass to
// the caller; Para.XKV and TamponParametres then stay as they were.
void CreerParametresCompetition(const Parametres* gardees = nullptr);

// The same defaults for the options of the open competition, keeping what
// describes its match files (as TamponParametres holds it) and its lock as
// it was. Failures pass to the
// caller.
void RetablirParametresCompetition();

// Writes PtsBonus.XKV with every rule off and leaves record 1 in
// TamponPointsBonus. Failures pass to the caller.
void CreerPtsBonus();

// ---- Opening a competition ------------------------------------------------------------

// Opens the competition `DossierCompetition` of the folder `DossierCourant`
// (the caller sets DossierCompetition and NomCompetition first). True when
// it is open; false when its folder was not found, the user cancelled a
// repair question, or one of its files could not be read or written (the
// error box has then been shown and the competition's files are closed).
bool OuvrirCompetition();

// Closes the file numbers of the open competition; the program-wide files
// (preferences, options, backgrounds, print preferences...) stay open.
void FermerFichiersCompetition();

// ---- Phases -----------------------------------------------------------------------

// The last phase number of the open competition, by its mode.
int DernierePhase();

// "Groupe" and "CLASSE" followed by the phase number in at least two digits.
QString NomFichierGroupe(int phase);
QString NomFichierClasse(int phase);

// Opens the files of phase `GroupeCourant`, first brought into 1 .. the last
// phase of the mode (and written back): for a group of the preliminary
// phase its team file as file 1 (NbEquipesGroupe = its team count), and its
// match file as file 3. The match file is created when `Creer` is not 0;
// otherwise a phase without match file reads as having no match.
// `Dossier` is the folder of the phase files, empty for the open
// competition; the folder used is written back into it with a closing "/".
// Failures (a missing folder) pass to the caller.
void OuvrirGroupe(int Creer, QString& Dossier);
void OuvrirGroupe(int Creer = 0);
// Only the team file of group `groupe` (1 .. NbGroupes) of the open
// competition as file 1, its team count in NbEquipesGroupe, as OuvrirGroupe
// opens it; GroupeCourant and file 3 stay as they are. For a procedure that
// reads the teams of every group within a PhaseGardee.
void OuvrirEquipesGroupe(int groupe);
// Phase `phase` becomes the open one: GroupeCourant, then OuvrirGroupe(Creer).
// For a screen that shows that phase, or within a PhaseGardee; a procedure
// that only reads or changes a phase uses LireMatchs, ChangerMatchs (core/PhaseGardee.h).
void OuvrirPhase(int phase, int Creer = 0);

// Counts the files "Groupe*" of the open competition (any letter case) into
// NbFichiersGroupes and NbPhases; with none, NbPhases keeps its value.
void CompterGroupes();

// GroupeLibre = the number of free final phases G + 1, G + 2, ... (up to
// 99) whose match file exists, stopping at the first missing one.
void NumeroGroupeLibre();

// ---- Player files ---------------------------------------------------------------

// Opens JoueursButeurs (file 4) and JoueursButeurs2 (file 11) and, when the
// first holds no record, gives them one record per team (at least NbGroupes
// x NbEquipesGroupe): record n, with no player, bears the name, group and
// number of team number n as the groups' team files hold them. A failing
// step is skipped and the next one runs.
void CreerFichiersJoueurs();

// The player records of one team, every player slot and counter cleared,
// bearing the name and number of `equipe` and the group `groupe` (no team:
// no name, number kept, group 0).
void PreparerJoueursEquipe(JoueursEquipe& j, JoueursEquipe2& j2, const LigneClassement* equipe, int groupe);

// ---- One copy of the program per competition --------------------------------------

// The lock file a copy of the program holds in the folder of the
// competition it has open (QLockFile: the number of the process that holds
// it, so that the lock of a copy that died is taken over). It is never
// swept and never copied.
extern const QString NomFichierOccupation;

enum class Occupation {
    Prise,          // this copy holds the competition: it may write
    AutreCopie,     // another copy of the program holds it
    LectureSeule,   // its folder cannot be written (read-only medium, rights)
};

// Takes the competition of the folder `chemin` for this copy of the
// program, letting go of the one it held before. `detail` receives who
// holds it (another copy) or why its folder cannot be written.
Occupation PrendreCompetition(const QString& chemin, QString* detail = nullptr);
// Lets go of the competition held (its lock file goes).
void LacherCompetition();
// The folder of the competition this copy holds ("" when none).
QString CompetitionPrise();
// True when another copy of the program holds the competition of `chemin`
// (its lock file names a process that runs); `detail` says which.
bool CompetitionTenueAilleurs(const QString& chemin, QString* detail = nullptr);
// True when the folder cannot be written (a read-only medium, no right to
// write), with the reason.
bool SupportLectureSeule(const QString& chemin, QString* raison = nullptr);

// ---- The lock -------------------------------------------------------------------

// A competition is locked when its folder holds the lock marker (a
// non-empty file).
extern const QString NomFichierVerrou;
bool DossierVerrouille(const QString& dossier);
// True for the lock marker and the lock files between copies of the
// program: they belong to the folder they lie in and are never copied.
bool EstFichierDeVerrou(const QString& nom);
// Lays the marker down; throws Erreur when it cannot be written.
void PoserVerrou(const QString& dossier);
// Removes the marker; throws Erreur when it stays.
void OterVerrou(const QString& dossier);
