/*
 * Holds the window that mails the current letter to the recipients selected in the letters window
 * (LRelance). Form_Load fills it from the settings and the Mailing folder. lireAdresses reads the
 * selected rows of the letters grid, finds each club card through FichesDesDestinataires, and
 * lists the addresses found in the To box and the detail grid. BtEnvoi_Click refreshes the
 * addresses; EnvoyerLeMail then checks them, asks for confirmation, saves a copy of the letter as
 * attachment 0 in a temporary folder, and starts ClientSMTP's send. The send reports back through
 * envoiTermine. closeEvent stores the text, the subject and the settings and interrupts any send.
 * FormeMail shares one window through g_mail.
 */
#include "mail/EnVoyerMail.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Encodage.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Reglages.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "mail/ClientSMTP.h"
#include "mail/ClubsLettres.h"
#include "mail/LRelance.h"
#include "mail/ModelesLettres.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "platform/TailleFenetre.h"
#include "platform/TexteRiche.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr qint32 Noir = 0;
constexpr qint32 RougeClair = 255;   // colour 12 of the 16-colour palette
// Lines typed in the To box are capped with Enter; see toucheRelachee.
constexpr int LignesMaxTapees = 100;
constexpr int FichiersMax = 100;     // files besides the letter
// The largest text file LireTexte takes: 16 MiB.
constexpr qint64 TailleMaxTexte = 16 * 1024 * 1024;

// QPointer becomes null once the window is deleted, so FormeMail then builds a new one.
QPointer<EnVoyerMail> g_mail;

QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& texte, const QString& bulle = QString())
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setToolTip(bulle);
    b->setAutoDefault(false);
    return b;
}

// A text file of the Mailing folder: Windows-1252 when the text fits it,
// otherwise UTF-8 behind its byte order mark, so that nothing typed is lost.
void EcrireTexte(const QString& chemin, const QString& texte)
{
    // Line ends are made uniform: "a\r\nb\nc" becomes "a\r\nb\r\nc". Each CR LF goes to LF first
    // so that it is not doubled.
    const QString lignes = QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', CRLF);
    // An empty result from CaractereHorsWindows1252 means every character fits Windows-1252;
    // otherwise the text goes as UTF-8 after the EF BB BF mark.
    const QByteArray octets = CaractereHorsWindows1252(lignes).isEmpty()
                                  ? VersWindows1252(lignes)
                                  : QByteArrayLiteral("\xEF\xBB\xBF") + lignes.toUtf8();
    EcrireFichierEntier(chemin, octets);
}

// "Erreur n°" with the error's number, then its description.
void MessageErreurNumero(const Erreur& e)
{
    MsgBox(QStringLiteral("Erreur n°") + QString::number(e.numero()) + CRLF + e.description(), Icone::Exclamation,
           Boutons::Ok, TitreProgramme);
}

