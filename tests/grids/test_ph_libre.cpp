// "Déterminer les phase finales": phases typed and saved, origins typed and
// normalised, the update of the teams from the window and from the match
// grid's menu.

#include "EssaisGrilles.h"

#include "core/Encodage.h"
#include "grids/Ph_Libre.h"
#include "support/FenetreModale.h"
#include "support/SaisieGrille.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>

namespace {

// Builds a match record holding only a number, its two origins, one source phase shared by both
// sides and a places text. Teams, scores and the other fields keep FicheMatch's defaults, so a
// free phase can be seeded with nothing played. With no source or places given, the source is 0
// and the places are "Sans objet".
FicheMatch origines(int numero, const QString& a, const QString& b, int source = 0,
                    const QString& places = QStringLiteral("Sans objet"))
{
    FicheMatch f;
    // The accessors are assigned through, and each value is narrowed to the qint16 they take.
    f.NumeroMatch() = static_cast<qint16>(numero);
    f.OrigineA = a;
    f.OrigineB = b;
    f.PhaseOrigineA() = static_cast<qint16>(source);
    f.PhaseOrigineB() = static_cast<qint16>(source);
    f.Places = places;
    return f;
}

// These are the text colours the places test expects. A typed pair of places turns the cell this
// colour and bold; the "Sans objet" fallback turns it this grey and not bold.
constexpr qint32 BleuClair = 0xFF0000;   // R + 256·G + 65536·B of (0, 0, 255)
constexpr qint32 Gris = 0x808080;

} // namespace

// The fixture owns the free-phase window and opens it on demand. fermerFenetres overrides the
// base's hook and destroys the window by resetting the pointer.
class PhasesLibresEcran : public EssaiGrilles
{
protected:
    // Null until ouvrir is called, and null again after fermerFenetres.
    std::unique_ptr<Ph_Libre> fenetre;

    void fermerFenetres() override { fenetre.reset(); }

    // Each call makes a new window and replaces, and so destroys, any earlier one. It then waits
    // for activation so that keys and clicks sent next reach the window. A failed wait is ignored
    // and the test carries on.
    Ph_Libre& ouvrir()
    {
        fenetre = std::make_unique<Ph_Libre>();
        fenetre->show();
        fenetre->activateWindow();
        (void)QTest::qWaitForWindowActive(fenetre.get());
        return *fenetre;
    }

    // As the tests read them, cells are addressed (column, row). In G2, column 1 is the phase
    // number, 2 its name and 3 its team count. In G1, column 1 is the match number, 2 its places
    // and 3 and 5 its two origins.
    Grille& g1() { return *fenetre->G1; }
    Grille& g2() { return *fenetre->G2; }

    // Group 2 played: Lions first, Tigres second.
    void groupe2Joue()
    {
        nommer(2, {"Ours", "Tigres", "Lions", "Loups", "Pumas"});
        auto m = [](const QString& a, const QString& b, const QString& fa, const QString& fb) {
            FicheMatch f;
            f.EquipeA = a;
            f.EquipeB = b;
            f.ScoreFinalA = fa;
            f.ScoreFinalB = fb;
            return f;
        };
        // The encoded records are appended with no separator, so the file is a plain sequence of
        // fixed-length records.
        QByteArray o;
        for (const FicheMatch& f : {m("Lions", "Tigres", "3", "1"), m("Tigres", "Ours", "2", "0"),
                                    m("Lions", "Loups", "1", "0"), m("Lions", "Ours", "2", "0")})
            o += EncoderEnregistrement(f);
        c->ecrire("Groupe02", o);
    }
};

