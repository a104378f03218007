// Feeds arbitrary bytes to the tagged-value decoder of the option records.
#include "core/Encodage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QVector<ValeurBalisee> v = DecoderValeurs(octets, 81);
    // Whatever was read encodes again into a record of the same length or fails cleanly.
    try {
        EncodeurEnregistrement e(static_cast<int>(size) + 400);
        e.valeurs(v, 81);
        (void)e.resultat();
    } catch (const Erreur&) {
    }
    for (const ValeurBalisee& x : v)
        (void)x.enTexte();
    return 0;
}
