// The SMTP client against a real server on loopback (aiosmtpd), and against
// a scripted one for what aiosmtpd never does: greetings in two lines,
// replies cut in pieces, silence.

#include "mail/ClientSMTP.h"
#include "mail/ServeurAiosmtpd.h"
#include "mail/ServeurScripte.h"

#include "support/DossierTemporaire.h"
#include "support/GardeFou.h"

#include <QCloseEvent>
#include <QFile>
#include <QHostInfo>
#include <QJsonArray>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A numeric loopback address, so no name lookup is involved; the error texts below quote it as
// given.
const QString Hote = QStringLiteral("127.0.0.1");
const QString Moi = QStringLiteral("moi@club.fr");

// One send from a client set on the server of the test.
struct Envoi
{
    // With no parent the Envoi owns the client through possede; with a parent, the parent's
    // destruction takes the client.
    explicit Envoi(int port, QObject* parent = nullptr) : client(new ClientSMTP(parent))
    {
        client->ServeurSMTP = Hote;
        client->PortSMTP = port;
        if (!parent)
            possede.reset(client);
    }

    bool lancer(const QStringList& destinataires, const QString& sujet = QStringLiteral("Essai"),
                const QString& corps = QStringLiteral("Bonjour"))
    {
        return client->EnvoyerMessage(Moi, destinataires, sujet, corps);
    }

    // How the send ended (empty when it did not end in time).
    std::optional<bool> fin()
    {
        // When envoiTermine has already fired, the spy holds it and nothing is awaited; otherwise
        // it waits at most AttenteMaxMs.
        if (spy.isEmpty() && !spy.wait(AttenteMaxMs))
            return std::nullopt;
        return spy.first().first().toBool();
    }

    // Finds the client's socket by its object name, so a scripted server can pace its pieces on
    // that socket; it is null if no child has that name.
    QTcpSocket* socket() const { return client->findChild<QTcpSocket*>(QStringLiteral("WinsockMail")); }

    ClientSMTP* client;
    std::unique_ptr<ClientSMTP> possede;
    // Declared after client, so it connects to a client already set; members are initialised in
    // declaration order.
    QSignalSpy spy{client, &ClientSMTP::envoiTermine};
};

// Returns the full path, ready to use as an attachment path.
QString Ecrire(const DossierTemporaire& d, const QString& nom, const QByteArray& octets)
{
    QFile f(d.fichier(nom));
    f.open(QIODevice::WriteOnly);
    f.write(octets);
    return f.fileName();
}

// A server that greets and then says nothing more.
void Muet(ServeurScripte& s)
{
    // Only a greeting: with reponses left empty, every command then meets silence.
    s.accueil = {"220 ok\r\n"};
}

} // namespace

