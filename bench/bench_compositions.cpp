// The player statistics of the line-up window over a team of 50 matches of
// 60 named players: 3000 per-match rows ("Linéaire") condensed into one row
// a player ("Condensé"), filled and totalled by the window; the target is
// under 100 ms for both views. Beside it, the same rows computed without the
// window.
//
// Each benchmark also reports its ratio to a floor measured in the same
// run: reading the team's 50 line-up records once; for the window, plus a
// plain table view over a standard model of the same rows and columns (both
// views), filled and painted.

#include "BancCompetition.h"
#include "BancPlancherVue.h"

#include "core/Compositions.h"
#include "core/Demarrage.h"
#include "engine/Compositions.h"
#include "engine/Recherches.h"
#include "platform/Grille.h"
#include "players/Evenements.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int MatchsEnPlus = 22;   // a final phase where the team plays 22 more matches

const QString Equipe = banc::nomEquipe(1, 1);

class Competition : public banc::Competition
{
public:
    Competition()
    {
        QByteArray finale;
        for (int m = 0; m < MatchsEnPlus; ++m) {
            FicheMatch f;
            f.EquipeA = Equipe;
            f.EquipeB = banc::nomEquipe(m % banc::Equipes + 1, 2);
            f.ScoreFinalA = score(4);
            f.ScoreFinalB = score(3);
            finale += EncoderEnregistrement(f);
        }
        banc::ecrireFichier(fichier(QStringLiteral("Groupe") + banc::nn(banc::Groupes + 1)), finale);
        CreerParametresGeneraux();
        CreerFichiersJoueurs();
        matchs = MatchsDeLEquipe(Equipe);
        OuvrirCompositions(Equipe);
        unsigned graine = 3;
        for (int n = 1; n <= matchs.size(); ++n) {
            TableComposition t;
            for (int i = 0; i < CompoMatch::NbJoueurs; ++i) {
                graine = graine * 1103515245u + 12345u;
                LigneComposition& l = t.lignes[i];
                l[ColCompo::Nom] = QStringLiteral("Joueur %1").arg((graine >> 8) % 90);
                l[ColCompo::Qualite] = (graine >> 12) % 4 ? QStringLiteral("T") : QStringLiteral("R");
                l[ColCompo::Buts] = QString::number((graine >> 16) % 3);
                l[ColCompo::Notes] = QString::number((graine >> 20) % 10);
            }
            EnregistrerComposition(n, t);
        }
        GroupeCourant = 1;
        OuvrirGroupe(0);
    }

    QVector<MatchEquipe> matchs;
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
    CompoMatch c1;
    CompoMatch2 c2;
    for (int n = 1; n <= competition().matchs.size(); ++n)
        LireComposition(n, c1, c2);
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void StatistiquesDeLaFenetre(benchmark::State& etat)
{
    Competition& c = competition();
    NomEquipeCourante = Equipe;
    EquipesDuMatch.clear();
    Evenements fenetre;
    fenetre.Form_Load();
    if (c.matchs.size() * CompoMatch::NbJoueurs != 3000)
        etat.SkipWithError("la liste des matchs n'a pas 50 matchs");
    fenetre.show();
    double plancher = Plancher();
    double total = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        fenetre.stats();
        fenetre.GS->repaint();
        fenetre.totalite();
        fenetre.GS->repaint();
        total += static_cast<double>(t.nsecsElapsed()) / 1e6;
    }
    fenetre.stats();
    plancher += banc::PlancherVue(*fenetre.GS);
    fenetre.totalite();
    plancher += banc::PlancherVue(*fenetre.GS);
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_au_plancher"] = etat.iterations() > 0 ? total / etat.iterations() / plancher : 0;
    etat.SetLabel("3000 lignes par match condensées par joueur (cible : moins de 100 ms)");
}
BENCHMARK(StatistiquesDeLaFenetre)->Unit(benchmark::kMillisecond);

void StatistiquesSansFenetre(benchmark::State& etat)
{
    Competition& c = competition();
    OuvrirCompositions(Equipe);
    const double plancher = Plancher();
    double total = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        const QVector<LigneStatistique> l = StatistiquesLineaires(Equipe, c.matchs);
        const QVector<LigneStatistique> k = StatistiquesCondensees(l);
        benchmark::DoNotOptimize(k.data());
        total += static_cast<double>(t.nsecsElapsed()) / 1e6;
    }
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_au_plancher"] = etat.iterations() > 0 ? total / etat.iterations() / plancher : 0;
}
BENCHMARK(StatistiquesSansFenetre)->Unit(benchmark::kMillisecond);

} // namespace
