#include "platform/Son.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The program's own player: where no sound device answers (as here), it
// stays silent and reports nothing, whatever it is asked.
TEST(Son, LeLecteurDuProgrammeResteMuetSansErreur)
{
    LecteurSon& l = LeLecteurSon();
    const QString son = QStringLiteral(PEL_SOURCE_DATA_DIR "/SOUND16.WAV");
    l.jouerEnBoucle(son);
    QCoreApplication::processEvents();
    l.arreter();
    EXPECT_FALSE(l.enCours());
    QTemporaryDir d;
    EXPECT_TRUE(l.jouerUneFois(d.filePath(QStringLiteral("absent.wav"))));
    QCoreApplication::processEvents();
    l.arreter();
    EXPECT_FALSE(l.enCours());
}

// A player installed in its place takes every request until it is removed.
TEST(Son, UnLecteurInstalleRemplaceCeluiDuProgramme)
{
    struct Muet final : LecteurSon
    {
        int demandes = 0;
        void jouerEnBoucle(const QString&) override { ++demandes; }
        bool jouerUneFois(const QString&) override { return ++demandes > 0; }
        void arreter() override {}
        bool enCours() const override { return false; }
    } muet;
    InstallerLecteurSon(&muet);
    EXPECT_EQ(&LeLecteurSon(), &muet);
    LeLecteurSon().jouerEnBoucle(QStringLiteral("x.wav"));
    EXPECT_EQ(muet.demandes, 1);
    InstallerLecteurSon(nullptr);
    EXPECT_NE(&LeLecteurSon(), &muet);
}
