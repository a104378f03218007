/*
 * Registers the four standings screens by name so other screens can open them; "Bonus" goes
 * through InstallerEcranBonus, which opens without its refresh button.
 */
#include "standings/EcransClassements.h"

#include "platform/Ecrans.h"
#include "standings/Bonus.h"
#include "standings/FCLASS.h"
#include "standings/classg.h"
#include "standings/tridi.h"

void InstallerEcransClassements()
{
    InstallerEcran(QStringLiteral("FCLASS"), [](QWidget* appelant) { AfficherFCLASS(appelant); });
    InstallerEcran(QStringLiteral("classg"), [](QWidget* appelant) { AfficherClassementGeneral(appelant); });
    InstallerEcran(QStringLiteral("tridi"), [](QWidget* appelant) { AfficherTrisDivers(appelant); });
    InstallerEcranBonus();
}
