#pragma once

// Numbers read straight from the bytes of a record, as the files store
// them (little-endian).

#include "core/Encodage.h"

#include <QByteArray>
#include <QVector>
#include <QtEndian>

inline qint16 Entier16(const QByteArray& octets, int position)
{
    return qFromLittleEndian<qint16>(octets.constData() + position);
}

// Every whole record of a file's bytes, decoded in order.
template <class R> QVector<R> DecoderEnregistrements(const QByteArray& octets)
{
    QVector<R> v;
    for (qsizetype p = 0; p + R::Longueur <= octets.size(); p += R::Longueur) {
        R r;
        DecoderEnregistrement(r, octets.mid(p, R::Longueur));
        v.append(r);
    }
    return v;
}
