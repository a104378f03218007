#pragma once

// A step of a procedure that goes on with the next statement after an
// error: the error ends the step only.

#include <exception>

template <class F> void Etape(F&& etape)
{
    try {
        etape();
    } catch (const std::exception&) {
    }
}
