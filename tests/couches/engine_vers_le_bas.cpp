// An engine source reaching its own folder and core: builds.
#include "core/Etat.h"
#include "engine/Phases.h"

int SondeEngine()
{
    return GroupeCourant;
}
