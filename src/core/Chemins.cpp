#include "core/Chemins.h"

#include "core/Erreur.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString partieReelle(const QString& dossier, const QString& nom)
{
    const QString direct = dossier.isEmpty() ? nom : dossier + u'/' + nom;
    if (QFileInfo::exists(direct) || nom == u'.' || nom == QLatin1String(".."))
        return direct;
    const QDir d(dossier.isEmpty() ? QStringLiteral(".") : dossier);
    const QStringList entrees = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entrees)
        if (e.compare(nom, Qt::CaseInsensitive) == 0)
            return dossier.isEmpty() ? e : dossier + u'/' + e;
    return direct;
}

} // namespace

QString CheminReel(const QString& dossier, const QString& nom)
{
    QString r = dossier;
    if (r.endsWith(u'/') && r.size() > 1)
        r.chop(1);
    const QStringList parties = QString(nom).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString& p : parties)
        r = partieReelle(r, p);
    return r;
}

QString CheminReel(const QString& chemin)
{
    const QString c = QString(chemin).replace(u'\\', u'/');
    if (c.startsWith(u'/'))
        return CheminReel(QStringLiteral("/"), c.mid(1)).replace(QStringLiteral("//"), QStringLiteral("/"));
    return CheminReel(QString(), c);
}

bool FichierExiste(const QString& chemin)
{
    return QFileInfo(CheminReel(chemin)).isFile();
}

bool DossierExiste(const QString& chemin)
{
    return QFileInfo(CheminReel(chemin)).isDir();
}

qint64 TailleFichier(const QString& chemin)
{
    const QFileInfo i(CheminReel(chemin));
    return i.isFile() ? i.size() : -1;
}

void RemplacerFichier(const QString& source, const QString& cible)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) != 0) {
        throw Erreur::systeme(errno, QStringLiteral("Impossible de remplacer"), cible);
    }
}
