#pragma once

// The predefined lists of names of a competition: the file LesArbitres
// (file 8), record 1 the referees, 2 the pitches, 3 the delegates. The list
// editor writes them; the grids offer them in their drop-down cells.

#include "core/Encodage.h"

#include <QString>

#include <array>

struct ListeNoms
{
    static constexpr int Longueur = 2042;
    std::array<QString, 51> Nom;   // 0..50, fixed texts of 40; entry 0 is not offered
    qint16 Reserve = 0;
    template <class C> void champs(C& c)
    {
        c.textes(Nom, 40);
        c(Reserve);
    }
};

namespace NumeroListeNoms {
enum : int { Arbitres = 1, Terrains = 2, Delegues = 3 };
}

inline ListeNoms TamponListeNoms;   // LesArbitres
