// The creation wizard driven as a user drives it: the mode, the name and
// sizes, the summary, the team names group by group; then the files of the
// new competition in each of the seven modes.

#include "EssaisCreation.h"

#include "clubs/EcransClubs.h"
#include "clubs/Effectifs.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "home/AssistantCreation.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "support/EcransInstalles.h"
#include "support/FenetreModale.h"
#include "support/SaisieGrille.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The main window as far as the wizard sees it.
struct Hote
{
    DossierCreation dossier;
    QWidget fenetre;
    AssistantCreation* a = nullptr;
    bool listeVisible = true;
    int rafraichissements = 0;
    QStringList selections;
    QVector<bool> suspensions;

    explicit Hote(bool validationAuto = false)
    {
        QDir().mkpath(dossier.chemin() + "/images");
        for (const QString& f : QDir(PEL_SOURCE_DATA_DIR "/images").entryList(QDir::Files))
            QFile::copy(PEL_SOURCE_DATA_DIR "/images/" + f, dossier.chemin() + "/images/" + f);
        DossierImages = dossier.chemin() + "/images/";
        TamponPreferences.Option(3) = validationAuto ? 1 : 0;
        fenetre.resize(1100, 850);
        a = new AssistantCreation(&fenetre);
        a->CheminListe = [this] { return dossier.chemin(); };
        a->AfficherListe = [this](bool v) { listeVisible = v; };
        a->RafraichirListe = [this] { ++rafraichissements; };
        a->SelectionnerCompetition = [this](const QString& n) { selections << n; };
        a->SuspendreChargement = [this](bool s) { suspensions << s; };
        fenetre.show();
        fenetre.activateWindow();
        QApplication::processEvents();
    }

    void cliquer(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
        // Near the left edge: on the indicator of a check box or option.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
    }
    void cliquerImage(int i) { QTest::mouseClick(a->Image1[i], Qt::LeftButton); }

    void taper(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        FrapperAuClavier(e, t);
    }

    // The mode panel: option i (by index), then "Activer".
    void choisirMode(int i)
    {
        a->Demarrer();
        cliquer(a->opt[i]);
        cliquer(a->cmd[4]);
    }

    // The name and sizes, then "Continuer".
    void remplir(const QString& nom, const QString& G, const QString& T, bool deuxFois)
    {
        taper(a->txc[0], nom);
        if (a->txc[1]->isEnabled())
            a->txc[1]->setText(G);
        a->txc[2]->setText(T);
        cliquer(a->OpR[deuxFois ? 1 : 0]);
        cliquer(a->cmd[0]);
    }

    // "Essai" in the first mode, two groups of four, on to its teams' entry.
    void versLesEquipesDeDeuxGroupesDeQuatre()
    {
        choisirMode(0);
        remplir("Essai", "2", "4", false);
        cliquer(a->cmd[2]);
    }

    // A name typed into row `ligne` of the team grid, ended by Enter.
    void saisir(int ligne, const QString& nom)
    {
        a->G1->setFocus();
        a->G1->definirCelluleActive(1, ligne);
        FrapperAuClavier(a->G1, nom + u'\r');
        QApplication::processEvents();
    }

    // A name typed as a keyboard sends it (Shift pressed and released
    // around each capital), the modifiers touched alone first, then Enter.
    void saisirAuClavier(int ligne, const QString& nom)
    {
        a->G1->setFocus();
        a->G1->definirCelluleActive(1, ligne);
        ToucherModificateurs(a->G1);
        FrapperAuClavier(a->G1, nom.left(2));
        ToucherModificateurs(a->G1);
        FrapperAuClavier(a->G1, nom.mid(2) + u'\r');
        QApplication::processEvents();
    }

    QStringList grille() const
    {
        QStringList l;
        for (int r = 1; r <= a->G1->nombreLignes(); ++r)
            l << a->G1->texte(1, r);
        return l;
    }

    // Every group typed, row after row, each validated by its button unless
    // validation is automatic.
    void saisirGroupes(const QVector<QStringList>& groupes)
    {
        for (const QStringList& noms : groupes) {
            for (int r = 0; r < noms.size(); ++r)
                saisir(r + 1, noms[r]);
            if (!a->ChkV->isChecked())
                cliquer(a->oK[0]);
        }
    }

    QString competition(const QString& nom) const { return dossier.competition(nom); }
};

QVector<QStringList> nomsGroupes(int G, int T)
{
    QVector<QStringList> v;
    for (int g = 1; g <= G; ++g) {
        QStringList n;
        for (int t = 1; t <= T; ++t)
            n << QStringLiteral("Equipe %1%2").arg(QChar('A' + g - 1)).arg(t);
        v << n;
    }
    return v;
}

qint16 mot(const QByteArray& o, int position)
{
    return static_cast<qint16>(static_cast<quint8>(o[position]) | static_cast<quint8>(o[position + 1]) << 8);
}

} // namespace

// ---- Panels ------------------------------------------------------------------------------

