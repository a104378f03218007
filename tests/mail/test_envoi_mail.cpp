// The mail window driven as a user does, from the letters window, against
// the scripted SMTP server of the tests on loopback, and once against a real
// one (aiosmtpd) that reads the message as a mail reader would.

#include "EssaisLettres.h"
#include "mail/ServeurAiosmtpd.h"
#include "mail/ServeurScripte.h"
#include "support/Clavier.h"
#include "support/GardeFou.h"

#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Reglages.h"
#include "core/Valeurs.h"
#include "mail/ClientSMTP.h"
#include "mail/EnVoyerMail.h"
#include "mail/LRelance.h"

#include <QApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTextEdit>

namespace {

// Stored as the SMTP server setting by serveurConnu and typed in full in the last test; the port
// never comes from the settings, so each test puts its own server's port on the client.
const QString Serveur = QStringLiteral("127.0.0.1");
// Stored as the user e-mail setting; it must come back in the MAIL FROM command and in the sender
// header that the last server reads.
const QString Moi = QStringLiteral("secretariat@club.fr");

// A server that accepts everything.
void Accepter(ServeurScripte& s)
{
    // The greeting plus one positive reply for each command a send uses; a test that wants a
    // refusal calls this first and then overrides one entry, as UnEnvoiRefuseGardeTout does for
    // RCPT.
    s.accueil = {"220 essai\r\n"};
    for (const char* verbe : {"HELO", "MAIL", "RCPT"})
        s.reponses[verbe] = {"250 OK\r\n"};
    s.reponses["DATA"] = {"354 Envoyez\r\n"};
    // In SMTP, the key "." answers the line holding a lone dot that ends the message body, so this
    // 250 is the server's acceptance of the whole mail.
    s.reponses["."] = {"250 Accepté\r\n"};
    s.reponses["QUIT"] = {"221 Au revoir\r\n"};
}

// Clicks a box and types over what it held, as a keyboard does: Ctrl pressed
// on its own, Ctrl+A, Ctrl released, then the text.
void TaperDans(QWidget* boite, const QString& texte)
{
    QTest::mouseClick(boite, Qt::LeftButton);
    // An ASSERT in a void helper only leaves the helper, not the test, so a box that did not get
    // the focus still lets the caller go on; the failure is recorded all the same.
    ASSERT_EQ(QApplication::focusWidget(), boite);
    QTest::keyPress(boite, Qt::Key_Control);
    // Ctrl+A selects all that the box held, so the typed text replaces it instead of being added
    // to it.
    QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(boite, Qt::Key_Control, Qt::ControlModifier);
    FrapperAuClavier(boite, texte);
}

} // namespace

// The mail-window fixture on top of Lettres: m owns the window a test opens, and the helpers set
// the clubs, the settings and the port before a send.
class FenetreMail : public Lettres
{
protected:
    // Owns the mail window of the current test; ouvrirMail replaces it, and tests whose window is
    // opened by a click on Mail hand it over with reset so that teardown destroys it.
    std::unique_ptr<EnVoyerMail> m;

    void TearDown() override
    {
        // The mail window is destroyed before the base teardown runs, so it never outlives what
        // Lettres::TearDown undoes.
        m.reset();
        Lettres::TearDown();
    }

    // The clubs of "Coupe", in the order the recipient grid sorts them.
    void clubsCoupe()
    {
        // Castres holds "aucune" where the others hold an address, so it is a recipient without
        // e-mail; sorted, the rows are Albi 1, Brens 2, Castres 3, which gives 3 chosen and 2
        // addresses when all are picked.
        ecrireClubs(QStringLiteral("Coupe"), {{QStringLiteral("Albi"), {}, {}, 0, {}, {}, QStringLiteral("albi@foot.fr")},
                                              {QStringLiteral("Castres"), {}, {}, 0, {}, {}, QStringLiteral("aucune")},
                                              {QStringLiteral("Brens"), {}, {}, 0, {}, {}, QStringLiteral("brens@foot.fr")}});
        // The letter that choisir(\"Relance\") picks; after a send its file must still be in the
        // mailing folder.
        ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Cher club, venez."));
    }

