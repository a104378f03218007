/*
 * Runs a competition's creation from the wizard's checks to its last files. ControlerCreation
 * checks the name and sizes and sets NbGroupes; CreerDossierCompetition makes the folder;
 * ControlerNomEquipe screens each typed team; EcrireGroupe writes one group at a time while the
 * caller's team counter numbers the teams. EcrireFinCreation then writes the competition-wide
 * files and ends in EcrireOptionsEtPhasesFinales, whose final-phase builders (creatph1, creatph2,
 * CreationPF, CreatNiveauPhase_1) work through the shared buffers, the open phase and the
 * arrangement records. Each writer first calls ActiverCompetitionEnCreation, so that every file
 * number points into the new folder and not into the competition open before.
 */
#include "home/Creation.h"

#include "core/AgencementTournoi.h"
#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "home/Competitions.h"
#include "engine/Calendrier.h"
#include "engine/Comptages.h"
#include "engine/Etiquettes.h"
#include "engine/MatchsRetour.h"
#include "engine/Phases.h"
#include "engine/PhasesFinales.h"
#include "engine/Recherches.h"
#include "platform/Ecrans.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

QString nombre(qint64 n) { return QString::number(n); }

void refus(const QString& texte, const QString& titre)
{
    MsgBox(texte, Icone::Critique, Boutons::Ok, titre);
}

// A warning with Yes and No, No the default; true when the user goes on.
bool avertissementCoupe(const QString& texte, int aide)
{
    return MsgBox(texte, Icone::Question, Boutons::OuiNon, TitreProgramme, 1, aide) == Reponse::Oui;
}

bool avertissementTaille(const QString& texte)
{
    Bip();
    // Beeps before a Yes/No box titled "Tournois" with No as the default and help topic 8; true
    // only on Yes.
    return MsgBox(texte, Icone::Exclamation, Boutons::OuiNon, QStringLiteral("Tournois"), 1, 8) == Reponse::Oui;
}

// Rounds half to even through ArrondiPair, so 2.5 gives 2 and 3.5 gives 4.
int arrondi(double v) { return static_cast<int>(ArrondiPair(v)); }

} // namespace

// ---- Sizes and name ---------------------------------------------------------------

int ValeurTaille(const QString& texte)
{
    // A value out of 16-bit range is pinned one step past the limits, so "40000" gives 32768 and
    // fails every later size rule instead of wrapping round.
    const double v = ArrondiPair(ValeurNumerique(texte));
    if (v > 32767)
        return 32768;
    if (v < -32768)
        return -32768;
    return static_cast<int>(v);
}

bool MessageAlerte(int mode, QString& groupes, QString& equipes)
{
    const qint64 G = ValeurTaille(groupes);
    const qint64 T = ValeurTaille(equipes);
    // Computed in 64 bits: 32768 x 32768 cannot overflow here.
    const qint64 N = G * T;

    // For example 10 groups of 16 make 160 teams: the box shows the product and both boxes go back
    // to 4 and 6, which pass every rule.
    if (N > 150 || G > 32767 || T > 32767) {
        refus(CRLF + nombre(G) + QStringLiteral(" x ") + nombre(T) + QStringLiteral(" = ") + nombre(N)
                  + QStringLiteral(" ce qui est supérieur aux 150 équipes au maximum autorisées.") + CRLF + CRLF
                  + QStringLiteral("Veuillez modifier svp"),
              TitreProgramme);
        groupes = QStringLiteral("4");
        equipes = QStringLiteral("6");
        return true;
    }
    if (T > 24) {
        refus(QStringLiteral("Vous ne pouvez pas dépasser le nombre de 24 équipes par groupe.") + CRLF + CRLF
                  + QStringLiteral("Le cas échéant, augmentez le nombre de groupes."),
              TitreProgramme);
        equipes = QStringLiteral("24");
        return true;
    }
    if (mode == 3) {
        if (T > 10) {
            refus(QStringLiteral("Le mode \"Par niveaux\" ne permet que 10 équipes par groupe.") + CRLF + CRLF
                      + QStringLiteral("Le cas échéant, augmentez le nombre de groupes."),
                  TitreProgramme);
            equipes = QStringLiteral("10");
            return true;
        }
        // An odd count in mode 3 asks the user; No lowers the box by one (7 becomes 6) and
        // refuses, while Yes goes on. Either way this returns before the cup checks.
        if (T % 2 != 0) {
            const bool oui = avertissementCoupe(
                CRLF + QStringLiteral("Le mode \"Par niveaux\" implique normalement un chiffre pair pour le nombre "
                                      "d'équipes.")
                    + CRLF + QStringLiteral("(Sinon, il vous manquera un ou plusieurs niveaux)") + CRLF + CRLF
                    + QStringLiteral("Vous pouvez néanmoins continuer. (il faudra ajuster vos niveaux ou supprimer "
                                     "les niveaux superflus par la suite)")
                    + CRLF + CRLF + QStringLiteral("Continuer quand même ?") + CRLF + CRLF,
                80);
            if (!oui)
                equipes = nombre(T - 1);
            return !oui;
        }
    }
    // The group count is checked only when groups already have 4 teams. Once the user accepts
    // other groups, the answer stands and the group count is not looked at.
    if (mode == 4 || mode == 6) {
        if (T != 4)
            return !avertissementCoupe(QStringLiteral("Il vaut mieux des groupes de 4 équipes pour les coupes du type "
                                                      "\"Coupe du monde\".")
                                           + CRLF + CRLF + QStringLiteral("Continuer quand même ?"),
                                       55);
        if (G != 2 && G != 4 && G != 8 && G != 16)
            return !avertissementCoupe(QStringLiteral("Pour les coupes du type \"Coupe du monde\", votre nombre de "
                                                      "groupes peut poser problème .")
                                           + CRLF + CRLF + QStringLiteral("Continuer quand même"),
                                       55);
    }
    return false;
}

