// Opening a competition to the first paint of its match grid, and the grid
// of the largest group filled and painted, over several shapes from 8 to
// 150 teams (arguments: groups, teams a group; every group played twice).
//
// Each benchmark reports its ratio to a floor measured in the same run: a
// window of ours showing a plain QTableView over a QStandardItemModel that
// holds the same cells of the first phase, read from the same file.

#include "BancGroupes.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "matchgrid/jx.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Colonnes = 19;

// The floor's window: the first phase's records read from their file into
// a standard model, shown in a plain table view.
class FenetrePlancher : public QWidget
{
public:
    FenetrePlancher()
    {
        auto* l = new QVBoxLayout(this);
        vue = new QTableView(this);
        l->addWidget(vue);
    }
    void remplir()
    {
        const int lignes = static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
        auto* m = new QStandardItemModel(lignes, Colonnes, vue);
        FicheMatch f;
        for (int r = 1; r <= lignes; ++r) {
            Fichiers::Lire(NumeroFichier::Groupe, r, f);
            const QString textes[] = {VideSiZero(qint32(f.NumeroMatch())), TexteUtile(f.Horaire),
                                      TexteUtile(f.EquipeA), TexteUtile(f.ScoreFinalA), TexteUtile(f.ScoreFinalB),
                                      TexteUtile(f.ScoreInitialA), TexteUtile(f.ScoreInitialB),
                                      TexteUtile(f.EquipeB), TexteUtile(f.Terrain), TexteUtile(f.DateMatch()),
                                      TexteUtile(f.Arbitre)};
            for (int c = 0; c < int(std::size(textes)); ++c)
                m->setItem(r - 1, c, new QStandardItem(textes[c]));
        }
        QAbstractItemModel* ancien = vue->model();
        vue->setModel(m);
        delete ancien;
    }
    QTableView* vue;
};

void peindre(QWidget& w)
{
    w.repaint();
    QApplication::processEvents();
}

void OuvertureJusquALaPremierePeinture(benchmark::State& etat)
{
    const int groupes = static_cast<int>(etat.range(0)), equipes = static_cast<int>(etat.range(1));
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), groupes, equipes);
    qint64 ouverture = 0, sol = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        OuvrirCompetition();
        {
            jx ecran;
            ecran.resize(1280, 800);
            ecran.afficher();
            peindre(ecran);
            ouverture += t.nsecsElapsed();
            etat.PauseTiming();
            ecran.hide();
        }
        Fichiers::FermerTout();
        t.restart();
        OuvrirCompetition();
        GroupeCourant = 1;
        OuvrirGroupe(0);
        {
            FenetrePlancher plancher;
            plancher.resize(1280, 800);
            plancher.remplir();
            plancher.show();
            peindre(plancher);
            sol += t.nsecsElapsed();
            plancher.hide();
        }
        Fichiers::FermerTout();
        etat.ResumeTiming();
    }
    const double n = static_cast<double>(etat.iterations());
    etat.counters["ouverture_ms"] = ouverture / 1e6 / n;
    etat.counters["plancher_ms"] = sol / 1e6 / n;
    etat.counters["rapport_plancher"] = double(ouverture) / double(qMax<qint64>(1, sol));
    etat.SetLabel(QStringLiteral("%1 groupes de %2").arg(groupes).arg(equipes).toStdString());
    // Let go before the folder goes.
    LacherCompetition();
}
BENCHMARK(OuvertureJusquALaPremierePeinture)
    ->Args({2, 4})
    ->Args({4, 4})
    ->Args({8, 4})
    ->Args({16, 4})
    ->Args({30, 5})
    ->Args({10, 15})
    ->Args({6, 24})
    ->Unit(benchmark::kMillisecond);

// The grid of a group filled from its file and painted, with everything the
// fill left to lay out or paint; then painted again with nothing changed.
// The floor does the same with its plain view.
void RemplissageEtPeinture(benchmark::State& etat)
{
    const int groupes = static_cast<int>(etat.range(0)), equipes = static_cast<int>(etat.range(1));
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), groupes, equipes);
    jx ecran;
    ecran.resize(1280, 800);
    ecran.afficher();
    QApplication::processEvents();
    FenetrePlancher plancher;
    plancher.resize(1280, 800);
    plancher.show();
    QApplication::processEvents();

    qint64 remplissage = 0, repeinte = 0, solRemplissage = 0, solRepeinte = 0;
    int phase = 0;
    for (auto _ : etat) {
        phase = 1 - phase; // another group each time: a whole fill
        QElapsedTimer t;
        t.start();
        ecran.choisirPhase(phase);
        peindre(*ecran.G1->viewport());
        remplissage += t.nsecsElapsed();
        t.restart();
        ecran.G1->viewport()->repaint();
        repeinte += t.nsecsElapsed();
        etat.PauseTiming();
        t.restart();
        plancher.remplir();
        peindre(*plancher.vue->viewport());
        solRemplissage += t.nsecsElapsed();
        t.restart();
        plancher.vue->viewport()->repaint();
        solRepeinte += t.nsecsElapsed();
        etat.ResumeTiming();
    }
    if (ecran.G1->nombreLignes() != equipes * (equipes - 1))
        etat.SkipWithError("the grid does not show every match of the group");
    const double n = static_cast<double>(etat.iterations());
    etat.counters["remplissage_ms"] = remplissage / 1e6 / n;
    etat.counters["plancher_remplissage_ms"] = solRemplissage / 1e6 / n;
    etat.counters["rapport_remplissage"] = double(remplissage) / double(qMax<qint64>(1, solRemplissage));
    etat.counters["repeinte_ms"] = repeinte / 1e6 / n;
    etat.counters["plancher_repeinte_ms"] = solRepeinte / 1e6 / n;
    etat.counters["rapport_repeinte"] = double(repeinte) / double(qMax<qint64>(1, solRepeinte));
    etat.SetLabel(QStringLiteral("%1 groupes de %2").arg(groupes).arg(equipes).toStdString());
    ecran.hide();
    Fichiers::FermerTout();
    LacherCompetition();
}
// From 8 to 150 teams: groups of 4 to 24 teams (12 to 552 rows), and the
// same 150 teams as many small groups or a few large ones.
BENCHMARK(RemplissageEtPeinture)
    ->Args({2, 4})
    ->Args({4, 4})
    ->Args({4, 8})
    ->Args({4, 12})
    ->Args({4, 16})
    ->Args({5, 20})
    ->Args({6, 24})
    ->Args({8, 5})
    ->Args({30, 5})
    ->Args({10, 15})
    ->Unit(benchmark::kMillisecond);

} // namespace
