/*
 * Registers AfficherPhasesLibres, AfficherLesGroupes and AfficherPerso with InstallerEcran under
 * the names that other screens use to open them.
 */
#include "grids/EcransGrilles.h"

#include "grids/LesGroupes.h"
#include "grids/Ph_Libre.h"
#include "grids/perso.h"
#include "platform/Ecrans.h"

void InstallerEcransGrilles()
{
    InstallerEcran(QStringLiteral("Ph_Libre"), AfficherPhasesLibres);
    InstallerEcran(QStringLiteral("LesGroupes"), AfficherLesGroupes);
    InstallerEcran(QStringLiteral("perso"), AfficherPerso);
}
