// A window's save of a whole group over the group's file as another window
// left it: every row found again by what its match is. Shapes: one group of
// 150 teams (11 175 matches) and one of 40 (780), each with the matches
// where the window read them and with every match moved by the other window
// (the group turned round); a score typed in every row. Each shape prints
// its time against the floor of decoding every record of the group once,
// measured in the same run, and the moved shape its time against the same
// group in place: the lookup stays linear, the moved case within 2x.

#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/MatchsRetrouves.h"

#include <QElapsedTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

struct Groupe
{
    LectureMatchs lecture;
    QVector<LigneMatchs> lignes;
    QByteArray enPlace;
    QByteArray retourne;
};

// Every pair of `equipes` teams once, numbered in order, read by the window
// as they are; each row holds a score typed over its match.
Groupe Construire(int equipes)
{
    Groupe g;
    QVector<QByteArray> fiches;
    int numero = 0;
    for (int a = 1; a <= equipes; ++a)
        for (int b = a + 1; b <= equipes; ++b) {
            FicheMatch f;
            f.EquipeA = QStringLiteral("Équipe %1").arg(a, 3, 10, QChar(u'0'));
            f.EquipeB = QStringLiteral("Équipe %1").arg(b, 3, 10, QChar(u'0'));
            f.NumeroMatch() = static_cast<qint16>(++numero);
            f.Horaire = QStringLiteral("%1:%2").arg(8 + numero % 12, 2, 10, QChar(u'0')).arg(numero % 60, 2, 10,
                                                                                               QChar(u'0'));
            fiches.append(EncoderEnregistrement(f));
        }
    g.lecture.fiches = fiches;
    for (qsizetype k = 0; k < fiches.size(); ++k) {
        FicheMatch f;
        DecoderEnregistrement(f, fiches[k]);
        f.ScoreFinalA = QString::number(k % 7);
        f.ScoreFinalB = QString::number(k % 5);
        g.lignes.append({static_cast<int>(k + 1), EncoderEnregistrement(f)});
        g.enPlace += fiches[k];
    }
    for (qsizetype k = fiches.size() - 1; k >= 0; --k)
        g.retourne += fiches[k];
    return g;
}

qint64 Decoder(const QByteArray& octets)
{
    qint64 n = 0;
    FicheMatch f;
    for (qsizetype k = 0; k + FicheMatch::Longueur <= octets.size(); k += FicheMatch::Longueur) {
        DecoderEnregistrement(f, octets.mid(k, FicheMatch::Longueur));
        n += f.EquipeA.size();
    }
    return n;
}

void Fusion(benchmark::State& etat, int equipes)
{
    const Groupe g = Construire(equipes);
    qint64 enPlace = 0, deplace = 0, plancher = 0;
    for (auto _ : etat) {
        QElapsedTimer t;
        t.start();
        const FusionMatchs a = FusionnerMatchs(g.lecture, g.lignes, g.enPlace, false);
        enPlace += t.nsecsElapsed();
        t.restart();
        const FusionMatchs b = FusionnerMatchs(g.lecture, g.lignes, g.retourne, false);
        deplace += t.nsecsElapsed();
        t.restart();
        benchmark::DoNotOptimize(Decoder(g.retourne));
        plancher += t.nsecsElapsed();
        if (!a.perdues.isEmpty() || !b.perdues.isEmpty() || b.places.first() != g.lignes.size())
            etat.SkipWithError("a match was not found again");
    }
    const double n = static_cast<double>(etat.iterations());
    const double p = static_cast<double>(std::max<qint64>(1, plancher));
    etat.counters["en_place_ms"] = enPlace / 1e6 / n;
    etat.counters["deplace_ms"] = deplace / 1e6 / n;
    etat.counters["plancher_ms"] = plancher / 1e6 / n;
    etat.counters["rapport_en_place"] = enPlace / p;
    etat.counters["rapport_deplace"] = deplace / p;
    etat.counters["deplace_sur_en_place"] = static_cast<double>(deplace) / std::max<qint64>(1, enPlace);
}

void CentCinquanteEquipes(benchmark::State& etat) { Fusion(etat, 150); }
void QuaranteEquipes(benchmark::State& etat) { Fusion(etat, 40); }

} // namespace

BENCHMARK(CentCinquanteEquipes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(QuaranteEquipes)->Unit(benchmark::kMillisecond)->Iterations(20);
