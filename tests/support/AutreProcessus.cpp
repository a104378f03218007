/*
 * Runs a callback in a forked child process and links the two processes with two pipes that carry
 * one byte at a time. The child writes to the parent through m_versParent (signaler, read by
 * attendreSignal) and reads from it through m_versEnfant (attendre, written by envoyer). The child
 * never returns from the constructor: it runs the callback and exits with status 0, or 2 if the
 * callback throws. In the parent, terminer reaps the child once, and tuer or the destructor kills
 * it first. The snapshot helpers read a directory tree into a map from relative path to contents,
 * so the contents before and after can be compared.
 */
#include "support/AutreProcessus.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

AutreProcessus::AutreProcessus(const std::function<void(AutreProcessus&)>& travail)
{
    if (::pipe(m_versParent) != 0 || ::pipe(m_versEnfant) != 0)
        return;
    // Flushes stdio buffers before fork, so output buffered earlier is not written by both
    // processes.
    std::fflush(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        m_enfant = true;
        // A forked process has none of the painting threads of the one it
        // comes from: no window of it is ever painted.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->setAttribute(Qt::WA_DontShowOnScreen);
            w->hide();
        }
        ::close(m_versParent[0]);
        ::close(m_versEnfant[1]);
        int statut = 0;
        try {
            travail(*this);
        } catch (...) {
            // A throwing callback turns into exit status 2, which terminer then returns to the
            // parent.
            statut = 2;
        }
        // _exit skips the destructors and exit handlers of the copied process, so its buffers are
        // flushed by hand first.
        std::fflush(nullptr);
        ::_exit(statut);
    }
    ::close(m_versParent[1]);
    ::close(m_versEnfant[0]);
}

AutreProcessus::~AutreProcessus()
{
    // The child's copy of the object must neither kill nor close anything.
    if (m_enfant)
        return;
    tuer();
    ::close(m_versParent[0]);
    ::close(m_versEnfant[1]);
}

void AutreProcessus::signaler(char c)
{
    while (::write(m_versParent[1], &c, 1) < 0 && errno == EINTR) {
    }
}

char AutreProcessus::attendre()
{
    char c = 0;
    while (::read(m_versEnfant[0], &c, 1) < 0 && errno == EINTR) {
    }
    return c;
}

char AutreProcessus::attendreSignal()
{
    pollfd p{m_versParent[0], POLLIN, 0};
    // Waits at most 60 s. It returns 0 on timeout, on a poll error, or when no byte can be read.
    if (::poll(&p, 1, 60000) <= 0)
        return 0;
    char c = 0;
    return ::read(m_versParent[0], &c, 1) == 1 ? c : 0;
}

void AutreProcessus::envoyer(char c)
{
    while (::write(m_versEnfant[1], &c, 1) < 0 && errno == EINTR) {
    }
}

int AutreProcessus::terminer()
{
    // Returns -1 when fork failed or the child was already reaped, so a second call does not wait
    // again.
    if (m_pid <= 0)
        return -1;
    int s = 0;
    while (::waitpid(m_pid, &s, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    // A normal exit gives its status; a death by signal gives the signal number negated, for
    // example -SIGKILL after tuer.
    return WIFEXITED(s) ? WEXITSTATUS(s) : -WTERMSIG(s);
}

void AutreProcessus::tuer()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    terminer();
}

QMap<QString, QByteArray> InstantaneDossier(const QString& dossier)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QFileInfo i(f);
        // The key is the path relative to dossier, so snapshots of two different folders can be
        // compared.
        const QString nom = f.mid(dossier.size());
        if (i.isSymLink()) {
            m.insert(nom, "-> " + QFile::encodeName(i.symLinkTarget()));
        } else if (i.isDir()) {
            m.insert(nom, "<dossier>");
        } else if (!i.isFile()) {
            m.insert(nom, "<spécial>");
        } else {
            QFile x(f);
            m.insert(nom, x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray("<illisible>"));
        }
    }
    return m;
}

QMap<QString, QByteArray> InstantaneCompetition(const QString& dossier)
{
    QMap<QString, QByteArray> m = InstantaneDossier(dossier);
    for (auto it = m.begin(); it != m.end();) {
        const QString nom = it.key().section(u'/', -1);
        // The lock file and empty files are dropped, so only files with content are compared.
        if (nom.compare(QStringLiteral("Pelmaradine.lck"), Qt::CaseInsensitive) == 0 || it.value().isEmpty())
            it = m.erase(it);
        else
            ++it;
    }
    return m;
}

// Lists "- " for removed paths and "~ " for changed ones in key order, then "+ " for added ones.
QStringList DifferencesInstantanes(const QMap<QString, QByteArray>& avant, const QMap<QString, QByteArray>& apres)
{
    QStringList d;
    for (auto it = avant.cbegin(); it != avant.cend(); ++it) {
        if (!apres.contains(it.key()))
            d << QStringLiteral("- ") + it.key();
        else if (apres.value(it.key()) != it.value())
            d << QStringLiteral("~ ") + it.key();
    }
    for (auto it = apres.cbegin(); it != apres.cend(); ++it)
        if (!avant.contains(it.key()))
            d << QStringLiteral("+ ") + it.key();
    return d;
}
