// The text of an outgoing mail: Base64, the encoded subject, the character
// sets, the MIME body, the attachment names, the transparency of the data.

#include "core/Encodage.h"
#include "mail/Base64.h"
#include "mail/CompositionMail.h"

#include "support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Builds n bytes of 'z' and replaces the last with dernier; for n of zero the guard skips that
// write and the array stays empty. Three bytes "zzz" encode as "enp6" and "zzx" as "enp4", which
// is how the expected strings below are built.
QByteArray Octets(int n, char dernier = 'x')
{
    QByteArray o(n, 'z');
    if (n > 0)
        o[n - 1] = dernier;
    return o;
}

// Writes the bytes into a file named nom inside the temporary folder and returns the full path
// QFile holds, the same string the error messages below are compared against.
QString Ecrire(const DossierTemporaire& d, const QString& nom, const QByteArray& octets)
{
    QFile f(d.fichier(nom));
    f.open(QIODevice::WriteOnly);
    f.write(octets);
    return f.fileName();
}

// Splits on LF only, so every piece but the last keeps the CR of its CR LF, and callers strip it
// before measuring.
QByteArrayList Lignes(const QByteArray& texte)
{
    return texte.split('\n');
}

} // namespace

// Each input is encoded on its own and compared byte for byte, so both the padding and where the
// CR LF falls are fixed.
TEST(Base64, ValeursConnuesEtLignesDe40)
{
    struct Cas { QByteArray entree; QByteArray attendu; };
    const Cas cas[] = {
        {"abc", "YWJj"},
        {"ab", "YWI="},
        {"a", "YQ=="},
        {"", ""},
        // 30 bytes make exactly 40 characters: the line is ended.
        {Octets(30), QByteArray("enp6").repeated(9) + "enp4\r\n"},
        // 31 bytes: 40 characters, CR LF, then the last byte alone.
        {Octets(31, 'a'), QByteArray("enp6").repeated(10) + "\r\nYQ=="},
        // 29 bytes: 39 characters and "=", which is not counted: no CR LF.
        {Octets(29), QByteArray("enp6").repeated(9) + "eng="},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EncoderBase64(c.entree), c.attendu) << c.entree.size() << " octets";
}

// The fixed seed makes the random bytes the same on every run, and lengths 0 to 299 cover each
// remainder modulo 3 and inputs spanning up to eleven output lines.
TEST(Base64, RelitLesOctetsDeToutesLesLongueurs)
{
    QRandomGenerator alea(40);
    for (int n = 0; n < 300; ++n) {
        QByteArray o(n, '\0');
        for (char& c : o)
            c = static_cast<char>(alea.bounded(256));
        const QByteArray b = EncoderBase64(o);
        for (const QByteArray& ligne : b.split('\n')) {
            // Lines are separated by CR LF, so splitting on LF leaves a CR that would add one to
            // the measured length.
            const QByteArray l = ligne.endsWith('\r') ? ligne.chopped(1) : ligne;
            EXPECT_LE(l.size(), 42);  // 40 characters, and the closing "=" when they fill the line
        }
        // The CR LF separators are removed so Qt decodes one continuous Base64 string, and a
        // mismatch reports the length n that failed.
        EXPECT_EQ(QByteArray::fromBase64(QByteArray(b).replace("\r\n", "")), o) << n;
    }
}

TEST(SujetEncode, MotsQ)
{
    struct Cas { QString sujet; QByteArray attendu; };
    const Cas cas[] = {
        {QStringLiteral("Réunion à 18 h"), "=?iso-8859-1?Q?R=E9union_=E0_18_h?="},
        {QString(), "=?iso-8859-1?Q?" "?="},
        // "?", "=" and "_" would end or change the word: they are encoded.
        {QStringLiteral("Prix? a=b_c"), "=?iso-8859-1?Q?Prix=3F_a=3Db=5Fc?="},
        // A line break would start a header of its own: it is dropped.
        {QStringLiteral("Match\r\nBcc: x@y.fr"), "=?iso-8859-1?Q?MatchBcc:_x@y.fr?="},
        {QStringLiteral("a\tb\x7f"), "=?iso-8859-1?Q?a=09b=7F?="},
        // Bytes 0x80-0x9F are Windows-1252, not ISO-8859-1.
        {QStringLiteral("5 € la bœuf"), "=?windows-1252?Q?5_=80_la_b=9Cuf?="},
        // Outside Windows-1252: UTF-8.
        {QStringLiteral("Ωmega"), "=?utf-8?Q?=CE=A9mega?="},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EncoderEnTeteQ(c.sujet), c.attendu) << c.sujet.toStdString();
}

