#pragma once

// A window that keeps a copy of records (the match grid, the custom grid,
// the officials window) takes in what other windows saved, its news, when
// its user comes back to it: the same way for all of them.
//
// Without values typed and not saved, it is filled again from the disk.
// With some, it is filled again around them, unless the other window
// changed the same values (then its save question decides), or took away
// records the values were typed for: then the values stay on screen, still
// to be saved, and the window says so once. Coming back again says nothing
// more while the same records are gone; the user's own save says it again.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QObject;

// What became of the typed values as the window was filled again around
// them.
struct RepriseSaisies
{
    enum class Issue {
        Reprises,     // filled again, the values on screen over the disk's records
        MemesValeurs, // another window changed what was typed here: nothing filled
        Disparues,    // records the values were typed for are gone: nothing filled
    };
    Issue issue = Issue::Reprises;
    // Disparues: what the window says of the records gone.
    QString disparues;
};

struct NouvellesDUneFenetre
{
    // Optional: the bytes of the records the window was filled with (none
    // when it may show less than the disk holds) and those the disk holds
    // now. The same: the news leaves the window as it is, and `vues` marks
    // it as seen.
    std::optional<QByteArray> octetsCharges;
    std::function<QByteArray()> octetsDisque;
    std::function<void()> vues;
    // The window holds values typed and not saved.
    bool modifiee = false;
    // Fills the window again around them (called only when `modifiee`).
    std::function<RepriseSaisies()> reprendre;
    // The window's save question, then its fill from the disk; false when
    // the typed values stay on screen.
    std::function<bool()> demanderPuisRemplir;
    // What becomes of the values of records gone, said after their names.
    QString valeursGardees;
};

// Takes the news in for `fenetre`; `dites` holds what it last said of
// records gone (its save's refusal sets it too). True when the window
// shows the disk's records, its values typed around them.
bool SuivreNouvellesAutourDesSaisies(QObject* fenetre, const NouvellesDUneFenetre& f, QString& dites);