QString LireTexte(const QString& chemin)
{
    const QByteArray octets = LireFichierEntier(chemin, TailleMaxTexte);
    // The reverse of EcrireTexte: a leading EF BB BF means UTF-8 without its mark, and anything
    // else is read as Windows-1252. CR LF becomes LF for the text boxes.
    QString t = octets.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(octets.mid(3)) : DepuisWindows1252(octets);
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// ---- Helpers ----------------------------------------------------------------------------

QString NomDeFichier(const QString& chemin)
{
    // The last separator of either kind wins: "C:\dir/sub\a.rtf" gives "a.rtf". With none, -1 + 1
    // = 0 keeps the whole text.
    const qsizetype i = std::max(chemin.lastIndexOf(u'\\'), chemin.lastIndexOf(u'/'));
    return chemin.mid(i + 1);
}

QString NomDeFichierPropre(const QString& nom)
{
    QString r;
    for (QChar c : TexteUtile(nom).trimmed())
        r += (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QChar(u'_') : c;
    // Empty, "." and ".." would name no file or a folder, so they become "Lettre". A leading dot
    // becomes '_'.
    if (r.isEmpty() || r == QStringLiteral(".") || r == QStringLiteral(".."))
        r = QStringLiteral("Lettre");
    if (r.startsWith(u'.'))
        r[0] = u'_';
    return r;
}

// ---- Construction -------------------------------------------------------------------------

EnVoyerMail::EnVoyerMail(LRelance* lettres, QWidget* parent) : QWidget(parent, Qt::Window), m_lettres(lettres)
{
    setObjectName(QStringLiteral("EnVoyerMail"));
    setWindowTitle(QStringLiteral("Envoi de Mails"));
    // The client is a child of the window, so it goes when the window goes. Its end-of-send signal
    // lands in envoiTermine.
    smtp = new ClientSMTP(this);
    connect(smtp, &ClientSMTP::envoiTermine, this, &EnVoyerMail::envoiTermine);
    construire();
    resize(tw(6500), tw(m_hauteurTwips));
}

EnVoyerMail::~EnVoyerMail() = default;

int EnVoyerMail::tw(double twips) const
{
    // Widths and heights alike use the horizontal logical DPI.
    return TwipsVersPixels(twips, logicalDpiX());
}

// Builds three panels that disposer places by hand rather than by a layout. disposer finds
// "gauche" and "droite" by object name, so those names must stay as they are.
void EnVoyerMail::construire()
{
    // The mail, on the left: what a narrow window shows.
    auto* gauche = new QWidget(this);
    gauche->setObjectName(QStringLiteral("gauche"));
    auto* v = new QVBoxLayout(gauche);

    auto* ligneA = new QHBoxLayout;
    ligneA->addWidget(new QLabel(QStringLiteral("À :"), gauche));
    txtDestinataire = new QTextEdit(gauche);
    txtDestinataire->setObjectName(QStringLiteral("txtDestinataire"));
    txtDestinataire->setAcceptRichText(false);
    txtDestinataire->setToolTip(
        QStringLiteral("Entrez l'adresse mail du ou des destinataire(s) (1 adresse mail par ligne)"));
    // Every key release in the To box reaches toucheRelachee through eventFilter.
    txtDestinataire->installEventFilter(this);
    ligneA->addWidget(txtDestinataire, 1);
    auto* colA = new QVBoxLayout;
    LbbN = new QLabel(QStringLiteral("0"), gauche);
    LbbN->setObjectName(QStringLiteral("LbbN"));
    LbbN->setToolTip(QStringLiteral(" Nombre d'adresses E_Mail dans la liste  "));
    colA->addWidget(LbbN);
    bt[0] = Bouton(gauche, QStringLiteral("bt_0"), QStringLiteral("Sauver"),
                   QStringLiteral(" Sauvegarder la liste des adresses E_Mail ci contre  "));
    bt[1] = Bouton(gauche, QStringLiteral("bt_1"), QStringLiteral("Liste"),
                   QStringLiteral("  Afficher la liste des adresses E-Mail sauvegardée  "));
    colA->addWidget(bt[0]);
    colA->addWidget(bt[1]);
    colA->addStretch();
    ligneA->addLayout(colA);
    v->addLayout(ligneA, 2);

    LbInfo = new QLabel(gauche);
    LbInfo->setObjectName(QStringLiteral("LbInfo"));
    LbInfo->setWordWrap(true);
    v->addWidget(LbInfo);
    auto* ligneBt = new QHBoxLayout;
    bt[2] = Bouton(gauche, QStringLiteral("bt_2"), QStringLiteral("Inscrire toutes les adresses ci dessus "),
                   QStringLiteral(" Inscrit dans la zone \"A :\",  toutes les adresses E_Mail ci dessus "));
    bt[3] = Bouton(gauche, QStringLiteral("bt_3"), QStringLiteral("Détail"), QStringLiteral(" Voir le détail "));
    ligneBt->addWidget(bt[3]);
    ligneBt->addStretch();
    v->addLayout(ligneBt);

    auto* ligneObjet = new QHBoxLayout;
    auto* lbObjet = new QLabel(QStringLiteral("&Objet :"), gauche);
    txtObjet = new QLineEdit(gauche);
    txtObjet->setObjectName(QStringLiteral("txtObjet"));
    txtObjet->setToolTip(QStringLiteral("Entrez l'objet de ce message"));
    lbObjet->setBuddy(txtObjet);
    ligneObjet->addWidget(lbObjet);
    ligneObjet->addWidget(txtObjet, 1);
    v->addLayout(ligneObjet);

    v->addWidget(new QLabel(QStringLiteral("Petit texte simple concernant l'envoi et la pièce jointe"), gauche));
    txtBody = new QTextEdit(gauche);
    txtBody->setObjectName(QStringLiteral("txtBody"));
    txtBody->setAcceptRichText(false);
    v->addWidget(txtBody, 2);

    auto* lignePJ = new QHBoxLayout;
    lignePJ->addWidget(new QLabel(QStringLiteral("Nom de la pièce jointe"), gauche));
    TxtPJ = new QLineEdit(gauche);
    TxtPJ->setObjectName(QStringLiteral("TxtPJ"));
    lignePJ->addWidget(TxtPJ, 1);
    bt[4] = Bouton(gauche, QStringLiteral("bt_4"), QStringLiteral("X"),
                   QStringLiteral("  Ne pas transmettre cette pièce jointe.   (Efface la zone)  "));
    bt[5] = Bouton(gauche, QStringLiteral("bt_5"), QStringLiteral("+"),
                   QStringLiteral("  Afficher à nouveau la pièce jointe  "));
    // bt[4] and bt[5] take turns: one hides the attachment's name, the other brings it back.
    bt[5]->hide();
    lignePJ->addWidget(bt[4]);
    lignePJ->addWidget(bt[5]);
    v->addLayout(lignePJ);

    auto* ligneFichiers = new QHBoxLayout;
    lstFiles = new QListWidget(gauche);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    // Stays disabled until AfficherPiecesJointes finds a listed file.
    lstFiles->setEnabled(false);
    ligneFichiers->addWidget(lstFiles, 1);
    auto* colFichiers = new QVBoxLayout;
    BtAjou = Bouton(gauche, QStringLiteral("BtAjou"), QStringLiteral("Ajouter une pièce jointe"));
    BtSupp = Bouton(gauche, QStringLiteral("BtSupp"), QStringLiteral("Supprimer une pièce jointe"));
    BtSupp->setEnabled(false);
    colFichiers->addWidget(BtAjou);
    colFichiers->addWidget(BtSupp);
    colFichiers->addStretch();
    ligneFichiers->addLayout(colFichiers);
    v->addLayout(ligneFichiers, 1);

    auto* ligneBas = new QHBoxLayout;
    xpButton1 = Bouton(gauche, QStringLiteral("xpButton1"), QStringLiteral("options"),
                       QStringLiteral(" Définition du serveur et de l'expéditeur  "));
    cmdOK = Bouton(gauche, QStringLiteral("cmdOK"), QStringLiteral("Masquer options"));
    // cmdOK replaces xpButton1 while the settings show; see afficherOptions.
    cmdOK->hide();
    xpButton2 = Bouton(gauche, QStringLiteral("xpButton2"), QStringLiteral("Aide"));
    BtEnvoi = Bouton(gauche, QStringLiteral("BtEnvoi"), QStringLiteral("Envoyer"));
    ligneBas->addWidget(xpButton1);
    ligneBas->addWidget(cmdOK);
    ligneBas->addWidget(xpButton2);
    ligneBas->addStretch();
    ligneBas->addWidget(BtEnvoi);
    v->addLayout(ligneBas);

    // The settings, on the right: out of view while the window is narrow.
    auto* droite = new QWidget(this);
    droite->setObjectName(QStringLiteral("droite"));
    auto* vd = new QVBoxLayout(droite);
    fraMail[0] = new QGroupBox(QStringLiteral("&Serveur SMTP"), droite);
    fraMail[0]->setObjectName(QStringLiteral("fraMail_0"));
    auto* v0 = new QVBoxLayout(fraMail[0]);
    auto* lbServeur = new QLabel(QStringLiteral("Adresse du serveur SMTP : (Fournie par votre opérateur)"), fraMail[0]);
    lbServeur->setWordWrap(true);
    v0->addWidget(lbServeur);
    txtSMTP = new QLineEdit(fraMail[0]);
    txtSMTP->setObjectName(QStringLiteral("txtSMTP"));
    v0->addWidget(txtSMTP);
    auto* lbServeur2 = new QLabel(QStringLiteral("Spécifiez l'adresse du serveur de courrier sortant que vous utilisez "
                                                 "habituellement pour envoyer vos mails."),
                                  fraMail[0]);
    lbServeur2->setWordWrap(true);
    v0->addWidget(lbServeur2);
    fraMail[1] = new QGroupBox(QStringLiteral("&Adresse Mail"), droite);
    fraMail[1]->setObjectName(QStringLiteral("fraMail_1"));
    auto* v1 = new QVBoxLayout(fraMail[1]);
    v1->addWidget(new QLabel(QStringLiteral("Entrez votre adresse de messagerie :"), fraMail[1]));
    txtMail = new QLineEdit(fraMail[1]);
    txtMail->setObjectName(QStringLiteral("txtMail"));
    v1->addWidget(txtMail);
    auto* lbMail2 = new QLabel(QStringLiteral("Veuillez indiquer votre adresse mail afin que celle ci soit précisée au "
                                              "destinaire. "),
                               fraMail[1]);
    lbMail2->setWordWrap(true);
    v1->addWidget(lbMail2);
    vd->addWidget(fraMail[0]);
    vd->addWidget(fraMail[1]);
    cmdUpdate = Bouton(droite, QStringLiteral("cmdUpdate"), QStringLiteral("Appliquer"));
    vd->addWidget(cmdUpdate);
    vd->addStretch();

    // The detail panel, over the mail.
    cad = new QGroupBox(this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setAutoFillBackground(true);
    // A mouse release that reaches the panel itself hides it; see eventFilter.
    cad->installEventFilter(this);
    cad->hide();
    auto* vc = new QVBoxLayout(cad);
    G1 = new Grille(cad);
    G1->setObjectName(QStringLiteral("G1"));
    // Column 1 holds club names and column 2 addresses, with headings in row 0. Widths are in
    // twips.
    G1->definirNombreColonnes(2);
    G1->definirNombreLignes(0);
    G1->definirTexte(1, 0, QStringLiteral("Clubs"));
    G1->definirTexte(2, 0, QStringLiteral("E_Mail"));
    G1->definirLectureSeule(true);
    G1->definirLargeurColonne(1, 2600);
    G1->definirLargeurColonne(2, 2800);
    vc->addWidget(G1, 1);
    auto* basCad = new QHBoxLayout;
    // bt[2] is created on the left panel and then moved into the detail panel, beside its close
    // button.
    bt[2]->setParent(cad);
    basCad->addWidget(bt[2]);
    basCad->addStretch();
    BtClose = Bouton(cad, QStringLiteral("BtClose"), QStringLiteral("X"), QStringLiteral(" Fermer "));
    basCad->addWidget(BtClose);
    vc->addLayout(basCad);

    // The six buttons bt[0]..bt[5] share bt_Click and are told apart by index.
    for (int i = 0; i < 6; ++i)
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    connect(BtClose, &QPushButton::clicked, cad, &QWidget::hide);
    connect(BtAjou, &QPushButton::clicked, this, &EnVoyerMail::BtAjou_Click);
    connect(BtSupp, &QPushButton::clicked, this, &EnVoyerMail::BtSupp_Click);
    connect(BtEnvoi, &QPushButton::clicked, this, &EnVoyerMail::BtEnvoi_Click);
    connect(xpButton1, &QPushButton::clicked, this, &EnVoyerMail::xpButton1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &EnVoyerMail::cmdOK_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &EnVoyerMail::cmdUpdate_Click);
    connect(xpButton2, &QPushButton::clicked, this, &EnVoyerMail::xpButton2_Click);
    // Editing the server or the sender enables Appliquer. The values reach smtp only through
    // cmdUpdate_Click.
    for (QLineEdit* e : {txtSMTP, txtMail})
        connect(e, &QLineEdit::textEdited, cmdUpdate, [this] { cmdUpdate->setEnabled(true); });
}

void EnVoyerMail::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    disposer();
    // Centred across the screen at every change of size.
    move(ZoneDeTravail(this).center().x() - CadreALEcran(this).width() / 2, y());
}

void EnVoyerMail::disposer()
{
    // The mail panel is always 6500 twips wide. The settings panel runs from there to 11800 twips,
    // so a 6500-twip window shows only the mail.
    const int largeurMail = tw(6500);
    if (auto* gauche = findChild<QWidget*>(QStringLiteral("gauche")))
        gauche->setGeometry(0, 0, largeurMail, height());
    if (auto* droite = findChild<QWidget*>(QStringLiteral("droite")))
        droite->setGeometry(largeurMail, 0, tw(11800) - largeurMail, height());
    // The detail panel lies over the mail panel, 100 twips in from each edge.
    cad->setGeometry(tw(100), tw(100), largeurMail - tw(200), height() - tw(200));
}

void EnVoyerMail::afficherOptions(bool oui)
{
    m_options = oui;
    xpButton1->setVisible(!oui);
    cmdOK->setVisible(oui);
    // The resize fires resizeEvent, which lays out the panels again through disposer.
    resize(tw(oui ? 11800 : 6500), tw(m_hauteurTwips));
}

// ---- Opening ---------------------------------------------------------------------------------

QString EnVoyerMail::fichierMailing(const QString& nom) const
{
    return CheminReel(DossierProgramme + QStringLiteral("/Mailing"), nom);
}

void EnVoyerMail::Form_Load()
{
    // The first steps go on whatever fails.
    Etape([&] {
        LireParametresGeneraux();
        txtObjet->setText(TexteUtile(TamponParametresGeneraux.texte(ParametresGeneraux::SujetMail)));
    });
    // The body is emptied first, so a missing or unreadable message.txt leaves it blank.
    txtBody->clear();
    Etape([&] {
        const QString chemin = fichierMailing(QStringLiteral("message.txt"));
        if (FichierExiste(chemin))
            txtBody->setPlainText(LireTexte(chemin));
    });
    LesAdresses();
    const QString expediteur = Reglage(ReglageEmailUser);
    const QString serveur = Reglage(ReglageAdresseSMTP);
    // Empty settings fall back to the defaults. A server equal to ServeurParDefaut still counts as
    // unset here and in EnvoyerLeMail.
    smtp->AdresseExpediteur = expediteur.isEmpty() ? ExpediteurParDefaut : expediteur;
    smtp->ServeurSMTP = serveur.isEmpty() ? ServeurParDefaut : serveur;

    NbLignes = 1;
    smtp->PiecesJointes.clear();
    // The attachment list is rebuilt from nothing, with entry 0 set below.
    PieceJointeMasquee.clear();
    bt[4]->show();
    bt[5]->hide();
    cad->hide();
    afficherOptions(false);
    txtSMTP->setText(smtp->ServeurSMTP);
    txtSMTP->setCursorPosition(txtSMTP->text().size());
    txtMail->setText(smtp->AdresseExpediteur);
    txtMail->setCursorPosition(txtMail->text().size());
    cmdUpdate->setEnabled(false);
    BtEnvoi->setEnabled(true);
    if (TexteUtile(smtp->ServeurSMTP).isEmpty() || smtp->ServeurSMTP == ServeurParDefaut) {
        MsgBox(QStringLiteral("Veuillez d'abord définir votre serveur SMTP svp"), Icone::Aucune, Boutons::Ok,
               TitreProgramme);
        afficherOptions(true);
    }
    // In mailing mode the To box takes the letters window's address and cannot be refilled with
    // bt[2].
    bt[2]->setEnabled(!MailingMode);
    if (MailingMode)
        txtDestinataire->setPlainText(m_lettres ? m_lettres->LbMail->text() : QString());
    else
        mettreAdressesTrouvees();

    TxtPJ->setText(m_lettres ? m_lettres->Modeles->currentText() : QString());
    const QString nom = Extens(TxtPJ->text(), true);
    // Entry 0 first names the chosen template in the program folder. preparerLettre replaces it
    // with a saved copy before any send, and the list never shows it.
    smtp->PiecesJointes = {PieceJointe{DossierProgramme + u'/' + nom, nom}};
    AfficherPiecesJointes();

    compterLignes();
    // Liste is offered only when a saved address list exists.
    bt[1]->setEnabled(FichierExiste(fichierMailing(QStringLiteral("Adresses.txt"))));
}

void EnVoyerMail::mettreAdressesTrouvees()
{
    txtDestinataire->setPlainText(AdressesTrouvees.trimmed());
    // Keeping what was written lets ActualiserAdresses tell whether the user has since edited the
    // box.
    m_adressesMises = txtDestinataire->toPlainText();
}

void EnVoyerMail::ActualiserAdresses()
{
    // Nothing is read again unless m_vues.nouvelles() says so.
    if (!m_vues.nouvelles())
        return;
    if (m_lettres)
        m_lettres->ActualiserDestinataires();
    // The box counts as the window's own only outside mailing mode and while it equals what
    // mettreAdressesTrouvees last wrote. Only then is it refilled, so the user's edits are kept.
    const bool remplieParLaFenetre = !MailingMode && txtDestinataire->toPlainText() == m_adressesMises;
    lireAdresses();
    if (remplieParLaFenetre) {
        mettreAdressesTrouvees();
        compterLignes();
    }
}

void EnVoyerMail::LesAdresses()
{
    lireAdresses();
    // Mailing mode gets a taller window, 8100 twips against 7000, for its longer notice.
    m_hauteurTwips = MailingMode ? 8100 : 7000;
    resize(width(), tw(m_hauteurTwips));
}

void EnVoyerMail::lireAdresses()
{
    // The addresses are the cards as the disk holds them now.
    m_vues.aJour();
    AdressesTrouvees.clear();
    int selectionnes = 0;
    int trouvees = 0;
    G1->definirNombreLignes(0);
    if (m_lettres) {
        const Grille& l = *m_lettres->l;
        G1->definirNombreLignes(l.nombreLignes());
        // Made here on each call, so each competition's register is read once per refresh and
        // always as the disk holds it.
        FichesDesDestinataires fiches;
        for (int r : l.lignesSelectionnees()) {
            ++selectionnes;
            // Columns 2 and 3 of the letters grid give the competition and the card number. A
            // selected row without a card keeps its G1 row, left empty.
            const std::optional<FicheClub> fiche = fiches.fiche(l.texte(2, r), l.texte(3, r));
            if (!fiche)
                continue;
            G1->definirTexte(1, selectionnes, TexteUtile(fiche->NomClub));
            const QString adresse = TexteUtile(fiche->Email);
            // An address counts only if it holds '@'. Found addresses are joined by CR LF, one per
            // line.
            const bool trouvee = adresse.contains(u'@');
            if (trouvee) {
                if (!AdressesTrouvees.isEmpty())
                    AdressesTrouvees += CRLF;
                AdressesTrouvees += adresse;
                ++trouvees;
            }
            G1->definirTexte(2, selectionnes, trouvee ? adresse : QStringLiteral("E-Mail non trouvé"));
            G1->definirCouleurTexte(Plage::ligne(selectionnes), trouvee ? Noir : RougeClair);
        }
    }
    while (AdressesTrouvees.endsWith(u' '))
        AdressesTrouvees.chop(1);
    G1->definirNombreLignes(selectionnes);
    // A long name or address widens its column; the grid scrolls to it.
    G1->definirLargeurColonne(1, 2600);
    G1->definirLargeurColonne(2, 2800);
    for (int c = 1; c <= 2; ++c)
        ElargirColonneAuTexte(*G1, c);
    // The names give up the room they do not use, so that the addresses
    // show beside them when they can.
    const int exces = G1->largeurColonne(1) + G1->largeurColonne(2) - G1->enTwips(G1->viewport()->width());
    if (exces > 0) {
        int noms = G1->largeurTexte(1, 0);
        for (int r = 1; r <= G1->nombreLignes(); ++r)
            noms = std::max(noms, G1->largeurTexte(1, r));
        G1->definirLargeurColonne(1, std::max(noms, G1->largeurColonne(1) - exces));
    }
    cad->setTitle(QString::number(selectionnes) + QStringLiteral(" destinataires sélectionnés et ")
                  + QString::number(trouvees) + QStringLiteral(" Adresses trouvées"));
    // Détail is offered only with at least one selected row, outside mailing mode.
    bt[3]->setVisible(selectionnes >= 1 && !MailingMode);

    QString info;
    if (selectionnes == 0) {
        info = QStringLiteral("Attention !!  Aucun destinataire n'a été sélectionné.");
    } else {
        info = QStringLiteral("Vous avez sélectionné ")
               + (selectionnes == 1 ? QStringLiteral("un seul destinataire")
                                    : QString::number(selectionnes) + QStringLiteral(" destinataires"));
        if (trouvees == 0)
            info += selectionnes == 1 ? QStringLiteral(" dont l'adresse E-Mail est inconnue.")
                                      : QStringLiteral(" dont aucun ne possèdent d'adresse E-Mail.");
        else if (trouvees < selectionnes)
            info += QStringLiteral(" dont ") + QString::number(trouvees)
                    + QStringLiteral(" possèdent une adresse E-Mail.");
        else
            info += selectionnes == 1 ? QStringLiteral(" qui possède bien une adresse E-Mail")
                                      : QStringLiteral(" qui possèdent tous une adresse E-Mail.");
    }
    if (MailingMode)
        info += CRLF + CRLF + QStringLiteral("Vous êtes en mode \"Mailing\" et vous ne pouvez transmettre qu'un Mail à la fois.")
                + CRLF + CRLF
                + QStringLiteral("Envoyez votre Mail puis (éventuellement) sélectionnez le destinataire suivant à "
                                 "l'aide des flèches dans l'écran précédent");
    LbInfo->setText(info);
}

// ---- The To box -------------------------------------------------------------------------------

int EnVoyerMail::Combien() const
{
    const QString t = txtDestinataire->toPlainText();
    // One more line than line breaks, so a trailing break counts an empty line. An empty box
    // counts 0.
    return t.isEmpty() ? 0 : static_cast<int>(t.count(u'\n')) + 1;
}

void EnVoyerMail::compterLignes()
{
    NbLignes = Combien();
    LbbN->setText(QString::number(NbLignes));
    bt[0]->setEnabled(!TexteUtile(txtDestinataire->toPlainText()).isEmpty());
}

void EnVoyerMail::toucheRelachee(int cle)
{
    NbLignes = Combien();
    // Only an Enter that takes the box past 100 lines is undone. The paragraph break before the
    // cursor is deleted and the cursor goes to the end.
    if ((cle == Qt::Key_Return || cle == Qt::Key_Enter) && NbLignes > LignesMaxTapees) {
        // The line break just typed goes: the box holds at most 100 lines.
        QTextCursor c = txtDestinataire->textCursor();
        if (c.position() > 0 && txtDestinataire->document()->characterAt(c.position() - 1) == QChar::ParagraphSeparator)
            c.deletePreviousChar();
        c.movePosition(QTextCursor::End);
        txtDestinataire->setTextCursor(c);
        NbLignes = Combien();
    }
    compterLignes();
}

bool EnVoyerMail::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == txtDestinataire && e->type() == QEvent::KeyRelease) {
        toucheRelachee(static_cast<QKeyEvent*>(e)->key());
        // False lets the text box handle the key as usual.
        return false;
    }
    if (objet == cad && e->type() == QEvent::MouseButtonRelease) {
        cad->hide();
        // True swallows the release so nothing beneath the panel gets it.
        return true;
    }
    return QWidget::eventFilter(objet, e);
}

