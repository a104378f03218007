#pragma once

// The windows of the open competition: the match grid and every window that
// stays open beside the main window while a competition is open (the
// windows the grid leaves open, the stopwatch, the letters...). Each shows
// the competition open when it opened and writes through the shared file
// numbers, so the competition never changes under them: whatever changes
// the open competition first closes them here, each through its own
// closing, and gives up when one of them stays open.
//
// A window registers itself when it shows (again): the last registered is
// the first closed, so a window opened from the grid closes before it.

#include <QWidget>

#include <functional>

// How the window closes as its user closes it (its close box when empty),
// and whether it is still open (shown, when empty: a window hidden for a
// while but still at work says so here).
struct FermetureFenetre
{
    std::function<void()> fermer;
    std::function<bool()> ouverte;
};

// Registers `fenetre` as a window of the open competition, or moves it to
// the end of the list when it is already there (with its new closing).
void InscrireFenetreCompetition(QWidget* fenetre, FermetureFenetre fermeture = {});

// Whether a window of the open competition is open, `sauf` apart.
bool FenetresCompetitionOuvertes(const QWidget* sauf = nullptr);

// Closes every window of the open competition but `sauf`, the last
// registered first, each through its own closing (its questions asked as
// when its user closes it). True when none is left open. False as soon as
// one stays open (its user chose to stay): the windows not closed yet stay
// as they are, and the one that stayed is brought to the front.
bool FermerFenetresCompetition(const QWidget* sauf = nullptr);