TEST(AssistantCreation, ChoixDuModeEtValeursParDefaut)
{
    Hote h;
    AssistantCreation& a = *h.a;
    a.Demarrer();
    EXPECT_EQ(a.PanneauAffiche(), a.CadT);
    EXPECT_EQ(a.opt[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(a.LbT[1]->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // The fifth choice on screen is mode 4.
    h.cliquer(a.opt[3]);
    EXPECT_EQ(a.cmd[4]->text(), "Activer le choix n° 5 et continuer");
    EXPECT_EQ(ModeCompetition, 4);
    EXPECT_TRUE(a.opt[3]->font().bold());
    EXPECT_FALSE(a.opt[0]->font().bold());
    EXPECT_EQ(a.LbT[3]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(a.LbT[0]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    h.cliquer(a.opt[4]);
    EXPECT_EQ(a.cmd[4]->text(), "Activer le choix n° 4 et continuer");
    EXPECT_EQ(ModeCompetition, 5);

    // Mode 6: 8 groups of 4, two legs in red bold.
    h.cliquer(a.opt[5]);
    h.cliquer(a.cmd[4]);
    EXPECT_EQ(a.PanneauAffiche(), a.cadcr);
    EXPECT_EQ(a.txc[1]->text(), "8");
    EXPECT_EQ(a.txc[2]->text(), "4");
    EXPECT_TRUE(a.OpR[1]->isChecked());
    EXPECT_TRUE(a.OpR[1]->font().bold());
    EXPECT_EQ(a.OpR[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(a.OpR[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(a.lbChem->text(), h.dossier.chemin().toLower());
    EXPECT_EQ(QApplication::focusWidget(), a.txc[0]);

    // Mode 5 locks the groups at 4; back to mode 1 they are free again,
    // the values kept.
    h.cliquer(a.cmd[7]);
    EXPECT_EQ(a.PanneauAffiche(), a.CadT);
    h.cliquer(a.opt[4]);
    h.cliquer(a.cmd[4]);
    EXPECT_EQ(a.txc[1]->text(), "4");
    EXPECT_FALSE(a.txc[1]->isEnabled());
    EXPECT_EQ(a.txc[2]->text(), "6");
    h.cliquer(a.cmd[7]);
    h.cliquer(a.opt[0]);
    h.cliquer(a.cmd[4]);
    EXPECT_TRUE(a.txc[1]->isEnabled());
    EXPECT_EQ(a.txc[1]->text(), "4");
    EXPECT_EQ(a.txc[2]->text(), "6");

    // Mode 4 then mode 2 keeps 8 and 4.
    h.cliquer(a.cmd[7]);
    h.cliquer(a.opt[3]);
    h.cliquer(a.cmd[4]);
    h.cliquer(a.cmd[7]);
    h.cliquer(a.opt[1]);
    h.cliquer(a.cmd[4]);
    EXPECT_EQ(a.txc[1]->text(), "8");
    EXPECT_EQ(a.txc[2]->text(), "4");

    // A click on the mode panel itself closes it and resets the boxes; a
    // click on one of its texts does nothing.
    h.cliquer(a.cmd[7]);
    a.txc[1]->setText("3");
    QTest::mouseClick(a.Label6, Qt::LeftButton);
    EXPECT_EQ(a.PanneauAffiche(), a.CadT);
    QTest::mouseClick(a.CadT, Qt::LeftButton, {}, QPoint(a.CadT->width() - 4, a.CadT->height() - 4));
    EXPECT_EQ(a.PanneauAffiche(), nullptr);
    EXPECT_EQ(a.txc[1]->text(), "4");
    h.choisirMode(1);

    // The close picture leaves the wizard, the boxes reset.
    h.cliquer(a.cmd[8]);
    EXPECT_EQ(a.PanneauAffiche(), nullptr);
    EXPECT_EQ(a.txc[1]->text(), "4");
    EXPECT_EQ(a.txc[2]->text(), "6");
    EXPECT_TRUE(h.listeVisible);
}

TEST(AssistantCreation, AidesDesBoutons)
{
    Hote h;
    AssistantCreation& a = *h.a;
    a.Demarrer();
    h.cliquer(a.cmd[5]);
    h.cliquer(a.cmd[10]);
    h.cliquer(a.cmd[11]);
    h.cliquer(a.cmd[4]);
    h.cliquer(a.cmd[1]);
    h.cliquer(a.cmd[6]);
    QVector<int> contextes;
    for (const DialogueAffiche& d : DialoguesDuTest().journal(GenreDialogue::Aide))
        contextes << d.contexteAide;
    EXPECT_EQ(contextes, QVector<int>({1, 93, 110, 35, 53}));
}

TEST(AssistantCreation, RefusDe154EquipesEtTouchesDesCases)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.choisirMode(0);
    h.taper(a.txc[0], "Coupe");
    EXPECT_TRUE(a.cmd[0]->isEnabled());

    // Enter in the name box moves to the groups box, then to the teams box.
    QTest::keyClick(a.txc[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a.txc[1]);
    QTest::keyClick(a.txc[1], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), a.txc[2]);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);

    // 7 x 22: refused by Enter in the teams box, the boxes back at 4 and 6.
    a.txc[1]->setText("7");
    a.txc[2]->setText("22");
    QTest::keyClick(a.txc[2], Qt::Key_Return);
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              CRLF + "7 x 22 = 154 ce qui est supérieur aux 150 équipes au maximum autorisées." + CRLF + CRLF
                  + "Veuillez modifier svp");
    EXPECT_EQ(a.txc[1]->text(), "4");
    EXPECT_EQ(a.txc[2]->text(), "6");

    // The same by "Continuer": no summary.
    a.txc[1]->setText("7");
    a.txc[2]->setText("22");
    h.cliquer(a.cmd[0]);
    EXPECT_EQ(a.PanneauAffiche(), a.cadcr);
    EXPECT_EQ(a.txc[1]->text(), "4");
    EXPECT_EQ(a.txc[2]->text(), "6");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2);

    // An empty box disables "Continuer".
    a.txc[2]->clear();
    EXPECT_FALSE(a.cmd[0]->isEnabled());
    a.txc[2]->setText("6");
    EXPECT_TRUE(a.cmd[0]->isEnabled());

    // Mode 5: Enter keeps the focus in its box.
    h.cliquer(a.cmd[7]);
    h.cliquer(a.opt[4]);
    h.cliquer(a.cmd[4]);
    a.txc[0]->setFocus();
    QTest::keyClick(a.txc[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a.txc[0]);
}

TEST(AssistantCreation, FlechesDesTailles)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.choisirMode(0);
    a.txc[2]->setText("24");
    h.cliquerImage(1);
    EXPECT_EQ(a.txc[2]->text(), "24");
    h.cliquerImage(3);
    EXPECT_EQ(a.txc[2]->text(), "23");
    a.txc[1]->setText("1");
    h.cliquerImage(2);
    EXPECT_EQ(a.txc[1]->text(), "1");
    a.txc[1]->setText("40");
    h.cliquerImage(0);
    EXPECT_EQ(a.txc[1]->text(), "41");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();

    // Mode 3: at most 10 teams. Mode 5: the groups arrows only beep.
    h.cliquer(a.cmd[7]);
    h.cliquer(a.opt[2]);
    h.cliquer(a.cmd[4]);
    a.txc[2]->setText("10");
    h.cliquerImage(1);
    EXPECT_EQ(a.txc[2]->text(), "10");
    h.cliquer(a.cmd[7]);
    h.cliquer(a.opt[4]);
    h.cliquer(a.cmd[4]);
    const int bips = DialoguesDuTest().bips();
    h.cliquerImage(0);
    h.cliquerImage(2);
    EXPECT_EQ(a.txc[1]->text(), "4");
    EXPECT_EQ(DialoguesDuTest().bips(), bips + 2);
}

TEST(AssistantCreation, ResumeEtRetours)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.choisirMode(0);
    h.remplir("  Coupe de Printemps  ", "4", "6", false);
    ASSERT_EQ(a.PanneauAffiche(), a.CadCREAT);
    EXPECT_EQ(a.Lab[2]->text(), "  Coupe de Printemps");
    EXPECT_EQ(a.Lab[3]->text(), "Elle est composée de 4 Groupes de 6 équipes. ");
    EXPECT_EQ(a.Lab[6]->text(), "Tournoi Classique");
    EXPECT_EQ(a.Lab[8]->text(), "Les équipes se rencontrent une seule fois durant la phase préliminaire");
    EXPECT_TRUE(a.LabInf->text().startsWith("Après votre accord"));
    EXPECT_EQ(QApplication::focusWidget(), a.cmd[2]);
    // Nothing on disk yet.
    EXPECT_FALSE(QFileInfo::exists(h.competition("Coupe de Printemps")));

    // "Non (Retour...)": the values are kept.
    h.cliquer(a.cmd[3]);
    EXPECT_EQ(a.PanneauAffiche(), a.cadcr);
    EXPECT_EQ(a.txc[0]->text(), "  Coupe de Printemps  ");
    EXPECT_EQ(a.txc[2]->text(), "6");

    // "Non (Abandonner...)": the boxes reset, the wizard closed.
    h.cliquer(a.cmd[0]);
    h.cliquer(a.cmd[9]);
    EXPECT_EQ(a.PanneauAffiche(), nullptr);
    EXPECT_EQ(a.txc[0]->text(), "");

    // "Oui": the folder, and the grid of 6 rows for group 1.
    h.choisirMode(0);
    h.remplir("  Coupe de Printemps  ", "4", "6", false);
    h.cliquer(a.cmd[2]);
    EXPECT_EQ(a.PanneauAffiche(), a.CadR1);
    EXPECT_FALSE(h.listeVisible);
    EXPECT_TRUE(QFileInfo(h.competition("Coupe de Printemps")).isDir());
    EXPECT_TRUE(QDir(h.competition("Coupe de Printemps")).isEmpty());
    EXPECT_EQ(a.G1->nombreLignes(), 6);
    EXPECT_EQ(a.eti->text(), "1");
    EXPECT_EQ(NomCompetition, "Coupe de Printemps");
    EXPECT_EQ(DossierCompetition, "Coupe de Printemps~KVX");
    EXPECT_FALSE(a.cmd[0]->isEnabled());
}

TEST(AssistantCreation, DossierImpossibleACreer)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.choisirMode(0);
    h.remplir("Coupe", "4", "6", false);
    // Made meanwhile by someone else: never written into.
    QDir(h.dossier.chemin()).mkdir("COUPE~KVX");
    QFile f(h.dossier.chemin() + "/COUPE~KVX/Points.XKV");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("autre");
    f.close();
    h.cliquer(a.cmd[2]);
    EXPECT_EQ(a.PanneauAffiche(), a.cadcr);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Il existe déjà un tournoi de ce nom.");
    EXPECT_EQ(QDir(h.dossier.chemin() + "/COUPE~KVX").entryList(QDir::Files), QStringList({"Points.XKV"}));
    EXPECT_EQ(lireFichier(h.dossier.chemin() + "/COUPE~KVX/Points.XKV"), QByteArray("autre"));
}

// ---- Team entry -----------------------------------------------------------------------------

TEST(AssistantCreation, DeuxGroupesDeQuatreParOrdreAlphabetique)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.versLesEquipesDeDeuxGroupesDeQuatre();

    h.saisir(1, "Zeta");
    h.saisir(2, "Alpha");
    h.saisir(3, "Mu");
    h.saisir(4, "Beta");
    EXPECT_EQ(h.grille(), QStringList({"Alpha", "Beta", "Mu", "Zeta"}));
    EXPECT_FALSE(QFileInfo::exists(h.competition("Essai") + "/CLASSE01"));

    // A row left empty is named.
    a.G1->definirTexte(1, 3, "");
    h.cliquer(a.oK[0]);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, CRLF + " Vous n'avez pas inscrit l'équipe n° 3 du groupe n° 1. " + CRLF);
    EXPECT_EQ(DialoguesDuTest().dernier().titre, "Création");
    EXPECT_FALSE(QFileInfo::exists(h.competition("Essai") + "/CLASSE01"));
    a.G1->definirTexte(1, 3, "Mu");

    h.cliquer(a.oK[0]);
    const QString c = h.competition("Essai");
    EXPECT_EQ(lireFichier(c + "/CLASSE01").size(), 528);
    EXPECT_EQ(lireFichier(c + "/Groupe01").size(), 3714);
    const QVector<LigneClassement> t = equipes(c, 1);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(TexteUtile(t[0].NomEquipe), "Alpha");
    EXPECT_EQ(TexteUtile(t[3].NomEquipe), "Zeta");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t[i].NumeroEquipe, i + 1);
        EXPECT_EQ(t[i].Groupe, 1);
    }
    EXPECT_EQ(numeros(matchs(c, 1)), QVector<int>({1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(a.eti->text(), "2");
    EXPECT_EQ(a.oK[0]->text(), "&Valider le groupe n° 2");
    EXPECT_EQ(h.grille(), QStringList({"", "", "", ""}));

    // Group 2: "alpha" again asks, No empties the cell.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    h.saisir(1, "alpha");
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Une équipe du même nom (alpha) a déjà été inscrite dans "
                                                             "le groupe 1"));
    EXPECT_EQ(h.grille(), QStringList({"", "", "", ""}));
    h.saisirGroupes({{"Delta", "Gamma", "Epsilon", "Omega"}});
    EXPECT_EQ(numeros(matchs(c, 2)), QVector<int>({2, 4, 6, 8, 10, 12}));
    const QVector<LigneClassement> t2 = equipes(c, 2);
    EXPECT_EQ(TexteUtile(t2[0].NomEquipe), "Delta");
    EXPECT_EQ(t2[0].NumeroEquipe, 5);
    EXPECT_EQ(t2[3].NumeroEquipe, 8);

    // The end: the squads question, the list back with the new competition.
    EXPECT_EQ(a.PanneauAffiche(), nullptr);
    EXPECT_TRUE(h.listeVisible);
    EXPECT_EQ(h.selections, QStringList({"Essai"}));
    EXPECT_EQ(h.suspensions, QVector<bool>({true, false}));
    EXPECT_GE(h.rafraichissements, 1);
    EXPECT_EQ(a.oK[0]->text(), "&Valider le groupe n° 2");
}

