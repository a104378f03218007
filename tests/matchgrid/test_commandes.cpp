// The match grid's button bar and menus driven as a user drives them:
// buttons clicked, items and keys triggered, questions answered, then the
// grid and the files read back (byte offsets for the general forfeit).

#include "SaisieJx.h"

#include "core/PreferencesImpression.h"
#include "core/Reglages.h"
#include "engine/Recherches.h"
#include "home/frmForm.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/OutilsGrille.h"
#include "support/Clavier.h"
#include "support/Declencher.h"
#include "support/EcranFactice.h"

#include <QAction>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The end of the program, taken over for one test.
class FinSurveillee
{
public:
    FinSurveillee()
    {
        // Each time the program would end itself, this counter goes up by one instead. A test can
        // therefore count the ends (the quit test expects exactly one) while the test process
        // keeps running.
        InstallerFinProgramme([this] { ++fois; });
    }
    // Installing an empty function hands the program's end back when the object leaves scope, so
    // the hook never outlives the test that declared it.
    ~FinSurveillee() { InstallerFinProgramme({}); }
    int fois = 0;
};

// Receives the web pages the program asks the desktop to open.
class Navigateur : public QObject
{
    Q_OBJECT
public:
    Navigateur()
    {
        // Each registration routes QDesktopServices::openUrl for that scheme to the slot named
        // "ouvrir" on this object, so no real browser or file viewer is started during the test.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "ouvrir");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "ouvrir");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "ouvrir");
    }
    ~Navigateur() override
    {
        // The same three schemes are released here; otherwise QDesktopServices would keep calling
        // an object that no longer exists.
        for (const char* s : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    // Every address received, in call order; the contact test reads its size to prove that refused
    // addresses add nothing.
    QList<QUrl> ouvertes;

public slots:
    // Must stay a slot under exactly this name, since setUrlHandler finds it by the string given
    // above at run time.
    void ouvrir(const QUrl& url) { ouvertes << url; }
};

QByteArray Octets(const QByteArray& fichier, int enregistrement)
{
    // Records are counted from 1: record 3 starts at 2 × FicheMatch::Longueur. A record past the
    // end gives a short or empty array, because mid clips at the file's end.
    return fichier.mid((enregistrement - 1) * FicheMatch::Longueur, FicheMatch::Longueur);
}

} // namespace

class CommandesJx : public SaisieJx
{
protected:
    jx& ouvrirGroupe(int mode = 1, int groupes = 2, int equipes = 4)
    {
        // Most tests use this: a mode 1 competition of two groups of four teams, unless they pass
        // other values; the false goes to ouvrirSaisie unchanged.
        return ouvrirSaisie(mode, groupes, equipes, false);
    }
    DialogueAffiche dernierMessage()
    {
        const auto l = DialoguesDuTest().journal(GenreDialogue::Message);
        EXPECT_FALSE(l.isEmpty());
        // An empty journal already fails the running test through the EXPECT above; returning a
        // default DialogueAffiche still lets the caller read its fields.
        return l.isEmpty() ? DialogueAffiche() : l.constLast();
    }
    // The (record, side) of every match of phase p where the team plays.
    QVector<QPair<int, bool>> matchsDe(int p, const QString& equipe)
    {
        QVector<QPair<int, bool>> l;
        // Reads phase p from the files, not from the grid. A team found on both sides of one
        // record would yield two entries; true means side A.
        for (int r = 1; r <= c->nombreMatchs(p); ++r) {
            const FicheMatch f = c->lireMatch(p, r);
            if (TexteUtile(f.EquipeA) == equipe)
                l.append({r, true});
            if (TexteUtile(f.EquipeB) == equipe)
                l.append({r, false});
        }
        return l;
    }
};

// ---- The button bar ---------------------------------------------------------------------------

TEST_F(CommandesJx, AnnulerAbandonneLesSaisiesSansQuestion)
{
    jx& e = ouvrirGroupe();
    const QString avant = g().texte(4, 2);
    activer(4, 2);
    taper("7\r");
    ASSERT_EQ(g().texte(4, 2), "7");
    ASSERT_TRUE(e.GrilleModifiee);
    // Bt_1 discards the typed 7 without asking. The cell shows its earlier text again, the flag is
    // cleared, no message is logged and the score never reached the file.
    declencher(e, "Bt_1");
    EXPECT_EQ(g().texte(4, 2), avant);
    EXPECT_FALSE(e.GrilleModifiee);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(c->lireMatch(1, 2).ScoreFinalA.trimmed(), QString());
}

TEST_F(CommandesJx, HorairesAutomatiquesRemplissentLaPlageEtMarquentLaGrilleSeulementApresUnRemplissage)
{
    jx& e = ouvrirGroupe();
    ASSERT_TRUE(e.Bt[9]->isEnabled());

    // No block: refused, earlier edits stay marked.
    e.GrilleModifiee = true;
    activer(2, 1);
    // With one active cell and no block, Bt_9 refuses with a box. The flag set by hand just before
    // must survive that refusal.
    declencher(e, "Bt_9");
    EXPECT_EQ(dernierMessage().texte, "Aucune plage n'est sélectionée dans la colonne \"Horaires\". (voir aide)");
    EXPECT_EQ(dernierMessage().titre, "Horaires");
    EXPECT_TRUE(e.GrilleModifiee);

    // Four rows from 14:00 by 15 minutes, chosen with the mouse.
    e.GrilleModifiee = false;
    // The start time is written straight into row 1; the shift-click then stretches the selection
    // to the four-row block in column 2.
    g().definirTexte(2, 1, "14:00");
    clic(2, 1, Qt::LeftButton);
    clic(2, 4, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(g().blocSelectionne(), Plage::bloc(2, 1, 2, 4));
    // The answer is queued before the command asks for it. From 14:00 at 15 minutes per row, rows
    // 2 to 4 become 14:15, 14:30 and 14:45.
    DialoguesDuTest().prevoirSaisie("15");
    declencher(e, "Bt_9");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Saisie), 1);
    const QStringList attendu = {"14:00", "14:15", "14:30", "14:45"};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(g().texte(2, r), attendu[r - 1]) << r;
    EXPECT_TRUE(e.GrilleModifiee);
    // The next return to the grid is a real one: the flag does not linger.
    EXPECT_FALSE(e.SauterActivation);
    // Reactivating the form after a fill must leave the filled block as it is: row 4 still reads
    // 14:45.
    e.Form_Activate();
    EXPECT_EQ(g().texte(2, 4), "14:45");

