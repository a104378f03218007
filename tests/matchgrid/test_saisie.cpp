// Result entry in the match grid, as a user types and clicks: the direct
// entry and its cursor path, Enter, the forfeit key, the limit, the keys
// refused, the mouse digits, the date picker, the lists of names, the
// Delete key, the status line and the header tips.

#include "EssaisFinales.h"
#include "SaisieJx.h"
#include "support/CalendrierEssai.h"

#include "core/ListeNoms.h"
#include "matchgrid/LigneMatch.h"
#include "engine/Recherches.h"

#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>

// ---- Keys ------------------------------------------------------------------------------------------

TEST_F(SaisieJx, LaSaisieDirecteProgresseDUneCelluleParTouche)
{
    struct Cas
    {
        const char* nom;
        int col, ligne;
        QString touches;
        QVector<Valeur> cellules;
        QPoint apres;
    };
    const QVector<Cas> cas = {
        {"un chiffre", 4, 2, "3", {{4, 2, "3"}, {5, 2, ""}}, {5, 2}},
        {"deux chiffres", 4, 2, "31", {{4, 2, "3"}, {5, 2, "1"}}, {4, 3}},
        {"un match et le suivant", 4, 2, "3120", {{4, 2, "3"}, {5, 2, "1"}, {4, 3, "2"}, {5, 3, "0"}}, {4, 4}},
        {"forfait de B", 5, 2, "F", {{5, 2, "F"}, {4, 2, "3"}}, {5, 2}},
        {"forfait de A en minuscule", 4, 2, "f", {{4, 2, "F"}, {5, 2, "3"}}, {4, 3}},
        {"scores initiaux", 6, 2, "22", {{6, 2, "2"}, {7, 2, "2"}}, {6, 3}},
        {"forfait dans un score initial", 6, 2, "F", {{6, 2, "F"}, {5, 2, "3"}}, {4, 3}},
        {"Entrée sans chiffre", 4, 2, "\r", {{4, 2, ""}}, {5, 2}},
        {"retour arrière", 4, 2, "5\b", {{4, 2, "5"}, {5, 2, ""}}, {4, 3}},
        {"dernière ligne", 5, 6, "2", {{5, 6, "2"}}, {5, 6}},
    };
    jx& e = ouvrirSaisie(1, 2, 4, true);
    ASSERT_EQ(g().nombreLignes(), 6);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        viderResultats();
        activer(k.col, k.ligne);
        taper(k.touches);
        for (const Valeur& v : k.cellules)
            EXPECT_EQ(g().texte(v.col, v.ligne), v.texte) << v.col << "," << v.ligne;
        EXPECT_EQ(actif(), k.apres);
        EXPECT_FALSE(g().enEdition());
        EXPECT_TRUE(e.GrilleModifiee);
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
    }

    // A run of keys, then the validation: the records.
    viderResultats();
    activer(4, 1);
    taper("2130F");
    e.valid->click();
    const QVector<std::array<const char*, 2>> attendus = {{"2", "1"}, {"3", "0"}, {"F", "3"}};
    for (int r = 1; r <= 3; ++r) {
        const FicheMatch f = c->lireMatch(1, r);
        EXPECT_EQ(TexteUtile(f.ScoreFinalA), attendus[r - 1][0]) << r;
        EXPECT_EQ(TexteUtile(f.ScoreFinalB), attendus[r - 1][1]) << r;
    }
    EXPECT_FALSE(e.GrilleModifiee);
}

// Keys as a French keyboard sends them: the modifiers alone change nothing,
// in a cell or while it is edited; "F" with Shift is a forfeit, digits come
// with Shift.
TEST_F(SaisieJx, ModificateursSeulsEtForfaitAvecMaj)
{
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "saisie directe" : "saisie avec Entrée");
        jx& e = ouvrirSaisie(1, 2, 4, direct);
        g().setFocus();
        activer(5, 2);
        ToucherModificateurs(&g());
        EXPECT_EQ(g().texte(5, 2), "");
        EXPECT_EQ(actif(), QPoint(5, 2));
        EXPECT_FALSE(e.GrilleModifiee);
        taper(direct ? "F" : "F\r");
        EXPECT_EQ(g().texte(5, 2), "F");
        EXPECT_EQ(g().texte(4, 2), "3");
        activer(4, 3);
        if (direct) {
            taper("2");
            ToucherModificateurs(&g());
            taper("1");
        } else {
            taper("1");
            ToucherModificateurs(&g());
            taper("2\r");
        }
        EXPECT_EQ(g().texte(4, 3), direct ? "2" : "12");
        EXPECT_EQ(g().texte(5, 3), direct ? "1" : "");
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
    }
}

