/*
 * Records each root child's creation, moves, resizes and mapping over a separate xcb connection
 * that selects SubstructureNotify on the root window, and synchronises with both sides without
 * sleeping. allerRetourGestionnaire moves an unmapped dummy window to a fresh x and reads events
 * until the dummy's ConfigureNotify shows that x. allerRetourProgramme sends a client message to
 * the program's window and waits until a native event filter sees its number. attendreLeCalme
 * alternates the two until the journals stop growing, and placesDepuisLaCarte then reads the
 * widget's frame journal from its last map. When setup or the first round trip fails, the
 * connection stays null and the queries return false or empty.
 */
#include "bureau/ReleveX.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Deleter for the replies and events xcb allocates with malloc.
struct Libre
{
    void operator()(void* p) const { std::free(p); }
};

// How long the window manager or the program may take to answer before
// the test fails (a bound on a failure, not the end of a wait).
constexpr int DelaiReponse = 20000;   // ms

// A window's outer edges, its border included, as an event tells them.
template <class E> QRect Exterieur(const E* e)
{
    // X reports the inner size, so the border is added on both sides: a 100×50 window with border
    // 2 gives 104×54.
    return QRect(e->x, e->y, e->width + 2 * e->border_width, e->height + 2 * e->border_width);
}

xcb_connection_t* ConnexionQt()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The program's side of its round trip: the message, once its event loop
// dispatches it (taken away from Qt, which knows nothing of it).
class Temoin : public QAbstractNativeEventFilter
{
public:
    // Registers itself for its lifetime, so it must stay alive across the whole wait.
    Temoin(std::uint32_t atome) : m_atome(atome) { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~Temoin() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& genre, void* message, qintptr*) override
    {
        if (genre != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent through SendEvent; masking it lets the sent message match.
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->type != m_atome)
            return false;
        vu = static_cast<int>(m->data.data32[0]);
        // Returning true consumes the message so Qt never handles it.
        return true;
    }

    int vu = 0;

private:
    std::uint32_t m_atome;
};

} // namespace

ReleveX::ReleveX()
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        // A failed xcb_connect still returns a connection object that must be disconnected.
        xcb_disconnect(x);
        return;
    }
    m_x = x;
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    m_racine = ecran->root;
    const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // SubstructureNotify on the root reports create, configure, map, unmap and reparent of every
    // direct child, which is where the window manager's frames live.
    xcb_change_window_attributes(x, m_racine, XCB_CW_EVENT_MASK, &masque);
    m_temoin = xcb_generate_id(x);
    const uint32_t masqueTemoin = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Created far off screen and never mapped; StructureNotify on itself lets lireJusquA see its
    // own ConfigureNotify.
    xcb_create_window(x, 0, m_temoin, m_racine, -1000, -1000, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &masqueTemoin);
    static const char nom[] = "PEL_RELEVE_TEMOIN";
    const std::unique_ptr<xcb_intern_atom_reply_t, Libre> atome(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof nom - 1, nom), nullptr));
    m_message = atome ? atome->atom : XCB_ATOM_NONE;
    // Without an answer from the window manager the connection is dropped, and pret() then reports
    // false.
    if (!allerRetourGestionnaire()) {
        xcb_disconnect(x);
        m_x = nullptr;
    }
}

ReleveX::~ReleveX()
{
    if (m_x)
        xcb_disconnect(m_x);
}

ReleveX::Cadre* ReleveX::cadreSuivi(std::uint32_t evenement, std::uint32_t fenetre)
{
    // Only events reported to the root, and only for windows already followed, count; the dummy's
    // own StructureNotify copies are ignored here.
    if (evenement != m_racine)
        return nullptr;
    const auto i = m_cadres.find(fenetre);
    return i == m_cadres.end() ? nullptr : &*i;
}

void ReleveX::noter(const void* evenement)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(evenement);
    switch (e->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        const auto* c = static_cast<const xcb_create_notify_event_t*>(evenement);
        // The dummy is a root child too and is excluded so it never counts as a frame.
        if (c->parent == m_racine && c->window != m_temoin)
            m_cadres[c->window].place = Exterieur(c);
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* c = static_cast<const xcb_configure_notify_event_t*>(evenement);
        if (Cadre* f = cadreSuivi(c->event, c->window)) {
            const QRect place = Exterieur(c);
            // Moves while unmapped only update the place, so the next map entry carries the latest
            // position; configures that change nothing add no entry.
            if (place != f->place && f->montre)
                f->journal.append({false, place});
            f->place = place;
        }
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* m = static_cast<const xcb_map_notify_event_t*>(evenement);
        if (Cadre* f = cadreSuivi(m->event, m->window)) {
            f->montre = true;
            // Each map adds a marker entry with the current place, which placesDepuisLaCarte uses
            // to restart its list.
            f->journal.append({true, f->place});
        }
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* u = static_cast<const xcb_unmap_notify_event_t*>(evenement);
        if (Cadre* f = cadreSuivi(u->event, u->window))
            f->montre = false;
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        // A window that leaves the root window is no frame; one that comes
        // to it is followed from now on.
        const auto* r = static_cast<const xcb_reparent_notify_event_t*>(evenement);
        if (r->event != m_racine)
            break;
        // A window moved under another parent stops being followed, and its journal is dropped.
        if (r->parent != m_racine)
            m_cadres.remove(r->window);
        break;
    }
    default:
        break;
    }
}

