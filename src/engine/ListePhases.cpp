/*
 * Walks phase numbers from 1 up to the last phase, at most NbGroupes + 99, and counts the phase
 * files it meets on the way. Groups are named by their number, and final phases are named after
 * ModeCompetition. The no-argument overload only reads the third-place option and passes it on.
 */
#include "engine/ListePhases.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/PhasesLibres.h"
#include "core/Textes.h"
#include "engine/Phases.h"
#include "engine/ToursCoupe.h"

#include <algorithm>

ListePhases PhasesDeLaListe(bool avecTroisiemePlace)
{
    ListePhases liste;
    // Every group, and every final phase whose file is there: a phase file
    // emptied or lost does not hide the phases after it.
    const int derniere = std::min(DernierePhase(), NbGroupes + 99);
    for (int k = 1; k <= derniere; ++k) {
        if (k > NbGroupes && !PhaseExiste(k))
            continue;
        // The file is counted before its name is chosen, so a third-place round skipped below
        // still counts as a file.
        ++liste.fichiers;
        QString nom;
        if (k <= NbGroupes) {
            // Two digits, zero-padded: phase 3 gives "Groupe 03".
            nom = QStringLiteral("Groupe %1").arg(k, 2, 10, QChar(u'0'));
        } else {
            const int r = k - NbGroupes;
            switch (ModeCompetition) {
            case 1:
            case 2: nom = QStringLiteral("Finale n° ") + QString::number(r); break;
            case 3: nom = QStringLiteral("Niveau n° ") + QString::number(r); break;
            case 4:
            case 6:
                // A round past the end of the names table gets an empty name but is still listed.
                nom = r < static_cast<int>(NomsToursCoupe.size()) ? NomsToursCoupe[r] : QString();
                if (nom == QStringLiteral("3ème place") && !avecTroisiemePlace)
                    continue;
                break;
            case 5: nom = QStringLiteral("Phase finale"); break;
            case 7:
                // Reads record r of the free phases' file into the shared buffer, replacing
                // whatever it held.
                Fichiers::Lire(NumeroFichier::DiversP, r, TamponFichePhaseLibre);
                nom = TexteUtile(TamponFichePhaseLibre.Nom[0]);
                break;
            default: break;
            }
        }
        liste.entrees.append({k, nom});
    }
    return liste;
}

ListePhases PhasesDeLaListe()
{
    return PhasesDeLaListe(TamponParametres.entier(Parametres::MatchTroisiemePlace) != 0);
}
