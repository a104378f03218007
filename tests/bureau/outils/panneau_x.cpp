// A desktop's panel, as a task bar is one: a dock window along one edge of
// a monitor that reserves its strip of the screen through the properties
// window managers read (_NET_WM_STRUT_PARTIAL, _NET_WM_STRUT). Once a
// window manager runs, it shows the panel, says "pret" on its standard
// output once the window manager has taken it in, then stays until it is
// stopped.
//
//   panneau_x <x> <y> <largeur> <hauteur> <bas|haut|gauche|droite>
//   panneau_x attendre [<x> <y> <largeur> <hauteur>]
//
// The rectangle is the panel's, on the X screen; the edge, that of its
// monitor it lies along. "attendre" only waits until a window manager runs
// (and, given a rectangle, states it as its work area), then ends.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Libre
{
    void operator()(void* p) const { std::free(p); }
};

xcb_atom_t Atome(xcb_connection_t* x, const char* nom)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, Libre> r(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(nom)), nom), nullptr));
    return r ? r->atom : XCB_ATOM_NONE;
}

int Erreur(const char* quoi)
{
    std::fprintf(stderr, "panneau_x : %s\n", quoi);
    return 1;
}

// The first values of a property of the root window, as 32-bit numbers.
std::vector<uint32_t> ProprieteRacine(xcb_connection_t* c, xcb_window_t racine, xcb_atom_t nom, xcb_atom_t genre)
{
    const std::unique_ptr<xcb_get_property_reply_t, Libre> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, racine, nom, genre, 0, 4), nullptr));
    if (!r || r->type != genre || r->format != 32)
        return {};
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    return std::vector<uint32_t>(v, v + xcb_get_property_value_length(r.get()) / 4);
}

// Waits until a window manager runs: it names its check window on the
// root window (and, with a work area given, states that one). Read again
// at each change of the root's properties, never after a delay.
bool AttendreGestionnaire(xcb_connection_t* c, xcb_window_t racine, const std::vector<uint32_t>& zone)
{
    const uint32_t masque = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, racine, XCB_CW_EVENT_MASK, &masque);
    const xcb_atom_t verification = Atome(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t travail = Atome(c, "_NET_WORKAREA");
    const auto pret = [&] {
        if (ProprieteRacine(c, racine, verification, XCB_ATOM_WINDOW).empty())
            return false;
        return zone.empty() || ProprieteRacine(c, racine, travail, XCB_ATOM_CARDINAL) == zone;
    };
    while (!pret()) {
        xcb_generic_event_t* e = xcb_wait_for_event(c);
        if (!e)
            return false;
        std::free(e);
    }
    const uint32_t aucun = 0;
    xcb_change_window_attributes(c, racine, XCB_CW_EVENT_MASK, &aucun);
    // Named, it may still be starting: it is ready once it has dealt with
    // a request (to configure a window it does not manage, which it grants).
    const xcb_window_t temoin = xcb_generate_id(c);
    const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, 0, temoin, racine, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &structure);
    const uint32_t x = static_cast<uint32_t>(-200);
    xcb_configure_window(c, temoin, XCB_CONFIG_WINDOW_X, &x);
    xcb_flush(c);
    bool configure = false;
    while (!configure) {
        xcb_generic_event_t* e = xcb_wait_for_event(c);
        if (!e)
            return false;
        configure = (e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY
                    && reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window == temoin;
        std::free(e);
    }
    xcb_destroy_window(c, temoin);
    xcb_flush(c);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]) == "attendre") {
        if (argc != 2 && argc != 6)
            return Erreur("usage : panneau_x attendre [<x> <y> <largeur> <hauteur>]");
        std::vector<uint32_t> zone;
        for (int i = 2; i < argc; ++i)
            zone.push_back(static_cast<uint32_t>(std::atoi(argv[i])));
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return Erreur("pas de serveur X");
        const bool pret = AttendreGestionnaire(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, zone);
        xcb_disconnect(c);
        return pret ? 0 : Erreur("le serveur X s'est arrêté");
    }
    if (argc != 6)
        return Erreur("usage : panneau_x <x> <y> <largeur> <hauteur> <bas|haut|gauche|droite>");
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int l = std::atoi(argv[3]);
    const int h = std::atoi(argv[4]);
    const std::string bord = argv[5];
    if (l <= 0 || h <= 0)
        return Erreur("taille nulle");

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return Erreur("pas de serveur X");
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!AttendreGestionnaire(c, ecran->root, {}))
        return Erreur("le serveur X s'est arrêté");
    const int largeurRacine = ecran->width_in_pixels;
    const int hauteurRacine = ecran->height_in_pixels;

    // The strut, from the edge of the whole X screen, over the panel's
    // stretch of that edge: left, right, top, bottom, then the start and
    // end of each.
    uint32_t strut[12] = {};
    if (bord == "bas") {
        strut[3] = static_cast<uint32_t>(hauteurRacine - y);
        strut[10] = static_cast<uint32_t>(x);
        strut[11] = static_cast<uint32_t>(x + l - 1);
    } else if (bord == "haut") {
        strut[2] = static_cast<uint32_t>(y + h);
        strut[8] = static_cast<uint32_t>(x);
        strut[9] = static_cast<uint32_t>(x + l - 1);
    } else if (bord == "gauche") {
        strut[0] = static_cast<uint32_t>(x + l);
        strut[4] = static_cast<uint32_t>(y);
        strut[5] = static_cast<uint32_t>(y + h - 1);
    } else if (bord == "droite") {
        strut[1] = static_cast<uint32_t>(largeurRacine - x);
        strut[6] = static_cast<uint32_t>(y);
        strut[7] = static_cast<uint32_t>(y + h - 1);
    } else {
        return Erreur("bord inconnu");
    }

    const xcb_window_t panneau = xcb_generate_id(c);
    const uint32_t valeurs[] = {0x3c3c46u, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panneau, ecran->root, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), static_cast<uint16_t>(l), static_cast<uint16_t>(h), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, ecran->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      valeurs);
    const xcb_atom_t cardinal = XCB_ATOM_CARDINAL;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panneau, Atome(c, "_NET_WM_STRUT_PARTIAL"), cardinal, 32, 12,
                        strut);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panneau, Atome(c, "_NET_WM_STRUT"), cardinal, 32, 4, strut);
    const xcb_atom_t dock = Atome(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panneau, Atome(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    const uint32_t touts = 0xFFFFFFFFu;   // on every desktop
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panneau, Atome(c, "_NET_WM_DESKTOP"), cardinal, 32, 1, &touts);
    // Its place, as a program that places itself (the window manager
    // keeps it there): flags USPosition | USSize | PPosition | PSize.
    uint32_t indications[18] = {};
    indications[0] = 1u | 2u | 4u | 8u;
    indications[1] = static_cast<uint32_t>(x);
    indications[2] = static_cast<uint32_t>(y);
    indications[3] = static_cast<uint32_t>(l);
    indications[4] = static_cast<uint32_t>(h);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panneau, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, indications);
    static const char nom[] = "Panneau";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panneau, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof nom - 1,
                        nom);
    static const char classe[] = "panneau\0Panneau";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panneau, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof classe,
                        classe);
    xcb_map_window(c, panneau);
    xcb_flush(c);

    // Mapped: the window manager has managed it (its struts are in its
    // work area from then on).
    bool pret = false;
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const bool carte = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(e);
        if (carte && !pret) {
            pret = true;
            std::printf("pret\n");
            std::fflush(stdout);
        }
    }
    xcb_disconnect(c);
    return 0;
}
