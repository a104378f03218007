// The officials window filling its two views from every match of the
// competition, against the floor of reading those matches alone, measured in
// the same run: six groups of 24 teams played over two legs (3312 matches,
// 16 560 rows in the linear view) and thirty groups of four (360 matches).
// Target: either view of the largest filled in under 0.5 s.

#include "BancGroupes.h"
#include "clubs/Arbitrage.h"
#include "core/Fichiers.h"
#include "engine/Officiels.h"
#include "platform/Grille.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QVector<EntreePhase> Groupes()
{
    QVector<EntreePhase> e;
    for (int g = 1; g <= NbGroupes; ++g)
        e.push_back({QStringLiteral("Groupe %1").arg(g), g});
    return e;
}

void Remplir(benchmark::State& etat, int groupes, int equipes)
{
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), groupes, equipes);
    const int matchs = groupes * equipes * (equipes - 1);
    Arbitrage fenetre;
    qint64 generale = 0, lineaire = 0, plancher = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        fenetre.InscrT();
        generale += t.nsecsElapsed();
        t.restart();
        fenetre.InscrTot();
        lineaire += t.nsecsElapsed();
        etat.PauseTiming();
        t.restart();
        benchmark::DoNotOptimize(ListerMatchsOfficiels(Groupes()).size());
        plancher += t.nsecsElapsed();
        etat.ResumeTiming();
    }
    if (fenetre.G1->nombreLignes() != matchs || fenetre.G2->nombreLignes() != 5 * matchs)
        etat.SkipWithError("the views do not list every match");
    const double n = static_cast<double>(etat.iterations());
    etat.counters["generale_ms"] = generale / 1e6 / n;
    etat.counters["lineaire_ms"] = lineaire / 1e6 / n;
    etat.counters["plancher_ms"] = plancher / 1e6 / n;
    etat.counters["rapport_generale"] = double(generale) / double(qMax<qint64>(1, plancher));
    etat.counters["rapport_lineaire"] = double(lineaire) / double(qMax<qint64>(1, plancher));
    Fichiers::FermerTout();
}

void SixGroupesDeVingtQuatre(benchmark::State& etat) { Remplir(etat, 6, 24); }
void TrenteGroupesDeQuatre(benchmark::State& etat) { Remplir(etat, 30, 4); }

} // namespace

BENCHMARK(SixGroupesDeVingtQuatre)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TrenteGroupesDeQuatre)->Unit(benchmark::kMillisecond)->Iterations(20);
