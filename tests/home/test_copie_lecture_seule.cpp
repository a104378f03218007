// A copy of the program that could only open a competition for reading
// (another copy holds it, or its folder cannot be written) opens and closes
// every window it can, the total view among them, and quits as a user
// quits: not a byte, not a name, not a size of the competition's folder
// changes, its empty files included, and the copy that holds it saves
// afterwards into the very files it had open.

#include "matchgrid/EssaiJx.h"

#include "app/EcransDuProgramme.h"
#include "core/FichierSur.h"
#include "core/ListeNoms.h"
#include "platform/Ecrans.h"
#include "platform/Son.h"
#include "support/AutreProcessus.h"
#include "support/EtapesSautees.h"
#include "support/SonMuet.h"

#include <QDialog>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Every screen the match grid reaches by name.
const char* const Ecrans[] = {"apropo", "param", "optld", "LesGroupes", "perso", "FCLASS", "classg", "tridi",
                              "Bonus", "classbut", "Buteurs2", "Evenements", "LesClubs", "Cale", "Arbitrage",
                              "Effectifs", "Transf", "Imprit2", "Requete", "config2", "FMat", "Palma",
                              "PalmaTotal", "bilan", "Globa", "Chrono", "MatchEnCours", "LRelance"};

enum class Raison { AutreCopie, DossierNonInscriptible };

class CopieEnLectureSeule : public EcranJx, public ::testing::WithParamInterface<Raison>
{
protected:
    SonMuet son;

    void SetUp() override
    {
        InstallerLecteurSon(&son);
        InstallerEcransDuProgramme();
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        QApplication::processEvents();
        for (const char* n : Ecrans)
            InstallerEcran(QString::fromLatin1(n), {});
        InstallerEcran(QStringLiteral("frmForm"), {});
        InstallerEcran(QStringLiteral("jx"), {});
        FichierSur::LectureSeuleSimulee = nullptr;
        InstallerLecteurSon(nullptr);
        EcranJx::TearDown();
    }

    // The screen opened from the match grid, then closed as a user closes
    // it: a modal one while it waits, the modeless ones once it returns,
    // each with its closing steps.
    void ouvrirEtFermer(const QString& nom)
    {
        QSet<QWidget*> avant;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                avant.insert(w);
        int vues = 0;
        QTimer attente;
        attente.setInterval(20);
        QObject::connect(&attente, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || avant.contains(m))
                return;
            ++vues;
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
            if (m->isVisible())
                m->hide();
        });
        attente.start();
        g().definirCelluleActive(3, 1);
        EXPECT_TRUE(OuvrirEcran(nom, ecran.get())) << qPrintable(nom);
        attente.stop();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !avant.contains(w) && w->windowType() != Qt::ToolTip
                && w->windowType() != Qt::Popup) {
                ++vues;
                w->close();
            }
        QApplication::processEvents();
        EXPECT_GE(vues, 1) << qPrintable(nom);
    }
};

} // namespace

