/*
 * Checks the RTF reader and writer and the rich-text box built on them. Helpers in the anonymous
 * namespace flatten a QTextDocument into comparable text runs (Morceaux) and paragraphs
 * (Paragraphes), so a document read back from EcrireRtf output can be compared field by field with
 * the one written. EcrireLettre builds a letter with the editor's formats, while Png and Crc32
 * forge picture bytes, damaged ones included. The DocumentRtf tests cover the writer's exact
 * output, what the reader keeps or skips from foreign RTF, pictures and escaping. The TexteRiche
 * tests cover files, selection attributes and key signals, and the last test prints several
 * documents into one PDF.
 */
#include "core/Erreur.h"
#include "platform/DocumentRtf.h"
#include "platform/Polices.h"
#include "platform/TexteRiche.h"
#include "support/DossierTemporaire.h"
#include "support/ImpressionQt.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// One piece of text of a document with what the letters use of its format.
struct Morceau
{
    QString texte{};
    QString police{};
    double taille = 0;
    bool gras = false, italique = false, souligne = false;
    QString couleur{}, fond{};
    int elevation = 0;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of runs, and PrintTo below
    // makes a failing comparison print each run readably.
    bool operator==(const Morceau&) const = default;
};

// googletest finds this overload by argument-dependent lookup because it sits in the same
// namespace as Morceau.
void PrintTo(const Morceau& m, std::ostream* os)
{
    *os << '"' << m.texte.toStdString() << "\" " << m.police.toStdString() << ' ' << m.taille << (m.gras ? " gras" : "")
        << (m.italique ? " italique" : "") << (m.souligne ? " souligne" : "") << " cf=" << m.couleur.toStdString()
        << " fond=" << m.fond.toStdString() << " up=" << m.elevation;
}

// Gives one Morceau per fragment, block by block, plus a "¶" row after each block, so paragraph
// breaks are compared as well as text and formats.
QVector<Morceau> Morceaux(const QTextDocument& d)
{
    QVector<Morceau> r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat f = fr.charFormat();
            Morceau m;
            m.texte = fr.text();
            // Only the first family is kept; a format without families gives an empty name.
            const QStringList familles = f.fontFamilies().toStringList();
            m.police = familles.value(0);
            m.taille = f.fontPointSize();
            // Weights from DemiBold up all count as bold, so the comparison does not depend on the
            // exact heavy weight chosen.
            m.gras = f.fontWeight() >= QFont::DemiBold;
            m.italique = f.fontItalic();
            m.souligne = f.fontUnderline();
            // Colours are recorded only when the brush property is set, so a run without a colour
            // of its own differs from one explicitly set to black.
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                m.couleur = f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                m.fond = f.background().color().name();
            m.elevation = f.intProperty(ProprieteElevationRtf);
            r << m;
        }
        r << Morceau{QStringLiteral("¶")};
    }
    return r;
}

struct Paragraphe
{
    Qt::Alignment alignement;
    int gauche, droite;
    bool operator==(const Paragraphe&) const = default;
};

QVector<Paragraphe> Paragraphes(const QTextDocument& d)
{
    QVector<Paragraphe> r;
    // Alignment is masked to its horizontal bits, and margins go from document pixels back to
    // rounded twips, so a margin built with TwipsVersPixelsDocument(567) compares as 567.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        r << Paragraphe{b.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                        qRound(PixelsDocumentVersTwips(b.blockFormat().leftMargin())),
                        qRound(PixelsDocumentVersTwips(b.blockFormat().rightMargin()))};
    return r;
}

std::string Rtf(const QTextDocument& d)
{
    // Returned as std::string so that find() works against literals and the whole output prints on
    // failure.
    return EcrireRtf(d).toStdString();
}

QTextCharFormat Format(const QString& police, double taille)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{police});
    f.setFontPointSize(taille);
    return f;
}

