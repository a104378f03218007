/*
 * Reads the first worksheet of a workbook file into a FeuilleLue, a list of rows of cell texts.
 * LirePremiereFeuille sorts the file by its opening bytes (GenreDeClasseur), then reads it with
 * LireFeuilleXls through the freexl library, or with LireFeuilleXlsx through the zip Archive. The
 * zip path reads the workbook part, its relationships, the shared strings and the styles before
 * the sheet part, so each cell can be resolved as it is met. Both paths turn each value into the
 * text a grid cell shows (TexteNombre, TexteDate) and store it with Placer, which bounds rows,
 * columns and the cell total. Failures are thrown as Erreur.
 */
#include "platform/LectureClasseur.h"

#include "core/Erreur.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <freexl.h>
#include <minizip/unzip.h>

#include <cmath>

namespace {

// The error code of the workbook errors raised here; abime builds the "damaged" message around a
// short detail.
constexpr int ErreurClasseur = 321;
// The file size is checked before the zip is opened; TailleMaxPartie caps each part while it
// unpacks, so a small archive cannot unpack without bound.
constexpr qint64 TailleMaxFichier = 256LL * 1024 * 1024;
constexpr qint64 TailleMaxPartie = 64LL * 1024 * 1024;   // one part of the zip, unpacked
constexpr int LignesMax = 1'048'576, ColonnesMax = 16'384;

Erreur abime(const QString& quoi)
{
    return Erreur(ErreurClasseur, QStringLiteral("Classeur endommagé (%1)").arg(quoi));
}

// Numbers as the sheet shows them in a grid cell.
QString TexteNombre(double v)
{
    // NaN and infinities give an empty text, which Placer then leaves out.
    if (!std::isfinite(v))
        return {};
    // Whole values below 1e15 print without decimals: 3.0 gives "3", -12.0 gives "-12". Others
    // keep 15 significant digits, so 0.1 + 0.2 gives "0.3".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

// A date serial of the 1900 system: days since 30/12/1899, the fraction
// the time of day.
QString TexteDate(double v, bool date, bool heure)
{
    // A negative, non-finite or too large serial is shown as the plain number.
    if (!std::isfinite(v) || v < 0 || v > 2958465)
        return TexteNombre(v);
    const qint64 jours = static_cast<qint64>(std::floor(v));
    // The fraction is rounded to the minute, and the modulo turns a fraction that rounds up to
    // 24:00 into 00:00. Example: 0.75 gives 1080 minutes, "18:00".
    const int minutes = static_cast<int>(std::lround((v - jours) * 24 * 60)) % (24 * 60);
    const QString h = QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
    const QString d = QDate(1899, 12, 30).addDays(jours).toString(QStringLiteral("dd/MM/yyyy"));
    // With both wanted, a serial whose time rounds to 00:00 shows the date alone.
    if (date && heure && minutes)
        return d + u' ' + h;
    if (date)
        return d;
    return h;
}

// Places a text at (row, column), both from 0, growing the sheet.
void Placer(FeuilleLue& f, qint64 ligne, qint64 colonne, const QString& texte, qint64& derniereColonne)
{
    // Bad coordinates mean a damaged sheet and are thrown even for an empty text.
    if (ligne < 0 || colonne < 0 || ligne >= LignesMax || colonne >= ColonnesMax)
        throw abime(QStringLiteral("cellule hors de la feuille"));
    // Empty cells add nothing, so empty trailing cells grow neither rows nor columns.
    if (texte.isEmpty())
        return;
    derniereColonne = qMax(derniereColonne, colonne);
    // The bound is a rectangle: the rows so far times the widest column seen. Writing at row 999,
    // column 9 counts 1000 × 10 = 10000 cells against CellulesMaxFeuille. Each row is then only as
    // long as its last filled column.
    if ((ligne + 1) * (derniereColonne + 1) > CellulesMaxFeuille)
        throw Erreur(ErreurClasseur, QStringLiteral("Feuille trop grande (plus de %1 cellules)").arg(CellulesMaxFeuille));
    if (f.size() <= ligne)
        f.resize(ligne + 1);
    QStringList& l = f[ligne];
    while (l.size() <= colonne)
        l.append(QString());
    l[colonne] = texte;
}

// ---- Office Open workbooks ------------------------------------------------------------------

// The parts of a zip container, read with minizip (the zip library the
// workbook writer uses too: one copy of it in the program).
class Archive
{
public:
    // Opens the zip and lists every entry once. A failed listing closes the handle here, since the
    // destructor does not run when the constructor throws.
    explicit Archive(const QString& chemin) : m_z(unzOpen64(QFile::encodeName(chemin).constData()))
    {
        if (!m_z)
            throw abime(QStringLiteral("archive illisible"));
        if (!lister()) {
            unzClose(m_z);
            throw abime(QStringLiteral("archive illisible"));
        }
    }
    ~Archive() { unzClose(m_z); }
    // Copies would close the same handle twice.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Names are compared lower-cased, so "XL/Workbook.xml" matches. The map keeps each entry's
    // exact bytes for unzLocateFile.
    bool contient(const QString& nom) const { return m_noms.contains(nom.toLower()); }
    // The unpacked part; an empty array when the archive has no such part.
    QByteArray lire(const QString& nom)
    {
        const auto it = m_noms.constFind(nom.toLower());
        if (it == m_noms.constEnd())
            return {};
        // The locate is case-sensitive (1) with the exact stored name.
        if (unzLocateFile(m_z, it.value().constData(), 1) != UNZ_OK || unzOpenCurrentFile(m_z) != UNZ_OK)
            throw abime(nom);
        QByteArray o;
        char morceau[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(m_z, morceau, sizeof morceau)) > 0) {
            // The size is checked before appending, so no more than TailleMaxPartie is ever held.
            // The current entry is closed before the throw.
            if (o.size() + n > TailleMaxPartie) {
                unzCloseCurrentFile(m_z);
                throw Erreur(ErreurClasseur, QStringLiteral("Classeur trop grand (%1)").arg(nom));
            }
            o.append(morceau, n);
        }
        // A negative last read is a decompression error; the close also reports a bad checksum.
        if (unzCloseCurrentFile(m_z) != UNZ_OK || n < 0)
            throw abime(nom);
        return o;
    }

private:
    bool lister()
    {
        unz_global_info64 g;
        // An archive of more than 10000 entries is refused before any is listed.
        if (unzGetGlobalInfo64(m_z, &g) != UNZ_OK || g.number_entry > 10000)
            return false;
        int r = unzGoToFirstFile(m_z);
        for (; r == UNZ_OK; r = unzGoToNextFile(m_z)) {
            char nom[512];
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(m_z, &info, nom, sizeof nom, nullptr, 0, nullptr, 0) != UNZ_OK)
                return false;
            // Ends the name even when a long one filled the buffer.
            nom[sizeof nom - 1] = 0;
            m_noms.insert(QString::fromUtf8(nom).toLower(), QByteArray(nom));
        }
        // The walk succeeds only when it stopped at the end of the list.
        return r == UNZ_END_OF_LIST_OF_FILE;
    }

