// The team rankings over a largest competition: 150 teams in 10 groups of
// 15 played twice, every result entered, and the two final phases of a
// classic tournament (75 matches each, all played). "Buts Marqués" over
// "Ensemble du Tournoi" with the final phases reads every phase file once
// per ranking; the target is well under 300 ms. The per-team search of the
// engine is measured beside it for comparison.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: reading every phase file and team file once.

#include "BancFinales.h"

#include "core/Etat.h"
#include "engine/Recherches.h"
#include "engine/ClassementGeneral.h"
#include "engine/TrisDivers.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

using banc::Equipes;
using banc::Groupes;
using banc::nomEquipe;

banc::CompetitionAvecFinales& competition()
{
    static banc::CompetitionAvecFinales c;
    return c;
}

// Every phase file and team file read once.
double Plancher()
{
    return banc::LireFichiersDesPhases(competition());
}

// Times the loop of `etat` and reports it against the floor, read
// `lectures` times (once for each reading of the whole competition the
// work asks for).
template <class F> void Mesurer(benchmark::State& etat, F&& f, int lectures = 1)
{
    competition();
    QElapsedTimer t;
    t.start();
    for (auto _ : etat)
        f();
    const double duree = t.nsecsElapsed() / 1e6 / qMax<qint64>(1, etat.iterations());
    const double plancher = Plancher() * lectures;
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
}

void ButsMarquesToutLeTournoi(benchmark::State& etat)
{
    competition();
    OptionsTri o;
    o.theme = Theme::ButsMarques;
    o.toutLeTournoi = true;
    o.phasesFinales = true;
    Mesurer(etat, [&] {
        const TableTri t = ClasserEquipes(o);
        if (t.lignes.size() != Groupes * Equipes)
            etat.SkipWithError("classement incomplet");
        benchmark::DoNotOptimize(t.lignes.data());
    });
    etat.SetLabel("150 équipes, 2100 matchs de groupe, 150 de phases finales");
}
BENCHMARK(ButsMarquesToutLeTournoi)->Unit(benchmark::kMillisecond);

void VictoiresAvecPhasesFinales(benchmark::State& etat)
{
    competition();
    OptionsTri o;
    o.toutLeTournoi = true;
    o.phasesFinales = true;
    Mesurer(etat, [&] {
        const TableTri t = ClasserEquipes(o);
        benchmark::DoNotOptimize(t.lignes.data());
    });
}
BENCHMARK(VictoiresAvecPhasesFinales)->Unit(benchmark::kMillisecond);

// For comparison: one search of the engine per team, each reading every
// phase file (its floor is one reading of the files a search).
void ButsMarquesRechercheParEquipe(benchmark::State& etat)
{
    competition();
    Mesurer(etat, [] {
        for (int g = 1; g <= Groupes; ++g)
            for (int t = 1; t <= Equipes; ++t) {
                QString nom = nomEquipe(t, g);
                ResultatMatchParticulier(0, nom, true, 0, 1);
                benchmark::DoNotOptimize(CumulParticulier1);
            }
    }, Groupes * Equipes);
}
BENCHMARK(ButsMarquesRechercheParEquipe)->Unit(benchmark::kMillisecond);

void ClassementGeneralModeUn(benchmark::State& etat)
{
    competition();
    Mesurer(etat, [] {
        const TableGenerale t = ClassementGeneralDuTournoi();
        benchmark::DoNotOptimize(t.lignes.data());
    });
}
BENCHMARK(ClassementGeneralModeUn)->Unit(benchmark::kMillisecond);

} // namespace
