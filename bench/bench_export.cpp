// The Excel export of a grid against libxlsxwriter alone writing the same
// cells: the match grid's size (552 rows of 19 columns) and a standings
// table shape (40 rows of 12 columns, five header rows' worth of groups),
// each timed with the floor measured in the same run. Target: the export
// takes at most 1.5 times the floor.

#include "platform/FormatsEchange.h"
#include "platform/Grille.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

namespace {

void Remplir(Grille& g, int lignes, int colonnes)
{
    SuspensionAffichage suspension(g);
    g.definirNombreColonnes(colonnes);
    g.definirNombreLignes(lignes);
    for (int c = 1; c <= colonnes; ++c)
        g.definirTexte(c, 0, QStringLiteral("Colonne %1").arg(c));
    g.definirCouleurFond(Plage::colonnes(4, 5), 0xFFFFEC);
    for (int l = 1; l <= lignes; ++l) {
        for (int c = 1; c <= colonnes; ++c)
            g.definirTexte(c, l, c % 4 == 0 ? QString::number((l * 7 + c) % 13)
                                            : QStringLiteral("Équipe %1-%2").arg((l * 7919 + c) % 997).arg(c));
        if (l % 3 == 0)
            g.definirCouleurFond(Plage::bloc(4, l, 5, l), 0xFF0000);
    }
}

// libxlsxwriter alone: the same texts and numbers, no formats.
qint64 Plancher(const Grille& g, const QString& chemin)
{
    QElapsedTimer t;
    t.start();
    lxw_workbook* wb = workbook_new(QFile::encodeName(chemin).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Pelmaradine");
    for (int l = 0; l <= g.nombreLignes(); ++l)
        for (int c = 1; c <= g.nombreColonnes(); ++c) {
            const QString s = g.texte(c, l);
            bool nombre = false;
            const double v = s.toDouble(&nombre);
            if (nombre && l > 0)
                worksheet_write_number(ws, lxw_row_t(l), lxw_col_t(c - 1), v, nullptr);
            else
                worksheet_write_string(ws, lxw_row_t(l), lxw_col_t(c - 1), s.toUtf8().constData(), nullptr);
        }
    workbook_close(wb);
    return t.nsecsElapsed();
}

void Exporter(benchmark::State& etat, int lignes, int colonnes)
{
    QTemporaryDir dossier;
    Grille g;
    Remplir(g, lignes, colonnes);
    const QString chemin = dossier.filePath(QStringLiteral("e.xlsx"));
    qint64 export_ = 0, plancher = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        EcrireClasseur(g, EtendueGrille(g, true, false), chemin, QStringLiteral("Pelmaradine"));
        export_ += t.nsecsElapsed();
        etat.PauseTiming();
        plancher += Plancher(g, chemin);
        etat.ResumeTiming();
    }
    etat.counters["export_ms"] = export_ / 1e6 / etat.iterations();
    etat.counters["plancher_ms"] = plancher / 1e6 / etat.iterations();
    etat.counters["rapport"] = double(export_) / double(qMax<qint64>(1, plancher));
}

void GrilleDesMatchs(benchmark::State& etat) { Exporter(etat, 552, 19); }
void PetitClassement(benchmark::State& etat) { Exporter(etat, 40, 12); }

} // namespace

BENCHMARK(GrilleDesMatchs)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PetitClassement)->Unit(benchmark::kMillisecond)->Iterations(50);
