/*
 * Exports a range of grid rows and columns as a workbook, an HTML table, an XML document or
 * tab-separated text, and reads tab-separated text back into a grid. EtendueGrille or EtendueBloc
 * first lists the exported rows and columns in the grid's numbering, header rows first. Each
 * writer maps them to the model's internal rows and columns through Ligne and Colonne. The
 * workbook and HTML writers also ask Occupations which merged blocks survive the export. Files
 * other than the workbook go through a save file; the workbook is written to a neighbour file that
 * replaces the target only once it is complete.
 */
#include "platform/FormatsEchange.h"

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "platform/ModeleGrille.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringEncoder>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <cmath>
#include <unistd.h>
#include <optional>

namespace {

// The internal row and column of a cell numbered as the grid numbers them.
int Interne(int n, int entetes)
{
    // Grid numbers from 1 land after the `entetes` header rows, 0 is internal 0, and −1000 + k
    // lands at k. With 2 header rows, row 1 is internal 2 and −999 is internal 1.
    if (n >= 1)
        return entetes + n - 1;
    if (n == 0)
        return 0;
    return n + 1000;
}

int Ligne(const ModeleGrille& m, int l) { return Interne(l, m.H); }
int Colonne(const ModeleGrille& m, int c) { return Interne(c, m.W); }

[[noreturn]] void EchecEcriture(const QString& chemin, const QString& raison)
{
    throw Erreur(Erreur::ErreurEntreeSortie, QStringLiteral("%1 : %2").arg(raison, chemin));
}

void EcrireOctets(const QString& chemin, const QByteArray& o)
{
    FichierSur::autoriserEcriture(chemin);
    // QSaveFile writes a temporary file and renames it over the target only at commit, so a failed
    // write leaves the old file. An open failure is reported as a refused permission, a short
    // write or failed commit as an input/output error.
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("%1 : %2").arg(f.errorString(), chemin));
    if (f.write(o) != o.size() || !f.commit())
        EchecEcriture(chemin, f.errorString());
}

// Where each cell of the extent stands among the spans: a plain cell, the
// first cell of a span (with its extent in rows and columns of the export)
// or a cell that a span covers.
struct Occupation
{
    QVector<int> rangLigne, rangColonne;   // internal row or column -> place in the export, -1 when absent
    // QPoint holds the span's columns in x and its rows in y.
    QHash<qint64, QPoint> ancres;          // (place row, place column) -> span size (columns x, rows y)
    // Cells, in export places, lying under an anchor other than the anchor itself; writers skip
    // them.
    QSet<qint64> couvertes;

    // Puts the row in the high 32 bits and the column in the low 32: (2, 3) gives
    // 0x0000000200000003.
    static qint64 cle(int r, int c) { return (qint64(r) << 32) | quint32(c); }
};

Occupation Occupations(const ModeleGrille& m, const EtendueExport& e)
{
    Occupation o;
    // Every internal row and column starts absent; only exported ones get their place in the
    // export.
    o.rangLigne.fill(-1, m.lignes());
    o.rangColonne.fill(-1, m.colonnes());
    for (int r = 0; r < e.lignes.size(); ++r) {
        const int i = Ligne(m, e.lignes[r]);
        if (i >= 0 && i < m.lignes())
            o.rangLigne[i] = r;
    }
    for (int c = 0; c < e.colonnes.size(); ++c) {
        const int j = Colonne(m, e.colonnes[c]);
        if (j >= 0 && j < m.colonnes())
            o.rangColonne[j] = c;
    }
    for (const Fusion& f : m.fusions) {
        // Only spans whose every row and column is exported, in one run.
        const int r0 = o.rangLigne.value(f.i, -1), c0 = o.rangColonne.value(f.j, -1);
        // A span whose first cell is not exported is dropped, and 1 × 1 spans stay plain cells.
        if (r0 < 0 || c0 < 0 || (f.nbI == 1 && f.nbJ == 1))
            continue;
        bool suite = true;
        // Each following row and column must come right after the previous one in the export. For
        // a span over rows 4 to 6 with row 5 left out, the run breaks and its cells are written
        // one by one.
        for (int k = 1; k < f.nbI && suite; ++k)
            suite = o.rangLigne.value(f.i + k, -1) == r0 + k;
        for (int k = 1; k < f.nbJ && suite; ++k)
            suite = o.rangColonne.value(f.j + k, -1) == c0 + k;
        if (!suite)
            continue;
        o.ancres.insert(Occupation::cle(r0, c0), QPoint(f.nbJ, f.nbI));
        for (int a = 0; a < f.nbI; ++a)
            for (int b = 0; b < f.nbJ; ++b)
                if (a || b)
                    o.couvertes.insert(Occupation::cle(r0 + a, c0 + b));
    }
    return o;
}

