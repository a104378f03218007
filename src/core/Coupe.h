#pragma once

// The number of knockout rounds of the two cup modes (4 and 6), from the
// number of teams of the competition: 3 for 8 teams, 4 for 16 or 24, 5 for
// 32, 6 for 64, 7 for 128; 0 for a total no cup is built for. The match for
// third place counts as a round of its own. It is known as soon as a
// competition is open (NbToursCoupe), whatever screen comes first.

inline int NombreToursCoupe(int equipes)
{
    switch (equipes) {
    case 8: return 3;
    case 16: case 24: return 4;
    case 32: return 5;
    case 64: return 6;
    case 128: return 7;
    default: return 0;
    }
}
