// The modification screen, driven as a user drives it: the grid of groups,
// the actions, renaming, moving and sorting teams, and applying the
// modification with its safety copy; then the files read back.

#include "core/Chemins.h"
#include "core/Clubs.h"
#include "core/Dossiers.h"
#include "core/Competition.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "home/Accueil.h"
#include "home/Competitions.h"
#include "home/Creation.h"
#include "home/EssaisCreation.h"
#include "home/Modif.h"
#include "home/frmForm.h"
#include "platform/FermetureRefusee.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "support/AutreProcessus.h"
#include "support/Clavier.h"
#include "support/SaisieGrille.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <ostream>

// Readable texts in the failure messages.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Joins the encoded records of `v` in their order and writes the result as the whole file at
// `chemin`. creer() and the tests use it to write back the record files they have read and
// altered.
template <class R> void ecrireEnregistrements(const QString& chemin, const QVector<R>& v)
{
    QByteArray o;
    for (const R& r : v)
        o += EncoderEnregistrement(r);
    EcrireFichier(chemin, o);
}

// Cleans each team name with TexteUtile and keeps file order, so a test can compare the file with
// the grid order it expects after a change.
QStringList noms(const QVector<LigneClassement>& v)
{
    QStringList l;
    for (const LigneClassement& e : v)
        l << TexteUtile(e.NomEquipe);
    return l;
}

// Team numbers in file order. After a rebuild they must run on in grid order across groups: two
// groups of three give 1, 2, 3 and then 4, 5, 6.
QVector<int> numerosEquipes(const QVector<LigneClassement>& v)
{
    QVector<int> n;
    for (const LigneClassement& e : v)
        n << e.NumeroEquipe;
    return n;
}

// A club card of known bytes everywhere, with team names in its slots.
QByteArray carteClub(const QStringList& equipes)
{
    // Every byte of the card gets a value from a fixed pattern, never zero, so comparing the bytes
    // afterwards shows any byte a rename touched outside the slot it was meant to change.
    QByteArray o(FicheClub::Longueur, '\0');
    for (int i = 0; i < o.size(); ++i)
        o[i] = static_cast<char>(i % 7 == 0 ? 0x81 : 'a' + i % 23);
    // Slot j is the 35 bytes from 398 + 35 * j, filled out with spaces; slot 2, for example,
    // covers bytes 468 to 502. Slots beyond the names given are written as spaces only.
    for (int j = 0; j < FicheClub::NbEquipes; ++j) {
        QByteArray t = VersWindows1252(j < equipes.size() ? equipes[j] : QString());
        t.append(QByteArray(35 - t.size(), ' '));
        o.replace(398 + 35 * j, 35, t);
    }
    return o;
}

// Reads slot j with the same offsets carteClub writes to, and cleans it, so a slot holding "Lions"
// padded with spaces reads back as "Lions".
QString texteSlot(const QByteArray& carte, int j)
{
    return TexteUtile(DepuisWindows1252(carte.mid(398 + 35 * j, 35)));
}

class Modification : public ::testing::Test
{
protected:
    void SetUp() override { i.demarrer(); }
    // A screen still shown is closed with ChangeMade cleared, so the closing asks no question a
    // test has not scripted. The screen is released before the main window, and ChargementSuspendu
    // is reset for the next test.
    void TearDown() override
    {
        if (m && m->isVisible()) {
            m->ChangeMade = false;
            m->close();
        }
        m.reset();
        f.reset();
        ChargementSuspendu = false;
    }

    // A competition made by the program's own creation, with one player
    // and one licence a team, a result in group 1 and a club register.
    QString creer(const QVector<QStringList>& groupes, int mode = 1, const QString& nom = QStringLiteral("Alpha"))
    {
        // The competition folder is the name followed by "~KVX"; the main window lists it under
        // the bare name, as the Entrees checks below show.
        const QString chemin = i.dansCompetitions(nom + QStringLiteral("~KVX"));
        QDir().mkpath(chemin);
        CompetitionEnCreation c;
        c.chemin = chemin;
        c.nom = nom;
        c.mode = mode;
        // G counts the groups and T takes the size of the first group, so every group passed in
        // must have as many teams as the first one.
        c.G = static_cast<int>(groupes.size());
        c.T = static_cast<int>(groupes[0].size());
        // compteur carries over from one EcrireGroupe call to the next, so team numbers go on
        // across groups: with two groups of three, group 2 holds teams 4 to 6.
        int compteur = 0;
        for (int g = 1; g <= c.G; ++g)
            EcrireGroupe(c, g, groupes[g - 1], compteur);
        EcrireFinCreation(c);
        // The files are closed before the record files below are read and written directly.
        FermerFichiersCompetition();

        auto joueurs = lireEnregistrements<JoueursEquipe>(chemin + QStringLiteral("/JoueursButeurs"));
        auto joueurs2 = lireEnregistrements<JoueursEquipe2>(chemin + QStringLiteral("/JoueursButeurs2"));
        // Each team's first player and first licence carry its name, and its first scorer has n +
        // 1 goals. A test can then tell, after a rebuild, whose players a record holds: B1, fourth
        // in order, has 4 goals.
        for (int n = 0; n < joueurs.size(); ++n) {
            const QString equipe = TexteUtile(joueurs[n].NomEquipe);
            joueurs[n].Joueur[0] = QStringLiteral("J-") + equipe;
            joueurs[n].Buts[0] = static_cast<qint16>(n + 1);
            joueurs2[n].Licence[0] = QStringLiteral("L-") + equipe;
        }
        ecrireEnregistrements(chemin + QStringLiteral("/JoueursButeurs"), joueurs);
        ecrireEnregistrements(chemin + QStringLiteral("/JoueursButeurs2"), joueurs2);

        // A 2-1 result in the first match of group 1, so the tests can show that the safety copy
        // keeps the result while the rebuilt groups start without results.
        auto m1 = matchs(chemin, 1);
        m1[0].ScoreFinalA = QStringLiteral("2");
        m1[0].ScoreFinalB = QStringLiteral("1");
        ecrireEnregistrements(chemin + QStringLiteral("/Groupe01"), m1);
        return chemin;
    }

    // The main window on the folder, the competition selected and opened,
    // then the modification screen as "Modifier" shows it.
    void ouvrir(const QString& nom = QStringLiteral("Alpha"))
    {
        // The main window is made on the first call only. DirChange reloads the list so that
        // competitions created since then appear.
        if (!f)
            f = i.ouvrirFenetre();
        f->DirChange();
        // indexOf gives -1 for a name not listed, and the assertion ends the helper there.
        const int e = static_cast<int>(Entrees(f->fichier).indexOf(nom));
        ASSERT_GE(e, 0);
        f->SelectionnerCompetition(e);
        // Set before the screen is made. DepuisLeBoutonModifierDeLaFenetrePrincipale checks that
        // it is also set while the screen runs from the main window.
        ChargementSuspendu = true;
        m = std::make_unique<Modif>();
        ecran = m.get();
        // Form_Load must succeed. After it returns, the scratch copy at sauvegarde() exists, as
        // several tests check.
        ASSERT_TRUE(m->Form_Load());
        m->show();
        QApplication::processEvents();
    }

    void fermer()
    {
        // Closing goes through the screen's closing questions, which take the answers the test
        // scripted beforehand. processEvents lets the close finish before the checks.
        ecran->close();
        QApplication::processEvents();
        ChargementSuspendu = false;
    }

    void action(int entree, int colonne = 1)
    {
        // The active row is kept at 1 or more, because row 0 holds the headers and columns count
        // from 1. The tests below show what each entry does: 0 adds a group, 1 inserts one before
        // the active column, 2 deletes the active column, 3 adds a row, 4 deletes the active team.
        ecran->G1->definirCelluleActive(colonne, std::max(1, ecran->G1->ligneActive()));
        ecran->l->setCurrentRow(entree);
        ecran->bt[4]->click();
    }

