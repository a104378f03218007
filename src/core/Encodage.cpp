/*
 * Converts text to and from single-byte Windows-1252 and reads and writes fixed-length binary
 * records. EncodeurEnregistrement appends fields little-endian in the order it is called, and
 * DecodeurEnregistrement reads them back in that same order, reading zeros past the end of short
 * input. A ValeurBalisee holds one of seven alternatives and is stored as a 16-bit tag followed by
 * a payload whose size depends on the tag. valeurs() writes or reads a fixed count of them, and
 * resultat() pads the record to its declared length.
 */
#include "core/Encodage.h"

#include "core/Valeurs.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252. The five bytes the code page leaves
// undefined map to the control character of the same value, so that they
// survive a read and a write unchanged.
constexpr char16_t k1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char versOctet(char16_t c)
{
    // Below 0x80 and from 0xA0 to 0xFF the character code is the byte; otherwise the 32-entry
    // table is searched, and anything not found becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (k1252[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray VersWindows1252(const QString& texte)
{
    QByteArray r;
    r.reserve(texte.size());
    // One byte per UTF-16 unit, so a surrogate pair becomes two '?' bytes.
    for (QChar c : texte)
        r.append(versOctet(c.unicode()));
    return r;
}

// Returns the first character VersWindows1252 would lose (a whole surrogate pair when one is met,
// a lone surrogate alone), or an empty string when all fit; a literal '?' is no loss.
QString CaractereHorsWindows1252(const QString& texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            return texte.mid(i, 2);
        if (c.isSurrogate() || (c != u'?' && versOctet(c.unicode()) == '?'))
            return QString(c);
    }
    return {};
}

QString DepuisWindows1252(const QByteArray& octets)
{
    // Written in place: one character a byte, no check a character.
    QString r(octets.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(r.data());
    // Every byte gives exactly one character, so the result has as many characters as there are
    // bytes, and no byte fails.
    for (char o : octets) {
        auto b = static_cast<unsigned char>(o);
        *d++ = b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : char16_t(b);
    }
    return r;
}

// ---- ValeurBalisee -----------------------------------------------------------

ValeurBalisee::Balise ValeurBalisee::balise() const
{
    // Index 0 and any other index not listed give TagVide.
    switch (m_v.index()) {
    case 1: return TagEntier;
    case 2: return TagLong;
    case 3: return TagSimple;
    case 4: return TagDouble;
    case 5: return TagTexte;
    case 6: return TagBooleen;
    default: return TagVide;
    }
}

bool ValeurBalisee::estNombre() const
{
    const int i = static_cast<int>(m_v.index());
    // Only the four number alternatives; text is excluded even when nombre() could convert it.
    return i >= 1 && i <= 4;
}

double ValeurBalisee::nombre() const
{
    switch (m_v.index()) {
    case 1: return std::get<qint16>(m_v);
    case 2: return std::get<qint32>(m_v);
    case 3: return std::get<float>(m_v);
    case 4: return std::get<double>(m_v);
    case 5: return ValeurNumerique(std::get<QString>(m_v));
    // True gives -1 and false 0, the same values TagBooleen writes.
    case 6: return std::get<bool>(m_v) ? -1.0 : 0.0;
    default: return 0.0;
    }
}

qint32 ValeurBalisee::entier32() const
{
    const double v = ArrondiPair(nombre());
    // The negated test also rejects NaN, for which every comparison is false; 3e9 throws.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        throw Erreur(6, QStringLiteral("Dépassement de capacité"));
    return static_cast<qint32>(v);
}

QString ValeurBalisee::enTexte() const
{
    switch (m_v.index()) {
    case 0: return QString();
    case 5: return std::get<QString>(m_v);
    case 6: return std::get<bool>(m_v) ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    case 3: return QString::number(std::get<float>(m_v));
    case 4: return QString::number(std::get<double>(m_v));
    // The qint16 and qint32 alternatives, going through the range check of entier32.
    default: return QString::number(entier32());
    }
}

int ValeurBalisee::tailleEncodee() const
{
    // Tag (2 bytes) plus payload: qint16 and bool 2, qint32 and float 4, double 8, text a 2-byte
    // length plus its bytes, empty nothing. "abc" gives 4+3 = 7.
    switch (m_v.index()) {
    case 1: case 6: return 4;
    case 2: case 3: return 6;
    case 4: return 10;
    case 5: return 4 + static_cast<int>(VersWindows1252(std::get<QString>(m_v)).size());
    default: return 2;
    }
}

// ---- Encoder -------------------------------------------------------------------

void EncodeurEnregistrement::ajouter(const void* p, int n)
{
    // Numbers are stored little-endian; the in-memory copy is swapped on a
    // big-endian machine.
    char tampon[8];
    // n must not exceed 8, the size of the buffer.
    std::memcpy(tampon, p, n);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        std::reverse(tampon, tampon + n);
    m_octets.append(tampon, n);
}

void EncodeurEnregistrement::texte(const QString& v, int n)
{
    // Cut to n characters, then padded with spaces; one byte per character makes it exactly n
    // bytes: "Lyon" with n=6 gives "Lyon" and two spaces.
    QByteArray o = VersWindows1252(v.left(n));
    o.append(QByteArray(n - o.size(), ' '));
    m_octets.append(o);
}

void EncodeurEnregistrement::valeurs(const QVector<ValeurBalisee>& v, int nombre)
{
    for (int i = 0; i < nombre; ++i) {
        // Missing entries are written as empty and entries beyond `nombre` are dropped, so exactly
        // `nombre` values are written.
        const ValeurBalisee e = i < v.size() ? v[i] : ValeurBalisee();
        const qint16 tag = static_cast<qint16>(e.balise());
        (*this)(tag);
        switch (e.balise()) {
        case ValeurBalisee::TagEntier: (*this)(static_cast<qint16>(e.entier32())); break;
        case ValeurBalisee::TagLong: (*this)(e.entier32()); break;
        case ValeurBalisee::TagSimple: (*this)(static_cast<float>(e.nombre())); break;
        case ValeurBalisee::TagDouble: (*this)(e.nombre()); break;
        case ValeurBalisee::TagBooleen: (*this)(static_cast<qint16>(e.vrai() ? -1 : 0)); break;
        case ValeurBalisee::TagTexte: {
            const QByteArray o = VersWindows1252(e.enTexte());
            // The length is stored as a qint16, so 0x7FFF bytes is the most a text can hold.
            if (o.size() > 0x7FFF)
                throw Erreur(Erreur::LongueurEnregistrementIncorrecte,
                             QStringLiteral("Longueur d'enregistrement incorrecte"));
            (*this)(static_cast<qint16>(o.size()));
            m_octets.append(o);
            break;
        }
        case ValeurBalisee::TagVide: break;
        }
    }
}

QByteArray EncodeurEnregistrement::resultat() const
{
    // An overrun throws instead of cutting the record; a shorter record is padded with zero bytes.
    if (m_octets.size() > m_longueur)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte,
                     QStringLiteral("Longueur d'enregistrement incorrecte"));
    QByteArray r = m_octets;
    r.append(QByteArray(m_longueur - r.size(), '\0'));
    return r;
}

