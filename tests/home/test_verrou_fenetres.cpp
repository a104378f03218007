// A competition locked from the main window is written by no window: in
// every window that writes, one change made and the lock's question answered
// No leaves every file of the competition as it was; the same change
// answered Yes (or made on a copy that is not locked) writes.

#include "matchgrid/EssaiJx.h"

#include "clubs/Arbitrage.h"
#include "clubs/Cale.h"
#include "clubs/EcransClubs.h"
#include "clubs/Effectifs.h"
#include "clubs/LesClubs.h"
#include "core/Clubs.h"
#include "core/Compositions.h"
#include "core/Modeles.h"
#include "core/PhasesLibres.h"
#include "engine/Compositions.h"
#include "engine/Effectifs.h"
#include "engine/Recherches.h"
#include "grids/EcransGrilles.h"
#include "grids/LesGroupes.h"
#include "grids/Ph_Libre.h"
#include "grids/perso.h"
#include "mail/LRelance.h"
#include "output/FMat.h"
#include "output/Requete.h"
#include "parameters/EcransParametres.h"
#include "parameters/optld.h"
#include "parameters/param.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "players/Buteurs2.h"
#include "players/EcransJoueurs.h"
#include "players/Evenements.h"
#include "reports/EcransPalmares.h"
#include "reports/Palma.h"
#include "reports/PalmaTotal.h"
#include "support/AutreProcessus.h"
#include "support/Clavier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// ---- Gestures -------------------------------------------------------------------------------

QPoint centreCellule(Grille& g, int col, int ligne)
{
    // The cell is scrolled into view and events are processed before its rectangle is read, so the
    // centre, mapped from the grid's coordinates into its viewport's, lands on the cell as it is
    // now drawn.
    g.montrerCellule(col, ligne);
    QApplication::processEvents();
    return g.viewport()->mapFrom(&g, g.rectangleCellule(col, ligne).center());
}

void cliquerCellule(Grille& g, int col, int ligne, Qt::MouseButton b = Qt::LeftButton)
{
    // The click goes to the viewport, in the viewport coordinates that centreCellule returns; the
    // events processed afterwards let the grid react before the next gesture.
    QTest::mouseClick(g.viewport(), b, Qt::NoModifier, centreCellule(g, col, ligne));
    QApplication::processEvents();
}

// A text typed into a cell as a keyboard types it ('\r' is Enter).
void taperCellule(Grille& g, int col, int ligne, const QString& texte)
{
    // Focus and the active cell are set first, so the keys FrapperAuClavier sends reach this cell
    // and not the one that was active.
    g.setFocus();
    g.definirCelluleActive(col, ligne);
    FrapperAuClavier(&g, texte);
    QApplication::processEvents();
}

void cliquer(QWidget* w)
{
    // Check boxes and radio buttons are clicked 8 pixels from their left edge, at half height;
    // every other widget is clicked at the centre of its rectangle.
    const bool aCase = qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, aCase ? QPoint(8, w->height() / 2) : w->rect().center());
    QApplication::processEvents();
}

// The window shown beside the test, as its caller shows it.
template <class F> std::unique_ptr<F> montrer(std::unique_ptr<F> f)
{
    // Shown, activated and given its events before it is returned, so the gestures that follow
    // reach a window that is already active.
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    return f;
}

// Loaded first by the test, as the windows that need their caller's load.
template <class F> std::unique_ptr<F> charger()
{
    // Form_Load runs before the window is shown; windows built this way would otherwise open
    // without their load.
    auto f = std::make_unique<F>();
    f->Form_Load();
    return montrer(std::move(f));
}

template <class F> void fermer(std::unique_ptr<F>& f)
{
    // Closing and processing events before the reset lets the window's close handling, and any
    // writing it does, run while the object is still alive.
    f->close();
    QApplication::processEvents();
    f.reset();
}

// The test's dialogs, but every question of the lock (the competition
// "Consultation uniquement") answered as asked and counted, however many
// times a window asks it; the other boxes keep their queued or default
// answers.
class ReponsesAuVerrou final : public Dialogues
{
public:
    // Installs itself for as long as it lives and puts the test's dialogs back when it is
    // destroyed; copying is deleted so that restore happens once.
    explicit ReponsesAuVerrou(Reponse r) : m_reponse(r) { InstallerDialogues(this); }
    ~ReponsesAuVerrou() override { InstallerDialogues(&DialoguesDuTest()); }
    ReponsesAuVerrou(const ReponsesAuVerrou&) = delete;
    ReponsesAuVerrou& operator=(const ReponsesAuVerrou&) = delete;