TEST(ClientSMTP, TroisDestinatairesEtUnFichierIntact)
{
    ServeurAiosmtpd serveur;
    ASSERT_TRUE(serveur.erreur().isEmpty()) << serveur.erreur().toStdString();
    DossierTemporaire d;
    QByteArray fichier;
    // All 256 byte values, then the CR LF "." CR LF sequence that ends SMTP data if sent
    // unescaped, then 5000 bytes from a fixed seed, the same on every run.
    for (int i = 0; i < 256; ++i)
        fichier.append(static_cast<char>(i));
    fichier += "\r\n.\r\n.\n\r\n";
    QRandomGenerator alea(13);
    for (int i = 0; i < 5000; ++i)
        fichier.append(static_cast<char>(alea.bounded(256)));

    Envoi e(serveur.port());
    // Entry 0, the letter, has no path: it is not sent.
    e.client->PiecesJointes = {PieceJointe{QString(), QStringLiteral("Relance.RTF")},
                               PieceJointe{Ecrire(d, QStringLiteral("r.bin"), fichier), QStringLiteral("Résultats.bin")}};
    const QStringList a{QStringLiteral("a@x.fr"), QStringLiteral("b@y.fr"), QStringLiteral("c@z.fr")};
    ASSERT_TRUE(e.lancer(a, QStringLiteral("Réunion à 18 h"), QStringLiteral("Bonjour\n.\nFin")));
    ASSERT_EQ(e.fin(), true) << e.client->MessageErreur.toStdString();
    EXPECT_TRUE(e.client->MessageErreur.isEmpty());
    EXPECT_TRUE(e.client->MessageAccepte);

    // Events are filtered by kind: one HELO naming the local host, one MAIL from Moi, and one RCPT
    // for each recipient in order.
    EXPECT_EQ(Textes(serveur.evenements(QStringLiteral("helo")), "nom"), QStringList{QHostInfo::localHostName()});
    EXPECT_EQ(Textes(serveur.evenements(QStringLiteral("mail")), "adresse"), QStringList{Moi});
    EXPECT_EQ(Textes(serveur.evenements(QStringLiteral("rcpt")), "adresse"), a);
    const QVector<QJsonObject> data = serveur.evenements(QStringLiteral("data"));
    ASSERT_EQ(data.size(), 1);
    const QJsonObject lu = data.at(0).value(u"lu").toObject();
    EXPECT_EQ(lu.value(u"sujet").toString(), QStringLiteral("Réunion à 18 h"));
    EXPECT_TRUE(lu.value(u"defauts").toArray().isEmpty());
    const QJsonArray parties = lu.value(u"parties").toArray();
    // Two parts: the body and the one file with a path.
    ASSERT_EQ(parties.size(), 2);
    // The line "." went out as ".." and arrives as ".".
    EXPECT_TRUE(Octets(data.at(0).value(u"donnees")).contains("\r\nBonjour\r\n.\r\nFin\r\n"));
    // The body's LF line ends arrive as CR LF, followed by the "\r\n\r\n" this check expects.
    EXPECT_EQ(parties.at(0).toObject().value(u"texte").toString(), QStringLiteral("Bonjour\r\n.\r\nFin\r\n\r\n"));
    EXPECT_EQ(parties.at(1).toObject().value(u"nom").toString(), QStringLiteral("Résultats.bin"));
    // Byte-for-byte equality after the base-64 trip shows the binary file crossed unchanged, the
    // embedded end-of-data sequence included.
    EXPECT_EQ(Octets(parties.at(1).toObject().value(u"octets")), fichier);
}

