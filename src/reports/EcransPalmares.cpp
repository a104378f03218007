/*
 * Registers the honours board and its total view under their screen names, so other screens can
 * open them.
 */
#include "reports/EcransPalmares.h"

#include "platform/Ecrans.h"
#include "reports/Palma.h"
#include "reports/PalmaTotal.h"

void InstallerEcransPalmares()
{
    InstallerEcran(QStringLiteral("Palma"), AfficherPalma);
    InstallerEcran(QStringLiteral("PalmaTotal"), AfficherPalmaTotal);
}
