/*
 * Checks a shown window for layout faults and saves its picture. The checks look for texts of
 * labels, buttons, group box titles, tabs and grid cells that do not fit their room or are cut by
 * a parent's edge, for visible controls lying over each other, and for buttons and grids out of
 * the screen's reach. Each check walks the window's child widgets and measures the text with the
 * widget's own font and style. It then hands the room and the needed rectangle to Deborde, which
 * gives a DefautVu. DefautsVisibles and CommandesHorsDePortee drop the faults an exception matches
 * and turn the rest into text.
 */
#include "apparence/Legendes.h"

#include "platform/Grille.h"
#include "platform/GrilleDessin.h"
#include "platform/TailleFenetre.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QHeaderView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <QtMath>

#include <optional>

namespace {

// Line breaks show as "⏎", and a text over 60 characters keeps its first 57 plus "...", so a
// 70-character text comes out at 60.
QString Abrege(QString t)
{
    t.replace(u'\n', QStringLiteral("⏎"));
    return t.size() > 60 ? t.left(57) + QStringLiteral("...") : t;
}

// Written as width×height, for example "120×24".
QString Taille(const QSize& s)
{
    return QStringLiteral("%1×%2").arg(s.width()).arg(s.height());
}

// The part of a widget not cut by its parents up to the window, in the
// widget's own coordinates.
QRect PartieVisible(const QWidget* w, const QWidget* fenetre)
{
    // The widget's rectangle in window coordinates is cut by each parent's rectangle up the chain,
    // then moved back into the widget's own coordinates. It comes out empty when any parent hides
    // it wholly.
    const QPoint origine = w->mapTo(fenetre, QPoint(0, 0));
    QRect r(origine, w->size());
    for (const QWidget* a = w; a != fenetre && a->parentWidget(); a = a->parentWidget())
        r &= QRect(a->parentWidget()->mapTo(fenetre, QPoint(0, 0)), a->parentWidget()->size());
    return r.translated(-origine);
}

bool Visible(const QWidget* w, const QWidget* fenetre)
{
    // All three must hold: shown, visible relative to the window, and not wholly cut away by a
    // parent.
    return w->isVisible() && w->isVisibleTo(fenetre) && !PartieVisible(w, fenetre).isEmpty();
}

// The text drawn, as rectangle `besoin`, must lie within the room `place`
// and within the visible part: a pixel of slack for the rounding of the
// font's measures.
std::optional<QString> Deborde(const QRect& besoin, const QRect& place, const QRect& visible)
{
    // The order of the tests chooses the message. A text fitting both the room and the visible
    // part (with one pixel of slack) passes. One too big for the room itself is a size fault. One
    // that fits the room but not the visible part is cut by a parent.
    const QRect dedans = place & visible;
    const QRect large = dedans.adjusted(-1, -1, 1, 1);
    if (large.contains(besoin))
        return std::nullopt;
    if (!place.adjusted(-1, -1, 1, 1).contains(besoin))
        return QStringLiteral("texte de %1 pour une place de %2").arg(Taille(besoin.size()), Taille(place.size()));
    return QStringLiteral("texte coupé par le bord de son parent (visible %1 de %2)")
        .arg(Taille(dedans.size()), Taille(place.size()));
}

std::optional<QString> VerifierEtiquette(QLabel* l, const QRect& visible)
{
    // Labels with no text, or showing a pixmap or a movie, are not checked.
    if (l->text().isEmpty() || !l->pixmap().isNull() || l->movie())
        return std::nullopt;
    // The room is the contents rectangle less the label's margin on every side.
    QRect cr = l->contentsRect();
    const int m = l->margin();
    cr.adjust(m, m, -m, -m);
    const QFontMetrics fm(l->font());
    const Qt::Alignment a = l->alignment();
    // A framed label without an indent of its own is indented by half an
    // "x", less its margin.
    int retrait = l->indent();
    // A negative indent stands for the default indent.
    if (retrait < 0 && l->frameWidth() > 0)
        retrait = fm.horizontalAdvance(u'x') / 2 - m;
    // The indent is taken only from the sides the alignment names, so a centred label keeps its
    // whole width.
    if (retrait > 0) {
        if (a & Qt::AlignLeft)
            cr.setLeft(cr.left() + retrait);
        if (a & Qt::AlignRight)
            cr.setRight(cr.right() - retrait);
        if (a & Qt::AlignTop)
            cr.setTop(cr.top() + retrait);
        if (a & Qt::AlignBottom)
            cr.setBottom(cr.bottom() - retrait);
    }
    // Auto text is taken as rich when Qt would guess it so, which matches how the label renders
    // it.
    const bool riche = l->textFormat() == Qt::RichText
                    || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    QRect besoin;
    if (riche) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        // Wrapped rich text is laid out at the room's width, and its height is what can overflow.
        // Unwrapped text is measured at its ideal width, so a line longer than the room shows as
        // too wide.
        if (l->wordWrap())
            doc.setTextWidth(cr.width());
        const QSize s(qCeil(l->wordWrap() ? doc.size().width() : doc.idealWidth()), qCeil(doc.size().height()));
        besoin = QStyle::alignedRect(l->layoutDirection(), a, s, cr);
    } else {
        // Plain text is measured with the label's alignment, its word wrap, and, when it has a
        // buddy, with the mnemonic "&" not counted.
        int drapeaux = int(a);
        if (l->wordWrap())
            drapeaux |= Qt::TextWordWrap;
        if (l->buddy())
            drapeaux |= Qt::TextShowMnemonic;
        // boundingRect can reach past the room when the text needs more, and that excess is what
        // Deborde sees.
        besoin = fm.boundingRect(cr, drapeaux, l->text());
    }
    return Deborde(besoin, cr, visible);
}

