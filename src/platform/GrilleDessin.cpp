#include "platform/GrilleDessin.h"

#include "platform/Grille.h"
#include "platform/ModeleGrille.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QRawFont>
#include <QStyleOptionSlider>
#include <QTextLayout>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStyleOptionButton>
#include <QToolTip>

namespace {

Qt::PenStyle StyleTrait(int style)
{
    switch (style % 10) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

bool BordureTracee(const Bordure& b)
{
    return b.style > 0 && b.style != 6;
}

// The line of a cell's border on one side (0 left, 1 top, 2 right, 3 bottom).
QLine LigneBordure(const QRect& r, int cote, const Bordure& b, double unite)
{
    const int d = b.style >= 11 ? 0 : qRound(unite);   // keep a thick line inside the cell
    switch (cote) {
    case 0: return QLine(r.left() + d, r.top(), r.left() + d, r.bottom());
    case 1: return QLine(r.left(), r.top() + d, r.right(), r.top() + d);
    case 2: {
        const int x = r.right() - d + 1 - (d ? 1 : 0);
        return QLine(x, r.top(), x, r.bottom());
    }
    default: return QLine(r.left(), r.bottom() - d, r.right(), r.bottom() - d);
    }
}

void DessinerBordure(QPainter* p, const QRect& r, int cote, const Bordure& b, const QPen& pen, double unite)
{
    p->setPen(pen);
    p->drawLine(LigneBordure(r, cote, b, unite));
}

// The text QPainter::drawText lays out: returns and tabs as blanks, line
// breaks as line separators.
QString TexteADisposer(const QString& texte)
{
    QString t = texte;
    for (QChar& c : t) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    return t;
}

// Lays out a text (made with `police`) the way QPainter::drawText lays it
// out in a zone of that size: the same lines, each on a whole unit down the
// zone; those below a full zone left out, unless the text is not clipped.
// Gives the width and height of its lines.
QSizeF DisposerTexte(QTextLayout& mise, const QFont& police, const QSizeF& zone, int drapeaux, Qt::LayoutDirection sens)
{
    const bool retour = drapeaux & Qt::TextWordWrap;
    QTextOption o = mise.textOption();
    o.setTextDirection(sens);
    o.setAlignment(Qt::AlignLeft);
    if (!retour)
        o.setFlags(o.flags() | QTextOption::IncludeTrailingSpaces);
    mise.setTextOption(o);
    const qreal largeurLigne = retour ? qMax<qreal>(0, zone.width()) : 0x01000000;
    const qreal interligne = QFontMetricsF(police).leading();
    qreal hauteur = -interligne, largeur = 0;
    mise.beginLayout();
    for (;;) {
        QTextLine ligne = mise.createLine();
        if (!ligne.isValid())
            break;
        ligne.setLineWidth(largeurLigne);
        hauteur = std::ceil(hauteur + interligne);
        ligne.setPosition(QPointF(0., hauteur));
        hauteur += ligne.ascent() + ligne.descent();
        largeur = qMax(largeur, ligne.naturalTextWidth());
        if (!(drapeaux & Qt::TextDontClip) && hauteur >= zone.height())
            break;
    }
    mise.endLayout();
    return {largeur, hauteur};
}

// Where drawText puts lines of that width across a zone, and that height
// down it.
qreal Decalage(qreal zone, qreal taille, bool auBout, bool auMilieu)
{
    return auBout ? zone - taille : auMilieu ? (zone - taille) / 2 : 0;
}

qreal DecalageH(int drapeaux, qreal zone, qreal largeur)
{
    return Decalage(zone, largeur, drapeaux & Qt::AlignRight, drapeaux & Qt::AlignHCenter);
}

qreal DecalageV(int drapeaux, qreal zone, qreal hauteur)
{
    return Decalage(zone, hauteur, drapeaux & Qt::AlignBottom, drapeaux & Qt::AlignVCenter);
}

// A cell's text laid out once for its rectangle, the way QPainter::drawText
// lays it out (same lines, same place, clipped to the rectangle only when
// it does not fit), so that painting it again makes nothing.
void PreparerTexte(MemoDessin& m, QPainter* p, const QRect& r, int drapeaux, const QFont& police)
{
    const QFont f(police, p->device());
    m.mise = std::make_unique<QTextLayout>(TexteADisposer(m.affiche), f);
    m.mise->setCacheEnabled(true);
    const QSizeF taille = DisposerTexte(*m.mise, f, QSizeF(r.size()), drapeaux, p->layoutDirection());
    m.hauteurTexte = taille.height();
    m.largeurTexte = taille.width();
    m.drapeaux = drapeaux;
    m.largeur = r.width();
    m.hauteur = r.height();
    m.dpi = p->device()->logicalDpiY();
}

void DessinerTexte(const MemoDessin& m, QPainter* p, const QRect& r)
{
    const int drapeaux = m.drapeaux;
    const qreal dy = DecalageV(drapeaux, r.height(), m.hauteurTexte);
    const QRectF zone(r);
    const bool coupe = !zone.contains(
        QRectF(r.x() + DecalageH(drapeaux, r.width(), m.largeurTexte), r.y() + dy, m.largeurTexte, m.hauteurTexte));
    if (coupe) {
        p->save();
        p->setClipRect(r, Qt::IntersectClip);
    }
    for (int k = 0; k < m.mise->lineCount(); ++k) {
        const QTextLine ligne = m.mise->lineAt(k);
        ligne.draw(p, QPointF(r.x() + DecalageH(drapeaux, r.width(), ligne.horizontalAdvance()), r.y() + dy));
    }
    if (coupe)
        p->restore();
}

// The box of a check box cell.
QRect BoiteACocher(const QRect& r, const FormatCellule& f, double u)
{
    const int cote = qMin(qRound(13 * u), qMin(r.width(), r.height()) - qRound(2 * u));
    QRect boite(0, 0, cote, cote);
    boite.moveCenter(r.center());
    if (*f.alignement == AlignementH::Gauche)
        boite.moveLeft(r.left() + qRound(3 * u));
    return boite;
}

void DessinerCase(QPainter* p, const QRect& boite, const Grille& g, int i, int j)
{
    QStyleOptionButton b;
    b.rect = boite;
    b.state = QStyle::State_Enabled
            | (g.modele()->cellule(i, j).texte.trimmed() == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
    g.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, p, &g);
}

// The pens of the grid lines and of the active cell, made again only when
// their settings change.
struct PinceauxGrille
{
    QColor couleur;
    bool plein = true;
    QPen quadrillage, entetes{QColor(160, 160, 160), 0}, active{QColor(0, 0, 0), 2};

    const QPen& pourQuadrillage(const QColor& c, bool p)
    {
        if (c != couleur || p != plein || quadrillage.style() == Qt::NoPen) {
            couleur = c;
            plein = p;
            quadrillage = QPen(c, 0, p ? Qt::SolidLine : Qt::DotLine);
        }
        return quadrillage;
    }
};

PinceauxGrille& Pinceaux()
{
    static PinceauxGrille pinceaux{QColor(), true, QPen(Qt::NoPen)};
    return pinceaux;
}

} // namespace

const QFont& OutilsPage::police(const Apparence& a, int k, double unitesParPoint)
{
    auto it = m_polices.find(k);
    if (it == m_polices.end())
        it = m_polices.insert(k, PoliceAEchelle(a.police, unitesParPoint));
    return *it;
}

const QPen& OutilsPage::bordure(const Apparence& a, int k, int cote, double unite)
{
    auto it = m_bordures.find(k);
    if (it == m_bordures.end()) {
        std::array<QPen, 4> pens;
        for (int c = 0; c < 4; ++c)
            pens[c] = PinceauBordure(*a.format.bordures[c], unite);
        it = m_bordures.insert(k, pens);
    }
    return (*it)[cote];
}

const QPen& OutilsPage::quadrillage(bool entete, const QColor& couleur, bool plein, double unite)
{
    Quadrillage& q = m_quadrillages[entete ? 1 : 0];
    if (!q.fait || q.couleur != couleur || q.plein != plein || q.unite != unite) {
        q = Quadrillage{true, couleur, plein, unite, QPen(entete ? QColor(160, 160, 160) : couleur)};
        q.pen.setWidthF(unite > 1 ? unite : 0);
        if (!entete && !plein)
            q.pen.setStyle(Qt::DotLine);
    }
    return q.pen;
}

QPen PinceauBordure(const Bordure& b, double unite)
{
    QPen pen(CouleurQt(b.couleur));
    pen.setStyle(StyleTrait(b.style));
    pen.setWidthF((b.style >= 11 ? 1 : 2) * unite);
    return pen;
}

QFont PoliceAEchelle(const QFont& f, double unitesParPoint)
{
    QFont e(f);
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    e.setPixelSize(qMax(1, qRound(points * unitesParPoint)));
    return e;
}

void TracerTrait(QPainter* p, const QPoint& a, const QPoint& b)
{
    const QPen& pen = p->pen();
    const bool rempli = pen.style() == Qt::SolidLine && pen.widthF() == 0 && pen.brush().style() == Qt::SolidPattern
                        && pen.color().alpha() == 255 && !p->testRenderHint(QPainter::Antialiasing)
                        && p->compositionMode() == QPainter::CompositionMode_SourceOver
                        && p->deviceTransform().type() <= QTransform::TxTranslate && (a.x() == b.x() || a.y() == b.y());
    if (rempli)
        p->fillRect(QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y()))),
                    pen.color());
    else
        p->drawLine(a, b);
}