// ---- Decoder -------------------------------------------------------------------

void DecodeurEnregistrement::lire(void* p, int n)
{
    char tampon[8] = {};
    // Bytes past the end read as zero, and m_pos still moves by n, so the fields that follow stay
    // at their places in the layout.
    const int dispo = std::max(0, std::min<int>(n, static_cast<int>(m_octets.size()) - m_pos));
    if (dispo > 0)
        std::memcpy(tampon, m_octets.constData() + m_pos, dispo);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        std::reverse(tampon, tampon + n);
    std::memcpy(p, tampon, n);
    m_pos += n;
}

void DecodeurEnregistrement::texte(QString& v, int n)
{
    const int dispo = std::max(0, std::min<int>(n, static_cast<int>(m_octets.size()) - m_pos));
    QByteArray o = m_octets.mid(m_pos, dispo);
    // Missing bytes decode as U+0000, not as spaces.
    o.append(QByteArray(n - dispo, '\0'));
    v = DepuisWindows1252(o);
    m_pos += n;
}

void DecodeurEnregistrement::valeurs(QVector<ValeurBalisee>& v, int nombre)
{
    // Always `nombre` entries, empty by default, so a decode that stops early leaves the rest
    // empty.
    v = QVector<ValeurBalisee>(nombre);
    const int fin = static_cast<int>(m_octets.size());
    for (int i = 0; i < nombre; ++i) {
        if (m_pos + 2 > fin)
            break;
        qint16 tag = 0;
        (*this)(tag);
        int taille = 0;
        switch (tag) {
        case ValeurBalisee::TagVide: continue;
        case ValeurBalisee::TagEntier: case ValeurBalisee::TagBooleen: taille = 2; break;
        case ValeurBalisee::TagLong: case ValeurBalisee::TagSimple: taille = 4; break;
        case ValeurBalisee::TagDouble: taille = 8; break;
        case ValeurBalisee::TagTexte: taille = 2; break;
        // Setting m_pos to the end makes every later read of this decoder give zeros.
        default: m_pos = fin; return;   // unknown tag: the rest is empty
        }
        // A payload cut short by the end of the bytes stops the decode, and m_pos is left at the
        // end.
        if (m_pos + taille > fin) {
            m_pos = fin;
            return;
        }
        switch (tag) {
        case ValeurBalisee::TagEntier: { qint16 x; (*this)(x); v[i] = ValeurBalisee::entier(x); break; }
        case ValeurBalisee::TagBooleen: { qint16 x; (*this)(x); v[i] = ValeurBalisee::booleen(x != 0); break; }
        case ValeurBalisee::TagLong: { qint32 x; (*this)(x); v[i] = ValeurBalisee::long32(x); break; }
        case ValeurBalisee::TagSimple: { float x; (*this)(x); v[i] = ValeurBalisee::simple(x); break; }
        case ValeurBalisee::TagDouble: { double x; (*this)(x); v[i] = ValeurBalisee::double64(x); break; }
        case ValeurBalisee::TagTexte: {
            qint16 m = 0;
            (*this)(m);
            // Read as unsigned, so a stored value with the high bit set gives a length from 32768
            // to 65535, which is then checked against the end.
            const int longueur = static_cast<quint16>(m);
            if (m_pos + longueur > fin) {
                m_pos = fin;
                return;
            }
            v[i] = ValeurBalisee::texte(DepuisWindows1252(m_octets.mid(m_pos, longueur)));
            m_pos += longueur;
            break;
        }
        default: break;
        }
    }
}

QVector<ValeurBalisee> DecoderValeurs(const QByteArray& octets, int nombre)
{
    QVector<ValeurBalisee> v;
    DecodeurEnregistrement d(octets);
    d.valeurs(v, nombre);
    return v;
}
