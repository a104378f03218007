#include "mail/FichierEntier.h"

#include <QFile>
#include <QFileInfo>

namespace Fichiers {

QByteArray LireFichier(const QString& chemin)
{
    // A device or a pipe would be read for ever, or block: only files.
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return {};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const qint64 taille = f.size();
    QByteArray octets = f.read(taille);
    if (octets.size() != taille)
        return {};
    return octets;
}

} // namespace Fichiers
