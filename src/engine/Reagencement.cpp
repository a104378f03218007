/*
 * Lays each group's pairings out again from the fixed schedule tables, and finds the first group
 * whose matches already carry a score. ReagencerRencontres takes the group size from the team file
 * open on entry, then opens each group in turn, builds its schedule with PreparerCalendrier and
 * overwrites the teams and match numbers of its leading records, adding return legs where the
 * phase is played twice.
 */
#include "engine/Reagencement.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/PhaseGardee.h"
#include "engine/Calendrier.h"
#include "engine/MatchsRetour.h"

int GroupeAvecScore()
{
    for (int g = 1; g <= NbGroupes; ++g) {
        bool score = false;
        LireMatchs(g, [&](int, const FicheMatch& f) {
            // Any of the four score texts that is not blank marks the group.
            for (const QString* s : {&f.ScoreFinalA, &f.ScoreFinalB, &f.ScoreInitialA, &f.ScoreInitialB})
                score = score || !s->trimmed().isEmpty();
        });
        if (score)
            return g;
    }
    return 0;
}

void ReagencerRencontres()
{
    // The group open at that moment gives the size of every group.
    const qint64 equipes = Fichiers::NombreEnregistrements(NumeroFichier::Classe);
    NbEquipesGroupe = static_cast<int>(equipes);
    // A full round robin: 6 teams give 6 x 5 / 2 = 15 matches.
    NbMatchsGroupe = static_cast<int>(equipes * (equipes - 1) / 2);
    if (equipes >= 25)
        return;
    const PhaseGardee garde;
    for (int g = 1; g <= NbGroupes; ++g) {
        OuvrirPhase(g);
        PreparerCalendrier();
        const int n = NbEquipesGroupe;
        int k = 0;
        for (int r = 1; r <= NbToursChamp; ++r) {
            for (int m = 1; m <= n / 2; ++m) {
                ++k;
                FicheMatch f;
                Fichiers::Lire(NumeroFichier::Groupe, k, f);
                // Groups interleave their numbers: with 4 groups, record 3 of group 2 becomes
                // match 2 + 2 x 4 = 10.
                f.NumeroMatch() = static_cast<qint16>(g + (k - 1) * NbGroupes);
                f.EquipeA = EquipesChamp.value(RencontresChamp[r][m][0]);
                f.EquipeB = EquipesChamp.value(RencontresChamp[r][m][1]);
                Fichiers::Ecrire(NumeroFichier::Groupe, k, f);
            }
        }
        if (TamponParametres.entier(Parametres::AllerRetour) == 1)
            CreerMatchsRetour(k);
    }
}