// Each repetition of "Été ₍Ω₎ " is 15 UTF-8 bytes and 39 Q-encoded characters, so 40 of them give
// 1560 characters and many folded words, well over the five lines asserted.
TEST(SujetEncode, LongSujetEnMotsDe75AuPlus)
{
    QString sujet;
    for (int i = 0; i < 40; ++i)
        sujet += QStringLiteral("Été ₍Ω₎ ");  // UTF-8: characters of two and three bytes
    const QByteArray en = ComposerEnTetes(QStringLiteral("a@b.fr"), {QStringLiteral("c@d.fr")}, sujet);
    // Everything from the Subject header on is taken and its final CR LF dropped, so the subject
    // must be the last header ComposerEnTetes returns or a later header would fail the word
    // checks.
    const QByteArray ligneSujet = en.mid(en.indexOf("Subject: "));
    const QByteArrayList lignes = ligneSujet.chopped(2).split('\n');
    ASSERT_GT(lignes.size(), 5);
    QByteArray octets;
    for (int i = 0; i < lignes.size(); ++i) {
        QByteArray l = lignes.at(i);
        if (l.endsWith('\r'))
            l.chop(1);
        EXPECT_LE(l.size(), 76) << i;
        // "Subject: " is 9 characters, so the first word starts at index 9; each later line starts
        // with the single folding space.
        const QByteArray mot = i == 0 ? l.mid(9) : l.mid(1);
        EXPECT_TRUE(i == 0 || l.startsWith(' '));
        EXPECT_LE(mot.size(), 75);
        ASSERT_TRUE(mot.startsWith("=?utf-8?Q?") && mot.endsWith("?=")) << mot.constData();
        // Each word holds whole characters: it decodes on its own.
        QByteArray contenu = mot.mid(10).chopped(2);
        QByteArray mien;
        // Decodes Q by hand: "=XY" becomes the byte with that hex value, "_" a space, and anything
        // else stays as it is.
        for (qsizetype k = 0; k < contenu.size(); ++k) {
            if (contenu.at(k) == '=') {
                mien.append(static_cast<char>(contenu.mid(k + 1, 2).toInt(nullptr, 16)));
                k += 2;
            } else {
                mien.append(contenu.at(k) == '_' ? ' ' : contenu.at(k));
            }
        }
        // Going through QString gives back the same bytes only when they are valid UTF-8, so a
        // character cut across two words fails here.
        EXPECT_EQ(QString::fromUtf8(mien).toUtf8(), mien) << i;
        octets += mien;
    }
    // The decoded words put end to end must equal the subject, so the folding neither loses nor
    // adds bytes.
    EXPECT_EQ(QString::fromUtf8(octets), sujet);
}

TEST(JeuDeCaracteres, LePlusPetitQuiConvient)
{
    // "ÿ" is U+00FF and still fits ISO-8859-1; "€", "Œ" and the guillemets need Windows-1252; an
    // emoji fits neither, so the whole text goes UTF-8.
    EXPECT_EQ(JeuDeCaracteres(QStringLiteral("Bonjour à tous, ÿ")), QStringLiteral("iso-8859-1"));
    EXPECT_EQ(JeuDeCaracteres(QStringLiteral("€")), QStringLiteral("windows-1252"));
    EXPECT_EQ(JeuDeCaracteres(QStringLiteral("Œuvre « ok » ?")), QStringLiteral("windows-1252"));
    EXPECT_EQ(JeuDeCaracteres(QStringLiteral("€ et 😀")), QStringLiteral("utf-8"));
    EXPECT_EQ(EncoderTexte(QStringLiteral("é€"), QStringLiteral("windows-1252")), QByteArray("\xE9\x80"));
    EXPECT_EQ(EncoderTexte(QStringLiteral("é€"), QStringLiteral("utf-8")), QByteArray("\xC3\xA9\xE2\x82\xAC"));
}

