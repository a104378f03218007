// The honours boards over the largest competition: 150 teams in 10 groups
// of 15, every match played, 60 named players a team. The automatic board
// (targets: under 300 ms) and the total view (under 1 s), each as the plain
// computation and as the window fills its grid; and how the total view
// grows from 8 to 150 teams.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: reading the phase files (matches and teams) and the two player files
// once, the least
// any of these fills could cost; for a window, plus a plain table view
// over a standard model of the same rows and columns, filled and painted.

#include "BancCompetition.h"
#include "BancCroissance.h"
#include "BancPlancherVue.h"

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Options.h"
#include "engine/Palmares.h"
#include "platform/Grille.h"
#include "reports/Palma.h"
#include "reports/PalmaTotal.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int NbEquipes = banc::Groupes * banc::Equipes;

class Competition : public banc::Competition
{
public:
    Competition()
    {
        banc::ecrireJoueurs(*this, 7, [](JoueursEquipe& j1, JoueursEquipe2& j2, int i, unsigned graine) {
            j1.Buts[i] = static_cast<qint16>((graine >> 16) % 5);
            j1.PtsFairPlay[i] = static_cast<qint16>((graine >> 18) % 4);
            j1.PtsMeilleurJoueur[i] = static_cast<qint16>((graine >> 20) % 6);
            j1.CartonsJaunes[i] = static_cast<qint16>((graine >> 22) % 3);
            j2.PtsMeilleurGardien[i] = static_cast<qint16>((graine >> 24) % 2);
        });
    }
};

Competition& competition()
{
    static Competition c;
    return c;
}

// Every match file, team file and both player files read once.
double Plancher()
{
    QElapsedTimer t;
    t.start();
    qint64 octets = 0;
    for (int g = 1; g <= banc::Groupes; ++g) {
        for (const QString& nom : {QStringLiteral("Groupe"), QStringLiteral("CLASSE")}) {
            QFile f(competition().fichier(nom + banc::nn(g)));
            if (f.open(QIODevice::ReadOnly))
                octets += f.readAll().size();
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

void PodiumSansFenetre(benchmark::State& etat)
{
    competition();
    OptionsPodium o;
    o.texteNonServi = QStringLiteral("Rubrique non servie");
    QElapsedTimer t;
    t.start();
    for (auto _ : etat) {
        const TablePodium p = RemplirPodium(o);
        if (p.cellule(3, 4).texte.isEmpty())
            etat.SkipWithError("meilleure attaque absente");
        benchmark::DoNotOptimize(p.cellules.data());
    }
    Rapport(etat, t.nsecsElapsed() / 1e6 / etat.iterations());
}
BENCHMARK(PodiumSansFenetre)->Unit(benchmark::kMillisecond);

void FenetrePalmaAutomatique(benchmark::State& etat)
{
    competition();
    Palma f;
    f.show();
    QElapsedTimer t;
    t.start();
    for (auto _ : etat) {
        f.autom();
        f.G1->repaint();
    }
    Rapport(etat, t.nsecsElapsed() / 1e6 / etat.iterations(), f.G1);
}
BENCHMARK(FenetrePalmaAutomatique)->Unit(benchmark::kMillisecond);

void VueTotaleSansFenetre(benchmark::State& etat)
{
    competition();
    QElapsedTimer t;
    t.start();
    for (auto _ : etat) {
        const TableTotale v = RemplirVueTotale({});
        if (v.rubriques[7].size() != NbEquipes * JoueursEquipe::NbJoueurs)
            etat.SkipWithError("buteurs incomplets");
        benchmark::DoNotOptimize(v.rubriques.data());
    }
    Rapport(etat, t.nsecsElapsed() / 1e6 / etat.iterations());
}
BENCHMARK(VueTotaleSansFenetre)->Unit(benchmark::kMillisecond);

void FenetreVueTotale(benchmark::State& etat)
{
    competition();
    PalmaTotal f;
    f.Form_Load();
    QElapsedTimer t;
    t.start();
    for (auto _ : etat) {
        f.Inscr();
        f.G1->repaint();
    }
    Rapport(etat, t.nsecsElapsed() / 1e6 / etat.iterations(), f.G1);
    etat.counters["lignes"] = f.G1->nombreLignes();
}
BENCHMARK(FenetreVueTotale)->Unit(benchmark::kMillisecond);

// Growth: the total view from 8 to 150 teams.
void CroissanceVueTotale(benchmark::State& etat)
{
    banc::Croissance(etat, [&] {
        const TableTotale v = RemplirVueTotale({});
        benchmark::DoNotOptimize(v.rubriques.data());
    });
}
BENCHMARK(CroissanceVueTotale)->RangeMultiplier(2)->Range(8, NbEquipes)->Unit(benchmark::kMillisecond);

} // namespace