ControleCreation ControlerCreation(int mode, const QString& nom, QString& groupes, QString& equipes,
                                   const QString& dossierCompetitions)
{
    ControleCreation r;
    // Records which box must be corrected and whether it is emptied, then returns a copy of r,
    // which still has accepte false.
    auto stop = [&r](ChampCreation champ, bool vider) {
        r.focus = champ;
        r.vider = vider;
        return r;
    };
    const QString titre = QStringLiteral("Création");

    // A refusal by MessageAlerte returns with no box named; the size boxes may already hold
    // corrected values.
    if (MessageAlerte(mode, groupes, equipes))
        return r;

    if (SansBlancsAutour(nom).isEmpty()) {
        refus(QStringLiteral("Tapez le nom du tournoi svp."), titre);
        return stop(ChampCreation::Nom, true);
    }
    // The same check as a copy or a rename: a name whose folder the list
    // would remove or hide is refused here, before anything is written.
    QString verifie = nom;
    if (!NomCompetitionAcceptable(verifie, titre))
        return stop(ChampCreation::Nom, false);
    // The usable text of the name, not the text typed, is what r.nom keeps and what the folder
    // name is built from.
    const QString n = TexteUtile(nom);
    r.nom = n;

    const QString dossier = AjusterExtension(n, 1, 0);
    // CheminReel decides whether a folder of that name is already there, so a second competition
    // is never created over an existing one.
    if (QFileInfo::exists(CheminReel(dossierCompetitions, dossier))) {
        refus(QStringLiteral("Il existe déjà un tournoi de ce nom."), titre);
        return stop(ChampCreation::Nom, true);
    }

    const int G = ValeurTaille(groupes);
    const int T = ValeurTaille(equipes);
    r.G = G;
    r.T = T;
    // NbGroupes is set before the counts are checked, so a refused count still changes the shared
    // group count.
    NbGroupes = G;
    if (G <= 0) {
        refus(QStringLiteral("Tapez le nombre de groupes svp."), titre);
        return stop(ChampCreation::Groupes, true);
    }
    if (T <= 0) {
        refus(QStringLiteral("Tapez le nombre de d'équipes par groupe svp."), titre);
        return stop(ChampCreation::Equipes, true);
    }
    // With negative and zero counts refused above, this leaves 3 teams a group as the least
    // accepted.
    if (T == 1 || T == 2) {
        Bip();
        refus(QStringLiteral("Au moins 3 équipes par groupe svp."), titre);
        return stop(ChampCreation::Equipes, false);
    }

    const int N = G * T;
    // An odd total leaves one team without an opponent in the final phases, for example 3 x 5 =
    // 15; No sends the focus to the groups box.
    if (N % 2 != 0) {
        if (!avertissementTaille(QStringLiteral("Le nombre de groupes (") + nombre(G)
                                 + QStringLiteral(") multiplié par le nombre d'équipes par groupe (") + nombre(T)
                                 + QStringLiteral(") est un nombre impair. (") + nombre(N) + QStringLiteral(")") + CRLF
                                 + CRLF
                                 + QStringLiteral("Lors des phases finales, une équipe n'aura donc pas d'adversaire "
                                                  "et des problèmes surviendont.")
                                 + CRLF + CRLF + QStringLiteral("Continuer quand même ?")))
            return stop(ChampCreation::Groupes, false);
    } else if (N % 4 == 2) {
        // A total of the form 4k + 2 halves to an odd number of matches, for example 2 x 5 = 10
        // gives 5. The focus goes to whichever factor is odd: Equipes when G is even.
        if (!avertissementTaille(QStringLiteral("Le nombre de matchs lors des phases finales : ") + nombre(G)
                                 + QStringLiteral(" groupes x ") + nombre(T) + QStringLiteral(" équipes  soit ")
                                 + nombre(N) + QStringLiteral("  divisé par 2 sera un nombre impair. (")
                                 + nombre(N / 2) + QStringLiteral(")") + CRLF + CRLF
                                 + QStringLiteral("Bien que le tournoi puisse tout de même se dérouler, les  phases "
                                                  "finales ne seront pas rigoureusement conformes. (Voir aide "
                                                  "fournie)")
                                 + CRLF + CRLF + QStringLiteral("Continuer quand même ?")))
            return stop(G % 2 == 0 ? ChampCreation::Equipes : ChampCreation::Groupes, false);
    }
    // Even team counts with odd group counts are warned about separately, so 3 x 6 = 18 raises the
    // previous warning and then this one.
    if (T % 2 == 0 && G % 2 != 0) {
        if (!avertissementTaille(QStringLiteral("Il vaut mieux un chiffre pair pour les groupes plutôt que pour les "
                                                "équipes. (Voir aide)")
                                 + CRLF + CRLF
                                 + QStringLiteral("Bien que le tournoi puisse tout de même se dérouler, les  phases "
                                                  "finales ne seront pas rigoureusement conformes.")
                                 + CRLF + CRLF + QStringLiteral("Continuer quand même ?")))
            return stop(ChampCreation::Groupes, false);
    }
    r.accepte = true;
    return r;
}

