/*
 * Helpers that turn field and cell texts into what screens show and sort by. TexteUtile cuts a
 * fixed-length field at its first NUL or drops its trailing blanks, and NomCompare, RangEnLettres
 * and the text form of DateEnLettres build on it. A text date is matched against a list of
 * formats, then written out with French day and month names. Sorting reads each cell once into a
 * CleDeTri key, telling empty from numeric from other text. Two keys then compare as numbers, or
 * else their texts go through one shared French collator, with empty cells kept last.
 */
#include "core/Textes.h"

#include "core/Valeurs.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <cmath>

QString TexteUtile(const QString& v)
{
    // A NUL takes priority and the blanks before it are kept: "AB \0CD" gives "AB ".
    const qsizetype nul = v.indexOf(QChar(u'\0'));
    if (nul >= 0)
        return v.left(nul);
    qsizetype n = v.size();
    // Only spaces are dropped here; a trailing tab or line break stays.
    while (n > 0 && v[n - 1] == u' ')
        --n;
    return v.left(n);
}

QString SansBlancsAutour(const QString& t)
{
    qsizetype debut = 0;
    qsizetype fin = t.size();
    while (debut < fin && t[debut] == u' ')
        ++debut;
    while (fin > debut && t[fin - 1] == u' ')
        --fin;
    return t.mid(debut, fin - debut);
}

QString NomCompare(const QString& nom)
{
    return TexteUtile(nom).toUpper();
}

QString RangEnLettres(qint32 nombre, bool feminin, const QString& texte)
{
    QString r = QString::number(nombre);
    // 1 gives "1er" or "1ère"; every other number, 0 and negatives included, takes "ème": 2 gives
    // "2ème".
    if (nombre == 1)
        r += feminin ? QStringLiteral("ère") : QStringLiteral("er");
    else
        r += QStringLiteral("ème");
    // The usable text decides whether anything is added, but the text itself is appended as given,
    // with any NUL or trailing blanks.
    if (!TexteUtile(texte).isEmpty())
        r += u' ' + texte;
    return r;
}

