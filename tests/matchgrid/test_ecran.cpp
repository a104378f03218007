// The match grid as a screen: its columns and options, what it offers by
// mode, phase and lock, its loading, activation and closing, the quick
// list of competitions and the floating clock.

#include "EssaiJx.h"
#include "core/DonneesModifiees.h"
#include "core/PhaseGardee.h"
#include "matchgrid/LigneMatch.h"
#include "support/Declencher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Whether the screen offers a command, as jx::autorise judges it. This is kept apart from
// isEnabled because an offered command can still be disabled, for example while the screen it
// opens is not built.
bool offert(const QObject* c)
{
    return jx::autorise(c);
}

} // namespace

// ---- Columns --------------------------------------------------------------------------------

TEST_F(EcranJx, LesColonnesPortentLeursEntetes)
{
    // Mode 1 with two groups of four teams, the eight teams "Équipe 1.1" to "Équipe 2.4" that
    // later checks list.
    creer(1, 2, 4);
    ouvrir();
    // The columns run from 1 to 19, so header col is entries[col - 1]. The two empty headers at
    // columns 5 and 7 are the right halves of merged header cells.
    const QStringList entetes = {"Matchs N°", "Hor.", "Equipes", "Scores Finaux", "", "Scores initiaux", "",
                                 "Equipes", "Terrains", "Dates", "Arbitres", "CR", "CJ", "CB", "P", "Délegué",
                                 "Assesseur I", "Assesseur II", "Assesseur III"};
    ASSERT_EQ(g().nombreColonnes(), 19);
    for (int col = 1; col <= 19; ++col)
        EXPECT_EQ(g().texte(col, 0), entetes[col - 1]) << col;
    // Final scores span columns 4–5 and initial scores span 6–7 in header row 0, so the cell at
    // column 5 reports the block starting at column 4.
    EXPECT_EQ(g().fusion(5, 0), Plage::bloc(4, 0, 5, 0));
    EXPECT_EQ(g().fusion(7, 0), Plage::bloc(6, 0, 7, 0));
}

TEST_F(EcranJx, LesOptionsMontrentOuCachentLesColonnes)
{
    // Each field is a 0/1 option stored as a qint16. Here cachees is the exact ascending list of
    // hidden columns. Column 1 is hidden in every case because group 1 is shown.
    struct Cas
    {
        int initiaux, terrains, arbitres, officiels, cartons, dates;
        QVector<int> cachees;
    };
    // Traced against the headers: initiaux 0 hides 6–7, terrains 0 hides 9, dates 0 hides 10,
    // arbitres 0 hides 11, cartons 0 hides 12–15 (CR, CJ, CB, P), and officiels 0 hides 16–19. For
    // example, the second case hides 1 and 9 to 19.
    const QVector<Cas> cas = {
        {0, 1, 1, 1, 1, 1, {1, 6, 7}},
        {1, 0, 0, 0, 0, 0, {1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {1, 1, 0, 1, 0, 1, {1, 11, 12, 13, 14, 15}},
        {0, 1, 1, 0, 1, 1, {1, 6, 7, 16, 17, 18, 19}},
    };
    for (const Cas& k : cas) {
        creer(1, 2, 4);
        c->parametres([&](Parametres& p) {
            p.fixerEntier(Parametres::ScoresInitiauxVisibles, static_cast<qint16>(k.initiaux));
            p.fixerEntier(Parametres::ColonneTerrains, static_cast<qint16>(k.terrains));
            p.fixerEntier(Parametres::ColonneArbitres, static_cast<qint16>(k.arbitres));
            p.fixerEntier(Parametres::ColonneOfficiels, static_cast<qint16>(k.officiels));
            p.fixerEntier(Parametres::ColonneCartons, static_cast<qint16>(k.cartons));
            p.fixerEntier(Parametres::ColonneDates, static_cast<qint16>(k.dates));
        });
        jx& e = ouvrir();
        QVector<int> cachees;
        for (int col = 1; col <= 19; ++col)
            if (g().colonneMasquee(col))
                cachees << col;
        EXPECT_EQ(cachees, k.cachees);
        // The option boxes reflect the stored options: Peno shows the initial scores and ChkA[2]
        // shows the cards.
        EXPECT_EQ(e.Peno->isChecked(), k.initiaux == 1);
        EXPECT_EQ(e.ChkA[2]->isChecked(), k.cartons == 1);
        // The screen and the global competition state are dropped so that the next creer starts
        // from nothing.
        ecran.reset();
        ReinitialiserEtatCompetition();
    }
}

TEST_F(EcranJx, LesDatesEgalesSeFusionnentSurOption)
{
    creer(1, 2, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::FusionDates, 1); });
    // Matches 1 and 2 of group 1 get the same date, which is what FusionDates needs to merge them.
    for (int r : {1, 2})
        c->match(1, r, [](FicheMatch& f) { f.DateMatch() = "05/03/2007"; });
    ouvrir();
    // Column 10 holds the dates. With FusionDates set it is marked for merging, and the two equal
    // dates become one cell two rows high.
    EXPECT_EQ(g().fusionColonne(10), 1);
    EXPECT_EQ(g().rowSpan(0, 9), 2);   // the view's rows 1 and 2 of column 10
}