// ---- The new folder -------------------------------------------------------------

QString CreerDossierCompetition(const QString& dossierCompetitions, const QString& dossier)
{
    // The absolute path is built before the checks so that the refusal box below can show it.
    const QString chemin = QDir(dossierCompetitions).absoluteFilePath(dossier);
    // Never write into a folder that already exists: it may be another
    // competition's (a folder of that name in any letter case counts).
    if (QFileInfo::exists(CheminReel(dossierCompetitions, dossier))) {
        refus(QStringLiteral("Il existe déjà un tournoi de ce nom."), QStringLiteral("Création"));
        return QString();
    }
    // Checks in order: an empty name, a missing folder of competitions, a failed creation, and a
    // path that still is not a folder afterwards.
    if (dossier.isEmpty() || !QFileInfo(dossierCompetitions).isDir() || !CreerDossier(chemin)
        || !QFileInfo(chemin).isDir()) {
        refus(CRLF + QStringLiteral("Le dossier de la compétition n'a pas pu être créé :") + CRLF + chemin + CRLF + CRLF
                  + QStringLiteral("Vérifiez que le dossier des compétitions existe et que vous pouvez y écrire, "
                                   "ou choisissez un autre nom svp.")
                  + CRLF,
              QStringLiteral("Création"));
        return QString();
    }
    return chemin;
}

// ---- Team names --------------------------------------------------------------------

bool MemeNomEquipe(const QString& a, const QString& b)
{
    // As the team file will keep them: two names that differ only after the
    // 35th character would become the same team name.
    return NomEquipeEnregistre(a).toUpper() == NomEquipeEnregistre(b).toUpper();
}

int NomRepete(const QStringList& noms)
{
    // Each name is compared only with the names before it, and a blank name is never counted as a
    // repeat. For {"Lyon", "Nice", "lyon"} the result is 2.
    for (int i = 1; i < noms.size(); ++i) {
        if (TexteUtile(noms[i]).isEmpty())
            continue;
        for (int j = 0; j < i; ++j)
            if (MemeNomEquipe(noms[i], noms[j]))
                return i;
    }
    return -1;
}

