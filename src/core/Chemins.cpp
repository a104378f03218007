#include "core/Chemins.h"

#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>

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

// A folder as one stat of it gives it: which folder it is and its time of
// change in nanoseconds.
struct Temps {
    quint64 appareil = 0, inode = 0;
    qint64 ns = 0;
    bool operator==(const Temps&) const = default;
};

// What a folder holds, as its listing gave it.
struct Contenu {
    QSet<QString> existants;          // names that exist as spelt (a dangling link does not)
    QHash<QString, QString> premiers; // folded name -> the first entry of the listing with it
    QHash<QString, int> nombres;      // folded name -> how many entries have it
    // The folder's time of change taken just before the listing (none: no
    // such folder), and whether it can tell that nothing came in since.
    std::optional<Temps> temps;
    bool sur = false;
    QSet<QString> fichiers;           // names of files (or links to one) not hidden, as QDir::Files lists them
};

QMutex verrou;
QHash<QString, Contenu> contenus; // by folder

// Paths already resolved whose every part was found as spelt: the walk gives
// them again as long as no folder's map changed. Emptied at each change.
QHash<QString, QString> resolus;

void changement()
{
    resolus.clear();
}

QString cle(const QString& dossier)
{
    return dossier.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(dossier);
}

// None: no such folder.
std::optional<Temps> tempsDossier(const QString& dossier)
{
    struct stat s;
    if (::stat(QFile::encodeName(dossier.isEmpty() ? QStringLiteral(".") : dossier).constData(), &s) != 0
        || !S_ISDIR(s.st_mode))
        return std::nullopt;
    return Temps{quint64(s.st_dev), quint64(s.st_ino), qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

// Whether the folder's times come from this machine's kernel clock, which
// stamps every change with its coarse time or later (the local file
// systems); the times of any other (a network share, FUSE) come from a
// clock of its own.
bool horlogeDuNoyau(const QString& dossier)
{
    struct statfs f;
    if (::statfs(QFile::encodeName(dossier.isEmpty() ? QStringLiteral(".") : dossier).constData(), &f) != 0)
        return false;
    switch (static_cast<unsigned long>(f.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x01021994UL: // tmpfs
    case 0x9123683EUL: // btrfs
    case 0x58465342UL: // xfs
    case 0xF2F52010UL: // f2fs
    case 0x794C7630UL: // overlayfs (its upper layer's times)
        return true;
    default:
        return false;
    }
}

// Now, in nanoseconds since 1970: the clock that stamps the changes of a
// local folder, else the wall clock.
qint64 maintenant(bool noyau)
{
    if (HorlogeDossiers)
        return HorlogeDossiers();
    timespec t{};
    ::clock_gettime(noyau ? CLOCK_REALTIME_COARSE : CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A listing of a folder whose time of change is `temps` can tell that
// nothing came in since as long as that time stays, once the clock that
// stamps the folder's changes has moved on past it: any later change gets
// a later time. A time in whole seconds may come from a clock of two-second
// steps; the kernel's clock stamps a local folder; another machine's clock
// is taken to be within 50 ms of ours.
bool pasEcoule(qint64 temps, const QString& dossier)
{
    if (temps % 1000000000 == 0)
        return maintenant(false) - temps > qint64(2000) * 1000000;
    const bool noyau = horlogeDuNoyau(dossier);
    return noyau ? maintenant(true) > temps : maintenant(false) - temps > qint64(50) * 1000000;
}

Contenu lire(const QString& dossier)
{
    Contenu c;
    // The time first: whatever comes in while the folder is listed changes
    // it again.
    c.temps = tempsDossier(dossier);
    // A time of change older than one step of the file system's clock moves
    // with any entry added later; a newer one might not.
    c.sur = !c.temps || pasEcoule(c.temps->ns, dossier);
    changement();
    if (!c.temps)
        return c;
    const QDir d(dossier.isEmpty() ? QStringLiteral(".") : dossier);
    const QFileInfoList entrees = d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entrees) {
        const QString nom = e.fileName();
        if (!e.isSymLink() || e.exists())
            c.existants.insert(nom);
        const QString p = plie(nom);
        c.premiers.insert(p, c.premiers.value(p, nom));
        ++c.nombres[p];
        if (e.isFile() && !e.isHidden())
            c.fichiers.insert(nom);
    }
    return c;
}

// No entry can have come into the folder since its listing: it had none of
// that name and its time of change says nothing was added (or it is still
// missing).
bool inchange(const QString& dossier, const Contenu& c)
{
    return c.sur && tempsDossier(dossier) == c.temps;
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
    changement();
    const QString prefixe = dossier.endsWith(u'/') ? dossier : dossier + u'/';
    for (auto it = contenus.begin(); it != contenus.end();)
        if (it.key() == dossier || it.key().startsWith(prefixe))
            it = contenus.erase(it);
        else
            ++it;
}

void noterCreation(const QString& chemin)
{
    changement();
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
    // Among the folder's files when it is one (not a folder renamed).
    const QFileInfo i(chemin);
    if (i.isFile() && !i.isHidden())
        it->fichiers.insert(nom);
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
    it->fichiers.remove(nom);
}

QString joindre(const QString& dossier, const QString& nom)
{
    if (dossier.isEmpty())
        return nom;
    return dossier.endsWith(u'/') ? dossier + nom : dossier + u'/' + nom;
}

// The folder's map, read again unless nothing can have come in or gone
// since its listing; the lock is held.
const Contenu& contenuSur(const QString& dossier)
{
    const QString k = cle(dossier);
    auto it = contenus.find(k);
    if (it == contenus.end() || !inchange(dossier, *it))
        it = contenus.insert(k, lire(dossier));
    return *it;
}

// The name inside the folder as it exists; `trouve` says whether it does.
// The lock is held.
QString partieReelle(const QString& dossier, const QString& nom, bool& trouve, bool& telQuel)
{
    const QString direct = joindre(dossier, nom);
    trouve = true;
    if (nom == u'.' || nom == QLatin1String(".."))
        return direct;
    const QString k = cle(dossier);
    const QString p = plie(nom);
    auto it = contenus.find(k);
    const bool connu = it != contenus.end();
    for (int passe = connu ? 0 : 1; passe < 2; ++passe) {
        if (passe == 1)
            it = contenus.insert(k, lire(dossier));
        if (it->existants.contains(nom))
            return direct;
        telQuel = false;
        const auto premier = it->premiers.constFind(p);
        if (premier != it->premiers.cend()) {
            // Another spelling: the name as asked wins if something made it
            // since, and the one known must still be there.
            if (QFileInfo::exists(direct))
                return direct;
            const QString autre = joindre(dossier, *premier);
            if (QFileInfo::exists(autre))
                return autre;
        } else if (passe == 0 && inchange(dossier, *it)) {
            break; // nothing of that name came in: no need to list it again
        }
    }
    trouve = false;
    return direct;
}

// dossier + the parts of nom, each found in turn; the lock is held.
QString resoudre(const QString& dossier, const QString& nom)
{
    QString cleResolu = dossier;
    cleResolu += QChar(0);
    cleResolu += nom;
    if (const auto deja = resolus.constFind(cleResolu); deja != resolus.cend())
        return *deja;
    QString r = dossier;
    if (r.endsWith(u'/') && r.size() > 1)
        r.chop(1);
    const QStringList parties = QString(nom).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    bool telQuel = true;
    for (qsizetype i = 0; i < parties.size(); ++i) {
        bool trouve = true;
        r = partieReelle(r, parties[i], trouve, telQuel);
        if (!trouve) {
            // Nothing lies under a name that does not exist.
            for (++i; i < parties.size(); ++i)
                r = joindre(r, parties[i]);
            return r;
        }
    }
    if (telQuel) {
        if (resolus.size() > 20000)
            resolus.clear();
        resolus.insert(cleResolu, r);
    }
    return r;
}

} // namespace

qint64 (*HorlogeDossiers)() = nullptr;

void RelireDossier(const QString& dossier)
{
    const QMutexLocker garde(&verrou);
    contenuSur(dossier);
}

QStringList FichiersDuDossier(const QString& dossier)
{
    const QMutexLocker garde(&verrou);
    QStringList r = contenuSur(dossier).fichiers.values();
    r.sort();
    return r;
}

// What the program creates, removes or renames is never reached again
// through a descriptor kept for its old self (core/Fichiers.h).
void NoterCreation(const QString& chemin)
{
    Fichiers::OublierPoignees(chemin);
    const QMutexLocker garde(&verrou);
    noterCreation(chemin);
}

void NoterSuppression(const QString& chemin)
{
    Fichiers::OublierPoignees(chemin);
    const QMutexLocker garde(&verrou);
    noterSuppression(chemin);
}

void NoterRenommage(const QString& ancien, const QString& nouveau)
{
    Fichiers::OublierPoignees(ancien);
    Fichiers::OublierPoignees(nouveau);
    const QMutexLocker garde(&verrou);
    noterSuppression(ancien);
    noterSuppression(nouveau); // what stood under the new name, a folder's contents included
    noterCreation(nouveau);
}

bool SupprimerFichier(const QString& chemin)
{
    if (!FichierSur::ecriturePermise(chemin))
        return false;
    const bool fait = QFile::remove(chemin);
    NoterSuppression(chemin);
    return fait;
}

bool RenommerFichier(const QString& ancien, const QString& nouveau)
{
    if (!FichierSur::ecriturePermise(ancien) || !FichierSur::ecriturePermise(nouveau))
        return false;
    const bool fait = QFile::rename(ancien, nouveau);
    NoterRenommage(ancien, nouveau);
    return fait;
}

bool CopierFichier(const QString& source, const QString& destination)
{
    if (!FichierSur::ecriturePermise(destination))
        return false;
    const bool fait = QFile::copy(source, destination);
    if (fait)
        NoterCreation(destination);
    return fait;
}

bool RenommerDossier(const QString& ancien, const QString& nouveau)
{
    if (!FichierSur::ecriturePermise(ancien) || !FichierSur::ecriturePermise(nouveau))
        return false;
    const bool fait = QDir().rename(ancien, nouveau);
    NoterRenommage(ancien, nouveau);
    return fait;
}

bool CreerDossier(const QString& chemin)
{
    if (!FichierSur::ecriturePermise(chemin))
        return false;
    const bool fait = QDir().mkdir(chemin);
    if (fait)
        NoterCreation(chemin);
    return fait;
}

bool SupprimerDossierVide(const QString& chemin)
{
    if (!FichierSur::ecriturePermise(chemin))
        return false;
    const bool fait = QDir().rmdir(chemin);
    NoterSuppression(chemin);
    return fait;
}

QString CheminReel(const QString& dossier, const QString& nom)
{
    const QMutexLocker garde(&verrou);
    return resoudre(dossier, nom);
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
    FichierSur::autoriserEcriture(source);
    FichierSur::autoriserEcriture(cible);
    const bool fait = std::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0;
    const int erreur = errno;
    NoterRenommage(source, cible);
    if (!fait) {
        throw Erreur::systeme(erreur, QStringLiteral("Impossible de remplacer"), cible);
    }
}