    void saisir(int col, int ligne, const QString& texte)
    {
        Grille* g = ecran->G1;
        // Focus and the active cell are set before any key is sent, so the keys reach this grid at
        // the cell given.
        g->setFocus();
        g->definirCelluleActive(col, ligne);
        ToucherModificateurs(g);
        FrapperAuClavier(g, texte);
        // Return on an empty editor would commit nothing typed. So a letter opens the editor and
        // Backspace rubs it out, leaving an empty text to commit.
        if (texte.isEmpty()) {
            // The text typed over, then rubbed out.
            QTest::keyClick(g, 'x');
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        }
        QWidget* w = QApplication::focusWidget();
        // Return goes to the editor if the focus is in one that belongs to this grid, and
        // otherwise to the grid itself; either way the text is committed.
        QTest::keyClick(w && Grille::depuisWidget(w) == g ? w : g, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Centre of a cell in grid coordinates; glisser maps points to the viewport itself.
    QPoint centre(int col, int ligne) const { return ecran->G1->rectangleCellule(col, ligne).center(); }

    // The user presses a team cell, drags it and releases it at `vers`
    // (grid coordinates).
    void glisser(QPoint de, QPoint vers)
    {
        Grille* g = ecran->G1;
        QWidget* vue = g->viewport();
        // When the screen starts the drag, it runs this function, which sends enter, move and drop
        // at `vers` one after another with the data DonneesGlisser builds. The unique_ptr frees
        // that data once the three events have been handled.
        ecran->LancerGlisser = [g, vue, vers] {
            const QPoint p = vue->mapFrom(g, vers);
            std::unique_ptr<QMimeData> d(DonneesGlisser(g));
            QDragEnterEvent entree(p, Qt::MoveAction, d.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vue, &entree);
            QDragMoveEvent dessus(p, Qt::MoveAction, d.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vue, &dessus);
            QDropEvent depot(p, Qt::MoveAction, d.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vue, &depot);
        };
        const QPoint a = vue->mapFrom(g, de);
        // The move ends startDragDistance + 4 pixels to the right of the press, far enough for Qt
        // to count it as a drag and not a click.
        const QPoint b = a + QPoint(QApplication::startDragDistance() + 4, 0);
        // Press, move with the left button held, then release, all sent to the viewport where the
        // grid takes its mouse events. The drag starts between the press and the release.
        QMouseEvent appui(QEvent::MouseButtonPress, a, vue->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(vue, &appui);
        QMouseEvent deplace(QEvent::MouseMove, b, vue->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vue, &deplace);
        QMouseEvent relache(QEvent::MouseButtonRelease, b, vue->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vue, &relache);
        QApplication::processEvents();
    }

    void cliquerEntete(int col)
    {
        QHeaderView* h = ecran->G1->horizontalHeader();
        // Header sections count from 0 while grid columns count from 1, hence col - 1. The click
        // lands in the middle of the section, at half the header's height.
        const int x = h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2;
        Cliquer(h->viewport(), QPoint(x, h->height() / 2));
    }

    QStringList colonne(int col) const
    {
        QStringList l;
        // Reads from row 1 down, because row 0 holds the header texts that entetes() reads.
        for (int r = 1; r <= ecran->G1->nombreLignes(); ++r)
            l << ecran->G1->texte(col, r);
        return l;
    }

    QStringList entetes() const
    {
        QStringList l;
        for (int c = 1; c <= ecran->G1->nombreColonnes(); ++c)
            l << ecran->G1->texte(c, 0);
        return l;
    }

    DialoguesScriptes& d() { return DialoguesDuTest(); }

    // The scratch copy of the competition made when the screen opens.
    QString sauvegarde(const QString& nom = QStringLiteral("Alpha")) const
    {
        // The scratch copy lives in a folder whose name starts with a dot.
        // UnTmpSauvAncienEstRemplaceParUneCopieExacte shows it is never listed as a competition.
        return i.dansCompetitions(QStringLiteral(".Pelmaradine-sauvegarde-") + nom);
    }

    Installation i;
    std::unique_ptr<frmForm> f;
    std::unique_ptr<Modif> m;
    // In most tests this is the screen the fixture owns. In
    // DepuisLeBoutonModifierDeLaFenetrePrincipale it is the modal screen the main window opened.
    Modif* ecran = nullptr;   // the screen the gestures go to
};

// Groups given as lists of team names, one list per group, in grid order from the top.
const QVector<QStringList> DeuxGroupesDeTrois = {{"A1", "A2", "A3"}, {"B1", "B2", "B3"}};
const QVector<QStringList> TroisGroupesDeTrois = {{"A1", "A2", "A3"}, {"B1", "B2", "B3"}, {"C1", "C2", "C3"}};

} // namespace

// ---- The grid and the actions ----------------------------------------------------------

TEST_F(Modification, LaGrilleMontreLesGroupesEtLesActionsLaFaconnent)
{
    // Three groups of four teams: the grid shows three columns of four rows.
    creer({{"A1", "A2", "A3", "A4"}, {"B1", "B2", "B3", "B4"}, {"C1", "C2", "C3", "C4"}});
    ouvrir();

    EXPECT_EQ(m->windowTitle(), TitreProgramme);
    EXPECT_EQ(m->Lb->text(), QStringLiteral("Modification de \"Alpha\""));
    EXPECT_EQ(entetes(), (QStringList{"Groupe n° 1", "Groupe n° 2", "Groupe n° 3"}));
    EXPECT_EQ(m->G1->nombreLignes(), 4);
    EXPECT_EQ(colonne(2), (QStringList{"B1", "B2", "B3", "B4"}));
    // The column width depends on the number of groups: 2000 with three, 1800 with four (checked
    // below) and 1500 with six (in SixGroupesPlusEtroits).
    EXPECT_EQ(m->G1->largeurColonne(1), 2000);
    EXPECT_EQ(m->G1->hauteurLigne(4), 450);
    EXPECT_EQ(m->cb->count(), 7);
    EXPECT_EQ(m->cb->currentIndex(), 0);
    EXPECT_TRUE(m->OpR[0]->isChecked());
    EXPECT_FALSE(m->ChangeMade);
    EXPECT_TRUE(m->bt[0]->isEnabled());
    // Five entries in l. Entry 0 names the group it would add, numbered one past the columns
    // shown: 4 here, then 5 once a group has been added.
    EXPECT_EQ(m->l->count(), 5);
    EXPECT_EQ(m->l->item(0)->text(), QStringLiteral("Ajouter un groupe  (Groupe n° 4)"));

    // The options panel; no action chosen.
    m->bt[5]->click();
    EXPECT_TRUE(m->cad->isVisible());
    m->l->setCurrentRow(-1);
    m->bt[4]->click();
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Sélectionnez une option svp"));
    EXPECT_EQ(d().dernier().icone, Icone::Critique);
    EXPECT_EQ(m->G1->nombreColonnes(), 3);

    // A group added at the right.
    action(0);
    // Adding a group gives an empty fourth column of four cells and sets ChangeMade; the entry
    // stays selected.
    EXPECT_EQ(entetes(), (QStringList{"Groupe n° 1", "Groupe n° 2", "Groupe n° 3", "Groupe n° 4"}));
    EXPECT_EQ(colonne(4), (QStringList{"", "", "", ""}));
    EXPECT_EQ(m->l->item(0)->text(), QStringLiteral("Ajouter un groupe  (Groupe n° 5)"));
    EXPECT_TRUE(m->l->item(0)->isSelected());
    EXPECT_TRUE(m->ChangeMade);

    // A group inserted before column 2, then column 2 deleted again.
    action(1, 2);
    // The inserted column pushes the B teams to column 3, and four columns narrow each to 1800.
    // Deleting column 2 brings them back, and the header at column 2 reads "Groupe n° 2" again.
    EXPECT_EQ(colonne(2), (QStringList{"", "", "", ""}));
    EXPECT_EQ(colonne(3), (QStringList{"B1", "B2", "B3", "B4"}));
    EXPECT_EQ(m->l->item(1)->text(), QStringLiteral("Insérer un groupe  (Avant la colonne n° 2)"));
    EXPECT_EQ(m->G1->largeurColonne(1), 1800);
    action(2, 2);
    EXPECT_EQ(colonne(2), (QStringList{"B1", "B2", "B3", "B4"}));
    EXPECT_EQ(m->G1->texte(2, 0), QStringLiteral("Groupe n° 2"));
    EXPECT_EQ(m->l->item(2)->text(), QStringLiteral("Supprimer le groupe n° 2"));

    // A row added, a team deleted.
    action(3);
    // Adding a row gives five rows. The team then deleted is the one at column 1, row 2, which is
    // A2.
    EXPECT_EQ(m->G1->nombreLignes(), 5);
    m->G1->definirCelluleActive(1, 2);
    m->l->setCurrentRow(4);
    m->bt[4]->click();
    // Its last row left empty everywhere, the grid loses it.
    EXPECT_EQ(colonne(1), (QStringList{"A1", "A3", "A4", ""}));

    // Escape hides the panel; nothing of all this reached the files.
    QTest::keyClick(m.get(), Qt::Key_Escape);
    EXPECT_FALSE(m->cad->isVisible());
    EXPECT_TRUE(m->isVisible());
    // The files still hold the four teams of group 1: the grid actions change nothing on disk.
    EXPECT_EQ(noms(equipes(CheminCompetition, 1)), (QStringList{"A1", "A2", "A3", "A4"}));

    // Cancel: the grid as the files hold it.
    m->bt[1]->click();
    // Cancel rebuilds the grid from the files: three columns, A1 to A4 in order, and ChangeMade
    // cleared.
    EXPECT_EQ(m->G1->nombreColonnes(), 3);
    EXPECT_EQ(colonne(1), (QStringList{"A1", "A2", "A3", "A4"}));
    EXPECT_FALSE(m->ChangeMade);
}

TEST_F(Modification, SixGroupesPlusEtroits)
{
    creer({{"A1", "A2", "A3"}, {"B1", "B2", "B3"}, {"C1", "C2", "C3"}, {"D1", "D2", "D3"}, {"E1", "E2", "E3"},
           {"F1", "F2", "F3"}});
    ouvrir();
    // With six groups all six columns are visible at once, each 1500 wide.
    EXPECT_EQ(m->G1->nombreColonnes(), 6);
    EXPECT_EQ(m->G1->largeurColonne(6), 1500);
    EXPECT_EQ(m->G1->colonnesAffichees(), 6);
}

TEST_F(Modification, SupprEfface_LEquipeEtRemonteLesSuivantes)
{
    creer({{"A1", "A2", "A3", "A4"}, {"B1", "B2", "B3", "B4"}});
    ouvrir();
    m->G1->setFocus();
    // Delete on A2 moves A3 and A4 up and leaves the last cell of column 1 empty.
    m->G1->definirCelluleActive(1, 2);
    QTest::keyClick(m->G1, Qt::Key_Delete);
    EXPECT_EQ(colonne(1), (QStringList{"A1", "A3", "A4", ""}));
    // The row stays while another group still has a team in it.
    EXPECT_EQ(m->G1->nombreLignes(), 4);
    // Deleting B4 empties row 4 in every column, so the grid goes from 4 rows to 3.
    m->G1->definirCelluleActive(2, 4);
    QTest::keyClick(m->G1, Qt::Key_Delete);
    EXPECT_EQ(m->G1->nombreLignes(), 3);
    EXPECT_EQ(colonne(2), (QStringList{"B1", "B2", "B3"}));
    EXPECT_TRUE(m->ChangeMade);
}

TEST_F(Modification, GlisserEchangeDeuxEquipes)
{
    creer(TroisGroupesDeTrois);
    ouvrir();
    // A2 (column 1, row 2) is dropped on C3 (column 3, row 3), and the two teams swap places.
    glisser(centre(1, 2), centre(3, 3));
    EXPECT_EQ(colonne(1), (QStringList{"A1", "C3", "A3"}));
    EXPECT_EQ(colonne(3), (QStringList{"C1", "C2", "A2"}));
    // TexteDepart and TexteCible keep the two texts of the swap, the dragged team and the team
    // under the drop.
    EXPECT_EQ(m->TexteDepart, QStringLiteral("A2"));
    EXPECT_EQ(m->TexteCible, QStringLiteral("C3"));
    // The colour does not travel with the moved team: cell (1, 2) has the same background as (2,
    // 2) in its row.
    EXPECT_EQ(m->G1->couleurFond(1, 2), m->G1->couleurFond(2, 2));
    EXPECT_TRUE(m->ChangeMade);

    // Onto an empty cell: the team moves.
    action(3);
    // Row 4 is new and empty, so dropping B1 there moves it and leaves row 1 of column 2 empty.
    glisser(centre(2, 1), centre(2, 4));
    EXPECT_EQ(colonne(2), (QStringList{"", "B2", "B3", "B1"}));

    // Below the cells, or on the headers: nothing moves.
    m->ChangeMade = false;
    const QRect derniere = m->G1->rectangleCellule(1, 4);
    // The drop falls in the viewport below the last cell, so it lands on no cell.
    glisser(centre(1, 1), QPoint(derniere.center().x(), m->G1->viewport()->geometry().bottom() - 1));
    // The drag start is set by hand, and G1_DragDrop is called directly with a point at the
    // header's height, outside the cells.
    m->ColonneDepart = 1;
    m->LigneDepart = 1;
    m->G1_DragDrop(m->G1, QPoint(centre(1, 1).x(), m->G1->horizontalHeader()->geometry().center().y()));
    EXPECT_EQ(colonne(1), (QStringList{"A1", "C3", "A3", ""}));
    EXPECT_FALSE(m->ChangeMade);
}

TEST_F(Modification, UnClicSurLEnteteTrieCeGroupeSeulement)
{
    creer({{"Mu", "Alpha", "Zeta"}, {"B1", "B3", "B2"}});
    ouvrir();
    // The sort button switches the sort on header clicks on.
    m->G1->effacerSelection();
    // The selection is cleared before bt[2] is clicked. triParEntete must then be true for header
    // clicks to sort.
    m->bt[2]->click();
    ASSERT_TRUE(m->G1->triParEntete());
    cliquerEntete(1);
    // The first click sorts column 1 from Z to A and the second from A to Z. Column 2 keeps its
    // order both times.
    EXPECT_EQ(colonne(1), (QStringList{"Zeta", "Mu", "Alpha"}));
    EXPECT_EQ(colonne(2), (QStringList{"B1", "B3", "B2"}));
    cliquerEntete(1);
    EXPECT_EQ(colonne(1), (QStringList{"Alpha", "Mu", "Zeta"}));
    EXPECT_EQ(colonne(2), (QStringList{"B1", "B3", "B2"}));
    EXPECT_TRUE(m->ChangeMade);
}

TEST_F(Modification, DeplacementDesColonnesParLesEntetes)
{
    creer(TroisGroupesDeTrois);
    ouvrir();
    // permut must be checked before a drag on the headers moves columns.
    m->permut->click();
    ASSERT_TRUE(m->permut->isChecked());
    QHeaderView* h = m->G1->horizontalHeader();
    // Middle of the header section of a 1-based column.
    auto pos = [h](int col) {
        return QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
    };
    QTest::mousePress(h->viewport(), Qt::LeftButton, Qt::NoModifier, pos(1));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, Qt::NoModifier, pos(3));
    // Group 1 is moved to column 3 and the others shift left, so B is now first. The headers keep
    // their numbers by position.
    EXPECT_EQ(colonne(1), (QStringList{"B1", "B2", "B3"}));
    EXPECT_EQ(colonne(3), (QStringList{"A1", "A2", "A3"}));
    EXPECT_EQ(entetes(), (QStringList{"Groupe n° 1", "Groupe n° 2", "Groupe n° 3"}));
}

// ---- Renaming ---------------------------------------------------------------------------

TEST_F(Modification, RenommerUneEquipeLaRenommePartout)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    // A final-phase match that names A2, and two club cards.
    auto phase = matchs(alpha, 3);
    // A final-phase match names A2 in lower case, "a2".
    phase[0].EquipeA = QStringLiteral("a2");
    ecrireEnregistrements(alpha + QStringLiteral("/Groupe03"), phase);
    // Card 1 has "a2 " in slot 2 and "A2" in slot 3; card 2 names only B1.
    const QByteArray carte1 = carteClub({"X", "Y", "a2 ", "A2"});
    const QByteArray carte2 = carteClub({"B1"});
    EcrireFichier(alpha + QStringLiteral("/LesClubs"), carte1 + carte2);
    // The bytes of group 2 are kept before the rename, to show later that its file is left exactly
    // as it was.
    const QByteArray groupe2 = LireFichier(alpha + QStringLiteral("/Groupe02"));
    ouvrir();