// What a mail reader makes of texts that used to break the message: a
// subject with "?", "=", a line break and characters of three character
// sets, a long line, bare CR line ends, file names with quotes.
TEST(ClientSMTP, TextesEtNomsLusCommeIlsOntEteTapes)
{
    ServeurAiosmtpd serveur;
    ASSERT_TRUE(serveur.erreur().isEmpty()) << serveur.erreur().toStdString();
    DossierTemporaire d;
    // The subject hides a CR LF and a Bcc line; the check below expects that text inside the
    // subject with only the line break gone, and one recipient.
    const QString sujet = QStringLiteral("Tarif? 5 € = prix_net\r\nBcc: pirate@x.fr ") + QString(60, u'é')
                          + QStringLiteral(" Ω fin");
    // A bare CR, a 1500-character line (3000 bytes in UTF-8) and a line starting with a dot.
    const QString corps = QStringLiteral("Ligne 1\rLigne 2\r\n") + QString(1500, u'œ') + QStringLiteral("\n. \nΩ");
    const QString nom = QStringLiteral("Compte-rendu \"final\" d'été ") + QString(40, u'x') + QStringLiteral(".txt");

    Envoi e(serveur.port());
    e.client->PiecesJointes = {PieceJointe{Ecrire(d, QStringLiteral("cr.txt"), "abc"), nom}};
    ASSERT_TRUE(e.lancer({QStringLiteral("a@x.fr")}, sujet, corps));
    ASSERT_EQ(e.fin(), true) << e.client->MessageErreur.toStdString();

    EXPECT_EQ(Textes(serveur.evenements(QStringLiteral("rcpt")), "adresse"), QStringList{QStringLiteral("a@x.fr")});
    const QVector<QJsonObject> data = serveur.evenements(QStringLiteral("data"));
    ASSERT_EQ(data.size(), 1);
    const QJsonObject lu = data.at(0).value(u"lu").toObject();
    EXPECT_TRUE(lu.value(u"defauts").toArray().isEmpty());
    // The subject is read back with only CR and LF removed, so "?", "=", the euro sign, the 60
    // accents and the Greek letter all survive its encoding.
    EXPECT_EQ(lu.value(u"sujet").toString(), QString(sujet).remove(u'\r').remove(u'\n'));
    EXPECT_EQ(lu.value(u"a").toArray().size(), 1);
    const QJsonArray parties = lu.value(u"parties").toArray();
    ASSERT_EQ(parties.size(), 2);
    const QJsonObject texte = parties.at(0).toObject();
    EXPECT_EQ(texte.value(u"jeu").toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(texte.value(u"encodage").toString(), QStringLiteral("quoted-printable"));
    EXPECT_EQ(texte.value(u"texte").toString(),
              QStringLiteral("Ligne 1\r\nLigne 2\r\n") + QString(1500, u'œ')
                  + QStringLiteral("\r\n. \r\nΩ\r\n\r\n"));
    EXPECT_EQ(parties.at(1).toObject().value(u"nom").toString(), nom);
    // Splitting at LF leaves each line's CR attached, so 999 allows 998 characters plus CR on
    // every line of the raw message.
    for (const QByteArray& ligne : Octets(data.at(0).value(u"donnees")).split('\n'))
        EXPECT_LE(ligne.size(), 999);
}

TEST(ClientSMTP, ExpediteurRefuse)
{
    // Moi is refused as sender with 550.
    ServeurAiosmtpd serveur({Moi});
    ASSERT_TRUE(serveur.erreur().isEmpty()) << serveur.erreur().toStdString();
    Envoi e(serveur.port());
    ASSERT_TRUE(e.lancer({QStringLiteral("a@x.fr")}));
    EXPECT_EQ(e.fin(), false);
    // The client's message puts the server's code in front, as "550- ".
    EXPECT_EQ(e.client->MessageErreur,
              QStringLiteral("550- Votre adresse mail n'est pas reconnu par le serveur SMTP \"127.0.0.1\"."));
    // MAIL reached the server once, and nothing followed the refusal.
    EXPECT_EQ(serveur.evenements(QStringLiteral("mail")).size(), 1);
    EXPECT_TRUE(serveur.evenements(QStringLiteral("rcpt")).isEmpty());
    EXPECT_TRUE(serveur.evenements(QStringLiteral("data")).isEmpty());
}

TEST(ClientSMTP, DeuxiemeDestinataireRefuseRienNEstEnvoye)
{
    ServeurAiosmtpd serveur({QStringLiteral("b@y.fr")});
    ASSERT_TRUE(serveur.erreur().isEmpty()) << serveur.erreur().toStdString();
    Envoi e(serveur.port());
    ASSERT_TRUE(e.lancer({QStringLiteral("a@x.fr"), QStringLiteral("b@y.fr"), QStringLiteral("c@z.fr")}));
    EXPECT_EQ(e.fin(), false);
    EXPECT_EQ(e.client->MessageErreur,
              QStringLiteral("550- Adresse mail de  \"b@y.fr\" non reconnu par le serveur SMTP \"127.0.0.1\"."));
    EXPECT_EQ(Textes(serveur.evenements(QStringLiteral("rcpt")), "adresse"),
              (QStringList{QStringLiteral("a@x.fr"), QStringLiteral("b@y.fr")}));
    EXPECT_TRUE(serveur.evenements(QStringLiteral("data")).isEmpty());
}

TEST(ClientSMTP, AccueilRefuseLeRefusResteLeMessage)
{
    ServeurScripte s;
    // The greeting itself is a refusal.
    s.accueil = {"554 Pas de service ici\r\n"};
    s.reponses["QUIT"] = {"221 Au revoir\r\n"};
    Envoi e(s.port());
    ASSERT_TRUE(e.lancer({QStringLiteral("a@x.fr")}));
    EXPECT_EQ(e.fin(), false);
    // The message keeps the greeting's 554 code rather than a later one.
    EXPECT_EQ(e.client->MessageErreur, QStringLiteral("554- Impossible de se connecter au serveur SMTP\"127.0.0.1\"."));
    EXPECT_FALSE(e.client->Connecte);
    // The client still sends QUIT after the refused greeting; the wait is needed because that line
    // may reach the server after envoiTermine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.commandes.isEmpty(); }, AttenteMaxMs));
    EXPECT_EQ(s.commandes, QByteArrayList{"QUIT"});
}

// Replies in several lines and in pieces: each complete reply is taken
// once, whatever the pieces.
TEST(ClientSMTP, ReponsesEnPlusieursLignesEtEnMorceaux)
{
    ServeurScripte s;
    // A two-line greeting sent as two pieces.
    s.accueil = {"220-smtp.exemple.fr\r\n", "220 Bienvenue\r\n"};
    // The HELO reply is cut inside its code ("25", "0") and between CR and LF.
    s.reponses["HELO"] = {"25", "0-smtp.exemple.fr\r", "\n250 OK\r\n"};
    s.reponses["MAIL"] = {"250-2.1.0\r\n250 OK\r\n"};
    // One piece for each digit of the code.
    s.reponses["RCPT"] = {"2", "5", "0 OK\r\n"};
    s.reponses["DATA"] = {"354 Envoyez\r\n"};
    s.reponses["."] = {"250 ", "Accepté\r\n"};
    s.reponses["QUIT"] = {"221 Au revoir\r\n"};
    Envoi e(s.port());
    // Tied to the client's socket before the send starts, so each later piece leaves only after
    // the client has read the previous one.
    s.suivre(e.socket());
    e.client->NomHoteLocal = QStringLiteral("poste-club");
    ASSERT_TRUE(e.lancer({QStringLiteral("a@x.fr")}, QStringLiteral("Essai"), QStringLiteral("Bonjour\n.\nFin")));
    ASSERT_EQ(e.fin(), true) << e.client->MessageErreur.toStdString();
    // QUIT can reach the server after envoiTermine, so the test waits for all five commands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.commandes.size() == 5; }, AttenteMaxMs));
    EXPECT_EQ(s.commandes, (QByteArrayList{"HELO poste-club", "MAIL FROM:<moi@club.fr>", "RCPT TO:<a@x.fr>",
                                           "DATA", "QUIT"}));
    // On the wire: the line "." doubled, the text part followed by the close
    // delimiter, the data ended by a line "." alone.
    EXPECT_TRUE(s.donnees.contains("Content-Transfer-Encoding: 8bit\r\n\r\nBonjour\r\n..\r\nFin\r\n\r\n\r\n"
                                   "------=_BaliseMIME--\r\n"));
    // The end-of-data sequence occurs exactly once in the capture, so the "." line of the body was
    // doubled.
    EXPECT_TRUE(s.donnees.endsWith("------=_BaliseMIME--\r\n\r\n.\r\n"));
    EXPECT_EQ(s.donnees.count("\r\n.\r\n"), 1);
}

TEST(ClientSMTP, ServeurMuetLeDelaiFinitLEnvoi)
{
    const QString texte = QStringLiteral("Impossible d'accéder au serveur SMTP.\r\nVérifiez votre connexion réseau ou internet.");
    // Each pass makes the server silent at a different step: no greeting, no HELO reply, no DATA
    // reply, no reply to the end of data.
    for (const char* silence : {"accueil", "HELO", "DATA", "."}) {
        ServeurScripte s;
        if (QByteArray(silence) != "accueil")
            s.accueil = {"220 ok\r\n"};
        // Every verb except the silent one gets its answer, so the send runs up to the chosen
        // step.
        for (const QByteArray verbe : {"HELO", "MAIL", "RCPT"})
            if (verbe != silence)
                s.reponses[verbe] = {"250 OK\r\n"};
        if (QByteArray(silence) != "DATA")
            s.reponses["DATA"] = {"354 go\r\n"};
        Envoi e(s.port());
        // A 200 ms delay keeps the four passes short.
        e.client->DelaiReponse = 200;
        ASSERT_TRUE(e.lancer({QStringLiteral("a@x.fr")}));
        // The call returned at once: the caller's window goes on living.
        EXPECT_TRUE(e.client->EnCours());
        EXPECT_FALSE(e.client->FinAttente);
        EXPECT_EQ(e.fin(), false) << silence;
        EXPECT_EQ(e.client->MessageErreur, texte) << silence;
        EXPECT_FALSE(e.client->EnCours());
    }
}

namespace {

// The window that owns the client ends the send when it closes.
class FenetreEssai : public QWidget
{
public:
    // The client is a child of the window, so deleting the window deletes the client.
    FenetreEssai() : client(new ClientSMTP(this)) {}
    ClientSMTP* client;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        client->Interrompre();
        e->accept();
    }
};

} // namespace

