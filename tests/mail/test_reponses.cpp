// The reader of SMTP replies: whole lines, one reply for a multi-line
// reply, bytes cut anywhere.

#include "mail/ReponsesSMTP.h"

#include <gtest/gtest.h>

namespace {

// Collects the code of each reply in order, so a whole sequence of replies can be compared as one
// list.
QStringList Codes(const QVector<ReponseSMTP>& r)
{
    QStringList c;
    for (const ReponseSMTP& x : r)
        c << x.Code;
    return c;
}

} // namespace

TEST(ReponsesSMTP, LignesEtRepensesMultiLignes)
{
    LecteurReponsesSMTP l;
    const QVector<ReponseSMTP> r = l.ajouter("220-smtp.exemple.fr ESMTP\r\n220 Bienvenue\r\n"
                                             "250\r\n"
                                             "354 Envoyez\n"          // a bare LF is taken as well
                                             "550-5.1.1 Inconnu\r\n550-suite\r\n550 fin\r\n"
                                             "25");                   // not ended yet
    // The trailing "25" has no line end, so it yields no reply yet and stays held inside the
    // reader.
    ASSERT_EQ(Codes(r), (QStringList{QStringLiteral("220"), QStringLiteral("250"), QStringLiteral("354"), QStringLiteral("550")}));
    EXPECT_EQ(r.at(0).Lignes, (QStringList{QStringLiteral("smtp.exemple.fr ESMTP"), QStringLiteral("Bienvenue")}));
    // A line holding only the code "250" still gives a reply, with one empty text line.
    EXPECT_EQ(r.at(1).Lignes, QStringList{QString()});
    EXPECT_EQ(r.at(3).Lignes.size(), 3);
    // The held "25" joins this arrival to form "250 OK", so the reader must keep partial lines
    // across calls.
    const QVector<ReponseSMTP> suite = l.ajouter("0 OK\r\n");
    ASSERT_EQ(Codes(suite), QStringList{QStringLiteral("250")});
    EXPECT_EQ(suite.at(0).Lignes, QStringList{QStringLiteral("OK")});
}

TEST(ReponsesSMTP, CoupeesAChaqueOctetMemesReponses)
{
    const QByteArray flux = "220-a\r\n220 b\r\n250-PIPELINING\r\n250 OK\r\n221 Au revoir\r\n";
    LecteurReponsesSMTP entier;
    const QVector<ReponseSMTP> attendu = entier.ajouter(flux);
    ASSERT_EQ(Codes(attendu), (QStringList{QStringLiteral("220"), QStringLiteral("250"), QStringLiteral("221")}));
    // Each cut point from 1 to size-1 splits the stream into two arrivals, and the replies must
    // match a whole read, whether the cut falls inside a line or inside a multi-line reply.
    for (qsizetype coupe = 1; coupe < flux.size(); ++coupe) {
        LecteurReponsesSMTP l;
        QVector<ReponseSMTP> r = l.ajouter(flux.left(coupe));
        r += l.ajouter(flux.mid(coupe));
        ASSERT_EQ(r.size(), attendu.size()) << coupe;
        for (int i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r.at(i).Code, attendu.at(i).Code) << coupe;
            EXPECT_EQ(r.at(i).Lignes, attendu.at(i).Lignes) << coupe;
        }
    }
    // One byte an arrival.
    LecteurReponsesSMTP l;
    QVector<ReponseSMTP> r;
    // One byte per call is the harshest split of all.
    for (char c : flux)
        r += l.ajouter(QByteArray(1, c));
    EXPECT_EQ(Codes(r), Codes(attendu));
}

TEST(ReponsesSMTP, ReponseSansFinRefusee)
{
    LecteurReponsesSMTP l;
    // Endless continuation lines are as bad as an endless line.
    QByteArray suite;
    // No final line ever ends this reply, so the reader must fail on the accumulated size rather
    // than on one line's length.
    while (suite.size() <= LecteurReponsesSMTP::TailleMaximale)
        suite += "250-encore une ligne\r\n";
    EXPECT_TRUE(l.ajouter(suite).isEmpty());
    EXPECT_TRUE(l.enErreur());
    // Once in error, even a complete reply is dropped until reinitialiser is called.
    EXPECT_TRUE(l.ajouter("250 OK\r\n").isEmpty());

    l.reinitialiser();
    EXPECT_FALSE(l.enErreur());
    // Exactly TailleMaximale bytes without a line end is still accepted; two more bytes push it
    // over.
    EXPECT_TRUE(l.ajouter(QByteArray(LecteurReponsesSMTP::TailleMaximale, 'x')).isEmpty());
    EXPECT_FALSE(l.enErreur());
    EXPECT_TRUE(l.ajouter("xx").isEmpty());
    EXPECT_TRUE(l.enErreur());

    // Within the size, a long reply is read whole.
    l.reinitialiser();
    // The first three of the 1000 '5' characters form the code "555".
    EXPECT_EQ(Codes(l.ajouter(QByteArray(1000, '5') + "\r\n")), QStringList{QStringLiteral("555")});
}
