/*
 * Turns header and footer codes into lines of text pieces, lays a grid out on paper and prints it.
 * MiseEnPageGrille's constructor measures everything in twips (1440 to the inch): it reads the
 * paper size and the grid's print settings, then chooses the scale, cuts the printed columns into
 * bands and the printed rows into pages, and fixes the range of pages to print. dessinerPage then
 * paints one page: its header, its footer and its part of the table. ImprimerFeuilleSur scales
 * twips to the printer's resolution and asks for each page in turn, with one OutilsPage kept for
 * the whole print.
 */
#include "platform/ImpressionGrille.h"

#include "core/Dialogues.h"
#include "platform/Grille.h"
#include "platform/GrilleDessin.h"
#include "platform/Imprimante.h"
#include "platform/ModeleGrille.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QSet>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// 1440 twips to the inch over 72 points to the inch gives 20 twips per point.
constexpr double TwipsParPoint = 20;
// One screen pixel (96 to the inch) on the page: pen widths, text insets.
constexpr double TwipsParPixel = 1440.0 / 96.0;

// ---- Codes ---------------------------------------------------------------------------

class Analyse
{
public:
    // m_codes is a reference, so the string must outlive the Analyse; AnalyserCodesImpression
    // keeps it alive for the single call. Text starts in Arial 10 on one empty line.
    explicit Analyse(const QString& codes) : m_codes(codes)
    {
        m_police.setFamily(QStringLiteral("Arial"));
        m_police.setPointSizeF(10);
        m_lignes.resize(1);
    }

    // Walks the codes once: "//" is a slash, "/n" a new line, "/l", "/c" and "/r" pick the left,
    // centre or right zone, "/p" is the page number, "/pc" the page count, and "/f…" a font code.
    // Example: "Page /p of /pc" gives the pieces Texte "Page ", Page, Texte " of ", NombrePages.
    QVector<LigneEntete> lire()
    {
        const int n = static_cast<int>(m_codes.size());
        int k = 0;
        while (k < n) {
            const QChar c = m_codes.at(k);
            // A slash at the very end stays as text.
            if (c != u'/' || k + 1 >= n) {
                m_texte += c;
                ++k;
                continue;
            }
            const QChar d = m_codes.at(k + 1);
            if (d == u'/') {
                m_texte += u'/';
                k += 2;
            } else if (d == u'n') {
                ligneSuivante();
                k += 2;
            } else if (d == u'l' || d == u'c' || d == u'r') {
                vider();
                m_zone = d == u'l' ? 0 : d == u'c' ? 1 : 2;
                k += 2;
            } else if (d == u'p') {
                // A "c" right after "/p" is always read as the count code.
                const bool total = k + 2 < n && m_codes.at(k + 2) == u'c';
                ajouter(total ? MorceauEntete::Genre::NombrePages : MorceauEntete::Genre::Page, QString());
                k += total ? 3 : 2;
            } else if (d == u'f' && police(k)) {
                continue;
            } else {
                m_texte += c;
                ++k;
            }
        }
        // The last line records the font in force at the end, which sets its height when it is
        // empty.
        vider();
        m_lignes.last().police = m_police;
        return m_lignes;
    }

private:
    // A font code at k: applied, k moved past it; false when it is not one.
    bool police(int& k)
    {
        const int n = static_cast<int>(m_codes.size());
        // Every font code needs at least four characters: slash, "f", letter, value.
        if (k + 3 >= n)
            return false;
        const QChar e = m_codes.at(k + 2), v = m_codes.at(k + 3);
        if (e == u'n' || e == u'z') {
            if (v != u'"')
                return false;
            // The closing quote is searched from the first character of the value, so an empty
            // value is allowed.
            const int fin = static_cast<int>(m_codes.indexOf(u'"', k + 4));
            if (fin < 0)
                return false;
            const QString valeur = m_codes.mid(k + 4, fin - k - 4);
            // Flushing first keeps the text written so far in the old font.
            vider();
            if (e == u'n') {
                // A blank family keeps the current one.
                if (!valeur.trimmed().isEmpty())
                    m_police.setFamily(valeur.trimmed());
            } else {
                bool ok = false;
                // The C locale wants a decimal point, so "10,5" fails and leaves the size
                // unchanged. A size of 2000 becomes 1000, and a size of 0 is ignored but its code
                // is still consumed.
                const double taille = QLocale::c().toDouble(valeur.trimmed(), &ok);
                if (ok && taille > 0)
                    m_police.setPointSizeF(qBound(1.0, taille, 1000.0));
            }
            k = fin + 1;
            return true;
        }
        if ((e == u'b' || e == u'i' || e == u'u') && (v == u'0' || v == u'1')) {
            vider();
            const bool oui = v == u'1';
            if (e == u'b')
                m_police.setBold(oui);
            else if (e == u'i')
                m_police.setItalic(oui);
            else
                m_police.setUnderline(oui);
            k += 4;
            return true;
        }
        return false;
    }

