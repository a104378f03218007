/*
 * Shows a table of cells held by ModeleGrille: the public numbers count data rows and columns from
 * 1, and header rows and columns are 0 and -1000 + k, while the model keeps header rows and
 * columns ahead of the data. Each setter changes the model and then calls synchroniserTailles,
 * synchroniserFusions or mettreAJour to push sizes, hidden flags, spans and paints into the view.
 * While suspendreAffichage holds the painting these calls only set m_aSynchroniser, and the
 * outermost reprendreAffichage does the work once. Row and column changes made in changerStructure
 * keep the selection's state and open a model reset, which finirReinitialisation closes before
 * anything reads the view's layout. Keys and mouse events go through signals whose handlers may
 * change or cancel them, or close the window, so each step after such a signal is guarded with
 * QPointer.
 */
#include "platform/Grille.h"

#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Glisser.h"
#include "platform/FormatsEchange.h"
#include "platform/GrilleDessin.h"
#include "platform/ModeleGrille.h"
#include "platform/Touches.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// Splits a colour held in one integer with RougeDe, VertDe and BleuDe; the QColor built this way
// is opaque.
QColor CouleurQt(qint32 c)
{
    return QColor(RougeDe(c), VertDe(c), BleuDe(c));
}

// Packs a QColor back into one integer; its alpha is not kept.
qint32 CouleurLong(const QColor& c)
{
    return CouleurRVB(c.red(), c.green(), c.blue());
}

namespace {

// One button as a bit: left 1, right 2, middle 4, any other 0. BoutonsSouris uses the same bits.
int BoutonSouris(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Several buttons held together add their bits: left and middle held give 1 | 4 = 5.
int BoutonsSouris(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Paints the corner of the headers over Qt's corner button.
class FiltreCoin : public QObject
{
public:
    // Parented to the grid, so the filter is deleted with it; the grid pointer is kept for
    // DessinerCoin.
    explicit FiltreCoin(Grille* g) : QObject(g), m_grille(g) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The paint is done here and then reported as handled, so the button's own drawing never
        // runs over the corner.
        if (e->type() == QEvent::Paint) {
            QPainter p(static_cast<QWidget*>(o));
            DessinerCoin(&p, *m_grille);
            return true;
        }
        // Presses, releases and double clicks on the corner are swallowed, so the corner reacts to
        // nothing.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
            || e->type() == QEvent::MouseButtonDblClick)
            return true;
        return false;
    }

private:
    Grille* m_grille;
};

} // namespace

// ============================================================================

Grille::Grille(QWidget* parent) : QTableView(parent)
{
    // The model and the delegate are children of the grid and are deleted with it.
    m_modele = new ModeleGrille(this);
    m_delegue = new DelegueGrille(this);
    m_enteteH = new EnteteGrille(Qt::Horizontal, this);
    m_enteteV = new EnteteGrille(Qt::Vertical, this);
    // The headers are installed before setModel, which hands the model to them as well.
    setHorizontalHeader(m_enteteH);
    setVerticalHeader(m_enteteV);
    setModel(m_modele);
    // The view moves or drops its spans itself when rows or columns come
    // and go: they are laid again at the next synchronisation.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(m_modele, signal, this, [this] { m_spansVue.reset(); });
    // A reset or a new layout also drops the cached spans, so the next synchroniserFusions lays
    // them again even when their list is unchanged.
    connect(m_modele, &QAbstractItemModel::modelReset, this, [this] { m_spansVue.reset(); });
    connect(m_modele, &QAbstractItemModel::layoutChanged, this, [this] { m_spansVue.reset(); });
    setItemDelegate(m_delegue);
    // The view draws no grid lines of its own; the quadrillage settings of the model drive the
    // lines instead.
    setShowGrid(false);
    // No mouse or key starts an edit by itself: edits start only through commencerEdition, which
    // calls edit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab and Shift+Tab move between cells instead of moving focus out of the grid.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setAcceptDrops(true);
    // Drops land on the viewport, so it must accept them as well as the view does.
    viewport()->setAcceptDrops(true);
    setCornerButtonEnabled(false);
    horizontalScrollBar()->setStyle(StyleBarresGrille());
    verticalScrollBar()->setStyle(StyleBarresGrille());
    // The corner button is found as the view's first QAbstractButton child; when none exists, the
    // corner keeps Qt's look.
    if (auto* coin = findChild<QAbstractButton*>()) {
        coin->installEventFilter(new FiltreCoin(this));
        // Opaque: painting it again does not paint what lies behind the grid.
        coin->setAutoFillBackground(true);
    }
    // A column resized by the user writes its width, in twips, back into the model at its data
    // column and tells the screen the 1-based column. Resizes the grid makes itself set
    // m_synchronisationTailles, so they write and emit nothing.
    connect(m_enteteH, &QHeaderView::sectionResized, this, [this](int s, int, int taille) {
        if (m_synchronisationTailles)
            return;
        m_modele->largeurs[m_modele->W + s] = qRound(enTwips(taille));
        emit colonneRedimensionnee(s + 1);
    });
    // The same for a row dragged to a new height: the height goes to the model's hauteurs after
    // the header rows, and ligneRedimensionnee gets the 1-based row.
    connect(m_enteteV, &QHeaderView::sectionResized, this, [this](int s, int, int taille) {
        if (m_synchronisationTailles)
            return;
        m_modele->hauteurs[m_modele->H + s] = qRound(enTwips(taille));
        emit ligneRedimensionnee(s + 1);
    });
    // The view starts with the model's default sizes and header visibility.
    synchroniserTailles();
}

// An open list editor is detached before the grid and its children go.
Grille::~Grille()
{
    if (auto* l = qobject_cast<ListeGrille*>(m_editeur.data()))
        l->detacher();
}

// Walks up the parents, so a widget inside the grid (an editor, the viewport) finds its grid;
// nullptr when no parent is a Grille.
Grille* Grille::depuisWidget(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* g = qobject_cast<Grille*>(w))
            return g;
    return nullptr;
}

// ---- Addresses ---------------------------------------------------------------

int Grille::interneLigne(int l) const
{
    // Maps a public row to the model's row, or -1 when there is no such row. With 2 header rows
    // and 10 data rows, data row 3 is 2 + 3 - 1 = 4, and row 11 gives -1.
    const ModeleGrille& m = *m_modele;
    if (l >= 1)
        return l <= m.nL ? m.H + l - 1 : -1;
    // Row 0 is the first header row, and exists only when there is at least one header row.
    if (l == 0)
        return m.H > 0 ? 0 : -1;
    // Header row k is -1000 + k. Both -1000 and 0 give model row 0; with 2 header rows -999 gives
    // 1 and -998 gives -1.
    if (l >= -1000 && l < -1000 + m.H)
        return l + 1000;
    return -1;
}

// The same mapping for columns, with the header column count and nC in place of the header row
// count and nL.
int Grille::interneColonne(int c) const
{
    const ModeleGrille& m = *m_modele;
    if (c >= 1)
        return c <= m.nC ? m.W + c - 1 : -1;
    if (c == 0)
        return m.W > 0 ? 0 : -1;
    if (c >= -1000 && c < -1000 + m.W)
        return c + 1000;
    return -1;
}

// Back from a model row to a public one. With 2 header rows, model row 0 gives 0 (not -1000), row
// 1 gives -999 and row 4 gives data row 3.
int Grille::publiqueLigne(int i) const
{
    if (i < m_modele->H)
        return i == 0 ? 0 : -1000 + i;
    return i - m_modele->H + 1;
}

int Grille::publiqueColonne(int j) const
{
    if (j < m_modele->W)
        return j == 0 ? 0 : -1000 + j;
    return j - m_modele->W + 1;
}

// Takes the column first and returns an index only for data cells, counted from 1. Header cells
// have no model index, so they give an invalid one.
QModelIndex Grille::indexDe(int col, int ligne) const
{
    if (col < 1 || ligne < 1 || col > m_modele->nC || ligne > m_modele->nL)
        return {};
    return m_modele->index(ligne - 1, col - 1);
}

// Both ways convert at the vertical logical DPI, widths included, so a width and a height of the
// same twips give the same pixels.
int Grille::enPixels(double twips) const
{
    return TwipsVersPixels(twips, logicalDpiY());
}

double Grille::enTwips(int pixels) const
{
    return PixelsVersTwips(pixels, logicalDpiY());
}

namespace {

// A block in internal coordinates.
struct Bornes
{
    // The defaults leave the ends before the starts, so a default Bornes is empty; BornesDe
    // returns one for every block it cannot place.
    int i1 = 0, i2 = -1, j1 = 0, j2 = -1;
    // Set when the block named every row (or every column) with -1.
    bool toutesLignes = false, toutesColonnes = false;
    bool vide() const { return i2 < i1 || j2 < j1; }
};

} // namespace

// Turns a public block into model rows and columns through the two mapping members handed in. -1
// as the first row (or column) means all data rows (or columns); -1 as the second end means one
// row (or column).
static Bornes BornesDe(const Grille& g, const ModeleGrille& m, const Plage& p,
                       int (Grille::*il)(int) const, int (Grille::*jc)(int) const)
{
    Bornes b;
    if (p.ligne1 == -1) {
        b.toutesLignes = true;
        b.i1 = m.H;
        b.i2 = m.H + m.nL - 1;
    } else {
        // The ends may come in either order: qMin and qMax below put them in order.
        int a = (g.*il)(p.ligne1), z = (g.*il)(p.ligne2 == -1 ? p.ligne1 : p.ligne2);
        // Clipping example: with 2 header rows and 10 data rows, rows 8 to 15 give a = 9 and z =
        // -1, and 15 > 10 sets z to 11, so the block covers model rows 9 to 11. A block starting
        // past row 10 gives an empty Bornes.
        if (a < 0 || z < 0) {
            // Clip data rows beyond the last to the last.
            if (a < 0 && p.ligne1 > m.nL)
                return Bornes{};
            if (z < 0 && p.ligne2 > m.nL)
                z = m.H + m.nL - 1;
            if (a < 0 || z < 0)
                return Bornes{};
        }
        b.i1 = qMin(a, z);
        b.i2 = qMax(a, z);
    }
    if (p.col1 == -1) {
        b.toutesColonnes = true;
        b.j1 = m.W;
        b.j2 = m.W + m.nC - 1;
    } else {
        int a = (g.*jc)(p.col1), z = (g.*jc)(p.col2 == -1 ? p.col1 : p.col2);
        // Columns are clipped the same way: a block that starts past the last column is empty, and
        // one that ends past it stops at the last column.
        if (a < 0 && p.col1 > m.nC)
            return Bornes{};
        if (z < 0 && p.col2 > m.nC)
            z = m.W + m.nC - 1;
        if (a < 0 || z < 0)
            return Bornes{};
        b.j1 = qMin(a, z);
        b.j2 = qMax(a, z);
    }
    return b;
}

// Every block method of Grille reads its Plage through this macro, with the grid's own mappings.
#define BORNES(p) BornesDe(*this, *m_modele, (p), &Grille::interneLigne, &Grille::interneColonne)

// ---- Size ----------------------------------------------------------------------

int Grille::nombreLignes() const { return m_modele->nL; }
// The counts are those of the model; the header counts do not include data rows or columns.
int Grille::nombreColonnes() const { return m_modele->nC; }
int Grille::nombreLignesEntete() const { return m_modele->H; }
int Grille::nombreColonnesEntete() const { return m_modele->W; }

// The count is held between 0 and 1,000,000. An open edit is committed first, and when
// quitterEdition reports false nothing changes. The rows are added or removed at the end only.
void Grille::definirNombreLignes(int n)
{
    n = qBound(0, n, 1000000);
    if (n == m_modele->nL || !quitterEdition(true))
        return;
    if (n > m_modele->nL)
        m_modele->insererDonneesLignes(m_modele->nL, n - m_modele->nL);
    else
        m_modele->supprimerDonneesLignes(n, m_modele->nL - n);
    synchroniserTailles();
    synchroniserFusions();
}

// As for rows, with at most 10,000 columns.
void Grille::definirNombreColonnes(int n)
{
    n = qBound(0, n, 10000);
    if (n == m_modele->nC || !quitterEdition(true))
        return;
    if (n > m_modele->nC)
        m_modele->insererDonneesColonnes(m_modele->nC, n - m_modele->nC);
    else
        m_modele->supprimerDonneesColonnes(n, m_modele->nC - n);
    synchroniserTailles();
    synchroniserFusions();
}

// Scans from the last data row up, each data column across, and returns the 1-based row of the
// first text found; 0 when every data cell is empty. Header texts are not looked at.
int Grille::derniereLigneRemplie() const
{
    const ModeleGrille& m = *m_modele;
    for (int i = m.lignes() - 1; i >= m.H; --i)
        for (int j = m.W; j < m.colonnes(); ++j)
            if (!m.cellule(i, j).texte.isEmpty())
                return i - m.H + 1;
    return 0;
}

// The same scan by columns, from the last one left; 0 when the data holds no text.
int Grille::derniereColonneRemplie() const
{
    const ModeleGrille& m = *m_modele;
    for (int j = m.colonnes() - 1; j >= m.W; --j)
        for (int i = m.H; i < m.lignes(); ++i)
            if (!m.cellule(i, j).texte.isEmpty())
                return j - m.W + 1;
    return 0;
}

// At most 100 header rows. Every data row moves in the model by the change, so the appearances
// kept by model index are forgotten and the sizes and spans are laid again.
void Grille::definirNombreLignesEntete(int n)
{
    n = qBound(0, n, 100);
    if (n == m_modele->H)
        return;
    m_modele->redimensionner(n, m_modele->W, m_modele->nL, m_modele->nC);
    m_modele->oublierApparences();
    synchroniserTailles();
    synchroniserFusions();
}

// As for header rows: at most 100, and every data column moves by the change.
void Grille::definirNombreColonnesEntete(int n)
{
    n = qBound(0, n, 100);
    if (n == m_modele->W)
        return;
    m_modele->redimensionner(m_modele->H, n, m_modele->nL, m_modele->nC);
    m_modele->oublierApparences();
    synchroniserTailles();
    synchroniserFusions();
}

bool Grille::entetesColonnesVisibles() const { return m_modele->entetesColonnesVisibles; }
bool Grille::entetesLignesVisibles() const { return m_modele->entetesLignesVisibles; }

// synchroniserEntetes shows a header only when this flag is set and the header also has a size
// above zero.
void Grille::afficherEntetesColonnes(bool oui)
{
    m_modele->entetesColonnesVisibles = oui;
    synchroniserEntetes();
}

void Grille::afficherEntetesLignes(bool oui)
{
    m_modele->entetesLignesVisibles = oui;
    synchroniserEntetes();
}

// The automatic texts are read at paint time, so a repaint is all that is needed.
void Grille::definirTexteAutoEntetes(Qt::Orientation o, TexteAutoEntete t)
{
    (o == Qt::Horizontal ? m_modele->autoColonnes : m_modele->autoLignes) = t;
    mettreAJour();
}

