#include "core/Chemins.h"

#include "core/Erreur.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A name as the case-insensitive comparison of texts sees it: each
// character folded on its own.
QString plie(const QString& nom)
{
    QString r;
    r.reserve(nom.size());
    for (const char32_t c : nom.toUcs4())
        r += QChar::fromUcs4(QChar::toCaseFolded(c));
    return r;
}

// What a folder holds, as its listing gave it.
struct Contenu {
    QSet<QString> existants;          // names that exist as spelt (a dangling link does not)
    QHash<QString, QString> premiers; // folded name -> the first entry of the listing with it
    QHash<QString, int> nombres;      // folded name -> how many entries have it
};

QMutex verrou;
QHash<QString, Contenu> contenus; // by folder

QString cle(const QString& dossier)
{
    return dossier.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(dossier);
}

Contenu lire(const QString& dossier)
{
    Contenu c;
    const QDir d(dossier.isEmpty() ? QStringLiteral(".") : dossier);
    const QFileInfoList entrees = d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entrees) {
        const QString nom = e.fileName();
        if (!e.isSymLink() || e.exists())
            c.existants.insert(nom);
        const QString p = plie(nom);
        c.premiers.insert(p, c.premiers.value(p, nom));
        ++c.nombres[p];
    }
    return c;
}

// The folder and the name inside it of a path the program changed.
std::pair<QString, QString> separer(const QString& chemin)
{
    const QString c = QDir::cleanPath(QString(chemin).replace(u'\\', u'/'));
    const qsizetype i = c.lastIndexOf(u'/');
    if (i < 0)
        return {QStringLiteral("."), c};
    return {i == 0 ? QStringLiteral("/") : c.left(i), c.mid(i + 1)};
}

// Forgets every folder at or below `dossier` (already a key).
void oublierSous(const QString& dossier)
{
    const QString prefixe = dossier.endsWith(u'/') ? dossier : dossier + u'/';
    for (auto it = contenus.begin(); it != contenus.end();)
        if (it.key() == dossier || it.key().startsWith(prefixe))
            it = contenus.erase(it);
        else
            ++it;
}

void noterCreation(const QString& chemin)
{
    const auto [dossier, nom] = separer(chemin);
    const auto it = contenus.find(dossier);
    if (it == contenus.end() || it->existants.contains(nom))
        return;
    const QString p = plie(nom);
    if (it->nombres.value(p) > 0) {
        // Another spelling is there: which comes first is the listing's
        // business.
        contenus.erase(it);
        return;
    }
    it->existants.insert(nom);
    it->premiers.insert(p, nom);
    it->nombres.insert(p, 1);
}

void noterSuppression(const QString& chemin)
{
    const auto [dossier, nom] = separer(chemin);
    oublierSous(cle(chemin));
    const auto it = contenus.find(dossier);
    if (it == contenus.end())
        return;
    const QString p = plie(nom);
    if (it->nombres.value(p) > 1 || (it->premiers.contains(p) && it->premiers.value(p) != nom)) {
        contenus.erase(it);
        return;
    }
    it->existants.remove(nom);
    it->premiers.remove(p);
    it->nombres.remove(p);
}

QString joindre(const QString& dossier, const QString& nom)
{
    return dossier.isEmpty() ? nom : dossier + u'/' + nom;
}

QString partieReelle(const QString& dossier, const QString& nom)
{
    const QString direct = joindre(dossier, nom);
    if (nom == u'.' || nom == QLatin1String(".."))
        return direct;
    const QString k = cle(dossier);
    const QString p = plie(nom);
    const QMutexLocker garde(&verrou);
    auto it = contenus.find(k);
    const bool connu = it != contenus.end();
    for (int passe = connu ? 0 : 1; passe < 2; ++passe) {
        if (passe == 1)
            it = contenus.insert(k, lire(dossier));
        if (it->existants.contains(nom))
            return direct;
        const auto premier = it->premiers.constFind(p);
        if (premier != it->premiers.cend()) {
            // Another spelling: the name as asked wins if something made it
            // since, and the one known must still be there.
            if (QFileInfo::exists(direct))
                return direct;
            const QString autre = joindre(dossier, *premier);
            if (QFileInfo::exists(autre))
                return autre;
        }
    }
    return direct;
}

} // namespace

void RelireDossier(const QString& dossier)
{
    const QMutexLocker garde(&verrou);
    contenus.remove(cle(dossier));
}

void NoterCreation(const QString& chemin)
{
    const QMutexLocker garde(&verrou);
    noterCreation(chemin);
}

void NoterSuppression(const QString& chemin)
{
    const QMutexLocker garde(&verrou);
    noterSuppression(chemin);
}

void NoterRenommage(const QString& ancien, const QString& nouveau)
{
    const QMutexLocker garde(&verrou);
    noterSuppression(ancien);
    noterSuppression(nouveau); // what stood under the new name, a folder's contents included
    noterCreation(nouveau);
}

bool SupprimerFichier(const QString& chemin)
{
    const bool fait = QFile::remove(chemin);
    NoterSuppression(chemin);
    return fait;
}

bool RenommerFichier(const QString& ancien, const QString& nouveau)
{
    const bool fait = QFile::rename(ancien, nouveau);
    NoterRenommage(ancien, nouveau);
    return fait;
}

bool RenommerDossier(const QString& ancien, const QString& nouveau)
{
    const bool fait = QDir().rename(ancien, nouveau);
    NoterRenommage(ancien, nouveau);
    return fait;
}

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
    const bool fait = std::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0;
    const int erreur = errno;
    NoterRenommage(source, cible);
    if (!fait) {
        throw Erreur::systeme(erreur, QStringLiteral("Impossible de remplacer"), cible);
    }
}
