#pragma once

// The records of the program's data files, each with its exact byte layout
// (fields in disk order, see core/Encodage.h). Fixed texts are kept raw in
// memory, padding included; read them through TexteUtile.
//
// Arrays keep C++ indexing from 0. Where the program numbers the elements
// from 1 (Compteurs(1..10), Joueur(1..60), Case(1..150), ...), element i is
// [i - 1]; the named accessors below spare the arithmetic.

#include "core/Encodage.h"
#include "core/Options.h"

#include <QString>

#include <array>

// ---- Competition-wide settings -------------------------------------------------

// The points scale, the number of groups and the mode (Points.XKV, file 2).
struct Bareme
{
    static constexpr int Longueur = 35;

    qint16 PtsVictoire = 0;        // points for a win
    qint16 PtsNulVierge = 0;       // points for a 0-0 draw
    qint16 PtsDefaite = 0;         // points for a defeat
    qint16 PtsForfait = 0;         // points of a team that forfeits
    qint16 ButsForfait = 0;        // goals given to the opponent of a forfeiting team
    qint16 NbGroupes = 0;          // groups of the preliminary phase
    std::array<qint16, 5> Mode{};  // (0) the competition mode 1..7; (1)..(4) reserved
    qint16 PtsVictoireTab = 0;     // a win on a shoot-out after a draw
    qint16 PtsNulAvecButs = 0;     // a draw with goals
    qint16 PtsDefaiteTab = 0;      // a defeat on a shoot-out after a draw
    qint32 Reserve = 0;
    QString Libre;                 // fixed text of 3

    template <class C> void champs(C& c)
    {
        c(PtsVictoire); c(PtsNulVierge); c(PtsDefaite); c(PtsForfait); c(ButsForfait);
        c(NbGroupes); c(Mode); c(PtsVictoireTab); c(PtsNulAvecButs); c(PtsDefaiteTab);
        c(Reserve); c.texte(Libre, 3);
    }
};

// The six bonus-point rules (PtsBonus.XKV, file 20); element k is rule k + 1,
// elements 6..10 are reserved.
struct PointsBonus
{
    static constexpr int Longueur = 88;

    std::array<float, 11> Points{};    // bonus points of the rule
    std::array<qint16, 11> Seuil{};    // goal threshold N
    std::array<qint16, 11> Actif{};    // 1: the rule is on

    template <class C> void champs(C& c) { c(Points); c(Seuil); c(Actif); }
};

// ---- Program preferences -----------------------------------------------------------

// The single record of Pelmaradine.XKV (file 7) in the program folder.
struct PreferencesProgramme
{
    static constexpr int Longueur = 1360;

    // (2) floating clock of the match grid; (3) groups validated
    // automatically at creation; (5) zoom index of the print preview.
    std::array<qint16, 10> Options{};
    // (1) the user's club; (2) folder of the competitions; (3) competition
    // selected last; (4) drive chosen last. Fixed texts of 80.
    std::array<QString, 10> Textes;
    // (1) folder of the last import of players; (2) start folder of the main
    // window. Fixed texts of 180.
    std::array<QString, 3> Dossiers;

    qint16& Option(int i) { return Options[i - 1]; }
    QString& Texte(int i) { return Textes[i - 1]; }
    QString& Dossier(int i) { return Dossiers[i - 1]; }

    template <class C> void champs(C& c) { c(Options); c.textes(Textes, 80); c.textes(Dossiers, 180); }
};

// ---- Phase files -------------------------------------------------------------------

// A team of a group with its standings counters (CLASSE nn, file 1).
struct LigneClassement
{
    static constexpr int Longueur = 132;

    QString NomEquipe;                   // fixed text of 35
    qint16 Points = 0;
    qint16 Joues = 0;
    qint16 Gagnes = 0;
    qint16 Nuls = 0;
    qint16 Perdus = 0;
    qint16 ButsPour = 0;
    qint16 ButsContre = 0;
    qint16 DiffButs = 0;
    qint16 DiffButsParticuliere = 0;     // 1000 = not computed
    qint16 Groupe = 0;
    qint16 PtsPenalite = 0;              // entered by hand, subtracted
    qint16 PtsBonus = 0;                 // entered by hand, added
    qint16 ButsPourPenalite = 0;
    qint16 ButsPourBonus = 0;
    qint16 ButsContrePenalite = 0;
    qint16 ButsContreBonus = 0;
    qint16 NumeroEquipe = 0;             // record number in the player files
    std::array<qint32, 10> Compteurs{};  // (1..10), see the accessors
    std::array<float, 5> Totaux{};       // (1) points with bonus; (2)..(5) reserved
    QString Libre;                       // fixed text of 3

