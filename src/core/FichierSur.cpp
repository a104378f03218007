/*
 * Gives low-level file access on raw descriptors behind a protected folder. While
 * definirDossierProtege has set one, each write into it is refused and logged, whether the path
 * names the folder as given, as canonical, or as the system reaches it. ouvrir refuses links and
 * paths through linked or ".." folders, opens regular files only, and falls back to reading when
 * writing is refused. lire and ecrire loop over pread and pwrite until the whole count moves.
 * EcrireFichierEntier fills a random hidden neighbour, syncs it and renames it over the target, so
 * the target holds either the old or the new content.
 */
#include "core/FichierSur.h"

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/Etat.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QFile::encodeName gives the path in the file system's byte encoding for the POSIX calls.
QByteArray natif(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

[[noreturn]] void echec(int e, const QString& action, const QString& chemin)
{
    throw Erreur::systeme(e, action, chemin);
}

// A non-zero return from PanneSimulee is taken as the errno of a failure on that path; when it is
// unset, nothing fails.
int panne(const QString& chemin)
{
    return FichierSur::PanneSimulee ? FichierSur::PanneSimulee(chemin) : 0;
}

const QString Ouvrir = QStringLiteral("Impossible d'ouvrir");
const QString Ecrire = QStringLiteral("Impossible d'écrire");
const QString Lire = QStringLiteral("Impossible de lire");

// The protected folder, as it was given and as the system names it.
struct Protection
{
    // The mutex guards the two paths; active is atomic so protege can return early without taking
    // the lock.
    QMutex verrou;
    std::atomic<bool> active{false};
    QString dossier, reel;
};

Protection& protection()
{
    static Protection p;
    return p;
}

// Compares whole folder names. "/a/b" contains itself and "/a/b/c" but not "/a/bc", because the
// separator is added before the prefix test. An empty folder contains nothing.
bool dans(const QString& chemin, const QString& dossier)
{
    if (dossier.isEmpty())
        return false;
    if (chemin == dossier)
        return true;
    return chemin.startsWith(dossier.endsWith(u'/') ? dossier : dossier + u'/');
}

// Keeps a lone "/" so the root stays a path.
QString sansSeparateurFinal(QString chemin)
{
    while (chemin.size() > 1 && chemin.endsWith(u'/'))
        chemin.chop(1);
    return chemin;
}

// The path as the system reaches it: its deepest existing folder resolved
// (links, "." and ".."), the names below it and its last name kept as they
// are (a link there is the link itself, never what it points to).
QString atteint(const QString& chemin)
{
    const QString absolu = sansSeparateurFinal(QFileInfo(chemin).absoluteFilePath());
    QString dossier = QFileInfo(absolu).path();
    QString reste = QFileInfo(absolu).fileName();
    // Climbs until a folder resolves. For "/x/y/neuf/f" with only "/x/y" existing, "/x/y" is
    // resolved and "neuf/f" appended. Reaching the root without success returns the absolute path
    // unresolved.
    for (;;) {
        const QString c = QFileInfo(dossier).canonicalFilePath();
        if (!c.isEmpty())
            return (c.endsWith(u'/') ? c : c + u'/') + reste;
        const QString parent = QFileInfo(dossier).path();
        if (parent == dossier)
            return absolu;
        reste = QFileInfo(dossier).fileName() + u'/' + reste;
        dossier = parent;
    }
}

} // namespace

