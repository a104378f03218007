// The grid with the match grid's size: 552 rows of 19 columns filled with
// texts, colours and tags, then painted once; and a sort on two keys.
// Targets: fill and first paint under 20 ms, sort under 10 ms, under 5 MB
// more memory for the grid.

#include "platform/Grille.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lignes = 552, Colonnes = 19;

long MemoireResidente()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> champs = f.readAll().split(' ');
    return champs.size() > 1 ? champs[1].toLong() * 4096 : 0;
}

void Remplir(Grille& g)
{
    SuspensionAffichage suspension(g);
    g.definirNombreColonnes(Colonnes);
    g.definirNombreLignes(Lignes);
    for (int c = 1; c <= Colonnes; ++c)
        g.definirTexte(c, 0, QStringLiteral("Colonne %1").arg(c));
    g.definirCouleurFond(Plage::colonnes(4, 5), 0xFFFFEC);
    g.definirCouleurTexte(Plage::colonnes(4, 5), 0x0000FF);
    for (int l = 1; l <= Lignes; ++l) {
        for (int c = 1; c <= Colonnes; ++c)
            g.definirTexte(c, l, QStringLiteral("Équipe %1-%2").arg((l * 7919 + c) % 997).arg(c));
        g.definirTag(3, l, QStringLiteral("V - %1").arg(l));
        g.definirTag(8, l, QStringLiteral("P - %1").arg(l));
        g.definirCouleurFond(Plage::cellule(1, l), l % 2 ? 0xF4F4F4 : 0xFFFFFF);
        g.definirCouleurFond(Plage::cellule(2, l), 0xE1FFFF);
        if (l % 3 == 0)
            g.definirCouleurFond(Plage::bloc(4, l, 5, l), 0xFF0000);
    }
}

void RemplirEtAfficher(benchmark::State& etat)
{
    // The window the grids show in, shown once (its backing store is the
    // window's, not the grid's), and one grid made first so that what Qt
    // loads once (fonts, style) is not counted.
    QWidget fenetre;
    fenetre.resize(1200, 700);
    fenetre.show();
    {
        Grille essai(&fenetre);
        essai.resize(1200, 700);
        essai.show();
        Remplir(essai);
        essai.repaint();
    }
    QApplication::processEvents();
    long croissance = -1;
    qint64 remplissage = 0, peinture = 0;
    for (auto _ : etat) {
        const long avant = MemoireResidente();
        auto* g = new Grille(&fenetre);
        g->resize(1200, 700);
        g->show();
        QElapsedTimer t;
        t.start();
        Remplir(*g);
        remplissage += t.nsecsElapsed();
        g->repaint();
        peinture += t.nsecsElapsed();
        if (croissance < 0)   // the first grid, before any memory is reused
            croissance = MemoireResidente() - avant;
        etat.PauseTiming();
        delete g;
        QApplication::processEvents();
        etat.ResumeTiming();
    }
    etat.counters["memoire_Mo"] = croissance / (1024.0 * 1024.0);
    etat.counters["remplissage_ms"] = remplissage / 1e6 / etat.iterations();
    etat.counters["remplissage_peinture_ms"] = peinture / 1e6 / etat.iterations();
}
BENCHMARK(RemplirEtAfficher)->Unit(benchmark::kMillisecond)->Iterations(20);

void TrierDeuxCles(benchmark::State& etat)
{
    Grille g;
    g.resize(1200, 700);
    g.show();
    Remplir(g);
    bool croissant = true;
    for (auto _ : etat) {
        g.trier(Plage::tout(), {CleTri{3, croissant}, CleTri{4, !croissant}});
        croissant = !croissant;
    }
}
BENCHMARK(TrierDeuxCles)->Unit(benchmark::kMillisecond);

} // namespace
