// The match grid reaching a standings screen beside it: must not build.
#include "standings/FCLASS.h"
