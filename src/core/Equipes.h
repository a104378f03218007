#pragma once

// Renaming a team of the preliminary phase everywhere the open competition
// names it.

#include <QString>

// Gives the team of record `Enregistrement` of group `Groupe` (its team
// file CLASSEnn) the name `Nom` (trailing blanks dropped, cut to the
// field): its team record; the team fields of the matches of its group and
// of every final phase whose match file exists that bear its old name
// (compared in capitals without trailing blanks); the name of its record in
// the player file JoueursButeurs (its team number, when that record
// exists); the club cards that list it (RenommerEquipeDansClubs). A team
// without a name renames nothing but its record. The files are opened by
// path under their numbers (1, 3, 4 and 9 stay open on the last file
// used). Returns the old name; failures pass to the caller.
QString RenommerEquipe(int Groupe, int Enregistrement, const QString& Nom);
