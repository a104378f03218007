/*
 * Registers the three player screens under the names other screens open them by, each name paired
 * with its show function.
 */
#include "players/EcransJoueurs.h"

#include "platform/Ecrans.h"
#include "players/Buteurs2.h"
#include "players/Evenements.h"
#include "players/classbut.h"

void InstallerEcransJoueurs()
{
    InstallerEcran(QStringLiteral("classbut"), AfficherClassbut);
    InstallerEcran(QStringLiteral("Buteurs2"), AfficherButeurs2);
    InstallerEcran(QStringLiteral("Evenements"), AfficherEvenements);
}