TEST_F(EcranJx, LaHauteurDesLignesEstReparee)
{
    struct Cas
    {
        // Each case is a stored row height and the height expected after the grid reads it.
        std::optional<int> valeur;   // nullopt: the slot is empty
        int hauteur;
    };
    // Heights below 100 and an empty slot are replaced by 370, while 100 and above stand. For
    // example, 80 and 99 give 370, 100 stays 100 and 500 stays 500.
    for (const Cas& k : QVector<Cas>{{80, 370}, {std::nullopt, 370}, {99, 370}, {100, 100}, {500, 500}}) {
        SCOPED_TRACE(k.valeur.value_or(-1));
        creer(1, 2, 4);
        c->parametres([&](Parametres& p) {
            if (k.valeur)
                p.fixerEntier(Parametres::HauteurLignes, static_cast<qint16>(*k.valeur));
            else
                p.fixerTexte(Parametres::HauteurLignes, QString());
        });
        jx& e = ouvrir();
        // The height box shows the repaired value, not the stored one.
        EXPECT_EQ(e.txh->text(), QString::number(k.hauteur));
        // Row 1 and row 6 stand for the first and last rows filled at opening.
        for (int r : {1, 6})
            EXPECT_EQ(g().hauteurLigne(r), k.hauteur);
        // Rows made by the next fill have it too.
        montrer("Finale n° 1");
        EXPECT_EQ(g().hauteurLigne(4), k.hauteur);
        ecran.reset();
        ReinitialiserEtatCompetition();
    }
}

// ---- What the screen offers ------------------------------------------------------------------

TEST_F(EcranJx, LesCommandesSuiventLeModeEtLaPhase)
{
    // The field entree is the row chosen in the phase list. In these modes, 0 is the first group
    // and 2 is a later phase. The fields colonne1 to demi say what that phase shows or offers, and
    // hauteurListe is the phase list's height in twips.
    struct Cas
    {
        int mode;
        int entree;
        bool colonne1, actualiser, agencement, inscrire, demi;
        int hauteurListe;
    };
    // Read down the table: entry 0 never shows column 1 or offers updating. Agencement is offered
    // only in modes 1 and 3 at entry 2, and the half-final panel only in mode 3. Modes 4 and 6 get
    // a shorter list, 2430 twips.
    const QVector<Cas> cas = {
        {5, 0, false, false, false, false, false, 3500},
        {5, 2, true, true, false, true, false, 3500},
        {3, 0, false, false, false, false, false, 3500},
        {3, 2, true, true, true, true, true, 3500},
        {1, 2, true, true, true, true, false, 3500},
        {4, 0, false, false, false, false, false, 2430},
        {6, 2, true, true, false, true, false, 2430},
    };
    for (const Cas& k : cas) {
        // Mode and entry are folded into one number, so mode 3 at entry 2 traces as 32.
        SCOPED_TRACE(k.mode * 10 + k.entree);
        creer(k.mode, 2, 4);
        jx& e = ouvrir();
        e.choisirPhase(k.entree);
        EXPECT_EQ(!g().colonneMasquee(1), k.colonne1);
        // Bt[14], m1[10] and m1[12] are the update commands, so all three follow the same flag.
        EXPECT_EQ(offert(e.Bt[14]), k.actualiser);
        EXPECT_EQ(offert(e.Bt[20]), k.agencement);
        EXPECT_EQ(offert(e.m1[2]), k.inscrire);
        EXPECT_EQ(offert(e.m1[10]), k.actualiser);
        EXPECT_EQ(offert(e.m1[12]), k.actualiser);
        EXPECT_EQ(e.Cademi->isVisibleTo(&e), k.demi);
        // A twip is 1/1440 inch, so 3500 twips come to about 233 pixels at 96 dpi.
        EXPECT_EQ(e.lm->height(), TwipsVersPixels(k.hauteurListe, e.logicalDpiY()));
        // Chk3 appears, and the tournament ranking (Bt[7]) and team summary (m2[8]) are withdrawn,
        // only in modes 4 and 6.
        EXPECT_EQ(e.Chk3->isVisibleTo(&e), k.mode == 4 || k.mode == 6);
        EXPECT_EQ(offert(e.Bt[7]), k.mode != 4 && k.mode != 6);
        EXPECT_EQ(offert(e.m2[8]), k.mode != 4 && k.mode != 6);
        ecran.reset();
        ReinitialiserEtatCompetition();
    }
}

