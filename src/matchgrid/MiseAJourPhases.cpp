#include "matchgrid/MiseAJourPhases.h"

#include "matchgrid/EcranPhases.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/Niveaux.h"
#include "matchgrid/Qualifies.h"
#include "matchgrid/Reinitialisation.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "engine/Comptages.h"
#include "engine/Phases.h"
#include "engine/PhasesFinales.h"
#include "platform/Grille.h"

#include <utility>

namespace {

const QString TitrePhasesFinales = QStringLiteral("Phases Finales");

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

// A builder that stops on a run-time failure says so; the command goes on,
// while its screen is open.
template <class F> void construire(const EcranPhases& ecran, F&& etape)
{
    if (!ecran.present())
        return;
    EtapeSignalee(QStringLiteral("Une erreur est survenue lors de l'actualisation de la phase finale."),
                  std::forward<F>(etape));
}

// The layout record of final phase k of modes 1 and 2, or of level k of
// mode 3; 0 for the other modes.
int enregistrementAgencement(int mode, int k)
{
    switch (mode) {
    case 1: return k == 1 ? 2 : k == 2 ? 3 : 0;
    case 2: return k >= 1 && k <= 3 ? 3 + k : 0;
    case 3: return k >= 1 && k <= 5 ? 6 + k : 0;
    default: return 0;
    }
}

// The results of a level of mode 3 written again from its layout, which
// empties its scores: taken before, and put back, after each round is
// filled again, into every match of a round whose two teams played each
// other in that round before, on whichever row and side. The
// update fills round 2 only once round 1 is played, so a result kept in
// round 1 lets round 2 find its teams, and its results, again.
class ResultatsDuNiveau
{
public:
    void prendre(int phase)
    {
        m_phase = phase;
        m_avant = MatchsDeLaPhase(phase);
    }
    void remettre(EcranPhases& ecran) const
    {
        if (m_phase > 0 && RemettreResultats(m_phase, m_avant, NbGroupes))
            ecran.Inscr();
    }

private:
    int m_phase = 0;
    QVector<FicheMatch> m_avant;
};

// The phase shown holds labels that name no team. When the layout saved in
// the parameters names a team everywhere in this phase (the user corrected
// it there) and the user agrees, the phase is written again from it, as
// the reset writes it, and shown again: true. `refus` tells whether the
// user was asked and said no. Otherwise nothing is written. A level of
// mode 3 leaves its results in `resultats`.
bool reprendreAgencement(EcranPhases& ecran, int mode, int k, const QString& question, bool& refus,
                         ResultatsDuNiveau* resultats)
{
    const int enregistrement = enregistrementAgencement(mode, k);
    if (enregistrement == 0)
        return false;
    const int G = NbGroupes;
    const int positions = mode == 3 ? 2 * G : G * NbEquipesGroupe;
    const GenreOrigines genre = mode == 3 ? GenreOrigines::PlacesNonNulles
                                : k == 1  ? GenreOrigines::Places
                                          : GenreOrigines::Resultats;
    const int garde = GroupeCourant;
    Fichiers::Lire(NumeroFichier::Agencement, enregistrement, TamponAgencement);
    const bool complet = PremierePositionVide(positions) == 0;
    const QVector<QString> etiquettes = EtiquettesAgencement(positions);
    Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement);
    if (!complet || !ResoudreOrigines(etiquettes, genre, G + k - 1).sansEquipe.isEmpty()) {
        OuvrirPhase(garde);
        return false;
    }
    OuvrirPhase(garde);
    const Reponse r = MsgBox(question, Icone::Question, Boutons::OuiNon, TitrePhasesFinales, 1);
    if (r != Reponse::Oui || !ecran.present()) {
        refus = true;
        return false;
    }
    if (mode == 3) {
        if (resultats)
            resultats->prendre(G + k);
        EcrireNiveau(k);
        if (k <= 5 && TamponParametres.entier(Parametres::DemiFinaleNiveau + k - 1) == 1)
            EcrireDemiFinalesNiveau(k, true);
        Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement);
    } else if (k == 1) {
        CreatReinit_1();
    } else {
        int rang = k;
        CreatReinit_2(rang);
    }
    ecran.RemplLm();
    ecran.choisirPhase(G + k);
    return true;
}

