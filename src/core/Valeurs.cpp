/*
 * Number reading and checked conversions for record fields. ValeurNumerique takes the leading
 * number of a text, ignoring blanks anywhere and accepting "&H" and "&O" prefixes and an exponent
 * with "E" or "D". ArrondiPair rounds a half to the even neighbour, and the 16-bit, 32-bit and
 * float conversions round with it before checking their range. A conversion out of range throws
 * the same error 6. The twips helpers convert at a given dpi.
 */
#include "core/Valeurs.h"

#include "core/Erreur.h"

#include <cmath>
#include <limits>

namespace {

Erreur depassement()
{
    return Erreur(6, QStringLiteral("Dépassement de capacité"));
}

bool estBlanc(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

double ValeurNumerique(const QString& texte)
{
    // Most texts are a few digits alone: their value at once.
    if (!texte.isEmpty() && texte.size() <= 9) {
        qint32 v = 0;
        qsizetype i = 0;
        for (; i < texte.size() && texte[i] >= u'0' && texte[i] <= u'9'; ++i)
            v = v * 10 + (texte[i].unicode() - u'0');
        if (i == texte.size())
            return static_cast<double>(v);
    }
    QString s;
    s.reserve(texte.size());
    // Removing blanks everywhere makes "1 234" read as 1234.
    for (QChar c : texte)
        if (!estBlanc(c))
            s.append(c);

    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)
        || s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = s.at(1).toUpper() == u'H' ? 16 : 8;
        qint64 v = 0;
        int i = 2;
        for (; i < s.size(); ++i) {
            const int chiffre = QString(s.at(i)).toInt(nullptr, base);
            const bool ok = s.at(i).isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(s.at(i)));
            // Reading stops at the first character that is not a digit of the base, or once the
            // value passes 32 bits.
            if (!ok || (base == 8 && s.at(i) > u'7'))
                break;
            v = v * base + chiffre;
            if (v > 0xFFFFFFFFLL)
                break;
        }
        // Short hexadecimal values are 16-bit, longer ones 32-bit, as signed numbers.
        if (i - 2 <= 4 && base == 16 && v > 0x7FFF && v <= 0xFFFF)
            return static_cast<double>(static_cast<qint16>(v));
        if (v > 0x7FFFFFFF)
            return static_cast<double>(static_cast<qint32>(static_cast<quint32>(v)));
        return static_cast<double>(v);
    }

    int i = 0;
    QString nombre;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        nombre.append(s[i++]);
    bool chiffres = false;
    // Only ASCII digits are taken, since isDigit also accepts digits of other scripts.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        nombre.append(s[i++]);
        chiffres = true;
    }
    if (i < s.size() && s[i] == u'.') {
        nombre.append(s[i++]);
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            nombre.append(s[i++]);
            chiffres = true;
        }
    }
    // A text with no digit before or after the point, such as "-", "." or "abc", gives 0.
    if (!chiffres)
        return 0.0;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        int j = i + 1;
        QString exposant = QStringLiteral("e");
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            exposant.append(s[j++]);
        bool chiffresExposant = false;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            exposant.append(s[j++]);
            chiffresExposant = true;
        }
        // An exponent letter without digits is dropped: "2E" gives 2 and "1.5D3" gives 1500.
        if (chiffresExposant)
            nombre.append(exposant);
    }
    bool ok = false;
    const double v = nombre.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

double ArrondiPair(double v)
{
    if (!std::isfinite(v))
        return v;
    const double bas = std::floor(v);
    const double reste = v - bas;
    if (reste > 0.5)
        return bas + 1.0;
    if (reste < 0.5)
        return bas;
    // For exact halves, 2.5 gives 2 and 3.5 gives 4. For -2.5, floor is -3, which is odd, so the
    // result is -2.
    return std::fmod(bas, 2.0) == 0.0 ? bas : bas + 1.0;
}

qint16 VersEntier16(double v)
{
    const double r = ArrondiPair(v);
    // NaN fails both comparisons and throws as well.
    if (!(r >= -32768.0 && r <= 32767.0))
        throw depassement();
    return static_cast<qint16>(r);
}

qint32 VersEntier32(double v)
{
    const double r = ArrondiPair(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw depassement();
    return static_cast<qint32>(r);
}

namespace {

// An exact integer result brought back to 16 bits.
qint16 entier16(qint64 r)
{
    // The sum or product is exact in 64 bits, so 30000 + 5000 throws instead of wrapping.
    if (r < -32768 || r > 32767)
        throw depassement();
    return static_cast<qint16>(r);
}

} // namespace

qint16 Ajouter16(qint16 a, qint32 b)
{
    return entier16(qint64(a) + b);
}

qint16 Multiplier16(qint16 a, qint32 b)
{
    return entier16(qint64(a) * b);
}

float VersSimple(double v)
{
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
        throw depassement();
    return static_cast<float>(v);
}

int TwipsVersPixels(double twips, double dpi)
{
    // 1440 twips at 96 dpi give 96 pixels.
    return static_cast<int>(std::lround(twips * dpi / TwipsParPouce));
}

double PixelsVersTwips(int pixels, double dpi)
{
    // A dpi of zero or below gives 0 rather than dividing by it.
    return dpi > 0 ? pixels * TwipsParPouce / dpi : 0.0;
}
