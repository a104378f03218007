/*
 * Converts between RTF bytes and a QTextDocument in both directions. LecteurRtf scans the bytes
 * once and keeps a stack of group states: control words change the character or paragraph state or
 * switch the current destination (font table, color table, picture, ignored), while text is held
 * as raw bytes, decoded with the current font's code page, and then gathered into runs of one
 * format that a cursor inserts. Picture data is gathered as hex or \bin bytes and added to the
 * document as a resource by PreparerImage. EcrivainRtf walks blocks and fragments and writes only
 * the control words whose state changed. It collects fonts and colors along the way so that their
 * tables can be written ahead of the body. The free functions at the end wrap both classes and
 * convert between twips and the layout's 96-dpi pixels.
 */
#include "platform/DocumentRtf.h"

#include "core/Encodage.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <QVector>

#include <algorithm>
#include <optional>

namespace {

// The layout counts 96 pixels to the inch, whatever the screen: a size read
// and written again stays the same.
constexpr double TwipsParPixel = 1440.0 / 96.0;

// Limits of what a document may ask for.
constexpr int ProfondeurMax = 2000;           // nested groups
// Indents and picture goals are clamped to ±126720 twips.
constexpr int TwipsMax = 31680 * 4;           // indents
// Checked against the size the image reader reports, before any pixel is decoded.
constexpr qint64 PixelsImageMax = 25'000'000; // pixels of one picture

// ---- Code pages -------------------------------------------------------------

int CodePageDuJeu(int jeu, int parDefaut)
{
    // Maps a \fcharset number to the code page that Decoder understands. Any unlisted charset,
    // including -1 when a font gave none, yields parDefaut, the document's own code page.
    switch (jeu) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return parDefaut;
    }
}

// Decodes with the codec named for the code page, for example 1251 -> "windows-1251" and 850 ->
// "IBM850". It falls back to DepuisWindows1252 when the page has no name here, when QStringDecoder
// lacks the codec, or when the bytes do not decode cleanly.
QString Decoder(const QByteArray& octets, int codePage)
{
    // Non-positive pages can come from \ansicpg0 or a negative parameter, and they are read as
    // 1252.
    if (codePage == 1252 || codePage <= 0)
        return DepuisWindows1252(octets);
    QByteArray nom;
    if ((codePage >= 1250 && codePage <= 1258) || codePage == 874)
        nom = "windows-" + QByteArray::number(codePage);
    else if (codePage == 932)
        nom = "Shift_JIS";
    else if (codePage == 936)
        nom = "GBK";
    else if (codePage == 949)
        nom = "EUC-KR";
    else if (codePage == 950)
        nom = "Big5";
    else if (codePage == 437 || codePage == 850)
        nom = "IBM" + QByteArray::number(codePage);
    else if (codePage == 10000)
        nom = "macintosh";
    else if (codePage == 65001)
        nom = "UTF-8";
    if (!nom.isEmpty()) {
        QStringDecoder d(nom.constData());
        if (d.isValid()) {
            QString r = d.decode(octets);
            // On any decoding error the whole run is decoded again as 1252, not just the bad part.
            if (!d.hasError())
                return r;
        }
    }
    return DepuisWindows1252(octets);
}

// ---- Reader -----------------------------------------------------------------

struct EtatCaracteres
{
    int police = -1;      // -1: the default font (\deff)
    // Half-points, as \fs gives them: 24 is 12 pt.
    int demiPoints = 24;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    // Index into the color table. 0 and indexes out of range mean the default color (see
    // couleur()).
    int couleur = 0;
    int surlignage = 0;
    int elevation = 0;
    // Lets ajouterTexte see when the format of the pending run changes.
    bool operator==(const EtatCaracteres&) const = default;
};

// Indents are kept in twips as read, and formatBloc converts them to pixels only when a block is
// formatted.
struct EtatParagraphe
{
    Qt::Alignment alignement = Qt::AlignLeft;
    int gauche = 0;
    int droite = 0;
    int premiereLigne = 0;
};

enum class Destination { Texte, Ignoree, Polices, Couleurs, Image };

struct Groupe
{
    EtatCaracteres car;
    EtatParagraphe par;
    Destination dest = Destination::Texte;
    int uc = 1;
    bool debut = true;          // nothing read in the group yet
    bool etoile = false;        // "\*" opened the group
    // Nested groups inherit dest but not racine, so only the group that opened a picture inserts
    // it, and it does so once.
    bool racine = false;        // the group that opened its destination
};

struct PoliceLue
{
    QString nom;
    int jeu = -1;
};

struct ImageLue
{
    QByteArray octets;
    int genre = 0;              // 1 PNG, 2 JPEG, -1 a kind we do not read
    // First hex digit of a byte still waiting for its second digit, or -1.
    int demiOctet = -1;
    int largeurBut = 0, hauteurBut = 0;   // twips
    // Percentages from \picscalex/\picscaley, where 100 leaves the size unchanged.
    int echelleX = 100, echelleY = 100;
};

