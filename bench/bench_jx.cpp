// The match grid showing the biggest group of the largest competition: six
// groups of 24 teams played over two legs (552 matches a group). One
// iteration chooses a group in the phase list (its files opened, the grid
// filled, the buttons brought in line) and paints the grid.

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Calendrier.h"
#include "engine/MatchsRetour.h"
#include "matchgrid/jx.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Groupes = 6;
constexpr int Equipes = 24;

void EcrireFichier(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

// The competition folder, written as a new competition is, then opened.
void PreparerCompetition(const QString& racine)
{
    Demarrer(racine, racine, racine);
    DossierCourant = racine;
    DossierCompetition = QStringLiteral("Banc~KVX");
    NomCompetition = QStringLiteral("Banc");
    CheminCompetition = racine + QStringLiteral("/Banc~KVX");
    QDir().mkpath(CheminCompetition);

    Bareme b;
    b.PtsVictoire = 3;
    b.PtsNulVierge = 1;
    b.ButsForfait = 3;
    b.NbGroupes = Groupes;
    b.Mode[0] = 1;
    EcrireFichier(CheminCompetition + QStringLiteral("/Points.XKV"), EncoderEnregistrement(b));
    for (int g = 1; g <= Groupes; ++g) {
        QByteArray equipes;
        for (int t = 1; t <= Equipes; ++t) {
            LigneClassement l;
            l.NomEquipe = QStringLiteral("Équipe %1.%2").arg(g).arg(t);
            l.Groupe = static_cast<qint16>(g);
            l.NumeroEquipe = static_cast<qint16>((g - 1) * Equipes + t);
            equipes += EncoderEnregistrement(l);
        }
        EcrireFichier(CheminCompetition + u'/' + NomFichierClasse(g), equipes);
    }

    OuvrirCompetition();
    TamponParametres.fixerEntier(Parametres::AllerRetour, 1);
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    const int aller = Equipes * (Equipes - 1) / 2;
    for (int g = 1; g <= Groupes; ++g) {
        GroupeCourant = g;
        OuvrirGroupe(1);
        for (int r = 1; r <= aller; ++r)
            Fichiers::Ecrire(NumeroFichier::Groupe, r, FicheMatch{});
        EcrireCalendrierGroupe();
        CreerMatchsRetour(aller);
    }
    OuvrirCompetition();
}

void BM_GrilleDuPlusGrandGroupe(benchmark::State& state)
{
    QTemporaryDir dossier;
    PreparerCompetition(dossier.path());
    jx ecran;
    ecran.resize(1280, 800);
    ecran.afficher();
    QApplication::processEvents();

    int phase = 0;
    for (auto _ : state) {
        phase = 1 - phase;   // another group each time: a whole fill
        ecran.choisirPhase(phase);
        ecran.G1->viewport()->repaint();
        benchmark::DoNotOptimize(ecran.G1->nombreLignes());
    }
    if (ecran.G1->nombreLignes() != 552)
        state.SkipWithError("the group does not show 552 rows");
    ecran.hide();
    Fichiers::FermerTout();
}
BENCHMARK(BM_GrilleDuPlusGrandGroupe)->Unit(benchmark::kMillisecond);

} // namespace
