#pragma once

// The replies of an SMTP server, gathered from the bytes as they arrive.
// A reply is one or more lines ended by CR LF (a bare LF is taken as well);
// every line but the last has a hyphen after its three-digit code
// ("250-first", "250 last"). Bytes may arrive cut anywhere: a reply is
// handed on only once its last line is complete, and several replies that
// arrive together are handed on one by one, in order.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

struct ReponseSMTP
{
    QString Code;          // the first three characters of the reply's last line
    QStringList Lignes;    // the text of each line, after the code and its separator
};

class LecteurReponsesSMTP
{
public:
    // The most one reply may hold, all its lines together; a server that
    // sends more is broken, and nothing more is read from it.
    static constexpr int TailleMaximale = 64 * 1024;

    // Takes the bytes that arrived; returns the replies they complete.
    QVector<ReponseSMTP> ajouter(const QByteArray& octets);
    // True once a reply has passed TailleMaximale.
    bool enErreur() const { return m_erreur; }
    // Forgets everything read (a new connection).
    void reinitialiser();

private:
    void ligneComplete(QByteArray ligne, QVector<ReponseSMTP>& reponses);

    QByteArray m_ligne;        // the line being read, not yet ended
    ReponseSMTP m_reponse;     // the lines already read of the reply under way
    qsizetype m_taille = 0;    // the bytes of the reply under way
    bool m_erreur = false;
};
