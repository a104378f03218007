#pragma once

// The scoreboard's display settings: the single record of
// "Autres Parametres.XKV" in the program folder (file 16, 978 bytes), shared
// by every competition. Fonts, colours, borders and places of the zones of
// the scoreboard, and a few options of its window. Every change is made in
// the buffer and written at once.
//
// The two-dimensional fields are stored element (i, j) at index i + 2 j:
// i is the zone of a pair (0 first, 1 second), j the kind of zone.

#include "core/Encodage.h"

#include <QString>

#include <array>

struct AutresParametres
{
    static constexpr int Longueur = 978;
    static constexpr int LongueurPolice = 50;

    // Kinds of zone (j).
    enum Zone { Equipes = 0, Scores = 1, Chronos = 2, Horloge = 3, Fonds = 3 };

    std::array<QString, 10> Polices;        // font names, fixed texts of 50 (j = 0..4)
    std::array<float, 14> Tailles{};        // points (j = 0..6)
    std::array<qint32, 10> CouleursTexte{}; // Windows colours; (1,3) is the clock's background
    std::array<qint16, 10> Italiques{};
    std::array<qint16, 10> Gras{};
    std::array<qint16, 10> Soulignes{};
    std::array<qint16, 22> Gauches{};       // twips (j = 0..10)
    std::array<qint16, 22> Hauts{};
    // The frame: (0) top, (1) left, (2) width, (3) height, (4) border width, (5) reserved.
    std::array<qint32, 6> Cadre{};
    std::array<qint16, 10> Reserve1{};
    std::array<qint16, 41> Options{};
    std::array<qint32, 16> Couleurs{};
    std::array<qint32, 11> Reserve2{};

    static constexpr int k(int i, int j) { return i + 2 * j; }
    QString& police(int i, int j) { return Polices[k(i, j)]; }
    float& taille(int i, int j) { return Tailles[k(i, j)]; }
    qint32& couleurTexte(int i, int j) { return CouleursTexte[k(i, j)]; }
    qint16& italique(int i, int j) { return Italiques[k(i, j)]; }
    qint16& gras(int i, int j) { return Gras[k(i, j)]; }
    qint16& souligne(int i, int j) { return Soulignes[k(i, j)]; }
    qint16& gauche(int i, int j) { return Gauches[k(i, j)]; }
    qint16& haut(int i, int j) { return Hauts[k(i, j)]; }

    template <class C> void champs(C& c)
    {
        c.textes(Polices, LongueurPolice);
        c(Tailles); c(CouleursTexte); c(Italiques); c(Gras); c(Soulignes); c(Gauches); c(Hauts);
        c(Cadre); c(Reserve1); c(Options); c(Couleurs); c(Reserve2);
    }
};

// The elements of Options and Couleurs by name.
namespace OptionAffichage {
enum : int {
    FondPersonnel = 0, HautBloc = 2, GaucheBloc = 3, Centrer = 4, Espace = 5, ListeOuverture = 6,
    ChronoI = 7, ChronoII = 8, ChronosOpaques = 9, ChronosBordes = 10, FondsScoresOpaques = 11,
    EquipesOpaques = 12, CadRFinTemps = 13, CadROuverture = 14, CadCOuverture = 15, FondsScoresVisibles = 16,
    DeuxZones = 17, PlacementLibre = 18, AlignEquipes = 19, AlignChronos = 20, CadreTransparent = 21,
    CadreVisible = 22, BordureFondsScores = 23, Permuter = 24, HeureVisible = 26, HeureOpaque = 27,
    HeureBordee = 28,
};
}
namespace CouleurAffichage {
enum : int {
    FondScores = 0, FondChronos = 1, FondEquipes = 2, Boutons = 3, FondCadre = 4, BordureCadre = 5,
    BordureScores = 6,
};
}

// The program's buffer of the record.
inline AutresParametres TamponAutresParametres;

// Sets the default elements, and only those, on a record (a record read
// from an empty file holds zero bytes everywhere else).
void DefautsAutresParametres(AutresParametres& a);

// Closes and opens again "Autres Parametres.XKV" as file 16 and reads its
// record into the buffer. An empty file first gets the defaults; true is
// returned then (the file was created). A non-empty file shorter than one
// record is read as it is; a longer one is no settings file: it is refused
// with a message and gets the defaults.
bool OuvrirAutresParametres();
// Writes the buffer as record 1; throws Erreur on failure.
void EcrireAutresParametres();
// Closes the file and deletes it (the reset of the settings).
void SupprimerAutresParametres();
