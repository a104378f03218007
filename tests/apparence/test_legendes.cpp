// Every window of the program as a user sees it: each screen reached by
// name from the match grid, and the pages and panels its buttons show, on
// competitions of every mode, empty and as a tournament day leaves them
// (with the reports shown where a window shows one), measured caption by caption (its whole text
// fits the room it is given) and control by control (none lies over
// another). A picture of each window goes to <build>/captures.
//
// The run needs the 1600 × 1000 screen of apparence/ecran.json (ctest sets
// QT_QPA_PLATFORM to "offscreen:configfile=..."): the full-screen windows
// are laid out for it.
//
// The same windows again on a laptop's desktop (the tests named
// "Portable...", run on the 1366 × 768 screen of apparence/ecran_portable.json):
// its panel of 30 pixels at the bottom leaves a work area of 1366 × 738, and
// its window manager draws a frame round each window (a title bar of 30
// pixels, borders of 4). Every window opens with its frame inside the work
// area, every command is within reach (on the screen or by scrolling) and
// no caption is cut.
//
// Either run on the other's screen fails: it cannot measure what it is for.

#include "apparence/CompetitionRemplie.h"
#include "apparence/Legendes.h"

#include "clubs/EcransClubs.h"
#include "grids/EcransGrilles.h"
#include "home/EcransAccueil.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "mail/EnVoyerMail.h"
#include "mail/LRelance.h"
#include "matchgrid/EssaiJx.h"
#include "output/FMat.h"
#include "output/Imprit2.h"
#include "output/Requete.h"
#include "output/config2.h"
#include "parameters/EcransParametres.h"
#include "parameters/param.h"
#include "core/Clubs.h"
#include "core/Gardes.h"
#include "core/Valeurs.h"
#include "home/AssistantCreation.h"
#include "home/frmForm.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/OutilsGrille.h"
#include "platform/Son.h"
#include "platform/TailleFenetre.h"
#include "platform/TexteRiche.h"
#include "players/EcransJoueurs.h"
#include "players/Evenements.h"
#include "reports/EcransPalmares.h"
#include "reports/Globa.h"
#include "reports/bilan.h"
#include "standings/EcransClassements.h"
#include "support/Clavier.h"
#include "support/Declencher.h"
#include "support/GardeFou.h"
#include "support/SonMuet.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Where a window's design asks for what the measure calls a fault.
const QVector<ExceptionLegende>& Exceptions()
{
    static const QVector<ExceptionLegende> e = {
        {QStringLiteral("jx-mode*-options"), QStringLiteral("CadP|Cado"),
         QStringLiteral("the options panel opens over the match grid (button \"Options\")")},
        {QStringLiteral("FMat*"), QStringLiteral("G1|CadJ"),
         QStringLiteral("the match list panel floats over the sheet (button \"Liste des matchs\")")},
        {QStringLiteral("MatchEnCours*"), QStringLiteral("*|Avert"),
         QStringLiteral("the first-use notice shows in front of the scoreboard until it is closed")},
        {QStringLiteral("MatchEnCours-*"), QStringLiteral("*|CadR"),
         QStringLiteral("the scoreboard's panels (stopwatch and record, match list, settings) float over it")},
        {QStringLiteral("MatchEnCours-*"), QStringLiteral("*|Cap"),
         QStringLiteral("the scoreboard's panels (stopwatch and record, match list, settings) float over it")},
        {QStringLiteral("MatchEnCours-*"), QStringLiteral("*|CadC"),
         QStringLiteral("the scoreboard's panels (stopwatch and record, match list, settings) float over it")},
        {QStringLiteral("Evenements*-statistiques"), QStringLiteral("Gauche|CadS"),
         QStringLiteral("the statistics panel opens over the match list (button \"Statistiques\")")},
        {QStringLiteral("Evenements*-statistiques"), QStringLiteral("G1|CadS"),
         QStringLiteral("the statistics panel opens over the line-up grid (button \"Statistiques\")")},
        {QStringLiteral("LRelance-*"), QStringLiteral("*|CadJ"),
         QStringLiteral("the recipients panel opens over the letter (button \"Destinataires\")")},
        {QStringLiteral("LRelance-*"), QStringLiteral("Lab|BTF_2"),
         QStringLiteral("the recipients panel's close button sits on its title bar")},
        {QStringLiteral("LRelance-*"), QStringLiteral("Lab|BtR_5"),
         QStringLiteral("the recipients panel's help button sits on its title bar")},
        {QStringLiteral("LRelance*-mail-fenetre"), QStringLiteral("*|cad"),
         QStringLiteral("the mail window's detail panel opens over the mail (button \"Détail\")")},
        {QStringLiteral("LRelance*-modele"), QStringLiteral("G1|EtiMod"),
         QStringLiteral("the labels model panel floats over the label sheet (button \"Configurer les étiquettes\")")},
        {QStringLiteral("LRelance*-modele"), QStringLiteral("*|CadEti"),
         QStringLiteral("the labels panel opens over the letter (button \"Etiquettes\")")},
        {QStringLiteral("LRelance*-etiquettes"), QStringLiteral("*|CadEti"),
         QStringLiteral("the labels panel opens over the letter (button \"Etiquettes\")")},
        {QStringLiteral("LesClubs*-import"), QStringLiteral("G1|CadI"),
         QStringLiteral("the import panel opens over the card (button \"Importer\")")},
        {QStringLiteral("LesClubs*-import"), QStringLiteral("G2|CadI"),
         QStringLiteral("the import panel opens over the list of clubs (button \"Importer\")")},
        {QStringLiteral("LesClubs*-encadrement"), QStringLiteral("G3|CadE"),
         QStringLiteral("the staff panel opens over the overview (button \"Encadrement\")")},
        {QStringLiteral("PalmaTotal*"), QStringLiteral("G1|Att"),
         QStringLiteral("the waiting notice shows over the board while it is computed")},
        {QStringLiteral("frmForm-creation-*"), QStringLiteral("CadR0|AssistantCreation"),
         QStringLiteral("the creation wizard's panels show over the list of competitions")},
    };
    return e;
}

