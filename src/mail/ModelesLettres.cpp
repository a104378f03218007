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
    const QString utile = TexteUtile(nom);
    const QString test = utile.toUpper();
    if (ajouter)
        return test.contains(FinRtf) || test.endsWith(FinRtf) ? nom : nom + FinRtf;
    return test.endsWith(FinRtf) ? utile.chopped(4) : nom;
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

bool ModeleExiste(const QString& chemin)
{
    const QFileInfo f(chemin);
    return f.isFile() && !f.fileName().startsWith(u'.');
}

bool ModeleVerrouille(const QString& chemin)
{
    return ModeleExiste(chemin) && !(QFileInfo(chemin).permissions() & QFileDevice::WriteOwner);
}

void VerrouillerModele(const QString& chemin, bool verrouiller)
{
    if (!ModeleExiste(chemin))
        throw Erreur(Erreur::FichierIntrouvable, QStringLiteral("Fichier introuvable : ") + chemin);
    QFileDevice::Permissions p = QFileInfo(chemin).permissions();
    if (verrouiller)
        p &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (!QFile::setPermissions(chemin, p))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : ") + chemin);
}

bool EstFichierModele(const QString& nom)
{
    const QString n = nom.toUpper();
    return n.contains(QStringLiteral("MODELE")) || n.contains(QStringLiteral("MODÈLE"));
}

bool NomModeleAcceptable(QString& nom)
{
    if (!NomValide(nom))
        return false;
    if (nom.isEmpty() || nom == QStringLiteral(".") || nom == QStringLiteral(".."))
        return RefuserNom(QStringLiteral("Veuillez inscrire le nom du fichier svp."));
    if (nom.startsWith(u'.'))
        return RefuserNom(QStringLiteral("Le nom d'un fichier ne peut pas commencer par un point.")
                          + QStringLiteral("\r\n\r\nVeuillez modifier svp."));
    return true;
}