    // The rename is written to the files at once, without applying. It reaches the team file, the
    // matches of group 1, the final-phase match written in lower case, and the player record's
    // team name, while the player himself is still "J-A2".
    saisir(1, 2, QStringLiteral("Lions"));
    EXPECT_EQ(m->G1->texte(1, 2), QStringLiteral("Lions"));
    EXPECT_EQ(noms(equipes(alpha, 1)), (QStringList{"A1", "Lions", "A3"}));
    // Counts the sides of group 1 matches that name Lions. In a group of three, A2 plays two
    // matches, so the count is 2.
    int nommes = 0;
    for (const FicheMatch& x : matchs(alpha, 1)) {
        EXPECT_NE(TexteUtile(x.EquipeA), QStringLiteral("A2"));
        EXPECT_NE(TexteUtile(x.EquipeB), QStringLiteral("A2"));
        nommes += (TexteUtile(x.EquipeA) == QStringLiteral("Lions")) + (TexteUtile(x.EquipeB) == QStringLiteral("Lions"));
    }
    EXPECT_EQ(nommes, 2);
    EXPECT_EQ(LireFichier(alpha + QStringLiteral("/Groupe02")), groupe2);
    EXPECT_EQ(TexteUtile(matchs(alpha, 3)[0].EquipeA), QStringLiteral("Lions"));
    const auto joueurs = lireEnregistrements<JoueursEquipe>(alpha + QStringLiteral("/JoueursButeurs"));
    EXPECT_EQ(TexteUtile(joueurs[1].NomEquipe), QStringLiteral("Lions"));
    EXPECT_EQ(TexteUtile(joueurs[1].Joueur[0]), QStringLiteral("J-A2"));