    qint32& CartonsJaunes() { return Compteurs[0]; }
    qint32& CartonsRouges() { return Compteurs[1]; }
    qint32& PtsFairPlay() { return Compteurs[2]; }
    qint32& PtsMeilleureEquipe() { return Compteurs[3]; }
    qint32& CartonsBlancs() { return Compteurs[4]; }
    qint32& ButsParticuliers() { return Compteurs[5]; }            // 1000 = not computed
    qint32& ButsExterieursParticuliers() { return Compteurs[6]; }  // 1000 = not computed
    qint32& Jonglerie() { return Compteurs[7]; }
    qint32& PointsParticuliers() { return Compteurs[8]; }
    float& PointsAvecBonus() { return Totaux[0]; }

    template <class C> void champs(C& c)
    {
        c.texte(NomEquipe, 35);
        c(Points); c(Joues); c(Gagnes); c(Nuls); c(Perdus); c(ButsPour); c(ButsContre); c(DiffButs);
        c(DiffButsParticuliere); c(Groupe); c(PtsPenalite); c(PtsBonus); c(ButsPourPenalite);
        c(ButsPourBonus); c(ButsContrePenalite); c(ButsContreBonus); c(NumeroEquipe);
        c(Compteurs); c(Totaux); c.texte(Libre, 3);
    }
};

// A match of a phase (Groupe nn, file 3).
struct FicheMatch
{
    static constexpr int Longueur = 619;

    QString EquipeA;                     // fixed texts of 35: team or qualifier label
    QString EquipeB;
    QString ScoreFinalA;                 // fixed texts of 3: digits, "F", "FG" or empty
    QString ScoreFinalB;
    QString ScoreInitialA;               // the score at the end of play of a shoot-out
    QString ScoreInitialB;
    qint16 Groupe = 0;
    QString TirsAuBut;                   // fixed text of 1: "P" with initial scores
    QString Horaire;                     // fixed text of 8: "hh:mm"
    QString OrigineA;                    // fixed texts of 35
    QString OrigineB;
    QString Places;                      // fixed text of 10: "a et b" or "Sans objet"
    QString Arbitre;                     // fixed text of 35
    std::array<QString, 6> Officiels;    // fixed texts of 35: (0) delegate, (1)..(3) assessors
    QString Terrain;                     // fixed text of 25
    std::array<qint16, 6> Numeros{};     // (1) match number; (2), (3) phases of origin
    std::array<qint16, 11> Sanctions{};  // (0) red, (1) yellow, (2) white cards, (3) penalties
    std::array<QString, 6> Dates;        // fixed texts of 15: (0) the match date
    std::array<qint32, 6> Reserve1{};
    std::array<qint32, 6> Reserve2{};
    qint16 Reserve3 = 0;
    qint16 Reserve4 = 0;

    QString& Delegue() { return Officiels[0]; }
    QString& Assesseur(int i) { return Officiels[i]; }   // 1..3
    qint16& NumeroMatch() { return Numeros[1]; }
    qint16 NumeroMatch() const { return Numeros[1]; }
    qint16& PhaseOrigineA() { return Numeros[2]; }
    qint16& PhaseOrigineB() { return Numeros[3]; }
    qint16& CartonsRouges() { return Sanctions[0]; }
    qint16& CartonsJaunes() { return Sanctions[1]; }
    qint16& CartonsBlancs() { return Sanctions[2]; }
    qint16& PenaltysSiffles() { return Sanctions[3]; }
    QString& DateMatch() { return Dates[0]; }

    // A match not played yet: no time, no score, no shoot-out, no group
    // or first phase of origin; the teams and everything else stay.
    void effacerResultat()
    {
        Horaire.clear();
        ScoreFinalA.clear();
        ScoreFinalB.clear();
        ScoreInitialA.clear();
        ScoreInitialB.clear();
        TirsAuBut.clear();
        Groupe = 0;
        Reserve4 = 0;
        PhaseOrigineA() = 0;
    }

    // The result of a match is one value: its final scores, its initial
    // scores and its shoot-out mark (the forfeit marks "F" and "FG" are
    // scores) go to the disk together or not at all.
    static constexpr int DebutResultat = 70;    // ScoreFinalA
    static constexpr int FinResultat = 82;      // after ScoreInitialB
    static constexpr int PlaceTirsAuBut = 84;
    // What finds a match in its record, read without decoding the rest:
    // its teams, where they come from (texts of LongueurNom) and its number.
    static constexpr int LongueurNom = 35;
    static constexpr int PlaceEquipeA = 0;
    static constexpr int PlaceEquipeB = 35;
    static constexpr int PlaceOrigineA = 93;
    static constexpr int PlaceOrigineB = 128;
    static constexpr int PlaceNumeroMatch = 445;   // Numeros[1], 16 bits
    template <class P> static void lierChamps(P& plages)
    {
        for (auto& p : plages)
            if ((p.debut >= DebutResultat && p.debut < FinResultat) || p.debut == PlaceTirsAuBut)
                p.lien = 1;
    }

