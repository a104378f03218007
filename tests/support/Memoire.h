#pragma once

// What a step costs the test process, as the system counts it, whatever the
// machine's speed: the bytes it read and the memory it held.

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

// A field of a /proc/self file ("VmRSS:", "rchar:"), -1 when unreadable.
inline qint64 ChampProc(const char* fichier, const QByteArray& champ)
{
    QFile f(QString::fromLatin1(fichier));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(champ))
            return ligne.mid(champ.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The memory the test process holds now (resident set, in kilobytes).
inline qint64 MemoireResidenteKo()
{
    return ChampProc("/proc/self/status", "VmRSS:");
}

// What the process does from its construction on:
// - octetsLus(): the bytes it read, through any read() or pread() of any
//   path (the system's count, "rchar"): a big file read whole, or gone
//   through piece by piece, shows here even if nothing of it is kept;
// - pointeKo(): the most memory it held at once above what it held at the
//   start (the peak is set back to the present first, so that an earlier
//   test's peak hides nothing): a file read whole into memory shows here
//   even if it was freed since.
// A count the system does not give makes the test fail.
class Consommation
{
public:
    Consommation()
    {
        QFile pic(QStringLiteral("/proc/self/clear_refs"));
        const bool remis = pic.open(QIODevice::WriteOnly) && pic.write("5") == 1;
        pic.close();
        m_rss = MemoireResidenteKo();
        m_lus = ChampProc("/proc/self/io", "rchar:");
        EXPECT_TRUE(remis) << "le pic de mémoire n'a pas pu être remis à zéro (/proc/self/clear_refs)";
        EXPECT_GE(m_rss, 0) << "/proc/self/status illisible";
        EXPECT_GE(m_lus, 0) << "/proc/self/io illisible";
    }

    qint64 octetsLus() const
    {
        const qint64 lus = ChampProc("/proc/self/io", "rchar:");
        return lus < 0 || m_lus < 0 ? std::numeric_limits<qint64>::max() : lus - m_lus;
    }

    qint64 pointeKo() const
    {
        const qint64 pic = ChampProc("/proc/self/status", "VmHWM:");
        return pic < 0 || m_rss < 0 ? std::numeric_limits<qint64>::max() : pic - m_rss;
    }

private:
    qint64 m_rss = -1;
    qint64 m_lus = -1;
};
