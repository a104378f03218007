#pragma once

// The free final phases of a "Compétition libre": the file DiversP (file
// 19), record k describing free final phase k (phase NbGroupes + k).

#include "core/Encodage.h"

#include <QString>

#include <array>

struct FichePhaseLibre
{
    static constexpr int Longueur = 116;

    std::array<qint32, 2> Reserve{};     // not used, 0
    std::array<QString, 2> Nom;          // fixed texts of 50: (0) the phase's name, (1) not used
    std::array<qint32, 2> NbEquipes{};   // (0) the phase's team count, (1) not used

    template <class C> void champs(C& c)
    {
        c(Reserve);
        c.textes(Nom, 50);
        c(NbEquipes);
    }
};

inline FichePhaseLibre TamponFichePhaseLibre;   // DiversP
