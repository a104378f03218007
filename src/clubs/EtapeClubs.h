#pragma once

// A step of the club register's work on its files: a failure (a full disk,
// a file that cannot be written) is reported in the general error box and
// the window goes on with the next step.

#include "core/Dialogues.h"

#include <utility>

template <class F> void EtapeClubs(F&& etape)
{
    EtapeSignalee(QStringLiteral("Une erreur est survenue dans le fichier des clubs."), std::forward<F>(etape));
}