namespace FichierSur {

// The canonical form is kept as well, so a path reached through a link to the folder is still
// caught. If the folder does not exist, canonicalFilePath is empty and the given form is used for
// both. An empty argument turns protection off.
void definirDossierProtege(const QString& dossier)
{
    Protection& p = protection();
    const QMutexLocker garde(&p.verrou);
    p.dossier = dossier.isEmpty() ? QString() : sansSeparateurFinal(QFileInfo(dossier).absoluteFilePath());
    const QString reel = p.dossier.isEmpty() ? QString() : QFileInfo(p.dossier).canonicalFilePath();
    p.reel = reel.isEmpty() ? p.dossier : reel;
    p.active = !p.dossier.isEmpty();
}

QString dossierProtege()
{
    Protection& p = protection();
    const QMutexLocker garde(&p.verrou);
    return p.dossier;
}

// The string tests run first. Only when they miss is the path resolved on disk, which costs
// file-system calls. The paths are copied under the lock so that resolution runs without holding
// it.
bool protege(const QString& chemin)
{
    Protection& p = protection();
    if (!p.active || chemin.isEmpty())
        return false;
    QString dossier, reel;
    {
        const QMutexLocker garde(&p.verrou);
        dossier = p.dossier;
        reel = p.reel;
    }
    if (dans(chemin, dossier) || dans(chemin, reel))
        return true;
    return dans(atteint(chemin), reel);
}

EcritureRefusee::EcritureRefusee(const QString& chemin)
    : Erreur(Erreur::PermissionRefusee,
             QStringLiteral("Permission refusée : %1 (la compétition n'est ouverte qu'en lecture seule)").arg(chemin))
{
}

bool ecriturePermise(const QString& chemin)
{
    if (!protege(chemin))
        return true;
    qWarning().noquote() << QStringLiteral("Écriture refusée, la compétition n'est ouverte qu'en lecture seule : ")
                                + chemin;
    return false;
}

void autoriserEcriture(const QString& chemin)
{
    if (!ecriturePermise(chemin))
        throw EcritureRefusee(chemin);
}

// lstat reports a link as itself, not its target.
bool estLien(const QString& chemin)
{
    struct stat s;
    return ::lstat(natif(chemin).constData(), &s) == 0 && S_ISLNK(s.st_mode);
}

// Only paths under the competition path or the program folder are checked, and the first root that
// matches decides. Each folder between the root and the last name must be neither ".." nor a link;
// the last name is left to O_NOFOLLOW. For base "/c/" and "/c/a/b/f", "/c/a" and "/c/a/b" are
// tested.
void verifierDossiers(const QString& chemin)
{
    for (const QString& racine : {CheminCompetition, DossierProgramme}) {
        if (racine.isEmpty())
            continue;
        const QString base = racine.endsWith(u'/') ? racine : racine + u'/';
        if (!chemin.startsWith(base))
            continue;
        const QStringList parties = chemin.mid(base.size()).split(u'/', Qt::SkipEmptyParts);
        QString c = base;
        for (int i = 0; i + 1 < parties.size(); ++i) {
            c += parties[i];
            if (parties[i] == QLatin1String(".."))
                echec(EACCES, Ouvrir, chemin);
            if (estLien(c))
                echec(ELOOP, Ouvrir, c);
            c += u'/';
        }
        return;
    }
}

int ouvrir(const QString& chemin, Acces acces, bool creer)
{
    Identite i;
    return ouvrir(chemin, acces, creer, i);
}

// Only a regular file, not followed through a link, yields an identity (device, inode, mode).
bool identite(const QString& chemin, Identite& i)
{
    struct stat s;
    if (::lstat(natif(chemin).constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return false;
    i = Identite{static_cast<quint64>(s.st_dev), static_cast<quint64>(s.st_ino), static_cast<quint32>(s.st_mode)};
    return true;
}

int ouvrir(const QString& chemin, Acces acces, bool creer, Identite& identite)
{
    verifierDossiers(chemin);
    const QByteArray n = natif(chemin);
    // No link followed; a pipe does not hold the opening up.
    const int base = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = -1;
    // A file of the protected folder opens for reading, never made.
    if (acces == Acces::Ecriture && protege(chemin)) {
        // Creating a missing file there throws EcritureRefusee at once. An existing one opens
        // read-only without error, and ecrire's own check refuses any later write.
        if (creer && !QFileInfo::exists(chemin) && !estLien(chemin))
            autoriserEcriture(chemin);
        acces = Acces::Lecture;
    }
    if (acces == Acces::Ecriture) {
        if (creer) {
            // A simulated failure strikes only when the file does not exist yet, so an existing
            // file still opens.
            if (const int e = panne(chemin); e != 0 && ::access(n.constData(), F_OK) != 0)
                echec(e, Ouvrir, chemin);
        }
        fd = ::open(n.constData(), base | O_RDWR | (creer ? O_CREAT : 0), 0666);
        // Only on a refusal does it retry read-only; if that also fails, the first errno is
        // restored so the error reports the write refusal.
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
            const int e = errno;
            // A file that cannot be written can still be read.
            fd = ::open(n.constData(), base | O_RDONLY);
            if (fd < 0)
                errno = e;
        }
    } else {
        fd = ::open(n.constData(), base | O_RDONLY);
    }
    if (fd < 0)
        echec(errno, Ouvrir, chemin);
    struct stat s;
    if (::fstat(fd, &s) != 0) {
        const int e = errno;
        ::close(fd);
        echec(e, Ouvrir, chemin);
    }
    // A pipe or device is rejected after the open, which O_NONBLOCK kept from waiting; blocking
    // mode is then restored for the reads and writes that follow.
    if (!S_ISREG(s.st_mode)) {
        ::close(fd);
        throw Erreur(Erreur::AccesChemin, Ouvrir + u' ' + chemin + QStringLiteral(" : ce n'est pas un fichier ordinaire"));
    }
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux >= 0)
        ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK);
    identite = Identite{static_cast<quint64>(s.st_dev), static_cast<quint64>(s.st_ino), static_cast<quint32>(s.st_mode)};
    return fd;
}

