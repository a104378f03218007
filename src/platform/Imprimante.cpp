#include "platform/Imprimante.h"

#include <QPrinter>

QPrinter& ImprimanteCourante()
{
    // Made on first use and kept to the end: the print plugins it holds
    // must not be released after the application is gone.
    static QPrinter* imprimante = new QPrinter(QPrinter::HighResolution);
    return *imprimante;
}
