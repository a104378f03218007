#pragma once

// What the X server shows of the program's windows, as it happens: the
// frame the window manager puts round each window (a child of the root
// window) is followed from its creation, each of its moves and resizes
// and its mapping noted in the order the X server made them, through a
// connection of the test's own.
//
// The end of an observation is an event the test causes, never a delay:
// a request the window manager answers (it has then dealt with all that
// came before it), and a message the program's event loop takes in (it
// has then dispatched all that came before it).

#include <QHash>
#include <QList>
#include <QRect>

#include <cstdint>

class QWidget;
struct xcb_connection_t;

class ReleveX
{
public:
    // Starts following, before the windows to follow open.
    ReleveX();
    ~ReleveX();
    ReleveX(const ReleveX&) = delete;
    ReleveX& operator=(const ReleveX&) = delete;

    bool pret() const { return m_x != nullptr; }

    // Waits until the window manager and the program have both dealt with
    // everything the other did: rounds through both, until a round sees
    // nothing new. False if one of them never answers, or the frames keep
    // changing.
    bool attendreLeCalme(const QWidget& fenetre);

    // Whether the window manager states the frame it will draw round a
    // window before it maps it, when asked (_NET_REQUEST_FRAME_EXTENTS):
    // asked here for a window of the test's own.
    bool cadreDitAvantLaCarte();

    // The places a window's frame took on the screen (its outer edges,
    // borders included), from the last time it was mapped on: the first is
    // where it appeared. Empty when it has no frame, or none mapped.
    QList<QRect> placesDepuisLaCarte(const QWidget& fenetre);

private:
    struct Evenement
    {
        bool carte;   // mapped (else moved or resized)
        QRect place;
    };
    struct Cadre
    {
        QRect place;
        bool montre = false;
        QList<Evenement> journal;
    };

    // The frame an event the root window receives tells of, if followed.
    Cadre* cadreSuivi(std::uint32_t evenement, std::uint32_t fenetre);
    void noter(const void* evenement);
    // Reads every event until the dummy window is configured at x.
    bool lireJusquA(int x);
    bool allerRetourGestionnaire();
    bool allerRetourProgramme(const QWidget& fenetre);
    std::uint32_t cadreDe(const QWidget& fenetre);
    int nombreEvenements() const;

    xcb_connection_t* m_x = nullptr;
    std::uint32_t m_racine = 0;
    std::uint32_t m_temoin = 0;   // unmapped: the window manager configures it on request
    std::uint32_t m_message = 0;  // the atom of the message to the program
    int m_tour = 0;
    QHash<std::uint32_t, Cadre> m_cadres;
};
