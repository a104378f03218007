// The match grid and the general classification reach the honours board and
// the total view by name: their buttons are enabled once the screens are
// installed, and open them modally.

#include "matchgrid/EssaiJx.h"

#include "platform/Ecrans.h"
#include "reports/EcransPalmares.h"
#include "reports/Palma.h"
#include "reports/PalmaTotal.h"
#include "standings/classg.h"
#include "support/Declencher.h"
#include "support/FenetreModale.h"

#include <QPushButton>
#include <QTest>

namespace {

// Fixture on the match-grid fixture; its teardown installs both honours screens again with empty
// entries, so a later test starts with them absent.
class PalmaresDepuisLaGrille : public EcranJx
{
protected:
    void TearDown() override
    {
        InstallerEcran(QStringLiteral("Palma"), {});
        InstallerEcran(QStringLiteral("PalmaTotal"), {});
        EcranJx::TearDown();
    }
};

} // namespace

TEST_F(PalmaresDepuisLaGrille, LesBoutons16Et32OuvrentLePalmaresEtLaVueTotale)
{
    creer(1, 2, 4);
    // Before InstallerEcransPalmares, buttons 16 and 32 of a freshly opened grid are disabled.
    jx& sans = ouvrir();
    EXPECT_FALSE(sans.Bt[16]->isEnabled());
    EXPECT_FALSE(sans.Bt[32]->isEnabled());

    InstallerEcransPalmares();
    // The grid is opened again after installing, and the enabled state is checked on this new one.
    jx& e = ouvrir();
    ASSERT_TRUE(e.Bt[16]->isEnabled());
    ASSERT_TRUE(e.Bt[32]->isEnabled());
    QString titre;
    // The watcher runs while the modal window is open: it reads the title cell and closes the
    // window, which lets declencher return.
    PendantLaFenetreModale<Palma> palma([&](Palma& p) {
        titre = p.G1->texte(1, 1);
        p.close();
    });
    // "Bt_16" is the button's object name, so declencher reaches it by name.
    declencher(e, "Bt_16");
    EXPECT_TRUE(palma.vue);
    EXPECT_EQ(titre, QStringLiteral("Palmarès   -  ") + NomCompetition);

    QString rangs;
    PendantLaFenetreModale<PalmaTotal> vue([&](PalmaTotal& p) {
        rangs = p.G1->texte(1, -1000);
        p.close();
    });
    declencher(e, "Bt_32");
    EXPECT_TRUE(vue.vue);
    EXPECT_EQ(rangs, QStringLiteral("Rangs"));
}

TEST_F(PalmaresDepuisLaGrille, LeClassementGeneralOuvreLePalmares)
{
    creer(1, 2, 4);
    InstallerEcransPalmares();
    // The general classification is built directly, without the grid; its first button opens the
    // honours board modally too.
    classg g;
    ASSERT_TRUE(g.xpButton1->isEnabled());
    PendantLaFenetreModale<Palma> palma([](Palma& p) { p.close(); });
    QTest::mouseClick(g.xpButton1, Qt::LeftButton);
    EXPECT_TRUE(palma.vue);
}