// A first phase typed into an empty list and saved: its record in DiversP, its match file, the
// warning and the labels.
TEST_F(PhasesLibresEcran, UnePhaseTapeeEnregistreeAvecSesMatchs)
{
    creer(7, 4, 5);
    ouvrir();
    EXPECT_EQ(fenetre->windowTitle(), "Déterminer les phase finales");
    // No phase exists yet, so the list is empty and cad stays hidden.
    EXPECT_EQ(g2().nombreLignes(), 0);
    EXPECT_FALSE(fenetre->cad->isVisible());

    // bt[0] adds a row numbered 1 and opens its name cell for editing, so the keystrokes land in
    // the name; "\r" commits it.
    cliquer(fenetre->bt[0]);
    ASSERT_EQ(g2().nombreLignes(), 1);
    EXPECT_EQ(g2().texte(1, 1), "1");
    ASSERT_TRUE(g2().enEdition());
    FrapperAuClavier(&g2(), QStringLiteral("Quarts\r"));
    // Eight teams give 8 / 2 = 4 matches, which is the count checked in Groupe05 and in G1 below.
    taper(g2(), 3, 1, QStringLiteral("8"));
    ASSERT_TRUE(fenetre->bt[1]->isEnabled());
    // The save first asks for a confirmation, answered Ok here. The box checked after it is the
    // exclamation warning about the phase number.
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    cliquer(fenetre->bt[1]);

    // As the test reads DiversP, one phase takes 116 bytes, with the name at offset 8 and the team
    // count at 108 as a little-endian 32-bit value (08 00 00 00 = 8).
    const QByteArray d = c->lire("DiversP");
    ASSERT_EQ(d.size(), 116);
    EXPECT_EQ(d.mid(8, 6), QByteArray("Quarts"));
    EXPECT_EQ(d.mid(108, 4), QByteArray::fromHex("08000000"));
    EXPECT_EQ(c->nombreMatchs(5), 4);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Exclamation);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Vérifiez bien le n° de la phase finale"));
    EXPECT_EQ(g1().nombreLignes(), 4);
    // New matches start with "Sans objet" as their places and "Phase préliminaire" in column 4.
    EXPECT_EQ(g1().texte(2, 3), "Sans objet");
    EXPECT_EQ(g1().texte(4, 1), "Phase préliminaire");
    EXPECT_EQ(fenetre->Label1->text(), "Agencement du tour n° 1\n(Quarts)");

    // The number and team count of a saved phase refuse every key.
    cliquerCellule(g2(), 3, 1);
    // The journal is emptied so that dernier() can only be the box raised by this one key.
    DialoguesDuTest().viderJournal();
    touche(g2(), Qt::Key_5);
    EXPECT_EQ(g2().texte(3, 1), "8");
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Vous pouvez renommer une phase finale"));
}

