/*
 * Turns template names into paths and lists the templates of a folder. Extens adds or drops the
 * ".RTF" ending, and CheminModele builds a path through it; ListeModeles keeps the files whose
 * upper-cased name ends with ".RTF" and that ModeleExiste accepts, showing them without that
 * ending.
 */
#include "mail/ModelesLettres.h"

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Gardes.h"
#include "core/Textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString FinRtf = QStringLiteral(".RTF");

} // namespace

QString Extens(const QString& nom, bool ajouter)
{
    return ExtensionModele(nom, ajouter, FinRtf);
}

QString CheminModele(const QString& dossier, const QString& nom)
{
    return CheminReel(dossier, Extens(nom, true));
}

QStringList ListeModeles(const QString& dossier)
{
    QStringList r;
    const QFileInfoList fichiers =
        QDir(dossier).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : fichiers)
        if (f.fileName().toUpper().endsWith(FinRtf) && ModeleExiste(f.filePath()))
            r << Extens(f.fileName(), false);
    return r;
}

bool EstFichierModele(const QString& nom)
{
    const QString n = nom.toUpper();
    // Both spellings are tested because toUpper keeps the accent: "Modèle" becomes "MODÈLE", which
    // does not contain "MODELE".
    return n.contains(QStringLiteral("MODELE")) || n.contains(QStringLiteral("MODÈLE"));
}