    unzFile m_z;
    QHash<QString, QByteArray> m_noms;
};

// Called after each read loop, because those loops also stop at atEnd when the XML is broken; the
// error names the part.
void VerifierXml(const QXmlStreamReader& x, const QString& partie)
{
    if (x.hasError())
        throw abime(partie);
}

// The text of the current element and its children (a shared string, an
// inline string), phonetic runs left out.
QString TexteRiche(QXmlStreamReader& x)
{
    // Called on a start element. The depth counts the open elements, so it returns after the
    // matching end. readElementText consumes the end of a t, hence the decrement right after. rPh
    // runs are skipped whole.
    QString t;
    int profondeur = 1;
    while (profondeur > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh") {
                x.skipCurrentElement();
                continue;
            }
            ++profondeur;
            if (x.name() == u"t") {
                t += x.readElementText(QXmlStreamReader::IncludeChildElements);
                --profondeur;
            }
        } else if (x.isEndElement()) {
            --profondeur;
        }
    }
    return t;
}

// "B12" into column 1, row 11 (from 0); false when it is not a reference.
bool Reference(QStringView r, qint64& colonne, qint64& ligne)
{
    qsizetype k = 0;
    qint64 c = 0;
    // Up to three letters, read in base 26 with A = 1: "AB" is 1 × 26 + 2 = 28, column 27 from 0.
    // Letters outside A..Z fail.
    while (k < r.size() && k < 3 && r[k].isLetter()) {
        const char16_t ch = r[k].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            return false;
        c = c * 26 + (ch - u'A' + 1);
        ++k;
    }
    // Letters and digits are both required: "12" and "B" fail.
    if (k == 0 || k == r.size())
        return false;
    bool ok = false;
    const qint64 l = r.mid(k).toLongLong(&ok);
    // The row must be a positive integer, so "B0" fails.
    if (!ok || l < 1)
        return false;
    colonne = c - 1;
    ligne = l - 1;
    return true;
}

