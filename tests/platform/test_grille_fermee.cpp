// The grid's window closed while a screen handles one of the grid's own
// events: the screen's handler says something in a box (or opens a screen),
// and the window under it is deleted while the box is open. Once the handler
// returns, the grid uses nothing of itself.

#include "core/Dialogues.h"
#include "platform/Grille.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

struct GesteQuiFerme
{
    const char* nom;
    // Connects `handler` to the grid's event the gesture brings.
    std::function<void(Grille&, std::function<void()>)> brancher;
    // What the user does.
    std::function<void(Grille&)> geste;
};

void PrintTo(const GesteQuiFerme& g, std::ostream* os)
{
    *os << g.nom;
}

QPoint centre(Grille& g, int c, int l)
{
    return g.viewport()->mapFrom(&g, g.rectangleCellule(c, l).center());
}

class FenetreFermeeParUnEvenement : public ::testing::TestWithParam<GesteQuiFerme>
{
};

// A window holding a grid of 6 rows and 5 columns, shown and active, the
// grid's cell (2, 2) current; the window is the grid's parent.
Grille* GrilleDansUneFenetre()
{
    auto* fenetre = new QWidget;
    auto* g = new Grille(fenetre);
    (new QVBoxLayout(fenetre))->addWidget(g);
    g->definirNombreLignes(6);
    g->definirNombreColonnes(5);
    for (int c = 1; c <= 5; ++c)
        g->definirTexte(c, 0, QStringLiteral("Titre %1").arg(c));
    fenetre->resize(700, 400);
    fenetre->show();
    QApplication::setActiveWindow(fenetre);
    g->setFocus();
    g->definirCelluleActive(2, 2);
    QApplication::processEvents();
    return g;
}

} // namespace

TEST_P(FenetreFermeeParUnEvenement, LaGrilleNeSeSertPlusDElleMeme)
{
    Grille* g = GrilleDansUneFenetre();
    const QPointer<QWidget> garde(g->window());

    int appels = 0;
    GetParam().brancher(*g, [&] {
        ++appels;
        DialoguesDuTest().prevoirReponse(Reponse::Ok, [&] { delete garde.data(); });
        MsgBox(QStringLiteral("Refusé."), Icone::Exclamation, Boutons::Ok, QStringLiteral("Essai"));
    });
    GetParam().geste(*g);
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(garde.isNull());
    delete garde.data();
}

INSTANTIATE_TEST_SUITE_P(
    Grille, FenetreFermeeParUnEvenement,
    ::testing::Values(
        // A key the screen does not take for itself (it leaves the code).
        GesteQuiFerme{"Touche",
                      [](Grille& g, std::function<void()> h) {
                          QObject::connect(&g, &Grille::toucheEnfoncee, [h](int&, int) { h(); });
                      },
                      [](Grille& g) { QTest::keyPress(&g, Qt::Key_A); }},
        GesteQuiFerme{"SourisEnfoncee",
                      [](Grille& g, std::function<void()> h) {
                          QObject::connect(&g, &Grille::sourisEnfoncee, [h](int, int, const QPoint&) { h(); });
                      },
                      [](Grille& g) { QTest::mousePress(g.viewport(), Qt::LeftButton, {}, centre(g, 3, 3)); }},
        GesteQuiFerme{"SourisRelachee",
                      [](Grille& g, std::function<void()> h) {
                          QObject::connect(&g, &Grille::sourisRelachee, [h](int, int, const QPoint&) { h(); });
                      },
                      [](Grille& g) {
                          QTest::mousePress(g.viewport(), Qt::LeftButton, {}, centre(g, 3, 3));
                          QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, centre(g, 3, 3));
                      }},
        // A drag started from a move, whose drop closes the window.
        GesteQuiFerme{"SourisDeplacee",
                      [](Grille& g, std::function<void()> h) {
                          QObject::connect(&g, &Grille::sourisDeplacee, [h](int bouton, int, const QPoint&) {
                              if (bouton)
                                  h();
                          });
                      },
                      [](Grille& g) {
                          QTest::mousePress(g.viewport(), Qt::LeftButton, {}, centre(g, 3, 3));
                          QTest::mouseMove(g.viewport(), centre(g, 4, 4));
                      }},
        // Two cells pasted with Ctrl + V: the first is refused in a box.
        GesteQuiFerme{"Collage",
                      [](Grille& g, std::function<void()> h) {
                          QObject::connect(&g, &Grille::celluleModifiee, [h](int, int) { h(); });
                      },
                      [](Grille& g) {
                          QGuiApplication::clipboard()->setText(QStringLiteral("un\tdeux"));
                          QTest::keyPress(&g, Qt::Key_Control);
                          QTest::keyPress(&g, Qt::Key_V, Qt::ControlModifier);
                      }},
        // A sort by a click on a column's header, which the screen refuses.
        GesteQuiFerme{"TriParEntete",
                      [](Grille& g, std::function<void()> h) {
                          g.definirTriParEntete(true);
                          QObject::connect(&g, &Grille::triDemande, [h](int, bool&) { h(); });
                      },
                      [](Grille& g) {
                          QHeaderView* h = g.horizontalHeader();
                          QTest::mousePress(h->viewport(), Qt::LeftButton, {},
                                            QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, 5));
                      }}),
    [](const ::testing::TestParamInfo<GesteQuiFerme>& i) { return std::string(i.param.nom); });

