#include "platform/TailleFenetre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// A usual title bar and borders, for a window not shown yet.
const QMargins CadreHabituel(8, 31, 8, 8);

// Set on a window from its showing until the window system has placed it.
const char* const EnPlacement = "pel_enPlacement";

// The longest the window system is given to place a window it shows, in
// case it never says it has shown it: past that the window is the user's.
constexpr int DelaiDePlacementMs = 1000;

std::optional<Bureau>& BureauSimule()
{
    static std::optional<Bureau> b;
    return b;
}

// The screen a frame lies on the most; none where it lies on no screen.
QScreen* EcranSous(const QRect& cadre)
{
    QScreen* ecran = nullptr;
    qint64 aire = 0;
    for (QScreen* e : QGuiApplication::screens()) {
        const QRect commun = e->geometry().intersected(cadre);
        const qint64 a = qint64(commun.width()) * commun.height();
        if (a > aire) {
            aire = a;
            ecran = e;
        }
    }
    return ecran;
}

// The screen of a window. Shown and placed, the one it lies on: the user
// may have taken it to another. Until then the one it opens on: where the
// program put it, else over the window it opens over, else its own.
QScreen* EcranDe(const QWidget* widget)
{
    const QWidget* fenetre = widget->window();
    if (fenetre->isVisible() && !fenetre->property(EnPlacement).toBool())
        if (QScreen* e = EcranSous(fenetre->frameGeometry()))
            return e;
    if (fenetre->testAttribute(Qt::WA_Moved))
        if (QScreen* e = EcranSous(fenetre->frameGeometry()))
            return e;
    if (const QWidget* p = fenetre->parentWidget())
        return EcranDe(p);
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

// The frame the window system has drawn round the window, when it has
// said so.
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

// A window's frame moved into a work area, on each axis as little as it
// must: a frame that fits lies inside; a larger one opens against the
// left or top edge, and is later only kept from leaving part of the work
// area uncovered, so that the user can bring any part of it into view.
QRect DansLaZone(QRect cadre, const QRect& zone, bool ouverture)
{
    const auto axe = [ouverture](int debut, int taille, int zoneDebut, int zoneTaille) {
        if (taille <= zoneTaille)
            return std::clamp(debut, zoneDebut, zoneDebut + zoneTaille - taille);
        if (ouverture)
            return zoneDebut;
        return std::clamp(debut, zoneDebut + zoneTaille - taille, zoneDebut);
    };
    cadre.moveTo(axe(cadre.x(), cadre.width(), zone.x(), zone.width()),
                 axe(cadre.y(), cadre.height(), zone.y(), zone.height()));
    return cadre;
}

// A shown window moved so that its frame lies inside the work area. Its
// client area is moved by as much as its frame must be. Until the window
// system has said which frame it draws, the usual frame is reckoned on the
// right and bottom only, and the window's own top left corner is kept in
// the work area: the window manager puts the frame of a window it places
// at the top left of the room itself.
void AjusterPlace(QWidget* fenetre, bool ouverture)
{
    const std::optional<QMargins> connu = CadreConnu(fenetre);
    const QMargins cadre = connu ? *connu : QMargins(0, 0, CadreHabituel.right(), CadreHabituel.bottom());
    const QRect avant = fenetre->geometry().marginsAdded(cadre);
    const QRect apres = DansLaZone(avant, ZoneDeTravail(fenetre), ouverture);
    if (apres != avant)
        fenetre->setGeometry(fenetre->geometry().translated(apres.topLeft() - avant.topLeft()));
}

// A window placed while its frame was not known, placed again on the frame
// the window system now says it draws: an edge that lay against an edge of
// the work area (the window's own, or its frame on the usual frame) lies
// against it with the true frame, on both sides where the window was
// given the whole room; the rest of the window stays where it is.
void RecalerSurLeCadre(QWidget* fenetre, const QMargins& vrai, bool ouverture)
{
    const QRect zone = ZoneDeTravail(fenetre);
    const QRect client = fenetre->geometry();
    const QRect suppose = client.marginsAdded(CadreHabituel);
    const auto contre = [](int a, int b, int bord) { return a == bord || b == bord; };
    QRect cadre = client.marginsAdded(vrai);
    const bool gauche = contre(client.left(), suppose.left(), zone.left());
    const bool haut = contre(client.top(), suppose.top(), zone.top());
    if (gauche)
        cadre.moveLeft(zone.left());
    if (haut)
        cadre.moveTop(zone.top());
    if (contre(client.right(), suppose.right(), zone.right())) {
        if (gauche)
            cadre.setRight(zone.right());
        else
            cadre.moveRight(zone.right());
    }
    if (contre(client.bottom(), suppose.bottom(), zone.bottom())) {
        if (haut)
            cadre.setBottom(zone.bottom());
        else
            cadre.moveBottom(zone.bottom());
    }
    const QRect place = DansLaZone(cadre, zone, ouverture).marginsRemoved(vrai);
    if (place != client)
        fenetre->setGeometry(place);
}

// A dialog over the middle of the window it opens over. Qt centres it on
// the frames it guesses, which are off where the window system does not
// tell them.
void CentrerSurSaFenetre(QWidget* dialogue)
{
    const QWidget* sous = dialogue->parentWidget()->window();
    if (!sous->isVisible())
        return;
    QRect place = dialogue->geometry();
    place.moveCenter(sous->geometry().center());
    if (place != dialogue->geometry())
        dialogue->setGeometry(place);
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
        AjusterPlace(fenetre, false);
}

namespace {

// Fits each top-level window as it shows, and again whenever the program
// changes its size or place.
//
// A window just shown is being placed: its size is fitted at once, its
// place once its own showing has placed it (a dialog centres itself over
// its window then), and the window system's own moves (the window
// manager's placement) are fitted too. The placement ends once the window
// system has shown the window and the fitting has placed it, or after a
// short while if the window system never says it has shown it: it never
// waits on the window fitting. From then on every move and resize the
// window system reports is the user's, and is left as it is.
class AjustementFenetres : public QObject
{
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Expose) {
            if (auto* fenetre = qobject_cast<QWindow*>(o); fenetre && fenetre->isExposed())
                montree(fenetre);
            return false;
        }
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
            m_etats.remove(w);
            return false;
        }
        if (!w->isVisible() || m_enCours.contains(w))
            return false;
        if (t == QEvent::Show) {
            if (!e->spontaneous())
                placer(w);
            return false;
        }
        const bool enPlacement = w->property(EnPlacement).toBool();
        if (e->spontaneous() && !enPlacement) {
            // The user's: left where the user put it. (The window system may
            // tell its frame only now, with the window still where it was
            // placed.)
            recaler(w, false);
            return false;
        }
        ajuster(w, enPlacement);
        return false;
    }

