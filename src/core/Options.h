#pragma once

// The option records made of tagged values: the options of a competition
// (`Parametres`, Para.XKV) and the program-wide options (`ParametresGeneraux`,
// ParaM_2.XKV). Each is a run of tagged values read by walking their tags,
// never at fixed offsets: a screen may rewrite a slot with another type.

#include "core/Encodage.h"

#include <QString>
#include <QVector>

// An option record of N tagged values (slots 0 .. N - 1) in L bytes.
template <int N, int L>
struct ValeursBalisees
{
    static constexpr int Longueur = L;
    static constexpr int NombreValeurs = N;

    QVector<ValeurBalisee> Valeurs = QVector<ValeurBalisee>(N);

    template <class C> void champs(C& c) { c.valeurs(Valeurs, N); }

    // A slot outside 0 .. N - 1 is an error (9, as an index out of range).
    ValeurBalisee& operator[](int slot)
    {
        verifier(slot);
        return Valeurs[slot];
    }
    const ValeurBalisee& operator[](int slot) const
    {
        verifier(slot);
        return Valeurs[slot];
    }

    // Readers accept any numeric tag; an empty slot reads as 0 or "".
    qint32 entier(int slot) const { return (*this)[slot].entier32(); }
    double nombre(int slot) const { return (*this)[slot].nombre(); }
    QString texte(int slot) const { return (*this)[slot].enTexte(); }
    bool vide(int slot) const { return (*this)[slot].estVide(); }

    // Writers keep the types the program uses: a 16-bit integer for the
    // switches and counts, a 32-bit integer for colours, a text.
    void fixerEntier(int slot, qint16 v) { (*this)[slot] = ValeurBalisee::entier(v); }
    void fixerLong(int slot, qint32 v) { (*this)[slot] = ValeurBalisee::long32(v); }
    void fixerTexte(int slot, const QString& v) { (*this)[slot] = ValeurBalisee::texte(v); }

private:
    static void verifier(int slot)
    {
        if (slot < 0 || slot >= N)
            throw Erreur(9, QStringLiteral("L'indice n'appartient pas à la sélection"));
    }
};

// `Parametres`, the single record of Para.XKV (file 6): 81 tagged values.
struct Parametres : ValeursBalisees<81, 1296>
{
    enum Case : int {
        ColonneGrille = 0,          // active column of the match grid
        LigneGrille = 1,            // active row of the match grid
        ClubAffiche = 2,            // record number of the club card shown last
        NulsInterdits = 3,          // 1: no draws in the preliminary phase
        Reserve4 = 4,
        MatchTroisiemePlace = 5,    // a third-place match is played
        ColonnePerso = 6,           // active column of the custom grid
        LignePerso = 7,             // active row of the custom grid
        PremiereLignePerso = 8,     // first visible row of the custom grid
        Reserve9 = 9,
        BonusAvecTirsAuBut = 10,    // the bonus rules count shoot-out goals
        GlisserDeposer = 11,        // drag and drop in the match grid
        GlisserDeposerPerso = 12,   // drag and drop in the custom grid
        SaisieDirecte = 13,         // next score cell after a digit
        SaisieDirectePerso = 14,    // the same in the custom grid
        PhaseAffichee = 15,         // phase shown in the match grid's list
        PageParametres = 16,        // page of the parameters screen shown last
        PasHoraire = 17,            // minutes between two match times
        AllerRetour = 18,           // the preliminary phase is played twice
        Couleur19 = 19,
        TousLesNoms = 20,           // player rankings show every name
        Reserve21 = 21,
        TraitSeparation = 22,       // separating lines in the match grid
        TriSelection = 23,          // sorting acts on the selection only
        ColonneDates = 24,          // the match grid shows the date column
        FusionDates = 25,           // equal dates are merged
        Reserve26 = 26,
        ScoresInitiauxVisibles = 27,
        CalendrierRestreint = 28,   // the date picker: 0 extended, 1 compact
        CartonsParEquipe = 29,      // cards per team (1) or per player (0)
        Clignotement = 30,          // the entry screen's active panel blinks
        MasquerScoresI = 31,
        MasquerScoresII = 32,
        MasquerTraits = 33,         // never written at creation
        Reserve34 = 34,
        DemiFinaleNiveau = 35,      // level k is slot 34 + k (35..39)
        ColonneTerrains = 40,
        ColonneArbitres = 41,
        ColonneOfficiels = 42,
        ForfaitSansBut = 43,        // 0 a win, 1 a draw
        ForfaitAutomatique = 44,    // "F" writes the forfeit score
        AllerRetourTour = 45,       // cup round k is slot 44 + k (45..51)
        ColonneCartons = 52,
        HauteurLignes = 53,         // row height of the match grid
        Reserve54 = 54,             // 54..58
        Reserve59 = 59,
        Reserve60 = 60,
        DemiFinalesAuto = 61,       // also "show final scores" of the queries
        RequeteScoresInitiaux = 62,
        RequeteArbitres = 63,
        RequeteSanctions = 64,
        Reserve65 = 65,
        ModeClassement = 66,        // normal, by place, merged
        ColonnesClassement = 67,    // 67..70
        Reserve71 = 71,
        AncienBonus = 72,           // bonus value of an older version
        RequeteOfficiels = 73,
        RequeteCourante = 74,
        ModeScores = 75,            // 0 final, 1 final plus initial, 2 initial
        DureeMatch = 76,            // "hh:mm:ss"
        Reserve77 = 77,
        Reserve78 = 78,
        Reserve79 = 79,
        ScoresInitiauxNonNuls = 80,
    };
};

