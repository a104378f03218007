#pragma once

// A step of the rankings screens: a failure on the files (a missing folder,
// a full disk, a counter out of range) is reported in the error box of the
// standings screens and the screen goes on with what it has.

#include "core/Dialogues.h"

#include <utility>

inline const QString SituationClassement = QStringLiteral("Une erreur est survenue lors du calcul du classement.");

template <class F> void EtapeClassement(F&& etape)
{
    EtapeSignalee(SituationClassement, std::forward<F>(etape));
}
