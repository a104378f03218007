// Teams and matches moved by the mouse in the match grid: the team list
// dragged or Alt + clicked, cells and whole rows dragged within the grid,
// the refusals, and what the validation writes after a row has moved. The
// handlers are driven as the drag events call them (a real drag would hold
// the test in its own loop), with the positions of the cells.

#include "SaisieJx.h"

#include "core/Messages.h"
#include "platform/Glisser.h"
#include "platform/Touches.h"

#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>

namespace {

constexpr qint32 Jaune = CouleurRVB(255, 255, 0);
constexpr qint32 Blanc = CouleurRVB(255, 255, 255);

} // namespace

class GlisserJx : public SaisieJx
{
protected:
    // A competition of mode `mode` whose grid allows drag and drop.
    jx& ouvrirGlisser(int mode, int groupes, int equipes, const std::function<void(Parametres&)>& changer = {})
    {
        return ouvrirSaisie(mode, groupes, equipes, false, [&](Parametres& p) {
            p.fixerEntier(Parametres::GlisserDeposer, 1);
            if (changer)
                changer(p);
        });
    }

    // The centre of a cell in the grid's coordinates, as the handlers take them.
    QPoint point(int col, int ligne)
    {
        g().montrerCellule(col, qMax(1, ligne));
        QApplication::processEvents();
        const QRect r = g().rectangleCellule(col, qMax(1, ligne));
        return ligne >= 1 ? r.center() : QPoint(r.center().x(), r.top() / 2);
    }

    // A drag from `source`, over and onto cell (col, ligne).
    void deposer(QWidget* source, int col, int ligne)
    {
        ecran->G1_DragOver(source, point(col, ligne), 0);
        ecran->G1_DragOver(source, point(col, ligne), 2);
        ecran->G1_DragDrop(source, point(col, ligne));
    }

    // The grid's own drag: pressed on (c1, l1) (Ctrl for a row), dropped on (c2, l2).
    void glisser(int c1, int l1, int c2, int l2, int shift = 0)
    {
        ecran->G1_MouseDown(1, shift, point(c1, l1));
        deposer(ecran->G1, c2, l2);
    }

    void choisirEquipe(int i) { ecran->Lc->setCurrentRow(i); }
    QString equipe(int i) { return ecran->Lc->item(i)->text(); }
};

// ---- The team list ------------------------------------------------------------------------------

TEST_F(GlisserJx, UneEquipeDeLaListeNeSePoseQueSurUneCelluleDEquipe)
{
    jx& e = ouvrirGlisser(1, 2, 4);
    choisirEquipe(2);
    const QString nom = equipe(2);
    const QString avant = g().texte(9, 4);
    activer(3, 1);
    e.GrilleModifiee = false;

    // Onto the pitches: the active cell does not follow, nothing is written.
    deposer(e.Lc, 9, 4);
    EXPECT_EQ(g().texte(9, 4), avant);
    EXPECT_FALSE(e.GrilleModifiee);
    EXPECT_EQ(actif(), QPoint(3, 1));

    // Onto team B of row 4: its text and its tag (the origin label replaced).
    deposer(e.Lc, 8, 4);
    EXPECT_EQ(g().texte(8, 4), nom);
    EXPECT_EQ(g().tag(8, 4), nom);
    EXPECT_TRUE(e.GrilleModifiee);
    EXPECT_EQ(actif(), QPoint(8, 4));

    // A score cell takes no team, whatever the drag went over before.
    e.GrilleModifiee = false;
    const QString score = g().texte(4, 5);
    const QString b5 = g().texte(8, 5);
    e.G1_DragOver(e.Lc, point(8, 5), 2);
    e.G1_DragDrop(e.Lc, point(4, 5));
    EXPECT_EQ(g().texte(4, 5), score);
    EXPECT_EQ(g().texte(8, 5), b5);
    EXPECT_FALSE(e.GrilleModifiee);
}

