// Recomputing and ordering the standings of every group of a largest
// competition: 150 teams in 10 groups of 15 played twice, every result
// entered. The full run does what a standings view does for each group
// (open the group's files, compute and write the team records, order the
// teams); the pure run does the same computation on records already in
// memory.

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Calendrier.h"
#include "engine/Classement.h"
#include "engine/MatchsRetour.h"
#include "engine/TriClassement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Groupes = 10;
constexpr int Equipes = 15;
constexpr int MatchsAllerRetour = Equipes * (Equipes - 1);

void ecrireFichier(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) {
        fprintf(stderr, "Écriture impossible : %s\n", qPrintable(chemin));
        std::exit(1);
    }
}

QString nn(int g)
{
    return QStringLiteral("%1").arg(g, 2, 10, QChar(u'0'));
}

// The competition, laid out by the engine itself: round robins, return
// legs, then a result for every match.
class Competition
{
public:
    Competition()
    {
        DossierCourant = m_dossier.path();
        DossierProgramme = m_dossier.path();
        DossierCompetition = QStringLiteral("Banc~KVX");
        NomCompetition = QStringLiteral("Banc");
        const QString dossier = m_dossier.path() + u'/' + DossierCompetition;
        QDir().mkpath(dossier);

        Bareme b;
        b.PtsVictoire = 3; b.PtsNulVierge = 2; b.PtsDefaite = 1; b.ButsForfait = 3;
        b.NbGroupes = Groupes; b.Mode[0] = 1;
        b.PtsVictoireTab = 2; b.PtsNulAvecButs = 2; b.PtsDefaiteTab = 1;
        ecrireFichier(dossier + QStringLiteral("/Points.XKV"), EncoderEnregistrement(b));
        int numero = 0;
        for (int g = 1; g <= Groupes; ++g) {
            QByteArray equipes;
            for (int t = 1; t <= Equipes; ++t) {
                LigneClassement l;
                l.NomEquipe = QStringLiteral("Équipe %1 du groupe %2").arg(t).arg(g);
                l.Groupe = static_cast<qint16>(g);
                l.NumeroEquipe = static_cast<qint16>(++numero);
                equipes += EncoderEnregistrement(l);
            }
            ecrireFichier(dossier + QStringLiteral("/CLASSE") + nn(g), equipes);
            QByteArray matchs;
            for (int m = 0; m < MatchsAllerRetour / 2; ++m)
                matchs += EncoderEnregistrement(FicheMatch{});
            ecrireFichier(dossier + QStringLiteral("/Groupe") + nn(g), matchs);
        }
        if (!OuvrirCompetition()) {
            fprintf(stderr, "Ouverture de la compétition impossible\n");
            std::exit(1);
        }

        unsigned graine = 7;
        for (int g = 1; g <= Groupes; ++g) {
            GroupeCourant = g;
            OuvrirGroupe(0);
            EcrireCalendrierGroupe();
            CreerMatchsRetour(MatchsAllerRetour / 2);
            for (int m = 1; m <= MatchsAllerRetour; ++m) {
                Fichiers::Lire(NumeroFichier::Groupe, m, TamponFicheMatch);
                graine = graine * 1103515245u + 12345u;
                TamponFicheMatch.ScoreFinalA = QString::number((graine >> 16) % 5);
                TamponFicheMatch.ScoreFinalB = QString::number((graine >> 20) % 4);
                Fichiers::Ecrire(NumeroFichier::Groupe, m, TamponFicheMatch);
            }
        }
        NbMatchsGroupe = MatchsAllerRetour;
    }

private:
    QTemporaryDir m_dossier;
};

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
    // Every group's records, read once.
    struct Groupe { QVector<LigneClassement> lignes; QVector<MatchLu> matchs; };
    QVector<Groupe> groupes;
    for (int g = 1; g <= Groupes; ++g) {
        GroupeCourant = g;
        OuvrirGroupe(0);
        Groupe gr;
        for (int r = 1; r <= NbEquipesGroupe; ++r) {
            LigneClassement l;
            Fichiers::Lire(NumeroFichier::Classe, r, l);
            gr.lignes << l;
        }
        gr.matchs = LireMatchsPhase(NbMatchsGroupe);
        groupes << gr;
    }
    ReglesClassement regles;
    Fichiers::Lire(NumeroFichier::Points, 1, regles.bareme);
    regles.bonus = TamponPointsBonus;
    std::array<qint16, 16> colonnes{};
    std::array<QString, 16> sens;
    for (auto _ : etat) {
        for (Groupe& g : groupes) {
            QVector<LigneClassement> lignes = g.lignes;
            CalculerLignes(lignes, g.matchs, regles);
            QVector<LigneCles> cles = ConstruireClesTri(lignes, TamponAgencement, false, colonnes, sens);
            TrierLignesCles(cles, sens);
            benchmark::DoNotOptimize(cles.data());
        }
    }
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Fichiers::FermerTout();
    return 0;
}
