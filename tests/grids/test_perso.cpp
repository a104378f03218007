// "Ordre des matchs   (Phase préliminaire)": every group match in one grid,
// ordered, typed, shaped and saved; the k-th row of a group is its record k.

#include "EssaisGrilles.h"

#include "core/Competition.h"
#include "core/Equipes.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "engine/Reagencement.h"
#include "engine/Recherches.h"
#include "grids/MatchsPerso.h"
#include "grids/perso.h"
#include "matchgrid/jx.h"
#include "platform/Fenetres.h"
#include "platform/OutilsGrille.h"
#include "standings/EcransClassements.h"
#include "support/AutreProcessus.h"
#include "support/EcranFactice.h"
#include "support/EtapesSautees.h"
#include "support/SaisieGrille.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Byte offset of the match number inside one match record. The swap test reads it straight from
// the group file to show that numbers stay with the record position while contents move.
constexpr int OffsetNumeroMatch = 445;

} // namespace

// Fixture for the match-order window: one window in fenetre, its grid through g(), plus helpers
// for clicks with modifiers, drags and mapping records to rows.
class PersoEcran : public EssaiGrilles
{
protected:
    std::unique_ptr<perso> fenetre;

    void fermerFenetres() override { fenetre.reset(); }

    // After the window is active, the dialog journal is emptied, so boxes shown while loading do
    // not count in the tests' message tallies.
    perso& ouvrir()
    {
        fenetre = std::make_unique<perso>();
        fenetre->show();
        fenetre->activateWindow();
        (void)QTest::qWaitForWindowActive(fenetre.get());
        DialoguesDuTest().viderJournal();
        return *fenetre;
    }

    // Closes the window as its close box does.
    void fermer()
    {
        // close() runs first, so the window's close handling (the save question, the stored
        // position) runs before the object is destroyed.
        fenetre->close();
        fenetre.reset();
    }

    Grille& g() { return *fenetre->G1; }

    // Changes the competition's parameters through the base fixture's handle.
    void options(const std::function<void(Parametres&)>& f) { c->parametres(f); }

    // Concatenates every group's match file, from 1 to NbGroupes, so one comparison shows whether
    // any of them changed.
    QByteArray matchs() const
    {
        QByteArray o;
        for (int p = 1; p <= NbGroupes; ++p)
            o += c->lire(QStringLiteral("Groupe") + NumeroPhase(p));
        return o;
    }

    static void cliquerAvec(Grille& grille, int col, int ligne, Qt::KeyboardModifiers m,
                            Qt::MouseButton b = Qt::LeftButton)
    {
        // With Ctrl, a key press and release are also sent around the click, besides the click's
        // own modifier.
        if (m & Qt::ControlModifier)
            QTest::keyPress(&grille, Qt::Key_Control);
        QTest::mouseClick(grille.viewport(), b, m, centre(grille, col, ligne));
        if (m & Qt::ControlModifier)
            QTest::keyRelease(&grille, Qt::Key_Control);
    }

    // A press on a cell (with Ctrl: the whole row), the mouse moved past
    // the drag distance: the drag drops on the target cell.
    void glisser(int col, int ligne, int versCol, int versLigne, bool ligneEntiere)
    {
        fenetre->LancerGlisser = [&](QWidget* source) {
            g().montrerCellule(versCol, versLigne);
            const QPoint cible = g().rectangleCellule(versCol, versLigne).center();
            // This window's DragOver takes the source as well, so it can tell a grid cell from a
            // team taken out of the list.
            fenetre->G1_DragOver(source, cible);
            fenetre->G1_DragDrop(source, cible);
        };
        // With ligneEntiere, Ctrl is held through press, move and release, so the whole row is
        // dragged rather than one cell.
        const Qt::KeyboardModifiers m = ligneEntiere ? Qt::ControlModifier : Qt::NoModifier;
        if (ligneEntiere)
            QTest::keyPress(&g(), Qt::Key_Control);
        const QPoint depart = centre(g(), col, ligne);
        QTest::mousePress(g().viewport(), Qt::LeftButton, m, depart);
        QMouseEvent deplacement(QEvent::MouseMove, depart + QPoint(20, 20), g().viewport()->mapToGlobal(depart),
                                Qt::NoButton, Qt::LeftButton, m);
        QApplication::sendEvent(g().viewport(), &deplacement);
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, m, depart + QPoint(20, 20));
        if (ligneEntiere)
            QTest::keyRelease(&g(), Qt::Key_Control);
    }

    // The row of the grid showing record k of group gr.
    int ligneDe(int gr, int k) { return LignesParGroupe(g()).at(gr).at(k - 1); }
};

TEST_F(PersoEcran, SansGrilleEnregistreeLesGroupesSEntrelacent)
{
    // Three groups of four teams: 6 matches each, 18 rows, shown in 19 columns.
    creer(1, 3, 4);
    ouvrir();
    EXPECT_EQ(fenetre->windowTitle(), "Ordre des matchs   (Phase préliminaire)");
    ASSERT_EQ(g().nombreColonnes(), 19);
    ASSERT_EQ(g().nombreLignes(), 18);
    EXPECT_EQ(g().texte(1, 0), "Gr");
    EXPECT_EQ(g().texte(5, 0), "Scores finaux");
    EXPECT_EQ(g().texte(19, 0), "Assesseurs (III)");
    // Without a saved grid, rows 1 to 3 hold the first match of groups 1 to 3, and row 4 starts
    // group 1's second match.
    for (int gr = 1; gr <= 3; ++gr) {
        SCOPED_TRACE(gr);
        const FicheMatch premier = c->lireMatch(gr, 1);
        EXPECT_EQ(g().texte(1, gr), QString::number(gr));
        // Column 1 keeps the group number in its tag as well as its text.
        EXPECT_EQ(g().tag(1, gr), QString::number(gr));
        EXPECT_EQ(g().texte(4, gr), TexteUtile(premier.EquipeA));
        // Team B's name is read from the tag of column 9.
        EXPECT_EQ(g().tag(9, gr), TexteUtile(premier.EquipeB));
    }
    EXPECT_EQ(g().texte(1, 4), "1");
    EXPECT_EQ(g().texte(4, 4), TexteUtile(c->lireMatch(1, 2).EquipeA));
    EXPECT_FALSE(fenetre->Modifie);
    // The team list: every team, with its group.
    ASSERT_EQ(fenetre->Lc->count(), 12);
    EXPECT_EQ(fenetre->Lc->item(4)->data(Qt::UserRole).toInt(), 2);
    // The design is kept apart, without data.
    ASSERT_TRUE(QFileInfo(c->fichier("GDefaut.SS7")).isFile());
    Grille conception;
    conception.charger(c->fichier("GDefaut.SS7"));
    EXPECT_EQ(conception.nombreLignes(), 0);
    EXPECT_EQ(conception.texte(4, 0), "Equipes");
    // The "Auto" button is enabled in mode 1.
    EXPECT_TRUE(fenetre->xpButton1->isEnabled());
}

