// The team report over the largest competition: 150 teams in 10 groups of
// 15 played twice, every result entered, and the two final phases of a
// classic tournament (75 matches each, all played). One report reads and
// writes what the window's report does: every group recomputed and
// rewritten, the ten rankings of cards and challenges, the group standings,
// the general classification and the team's matches. The target is under
// 150 ms. Beside it, how one report grows from 8 to 150 teams.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: reading every phase file and team file once, the least a report
// could cost.

#include "BancFinales.h"
#include "BancCroissance.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/BilanEquipe.h"


#include <benchmark/benchmark.h>

namespace {

using banc::Groupes;
using banc::nomEquipe;

banc::CompetitionAvecFinales& competition()
{
    static banc::CompetitionAvecFinales c(true);
    return c;
}

// Every phase file and team file read once.
double Plancher()
{
    return banc::LireFichiersDesPhases(competition());
}

// One report: a team of the first group (range 0) or of the last (range 1).
void BilanDUneEquipe(benchmark::State& etat)
{
    competition();
    CompterGroupes();
    const int groupe = etat.range(0) == 0 ? 1 : Groupes;
    const QString nom = nomEquipe(7, groupe);
    QElapsedTimer t;
    t.start();
    for (auto _ : etat) {
        const BilanEquipe b = CalculerBilan(nom, groupe, {});
        if (b.phases.size() != 2 || b.classement.isEmpty())
            etat.SkipWithError("bilan incomplet");
        benchmark::DoNotOptimize(b.classement.data());
    }
    const double duree = t.nsecsElapsed() / 1e6 / qMax<qint64>(1, etat.iterations());
    const double plancher = Plancher();
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
    etat.SetLabel("150 équipes, 2100 matchs de groupe, 150 de phases finales");
}
BENCHMARK(BilanDUneEquipe)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Growth: the report of a team of the last group, from 8 to 150 teams.
void CroissanceBilan(benchmark::State& etat)
{
    banc::Croissance(etat, [&] {
        CompterGroupes();
        const int groupe = NbGroupes;
        const BilanEquipe b = CalculerBilan(QStringLiteral("Équipe %1.1").arg(groupe), groupe, {});
        if (b.classement.isEmpty())
            etat.SkipWithError("bilan incomplet");
        benchmark::DoNotOptimize(b.classement.data());
    });
}
BENCHMARK(CroissanceBilan)->RangeMultiplier(2)->Range(8, Groupes * banc::Equipes)->Unit(benchmark::kMillisecond);

} // namespace
