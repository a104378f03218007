#pragma once

// A step of a procedure that goes on with the next statement after an
// error: the error ends the step only, and is noted.

#include "core/Erreur.h"

#include <QtGlobal>

#include <exception>

template <class F> void Etape(F&& etape)
{
    try {
        etape();
    } catch (const Erreur& e) {
        qWarning("Étape sautée : erreur n° %d (%s)", e.numero(), qUtf8Printable(e.description()));
    } catch (const std::exception& e) {
        qWarning("Étape sautée : %s", e.what());
    }
}