TEST_F(GlisserJx, AltClicEtEntreeRemplissentLesMatchsPaireParPaire)
{
    struct Cas
    {
        const char* nom;
        QPoint actif;
        bool ecrit;
        QPoint ensuite;
    };
    const QVector<Cas> cas = {
        {"équipe A", {3, 2}, true, {8, 2}},
        {"équipe B", {8, 2}, true, {3, 3}},
        {"équipe B de la dernière ligne", {8, 6}, true, {3, 1}},
        {"une cellule de score", {4, 2}, false, {4, 2}},
        {"le terrain", {9, 2}, false, {9, 2}},
    };
    jx& e = ouvrirGlisser(1, 2, 4);
    ASSERT_EQ(g().nombreLignes(), 6);
    choisirEquipe(5);
    const QString nom = equipe(5);
    for (bool clavier : {false, true})
        for (const Cas& k : cas) {
            SCOPED_TRACE(std::string(k.nom) + (clavier ? " (Entrée)" : " (Alt + clic)"));
            choisirEquipe(5);
            activer(k.actif.x(), k.actif.y());
            const QString texte = g().texte(k.actif.x(), k.actif.y());
            const QString tag = g().tag(k.actif.x(), k.actif.y());
            e.GrilleModifiee = false;
            if (clavier) {
                e.Lc->setFocus();
                QTest::keyClick(e.Lc, Qt::Key_Return);
            } else {
                const QRect r = e.Lc->visualItemRect(e.Lc->item(5));
                QTest::mouseClick(e.Lc->viewport(), Qt::LeftButton, Qt::AltModifier, r.center());
            }
            EXPECT_EQ(g().texte(k.actif.x(), k.actif.y()), k.ecrit ? nom : texte);
            EXPECT_EQ(g().tag(k.actif.x(), k.actif.y()), tag);   // the origin label stays
            EXPECT_EQ(e.GrilleModifiee, k.ecrit);
            EXPECT_EQ(actif(), k.ensuite);
        }
}

