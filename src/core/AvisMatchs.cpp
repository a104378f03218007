/*
 * Gives each officials field its place in the match record and keeps one process-wide list of
 * subscribers to tell when matches are written. Each subscription holds its subscriber through a
 * QPointer, so a subscriber that has been destroyed is dropped at the next announcement rather
 * than being called.
 */
#include "core/AvisMatchs.h"

#include <QPointer>

#include <utility>
#include <vector>

PlaceChamp PlaceChampOfficiel(ChampOfficiel c)
{
    switch (c) {
    case ChampOfficiel::Arbitre: return {173, 35, false};
    case ChampOfficiel::Date: return {477, 15, false};
    case ChampOfficiel::Terrain: return {418, 25, false};
    case ChampOfficiel::Delegue: return {208, 35, false};
    case ChampOfficiel::Assesseur1: return {243, 35, false};
    case ChampOfficiel::Assesseur2: return {278, 35, false};
    case ChampOfficiel::Assesseur3: return {313, 35, false};
    case ChampOfficiel::CartonsRouges: return {455, 2, true};
    case ChampOfficiel::CartonsJaunes: return {457, 2, true};
    case ChampOfficiel::CartonsBlancs: return {459, 2, true};
    case ChampOfficiel::Penaltys: return {461, 2, true};
    }
    // Reached only for a value outside the enumeration; every named field returns from the switch.
    return {};
}

namespace {

struct Abonnement
{
    QPointer<QObject> abonne;
    AvisMatchsModifies avis;
};

std::vector<Abonnement>& Abonnements()
{
    static std::vector<Abonnement> a;
    return a;
}

} // namespace

void AbonnerMatchsModifies(QObject* abonne, AvisMatchsModifies avis)
{
    Abonnements().push_back({abonne, std::move(avis)});
}

void AnnoncerMatchsModifies(const QVector<ChampMatchModifie>& changements, quint64 versionAvant)
{
    if (changements.isEmpty())
        return;
    std::vector<Abonnement>& a = Abonnements();
    // Subscriptions whose subscriber has been destroyed are removed before anyone is told.
    std::erase_if(a, [](const Abonnement& x) { return x.abonne.isNull(); });
    // A copy: a subscriber may subscribe another window while it is told.
    const std::vector<Abonnement> copie = a;
    for (const Abonnement& x : copie)
        if (!x.abonne.isNull())
            x.avis(changements, versionAvant);
}
