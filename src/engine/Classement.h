#pragma once

// The standings of a group, computed from its matches: every team record of
// CLASSEnn is rewritten from the team's hand-entered corrections, the scores
// of Groupenn, the points scale, the six bonus rules and the score options,
// then the head-to-head values of the teams level on points are filled in.
// Standings are never kept: every view computes them again.

#include "core/Enregistrements.h"
#include "engine/Phases.h"

#include <QString>
#include <QVector>

// The rules the computation applies.
struct ReglesClassement
{
    Bareme bareme;             // read again from Points.XKV at every computation
    PointsBonus bonus;
    qint32 nulsInterdits = 0;
    qint32 bonusAvecTirsAuBut = 0;
    qint32 forfaitSansBut = 0;
    qint32 modeScores = 0;     // 0 final, 1 final plus initial goals, 2 initial
};

// True when at least one bonus rule is switched on (its points not looked
// at): the views then show and sort the points with bonus.
bool InterrupteurBonus(const PointsBonus& bonus);

// The value of a score text: its leading number (blanks skipped), rounded to
// 16 bits; empty, "F" and "FG" give 0.
qint16 ValeurScore(const QString& score);

// A team record set back to the values it has before any match counts.
void ReinitialiserLigne(LigneClassement& l);

// The whole computation in memory: `lignes` holds the group's team records
// as read, `matchs` the group's matches 1..NbMatchsGroupe. On return every
// record holds its standings. An overflow of a counter throws Erreur(6)
// after leaving the records as a computation stopped there leaves them:
// the teams before the failing one computed, the others reset, and the
// head-to-head values as far as they got.
void CalculerLignes(QVector<LigneClassement>& lignes, const QVector<MatchLu>& matchs, const ReglesClassement& regles);

// Recomputes the standings of the open group (files 1, 2 and 3, the bonus
// and option buffers) and writes them into its team file; raises the points
// of a draw with goals to those of a goalless draw in Points.XKV first when
// they are lower.
void CalculerClassement();

// Sets every team record of the open group back to its reset values.
void ReinitialiserStatistiques();
