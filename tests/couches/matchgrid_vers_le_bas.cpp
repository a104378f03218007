// A match grid source reaching its own folder and every layer below: builds.
#include "core/Etat.h"
#include "engine/Phases.h"
#include "matchgrid/jx.h"
#include "platform/Ecrans.h"

bool SondeGrille()
{
    return EcranInstalle(QStringLiteral("FCLASS")) && GroupeCourant > 0;
}