QString CheminPartie(const QString& cible)
{
    // A target starting with "/" is rooted at the archive; any other is relative to "xl/".
    QString t = cible;
    if (t.startsWith(u'/'))
        t.remove(0, 1);
    else
        t.prepend(QStringLiteral("xl/"));
    // "xl/../x" and "./" as a relationship may write them.
    QStringList parties;
    // "." parts are dropped and ".." removes the previous part:
    // "worksheets/../worksheets/sheet2.xml" gives "xl/worksheets/sheet2.xml". The walk stops once
    // 16 parts are held.
    for (const QString& p : t.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u"..")
            parties.removeLast();
        else if (p != u".")
            parties.append(p);
        if (parties.size() > 16)
            break;
    }
    return parties.join(u'/');
}

// Which cell formats show dates, times or both.
struct FormatsDates
{
    // One entry for each xf of cellXfs in order, so a cell's s attribute is its index.
    QVector<quint8> genre;   // by cell format index: 0 number, 1 date, 2 time, 3 both
};

// "yyyy-mm-dd hh:mm" gives 3 and "hh:mm" gives 2. "m" sets neither flag, as it may be a month or a
// minute. Quoted text and bracketed parts are skipped, so "[Red]0.00" gives 0.
quint8 GenreCodeFormat(const QString& code)
{
    // Letters outside quotes and brackets decide.
    bool date = false, heure = false, guillemets = false;
    int crochets = 0;
    for (QChar c : code) {
        if (c == u'"')
            guillemets = !guillemets;
        else if (guillemets)
            continue;
        else if (c == u'[')
            ++crochets;
        else if (c == u']')
            crochets = qMax(0, crochets - 1);
        else if (crochets)
            continue;
        else if (c == u'd' || c == u'D' || c == u'y' || c == u'Y')
            date = true;
        else if (c == u'h' || c == u'H' || c == u's' || c == u'S')
            heure = true;
    }
    // Bit 1 is a date and bit 2 a time, as FormatsDates::genre reads them.
    return quint8((date ? 1 : 0) | (heure ? 2 : 0));
}

// Built-in ids have no numFmt entry. Ids 14 to 17 give a date and 22 both; 18 to 21 and 45 to 47
// give a time; any other id counts as a number.
quint8 GenreFormatPredefini(int id)
{
    if ((id >= 14 && id <= 17) || id == 22)
        return id == 22 ? 3 : 1;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return 2;
    return 0;
}

// Custom numFmt entries take precedence over the built-in kinds of their ids. Each xf is looked up
// as it is read, so only formats listed before it count. xf elements outside cellXfs are ignored.
// No styles part: all cells read as numbers.
FormatsDates LireStyles(const QByteArray& xml)
{
    FormatsDates f;
    if (xml.isEmpty())
        return f;
    QHash<int, quint8> propres;
    QXmlStreamReader x(xml);
    bool dansXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt") {
                const auto a = x.attributes();
                propres.insert(a.value(QLatin1String("numFmtId")).toInt(), GenreCodeFormat(a.value(QLatin1String("formatCode")).toString()));
            } else if (x.name() == u"cellXfs") {
                dansXfs = true;
            } else if (dansXfs && x.name() == u"xf") {
                // At most 65536 cell formats.
                if (f.genre.size() >= 65536)
                    throw abime(QStringLiteral("styles"));
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                f.genre.append(propres.contains(id) ? propres.value(id) : GenreFormatPredefini(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            dansXfs = false;
        }
    }
    VerifierXml(x, QStringLiteral("styles"));
    return f;
}

