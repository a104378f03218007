/*
 * Takes Qt's unwrapped Base64 and inserts CR LF after every 40th non-padding character, reserving
 * room for the breaks beforehand.
 */
#include "mail/Base64.h"

QByteArray EncoderBase64(const QByteArray& octets)
{
    constexpr int Ligne = 40;
    const QByteArray brut = octets.toBase64();
    QByteArray r;
    r.reserve(brut.size() + (brut.size() / Ligne + 1) * 2);
    int compte = 0;
    for (char c : brut) {
        r.append(c);
        if (c != '=' && ++compte % Ligne == 0)
            r.append("\r\n");
    }
    return r;
}