TEST_F(GlisserJx, LaListeGlisseQuandLaSourisBougeAvecLeBoutonEnfonce)
{
    jx& e = ouvrirGlisser(1, 2, 4);
    activer(3, 1);
    QWidget* source = nullptr;
    e.LancerGlisser = [&](QWidget* s) {
        source = s;
        deposer(s, 3, 5);
    };
    const QRect r = e.Lc->visualItemRect(e.Lc->item(4));
    QWidget* vue = e.Lc->viewport();
    // A click alone starts nothing.
    QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(source, nullptr);

    QTest::mousePress(vue, Qt::LeftButton, Qt::NoModifier, r.center());
    const QPoint loin = r.center() + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent mouvement(QEvent::MouseMove, loin, vue->mapToGlobal(loin), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(vue, &mouvement);
    EXPECT_EQ(source, e.Lc);
    EXPECT_EQ(g().texte(3, 5), equipe(4));
    EXPECT_EQ(g().tag(3, 5), equipe(4));

    // The drag carries the name of the control it comes from.
    std::unique_ptr<QMimeData> donnees(DonneesGlisser(e.Lc));
    EXPECT_EQ(NomSourceGlisser(donnees.get()), "Lc");
}

// ---- Cells dragged within the grid ---------------------------------------------------------------

TEST_F(GlisserJx, UneCelluleSEchangeAvecUneCelluleDeSaColonne)
{
    jx& e = ouvrirGlisser(1, 2, 4);
    g().definirTexte(2, 2, "14:00");
    g().definirTexte(2, 5, "15:30");

    // Pressed: the cell turns yellow and is remembered.
    e.G1_MouseDown(1, 0, point(2, 2));
    EXPECT_EQ(g().couleurFond(2, 2), Jaune);
    EXPECT_EQ(e.LigneCliquee, 2);
    EXPECT_EQ(e.ColonneCliquee, 2);
    EXPECT_EQ(e.TexteClique, "14:00");
    // Over another column the active cell stays in the column of the drag.
    e.G1_DragOver(e.G1, point(10, 5), 2);
    EXPECT_EQ(actif(), QPoint(2, 2));
    e.G1_DragOver(e.G1, point(2, 5), 2);
    EXPECT_EQ(actif(), QPoint(2, 5));
    e.GrilleModifiee = false;
    e.G1_DragDrop(e.G1, point(2, 5));
    EXPECT_EQ(g().texte(2, 2), "15:30");
    EXPECT_EQ(g().texte(2, 5), "14:00");
    EXPECT_EQ(g().couleurFond(2, 2), CouleurJx::FondHoraire);
    EXPECT_TRUE(e.GrilleModifiee);

    // Onto column 10 of row 5: refused, the colours come back.
    e.GrilleModifiee = false;
    glisser(2, 2, 10, 5);
    EXPECT_EQ(g().texte(2, 2), "15:30");
    EXPECT_EQ(g().texte(2, 5), "14:00");
    EXPECT_EQ(g().couleurFond(2, 2), CouleurJx::FondHoraire);
    EXPECT_FALSE(e.GrilleModifiee);

    // Back onto itself: refused.
    glisser(2, 5, 2, 5);
    EXPECT_EQ(g().texte(2, 5), "14:00");
    EXPECT_EQ(g().couleurFond(2, 5), CouleurJx::FondHoraire);
    EXPECT_FALSE(e.GrilleModifiee);
}

TEST_F(GlisserJx, DeuxEquipesEchangentNomsEtEtiquettes)
{
    jx& e = ouvrirGlisser(1, 2, 4);
    g().definirTag(3, 1, "1 Gr  1");
    g().definirTag(8, 3, "2 Gr  2");
    const QString a = g().texte(3, 1);
    const QString b = g().texte(8, 3);
    glisser(3, 1, 8, 3);
    EXPECT_EQ(g().texte(3, 1), b);
    EXPECT_EQ(g().tag(3, 1), "2 Gr  2");
    EXPECT_EQ(g().texte(8, 3), a);
    EXPECT_EQ(g().tag(8, 3), "1 Gr  1");
    EXPECT_EQ(g().couleurFond(3, 1), Blanc);
    EXPECT_TRUE(e.GrilleModifiee);
    // A team goes only to a team cell: over the pitch the active cell stays.
    e.G1_MouseDown(1, 0, point(3, 2));
    e.G1_DragOver(e.G1, point(9, 4), 2);
    EXPECT_EQ(actif(), QPoint(3, 2));
}

TEST_F(GlisserJx, LesCellulesQuiNeGlissentPas)
{
    struct Cas
    {
        const char* nom;
        int bouton, shift, col;
    };
    const QVector<Cas> cas = {
        {"un score", 1, 0, 4},
        {"un score initial, Ctrl", 1, Touche::Ctrl, 7},
        {"un carton, Ctrl", 1, Touche::Ctrl, 13},
        {"le terrain sans Ctrl", 1, 0, 9},
        {"l'arbitre sans Ctrl", 1, 0, 11},
        {"le bouton droit", 2, 0, 3},
    };
    jx& e = ouvrirGlisser(1, 2, 4);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        e.LigneCliquee = 0;
        const qint32 fond = g().couleurFond(k.col, 3);
        e.G1_MouseDown(k.bouton, k.shift, point(k.col, 3));
        EXPECT_EQ(e.LigneCliquee, 0);
        EXPECT_EQ(g().couleurFond(k.col, 3), fond);
        EXPECT_FALSE(e.GlissementEnCours);
    }
}

TEST_F(GlisserJx, SansLeGlisserDeposerLaGrilleNeGlissePlusMaisRecoitEncore)
{
    jx& e = ouvrirGlisser(1, 2, 4, [](Parametres& p) { p.fixerEntier(Parametres::GlisserDeposer, 0); });
    ASSERT_FALSE(e.Chk->isChecked());
    e.LigneCliquee = 0;
    e.G1_MouseDown(1, 0, point(3, 2));
    EXPECT_EQ(e.LigneCliquee, 0);
    EXPECT_EQ(g().couleurFond(3, 2), Blanc);
    choisirEquipe(1);
    deposer(e.Lc, 3, 2);
    EXPECT_EQ(g().texte(3, 2), equipe(1));
}

