#pragma once

// What the entry screen of players and teams hands to the screens it opens,
// and what they hand back.

#include "core/Etat.h"

#include <QString>

// The player searched for last (the search box's answer).
inline QString SaisieButeurs;
// The team and the panel (0 or 1) that receive imported players.
inline QString EquipeTransfert;
inline int OngletTransfert = 0;
// What the other windows save (teams renamed or moved, squads, totals) is
// learnt through the change counters of core/DonneesModifiees.h.
