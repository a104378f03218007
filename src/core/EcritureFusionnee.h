#pragma once

// The save of a window that keeps a copy of a record: only the fields its
// user changed go to the disk, into the record as the disk holds it now, so
// that what another window saved meanwhile stays.

#include "core/DonneesModifiees.h"
#include "core/Encodage.h"
#include "core/Fichiers.h"

// Record n of open file `numero`: the fields of `modifie` that differ from
// `charge` (the record as the window loaded it) written over the record as
// the disk holds it now. A record the file does not hold yet is written
// whole; one the merge leaves as it is, not at all. Returns the record as
// the disk holds it afterwards. Failures pass to the caller.
template <class R> R EcrireChampsModifies(int numero, qint64 n, const R& charge, const R& modifie)
{
    const bool present = n <= Fichiers::NombreEnregistrements(numero);
    const QByteArray disque = present ? Fichiers::LireOctets(numero, n) : QByteArray();
    const QByteArray fusion = FusionnerEnregistrement(charge, modifie, disque);
    if (!present || fusion != disque)
        Fichiers::EcrireOctets(numero, n, fusion);
    R r;
    DecoderEnregistrement(r, fusion);
    return r;
}