    // The first slot that names it, and not one other byte of the card.
    const QByteArray clubs = LireFichier(alpha + QStringLiteral("/LesClubs"));
    // Both cards keep their size. Slot 2 ("a2 ") is the one renamed, while slot 3 still holds
    // "A2". Bytes 0 to 467 and from 503 to the end of card 1 are unchanged, and card 2 is
    // unchanged.
    ASSERT_EQ(clubs.size(), 2 * FicheClub::Longueur);
    EXPECT_EQ(texteSlot(clubs, 2), QStringLiteral("Lions"));
    EXPECT_EQ(texteSlot(clubs, 3), QStringLiteral("A2"));
    EXPECT_EQ(clubs.left(398 + 70), carte1.left(398 + 70));
    EXPECT_EQ(clubs.mid(398 + 105, FicheClub::Longueur - 398 - 105), carte1.mid(398 + 105, FicheClub::Longueur - 398 - 105));
    EXPECT_EQ(clubs.mid(FicheClub::Longueur), carte2);
    EXPECT_TRUE(m->ChangeMade);

    // A name typed into an empty cell is a new team: no file changes.
    action(3);
    // action(3) has added row 4, and the folder's bytes are taken before typing in it.
    const QMap<QString, QByteArray> avant = ContenuDossier(alpha);
    saisir(2, 4, QStringLiteral("Zeta"));
    EXPECT_EQ(m->G1->texte(2, 4), QStringLiteral("Zeta"));
    EXPECT_EQ(ContenuDossier(alpha), avant);

    // A forbidden sign, or the name of another team: the old name back.
    saisir(1, 2, QStringLiteral("A/B"));
    EXPECT_EQ(m->G1->texte(1, 2), QStringLiteral("Lions"));
    // "b1" is refused as the name of B1, whatever the case, and the box text begins with the
    // sentence checked.
    saisir(1, 2, QStringLiteral("b1"));
    EXPECT_EQ(m->G1->texte(1, 2), QStringLiteral("Lions"));
    EXPECT_EQ(d().dernier().texte.left(34), QStringLiteral("Une autre équipe porte déjà le nom"));
    // Neither refusal nor the new team Zeta wrote anything: the folder is byte for byte as it was
    // after the rename.
    EXPECT_EQ(ContenuDossier(alpha), avant);
}

// What people type over a team's name, read back from the team file: cut
// to the field, or refused with nothing written.
TEST_F(Modification, CeQuiEstTapeSurUnNomEstEnregistreOuRefuse)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    const auto nom = [&] {
        // The second record of CLASSE01, which belongs to the team in row 2, cut to its first 35
        // bytes, with trailing spaces and zero bytes removed.
        QByteArray o = LireFichier(alpha + QStringLiteral("/CLASSE01")).mid(LigneClassement::Longueur, 35);
        while (o.endsWith(' ') || o.endsWith('\0'))
            o.chop(1);
        return o;
    };
    // Each case pairs what is typed with the expected result: the text the file then holds, or the
    // refusal. Sixty characters are cut to the first 35; "-40000" is kept as a name.
    const CasSaisie cas[] = {
        {QStringLiteral("Łódź→x"), Refus(MessageLodz)},
        {TexteSoixante, TexteSoixante.left(35)},
        {QStringLiteral("-40000"), QStringLiteral("-40000")},
        {QStringLiteral("b1"), Refus(QStringLiteral("Une autre équipe porte déjà le nom \"b1\""))},
    };
    for (const CasSaisie& k : cas) {
        // TaperDansCellule types k.tape at column 1, row 2, and its result is compared with
        // k.attendu.
        const QString r = TaperDansCellule(*m->G1, 1, 2, k.tape, nom);
        // The refusal of a name taken goes on past its first sentence.
        EXPECT_TRUE(r == k.attendu || (k.tape == QLatin1String("b1") && r.startsWith(k.attendu)))
            << k.tape.toStdString() << " : " << r.toStdString();
    }
}

TEST_F(Modification, UneEquipeDeplaceeEstRenommeeDansSonPropreFichier)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    // A1 is dragged onto B1, so the two swap; the team files are only rebuilt when the
    // modification is applied.
    glisser(centre(1, 1), centre(2, 1));
    ASSERT_EQ(m->G1->texte(2, 1), QStringLiteral("A1"));
    saisir(2, 1, QStringLiteral("Ours"));
    // The renamed team is still in group 1's file, so the rename goes there; group 2's file keeps
    // B1 to B3.
    EXPECT_EQ(noms(equipes(alpha, 1)), (QStringList{"Ours", "A2", "A3"}));
    EXPECT_EQ(noms(equipes(alpha, 2)), (QStringList{"B1", "B2", "B3"}));
}

TEST_F(Modification, FermerApresUnRenommageDemandeEtGardeLeNom)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    // The scratch copy exists from the opening of the screen.
    ASSERT_TRUE(QFileInfo(sauvegarde()).isDir());
    saisir(1, 1, QStringLiteral("Lions"));
    d().viderJournal();
    // The only box, the question about saving, is answered No.
    d().prevoirReponse(Reponse::Non);
    fermer();
    EXPECT_FALSE(m->isVisible());
    ASSERT_EQ(d().nombre(GenreDialogue::Message), 1) << d().resume().toStdString();
    EXPECT_EQ(d().journal(GenreDialogue::Message)[0].texte,
              QStringLiteral("Des modifications ont été effectuées.") + CRLF + CRLF
                  + QStringLiteral("Modifier une compétition") + CRLF + CRLF
                  + QStringLiteral("Voulez-vous enregistrer ces modifications ?"));
    // The name stays because a rename is already written when typed. The scratch copy is removed
    // on closing.
    EXPECT_EQ(noms(equipes(alpha, 1)), (QStringList{"Lions", "A2", "A3"}));
    EXPECT_FALSE(QFileInfo::exists(sauvegarde()));
    // The main window shows the competition again, its player files open.
    EXPECT_EQ(f->fichier->currentItem()->text(), QStringLiteral("Alpha"));
    // The main window selects Alpha again and the player files point back to its folder.
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::JoueursButeurs), alpha + QStringLiteral("/JoueursButeurs"));
}

// ---- The checks before applying ----------------------------------------------------------

TEST_F(Modification, DesGroupesInegauxSontRefusesSansRienChanger)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    const QMap<QString, QByteArray> avant = ContenuDossier(alpha);
    m->G1->setFocus();
    // Deleting B3 leaves group 2 with two teams against three in group 1.
    m->G1->definirCelluleActive(2, 3);
    QTest::keyClick(m->G1, Qt::Key_Delete);
    d().viderJournal();
    m->bt[0]->click();
    // Exactly one box, critical and titled with the program's name, and no copy name is asked. The
    // folder and the scratch copy both stay as they were.
    ASSERT_EQ(d().journal().size(), 1) << d().resume().toStdString();
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Le nombre d'équipes n'est pas identique pour chaque groupe.") + CRLF
                                       + CRLF + QStringLiteral("Veuillez vérifier svp"));
    EXPECT_EQ(d().dernier().icone, Icone::Critique);
    EXPECT_EQ(d().dernier().titre, TitreProgramme);
    EXPECT_EQ(d().nombre(GenreDialogue::Saisie), 0);
    EXPECT_EQ(ContenuDossier(alpha), avant);
    EXPECT_TRUE(ArborescencesIdentiques(alpha, sauvegarde()));
}

TEST_F(Modification, LignesVidesOublieesEtCasesVidesRefusees)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    const QMap<QString, QByteArray> avant = ContenuDossier(alpha);

    // Five teams in group 2, four in group 1.
    action(3);
    action(3);
    saisir(1, 4, QStringLiteral("A4"));
    saisir(2, 4, QStringLiteral("B4"));
    saisir(2, 5, QStringLiteral("B5"));
    d().viderJournal();
    m->bt[0]->click();
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Le nombre d'équipes n'est pas identique pour chaque groupe.") + CRLF
                                       + CRLF + QStringLiteral("Veuillez vérifier svp"));

    // Four each, but with a hole among the teams of group 2.
    saisir(2, 2, QString());
    ASSERT_EQ(m->G1->texte(2, 2), QString());
    d().viderJournal();
    m->bt[0]->click();
    EXPECT_EQ(d().dernier().texte, QStringLiteral("La case n° 5 du groupe n° 1 est vide, entre des équipes de ce "
                                                  "groupe.")
                                       + CRLF + CRLF
                                       + QStringLiteral("Inscrivez-y une équipe ou supprimez-la (touche \"Suppr\") svp."));
    EXPECT_EQ(d().nombre(GenreDialogue::Saisie), 0);
    EXPECT_EQ(ContenuDossier(alpha), avant);

    // Fill the holes, add two rows and leave them empty: they are dropped.
    saisir(2, 2, QStringLiteral("B2"));
    // A5 brings group 1 to five teams, and two more rows make seven.
    saisir(1, 5, QStringLiteral("A5"));
    action(3);
    action(3);
    ASSERT_EQ(m->G1->nombreLignes(), 7);
    m->bt[0]->click();
    // Rows 6 and 7, empty in every column, are left out: five rows remain. Five teams give 5 × 4 /
    // 2 = 10 matches.
    EXPECT_EQ(m->G1->nombreLignes(), 5);
    EXPECT_EQ(noms(equipes(alpha, 2)), (QStringList{"B1", "B2", "B3", "B4", "B5"}));
    EXPECT_EQ(matchs(alpha, 2).size(), 10);
}