bool EstLettre(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EstChiffre(char c)
{
    return c >= '0' && c <= '9';
}

int ValeurHexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Control words that stand for a single character. Table cells become tabs, and \line becomes
// U+2028, a line break inside the same block.
const QHash<QByteArray, char16_t>& Symboles()
{
    static const QHash<QByteArray, char16_t> s = {
        {"line", 0x2028}, {"tab", u'\t'}, {"cell", u'\t'}, {"nestcell", u'\t'},
        {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022},
        {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
    };
    return s;
}

// Destinations whose text is not part of the letter.
bool DestinationIgnoree(const QByteArray& mot)
{
    static const QVector<QByteArray> mots = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "fldinst", "pntext", "pntxta", "pntxtb", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "template", "author", "operator", "title", "subject",
        "keywords", "comment", "doccomm", "nonshppict", "object", "objdata", "themedata",
        "colorschememapping", "latentstyles", "datastore", "generator", "userprops", "docvar", "xe", "tc",
        "txe", "rxe", "atnid", "atnauthor", "annotation", "private", "pgdsctbl", "ftnsep", "ftnsepc",
        "ftncn", "aftnsep", "aftnsepc", "aftncn", "protusertbl", "listpicture", "bkmkstart", "bkmkend",
        "company", "manager", "category", "hlinkbase", "creatim", "revtim", "printim", "buptim",
    };
    return mots.contains(mot);
}

bool EstSoulignement(const QByteArray& mot)
{
    static const QVector<QByteArray> mots = {
        "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
        "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave",
    };
    return mots.contains(mot);
}

// Used for one pass only: it keeps a reference to the source, and the read position m_i only moves
// forward.
class LecteurRtf
{
public:
    LecteurRtf(const QByteArray& source, QTextDocument& document)
        : m_s(source), m_doc(document), m_curseur(&document)
    {
    }

    void lire()
    {
        // The target is emptied first, and the cursor is recreated at its start.
        m_doc.clear();
        m_curseur = QTextCursor(&m_doc);
        const qsizetype n = m_s.size();
        // Reading stops once the outermost group closes, so any bytes after its '}' are ignored.
        while (m_i < n && !m_fini) {
            const char c = m_s[m_i++];
            switch (c) {
            case '{': ouvrirGroupe(); break;
            case '}': fermerGroupe(); break;
            case '\\': controle(); break;
            // Bare line ends are not text in RTF. Only \par or a backslash followed by a line end
            // starts a paragraph.
            case '\r':
            case '\n': break;
            default:
                // Bytes of 0x80 and above wait to be decoded with the code page. ASCII goes
                // straight in as a character.
                if (static_cast<unsigned char>(c) >= 0x80)
                    octet(static_cast<unsigned char>(c));
                else
                    caractere(QChar(char16_t(static_cast<unsigned char>(c))));
                break;
            }
        }
        // These steps also finish input whose outer group never closed. In that case the last
        // block takes the paragraph format in force, as fermerGroupe would have given it.
        viderOctets();
        viderTexte();
        if (!m_fini)
            m_curseur.setBlockFormat(formatBloc(m_g.par));
        // The default font of the document is the one of \deff.
        const auto p = m_polices.constFind(m_policeParDefaut);
        if (p != m_polices.constEnd() && !p->nom.isEmpty()) {
            QFont police = m_doc.defaultFont();
            police.setFamilies(QStringList{p->nom});
            m_doc.setDefaultFont(police);
        }
    }

private:
    // ---- Groups ----
    void ouvrirGroupe()
    {
        viderOctets();
        // The '{' counts as content of the outer group, so a later \* in that group no longer
        // marks it as a destination.
        m_g.debut = false;
        // A group past the depth limit is not pushed. m_debordement counts it so that its '}' is
        // swallowed, and its control words act on the group that holds it.
        if (m_pile.size() >= ProfondeurMax) {
            ++m_debordement;
            return;
        }
        m_pile.push_back(m_g);
        m_g.debut = true;
        m_g.etoile = false;
        m_g.racine = false;
    }

    void fermerGroupe()
    {
        viderOctets();
        if (m_debordement > 0) {
            --m_debordement;
            return;
        }
        // A font entry whose name had no ';' before the closing '}' is recorded here.
        if (m_g.dest == Destination::Polices)
            terminerPolice();
        if (m_g.racine && m_g.dest == Destination::Image)
            insererImageLue();
        // A '}' with an empty stack has no enclosing state to restore, so reading ends.
        if (m_pile.isEmpty()) {
            m_fini = true;
            return;
        }
        // A stack of one means the closing group is the \rtf1 group itself.
        if (m_pile.size() == 1 && m_g.dest == Destination::Texte) {
            // The document's own group ends: its last paragraph takes the
            // paragraph format in force.
            viderTexte();
            m_curseur.setBlockFormat(formatBloc(m_g.par));
        }
        m_g = m_pile.takeLast();
        if (m_pile.isEmpty())
            m_fini = true;   // the document's own group is closed
    }

    // ---- Control words and symbols ----
    void controle()
    {
        const qsizetype n = m_s.size();
        if (m_i >= n)
            return;
        const char c = m_s[m_i];
        // Any other character after the backslash is a one-character control symbol.
        if (!EstLettre(c)) {
            ++m_i;
            symbole(c);
            return;
        }
        QByteArray mot;
        while (m_i < n && EstLettre(m_s[m_i])) {
            if (mot.size() < 32)
                mot += m_s[m_i];
            ++m_i;
        }
        bool avecParametre = false;
        bool negatif = false;
        qint64 valeur = 0;
        if (m_i < n && m_s[m_i] == '-' && m_i + 1 < n && EstChiffre(m_s[m_i + 1])) {
            negatif = true;
            ++m_i;
        }
        while (m_i < n && EstChiffre(m_s[m_i])) {
            avecParametre = true;
            // Extra digits are consumed but no longer added once the value reaches 1e11. This
            // keeps value*10 inside qint64, and the clamp below then brings it to the int range.
            if (valeur < 100'000'000'000LL)
                valeur = valeur * 10 + (m_s[m_i] - '0');
            ++m_i;
        }
        if (m_i < n && m_s[m_i] == ' ')
            ++m_i;
        valeur = std::clamp<qint64>(negatif ? -valeur : valeur, -2147483647LL, 2147483647LL);
        motDeControle(mot, avecParametre, static_cast<int>(valeur));
    }

    void symbole(char c)
    {
        switch (c) {
        // \'hh gives one byte, which is decoded later with the code page. Without two hex digits
        // nothing is kept, and the characters that follow stay in the stream.
        case '\'': {
            const qsizetype n = m_s.size();
            int h1 = m_i < n ? ValeurHexa(m_s[m_i]) : -1;
            int h2 = m_i + 1 < n ? ValeurHexa(m_s[m_i + 1]) : -1;
            if (h1 >= 0 && h2 >= 0) {
                m_i += 2;
                octet(static_cast<unsigned char>(h1 * 16 + h2));
            }
            m_g.debut = false;
            return;
        }
        case '*':
            // \* marks a destination only when it is the first thing in its group.
            if (m_g.debut)
                m_g.etoile = true;
            return;
        case '\\':
        case '{':
        case '}': caractere(QChar(char16_t(c))); return;
        case '~': caractere(QChar(char16_t(0xA0))); return;
        case '_': caractere(QChar(char16_t(0x2011))); return;
        case '\t': caractere(QChar(u'\t')); return;
        // A backslash followed by a line end is a paragraph, the same as \par.
        case '\r':
        case '\n':
            viderOctets();
            m_g.debut = false;
            paragraphe();
            return;
        default:   // \- \| \: and the unknown symbols
            viderOctets();
            m_g.debut = false;
            return;
        }
    }

    // The order of checks matters. \bin is handled first, so its raw bytes are skipped even in
    // ignored groups. An ignored destination then swallows every other word. Next come starred
    // destinations, and only after them the known ones.
    void motDeControle(const QByteArray& mot, bool avecParametre, int p)
    {
        viderOctets();
        const bool premier = m_g.debut;
        m_g.debut = false;

        if (mot == "bin") {
            sauterBinaire(avecParametre ? std::max(0, p) : 0);
            return;
        }
        if (m_g.dest == Destination::Ignoree)
            return;

        // \*\shppict is read as an ordinary group so that the \pict inside it is taken. Every
        // other starred destination is ignored, whether or not it is known.
        if (premier && m_g.etoile) {
            // A destination marked with \*: read only the ones we know.
            if (mot == "shppict")
                return;
            ouvrirDestination(Destination::Ignoree);
            return;
        }
        if (mot == "fonttbl") {
            ouvrirDestination(Destination::Polices);
            return;
        }
        if (mot == "colortbl") {
            ouvrirDestination(Destination::Couleurs);
            // -1 marks a component not given, so an entry with none of the three before its ';'
            // becomes the automatic color.
            m_rouge = m_vert = m_bleu = -1;
            return;
        }
        if (mot == "pict") {
            // A picture is read only in body text. Inside a table or an ignored part it is
            // skipped.
            if (m_g.dest == Destination::Texte) {
                ouvrirDestination(Destination::Image);
                m_image = ImageLue();
            } else {
                ouvrirDestination(Destination::Ignoree);
            }
            return;
        }
        if (DestinationIgnoree(mot)) {
            ouvrirDestination(Destination::Ignoree);
            return;
        }

        switch (m_g.dest) {
        case Destination::Polices: motPolices(mot, avecParametre, p); return;
        case Destination::Couleurs: motCouleurs(mot, p); return;
        case Destination::Image: motImage(mot, p); return;
        default: break;
        }
        motTexte(mot, avecParametre, p);
    }

    // Only the current group is marked. Its nested groups get the destination when it is copied
    // onto the stack.
    void ouvrirDestination(Destination d)
    {
        m_g.dest = d;
        m_g.racine = true;
    }

    void motPolices(const QByteArray& mot, bool avecParametre, int p)
    {
        // \f with a number starts a new entry and records any unfinished one first. The name then
        // comes from the text up to ';'.
        if (mot == "f" && avecParametre) {
            terminerPolice();
            m_policeCourante = p;
            m_nomPolice.clear();
            m_jeuPolice = -1;
            m_policeOuverte = true;
        } else if (mot == "fcharset") {
            // This charset also decodes the entry's own name, because codePageCourante uses
            // m_jeuPolice inside the font table.
            m_jeuPolice = p;
        } else if (mot == "u") {
            unicode(p);
        }
    }

    // Components are clamped to 0..255. Any other word in the color table is ignored.
    void motCouleurs(const QByteArray& mot, int p)
    {
        const int v = std::clamp(p, 0, 255);
        if (mot == "red")
            m_rouge = v;
        else if (mot == "green")
            m_vert = v;
        else if (mot == "blue")
            m_bleu = v;
    }

    void motImage(const QByteArray& mot, int p)
    {
        // The first of \pngblip and \jpegblip wins. Any other format word sets -1, which no later
        // word undoes, so the picture is dropped.
        if (mot == "pngblip")
            m_image.genre = m_image.genre == 0 ? 1 : m_image.genre;
        else if (mot == "jpegblip")
            m_image.genre = m_image.genre == 0 ? 2 : m_image.genre;
        else if (mot == "wmetafile" || mot == "emfblip" || mot == "dibitmap" || mot == "wbitmap"
                 || mot == "macpict" || mot == "pmmetafile")
            m_image.genre = -1;
        else if (mot == "picwgoal")
            m_image.largeurBut = std::clamp(p, 0, TwipsMax);
        else if (mot == "pichgoal")
            m_image.hauteurBut = std::clamp(p, 0, TwipsMax);
        else if (mot == "picscalex")
            m_image.echelleX = std::clamp(p, 1, 1000);
        else if (mot == "picscaley")
            m_image.echelleY = std::clamp(p, 1, 1000);
    }

    // Applies a control word in body text to the current group's character or paragraph state, or
    // to the document's code page and default font. Words not listed here have no effect.
    void motTexte(const QByteArray& mot, bool avecParametre, int p)
    {
        EtatCaracteres& c = m_g.car;
        EtatParagraphe& par = m_g.par;
        // A word with no parameter, or a nonzero one, switches a property on: "\b" and "\b1" give
        // bold, "\b0" clears it.
        const bool actif = !avecParametre || p != 0;
        if (mot == "par") {
            paragraphe();
        } else if (mot == "row" || mot == "nestrow") {
            paragraphe();
        } else if (auto s = Symboles().constFind(mot); s != Symboles().constEnd()) {
            caractere(QChar(*s));
        } else if (mot == "u") {
            unicode(p);
        } else if (mot == "uc") {
            m_g.uc = std::clamp(p, 0, 10);
        } else if (mot == "plain") {
            // This also resets the font to -1, the \deff font.
            c = EtatCaracteres();
        } else if (mot == "b") {
            c.gras = actif;
        } else if (mot == "i") {
            c.italique = actif;
        } else if (EstSoulignement(mot)) {
            c.souligne = actif;
        } else if (mot == "ulnone") {
            c.souligne = false;
        } else if (mot == "f") {
            c.police = std::max(0, p);
        } else if (mot == "fs") {
            // \fs0 and negative sizes keep the previous size. Larger values are capped at 3276
            // half-points.
            if (p > 0)
                c.demiPoints = std::min(p, 3276);
        } else if (mot == "cf") {
            c.couleur = std::max(0, p);
        } else if (mot == "highlight" || mot == "cb") {
            c.surlignage = std::max(0, p);
        } else if (mot == "up") {
            // Without a parameter the shift is 6 half-points. \dn stores it negated, so "\dn4"
            // gives -4.
            c.elevation = std::clamp(avecParametre ? p : 6, -3276, 3276);
        } else if (mot == "dn") {
            c.elevation = -std::clamp(avecParametre ? p : 6, -3276, 3276);
        } else if (mot == "pard") {
            par = EtatParagraphe();
        } else if (mot == "ql") {
            par.alignement = Qt::AlignLeft;
        } else if (mot == "qr") {
            par.alignement = Qt::AlignRight;
        } else if (mot == "qc") {
            par.alignement = Qt::AlignHCenter;
        } else if (mot == "qj") {
            par.alignement = Qt::AlignJustify;
        } else if (mot == "li") {
            par.gauche = std::clamp(p, -TwipsMax, TwipsMax);
        } else if (mot == "ri") {
            par.droite = std::clamp(p, -TwipsMax, TwipsMax);
        } else if (mot == "fi") {
            par.premiereLigne = std::clamp(p, -TwipsMax, TwipsMax);
        } else if (mot == "ansicpg") {
            // The document's code page is used for bytes whose font has no charset mapped by
            // CodePageDuJeu.
            m_codePage = p;
        } else if (mot == "ansi") {
            m_codePage = 1252;
        } else if (mot == "mac") {
            m_codePage = 10000;
        } else if (mot == "pc") {
            m_codePage = 437;
        } else if (mot == "pca") {
            m_codePage = 850;
        } else if (mot == "deff") {
            m_policeParDefaut = std::max(0, p);
        }
    }

    void unicode(int p)
    {
        const char16_t u = static_cast<char16_t>(p < 0 ? p + 65536 : p);
        caractere(QChar(u));
        m_aSauter = m_g.uc;
    }

    // The next N raw bytes are data, not syntax. They are kept only inside a picture, up to 256
    // MiB, and are skipped in every other destination. N is cut to what remains of the source.
    void sauterBinaire(int nombre)
    {
        const qsizetype reste = m_s.size() - m_i;
        const qsizetype n = std::min<qsizetype>(nombre, reste);
        if (m_g.dest == Destination::Image && m_image.octets.size() < 256 * 1024 * 1024)
            m_image.octets.append(m_s.constData() + m_i, n);
        m_i += n;
    }

    // ---- Characters ----
    void octet(unsigned char o)
    {
        // Bytes accumulate in m_octets until a character, control word or brace arrives, so a
        // multibyte character written as several \'hh decodes as one.
        m_g.debut = false;
        if (m_aSauter > 0) {
            --m_aSauter;
            return;
        }
        if (m_g.dest == Destination::Texte || m_g.dest == Destination::Polices)
            m_octets.append(static_cast<char>(o));
    }

    // In the font table this is the charset of the entry being read. Elsewhere it is the charset
    // of the current font, or of the \deff font. A font with \fcharset204 gives 1251, and a font
    // not in the table gives m_codePage.
    int codePageCourante() const
    {
        if (m_g.dest == Destination::Polices)
            return CodePageDuJeu(m_jeuPolice, m_codePage);
        const int numero = m_g.car.police >= 0 ? m_g.car.police : m_policeParDefaut;
        const auto p = m_polices.constFind(numero);
        return p == m_polices.constEnd() ? m_codePage : CodePageDuJeu(p->jeu, m_codePage);
    }

    // This is called before anything that can change the font or the destination, so the bytes
    // decode with the code page that was in force when they were read.
    void viderOctets()
    {
        if (m_octets.isEmpty())
            return;
        const QString texte = Decoder(m_octets, codePageCourante());
        m_octets.clear();
        for (QChar c : texte)
            ajouter(c);
    }

    void caractere(QChar c)
    {
        m_g.debut = false;
        // In a picture only hex digits count, and they are paired into bytes: "89 50" gives 0x89
        // and 0x50. Blanks and line ends between digits are ignored.
        if (m_g.dest == Destination::Image) {
            const int h = c.unicode() < 128 ? ValeurHexa(static_cast<char>(c.unicode())) : -1;
            if (h < 0 || m_image.octets.size() >= 256 * 1024 * 1024)
                return;
            if (m_image.demiOctet < 0) {
                m_image.demiOctet = h;
            } else {
                m_image.octets.append(static_cast<char>(m_image.demiOctet * 16 + h));
                m_image.demiOctet = -1;
            }
            return;
        }
        if (m_aSauter > 0) {
            --m_aSauter;
            return;
        }
        // Pending bytes go out first so the text stays in order.
        viderOctets();
        ajouter(c);
    }

    void ajouter(QChar c)
    {
        switch (m_g.dest) {
        case Destination::Texte: ajouterTexte(c); return;
        // ';' closes the font entry. Names are cut at 256 characters.
        case Destination::Polices:
            if (c == u';')
                terminerPolice();
            else if (m_nomPolice.size() < 256)
                m_nomPolice += c;
            return;
        case Destination::Couleurs:
            if (c == u';') {
                // An entry with no component becomes the automatic color. A component that is
                // missing counts as 0, so "\red255;" gives (255, 0, 0).
                if (m_rouge < 0 && m_vert < 0 && m_bleu < 0)
                    m_couleurs.push_back(std::nullopt);
                else
                    m_couleurs.push_back(QColor(std::max(0, m_rouge), std::max(0, m_vert), std::max(0, m_bleu)));
                m_rouge = m_vert = m_bleu = -1;
            }
            return;
        default: return;
        }
    }

    void ajouterTexte(QChar c)
    {
        const char16_t u = c.unicode();
        // Control characters, object and paragraph marks only come from the
        // document's structure, never from its text.
        if ((u < 0x20 && u != u'\t') || u == 0x2029 || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF)
            return;
        // A new run starts whenever the character state differs, so "a{\b b}c" becomes three
        // insertions, each with one format.
        if (!m_texte.isEmpty() && !(m_etatTexte == m_g.car))
            viderTexte();
        m_etatTexte = m_g.car;
        m_texte += c;
    }

    void viderTexte()
    {
        if (m_texte.isEmpty())
            return;
        m_curseur.insertText(m_texte, formatCaracteres(m_etatTexte));
        m_texte.clear();
    }

    // The block being closed takes the paragraph format in force at its \par, because RTF may set
    // paragraph properties anywhere before it. The new block starts with the same formats.
    void paragraphe()
    {
        if (m_g.dest != Destination::Texte)
            return;
        viderOctets();
        viderTexte();
        m_curseur.setBlockFormat(formatBloc(m_g.par));
        m_curseur.insertBlock(formatBloc(m_g.par), formatCaracteres(m_g.car));
    }

    // ---- Tables ----
    void terminerPolice()
    {
        if (!m_policeOuverte)
            return;
        // A font number that appears twice keeps the later entry.
        PoliceLue& p = m_polices[m_policeCourante];
        p.nom = m_nomPolice.trimmed();
        p.jeu = m_jeuPolice;
        m_policeOuverte = false;
        m_nomPolice.clear();
    }

    std::optional<QColor> couleur(int index) const
    {
        // Index 0, indexes out of range and automatic entries all give no color, so the text keeps
        // the document's default.
        if (index <= 0 || index >= m_couleurs.size())
            return std::nullopt;
        return m_couleurs[index];
    }

    // The font comes from \f, or from \deff when none was set. The size is half the half-points
    // (24 gives 12 pt). The raise is stored in ProprieteElevationRtf so that the writer can read
    // it back.
    QTextCharFormat formatCaracteres(const EtatCaracteres& e) const
    {
        QTextCharFormat f;
        const auto p = m_polices.constFind(e.police >= 0 ? e.police : m_policeParDefaut);
        if (p != m_polices.constEnd() && !p->nom.isEmpty())
            f.setFontFamilies(QStringList{p->nom});
        f.setFontPointSize(e.demiPoints / 2.0);
        f.setFontWeight(e.gras ? QFont::Bold : QFont::Normal);
        f.setFontItalic(e.italique);
        f.setFontUnderline(e.souligne);
        if (const auto c = couleur(e.couleur))
            f.setForeground(*c);
        if (const auto c = couleur(e.surlignage))
            f.setBackground(*c);
        if (e.elevation != 0)
            f.setProperty(ProprieteElevationRtf, e.elevation);
        return f;
    }

    // Twips become pixels at 15 twips per pixel: \li720 gives a 48-pixel margin.
    static QTextBlockFormat formatBloc(const EtatParagraphe& e)
    {
        QTextBlockFormat f;
        f.setAlignment(e.alignement);
        f.setLeftMargin(TwipsVersPixelsDocument(e.gauche));
        f.setRightMargin(TwipsVersPixelsDocument(e.droite));
        f.setTextIndent(TwipsVersPixelsDocument(e.premiereLigne));
        return f;
    }

    // Only PNG or JPEG data is inserted. With both goals given, size = goal in pixels × scale, so
    // \picwgoal1440 with \picscalex50 gives 96 × 0.5 = 48 pixels. Otherwise the picture's own
    // pixel size is scaled.
    void insererImageLue()
    {
        if (m_image.genre <= 0 || m_image.octets.isEmpty())
            return;
        viderTexte();
        QTextImageFormat f;
        if (!PreparerImage(m_doc, m_image.octets, f))
            return;
        if (m_image.largeurBut > 0 && m_image.hauteurBut > 0) {
            f.setWidth(TwipsVersPixelsDocument(m_image.largeurBut) * m_image.echelleX / 100.0);
            f.setHeight(TwipsVersPixelsDocument(m_image.hauteurBut) * m_image.echelleY / 100.0);
        } else {
            f.setWidth(f.width() * m_image.echelleX / 100.0);
            f.setHeight(f.height() * m_image.echelleY / 100.0);
        }
        m_curseur.insertImage(f);
    }

public:
    // The picture's bytes become a resource of the document; `format` names
    // it and holds its size in pixels. False when the bytes are no picture
    // we can show.
    static bool PreparerImage(QTextDocument& document, const QByteArray& octets, QTextImageFormat& format);

private:
    // A reference: the caller's array must outlive the reader.
    const QByteArray& m_s;
    qsizetype m_i = 0;
    bool m_fini = false;
    QTextDocument& m_doc;
    QTextCursor m_curseur;

    // m_g is the current group and is not on the stack. The stack holds only the groups that
    // enclose it.
    QVector<Groupe> m_pile;
    Groupe m_g;
    int m_debordement = 0;

    // Changed by \ansicpg, \ansi, \mac, \pc and \pca.
    int m_codePage = 1252;
    int m_policeParDefaut = 0;
    QHash<int, PoliceLue> m_polices;
    bool m_policeOuverte = false;
    // The font entry being read, which terminerPolice records.
    int m_policeCourante = 0;
    int m_jeuPolice = -1;
    QString m_nomPolice;

    // Indexed directly by \cf and \highlight, so entry 0 is the first one in the table.
    QVector<std::optional<QColor>> m_couleurs;
    int m_rouge = -1, m_vert = -1, m_bleu = -1;

    ImageLue m_image;

    // Pending run of text, to be inserted with the format in m_etatTexte.
    QString m_texte;
    EtatCaracteres m_etatTexte;
    QByteArray m_octets;
    int m_aSauter = 0;
};

// Shared by every call, so each resource name differs from the ones already given.
int g_numeroImage = 0;

// The reader first reports format and size from the header alone. Pictures with no size, an empty
// size, or more than PixelsImageMax pixels are refused before decoding, and decoding may allocate
// at most 128 MB.
bool LecteurRtf::PreparerImage(QTextDocument& document, const QByteArray& octets, QTextImageFormat& format)
{
    // QBuffer needs a non-const array, hence the copy.
    QByteArray donnees = octets;
    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    lecteur.setAllocationLimit(128);
    const QByteArray genre = lecteur.format();
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty() || qint64(taille.width()) * taille.height() > PixelsImageMax)
        return false;
    const QImage image = lecteur.read();
    if (image.isNull())
        return false;
    // PNG and JPEG are kept as they came; any other picture is kept as PNG.
    QByteArray garde = octets;
    if (genre != "png" && genre != "jpeg" && genre != "jpg") {
        garde.clear();
        QBuffer sortie(&garde);
        sortie.open(QIODevice::WriteOnly);
        if (!image.save(&sortie, "PNG"))
            return false;
    }
    const QString nom = QStringLiteral("pelmaradine-image:%1").arg(++g_numeroImage);
    document.addResource(QTextDocument::ImageResource, QUrl(nom), garde);
    format.setName(nom);
    format.setWidth(image.width());
    format.setHeight(image.height());
    return true;
}

// ---- Writer -----------------------------------------------------------------

// A font name as the table can hold it: no ";", no control character, no
// blank around it.
QString NomPolicePropre(const QString& nom)
{
    QString r;
    for (QChar c : nom)
        if (c.unicode() >= 0x20 && c != u';' && c.unicode() != 0x2028 && c.unicode() != 0x2029)
            r += c;
    return r.trimmed();
}

// Mot("li", -360) gives "\li-360". No delimiter is added: the next backslash ends the word, and
// the writer adds a space before text.
QString Mot(const char* mot, int valeur)
{
    return QLatin1Char('\\') + QLatin1String(mot) + QString::number(valeur);
}

// 48 pixels give 720 twips.
int EnTwips(double pixels)
{
    return qRound(PixelsDocumentVersTwips(pixels));
}

// The body is written first, because the font and color tables are complete only once every
// fragment has been seen. The header and tables are then put in front of it.
class EcrivainRtf
{
public:
    explicit EcrivainRtf(const QTextDocument& d) : m_doc(d) {}

    QByteArray ecrire()
    {
        // Entry 0 is the document's default family, matching \deff0. Formats with no family use
        // it.
        m_polices << familleParDefaut();
        QString corps;
        QTextBlockFormat precedent;
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
            if (b != m_doc.begin()) {
                // The line end delimits the word: no blank is needed.
                corps += QStringLiteral("\\par\r\n");
                m_motsEnAttente = false;
            }
            const QTextBlockFormat fb = b.blockFormat();
            // \pard is written only when the paragraph format changes. \pard does not reset
            // character properties, so m_etat stays valid across it.
            if (b == m_doc.begin() || !memeParagraphe(fb, precedent)) {
                corps += QStringLiteral("\\pard") + motsParagraphe(fb);
                m_motsEnAttente = true;
            }
            precedent = fb;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (!fr.isValid())
                    continue;
                const QTextCharFormat fc = fr.charFormat();
                if (fc.isImageFormat()) {
                    // An image fragment holds one replacement character per image, so each one
                    // gets its own \pict.
                    for (qsizetype k = 0; k < fr.text().size(); ++k)
                        corps += image(fc.toImageFormat());
                    continue;
                }
                const QString t = fr.text();
                if (t.isEmpty())
                    continue;
                corps += changerEtat(etatDe(fc));
                // A space separates the last control word from text that follows it. Without it,
                // "\b" followed by "old" would read as the word "\bold".
                if (m_motsEnAttente)
                    corps += QLatin1Char(' ');
                m_motsEnAttente = false;
                corps += EchapperTexteRtf(t);
            }
        }

        QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl");
        for (int k = 0; k < m_polices.size(); ++k)
            r += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(k).arg(EchapperTexteRtf(m_polices[k]));
        r += QStringLiteral("}");
        if (!m_couleurs.isEmpty()) {
            r += QStringLiteral("{\\colortbl ;");
            for (const QColor& c : m_couleurs)
                r += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
            r += QStringLiteral("}");
        }
        r += QStringLiteral("\r\n\\viewkind4\\uc1") + corps + QStringLiteral("\r\n}\r\n");
        // Every character built here is ASCII: escaped text, numbers and hex. The conversion
        // therefore loses nothing.
        return r.toLatin1();
    }