// What people type into the list of phases and into the matches, read
// back from DiversP and the phase's match file after each save: numbers
// within their fields' ranges, names and origins cut to their fields,
// letters the files cannot hold refused, nothing written on a refusal.
TEST_F(PhasesLibresEcran, CeQuiEstTapeEstEnregistreOuRefuse)
{
    creer(7, 4, 5);
    ouvrir();
    cliquer(fenetre->bt[0]);
    FrapperAuClavier(&g2(), QStringLiteral("Quarts\r"));
    // The save button is on only once a row has changed.
    const auto enregistrerPhases = [this] {
        if (!fenetre->bt[1]->isEnabled())
            return;
        DialoguesDuTest().prevoirReponse(Reponse::Ok);
        cliquer(fenetre->bt[1]);
    };
    // Before the first save, what is kept is what the cell shows.
    const auto equipes = [this] { return VersWindows1252(g2().texte(3, 1)); };
    // The team count must lie in 2..150. Values as far out as ±40000 are refused with the range
    // message, the same as 151, and a non-number gets its own message. The last case leaves 8 in
    // the cell, and that is what gets saved.
    const CasSaisie nombres[] = {
        {QStringLiteral("-40000"), Refus("Vous dépassez la limite inférieure fixée à 2")},
        {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 150")},
        {QStringLiteral("151"), Refus("Vous dépassez la limite supérieure fixée à 150")},
        {QStringLiteral("abc"), Refus(QStringLiteral("« abc » n'est pas un nombre."))},
        {QStringLiteral("8"), QStringLiteral("8")},
    };
    for (const CasSaisie& k : nombres)
        EXPECT_EQ(TaperDansCellule(g2(), 3, 1, k.tape, equipes), k.attendu) << k.tape.toStdString();
    enregistrerPhases();
    // 8 at offset 108, as a little-endian 32-bit value.
    ASSERT_EQ(c->lire("DiversP").mid(108, 4), QByteArray::fromHex("08000000"));

    // The saves ask and warn: the cells are read as typed, the files once
    // saved.
    const CasSaisie noms[] = {
        {QStringLiteral("Łódź→x"), Refus(MessageLodz)},
        {QStringLiteral("15/06/2031"), QStringLiteral("15/06/2031")},
        {TexteSoixante, TexteSoixante.left(50)},
    };
    for (const CasSaisie& k : noms)
        EXPECT_EQ(TaperDansCellule(g2(), 2, 1, k.tape, [this] { return VersWindows1252(g2().texte(2, 1)); }),
                  k.attendu)
            << k.tape.toStdString();
    enregistrerPhases();
    EXPECT_EQ(c->lire("DiversP").mid(8, 50), VersWindows1252(TexteSoixante.left(50)));

    // The matches: record 1 of the phase's file.
    ASSERT_EQ(g1().nombreLignes(), 4);
    // In a match, the number must lie in 0..32000. Origin A (column 3) is cut to 35 characters.
    // Both origin A and the places (column 2) refuse letters that Windows-1252 cannot hold.
    const struct
    {
        int col;
        CasSaisie k;
    } matchs[] = {
        {1, {QStringLiteral("-40000"), Refus("Vous dépassez la limite inférieure fixée à 0")}},
        {1, {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {1, {QStringLiteral("abc"), Refus(QStringLiteral("« abc » n'est pas un nombre."))}},
        {1, {QStringLiteral("12"), QStringLiteral("12")}},
        {3, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
        {3, {QString(40, u'7'), QString(35, u'7')}},
        {2, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
    };
    for (const auto& k : matchs)
        EXPECT_EQ(TaperDansCellule(g1(), k.col, 1, k.k.tape, [&] { return VersWindows1252(g1().texte(k.col, 1)); }),
                  k.k.attendu)
            << k.k.tape.toStdString();
    // PuterG1 writes G1's rows straight to the phase file with no confirmation. In record 1, the
    // number sits at offset 445 as a 16-bit little-endian value (0c 00 = 12), and origin A fills
    // 35 bytes from offset 93.
    fenetre->PuterG1();
    const QByteArray fiche = c->lire("Groupe05").left(FicheMatch::Longueur);
    EXPECT_EQ(fiche.mid(445, 2), QByteArray::fromHex("0c00"));
    EXPECT_EQ(fiche.mid(93, 35), QByteArray(35, '7'));
}

// A second row with only a team count blocks the whole save: the complete first row is not written
// either.
TEST_F(PhasesLibresEcran, UneLigneSansNomNEcritRien)
{
    creer(7, 4, 5);
    ouvrir();
    cliquer(fenetre->bt[0]);
    // "\r" commits an empty name for the new row.
    FrapperAuClavier(&g2(), QStringLiteral("\r"));
    cliquer(fenetre->bt[0]);
    FrapperAuClavier(&g2(), QStringLiteral("\r"));
    taper(g2(), 3, 2, QStringLiteral("4"));
    taper(g2(), 2, 1, QStringLiteral("Quarts"));
    taper(g2(), 3, 1, QStringLiteral("8"));
    ASSERT_TRUE(fenetre->bt[1]->isEnabled());
    cliquer(fenetre->bt[1]);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(
        "Des erreurs ou des oublis ont été constatés dans la ligne n° 2.\r\n\r\n"))
        << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    // Nothing reaches the disk: DiversP stays empty and no match file is made for row 1.
    EXPECT_TRUE(c->lire("DiversP").isEmpty());
    EXPECT_FALSE(QFile::exists(c->fichier("Groupe05")));

    // The cancel button reads the list again: the typed rows go.
    cliquer(fenetre->bt[2]);
    EXPECT_EQ(g2().nombreLignes(), 0);
}

TEST_F(PhasesLibresEcran, LesOriginesEtLesPlacesTapeesPrennentLeurForme)
{
    // One phase of four matches, all with empty origins, so every cell under test starts blank.
    creer(7, 4, 5, {{"Quarts", {origines(1, "", ""), origines(2, "", ""), origines(3, "", ""), origines(4, "", "")}}});
    ouvrir();
    ASSERT_EQ(g1().nombreLignes(), 4);
    EXPECT_EQ(fenetre->Lcl[0]->count(), 20);
    EXPECT_EQ(fenetre->Lcl[1]->count(), 40);
    EXPECT_EQ(fenetre->LPl->count(), 10);
    // Typed shorthand is rewritten into the standard form: "2gr3" becomes "2° Gr 3", "v 7" becomes
    // "V - 7" and "p-4" becomes "P - 4".
    taper(g1(), 3, 1, "2gr3");
    taper(g1(), 5, 1, "v 7");
    taper(g1(), 3, 2, "p-4");
    EXPECT_EQ(g1().texte(3, 1), "2° Gr 3");
    EXPECT_EQ(g1().texte(5, 1), "V - 7");
    EXPECT_EQ(g1().texte(3, 2), "P - 4");

    // A pair typed with "et" or with a space becomes "n et m", coloured and bold. A single number
    // is not a pair and falls back to "Sans objet" in grey, not bold.
    const struct
    {
        int ligne;
        QString tape, ecrit;
        qint32 couleur;
        bool gras;
    } places[] = {{1, "5et6", "5 et 6", BleuClair, true}, {2, "5 6", "5 et 6", BleuClair, true},
                  {3, "5", "Sans objet", Gris, false}};
    for (const auto& p : places) {
        taper(g1(), 2, p.ligne, p.tape);
        EXPECT_EQ(g1().texte(2, p.ligne), p.ecrit) << p.tape.toStdString();
        EXPECT_EQ(g1().couleurTexte(2, p.ligne), p.couleur) << p.tape.toStdString();
        EXPECT_EQ(g1().format(2, p.ligne).gras.value_or(false), p.gras) << p.tape.toStdString();
    }
    // The typed edits set this flag, and closing the window tests it before asking the question
    // below.
    EXPECT_TRUE(fenetre->MatchsModifies);

    // Closing asks about the changes; a group place with a free phase as
    // source, or a winner from the groups, is named, and saved all the same.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    fenetre->close();
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_GE(boites.size(), 2);
    EXPECT_EQ(boites[0].texte, "Des changements n'ont pas été validés dans la phase n° 1\r\nVoulez-vous les enregistrer ?");
    EXPECT_EQ(boites[0].titre, "Enregistrer");
    EXPECT_TRUE(boites[1].texte.startsWith("Une erreur a été constatée ligne n° 1 ."));
    // The error box does not stop the save: the origin typed as "V - 7" and the places are read
    // back from the file.
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).OrigineB), "V - 7");
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).Places), "5 et 6");
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 3).Places), "Sans objet");
}