    void ajouter(MorceauEntete::Genre genre, const QString& texte)
    {
        vider();
        // m_zone is always 0, 1 or 2, the index into the line's zones.
        m_lignes.last().zones[m_zone].append({genre, texte, m_police});
    }

    void vider()
    {
        if (m_texte.isEmpty())
            return;
        m_lignes.last().zones[m_zone].append({MorceauEntete::Genre::Texte, m_texte, m_police});
        m_texte.clear();
    }

    void ligneSuivante()
    {
        vider();
        // The line being closed records the font in force, used for its height if it holds
        // nothing.
        m_lignes.last().police = m_police;
        m_lignes.append(LigneEntete{});
    }

    const QString& m_codes;
    QVector<LigneEntete> m_lignes;
    QFont m_police;
    QString m_texte;
    int m_zone = 0;
};

// ---- Sizes ---------------------------------------------------------------------------

int HauteurInterne(const ModeleGrille& m, int i)
{
    // Row indexes count header rows first; a negative height means the default, which for a header
    // row (i < H) is the header default.
    const int h = m.hauteurs[i];
    return h >= 0 ? h : (i < m.H ? m.hauteurEnteteDefaut : m.hauteurDefaut);
}

int LargeurInterne(const ModeleGrille& m, int j)
{
    // Same rule for columns, with W header columns first.
    const int l = m.largeurs[j];
    return l >= 0 ? l : (j < m.W ? m.largeurEnteteDefaut : m.largeurDefaut);
}

// The span a cell belongs to, set by the screen or made by merging; the
// merged runs looked up among those of the cell's row on the page.
const Fusion* FusionDe(const ModeleGrille& m, const QHash<int, QVector<const Fusion*>>& fusionsAuto, int i, int j)
{
    // The screen's own span wins over any span made by merging.
    if (const Fusion* f = m.fusionEn(i, j))
        return f;
    if (const auto it = fusionsAuto.constFind(i); it != fusionsAuto.cend())
        for (const Fusion* f : *it)
            if (f->contient(i, j))
                return f;
    return nullptr;
}

QString TexteMorceau(const MorceauEntete& morceau, int numero, int total)
{
    switch (morceau.genre) {
    case MorceauEntete::Genre::Page: return QString::number(numero);
    case MorceauEntete::Genre::NombrePages: return QString::number(total);
    default: return morceau.texte;
    }
}

} // namespace

QVector<LigneEntete> AnalyserCodesImpression(const QString& codes)
{
    return Analyse(codes).lire();
}

// ---- Layout ---------------------------------------------------------------------------