// The options of a new competition, slot by slot (slot 33 stays empty).
Parametres ParametresParDefaut();

// The match interval (slot 17, minutes between the starts of two matches) as
// the boxes show it: any numeric type is read (a 16-bit integer in older
// files, a double once typed), a fraction is shown with the decimal comma.
QString TextePasHoraire(const Parametres& p);
// The minutes of an interval typed in a box: its leading number, read with a
// decimal comma or a point, so that what a box shows reads back the same.
double ValeurPasHoraire(const QString& texte);
// A typed interval is stored as a 64-bit float, whatever the slot held.
void FixerPasHoraire(Parametres& p, double minutes);

// `ParametresGeneraux`, the single record of ParaM_2.XKV (file 15): 61 tagged
// values. The screens that use a slot name it by its number; the constants
// below give the ones this store writes a meaning to.
struct ParametresGeneraux : ValeursBalisees<61, 976>
{
    enum Case : int {
        HorlogeGauche = 0,              // the match grid's floating clock
        HorlogeHaut = 1,
        HorlogeCouleurFond = 2,         // long colours of the clock: background
        HorlogeCouleurTexte = 3,        // and text
        ModeleLettre = 4,               // letter template used last
        ModeleFeuilleMatch = 5,         // match-sheet template used last (-1 none)
        ToucheChronoSansCtrl = 6,       // F10, F11, F12 act without Ctrl
        HorlogePersoGauche = 7,         // the custom grid's clock
        HorlogePersoHaut = 8,
        HorlogePersoCouleurFond = 9,    // long colours: background (dark red)
        HorlogePersoCouleurTexte = 10,  // and text (white)
        HorlogePersoVisible = 11,
        SujetMail = 12,                 // subject of the last mail
        CouleurExAequoPalma = 13,
        CouleurExAequoTridi1 = 14,
        CouleurExAequoTridi2 = 15,
        CouleurExAequoTotal1 = 16,
        CouleurExAequoTotal2 = 17,
        CouleursTridi = 18,
        CouleurExAequoClassbut1 = 19,
        CouleurExAequoClassbut2 = 20,
        CouleursClassbut = 21,
        AideLibreMasquee = 33,          // help panel of the free phases hidden
        SaisieSouris = 50,              // Ctrl + click adds or subtracts 1
        FeuillesAvecDates = 51,
        FeuillesDatesLongues = 52,
        FeuillesAvecHoraires = 60,
    };
};

// The program-wide options of a first start, slot by slot.
ParametresGeneraux ParametresGenerauxParDefaut();
