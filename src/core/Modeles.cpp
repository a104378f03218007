/*
 * Handles template files: adds or strips a name's suffix, tells whether a path is a usable
 * template (a plain file whose name does not start with a dot), and locks or unlocks one through
 * its write permissions. NomModeleAcceptable refuses empty, dot-only and dot-led names after
 * NomValide.
 */
#include "core/Modeles.h"

#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Gardes.h"
#include "core/Textes.h"

#include <QFile>
#include <QFileInfo>

QString ExtensionModele(const QString& nom, bool ajouter, const QString& suffixe)
{
    const QString utile = TexteUtile(nom);
    const QString test = utile.toUpper();
    // Adding tests whether the suffix appears anywhere in the upper-cased name, not only at its
    // end, and returns the name untouched when it does.
    if (ajouter)
        return test.contains(suffixe) ? nom : nom + suffixe;
    // Stripping cuts from the trimmed text, so trailing blanks go too; a name without the suffix
    // comes back untouched.
    return test.endsWith(suffixe) ? utile.chopped(suffixe.size()) : nom;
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
    FichierSur::autoriserEcriture(chemin);
    QFileDevice::Permissions p = QFileInfo(chemin).permissions();
    // Locking clears every write bit; unlocking restores only the owner's and user's.
    if (verrouiller)
        p &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (!QFile::setPermissions(chemin, p))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : ") + chemin);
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
