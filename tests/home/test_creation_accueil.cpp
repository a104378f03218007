// Creating a competition from the main window: "Créer", the wizard over the
// list, and the list back with the new competition selected but not loaded.

#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "home/Accueil.h"
#include "home/AssistantCreation.h"
#include "home/frmForm.h"
#include "matchgrid/jx.h"
#include "platform/Grille.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every file of a folder tree with its bytes.
QMap<QString, QByteArray> Contenu(const QString& dossier)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        m.insert(f, LireFichier(f));
    }
    return m;
}

void Taper(QWidget* w, const QString& texte)
{
    for (QChar c : texte)
        QTest::keyClick(w, c.toLatin1());
}

void SaisirEquipe(Grille* g, int ligne, const QString& nom)
{
    g->setFocus();
    g->definirCelluleActive(1, ligne);
    Taper(g, nom);
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f && Grille::depuisWidget(f) == g ? f : g, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

TEST(CreationAccueil, CreerDepuisLaFenetrePrincipale)
{
    Installation i;
    const QString alpha = i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.demarrer();
    TamponPreferences.Option(3) = 0;
    auto f = i.ouvrirFenetre();
    AssistantCreation* a = f->Assistant;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(f->CadR[1], a->CadR1);
    EXPECT_EQ(DossierCompetition, QStringLiteral("Alpha~KVX"));
    const int ouvertures = f->nombreOuvertures();
    const QMap<QString, QByteArray> avant = Contenu(alpha);

    // "Créer": the mode panel over the list; Esc hides only the name panel.
    Cliquer(f->bt[0]);
    ASSERT_EQ(a->PanneauAffiche(), a->CadT);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(f->CadR[0]->isVisible());
    Cliquer(a->cmd[4]);
    ASSERT_EQ(a->PanneauAffiche(), a->cadcr);
    EXPECT_EQ(a->lbChem->text(), i.competitions().toLower());
    Touche(a->txc[0], Qt::Key_Escape);
    EXPECT_EQ(a->PanneauAffiche(), nullptr);

    // Any other main button hides the name panel too.
    Cliquer(f->bt[0]);
    Cliquer(a->cmd[4]);
    Cliquer(f->bt[2]);
    EXPECT_EQ(a->PanneauAffiche(), nullptr);

    Cliquer(f->bt[0]);
    Cliquer(a->cmd[4]);
    a->txc[0]->setFocus();
    Taper(a->txc[0], QStringLiteral("Nouvelle"));
    a->txc[1]->setText(QStringLiteral("2"));
    a->txc[2]->setText(QStringLiteral("4"));
    Cliquer(a->cmd[0]);
    ASSERT_EQ(a->PanneauAffiche(), a->CadCREAT);
    Cliquer(a->cmd[2]);
    ASSERT_EQ(a->PanneauAffiche(), a->CadR1);
    EXPECT_FALSE(f->CadR[0]->isVisible());
    // The competition open before is closed: nothing reaches it any more.
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Points));
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::JoueursButeurs));
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Preferences));

    const QStringList noms = {"Zeta", "Alpha", "Mu", "Beta", "Delta", "Gamma", "Epsilon", "Omega"};
    for (int g = 0; g < 2; ++g) {
        for (int r = 0; r < 4; ++r)
            SaisirEquipe(a->G1, r + 1, noms[4 * g + r]);
        Cliquer(a->oK[0]);
    }

    // Back to the list: the new competition selected, not loaded.
    EXPECT_EQ(a->PanneauAffiche(), nullptr);
    EXPECT_TRUE(f->CadR[0]->isVisible());
    EXPECT_EQ(Entrees(f->fichier), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Nouvelle")}));
    ASSERT_NE(f->fichier->currentItem(), nullptr);
    EXPECT_EQ(f->fichier->currentItem()->text(), QStringLiteral("Nouvelle"));
    EXPECT_EQ(f->TxS->text(), QStringLiteral("Nouvelle"));
    EXPECT_EQ(DossierCompetition, QStringLiteral("Nouvelle~KVX"));
    EXPECT_EQ(f->nombreOuvertures(), ouvertures);
    EXPECT_FALSE(ChargementSuspendu);
    EXPECT_EQ(DialoguesDuTest().journal(GenreDialogue::Aide).last().contexteAide, 27);

    const QString nouvelle = i.dansCompetitions(QStringLiteral("Nouvelle~KVX"));
    for (const char* n : {"Points.XKV", "Para.XKV", "PtsBonus.XKV", "Agencement du Tournoi", "JoueursButeurs",
                          "JoueursButeurs2", "CLASSE01", "CLASSE02", "Groupe01", "Groupe02", "Groupe03", "Groupe04"})
        EXPECT_TRUE(QFileInfo::exists(nouvelle + u'/' + QString::fromLatin1(n))) << n;
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Points), nouvelle + QStringLiteral("/Points.XKV"));
    // Not one byte of the other competition changed.
    EXPECT_EQ(Contenu(alpha), avant);

    // Opening it now works as for any competition.
    Cliquer(f->bt[1]);
    EXPECT_EQ(f->nombreOuvertures(), ouvertures + 1);
    EXPECT_EQ(ModeCompetition, 1);
    EXPECT_EQ(NbGroupes, 2);
    // The grid it shows is closed as its user closes it.
    ASSERT_TRUE(LeJx().isVisible());
    LeJx().close();
    EXPECT_FALSE(LeJx().isVisible());
}