TEST_F(EcranJx, LActivationOffreLesCommandesDeMiseAJourTantQueLaCompetitionEstOuverte)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    // Activation ends with the lock display, which offers both menu items
    // while a group is shown; the next choice of a phase follows the phase.
    EXPECT_TRUE(offert(e.m1[10]));
    EXPECT_TRUE(offert(e.m1[12]));
    // Without a lock, neither banner is shown.
    EXPECT_TRUE(e.Bloq[0]->isHidden());
    EXPECT_TRUE(e.Bloq[1]->isHidden());
    // Entry 1 is the second group here, so the update item is withdrawn.
    e.choisirPhase(1);
    EXPECT_FALSE(offert(e.m1[10]));
}

TEST_F(EcranJx, UneCompetitionVerrouilleeAfficheSonBandeauEtRetireLaMiseAJour)
{
    creer(1, 2, 4);
    // The lock is laid before reopening, so the reopened competition reads itself as locked.
    PoserVerrou(CheminCompetition);
    c->rouvrir();
    ASSERT_TRUE(CompetitionVerrouillee);
    jx& e = ouvrir();
    // Both banners show the same text.
    for (QPushButton* b : e.Bloq) {
        EXPECT_FALSE(b->isHidden());
        EXPECT_EQ(b->text(), " Cette compétition est verrouillée  (Cliquez pour info)  ");
    }
    // Only the second banner takes clicks; the first one is shown disabled.
    EXPECT_FALSE(e.Bloq[0]->isEnabled());
    EXPECT_TRUE(e.Bloq[1]->isEnabled());
    // On every phase, the update items are neither offered nor enabled while the lock holds.
    for (int i = 0; i < e.lm->count(); ++i) {
        e.choisirPhase(i);
        EXPECT_FALSE(offert(e.m1[10]));
        EXPECT_FALSE(offert(e.m1[12]));
        EXPECT_FALSE(e.m1[10]->isEnabled());
        EXPECT_FALSE(e.m1[12]->isEnabled());
    }
    // A later activation does not offer them again either.
    e.Form_Activate();
    EXPECT_FALSE(offert(e.m1[10]));

    // The banner opens the topic about the lock.
    QTest::mouseClick(e.Bloq[1], Qt::LeftButton);
    EXPECT_EQ(DialoguesDuTest().dernier().genre, GenreDialogue::Aide);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 200);
}

TEST_F(EcranJx, LesCommandesPortentLeursLegendesEtNAgissentQueConstruites)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    EXPECT_EQ(e.Bt[0]->text(), "Phases finales");
    EXPECT_EQ(e.Bt[0]->toolTip(), " Réinitialisation et mise à jour des résultats  ");
    EXPECT_EQ(e.Bt[5]->text(), ",");
    EXPECT_EQ(e.Bt[7]->toolTip(), " Classement du tournoi  ");
    EXPECT_EQ(e.Bt[14]->text(), "Actualiser  (Ctrl + A)");
    EXPECT_EQ(e.Bt[14]->toolTip(), " Mise à jour des phase finales   (Inscrit les équipes concernées)  ");
    EXPECT_EQ(e.Bt[20]->toolTip(), " Agencement par \"Glisser-Déposer\"  ");
    EXPECT_EQ(e.Bt[29]->text(), "Recopier vers le bas");
    EXPECT_EQ(e.a[0]->title(), "&Fichier");
    EXPECT_EQ(e.a[1]->title(), "&Mise à Jour");
    EXPECT_EQ(e.a[2]->title(), "&Statistiques");
    EXPECT_EQ(e.a[5]->title(), "&Aide");
    EXPECT_EQ(e.m[0]->text(), "&Gérer   (Ouvrir, créer, etc..)");
    EXPECT_EQ(e.m[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(e.m1[10]->text(), "Actualiser la phase finale");
    EXPECT_EQ(e.m1[10]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(e.m2[8]->text(), "&Bilan de l'équipe sélectionnée");
    EXPECT_EQ(e.m5[2]->shortcut(), QKeySequence(Qt::Key_F1));
    // The odd entries from 1 to 15 of the update menu are separators.
    for (int i = 1; i < 17; i += 2)
        EXPECT_TRUE(e.m1[i]->isSeparator());

    // A command whose screen is not built is never enabled; help is.
    e.choisirPhase(2);
    // Bt[19] is offered in this phase but stays disabled because its screen is not built.
    EXPECT_TRUE(offert(e.Bt[19]));
    EXPECT_FALSE(e.Bt[19]->isEnabled());
    EXPECT_FALSE(e.Bt[4]->isEnabled());
    EXPECT_FALSE(e.m2[4]->isEnabled());
    // The save button and Bt[11] stay enabled whatever is built.
    EXPECT_TRUE(e.valid->isEnabled());
    EXPECT_TRUE(e.Bt[11]->isEnabled());
    // Bt[11] opens help at topic 6.
    declencher(e, "Bt_11");
    EXPECT_EQ(DialoguesDuTest().dernier().genre, GenreDialogue::Aide);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 6);
}

// ---- Loading, activation, closing ----------------------------------------------------------------

TEST_F(EcranJx, LActivationRestaureLaCelluleEnregistreeSaufSiElleEstSautee)
{
    // The stored cell (column 8, row 3) becomes the active cell when the screen opens.
    creer(1, 2, 4);
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::ColonneGrille, 8);
        p.fixerEntier(Parametres::LigneGrille, 3);
    });
    jx& e = ouvrir();
    EXPECT_EQ(g().colonneActive(), 8);
    EXPECT_EQ(g().ligneActive(), 3);

    // The active cell is moved away, so each restore can be seen.
    g().definirCelluleActive(2, 5);
    // SauterActivation makes the next activation skip the restore once and clear the flag, so the
    // following activation restores column 8 again.
    e.SauterActivation = true;
    e.Form_Activate();
    EXPECT_FALSE(e.SauterActivation);
    EXPECT_EQ(g().colonneActive(), 2);
    e.Form_Activate();
    EXPECT_EQ(g().colonneActive(), 8);

    g().definirCelluleActive(2, 5);
    // The global SansRestaurerCellule works the same way: it skips one restore and is cleared by
    // it.
    SansRestaurerCellule = true;
    e.Form_Activate();
    EXPECT_EQ(g().colonneActive(), 2);
    EXPECT_FALSE(SansRestaurerCellule);

    // A stored row of 0 in the in-memory parameters leaves the active cell where it is.
    TamponParametres.fixerEntier(Parametres::LigneGrille, 0);
    e.Form_Activate();
    EXPECT_EQ(g().colonneActive(), 2);
}