TEST_F(PersoEcran, DeuxLignesEchangeesPuisEnregistreesEchangentLeursMatchs)
{
    creer(1, 3, 4);
    // Record 1 of group 2 carries final and initial scores, a shoot-out flag, a referee, an
    // official and an origin. Record 2 carries different scores, another referee and a sanction
    // count at index 1.
    c->match(2, 1, [](FicheMatch& f) {
        f.ScoreFinalA = "3";
        f.ScoreFinalB = "2";
        f.ScoreInitialA = "1";
        f.ScoreInitialB = "1";
        f.TirsAuBut = "P";
        f.Arbitre = "Arbitre Un";
        f.Officiels[0] = "Délégué Un";
        f.OrigineA = "Origine Un";
    });
    c->match(2, 2, [](FicheMatch& f) {
        f.ScoreFinalA = "0";
        f.ScoreFinalB = "4";
        f.Arbitre = "Arbitre Deux";
        f.Sanctions[1] = 2;
    });
    const FicheMatch un = c->lireMatch(2, 1);
    const FicheMatch deux = c->lireMatch(2, 2);
    // With the drag option set, the drag box is already checked when the window opens.
    options([](Parametres& p) { p.fixerEntier(Parametres::GlisserDeposerPerso, 1); });
    ouvrir();
    ASSERT_TRUE(fenetre->Chk->isChecked());
    // Group 2's two records sit on rows 2 and 5, interleaved with the other groups.
    ASSERT_EQ(ligneDe(2, 1), 2);
    ASSERT_EQ(ligneDe(2, 2), 5);
    // Ctrl-drag of the whole of row 2 onto row 5.
    glisser(4, 2, 4, 5, true);
    EXPECT_TRUE(fenetre->Modifie);
    // Column 11 shows the referee, so the swap is visible before saving.
    EXPECT_EQ(g().texte(11, 2), "Arbitre Deux");
    EXPECT_EQ(g().texte(11, 5), "Arbitre Un");
    // bt[0] saves, which clears Modifie.
    cliquer(fenetre->bt[0]);
    EXPECT_FALSE(fenetre->Modifie);

    const FicheMatch r1 = c->lireMatch(2, 1);
    const FicheMatch r2 = c->lireMatch(2, 2);
    // After saving, record 1 holds record 2's teams, scores, referee and sanctions, and record 2
    // holds record 1's.
    EXPECT_EQ(TexteUtile(r1.EquipeA), TexteUtile(deux.EquipeA));
    EXPECT_EQ(TexteUtile(r1.EquipeB), TexteUtile(deux.EquipeB));
    EXPECT_EQ(TexteUtile(r1.ScoreFinalB), "4");
    EXPECT_EQ(TexteUtile(r1.Arbitre), "Arbitre Deux");
    EXPECT_EQ(r1.Sanctions[1], 2);
    EXPECT_EQ(TexteUtile(r2.EquipeA), TexteUtile(un.EquipeA));
    EXPECT_EQ(TexteUtile(r2.ScoreInitialA), "1");
    EXPECT_EQ(TexteUtile(r2.Officiels[0]), "Délégué Un");
    EXPECT_EQ(r2.Sanctions[1], 0);
    // The match numbers and origins stay with the records; the shoot-out
    // flag goes with the initial scores.
    EXPECT_EQ(entier16("Groupe02", OffsetNumeroMatch), un.Numeros[1]);
    // The number at the same offset in record 2 is still deux's own number.
    EXPECT_EQ(entier16("Groupe02", FicheMatch::Longueur + OffsetNumeroMatch), deux.Numeros[1]);
    // The origin stays with record 1. The shoot-out flag has moved to record 2 with the initial
    // scores it belongs to.
    EXPECT_EQ(TexteUtile(r1.OrigineA), "Origine Un");
    EXPECT_EQ(TexteUtile(r1.TirsAuBut), "");
    EXPECT_EQ(TexteUtile(r2.TirsAuBut), "P");

    // Reopened, the saved grid comes back in the user's order.
    fermer();
    ouvrir();
    EXPECT_EQ(g().texte(11, 2), "Arbitre Deux");
    EXPECT_EQ(g().texte(11, 5), "Arbitre Un");
    EXPECT_EQ(g().texte(4, 5), TexteUtile(un.EquipeA));
    EXPECT_FALSE(fenetre->Modifie);
}

TEST_F(PersoEcran, UnNulEnregistreAvertitQuandLesNulsSontInterdits)
{
    struct Cas
    {
        // Per case: the competition mode, the no-draw option, the two final scores typed, and
        // whether the draw warning must appear.
        int mode;
        int nulsInterdits;
        QString a, b;
        bool averti;
    };
    const QString texte = QStringLiteral("Attention, un ou plusieurs matchs nuls ont été trouvé dans cette grille.");
    // A warning only for a draw, "F"-"F" included, in mode 1 with draws forbidden. None with draws
    // allowed, in mode 6, with no scores typed, or for 2-1.
    for (const Cas& k : {Cas{1, 1, "1", "1", true}, Cas{1, 1, "F", "F", true}, Cas{1, 0, "1", "1", false},
                         Cas{6, 1, "1", "1", false}, Cas{1, 1, "", "", false}, Cas{1, 1, "2", "1", false}}) {
        SCOPED_TRACE(QStringLiteral("mode %1, %2-%3").arg(k.mode).arg(k.a, k.b).toStdString());
        creer(k.mode, 4, 4);
        options([&](Parametres& p) {
            p.fixerEntier(Parametres::NulsInterdits, static_cast<qint16>(k.nulsInterdits));
            // Direct entry off, so each typed value fills one cell. Automatic forfeit off, so "F"
            // does not fill the partner cell.
            p.fixerEntier(Parametres::SaisieDirectePerso, 0);
            p.fixerEntier(Parametres::ForfaitAutomatique, 0);
        });
        ouvrir();
        if (!k.a.isEmpty()) {
            // Row 1, columns 5 and 6 are the final scores of group 1's first record.
            taper(g(), 5, 1, k.a);
            taper(g(), 6, 1, k.b);
        }
        cliquer(fenetre->bt[0]);
        // The warning is searched among all message boxes, since saving may show others.
        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        const bool averti = std::any_of(boites.begin(), boites.end(),
                                        [&](const DialogueAffiche& d) { return d.texte.contains(texte); });
        EXPECT_EQ(averti, k.averti) << DialoguesDuTest().journal().size();
        if (averti) {
            EXPECT_EQ(DialoguesDuTest().dernier().titre, "Tournoi");
            EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Exclamation);
        }
        // The draw is saved all the same.
        EXPECT_EQ(TexteUtile(c->lireMatch(1, 1).ScoreFinalA), k.a);
        // The window is destroyed before the next case builds a new competition.
        fenetre.reset();
    }
}

