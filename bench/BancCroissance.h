#pragma once

// How a computation grows with the competition: 8 to 150 teams (the most a
// competition holds) in groups of 4, the last ones of 3 where the count
// asks, every group played over two legs, 60 named players a team. Each
// size is made in a temporary folder of its own and left open; the floor
// read beside it is every phase file, team file and player file once, as
// bytes, so that a step growing faster than the files shows in the ratio.

#include "BancCompetition.h"
#include "BancGroupes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace banc {

class CompetitionCroissance
{
public:
    explicit CompetitionCroissance(int equipes)
    {
        const int groupes = (equipes + 3) / 4;
        QVector<int> tailles(groupes, equipes / groupes);
        for (int g = 0; g < equipes % groupes; ++g)
            ++tailles[g];
        PreparerCompetitionGroupes(m_dossier.path(), tailles);
        unsigned graine = 7;
        for (int g = 1; g <= groupes; ++g) {
            GroupeCourant = g;
            OuvrirGroupe(0);
            jouerMatchs(Fichiers::NombreEnregistrements(NumeroFichier::Groupe), graine);
        }
        const int plusGrand = *std::max_element(tailles.begin(), tailles.end());
        NbMatchsGroupe = plusGrand * (plusGrand - 1);

        // The players, with counters of every theme.
        QByteArray f1, f2;
        for (int t = 1; t <= equipes; ++t) {
            JoueursEquipe j1;
            JoueursEquipe2 j2;
            for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
                graine = graine * 1103515245u + 12345u;
                j1.Joueur[i] = QStringLiteral("Joueur %1 de l'équipe %2").arg((graine >> 8) % 997).arg(t);
                j1.Buts[i] = static_cast<qint16>((graine >> 16) % 5);
                j1.PtsFairPlay[i] = static_cast<qint16>((graine >> 18) % 4);
                j1.PtsMeilleurJoueur[i] = static_cast<qint16>((graine >> 20) % 6);
                j1.CartonsJaunes[i] = static_cast<qint16>((graine >> 22) % 3);
                j2.PtsMeilleurGardien[i] = static_cast<qint16>((graine >> 24) % 2);
            }
            f1 += EncoderEnregistrement(j1);
            f2 += EncoderEnregistrement(j2);
        }
        Fichiers::FermerTout();
        ecrireFichier(CheminCompetition + QStringLiteral("/JoueursButeurs"), f1);
        ecrireFichier(CheminCompetition + QStringLiteral("/JoueursButeurs2"), f2);
        CreerParametresGeneraux();
        OuvrirCompetitionBanc(tailles);
        CreerFichiersJoueurs();
        NbMatchsGroupe = plusGrand * (plusGrand - 1);
        GroupeCourant = 1;
        OuvrirGroupe(0);
    }
    ~CompetitionCroissance()
    {
        Fichiers::FermerTout();
        LacherCompetition();
    }

    // Every phase, team and player file of the competition read once, in
    // milliseconds: the best of a few readings, the small sizes being quick.
    double lireFichiers() const
    {
        const QDir d(CheminCompetition);
        QStringList noms;
        for (const QString& nom : d.entryList(QDir::Files))
            if (nom.startsWith(QLatin1String("Groupe")) || nom.startsWith(QLatin1String("CLASSE"))
                || nom.startsWith(QLatin1String("JoueursButeurs")))
                noms << d.filePath(nom);
        double meilleur = 0;
        for (int essai = 0; essai < 5; ++essai) {
            QElapsedTimer t;
            t.start();
            qint64 octets = 0;
            for (const QString& nom : noms) {
                QFile f(nom);
                if (f.open(QIODevice::ReadOnly))
                    octets += f.readAll().size();
            }
            benchmark::DoNotOptimize(octets);
            const double ms = qMax<qint64>(1, t.nsecsElapsed()) / 1e6;
            meilleur = essai == 0 ? ms : std::min(meilleur, ms);
        }
        return meilleur;
    }

private:
    QTemporaryDir m_dossier;
};

// Times `calcul` over the competition of etat.range(0) teams and reports
// its ratio to the reading of the competition's files.
template <class F> void Croissance(benchmark::State& etat, F&& calcul)
{
    const int equipes = static_cast<int>(etat.range(0));
    const CompetitionCroissance c(equipes);
    QElapsedTimer t;
    t.start();
    for (auto _ : etat)
        calcul();
    const double duree = t.nsecsElapsed() / 1e6 / qMax<qint64>(1, etat.iterations());
    const double plancher = c.lireFichiers();
    etat.counters["plancher_ms"] = plancher;
    etat.counters["rapport_plancher"] = duree / plancher;
    etat.SetLabel(QStringLiteral("%1 équipes").arg(equipes).toStdString());
}

} // namespace banc
