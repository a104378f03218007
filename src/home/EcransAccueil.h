#pragma once

// The screens of the main window's folder that other screens open by name
// (platform/Ecrans.h): "frmForm" (the main window shown again, with its
// return) and "apropo" (the about box, modal).
void InstallerEcransAccueil();