    // Cancelled: nothing changes and nothing is marked.
    e.GrilleModifiee = false;
    // A cancelled input box leaves the grid unmarked, even though a block is selected.
    DialoguesDuTest().prevoirAnnulationSaisie();
    g().selectionnerBloc(Plage::bloc(2, 1, 2, 4));
    declencher(e, "Bt_9");
    EXPECT_FALSE(e.GrilleModifiee);
}

TEST_F(CommandesJx, RecopierVersLeBasEcritLaColonneActiveDuBlocEtMarqueLaGrille)
{
    jx& e = ouvrirGroupe();
    // No block: nothing.
    g().definirTexte(9, 2, "Stade");
    activer(9, 2);
    // The command is called directly while only one cell is active. With no block, row 3 stays
    // empty and the grid stays unmarked.
    e.Bt_Click(29);
    EXPECT_EQ(g().texte(9, 3), "");
    EXPECT_FALSE(e.GrilleModifiee);

    // A block over two columns: only the active column is filled.
    g().definirTexte(10, 3, "01/05/2026");
    // The block spans columns 9 and 10, rows 2 to 5, and column 9 is active. Only column 9 is
    // copied down from row 2 to row 5, so column 10 keeps its row 3 date and row 4 of it stays
    // empty.
    g().selectionnerBloc(Plage::bloc(9, 2, 10, 5));
    ASSERT_EQ(g().colonneActive(), 9);
    declencher(e, "Bt_29");
    for (int r = 2; r <= 5; ++r)
        EXPECT_EQ(g().texte(9, r), "Stade") << r;
    EXPECT_EQ(g().texte(9, 6), "");
    EXPECT_EQ(g().texte(10, 3), "01/05/2026");
    EXPECT_EQ(g().texte(10, 4), "");
    EXPECT_TRUE(e.GrilleModifiee);
}

TEST_F(CommandesJx, LesBoutonsDAideOuvrentLeurSujet)
{
    jx& e = ouvrirGroupe();
    PoserVerrou(CheminCompetition);
    CompetitionVerrouillee = true;
    // The competition is locked on disk and in memory, and verrou() is applied before any click,
    // so every case below is checked with the lock in force.
    e.verrou();
    const struct
    {
        QPushButton* bouton;
        int sujet;
    } cas[] = {{e.Bt[11], 6}, {e.Bt[21], 64}, {e.Bt[22], 65}, {e.Bt[23], 66}, {e.Bt[25], 58},
               {e.Tota, 7},    {e.xpb, 100},   {e.Bloq[1], 200}};
    for (const auto& k : cas) {
        // Clearing the journal first makes nombre count only this click, which must log exactly
        // one help request with the button's own topic.
        DialoguesDuTest().viderJournal();
        ASSERT_TRUE(k.bouton->isEnabled()) << qPrintable(k.bouton->objectName());
        k.bouton->click();
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Aide), 1) << qPrintable(k.bouton->objectName());
        EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, k.sujet) << qPrintable(k.bouton->objectName());
    }
    DialoguesDuTest().viderJournal();
    // Called directly with index 0, the lock handler asks for the same topic 200 as Bloq[1].
    e.Bloq_Click(0);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 200);
    // Help menu items 0 and 2 ask for topics 0 and 6 respectively.
    for (auto [i, sujet] : {std::pair{0, 0}, std::pair{2, 6}}) {
        e.m5[i]->trigger();
        EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, sujet);
    }
}

