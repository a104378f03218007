#pragma once

// The screens of the clubs that other screens open by name
// (platform/Ecrans.h): the club register "LesClubs" and the date picker
// "Cale". Installed at start, before any screen that opens them is made.
void InstallerEcransClubs();
