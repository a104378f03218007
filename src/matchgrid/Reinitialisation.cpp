/*
 * Resets the final phases of modes 1 to 6 from their layouts. ReinitialiserPhasesFinales asks for
 * confirmation, clears the unlock check, and saves or drops the grid's edits. It then deletes the
 * phase files past the mode's last phase and runs the mode's creator: CreatReinit_1 and
 * CreatReinit_2 for modes 1 and 2, CreationPF for mode 3, or the engine's cup or placement layout.
 * The creators share the layout buffer and the current phase. When one refuses, it restores both
 * through retour.
 */
#include "matchgrid/Reinitialisation.h"

#include "core/Chemins.h"
#include "matchgrid/EcranPhases.h"
#include "core/Etape.h"
#include "matchgrid/Niveaux.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Etiquettes.h"
#include "engine/Phases.h"
#include "engine/PhasesFinales.h"

#include <QFile>

namespace {

void lireAgencement(int r) { Fichiers::Lire(NumeroFichier::Agencement, r, TamponAgencement); }

// After a refusal: the criteria back in their buffer, the phase that was
// current open again.
void retour(int garde)
{
    lireAgencement(1);
    OuvrirPhase(garde);
}

// Example: 4 groups of 4 teams give 8 matches.
int matchsParPhase() { return static_cast<int>(ArrondiPair(NbGroupes * NbEquipesGroupe / 2.0)); }

} // namespace

int DernierePhaseReinitialisee()
{
    const int G = NbGroupes;
    switch (ModeCompetition) {
    case 1: return G + 2;
    case 2: return G + 3;
    // Mode 3 counts its levels, so files of levels no longer laid out are deleted.
    case 3: return G + NombreNiveaux();
    case 4:
    case 6: return G + NbToursCoupe;
    case 5: return G + 1;
    default: return 0;
    }
}

void CreatReinit_1()
{
    const int garde = GroupeCourant;
    const int N = NbGroupes * NbEquipesGroupe;
    // Record 2 for mode 1 and record 4 otherwise; the N positions must all hold a label.
    lireAgencement(ModeCompetition == 1 ? 2 : 4);
    if (PremierePositionVide(N) > 0) {
        MessageAgencementIncomplet(Icone::Exclamation);
        retour(garde);
        return;
    }
    EcrireEquipesPhase(NbGroupes + 1, EtiquettesAgencement(N), matchsParPhase(), Origines::Ecrites,
                       [](int r) { return r; });
}

void CreatReinit_2(int& Rang)
{
    const int N = NbGroupes * NbEquipesGroupe;
    const PhaseAgencee phase = PhaseFinaleAgencee(Rang);

    const int garde = GroupeCourant;
    OuvrirPhase(phase.phase - 1, -1);
    lireAgencement(phase.enregistrement);
    for (int p = 1; p <= N; ++p) {
        const QString etiquette = PositionAgencement(p);
        if (etiquette.isEmpty()) {
            MessageAgencementIncomplet(Icone::Critique);
            retour(garde);
            return;
        }
        // The last two characters of each label must read as a match number of 1 or more.
        if (NombreEtiquette(etiquette.right(2)) < 1) {
            MsgBox(QStringLiteral("Erreur décelée !!   Impossible de créer la phase finale n° 2. (Numéro de match "
                                  "erroné)")
                       + CRLF + CRLF + CRLF
                       + QStringLiteral("Allez dans le menu \"Mise à Jour\" puis \"Paramètres du Tournoi\"") + CRLF
                       + CRLF + QStringLiteral("Cliquez ensuite sur le bouton \"Phase Finale 2\"") + CRLF + CRLF
                       + QStringLiteral("Puis vérifiez soigneusement que toutes les zones ont été servies et ceci "
                                        "sans erreur.")
                       + CRLF + CRLF);
            retour(garde);
            return;
        }
    }
    EcrirePhaseFinaleAgencee(phase, EtiquettesAgencement(N));
}

void ReinitialiserPhasesFinales(EcranPhases& ecran)
{
    const int mode = ModeCompetition;
    // Mode 7 and any unknown mode leave everything unchanged.
    if (mode < 1 || mode > 6)
        return;

    const int choisie = ecran.phaseChoisie();
    const QString question =
        mode == 5 ? QStringLiteral("Vous allez réinitialiser la phase finale de ce tournoi. ")
                  : QStringLiteral("Toutes les phases finales vont être réinitialisées.") + CRLF + CRLF
                        + QStringLiteral("Ctrl + A permet ensuite de très rapidement inscrire les équipes si la "
                                         "phase préliminaire a déjà été jouée.");
    // Any dialog can close the screen, so its presence is checked after each step that can wait on
    // the user.
    if (MsgBox(question, Icone::Question, Boutons::OkAnnuler, TitreProgramme, 1) != Reponse::Ok || !ecran.present())
        return;
    // The final phases are rewritten: a locked competition asks first.
    if (!AutoriserModification() || !ecran.present())
        return;
    // Results typed in the grid go to their phase before it is rewritten
    // (or are given up); results that could not be saved stop the reset.
    if (!ecran.DemandeEnregistrer(true) || !ecran.present())
        return;

    // Phase files beyond the last phase of the mode (left by another mode).
    for (int p = DernierePhaseReinitialisee() + 1; p <= 30; ++p)
        Etape([p] {
            if (!PhaseExiste(p))
                return;
            Fichiers::Fermer(NumeroFichier::Groupe);
            SupprimerFichier(CheminDansCompetition(NomFichierGroupe(p)));
        });

    switch (mode) {
    case 1:
    case 2: {
        Etape([] { CreatReinit_1(); });
        // Mode 1 runs only rang 2, with Rang 1 passed; mode 2 runs ranks 2 and 3.
        for (int rang = 2; rang <= mode + 1; ++rang)
            Etape([&] {
                int r = mode == 1 ? 1 : rang;
                CreatReinit_2(r);
            });
        break;
    }
    case 3:
        Etape([] {
            // The semi-final choices of levels 1 to 5 are cleared and saved before CreationPF,
            // which reads them when it writes the levels.
            for (int niveau = 1; niveau <= 5; ++niveau)
                TamponParametres.fixerEntier(Parametres::DemiFinaleNiveau + niveau - 1, 0);
            Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
        });
        Etape([&] { CreationPF(ecran); });
        break;
    case 4:
    case 6: Etape([] { PreparerTableauFinal(); }); break;
    case 5: Etape([] { AgencerClassementParPlaces(); }); break;
    default: break;
    }

    // The phase list is refreshed before the phase chosen on entry is selected again, and then the
    // criteria (record 1) are reread.
    Etape([&] { ecran.RemplLm(); });
    Etape([&] { ecran.choisirPhase(choisie); });
    Etape([] { lireAgencement(1); });
}
