#include "engine/Mois.h"

#include "core/Etat.h"

namespace {

// The month table of the program (filled at start), or the usual lengths
// when it was never filled.
int LongueurTable(int Mois)
{
    static constexpr int usuelles[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int t = TablesMois.JoursMois[Mois - 1];
    return t > 0 ? t : usuelles[Mois - 1];
}

} // namespace

bool AnneeBissextile(int Annee)
{
    return (Annee % 4 == 0 && Annee % 100 != 0) || Annee % 400 == 0;
}

int JoursDuMois(int Annee, int Mois)
{
    if (Mois < 1 || Mois > 12)
        return 0;
    return LongueurTable(Mois) + (Mois == 2 && AnneeBissextile(Annee) ? 1 : 0);
}

int ColonnePremierJour(int Annee, int Mois)
{
    if (Mois < 1 || Mois > 12)
        return 0;
    long long s = 0;
    for (int y = 1899; y < Annee; ++y)
        s += AnneeBissextile(y) ? 2 : 1;
    for (int m = 1; m < Mois; ++m)
        s += LongueurTable(m);
    if (AnneeBissextile(Annee) && Mois > 2)
        s += 1;
    return static_cast<int>(s % 7) + 1;
}
