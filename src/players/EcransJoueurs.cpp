#include "players/EcransJoueurs.h"

#include "platform/Ecrans.h"
#include "players/classbut.h"

void InstallerEcransJoueurs()
{
    InstallerEcran(QStringLiteral("classbut"), AfficherClassbut);
}
