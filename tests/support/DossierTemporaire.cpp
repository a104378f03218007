#include "support/DossierTemporaire.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Reglages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// With PEL_COPIE_DOSSIERS set, every test folder is copied there before it
// goes (one folder a test, numbered in the order they close), so that the
// files two builds of the program write can be compared byte for byte.
void CopierPourComparaison(const QString& source)
{
    const QString racine = qEnvironmentVariable("PEL_COPIE_DOSSIERS");
    if (racine.isEmpty())
        return;
    const testing::TestInfo* essai = testing::UnitTest::GetInstance()->current_test_info();
    const QString nom = essai ? QString::fromUtf8(essai->test_suite_name()) + u'.' + QString::fromUtf8(essai->name())
                              : QStringLiteral("hors_essai");
    int n = 0;
    QString cible;
    do
        cible = racine + u'/' + nom + u'/' + QString::number(++n);
    while (QFileInfo::exists(cible));
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString copie = cible + u'/' + QDir(source).relativeFilePath(f);
        QDir().mkpath(QFileInfo(copie).path());
        QFile::copy(f, copie);
    }
    QDir().mkpath(cible);
}

} // namespace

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
    CopierPourComparaison(m_dir.path());
}

DossiersUtilisateur::DossiersUtilisateur()
{
    DossierCourant = competitions();
}

QString DossiersUtilisateur::dossier(const QString& nom) const
{
    const QString d = m_dir.path() + u'/' + nom;
    QDir().mkpath(d);
    return d;
}
