/*
 * Finds paths without regard to case through CheminReel. For a read-only file, a copy in the
 * program folder takes precedence over the shipped one, and that folder is looked at only when it
 * is set.
 */
#include "core/Etat.h"

#include "core/Chemins.h"

#include <QCoreApplication>
#include <QFileInfo>

QString CheminDansCompetition(const QString& nom)
{
    return CheminReel(CheminCompetition, nom);
}

QString CheminDansProgramme(const QString& nom)
{
    return CheminReel(DossierProgramme, nom);
}

QString CheminFichierLivre(const QString& nom)
{
    if (!DossierProgramme.isEmpty()) {
        const QString propre = CheminDansProgramme(nom);
        if (QFileInfo(propre).isFile())
            return propre;
    }
    return CheminReel(DossierLivres.isEmpty() ? QCoreApplication::applicationDirPath() : DossierLivres, nom);
}