    void choisirLignes(std::initializer_list<int> lignes)
    {
        // BtR[2] is clicked before the rows even when the list is empty, so LesRemarquesDuResume
        // also covers the case of no row chosen; rows count from 1 in sorted order.
        f->BtR[2]->click();
        for (int r : lignes)
            cliquerLigne(r);
    }

    // With both settings stored the window opens without "Veuillez d'abord définir votre serveur
    // SMTP svp"; tests that skip this call expect that message instead.
    void serveurConnu()
    {
        DefinirReglage(ReglageAdresseSMTP, Serveur);
        DefinirReglage(ReglageEmailUser, Moi);
    }

    EnVoyerMail& ouvrirMail()
    {
        // Form_Load is called by hand before show; assigning to m destroys any window it held
        // before, so earlier references to that window must not be used afterwards.
        m = std::make_unique<EnVoyerMail>(f.get());
        m->Form_Load();
        m->show();
        return *m;
    }

    // Expected sizes are written in twips and converted with the window's own horizontal DPI, so
    // the width checks do not depend on the screen.
    int largeur(int twips) const { return TwipsVersPixels(twips, m->logicalDpiX()); }

    // Clicks "Envoyer" with a Yes ready for the question, and waits for the
    // end of the send.
    void envoyer(int port)
    {
        // The port goes on the client just before the click, because the click starts the send.
        m->smtp->PortSMTP = port;
        // The spy is made before the click so that it is already listening when the send, started
        // by the click, ends.
        QSignalSpy fin(m->smtp, &ClientSMTP::envoiTermine);
        // The Yes is queued before the click because the confirmation question is asked during the
        // click.
        d().prevoirReponse(Reponse::Oui);
        cliquer(m->BtEnvoi);
        // On timeout, the summary of the dialogs shown is printed, so a message that stopped the
        // send shows in the failure.
        ASSERT_TRUE(fin.wait(AttenteMaxMs)) << d().resume().toStdString();
    }
};

TEST_F(FenetreMail, LesAdressesDesClubsChoisisEtLeDetail)
{
    clubsCoupe();
    ouvrir();
    choisir(QStringLiteral("Relance"));
    choisirLignes({1, 2, 3});
    EnVoyerMail& w = ouvrirMail();

    // No server stored: said, and the settings shown with their placeholders.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Veuillez d'abord définir votre serveur SMTP svp")});
    EXPECT_TRUE(w.optionsAffichees());
    // 11800 twips while the settings are shown, against 6500 once they are hidden (checked below).
    EXPECT_EQ(w.width(), largeur(11800));
    EXPECT_TRUE(w.cmdOK->isVisible());
    EXPECT_FALSE(w.xpButton1->isVisible());
    EXPECT_EQ(w.txtSMTP->text(), ServeurParDefaut);
    EXPECT_EQ(w.txtMail->text(), ExpediteurParDefaut);
    // Apply stays disabled until a setting is edited; LesReglagesNeComptentQuApresAppliquer shows
    // the edit enabling it.
    EXPECT_FALSE(w.cmdUpdate->isEnabled());

    // Only the two clubs with an address are listed, one per line, with Castres left out; LbbN
    // counts these lines.
    EXPECT_EQ(w.txtDestinataire->toPlainText(), QStringLiteral("albi@foot.fr\nbrens@foot.fr"));
    EXPECT_EQ(w.LbbN->text(), QStringLiteral("2"));
    EXPECT_EQ(w.LbInfo->text(),
              QStringLiteral("Vous avez sélectionné 3 destinataires dont 2 possèdent une adresse E-Mail."));
    // bt[3] opens the detail frame; it is shown only when at least one row is chosen (see
    // LesRemarquesDuResume).
    ASSERT_TRUE(w.bt[3]->isVisible());
    cliquer(w.bt[3]);
    ASSERT_TRUE(w.cad->isVisible());
    EXPECT_EQ(w.cad->title(), QStringLiteral("3 destinataires sélectionnés et 2 Adresses trouvées"));
    // The detail lists all three chosen clubs, the one without address included; texte takes
    // column then row, so (1,3) is Castres in row 3 and (2,3) its missing-address note.
    ASSERT_EQ(w.G1->nombreLignes(), 3);
    EXPECT_EQ(w.G1->texte(1, 3), QStringLiteral("Castres"));
    EXPECT_EQ(w.G1->texte(2, 3), QStringLiteral("E-Mail non trouvé"));
    EXPECT_EQ(w.G1->couleurTexte(2, 3), 255);
    // The colour of the note differs from that of the club name in the same row.
    EXPECT_EQ(w.G1->couleurTexte(2, 1), 0);
    cliquer(w.BtClose);
    EXPECT_FALSE(w.cad->isVisible());

    // "Masquer options" narrows the window again.
    cliquer(w.cmdOK);
    EXPECT_EQ(w.width(), largeur(6500));
    EXPECT_TRUE(w.xpButton1->isVisible());

    // The letter shown goes as its name with ".RTF".
    EXPECT_EQ(w.TxtPJ->text(), QStringLiteral("Relance"));
    // The chosen letter is already attached before any file is added by hand.
    ASSERT_EQ(w.smtp->NbPiecesJointes(), 1);
    EXPECT_EQ(w.smtp->PiecesJointes[0].Nom, QStringLiteral("Relance.RTF"));
}

