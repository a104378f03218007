// The match file of group 1. ("Groupe01"): a competition made by the creation, this
// file replaced by the input, opened and taken through to its standings.
#include "Harnais.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer();
    harnais::OuvrirAvecFichier(QStringLiteral("Groupe01"), harnais::Octets(data, size), static_cast<unsigned>(size));
    return 0;
}