QString Echappe(const QString& t)
{
    QString h = t.toHtmlEscaped();
    // CRLF is replaced first, so it makes one break and not two.
    h.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    h.replace(u'\n', QLatin1String("<br>"));
    h.replace(u'\r', QLatin1String("<br>"));
    return h;
}

QString CouleurHtml(qint32 c)
{
    // The low byte is red: 0x0000FF gives #ff0000, and 0xFF0000 gives #0000ff.
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QChar(u'0'))
        .arg((c >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((c >> 16) & 0xFF, 2, 16, QChar(u'0'));
}

// The inline style of a cell.
QString StyleHtml(const FormatCellule& f)
{
    QStringList s;
    if (f.police)
        s << QStringLiteral("font-family:'%1'").arg(QString(*f.police).remove(u'\'').remove(u'"').remove(u';'));
    if (f.taille)
        s << QStringLiteral("font-size:%1pt").arg(*f.taille);
    if (f.gras.value_or(false))
        s << QStringLiteral("font-weight:bold");
    if (f.italique.value_or(false))
        s << QStringLiteral("font-style:italic");
    if (f.souligne.value_or(false) || f.barre.value_or(false))
        s << QStringLiteral("text-decoration:%1%2")
                 .arg(f.souligne.value_or(false) ? QStringLiteral("underline ") : QString(),
                      f.barre.value_or(false) ? QStringLiteral("line-through") : QString());
    if (f.couleurTexte)
        s << QStringLiteral("color:%1").arg(CouleurHtml(*f.couleurTexte));
    if (f.couleurFond)
        s << QStringLiteral("background-color:%1").arg(CouleurHtml(*f.couleurFond));
    // Standard horizontal alignment writes nothing. Vertical alignment is middle when unset.
    switch (f.alignement.value_or(AlignementH::Standard)) {
    case AlignementH::Gauche: s << QStringLiteral("text-align:left"); break;
    case AlignementH::Centre: s << QStringLiteral("text-align:center"); break;
    case AlignementH::Droite: s << QStringLiteral("text-align:right"); break;
    case AlignementH::Standard: break;
    }
    switch (f.alignementV.value_or(AlignementV::Centre)) {
    case AlignementV::Haut: s << QStringLiteral("vertical-align:top"); break;
    case AlignementV::Bas: s << QStringLiteral("vertical-align:bottom"); break;
    case AlignementV::Centre: s << QStringLiteral("vertical-align:middle"); break;
    }
    static const char* cotes[4] = {"left", "top", "right", "bottom"};
    // Any positive border style becomes a 1-pixel solid line in its colour; the kind of line is
    // not kept in HTML.
    for (int k = 0; k < 4; ++k)
        if (f.bordures[k] && f.bordures[k]->style > 0)
            s << QStringLiteral("border-%1:1px solid %2").arg(QLatin1String(cotes[k]), CouleurHtml(f.bordures[k]->couleur));
    return s.join(u';');
}

QString Quoter(const QString& t)
{
    // Only text holding a tab or a line break, or starting with a quote, is quoted, with inner
    // quotes doubled. a"b stays as it is, and "x becomes """x"; DecouperTexteTabule reads both
    // back unchanged.
    if (!t.contains(u'\t') && !t.contains(u'\n') && !t.contains(u'\r') && !t.startsWith(u'"'))
        return t;
    QString q = t;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

// The decimal numbers written to a workbook as numbers: they read back as
// the same text.
bool NombreSimple(const QString& t)
{
    // 12.5 and -3 match, while 12.50, 007, 1e5 and 1,5 do not, since they would not read back as
    // the same text.
    static const QRegularExpression motif(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.[0-9]{1,15})?$"));
    return t.size() <= 32 && motif.match(t).hasMatch() && !(t.contains(u'.') && t.endsWith(u'0'));
}

// The number a cell holds for a workbook: the value of a number cell, or a
// plain decimal text; nullopt for a text.
std::optional<double> ValeurNombre(const ModeleGrille& m, int i, int j, const QString& affiche, const FormatCellule& f)
{
    // A number cell's own text is read with a comma taken as the decimal point, so "3,5" gives
    // 3.5. Infinities and unreadable text fall through to the shown text.
    if (*f.genre == GenreCellule::Nombre) {
        bool ok = false;
        const double v = m.cellule(i, j).texte.trimmed().replace(u',', u'.').toDouble(&ok);
        if (ok && std::isfinite(v))
            return v;
    }
    if (NombreSimple(affiche))
        return affiche.toDouble();
    return std::nullopt;
}

lxw_color_t CouleurXlsx(qint32 c)
{
    // Swaps the red and blue bytes: the value keeps red in the low byte, while lxw_color_t is
    // 0xRRGGBB. 0x0000FF becomes 0xFF0000.
    return lxw_color_t(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

lxw_format* FormatXlsx(lxw_workbook* wb, const FormatCellule& f, bool entete)
{
    // The format belongs to the workbook and is freed with it. The caller keeps one per appearance
    // rather than adding one per cell.
    lxw_format* x = workbook_add_format(wb);
    if (f.police)
        format_set_font_name(x, f.police->toUtf8().constData());
    if (f.taille)
        format_set_font_size(x, *f.taille);
    if (f.gras.value_or(false))
        format_set_bold(x);
    if (f.italique.value_or(false))
        format_set_italic(x);
    if (f.souligne.value_or(false))
        format_set_underline(x, LXW_UNDERLINE_SINGLE);
    if (f.barre.value_or(false))
        format_set_font_strikeout(x);
    // Black text and white fill are left unset, so those cells keep the spreadsheet's defaults.
    if (f.couleurTexte && *f.couleurTexte != 0)
        format_set_font_color(x, CouleurXlsx(*f.couleurTexte));
    if (f.couleurFond && *f.couleurFond != 0xFFFFFF)
        format_set_bg_color(x, CouleurXlsx(*f.couleurFond));
    // Header cells are centred both ways, whatever their own alignment.
    if (entete) {
        format_set_align(x, LXW_ALIGN_CENTER);
        format_set_align(x, LXW_ALIGN_VERTICAL_CENTER);
    } else {
        switch (f.alignement.value_or(AlignementH::Standard)) {
        case AlignementH::Gauche: format_set_align(x, LXW_ALIGN_LEFT); break;
        case AlignementH::Centre: format_set_align(x, LXW_ALIGN_CENTER); break;
        case AlignementH::Droite: format_set_align(x, LXW_ALIGN_RIGHT); break;
        case AlignementH::Standard: break;
        }
        switch (f.alignementV.value_or(AlignementV::Centre)) {
        case AlignementV::Haut: format_set_align(x, LXW_ALIGN_VERTICAL_TOP); break;
        case AlignementV::Bas: format_set_align(x, LXW_ALIGN_VERTICAL_BOTTOM); break;
        case AlignementV::Centre: format_set_align(x, LXW_ALIGN_VERTICAL_CENTER); break;
        }
    }
    if (f.multiligne.value_or(false))
        format_set_text_wrap(x);
    using Cote = void (*)(lxw_format*, uint8_t);
    using CouleurCote = void (*)(lxw_format*, lxw_color_t);
    static const Cote cotes[4] = {format_set_left, format_set_top, format_set_right, format_set_bottom};
    static const CouleurCote couleurs[4] = {format_set_left_color, format_set_top_color, format_set_right_color,
                                            format_set_bottom_color};
    for (int k = 0; k < 4; ++k)
        if (f.bordures[k] && f.bordures[k]->style > 0) {
            // A style whose last digit is 1 is a thin line; any other positive style is dashed.
            cotes[k](x, f.bordures[k]->style % 10 == 1 ? LXW_BORDER_THIN : LXW_BORDER_DASHED);
            if (f.bordures[k]->couleur)
                couleurs[k](x, CouleurXlsx(f.bordures[k]->couleur));
        }
    return x;
}

// The name of a file written beside `chemin`, removed unless kept. It is
// made as the program makes all its files, so that the export that takes
// its name gets the same rights as the others.
class FichierVoisin
{
public:
    // The descriptor from CreerFichierVoisin is closed at once; only the name is kept, for the
    // workbook library to write to.
    explicit FichierVoisin(const QString& chemin) { ::close(CreerFichierVoisin(chemin, m_nom)); }
    ~FichierVoisin()
    {
        // Unless remplacer returned, the neighbour file is removed, also when an exception leaves
        // EcrireClasseur.
        if (!m_garde)
            QFile::remove(m_nom);
    }
    FichierVoisin(const FichierVoisin&) = delete;
    FichierVoisin& operator=(const FichierVoisin&) = delete;
    QString nom() const { return m_nom; }
    void remplacer(const QString& cible)
    {
        RemplacerFichier(m_nom, cible);
        m_garde = true;
    }

private:
    QString m_nom;
    bool m_garde = false;
};

class Classeur
{
public:
    explicit Classeur(const QString& chemin) : m_wb(workbook_new(QFile::encodeName(chemin).constData()))
    {
        if (!m_wb)
            throw Erreur(7, QStringLiteral("Mémoire insuffisante"));
    }
    ~Classeur()
    {
        // Closing in the destructor frees the workbook when an error leaves early. fermer sets the
        // pointer to null, so the destructor never closes it a second time.
        if (m_wb)
            workbook_close(m_wb);
    }
    Classeur(const Classeur&) = delete;
    Classeur& operator=(const Classeur&) = delete;
    lxw_workbook* wb() const { return m_wb; }
    lxw_error fermer()
    {
        const lxw_error r = workbook_close(m_wb);
        m_wb = nullptr;
        return r;
    }

private:
    lxw_workbook* m_wb;
};

} // namespace

// Header rows are numbered −1000 + k. They count only while the column headers show.
int NombreLignesEnteteVisibles(const Grille& g)
{
    if (!g.entetesColonnesVisibles())
        return 0;
    int n = 0;
    for (int k = 0; k < g.nombreLignesEntete(); ++k)
        n += g.ligneMasquee(-1000 + k) ? 0 : 1;
    return n;
}

EtendueExport EtendueGrille(const Grille& g, bool entetes, bool sansMasquees)
{
    EtendueExport e;
    if (entetes && g.entetesColonnesVisibles())
        for (int k = 0; k < g.nombreLignesEntete(); ++k)
            if (!g.ligneMasquee(-1000 + k))
                e.lignes.append(-1000 + k);
    // Header rows come first, so the places below lignesEntete are headers in every writer.
    e.lignesEntete = e.lignes.size();
    for (int l = 1; l <= g.nombreLignes(); ++l)
        if (!sansMasquees || !g.ligneMasquee(l))
            e.lignes.append(l);
    for (int c = 1; c <= g.nombreColonnes(); ++c)
        if (!sansMasquees || !g.colonneMasquee(c))
            e.colonnes.append(c);
    return e;
}

EtendueExport EtendueBloc(const Grille& g, const Plage& p)
{
    EtendueExport e;
    // A ligne1 of −1 takes every row; otherwise the block is clamped to 1 to nombreLignes, so rows
    // 0 to 500 of a 100-row grid give 1 to 100. Columns work the same way with col1.
    const int l1 = p.ligne1 == -1 ? 1 : qMax(1, p.ligne1), l2 = p.ligne1 == -1 ? g.nombreLignes() : qMin(g.nombreLignes(), p.ligne2);
    const int c1 = p.col1 == -1 ? 1 : qMax(1, p.col1), c2 = p.col1 == -1 ? g.nombreColonnes() : qMin(g.nombreColonnes(), p.col2);
    for (int l = l1; l <= l2; ++l)
        e.lignes.append(l);
    for (int c = c1; c <= c2; ++c)
        e.colonnes.append(c);
    return e;
}

// ---- Workbook -------------------------------------------------------------------------------

void EcrireClasseur(const Grille& g, const EtendueExport& e, const QString& chemin, const QString& feuille)
{
    const ModeleGrille& m = *g.modele();
    // Declared before the workbook, so on an error the workbook is closed first and the neighbour
    // file removed after it.
    FichierVoisin voisin(chemin);
    Classeur classeur(voisin.nom());
    lxw_worksheet* ws = workbook_add_worksheet(classeur.wb(), feuille.toUtf8().constData());
    if (!ws)
        EchecEcriture(chemin, QStringLiteral("Nom de feuille refusé"));

    // Heights are stored in twips, 20 to a point.
    worksheet_set_default_row(ws, m.hauteurDefaut / 20.0, LXW_FALSE);
    for (int c = 0; c < e.colonnes.size(); ++c) {
        const int j = Colonne(m, e.colonnes[c]);
        // A negative stored width means the default. Twips / 15 gives pixels, then minus 5 and / 7
        // gives the spreadsheet's width units: 1440 twips → 96 px → 13.
        const int twips = m.largeurs[j] >= 0 ? m.largeurs[j] : m.largeurDefaut;
        lxw_row_col_options o{};
        o.hidden = m.colonneCachee[j] ? 1 : 0;
        worksheet_set_column_opt(ws, lxw_col_t(c), lxw_col_t(c), qMax(0.0, (twips / 15.0 - 5) / 7.0), nullptr, &o);
    }

    const Occupation occ = Occupations(m, e);
    QHash<int, lxw_format*> formats;      // by the cell's look
    QHash<int, lxw_format*> formatsEntete;
    for (int r = 0; r < e.lignes.size(); ++r) {
        const bool entete = r < e.lignesEntete;
        const int i = Ligne(m, e.lignes[r]);
        // Header rows take a fixed 500 twips, which is 25 points. A row is set only when it is a
        // header, differs from the default or is hidden.
        const int hauteur = entete ? 500 : (m.hauteurs[i] >= 0 ? m.hauteurs[i] : m.hauteurDefaut);
        if (entete || hauteur != m.hauteurDefaut || m.ligneCachee[i]) {
            lxw_row_col_options o{};
            o.hidden = !entete && m.ligneCachee[i] ? 1 : 0;
            worksheet_set_row_opt(ws, lxw_row_t(r), hauteur / 20.0, nullptr, &o);
        }
        for (int c = 0; c < e.colonnes.size(); ++c) {
            const qint64 cle = Occupation::cle(r, c);
            // Covered cells are skipped; their anchor's merged range covers them.
            if (occ.couvertes.contains(cle))
                continue;
            const int j = Colonne(m, e.colonnes[c]);
            const int k = m.indiceApparence(i, j);
            QHash<int, lxw_format*>& cache = entete ? formatsEntete : formats;
            // A reference into the cache, so a new appearance index makes its format once and
            // stores it. Header and body caches stay apart because headers are centred.
            lxw_format*& x = cache[k];
            const Apparence& a = m.apparenceIndice(k);
            if (!x)
                x = FormatXlsx(classeur.wb(), a.format, entete);
            const QString t = m.texteAffiche(i, j);
            const QByteArray u = t.toUtf8();
            // A number goes as a number whatever row holds it (a totals row
            // among the header rows, a merged block): a spreadsheet's
            // formulas count it.
            const std::optional<double> v = t.isEmpty() ? std::nullopt : ValeurNombre(m, i, j, t, a.format);
            const auto ancre = occ.ancres.constFind(cle);
            lxw_error err = LXW_NO_ERROR;
            if (ancre != occ.ancres.constEnd()) {
                // The block is written as a text; its first cell then takes
                // the number, in the block's format.
                err = worksheet_merge_range(ws, lxw_row_t(r), lxw_col_t(c), lxw_row_t(r + ancre->y() - 1),
                                            lxw_col_t(c + ancre->x() - 1), v ? "" : u.constData(), x);
                // The number then takes the first cell of the block, with the block's format.
                if (err == LXW_NO_ERROR && v)
                    err = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *v, x);
            } else if (t.isEmpty()) {
                // An empty cell outside a block writes nothing.
                continue;
            } else if (v) {
                err = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *v, x);
            } else {
                err = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), u.constData(), x);
            }
            if (err != LXW_NO_ERROR)
                EchecEcriture(chemin, QString::fromUtf8(lxw_strerror(err)));
        }
    }
    // The file is complete only when closing succeeds, and only then does it replace the target.
    if (const lxw_error err = classeur.fermer(); err != LXW_NO_ERROR)
        EchecEcriture(chemin, QString::fromUtf8(lxw_strerror(err)));
    voisin.remplacer(chemin);
}