TEST_F(SaisieJx, SansSaisieDirecteEntreeValideEtAvanceUneSeuleFois)
{
    struct Cas
    {
        const char* nom;
        int col, ligne;
        QString touches;
        QVector<Valeur> cellules;
        QPoint apres;
        bool limite;   // the limit box was shown
    };
    const QVector<Cas> cas = {
        {"score", 4, 2, "12\r", {{4, 2, "12"}}, {5, 2}, false},
        {"score B", 5, 2, "0\r", {{5, 2, "0"}}, {4, 3}, false},
        {"forfait", 5, 2, "F\r", {{5, 2, "F"}, {4, 2, "3"}}, {4, 3}, false},
        {"forfait de A", 4, 2, "f\r", {{4, 2, "F"}, {5, 2, "3"}}, {4, 3}, false},
        {"Entrée seule", 4, 2, "\r", {{4, 2, ""}}, {5, 2}, false},
        {"score initial", 6, 2, "1\r", {{6, 2, "1"}}, {7, 2}, false},
        {"400", 4, 2, "400\r", {{4, 2, "400"}}, {5, 2}, false},
        {"1000 ne tient pas dans un score", 4, 2, "1000\r", {{4, 2, ""}}, {4, 2}, true},
        {"40000 en score initial", 7, 3, "40000\r", {{7, 3, ""}}, {7, 3}, true},
        {"32000 cartons", 12, 2, "32000\r", {{12, 2, "32000"}}, {12, 3}, false},
        {"40000 cartons", 12, 2, "40000\r", {{12, 2, ""}}, {12, 3}, true},
        {"arbitre", 11, 2, "Dupont\r", {{11, 2, "Dupont"}}, {11, 3}, false},
    };
    jx& e = ouvrirSaisie(1, 2, 4, false);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        viderResultats();
        activer(k.col, k.ligne);
        taper(k.touches);
        for (const Valeur& v : k.cellules)
            EXPECT_EQ(g().texte(v.col, v.ligne), v.texte) << v.col << "," << v.ligne;
        EXPECT_EQ(actif(), k.apres);
        // A value refused by the grid changes nothing.
        EXPECT_EQ(e.GrilleModifiee, !k.limite);
        if (k.limite) {
            ASSERT_EQ(messages(), QStringList{k.col <= 7 ? TexteLimiteScore : TexteLimite});
            EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
            EXPECT_EQ(DialoguesDuTest().dernier().titre, TitreProgramme);
        } else {
            EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
        }
    }

    // Without automatic forfeits the "F" stays alone.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::ForfaitAutomatique, 0); });
    viderResultats();
    activer(5, 2);
    taper("F\r");
    EXPECT_EQ(g().texte(5, 2), "F");
    EXPECT_EQ(g().texte(4, 2), "");
    EXPECT_EQ(actif(), QPoint(4, 3));
}

TEST_F(SaisieJx, LesClesRefuseesDansLesEquipesEtLesMatchsSansEquipes)
{
    jx& e = ouvrirSaisie(1, 2, 4, true);
    const QString equipe = g().texte(3, 1);
    ASSERT_FALSE(equipe.isEmpty());

    // A letter in a team cell: refused with its explanation.
    activer(3, 1);
    taper("A");
    EXPECT_EQ(g().texte(3, 1), equipe);
    ASSERT_EQ(messages(), QStringList{LireMessage(QStringLiteral("016"), QStringLiteral("017"))});
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);

    // C shows the cards of the team instead.
    DialoguesDuTest().viderJournal();
    activer(8, 1);
    const QString equipeB = g().texte(8, 1);
    taper("c");
    EXPECT_EQ(g().texte(8, 1), equipeB);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().titre, equipeB);
    EXPECT_FALSE(e.GrilleModifiee);

    // A final whose teams are still the winners of earlier matches.
    c->match(4, 1, [](FicheMatch& f) { f.EquipeA = "V - 1"; f.EquipeB = "V - 2"; });
    c->match(4, 2, [](FicheMatch& f) { f.EquipeA = "Pas de 1/2 finale"; });
    montrer("Finale n° 2");
    DialoguesDuTest().viderJournal();
    activer(4, 1);
    taper("2");
    EXPECT_EQ(g().texte(4, 1), "");
    ASSERT_EQ(messages(), QStringList{LireMessage(QStringLiteral("004"), QStringLiteral("005"))});
    EXPECT_FALSE(e.GrilleModifiee);
    // A semi-final not played: its row is hidden, never the active one,
    // and takes nothing.
    ASSERT_TRUE(g().ligneMasquee(2));
    activer(4, 2);
    EXPECT_EQ(actif(), QPoint(4, 3));
    taper("2");
    EXPECT_EQ(g().texte(4, 2), "");
}

