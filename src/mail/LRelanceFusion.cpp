// The letters window: the letter merged recipient by recipient, printed,
// and the template opened in the desktop's word processor.

#include "mail/LRelance.h"

#include "core/Etat.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "core/Messages.h"
#include "mail/ClubsLettres.h"
#include "mail/EnVoyerMail.h"
#include "mail/FusionLettres.h"
#include "mail/ModelesLettres.h"
#include "platform/FenetresCompetition.h"
#include "platform/Grille.h"
#include "platform/Imprimante.h"
#include "platform/TexteRiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

// Small letters with a capital at the start.
QString Capitale(const QString& t)
{
    // Trims, lowercases, and capitalises the first letter. For example, "PARIS club" becomes
    // "Paris club".
    QString r = TexteUtile(t).toLower();
    if (!r.isEmpty())
        r[0] = r[0].toUpper();
    return r;
}

} // namespace

// Unsaved changes of the template are asked about before the template is
// loaded again over them; a merged letter is never unsaved work.
bool LRelance::peutRecharger()
{
    return LettreFusionnee || ConfirmerAbandon();
}

void LRelance::Inscr(int ligne)
{
    // With no "<" left in the text, the navigation buttons and bt[6] are disabled.
    if (tx->chercher(QStringLiteral("<")) < 0) {
        AvAp[0]->setEnabled(false);
        AvAp[1]->setEnabled(false);
        bt[6]->setEnabled(false);
    }
    // Set before the early return, so the template is reloaded without asking even when no card is
    // found.
    LettreFusionnee = true;
    LbMail->clear();
    LbNom->clear();
    // The recipient grid holds the competition in column 2 and the card number in column 3.
    const QString competition = l->texte(2, ligne);
    const qint64 numero = static_cast<qint64>(ValeurNumerique(l->texte(3, ligne)));
    FichesDesDestinataires fiches;
    if (fiches.nombre(competition) == 0)
        return;
    Mail->show();
    const FicheClub fiche = fiches.fiche(competition, numero);
    const QString mail = TexteUtile(fiche.Email);
    // Only an address containing "@" is shown. MailO is visible whenever the address is not empty.
    if (mail.contains(u'@'))
        LbMail->setText(mail);
    MailO->setVisible(!mail.isEmpty());
    LbNom->setText(MailingMode ? Capitale(fiche.NomClub) + u'/' + Capitale(NomCompetition)
                               : QStringLiteral("Message commun"));

    OptionsFusion options;
    options.dateLongue = ChkD[0]->isChecked();
    options.civiliteLongue = ChkD[1]->isChecked();
    options.aujourdhui = QDate::currentDate();
    options.competition = NomCompetition;
    tx->definirRtf(FusionnerRtf(tx->rtf(), ValeursDeLaFiche(fiche, options)));
    // The merged text does not count as an unsaved change.
    TexteModifie = false;
}

void LRelance::AfficherFusion()
{
    if (!peutRecharger())
        return;
    // The template is reloaded fresh, then merged with the first selected recipient.
    Recharger();
    AvAp[0]->setEnabled(NbDestinataires >= 2);
    AvAp[1]->setEnabled(NbDestinataires >= 2);
    if (const QVector<int> choisies = l->lignesSelectionnees(); !choisies.isEmpty()) {
        DestinataireCourant = choisies.first();
        Inscr(DestinataireCourant);
    }
    bt[6]->setEnabled(false);
}

void LRelance::AvAp_Click(int index)
{
    ActualiserDestinataires();
    if (NbDestinataires < 1 || !peutRecharger())
        return;
    // The next (or previous) recipient in grid order; going back reloads
    // the template even when there is none before.
    const QVector<int> choisies = l->lignesSelectionnees();
    // lower_bound and upper_bound need lignesSelectionnees in ascending order. For example, with
    // rows {2, 5, 9} chosen and current row 5, next gives 9 and previous gives 2. At row 9, next
    // changes nothing.
    if (index == 1) {
        const auto suivante = std::upper_bound(choisies.cbegin(), choisies.cend(), DestinataireCourant);
        if (suivante != choisies.cend()) {
            Recharger();
            DestinataireCourant = *suivante;
            Inscr(DestinataireCourant);
        }
    } else {
        const auto apres = std::lower_bound(choisies.cbegin(), choisies.cend(), DestinataireCourant);
        if (DestinataireCourant > 1)
            Recharger();
        if (apres != choisies.cbegin()) {
            DestinataireCourant = *std::prev(apres);
            Inscr(DestinataireCourant);
        }
    }
    // Set even when no recipient changed, so the next reload asks nothing.
    LettreFusionnee = true;
}

void LRelance::ChkD_Click(int)
{
    ActualiserDestinataires();
    // Nothing to merge again without a current recipient inside the grid.
    if (DestinataireCourant < 1 || DestinataireCourant > l->nombreLignes())
        return;
    // A merged letter is reloaded without asking; an unmerged template first confirms dropping its
    // changes.
    if (LettreFusionnee)
        Recharger();
    else if (!peutRecharger())
        return;
    Inscr(DestinataireCourant);
}