TEST(AssistantCreation, NomsTapesAvecMajEtModificateursSeuls)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.versLesEquipesDeDeuxGroupesDeQuatre();
    h.saisirAuClavier(1, "Paris SG");
    h.saisirAuClavier(2, "Mu FC");
    h.saisirAuClavier(3, "AS St-Étienne");
    h.saisirAuClavier(4, "Zeta 2");
    EXPECT_EQ(h.grille(), QStringList({"AS St-Étienne", "Mu FC", "Paris SG", "Zeta 2"}));
    h.cliquer(a.oK[0]);
    const QVector<LigneClassement> t = equipes(h.competition("Essai"), 1);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(TexteUtile(t[0].NomEquipe), "AS St-Étienne");
    EXPECT_EQ(TexteUtile(t[1].NomEquipe), "Mu FC");
    EXPECT_EQ(TexteUtile(t[2].NomEquipe), "Paris SG");
    EXPECT_EQ(TexteUtile(t[3].NomEquipe), "Zeta 2");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
}

// Names the list of competitions would remove or hide, and characters the
// files cannot hold: refused at "Continuer", nothing created.
TEST(AssistantCreation, NomsRefusesAContinuerSansRienCreer)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.choisirMode(0);
    for (const char* nom : {"~kvx", "~KVX", ".h", "Coupe łódź"}) {
        DialoguesDuTest().viderJournal();
        h.remplir(QString::fromUtf8(nom), "2", "4", false);
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << nom;
        EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique) << nom;
        EXPECT_EQ(DialoguesDuTest().dernier().titre, "Création") << nom;
        EXPECT_EQ(a.PanneauAffiche(), a.cadcr) << nom;
        EXPECT_EQ(QApplication::focusWidget(), a.txc[0]) << nom;
    }
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("le caractère \"ł\""));
    EXPECT_EQ(QDir(h.dossier.chemin()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"images"}));
}

