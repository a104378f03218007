#pragma once

#include <exception>

// Runs one step of a handler that goes on after any error: a failure is
// skipped and the next step runs.
template <class F> void SansArret(F&& etape)
{
    try {
        etape();
    } catch (const std::exception&) {
    }
}