// Windows out of reach on the laptop's screen, with the reason they stay so.
const QVector<ExceptionLegende>& ExceptionsPortable()
{
    static const QVector<ExceptionLegende> e = {};
    return e;
}

// A laptop's desktop: its screen, the work area its panel leaves, the
// frame of its window manager.
const Bureau& BureauPortable()
{
    static const Bureau b{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 738), QMargins(4, 30, 4, 4)};
    return b;
}

// The screen each run needs, and where ctest gets it.
const QRect EcranDeConception(0, 0, 1600, 1000);
const char* const ConfigConception = "QT_QPA_PLATFORM=offscreen:configfile=tests/apparence/ecran.json";
const char* const ConfigPortable = "QT_QPA_PLATFORM=offscreen:configfile=tests/apparence/ecran_portable.json";

class Fenetres : public EcranJx
{
protected:
    SonMuet son;
    QStringList defauts;

    // The tests of the laptop's screen.
    virtual bool pourEcranPortable() const { return false; }

    void SetUp() override
    {
        // On another screen the run measures nothing it is for: it fails.
        const QRect ecranDuTest = QGuiApplication::primaryScreen()->geometry();
        if (pourEcranPortable()) {
            ASSERT_EQ(ecranDuTest, BureauPortable().ecran) << ConfigPortable;
            SimulerBureau(BureauPortable());
        } else {
            ASSERT_EQ(ecranDuTest, EcranDeConception) << ConfigConception;
        }
        InstallerLecteurSon(&son);
        InstallerEcransParametres();
        InstallerEcransGrilles();
        InstallerEcransClubs();
        InstallerEcransJoueurs();
        InstallerEcransPalmares();
        InstallerBilan();
        InstallerGloba();
        InstallerImprit2();
        InstallerConfig2();
        InstallerFMat();
        InstallerRequete();
        InstallerLettres();
        InstallerChronometre();
        InstallerMatchEnCours();
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        QApplication::processEvents();
        InstallerLecteurSon(nullptr);
        EcranJx::TearDown();
        SimulerBureau(std::nullopt);
    }

    // Measures one window and keeps its picture.
    void examiner(QWidget* w, const QString& nom)
    {
        if (pourEcranPortable()) {
            Capturer(w, nom + QStringLiteral("-1366x768"));
            defauts << CommandesHorsDePortee(w, nom, ExceptionsPortable());
            defauts << DefautsVisibles(w, nom, Exceptions());
            return;
        }
        Capturer(w, nom);
        defauts << DefautsVisibles(w, nom, Exceptions());
    }

