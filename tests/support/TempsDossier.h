#pragma once

// A folder's time of change, read and set as another program's change
// would set it, and the clock against which the program reads it, held
// where a test puts it.

#include "core/Chemins.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

constexpr qint64 Heure = qint64(3600) * 1000000000;

// The folder's time of change, in nanoseconds since 1970.
inline qint64 tempsDe(const QString& dossier)
{
    struct stat s;
    if (::stat(QFile::encodeName(dossier).constData(), &s) != 0)
        return -1;
    return qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
}

// Sets the folder's time of change, as a change made at that time would.
inline void fixerTemps(const QString& dossier, qint64 ns)
{
    const timespec t[2] = {{time_t(ns / 1000000000), long(ns % 1000000000)},
                           {time_t(ns / 1000000000), long(ns % 1000000000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dossier).constData(), t, 0), 0) << qPrintable(dossier);
}

inline qint64 horlogeEssai = 0;

// The folders' clock stands where the test puts it.
class HorlogeFixe
{
public:
    explicit HorlogeFixe(qint64 ns)
    {
        horlogeEssai = ns;
        HorlogeDossiers = [] { return horlogeEssai; };
    }
    ~HorlogeFixe() { HorlogeDossiers = nullptr; }
    void fixer(qint64 ns) { horlogeEssai = ns; }
};