// ---- Texts ---------------------------------------------------------------------

QString Grille::texte(int col, int ligne) const
{
    // A cell outside the grid reads as empty, the same as an empty cell.
    const int i = interneLigne(ligne), j = interneColonne(col);
    return (i < 0 || j < 0) ? QString() : m_modele->cellule(i, j).texte;
}

// Writes one cell without the edit checks or celluleModifiee; writing the text the cell already
// has does nothing at all.
void Grille::definirTexte(int col, int ligne, const QString& t)
{
    const int i = interneLigne(ligne), j = interneColonne(col);
    if (i < 0 || j < 0)
        return;
    Cellule& c = m_modele->cellule(i, j);
    if (c.texte == t)
        return;
    c.texte = t;
    // A column with a merge mode (fusionCol not 0) may span differently with the new text, so the
    // spans are laid again.
    if (m_modele->fusionCol[j])
        synchroniserFusions();
    // While suspended only the flag is set. A header cell has no model index and needs a repaint;
    // a data cell is reported to the view alone.
    if (m_suspensions > 0)
        m_aSynchroniser = true;
    else if (m_modele->estEntete(i, j))
        mettreAJour();
    else
        m_modele->signalerDonnees(i, j, i, j);
}

// Writes the same text into every cell of the block, header cells included, with no check and no
// signal, and always lays the spans again.
void Grille::definirTexte(const Plage& p, const QString& t)
{
    const Bornes b = BORNES(p);
    if (b.vide())
        return;
    for (int i = b.i1; i <= b.i2; ++i)
        for (int j = b.j1; j <= b.j2; ++j)
            m_modele->cellule(i, j).texte = t;
    synchroniserFusions();
    mettreAJour();
}

// The tag is stored beside the text and is never shown; ecrireBloc may clear it, and effacerTextes
// does.
QString Grille::tag(int col, int ligne) const
{
    const int i = interneLigne(ligne), j = interneColonne(col);
    return (i < 0 || j < 0) ? QString() : m_modele->cellule(i, j).tag;
}

void Grille::definirTag(int col, int ligne, const QString& t)
{
    const int i = interneLigne(ligne), j = interneColonne(col);
    if (i >= 0 && j >= 0)
        m_modele->cellule(i, j).tag = t;
}

// The text as the model formats it for display, which may differ from texte, for instance for
// numbers or dates.
QString Grille::texteAffiche(int col, int ligne) const
{
    const int i = interneLigne(ligne), j = interneColonne(col);
    return (i < 0 || j < 0) ? QString() : m_modele->texteAffiche(i, j);
}

// CR LF becomes LF so that the width and height below can split the lines on LF alone; police
// receives the cell's font.
QString Grille::texteDessine(int col, int ligne, QFont& police) const
{
    const int i = interneLigne(ligne), j = interneColonne(col);
    if (i < 0 || j < 0)
        return {};
    QString t = m_modele->texteAffiche(i, j);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    police = m_modele->apparence(i, j).police;
    return t;
}

// Width needed by the widest line plus 3 pixels of margin on each side and 2 for the lines. For
// example, a widest line of 50 pixels asks for 58 pixels, converted to twips and rounded up.
int Grille::largeurTexte(int col, int ligne) const
{
    QFont police;
    const QString t = texteDessine(col, ligne, police);
    if (t.isEmpty())
        return 0;
    const QFontMetrics fm(police);
    int pixels = 0;
    for (const QString& morceau : t.split(u'\n'))
        pixels = qMax(pixels, fm.horizontalAdvance(morceau));
    // The cell draws its text 3 pixels in from each side, within its lines.
    return static_cast<int>(std::ceil(enTwips(pixels + 2 * 3 + 2)));
}

