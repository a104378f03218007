#include "support/DossierTemporaire.h"

#include "core/Etat.h"
#include "core/Fichiers.h"

DossierTemporaire::DossierTemporaire()
{
    DossierProgramme = m_dir.path();
    DossierCourant = m_dir.path();
    CheminCompetition = m_dir.path();
}

DossierTemporaire::~DossierTemporaire()
{
    Fichiers::FermerTout();
}
