#pragma once

// The former name of core/TablesSurDisque.h, for the files that still
// include it.
#include "core/TablesSurDisque.h"
