#pragma once

#include <QByteArray>

// The Base64 text of the bytes (RFC 2045 alphabet), in lines of 40
// characters: a CR LF follows every 40th character of the alphabet, counting
// only those, so a text whose length is a multiple of 40 ends with CR LF and
// the closing "=" never starts a line of its own. Nothing for no bytes.
QByteArray EncoderBase64(const QByteArray& octets);