void EnVoyerMail::bt_Click(int index)
{
    switch (index) {
    case 0:
        if (!TexteUtile(txtDestinataire->toPlainText()).isEmpty()) {
            try {
                CreerChemin(DossierProgramme + QStringLiteral("/Mailing"));
                EcrireTexte(fichierMailing(QStringLiteral("Adresses.txt")), txtDestinataire->toPlainText());
                bt[1]->setEnabled(true);
            } catch (const Erreur& e) {
                MessageErreurNumero(e);
            }
        }
        break;
    case 1: {
        const QString chemin = fichierMailing(QStringLiteral("Adresses.txt"));
        if (FichierExiste(chemin)) {
            try {
                txtDestinataire->setPlainText(LireTexte(chemin));
            } catch (const Erreur& e) {
                MessageErreurNumero(e);
            }
        }
        break;
    }
    case 2:
        ActualiserAdresses();
        // This fills the box with the found addresses even when ActualiserAdresses kept the user's
        // edits or read nothing new.
        mettreAdressesTrouvees();
        break;
    case 3:
        cad->show();
        cad->raise();
        break;
    case 4:
        // The name is kept for bt[5]. While TxtPJ stays empty, preparerLettre attaches no letter.
        PieceJointeMasquee = TxtPJ->text();
        TxtPJ->clear();
        bt[4]->hide();
        bt[5]->show();
        break;
    case 5:
        TxtPJ->setText(PieceJointeMasquee);
        bt[4]->show();
        bt[5]->hide();
        break;
    default: return;
    }
    // Every case but the default ends here, so the line count and the Sauver button follow any
    // change to the box.
    compterLignes();
}

