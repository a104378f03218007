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
// Teams renamed or moved by the groups window (GroupesModifies) are told
// in core/Etat.h, shared with the parameters window.