std::optional<QString> VerifierBouton(QAbstractButton* b, const QRect& visible)
{
    const QString texte = b->text();
    if (texte.isEmpty())
        return std::nullopt;
    const QFontMetrics fm(b->font());
    const QSize t = fm.size(Qt::TextShowMnemonic, texte);
    // The style option is built from the button so that the style computes the contents rectangle
    // as it does when drawing it.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = texte;
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QRect place;
    QRect besoin;
    // For check boxes and radio buttons, the text sits left-aligned and vertically centred in the
    // style's contents rectangle. An icon adds its width plus four pixels.
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
        const bool caseACocher = qobject_cast<QCheckBox*>(b);
        place = b->style()->subElementRect(caseACocher ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                           &opt, b);
        int largeur = t.width();
        if (!opt.icon.isNull())
            largeur += opt.iconSize.width() + 4;
        besoin = QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, QSize(largeur, t.height()),
                                     place);
    } else {
        // The flat and default features change the margins the style leaves in a push button.
        if (auto* p = qobject_cast<QPushButton*>(b)) {
            if (p->isFlat())
                opt.features |= QStyleOptionButton::Flat;
            if (p->isDefault() || p->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            place = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        } else {
            // Other buttons, such as tool buttons, are given a fixed inset of three pixels.
            place = b->rect().adjusted(3, 3, -3, -3);
        }
        int largeur = t.width();
        if (!opt.icon.isNull())
            largeur += opt.iconSize.width() + 4;
        // A button's text and icon are centred in the room.
        besoin = QStyle::alignedRect(b->layoutDirection(), Qt::AlignCenter, QSize(largeur, t.height()), place);
    }
    return Deborde(besoin, place, visible);
}

// The label sub-control is added only for a title and the check box only for a checkable box, so
// the style measures what the box draws.
QStyleOptionGroupBox OptionCadre(QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

// The title's rectangle, widened to take in the check box of a checkable box.
QRect TitreCadre(QGroupBox* g)
{
    const QStyleOptionGroupBox opt = OptionCadre(g);
    QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (g->isCheckable())
        r |= g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g);
    return r;
}

std::optional<QString> VerifierCadre(QGroupBox* g, const QRect& visible)
{
    if (g->title().isEmpty())
        return std::nullopt;
    const QStyleOptionGroupBox opt = OptionCadre(g);
    const QRect titre = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QFontMetrics fm(g->font());
    // The needed rectangle starts at the title's top-left with the title's full size. It is
    // checked against the whole group box, so only a title running past the box itself is flagged.
    const QRect besoin(titre.topLeft(), fm.size(Qt::TextShowMnemonic, g->title()));
    return Deborde(besoin, g->rect(), visible);
}