    // Runs `geste`; the windows it brings up (a modal one while it waits,
    // the modeless ones once it returns) are measured under `nom`, then
    // closed. Returns how many were seen.
    int examinerCe(const QString& nom, const std::function<void()>& geste,
                   const std::function<void(QWidget*, const QString&)>& ensuite = {})
    {
        QSet<QWidget*> avant;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                avant.insert(w);
        int vues = 0;
        QTimer attente;
        attente.setInterval(20);
        QObject::connect(&attente, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || avant.contains(m))
                return;
            attente.stop();
            ++vues;
            examiner(m, nom);
            if (ensuite)
                ensuite(m, nom);
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
            // A window that keeps itself open past its closing ends its loop hidden.
            if (m->isVisible())
                m->hide();
        });
        attente.start();
        geste();
        attente.stop();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || avant.contains(w) || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                continue;
            ++vues;
            const QString n = vues == 1 ? nom : nom + u'-' + w->objectName();
            examiner(w, n);
            if (ensuite)
                ensuite(w, n);
            w->hide();
        }
        return vues;
    }

    // The screen opened from the match grid: by its button when it has
    // one, else by name.
    void ecranParNom(const QString& nom, int bouton, const QString& capture,
                     const std::function<void(QWidget*, const QString&)>& ensuite = {})
    {
        GrilleCourante = ecran->G1;
        g().definirCelluleActive(3, 1);
        const int vues = examinerCe(
            capture,
            [&] {
                if (bouton >= 0)
                    declencher(*ecran, QStringLiteral("Bt_%1").arg(bouton));
                else
                    OuvrirEcran(nom, ecran.get());
            },
            ensuite);
        EXPECT_GE(vues, 1) << qPrintable(nom);
    }

    static DescriptionEssai description(int mode, int groupes, int equipes)
    {
        DescriptionEssai d;
        d.mode = mode;
        d.groupes = groupes;
        d.equipes = equipes;
        if (mode == 7)
            d.libres = {{QStringLiteral("Finale"), {FicheMatch{}}}};
        return d;
    }

    // The competition as a tournament day leaves it, the match grid open on it.
    void ouvrirJxRemplie(int mode, int groupes = 2, int equipes = 4)
    {
        const DescriptionEssai d = description(mode, groupes, equipes);
        remplie::RemplirUneFois(creer(d), d);
        ouvrir();
        QApplication::processEvents();
    }

    // The competition empty or filled; "-rempli" names the pictures of the
    // filled one.
    void ouvrirJx(bool rempli, int mode, int groupes = 2)
    {
        if (rempli)
            ouvrirJxRemplie(mode, groupes);
        else
            ouvrirJx(mode, groupes);
    }
    static QString Rempli(bool rempli) { return rempli ? QStringLiteral("-rempli") : QString(); }

    void ouvrirJx(int mode, int groupes = 2, int equipes = 4)
    {
        creer(description(mode, groupes, equipes));
        // The first phase's matches as an organiser fills them: dates,
        // times, pitches, officials, and the first results.
        for (int r = 1; r <= c->nombreMatchs(1); ++r)
            c->match(1, r, [r](FicheMatch& m) {
                m.DateMatch() = QStringLiteral("05/03/2027");
                m.Horaire = QStringLiteral("15:30");
                m.Terrain = QStringLiteral("Stade Nord");
                m.Arbitre = QStringLiteral("Dupont Jean");
                m.Delegue() = QStringLiteral("Martin Paul");
                for (int i = 1; i <= 3; ++i)
                    m.Assesseur(i) = QStringLiteral("Durand Luc");
                if (r <= 2) {
                    m.ScoreFinalA = QString::number(r);
                    m.ScoreFinalB = QStringLiteral("0");
                }
            });
        ouvrir();
        QApplication::processEvents();
    }

    void verifier()
    {
        EXPECT_TRUE(defauts.isEmpty()) << qPrintable(defauts.join(u'\n'));
    }

    // The match grid of a mode, empty and filled, with its options panel.
    void examinerGrilleDesMatchs(int mode)
    {
        for (const bool rempli : {false, true}) {
            ouvrirJx(rempli, mode);
            const QString nom = QStringLiteral("jx-mode%1").arg(mode) + Rempli(rempli);
            examiner(ecran.get(), nom);
            declencher(*ecran, QStringLiteral("Bt_2"));   // the options panel
            QApplication::processEvents();
            examiner(ecran.get(), nom + QStringLiteral("-options"));
        }
    }

    // A locked competition: the main window and the screens with a lock banner.
    void examinerVerrou()
    {
        DescriptionEssai d;
        d.groupes = 2;
        d.equipes = 4;
        creer(d);
        ASSERT_TRUE(ChangerVerrouillage(true));
        // The main window, the locked competition selected.
        ouvrirParLAccueil();
        QApplication::processEvents();
        ASSERT_TRUE(accueil->isVisible());
        examiner(accueil.get(), QStringLiteral("frmForm-verrou"));
        accueil->hide();
        ecran->show();
        QApplication::processEvents();
        examiner(ecran.get(), QStringLiteral("jx-mode1-verrou"));
        declencher(*ecran, QStringLiteral("Bt_2"));   // the options panel
        QApplication::processEvents();
        examiner(ecran.get(), QStringLiteral("jx-mode1-verrou-options"));
        ecranParNom(QStringLiteral("Buteurs2"), 4, QStringLiteral("Buteurs2-verrou"));
        ecranParNom(QStringLiteral("Evenements"), 28, QStringLiteral("Evenements-verrou"));
        ecranParNom(QStringLiteral("LesGroupes"), 18, QStringLiteral("LesGroupes-verrou"));
        ecranParNom(QStringLiteral("perso"), 15, QStringLiteral("perso-verrou"));
    }

    // The parameters of a mode, empty and filled, page by page.
    void examinerParametres(int mode)
    {
        for (const bool rempli : {false, true}) {
            ouvrirJx(rempli, mode);
            const QString nom = QStringLiteral("param-mode%1").arg(mode) + Rempli(rempli);
            ecranParNom(QStringLiteral("param"), 10, nom, [&](QWidget* m, const QString& nom) {
                auto* p = qobject_cast<param*>(m);
                ASSERT_TRUE(p);
                // The second page, by its tab (modes 1 to 3).
                if (mode > 3)
                    return;
                p->lbop_MouseDown(1);
                p->lbop_MouseUp(1);
                QApplication::processEvents();
                examiner(m, nom + QStringLiteral("-page1"));
            });
        }
    }
};

