// The window saves as it closes: a save that fails (a full disk, the
// competition's folder gone) keeps it open with what was typed and says in
// one box what was not saved, offering to close without saving; the next
// closing tries again. A competition only read is never written.

#include "EssaisParam.h"

#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "matchgrid/jx.h"
#include "support/AutreProcessus.h"
#include "support/EtapesSautees.h"
#include "support/FenetreModale.h"
#include "platform/FermetureRefusee.h"

#include <QCloseEvent>
#include <QDir>
#include <QTemporaryDir>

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
    {"le gestionnaire de fenêtres",
     [](param& p) {
         // The request reaches the window's handle, as the window manager sends it.
         QCloseEvent e;
         QCoreApplication::sendEvent(p.windowHandle(), &e);
     }},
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

// ---- The save keeps failing: the user is never held in the window --------------------------

namespace {

// The competition's folder taken away while the window is open, as a USB
// stick pulled out: moved out of the program's reach.
class DossierEmporte
{
public:
    explicit DossierEmporte(const QString& dossier) : m_dossier(dossier), m_ailleurs(m_loin.path() + "/cle")
    {
        EXPECT_TRUE(QDir().rename(m_dossier, m_ailleurs));
    }
    const QString& ailleurs() const { return m_ailleurs; }

private:
    QString m_dossier;
    QTemporaryDir m_loin;
    QString m_ailleurs;
};

const QStringList BoutonsRefus = {QStringLiteral("Fermer sans enregistrer"), QStringLiteral("Rester dans la fenêtre")};

// The box of a refused closing: it says what was not saved, and offers to
// close without saving, staying being the default.
void verifierBoiteRefus(const DialogueAffiche& m, const QString& fichier)
{
    EXPECT_TRUE(m.texte.contains("Rien n'a été enregistré")) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains(fichier)) << m.texte.toStdString();
    EXPECT_EQ(m.icone, Icone::Exclamation);
    EXPECT_EQ(m.boutons, Boutons::OkAnnuler);
    EXPECT_EQ(m.legendes, BoutonsRefus);
    EXPECT_EQ(m.boutonParDefaut, 1);
}

} // namespace

TEST_F(EcranParam, LeDossierDisparuLaFenetreSeFermeSansEnregistrerApresUneReponse)
{
    for (const Geste& g : Gestes) {
        SCOPED_TRACE(g.nom);
        creer(1);
        param& p = ouvrir();
        taper(p.poi[0], "4");
        const QString dossier = c->dossier();
        const DossierEmporte cle(dossier);
        // The phase the window found open cannot be opened again.
        const EtapesSauteesAttendues attendues;
        const auto avantRacine = InstantaneDossier(c->racine());
        const auto avantCle = InstantaneDossier(cle.ailleurs());
        DialoguesDuTest().viderJournal();

        // The default answer: the window stays, with what was typed.
        g.fermer(p);
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        verifierBoiteRefus(DialoguesDuTest().dernier(), c->fichier("Points.XKV"));
        EXPECT_EQ(DialoguesDuTest().dernier().reponse, ReponseRester);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.poi[0]->text(), "4");

        // The next closing tries again and asks again: closed without saving.
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(ReponseFermerSansEnregistrer);
        g.fermer(p);
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        verifierBoiteRefus(DialoguesDuTest().dernier(), c->fichier("Points.XKV"));
        EXPECT_FALSE(p.isVisible());
        fenetre.reset();

        // Nothing written anywhere, the folder not made again; in memory
        // the points the file holds.
        EXPECT_FALSE(QFileInfo::exists(dossier));
        EXPECT_EQ(DifferencesInstantanes(avantRacine, InstantaneDossier(c->racine())), QStringList());
        EXPECT_EQ(DifferencesInstantanes(avantCle, InstantaneDossier(cle.ailleurs())), QStringList());
        EXPECT_EQ(TamponBareme.PtsVictoire, 3);
    }
}

TEST_F(EcranParam, LaQuestionDuModeNEstPoseeQuUneFoisQuandLaFermetureEchoue)
{
    // The mode changed elsewhere while the window was open; the disk stays
    // full. The question comes once, its answer stands for the next tries;
    // closed without saving, the mode is the one the file holds.
    creer(1);
    const QString question = LireMessage(QStringLiteral("003"), QStringLiteral("004"));
    ASSERT_FALSE(question.isEmpty());
    param& p = ouvrir();
    taper(p.poi[0], "4");
    ModeCompetition = 2;
    FichierSur::PanneSimulee = [](const QString&) { return ENOSPC; };
    const auto avant = InstantaneDossier(c->racine());
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    p.close();
    DialoguesDuTest().prevoirReponse(ReponseRester);
    QTest::keyClick(CibleClavier(&p), Qt::Key_Escape);
    DialoguesDuTest().prevoirReponse(ReponseFermerSansEnregistrer);
    p.close();

    QStringList textes;
    for (const DialogueAffiche& m : DialoguesDuTest().journal(GenreDialogue::Message))
        textes << m.texte;
    ASSERT_EQ(textes.size(), 4) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(textes[0], question) << textes[0].toStdString();
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(DialoguesDuTest().journal(GenreDialogue::Message)[i].legendes, BoutonsRefus) << i;
    EXPECT_TRUE(DialoguesDuTest().toutRepondu());
    EXPECT_FALSE(p.isVisible());
    FichierSur::PanneSimulee = nullptr;
    EXPECT_EQ(DifferencesInstantanes(avant, InstantaneDossier(c->racine())), QStringList());
    EXPECT_EQ(ModeCompetition, 1);
    EXPECT_EQ(TamponBareme.Mode[0], 1);
    EXPECT_EQ(TamponBareme.PtsVictoire, 3);
}

TEST_F(EcranParam, OuverteParLaGrilleDesMatchsElleSeFermeSansEnregistrerQuandLeDossierADisparu)
{
    creer(1);
    jx grille;
    grille.afficher();
    const QString dossier = c->dossier();
    std::unique_ptr<DossierEmporte> cle;
    const EtapesSauteesAttendues attendues;
    QMap<QString, QByteArray> avantRacine, avantCle;
    bool resteeOuverte = false;
    bool fermee = false;
    PendantLaFenetreModale<param> geste([&](param& p) {
        taper(p.poi[0], "4");
        cle = std::make_unique<DossierEmporte>(dossier);
        avantRacine = InstantaneDossier(c->racine());
        avantCle = InstantaneDossier(cle->ailleurs());
        DialoguesDuTest().viderJournal();
        p.close();
        resteeOuverte = p.isVisible() && QApplication::activeModalWidget() == &p;
        DialoguesDuTest().prevoirReponse(ReponseFermerSansEnregistrer);
        p.close();
        // A window still open would hold the test in its loop: it is
        // hidden, and the test fails.
        fermee = !p.isVisible();
        if (!fermee)
            p.hide();
    });
    grille.Bt[10]->click();
    ASSERT_TRUE(geste.vue);
    ASSERT_TRUE(cle);
    EXPECT_TRUE(resteeOuverte);
    EXPECT_TRUE(fermee);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << DialoguesDuTest().resume().toStdString();
    for (const DialogueAffiche& m : DialoguesDuTest().journal(GenreDialogue::Message))
        EXPECT_EQ(m.legendes, BoutonsRefus);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(dossier));
    EXPECT_EQ(DifferencesInstantanes(avantRacine, InstantaneDossier(c->racine())), QStringList());
    EXPECT_EQ(DifferencesInstantanes(avantCle, InstantaneDossier(cle->ailleurs())), QStringList());
}