// Two teams of one name in one group: refused as typed, and at validation
// when the grid holds them anyway; nothing is written.
TEST(AssistantCreation, DeuxEquipesDuMemeNomDansUnGroupe)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.versLesEquipesDeDeuxGroupesDeQuatre();
    h.saisir(1, "Alpha");
    h.saisir(2, "alpha ");
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Une équipe du même nom (alpha) est déjà inscrite dans "
                                                             "le groupe 1."));
    EXPECT_EQ(h.grille(), QStringList({"Alpha", "", "", ""}));
    // The grid refuses what the files cannot hold, naming the character.
    h.saisir(2, "Equipe łx");
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              "Le texte contient le caractère « ł », qui ne peut pas être enregistré.");
    EXPECT_EQ(h.grille(), QStringList({"Alpha", "", "", ""}));
    h.saisir(2, "Beta");
    h.saisir(3, "Gamma");
    h.saisir(4, "Delta");
    EXPECT_EQ(h.grille(), QStringList({"Alpha", "Beta", "Delta", "Gamma"}));

    DialoguesDuTest().viderJournal();
    a.G1->definirTexte(1, 2, "ALPHA");
    h.cliquer(a.oK[0]);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Une équipe du même nom (ALPHA)"));
    EXPECT_FALSE(QFileInfo::exists(h.competition("Essai") + "/CLASSE01"));
    EXPECT_FALSE(QFileInfo::exists(h.competition("Essai") + "/Groupe01"));
    EXPECT_EQ(a.eti->text(), "1");
}