TEST_F(PhasesLibresEcran, ActualiserDonneLesEquipesDesPlacesDuGroupe)
{
    // One semi-final draws the first and second of group 2, places "1 et 2".
    creer(7, 4, 5, {{"Demies", {origines(1, "1° Gr 2", "2° Gr 2", 0, "1 et 2")}}});
    groupe2Joue();
    ouvrir();
    // bt[5] reads group 2's results into the first match: team A at offset 0 and team B at offset
    // 35, each 35 bytes padded with spaces.
    cliquer(fenetre->bt[5]);
    const QByteArray g = c->lire("Groupe05");
    EXPECT_EQ(g.mid(0, 35), QByteArray("Lions").leftJustified(35, ' '));
    EXPECT_EQ(g.mid(35, 35), QByteArray("Tigres").leftJustified(35, ' '));
    cliquerCellule(g1(), 3, 1);
    // Clicking the match shows its two teams, joined by "  -  ".
    EXPECT_EQ(fenetre->Lbn[0]->text(), "Lions  -  Tigres");
    EXPECT_TRUE(fenetre->Lbn[0]->isVisible());

    // A places cell emptied: the message, and no file changes.
    cliquerCellule(g1(), 2, 1);
    touche(g1(), Qt::Key_Delete);
    // Both files are captured before the update, so that a byte-for-byte comparison proves neither
    // the match file nor group 2's standings were rewritten.
    const QByteArray avant = c->lire("Groupe05");
    const QByteArray classe = c->lire("CLASSE02");
    cliquer(fenetre->bt[5]);
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              "Il manque des éléments pour créer l'agencement de cette phase finale.\r\n\r\nVeuillez vériifier svp.");
    EXPECT_EQ(c->lire("Groupe05"), avant);
    EXPECT_EQ(c->lire("CLASSE02"), classe);
}

