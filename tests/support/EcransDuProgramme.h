#pragma once

// Every screen the program opens by name, installed as the program installs
// them at start (the main window's, the match grid's and the standings' are
// installed by the tests' main already).

void InstallerEcransDuProgramme();
