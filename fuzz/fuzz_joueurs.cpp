// The player files: the first byte chooses JoueursButeurs (even) or
// JoueursButeurs2 (odd), the rest replaces that file of a competition made
// by the creation, then opened and taken through to its standings.
#include "Harnais.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    harnais::Preparer();
    const QString nom = data[0] % 2 == 0 ? QStringLiteral("JoueursButeurs") : QStringLiteral("JoueursButeurs2");
    harnais::OuvrirAvecFichier(nom, harnais::Octets(data + 1, size - 1), data[0] / 2u);
    return 0;
}
