#pragma once

// Renaming a team of the preliminary phase everywhere the open competition
// names it, and swapping two teams between groups.

#include <QString>

// The length of a team's name in the team file (LigneClassement) and in
// the match records.
constexpr int LongueurNomEquipe = 35;

// The name as the team file keeps it: without surrounding blanks, cut to
// the field's 35 characters (and without the blanks the cut leaves). Every
// check of a new name works on this form, since it is what will be stored.
QString NomEquipeEnregistre(const QString& texte);

// Gives the team of record `Enregistrement` of group `Groupe` (its team
// file CLASSEnn) the name `Nom` as the team file keeps it
// (NomEquipeEnregistre), in every place below: its team record; the team fields of the matches of its group and
// of every final phase whose match file exists that bear its old name
// (compared in capitals without trailing blanks); the name of its record in
// the player file JoueursButeurs (its team number, when that record
// exists); the club cards that list it (RenommerEquipeDansClubs); its
// line-up files "Compo_" and "Compo2_" (refused before anything is written,
// Erreur 58, when files of the new name exist, see CompositionsEnTravers).
// A team without a name renames nothing but its record. The files are opened by
// path under their numbers (1, 3, 4 and 9 stay open on the last file
// used). Returns the old name; failures pass to the caller.
QString RenommerEquipe(int Groupe, int Enregistrement, const QString& Nom);

// The line-up file ("Compo_" or "Compo2_" followed by the name) that a team
// named `Ancien` renamed `Nouveau` would find already there: line-ups of
// another team, which the rename would lose or take over. Empty when none
// stands in the way (the team's own files under another letter case do
// not).
QString CompositionsEnTravers(const QString& Ancien, const QString& Nouveau);

// Swaps the team named `NomA` of group `GroupeA` with the team `NomB` of
// group `GroupeB` (names compared in capitals without trailing blanks):
// each team record, whole, takes the other's place with its own group
// number, so that the players, filed by team number, follow their team;
// every match of every phase exchanges the two names. False, nothing
// written, when the groups are the same or a name is not found in its
// group. Failures pass to the caller.
bool EchangerEquipes(int GroupeA, const QString& NomA, int GroupeB, const QString& NomB);

// Whether a team of the groups other than record `Enregistrement` of group
// `Groupe` bears the name `Nom` (in capitals, without trailing blanks).
bool NomEquipePris(const QString& Nom, int Groupe, int Enregistrement);
// The refusal of a name another team bears: a beep and a box naming it.
void SignalerNomEquipePris(const QString& Nom);

// ---- The renames made while the program runs -------------------------------------------

// Every team renamed by RenommerEquipe, in order. A window that read
// matches or players notes how many renames there were then; at its save
// it finds its teams again under the names they bear now.
qsizetype RenommagesEquipes();
// A team's name (compared in capitals, without trailing blanks) after the
// renames made since there were `depuis`, in the same form.
QString NomApresRenommages(const QString& nom, qsizetype depuis);

// Teams renamed or swapped: the custom grid refills itself when next
// activated, and clears it.
inline bool PersoARafraichir = false;