TEST_F(EcranJx, LActivationRefaitLaListeDesEquipesEtLaGrilleQuandLesMatchsOntChange)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    // The team list holds both groups' teams in order, with the first one selected.
    ASSERT_EQ(e.Lc->count(), 8);
    EXPECT_EQ(e.Lc->item(0)->text(), "Équipe 1.1");
    EXPECT_EQ(e.Lc->item(7)->text(), "Équipe 2.4");
    EXPECT_EQ(e.Lc->currentRow(), 0);

    // Bytes changed past the program's files layer are no news.
    const QString avant = g().texte(3, 1);
    // The record is rewritten directly, without the change signal that activation looks for.
    c->match(1, 1, [](FicheMatch& f) { f.EquipeA = "Renommée"; });
    e.Form_Activate();
    EXPECT_EQ(g().texte(3, 1), avant);
    // Matches another window saved: the grid shows them at its activation.
    SignalerChangement({Donnees::Matchs});
    e.Form_Activate();
    EXPECT_EQ(g().texte(3, 1), "Renommée");
    // Saved in another phase only: the grid shown is left as it is.
    g().definirTexte(3, 1, QStringLiteral("Vu"));
    // Only match 1 of phase 2, the second group, is changed; the grid still shows group 1.
    ChangerMatchs(2, [](int r, FicheMatch& f) {
        if (r == 1)
            f.Arbitre = QStringLiteral("Ailleurs");
    });
    e.Form_Activate();
    EXPECT_EQ(g().texte(3, 1), "Vu");
}

TEST_F(EcranJx, OuvrirDansLAccueilMontreLaGrilleQuiYRevientEnSeFermant)
{
    creer(1, 2, 4);
    // Three empty files are put in the competition folder: two with the program's names and one
    // foreign text file.
    for (const char* nom : {"Groupe09", "TEMPO", "Notes.txt"})
        c->ecrire(nom, QByteArray());
    jx& e = ouvrirParLAccueil();
    ASSERT_TRUE(e.isVisible());
    EXPECT_TRUE(e.charge());
    EXPECT_EQ(e.windowTitle(), "Compétition : Essai     Mode : Tournoi classique");
    // The phase list has its four entries for two groups in mode 1.
    EXPECT_EQ(entrees().size(), 4);
    // The main window lists one competition: no quick list.
    EXPECT_TRUE(e.BTx->isHidden());
    EXPECT_EQ(e.LT->count(), 0);

    // The active cell set here is what closing stores.
    g().definirCelluleActive(8, 4);
    // The main window is hidden first, so that closing is seen to show it again.
    accueil->hide();
    e.close();
    // The cell is read back from the disk, not from the buffer, which proves closing wrote it.
    const Parametres p = c->parametresSurDisque();
    EXPECT_EQ(p.entier(Parametres::ColonneGrille), 8);
    EXPECT_EQ(p.entier(Parametres::LigneGrille), 4);
    // Only the program's own empty files are swept.
    EXPECT_FALSE(QFile::exists(c->fichier("Groupe09")));
    EXPECT_FALSE(QFile::exists(c->fichier("TEMPO")));
    EXPECT_TRUE(QFile::exists(c->fichier("Notes.txt")));
    // Groupe01 holds matches, so it is kept.
    EXPECT_TRUE(QFile::exists(c->fichier("Groupe01")));
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.charge());
    // The main window is back, on the competition the grid worked on.
    EXPECT_TRUE(accueil->isVisible());
    EXPECT_EQ(NomCompetition, "Essai");
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Points));

    // "Ouvrir" again loads the screen again.
    accueil->bt_Click(1);
    EXPECT_TRUE(e.charge());
    EXPECT_EQ(entrees().size(), 4);
}

