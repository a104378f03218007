/*
 * Sends one mail over SMTP as a reply-driven state machine. EnvoyerMessage() checks the addresses
 * and attachments, composes the whole message and connects. The reply reader turns incoming bytes
 * into replies, which TraiterReponse() matches against EtatSMTP: greeting 220, HELO 250, MAIL FROM
 * and each RCPT TO 250, DATA 354, message 250. A refusal, a socket error, an unreadable reply or
 * the single-shot reply delay each end in terminer(), which clears m_enCours and posts
 * envoiTermine; while m_enCours is false, late replies and errors are ignored.
 */
#include "mail/ClientSMTP.h"

#include "core/Encodage.h"

#include <QHostInfo>
#include <QTcpSocket>

namespace {

const QString Interrompue = QStringLiteral("La connexion avec le serveur SMTP a été interrompue.");

QString EntreGuillemets(const QString& t)
{
    return u'"' + t + u'"';
}

} // namespace

ClientSMTP::ClientSMTP(QObject* parent)
    : QObject(parent)
    , NomHoteLocal(QHostInfo::localHostName())
    , m_socket(new QTcpSocket(this))
{
    m_socket->setObjectName(QStringLiteral("WinsockMail"));
    m_delai.setSingleShot(true);
    connect(&m_delai, &QTimer::timeout, this, &ClientSMTP::delaiEcoule);
    connect(m_socket, &QTcpSocket::readyRead, this, &ClientSMTP::donneesArrivees);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ClientSMTP::erreurSocket);
    // A long message is still going out: the server is not silent yet.
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        // Restarted only while armed, so the QUIT written after terminer() or a refusal cannot
        // revive the stopped delay.
        if (m_delai.isActive())
            m_delai.start(DelaiReponse);
    });
}

ClientSMTP::~ClientSMTP()
{
    // Destroyed in the middle of a send (its window is gone): the connection
    // is dropped without a word to anyone.
    m_socket->disconnect(this);
    // abort() drops unsent bytes at once; the signals are cut first so no slot runs while the
    // client is being destroyed.
    m_socket->abort();
}

bool ClientSMTP::EnvoyerMessage(const QString& expediteur, const QStringList& destinataires, const QString& sujet,
                                const QString& corps)
{
    // One send at a time: a second call returns false and leaves the running send's fields
    // untouched.
    if (m_enCours)
        return false;
    MessageErreur.clear();
    Connecte = false;
    MessageAccepte = false;
    Expediteur = expediteur;
    CopierDestinataires(destinataires);
    Sujet = sujet;
    CorpsTexte = corps;

    // Nothing goes out before every address and every file is known sound.
    QStringList adresses{Expediteur};
    adresses += Destinataires;
    for (const QString& a : adresses) {
        if (!AdresseMailValide(a)) {
            MessageErreur = QStringLiteral("L'adresse mail ") + EntreGuillemets(a)
                            + QStringLiteral(" n'est pas valide.");
            return false;
        }
    }
    QVector<PieceLue> pieces;
    MessageErreur = LirePiecesJointes(PiecesJointes, pieces);
    if (!MessageErreur.isEmpty())
        return false;
    // The message is composed before connecting, so state 4 only has to write it.
    m_donnees = ComposerDonnees(Expediteur, Destinataires, Sujet, CorpsTexte, pieces);

    ConnecterServeur();
    return true;
}

void ClientSMTP::CopierDestinataires(const QStringList& source)
{
    Destinataires = source;
    NbDestinatairesSMTP = static_cast<int>(source.size());
    IndexDestinataire = 0;
}

void ClientSMTP::ConnecterServeur()
{
    OuvrirConnexion();
}

void ClientSMTP::OuvrirConnexion()
{
    EtatSMTP = 0;
    Connecte = false;
    FinAttente = false;
    m_enCours = true;
    // A fresh reader and an aborted socket keep bytes of an earlier connection out of this one.
    m_lecteur.reinitialiser();
    m_socket->abort();
    // The delay covers the connection and the greeting; every envoyer() re-arms it.
    m_delai.start(DelaiReponse);
    m_socket->connectToHost(ServeurSMTP, static_cast<quint16>(PortSMTP));
}

void ClientSMTP::EnvoyerTransaction()
{
    EtatSMTP = 2;
    MessageAccepte = false;
    // Index 0 tells state 2 that the pending reply answers MAIL FROM; each RCPT TO increments it
    // first, so a refusal names Destinataires[IndexDestinataire − 1]. With two recipients: MAIL
    // FROM, RCPT TO a (index 1), RCPT TO b (index 2), then index equals the count and DATA goes.
    IndexDestinataire = 0;
    envoyer("MAIL FROM:<" + VersWindows1252(Expediteur) + ">\r\n");
}

void ClientSMTP::Deconnecter()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write("QUIT\r\n");
    // The reply to QUIT is not awaited: what is written still goes out.
    m_socket->disconnectFromHost();
    FinAttente = true;
}

void ClientSMTP::Interrompre()
{
    FinAttente = true;
    // With no send running only FinAttente is set; a running send keeps any error already
    // recorded.
    if (!m_enCours)
        return;
    if (MessageErreur.isEmpty())
        MessageErreur = Interrompue;
    m_socket->abort();
    terminer(false);
}

