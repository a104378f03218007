/*
 * Shows the pages of a grid's print layout as a scrolling preview. lier or actualiser rebuilds the
 * layout, and a view change goes through appliquerVue. Both end in disposer, which derives the
 * scale, the page size in pixels and the scroll ranges from the view kind and the viewport.
 * paintEvent places each visible page with rectanglePage and takes its pixels from imagePage.
 * imagePage keeps one cached image per page and paints only the parts of it not yet painted. The
 * page at the top of the view is tracked from the vertical scroll value, and pageChangee is
 * emitted only when it changes.
 */
#include "platform/ApercuGrille.h"

#include "platform/Grille.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int Ecart = 12;   // pixels around and between the pages

} // namespace

ApercuGrille::ApercuGrille(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("vimpr"));
    // Strong focus is needed so that keyPressEvent receives Home and End.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport itself, so Qt's own background fill would only be
    // painted over.
    viewport()->setAutoFillBackground(false);
}

ApercuGrille::~ApercuGrille() = default;

void ApercuGrille::lier(Grille* g)
{
    m_grille = g;
    actualiser();
}

void ApercuGrille::actualiser()
{
    // The old layout goes first, so an unbound or destroyed grid leaves no pages: nombrePages
    // gives 0 and disposer empties the scroll ranges.
    m_mise.reset();
    if (m_grille)
        m_mise = std::make_unique<MiseEnPageGrille>(*m_grille, PapierImpression());
    disposer();
}

int ApercuGrille::nombrePages() const
{
    return m_mise ? m_mise->nombrePages() : 0;
}

void ApercuGrille::definirVue(int genre, int pourcentage, int travers, int bas)
{
    m_vueAvantZoom.reset();
    appliquerVue({genre, pourcentage, travers, bas});
}

void ApercuGrille::appliquerVue(const Vue& v)
{
    // The page is taken before the new layout, because disposer changes the row height and the old
    // scroll value would then point at another page.
    const int page = pageAffichee();
    m_genre = v.genre;
    // The percentage is kept to 1..1000 and the pages across or down to 1..10, so that
    // colonnesPages never divides by zero.
    m_pourcentage = qBound(1, v.pourcentage, 1000);
    m_travers = qBound(1, v.travers, 10);
    m_bas = qBound(1, v.bas, 10);
    disposer();
    allerPage(page);
}

void ApercuGrille::basculerZoom()
{
    if (m_vueAvantZoom) {
        const Vue v = *m_vueAvantZoom;
        m_vueAvantZoom.reset();
        appliquerVue(v);
        return;
    }
    // The view in force is saved, and set after appliquerVue, so that the next toggle restores it;
    // definirVue drops it.
    const Vue avant{m_genre, m_pourcentage, m_travers, m_bas};
    // Closer when the page is shown smaller than its size, wider otherwise.
    const double cent = logicalDpiX() / 1440.0;
    appliquerVue(m_echelle < cent * 0.99 ? Vue{Pourcentage, 100, 1, 1} : Vue{PageEntiere, 100, 1, 1});
    m_vueAvantZoom = avant;
}

void ApercuGrille::disposer()
{
    // Every cached image is dropped, because the page's pixel size may change below.
    m_images.clear();
    const QSize vue = viewport()->size();
    if (!m_mise) {
        m_taillePage = {};
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        viewport()->update();
        return;
    }
    const QSizeF page = m_mise->taillePage();
    const double largeurUtile = qMax(1, vue.width() - 2 * Ecart), hauteurUtile = qMax(1, vue.height() - 2 * Ecart);
    switch (m_genre) {
    // For example, 150% at 96 dpi gives 1.5 × 96 / 1440 = 0.1 pixel per twip.
    case Pourcentage: m_echelle = m_pourcentage / 100.0 * logicalDpiX() / 1440.0; break;
    case LargeurPage: m_echelle = largeurUtile / page.width(); break;
    case HauteurPage: m_echelle = hauteurUtile / page.height(); break;
    // For example, with a 800×600 view, 2 pages across, 1 down and a 12000×16000-twip page:
    // (800−36)/24000 ≈ 0.0318 against (600−24)/16000 = 0.036, so the width wins at 0.0318.
    case PlusieursPages:
        m_echelle = qMin((vue.width() - (m_travers + 1) * Ecart) / (m_travers * page.width()),
                         (vue.height() - (m_bas + 1) * Ecart) / (m_bas * page.height()));
        break;
    default: m_echelle = qMin(largeurUtile / page.width(), hauteurUtile / page.height()); break;
    }
    // A viewport smaller than its margins makes the scale zero or negative; the floor keeps the
    // page at least one pixel.
    m_echelle = qMax(m_echelle, 0.001);
    m_taillePage = QSize(qMax(1, qRound(page.width() * m_echelle)), qMax(1, qRound(page.height() * m_echelle)));
    const int travers = colonnesPages();
    // The rows are rounded up: 5 pages, 2 across, give 3 rows.
    const int rangees = (nombrePages() + travers - 1) / travers;
    const int largeur = travers * m_taillePage.width() + (travers + 1) * Ecart;
    const int hauteur = rangees * (m_taillePage.height() + Ecart) + Ecart;
    horizontalScrollBar()->setRange(0, qMax(0, largeur - vue.width()));
    horizontalScrollBar()->setPageStep(vue.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, qMax(0, hauteur - vue.height()));
    // Page Up and Page Down move by one row of pages.
    verticalScrollBar()->setPageStep(m_taillePage.height() + Ecart);
    verticalScrollBar()->setSingleStep(20);
    viewport()->update();
    // The same scroll value may now fall on another row, so the page shown is checked again.
    signalerPage();
}