void RefuserNomRepete(const QString& nom, int g)
{
    Bip();
    // The name is shown as the team file would keep it, so the user sees why two different typed
    // names clash.
    MsgBox(QStringLiteral("Une équipe du même nom (") + NomEquipeEnregistre(nom)
               + QStringLiteral(") est déjà inscrite dans le groupe ") + nombre(g) + QStringLiteral(".") + CRLF + CRLF
               + QStringLiteral("Deux équipes d'un même groupe ne peuvent pas porter le même nom : les classements "
                                "les confondraient.")
               + CRLF + CRLF + QStringLiteral("Veuillez le modifier svp.") + CRLF,
           Icone::Exclamation, Boutons::Ok, QStringLiteral("Création"));
}

bool ControlerNomEquipe(QString& texte, int g, QVector<EquipeSaisie>& saisies, const QStringList& groupe)
{
    // The first failure of NomValide ends the check at once.
    if (!NomValide(texte))
        return false;
    // A blank name is accepted but not recorded, so it can never clash later.
    if (TexteUtile(texte).isEmpty())
        return true;
    // A clash inside the same group is refused outright with no question: the standings could not
    // tell the two teams apart.
    for (const QString& autre : groupe) {
        if (!TexteUtile(autre).isEmpty() && MemeNomEquipe(autre, texte)) {
            RefuserNomRepete(texte, g);
            return false;
        }
    }
    // A clash with a team entered earlier in this creation, in any group, is only asked about, and
    // the question comes again for each earlier entry bearing the name. No on any of them refuses.
    for (const EquipeSaisie& e : std::as_const(saisies)) {
        if (!MemeNomEquipe(e.nom, texte))
            continue;
        const Reponse r = MsgBox(
            QStringLiteral("Une équipe du même nom (") + texte
                + QStringLiteral(") a déjà été inscrite dans le groupe ") + nombre(e.groupe) + CRLF + CRLF
                + QStringLiteral("Veuillez le modifier svp.  (Si vous continuez avec ce nom, vous pourrez le modifier "
                                 "ultérieurement dans le programme)")
                + CRLF + CRLF + QStringLiteral("Inscrire cette équipe quand même ?") + CRLF + CRLF,
            Icone::Question, Boutons::OuiNon, TitreProgramme, 1);
        if (r != Reponse::Oui)
            return false;
    }
    // An accepted duplicate is recorded too, so later names are also compared with it.
    saisies.append({texte, g});
    return true;
}

// ---- Group files ----------------------------------------------------------------

void ActiverCompetitionEnCreation(const CompetitionEnCreation& c)
{
    // The files are closed before the shared path changes, so no file number stays on the
    // competition open before.
    FermerFichiersCompetition();
    ModeCompetition = c.mode;
    NbGroupes = c.G;
    // A new competition has no cup rounds yet.
    NbToursCoupe = 0;
    CheminCompetition = c.chemin;
    NomCompetition = c.nom;
    DossierCompetition = QFileInfo(c.chemin).fileName();
}

namespace {

void fermerFichiersGroupe()
{
    namespace N = NumeroFichier;
    // Closes every file number that writing a group can leave open, on success and on failure
    // alike.
    for (int n : {N::PtsBonus, N::Agencement, N::JoueursButeurs, N::Groupe, N::Points, N::Classe})
        Fichiers::Fermer(n);
}

} // namespace