namespace {

// A scroll bar's translucent lines cost the style a blend per pixel, handed
// out to worker threads for a long bar: about a millisecond a paint.
class StyleBarres final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override
    {
        const auto* b = qstyleoption_cast<const QStyleOptionSlider*>(o);
        if (cc != CC_ScrollBar || !b || o->rect.isEmpty() || p->deviceTransform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawComplexControl(cc, o, p, w);
            return;
        }
        const qreal ratio = p->device()->devicePixelRatio();
        QString cle;
        {
            QTextStream t(&cle);
            t << "pel-barre " << o->rect.width() << ' ' << o->rect.height() << ' ' << ratio << ' ' << int(o->state) << ' '
              << int(o->direction) << ' ' << int(o->subControls) << ' ' << int(o->activeSubControls) << ' '
              << o->palette.cacheKey() << ' ' << int(b->orientation) << ' ' << b->minimum << ' ' << b->maximum << ' '
              << b->sliderPosition << ' ' << b->sliderValue << ' ' << b->singleStep << ' ' << b->pageStep << ' '
              << b->upsideDown;
        }
        QPixmap image;
        if (!QPixmapCache::find(cle, &image)) {
            image = QPixmap(o->rect.size() * ratio);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QStyleOptionSlider ici(*b);
            ici.rect = QRect(QPoint(), o->rect.size());
            QPainter pi(&image);
            QProxyStyle::drawComplexControl(cc, &ici, &pi, w);
            pi.end();
            QPixmapCache::insert(cle, image);
        }
        p->drawPixmap(o->rect.topLeft(), image);
    }
};

} // namespace

QStyle* StyleBarresGrille()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new StyleBarres(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

void DessinerCellule(QPainter* p, const QRect& r, const Grille& g, int i, int j, bool selectionnee, bool active)
{
    OptionsDessin o;
    o.selectionnee = selectionnee;
    o.active = active;
    o.quadrillage = g.quadrillageVisible();
    o.lignesEntetes = true;
    DessinerCellule(p, r, g, i, j, o);
}

void DessinerCellule(QPainter* p, const QRect& r, const Grille& g, int i, int j, const OptionsDessin& o)
{
    const ModeleGrille& m = *g.modele();
    const int k = m.indiceApparence(i, j);
    const Apparence& a = m.apparenceIndice(k);
    const bool entete = m.estEntete(i, j);
    const double u = o.unite;
    // On the screen nothing is made per cell: pens and laid-out texts are
    // kept, and the painter's state is set only where it changes. A page
    // (other units) is painted as it comes, inside the cell's clip.
    const bool ecran = u == 1 && o.unitesParPoint <= 0;
    const FormatCellule& f = a.format;
    const bool caseACocher = !entete && *f.genre == GenreCellule::Case;
    const QRect boite = caseACocher ? BoiteACocher(r, f, u) : QRect();
    const bool fleche = o.active && !entete && *f.genre == GenreCellule::Liste;
    const QRect rectFleche(r.right() - 14, r.top() + (r.height() - 12) / 2, 12, 12);
    const bool lignes = entete ? o.lignesEntetes : o.quadrillage && (g.styleFond() != 0 || a.fond == Qt::white);
    const bool plein = entete || g.quadrillagePlein();
    bool bordures = false;
    for (int c = 0; c < 4; ++c)
        bordures = bordures || BordureTracee(*f.bordures[c]);
    // Everything stays inside the cell but a check box, an arrow or the
    // active cell's frame in a very small cell: only those are clipped.
    const bool coupe = !ecran || (caseACocher && !r.contains(boite)) || (fleche && !r.contains(rectFleche))
                    || (o.active && (r.width() < 4 || r.height() < 4));
    if (coupe) {
        p->save();
        p->setClipRect(r, Qt::IntersectClip);
    }
    p->fillRect(r, o.couleurs ? a.fond : QColor(Qt::white));
    if (caseACocher) {
        DessinerCase(p, boite, g, i, j);
    } else if (MemoDessin* memo = m.memoDessin(i, j, k)) {
        int drapeaux = a.alignement;
        if (*f.multiligne || memo->affiche.contains(u'\n') || entete)
            drapeaux |= Qt::TextWordWrap;
        const QRect zone = r.adjusted(qRound(3 * u), qRound(u), -qRound(3 * u), -qRound(u));
        if (ecran) {
            p->setPen(o.couleurs ? a.pinceauTexte : QPen(Qt::black));
            if (!memo->mise || memo->drapeaux != drapeaux || memo->largeur != zone.width()
                || memo->hauteur != zone.height() || memo->dpi != p->device()->logicalDpiY())
                PreparerTexte(*memo, p, zone, drapeaux, a.police);
            DessinerTexte(*memo, p, zone);
        } else {
            if (o.outils)
                p->setFont(o.outils->police(a, k, o.unitesParPoint));
            else
                p->setFont(o.unitesParPoint > 0 ? PoliceAEchelle(a.police, o.unitesParPoint) : a.police);
            const QColor couleur = o.couleurs ? a.texte : QColor(Qt::black);
            if (p->pen().style() != Qt::SolidLine || p->pen().color() != couleur || p->pen().widthF() != 1
                || p->pen().brush().style() != Qt::SolidPattern)
                p->setPen(couleur);
            p->drawText(zone, drapeaux, memo->affiche);
        }
    }
    // Grid lines on the right and bottom edges.
    // A background drawn over the grid lines hides them.
    if (lignes) {
        const bool droite = entete || g.quadrillageVVisible(), bas = entete || g.quadrillageHVisible();
        if (ecran) {
            p->setPen(entete ? Pinceaux().entetes : Pinceaux().pourQuadrillage(g.couleurQuadrillage(), plein));
        } else if (o.outils) {
            p->setPen(o.outils->quadrillage(entete, g.couleurQuadrillage(), plein, u));
        } else {
            QPen pen(entete ? QColor(160, 160, 160) : g.couleurQuadrillage());
            pen.setWidthF(u > 1 ? u : 0);
            if (!plein)
                pen.setStyle(Qt::DotLine);
            p->setPen(pen);
        }
        if (droite)
            TracerTrait(p, r.topRight(), r.bottomRight());
        if (bas)
            TracerTrait(p, r.bottomLeft(), r.bottomRight());
    }
    for (int c = 0; bordures && c < 4; ++c) {
        if (!BordureTracee(*f.bordures[c]))
            continue;
        DessinerBordure(p, r, c, *f.bordures[c],
                        ecran       ? a.pinceauxBordures[c]
                        : o.outils ? o.outils->bordure(a, k, c, u)
                                   : PinceauBordure(*f.bordures[c], u),
                        u);
    }
    if (fleche) {
        QStyleOption b;
        b.rect = rectFleche;
        b.state = QStyle::State_Enabled;
        b.palette = g.palette();
        g.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &b, p, &g);
    }
    if (o.selectionnee && !o.active) {
        QColor c = g.couleurSelection() ? CouleurQt(g.couleurSelection()) : g.palette().color(QPalette::Highlight);
        c.setAlpha(70);
        p->fillRect(r, c);
    }
    if (o.active) {
        p->setPen(Pinceaux().active);
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(1, 1, -1, -1));
    }
    if (coupe)
        p->restore();
}

