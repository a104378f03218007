/*
 * Reports skipped steps. Each one becomes a log warning, then goes to one process-wide watcher,
 * kept in a function-local static built at first use. ObserverEtapesSautees swaps the watcher and
 * returns the old one, so a caller can put it back.
 */
#include "core/Etape.h"

#include "core/Erreur.h"

#include <QDebug>

#include <utility>

namespace {

ObservateurEtapes& observateur()
{
    static ObservateurEtapes o;
    return o;
}

} // namespace

QString LigneEtapeSautee(const std::exception& erreur, const LieuSource& ou)
{
    return QStringLiteral("Étape sautée dans %1 (%2:%3) : %4")
        .arg(QString::fromUtf8(ou.function_name()), QString::fromUtf8(ou.file_name()))
        .arg(ou.line())
        .arg(TexteErreur(erreur));
}

void EtapeSautee(const std::exception& erreur, const LieuSource& ou)
{
    const QString ligne = LigneEtapeSautee(erreur, ou);
    qWarning().noquote() << ligne;
    if (observateur())
        observateur()(ligne);
}

ObservateurEtapes ObserverEtapesSautees(ObservateurEtapes nouveau)
{
    return std::exchange(observateur(), std::move(nouveau));
}
