#pragma once

// The standings screens opened by name (platform/Ecrans.h): "FCLASS" (the
// group standings), "classg" (the general classification) and "tridi" (the
// team rankings), each shown modally over the screen that opens it.
void InstallerEcransClassements();