TEST_F(CommandesJx, LesEcransDesAutresPartiesRestentIndisponiblesTantQuIlsNExistentPas)
{
    jx& e = ouvrirGroupe();
    e.choisirPhase(2);
    // In a final phase every listed button must be disabled. Index 15 is checked here but left out
    // of the direct calls further down.
    for (int i : {4, 5, 8, 10, 12, 13, 15, 16, 18, 19, 24, 26, 27, 28, 30, 31, 32})
        EXPECT_FALSE(e.Bt[i]->isEnabled()) << i;
    EXPECT_FALSE(e.Bta->isEnabled());
    for (QAction* a : {e.m[4], e.m[6], e.m1[0], e.m1[6], e.m1[8], e.m1[14], e.m1[16], e.m2[4], e.m2[8], e.m2[10]})
        EXPECT_FALSE(a->isEnabled()) << qPrintable(a->text());
    // Their keys are taken all the same.
    EXPECT_EQ(e.m1[0]->text(), "Saisies diverses");
    // The key stays assigned to the item even while the item is disabled.
    EXPECT_EQ(e.m1[0]->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(e.Bt[5]->text(), ",");
    // Run anyway, a command opens nothing and changes nothing.
    const QString avant = g().texte(3, 1);
    for (int i : {4, 5, 8, 10, 12, 13, 16, 18, 19, 24, 26, 27, 28, 30, 31, 32})
        e.Bt_Click(i);
    EXPECT_FALSE(ChronoCharge);
    EXPECT_EQ(g().texte(3, 1), avant);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(CommandesJx, UnEcranInstalleEstOuvertParSonBoutonEtSonArticle)
{
    EcranFactice imprimer(QStringLiteral("Imprit2"));
    EcranFactice ecranTotal(QStringLiteral("MatchEnCours"));
    bool optionsVisibles = true;
    EcranFactice perso(QStringLiteral("perso"));
    jx& e = ouvrirGroupe();
    // This replaces the opening of MatchEnCours with a lambda that records whether the options
    // panel Cado is visible at that instant.
    InstallerEcran(QStringLiteral("MatchEnCours"), [&](QWidget*) { optionsVisibles = e.Cado->isVisible(); });

    // Print: the titles handed over, then the print window.
    ASSERT_TRUE(e.Bt[8]->isEnabled());
    ASSERT_TRUE(e.m[4]->isEnabled());
    // The print settings are seeded with other values, so the checks after m_4 prove the command
    // set preference 6 and an empty footer itself.
    NumPrefImpression = 0;
    PiedImpression = "ancien";
    declencher(e, "m_4");
    EXPECT_EQ(imprimer.ouvertures, 1);
    EXPECT_EQ(TitreImpression1, "Essai");
    EXPECT_EQ(TitreImpression2, e.lm->currentItem()->text());
    EXPECT_EQ(PiedImpression, "");
    EXPECT_EQ(NumPrefImpression, 6);
    // The grid to print is handed over through GrilleCourante, which must point at G1.
    EXPECT_EQ(GrilleCourante.data(), e.G1);
    declencher(e, "Bt_8");
    EXPECT_EQ(imprimer.ouvertures, 2);

    // The whole-screen scoreboard hides the options panel first.
    declencher(e, "Bt_2");
    ASSERT_TRUE(e.Cado->isVisible());
    declencher(e, "Bt_31");
    EXPECT_FALSE(optionsVisibles);

    // The custom grid: with the prologue, No is asked about twice; Yes
    // saves and asks once.
    ASSERT_TRUE(e.Bt[15]->isEnabled());
    activer(4, 1);
    taper("3\r");
    DialoguesDuTest().viderJournal();
    // Both queued No answers are used: two messages are logged, the typed 3 is lost and the flag
    // cleared, and the custom screen still opens.
    DialoguesDuTest().prevoirReponses({Reponse::Non, Reponse::Non});
    declencher(e, "Bt_15");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2);
    EXPECT_EQ(perso.ouvertures, 1);
    EXPECT_FALSE(e.GrilleModifiee);
    EXPECT_EQ(c->lireMatch(1, 1).ScoreFinalA.trimmed(), "");

    activer(4, 1);
    taper("4\r");
    DialoguesDuTest().viderJournal();
    // A single Yes saves the 4 and ends the questions: one message, and the screen opens a second
    // time.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    declencher(e, "Bt_15");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(c->lireMatch(1, 1).ScoreFinalA.trimmed(), "4");
    EXPECT_EQ(perso.ouvertures, 2);
}

TEST_F(CommandesJx, LesParametresChangesRedimensionnentLaGrilleDUnGroupe)
{
    int allerRetour = 1;
    EcranFactice param(QStringLiteral("param"), [&] {
        TamponParametres.fixerEntier(Parametres::AllerRetour, static_cast<qint16>(allerRetour));
        TamponParametres.fixerEntier(Parametres::HauteurLignes, 500);
        ParametresModifies = true;
    });
    jx& e = ouvrirGroupe(1, 2, 4);
    // Four teams give 6 matches per group in one round; with return matches that becomes 12, as
    // NbMatchsGroupe shows after the first opening.
    ASSERT_EQ(g().nombreLignes(), 6);
    declencher(e, "Bt_10");
    EXPECT_EQ(NbMatchsGroupe, 12);
    EXPECT_EQ(g().nombreLignes(), 12);
    EXPECT_EQ(g().hauteurLigne(3), 500);
    allerRetour = 0;
    declencher(e, "Bt_10");
    EXPECT_EQ(g().nombreLignes(), 6);
    // The global flag is reset so the next test does not begin with parameters already marked
    // changed.
    ParametresModifies = false;
}

TEST_F(CommandesJx, LePrologueRetientLesEquipesDuMatchActif)
{
    jx& e = ouvrirGroupe();
    // Seeded with other names, so the check proves Bt_Click(11) replaced them with the two teams
    // of row 3, taken from columns 3 and 8.
    EquipesDuMatch = {"x", "y"};
    activer(9, 3);
    e.Bt_Click(11);
    EXPECT_EQ(EquipesDuMatch, QStringList({g().texte(3, 3), g().texte(8, 3)}));
}

// ---- Menus ----------------------------------------------------------------------------------------

TEST_F(CommandesJx, LesArticlesPortentLeursTouches)
{
    jx& e = ouvrirGroupe();
    const struct
    {
        QAction* article;
        const char* legende;
        QKeySequence touche;
    } cas[] = {
        {e.m[2], "&Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {e.m[8], "&Quitter Pelmaradine", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {e.m1[0], "Saisies diverses", QKeySequence(Qt::Key_F9)},
        {e.m1[2], "Inscrire les équipes", QKeySequence(Qt::Key_F3)},
        {e.m1[10], "Actualiser la phase finale", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {e.m1[12], "Agencement manuel", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {e.m2[0], "&Classement Général des Groupes", QKeySequence(Qt::Key_F4)},
        {e.m5[4], "&A Propos...", QKeySequence()},
        {e.m5[6], "Contact   (connextion Internet requise)", QKeySequence()},
    };
    for (const auto& k : cas) {
        // Captions are compared through fromUtf8 because the table holds accented text; an empty
        // QKeySequence means the item must have no key at all.
        EXPECT_EQ(k.article->text(), QString::fromUtf8(k.legende));
        EXPECT_EQ(k.article->shortcut(), k.touche) << k.legende;
    }
}

namespace {

// A shortcut typed as a keyboard types it, on the widget that has the
// focus: Control pressed on its own, the key, Control released.
void Raccourci(QWidget* fenetre, Qt::Key touche, Qt::KeyboardModifiers modificateurs)
{
    // Press, click and release all go to the one widget CibleClavier chooses for the window.
    QWidget* cible = CibleClavier(fenetre);
    // Control is pressed on its own only when the chord contains it; a bare function key goes
    // through as a single click.
    if (modificateurs & Qt::ControlModifier)
        QTest::keyPress(cible, Qt::Key_Control);
    QTest::keyClick(cible, touche, modificateurs);
    if (modificateurs & Qt::ControlModifier)
        QTest::keyRelease(cible, Qt::Key_Control, modificateurs);
}

} // namespace

TEST_F(CommandesJx, LesRaccourcisAgissentAvantQueLeMenuNeSoitOuvert)
{
    const struct
    {
        const char* ecran;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
    } cas[] = {
        {"param", Qt::Key_F2, Qt::NoModifier},     {"LesGroupes", Qt::Key_R, Qt::ControlModifier},
        {"optld", Qt::Key_L, Qt::ControlModifier}, {"classbut", Qt::Key_F6, Qt::NoModifier},
        {"bilan", Qt::Key_F8, Qt::NoModifier},
    };
    // Screens of other parts, stood in for (none of them is linked here).
    std::vector<std::unique_ptr<EcranFactice>> ecrans;
    for (const auto& k : cas) {
        ASSERT_FALSE(EcranInstalle(QString::fromLatin1(k.ecran))) << k.ecran;
        ecrans.push_back(std::make_unique<EcranFactice>(QString::fromLatin1(k.ecran)));
    }
    jx& e = ouvrirGroupe();
    // The keys are sent to the window's keyboard target, so the test waits until the window is
    // active before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    // No menu has been opened yet.
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        Raccourci(&e, cas[i].touche, cas[i].modificateurs);
        EXPECT_EQ(ecrans[i]->ouvertures, 1) << cas[i].ecran;
    }
    // F3 on a final phase: the team list.
    e.choisirPhase(2);
    Raccourci(&e, Qt::Key_F3, Qt::NoModifier);
    // In a final phase F3 shows the team list panel cad1.
    EXPECT_TRUE(e.cad1->isVisible());
}

TEST_F(CommandesJx, UnMenuOuvertMontreSesArticlesDansLOrdreTelsQuIlsEtaient)
{
    jx& e = ouvrirGroupe(1, 2, 4);
    e.choisirPhase(2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    struct Menu
    {
        QMenu* menu;
        const char* nom;
        QVector<QAction*> articles;
    };
    // The expected lists are copied from m, m1, m2 and m5 in order, so they are as long as the
    // menus; odd slots are separators and are not compared.
    const Menu menus[] = {{e.a[0], "m", {e.m.begin(), e.m.end()}},
                          {e.a[1], "m1", {e.m1.begin(), e.m1.end()}},
                          {e.a[2], "m2", {e.m2.begin(), e.m2.end()}},
                          {e.a[5], "m5", {e.m5.begin(), e.m5.end()}}};
    for (const Menu& k : menus) {
        QVector<bool> actifs;
        // The enabled state of the even slots is taken before any opening, so the menu's own
        // refresh must not change it: actifs[i / 2] belongs to slot i.
        for (int i = 0; i < k.articles.size(); i += 2)
            actifs << k.articles[i]->isEnabled();
        // Opened twice, by a click on its title in the menu bar.
        for (int fois = 0; fois < 2; ++fois) {
            QMenuBar* barre = e.menuBar();
            // Clicking the centre of the title in the menu bar opens the menu as a user would. The
            // second opening must show the same items, names and states.
            QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier,
                              barre->actionGeometry(k.menu->menuAction()).center());
            ASSERT_TRUE(k.menu->isVisible()) << k.menu->title().toStdString();
            const QList<QAction*> montres = k.menu->actions();
            ASSERT_EQ(montres.size(), k.articles.size()) << k.menu->title().toStdString();
            for (int i = 0; i < montres.size(); ++i) {
                EXPECT_EQ(montres[i]->isSeparator(), i % 2 == 1) << i;
                if (i % 2 == 1)
                    continue;
                EXPECT_EQ(montres[i], k.articles[i]);
                EXPECT_EQ(montres[i]->objectName(), QStringLiteral("%1_%2").arg(QLatin1String(k.nom)).arg(i));
                EXPECT_EQ(montres[i]->isEnabled(), actifs[i / 2]) << montres[i]->objectName().toStdString();
            }
            // Each menu is closed before the next click, so every opening starts from a shut menu.
            k.menu->hide();
            QApplication::processEvents();
        }
    }
    // An item of an opened menu still runs its command.
    declencher(e, "m1_2");
    EXPECT_TRUE(e.cad1->isVisible());
}

TEST_F(CommandesJx, F3MontreEtCacheLaListeDesEquipes)
{
    jx& e = ouvrirGroupe();
    e.choisirPhase(2);
    ASSERT_TRUE(e.m1[2]->isEnabled());
    declencher(e, "m1_2");
    EXPECT_TRUE(e.cad1->isVisible());
    // A second trigger of the same item hides the list. After a third trigger shows it again,
    // xpButton1 closes it as well.
    declencher(e, "m1_2");
    EXPECT_FALSE(e.cad1->isVisible());
    declencher(e, "m1_2");
    e.xpButton1->click();
    EXPECT_FALSE(e.cad1->isVisible());
}

TEST_F(CommandesJx, OuvrirMiseAJourAutoriseLAgencementManuelSelonLeModeEtLeVerrou)
{
    const struct
    {
        int mode;
        bool verrou;
        bool offert;
    } cas[] = {{1, false, true}, {3, false, true}, {1, true, false}, {7, false, false}};
    for (const auto& k : cas) {
        jx& e = ouvrirGroupe(k.mode, 2, 4);
        if (k.verrou) {
            PoserVerrou(CheminCompetition);
            CompetitionVerrouillee = true;
        }
        // Emitting aboutToShow runs the menu's refresh without opening it; jx::autorise then
        // reports the decision made for item m1[12].
        emit e.a[1]->aboutToShow();
        EXPECT_EQ(jx::autorise(e.m1[12]), k.offert) << k.mode << k.verrou;
    }
}

TEST_F(CommandesJx, EnregistrerEcritLesLignesSansRemplirDeNouveau)
{
    jx& e = ouvrirGroupe();
    activer(4, 2);
    taper("2\r");
    // Enter after the 2 moves on to side B, so the 5 lands in ScoreFinalB, as the check below
    // confirms.
    taper("5\r");
    g().definirTexte(6, 2, "1");   // an initial score that is not a draw: no question here
    // Saving asks nothing and clears the flag.
    declencher(e, "m_2");
    const FicheMatch f = c->lireMatch(1, 2);
    EXPECT_EQ(f.ScoreFinalA.trimmed(), "2");
    EXPECT_EQ(f.ScoreFinalB.trimmed(), "5");
    EXPECT_EQ(f.ScoreInitialA.trimmed(), "1");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    EXPECT_FALSE(e.GrilleModifiee);
}

// ---- General forfeit ------------------------------------------------------------------------------

TEST_F(CommandesJx, ForfaitGeneralRefuseVerrouilleOuSansEquipe)
{
    jx& e = ouvrirGroupe();
    const QByteArray avant = c->lire("Groupe01");

    // No team: a score cell selected.
    clic(4, 1, Qt::LeftButton);
    ASSERT_TRUE(TexteUtile(NomEquipeCourante).isEmpty());
    declencher(e, "m1_4");
    EXPECT_EQ(DialoguesDuTest().bips(), 1);
    EXPECT_EQ(dernierMessage().texte, "Sélectionnez une équipe svp");
    EXPECT_EQ(dernierMessage().titre, "Tournoi");
    EXPECT_EQ(dernierMessage().icone, Icone::Exclamation);

    // Locked: refused outright, with the lock's help topic.
    clic(3, 1, Qt::LeftButton);
    PoserVerrou(CheminCompetition);
    CompetitionVerrouillee = true;
    DialoguesDuTest().viderJournal();
    declencher(e, "m1_4");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(dernierMessage().texte,
              "\r\nVous ne pouvez pas inscrire des forfaits car cette compétition est verrouillée.\r\n\r\n");
    EXPECT_EQ(dernierMessage().icone, Icone::Critique);
    EXPECT_EQ(dernierMessage().contexteAide, 200);

    // Cancelled: no question more, no file changed.
    CompetitionVerrouillee = false;
    OterVerrou(CheminCompetition);
    DialoguesDuTest().viderJournal();
    // Cancel on the confirmation gives exactly one message and leaves the group file byte for byte
    // as it was. Default button 1 and topic 10 belong to the confirmation box.
    DialoguesDuTest().prevoirReponse(Reponse::Annuler);
    declencher(e, "m1_4");
    const DialogueAffiche q = dernierMessage();
    EXPECT_EQ(q.titre, "FORFAIT GENERAL.");
    EXPECT_EQ(q.texte, "Veuillez confirmer le forfait général pour:\r\n" + g().texte(3, 1).trimmed()
                           + ". \r\n\r\nATTENTION ! Lisez l'aide avant de cliquer sur Ok.");
    EXPECT_EQ(q.boutons, Boutons::OkAnnuler);
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_EQ(q.contexteAide, 10);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(c->lire("Groupe01"), avant);
}

// A phase just shown leaves the grid without an active cell: the first
// click already chooses the team (status line, slots 0 and 1 of Para.XKV).
TEST_F(CommandesJx, LePremierClicApresLAffichageDUnePhaseChoisitLEquipe)
{
    jx& e = ouvrirGroupe(1, 2, 4);
    // Index 1 shows group 2, as GroupeCourant confirms, and index 2 shows phase 3 in other tests.
    e.choisirPhase(1);
    ASSERT_EQ(GroupeCourant, 2);
    const QString equipe = g().texte(3, 3).trimmed();
    ASSERT_FALSE(equipe.isEmpty());
    clic(3, 3, Qt::LeftButton);
    EXPECT_EQ(TexteUtile(NomEquipeCourante), equipe);
    // The clicked cell is written to the parameters on disk straight away: column 3, row 3.
    const Parametres p = c->parametresSurDisque();
    EXPECT_EQ(p.entier(Parametres::ColonneGrille), 3);
    EXPECT_EQ(p.entier(Parametres::LigneGrille), 3);

    DialoguesDuTest().viderJournal();
    // The forfeit question must quote the team picked by that first click.
    DialoguesDuTest().prevoirReponse(Reponse::Annuler);
    declencher(e, "m1_4");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(dernierMessage().titre, "FORFAIT GENERAL.");
    EXPECT_TRUE(dernierMessage().texte.contains("\r\n" + equipe + ". \r\n"));

    // The same in a final phase: the status line describes the row clicked.
    c->match(3, 2, [](FicheMatch& f) { f.OrigineA = "2° Gr 1"; f.OrigineB = "1° Gr 2"; });
    montrer("Finale n° 1");
    clic(3, 2, Qt::LeftButton);
    EXPECT_EQ(e.Lbb->text(), "  2ème du groupe 1  contre 1er du groupe 2  (de la phase précédente)");
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::LigneGrille), 2);
}

TEST_F(CommandesJx, ForfaitGeneralInscritFGDansChaqueMatchDeChaquePhase)
{
    jx& e = ouvrirGroupe(1, 2, 4);
    const QString equipe = g().texte(8, 1).trimmed();
    ASSERT_FALSE(equipe.isEmpty());
    // The team also plays a final phase, as second team, with scores typed;
    // another match holds only qualifier labels.
    ASSERT_GE(c->nombreMatchs(3), 2);
    c->match(3, 1, [&](FicheMatch& f) {
        f.EquipeA = QStringLiteral("Équipe 2.1");
        f.EquipeB = equipe;
        f.ScoreFinalA = QStringLiteral("3");
        f.ScoreFinalB = QStringLiteral("2");
        f.ScoreInitialA = QStringLiteral("1");
        f.ScoreInitialB = QStringLiteral("1");
    });
    const QByteArray finaleAvant = c->lire("Groupe03");
    const QByteArray groupe2Avant = c->lire("Groupe02");
    const auto matchs = matchsDe(1, equipe);
    // The team of row 1 plays every other team of its group of four once, so it appears in three
    // matches.
    ASSERT_EQ(matchs.size(), 3);
    // A score typed and saved for one of them; the grid holds an unsaved
    // edit too.
    activer(4, matchs[0].first);
    taper("1\r4\r");
    // Scores 1 and 4 are saved for the first of them, so the checks below see the forfeit written
    // over a saved record.
    e.valid_Click();
    const QByteArray groupe1Avant = c->lire("Groupe01");
    ASSERT_EQ(c->lireMatch(1, matchs[0].first).ScoreFinalB.trimmed(), "4");
    activer(9, 6);
    g().definirTexte(9, 6, "Stade nord");
    // An unsaved venue on row 6 with the flag raised: the second queued answer, Oui, saves it
    // before any forfeit is written.
    e.GrilleModifiee = true;

    clic(8, 1, Qt::LeftButton);
    ASSERT_EQ(TexteUtile(NomEquipeCourante), equipe);
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponses({Reponse::Ok, Reponse::Oui});
    declencher(e, "m1_4");
    // The confirmation, then the unsaved-changes question, before anything is written.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(DialoguesDuTest().journal(GenreDialogue::Message)[1].titre, "Enregistrer");
    EXPECT_EQ(c->lireMatch(1, 6).Terrain.trimmed(), "Stade nord");

    const QByteArray groupe1 = c->lire("Groupe01");
    for (const auto& [r, aGauche] : matchs) {
        const QByteArray o = Octets(groupe1, r);
        // Bytes 70 to 72 carry side A's mark and 73 to 75 side B's: "FG " on the team's side,
        // three blanks on the other.
        EXPECT_EQ(o.mid(70, 3), aGauche ? QByteArray("FG ") : QByteArray("   ")) << r;
        EXPECT_EQ(o.mid(73, 3), aGauche ? QByteArray("   ") : QByteArray("FG ")) << r;
        // Nothing else of the record moved.
        QByteArray attendu = Octets(groupe1Avant, r);
        // The expected record is the saved one with only bytes 70 to 75 taken from the result; for
        // row 6 the whole record is taken, since the venue save changed it.
        attendu.replace(70, 6, o.mid(70, 6));
        if (r == 6)
            attendu.replace(0, FicheMatch::Longueur, o);   // the saved edit
        EXPECT_EQ(o, attendu) << r;
    }
    // The second team of the final: "FG " at 73, blanks at 70, initial
    // scores left; the match of labels is untouched; group 2 too.
    const QByteArray finale = c->lire("Groupe03");
    EXPECT_EQ(Octets(finale, 1).mid(73, 3), QByteArray("FG "));
    EXPECT_EQ(Octets(finale, 1).mid(70, 3), QByteArray("   "));
    QByteArray attendu = Octets(finaleAvant, 1);
    attendu.replace(70, 6, QByteArray("   FG "));
    EXPECT_EQ(Octets(finale, 1), attendu);
    // Every record after the first one of phase 3 must be byte-identical to before.
    EXPECT_EQ(finale.mid(FicheMatch::Longueur), finaleAvant.mid(FicheMatch::Longueur));
    EXPECT_EQ(c->lire("Groupe02"), groupe2Avant);

    // The grid shows the phase it showed, filled again from the files.
    EXPECT_EQ(GroupeCourant, 1);
    EXPECT_FALSE(e.GrilleModifiee);
    // Column 5 is side B's final score, so it reads "FG" only when the team played as side B.
    EXPECT_EQ(g().texte(5, matchs[0].first), matchs[0].second ? "" : "FG");
}

// ---- Quitting ---------------------------------------------------------------------------------------

TEST_F(CommandesJx, QuitterRangeLaCelluleBalaieLesFichiersVidesEtTermineLeProgramme)
{
    // Installed before anything else, so the program's end is counted rather than carried out.
    FinSurveillee fin;
    creer(1, 2, 4);
    for (const char* nom : {"TEMPO", "Groupe09", "Notes.txt"})
        c->ecrire(nom, QByteArray());
    EcrireFichierJx(DossierProgramme + QStringLiteral("/TMPO"), QByteArray());
    // TEMPO, Groupe09 and TMPO are empty program files that must be removed; Notes.txt stays
    // though empty, and TMP1 stays because it holds data.
    EcrireFichierJx(DossierProgramme + QStringLiteral("/TMP1"), QByteArray("garde"));
    // Another screen left open beside the grid.
    QWidget autre;
    autre.setObjectName(QStringLiteral("autre"));
    // A second top-level window left open beside the grid, which quitting must close.
    autre.show();
    jx& e = ouvrirParLAccueil();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));

    activer(4, 3);
    taper("6\r");
    // An unsaved 6 on row 3, then the cursor moved to column 8, row 4; that position is what the
    // parameters must hold after quitting.
    activer(8, 4);
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    // Ctrl + Q with one No queued: the program's end must be called exactly once.
    QTest::keyClick(&e, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(fin.fois, 1);
    // Asked once; No loses the edit.
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(c->lireMatch(1, 3).ScoreFinalA.trimmed(), "");
    const Parametres p = c->parametresSurDisque();
    EXPECT_EQ(p.entier(Parametres::ColonneGrille), 8);
    EXPECT_EQ(p.entier(Parametres::LigneGrille), 4);
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Groupe));
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Para));
    // Only empty files of the program, in both folders.
    EXPECT_FALSE(QFile::exists(c->fichier("TEMPO")));
    EXPECT_FALSE(QFile::exists(c->fichier("Groupe09")));
    EXPECT_TRUE(QFile::exists(c->fichier("Notes.txt")));
    EXPECT_TRUE(QFile::exists(c->fichier("Groupe01")));
    EXPECT_FALSE(QFile::exists(DossierProgramme + QStringLiteral("/TMPO")));
    EXPECT_TRUE(QFile::exists(DossierProgramme + QStringLiteral("/TMP1")));
    // Every window but the main one is closed; the main one does not come back.
    EXPECT_FALSE(autre.isVisible());
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.charge());
    EXPECT_TRUE(accueil->isVisible());
    EXPECT_FALSE(FermetureEnCours());
}