TEST_F(PhasesLibresEcran, LeMenuDeLaGrilleDesMatchsActualiseSansFenetre)
{
    creer(7, 4, 5, {{"Demies", {origines(1, "1° Gr 2", "2° Gr 2", 0, "1 et 2")}}});
    groupe2Joue();
    jx grille;
    grille.afficher();
    // Lets the grid finish showing before its button's state is read.
    QApplication::processEvents();
    EXPECT_TRUE(grille.Bt[0]->isEnabled());
    // While a group is shown, the first free phase is updated.
    grille.m1[10]->trigger();
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).EquipeA), "Lions");
    // No modal box or window is left open, so the update ran without any prompt.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(grille.lm->currentItem(), nullptr);
    EXPECT_EQ(grille.lm->currentItem()->text(), "Demies");
    EXPECT_EQ(grille.G1->texte(3, 1), "Lions");

    // The button opens the window on the phase shown.
    PendantLaFenetreModale<Ph_Libre> geste([](Ph_Libre& f) {
        EXPECT_EQ(f.PhaseCourante, 1);
        f.close();
    });
    grille.Bt_Click(0);
    EXPECT_TRUE(geste.vue);
}

TEST_F(PhasesLibresEcran, LaGrilleDesMatchsSuitLaPhaseChoisieEtActualisee)
{
    creer(7, 4, 5,
          {{"Demies", {origines(1, "1° Gr 2", "2° Gr 2", 0, "1 et 2")}},
           {"Finale", {origines(1, "V - 1", "P - 1", 5, "1 et 2")}}});
    groupe2Joue();
    jx grille;
    grille.afficher();
    QApplication::processEvents();
    // Reads the phase number stored in the current item's UserRole, or 0 with no item. Here Demies
    // is 5 and Finale is 6, the same numbers as their files Groupe05 and Groupe06.
    const auto phaseDeLaGrille = [&] {
        return grille.lm->currentItem() ? grille.lm->currentItem()->data(Qt::UserRole).toInt() : 0;
    };
    // Row 2 of G2 is Finale, which is window phase 2 and grid phase 6. Before the update, cell
    // (3,1) of the grid is not yet Lions. After bt[5], team A shows in column 3 and team B in
    // column 8.
    PendantLaFenetreModale<Ph_Libre> geste([&](Ph_Libre& f) {
        // A phase chosen in the window is shown in the match grid.
        cliquerCellule(*f.G2, 1, 2);
        EXPECT_EQ(f.PhaseCourante, 2);
        EXPECT_EQ(phaseDeLaGrille(), 6);
        cliquerCellule(*f.G2, 1, 1);
        EXPECT_EQ(phaseDeLaGrille(), 5);
        EXPECT_NE(grille.G1->texte(3, 1), "Lions");
        // Updated, its teams show there at once.
        cliquer(f.bt[5]);
        EXPECT_EQ(phaseDeLaGrille(), 5);
        EXPECT_EQ(grille.G1->texte(3, 1), "Lions");
        EXPECT_EQ(grille.G1->texte(8, 1), "Tigres");
        f.close();
    });
    grille.Bt_Click(0);
    EXPECT_TRUE(geste.vue);
}

