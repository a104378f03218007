#include "engine/Etiquettes.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/MatchsRetour.h"
#include "engine/ToursCoupe.h"

#include <cmath>

bool EquipeEnAttente(const QString& equipe)
{
    const QString e = SansBlancsAutour(TexteUtile(equipe));
    return e.startsWith(QLatin1String("P -")) || e.startsWith(QLatin1String("V -"));
}

namespace {

QString vainqueur(int m) { return QStringLiteral("V - %1").arg(m); }
QString perdant(int m) { return QStringLiteral("P - %1").arg(m); }

// The n-th ordinal in the masculine form: "1er", "2ème".
QString ordinal(int n)
{
    return RangEnLettres(n, false);
}

// Writes the labels of record m of the open phase into its team and origin
// fields, with its match number; a score never written becomes blanks, a
// score typed is kept.
void ecrireEtiquettes(int m, const EtiquettesMatch& e)
{
    Fichiers::Lire(NumeroFichier::Groupe, m, TamponFicheMatch);
    FicheMatch& f = TamponFicheMatch;
    f.NumeroMatch() = static_cast<qint16>(m);
    for (QString* score : {&f.ScoreFinalA, &f.ScoreFinalB, &f.ScoreInitialA, &f.ScoreInitialB})
        if (TexteUtile(*score).isEmpty())
            score->clear();
    f.EquipeA = f.OrigineA = e.first;
    f.EquipeB = f.OrigineB = e.second;
    Fichiers::Ecrire(NumeroFichier::Groupe, m, f);
}

// First round: blocks of four groups, 1-2, 3-4, 2-1, 4-3 (first of the
// group named first against second of the other).
EtiquettesMatch premierTour(int m, int nbGroupes)
{
    static const int premiers[4] = {1, 3, 2, 4};
    static const int seconds[4] = {2, 4, 1, 3};
    // A cup of two groups: each first meets the other group's second.
    if (nbGroupes == 2 && m == 2)
        m = 3;
    const int bloc = (m - 1) / 4 * 4, k = (m - 1) % 4;
    return {QStringLiteral("1 Gr %1").arg(bloc + premiers[k]), QStringLiteral("2 Gr %1").arg(bloc + seconds[k])};
}

// Second round of a cup of five rounds or more: winners paired in blocks of
// eight, 1-2, 5-6, 3-4, 7-8.
EtiquettesMatch deuxiemeTourCroise(int m)
{
    static const int premiers[4] = {1, 5, 3, 7};
    const int bloc = (m - 1) / 4 * 8, k = (m - 1) % 4;
    return {vainqueur(bloc + premiers[k]), vainqueur(bloc + premiers[k] + 1)};
}

} // namespace

QVector<int> MatchsLabellisesCoupe(int equipes, int nbTours)
{
    QVector<int> q;
    int n = static_cast<int>(ArrondiPair(equipes / 4.0));
    if (equipes == 24)
        n -= 2;
    for (int r = 1; r <= nbTours; ++r) {
        q.append(n);
        n = static_cast<int>(ArrondiPair(n / 2.0));
        if (n < 1)
            n = 1;
    }
    return q;
}

EtiquettesMatch EtiquettesCoupe(int tour, int m, int nbTours, int nbGroupes)
{
    if (tour < 1 || tour > nbTours || m < 1)
        return {};
    if (tour == nbTours)
        return {vainqueur(1), vainqueur(2)};
    if (tour == nbTours - 1)
        return {perdant(1), perdant(2)};
    if (tour == 1)
        return premierTour(m, nbGroupes);
    if (tour == 2 && nbTours > 4)
        return deuxiemeTourCroise(m);
    // The winners of the round before, two by two.
    return {vainqueur(2 * m - 1), vainqueur(2 * m)};
}

EtiquettesMatch EtiquettesPlaces(int T, int i)
{
    if (i == 1)
        return {QStringLiteral("1er des 1er"), QStringLiteral("2ème des 1er")};
    if (i == 2)
        return {QStringLiteral("3ème des 1er"), QStringLiteral("4ème des 1er")};
    if (i == 2 * T + 1)
        return {QStringLiteral("Perdant 1ère 1/2 finale"), QStringLiteral("Perdant 2ème 1/2 finale")};
    if (i == 2 * T + 2)
        return {QStringLiteral("Vainqueur 1ère 1/2 finale"), QStringLiteral("Vainqueur 2ème 1/2 finale")};
    if (i < 3 || i > 2 * T)
        return {};
    // Records 2T down to 3 take the places T, T - 1, ... 2 in pairs: the
    // even record the first and second of that place, the odd one the
    // third and fourth.
    const QString place = ordinal(T + 2 - (i + 1) / 2);
    const int a = i % 2 == 0 ? 1 : 3;
    return {ordinal(a) + QStringLiteral(" des ") + place, ordinal(a + 1) + QStringLiteral(" des ") + place};
}

void PreparerTableauFinal()
{
    NommerToursCoupe();
    const QVector<int> q = MatchsLabellisesCoupe(NbGroupes * NbEquipesGroupe, NbToursCoupe);
    // The cup of the "Coupe de l'UEFA" type names only the first round.
    const bool uefa = ModeCompetition == 6;
    for (int r = 1; r <= NbToursCoupe; ++r) {
        OuvrirPhase(NbGroupes + r, -1);
        for (int m = 1; m <= q[r - 1]; ++m)
            ecrireEtiquettes(m, uefa && r > 1 ? EtiquettesMatch() : EtiquettesCoupe(r, m, NbToursCoupe, NbGroupes));
    }
    if (uefa)
        RefaireMatchsRetourPhases();
}

void AgencerClassementParPlaces()
{
    OuvrirPhase(NbGroupes + 1, -1);
    const int T = NbEquipesGroupe;
    for (int i = 1; i <= 2 * T + 2; ++i)
        ecrireEtiquettes(i, EtiquettesPlaces(T, i));
}