// Names typed as people type them: the grid shows what the team file will
// keep (a long name cut to its 35 characters, so that one sharing them is
// the same name), and refuses what the file cannot hold.
TEST(AssistantCreation, LesNomsTapesSontCeQueGardeLeFichier)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.versLesEquipesDeDeuxGroupesDeQuatre();
    h.cliquer(a.ChkT);
    ASSERT_FALSE(a.ChkT->isChecked());
    const QString long35 = TexteSoixante.left(35);
    const struct
    {
        int ligne;
        QString tape, cellule, message;
    } cas[] = {
        {1, TexteSoixante, long35, {}},
        {2, long35 + QStringLiteral(" XYZ"), {},
         QStringLiteral("Une équipe du même nom (") + long35 + QStringLiteral(") est déjà inscrite dans le groupe 1.")},
        {2, QStringLiteral("Łódź→x"), {}, MessageLodz},
        {2, QStringLiteral("15/06/2031"), {}, QStringLiteral("le signe \"/\", que vous avez inclu dans le nom")},
        {2, QStringLiteral("-40000"), QStringLiteral("-40000"), {}},
        {3, QStringLiteral("Beta"), QStringLiteral("Beta"), {}},
        {4, QStringLiteral("Gamma"), QStringLiteral("Gamma"), {}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.tape.toStdString());
        DialoguesDuTest().viderJournal();
        h.saisir(k.ligne, k.tape);
        EXPECT_EQ(a.G1->texte(1, k.ligne), k.cellule);
        if (k.message.isEmpty()) {
            EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
        } else {
            ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
            EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(k.message))
                << DialoguesDuTest().dernier().texte.toStdString();
        }
    }
    h.cliquer(a.oK[0]);
    const QByteArray classe = lireFichier(h.competition("Essai") + "/CLASSE01");
    ASSERT_EQ(classe.size(), 4 * LigneClassement::Longueur);
    QStringList noms;
    for (int r = 0; r < 4; ++r)
        noms << QString::fromLatin1(classe.mid(r * LigneClassement::Longueur, 35)).trimmed();
    EXPECT_EQ(noms, (QStringList{long35, "-40000", "Beta", "Gamma"}));
}

TEST(AssistantCreation, ValidationAutomatiqueEtDeuxMatchs)
{
    Hote h(true);
    AssistantCreation& a = *h.a;
    EXPECT_TRUE(a.ChkV->isChecked());
    EXPECT_FALSE(a.oK[0]->isEnabled());
    h.choisirMode(0);
    h.remplir("Essai", "2", "4", true);
    h.cliquer(a.cmd[2]);
    h.saisir(1, "Zeta");
    h.saisir(2, "Alpha");
    h.saisir(3, "Mu");
    EXPECT_FALSE(QFileInfo::exists(h.competition("Essai") + "/CLASSE01"));
    // The last empty row filled: the group is validated at once.
    h.saisir(4, "Beta");
    const QString c = h.competition("Essai");
    EXPECT_EQ(lireFichier(c + "/CLASSE01").size(), 528);
    EXPECT_EQ(lireFichier(c + "/Groupe01").size(), 7428);
    EXPECT_EQ(TexteUtile(equipes(c, 1)[1].NomEquipe), "Beta");
    EXPECT_EQ(a.eti->text(), "2");
    EXPECT_EQ(h.grille(), QStringList({"", "", "", ""}));

    // Unchecking the box gives the button back and is kept in the preferences.
    EXPECT_EQ(a.G1->ligneActive(), 1);
    h.cliquer(a.ChkV);
    EXPECT_TRUE(a.oK[0]->isEnabled());
    EXPECT_EQ(TamponPreferences.Option(3), 0);
}

