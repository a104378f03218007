/*
 * Replays scripted replies to one TCP client on loopback. Each received line is logged in
 * commandes, and its verb is looked up in reponses. The first piece of the reply is written at
 * once; the rest queue in m_enAttente. Each readyRead of the client socket that suivre wired up
 * releases one queued piece. After DATA is answered with 354, incoming bytes go to donnees until
 * the end-of-data line instead of being parsed as commands.
 */
#include "mail/ServeurScripte.h"

#include <QTcpSocket>

ServeurScripte::ServeurScripte()
{
    m_serveur.listen(QHostAddress::LocalHost, 0);
    connect(&m_serveur, &QTcpServer::newConnection, this, &ServeurScripte::connexion);
}

void ServeurScripte::suivre(QTcpSocket* socketClient)
{
    connect(socketClient, &QTcpSocket::readyRead, this, &ServeurScripte::morceauSuivant);
}

void ServeurScripte::connexion()
{
    QTcpSocket* s = m_serveur.nextPendingConnection();
    // A second connection is aborted, so commandes and donnees only ever hold the first client's
    // traffic.
    if (m_client) {
        s->abort();
        return;
    }
    m_client = s;
    m_client->setParent(this);
    connexionRecue = true;
    connect(m_client, &QTcpSocket::readyRead, this, &ServeurScripte::lecture);
    repondre(accueil);
}

void ServeurScripte::lecture()
{
    m_tampon += m_client->readAll();
    for (;;) {
        if (m_dansDonnees) {
            // The CR LF put in front lets a "." line at the very start of the buffer match too.
            const qsizetype fin = (QByteArray("\r\n") + m_tampon).indexOf("\r\n.\r\n");
            if (fin < 0)
                return;
            // The two prefix bytes shift indices by two, so fin + 3 ends ".\r\n" in the real
            // buffer. For "ab\r\n.\r\n", fin is 4 and all 7 bytes are taken; for ".\r\n", fin is 0
            // and 3 bytes are taken.
            const qsizetype longueur = fin + 3;  // up to and with ".\r\n"
            donnees += m_tampon.left(longueur);
            m_tampon.remove(0, longueur);
            m_dansDonnees = false;
            repondre(reponses.value("."));
            continue;
        }
        const qsizetype fin = m_tampon.indexOf("\r\n");
        if (fin < 0)
            return;
        const QByteArray ligne = m_tampon.left(fin);
        m_tampon.remove(0, fin + 2);
        commandes.append(ligne);
        // "MAIL FROM:<x>" gives "MAIL": the first word, cut at the colon, in upper case; an empty
        // line gives an empty verb, which has no reply.
        const QByteArray verbe = ligne.split(' ').first().split(':').first().toUpper();
        const QByteArrayList r = reponses.value(verbe);
        // Data mode starts only when the script answers DATA with 354, so a refused DATA leaves
        // the server reading commands.
        if (verbe == "DATA" && !r.isEmpty() && r.first().startsWith("354"))
            m_dansDonnees = true;
        repondre(r);
    }
}

void ServeurScripte::repondre(const QByteArrayList& morceaux)
{
    // An empty reply is how the script keeps silent.
    if (morceaux.isEmpty() || !m_client)
        return;
    m_client->write(morceaux.first());
    m_client->flush();
    m_enAttente += morceaux.mid(1);
}

void ServeurScripte::morceauSuivant()
{
    // Each readyRead releases at most one queued piece, so two pieces are never written together.
    if (m_enAttente.isEmpty() || !m_client)
        return;
    m_client->write(m_enAttente.takeFirst());
    m_client->flush();
}