TEST_F(Modification, TaillesDeGroupeRefusees)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    const QMap<QString, QByteArray> avant = ContenuDossier(alpha);
    // Row 3 is deleted in both columns, leaving two teams per group, which is below the three
    // required.
    for (int c : {1, 2}) {
        m->G1->setFocus();
        m->G1->definirCelluleActive(c, 3);
        QTest::keyClick(m->G1, Qt::Key_Delete);
    }
    d().viderJournal();
    m->bt[0]->click();
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Au moins 3 équipes par groupe svp."));
    EXPECT_EQ(d().nombre(GenreDialogue::Saisie), 0);
    EXPECT_EQ(ContenuDossier(alpha), avant);
}

// ---- Applying ----------------------------------------------------------------------------

TEST_F(Modification, EchangerDeuxGroupesRenumeroteEtGardeLesJoueurs)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    // Three drags swap every team of group 1 with the team beside it in group 2.
    for (int r = 1; r <= 3; ++r)
        glisser(centre(1, r), centre(2, r));
    ASSERT_EQ(colonne(1), (QStringList{"B1", "B2", "B3"}));

    d().viderJournal();
    m->bt[0]->click();
    // The copy's name asked with its default, then the closing message.
    ASSERT_EQ(d().nombre(GenreDialogue::Saisie), 1) << d().resume().toStdString();
    const DialogueAffiche saisie = d().journal(GenreDialogue::Saisie)[0];
    EXPECT_EQ(saisie.titre, QStringLiteral("Modifier une compétition"));
    EXPECT_EQ(saisie.defaut, QStringLiteral("Copie de Alpha"));
    EXPECT_EQ(saisie.texte, QStringLiteral("Par précaution, la compétition actuelle (Alpha) va être copiée sous un "
                                           "autre nom.")
                                + CRLF + CRLF
                                + QStringLiteral("Vous pourrez ensuite détruire cette copie à tous moments. (Bouton "
                                                 "\"Supprimer\" de l'écran d'accueil)")
                                + CRLF + CRLF + QStringLiteral("Tapez le nom de cette copie svp."));
    EXPECT_EQ(d().dernier().texte,
              QStringLiteral("Votre compétition a été modifiée.") + CRLF + CRLF
                  + QStringLiteral("En cas de probléme, vous pourrez utiliser l'ancienne compétition (qui a été "
                                   "sauvegardée) puis procéder à nouveau à toutes modifications utiles."));
    EXPECT_EQ(d().dernier().icone, Icone::Information);

    // Teams numbered again in grid order.
    const auto g1 = equipes(alpha, 1);
    const auto g2 = equipes(alpha, 2);
    EXPECT_EQ(noms(g1), (QStringList{"B1", "B2", "B3"}));
    // Numbers follow grid order across groups: the B teams become 1 to 3 and the A teams 4 to 6 in
    // group 2.
    EXPECT_EQ(numerosEquipes(g1), (QVector<int>{1, 2, 3}));
    EXPECT_EQ(noms(g2), (QStringList{"A1", "A2", "A3"}));
    EXPECT_EQ(numerosEquipes(g2), (QVector<int>{4, 5, 6}));
    for (const LigneClassement& e : g2)
        EXPECT_EQ(e.Groupe, 2);

    // Fresh round robins, numbered across the groups, without results.
    const auto m1 = matchs(alpha, 1);
    const auto m2 = matchs(alpha, 2);
    // Each group of three has three matches. They are numbered alternately across the two groups,
    // so group 1 gets 1, 3, 5 and group 2 gets 2, 4, 6. Group 1's matches show a B team as
    // EquipeA, and no result is kept.
    EXPECT_EQ(numeros(m1), (QVector<int>{1, 3, 5}));
    EXPECT_EQ(numeros(m2), (QVector<int>{2, 4, 6}));
    for (const FicheMatch& x : m1) {
        EXPECT_TRUE(TexteUtile(x.EquipeA).startsWith(u'B')) << affiche(x).toStdString();
        EXPECT_TRUE(TexteUtile(x.ScoreFinalA).isEmpty());
    }

    // Each team with its own players, at its new number.
    const auto j1 = lireEnregistrements<JoueursEquipe>(alpha + QStringLiteral("/JoueursButeurs"));
    const auto j2 = lireEnregistrements<JoueursEquipe2>(alpha + QStringLiteral("/JoueursButeurs2"));
    ASSERT_EQ(j1.size(), 6);
    ASSERT_EQ(j2.size(), 6);
    const QStringList ordre = {"B1", "B2", "B3", "A1", "A2", "A3"};
    // The player records follow the new order B1, B2, B3, A1, A2, A3. Each keeps its own J- player
    // and L- licence, and takes numbers 1 to 6 and groups 1 or 2.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(TexteUtile(j1[k].NomEquipe), ordre[k]);
        EXPECT_EQ(TexteUtile(j1[k].Joueur[0]), QStringLiteral("J-") + ordre[k]);
        EXPECT_EQ(TexteUtile(j2[k].Licence[0]), QStringLiteral("L-") + ordre[k]);
        EXPECT_EQ(j1[k].NumeroEquipe, k + 1);
        EXPECT_EQ(j1[k].Groupe, k < 3 ? 1 : 2);
    }
    EXPECT_EQ(j1[0].Buts[0], 4);   // B1 was team 4
    // The TEMPO and TEMPO2 files are gone after the rebuild.
    EXPECT_FALSE(QFileInfo::exists(alpha + QStringLiteral("/TEMPO")));
    EXPECT_FALSE(QFileInfo::exists(alpha + QStringLiteral("/TEMPO2")));

    // Points, options and final phases of the mode.
    Bareme b;
    DecoderEnregistrement(b, LireFichier(alpha + QStringLiteral("/Points.XKV")));
    // The Bareme says two groups and mode 1. Groups 3 and 4 each hold three matches, and
    // AllerRetour is 0.
    EXPECT_EQ(b.NbGroupes, 2);
    EXPECT_EQ(b.Mode[0], 1);
    EXPECT_EQ(matchs(alpha, 3).size(), 3);
    EXPECT_EQ(matchs(alpha, 4).size(), 3);
    EXPECT_EQ(parametres(alpha).entier(Parametres::AllerRetour), 0);

    // The safety copy: the competition as it was, with its result, in the list.
    const QString copie = i.dansCompetitions(QStringLiteral("Copie de Alpha~KVX"));
    // CopieSecurite gives the copy's folder. The copy keeps the old teams and the 2-1 result,
    // appears in the list, and Alpha stays selected. The scratch copy is removed.
    EXPECT_EQ(m->CopieSecurite(), copie);
    EXPECT_EQ(noms(equipes(copie, 1)), (QStringList{"A1", "A2", "A3"}));
    EXPECT_EQ(TexteUtile(matchs(copie, 1)[0].ScoreFinalA), QStringLiteral("2"));
    EXPECT_TRUE(Entrees(f->fichier).contains(QStringLiteral("Copie de Alpha")));
    EXPECT_EQ(f->fichier->currentItem()->text(), QStringLiteral("Alpha"));
    EXPECT_FALSE(QFileInfo::exists(sauvegarde()));

    // The grid shows the competition rebuilt; closing asks nothing.
    EXPECT_FALSE(m->ChangeMade);
    EXPECT_EQ(colonne(1), (QStringList{"B1", "B2", "B3"}));
    // With ChangeMade cleared, closing shows no box and leaves the copy.
    d().viderJournal();
    fermer();
    EXPECT_EQ(d().nombre(GenreDialogue::Message), 0);
    EXPECT_FALSE(QFileInfo::exists(sauvegarde()));
    EXPECT_TRUE(QFileInfo(copie).isDir());
}