private:
    QString familleParDefaut() const
    {
        const QStringList f = m_doc.defaultFont().families();
        return NomPolicePropre(f.isEmpty() ? m_doc.defaultFont().family() : f.first());
    }

    // Margins are compared in twips, so pixel values that round to the same twip count as equal.
    static bool memeParagraphe(const QTextBlockFormat& a, const QTextBlockFormat& b)
    {
        return (a.alignment() & Qt::AlignHorizontal_Mask) == (b.alignment() & Qt::AlignHorizontal_Mask)
               && EnTwips(a.leftMargin()) == EnTwips(b.leftMargin())
               && EnTwips(a.rightMargin()) == EnTwips(b.rightMargin())
               && EnTwips(a.textIndent()) == EnTwips(b.textIndent());
    }

    static QString motsParagraphe(const QTextBlockFormat& f)
    {
        QString r;
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        // Centered is tested first, then right or trailing, then justified. Anything else is
        // written as left.
        if (a & Qt::AlignHCenter)
            r += QStringLiteral("\\qc");
        else if (a & (Qt::AlignRight | Qt::AlignTrailing))
            r += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify)
            r += QStringLiteral("\\qj");
        else
            r += QStringLiteral("\\ql");
        // Zero values are left out, since \pard has already reset them to 0.
        if (const int t = EnTwips(f.leftMargin()))
            r += Mot("li", t);
        if (const int t = EnTwips(f.rightMargin()))
            r += Mot("ri", t);
        if (const int t = EnTwips(f.textIndent()))
            r += Mot("fi", t);
        return r;
    }

    // No family, or one that is empty once cleaned, maps to 0. New names are appended, and
    // matching is case-sensitive.
    int indexPolice(const QTextCharFormat& f)
    {
        const QStringList familles = f.fontFamilies().toStringList();
        const QString nom = familles.isEmpty() ? QString() : NomPolicePropre(familles.first());
        if (nom.isEmpty())
            return 0;
        int k = static_cast<int>(m_polices.indexOf(nom));
        if (k < 0) {
            m_polices << nom;
            k = static_cast<int>(m_polices.size() - 1);
        }
        return k;
    }

    // Alpha is dropped, and equal colors share one entry. The index returned counts from 1 because
    // entry 0 of the written table is empty. No brush gives 0, the default color.
    int indexCouleur(const QBrush& b)
    {
        if (b.style() == Qt::NoBrush)
            return 0;
        const QColor c = b.color().toRgb();
        const QColor opaque(c.red(), c.green(), c.blue());
        int k = static_cast<int>(m_couleurs.indexOf(opaque));
        if (k < 0) {
            m_couleurs << opaque;
            k = static_cast<int>(m_couleurs.size() - 1);
        }
        return k + 1;
    }

    EtatCaracteres etatDe(const QTextCharFormat& f)
    {
        EtatCaracteres e;
        e.police = indexPolice(f);
        // The size falls back to the document's default font, then to 10 pt.
        double points = f.fontPointSize();
        if (points <= 0)
            points = m_doc.defaultFont().pointSizeF();
        if (points <= 0)
            points = 10;
        e.demiPoints = std::clamp(qRound(points * 2), 1, 3276);
        // Weights from DemiBold up are written as bold.
        e.gras = f.fontWeight() >= QFont::DemiBold;
        e.italique = f.fontItalic();
        e.souligne = f.fontUnderline();
        if (f.hasProperty(QTextFormat::ForegroundBrush))
            e.couleur = indexCouleur(f.foreground());
        if (f.hasProperty(QTextFormat::BackgroundBrush))
            e.surlignage = indexCouleur(f.background());
        // 0 when the property is absent, which means no raise.
        e.elevation = f.intProperty(ProprieteElevationRtf);
        return e;
    }

    // The control words from the state written so far to `e`. A raise
    // opens before the highlight and closes after it, as the highlighting
    // writes them.
    QString changerEtat(const EtatCaracteres& e)
    {
        QString r;
        EtatCaracteres& s = m_etat;
        if (e.police != s.police)
            r += Mot("f", e.police);
        if (e.demiPoints != s.demiPoints)
            r += Mot("fs", e.demiPoints);
        if (e.gras != s.gras)
            r += e.gras ? QStringLiteral("\\b") : QStringLiteral("\\b0");
        if (e.italique != s.italique)
            r += e.italique ? QStringLiteral("\\i") : QStringLiteral("\\i0");
        if (e.souligne != s.souligne)
            r += e.souligne ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
        if (e.couleur != s.couleur)
            r += Mot("cf", e.couleur);
        const bool elevationChange = e.elevation != s.elevation;
        if (elevationChange && e.elevation != 0)
            r += e.elevation > 0 ? Mot("up", e.elevation) : Mot("dn", -e.elevation);
        if (e.surlignage != s.surlignage)
            r += Mot("highlight", e.surlignage);
        if (elevationChange && e.elevation == 0)
            r += Mot("up", 0);
        s = e;
        // Any word written here needs a space before the text that follows.
        if (!r.isEmpty())
            m_motsEnAttente = true;
        return r;
    }

    QString image(const QTextImageFormat& f)
    {
        // The resource is either stored bytes or a QImage. PNG or JPEG bytes are kept as they are,
        // and anything else is encoded again as PNG.
        const QVariant v = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QByteArray octets;
        QImage img;
        if (v.userType() == QMetaType::QByteArray) {
            octets = v.toByteArray();
            img.loadFromData(octets);
        } else if (v.canConvert<QImage>()) {
            img = v.value<QImage>();
        }
        if (img.isNull())
            return QString();
        const bool png = octets.startsWith("\x89PNG");
        const bool jpeg = octets.startsWith("\xFF\xD8");
        if (!png && !jpeg) {
            octets.clear();
            QBuffer sortie(&octets);
            sortie.open(QIODevice::WriteOnly);
            if (!img.save(&sortie, "PNG"))
                return QString();
        }
        const double largeur = f.width() > 0 ? f.width() : img.width();
        const double hauteur = f.height() > 0 ? f.height() : img.height();
        // \picw and \pich give the picture's pixel size. The goals give the displayed size in
        // twips, taken from the format or else from the picture.
        QString r = QStringLiteral("{\\pict") + (jpeg ? QStringLiteral("\\jpegblip") : QStringLiteral("\\pngblip"))
                    + Mot("picw", img.width()) + Mot("pich", img.height()) + Mot("picwgoal", EnTwips(largeur))
                    + Mot("pichgoal", EnTwips(hauteur)) + QStringLiteral("\r\n");
        const QByteArray hexa = octets.toHex();
        // The hex is written in lines of 128 digits, that is 64 bytes.
        for (qsizetype k = 0; k < hexa.size(); k += 128)
            r += QString::fromLatin1(hexa.mid(k, 128)) + QStringLiteral("\r\n");
        r += QLatin1Char('}');
        return r;
    }

    const QTextDocument& m_doc;
    QStringList m_polices;
    QVector<QColor> m_couleurs;
    // What the words written so far set; nothing is written yet.
    EtatCaracteres m_etat{.police = -1, .demiPoints = -1};
    bool m_motsEnAttente = false;
};

} // namespace

