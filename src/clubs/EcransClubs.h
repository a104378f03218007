#pragma once

// The screens of the clubs that other screens open by name
// (platform/Ecrans.h): the club register "LesClubs", the date picker
// "Cale", the officials of every match "Arbitrage", the squads "Effectifs"
// and the import of players "Transf". Installed at start, before any
// screen that opens them is made.
void InstallerEcransClubs();
