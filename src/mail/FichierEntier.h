#pragma once

#include <QByteArray>
#include <QString>

namespace Fichiers {

// The whole content of a regular file, read from the start without creating
// it. Empty when the file is missing, is no regular file (a folder, a
// device, a pipe), cannot be read, or is empty.
QByteArray LireFichier(const QString& chemin);

} // namespace Fichiers