    int questions() const { return m_questions; }

    Reponse message(const BoiteMessage& b) override
    {
        // Only a text containing the quoted competition name counts as the lock's question; every
        // other box goes to the test's dialogs unchanged.
        if (!b.texte.contains(QStringLiteral("\"Consultation uniquement\"")))
            return d().message(b);
        // Counted each time it is asked, so a window that asks twice gives 2.
        ++m_questions;
        return m_reponse;
    }
    std::optional<QString> saisie(const QString& i, const QString& t, const QString& x) override
    {
        return d().saisie(i, t, x);
    }
    std::optional<QString> saisieAide(const QString& i, const QString& t, const QString& x, int c) override
    {
        return d().saisieAide(i, t, x, c);
    }
    QString ouvrirFichier(const FiltreFichiers& f) override { return d().ouvrirFichier(f); }
    QString enregistrerFichier(const FiltreFichiers& f) override { return d().enregistrerFichier(f); }
    QString choisirDossier(const QString& t, const QString& x) override { return d().choisirDossier(t, x); }
    std::optional<qint32> choisirCouleur(qint32 c) override { return d().choisirCouleur(c); }
    std::optional<Police> choisirPolice(const Police& p) override { return d().choisirPolice(p); }
    bool choisirImpression(ChoixImpression& c) override { return d().choisirImpression(c); }
    void bip() override { d().bip(); }

private:
    // The destination of every forwarded dialog, including the queued answers that the cases
    // prepare.
    static DialoguesScriptes& d() { return DialoguesDuTest(); }
    Reponse m_reponse;
    int m_questions = 0;
};

// ---- The windows ------------------------------------------------------------------------------

struct CasFenetre
{
    // Printed by PrintTo, and its first word, with the index, names each test.
    const char* fenetre;
    // What the change needs in the competition, before the lock is laid.
    std::function<void()> preparer;
    // The window opened, one change made, the window closed.
    std::function<void()> changer;
    // The locked copy asks the lock's question (a window that disables its
    // commands while locked asks nothing); Yes is then answered there,
    // otherwise the same change is made on a copy that is not locked.
    bool question = true;
    // The competition, when the window needs another than two groups of
    // four teams in mode 1.
    std::function<void(DescriptionEssai&)> decrire = {};
    // A window whose files are the program's, not the competition's: true
    // when the change reached them (the competition stays as it was).
    std::function<bool()> ecritAilleurs = {};
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const CasFenetre& c, std::ostream* os)
{
    *os << c.fenetre;
}

void equipesDuMatch()
{
    // The two teams that Buteurs2 shows; the match cases set them before the window loads.
    EquipesDuMatch = {QStringLiteral("Équipe 1.1"), QStringLiteral("Équipe 2.2")};
}

// A "Compétition libre" of four groups of five teams, for its free phases.
void competitionLibre(DescriptionEssai& d)
{
    d.mode = 7;
    d.groupes = 4;
    d.equipes = 5;
}

