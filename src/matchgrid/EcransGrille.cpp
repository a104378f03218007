#include "matchgrid/EcransGrille.h"

#include "matchgrid/jx.h"
#include "platform/Ecrans.h"

void InstallerEcransGrille()
{
    InstallerEcran(QStringLiteral("jx"), [](QWidget*) { LeJx().afficher(); });
}