// Each si in order, so a shared-string index k is the position k here.
QStringList LireChaines(const QByteArray& xml)
{
    QStringList t;
    if (xml.isEmpty())
        return t;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            t.append(TexteRiche(x));
    }
    VerifierXml(x, QStringLiteral("chaînes partagées"));
    return t;
}

// The part of the first sheet, from the workbook and its relationships.
QString PartiePremiereFeuille(Archive& a)
{
    // The first sheet element gives the relationship id, matched by local name whatever its
    // prefix. A sheet without one is a damaged workbook.
    const QByteArray classeur = a.lire(QStringLiteral("xl/workbook.xml"));
    QString id;
    {
        QXmlStreamReader x(classeur);
        while (!x.atEnd() && id.isEmpty()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"sheet") {
                for (const QXmlStreamAttribute& at : x.attributes())
                    if (at.name() == u"id")
                        id = at.value().toString();
                if (id.isEmpty())
                    throw abime(QStringLiteral("classeur"));
            }
        }
        // A broken workbook part is reported as such before "no sheet".
        if (id.isEmpty()) {
            VerifierXml(x, QStringLiteral("classeur"));
            throw abime(QStringLiteral("aucune feuille"));
        }
    }
    const QByteArray liens = a.lire(QStringLiteral("xl/_rels/workbook.xml.rels"));
    QXmlStreamReader x(liens);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Relationship" && x.attributes().value(QLatin1String("Id")) == id)
            return CheminPartie(x.attributes().value(QLatin1String("Target")).toString());
    }
    // When no relationship matches, the usual part name is tried; LireFeuilleXlsx then checks that
    // it exists.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

} // namespace

FeuilleLue LireFeuilleXlsx(const QString& chemin)
{
    if (QFileInfo(chemin).size() > TailleMaxFichier)
        throw Erreur(ErreurClasseur, QStringLiteral("Classeur trop grand"));
    Archive a(chemin);
    if (!a.contient(QStringLiteral("xl/workbook.xml")))
        throw abime(QStringLiteral("xl/workbook.xml absent"));
    const QString partie = PartiePremiereFeuille(a);
    if (!a.contient(partie))
        throw abime(partie);
    // A missing part reads as an empty array: no shared strings, no date formats.
    const QStringList chaines = LireChaines(a.lire(QStringLiteral("xl/sharedStrings.xml")));
    const FormatsDates formats = LireStyles(a.lire(QStringLiteral("xl/styles.xml")));

    FeuilleLue f;
    qint64 derniereColonne = -1;
    QXmlStreamReader x(a.lire(partie));
    // The position of the last cell, for rows and cells that carry no reference.
    qint64 ligne = -1, colonne = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            const QStringView r = x.attributes().value(QLatin1String("r"));
            bool ok = false;
            const qint64 n = r.toLongLong(&ok);
            // A row without a valid number follows the previous one. The column restarts, so its
            // first unreferenced cell lands in column 0.
            ligne = ok && n >= 1 ? n - 1 : ligne + 1;
            colonne = -1;
        } else if (x.name() == u"c") {
            const QXmlStreamAttributes at = x.attributes();
            // Without a reference, a cell goes to the next column of the current row, row 0 before
            // any row.
            qint64 c = colonne + 1, l = qMax<qint64>(ligne, 0);
            if (at.hasAttribute(QLatin1String("r")) && !Reference(at.value(QLatin1String("r")), c, l))
                throw abime(QStringLiteral("référence de cellule"));
            colonne = c;
            ligne = l;
            const QString type = at.value(QLatin1String("t")).toString();
            const int style = at.value(QLatin1String("s")).toInt();
            QString valeur, texte;
            bool enLigne = false;
            // Reads the children up to the end of the cell: v gives the value and "is" the inline
            // text. Anything else, such as a formula, is skipped, so formula cells show the value
            // stored with them.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.name() == u"c")
                    break;
                if (!x.isStartElement())
                    continue;
                if (x.name() == u"v") {
                    valeur = x.readElementText();
                } else if (x.name() == u"is") {
                    texte = TexteRiche(x);
                    enLigne = true;
                } else {
                    x.skipCurrentElement();
                }
            }
            VerifierXml(x, partie);
            // A shared-string index outside the table is thrown, with at most 12 characters of it
            // in the message.
            if (type == u"s") {
                bool ok = false;
                const int k = valeur.toInt(&ok);
                if (!ok || k < 0 || k >= chaines.size())
                    throw abime(QStringLiteral("chaîne partagée %1").arg(valeur.left(12)));
                texte = chaines[k];
            } else if (type == u"inlineStr" || enLigne) {
                // already read
            } else if (type == u"b") {
                // Only "1" is true; any other value gives "0".
                texte = valeur.trimmed() == u"1" ? QStringLiteral("1") : QStringLiteral("0");
            } else if (type == u"str" || type == u"e" || type == u"d") {
                texte = valeur;
            } else if (!valeur.isEmpty()) {
                bool ok = false;
                const double v = valeur.toDouble(&ok);
                if (!ok)
                    throw abime(QStringLiteral("nombre"));
                const quint8 g = style >= 0 && style < formats.genre.size() ? formats.genre[style] : 0;
                texte = g ? TexteDate(v, g & 1, g & 2) : TexteNombre(v);
            }
            Placer(f, ligne, colonne, texte, derniereColonne);
        }
    }
    VerifierXml(x, partie);
    return f;
}

