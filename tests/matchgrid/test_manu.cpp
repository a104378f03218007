// The manual arrangement palette: its tokens, a token right-clicked or
// dragged into the match grid, its tool tips, and how it opens and closes.

#include "SaisieJx.h"

#include "matchgrid/Manu.h"
#include "platform/Touches.h"
#include "support/Declencher.h"

#include <QAction>
#include <QMouseEvent>
#include <QPushButton>

// Fixture for the palette tests; each test opens the palette through ouvrirManu, and TearDown
// closes it before the base fixture takes the screen down.
class ManuJx : public SaisieJx
{
protected:
    void TearDown() override
    {
        // Objects queued with deleteLater are only destroyed when the posted DeferredDelete events
        // are processed, so they are flushed here, after FermerManu and before the base teardown,
        // so that nothing from one test outlives it.
        FermerManu();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SaisieJx::TearDown();
    }

    // A competition of mode 1 whose first final phase is shown, and the palette.
    Manu& ouvrirManu(int groupes, int equipes)
    {
        // The extra step sets GlisserDeposer to 1 in the competition's parameters, so that drag
        // and drop is on and the palette's tokens can be dragged into the grid.
        ouvrirSaisie(1, groupes, equipes, false,
                     [](Parametres& p) { p.fixerEntier(Parametres::GlisserDeposer, 1); });
        montrer("Finale n° 1");
        // Button 20 is the one that opens the palette, as
        // LaPaletteSOuvreDuBoutonEtDuMenuEtSeFermeParEchap also shows through Bt_20.
        ecran->Bt_Click(20);
        Manu* m = ManuExistant();
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
        // functions that return void, and this one returns a reference.
        EXPECT_NE(m, nullptr);
        return *m;
    }

    // Grille counts columns and lines from 1 while the model counts from 0, so both are lowered by
    // one. visualRect is in viewport coordinates, which is why the point it gives is clicked on
    // the viewport and not on the grid widget.
    static QPoint vue(Grille& grille, int col, int ligne)
    {
        return grille.visualRect(grille.model()->index(ligne - 1, col - 1)).center();
    }
};

