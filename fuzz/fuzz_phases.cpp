// The match file of a final phase (the first one after the groups): a
// competition made by the creation, that file replaced by the input, opened
// and taken through to its standings.
#include "Harnais.h"

#include "core/Competition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer();
    const unsigned choix = static_cast<unsigned>(size);
    const int groupes = choix % 7 + 1 == 3 ? 2 : 4;
    harnais::OuvrirAvecFichier(NomFichierGroupe(groupes + 1), harnais::Octets(data, size), choix);
    return 0;
}