// A letter that uses every format the editor offers.
void EcrireLettre(QTextDocument& d)
{
    // Arial 10 is both the default font and the body font, which is why the writer emits it as
    // \f0.
    d.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor c(&d);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    // The centred format goes on the existing first block before any text is inserted.
    c.setBlockFormat(centre);
    QTextCharFormat titre = Format(QStringLiteral("Times New Roman"), 16);
    titre.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Invitation"), titre);

    QTextBlockFormat retraits;
    retraits.setAlignment(Qt::AlignLeft);
    // 567 and 1134 twips must come back as \li567 and \ri1134 in the output.
    retraits.setLeftMargin(TwipsVersPixelsDocument(567));
    retraits.setRightMargin(TwipsVersPixelsDocument(1134));
    c.insertBlock(retraits);
    const QTextCharFormat normal = Format(QStringLiteral("Arial"), 10);
    // Mixes ASCII, a tab, placeholders in angle brackets, characters Windows-1252 holds (à, é, €,
    // —, Œ) and Ω, which it lacks, so every escape form of the writer is exercised.
    c.insertText(QStringLiteral("Cher <civilite> <nom prenom contact>,\tà régler : 12 € — Œuvre Ω "), normal);
    QTextCharFormat italique = normal;
    italique.setFontItalic(true);
    italique.setFontUnderline(true);
    c.insertText(QStringLiteral("{accolades} et \\barre"), italique);
    QTextCharFormat rouge = normal;
    rouge.setForeground(QColor(255, 0, 0));
    c.insertText(QStringLiteral(" urgent"), rouge);

    QTextBlockFormat droite;
    droite.setAlignment(Qt::AlignRight);
    c.insertBlock(droite);
    c.insertText(QStringLiteral("<date du jour>"), normal);
}

// Encodes a filled picture in the format named by genre; with "JPG" the bytes are JPEG despite the
// function's name.
QByteArray Png(const QColor& couleur, int largeur, int hauteur, const char* genre = "PNG")
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(couleur);
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    image.save(&b, genre);
    return octets;
}

// The check of a PNG chunk.
quint32 Crc32(const QByteArray& octets)
{
    // Bit-by-bit CRC over the bytes, starting from all ones and inverted at the end, as the PNG
    // format requires for each chunk.
    quint32 crc = 0xFFFFFFFF;
    for (char o : octets) {
        crc ^= static_cast<unsigned char>(o);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

} // namespace

TEST(DocumentRtf, UneLettreEcriteSeRelitPareilleEtSEcritALIdentique)
{
    QTextDocument d;
    EcrireLettre(d);
    const QByteArray rtf = EcrireRtf(d);
    const std::string s = rtf.toStdString();

    // The header declares the Windows-1252 code page and font 0 as default.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    // Arial, the default font, is \f0 ahead of Times New Roman even though the Times title is
    // written first.
    EXPECT_NE(s.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}"),
              std::string::npos);
    // The colour table starts with an empty entry, so red becomes index 1 (\cf1) and \cf0 means no
    // colour.
    EXPECT_NE(s.find("{\\colortbl ;\\red255\\green0\\blue0;}"), std::string::npos);
    // \fs counts half-points: 16 pt gives \fs32.
    EXPECT_NE(s.find("\\pard\\qc\\f1\\fs32\\b Invitation\\par\r\n"), std::string::npos) << s;
    EXPECT_NE(s.find("\\pard\\ql\\li567\\ri1134\\f0\\fs20\\b0 Cher <civilite> <nom prenom contact>,\\tab \\'e0 "
                     "r\\'e9gler : 12 \\'80 \\'97 \\'8cuvre \\u937? "),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("\\i\\ul \\{accolades\\} et \\\\barre\\i0\\ulnone\\cf1  urgent"), std::string::npos) << s;
    // Character attributes are written as changes from the previous run, so the red carried over
    // from " urgent" has to be cleared with \cf0.
    EXPECT_NE(s.find("\\pard\\qr\\cf0 <date du jour>"), std::string::npos) << s;
    // Every byte must stay below 0x80; anything else has to go through an escape.
    for (char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80);

    QTextDocument relu;
    LireRtf(rtf, relu);
    EXPECT_EQ(Morceaux(relu), Morceaux(d));
    EXPECT_EQ(Paragraphes(relu), Paragraphes(d));
    // Writing the reread document must give back the first output byte for byte.
    EXPECT_EQ(Rtf(relu), s);
}

