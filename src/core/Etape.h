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

// Where a step is written in the source: the standard library's own type
// where it has one; otherwise (clang 14 with this standard library) the
// same three facts from the compiler's builtins, taken at the call.
#if defined(__cpp_lib_source_location)
using LieuSource = std::source_location;
#else
class LieuSource
{
public:
    static constexpr LieuSource current(const char* fichier = __builtin_FILE(), unsigned ligne = __builtin_LINE(),
                                        const char* procedure = __builtin_FUNCTION()) noexcept
    {
        LieuSource l;
        l.m_fichier = fichier;
        l.m_ligne = ligne;
        l.m_procedure = procedure;
        return l;
    }
    constexpr const char* file_name() const noexcept { return m_fichier; }
    constexpr unsigned line() const noexcept { return m_ligne; }
    constexpr const char* function_name() const noexcept { return m_procedure; }

private:
    const char* m_fichier = "";
    unsigned m_ligne = 0;
    const char* m_procedure = "";
};
#endif

// Writes the line of a step skipped after `erreur` at `ou` and tells the
// watcher.
void EtapeSautee(const std::exception& erreur, const LieuSource& ou);

template <class F> void Etape(F&& etape, LieuSource ou = LieuSource::current())
{
    try {
        etape();
    } catch (const std::exception& e) {
        EtapeSautee(e, ou);
    }
}

// The line written for a step skipped: "Étape sautée dans <procedure>
// (<file>:<line>) : Erreur n° N   (description)".
QString LigneEtapeSautee(const std::exception& erreur, const LieuSource& ou);

// Who is told of each step skipped, with its line (an empty function: no
// one). Returns the watcher it replaces.
using ObservateurEtapes = std::function<void(const QString& ligne)>;
ObservateurEtapes ObserverEtapesSautees(ObservateurEtapes observateur);