void EcrireGroupe(const CompetitionEnCreation& c, int g, const QStringList& noms, int& CompteurEquipes)
{
    // Activated again for each group, since the wizard may have other files open between groups.
    ActiverCompetitionEnCreation(c);
    // The folder was made by this creation; one that has gone is not made
    // again here (the files would then land in a folder nobody chose).
    if (!QFileInfo(c.chemin).isDir())
        throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(c.chemin));

    // The counter is restored on any exception, so a group written again after a failure gets the
    // same team numbers.
    const int compteurAvant = CompteurEquipes;
    try {
        OuvrirPhase(g, -1);
        // Each record is read before it is written, so the fields not set here keep what the file
        // held. Numbers carry on across groups: with 4 teams a group, group 2 starts at 5.
        for (int i = 1; i <= noms.size(); ++i) {
            Fichiers::Lire(NumeroFichier::Classe, i, TamponLigneClassement);
            TamponLigneClassement.NomEquipe = NomEquipeEnregistre(noms[i - 1]);
            ++CompteurEquipes;
            TamponLigneClassement.NumeroEquipe = VersEntier16(CompteurEquipes);
            TamponLigneClassement.Groupe = VersEntier16(g);
            Fichiers::Ecrire(NumeroFichier::Classe, i, TamponLigneClassement);
        }

        // The team count comes from the size of the standings file, not from the number of names
        // passed in.
        NbEquipesGroupe = static_cast<int>(Fichiers::Taille(NumeroFichier::Classe) / LigneClassement::Longueur);
        // Round robin: 6 teams give 6 x 5 / 2 = 15 matches, each record cleared of teams, result
        // and match number.
        NbMatchsGroupe = NbEquipesGroupe * (NbEquipesGroupe - 1) / 2;
        for (int m = 1; m <= NbMatchsGroupe; ++m) {
            Fichiers::Lire(NumeroFichier::Groupe, m, TamponFicheMatch);
            TamponFicheMatch.effacerResultat();
            TamponFicheMatch.EquipeA.clear();
            TamponFicheMatch.EquipeB.clear();
            TamponFicheMatch.NumeroMatch() = 0;
            Fichiers::Ecrire(NumeroFichier::Groupe, m, TamponFicheMatch);
        }

        // The calendar and return legs are written only for fewer than 25 teams, the same limit
        // the size rules keep.
        if (NbEquipesGroupe < 25) {
            EcrireCalendrierGroupe();
            if (c.allerRetour)
                CreerMatchsRetour(NombreMatchsPhase());
        }
    } catch (...) {
        // Files are closed before rethrowing so that the failed group leaves nothing open.
        CompteurEquipes = compteurAvant;
        fermerFichiersGroupe();
        throw;
    }
    fermerFichiersGroupe();
}

// ---- Abandon -------------------------------------------------------------------------

QString PhraseAvancement(int CompteurEquipes, int T, int G)
{
    // Integer division counts whole groups only: 14 teams entered with 6 a group give 2. A zero
    // group size gives 0.
    const int k = T > 0 ? CompteurEquipes / T : 0;
    if (k == 0)
        return QStringLiteral("Aucun groupe n'a été saisi totalement");
    if (k == 1)
        return QStringLiteral("Un seul groupe sur ") + nombre(G) + QStringLiteral(" a été correctement saisi totalement");
    return nombre(k) + QStringLiteral(" groupes sur ") + nombre(G)
           + QStringLiteral(" ont a été correctement saisis totalement");
}

