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

// Reads the folder's names again now (opening a competition does, so that
// files copied into it meanwhile are seen).
void RelireDossier(const QString& dossier);
// The program created, deleted or renamed this file or folder. Saying so
// after an attempt that failed is harmless: a name not known is read again.
void NoterCreation(const QString& chemin);
void NoterSuppression(const QString& chemin);
void NoterRenommage(const QString& ancien, const QString& nouveau);
// QFile::remove, QFile::rename and QDir().rename, noted.
bool SupprimerFichier(const QString& chemin);
bool RenommerFichier(const QString& ancien, const QString& nouveau);
bool RenommerDossier(const QString& ancien, const QString& nouveau);

bool FichierExiste(const QString& chemin);   // a regular file, any case
bool DossierExiste(const QString& chemin);   // a folder, any case
qint64 TailleFichier(const QString& chemin); // -1 when missing

// Replaces the file `cible` by `source` in one step (rename over it).
// Throws Erreur when it fails; the target then stays as it was.
void RemplacerFichier(const QString& source, const QString& cible);
