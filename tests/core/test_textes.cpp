/*
 * Tests the text helpers: cutting fixed-length fields at the first NUL and trailing blanks, French
 * ordinals and dates in words, capitalising initials, a blank for zero values, evenness after
 * rounding, and swapping two values. Each test only compares return values against literal strings
 * or numbers, so any change to wording, padding or rounding shows up directly. The cases include
 * the edge inputs: empty, blanks only, NUL-filled, zero, negative and non-date text.
 */
#include "core/Textes.h"

#include <gtest/gtest.h>

TEST(TexteUtile, ChampsFixes)
{
    // A 35-character field that was never written holds only NULs and reads as empty.
    const QString jamaisEcrit(35, QChar(u'\0'));
    EXPECT_EQ(TexteUtile(jamaisEcrit), QString());
    // Trailing blanks of the padded field are dropped.
    EXPECT_EQ(TexteUtile(QStringLiteral("Lyon") + QString(31, u' ')), QStringLiteral("Lyon"));
    // Blanks before the NUL stay; leading blanks always stay.
    EXPECT_EQ(TexteUtile(QStringLiteral("Lyon  ") + QChar(u'\0') + QStringLiteral("xx   ")), QStringLiteral("Lyon  "));
    EXPECT_EQ(TexteUtile(QStringLiteral("  Saint Etienne   ")), QStringLiteral("  Saint Etienne"));
    // Only blanks are trailing blanks.
    EXPECT_EQ(TexteUtile(QStringLiteral("a\t")), QStringLiteral("a\t"));
    EXPECT_EQ(TexteUtile(QString()), QString());
    // SansBlancsAutour removes blanks on both sides but stops at the tab, as TexteUtile does.
    EXPECT_EQ(SansBlancsAutour(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
}

TEST(RangEnLettres, Terminaisons)
{
    EXPECT_EQ(RangEnLettres(1, false), QStringLiteral("1er"));
    // The feminine form changes only rank 1; 0 and 11 still take "ème".
    EXPECT_EQ(RangEnLettres(1, true), QStringLiteral("1ère"));
    EXPECT_EQ(RangEnLettres(2, false), QStringLiteral("2ème"));
    // The optional text is appended after a single space.
    EXPECT_EQ(RangEnLettres(3, true, QStringLiteral("du Groupe 2")), QStringLiteral("3ème du Groupe 2"));
    EXPECT_EQ(RangEnLettres(0, false), QStringLiteral("0ème"));
    EXPECT_EQ(RangEnLettres(11, true), QStringLiteral("11ème"));
    // A text of blanks only adds nothing.
    EXPECT_EQ(RangEnLettres(1, false, QStringLiteral("   ")), QStringLiteral("1er"));
}

TEST(DateEnLettres, NomsFrancais)
{
    // Day and month names are lowercase and the day is always two digits; the second argument
    // capitalises only the first letter.
    EXPECT_EQ(DateEnLettres(QDate(2007, 3, 5)), QStringLiteral("lundi 05 mars 2007"));
    EXPECT_EQ(DateEnLettres(QDate(2007, 3, 5), true), QStringLiteral("Lundi 05 mars 2007"));
    EXPECT_EQ(DateEnLettres(QDate(2024, 8, 18)), QStringLiteral("dimanche 18 août 2024"));
    EXPECT_EQ(DateEnLettres(QDate(2023, 12, 1)), QStringLiteral("vendredi 01 décembre 2023"));
    EXPECT_EQ(DateEnLettres(QStringLiteral("05/03/2007"), true), QStringLiteral("Lundi 05 mars 2007"));
    // Two-digit years are read as 2007 and 1989 here, and single-digit day and month are accepted.
    EXPECT_EQ(DateEnLettres(QStringLiteral("5/3/07")), QStringLiteral("lundi 05 mars 2007"));
    EXPECT_EQ(DateEnLettres(QStringLiteral("14/07/89")), QStringLiteral("vendredi 14 juillet 1989"));
    EXPECT_EQ(DateEnLettres(QString()), QString());
    EXPECT_EQ(DateEnLettres(QStringLiteral("   ")), QString());
    EXPECT_EQ(DateEnLettres(QDate()), QString());
    // A text that is no date is left as it is.
    EXPECT_EQ(DateEnLettres(QStringLiteral("à définir")), QStringLiteral("à définir"));
}

TEST(MajusculesInitiales, Separateurs)
{
    EXPECT_EQ(MajusculesInitiales(QStringLiteral("OLYMPIQUE LYONNAIS")), QStringLiteral("Olympique Lyonnais"));
    // Outer blanks are trimmed and inner runs of blanks are kept; with true the outer blanks stay
    // as well.
    EXPECT_EQ(MajusculesInitiales(QStringLiteral("  saint   étienne  ")), QStringLiteral("Saint   Étienne"));
    EXPECT_EQ(MajusculesInitiales(QStringLiteral("  ab  "), true), QStringLiteral("  Ab  "));
    // The last character stays small.
    EXPECT_EQ(MajusculesInitiales(QStringLiteral("groupe a")), QStringLiteral("Groupe a"));
    // CR, LF and tab also start a new word.
    EXPECT_EQ(MajusculesInitiales(QStringLiteral("un\r\ndeux\ttrois\nquatre")),
              QStringLiteral("Un\r\nDeux\tTrois\nQuatre"));
    EXPECT_EQ(MajusculesInitiales(QStringLiteral("x")), QStringLiteral("X"));
    EXPECT_EQ(MajusculesInitiales(QString()), QString());
    // A text of blanks only gives an empty result, not the blanks.
    EXPECT_EQ(MajusculesInitiales(QStringLiteral("   ")), QString());
}

TEST(VideSiZero, BlancPourZero)
{
    EXPECT_EQ(VideSiZero(0), QString());
    EXPECT_EQ(VideSiZero(5), QStringLiteral("5"));
    EXPECT_EQ(VideSiZero(qint16(-3)), QStringLiteral("-3"));
    EXPECT_EQ(VideSiZero(0.0), QString());
    // Whole doubles print without decimals; the float 0.1 prints as "0.1", not with float widening
    // digits.
    EXPECT_EQ(VideSiZero(12.0), QStringLiteral("12"));
    EXPECT_EQ(VideSiZero(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(VideSiZero(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(VideSiZero(QStringLiteral("0")), QString());
    // A text whose value is zero, blanks and decimals included, becomes empty, but a non-zero text
    // such as "007" comes back unchanged rather than reformatted.
    EXPECT_EQ(VideSiZero(QStringLiteral(" 0.0 ")), QString());
    EXPECT_EQ(VideSiZero(QStringLiteral("007")), QStringLiteral("007"));
    EXPECT_EQ(VideSiZero(QStringLiteral("AB12")), QStringLiteral("AB12"));
}

TEST(EstPair, ArrondiAuPair)
{
    EXPECT_TRUE(EstPair(4));
    EXPECT_FALSE(EstPair(7));
    EXPECT_TRUE(EstPair(0));
    // Negative odd values are odd too.
    EXPECT_FALSE(EstPair(-3));
    EXPECT_TRUE(EstPair(2.5));   // 2.5 rounds to 2
    EXPECT_TRUE(EstPair(3.5));   // 3.5 rounds to 4
    EXPECT_FALSE(EstPair(3.4));
}

TEST(Echanger, DeuxValeurs)
{
    QString a = QStringLiteral("A"), b = QStringLiteral("B");
    // The same helper works for strings and for qint16.
    Echanger(a, b);
    EXPECT_EQ(a, QStringLiteral("B"));
    EXPECT_EQ(b, QStringLiteral("A"));
    qint16 x = 1, y = 2;
    Echanger(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
}
