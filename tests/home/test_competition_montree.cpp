// The main window shows the competition open, however it changed: chosen in
// the match grid's quick list, given back after an opening that failed, or
// kept after a file operation that stopped. Its list, its name, its lock
// banner and lock box follow, and its commands act on that competition and
// no other: the lock box locks the one shown, and the one left keeps every
// byte.

#include "matchgrid/EssaiJx.h"

#include "app/EcransDuProgramme.h"
#include "core/Competition.h"
#include "home/Accueil.h"
#include "platform/ListeDossiers.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString Alpha = QStringLiteral("Alpha");
const QString Beta = QStringLiteral("Beta");

// A click of the mouse on an entry of a list.
void CliquerNom(QListWidget* l, const QString& nom)
{
    const int i = static_cast<int>(Entrees(l).indexOf(nom));
    ASSERT_GE(i, 0) << qPrintable(nom);
    l->scrollToItem(l->item(i));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(i)).center());
    QApplication::processEvents();
}

} // namespace

// The folder of competitions holds Alpha and Beta (mode 1, two groups of
// four teams); the main window lists them, and the match grid is opened on
// Alpha by its button "Ouvrir".
class CompetitionMontree : public ::testing::Test
{
public:
    DossierTemporaire temp;
    QString alpha, beta;
    std::unique_ptr<jx> grille;
    std::unique_ptr<frmForm> accueil;

    void SetUp() override
    {
        ReinitialiserEtatCompetition();
        InstallerEcransDuProgramme();
        PreparerProgramme(temp.chemin());
        for (const QString& nom : {Alpha, Beta}) {
            DescriptionEssai d;
            d.groupes = 2;
            d.equipes = 4;
            d.nom = nom;
            CreerCompetitionJx(temp.chemin(), d);
        }
        alpha = temp.fichier(Alpha + QStringLiteral("~KVX"));
        beta = temp.fichier(Beta + QStringLiteral("~KVX"));
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        QApplication::processEvents();
        grille.reset();
        accueil.reset();
        ReinitialiserEtatCompetition();
    }

    // The main window, then the grid on Alpha, as a user opens them.
    void ouvrirGrilleSurAlpha()
    {
        grille = std::make_unique<jx>();
        accueil = std::make_unique<frmForm>();
        accueil->show();
        QApplication::processEvents();
        ASSERT_EQ(Entrees(accueil->fichier), (QStringList{Alpha, Beta}));
        CliquerNom(accueil->fichier, Alpha);
        Appuyer(accueil->bt[1]);
        ASSERT_TRUE(grille->isVisible());
        ASSERT_EQ(DossierCompetition, Alpha + QStringLiteral("~KVX"));
        DialoguesDuTest().viderJournal();
    }

    // The grid's quick list opened, and a competition clicked in it.
    void listeRapide(const QString& nom)
    {
        if (!grille->LT->isVisible())
            Appuyer(grille->BTx);
        ASSERT_TRUE(grille->LT->isVisible());
        CliquerNom(grille->LT, nom);
    }

    QString selection() const
    {
        return accueil->fichier->currentItem() ? accueil->fichier->currentItem()->text() : QString();
    }
    QStringList surlignees() const
    {
        QStringList l;
        for (QListWidgetItem* i : accueil->fichier->selectedItems())
            l << i->text();
        return l;
    }

    // The main window shows `nom` as the competition open, with its lock.
    void montre(const QString& nom, bool verrouillee)
    {
        EXPECT_EQ(selection(), nom);
        EXPECT_EQ(surlignees(), QStringList{nom});
        EXPECT_EQ(accueil->TxS->text(), nom);
        EXPECT_EQ(accueil->LbTi->text(), nom);
        EXPECT_EQ(accueil->Bloq->isVisibleTo(accueil.get()), verrouillee);
        EXPECT_EQ(accueil->ChkBloq->isChecked(), verrouillee);
        EXPECT_EQ(accueil->ChkBloq->font().bold(), verrouillee);
    }
};

class CompetitionMontreeVerrou : public CompetitionMontree, public ::testing::WithParamInterface<bool>
{
};

