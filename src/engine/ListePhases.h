#pragma once

// The phases as the match grid lists them, without any window: the groups
// of the preliminary phase first ("Groupe 01", ...), then every final phase
// whose match file is there, under its name ("Finale n° 1", "Niveau n° 2",
// the cup rounds, "Phase finale", the free phases' own names). In the cup
// modes the third-place round is listed only when the competition plays
// one; the entry after it is then the final.

#include <QString>
#include <QVector>

struct PhaseListee
{
    int phase = 0;   // the phase number (its files Groupe<nn>, CLASSE<nn>)
    QString nom;     // the name the list shows
};

struct ListePhases
{
    QVector<PhaseListee> entrees;
    // The phase files counted on the way, the third-place round's included
    // even when it is not listed.
    int fichiers = 0;
};

// The list with or without the third-place round of the cup modes.
ListePhases PhasesDeLaListe(bool avecTroisiemePlace);
// The list as the competition's options give it (a third-place match
// played or not).
ListePhases PhasesDeLaListe();
