// The standings opened from the match grid: its button "Classements des
// groupes", its menu item and the key F4.

#include "matchgrid/EssaiJx.h"

#include "standings/FCLASS.h"
#include "support/Declencher.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class ClassementsDepuisJx : public EcranJx
{
protected:
    // What the standings window showed when it opened: its team names, and
    // the phase list's selected entry at that moment.
    QStringList equipes;
    int entreeAuMoment = -1;
    int remplissages = -1;

    void lireALOuverture()
    {
        equipes.clear();
        entreeAuMoment = -1;
        QTimer::singleShot(0, [this] {
            auto* f = dynamic_cast<FCLASS*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            for (int r = 1; r <= f->G2->nombreLignes(); ++r)
                equipes << f->G2->texte(3, r);
            entreeAuMoment = ecran->lm->currentRow();
            remplissages = f->nombreRemplissages();
            f->close();
        });
    }
};

} // namespace

TEST_F(ClassementsDepuisJx, BoutonMenuEtTouche)
{
    creer(1, 2, 4);
    // Équipe 1.2 beats everyone of group 1 it meets.
    for (int r = 1; r <= c->nombreMatchs(1); ++r)
        c->match(1, r, [](FicheMatch& f) {
            const bool a = TexteUtile(f.EquipeA) == "Équipe 1.2", b = TexteUtile(f.EquipeB) == "Équipe 1.2";
            f.ScoreFinalA = a ? "2" : "0";
            f.ScoreFinalB = b ? "2" : "0";
        });
    jx& e = ouvrir();
    EXPECT_EQ(e.Bt[3]->toolTip(), " Classements des groupes  ");
    ASSERT_TRUE(e.Bt[3]->isEnabled());
    ASSERT_TRUE(e.m2[0]->isEnabled());
    EXPECT_EQ(e.m2[0]->text(), "&Classement Général des Groupes");
    EXPECT_EQ(e.m2[0]->shortcut(), QKeySequence(Qt::Key_F4));

    // The button.
    lireALOuverture();
    declencher(e, "Bt_3");
    ASSERT_EQ(equipes.size(), 8);
    EXPECT_EQ(equipes.first(), "Équipe 1.2");
    // Every group computed, and its team file written, once.
    EXPECT_EQ(remplissages, 1);
    EXPECT_EQ(FCLASSCharge(), nullptr);
    EXPECT_EQ(GroupeCourant, 1);

    // The menu item from a final phase: the first group is shown first.
    e.choisirPhase(2);
    ASSERT_TRUE(e.PhaseFinaleAffichee);
    lireALOuverture();
    declencher(e, "m2_0");
    EXPECT_EQ(entreeAuMoment, 0);
    EXPECT_EQ(equipes.size(), 8);
    EXPECT_EQ(remplissages, 1);
    EXPECT_FALSE(e.PhaseFinaleAffichee);

    // The button leaves the phase shown as it is.
    e.choisirPhase(2);
    lireALOuverture();
    e.Bt[3]->click();
    EXPECT_EQ(entreeAuMoment, 2);
    EXPECT_EQ(equipes.size(), 8);
    EXPECT_TRUE(e.PhaseFinaleAffichee);

    // The key F4 runs the menu item.
    lireALOuverture();
    QApplication::setActiveWindow(&e);
    QTest::keyClick(e.G1, Qt::Key_F4);
    EXPECT_EQ(entreeAuMoment, 0);
    EXPECT_EQ(equipes.size(), 8);
}
