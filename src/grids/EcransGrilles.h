#pragma once

// The screens of the groups and of the free final phases, installed under
// the names the other screens open them by.

void InstallerEcransGrilles();