// ---- Pages ----------------------------------------------------------------

namespace {

// What a line drawn with a plain pen covers inside its cell, when that can be
// said as a rectangle: a solid, square-capped pen of some width.
bool PinceauPlein(const QPen& pen)
{
    return pen.style() == Qt::SolidLine && pen.capStyle() == Qt::SquareCap && pen.widthF() > 0 && !pen.isCosmetic()
           && pen.brush().style() == Qt::SolidPattern;
}

QRectF SurfaceTrait(const QLine& l, const QPen& pen, const QRect& r)
{
    const double d = pen.widthF() / 2;
    const QRectF trait(QPointF(qMin(l.x1(), l.x2()) - d, qMin(l.y1(), l.y2()) - d),
                       QPointF(qMax(l.x1(), l.x2()) + d, qMax(l.y1(), l.y2()) + d));
    return trait & QRectF(r);
}

// What a plain line leaves inside its cell, drawn as a line without a clip:
// flat-capped along the middle of that rectangle, as wide as it.
struct TraitPlein
{
    QLineF ligne;
    double largeur;
};

TraitPlein TraitDansCellule(const QRectF& surface, bool vertical)
{
    if (vertical)
        return {QLineF(surface.center().x(), surface.top(), surface.center().x(), surface.bottom()), surface.width()};
    return {QLineF(surface.left(), surface.center().y(), surface.right(), surface.center().y()), surface.height()};
}

// Lines by colour and width, in the order they came. A line that goes on
// where another of the same pen ends lengthens it: the same surface, drawn
// once.
class Traits
{
public:
    void ajouter(const QColor& c, const QLine& l, const QPen& pen, const QRect& r)
    {
        const QRectF surface = SurfaceTrait(l, pen, r);
        if (surface.isEmpty())
            return;
        const bool vertical = l.x1() == l.x2();
        const TraitPlein t = TraitDansCellule(surface, vertical);
        const QPair<QRgb, double> cle(c.rgba(), t.largeur);
        auto it = m_index.constFind(cle);
        if (it == m_index.cend()) {
            it = m_index.insert(cle, static_cast<int>(m_pens.size()));
            QPen plein(c, t.largeur, Qt::SolidLine, Qt::FlatCap);
            m_pens.append(plein);
            m_lignes.append(QVector<QLineF>());
        }
        QVector<QLineF>& lignes = m_lignes[*it];
        const double axe = vertical ? t.ligne.x1() : t.ligne.y1();
        const double debut = vertical ? t.ligne.y1() : t.ligne.x1(), fin = vertical ? t.ligne.y2() : t.ligne.x2();
        const auto suite = m_bouts.constFind(Bout{*it, vertical, axe, debut});
        if (suite != m_bouts.cend()) {
            const int n = *suite;
            m_bouts.erase(suite);
            lignes[n].setP2(vertical ? QPointF(axe, fin) : QPointF(fin, axe));
            m_bouts.insert(Bout{*it, vertical, axe, fin}, n);
        } else {
            m_bouts.insert(Bout{*it, vertical, axe, fin}, static_cast<int>(lignes.size()));
            lignes.append(t.ligne);
        }
    }
    void tracer(QPainter* p) const
    {
        for (int k = 0; k < m_pens.size(); ++k) {
            p->setPen(m_pens[k]);
            p->drawLines(m_lignes[k].constData(), static_cast<int>(m_lignes[k].size()));
        }
    }

private:
    // Where a line ends: its pen, its direction, the place across it and
    // the end along it.
    struct Bout
    {
        int pen;
        bool vertical;
        double axe, fin;
        bool operator==(const Bout&) const = default;
        friend size_t qHash(const Bout& b, size_t graine = 0)
        {
            return qHashMulti(graine, b.pen, b.vertical, b.axe, b.fin);
        }
    };
    QHash<QPair<QRgb, double>, int> m_index;
    QVector<QPen> m_pens;
    QVector<QVector<QLineF>> m_lignes;
    QHash<Bout, int> m_bouts;   // the line of each pen that ends there
};

// Rectangles to fill, by colour, in the order the colours came. A
// rectangle that goes on to the right of the last one of its colour, as
// high, lengthens it; so do the rows of same rectangles below each other:
// the same surface, filled once.
class Surfaces
{
public:
    void ajouter(const QColor& c, const QRectF& r)
    {
        if (r.isEmpty())
            return;
        auto it = m_index.constFind(c.rgba());
        if (it == m_index.cend()) {
            it = m_index.insert(c.rgba(), static_cast<int>(m_couleurs.size()));
            m_couleurs.append(c);
            m_rects.append(QVector<QRectF>());
        }
        QVector<QRectF>& rects = m_rects[*it];
        if (!rects.isEmpty() && rects.last().top() == r.top() && rects.last().height() == r.height()
            && rects.last().right() == r.left())
            rects.last().setRight(r.right());
        else
            rects.append(r);
    }
    void remplir(QPainter* p) const
    {
        p->setPen(Qt::NoPen);
        for (int k = 0; k < m_couleurs.size(); ++k) {
            QVector<QRectF> rects;
            QHash<QPair<double, double>, QPair<double, int>> dessous;   // left, width: bottom, rectangle
            for (const QRectF& r : m_rects[k]) {
                const QPair<double, double> cle(r.left(), r.width());
                const auto it = dessous.find(cle);
                if (it != dessous.end() && it->first == r.top()) {
                    rects[it->second].setBottom(r.bottom());
                    it->first = r.bottom();
                } else {
                    dessous.insert(cle, {r.bottom(), static_cast<int>(rects.size())});
                    rects.append(r);
                }
            }
            p->setBrush(m_couleurs[k]);
            p->drawRects(rects.constData(), static_cast<int>(rects.size()));
        }
    }

private:
    QHash<QRgb, int> m_index;
    QVector<QColor> m_couleurs;
    QVector<QVector<QRectF>> m_rects;
};

// A line that is not a plain rectangle, drawn inside its cell's clip.
struct TraitDecoupe
{
    QRect r;
    QLine ligne;
    QPen pen;   // a copy: the page's pens move as new looks come
};

struct TextePage
{
    const CellulePage* cellule;
    const MemoDessin* memo;
    int k, drapeaux;
    QRect zone;
    QColor couleur;
};

struct CleTexte
{
    QString texte;
    int k, drapeaux, largeur, hauteur;
    bool operator==(const CleTexte&) const = default;
};

size_t qHash(const CleTexte& c, size_t graine = 0)
{
    return qHashMulti(graine, c.texte, c.k, c.drapeaux, c.largeur, c.hauteur);
}

// A text laid out once for its look and the size of its zone, the way
// QPainter::drawText lays it out (same lines, same glyphs in the same
// places), all from the zone's corner: each line's glyphs and where the
// line starts, the rectangle drawText reckons the text takes (it clips the
// text to its zone when that does not fit), and what its glyphs cover.
struct FormeTexte
{
    struct Ligne
    {
        QPointF decalage;
        QList<QGlyphRun> glyphes;
    };
    QVector<Ligne> lignes;
    QRectF logique;
    QRectF encre;
    double marge = 0;      // half a line: room around the text for the clips of others
    bool decoree = false;  // underlined, struck or overlined: drawn by drawText, lines and all
};

FormeTexte FormerTexte(const QString& texte, const QFont& police, const QSizeF& zone, int drapeaux,
                       Qt::LayoutDirection sens)
{
    QTextLayout mise(TexteADisposer(texte), police);
    const QSizeF taille = DisposerTexte(mise, police, zone, drapeaux, sens);
    const qreal dy = DecalageV(drapeaux, zone.height(), taille.height());
    FormeTexte forme;
    forme.logique = QRectF(DecalageH(drapeaux, zone.width(), taille.width()), dy, taille.width(), taille.height());
    forme.marge = QFontMetricsF(police).height() / 2;
    forme.decoree = police.underline() || police.strikeOut() || police.overline();
    for (int k = 0; k < mise.lineCount(); ++k) {
        const QTextLine ligne = mise.lineAt(k);
        FormeTexte::Ligne l{QPointF(DecalageH(drapeaux, zone.width(), ligne.horizontalAdvance()), dy), ligne.glyphRuns()};
        for (const QGlyphRun& g : l.glyphes) {
            const QList<quint32> indices = g.glyphIndexes();
            const QList<QPointF> positions = g.positions();
            for (int i = 0; i < indices.size(); ++i)
                forme.encre |= g.rawFont().boundingRect(indices[i]).translated(positions[i] + l.decalage);
        }
        forme.lignes.append(std::move(l));
    }
    return forme;
}

// QPainter draws a line of text from its starting point taken to a 64th
// of a unit, toward zero.
qreal Au64e(qreal v)
{
    return std::trunc(v * 64) / 64;
}

void DessinerGlyphes(QPainter* p, const FormeTexte& forme, const QPointF& coin)
{
    for (const FormeTexte::Ligne& l : forme.lignes) {
        const QPointF depart(Au64e(coin.x() + l.decalage.x()), Au64e(coin.y() + l.decalage.y()));
        for (const QGlyphRun& g : l.glyphes)
            p->drawGlyphRun(depart, g);
    }
}

// Where a text drawn in its zone may paint, relative to the zone's corner.
struct MesureTexte
{
    bool libre = true;   // it stays inside its cell: drawn with no clip
    QRectF decoupe;      // else the clip that keeps it: its zone, or its cell
    QRectF etendue;      // and all it may paint, overhanging glyphs included
};

// Text that overflows its zone is clipped to the zone by drawText; text
// that fits is kept by its cell's clip only where its glyphs cross it. The
// glyphs' boxes are taken `jeu` larger, for the rounding of their places and
// sizes. A clip to the zone reaches on down to the cell's edges when the
// glyphs stay between the zone's top and bottom: the clips of a column's
// texts then join.
MesureTexte MesurerTexte(const FormeTexte& forme, const QSizeF& zone, const QRectF& cellule, double jeu)
{
    MesureTexte mesure;
    const QRectF z(QPointF(0, 0), zone);
    const QRectF encre = forme.encre.adjusted(-jeu, -jeu, jeu, jeu);
    const bool tient = z.contains(forme.logique);
    if (tient && cellule.contains(encre))
        return mesure;
    mesure.libre = false;
    mesure.decoupe = tient ? cellule : z;
    if (!tient && encre.top() >= z.top() && encre.bottom() <= z.bottom())
        mesure.decoupe = QRectF(QPointF(z.left(), cellule.top()), QPointF(z.right(), cellule.bottom()));
    // Down the page only the glyphs paint (but for the lines drawText draws
    // under them); across it the text keeps its room, so that texts side by
    // side are painted apart and read as apart.
    const double m = forme.marge;
    mesure.etendue = (forme.logique | forme.encre).adjusted(-m, -m, m, m);
    if (!forme.decoree) {
        mesure.etendue.setTop(encre.top());
        mesure.etendue.setBottom(encre.bottom());
    }
    return mesure;
}

// Clipped texts painted under one clip, the union of their clips: none may
// reach another's clip. Their rectangles are found by squares of the page.
class GroupeDecoupe
{
public:
    QVector<QRectF> decoupes;
    QVector<int> textes;

