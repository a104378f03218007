#pragma once

// Template files of the program folder (letters, match sheets, saved
// grids): their names with or without their suffix, whether one is there,
// its lock, and the names a user may give one.
//
// A template is locked when its owner may not write it; the program checks
// that itself before it writes one, so that a lock holds even for a user
// the system would let write anyway.

#include <QString>

// The name with `suffixe` (".RTF", ".SS7") added, unless the usable text in
// capitals already holds it, or removed when that text ends with it.
QString ExtensionModele(const QString& nom, bool ajouter, const QString& suffixe);

// A regular file that is not hidden.
bool ModeleExiste(const QString& chemin);

// The file exists and its owner may not write it.
bool ModeleVerrouille(const QString& chemin);
// Locks (takes away every write permission) or unlocks (gives the owner
// the right to write) the file. Throws Erreur when the file is missing or
// its permissions cannot be changed.
void VerrouillerModele(const QString& chemin, bool verrouiller);

// A name typed for a template or a saved file: NomValide's check (which
// refuses "/" and "\" among others), then "", ".", ".." and a name
// beginning with "." are refused with a box. `nom` becomes its usable text.
bool NomModeleAcceptable(QString& nom);