TEST_F(PersoEcran, LesScoresTapesSontBornesEtLeForfaitRemplitLAutreCase)
{
    creer(1, 2, 4);
    options([](Parametres& p) {
        p.fixerEntier(Parametres::ForfaitAutomatique, 1);
        p.fixerEntier(Parametres::SaisieDirectePerso, 0);
    });
    // Forfeit goals are set to 3 in the first record of the points file, so an "F" writes 3 in the
    // other score.
    Fichiers::Lire(NumeroFichier::Points, 1, TamponBareme);
    TamponBareme.ButsForfait = 3;
    Fichiers::Ecrire(NumeroFichier::Points, 1, TamponBareme);
    ouvrir();

    // Column 12 is bounded at 32000. 32001 is refused with a critical box, the cell stays empty
    // and the grid is not marked changed.
    taper(g(), 12, 2, "32001");
    ASSERT_GE(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Vous dépassez la limite supérieure fixée à 32000");
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    EXPECT_EQ(g().texte(12, 2), "");
    EXPECT_FALSE(fenetre->Modifie);
    taper(g(), 12, 2, "32000");
    EXPECT_EQ(g().texte(12, 2), "32000");
    EXPECT_TRUE(fenetre->Modifie);

    // "F" in the second final score: the forfeit goals in the first, the
    // next row's first score made active.
    fenetre->Modifie = false;
    // Row 1, column 6.
    taper(g(), 6, 1, "F");
    EXPECT_EQ(g().texte(6, 1), "F");
    EXPECT_EQ(g().texte(5, 1), "3");
    // After the forfeit, the active cell moves to the next row's first final score: column 5, row
    // 2.
    EXPECT_EQ(g().colonneActive(), 5);
    EXPECT_EQ(g().ligneActive(), 2);
    EXPECT_TRUE(fenetre->Modifie);

    // Direct entry: a digit fills the cell and goes on to its partner.
    fenetre->Chkb->setChecked(true);
    cliquerCellule(g(), 7, 3);
    FrapperAuClavier(&g(), "2");
    EXPECT_EQ(g().texte(7, 3), "2");
    EXPECT_EQ(g().colonneActive(), 8);
    EXPECT_EQ(g().ligneActive(), 3);
    FrapperAuClavier(&g(), "1");
    EXPECT_EQ(g().texte(8, 3), "1");
    EXPECT_EQ(g().colonneActive(), 7);
    EXPECT_EQ(g().ligneActive(), 4);

    // Team names are not typed.
    DialoguesDuTest().viderJournal();
    const QString equipe = g().texte(4, 3);
    // A key typed on team A's column is refused with a box; the name stays.
    cliquerCellule(g(), 4, 3);
    FrapperAuClavier(&g(), "x");
    EXPECT_EQ(g().texte(4, 3), equipe);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Les noms des équipes ne se saisissent pas"));
}

// A score takes its three digits, a forfeit or nothing; a refused one
// leaves the stored score, even once another cell has been typed and the
// grid saved.
TEST_F(PersoEcran, UnScoreRefuseLaisseLeScoreEnregistre)
{
    creer(1, 2, 4);
    options([](Parametres& p) {
        p.fixerEntier(Parametres::ForfaitAutomatique, 1);
        p.fixerEntier(Parametres::SaisieDirectePerso, 0);
    });
    ouvrir();
    // The score is typed in group 1's record 2. The other typing goes to group 2's record 1, on
    // its own row.
    const int ligne = ligneDe(1, 2);
    const int autre = ligneDe(2, 1);
    // Each attempt is followed by typing a new yellow-card count on the other row and saving. A
    // refused score must survive that later save.
    int cartons = 0;
    const auto autreSaisieEtEnregistrement = [&] {
        taper(g(), ColPerso::CartonsJaunes, autre, QString::number(++cartons));
        cliquer(fenetre->bt[0]);
    };
    // champ(debut) reads three bytes at offset debut of group 1's second record, trimmed.
    const auto champ = [this](int debut) {
        return [this, debut] { return c->lire("Groupe01").mid(FicheMatch::Longueur + debut, 3).trimmed(); };
    };
    // CasScores holds the shared cases for a final score: digits, a forfeit, empty, and refusals.
    for (const CasSaisie& k : CasScores())
        EXPECT_EQ(TaperDansCellule(g(), ColPerso::ScoreFinalA, ligne, k.tape, champ(70), autreSaisieEtEnregistrement),
                  k.attendu)
            << k.tape.toStdString();
    const CasSaisie initiaux[] = {
        {QStringLiteral("12"), QStringLiteral("12")},
        {QStringLiteral("1,5"), Refus(QStringLiteral("« 1,5 » n'est pas un nombre."))},
    };
    // Initial scores: "12" stored; "1,5" refused as not a number.
    for (const CasSaisie& k : initiaux)
        EXPECT_EQ(TaperDansCellule(g(), ColPerso::ScoreInitialA, ligne, k.tape, champ(76), autreSaisieEtEnregistrement),
                  k.attendu)
            << k.tape.toStdString();
    // The forfeit wrote its goals beside the "F".
    EXPECT_EQ(c->lire("Groupe01").mid(FicheMatch::Longueur + 73, 3), QByteArray("3  "));
    // The yellow-card field of group 2's first record (offset 457) holds the last count typed, so
    // every save went through.
    EXPECT_EQ(entier16("Groupe02", 457), cartons);

    // Direct entry takes one key a cell, through the same check.
    fenetre->Chkb->setChecked(true);
    // With direct entry on, a single non-digit key is refused with the same message as typed text.
    EXPECT_EQ(TaperDansCellule(g(), ColPerso::ScoreFinalA, ligne, QStringLiteral("x"), champ(70),
                               autreSaisieEtEnregistrement),
              Refus(QStringLiteral("« x » n'est pas un nombre.")));
}

// The date column takes a date as people type it and stores it as the
// match grid does; a day the calendar lacks is refused with its message,
// the stored date kept. Each date goes to a match of its own, all stored
// "01/01/2030" before.
TEST_F(PersoEcran, LesDatesTapeesSontEnregistreesCommeDansLaGrilleDesMatchs)
{
    creer(1, 2, 4);
    // The four dates are set to one value, and the files are reopened so the window loads them.
    for (int k = 1; k <= 4; ++k)
        c->match(1, k, [](FicheMatch& f) { f.DateMatch() = QStringLiteral("01/01/2030"); });
    c->rouvrir();
    ouvrir();
    // date(k) reads the 15-byte date field of record k (offset 477), padding included.
    const auto date = [this](int k) {
        return [this, k] { return c->lire("Groupe01").mid((k - 1) * FicheMatch::Longueur + 477, 15); };
    };
    const auto enregistrer = [this] { cliquer(fenetre->bt[0]); };
    // The stored form: the date with slashes, padded with spaces to 15.
    const QString stockee = QStringLiteral("15/06/2031").leftJustified(15);
    const struct
    {
        int enr;
        QString tape, attendu;
    } cas[] = {
        {1, QStringLiteral("15/06/2031"), stockee},
        {2, QStringLiteral("15062031"), stockee},
        {3, QStringLiteral("15/6/2031"), stockee},
        {4, QStringLiteral("31/02/2031"), Refus(QStringLiteral("La date « 31/02/2031 » n'est pas valide : tapez-la sous "
                                                               "la forme jj/mm/aaaa (années 1900 à 2100)."))},
    };
    for (const auto& k : cas) {
        EXPECT_EQ(TaperDansCellule(g(), ColPerso::Date, ligneDe(1, k.enr), k.tape, date(k.enr), enregistrer), k.attendu)
            << k.tape.toStdString();
        // After each case the cell shows what the file holds, trimmed: the new date, or the old
        // one after a refusal.
        EXPECT_EQ(g().texte(ColPerso::Date, ligneDe(1, k.enr)),
                  QString::fromLatin1(date(k.enr)()).trimmed()) << k.tape.toStdString();
    }
    EXPECT_EQ(date(4)(), QByteArray("01/01/2030     "));
}

TEST_F(PersoEcran, CtrlClicAjouteOuRetireUnSansDepasser32000)
{
    creer(1, 2, 4);
    // Mouse entry is switched on in the global parameters the window reads on each click.
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
    ouvrir();
    struct Cas
    {
        QString avant;
        Qt::MouseButton bouton;
        QString apres;
    };
    // Ctrl + left click adds 1 and Ctrl + right click subtracts 1, on column 12's neighbour,
    // column 13. Empty counts as 0 ("" → "1"). The value never goes below 0, and 32000 stays at
    // 32000.
    for (const Cas& k : {Cas{"", Qt::LeftButton, "1"}, Cas{"4", Qt::LeftButton, "5"}, Cas{"0", Qt::RightButton, "0"},
                         Cas{"4", Qt::RightButton, "3"}, Cas{"32000", Qt::LeftButton, "32000"}}) {
        SCOPED_TRACE(k.avant.toStdString());
        g().definirTexte(13, 2, k.avant);
        cliquerAvec(g(), 13, 2, Qt::ControlModifier, k.bouton);
        EXPECT_EQ(g().texte(13, 2), k.apres);
    }
    EXPECT_TRUE(fenetre->Modifie);

    // With the option off, a notice and nothing changes.
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 0);
    cliquerAvec(g(), 13, 2, Qt::ControlModifier);
    EXPECT_EQ(g().texte(13, 2), "32000");
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Information);
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
}

TEST_F(PersoEcran, LesHorairesSeSuiventDansLaColonneDesHoraires)
{
    creer(1, 2, 4);
    ouvrir();
    // Column 4 is active: the time-step button refuses with a critical box, and nothing is marked
    // changed.
    cliquerCellule(g(), 4, 1);
    cliquer(fenetre->bt[3]);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Vous n'êtes pas dans la colonne des horaires.");
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    EXPECT_FALSE(fenetre->Modifie);

    // 14:00 in row 1, then a block of rows 1 to 3 and a step of 15 typed in the queued input box:
    // rows 2 and 3 get 14:15 and 14:30, and the step is kept as PasHoraire.
    taper(g(), 3, 1, "14:00");
    fenetre->Modifie = false;
    g().definirCelluleActive(3, 1);
    g().selectionnerBloc(Plage::bloc(3, 1, 3, 3));
    DialoguesDuTest().prevoirSaisie("15");
    cliquer(fenetre->bt[3]);
    EXPECT_EQ(g().texte(3, 2), "14:15");
    EXPECT_EQ(g().texte(3, 3), "14:30");
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::PasHoraire), 15);
    EXPECT_TRUE(fenetre->Modifie);

    // A refusal keeps earlier changes marked.
    g().effacerSelection();
    cliquer(fenetre->bt[3]);
    EXPECT_TRUE(fenetre->Modifie);
}

TEST_F(PersoEcran, LesBoutonsQuiQuittentDemandentDEnregistrerDAbord)
{
    creer(1, 2, 4);
    // One fake screen for each window the buttons can open, so a click opens none of the real
    // ones.
    std::vector<std::unique_ptr<EcranFactice>> ecrans;
    for (const char* nom : {"Requete", "Buteurs2", "FCLASS", "LesGroupes", "optld", "Chrono"})
        ecrans.push_back(std::make_unique<EcranFactice>(QString::fromUtf8(nom)));
    ouvrir();
    struct Cas
    {
        int bouton;
        bool demande;
    };
    // Buttons 6, 11, 12 and 14 ask whether to save first; 9, 10 and 13 leave without asking.
    for (const Cas& k : {Cas{6, true}, Cas{11, true}, Cas{12, true}, Cas{14, true}, Cas{9, false}, Cas{10, false},
                         Cas{13, false}}) {
        SCOPED_TRACE(k.bouton);
        ASSERT_TRUE(fenetre->bt[k.bouton]->isEnabled());
        // Modifie is set before every click, so only the button decides whether the question
        // comes.
        fenetre->Modifie = true;
        DialoguesDuTest().viderJournal();
        if (k.demande)
            DialoguesDuTest().prevoirReponse(Reponse::Non);
        cliquer(fenetre->bt[k.bouton]);
        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        const bool demande = std::any_of(boites.begin(), boites.end(), [](const DialogueAffiche& d) {
            return d.texte == "Des changements n'ont pas été validés.\r\nVoulez-vous les enregistrer ?"
                   && d.titre == "Enregistrer" && d.icone == Icone::Question;
        });
        EXPECT_EQ(demande, k.demande);
    }
    // The clock flags are cleared, the fake screens destroyed and the ranking screens installed
    // again, before the close below.
    ChronoCharge = false;
    ChronoVisible = false;
    ecrans.clear();
    InstallerEcransClassements();

    // Closing with No: no match file changes, the grid's place is kept.
    taper(g(), 5, 3, "2");
    g().definirCelluleActive(11, 4);
    const QByteArray avant = matchs();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    fermer();
    EXPECT_EQ(matchs(), avant);
    EXPECT_FALSE(QFileInfo(c->fichier("GPerso.SS7")).exists());
    const Parametres p = c->parametresSurDisque();
    EXPECT_EQ(p.entier(Parametres::ColonnePerso), 11);
    EXPECT_EQ(p.entier(Parametres::LignePerso), 4);
    // Position kept: column 11, row 4, first visible row 1.
    EXPECT_EQ(p.entier(Parametres::PremiereLignePerso), 1);
}

