// The honours board driven as a user would: the automatic fill, the option
// for unfillable rubrics, drops from the team and player lists, saving,
// reloading, deleting, the tie colour and closing.

#include "EssaisPalmares.h"

#include "core/Chemins.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Ecrans.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "reports/EcransPalmares.h"
#include "reports/Palma.h"
#include "support/DialoguesScriptes.h"
#include "support/EcransInstalles.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace essais_palmares;

namespace {

// Text the tests expect in every rubric that no team or player can fill while the option box is
// on; the same text goes to RemplirPodium as texteNonServi in the engine tests.
const QString NonServie = QStringLiteral("Rubrique non servie");

// Each test builds its competition with creer first and then opens the window with ouvrirFenetre,
// so the window loads a competition that already exists.
class FenetrePalma : public ::testing::Test
{
protected:
    // Scripted dialogue log: tests queue answers and colours before an action, then read the
    // messages shown through journal and dernier.
    DialoguesScriptes& d = DialoguesDuTest();
    // Installs the screens of the two reports, Palma and PalmaTotal, through
    // InstallerEcransPalmares for the fixture's lifetime.
    EcransInstalles ecrans{InstallerEcransPalmares, {QStringLiteral("Palma"), QStringLiteral("PalmaTotal")}};
    // Held as shared_ptr<void> so one member can keep any competition type creer builds; being
    // declared before f, it is also destroyed after the window.
    std::shared_ptr<void> competition;   // outlives the window, which gives back its phase on closing
    // Empty until ouvrirFenetre; reset in the destructor before anything else.
    std::unique_ptr<Palma> f;

    // Builds the competition with the given arguments, for example Finales(false) or Coupe(), and
    // keeps it alive in competition. The reference it returns lets a test reach the competition's
    // files. Calling it a second time replaces the previous competition.
    template <class C, class... A> C& creer(A&&... a)
    {
        auto c = std::make_shared<C>(std::forward<A>(a)...);
        competition = c;
        return *c;
    }

    // The window goes first, so its closing still finds the competition. The lock flag is global
    // and some tests set it, so it is cleared here for the next test.
    ~FenetrePalma() override
    {
        f.reset();
        CompetitionVerrouillee = false;
    }

    // Form_Load runs before show, as on a real opening; any earlier window held in f is destroyed
    // and replaced.
    Palma& ouvrirFenetre()
    {
        f = std::make_unique<Palma>();
        f->Form_Load();
        f->show();
        return *f;
    }