    bool accepte(const QRectF& decoupe, const QRectF& etendue) const
    {
        return !touche(m_decoupes, etendue) && !touche(m_etendues, decoupe);
    }
    void ajouter(const QRectF& decoupe, const QRectF& etendue, int texte)
    {
        decoupes.append(decoupe);
        textes.append(texte);
        ranger(m_decoupes, decoupe);
        ranger(m_etendues, etendue);
    }

private:
    static constexpr double Carre = 2000;   // twips
    using Carres = QHash<quint64, QVector<QRectF>>;

    template<typename F>
    static void parcourir(const QRectF& r, F f)
    {
        const int x1 = int(std::floor(r.left() / Carre)), x2 = int(std::floor(r.right() / Carre));
        const int y1 = int(std::floor(r.top() / Carre)), y2 = int(std::floor(r.bottom() / Carre));
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (!f((quint64(quint32(y)) << 32) | quint32(x)))
                    return;
    }
    static void ranger(Carres& carres, const QRectF& r)
    {
        parcourir(r, [&](quint64 cle) {
            carres[cle].append(r);
            return true;
        });
    }
    static bool touche(const Carres& carres, const QRectF& r)
    {
        bool oui = false;
        parcourir(r, [&](quint64 cle) {
            if (const auto it = carres.constFind(cle); it != carres.cend())
                for (const QRectF& autre : *it)
                    if (autre.intersects(r)) {
                        oui = true;
                        return false;
                    }
            return true;
        });
        return oui;
    }

