// A competition another copy of the program has open, or that lies where
// nothing can be written: it opens for reading, its standings show, every
// command that would write it is off, and nothing of it changes on the disk.

#include "SaisieJx.h"

#include "core/Competition.h"
#include "core/FichierSur.h"
#include "core/Gardes.h"
#include "standings/FCLASS.h"
#include "support/AutreProcessus.h"
#include "support/Declencher.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cerrno>

namespace {

class LectureSeuleJx : public SaisieJx
{
protected:
    void TearDown() override
    {
        FichierSur::LectureSeuleSimulee = nullptr;
        FichierSur::PanneSimulee = nullptr;
        SaisieJx::TearDown();
    }

    // Every command that writes is off, the others as they were.
    void commandesEcritureEteintes(jx& e)
    {
        for (int i : {0, 4, 9, 10, 14, 15, 17, 18, 20, 24, 27, 28, 29})
            EXPECT_FALSE(e.Bt[i]->isEnabled()) << "Bt" << i;
        EXPECT_FALSE(e.valid->isEnabled());
        EXPECT_FALSE(e.ChkV->isEnabled());
        EXPECT_FALSE(e.m[2]->isEnabled());
        for (int i : {0, 2, 4, 6, 8, 10, 12, 14, 16})
            EXPECT_FALSE(e.m1[i]->isEnabled()) << "m1" << i;
        for (QObject* c : {static_cast<QObject*>(e.Bt[3]), static_cast<QObject*>(e.Bt[6]),
                           static_cast<QObject*>(e.m2[0]), static_cast<QObject*>(e.Bt[11])})
            EXPECT_TRUE(qobject_cast<QWidget*>(c) ? qobject_cast<QWidget*>(c)->isEnabled()
                                                  : qobject_cast<QAction*>(c)->isEnabled())
                << c->objectName().toStdString();
        EXPECT_TRUE(e.windowTitle().endsWith("(lecture seule)")) << e.windowTitle().toStdString();
    }

    // Typing a score and saving: nothing reaches the disk.
    void rienNEstEnregistre(jx& e)
    {
        activer(4, 1);
        taper("7\r");
        EXPECT_NE(g().texte(4, 1), "7");
        DialoguesDuTest().viderJournal();
        EXPECT_FALSE(e.EnregistrerGrille());
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("rien ne peut y être enregistré"));
    }

    // The standings of group 1, read when the standings window opens.
    QStringList classement(jx& e)
    {
        QStringList equipes;
        QTimer::singleShot(0, [&] {
            auto* f = dynamic_cast<FCLASS*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            for (int r = 1; r <= f->G2->nombreLignes(); ++r)
                equipes << f->G2->texte(3, r);
            f->close();
        });
        declencher(e, "Bt_3");
        return equipes;
    }

    void gagnant(const QString& equipe)
    {
        for (int r = 1; r <= c->nombreMatchs(1); ++r)
            c->match(1, r, [&](FicheMatch& f) {
                f.ScoreFinalA = TexteUtile(f.EquipeA) == equipe ? "2" : "0";
                f.ScoreFinalB = TexteUtile(f.EquipeB) == equipe ? "2" : "0";
            });
    }
};

} // namespace

TEST_F(LectureSeuleJx, DeuxCopiesLaSecondeMontreLeVerrouEtNePeutRienEnregistrer)
{
    creer(1, 2, 4);
    gagnant("Équipe 1.3");
    // The first copy of the program has the competition open.
    LacherCompetition();
    const QString dossier = c->dossier();
    AutreProcessus premiere([&](AutreProcessus& moi) {
        moi.signaler(PrendreCompetition(dossier) == Occupation::Prise ? 'o' : 'n');
        moi.attendre();
    });
    ASSERT_EQ(premiere.attendreSignal(), 'o');
    const auto avant = InstantaneDossier(c->dossier());

    jx& e = ouvrirParLAccueil();
    ASSERT_TRUE(e.isVisible());
    EXPECT_TRUE(CompetitionLectureSeule);
    // Said once, though the main window opened it twice.
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_EQ(boites.size(), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(boites[0].texte, QStringLiteral("La compétition \"Essai\" est déjà ouverte dans une autre copie de "
                                              "Pelmaradine (processus n° %1 sur l'ordinateur \"%2\").\r\n\r\nElle est "
                                              "ouverte en lecture seule : vous pouvez la consulter, mais rien n'y "
                                              "sera enregistré.")
                                   .arg(premiere.pid())
                                   .arg(QSysInfo::machineHostName()));
    commandesEcritureEteintes(e);
    EXPECT_EQ(classement(e).value(0), "Équipe 1.3");
    rienNEstEnregistre(e);
    // The main window's commands that change the competition say why not.
    DialoguesDuTest().viderJournal();
    accueil->bt_Click(4);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("déjà ouverte dans une autre copie"));
    e.close();
    accueil->close();
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(c->dossier())), QStringList());

    // Once the first copy has ended, the competition can be written again.
    premiere.tuer();
    ReinitialiserEtatCompetition();
    c->rouvrir();
    EXPECT_FALSE(CompetitionLectureSeule);
    jx& f = ouvrir();
    EXPECT_TRUE(f.valid->isEnabled());
    EXPECT_FALSE(f.windowTitle().endsWith("(lecture seule)"));
}

TEST_F(LectureSeuleJx, UnSupportEnLectureSeuleSeConsulteAvecSesClassements)
{
    creer(1, 2, 4);
    gagnant("Équipe 1.4");
    // Every competition-wide file that the opening would make or repair is
    // missing: nothing may be written all the same.
    for (const char* f : {"PtsBonus.XKV", "JoueursButeurs", "JoueursButeurs2"})
        QFile::remove(c->fichier(f));
    LacherCompetition();
    const QString dossier = c->dossier();
    FichierSur::LectureSeuleSimulee = [dossier](const QString& d) { return d == dossier; };
    const auto avant = InstantaneDossier(c->dossier());

    jx& e = ouvrirParLAccueil();
    ASSERT_TRUE(e.isVisible());
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("le support est en lecture seule"));
    commandesEcritureEteintes(e);
    const QStringList ordre = classement(e);
    ASSERT_EQ(ordre.size(), 8);
    EXPECT_EQ(ordre.first(), "Équipe 1.4");
    rienNEstEnregistre(e);
    // Another phase shown, the grid's options changed, the window closed:
    // still nothing on the disk, and the main window sweeps nothing there.
    e.choisirPhase(1);
    e.ChkA[0]->click();
    e.close();
    accueil->close();
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(c->dossier())), QStringList());
}

TEST_F(LectureSeuleJx, UnDisquePleinEstNommeALaValidation)
{
    jx& e = ouvrirSaisie(1, 2, 4, true);
    activer(4, 1);
    taper("3\r2\r");
    ASSERT_TRUE(e.GrilleModifiee);
    FichierSur::PanneSimulee = [](const QString& chemin) { return chemin.endsWith("Groupe01") ? ENOSPC : 0; };
    DialoguesDuTest().viderJournal();
    EXPECT_FALSE(e.EnregistrerGrille());
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const QString texte = DialoguesDuTest().dernier().texte;
    EXPECT_TRUE(texte.contains("Groupe01 : le disque est plein")) << texte.toStdString();
    EXPECT_FALSE(texte.contains("Unknown")) << texte.toStdString();
    // The changes are kept for a later try.
    EXPECT_TRUE(e.GrilleModifiee);
}