double TwipsVersPixelsDocument(double twips)
{
    return twips / TwipsParPixel;
}

double PixelsDocumentVersTwips(double pixels)
{
    return pixels * TwipsParPixel;
}

void LireRtf(const QByteArray& rtf, QTextDocument& document)
{
    LecteurRtf(rtf, document).lire();
}

void LireRtf(const QString& rtf, QTextDocument& document)
{
    QByteArray octets;
    octets.reserve(rtf.size());
    for (QChar c : rtf) {
        if (c.unicode() < 0x80)
            octets.append(static_cast<char>(c.unicode()));
        else
            octets.append("\\u" + QByteArray::number(static_cast<qint16>(c.unicode())) + "?");
    }
    LireRtf(octets, document);
}

QByteArray EcrireRtf(const QTextDocument& document)
{
    return EcrivainRtf(document).ecrire();
}

QString EchapperTexteRtf(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r += QLatin1Char('\\');
            r += c;
        } else if (u == u'\t') {
            r += QStringLiteral("\\tab ");
        } else if (u == u'\n' || u == 0x2028 || u == 0x2029) {
            r += QStringLiteral("\\line ");
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            r += c;
        } else {
            const QByteArray o = VersWindows1252(QString(c));
            if (o.size() == 1 && o[0] != '?')
                r += QStringLiteral("\\'%1").arg(static_cast<quint8>(o[0]), 2, 16, QLatin1Char('0'));
            else
                r += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
        }
    }
    return r;
}

// Leading blanks and line ends are skipped before looking for "{\rtf".
bool EstRtf(const QByteArray& octets)
{
    qsizetype i = 0;
    while (i < octets.size() && (octets[i] == ' ' || octets[i] == '\t' || octets[i] == '\r' || octets[i] == '\n'))
        ++i;
    return octets.mid(i, 5) == "{\\rtf";
}

bool PreparerImageRtf(QTextDocument& document, const QByteArray& octets, QTextImageFormat& format)
{
    return LecteurRtf::PreparerImage(document, octets, format);
}
