/*
 * Registers each clubs screen by its name with the function that shows it, so other screens can
 * open it by that name once this has run at start.
 */
#include "clubs/EcransClubs.h"

#include "clubs/Arbitrage.h"
#include "clubs/Cale.h"
#include "clubs/Effectifs.h"
#include "clubs/LesClubs.h"
#include "clubs/Transf.h"
#include "platform/Ecrans.h"

void InstallerEcransClubs()
{
    InstallerEcran(QStringLiteral("LesClubs"), AfficherLesClubs);
    InstallerEcran(QStringLiteral("Cale"), AfficherCale);
    InstallerEcran(QStringLiteral("Arbitrage"), AfficherArbitrage);
    InstallerEcran(QStringLiteral("Effectifs"), AfficherEffectifs);
    InstallerEcran(QStringLiteral("Transf"), AfficherTransf);
}
