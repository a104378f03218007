// The match grid showing the biggest group of the largest competition: six
// groups of 24 teams played over two legs (552 matches a group). One
// iteration chooses a group in the phase list (its files opened, the grid
// filled, the buttons brought in line) and paints the grid.

#include "BancGroupes.h"
#include "core/Fichiers.h"
#include "matchgrid/jx.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Groupes = 6;
constexpr int Equipes = 24;

void BM_GrilleDuPlusGrandGroupe(benchmark::State& state)
{
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), Groupes, Equipes);
    jx ecran;
    ecran.resize(1280, 800);
    ecran.afficher();
    QApplication::processEvents();

    int phase = 0;
    for (auto _ : state) {
        phase = 1 - phase;   // another group each time: a whole fill
        ecran.choisirPhase(phase);
        ecran.G1->viewport()->repaint();
        benchmark::DoNotOptimize(ecran.G1->nombreLignes());
    }
    if (ecran.G1->nombreLignes() != 552)
        state.SkipWithError("the group does not show 552 rows");
    ecran.hide();
    Fichiers::FermerTout();
}
BENCHMARK(BM_GrilleDuPlusGrandGroupe)->Unit(benchmark::kMillisecond);

} // namespace