TEST_F(PersoEcran, ImprimerDonneLaGrilleEtSesTitres)
{
    creer(1, 2, 4);
    int numero = 0;
    QString titre1, titre2;
    Grille* grille = nullptr;
    // The print screen records the globals the window sets before opening it.
    EcranFactice imprit2(QStringLiteral("Imprit2"), [&] {
        numero = NumPrefImpression;
        titre1 = TitreImpression1;
        titre2 = TitreImpression2;
        grille = GrilleCourante.data();
    });
    ouvrir();
    cliquer(fenetre->bt[2]);
    EXPECT_EQ(imprit2.ouvertures, 1);
    // Print settings number 19, the competition's name as the first title, "Matchs de Classement"
    // as the second, and the window's own grid as the grid to print.
    EXPECT_EQ(numero, 19);
    EXPECT_EQ(titre1, NomCompetition);
    EXPECT_FALSE(titre1.isEmpty());
    EXPECT_EQ(titre2, "Matchs de Classement");
    EXPECT_EQ(grille, fenetre->G1);
    EXPECT_FALSE(fenetre->Modifie);
}

TEST_F(PersoEcran, UnGroupeAQuiIlManqueUneLigneNEstPasEnregistre)
{
    creer(1, 2, 4);
    ouvrir();
    // Rows 3 and 4 (the second matches of groups 1 and 2) go, the block's
    // first row first, whatever row is active.
    g().definirCelluleActive(2, 4);
    g().selectionnerBloc(Plage::bloc(2, 3, 4, 4));
    fenetre->BtC_Click(3);
    ASSERT_EQ(g().nombreLignes(), 10);
    EXPECT_EQ(g().texte(4, 3), TexteUtile(c->lireMatch(1, 3).EquipeA));
    EXPECT_TRUE(fenetre->Modifie);

    const QByteArray avant = matchs();
    DialoguesDuTest().viderJournal();
    cliquer(fenetre->bt[0]);
    // Group 1 is left with 5 rows of its 6. The save is refused, no match file changes, and no
    // custom grid is written.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Le groupe n° 1 n'a que 5 ligne(s)"));
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    EXPECT_EQ(matchs(), avant);
    EXPECT_FALSE(QFileInfo(c->fichier("GPerso.SS7")).exists());

    // An inserted empty row belongs to no group and is never written.
    fenetre->BarreOutils(1);
    ASSERT_EQ(g().nombreLignes(), 12);
    fenetre->Modifie = true;
    cliquer(fenetre->bt[0]);
    const QByteArray enregistres = matchs();
    g().definirCelluleActive(2, 1);
    // BtC_Click(2) inserts an empty row above row 1. The empty row has no group, and row 2 holds
    // group 1's first match.
    fenetre->BtC_Click(2);
    ASSERT_EQ(g().nombreLignes(), 13);
    EXPECT_EQ(g().texte(1, 1), "");
    EXPECT_EQ(g().texte(1, 2), "1");
    // The save writes the same match files, ignoring the empty row, and now writes GPerso.SS7.
    cliquer(fenetre->bt[0]);
    EXPECT_EQ(matchs(), enregistres);
    EXPECT_TRUE(QFileInfo(c->fichier("GPerso.SS7")).isFile());
}

TEST_F(PersoEcran, LaRemiseAZeroGardeLaConceptionEtDemandeAvantDeRemplacer)
{
    creer(1, 2, 4);
    ouvrir();
    // A shaped grid saved: a caption renamed, a column hidden.
    DialoguesDuTest().prevoirSaisie("Horaires");
    // Header sections count from 0, so section 2 is grid column 3. A right click there renames its
    // caption to the queued "Horaires".
    QTest::mouseClick(g().horizontalHeader()->viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(g().horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(g().texte(3, 0), "Horaires");
    EXPECT_TRUE(fenetre->Modifie);
    g().definirCelluleActive(10, 1);
    // BtC_Click(1) hides the active column, 10.
    fenetre->BtC_Click(1);
    EXPECT_TRUE(g().colonneMasquee(10));
    cliquer(fenetre->bt[0]);
    fermer();

    // Opened again: the saved grid; a reset goes back to the design.
    ouvrir();
    EXPECT_EQ(g().texte(3, 0), "Horaires");
    EXPECT_TRUE(g().colonneMasquee(10));
    // bt[6] returns to the design: the caption "Hor." and column 10 shown again. The grid is
    // marked changed and flagged as new.
    cliquer(fenetre->bt[6]);
    EXPECT_EQ(g().texte(3, 0), "Hor.");
    EXPECT_FALSE(g().colonneMasquee(10));
    EXPECT_TRUE(fenetre->Modifie);
    EXPECT_TRUE(fenetre->GrilleNeuve);
    // Saving asks before the custom grid is replaced; No keeps it.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    // The save asks before replacing the saved custom grid; No keeps it.
    cliquer(fenetre->bt[0]);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Une grille personnalisée a déjà été enregistrée"));
    // The cancel brings the saved grid back, unchanged.
    cliquer(fenetre->bt[1]);
    EXPECT_EQ(g().texte(3, 0), "Horaires");
    EXPECT_FALSE(fenetre->Modifie);
}

TEST_F(PersoEcran, DesLignesEnMoinsFontProposerDeReconstruire)
{
    creer(1, 2, 4);
    ouvrir();
    // Row 12 is deleted and the 11-row grid saved by hand as the custom grid, one row short of the
    // 12 matches.
    g().definirCelluleActive(2, 12);
    fenetre->BtC_Click(3);
    ASSERT_EQ(g().nombreLignes(), 11);
    g().enregistrer(c->fichier("GPerso.SS7"));
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    // Reloading finds fewer rows than matches and offers to rebuild, with button 1 as the default.
    // Yes rebuilds 12 rows from the match files and saves them.
    cliquer(fenetre->bt[1]);
    const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_FALSE(boites.isEmpty());
    EXPECT_TRUE(boites.first().texte.startsWith("Le nombre de rencontres de la grille personnalisée"));
    EXPECT_EQ(boites.first().boutonParDefaut, 1);
    // Yes: rebuilt from the match files and saved.
    EXPECT_EQ(g().nombreLignes(), 12);
    EXPECT_FALSE(fenetre->Modifie);
    Grille enregistree;
    enregistree.charger(c->fichier("GPerso.SS7"));
    EXPECT_EQ(enregistree.nombreLignes(), 12);
}

TEST_F(PersoEcran, UneEquipeDeLaListeSurUnAutreGroupeDemandePuisMarqueLaGrille)
{
    creer(1, 3, 4);
    ouvrir();
    QListWidget& lc = *fenetre->Lc;
    lc.setCurrentRow(4);   // the first team of group 2
    const QString nom = lc.currentItem()->text();
    // The target, column 9 of row 3, is team B of a group 3 match.
    fenetre->LancerGlisser = [&](QWidget* source) {
        const QPoint cible = g().rectangleCellule(9, 3).center();
        fenetre->G1_DragOver(source, cible);
        fenetre->G1_DragDrop(source, cible);
    };
    // bt[8] shows the team list panel cad1.
    cliquer(fenetre->bt[8]);
    ASSERT_TRUE(fenetre->cad1->isVisible());
    // Yes answers the question about dropping a group 2 team on a group 3 row.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    const QPoint depart = lc.visualItemRect(lc.currentItem()).center();
    QTest::mousePress(lc.viewport(), Qt::LeftButton, Qt::NoModifier, depart);
    QMouseEvent deplacement(QEvent::MouseMove, depart + QPoint(20, 20), lc.viewport()->mapToGlobal(depart),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lc.viewport(), &deplacement);
    QTest::mouseRelease(lc.viewport(), Qt::LeftButton, Qt::NoModifier, depart + QPoint(20, 20));
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(
        QStringLiteral("Vous inscrivez \"%1\" qui est du groupe n° 2 sur une ligne correspondant au groupe n° 3").arg(nom)));
    EXPECT_EQ(g().texte(9, 3), nom);
    EXPECT_TRUE(fenetre->Modifie);

    // Alt + press: the name goes into the active team cell, then on to the
    // next team cell (from the last row's second team to row 1).
    g().definirCelluleActive(9, g().nombreLignes());
    lc.setCurrentRow(0);
    QTest::keyPress(lc.viewport(), Qt::Key_Alt);
    QTest::mousePress(lc.viewport(), Qt::LeftButton, Qt::AltModifier, lc.visualItemRect(lc.item(0)).center());
    QTest::mouseRelease(lc.viewport(), Qt::LeftButton, Qt::AltModifier, lc.visualItemRect(lc.item(0)).center());
    QTest::keyRelease(lc.viewport(), Qt::Key_Alt);
    EXPECT_EQ(g().texte(9, g().nombreLignes()), lc.item(0)->text());
    EXPECT_EQ(g().colonneActive(), 4);
    EXPECT_EQ(g().ligneActive(), 1);
}

TEST_F(PersoEcran, AutoRefuseDesQuUnScoreEstInscrit)
{
    creer(1, 2, 4);
    // A single initial score in group 2's third record is enough to refuse "Auto".
    c->match(2, 3, [](FicheMatch& f) { f.ScoreInitialB = "0"; });
    ouvrir();
    const QByteArray avant = matchs();
    cliquer(fenetre->xpButton1);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Le groupe n° 2 a déjà des scores inscrits"));
    EXPECT_EQ(matchs(), avant);

    // In the cup modes the command is not offered.
    for (int mode : {4, 6}) {
        creer(mode, 4, 4);
        ouvrir();
        EXPECT_FALSE(fenetre->xpButton1->isEnabled()) << mode;
    }
}

TEST_F(PersoEcran, AutoReagenceLesRencontresParTours)
{
    creer(1, 3, 4);
    // Pairings muddled by hand, officials typed.
    for (int k = 1; k <= 6; ++k)
        c->match(2, k, [&](FicheMatch& f) {
            f.EquipeA = "X";
            f.EquipeB = "Y";
            f.NumeroMatch() = 0;
            f.Arbitre = QStringLiteral("Arbitre %1").arg(k);
        });
    ouvrir();
    // Yes to the confirmation, whose default button is 1.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    cliquer(fenetre->xpButton1);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().boutonParDefaut, 1);
    QSet<QString> paires;
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const FicheMatch f = c->lireMatch(2, k);
        // Matches are numbered across groups in turn: with three groups, group 2's k-th match is 2
        // + (k - 1) * 3, so k = 3 gives 8.
        EXPECT_EQ(f.Numeros[1], 2 + (k - 1) * 3);
        // Referees stay with their record, whatever pairing it gets.
        EXPECT_EQ(TexteUtile(f.Arbitre), QStringLiteral("Arbitre %1").arg(k));
        EXPECT_NE(TexteUtile(f.EquipeA), "X");
        QStringList p = {TexteUtile(f.EquipeA), TexteUtile(f.EquipeB)};
        p.sort();
        // Pairs are sorted before joining, so A|B and B|A count once; six distinct pairs means
        // each pairing of four teams appears once.
        paires.insert(p.join(u'|'));
        EXPECT_EQ(g().texte(4, ligneDe(2, k)), TexteUtile(f.EquipeA));
    }
    EXPECT_EQ(paires.size(), 6);
    // No team plays twice in a round.
    for (int tour = 0; tour < 3; ++tour) {
        QSet<QString> equipes;
        // Records 2t+1 and 2t+2 form round t, and the two matches of a round must cover all four
        // teams.
        for (int k = 2 * tour + 1; k <= 2 * tour + 2; ++k) {
            equipes.insert(TexteUtile(c->lireMatch(2, k).EquipeA));
            equipes.insert(TexteUtile(c->lireMatch(2, k).EquipeB));
        }
        EXPECT_EQ(equipes.size(), 4) << tour;
    }
    // Group 1's second match is numbered 1 + 3 = 4 by the same rule.
    EXPECT_EQ(c->lireMatch(1, 2).Numeros[1], 4);
    EXPECT_FALSE(fenetre->Modifie);
}

