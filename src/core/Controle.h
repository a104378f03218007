#pragma once

// The check of a competition's folder before any work on it: every count
// read from its files against what the formats and the creation allow, the
// length of every record file, and the links and other things that are no
// regular file where the program keeps its files. A damaged competition is
// refused with a message naming the file; nothing is created or written.

#include <QString>
#include <QStringList>
#include <QVector>

// What the creation of a competition can make, and what its files can hold.
namespace Limites {
inline constexpr int Groupes = 50;              // 150 teams in groups of 3 at least
inline constexpr int EquipesGroupe = 24;
inline constexpr int Equipes = 150;
inline constexpr int Modes = 7;
inline constexpr int MatchsPhase = 1000;        // far above a group of 24 over two legs
inline constexpr int EnregistrementsAgencement = 20;
inline constexpr int PhasesLibres = 1000;
} // namespace Limites

// True when `nom` is the name of a file the program itself creates (its
// settings, phase, player and scratch files), compared without regard to
// letter case. The lock marker and the lock between copies of the program
// are not: they are never swept.
bool EstFichierDuProgramme(const QString& nom);

// "Groupe" followed by digits only: the phase number (1 .. 9999), else 0.
int NumeroPhaseDuFichier(const QString& nom);

struct BilanCompetition
{
    // Each a sentence naming a file; the competition cannot be opened.
    QStringList dommages;
    // Phase files empty or missing: the competition opens, the user is told.
    QStringList avertissements;
    // The phase files present (their numbers, in order).
    QVector<int> phases;
    // Points.XKV as read (0 when it could not be).
    int mode = 0;
    int groupes = 0;

    bool endommagee() const { return !dommages.isEmpty(); }
};

// The check of the folder `chemin`. When `groupes` and `mode` are given
// (above 0), they are used in place of those of Points.XKV (a count just
// given by the user). Reads only: nothing is created or written.
BilanCompetition ControlerCompetition(const QString& chemin, int mode = 0, int groupes = 0);

// The message of a damaged competition: its name, then each damage.
QString MessageCompetitionEndommagee(const QString& nom, const BilanCompetition& bilan);
// The message of phase files empty or missing, with the phases present.
QString MessagePhasesIncompletes(const QString& nom, const BilanCompetition& bilan);