TEST_F(EcranJx, LaFermetureFermeLesFichiersDeLaGrilleEtGardeLeVerrou)
{
    creer(1, 2, 4);
    PoserVerrou(CheminCompetition);
    c->rouvrir();
    jx& e = ouvrir();
    // The Gérer item closes the grid the same way closing does.
    declencher(e, "m_0");   // "&Gérer": the same road out
    EXPECT_FALSE(e.isVisible());
    // The grid's own files are closed.
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Arbitres));
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::PtsBonus));
    // The lock folder is still on disk after the screen closed.
    EXPECT_TRUE(DossierVerrouille(CheminCompetition));
}

TEST_F(EcranJx, LaListeRapideOuvreUneAutreCompetition)
{
    // The second competition is mode 2 with three groups of four; it is created in the same root
    // before reopening, so the main window lists both.
    DescriptionEssai autre;
    autre.mode = 2;
    autre.groupes = 3;
    autre.equipes = 4;
    autre.nom = "Autre";
    creer(1, 2, 4);
    CreerCompetitionJx(c->racine(), autre);
    c->rouvrir();

    jx& f = ouvrirParLAccueil();
    // With two competitions listed, the quick-list button appears.
    ASSERT_FALSE(f.BTx->isHidden());
    EXPECT_EQ(f.BTx->text(), "Listes");
    // The list itself is made when first needed, with the names the main
    // window gave at opening, over the phase list.
    EXPECT_EQ(f.LT.siConstruit(), nullptr);
    ASSERT_EQ(f.LT->count(), 2);
    EXPECT_EQ(f.LT->geometry(), f.lm->geometry());
    EXPECT_EQ(f.LT->item(0)->text(), "Autre");
    // The selected row is the open competition, Essai, not Autre.
    EXPECT_EQ(f.LT->currentRow(), 1);

    // Opening the list also turns the button's caption to Fermer.
    QTest::mouseClick(f.BTx, Qt::LeftButton);
    EXPECT_TRUE(f.LT->isVisibleTo(&f));
    EXPECT_EQ(f.BTx->text(), "Fermer");
    f.LT->setCurrentRow(0);
    // The handler is called directly after a row is chosen, standing for the mouse release.
    f.LT_MouseUp();
    EXPECT_EQ(NomCompetition, "Autre");
    EXPECT_EQ(DossierCompetition, "Autre~KVX");
    // Opening Autre refills the phase list with its three groups and three finals.
    EXPECT_EQ(entrees(), (QStringList{"Groupe 01", "Groupe 02", "Groupe 03", "Finale n° 1", "Finale n° 2",
                                      "Finale n° 3"}));
    EXPECT_EQ(f.windowTitle(), "Compétition : Autre     Mode : Tournoi classique avec 1/2 finale");
    EXPECT_FALSE(f.LT->isVisibleTo(&f));
    EXPECT_EQ(f.BTx->text(), "Listes");
    // The preferences buffer now holds Autre as the competition named in slot 3.
    EXPECT_EQ(TexteUtile(TamponPreferences.Texte(3)), "Autre");

    // A competition that cannot be opened leaves the screen on this one.
    f.choisirPhase(4);
    // Removing Essai's folder makes reopening it fail.
    QDir(DossierCourant + "/Essai~KVX").removeRecursively();
    f.LT->setCurrentRow(1);
    f.LT_MouseUp();
    // The failed switch leaves the name, folder, phase 5 and open files all on Autre.
    EXPECT_EQ(NomCompetition, "Autre");
    EXPECT_EQ(DossierCompetition, "Autre~KVX");
    EXPECT_EQ(GroupeCourant, 5);
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Arbitres));
    EXPECT_TRUE(Fichiers::Chemin(NumeroFichier::Groupe).endsWith("Autre~KVX/Groupe05"));
}

// The row headers belong to the levels of mode 3: a cup shown through the
// quick list right after a level does not keep them.
TEST_F(EcranJx, UneCoupeMontreeApresUnNiveauNeGardePasSesEntetesDeLignes)
{
    DescriptionEssai coupe;
    coupe.mode = 4;
    coupe.groupes = 2;
    coupe.equipes = 4;
    coupe.nom = "Coupe";
    // Essai is mode 3 with two groups and its levels; Coupe is mode 4 beside it.
    creer(3, 2, 4);
    CreerCompetitionJx(c->racine(), coupe);
    c->rouvrir();

    jx& f = ouvrirParLAccueil();
    f.choisirPhase(2);   // the first level
    // A level is numbered after the groups, so GroupeCourant is past NbGroupes.
    ASSERT_GT(GroupeCourant, NbGroupes);
    EXPECT_TRUE(f.G1->entetesLignesVisibles());
    ASSERT_EQ(f.LT->item(0)->text(), "Coupe");
    f.LT->setCurrentRow(0);
    f.LT_MouseUp();
    ASSERT_EQ(NomCompetition, "Coupe");
    EXPECT_FALSE(f.G1->entetesLignesVisibles());
    // Every phase of the cup is checked, groups and finals alike.
    for (int phase = 0; phase < f.lm->count(); ++phase) {
        f.choisirPhase(phase);
        EXPECT_FALSE(f.G1->entetesLignesVisibles()) << qPrintable(f.lm->item(phase)->text());
    }
}

