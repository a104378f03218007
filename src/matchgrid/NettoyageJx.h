#pragma once

// The clean-up when the match grid closes: the empty files the program
// left in the competition's folder.

#include <QString>

// Deletes, in `dossier` only (no sub-folder, no link followed), every
// regular file of length 0 whose name is one the program gives its own
// files; the lock marker and any other file stay. Returns the number of
// files deleted.
int SupprimerFichiersVidesCompetition(const QString& dossier);
