#pragma once

// The screens of the parameters that other screens open by name
// (platform/Ecrans.h): the parameters window "param" and the predefined
// lists "optld". Installed at start,
// before any screen that opens them is made.
void InstallerEcransParametres();
