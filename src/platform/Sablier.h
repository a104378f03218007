#pragma once

// The hourglass pointer for a scope: shown while an operation works, the
// usual pointer again on every way out.

#include <QApplication>

class Sablier
{
public:
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};