// ---- Added files ---------------------------------------------------------------------------------

bool EnVoyerMail::DejaJoint(const QString& chemin) const
{
    // Paths are compared as exact strings.
    for (const PieceJointe& p : smtp->PiecesJointes)
        if (p.Chemin == chemin)
            return true;
    return false;
}

void EnVoyerMail::AfficherPiecesJointes()
{
    lstFiles->clear();
    // Starts at 1 and skips empty names, so list rows and entry indexes differ; BtSupp_Click maps
    // one to the other.
    for (int i = 1; i < smtp->PiecesJointes.size(); ++i)
        if (!TexteUtile(smtp->PiecesJointes[i].Nom).isEmpty())
            lstFiles->addItem(smtp->PiecesJointes[i].Nom);
    BtSupp->setEnabled(lstFiles->count() >= 1);
    lstFiles->setEnabled(lstFiles->count() >= 1 && smtp->NbPiecesJointes() > 0);
}

void EnVoyerMail::BtAjou_Click()
{
    // The count includes entry 0, the letter.
    if (smtp->NbPiecesJointes() > FichiersMax) {
        MsgBox(QStringLiteral("Vous ne pouvez plus attacher de fichiers."), Icone::Exclamation, Boutons::Ok,
               TitreProgramme);
        return;
    }
    FiltreFichiers f;
    f.titre = QStringLiteral("Insérer une pièce jointe");
    f.filtre = QStringLiteral("Tous (*.*)");
    const QString chemin = LesDialogues().ouvrirFichier(f);
    if (chemin.isEmpty())
        return;
    if (DejaJoint(chemin))
        MsgBox(QStringLiteral("Ce fichier est déjà joint au mail."), Icone::Exclamation, Boutons::Ok, TitreProgramme);
    else
        smtp->PiecesJointes.append(PieceJointe{chemin, NomDeFichier(chemin)});
    AfficherPiecesJointes();
}