// ---- HTML, XML, text ------------------------------------------------------------------------

QString TableHtml(const Grille& g, const EtendueExport& e)
{
    const ModeleGrille& m = *g.modele();
    const Occupation occ = Occupations(m, e);
    QString h;
    // Reserves about 40 characters per cell.
    h.reserve(e.lignes.size() * e.colonnes.size() * 40);
    h += QLatin1String("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" style=\"border-collapse:collapse\">\n");
    for (int r = 0; r < e.lignes.size(); ++r) {
        const bool entete = r < e.lignesEntete;
        // With two header rows, row 0 opens thead and row 2 closes it and opens tbody. With none,
        // row 0 opens tbody directly.
        if (r == 0 && entete)
            h += QLatin1String("<thead>\n");
        if (r == e.lignesEntete)
            h += QLatin1String(r ? "</thead>\n<tbody>\n" : "<tbody>\n");
        h += QLatin1String("<tr>");
        const int i = Ligne(m, e.lignes[r]);
        for (int c = 0; c < e.colonnes.size(); ++c) {
            const qint64 cle = Occupation::cle(r, c);
            if (occ.couvertes.contains(cle))
                continue;
            const int j = Colonne(m, e.colonnes[c]);
            const char* balise = entete ? "th" : "td";
            h += u'<' + QLatin1String(balise);
            if (const auto a = occ.ancres.constFind(cle); a != occ.ancres.constEnd()) {
                if (a->x() > 1)
                    h += QStringLiteral(" colspan=\"%1\"").arg(a->x());
                if (a->y() > 1)
                    h += QStringLiteral(" rowspan=\"%1\"").arg(a->y());
            }
            // Header cells take no inline style. The style is escaped again because it sits inside
            // an attribute.
            if (!entete)
                h += QLatin1String(" style=\"") + StyleHtml(m.apparence(i, j).format).toHtmlEscaped() + u'"';
            h += u'>' + Echappe(m.texteAffiche(i, j)) + QLatin1String("</") + QLatin1String(balise) + u'>';
        }
        h += QLatin1String("</tr>\n");
    }
    if (!e.lignes.isEmpty())
        h += QLatin1String(e.lignesEntete == e.lignes.size() ? "</thead>\n" : "</tbody>\n");
    h += QLatin1String("</table>\n");
    return h;
}

