#include "matchgrid/MiseAJourPhases.h"

#include "matchgrid/EcranPhases.h"
#include "core/Etape.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/Niveaux.h"
#include "matchgrid/Qualifies.h"

#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "engine/Comptages.h"
#include "engine/Phases.h"
#include "platform/Grille.h"

namespace {

// A number as the program has always turned one into text: a blank before
// a positive number.
QString enTexte(int n)
{
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

// True when final phase j (phase NbGroupes + j) is fully played; otherwise
// says how many matches remain there.
bool phaseJouee(int j)
{
    int u = CompterMatchsGroupe(j);
    if (u == 0)
        return true;
    QString phase = QStringLiteral(" dans la phase précédente");
    messa(u, phase);
    return false;
}

} // namespace

void messa(int& Nombre, QString& Phase)
{
    if (Phase.isEmpty())
        Phase = QStringLiteral(" dans la phase \"Championnats\".");
    const QString debut = Nombre == 1 ? QStringLiteral("Un match reste encore à jouer")
                                      : enTexte(Nombre) + QStringLiteral(" matchs n'ont pas été joués");
    MsgBox(CRLF + debut + Phase + CRLF + CRLF
               + QStringLiteral("Le programme ne peut donc pas créer la ou les phases finales puisqu'il ne connait pas "
                                "encore tous les vainqueurs et les perdants de la phase préliminaire.")
               + CRLF + CRLF,
           Icone::Critique, Boutons::Ok, QStringLiteral("Phases Finales"), 0, 28);
}

void ActualiserPhaseFinale(EcranPhases& ecran)
{
    const int mode = ModeCompetition;
    if (mode < 1 || mode > 6)
        return;

    if (!ecran.EnregistrerGrille())
        return;

    // Every row must carry its match number (or its places).
    Grille& G1 = ecran.grille();
    int sansNumero = 0;
    for (int r = 1; r <= G1.nombreLignes(); ++r)
        if (TexteUtile(G1.texte(ColJx::Numero, r)).isEmpty())
            ++sansNumero;
    if (sansNumero > 0) {
        MsgBox(CRLF + enTexte(sansNumero) + LireMessage(QStringLiteral("005"), QStringLiteral("006")),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return;
    }

    const int choisie = ecran.phaseChoisie();
    int n = CompterMatchsSansScore();
    if (n > 0) {
        Bip();
        QString phase;
        messa(n, phase);
        return;
    }
    if (!PhaseExiste(NbGroupes + 1)) {
        MsgBox(QStringLiteral("Initialisez d'abord vos phases finales"));
        return;
    }

    // A group shown: nothing to build.
    if (ecran.phaseFinaleAffichee()) {
        const int G = NbGroupes;
        int P = GroupeCourant;
        const int k = P - G;
        switch (mode) {
        case 1:
        case 2:
            if (k == 1) {
                int zero = 0;
                Etape([&] { InscrQualifiesGroupes(ecran, zero); });
            } else if (k >= 2 && k <= mode + 1) {
                if (!phaseJouee(k - 1))
                    return;
                int rang = mode == 1 ? 1 : k;
                Etape([&] { InscrVainqueursPerdants(ecran, rang); });
            }
            break;
        case 3: {
            int phase2 = P;
            Etape([&] { CreatNiveauPhase_1(ecran, P, phase2); });
            if (k > 0) {
                int niveau = k;
                if (CompterMatchsSansScoreGroupe(P, 1) == 0) {
                    int tour = 2;
                    Etape([&] { CreatNiveauPhasePlus_De_1(ecran, niveau, tour); });
                }
                if (CompterMatchsSansScoreGroupe(P, 2) == 0) {
                    int tour = 3;
                    Etape([&] { CreatNiveauPhasePlus_De_1(ecran, niveau, tour); });
                }
            }
            break;
        }
        case 4:
        case 6:
            if (k == 1) {
                Etape([&] { InscrQualifiesGroupes(ecran, P); });
            } else if (k > 1) {
                // The final takes its teams from the semi-finals, beyond the
                // third-place match.
                if (!phaseJouee(P == G + NbToursCoupe ? k - 2 : k - 1))
                    return;
                if (mode == 4)
                    Etape([&] { InscrVainqueursPerdants(ecran, P); });
                else
                    Etape([&] { Vainqueur2Matchs(ecran, P); });
            }
            break;
        case 5:
            if (k == 1) {
                Etape([&] { CreatFige(ecran); });
                return;
            }
            break;
        default: break;
        }
    }

    ecran.RemplLm();
    ecran.choisirPhase(choisie);
}