// An edit holding a value its column refuses, ended by a key or by the
// program: the refusal's box closes the grid's window. Once the box is
// answered, what waited for the edit to end uses nothing of the grid.
TEST(GrilleFermeeParUnRefus, CeQuiAttendaitLaFinDeLaSaisieSArrete)
{
    const struct
    {
        const char* nom;
        std::function<void(Grille&)> faire;
    } cas[] = {
        {"Entrée", [](Grille&) { QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Tabulation", [](Grille&) { QTest::keyPress(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Flèche", [](Grille&) { QTest::keyPress(QApplication::focusWidget(), Qt::Key_Down); }},
        {"nombre de lignes", [](Grille& g) { g.definirNombreLignes(9); }},
        {"nombre de colonnes", [](Grille& g) { g.definirNombreColonnes(3); }},
        {"lignes insérées", [](Grille& g) { g.insererLignes(1, 1); }},
        {"lignes supprimées", [](Grille& g) { g.supprimerLignes(1, 1); }},
        {"colonnes insérées", [](Grille& g) { g.insererColonnes(1, 1); }},
        {"colonnes supprimées", [](Grille& g) { g.supprimerColonnes(4, 1); }},
        {"tri", [](Grille& g) { g.trier(Plage::tout(), {CleTri{1, true}}); }},
        {"échange", [](Grille& g) { g.echangerPlages(Plage::cellule(1, 1), Plage::cellule(3, 3)); }},
        {"collage", [](Grille& g) {
             QGuiApplication::clipboard()->setText(QStringLiteral("un"));
             g.coller();
         }},
        {"colonne masquée", [](Grille& g) { g.masquerColonne(2, true); }},
        {"cellule active", [](Grille& g) { g.definirCelluleActive(4, 4); }},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        Grille* g = GrilleDansUneFenetre();
        const QPointer<QWidget> garde(g->window());
        g->definirSaisie(2, RegleSaisie::compteur());
        FrapperAuClavier(g, QStringLiteral("abc"));
        ASSERT_TRUE(g->enEdition());
        const int boites = DialoguesDuTest().nombre(GenreDialogue::Message);
        DialoguesDuTest().prevoirReponse(Reponse::Ok, [&] { delete garde.data(); });
        k.faire(*g);
        EXPECT_TRUE(garde.isNull());
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), boites + 1);
        EXPECT_EQ(DialoguesDuTest().dernier().texte, "« abc » n'est pas un nombre.");
        delete garde.data();
    }
}