void EnVoyerMail::BtSupp_Click()
{
    // Nothing goes without a line chosen (the letter, entry 0, is never listed).
    const int position = lstFiles->currentRow();
    if (smtp->NbPiecesJointes() == 0 || position < 0 || !lstFiles->currentItem()->isSelected())
        return;
    // The list shows the entries after the letter whose name is not empty.
    int vu = -1;
    for (int i = 1; i < smtp->PiecesJointes.size(); ++i) {
        if (TexteUtile(smtp->PiecesJointes[i].Nom).isEmpty())
            continue;
        if (++vu == position) {
            smtp->PiecesJointes.removeAt(i);
            break;
        }
    }
    AfficherPiecesJointes();
}

// ---- Settings ------------------------------------------------------------------------------------

void EnVoyerMail::xpButton1_Click()
{
    afficherOptions(true);
}

void EnVoyerMail::cmdOK_Click()
{
    afficherOptions(false);
}

void EnVoyerMail::cmdUpdate_Click()
{
    // The values are trimmed. They go to the settings only in closeEvent.
    smtp->ServeurSMTP = txtSMTP->text().trimmed();
    smtp->AdresseExpediteur = txtMail->text().trimmed();
    cmdUpdate->setEnabled(false);
}

void EnVoyerMail::xpButton2_Click()
{
    AfficherAide(this, 105);
}

