// The windows of the main window on a desktop of two screens, a laptop's on
// the left and a monitor on its right: the match grid opens
// on the screen of the main window; the scoreboard covers the screen of its
// grid, and the screen its user takes it to (a projector for the public),
// laid out at once for that screen; a question asked during one of its
// commands opens over it, on its screen.

#include "matchgrid/EssaiJx.h"

#include "app/EcransDuProgramme.h"
#include "home/Accueil.h"
#include "live/AutresParametres.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "platform/Ecrans.h"
#include "platform/Son.h"
#include "platform/TailleFenetre.h"
#include "support/Clavier.h"
#include "support/ImpressionQt.h"
#include "support/SonMuet.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable places in the failure messages.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << "×" << r.height() << " en (" << r.x() << "," << r.y() << ")";
}

namespace {

const QRect EcranPortable(0, 0, 1366, 768);
const QRect Moniteur(1366, 0, 1920, 1080);
const char* const ConfigBureau = "QT_QPA_PLATFORM=offscreen:configfile=tests/platform/bureau_deux_ecrans.json";

QScreen* Ecran(const QRect& zone)
{
    for (QScreen* e : QGuiApplication::screens())
        if (e->geometry() == zone)
            return e;
    return nullptr;
}

// The screen a window lies on the most.
QString EcranDe(const QWidget& w)
{
    const QScreen* e = QGuiApplication::screenAt(w.geometry().center());
    return e ? e->name() : QStringLiteral("aucun");
}

// A click at a point of a window, on what lies there, as the window system
// delivers it.
void CliquerEn(QWidget* fenetre, QPoint p)
{
    QWidget* sous = fenetre->childAt(p);
    if (!sous)
        sous = fenetre;
    QTest::mouseClick(sous, Qt::LeftButton, Qt::NoModifier, sous->mapFrom(fenetre, p));
}

class DeuxEcrans : public ::testing::Test
{
public:
    SonMuet son;
    qint64 maintenant = 10000;
    DossierTemporaire temp;
    std::unique_ptr<jx> grille;
    std::unique_ptr<frmForm> accueil;

    void SetUp() override
    {
        // On another desktop the run measures nothing it is for: it fails.
        ASSERT_NE(Ecran(EcranPortable), nullptr) << ConfigBureau;
        ASSERT_NE(Ecran(Moniteur), nullptr) << ConfigBureau;
        ReinitialiserEtatCompetition();
        InstallerLecteurSon(&son);
        InstallerEcransDuProgramme();
        InstallerChronometre([this] { return maintenant; });
        PreparerProgramme(temp.chemin());
        DescriptionEssai d;
        d.groupes = 2;
        d.equipes = 5;
        d.nom = QStringLiteral("M1");
        CreerCompetitionJx(temp.chemin(), d);
        grille = std::make_unique<jx>();
        accueil = std::make_unique<frmForm>();
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete MatchEnCoursExistant();
        delete ChronometreExistant();
        grille.reset();
        accueil.reset();
        for (const char* n : {"MatchEnCours", "Chrono"})
            InstallerEcran(QString::fromLatin1(n), {});
        InstallerChrono({});
        InstallerLecteurSon(nullptr);
        ReinitialiserEtatCompetition();
    }

    // The main window where its user has put it.
    void accueilEn(const QPoint& p)
    {
        if (!accueil->isVisible()) {
            accueil->show();
            QApplication::processEvents();
        }
        accueil->windowHandle()->setPosition(p);
        QApplication::processEvents();
    }

    // M1 chosen in the main window's list, then "Ouvrir".
    void ouvrirGrille()
    {
        QListWidget* l = accueil->fichier;
        const int i = static_cast<int>(Entrees(l).indexOf(QStringLiteral("M1")));
        ASSERT_GE(i, 0);
        CliquerEntree(l, i);
        Cliquer(accueil->bt[1]);
        QApplication::processEvents();
        ASSERT_TRUE(grille->isVisible());
        // (What its opening says of the competition is not the point here.)
        DialoguesDuTest().viderJournal();
    }

