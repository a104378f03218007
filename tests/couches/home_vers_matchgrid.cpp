// The main window's folder reaching the match grid beside it: must not build.
#include "matchgrid/jx.h"
