// An engine source that reaches the platform layer above it: must not build.
#include "platform/Grille.h"
