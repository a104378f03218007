// Recomputing and ordering the standings of every group of a largest
// competition: 150 teams in 10 groups of 15 played twice, every result
// entered. The full run does what a standings view does for each group
// (open the group's files, compute and write the team records, order the
// teams); the pure run does the same computation on records already in
// memory.

#include "BancCompetition.h"
#include "BancEnMemoire.h"

#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Classement.h"
#include "engine/TriClassement.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using banc::Competition;
using banc::Groupes;

Competition& competition()
{
    static Competition c;
    return c;
}

void RecalculCompletAvecFichiers(benchmark::State& etat)
{
    competition();
    for (auto _ : etat) {
        for (int g = 1; g <= Groupes; ++g) {
            GroupeCourant = g;
            OuvrirGroupe(0);
            CalculerClassement();
            TrierClassement();
            benchmark::DoNotOptimize(ClesTri.data());
        }
    }
    etat.SetLabel("10 groupes de 15, 210 matchs chacun");
}
BENCHMARK(RecalculCompletAvecFichiers)->Unit(benchmark::kMillisecond);

void CalculPurEnMemoire(benchmark::State& etat)
{
    competition();
    const QVector<GroupeEnMemoire> groupes = LireGroupesEnMemoire();
    for (auto _ : etat)
        ClasserEnMemoire(groupes);
}
BENCHMARK(CalculPurEnMemoire)->Unit(benchmark::kMicrosecond);

// The head-to-head worst case: 24 teams played twice (552 matches) before
// any result, so that every team is level with every other.
void MatchParticulierPireCas(benchmark::State& etat)
{
    QVector<LigneClassement> equipes(24);
    for (int t = 0; t < 24; ++t)
        equipes[t].NomEquipe = QStringLiteral("Équipe %1").arg(t + 1);
    QVector<MatchLu> matchs;
    for (const TourTable& tour : TableDesRencontres(24))
        for (const RencontreTable& r : tour) {
            MatchLu m;
            m.EquipeA = QStringLiteral("Équipe %1").arg(r.first);
            m.EquipeB = QStringLiteral("Équipe %1").arg(r.second);
            matchs << m;
        }
    for (int i = 0, n = matchs.size(); i < n; ++i) {
        MatchLu retour = matchs[i];
        std::swap(retour.EquipeA, retour.EquipeB);
        matchs << retour;
    }
    ReglesClassement regles;
    for (auto _ : etat) {
        QVector<LigneClassement> lignes = equipes;
        CalculerLignes(lignes, matchs, regles);
        benchmark::DoNotOptimize(lignes.data());
    }
    etat.SetLabel("24 équipes, 552 matchs, toutes à égalité");
}
BENCHMARK(MatchParticulierPireCas)->Unit(benchmark::kMicrosecond);

} // namespace
