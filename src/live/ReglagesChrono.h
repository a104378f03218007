#pragma once

// The stopwatch settings: the single record of Chrono.XKV in the program
// folder (file 14, 366 bytes). Every change is written at once.

#include "core/Encodage.h"

#include <QSize>
#include <QString>

#include <array>

struct ReglagesChrono
{
    static constexpr int Longueur = 366;
    // The longest sound path the record holds, in Windows-1252 bytes.
    static constexpr int LongueurFichierSon = 200;

    qint32 Haut = 0;                   // top of the window, twips
    qint32 Gauche = 0;                 // left of the window, twips
    qint16 Dixiemes = 0;               // tenths shown (1)
    qint16 ArretFin = 0;               // stop at the end of the set duration (-1) or run on (0)
    qint16 SonFin = 0;                 // sound at the end of the duration (-1) or not (0)
    QString FichierSon;                // full path of the sound, fixed text of 200
    qint16 ModeSon = 0;                // 0 loop until stopped, 1 once, 2 loop during NbSecondes
    qint16 NbSecondes = 0;             // seconds of sound in mode 2
    // (0) the total time hidden in the compact format; (1) hundredths shown;
    // (2) hours shown; (3) unused.
    std::array<qint16, 4> Options{};
    std::array<QString, 4> Reserve;    // fixed texts of 35, never read

    template <class C> void champs(C& c)
    {
        c(Haut); c(Gauche); c(Dixiemes); c(ArretFin); c(SonFin); c.texte(FichierSon, LongueurFichierSon);
        c(ModeSon); c(NbSecondes); c(Options); c.textes(Reserve, 35);
    }
};

inline ReglagesChrono TamponReglagesChrono;

// The sound shipped with the program, played at the end of the time.
inline const QString NomSonParDefaut = QStringLiteral("SOUND16.WAV");

// The settings of a first opening: the window (designed 4600 × 1300 twips)
// centred on a screen of that size in twips, 100 twips above the middle.
ReglagesChrono ReglagesChronoParDefaut(const QSize& ecranTwips);

// Closes and opens again Chrono.XKV as file 14 and reads its record into
// TamponReglagesChrono; an empty file first gets the defaults. A shorter
// file is read as it is (missing bytes read as zeros); a longer one is no
// settings file: it is refused with a message and gets the defaults.
void OuvrirReglagesChrono(const QSize& ecranTwips);
// Writes TamponReglagesChrono; throws Erreur on failure.
void EcrireReglagesChrono();