TEST_F(GlisserJx, UnClicSansMouvementOuUnGlissementAbandonneRendLesCouleurs)
{
    jx& e = ouvrirGlisser(1, 2, 4);
    int glissements = 0;
    e.LancerGlisser = [&](QWidget*) { ++glissements; };   // dropped outside the program
    const QPoint p = point(3, 2);
    QTest::mouseClick(g().viewport(), Qt::LeftButton, Qt::NoModifier, g().viewport()->mapFrom(&g(), p));
    EXPECT_EQ(glissements, 0);
    EXPECT_EQ(g().couleurFond(3, 2), Blanc);

    QTest::mousePress(g().viewport(), Qt::LeftButton, Qt::ControlModifier, g().viewport()->mapFrom(&g(), p));
    EXPECT_EQ(g().couleurFond(10, 2), Jaune);
    EXPECT_TRUE(e.GlissementEnCours);
    const QPoint loin = g().viewport()->mapFrom(&g(), point(3, 4));
    QMouseEvent mouvement(QEvent::MouseMove, loin, g().viewport()->mapToGlobal(loin), Qt::NoButton, Qt::LeftButton,
                          Qt::ControlModifier);
    QApplication::sendEvent(g().viewport(), &mouvement);
    EXPECT_EQ(glissements, 1);
    for (int c : {3, 8, 10})
        EXPECT_EQ(g().couleurFond(c, 2), Blanc) << c;
    EXPECT_EQ(g().couleurFond(1, 2), CouleurJx::FondNumero);
}

// ---- Whole rows ------------------------------------------------------------------------------------

