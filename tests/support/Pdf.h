#pragma once

// Reading back what the program printed to a PDF file.

#include <QString>

// The number of pages of a PDF file (its page objects); -1 when the file
// cannot be read.
int NombrePagesPdf(const QString& chemin);
