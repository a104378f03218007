/*
 * Counts and names the knockout rounds of a cup, and tells whether a round is played over two
 * legs. ToursCoupePour takes the last R names of the seven-stage table. NommerToursCoupe applies
 * it to the team total of the competition. TourEnDeuxManches maps a cup phase to its stage's
 * option slot.
 */
#include "engine/ToursCoupe.h"

#include "core/Coupe.h"
#include "core/Etat.h"
#include "core/Options.h"
#include "core/Valeurs.h"

namespace {

const char* const NomsDesTours[7] = {
    "32ème de finale", "16ème de finale", "8ème de finale", "1/4 de finale", "1/2 finale", "3ème place", "Finale",
};

} // namespace

int ToursCoupePour(int equipes, std::array<QString, 8>& noms)
{
    noms.fill(QString());
    const int tours = NombreToursCoupe(equipes);
    if (tours == 0)
        return 0;
    for (int k = 1; k <= tours; ++k)
        noms[k] = QString::fromUtf8(NomsDesTours[7 - tours + k - 1]);
    // The semi-finals of the largest cup carry a longer name.
    if (tours == 7)
        noms[5] = QStringLiteral("1/2 de finale");
    return tours;
}

void NommerToursCoupe()
{
    const int equipes = Multiplier16(static_cast<qint16>(NbEquipesGroupe), NbGroupes);
    const int tours = ToursCoupePour(equipes, NomsToursCoupe);
    if (tours > 0)
        NbToursCoupe = tours;
}

int MatchsDuTourCoupe(int indice)
{
    static const int matchs[7] = {32, 16, 8, 4, 2, 1, 1};
    return indice >= 0 && indice < 7 ? matchs[indice] : 0;
}

bool TourEnDeuxManches(int phase)
{
    const int k = phase - NbGroupes;
    if (k < 1 || k > NbToursCoupe)
        return false;
    // Round k of R sits at stage 7 - R + k; with R = 4 and k = 2 that is offset 4 from
    // AllerRetourTour, the semi-finals.
    const int slot = Parametres::AllerRetourTour + 6 - NbToursCoupe + k;
    return slot >= Parametres::AllerRetourTour && TamponParametres.entier(slot) == 1;
}
