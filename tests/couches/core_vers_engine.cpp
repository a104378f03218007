// A core source that reaches the engine above it: must not build.
#include "engine/Phases.h"
