#pragma once

// A step of a procedure that goes on with the next statement after an
// error: the error ends the step only. Nothing is dropped in silence: the
// step skipped is written to the log, one line naming where it was and the
// error, and whoever watches the skipped steps (the tests) is told.
//
//     Etape([&] { Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres); });

#include <QString>

#include <exception>
#include <functional>
#include <source_location>

// Writes the line of a step skipped after `erreur` at `ou` and tells the
// watcher.
void EtapeSautee(const std::exception& erreur, const std::source_location& ou);

template <class F> void Etape(F&& etape, std::source_location ou = std::source_location::current())
{
    try {
        etape();
    } catch (const std::exception& e) {
        EtapeSautee(e, ou);
    }
}

// The line written for a step skipped: "Étape sautée dans <procedure>
// (<file>:<line>) : Erreur n° N   (description)".
QString LigneEtapeSautee(const std::exception& erreur, const std::source_location& ou);

// Who is told of each step skipped, with its line (an empty function: no
// one). Returns the watcher it replaces.
using ObservateurEtapes = std::function<void(const QString& ligne)>;
ObservateurEtapes ObserverEtapesSautees(ObservateurEtapes observateur);
