#pragma once

// Copying, creating and deleting whole folder trees, on full paths, and
// the clean-up of the program's own empty files.
//
// Symbolic links are never followed: a link met in a tree is copied as a
// link (same target text) and deleted as a link, so neither operation ever
// reaches outside the tree it was given. The depth of a tree is bounded, and
// a copy never walks into its own destination. The lock marker of a
// competition is never copied.

#include "core/Erreur.h"

#include <QString>

// Copies a folder tree into `Destination` (created when missing), or a
// single file to the path `Destination` (an existing file is replaced).
// Returns the number of files and folders copied: for a folder, 1 for the
// destination folder when it was created, plus the count of
// CopierArborescence. A missing source throws Erreur (53); a folder copy
// that stopped throws CopieInterrompue.
qint32 Copier(const QString& Source, const QString& Destination);

// Copies every file and sub-folder of `Source` into the existing folder
// `Destination`, level by level; returns the number of entries met at every
// level. An entry that cannot be copied (a file that cannot be read or
// written, a folder that cannot be made) is reported in a box naming it and
// the cause, and the copy stops there: CopieInterrompue is thrown, whatever
// was copied before it stays. An entry that is no file to copy (a pipe, a
// socket, a device) is reported the same way and passed over.
qint32 CopierArborescence(const QString& Source, const QString& Destination);

// Thrown by Copier and CopierArborescence when a folder copy stopped at an
// entry it could not copy, once the box naming that entry and the cause has
// been shown: its description only says the copy stopped, so that the
// caller's own report does not repeat the cause. The number is the cause's.
class CopieInterrompue : public Erreur
{
public:
    CopieInterrompue(const QString& entree, const Erreur& cause);
    // The name of the entry the copy stopped at.
    const QString& entree() const { return m_entree; }

private:
    QString m_entree;
};

// Creates every missing folder of the path; true when the whole path exists
// at the end. A path passing through an existing file creates nothing.
bool CreerChemin(const QString& Chemin);

// Deletes the folder with everything in it. False when nothing was
// attempted (empty path or the root) or a sub-folder could not be removed;
// true otherwise, even when a file that could not be deleted keeps the
// folder in place.
bool SupprimerDossier(const QString& Dossier);

// Removes whatever stands at the path: a folder with everything in it, a
// file, a link as a link. True when nothing is left there.
bool SupprimerChemin(const QString& Chemin);

// Deletes, in `dossier` only (no sub-folder, no link followed), every
// regular file of length 0 whose name is one of the program's. Returns the
// number of files deleted; a file that cannot be deleted is left.
int SupprimerFichiersVides(const QString& dossier);

// The competitions of a folder: its entries (folders and files alike) whose
// name ends with "~KVX" in any letter case, by name without regard to case,
// each without that suffix.
QStringList CompetitionsDuDossier(const QString& dossier);
