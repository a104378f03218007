/*
 * Snapshots a folder as a map from relative path to bytes and lists the paths that differ between
 * two snapshots.
 */
#include "support/ContenuDossier.h"

#include "core/Competition.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

QMap<QString, QByteArray> ContenuDossier(const QString& dossier)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        QFile f(chemin);
        // The key drops the folder prefix, so "<dossier>/Groupe01" gives "/Groupe01"; a file that
        // cannot be read is stored as "?".
        m.insert(chemin.mid(dossier.size()), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return m;
}

QMap<QString, QByteArray> ContenuCompetition(const QString& dossier)
{
    QMap<QString, QByteArray> m = ContenuDossier(dossier);
    // Only the marker at the top of the folder is removed.
    m.remove(u'/' + NomFichierOccupation);
    return m;
}

std::string FichiersChanges(const QMap<QString, QByteArray>& avant, const QMap<QString, QByteArray>& apres)
{
    QStringList noms;
    for (auto i = avant.cbegin(); i != avant.cend(); ++i)
        if (!apres.contains(i.key()) || apres.value(i.key()) != i.value())
            noms << i.key();
    // Names removed or changed come first in key order, then added ones; equal snapshots give an
    // empty string.
    for (auto i = apres.cbegin(); i != apres.cend(); ++i)
        if (!avant.contains(i.key()))
            noms << i.key();
    return noms.join(QStringLiteral(", ")).toStdString();
}