TEST_F(PhasesLibresEcran, SansPhaseLibreLeMenuNeFaitRien)
{
    // With no free phase set up, the menu entry makes no phase file.
    creer(7, 2, 4);
    jx grille;
    grille.afficher();
    grille.m1[10]->trigger();
    EXPECT_FALSE(QFile::exists(c->fichier("Groupe03")));
    // Nothing is made, and a box says why.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Initialisez d'abord vos phases finales");
}

TEST_F(PhasesLibresEcran, UneOrigineGlisseeDepuisLaListeEtUnMatchDeplaceAvecCtrl)
{
    // Team, score and referee are filled in so that the Ctrl move can be shown to carry the whole
    // record, not only the origins.
    FicheMatch joue = origines(1, "1° Gr 1", "2° Gr 2");
    joue.EquipeA = QStringLiteral("Lions");
    joue.ScoreFinalA = QStringLiteral("2");
    joue.Arbitre = QStringLiteral("M. Durand");
    creer(7, 4, 5, {{"Quarts", {joue, origines(2, "", ""), origines(3, "", ""), origines(4, "", "")}}});
    ouvrir();
    QPoint cible;
    // The drag hook is replaced so that the drop happens at once: it runs DragOver at cible and
    // then DragDrop, with no platform drag loop.
    fenetre->LancerGlisser = [&](QWidget* source) {
        fenetre->G1_DragOver(source, cible);
        fenetre->G1_DragDrop(source);
    };
    // Press, a single 20-pixel diagonal move with the left button held, then release. The move is
    // meant to exceed the distance needed to start a drag, which then calls LancerGlisser.
    auto glisserDepuis = [&](QWidget* vue, const QPoint& depart, Qt::KeyboardModifiers m) {
        QTest::mousePress(vue, Qt::LeftButton, m, depart);
        QMouseEvent deplacement(QEvent::MouseMove, depart + QPoint(20, 20), vue->mapToGlobal(depart + QPoint(20, 20)),
                                Qt::NoButton, Qt::LeftButton, m);
        QApplication::sendEvent(vue, &deplacement);
        QTest::mouseRelease(vue, Qt::LeftButton, m, depart + QPoint(20, 20));
    };

    // "1° Gr 2" dragged from the list of group places onto the first team
    // of match 2.
    QListWidget* places = fenetre->Lcl[0];
    const QPoint item = places->visualItemRect(places->item(5)).center();
    // The test asserts which entry sits at index 5 before relying on its position.
    ASSERT_EQ(places->item(5)->text(), "1° Gr 2");
    cible = g1().rectangleCellule(3, 2).center();
    glisserDepuis(places->viewport(), item, Qt::NoModifier);
    EXPECT_EQ(g1().texte(3, 2), "1° Gr 2");
    EXPECT_TRUE(fenetre->MatchsModifies);

    // Match 1 dragged with Ctrl onto the third row: the whole match moves.
    QTest::keyPress(g1().viewport(), Qt::Key_Control);
    cible = g1().rectangleCellule(1, 3).center();
    glisserDepuis(g1().viewport(), centre(g1(), 1, 1), Qt::ControlModifier);
    QTest::keyRelease(g1().viewport(), Qt::Key_Control, Qt::ControlModifier);
    // Match 1 lands on row 3 with its origin, and the rows below it move up: row 1 now holds match
    // 2.
    EXPECT_EQ(g1().texte(1, 3), "1");
    EXPECT_EQ(g1().texte(3, 3), "1° Gr 1");
    EXPECT_EQ(g1().texte(1, 1), "2");

    // Saved on closing: the match keeps its team, score and referee.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    fenetre->close();
    // The file follows the grid's row order. Record 3 is match 1 with all its played fields.
    // Record 1 holds match 2, with the dragged origin and no team.
    FicheMatch m3 = c->lireMatch(5, 3);
    EXPECT_EQ(m3.NumeroMatch(), 1);
    EXPECT_EQ(TexteUtile(m3.EquipeA), "Lions");
    EXPECT_EQ(TexteUtile(m3.ScoreFinalA), "2");
    EXPECT_EQ(TexteUtile(m3.Arbitre), "M. Durand");
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).OrigineA), "1° Gr 2");
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).EquipeA), "");
}