TEST_F(FenetreMail, LesRemarquesDuResume)
{
    struct Cas
    {
        std::initializer_list<int> lignes;
        QString info;
    };
    // Worked cases: nothing chosen gives the warning and no detail button; {3} is Castres alone,
    // without address; {1} is Albi; {1, 2} are Albi and Brens, both with addresses.
    const Cas cas[] = {
        {{}, QStringLiteral("Attention !!  Aucun destinataire n'a été sélectionné.")},
        {{3}, QStringLiteral("Vous avez sélectionné un seul destinataire dont l'adresse E-Mail est inconnue.")},
        {{1}, QStringLiteral("Vous avez sélectionné un seul destinataire qui possède bien une adresse E-Mail")},
        {{1, 2}, QStringLiteral("Vous avez sélectionné 2 destinataires qui possèdent tous une adresse E-Mail.")},
    };
    clubsCoupe();
    serveurConnu();
    for (const Cas& c : cas) {
        // Each round reopens and chooses again, so no choice carries over from the round before.
        ouvrir();
        choisir(QStringLiteral("Relance"));
        choisirLignes(c.lignes);
        EnVoyerMail& w = ouvrirMail();
        EXPECT_EQ(w.LbInfo->text(), c.info);
        EXPECT_EQ(w.bt[3]->isVisible(), c.lignes.size() > 0);
        // The window is destroyed before the next round opens a new one.
        m.reset();
    }
    // Since serveurConnu ran, none of the four openings may show a message.
    EXPECT_TRUE(messages().isEmpty()) << d().resume().toStdString();
}

TEST_F(FenetreMail, CeQuiManqueEstDitEtLaFenetreReste)
{
    clubsCoupe();
    serveurConnu();
    ouvrir();
    EnVoyerMail& w = ouvrirMail();
    // No letter and no row were chosen, so the recipient box starts empty.
    ASSERT_TRUE(w.txtDestinataire->toPlainText().isEmpty());

    cliquer(w.BtEnvoi);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Veuillez spécifier l'adresse mail d'au moins 1 destinataire."));
    EXPECT_EQ(d().dernier().icone, Icone::Exclamation);
    EXPECT_TRUE(w.isVisible());

    // An address that is none is named, and nothing is asked nor sent.
    ServeurScripte s;
    Accepter(s);
    w.smtp->PortSMTP = s.port();
    w.txtDestinataire->setPlainText(QStringLiteral("albi@foot.fr\n  \nchez moi@foot.fr"));
    cliquer(w.BtEnvoi);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("L'adresse mail \"chez moi@foot.fr\" n'est pas valide."));
    // Two messages in all, the empty-list one and this one: no confirmation was asked.
    EXPECT_EQ(d().nombre(GenreDialogue::Message), 2);
    EXPECT_TRUE(w.isVisible());

    // Files: one added twice is refused; removing needs a line chosen.
    const QString fichier = dossier.fichier(QStringLiteral("Reglement.pdf"));
    QFile pdf(fichier);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF");
    pdf.close();
    // One opening is queued for each click on BtAjou, and both give the same file.
    d().prevoirOuverture(fichier);
    d().prevoirOuverture(fichier);
    cliquer(w.BtAjou);
    cliquer(w.BtAjou);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Ce fichier est déjà joint au mail."));
    EXPECT_EQ(d().journal(GenreDialogue::OuvrirFichier).first().titre, QStringLiteral("Insérer une pièce jointe"));
    ASSERT_EQ(w.lstFiles->count(), 1);
    EXPECT_EQ(w.lstFiles->item(0)->text(), QStringLiteral("Reglement.pdf"));
    // Two attachments, the letter and the PDF, while lstFiles lists only the file added by hand.
    EXPECT_EQ(w.smtp->NbPiecesJointes(), 2);
    EXPECT_TRUE(w.BtSupp->isEnabled());
    cliquer(w.BtSupp);
    EXPECT_EQ(w.smtp->NbPiecesJointes(), 2) << "nothing is removed without a line chosen";
    w.lstFiles->setCurrentRow(0);
    cliquer(w.BtSupp);
    // Removing the chosen line leaves only the letter: the count drops from 2 to 1, the list
    // empties and removal is disabled again.
    EXPECT_EQ(w.smtp->NbPiecesJointes(), 1);
    EXPECT_EQ(w.lstFiles->count(), 0);
    EXPECT_FALSE(w.BtSupp->isEnabled());

    // No to the question sends nothing and keeps the window.
    w.txtDestinataire->setPlainText(QStringLiteral("albi@foot.fr"));
    d().prevoirReponse(Reponse::Non);
    cliquer(w.BtEnvoi);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Ok pour envoyer le mail ?"));
    EXPECT_EQ(d().dernier().titre, QStringLiteral("Confirmation"));
    EXPECT_EQ(d().dernier().boutons, Boutons::OuiNon);
    // Lets any pending connection reach the server before the check that none was received.
    QCoreApplication::processEvents();
    EXPECT_FALSE(s.connexionRecue);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtDestinataire->toPlainText(), QStringLiteral("albi@foot.fr"));
}

