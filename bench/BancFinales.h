#pragma once

// The largest competition of the benchmarks with the two final phases of a
// classic tournament: 75 matches each, every team playing once in each,
// every match played; the placement matches of the second carry their
// numbers. With shoot-outs, a drawn match is won 5-4 on penalties (the
// draw kept as its initial score).

#include "BancCompetition.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace banc {

constexpr int MatchsFinale = Groupes * Equipes / 2;

class CompetitionAvecFinales : public Competition
{
public:
    explicit CompetitionAvecFinales(bool tirsAuBut = false)
    {
        for (int p = 1; p <= 2; ++p) {
            QByteArray matchs;
            for (int m = 0; m < MatchsFinale; ++m) {
                FicheMatch f;
                const int a = 2 * m, b = 2 * m + 1;
                f.EquipeA = nomEquipe(a % Equipes + 1, a / Equipes + 1);
                f.EquipeB = nomEquipe(b % Equipes + 1, b / Equipes + 1);
                f.ScoreFinalA = score(4);
                f.ScoreFinalB = score(3);
                if (tirsAuBut && f.ScoreFinalA == f.ScoreFinalB) {
                    f.ScoreInitialA = f.ScoreFinalA;
                    f.ScoreInitialB = f.ScoreFinalB;
                    f.ScoreFinalA = QStringLiteral("5");
                    f.ScoreFinalB = QStringLiteral("4");
                }
                f.NumeroMatch() = static_cast<qint16>(p == 2 ? 2 * (MatchsFinale - m) - 1 : m + 1);
                matchs += EncoderEnregistrement(f);
            }
            ecrireFichier(fichier(QStringLiteral("Groupe") + nn(Groupes + p)), matchs);
        }
    }
};

// Every phase file and team file of `c` read once, in milliseconds: the
// floor of the computations that read the whole competition.
inline double LireFichiersDesPhases(const Competition& c)
{
    QElapsedTimer t;
    t.start();
    qint64 octets = 0;
    for (int p = 1; p <= Groupes + 2; ++p) {
        for (const QString& nom : {QStringLiteral("Groupe"), QStringLiteral("CLASSE")}) {
            QFile f(c.fichier(nom + nn(p)));
            if (f.open(QIODevice::ReadOnly))
                octets += f.readAll().size();
        }
    }
    benchmark::DoNotOptimize(octets);
    return qMax<qint64>(1, t.nsecsElapsed()) / 1e6;
}

// How long `f` takes, in milliseconds (at least a nanosecond).
template <class F> double DureeMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return qMax<qint64>(1, t.nsecsElapsed()) / 1e6;
}

} // namespace banc
