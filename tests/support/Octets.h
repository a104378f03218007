#pragma once

// Numbers read straight from the bytes of a record, as the files store
// them (little-endian).

#include <QByteArray>
#include <QtEndian>

inline qint16 Entier16(const QByteArray& octets, int position)
{
    return qFromLittleEndian<qint16>(octets.constData() + position);
}
