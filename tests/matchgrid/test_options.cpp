// The options panel of the match grid, driven as a user does: the
// "Options" button, the lock box by mouse and by keyboard, the panel's
// close button.

#include "EssaiJx.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class OptionsJx : public EcranJx
{
protected:
    // The competition closed by the screen, opened again as the main window
    // opens it, and its grid shown.
    jx& rouvrirGrille()
    {
        ecran->m[0]->trigger();
        ecran.reset();
        c->rouvrir();
        return ouvrir();
    }

    static bool banniereVisible(const jx& e, int i) { return !e.Bloq[i]->isHidden(); }
};

} // namespace

TEST_F(OptionsJx, LeBoutonOptionsMontreEtCacheLePanneau)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    ASSERT_TRUE(e.Bt[2]->isEnabled());
    QTest::mouseClick(e.Bt[2], Qt::LeftButton);
    EXPECT_TRUE(e.Cado->isVisible());
    QTest::mouseClick(e.Bt[2], Qt::LeftButton);
    EXPECT_FALSE(e.Cado->isVisible());
    QTest::mouseClick(e.Bt[2], Qt::LeftButton);
    QTest::mouseClick(e.BtClose, Qt::LeftButton);
    EXPECT_FALSE(e.Cado->isVisible());
}

TEST_F(OptionsJx, CocherLeVerrouVerrouilleEtLaCompetitionSeRouvreVerrouillee)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    e.choisirPhase(2);   // a final phase: both update commands offered
    ASSERT_TRUE(jx::autorise(e.m1[10]));
    QTest::mouseClick(e.Bt[2], Qt::LeftButton);
    ASSERT_TRUE(e.ChkV->isEnabled());
    EXPECT_EQ(e.ChkV->text(), "Verrouillage de la compétition");
    EXPECT_FALSE(e.ChkV->isChecked());
    EXPECT_FALSE(banniereVisible(e, 0));
    EXPECT_FALSE(banniereVisible(e, 1));

    QTest::mouseClick(e.ChkV, Qt::LeftButton);
    EXPECT_TRUE(e.ChkV->isChecked());
    EXPECT_TRUE(CompetitionVerrouillee);
    EXPECT_TRUE(DossierVerrouille(CheminCompetition));
    EXPECT_TRUE(banniereVisible(e, 0));
    EXPECT_TRUE(banniereVisible(e, 1));
    EXPECT_FALSE(e.Bloq[0]->isEnabled());
    EXPECT_FALSE(jx::autorise(e.m1[10]));
    EXPECT_FALSE(jx::autorise(e.m1[12]));
    EXPECT_FALSE(e.m1[10]->isEnabled());
    EXPECT_FALSE(e.m1[12]->isEnabled());
    EXPECT_EQ(e.m1[10]->text(), "Actualiser la phase finale");
    EXPECT_EQ(e.m1[12]->text(), "Agencement manuel");

    // Opened again: still locked, the box ticked, in every phase.
    jx& r = rouvrirGrille();
    ASSERT_TRUE(CompetitionVerrouillee);
    QTest::mouseClick(r.Bt[2], Qt::LeftButton);
    EXPECT_TRUE(r.ChkV->isChecked());
    EXPECT_TRUE(banniereVisible(r, 0));
    EXPECT_TRUE(banniereVisible(r, 1));
    r.choisirPhase(2);
    EXPECT_FALSE(jx::autorise(r.m1[10]));
    EXPECT_FALSE(jx::autorise(r.m1[12]));

    // Unticked with the space bar: everything undone, and it holds.
    r.ChkV->setFocus();
    QTest::keyClick(r.ChkV, Qt::Key_Space);
    EXPECT_FALSE(r.ChkV->isChecked());
    EXPECT_FALSE(CompetitionVerrouillee);
    EXPECT_FALSE(DossierVerrouille(CheminCompetition));
    EXPECT_FALSE(banniereVisible(r, 0));
    EXPECT_FALSE(banniereVisible(r, 1));
    EXPECT_TRUE(jx::autorise(r.m1[10]));
    EXPECT_TRUE(jx::autorise(r.m1[12]));

    jx& s = rouvrirGrille();
    EXPECT_FALSE(CompetitionVerrouillee);
    EXPECT_FALSE(s.ChkV->isChecked());
    EXPECT_FALSE(banniereVisible(s, 1));
}

TEST_F(OptionsJx, UnVerrouQuiNePeutEtrePoseEstSignaleEtLaCaseResteDecochee)
{
    creer(1, 2, 4);
    // A folder where the marker should go: the marker cannot be written.
    ASSERT_TRUE(QDir(CheminCompetition).mkdir(NomFichierVerrou));
    jx& e = ouvrir();
    QTest::mouseClick(e.Bt[2], Qt::LeftButton);
    QTest::mouseClick(e.ChkV, Qt::LeftButton);
    EXPECT_EQ(DialoguesDuTest().dernier().texte.left(61),
              "Le verrouillage de cette compétition n'a pas pu être modifié.");
    EXPECT_FALSE(e.ChkV->isChecked());
    EXPECT_FALSE(CompetitionVerrouillee);
    EXPECT_FALSE(banniereVisible(e, 1));
    QDir(CheminCompetition).rmdir(NomFichierVerrou);
}

TEST_F(OptionsJx, LaHauteurDesLignesRefuseCeQuiNEstPasUneHauteur)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    QTest::mouseClick(e.Bt[2], Qt::LeftButton);
    ASSERT_TRUE(e.txh->isEnabled());
    for (const char* refuse : {"abc", "99", "", "-5"}) {
        SCOPED_TRACE(refuse);
        e.txh->setFocus();
        e.txh->selectAll();
        QTest::keyClicks(e.txh, QString::fromUtf8(refuse));
        QTest::keyClick(e.txh, Qt::Key_Return);
        EXPECT_EQ(e.txh->text(), "370");
        EXPECT_EQ(c->parametresSurDisque().nombre(Parametres::HauteurLignes), 370);
        EXPECT_EQ(g().hauteurLigne(1), 370);
    }
    e.txh->setFocus();
    e.txh->selectAll();
    QTest::keyClicks(e.txh, QStringLiteral("450"));
    QTest::keyClick(e.txh, Qt::Key_Return);
    EXPECT_EQ(c->parametresSurDisque().nombre(Parametres::HauteurLignes), 450);
    EXPECT_EQ(g().hauteurLigne(1), 450);
    EXPECT_EQ(g().hauteurLigne(6), 450);
}