TEST_F(PhasesLibresEcran, SeuleLaDernierePhaseSeSupprimeParLaGrilleDesMatchs)
{
    // Demies takes its origins from phase 1, so phase 1 is not the last phase.
    creer(7, 4, 5, {{"Quarts", {origines(1, "", "")}}, {"Demies", {origines(1, "V - 1", "P - 1", 1)}}});
    jx grille;
    // The match grid is opened too, so its phase list can be counted after the deletion.
    grille.afficher();
    ouvrir();
    ASSERT_EQ(g2().nombreLignes(), 2);
    // Offered on the last phase only.
    cliquerCellule(g2(), 2, 1);
    // bt[4] stays off on any row but the last.
    EXPECT_FALSE(fenetre->bt[4]->isEnabled());
    cliquerCellule(g2(), 2, 2);
    ASSERT_TRUE(fenetre->bt[4]->isEnabled());
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    cliquer(fenetre->bt[4]);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Veuillez confirmer la suppression de Demies"))
        << DialoguesDuTest().resume().toStdString();
    EXPECT_FALSE(QFile::exists(c->fichier("Groupe06")));
    // Back to 116 bytes, the size one phase takes, as in the first test.
    EXPECT_EQ(c->lire("DiversP").size(), 116);
    EXPECT_EQ(g2().nombreLignes(), 1);
    EXPECT_EQ(grille.lm->count(), 5);
}

// The origin lists run in columns, four when narrow and five when widened
// by the right button: each column starts a quarter (a fifth) of the list
// further, so that two columns never read as one line.
TEST_F(PhasesLibresEcran, LesListesDOriginesSeLisentEnColonnes)
{
    creer(7, 4, 5, {{"Quarts", {origines(1, "", ""), origines(2, "", ""), origines(3, "", ""), origines(4, "", "")}}});
    ouvrir();
    QListWidget& l = *fenetre->Lcl[1];
    ASSERT_TRUE(l.isVisible());
    // Collects the distinct left edges of all items, requires at least two columns, and requires
    // each pair of neighbouring edges to be at least one step apart. The step is the viewport
    // width / n, less 1 pixel for rounding: a 400-pixel viewport with n = 4 gives steps of 100, so
    // gaps of 99 or more.
    const auto colonnes = [&l](int n) {
        QApplication::processEvents();
        const int pas = l.viewport()->width() / n;
        QSet<int> gauches;
        for (int k = 0; k < l.count(); ++k)
            gauches.insert(l.visualItemRect(l.item(k)).left());
        ASSERT_GE(gauches.size(), 2) << "une seule colonne";
        QList<int> x = gauches.values();
        std::sort(x.begin(), x.end());
        for (int k = 1; k < x.size(); ++k)
            EXPECT_GE(x[k] - x[k - 1], pas - 1) << k;
    };
    colonnes(4);
    // A right click on the list widens it to five columns.
    QTest::mouseClick(l.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    colonnes(5);
}
