#pragma once

// A count of the writes made through the data files' layer (core/Fichiers.h).

#include <QtGlobal>

namespace Fichiers {

// How many writes and rebuilds went through the layer since the program
// started: a reader that keeps what it read knows nothing was written since.
quint64 Ecritures();

} // namespace Fichiers