    // The grid's first match selected, then its scoreboard button.
    QPointer<MatchEnCours> ouvrirTableau()
    {
        grille->G1->definirCelluleActive(3, 1);
        Cliquer(grille->Bt[31]);
        QApplication::processEvents();
        return MatchEnCoursExistant();
    }

    // The grid opened from the main window on the laptop, then its
    // scoreboard, its warning dismissed.
    QPointer<MatchEnCours> ouvrirTableauSurLePortable()
    {
        accueilEn({80, 40});
        ouvrirGrille();
        const QPointer<MatchEnCours> t = ouvrirTableau();
        if (t && t->Avert->isVisible())
            Cliquer(t->Btim[4]);
        return t;
    }

    // The scoreboard closed (a score not written dropped), then the grid.
    void fermer(const QPointer<MatchEnCours>& t)
    {
        if (t) {
            if (t->ScoreModifie)
                DialoguesDuTest().prevoirReponse(Reponse::Non);
            t->close();
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grille->close();
        QApplication::processEvents();
    }
};

} // namespace

// The grid opens on the screen of the main window, whichever it is on,
// inside that screen; closed and opened again from the other screen, it
// follows the main window.
TEST_F(DeuxEcrans, LaGrilleSOuvreSurLEcranDeLaFenetrePrincipale)
{
    const struct
    {
        QPoint accueil;
        QString ecran;
    } cas[] = {{{1500, 120}, "Moniteur"}, {{80, 40}, "Portable"}, {{2200, 200}, "Moniteur"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ecran.toStdString());
        accueilEn(c.accueil);
        ASSERT_EQ(EcranDe(*accueil), c.ecran);
        ouvrirGrille();
        EXPECT_EQ(EcranDe(*grille), c.ecran);
        EXPECT_TRUE(Ecran(c.ecran == QStringLiteral("Moniteur") ? Moniteur : EcranPortable)
                        ->availableGeometry()
                        .contains(grille->geometry()));
        grille->close();
        QApplication::processEvents();
        ASSERT_FALSE(grille->isVisible());
    }
}

// The scoreboard of a grid covers the screen of the grid, whichever it is.
// Its user takes it to the other screen (the window system gives it that
// screen): it covers that one whole, and stays there when it lays itself
// out again and when the grid's button brings it to the front.
TEST_F(DeuxEcrans, LeTableauCouvreLEcranDeSaGrillePuisCeluiOuSonUtilisateurLePorte)
{
    const struct
    {
        QPoint accueil;
        QRect ecran, autre;
    } cas[] = {{{80, 40}, EcranPortable, Moniteur}, {{1500, 120}, Moniteur, EcranPortable}};
    for (const auto& c : cas) {
        SCOPED_TRACE(Ecran(c.ecran)->name().toStdString());
        accueilEn(c.accueil);
        ouvrirGrille();
        ASSERT_EQ(EcranDe(*grille), Ecran(c.ecran)->name());
        const QPointer<MatchEnCours> t = ouvrirTableau();
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->isVisible());
        EXPECT_TRUE(t->isFullScreen());
        EXPECT_EQ(t->geometry(), c.ecran);
        EXPECT_EQ(t->screen()->name(), Ecran(c.ecran)->name());

        t->windowHandle()->setScreen(Ecran(c.autre));
        QApplication::processEvents();
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isFullScreen());
        EXPECT_EQ(t->geometry(), c.autre);
        EXPECT_EQ(EcranEntier(t), c.autre);

        // Its block of names lower: it lays itself out again.
        t->Btim[4]->click();
        t->CadC->show();
        QTest::mousePress(t->BtD[5], Qt::LeftButton);
        QTest::mouseRelease(t->BtD[5], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->geometry(), c.autre);
        // The grid's button again: the scoreboard to the front, where it is.
        Cliquer(grille->Bt[31]);
        QApplication::processEvents();
        ASSERT_TRUE(t);
        EXPECT_EQ(MatchEnCoursExistant(), t.data());
        EXPECT_EQ(t->geometry(), c.autre);