TEST(Adresses, RefuseesAvantLaConnexion)
{
    // A quoted local part and a "+" are accepted. An empty string, no "@" or two, a space, a tab,
    // DEL, angle brackets, a comma or a CR LF with a following command are each refused.
    for (const char* bonne : {"club@exemple.fr", "a.b+c@d", "\"x\"@y.fr"})
        EXPECT_TRUE(AdresseMailValide(QString::fromUtf8(bonne))) << bonne;
    for (const char* mauvaise : {"", "club.exemple.fr", "a@b@c", "a b@c.fr", "a@b.fr\r\nRCPT TO:<x@y>", "a@b>",
                                 "<a@b", "a@b,c@d", "a\t@b", "a@b\x7f"})
        EXPECT_FALSE(AdresseMailValide(QString::fromUtf8(mauvaise))) << mauvaise;
}

// The whole text that follows "354", for two recipients and one file.
TEST(MessageComplet, OctetPourOctet)
{
    // Traced through: "Bonjour,\n.\nFin" becomes "Bonjour,\r\n..\r\nFin\r\n", and the line holding
    // only "." is doubled. "abc" becomes "YWJj". The second recipient is folded onto a tab line,
    // and the data ends with the closing boundary, a blank line and the lone ".".
    const QByteArray donnees = ComposerDonnees(
        QStringLiteral("moi@club.fr"), {QStringLiteral("a@x.fr"), QStringLiteral("b@y.fr")},
        QStringLiteral("Réunion à 18 h"), QStringLiteral("Bonjour,\n.\nFin"),
        {PieceLue{QStringLiteral("note.txt"), QByteArray("abc")}});
    const QByteArray attendu =
        "From: <moi@club.fr>\r\n"
        "To: <a@x.fr>,\r\n"
        "\t<b@y.fr>\r\n"
        "Subject: =?iso-8859-1?Q?R=E9union_=E0_18_h?=\r\n"
        "MIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"----=_BaliseMIME\"\r\n"
        "X-Mailer: Morvane\r\n"
        "\r\n"
        "This is a multi-part message in MIME format.\r\n"
        "\r\n"
        "------=_BaliseMIME\r\n"
        "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"
        "Content-Transfer-Encoding: 8bit\r\n"
        "\r\n"
        "Bonjour,\r\n"
        "..\r\n"
        "Fin\r\n"
        "\r\n"
        "\r\n"
        "------=_BaliseMIME\r\n"
        "Content-Type: application/octet-stream;\r\n"
        "   name=\"note.txt\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment;\r\n"
        "   filename=\"note.txt\"\r\n"
        "\r\n"
        "YWJj\r\n"
        "------=_BaliseMIME--\r\n"
        "\r\n"
        ".\r\n";
    EXPECT_EQ(donnees, attendu);
}

TEST(MessageComplet, SansPieceJointeLeTexteEstSuiviDuDelimiteurFinal)
{
    QVector<PieceLue> lues;
    DossierTemporaire d;
    // An entry with an empty path and a default-built one give no error and no piece, so entries
    // without a path are skipped rather than refused.
    EXPECT_TRUE(LirePiecesJointes({PieceJointe{QString(), QStringLiteral("Relance.RTF")}, PieceJointe{}}, lues)
                    .isEmpty());
    EXPECT_TRUE(lues.isEmpty());
    const QByteArray corps = ComposerCorpsMIME(QStringLiteral("Texte"), lues);
    EXPECT_TRUE(corps.endsWith("8bit\r\n\r\nTexte\r\n\r\n\r\n------=_BaliseMIME--\r\n")) << corps.constData();
    // The boundary appears only twice, once opening the text part and once closing the message, so
    // no empty attachment part is written.
    EXPECT_EQ(corps.count("------=_BaliseMIME"), 2);
}