MiseEnPageGrille::MiseEnPageGrille(const Grille& g, const QPageSize& papier) : m_grille(g)
{
    const ModeleGrille& m = *g.modele();
    const ReglagesImpression& r = g.reglagesImpression();

    // A paper of unknown size counts as A4, about 11906 by 16838 twips.
    const QSizeF points = papier.isValid() ? papier.size(QPageSize::Point) : QPageSize(QPageSize::A4).size(QPageSize::Point);
    m_largeur = points.width() * TwipsParPoint;
    m_hauteur = points.height() * TwipsParPoint;
    // Orientation 2 is landscape, as ImprimerFeuilleSur maps it too; the sides swap whenever the
    // orientation disagrees with the paper's shape.
    if ((r.orientation == 2) != (m_largeur > m_hauteur))
        std::swap(m_largeur, m_hauteur);

    m_entete = AnalyserCodesImpression(r.entete);
    m_pied = AnalyserCodesImpression(r.pied);
    // An empty text reserves no height, although its analysis still holds one line.
    m_hauteurEntete = r.entete.isEmpty() ? 0 : hauteurLignes(m_entete);
    m_hauteurPied = r.pied.isEmpty() ? 0 : hauteurLignes(m_pied);

    // The room of the table: inside the margins (a margin below 0 counts as
    // the paper's edge), below the header and above the footer.
    m_gauche = qMax(0, r.margeGauche);
    // The room always stays at least one twip wide and high, so the scale and layout below never
    // divide by zero or less.
    m_droite = qMax(m_gauche + 1, m_largeur - qMax(0, r.margeDroite));
    m_haut = qMax(0, r.margeHaut) + m_hauteurEntete;
    m_bas = qMax(m_haut + 1, m_hauteur - qMax(0, r.margeBas) - m_hauteurPied);

    // What prints: the header rows and columns shown, then the data rows and
    // columns of the range, hidden ones left out.
    if (r.entetesColonnes && m.entetesColonnesVisibles)
        for (int i = 0; i < m.H; ++i)
            if (!m.ligneCachee[i] && HauteurInterne(m, i) > 0)
                m_lignesEntete.append(i);
    if (r.entetesLignes && m.entetesLignesVisibles)
        for (int j = 0; j < m.W; ++j)
            if (!m.colonneCachee[j] && LargeurInterne(m, j) > 0)
                m_colonnesEntete.append(j);
    // Data row l maps to internal row H + l - 1; the same holds for columns with W.
    int l1 = 1, l2 = m.nL, c1 = 1, c2 = m.nC;
    if (r.genrePlage == PlageImpression::Bloc) {
        // The block's corners may come in either order and are clamped to the grid.
        l1 = qMax(1, qMin(r.blocLigne1, r.blocLigne2));
        l2 = qMin(m.nL, qMax(r.blocLigne1, r.blocLigne2));
        c1 = qMax(1, qMin(r.blocCol1, r.blocCol2));
        c2 = qMin(m.nC, qMax(r.blocCol1, r.blocCol2));
    }
    if (r.zoneDonneesSeule) {
        // When the last filled row or column comes before the range's first, the loops below take
        // no rows or columns.
        l2 = qMin(l2, g.derniereLigneRemplie());
        c2 = qMin(c2, g.derniereColonneRemplie());
    }
    QVector<int> colonnes, lignes;
    int largeurTableau = 0;
    for (int c = c1; c <= c2; ++c) {
        const int j = m.W + c - 1;
        if (!m.colonneCachee[j] && LargeurInterne(m, j) > 0) {
            colonnes.append(j);
            largeurTableau += LargeurInterne(m, j);
        }
    }
    for (int l = l1; l <= l2; ++l) {
        const int i = m.H + l - 1;
        if (!m.ligneCachee[i] && HauteurInterne(m, i) > 0)
            lignes.append(i);
    }
    int largeurEntetes = 0, hauteurEntetes = 0;
    for (int j : m_colonnesEntete)
        largeurEntetes += LargeurInterne(m, j);
    for (int i : m_lignesEntete)
        hauteurEntetes += HauteurInterne(m, i);

    // Scale: the zoom, or the automatic layout narrowing the table to the
    // page width.
    const double largeurDispo = m_droite - m_gauche, hauteurDispo = m_bas - m_haut;
    // Without a zoom or a needed shrink, m_echelle keeps its initial value. Example: 10000 twips
    // of room for a 12500-twip table gives 0.8.
    if (r.genreEchelle == EchelleImpression::Zoom && r.zoom > 0)
        m_echelle = qBound(0.01, r.zoom, 100.0);
    else if (r.genreEchelle == EchelleImpression::Automatique && r.agencementAuto
             && largeurEntetes + largeurTableau > largeurDispo)
        m_echelle = largeurDispo / (largeurEntetes + largeurTableau);

    // Bands of columns across, pages of rows down; the headers repeat on
    // every page, and each band or page takes at least one column or row.
    const double largeurMax = largeurDispo / m_echelle, hauteurMax = hauteurDispo / m_echelle;
    // Starting with one empty band and one empty row page gives at least one page even for an
    // empty range.
    m_bandes.append(QVector<int>());
    double largeur = largeurEntetes;
    for (int j : colonnes) {
        const int l = LargeurInterne(m, j);
        // Widths are unscaled and compared to the room divided by the scale. A new band starts
        // only after a column has been placed, so a column wider than the page gets a band of its
        // own.
        if (!m_bandes.last().isEmpty() && largeur + l > largeurMax) {
            m_bandes.append(QVector<int>());
            largeur = largeurEntetes;
        }
        m_bandes.last().append(j);
        largeur += l;
    }
    m_pagesLignes.append(QVector<int>());
    double hauteur = hauteurEntetes;
    for (int i : lignes) {
        const int h = HauteurInterne(m, i);
        // A page break is also forced before any data row listed in sautsDePage.
        if (!m_pagesLignes.last().isEmpty() && (hauteur + h > hauteurMax || r.sautsDePage.contains(i - m.H + 1))) {
            m_pagesLignes.append(QVector<int>());
            hauteur = hauteurEntetes;
        }
        m_pagesLignes.last().append(i);
        hauteur += h;
    }
    m_nombreBandes = static_cast<int>(m_bandes.size());
    m_nombrePagesLignes = static_cast<int>(m_pagesLignes.size());

    const int total = nombrePagesTotal();
    m_premier = 0;
    m_dernier = total - 1;
    if (r.genrePlage == PlageImpression::Pages) {
        // The chosen pages are clamped to 1..total and may come in either order; m_premier and
        // m_dernier are 0-based.
        const int a = qBound(1, r.premierePage, total), b = qBound(1, r.dernierePage, total);
        m_premier = qMin(a, b) - 1;
        m_dernier = qMax(a, b) - 1;
    }
}

