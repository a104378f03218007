/*
 * Builds the program's errors and their texts. Each Erreur keeps a number, a description and a
 * UTF-8 copy "number : description", built once, that what() returns. A failed system call's errno
 * chooses both the file-layer number and a sentence in the program's words, which is placed after
 * the action and the path. TexteErreur and SignalerErreur turn any std::exception into the text of
 * the error boxes; an exception that is no Erreur counts as an input/output error.
 */
#include "core/Erreur.h"

// m_description is declared before m_utf8, so it is already set when the UTF-8 text is built from
// it, after the argument was moved. Erreur(61, "x") gives "61 : x".
Erreur::Erreur(int numero, QString description)
    : m_numero(numero), m_description(std::move(description)),
      m_utf8(QStringLiteral("%1 : %2").arg(numero).arg(m_description).toUtf8())
{
}

#include <cerrno>
#include <cstring>

QString DescriptionErreurSysteme(int errnum)
{
    switch (errnum) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("le disque est plein");
    case EFBIG: return QStringLiteral("le fichier est trop grand");
    case EROFS: return QStringLiteral("le support est en lecture seule");
    case EACCES:
    case EPERM: return QStringLiteral("permission refusée");
    case ENOENT: return QStringLiteral("fichier ou dossier introuvable");
    case ENOTDIR: return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR: return QStringLiteral("c'est un dossier");
    case ELOOP: return QStringLiteral("c'est un lien symbolique, que Pelmaradine ne suit pas");
    case EEXIST: return QStringLiteral("le fichier existe déjà");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("le fichier est occupé");
    case EIO: return QStringLiteral("erreur d'entrée/sortie du disque");
    case EMFILE:
    case ENFILE: return QStringLiteral("trop de fichiers ouverts");
    case ENAMETOOLONG: return QStringLiteral("le nom est trop long");
    case EXDEV: return QStringLiteral("la destination est sur un autre disque");
    case ENOTEMPTY: return QStringLiteral("le dossier n'est pas vide");
    default: break;
    }
    // Codes not listed above give their number and the system's own message.
    return QStringLiteral("erreur système n° %1 (%2)").arg(errnum).arg(QString::fromLocal8Bit(std::strerror(errnum)));
}

// The number stays ErreurEntreeSortie unless the code is listed below, and EFBIG counts as
// DisquePlein. ENOENT after "Impossible de lire" on "a.XKV" gives FichierIntrouvable with
// "Impossible de lire a.XKV : fichier ou dossier introuvable".
Erreur Erreur::systeme(int errnum, const QString& action, const QString& chemin)
{
    int numero = ErreurEntreeSortie;
    switch (errnum) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: numero = DisquePlein; break;
    case EROFS:
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY: numero = PermissionRefusee; break;
    case ENOENT: numero = FichierIntrouvable; break;
    case ENOTDIR: numero = CheminIntrouvable; break;
    case EISDIR:
    case ELOOP: numero = AccesChemin; break;
    default: break;
    }
    return Erreur(numero, action + u' ' + chemin + QStringLiteral(" : ") + DescriptionErreurSysteme(errnum));
}

QString TexteErreur(const std::exception& erreur)
{
    // A failed cast means a foreign exception: its what() is shown under the input/output number.
    const auto* e = dynamic_cast<const Erreur*>(&erreur);
    return QStringLiteral("Erreur n° ") + QString::number(e ? e->numero() : Erreur::ErreurEntreeSortie)
           + QStringLiteral("   (") + (e ? e->description() : QString::fromUtf8(erreur.what())) + u')';
}

QString SignalerErreur(const QString& situation, const std::exception& erreur)
{
    return situation + QStringLiteral("\r\n\r\n") + TexteErreur(erreur);
}

Erreur FichierTropGrand(const QString& chemin, qint64 maximum)
{
    return Erreur(Erreur::ErreurEntreeSortie,
                  QStringLiteral("Le fichier %1 est trop grand pour son format (plus de %2 octets) : il n'a pas été "
                                 "lu.")
                      .arg(chemin)
                      .arg(maximum));
}