TEST(DocumentRtf, UnSurlignageSeRelitEtSEcritCommeLeSurlignageLEcrit)
{
    // \highlight1 points at yellow, the first real colour-table entry.
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green255\\blue0;}\r\n"
                           "\\viewkind4\\pard\\f0\\fs20 Score \\up1\\highlight1 1 \\'e0 0\\highlight0\\up0  fin\\par\r\n}";
    QTextDocument d;
    LireRtf(rtf, d);
    const QVector<Morceau> m = Morceaux(d);
    ASSERT_GE(m.size(), 3);
    EXPECT_EQ(m[0].texte, QStringLiteral("Score "));
    EXPECT_EQ(m[0].fond, QString());
    EXPECT_EQ(m[1].texte, QStringLiteral("1 à 0"));
    EXPECT_EQ(m[1].fond, QStringLiteral("#ffff00"));
    EXPECT_EQ(m[1].elevation, 1);
    EXPECT_EQ(m[2].texte, QStringLiteral(" fin"));

    const std::string s = Rtf(d);
    EXPECT_NE(s.find("{\\colortbl ;\\red255\\green255\\blue0;}"), std::string::npos) << s;
    EXPECT_NE(s.find("Score \\up1\\highlight1 1 \\'e0 0\\highlight0\\up0  fin"), std::string::npos) << s;
}

TEST(DocumentRtf, CeQuUnTraitementDeTexteEcrit)
{
    struct Cas
    {
        const char* nom;
        QByteArray rtf;
        QString texte;   // paragraphs joined by "\n"
    };
    const Cas cas[] = {
        {"destinations sautées, mots inconnus",
         "{\\rtf1\\ansi{\\*\\generator Writer 9;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title Lettre}}"
         "\\inconnu42 {\\*\\motinconnu caché}Bonjour{\\header en-tête}\\par Suite}",
         QStringLiteral("Bonjour\nSuite")},
        {"table des polices sans groupes, défaut \\deff1",
         "{\\rtf1\\deff1{\\fonttbl\\f0\\froman Times;\\f1\\fswiss Helvetica;}x}", QStringLiteral("x")},
        {"\\u avec \\uc1, \\uc0 et \\uc2",
         "{\\rtf1 a\\u8364?b\\uc0\\u937 c{\\uc2\\u8217\\'92\\'92d}e}", QStringLiteral("a€bΩc’de")},
        {"\\u négatif", "{\\rtf1 \\u-3913?}", QStringLiteral("\uF0B7")},
        {"code page 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", QStringLiteral("Аб")},
        {"jeu de la police (238, Europe centrale)",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}{\\f1\\fcharset238 B;}}\\f1 \\'b9\\f0 \\'b9}", QStringLiteral("ą¹")},
        {"symboles", "{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\\\tab e\\line f\\emdash\\lquote}",
         QStringLiteral("a\u00A0bc\u2011d{}\\\te\u2028f—‘")},
        {"\\par par \\<retour>", "{\\rtf1 un\\\r\ndeux\\\ntrois}", QStringLiteral("un\ndeux\ntrois")},
        {"\\bin saute ses octets", "{\\rtf1 a{\\*\\obj \\bin3 }{}b}c}", QStringLiteral("ac")},
        {"texte après la fin ignoré", "{\\rtf1 fin}après", QStringLiteral("fin")},
        {"accolades en trop", "{\\rtf1 a}}}b", QStringLiteral("a")},
        {"groupe jamais fermé", "{\\rtf1 a{\\b b", QStringLiteral("ab")},
        {"octets bruts en 1252", QByteArray("{\\rtf1 \xE9t\xE9}"), QStringLiteral("été")},
        {"caractères de contrôle ignorés", QByteArray("{\\rtf1 a\x01\\u0?\\u65532?b}"), QStringLiteral("ab")},
        {"champ: le résultat seul", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt lien}}}",
         QStringLiteral("lien")},
        {"image d'un genre non lu", "{\\rtf1 a{\\pict\\wmetafile8 0102}b}", QStringLiteral("ab")},
    };
    for (const Cas& c : cas) {
        QTextDocument d;
        LireRtf(c.rtf, d);
        // toRawText keeps U+00A0 and U+2028, which toPlainText would change, so the "symboles"
        // case can see them.
        EXPECT_EQ(d.toRawText().replace(QChar::ParagraphSeparator, u'\n'), c.texte) << c.nom;
    }
}