TEST_F(PersoEcran, AutoEcritLesMatchsRetour)
{
    struct Cas
    {
        int equipes;
        bool allerRetour;
        int matchs;
    };
    // Five teams in single legs give 10 matches; four teams home and away give 12.
    for (const Cas& k : {Cas{5, false, 10}, Cas{4, true, 12}}) {
        SCOPED_TRACE(k.equipes);
        DescriptionEssai d;
        d.groupes = 2;
        d.equipes = k.equipes;
        d.allerRetour = k.allerRetour;
        creer(d);
        ASSERT_EQ(c->nombreMatchs(1), k.matchs);
        // Called without any window, straight on the files; the match count must not change.
        ReagencerRencontres();
        ASSERT_EQ(c->nombreMatchs(1), k.matchs);
        QSet<QString> paires;
        for (int r = 1; r <= k.matchs; ++r) {
            const FicheMatch f = c->lireMatch(1, r);
            // Ordered A|B pairs, so a return leg counts apart from its first leg.
            paires.insert(TexteUtile(f.EquipeA) + u'|' + TexteUtile(f.EquipeB));
            EXPECT_FALSE(TexteUtile(f.EquipeA).isEmpty());
        }
        EXPECT_EQ(paires.size(), k.matchs);
        if (k.allerRetour)
            for (int r = 1; r <= 6; ++r) {
                // Return leg r + 6 has as home team the away team of match r, and is numbered r +
                // 6.
                EXPECT_EQ(TexteUtile(c->lireMatch(1, r + 6).EquipeA), TexteUtile(c->lireMatch(1, r).EquipeB));
                EXPECT_EQ(c->lireMatch(1, r + 6).Numeros[1], r + 6);
            }
        EXPECT_EQ(GroupeCourant, 1);
    }
}

TEST_F(PersoEcran, LesOptionsSEcriventAuRelachementDeLaSouris)
{
    creer(1, 2, 4);
    // A match grid is created and not shown. Its non-zero-initial-scores box must follow the
    // option set here; it is deleted once checked.
    auto* j = new jx;   // the match grid, made but not shown
    ouvrir();
    // bt[7] shows the options panel cad.
    cliquer(fenetre->bt[7]);
    ASSERT_TRUE(fenetre->cad->isVisible());
    EXPECT_FALSE(fenetre->ChkV->isChecked());
    EXPECT_FALSE(fenetre->Bloq[0]->isVisible());

    // Non-zero initial scores: slot 80 written, the match grid's box follows.
    cliquer(fenetre->ChkSI);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::ScoresInitiauxNonNuls), 1);
    EXPECT_TRUE(j->ChkSI.coche());
    EXPECT_TRUE(j->ChkSI->isChecked());
    delete j;

    // Direct entry: slot 14 written at once.
    const bool direct = fenetre->Chkb->isChecked();
    cliquer(fenetre->Chkb);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::SaisieDirectePerso), direct ? 0 : 1);

    // Drag and drop with the space bar: the pointer follows, the slot not.
    fenetre->Chk->setFocus();
    QTest::keyClick(fenetre->Chk, Qt::Key_Space);
    EXPECT_TRUE(fenetre->Chk->isChecked());
    EXPECT_EQ(fenetre->StylePointeur, 0);
    EXPECT_EQ(TamponParametres.entier(Parametres::GlisserDeposerPerso), 0);
    cliquer(fenetre->Chk);
    cliquer(fenetre->Chk);
    EXPECT_EQ(TamponParametres.entier(Parametres::GlisserDeposerPerso), 1);

    // The lock: the folder's marker, the banners, the box in red.
    cliquer(fenetre->ChkV);
    EXPECT_TRUE(CompetitionVerrouillee);
    EXPECT_TRUE(DossierVerrouille(c->dossier()));
    EXPECT_TRUE(fenetre->Bloq[0]->isVisible());
    EXPECT_TRUE(fenetre->Bloq[1]->isVisible());
    cliquer(fenetre->ChkV);
    EXPECT_FALSE(CompetitionVerrouillee);
    EXPECT_FALSE(DossierVerrouille(c->dossier()));
    EXPECT_FALSE(fenetre->Bloq[1]->isVisible());

    // The clock: its colours in slots 9 (background) and 10 (text).
    DialoguesDuTest().prevoirCouleur(CouleurRVB(0, 0, 255));
    cliquer(fenetre->CoulF);
    DialoguesDuTest().prevoirCouleur(std::nullopt);
    cliquer(fenetre->CoulT);
    ParametresGeneraux p;
    // The general parameters are read back from the program's file: its first
    // ParametresGeneraux::Longueur bytes.
    DecoderEnregistrement(p, LireFichierJx(CheminDansProgramme("ParaM_2.XKV")).left(ParametresGeneraux::Longueur));
    EXPECT_EQ(p.entier(ParametresGeneraux::HorlogePersoCouleurFond), CouleurRVB(0, 0, 255));
    EXPECT_EQ(p.entier(ParametresGeneraux::HorlogePersoCouleurTexte), CouleurRVB(255, 255, 255));
    // A right click hides it and remembers it.
    QTest::mouseClick(fenetre->Heure, Qt::RightButton);
    EXPECT_FALSE(fenetre->Heure->isVisible());
    EXPECT_FALSE(fenetre->ChkHC->isChecked());
    EXPECT_EQ(TamponParametresGeneraux.entier(ParametresGeneraux::HorlogePersoVisible), 0);
    cliquer(fenetre->ChkHC);
    EXPECT_TRUE(fenetre->Heure->isVisible());
}