// Each font goes through PoliceAEchelle at 20 twips per point, the same way dessinerLignes draws
// it, so the room kept here matches the drawing.
double MiseEnPageGrille::hauteurLignes(const QVector<LigneEntete>& lignes) const
{
    double h = 0;
    for (const LigneEntete& ligne : lignes) {
        double hl = 0;
        bool vide = true;
        for (const auto& zone : ligne.zones)
            for (const MorceauEntete& morceau : zone) {
                hl = qMax(hl, QFontMetricsF(PoliceAEchelle(morceau.police, TwipsParPoint)).height());
                vide = false;
            }
        if (vide)
            hl = QFontMetricsF(PoliceAEchelle(ligne.police, TwipsParPoint)).height();
        h += hl;
    }
    return h;
}

void MiseEnPageGrille::dessinerLignes(QPainter& p, const QVector<LigneEntete>& lignes, double haut, int numero) const
{
    const ReglagesImpression& r = m_grille.reglagesImpression();
    // Headers and footers use the paper margins only, not the table's room.
    const double gauche = qMax(0, r.margeGauche), droite = m_largeur - qMax(0, r.margeDroite);
    const int total = nombrePagesTotal();
    double y = haut;
    for (const LigneEntete& ligne : lignes) {
        double ascendante = 0, hauteur = 0;
        bool vide = true;
        for (const auto& zone : ligne.zones)
            for (const MorceauEntete& morceau : zone) {
                const QFontMetricsF fm(PoliceAEchelle(morceau.police, TwipsParPoint));
                ascendante = qMax(ascendante, fm.ascent());
                hauteur = qMax(hauteur, fm.height());
                vide = false;
            }
        if (vide) {
            y += QFontMetricsF(PoliceAEchelle(ligne.police, TwipsParPoint)).height();
            continue;
        }
        for (int z = 0; z < 3; ++z) {
            QVector<QPair<QString, QFont>> morceaux;
            double largeur = 0;
            for (const MorceauEntete& morceau : ligne.zones[z]) {
                const QFont f = PoliceAEchelle(morceau.police, TwipsParPoint);
                const QString t = TexteMorceau(morceau, numero, total);
                largeur += QFontMetricsF(f).horizontalAdvance(t);
                morceaux.append({t, f});
            }
            // Widths are measured before anything is drawn: the left zone starts at the left
            // margin, the centre zone is centred between the margins, and the right zone ends at
            // the right margin.
            double x = z == 0 ? gauche : z == 1 ? (gauche + droite - largeur) / 2 : droite - largeur;
            for (const auto& [t, f] : morceaux) {
                p.setFont(f);
                // Every piece sits on a baseline at the line's tallest ascent, so pieces of
                // different sizes line up.
                p.drawText(QPointF(x, y + ascendante), t);
                x += QFontMetricsF(f).horizontalAdvance(t);
            }
        }
        y += hauteur;
    }
}

