#pragma once

// A server that answers as a test tells it, for the replies a real SMTP
// server never sends: greetings in several lines, replies cut anywhere,
// silence. It listens on 127.0.0.1 and a free port and takes one client.
//
// Each reply is a list of pieces. The first piece goes out at once; each
// later piece only once the client's socket has read the one before (see
// suivre), so that the pieces surely arrive apart.

#include <QByteArray>
#include <QByteArrayList>
#include <QMap>
#include <QTcpServer>

class QTcpSocket;

class ServeurScripte : public QObject
{
public:
    ServeurScripte();

    int port() const { return m_serveur.serverPort(); }

    // What is sent on connection, and the reply to each command by its
    // first word ("HELO", "MAIL", "RCPT", "DATA", "QUIT"; "." for the end of
    // the data). A command without a reply gets silence.
    QByteArrayList accueil;
    QMap<QByteArray, QByteArrayList> reponses;

    // The later pieces of a reply wait for the client's socket to read.
    void suivre(QTcpSocket* socketClient);

    bool connexionRecue = false;
    QByteArrayList commandes;  // the lines received outside the data, without CR LF
    QByteArray donnees;        // what came after "354", up to and with the final "." line

private:
    void connexion();
    void lecture();
    void repondre(const QByteArrayList& morceaux);
    void morceauSuivant();

    QTcpServer m_serveur;
    QTcpSocket* m_client = nullptr;
    QByteArray m_tampon;
    QByteArrayList m_enAttente;
    bool m_dansDonnees = false;
};
