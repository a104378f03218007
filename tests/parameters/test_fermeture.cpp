// The window saves as it closes: a save that fails (a full disk) keeps it
// open with what was typed and says in one box what was not saved; the
// next closing tries again. A competition only read is never written.

#include "EssaisParam.h"

#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Options.h"
#include "matchgrid/jx.h"
#include "support/AutreProcessus.h"
#include "support/FenetreModale.h"

#include <cerrno>
#include <functional>

namespace {

struct Geste
{
    const char* nom;
    std::function<void(param&)> fermer;
};

// Whatever closes the window as the user closes it.
const Geste Gestes[] = {
    {"la croix de la fenêtre", [](param& p) { p.close(); }},
    {"la touche Échap", [](param& p) { QTest::keyClick(CibleClavier(&p), Qt::Key_Escape); }},
};

const QString DisquePlein = DescriptionErreurSysteme(ENOSPC);

} // namespace

TEST_F(EcranParam, DisquePleinALaFermetureLaFenetreResteOuverteAvecLesValeursTapees)
{
    for (const Geste& g : Gestes) {
        SCOPED_TRACE(g.nom);
        creer(1);
        param& p = ouvrir();
        const auto avant = InstantaneCompetition(c->dossier());
        ASSERT_EQ(entier16("Points.XKV", 0), 3);
        FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
        taper(p.poi[0], "4");
        DialoguesDuTest().viderJournal();
        g.fermer(p);

        // One box: nothing was saved, the file and the cause named.
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        const DialogueAffiche& m = DialoguesDuTest().dernier();
        EXPECT_TRUE(m.texte.contains("Rien n'a été enregistré")) << m.texte.toStdString();
        EXPECT_TRUE(m.texte.contains(c->fichier("Points.XKV"))) << m.texte.toStdString();
        EXPECT_TRUE(m.texte.contains(DisquePlein)) << m.texte.toStdString();
        EXPECT_EQ(m.icone, Icone::Exclamation);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.poi[0]->text(), "4");
        EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(c->dossier())), QStringList());

        // The disk has room again: the same gesture saves and closes.
        FichierSur::PanneSimulee = nullptr;
        DialoguesDuTest().viderJournal();
        g.fermer(p);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(entier16("Points.XKV", 0), 4);
        fenetre.reset();
        EXPECT_EQ(ouvrir().poi[0]->text(), "4");
        fermer();
    }
}

TEST_F(EcranParam, UnFichierRefuseApresDAutresLaBoiteDitCeQuiEstEnregistre)
{
    // The points and the criteria are written, the options file is not:
    // the box names both, the window keeps the interval typed.
    creer(1);
    param& p = ouvrir();
    const QByteArray para = octets("Para.XKV");
    FichierSur::PanneSimulee = [](const QString& chemin) { return chemin.endsWith("/Para.XKV") ? ENOSPC : 0; };
    taper(p.poi[0], "4");
    taper(p.tx[1], "25");
    DialoguesDuTest().viderJournal();
    p.close();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    const QString texte = DialoguesDuTest().dernier().texte;
    EXPECT_FALSE(texte.contains("Rien n'a été enregistré")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("Enregistré : le barème des points (Points.XKV), les critères de classement "
                               "(Agencement du Tournoi)."))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains("Non enregistré : la plage horaire des matchs (Para.XKV)")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(c->fichier("Para.XKV") + " : " + DisquePlein)) << texte.toStdString();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.tx[1]->text(), "25");
    EXPECT_EQ(octets("Para.XKV").toHex(), para.toHex());
    EXPECT_EQ(entier16("Points.XKV", 0), 4);

    FichierSur::PanneSimulee = nullptr;
    DialoguesDuTest().viderJournal();
    p.close();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(c->parametresSurDisque().nombre(Parametres::PasHoraire), 25);
}

TEST_F(EcranParam, OuverteParLaGrilleDesMatchsElleNeSeFermePasSurUnDisquePlein)
{
    creer(1);
    jx grille;
    grille.afficher();
    bool ouverteApresEchec = false;
    QString valeurGardee;
    PendantLaFenetreModale<param> geste([&](param& p) {
        taper(p.poi[0], "4");
        FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
        DialoguesDuTest().viderJournal();
        p.close();
        ouverteApresEchec = p.isVisible() && QApplication::activeModalWidget() == &p
                            && DialoguesDuTest().nombre(GenreDialogue::Message) == 1;
        valeurGardee = p.poi[0]->text();
        FichierSur::PanneSimulee = nullptr;
        p.close();
    });
    grille.Bt[10]->click();
    ASSERT_TRUE(geste.vue);
    EXPECT_TRUE(ouverteApresEchec) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(valeurGardee, "4");
    EXPECT_EQ(entier16("Points.XKV", 0), 4);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EcranParam, CompetitionEnLectureSeuleRienNEstEcritNiDemande)
{
    creer(1);
    LacherCompetition();
    const QString dossier = c->dossier();
    FichierSur::LectureSeuleSimulee = [dossier](const QString& d) { return d == dossier; };
    c->rouvrir();
    ASSERT_TRUE(CompetitionLectureSeule);
    const auto avant = InstantaneCompetition(dossier);
    DialoguesDuTest().viderJournal();
    param& p = ouvrir();
    // Nothing typed here could be kept: the pages take nothing.
    EXPECT_FALSE(p.cad[0]->isEnabled());
    EXPECT_FALSE(p.poi[0]->isEnabled());
    p.close();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_FALSE(p.isVisible());
    fenetre.reset();
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneCompetition(dossier)), QStringList());
}