// ---- Binary workbooks -----------------------------------------------------------------------

namespace {

class ClasseurXls
{
public:
    // The constructor never throws: the caller checks code(). The handle stays null when opening
    // fails, and only a set handle is closed.
    explicit ClasseurXls(const QString& chemin)
    {
        m_code = freexl_open(QFile::encodeName(chemin).constData(), &m_h);
    }
    ~ClasseurXls()
    {
        if (m_h)
            freexl_close(m_h);
    }
    ClasseurXls(const ClasseurXls&) = delete;
    ClasseurXls& operator=(const ClasseurXls&) = delete;
    int code() const { return m_code; }
    const void* h() const { return m_h; }

private:
    const void* m_h = nullptr;
    int m_code = FREEXL_OK;
};

// Unlisted library codes are reported with their number in the message.
Erreur ErreurXls(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return Erreur(Erreur::FichierIntrouvable, QStringLiteral("Fichier introuvable"));
    case FREEXL_INSUFFICIENT_MEMORY: return Erreur(7, QStringLiteral("Mémoire insuffisante"));
    case FREEXL_BIFF_PASSWORD: return abime(QStringLiteral("classeur protégé par un mot de passe"));
    default: return abime(QStringLiteral("erreur %1").arg(code));
    }
}

constexpr unsigned char SignatureOle[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

} // namespace

