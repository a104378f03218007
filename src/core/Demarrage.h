#pragma once

// The program's start-up: the shared state, the program folder and the two
// program-wide settings files that stay open for the whole run.

#include <QString>

#include <functional>

// Shows the one-time message window `InitKELB` modally, when the windowing
// layer has installed it; start-up calls it when the marker InstallK.VMQ
// lies in the program folder, then deletes the marker.
inline std::function<void()> AfficherInitKELB;

// The name of the list of shipped files the build lays beside the executable.
extern const QString NomListeFichiersLivres;

// The start-up sequence, without the main window (shown by the caller):
// version and titles, mode names, the program folder (the per-user data
// folder; made at the first start, with the marker of the one-time
// message) given the shipped backgrounds it lacks, Pelmaradine.XKV (file
// 7), the one-time message, the month tables, ParaM_2.XKV (file 15). The
// files the program only reads (messages, help, pictures, sounds) are read
// from the shipped folder (CheminFichierLivre). A failing step shows the
// start-up error box and the next step runs.
void Main();
// The same with the folders given: the program folder, the folder of
// competitions, and the folder of the shipped files.
void Demarrer(const QString& dossierProgramme, const QString& dossierCourant, const QString& dossierLivres);

// The marker of a program folder whose copies of shipped files have been
// sorted out (see RangerAnciennesCopies).
extern const QString NomMarqueurLivres;

// Copies the shipped files listed beside `source` that the user manages in
// the program folder (the backgrounds of "textures/", which the designer
// imports, renames and deletes) when `destination` lacks them; an existing
// file is never replaced. Returns the number of files copied.
int CopierFichiersLivres(const QString& source, const QString& destination);

// Earlier versions copied every shipped file into the program folder once,
// and those copies would hide every later correction. Once per program
// folder (until the marker NomMarqueurLivres lies in it): each copy of a
// shipped file the program only reads is deleted when it is the shipped file
// byte for byte, else kept under its name followed by ".ancien". Returns the
// number of copies put out of the way.
int RangerAnciennesCopies(const QString& source, const QString& destination);

// Writes ParaM_2.XKV with every default and leaves it in
// TamponParametresGeneraux (file 15 open).
void CreerParametresGeneraux();

// When the file of `numero` ends with a record cut short (a first writing
// stopped by a full disk), says so; its reader then completes it with its
// defaults.
void SignalerEnregistrementPartiel(int numero);

// A settings file of the program folder holds one record. When the file of
// `numero` is longer, it is no such file: this is said, the file is emptied
// (opened again under its number), and its reader gives it its defaults as
// at a first start. True when the file was refused.
bool RefuserReglagesTropLongs(int numero);

// Fills TablesMois.
void InitialiserMois();