// ---- Sending -----------------------------------------------------------------------------------------

bool EnVoyerMail::preparerLettre()
{
    // Entry 0 is emptied and any earlier copy's folder removed first. An empty name or a failure
    // therefore sends no letter, because an empty path is skipped when the files are read.
    smtp->PiecesJointes[0] = PieceJointe{};
    m_dossierLettre.reset();
    if (TexteUtile(TxtPJ->text()).isEmpty())
        return true;
    // The copy goes to a folder of its own, never over a template or any
    // other file the letter's name could point at.
    const QString nom = Extens(NomDeFichierPropre(TxtPJ->text()), true);
    // A fresh folder with a unique suffix. It is removed, with the copy inside, when
    // m_dossierLettre is reset.
    m_dossierLettre = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Pelmaradine-XXXXXX"));
    if (!m_dossierLettre->isValid() || !m_lettres) {
        MessageErreurNumero(Erreur(Erreur::AccesChemin, QStringLiteral("Impossible d'enregistrer la lettre à joindre.")));
        m_dossierLettre.reset();
        return false;
    }
    const QString chemin = m_dossierLettre->filePath(nom);
    try {
        m_lettres->tx->enregistrerFichier(chemin);
    } catch (const Erreur& e) {
        MessageErreurNumero(e);
        m_dossierLettre.reset();
        return false;
    }
    smtp->PiecesJointes[0] = PieceJointe{chemin, nom};
    return true;
}

