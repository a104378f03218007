/*
 * Gathers the installers of every screen group of the program into one function that calls them
 * one after another. Each call belongs to another part of the program; nothing here holds state or
 * reads a result, so the function only fixes which screens exist and in what order they are
 * installed.
 */
#include "app/EcransDuProgramme.h"

#include "clubs/EcransClubs.h"
#include "grids/EcransGrilles.h"
#include "home/EcransAccueil.h"
#include "home/apropo.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "mail/LRelance.h"
#include "matchgrid/EcransGrille.h"
#include "output/FMat.h"
#include "output/Imprit2.h"
#include "output/Requete.h"
#include "output/config2.h"
#include "parameters/EcransParametres.h"
#include "players/EcransJoueurs.h"
#include "reports/EcransPalmares.h"
#include "reports/Globa.h"
#include "reports/bilan.h"
#include "standings/EcransClassements.h"

// InstallerChronometre takes no argument here, unlike the fuzz targets, which pass it a fixed
// clock function.
void InstallerEcransDuProgramme()
{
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
    InstallerChronometre();
    InstallerMatchEnCours();
}
