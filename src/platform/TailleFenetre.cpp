#include "platform/TailleFenetre.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// A usual title bar and borders, for a window not shown yet.
const QMargins CadreHabituel(8, 31, 8, 8);

QScreen* EcranDe(const QWidget* fenetre)
{
    if (const QWidget* p = fenetre->parentWidget())
        if (QScreen* e = p->window()->screen())
            return e;
    if (QScreen* e = fenetre->screen())
        return e;
    return QGuiApplication::primaryScreen();
}

} // namespace

QMargins CadreFenetre(const QWidget* fenetre)
{
    const QWindow* w = fenetre->window()->windowHandle();
    if (w && fenetre->window()->isVisible()) {
        const QMargins m = w->frameMargins();
        if (!m.isNull())
            return m;
    }
    return CadreHabituel;
}

QRect PlaceSurLEcran(const QWidget* fenetre)
{
    const QScreen* e = EcranDe(fenetre);
    if (!e)
        return QRect(0, 0, 1024, 768);
    return e->availableGeometry().marginsRemoved(CadreFenetre(fenetre));
}

void AjusterALEcran(QWidget* fenetre)
{
    const QRect place = PlaceSurLEcran(fenetre);
    // The content asks for its room while the screen has it: the window
    // keeps the look of its design on a large screen.
    QSize taille = fenetre->size().expandedTo(fenetre->sizeHint());
    taille = taille.boundedTo(place.size()).expandedTo(fenetre->minimumSize());
    if (taille != fenetre->size())
        fenetre->resize(taille);
    if (!fenetre->isVisible())
        return;
    // Shown: its frame inside the available area.
    const QRect disponible = place.marginsAdded(CadreFenetre(fenetre));
    QRect cadre = fenetre->frameGeometry();
    if (cadre.right() > disponible.right())
        cadre.moveRight(disponible.right());
    if (cadre.bottom() > disponible.bottom())
        cadre.moveBottom(disponible.bottom());
    if (cadre.left() < disponible.left())
        cadre.moveLeft(disponible.left());
    if (cadre.top() < disponible.top())
        cadre.moveTop(disponible.top());
    if (cadre.topLeft() != fenetre->frameGeometry().topLeft())
        fenetre->move(cadre.topLeft());
}

void BoutonAuPlusJuste(QAbstractButton* bouton)
{
    int texte = 0;
    for (const QString& ligne : bouton->text().split(u'\n'))
        texte = qMax(texte, bouton->fontMetrics().horizontalAdvance(ligne));
    if (!bouton->icon().isNull())
        texte += bouton->iconSize().width() + 4;
    const QStyle* s = bouton->style();
    const int marges = s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, bouton)
                       + 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, bouton) + 6;
    bouton->setMinimumWidth(qMin(bouton->sizeHint().width(), texte + marges));
}
