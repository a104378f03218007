/*
 * Registers the parameters window and the predefined-lists window under their screen names, so
 * that other screens can open them.
 */
#include "parameters/EcransParametres.h"

#include "parameters/optld.h"
#include "parameters/param.h"
#include "platform/Ecrans.h"

void InstallerEcransParametres()
{
    InstallerEcran(QStringLiteral("param"), AfficherParam);
    InstallerEcran(QStringLiteral("optld"), AfficherListesPredefinies);
}