void EnVoyerMail::ListerDestinataires()
{
    AdressesDestinataires.clear();
    // The added '\n' lets split return at least one entry. Only the first NbLignes lines are
    // taken, and each blank one lowers NbLignes: "a\n\nb" gives 3 lines, then 2 addresses.
    const QStringList lignes = (txtDestinataire->toPlainText() + u'\n').split(u'\n');
    const int examinees = NbLignes;
    for (int i = 0; i < examinees && i < lignes.size(); ++i) {
        const QString a = lignes[i].trimmed();
        if (a.isEmpty())
            --NbLignes;
        else
            AdressesDestinataires << a;
    }
}

void EnVoyerMail::BtEnvoi_Click()
{
    // A click during a send is ignored.
    if (smtp->EnCours())
        return;
    // The mail goes to the addresses the cards hold now.
    ActualiserAdresses();
    EnvoyerLeMail();
}

void EnVoyerMail::EnvoyerLeMail()
{
    if (txtDestinataire->toPlainText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Veuillez spécifier l'adresse mail d'au moins 1 destinataire."), Icone::Exclamation,
               Boutons::Ok, TitreProgramme);
        txtDestinataire->setFocus();
        return;
    }
    if (TexteUtile(smtp->ServeurSMTP).isEmpty() || smtp->ServeurSMTP == ServeurParDefaut) {
        MsgBox(QStringLiteral("Vous devez préciser l'adresse de votre serveur SMTP."), Icone::Exclamation,
               Boutons::Ok, TitreProgramme);
        afficherOptions(true);
        return;
    }
    // NbLignes is counted afresh because it bounds ListerDestinataires.
    NbLignes = Combien();
    ListerDestinataires();
    // Every address is checked before anything is asked or sent.
    for (const QString& a : QStringList{smtp->AdresseExpediteur} + AdressesDestinataires) {
        if (!AdresseMailValide(a)) {
            MsgBox(QStringLiteral("L'adresse mail \"") + a + QStringLiteral("\" n'est pas valide."),
                   Icone::Exclamation, Boutons::Ok, TitreProgramme);
            txtDestinataire->setFocus();
            return;
        }
    }
    if (MsgBox(QStringLiteral("Ok pour envoyer le mail ?"), Icone::Question, Boutons::OuiNon,
               QStringLiteral("Confirmation"))
        != Reponse::Oui)
        return;
    // The letter is saved only after the user confirms, so a "no" leaves no temporary folder.
    if (!preparerLettre())
        return;
    // The button stays off until finirEnvoi, reached either below or from envoiTermine.
    BtEnvoi->setEnabled(false);
    if (!smtp->EnvoyerMessage(smtp->AdresseExpediteur, AdressesDestinataires, txtObjet->text(),
                              txtBody->toPlainText())) {
        // Refused before connecting: an address or a file.
        MsgBox(smtp->MessageErreur, Icone::Exclamation, Boutons::Ok, TitreProgramme);
        // Per the client's header, no signal follows a false return, so the send is wound up here.
        finirEnvoi();
    }
}

