// The standings of every group, with their record I/O, over several shapes
// of competition of 150 teams (many small groups, few large ones), and how
// they grow from 8 to 150 teams. One iteration does what a standings view
// does for each group: open the group's files, compute and write the team
// records, order the teams.
//
// Each benchmark reports its ratio to a floor measured in the same run: the
// same computation on the records already in memory.

#include "BancEnMemoire.h"
#include "BancGroupes.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The floor: the computation and the order of every group, in memory.
qint64 plancher(const QVector<GroupeEnMemoire>& groupes)
{
    QElapsedTimer t;
    t.start();
    ClasserEnMemoire(groupes);
    return t.nsecsElapsed();
}

void Classements(benchmark::State& etat, int groupes, int equipes)
{
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), groupes, equipes);
    const QVector<GroupeEnMemoire> enMemoire = LireGroupesEnMemoire();
    qint64 complet = 0, sol = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        for (int g = 1; g <= groupes; ++g) {
            GroupeCourant = g;
            OuvrirGroupe(0);
            CalculerClassement();
            TrierClassement();
            benchmark::DoNotOptimize(ClesTri.data());
        }
        complet += t.nsecsElapsed();
        etat.PauseTiming();
        sol += plancher(enMemoire);
        etat.ResumeTiming();
    }
    const double n = static_cast<double>(etat.iterations());
    etat.counters["avec_fichiers_ms"] = complet / 1e6 / n;
    etat.counters["plancher_ms"] = sol / 1e6 / n;
    etat.counters["rapport_plancher"] = double(complet) / double(qMax<qint64>(1, sol));
    etat.SetLabel(QStringLiteral("%1 groupes de %2").arg(groupes).arg(equipes).toStdString());
    Fichiers::FermerTout();
}

// 150 teams in several shapes: arguments are groups and teams a group.
void FormesDeCentCinquanteEquipes(benchmark::State& etat)
{
    Classements(etat, static_cast<int>(etat.range(0)), static_cast<int>(etat.range(1)));
}
BENCHMARK(FormesDeCentCinquanteEquipes)
    ->Args({50, 3})
    ->Args({30, 5})
    ->Args({15, 10})
    ->Args({10, 15})
    ->Args({6, 24})
    ->Unit(benchmark::kMillisecond);

// Growth: groups of 4 from 8 to 128 teams; a step that grows faster than
// the number of groups shows in the ratio.
void CroissanceEnGroupesDeQuatre(benchmark::State& etat)
{
    Classements(etat, static_cast<int>(etat.range(0)) / 4, 4);
}
BENCHMARK(CroissanceEnGroupesDeQuatre)->RangeMultiplier(2)->Range(8, 128)->Unit(benchmark::kMillisecond);

} // namespace
