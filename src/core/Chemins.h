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

bool FichierExiste(const QString& chemin);   // a regular file, any case
bool DossierExiste(const QString& chemin);   // a folder, any case
qint64 TailleFichier(const QString& chemin); // -1 when missing

// Replaces the file `cible` by `source` in one step (rename over it).
// Throws Erreur when it fails; the target then stays as it was.
void RemplacerFichier(const QString& source, const QString& cible);
