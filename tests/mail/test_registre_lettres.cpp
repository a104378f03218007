// The letters window reached from the club register of the open
// competition.
#include "clubs/EssaiClubs.h"
#include "mail/LRelance.h"
#include "platform/Ecrans.h"

#include <QListWidget>

TEST_F(EcranClubs, LeBoutonMailingsOuvreLesLettresSurLesClubsDeLaCompetition)
{
    ecrireCartes({carte(QStringLiteral("Rennes")), carte(QStringLiteral("Lorient"))});
    InstallerLettres();
    LesClubs& r = ouvrir();
    ASSERT_EQ(r.bt[18]->text(), QStringLiteral("Mailings"));
    ASSERT_TRUE(r.bt[18]->isEnabled());

    QTest::mouseClick(r.bt[18], Qt::LeftButton);
    std::unique_ptr<LRelance> w(LettresExistantes());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(r.isVisible());   // modeless: the register stays
    ASSERT_EQ(w->l->nombreLignes(), 2);
    EXPECT_EQ(w->l->texte(1, 1), QStringLiteral("Lorient"));
    EXPECT_EQ(w->l->texte(2, 1), NomCompetition);
    EXPECT_EQ(w->l->texte(3, 1), QStringLiteral("2"));
    // The register's own file is left alone.
    EXPECT_EQ(registre().size(), 2 * FicheClub::Longueur);
    w.reset();
    InstallerEcran(QStringLiteral("LRelance"), {});
}
