// Printing the match grid as the user does, for a short job and a long
// one: a group of 15 teams played once (105 rows, two pages) and a group
// of 24 played twice (552 rows). Each job runs from the click on the
// match grid's print button, through "Options d'impression", to its end:
// the preview shown and painted ("Aperçu", range 0), or the grid printed
// to a PDF file ("Imprimer", range 1). The first job of the run is
// reported apart: the program's printer is made then. The target of a
// short job is near the per-page cost of a long one (about 8 ms a page).
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: the group's match file read, plus a plain table view over a
// standard model of the grid's rows, filled and painted.

#include "BancGroupes.h"
#include "BancPlancherVue.h"

#include "core/Etat.h"
#include "core/Fichiers.h"
#include "matchgrid/jx.h"
#include "output/Imprit2.h"
#include "output/apercu.h"
#include "platform/ApercuGrille.h"
#include "platform/Grille.h"
#include "platform/Imprimante.h"
#include "platform/Polices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

struct Groupe
{
    int equipes;
    bool retour;
};

const Groupe Groupes[] = {{15, false}, {24, true}};

// Every match of the open group played, as results entered are.
void JouerLesMatchs()
{
    unsigned graine = 3;
    const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
    for (qint64 m = 1; m <= n; ++m) {
        FicheMatch f;
        Fichiers::Lire(NumeroFichier::Groupe, m, f);
        graine = graine * 1103515245u + 12345u;
        f.ScoreFinalA = QString::number((graine >> 16) % 5);
        f.ScoreFinalB = QString::number((graine >> 20) % 4);
        Fichiers::Ecrire(NumeroFichier::Groupe, m, f);
    }
}

// Runs `geste` once on the first modal window of type T that is active,
// from the loop of the modal windows themselves.
template <class T> class SurLaFenetre
{
public:
    explicit SurLaFenetre(std::function<void(T&)> geste) : m_geste(std::move(geste))
    {
        m_attente.setInterval(0);
        QObject::connect(&m_attente, &QTimer::timeout, [this] {
            if (T* w = dynamic_cast<T*>(QApplication::activeModalWidget())) {
                m_attente.stop();
                m_geste(*w);
            }
        });
        m_attente.start();
    }

private:
    std::function<void(T&)> m_geste;
    QTimer m_attente;
};

// One job from the match grid's print button; milliseconds to its end,
// the pages of the job in `pages`.
double Travail(jx& ecran, bool pdf, const QString& fichierPdf, int& pages)
{
    QElapsedTimer t;
    double duree = 0;
    SurLaFenetre<apercu> apercuVu([&](apercu& a) {
        // Shown: its window on the screen, then its pages painted.
        for (int n = 0; n < 10000 && !(a.windowHandle() && a.windowHandle()->isExposed()); ++n)
            QApplication::processEvents();
        a.vimpr->viewport()->repaint();
        duree = t.nsecsElapsed() / 1e6;
        pages = a.vimpr->nombrePages();
        a.reject();
    });
    SurLaFenetre<Imprit2> options([&](Imprit2& o) {
        if (pdf) {
            ImprimanteCourante().setOutputFileName(fichierPdf);
            o.Bt1[3]->click();
            duree = t.nsecsElapsed() / 1e6;
            pages = o.NbPagesAImprimer;
        } else {
            o.Bt1[2]->click();
        }
        o.reject();
    });
    t.start();
    ecran.Bt[8]->click();
    return duree;
}

void Impression(benchmark::State& etat)
{
    const Groupe& groupe = Groupes[etat.range(0)];
    const bool pdf = etat.range(1) == 1;
    InstallerPolicesProgramme();
    InstallerImprit2();
    QTemporaryDir dossier;
    PreparerCompetitionGroupes(dossier.path(), 1, groupe.equipes, groupe.retour);
    GroupeCourant = 1;
    OuvrirGroupe(0);
    JouerLesMatchs();
    const QString fichierPdf = dossier.filePath(QStringLiteral("grille.pdf"));
    {
        jx ecran;
        ecran.resize(1280, 800);
        ecran.afficher();
        QApplication::processEvents();
        const int lignes = ecran.G1->nombreLignes();

        int pages = 0;
        static bool premierTravailFait = false;
        const double premier = Travail(ecran, pdf, fichierPdf, pages);
        const bool premierDuProgramme = !premierTravailFait;
        premierTravailFait = true;
        double total = 0;
        for (auto _ : etat)
            total += Travail(ecran, pdf, fichierPdf, pages);
        if (pages < 1 || (pdf && QFileInfo(fichierPdf).size() == 0))
            etat.SkipWithError("rien n'a été imprimé");

        const double duree = total / qMax<qint64>(1, etat.iterations());
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(
            Fichiers::LireBloc(NumeroFichier::Groupe, 1, Fichiers::NombreEnregistrements(NumeroFichier::Groupe)));
        const double lecture = t.nsecsElapsed() / 1e6;
        const double plancher = lecture + banc::PlancherVue(*ecran.G1);
        etat.counters["travail_ms"] = duree;
        if (premierDuProgramme)
            etat.counters["premier_travail_du_programme_ms"] = premier;
        etat.counters["pages"] = pages;
        etat.counters["ms_par_page"] = duree / qMax(1, pages);
        etat.counters["plancher_ms"] = plancher;
        etat.counters["rapport_plancher"] = duree / plancher;
        etat.SetLabel(QStringLiteral("%1, %2 lignes").arg(pdf ? "PDF" : "aperçu").arg(lignes).toStdString());
        ecran.hide();
    }
    Fichiers::FermerTout();
    LacherCompetition();
}
BENCHMARK(Impression)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"groupe", "pdf"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace
