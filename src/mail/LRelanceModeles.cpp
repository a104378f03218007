// The letters window: the templates of the Mailing folder and their
// commands, the lock, the closing of the window.

#include "mail/LRelance.h"

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "mail/ModelesLettres.h"
#include "core/Etape.h"
#include "platform/FermetureRefusee.h"
#include "platform/Grille.h"
#include "platform/TexteRiche.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Title of the boxes about saving and about the lock, used by QuestionModele, ConfirmerAbandon and
// every lock refusal; TexteVide serves both save commands, and ExisteDeja serves the name prompt
// of demanderNom.
const QString TitreEnregistrer = QStringLiteral("Enregistrer");
const QString TexteVide = QStringLiteral("La zone de texte est vide, veuillez vérifier svp");
const QString ExisteDeja = QStringLiteral("Ce fichier existe déjà, veuillez modifier svp");

// Builds the second paragraph of every lock refusal by setting the action after "Pour", so
// Protection("le renommer") gives "Pour le renommer, otez d'abord la protection…".
QString Protection(const QString& action)
{
    return QStringLiteral("Pour ") + action
           + QStringLiteral(", otez d'abord la protection en cliquant sur le bouton dont l'icône représente une clé.");
}

// Asks whether to go on with a file whose name looks like a model, and is true only on Oui;
// Enregistrer and ConfirmerAbandon both stop when it returns false.
bool QuestionModele()
{
    return MsgBox(QStringLiteral("Il semble que votre fichier soit un fichier \"Modèle\".") + CRLF + CRLF
                      + QStringLiteral("Continuer quand même ?") + CRLF,
                  Icone::Question, Boutons::OuiNon, TitreEnregistrer, 1)
           == Reponse::Oui;
}

} // namespace

// ---- The list --------------------------------------------------------------------------

QString LRelance::texteListe() const
{
    // An empty string stands for no selection (index -1), which Enregistrer treats as a letter
    // without a template name.
    return Modeles->currentIndex() >= 0 ? Modeles->currentText() : QString();
}

void LRelance::definirTexteListe(const QString& nom)
{
    // An empty name clears the selection; otherwise findText with Qt::MatchFixedString finds the
    // entry whatever its letter case, and a name absent from the list also gives -1, which clears
    // it.
    Modeles->setCurrentIndex(nom.isEmpty() ? -1 : Modeles->findText(nom, Qt::MatchFixedString));
}

void LRelance::Rempl_Modeles()
{
    // Reloads the names from DossierMailing and leaves nothing selected, so each caller that keeps
    // a template shown reselects it by name afterwards.
    Modeles->clear();
    Modeles->addItems(ListeModeles(DossierMailing));
    Modeles->setCurrentIndex(-1);
}

QString LRelance::cheminModeleCourant() const
{
    // NomModele may be held with or without ".RTF" (Modeles_Click adds it, while EnregistrerSous
    // and Renommer drop it); CheminModele adds it when missing, so both forms give one path.
    return CheminModele(DossierMailing, NomModele);
}

void LRelance::majVerrou()
{
    // Holds 255 when the template shown is locked and 65280 otherwise, and the palette of Blo is
    // then red for 255 and green for anything else; it is called after each change of NomModele,
    // so the colour follows the template shown, including when the name is empty.
    m_couleurVerrou = ModeleVerrouille(cheminModeleCourant()) ? 255 : 65280;
    QPalette p = Blo->palette();
    p.setColor(QPalette::Window, m_couleurVerrou == 255 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    Blo->setPalette(p);
}

void LRelance::majMailingMode()
{
    // Mailing mode is on as soon as tx->chercher finds "<" (a result of 0 or more), that is when
    // the text holds at least one "<" anywhere.
    MailingMode = tx->chercher(QStringLiteral("<")) >= 0;
}

void LRelance::majLbNom()
{
    // Reads MailingMode as it stands, so majMailingMode must run first after a load, as it does in
    // Modeles_Click and OuvrirAutre.
    LbNom->setText(MailingMode ? QStringLiteral("Message \"Mailing\"") : QStringLiteral("Message commun"));
}

void LRelance::majAfficherFusion()
{
    // bt[6] is enabled only when all three hold: the usable text is not empty, it contains "<",
    // and NbDestinataires is above 0.
    bt[6]->setEnabled(!TexteUtile(tx->texte()).isEmpty() && tx->chercher(QStringLiteral("<")) >= 0
                      && NbDestinataires > 0);
}

void LRelance::signalerErreur(const QString& nom, const Erreur& e)
{
    // Shared report for failures of writing, renaming, deleting, copying and locking, giving the
    // file name, then the error's number and description.
    MsgBox(QStringLiteral("Erreur sur le fichier : \"") + nom + QStringLiteral("\"") + CRLF + CRLF
               + QStringLiteral("Erreur n° ") + QString::number(e.numero()) + QStringLiteral(" : ") + e.description()
               + CRLF + CRLF + QStringLiteral("Veuillez vérifier svp"),
           Icone::Critique, Boutons::Ok, TitreProgramme);
}

// Loads a template file into the editor; on failure the message of a file
// that cannot be opened, and false.
bool LRelance::chargerModele(const QString& chemin, const QString& nom)
{
    try {
        tx->chargerFichier(chemin);
        return true;
    } catch (const Erreur&) {
        // The box always names DossierMailing with the ".RTF" form of the name, even when chemin
        // lies elsewhere, as the picked file does in OuvrirAutre.
        MsgBox(QStringLiteral("Erreur sur le fichier : \"") + Extens(nom, false) + QStringLiteral("\"") + CRLF + CRLF
                   + QStringLiteral("Impossible d'ouvrir ") + DossierMailing + Extens(nom, true) + CRLF + CRLF
                   + QStringLiteral("Ce fichier est peut être déjà ouvert par une autre application ou le chemin est "
                                    "introuvable ou ce fichier est corrompu.")
                   + CRLF + CRLF + QStringLiteral("Veuillez vérifier svp"),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        // The text shown is not cleared here; on false, dernierModele and Modeles_Click clear the
        // selection and NomModele themselves.
        return false;
    }
}

// ---- The last template -------------------------------------------------------------------

void LireParametresGeneraux()
{
    // The general-parameters file is opened only when it is not already open, and record 1 is read
    // into TamponParametresGeneraux before each use; ecrireDernierModele reads it again before
    // writing, so the other fields of record 1 are written back as they are on disk.
    if (!Fichiers::EstOuvert(NumeroFichier::ParametresGeneraux))
        Fichiers::Ouvrir(NumeroFichier::ParametresGeneraux, CheminDansProgramme(QStringLiteral("ParaM_2.XKV")),
                         ParametresGeneraux::Longueur);
    Fichiers::Lire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
}

void LRelance::dernierModele()
{
    QString nom;
    Etape([&] {
        LireParametresGeneraux();
        // The stored name, trimmed by TexteUtile; it is empty when nothing was recorded or when
        // ecrireDernierModele found no template.
        nom = TexteUtile(TamponParametresGeneraux.texte(ParametresGeneraux::ModeleLettre));
    });
    // Only a template of the list: the stored name never leads elsewhere.
    if (nom.isEmpty() || Modeles->findText(Extens(nom, false), Qt::MatchFixedString) < 0)
        return;
    // NomModele keeps the stored form while the list gets the name without ".RTF", and both forms
    // lead to the same path.
    NomModele = nom;
    definirTexteListe(Extens(nom, false));
    // A stored template that fails to load leaves the window with no template: no selection and an
    // empty NomModele.
    if (!chargerModele(cheminModeleCourant(), nom)) {
        definirTexteListe(QString());
        NomModele.clear();
    }
    majVerrou();
}

void LRelance::ecrireDernierModele()
{
    Etape([&] {
        LireParametresGeneraux();
        // The name comes from the list's selection, not from NomModele, so a letter never saved
        // under a template records nothing.
        const QString nom = TexteUtile(texteListe());
        const bool existe = !nom.isEmpty() && ModeleExiste(CheminModele(DossierMailing, nom));
        // For example, with "Relance" selected and Relance.RTF present, "Relance" is stored; with
        // no selection, or with the file gone, an empty name is stored and dernierModele then
        // returns at once.
        TamponParametresGeneraux.fixerTexte(ParametresGeneraux::ModeleLettre, existe ? nom : QString());
        Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
    });
}

// ---- Choosing a template --------------------------------------------------------------------

void LRelance::Modeles_Click()
{
    // While ChargementEnCours is set, a change of selection loads nothing.
    if (ChargementEnCours)
        return;
    if (!ConfirmerAbandon()) {
        // The letter shown stays: so does its name in the list.
        definirTexteListe(Extens(NomModele, false));
        return;
    }
    // The list shows names without ".RTF", so choosing "Relance" sets NomModele to "Relance.RTF".
    NomModele = texteListe() + QStringLiteral(".RTF");
    // The letter now comes from the template file itself, so a later Enregistrer does not ask
    // before replacing it.
    m_autreFichier = false;
    // On a failed load the window is left with no template, as in dernierModele.
    if (!chargerModele(cheminModeleCourant(), NomModele)) {
        definirTexteListe(QString());
        NomModele.clear();
    }
    Etape([&] { majVerrou(); });
    Etape([&] { majMailingMode(); });
    NbSel();
    // Runs after majMailingMode, so the label describes the letter just loaded.
    majLbNom();
}

// ---- Commands ------------------------------------------------------------------------------

void LRelance::bt_Click(int index)
{
    // The letters go to the cards as the registers hold them now.
    ActualiserDestinataires();
    // Indexes 0 to 9 each map to one command; any other index only refreshes the recipients.
    switch (index) {
    case 0: Nouveau(); break;
    case 1: Enregistrer(); break;
    case 2: EnregistrerSous(); break;
    case 3: Recharger(); break;
    case 4: Supprimer(); break;
    case 5: Imprimer(); break;
    case 6: AfficherFusion(); break;
    case 7: Renommer(); break;
    case 8: ouvrirEtiquettes(); break;
    case 9: OuvrirAutre(); break;
    default: break;
    }
}

void LRelance::Nouveau()
{
    // Unsaved changes are asked about first, and the empty letter has none.
    if (!ConfirmerAbandon())
        return;
    // Dropping the name and the selection sends the next Enregistrer through EnregistrerSous, and
    // clearing both flags lets the next ConfirmerAbandon pass without asking.
    NomModele.clear();
    m_autreFichier = false;
    definirTexteListe(QString());
    tx->definirTexte(QString());
    TexteModifie = false;
    LettreFusionnee = false;
    majVerrou();
}

bool LRelance::Enregistrer()
{
    // A merged letter is never written as it is. If it was changed, the user must accept going
    // back to the template, and Recharger then reloads the template from disk, dropping those
    // changes; an unchanged merged letter is reverted without asking.
    if (LettreFusionnee) {
        if (TexteModifie
            && MsgBox(QStringLiteral("Bien que vous puissiez, pour l'impression, modifier ce texte, par contre il n'est "
                                     "pas possible de l''enregistrer avec des balises transformées. (Sinon celles ci "
                                     "seraient perdues)")
                          + CRLF + CRLF
                          + QStringLiteral("Voulez-vous afficher le modèle qui, lui, peut être modifié et enregistré ?"),
                      Icone::Exclamation, Boutons::OuiNon, TitreProgramme)
                   != Reponse::Oui)
            return false;
        Recharger();
    }
    // Checked after the reload, since the reloaded template may itself be empty.
    if (tx->texte().isEmpty()) {
        MsgBox(TexteVide, Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return false;
    }
    // With no usable name, or no entry selected in the list, the save becomes a save-as; a letter
    // begun with Nouveau, for example, has an empty NomModele.
    if (TexteUtile(NomModele).isEmpty() || TexteUtile(Extens(NomModele, false)).isEmpty() || texteListe().isEmpty())
        return EnregistrerSous();
    // A name holding MODELE or MODÈLE needs the user's consent before the file is written over.
    if (EstFichierModele(NomModele) && !QuestionModele())
        return false;
    const QString chemin = cheminModeleCourant();
    // A locked template is refused before any question about replacing it.
    if (ModeleVerrouille(chemin)) {
        MsgBox(QStringLiteral("Ce fichier est verrouillé, vous ne pouvez pas l'enregistrer.") + CRLF + CRLF
                   + Protection(QStringLiteral("le sauvegarder")),
               Icone::Critique, Boutons::Ok, TitreEnregistrer);
        return false;
    }
    // A letter opened from another file under this template's name: the
    // template is replaced only when the user says so.
    if (m_autreFichier && ModeleExiste(chemin)
        && MsgBox(QStringLiteral("ATTENTION, un fichier du même nom existe déjà.") + CRLF + CRLF
                      + QStringLiteral("Voulez-vous le remplacer ?"),
                  Icone::Question, Boutons::OuiNon, TitreProgramme, 1)
               != Reponse::Oui)
        return false;
    // Taken before the write, since afterwards the file always exists; a file that was new is then
    // added to the list and selected.
    const bool nouveau = !ModeleExiste(chemin);
    try {
        tx->enregistrerFichier(chemin);
    } catch (const Erreur& e) {
        signalerErreur(Extens(NomModele, false), e);
        return false;
    }
    // After a successful write the letter counts as unchanged and as the template's own text.
    TexteModifie = false;
    m_autreFichier = false;
    if (nouveau) {
        Rempl_Modeles();
        definirTexteListe(Extens(NomModele, false));
    }
    majVerrou();
    return true;
}

bool LRelance::EnregistrerSous()
{
    if (tx->texte().isEmpty()) {
        MsgBox(TexteVide, Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return false;
    }
    // The lock tested is that of the template shown, not of the new name; when no template is
    // shown there is no lock to test.
    if (!NomModele.isEmpty() && ModeleVerrouille(cheminModeleCourant())) {
        MsgBox(QStringLiteral("Ce fichier est verrouillé, vous ne pouvez donc pas l'enregistrer.") + CRLF + CRLF
                   + Protection(QStringLiteral("le sauvegarder")),
               Icone::Critique, Boutons::Ok, TitreEnregistrer);
        return false;
    }
    // With sansExtension false, the name keeps whatever ending was typed; demanderNom asks again
    // for any name already taken, so this command never overwrites a template.
    const std::optional<QString> reponse =
        demanderNom(QStringLiteral("Tapez le nom de ce fichier svp"), QStringLiteral("Enregistrer sous..."), QString(),
                    false);
    if (!reponse)
        return false;
    const QString nom = *reponse;
    // Reverting a merged letter reloads the template text, so the file written holds the template
    // with its tags, not the merged text.
    if (LettreFusionnee)
        Recharger();
    try {
        tx->enregistrerFichier(CheminModele(DossierMailing, nom));
    } catch (const Erreur& e) {
        signalerErreur(Extens(nom, false), e);
        return false;
    }
    TexteModifie = false;
    m_autreFichier = false;
    // The list is refilled and the new name selected; NomModele is kept without ".RTF", which
    // CheminModele adds back.
    Rempl_Modeles();
    definirTexteListe(Extens(nom, false));
    NomModele = Extens(nom, false);
    majVerrou();
    return true;
}

void LRelance::Recharger()
{
    // Both flags drop first, because whatever is shown afterwards is either the file's text or
    // nothing.
    LettreFusionnee = false;
    TexteModifie = false;
    const QString chemin = cheminModeleCourant();
    // When the template exists its text is read again; m_autreFichier and the mailing mode change
    // only if that read succeeds, while the lock colour is refreshed either way.
    if (!NomModele.isEmpty() && ModeleExiste(chemin)) {
        if (chargerModele(chemin, NomModele)) {
            m_autreFichier = false;
            majMailingMode();
        }
        majVerrou();
    } else {
        // When no template file stands behind the name, the text and the selection are emptied and
        // the list is refilled, which drops a file removed from the folder.
        tx->definirTexte(QString());
        definirTexteListe(QString());
        Rempl_Modeles();
    }
    // Runs for both branches, so the merge command always follows the text now shown.
    majAfficherFusion();
}

// The template shown is a file that may be deleted or renamed (`action`,
// "le supprimer" or "le renommer"); otherwise the user is told why not.
bool LRelance::modeleDisponible(const QString& action)
{
    const QString chemin = cheminModeleCourant();
    // A missing name and a missing file are both reported as a file that cannot be found, through
    // the same box as the other failures.
    if (NomModele.isEmpty() || !ModeleExiste(chemin)) {
        signalerErreur(Extens(NomModele, false),
                       Erreur(Erreur::FichierIntrouvable, QStringLiteral("Fichier introuvable : ") + chemin));
        return false;
    }
    // A locked template is refused with the action named twice, once in the refusal and once in
    // Protection's advice.
    if (ModeleVerrouille(chemin)) {
        MsgBox(QStringLiteral("Ce fichier est verrouillé, vous ne pouvez donc pas ") + action + u'.' + CRLF + CRLF
                   + Protection(action),
               Icone::Critique, Boutons::Ok, TitreEnregistrer);
        return false;
    }
    return true;
}

// A new name for the template, asked until it is acceptable and free; none
// when the user gives up. `sansExtension`: an ending ".RTF" typed is dropped.
std::optional<QString> LRelance::demanderNom(const QString& invite, const QString& titre, const QString& defaut,
                                             bool sansExtension)
{
    for (;;) {
        // A cancelled box and an empty answer both end the loop with no name.
        const std::optional<QString> r = InputBox(invite, titre, defaut);
        if (!r || r->isEmpty())
            return std::nullopt;
        QString nom = sansExtension ? Extens(*r, false) : *r;
        // An unacceptable name is asked for again, with the same default.
        if (!NomModeleAcceptable(nom))
            continue;
        // A name already in use is refused even when it is the current one, so in Renommer keeping
        // the default name shows ExisteDeja and asks again.
        if (ModeleExiste(CheminModele(DossierMailing, nom))) {
            MsgBox(ExisteDeja, Icone::Exclamation, Boutons::Ok, TitreProgramme);
            continue;
        }
        return nom;
    }
}

void LRelance::Supprimer()
{
    if (!modeleDisponible(QStringLiteral("le supprimer")))
        return;
    const QString chemin = cheminModeleCourant();
    // Nothing is deleted unless the user answers Ok.
    if (MsgBox(QStringLiteral("Le fichier affiché va être définitivement supprimé.") + CRLF, Icone::Exclamation,
               Boutons::OkAnnuler, TitreProgramme, 1)
        != Reponse::Ok)
        return;
    // A deletion that fails is reported as a refused permission, and the letter stays shown.
    if (!SupprimerFichier(chemin)) {
        signalerErreur(Extens(NomModele, false),
                       Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : ") + chemin));
        return;
    }
    // The user chose to delete the letter: it has nothing left to save.
    tx->definirTexte(QString());
    TexteModifie = false;
    LettreFusionnee = false;
    m_autreFichier = false;
    definirTexteListe(QString());
    // The list is refilled and, when templates remain, the first one is chosen and loaded through
    // Modeles_Click as a click would do. TexteModifie is already false, so ConfirmerAbandon lets
    // it through without asking; with no templates left, the window stays empty.
    Rempl_Modeles();
    if (Modeles->count() > 0) {
        Modeles->setCurrentIndex(0);
        Modeles_Click();
    }
}

void LRelance::Renommer()
{
    if (!modeleDisponible(QStringLiteral("le renommer")))
        return;
    const QString chemin = cheminModeleCourant();
    // With sansExtension true, a typed "Lettre.RTF" becomes "Lettre"; the default offered is the
    // current name without ".RTF".
    const std::optional<QString> reponse = demanderNom(QStringLiteral("Tapez le nouveau nom svp"),
                                                       QStringLiteral("Renommer"), Extens(NomModele, false), true);
    if (!reponse)
        return;
    const QString nom = *reponse;
    // A merged letter is reverted to the template text before the file is renamed.
    if (LettreFusionnee)
        Recharger();
    // A rename that fails is reported as a refused permission, and NomModele keeps the old name.
    if (!RenommerFichier(chemin, CheminModele(DossierMailing, nom))) {
        signalerErreur(Extens(NomModele, false),
                       Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : ") + chemin));
        return;
    }
    // NomModele, the list and the lock colour all move to the new name.
    NomModele = nom;
    Rempl_Modeles();
    definirTexteListe(nom);
    majVerrou();
}

void LRelance::OuvrirAutre()
{
    // Unsaved changes are settled before the dialog opens.
    if (!ConfirmerAbandon())
        return;
    FiltreFichiers f;
    f.titre = QStringLiteral("Ouvrir un autre fichier");
    f.dossier = DossierMailing;
    f.filtre = QStringLiteral("Fichier (*.txt *.TXT *.Txt *.rtf *.RTF *.Rtf)");
    const QString plein = LesDialogues().ouvrirFichier(f);
    // A cancelled dialog opens nothing.
    if (plein.isEmpty())
        return;
    // The name part is whatever follows the last "\" or "/", after one trailing separator has been
    // dropped.
    QString choisi = TexteUtile(plein);
    if (choisi.endsWith(u'\\') || choisi.endsWith(u'/'))
        choisi.chop(1);
    choisi = choisi.mid(qMax(choisi.lastIndexOf(u'\\'), choisi.lastIndexOf(u'/')) + 1);
    const QString fin = choisi.right(3).toUpper();
    // Names shorter than six characters, or not ending in TXT or RTF in any letter case, are left
    // silently; "a.rtf" (5 characters) is ignored, while "Lettre.txt" goes on.
    if (choisi.size() < 6 || (fin != QStringLiteral("TXT") && fin != QStringLiteral("RTF")))
        return;

    // The path the chosen name takes among the templates of DossierMailing.
    const QString copie = CheminModele(DossierMailing, choisi);
    // When no such template exists, the user is asked first; then any file at that path is
    // removed, the picked file is copied there, and the list is refilled so the copy shows.
    if (!ModeleExiste(copie)) {
        if (MsgBox(LireMessage(QStringLiteral("048"), QStringLiteral("049")), Icone::Question, Boutons::OuiNon,
                   TitreProgramme)
            != Reponse::Oui)
            return;
        SupprimerFichier(copie);
        if (!CopierFichier(plein, copie)) {
            signalerErreur(choisi, Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : ") + copie));
            return;
        }
        Rempl_Modeles();
    }
    NomModele = choisi;
    definirTexteListe(Extens(choisi, false));
    // The letter is read from the picked file itself, not from the copy.
    if (chargerModele(plein, choisi)) {
        TexteModifie = false;
        LettreFusionnee = false;
        // True when the picked file is not the template file itself (their canonical paths
        // differ), so a later Enregistrer asks before replacing that template; picking a template
        // file of DossierMailing itself gives false.
        m_autreFichier = QFileInfo(plein).canonicalFilePath() != QFileInfo(copie).canonicalFilePath();
        majMailingMode();
        majLbNom();
        majAfficherFusion();
    }
    // Refreshed whether or not the load succeeded.
    majVerrou();
    tx->setFocus();
}

void LRelance::xpButton2_Click()
{
    // Toggling the lock needs a usable template name and a text that is not empty.
    if (TexteUtile(Extens(NomModele, false)).isEmpty() || tx->texte().isEmpty()) {
        MsgBox(QStringLiteral("Impossible de procéder à l'action souhaitée."), Icone::Critique, Boutons::Ok,
               TitreProgramme);
        return;
    }
    const QString chemin = cheminModeleCourant();
    // Only a file that is a template of DossierMailing can be locked or unlocked.
    if (!ModeleExiste(chemin)) {
        MsgBox(QStringLiteral("Seuls les fichiers installés dans votre dossier ") + DossierMailing
                   + QStringLiteral(" peuvent être modifiés et mis en lecture seule."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    try {
        // The new state is the opposite of the current one; a failure is reported, and the colour
        // then shows the state as it actually is.
        VerrouillerModele(chemin, !ModeleVerrouille(chemin));
    } catch (const Erreur& e) {
        signalerErreur(Extens(NomModele, false), e);
    }
    majVerrou();
}

// ---- Unsaved changes and closing -----------------------------------------------------------

bool LRelance::ConfirmerAbandon()
{
    // A true result means the caller may drop the letter shown.
    if (!TexteModifie)
        return true;
    const Reponse r = MsgBox(QStringLiteral("Des changements n'ont pas été validés.") + CRLF
                                 + QStringLiteral("Voulez-vous les enregistrer ?"),
                             Icone::Question, Boutons::OuiNon, TitreEnregistrer, 0);
    // Any answer other than Oui gives up the changes.
    if (r != Reponse::Oui)
        return true;
    // When the user declines to save over a model-looking name, the letter is kept and the caller
    // stops.
    if (EstFichierModele(NomModele) && !QuestionModele())
        return false;
    // The letter is left only once it is saved.
    return Enregistrer();
}

void LRelance::changeEvent(QEvent* e)
{
    // The base class handles the event first; then, each time the window becomes active, the
    // recipients are refreshed so they follow what changed while another window was active.
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        ActualiserDestinataires();
}

void LRelance::closeEvent(QCloseEvent* e)
{
    // A close request while CadEti is shown only hides it and shows BtR[0] again; the window stays
    // open.
    if (CadEti->isVisible()) {
        CadEti->hide();
        BtR[0]->show();
        e->ignore();
        return;
    }
    // The question and the boxes run events: the window may go meanwhile.
    const QPointer<LRelance> moi(this);
    // Changes the user wanted saved and that could not be: the window stays
    // open with them, unless the user leaves them.
    if (!ConfirmerAbandon()
        && (!moi || !FermerSansEnregistrer(QStringLiteral("La lettre n'a pas été enregistrée.")))) {
        e->ignore();
        return;
    }
    // The window was destroyed during the questions, so nothing of it is touched any more.
    if (!moi)
        return;
    // The last template is recorded only when the window really closes.
    ecrireDernierModele();
    e->accept();
}
