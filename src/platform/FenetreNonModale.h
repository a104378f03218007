#pragma once

// A window shown modeless beside the screen that opens it (the match grid):
// deleted when it closes, and closed when that screen hides (the
// competition closes). The window keeps its caller (`memoire`) and asks,
// in its event filter, whether the caller has just hidden. It is a window
// of the open competition (platform/FenetresCompetition.h).

#include "platform/FenetresCompetition.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>

inline void PreparerNonModale(QDialog* fenetre, QWidget* appelant, QPointer<QWidget>& memoire)
{
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setWindowFlag(Qt::Window, true);
    fenetre->setModal(false);
    InscrireFenetreCompetition(fenetre);
    if (appelant) {
        memoire = appelant;
        appelant->installEventFilter(fenetre);
    }
}

// Whether event `e` of object `o` is the hiding of the caller of `fenetre`
// while it is shown: the window should close.
inline bool AppelantCache(const QWidget* fenetre, const QPointer<QWidget>& appelant, const QObject* o,
                          const QEvent* e)
{
    return o == appelant && e->type() == QEvent::Hide && !e->spontaneous() && fenetre->isVisible();
}