void EcrireHtml(const Grille& g, const EtendueExport& e, const QString& chemin)
{
    const QString page = QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Pelmaradine</title>\n"
                                       "</head>\n<body>\n")
                       + TableHtml(g, e) + QLatin1String("</body>\n</html>\n");
    EcrireOctets(chemin, page.toUtf8());
}

void EcrireXml(const Grille& g, const EtendueExport& e, const QString& chemin, const QString& racine,
               const QString& collection)
{
    const ModeleGrille& m = *g.modele();
    QByteArray o;
    QXmlStreamWriter x(&o);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(racine.isEmpty() ? QStringLiteral("Pelmaradine") : racine);
    QStringList entetes;
    // Each column's heading is its text in header row 0 when the model has header rows; an empty
    // heading is left out of the cell.
    for (int c : e.colonnes)
        entetes.append(m.H > 0 ? g.texte(c, 0) : QString());
    for (int l : e.lignes) {
        x.writeStartElement(collection.isEmpty() ? QStringLiteral("Ligne") : collection);
        // numero is the grid number, so header rows show as −1000 + k.
        x.writeAttribute(QStringLiteral("numero"), QString::number(l));
        const int i = Ligne(m, l);
        for (int k = 0; k < e.colonnes.size(); ++k) {
            x.writeStartElement(QStringLiteral("Cellule"));
            x.writeAttribute(QStringLiteral("colonne"), QString::number(e.colonnes[k]));
            if (!entetes[k].isEmpty())
                x.writeAttribute(QStringLiteral("entete"), entetes[k]);
            x.writeCharacters(m.texteAffiche(i, Colonne(m, e.colonnes[k])));
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    // Writer errors are checked once, at the end.
    if (x.hasError())
        EchecEcriture(chemin, QStringLiteral("XML"));
    EcrireOctets(chemin, o);
}

QString TexteTabule(const Grille& g, const EtendueExport& e)
{
    const ModeleGrille& m = *g.modele();
    QString t;
    for (int l : e.lignes) {
        const int i = Ligne(m, l);
        for (int k = 0; k < e.colonnes.size(); ++k) {
            if (k)
                t += u'\t';
            t += Quoter(m.texteAffiche(i, Colonne(m, e.colonnes[k])));
        }
        // Every row ends in CRLF, the last one too.
        t += QLatin1String("\r\n");
    }
    return t;
}

void EcrireTexte(const Grille& g, const EtendueExport& e, const QString& chemin)
{
    // The text file is written in windows-1252.
    QStringEncoder enc("windows-1252", QStringEncoder::Flag::Default);
    const QByteArray o = enc.encode(TexteTabule(g, e));
    EcrireOctets(chemin, o);
}

QMimeData* DonneesPressePapier(const Grille& g, const EtendueExport& e)
{
    // The caller takes the returned object; QClipboard::setMimeData takes ownership of it.
    auto* d = new QMimeData;
    d->setText(TexteTabule(g, e));
    d->setHtml(QLatin1String("<html><head><meta charset=\"utf-8\"></head><body>\n") + TableHtml(g, e)
               + QLatin1String("</body></html>\n"));
    return d;
}

QVector<QStringList> DecouperTexteTabule(const QString& t)
{
    QVector<QStringList> lignes;
    QStringList ligne;
    QString cellule;
    const qsizetype n = t.size();
    qsizetype k = 0;
    // A quote opens a quoted cell only at the start of a cell; anywhere else it is plain text.
    bool debutCellule = true;
    auto finCellule = [&] {
        ligne.append(cellule);
        cellule.clear();
        debutCellule = true;
    };
    while (k < n) {
        const QChar ch = t[k];
        if (debutCellule && ch == u'"') {
            // A quoted cell: up to the lone closing quote.
            ++k;
            while (k < n) {
                if (t[k] == u'"') {
                    // A doubled quote inside a quoted cell stands for one quote.
                    if (k + 1 < n && t[k + 1] == u'"') {
                        cellule += u'"';
                        k += 2;
                        continue;
                    }
                    ++k;
                    break;
                }
                cellule += t[k++];
            }
            // Any characters after the closing quote, up to the next tab or line break, join the
            // same cell.
            debutCellule = false;
            continue;
        }
        debutCellule = false;
        if (ch == u'\t') {
            finCellule();
        } else if (ch == u'\r' || ch == u'\n') {
            finCellule();
            lignes.append(ligne);
            ligne.clear();
            // CRLF counts as one break; a lone CR or LF each end a row, and a blank line gives a
            // row of one empty cell.
            if (ch == u'\r' && k + 1 < n && t[k + 1] == u'\n')
                ++k;
        } else {
            cellule += ch;
        }
        ++k;
    }
    // A text ending in a line break adds no empty row, while "a\t" gives the row ["a", ""]; an
    // empty text gives no rows.
    if (!debutCellule || !ligne.isEmpty()) {
        finCellule();
        lignes.append(ligne);
    }
    return lignes;
}

void RemplirDepuisFeuille(Grille& g, const FeuilleLue& f)
{
    int colonnes = 0;
    for (const QStringList& l : f)
        colonnes = qMax(colonnes, int(l.size()));
    SuspensionAffichage suspension(g);
    g.effacerTextes();
    // The widest row sets the column count, and the grid keeps at least one row and one column,
    // even for an empty sheet.
    g.definirNombreLignes(qMax(1, int(f.size())));
    g.definirNombreColonnes(qMax(1, colonnes));
    for (int l = 0; l < f.size(); ++l)
        for (int c = 0; c < f[l].size(); ++c)
            if (!f[l][c].isEmpty())
                g.definirTexte(c + 1, l + 1, f[l][c]);
}