// Height needed when the text wraps at the cell's width, or at the span's width for a spanned
// cell; hidden columns of the span add nothing.
int Grille::hauteurTexte(int col, int ligne) const
{
    QFont police;
    const QString t = texteDessine(col, ligne, police);
    if (t.isEmpty())
        return 0;
    const Plage bloc = fusion(col, ligne).value_or(Plage::cellule(col, ligne));
    int largeur = 0;
    for (int c = bloc.col1; c <= bloc.col2; ++c)
        if (!colonneMasquee(c))
            largeur += largeurColonne(c);
    const QFontMetrics fm(police);
    // The wrapping width never falls below 1 pixel, even for a column narrower than its margins.
    const int pixels = std::max(1, enPixels(largeur) - 2 * 3 - 2);
    // The rectangle is a million pixels high so that the height never cuts the wrapped text.
    const QRect r = fm.boundingRect(QRect(0, 0, pixels, 1'000'000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
    // The same margins as the width: 3 pixels and the lines.
    return static_cast<int>(std::ceil(enTwips(r.height() + 2 * 3 + 2)));
}

// ---- Formats ---------------------------------------------------------------------

void Grille::appliquerFormat(const Plage& p, const FormatCellule& f)
{
    // A format with no field set changes nothing, whatever the block.
    const Bornes b = BORNES(p);
    if (f.vide())
        return;
    // Every row and every column named with -1: the format goes to the grid's default, which
    // covers rows and columns added later.
    if (b.toutesLignes && b.toutesColonnes && p.ligne1 == -1 && p.col1 == -1) {
        m_modele->appliquer(0, 0, 0, 0, true, true, f);
    } else {
        // A whole column (or row) keeps its setting for the rows (or columns)
        // added later, even while the grid has none.
        const bool colonnesEntieres = b.toutesLignes && p.ligne1 == -1 && b.j1 <= b.j2;
        const bool lignesEntieres = b.toutesColonnes && p.col1 == -1 && b.i1 <= b.i2;
        // A block that is empty now is still worth applying when it names whole columns or whole
        // rows, since those settings outlive the rows present.
        if (b.vide() && !colonnesEntieres && !lignesEntieres)
            return;
        m_modele->appliquer(b.i1, b.j1, b.i2, b.j2, b.toutesLignes && p.ligne1 == -1,
                            b.toutesColonnes && p.col1 == -1, f);
    }
    mettreAJour();
}

// The model's format for a cell; outside the grid the format of the first data cell stands in for
// the defaults.
FormatCellule Grille::format(int col, int ligne) const
{
    int i = interneLigne(ligne), j = interneColonne(col);
    if (i < 0 || j < 0) {
        // Outside the grid: the defaults.
        if (m_modele->lignes() == 0 || m_modele->colonnes() == 0)
            return FormatCellule{};
        // With 1 header row and 11 rows in all, i = min(10, 1) = 1, the first data row; with no
        // data rows it is the last header row.
        i = qMax(0, qMin(m_modele->lignes() - 1, m_modele->H));
        j = qMax(0, qMin(m_modele->colonnes() - 1, m_modele->W));
    }
    return m_modele->apparence(i, j).format;
}

// The given fields are merged into the header style kept so far, and the result is interned in the
// model.
void Grille::definirFormatEntetes(const FormatCellule& f)
{
    FormatCellule s = m_modele->style(m_modele->styleEntete);
    s.appliquer(f);
    m_modele->styleEntete = m_modele->interner(s);
    mettreAJour();
}

void Grille::definirCouleurFond(const Plage& p, qint32 c)
{
    // Each of these setters fills one field of an empty FormatCellule, so appliquerFormat changes
    // that field alone and leaves the rest of each cell's format as it was.
    FormatCellule f;
    f.couleurFond = c;
    appliquerFormat(p, f);
}

void Grille::definirCouleurTexte(const Plage& p, qint32 c)
{
    FormatCellule f;
    f.couleurTexte = c;
    appliquerFormat(p, f);
}

void Grille::definirPolice(const Plage& p, const QString& nom, double taille)
{
    FormatCellule f;
    f.police = nom;
    f.taille = taille;
    appliquerFormat(p, f);
}

void Grille::definirGras(const Plage& p, bool oui)
{
    FormatCellule f;
    f.gras = oui;
    appliquerFormat(p, f);
}

void Grille::definirItalique(const Plage& p, bool oui)
{
    FormatCellule f;
    f.italique = oui;
    appliquerFormat(p, f);
}

void Grille::definirSouligne(const Plage& p, bool oui)
{
    FormatCellule f;
    f.souligne = oui;
    appliquerFormat(p, f);
}

void Grille::definirAlignement(const Plage& p, AlignementH h)
{
    FormatCellule f;
    f.alignement = h;
    appliquerFormat(p, f);
}

void Grille::definirAlignementV(const Plage& p, AlignementV v)
{
    FormatCellule f;
    f.alignementV = v;
    appliquerFormat(p, f);
}

void Grille::definirGenre(const Plage& p, GenreCellule g)
{
    FormatCellule f;
    f.genre = g;
    appliquerFormat(p, f);
}

// Sets the number kind and its decimals together, in one pass over the block.
void Grille::definirNombre(const Plage& p, int decimales)
{
    FormatCellule f;
    f.genre = GenreCellule::Nombre;
    f.decimales = decimales;
    appliquerFormat(p, f);
}

void Grille::definirListe(const Plage& p, const QStringList& choix)
{
    FormatCellule f;
    f.genre = GenreCellule::Liste;
    f.liste = choix;
    appliquerFormat(p, f);
}

void Grille::definirVerrouille(const Plage& p, bool oui)
{
    FormatCellule f;
    f.verrouille = oui;
    appliquerFormat(p, f);
}

// The sides index the borders: 0 left, 1 top, 2 right, 3 bottom. Contour borders the outer edges
// of the block only; the other flags border every cell of the block.
void Grille::definirBordure(const Plage& p, int cotes, qint32 couleur, int style)
{
    const Bordure b{style, couleur};
    if (cotes & CoteBordure::Contour) {
        const Bornes z = BORNES(p);
        if (z.vide())
            return;
        // The ends are turned back to public numbers, so a contour of header cells keeps its -1000
        // + k numbers. Example: columns 2 to 4, rows 3 to 5 give a left border on column 2, rows 3
        // to 5, and a top border on row 3, columns 2 to 4.
        const int c1 = publiqueColonne(z.j1), c2 = publiqueColonne(z.j2);
        const int l1 = publiqueLigne(z.i1), l2 = publiqueLigne(z.i2);
        FormatCellule f;
        f.bordures[0] = b;
        appliquerFormat(Plage::bloc(c1, l1, c1, l2), f);
        f = {};
        f.bordures[2] = b;
        appliquerFormat(Plage::bloc(c2, l1, c2, l2), f);
        f = {};
        f.bordures[1] = b;
        appliquerFormat(Plage::bloc(c1, l1, c2, l1), f);
        f = {};
        f.bordures[3] = b;
        appliquerFormat(Plage::bloc(c1, l2, c2, l2), f);
    }
    FormatCellule f;
    if (cotes & CoteBordure::Gauche)
        f.bordures[0] = b;
    if (cotes & CoteBordure::Haut)
        f.bordures[1] = b;
    if (cotes & CoteBordure::Droite)
        f.bordures[2] = b;
    if (cotes & CoteBordure::Bas)
        f.bordures[3] = b;
    // With Contour alone this format is empty, and appliquerFormat then does nothing.
    appliquerFormat(p, f);
}

// -1 when the cell's text is not among the list's choices, an empty text included.
int Grille::indexListe(int col, int ligne) const
{
    return liste(col, ligne).indexOf(texte(col, ligne));
}

// 0 for a column outside the grid, the same as a column that does not merge.
int Grille::fusionColonne(int col) const
{
    const int j = interneColonne(col);
    return j < 0 ? 0 : m_modele->fusionCol[j];
}

// The mode is held between 0 and 2. -1 sets every data column, and never the header columns.
void Grille::definirFusionColonne(int col, int mode)
{
    if (col == -1) {
        for (int j = m_modele->W; j < m_modele->colonnes(); ++j)
            m_modele->fusionCol[j] = static_cast<quint8>(qBound(0, mode, 2));
    } else {
        const int j = interneColonne(col);
        if (j < 0)
            return;
        m_modele->fusionCol[j] = static_cast<quint8>(qBound(0, mode, 2));
    }
    synchroniserFusions();
}

// The colour is always set. Visibility changes only when it differs from the two ways together:
// with lines across shown and down hidden, passing true keeps them so.
void Grille::definirQuadrillage(qint32 couleur, bool visible)
{
    m_modele->couleurQuadrillage = couleur;
    // The visibility the grid already has keeps each way as it is.
    if (visible != quadrillageVisible()) {
        m_modele->quadrillage = visible;
        m_modele->quadrillageV = visible;
    }
    mettreAJour();
}

void Grille::definirQuadrillageH(bool visible)
{
    m_modele->quadrillage = visible;
    mettreAJour();
}

void Grille::definirQuadrillageV(bool visible)
{
    m_modele->quadrillageV = visible;
    mettreAJour();
}

// Any style other than 0 is kept as 1: styleFond returns only 0 or 1.
void Grille::definirStyleFond(int style)
{
    m_modele->fondSousQuadrillage = style != 0;
    mettreAJour();
}

QColor Grille::couleurQuadrillage() const { return CouleurQt(m_modele->couleurQuadrillage); }
bool Grille::quadrillageVisible() const { return m_modele->quadrillage || m_modele->quadrillageV; }
bool Grille::quadrillageHVisible() const { return m_modele->quadrillage; }
bool Grille::quadrillageVVisible() const { return m_modele->quadrillageV; }
int Grille::styleFond() const { return m_modele->fondSousQuadrillage ? 1 : 0; }
bool Grille::quadrillagePlein() const { return m_modele->quadrillagePlein; }

void Grille::definirQuadrillagePlein(bool oui)
{
    m_modele->quadrillagePlein = oui;
    mettreAJour();
}

void Grille::definirCouleurSelection(qint32 c)
{
    m_couleurSelection = c;
    mettreAJour();
}

// Name lists are taken only with exactly 7 days or 12 months; a list of another length leaves the
// previous one. The button texts are always taken.
void Grille::definirTextesCalendrier(const QStringList& joursCourts, const QStringList& joursLongs,
                                     const QStringList& moisCourts, const QStringList& moisLongs,
                                     const QString& ok, const QString& annuler)
{
    if (joursCourts.size() == 7)
        m_modele->joursCourts = joursCourts;
    if (joursLongs.size() == 7)
        m_modele->joursLongs = joursLongs;
    if (moisCourts.size() == 12)
        m_modele->moisCourts = moisCourts;
    if (moisLongs.size() == 12)
        m_modele->moisLongs = moisLongs;
    m_modele->texteOk = ok;
    m_modele->texteAnnuler = annuler;
    m_modele->oublierDessins();   // long dates show the day and month names
    mettreAJour();
}

QStringList Grille::moisLongs() const { return m_modele->moisLongs; }
QStringList Grille::joursLongs() const { return m_modele->joursLongs; }

// ---- Spans ---------------------------------------------------------------------

void Grille::ajouterFusion(int col, int ligne, int nbColonnes, int nbLignes)
{
    // A span is clipped to the header part or to the data part its first cell lies in. With 2
    // header rows, a span from model row 1 over 5 rows keeps min(5, 2 - 1) = 1 row.
    const int i = interneLigne(ligne), j = interneColonne(col);
    if (i < 0 || j < 0 || nbColonnes < 1 || nbLignes < 1)
        return;
    ModeleGrille& m = *m_modele;
    // A span stays within the headers or within the data.
    const int iMax = i < m.H ? m.H : m.lignes();
    const int jMax = j < m.W ? m.W : m.colonnes();
    Fusion f{i, j, qMin(nbLignes, iMax - i), qMin(nbColonnes, jMax - j)};
    // A span clipped to one cell is no span: whatever span started there is removed.
    if (f.nbI == 1 && f.nbJ == 1) {
        supprimerFusion(col, ligne);
        return;
    }
    m.fusions.poser(f);
    synchroniserFusions();
    mettreAJour();
}

// -1 in either place matches any row or any column. Only spans whose first cell matches are
// removed; a span that merely covers the cell stays.
void Grille::supprimerFusion(int col, int ligne)
{
    ModeleGrille& m = *m_modele;
    const int i = ligne == -1 ? -1 : interneLigne(ligne);
    const int j = col == -1 ? -1 : interneColonne(col);
    if ((ligne != -1 && i < 0) || (col != -1 && j < 0))
        return;
    QVector<Fusion>& fusions = m.fusions.modifier();
    fusions.erase(std::remove_if(fusions.begin(), fusions.end(),
                                 [&](const Fusion& a) { return (i == -1 || a.i == i) && (j == -1 || a.j == j); }),
                  fusions.end());
    synchroniserFusions();
    mettreAJour();
}

void Grille::supprimerToutesFusions()
{
    // Clears the spans set by hand only; the automatic spans of merging columns are worked out
    // again in synchroniserFusions.
    m_modele->fusions.clear();
    synchroniserFusions();
    mettreAJour();
}

// Any cell under a span gets the whole span, in public numbers, as hauteurTexte and
// celluleEcrivable rely on.
std::optional<Plage> Grille::fusion(int col, int ligne) const
{
    const int i = interneLigne(ligne), j = interneColonne(col);
    if (i < 0 || j < 0)
        return std::nullopt;
    const Fusion* f = m_modele->fusionEn(i, j);
    if (!f)
        return std::nullopt;
    return Plage::bloc(publiqueColonne(f->j), publiqueLigne(f->i), publiqueColonne(f->j + f->nbJ - 1),
                       publiqueLigne(f->i + f->nbI - 1));
}

// ---- Rows and columns ------------------------------------------------------------

int Grille::hauteurLigne(int ligne) const
{
    // A stored height below 0 means the default, which differs for header rows and data rows; a
    // row outside the grid reports the data default.
    const int i = interneLigne(ligne);
    if (i < 0)
        return m_modele->hauteurDefaut;
    const int h = m_modele->hauteurs[i];
    return h >= 0 ? h : (i < m_modele->H ? m_modele->hauteurEnteteDefaut : m_modele->hauteurDefaut);
}

// Heights are held between 0 and 32000 twips. -1 sets the data rows' default and drops every data
// row's own height; header rows keep theirs.
void Grille::definirHauteurLigne(int ligne, int twips)
{
    twips = qBound(0, twips, 32000);
    ModeleGrille& m = *m_modele;
    if (ligne == -1) {
        m.hauteurDefaut = twips;
        for (int i = m.H; i < m.lignes(); ++i)
            m.hauteurs[i] = -1;
        synchroniserTailles();
        return;
    }
    const int i = interneLigne(ligne);
    if (i < 0)
        return;
    m.hauteurs[i] = twips;
    // A header row, or any row while the painting is suspended, goes through the full
    // synchronisation. Otherwise the one section is resized under the guard, so sectionResized
    // neither writes back nor emits.
    if (i < m.H || m_suspensions > 0) {
        synchroniserTailles();
        return;
    }
    m_synchronisationTailles = true;
    m_enteteV->resizeSection(i - m.H, enPixels(twips));
    m_synchronisationTailles = false;
    // The widget's size may follow a number of rows to show, and that size depends on the heights.
    appliquerLignesAffichees();
}

// The same rule as for heights: below 0 means the default, and header columns have their own
// default.
int Grille::largeurColonne(int col) const
{
    const int j = interneColonne(col);
    if (j < 0)
        return m_modele->largeurDefaut;
    const int l = m_modele->largeurs[j];
    return l >= 0 ? l : (j < m_modele->W ? m_modele->largeurEnteteDefaut : m_modele->largeurDefaut);
}

// Widths are held between 0 and 100000 twips, with -1 setting the data default as for rows.
void Grille::definirLargeurColonne(int col, int twips)
{
    twips = qBound(0, twips, 100000);
    ModeleGrille& m = *m_modele;
    if (col == -1) {
        m.largeurDefaut = twips;
        for (int j = m.W; j < m.colonnes(); ++j)
            m.largeurs[j] = -1;
        synchroniserTailles();
        return;
    }
    const int j = interneColonne(col);
    if (j < 0)
        return;
    m.largeurs[j] = twips;
    if (j < m.W || m_suspensions > 0) {
        synchroniserTailles();
        return;
    }
    m_synchronisationTailles = true;
    m_enteteH->resizeSection(j - m.W, enPixels(twips));
    m_synchronisationTailles = false;
    appliquerLignesAffichees();
}

// A row outside the grid is never reported hidden.
bool Grille::ligneMasquee(int ligne) const
{
    const int i = interneLigne(ligne);
    return i >= 0 && m_modele->ligneCachee[i];
}

bool Grille::colonneMasquee(int col) const
{
    const int j = interneColonne(col);
    return j >= 0 && m_modele->colonneCachee[j];
}

// -1 hides or shows every data row and always synchronises, even when nothing changed.
void Grille::masquerLigne(int ligne, bool oui)
{
    ModeleGrille& m = *m_modele;
    if (ligne == -1) {
        for (int i = m.H; i < m.lignes(); ++i)
            m.ligneCachee[i] = oui;
        synchroniserTailles();
        synchroniserFusions();
        quitterCelluleMasquee();
        return;
    }
    const int i = interneLigne(ligne);
    // Nothing happens for a row outside the grid or one already in the state asked for.
    if (i < 0 || bool(m.ligneCachee[i]) == oui)
        return;
    m.ligneCachee[i] = oui;
    // The current cell must not be left on a hidden row; when leaving it fails (the edit was not
    // taken) the view is not touched.
    if (!quitterCelluleMasquee())
        return;
    if (i < m.H || m_suspensions > 0) {
        synchroniserTailles();
    } else {
        m_synchronisationTailles = true;
        setRowHidden(i - m.H, oui);
        // A row shown again takes its height of now, not the one it had
        // when it was hidden.
        if (!oui)
            m_enteteV->resizeSection(i - m.H, enPixels(m.hauteurs[i] >= 0 ? m.hauteurs[i] : m.hauteurDefaut));
        m_synchronisationTailles = false;
    }
    // Hidden rows change the automatic spans only when some column merges, so the spans are laid
    // again only then.
    if (std::any_of(m.fusionCol.begin(), m.fusionCol.end(), [](quint8 v) { return v != 0; }))
        synchroniserFusions();
}

// As for rows: -1 acts on every data column, and the current cell leaves a hidden column first.
void Grille::masquerColonne(int col, bool oui)
{
    ModeleGrille& m = *m_modele;
    if (col == -1) {
        for (int j = m.W; j < m.colonnes(); ++j)
            m.colonneCachee[j] = oui;
        synchroniserTailles();
        quitterCelluleMasquee();
        return;
    }
    const int j = interneColonne(col);
    if (j < 0 || bool(m.colonneCachee[j]) == oui)
        return;
    m.colonneCachee[j] = oui;
    if (!quitterCelluleMasquee())
        return;
    if (j < m.W || m_suspensions > 0) {
        synchroniserTailles();
    } else {
        m_synchronisationTailles = true;
        setColumnHidden(j - m.W, oui);
        // A column shown again takes its width of now (set while it was
        // hidden, perhaps), not the one it had when it was hidden.
        if (!oui)
            m_enteteH->resizeSection(j - m.W, enPixels(m.largeurs[j] >= 0 ? m.largeurs[j] : m.largeurDefaut));
        m_synchronisationTailles = false;
        appliquerLignesAffichees();
    }
}

// 0 means the widget's height does not follow a number of rows.
void Grille::definirLignesAffichees(int n)
{
    m_lignesAffichees = qMax(0, n);
    appliquerLignesAffichees();
}

// 0 means the widget's width does not follow a number of columns.
void Grille::definirColonnesAffichees(int n)
{
    m_colonnesAffichees = qMax(0, n);
    appliquerLignesAffichees();
}

// Resizes the widget to show exactly the asked rows (or columns): frame, header, the first shown
// rows' heights, the missing ones at the default height, then the scroll bar. Five rows with a
// 1-pixel frame, a 20-pixel header, three rows of 20 and a default of 20 give 2 + 20 + 60 + 40 =
// 122 pixels.
void Grille::appliquerLignesAffichees()
{
    const ModeleGrille& m = *m_modele;
    const int cadre = 2 * frameWidth();
    if (m_lignesAffichees > 0) {
        // Counted wide: the rows shown and their height come from files.
        qint64 h = cadre + (!horizontalHeader()->isHidden() ? m_enteteH->tailleTotale() : 0);
        int vus = 0;
        for (int i = m.H; i < m.lignes() && vus < m_lignesAffichees; ++i) {
            if (m.ligneCachee[i])
                continue;
            h += enPixels(hauteurLigne(publiqueLigne(i)));
            ++vus;
        }
        // Fewer shown rows than asked: the rest count at the default height, so the widget leaves
        // room for rows still to come.
        h += qint64(m_lignesAffichees - vus) * enPixels(m.hauteurDefaut);
        if (horizontalScrollBar()->isVisible())
            h += horizontalScrollBar()->height();
        // The sum is kept in 64 bits and held to the largest widget size before resizing.
        const int hauteur = static_cast<int>(qMin<qint64>(h, QWIDGETSIZE_MAX));
        if (hauteur != height())
            resize(width(), hauteur);
    }
    if (m_colonnesAffichees > 0) {
        qint64 l = cadre + (!verticalHeader()->isHidden() ? m_enteteV->tailleTotale() : 0);
        int vues = 0;
        for (int j = m.W; j < m.colonnes() && vues < m_colonnesAffichees; ++j) {
            if (m.colonneCachee[j])
                continue;
            l += enPixels(largeurColonne(publiqueColonne(j)));
            ++vues;
        }
        l += qint64(m_colonnesAffichees - vues) * enPixels(m.largeurDefaut);
        if (verticalScrollBar()->isVisible())
            l += verticalScrollBar()->width();
        const int largeur = static_cast<int>(qMin<qint64>(l, QWIDGETSIZE_MAX));
        if (largeur != width())
            resize(largeur, height());
    }
}

// Any pending reset ends first, so the view knows its rows; numbers below 1 count as 1.
void Grille::montrerCellule(int col, int ligne)
{
    finirReinitialisation();
    const QModelIndex i = indexDe(qMax(1, col), qMax(1, ligne));
    if (i.isValid())
        scrollTo(i);
}

// Scrolls the row to the top, in the active column, or column 1 when there is none.
void Grille::definirPremiereLigne(int ligne)
{
    finirReinitialisation();
    const QModelIndex i = indexDe(qMax(1, colonneActive()), ligne);
    if (i.isValid())
        scrollTo(i, QAbstractItemView::PositionAtTop);
}

// The horizontal bar is set to the column's visual position; a column outside the data does
// nothing.
void Grille::definirPremiereColonne(int col)
{
    finirReinitialisation();
    if (col >= 1 && col <= nombreColonnes())
        horizontalScrollBar()->setValue(m_enteteH->visualIndex(col - 1));
}

// rowAt(0) is -1 in an empty view, which makes 0 here.
int Grille::premiereLigne() const
{
    const_cast<Grille*>(this)->finirReinitialisation();
    return rowAt(0) + 1;
}

// Remembers the active cell and the top row, runs the fill, then puts them back where the new
// contents allow; a 0 before (an empty grid) is not put back.
void Grille::remplirSurPlace(const std::function<void()>& remplir)
{
    const int c = colonneActive(), r = ligneActive(), premiere = premiereLigne();
    remplir();
    if (c >= 1 && r >= 1)
        definirCelluleActive(c, r);
    if (premiere >= 1)
        definirPremiereLigne(premiere);
}

// columnAt(0) is -1 in an empty view, which makes 0 here.
int Grille::premiereColonne() const
{
    const_cast<Grille*>(this)->finirReinitialisation();
    return columnAt(0) + 1;
}

// The row count stays the same: n blank rows go in at ligne and as many fall off the end. With 10
// rows, inserting 5 at row 8 inserts 3, and the texts of old rows 8 to 10 are lost.
void Grille::insererLignes(int ligne, int n)
{
    ModeleGrille& m = *m_modele;
    if (ligne < 1 || ligne > m.nL || n < 1 || !quitterEdition(true))
        return;
    n = qMin(n, m.nL - ligne + 1);
    const int total = m.nL;
    m.insererDonneesLignes(ligne - 1, n);
    m.supprimerDonneesLignes(total, n);
    synchroniserTailles();
    synchroniserFusions();
}

// Removes n rows and adds as many blank ones at the end, so the row count does not change.
void Grille::supprimerLignes(int ligne, int n)
{
    ModeleGrille& m = *m_modele;
    if (ligne < 1 || ligne > m.nL || n < 1 || !quitterEdition(true))
        return;
    n = qMin(n, m.nL - ligne + 1);
    m.supprimerDonneesLignes(ligne - 1, n);
    m.insererDonneesLignes(m.nL, n);
    synchroniserTailles();
    synchroniserFusions();
}

// The same as insererLignes for columns: the count is kept, and the last columns fall off the end.
void Grille::insererColonnes(int col, int n)
{
    ModeleGrille& m = *m_modele;
    if (col < 1 || col > m.nC || n < 1 || !quitterEdition(true))
        return;
    n = qMin(n, m.nC - col + 1);
    const int total = m.nC;
    m.insererDonneesColonnes(col - 1, n);
    m.supprimerDonneesColonnes(total, n);
    synchroniserTailles();
    synchroniserFusions();
}

// The same as supprimerLignes for columns: blank columns take the removed ones' place at the end.
void Grille::supprimerColonnes(int col, int n)
{
    ModeleGrille& m = *m_modele;
    if (col < 1 || col > m.nC || n < 1 || !quitterEdition(true))
        return;
    n = qMin(n, m.nC - col + 1);
    m.supprimerDonneesColonnes(col - 1, n);
    m.insererDonneesColonnes(m.nC, n);
    synchroniserTailles();
    synchroniserFusions();
}

// ---- Bulk work ---------------------------------------------------------------------

// Only the surfaces the grid paints itself stop: the frame, the scroll bars
// and what lies behind the grid are not painted again for a fill.
void Grille::peinturesActives(bool oui)
{
    viewport()->setUpdatesEnabled(oui);
    m_enteteH->viewport()->setUpdatesEnabled(oui);
    m_enteteV->viewport()->setUpdatesEnabled(oui);
    // The corner button also paints the grid's own corner.
    if (auto* coin = findChild<QAbstractButton*>())
        coin->setUpdatesEnabled(oui);
}

// The calls nest: only the first one stops painting, and each needs its own reprendreAffichage.
void Grille::suspendreAffichage()
{
    if (m_suspensions++ == 0)
        peinturesActives(false);
}

// A resume without a suspension is ignored. Only the outermost one closes a pending reset, replays
// the synchronisations put off, lays out the rows, scrolls back and repaints.
void Grille::reprendreAffichage()
{
    if (m_suspensions == 0)
        return;
    if (--m_suspensions > 0)
        return;
    finirReinitialisation();
    if (m_aSynchroniser) {
        m_aSynchroniser = false;
        synchroniserTailles();
        synchroniserFusions();
    }
    // The rows laid out now, not in the first paint: laying them out there
    // would ask for a second paint of the whole grid.
    executeDelayedItemsLayout();
    // The scroll position comes back after the layout, so the bars have their new range when they
    // take it.
    if (m_defilement) {
        horizontalScrollBar()->setValue(m_defilement->x());
        verticalScrollBar()->setValue(m_defilement->y());
        m_defilement.reset();
    }
    peinturesActives(true);
    mettreAJour();
}

// ---- Rows and columns changed while the painting is suspended --------------------------

// The current cell, the selected blocks and the marks, in rows and columns
// of the model (from 0; -1 for none).
struct Grille::EtatSelection
{
    // Model positions as (column, row): the current cell, the anchor, the far end of a block, and
    // the cell pressed by the mouse.
    QPoint courant{-1, -1}, ancre{-1, -1}, extremite{-1, -1}, pression{-1, -1};   // (column, row)
    QVector<QRect> blocs;   // columns across, rows down
    // Set when the current cell moved to another row in one-row mode, so that row is selected
    // whole.
    bool parLignes = false; // the current row's whole row is selected (one-row mode)

    // What the model's signals make of them when `n` rows (or columns) are
    // inserted at `debut`, or removed from it, of `total`.
    void deplacer(Qt::Orientation o, int debut, int n, bool insertion, int total, bool uneLigne)
    {
        // The same code does rows or columns: pos picks the coordinate that moves. Example: 2 rows
        // inserted at 3 move a current row 5 to 7 and a block over rows 2 to 4 to rows 2 to 6.
        const bool v = o == Qt::Vertical;
        auto pos = [v](QPoint& p) -> int& { return v ? p.ry() : p.rx(); };
        const int fin = debut + n - 1;
        // A mark after the change moves by n; with effacer, a mark inside the removed rows becomes
        // (-1, -1). Marks already at -1 stay.
        auto decaler = [&](QPoint& p, bool effacer) {
            int& k = pos(p);
            if (k < 0)
                return;
            if (insertion) {
                if (k >= debut)
                    k += n;
            } else if (k > fin) {
                k -= n;
            } else if (k >= debut && effacer) {
                p = QPoint(-1, -1);
            }
        };
        if (insertion) {
            decaler(courant, false);
            for (QRect& b : blocs) {
                int haut = v ? b.top() : b.left(), bas = v ? b.bottom() : b.right();
                if (haut >= debut)
                    haut += n;
                if (bas >= debut)
                    bas += n;
                b = v ? QRect(QPoint(b.left(), haut), QPoint(b.right(), bas))
                      : QRect(QPoint(haut, b.top()), QPoint(bas, b.bottom()));
            }
        } else {
            int& k = pos(courant);
            if (k >= debut && k <= fin) {
                // With 5 rows, removing rows 3 and 4 (from 0) leaves no next row, so the current
                // cell goes to row 2.
                if (uneLigne) {
                    // The view of one selected row takes the next row, else the
                    // one before, and selects it.
                    if (total > n) {
                        k = fin + 1 < total ? fin + 1 : debut - 1;
                        parLignes = true;
                    }
                } else {
                    // The selection's own rule: the one before, else the next.
                    if (debut > 0)
                        k = debut - 1;
                    else if (fin < total - 1)
                        k = fin + 1;
                    else
                        courant = QPoint(-1, -1);
                }
                // Removing every row leaves no current cell in one-row mode.
                if (uneLigne && total <= n)
                    courant = QPoint(-1, -1);
            }
            // The current cell placed on the next row is after the removed ones, so this shift
            // brings it to its new number.
            decaler(courant, false);
            // The removed rows leave the blocks; what lies below moves up.
            QVector<QRect> restent;
            for (const QRect& b : blocs) {
                const int haut = v ? b.top() : b.left(), bas = v ? b.bottom() : b.right();
                auto garder = [&](int h, int f) {
                    if (h > f)
                        return;
                    restent.append(v ? QRect(QPoint(b.left(), h), QPoint(b.right(), f))
                                     : QRect(QPoint(h, b.top()), QPoint(f, b.bottom())));
                };
                // A block keeps its part above the removed rows and its part below them, moved up.
                // Rows 1 to 6 without rows 3 and 4 become 1 to 2 and 3 to 4.
                garder(haut, qMin(bas, debut - 1));
                garder(qMax(haut, fin + 1) - n, bas - n);
            }
            blocs = restent;
        }
        decaler(ancre, true);
        decaler(extremite, true);
        decaler(pression, true);
    }
};

// Reads the view's selection and the grid's marks in model rows and columns, ready to be moved by
// deplacer.
Grille::EtatSelection Grille::lireEtatSelection() const
{
    auto point = [](const QModelIndex& i) { return i.isValid() ? QPoint(i.column(), i.row()) : QPoint(-1, -1); };
    EtatSelection e;
    e.courant = point(selectionModel()->currentIndex());
    e.ancre = point(m_ancre);
    e.extremite = point(m_extremite);
    e.pression = point(m_indexPression);
    for (const QItemSelectionRange& r : selectionModel()->selection())
        e.blocs.append(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom())));
    return e;
}