bool ReleveX::lireJusquA(int x)
{
    for (;;) {
        // Every pending event is noted, not only the dummy's, so the journals are complete when
        // the round trip ends.
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_x)) {
            const std::unique_ptr<xcb_generic_event_t, Libre> garde(e);
            noter(e);
            if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
                const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
                // Only the dummy's own copy (event equal to window) ends the read; the root's copy
                // of the same change goes to noter only.
                if (c->window == m_temoin && c->event == m_temoin && c->x == x)
                    return true;
            }
        }
        if (xcb_connection_has_error(m_x))
            return false;
        pollfd p{xcb_get_file_descriptor(m_x), POLLIN, 0};
        // Waits up to DelaiReponse for more data; a timeout or a poll error ends the read as a
        // failure.
        if (poll(&p, 1, DelaiReponse) <= 0)
            return false;
    }
}

bool ReleveX::allerRetourGestionnaire()
{
    // The window manager is asked to configure a window it does not manage:
    // it grants it once it has dealt with every request before.
    const int x = -1000 - (++m_tour % 500);
    const uint32_t valeur = static_cast<uint32_t>(x);
    xcb_configure_window(m_x, m_temoin, XCB_CONFIG_WINDOW_X, &valeur);
    xcb_flush(m_x);
    return lireJusquA(x);
}

bool ReleveX::allerRetourProgramme(const QWidget& fenetre)
{
    xcb_connection_t* qt = ConnexionQt();
    if (!qt)
        return false;
    // Installed before the message is sent, so the answer cannot pass unseen.
    Temoin temoin(m_message);
    const int numero = ++m_tour;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = static_cast<xcb_window_t>(fenetre.winId());
    m.type = m_message;
    m.data.data32[0] = static_cast<uint32_t>(numero);
    // No event mask: to the program, which made the window.
    xcb_send_event(m_x, 0, m.window, 0, reinterpret_cast<const char*>(&m));
    xcb_flush(m_x);
    // qWaitFor spins the program's event loop, which is what delivers the message to temoin.
    if (!QTest::qWaitFor([&] { return temoin.vu == numero; }, DelaiReponse))
        return false;
    // What the program did on the way has reached the X server.
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
    return true;
}

int ReleveX::nombreEvenements() const
{
    int n = 0;
    for (const Cadre& c : m_cadres)
        n += static_cast<int>(c.journal.size());
    return n;
}

bool ReleveX::attendreLeCalme(const QWidget& fenetre)
{
    if (!m_x)
        return false;
    int avant = -1;
    // Stops when a full round adds no journal entry; after 10 rounds a window that keeps changing
    // yields false.
    for (int tour = 0; tour < 10; ++tour) {
        if (!allerRetourProgramme(fenetre) || !allerRetourGestionnaire())
            return false;
        const int n = nombreEvenements();
        // avant starts at -1, so the first round never counts as calm.
        if (n == avant)
            return true;
        avant = n;
    }
    return false;
}

bool ReleveX::cadreDitAvantLaCarte()
{
    if (!m_x)
        return false;
    const xcb_window_t w = xcb_generate_id(m_x);
    xcb_create_window(m_x, XCB_COPY_FROM_PARENT, w, m_racine, 0, 0, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const auto atome = [this](const char* nom) {
        const std::unique_ptr<xcb_intern_atom_reply_t, Libre> r(xcb_intern_atom_reply(
            m_x, xcb_intern_atom(m_x, 0, static_cast<uint16_t>(std::strlen(nom)), nom), nullptr));
        return r ? r->atom : XCB_ATOM_NONE;
    };
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = w;
    m.type = atome("_NET_REQUEST_FRAME_EXTENTS");
    // The request goes to the root with these masks so that a window manager selecting
    // SubstructureRedirect there receives it.
    xcb_send_event(m_x, 0, m_racine, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    // Once the window manager has dealt with the request, it has stated
    // the frame, or never will.
    bool dit = false;
    if (allerRetourGestionnaire()) {
        const std::unique_ptr<xcb_get_property_reply_t, Libre> r(xcb_get_property_reply(
            m_x, xcb_get_property(m_x, 0, w, atome("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr));
        // Counts as stated only when the reply is a CARDINAL property of exactly four 32-bit
        // values, which is 16 bytes.
        dit = r && r->type == XCB_ATOM_CARDINAL && xcb_get_property_value_length(r.get()) == 16;
    }
    xcb_destroy_window(m_x, w);
    xcb_flush(m_x);
    return dit;
}

std::uint32_t ReleveX::cadreDe(const QWidget& fenetre)
{
    xcb_window_t w = static_cast<xcb_window_t>(fenetre.winId());
    // Climbs parents until it reaches the root's child, the frame if the window was reparented or
    // else the window itself; a failed query or more than 16 levels gives 0.
    for (int profondeur = 0; profondeur < 16; ++profondeur) {
        const std::unique_ptr<xcb_query_tree_reply_t, Libre> arbre(
            xcb_query_tree_reply(m_x, xcb_query_tree(m_x, w), nullptr));
        if (!arbre)
            return 0;
        if (arbre->parent == m_racine)
            return w;
        w = arbre->parent;
    }
    return 0;
}

QList<QRect> ReleveX::placesDepuisLaCarte(const QWidget& fenetre)
{
    if (!m_x)
        return {};
    const auto i = m_cadres.constFind(cadreDe(fenetre));
    if (i == m_cadres.cend())
        return {};
    QList<QRect> places;
    for (const Evenement& e : i->journal) {
        // Each map entry restarts the list, so the first place is where the frame last appeared
        // and later ones are its moves after that.
        if (e.carte)
            places.clear();
        places.append(e.place);
    }
    return places;
}