TEST_P(CopieEnLectureSeule, NeChangeRienAuDossierEtLaCopieQuiLaTientEnregistre)
{
    DescriptionEssai d;
    d.groupes = 2;
    d.equipes = 4;
    creer(d);
    for (int r = 1; r <= 2; ++r)
        c->match(1, r, [r](FicheMatch& m) {
            m.ScoreFinalA = QString::number(r);
            m.ScoreFinalB = QStringLiteral("0");
        });
    FermerFichiersCompetition();
    LacherCompetition();
    const QString dossier = c->dossier();

    // The first copy holds the competition, its lists file and the matches
    // of group 1 open, as its match grid keeps them: the lists file made
    // empty by its opening.
    std::unique_ptr<AutreProcessus> premiere;
    if (GetParam() == Raison::AutreCopie) {
        premiere = std::make_unique<AutreProcessus>([dossier](AutreProcessus& moi) {
            Fichiers::FermerTout();
            if (PrendreCompetition(dossier) != Occupation::Prise) {
                moi.signaler('n');
                return;
            }
            Fichiers::Ouvrir(NumeroFichier::Arbitres, dossier + QStringLiteral("/LesArbitres"), ListeNoms::Longueur);
            Fichiers::Ouvrir(NumeroFichier::Groupe, dossier + QStringLiteral("/Groupe01"), FicheMatch::Longueur);
            moi.signaler('o');
            moi.attendre();
            // Its saves once the other copy has gone: a referee typed into
            // "Listes prédéfinies", a result.
            ListeNoms l;
            l.Nom[1] = QStringLiteral("Arbitre Un");
            Fichiers::Ecrire(NumeroFichier::Arbitres, NumeroListeNoms::Arbitres, l);
            FicheMatch m;
            Fichiers::Lire(NumeroFichier::Groupe, 3, m);
            m.ScoreFinalA = QStringLiteral("4");
            m.ScoreFinalB = QStringLiteral("1");
            Fichiers::Ecrire(NumeroFichier::Groupe, 3, m);
            Fichiers::FermerTout();
            moi.signaler('e');
        });
        ASSERT_EQ(premiere->attendreSignal(), 'o');
    } else {
        c->ecrire(QStringLiteral("LesArbitres"), QByteArray());
        FichierSur::LectureSeuleSimulee = [dossier](const QString& d) { return d == dossier; };
    }
    const auto avant = InstantaneDossier(dossier);
    ASSERT_EQ(avant.value(QStringLiteral("/LesArbitres"), "absent"), QByteArray());

    // The second copy: the main window opens the competition for reading,
    // every window opens and closes, and the user quits.
    EtapesSauteesAttendues etapes;
    jx& e = ouvrirParLAccueil();
    ASSERT_TRUE(e.isVisible());
    ASSERT_TRUE(CompetitionLectureSeule);
    DialoguesDuTest().viderJournal();
    for (const char* n : Ecrans)
        ouvrirEtFermer(QString::fromLatin1(n));
    if (GetParam() == Raison::AutreCopie) {
        // "Quitter Pelmaradine" by its keys, Ctrl pressed first.
        int fins = 0;
        InstallerFinProgramme([&] { ++fins; });
        e.activateWindow();
        QApplication::processEvents();
        QTest::keyPress(&e, Qt::Key_Control);
        QTest::keyClick(&e, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyRelease(&e, Qt::Key_Control);
        InstallerFinProgramme({});
        EXPECT_EQ(fins, 1);
    } else {
        e.close();
        accueil->close();
    }
    QApplication::processEvents();
    const QStringList changes = DifferencesInstantanes(avant, InstantaneDossier(dossier));
    EXPECT_TRUE(changes.isEmpty()) << qPrintable(changes.join(QStringLiteral(", ")));
    // Nothing the user asked for failed: the windows' own saves at their
    // closing are left unsaid.
    for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message))
        EXPECT_FALSE(b.texte.contains(QStringLiteral("n'a pas pu")) || b.texte.contains(QStringLiteral("Permission")))
            << b.texte.toStdString();

    if (premiere) {
        premiere->envoyer('s');
        ASSERT_EQ(premiere->attendreSignal(), 'e');
        EXPECT_EQ(premiere->terminer(), 0);
        const QByteArray listes = c->lire(QStringLiteral("LesArbitres"));
        ASSERT_EQ(listes.size(), ListeNoms::Longueur);
        EXPECT_EQ(TexteUtile(c->enregistrement<ListeNoms>(QStringLiteral("LesArbitres"), 1).Nom[1]), QStringLiteral("Arbitre Un"));
        const FicheMatch m = c->lireMatch(1, 3);
        EXPECT_EQ(TexteUtile(m.ScoreFinalA), QStringLiteral("4"));
        EXPECT_EQ(TexteUtile(m.ScoreFinalB), QStringLiteral("1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Raisons, CopieEnLectureSeule,
                         ::testing::Values(Raison::AutreCopie, Raison::DossierNonInscriptible),
                         [](const ::testing::TestParamInfo<Raison>& i) {
                             return std::string(i.param == Raison::AutreCopie ? "TenueParUneAutreCopie"
                                                                              : "DossierNonInscriptible");
                         });