void fermer(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// False for a descriptor opened read-only, such as the fallback of ouvrir.
bool modifiable(int fd)
{
    const int d = ::fcntl(fd, F_GETFL);
    return d >= 0 && (d & O_ACCMODE) != O_RDONLY;
}

qint64 taille(int fd, const QString& chemin)
{
    struct stat s;
    if (::fstat(fd, &s) != 0)
        echec(errno, Lire, chemin);
    return s.st_size;
}

// Retries on EINTR and stops at end of file, so the count can fall short: 100 bytes asked of a
// 60-byte file from position 0 gives 60.
qint64 lire(int fd, qint64 position, char* tampon, qint64 n, const QString& chemin)
{
    qint64 lus = 0;
    while (lus < n) {
        const ssize_t r = ::pread(fd, tampon + lus, static_cast<size_t>(n - lus), static_cast<off_t>(position + lus));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            echec(errno, Lire, chemin);
        }
        if (r == 0)
            break;
        lus += r;
    }
    return lus;
}

// The checks run in order: protection, simulated failure, then whether the descriptor can write,
// so a read-only fallback fails with EACCES before any byte moves. A write of zero bytes counts as
// a full disk, so the loop cannot spin.
void ecrire(int fd, qint64 position, const char* donnees, qint64 n, const QString& chemin)
{
    autoriserEcriture(chemin);
    if (const int e = panne(chemin))
        echec(e, Ecrire, chemin);
    if (!modifiable(fd))
        echec(EACCES, Ecrire, chemin);
    qint64 ecrits = 0;
    while (ecrits < n) {
        const ssize_t r =
            ::pwrite(fd, donnees + ecrits, static_cast<size_t>(n - ecrits), static_cast<off_t>(position + ecrits));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            echec(errno, Ecrire, chemin);
        }
        if (r == 0)
            echec(ENOSPC, Ecrire, chemin);
        ecrits += r;
    }
}

// EINVAL and EROFS are passed over, so a file system without data sync does not fail the write.
void synchroniser(int fd, const QString& chemin)
{
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
        echec(errno, Ecrire, chemin);
}

} // namespace FichierSur

void EcrireFichierEntier(const QString& chemin, const QByteArray& octets)
{
    EcrireFichierEntier(chemin, [&](int fd) { FichierSur::ecrire(fd, 0, octets.constData(), octets.size(), chemin); });
}

// The temporary sits in the target's folder, so the final rename stays on one file system; its
// name is ".<name>.<8 hex digits>.tmp". O_EXCL makes a clash fail with EEXIST, which draws a new
// name, up to 22 tries in all.
int CreerFichierVoisin(const QString& chemin, QString& provisoire)
{
    FichierSur::autoriserEcriture(chemin);
    const QFileInfo i(chemin);
    const QString dossier = i.absolutePath();
    int fd = -1;
    for (int essai = 0; fd < 0; ++essai) {
        provisoire = dossier + QStringLiteral("/.%1.%2.tmp")
                                   .arg(i.fileName())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        fd = ::open(natif(provisoire).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || essai > 20))
            echec(errno, Ecrire, chemin);
    }
    return fd;
}

// On any failure the temporary is closed and removed and the error rethrown, so the target keeps
// its old content. The data is synced before the rename, and NoterCreation records the path once
// it is in place.
void EcrireFichierEntier(const QString& chemin, const std::function<void(int fd)>& remplir)
{
    using namespace FichierSur;
    autoriserEcriture(chemin);
    verifierDossiers(chemin);
    if (const int e = panne(chemin))
        echec(e, Ecrire, chemin);
    QString provisoire;
    const int fd = CreerFichierVoisin(chemin, provisoire);
    try {
        remplir(fd);
        synchroniser(fd, chemin);
    } catch (...) {
        ::close(fd);
        ::unlink(natif(provisoire).constData());
        throw;
    }
    ::close(fd);
    if (::rename(natif(provisoire).constData(), natif(chemin).constData()) != 0) {
        const int e = errno;
        ::unlink(natif(provisoire).constData());
        echec(e, Ecrire, chemin);
    }
    NoterCreation(chemin);
}

// The size is checked against maximum before any allocation. The buffer shrinks to what was
// actually read if the file got shorter meanwhile, and the descriptor is closed on every path.
QByteArray LireFichierEntier(const QString& chemin, qint64 maximum)
{
    using namespace FichierSur;
    const int fd = ouvrir(chemin, Acces::Lecture, false);
    QByteArray r;
    try {
        const qint64 n = taille(fd, chemin);
        if (n > maximum)
            throw Erreur(Erreur::ErreurEntreeSortie, Lire + u' ' + chemin + QStringLiteral(" : le fichier est trop grand"));
        r.resize(n);
        r.resize(lire(fd, 0, r.data(), n, chemin));
    } catch (...) {
        fermer(fd);
        throw;
    }
    fermer(fd);
    return r;
}

// syncfs flushes the whole file system holding the folder; errno is saved before close can change
// it.
void SynchroniserDisque(const QString& dossier)
{
    const int fd = ::open(natif(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        echec(errno, Ecrire, dossier);
    const int r = ::syncfs(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0)
        echec(e, Ecrire, dossier);
}