    Carres m_decoupes, m_etendues;
};

} // namespace

struct FormesTextes
{
    int dpiX = 0, dpiY = 0;
    QHash<CleTexte, int> index;
    QVector<FormeTexte> formes;
};

OutilsPage::OutilsPage() = default;
OutilsPage::~OutilsPage() = default;

FormesTextes& OutilsPage::formes(const QPaintDevice* d)
{
    if (!m_formes)
        m_formes = std::make_unique<FormesTextes>();
    if (m_formes->dpiX != d->logicalDpiX() || m_formes->dpiY != d->logicalDpiY()) {
        *m_formes = FormesTextes{d->logicalDpiX(), d->logicalDpiY(), {}, {}};
    }
    return *m_formes;
}

void DessinerCellulesPage(QPainter* p, const QVector<CellulePage>& cellules, const Grille& g, const OptionsDessin& o)
{
    if (!o.parGenre || !o.outils) {
        for (const CellulePage& c : cellules)
            DessinerCellule(p, c.r, g, c.i, c.j, o);
        return;
    }
    // Each cell's drawing stays inside its rectangle, as its own clip would
    // keep it: the cells' fills, texts, grid lines and borders are then
    // painted kind by kind, each colour and font set once.
    const ModeleGrille& m = *g.modele();
    const double u = o.unite;
    Surfaces fonds;
    Traits lignes, bordures;
    QVector<TraitDecoupe> lignesDecoupees, bordsDecoupes;
    QVector<TextePage> textes;
    QVector<QPair<const CellulePage*, QRect>> cases;
    for (const CellulePage& c : cellules) {
        const QRect& r = c.r;
        const int k = m.indiceApparence(c.i, c.j);
        const Apparence& a = m.apparenceIndice(k);
        const FormatCellule& f = a.format;
        const bool entete = m.estEntete(c.i, c.j);
        fonds.ajouter(o.couleurs ? a.fond : QColor(Qt::white), QRectF(r));
        if (!entete && *f.genre == GenreCellule::Case) {
            cases.append({&c, BoiteACocher(r, f, u)});
        } else if (const MemoDessin* memo = m.memoDessin(c.i, c.j, k)) {
            int drapeaux = a.alignement;
            if (*f.multiligne || memo->affiche.contains(u'\n') || entete)
                drapeaux |= Qt::TextWordWrap;
            const QRect zone = r.adjusted(qRound(3 * u), qRound(u), -qRound(3 * u), -qRound(u));
            textes.append({&c, memo, k, drapeaux, zone, o.couleurs ? a.texte : QColor(Qt::black)});
        }
        if (entete ? o.lignesEntetes : o.quadrillage && (g.styleFond() != 0 || a.fond == Qt::white)) {
            const QPen& pen = o.outils->quadrillage(entete, g.couleurQuadrillage(), entete || g.quadrillagePlein(), u);
            const bool plein = PinceauPlein(pen);
            const QLine traits[2] = {QLine(r.topRight(), r.bottomRight()), QLine(r.bottomLeft(), r.bottomRight())};
            const bool visibles[2] = {entete || g.quadrillageVVisible(), entete || g.quadrillageHVisible()};
            for (int t = 0; t < 2; ++t)
                if (visibles[t] && plein)
                    lignes.ajouter(pen.color(), traits[t], pen, r);
                else if (visibles[t])
                    lignesDecoupees.append({r, traits[t], pen});
        }
        for (int cote = 0; cote < 4; ++cote) {
            if (!BordureTracee(*f.bordures[cote]))
                continue;
            const QPen& pen = o.outils->bordure(a, k, cote, u);
            const QLine trait = LigneBordure(r, cote, *f.bordures[cote], u);
            if (PinceauPlein(pen))
                bordures.ajouter(pen.color(), trait, pen, r);
            else
                bordsDecoupes.append({r, trait, pen});
        }
    }

    p->save();
    fonds.remplir(p);
    p->setBrush(Qt::NoBrush);
    for (const auto& [c, boite] : cases) {
        p->save();
        p->setClipRect(c->r, Qt::IntersectClip);
        DessinerCase(p, boite, g, c->i, c->j);
        p->restore();
    }
    // Texts by font and colour, each laid out once for its look and zone
    // size and drawn as its glyphs. Those that their clip must cut are
    // painted in groups, each under the union of its texts' clips.
    std::stable_sort(textes.begin(), textes.end(), [](const TextePage& a, const TextePage& b) {
        return a.k != b.k ? a.k < b.k : a.couleur.rgba() < b.couleur.rgba();
    });
    FormesTextes& formesTextes = o.outils->formes(p->device());
    QHash<CleTexte, int>& indexFormes = formesTextes.index;
    QVector<FormeTexte>& formes = formesTextes.formes;
    QVector<int> formeDe(textes.size());
    QVector<MesureTexte> mesureDe(textes.size());
    QVector<GroupeDecoupe> groupes;
    QVector<int> coupes;
    int policeCourante = -1;
    auto police = [&](int k) {
        if (k != policeCourante) {
            policeCourante = k;
            p->setFont(o.outils->police(m.apparenceIndice(k), k, o.unitesParPoint));
        }
    };
    for (int t = 0; t < textes.size(); ++t) {
        const TextePage& x = textes[t];
        const CleTexte cle{x.memo->affiche, x.k, x.drapeaux, x.zone.width(), x.zone.height()};
        auto it = indexFormes.constFind(cle);
        if (it == indexFormes.cend()) {
            police(x.k);
            it = indexFormes.insert(cle, static_cast<int>(formes.size()));
            formes.append(FormerTexte(x.memo->affiche, p->font(), QSizeF(x.zone.size()), x.drapeaux, p->layoutDirection()));
        }
        formeDe[t] = *it;
        mesureDe[t] = MesurerTexte(formes[*it], QSizeF(x.zone.size()), QRectF(x.cellule->r.translated(-x.zone.topLeft())),
                                   u / 8);
        if (!mesureDe[t].libre)
            coupes.append(t);
    }
    // The cut texts are put in groups column by column, so that a column's
    // texts go to few groups and their clips join; each group's texts are
    // then painted in their order.
    std::stable_sort(coupes.begin(), coupes.end(), [&](int a, int b) {
        return std::pair(textes[a].zone.left(), textes[a].zone.top()) < std::pair(textes[b].zone.left(), textes[b].zone.top());
    });
    for (int t : coupes) {
        const QPoint coin = textes[t].zone.topLeft();
        const QRectF decoupe = mesureDe[t].decoupe.translated(coin), etendue = mesureDe[t].etendue.translated(coin);
        int g = 0;
        while (g < groupes.size() && !groupes[g].accepte(decoupe, etendue))
            ++g;
        if (g == groupes.size())
            groupes.append(GroupeDecoupe());
        groupes[g].ajouter(decoupe, etendue, t);
    }
    for (GroupeDecoupe& groupe : groupes)
        std::sort(groupe.textes.begin(), groupe.textes.end());
    // Underlined, struck or overlined texts are drawn by drawText, which
    // draws their lines too.
    QRgb couleurCourante = 0;
    p->setPen(Qt::NoPen);
    auto dessiner = [&](int t) {
        const TextePage& x = textes[t];
        if (x.couleur.rgba() != couleurCourante || p->pen().style() != Qt::SolidLine) {
            couleurCourante = x.couleur.rgba();
            p->setPen(x.couleur);
        }
        if (formes[formeDe[t]].decoree) {
            police(x.k);
            p->drawText(x.zone, x.drapeaux, x.memo->affiche);
        } else {
            DessinerGlyphes(p, formes[formeDe[t]], QPointF(x.zone.topLeft()));
        }
    };
    for (int t = 0; t < textes.size(); ++t)
        if (mesureDe[t].libre)
            dessiner(t);
    for (const GroupeDecoupe& groupe : groupes) {
        // The clips of a column's texts that meet are one rectangle.
        QVector<QRectF> decoupes = groupe.decoupes;
        std::sort(decoupes.begin(), decoupes.end(), [](const QRectF& a, const QRectF& b) {
            return std::tuple(a.left(), a.right(), a.top()) < std::tuple(b.left(), b.right(), b.top());
        });
        QPainterPath chemin;
        chemin.setFillRule(Qt::WindingFill);
        for (int d = 0; d < decoupes.size();) {
            QRectF r = decoupes[d++];
            while (d < decoupes.size() && decoupes[d].left() == r.left() && decoupes[d].right() == r.right()
                   && decoupes[d].top() == r.bottom())
                r.setBottom(decoupes[d++].bottom());
            chemin.addRect(r);
        }
        p->save();
        p->setClipPath(chemin, Qt::IntersectClip);
        policeCourante = -1;
        p->setPen(Qt::NoPen);
        for (int t : groupe.textes)
            dessiner(t);
        p->restore();
    }
    // Grid lines, then borders over them.
    // The lines of one cell (its right and bottom grid lines come one after
    // the other) share one clip: on paper each clip costs the document a
    // graphics state of its own.
    auto decoupes = [p](const QVector<TraitDecoupe>& traits) {
        for (qsizetype k = 0; k < traits.size();) {
            const QRect& r = traits[k].r;
            p->save();
            p->setClipRect(r, Qt::IntersectClip);
            for (; k < traits.size() && traits[k].r == r; ++k) {
                p->setPen(traits[k].pen);
                p->drawLine(traits[k].ligne);
            }
            p->restore();
        }
    };
    lignes.tracer(p);
    decoupes(lignesDecoupees);
    bordures.tracer(p);
    decoupes(bordsDecoupes);
    p->restore();
}