TEST_F(FenetreMail, UnMailEnvoyeAvecLaLettreFermeLaFenetre)
{
    clubsCoupe();
    serveurConnu();
    ouvrir();
    choisir(QStringLiteral("Relance"));
    choisirLignes({1});
    EnVoyerMail& w = ouvrirMail();
    ASSERT_EQ(w.txtDestinataire->toPlainText(), QStringLiteral("albi@foot.fr"));
    w.txtObjet->setText(QStringLiteral("Tournoi"));
    w.txtBody->setPlainText(QStringLiteral("Voici la lettre."));

    ServeurScripte s;
    Accepter(s);
    envoyer(s.port());
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Envoi de 1 Mail réussi."));
    EXPECT_EQ(d().dernier().icone, Icone::Information);
    EXPECT_FALSE(w.isVisible());
    // The sender comes from the stored setting Moi, not from a box in the window.
    EXPECT_TRUE(s.commandes.contains("MAIL FROM:<secretariat@club.fr>"));
    EXPECT_TRUE(s.commandes.contains("RCPT TO:<albi@foot.fr>"));
    EXPECT_TRUE(s.donnees.contains("filename=\"Relance.RTF\""));
    // The attachment travels in base64; the first 3 bytes "{\r" give exactly 4 base64 characters
    // that do not depend on the bytes after them, so those 4 can be searched in the data.
    EXPECT_TRUE(s.donnees.contains(QByteArray("{\\rtf").toBase64().left(4)));
    // The template itself stays where it was; its copy for the send is gone.
    EXPECT_TRUE(QFile::exists(mailing(QStringLiteral("Relance.RTF"))));
    EXPECT_FALSE(QFile::exists(dossier.fichier(QStringLiteral("Relance.RTF"))));

    // The closing kept the subject, the text and the settings.
    EXPECT_EQ(lire(mailing(QStringLiteral("message.txt"))), QByteArray("Voici la lettre."));
    // Reads record 1 of the general parameters into the shared buffer, where the closing stored
    // the subject.
    Fichiers::Lire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
    EXPECT_EQ(TamponParametresGeneraux.texte(ParametresGeneraux::SujetMail), QStringLiteral("Tournoi"));
    EXPECT_EQ(Reglage(ReglageAdresseSMTP), Serveur);
    // A successful send empties the attachment list, the letter included.
    EXPECT_EQ(w.smtp->NbPiecesJointes(), 0);

    // The next opening offers them again.
    ouvrirMail();
    EXPECT_EQ(m->txtObjet->text(), QStringLiteral("Tournoi"));
    EXPECT_EQ(m->txtBody->toPlainText(), QStringLiteral("Voici la lettre."));
}

