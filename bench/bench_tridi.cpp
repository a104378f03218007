// The team rankings over a largest competition: 150 teams in 10 groups of
// 15 played twice, every result entered, and the two final phases of a
// classic tournament (75 matches each, all played). "Buts Marqués" over
// "Ensemble du Tournoi" with the final phases reads every phase file once
// per ranking; the target is well under 300 ms. The per-team search of the
// engine is measured beside it for comparison.

#include "BancCompetition.h"

#include "core/Etat.h"
#include "engine/Recherches.h"
#include "engine/ClassementGeneral.h"
#include "engine/TrisDivers.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using banc::Equipes;
using banc::Groupes;
using banc::nomEquipe;

constexpr int MatchsFinale = Groupes * Equipes / 2;

// The competition with its two final phases, every team playing once in
// each, every match played.
class Competition : public banc::Competition
{
public:
    Competition()
    {
        for (int p = 1; p <= 2; ++p) {
            QByteArray matchs;
            for (int m = 0; m < MatchsFinale; ++m) {
                FicheMatch f;
                const int a = 2 * m, b = 2 * m + 1;
                f.EquipeA = nomEquipe(a % Equipes + 1, a / Equipes + 1);
                f.EquipeB = nomEquipe(b % Equipes + 1, b / Equipes + 1);
                f.ScoreFinalA = score(4);
                f.ScoreFinalB = score(3);
                f.NumeroMatch() = static_cast<qint16>(p == 2 ? 2 * (MatchsFinale - m) - 1 : m + 1);
                matchs += EncoderEnregistrement(f);
            }
            banc::ecrireFichier(fichier(QStringLiteral("Groupe") + banc::nn(Groupes + p)), matchs);
        }
    }
};

Competition& competition()
{
    static Competition c;
    return c;
}

void ButsMarquesToutLeTournoi(benchmark::State& etat)
{
    competition();
    OptionsTri o;
    o.theme = Theme::ButsMarques;
    o.toutLeTournoi = true;
    o.phasesFinales = true;
    for (auto _ : etat) {
        const TableTri t = ClasserEquipes(o);
        if (t.lignes.size() != Groupes * Equipes)
            etat.SkipWithError("classement incomplet");
        benchmark::DoNotOptimize(t.lignes.data());
    }
    etat.SetLabel("150 équipes, 2100 matchs de groupe, 150 de phases finales");
}
BENCHMARK(ButsMarquesToutLeTournoi)->Unit(benchmark::kMillisecond);

void VictoiresAvecPhasesFinales(benchmark::State& etat)
{
    competition();
    OptionsTri o;
    o.toutLeTournoi = true;
    o.phasesFinales = true;
    for (auto _ : etat) {
        const TableTri t = ClasserEquipes(o);
        benchmark::DoNotOptimize(t.lignes.data());
    }
}
BENCHMARK(VictoiresAvecPhasesFinales)->Unit(benchmark::kMillisecond);

// For comparison: one search of the engine per team.
void ButsMarquesRechercheParEquipe(benchmark::State& etat)
{
    competition();
    for (auto _ : etat) {
        for (int g = 1; g <= Groupes; ++g)
            for (int t = 1; t <= Equipes; ++t) {
                QString nom = nomEquipe(t, g);
                ResultatMatchParticulier(0, nom, true, 0, 1);
                benchmark::DoNotOptimize(CumulParticulier1);
            }
    }
}
BENCHMARK(ButsMarquesRechercheParEquipe)->Unit(benchmark::kMillisecond);

void ClassementGeneralModeUn(benchmark::State& etat)
{
    competition();
    for (auto _ : etat) {
        const TableGenerale t = ClassementGeneralDuTournoi();
        benchmark::DoNotOptimize(t.lignes.data());
    }
}
BENCHMARK(ClassementGeneralModeUn)->Unit(benchmark::kMillisecond);

} // namespace
