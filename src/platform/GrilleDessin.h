#pragma once

// Painting and editing of the grid's cells, and its header rows and
// columns (several rows, spans), drawn by the grid itself.

#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPen>
#include <QStyledItemDelegate>

#include <array>
#include <memory>

class Grille;
class ModeleGrille;
struct Apparence;

struct FormesTextes;

// What the cells of a page share, made once for the page (or for all the
// pages of a print) rather than once for each cell: each look's font at the
// page's scale and its border pens, the pens of the grid lines, and on
// paper each text laid out for its look and the size of its cell.
class OutilsPage
{
public:
    OutilsPage();
    ~OutilsPage();
    const QFont& police(const Apparence& a, int k, double unitesParPoint);
    const QPen& bordure(const Apparence& a, int k, int cote, double unite);
    const QPen& quadrillage(bool entete, const QColor& couleur, bool plein, double unite);
    // The texts laid out for that device (forgotten when another comes).
    FormesTextes& formes(const QPaintDevice* d);

private:
    std::unique_ptr<FormesTextes> m_formes;
    QHash<int, QFont> m_polices;
    QHash<int, std::array<QPen, 4>> m_bordures;
    struct Quadrillage
    {
        bool fait = false;
        QColor couleur;
        bool plein = true;
        double unite = 0;
        QPen pen;
    };
    std::array<Quadrillage, 2> m_quadrillages;   // data cells, header cells
};

// How a cell is painted: on the screen with its selection, or on a page.
struct OptionsDessin
{
    bool selectionnee = false;
    bool active = false;
    bool quadrillage = true;      // grid lines on the right and bottom edges
    bool lignesEntetes = true;    // the same for the header cells
    bool couleurs = true;         // the cell's colours, else black on white
    // One screen pixel in the painter's units (pen widths, text insets).
    double unite = 1;
    // Above 0: fonts are sized in the painter's units, this many a point
    // (a page is painted in twips, 20 a point).
    double unitesParPoint = 0;
    // A page: the fonts and pens its cells share (made for each cell when
    // there are none).
    OutilsPage* outils = nullptr;
    // A page: each cell painted inside its own clip, the plain way the
    // direct one must match.
    bool celluleDecoupee = false;
    // A page: the cells painted kind by kind (see DessinerCellulesPage).
    bool parGenre = false;
};

// Paints cell (i, j) (internal coordinates) into the rectangle.
void DessinerCellule(QPainter* p, const QRect& r, const Grille& g, int i, int j, const OptionsDessin& o);
void DessinerCellule(QPainter* p, const QRect& r, const Grille& g, int i, int j, bool selectionnee, bool active);
// A cell of a page: its rectangle in the page's units and the cell (a
// span's anchor) it shows.
struct CellulePage
{
    QRect r;
    int i = 0, j = 0;
};
// Paints the cells of a page, none over another: each cell whole, or, with
// `parGenre`, the cells' fills, texts, grid lines and borders kind by kind,
// each colour and font set once, every line drawn as the part of it its
// cell's clip would keep, and only the few texts that would cross their
// cell clipped (a PDF writes a clip with the whole drawing state again).
void DessinerCellulesPage(QPainter* p, const QVector<CellulePage>& cellules, const Grille& g, const OptionsDessin& o);
struct Bordure;
// The pen of a border, `unite` the width of one screen pixel.
QPen PinceauBordure(const Bordure& b, double unite);
// A font for a painter whose units are `unitesParPoint` a point.
QFont PoliceAEchelle(const QFont& f, double unitesParPoint);
// A straight line from a to b (horizontal or vertical, both ends drawn)
// with the painter's pen. On the screen a thin solid opaque pen is filled
// as a one-pixel rectangle: the same pixels for far less work.
void TracerTrait(QPainter* p, const QPoint& a, const QPoint& b);
// The style of the grid's scroll bars: the application's own, each look (size,
// position, state, colours) painted once and copied after, as the style keeps
// its buttons and frames.
QStyle* StyleBarresGrille();

class DelegueGrille : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DelegueGrille(Grille* g);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& o, const QModelIndex& i) const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool focusPerdu(QWidget* editeur, QEvent* e);
    Grille* m_grille;
};

// The editor of a date cell: the date typed as text, checked when it is
// taken; its button opens a calendar that writes the date chosen.
class EditeurDate : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditeurDate(QWidget* parent);

private:
    void ouvrirCalendrier();
};

// The drop-down list of a cell: tells the grid before it opens, so that the
// screen can fill it, and when it closes.
class ListeGrille : public QComboBox
{
    Q_OBJECT
public:
    ListeGrille(Grille* g, int col, int ligne, QWidget* parent);
    void showPopup() override;
    void hidePopup() override;
    void detacher() { m_grille = nullptr; }

private:
    Grille* m_grille;
    int m_col, m_ligne;
    QString m_avant;
};

class EnteteGrille : public QHeaderView
{
    Q_OBJECT
public:
    EnteteGrille(Qt::Orientation o, Grille* g);
    QSize sizeHint() const override;
    // The header row (horizontal) or column (vertical), internal, at a
    // position across the sections; -1 when none.
    int niveauA(int pos) const;
    int debutNiveau(int niveau) const;   // pixels
    int tailleNiveau(int niveau) const;  // pixels, 0 when hidden
    int tailleTotale() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    bool surPoignee(const QPoint& p) const;
    QPoint celluleA(const QPoint& p) const;   // internal (i, j), (-1, -1) when none
    Grille* m_grille;
    bool m_redimension = false;
};

// Paints the corner above the header column and left of the header rows.
void DessinerCoin(QPainter* p, const Grille& g);
