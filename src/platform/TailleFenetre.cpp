#include "platform/TailleFenetre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

// A usual title bar and borders, for a window not shown yet.
const QMargins CadreHabituel(8, 31, 8, 8);

std::optional<Bureau>& BureauSimule()
{
    static std::optional<Bureau> b;
    return b;
}

QScreen* EcranDe(const QWidget* fenetre)
{
    if (const QWidget* p = fenetre->parentWidget())
        if (QScreen* e = p->window()->screen())
            return e;
    if (QScreen* e = fenetre->screen())
        return e;
    return QGuiApplication::primaryScreen();
}

bool SansCadre(const QWidget* w)
{
    const Qt::WindowType genre = w->windowType();
    return w->isFullScreen() || w->windowFlags().testFlag(Qt::FramelessWindowHint) || genre == Qt::Popup
        || genre == Qt::ToolTip || genre == Qt::SplashScreen || genre == Qt::Desktop;
}

// The windows the fitting deals with: those the user sees as windows.
bool FenetreAAjuster(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    const Qt::WindowType genre = w->windowType();
    return genre != Qt::Popup && genre != Qt::ToolTip && genre != Qt::Desktop && genre != Qt::SubWindow;
}

} // namespace

void SimulerBureau(const std::optional<Bureau>& bureau)
{
    BureauSimule() = bureau;
}

QRect EcranEntier(const QWidget* fenetre)
{
    if (BureauSimule())
        return BureauSimule()->ecran;
    const QScreen* e = EcranDe(fenetre);
    return e ? e->geometry() : QRect(0, 0, 1024, 768);
}

QRect ZoneDeTravail(const QWidget* fenetre)
{
    if (BureauSimule())
        return BureauSimule()->zoneDeTravail;
    const QScreen* e = EcranDe(fenetre);
    return e ? e->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect ZoneDeTravailEn(const QPoint& point, const QWidget* fenetre)
{
    if (!BureauSimule())
        if (const QScreen* e = QGuiApplication::screenAt(point))
            return e->availableGeometry();
    return ZoneDeTravail(fenetre);
}

namespace {

// The frame the window system has drawn round the window, when it has.
std::optional<QMargins> CadreConnu(const QWidget* f)
{
    if (SansCadre(f))
        return QMargins();
    if (BureauSimule())
        return BureauSimule()->cadre;
    const QWindow* w = f->windowHandle();
    if (w && f->isVisible()) {
        const QMargins m = w->frameMargins();
        if (!m.isNull())
            return m;
    }
    return std::nullopt;
}

} // namespace

QMargins CadreFenetre(const QWidget* fenetre)
{
    return CadreConnu(fenetre->window()).value_or(CadreHabituel);
}

QRect CadreALEcran(const QWidget* fenetre)
{
    return fenetre->geometry().marginsAdded(CadreFenetre(fenetre));
}

QRect PlaceSurLEcran(const QWidget* fenetre)
{
    return ZoneDeTravail(fenetre).marginsRemoved(CadreFenetre(fenetre));
}

namespace {

// A top-level window's size cut to the room its screen leaves it.
void AjusterTaille(QWidget* fenetre)
{
    const QRect place = PlaceSurLEcran(fenetre);
    const QSize taille = fenetre->size().boundedTo(place.size()).expandedTo(fenetre->minimumSize());
    if (taille != fenetre->size())
        fenetre->resize(taille);
}

// A shown window moved so that its frame lies inside the work area. Its
// client area is moved by as much as its frame must be. Until the window
// system has framed the window, the usual frame only keeps it off the
// right and bottom edges: the window manager puts the frame of a window it
// places at the top left of the room itself, and a window moved there on a
// guess would be held there, out of the place the window system gives it.
void AjusterPlace(QWidget* fenetre)
{
    const bool connu = CadreConnu(fenetre).has_value();
    const QRect zone = ZoneDeTravail(fenetre);
    QRect cadre = CadreALEcran(fenetre);
    const QPoint avant = cadre.topLeft();
    if (cadre.right() > zone.right())
        cadre.moveRight(zone.right());
    if (cadre.bottom() > zone.bottom())
        cadre.moveBottom(zone.bottom());
    if (connu && cadre.left() < zone.left())
        cadre.moveLeft(zone.left());
    if (connu && cadre.top() < zone.top())
        cadre.moveTop(zone.top());
    if (cadre.topLeft() != avant)
        fenetre->setGeometry(fenetre->geometry().translated(cadre.topLeft() - avant));
}

// A full-screen or maximized window is the window system's: it covers the
// screen or the work area.
bool AuSysteme(const QWidget* fenetre)
{
    return fenetre->isFullScreen() || fenetre->isMaximized();
}

} // namespace

void AjusterALEcran(QWidget* fenetre)
{
    if (AuSysteme(fenetre))
        return;
    AjusterTaille(fenetre);
    if (fenetre->isVisible())
        AjusterPlace(fenetre);
}

namespace {

// Fits each top-level window as it shows, and again whenever the program
// changes its size or place. While the window system places a window
// just shown (the window manager's own placement, the frame it adds), its
// moves are fitted too, until the window lies in the work area with the
// frame the system gave it; later moves and resizes by the user are the
// user's.
class AjustementFenetres : public QObject
{
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize && t != QEvent::WindowStateChange
            && t != QEvent::Hide)
            return false;
        if (!o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!FenetreAAjuster(w))
            return false;
        if (t == QEvent::Hide) {
            w->setProperty(EnPlacement, QVariant());
            return false;
        }
        if (!w->isVisible() || m_enCours.contains(w))
            return false;
        if (t == QEvent::Show) {
            if (e->spontaneous())
                return false;
            w->setProperty(EnPlacement, true);
        } else if (e->spontaneous() && !w->property(EnPlacement).toBool()) {
            return false;
        }
        QPointer<QWidget> garde(w);
        m_enCours.insert(w);
        if (t == QEvent::Show && !AuSysteme(w)) {
            // Its size before it maps; its place once its own show has
            // placed it (a dialog centres itself over its window then,
            // unless it was moved before).
            AjusterTaille(w);
            QMetaObject::invokeMethod(
                w,
                [moi = QPointer<AjustementFenetres>(this), garde] {
                    if (!moi || !garde || !garde->isVisible() || AuSysteme(garde)
                        || moi->m_enCours.contains(garde))
                        return;
                    moi->m_enCours.insert(garde);
                    AjusterPlace(garde);
                    if (moi)
                        moi->m_enCours.remove(garde);
                },
                Qt::QueuedConnection);
        } else {
            AjusterALEcran(w);
        }
        m_enCours.remove(w);
        if (!garde)
            return false;
        // Placed: the frame is the system's, and it lies in the work area.
        const QWindow* fenetre = w->windowHandle();
        if (e->spontaneous() && fenetre && !fenetre->frameMargins().isNull()
            && ZoneDeTravail(w).contains(CadreALEcran(w)))
            w->setProperty(EnPlacement, QVariant());
        return false;
    }

private:
    static constexpr const char* EnPlacement = "pel_enPlacement";
    // The windows being fitted: their own moves are not fitted again.
    QSet<const QWidget*> m_enCours;
};

QPointer<AjustementFenetres>& Ajustement()
{
    static QPointer<AjustementFenetres> a;
    return a;
}

} // namespace

void InstallerAjustementFenetres()
{
    if (Ajustement() || !qApp)
        return;
    Ajustement() = new AjustementFenetres;
    Ajustement()->setParent(qApp);
    qApp->installEventFilter(Ajustement());
}

void RetirerAjustementFenetres()
{
    delete Ajustement().data();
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