TEST_F(Modification, UnGroupeAjouteEnAllerRetourEtUnAutreMode)
{
    const QString alpha = creer(TroisGroupesDeTrois);
    ouvrir();
    // A fourth column filled with D1 to D3.
    action(0);
    saisir(4, 1, QStringLiteral("D1"));
    saisir(4, 2, QStringLiteral("D2"));
    saisir(4, 3, QStringLiteral("D3"));
    // A renamed team keeps its players through the rebuild.
    saisir(1, 1, QStringLiteral("Ours"));
    // OpR[1] is clicked and cb set to index 1. The files then read AllerRetour 1 and mode 2.
    m->OpR[1]->click();
    m->cb->setCurrentIndex(1);
    EXPECT_TRUE(m->ChangeMade);
    m->bt[0]->click();

    // The fourth group's teams follow the nine already there: 10, 11, 12.
    EXPECT_EQ(numerosEquipes(equipes(alpha, 4)), (QVector<int>{10, 11, 12}));
    const auto m4 = matchs(alpha, 4);
    ASSERT_EQ(m4.size(), 6);
    // Each team meets the others twice, so there are 6 matches. With four groups numbered in turn,
    // group 4's first three are 4, 8, 12. The second three repeat them with the sides swapped.
    EXPECT_EQ(numeros(m4).mid(0, 3), (QVector<int>{4, 8, 12}));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(TexteUtile(m4[3 + k].EquipeA), TexteUtile(m4[k].EquipeB));
        EXPECT_EQ(TexteUtile(m4[3 + k].EquipeB), TexteUtile(m4[k].EquipeA));
    }
    EXPECT_EQ(matchs(alpha, 1).size(), 6);
    EXPECT_EQ(parametres(alpha).entier(Parametres::AllerRetour), 1);

    // Twelve player records. Ours keeps J-A1; the D teams have no player and no goals, are
    // numbered 10 to 12, and sit in group 4.
    const auto j = lireEnregistrements<JoueursEquipe>(alpha + QStringLiteral("/JoueursButeurs"));
    ASSERT_EQ(j.size(), 12);
    EXPECT_EQ(TexteUtile(j[0].NomEquipe), QStringLiteral("Ours"));
    EXPECT_EQ(TexteUtile(j[0].Joueur[0]), QStringLiteral("J-A1"));
    for (int k = 9; k < 12; ++k) {
        EXPECT_EQ(TexteUtile(j[k].NomEquipe), QStringLiteral("D%1").arg(k - 8));
        EXPECT_EQ(j[k].NumeroEquipe, k + 1);
        EXPECT_EQ(j[k].Groupe, 4);
        EXPECT_TRUE(TexteUtile(j[k].Joueur[0]).isEmpty());
        EXPECT_EQ(j[k].Buts[0], 0);
    }

    // Mode 2: three final phases after the four groups.
    Bareme b;
    DecoderEnregistrement(b, LireFichier(alpha + QStringLiteral("/Points.XKV")));
    EXPECT_EQ(b.NbGroupes, 4);
    EXPECT_EQ(b.Mode[0], 2);
    // Mode 2 writes Groupe05 to Groupe07. The safety copy still names A1, from before the rename.
    for (int p : {5, 6, 7})
        EXPECT_TRUE(QFileInfo::exists(alpha + QStringLiteral("/Groupe0%1").arg(p))) << p;
    EXPECT_EQ(TexteUtile(equipes(i.dansCompetitions(QStringLiteral("Copie de Alpha~KVX")), 1)[0].NomEquipe),
              QStringLiteral("A1"));

    // A second application copies the competition as it is now.
    glisser(centre(1, 2), centre(2, 2));
    // The copy's name is answered "Seconde". The copy holds the competition as the first
    // application left it, with Ours.
    d().prevoirSaisie(QStringLiteral("Seconde"));
    m->bt[0]->click();
    const QString seconde = i.dansCompetitions(QStringLiteral("Seconde~KVX"));
    EXPECT_EQ(noms(equipes(seconde, 1)), (QStringList{"Ours", "A2", "A3"}));
    EXPECT_EQ(noms(equipes(alpha, 1)), (QStringList{"Ours", "B2", "A3"}));
    // Row 2 swapped between groups 1 and 2. The players of B2 (J-B2) follow it to the second
    // record.
    EXPECT_EQ(noms(equipes(alpha, 2)), (QStringList{"B1", "A2", "B3"}));
    const auto j2 = lireEnregistrements<JoueursEquipe>(alpha + QStringLiteral("/JoueursButeurs"));
    EXPECT_EQ(TexteUtile(j2[1].Joueur[0]), QStringLiteral("J-B2"));
}

// ---- The safety copy ---------------------------------------------------------------------

TEST_F(Modification, UnTmpSauvAncienEstRemplaceParUneCopieExacte)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    const QString tmp = sauvegarde();
    // A scratch folder left from before holds an extra file and a wrong CLASSE01.
    EcrireFichier(tmp + QStringLiteral("/vieux.txt"), "reste d'une autre fois");
    EcrireFichier(tmp + QStringLiteral("/CLASSE01"), "faux");
    ouvrir();
    // Opening replaces it with an exact copy of Alpha: the extra file is gone, and the trees
    // match.
    EXPECT_TRUE(m->CopieComplete());
    EXPECT_FALSE(QFileInfo::exists(tmp + QStringLiteral("/vieux.txt")));
    EXPECT_TRUE(ArborescencesIdentiques(alpha, tmp));
    // Not listed as a competition.
    EXPECT_EQ(Entrees(f->fichier), (QStringList{"Alpha"}));
}

TEST_F(Modification, LaCopieNePeutPasPorterLeNomDeLaCompetition)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    glisser(centre(1, 1), centre(2, 1));
    const QMap<QString, QByteArray> avant = ContenuDossier(alpha);
    d().viderJournal();
    // The first name, "alpha", is refused as the competition's own name whatever the case. The
    // second prompt is cancelled.
    d().prevoirSaisie(QStringLiteral("alpha"));
    d().prevoirAnnulationSaisie();
    m->bt[0]->click();
    EXPECT_EQ(d().nombre(GenreDialogue::Saisie), 2);
    EXPECT_EQ(d().journal(GenreDialogue::Message)[0].texte,
              QStringLiteral("La copie ne peut pas porter le nom de la compétition elle-même.") + CRLF + CRLF
                  + QStringLiteral("Tapez un autre nom svp."));
    EXPECT_EQ(d().nombre(GenreDialogue::Message), 1);
    // Two prompts and one box, nothing written, the scratch copy kept and ChangeMade still set.
    EXPECT_EQ(ContenuDossier(alpha), avant);
    EXPECT_TRUE(QFileInfo(sauvegarde()).isDir());
    EXPECT_TRUE(m->ChangeMade);
}

TEST_F(Modification, UneCopieExistanteEstEcraseeOuEvitee)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    // A competition named like the default copy, with one group of X teams.
    const QString autre = creer({{"X1", "X2", "X3"}}, 1, QStringLiteral("Copie de Alpha"));
    const QMap<QString, QByteArray> autreAvant = ContenuDossier(autre);
    ouvrir();
    glisser(centre(1, 1), centre(2, 1));

    // No: another name; the other competition stays.
    d().viderJournal();
    // The name taken, then No to the overwrite question, then "Sauvegarde" at the new prompt.
    d().prevoirSaisie(QStringLiteral("Copie de Alpha"));
    d().prevoirReponse(Reponse::Non);
    d().prevoirSaisie(QStringLiteral("Sauvegarde"));
    m->bt[0]->click();
    const auto q = d().journal(GenreDialogue::Message)[0];
    // The question offers Yes, No and Cancel, with button 1 as default and a question icon.
    EXPECT_EQ(q.texte, QStringLiteral("Ce nom de copie existe déjà, Voulez-vous l'écraser ?"));
    EXPECT_EQ(q.boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_EQ(q.icone, Icone::Question);
    EXPECT_EQ(ContenuDossier(autre), autreAvant);
    // The other competition is untouched. "Sauvegarde" holds Alpha as it was, and Alpha shows the
    // swap of row 1.
    EXPECT_EQ(noms(equipes(i.dansCompetitions(QStringLiteral("Sauvegarde~KVX")), 1)), (QStringList{"A1", "A2", "A3"}));
    EXPECT_EQ(noms(equipes(alpha, 1)), (QStringList{"B1", "A2", "A3"}));

    // Yes: the old folder goes, the copy takes its place.
    glisser(centre(1, 2), centre(2, 2));
    d().viderJournal();
    d().prevoirSaisie(QStringLiteral("Copie de Alpha"));
    d().prevoirReponse(Reponse::Oui);
    // Answering Yes replaces the other competition's folder with Alpha as it stood after the first
    // application: B1, A2, A3, and a second group of three.
    m->bt[0]->click();
    EXPECT_EQ(noms(equipes(autre, 1)), (QStringList{"B1", "A2", "A3"}));
    EXPECT_EQ(equipes(autre, 2).size(), 3);
}

TEST_F(Modification, SansCopieDeSecuriteRienNEstReconstruit)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    glisser(centre(1, 1), centre(2, 1));
    const QMap<QString, QByteArray> avant = ContenuDossier(alpha);
    // A name the file system cannot take.
    d().viderJournal();
    // Three hundred characters is too long a name for the file system.
    d().prevoirSaisie(QString(300, u'x'));
    m->bt[0]->click();
    ASSERT_GE(d().nombre(GenreDialogue::Message), 1) << d().resume().toStdString();
    // The last box, with an exclamation icon, says the competition was not modified. The folder
    // and the scratch copy are unchanged, and ChangeMade stays set.
    EXPECT_TRUE(d().dernier().texte.contains(QStringLiteral("La compétition n'a pas été modifiée.")));
    EXPECT_EQ(d().dernier().icone, Icone::Exclamation);
    EXPECT_EQ(ContenuDossier(alpha), avant);
    EXPECT_TRUE(ArborescencesIdentiques(alpha, sauvegarde()));
    EXPECT_TRUE(m->ChangeMade);

    // Closing with Yes: the same refusal, and the screen stays open with
    // the changes; No then closes it.
    d().viderJournal();
    // Yes to saving and the same name: the copy fails again and the screen stays visible with the
    // competition unchanged.
    d().prevoirReponse(Reponse::Oui);
    d().prevoirSaisie(QString(300, u'x'));
    m->close();
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(ContenuDossier(alpha), avant);
    // No then closes the screen, and the scratch copy goes with it.
    d().prevoirReponse(Reponse::Non);
    fermer();
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(ContenuDossier(alpha), avant);
    EXPECT_FALSE(QFileInfo::exists(sauvegarde()));
}