TEST_F(PersoEcran, UneCompetitionVerrouilleeSeMontreDansLaCaseEtLesBandeaux)
{
    creer(1, 2, 4);
    // The competition is locked before opening: banner 1 shows at once, and the panel's lock box
    // is checked.
    PoserVerrou(c->dossier());
    CompetitionVerrouillee = true;
    ouvrir();
    EXPECT_TRUE(fenetre->Bloq[1]->isVisible());
    cliquer(fenetre->bt[7]);
    EXPECT_TRUE(fenetre->ChkV->isChecked());
    EXPECT_TRUE(fenetre->Bloq[0]->isVisible());
    // Saving asks the lock question; No writes nothing and forgets the changes.
    taper(g(), 5, 1, "1");
    const QByteArray avant = matchs();
    // No to the lock question: nothing is written, and the changes are dropped.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    cliquer(fenetre->bt[0]);
    EXPECT_EQ(matchs(), avant);
    EXPECT_FALSE(fenetre->Modifie);
}

TEST_F(PersoEcran, VerrouilleeDeuxNonNEcriventRien)
{
    // Both answers run the same steps, each in a new competition.
    for (const Reponse r : {Reponse::Non, Reponse::Oui}) {
        SCOPED_TRACE(r == Reponse::Oui ? "Oui" : "Non");
        creer(1, 2, 4);
        PoserVerrou(c->dossier());
        CompetitionVerrouillee = true;
        // A snapshot of the whole folder before opening, compared after the window has closed.
        const auto avant = InstantaneCompetition(c->dossier());
        ouvrir();
        // "Auto" answered No, then a score typed and "Validation
        // (Enregistrement)" answered; the window closed.
        DialoguesDuTest().prevoirReponse(Reponse::Non);
        // "Auto" on a locked competition asks first, and is answered No.
        cliquer(fenetre->xpButton1);
        // Yes is asked twice: by the button, then by the save.
        if (r == Reponse::Oui)
            DialoguesDuTest().prevoirReponses({r, r});
        else
            DialoguesDuTest().prevoirReponse(r);
        taper(g(), 5, 1, "3");
        cliquer(fenetre->bt[0]);
        fermer();
        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        ASSERT_GE(boites.size(), 2) << DialoguesDuTest().resume().toStdString();
        // Every box shown mentions "Consultation uniquement".
        for (const DialogueAffiche& b : boites)
            EXPECT_TRUE(b.texte.contains("Consultation uniquement")) << b.texte.toStdString();
        const QStringList changes = DifferencesInstantanes(avant, InstantaneCompetition(c->dossier()));
        // With No, not one file of the folder changed. With Yes, the custom grid is added and the
        // score stored.
        if (r == Reponse::Non) {
            EXPECT_EQ(changes, QStringList());
        } else {
            EXPECT_TRUE(changes.contains("+ /GPerso.SS7")) << changes.join(" ").toStdString();
            EXPECT_EQ(TexteUtile(c->lireMatch(1, 1).ScoreFinalA), "3");
        }
    }
}

TEST_F(PersoEcran, UnRenommageAilleursRechargeLaGrilleAuRetour)
{
    creer(1, 2, 4);
    ouvrir();
    const QString ancien = g().texte(4, 1);
    const FicheMatch f = c->lireMatch(1, 1);
    // Group 1's first match is renamed in the file while the window shows the old name.
    c->match(1, 1, [](FicheMatch& m) { m.EquipeA = "Nouveau nom"; });
    // Another screen of the program, where the rename was made.
    QWidget autre;
    // A plain widget named LesGroupes is activated, so the match-order window loses the focus.
    autre.setObjectName(QStringLiteral("LesGroupes"));
    autre.show();
    autre.activateWindow();
    (void)QTest::qWaitForWindowActive(&autre);
    // The reload flag is raised while the other widget is active. Activating the window again
    // reloads its grid and clears the flag.
    PersoARafraichir = true;
    fenetre->activateWindow();
    (void)QTest::qWaitForWindowActive(fenetre.get());
    EXPECT_FALSE(PersoARafraichir);
    EXPECT_EQ(g().texte(4, 1), "Nouveau nom");
    EXPECT_NE(ancien, "Nouveau nom");
    (void)f;
}