// The text under the mode choices names each choice by the number shown
// beside it on the panel (the fourth choice is mode 5, the fifth mode 4)
// and says what that mode does; every mode begins with groups.
TEST(CreationAccueil, LeTexteDesModesNommeChaqueChoixParSonNumero)
{
    Installation i;
    i.demarrer();
    auto f = i.ouvrirFenetre();
    AssistantCreation* a = f->Assistant;
    ASSERT_NE(a, nullptr);
    Cliquer(f->bt[0]);
    ASSERT_EQ(a->PanneauAffiche(), a->CadT);
    const QString texte = a->Label6->text();
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Tous les modes commencent par une phase de groupes")))
        << texte.toStdString();
    // No mode is named by its number inside the program.
    EXPECT_FALSE(texte.contains(QRegularExpression(QStringLiteral("modes? \\d")))) << texte.toStdString();

    // What the description of each option says, option k being mode k + 1.
    const QStringList ceQuIlFait = {QStringLiteral("deux phases finales qui classent toutes les équipes"),
                                    QStringLiteral("trois phases finales"),
                                    QStringLiteral("finales par niveaux"),
                                    QStringLiteral("Coupe du monde"),
                                    QStringLiteral("matchs de classement"),
                                    QStringLiteral("Coupe de l'UEFA"),
                                    QStringLiteral("vous construisez vous-même")};
    QStringList vus;
    for (int k = 0; k < 7; ++k) {
        ASSERT_TRUE(a->LbT[k]->isVisible());
        const QString numero = a->LbT[k]->text();
        SCOPED_TRACE(a->opt[k]->text().toStdString() + " : choix " + numero.toStdString());
        const QString cle = QStringLiteral("choix ") + numero + u',';
        const qsizetype debut = texte.indexOf(cle);
        ASSERT_GE(debut, 0) << texte.toStdString();
        EXPECT_EQ(texte.indexOf(cle, debut + 1), -1);
        const qsizetype fin = texte.indexOf(QStringLiteral(" ; "), debut);
        const QString description = texte.mid(debut, fin < 0 ? -1 : fin - debut);
        EXPECT_TRUE(description.contains(ceQuIlFait[k])) << description.toStdString();
        vus << numero;
    }
    vus.sort();
    EXPECT_EQ(vus, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST(CreationAccueil, AbandonRemetLaListe)
{
    Installation i;
    i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.demarrer();
    auto f = i.ouvrirFenetre();
    AssistantCreation* a = f->Assistant;
    Cliquer(f->bt[0]);
    Cliquer(a->cmd[4]);
    a->txc[0]->setText(QStringLiteral("Brouillon"));
    Cliquer(a->cmd[0]);
    Cliquer(a->cmd[2]);
    EXPECT_TRUE(QFileInfo::exists(i.dansCompetitions(QStringLiteral("Brouillon~KVX"))));

    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    Cliquer(a->Btim1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(QStringLiteral("(Aucun groupe n'a été saisi totalement)")));
    EXPECT_FALSE(QFileInfo::exists(i.dansCompetitions(QStringLiteral("Brouillon~KVX"))));
    EXPECT_TRUE(f->CadR[0]->isVisible());
    EXPECT_EQ(Entrees(f->fichier), QStringList{QStringLiteral("Alpha")});
    // The list opened its first competition again.
    EXPECT_EQ(DossierCompetition, QStringLiteral("Alpha~KVX"));
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Points));
}