TEST_F(FenetreMail, UnEnvoiRefuseGardeTout)
{
    clubsCoupe();
    serveurConnu();
    ouvrir();
    choisir(QStringLiteral("Relance"));
    choisirLignes({1, 2});
    EnVoyerMail& w = ouvrirMail();

    ServeurScripte s;
    Accepter(s);
    // Only the RCPT reply changes; every other command is still accepted.
    s.reponses["RCPT"] = {"550 Inconnu\r\n"};
    envoyer(s.port());
    EXPECT_EQ(d().dernier().icone, Icone::Exclamation);
    // The message shown starts with the server's own reply code.
    EXPECT_TRUE(d().dernier().texte.startsWith(QStringLiteral("550"))) << d().dernier().texte.toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.BtEnvoi->isEnabled());
    // Recipients and letter are kept, so the same mail can be sent again without choosing
    // anything.
    EXPECT_EQ(w.txtDestinataire->toPlainText(), QStringLiteral("albi@foot.fr\nbrens@foot.fr"));
    EXPECT_EQ(w.TxtPJ->text(), QStringLiteral("Relance"));

    // Sent again to a server that takes it: two mails.
    ServeurScripte s2;
    Accepter(s2);
    envoyer(s2.port());
    // Two recipients give two mails and the plural "Mails".
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Envoi de 2 Mails réussi."));
}

TEST_F(FenetreMail, LaBoiteAAuPlusCentLignesTapees)
{
    serveurConnu();
    ouvrir();
    EnVoyerMail& w = ouvrirMail();
    QStringList lignes;
    // Exactly 100 addresses, the limit the box holds.
    for (int i = 1; i <= 100; ++i)
        lignes << QStringLiteral("club%1@foot.fr").arg(i);
    w.txtDestinataire->setPlainText(lignes.join(u'\n'));
    w.txtDestinataire->moveCursor(QTextCursor::End);
    w.txtDestinataire->setFocus();
    // Return at the end of the hundredth line adds no line: the count stays 100 and the text is
    // unchanged.
    QTest::keyClick(w.txtDestinataire, Qt::Key_Return);
    EXPECT_EQ(w.Combien(), 100);
    EXPECT_EQ(w.LbbN->text(), QStringLiteral("100"));
    EXPECT_EQ(w.txtDestinataire->toPlainText(), lignes.join(u'\n'));

    // Below the limit a line break typed at the end starts a new line.
    w.txtDestinataire->setPlainText(QStringLiteral("a@b.fr"));
    w.txtDestinataire->moveCursor(QTextCursor::End);
    // Below the limit, one line plus Return makes two lines, and LbbN reads 2.
    QTest::keyClick(w.txtDestinataire, Qt::Key_Return);
    EXPECT_EQ(w.LbbN->text(), QStringLiteral("2"));

    // The list of addresses kept and read again; blank lines are no recipient.
    w.txtDestinataire->setPlainText(QStringLiteral("  a@b.fr \n\nc@d.fr"));
    // bt[0] writes the box to Adresses.txt with CRLF line ends and spaces kept, and enables bt[1],
    // which reads it back.
    cliquer(w.bt[0]);
    EXPECT_EQ(lire(mailing(QStringLiteral("Adresses.txt"))), QByteArray("  a@b.fr \r\n\r\nc@d.fr"));
    EXPECT_TRUE(w.bt[1]->isEnabled());
    w.txtDestinataire->clear();
    cliquer(w.bt[1]);
    EXPECT_EQ(w.txtDestinataire->toPlainText(), QStringLiteral("  a@b.fr \n\nc@d.fr"));
    // LbbN reads 3 for these three lines.
    EXPECT_EQ(w.LbbN->text(), QStringLiteral("3"));
}

