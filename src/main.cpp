#include "clubs/EcransClubs.h"
#include "core/Demarrage.h"
#include "core/Etat.h"
#include "grids/EcransGrilles.h"
#include "home/EcransAccueil.h"
#include "home/apropo.h"
#include "home/frmForm.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "mail/LRelance.h"
#include "matchgrid/EcransGrille.h"
#include "output/FMat.h"
#include "output/Imprit2.h"
#include "output/Requete.h"
#include "output/config2.h"
#include "parameters/EcransParametres.h"
#include "platform/DialoguesQt.h"
#include "platform/Fenetres.h"
#include "platform/Polices.h"
#include "platform/TailleFenetre.h"
#include "players/EcransJoueurs.h"
#include "reports/bilan.h"
#include "reports/Globa.h"
#include "reports/EcransPalmares.h"
#include "standings/EcransClassements.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pelmaradine"));
    QApplication::setApplicationName(QStringLiteral("Pelmaradine"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    InstallerPolicesProgramme();
    InstallerTraductionsQt();
    InstallerDialoguesQt();
    // Every window opens inside the screen's work area.
    InstallerAjustementFenetres();

    // Every screen other screens open by name.
    InstallerEcransAccueil();
    InstallerEcransGrille();
    InstallerEcransClassements();
    InstallerInitKELB();
    InstallerImprit2();
    InstallerEcransClubs();
    InstallerConfig2();
    InstallerFMat();
    InstallerRequete();
    InstallerLettres();
    InstallerEcransJoueurs();
    InstallerEcransParametres();
    InstallerEcransGrilles();
    InstallerBilan();
    InstallerGloba();
    InstallerEcransPalmares();

    Main();
    InstallerTouchesChrono();
    InstallerChronometre();
    InstallerMatchEnCours();

    // The program lives in the main window's event loop until it closes.
    frmForm fenetre;
    fenetre.show();
    return app.exec();
}