// A group whose files could not be written (a full disk) is validated again
// as it stands once there is room: the names stay in the grid, the message
// says so, and the button is there to save them, also when validation is
// automatic (its button otherwise disabled).
TEST(AssistantCreation, UnGroupeRefuseParUnDisquePleinSeValideANouveau)
{
    for (bool automatique : {true, false}) {
        SCOPED_TRACE(automatique);
        Hote h(automatique);
        AssistantCreation& a = *h.a;
        h.versLesEquipesDeDeuxGroupesDeQuatre();
        const QString c = h.competition("Essai");
        FichierSur::PanneSimulee = [c](const QString& chemin) { return chemin.startsWith(c) ? ENOSPC : 0; };
        DialoguesDuTest().viderJournal();
        const QStringList tapes{"Zeta", "Alpha", "Mu", "Beta"};
        for (int r = 0; r < tapes.size(); ++r)
            h.saisir(r + 1, tapes[r]);
        if (!automatique)
            h.cliquer(a.oK[0]);

        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        const QString texte = DialoguesDuTest().dernier().texte;
        EXPECT_TRUE(texte.contains("le disque est plein")) << texte.toStdString();
        EXPECT_TRUE(texte.contains("Le groupe n'a pas été enregistré")) << texte.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c + "/CLASSE01"));
        // What was typed stays, with the way to save it.
        EXPECT_EQ(h.grille(), QStringList({"Alpha", "Beta", "Mu", "Zeta"}));
        EXPECT_EQ(a.eti->text(), "1");
        EXPECT_EQ(a.oK[0]->text(), "&Valider le groupe n° 1");
        EXPECT_TRUE(a.oK[0]->isEnabled());

        // Room again: the same button saves the group as it stands.
        FichierSur::PanneSimulee = nullptr;
        DialoguesDuTest().viderJournal();
        h.cliquer(a.oK[0]);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
        const QVector<LigneClassement> t = equipes(c, 1);
        ASSERT_EQ(t.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(TexteUtile(t[i].NomEquipe), QStringList({"Alpha", "Beta", "Mu", "Zeta"})[i]);
            EXPECT_EQ(t[i].NumeroEquipe, i + 1);
        }
        EXPECT_EQ(numeros(matchs(c, 1)), QVector<int>({1, 3, 5, 7, 9, 11}));
        EXPECT_EQ(a.eti->text(), "2");
        EXPECT_EQ(h.grille(), QStringList({"", "", "", ""}));
        // The next group as the box says: by its button or at once.
        EXPECT_EQ(a.oK[0]->isEnabled(), !automatique);
    }
}

// The wizard closed while one of its boxes is open (the full disk's, the
// squads question at the end): nothing of it is used after the box.
TEST(AssistantCreation, FermeePendantUneDeSesBoites)
{
    for (bool automatique : {true, false}) {
        SCOPED_TRACE(automatique);
        Hote h(automatique);
        h.versLesEquipesDeDeuxGroupesDeQuatre();
        const QString c = h.competition("Essai");
        QPointer<AssistantCreation> a(h.a);
        FichierSur::PanneSimulee = [c](const QString& chemin) { return chemin.startsWith(c) ? ENOSPC : 0; };
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(Reponse::Ok, [&] { delete a.data(); });
        const QStringList tapes{"Zeta", "Alpha", "Mu", "Beta"};
        for (int r = 0; r < tapes.size(); ++r)
            h.saisir(r + 1, tapes[r]);
        if (!automatique)
            h.cliquer(a->oK[0]);
        FichierSur::PanneSimulee = nullptr;
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("le disque est plein"));
        EXPECT_TRUE(a.isNull());
    }

    // The squads question at the end.
    Hote h(false);
    h.versLesEquipesDeDeuxGroupesDeQuatre();
    QPointer<AssistantCreation> a(h.a);
    h.saisirGroupes({{"Alpha", "Beta", "Mu", "Zeta"}});
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Non, [&] { delete a.data(); });
    const QStringList deuxieme{"Delta", "Gamma", "Epsilon", "Omega"};
    for (int r = 0; r < deuxieme.size(); ++r)
        h.saisir(r + 1, deuxieme[r]);
    h.cliquer(a->oK[0]);
    EXPECT_TRUE(a.isNull());
    // The competition was made before the question.
    EXPECT_EQ(equipes(h.competition("Essai"), 2).size(), 4);
}

// ---- Abandon ----------------------------------------------------------------------------------