        // Closed, nothing scored: nothing asked.
        t->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(t);
        grille->close();
        QApplication::processEvents();
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    }
}

// The grid taken by its user to the screen the main window is not on: its
// scoreboard covers the grid's screen.
TEST_F(DeuxEcrans, LeTableauCouvreLEcranOuLaGrilleAEtePortee)
{
    const struct
    {
        QPoint accueil, grille;
        QRect ecran;
    } cas[] = {{{80, 40}, {1500, 60}, Moniteur}, {{1500, 120}, {20, 20}, EcranPortable}};
    for (const auto& c : cas) {
        SCOPED_TRACE(Ecran(c.ecran)->name().toStdString());
        accueilEn(c.accueil);
        ouvrirGrille();
        grille->windowHandle()->setPosition(c.grille);
        QApplication::processEvents();
        ASSERT_EQ(EcranDe(*grille), Ecran(c.ecran)->name());
        ASSERT_NE(EcranDe(*accueil), EcranDe(*grille));
        const QPointer<MatchEnCours> t = ouvrirTableau();
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isFullScreen());
        EXPECT_EQ(t->geometry(), c.ecran);
        EXPECT_EQ(t->screen()->name(), Ecran(c.ecran)->name());
        fermer(t);
    }
}

// Taken from the laptop to the monitor, the scoreboard lays its names and
// scores out for the monitor before any click (in free placement, where
// they are stored): the organiser's clicks on the scores shown count, two
// goals and one.
TEST_F(DeuxEcrans, PorteSurLAutreEcranLeTableauPlaceSesZonesAvantLaPremiereClic)
{
    for (const bool libre : {false, true}) {
        SCOPED_TRACE(libre ? "emplacement libre" : "placement calculé");
        const QPointer<MatchEnCours> t = ouvrirTableauSurLePortable();
        ASSERT_TRUE(t);
        ASSERT_EQ(t->geometry(), EcranPortable);
        if (libre) {
            t->CadC->show();
            Appuyer(t->ChkBl);
            t->CadC->hide();
            ASSERT_EQ(TamponAutresParametres.Options[OptionAffichage::PlacementLibre], 1);
        }
        ASSERT_EQ(t->LbS[0]->text(), "0");
        ASSERT_EQ(t->LbS[1]->text(), "0");

        t->windowHandle()->setScreen(Ecran(Moniteur));
        QApplication::processEvents();
        ASSERT_TRUE(t);
        ASSERT_EQ(t->geometry(), Moniteur);
        AutresParametres& p = TamponAutresParametres;
        if (libre)
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(t->LbS[i]->pos(), QPoint(t->px(p.gauche(i, 1)), t->px(p.haut(i, 1))));
        else   // the frame of names and scores in the middle of the monitor
            EXPECT_NEAR(t->Tour->geometry().center().x(), Moniteur.width() / 2, 4);

        const QPoint score0 = t->LbS[0]->geometry().center();
        const QPoint score1 = t->LbS[1]->geometry().center();
        CliquerEn(t, score0);
        CliquerEn(t, score0);
        CliquerEn(t, score1);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->LbS[0]->text(), "2");
        EXPECT_EQ(t->LbS[1]->text(), "1");
        fermer(t);
    }
}