void LRelance::Imprimer()
{
    // The check needs a template name, a selected list entry and some text.
    if (TexteUtile(NomModele).isEmpty() || texteListe().isEmpty() || tx->texte().isEmpty()) {
        MsgBox(QStringLiteral("Il n'y a rien à imprimer ou une erreur empêche le processus de se poursuivre."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    if (NbDestinataires < 1) {
        MsgBox(QStringLiteral("Attention !!") + CRLF + CRLF
                   + QStringLiteral("Aucun élément n'est sélectionné dans la liste des destinataires."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    // Leftover "<" marks would print as they are, so the user must confirm before printing goes
    // on.
    if (tx->chercher(QStringLiteral("<")) >= 0
        && MsgBox(QStringLiteral("Attention, il semble que la marque des balises \"<\" ou \">\") sans objet et non "
                                 "utilisées soient encore visibles.")
                      + CRLF + CRLF
                      + QStringLiteral("Vérifiez et le cas échéant, effacez les ou cliquez sur le bouton prévu (Icône "
                                       "\"oeil\") car sinon elles apparaîtront à l'impression.")
                      + CRLF + CRLF + QStringLiteral("Voulez vous imprimer quand même ?"),
                  Icone::Exclamation, Boutons::OuiNon, TitreProgramme, 1)
               != Reponse::Oui)
        return;
    if (MsgBox(QStringLiteral("Il y a ") + QString::number(NbDestinataires) + QStringLiteral(" fiche(s) à imprimer.")
                   + CRLF + CRLF + QStringLiteral("Cliquez sur \"OK\" pour lancer l'impression"),
               Icone::Information, Boutons::OkAnnuler, TitreProgramme)
        != Reponse::Ok)
        return;
    if (!peutRecharger())
        return;
    // Letters are printed upright, whatever a grid printed last.
    QPrinter& imprimante = ImprimanteCourante();
    // Portrait is set before the dialog, so the dialog starts from it.
    imprimante.setPageOrientation(QPageLayout::Portrait);
    ChoixImpression choix;
    choix.pagesPossibles = false;
    if (!LesDialogues().choisirImpression(choix))
        return;
    bool fichierNomme = false;
    if (!NommerFichierPdf(imprimante, fichierNomme))
        return;

    // One print job; each letter begins on a new page.
    QPainter peintre;
    // The PDF file name is released on every path after NommerFichierPdf succeeds.
    if (!peintre.begin(&imprimante)) {
        OublierFichierPdf(imprimante, fichierNomme);
        MsgBox(QStringLiteral("L'impression n'a pas pu être lancée."), Icone::Exclamation);
        return;
    }
    // The flag goes to each ImprimerDocument call, so later letters start on a new page.
    bool pages = false;
    for (int r : l->lignesSelectionnees()) {
        // Each letter is merged from a freshly reloaded template, and a letter left empty is
        // skipped.
        Recharger();
        Inscr(r);
        if (!tx->texte().isEmpty())
            ImprimerDocument(peintre, *tx->document(), pages);
    }
    peintre.end();
    OublierFichierPdf(imprimante, fichierNomme);
}

void LRelance::xpButton1_Click()
{
    const QString nom = Extens(texteListe(), false);
    if (TexteUtile(nom).isEmpty() || tx->texte().isEmpty()) {
        MsgBox(QStringLiteral("Aucun fichier n'est actuellement affiché."), Icone::Critique, Boutons::Ok,
               TitreProgramme);
        return;
    }
    // The template is opened in the desktop's default application for its file; a message appears
    // when that fails.
    const QString chemin = CheminModele(DossierMailing, nom);
    if (!ModeleExiste(chemin)) {
        MsgBox(QStringLiteral("Le fichier ") + nom + QStringLiteral(" ne peut pas être affiché.") + CRLF + CRLF
                   + QStringLiteral("Il est peut être déjà ouvert par une application,  le chemin ou le nom du fichier "
                                    "ne sont peut être pas corrects.")
                   + CRLF + CRLF + QStringLiteral("Erreur n° 53 survenue.") + CRLF + CRLF
                   + QStringLiteral("Veuillez vérifier svp."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)))
        MsgBox(QStringLiteral("Impossible de charger Word.") + CRLF + CRLF + QStringLiteral("Erreur n° 429 survenue."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
}

void LRelance::Mail_Click()
{
    ActualiserDestinataires();
    // Leftover "<" marks must be confirmed before mail is sent.
    if (tx->chercher(QStringLiteral("<")) >= 0
        && MsgBox(LireMessage(QStringLiteral("001"), QStringLiteral("002")), Icone::Exclamation, Boutons::OuiNon,
                  TitreProgramme, 1)
               != Reponse::Oui)
        return;
    EnVoyerMail* f = FormeMail(this);
    // Form_Load runs only when the form is not already shown, so an open form keeps its state.
    if (!f->isVisible())
        f->Form_Load();
    // It sends to the clubs of the competition open now.
    InscrireFenetreCompetition(f);
    f->show();
    f->raise();
    f->activateWindow();
}