TEST_F(FenetreMail, LesReglagesNeComptentQuApresAppliquer)
{
    serveurConnu();
    ouvrir();
    EnVoyerMail& w = ouvrirMail();
    cliquer(w.xpButton1);
    w.txtSMTP->setFocus();
    w.txtSMTP->selectAll();
    QTest::keyClicks(w.txtSMTP, QStringLiteral("smtp.autre.fr"));
    // Typing in the server box enables Apply, but closing without clicking it keeps the stored
    // server.
    EXPECT_TRUE(w.cmdUpdate->isEnabled());
    w.close();
    EXPECT_EQ(Reglage(ReglageAdresseSMTP), Serveur);

    ouvrirMail();
    m->txtSMTP->setText(QStringLiteral("  smtp.autre.fr "));
    // setText does not emit textEdited, so it is emitted by hand, as typing would.
    emit m->txtSMTP->textEdited(m->txtSMTP->text());
    cliquer(m->cmdUpdate);
    EXPECT_FALSE(m->cmdUpdate->isEnabled());
    m->close();
    // The value is stored trimmed: "  smtp.autre.fr " becomes "smtp.autre.fr"; the sender setting
    // is untouched.
    EXPECT_EQ(Reglage(ReglageAdresseSMTP), QStringLiteral("smtp.autre.fr"));
    EXPECT_EQ(Reglage(ReglageEmailUser), Moi);
}

TEST_F(FenetreMail, LeModeMailingEnvoieAuSeulDestinataireMontre)
{
    clubsCoupe();
    serveurConnu();
    ecrireModele(QStringLiteral("Invitation.RTF"), QStringLiteral("Cher <nom du club>"));
    ouvrir();
    choisir(QStringLiteral("Invitation"));
    choisirLignes({1, 2});
    // After the click on bt[6], MailingMode is set and LbMail shows the address of the first
    // chosen club.
    cliquer(f->bt[6]);
    ASSERT_TRUE(MailingMode);
    ASSERT_TRUE(f->Mail->isVisible());
    EXPECT_EQ(f->LbMail->text(), QStringLiteral("albi@foot.fr"));

    cliquer(f->Mail);
    // The window opened by the click on Mail is fetched and given to m, so teardown destroys it.
    EnVoyerMail* w = FormeMailExistante();
    ASSERT_NE(w, nullptr);
    m.reset(w);
    EXPECT_TRUE(w->isVisible());
    // Two clubs are chosen, but only the address of the one shown goes into the box.
    EXPECT_EQ(w->txtDestinataire->toPlainText(), QStringLiteral("albi@foot.fr"));
    EXPECT_FALSE(w->bt[2]->isEnabled());
    EXPECT_FALSE(w->bt[3]->isVisible());
    EXPECT_TRUE(w->LbInfo->text().contains(QStringLiteral("Vous êtes en mode \"Mailing\"")));
    // The height is converted with the horizontal DPI, as the widths are.
    EXPECT_EQ(w->height(), TwipsVersPixels(8100, w->logicalDpiX()));
}

