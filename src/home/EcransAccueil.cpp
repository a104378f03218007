/*
 * Binds each screen name to a callable: "frmForm" ignores the calling widget, while "apropo" hands
 * it to AfficherAPropos.
 */
#include "home/EcransAccueil.h"

#include "home/apropo.h"
#include "home/frmForm.h"
#include "platform/Ecrans.h"

void InstallerEcransAccueil()
{
    InstallerEcran(QStringLiteral("frmForm"), [](QWidget*) { RetourFrmForm(); });
    InstallerEcran(QStringLiteral("apropo"), [](QWidget* appelant) { AfficherAPropos(appelant); });
}