TEST_F(ManuJx, LesJetonsDesPlacesEtDesMatchs)
{
    Manu& m = ouvrirManu(4, 4);
    EXPECT_EQ(m.windowTitle(), "Agencement Manuel");
    for (Grille* g : m.G1) {
        EXPECT_EQ(g->nombreColonnes(), 4);
        EXPECT_EQ(g->nombreLignes(), 4);
        EXPECT_EQ(g->largeurColonne(1), 680);
        EXPECT_EQ(g->hauteurLigne(1), 450);
    }
    EXPECT_EQ(m.G1[0]->texte(3, 2), " 2 Gr  3");
    EXPECT_EQ(m.G1[0]->texte(1, 1), " 1 Gr  1");
    const QStringList colonne2 = {m.G1[1]->texte(2, 1), m.G1[1]->texte(2, 2), m.G1[1]->texte(2, 3),
                                  m.G1[1]->texte(2, 4)};
    // In the second grid each match takes two lines, winner then loser. Column 2 of a four-line
    // grid therefore holds matches 3 and 4.
    EXPECT_EQ(colonne2, (QStringList{" V -  3", " P -  3", " V -  4", " P -  4"}));
    EXPECT_TRUE(m.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Chk is the box that lets tool tips show, as LesBullesNommentLaProvenance shows when it
    // unticks it. It starts ticked.
    EXPECT_TRUE(m.Chk->isChecked());
}

TEST_F(ManuJx, UnNombreImpairDEquipesLaisseLePerdantDeLaDernierePaireSansLigne)
{
    Manu& m = ouvrirManu(2, 5);
    ASSERT_EQ(m.G1[1]->nombreLignes(), 5);
    // With five lines there is room for only the winner of a third match at the bottom of a
    // column, and the next column starts at the match after it. Column 1 ends with V - 3, column 2
    // starts at V - 4 and ends at V - 6.
    EXPECT_EQ(m.G1[1]->texte(1, 5), " V -  3");
    EXPECT_EQ(m.G1[1]->texte(2, 1), " V -  4");
    EXPECT_EQ(m.G1[1]->texte(2, 5), " V -  6");
}

TEST_F(ManuJx, UnClicDroitPoseLeJetonDansLaCelluleDEquipeActive)
{
    Manu& m = ouvrirManu(4, 4);
    jx& e = *ecran;
    struct Cas
    {
        const char* nom;
        QPoint actif;
        bool pose;
    };
    // Each case sets a different active cell in the match grid: columns 8 and 3 are team cells and
    // take the token, while a score column and the time column refuse it.
    const QVector<Cas> cas = {
        {"équipe B", {8, 2}, true},
        {"équipe A", {3, 1}, true},
        {"un score", {4, 2}, false},
        {"l'horaire", {2, 1}, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        activer(k.actif.x(), k.actif.y());
        const QString texte = g().texte(k.actif.x(), k.actif.y());
        // The flag is cleared before each click, so the check below it sees only what this click
        // did.
        e.GrilleModifiee = false;
        QTest::mouseClick(m.G1[0]->viewport(), Qt::RightButton, Qt::NoModifier, vue(*m.G1[0], 3, 2));
        // The token is written without the leading blank it has in the palette, so " 2 Gr  3"
        // becomes "2 Gr  3". A refused click leaves the cell text as it was.
        EXPECT_EQ(g().texte(k.actif.x(), k.actif.y()), k.pose ? QStringLiteral("2 Gr  3") : texte);
        if (k.pose) {
            EXPECT_EQ(g().tag(k.actif.x(), k.actif.y()), "2 Gr  3");
        }
        EXPECT_EQ(e.GrilleModifiee, k.pose);
    }

    // Validated, the token is the match's label.
    activer(8, 2);
    QTest::mouseClick(m.G1[1]->viewport(), Qt::RightButton, Qt::NoModifier, vue(*m.G1[1], 1, 2));
    EXPECT_EQ(g().tag(8, 2), "P -  1");
    e.valid_Click();
    // Validating turns the tag put on the team B cell into the OrigineB label of the matching
    // match in the first final phase, which is group NbGroupes + 1.
    EXPECT_EQ(TexteUtile(c->lireMatch(NbGroupes + 1, 2).OrigineB), "P -  1");
}

TEST_F(ManuJx, UnJetonGlisseVersUneCelluleDEquipe)
{
    Manu& m = ouvrirManu(4, 4);
    jx& e = *ecran;
    activer(2, 1);
    e.GrilleModifiee = false;
    QWidget* source = nullptr;
    // The drag start is replaced by a lambda that records the source grid and plays a drag over
    // and a drop on the centre of cell (3, 3), so no real drag loop has to run.
    m.LancerGlisser = [&](QWidget* s) {
        source = s;
        const QPoint p = g().rectangleCellule(3, 3).center();
        e.G1_DragOver(s, p, 2);
        e.G1_DragDrop(s, p);
    };
    // Pressed on place 1 of group 2, moved on with the button down.
    QWidget* vp = m.G1[0]->viewport();
    const QPoint depart = vue(*m.G1[0], 2, 1);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, depart);
    // The move goes three times Qt's start-drag distance from the press, so it is well past the
    // threshold that starts a drag.
    const QPoint loin = depart + QPoint(3 * QApplication::startDragDistance(), 0);
    // For a move event the button argument is NoButton and the held buttons are given apart as
    // LeftButton, as Qt reports a move made with the button down.
    QMouseEvent mouvement(QEvent::MouseMove, loin, vp->mapToGlobal(loin), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(vp, &mouvement);
    EXPECT_EQ(source, m.G1[0]);
    EXPECT_EQ(g().texte(3, 3), "1 Gr  2");
    EXPECT_EQ(g().tag(3, 3), "1 Gr  2");
    EXPECT_TRUE(e.GrilleModifiee);

    // Over a score cell the active cell stays on the team cell before it.
    m.G1[0]->definirCelluleActive(4, 4);
    const QPoint score = g().rectangleCellule(5, 3).center();
    e.G1_DragOver(m.G1[0], score, 2);
    e.G1_DragDrop(m.G1[0], score);
    // The drop aimed at column 5 falls back to team column 3, where the token of place 4 of group
    // 4 replaces the one dropped before.
    EXPECT_EQ(g().texte(3, 3), "4 Gr  4");
    EXPECT_NE(g().texte(5, 3), "4 Gr  4");
}

TEST_F(ManuJx, LesBullesNommentLaProvenance)
{
    struct Cas
    {
        int grille, col, ligne;
        QString bulle;
    };
    // Each tip is padded with two blanks on both sides. The match grid counts "n°" with a blank
    // before a one-digit number and none before a two-digit one, for example "n° 3" and "n°12".
    const QVector<Cas> cas = {
        {0, 2, 1, "  1 er du groupe 2  "},
        {0, 3, 2, "  2 ème du groupe 3  "},
        {1, 1, 5, "  Vainqueur du match n° 3  "},
        {1, 4, 6, "  Perdant du match n°12  "},
    };
    Manu& m = ouvrirManu(4, 6);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.bulle.toStdString());
        QString texte;
        int largeur = 0;
        bool voir = false;
        // The text, width and show flag are output parameters that the call fills in.
        m.G1_TextTipFetch(k.grille, k.col, k.ligne, texte, largeur, voir);
        EXPECT_TRUE(voir);
        EXPECT_EQ(texte, k.bulle);
    }
    // Two-digit groups keep a blank before their number.
    EXPECT_EQ(BulleJeton(JetonPlace(12, 10)), "12ème du groupe 10");

    m.Chk->setChecked(false);
    QString texte;
    int largeur = 0;
    // The flag starts true, so the check after the call proves that the call itself cleared it
    // once Chk is unticked.
    bool voir = true;
    m.G1_TextTipFetch(0, 2, 1, texte, largeur, voir);
    EXPECT_FALSE(voir);
}

