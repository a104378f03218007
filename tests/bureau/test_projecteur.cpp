// The scoreboard on a real X desktop: a laptop's screen with a projector on
// its right, openbox managing the windows. The organiser opens the
// scoreboard from the match grid on the laptop, then takes it to the
// projector with the window manager's keys (Super + Shift + Right): the
// window manager resizes and moves the window and Qt tells it its new
// screen, in the order the X server gives them. The names and scores are
// laid out for the projector before any click, and a click on a score
// counts the goal.

#include "bureau/BureauX.h"

#include "live/EssaiTableau.h"

#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class BureauProjecteur : public EcranTableau
{
protected:
    void SetUp() override
    {
        // On another desktop the run measures nothing it is for: it fails.
        ASSERT_TRUE(SurLeBureau({EcranPortable, EcranProjecteur}));
        EcranTableau::SetUp();
        creer(1, 2, 4);
    }

    // Waits until the scoreboard covers that screen and Qt has given it
    // that screen.
    static void attendreSur(const MatchEnCours& t, const QRect& ecran)
    {
        const bool porte = QTest::qWaitFor(
            [&] { return t.geometry() == ecran && t.screen() && t.screen()->geometry() == ecran; }, 20000);
        ASSERT_TRUE(porte) << "le tableau est en " << t.geometry().x() << "," << t.geometry().y();
    }

    // The block of names and scores lies in the middle of the window, each
    // name and score inside its frame.
    static void centreSur(const MatchEnCours& t, const QRect& ecran)
    {
        EXPECT_NEAR(t.Tour->geometry().center().x(), ecran.width() / 2, 4) << "cadre en " << t.Tour->x();
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(t.Tour->geometry().contains(t.LbE[i]->geometry())) << "équipe " << i;
            EXPECT_TRUE(t.Tour->geometry().contains(t.LbS[i]->geometry())) << "score " << i;
        }
    }

    // A click on a score, through the X server; waits until it counts.
    static void cliquerScore(MatchEnCours& t, int i, const QString& attendu)
    {
        const QRect avant = t.LbS[i]->geometry();
        CliquerX(t.LbS[i]->mapToGlobal(t.LbS[i]->rect().center()));
        const bool compte = QTest::qWaitFor([&] { return t.LbS[i]->text() == attendu; }, 20000);
        EXPECT_TRUE(compte) << "score " << i << " : " << t.LbS[i]->text().toStdString() << " au lieu de "
                            << attendu.toStdString();
        // The score stays under the mouse for the next click.
        EXPECT_NEAR(t.LbS[i]->geometry().center().x(), avant.center().x(), 2) << "score " << i;
    }
};

} // namespace

TEST_F(BureauProjecteur, PorteSurLeProjecteurLeTableauYEstAgenceAvantLaPremiereClic)
{
    jx& grille = ouvrirParLAccueil();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grille));
    ASSERT_TRUE(EcranPortable.contains(grille.geometry()));
    grille.G1->definirCelluleActive(3, 1);
    grille.Bt[31]->click();
    const QPointer<MatchEnCours> t = MatchEnCoursExistant();
    ASSERT_TRUE(t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.data()));
    attendreSur(*t, EcranPortable);
    if (t->Avert->isVisible())
        t->Btim[4]->click();
    DialoguesDuTest().viderJournal();
    centreSur(*t, EcranPortable);

    // Super + Shift + Right: the window manager takes the active window to
    // the next monitor.
    ToucheX(QStringLiteral("super+shift+Right"));
    attendreSur(*t, EcranProjecteur);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isFullScreen());
    centreSur(*t, EcranProjecteur);

    // The projector as the public sees it.
    QDir().mkpath(QStringLiteral(PEL_CAPTURES_DIR));
    const QPixmap vue = t->screen()->grabWindow(0);
    EXPECT_EQ(vue.size(), EcranProjecteur.size());
    EXPECT_TRUE(vue.save(QStringLiteral(PEL_CAPTURES_DIR "/bureau_tableau_projecteur.png")));

    // The organiser counts two goals and one.
    cliquerScore(*t, 0, QStringLiteral("1"));
    cliquerScore(*t, 1, QStringLiteral("1"));
    cliquerScore(*t, 0, QStringLiteral("2"));
    centreSur(*t, EcranProjecteur);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();

    // Taken back to the laptop by a request to the window manager (as a
    // pager sends one), laid out for it again.
    OutilX(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(t->winId()),
                                      QStringLiteral("-e"), QStringLiteral("0,0,0,1366,768")});
    attendreSur(*t, EcranPortable);
    ASSERT_TRUE(t);
    centreSur(*t, EcranPortable);
    cliquerScore(*t, 1, QStringLiteral("2"));
    EXPECT_EQ(t->LbS[0]->text(), QStringLiteral("2"));
}
