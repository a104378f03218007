#pragma once

// A step of the rankings screens: a failure on the files (a missing folder,
// a full disk, a counter out of range) is reported in the error box of the
// standings screens and the screen goes on with what it has.

#include "core/Erreur.h"
#include "standings/ErreursClassement.h"

#include <exception>

template <class F> void EtapeClassement(F&& etape)
{
    const QString situation = QStringLiteral("Une erreur est survenue lors du calcul du classement.");
    try {
        etape();
    } catch (const Erreur& e) {
        SignalerErreurClassement(situation, e);
    } catch (const std::exception& e) {
        SignalerErreurClassement(situation, Erreur(0, QString::fromLocal8Bit(e.what())));
    }
}