// ---- Delegate -----------------------------------------------------------

DelegueGrille::DelegueGrille(Grille* g) : QStyledItemDelegate(g), m_grille(g) {}

void DelegueGrille::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    const ModeleGrille& m = *m_grille->modele();
    const bool active = i == m_grille->currentIndex() && m_grille->modeSelection() == ModeSelection::Cellules;
    const bool choisie = (o.state & QStyle::State_Selected) || (m_grille->lignesParEtat() && m.ligneChoisie[m.H + i.row()]);
    DessinerCellule(p, o.rect, *m_grille, m.H + i.row(), m.W + i.column(), choisie, active);
}

QWidget* DelegueGrille::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const
{
    const int c = i.column() + 1, l = i.row() + 1;
    const FormatCellule f = m_grille->format(c, l);
    QWidget* e = nullptr;
    switch (*f.genre) {
    case GenreCellule::Liste: {
        auto* liste = new ListeGrille(m_grille, c, l, parent);
        liste->setEditable(*f.listeModifiable);
        // What is typed is what the cell gets, as in a text cell: no
        // completion from the choices.
        if (liste->isEditable())
            liste->setCompleter(nullptr);
        liste->addItems(*f.liste);
        e = liste;
        break;
    }
    case GenreCellule::Date:
        // Typed as people type dates ("15/06/2031", "15062031"), read by the
        // entry check; the calendar button opens the picker.
        e = new EditeurDate(parent);
        break;
    case GenreCellule::Texte:
    case GenreCellule::Nombre: {
        auto* le = new QLineEdit(parent);
        le->setFrame(false);
        if (*f.longueurMax > 0)
            le->setMaxLength(*f.longueurMax);
        e = le;
        break;
    }
    default:
        return nullptr;
    }
    e->setFont(m_grille->modele()->apparence(m_grille->modele()->H + i.row(), m_grille->modele()->W + i.column()).police);
    m_grille->editeurCree(e, i);
    return e;
}

void DelegueGrille::setEditorData(QWidget* editor, const QModelIndex& i) const
{
    const QString t = i.data(Qt::EditRole).toString();
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        le->setText(m_grille->m_avecPremier ? m_grille->m_premierCaractere : t);
        le->deselect();
        le->end(false);
    } else if (auto* liste = qobject_cast<ListeGrille*>(editor)) {
        const int k = liste->findText(t);
        if (k >= 0)
            liste->setCurrentIndex(k);
        else if (liste->isEditable())
            liste->setEditText(t);
        else
            liste->setCurrentIndex(-1);
    }
}

