#pragma once

// Installs the honours board ("Palma") and the total view ("PalmaTotal")
// under their names, for the match grid and the general classification.
void InstallerEcransPalmares();