void ClientSMTP::TraiterReponse(const ReponseSMTP& reponse)
{
    if (!m_enCours)
        return;
    // Any reply disarms the delay; envoyer() arms it again for the next command.
    m_delai.stop();
    const QString& code = reponse.Code;
    const QString hoteCite = EntreGuillemets(ServeurSMTP);
    switch (EtatSMTP) {
    case 0:
        if (code != u"220")
            return refus(code + QStringLiteral("- Impossible de se connecter au serveur SMTP") + hoteCite + u'.');
        EtatSMTP = 1;
        envoyer("HELO " + VersWindows1252(NomHoteLocal.isEmpty() ? QStringLiteral("localhost") : NomHoteLocal)
                + "\r\n");
        return;
    case 1:
        if (code != u"250")
            return refus(code + QStringLiteral("- Connexion refusée par le serveur SMTP") + hoteCite + u'.');
        Connecte = true;
        EnvoyerTransaction();
        return;
    case 2:
        if (code != u"250") {
            if (IndexDestinataire == 0)
                return refus(code + QStringLiteral("- Votre adresse mail n'est pas reconnu par le serveur SMTP ")
                             + hoteCite + u'.');
            return refus(code + QStringLiteral("- Adresse mail de  ")
                         + EntreGuillemets(Destinataires.at(IndexDestinataire - 1))
                         + QStringLiteral(" non reconnu par le serveur SMTP ") + hoteCite + u'.');
        }
        if (IndexDestinataire < NbDestinatairesSMTP) {
            envoyer("RCPT TO:<" + VersWindows1252(Destinataires.at(IndexDestinataire++)) + ">\r\n");
        } else {
            EtatSMTP = 4;
            envoyer("DATA\r\n");
        }
        return;
    case 4:
        if (code != u"354")
            return refus(code + QStringLiteral("- Erreur lors de l'envoi de l'en-tête du mail."));
        EtatSMTP = 5;
        envoyer(m_donnees);
        return;
    case 5:
        if (code != u"250")
            return refus(code + QStringLiteral("- Erreur lors de l'envoie du contenu du mail."));
        EtatSMTP = 6;
        // QUIT goes out before terminer(), so the success signal follows the close request.
        MessageAccepte = true;
        Deconnecter();
        terminer(true);
        return;
    default:
        return;
    }
}

void ClientSMTP::TraiterErreurSocket(int Numero, const QString& Description)
{
    if (!m_enCours)
        return;
    switch (Numero) {
    // Host not found (11001 from NumeroErreur) shares the connect message with the two other
    // listed numbers; 10060, from a timeout, a network error or the reply delay, gets the network
    // message; everything else uses the description given.
    case 11001:
    case 11004:
    case 10071:
        MessageErreur = QStringLiteral("Impossible de se connecter au serveur SMTP") + EntreGuillemets(ServeurSMTP) + u'.';
        break;
    case 10060:
        MessageErreur = QStringLiteral("Impossible d'accéder au serveur SMTP.\r\n"
                                       "Vérifiez votre connexion réseau ou internet.");
        break;
    default:
        MessageErreur = Description;
        break;
    }
    m_socket->abort();
    terminer(false);
}

int ClientSMTP::NumeroErreur(QAbstractSocket::SocketError erreur)
{
    switch (erreur) {
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError: return 10060;
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    // Other errors are offset by 10000, e.g. QAbstractSocket::SocketAccessError (3) gives 10003.
    default: return 10000 + static_cast<int>(erreur);
    }
}

QString ClientSMTP::DescriptionErreur(QAbstractSocket::SocketError erreur) const
{
    const QString hoteCite = EntreGuillemets(ServeurSMTP);
    switch (erreur) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("Le serveur SMTP ") + hoteCite + QStringLiteral(" refuse la connexion.");
    case QAbstractSocket::RemoteHostClosedError:
        return Interrompue;
    default:
        return QStringLiteral("La communication avec le serveur SMTP ") + hoteCite + QStringLiteral(" a échoué.");
    }
}

void ClientSMTP::envoyer(const QByteArray& octets)
{
    m_delai.start(DelaiReponse);
    // A short write ends the send with the interrupted message unless the error number matches a
    // case with its own text.
    if (m_socket->write(octets) != octets.size())
        TraiterErreurSocket(NumeroErreur(m_socket->error()), Interrompue);
}

void ClientSMTP::donneesArrivees()
{
    // Read before the guard so bytes arriving after the end are drained and dropped.
    const QByteArray octets = m_socket->readAll();
    if (!m_enCours)
        return;
    const QVector<ReponseSMTP> reponses = m_lecteur.ajouter(octets);
    for (const ReponseSMTP& r : reponses) {
        TraiterReponse(r);
        // A reply that ends the send stops the loop; later replies of the same batch are not
        // processed.
        if (!m_enCours)
            return;
    }
    // Checked after the replies the reader could parse, so those are still acted upon.
    if (m_lecteur.enErreur()) {
        MessageErreur = QStringLiteral("Le serveur SMTP ") + EntreGuillemets(ServeurSMTP)
                        + QStringLiteral(" a envoyé une réponse illisible.");
        m_socket->abort();
        terminer(false);
    }
}

void ClientSMTP::erreurSocket()
{
    const QAbstractSocket::SocketError e = m_socket->error();
    TraiterErreurSocket(NumeroErreur(e), DescriptionErreur(e));
}

void ClientSMTP::delaiEcoule()
{
    TraiterErreurSocket(10060, QString());
}

void ClientSMTP::refus(const QString& texte)
{
    MessageErreur = texte;
    // The failure stays the server's refusal: the reply to QUIT is not read.
    Deconnecter();
    terminer(false);
}

// The signal is posted, so handlers run after the current slot returns, not inside
// TraiterReponse() or envoyer().
void ClientSMTP::terminer(bool reussi)
{
    m_enCours = false;
    FinAttente = true;
    m_delai.stop();
    QMetaObject::invokeMethod(this, [this, reussi] { emit envoiTermine(reussi); }, Qt::QueuedConnection);
}