TEST(DocumentRtf, LesFormatsSuiventLesGroupesEtPlain)
{
    QTextDocument d;
    LireRtf(QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green0\\blue255;}"
                       "\\f0\\fs24 a{\\b\\i\\f1\\fs30\\cf1 b}c\\ul d\\ul0 e\\b f\\plain g\\dn4 h}"),
           d);
    const QVector<Morceau> m = Morceaux(d);
    const QVector<Morceau> attendu = {
        {QStringLiteral("a"), QStringLiteral("Arial"), 12},
        {QStringLiteral("b"), QStringLiteral("Courier New"), 15, true, true, false, QStringLiteral("#0000ff")},
        {QStringLiteral("c"), QStringLiteral("Arial"), 12},
        {QStringLiteral("d"), QStringLiteral("Arial"), 12, false, false, true},
        {QStringLiteral("e"), QStringLiteral("Arial"), 12},
        {QStringLiteral("f"), QStringLiteral("Arial"), 12, true},
        {QStringLiteral("g"), QStringLiteral("Arial"), 12},
        {QStringLiteral("h"), QStringLiteral("Arial"), 12, false, false, false, {}, {}, -4},
        {QStringLiteral("¶")},
    };
    EXPECT_EQ(m, attendu);
    // A negative elevation is written back as \dn.
    EXPECT_NE(Rtf(d).find("\\dn4 h"), std::string::npos);
}

TEST(DocumentRtf, ParagraphesAlignesEtRetraits)
{
    QTextDocument d;
    // \par keeps the paragraph properties until \pard, so b stays centred and d stays
    // right-aligned, and a negative right indent is kept as it is.
    LireRtf(QByteArray("{\\rtf1\\pard\\qc a\\par\\li720\\ri-10 b\\par\\pard\\qr c\\par d}"), d);
    const QVector<Paragraphe> attendu = {{Qt::AlignHCenter, 0, 0}, {Qt::AlignHCenter, 720, -10},
                                         {Qt::AlignRight, 0, 0}, {Qt::AlignRight, 0, 0}};
    EXPECT_EQ(Paragraphes(d), attendu);
}

TEST(DocumentRtf, ImagesPngEtJpegGardeesCommeEllesSont)
{
    const QByteArray png = Png(Qt::red, 4, 3);
    const QByteArray jpeg = Png(Qt::blue, 8, 8, "JPG");
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("avant "));
    QTextImageFormat f;
    // PreparerImageRtf stores the bytes as a document resource and sizes the format in pixels from
    // the picture itself: 4 for this PNG.
    ASSERT_TRUE(PreparerImageRtf(d, png, f));
    EXPECT_EQ(f.width(), 4);
    c.insertImage(f);
    QTextImageFormat j;
    ASSERT_TRUE(PreparerImageRtf(d, jpeg, j));
    // Showing the 8×8 JPEG at 16 pixels changes only the goal size, not \picw and \pich.
    j.setWidth(16);
    j.setHeight(16);
    c.insertImage(j);
    c.insertText(QStringLiteral(" après"));

    const QByteArray rtf = EcrireRtf(d);
    const std::string s = rtf.toStdString();
    // \picwgoal is 15 twips per pixel: 4×15 = 60 and 3×15 = 45. The untouched PNG bytes follow in
    // hex; the first 128 hex digits are checked.
    EXPECT_NE(s.find("{\\pict\\pngblip\\picw4\\pich3\\picwgoal60\\pichgoal45\r\n" + png.toHex().left(128).toStdString()),
              std::string::npos)
        << s;
    // 16 pixels × 15 gives 240 twips, while \picw8\pich8 stays the JPEG's own size.
    EXPECT_NE(s.find("{\\pict\\jpegblip\\picw8\\pich8\\picwgoal240\\pichgoal240\r\n"), std::string::npos);

    QTextDocument relu;
    LireRtf(rtf, relu);
    // Each picture reads back as one object replacement character.
    EXPECT_EQ(relu.toPlainText(), QStringLiteral("avant \uFFFC\uFFFC après"));
    QVector<QTextImageFormat> images;
    // Adjacent pictures with the same format can share one fragment, so each character of an image
    // fragment counts as one picture.
    for (auto it = relu.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            for (int k = 0; k < it.fragment().length(); ++k)
                images << it.fragment().charFormat().toImageFormat();
    ASSERT_EQ(images.size(), 2);
    // The resources hold the original bytes, not a re-encoded picture.
    EXPECT_EQ(relu.resource(QTextDocument::ImageResource, QUrl(images[0].name())).toByteArray(), png);
    EXPECT_EQ(relu.resource(QTextDocument::ImageResource, QUrl(images[1].name())).toByteArray(), jpeg);
    EXPECT_DOUBLE_EQ(images[1].width(), 16);
    EXPECT_EQ(EcrireRtf(relu), rtf);

    // Damaged bytes or a picture claiming a huge size give no picture.
    QTextImageFormat rien;
    EXPECT_FALSE(PreparerImageRtf(d, QByteArray("\x89PNG garbage"), rien));
    QByteArray enorme = Png(Qt::red, 1, 1);
    // Overwrites the 8 bytes at offset 16 (after the 8-byte signature and the IHDR chunk's 4-byte
    // length and 4-byte type), which are the width and height, with large values.
    enorme.replace(16, 8, QByteArray::fromHex("0000ffff0000ffff"));
    // The chunk check covers the type and the 13 data bytes, 17 bytes from offset 12, so the
    // forged header still passes the check and only its size makes it refused.
    const quint32 crc = Crc32(enorme.mid(12, 17));
    // The new check goes right after, at 12 + 17 = 29; zero-padding to 8 hex digits keeps it at 4
    // bytes even when it starts with zero digits.
    enorme.replace(29, 4, QByteArray::fromHex(QByteArray::number(crc, 16).rightJustified(8, '0')));
    EXPECT_FALSE(PreparerImageRtf(d, enorme, rien));
}