FeuilleLue LireFeuilleXls(const QString& chemin)
{
    ClasseurXls c(chemin);
    if (c.code() != FREEXL_OK)
        throw ErreurXls(c.code());
    unsigned int n = 0;
    if (freexl_get_info(c.h(), FREEXL_BIFF_PASSWORD, &n) == FREEXL_OK && n == FREEXL_BIFF_OBFUSCATED)
        throw ErreurXls(FREEXL_BIFF_PASSWORD);
    if (freexl_get_info(c.h(), FREEXL_BIFF_SHEET_COUNT, &n) != FREEXL_OK || n == 0)
        throw abime(QStringLiteral("aucune feuille"));
    if (const int r = freexl_select_active_worksheet(c.h(), 0); r != FREEXL_OK)
        throw ErreurXls(r);
    unsigned int lignes = 0;
    unsigned short colonnes = 0;
    if (const int r = freexl_worksheet_dimensions(c.h(), &lignes, &colonnes); r != FREEXL_OK)
        throw ErreurXls(r);
    if (qint64(lignes) * colonnes > CellulesMaxFeuille)
        throw Erreur(ErreurClasseur, QStringLiteral("Feuille trop grande (plus de %1 cellules)").arg(CellulesMaxFeuille));
    FeuilleLue f;
    qint64 derniereColonne = -1;
    // Every cell of the rectangle is read; empty ones are left out by Placer.
    for (unsigned int l = 0; l < lignes; ++l)
        for (unsigned short k = 0; k < colonnes; ++k) {
            FreeXL_CellValue v;
            if (const int r = freexl_get_cell_value(c.h(), l, k, &v); r != FREEXL_OK)
                throw ErreurXls(r);
            QString t;
            switch (v.type) {
            case FREEXL_CELL_INT: t = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: t = TexteNombre(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                t = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                break;
            // Library date texts are turned into day/month/year; a text that does not parse is
            // kept as it stands.
            case FREEXL_CELL_DATE: {
                const QDate d = QDate::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd"));
                t = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString::fromUtf8(v.value.text_value);
                break;
            }
            case FREEXL_CELL_DATETIME: {
                const QDateTime d = QDateTime::fromString(QString::fromLatin1(v.value.text_value),
                                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                t = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString::fromUtf8(v.value.text_value);
                break;
            }
            // The first five characters keep hours and minutes when the text starts as HH:MM.
            case FREEXL_CELL_TIME: t = QString::fromUtf8(v.value.text_value).left(5); break;
            default: break;
            }
            Placer(f, l, k, t, derniereColonne);
        }
    return f;
}

// Judges by content, not by suffix. For the first signature, only "workbook not found" means no
// workbook; other failures still give Xls, so reading reports them. A zip must hold
// "xl/workbook.xml"; any Archive error gives Aucun.
GenreClasseur GenreDeClasseur(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return GenreClasseur::Aucun;
    const QByteArray tete = f.read(8);
    if (tete.size() == 8 && memcmp(tete.constData(), SignatureOle, 8) == 0) {
        const void* h = nullptr;
        const int r = freexl_open_info(QFile::encodeName(chemin).constData(), &h);
        if (h)
            freexl_close(h);
        return r == FREEXL_BIFF_WORKBOOK_NOT_FOUND ? GenreClasseur::Aucun : GenreClasseur::Xls;
    }
    if (!tete.startsWith("PK\x03\x04"))
        return GenreClasseur::Aucun;
    // Closed before Archive opens the file again by its path.
    f.close();
    try {
        return Archive(chemin).contient(QStringLiteral("xl/workbook.xml")) ? GenreClasseur::Xlsx : GenreClasseur::Aucun;
    } catch (const Erreur&) {
        return GenreClasseur::Aucun;
    }
}

std::optional<FeuilleLue> LirePremiereFeuille(const QString& chemin)
{
    switch (GenreDeClasseur(chemin)) {
    case GenreClasseur::Xls: return LireFeuilleXls(chemin);
    case GenreClasseur::Xlsx: return LireFeuilleXlsx(chemin);
    case GenreClasseur::Aucun: break;
    }
    // A file named as a workbook that cannot be read as one (cut short,
    // damaged, or of another kind) is one the user meant to import: it is
    // reported, never passed over without a word.
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    // Tells the user which of three cases it is: a zip that could not be read or holds no
    // workbook, the other container without a workbook, or neither kind of file.
    if (suffixe == QLatin1String("xlsx") || suffixe == QLatin1String("xls")) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            throw Erreur(Erreur::PermissionRefusee, f.errorString() + QStringLiteral(" : ") + chemin);
        const QByteArray tete = f.read(8);
        if (tete.startsWith("PK\x03\x04"))
            throw abime(QStringLiteral("archive illisible ou sans classeur"));
        if (tete.size() == 8 && memcmp(tete.constData(), SignatureOle, 8) == 0)
            throw abime(QStringLiteral("aucun classeur dans le document"));
        throw Erreur(ErreurClasseur, QStringLiteral("Ce fichier n'est pas un classeur Excel"));
    }
    // Any other file is not a workbook, and no sheet is returned.
    return std::nullopt;
}
