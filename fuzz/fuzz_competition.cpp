// A whole competition folder built from the input, opened and taken through
// to its standings (the input's layout: harnais::DecoderConteneur).
#include "Harnais.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harnais::Preparer();
    harnais::OuvrirJusquAuxClassements(harnais::DecoderConteneur(data, size));
    return 0;
}