bool AbandonnerCreation(int CompteurEquipes, int T, int G, const QString& chemin)
{
    // Once G x T teams are entered the panel closes with no question, for example 24 teams for 4
    // groups of 6.
    if (CompteurEquipes >= T * G)
        return true;
    const Reponse r = MsgBox(CRLF + QStringLiteral("Il semble que ce tourrnoi n'a pas éte totalement créé.") + CRLF + CRLF
                                 + QStringLiteral("(") + PhraseAvancement(CompteurEquipes, T, G) + QStringLiteral(")")
                                 + CRLF + CRLF + QStringLiteral("Rappel : ")
                                 + LireMessage(QStringLiteral("017"), QStringLiteral("018")) + CRLF + CRLF
                                 + QStringLiteral(" Voulez-vous vraiment abandonner la création de ce tournoi ?")
                                 + CRLF + CRLF,
                             Icone::Exclamation, Boutons::OuiNon, TitreProgramme, 1);
    if (r != Reponse::Oui)
        return false;
    // The folder is deleted only when a path was kept and still names a folder.
    if (!chemin.isEmpty() && QFileInfo(chemin).isDir()) {
        // The files of the half-created competition are never open here, but
        // nothing of it may stay reachable through the file numbers either.
        FermerFichiersCompetition();
        SupprimerDossier(chemin);
        // A folder that outlives the deletion is reported, and the panel still closes as
        // abandoned.
        if (QFileInfo::exists(chemin))
            MsgBox(CRLF + QStringLiteral("Le dossier suivant n'a pas pu être supprimé entièrement :") + CRLF + chemin
                       + CRLF + CRLF + QStringLiteral("Vous pourrez le supprimer avec le bouton \"Gérer\".") + CRLF,
                   Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
    return true;
}

// ---- End of the creation ---------------------------------------------------------

namespace {

// The steps of the end of a creation: a failing step is noted and skipped.
class Etapes
{
public:
    // Only a std::exception is caught and turned into text; any other exception leaves the step
    // and the caller.
    template <class F> void operator()(F&& etape)
    {
        try {
            etape();
        } catch (const std::exception& e) {
            m_echecs << TexteErreur(e);
        }
    }
    const QStringList& echecs() const { return m_echecs; }

private:
    QStringList m_echecs;
};

void ecrirePoints(const CompetitionEnCreation& c)
{
    using NumeroFichier::Points;
    // Closed and reopened so that record 1 is read and written in the new competition's
    // Points.XKV.
    Fichiers::Fermer(Points);
    Fichiers::Ouvrir(Points, CheminDansCompetition(QStringLiteral("Points.XKV")), Bareme::Longueur);
    Fichiers::Lire(Points, 1, TamponBareme);
    // Default scale written into a fresh file: win 3, PtsNulVierge 2, defeat 1, forfeit 0 with 3
    // forfeit goals, and the mode in the first slot of Mode with the other four at 0.
    TamponBareme.PtsVictoire = 3;
    TamponBareme.PtsNulVierge = 2;
    TamponBareme.PtsDefaite = 1;
    TamponBareme.PtsForfait = 0;
    TamponBareme.ButsForfait = 3;
    TamponBareme.NbGroupes = VersEntier16(c.G);
    TamponBareme.Mode = {VersEntier16(c.mode), 0, 0, 0, 0};
    TamponBareme.PtsVictoireTab = 2;
    TamponBareme.PtsNulAvecButs = 2;
    TamponBareme.PtsDefaiteTab = 1;
    Fichiers::Ecrire(Points, 1, TamponBareme);
}

// The player records of the teams of group g, one per team at its number.
void ecrireJoueursGroupe(int g)
{
    using namespace NumeroFichier;
    OuvrirPhase(g, -1);
    const qint64 n = Fichiers::NombreEnregistrements(Classe);
    for (qint64 t = 1; t <= n; ++t) {
        Fichiers::Lire(Classe, t, TamponLigneClassement);
        const qint16 numero = TamponLigneClassement.NumeroEquipe;
        // The team number is the record number in both player files, so a number below 1 stops
        // this group's step with an Erreur rather than writing there.
        if (numero < 1)
            throw Erreur(Erreur::NumeroEnregistrementIncorrect,
                         QStringLiteral("Numéro d'enregistrement incorrect (équipe %1 du groupe %2)").arg(t).arg(g));
        JoueursEquipe& j = TamponJoueursEquipe;
        JoueursEquipe2& j2 = TamponJoueursEquipe2;
        Fichiers::Lire(JoueursButeurs, numero, j);
        Fichiers::Lire(JoueursButeurs2, numero, j2);
        // Both player records of the team are prepared together from its standings line and its
        // group before each is written back.
        PreparerJoueursEquipe(j, j2, &TamponLigneClassement, g);
        Fichiers::Ecrire(JoueursButeurs2, numero, j2);
        Fichiers::Ecrire(JoueursButeurs, numero, j);
    }
}

void ouvrirJoueurs()
{
    using namespace NumeroFichier;
    // Both player files are closed first so that their numbers point at the new competition's
    // files, which ecrireJoueursGroupe needs open.
    Fichiers::Fermer(JoueursButeurs2);
    Fichiers::Fermer(JoueursButeurs);
    Fichiers::Ouvrir(JoueursButeurs, CheminDansCompetition(QStringLiteral("JoueursButeurs")), JoueursEquipe::Longueur);
    Fichiers::Ouvrir(JoueursButeurs2, CheminDansCompetition(QStringLiteral("JoueursButeurs2")),
                     JoueursEquipe2::Longueur);
}

void ouvrirBonus()
{
    const QString bonus = CheminDansCompetition(QStringLiteral("PtsBonus.XKV"));
    // A missing bonus file is created before it is opened, so record 1 can be read into
    // TamponPointsBonus.
    if (!FichierExiste(bonus))
        CreerPtsBonus();
    Fichiers::Fermer(NumeroFichier::PtsBonus);
    Fichiers::Ouvrir(NumeroFichier::PtsBonus, CheminDansCompetition(QStringLiteral("PtsBonus.XKV")),
                     PointsBonus::Longueur);
    Fichiers::Lire(NumeroFichier::PtsBonus, 1, TamponPointsBonus);
}

void ouvrirParametres()
{
    // Same order as the bonus file: create when absent, close, open, read record 1 into
    // TamponParametres.
    if (!FichierExiste(CheminDansCompetition(QStringLiteral("Para.XKV"))))
        CreerParametresCompetition();
    Fichiers::Fermer(NumeroFichier::Para);
    Fichiers::Ouvrir(NumeroFichier::Para, CheminDansCompetition(QStringLiteral("Para.XKV")), Parametres::Longueur);
    Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
}

} // namespace

void EcrireFinCreation(const CompetitionEnCreation& c)
{
    ActiverCompetitionEnCreation(c);
    Etapes etape;

    etape([&] { ecrirePoints(c); });

    // The players are opened as a step of their own; if that fails, each group's step still runs
    // and its own failure is noted.
    etape(ouvrirJoueurs);
    for (int g = 1; g <= c.G; ++g)
        etape([g] { ecrireJoueursGroupe(g); });

    // The failures so far are handed on and EcrireOptionsEtPhasesFinales adds its own, so one box
    // lists all of them.
    QStringList echecs = etape.echecs();
    EcrireOptionsEtPhasesFinales(c, echecs);
    if (!echecs.isEmpty())
        MsgBox(CRLF + QStringLiteral("Une erreur est survenue lors de la création de la compétition \"") + c.nom
                   + QStringLiteral("\".") + CRLF + CRLF + echecs.join(CRLF) + CRLF + CRLF
                   + QStringLiteral("Cliquez sur \"OK\" pour continuer puis vérifiez vos paramètres et options svp.")
                   + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

void EcrireOptionsEtPhasesFinales(const CompetitionEnCreation& c, QStringList& echecs)
{
    Etapes etape;

    // The layouts are made for the size of the groups.
    NbEquipesGroupe = c.T;
    etape(OuvrirAgencement);
    etape(ouvrirBonus);
    etape(ouvrirParametres);
    // The lock state is read from the folder, so later steps work with the new competition's
    // CheminCompetition.
    etape([] { CompetitionVerrouillee = DossierVerrouille(CheminCompetition); });

    etape([&] {
        // The legs option is set in TamponParametres for every mode. Only mode 6 writes it here;
        // the other modes get it written with the level slots below.
        TamponParametres.fixerEntier(Parametres::AllerRetour, c.allerRetour ? 1 : 0);
        if (c.mode == 6) {
            TamponParametres.fixerEntier(Parametres::MatchTroisiemePlace, 0);
            // Mode 6 sets five consecutive options starting at AllerRetourTour, with no match for
            // third place.
            for (int s = Parametres::AllerRetourTour; s <= Parametres::AllerRetourTour + 4; ++s)
                TamponParametres.fixerEntier(s, 1);
            Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
        }
    });

    etape([&] {
        // NbEquipesGroupe is set again before every part that depends on the group size.
        NbEquipesGroupe = c.T;
        if (c.mode == 4 || c.mode == 6)
            PreparerTableauFinal();
        else if (c.mode == 5)
            AgencerClassementParPlaces();
    });

    etape([&] {
        // Up to five level slots are cleared and record 1 written. With half to even rounding, T =
        // 7 gives 4 but T = 5 gives 2; T = 12 gives 6, capped at 5.
        const int L = std::min(arrondi(c.T / 2.0), 5);
        for (int l = 1; l <= L; ++l)
            TamponParametres.fixerEntier(Parametres::DemiFinaleNiveau + l - 1, 0);
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    });

    // A mode below 1 is treated as mode 1 from here on, and the shared mode keeps that value.
    if (ModeCompetition < 1)
        ModeCompetition = 1;

    NbEquipesGroupe = c.T;
    switch (ModeCompetition) {
    case 1:
        etape(creatph1);
        // creatph2 takes its phase number by reference, so each call gets a local variable.
        etape([] {
            int k = 1;
            creatph2(k);
        });
        break;
    case 2:
        etape(creatph1);
        etape([] {
            int k = 2;
            creatph2(k);
        });
        etape([] {
            int k = 3;
            creatph2(k);
        });
        break;
    case 3: {
        etape(CreationPF);
        // In mode 3 every level gets a phase, with no cap of 5: G = 4 and T = 6 give levels 1 to 3
        // in phases 5, 6 and 7.
        const int L = arrondi(c.T / 2.0);
        for (int l = 1; l <= L; ++l)
            etape([&c, l] {
                int phase = c.G + l;
                int niveau = l;
                CreatNiveauPhase_1(phase, niveau);
            });
        break;
    }
    default:
        break;
    }
    echecs += etape.echecs();
}

// ---- Final phases at creation -----------------------------------------------------

namespace {

void lireAgencement(int r) { Fichiers::Lire(NumeroFichier::Agencement, r, TamponAgencement); }

// The refusal of an incomplete arrangement record: the builder stops and
// the open phase goes back to group 1.
void refusAgencementIncomplet()
{
    MessageAgencementIncomplet(Icone::Exclamation);
    // Record 1 is read again and the open phase goes back to group 1, so the builder's partial
    // reads leave nothing behind.
    lireAgencement(1);
    OuvrirPhase(0);
}

int equipesCompetition() { return NbGroupes * NbEquipesGroupe; }

} // namespace

void creatph1()
{
    const int G = NbGroupes;
    const int N = equipesCompetition();
    // Mode 1 takes arrangement record 2, any other mode record 4. A position left empty among the
    // N teams stops the phase before anything is written.
    lireAgencement(ModeCompetition == 1 ? 2 : 4);
    if (PremierePositionVide(N) > 0) {
        refusAgencementIncomplet();
        return;
    }

    // A second final phase is counted only when phase G + 2 already exists.
    NbPhases = PhaseExiste(G + 2) ? 2 : 1;
    NomsEquipes = EtiquettesAgencement(N);
    // The labels are padded to N + 5 entries, the size the phase writers expect.
    NomsEquipes.resize(N + 5);
    // round(N / 2) matches, numbered as they come: 24 teams give 12 and 15 teams give 8.
    EcrireEquipesPhase(G + 1, NomsEquipes, arrondi(N / 2.0), Origines::Ecrites, [](int m) { return m; });
}

void creatph2(int& k)
{
    const int N = equipesCompetition();
    if (ModeCompetition == 1)
        k = 1;
    const PhaseAgencee phase = PhaseFinaleAgencee(k);

    // A fresh list, index 0 unused, so no label from an earlier phase survives.
    NomsEquipes = QVector<QString>(N + 5);
    // The current group is kept so that a failure can reopen it.
    const int garde = GroupeCourant;
    OuvrirPhase(phase.phase - 1, -1);

    lireAgencement(phase.enregistrement);
    for (int i = 1; i <= N; ++i) {
        const QString label = PositionAgencement(i);
        // The team's position is read from the last two characters of the label; an empty label or
        // a position below 1 stops the phase with message 018/019.
        const int n = arrondi(ValeurNumerique(label.right(2)));
        if (label.isEmpty() || n < 1) {
            Bip();
            MsgBox(LireMessage(QStringLiteral("018"), QStringLiteral("019")), Icone::Exclamation, Boutons::Ok,
                   TitreProgramme);
            lireAgencement(1);
            OuvrirPhase(garde);
            return;
        }
        NomsEquipes[i] = label;
    }
    EcrirePhaseFinaleAgencee(phase, NomsEquipes);
}

void CreationPF()
{
    // Record 7 must fill 3 x G positions, three rounds of G matches, before the levels are
    // written.
    lireAgencement(7);
    if (PremierePositionVide(3 * NbGroupes) > 0) {
        refusAgencementIncomplet();
        return;
    }
    EcrireNiveaux();
}

void CreatNiveauPhase_1(int& phase, int& niveau)
{
    const int G = NbGroupes;
    // CompteurTemp is the match count of this round: one match for each group.
    CompteurTemp = G;
    // Level 1 reads record 7, the one CreationPF checked, and level 2 record 8.
    lireAgencement(niveau + 6);
    NomsEquipes = EtiquettesAgencement(2 * G);
    // Grown to at least N + 5 entries and never shrunk.
    NomsEquipes.resize(std::max<int>(NomsEquipes.size(), equipesCompetition() + 5));

    // The match numbers stay as CreationPF wrote them.
    EcrireEquipesPhase(phase, NomsEquipes, CompteurTemp, Origines::Ecrites);
}

// ---- Squads -------------------------------------------------------------------------

void OuvrirEffectifs(QWidget* appelant)
{
    // The squads of the new competition's teams, the first team chosen.
    NomEquipeCourante.clear();
    OuvrirEcran(QStringLiteral("Effectifs"), appelant);
}
