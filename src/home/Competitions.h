#pragma once

// Work on whole competition folders for the main window: the check of a
// name typed for a competition, and a copy that replaces its destination
// only once it is complete and checked.

#include "core/Controle.h"

#include <QString>
#include <QStringList>

#include <functional>

// A name typed for a new competition, a copy, a move, a rename or a
// duplicate: NomValide's check, then an empty name (or the suffix alone,
// whose folder the list of competitions removes as debris), "." and a name
// starting with "." (a hidden folder the lists would not show) are refused
// with a box of that title. `nom` becomes its usable text without the
// suffix.
bool NomCompetitionAcceptable(QString& nom, const QString& titre);

// True when `chemin` is `dossier` or lies inside it (paths compared as the
// system resolves them, links included).
bool EstDansDossier(const QString& chemin, const QString& dossier);

// True when the two folder trees hold the same folders, the same files
// with the same bytes and the same links; the lock marker is ignored.
// `difference` (when given) receives the first entry that differs.
bool ArborescencesIdentiques(const QString& a, const QString& b, QString* difference = nullptr);

// ---- Work folders beside the competitions -------------------------------------------
//
// Work on a competition that must never leave it half done (the rebuild of
// a modification, a copy over another competition) is made in hidden
// folders of the folder of competitions, named
// ".Pelmaradine-<sorte>-<competition's name>". What an interrupted run
// leaves there is found at the next listing of the folder and the
// competition put back whole (ReprendreOperationsInterrompues).

// The work folder of that sort for the competition folder named `nom`.
QString DossierDeTravail(const QString& dossierCompetitions, const QString& sorte, const QString& nom);

// The name of the list of files a rebuilt competition is made of, kept in
// its work folder until every file has taken its place.
extern const QString NomManifeste;

// Puts the files of the complete rebuilt competition `prete` (listed in
// its manifest) in the place of those of `competition`, each by a rename
// over the old one; the program's files the rebuilt competition no longer
// has are deleted, then `prete` is removed. Run again after an
// interruption, it finishes the work. The lock files of `competition` stay.
// Throws Erreur when it cannot go on.
void TerminerRemplacement(const QString& competition, const QString& prete);

// Called at each step of a modification being applied and of a
// replacement, with its number: tests stop the program there.
inline std::function<void(int)> PointDeReprise;
inline void Reprise(int point)
{
    if (PointDeReprise)
        PointDeReprise(point);
}

// What interrupted modifications and copies left in the folder of
// competitions, put right: a rebuild not finished is thrown away (the
// competition never changed), a rebuild complete is finished, a scratch
// copy goes, a competition set aside during a copy comes back. Work folders
// of a competition another copy of the program (or this one) holds are
// left alone. Returns one sentence for each competition put right.
QStringList ReprendreOperationsInterrompues(const QString& dossierCompetitions);

// Copies the competition folder `origine` to the path `destination` so that
// the destination then holds exactly what the origin holds: the copy is
// made in a hidden scratch folder beside the destination, compared with the
// origin, and only then put in the destination's place (an existing
// destination is replaced as a whole, never merged). The lock marker is not
// copied. Returns "" when done, otherwise what went wrong; on failure the
// destination and the origin are as they were.
QString CopierCompetition(const QString& origine, const QString& destination);