TEST(ClientSMTP, FenetreFermeePendantLEnvoi)
{
    ServeurScripte s;
    Muet(s);
    auto* w = new FenetreEssai;
    w->show();
    w->client->ServeurSMTP = Hote;
    w->client->PortSMTP = s.port();
    QSignalSpy fin(w->client, &ClientSMTP::envoiTermine);
    ASSERT_TRUE(w->client->EnvoyerMessage(Moi, {QStringLiteral("a@x.fr")}, QStringLiteral("s"), QStringLiteral("c")));
    // The server has received HELO and will never answer it, so the send is in the middle of its
    // exchange.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.commandes.isEmpty(); }, AttenteMaxMs));  // HELO, unanswered
    // close runs Interrompre at once, so the checks that follow hold without waiting.
    w->close();
    EXPECT_EQ(w->client->MessageErreur, QStringLiteral("La connexion avec le serveur SMTP a été interrompue."));
    EXPECT_FALSE(w->client->EnCours());
    EXPECT_TRUE(w->client->FinAttente);
    // envoiTermine still arrives, carrying false.
    ASSERT_TRUE(fin.wait(AttenteMaxMs));
    EXPECT_FALSE(fin.first().first().toBool());
    delete w;

    // A window destroyed in the middle of a send takes its client along:
    // nothing is told to anyone, nothing breaks.
    ServeurScripte s2;
    Muet(s2);
    QPointer<FenetreEssai> w2 = new FenetreEssai;
    w2->client->ServeurSMTP = Hote;
    w2->client->PortSMTP = s2.port();
    ASSERT_TRUE(w2->client->EnvoyerMessage(Moi, {QStringLiteral("a@x.fr")}, QString(), QString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s2.commandes.isEmpty(); }, AttenteMaxMs));
    // The client dies in mid-send; processEvents lets pending socket events run against it, and
    // QPointer confirms the window is gone.
    delete w2.data();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w2.isNull());
}

