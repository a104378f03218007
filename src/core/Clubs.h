#pragma once

// The club register of a competition: the file LesClubs (file 9), one club
// card a record. The register screen reads and writes every field of a
// card; the rest of the program only looks up and renames the teams a club
// has entered.

#include "core/Encodage.h"

#include <QString>

#include <array>

struct FicheClub
{
    static constexpr int Longueur = 1334;
    static constexpr int NbEquipes = 7;
    // The slots the register shows and the program searches: 0 to 4.
    static constexpr int EquipesCherchees = 5;

    QString Entete;                                  // bytes 0..397: the club and its contact, kept as read
    std::array<QString, NbEquipes> EquipesEngagees;  // fixed texts of 35 from byte 398
    QString Suite;                                   // bytes 643..1333: the staff and the rest, kept as read

    template <class C> void champs(C& c)
    {
        c.texte(Entete, 398);
        c.textes(EquipesEngagees, 35);
        c.texte(Suite, Longueur - 398 - NbEquipes * 35);
    }
};

inline FicheClub TamponFicheClub;   // LesClubs

// Gives every club card of the open competition that lists the team
// `Ancien` in one of its slots 0 to 4 (compared in capitals, without
// trailing blanks) the name `Nouveau` in the first such slot; the card's
// other bytes are written back as they were read. LesClubs is opened as
// file 9 and stays open; a competition without a register gets none.
// Returns the number of cards changed. An empty old name changes nothing.
// Failures pass to the caller.
int RenommerEquipeDansClubs(const QString& Ancien, const QString& Nouveau);
