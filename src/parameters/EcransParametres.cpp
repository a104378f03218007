#include "parameters/EcransParametres.h"

#include "parameters/param.h"
#include "platform/Ecrans.h"

void InstallerEcransParametres()
{
    InstallerEcran(QStringLiteral("param"), AfficherParam);
}