// ---- Help menu -------------------------------------------------------------------------------------------

TEST_F(CommandesJx, APropoSOuvreLaBoiteModale)
{
    jx& e = ouvrirGroupe();
    QString vue;
    // declencher blocks while the About box runs modally. A timer fired 20 ms later inside the
    // box's loop records the active modal widget's name and closes it.
    QTimer::singleShot(20, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            vue = w->objectName();
            w->close();
        }
    });
    declencher(e, "m5_4");
    EXPECT_EQ(vue, "apropo");
}

TEST_F(CommandesJx, LeContactNOuvreQuUneAdresseWebReglee)
{
    // Created before the grid opens, so every address the program opens is captured instead of
    // reaching a browser.
    Navigateur navigateur;
    jx& e = ouvrirGroupe();
    // With no address set, the refresh run by aboutToShow disables the contact item.
    emit e.a[5]->aboutToShow();
    EXPECT_FALSE(e.m5[6]->isEnabled());

    DefinirReglage(ReglageAdresseContact, QStringLiteral("https://exemple.org/contact"));
    emit e.a[5]->aboutToShow();
    ASSERT_TRUE(e.m5[6]->isEnabled());
    declencher(e, "m5_6");
    ASSERT_EQ(navigateur.ouvertes.size(), 1);
    EXPECT_EQ(navigateur.ouvertes[0], QUrl(QStringLiteral("https://exemple.org/contact")));

    // Each setting is refused when the item runs: one message box per address, and the handler
    // count stays at 1.
    for (const char* adresse : {"file:///etc/passwd", "https://", "javascript:alert(1)"}) {
        DefinirReglage(ReglageAdresseContact, QString::fromLatin1(adresse));
        DialoguesDuTest().viderJournal();
        emit e.a[5]->aboutToShow();
        declencher(e, "m5_6");
        EXPECT_EQ(navigateur.ouvertes.size(), 1) << adresse;
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << adresse;
    }
}

#include "test_commandes.moc"
