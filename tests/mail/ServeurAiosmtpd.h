#pragma once

// The SMTP server of the mail tests: serveur_smtp.py (aiosmtpd) started on
// 127.0.0.1 and a free port for one test, stopped when the test ends. It
// reports every command it handles and every message it receives, read back
// by Python's own MIME parser.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

class ServeurAiosmtpd
{
public:
    // The addresses it refuses with 550, as sender or as recipient.
    explicit ServeurAiosmtpd(const QStringList& refusees = {});
    ~ServeurAiosmtpd();

    // Empty when the server runs; otherwise why it could not start.
    const QString& erreur() const { return m_erreur; }
    int port() const { return m_port; }

    // Every event reported so far ("helo", "mail", "rcpt", "data"), in order,
    // once the server has said all it had to say: call it after the send
    // has ended.
    QVector<QJsonObject> evenements();
    // The events of one kind.
    QVector<QJsonObject> evenements(const QString& type);

private:
    bool lireLigne(QJsonObject& objet, int attenteMs);

    QProcess m_processus;
    QString m_erreur;
    int m_port = 0;
    QVector<QJsonObject> m_evenements;
};

// One field of each event, as text ("adresse" of the "rcpt" events).
QStringList Textes(const QVector<QJsonObject>& evenements, const char* cle);
// Bytes the server reported (messages and files, in base 64).
QByteArray Octets(const QJsonValue& v);