// What a phase whose labels name no team is told first: the phase and
// those labels.
QString texteOriginesSansEquipe(const QString& phase, const OriginesSansEquipe& origines)
{
    constexpr int Montrees = 12;
    QString texte = CRLF + QStringLiteral("Impossible d'actualiser la phase \"") + phase
                    + QStringLiteral("\" : ") + (origines.size() == 1 ? QStringLiteral("une origine ne désigne")
                                                                      : QStringLiteral("des origines ne désignent"))
                    + QStringLiteral(" aucune équipe.") + CRLF + CRLF;
    for (int i = 0; i < origines.size() && i < Montrees; ++i) {
        const OrigineSansEquipe& o = origines[i];
        texte += QStringLiteral("-  Match n° ") + QString::number(o.match) + QStringLiteral("  :  ");
        if (o.raison == OrigineSansEquipe::Raison::Vide) {
            texte += QStringLiteral("origine vide   (aucune équipe n'y est désignée)") + CRLF;
            continue;
        }
        const QString raison = o.raison == OrigineSansEquipe::Raison::Groupe ? QStringLiteral("ce groupe n'existe pas")
                               : o.raison == OrigineSansEquipe::Raison::Place
                                   ? QStringLiteral("ce groupe n'a pas autant d'équipes")
                                   : QStringLiteral("ce match n'existe pas dans la phase précédente");
        texte += QStringLiteral("\"") + o.origine + QStringLiteral("\"   (") + raison + QStringLiteral(")") + CRLF;
    }
    if (origines.size() > Montrees)
        texte += QStringLiteral("-  ... et ") + QString::number(origines.size() - Montrees)
                 + QStringLiteral(" autre(s)") + CRLF;
    return texte;
}

// The refusal of a phase whose labels name no team: which labels, and
// where they are changed.
void signalerOriginesSansEquipe(const QString& phase, int mode, const OriginesSansEquipe& origines)
{
    QString texte = texteOriginesSansEquipe(phase, origines);
    texte += CRLF + QStringLiteral("Aucune équipe n'a été inscrite.") + CRLF + CRLF;
    if (mode >= 1 && mode <= 3)
        texte += QStringLiteral("Modifiez l'agencement de cette phase dans le menu \"Mise à Jour\" - \"Paramètres du "
                                "tournoi\"  (F2), page \"Elaboration des Phases finales\", enregistrez-le, puis "
                                "actualisez de nouveau  (Ctrl + A).");
    else
        texte += QStringLiteral("Réinitialisez vos phases finales  (Bouton \"Réinitialiser\" des phases finales), puis "
                                "actualisez de nouveau  (Ctrl + A).");
    MsgBox(texte + CRLF, Icone::Exclamation, Boutons::Ok, TitrePhasesFinales);
}

// Runs the builder of phase shown k; when labels name no team, takes the
// corrected layout of the parameters and runs it again, else refuses.
// False when nothing was written. A level of mode 3 written again gets back
// the results of its round 1 that `resultats` can put back.
template <class F>
bool construirePhase(EcranPhases& ecran, int mode, int k, F&& constructeur, ResultatsDuNiveau* resultats = nullptr)
{
    OriginesSansEquipe sansEquipe;
    construire(ecran, [&] { sansEquipe = constructeur(); });
    if (sansEquipe.isEmpty())
        return true;
    if (!ecran.present())
        return false;
    QString phase = ecran.textePhase(NbGroupes + k);
    if (phase.isEmpty())
        phase = QStringLiteral("Finale n° ") + QString::number(k);
    QString question =
        texteOriginesSansEquipe(phase, sansEquipe) + CRLF
        + QStringLiteral("L'agencement de cette phase enregistré dans les paramètres du tournoi  (F2)  désigne, lui, "
                         "une équipe partout.")
        + CRLF + CRLF;
    if (mode == 3)
        question += QStringLiteral("Les matchs de ce niveau dont les deux équipes restent les mêmes gardent leurs "
                                   "scores ; les scores des autres matchs de ce niveau seront effacés.")
                    + CRLF + CRLF;
    question += QStringLiteral("Voulez-vous réinscrire cette phase d'après cet agencement, puis l'actualiser ?") + CRLF;
    bool repris = false, refus = false;
    construire(ecran, [&] { repris = reprendreAgencement(ecran, mode, k, question, refus, resultats); });
    if (refus || !ecran.present())
        return false;
    if (repris) {
        sansEquipe.clear();
        construire(ecran, [&] { sansEquipe = constructeur(); });
        if (resultats)
            construire(ecran, [&] { resultats->remettre(ecran); });
        if (sansEquipe.isEmpty())
            return true;
        if (!ecran.present())
            return false;
    }
    signalerOriginesSansEquipe(phase, mode, sansEquipe);
    return false;
}

