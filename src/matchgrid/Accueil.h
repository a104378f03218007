#pragma once

// What the match grid needs of the main window: the names its list of
// competitions shows (without the folder suffix), and its return when the
// match grid closes. The main window sets both when it is made.

#include <QStringList>

#include <functional>

inline std::function<QStringList()> CompetitionsAccueil;
inline std::function<void()> RetourAccueil;
