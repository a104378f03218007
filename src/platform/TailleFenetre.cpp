#include "platform/TailleFenetre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// A usual title bar and borders, for a window not shown yet.
const QMargins CadreHabituel(8, 31, 8, 8);

std::optional<Bureau>& BureauSimule()
{
    static std::optional<Bureau> b;
    return b;
}

// The main window, and the windows told which window they open from.
QPointer<QWidget>& Principale()
{
    static QPointer<QWidget> p;
    return p;
}

QHash<const QWidget*, QPointer<QWidget>>& Origines()
{
    static QHash<const QWidget*, QPointer<QWidget>> o;
    return o;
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

// Whether a shown window is still being placed (below, with the fitting).
bool EnPlacement(const QWidget* fenetre);

// The window a top-level window opens from: the one it opens over, else
// the one it was told, else the main window.
const QWidget* Origine(const QWidget* fenetre)
{
    if (const QWidget* p = fenetre->parentWidget())
        return p;
    if (const QWidget* o = Origines().value(fenetre); o && o->window() != fenetre)
        return o;
    if (const QWidget* m = Principale(); m && m->window() != fenetre)
        return m;
    return nullptr;
}

// The screen of a window. Shown and placed, the one it lies on: the user
// may have taken it to another. Until then the one it opens on: where the
// program put it, else the screen of the window it opens from, else its
// own.
QScreen* EcranDe(const QWidget* widget, int profondeur = 0)
{
    const QWidget* fenetre = widget->window();
    if (fenetre->isVisible() && !EnPlacement(fenetre))
        if (QScreen* e = EcranSous(fenetre->frameGeometry()))
            return e;
    if (fenetre->testAttribute(Qt::WA_Moved))
        if (QScreen* e = EcranSous(fenetre->frameGeometry()))
            return e;
    // (Two windows told to open from each other end somewhere.)
    if (const QWidget* o = Origine(fenetre); o && profondeur < 8)
        return EcranDe(o, profondeur + 1);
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

bool CouvreUnEcran(const QWidget* fenetre)
{
    const QRect place = fenetre->window()->geometry();
    if (BureauSimule())
        return place == BureauSimule()->ecran;
    const QList<QScreen*> ecrans = QGuiApplication::screens();
    return std::any_of(ecrans.cbegin(), ecrans.cend(), [&place](const QScreen* e) { return e->geometry() == place; });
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

// The X server the program shows its windows on, if any.
xcb_connection_t* ConnexionX11()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The frame an X window manager states it draws round a window (the
// window's property _NET_FRAME_EXTENTS: left, right, top, bottom); none
// while it has not stated it.
std::optional<QMargins> CadreDeclareX11(xcb_connection_t* x, const QWindow* w)
{
    const auto libre = [](void* p) { std::free(p); };
    static xcb_atom_t etendue = XCB_ATOM_NONE;
    if (etendue == XCB_ATOM_NONE) {
        static const char nom[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(libre)> atome(
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof nom - 1, nom), nullptr), libre);
        if (!atome)
            return std::nullopt;
        etendue = atome->atom;
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(libre)> valeur(
        xcb_get_property_reply(x, xcb_get_property(x, 0, static_cast<xcb_window_t>(w->winId()), etendue,
                                                   XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        libre);
    if (!valeur || valeur->type != XCB_ATOM_CARDINAL || valeur->format != 32
        || xcb_get_property_value_length(valeur.get()) != 4 * sizeof(quint32))
        return std::nullopt;
    const auto* v = static_cast<const quint32*>(xcb_get_property_value(valeur.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// The frame the window system has drawn round the window, when it has
// said so. On X, only the window manager's own statement counts: until the
// window manager states it, Qt reckons a frame from the windows round the
// window's, which the window manager may be building at that very moment
// (a frame of one pixel, the window not yet at its place in it).
std::optional<QMargins> CadreConnu(const QWidget* f)
{
    if (SansCadre(f))
        return QMargins();
    if (BureauSimule())
        return BureauSimule()->cadre;
    const QWindow* w = f->windowHandle();
    if (!w || !f->isVisible())
        return std::nullopt;
    if (xcb_connection_t* x = ConnexionX11())
        return CadreDeclareX11(x, w);
    const QMargins m = w->frameMargins();
    if (!m.isNull())
        return m;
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

// A window without a parent opens on the screen of the window it opens
// from: on that screen for Qt, and, unless the program has placed it, taken
// there where it would open on another, over the middle of the work area
// (its top left corner for a window larger than it).
void SurLEcranDeSonOrigine(QWidget* fenetre)
{
    if (fenetre->parentWidget() || BureauSimule())
        return;
    QScreen* ecran = EcranDe(fenetre);
    if (!ecran)
        return;
    // (A screen of another desktop would make its window anew: left alone.)
    QWindow* w = fenetre->windowHandle();
    if (w && w->screen() != ecran && ecran->virtualSiblings().contains(w->screen()))
        w->setScreen(ecran);
    if (fenetre->testAttribute(Qt::WA_Moved) || AuSysteme(fenetre) || EcranSous(CadreALEcran(fenetre)) == ecran)
        return;
    const QMargins cadre = CadreFenetre(fenetre);
    QRect place(QPoint(), fenetre->size().grownBy(cadre));
    place.moveCenter(ecran->availableGeometry().center());
    fenetre->setGeometry(DansLaZone(place, ecran->availableGeometry(), true).marginsRemoved(cadre));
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

// ---- The fitting of every window as it opens and as the program changes it -----------------------
//
// Each window the program shows goes through these steps, each ended by an
// event of the program or of the window system, never by a clock:
//
//   Ouverture      From the program's showing of the window until Qt maps
//                  it. Its size is fitted at once, and every move Qt gives
//                  it meanwhile (a dialog centred over its window); a
//                  window without a parent is taken to the screen of the
//                  window it opens from. Its place is fitted as the last
//                  step before it maps (a dialog centred again over its
//                  window on the frames we know), so that no request of the
//                  fitting reaches the window manager after its placement.
//   Placement      Until the window system shows the window (exposes it).
//                  What it reports meanwhile is the window manager's
//                  placement, however late it comes, but also, on X, the
//                  news of the program's own moves before the map, which
//                  the X server sends back one by one and Qt passes on when
//                  no later one has reached it yet: an old place of the
//                  window, which a fitting would take for the window
//                  manager's and answer with a move of its own, landing
//                  after the window manager's placement. So nothing is
//                  fitted on these reports: the window is fitted once, where
//                  it lies when the window system shows it, on the frame
//                  then stated.
//   CadreAttendu   Shown, but placed on a usual frame, the window system
//                  having said nothing of its own: the first report that
//                  tells it (an exposure, a move, a resize) finds the
//                  window where the fitting left it and places it on the
//                  true frame. Found elsewhere, it was moved: the user's.
//   ALUtilisateur  The user's: a move or resize the window system reports is
//                  left as it is.
//
// In every step a change the program makes (a window that grows for a new
// page) is fitted on the screen the window is on; a window so fitted
// before its frame is known waits for its frame again. A hidden window is
// forgotten: shown again, it opens again. A full-screen window is the
// window system's; taken to another screen, it covers that one whole.
enum class EtapePlacement { Ouverture, Placement, CadreAttendu, ALUtilisateur };

class AjustementFenetres : public QObject
{
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (auto* fenetre = qobject_cast<QWindow*>(o)) {
            if (t == QEvent::Show)
                seMontre(fenetre);
            else if (t == QEvent::Expose && fenetre->isExposed())
                exposee(fenetre);
            return false;
        }
        if (t != QEvent::Show && t != QEvent::Hide && t != QEvent::Move && t != QEvent::Resize
            && t != QEvent::WindowStateChange && t != QEvent::ScreenChangeInternal)
            return false;
        if (!o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!FenetreAAjuster(w))
            return false;
        if (t == QEvent::Hide) {
            m_suivis.remove(w);
            return false;
        }
        if (!w->isVisible() || m_enCours.contains(w))
            return false;
        if (t == QEvent::Show) {
            if (!e->spontaneous())
                ouvrir(w);
        } else if (t == QEvent::ScreenChangeInternal) {
            couvrirSonEcran(w);
        } else {
            changee(w, e->spontaneous());
        }
        return false;
    }

    bool enPlacement(const QWidget* w) const
    {
        const auto i = m_suivis.constFind(w);
        return i != m_suivis.cend() && i->fenetre == w
               && (i->etape == EtapePlacement::Ouverture || i->etape == EtapePlacement::Placement);
    }

private:
    struct Suivi
    {
        QPointer<QWidget> fenetre;
        EtapePlacement etape = EtapePlacement::Ouverture;
        bool centrer = false;        // a dialog Qt centres over its window
        QRect posee;                 // where the fitting left it...
        bool cadreSuppose = false;   // ... on a usual frame
    };

    // The steps of a window still there.
    Suivi* suivi(const QWidget* w)
    {
        const auto i = m_suivis.find(w);
        if (i == m_suivis.end())
            return nullptr;
        if (i->fenetre != w) {
            m_suivis.erase(i);
            return nullptr;
        }
        return &*i;
    }

    // The window of the program shown in a window of the window system.
    QWidget* fenetreDe(const QWindow* fenetre) const
    {
        for (const Suivi& s : m_suivis)
            if (s.fenetre && s.fenetre->windowHandle() == fenetre)
                return s.fenetre;
        return nullptr;
    }

    // The program shows a window: its size now, before Qt places it.
    void ouvrir(QWidget* w)
    {
        m_suivis.removeIf([](const auto& s) { return s.value().fenetre.isNull(); });
        Suivi s;
        s.fenetre = w;
        // Not placed by the program: Qt centres it over its window.
        s.centrer = qobject_cast<QDialog*>(w) && w->parentWidget() && !w->testAttribute(Qt::WA_Moved);
        m_suivis.insert(w, s);
        deplacer(w, [w] {
            const QPointer<QWidget> garde(w);
            if (!AuSysteme(w))
                AjusterTaille(w);
            if (garde)
                SurLEcranDeSonOrigine(w);
        });
    }

    // Qt maps the window now: its place is fitted, and from now on the
    // window system places it.
    void seMontre(const QWindow* fenetre)
    {
        QWidget* w = fenetreDe(fenetre);
        const Suivi* s = w ? suivi(w) : nullptr;
        if (!s || s->etape != EtapePlacement::Ouverture)
            return;
        const QPointer<QWidget> garde(w);
        if (w->isVisible())
            ajuster(w, true, s->centrer);
        if (Suivi* apres = garde ? suivi(w) : nullptr; apres && apres->etape == EtapePlacement::Ouverture)
            apres->etape = EtapePlacement::Placement;
    }

    // The window system has shown one of the windows.
    void exposee(const QWindow* fenetre)
    {
        QWidget* w = fenetreDe(fenetre);
        const Suivi* s = w ? suivi(w) : nullptr;
        if (!s)
            return;
        if (s->etape == EtapePlacement::Placement)
            placee(w);
        else if (s->etape == EtapePlacement::CadreAttendu)
            cadreDit(w, false);
    }

    // The window system has placed and shown the window: fitted where it
    // lies, on the frame stated now (left where the fitting placed it on
    // the usual frame, it is placed again on the true one); from now on it
    // is the user's, once it lies on its true frame.
    void placee(QWidget* w)
    {
        Suivi* s = suivi(w);
        if (!s || !w->isVisible())
            return;
        if (s->cadreSuppose && w->geometry() == s->posee && CadreConnu(w)) {
            s->etape = EtapePlacement::CadreAttendu;
            cadreDit(w, true);
            return;
        }
        const QPointer<QWidget> garde(w);
        ajuster(w, true);
        if (Suivi* apres = garde ? suivi(w) : nullptr; apres && apres->etape == EtapePlacement::Placement)
            apres->etape = apres->cadreSuppose ? EtapePlacement::CadreAttendu : EtapePlacement::ALUtilisateur;
    }

    // A move, a resize or a change of state of a shown window.
    void changee(QWidget* w, bool parLeSysteme)
    {
        const Suivi* s = suivi(w);
        const EtapePlacement etape = s ? s->etape : EtapePlacement::ALUtilisateur;
        const bool ouverture = etape == EtapePlacement::Ouverture || etape == EtapePlacement::Placement;
        if (!parLeSysteme || etape == EtapePlacement::Ouverture)
            ajuster(w, ouverture);   // the program's change, or a report before Qt maps the window
        else if (etape == EtapePlacement::CadreAttendu)
            cadreDit(w, false);   // the window system may tell the frame only now
        // (During the placement, the window is fitted once it is shown.)
    }

    // A window waiting for its true frame: placed on it once the window
    // system tells it, unless it has been moved meanwhile.
    void cadreDit(QWidget* w, bool ouverture)
    {
        Suivi* s = suivi(w);
        if (!s)
            return;
        if (w->geometry() != s->posee) {
            s->etape = EtapePlacement::ALUtilisateur;
            return;
        }
        const std::optional<QMargins> vrai = CadreConnu(w);
        if (!vrai || AuSysteme(w))
            return;
        s->etape = EtapePlacement::ALUtilisateur;
        deplacer(w, [w, &vrai, ouverture] { RecalerSurLeCadre(w, *vrai, ouverture); });
    }

    // A window fitted, while it is placed (`ouverture`) or at a change the
    // program makes.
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

    // A full-screen window the user (or the window system) has taken to
    // another screen covers that one whole.
    void couvrirSonEcran(QWidget* w)
    {
        const QScreen* ecran = w->screen();
        if (!w->isFullScreen() || !ecran || w->geometry() == ecran->geometry())
            return;
        deplacer(w, [w, ecran] {
            const Qt::WindowStates etat = w->windowState();
            w->setWindowState(etat & ~Qt::WindowFullScreen);
            w->setGeometry(ecran->geometry());
            w->setWindowState(etat);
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
        if (!garde)
            return;
        w->setAttribute(Qt::WA_Moved, placeeParLeProgramme);
        if (Suivi* s = suivi(w)) {
            s->posee = w->geometry();
            s->cadreSuppose = !AuSysteme(w) && !CadreConnu(w).has_value();
            // Placed already: it waits for its frame again, or not.
            if (s->etape == EtapePlacement::CadreAttendu || s->etape == EtapePlacement::ALUtilisateur)
                s->etape = s->cadreSuppose ? EtapePlacement::CadreAttendu : EtapePlacement::ALUtilisateur;
        }
    }

    QHash<const QWidget*, Suivi> m_suivis;
    // The windows being fitted: their own moves are not fitted again.
    QSet<const QWidget*> m_enCours;
};

QPointer<AjustementFenetres>& Ajustement()
{
    static QPointer<AjustementFenetres> a;
    return a;
}

bool EnPlacement(const QWidget* fenetre)
{
    return Ajustement() && Ajustement()->enPlacement(fenetre);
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

void OuvrirSurLEcranDe(QWidget* fenetre, QWidget* origine)
{
    if (!fenetre)
        return;
    if (!Origines().contains(fenetre))
        QObject::connect(fenetre, &QObject::destroyed, [fenetre] { Origines().remove(fenetre); });
    Origines().insert(fenetre, origine);
    // Not made yet, its window is made on that screen (a full-screen window
    // covers the screen it is made on).
    if (!fenetre->testAttribute(Qt::WA_WState_Created) && !fenetre->parentWidget() && !BureauSimule())
        if (QScreen* e = EcranDe(fenetre))
            fenetre->setScreen(e);
}

void DefinirFenetrePrincipale(QWidget* principale)
{
    Principale() = principale;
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