void MiseEnPageGrille::dessinerPage(QPainter& p, int n, Trace trace, OutilsPage* outils) const
{
    // n counts only the printed pages, from 1; index is its place among all pages, and numero is
    // the number shown by "/p".
    if (n < 1 || n > nombrePages())
        return;
    const ReglagesImpression& r = m_grille.reglagesImpression();
    const int index = m_premier + n - 1;
    const int numero = r.premierNumeroPage + n - 1;
    p.save();
    p.fillRect(QRectF(0, 0, m_largeur, m_hauteur), Qt::white);
    p.setPen(Qt::black);
    dessinerLignes(p, m_entete, qMax(0, r.margeHaut), numero);
    // The footer ends at the bottom margin.
    dessinerLignes(p, m_pied, m_hauteur - qMax(0, r.margeBas) - m_hauteurPied, numero);
    dessinerTableau(p, index, trace, outils);
    p.restore();
}

void MiseEnPageGrille::dessinerTableau(QPainter& p, int indexPage, Trace trace, OutilsPage* outils) const
{
    const ModeleGrille& m = *m_grille.modele();
    const ReglagesImpression& r = m_grille.reglagesImpression();
    QVector<int> colonnes = m_colonnesEntete, lignes = m_lignesEntete;
    // Division picks the band and the remainder picks the row page, so pages run down all the rows
    // of a band before moving to the next band. Example: with 3 row pages, index 4 is band 1, row
    // page 1.
    colonnes += m_bandes[indexPage / m_nombrePagesLignes];
    lignes += m_pagesLignes[indexPage % m_nombrePagesLignes];
    if (colonnes.isEmpty() || lignes.isEmpty())
        return;

    // xs and ys are running offsets in unscaled twips; the rang maps give each internal index its
    // position on this page.
    QVector<int> xs(colonnes.size() + 1, 0), ys(lignes.size() + 1, 0);
    QHash<int, int> rangColonne, rangLigne;
    for (int b = 0; b < colonnes.size(); ++b) {
        xs[b + 1] = xs[b] + LargeurInterne(m, colonnes[b]);
        rangColonne.insert(colonnes[b], b);
    }
    for (int a = 0; a < lignes.size(); ++a) {
        ys[a + 1] = ys[a] + HauteurInterne(m, lignes[a]);
        rangLigne.insert(lignes[a], a);
    }
    const double largeur = xs.last(), hauteur = ys.last();
    const double dispoL = m_droite - m_gauche, dispoH = m_bas - m_haut;
    // Centring uses the scaled size and never pushes the table left of or above its room.
    const double x0 = m_gauche + (r.centrerH ? qMax(0.0, (dispoL - largeur * m_echelle) / 2) : 0);
    const double y0 = m_haut + (r.centrerV ? qMax(0.0, (dispoH - hauteur * m_echelle) / 2) : 0);

    p.save();
    // Within the clip of the caller (the part of the page it paints), if any.
    p.setClipRect(QRectF(m_gauche, m_haut, dispoL, dispoH), Qt::IntersectClip);
    p.translate(x0, y0);
    p.scale(m_echelle, m_echelle);

    // The fonts and pens of the cells are made once for the page (or the
    // print), and the merged runs found among those of each row.
    OutilsPage outilsPage;
    if (!outils)
        outils = &outilsPage;
    OptionsDessin o;
    o.quadrillage = r.quadrillage;
    o.lignesEntetes = r.quadrillage;
    o.couleurs = r.couleurs;
    o.unite = TwipsParPixel;
    o.unitesParPoint = TwipsParPoint;
    o.outils = outils;
    o.celluleDecoupee = trace == Trace::CelluleDecoupee;
    // A direct trace switches to drawing by kind on any engine other than the raster one, such as
    // a printer or PDF engine.
    o.parGenre = trace == Trace::ParGenre || (trace == Trace::Direct && p.paintEngine()->type() != QPaintEngine::Raster);
    QHash<int, QVector<const Fusion*>> fusionsAuto;
    // Only merged runs that touch a row of this page are kept, filed under each of those rows.
    for (const Fusion& f : m.fusionsAuto)
        for (int k = f.i; k < f.i + f.nbI; ++k)
            if (rangLigne.contains(k))
                fusionsAuto[k].append(&f);
    // A cell draws nothing outside its rectangle: those out of the part of
    // the page painted (the preview paints a page in parts) are left out.
    const QRectF peinte = p.clipBoundingRect().adjusted(-1, -1, 1, 1);
    auto ajouter = [&](QVector<CellulePage>& liste, const CellulePage& c) {
        if (peinte.intersects(QRectF(c.r)))
            liste.append(c);
    };
    // Each span is drawn once, from the first of its cells met. Its rectangle covers only the
    // span's rows and columns present on this page; since that cell is on the page, a1 to b2 are
    // always set.
    QSet<const Fusion*> peintes;
    QVector<CellulePage> cellules;
    cellules.reserve(lignes.size() * colonnes.size());
    for (int a = 0; a < lignes.size(); ++a)
        for (int b = 0; b < colonnes.size(); ++b) {
            const int i = lignes[a], j = colonnes[b];
            if (const Fusion* f = FusionDe(m, fusionsAuto, i, j)) {
                if (peintes.contains(f))
                    continue;
                peintes.insert(f);
                // The part of the span on this page.
                int a1 = INT_MAX, a2 = -1, b1 = INT_MAX, b2 = -1;
                for (int k = f->i; k < f->i + f->nbI; ++k)
                    if (const auto it = rangLigne.constFind(k); it != rangLigne.cend()) {
                        a1 = qMin(a1, *it);
                        a2 = qMax(a2, *it);
                    }
                for (int k = f->j; k < f->j + f->nbJ; ++k)
                    if (const auto it = rangColonne.constFind(k); it != rangColonne.cend()) {
                        b1 = qMin(b1, *it);
                        b2 = qMax(b2, *it);
                    }
                const QRect zone(xs[b1], ys[a1], xs[b2 + 1] - xs[b1], ys[a2 + 1] - ys[a1]);
                ajouter(cellules, {zone, f->i, f->j});
            } else {
                ajouter(cellules, {QRect(xs[b], ys[a], xs[b + 1] - xs[b], ys[a + 1] - ys[a]), i, j});
            }
        }
    DessinerCellulesPage(&p, cellules, m_grille, o);
    // The border goes round the whole table, one screen pixel wide.
    if (r.bordure) {
        QPen pen(Qt::black);
        pen.setWidthF(TwipsParPixel);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0, 0, largeur, hauteur));
    }
    p.restore();
}