// The same windows on the laptop's screen.
class Portable : public Fenetres
{
protected:
    bool pourEcranPortable() const override { return true; }
};

TEST_F(Fenetres, EcranDeTest)
{
    const QWidget fenetre;
    EXPECT_EQ(ZoneDeTravail(&fenetre), EcranDeConception) << ConfigConception;
}

// ---- The match grid in every mode, with its panels ------------------------------------------------

class GrilleDesMatchs : public Fenetres, public ::testing::WithParamInterface<int>
{
};

TEST_P(GrilleDesMatchs, SesLegendesTiennent)
{
    examinerGrilleDesMatchs(GetParam());
    verifier();
}

INSTANTIATE_TEST_SUITE_P(Modes, GrilleDesMatchs, ::testing::Range(1, 8));

class PortableGrilleDesMatchs : public GrilleDesMatchs
{
protected:
    bool pourEcranPortable() const override { return true; }
};

TEST_P(PortableGrilleDesMatchs, SesCommandesSontALaPortee)
{
    examinerGrilleDesMatchs(GetParam());
    // The screen worked in all day opens whole on the laptop: its design
    // fits, nothing of it is cut to fit.
    const QSize taille = ecran->size();
    EXPECT_EQ(taille, jx::TailleConception) << "la grille des matchs ouvre en " << taille.width() << "×"
                                            << taille.height() << ", réduite pour tenir";
    verifier();
}

INSTANTIATE_TEST_SUITE_P(Modes, PortableGrilleDesMatchs, ::testing::Range(1, 8));

// ---- A locked competition: the lock banners ------------------------------------------------------

TEST_F(Fenetres, LesBandeauxDeVerrou)
{
    examinerVerrou();
    verifier();
}

TEST_F(Portable, LesBandeauxDeVerrou)
{
    examinerVerrou();
    verifier();
}

// The windows see the laptop's desktop.
TEST_F(Portable, EcranDeTest)
{
    ouvrirJx(1);
    EXPECT_EQ(EcranEntier(ecran.get()), QRect(0, 0, 1366, 768));
    EXPECT_EQ(ZoneDeTravail(ecran.get()), QRect(0, 0, 1366, 738));
    EXPECT_EQ(CadreFenetre(ecran.get()), QMargins(4, 30, 4, 4));
    EXPECT_EQ(CadreALEcran(ecran.get()), ecran->geometry().marginsAdded(QMargins(4, 30, 4, 4)));
}

// The measure sees what a user sees: a window too tall for the laptop,
// shown without the fitting, has its frame past the work area and its
// button at the bottom under the panel; fitted, it opens inside.
TEST_F(Portable, LaMesureVoitUneFenetreQuiDepasse)
{
    struct SansAjustement
    {
        SansAjustement() { RetirerAjustementFenetres(); }
        ~SansAjustement() { InstallerAjustementFenetres(); }
    };
    const auto ouvrir = [](QDialog& d) {
        d.setObjectName(QStringLiteral("essai"));
        auto* b = new QPushButton(QStringLiteral("Fermer"), &d);
        b->setObjectName(QStringLiteral("Fermer"));
        b->setGeometry(1100, 715, 120, 30);
        d.resize(1280, 760);
        d.move(40, 30);   // its frame from the top of the screen
        d.show();
        QApplication::processEvents();
    };
    {
        SansAjustement sans;
        QDialog d;
        ouvrir(d);
        const QStringList l = CommandesHorsDePortee(&d, QStringLiteral("essai"), {});
        ASSERT_EQ(l.size(), 2) << qPrintable(l.join(u'\n'));
        EXPECT_TRUE(l[0].startsWith(QStringLiteral("essai/fenêtre : cadre 1288×794"))) << qPrintable(l[0]);
        EXPECT_TRUE(l[1].startsWith(QStringLiteral("essai/Fermer : « Fermer »"))) << qPrintable(l[1]);
    }
    QDialog d;
    ouvrir(d);
    EXPECT_EQ(d.size(), QSize(1280, 738 - 34));
    EXPECT_TRUE(ZoneDeTravail(&d).contains(CadreALEcran(&d)));
}