// Aggregate entries in field order: name, preparation, change, question, description, check
// elsewhere; trailing fields that are left out keep their defaults (question true, no description,
// no check).
const CasFenetre Cas[] = {
    {"param (onglet des phases finales)", {},
     [] {
         auto f = montrer(std::make_unique<param>());
         QTest::mousePress(f->lbop[1], Qt::LeftButton, Qt::NoModifier, f->lbop[1]->rect().center());
         QTest::mouseRelease(f->lbop[1], Qt::LeftButton, Qt::NoModifier, f->lbop[1]->rect().center());
         fermer(f);
     },
     false},
    {"optld (un nom de la liste)", {},
     [] {
         auto f = montrer(std::make_unique<optld>());
         // The cell is clicked before typing; the '\r' ends the entry, so the grid takes the name
         // as entered.
         cliquerCellule(*f->G1, 1, 1);
         FrapperAuClavier(f->G1, QStringLiteral("Arbitre Un\r"));
         fermer(f);
     }},
    {"perso (Auto, puis un score et sa validation)", {},
     [] {
         auto f = montrer(std::make_unique<perso>());
         // Auto is pressed before the score is typed in column 5, and bt[0] then validates that
         // score.
         cliquer(f->xpButton1);
         taperCellule(*f->G1, 5, 1, QStringLiteral("3\r"));
         cliquer(f->bt[0]);
         fermer(f);
     }},
    {"LesGroupes (un nom d'équipe)", {},
     [] {
         auto f = montrer(std::make_unique<LesGroupes>());
         cliquerCellule(*f->G1, 1, 2);
         FrapperAuClavier(f->G1, QStringLiteral("Panthères\r"));
         fermer(f);
     }},
    {"LesGroupes (la fiche du club d'une équipe)",
     [] {
         // The team's club is the second card.
         FicheClub x, y;
         x.NomClub = QStringLiteral("Alpha");
         y.NomClub = QStringLiteral("Beta");
         y.EquipesEngagees[0] = QStringLiteral("Équipe 1.2");
         // Opening WriteOnly empties the file, so the register holds exactly the records written
         // here; an ASSERT inside this void lambda leaves only the lambda, but the failure is
         // still recorded.
         QFile f(CheminDansCompetition(QStringLiteral("LesClubs")));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(EncoderEnregistrement(x) + EncoderEnregistrement(y));
     },
     [] {
         // The club register itself is not there: the card it would show
         // is what the right click stores.
         InstallerEcran(QStringLiteral("LesClubs"), {});
         auto f = montrer(std::make_unique<LesGroupes>());
         cliquerCellule(*f->G1, 1, 2, Qt::RightButton);
         fermer(f);
     },
     false},
    {"Buteurs2 (un compteur d'équipe)", equipesDuMatch,
     [] {
         // Buteurs2 needs its Form_Load before it is shown, hence charger.
         auto f = charger<Buteurs2>();
         taperCellule(*f->GL[0], 4, 1, QStringLiteral("7\r"));
         fermer(f);
     }},
    {"Buteurs2 (les cartons des joueurs repris par l'équipe)",
     [] {
         equipesDuMatch();
         JoueursEquipe j;
         // Record 1 is read, changed and written back, so the other fields of that team's players
         // stay as CreerFichiersJoueurs left them.
         Fichiers::Lire(NumeroFichier::JoueursButeurs, 1, j);
         j.Joueur[0] = QStringLiteral("Dupont");
         j.CartonsJaunes[0] = 2;
         Fichiers::Ecrire(NumeroFichier::JoueursButeurs, 1, j);
     },
     [] {
         auto f = charger<Buteurs2>();
         (void)QTest::qWaitForWindowActive(f.get());
         fermer(f);
     },
     false},
    {"Buteurs2 (les cartons attachés aux équipes)", equipesDuMatch,
     [] {
         auto f = charger<Buteurs2>();
         cliquer(f->OpC[1]);
         fermer(f);
     }},
    {"Cale (la présentation restreinte du calendrier)", {},
     [] {
         auto f = montrer(std::make_unique<Cale>());
         cliquer(f->Chk);
         fermer(f);
     },
     false},
    {"Evenements (le capitaine)",
     [] {
         // The composition is saved and both of its files are closed before the window is loaded.
         ASSERT_TRUE(OuvrirCompositions(QStringLiteral("Équipe 1.1")));
         TableComposition t = ChargerComposition(1);
         t.lignes[0][ColCompo::Nom] = QStringLiteral("Dupont");
         t.lignes[1][ColCompo::Nom] = QStringLiteral("Martin");
         EnregistrerComposition(1, t);
         Fichiers::Fermer(NumeroFichier::Compo);
         Fichiers::Fermer(NumeroFichier::Compo2);
         NomEquipeCourante = QStringLiteral("Équipe 1.1");
         EquipesDuMatch.clear();
     },
     [] {
         auto f = charger<Evenements>();
         cliquerCellule(*f->G1, ColCompo::Nom, 2, Qt::RightButton);
         fermer(f);
     }},
    {"Effectifs (un joueur)", [] { NomEquipeCourante = QStringLiteral("Équipe 1.1"); },
     [] {
         auto f = charger<Effectifs>();
         // The player's name goes into the name column of row 1; Enter ends the entry.
         taperCellule(*f->G1, ColEffectif::Nom, 1, QStringLiteral("Alain\r"));
         fermer(f);
     }},
    {"LesClubs (la fiche d'un club)",
     [] {
         FicheClub x;
         x.NomClub = QStringLiteral("Alpha");
         QFile f(CheminDansCompetition(QStringLiteral("LesClubs")));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(EncoderEnregistrement(x));
     },
     [] {
         auto f = montrer(std::make_unique<LesClubs>());
         // The text is set directly in column 3, row 2, with no keyboard, and bt[1] then acts on
         // the card.
         f->G1->definirTexte(3, 2, QStringLiteral("Marie"));
         cliquer(f->bt[1]);
         fermer(f);
     }},
    {"Palma (le palmarès rempli, gardé en fermant)", {},
     [] {
         // Built and loaded by hand, then shown through montrer, which is what charger does.
         auto f = std::make_unique<Palma>();
         f->Form_Load();
         f = montrer(std::move(f));
         cliquer(f->bt[8]);
         fermer(f);
     }},
    {"PalmaTotal (une largeur de colonne)", {},
     [] {
         // Never shown: only Form_Load runs, and BtC[1] is clicked with the cell in column 3, row
         // 1 active.
         auto f = std::make_unique<PalmaTotal>();
         f->Form_Load();
         f->G1->definirCelluleActive(3, 1);
         cliquer(f->BtC[1]);
         fermer(f);
     },
     false},
    {"Ph_Libre (une phase finale créée)", {},
     [] {
         auto f = montrer(std::make_unique<Ph_Libre>());
         // bt[0] starts the phase and its name is typed into G2; the count 8 goes into column 3,
         // row 1; bt[1] then confirms.
         cliquer(f->bt[0]);
         FrapperAuClavier(f->G2, QStringLiteral("Quarts\r"));
         cliquerCellule(*f->G2, 3, 1);
         FrapperAuClavier(f->G2, QStringLiteral("8\r"));
         cliquer(f->bt[1]);
         fermer(f);
     },
     true,
     competitionLibre},
    {"Ph_Libre (une liste périmée, à l'ouverture)",
     [] {
         FichePhaseLibre x;
         // A phase named in DiversP before the window opens; the opening must still show an empty
         // list (no rows in G2).
         x.Nom[0] = QStringLiteral("Oubliée");
         QFile f(CheminDansCompetition(QStringLiteral("DiversP")));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(EncoderEnregistrement(x));
     },
     [] {
         auto f = montrer(std::make_unique<Ph_Libre>());
         EXPECT_EQ(f->G2->nombreLignes(), 0);
         fermer(f);
     },
     false,
     competitionLibre},
    {"Arbitrage (un arbitre)", {},
     [] {
         auto f = montrer(std::make_unique<Arbitrage>());
         taperCellule(*f->G1, 1, 1, QStringLiteral("Dupont\r"));
         cliquer(f->bt[12]);
         fermer(f);
     }},
    {"FMat (un modèle de feuille de match)",
     [] { QDir().mkpath(DossierProgramme + QStringLiteral("/Fichiers Communs/Grilles")); },
     [] {
         auto f = charger<FMat>();
         // The queued input answers the window's prompt for a name; the check afterwards looks for
         // the same name with its extension in capitals.
         DialoguesDuTest().prevoirSaisie(QStringLiteral("Coupe.ss7"));
         f->bt[2]->click();
         fermer(f);
     },
     false, {},
     [] { return QFile::exists(DossierProgramme + QStringLiteral("/Fichiers Communs/Grilles/Coupe.SS7")); }},
    {"LRelance (un modèle de lettre verrouillé)",
     [] {
         // A letter model with minimal RTF content, found by LRelance under the name Relance.
         QDir().mkpath(DossierProgramme + QStringLiteral("/Mailing"));
         QFile f(DossierProgramme + QStringLiteral("/Mailing/Relance.RTF"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("{\\rtf1\\ansi Texte}");
     },
     [] {
         auto f = charger<LRelance>();
         // findText gives -1 when the model is not listed, and the ASSERT then stops the change.
         const int i = f->Modeles->findText(QStringLiteral("Relance"));
         ASSERT_GE(i, 0);
         f->Modeles->setCurrentIndex(i);
         // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
         // signal is emitted by hand for the window to react.
         emit f->Modeles->activated(i);
         f->xpButton2->click();
         fermer(f);
     },
     false, {},
     [] { return ModeleVerrouille(DossierProgramme + QStringLiteral("/Mailing/Relance.RTF")); }},
    {"Requete (une option d'affichage)", {},
     [] {
         auto f = charger<Requete>();
         cliquer(f->ChKop[0]);
         fermer(f);
     },
     false},
};

// Each entry of Cas runs as its own test through GetParam.
class VerrouFenetres : public ::testing::TestWithParam<CasFenetre>
{
protected:
    // The competition of the current round; each round replaces it, and TearDown drops the last
    // one.
    std::unique_ptr<CompetitionJx> c;

    void SetUp() override
    {
        // Done for each test, before both rounds that changements runs.
        InstallerEcransParametres();
        InstallerEcransGrilles();
        InstallerEcransClubs();
        InstallerEcransJoueurs();
        InstallerEcransPalmares();
        InstallerFMat();
        InstallerLettres();
    }
    void TearDown() override
    {
        // The lock flag is cleared and the state reset before the competition goes, so the next
        // case starts unlocked.
        CompetitionVerrouillee = false;
        ReinitialiserEtatCompetition();
        c.reset();
    }

    // Written by changements, then read by the test after the first round.
    int questionsDuVerrou = 0;

    // A fresh competition, the change prepared, locked or not, then the
    // change made with the lock's question answered `r`: what changed.
    QStringList changements(bool verrouillee, Reponse r)
    {
        // The previous round's lock and state go before a new competition is built, so the Yes
        // round never starts locked from the No round.
        CompetitionVerrouillee = false;
        ReinitialiserEtatCompetition();
        c.reset();
        // Two groups of four teams in mode 1 unless the case's decrire changes them, as
        // competitionLibre does with four groups of five.
        DescriptionEssai d;
        d.mode = 1;
        d.groupes = 2;
        d.equipes = 4;
        if (GetParam().decrire)
            GetParam().decrire(d);
        c = std::make_unique<CompetitionJx>(d);
        CreerFichiersJoueurs();
        GroupeCourant = 1;
        OuvrirGroupe(0);
        // Prepared before the lock is laid, so the preparation's own writes are not refused or
        // asked about.
        if (GetParam().preparer)
            GetParam().preparer();
        if (verrouillee) {
            PoserVerrou(c->dossier());
            CompetitionVerrouillee = true;
        }
        // The journal is emptied so that resume() in a failure message shows only this round's
        // dialogs.
        DialoguesDuTest().viderJournal();
        // The snapshot is taken after preparing and locking, so only the change's writes show up
        // in the differences.
        const auto avant = InstantaneCompetition(c->dossier());
        // The lock's answers last until this function returns, after the count of questions has
        // been kept.
        ReponsesAuVerrou verrou(r);
        GetParam().changer();
        questionsDuVerrou = verrou.questions();
        // An empty list means the change left every file of the competition as it was.
        return DifferencesInstantanes(avant, InstantaneCompetition(c->dossier()));
    }
};

TEST_P(VerrouFenetres, NonNEcritRienOuiEcrit)
{
    const CasFenetre& k = GetParam();
    // First round: locked, and every lock question answered No.
    const QStringList non = changements(true, Reponse::Non);
    EXPECT_EQ(non, QStringList()) << DialoguesDuTest().resume().toStdString();
    if (k.question)
        EXPECT_GE(questionsDuVerrou, 1) << DialoguesDuTest().resume().toStdString();
    else
        EXPECT_EQ(questionsDuVerrou, 0) << DialoguesDuTest().resume().toStdString();
    // Answering No leaves the competition locked.
    EXPECT_TRUE(CompetitionVerrouillee);

    // With a question the locked copy is answered Yes; without one, as for Cale, the call is
    // changements(false, Oui) on a copy that is not locked and never asks.
    const QStringList oui = changements(k.question, Reponse::Oui);
    // For the cases that write to the program's files, the competition stays unchanged and the
    // check confirms that the write reached those files.
    if (k.ecritAilleurs) {
        EXPECT_EQ(oui, QStringList());
        EXPECT_TRUE(k.ecritAilleurs()) << DialoguesDuTest().resume().toStdString();
    } else {
        EXPECT_FALSE(oui.isEmpty()) << DialoguesDuTest().resume().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ChaqueFenetre, VerrouFenetres, ::testing::ValuesIn(Cas),
                         [](const ::testing::TestParamInfo<CasFenetre>& i) {
                             // First word of the case's name plus its index, so "LesGroupes (un
                             // nom d'équipe)" at index 3 becomes LesGroupes_3, and the second
                             // LesGroupes case, at index 4, stays distinct as LesGroupes_4.
                             const QString nom = QString::fromUtf8(i.param.fenetre).section(u' ', 0, 0);
                             return nom.toStdString() + "_" + std::to_string(i.index);
                         });

} // namespace