TEST(ClientSMTP, AdressesEtFichiersVerifiesAvantDeSeConnecter)
{
    DossierTemporaire d;
    ServeurScripte s;
    Muet(s);
    struct Cas { QString expediteur; QStringList destinataires; QString fichier; QString message; };
    // A path never created and a zero-byte file: both are refused with the same message.
    const QString manquant = d.fichier(QStringLiteral("absent.pdf"));
    const QString vide = Ecrire(d, QStringLiteral("vide.pdf"), QByteArray());
    // The second case hides a CR LF and a second RCPT command inside a recipient address.
    const Cas cas[] = {
        {QStringLiteral("moi.club.fr"), {QStringLiteral("a@x.fr")}, QString(),
         QStringLiteral("L'adresse mail \"moi.club.fr\" n'est pas valide.")},
        {Moi, {QStringLiteral("a@x.fr"), QStringLiteral("b@y.fr>\r\nRCPT TO:<c@z.fr")}, QString(),
         QStringLiteral("L'adresse mail \"b@y.fr>\r\nRCPT TO:<c@z.fr\" n'est pas valide.")},
        {Moi, {QStringLiteral("a b@x.fr")}, QString(), QStringLiteral("L'adresse mail \"a b@x.fr\" n'est pas valide.")},
        {Moi, {QStringLiteral("a@x.fr")}, manquant,
         QStringLiteral("Impossible d'ouvrir le fichier suivant :\r\n\"") + manquant + QStringLiteral("\".")},
        {Moi, {QStringLiteral("a@x.fr")}, vide,
         QStringLiteral("Impossible d'ouvrir le fichier suivant :\r\n\"") + vide + QStringLiteral("\".")},
    };
    for (const Cas& c : cas) {
        Envoi e(s.port());
        if (!c.fichier.isEmpty())
            e.client->PiecesJointes = {PieceJointe{c.fichier, QStringLiteral("f")}};
        EXPECT_FALSE(e.client->EnvoyerMessage(c.expediteur, c.destinataires, QStringLiteral("s"), QStringLiteral("c")));
        EXPECT_EQ(e.client->MessageErreur, c.message);
        EXPECT_FALSE(e.client->EnCours());
        QCoreApplication::processEvents();
        // No envoiTermine for a call that returned false, even after events are processed.
        EXPECT_TRUE(e.spy.isEmpty());
    }
    // No case opened a connection: addresses and files are checked before connecting.
    EXPECT_FALSE(s.connexionRecue);
}

