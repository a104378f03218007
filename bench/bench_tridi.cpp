// The team rankings over a largest competition: 150 teams of 60 named
// players in 10 groups of 15 played twice, every result entered, and the
// two final phases of a classic tournament (75 matches each, all played).
// "Buts Marqués" over "Ensemble du Tournoi" with the final phases reads
// every phase file once per ranking; the target is well under 300 ms. The
// per-team search of the engine is measured beside it for comparison.
// The window "Tris divers" is timed as the user meets it: "Ensemble du
// Tournoi" ticked, from the click on a goal theme to the grid filled and
// painted; the target is under 50 ms.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: reading every phase file and team file once; for the window, plus a
// plain table view over a standard model of the grid's rows, filled and
// painted.

#include "BancFinales.h"
#include "BancPlancherVue.h"

#include "core/Etat.h"
#include "engine/Recherches.h"
#include "engine/ClassementGeneral.h"
#include "engine/TrisDivers.h"
#include "platform/Grille.h"
#include "standings/tridi.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

using banc::Equipes;
using banc::Groupes;
using banc::nomEquipe;

class Competition : public banc::CompetitionAvecFinales
{
public:
    Competition()
    {
        banc::ecrireJoueurs(*this, 5, [](JoueursEquipe& j1, JoueursEquipe2&, int i, unsigned graine) {
            j1.Buts[i] = static_cast<qint16>((graine >> 16) % 4);
        });
    }
};

Competition& competition()
{
    static Competition c;
    return c;
}

// Every phase file and team file read once.
double Plancher()
{
    return banc::LireFichiersDesPhases(competition());
}

// Times the loop of `etat` and reports it against the floor, read
// `lectures` times (once for each reading of the whole competition the
// work asks for).
template <class F> void Mesurer(benchmark::State& etat, F&& f, int lectures = 1)
{
    competition();
    QElapsedTimer t;
    t.start();
    for (auto _ : etat)
        f();
    const double duree = t.nsecsElapsed() / 1e6 / qMax<qint64>(1, etat.iterations());
    const double plancher = Plancher() * lectures;
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
}

void ButsMarquesToutLeTournoi(benchmark::State& etat)
{
    competition();
    OptionsTri o;
    o.theme = Theme::ButsMarques;
    o.toutLeTournoi = true;
    o.phasesFinales = true;
    Mesurer(etat, [&] {
        const TableTri t = ClasserEquipes(o);
        if (t.lignes.size() != Groupes * Equipes)
            etat.SkipWithError("classement incomplet");
        benchmark::DoNotOptimize(t.lignes.data());
    });
    etat.SetLabel("150 équipes, 2100 matchs de groupe, 150 de phases finales");
}
BENCHMARK(ButsMarquesToutLeTournoi)->Unit(benchmark::kMillisecond);

void VictoiresAvecPhasesFinales(benchmark::State& etat)
{
    competition();
    OptionsTri o;
    o.toutLeTournoi = true;
    o.phasesFinales = true;
    Mesurer(etat, [&] {
        const TableTri t = ClasserEquipes(o);
        benchmark::DoNotOptimize(t.lignes.data());
    });
}
BENCHMARK(VictoiresAvecPhasesFinales)->Unit(benchmark::kMillisecond);

// For comparison: one search of the engine per team, each reading every
// phase file (its floor is one reading of the files a search).
void ButsMarquesRechercheParEquipe(benchmark::State& etat)
{
    competition();
    Mesurer(etat, [] {
        for (int g = 1; g <= Groupes; ++g)
            for (int t = 1; t <= Equipes; ++t) {
                QString nom = nomEquipe(t, g);
                ResultatMatchParticulier(0, nom, true, 0, 1);
                benchmark::DoNotOptimize(CumulParticulier1);
            }
    }, Groupes * Equipes);
}
BENCHMARK(ButsMarquesRechercheParEquipe)->Unit(benchmark::kMillisecond);

void ClassementGeneralModeUn(benchmark::State& etat)
{
    competition();
    Mesurer(etat, [] {
        const TableGenerale t = ClassementGeneralDuTournoi();
        benchmark::DoNotOptimize(t.lignes.data());
    });
}
BENCHMARK(ClassementGeneralModeUn)->Unit(benchmark::kMillisecond);

// A click of the left button on `w` at `p`, pressed then released.
void Cliquer(QWidget* w, const QPoint& p)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// A click on theme `position` of the window's list, then every event it
// left to run (the grid's paint among them).
void CliquerTheme(tridi& f, int position)
{
    Cliquer(f.lm->viewport(), f.lm->visualItemRect(f.lm->item(position)).center());
    QApplication::processEvents();
}

// The window shown over group 1, "Ensemble du Tournoi" ticked; from the
// click on "Buts Marqués" (range 0) or "Buts Encaissés" (range 1) to the
// grid filled and painted. Another theme is chosen between two
// measures, out of the timing. The first click after the opening is
// reported apart: the rankings read the files then.
void FenetreButsToutLeTournoi(benchmark::State& etat)
{
    competition();
    GroupeCourant = 1;
    OuvrirGroupe(0);
    const int theme = Theme::ButsMarques - 1 + static_cast<int>(etat.range(0));
    double premier = 0;
    qint64 total = 0;
    int lignes = 0;
    {
        tridi f;
        f.Form_Load();
        f.show();
        QApplication::processEvents();
        Cliquer(f.cho[0], f.cho[0]->rect().center());
        QApplication::processEvents();
        if (!f.cho[0]->isChecked())
            etat.SkipWithError("« Ensemble du Tournoi » n'est pas coché");
        premier = banc::DureeMs([&] { CliquerTheme(f, theme); });
        for (auto _ : etat) {
            etat.PauseTiming();
            CliquerTheme(f, 0);
            etat.ResumeTiming();
            QElapsedTimer t;
            t.start();
            CliquerTheme(f, theme);
            total += t.nsecsElapsed();
        }
        // The other way round: the theme chosen, then the box ticked.
        QElapsedTimer c;
        qint64 coche = 0;
        for (int k = 0; k < 5; ++k) {
            Cliquer(f.cho[0], f.cho[0]->rect().center());
            QApplication::processEvents();
            c.start();
            Cliquer(f.cho[0], f.cho[0]->rect().center());
            QApplication::processEvents();
            coche += c.nsecsElapsed();
        }
        const double duree_coche = coche / 5e6;
        lignes = f.G1->nombreLignes();
        if (lignes != banc::Groupes * banc::Equipes || f.lm->currentRow() != theme)
            etat.SkipWithError("la grille ne montre pas les 150 équipes du thème");
        const double duree = total / 1e6 / qMax<qint64>(1, etat.iterations());
        const double plancher = Plancher() + banc::PlancherVue(*f.G1);
        etat.counters["premier_clic_ms"] = premier;
        etat.counters["clic_ms"] = duree;
        etat.counters["plancher_ms"] = plancher;
        etat.counters["rapport_plancher"] = duree / plancher;
        etat.counters["rapport_premier_clic"] = premier / plancher;
        etat.counters["coche_ms"] = duree_coche;
        etat.counters["rapport_coche"] = duree_coche / plancher;
        f.reject();
    }
    etat.counters["lignes"] = lignes;
    etat.SetLabel(etat.range(0) == 0 ? "Buts Marqués, 150 équipes" : "Buts Encaissés, 150 équipes");
}
BENCHMARK(FenetreButsToutLeTournoi)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
