#pragma once

// Looking up one team across the competition: its goals over all its
// matches in the phase files, and its team record found by name or by team
// number in the groups' team files.

#include <QString>

// The goals of one team over its matches: scored and conceded, both -1 for
// a team that withdrew ("FG" on its side).
struct CumulButs
{
    qint16 pour = 0;
    qint16 contre = 0;
    bool retire = false;
};
// The last result of ResultatMatchParticulier, for the screens that read it
// there.
inline qint16 CumulParticulier1 = 0;
inline qint16 CumulParticulier2 = 0;
// Result of ChercherEquipe: the team number (record of the player files).
inline qint16 NumeroEquipeCourante = 0;
// Result of ChercherNumeroEquipe: the team's record in its group's team file.
inline qint16 PositionEquipeTrouvee = 0;
// The team name the screens hand to ChercherEquipe.
inline QString NomEquipeCourante;

// Adds up the goals of team `Equipe` over its matches, played or not, in the
// groups (ToutesPhases false) or in every phase file from PremierePhase up
// to the last of an unbroken run of phase files (ToutesPhases true).
// TypeScores: 0 the final scores; 1 the initial score where the match has
// one (with NulsSeulement not 0, only the initial scores count); 2 the final
// scores plus the initial score. `Equipe` comes back as its usable text in
// capitals. The open phase is open again on return; a step that fails is
// skipped.
CumulButs ResultatMatchParticulier(int TypeScores, QString& Equipe, bool ToutesPhases, int NulsSeulement,
                              int PremierePhase);

// Finds a team by name (without regard to letter case or trailing blanks)
// in the groups' team files, first in group then record order. Found: its
// group is open, its record in the team buffer, NumeroEquipeCourante its
// team number, and the result is true. Not found: false, NumeroEquipeCourante
// is 0 and the last group is open. `Nom` comes back as its usable text in
// capitals.
bool ChercherEquipe(QString& Nom);

// The same by team number; PositionEquipeTrouvee is the team's record in its
// group's team file (0 when not found).
bool ChercherNumeroEquipe(qint16 Numero);