// Level 1 of mode 3, round 1 typed and validated, then « Actualiser »
// (Ctrl + A): round 2 has its teams, the final and the match for third
// place still wait for theirs (« V - 1 / V - 2 », « P - 1 / P - 2 »). A
// score typed into the second match of round 2, then Enter, goes in
// without a word, with or without direct entry (with it, the digit has
// already taken the cursor on to the « P - 1 » row when Enter comes), and
// is saved. A score typed into a match still waiting for its teams is
// refused with its box, once, and nothing of it is written.
TEST_F(SaisieJx, UnNiveauPrendLeScoreDUnMatchDontLesEquipesSontConnues)
{
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "saisie directe" : "saisie avec Entrée");
        jx& e = ouvrirSaisie(3, 2, 4, direct, [](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
        const QString inconnues = LireMessage(QStringLiteral("004"), QStringLiteral("005"));
        ASSERT_FALSE(inconnues.isEmpty());
        JouerGroupes(*c, 2);
        montrer("Niveau n° 1");
        CtrlA(e);
        ASSERT_EQ(Affiche(*c, 3, 3), "P - 1 / P - 2");
        activer(4, 1);
        g().setFocus();
        FrapperAuClavier(&g(), direct ? QStringLiteral("2101") : QStringLiteral("2\r1\r0\r1\r"));
        e.valid->click();
        CtrlA(e);
        ASSERT_EQ(Affiche(*c, 3, 4), Equipe(2, 1) + " / " + Equipe(2, 2));
        ASSERT_EQ(g().texte(3, 5), "P - 1");
        ASSERT_EQ(g().texte(3, 6), "V - 1");
        DialoguesDuTest().viderJournal();

        activer(5, 4);
        g().setFocus();
        FrapperAuClavier(&g(), QStringLiteral("2\r"));
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
        EXPECT_EQ(g().texte(5, 4), "2");
        EXPECT_EQ(actif().y(), 5);
        e.valid->click();
        EXPECT_EQ(TexteUtile(c->lireMatch(3, 4).ScoreFinalB), "2");
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());

        for (const int ligne : {5, 6}) {
            SCOPED_TRACE(g().texte(3, ligne).toStdString());
            DialoguesDuTest().viderJournal();
            activer(4, ligne);
            g().setFocus();
            FrapperAuClavier(&g(), QStringLiteral("1\r"));
            EXPECT_EQ(messages(), QStringList{inconnues});
            EXPECT_EQ(g().texte(4, ligne), "");
            EXPECT_FALSE(g().enEdition());
        }
        DialoguesDuTest().viderJournal();
        e.valid->click();
        for (const int r : {5, 6}) {
            EXPECT_EQ(TexteUtile(c->lireMatch(3, r).ScoreFinalA), "") << r;
            EXPECT_EQ(TexteUtile(c->lireMatch(3, r).ScoreFinalB), "") << r;
        }
    }
}

TEST_F(SaisieJx, LeCheminPasseLesLignesCachees)
{
    ouvrirSaisie(1, 2, 4, true);
    for (int r : {1, 3})
        c->match(4, r, [](FicheMatch& f) { f.EquipeA = "Alpha"; f.EquipeB = "Beta"; });
    c->match(4, 2, [](FicheMatch& f) { f.EquipeA = "Pas de 1/2 finale"; });
    montrer("Finale n° 2");
    ASSERT_TRUE(g().ligneMasquee(2));
    activer(4, 1);
    taper("21");
    EXPECT_EQ(actif(), QPoint(4, 3));
}