void DelegueGrille::setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const
{
    QString t;
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        t = le->text();
        if (m_grille->genre(i.column() + 1, i.row() + 1) == GenreCellule::Nombre)
            t.replace(u',', u'.');
    } else if (auto* liste = qobject_cast<ListeGrille*>(editor)) {
        t = liste->currentText();
    } else {
        return;
    }
    // A refused value: the box has said why, the cell and the editor keep
    // what the cell held.
    if (m_grille->m_verificationSaisie)
        return;
    // The box runs events: the editor may be closed and deleted meanwhile,
    // the cell's row removed, the grid itself closed with its window.
    const QPointer<QWidget> garde(editor);
    const QPointer<Grille> grille(m_grille);
    const QPersistentModelIndex cellule(i);
    m_grille->m_verificationSaisie = true;
    const bool pris = m_grille->accepterSaisie(i.column() + 1, i.row() + 1, t);
    if (!grille)
        return;
    grille->m_verificationSaisie = false;
    grille->m_saisieRefusee = !pris;
    if (!cellule.isValid())
        return;
    if (!pris) {
        if (!garde)
            return;
        const bool premier = grille->m_avecPremier;
        grille->m_avecPremier = false;
        setEditorData(garde, cellule);
        grille->m_avecPremier = premier;
        return;
    }
    m->setData(cellule, t, Qt::EditRole);
}

void DelegueGrille::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& o, const QModelIndex&) const
{
    editor->setGeometry(o.rect.adjusted(1, 1, -1, -1));
}

bool DelegueGrille::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && !m_grille->m_transfertTouche) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // The screen's handlers of the key may open a box: the editor may
        // be gone when it closes, and the key with it.
        const QPointer<QObject> garde(o);
        if (m_grille->traiterTouche(ke, true) || !garde)
            return true;
        // The editor has the key; if it leaves it, Qt hands it up to the
        // grid, which must neither handle it again nor send it back.
        m_grille->m_toucheLaissee = ke;
        return false;
    }
    if (e->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(e);
        m_grille->m_toucheLaissee = nullptr;
        int code = CodeTouche(ke);
        if (code)
            emit m_grille->toucheRelachee(code, EtatMaj(ke->modifiers()));
        return false;
    }
    if (e->type() == QEvent::KeyPress)
        return false;
    auto* editeur = qobject_cast<QWidget*>(o);
    if (editeur && (e->type() == QEvent::FocusOut || (e->type() == QEvent::Hide && editeur->isWindow())))
        return focusPerdu(editeur, e);
    return QStyledItemDelegate::eventFilter(o, e);
}

bool DelegueGrille::focusPerdu(QWidget* editeur, QEvent* e)
{
    // The editor's value is taken, and the editor closed, when the key goes
    // to a widget outside it or the window loses it. Taking the value may
    // open a box: the editor is held by a guarded pointer, and nothing
    // touches it once it is gone.
    if (editeur->isActiveWindow() && QApplication::focusWidget() == editeur)
        return false;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == editeur)
            return false;   // the focus moved inside the editor (a list's text)
    const QPointer<QWidget> garde(editeur);
    const QPointer<QWidget> parent(editeur->parentWidget());
    const bool remettreFocus = e->type() == QEvent::FocusOut && !editeur->hasFocus() && parent
                               && static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason;
    emit commitData(editeur);
    if (!garde)
        return true;
    emit closeEditor(editeur, QAbstractItemDelegate::NoHint);
    // The window left while editing: the key goes back to the grid when it
    // is active again.
    if (remettreFocus && parent)
        parent->setFocus();
    return !garde;
}

// ---- Date cells ------------------------------------------------------------

EditeurDate::EditeurDate(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    QAction* a = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    a->setObjectName(QStringLiteral("Calendrier"));
    connect(a, &QAction::triggered, this, &EditeurDate::ouvrirCalendrier);
}

void EditeurDate::ouvrirCalendrier()
{
    auto* c = new QCalendarWidget(this);
    c->setWindowFlags(Qt::Popup);
    c->setAttribute(Qt::WA_DeleteOnClose);
    c->setLocale(QLocale(QLocale::French, QLocale::France));
    c->setGridVisible(true);
    const QDate d = QDate::fromString(DateTapee(text()), QStringLiteral("dd/MM/yyyy"));
    c->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    connect(c, &QCalendarWidget::activated, this, [this, c](const QDate& choisie) {
        setText(choisie.toString(QStringLiteral("dd/MM/yyyy")));
        c->close();
        setFocus();
    });
    c->move(mapToGlobal(QPoint(0, height())));
    c->show();
}

// ---- Drop-down list -------------------------------------------------------

ListeGrille::ListeGrille(Grille* g, int col, int ligne, QWidget* parent)
    : QComboBox(parent), m_grille(g), m_col(col), m_ligne(ligne)
{
}

void ListeGrille::showPopup()
{
    if (!m_grille) {
        QComboBox::showPopup();
        return;
    }
    m_avant = currentText();
    // The screen fills the list, and may open a box meanwhile: the list may
    // be closed and deleted when it returns.
    const QPointer<ListeGrille> moi(this);
    emit m_grille->listeOuverte(m_col, m_ligne);
    if (!moi || !m_grille)
        return;
    const QStringList choix = m_grille->liste(m_col, m_ligne);
    QStringList actuels;
    for (int k = 0; k < count(); ++k)
        actuels.append(itemText(k));
    if (actuels != choix) {
        const QString t = currentText();
        clear();
        addItems(choix);
        const int k = findText(t);
        if (k >= 0)
            setCurrentIndex(k);
        else if (isEditable())
            setEditText(t);
        else
            setCurrentIndex(-1);
    }
    QComboBox::showPopup();
}

void ListeGrille::hidePopup()
{
    QComboBox::hidePopup();
    // A list hidden with its window (closed, or being destroyed) was not
    // closed by the user: its window is told nothing.
    if (m_grille && m_grille->window()->isVisible())
        emit m_grille->listeFermee(m_col, m_ligne, currentText() != m_avant);
}

// ---- Headers ----------------------------------------------------------------

EnteteGrille::EnteteGrille(Qt::Orientation o, Grille* g) : QHeaderView(o, g), m_grille(g)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(0);
}

int EnteteGrille::tailleNiveau(int niveau) const
{
    const ModeleGrille& m = *m_grille->modele();
    if (orientation() == Qt::Horizontal) {
        if (niveau < 0 || niveau >= m.H || m.ligneCachee[niveau])
            return 0;
        return m_grille->enPixels(m.hauteurs[niveau] >= 0 ? m.hauteurs[niveau] : m.hauteurEnteteDefaut);
    }
    if (niveau < 0 || niveau >= m.W || m.colonneCachee[niveau])
        return 0;
    return m_grille->enPixels(m.largeurs[niveau] >= 0 ? m.largeurs[niveau] : m.largeurEnteteDefaut);
}

int EnteteGrille::debutNiveau(int niveau) const
{
    int s = 0;
    for (int k = 0; k < niveau; ++k)
        s += tailleNiveau(k);
    return s;
}

int EnteteGrille::tailleTotale() const
{
    const ModeleGrille& m = *m_grille->modele();
    return debutNiveau(orientation() == Qt::Horizontal ? m.H : m.W);
}