// The floating clock at its first place leaves the title whole and
// uncovered; hidden by a right click, it gives the title its place back.
TEST_F(EcranJx, LHorlogeLaisseLeTitreLisible)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    // The window is given a fixed size, and events are processed so the layout settles before
    // positions are compared.
    e.resize(1200, 800);
    QApplication::processEvents();
    ASSERT_FALSE(e.Heure->isHidden());
    ASSERT_FALSE(e.Lb->text().isEmpty());
    // Subtracting CadP's position from the clock's gives the clock's rectangle in the frame where
    // the title's geometry is measured.
    const QRect heure(e.Heure->pos() - e.CadP->pos(), e.Heure->size());
    EXPECT_FALSE(heure.intersects(e.Lb->geometry()));
    // Being at least as large as their size hints means neither label is cut.
    EXPECT_GE(e.Lb->width(), e.Lb->sizeHint().width());
    EXPECT_GE(e.Lb->height(), e.Lb->sizeHint().height());
    EXPECT_GE(e.Heure->width(), e.Heure->sizeHint().width());
    EXPECT_GE(e.Heure->height(), e.Heure->sizeHint().height());

    // The title's left edge is recorded, so its move after the clock hides can be measured.
    const int gauche = e.Lb->x();
    QTest::mouseClick(e.Heure, Qt::RightButton);
    EXPECT_TRUE(e.Heure->isHidden());
    EXPECT_LT(e.Lb->x(), gauche);
}

TEST_F(EcranJx, LesPanneauxCachesSeFontQuandUneCommandeLesMontre)
{
    creer(1, 2, 4);
    // These options must act at opening even though their panel is not built.
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::ColonneArbitres, 0);
        p.fixerEntier(Parametres::ScoresInitiauxVisibles, 1);
        p.fixerEntier(Parametres::HauteurLignes, 420);
    });
    // Option 2 of the program's preferences shows the floating clock.
    TamponPreferences.Option(2) = 1;
    jx& e = ouvrir();
    // Opened: none of the panels hidden at opening is made yet, and the
    // options act all the same.
    EXPECT_EQ(e.cad1.siConstruit(), nullptr);
    EXPECT_EQ(e.Cado.siConstruit(), nullptr);
    EXPECT_EQ(e.CadPH.siConstruit(), nullptr);
    EXPECT_EQ(e.LT.siConstruit(), nullptr);
    EXPECT_EQ(e.Cademi.siConstruit(), nullptr);
    EXPECT_EQ(e.Bloq[1].siConstruit(), nullptr);
    EXPECT_TRUE(g().colonneMasquee(ColJx::Arbitre));
    EXPECT_FALSE(g().colonneMasquee(ColJx::ScoreInitialA));
    ASSERT_TRUE(e.Heure->isVisibleTo(&e));
    // The clock hidden by its right button while the options panel is not made.
    QTest::mouseRelease(e.Heure, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(e.Heure->isVisibleTo(&e));
    EXPECT_EQ(e.Cado.siConstruit(), nullptr);

    // "Options": each box shows its option, the panel's own buttons are in it.
    declencher(e, "Bt_2");
    ASSERT_TRUE(e.Cado->isVisible());
    EXPECT_FALSE(e.ChkA[0]->isChecked());
    EXPECT_TRUE(e.Peno->isChecked());
    // ChkHC is unchecked: the clock was hidden before the panel existed, and the box still
    // reflects that.
    EXPECT_FALSE(e.ChkHC->isChecked());
    EXPECT_EQ(e.txh->text(), "420");
    // Buttons 9, 24, 25 and 29 belong to the options panel and appear with it.
    for (int i : {9, 24, 25, 29}) {
        EXPECT_EQ(e.Bt[i]->parentWidget(), e.Cado.get()) << i;
        EXPECT_TRUE(e.Bt[i]->isVisible()) << i;
    }
    EXPECT_TRUE(e.ChkV->isEnabled());
    EXPECT_TRUE(e.Bloq[0]->isHidden());
    // and they act: the referees' box shows their column and is stored.
    QTest::mouseClick(e.ChkA[0], Qt::LeftButton);
    EXPECT_FALSE(g().colonneMasquee(ColJx::Arbitre));
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::ColonneArbitres), 1);

    // F3 in a final phase: the team list, filled, its buttons working.
    e.choisirPhase(2);
    ASSERT_TRUE(e.m1[2]->isEnabled());
    EXPECT_EQ(e.cad1.siConstruit(), nullptr);
    declencher(e, "m1_2");
    ASSERT_TRUE(e.cad1->isVisible());
    ASSERT_EQ(e.Lc->count(), 8);
    EXPECT_EQ(e.Lc->item(0)->text(), "Équipe 1.1");
    EXPECT_EQ(e.Lc->item(7)->text(), "Équipe 2.4");
    EXPECT_EQ(e.Lc->currentRow(), 0);
    EXPECT_TRUE(e.Tota->isEnabled());
    // Each panel's close button hides it.
    e.xpButton1->click();
    EXPECT_FALSE(e.cad1->isVisible());

    // "Phases finales": the final-phase commands, in their panel.
    EXPECT_EQ(e.CadPH.siConstruit(), nullptr);
    declencher(e, "Bt_0");
    ASSERT_TRUE(e.CadPH->isVisible());
    for (int i : {14, 17, 20, 21, 22, 23}) {
        EXPECT_EQ(e.Bt[i]->parentWidget(), e.CadPH.get()) << i;
        EXPECT_TRUE(e.Bt[i]->isVisible()) << i;
    }
    EXPECT_TRUE(e.Bt[14]->isEnabled());
    e.xpButton2->click();
    EXPECT_FALSE(e.CadPH->isVisible());
}