TEST(ClientSMTP, ErreursDeSocket)
{
    struct Cas { int numero; QString attendu; };
    // Numbers given straight to TraiterErreurSocket. Three give the connection message and one the
    // network message; 10054 gives back the description passed in.
    const Cas cas[] = {
        {11001, QStringLiteral("Impossible de se connecter au serveur SMTP\"127.0.0.1\".")},
        {11004, QStringLiteral("Impossible de se connecter au serveur SMTP\"127.0.0.1\".")},
        {10071, QStringLiteral("Impossible de se connecter au serveur SMTP\"127.0.0.1\".")},
        {10060, QStringLiteral("Impossible d'accéder au serveur SMTP.\r\nVérifiez votre connexion réseau ou internet.")},
        {10054, QStringLiteral("Description donnée")},
    };
    for (const Cas& c : cas) {
        ServeurScripte s;
        Muet(s);
        Envoi e(s.port());
        ASSERT_TRUE(e.lancer({QStringLiteral("a@x.fr")}));
        // The error is injected while the send waits on the silent server; fin still reports false
        // afterwards.
        e.client->TraiterErreurSocket(c.numero, QStringLiteral("Description donnée"));
        EXPECT_EQ(e.client->MessageErreur, c.attendu) << c.numero;
        EXPECT_EQ(e.fin(), false);
    }
    // NumeroErreur maps Qt socket errors onto these numbers; a timeout and a network error both
    // give 10060.
    EXPECT_EQ(ClientSMTP::NumeroErreur(QAbstractSocket::HostNotFoundError), 11001);
    EXPECT_EQ(ClientSMTP::NumeroErreur(QAbstractSocket::SocketTimeoutError), 10060);
    EXPECT_EQ(ClientSMTP::NumeroErreur(QAbstractSocket::NetworkError), 10060);

    // A port where nothing listens: the connection is refused.
    int port = 0;
    {
        // The listener closes at the end of this block, so its port was free a moment ago and
        // nothing listens there now.
        QTcpServer libre;
        libre.listen(QHostAddress::LocalHost, 0);
        port = libre.serverPort();
    }
    Envoi e(port);
    ASSERT_TRUE(e.lancer({QStringLiteral("a@x.fr")}));
    EXPECT_EQ(e.fin(), false);
    EXPECT_EQ(e.client->MessageErreur, QStringLiteral("Le serveur SMTP \"127.0.0.1\" refuse la connexion."));
}
