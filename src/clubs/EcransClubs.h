#pragma once

// The screens of the clubs that other screens open by name
// (platform/Ecrans.h): the club register "LesClubs", the date picker
// "Cale" and the officials of every match "Arbitrage". Installed at start, before any screen that opens them is made.
void InstallerEcransClubs();
