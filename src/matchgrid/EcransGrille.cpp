#include "matchgrid/EcransGrille.h"

#include "matchgrid/jx.h"
#include "platform/Ecrans.h"
#include "platform/TailleFenetre.h"

void InstallerEcransGrille()
{
    // The grid opens on the screen of the window it is opened from.
    InstallerEcran(QStringLiteral("jx"), [](QWidget* appelant) {
        OuvrirSurLEcranDe(&LeJx(), appelant);
        LeJx().afficher();
    });
}
