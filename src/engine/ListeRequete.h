#pragma once

// The matches of any competition of the folder of competitions, listed for
// the query screen: one row per match, phase after phase, match after match,
// with the 21 texts the screen shows. The competition is read from its own
// folder, by absolute paths, for reading only: nothing is created or written
// there, and the open competition's files and phase state are never used.

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

struct FicheMatch;

// The listing's columns (1..21) as the query grid numbers them.
namespace ColRequete {
enum : int {
    Phases = 1, Groupes = 2, Dates = 3, Horaires = 4, Terrains = 5, EquipeA = 6, ScoreFinalA = 7,
    ScoreFinalB = 8, ScoreInitialA = 9, ScoreInitialB = 10, EquipeB = 11, Arbitres = 12, CR = 13, CJ = 14,
    CB = 15, P = 16, Delegues = 17, Assesseur1 = 18, Assesseur2 = 19, Assesseur3 = 20, Competitions = 21,
    Nombre = 21
};
}

struct LigneRequete
{
    std::array<QString, ColRequete::Nombre> cellules;   // column c at c - 1
    int phase = 0;
    bool finale = false;                                // a phase after the groups

    const QString& texte(int col) const { return cellules[static_cast<size_t>(col - 1)]; }
};

struct ListeRequete
{
    QVector<LigneRequete> lignes;
    // Lines under a row, the row counted from 1 in this competition's rows
    // (0: under the last row written before them, of an earlier competition):
    // blue under each phase, black between the levels of mode 3.
    QVector<int> traitsBleus;
    QVector<int> traitsNoirs;
};

// The competitions of a folder of competitions: its FOLDERS whose name ends
// with "~KVX" (any case), in name order without regard to case, each
// without that suffix. A plain file of such a name is no competition.
QStringList CompetitionsRequete(const QString& dossierCompetitions);

// The matches of the competition whose folder is `dossier`, named
// `nomAffiche` in column 21: its groups only, or every phase file present
// with `avecFinales`. A match whose first team is empty or reads "Pas de 1/2
// finale" gives no row. A missing Points.XKV reads as no group. Throws
// Erreur when a file cannot be read.
ListeRequete ListerMatchsRequete(const QString& dossier, const QString& nomAffiche, bool avecFinales);

// Whether phase `phase` of a competition of mode `mode` with `groupes` groups
// is a final phase whose matches may carry places ("Pour les places ...").
bool SiFinale(int mode, int groupes, int phase);

// The label of column 1 of a match of phase `phase` (record `m`): empty for
// a group match.
QString LibelleMatchRequete(int mode, int groupes, int phase, int m, const FicheMatch& f);

// The matches of phase `phase` of the competition in `dossier`, in record
// order, read without opening anything under the shared file numbers; none
// when the phase has no match file.
QVector<FicheMatch> LireMatchsDossier(const QString& dossier, int phase);
