#pragma once

// The data files: random-access files of fixed-length records, numbered
// from 1, each kept open under a fixed file number while it is used.

#include "core/Encodage.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

// The fixed file numbers.
namespace NumeroFichier {
enum : int {
    Classe = 1, Points = 2, Groupe = 3, JoueursButeurs = 4, Agencement = 5, Para = 6,
    Preferences = 7, Arbitres = 8, Clubs = 9, Compo = 10, JoueursButeurs2 = 11, Compo2 = 12,
    Chrono = 14, ParametresGeneraux = 15, AutresParametres = 16, ArbitresListe = 18,
    DiversP = 19, PtsBonus = 20, Textures = 23, Messages = 30, PreferencesImpression = 33,
    Tempo40 = 40, Tempo41 = 41, Tempo50 = 50, Tempo = 100, TmpDiversP = 190, TmpGroupe = 300,
};
}

namespace Fichiers {

// Opens (and creates when missing) a file for random access under a number,
// closing first whatever that number had open. An existing file is found
// without regard to letter case. Throws Erreur when the folder is missing or
// the file cannot be opened; a symbolic link, or anything that is not a
// regular file, is refused (see core/FichierSur.h).
//
// A file of the folder given to DefinirDossierLectureSeule is opened for
// reading only and never created: what the program writes to it is kept in
// memory until the file is closed, so that the screens work as usual and
// nothing reaches the disk.
void Ouvrir(int numero, const QString& chemin, int longueurEnregistrement);
// The same for a file that may not exist: a missing file is not created, the
// number then reads as an empty file (no record) and the file is created by
// its first write.
void OuvrirSansCreer(int numero, const QString& chemin, int longueurEnregistrement);
void Fermer(int numero);
void FermerTout();
// Closes every number but those given (the program-wide files stay open).
void FermerToutSauf(std::initializer_list<int> garder);
bool EstOuvert(int numero);

// A file closed on the disk keeps its descriptor for a while: every view
// reopens the files of each group it shows, and the same path opened again
// takes the descriptor back, without looking the file up and checking it
// anew, when the path still names that very file (same device, inode and
// mode, not a link; the kept descriptor holds its inode, so no other file
// can have its number). Otherwise the file is opened with every check, and
// a missing or refused file gives the error it always gives. Files of the
// read-only folder are never kept. At most PoigneesGardeesMax are kept,
// the oldest let go first; FermerTout and FermerToutSauf let go of all.
inline constexpr int PoigneesGardeesMax = 128;
// Lets go of the descriptors kept for `chemin` and for everything under it
// (the program removed, renamed or replaced it: core/Chemins.h says so).
void OublierPoignees(const QString& chemin);
void FermerPoigneesGardees();
int NombrePoigneesGardees();

QString Chemin(int numero);
int LongueurEnregistrement(int numero);
qint64 Taille(int numero);                 // bytes
// Whole records only: the bytes of a last record cut short (a write
// interrupted by a full disk) are no record.
qint64 NombreEnregistrements(int numero);
// True when the file ends with such a partial record.
bool EnregistrementPartiel(int numero);

// Record n (from 1) as bytes: beyond the last whole record, zeros (the
// bytes of a partial last record are never read as a record).
QByteArray LireOctets(int numero, qint64 n);
// Writes record n, extending the file with zero records when needed.
// Throws Erreur on any failure (full disk, read-only file...).
void EcrireOctets(int numero, qint64 n, const QByteArray& octets);
// Records premier .. premier + nombre - 1 in one read (the same rules: zeros
// beyond the end), for the screens that go through a whole file.
QByteArray LireBloc(int numero, qint64 premier, qint64 nombre);
// Writes consecutive records from `premier` in one write; `octets` holds a
// whole number of records.
void EcrireBloc(int numero, qint64 premier, const QByteArray& octets);

template <class R> void Lire(int numero, qint64 n, R& r)
{
    DecoderEnregistrement(r, LireOctets(numero, n));
}
template <class R> void Ecrire(int numero, qint64 n, const R& r)
{
    EcrireOctets(numero, n, EncoderEnregistrement(r));
}

// Rebuilds an open file from a new list of records: the complete new file
// is written beside the old one ("TEMPO"), then renamed over it, and the
// file is reopened under its number. On failure the old file stays whole
// and the error is thrown.
void Reconstruire(int numero, const QVector<QByteArray>& enregistrements);
// Deletes record n; the records after it move down by one.
void SupprimerEnregistrement(int numero, qint64 n);
// All the records of an open file.
QVector<QByteArray> TousLesEnregistrements(int numero);

// The folder whose files are opened for reading only (empty: none): the
// folder of a competition this copy only reads, which nothing of the
// program writes to (FichierSur::protege). Files already open keep the way
// they were opened.
void DefinirDossierLectureSeule(const QString& dossier);
QString DossierLectureSeule();
// True when the number's file is held in memory (read-only folder).
bool EnMemoire(int numero);

} // namespace Fichiers
