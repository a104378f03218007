#pragma once

// The program's fonts. The windows and columns are sized in twips for an
// 8-point sans-serif font; the program draws with Liberation Sans (metric
// twin of Arial) at that size, whatever the desktop's default font, and the
// names the program gives its fonts ("Arial", "MS Sans Serif") are drawn
// with it too.

#include <QString>

class QFont;

// The family every window draws with.
QString FamillePolice();
// The program's font at `points` (8 unless a window says otherwise).
QFont PoliceProgramme(double points = 8);
// Sets the program's font as the application's font and maps the families
// the program names to it; call once the application exists, before any
// window is made.
void InstallerPolicesProgramme();
