// The match listings of the query screen ("Liste Normale") and of the
// referees' match sheets, against the floor of reading the same matches
// alone, measured in the same run: six groups of 24 teams played over two
// legs (3312 matches) and thirty groups of four (360 matches).
// Target: each listing of the largest in under 150 ms.

#include "BancGroupes.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
#include "output/FMat.h"
#include "output/Requete.h"
#include "platform/Grille.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

qint64 LireToutesLesPhases()
{
    qint64 n = 0;
    for (int g = 1; g <= NbGroupes; ++g)
        LireMatchs(g, [&](int, const FicheMatch& f) { n += f.EquipeA.size(); });
    return n;
}

void Lister(benchmark::State& etat, int groupes, int equipes)
{
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), groupes, equipes);
    CompterGroupes();
    const int matchs = groupes * equipes * (equipes - 1);
    Requete requete;
    requete.Form_Load();
    FMat feuilles;
    feuilles.Form_Load();
    qint64 liste = 0, feuille = 0, plancher = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        requete.inscr2();
        liste += t.nsecsElapsed();
        t.restart();
        feuilles.Remplir();
        feuille += t.nsecsElapsed();
        etat.PauseTiming();
        t.restart();
        benchmark::DoNotOptimize(LireToutesLesPhases());
        plancher += t.nsecsElapsed();
        etat.ResumeTiming();
    }
    if (requete.G1->nombreLignes() != matchs || feuilles.l->nombreLignes() != matchs)
        etat.SkipWithError("the listings do not show every match");
    const double n = static_cast<double>(etat.iterations());
    etat.counters["requete_ms"] = liste / 1e6 / n;
    etat.counters["feuilles_ms"] = feuille / 1e6 / n;
    etat.counters["plancher_ms"] = plancher / 1e6 / n;
    etat.counters["rapport_requete"] = double(liste) / double(qMax<qint64>(1, plancher));
    etat.counters["rapport_feuilles"] = double(feuille) / double(qMax<qint64>(1, plancher));
    Fichiers::FermerTout();
    LacherCompetition();
}

void SixGroupesDeVingtQuatre(benchmark::State& etat) { Lister(etat, 6, 24); }
void TrenteGroupesDeQuatre(benchmark::State& etat) { Lister(etat, 30, 4); }

} // namespace

BENCHMARK(SixGroupesDeVingtQuatre)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TrenteGroupesDeQuatre)->Unit(benchmark::kMillisecond)->Iterations(20);
