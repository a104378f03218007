// The player rankings over the largest competition: 150 teams of 60 named
// players, every name listed ("Afficher tous les noms"), filled and shown
// by the window (9000 rows); the target is under 50 ms. Beside it, one
// team's ranking, the plain ranking without the window, and how it grows
// from 8 to 150 teams.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: reading the two player files and every group's team file once (the
// players' teams give their names and groups), the least a ranking could
// cost; for the window, plus a plain table view over a standard model of the same
// rows and columns, filled and painted.

#include "BancCompetition.h"
#include "BancCroissance.h"
#include "BancPlancherVue.h"

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Options.h"
#include "core/PhaseGardee.h"
#include "engine/ClassementJoueurs.h"
#include "platform/Grille.h"
#include "players/classbut.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int NbEquipes = banc::Groupes * banc::Equipes;

class Competition : public banc::Competition
{
public:
    Competition()
    {
        banc::ecrireJoueurs(*this, 11, [](JoueursEquipe& j1, JoueursEquipe2&, int i, unsigned graine) {
            j1.Buts[i] = static_cast<qint16>((graine >> 16) % 7);
            j1.CartonsJaunes[i] = static_cast<qint16>((graine >> 20) % 3);
        });
    }
};

Competition& competition()
{
    static Competition c;
    return c;
}

// Both player files and every group's team file read once.
double Plancher()
{
    QElapsedTimer t;
    t.start();
    qint64 octets = 0;
    {
        const PhaseGardee garde;
        for (int g = 1; g <= banc::Groupes; ++g) {
            OuvrirEquipesGroupe(g);
            octets += Fichiers::LireBloc(NumeroFichier::Classe, 1, NbEquipesGroupe).size();
        }
    }
    octets += Fichiers::LireBloc(NumeroFichier::JoueursButeurs, 1, NbEquipes).size();
    octets += Fichiers::LireBloc(NumeroFichier::JoueursButeurs2, 1, NbEquipes).size();
    benchmark::DoNotOptimize(octets);
    return qMax<qint64>(1, t.nsecsElapsed()) / 1e6;
}

void Rapport(benchmark::State& etat, double duree, const Grille* grille = nullptr)
{
    const double plancher = Plancher() + (grille ? banc::PlancherVue(*grille) : 0.0);
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
}

// The window filled and shown: every name (range 0), or one team (range 1).
void FenetreTousLesNoms(benchmark::State& etat)
{
    competition();
    classbut f;
    f.Form_Load();
    if (!f.Chkb->isChecked())
        f.Chkb->click();
    if (etat.range(0) == 1)
        f.ChkT->click();
    f.show();
    QElapsedTimer t;
    t.start();
    for (auto _ : etat) {
        f.RemplirClassementJoueurs();
        f.G1->repaint();
    }
    Rapport(etat, t.nsecsElapsed() / 1e6 / etat.iterations(), f.G1);
    etat.counters["lignes"] = f.G1->nombreLignes();
    etat.SetLabel(etat.range(0) == 0 ? "150 équipes de 60 joueurs" : "une équipe de 60 joueurs");
}
BENCHMARK(FenetreTousLesNoms)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void ClassementSansFenetre(benchmark::State& etat)
{
    competition();
    OptionsClassementJoueurs o;
    o.tousLesNoms = true;
    o.theme = ThemeJoueurs::CartonsJaunes;
    QElapsedTimer t;
    t.start();
    for (auto _ : etat) {
        const TableJoueurs table = ClasserJoueurs(o);
        if (table.lignes.size() != NbEquipes * JoueursEquipe::NbJoueurs)
            etat.SkipWithError("classement incomplet");
        benchmark::DoNotOptimize(table.lignes.data());
    }
    Rapport(etat, t.nsecsElapsed() / 1e6 / etat.iterations());
}
BENCHMARK(ClassementSansFenetre)->Unit(benchmark::kMillisecond);

// Growth: the ranking of every name from 8 to 150 teams.
void CroissanceClassement(benchmark::State& etat)
{
    OptionsClassementJoueurs o;
    o.tousLesNoms = true;
    o.theme = ThemeJoueurs::CartonsJaunes;
    banc::Croissance(etat, [&] {
        const TableJoueurs table = ClasserJoueurs(o);
        benchmark::DoNotOptimize(table.lignes.data());
    });
}
BENCHMARK(CroissanceClassement)->RangeMultiplier(2)->Range(8, NbEquipes)->Unit(benchmark::kMillisecond);

} // namespace
