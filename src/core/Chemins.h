#pragma once

// Paths. Files and folders are created with the spelling the program gives;
// an existing one is found without regard to letter case.

#include <QString>
#include <QStringList>

// dossier + "/" + nom, where an existing entry of the folder whose name
// differs only in case replaces nom. Each part of a relative name with
// several parts ("textures/textures.Qvr") is resolved in turn.
QString CheminReel(const QString& dossier, const QString& nom);
// The same for a whole absolute path.
QString CheminReel(const QString& chemin);
//
// The names of each folder are read once into a map that ignores case and
// kept current by the program's own creations, renamings and deletions
// (below); a folder is read again when a name is not found in it.

// Makes sure the folder's names are current now (opening a competition
// does, so that files copied into it, renamed or removed meanwhile are
// seen): the folder is read again unless its time of change says that
// nothing came in or went since it was read, the listing having been taken
// after its clock had moved past that time.
void RelireDossier(const QString& dossier);
// The names of the folder's files (or links to one) that are not hidden,
// as QDir::Files lists them, sorted; current as RelireDossier makes them.
QStringList FichiersDuDossier(const QString& dossier);
// The clock against which a folder's time of change is read, in
// nanoseconds since 1970; none (the program): the system's clocks. Tests
// move it on.
extern qint64 (*HorlogeDossiers)();
// The program created, deleted or renamed this file or folder. Saying so
// after an attempt that failed is harmless: a name not known is read again.
void NoterCreation(const QString& chemin);
void NoterSuppression(const QString& chemin);
void NoterRenommage(const QString& ancien, const QString& nouveau);
// QFile::remove, QFile::rename, QFile::copy, QDir().rename, QDir().mkdir
// and QDir().rmdir, noted. Nothing is done (false, logged) in the folder of a
// competition this copy only reads (FichierSur::protege).
bool SupprimerFichier(const QString& chemin);
bool RenommerFichier(const QString& ancien, const QString& nouveau);
bool CopierFichier(const QString& source, const QString& destination);
bool RenommerDossier(const QString& ancien, const QString& nouveau);
bool CreerDossier(const QString& chemin);
bool SupprimerDossierVide(const QString& chemin);

bool FichierExiste(const QString& chemin);   // a regular file, any case
bool DossierExiste(const QString& chemin);   // a folder, any case
qint64 TailleFichier(const QString& chemin); // -1 when missing

// Replaces the file `cible` by `source` in one step (rename over it).
// Throws Erreur when it fails (or is refused, FichierSur::protege); the
// target then stays as it was.
void RemplacerFichier(const QString& source, const QString& cible);
