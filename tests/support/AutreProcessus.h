#pragma once

// Another copy of the program for a test: a child process (fork) that runs
// a piece of work, talking with the test through two pipes. It stops when
// its work returns, or when the test kills it (kill -9), as a copy of the
// program may be stopped at any moment.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

class AutreProcessus
{
public:
    // Starts the child; it runs `travail` and ends (status 0, or 2 when the
    // work threw). The child hides every window: a forked process has none
    // of the painting threads of its parent, so it must never paint.
    explicit AutreProcessus(const std::function<void(AutreProcessus&)>& travail);
    ~AutreProcessus();
    AutreProcessus(const AutreProcessus&) = delete;
    AutreProcessus& operator=(const AutreProcessus&) = delete;

    // In the child: a byte for the test, and the next byte from it.
    void signaler(char c);
    char attendre();

    // In the test: the child's next byte (0 when it ended without one, or
    // after a minute), a byte for the child, the end of the child (its exit
    // status, or -signal), and kill -9.
    char attendreSignal();
    void envoyer(char c);
    int terminer();
    void tuer();

    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_versParent[2] = {-1, -1};
    int m_versEnfant[2] = {-1, -1};
    bool m_enfant = false;
};

// Every file, folder and link under `dossier` (relative names): the bytes
// of each file, "<dossier>" for a folder, "-> target" for a link. Links are
// never followed.
QMap<QString, QByteArray> InstantaneDossier(const QString& dossier);

// The files of a competition as its user sees them change: the snapshot of
// its folder without the occupation file (Pelmaradine.lck) and without the
// zero-length files the program sweeps.
QMap<QString, QByteArray> InstantaneCompetition(const QString& dossier);

// The entries that differ between two snapshots (added, removed, changed),
// for readable failures.
QStringList DifferencesInstantanes(const QMap<QString, QByteArray>& avant, const QMap<QString, QByteArray>& apres);
