// The update of the first final phase (Ctrl + A) in the largest tournament
// of mode 1: 150 teams, ten groups of fifteen, every group match played.
// One iteration runs the command as the menu does: the grid saved, the
// counts of unplayed matches, the standings of the groups named by the
// qualifier labels, the 75 matches written, the phase list and the grid
// filled again.

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "home/Creation.h"
#include "matchgrid/jx.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Groupes = 10;
constexpr int Equipes = 15;

// The competition made as the creation wizard makes it, then every group
// match played (the team named first in its group wins), then opened.
void PreparerCompetition(const QString& racine)
{
    Demarrer(racine, racine, racine);
    DossierCourant = racine;
    CompetitionEnCreation c;
    c.nom = QStringLiteral("Banc");
    c.chemin = CreerDossierCompetition(racine, QStringLiteral("Banc~KVX"));
    c.mode = 1;
    c.G = Groupes;
    c.T = Equipes;
    int compteur = 0;
    for (int g = 1; g <= Groupes; ++g) {
        QStringList noms;
        for (int t = 1; t <= Equipes; ++t)
            noms << QStringLiteral("Équipe %1.%2").arg(g).arg(t, 2, 10, QChar(u'0'));
        EcrireGroupe(c, g, noms, compteur);
    }
    EcrireFinCreation(c);
    FermerFichiersCompetition();

    DossierCompetition = QStringLiteral("Banc~KVX");
    NomCompetition = QStringLiteral("Banc");
    OuvrirCompetition();
    for (int g = 1; g <= Groupes; ++g) {
        GroupeCourant = g;
        OuvrirGroupe(0);
        const int n = static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
        for (int r = 1; r <= n; ++r) {
            FicheMatch& f = TamponFicheMatch;
            Fichiers::Lire(NumeroFichier::Groupe, r, f);
            const bool a = TexteUtile(f.EquipeA) < TexteUtile(f.EquipeB);
            f.ScoreFinalA = a ? QStringLiteral("2") : QStringLiteral("0");
            f.ScoreFinalB = a ? QStringLiteral("0") : QStringLiteral("2");
            Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
        }
    }
    GroupeCourant = 1;
    OuvrirGroupe(0);
}

void BM_ActualiserPremiereFinale(benchmark::State& state)
{
    QTemporaryDir dossier;
    PreparerCompetition(dossier.path());
    jx ecran;
    ecran.resize(1280, 800);
    ecran.afficher();
    QApplication::processEvents();
    ecran.choisirPhase(Groupes);   // "Finale n° 1"

    for (auto _ : state) {
        ecran.Bt_Click(14);
        benchmark::DoNotOptimize(ecran.G1->nombreLignes());
    }
    // Every team of the phase is a team of the groups, no label is left.
    bool rempli = ecran.lm->currentItem()->text() == QStringLiteral("Finale n° 1") && ecran.G1->nombreLignes() == 75;
    for (int r = 1; r <= ecran.G1->nombreLignes(); ++r)
        for (int col : {3, 8})
            rempli = rempli && ecran.G1->texte(col, r).startsWith(QStringLiteral("Équipe "));
    if (!rempli)
        state.SkipWithError("the first final phase was not filled");
    ecran.hide();
    Fichiers::FermerTout();
}
BENCHMARK(BM_ActualiserPremiereFinale)->Unit(benchmark::kMillisecond);

} // namespace