// ---- Mouse ------------------------------------------------------------------------------------------

TEST_F(SaisieJx, CtrlClicAjouteOuRetireUn)
{
    struct Cas
    {
        int col;
        QString avant;
        Qt::MouseButton bouton;
        QString apres;
    };
    const QVector<Cas> cas = {
        {4, "", Qt::LeftButton, "1"},   {4, "0", Qt::RightButton, "0"}, {5, "F", Qt::LeftButton, "1"},
        {6, "2", Qt::LeftButton, "3"},  {12, "7", Qt::RightButton, "6"}, {15, "", Qt::LeftButton, "1"},
        {5, "999", Qt::LeftButton, "999"},   {13, "32000", Qt::LeftButton, "32000"},
    };
    jx& e = ouvrirSaisie(1, 2, 4, false);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.col);
        viderResultats();
        g().definirTexte(k.col, 3, k.avant);
        e.GlissementEnCours = true;
        clic(k.col, 3, k.bouton, Qt::ControlModifier);
        EXPECT_EQ(g().texte(k.col, 3), k.apres);
        EXPECT_TRUE(e.GrilleModifiee);
        EXPECT_FALSE(e.GlissementEnCours);
    }
    // Without Ctrl, or on a name, nothing changes.
    viderResultats();
    clic(4, 3, Qt::LeftButton);
    clic(11, 3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(g().texte(4, 3), "");
    EXPECT_EQ(g().texte(11, 3), "");
    EXPECT_FALSE(e.GrilleModifiee);

    // The option off: the box says so, the cell stays.
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 0);
    g().definirTexte(4, 3, "2");
    clic(4, 3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(g().texte(4, 3), "2");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Information);
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              "La fonction \"Activer/Désactiver la saisie de chiffres avec la souris\" est actuellement désactivée."
              "\r\n\r\nVeuillez consulter la zone \"Options\" (Bouton \"Options\") dans l'écran principal.");
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
}

TEST_F(SaisieJx, UnDoubleClicSurUneDateOuvreLeCalendrier)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    g().definirTexte(10, 2, "05/03/2007");
    CalendrierEssai calendrier([](Cale& c) { CalendrierEssai::cliquerJour(c, 12); });
    doubleClic(10, 2);
    ASSERT_EQ(calendrier.ouvertures, 1);
    EXPECT_EQ(calendrier.jourOuvert, 5);
    EXPECT_EQ(calendrier.moisOuvert, 3);
    EXPECT_EQ(calendrier.anneeOuverte, 2007);
    EXPECT_EQ(g().texte(10, 2), "12/03/2007");
    EXPECT_EQ(actif(), QPoint(10, 2));
    EXPECT_FALSE(g().enEdition());
    EXPECT_TRUE(e.GrilleModifiee);

    // Closed without a choice: the cell stays, the grid counts as changed.
    e.GrilleModifiee = false;
    calendrier.geste({});
    doubleClic(10, 4);
    EXPECT_EQ(calendrier.ouvertures, 2);
    EXPECT_EQ(g().texte(10, 4), "");
    EXPECT_TRUE(e.GrilleModifiee);
    EXPECT_FALSE(g().enEdition());

    // A double click never opens the editor of a score.
    doubleClic(4, 2);
    EXPECT_FALSE(g().enEdition());
    EXPECT_EQ(calendrier.ouvertures, 2);
}

// ---- Lists of names ---------------------------------------------------------------------------------

TEST_F(SaisieJx, LesListesDeNomsSeRemplissentALOuverture)
{
    ouvrirSaisie(1, 2, 4, false);
    const std::array<QStringList, 4> noms = {
        QStringList{}, {"Arbitre Un", "Arbitre Deux"}, {"Stade Nord"}, {"Délégué Seul"}};
    for (int liste = 1; liste <= 3; ++liste) {
        ListeNoms l;
        for (int k = 0; k < noms[liste].size(); ++k)
            l.Nom[static_cast<size_t>(k + 1)] = noms[liste][k];
        Fichiers::Ecrire(NumeroFichier::Arbitres, liste, l);
    }
    for (const auto& [col, liste] : QVector<std::pair<int, int>>{{9, 2}, {11, 1}, {16, 3}, {17, 1}, {19, 1}}) {
        SCOPED_TRACE(col);
        EXPECT_EQ(g().genre(col, 2), GenreCellule::Liste);
        // The list is about to drop down.
        emit g().listeOuverte(col, 2);
        EXPECT_EQ(g().liste(col, 2), noms[liste]);
    }
    // Other cells take no list.
    emit g().listeOuverte(2, 2);
    EXPECT_TRUE(g().liste(2, 2).isEmpty());
}