TEST_F(ManuJx, LaPaletteSOuvreDuBoutonEtDuMenuEtSeFermeParEchap)
{
    Manu& m = ouvrirManu(4, 4);
    jx& e = *ecran;
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(e.Bt[20]->isEnabled());
    // Opened again: the same window.
    declencher(e, "Bt_20");
    // Pressing the button again keeps the palette that is already open and does not open a second
    // one.
    EXPECT_EQ(ManuExistant(), &m);

    // Help topic 56.
    DialoguesDuTest().viderJournal();
    QTest::mouseClick(m.xpButton1, Qt::LeftButton);
    EXPECT_EQ(DialoguesDuTest().dernier().genre, GenreDialogue::Aide);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 56);

    // Escape on the palette.
    m.Form_KeyPress(Touche::Echap);
    // Escape closes the palette through deferred deletion, so posted DeferredDelete events are
    // processed before the palette is checked for.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ManuExistant(), nullptr);

    // Ctrl + M from the menu, then Escape on the match grid.
    ASSERT_TRUE(e.m1[12]->isEnabled());
    EXPECT_EQ(e.m1[12]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    declencher(e, "m1_12");
    ASSERT_NE(ManuExistant(), nullptr);
    EXPECT_TRUE(ManuExistant()->isVisible());
    // The grid window is activated and the wait is made before the key press, so that Escape goes
    // to the grid and not to a window that is still coming up. The result of the wait is not
    // needed.
    e.activateWindow();
    (void)QTest::qWaitForWindowActive(&e);
    QTest::keyClick(&e, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ManuExistant(), nullptr);

    // Mode 5: the button is not offered.
    ouvrirSaisie(5, 4, 4, false);
    montrer("Phase finale");
    EXPECT_FALSE(ecran->Bt[20]->isEnabled());
}