private:
    struct Etat
    {
        QPointer<QWidget> fenetre;
        quint64 tour = 0;            // its showing
        bool place = false;          // the fitting has placed it
        bool montre = false;         // the window system has shown it
        bool centre = false;         // a dialog centred over its window
        bool cadreSuppose = false;   // placed on the usual frame
        QRect posee;                 // where the fitting left it
    };

    // The state of a window still there.
    Etat* etat(const QWidget* w)
    {
        const auto i = m_etats.find(w);
        if (i == m_etats.end())
            return nullptr;
        if (i->fenetre != w) {
            m_etats.erase(i);
            return nullptr;
        }
        return &*i;
    }

    // A window shown by the program: its size now, its place once its
    // showing has placed it.
    void placer(QWidget* w)
    {
        const quint64 tour = ++m_tours;
        m_etats.removeIf([](const auto& e) { return e.value().fenetre.isNull(); });
        Etat s;
        s.fenetre = w;
        s.tour = tour;
        // Not placed by the program: Qt has centred it over its window.
        s.centre = qobject_cast<QDialog*>(w) && w->parentWidget() && !w->testAttribute(Qt::WA_Moved);
        m_etats.insert(w, s);
        w->setProperty(EnPlacement, true);
        if (!AuSysteme(w)) {
            QPointer<QWidget> garde(w);
            m_enCours.insert(w);
            AjusterTaille(w);
            m_enCours.remove(w);
            if (!garde)
                return;
        }
        const QPointer<AjustementFenetres> moi(this);
        const QPointer<QWidget> garde(w);
        QMetaObject::invokeMethod(
            w,
            [moi, garde, tour] {
                if (!moi || !garde)
                    return;
                if (const Etat* s = moi->etat(garde); s && s->tour == tour && garde->isVisible()
                                                      && !AuSysteme(garde) && !moi->m_enCours.contains(garde))
                    moi->ajuster(garde, true, s->centre);
                if (!moi || !garde)
                    return;
                Etat* s = moi->etat(garde);
                if (!s || s->tour != tour)
                    return;
                s->place = true;
                if (const QWindow* fenetre = garde->windowHandle(); fenetre && fenetre->isExposed())
                    s->montre = true;
                if (s->montre)
                    moi->finirPlacement(garde);
            },
            Qt::QueuedConnection);
        QTimer::singleShot(DelaiDePlacementMs, this, [moi, garde, tour] {
            if (!moi || !garde)
                return;
            if (const Etat* s = moi->etat(garde); s && s->tour == tour)
                moi->finirPlacement(garde);
        });
    }

    // A window fitted, while it is placed (`ouverture`) or at a change the
    // program makes. The fitting's own moves are not a place the program
    // gives the window: a dialog shown again is centred again.
    void ajuster(QWidget* w, bool ouverture, bool centrer = false)
    {
        deplacer(w, [w, ouverture, centrer] {
            // A full-screen or maximized window is the window system's.
            if (AuSysteme(w))
                return;
            const QPointer<QWidget> garde(w);
            AjusterTaille(w);
            if (garde && centrer)
                CentrerSurSaFenetre(w);
            if (garde)
                AjusterPlace(w, ouverture);
        });
    }

    // A move or resize of the fitting's own: its events are not fitted
    // again, the window keeps its mark of a place given by the program, and
    // where the fitting left it is noted.
    template <class F>
    void deplacer(QWidget* w, F&& f)
    {
        const QPointer<QWidget> garde(w);
        const bool placeeParLeProgramme = w->testAttribute(Qt::WA_Moved);
        m_enCours.insert(w);
        f();
        m_enCours.remove(w);
        if (garde) {
            w->setAttribute(Qt::WA_Moved, placeeParLeProgramme);
            noter(w);
        }
    }

    // Where the fitting left a window, and on which frame.
    void noter(const QWidget* w)
    {
        if (Etat* s = etat(w)) {
            s->posee = w->geometry();
            s->cadreSuppose = !AuSysteme(w) && !CadreConnu(w).has_value();
        }
    }

    // The window system has shown one of its windows.
    void montree(const QWindow* fenetre)
    {
        for (auto i = m_etats.begin(); i != m_etats.end(); ++i) {
            QWidget* w = i->fenetre;
            if (!w || w->windowHandle() != fenetre)
                continue;
            if (!w->property(EnPlacement).toBool()) {
                recaler(w, false);
            } else {
                i->montre = true;
                if (i->place)
                    finirPlacement(w);
            }
            return;
        }
    }

    // The window is placed: from now on it is the user's. Placed on the
    // usual frame, it is placed again on the true one.
    void finirPlacement(QWidget* w)
    {
        if (!w->property(EnPlacement).toBool())
            return;
        w->setProperty(EnPlacement, QVariant());
        recaler(w, true);
    }

    // A window placed on the usual frame, placed again on the true one once
    // the window system says it, unless it has been moved meanwhile.
    void recaler(QWidget* w, bool ouverture)
    {
        Etat* s = etat(w);
        if (!s || !s->cadreSuppose)
            return;
        if (w->geometry() != s->posee) {
            s->cadreSuppose = false;
            return;
        }
        const std::optional<QMargins> vrai = CadreConnu(w);
        if (!vrai || AuSysteme(w) || m_enCours.contains(w))
            return;
        deplacer(w, [w, &vrai, ouverture] { RecalerSurLeCadre(w, *vrai, ouverture); });
    }

    QHash<const QWidget*, Etat> m_etats;
    quint64 m_tours = 0;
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