TEST_F(GlisserJx, UneLigneGlisseeAvecCtrlEchangeDeuxMatchsJusquAuxFiches)
{
    jx& e = ouvrirGlisser(1, 2, 4);
    // Fields the grid does not show, and some it does.
    c->match(1, 2, [](FicheMatch& f) {
        f.Reserve1[0] = 222;
        f.Reserve4 = 2;
        f.ScoreFinalA = "1";
        f.ScoreFinalB = "0";
        f.Arbitre = "Martin";
        f.Horaire = "10:00";
    });
    c->match(1, 6, [](FicheMatch& f) {
        f.Reserve1[0] = 666;
        f.Reserve4 = 6;
        f.ScoreInitialA = "4";
        f.ScoreInitialB = "4";
        f.Delegue() = "Durand";
        f.Horaire = "18:30";
    });
    e.RemplirGrille();
    e.valid_Click();   // every record as the grid writes it
    const QByteArray fiches = c->lire("Groupe01");
    auto fiche = [](const QByteArray& o, int r) { return o.mid((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur); };
    QStringList ligne2, ligne6;
    for (int col = 1; col <= 19; ++col) {
        ligne2 << g().texte(col, 2);
        ligne6 << g().texte(col, 6);
    }

    e.G1_MouseDown(1, Touche::Ctrl, point(3, 2));
    EXPECT_TRUE(e.GlissementEnCours);
    EXPECT_EQ(e.ColonneCliquee, -1);
    EXPECT_EQ(g().couleurSelection(), CouleurRVB(255, 0, 0));
    EXPECT_EQ(g().couleurFond(16, 2), Jaune);
    e.G1_DragOver(e.G1, point(9, 6), 2);
    EXPECT_EQ(actif(), QPoint(9, 6));
    EXPECT_TRUE(g().ligneSelectionnee(6));
    e.GrilleModifiee = false;
    e.G1_DragDrop(e.G1, point(9, 6));
    for (int col = 1; col <= 19; ++col) {
        EXPECT_EQ(g().texte(col, 2), ligne6[col - 1]) << col;
        EXPECT_EQ(g().texte(col, 6), ligne2[col - 1]) << col;
    }
    EXPECT_EQ(g().tag(4, 2), "6");
    EXPECT_FALSE(e.GlissementEnCours);
    EXPECT_TRUE(e.GrilleModifiee);
    EXPECT_EQ(g().couleurSelection(), 0);
    // Normal colours again; the initial scores' blue goes with their row.
    EXPECT_EQ(g().couleurFond(16, 2), Blanc);
    EXPECT_EQ(g().couleurFond(4, 2), CouleurJx::Bleu);
    EXPECT_EQ(g().couleurFond(4, 6), CouleurJx::FondScores);

    e.valid_Click();
    const QByteArray apres = c->lire("Groupe01");
    EXPECT_EQ(fiche(apres, 2), fiche(fiches, 6));
    EXPECT_EQ(fiche(apres, 6), fiche(fiches, 2));
    for (int r : {1, 3, 4, 5})
        EXPECT_EQ(fiche(apres, r), fiche(fiches, r)) << r;
    EXPECT_EQ(c->lireMatch(1, 2).Reserve1[0], 666);
    EXPECT_EQ(c->lireMatch(1, 6).Reserve4, 2);
}

TEST_F(GlisserJx, UneLigneLacheeSurLEnTeteNeChangeQueLesCouleurs)
{
    jx& e = ouvrirGlisser(1, 2, 4);
    QStringList avant;
    for (int col = 1; col <= 19; ++col)
        avant << g().texte(col, 2);
    e.G1_MouseDown(1, Touche::Ctrl, point(3, 2));
    e.G1_DragDrop(e.G1, point(3, 0));
    for (int col = 1; col <= 19; ++col)
        EXPECT_EQ(g().texte(col, 2), avant[col - 1]) << col;
    EXPECT_EQ(g().couleurFond(3, 2), Blanc);
    EXPECT_EQ(g().couleurFond(2, 2), CouleurJx::FondHoraire);
}

// ---- Levels and the fixed final phase ---------------------------------------------------------------------

TEST_F(GlisserJx, UnNiveauGardeSesCellulesDansLeurTour)
{
    jx& e = ouvrirGlisser(3, 4, 4);
    montrer("Niveau n° 1");
    ASSERT_EQ(g().nombreLignes(), 12);
    g().definirTexte(2, 2, "09:00");
    g().definirTexte(2, 6, "11:00");
    e.G1_MouseDown(1, 0, point(2, 2));
    e.G1_DragOver(e.G1, point(2, 6), 2);
    EXPECT_EQ(actif(), QPoint(2, 4));   // stopped at the edge of its round
    e.G1_DragDrop(e.G1, point(2, 6));
    EXPECT_EQ(g().texte(2, 2), "09:00");
    EXPECT_EQ(g().texte(2, 6), "11:00");
    EXPECT_EQ(actif(), QPoint(2, 4));
    EXPECT_EQ(g().couleurFond(2, 2), CouleurJx::FondHoraire);

    // Within the round it moves; a row from the middle round stays there too.
    glisser(2, 2, 2, 3);
    EXPECT_EQ(g().texte(2, 3), "09:00");
    e.G1_MouseDown(1, 0, point(2, 6));
    e.G1_DragOver(e.G1, point(2, 2), 2);
    EXPECT_EQ(actif(), QPoint(2, 5));
    e.G1_DragOver(e.G1, point(2, 11), 2);
    EXPECT_EQ(actif(), QPoint(2, 8));

    // Two rows of a round exchanged: the red lines of the rounds stay.
    glisser(3, 9, 3, 12, Touche::Ctrl);
    for (int r : {5, 9}) {
        const auto b = g().format(1, r).bordures[1];
        EXPECT_TRUE(b && b->style != 0 && b->couleur == CouleurRVB(255, 0, 0)) << r;
    }
}

TEST_F(GlisserJx, LaFinaleDuModePredefiniSeRemplitSeuleAvecLesDemiFinalesAutomatiques)
{
    jx& e = ouvrirGlisser(5, 4, 4, [](Parametres& p) { p.fixerEntier(Parametres::DemiFinalesAuto, 1); });
    montrer("Phase finale");
    const int n = g().nombreLignes();
    ASSERT_EQ(n, 10);
    DialoguesDuTest().viderJournal();
    e.LigneCliquee = 0;
    e.G1_MouseDown(1, 0, point(3, n));
    ASSERT_EQ(DialoguesDuTest().journal().size(), 1);
    EXPECT_EQ(DialoguesDuTest().journal()[0].texte, LireMessage("026", "027"));
    EXPECT_EQ(DialoguesDuTest().journal()[0].icone, Icone::Critique);
    EXPECT_EQ(e.LigneCliquee, 0);

    // Neither a row nor the places column moves here.
    DialoguesDuTest().viderJournal();
    e.G1_MouseDown(1, Touche::Ctrl, point(3, 4));
    e.G1_MouseDown(1, 0, point(1, 4));
    EXPECT_EQ(e.LigneCliquee, 0);
    EXPECT_TRUE(DialoguesDuTest().journal().isEmpty());

    // A team of the list dropped on the final: refused the same way.
    choisirEquipe(0);
    const QString finale = g().texte(8, n);
    deposer(e.Lc, 8, n);
    EXPECT_EQ(g().texte(8, n), finale);
    EXPECT_EQ(DialoguesDuTest().journal().size(), 1);

    // A semi-final takes it.
    deposer(e.Lc, 8, 2);
    EXPECT_EQ(g().texte(8, 2), equipe(0));
}
