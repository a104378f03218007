/*
 * Reads and writes per-user text settings through a new QSettings object for each call. It uses
 * the user's native store, or the INI file a redirection names.
 */
#include "core/Reglages.h"

#include <QSettings>

#include <memory>

namespace {

QString& FichierRedirige()
{
    static QString f;
    return f;
}

std::unique_ptr<QSettings> Ouvrir()
{
    std::unique_ptr<QSettings> s = FichierRedirige().isEmpty()
                                       ? std::make_unique<QSettings>(QStringLiteral("Pelmaradine"),
                                                                     QStringLiteral("Pelmaradine"))
                                       : std::make_unique<QSettings>(FichierRedirige(), QSettings::IniFormat);
    // Every key sits under this group, so key "X" is stored as Settings/X.
    s->beginGroup(QStringLiteral("Settings"));
    return s;
}

} // namespace

QString Reglage(const QString& cle)
{
    return Ouvrir()->value(cle).toString();
}

void DefinirReglage(const QString& cle, const QString& valeur)
{
    Ouvrir()->setValue(cle, valeur);
}

void RedirigerReglages(const QString& fichier)
{
    FichierRedirige() = fichier;
}