// A window manager that takes the scoreboard to the monitor in two steps,
// its new size first, then its place: resized, it still lies on the laptop
// and covers no screen, and nothing is laid out; moved, it covers the
// monitor (Qt gives it that screen as it is asked to move it, before it is
// at its new place): the block of names and scores is laid out in the
// middle of the monitor at the move, and the organiser's clicks count.
TEST_F(DeuxEcrans, RedimensionnePuisDeplaceLeTableauSAgenceAuDeplacement)
{
    const QPointer<MatchEnCours> t = ouvrirTableauSurLePortable();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->geometry(), EcranPortable);
    const QRect tourPortable = t->Tour->geometry();
    ASSERT_NEAR(tourPortable.center().x(), EcranPortable.width() / 2, 4);

    // (The offscreen window system places a window only in its normal
    // state.)
    QWindow* fenetre = t->windowHandle();
    fenetre->setWindowStates(Qt::WindowNoState);
    QApplication::processEvents();
    ASSERT_EQ(t->geometry(), EcranPortable);
    fenetre->resize(Moniteur.size());
    QApplication::processEvents();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->geometry(), QRect(EcranPortable.topLeft(), Moniteur.size()));
    ASSERT_EQ(t->screen()->name(), Ecran(EcranPortable)->name());
    EXPECT_EQ(t->Tour->geometry(), tourPortable) << "laid out before it covers a screen";

    fenetre->setPosition(Moniteur.topLeft());
    QApplication::processEvents();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->geometry(), Moniteur);
    ASSERT_EQ(t->screen()->name(), Ecran(Moniteur)->name());
    EXPECT_NEAR(t->Tour->geometry().center().x(), Moniteur.width() / 2, 4);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(t->Tour->geometry().contains(t->LbE[i]->geometry())) << "équipe " << i;
        EXPECT_TRUE(t->Tour->geometry().contains(t->LbS[i]->geometry())) << "score " << i;
    }
    const QPoint score0 = t->LbS[0]->geometry().center();
    CliquerEn(t, score0);
    CliquerEn(t, score0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->LbS[0]->text(), "2");
    fermer(t);
}

// A question the match grid asks during a command of the scoreboard opens
// over the scoreboard, on the screen its user took it to, not over the grid
// whose save asks it.
TEST_F(DeuxEcrans, LaQuestionDeLaGrilleSOuvreSurLEcranDuTableau)
{
    const struct
    {
        const char* geste;
        std::function<void(MatchEnCours&)> faire;
    } cas[] = {
        {"Enregistrer le résultat",
         [](MatchEnCours& t) {
             CliquerEn(&t, t.LbS[0]->geometry().center());
             t.CadR->show();
             ASSERT_EQ(t.bt[4]->text(), QStringLiteral("Enregistrer le résultat"));
             Cliquer(t.bt[4]);
         }},
        {"un autre match de la liste",
         [](MatchEnCours& t) {
             t.Cap->show();
             QApplication::processEvents();
             Cliquer(t.Gm->viewport(), t.Gm->visualRect(t.Gm->model()->index(1, 1)).center());
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.geste);
        accueilEn({80, 40});
        ouvrirGrille();
        const QPointer<MatchEnCours> t = ouvrirTableau();
        ASSERT_TRUE(t);
        t->windowHandle()->setScreen(Ecran(Moniteur));
        QApplication::processEvents();
        ASSERT_EQ(t->geometry(), Moniteur);

        // In the grid, on the laptop: the other group, a score typed and
        // not validated.
        grille->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grille.get()));
        CliquerEntree(grille->lm, 1);
        ASSERT_EQ(grille->lm->currentRow(), 1);
        grille->G1->definirCelluleActive(4, 1);
        Cliquer(grille->G1->viewport(),
                grille->G1->visualRect(grille->G1->model()->index(0, 3)).center());
        FrapperAuClavier(grille->G1, QStringLiteral("3\r"));
        ASSERT_TRUE(grille->GrilleModifiee);
        DialoguesDuTest().viderJournal();

        // Back to the scoreboard, which the window system makes active.
        t->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(t.data()));
        DialoguesDuTest().prevoirReponse(Reponse::Non);
        c.faire(*t);
        ASSERT_TRUE(t);
        QVector<DialogueAffiche> questions;
        for (const DialogueAffiche& d : DialoguesDuTest().journal(GenreDialogue::Message))
            if (d.texte.startsWith(QStringLiteral("Des changements n'ont pas été validés.")))
                questions << d;
        ASSERT_EQ(questions.size(), 1) << DialoguesDuTest().resume().toStdString();
        EXPECT_EQ(questions[0].fenetre.data(), t.data());
        ASSERT_TRUE(questions[0].fenetre);
        EXPECT_EQ(EcranEntier(questions[0].fenetre), Moniteur);
        fermer(t);
    }
}