TEST_F(PersoEcran, UnCompteurQueLeFichierNePeutTenirNEcritRien)
{
    creer(1, 2, 4);
    ouvrir();
    // A value come from elsewhere than typing (an import, a copy).
    g().definirTexte(12, 3, "99999");
    taper(g(), 5, 1, "2");
    const QByteArray avant = matchs();
    // The save fails with an error box. No match file changes, no custom grid is written, and the
    // changes stay marked.
    cliquer(fenetre->bt[0]);
    EXPECT_EQ(matchs(), avant);
    ASSERT_GE(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Une erreur est survenue lors de l'enregistrement"));
    EXPECT_FALSE(QFileInfo(c->fichier("GPerso.SS7")).exists());
    EXPECT_TRUE(fenetre->Modifie);
}

TEST_F(PersoEcran, UneCelluleGlisseeSEchangeAvecCelleDeLaMemeColonne)
{
    creer(1, 2, 4);
    c->match(1, 1, [](FicheMatch& f) { f.Arbitre = "Arbitre Un"; });
    c->match(1, 2, [](FicheMatch& f) { f.Arbitre = "Arbitre Deux"; });
    options([](Parametres& p) { p.fixerEntier(Parametres::GlisserDeposerPerso, 1); });
    ouvrir();
    // The cell's background colour is kept, to show that a swap moves text, not formatting.
    const qint32 fond = g().couleurFond(11, 1);
    // A drag from row 1 to row 3 in column 11 swaps the two referees.
    glisser(11, 1, 11, 3, false);
    EXPECT_EQ(g().texte(11, 1), "Arbitre Deux");
    EXPECT_EQ(g().texte(11, 3), "Arbitre Un");
    EXPECT_EQ(g().couleurFond(11, 1), fond);
    EXPECT_TRUE(fenetre->Modifie);

    // On another column nothing is dropped.
    fenetre->Modifie = false;
    // Dropped on column 10, nothing moves and nothing is marked.
    glisser(11, 1, 10, 3, false);
    EXPECT_EQ(g().texte(11, 1), "Arbitre Deux");
    EXPECT_EQ(g().texte(10, 3), "");
    EXPECT_EQ(g().couleurFond(11, 1), fond);
    EXPECT_FALSE(fenetre->Modifie);

    // A team of group 1 dropped on a team of group 2 asks first.
    const QString a = g().texte(4, 1), b = g().texte(4, 2);
    // Team A of group 1 dropped on team A of group 2: the question is asked, and No leaves both
    // names.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    glisser(4, 1, 4, 2, false);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("qui est du groupe n° 1 sur une ligne correspondant au groupe n° 2"));
    EXPECT_EQ(g().texte(4, 1), a);
    EXPECT_EQ(g().texte(4, 2), b);
}

TEST_F(PersoEcran, UnClicDroitSurUneEquipeMontrePuisFiltreSesMatchs)
{
    creer(1, 2, 4);
    ouvrir();
    const QString equipe = g().texte(4, 1);
    int matchs = 0;
    // With four teams per group, the team in row 1 plays 3 matches, in column 4 or column 9.
    for (int r = 1; r <= g().nombreLignes(); ++r)
        matchs += (g().texte(4, r) == equipe || g().texte(9, r) == equipe) ? 1 : 0;
    ASSERT_EQ(matchs, 3);
    // A right click selects its 3 rows as separate blocks without hiding any.
    cliquerAvec(g(), 4, 1, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(g().nombreBlocsSelectionnes(), 3);
    EXPECT_FALSE(fenetre->LignesFiltrees);
    EXPECT_FALSE(fenetre->Modifie);

    // Ctrl + right click hides every other row and raises LignesFiltrees.
    cliquerAvec(g(), 4, 1, Qt::ControlModifier, Qt::RightButton);
    int montrees = 0;
    for (int r = 1; r <= g().nombreLignes(); ++r)
        montrees += g().ligneMasquee(r) ? 0 : 1;
    EXPECT_EQ(montrees, 3);
    EXPECT_TRUE(fenetre->LignesFiltrees);
    // Saving shows every row again.
    cliquer(fenetre->bt[0]);
    for (int r = 1; r <= g().nombreLignes(); ++r)
        EXPECT_FALSE(g().ligneMasquee(r)) << r;
    EXPECT_FALSE(fenetre->LignesFiltrees);
}

TEST_F(PersoEcran, UnNumeroDeGroupeChangeEstDemandeDeuxFois)
{
    creer(1, 2, 4);
    ouvrir();
    struct Cas
    {
        std::initializer_list<Reponse> reponses;
        QString apres;
        bool modifie;
        int questions;
    };
    // Two Yes answers change the group and mark the grid. Yes then No, or a first No, put back "1"
    // unmarked; the first No asks only once.
    for (const Cas& k : {Cas{{Reponse::Oui, Reponse::Oui}, "2", true, 2}, Cas{{Reponse::Oui, Reponse::Non}, "1", false, 2},
                         Cas{{Reponse::Non}, "1", false, 1}}) {
        SCOPED_TRACE(k.apres.toStdString() + std::to_string(k.questions));
        fenetre->BarreOutils(1);
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponses(k.reponses);
        taper(g(), 1, 1, "2");
        EXPECT_EQ(g().texte(1, 1), k.apres);
        EXPECT_EQ(fenetre->Modifie, k.modifie);
        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        ASSERT_EQ(boites.size(), k.questions);
        EXPECT_TRUE(boites[0].texte.startsWith("La colonne 1 porte le numéro du groupe"));
        // The first question carries help context 50.
        EXPECT_EQ(boites[0].contexteAide, 50);
        if (k.questions == 2) {
            EXPECT_TRUE(boites[1].texte.startsWith("Les rencontres sont enregistrées dans le groupe"));
        }
    }
    // After F8 the second question is no longer asked.
    fenetre->BarreOutils(1);
    // F8 sets a static flag of the class, which then skips the second question. It is reset at the
    // end, since it outlives the window.
    QTest::keyClick(&g(), Qt::Key_F8);
    EXPECT_TRUE(perso::SansControleGroupe);
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    taper(g(), 1, 1, "2");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(g().texte(1, 1), "2");
    perso::SansControleGroupe = false;
}

TEST_F(PersoEcran, UnFormatDonneSonGenreAuBlocEtSeMontre)
{
    creer(1, 2, 4);
    ouvrir();
    cliquer(fenetre->bt[7]);
    ASSERT_TRUE(fenetre->cad->isVisible());
    // Clicking a time cell checks and bolds Op[3], the button of its current format.
    cliquerCellule(g(), 3, 1);
    EXPECT_TRUE(fenetre->Op[3]->isChecked());
    EXPECT_TRUE(fenetre->Op[3]->font().bold());
    g().selectionnerBloc(Plage::bloc(3, 1, 3, 3));
    // Op[2] makes the block (rows 1 to 3) dates; row 4 stays text. The bold moves to the button
    // clicked.
    cliquer(fenetre->Op[2]);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(g().genre(3, r), GenreCellule::Date) << r;
    EXPECT_EQ(g().genre(3, 4), GenreCellule::Texte);
    EXPECT_TRUE(fenetre->Op[2]->font().bold());
    EXPECT_FALSE(fenetre->Op[0]->font().bold());
    cliquer(fenetre->Op[0]);
    EXPECT_EQ(g().genre(3, 2), GenreCellule::Texte);
    EXPECT_TRUE(fenetre->Op[0]->font().bold());
    EXPECT_FALSE(fenetre->Op[2]->font().bold());

    // "Afficher les colonnes masquées" is offered only with a hidden column.
    EXPECT_FALSE(fenetre->BtC[6]->isVisible());
    // BtC[1] hides column 16. The panel is then closed and reopened, after which "show hidden
    // columns" is offered; using it shows the column and hides the button.
    g().definirCelluleActive(16, 1);
    cliquer(fenetre->BtC[1]);
    EXPECT_TRUE(g().colonneMasquee(16));
    cliquer(fenetre->bt[7]);
    cliquer(fenetre->bt[7]);
    EXPECT_TRUE(fenetre->BtC[6]->isVisible());
    cliquer(fenetre->BtC[6]);
    EXPECT_FALSE(g().colonneMasquee(16));
    EXPECT_FALSE(fenetre->BtC[6]->isVisible());
}

TEST_F(PersoEcran, RecopierVersLeBasEtSupprimerMarquentLaGrille)
{
    creer(1, 2, 4);
    ouvrir();
    g().definirTexte(10, 1, "Stade");
    g().definirCelluleActive(10, 1);
    // bt[4] copies row 1's "Stade" down through row 4, the block's end; row 5 stays empty.
    g().selectionnerBloc(Plage::bloc(10, 1, 10, 4));
    cliquer(fenetre->bt[4]);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(g().texte(10, r), "Stade") << r;
    EXPECT_EQ(g().texte(10, 5), "");
    EXPECT_TRUE(fenetre->Modifie);

    fenetre->Modifie = false;
    g().definirCelluleActive(10, 2);
    g().selectionnerBloc(Plage::bloc(10, 2, 10, 3));
    // Delete clears only the block's rows 2 and 3.
    touche(g(), Qt::Key_Delete);
    EXPECT_EQ(g().texte(10, 2), "");
    EXPECT_EQ(g().texte(10, 3), "");
    EXPECT_EQ(g().texte(10, 4), "Stade");
    EXPECT_TRUE(fenetre->Modifie);
}

// The rows a search hid (Ctrl + right click on a team) take nothing from a
// fill down or a Delete over a block that spans them: on screen, and in
// their records once saved.
TEST_F(PersoEcran, RecopierEtSupprimerPassentLesLignesFiltrees)
{
    creer(1, 2, 4);
    // Every match starts with terrain "Nord", so any row that the fill or the Delete reaches is
    // visible.
    for (int gr = 1; gr <= 2; ++gr)
        for (int k = 1; k <= 6; ++k)
            c->match(gr, k, [](FicheMatch& f) { f.Terrain = QStringLiteral("Nord"); });
    ouvrir();
    // Ctrl + right click on row 1's team A keeps only its 3 matches visible, with hidden rows
    // between them.
    cliquerAvec(g(), ColPerso::EquipeA, 1, Qt::ControlModifier, Qt::RightButton);
    QVector<int> montrees;
    for (int r = 1; r <= g().nombreLignes(); ++r)
        if (!g().ligneMasquee(r))
            montrees << r;
    ASSERT_EQ(montrees.size(), 3);
    ASSERT_GT(montrees.last() - montrees.first(), 2) << "hidden rows between the rows shown";
    // Where each row's record is.
    std::map<int, std::pair<int, int>> fiche;
    for (const auto& [gr, lignes] : LignesParGroupe(g()))
        for (int k = 1; k <= lignes.size(); ++k)
            fiche[lignes[k - 1]] = {gr, k};

    // "Stade" typed in the first row shown, the block stretched down to the
    // last by Shift + Down, then « Recopier vers le bas ».
    taper(g(), ColPerso::Terrain, montrees.first(), "Stade");
    g().definirCelluleActive(ColPerso::Terrain, montrees.first());
    // Shift + Down moves over visible rows only, so two steps stretch the block from the first
    // shown row to the last.
    QTest::keyPress(&g(), Qt::Key_Shift);
    QTest::keyClick(&g(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&g(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(&g(), Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_EQ(g().blocSelectionne(), Plage::bloc(ColPerso::Terrain, montrees.first(), ColPerso::Terrain, montrees.last()));
    // The fill reaches only the shown rows; the hidden rows inside the block keep "Nord".
    cliquer(fenetre->bt[4]);
    for (int r = montrees.first(); r <= montrees.last(); ++r)
        EXPECT_EQ(g().texte(ColPerso::Terrain, r), montrees.contains(r) ? "Stade" : "Nord") << r;
    cliquer(fenetre->bt[0]);
    for (const auto& [r, gk] : fiche)
        EXPECT_EQ(TexteUtile(c->lireMatch(gk.first, gk.second).Terrain), montrees.contains(r) ? "Stade" : "Nord")
            << r;

    // The same block, filtered again, cleared by Delete.
    cliquerAvec(g(), ColPerso::EquipeA, montrees.first(), Qt::ControlModifier, Qt::RightButton);
    ASSERT_TRUE(g().ligneMasquee(montrees.first() + 1));
    g().definirCelluleActive(ColPerso::Terrain, montrees.first());
    QTest::keyPress(&g(), Qt::Key_Shift);
    QTest::keyClick(&g(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&g(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(&g(), Qt::Key_Shift, Qt::ShiftModifier);
    touche(g(), Qt::Key_Delete);
    for (int r = montrees.first(); r <= montrees.last(); ++r)
        EXPECT_EQ(g().texte(ColPerso::Terrain, r), montrees.contains(r) ? "" : "Nord") << r;
    cliquer(fenetre->bt[0]);
    for (const auto& [r, gk] : fiche)
        EXPECT_EQ(TexteUtile(c->lireMatch(gk.first, gk.second).Terrain), montrees.contains(r) ? "" : "Nord") << r;
}

TEST_F(PersoEcran, DesScoresInitiauxNonNulsSontDemandesAvantLEnregistrement)
{
    creer(1, 2, 4);
    options([](Parametres& p) { p.fixerEntier(Parametres::SaisieDirectePerso, 0); });
    ouvrir();
    ASSERT_FALSE(fenetre->ChkSI->isChecked());
    // Initial scores 2-1 on row 2 (group 2's first record) while non-zero initial scores are off.
    taper(g(), 7, 2, "2");
    taper(g(), 8, 2, "1");
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    cliquer(fenetre->bt[0]);
    // Before saving, the question names the score, the row and both teams. No clears the cell and
    // stores no initial score and no shoot-out flag.
    ASSERT_GE(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche q = DialoguesDuTest().journal(GenreDialogue::Message).first();
    EXPECT_TRUE(q.texte.startsWith(QStringLiteral("Vous avez inscrit 2-1   (Ligne 2  - %1 contre %2)")
                                       .arg(g().texte(4, 2), g().texte(9, 2))));
    EXPECT_EQ(q.icone, Icone::Question);
    EXPECT_EQ(g().texte(7, 2), "");
    EXPECT_EQ(TexteUtile(c->lireMatch(2, 1).ScoreInitialA), "");
    EXPECT_EQ(TexteUtile(c->lireMatch(2, 1).TirsAuBut), "");
}

TEST_F(PersoEcran, UnBlocTrieSurLaColonneCliqueeMarqueLaGrille)
{
    creer(1, 2, 4);
    ouvrir();
    // Times 11:00 to 14:00 down rows 1 to 4.
    for (int r = 1; r <= 4; ++r)
        g().definirTexte(3, r, QStringLiteral("1%1:00").arg(r));
    const QString equipe4 = g().texte(4, 4);
    g().definirCelluleActive(3, 1);
    g().selectionnerBloc(Plage::bloc(3, 1, 3, 4));
    // A right click inside the selected block, on column 3, sorts the block by that column.
    cliquerAvec(g(), 3, 2, Qt::NoModifier, Qt::RightButton);
    // First sort descending, whole rows.
    EXPECT_EQ(g().texte(3, 1), "14:00");
    EXPECT_EQ(g().texte(4, 1), equipe4);
    EXPECT_TRUE(fenetre->Modifie);
}

TEST_F(PersoEcran, LHorlogeLacheeAuDessusDeLaFenetreResteEnHaut)
{
    creer(1, 2, 4);
    ouvrir();
    QLabel& h = *fenetre->Heure;
    ASSERT_TRUE(h.isVisible());
    QTest::mousePress(&h, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The clock is dragged 200 pixels above the window's top.
    QMouseEvent deplacement(QEvent::MouseMove, QPoint(5, -h.y() - 200), h.mapToGlobal(QPoint(5, -h.y() - 200)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&h, &deplacement);
    QTest::mouseRelease(&h, Qt::LeftButton, Qt::NoModifier, QPoint(5, -h.y() - 200));
    // The clock stops at the top edge (y = 0), and that height is stored in the program's
    // parameters.
    EXPECT_EQ(h.y(), 0);
    ParametresGeneraux p;
    DecoderEnregistrement(p, LireFichierJx(CheminDansProgramme("ParaM_2.XKV")).left(ParametresGeneraux::Longueur));
    EXPECT_EQ(p.nombre(ParametresGeneraux::HorlogePersoHaut), 0);
}

// The clock's first place lies over none of the grid (its header cells
// included) and within the window; once the user has moved it, it stays
// where it was left, through a resize and the next opening.
TEST_F(PersoEcran, LHorlogeCommenceHorsDeLaGrillePuisResteOuOnLaLaisse)
{
    creer(1, 2, 4);
    ouvrir();
    // The clock must lie within the window and touch no part of the grid.
    const auto horsDeLaGrille = [this] {
        const QRect h = fenetre->Heure->geometry();
        EXPECT_FALSE(h.intersects(fenetre->G1->geometry())) << "horloge " << h.x() << "," << h.y();
        EXPECT_TRUE(fenetre->rect().contains(h)) << "horloge " << h.x() << "," << h.y();
    };
    horsDeLaGrille();
    fenetre->resize(fenetre->width() - 150, fenetre->height());
    QApplication::processEvents();
    horsDeLaGrille();

    QLabel& h = *fenetre->Heure;
    const QPoint but(300, 200);
    // The pointer point that puts the clock's corner on but, keeping the 5,5 grab offset. A clock
    // at (600, 10) gives (5, 5) + (300, 200) - (600, 10) = (-295, 195).
    const QPoint lache = QPoint(5, 5) + but - h.pos();
    QTest::mousePress(&h, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent deplacement(QEvent::MouseMove, lache, h.mapToGlobal(lache), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(&h, &deplacement);
    QTest::mouseRelease(&h, Qt::LeftButton, Qt::NoModifier, lache);
    ASSERT_EQ(h.pos(), but);
    // After the user has moved it, a wider window no longer moves the clock, and the next opening
    // restores it there.
    fenetre->resize(fenetre->width() + 150, fenetre->height());
    QApplication::processEvents();
    EXPECT_EQ(fenetre->Heure->pos(), but);
    fermer();
    ouvrir();
    EXPECT_EQ(fenetre->Heure->pos(), but);
}

// On a locked competition the clock, at its first place, covers neither a
// button of the toolbar nor the lock banner, however wide the window.
TEST_F(PersoEcran, LHorlogeLaisseVoirLaBarreEtLeBandeauDeVerrou)
{
    creer(1, 2, 4);
    PoserVerrou(c->dossier());
    CompetitionVerrouillee = true;
    ouvrir();
    const int largeur = fenetre->width();
    // Three widths: as opened, 150 narrower and 400 wider.
    for (int l : {largeur, largeur - 150, largeur + 400}) {
        SCOPED_TRACE(l);
        fenetre->resize(l, fenetre->height());
        QApplication::processEvents();
        const QRect h = fenetre->Heure->geometry();
        ASSERT_TRUE(fenetre->Bloq[1]->isVisible());
        EXPECT_FALSE(h.intersects(fenetre->Bloq[1]->geometry())) << "horloge " << h.x() << "," << h.y();
        EXPECT_FALSE(h.intersects(fenetre->G1->geometry())) << "horloge " << h.x() << "," << h.y();
        EXPECT_FALSE(fenetre->Bloq[1]->geometry().intersects(fenetre->G1->geometry()));
        // Hidden buttons are skipped. The clock and the lock banner must each miss every visible
        // button.
        for (QPushButton* b : fenetre->bt) {
            if (!b->isVisible())
                continue;
            EXPECT_FALSE(h.intersects(b->geometry())) << b->objectName().toStdString();
            EXPECT_FALSE(fenetre->Bloq[1]->geometry().intersects(b->geometry())) << b->objectName().toStdString();
        }
        EXPECT_FALSE(h.intersects(fenetre->xpButton1->geometry()));
    }
}

// Column 1 names the group a row is saved into: a number beyond the groups
// of the competition, or below 0, is refused with its box before any
// question, the cell keeps its group and no match file changes; as well in
// a grid restored from its saved file. A title typed where the user made
// column 1 a text cell stays free, unless it starts with such a number.
TEST_F(PersoEcran, UnNumeroDeGroupeHorsDesGroupesEstRefuse)
{
    creer(1, 2, 4);
    // The upper bound is the number of groups (2); the lower bound is 0.
    const QString haut = QStringLiteral("Vous dépassez la limite supérieure fixée à 2");
    const QString bas = QStringLiteral("Vous dépassez la limite inférieure fixée à 0");
    // 2147483648 is past the range of a 32-bit int, and 99999 and 3 are past the groups; all are
    // refused as too high, and -1 as too low.
    const CasSaisie cas[] = {
        {"2147483648", Refus(haut)}, {"99999", Refus(haut)}, {"3", Refus(haut)}, {"-1", Refus(bas)},
    };
    // Modifie is forced before each save, so bt[0] really writes even with nothing typed.
    const auto enregistrer = [this] {
        fenetre->Modifie = true;
        cliquer(fenetre->bt[0]);
    };
    // First on a new grid, then on the one restored from the custom file that the first pass
    // saved.
    for (const bool restauree : {false, true}) {
        SCOPED_TRACE(restauree);
        ouvrir();
        EXPECT_EQ(QFileInfo(c->fichier("GPerso.SS7")).isFile(), restauree);
        // The files as this grid saves them, before anything is typed.
        enregistrer();
        for (const CasSaisie& k : cas) {
            SCOPED_TRACE(k.tape.toStdString());
            EXPECT_EQ(
                TaperDansCellule(g(), ColPerso::Groupe, 1, k.tape, [this] { return matchs(); }, enregistrer).toStdString(),
                k.attendu.toStdString());
            // The cell keeps group 1 after each refusal.
            EXPECT_EQ(g().texte(ColPerso::Groupe, 1), "1");
        }
        enregistrer();
        fermer();
    }

    ouvrir();
    // Column 1 turned into text cells: a free title is taken without a box.
    g().definirGenre(Plage::cellule(ColPerso::Groupe, 1), GenreCellule::Texte);
    const QByteArray avant = matchs();
    DialoguesDuTest().viderJournal();
    taper(g(), ColPerso::Groupe, 1, "Samedi matin");
    EXPECT_EQ(g().texte(ColPerso::Groupe, 1), "Samedi matin");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    g().definirTexte(ColPerso::Groupe, 1, "1");
    // "3 h" starts with a group number past the groups, so it is refused with the upper-bound box.
    // The cell goes back to "1", and no match file changes.
    taper(g(), ColPerso::Groupe, 1, "3 h");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, haut);
    EXPECT_EQ(g().texte(ColPerso::Groupe, 1), "1");
    EXPECT_EQ(matchs(), avant);
}
