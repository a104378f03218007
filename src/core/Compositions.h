#pragma once

// The line-up files of a team: "Compo_" and "Compo2_" followed by the
// team's name, one record per match of the team (record r of both files is
// the team's r-th match, counted over the phases in ascending order, then the
// match records of each phase). A record never written reads as an empty
// line-up. Slot i (1..60) of every per-player array is element [i - 1].

#include "core/Encodage.h"

#include <QString>

#include <array>

// A match of the team: its line-up and the events of each player, and the
// team's coach (Compo_, file 10).
struct CompoMatch
{
    static constexpr int Longueur = 7098;
    static constexpr int NbJoueurs = 60;

    QString Entete;                                   // fixed text of 40, never set by the program
    qint16 Reserve1 = 0;
    qint16 Reserve2 = 0;
    qint16 Reserve3 = 0;
    std::array<QString, NbJoueurs> Joueur;            // fixed texts of 45
    std::array<QString, NbJoueurs> Qualite;           // fixed texts of 1: "T" starter, "R" substitute
    std::array<qint16, NbJoueurs> Capitaine{};        // -1 the captain, 0 the others
    std::array<qint16, NbJoueurs> Sorties{};
    std::array<qint16, NbJoueurs> Entrees{};
    std::array<qint16, NbJoueurs> Buts{};
    std::array<qint16, NbJoueurs> CartonsJaunes{};
    std::array<qint16, NbJoueurs> CartonsRouges{};
    std::array<qint16, NbJoueurs> CartonsBlancs{};
    std::array<QString, NbJoueurs> Licence;           // fixed texts of 45
    std::array<qint16, NbJoueurs> PtsMeilleurJoueur{};
    std::array<qint16, NbJoueurs> ButsContreSonCamp{};
    std::array<float, NbJoueurs> Note{};
    std::array<QString, 6> Encadrement;               // fixed texts of 45: (0) the coach
    qint16 Reserve4 = 0;

    template <class C> void champs(C& c)
    {
        c.texte(Entete, 40); c(Reserve1); c(Reserve2); c(Reserve3);
        c.textes(Joueur, 45); c.textes(Qualite, 1);
        c(Capitaine); c(Sorties); c(Entrees); c(Buts); c(CartonsJaunes); c(CartonsRouges); c(CartonsBlancs);
        c.textes(Licence, 45); c(PtsMeilleurJoueur); c(ButsContreSonCamp); c(Note);
        c.textes(Encadrement, 45); c(Reserve4);
    }
};

// The further events of the same match (Compo2_, file 12).
struct CompoMatch2
{
    static constexpr int Longueur = 3540;
    static constexpr int NbJoueurs = 60;

    std::array<QString, NbJoueurs> Joueur;            // fixed texts of 45, never set by the program
    std::array<qint16, NbJoueurs> PtsFairPlay{};
    std::array<qint16, NbJoueurs> PtsMeilleurGardien{};
    std::array<qint16, NbJoueurs> Jonglerie{};
    std::array<qint16, NbJoueurs> Reserve1{};
    std::array<qint16, NbJoueurs> Reserve2{};
    std::array<qint32, NbJoueurs> Reserve3{};

    template <class C> void champs(C& c)
    {
        c.textes(Joueur, 45); c(PtsFairPlay); c(PtsMeilleurGardien); c(Jonglerie);
        c(Reserve1); c(Reserve2); c(Reserve3);
    }
};

// The names of the team's two line-up files ("Compo_" and "Compo2_"
// followed by the name without its trailing blanks, letter case kept). A
// name that no file can carry (empty, or holding "/" or a NUL character)
// is refused with a box saying so: false, and the names are left empty.
bool NomsFichiersComposition(const QString& equipe, QString& nom1, QString& nom2);

// A team plays at most this many matches (match numbers are 16-bit): no
// line-up file holds more records.
inline constexpr qint64 CompositionsMax = 32767;

// Opens the team's line-up files as files 10 and 12 (what those numbers had
// open is closed first), creating them empty when missing. False, nothing
// open, when the name is refused. A file of more than CompositionsMax
// records is refused before it is read: both are closed again and an Erreur
// names it. File errors pass to the caller.
bool OuvrirCompositions(const QString& equipe);

// Record n of the open line-up files (zeros beyond their end) and its
// writing (the files grow to n records when shorter).
void LireComposition(int n, CompoMatch& c1, CompoMatch2& c2);
void EcrireComposition(int n, const CompoMatch& c1, const CompoMatch2& c2);

// Deletes the line-up files "Compo_..." of zero length of the open
// competition's folder (regular files only). The number deleted.
int SupprimerCompositionsVides();
