// The table of the standings screen for the largest competition (10 groups
// of 15 played twice, every result entered), in each of its three display
// modes: every group recomputed with its files, its rows built, then the
// whole table sorted the way the mode shows it.
//
// Each benchmark reports its ratio to a floor measured in the same run: the
// computation and the order of every group on records already in memory,
// plus building the rows of the table.

#include "BancCompetition.h"
#include "BancEnMemoire.h"

#include "engine/TableauClassement.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

using banc::Groupes;

banc::Competition& competition()
{
    static banc::Competition c;
    return c;
}

// The floor: every group computed and ordered in memory, and the rows of
// the table built.
qint64 plancher(const QVector<GroupeEnMemoire>& groupes)
{
    QElapsedTimer t;
    t.start();
    QVector<LigneTableau> table;
    ClasserEnMemoire(groupes, [&](int g, const QVector<LigneClassement>& lignes, const QVector<LigneCles>& cles) {
        for (int p = 1; p < cles.size(); ++p)
            table.append(LigneDeClassement(lignes[static_cast<int>(cles[p][0]) - 1], p, g, false));
    });
    benchmark::DoNotOptimize(table.data());
    return t.nsecsElapsed();
}

void TableauDuMode(benchmark::State& etat)
{
    competition();
    const QVector<GroupeEnMemoire> enMemoire = LireGroupesEnMemoire();
    const int mode = static_cast<int>(etat.range(0));
    qint64 complet = 0, sol = 0;
    int lignes = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        const TableauClassement table = ClassementDesGroupes(mode);
        complet += t.nsecsElapsed();
        lignes = table.nombreLignes();
        etat.PauseTiming();
        sol += plancher(enMemoire);
        etat.ResumeTiming();
    }
    if (lignes != Groupes * banc::Equipes)
        etat.SkipWithError("the table does not show every team");
    const double n = static_cast<double>(etat.iterations());
    etat.counters["tableau_ms"] = complet / 1e6 / n;
    etat.counters["plancher_ms"] = sol / 1e6 / n;
    etat.counters["rapport_plancher"] = double(complet) / double(qMax<qint64>(1, sol));
    etat.SetLabel(NomsModesClassement().value(mode).toStdString());
}
BENCHMARK(TableauDuMode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