// Each visible tab with a text is checked, its room being the tab rectangle inset four pixels
// across and two down. The control is named with the tab's index in brackets.
void VerifierOnglets(QTabBar* tb, const QRect& visible, const QString& fenetre, QVector<DefautVu>& defauts)
{
    const QFontMetrics fm(tb->font());
    for (int i = 0; i < tb->count(); ++i) {
        if (!tb->isTabVisible(i) || tb->tabText(i).isEmpty())
            continue;
        const QRect r = tb->tabRect(i);
        const QSize t = fm.size(Qt::TextShowMnemonic, tb->tabText(i));
        const QRect place = r.adjusted(4, 2, -4, -2);
        const QRect besoin = QStyle::alignedRect(tb->layoutDirection(), Qt::AlignCenter, t, place);
        // The visible part is limited to the tab bar, so tabs scrolled out of it count as cut.
        if (auto d = Deborde(besoin, place, visible & tb->rect()))
            defauts.append({fenetre, NomControle(tb) + QStringLiteral("[%1]").arg(i),
                            QStringLiteral("« %1 » : %2").arg(Abrege(tb->tabText(i)), *d)});
    }
}

// A size of zero or less in the cell's format falls back to 8.25 points.
QFont PoliceCellule(const Grille* g, int col, int ligne)
{
    const FormatCellule f = g->format(col, ligne);
    QFont p = g->font();
    p.setFamily(*f.police);
    p.setPointSizeF(*f.taille > 0 ? *f.taille : 8.25);
    p.setBold(*f.gras);
    p.setItalic(*f.italique);
    return p;
}

// The header level of a public header row or column (0 and -1000 are the
// first).
int Niveau(int n)
{
    // For example, -1000 and 0 both give level 0.
    return n <= 0 && n > -1000 ? 0 : n + 1000;
}

// Each header cell of one header (the header rows over the columns, or the
// header columns beside the rows) that is wholly in view.
void VerifierEntete(Grille* g, Qt::Orientation o, const QRect& visible, const QString& fenetre,
                    QVector<DefautVu>& defauts)
{
    const bool h = o == Qt::Horizontal;
    auto* e = dynamic_cast<EnteteGrille*>(h ? g->horizontalHeader() : g->verticalHeader());
    if (!e || e->isHidden())
        return;
    const int niveaux = h ? g->nombreLignesEntete() : g->nombreColonnesEntete();
    // The header's view in grid coordinates, and its length along the header: width for the column
    // header, height for the row header.
    const QRect vue(e->viewport()->mapTo(g, QPoint(0, 0)), e->viewport()->size());
    const int longueur = h ? e->viewport()->width() : e->viewport()->height();
    for (int s = 0; s < e->count(); ++s) {
        if (e->isSectionHidden(s))
            continue;
        const int pos = e->sectionViewportPosition(s);
        // The loop stops at the first section that starts past the end of the view.
        if (pos >= longueur)
            break;
        for (int n = 0; n < niveaux; ++n) {
            // Levels with no size are not drawn and are skipped.
            if (e->tailleNiveau(n) == 0)
                continue;
            // Header cells over the columns are addressed as column s+1 and row -1000+n. Header
            // cells beside the rows are addressed as column -1000+n and row s+1.
            const int col = h ? s + 1 : -1000 + n;
            const int ligne = h ? -1000 + n : s + 1;
            int s1 = s, s2 = s, n1 = n, n2 = n;
            if (const std::optional<Plage> f = g->fusion(col, ligne)) {
                const int ac = h ? f->col1 - 1 : Niveau(f->col1), al = h ? Niveau(f->ligne1) : f->ligne1 - 1;
                if ((h ? ac : al) != s || (h ? al : ac) != n)
                    continue;   // drawn with its span's first cell
                // A merged span stretches the cell to its last section and its last level. The
                // span's bounds are turned into section indexes and levels.
                s2 = h ? f->col2 - 1 : f->ligne2 - 1;
                n2 = h ? Niveau(f->ligne2) : Niveau(f->col2);
            }
            // a..b is the pixel extent of the span's visible sections along the header, and c..d
            // at 618 its extent across the levels.
            int a = INT_MAX, b = INT_MIN;
            for (int k = s1; k <= s2 && k < e->count(); ++k) {
                if (e->isSectionHidden(k))
                    continue;
                a = qMin(a, e->sectionViewportPosition(k));
                b = qMax(b, e->sectionViewportPosition(k) + e->sectionSize(k));
            }
            const int c = e->debutNiveau(n1), d = e->debutNiveau(n2 + 1);
            if (a >= b || c >= d)
                continue;
            const QString texte = g->texteAffiche(col, ligne);
            if (texte.trimmed().isEmpty())
                continue;
            // A cell scrolled partly out of the view is read by scrolling,
            // unless the last column (or row) runs out: then the grid is all
            // but wide enough, and its last cell lies under the scroll bar or
            // past the grid's edge.
            if (a < 0)
                continue;
            // A cell reaching past the view's end is a fault only when every section after it is
            // hidden or of zero size. The message gives the pixels out of view against the cell's
            // length.
            if (b > longueur) {
                bool derniere = true;
                for (int k = s2 + 1; k < e->count() && derniere; ++k)
                    derniere = e->isSectionHidden(k) || e->sectionSize(k) == 0;
                if (derniere)
                    defauts.append({fenetre, NomControle(g) + QStringLiteral("[%1,%2]").arg(col).arg(ligne),
                                    QStringLiteral("« %1 » : %2 pixels sur %3 hors de la vue de la grille")
                                        .arg(Abrege(texte))
                                        .arg(b - longueur)
                                        .arg(b - a)});
                continue;
            }
            // The rectangle is built in viewport coordinates across or along the header, then
            // moved into grid coordinates.
            QRect r = h ? QRect(a, c, b - a, d - c) : QRect(c, a, d - c, b - a);
            r.moveTopLeft(e->viewport()->mapTo(g, r.topLeft()));
            const QRect zone = r.adjusted(3, 1, -3, -1);
            const QFontMetrics fm(PoliceCellule(g, col, ligne));
            QString t = texte;
            t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            // Header text is measured wrapped and centred, after Windows line ends are made single
            // breaks.
            const QRect besoin = fm.boundingRect(zone, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignVCenter, t);
            // The visible part is limited to the header's view, so text running under a
            // neighbouring header is cut.
            if (auto d = Deborde(besoin, zone, visible & vue))
                defauts.append({fenetre, NomControle(g) + QStringLiteral("[%1,%2]").arg(col).arg(ligne),
                                QStringLiteral("« %1 » : %2").arg(Abrege(texte), *d)});
        }
    }
}