// ---- Delete -----------------------------------------------------------------------------------------

TEST_F(SaisieJx, SupprCoupeLaSelectionEtRepeintLesTirsAuBut)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    g().definirTexte(4, 2, "2");
    g().definirTexte(5, 2, "1");
    g().definirTexte(6, 3, "1");                    // only the first initial score
    g().definirTexte(6, 4, "1");
    g().definirTexte(7, 4, "1");                    // a shoot-out outside the block
    activer(4, 2);
    g().selectionnerBloc(Plage::bloc(4, 2, 5, 2));
    taper("\x7f");
    EXPECT_EQ(g().texte(4, 2), "");
    EXPECT_EQ(g().texte(5, 2), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2\t1");
    EXPECT_TRUE(e.GrilleModifiee);
    EXPECT_EQ(actif(), QPoint(4, 2));
    EXPECT_EQ(g().couleurFond(4, 4), CouleurJx::Bleu);
    EXPECT_EQ(g().couleurTexte(5, 4), CouleurJx::Blanc);
    EXPECT_EQ(g().couleurFond(4, 3), CouleurJx::FondScores);

    // Pasted cells go through the checks of typed ones: one refused,
    // nothing is pasted; the cursor stays.
    g().definirTexte(4, 5, "1");
    QGuiApplication::clipboard()->setText("40000\t2");
    activer(4, 5);
    QTest::keyPress(&g(), Qt::Key_Control);
    QTest::keyClick(&g(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyRelease(&g(), Qt::Key_Control);
    EXPECT_EQ(g().texte(4, 5), "1");
    EXPECT_EQ(g().texte(5, 5), "");
    EXPECT_EQ(messages(), QStringList{TexteLimiteScore});
    EXPECT_EQ(actif(), QPoint(4, 5));
}

// The cut of blocks over column 1 in a cup ("Coupe du monde"): one
// block dragged with the mouse and cut by Delete, one stretched by
// Shift + arrows and cut by Ctrl + X, then the validation. The match
// numbers stay (the next round names its teams by them: "V - 1"); every
// other cell of the blocks is emptied, team names included, and saved so;
// the cells outside the blocks keep what they held.
TEST_F(SaisieJx, LaCoupeLaisseLesNumerosDesMatchs)
{
    DescriptionEssai d;
    d.mode = 4;
    d.groupes = 8;
    d.equipes = 4;
    d.allerRetour = true;
    jx& e = ouvrirSaisie(d, false);
    // The semi-finals, phase G + 3: two matches played, with all they hold.
    const int phase = 11;
    for (int r = 1; r <= 2; ++r)
        c->match(phase, r, [r](FicheMatch& f) {
            f.EquipeA = QStringLiteral("Lyon %1").arg(r);
            f.EquipeB = QStringLiteral("Nantes %1").arg(r);
            f.ScoreFinalA = QStringLiteral("3");
            f.ScoreFinalB = QStringLiteral("2");
            f.ScoreInitialA = QStringLiteral("1");
            f.ScoreInitialB = QStringLiteral("1");
            f.Horaire = QStringLiteral("15:30");
            f.Terrain = QStringLiteral("Stade Nord");
            f.DateMatch() = QStringLiteral("05/03/2027");
            f.Arbitre = QStringLiteral("Dupont Jean");
            f.CartonsJaunes() = 2;
            f.Delegue() = QStringLiteral("Martin Paul");
        });
    montrer("1/2 finale");
    ASSERT_EQ(e.PhaseGrille, phase);
    ASSERT_GE(g().nombreLignes(), 2);
    ASSERT_FALSE(g().colonneMasquee(ColJx::Numero));
    e.valid->click();   // the records as the grid saves them
    FicheMatch avant[2] = {c->lireMatch(phase, 1), c->lireMatch(phase, 2)};
    ASSERT_EQ(avant[0].NumeroMatch(), 1);
    ASSERT_EQ(avant[1].NumeroMatch(), 2);
    ASSERT_EQ(TexteUtile(c->lireMatch(phase + 2, 1).OrigineA), "V - 1");   // the final
    ASSERT_EQ(g().texte(ColJx::Numero, 1), "1");

    // Row 1, columns 1 to 5, dragged with the mouse; Delete.
    g().setFocus();
    QTest::mousePress(g().viewport(), Qt::LeftButton, Qt::NoModifier, centre(ColJx::Numero, 1));
    QTest::mouseMove(g().viewport(), centre(ColJx::ScoreFinalB, 1));
    QTest::mouseRelease(g().viewport(), Qt::LeftButton, Qt::NoModifier, centre(ColJx::ScoreFinalB, 1));
    ASSERT_EQ(g().blocSelectionne(), Plage::bloc(ColJx::Numero, 1, ColJx::ScoreFinalB, 1));
    QTest::keyClick(&g(), Qt::Key_Delete);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\t15:30\tLyon 1\t3\t2");
    EXPECT_EQ(g().texte(ColJx::Numero, 1), "1");
    for (int col = ColJx::Horaire; col <= ColJx::ScoreFinalB; ++col)
        EXPECT_EQ(g().texte(col, 1), "") << col;
    EXPECT_EQ(g().texte(ColJx::ScoreInitialA, 1), "1");
    EXPECT_TRUE(e.GrilleModifiee);

    // Row 2, from its initial score B back to its number by Shift + Left:
    // Ctrl + X, Ctrl pressed on its own first.
    activer(ColJx::ScoreInitialB, 2);
    QTest::keyPress(&g(), Qt::Key_Shift);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&g(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyRelease(&g(), Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_EQ(g().blocSelectionne(), Plage::bloc(ColJx::Numero, 2, ColJx::ScoreInitialB, 2));
    QTest::keyPress(&g(), Qt::Key_Control);
    QTest::keyClick(&g(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyRelease(&g(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2\t15:30\tLyon 2\t3\t2\t1\t1");
    EXPECT_EQ(g().texte(ColJx::Numero, 2), "2");
    for (int col = ColJx::Horaire; col <= ColJx::ScoreInitialB; ++col)
        EXPECT_EQ(g().texte(col, 2), "") << col;
    EXPECT_EQ(g().texte(ColJx::EquipeB, 2), "Nantes 2");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();

    // Saved with the validation: the numbers are those the file held.
    e.valid->click();
    const FicheMatch apres[2] = {c->lireMatch(phase, 1), c->lireMatch(phase, 2)};
    FicheMatch attendu[2] = {avant[0], avant[1]};
    attendu[0].Horaire = attendu[0].EquipeA = attendu[0].ScoreFinalA = attendu[0].ScoreFinalB = QString();
    attendu[1].Horaire = attendu[1].EquipeA = QString();
    attendu[1].ScoreFinalA = attendu[1].ScoreFinalB = attendu[1].ScoreInitialA = attendu[1].ScoreInitialB = QString();
    attendu[1].TirsAuBut = QString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(apres[i].Numeros[1], avant[i].NumeroMatch());
        EXPECT_EQ(TexteUtile(apres[i].TirsAuBut), i == 0 ? "P" : "");
        EXPECT_TRUE(EncoderEnregistrement(apres[i]) == EncoderEnregistrement(attendu[i]))
            << "the record holds more or less than the cut left in its row";
    }
    EXPECT_EQ(g().texte(ColJx::Numero, 1), "1");
    EXPECT_EQ(g().texte(ColJx::Numero, 2), "2");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();

    // Column 1 alone: nothing is cut, and the user is told why.
    activer(ColJx::Numero, 1);
    QTest::keyClick(&g(), Qt::Key_Delete);
    EXPECT_EQ(g().texte(ColJx::Numero, 1), "1");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("La 1ère colonne (numéros des matchs ou places) ne s'efface pas"))
        << messages().first().toStdString();
    EXPECT_FALSE(e.GrilleModifiee);
}

// ---- Status line ------------------------------------------------------------------------------------

TEST_F(SaisieJx, LaLigneDEtatDecritLeMatchSousLeCurseur)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    const QString titre = QStringLiteral("   ") + TitreProgramme;

    // A group: the title only; a team cell is remembered at once.
    activer(4, 1);
    QTest::keyClick(&g(), Qt::Key_Down);
    EXPECT_TRUE(e.Lbb->text().startsWith(titre));
    QTest::keyClick(&g(), Qt::Key_Left);
    EXPECT_EQ(actif(), QPoint(3, 2));
    EXPECT_EQ(NomEquipeCourante, g().texte(3, 2));
    const Parametres p = c->parametresSurDisque();
    EXPECT_EQ(p.entier(Parametres::ColonneGrille), 3);
    EXPECT_EQ(p.entier(Parametres::LigneGrille), 2);
    QTest::keyClick(&g(), Qt::Key_Right);
    EXPECT_EQ(NomEquipeCourante, "");
    EXPECT_EQ(NumeroEquipeCourante, 0);

    // A final phase: where the teams come from.
    c->match(3, 1, [](FicheMatch& f) { f.OrigineA = "1° Gr 2"; f.OrigineB = "P - 12"; });
    c->match(4, 1, [](FicheMatch& f) { f.OrigineA = "V - 1"; f.OrigineB = "V - 2"; f.NumeroMatch() = 1; });
    montrer("Finale n° 1");
    activer(4, 2);
    QTest::keyClick(&g(), Qt::Key_Up);
    EXPECT_EQ(e.Lbb->text(), "  1er du groupe 2  contre Perdant du match n°12  (de la phase précédente)");
    EXPECT_TRUE(e.Lbb->font().bold());
    EXPECT_TRUE(e.Lbb->autoFillBackground());

    // The last final phase: the places at stake, not bold.
    montrer("Finale n° 2");
    activer(4, 2);
    QTest::keyClick(&g(), Qt::Key_Up);
    EXPECT_EQ(e.Lbb->text(), "  Vainqueur du match n° 1  contre Vainqueur du match n° 2  (de la phase précédente)"
                             "  -   Pour les places 1 et 2");
    EXPECT_FALSE(e.Lbb->font().bold());
}

TEST_F(SaisieJx, LaLigneDEtatDUneCompetitionLibreNommeLesPhasesDOrigine)
{
    auto match = [](int a, int b) {
        FicheMatch m;
        m.EquipeA = "Alpha";
        m.EquipeB = "Beta";
        m.OrigineA = "V - 1";
        m.OrigineB = "P - 2";
        m.PhaseOrigineA() = static_cast<qint16>(a);
        m.PhaseOrigineB() = static_cast<qint16>(b);
        return m;
    };
    DescriptionEssai d;
    d.mode = 7;
    d.groupes = 2;
    d.equipes = 3;
    d.libres = {PhaseLibreEssai{"Demi", {match(1, 1), match(0, 0)}}, PhaseLibreEssai{"Finale", {match(1, 2)}}};
    creer(d);
    jx& e = ouvrir();
    montrer("Demi");
    activer(4, 2);
    QTest::keyClick(&g(), Qt::Key_Up);
    EXPECT_EQ(e.Lbb->text(), "  Vainqueur du match n° 1  contre Perdant du match n° 2   (Phase concernée : Demi)");
    QTest::keyClick(&g(), Qt::Key_Down);
    EXPECT_EQ(e.Lbb->text(), "  Vainqueur du match n° 1  contre Perdant du match n° 2  (de la phase précédente)");
    montrer("Finale");
    activer(5, 1);
    QTest::keyClick(&g(), Qt::Key_Left);
    EXPECT_EQ(e.Lbb->text(),
              "  Vainqueur du match n° 1  contre Perdant du match n° 2   (Phases concernées : Demi  et  Finale)");
}

TEST_F(SaisieJx, LaLigneDEtatDUneCoupeUefaSeTaitApresLePremierTour)
{
    jx& e = ouvrirSaisie(6, 4, 4, false);
    montrer("1/2 finale");
    activer(4, 2);
    QTest::keyClick(&g(), Qt::Key_Up);
    EXPECT_TRUE(e.Lbb->text().startsWith(QStringLiteral("   ") + TitreProgramme));
    montrer("1/4 de finale");
    activer(4, 2);
    QTest::keyClick(&g(), Qt::Key_Up);
    EXPECT_EQ(e.Lbb->text(), "  1er du groupe 1  contre 2ème du groupe 2  (de la phase précédente)");
}

TEST_F(SaisieJx, LesEntetesPortentLeurBulle)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    const QString voir = QStringLiteral("\r\nVoir \"Options\" puis bouton \"L\")");
    const QVector<std::pair<int, QString>> bulles = {
        {1, "N° des matchs"},
        {2, "Horaires des rencontres "},
        {4, "Score final   (Tapez F pour un Forfait) "},
        {7, "En cas de match conclu aux tirs aux but, Score du match nul. "},
        {9, "Terrains   (listes déroulantes) " + voir},
        {10, "Dates des rencontres.\r\n Double Clic dans une cellule de date = afficher un calendrier. "},
        {11, "Noms des arbitres (listes déroulantes) " + voir},
        {14, "Cartons Blancs. (Voir aide) "},
        {15, "Pénaltys sifflés. (Voir aide) "},
        {16, "Noms des délégués (listes déroulantes) " + voir},
        {18, "Noms des assesseurs (listes déroulantes) " + voir},
        {3, ""},
    };
    for (const auto& [col, attendu] : bulles) {
        QString texte;
        int largeur = 0;
        bool afficher = false;
        e.G1_TextTipFetch(col, 0, texte, largeur, afficher);
        EXPECT_EQ(afficher, !attendu.isEmpty()) << col;
        if (afficher) {
            EXPECT_EQ(texte, attendu);
            EXPECT_EQ(largeur, 3900);
        }
    }
    QString texte;
    int largeur = 0;
    bool afficher = true;
    e.G1_TextTipFetch(4, 2, texte, largeur, afficher);
    EXPECT_FALSE(afficher);
    montrer("Finale n° 2");
    e.G1_TextTipFetch(1, 0, texte, largeur, afficher);
    EXPECT_EQ(texte, "Match pour les places....");
}

// The date cell's editor at the window's design size: the date typed and
// its calendar button both within the cell, the button beside the text,
// not over it. The picture is kept with the other captures.
TEST_F(SaisieJx, LEditeurDeDateTientDansSaCellule)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    e.resize(1180, 760);
    QApplication::processEvents();
    activer(ColJx::Date, 2);
    g().montrerCellule(ColJx::Date, 2);
    g().setFocus();
    FrapperAuClavier(&g(), QStringLiteral("15/06/2031"));
    QApplication::processEvents();
    ASSERT_TRUE(g().enEdition());
    auto* editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editeur, nullptr);
    EXPECT_EQ(editeur->text(), QStringLiteral("15/06/2031"));
    QToolButton* bouton = nullptr;
    for (QToolButton* b : editeur->findChildren<QToolButton*>())
        if (b->isVisible())
            bouton = b;
    ASSERT_NE(bouton, nullptr) << "the calendar button";
    const QRect cellule = g().visualRect(g().model()->index(1, ColJx::Date - 1));
    EXPECT_TRUE(cellule.contains(editeur->geometry())) << cellule.width() << " " << editeur->width();
    EXPECT_TRUE(editeur->rect().contains(bouton->geometry()));
    // Where the text ends: the frame, the line edit's own margin of 2, the
    // date.
    const int finTexte = editeur->contentsMargins().left() + editeur->textMargins().left() + 2
                         + editeur->fontMetrics().horizontalAdvance(editeur->text());
    EXPECT_LE(finTexte, bouton->geometry().left()) << "the date runs under the button";
    const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures");
    QDir().mkpath(dossier);
    e.grab().save(dossier + QStringLiteral("/jx-editeur-de-date.png"));
    g().quitterEdition(false);
}

// The match grid destroyed while a name is being typed in a list cell: the
// list goes with it and tells the half-destroyed window nothing.
TEST_F(SaisieJx, DetruitePendantLaSaisieDansUneListe)
{
    ouvrirSaisie(1, 2, 4, false);
    activer(11, 2);
    taper("Dup");
    ASSERT_TRUE(g().enEdition());
    ecran.reset();
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(DialoguesDuTest().resume());
}