// Positions outside the data after the change give invalid indexes.
void Grille::ecrireEtatSelection(const EtatSelection& e)
{
    const ModeleGrille& m = *m_modele;
    auto indice = [&](const QPoint& p) {
        return p.y() >= 0 && p.x() >= 0 && p.y() < m.nL && p.x() < m.nC ? m_modele->index(p.y(), p.x()) : QModelIndex();
    };
    // Put back as they were: the view is told by the paint that follows.
    const QSignalBlocker silence(selectionModel());
    QItemSelection sel;
    // In one-row mode the row of the current cell is selected across every column.
    if (e.parLignes && indice(e.courant).isValid())
        sel.select(m_modele->index(e.courant.y(), 0), m_modele->index(e.courant.y(), m.nC - 1));
    else
        for (const QRect& b : e.blocs) {
            // Blocks are cut to the grid's size now, so a block from before a removal never
            // selects beyond it.
            const QRect r = b.intersected(QRect(0, 0, m.nC, m.nL));
            if (!r.isEmpty())
                sel.select(m_modele->index(r.top(), r.left()), m_modele->index(r.bottom(), r.right()));
        }
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    // The current cell is put back on a shown cell, never on a hidden one.
    selectionModel()->setCurrentIndex(celluleVisible(indice(e.courant)), QItemSelectionModel::NoUpdate);
    m_ancre = indice(e.ancre);
    m_extremite = indice(e.extremite);
    m_indexPression = indice(e.pression);
}

// Used when rows or columns come or go. The first change of a batch keeps the scroll position and
// opens the model's reset; the following ones reuse it. The state is moved with the counts from
// before the change, then written back after it.
void Grille::changerStructure(Qt::Orientation o, int debut, int n, bool insertion,
                              const std::function<void()>& changer)
{
    EtatSelection e = lireEtatSelection();
    if (!m_reinitialisation) {
        m_defilement = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        m_reinitialisation = true;
        m_modele->debutReinitialisation();
    }
    // The one-row rule applies when the view selects a single item, that is in one-row mode.
    e.deplacer(o, debut, n, insertion, o == Qt::Vertical ? m_modele->nL : m_modele->nC,
               selectionMode() == QAbstractItemView::SingleSelection);
    changer();
    ecrireEtatSelection(e);
}

// Nothing is done unless a reset is open. The state is read before the model ends its reset, since
// a reset clears the selection model, and is written back after.
void Grille::finirReinitialisation()
{
    if (!m_reinitialisation)
        return;
    m_reinitialisation = false;
    const EtatSelection e = lireEtatSelection();
    m_modele->finReinitialisation();
    ecrireEtatSelection(e);
    // The view's rows and columns start anew: their sizes, hidden flags and
    // spans are set again before anything lays them out.
    appliquerTailles();
    // The spans and headers follow at the next synchronisation, when the painting resumes or the
    // next setter runs.
    m_aSynchroniser = true;
    if (m_suspensions > 0) {
        // Something needs the layout before the painting resumes.
        updateGeometries();
        if (m_defilement) {
            horizontalScrollBar()->setValue(m_defilement->x());
            verticalScrollBar()->setValue(m_defilement->y());
            m_defilement.reset();
        }
    }
}

// While suspended this only marks the grid to be synchronised; otherwise the viewport, both
// headers and the corner are repainted.
void Grille::mettreAJour()
{
    if (m_suspensions > 0) {
        m_aSynchroniser = true;
        return;
    }
    viewport()->update();
    m_enteteH->viewport()->update();
    m_enteteV->viewport()->update();
    if (auto* coin = findChild<QAbstractButton*>())
        coin->update();
}

// Sizes, spans and paints all at once, for a caller that changed the model directly.
void Grille::rafraichirVue()
{
    synchroniserTailles();
    synchroniserFusions();
    mettreAJour();
}

// Sorts the data rows of a block by one or more key columns. Blocks reaching into the headers, and
// keys outside the data columns, are ignored. stable_sort keeps rows with equal keys in their
// order.
void Grille::trier(const Plage& p, const QVector<CleTri>& cles)
{
    const Bornes b = BORNES(p);
    ModeleGrille& m = *m_modele;
    if (b.vide() || b.i1 < m.H || b.j1 < m.W || cles.isEmpty() || !quitterEdition(true))
        return;
    QVector<int> colonnesCles;
    QVector<bool> croissants;
    for (const CleTri& c : cles) {
        const int j = interneColonne(c.colonne);
        if (j >= m.W) {
            colonnesCles.append(j);
            croissants.append(c.croissant);
        }
    }
    if (colonnesCles.isEmpty())
        return;
    QVector<int> ordre;
    for (int i = b.i1; i <= b.i2; ++i)
        ordre.append(i);
    // Each key cell is read once, not at every comparison.
    const int nk = static_cast<int>(colonnesCles.size());
    // One CleDeTri per row and key, stored row after row, so row x's key k is at (x - first row) *
    // number of keys + k.
    QVector<CleDeTri> valeurs(qsizetype(b.i2 - b.i1 + 1) * nk);
    for (int i = b.i1; i <= b.i2; ++i)
        for (int k = 0; k < nk; ++k)
            valeurs[qsizetype(i - b.i1) * nk + k] = CleDeTriDe(m.cellule(i, colonnesCles[k]).texte);
    auto compare = [&](int x, int y) {
        for (int k = 0; k < nk; ++k) {
            // ComparerPourTri gets the raw texts as well as their prepared keys.
            const int r = ComparerPourTri(valeurs[qsizetype(x - b.i1) * nk + k], m.cellule(x, colonnesCles[k]).texte,
                                          valeurs[qsizetype(y - b.i1) * nk + k], m.cellule(y, colonnesCles[k]).texte,
                                          croissants[k]);
            if (r != 0)
                return r < 0;
        }
        return false;
    };
    std::stable_sort(ordre.begin(), ordre.end(), compare);

    // A block across every column moves whole rows, so the row's style, height, hidden flag and
    // chosen flag go with it.
    const bool lignesEntieres = b.j1 == m.W && b.j2 == m.colonnes() - 1;
    QVector<Cellule> tampon(ordre.size());
    // Each column is read through a buffer first, since its cells are written in the same column
    // they are read from. With ordre [5, 3, 4], row 3 takes row 5's cell and row 5 takes row 4's.
    for (int j = b.j1; j <= b.j2; ++j) {
        for (int k = 0; k < ordre.size(); ++k)
            tampon[k] = m.cellule(ordre[k], j);
        for (int k = 0; k < ordre.size(); ++k)
            m.cellule(b.i1 + k, j) = std::move(tampon[k]);
    }
    if (lignesEntieres) {
        auto permuter = [&](auto& v) {
            auto copie = v;
            for (int k = 0; k < ordre.size(); ++k)
                v[b.i1 + k] = copie[ordre[k]];
        };
        permuter(m.styleLigne);
        permuter(m.hauteurs);
        permuter(m.ligneCachee);
        permuter(m.ligneChoisie);
    }
    synchroniserTailles();
    synchroniserFusions();
    // Not reported while suspended: the resume repaints everything.
    if (m_suspensions == 0)
        m.signalerDonnees(b.i1, b.j1, b.i2, b.j2);
    mettreAJour();
}

// Texts and tags are cleared and formats stay. No edit check is made and no signal is sent.
void Grille::effacerTextes(const Plage& p)
{
    const Bornes b = BORNES(p);
    if (b.vide())
        return;
    for (int i = b.i1; i <= b.i2; ++i)
        for (int j = b.j1; j <= b.j2; ++j) {
            Cellule& c = m_modele->cellule(i, j);
            c.texte.clear();
            c.tag.clear();
        }
    synchroniserFusions();
    mettreAJour();
}

// Cells go back to an empty Cellule, formats included. Whole columns, whole rows and the whole
// grid also drop their styles.
void Grille::effacer(const Plage& p)
{
    const Bornes b = BORNES(p);
    if (b.vide())
        return;
    ModeleGrille& m = *m_modele;
    for (int i = b.i1; i <= b.i2; ++i)
        for (int j = b.j1; j <= b.j2; ++j)
            m.cellule(i, j) = Cellule{};
    if (p.ligne1 == -1)
        for (int j = b.j1; j <= b.j2; ++j)
            m.styleColonne[j] = 0;
    if (p.col1 == -1)
        for (int i = b.i1; i <= b.i2; ++i)
            m.styleLigne[i] = 0;
    if (p.ligne1 == -1 && p.col1 == -1)
        m.styleDefaut = 0;
    synchroniserFusions();
    mettreAJour();
}