// Each data cell wholly in view that shows a text: the text fits the cell
// (its merged block), on one line unless the cell wraps.
void VerifierCellules(Grille* g, const QRect& visible, const QString& fenetre, QVector<DefautVu>& defauts)
{
    QWidget* vp = g->viewport();
    const QRect vue(vp->mapTo(g, QPoint(0, 0)), vp->size());
    // The rows and columns in view run from those at the viewport's top-left to those at its
    // bottom-right. When the bottom or right edge lies past the last row or column, the last one
    // is taken.
    const int premiere = qMax(0, g->rowAt(0)), premiereCol = qMax(0, g->columnAt(0));
    int derniere = g->rowAt(vp->height() - 1), derniereCol = g->columnAt(vp->width() - 1);
    if (derniere < 0)
        derniere = g->nombreLignes() - 1;
    if (derniereCol < 0)
        derniereCol = g->nombreColonnes() - 1;
    for (int s = premiere; s <= derniere; ++s) {
        if (g->isRowHidden(s))
            continue;
        for (int t = premiereCol; t <= derniereCol; ++t) {
            if (g->isColumnHidden(t))
                continue;
            const int col = t + 1, ligne = s + 1;
            // Only the first cell of a merged block is checked.
            if (const std::optional<Plage> f = g->fusion(col, ligne); f && (f->col1 != col || f->ligne1 != ligne))
                continue;   // drawn with its block's first cell
            const FormatCellule f = g->format(col, ligne);
            if (*f.genre == GenreCellule::Case)
                continue;
            QString t2 = g->texteAffiche(col, ligne);
            if (t2.trimmed().isEmpty())
                continue;
            // The whole cell must lie in the view. A cell scrolled partly out of it is left alone.
            const QRect r = g->rectangleCellule(col, ligne);
            // A cell scrolled partly out of the view is read by scrolling.
            if (r.isEmpty() || !vue.contains(r))
                continue;
            t2.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            int drapeaux = Qt::AlignLeft | Qt::AlignTop;
            // Wrapping is only allowed when the format is multi-line or the text has a break.
            // Otherwise a long text stays on one line and runs past the zone.
            if (*f.multiligne || t2.contains(u'\n'))
                drapeaux |= Qt::TextWordWrap;
            // The zone is the cell inset three pixels across and one down, as for header cells.
            const QRect zone = r.adjusted(3, 1, -3, -1);
            const QFontMetrics fm(PoliceCellule(g, col, ligne));
            const QRect besoin = fm.boundingRect(zone, drapeaux, t2);
            if (auto d = Deborde(besoin, zone, visible & vue))
                defauts.append({fenetre, NomControle(g) + QStringLiteral("(%1,%2)").arg(col).arg(ligne),
                                QStringLiteral("« %1 » : %2").arg(Abrege(t2), *d)});
        }
    }
}

