#pragma once

// The error box of the rankings screens: a step that fails on the files
// (a missing folder, a full disk, a counter out of range) is reported and
// the screen goes on with what it has.

#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"

#include <exception>

inline void SignalerErreurClassement(int numero, const QString& description)
{
    const QString crlf = QStringLiteral("\r\n");
    MsgBox(QStringLiteral("Une erreur est survenue lors du calcul du classement.") + crlf + crlf
               + QStringLiteral("Erreur n° ") + QString::number(numero) + QStringLiteral("   (") + description
               + QStringLiteral(")") + crlf + crlf
               + QStringLiteral("Cliquez sur \"OK\" pour continuer puis vérifiez vos paramètres et options svp.")
               + crlf,
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

// Runs a step of a screen; a failure shows the box and the screen goes on.
template <class F> void EtapeClassement(F&& etape)
{
    try {
        etape();
    } catch (const Erreur& e) {
        SignalerErreurClassement(e.numero(), e.description());
    } catch (const std::exception& e) {
        SignalerErreurClassement(0, QString::fromLocal8Bit(e.what()));
    }
}