void EnVoyerMail::envoiTermine(bool reussi)
{
    // Success needs both the signal's flag and an empty error text.
    const bool fermer = reussi && smtp->MessageErreur.isEmpty();
    if (!fermer)
        MsgBox(smtp->MessageErreur, Icone::Exclamation, Boutons::Ok, TitreProgramme);
    else
        MsgBox(QStringLiteral("Envoi de ") + QString::number(NbLignes)
                   + (NbLignes > 1 ? QStringLiteral(" Mails") : QStringLiteral(" Mail")) + QStringLiteral(" réussi."),
               Icone::Information, Boutons::Ok, TitreProgramme);
    finirEnvoi();
    // The window closes only once the mail is gone: after a failure the
    // recipients and the files stay for another try.
    if (fermer && isVisible())
        close();
}

void EnVoyerMail::finirEnvoi()
{
    // Entry 0 is emptied so that a deleted copy's path is not offered again.
    m_dossierLettre.reset();   // the copy of the letter goes with its folder
    if (!smtp->PiecesJointes.isEmpty())
        smtp->PiecesJointes[0] = PieceJointe{};
    BtEnvoi->setEnabled(true);
}

// ---- Closing ---------------------------------------------------------------------------------------------

void EnVoyerMail::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The addresses are read again each time the window becomes active, but never during a send.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !smtp->EnCours())
        ActualiserAdresses();
}

void EnVoyerMail::closeEvent(QCloseEvent* e)
{
    // The text and the subject are kept for the next time, each on its own.
    Etape([&] {
        CreerChemin(DossierProgramme + QStringLiteral("/Mailing"));
        EcrireTexte(fichierMailing(QStringLiteral("message.txt")), txtBody->toPlainText());
    });
    Etape([&] {
        LireParametresGeneraux();
        TamponParametresGeneraux.fixerTexte(ParametresGeneraux::SujetMail, txtObjet->text());
        Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
    });
    smtp->Interrompre();
    // The settings store the last applied values, not unapplied edits in txtSMTP or txtMail.
    DefinirReglage(ReglageAdresseSMTP, smtp->ServeurSMTP);
    DefinirReglage(ReglageEmailUser, smtp->AdresseExpediteur);
    // Cleared so that the next Form_Load rebuilds the list.
    smtp->PiecesJointes.clear();
    e->accept();
}

// ---- The window of the letters window -------------------------------------------------------------------------

EnVoyerMail* FormeMail(LRelance* lettres)
{
    // One window, with no parent, is created on first need and deleted via deleteLater when the
    // application is about to quit. Each call points it at the given letters window.
    if (!g_mail) {
        g_mail = new EnVoyerMail(lettres);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_mail.data(), &QObject::deleteLater);
    }
    g_mail->definirLettres(lettres);
    return g_mail.data();
}

EnVoyerMail* FormeMailExistante()
{
    // Null when no window exists.
    return g_mail.data();
}