// ---- The creation wizard's mode panel over the main window ---------------------------------------

// The text under the seven choices wraps inside the panel, whole.
TEST_F(Fenetres, LeChoixDuModeDUneCreation)
{
    creer(description(1, 2, 4));
    accueil = std::make_unique<frmForm>();
    accueil->show();
    QApplication::processEvents();
    QTest::mouseClick(accueil->bt[0], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(accueil->Assistant, nullptr);
    ASSERT_EQ(accueil->Assistant->PanneauAffiche(), accueil->Assistant->CadT);
    ASSERT_FALSE(accueil->Assistant->Label6->text().isEmpty());
    examiner(accueil.get(), QStringLiteral("frmForm-creation-mode"));
    verifier();
}

// ---- The scoreboard opened full screen on the test screen -----------------------------------------

TEST_F(Fenetres, TableauOuvertPleinEcranSonBlocEstCentreAvantToutClic)
{
    ouvrirJx(1);
    g().definirCelluleActive(3, 1);
    ASSERT_TRUE(ecran->Bt[31]->isEnabled());
    ecran->Bt[31]->click();
    MatchEnCours* tableau = MatchEnCoursExistant();
    ASSERT_NE(tableau, nullptr);
    MatchEnCours& t = *tableau;
    ASSERT_TRUE(t.ChkC->isChecked());
    const QRect ecranDeTest = t.screen()->geometry();
    ASSERT_EQ(ecranDeTest.size(), QSize(1600, 1000));
    ASSERT_EQ(t.width(), ecranDeTest.width());
    // The block: the wider name and its score background, 2300 twips more.
    const double w = ArrondiPair(std::max(t.largeurT(t.LbE[0]), t.largeurT(t.LbE[1])));
    EXPECT_NEAR(t.LbE[0]->x(), (ecranDeTest.width() - t.px(w + 2300)) / 2, 2);
    EXPECT_EQ(t.LbE[1]->x(), t.LbE[0]->x());
    // The notice is read whole.
    ASSERT_TRUE(t.Avert->isVisible());
    EXPECT_GE(t.Label2->height(), t.Label2->heightForWidth(t.Label2->width()));
    EXPECT_TRUE(t.Avert->rect().contains(t.Label2->geometry()));
    EXPECT_TRUE(t.Avert->rect().contains(t.bt[3]->geometry()));
    EXPECT_GT(t.bt[3]->y(), t.Label2->geometry().bottom());
    // The close button at the top right lies over none of the button column.
    for (int i : {7, 1, 5, 0})
        EXPECT_FALSE(t.Btim[0]->geometry().intersects(t.bt[i]->geometry())) << i;
    // The match list's header shows only its own titles.
    for (int c : {5, 6})
        EXPECT_EQ(t.Gm->texteAffiche(c, 0), "") << c;
    t.close();
    QApplication::processEvents();
}

// ---- The parameters in every mode, page by page ----------------------------------------------------

class Parametres_ : public Fenetres, public ::testing::WithParamInterface<int>
{
};

TEST_P(Parametres_, ChaquePageTient)
{
    examinerParametres(GetParam());
    verifier();
}

INSTANTIATE_TEST_SUITE_P(Modes, Parametres_, ::testing::Range(1, 8));

class PortableParametres : public Parametres_
{
protected:
    bool pourEcranPortable() const override { return true; }
};

TEST_P(PortableParametres, ChaquePageEstALaPortee)
{
    examinerParametres(GetParam());
    verifier();
}

INSTANTIATE_TEST_SUITE_P(Modes, PortableParametres, ::testing::Range(1, 8));

// ---- Every other screen reached by name -------------------------------------------------------------

struct EcranNomme
{
    const char* nom;
    int mode = 1;
    int bouton = -1;   // the match grid's button that opens it
    // What the user has made before opening it, in the open competition.
    void (*preparer)() = nullptr;
    int groupes = 2;   // of 4 teams
};

// When a panel is shown: on the empty competition, on the filled one, or both.
enum class Quand { Toujours, Vide, Rempli };

// A letter and the club register of the open competition: five clubs,
// two that took part, with their addresses and e-mail addresses, one of
// them as long as the card takes.
void PreparerLettres()
{
    QDir(DossierProgramme).mkpath(QStringLiteral("Mailing"));
    TexteRiche t;
    t.document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    t.definirTexte(QStringLiteral("Madame, Monsieur,\nVotre inscription au tournoi nous est bien parvenue."));
    t.enregistrerFichier(DossierProgramme + QStringLiteral("/Mailing/Relance.RTF"));
    QByteArray octets;
    const QStringList noms = {QStringLiteral("Racing Club de Toulouse Nord"), QStringLiteral("Albi"),
                              QStringLiteral("Rodez AF"), QStringLiteral("Castres"), QStringLiteral("Auch")};
    for (int i = 0; i < noms.size(); ++i) {
        FicheClub f;
        f.NomClub = noms[i];
        f.Reponse = i < 2 ? QStringLiteral("Oui") : QString();
        f.Contact = QStringLiteral("Durand Luc");
        f.Adresse1 = QStringLiteral("12 rue des Acacias");
        f.Adresse2 = QStringLiteral("Bâtiment B");
        f.CodePostal = QStringLiteral("31000");
        f.Ville = QStringLiteral("Toulouse");
        f.Email = i == 0 ? QStringLiteral("secretariat.general@racing-toulouse.fr")
                         : QStringLiteral("club%1@exemple.fr").arg(i);
        octets += EncoderEnregistrement(f);
    }
    QFile fichier(CheminCompetition + QStringLiteral("/LesClubs"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(octets);
}

// The name of a screen's pictures and test: the mode when not 1, the
// number of groups when not 2.
std::string Suffixe(const EcranNomme& e)
{
    std::string s;
    if (e.mode != 1)
        s += "-mode" + std::to_string(e.mode);
    if (e.groupes != 2)
        s += "-" + std::to_string(e.groupes) + "groupes";
    return s;
}

void PrintTo(const EcranNomme& e, std::ostream* os)
{
    *os << e.nom << " (mode " << e.mode << ")";
}

// The panels of a screen shown by one of its commands (an action or a
// button by its object name, or a button by its caption).
struct Panneau
{
    const char* ecran;
    const char* commande;
    const char* suffixe;
    // What the user does there when it is more than one click.
    std::function<void(QWidget*)> geste = {};
    Quand quand = Quand::Toujours;
};

// The team report's prompt, blinking, in its bold state.
void InviteEnGras(QWidget* w)
{
    auto* f = dynamic_cast<bilan*>(w);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Timer1->isActive());
    // The prompt as it blinks: waited for in its bold state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->Lbl->font().bold(); }, AttenteMaxMs));
}

// Clicks on team i of the team report's list, scrolled to it: its report
// shows, and the team chosen stays in view.
void CliquerEquipe(bilan& f, int i)
{
    ASSERT_LT(i, f.lm->count());
    QListWidgetItem* item = f.lm->item(i);
    f.lm->scrollToItem(item);
    QTest::mouseClick(f.lm->viewport(), Qt::LeftButton, {}, f.lm->visualItemRect(item).center());
    QApplication::processEvents();
    ASSERT_EQ(f.lm->currentRow(), i);
    EXPECT_TRUE(f.G1->isVisible());
    EXPECT_EQ(f.Lbl->text(), item->text());
    const QRect r = f.lm->visualItemRect(item);
    EXPECT_TRUE(f.lm->viewport()->rect().contains(r))
        << "l'équipe choisie (" << i << ") est hors de la vue de la liste";
    EXPECT_FALSE(f.G1->geometry().intersects(QRect(f.lm->viewport()->mapTo(&f, r.topLeft()), r.size())))
        << "l'équipe choisie (" << i << ") est sous le bilan";
}

// The last team of the list, then the first (it won the first final
// phase's first match on a shoot-out), whose report is measured.
void ChoisirEquipe(QWidget* w)
{
    auto* f = dynamic_cast<bilan*>(w);
    ASSERT_TRUE(f);
    CliquerEquipe(*f, f->lm->count() - 1);
    CliquerEquipe(*f, 0);
}

// Chooses the letter in the list of templates, opens the recipients and
// clicks three clubs, as the user does.
void ChoisirDestinataires(QWidget* w)
{
    auto* f = qobject_cast<LRelance*>(w);
    ASSERT_TRUE(f);
    const int i = f->Modeles->findText(QStringLiteral("Relance"));
    ASSERT_GE(i, 0);
    f->Modeles->setCurrentIndex(i);
    emit f->Modeles->activated(i);
    QTest::mouseClick(f->BtR[2], Qt::LeftButton);
    ASSERT_TRUE(f->CadJ->isVisible());
    ASSERT_GE(f->l->nombreLignes(), 4);
    QWidget* vue = f->l->viewport();
    for (int ligne : {1, 2, 4})
        QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier,
                          vue->mapFrom(f->l, f->l->rectangleCellule(1, ligne).center()));
    EXPECT_EQ(f->NbDestinataires, 3);
}

// Opens the mail window for the recipients chosen and its detail of the
// addresses found.
void EnvoyerParMail(QWidget* w)
{
    auto* f = qobject_cast<LRelance*>(w);
    ASSERT_TRUE(f);
    QTest::mouseClick(f->Mail, Qt::LeftButton);
    EnVoyerMail* m = FormeMailExistante();
    ASSERT_TRUE(m && m->isVisible());
    QTest::mouseClick(m->bt[3], Qt::LeftButton);
}

// Drags the first match of the list onto the sheet's "Equipe II" label of
// its top left block, as the user fills a match sheet.
void RemplirFeuille(QWidget* w)
{
    auto* f = qobject_cast<FMat*>(w);
    ASSERT_TRUE(f);
    f->ChkDat->setChecked(true);
    f->ChkHor->setChecked(true);
    f->ChKL->setChecked(true);
    f->LancerGlisser = [f](QWidget* source) {
        const QPoint p = f->G1->rectangleCellule(4, 6).center();
        f->G1_DragOver(source, p, 0);
        f->G1_DragOver(source, p, 2);
        f->G1_DragDrop(source, p);
    };
    const QPoint p = f->l->viewport()->mapFrom(f->l, f->l->rectangleCellule(1, 1).center());
    QTest::mousePress(f->l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(f->l->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    EXPECT_FALSE(f->G1->texte(2, 7).isEmpty());
}

// Types a coach's name as long as the field takes into the officials grid
// under the match list, as the user does: the grid keeps both its columns
// in view and its captions whole while the name is typed, and once it is
// taken.
void TaperEntraineur(QWidget* w)
{
    auto* f = qobject_cast<Evenements*>(w);
    ASSERT_TRUE(f);
    Grille& g = *f->Gj;
    const QString nom = QStringLiteral("Jean-Christophe de La Tour-Montgomery");
    const auto enVue = [&](const char* quand) {
        EXPECT_EQ(g.horizontalScrollBar()->value(), 0) << quand;
        const QRect vue(g.viewport()->pos(), g.viewport()->size());
        for (int ligne = 1; ligne <= g.nombreLignes(); ++ligne)
            for (int col = 1; col <= g.nombreColonnes(); ++col)
                EXPECT_TRUE(vue.contains(g.rectangleCellule(col, ligne)))
                    << quand << " : cellule (" << col << ',' << ligne << ") hors de la vue de la grille";
        for (const DefautVu& d : LegendesCoupees(w, QStringLiteral("Evenements")))
            EXPECT_FALSE(d.controle.startsWith(QStringLiteral("Gj"))) << quand << " : " << qPrintable(d.enClair());
    };
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_EQ(QApplication::activeWindow(), w);
    const QPoint cellule = g.rectangleCellule(2, 1).center() - g.viewport()->pos();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cellule);
    ASSERT_EQ(g.colonneActive(), 2);
    ASSERT_EQ(g.ligneActive(), 1);
    FrapperAuClavier(&g, nom);
    ASSERT_TRUE(g.enEdition());
    enVue("pendant la frappe");
    FrapperAuClavier(&g, QStringLiteral("\r"));
    ASSERT_FALSE(g.enEdition());
    EXPECT_EQ(g.texte(2, 1), nom);
    enVue("une fois le nom pris");
}

const QVector<Panneau>& Panneaux()
{
    static const QVector<Panneau> p = {
        {"Chrono", "cmdExit", "options"},
        {"MatchEnCours", "m0", "chrono"},
        {"MatchEnCours", "m2", "matchs"},
        {"MatchEnCours", "m4", "reglages"},
        {"LesClubs", "Importer", "import"},   // a button of the card view
        {"LesClubs", "Listes diverses", "listes"},
        {"LesClubs", "Encadrement", "encadrement"},   // a button of the overview
        {"LRelance", nullptr, "destinataires", ChoisirDestinataires},
        {"LRelance", nullptr, "mail", EnvoyerParMail},
        {"LRelance", "bt_8", "etiquettes"},
        {"LRelance", "Configurer les étiquettes", "modele"},
        {"Evenements", nullptr, "entraineur", TaperEntraineur, Quand::Rempli},
        {"Evenements", "Statistiques", "statistiques"},
        {"Buteurs2", "BTHB0", "equipes"},
        {"Buteurs2", "XpT1", "complet"},
        {"FMat", nullptr, "rempli", RemplirFeuille},
        {"bilan", nullptr, "invite", InviteEnGras, Quand::Vide},
        {"bilan", nullptr, "equipe", ChoisirEquipe, Quand::Rempli},
        {"Arbitrage", "bt10", "synthese"},
        {"Arbitrage", "bt13", "lineaire"},
        {"Palma", "Inscription Automatique", "automatique", {}, Quand::Rempli},
        {"Globa", "Parcours des équipes", "parcours"},
    };
    return p;
}

void commande(QWidget& w, const QString& nom)
{
    if (w.findChild<QAction*>(nom) || w.findChild<QAbstractButton*>(nom)) {
        declencher(w, nom);
        return;
    }
    // A button the user cannot see cannot be clicked.
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->text().trimmed() == nom && b->isVisibleTo(&w)) {
            b->click();
            return;
        }
    ADD_FAILURE() << "aucune commande « " << nom.toStdString() << " »";
}

class ParNom : public Fenetres, public ::testing::WithParamInterface<EcranNomme>
{
protected:
    // The screen and the panels its commands show, one after the other.
    void examinerEcran(const EcranNomme& e, bool rempli)
    {
        ouvrirJx(rempli, e.mode, e.groupes);
        if (e.preparer)
            e.preparer();
        const QString ecranNom = QString::fromLatin1(e.nom);
        const auto panneaux = [&](QWidget* w, const QString& nom) {
            for (const Panneau& p : Panneaux()) {
                if (QString::fromLatin1(p.ecran) != ecranNom || p.quand == (rempli ? Quand::Vide : Quand::Rempli))
                    continue;
                examinerCe(nom + u'-' + QLatin1String(p.suffixe) + QStringLiteral("-fenetre"), [&] {
                    if (p.geste)
                        p.geste(w);
                    else
                        commande(*w, QString::fromUtf8(p.commande));
                });
                examiner(w, nom + u'-' + QLatin1String(p.suffixe));
            }
        };
        ecranParNom(ecranNom, e.bouton, QString::fromStdString(e.nom + Suffixe(e)) + Rempli(rempli), panneaux);
    }
};

class PortableParNom : public ParNom
{
protected:
    bool pourEcranPortable() const override { return true; }
};

TEST_P(ParNom, SesLegendesTiennent)
{
    for (const bool rempli : {false, true})
        examinerEcran(GetParam(), rempli);
    verifier();
}

TEST_P(PortableParNom, SesCommandesSontALaPortee)
{
    for (const bool rempli : {false, true})
        examinerEcran(GetParam(), rempli);
    verifier();
}

const std::vector<EcranNomme>& EcransNommes()
{
    static const std::vector<EcranNomme> e = {EcranNomme{"apropo"}, EcranNomme{"FCLASS", 1, 3}, EcranNomme{"classg"},
                      EcranNomme{"classg", 3}, EcranNomme{"tridi"}, EcranNomme{"Bonus"},
                      EcranNomme{"classbut", 1, 5}, EcranNomme{"Buteurs2", 1, 4}, EcranNomme{"Evenements", 1, 28},
                      EcranNomme{"optld", 1, 24}, EcranNomme{"Ph_Libre", 7}, EcranNomme{"LesGroupes", 1, 18},
                      EcranNomme{"perso", 1, 15}, EcranNomme{"LesClubs", 1, 27}, EcranNomme{"Cale"},
                      EcranNomme{"Arbitrage"}, EcranNomme{"Effectifs"}, EcranNomme{"Transf"},
                      EcranNomme{"Imprit2", 1, 8}, EcranNomme{"Requete", 1, 26}, EcranNomme{"config2", 1, 12},
                      EcranNomme{"FMat"}, EcranNomme{"Palma", 1, 16}, EcranNomme{"PalmaTotal", 1, 32},
                      EcranNomme{"bilan", 1, 13}, EcranNomme{"bilan", 3, 13},
                      EcranNomme{"bilan", 1, 13, nullptr, 8},   // more teams than the list shows
                      EcranNomme{"Globa", 1, 19},
                      EcranNomme{"Globa", 1, 19, nullptr, 8},   // more rows than the window shows
                      EcranNomme{"Chrono", 1, 30}, EcranNomme{"MatchEnCours", 1, 31}, EcranNomme{"LRelance", 1, -1, PreparerLettres}};
    return e;
}

std::string NomDuCas(const ::testing::TestParamInfo<EcranNomme>& i)
{
    std::string n = std::string(i.param.nom) + "_mode" + std::to_string(i.param.mode);
    if (i.param.groupes != 2)
        n += "_" + std::to_string(i.param.groupes) + "groupes";
    return n;
}

INSTANTIATE_TEST_SUITE_P(Ecrans, ParNom, ::testing::ValuesIn(EcransNommes()), NomDuCas);
INSTANTIATE_TEST_SUITE_P(Ecrans, PortableParNom, ::testing::ValuesIn(EcransNommes()), NomDuCas);

} // namespace