TEST(DocumentRtf, EchappementDesTextes)
{
    EXPECT_EQ(EchapperTexteRtf(QStringLiteral("a\\b{c}")), QStringLiteral("a\\\\b\\{c\\}"));
    EXPECT_EQ(EchapperTexteRtf(QStringLiteral("Société €")), QStringLiteral("Soci\\'e9t\\'e9 \\'80"));
    EXPECT_EQ(EchapperTexteRtf(QStringLiteral("Ω\uFFFF")), QStringLiteral("\\u937?\\u-1?"));
    // A tab becomes \tab and a newline \line, not \par; the control character \x01 is dropped.
    EXPECT_EQ(EchapperTexteRtf(QStringLiteral("a\tb\nc\x01")), QStringLiteral("a\\tab b\\line c"));
    // Leading whitespace and CR/LF are allowed before the header, but a cut-off header is not RTF.
    EXPECT_TRUE(EstRtf(" \r\n{\\rtf1}"));
    EXPECT_FALSE(EstRtf("{\\rt"));
    EXPECT_FALSE(EstRtf("texte"));
}

// ---- The rich-text box --------------------------------------------------------------

TEST(TexteRiche, FichiersRtfEtTexteBrut)
{
    DossierTemporaire dossier;
    TexteRiche t;
    const QString texteUtf8 = dossier.fichier(QStringLiteral("note.txt"));
    const QString texte1252 = dossier.fichier(QStringLiteral("ancien.txt"));
    QFile f(texteUtf8);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written as UTF-8 with a CR/LF; the box gives it back with a plain "\n".
    f.write(QStringLiteral("Été\r\n<ville>").toUtf8());
    f.close();
    QFile g(texte1252);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // These bytes are not valid UTF-8; the box reads them as Windows-1252.
    g.write("\xC9t\xE9");
    g.close();

    t.chargerFichier(texteUtf8);
    EXPECT_EQ(t.texte(), QStringLiteral("Été\n<ville>"));
    t.chargerFichier(texte1252);
    EXPECT_EQ(t.texte(), QStringLiteral("Été"));

    // The upper-case .RTF extension still saves as RTF, as the check on the "{\rtf1" start shows.
    const QString lettre = dossier.fichier(QStringLiteral("Lettre.RTF"));
    t.definirTexte(QStringLiteral("Bonjour"));
    t.enregistrerFichier(lettre);
    QFile l(lettre);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_TRUE(l.readAll().startsWith("{\\rtf1"));
    l.close();
    // Clearing the box first shows that the next load really read the file.
    t.definirTexte(QString());
    t.chargerFichier(lettre);
    EXPECT_EQ(t.texte(), QStringLiteral("Bonjour"));

    // A file its owner may not write is not replaced; a missing one is an error.
    ASSERT_TRUE(QFile::setPermissions(lettre, QFileDevice::ReadOwner));
    t.definirTexte(QStringLiteral("Autre"));
    // The save throws, and the reload below still finds "Bonjour" rather than "Autre", so the file
    // was not replaced.
    EXPECT_THROW(t.enregistrerFichier(lettre), Erreur);
    QFile::setPermissions(lettre, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    t.chargerFichier(lettre);
    EXPECT_EQ(t.texte(), QStringLiteral("Bonjour"));
    try {
        t.chargerFichier(dossier.fichier(QStringLiteral("absent.rtf")));
        ADD_FAILURE();
    } catch (const Erreur& e) {
        // The error carries the number FichierIntrouvable.
        EXPECT_EQ(e.numero(), Erreur::FichierIntrouvable);
    }

    // A link, even to a good letter, and a letter of 3 GB (sparse) are
    // refused unread, the box as it was; so is a picture put in by a link.
    const QString lien = dossier.fichier(QStringLiteral("Lien.RTF"));
    const QString enorme = dossier.fichier(QStringLiteral("Enorme.RTF"));
    ASSERT_TRUE(QFile::link(lettre, lien));
    ASSERT_TRUE(QFile::copy(lettre, enorme));
    // 3 << 30 bytes is 3 GiB; growing the copy by resize leaves it sparse on disk.
    ASSERT_TRUE(QFile::resize(enorme, 3LL << 30));
    for (const QString& mauvais : {lien, enorme}) {
        EXPECT_THROW(t.chargerFichier(mauvais), Erreur) << mauvais.toStdString();
        EXPECT_EQ(t.texte(), QStringLiteral("Bonjour"));
    }
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dossier.fichier(QStringLiteral("rouge.png"));
    ASSERT_TRUE(image.save(png));
    ASSERT_TRUE(QFile::link(png, dossier.fichier(QStringLiteral("lien.png"))));
    // A picture reached through a link is refused with false; the real file is accepted.
    EXPECT_FALSE(t.insererImage(dossier.fichier(QStringLiteral("lien.png"))));
    EXPECT_TRUE(t.insererImage(png));
}

TEST(TexteRiche, AttributsDeLaSelectionMelangesOuNon)
{
    TexteRiche t;
    t.document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    t.definirTexte(QStringLiteral("un deux\ntrois"));
    // definirSelection takes a start and a length: here "un".
    t.definirSelection(0, 2);
    t.definirGrasSelection(true);
    t.definirTailleSelection(14);
    t.definirCouleurSelection(255);

    t.definirSelection(0, 2);
    EXPECT_EQ(t.grasSelection(), true);
    EXPECT_EQ(t.tailleSelection(), 14.0);
    EXPECT_EQ(t.couleurSelection(), 255);
    EXPECT_EQ(t.policeSelection(), QStringLiteral("Arial"));
    // "un de" mixes bold 14 pt with plain text, so both queries give nullopt; italic is off
    // throughout, so it gives false rather than nullopt.
    t.definirSelection(0, 5);
    EXPECT_EQ(t.grasSelection(), std::nullopt);
    EXPECT_EQ(t.tailleSelection(), std::nullopt);
    EXPECT_EQ(t.italiqueSelection(), false);

    // A selection of length 0 applies paragraph settings to the paragraph holding the cursor.
    t.definirSelection(3, 0);
    t.definirAlignementSelection(2);
    t.definirRetraitGaucheSelection(1440);
    EXPECT_EQ(t.alignementSelection(), 2);
    EXPECT_EQ(t.retraitGaucheSelection(), 1440);
    // From 3 for 7 characters covers " deux", the paragraph break and "tr", so settings that
    // differ between the two paragraphs give nullopt and the right indent, 0 in both, gives 0.
    t.definirSelection(3, 7);   // over both paragraphs
    EXPECT_EQ(t.alignementSelection(), std::nullopt);
    EXPECT_EQ(t.retraitGaucheSelection(), std::nullopt);
    EXPECT_EQ(t.retraitDroitSelection(), 0);
    t.definirSelection(9, 0);
    EXPECT_EQ(t.alignementSelection(), 0);

    // "trois" starts at 8: 7 characters of "un deux" plus the paragraph break.
    EXPECT_EQ(t.chercher(QStringLiteral("trois")), 8);
    // Searching from 1 does not find the "un" at 0 and gives -1; afterwards nothing is selected.
    EXPECT_EQ(t.chercher(QStringLiteral("un"), 1), -1);
    EXPECT_EQ(t.longueurSelection(), 0);
}

TEST(TexteRiche, RemplacerLaSelectionGardeSonContenu)
{
    TexteRiche t;
    t.definirTexte(QStringLiteral("a b c"));
    // Selects the "b" at 2 in "a b c".
    t.definirSelection(2, 1);
    t.definirGrasSelection(true);
    t.definirSelection(2, 1);
    t.remplacerSelection(QStringLiteral("[ b]"));
    EXPECT_EQ(t.texte(), QStringLiteral("a [ b] c"));
    EXPECT_EQ(t.texteSelectionne(), QStringLiteral("[ b]"));
    // In "a [ b] c" the kept "b" is now at position 4.
    t.definirSelection(4, 1);
    EXPECT_EQ(t.grasSelection(), true);   // the "b" kept its format
    t.definirSelection(0, 1);
    t.remplacerSelection(QStringLiteral("z"));
    EXPECT_EQ(t.texte(), QStringLiteral("z [ b] c"));
}

TEST(TexteRiche, LesTouchesPassentParLesSignaux)
{
    TexteRiche t;
    t.show();
    QString refuses;
    // The handler gets the character by reference; setting it to 0 keeps it out of the text.
    QObject::connect(&t, &TexteRiche::toucheFrappee, [&](int& c) {
        if (c == u'<') {
            refuses += QChar(c);
            c = 0;
        }
    });
    QTest::keyClicks(&t, QStringLiteral("a"));
    // '<' is sent once as Shift + Key_Less and once as a plain character; the Shift press and
    // release alone give no character, so refuses collects exactly two.
    QTest::keyPress(&t, Qt::Key_Shift);
    QTest::keyClick(&t, Qt::Key_Less, Qt::ShiftModifier, 0);
    QTest::keyRelease(&t, Qt::Key_Shift);
    QTest::keyClick(&t, '<');
    QTest::keyClicks(&t, QStringLiteral("b"));
    EXPECT_EQ(t.texte(), QStringLiteral("ab"));
    EXPECT_EQ(refuses, QStringLiteral("<<"));
}

TEST(TexteRiche, PlusieursDocumentsFontUnSeulTravailAPagesSeparees)
{
    DossierTemporaire dossier;
    const QString pdf = dossier.fichier(QStringLiteral("lettres.pdf"));
    {
        QPdfWriter ecrivain(pdf);
        QPainter p(&ecrivain);
        // Shared by all calls: once a document is printed it is true, so each later document
        // starts on a new page.
        bool pages = false;
        // The letters in the program's font: the long one takes three pages.
        QTextDocument court;
        court.setDefaultFont(PoliceProgramme());
        court.setPlainText(QStringLiteral("Une lettre"));
        QTextDocument longue;
        longue.setDefaultFont(PoliceProgramme());
        longue.setPlainText(QString(QStringLiteral("ligne\n")).repeated(200));
        ImprimerDocument(p, court, pages);
        ImprimerDocument(p, longue, pages);
        ImprimerDocument(p, court, pages);
        EXPECT_TRUE(pages);
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // 1 + 3 + 1 pages. Counting "/Type /Page" only when followed by a newline, CR or space leaves
    // out "/Type /Pages" entries.
    EXPECT_EQ(octets.count("/Type /Page\n") + octets.count("/Type /Page\r") + octets.count("/Type /Page "),
              1 + 3 + 1)
        << octets.count("/Type /Page");
}
