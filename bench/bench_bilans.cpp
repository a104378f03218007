// The records and the paths of every team ("Bilans et Parcours") over a
// largest competition: six groups of 24 played twice (552 matches a group,
// 46 for each team), every result entered, and its two final phases of 72
// matches (every team plays once in each). Target: either view built by the
// window in under 300 ms. Beside it, the same tables computed without the
// window, and how they grow from 8 to 150 teams.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: reading every phase file once; for a window, plus a plain table
// view over a standard model of the same rows and columns, filled and
// painted.

#include "BancGroupes.h"
#include "BancCroissance.h"
#include "BancPlancherVue.h"

#include "core/PhaseGardee.h"
#include "engine/BilansEquipes.h"
#include "engine/Phases.h"
#include "platform/Grille.h"
#include "reports/Globa.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Groupes = 6;
constexpr int Equipes = 24;
constexpr int MatchsFinale = Groupes * Equipes / 2;

QString nomEquipe(int i)
{
    return QStringLiteral("Équipe %1.%2").arg(i / Equipes + 1).arg(i % Equipes + 1);
}

class Competition
{
public:
    Competition()
    {
        PreparerCompetitionGroupes(m_dossier.path(), Groupes, Equipes);
        unsigned graine = 11;
        auto score = [&graine](int modulo) {
            graine = graine * 1103515245u + 12345u;
            return QString::number((graine >> 16) % modulo);
        };
        for (int g = 1; g <= Groupes; ++g)
            ChangerMatchs(g, [&](int, FicheMatch& f) {
                f.ScoreFinalA = score(5);
                f.ScoreFinalB = score(4);
            });
        for (int p = 1; p <= 2; ++p) {
            QByteArray matchs;
            for (int m = 0; m < MatchsFinale; ++m) {
                FicheMatch f;
                const int a = 2 * m, b = (2 * m + 1 + (p - 1) * 2 * Equipes) % (Groupes * Equipes);
                f.EquipeA = nomEquipe(a);
                f.EquipeB = nomEquipe(b);
                f.ScoreFinalA = score(4);
                f.ScoreFinalB = score(3);
                f.DateMatch() = QStringLiteral("12/06/2027");
                f.Terrain = QStringLiteral("Terrain %1").arg(m % 8 + 1);
                f.Horaire = QStringLiteral("15:00");
                matchs += EncoderEnregistrement(f);
            }
            EcrireFichierBanc(CheminCompetition + u'/' + NomFichierGroupe(Groupes + p), matchs);
        }
        GroupeCourant = 1;
        OuvrirGroupe(0);
    }

private:
    QTemporaryDir m_dossier;
};

Competition& competition()
{
    static Competition c;
    return c;
}

double Plancher()
{
    QElapsedTimer t;
    t.start();
    const PhaseGardee garde;
    for (int p = 1; p <= Groupes + 2; ++p) {
        OuvrirPhase(p);
        const QVector<MatchLu> m = LireMatchsPhase(NombreMatchsPhase());
        benchmark::DoNotOptimize(m.data());
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

template <class F> void Mesurer(benchmark::State& etat, F&& construire, const Grille* grille = nullptr)
{
    competition();
    double plancher = Plancher();
    double total = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        construire();
        total += static_cast<double>(t.nsecsElapsed()) / 1e6;
    }
    if (grille)
        plancher += banc::PlancherVue(*grille);
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_au_plancher"] = etat.iterations() > 0 ? total / etat.iterations() / plancher : 0;
}

void BilanDeLaFenetre(benchmark::State& etat)
{
    competition();
    Globa fenetre;
    fenetre.show();
    Mesurer(etat, [&] {
        fenetre.PhaseP();
        fenetre.PhaseFin();
        fenetre.affich();
        fenetre.G1->repaint();
        if (fenetre.G1->nombreLignes() != Groupes * Equipes)
            etat.SkipWithError("bilan incomplet");
    }, fenetre.G1);
    etat.SetLabel("144 équipes, 3312 matchs de groupe, 144 de phases finales (cible : moins de 300 ms)");
}
BENCHMARK(BilanDeLaFenetre)->Unit(benchmark::kMillisecond);

void ParcoursDeLaFenetre(benchmark::State& etat)
{
    competition();
    Globa fenetre;
    fenetre.show();
    fenetre.G1->hide();
    fenetre.G2->show();
    Mesurer(etat, [&] {
        fenetre.entier();
        fenetre.G2->repaint();
        if (fenetre.G2->nombreLignes() != Groupes * Equipes * (2 * (Equipes - 1) + 2))
            etat.SkipWithError("parcours incomplets");
    }, fenetre.G2);
    etat.SetLabel("6912 lignes de matchs (cible : moins de 300 ms)");
}
BENCHMARK(ParcoursDeLaFenetre)->Unit(benchmark::kMillisecond);

void BilanSansFenetre(benchmark::State& etat)
{
    Mesurer(etat, [] {
        OptionsBilans o;
        const TableBilan t = BilanDesEquipes(o);
        benchmark::DoNotOptimize(t.lignes.data());
    });
}
BENCHMARK(BilanSansFenetre)->Unit(benchmark::kMillisecond);

void ParcoursSansFenetre(benchmark::State& etat)
{
    Mesurer(etat, [] {
        const TableParcours t = ParcoursDesEquipes(true);
        benchmark::DoNotOptimize(t.lignes.data());
    });
}
BENCHMARK(ParcoursSansFenetre)->Unit(benchmark::kMillisecond);

// Growth: both tables from 8 to 150 teams.
void CroissanceParcours(benchmark::State& etat)
{
    banc::Croissance(etat, [] {
        const TableParcours t = ParcoursDesEquipes(true);
        benchmark::DoNotOptimize(t.lignes.data());
    });
}
BENCHMARK(CroissanceParcours)->RangeMultiplier(2)->Range(8, 150)->Unit(benchmark::kMillisecond);

void CroissanceBilan(benchmark::State& etat)
{
    banc::Croissance(etat, [] {
        const TableBilan t = BilanDesEquipes(OptionsBilans{});
        benchmark::DoNotOptimize(t.lignes.data());
    });
}
BENCHMARK(CroissanceBilan)->RangeMultiplier(2)->Range(8, 150)->Unit(benchmark::kMillisecond);

} // namespace