TEST_F(EcranJx, EchapFermeLesPanneauxEtLaListeRapide)
{
    DescriptionEssai autre;
    autre.nom = "Autre";
    creer(1, 2, 4);
    CreerCompetitionJx(c->racine(), autre);
    c->rouvrir();
    jx& e = ouvrirParLAccueil();
    // The arrow operator builds each hidden panel before showing it.
    e.Cado->show();
    e.CadPH->show();
    e.cad1->show();
    QTest::mouseClick(e.BTx, Qt::LeftButton);
    ASSERT_TRUE(e.LT->isVisibleTo(&e));
    // A single Escape hides all three panels and the quick list, and restores the Listes caption.
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_FALSE(e.Cado->isVisibleTo(&e));
    EXPECT_FALSE(e.CadPH->isVisibleTo(&e));
    EXPECT_FALSE(e.cad1->isVisibleTo(&e));
    EXPECT_FALSE(e.LT->isVisibleTo(&e));
    EXPECT_EQ(e.BTx->text(), "Listes");
}

// ---- The floating clock --------------------------------------------------------------------------

TEST_F(EcranJx, LHorlogeSeMontreSeDeplaceEtSeCache)
{
    creer(1, 2, 4);
    // Slots 0 and 1 of the general parameters are the clock's position in twips, 1500 across and
    // 900 down.
    TamponPreferences.Option(2) = 1;
    TamponParametresGeneraux.fixerEntier(0, 1500);
    TamponParametresGeneraux.fixerEntier(1, 900);
    jx& e = ouvrir();
    ASSERT_TRUE(e.Heure->isVisibleTo(&e));
    // The clock ticks every 100 ms while shown.
    EXPECT_TRUE(e.Timer1->isActive());
    EXPECT_EQ(e.Timer1->interval(), 100);
    EXPECT_TRUE(e.ChkHC->isChecked());
    EXPECT_EQ(e.Heure->pos(), QPoint(TwipsVersPixels(1500, e.logicalDpiX()), TwipsVersPixels(900, e.logicalDpiY())));
    EXPECT_FALSE(e.Heure->text().isEmpty());

    // Moved with the left button: the place is kept in the program's options.
    QTest::mousePress(e.Heure, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(25, 15), e.Heure->mapToGlobal(QPointF(25, 15)), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.Heure, &deplacement);
    QTest::mouseRelease(e.Heure, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_NE(e.Heure->pos(), QPoint(TwipsVersPixels(1500, e.logicalDpiX()), TwipsVersPixels(900, e.logicalDpiY())));
    ParametresGeneraux g;
    // Record 1 of the general-parameters file holds the new position: slot 0 is x in twips,
    // rounded from pixels.
    DecoderEnregistrement(g, Fichiers::LireOctets(NumeroFichier::ParametresGeneraux, 1));
    EXPECT_EQ(g.entier(0), qRound(PixelsVersTwips(e.Heure->x(), e.logicalDpiX())));
    // Slots 2 and 3 hold the clock's colours, dark red and white.
    EXPECT_EQ(g.entier(2), CouleurRVB(128, 0, 0));
    EXPECT_EQ(g.entier(3), CouleurRVB(255, 255, 255));

    // The right button hides it for good.
    QTest::mouseRelease(e.Heure, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(e.Heure->isVisibleTo(&e));
    EXPECT_FALSE(e.Timer1->isActive());
    EXPECT_FALSE(e.ChkHC->isChecked());
    PreferencesProgramme pr;
    DecoderEnregistrement(pr, Fichiers::LireOctets(NumeroFichier::Preferences, 1));
    EXPECT_EQ(pr.Option(2), 0);
    // A fresh screen reads that preference, so the clock stays hidden.
    ecran.reset();
    ouvrir();
    EXPECT_FALSE(ecran->Heure->isVisibleTo(ecran.get()));
}

// ---- Activation by the other screens ---------------------------------------------------------------

TEST_F(EcranJx, RevenirDUnAutreEcranActiveLaGrilleMaisPasUneBoiteDeMessage)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    // Each window is shown and activated, then events are processed so the activation change
    // reaches the grid.
    auto activer = [](QWidget* w) {
        w->show();
        w->activateWindow();
        QApplication::processEvents();
    };
    activer(&e);
    // The remaining checks need a platform that grants activation.
    ASSERT_TRUE(e.isActiveWindow()) << "no window activation on this platform";

    // A box (a window without a screen name) comes and goes: no activation.
    QWidget boite;
    // The flag is set so the check can see whether activation ran: it is still set only if none
    // did.
    e.SauterActivation = true;
    activer(&boite);
    boite.hide();
    activer(&e);
    EXPECT_TRUE(e.SauterActivation);

    // Another screen of the program: coming back activates the grid.
    QWidget param;
    // Only a window with an object name counts as another screen of the program.
    param.setObjectName("param");
    activer(&param);
    param.hide();
    activer(&e);
    // Coming back from that screen ran the grid's activation, which cleared the flag.
    EXPECT_FALSE(e.SauterActivation);
}

// ---- The small layout procedures -------------------------------------------------------------------

TEST_F(EcranJx, UnTourDeCoupeEnDeuxManchesEstCoupeEnSonMilieu)
{
    creer(6, 4, 4);   // quarter-finals and semi-finals over two legs
    jx& e = ouvrir();
    const qint32 bleu = CouleurRVB(0, 0, 255);
    // This collects the rows whose column-3 cell has a drawn blue border in slot 3.
    auto lignesTracees = [&] {
        QVector<int> l;
        for (int r = 1; r <= g().nombreLignes(); ++r) {
            const std::optional<Bordure> b = g().format(3, r).bordures[3];
            if (b && b->style != 0 && b->couleur == bleu)
                l << r;
        }
        return l;
    };
    // The quarter-finals fill 8 rows, two legs of four matches, so the blue line falls at row 4,
    // the middle.
    montrer("1/4 de finale");
    ASSERT_EQ(g().nombreLignes(), 8);
    EXPECT_EQ(lignesTracees(), QVector<int>{4});
    // The final has a single round, so it draws no line.
    montrer("Finale");
    EXPECT_EQ(lignesTracees(), QVector<int>{});
    // Another mode draws none.
    e.choisirPhase(0);
    EXPECT_EQ(lignesTracees(), QVector<int>{});
}

TEST_F(EcranJx, CouloRendSaCouleurALaCelluleOuALaLigneTiree)
{
    creer(1, 2, 4);
    // Match 2 gets initial scores 1–1, which gives row 2 the colours of a shoot-out.
    c->match(1, 2, [](FicheMatch& f) { f.ScoreInitialA = f.ScoreInitialB = "1"; });
    jx& e = ouvrir();
    // Yellow stands in for any foreign colour that coulo must undo.
    const qint32 jaune = CouleurRVB(255, 255, 0);
    struct Cas
    {
        int col;
        QVector<std::pair<int, qint32>> fonds;   // column, background after
    };
    const QVector<Cas> cas = {
        {1, {{1, CouleurRVB(244, 244, 244)}}},
        {2, {{2, CouleurRVB(255, 255, 225)}}},
        {3, {{3, CouleurRVB(255, 255, 255)}}},
        {8, {{8, CouleurRVB(255, 255, 255)}}},
        // A whole row gets back the colours of a row (scores of a shoot-out).
        {-1, {{1, CouleurRVB(244, 244, 244)}, {2, CouleurRVB(255, 255, 225)}, {3, CouleurRVB(255, 255, 255)},
              {4, CouleurRVB(0, 0, 255)}, {5, CouleurRVB(0, 0, 255)}, {9, CouleurRVB(255, 255, 255)}}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.col);
        // Row 2 is painted yellow across all 19 columns before each case.
        g().definirCouleurFond(Plage::bloc(1, 2, 19, 2), jaune);
        // coulo reads the clicked row and column; a column of -1 restores the whole row.
        e.LigneCliquee = 2;
        e.ColonneCliquee = k.col;
        e.coulo();
        // Each listed column must have its own colour back. For example, column 2 returns to
        // (255,255,225) and columns 4 and 5 return to blue.
        for (const auto& [col, fond] : k.fonds)
            EXPECT_EQ(g().couleurFond(col, 2), fond) << col;
    }
}
