// Printing a grid: the page count that every refresh of the print options
// makes, and the whole grid printed to PDF, for grids of three shapes: the
// match grid of the largest competition (552 rows of 19 columns, few large
// groups), a standings grid of every team (150 rows of 24 columns), and
// the grid of one small group (12 rows of 8 columns, many small groups);
// and every page painted as the preview shows it.
// Targets: the count of the largest under 30 ms, its PDF and its preview
// at most 15 ms a page.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: reading every cell's text of the same grid once.

#include "platform/Grille.h"
#include "platform/ImpressionGrille.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Forme
{
    int lignes, colonnes;
};

const Forme Formes[] = {{552, 19}, {150, 24}, {12, 8}};

void Remplir(Grille& g, const Forme& f)
{
    SuspensionAffichage suspension(g);
    g.definirNombreColonnes(f.colonnes);
    g.definirNombreLignes(f.lignes);
    g.definirLargeurColonne(-1, 900);
    for (int c = 1; c <= f.colonnes; ++c)
        g.definirTexte(c, 0, QStringLiteral("Colonne %1").arg(c));
    for (int l = 1; l <= f.lignes; ++l) {
        for (int c = 1; c <= f.colonnes; ++c)
            g.definirTexte(c, l, QStringLiteral("Équipe %1").arg((l * 7919 + c) % 997));
        if (l % 3 == 0)
            g.definirCouleurFond(Plage::bloc(4, l, 5, l), 0xFF0000);
    }
    // The settings of the match grid's default record: titles, page
    // numbers, automatic layout.
    ReglagesImpression& r = g.reglagesImpression();
    r.entete = QStringLiteral("/fn\"Times New Roman\"/fz\"16\"/fb1/fi0/fu0/cCoupe/n /n /n/fn\"Times New Roman\"/fz\"14\" "
                              "/fb1/fi0 /fu0/cGroupe 01/n /n ");
    r.pied = QStringLiteral("/n/fn\"Times New Roman\"/fz\"8\"/fb0/fi0 /fu0/l/p // /pc");
    r.centrerH = true;
    r.genreEchelle = EchelleImpression::Automatique;
    r.agencementAuto = true;
}

// Every cell's text read once: the least a layout of the grid could cost.
double Plancher(const Grille& g)
{
    QElapsedTimer t;
    t.start();
    qsizetype total = 0;
    for (int l = 0; l <= g.nombreLignes(); ++l)
        for (int c = 1; c <= g.nombreColonnes(); ++c)
            total += g.texte(c, l).size();
    benchmark::DoNotOptimize(total);
    return qMax<qint64>(1, t.nsecsElapsed()) / 1e6;
}

void NombreDePages(benchmark::State& etat)
{
    const Forme& f = Formes[etat.range(0)];
    Grille g;
    Remplir(g, f);
    const QPageSize a4(QPageSize::A4);
    int pages = 0;
    QElapsedTimer t;
    t.start();
    for (auto _ : etat)
        pages = MiseEnPageGrille(g, a4).nombrePages();
    const double duree = t.nsecsElapsed() / 1e6 / etat.iterations();
    const double plancher = Plancher(g);
    etat.counters["pages"] = pages;
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
    etat.SetLabel(QStringLiteral("%1 x %2").arg(f.lignes).arg(f.colonnes).toStdString());
}
BENCHMARK(NombreDePages)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void ImpressionPdf(benchmark::State& etat)
{
    const Forme& f = Formes[etat.range(0)];
    Grille g;
    Remplir(g, f);
    QTemporaryDir dossier;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(dossier.filePath(QStringLiteral("grille.pdf")));
    QElapsedTimer t;
    t.start();
    for (auto _ : etat)
        ImprimerFeuilleSur(g, pdf);
    const double duree = t.nsecsElapsed() / 1e6 / etat.iterations();
    const double plancher = Plancher(g);
    const int pages = MiseEnPageGrille(g, pdf.pageLayout().pageSize()).nombrePages();
    etat.counters["pages"] = pages;
    etat.counters["ms_par_page"] = duree / pages;
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
    etat.SetLabel(QStringLiteral("%1 x %2").arg(f.lignes).arg(f.colonnes).toStdString());
}
BENCHMARK(ImpressionPdf)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every page painted as the preview shows it at 100 %: on an image of the
// screen's resolution, antialiased.
void ApercuPages(benchmark::State& etat)
{
    const Forme& f = Formes[etat.range(0)];
    Grille g;
    Remplir(g, f);
    const MiseEnPageGrille mise(g, QPageSize(QPageSize::A4));
    const double echelle = 96.0 / 1440;
    QImage image(qRound(mise.taillePage().width() * echelle), qRound(mise.taillePage().height() * echelle),
                 QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer t;
    t.start();
    for (auto _ : etat)
        for (int n = 1; n <= mise.nombrePages(); ++n) {
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(echelle, echelle);
            mise.dessinerPage(p, n);
        }
    const double duree = t.nsecsElapsed() / 1e6 / etat.iterations();
    const double plancher = Plancher(g);
    etat.counters["pages"] = mise.nombrePages();
    etat.counters["ms_par_page"] = duree / mise.nombrePages();
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
    etat.SetLabel(QStringLiteral("%1 x %2").arg(f.lignes).arg(f.colonnes).toStdString());
}
BENCHMARK(ApercuPages)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
