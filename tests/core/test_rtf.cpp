/*
 * Tests the RTF helpers: SurlignerSelectionRtf highlights a box's selection and hands the box new
 * RTF, and IndexCouleurRtf finds a colour in an RTF colour table or appends it there. BoiteEssai
 * implements BoiteRtf over a plain QString, so the RTF given to definirRtf can be compared
 * character for character. The tests check the exact highlighted output and where the caret ends
 * up. They also check that a colour already in the table keeps its index while a new one is added
 * at the end, whatever the spacing and line breaks of the table.
 */
#include "core/Encodage.h"
#include "core/Rtf.h"

#include <gtest/gtest.h>

namespace {

// A rich-text box reduced to its plain text and selection, writing the RTF
// a rich-text box writes: header, font table, then the text with every
// character above 127 as its Windows-1252 escape.
class BoiteEssai : public BoiteRtf
{
public:
    QString texte;
    // The selection is a start and a length in QChars, read through QString::mid by
    // texteSelectionne.
    int debut = 0;
    int longueur = 0;
    // Holds the last RTF passed to definirRtf; the tests compare against it.
    QString rtfPose;

    QString texteSelectionne() const override { return texte.mid(debut, longueur); }
    int debutSelection() const override { return debut; }
    void remplacerSelection(const QString& t) override
    {
        // The start is kept and the length becomes the new text's size, so the selection covers
        // what was just inserted.
        texte.replace(debut, longueur, t);
        longueur = int(t.size());
    }
    QString rtf() const override
    {
        QString corps;
        for (QChar c : texte) {
            if (c.unicode() < 128) {
                corps += c;
            } else {
                // The two highlight marks are written as their own code truncated to one byte;
                // every other character goes through VersWindows1252, and only its first byte is
                // used.
                const QByteArray o = (c == MarqueDebutSurlignage || c == MarqueFinSurlignage)
                                         ? QByteArray(1, char(c.unicode()))
                                         : VersWindows1252(QString(c));
                // Two lowercase hexadecimal digits, so é comes out as \'e9, as the expected string
                // below shows.
                corps += QStringLiteral("\\'%1").arg(quint8(o[0]), 2, 16, QLatin1Char('0'));
            }
        }
        // The header has no colour table; the highlighting code has to add one after the font
        // table.
        return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\viewkind4\\pard\\f0\\fs20 ") + corps
               + QStringLiteral("\\par\r\n}");
    }
    void definirRtf(const QString& r) override { rtfPose = r; }
    // Placing the caret empties the selection.
    void definirDebutSelection(int p) override
    {
        debut = p;
        longueur = 0;
    }
};

// Red sits in the low byte, green in the next and blue in the third, so this is
// \red255\green255\blue0 in the table.
constexpr qint32 Jaune = 255 + 256 * 255;

} // namespace

TEST(Rtf, SurlignageDUneSelectionCommencantParUnChiffre)
{
    BoiteEssai b;
    b.texte = QStringLiteral("Score é 1 à 0 fin");
    // "Score é " is 8 characters long, so the selection starts at "1" and runs 5 characters.
    b.debut = 8;
    b.longueur = 5;   // "1 à 0"

    SurlignerSelectionRtf(b, Jaune);

    EXPECT_EQ(b.rtfPose.toStdString(),
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green255\\blue0;}\r\n"
              "\\viewkind4\\pard\\f0\\fs20 Score \\'e9 \\up1\\highlight1 1 \\'e0 0\\highlight0\\up0  fin\\par\r\n}");
    EXPECT_EQ(b.debut, 8);   // the caret is back at the start of the selection
}

TEST(Rtf, UneCouleurDejaDansLaTableGardeSonIndex)
{
    BoiteEssai b;
    b.texte = QStringLiteral("abc");
    b.longueur = 1;
    SurlignerSelectionRtf(b, Jaune);
    QString rtf = b.rtfPose;

    const QString avant = rtf;
    // Yellow is already entry 1, so the lookup finds it and leaves the text unchanged.
    EXPECT_EQ(IndexCouleurRtf(rtf, Jaune), 1);
    EXPECT_EQ(rtf, avant);   // nothing added

    // 65536 × 255 puts 255 in the blue byte; the colour is absent, so it is appended as entry 2.
    EXPECT_EQ(IndexCouleurRtf(rtf, 65536 * 255), 2);   // blue
    EXPECT_TRUE(rtf.contains(QLatin1String("{\\colortbl ;\\red255\\green255\\blue0;\\red0\\green0\\blue255;}")));
    EXPECT_EQ(IndexCouleurRtf(rtf, 65536 * 255), 2);
    EXPECT_EQ(IndexCouleurRtf(rtf, Jaune), 1);
}

TEST(Rtf, TablesDesCouleursDAutresEcritures)
{
    struct Cas { const char* rtf; qint32 couleur; int index; const char* apres; };
    // In the first case black is entry 1, so yellow is found at 2 across the line break. In the
    // second, the empty table gets 1 + 2·256 + 3·65536 as \red1\green2\blue3.
    const Cas cas[] = {
        // A table written without the blank, entries spread over lines.
        {"{\\rtf1{\\fonttbl{\\f0 A;}}{\\colortbl;\\red0\\green0\\blue0;\r\n\\red255\\green255\\blue0;}x}", Jaune, 2,
         "{\\rtf1{\\fonttbl{\\f0 A;}}{\\colortbl;\\red0\\green0\\blue0;\r\n\\red255\\green255\\blue0;}x}"},
        {"{\\rtf1{\\fonttbl{\\f0 A;}}{\\colortbl ;}x}", 1 + 2 * 256 + 3 * 65536, 1,
         "{\\rtf1{\\fonttbl{\\f0 A;}}{\\colortbl ;\\red1\\green2\\blue3;}x}"},
        // No font table: the colour table follows the header.
        {"{\\rtf1\\ansi x}", Jaune, 1, "{\\rtf1{\\colortbl ;\\red255\\green255\\blue0;}\\ansi x}"},
    };
    for (const Cas& c : cas) {
        QString rtf = QString::fromLatin1(c.rtf);
        EXPECT_EQ(IndexCouleurRtf(rtf, c.couleur), c.index) << c.rtf;
        EXPECT_EQ(rtf.toStdString(), c.apres);
    }
}