void VerifierGrille(Grille* g, const QRect& visible, const QString& fenetre, QVector<DefautVu>& defauts)
{
    // Both headers are checked first, then the data cells, all adding to the same list.
    VerifierEntete(g, Qt::Horizontal, visible, fenetre, defauts);
    VerifierEntete(g, Qt::Vertical, visible, fenetre, defauts);
    VerifierCellules(g, visible, fenetre, defauts);
}

// The controls whose place the covering check compares: what shows a text
// or takes one, and the lists and grids; a group box by its title only.
bool Comparable(QWidget* w)
{
    // Labels count only when they show a text.
    if (auto* l = qobject_cast<QLabel*>(w))
        return !l->text().isEmpty();
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QTabBar*>(w)
        || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// Parts a control owns (the editor of a combo box, a view's corner button,
// the tab bar of a tab widget) are not compared with it.
bool PartieInterne(QWidget* w, QWidget* fenetre)
{
    // Only the ancestors below the window are looked at.
    for (QWidget* a = w->parentWidget(); a && a != fenetre; a = a->parentWidget())
        if (qobject_cast<QComboBox*>(a) || qobject_cast<QAbstractSpinBox*>(a) || qobject_cast<QAbstractItemView*>(a)
            || qobject_cast<QTextEdit*>(a) || qobject_cast<QPlainTextEdit*>(a))
            return true;
    return false;
}

bool Exception(const QVector<ExceptionLegende>& exceptions, const DefautVu& d)
{
    // A "*" stands for any run of characters.
    const auto correspond = [](const QString& motif, const QString& nom) {
        // The pattern is escaped, then each escaped "*" becomes ".*", and anchoring makes the
        // whole name match. So "Dlg*" matches "DlgTris" but not "XDlg".
        const QRegularExpression re(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(motif).replace(QStringLiteral("\\*"), QStringLiteral(".*"))));
        return re.match(nom).hasMatch();
    };
    for (const ExceptionLegende& e : exceptions) {
        if (!correspond(e.fenetre, d.fenetre))
            continue;
        // A pair written "a|b" matches a pair of controls in either order. Only the first two
        // parts of each split are compared.
        if (e.controle.contains(u'|') && d.controle.contains(u'|')) {
            const QStringList m = e.controle.split(u'|'), n = d.controle.split(u'|');
            if ((correspond(m[0], n[0]) && correspond(m[1], n[1])) || (correspond(m[0], n[1]) && correspond(m[1], n[0])))
                return true;
        } else if (correspond(e.controle, d.controle)) {
            return true;
        }
    }
    return false;
}

} // namespace

// An object name is used when set. A widget with no parent gives its class name. Otherwise the
// name is the parent's name, "/", the class and "#" with the count of earlier siblings of exactly
// that class. For example, an unnamed label after two others under "tridi" gives "tridi/QLabel#2".
QString NomControle(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget* p = w->parentWidget();
    if (!p)
        return QString::fromLatin1(w->metaObject()->className());
    int rang = 0;
    for (QObject* o : p->children()) {
        if (o == w)
            break;
        if (o->metaObject() == w->metaObject())
            ++rang;
    }
    return NomControle(p) + u'/' + QString::fromLatin1(w->metaObject()->className()) + u'#' + QString::number(rang);
}