    // A real mouse click, so the button's own clicked handling runs rather than a direct call.
    void cliquer(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Scans the whole message log, so a message shown at any earlier point in the test still
    // counts. Only dialogues of the Message kind are searched.
    bool boiteVue(const QString& debut) const
    {
        for (const DialogueAffiche& x : d.journal(GenreDialogue::Message))
            if (x.texte.startsWith(debut))
                return true;
        return false;
    }

    // A drag from `source` dropped on cell (col, ligne) of the board; the
    // drag-over answer says whether the cell takes the drop.
    bool deposerSur(QWidget* source, int col, int ligne)
    {
        // The synthetic events below do not own the payload, so the unique_ptr keeps it alive
        // until all three have been sent.
        std::unique_ptr<QMimeData> donnees(DonneesGlisser(source));
        Grille* g = f->G1;
        // Drag events go to the grid's viewport, so the cell centre, given in grid coordinates, is
        // mapped into viewport coordinates.
        const QPoint p = g->viewport()->mapFrom(g, g->rectangleCellule(col, ligne).center());
        // Enter, move and drop are sent in the order a real drag produces them; the grid answers
        // on the move.
        QDragEnterEvent entree(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &entree);
        QDragMoveEvent dessus(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &dessus);
        // The answer is read from the move event, before the drop. The drop is sent in every case,
        // so a refusing cell still receives it, and the tests can check that its text did not
        // change.
        const bool accepte = dessus.isAccepted();
        QDropEvent depot(p, Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &depot);
        return accepte;
    }
};

} // namespace

TEST_F(FenetrePalma, InscriptionAutomatiqueSansPhaseFinaleLeDitEtTitreLePalmares)
{
    creer<Finales>(false);
    Palma& w = ouvrirFenetre();
    EXPECT_EQ(w.G1->texte(1, 1), QStringLiteral("Palmarès   -  Essai"));
    // The title is cleared first, so the check after the fill shows that the fill writes it back.
    w.G1->definirTexte(1, 1, QString());
    cliquer(w.bt[8]);
    EXPECT_EQ(w.G1->texte(1, 1), QStringLiteral("Palmarès   -  Essai"));
    EXPECT_TRUE(boiteVue(QStringLiteral("Des éléments pourront être déterminés mais le classement final de la "
                                        "compétition ne pourra pas être affiché")));
    // With no final phase the first place of the final ranking stays empty, while the attack
    // rubric in column 3 is still filled.
    EXPECT_TRUE(w.G1->texte(2, 4).isEmpty());
    EXPECT_EQ(w.G1->texte(3, 4), QStringLiteral("ANVERS"));
    EXPECT_EQ(w.G1->texte(2, 12), QStringLiteral("Paul Martin") + CRLF + QStringLiteral("Anvers"));
    EXPECT_TRUE(w.Modifie);
}

TEST_F(FenetrePalma, LesRubriquesNonServiesSuiventLaCase)
{
    // A cup competition: the fill gives the final ranking in rows 4 to 6, and the unfillable
    // rubrics of rows 8 to 10 receive NonServie because the option box starts checked.
    creer<Coupe>();
    Palma& w = ouvrirFenetre();
    cliquer(w.bt[8]);
    EXPECT_FALSE(boiteVue(QStringLiteral("Des éléments")));
    EXPECT_EQ(w.G1->texte(2, 4), QStringLiteral("CAEN"));
    EXPECT_EQ(w.G1->texte(2, 5), QStringLiteral("ANVERS"));
    EXPECT_EQ(w.G1->texte(2, 6), QStringLiteral("BRUGES"));
    for (int r = 8; r <= 10; ++r)
        EXPECT_EQ(w.G1->texte(2, r), NonServie) << r;
    // Tied attacks at places 2 and 3 take the tie colour.
    EXPECT_EQ(w.G1->couleurFond(3, 5), w.CouleurExAequo);
    EXPECT_EQ(w.G1->couleurFond(3, 6), w.CouleurExAequo);
    EXPECT_NE(w.G1->couleurFond(3, 4), w.CouleurExAequo);

    // One click unchecks the box. The change alone rewrites nothing; only the next fill leaves
    // rows 8 to 10 empty.
    QTest::mouseClick(w.Chk, Qt::LeftButton);
    EXPECT_FALSE(w.Chk->isChecked());
    EXPECT_EQ(w.G1->texte(2, 8), NonServie);   // cells already written keep their text
    cliquer(w.bt[8]);
    for (int r = 8; r <= 10; ++r)
        EXPECT_TRUE(w.G1->texte(2, r).isEmpty()) << r;
}

TEST_F(FenetrePalma, UnJoueurDeposeSInscritAvecSonEquipeEtLesTitresRefusentLeDepot)
{
    creer<Coupe>();
    Palma& w = ouvrirFenetre();
    // The team list holds 8 teams with Anvers current. The player list follows the current team: 2
    // players for Anvers, 1 for Caen.
    EXPECT_EQ(w.l[0]->count(), 8);
    EXPECT_EQ(w.l[0]->currentItem()->text(), QStringLiteral("Anvers"));
    ASSERT_EQ(w.l[1]->count(), 2);
    w.l[1]->setCurrentRow(1);

    EXPECT_TRUE(deposerSur(w.l[1], 3, 13));
    // A dropped player is written as name, CRLF, team in parentheses, unlike the automatic fill,
    // which writes the team bare.
    EXPECT_EQ(w.G1->texte(3, 13), QStringLiteral("Luc Petit") + CRLF + QStringLiteral("(Anvers)"));
    EXPECT_TRUE(w.Modifie);

    w.l[0]->setCurrentRow(4);   // Caen
    EXPECT_EQ(w.l[1]->count(), 1);
    EXPECT_TRUE(deposerSur(w.l[0], 4, 9));
    EXPECT_EQ(w.G1->texte(4, 9), QStringLiteral("Caen"));

    // Rubric titles, place numbers and the title row refuse drops, and their text stays as it was.
    const QString titre = w.G1->texte(3, 7);
    EXPECT_FALSE(deposerSur(w.l[0], 3, 7));   // a rubric title
    EXPECT_FALSE(deposerSur(w.l[0], 1, 5));   // a place number
    EXPECT_FALSE(deposerSur(w.l[0], 2, 1));   // the title row
    EXPECT_EQ(w.G1->texte(3, 7), titre);
    EXPECT_EQ(w.G1->texte(1, 5), QStringLiteral("2"));
}

TEST_F(FenetrePalma, EnregistrerRechargerEtSupprimerLaGrille)
{
    Coupe& comp = creer<Coupe>();
    Palma& w = ouvrirFenetre();
    const QString podium = comp.c.fichier(QStringLiteral("Podium.SS7"));
    // Opening the window leaves the default board file in the program folder.
    EXPECT_TRUE(QFile::exists(DossierProgramme + QStringLiteral("/PodiumDef.SS7")));

    cliquer(w.bt[1]);
    // Reloading (bt[1]) with nothing saved only shows this message.
    EXPECT_TRUE(boiteVue(QStringLiteral("Aucune grille sauvegardée n'a été trouvée.")));

    w.G1->definirTexte(2, 4, QStringLiteral("Mon vainqueur"));
    // Saving (bt[0]) writes Podium.SS7 into the competition and clears Modifie.
    cliquer(w.bt[0]);
    ASSERT_TRUE(QFile::exists(podium));
    EXPECT_FALSE(w.Modifie);
    cliquer(w.bt[7]);   // the default board
    EXPECT_TRUE(w.G1->texte(2, 4).isEmpty());
    // The reload takes the cells from the file but rebuilds the title from the current competition
    // name, which was changed after the save.
    NomCompetition = QStringLiteral("Autre nom");
    cliquer(w.bt[1]);
    EXPECT_EQ(w.G1->texte(2, 4), QStringLiteral("Mon vainqueur"));
    EXPECT_EQ(w.G1->texte(1, 1), QStringLiteral("Palmarès   -  Autre nom"));

    // Locked, the saved board cannot be deleted.
    CompetitionVerrouillee = true;
    cliquer(w.bt[10]);
    const DialogueAffiche refus = d.dernier();
    EXPECT_EQ(refus.texte, CRLF + QStringLiteral("Impossible de supprimer, cette compétition est verrouillée.") + CRLF + CRLF);
    EXPECT_EQ(refus.icone, Icone::Critique);
    // The refusal is a critical box with help context 200, and neither the file nor the board is
    // touched.
    EXPECT_EQ(refus.contexteAide, 200);
    EXPECT_TRUE(QFile::exists(podium));
    EXPECT_EQ(w.G1->texte(2, 4), QStringLiteral("Mon vainqueur"));

    CompetitionVerrouillee = false;
    // Cancelling the confirmation keeps the file. Ok deletes it and empties the board, and the
    // confirmation's default button is recorded as 1.
    d.prevoirReponse(Reponse::Annuler);
    cliquer(w.bt[10]);
    EXPECT_TRUE(QFile::exists(podium));
    d.prevoirReponse(Reponse::Ok);
    cliquer(w.bt[10]);
    EXPECT_EQ(d.dernier().boutonParDefaut, 1);
    EXPECT_FALSE(QFile::exists(podium));
    EXPECT_TRUE(w.G1->texte(2, 4).isEmpty());
}

// Delete over a block of the board empties the cells a user fills, and
// leaves the rubric titles and the place numbers (locked) as they are.
TEST_F(FenetrePalma, SupprLaisseLesTitresEtLesPlaces)
{
    creer<Coupe>();
    Palma& w = ouvrirFenetre();
    // Rows 4 to 8 of column 2 are filled except row 7, which holds a rubric title in column 3.
    for (int r = 4; r <= 8; ++r)
        if (r != 7)
            w.G1->definirTexte(2, r, QStringLiteral("Nom %1").arg(r));
    const QString titre = w.G1->texte(3, 7), place = w.G1->texte(1, 5);
    ASSERT_FALSE(titre.isEmpty());
    ASSERT_EQ(place, QStringLiteral("2"));
    // Cleared here, so the final check shows that the deletion alone set Modifie.
    w.Modifie = false;
    w.G1->setFocus();
    w.G1->definirCelluleActive(1, 4);
    // Shift is held across the arrow keys. From (1, 4), 2 steps right and 4 down give the block
    // columns 1 to 3, rows 4 to 8.
    QTest::keyPress(w.G1, Qt::Key_Shift);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(w.G1, Qt::Key_Right, Qt::ShiftModifier);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.G1, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(w.G1, Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_EQ(w.G1->blocSelectionne(), Plage::bloc(1, 4, 3, 8));
    QTest::keyClick(w.G1, Qt::Key_Delete);
    for (int r = 4; r <= 8; ++r) {
        if (r != 7) {
            EXPECT_EQ(w.G1->texte(2, r), QString()) << r;
        }
    }
    EXPECT_EQ(w.G1->texte(3, 7), titre);
    EXPECT_EQ(w.G1->texte(1, 5), place);
    EXPECT_EQ(w.G1->texte(1, 4), QStringLiteral("1"));
    EXPECT_TRUE(w.Modifie);
}

TEST_F(FenetrePalma, UneNouvelleCouleurProposeDEnregistrerAvantDeRecharger)
{
    creer<Coupe>();
    Palma& w = ouvrirFenetre();
    w.G1->definirTexte(4, 9, QStringLiteral("Saisie à la main"));
    w.Modifie = true;
    // The colour dialogue is scripted to return this green, and the save question to be answered
    // Oui.
    const qint32 vert = CouleurRVB(0, 200, 0);
    d.prevoirCouleur(vert);
    d.prevoirReponse(Reponse::Oui);
    QTest::mousePress(w.LbCoul, Qt::LeftButton);
    QTest::mouseRelease(w.LbCoul, Qt::LeftButton);
    ASSERT_TRUE(boiteVue(QStringLiteral("Des modifications ont été effectuées.")));
    // The save question is the first message shown, and it names the Palmarès board.
    EXPECT_TRUE(d.journal(GenreDialogue::Message).first().texte.contains(QStringLiteral("Palmarès")));
    // Saved before the board was filled again.
    Palma relu;
    relu.Form_Load();
    EXPECT_EQ(relu.G1->texte(4, 9), QStringLiteral("Saisie à la main"));
    EXPECT_TRUE(w.G1->texte(4, 9).isEmpty());
    EXPECT_EQ(w.CouleurExAequo, vert);
    EXPECT_EQ(w.G1->couleurFond(3, 5), vert);
    // The new tie colour is also stored in the program-wide parameters.
    EXPECT_EQ(TamponParametresGeneraux.entier(ParametresGeneraux::CouleurExAequoPalma), vert);
}

TEST_F(FenetrePalma, FermerApresLeRemplissageVerrouilleDemandeDeuxFoisEtRendLaPhase)
{
    Coupe& comp = creer<Coupe>();
    // The current group is set to 2 before the window opens, so the final check shows that closing
    // gives it back.
    GroupeCourant = 2;
    OuvrirGroupe(0);
    CompetitionVerrouillee = true;
    Palma& w = ouvrirFenetre();
    cliquer(w.bt[8]);
    EXPECT_TRUE(boiteVue(QStringLiteral("Le processus va être réalisé mais le résultat ne pourra pas être sauvegardé")));
    // Two answers are queued for the closing; toutRepondu shows both were asked. Under the lock,
    // no Podium.SS7 is written.
    d.prevoirReponses({Reponse::Oui, Reponse::Non});
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(boiteVue(QStringLiteral("Des modifications ont été effectuées.")));
    EXPECT_FALSE(QFile::exists(comp.c.fichier(QStringLiteral("Podium.SS7"))));
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_TRUE(d.toutRepondu());
}

TEST_F(FenetrePalma, LeMatchNulSeulForceLesScoresInitiaux)
{
    creer<Coupe>();
    Palma& w = ouvrirFenetre();
    // xpButton1 shows the Cad2 panel holding the match options.
    cliquer(w.xpButton1);
    ASSERT_TRUE(w.Cad2->isVisible());
    cliquer(w.bt[8]);
    const QString classement = w.G1->texte(2, 4);
    w.Modifie = false;
    // Checking the draw-only box forces the option Op[1] and recomputes the goal rubrics; the
    // final ranking cell and Modifie stay as they were.
    QTest::mouseClick(w.ChkN, Qt::LeftButton);
    EXPECT_TRUE(w.Op[1]->isChecked());
    EXPECT_EQ(w.G1->texte(2, 4), classement);
    EXPECT_FALSE(w.Modifie);   // recomputing the goal rubrics is no change of the board
}
