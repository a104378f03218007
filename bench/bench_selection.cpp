// Whole-row selection in a grid of three columns, as the letters window
// uses it: every row selected (its right button), the view painted, then
// the selection read back (its count); and every other row selected from a
// list (its participants only), painted and read. From 12 to 40 000 rows.
// Target: under 100 ms at 40 000 rows, growing with the rows.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: a plain QTableView over a QStandardItemModel of the same rows,
// its selection model selecting every row as one block, painted, and its
// selected rows read back.

#include "platform/Grille.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

void Remplir(Grille& g, int n)
{
    SuspensionAffichage suspension(g);
    g.definirNombreColonnes(3);
    g.definirNombreLignes(n);
    g.definirModeSelection(ModeSelection::LignesMultiples);
    for (int l = 1; l <= n; ++l) {
        g.definirTexte(1, l, QStringLiteral("Club %1").arg((l * 7919) % 40009));
        g.definirTexte(2, l, QStringLiteral("Coupe %1").arg(l % 7));
        g.definirTexte(3, l, QString::number(l));
    }
}

// Plain Qt: the same rows selected as one block, painted and read back.
double Plancher(int n)
{
    QStandardItemModel modele(n, 3);
    for (int l = 0; l < n; ++l)
        for (int c = 0; c < 3; ++c)
            modele.setItem(l, c, new QStandardItem(QStringLiteral("Club %1").arg(l * 3 + c)));
    QTableView vue;
    vue.setModel(&modele);
    vue.setSelectionBehavior(QAbstractItemView::SelectRows);
    vue.setSelectionMode(QAbstractItemView::MultiSelection);
    vue.resize(500, 400);
    vue.show();
    vue.repaint();
    QItemSelectionModel& s = *vue.selectionModel();
    const QItemSelection tout(modele.index(0, 0), modele.index(n - 1, 2));
    constexpr int Tours = 20;
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < Tours; ++k) {
        s.clearSelection();
        s.select(tout, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        vue.repaint();
        benchmark::DoNotOptimize(s.selectedRows().size());
    }
    return qMax<qint64>(1, t.nsecsElapsed()) / 1e6 / Tours;
}

template<typename Choisir>
void Mesurer(benchmark::State& etat, Choisir choisir)
{
    const int n = static_cast<int>(etat.range(0));
    Grille g;
    g.resize(500, 400);
    g.show();
    Remplir(g, n);
    g.repaint();
    qsizetype lues = 0;
    QElapsedTimer t;
    t.start();
    for (auto _ : etat) {
        g.effacerSelection();
        choisir(g, n);
        g.repaint();
        lues = g.lignesSelectionnees().size();
        benchmark::DoNotOptimize(lues);
    }
    const double duree = t.nsecsElapsed() / 1e6 / etat.iterations();
    const double plancher = Plancher(n);
    etat.counters["lignes_lues"] = static_cast<double>(lues);
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
}

void ToutesLesLignes(benchmark::State& etat)
{
    Mesurer(etat, [](Grille& g, int) { g.selectionnerToutesLignes(true); });
}
BENCHMARK(ToutesLesLignes)->Arg(12)->Arg(120)->Arg(1200)->Arg(12000)->Arg(40000)->Unit(benchmark::kMillisecond);

void UneLigneSurDeux(benchmark::State& etat)
{
    Mesurer(etat, [](Grille& g, int n) {
        QVector<int> lignes;
        lignes.reserve(n / 2 + 1);
        for (int l = 1; l <= n; l += 2)
            lignes.append(l);
        g.selectionnerLignes(lignes, true);
    });
}
BENCHMARK(UneLigneSurDeux)->Arg(12)->Arg(120)->Arg(1200)->Arg(12000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