// The whole way of a mail, as the organiser goes: a letter merged for the
// club shown, "Mail", the server and the sender typed in the settings, a
// subject, a text and a file, "Envoyer", Yes; the server (aiosmtpd) then
// holds one message to that club alone, which a mail reader reads whole.
TEST_F(FenetreMail, UnMailTapeArriveEntierAuServeurSMTP)
{
    ServeurAiosmtpd serveur;
    // The server reports an error string when it cannot start; the test stops there.
    ASSERT_TRUE(serveur.erreur().isEmpty()) << serveur.erreur().toStdString();

    clubsCoupe();
    ecrireModele(QStringLiteral("Invitation.RTF"), QStringLiteral("Cher <nom du club>, venez."));
    // The template bytes are kept to check that the merge done for the send leaves the file
    // unchanged.
    const QByteArray modele = lire(mailing(QStringLiteral("Invitation.RTF")));
    // The bytes hold a NUL, a 0xff byte and lines with only a dot, which must all arrive
    // unchanged; sizeof minus 1 drops only the literal's closing NUL and keeps the inner one.
    static const char octets[] = "%PDF-1.4\r\n\x00\x01\xff.\r\n.\r\nfin";
    const QByteArray reglement(octets, sizeof octets - 1);
    const QString fichier = dossier.fichier(QStringLiteral("Règlement.pdf"));
    {
        QFile pdf(fichier);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(reglement);
    }
    ouvrir();
    choisir(QStringLiteral("Invitation"));
    choisirLignes({1, 2});
    cliquer(f->bt[6]);
    ASSERT_TRUE(f->Mail->isVisible());
    // The merged letter as shown, to compare with the attachment received; no '<' left means every
    // tag was replaced.
    const QString lettre = f->tx->toPlainText();
    ASSERT_FALSE(lettre.contains(u'<')) << lettre.toStdString();

    cliquer(f->Mail);
    EnVoyerMail* w = FormeMailExistante();
    ASSERT_NE(w, nullptr);
    m.reset(w);
    ASSERT_TRUE(w->isVisible());
    // Making the window active lets a click give focus to a box, which TaperDans checks.
    QApplication::setActiveWindow(w);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Veuillez d'abord définir votre serveur SMTP svp")});
    ASSERT_TRUE(w->txtSMTP->isVisible());
    TaperDans(w->txtSMTP, QStringLiteral("127.0.0.1"));
    TaperDans(w->txtMail, Moi);
    EXPECT_TRUE(w->cmdUpdate->isEnabled());
    cliquer(w->cmdUpdate);
    cliquer(w->cmdOK);
    // The settings hold no port: the test's server listens on its own.
    w->smtp->PortSMTP = serveur.port();

    TaperDans(w->txtObjet, QStringLiteral("Tournoi du 12 juin"));
    // The Returns are typed as \r, including a line with only a dot; the server must read them as
    // CRLF lines with that dot line kept.
    TaperDans(w->txtBody, QStringLiteral("Bonjour,\rVoici l'invitation.\r.\rA bientôt"));
    d().prevoirOuverture(fichier);
    cliquer(w->BtAjou);
    ASSERT_EQ(w->lstFiles->count(), 1);

    QSignalSpy fin(w->smtp, &ClientSMTP::envoiTermine);
    d().prevoirReponse(Reponse::Oui);
    cliquer(w->BtEnvoi);
    ASSERT_TRUE(fin.wait(AttenteMaxMs)) << d().resume().toStdString();
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Envoi de 1 Mail réussi.")) << d().resume().toStdString();
    EXPECT_EQ(d().dernier().icone, Icone::Information);
    EXPECT_FALSE(w->isVisible());

    EXPECT_EQ(Textes(serveur.evenements(QStringLiteral("mail")), "adresse"), QStringList{Moi});
    // Two clubs were chosen, but only the one shown gets the mail.
    EXPECT_EQ(Textes(serveur.evenements(QStringLiteral("rcpt")), "adresse"),
              QStringList{QStringLiteral("albi@foot.fr")});
    const QVector<QJsonObject> data = serveur.evenements(QStringLiteral("data"));
    ASSERT_EQ(data.size(), 1);
    const QJsonObject lu = data.at(0).value(u"lu").toObject();
    EXPECT_EQ(lu.value(u"sujet").toString(), QStringLiteral("Tournoi du 12 juin"));
    EXPECT_TRUE(lu.value(u"de").toString().contains(Moi)) << lu.value(u"de").toString().toStdString();
    EXPECT_TRUE(lu.value(u"defauts").toArray().isEmpty());
    const QJsonArray parties = lu.value(u"parties").toArray();
    // Three parts: the typed text, the merged letter and the PDF.
    ASSERT_EQ(parties.size(), 3);
    EXPECT_TRUE(parties.at(0).toObject().value(u"texte").toString().startsWith(
        QStringLiteral("Bonjour,\r\nVoici l'invitation.\r\n.\r\nA bientôt")))
        << parties.at(0).toObject().value(u"texte").toString().toStdString();

    // The letter arrives as the club's own letter, merged; the template
    // stays as it was.
    const QJsonObject rtf = parties.at(1).toObject();
    EXPECT_EQ(rtf.value(u"nom").toString(), QStringLiteral("Invitation.RTF"));
    TexteRiche recue;
    // The received octets are read as Latin-1 RTF; their plain text must equal the letter shown on
    // screen.
    recue.definirRtf(QString::fromLatin1(Octets(rtf.value(u"octets"))));
    EXPECT_EQ(recue.toPlainText(), lettre);
    EXPECT_EQ(lire(mailing(QStringLiteral("Invitation.RTF"))), modele);

    const QJsonObject pdf = parties.at(2).toObject();
    EXPECT_EQ(pdf.value(u"nom").toString(), QStringLiteral("Règlement.pdf"));
    // Same bytes as written, so the NUL, the 0xff byte and the dot lines came through.
    EXPECT_EQ(Octets(pdf.value(u"octets")), reglement);
}
