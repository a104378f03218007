#include "support/DossierTemporaire.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Reglages.h"

DossierTemporaire::DossierTemporaire()
{
    DossierProgramme = m_dir.path();
    // The files the program only reads come from the repository's data.
    DossierLivres = QStringLiteral(PEL_SOURCE_DATA_DIR);
    DossierCourant = m_dir.path();
    CheminCompetition = m_dir.path();
    RedirigerReglages(m_dir.path() + QStringLiteral("/Reglages.ini"));
}

DossierTemporaire::~DossierTemporaire()
{
    Fichiers::FermerTout();
    // The competition this test held goes with its folder.
    if (CompetitionPrise().startsWith(m_dir.path()))
        LacherCompetition();
    if (Fichiers::DossierLectureSeule().startsWith(m_dir.path()))
        Fichiers::DefinirDossierLectureSeule(QString());
    CompetitionLectureSeule = false;
    RedirigerReglages(QString());
}
