#pragma once

// The knockout rounds of the two cup modes: how many there are and what each
// is called, from the number of teams of the competition. The match for
// third place is a round of its own, between the semi-finals and the final.
// Cup round k (1..NbToursCoupe) is phase NbGroupes + k.

#include <QString>

#include <array>

// Element k is the name of cup round k; element 0 and the elements above
// NbToursCoupe are empty. NbToursCoupe itself is shared state (core/Etat.h).
inline std::array<QString, 8> NomsToursCoupe;

// The rounds of a cup of `equipes` teams: their count (3..7), or 0 for a
// total no cup is built for (then every name is empty).
int ToursCoupePour(int equipes, std::array<QString, 8>& noms);

// Sets NbToursCoupe and NomsToursCoupe from NbEquipesGroupe x NbGroupes. A
// total that is not 8, 16, 24, 32, 64 or 128 leaves NbToursCoupe as it was
// and every name empty. A product beyond 16 bits is an overflow error.
void NommerToursCoupe();

// The rounds by index x (0..6) and their matches in one leg: 32ème de
// finale (32), 16ème (16), 8ème (8), 1/4 (4), 1/2 (2), third place (1),
// final (1). A cup of R rounds plays the last R of them; round k has the
// index 7 - R + k - 1.
int MatchsDuTourCoupe(int indice);

// Whether cup phase `phase` (round phase - NbGroupes) is played over two
// legs, by its stage's option: slots 45 to 51 hold the stages from the
// 32nd-finals to the final, so round k of R is slot 51 - R + k. A phase
// outside the cup rounds is not.
bool TourEnDeuxManches(int phase);
