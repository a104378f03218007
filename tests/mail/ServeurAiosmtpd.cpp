/*
 * Runs the Python SMTP test server as a child process and reads its standard output line by line,
 * each line one JSON object. The first line must carry the listening port. Every later line is an
 * event, kept in m_evenements in arrival order. The constructor records in m_erreur why the server
 * did not start rather than failing. The destructor closes the server's input and waits for it to
 * exit, killing it only after ten seconds. Textes and Octets pull one text field, or base-64
 * bytes, out of those events.
 */
#include "mail/ServeurAiosmtpd.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {

// Debian's aiosmtpd is a module of the system's Python.
QString Python()
{
    // findExecutable returns an empty string when no python3 is on PATH; start then fails and the
    // constructor reports it.
    if (QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

ServeurAiosmtpd::ServeurAiosmtpd(const QStringList& refusees)
{
    QStringList arguments{QStringLiteral(PEL_SOURCE_DATA_DIR "/../tests/mail/serveur_smtp.py")};
    for (const QString& a : refusees)
        arguments << QStringLiteral("--refuser") << a;
    // Separate channels keep the script's error output out of the pipe read as JSON, and leave it
    // whole for the message below.
    m_processus.setProcessChannelMode(QProcess::SeparateChannels);
    m_processus.start(Python(), arguments);
    QJsonObject premier;
    // A first line that is not JSON parses to an empty object, so it fails the "port" test just as
    // a timeout does; m_port then stays 0.
    if (!m_processus.waitForStarted(10000) || !lireLigne(premier, 20000) || !premier.contains(u"port")) {
        m_erreur = QStringLiteral("Le serveur SMTP d'essai (python3-aiosmtpd, installé par scripts/setup.sh "
                                  "--tests) n'a pas démarré : ")
                   + QString::fromLocal8Bit(m_processus.readAllStandardError());
        return;
    }
    m_port = premier.value(u"port").toInt();
}

ServeurAiosmtpd::~ServeurAiosmtpd()
{
    if (m_processus.state() == QProcess::NotRunning)
        return;
    // Closing standard input comes first; the kill follows only if the process has not exited
    // within ten seconds.
    m_processus.closeWriteChannel();
    if (!m_processus.waitForFinished(10000)) {
        m_processus.kill();
        m_processus.waitForFinished(5000);
    }
}

bool ServeurAiosmtpd::lireLigne(QJsonObject& objet, int attenteMs)
{
    // With attenteMs at 0 this returns false at once when no whole line is buffered, so evenements
    // drains the pipe without blocking.
    while (!m_processus.canReadLine()) {
        if (!m_processus.waitForReadyRead(attenteMs))
            return false;
    }
    objet = QJsonDocument::fromJson(m_processus.readLine()).object();
    return true;
}

QVector<QJsonObject> ServeurAiosmtpd::evenements()
{
    // The server writes each event before it answers the command, so all
    // of them are in the pipe once the client is told the send has ended.
    QJsonObject e;
    // Appends to m_evenements, so each call returns every event since start, not only the new
    // ones.
    while (lireLigne(e, 0))
        m_evenements.append(e);
    return m_evenements;
}

QVector<QJsonObject> ServeurAiosmtpd::evenements(const QString& type)
{
    QVector<QJsonObject> r;
    for (const QJsonObject& e : evenements())
        if (e.value(u"evenement").toString() == type)
            r.append(e);
    return r;
}

QStringList Textes(const QVector<QJsonObject>& evenements, const char* cle)
{
    QStringList r;
    for (const QJsonObject& e : evenements)
        r << e.value(QLatin1String(cle)).toString();
    return r;
}

QByteArray Octets(const QJsonValue& v)
{
    return QByteArray::fromBase64(v.toString().toLatin1());
}