    template <class C> void champs(C& c)
    {
        c.texte(EquipeA, 35); c.texte(EquipeB, 35);
        c.texte(ScoreFinalA, 3); c.texte(ScoreFinalB, 3); c.texte(ScoreInitialA, 3); c.texte(ScoreInitialB, 3);
        c(Groupe); c.texte(TirsAuBut, 1); c.texte(Horaire, 8);
        c.texte(OrigineA, 35); c.texte(OrigineB, 35); c.texte(Places, 10); c.texte(Arbitre, 35);
        c.textes(Officiels, 35); c.texte(Terrain, 25); c(Numeros); c(Sanctions); c.textes(Dates, 15);
        c(Reserve1); c(Reserve2); c(Reserve3); c(Reserve4);
    }
};

// ---- Player files ------------------------------------------------------------------

// The players of a team with their counters (JoueursButeurs, file 4);
// record n is team number n. Player i (1..60) is element [i - 1].
struct JoueursEquipe
{
    static constexpr int Longueur = 3524;
    static constexpr int NbJoueurs = 60;

    QString NomEquipe;                               // fixed text of 40
    std::array<QString, NbJoueurs> Joueur;           // fixed texts of 45
    std::array<qint16, NbJoueurs> Buts{};
    std::array<qint16, NbJoueurs> PtsMeilleurJoueur{};
    std::array<qint16, NbJoueurs> PtsFairPlay{};
    std::array<qint16, NbJoueurs> CartonsRouges{};
    std::array<qint16, NbJoueurs> CartonsJaunes{};
    std::array<qint16, NbJoueurs> CartonsBlancs{};
    std::array<qint16, 30> Reserve{};
    qint16 Groupe = 0;
    qint16 NumeroEquipe = 0;

    template <class C> void champs(C& c)
    {
        c.texte(NomEquipe, 40); c.textes(Joueur, 45);
        c(Buts); c(PtsMeilleurJoueur); c(PtsFairPlay); c(CartonsRouges); c(CartonsJaunes); c(CartonsBlancs);
        c(Reserve); c(Groupe); c(NumeroEquipe);
    }
};

// The second player file (JoueursButeurs2, file 11), slot for slot with the first.
struct JoueursEquipe2
{
    static constexpr int Longueur = 5500;
    static constexpr int NbJoueurs = 60;

    QString NomEquipe;                               // fixed text of 40
    std::array<QString, NbJoueurs> Joueur;           // fixed texts of 45, written blank
    std::array<QString, NbJoueurs> Licence;          // fixed texts of 30
    std::array<qint16, NbJoueurs> Jonglerie{};
    std::array<qint16, NbJoueurs> PtsMeilleurGardien{};
    std::array<qint16, NbJoueurs> ButsContreSonCamp{};
    std::array<qint16, NbJoueurs> Reserve1{};
    std::array<qint32, NbJoueurs> Reserve2{};
    std::array<qint32, NbJoueurs> Reserve3{};

    template <class C> void champs(C& c)
    {
        c.texte(NomEquipe, 40); c.textes(Joueur, 45); c.textes(Licence, 30);
        c(Jonglerie); c(PtsMeilleurGardien); c(ButsContreSonCamp); c(Reserve1); c(Reserve2); c(Reserve3);
    }
};

// ---- "Agencement du Tournoi" ---------------------------------------------------------

// One record of the arrangement file (file 5): 150 texts of 25. Record 1
// holds the ranking criteria, records 2..11 the final-phase layouts.
struct Agencement
{
    static constexpr int Longueur = 3750;
    static constexpr int NbCases = 150;
    static constexpr int NbCriteres = 15;

    std::array<QString, NbCases> Cases;   // position p (1..150) is [p - 1]

    QString& Case(int p) { return Cases[p - 1]; }
    const QString& Case(int p) const { return Cases[p - 1]; }
    // Record 1: the k-th criterion (1..15), its direction "+" / "-", its flag "1".
    QString& Critere(int k) { return Case(k); }
    QString& Sens(int k) { return Case(15 + k); }
    QString& Actif(int k) { return Case(49 + k); }

    template <class C> void champs(C& c) { c.textes(Cases, 25); }
};