TEST_F(Modification, DesModificationsQuiNePeuventSAppliquerSeFermentSansEnregistrer)
{
    // Closing with Yes, the copy named as the system cannot name it: the
    // box says nothing was applied and offers to close anyway, staying
    // being the default. The next closing asks again; closed without saving,
    // the competition is as it was.
    const QString alpha = creer(DeuxGroupesDeTrois);
    ouvrir();
    glisser(centre(1, 1), centre(2, 1));
    const QMap<QString, QByteArray> avant = ContenuDossier(alpha);
    d().viderJournal();
    d().prevoirReponse(Reponse::Oui);
    d().prevoirSaisie(QString(300, u'x'));
    m->close();
    // Every box of the closing is recorded with its answer, at least the question and the last
    // box, whose checks follow.
    const QVector<DialogueAffiche> boites = d().journal(GenreDialogue::Message);
    ASSERT_GE(boites.size(), 2) << d().resume().toStdString();
    const DialogueAffiche& refus = boites.back();
    EXPECT_TRUE(refus.texte.startsWith(QStringLiteral("Les modifications de la compétition n'ont pas été appliquées.")))
        << refus.texte.toStdString();
    EXPECT_EQ(refus.titre, QStringLiteral("Modifier une compétition"));
    EXPECT_EQ(refus.legendes, (QStringList{QStringLiteral("Fermer sans enregistrer"),
                                           QStringLiteral("Rester dans la fenêtre")}));
    // Button 1, "Rester dans la fenêtre", is the default and was the answer given, so the screen
    // is still open.
    EXPECT_EQ(refus.boutonParDefaut, 1);
    EXPECT_EQ(refus.reponse, ReponseRester);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->ChangeMade);
    EXPECT_EQ(ContenuDossier(alpha), avant);

    // The same closing again, each box answered as before but the last.
    d().viderJournal();
    // The earlier boxes are answered as recorded, then the name, then "Fermer sans enregistrer"
    // for the last box.
    for (int k = 0; k + 1 < boites.size(); ++k)
        d().prevoirReponse(boites[k].reponse);
    d().prevoirSaisie(QString(300, u'x'));
    d().prevoirReponse(ReponseFermerSansEnregistrer);
    fermer();
    EXPECT_FALSE(m->isVisible());
    // Every scripted answer was used, there were as many boxes as the first time, and the files
    // are unchanged.
    EXPECT_TRUE(d().toutRepondu()) << d().resume().toStdString();
    EXPECT_EQ(d().journal(GenreDialogue::Message).size(), boites.size());
    EXPECT_EQ(ContenuDossier(alpha), avant);
    EXPECT_FALSE(QFileInfo::exists(sauvegarde()));
}

// ---- From the main window ----------------------------------------------------------------

TEST_F(Modification, DepuisLeBoutonModifierDeLaFenetrePrincipale)
{
    const QString alpha = creer(DeuxGroupesDeTrois);
    // The window is made here rather than through ouvrir(), so that the screen is opened by the
    // button itself.
    f = i.ouvrirFenetre();
    f->DirChange();
    f->SelectionnerCompetition(static_cast<int>(Entrees(f->fichier).indexOf(QStringLiteral("Alpha"))));
    const int ouvertures = f->nombreOuvertures();

    // Once the screen runs modally, the user works in it.
    bool vu = false;
    // The click returns only once the modal screen closes. So the gestures run from this timer,
    // every 10 ms, inside the screen's own event loop.
    QTimer attente;
    attente.setInterval(10);
    QObject::connect(&attente, &QTimer::timeout, [&] {
        // Null until the screen is shown; the timer keeps polling until then.
        ecran = qobject_cast<Modif*>(QApplication::activeModalWidget());
        if (!ecran)
            return;
        attente.stop();
        vu = true;
        EXPECT_TRUE(ChargementSuspendu);
        EXPECT_TRUE(QFileInfo(sauvegarde()).isDir());
        for (int r = 1; r <= 3; ++r)
            glisser(centre(1, r), centre(2, r));
        ecran->bt[0]->click();
        ecran->close();
    });
    attente.start();
    // bt[4] of the main window opens the screen; the lambda does the work and closes it.
    Cliquer(f->bt[4]);
    attente.stop();
    ASSERT_TRUE(vu);

    // Afterwards ChargementSuspendu is cleared and the scratch copy is gone. The list shows the
    // copy, and Alpha is opened once more, with the globals and the Points file pointing to it.
    EXPECT_FALSE(ChargementSuspendu);
    EXPECT_FALSE(QFileInfo::exists(sauvegarde()));
    EXPECT_EQ(Entrees(f->fichier), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Copie de Alpha")}));
    // The competition modified is open again.
    EXPECT_EQ(f->nombreOuvertures(), ouvertures + 1);
    EXPECT_EQ(DossierCompetition, QStringLiteral("Alpha~KVX"));
    EXPECT_EQ(CheminCompetition, alpha);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Points), alpha + QStringLiteral("/Points.XKV"));
    EXPECT_EQ(noms(equipes(alpha, 1)), (QStringList{"B1", "B2", "B3"}));
}


// ---- Two copies of the program, and a program stopped on the way -------------------------------

namespace {

// A competition folder as the user sees it: its files, without the lock
// files a copy of the program holds there.
QMap<QString, QByteArray> SansVerrous(QMap<QString, QByteArray> m)
{
    for (auto it = m.begin(); it != m.end();)
        it = EstFichierDeVerrou(it.key().mid(1)) ? m.erase(it) : std::next(it);
    return m;
}

QStringList DossiersDeTravail(const QString& dossier)
{
    // Hidden is needed because these folder names start with a dot.
    return QDir(dossier).entryList({QStringLiteral(".Pelmaradine-*")}, QDir::AllEntries | QDir::Hidden);
}

} // namespace

TEST_F(Modification, DeuxCopiesModifiantDeuxCompetitionsGardentChacuneSaCopie)
{
    // Both orders: Alpha applied before Beta, then after. Folders from the previous pass are
    // removed first.
    for (const bool alphaDAbord : {true, false}) {
        SCOPED_TRACE(alphaDAbord ? "Alpha d'abord" : "Beta d'abord");
        LacherCompetition();
        for (const char* c : {"Alpha~KVX", "Beta~KVX", "Copie de Alpha~KVX", "Copie de Beta~KVX"})
            SupprimerDossier(i.dansCompetitions(QString::fromUtf8(c)));
        const QString alpha = creer(DeuxGroupesDeTrois);
        const QString beta = creer({{"X1", "X2", "X3"}, {"Y1", "Y2", "Y3"}}, 1, QStringLiteral("Beta"));
        const auto alphaAvant = SansVerrous(ContenuDossier(alpha));
        const auto betaAvant = SansVerrous(ContenuDossier(beta));
        LacherCompetition();

        // The other copy of the program modifies Beta: its screen open, it
        // waits for its turn to apply.
        AutreProcessus autre([&](AutreProcessus& moi) {
            DossierCompetition = QStringLiteral("Beta~KVX");
            NomCompetition = QStringLiteral("Beta");
            ChargementSuspendu = true;
            Modif mb;
            if (!mb.Form_Load()) {
                moi.signaler('n');
                return;
            }
            // Beta's first teams exchanged, as a drop does (the other copy
            // shows no window here).
            mb.G1->echangerPlages(Plage::cellule(1, 1), Plage::cellule(2, 1));
            mb.ChangeMade = true;
            moi.signaler('o');
            moi.attendre();
            moi.signaler(mb.Appliquer() ? 'f' : 'e');
        });
        ASSERT_EQ(autre.attendreSignal(), 'o');

        ouvrir();
        glisser(centre(1, 2), centre(2, 2));
        // While both screens are open, each competition has its own scratch folder.
        EXPECT_EQ(DossiersDeTravail(i.competitions()),
                  (QStringList{".Pelmaradine-sauvegarde-Alpha", ".Pelmaradine-sauvegarde-Beta"}));
        if (alphaDAbord)
            m->bt[0]->click();
        autre.envoyer('g');
        EXPECT_EQ(autre.attendreSignal(), 'f');
        EXPECT_EQ(autre.terminer(), 0);
        if (!alphaDAbord)
            m->bt[0]->click();
        fermer();

        // Each safety copy holds its own competition as it was, byte for byte.
        EXPECT_EQ(SansVerrous(ContenuDossier(i.dansCompetitions("Copie de Alpha~KVX"))), alphaAvant);
        EXPECT_EQ(SansVerrous(ContenuDossier(i.dansCompetitions("Copie de Beta~KVX"))), betaAvant);
        // Alpha has row 2 swapped and Beta row 1. Afterwards no work folder is left.
        EXPECT_EQ(noms(equipes(alpha, 1)), (QStringList{"A1", "B2", "A3"}));
        EXPECT_EQ(noms(equipes(beta, 1)), (QStringList{"Y1", "X2", "X3"}));
        EXPECT_EQ(DossiersDeTravail(i.competitions()), QStringList());
        // Screen and window are dropped, so the next pass starts them afresh through ouvrir().
        m.reset();
        f.reset();
    }
}

