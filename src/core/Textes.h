#pragma once

// Small text helpers used by every screen: the usable text of a fixed field,
// ordinal words, dates written out, capitals, blanks for zeros.

#include <QDate>
#include <QString>

#include <utility>

// The line break of the program's texts, messages and files.
inline const QString CRLF = QStringLiteral("\r\n");

// The usable text of a fixed-length field: the characters before the first
// NUL when there is one (blanks before it kept), otherwise the text without
// its trailing blanks. Leading blanks are kept.
QString TexteUtile(const QString& v);

// The text without its leading and trailing blanks (blanks only: tabs and
// line breaks stay), as names are trimmed everywhere in the program.
QString SansBlancsAutour(const QString& t);

// A name (of a team, a player, a club) as records are found and compared
// by it: its usable text (trailing blanks ignored, leading ones kept), in
// capitals.
QString NomCompare(const QString& nom);

// "1er", "1ère", "2ème"..., then a blank and `texte` when its usable text is
// not empty.
QString RangEnLettres(qint32 nombre, bool feminin, const QString& texte = QString());

// "lundi 05 mars 2007" ("Lundi 05 mars 2007" with majuscule), or "" for an
// empty date. A text is read as a date "jj/mm/aaaa" (also "jj/mm/aa",
// "jj-mm-aaaa", "aaaa-mm-jj"); a text that is no date comes back unchanged.
QString DateEnLettres(const QDate& date, bool majuscule = false);
QString DateEnLettres(const QString& date, bool majuscule = false);

// The text in small letters with a capital at the start and after each
// blank, tab or line break (not on the last character of the text). Without
// garderBlancs the leading and trailing blanks are removed first.
QString MajusculesInitiales(const QString& texte, bool garderBlancs = false);

// The value as text, or "" when it is 0, so that grids show blanks.
QString VideSiZero(qint32 valeur);
QString VideSiZero(double valeur);
QString VideSiZero(float valeur);
// A text that reads as the number 0 ("0", " 0", "0.0") gives "", any other
// text comes back unchanged.
QString VideSiZero(const QString& valeur);

// How grids and tables order two cell texts on one sort key: below 0 when `a`
// comes first, above 0 when `b` does, 0 when they tie on this key. Numbers
// compare as numbers, texts without regard to case (French collation), and
// an empty cell comes after the others whatever the direction.
int ComparerPourTri(const QString& a, const QString& b, bool croissant);
// A cell's text as ComparerPourTri sees it, read once: empty or not, and
// its number when it is one. Sorting many rows reads each cell once this
// way, then compares with the overload below, which goes back to the texts
// only when one of the two is no number.
struct CleDeTri
{
    bool vide = true;
    bool nombre = false;
    double valeur = 0;
};
CleDeTri CleDeTriDe(const QString& texte);
int ComparerPourTri(const CleDeTri& ka, const QString& a, const CleDeTri& kb, const QString& b, bool croissant);

// True when the value, rounded to an integer half to even, is even.
bool EstPair(double valeur);

template <class T> void Echanger(T& a, T& b)
{
    using std::swap;
    swap(a, b);
}
