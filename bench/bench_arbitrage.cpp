// The officials window filling its two views from every match of the
// competition, against the floor of reading those matches alone, measured in
// the same run: six groups of 24 teams played over two legs (3312 matches,
// 16 560 rows in the linear view) and thirty groups of four (360 matches).
// Target: either view of the largest filled in under 0.5 s. For each view
// the floor adds a plain table view over a standard model of the same rows
// and columns, filled and painted.

#include "BancGroupes.h"
#include "BancPlancherVue.h"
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
    fenetre.show();
    qint64 generale = 0, lineaire = 0, plancher = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        fenetre.G2->hide();
        fenetre.G1->show();
        t.start();
        fenetre.InscrT();
        fenetre.G1->repaint();
        generale += t.nsecsElapsed();
        fenetre.G1->hide();
        fenetre.G2->show();
        t.restart();
        fenetre.InscrTot();
        fenetre.G2->repaint();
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
    const double lecture = plancher / 1e6 / n;
    const double vueGenerale = banc::PlancherVue(*fenetre.G1);
    const double vueLineaire = banc::PlancherVue(*fenetre.G2);
    etat.counters["generale_ms"] = generale / 1e6 / n;
    etat.counters["lineaire_ms"] = lineaire / 1e6 / n;
    etat.counters["plancher_lecture_ms"] = lecture;
    etat.counters["plancher_generale_ms"] = lecture + vueGenerale;
    etat.counters["plancher_lineaire_ms"] = lecture + vueLineaire;
    etat.counters["rapport_generale"] = generale / 1e6 / n / (lecture + vueGenerale);
    etat.counters["rapport_lineaire"] = lineaire / 1e6 / n / (lecture + vueLineaire);
    Fichiers::FermerTout();
}

void SixGroupesDeVingtQuatre(benchmark::State& etat) { Remplir(etat, 6, 24); }
void TrenteGroupesDeQuatre(benchmark::State& etat) { Remplir(etat, 30, 4); }

} // namespace

BENCHMARK(SixGroupesDeVingtQuatre)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TrenteGroupesDeQuatre)->Unit(benchmark::kMillisecond)->Iterations(20);