namespace {

// The French names, whatever the system's language.
const char16_t* const Jours[] = {u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi", u"dimanche"};
const char16_t* const Mois[] = {u"janvier", u"février", u"mars", u"avril", u"mai", u"juin",
                                u"juillet", u"août", u"septembre", u"octobre", u"novembre", u"décembre"};

QDate lireDate(const QString& texte)
{
    const QString t = texte.trimmed();
    // The formats are tried in order and the first valid reading wins.
    static const char* const formats[] = {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy", "yyyy-M-d", "d/M/yy", "d-M-yy"};
    for (const char* f : formats) {
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (!d.isValid())
            continue;
        // Two-digit years: 00 to 29 are this century, 30 to 99 the last one.
        if (QLatin1String(f).endsWith(QLatin1String("/yy")) || QLatin1String(f).endsWith(QLatin1String("-yy"))) {
            const int aa = d.year() % 100;
            // Qt reads "yy" as 19yy, so the year is remapped: "05/03/29" is first read in 1929 and
            // becomes 2029, while "05/03/45" stays 1945.
            d = QDate(aa < 30 ? 2000 + aa : 1900 + aa, d.month(), d.day());
        }
        return d;
    }
    return {};
}

} // namespace

QString DateEnLettres(const QDate& date, bool majuscule)
{
    if (!date.isValid())
        return {};
    // dayOfWeek runs from 1 for Monday to 7, and month from 1 to 12, hence the minus one. The day
    // is padded to two digits and the year to four.
    QString r = QStringLiteral("%1 %2 %3 %4")
                    .arg(QString::fromUtf16(Jours[date.dayOfWeek() - 1]))
                    .arg(date.day(), 2, 10, QChar(u'0'))
                    .arg(QString::fromUtf16(Mois[date.month() - 1]))
                    .arg(date.year(), 4, 10, QChar(u'0'));
    if (majuscule)
        r[0] = r[0].toUpper();
    return r;
}

QString DateEnLettres(const QString& date, bool majuscule)
{
    // A field that is only blanks, or that starts with a NUL, gives an empty result rather than
    // the text.
    if (TexteUtile(date).trimmed().isEmpty())
        return {};
    const QDate d = lireDate(date);
    // A text that matches no format comes back exactly as given, blanks included.
    return d.isValid() ? DateEnLettres(d, majuscule) : date;
}

QString MajusculesInitiales(const QString& texte, bool garderBlancs)
{
    if (texte.isEmpty())
        return {};
    QString t = texte.toLower();
    if (!garderBlancs)
        t = SansBlancsAutour(t);
    if (t.isEmpty())
        return t;
    t[0] = t[0].toUpper();
    // "jean pierre" gives "Jean Pierre". The character after a break is raised only when it is not
    // the last one, so "a b" gives "A b".
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        const QChar c = t[i];
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            continue;
        // A CR LF is one break: the letter after the LF is the one to raise.
        if (c == u'\r' && t[i + 1] == u'\n')
            continue;
        if (i + 1 < t.size() - 1)
            t[i + 1] = t[i + 1].toUpper();
    }
    return t;
}

QString VideSiZero(qint32 valeur)
{
    return valeur == 0 ? QString() : QString::number(valeur);
}

namespace {

// A whole number without decimals; otherwise the significant digits of its type.
QString nombreEnTexte(double valeur, int chiffres)
{
    if (valeur == 0)
        return {};
    // Whole values below 1e15 in magnitude print without decimals: 3.0 gives "3".
    if (std::abs(valeur) < 1e15 && valeur == std::trunc(valeur))
        return QString::number(static_cast<qint64>(valeur));
    return QString::number(valeur, 'g', chiffres);
}

} // namespace

QString VideSiZero(double valeur)
{
    return nombreEnTexte(valeur, 15);
}

QString VideSiZero(float valeur)
{
    // The float widens to double, and 7 digits keep that widening out of view: 0.1f prints "0.1"
    // rather than "0.100000001490116".
    return nombreEnTexte(valeur, 7);
}

QString VideSiZero(const QString& valeur)
{
    bool ok = false;
    // Parsing uses the C locale, so "0,0" does not read as zero and comes back unchanged.
    const double v = valeur.trimmed().toDouble(&ok);
    return ok && v == 0 ? QString() : valeur;
}

bool EstPair(double valeur)
{
    // 2.5 rounds to 2, which is even. 3.5 rounds to 4, also even.
    const double r = ArrondiPair(valeur);
    return std::fmod(r, 2.0) == 0.0;
}

namespace {

bool EnNombre(const QString& t, double& v)
{
    QString s = t.trimmed();
    if (s.isEmpty())
        return false;
    // A comma counts as the decimal point: "3,5" reads 3.5, while "1,234.5" turns into "1.234.5"
    // and is not a number.
    s.replace(u',', u'.');
    bool ok = false;
    v = s.toDouble(&ok);
    return ok;
}

} // namespace

CleDeTri CleDeTriDe(const QString& texte)
{
    CleDeTri k;
    k.vide = texte.trimmed().isEmpty();
    k.nombre = !k.vide && EnNombre(texte, k.valeur);
    return k;
}

int ComparerPourTri(const CleDeTri& ka, const QString& a, const CleDeTri& kc, const QString& c, bool croissant)
{
    // The collator is built once, on the first call. Numeric mode puts "lot 2" before "lot 10".
    static const QCollator collateur = [] {
        QCollator k(QLocale(QLocale::French, QLocale::France));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(true);
        return k;
    }();
    if (ka.vide || kc.vide)
        return ka.vide == kc.vide ? 0 : (ka.vide ? 1 : -1);   // empty cells last, whatever the direction
    int r;
    if (ka.nombre && kc.nombre)
        r = ka.valeur < kc.valeur ? -1 : (ka.valeur > kc.valeur ? 1 : 0);
    else
        r = collateur.compare(a, c);
    // Reversal applies only after the empty-cell rule has returned, so empties stay last.
    return croissant ? r : -r;
}

int ComparerPourTri(const QString& a, const QString& c, bool croissant)
{
    // This form reads both keys on every call; sorting many rows should build the keys once
    // instead.
    return ComparerPourTri(CleDeTriDe(a), a, CleDeTriDe(c), c, croissant);
}
