#pragma once

// The screens of the players that other screens open by name
// (platform/Ecrans.h): the player rankings "classbut", the entry screen
// of player and team counters "Buteurs2" and the line-ups "Evenements". Installed at start, before any
// screen that opens them is made.
void InstallerEcransJoueurs();
