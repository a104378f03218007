#pragma once

// The program's SMTP client (RFC 5321): it sends one mail to one or more
// recipients through the user's server, without authentication or
// encryption: HELO, MAIL FROM, one RCPT TO a recipient, DATA, the message
// composed by CompositionMail, QUIT.
//
// It works on the socket's signals, without waiting in a loop: the caller
// starts a send with EnvoyerMessage, which returns at once, and is told by
// `envoiTermine` when it ends; MessageErreur then says in French why it
// failed, or is empty. Every wait for the server ends after DelaiReponse.
// The window that owns the client calls Interrompre when it closes; the
// client may also be destroyed in the middle of a send.

#include "mail/CompositionMail.h"
#include "mail/ReponsesSMTP.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

class QTcpSocket;

class ClientSMTP : public QObject
{
    Q_OBJECT

public:
    explicit ClientSMTP(QObject* parent = nullptr);
    ~ClientSMTP() override;

    // ---- Set by the mail window before a send --------------------------------------
    QString ServeurSMTP;                 // host name or address of the server
    QString AdresseExpediteur;           // the sender kept in the settings
    QVector<PieceJointe> PiecesJointes;  // entry 0 is the letter; an empty path is skipped
    int NbPiecesJointes() const { return static_cast<int>(PiecesJointes.size()); }
    int PortSMTP = 25;
    int DelaiReponse = 60000;            // milliseconds the server has to answer
    QString NomHoteLocal;                // given with HELO: the local host name

    // ---- The send ------------------------------------------------------------------------
    // Starts sending one mail. Before anything goes out, every address and
    // every attachment is checked: a refused address or a file that cannot
    // be read ends the send at once (false, MessageErreur says why, no
    // signal follows). Otherwise the connection is opened and true is
    // returned; `envoiTermine` tells the end. False as well, with nothing
    // changed, while another send runs.
    bool EnvoyerMessage(const QString& expediteur, const QStringList& destinataires, const QString& sujet,
                        const QString& corps);
    // Ends the send under way, if any: the window that started it closes.
    // MessageErreur becomes "La connexion avec le serveur SMTP a été
    // interrompue." unless it already held a failure.
    void Interrompre();
    bool EnCours() const { return m_enCours; }

    // ---- State of the send, read by the mail window ---------------------------------------
    QString MessageErreur;               // empty while all goes well
    bool FinAttente = true;              // no wait is under way
    bool Connecte = false;               // the server has accepted HELO
    bool MessageAccepte = false;         // the server has accepted the message
    int EtatSMTP = 0;                    // the state of the reply machine (see TraiterReponse)

    // The message being sent.
    QString Expediteur;
    QStringList Destinataires;
    int NbDestinatairesSMTP = 0;
    int IndexDestinataire = 0;           // the next recipient to give to the server
    QString Sujet;
    QString CorpsTexte;

    // The reply machine: one complete reply of the server.
    //   0 greeting (220) -> HELO; 1 HELO (250); 2 MAIL FROM, then each
    //   RCPT TO (250) -> the next RCPT TO, then DATA; 4 DATA (354) -> the
    //   message; 5 end of data (250) -> QUIT; 6 done.
    // The first refusal ends the send with a text that begins with the
    // reply's code.
    void TraiterReponse(const ReponseSMTP& reponse);
    // A socket error, numbered as Windows Sockets numbers them: 11001,
    // 11004 and 10071 (host not found), 10060 (time-out, network down), any
    // other with its own description.
    void TraiterErreurSocket(int Numero, const QString& Description);

    // The Windows Sockets number and a French description of a socket error.
    static int NumeroErreur(QAbstractSocket::SocketError erreur);
    QString DescriptionErreur(QAbstractSocket::SocketError erreur) const;

signals:
    // The send has ended: reussi when the server accepted the message.
    // Sent from the event loop, never from inside a call of the caller's.
    void envoiTermine(bool reussi);

private:
    void CopierDestinataires(const QStringList& source);
    void ConnecterServeur();
    void OuvrirConnexion();
    void EnvoyerTransaction();
    void Deconnecter();

    void envoyer(const QByteArray& octets);
    void donneesArrivees();
    void erreurSocket();
    void delaiEcoule();
    void refus(const QString& texte);
    void terminer(bool reussi);

    QTcpSocket* m_socket = nullptr;      // "WinsockMail"
    QTimer m_delai;
    LecteurReponsesSMTP m_lecteur;
    QByteArray m_donnees;                // what follows "354"
    bool m_enCours = false;
};