QVector<DefautVu> LegendesCoupees(QWidget* fenetre, const QString& nom)
{
    QVector<DefautVu> defauts;
    QList<QWidget*> tous = fenetre->findChildren<QWidget*>();
    tous.prepend(fenetre);
    for (QWidget* w : tous) {
        // The window itself is always checked. Other widgets must belong to this window and be
        // visible in it.
        if (w != fenetre && (w->window() != fenetre || !Visible(w, fenetre)))
            continue;
        const QRect visible = PartieVisible(w, fenetre);
        std::optional<QString> d;
        QString texte;
        // The tests run in this order: label, button, group box, tab bar, grid. Tab bars and grids
        // add their own faults, one per tab or cell.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            texte = l->text();
            d = VerifierEtiquette(l, visible);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            texte = b->text();
            d = VerifierBouton(b, visible);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            texte = g->title();
            d = VerifierCadre(g, visible);
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            VerifierOnglets(tb, visible, nom, defauts);
        } else if (auto* gr = qobject_cast<Grille*>(w)) {
            VerifierGrille(gr, visible, nom, defauts);
        }
        if (d)
            defauts.append({nom, NomControle(w), QStringLiteral("« %1 » : %2").arg(Abrege(texte), *d)});
    }
    return defauts;
}

QVector<DefautVu> ControlesRecouverts(QWidget* fenetre, const QString& nom)
{
    struct Place
    {
        QWidget* w;
        QRect r;   // in the window
    };
    QVector<Place> places;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        // Widgets of other windows, widgets not compared, hidden widgets, and parts inside a
        // composite control are left out.
        if (w->window() != fenetre || !Comparable(w) || !Visible(w, fenetre) || PartieInterne(w, fenetre))
            continue;
        QRect r = PartieVisible(w, fenetre);
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // A group box with no title and no check box takes no room here. Otherwise only its
            // title area is compared, so controls inside its frame do not overlap it.
            if (g->title().isEmpty() && !g->isCheckable())
                continue;
            r &= TitreCadre(g);
        }
        // The visible part is moved into window coordinates so that all places can be compared.
        r.translate(w->mapTo(fenetre, QPoint(0, 0)));
        if (!r.isEmpty())
            places.append({w, r});
    }
    // Controls of two panels lying over each other are one fault of the
    // two panels (a panel shown over the window is placed there or not).
    const auto cotes = [](QWidget* a, QWidget* b) {
        // x climbs from a to the child of the nearest common ancestor of a and b, and y climbs
        // from b to x's sibling under that ancestor. For two labels in panels P1 and P2 under the
        // window, the pair is (P1, P2).
        QWidget* x = a;
        while (x->parentWidget() && !x->parentWidget()->isAncestorOf(b))
            x = x->parentWidget();
        QWidget* y = b;
        while (y->parentWidget() != x->parentWidget())
            y = y->parentWidget();
        return std::pair{x, y};
    };
    QVector<DefautVu> defauts;
    QSet<QString> vus;
    for (int i = 0; i < places.size(); ++i)
        for (int j = i + 1; j < places.size(); ++j) {
            QWidget* a = places[i].w;
            QWidget* b = places[j].w;
            // A control and one inside it are never counted as covering each other.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect x = places[i].r & places[j].r;
            // Neighbours drawn edge to edge may share a line of pixels.
            if (x.width() <= 2 || x.height() <= 2)
                continue;
            const auto [pa, pb] = cotes(a, b);
            const QString paire = NomControle(pa) + u'|' + NomControle(pb);
            // Each pair of panels is reported once, however many of their controls overlap.
            if (vus.contains(paire))
                continue;
            vus.insert(paire);
            // When the pair is made of panels rather than the controls themselves, the message
            // also names the two controls that overlap.
            defauts.append({nom, paire,
                            pa == a && pb == b ? QStringLiteral("l'un sur l'autre sur %1").arg(Taille(x.size()))
                                               : QStringLiteral("%1 et %2 l'un sur l'autre sur %3")
                                                     .arg(NomControle(a), NomControle(b), Taille(x.size()))});
        }
    return defauts;
}

QStringList DefautsVisibles(QWidget* fenetre, const QString& nom, const QVector<ExceptionLegende>& exceptions)
{
    QStringList l;
    // The clipped-text faults come first, then the overlaps. Those an exception matches are
    // dropped.
    for (const QVector<DefautVu>& v : {LegendesCoupees(fenetre, nom), ControlesRecouverts(fenetre, nom)})
        for (const DefautVu& d : v)
            if (!Exception(exceptions, d))
                l << d.enClair();
    return l;
}

