#pragma once

// Work on whole competition folders for the main window: the names the
// program gives its own files, the clean-up of its empty files at exit,
// the check of a name typed for a competition, and a copy that replaces
// its destination only once it is complete and checked.

#include <QString>

// True when `nom` is the name of a file the program itself creates (its
// settings, phase, player and scratch files), compared without regard to
// letter case. The lock marker is not one of them: it is never swept.
bool EstFichierDuProgramme(const QString& nom);

// Deletes, in `dossier` only (no sub-folder, no link followed), every
// regular file of length 0 whose name is one of the program's. Returns the
// number of files deleted; a file that cannot be deleted is left.
int SupprimerFichiersVides(const QString& dossier);

// A name typed for a copy, a move, a rename or a duplicate: NomValide's
// check, then an empty name (or the suffix alone), "." and a name starting
// with "." (a hidden folder the lists would not show) are refused with a
// box. `nom` becomes its usable text without the suffix.
bool NomCompetitionAcceptable(QString& nom);

// True when `chemin` is `dossier` or lies inside it (paths compared as the
// system resolves them, links included).
bool EstDansDossier(const QString& chemin, const QString& dossier);

// True when the two folder trees hold the same folders, the same files
// with the same bytes and the same links; the lock marker is ignored.
// `difference` (when given) receives the first entry that differs.
bool ArborescencesIdentiques(const QString& a, const QString& b, QString* difference = nullptr);

// Copies the competition folder `origine` to the path `destination` so that
// the destination then holds exactly what the origin holds: the copy is
// made in a hidden scratch folder beside the destination, compared with the
// origin, and only then put in the destination's place (an existing
// destination is replaced as a whole, never merged). The lock marker is not
// copied. Returns "" when done, otherwise what went wrong; on failure the
// destination and the origin are as they were.
QString CopierCompetition(const QString& origine, const QString& destination);