TEST_F(Modification, UnArretBrutalPendantLApplicationLaisseLaCompetitionEntiere)
{
    // Each pass makes its own competition K1 to K10, in mode 2.
    for (int point = 1; point <= 10; ++point) {
        SCOPED_TRACE(point);
        const QString nom = QStringLiteral("K%1").arg(point);
        const QString k = creer(DeuxGroupesDeTrois, 2, nom);
        const auto avant = SansVerrous(ContenuDossier(k));
        LacherCompetition();

        // The program is killed (kill -9) at this point of the application.
        AutreProcessus programme([&](AutreProcessus&) {
            DossierCompetition = nom + QStringLiteral("~KVX");
            NomCompetition = nom;
            ChargementSuspendu = true;
            Modif mk;
            if (!mk.Form_Load())
                return;
            mk.G1->echangerPlages(Plage::cellule(1, 1), Plage::cellule(2, 1));
            mk.ChangeMade = true;
            // The screen calls PointDeReprise with each step's number; the process kills itself at
            // the step this pass chose.
            PointDeReprise = [point](int p) {
                if (p == point)
                    ::raise(SIGKILL);
            };
            mk.Appliquer();
        });
        // terminer reports the signal as its negative.
        ASSERT_EQ(programme.terminer(), -SIGKILL);

        // The next start: the folder put right, the competition whole.
        f.reset();
        ReinitialiserEtatCompetition();
        d().viderJournal();
        i.demarrer();
        f = i.ouvrirFenetre();
        EXPECT_EQ(DossiersDeTravail(i.competitions()), QStringList());
        // From step 2 on, the start reports that the modification of the competition was
        // interrupted.
        if (point >= 2) {
            ASSERT_GE(d().nombre(GenreDialogue::Message), 1) << d().resume().toStdString();
            EXPECT_TRUE(d().journal(GenreDialogue::Message)[0].texte.contains(
                QStringLiteral("La modification de \"%1\" a été interrompue").arg(nom)))
                << d().resume().toStdString();
        }
        // The safety copy was made before anything else.
        EXPECT_EQ(SansVerrous(ContenuDossier(i.dansCompetitions("Copie de " + nom + "~KVX"))), avant);

        d().viderJournal();
        DossierCourant = i.competitions();
        DossierCompetition = nom + QStringLiteral("~KVX");
        NomCompetition = nom;
        // Opening the competition afterwards shows no box.
        ASSERT_TRUE(OuvrirCompetition());
        EXPECT_EQ(d().journal().size(), 0) << d().resume().toStdString();
        // Up to step 6 the competition is back to its bytes from before. From step 7 the rebuild
        // is finished: teams swapped, three matches per group, final phases 4 and 5 filled, six
        // player records, the layout file at its size, and no manifest left.
        if (point <= 6) {
            // Stopped before the rebuilt competition was complete: as it was.
            EXPECT_EQ(SansVerrous(ContenuDossier(k)), avant);
        } else {
            // Complete: finished at the start.
            EXPECT_EQ(noms(equipes(k, 1)), (QStringList{"B1", "A2", "A3"}));
            EXPECT_EQ(noms(equipes(k, 2)), (QStringList{"A1", "B2", "B3"}));
            EXPECT_EQ(matchs(k, 1).size(), 3);
            EXPECT_EQ(matchs(k, 2).size(), 3);
            for (int p : {4, 5})
                EXPECT_FALSE(matchs(k, p).isEmpty()) << p;
            EXPECT_EQ(lireEnregistrements<JoueursEquipe>(k + "/JoueursButeurs").size(), 6);
            EXPECT_EQ(LireFichier(k + "/Agencement du Tournoi").size(), 20 * 3750);
            EXPECT_FALSE(QFileInfo::exists(k + "/" + NomManifeste));
        }
        // Cleared so that later passes and tests run without stopping.
        PointDeReprise = nullptr;
    }
}

// A full disk where the screen copies the competition: at its opening (the
// scratch copy that becomes the safety copy), when the modification is
// applied (the competition rebuilt aside), and for the safety copy of a
// second modification. Each copy stops at the first file it cannot write,
// says so once, then the screen's own message; nothing of the copy is left
// and the competition keeps every byte.
TEST_F(Modification, UnDisquePleinArreteChaqueCopieAuPremierFichier)
{
    enum Moment { Ouverture, Application, SecondeCopie };
    // One pass per moment, each with its own competition K0, K1 or K2.
    for (Moment moment : {Ouverture, Application, SecondeCopie}) {
        SCOPED_TRACE(int(moment));
        const QString nom = QStringLiteral("K%1").arg(int(moment));
        const QString k = creer(DeuxGroupesDeTrois, 1, nom);
        // The folder the copy goes to, and the work folder of a copy beside it.
        QString panne;
        if (moment == Ouverture)
            panne = sauvegarde(nom);
        // Prefix of the work folder a copy writes to before it is put in place.
        const QString travail = i.dansCompetitions(QStringLiteral(".Pelmaradine-copie-"));
        // Any write under `panne` or the copy's work folder gets ENOSPC. `panne` is read by
        // reference and stays empty until set, so nothing fails before then: in the Ouverture pass
        // it is set before opening, in the others only after.
        FichierSur::PanneSimulee = [&](const QString& chemin) {
            return !panne.isEmpty() && (chemin.startsWith(panne) || chemin.startsWith(travail)) ? ENOSPC : 0;
        };
        const auto avant = SansVerrous(ContenuDossier(k));
        d().viderJournal();
        ouvrir(nom);
        // Only a failed opening copy leaves CopieComplete false and bt[0] disabled.
        EXPECT_EQ(m->CopieComplete(), moment != Ouverture);
        EXPECT_EQ(m->bt[0]->isEnabled(), moment != Ouverture);
        QString resume = QStringLiteral("La copie de sécurité de la compétition n'a pas pu être faite");
        if (moment != Ouverture) {
            QString copie = QStringLiteral("Copie de ") + nom;
            // The first application, named "Premiere", succeeds. Only then does the copy of the
            // second application fail, in its own folder.
            if (moment == SecondeCopie) {
                // A first modification applied, its copy made from the scratch copy.
                glisser(centre(1, 1), centre(2, 1));
                d().prevoirSaisie(QStringLiteral("Premiere"));
                Cliquer(m->bt[0]);
                ASSERT_EQ(noms(equipes(k, 1)), (QStringList{"B1", "A2", "A3"})) << d().resume().toStdString();
                panne = i.dansCompetitions(copie + QStringLiteral("~KVX"));
                resume = QStringLiteral("La copie de sécurité \"") + copie
                         + QStringLiteral("\" n'a pas pu être faite.");
            } else {
                // In the Application pass, the rebuilt competition's work folder is the one that
                // fails.
                panne = DossierDeTravail(i.competitions(), QStringLiteral("construction"), nom);
                resume = QStringLiteral("Une erreur est survenue lors de la modification de la compétition \"") + nom;
            }
            glisser(centre(1, 2), centre(2, 2));
            d().viderJournal();
            d().prevoirSaisie(copie);
            Cliquer(m->bt[0]);
        }
        // Cleared before the checks, so reading files cannot fail.
        FichierSur::PanneSimulee = nullptr;

        // The copy stopped at "Agencement du Tournoi", the first file, with the summary expected
        // for this moment.
        EXPECT_TRUE(CopieArreteeParDisquePlein(QStringLiteral("Agencement du Tournoi"), resume));
        EXPECT_FALSE(QFileInfo::exists(panne));
        // The failed folder is gone. The competition keeps every byte, or after a first
        // application keeps that application's result.
        if (moment != SecondeCopie)
            EXPECT_EQ(SansVerrous(ContenuDossier(k)), avant);
        else
            EXPECT_EQ(noms(equipes(k, 1)), (QStringList{"B1", "A2", "A3"}));
        // No work folder of the copy is left.
        EXPECT_EQ(DossiersDeTravail(i.competitions()), QStringList());
        // Cleared so that closing asks nothing between passes.
        m->ChangeMade = false;
        fermer();
    }
}