// The update asked where there is nothing it can build.
void rienAActualiser(const QString& raison)
{
    MsgBox(CRLF + raison + CRLF, Icone::Information, Boutons::Ok, TitrePhasesFinales);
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
           Icone::Critique, Boutons::Ok, TitrePhasesFinales, 0, 28);
}

void ActualiserPhaseFinale(EcranPhases& ecran)
{
    const int mode = ModeCompetition;
    if (mode < 1 || mode > 6)
        return;

    // A refusal of the lock guard has been answered, or said.
    if (!ecran.EnregistrerGrille() || !ecran.present())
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

    if (!ecran.phaseFinaleAffichee()) {
        rienAActualiser(QStringLiteral("Une phase finale s'actualise lorsqu'elle est affichée.") + CRLF + CRLF
                        + QStringLiteral("Choisissez d'abord, dans la liste des phases, la phase finale à actualiser."));
        return;
    }

    const int G = NbGroupes;
    int P = GroupeCourant;
    const int k = P - G;
    switch (mode) {
    case 1:
    case 2:
        if (k == 1) {
            construirePhase(ecran, mode, k, [&] {
                int zero = 0;
                return InscrQualifiesGroupes(ecran, zero);
            });
        } else if (k >= 2 && k <= mode + 1) {
            if (!phaseJouee(k - 1))
                return;
            construirePhase(ecran, mode, k, [&] {
                int rang = mode == 1 ? 1 : k;
                return InscrVainqueursPerdants(ecran, rang);
            });
        } else {
            rienAActualiser(QStringLiteral("La phase \"") + ecran.textePhase(P)
                            + QStringLiteral("\" ne fait pas partie des phases finales de ce tournoi : il n'y a rien "
                                             "à y inscrire."));
            return;
        }
        break;
    case 3: {
        ResultatsDuNiveau resultats;
        const bool construite = construirePhase(
            ecran, mode, k,
            [&] {
                int phase2 = P;
                return CreatNiveauPhase_1(ecran, P, phase2);
            },
            &resultats);
        if (construite) {
            int niveau = k;
            if (CompterMatchsSansScoreGroupe(P, 1) == 0) {
                int tour = 2;
                construire(ecran, [&] { CreatNiveauPhasePlus_De_1(ecran, niveau, tour); });
                construire(ecran, [&] { resultats.remettre(ecran); });
            }
            if (CompterMatchsSansScoreGroupe(P, 2) == 0) {
                int tour = 3;
                construire(ecran, [&] { CreatNiveauPhasePlus_De_1(ecran, niveau, tour); });
                construire(ecran, [&] { resultats.remettre(ecran); });
            }
        }
        break;
    }
    case 4:
    case 6:
        if (k == 1) {
            construirePhase(ecran, mode, k, [&] { return InscrQualifiesGroupes(ecran, P); });
        } else if (k > 1) {
            // The final takes its teams from the semi-finals, beyond the
            // third-place match.
            if (!phaseJouee(P == G + NbToursCoupe ? k - 2 : k - 1))
                return;
            if (mode == 4)
                construirePhase(ecran, mode, k, [&] { return InscrVainqueursPerdants(ecran, P); });
            else
                construire(ecran, [&] { Vainqueur2Matchs(ecran, P); });
        }
        break;
    case 5:
        if (k == 1) {
            construire(ecran, [&] { CreatFige(ecran); });
            return;
        }
        rienAActualiser(QStringLiteral("La phase \"") + ecran.textePhase(P)
                        + QStringLiteral("\" ne fait pas partie des phases finales de ce tournoi : il n'y a rien à y "
                                         "inscrire."));
        return;
    default: break;
    }

    ecran.RemplLm();
    ecran.choisirPhase(choisie);
}
