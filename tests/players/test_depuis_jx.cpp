// The match grid reaches the player screens by name: its buttons are
// enabled once the screens are installed, and the entry screen opens on
// the two teams of the selected match.

#include "matchgrid/EssaiJx.h"

#include "engine/Recherches.h"
#include "platform/Ecrans.h"
#include "players/Buteurs2.h"
#include "players/EcransJoueurs.h"
#include "players/Evenements.h"
#include "players/classbut.h"
#include "support/Declencher.h"
#include "support/FenetreModale.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Each test starts with the player screens installed. TearDown registers the classbut, Buteurs2
// and Evenements screens with an empty entry before the base teardown, so a later test that wants
// one of them absent does not inherit it.
class JoueursDepuisLaGrille : public EcranJx
{
protected:
    void SetUp() override { InstallerEcransJoueurs(); }
    void TearDown() override
    {
        InstallerEcran(QStringLiteral("classbut"), {});
        InstallerEcran(QStringLiteral("Buteurs2"), {});
        InstallerEcran(QStringLiteral("Evenements"), {});
        EcranJx::TearDown();
    }
};

} // namespace

TEST_F(JoueursDepuisLaGrille, BoutonsDesSaisiesEtDuClassement)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    ASSERT_TRUE(e.Bt[4]->isEnabled());
    ASSERT_TRUE(e.Bt[5]->isEnabled());
    // With row 2 of the match grid active, columns 3 and 8 of that row hold the two team names,
    // and Buteurs2 is expected to preselect them as its left and right teams.
    e.G1->definirCelluleActive(3, 2);
    const QString a = TexteUtile(e.G1->texte(3, 2)), b = TexteUtile(e.G1->texte(8, 2));
    ASSERT_FALSE(a.isEmpty());

    QString gauche, droite;
    // The callback runs while the modal window is open. It reads the window's state and closes it
    // so that declencher returns; vue records that the window did appear.
    PendantLaFenetreModale<Buteurs2> saisies([&](Buteurs2& s) {
        gauche = s.EquipeChoisie(0);
        droite = s.EquipeChoisie(1);
        s.close();
    });
    // The button is found by its object name.
    declencher(e, "Bt_4");
    EXPECT_TRUE(saisies.vue);
    EXPECT_EQ(gauche, a);
    EXPECT_EQ(droite, b);

    QString titre;
    PendantLaFenetreModale<classbut> classement([&](classbut& w) {
        titre = w.Lbl->text();
        w.close();
    });
    declencher(e, "Bt_5");
    EXPECT_TRUE(classement.vue);
    EXPECT_EQ(titre, "Classement \"Buteurs\" du tournoi");
}

TEST_F(JoueursDepuisLaGrille, BoutonDesCompositionsSurLeMatchChoisi)
{
    // Evenements is emptied first, so the window opened here must show button 28 off. The second
    // window, opened after InstallerEcransJoueurs, shows it on.
    InstallerEcran(QStringLiteral("Evenements"), {});
    creer(1, 2, 4);
    jx& e = ouvrir();
    EXPECT_FALSE(e.Bt[28]->isEnabled());
    InstallerEcransJoueurs();
    jx& f = ouvrir();
    ASSERT_TRUE(f.Bt[28]->isEnabled());
    f.G1->definirCelluleActive(3, 2);
    const QString a = TexteUtile(f.G1->texte(3, 2)), b = TexteUtile(f.G1->texte(8, 2));
    // The current team is set to the right-hand team; the line-up window must then select it and
    // activate the row of the match a - b.
    NomEquipeCourante = b;

    QString equipe, match;
    PendantLaFenetreModale<Evenements> compositions([&](Evenements& w) {
        equipe = w.Lc->currentText();
        const int r = w.Gm->ligneActive();
        match = w.Gm->texte(1, r) + " - " + w.Gm->texte(2, r);
        w.close();
    });
    QTest::mouseClick(f.Bt[28], Qt::LeftButton);
    EXPECT_TRUE(compositions.vue);
    EXPECT_EQ(equipe, b);
    EXPECT_EQ(match, a + " - " + b);
}