namespace {

// The part of `w` a user sees, on the screen (global coordinates): cut by
// its parents and by the window.
QRect SurLEcran(const QWidget* w, const QWidget* fenetre)
{
    const QRect r = PartieVisible(w, fenetre);
    // An empty rectangle when the widget is hidden, so its area is 0.
    return r.isEmpty() ? QRect() : r.translated(w->mapToGlobal(QPoint(0, 0)));
}

qint64 Aire(const QRect& r)
{
    // The product is taken in 64 bits so that large rectangles cannot overflow.
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The scroll area that holds `w` (a scroll area of the window's own, not
// the view of a grid or a list), when its view shows on the screen.
const QScrollArea* DefilementALEcran(const QWidget* w, const QWidget* fenetre, const QRect& ecran)
{
    for (const QWidget* a = w->parentWidget(); a && a != fenetre; a = a->parentWidget())
        if (auto* zone = qobject_cast<const QScrollArea*>(a)) {
            const QRect vue = SurLEcran(zone->viewport(), fenetre) & ecran;
            // A scroll area counts only when at least 100 by 50 pixels of its view are on the
            // screen. A control inside it can then be reached by scrolling.
            if (vue.width() >= 100 && vue.height() >= 50)
                return zone;
        }
    return nullptr;
}

} // namespace

QStringList CommandesHorsDePortee(QWidget* fenetre, const QString& nom, const QVector<ExceptionLegende>& exceptions)
{
    QVector<DefautVu> defauts;
    // A full-screen window may cover the whole screen; any other lies,
    // frame included, in the work area the panels leave.
    const QRect ecran = fenetre->isFullScreen() ? EcranEntier(fenetre) : ZoneDeTravail(fenetre);
    const QRect cadre = CadreALEcran(fenetre);
    // The window's frame must lie wholly in that area, or a fault named "fenêtre" is reported with
    // its size and place.
    if (!ecran.contains(cadre))
        defauts.append({nom, QStringLiteral("fenêtre"),
                        QStringLiteral("cadre %1 en (%2,%3) hors de la zone de travail %4 en (%5,%6)")
                            .arg(Taille(cadre.size()))
                            .arg(cadre.x())
                            .arg(cadre.y())
                            .arg(Taille(ecran.size()))
                            .arg(ecran.x())
                            .arg(ecran.y())});
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (w->window() != fenetre || !w->isVisible() || !w->isVisibleTo(fenetre))
            continue;
        auto* b = qobject_cast<QAbstractButton*>(w);
        auto* g = qobject_cast<Grille*>(w);
        if (!b && !g)
            continue;
        // A part of a list, a grid or a combo box goes with it.
        if (b && PartieInterne(w, fenetre))
            continue;
        if (DefilementALEcran(w, fenetre, ecran))
            continue;
        const QRect vu = SurLEcran(w, fenetre);
        // A button is out of reach when its centre lies off the work area or outside its visible
        // part. A button with no text is named by its tool tip. A grid is flagged when less than
        // half its area is on the screen: a 400×300 grid of 120000 pixels with 50000 visible gives
        // 100000 < 120000.
        if (b) {
            const QPoint centre = w->mapToGlobal(w->rect().center());
            if (!ecran.contains(centre) || !vu.contains(centre))
                defauts.append({nom, NomControle(w),
                                QStringLiteral("« %1 » : son centre (%2,%3) est hors de portée")
                                    .arg(Abrege(b->text().isEmpty() ? b->toolTip().trimmed() : b->text()))
                                    .arg(centre.x())
                                    .arg(centre.y())});
        } else if (2 * Aire(vu & ecran) < Aire(QRect(QPoint(0, 0), w->size()))) {
            defauts.append({nom, NomControle(w),
                            QStringLiteral("grille %1 dont %2 seulement à l'écran")
                                .arg(Taille(w->size()), Taille((vu & ecran).size()))});
        }
    }
    QStringList l;
    for (const DefautVu& d : defauts)
        if (!Exception(exceptions, d))
            l << d.enClair();
    return l;
}

QString DossierCaptures()
{
    // The folder is fixed when the program is built, by the macro PEL_CAPTURES_DIR.
    return QStringLiteral(PEL_CAPTURES_DIR);
}

void Capturer(QWidget* fenetre, const QString& nom)
{
    // mkpath makes the folder and any missing parents. The window is then rendered to a picture
    // saved under its name with ".png", and a failure to save is not reported.
    QDir().mkpath(DossierCaptures());
    fenetre->grab().save(DossierCaptures() + u'/' + nom + QStringLiteral(".png"));
}
