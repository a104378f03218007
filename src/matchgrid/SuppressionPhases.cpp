/*
 * Deletes the last final phase and exchanges two levels of mode 3. SupprimerDernierePhase checks,
 * in order, the lock, that the chosen phase is a final phase and that it is the last one, then
 * asks for confirmation. It then deletes the phase file and, in mode 7, the last DiversP record.
 * PermuterNiveaux swaps two level files through a temporary name and swaps their semi-final
 * choices in the parameters record. It undoes what it can when a step fails. Errors arrive as
 * exceptions and are shown by afficherErreur.
 */
#include "matchgrid/SuppressionPhases.h"

#include "matchgrid/EcranPhases.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Options.h"
#include "core/PhasesLibres.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Phases.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace {

QString enTexte(int n)
{
    // A non-negative number gets a leading blank: 3 gives " 3" and -2 gives "-2".
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

void afficherErreur(const std::exception& e)
{
    // An Erreur shows its number and description; any other exception shows what() decoded from
    // the local 8-bit encoding.
    if (const auto* erreur = dynamic_cast<const Erreur*>(&e))
        MsgBox(QStringLiteral("Erreur n° %1").arg(erreur->numero()) + CRLF + CRLF + erreur->description(),
               Icone::Critique, Boutons::Ok, TitreProgramme);
    else
        MsgBox(QString::fromLocal8Bit(e.what()), Icone::Critique, Boutons::Ok, TitreProgramme);
}

void supprimerFichier(const QString& chemin)
{
    FichierSur::autoriserEcriture(chemin);
    QFile f(chemin);
    // A missing file counts as deleted; the deletion is noted whether or not it succeeded, and a
    // failure throws with the system's reason.
    const bool supprime = !f.exists() || f.remove();
    NoterSuppression(chemin);
    if (!supprime)
        throw Erreur(Erreur::PermissionRefusee,
                     QStringLiteral("Impossible de supprimer %1 : %2").arg(chemin, f.errorString()));
}

// DiversP without its last record: the records kept are written to
// "TMPDiversP", which then replaces DiversP; DiversP is open again as file
// 19 on every way out.
void retirerDernierePhaseLibre()
{
    const QString diversP = CheminDansCompetition(QStringLiteral("DiversP"));
    const QString tmp = CheminDansCompetition(QStringLiteral("TMPDiversP"));
    struct Reouvrir
    {
        QString chemin;
        // Reopening as a destructor means DiversP is open again after success and after an
        // exception alike.
        ~Reouvrir()
        {
            Etape([this] { Fichiers::Ouvrir(NumeroFichier::DiversP, chemin, FichePhaseLibre::Longueur); });
        }
    } reouvrir{diversP};

    // Both files are closed before the old temporary file is deleted and both are reopened.
    Fichiers::Fermer(NumeroFichier::TmpDiversP);
    Fichiers::Fermer(NumeroFichier::DiversP);
    supprimerFichier(tmp);
    try {
        Fichiers::Ouvrir(NumeroFichier::TmpDiversP, tmp, FichePhaseLibre::Longueur);
        Fichiers::Ouvrir(NumeroFichier::DiversP, diversP, FichePhaseLibre::Longueur);
        // Example: 5 records keep records 1..4. With 1 record or none, nothing is copied and the
        // empty temporary file replaces DiversP.
        const qint64 garder = Fichiers::Taille(NumeroFichier::DiversP) / FichePhaseLibre::Longueur - 1;
        if (garder > 0)
            Fichiers::EcrireBloc(NumeroFichier::TmpDiversP, 1, Fichiers::LireBloc(NumeroFichier::DiversP, 1, garder));
        Fichiers::Fermer(NumeroFichier::TmpDiversP);
        Fichiers::Fermer(NumeroFichier::DiversP);
        RemplacerFichier(tmp, diversP);
    } catch (...) {
        Fichiers::Fermer(NumeroFichier::TmpDiversP);
        SupprimerFichier(tmp);
        throw;
    }
}

} // namespace

