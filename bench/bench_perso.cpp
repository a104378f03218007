// The custom grid of the preliminary phase: its first fill, its refill in
// the user's order and its save (the grid file and every match record),
// against the floor of reading every match record alone, measured in the
// same run. Shapes: six groups of 24 teams played over two legs (3312
// rows) and thirty groups of four (360 rows). Targets for the largest:
// fill or refill under 100 ms, save under 300 ms.

#include "BancGroupes.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
#include "grids/MatchsPerso.h"
#include "platform/Grille.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

qint64 LireTousLesMatchs()
{
    qint64 n = 0;
    for (int g = 1; g <= NbGroupes; ++g)
        LireMatchs(g, [&](int, const FicheMatch& f) { n += f.EquipeA.size(); });
    return n;
}

void Grille_(benchmark::State& etat, int groupes, int equipes)
{
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), groupes, equipes);
    const int lignes = groupes * equipes * (equipes - 1);
    Grille grille;
    ConcevoirGrillePerso(grille);
    // The user's order: the rows of each group together.
    RemplirGrillePerso(grille);
    grille.trier(Plage::bloc(1, 1, ColPerso::Nombre, grille.nombreLignes()), {CleTri{ColPerso::Groupe, true}});
    // What the grid was filled with, as its save compares it.
    const FichesPerso chargees = FichesChargeesPerso(grille);
    qint64 remplir = 0, rafraichir = 0, enregistrer = 0, plancher = 0;
    const QString fichier = dossier.path() + QStringLiteral("/GPerso.SS7");
    for (auto _ : etat) {
        QElapsedTimer t;
        etat.PauseTiming();
        Grille neuve;
        ConcevoirGrillePerso(neuve);
        etat.ResumeTiming();
        t.start();
        RemplirGrillePerso(neuve);
        benchmark::DoNotOptimize(FichesChargeesPerso(neuve));
        remplir += t.nsecsElapsed();
        t.restart();
        benchmark::DoNotOptimize(RafraichirGrillePerso(grille));
        rafraichir += t.nsecsElapsed();
        t.restart();
        grille.enregistrer(fichier);
        benchmark::DoNotOptimize(EnregistrerMatchsPerso(grille, chargees));
        enregistrer += t.nsecsElapsed();
        etat.PauseTiming();
        t.restart();
        benchmark::DoNotOptimize(LireTousLesMatchs());
        plancher += t.nsecsElapsed();
        etat.ResumeTiming();
        if (neuve.nombreLignes() != lignes)
            etat.SkipWithError("the fill does not show every match");
    }
    const double n = static_cast<double>(etat.iterations());
    const double p = static_cast<double>(std::max<qint64>(1, plancher));
    etat.counters["remplir_ms"] = remplir / 1e6 / n;
    etat.counters["rafraichir_ms"] = rafraichir / 1e6 / n;
    etat.counters["enregistrer_ms"] = enregistrer / 1e6 / n;
    etat.counters["plancher_ms"] = plancher / 1e6 / n;
    etat.counters["rapport_remplir"] = remplir / p;
    etat.counters["rapport_rafraichir"] = rafraichir / p;
    etat.counters["rapport_enregistrer"] = enregistrer / p;
    Fichiers::FermerTout();
}

void SixGroupesDeVingtQuatre(benchmark::State& etat) { Grille_(etat, 6, 24); }
void TrenteGroupesDeQuatre(benchmark::State& etat) { Grille_(etat, 30, 4); }

} // namespace

BENCHMARK(SixGroupesDeVingtQuatre)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TrenteGroupesDeQuatre)->Unit(benchmark::kMillisecond)->Iterations(20);