// Both blocks must have the same rows and columns; the cells are swapped one by one, formats and
// tags with the texts.
void Grille::echangerPlages(const Plage& a, const Plage& b)
{
    const Bornes x = BORNES(a), y = BORNES(b);
    if (x.vide() || y.vide() || x.i2 - x.i1 != y.i2 - y.i1 || x.j2 - x.j1 != y.j2 - y.j1 || !quitterEdition(true))
        return;
    for (int di = 0; di <= x.i2 - x.i1; ++di)
        for (int dj = 0; dj <= x.j2 - x.j1; ++dj)
            std::swap(m_modele->cellule(x.i1 + di, x.j1 + dj), m_modele->cellule(y.i1 + di, y.j1 + dj));
    synchroniserFusions();
    mettreAJour();
}

// The source is copied out first, so a target that overlaps it still reads the old cells. Target
// cells beyond the grid are skipped.
void Grille::copierPlage(const Plage& source, int col, int ligne)
{
    const Bornes x = BORNES(source);
    const int i0 = interneLigne(ligne), j0 = interneColonne(col);
    if (x.vide() || i0 < 0 || j0 < 0)
        return;
    QVector<Cellule> copie;
    for (int i = x.i1; i <= x.i2; ++i)
        for (int j = x.j1; j <= x.j2; ++j)
            copie.append(m_modele->cellule(i, j));
    int k = 0;
    for (int di = 0; di <= x.i2 - x.i1; ++di)
        for (int dj = 0; dj <= x.j2 - x.j1; ++dj, ++k)
            if (m_modele->valide(i0 + di, j0 + dj))
                m_modele->cellule(i0 + di, j0 + dj) = copie[k];
    synchroniserFusions();
    mettreAJour();
}

// Read by clicks on a column header: when set they sort instead of selecting.
void Grille::definirTriParEntete(bool oui)
{
    m_triParEntete = oui;
}

// nullptr gives the header back its default cursor.
void Grille::definirCurseurEntetesColonnes(const QCursor* c)
{
    if (c)
        m_enteteH->setCursor(*c);
    else
        m_enteteH->unsetCursor();
}

// The cursor is kept even while off; definirCurseurPersonnaliseEntetes applies it when on.
void Grille::definirCurseurPersonnalise(const QCursor& c)
{
    m_curseurPersonnalise = c;
    definirCurseurPersonnaliseEntetes(m_curseurEntetes);
}

void Grille::definirCurseurPersonnaliseEntetes(bool oui)
{
    m_curseurEntetes = oui;
    definirCurseurEntetesColonnes(oui && m_curseurPersonnalise ? &*m_curseurPersonnalise : nullptr);
}

// A handler may cancel the sort or close the grid. The same column clicked again sorts the other
// way: a first click sorts ascending, a second descending.
void Grille::trierSurEntete(int col)
{
    bool annuler = false;
    const QPointer<Grille> moi(this);
    emit triDemande(col, annuler);
    if (annuler || !moi)
        return;
    const bool croissant = col == m_derniereColonneTriee ? !m_dernierTriCroissant : true;
    m_derniereColonneTriee = col;
    m_dernierTriCroissant = croissant;
    trier(Plage::tout(), {CleTri{col, croissant}});
    emit triEffectue(col, croissant);
}

// ---- Selection ------------------------------------------------------------------------

int Grille::colonneActive() const
{
    // With no current cell the first column stands in, or 0 when the grid has no columns.
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : (nombreColonnes() > 0 ? 1 : 0);
}

// With no current cell the first row stands in, or 0 when the grid has no rows.
int Grille::ligneActive() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : (nombreLignes() > 0 ? 1 : 0);
}

// A data index whose row or column is hidden in the model.
bool Grille::estMasquee(const QModelIndex& i) const
{
    const ModeleGrille& m = *m_modele;
    return i.isValid() && i.row() < m.nL && i.column() < m.nC
           && (m.ligneCachee[m.H + i.row()] || m.colonneCachee[m.W + i.column()]);
}

// Returns the index itself when it is shown, else the shown cell nearest to it in rows and then
// columns, or an invalid index when every row or column is hidden.
QModelIndex Grille::celluleVisible(const QModelIndex& i) const
{
    if (!i.isValid() || !estMasquee(i))
        return i;
    const ModeleGrille& m = *m_modele;
    // The nearest shown one of n, from k: after it first, then before it.
    const auto proche = [](int k, int n, const auto& cachee) {
        // At each distance the later position is tried first. With only row 3 hidden, row 3 goes
        // to 4; with rows 3 and 4 hidden, row 3 goes to 2.
        for (int d = 0; d < n; ++d) {
            if (k + d < n && !cachee(k + d))
                return k + d;
            if (k - d >= 0 && !cachee(k - d))
                return k - d;
        }
        return -1;
    };
    const int r = proche(qMin(i.row(), m.nL - 1), m.nL, [&m](int r) { return m.ligneCachee[m.H + r] != 0; });
    const int c = proche(qMin(i.column(), m.nC - 1), m.nC, [&m](int c) { return m.colonneCachee[m.W + c] != 0; });
    return r >= 0 && c >= 0 ? m_modele->index(r, c) : QModelIndex();
}

// Returns false only when an open edit is not taken; the grid is then left as it is.
bool Grille::quitterCelluleMasquee()
{
    // While the rows are being reset the current cell waits in the
    // selection's state, which the end of the reset puts back shown.
    if (m_reinitialisation)
        return true;
    QModelIndex i = currentIndex();
    if (!estMasquee(i))
        return true;
    if (enEdition()) {
        // What was typed while the cell showed is taken first; its
        // refusal's box runs events.
        if (!quitterEdition(true))
            return false;
        i = currentIndex();
        if (!estMasquee(i))
            return true;
    }
    const QModelIndex vers = celluleVisible(i);
    // In cell mode the selection follows the current cell; in the row modes it is left alone.
    const auto mode = m_modeSelection == ModeSelection::Cellules ? QItemSelectionModel::ClearAndSelect
                                                                   : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(vers, vers.isValid() ? mode : QItemSelectionModel::NoUpdate);
    m_ancre = vers;
    m_extremite = vers;
    return true;
}

// The current cell moves and the view scrolls to it; nothing happens for a cell outside the data
// or when every row or column is hidden.
void Grille::definirCelluleActive(int col, int ligne)
{
    finirReinitialisation();
    // A hidden cell is never the active one: the nearest shown one is.
    QModelIndex i = celluleVisible(indexDe(col, ligne));
    if (!i.isValid())
        return;
    // An edit open on another cell is committed first; the grid may be refilled or closed
    // meanwhile, so the cell is looked up again.
    if (enEdition() && i != currentIndex()) {
        // A refusal's box may run events that change the grid.
        const QPointer<Grille> moi(this);
        quitterEdition(true);
        if (!moi)
            return;
        finirReinitialisation();
        i = celluleVisible(indexDe(col, ligne));
        if (!i.isValid())
            return;
    }
    const auto mode = m_modeSelection == ModeSelection::Cellules ? QItemSelectionModel::ClearAndSelect
                                                                   : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(i, mode);
    m_ancre = i;
    m_extremite = i;
    scrollTo(i);
    mettreAJour();
}

// One cell is not a block. Several selected blocks give the one rectangle around them all; in the
// row-state modes, the first and last chosen rows across every column.
std::optional<Plage> Grille::blocSelectionne() const
{
    if (lignesParEtat()) {
        const ModeleGrille& m = *m_modele;
        const QVector<int> lignes = lignesSelectionnees();
        if (lignes.isEmpty() || (lignes.size() == 1 && m.nC == 1))
            return std::nullopt;
        return Plage::bloc(1, lignes.first(), m.nC, lignes.last());
    }
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty())
        return std::nullopt;
    int r1 = INT_MAX, r2 = -1, c1 = INT_MAX, c2 = -1;
    for (const QItemSelectionRange& r : sel) {
        r1 = qMin(r1, r.top());
        r2 = qMax(r2, r.bottom());
        c1 = qMin(c1, r.left());
        c2 = qMax(c2, r.right());
    }
    if (r1 == r2 && c1 == c2)
        return std::nullopt;
    return Plage::bloc(c1 + 1, r1 + 1, c2 + 1, r2 + 1);
}

// -1 stands for every row or column; the ends may come in either order and are clipped to the
// grid. Columns 5 to 20 in a 10-column grid select 5 to 10.
void Grille::selectionnerBloc(const Plage& p)
{
    const int c1 = p.col1 == -1 ? 1 : p.col1, c2 = p.col1 == -1 ? nombreColonnes() : p.col2;
    const int l1 = p.ligne1 == -1 ? 1 : p.ligne1, l2 = p.ligne1 == -1 ? nombreLignes() : p.ligne2;
    const QModelIndex a = indexDe(qMax(1, qMin(c1, c2)), qMax(1, qMin(l1, l2)));
    const QModelIndex z = indexDe(qMin(nombreColonnes(), qMax(c1, c2)), qMin(nombreLignes(), qMax(l1, l2)));
    if (!a.isValid() || !z.isValid())
        return;
    if (lignesParEtat()) {
        oublierLignesChoisies();
        choisirLignes(a.row(), z.row(), true);
    } else {
        selectionModel()->select(QItemSelection(a, z), QItemSelectionModel::ClearAndSelect);
    }
    m_extremite = z;
    mettreAJour();
}

// Clears the row states and the view's selection; the block's far end goes back to the current
// cell.
void Grille::effacerSelection()
{
    if (lignesParEtat())
        oublierLignesChoisies();
    selectionModel()->clearSelection();
    m_extremite = currentIndex();
    mettreAJour();
}

// Adds one cell to the selection, or its whole row in the row-state modes.
void Grille::ajouterCelluleSelection(int col, int ligne)
{
    const QModelIndex i = indexDe(col, ligne);
    if (!i.isValid())
        return;
    if (lignesParEtat())
        choisirLignes(i.row(), i.row(), true);
    else
        selectionModel()->select(i, QItemSelectionModel::Select);
    mettreAJour();
}

// Rows 2, 3 and 5 make 2 blocks: 2 to 3, then 5.
int Grille::nombreBlocsSelectionnes() const
{
    if (lignesParEtat()) {
        // Each run of consecutive rows is one block.
        int blocs = 0, precedente = -2;
        for (int l : lignesSelectionnees()) {
            if (l != precedente + 1)
                ++blocs;
            precedente = l;
        }
        return blocs;
    }
    return static_cast<int>(selectionModel()->selection().size());
}

// Changing the mode clears both the row states and the view's selection.
void Grille::definirModeSelection(ModeSelection m)
{
    if (lignesParEtat())
        oublierLignesChoisies();
    m_modeSelection = m;
    switch (m) {
    case ModeSelection::Cellules:
        setSelectionBehavior(SelectItems);
        setSelectionMode(ExtendedSelection);
        break;
    case ModeSelection::LigneUnique:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        break;
    case ModeSelection::LignesMultiples:
    case ModeSelection::LignesEtendues:
        // The rows keep their own state: the view's selection stays empty.
        setSelectionBehavior(SelectRows);
        setSelectionMode(NoSelection);
        break;
    }
    selectionModel()->clearSelection();
}

// Rows outside the data are never selected.
bool Grille::ligneSelectionnee(int ligne) const
{
    const ModeleGrille& m = *m_modele;
    if (ligne < 1 || ligne > m.nL)
        return false;
    ++m.visitesSelection;
    if (lignesParEtat())
        return m.ligneChoisie[m.H + ligne - 1];
    return selectionModel()->isRowSelected(ligne - 1, {});
}

void Grille::selectionnerLigne(int ligne, bool oui)
{
    selectionnerLignes(ligne, ligne, oui);
}

