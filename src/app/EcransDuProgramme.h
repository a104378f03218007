#pragma once

// Every screen the program opens by name (platform/Ecrans.h), installed in
// one place: the program calls it at start, and the tests that open the
// program's screens call it too, so that a screen added here is there for
// both.

void InstallerEcransDuProgramme();