void SupprimerDernierePhase(EcranPhases& ecran)
{
    if (CompetitionVerrouillee) {
        MsgBox(CRLF + QStringLiteral("Impossible de supprimer une phase finale car cette compétition est verrouillée.")
                   + CRLF + CRLF,
               Icone::Critique, Boutons::Ok, TitreProgramme, 0, 200);
        return;
    }
    const int p = ecran.phaseChoisie();
    if (p <= NbGroupes) {
        MsgBox(QStringLiteral("Vous ne pouvez pas supprimer des groupes mais uniquement les phases finales."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    // Only the last phase file can go, so the phase numbers stay without gaps.
    if (p < NbFichiersGroupes) {
        MsgBox(QStringLiteral("Il faut commencer par supprimer la dernière phase finale  (")
                   + ecran.textePhase(ecran.dernierePhaseListee()) + QStringLiteral(")") + CRLF + CRLF
                   + QStringLiteral("Eventuellement, (pour les coupes) affichez le match pour la 3ème place et "
                                    "supprimez le avant de supprimer la 1/2 finale)"),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    if (MsgBox(QStringLiteral("Veuillez confirmer la suppression de ") + ecran.textePhase(p) + QStringLiteral("    "),
               Icone::Exclamation, Boutons::OkAnnuler, TitreProgramme, 1)
            != Reponse::Ok
        || !ecran.present())
        return;

    try {
        // What the grid shows of the phase goes with it: leaving it must not
        // write its rows back into a file of that name.
        if (GroupeCourant == p)
            ecran.definirGrilleModifiee(false);
        Fichiers::Fermer(NumeroFichier::Groupe);
        supprimerFichier(CheminDansCompetition(NomFichierGroupe(p)));
    } catch (const std::exception& e) {
        afficherErreur(e);
        return;
    }
    // The list is refreshed and the phase before it is shown.
    ecran.RemplLm();
    ecran.choisirPhase(p - 1);

    if (ModeCompetition == 7) {
        try {
            // Runs only once the phase file is gone. A failure here is shown, but the phase file
            // stays deleted.
            retirerDernierePhaseLibre();
        } catch (const std::exception& e) {
            afficherErreur(e);
        }
    }
}

void PermuterNiveaux(EcranPhases& ecran)
{
    const auto refus = [](const QString& texte, int aide) {
        MsgBox(texte, Icone::Critique, Boutons::Ok, TitreProgramme, 0, aide);
    };
    const QString lisezLAide = QStringLiteral("Veuillez lire l'aide fournie svp.");

    // Unsaved edits of the level shown go to its own file first; edits that
    // could not be saved stop the exchange.
    if (!ecran.DemandeEnregistrer(true) || !ecran.present() || !AutoriserModification() || !ecran.present())
        return;

    const int G = NbGroupes;
    const int a = ecran.phaseChoisie();
    if (NbFichiersGroupes <= G || a <= G) {
        refus(QStringLiteral("Vous ne pouvez pas modifier l'ordre des groupes mais uniquement des phases finales."),
              83);
        return;
    }
    const int niveau = a - G;
    const std::optional<QString> reponse =
        InputBox(QStringLiteral("Modifier l'ordre du niveau n° ") + enTexte(niveau) + CRLF + CRLF
                     + QStringLiteral("Tapez le nouveau rang de ce niveau.") + CRLF + CRLF + lisezLAide,
                 TitreProgramme, QString(), 83);
    if (!reponse || reponse->isEmpty() || !ecran.present())
        return;
    const double valeur = ValeurNumerique(*reponse);
    // A non-numeric answer gives 0 and is refused; otherwise the value is rounded by ArrondiPair.
    const double n = std::isfinite(valeur) ? ArrondiPair(valeur) : 0;
    if (n <= 0) {
        refus(QStringLiteral("Vous ne pouvez pas taper un chiffre nul ou inférieur à zéro."), 0);
        return;
    }
    // The cap at 1000 keeps the int conversion in range. Example with G = 4: typing 2 gives phase
    // 6.
    const int b = static_cast<int>(std::min(n, 1000.0)) + G;
    if (b == a) {
        refus(QStringLiteral("Vous avez tapé le même numéro que la phase finale sélectionnée (") + enTexte(niveau)
                  + QStringLiteral(")") + CRLF + CRLF + lisezLAide,
              83);
        return;
    }
    // Only two existing levels (1 to 5, each with its semi-final choice)
    // are exchanged.
    if (!PhaseExiste(b) || !PhaseExiste(a) || b - G > 5 || niveau > 5) {
        refus(QStringLiteral("Vous ne pouvez pas créer ici une nouvelle phase finale mais seulement intervertir 2 "
                             "phases finales déjà créées. ")
                  + CRLF + CRLF + lisezLAide,
              83);
        return;
    }

    // Copy used to restore the parameters if a rename fails.
    const Parametres avant = TamponParametres;
    const QString cheminA = CheminDansCompetition(NomFichierGroupe(a));
    const QString cheminB = CheminDansCompetition(NomFichierGroupe(b));
    const QString tmpo = CheminDansCompetition(QStringLiteral("TMPO"));
    int etapes = 0;   // renames done
    try {
        Parametres& p = TamponParametres;
        const int sa = Parametres::DemiFinaleNiveau + niveau - 1;
        const int sb = Parametres::DemiFinaleNiveau + (b - G) - 1;
        // Swapping the two semi-final choices keeps each level's choice with its file.
        std::swap(p[sa], p[sb]);
        Fichiers::Ecrire(NumeroFichier::Para, 1, p);

        // The group file is closed first, because one of the two files may be open. Then B goes to
        // TMPO, A to B and TMPO to A, and etapes counts the renames done.
        Fichiers::Fermer(NumeroFichier::Groupe);
        supprimerFichier(tmpo);
        RemplacerFichier(cheminB, tmpo);
        etapes = 1;
        RemplacerFichier(cheminA, cheminB);
        etapes = 2;
        RemplacerFichier(tmpo, cheminA);
        etapes = 3;
    } catch (const std::exception&) {
        // Back as it was: the files, then the choices.
        Etape([&] {
            // The renames are undone in reverse: after two, B (holding A) returns to A; after one,
            // TMPO returns to B.
            if (etapes >= 2)
                RemplacerFichier(cheminB, cheminA);
            if (etapes >= 1)
                RemplacerFichier(tmpo, cheminB);
        });
        // The choices are restored in the buffer and written back to the parameters file.
        TamponParametres = avant;
        Etape([] { Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres); });
        refus(QStringLiteral("La permutation n'a pas pu s'effectuer. ") + CRLF + CRLF
                  + QStringLiteral("Veuillez vérifier svp"),
              0);
    }
    ecran.RemplLm();
    // Position a now holds the other level's file and is shown again.
    ecran.choisirPhase(a);
}