TEST(AssistantCreation, AbandonApresUnGroupe)
{
    Hote h;
    AssistantCreation& a = *h.a;
    h.versLesEquipesDeDeuxGroupesDeQuatre();
    h.saisirGroupes({{"Zeta", "Alpha", "Mu", "Beta"}});
    h.saisir(1, "Delta");
    const QString c = h.competition("Essai");
    ASSERT_TRUE(QFileInfo::exists(c + "/Groupe01"));

    // No: nothing changes.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    h.cliquer(a.Btim1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(
        "(Un seul groupe sur 2 a été correctement saisi totalement)"));
    EXPECT_EQ(a.PanneauAffiche(), a.CadR1);
    EXPECT_EQ(a.G1->texte(1, 1), "Delta");
    EXPECT_TRUE(QFileInfo::exists(c + "/Groupe01"));

    // Yes: the folder goes, the list comes back.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    const int avant = h.rafraichissements;
    h.cliquer(a.Btim1);
    EXPECT_FALSE(QFileInfo::exists(c));
    EXPECT_EQ(a.PanneauAffiche(), nullptr);
    EXPECT_TRUE(h.listeVisible);
    EXPECT_EQ(h.rafraichissements, avant + 1);
    EXPECT_EQ(h.grille(), QStringList({"", "", "", ""}));
}

// ---- The seven modes, end to end -----------------------------------------------------------------

