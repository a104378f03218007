#pragma once

// Number helpers used everywhere: the numeric value of a text, rounding as
// the program rounds, checked 16-bit and single-precision arithmetic for
// record fields of those types, colours and twips.

#include <QString>
#include <QtGlobal>

// The leading number of a text: blanks, tabs and line breaks are ignored
// anywhere in it, "." is the decimal point, an exponent "E" may follow,
// "&H" and "&O" start hexadecimal and octal numbers. 0 when there is none.
double ValeurNumerique(const QString& texte);

// Rounding to the nearest integer, a half going to the even neighbour
// (2.5 gives 2, 3.5 gives 4).
double ArrondiPair(double v);

// The whole value of a number for a 16-bit or 32-bit field, rounded half to
// even. Out of range is an error (6, "Dépassement de capacité"), never a wrap.
qint16 VersEntier16(double v);
qint32 VersEntier32(double v);

// 16-bit arithmetic where a record field is 16-bit: overflow is an error.
qint16 Ajouter16(qint16 a, qint32 b);
qint16 Multiplier16(qint16 a, qint32 b);

// Single precision for the float fields; out of range is an error.
float VersSimple(double v);

// Colours are longs R + 256·G + 65536·B.
constexpr qint32 CouleurRVB(int r, int v, int b) { return r + 256 * v + 65536 * b; }
constexpr int RougeDe(qint32 c) { return c & 0xFF; }
constexpr int VertDe(qint32 c) { return (c >> 8) & 0xFF; }
constexpr int BleuDe(qint32 c) { return (c >> 16) & 0xFF; }

// Sizes in twips: 1440 to the inch, converted with the screen's logical dpi.
constexpr int TwipsParPouce = 1440;
int TwipsVersPixels(double twips, double dpi);
double PixelsVersTwips(int pixels, double dpi);