// Beta chosen in the grid's quick list (locked or not): the main window
// selects Beta and shows its lock; "Gérer" opens on Beta. Its lock box then
// locks or unlocks Beta, the competition shown, and Alpha, left, keeps
// every byte and no lock.
TEST_P(CompetitionMontreeVerrou, LaListeRapideDeLaGrilleAmeneLaFenetrePrincipaleSurLaCompetition)
{
    const bool verrouillee = GetParam();
    if (verrouillee)
        PoserVerrou(beta);
    ouvrirGrilleSurAlpha();
    montre(Alpha, false);
    const auto alphaAvant = ContenuCompetition(alpha);

    listeRapide(Beta);
    ASSERT_EQ(DossierCompetition, Beta + QStringLiteral("~KVX"));
    ASSERT_EQ(CheminCompetition, beta);
    EXPECT_TRUE(grille->isVisible());
    montre(Beta, verrouillee);
    // "Gérer" works on Beta: it opens on it, or refuses it locked.
    DialoguesDuTest().viderJournal();
    Appuyer(accueil->bt[3]);
    if (verrouillee) {
        EXPECT_FALSE(accueil->CadCop->isVisible());
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(QStringLiteral("Consultation uniquement")));
    } else {
        ASSERT_TRUE(accueil->CadCop->isVisible());
        EXPECT_EQ(QFileInfo(accueil->Repe[0]->path()), QFileInfo(beta));
        accueil->CadCop->hide();
    }
    montre(Beta, verrouillee);

    // The lock box acts on Beta.
    Appuyer(accueil->ChkBloq);
    EXPECT_EQ(DossierVerrouille(beta), !verrouillee);
    EXPECT_FALSE(DossierVerrouille(alpha));
    EXPECT_FALSE(QFileInfo::exists(alpha + QStringLiteral("/Verrou.VMQ")));
    montre(Beta, !verrouillee);
    EXPECT_EQ(CompetitionVerrouillee, !verrouillee);

    // Alpha keeps every byte.
    EXPECT_EQ(FichiersChanges(alphaAvant, ContenuCompetition(alpha)), "");
    // "Ouvrir" shows Beta, the competition shown.
    Appuyer(accueil->bt[1]);
    EXPECT_EQ(DossierCompetition, Beta + QStringLiteral("~KVX"));
    EXPECT_EQ(FichiersChanges(alphaAvant, ContenuCompetition(alpha)), "");
}

INSTANTIATE_TEST_SUITE_P(Verrou, CompetitionMontreeVerrou, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Verrouillee" : "Libre");
                         });

// A competition of the quick list that cannot be opened: the grid goes
// back to the one it showed, and the main window shows that one too; its
// lock box locks it and nothing else.
TEST_F(CompetitionMontree, UneOuvertureManqueeRamenePartoutSurLaCompetitionOuverte)
{
    ouvrirGrilleSurAlpha();
    listeRapide(Beta);
    ASSERT_EQ(DossierCompetition, Beta + QStringLiteral("~KVX"));
    montre(Beta, false);
    const auto betaAvant = ContenuCompetition(beta);

    // Alpha's folder is gone meanwhile.
    ASSERT_TRUE(QDir(alpha).removeRecursively());
    DialoguesDuTest().viderJournal();
    listeRapide(Alpha);
    EXPECT_GE(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DossierCompetition, Beta + QStringLiteral("~KVX"));
    EXPECT_EQ(CheminCompetition, beta);
    EXPECT_EQ(CompetitionPrise(), beta);
    EXPECT_TRUE(grille->isVisible());
    montre(Beta, false);

    Appuyer(accueil->ChkBloq);
    EXPECT_TRUE(DossierVerrouille(beta));
    EXPECT_FALSE(QFileInfo::exists(alpha));
    auto betaApres = ContenuCompetition(beta);
    EXPECT_FALSE(betaApres.take(QStringLiteral("/Verrou.VMQ")).isEmpty());
    EXPECT_EQ(FichiersChanges(betaAvant, betaApres), "");
}

// "Gérer", "Renommer" Alpha under the name of Beta, which exists: the
// operation stops, and Alpha, still shown, is open again (the operation
// had let go of it); its lock box locks it.
TEST_F(CompetitionMontree, UneOperationArreteeRouvreLaCompetitionMontree)
{
    ouvrirGrilleSurAlpha();
    const auto betaAvant = ContenuCompetition(beta);
    Appuyer(accueil->bt[3]);
    ASSERT_TRUE(accueil->CadCop->isVisible());
    Appuyer(accueil->OpS[2]);
    accueil->TxS->setFocus();
    accueil->TxS->selectAll();
    QTest::keyClicks(accueil->TxS, Beta);
    DialoguesDuTest().viderJournal();
    // The grid closes (nothing to ask), then the name is refused.
    Appuyer(accueil->xpb);
    ASSERT_GE(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(QStringLiteral("Un Tournoi du même nom existe déjà,")))
        << qPrintable(DialoguesDuTest().resume());
    EXPECT_FALSE(grille->isVisible());
    EXPECT_TRUE(QFileInfo(alpha).isDir());
    EXPECT_EQ(DossierCompetition, Alpha + QStringLiteral("~KVX"));
    EXPECT_EQ(CheminCompetition, alpha);
    EXPECT_EQ(CompetitionPrise(), alpha);
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Para));
    accueil->CadCop->hide();
    montre(Alpha, false);

    Appuyer(accueil->ChkBloq);
    EXPECT_TRUE(DossierVerrouille(alpha));
    EXPECT_FALSE(DossierVerrouille(beta));
    EXPECT_EQ(FichiersChanges(betaAvant, ContenuCompetition(beta)), "");
}
