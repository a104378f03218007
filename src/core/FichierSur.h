#pragma once

// Files opened the safe way: no symbolic link is ever followed, only
// regular files are opened (a pipe or a device would hang or never end),
// and every failure is an Erreur naming the file and what the system said
// ("le disque est plein", ...).
//
// Inside the open competition's folder and the program folder, a folder of
// the path below them that is a link is refused too: what the program
// writes there stays there.

#include "core/Erreur.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace FichierSur {

// ---- The folder of a competition this copy only reads --------------------------------
//
// A competition that another copy of the program holds, or whose folder
// cannot be written, is only read: nothing in its folder is created,
// written, renamed or deleted, whoever asks (a save, a window's kept layout,
// the clean-up at quitting...). Every write of the program passes the gate
// below: opening a file for writing and writing it, EcrireFichierEntier and
// CreerFichierVoisin here, the removals, renamings and new folders of
// core/Chemins.h, the trees of core/Dossiers.h, the exports and prints.

// The folder to protect (empty: none); the opening of a competition sets it.
void definirDossierProtege(const QString& dossier);
QString dossierProtege();
// True when `chemin` is the protected folder or lies in it, as its text
// says or as the system reaches it (links and ".." of its folders
// resolved; a last name that is a link is the link itself).
bool protege(const QString& chemin);
// The gate: nothing when `chemin` may be written; otherwise the refusal is
// written to the log and thrown (EcritureRefusee, "Permission refusée").
void autoriserEcriture(const QString& chemin);
// The same as a test: false, and the refusal logged, when it may not.
bool ecriturePermise(const QString& chemin);

// The refusal of the gate: the caller that the user asked for shows it as
// any error; a step the program takes by itself lets it go, logged.
class EcritureRefusee : public Erreur
{
public:
    explicit EcritureRefusee(const QString& chemin);
};

enum class Acces { Lecture, Ecriture };

// Opens `chemin` and returns its descriptor. For writing, the file is
// created when `creer` is set; a file that exists but cannot be written is
// opened for reading (writing it then reports the error). Throws Erreur: a
// link ("c'est un lien symbolique"), something that is not a regular file,
// a missing file or folder, a refusal.
int ouvrir(const QString& chemin, Acces acces, bool creer);
// Which file a descriptor opened: the same device, inode and mode is the
// same file, with the same rights.
struct Identite
{
    quint64 dev = 0, ino = 0;
    quint32 mode = 0;
    bool operator==(const Identite&) const = default;
};
// The same, giving what was opened.
int ouvrir(const QString& chemin, Acces acces, bool creer, Identite& identite);
// What the path names now, without following a last link; false when it is
// no regular file (missing, a link, a folder...).
bool identite(const QString& chemin, Identite& identite);
void fermer(int fd);
// Whether the descriptor was opened for writing.
bool modifiable(int fd);
qint64 taille(int fd, const QString& chemin);
// Reads up to n bytes at `position`; returns the number read (0 at the end).
qint64 lire(int fd, qint64 position, char* tampon, qint64 n, const QString& chemin);
// Writes the n bytes at `position`, all of them or an Erreur.
void ecrire(int fd, qint64 position, const char* donnees, qint64 n, const QString& chemin);
// The data on the disk (a full disk is found here at the latest).
void synchroniser(int fd, const QString& chemin);

// Throws when a folder between the competition's folder (or the program
// folder) and the file is a link.
void verifierDossiers(const QString& chemin);

// True when `chemin` is a symbolic link (followed or not, dangling or not).
bool estLien(const QString& chemin);

// For tests: the system error a write to a path meets (0: none). A full
// disk, a read-only medium... cannot be had on demand in a test folder.
inline std::function<int(const QString& chemin)> PanneSimulee;
// For tests: folders to be taken as lying on a read-only medium.
inline std::function<bool(const QString& dossier)> LectureSeuleSimulee;

} // namespace FichierSur

// Creates a new empty file beside `chemin` (same folder, a hidden name of
// its own, set into `provisoire`) with the rights of every new file of the
// program (read and write for all, less the user's umask); returns its
// descriptor, open for reading and writing. Throws Erreur.
int CreerFichierVoisin(const QString& chemin, QString& provisoire);

// Writes a whole file: the bytes go to a new file beside it, which then
// takes its name in one step. Whatever stood there (a file, a link) is
// replaced, never written through; on failure it stays as it was.
void EcrireFichierEntier(const QString& chemin, const QByteArray& octets);
// The same with the contents written by `remplir` into the new file's
// descriptor (through FichierSur::ecrire).
void EcrireFichierEntier(const QString& chemin, const std::function<void(int fd)>& remplir);

// Everything written on the disk holding `dossier` is on it before this
// returns (a step that must survive a power cut comes after it).
void SynchroniserDisque(const QString& dossier);

// Reads a whole regular file, without following a link, up to `maximum`
// bytes (an Erreur beyond).
QByteArray LireFichierEntier(const QString& chemin, qint64 maximum);