TEST(TextePartie, FinsDeLigneJeuEtQuotedPrintable)
{
    // Line ends as typed (LF, CR, CR LF) all go as CR LF.
    QByteArray corps = ComposerCorpsMIME(QStringLiteral("a\nb\rc\r\nd"), {});
    // A lone LF, a lone CR and CR LF all become CR LF, and the absence of "\n\n" shows no CR LF
    // was doubled into two line breaks.
    EXPECT_TRUE(corps.contains("\r\n\r\na\r\nb\r\nc\r\nd\r\n\r\n\r\n"));
    EXPECT_FALSE(corps.contains("\n\n"));

    // "€" alone selects windows-1252 and goes as byte 0x80; "Ω" selects utf-8 and goes as CE A9.
    corps = ComposerCorpsMIME(QStringLiteral("Prix : 5 €"), {});
    EXPECT_TRUE(corps.contains("charset=\"windows-1252\""));
    EXPECT_TRUE(corps.contains("Prix : 5 \x80\r\n"));
    corps = ComposerCorpsMIME(QStringLiteral("Ω"), {});
    EXPECT_TRUE(corps.contains("charset=\"utf-8\""));
    EXPECT_TRUE(corps.contains("\r\n\xCE\xA9\r\n"));

    // 998 bytes a line still go as they are; one more and the part goes
    // quoted-printable, in lines of at most 76 that read back the same.
    corps = ComposerCorpsMIME(QString(998, u'é'), {});
    EXPECT_TRUE(corps.contains("Content-Transfer-Encoding: 8bit"));
    // The line is far over 998 bytes and holds an "=", a space before its line break and a
    // trailing tab, each of which quoted-printable has to encode or break.
    const QString longue = QStringLiteral("début ") + QString(1200, u'x') + QStringLiteral(" = fin \nsuite\t");
    corps = ComposerCorpsMIME(longue, {});
    EXPECT_TRUE(corps.contains("Content-Transfer-Encoding: quoted-printable"));
    // 20 is the length of "quoted-printable\r\n\r\n", so debut points at the first encoded byte.
    const qsizetype debut = corps.indexOf("quoted-printable\r\n\r\n") + 20;
    const QByteArray qp = corps.mid(debut, corps.indexOf("\r\n\r\n\r\n------") - debut);
    QByteArray relu;
    for (const QByteArray& brute : Lignes(qp)) {
        const QByteArray ligne = brute.endsWith('\r') ? brute.chopped(1) : brute;
        EXPECT_LE(ligne.size(), 76);
        // Quoted-printable may not end a line with a space or tab, so trailing whitespace must
        // come out encoded.
        EXPECT_FALSE(ligne.endsWith(' ') || ligne.endsWith('\t'));
        // A final "=" is a soft break that joins the line to the next, so only hard lines get a CR
        // LF back.
        const bool douce = ligne.endsWith('=');
        for (qsizetype k = 0; k < ligne.size() - (douce ? 1 : 0); ++k) {
            if (ligne.at(k) == '=') {
                relu.append(static_cast<char>(ligne.mid(k + 1, 2).toInt(nullptr, 16)));
                k += 2;
            } else {
                relu.append(ligne.at(k));
            }
        }
        if (!douce)
            relu += "\r\n";
    }
    // The decoded text ends with one CR LF too many after its last hard line, which chopped(2)
    // removes before comparing with the text's CR LF form in single bytes.
    EXPECT_EQ(relu.chopped(2), VersWindows1252(LignesCRLF(longue)));
}

