#pragma once

// The memory the test process holds (resident set, in kilobytes), as the
// system counts it: a file read whole into memory shows here.

#include <QFile>

inline qint64 MemoireResidenteKo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith("VmRSS:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