// ---- Count and print ---------------------------------------------------------------------

namespace {

// Qt's PDF writer takes two 10 MB buffers to compress each page and frees
// them at once: with glibc's starting thresholds the heap grows and shrinks
// by that much for every page, a few milliseconds each. glibc raises these
// thresholds by itself, up to these same limits, as large blocks are freed;
// printing sets them there at once.
void GarderLesGrandsTampons()
{
#ifdef __GLIBC__
    // The static initialiser runs once per process, on the first print.
    static const bool fait = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(fait);
#endif
}

} // namespace

QPageSize PapierImpression()
{
    return ImprimanteCourante().pageLayout().pageSize();
}

int NombrePagesImpression(const Grille& g)
{
    // Builds a whole layout just to count its pages, on the current printer's paper.
    return MiseEnPageGrille(g, PapierImpression()).nombrePages();
}

bool ImprimerFeuilleSur(const Grille& g, QPrinter& imprimante, MiseEnPageGrille::Trace trace)
{
    const ReglagesImpression& r = g.reglagesImpression();
    // The orientation and full-page mode are set before the layout reads the page size, so
    // coordinates start at the paper's corner, where the margins are measured from.
    imprimante.setPageOrientation(r.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    imprimante.setFullPage(true);
    const MiseEnPageGrille mise(g, imprimante.pageLayout().pageSize());
    GarderLesGrandsTampons();
    QPainter p;
    if (!p.begin(&imprimante))
        return false;
    // Printer dots per twip: at 600 dots per inch this is about 0.417.
    const double echelle = imprimante.resolution() / 1440.0;
    // Shared by every page, so fonts and pens are made once for the print.
    OutilsPage outils;
    for (int n = 1; n <= mise.nombrePages(); ++n) {
        if (n > 1)
            imprimante.newPage();
        p.save();
        p.scale(echelle, echelle);
        mise.dessinerPage(p, n, trace, &outils);
        p.restore();
    }
    // The result of end is returned as the result of the print.
    return p.end();
}

bool ImprimerFeuille(const Grille& g)
{
    QPrinter& imprimante = ImprimanteCourante();
    // Without a printer, the pages go to a PDF file (named for this print
    // only, unless the printer dialog chose a file).
    bool fichierNomme = false;
    if (!NommerFichierPdf(imprimante, fichierNomme))
        return false;
    const bool ok = ImprimerFeuilleSur(g, imprimante);
    // The PDF file name is forgotten whether or not the print succeeded.
    OublierFichierPdf(imprimante, fichierNomme);
    if (!ok)
        MsgBox(QStringLiteral("L'impression n'a pas pu être lancée."), Icone::Exclamation);
    return ok;
}
