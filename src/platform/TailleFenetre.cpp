#include "platform/TailleFenetre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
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

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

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
// program put it, else the screen of the window it opens from, else the
// primary screen (where Qt makes a window matters not: at the top left
// corner of the desktop, which may be another monitor's).
QScreen* EcranDe(const QWidget* widget, int profondeur = 0)
{
    const QWidget* fenetre = widget->window();
    const bool placee = fenetre->isVisible() && !EnPlacement(fenetre);
    if (placee)
        if (QScreen* e = EcranSous(fenetre->frameGeometry()))
            return e;
    if (fenetre->testAttribute(Qt::WA_Moved))
        if (QScreen* e = EcranSous(fenetre->frameGeometry()))
            return e;
    // (Two windows told to open from each other end somewhere.)
    if (const QWidget* o = Origine(fenetre); o && profondeur < 8)
        return EcranDe(o, profondeur + 1);
    if (placee)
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

// ---- What an X desktop states -----------------------------------------------------------------

struct LibreX
{
    void operator()(void* p) const { std::free(p); }
};
template <class T> using ReponseX = std::unique_ptr<T, LibreX>;

// The X server the program shows its windows on, if any.
xcb_connection_t* ConnexionX11()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// An atom of the X server, by its name (none when the server does not
// answer).
xcb_atom_t AtomeX11(xcb_connection_t* x, const QByteArray& nom)
{
    static QHash<QByteArray, xcb_atom_t> connus;
    if (const auto i = connus.constFind(nom); i != connus.cend())
        return *i;
    const ReponseX<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(nom.size()), nom.constData()), nullptr));
    if (!r)
        return XCB_ATOM_NONE;
    connus.insert(nom, r->atom);
    return r->atom;
}

// The 32-bit values of a window's property of that type (none when it has
// none).
std::vector<uint32_t> ValeursX11(xcb_connection_t* x, xcb_get_property_cookie_t demande, xcb_atom_t genre)
{
    const ReponseX<xcb_get_property_reply_t> r(xcb_get_property_reply(x, demande, nullptr));
    if (!r || r->type != genre || r->format != 32)
        return {};
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    return std::vector<uint32_t>(v, v + xcb_get_property_value_length(r.get()) / 4);
}

// A panel's strip of the X screen, which windows leave free, and the edge
// of the screen it runs along.
struct BandePanneau
{
    Qt::Edge bord;
    QRect place;
};