TEST(PiecesJointes, NomsEncodesQuandIlLeFaut)
{
    // Returns the attachment part's headers from "application/octet-stream" up to the blank line
    // before the Base64.
    auto partie = [](const QString& nom) {
        const QByteArray c = ComposerCorpsMIME(QString(), {PieceLue{nom, "x"}});
        const qsizetype debut = c.indexOf("application/octet-stream");
        return c.mid(debut, c.indexOf("\r\n\r\n", debut) - debut);
    };
    // An ASCII name with spaces and parentheses stays as it is inside the quotes.
    EXPECT_EQ(partie(QStringLiteral("Relance (2).RTF")),
              "application/octet-stream;\r\n   name=\"Relance (2).RTF\"\r\nContent-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment;\r\n   filename=\"Relance (2).RTF\"");
    // A non-ASCII name goes as a Q-word in name and as charset''percent-encoding in filename*,
    // with "é" as "%E9".
    EXPECT_EQ(partie(QStringLiteral("Réunion.pdf")),
              "application/octet-stream;\r\n   name=\"=?iso-8859-1?Q?R=E9union.pdf?=\"\r\n"
              "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n"
              "   filename*=iso-8859-1''R%E9union.pdf");
    // A quote or a line break cannot close the parameter or add a header.
    const QByteArray piege = partie(QStringLiteral("a\".txt\r\nX-Faux: 1"));
    EXPECT_FALSE(piege.contains("\r\nX-Faux"));
    // The quote becomes "=22" in the Q-word and "%22" in filename*; the CR LF is dropped; the
    // colon stays in the Q-word but becomes "%3A" and the space "%20" in filename*.
    EXPECT_TRUE(piege.contains("name=\"=?iso-8859-1?Q?a=22.txtX-Faux:_1?=\""));
    EXPECT_TRUE(piege.contains("filename*=iso-8859-1''a%22.txtX-Faux%3A%201"));
    // A long name is cut into numbered sections of lines within 76.
    const QString longNom = QString(30, u'é') + QStringLiteral("€.doc");
    const QByteArray longue = partie(longNom);
    EXPECT_TRUE(longue.contains("   filename*0*=windows-1252''%E9%E9"));
    EXPECT_TRUE(longue.contains(";\r\n   filename*1*=%E9"));
    // Lines within 78 characters (the closing quote may follow a full word).
    for (const QByteArray& l : longue.split('\n'))
        EXPECT_LE(l.size(), 79) << l.constData();
}

TEST(PiecesJointes, FichierIlliblePasDeMessage)
{
    DossierTemporaire d;
    // The length is passed so the leading NUL byte is kept as data rather than ending the literal.
    const QString bon = Ecrire(d, QStringLiteral("bon.bin"), QByteArray("\0\1\2", 3));
    const QString vide = Ecrire(d, QStringLiteral("vide.bin"), QByteArray());
    QDir(d.chemin()).mkdir(QStringLiteral("dossier"));
    const QString manquant = d.fichier(QStringLiteral("manquant.bin"));
    // A link is never followed, even to a good file; a file larger than a
    // mail can carry is refused unread (sparse: no room on the disk).
    const QString lien = d.fichier(QStringLiteral("lien.bin"));
    ASSERT_TRUE(QFile::link(bon, lien));
    const QString enorme = d.fichier(QStringLiteral("enorme.bin"));
    {
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 3 << 30 bytes is three times 2^30, more than a mail carries.
        ASSERT_TRUE(f.resize(3LL << 30));
    }
    // Each bad entry comes after the good one: the message names the bad path in quotes, and lues
    // holds only the good file.
    for (const QString& mauvais : {vide, d.fichier(QStringLiteral("dossier")), manquant, lien, enorme}) {
        QVector<PieceLue> lues;
        const QString erreur = LirePiecesJointes(
            {PieceJointe{bon, QStringLiteral("bon.bin")}, PieceJointe{mauvais, QStringLiteral("x")}}, lues);
        EXPECT_EQ(erreur, QStringLiteral("Impossible d'ouvrir le fichier suivant :\r\n\"") + mauvais
                              + QStringLiteral("\"."));
        EXPECT_EQ(lues.size(), 1);
    }
    QVector<PieceLue> lues;
    // Read alone, the good file gives no error and its three bytes, NUL included, unchanged.
    EXPECT_TRUE(LirePiecesJointes({PieceJointe{bon, QStringLiteral("b")}}, lues).isEmpty());
    ASSERT_EQ(lues.size(), 1);
    EXPECT_EQ(lues.at(0).Octets, QByteArray("\0\1\2", 3));
}

TEST(Transparence, PointsEnDebutDeLigneDoubles)
{
    // Every dot opening a line is doubled, including a lone "." and ".." which becomes "..."; a
    // dot inside a line is left alone.
    EXPECT_EQ(AppliquerTransparence(".a\r\nb\r\n.\r\n..\r\nc.d\r\n"), "..a\r\nb\r\n..\r\n...\r\nc.d\r\n");
    EXPECT_EQ(AppliquerTransparence("a\n.b"), "a\n.b");  // only CR LF ends a line
}
