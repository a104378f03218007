// The standings of every group, with their record I/O, over several shapes
// of competition of 150 teams (many small groups, few large ones), and how
// they grow from 8 to 150 teams. One iteration does what a standings view
// does for each group: open the group's files, compute and write the team
// records, order the teams.
//
// Each benchmark reports its ratio to a floor measured in the same run: the
// same computation on the records already in memory.

#include "BancCompetition.h"
#include "BancEnMemoire.h"
#include "BancGroupes.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// The floor: the computation and the order of every group, in memory.
qint64 plancher(const QVector<GroupeEnMemoire>& groupes)
{
    QElapsedTimer t;
    t.start();
    ClasserEnMemoire(groupes);
    return t.nsecsElapsed();
}

// Every match of every group played (a pseudo-random score, the same from
// run to run), and the match count of a group that the views use set as the
// match grid sets it: the largest group over two legs.
void JouerTousLesMatchs(const QVector<int>& equipesParGroupe)
{
    unsigned graine = 7;
    for (int g = 1; g <= equipesParGroupe.size(); ++g) {
        GroupeCourant = g;
        OuvrirGroupe(0);
        banc::jouerMatchs(Fichiers::NombreEnregistrements(NumeroFichier::Groupe), graine);
    }
    const int plusGrand = *std::max_element(equipesParGroupe.begin(), equipesParGroupe.end());
    NbMatchsGroupe = plusGrand * (plusGrand - 1);
    GroupeCourant = 1;
    OuvrirGroupe(0);
}

void Classements(benchmark::State& etat, const QVector<int>& equipesParGroupe)
{
    const int groupes = static_cast<int>(equipesParGroupe.size());
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), equipesParGroupe);
    JouerTousLesMatchs(equipesParGroupe);
    const QVector<GroupeEnMemoire> enMemoire = LireGroupesEnMemoire();
    qint64 complet = 0, sol = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        for (int g = 1; g <= groupes; ++g) {
            GroupeCourant = g;
            OuvrirGroupe(0);
            CalculerClassement();
            TrierClassement();
            benchmark::DoNotOptimize(ClesTri.data());
        }
        complet += t.nsecsElapsed();
        etat.PauseTiming();
        sol += plancher(enMemoire);
        etat.ResumeTiming();
    }
    const double n = static_cast<double>(etat.iterations());
    etat.counters["avec_fichiers_ms"] = complet / 1e6 / n;
    etat.counters["plancher_ms"] = sol / 1e6 / n;
    etat.counters["rapport_plancher"] = double(complet) / double(qMax<qint64>(1, sol));
    const auto [petit, grand] = std::minmax_element(equipesParGroupe.begin(), equipesParGroupe.end());
    etat.SetLabel((*petit == *grand ? QStringLiteral("%1 groupes de %2").arg(groupes).arg(*grand)
                                    : QStringLiteral("%1 groupes de %2 à %3").arg(groupes).arg(*petit).arg(*grand))
                      .toStdString());
    Fichiers::FermerTout();
    LacherCompetition();
}

// 150 teams in several shapes: arguments are groups and teams a group.
void FormesDeCentCinquanteEquipes(benchmark::State& etat)
{
    Classements(etat, QVector<int>(static_cast<int>(etat.range(0)), static_cast<int>(etat.range(1))));
}
BENCHMARK(FormesDeCentCinquanteEquipes)
    ->Args({50, 3})
    ->Args({30, 5})
    ->Args({15, 10})
    ->Args({10, 15})
    ->Args({6, 24})
    ->Unit(benchmark::kMillisecond);

// Growth: groups of 4 from 8 to 150 teams (the most a competition holds;
// 150 teams make 38 groups, two of them of 3); a step that grows faster
// than the number of groups shows in the ratio.
void CroissanceEnGroupesDeQuatre(benchmark::State& etat)
{
    const int equipes = static_cast<int>(etat.range(0));
    const int groupes = (equipes + 3) / 4;
    QVector<int> tailles(groupes, equipes / groupes);
    for (int g = 0; g < equipes % groupes; ++g)
        ++tailles[g];
    Classements(etat, tailles);
}
BENCHMARK(CroissanceEnGroupesDeQuatre)->RangeMultiplier(2)->Range(8, 150)->Unit(benchmark::kMillisecond);

} // namespace