// The strips the panels of an X desktop reserve (each managed window's
// _NET_WM_STRUT_PARTIAL, else its _NET_WM_STRUT), as the X screen counts
// them: from its edges, over a stretch of each.
std::vector<BandePanneau> BandesDesPanneauxX11(xcb_connection_t* x)
{
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    if (!ecran)
        return {};
    const int largeur = ecran->width_in_pixels;
    const int hauteur = ecran->height_in_pixels;
    const xcb_atom_t partielle = AtomeX11(x, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t simple = AtomeX11(x, "_NET_WM_STRUT");
    const std::vector<uint32_t> clients = ValeursX11(
        x, xcb_get_property(x, 0, ecran->root, AtomeX11(x, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 4096),
        XCB_ATOM_WINDOW);
    // Every question first, then every answer: one wait for them all.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> demandes;
    demandes.reserve(clients.size());
    for (const uint32_t w : clients)
        demandes.emplace_back(xcb_get_property(x, 0, w, partielle, XCB_ATOM_CARDINAL, 0, 12),
                              xcb_get_property(x, 0, w, simple, XCB_ATOM_CARDINAL, 0, 4));
    std::vector<BandePanneau> bandes;
    for (const auto& [p, s] : demandes) {
        std::vector<uint32_t> v = ValeursX11(x, p, XCB_ATOM_CARDINAL);
        const std::vector<uint32_t> v4 = ValeursX11(x, s, XCB_ATOM_CARDINAL);
        if (v.size() < 12) {
            if (v4.size() < 4)
                continue;
            // Along the whole of each edge.
            v = {v4[0], v4[1], v4[2], v4[3], 0, uint32_t(hauteur - 1), 0, uint32_t(hauteur - 1),
                 0, uint32_t(largeur - 1), 0, uint32_t(largeur - 1)};
        }
        const auto n = [&v](int i) { return static_cast<int>(std::min<uint32_t>(v[i], 1u << 20)); };
        if (n(0) > 0)
            bandes.push_back({Qt::LeftEdge, QRect(QPoint(0, n(4)), QPoint(n(0) - 1, n(5)))});
        if (n(1) > 0)
            bandes.push_back({Qt::RightEdge, QRect(QPoint(largeur - n(1), n(6)), QPoint(largeur - 1, n(7)))});
        if (n(2) > 0)
            bandes.push_back({Qt::TopEdge, QRect(QPoint(n(8), 0), QPoint(n(9), n(2) - 1))});
        if (n(3) > 0)
            bandes.push_back({Qt::BottomEdge, QRect(QPoint(n(10), hauteur - n(3)), QPoint(n(11), hauteur - 1))});
    }
    return bandes;
}

// A monitor's rectangle less the strips of the panels that lie on it.
QRect SansLesBandes(const QRect& ecran, const std::vector<BandePanneau>& bandes)
{
    QRect zone = ecran;
    for (const BandePanneau& b : bandes) {
        if (!b.place.intersects(ecran))
            continue;
        switch (b.bord) {
        case Qt::LeftEdge: zone.setLeft(std::max(zone.left(), b.place.right() + 1)); break;
        case Qt::RightEdge: zone.setRight(std::min(zone.right(), b.place.left() - 1)); break;
        case Qt::TopEdge: zone.setTop(std::max(zone.top(), b.place.bottom() + 1)); break;
        case Qt::BottomEdge: zone.setBottom(std::min(zone.bottom(), b.place.top() - 1)); break;
        }
    }
    return zone;
}

// The work area of a screen: what Qt says of it, and on X what the panels
// on that monitor leave. With more than one monitor Qt gives each its whole
// rectangle (the desktop's _NET_WORKAREA covers the whole X screen, not one
// monitor): the panels' own struts tell which monitor they lie on.
QRect ZoneDeLEcran(const QScreen* e)
{
    const QRect selonQt = e->availableGeometry();
    xcb_connection_t* x = ConnexionX11();
    // (Struts count the X server's pixels: a screen scaled by Qt is left to it.)
    if (!x || e->devicePixelRatio() != 1.0)
        return selonQt;
    const QRect zone = selonQt.intersected(SansLesBandes(e->geometry(), BandesDesPanneauxX11(x)));
    return zone.isEmpty() ? selonQt : zone;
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
    return e ? ZoneDeLEcran(e) : QRect(0, 0, 1024, 768);
}

QRect ZoneDeTravailEn(const QPoint& point, const QWidget* fenetre)
{
    if (!BureauSimule())
        if (const QScreen* e = QGuiApplication::screenAt(point))
            return ZoneDeLEcran(e);
    return ZoneDeTravail(fenetre);
}

namespace {

// The frame an X window manager states it draws round a window (the
// window's property _NET_FRAME_EXTENTS: left, right, top, bottom); none
// while it has not stated it.
std::optional<QMargins> CadreDeclareX11(xcb_connection_t* x, xcb_window_t w)
{
    const std::vector<uint32_t> v = ValeursX11(
        x, xcb_get_property(x, 0, w, AtomeX11(x, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), XCB_ATOM_CARDINAL);
    if (v.size() != 4)
        return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// The frame the window system draws round the window, when it has said
// so. On X, only the window manager's own statement counts, which it makes
// once it frames the window, or earlier when asked (below): until then Qt
// reckons a frame from the windows round the window's, which the window
// manager may be building at that very moment (a frame of one pixel, the
// window not yet at its place in it).
std::optional<QMargins> CadreConnu(const QWidget* f)
{
    if (SansCadre(f))
        return QMargins();
    if (BureauSimule())
        return BureauSimule()->cadre;
    const QWindow* w = f->windowHandle();
    if (!w || !w->handle())
        return std::nullopt;
    if (xcb_connection_t* x = ConnexionX11())
        return CadreDeclareX11(x, static_cast<xcb_window_t>(w->winId()));
    if (!f->isVisible())
        return std::nullopt;
    const QMargins m = w->frameMargins();
    if (!m.isNull())
        return m;
    return std::nullopt;
}

// How long a window manager that says it answers may take to, before the
// window opens on the frame reckoned: a guard against one that no longer
// answers at all, which would hold the program.
constexpr int AttenteGestionnaireMax = 2000;   // ms

// Asks the X window manager which frame it will draw round a window that is
// not mapped yet (_NET_REQUEST_FRAME_EXTENTS): it states it on the window
// (_NET_FRAME_EXTENTS) before the window maps, where its size and place are
// decided. The answer is awaited on a connection of our own, which follows
// the window's properties: the window manager has stated the frame, or,
// having dealt with the request, has granted the next one (the configuring
// of a window of ours it does not manage) without stating any.
void DemanderCadreX11(const QWindow* fenetre)
{
    static xcb_connection_t* x = nullptr;
    static xcb_window_t temoin = XCB_NONE;
    static uint16_t tour = 0;
    if (!x) {
        static bool essaye = false;
        if (essaye)
            return;
        essaye = true;
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return;
        }
        x = c;
        temoin = xcb_generate_id(x);
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(x, 0, temoin, xcb_setup_roots_iterator(xcb_get_setup(x)).data->root, -100, -100, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &structure);
    }
    if (xcb_connection_has_error(x))
        return;
    const xcb_window_t w = static_cast<xcb_window_t>(fenetre->winId());
    const xcb_atom_t etendue = AtomeX11(x, "_NET_FRAME_EXTENTS");
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // What an earlier wait left unread.
    while (xcb_generic_event_t* e = xcb_poll_for_event(x))
        std::free(e);
    const uint32_t proprietes = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, w, XCB_CW_EVENT_MASK, &proprietes);
    xcb_client_message_event_t demande{};
    demande.response_type = XCB_CLIENT_MESSAGE;
    demande.format = 32;
    demande.window = w;
    demande.type = AtomeX11(x, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(x, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&demande));
    const int16_t marque = static_cast<int16_t>(-200 - (++tour % 1000));
    const uint32_t valeur = static_cast<uint32_t>(static_cast<int32_t>(marque));
    xcb_configure_window(x, temoin, XCB_CONFIG_WINDOW_X, &valeur);
    xcb_flush(x);
    const QDeadlineTimer limite(AttenteGestionnaireMax);
    for (bool fini = false; !fini;) {
        xcb_generic_event_t* e = xcb_poll_for_event(x);
        if (!e) {
            pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
            if (xcb_connection_has_error(x) || poll(&p, 1, int(limite.remainingTime())) <= 0)
                break;
            continue;
        }
        const ReponseX<xcb_generic_event_t> garde(e);
        switch (e->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            fini = p->window == w && p->atom == etendue && p->state == XCB_PROPERTY_NEW_VALUE;
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
            fini = c->window == temoin && c->x == marque;
            break;
        }
        default: break;
        }
    }
    const uint32_t aucun = 0;
    xcb_change_window_attributes(x, w, XCB_CW_EVENT_MASK, &aucun);
    xcb_flush(x);
}

// The frame of a window about to open: the one the window manager states,
// asked for if it has not stated it yet.
void ConnaitreSonCadre(const QWidget* f)
{
    if (SansCadre(f) || BureauSimule() || !ConnexionX11() || CadreConnu(f))
        return;
    if (const QWindow* w = f->windowHandle(); w && w->handle())
        DemanderCadreX11(w);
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

// A window moved so that its frame lies inside the work area. Its client
// area is moved by as much as its frame must be: the frame stated, else
// reckoned (the window manager frames the window round the place the
// program gives it).
void AjusterPlace(QWidget* fenetre, bool ouverture)
{
    const QMargins cadre = CadreFenetre(fenetre);
    const QRect avant = fenetre->geometry().marginsAdded(cadre);
    const QRect apres = DansLaZone(avant, ZoneDeTravail(fenetre), ouverture);
    if (apres != avant)
        fenetre->setGeometry(fenetre->geometry().translated(apres.topLeft() - avant.topLeft()));
}

// A window the program gave the whole room, or a place against an edge of
// the work area, on the usual frame before the window manager stated its
// own, placed again on the true frame before it maps: an edge that lay
// against an edge of the work area (the window's own, or its frame on the
// usual frame) lies against it with the true frame, on both sides where the
// window was given the whole room; the rest of the window stays where it is.
void RecalerSurLeCadre(QWidget* fenetre, const QMargins& vrai)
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
    const QRect place = DansLaZone(cadre, zone, true).marginsRemoved(vrai);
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

// A window the program gives no place, over the middle of the work area of
// the screen it opens on (its top left corner for a window larger than
// it). It is placed before it maps, as every window is: a window manager's
// own placing could put it past a panel or on another monitor, or come to
// the program only once the window shows, too late to fit it.
void CentrerSurLaZone(QWidget* fenetre)
{
    const QMargins cadre = CadreFenetre(fenetre);
    const QRect zone = ZoneDeTravail(fenetre);
    QRect place(QPoint(), fenetre->size().grownBy(cadre));
    place.moveCenter(zone.center());
    const QRect client = DansLaZone(place, zone, true).marginsRemoved(cadre);
    if (client != fenetre->geometry())
        fenetre->setGeometry(client);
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
    const QRect zone = ZoneDeLEcran(ecran);
    QRect place(QPoint(), fenetre->size().grownBy(cadre));
    place.moveCenter(zone.center());
    fenetre->setGeometry(DansLaZone(place, zone, true).marginsRemoved(cadre));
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
//                  it. The window manager is first asked which frame it
//                  will draw (until it states one, a usual frame is
//                  reckoned). Its size is fitted at once, and every move Qt
//                  gives it meanwhile (a dialog centred over its window); a
//                  window without a parent is taken to the screen of the
//                  window it opens from. Its place is decided as the last
//                  step before it maps, inside the work area on that frame:
//                  a dialog centred again over its window on the frames we
//                  know, a window the program places kept where it is as
//                  far as it fits, any other over the middle of the work
//                  area. The window manager keeps the place the program
//                  gives: the window maps where it stays.
//   Placement      Mapped, until the window system shows it (exposes it).
//                  What it reports meanwhile is the window manager's
//                  placement, and on X the news of the program's own moves
//                  before the map, which the X server sends back one by one
//                  and Qt passes on when no later one has reached it yet (an
//                  old place of the window). Neither is answered: on X the
//                  window is on the screen before Qt passes either on, so a
//                  move then would be seen, and would undo the window
//                  manager's placement.
//   ALUtilisateur  Shown: a move or resize the window system reports is the
//                  user's (or the window manager's), left as it is.
//
// In every step a change the program makes (a window that grows for a new
// page) is fitted on the screen the window is on. A hidden window is
// forgotten: shown again, it opens again, where it was. A full-screen window
// is the window system's; taken to another screen, it covers that one whole.
enum class EtapePlacement { Ouverture, Placement, ALUtilisateur };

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
    // How the window is placed as it opens.
    enum class Place {
        Centree,      // no place given: over the middle of the work area
        SurSaFenetre, // a dialog Qt centres over its window
        Gardee,       // placed by the program, or shown before: where it is
    };

    struct Suivi
    {
        QPointer<QWidget> fenetre;
        EtapePlacement etape = EtapePlacement::Ouverture;
        Place place = Place::Centree;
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

    // The program shows a window: its frame asked for, its size now, before
    // Qt places it.
    void ouvrir(QWidget* w)
    {
        m_suivis.removeIf([](const auto& s) { return s.value().fenetre.isNull(); });
        Suivi s;
        s.fenetre = w;
        // (A window shown before opens where it was; the mark is the
        // widget's own, gone with it.)
        static const char* const dejaPlacee = "pelDejaPlacee";
        if (w->testAttribute(Qt::WA_Moved) || w->property(dejaPlacee).toBool())
            s.place = Place::Gardee;
        else if (qobject_cast<QDialog*>(w) && w->parentWidget())
            s.place = Place::SurSaFenetre;
        w->setProperty(dejaPlacee, true);
        m_suivis.insert(w, s);
        const bool placeeAvant = w->testAttribute(Qt::WA_Moved) && !BureauSimule();
        ConnaitreSonCadre(w);
        deplacer(w, [w, placeeAvant] {
            const QPointer<QWidget> garde(w);
            if (!AuSysteme(w)) {
                // Placed by the program on the usual frame, the true one
                // now known.
                if (const std::optional<QMargins> vrai = placeeAvant ? CadreConnu(w) : std::nullopt)
                    RecalerSurLeCadre(w, *vrai);
                if (garde)
                    AjusterTaille(w);
            }
            if (garde)
                SurLEcranDeSonOrigine(w);
        });
    }

    // Qt maps the window now: its place is decided, and from now on the
    // window system shows it there.
    void seMontre(const QWindow* fenetre)
    {
        QWidget* w = fenetreDe(fenetre);
        const Suivi* s = w ? suivi(w) : nullptr;
        if (!s || s->etape != EtapePlacement::Ouverture)
            return;
        const QPointer<QWidget> garde(w);
        if (w->isVisible())
            ajuster(w, true, s->place);
        if (Suivi* apres = garde ? suivi(w) : nullptr; apres && apres->etape == EtapePlacement::Ouverture)
            apres->etape = EtapePlacement::Placement;
    }

    // The window system has shown one of the windows: from now on it is the
    // user's.
    void exposee(const QWindow* fenetre)
    {
        QWidget* w = fenetreDe(fenetre);
        if (Suivi* s = w ? suivi(w) : nullptr; s && s->etape == EtapePlacement::Placement)
            s->etape = EtapePlacement::ALUtilisateur;
    }

    // A move, a resize or a change of state of a shown window.
    void changee(QWidget* w, bool parLeSysteme)
    {
        const Suivi* s = suivi(w);
        const EtapePlacement etape = s ? s->etape : EtapePlacement::ALUtilisateur;
        // The program's change, or a report before Qt maps the window; once
        // mapped, what the window system reports is its own, or the user's.
        if (!parLeSysteme || etape == EtapePlacement::Ouverture)
            ajuster(w, etape != EtapePlacement::ALUtilisateur);
    }

    // A window fitted, while it opens (`ouverture`) or at a change the
    // program makes; as it maps, placed (`place`).
    void ajuster(QWidget* w, bool ouverture, std::optional<Place> place = std::nullopt)
    {
        deplacer(w, [w, ouverture, place] {
            // A full-screen or maximized window is the window system's.
            if (AuSysteme(w))
                return;
            const QPointer<QWidget> garde(w);
            AjusterTaille(w);
            if (garde && place == Place::SurSaFenetre)
                CentrerSurSaFenetre(w);
            else if (garde && place == Place::Centree)
                CentrerSurLaZone(w);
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
    // again, and the window keeps its mark of a place given by the program.
    template <class F>
    void deplacer(QWidget* w, F&& f)
    {
        const QPointer<QWidget> garde(w);
        const bool placeeParLeProgramme = w->testAttribute(Qt::WA_Moved);
        m_enCours.insert(w);
        f();
        m_enCours.remove(w);
        if (garde)
            w->setAttribute(Qt::WA_Moved, placeeParLeProgramme);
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