// The ends are sorted and clipped to the data rows; a grid without columns selects nothing.
void Grille::selectionnerLignes(int premiere, int derniere, bool oui)
{
    const ModeleGrille& m = *m_modele;
    const int a = qMax(1, qMin(premiere, derniere)), z = qMin(m.nL, qMax(premiere, derniere));
    if (a > z || m.nC == 0)
        return;
    if (lignesParEtat()) {
        choisirLignes(a - 1, z - 1, oui);
        mettreAJour();
        return;
    }
    ++m.visitesSelection;
    selectionModel()->select(QItemSelection(m_modele->index(a - 1, 0), m_modele->index(z - 1, m.nC - 1)),
                             (oui ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                 | QItemSelectionModel::Rows);
}

// Sorted rows make one range per run; a row equal to the one before joins the run too. [5, 2, 3,
// 3, 9] give 2 to 3, 5 and 9, and rows outside the data are cut off.
void Grille::selectionnerLignes(const QVector<int>& lignes, bool oui)
{
    ModeleGrille& m = *m_modele;
    if (m.nC == 0 || lignes.isEmpty())
        return;
    if (lignesParEtat()) {
        for (int l : lignes) {
            ++m.visitesSelection;
            if (l >= 1 && l <= m.nL)
                m.ligneChoisie[m.H + l - 1] = oui;
        }
        mettreAJour();
        return;
    }
    // One block for each run of consecutive rows, given to the view at once.
    QVector<int> triees = lignes;
    std::sort(triees.begin(), triees.end());
    QItemSelection sel;
    for (qsizetype k = 0; k < triees.size();) {
        qsizetype fin = k;
        while (fin + 1 < triees.size() && triees[fin + 1] <= triees[fin] + 1)
            ++fin;
        const int a = qMax(1, triees[k]), z = qMin(m.nL, triees[fin]);
        if (a <= z)
            sel.append(QItemSelectionRange(m_modele->index(a - 1, 0), m_modele->index(z - 1, m.nC - 1)));
        m.visitesSelection += fin - k + 1;
        k = fin + 1;
    }
    if (!sel.isEmpty())
        selectionModel()->select(sel, (oui ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                          | QItemSelectionModel::Rows);
}

// Returns the 1-based rows selected, in order.
QVector<int> Grille::lignesSelectionnees() const
{
    const ModeleGrille& m = *m_modele;
    QVector<int> r;
    m.visitesSelection += m.nL;
    if (lignesParEtat()) {
        const char* choisies = m.ligneChoisie.constData() + m.H;
        for (int k = 0; k < m.nL; ++k)
            if (choisies[k])
                r.append(k + 1);
        return r;
    }
    // A row is selected when the blocks cover each of its columns: the
    // blocks across the grid mark their rows at once, the others are put
    // together row by row.
    QVector<char> couverte(m.nL, 0);
    QHash<int, QVector<QPair<int, int>>> morceaux;
    for (const QItemSelectionRange& s : selectionModel()->selection()) {
        if (!s.isValid())
            continue;
        const bool entiere = s.left() <= 0 && s.right() >= m.nC - 1;
        for (int k = qMax(0, s.top()); k <= qMin(m.nL - 1, s.bottom()); ++k) {
            ++m.visitesSelection;
            if (entiere)
                couverte[k] = 1;
            else if (!couverte[k])
                morceaux[k].append({s.left(), s.right()});
        }
    }
    for (auto it = morceaux.begin(); it != morceaux.end(); ++it) {
        if (couverte[it.key()])
            continue;
        QVector<QPair<int, int>>& v = it.value();
        std::sort(v.begin(), v.end());
        int jusqua = -1;
        // The pieces are joined from the left while they touch or overlap; a gap stops the join.
        // Columns 0 to 2 and 3 to 4 of 5 columns cover the row, while 0 to 1 and 3 to 4 do not.
        for (const auto& [gauche, droite] : v) {
            if (gauche > jusqua + 1)
                break;
            jusqua = qMax(jusqua, droite);
        }
        couverte[it.key()] = jusqua >= m.nC - 1;
    }
    for (int k = 0; k < m.nL; ++k)
        if (couverte[k])
            r.append(k + 1);
    return r;
}

// Sets the chosen flag of data rows counted from 0, clipped to the data; an empty range does
// nothing.
void Grille::choisirLignes(int premiere, int derniere, bool oui)
{
    ModeleGrille& m = *m_modele;
    const int a = qMax(0, premiere), z = qMin(m.nL - 1, derniere);
    if (a > z)
        return;
    std::fill(m.ligneChoisie.begin() + m.H + a, m.ligneChoisie.begin() + m.H + z + 1, char(oui));
    m.visitesSelection += z - a + 1;
}

void Grille::oublierLignesChoisies()
{
    choisirLignes(0, m_modele->nL - 1, false);
}

// The mouse on rows in the row-state modes. The anchor is set by plain and Ctrl clicks, and Shift
// or a drag extends from it.
void Grille::choisirLigneSouris(const QModelIndex& i, Qt::KeyboardModifiers mods, bool glisse)
{
    if (!i.isValid())
        return;
    const ModeleGrille& m = *m_modele;
    const int r = i.row();
    const bool choisie = m.ligneChoisie[m.H + r];
    if (m_modeSelection == ModeSelection::LignesMultiples) {
        // A click adds the row or takes it away; a drag does the same as
        // the pressed row to the rows from it.
        if (!glisse) {
            choisirLignes(r, r, !choisie);
            m_ancre = i;
        } else if (m_ancre.isValid()) {
            const int a = m_ancre.row();
            // A drag gives every row from the anchor the state the anchor row has now, chosen or
            // not.
            choisirLignes(qMin(a, r), qMax(a, r), m.ligneChoisie[m.H + a]);
        }
    } else {
        // A click takes the row alone; Ctrl adds or takes away one row;
        // Shift (or a drag) takes the rows from the anchor.
        const bool ctrl = mods & Qt::ControlModifier, maj = mods & Qt::ShiftModifier;
        if (glisse || maj) {
            const int a = m_ancre.isValid() ? m_ancre.row() : r;
            if (!ctrl)
                oublierLignesChoisies();
            choisirLignes(qMin(a, r), qMax(a, r), true);
        } else if (ctrl) {
            choisirLignes(r, r, !choisie);
            m_ancre = i;
        } else {
            oublierLignesChoisies();
            choisirLignes(r, r, true);
            m_ancre = i;
        }
    }
    m_extremite = i;
    mettreAJour();
}

// Takes a point in the grid's coordinates and returns (column, row) in public numbers: data cells
// from the viewport, header cells through the level under the point, (-1, -1) elsewhere.
QPoint Grille::celluleSous(const QPoint& pos) const
{
    const_cast<Grille*>(this)->finirReinitialisation();
    const QPoint dansVue = viewport()->mapFrom(this, pos);
    if (viewport()->rect().contains(dansVue)) {
        const int r = rowAt(dansVue.y()), c = columnAt(dansVue.x());
        if (r >= 0 && c >= 0)
            return {c + 1, r + 1};
        return {-1, -1};
    }
    if (m_enteteH->isVisible() && m_enteteH->geometry().contains(pos)) {
        const QPoint p = m_enteteH->mapFrom(this, pos);
        const int c = m_enteteH->logicalIndexAt(p.x()), n = m_enteteH->niveauA(p.y());
        if (c >= 0 && n >= 0)
            return {c + 1, publiqueLigne(n)};
    }
    if (m_enteteV->isVisible() && m_enteteV->geometry().contains(pos)) {
        const QPoint p = m_enteteV->mapFrom(this, pos);
        const int r = m_enteteV->logicalIndexAt(p.y()), n = m_enteteV->niveauA(p.x());
        if (r >= 0 && n >= 0)
            return {publiqueColonne(n), r + 1};
    }
    return {-1, -1};
}

// The same from a point on the screen.
QPoint Grille::celluleSousEcran(const QPoint& global) const
{
    return celluleSous(mapFromGlobal(global));
}

// The cell's rectangle in the grid's coordinates; empty for any cell outside the data.
QRect Grille::rectangleCellule(int col, int ligne) const
{
    const_cast<Grille*>(this)->finirReinitialisation();
    const QModelIndex i = indexDe(col, ligne);
    if (!i.isValid())
        return {};
    const QRect r = visualRect(i);
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

// ---- Editing -----------------------------------------------------------------------------

bool Grille::celluleModifiable(int col, int ligne) const
{
    // The same check with locked cells refused when protection is on.
    return celluleEcrivable(col, ligne, false);
}

// verrouillees lets locked cells count as writable even while the grid is protected.
bool Grille::celluleEcrivable(int col, int ligne, bool verrouillees) const
{
    if (m_lectureSeule || col < 1 || ligne < 1 || col > nombreColonnes() || ligne > nombreLignes())
        return false;
    // Nothing is typed, pasted, cut or filled where the user cannot see it:
    // a hidden row or column, a cell under the span of another.
    if (ligneMasquee(ligne) || colonneMasquee(col))
        return false;
    if (const std::optional<Plage> f = fusion(col, ligne); f && (f->col1 != col || f->ligne1 != ligne))
        return false;
    const FormatCellule f = format(col, ligne);
    // A static cell is never writable, whatever the protection.
    if (*f.genre == GenreCellule::Statique)
        return false;
    return verrouillees || !(m_protection && *f.verrouille);
}

// ---- Block writes of the user ------------------------------------------------------------

Plage Grille::selectionOuCellule() const
{
    // The selected block, or the active cell when no block is selected.
    return blocSelectionne().value_or(Plage::cellule(colonneActive(), ligneActive()));
}

// Returns the writable data cells of a block, row by row, as (column, row) pairs. o.garder may
// keep any cell out.
QVector<QPoint> Grille::cellulesEcrivables(const Plage& p, const EcritureBloc& o) const
{
    // The data cells of the block (-1 for both ends: every row, or column).
    const auto bornes = [](int a, int b, int n) -> std::pair<int, int> {
        // (-1, -1) means every one; (7, -1) only 7; (9, 3) gives 3 to 9, clipped to the grid.
        if (a == -1 && b == -1)
            return {1, n};
        if (b == -1)
            b = a;
        if (a > b)
            std::swap(a, b);
        return {qMax(1, a), qMin(b, n)};
    };
    const auto [l1, l2] = bornes(p.ligne1, p.ligne2, nombreLignes());
    const auto [c1, c2] = bornes(p.col1, p.col2, nombreColonnes());
    QVector<QPoint> cellules;
    for (int l = l1; l <= l2; ++l)
        for (int c = c1; c <= c2; ++c)
            if (celluleEcrivable(c, l, o.verrouillees) && !(o.garder && o.garder(c, l)))
                cellules.append({c, l});
    return cellules;
}

// Writes a value into each writable cell; a value of nullopt leaves the cell. Returns the cells
// whose text changed; cells already holding the value are not among them.
QVector<QPoint> Grille::ecrireBloc(const Plage& p, const std::function<std::optional<QString>(int, int)>& valeur,
                                  const EcritureBloc& o)
{
    // An edit left open would put its value back over the block; taking
    // it may open a refusal's box, which may close the grid.
    if (!quitterEdition(true))
        return {};
    QVector<QPoint> changees;
    bool tags = false;
    for (const QPoint& q : cellulesEcrivables(p, o)) {
        const std::optional<QString> v = valeur(q.x(), q.y());
        if (!v)
            continue;
        Cellule& cel = m_modele->cellule(interneLigne(q.y()), interneColonne(q.x()));
        // With o.tags the tags are cleared; a cleared tag alone still asks for a repaint, but its
        // cell is not returned.
        if (o.tags && !cel.tag.isEmpty()) {
            cel.tag.clear();
            tags = true;
        }
        if (cel.texte == *v)
            continue;
        cel.texte = *v;
        changees.append(q);
    }
    if (changees.isEmpty() && !tags)
        return changees;
    synchroniserFusions();
    mettreAJour();
    // celluleModifiee goes out for each changed cell, in row order.
    if (o.signaler)
        emettreModifications(changees);
    return changees;
}

QVector<QPoint> Grille::ecrireBloc(const Plage& p, const QString& texte, const EcritureBloc& o)
{
    return ecrireBloc(p, [&texte](int, int) { return std::optional<QString>(texte); }, o);
}

// The current cell leaves a hidden cell first, so Delete clears what the user sees.
QVector<QPoint> Grille::effacerTextesSelection(const EcritureBloc& o)
{
    if (!quitterCelluleMasquee())
        return {};
    return ecrireBloc(selectionOuCellule(), QString(), o);
}

bool Grille::enEdition() const
{
    return !m_editeur.isNull();
}

// Ending commits the edit; starting opens an editor with nothing typed, on a shown cell.
void Grille::definirModeEdition(bool oui)
{
    if (!oui)
        quitterEdition(true);
    else if (!enEdition() && quitterCelluleMasquee())
        commencerEdition(QString());
}

// The editor is held here because committing may close or replace m_editeur. Returns false only
// when the grid is gone.
bool Grille::quitterEdition(bool valider)
{
    const QPointer<QWidget> e = m_editeur;
    if (!e)
        return true;
    if (valider) {
        const QPointer<Grille> moi(this);
        commitData(e);
        if (!moi)
            return false;
    }
    // While a refusal's box was open the editor may have been closed (the
    // grid refilled, the window refreshed), or another opened: only the one
    // still edited is closed.
    if (e && e == m_editeur)
        closeEditor(e, QAbstractItemDelegate::NoHint);
    return true;
}

// Editors the grid did not open go to the view. A commit already running is not started twice.
void Grille::commitData(QWidget* editor)
{
    if (!editor || editor != m_editeur.data()) {
        QTableView::commitData(editor);
        return;
    }
    if (m_validationEnCours || !m_indexEdition.isValid())
        return;
    QAbstractItemDelegate* d = itemDelegateForIndex(m_indexEdition);
    if (!d)
        return;
    const QPointer<Grille> moi(this);
    const QPointer<QWidget> garde(editor);
    const QPointer<QAbstractItemDelegate> delegue(d);
    m_validationEnCours = true;
    // While its value is taken the editor's loss of focus (to the refusal's
    // box) is not the end of its edit.
    editor->removeEventFilter(d);
    d->setModelData(editor, model(), m_indexEdition);
    // The grid is gone: none of its members may be touched.
    if (!moi)
        return;
    m_validationEnCours = false;
    // The filter goes back only on the editor still open; another opened meanwhile keeps its own.
    if (garde && delegue && garde == m_editeur)
        garde->installEventFilter(delegue);
}

// The value is taken through quitterEdition, with the grid's checks and guards, before the view
// changes the current cell.
void Grille::currentChanged(const QModelIndex& actuel, const QModelIndex& precedent)
{
    // The cell left while it is edited: its value is taken the grid's way
    // before the view moves on.
    if (m_editeur && precedent.isValid() && precedent == m_indexEdition) {
        const QPointer<Grille> moi(this);
        quitterEdition(true);
        if (!moi)
            return;
    }
    QTableView::currentChanged(actuel, precedent);
}

// EditNextItem and EditPreviousItem become NoHint, so the view does not move on by itself; the
// grid moves through actionTouche.
void Grille::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Only the editor the grid has open is closed: one closed (and perhaps
    // deleted) while a box was open is not touched again.
    if (!editor || editor != m_editeur.data())
        return;
    m_editeur = nullptr;
    m_editionParFrappe = false;
    QTableView::closeEditor(editor, hint == QAbstractItemDelegate::EditNextItem
                                            || hint == QAbstractItemDelegate::EditPreviousItem
                                        ? QAbstractItemDelegate::NoHint
                                        : hint);
    // The grid gets the focus back unless another editor was opened meanwhile.
    if (!m_editeur && isVisible())
        setFocus();
}

// Records the open editor and the cell it edits; quitterEdition, commitData and closeEditor go by
// these.
void Grille::editeurCree(QWidget* editeur, const QModelIndex& i)
{
    m_editeur = editeur;
    m_indexEdition = i;
}

// Forwards a cell whose entry was taken as celluleModifiee.
void Grille::saisieFaite(int col, int ligne)
{
    emit celluleModifiee(col, ligne);
}

// Each changed cell is announced in turn; when the grid is gone, the rest are dropped.
void Grille::emettreModifications(const QVector<QPoint>& cellules)
{
    // A handler may say why a value is refused, in a box that runs events:
    // the grid's window may be closed meanwhile.
    const QPointer<Grille> moi(this);
    for (const QPoint& q : cellules) {
        emit celluleModifiee(q.x(), q.y());
        if (!moi)
            return;
    }
}

// premier null starts with the cell's text (F2, a double click); a character, or the empty string
// of Backspace, starts the edit as typing. Checkboxes and static cells never open an editor.
void Grille::commencerEdition(const QString& premier)
{
    const QModelIndex i = currentIndex();
    if (!i.isValid() || !celluleModifiable(i.column() + 1, i.row() + 1))
        return;
    const GenreCellule g = genre(i.column() + 1, i.row() + 1);
    if (g == GenreCellule::Case || g == GenreCellule::Statique)
        return;
    const bool texte = g == GenreCellule::Texte || g == GenreCellule::Nombre || g == GenreCellule::Date;
    m_premierCaractere = premier;
    // Set only around edit, so only the editor made now sees the first character.
    m_avecPremier = texte && !premier.isNull();
    edit(i);
    m_avecPremier = false;
    // edit may open no editor.
    if (!m_editeur)
        return;
    if (auto* le = qobject_cast<QLineEdit*>(m_editeur.data())) {
        // The caret after the text, nothing selected, as a spreadsheet does.
        le->deselect();
        le->end(false);
    }
    m_editionParFrappe = !premier.isNull();
    auto* liste = qobject_cast<ListeGrille*>(m_editeur.data());
    if (liste && liste->isEditable() && !premier.isNull()) {
        // Typing replaces the text, as in a text cell; the list still drops down.
        liste->setEditText(premier);
        return;
    }
    if (!texte && !premier.isEmpty()) {
        // A list searches its choices, a date takes the digit.
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, premier);
        m_transfertTouche = true;
        QApplication::sendEvent(m_editeur, &k);
        m_transfertTouche = false;
    }
}

// A text of 1 (spaces around ignored) becomes 0, and any other text becomes 1. It goes through
// setData, as a typed value does.
void Grille::basculerCase(const QModelIndex& i)
{
    if (!i.isValid() || !celluleModifiable(i.column() + 1, i.row() + 1))
        return;
    const QString t = texte(i.column() + 1, i.row() + 1).trimmed() == QLatin1String("1") ? QStringLiteral("0")
                                                                                        : QStringLiteral("1");
    m_modele->setData(i, t, Qt::EditRole);
}

// ---- Keys ----------------------------------------------------------------------------------

void Grille::keyPressEvent(QKeyEvent* e)
{
    // A key the grid sent to its editor and that came back up is dropped here, so it is never
    // acted on twice.
    if (m_transfertTouche || e == m_toucheLaissee) {
        // A key the editor has had and left (Shift, Ctrl, a dead key…)
        // comes up here: nobody takes it, and it goes no further.
        m_toucheLaissee = nullptr;
        return;
    }
    m_toucheLaissee = nullptr;
    // The grid first takes the keys it acts on (Enter, Escape, Tab and some arrows); any other key
    // goes to the editor as a copy.
    if (const QPointer<QWidget> editeur = m_editeur) {
        // A key sent to the grid while a cell is edited belongs to the
        // editor: it is handed over once. The screen's handlers of the key
        // may open a box, whose events may close the editor.
        const QPointer<Grille> moi(this);
        if (traiterTouche(e, true) || !moi || !editeur)
            return;
        m_transfertTouche = true;
        QKeyEvent copie(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
        // m_transfertTouche marks the copy, so that if the editor leaves it, its coming back up is
        // dropped.
        QApplication::sendEvent(editeur, &copie);
        m_transfertTouche = false;
        return;
    }
    if (!traiterTouche(e, false))
        QTableView::keyPressEvent(e);
}

// Keys without a code (CodeTouche gives 0) send no toucheRelachee.
void Grille::keyReleaseEvent(QKeyEvent* e)
{
    m_toucheLaissee = nullptr;
    int code = CodeTouche(e);
    if (code) {
        const QPointer<Grille> moi(this);
        emit toucheRelachee(code, EtatMaj(e->modifiers()));
        if (!moi)
            return;
    }
    QTableView::keyReleaseEvent(e);
}

// Returns true when the key was taken. The handlers of toucheEnfoncee and toucheFrappee may change
// the code or character, or set it to 0 to eat the key.
bool Grille::traiterTouche(QKeyEvent* e, bool depuisEditeur)
{
    const int original = CodeTouche(e);
    int code = original;
    const int shift = EtatMaj(e->modifiers());
    // A handler may open a screen or a box that closes the grid's window:
    // the key is then taken, and nothing of the grid is used after.
    const QPointer<Grille> moi(this);
    // A key acts on the cell the user sees, never on one hidden meanwhile.
    if (!depuisEditeur && !quitterCelluleMasquee())
        return true;
    if (code) {
        emit toucheEnfoncee(code, shift);
        if (code == 0 || !moi)
            return true;
    }
    int car = 0;
    // A character counts only for a key the handler left as it was: printable ones without Ctrl or
    // Alt, and CR, Escape and Backspace.
    if (code == original) {
        const QString t = e->text();
        if (!t.isEmpty()) {
            const QChar c = t.at(0);
            if (c == u'\r' || c == u'\x1b' || c == u'\b' || (c.isPrint() && !(shift & (Touche::Ctrl | Touche::Alt))))
                car = c.unicode();
        }
        if (code == Touche::Entree)
            car = 13;
    } else if (code == Touche::Entree || code == Touche::Echap || code == Touche::Retour) {
        car = code;
    }
    if (car) {
        const int avant = car;
        emit toucheFrappee(car);
        if (car == 0 || !moi)
            return true;
        // A character replaced by the handler: CR, Escape and Backspace act as their keys, and any
        // other character drops the key's code.
        if (car != avant) {
            if (car == 13 || car == 27 || car == 8)
                code = car;
            else
                code = 0;
        }
        // In a line edit, a printable character the handler put in is typed in place of the key.
        if (car != avant && depuisEditeur && car >= 32) {
            if (auto* le = qobject_cast<QLineEdit*>(m_editeur.data())) {
                le->insert(QString(QChar(car)));
                return true;
            }
        }
    }
    if (code != original && code != 0 && !car) {
        // A handler replaced the key: act on the new one.
        actionTouche(code, shift, 0, depuisEditeur);
        return true;
    }
    // From the editor the grid takes Enter, Escape and Tab always. Up and Down it takes only from
    // a line edit, and Left and Right only when the edit began by typing, so an edit opened with
    // F2 keeps its caret keys.
    if (depuisEditeur) {
        QWidget* ed = m_editeur.data();
        const bool ligneTexte = qobject_cast<QLineEdit*>(ed) != nullptr;
        switch (car == 13 ? Touche::Entree : car == 27 ? Touche::Echap : code) {
        case Touche::Entree:
        case Touche::Echap:
        case Touche::Tabulation:
            actionTouche(car == 13 ? Touche::Entree : car == 27 ? Touche::Echap : code, shift, 0, true);
            return true;
        case Touche::Haut:
        case Touche::Bas:
            if (!ligneTexte)
                return false;
            actionTouche(code, shift, 0, true);
            return true;
        case Touche::Gauche:
        case Touche::Droite:
            if (!ligneTexte || !m_editionParFrappe)
                return false;
            actionTouche(code, shift, 0, true);
            return true;
        default:
            return false;
        }
    }
    if (car >= 32 && car != 127) {
        const QModelIndex i = currentIndex();
        // Space flips a checkbox; any other printable key starts an edit with that character.
        if (car == 32 && i.isValid() && genre(i.column() + 1, i.row() + 1) == GenreCellule::Case) {
            basculerCase(i);
            return true;
        }
        // In the row modes with no current cell a printable key does nothing.
        if (m_modeSelection != ModeSelection::Cellules && !i.isValid())
            return true;
        commencerEdition(QString(QChar(car)));
        return true;
    }
    actionTouche(code ? code : car, shift, car, false);
    return true;
}

// Acts on a key after the handlers. Enter, Tab and the arrows commit an open edit first, and move
// only when the current cell did not change meanwhile.
void Grille::actionTouche(int code, int shift, int, bool depuisEditeur)
{
    const QModelIndex avant = currentIndex();
    const bool ctrl = shift & Touche::Ctrl;
    const bool maj = shift & Touche::Maj;
    switch (code) {
    case Touche::Entree:
        if (depuisEditeur && !quitterEdition(true))
            return;
        if (currentIndex() == avant)
            deplacerApresEntree();
        return;
    case Touche::Echap:
        if (depuisEditeur)
            quitterEdition(false);
        return;
    case Touche::Tabulation:
        if (depuisEditeur && !quitterEdition(true))
            return;
        if (currentIndex() == avant)
            deplacer(maj ? MovePrevious : MoveNext);
        return;
    case Touche::Gauche:
    case Touche::Droite:
    case Touche::Haut:
    case Touche::Bas: {
        if (depuisEditeur && !quitterEdition(true))
            return;
        if (currentIndex() != avant)
            return;
        const int dc = code == Touche::Gauche ? -1 : code == Touche::Droite ? 1 : 0;
        const int dl = code == Touche::Haut ? -1 : code == Touche::Bas ? 1 : 0;
        // Shift with an arrow extends the block in cell mode, but not from an editor.
        if (maj && !depuisEditeur && m_modeSelection == ModeSelection::Cellules) {
            etendreBloc(dc, dl);
            return;
        }
        deplacer(code == Touche::Gauche ? MoveLeft : code == Touche::Droite ? MoveRight
                 : code == Touche::Haut ? MoveUp : MoveDown);
        return;
    }
    case Touche::PagePrecedente: deplacer(MovePageUp); return;
    case Touche::PageSuivante: deplacer(MovePageDown); return;
    case Touche::Debut: deplacer(MoveHome, ctrl ? Qt::ControlModifier : Qt::NoModifier); return;
    case Touche::Fin: deplacer(MoveEnd, ctrl ? Qt::ControlModifier : Qt::NoModifier); return;
    case Touche::F2: commencerEdition(QString()); return;
    case Touche::F4:
        if (avant.isValid() && genre(avant.column() + 1, avant.row() + 1) == GenreCellule::Liste) {
            commencerEdition(QString());
            if (auto* l = qobject_cast<ListeGrille*>(m_editeur.data()))
                l->showPopup();
        }
        return;
    case Touche::Suppr: effacerTextesSelection(); return;
    case Touche::Retour: commencerEdition(QStringLiteral("")); return;
    case 67: if (ctrl) copier(); return;
    case 88: if (ctrl) couper(); return;
    case 86: if (ctrl) coller(); return;
    default: return;
    }
}

// A move is refused when the edited value is not taken or the screen cancels leaving the cell; the
// current cell then stays.
QModelIndex Grille::moveCursor(CursorAction action, Qt::KeyboardModifiers m)
{
    // The view skips the rows and columns it hides; those hidden while the
    // painting is suspended it does not know of yet.
    QModelIndex cible = celluleVisible(QTableView::moveCursor(action, m));
    if (!cible.isValid() || cible == currentIndex())
        return cible;
    if (!quitterCellulePour(cible))
        return currentIndex();
    return cible;
}

// The persistent index tells when the grid was refilled under the target while a box was open: the
// move is dropped.
bool Grille::quitterCellulePour(const QModelIndex& cible)
{
    // Taking the edited value may open a box: when it closes the grid may
    // have been refilled under the cell aimed at (the move is then dropped),
    // or closed with its window.
    const QPersistentModelIndex vers(cible);
    const QPointer<Grille> moi(this);
    if (enEdition()) {
        quitterEdition(true);
        if (!moi || QModelIndex(vers) != cible)
            return false;
    }
    const QModelIndex actuel = currentIndex();
    if (!cible.isValid() || actuel == cible)
        return true;
    // With no current cell yet (a grid just filled), the move comes from
    // (0, 0): the screen hears of the first cell chosen as of any other
    // (and may open a box too).
    bool annuler = false;
    emit celluleQuittee(actuel.isValid() ? actuel.column() + 1 : 0, actuel.isValid() ? actuel.row() + 1 : 0,
                        cible.column() + 1, cible.row() + 1, annuler);
    return !annuler && moi && QModelIndex(vers) == cible;
}

// The move is dropped when the current cell changed while it was being left, for instance through
// a handler.
void Grille::deplacer(CursorAction a, Qt::KeyboardModifiers m)
{
    const QModelIndex avant = currentIndex();
    const QModelIndex cible = moveCursor(a, m);
    if (!cible.isValid() || cible == avant || currentIndex() != avant)
        return;
    const auto mode = m_modeSelection == ModeSelection::Cellules || m_modeSelection == ModeSelection::LigneUnique
                          ? QItemSelectionModel::ClearAndSelect
                          : QItemSelectionModel::NoUpdate;
    // With whole-row selection the selection takes the new row across.
    selectionModel()->setCurrentIndex(cible, mode | (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                                                                       : QItemSelectionModel::NoUpdate));
    m_ancre = cible;
    m_extremite = cible;
    scrollTo(cible);
}

// Where Enter leaves the current cell, as m_actionEntree sets.
void Grille::deplacerApresEntree()
{
    switch (m_actionEntree) {
    case ActionEntree::Aucune: return;
    case ActionEntree::Haut: deplacer(MoveUp); return;
    case ActionEntree::Bas: deplacer(MoveDown); return;
    case ActionEntree::Gauche: deplacer(MoveLeft); return;
    case ActionEntree::Droite: deplacer(MoveRight); return;
    case ActionEntree::Suivante: deplacer(MoveNext); return;
    }
}

// Moves the block's far end by one shown row or column, skipping hidden ones; at the grid's edge
// nothing changes. From the far end at row 4, with row 5 hidden, Down reaches row 6.
void Grille::etendreBloc(int dc, int dl)
{
    const QModelIndex actuel = currentIndex();
    if (!actuel.isValid())
        return;
    QModelIndex e = m_extremite.isValid() ? QModelIndex(m_extremite) : actuel;
    int r = e.row(), c = e.column();
    do {
        r += dl;
    } while (dl != 0 && r >= 0 && r < nombreLignes() && isRowHidden(r));
    do {
        c += dc;
    } while (dc != 0 && c >= 0 && c < nombreColonnes() && isColumnHidden(c));
    if (r < 0 || c < 0 || r >= nombreLignes() || c >= nombreColonnes())
        return;
    m_extremite = m_modele->index(r, c);
    selectionModel()->select(QItemSelection(actuel, m_extremite), QItemSelectionModel::ClearAndSelect);
    scrollTo(m_extremite);
}

// ---- Mouse --------------------------------------------------------------------------------------

void Grille::mousePressEvent(QMouseEvent* e)
{
    // The position is sent in the grid's coordinates.
    const QPoint pos = viewport()->mapTo(this, e->position().toPoint());
    // A handler that started a drag has used the press: the grid does nothing else with it.
    const int numero = NumeroGlissement();
    const QPointer<Grille> moi(this);
    emit sourisEnfoncee(BoutonSouris(e->button()), EtatMaj(e->modifiers()), pos);
    if (!moi || NumeroGlissement() != numero)
        return;   // the handler closed the grid's window, or dragged the cell away
    // A span whose first cell is hidden is taken at its first cell shown.
    const QModelIndex i = celluleVisible(indexAt(e->position().toPoint()));
    m_indexPression = i;
    if (!i.isValid())
        return;
    // A right click sends clicDroit only; the current cell stays.
    if (e->button() == Qt::RightButton) {
        emit clicDroit(i.column() + 1, i.row() + 1, e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    // Row modes: the target is left first, then the view places the current cell, then the row
    // states follow the click.
    if (m_modeSelection != ModeSelection::Cellules) {
        if (i != currentIndex() && !quitterCellulePour(i))
            return;
        QTableView::mousePressEvent(e);
        if (lignesParEtat()) {
            choisirLigneSouris(i, e->modifiers(), false);
            m_selectionSouris = true;
        }
        return;
    }
    // Shift with a click selects from the current cell to the cell clicked, without moving the
    // current cell.
    if ((e->modifiers() & Qt::ShiftModifier) && currentIndex().isValid()) {
        if (!quitterEdition(true))
            return;
        m_extremite = i;
        selectionModel()->select(QItemSelection(currentIndex(), i), QItemSelectionModel::ClearAndSelect);
        m_selectionSouris = true;
        m_ancre = currentIndex();
        return;
    }
    const bool dejaActive = i == currentIndex();
    if (!dejaActive && !quitterCellulePour(i))
        return;
    // A click on the cell being edited leaves the editor as it is.
    if (dejaActive && enEdition())
        return;
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    m_ancre = i;
    m_extremite = i;
    m_selectionSouris = true;
    setFocus();
    const GenreCellule g = genre(i.column() + 1, i.row() + 1);
    if (g == GenreCellule::Case) {
        basculerCase(i);
    } else if (g == GenreCellule::Liste && dejaActive) {
        const QRect r = visualRect(i);
        // A click in the last 16 pixels of a list cell that was already current opens its choices.
        if (e->position().x() >= r.right() - 16) {
            commencerEdition(QString());
            if (auto* l = qobject_cast<ListeGrille*>(m_editeur.data()))
                l->showPopup();
        }
    }
}

// Dragging with the left button extends the block from the anchor in cell mode, and the chosen
// rows in the row-state modes.
void Grille::mouseMoveEvent(QMouseEvent* e)
{
    // A handler may start a drag, which runs events.
    const QPointer<Grille> moi(this);
    emit sourisDeplacee(BoutonsSouris(e->buttons()), EtatMaj(e->modifiers()),
                        viewport()->mapTo(this, e->position().toPoint()));
    if (!moi)
        return;
    if (m_modeSelection != ModeSelection::Cellules) {
        QTableView::mouseMoveEvent(e);
        if (lignesParEtat() && m_selectionSouris && (e->buttons() & Qt::LeftButton)) {
            const QModelIndex i = indexAt(e->position().toPoint());
            // In the row-state modes only a change of row does something.
            if (i.isValid() && (!m_extremite.isValid() || i.row() != m_extremite.row()))
                choisirLigneSouris(i, e->modifiers(), true);
        }
        return;
    }
    if (!m_selectionSouris || !(e->buttons() & Qt::LeftButton) || !m_ancre.isValid())
        return;
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid() || i == m_extremite)
        return;
    m_extremite = i;
    selectionModel()->select(QItemSelection(m_ancre, i), QItemSelectionModel::ClearAndSelect);
}

// clic goes out only when the left button is released on the cell it was pressed on.
void Grille::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = viewport()->mapTo(this, e->position().toPoint());
    const QPointer<Grille> moi(this);
    emit sourisRelachee(BoutonSouris(e->button()), EtatMaj(e->modifiers()), pos);
    if (!moi)
        return;
    m_selectionSouris = false;
    if (m_modeSelection != ModeSelection::Cellules)
        QTableView::mouseReleaseEvent(e);
    const QModelIndex i = celluleVisible(indexAt(e->position().toPoint()));
    if (e->button() == Qt::LeftButton && i.isValid() && i == m_indexPression)
        emit clic(i.column() + 1, i.row() + 1);
}

// Moves to the cell first (the move may be refused), then flips a checkbox or starts an edit, then
// sends doubleClic.
void Grille::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex i = celluleVisible(indexAt(e->position().toPoint()));
    if (!i.isValid() || e->button() != Qt::LeftButton)
        return;
    if (i != currentIndex()) {
        if (!quitterCellulePour(i))
            return;
        definirCelluleActive(i.column() + 1, i.row() + 1);
    }
    const GenreCellule g = genre(i.column() + 1, i.row() + 1);
    if (g == GenreCellule::Case)
        basculerCase(i);
    else
        commencerEdition(QString());
    emit doubleClic(i.column() + 1, i.row() + 1);
}

// i and j are model row and column. A click on a column header sorts or selects its columns, the
// whole span for a spanned header; a click on a row header selects its rows.
void Grille::clicEntete(int i, int j, QMouseEvent* e, const QPoint& pos)
{
    const int col = publiqueColonne(j), ligne = publiqueLigne(i);
    const QPointer<Grille> moi(this);
    emit sourisEnfoncee(BoutonSouris(e->button()), EtatMaj(e->modifiers()), pos);
    if (!moi)
        return;
    if (e->button() == Qt::RightButton) {
        emit clicDroit(col, ligne, e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    emit clic(col, ligne);
    if (!moi)
        return;
    const ModeleGrille& m = *m_modele;
    if (i < m.H && j >= m.W) {
        if (m_triParEntete) {
            trierSurEntete(col);
            return;
        }
        const Fusion* f = m.fusionEn(i, j);
        const int c1 = f ? publiqueColonne(f->j) : col;
        const int c2 = f ? publiqueColonne(f->j + f->nbJ - 1) : col;
        if (nombreLignes() == 0)
            return;
        if (colonneActive() < c1 || colonneActive() > c2) {
            const QModelIndex cible = indexDe(c1, qMax(1, ligneActive()));
            if (!quitterCellulePour(cible))
                return;
            selectionModel()->setCurrentIndex(cible, QItemSelectionModel::NoUpdate);
        }
        selectionnerBloc(Plage::colonnes(c1, c2));
        m_extremite = indexDe(c2, nombreLignes());
    } else if (j < m.W && i >= m.H) {
        const Fusion* f = m.fusionEn(i, j);
        const int l1 = f ? publiqueLigne(f->i) : ligne;
        const int l2 = f ? publiqueLigne(f->i + f->nbI - 1) : ligne;
        if (nombreColonnes() == 0)
            return;
        if (m_modeSelection != ModeSelection::Cellules) {
            const QModelIndex cible = indexDe(1, l1);
            if (cible != currentIndex() && !quitterCellulePour(cible))
                return;
            selectionModel()->setCurrentIndex(cible, QItemSelectionModel::NoUpdate);
            for (int l = l1; l <= l2; ++l)
                selectionnerLigne(l, m_modeSelection == ModeSelection::LignesMultiples ? !ligneSelectionnee(l) : true);
            return;
        }
        if (ligneActive() < l1 || ligneActive() > l2) {
            const QModelIndex cible = indexDe(qMax(1, colonneActive()), l1);
            if (!quitterCellulePour(cible))
                return;
            selectionModel()->setCurrentIndex(cible, QItemSelectionModel::NoUpdate);
        }
        selectionnerBloc(Plage::lignes(l1, l2));
        m_extremite = indexDe(nombreColonnes(), l2);
    }
}

// The handlers of bulleDemandee fill the text, a width in twips, and whether to show it. With a
// width the text is escaped and wrapped at that width in pixels.
void Grille::bulle(int col, int ligne, const QPoint& global, QWidget* w)
{
    QString texte;
    int largeur = 0;
    bool afficher = false;
    emit bulleDemandee(col, ligne, texte, largeur, afficher);
    if (afficher && !texte.isEmpty()) {
        QString t = texte;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (largeur > 0)
            t = QStringLiteral("<div style=\"width:%1px\">%2</div>")
                    .arg(enPixels(largeur))
                    .arg(t.toHtmlEscaped().replace(u'\n', QLatin1String("<br>")));
        QToolTip::showText(global, t, w);
    } else {
        QToolTip::hideText();
    }
}

// A cell's tooltip comes from bulle; outside the cells any tooltip is hidden, and the view never
// shows its own.
bool Grille::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const QModelIndex i = indexAt(he->pos());
        if (i.isValid())
            bulle(i.column() + 1, i.row() + 1, he->globalPos(), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(e);
}

// ---- Drags of the program ---------------------------------------------------------------------------

void Grille::dragEnterEvent(QDragEnterEvent* e)
{
    // Only drags started with Glisser are taken; any other drag is refused.
    QWidget* source = SourceGlisser(e->mimeData());
    if (!source) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // The last argument tells the step: 0 on entry, 2 while moving, 1 on leaving.
    emit glisserAuDessus(source, viewport()->mapTo(this, e->position().toPoint()), 0);
}

void Grille::dragMoveEvent(QDragMoveEvent* e)
{
    QWidget* source = SourceGlisser(e->mimeData());
    if (!source) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit glisserAuDessus(source, viewport()->mapTo(this, e->position().toPoint()), 2);
}

void Grille::dragLeaveEvent(QDragLeaveEvent*)
{
    emit glisserAuDessus(nullptr, QPoint(-1, -1), 1);
}

// The drop's position is sent in the grid's coordinates, with the control the drag came from.
void Grille::dropEvent(QDropEvent* e)
{
    QWidget* source = SourceGlisser(e->mimeData());
    if (!source) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit deposer(source, viewport()->mapTo(this, e->position().toPoint()));
}

bool Grille::eventFilter(QObject* o, QEvent* e)
{
    return QTableView::eventFilter(o, e);
}

// A font change makes the model forget its appearances before the view handles the change.
void Grille::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        m_modele->oublierApparences();
    QTableView::changeEvent(e);
}

// ---- Clipboard ----------------------------------------------------------------------------------

void Grille::copier()
{
    // The selected block, or the active cell, as raw texts: tabs between cells and CR LF between
    // rows, with no quoting, hidden cells included.
    const auto bloc = blocSelectionne();
    const Plage p = bloc ? *bloc : Plage::cellule(colonneActive(), ligneActive());
    QStringList lignes;
    for (int l = p.ligne1; l <= p.ligne2; ++l) {
        QStringList cellules;
        for (int c = p.col1; c <= p.col2; ++c)
            cellules.append(texte(c, l));
        lignes.append(cellules.join(u'\t'));
    }
    QGuiApplication::clipboard()->setText(lignes.join(QLatin1String("\r\n")));
}

// Copies, then clears the writable cells of the selection; returns the cells cleared.
QVector<QPoint> Grille::couper(const EcritureBloc& o)
{
    copier();
    return effacerTextesSelection(o);
}

// Pastes from the active cell. The block is as wide as the longest row of the text, and a cell
// past the end of a shorter row keeps its own text.
void Grille::coller()
{
    const QString t = QGuiApplication::clipboard()->text();
    if (t.isEmpty() || nombreLignes() == 0 || nombreColonnes() == 0)
        return;
    if (!quitterEdition(true) || !quitterCelluleMasquee())
        return;
    // Cells holding a tab or a line break come between double quotes.
    QVector<QStringList> lignes = DecouperTexteTabule(t);
    int largeur = 0;
    for (const QStringList& l : std::as_const(lignes))
        largeur = qMax(largeur, int(l.size()));
    if (lignes.isEmpty() || largeur == 0)
        return;
    const int c0 = colonneActive(), l0 = ligneActive();
    const Plage p = Plage::bloc(c0, l0, c0 + largeur - 1, l0 + int(lignes.size()) - 1);
    // Each cell of the block takes the value at its place in the text, the
    // hidden ones theirs as well: the values keep their places.
    const auto valeur = [&lignes, c0, l0](int c, int l) -> std::optional<QString> {
        const QStringList& cellules = lignes[l - l0];
        if (c - c0 >= cellules.size())
            return std::nullopt;
        return cellules[c - c0];
    };
    // Pasted as typed: every value through the entry check first; one
    // refused, nothing is pasted.
    for (const QPoint& q : cellulesEcrivables(p)) {
        QStringList& cellules = lignes[q.y() - l0];
        if (q.x() - c0 < cellules.size() && !accepterSaisie(q.x(), q.y(), cellules[q.x() - c0]))
            return;
    }
    ecrireBloc(p, valeur);
}

// ---- Synchronising the view -----------------------------------------------------------------------------

void Grille::synchroniserTailles()
{
    // While suspended this only marks the grid; the resume does the work.
    if (m_suspensions > 0) {
        m_aSynchroniser = true;
        return;
    }
    appliquerTailles();
    synchroniserEntetes();
}

// Only sizes and hidden flags that differ are given to the view. A hidden row keeps its old
// section size: showing it again sets the size. The guard keeps sectionResized from writing back.
void Grille::appliquerTailles()
{
    const ModeleGrille& m = *m_modele;
    m_synchronisationTailles = true;
    const int hDefaut = enPixels(m.hauteurDefaut), lDefaut = enPixels(m.largeurDefaut);
    if (m_enteteV->defaultSectionSize() != hDefaut)
        m_enteteV->setDefaultSectionSize(hDefaut);
    if (m_enteteH->defaultSectionSize() != lDefaut)
        m_enteteH->setDefaultSectionSize(lDefaut);
    for (int r = 0; r < m.nL; ++r) {
        const int i = m.H + r;
        const bool cachee = m.ligneCachee[i];
        if (m_enteteV->isSectionHidden(r) != cachee)
            setRowHidden(r, cachee);
        const int px = m.hauteurs[i] >= 0 ? enPixels(m.hauteurs[i]) : hDefaut;
        if (!cachee && m_enteteV->sectionSize(r) != px)
            m_enteteV->resizeSection(r, px);
    }
    for (int c = 0; c < m.nC; ++c) {
        const int j = m.W + c;
        const bool cachee = m.colonneCachee[j];
        if (m_enteteH->isSectionHidden(c) != cachee)
            setColumnHidden(c, cachee);
        const int px = m.largeurs[j] >= 0 ? enPixels(m.largeurs[j]) : lDefaut;
        if (!cachee && m_enteteH->sectionSize(c) != px)
            m_enteteH->resizeSection(c, px);
    }
    m_synchronisationTailles = false;
}

// The header's height is the sum of the header rows' heights, and a header with no size is hidden
// even when asked to show.
void Grille::synchroniserEntetes()
{
    // Laid out once when the painting resumes: a fill that empties the
    // grid and fills it again leaves its scroll bars and frame as they were.
    if (m_suspensions > 0) {
        m_aSynchroniser = true;
        return;
    }
    const ModeleGrille& m = *m_modele;
    const int h = m_enteteH->tailleTotale();
    const int l = m_enteteV->tailleTotale();
    m_enteteH->setVisible(m.entetesColonnesVisibles && h > 0);
    m_enteteV->setVisible(m.entetesLignesVisibles && l > 0);
    m_enteteH->setFixedHeight(h);
    m_enteteV->setFixedWidth(l);
    updateGeometries();
    appliquerLignesAffichees();
    mettreAJour();
}

// Spans starting in the headers are left to the header painting; data spans are clipped to the
// data. A span from data row 9 (from 0) over 4 rows of 10 keeps 1 row, and a span clipped to one
// cell is dropped.
void Grille::synchroniserFusions()
{
    if (m_suspensions > 0) {
        m_aSynchroniser = true;
        return;
    }
    ModeleGrille& m = *m_modele;
    m.recalculerFusionsColonnes();
    // The view's spans, in view rows and columns; given to the view again
    // only when they changed (a screen filled again with the same layout
    // lays the same thousands of spans).
    QVector<QRect> spans;   // x, y: column and row
    spans.reserve(m.fusions.size() + m.fusionsAuto.size());
    auto poser = [&](const Fusion& f) {
        if (f.i < m.H || f.j < m.W)
            return;
        const int r = f.i - m.H, c = f.j - m.W;
        const int nr = qMin(f.nbI, m.nL - r), nc = qMin(f.nbJ, m.nC - c);
        if (nr >= 1 && nc >= 1 && (nr > 1 || nc > 1))
            spans.append(QRect(c, r, nc, nr));
    };
    for (const Fusion& f : m.fusions)
        poser(f);
    for (const Fusion& f : m.fusionsAuto)
        poser(f);
    // The same spans as the view holds already: they are not laid again.
    if (m_spansVue && spans == *m_spansVue)
        return;
    clearSpans();
    for (const QRect& f : std::as_const(spans))
        setSpan(f.y(), f.x(), f.height(), f.width());
    m_spansVue = std::move(spans);
}