int EnteteGrille::niveauA(int pos) const
{
    const ModeleGrille& m = *m_grille->modele();
    const int n = orientation() == Qt::Horizontal ? m.H : m.W;
    int s = 0;
    for (int k = 0; k < n; ++k) {
        const int t = tailleNiveau(k);
        if (pos >= s && pos < s + t)
            return k;
        s += t;
    }
    return -1;
}

QSize EnteteGrille::sizeHint() const
{
    // The depth across the sections is the header rows' (columns') total;
    // along them, the sections' length. No section's contents is measured:
    // the view asks for this each time it lays itself out.
    const int t = tailleTotale();
    return orientation() == Qt::Horizontal ? QSize(length(), t) : QSize(t, length());
}

QPoint EnteteGrille::celluleA(const QPoint& p) const
{
    const bool h = orientation() == Qt::Horizontal;
    const int section = logicalIndexAt(h ? p.x() : p.y());
    const int niveau = niveauA(h ? p.y() : p.x());
    if (section < 0 || niveau < 0)
        return {-1, -1};
    const ModeleGrille& m = *m_grille->modele();
    return h ? QPoint(niveau, m.W + section) : QPoint(m.H + section, niveau);
}

void EnteteGrille::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const ModeleGrille& m = *m_grille->modele();
    const bool h = orientation() == Qt::Horizontal;
    const int niveaux = h ? m.H : m.W;
    if (count() == 0 || niveaux == 0)
        return;
    const QRect zone = e->rect();
    int premier = logicalIndexAt(h ? zone.left() : zone.top());
    int dernier = logicalIndexAt(h ? zone.right() : zone.bottom());
    int vPremier = premier < 0 ? 0 : visualIndex(premier);
    int vDernier = dernier < 0 ? count() - 1 : visualIndex(dernier);
    QSet<const Fusion*> peintes;
    const QModelIndex courant = m_grille->currentIndex();
    for (int v = vPremier; v <= vDernier; ++v) {
        const int s = logicalIndex(v);
        if (isSectionHidden(s))
            continue;
        for (int n = 0; n < niveaux; ++n) {
            const int taille = tailleNiveau(n);
            if (taille == 0)
                continue;
            const int i = h ? n : m.H + s;
            const int j = h ? m.W + s : n;
            QRect r;
            int ai = i, aj = j;
            if (const Fusion* f = m.fusionEn(i, j)) {
                if (peintes.contains(f))
                    continue;
                peintes.insert(f);
                ai = f->i;
                aj = f->j;
                // The span's rectangle from its shown sections and levels.
                const int sDebut = h ? f->j - m.W : f->i - m.H;
                const int sFin = sDebut + (h ? f->nbJ : f->nbI);
                int a = INT_MAX, b = INT_MIN;
                for (int k = sDebut; k < sFin; ++k) {
                    if (k < 0 || k >= count() || isSectionHidden(k))
                        continue;
                    a = qMin(a, sectionViewportPosition(k));
                    b = qMax(b, sectionViewportPosition(k) + sectionSize(k));
                }
                const int nDebut = h ? f->i : f->j;
                const int nFin = nDebut + (h ? f->nbI : f->nbJ);
                const int c = debutNiveau(nDebut), d = debutNiveau(nFin);
                if (a > b || d <= c)
                    continue;
                r = h ? QRect(a, c, b - a, d - c) : QRect(c, a, d - c, b - a);
            } else {
                const int pos = sectionViewportPosition(s);
                const int debut = debutNiveau(n);
                r = h ? QRect(pos, debut, sectionSize(s), taille) : QRect(debut, pos, taille, sectionSize(s));
            }
            const bool marque = courant.isValid() && (h ? courant.column() == s : courant.row() == s);
            DessinerCellule(&p, r, *m_grille, ai, aj, false, false);
            if (marque && m_grille->modeSelection() == ModeSelection::Cellules && n == niveaux - 1) {
                QColor c = m_grille->palette().color(QPalette::Highlight);
                c.setAlpha(40);
                p.fillRect(r, c);
            }
        }
    }
}

bool EnteteGrille::surPoignee(const QPoint& p) const
{
    const int le = orientation() == Qt::Horizontal ? p.x() : p.y();
    const int s = logicalIndexAt(le);
    if (s < 0)
        return false;
    const int marge = qMax(3, style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this));
    const int debut = sectionViewportPosition(s);
    const int fin = debut + sectionSize(s);
    return (le - debut < marge && visualIndex(s) > 0) || (fin - le <= marge);
}

void EnteteGrille::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && surPoignee(e->position().toPoint())) {
        m_redimension = true;
        QHeaderView::mousePressEvent(e);
        return;
    }
    const QPoint ij = celluleA(e->position().toPoint());
    if (ij.x() >= 0)
        m_grille->clicEntete(ij.x(), ij.y(), e, mapTo(m_grille, e->position().toPoint()));
}

void EnteteGrille::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_redimension) {
        m_redimension = false;
        QHeaderView::mouseReleaseEvent(e);
        return;
    }
    emit m_grille->sourisRelachee(e->button() == Qt::RightButton ? 2 : 1, EtatMaj(e->modifiers()),
                                  mapTo(m_grille, e->position().toPoint()));
}

void EnteteGrille::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (surPoignee(e->position().toPoint()))
        return;   // no size-to-contents: the screens set the sizes
    const QPoint ij = celluleA(e->position().toPoint());
    if (ij.x() >= 0)
        emit m_grille->doubleClic(m_grille->publiqueColonne(ij.y()), m_grille->publiqueLigne(ij.x()));
}

bool EnteteGrille::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const QPoint ij = celluleA(he->pos());
        if (ij.x() >= 0)
            m_grille->bulle(m_grille->publiqueColonne(ij.y()), m_grille->publiqueLigne(ij.x()), he->globalPos(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QHeaderView::viewportEvent(e);
}

void DessinerCoin(QPainter* p, const Grille& g)
{
    const ModeleGrille& m = *g.modele();
    auto* eh = static_cast<EnteteGrille*>(g.horizontalHeader());
    auto* ev = static_cast<EnteteGrille*>(g.verticalHeader());
    QSet<const Fusion*> peintes;
    for (int i = 0; i < m.H; ++i) {
        for (int j = 0; j < m.W; ++j) {
            const int hi = eh->tailleNiveau(i), lj = ev->tailleNiveau(j);
            if (hi == 0 || lj == 0)
                continue;
            QRect r(ev->debutNiveau(j), eh->debutNiveau(i), lj, hi);
            int ai = i, aj = j;
            if (const Fusion* f = m.fusionEn(i, j)) {
                if (peintes.contains(f))
                    continue;
                peintes.insert(f);
                ai = f->i;
                aj = f->j;
                r = QRect(QPoint(ev->debutNiveau(f->j), eh->debutNiveau(f->i)),
                          QPoint(ev->debutNiveau(qMin(m.W, f->j + f->nbJ)) - 1,
                                 eh->debutNiveau(qMin(m.H, f->i + f->nbI)) - 1));
            }
            DessinerCellule(p, r, g, ai, aj, false, false);
        }
    }
}
