#pragma once

// A modal screen (or dialog) lives on the heap while it runs. The window
// under it may be deleted while it is open (a timer, another window that
// closes it) and deletes it then, as its child: a screen on the stack would
// be destroyed a second time when its function returns. Here the screen is
// held by a guarded pointer across its loop and read, then deleted, only
// while it still exists.
//
//     ExecuterModal(new Modif(parent), [](Modif& m) { return m.Form_Load(); });
//     ExecuterModal(new apercu(*this, this), [](apercu& a) { a.Form_Load(); },
//                   [&](apercu& a, int) { ... read a ... });
//
// While it is made ready, the screen is not yet the child of the window
// under it: a preparation may show a box (a file that cannot be read), and
// that window may be deleted meanwhile without taking the screen from under
// the preparation's feet. The screen is then shown only over a window still
// there; a preparation that holds widgets of that window checks them after
// its boxes.
//
// The caller that goes on after the screen has closed (a handler of the
// window under it) checks that its own window is still there.

#include <QDialog>
#include <QPointer>

#include <optional>
#include <type_traits>

// The step that does nothing: the default preparation and reading.
struct RienAFaire
{
    template <class... A> void operator()(A&&...) const {}
};

// Runs `ecran`, just made with new over the window under it. `preparer(E&)`
// runs first; when it returns a bool, false deletes the screen unshown, and
// so does a window under it deleted meanwhile. `lire(E&, int resultat)` runs
// once the screen has closed, if it still exists; then the screen is
// deleted, if it still exists. Returns what exec() returned, or nothing
// when the screen was not shown or was deleted while it ran.
template <class E, class Preparer = RienAFaire, class Lire = RienAFaire>
std::optional<int> ExecuterModal(E* ecran, Preparer&& preparer = {}, Lire&& lire = {})
{
    static_assert(std::is_base_of_v<QDialog, E>, "un écran modal est une QDialog");
    const QPointer<E> e(ecran);
    const QPointer<QWidget> dessous(ecran->parentWidget());
    const bool surUneFenetre = !dessous.isNull();
    if (surUneFenetre)
        ecran->setParent(nullptr, ecran->windowFlags());
    bool pret = true;
    if constexpr (std::is_same_v<std::invoke_result_t<Preparer, E&>, bool>)
        pret = preparer(*e);
    else
        preparer(*e);
    if (!e)
        return std::nullopt;
    if (!pret || (surUneFenetre && !dessous)) {
        delete e.data();
        return std::nullopt;
    }
    if (surUneFenetre)
        e->setParent(dessous.data(), e->windowFlags());
    const int resultat = e->exec();
    if (!e)
        return std::nullopt;
    lire(*e, resultat);
    delete e.data();
    return resultat;
}
