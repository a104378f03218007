#pragma once

// The match grid opened by name (platform/Ecrans.h): "jx" loads it when it
// is not loaded, shows it and activates it.
void InstallerEcransGrille();
