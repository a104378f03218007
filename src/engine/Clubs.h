#pragma once

// What the club register shows of its cards without a window: the amount
// still due, the teams counted, the row of a card in the overview, the
// staff list and the texts of the overview's totals.

#include "core/Clubs.h"

#include <QString>
#include <QStringList>
#include <QVector>

// "Reste à verser": empty when the fee is not above 0, else fee less paid
// (single precision), empty when that is 0.
QString TexteResteAVerser(float Frais, float Verse);

// How many of the team slots 0 to 4 are filled.
int NombreEquipesClub(const FicheClub& Fiche);

// The overview's columns.
constexpr int NbColonnesApercuClubs = 26;
// The columns that carry a total, in the order they are totalled.
inline const QVector<int> ColonnesTotauxClubs = {14, 16, 18, 19, 21, 22, 23, 24, 25, 26};

// The texts of columns 1 to 26 of a card's row in the overview (entry 0 is
// column 1); counts and amounts of 0 are empty.
QStringList LigneApercuClub(const FicheClub& Fiche);

// The staff list: one row per name of staff slots 0 to 6, the club shown
// with the number of its names.
struct LigneEncadrement
{
    QString club;      // the club name, two blanks, "(", its count, ")"
    QString nom;
    QString contact;
};
QVector<LigneEncadrement> ListeEncadrement(const QVector<FicheClub>& Fiches);
// The staff panel's title for that many rows.
QString TitreEncadrement(int Nombre);

// The totals' texts: the answers counted (column 14), the confirmations
// (column 16), and the clubs (the first header of column 1).
QString TexteTotalReponses(int Oui, int Non);
QString TexteTotalConfirmations(int Nombre);
QString TexteNombreClubs(int Nombre);