QRect ApercuGrille::rectanglePage(int index) const
{
    const int travers = colonnesPages();
    const int largeur = travers * m_taillePage.width() + (travers + 1) * Ecart;
    // A layout narrower than the view is centred and does not scroll horizontally; a wider one is
    // shifted by the scroll bar.
    const int x0 = largeur < viewport()->width() ? (viewport()->width() - largeur) / 2 : -horizontalScrollBar()->value();
    const int colonne = index % travers, rangee = index / travers;
    return QRect(x0 + Ecart + colonne * (m_taillePage.width() + Ecart),
                 -verticalScrollBar()->value() + Ecart + rangee * (m_taillePage.height() + Ecart), m_taillePage.width(),
                 m_taillePage.height());
}

int ApercuGrille::pageAffichee() const
{
    if (nombrePages() == 0)
        return 0;
    const int pas = m_taillePage.height() + Ecart;
    // Half a row is added to round to the nearest row: with a 500-pixel row, a value of 260 gives
    // row 1 and a value of 240 gives row 0.
    const int rangee = pas > 0 ? (verticalScrollBar()->value() + pas / 2) / pas : 0;
    return qBound(1, rangee * colonnesPages() + 1, nombrePages());
}

void ApercuGrille::allerPage(int n)
{
    if (nombrePages() == 0)
        return;
    n = qBound(1, n, nombrePages());
    // The view scrolls to the top of the row that holds page n. The scroll bar clamps the value,
    // so the last rows may stay lower in the view.
    verticalScrollBar()->setValue(((n - 1) / colonnesPages()) * (m_taillePage.height() + Ecart));
    // scrollContentsBy already signals when the value changes; m_pageSignalee keeps the signal
    // from being emitted twice.
    signalerPage();
}

void ApercuGrille::signalerPage()
{
    const int p = pageAffichee();
    if (p != m_pageSignalee) {
        m_pageSignalee = p;
        emit pageChangee(p);
    }
}

QImage ApercuGrille::imagePage(int n) const
{
    return imagePage(n, QRect(QPoint(0, 0), m_taillePage));
}

QImage ApercuGrille::imagePage(int n, const QRect& zone) const
{
    if (!m_mise || n < 1 || n > nombrePages())
        return {};
    auto it = m_images.find(n);
    if (it == m_images.end()) {
        // Only the pages near the view stay in memory.
        if (m_images.size() > 24)
            m_images.clear();
        PagePeinte page{QImage(m_taillePage, QImage::Format_ARGB32_Premultiplied), QRegion()};
        page.image.fill(Qt::white);
        it = m_images.insert(n, page);
    }
    PagePeinte& page = *it;
    // Only the part of the zone not yet painted is wanted. Its bounding rectangle may also cover
    // pixels already painted, and those are simply painted again.
    const QRect bande = (QRegion(zone & page.image.rect()) - page.peinte).boundingRect();
    if (bande.isEmpty())
        return page.image;
    // The band is painted afresh, inside its clip: its pixels are those of
    // the whole page painted at once.
    {
        QPainter p(&page.image);
        p.fillRect(bande, Qt::white);
        p.setClipRect(bande);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QSizeF taille = m_mise->taillePage();
        // Each axis is scaled separately, from the page's twips to the pixel size rounded in
        // disposer.
        p.scale(m_taillePage.width() / taille.width(), m_taillePage.height() / taille.height());
        m_mise->dessinerPage(p, n);
    }
    page.peinte += bande;
    return page.image;
}

void ApercuGrille::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const QRect vue = viewport()->rect();
    for (int k = 0; k < nombrePages(); ++k) {
        const QRect r = rectanglePage(k);
        // Pages lie in row order, top to bottom: a page above the view is skipped, and the first
        // page below it ends the loop.
        if (r.bottom() < 0)
            continue;
        if (r.top() > vue.bottom())
            break;
        if (!r.intersects(vue))
            continue;
        // The dark rectangle, offset by 3 pixels, is the page's shadow, and the page image is
        // drawn over it.
        p.fillRect(r.translated(3, 3), QColor(64, 64, 64));
        // The zone is the visible part of the page in page pixels, so a page cut by the edge is
        // painted only where it shows.
        p.drawImage(r.topLeft(), imagePage(k + 1, r.intersected(vue).translated(-r.topLeft())));
    }
}

void ApercuGrille::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The page at the top is kept across the resize, since the new scale changes every row's
    // height.
    const int page = pageAffichee();
    disposer();
    allerPage(page);
}

void ApercuGrille::scrollContentsBy(int, int)
{
    viewport()->update();
    signalerPage();
}

void ApercuGrille::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Home: allerPage(1); break;
    case Qt::Key_End: allerPage(nombrePages()); break;
    // Other keys, such as the arrows and Page Up and Page Down, are handled by the scroll area's
    // own scrolling.
    default: QAbstractScrollArea::keyPressEvent(e); break;
    }
}