TEST(AssistantCreationModes, Mode1)
{
    Hote h;
    h.choisirMode(0);
    h.remplir("Mode 1", "2", "4", false);
    h.cliquer(h.a->cmd[2]);
    h.saisirGroupes({{"Zeta", "Alpha", "Mu", "Beta"}, {"Delta", "Gamma", "Epsilon", "Omega"}});
    const QString c = h.competition("Mode 1");

    const QByteArray points = lireFichier(c + "/Points.XKV");
    ASSERT_EQ(points.size(), 35);
    const QVector<int> attendu = {3, 2, 1, 0, 3, 2, 1, 0, 0, 0, 0, 2, 2, 1};
    for (int i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(mot(points, 2 * i), attendu[i]) << i;
    EXPECT_EQ(parametres(c).entier(Parametres::AllerRetour), 0);
    EXPECT_EQ(lireFichier(c + "/Agencement du Tournoi").size(), 20 * 3750);
    EXPECT_EQ(affiches(matchs(c, 3)),
              QStringList({"4° du Groupe 2 / 4° du Groupe 1", "3° du Groupe 2 / 3° du Groupe 1",
                           "2° du Groupe 2 / 2° du Groupe 1", "1° du Groupe 2 / 1° du Groupe 1"}));
    EXPECT_EQ(numeros(matchs(c, 3)), QVector<int>({1, 2, 3, 4}));
    EXPECT_EQ(affiches(matchs(c, 4)), QStringList({"P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4"}));
    EXPECT_EQ(numeros(matchs(c, 4)), QVector<int>({7, 5, 3, 1}));
    EXPECT_EQ(lireEnregistrements<JoueursEquipe>(c + "/JoueursButeurs").size(), 8);
    EXPECT_EQ(TexteUtile(lireEnregistrements<JoueursEquipe>(c + "/JoueursButeurs")[4].NomEquipe), "Delta");

    // The squads question, then the help topic of the mode.
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_FALSE(boites.isEmpty());
    EXPECT_TRUE(boites.last().texte.startsWith("Votre compétition a été créée."));
    EXPECT_EQ(boites.last().boutons, Boutons::OuiNon);
    EXPECT_EQ(boites.last().boutonParDefaut, 1);
    EXPECT_EQ(DialoguesDuTest().journal(GenreDialogue::Aide).last().contexteAide, 27);
}

TEST(AssistantCreationModes, Mode2)
{
    Hote h;
    h.choisirMode(1);
    h.remplir("Mode 2", "2", "4", false);
    h.cliquer(h.a->cmd[2]);
    h.saisirGroupes(nomsGroupes(2, 4));
    const QString c = h.competition("Mode 2");
    EXPECT_EQ(mot(lireFichier(c + "/Points.XKV"), 12), 2);
    EXPECT_EQ(numeros(matchs(c, 3)), QVector<int>({1, 2, 3, 4}));
    EXPECT_EQ(numeros(matchs(c, 4)), QVector<int>({1, 2, 3, 4}));
    EXPECT_EQ(numeros(matchs(c, 5)), QVector<int>({7, 5, 3, 1}));
    EXPECT_EQ(affiches(matchs(c, 3)), QStringList({"3° Gr 2 / 4° Gr 1", "3° Gr 1 / 4° Gr 2", "1° Gr 2 / 2° Gr 1",
                                                   "1° Gr 1 / 2° Gr 2"}));
    EXPECT_EQ(affiches(matchs(c, 5)), QStringList({"P - 1 / P - 3", "V - 1 / V - 3", "P - 2 / P - 4", "V - 2 / V - 4"}));
}

TEST(AssistantCreationModes, Mode3)
{
    Hote h;
    h.choisirMode(2);
    h.remplir("Mode 3", "4", "4", false);
    h.cliquer(h.a->cmd[2]);
    h.saisirGroupes(nomsGroupes(4, 4));
    const QString c = h.competition("Mode 3");
    EXPECT_EQ(mot(lireFichier(c + "/Points.XKV"), 12), 3);
    ASSERT_EQ(matchs(c, 5).size(), 12);
    EXPECT_EQ(numeros(matchs(c, 5)), QVector<int>({1, 2, 3, 4, 1, 2, 3, 4, 7, 5, 3, 1}));
    EXPECT_EQ(numeros(matchs(c, 6)), QVector<int>({1, 2, 3, 4, 1, 2, 3, 4, 15, 13, 11, 9}));
    EXPECT_EQ(affiches(matchs(c, 5)).first(), "1° Gr 4 / 2° Gr 3");
    EXPECT_FALSE(QFileInfo::exists(c + "/Groupe07"));
}

TEST(AssistantCreationModes, Mode4ParLeCinquiemeChoix)
{
    Hote h;
    h.choisirMode(3);
    EXPECT_EQ(h.a->txc[1]->text(), "8");
    h.remplir("Mode 4", "2", "4", false);
    h.cliquer(h.a->cmd[2]);
    h.saisirGroupes(nomsGroupes(2, 4));
    const QString c = h.competition("Mode 4");
    EXPECT_EQ(mot(lireFichier(c + "/Points.XKV"), 12), 4);
    // Two groups of four: the semi-finals (first and second of crossed
    // groups), the third place and the final.
    const QVector<FicheMatch> demi = matchs(c, 3);
    ASSERT_EQ(demi.size(), 2);
    EXPECT_TRUE(TexteUtile(demi[0].EquipeA).contains("Gr"));
    EXPECT_TRUE(QFileInfo::exists(c + "/Groupe05"));
    EXPECT_FALSE(QFileInfo::exists(c + "/Groupe06"));
}

TEST(AssistantCreationModes, Mode5)
{
    Hote h;
    h.choisirMode(4);
    h.remplir("Mode 5", "9", "4", false);
    h.cliquer(h.a->cmd[2]);
    h.saisirGroupes(nomsGroupes(4, 4));
    const QString c = h.competition("Mode 5");
    EXPECT_EQ(mot(lireFichier(c + "/Points.XKV"), 10), 4);
    EXPECT_EQ(mot(lireFichier(c + "/Points.XKV"), 12), 5);
    EXPECT_EQ(matchs(c, 5).size(), 10);
    EXPECT_FALSE(TexteUtile(matchs(c, 5)[0].EquipeA).isEmpty());
}

TEST(AssistantCreationModes, Mode6HuitGroupesEnDeuxMatchs)
{
    Hote h(true);
    h.choisirMode(5);
    h.remplir("Mode 6", "8", "4", true);
    h.cliquer(h.a->cmd[2]);
    h.saisirGroupes(nomsGroupes(8, 4));
    const QString c = h.competition("Mode 6");
    EXPECT_EQ(mot(lireFichier(c + "/Points.XKV"), 12), 6);
    EXPECT_EQ(lireFichier(c + "/Groupe08").size(), 7428);
    EXPECT_EQ(equipes(c, 8)[3].NumeroEquipe, 32);
    const Parametres p = parametres(c);
    EXPECT_EQ(p.entier(Parametres::AllerRetour), 1);
    EXPECT_EQ(p.entier(Parametres::MatchTroisiemePlace), 0);
    for (int s = 45; s <= 49; ++s)
        EXPECT_EQ(p.entier(s), 1);
    EXPECT_EQ(p.entier(35), 0);
    EXPECT_EQ(p.entier(36), 0);
    EXPECT_EQ(matchs(c, 9).size(), 16);
}

TEST(AssistantCreationModes, Mode7)
{
    Hote h;
    h.choisirMode(6);
    // 6 teams: the warning on the matches of the final phases, answered Yes.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    h.remplir("Mode 7", "2", "3", false);
    h.cliquer(h.a->cmd[2]);
    h.saisirGroupes(nomsGroupes(2, 3));
    const QString c = h.competition("Mode 7");
    EXPECT_EQ(mot(lireFichier(c + "/Points.XKV"), 12), 7);
    EXPECT_EQ(lireFichier(c + "/Groupe01").size(), 3 * 619);
    EXPECT_FALSE(QFileInfo::exists(c + "/Groupe03"));
    EXPECT_EQ(DialoguesDuTest().journal(GenreDialogue::Aide).last().contexteAide, 107);
    // The squads question was answered No: no squads window.
    for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message))
        EXPECT_NE(b.titre, "Effectifs");
    EXPECT_EQ(h.selections, QStringList({"Mode 7"}));
}

TEST(AssistantCreationModes, EffectifsProposesALaFin)
{
    const EcransInstalles ecrans(InstallerEcransClubs, {QStringLiteral("Effectifs"), QStringLiteral("Transf")});
    Hote h;
    h.choisirMode(0);
    h.remplir("Effectifs", "2", "4", false);
    h.cliquer(h.a->cmd[2]);
    // Yes to the squads question: the squads window, on the new teams.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QStringList equipes;
    PendantLaFenetreModale<Effectifs> geste([&](Effectifs& f) {
        for (int r = 1; r <= f.G2->nombreLignes(); ++r)
            equipes.append(f.G2->texte(1, r) + u' ' + f.G2->texte(2, r));
        f.close();
    });
    h.saisirGroupes(nomsGroupes(2, 4));
    EXPECT_TRUE(geste.vue);
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_GE(boites.size(), 1);
    EXPECT_TRUE(boites.last().texte.startsWith("Votre compétition a été créée."));
    ASSERT_EQ(equipes.size(), 8);
    EXPECT_TRUE(equipes[0].startsWith("1 "));
    EXPECT_TRUE(equipes[7].startsWith("2 "));
    EXPECT_EQ(h.selections, QStringList({"Effectifs"}));
}
