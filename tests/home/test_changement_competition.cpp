// Another competition chosen in the main window while windows of the open
// one stay open beside it (the match grid and what it leaves open): each of
// them closes first, through its own closing and its own question, and the
// answers decide what the open competition receives; the other competition
// never receives a byte. A window that stays open (its user chose to stay)
// refuses the change: the list shows the open competition again, and the
// window goes on saving into its own competition.

#include "matchgrid/EssaiJx.h"

#include "app/EcransDuProgramme.h"
#include "clubs/Arbitrage.h"
#include "clubs/LesClubs.h"
#include "core/Clubs.h"
#include "core/FichierSur.h"
#include "grids/perso.h"
#include "home/Accueil.h"
#include "home/AssistantCreation.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "mail/EnVoyerMail.h"
#include "mail/LRelance.h"
#include "matchgrid/Manu.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/ListeDossiers.h"
#include "platform/Son.h"
#include "reports/bilan.h"
#include "support/Clavier.h"
#include "support/SonMuet.h"
#include "support/SurveillanceModale.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

const QString M1 = QStringLiteral("M1");
const QString M6 = QStringLiteral("M6");

// The question of the match grid when it leaves with changes.
const QString QuestionGrille = QStringLiteral("Des changements n'ont pas été validés.");

// What a competition holds, byte for byte: every file, but the empty ones
// its closing sweeps away and, in its options, where its grids stood (the
// active cells the match grid and the custom grid keep as they leave).
QMap<QString, QByteArray> Contenu(const QString& dossier)
{
    QMap<QString, QByteArray> m = ContenuCompetition(dossier);
    m.removeIf([](const auto& f) { return f.value().isEmpty(); });
    const auto options = m.find(QStringLiteral("/Para.XKV"));
    if (options != m.end()) {
        Parametres p;
        DecoderEnregistrement(p, options->left(Parametres::Longueur));
        for (int place : {Parametres::ColonneGrille, Parametres::LigneGrille, Parametres::ColonnePerso,
                          Parametres::LignePerso, Parametres::PremiereLignePerso})
            p.fixerEntier(place, 0);
        options->replace(0, Parametres::Longueur, EncoderEnregistrement(p));
    }
    return m;
}

// A text typed into a cell of a grid as a keyboard types it ('\r' is Enter).
void TaperCellule(Grille& g, int col, int ligne, const QString& texte)
{
    g.setFocus();
    g.definirCelluleActive(col, ligne);
    FrapperAuClavier(&g, texte);
    QApplication::processEvents();
}

// A shortcut with Control, Control pressed on its own first.
void CtrlTouche(QWidget* fenetre, Qt::Key touche)
{
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    QWidget* cible = CibleClavier(fenetre);
    QTest::keyPress(cible, Qt::Key_Control);
    QTest::keyClick(cible, touche, Qt::ControlModifier);
    QTest::keyRelease(cible, Qt::Key_Control, Qt::ControlModifier);
    QApplication::processEvents();
}

// The folder of competitions holds M1 and M6, two groups of five teams
// (group 1: ten matches), M6 with results of its own; the main window shows
// them, M1 open.
class ChangementCompetition : public ::testing::Test
{
public:
    SonMuet son;
    qint64 maintenant = 10000;
    DossierTemporaire temp;
    QString m1, m6;
    std::unique_ptr<jx> grille;
    std::unique_ptr<frmForm> accueil;

    void SetUp() override
    {
        ReinitialiserEtatCompetition();
        InstallerLecteurSon(&son);
        InstallerEcransDuProgramme();
        InstallerChronometre([this] { return maintenant; });
        PreparerProgramme(temp.chemin());
        for (const QString& nom : {M1, M6}) {
            DescriptionEssai d;
            d.groupes = 2;
            d.equipes = 5;
            d.nom = nom;
            CreerCompetitionJx(temp.chemin(), d);
        }
        m1 = temp.fichier(M1 + QStringLiteral("~KVX"));
        m6 = temp.fichier(M6 + QStringLiteral("~KVX"));
        // M6's own results and club card.
        QByteArray groupe = LireFichierJx(m6 + QStringLiteral("/Groupe01"));
        for (int r = 0; r < 10; ++r) {
            FicheMatch f;
            DecoderEnregistrement(f, groupe.mid(r * FicheMatch::Longueur, FicheMatch::Longueur));
            f.ScoreFinalA = QString::number(r % 3);
            f.ScoreFinalB = QStringLiteral("2");
            groupe.replace(r * FicheMatch::Longueur, FicheMatch::Longueur, EncoderEnregistrement(f));
        }
        EcrireFichierJx(m6 + QStringLiteral("/Groupe01"), groupe);
        for (const QString& d : {m1, m6}) {
            FicheClub x;
            x.NomClub = QStringLiteral("Club de ") + QFileInfo(d).fileName();
            EcrireFichierJx(d + QStringLiteral("/LesClubs"), EncoderEnregistrement(x));
        }

        grille = std::make_unique<jx>();
        accueil = std::make_unique<frmForm>();
        accueil->show();
        QApplication::processEvents();
        ASSERT_EQ(Entrees(accueil->fichier), (QStringList{M1, M6}));
        // Each opened once: what an opening writes is part of them now.
        cliquerCompetition(M6);
        cliquerCompetition(M1);
        ASSERT_EQ(DossierCompetition, M1 + QStringLiteral("~KVX"));
        DialoguesDuTest().viderJournal();
    }

    void TearDown() override
    {
        FichierSur::PanneSimulee = nullptr;
        // The windows left open go without their questions.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete MatchEnCoursExistant();
        delete ChronometreExistant();
        delete FormeMailExistante();
        delete LettresExistantes();
        grille.reset();
        accueil.reset();
        for (const char* n : {"apropo", "param", "optld", "LesGroupes", "perso", "classbut", "Buteurs2", "Evenements",
                              "LesClubs", "Cale", "Arbitrage", "Effectifs", "Transf", "Imprit2", "Requete", "config2",
                              "config2 sans attente", "FMat", "Palma", "PalmaTotal", "bilan", "Globa", "Chrono",
                              "MatchEnCours", "LRelance"})
            InstallerEcran(QString::fromLatin1(n), {});
        InstallerChrono({});
        InstallerLecteurSon(nullptr);
        ReinitialiserEtatCompetition();
    }

    // ---- The main window -------------------------------------------------------------------

    int ligne(const QString& nom) const { return static_cast<int>(Entrees(accueil->fichier).indexOf(nom)); }

    // A click of the mouse on the competition's entry.
    void cliquerCompetition(const QString& nom)
    {
        QListWidget* l = accueil->fichier;
        const QPoint p = l->visualItemRect(l->item(ligne(nom))).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QApplication::processEvents();
    }

    // The arrow key from the selected entry to the next.
    void flecheVersLeBas()
    {
        accueil->fichier->setFocus();
        QTest::keyClick(accueil->fichier, Qt::Key_Down);
        QApplication::processEvents();
    }

    // The main window in front, as when the user clicks into it.
    void activerAccueil()
    {
        accueil->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(accueil.get()));
    }

    // A text typed into a box of the main window.
    void taperDans(QLineEdit* boite, const QString& texte)
    {
        activerAccueil();
        boite->setFocus();
        boite->selectAll();
        FrapperAuClavier(boite, texte);
        QApplication::processEvents();
    }

    // The windows shown beside the main window, by name.
    std::string fenetresOuvertes() const
    {
        QStringList l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != accueil.get() && w->windowType() != Qt::ToolTip
                && w->windowType() != Qt::Popup)
                l << w->objectName();
        l.sort();
        return l.join(u' ').toStdString();
    }

    QString selection() const
    {
        return accueil->fichier->currentItem() ? accueil->fichier->currentItem()->text() : QString();
    }

    // The selected entry shows as the only highlighted one.
    QStringList surlignees() const
    {
        QStringList l;
        for (QListWidgetItem* i : accueil->fichier->selectedItems())
            l << i->text();
        return l;
    }

    // ---- The match grid ------------------------------------------------------------------------

    // "Ouvrir" on M1.
    void ouvrirGrille()
    {
        cliquerCompetition(M1);
        Appuyer(accueil->bt[1]);
        ASSERT_TRUE(grille->isVisible());
        ASSERT_EQ(grille->windowTitle(), QStringLiteral("Compétition : M1     Mode : Tournoi classique"));
        DialoguesDuTest().viderJournal();
    }

    Grille& g() { return *grille->G1; }

    // The final score of match r of group 1 typed into the grid.
    void taperScore(int r, const QString& a, const QString& b)
    {
        TaperCellule(g(), 4, r, a + u'\r');
        TaperCellule(g(), 5, r, b + u'\r');
        ASSERT_EQ(g().texte(4, r), a);
        ASSERT_EQ(g().texte(5, r), b);
        ASSERT_TRUE(grille->GrilleModifiee);
    }

    // A competition chosen in the grid's own quick list (« Listes »).
    void choisirDansLaListeRapide(const QString& nom)
    {
        Appuyer(grille->BTx);
        ASSERT_TRUE(grille->LT->isVisible());
        QListWidget* lt = grille->LT;
        const int i = static_cast<int>(Entrees(lt).indexOf(nom));
        ASSERT_GE(i, 0);
        QTest::mouseClick(lt->viewport(), Qt::LeftButton, Qt::NoModifier, lt->visualItemRect(lt->item(i)).center());
        QApplication::processEvents();
    }

    // The user saves what the grid shows, when it still shows: Ctrl + E.
    void enregistrerLaGrilleSiOuverte()
    {
        if (grille->isVisible())
            CtrlTouche(grille.get(), Qt::Key_E);
    }

    FicheMatch match(const QString& dossier, int r) const
    {
        FicheMatch f;
        DecoderEnregistrement(f, LireFichierJx(dossier + QStringLiteral("/Groupe01"))
                                     .mid((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur));
        return f;
    }

    QString score(const QString& dossier, int r) const
    {
        const FicheMatch f = match(dossier, r);
        return TexteUtile(f.ScoreFinalA) + u'-' + TexteUtile(f.ScoreFinalB);
    }

    // The grid's saves fail for want of room on M1's disk.
    void disquePleinPourM1()
    {
        const QString groupe = m1 + QStringLiteral("/Groupe01");
        FichierSur::PanneSimulee = [groupe](const QString& chemin) { return chemin == groupe ? ENOSPC : 0; };
    }

    QStringList textes() const
    {
        QStringList l;
        for (const DialogueAffiche& d : DialoguesDuTest().journal(GenreDialogue::Message))
            l << d.texte;
        return l;
    }

    // After the change of competition: M6 open and selected, no window of
    // M1 left.
    void m6Ouverte()
    {
        EXPECT_EQ(DossierCompetition, M6 + QStringLiteral("~KVX"));
        EXPECT_EQ(CheminCompetition, m6);
        EXPECT_EQ(selection(), M6);
        EXPECT_EQ(accueil->TxS->text(), M6);
        EXPECT_FALSE(grille->isVisible());
    }

    // The change refused: M1 open and selected, its grid still there.
    void m1Gardee()
    {
        EXPECT_EQ(DossierCompetition, M1 + QStringLiteral("~KVX"));
        EXPECT_EQ(CheminCompetition, m1);
        EXPECT_EQ(selection(), M1);
        EXPECT_EQ(surlignees(), QStringList{M1});
        EXPECT_TRUE(grille->isVisible());
    }
};

enum class Geste { Clic, Fleche };
enum class Choix { Enregistrer, Abandonner };

struct CasGrille
{
    Geste geste;
    Choix choix;
};

void PrintTo(const CasGrille& c, std::ostream* os)
{
    *os << (c.geste == Geste::Clic ? "clic" : "fleche") << '/'
        << (c.choix == Choix::Enregistrer ? "oui" : "non");
}

class GrilleOuverte : public ChangementCompetition, public ::testing::WithParamInterface<CasGrille>
{
};

} // namespace

// The grid shows M1 with a score typed; M6 is chosen in the main window's
// list: the grid asks its question and closes before M6 opens. Yes gives M1
// the score, No leaves it as it was; M6 keeps every byte, whatever the user
// does next.
TEST_P(GrilleOuverte, SeFermeEnDemandantAvantQueLaListeNOuvreUneAutreCompetition)
{
    ouvrirGrille();
    const QString m1Avant = score(m1, 1);
    const auto octetsM1 = Contenu(m1);
    const auto m6Avant = ContenuCompetition(m6);
    taperScore(1, QStringLiteral("3"), QStringLiteral("1"));

    DialoguesDuTest().prevoirReponse(GetParam().choix == Choix::Enregistrer ? Reponse::Oui : Reponse::Non);
    if (GetParam().geste == Geste::Clic)
        cliquerCompetition(M6);
    else
        flecheVersLeBas();
    // Whatever the grid still shows, the user saves it.
    enregistrerLaGrilleSiOuverte();

    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
    EXPECT_EQ(textes().value(0).toStdString(),
              (QuestionGrille + CRLF + QStringLiteral("Voulez-vous les enregistrer ?")).toStdString())
        << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(score(m1, 1).toStdString(), GetParam().choix == Choix::Enregistrer ? "3-1" : m1Avant.toStdString());
    // Nothing else of M1 changed.
    EXPECT_EQ(FichiersChanges(octetsM1, Contenu(m1)), GetParam().choix == Choix::Enregistrer ? "/Groupe01" : "");
    m6Ouverte();

    // Back on M1: the grid opens on what M1 holds.
    cliquerCompetition(M1);
    Appuyer(accueil->bt[1]);
    ASSERT_TRUE(grille->isVisible());
    EXPECT_EQ((g().texte(4, 1) + u'-' + g().texte(5, 1)).toStdString(), score(m1, 1).toStdString());
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
}

INSTANTIATE_TEST_SUITE_P(Gestes, GrilleOuverte,
                         ::testing::Values(CasGrille{Geste::Clic, Choix::Enregistrer},
                                           CasGrille{Geste::Clic, Choix::Abandonner},
                                           CasGrille{Geste::Fleche, Choix::Enregistrer},
                                           CasGrille{Geste::Fleche, Choix::Abandonner}));

// The grid's save fails as it closes and the user stays with the changes:
// M6 is not opened, the list shows M1 again, and the grid's later save goes
// into M1 alone.
TEST_F(ChangementCompetition, LaGrilleQuiResteOuverteRefuseLeChangement)
{
    ouvrirGrille();
    const auto m1Avant = ContenuCompetition(m1);
    const auto m6Avant = ContenuCompetition(m6);
    const int ouvertures = accueil->nombreOuvertures();
    taperScore(1, QStringLiteral("4"), QStringLiteral("0"));
    disquePleinPourM1();

    // Yes to the grid's question; the save fails: « Rester dans la fenêtre ».
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok, Reponse::Annuler});
    cliquerCompetition(M6);
    const QStringList vus = textes();
    ASSERT_EQ(vus.size(), 3) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(vus[1].contains(QStringLiteral("Groupe01 : le disque est plein"))) << vus[1].toStdString();
    EXPECT_TRUE(vus[2].startsWith(QStringLiteral("Les changements de la grille n'ont pas été enregistrés.")))
        << vus[2].toStdString();
    m1Gardee();
    EXPECT_EQ(accueil->nombreOuvertures(), ouvertures);
    EXPECT_EQ(accueil->TxS->text(), M1);
    EXPECT_EQ(g().texte(4, 1), QStringLiteral("4"));
    EXPECT_TRUE(grille->GrilleModifiee);
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
    // Nothing of M1 was written but the grid's place in its options.
    const auto sansOptions = [](QMap<QString, QByteArray> m) {
        m.remove(QStringLiteral("/Para.XKV"));
        return m;
    };
    EXPECT_EQ(FichiersChanges(sansOptions(m1Avant), sansOptions(ContenuCompetition(m1))), "");

    // The disk has room again: Ctrl + E writes into M1, and M1 only.
    FichierSur::PanneSimulee = nullptr;
    DialoguesDuTest().viderJournal();
    CtrlTouche(grille.get(), Qt::Key_E);
    EXPECT_EQ(score(m1, 1), QStringLiteral("4-0"));
    EXPECT_FALSE(grille->GrilleModifiee);
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");

    // Chosen again, M6 opens once the grid has nothing left to ask.
    cliquerCompetition(M6);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    m6Ouverte();
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
}

// The competition shown by the grid chosen again in the list, and "Ouvrir"
// on it: the grid stays open as it was, nothing asked.
TEST_F(ChangementCompetition, LaCompetitionDeLaGrilleChoisieDeNouveauNeFermeRien)
{
    ouvrirGrille();
    taperScore(2, QStringLiteral("2"), QStringLiteral("2"));
    cliquerCompetition(M1);
    EXPECT_TRUE(grille->isVisible());
    Appuyer(accueil->bt[1]);
    EXPECT_TRUE(grille->isVisible());
    EXPECT_EQ(g().texte(4, 2), QStringLiteral("2"));
    EXPECT_TRUE(grille->GrilleModifiee);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(selection(), M1);

    // The grid closed by its user: the main window opens M1 again.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    const int ouvertures = accueil->nombreOuvertures();
    grille->close();
    EXPECT_FALSE(grille->isVisible());
    EXPECT_EQ(score(m1, 2), QStringLiteral("2-2"));
    EXPECT_EQ(accueil->nombreOuvertures(), ouvertures + 1);
    EXPECT_EQ(selection(), M1);
    EXPECT_EQ(CheminCompetition, m1);
}

// ---- The windows the grid leaves open ----------------------------------------------------------

namespace {

// The files of a folder whose bytes hold a text, by name.
QStringList FichiersContenant(const QString& dossier, const QByteArray& texte)
{
    QStringList l;
    const auto octets = ContenuCompetition(dossier);
    for (auto i = octets.cbegin(); i != octets.cend(); ++i)
        if (i.value().contains(texte))
            l << i.key();
    return l;
}

// A window opened from the grid on M1 and changed, not yet saved.
struct FenetreQuiEcrit
{
    const char* nom;
    // Opens it from the grid and makes one change; returns the window.
    std::function<QWidget*(ChangementCompetition&)> changer;
    // The beginning of the question it asks as it closes with its change.
    QString question;
    // What M1 holds of the change (empty: nothing).
    std::function<QString(ChangementCompetition&)> lu;
    QString change;
    // The files of M1 its save writes.
    QStringList fichiers;
    // Its own save, for the user who goes on with it.
    std::function<void(QWidget*)> enregistrer;
};

void PrintTo(const FenetreQuiEcrit& f, std::ostream* os)
{
    *os << f.nom;
}

const FenetreQuiEcrit Fenetres[] = {
    {"Arbitrage (un arbitre)",
     [](ChangementCompetition& e) -> QWidget* {
         Appuyer(e.grille->Bta);
         auto* a = dynamic_cast<Arbitrage*>(EcranExistant(QStringLiteral("Arbitrage")));
         if (!a)
             return nullptr;
         TaperCellule(*a->G1, 1, 1, QStringLiteral("Dupont\r"));
         return a;
     },
     QStringLiteral("Des modifications ont été effectuées."),
     [](ChangementCompetition& e) { return FichiersContenant(e.m1, "Dupont").join(u' '); },
     QStringLiteral("/Groupe01"), {QStringLiteral("/Groupe01")},
     [](QWidget* w) { Appuyer(static_cast<Arbitrage*>(w)->bt[12]); }},
    {"LesClubs (la fiche du club)",
     [](ChangementCompetition& e) -> QWidget* {
         Appuyer(e.grille->Bt[27]);
         auto* l = dynamic_cast<LesClubs*>(EcranExistant(QStringLiteral("LesClubs")));
         if (!l)
             return nullptr;
         TaperCellule(*l->G1, 3, 2, QStringLiteral("Marie\r"));
         return l;
     },
     QStringLiteral("Des modifications ont été effectuées."),
     [](ChangementCompetition& e) { return FichiersContenant(e.m1, "Marie").join(u' '); },
     QStringLiteral("/LesClubs"), {QStringLiteral("/LesClubs")},
     [](QWidget* w) { Appuyer(static_cast<LesClubs*>(w)->bt[1]); }},
    {"MatchEnCours (le score du match)",
     [](ChangementCompetition& e) -> QWidget* {
         e.g().definirCelluleActive(3, 1);
         Appuyer(e.grille->Bt[31]);
         MatchEnCours* t = MatchEnCoursExistant();
         if (!t)
             return nullptr;
         for (int k = 0; k < 3; ++k)
             QTest::mouseClick(t->LbS[0], Qt::LeftButton);
         QTest::mouseClick(t->LbS[1], Qt::LeftButton);
         return t;
     },
     QStringLiteral("Le score de ce match n'a pas été sauvegardé."),
     [](ChangementCompetition& e) { return e.score(e.m1, 1); },
     QStringLiteral("3-1"), {QStringLiteral("/Groupe01")},
     [](QWidget* w) { static_cast<MatchEnCours*>(w)->bt[4]->click(); }},
    {"perso (un score de la grille personnalisée)",
     [](ChangementCompetition& e) -> QWidget* {
         Appuyer(e.grille->Bt[15]);
         auto* p = dynamic_cast<perso*>(EcranExistant(QStringLiteral("perso")));
         if (!p)
             return nullptr;
         Appuyer(p->xpButton1);
         TaperCellule(*p->G1, 5, 1, QStringLiteral("7\r"));
         return p;
     },
     QuestionGrille,
     [](ChangementCompetition& e) { return e.score(e.m1, 1); },
     // The custom grid writes the group it changed, and itself.
     QStringLiteral("7-"), {QStringLiteral("/Groupe01"), QStringLiteral("/GPerso.SS7")},
     [](QWidget* w) { Appuyer(static_cast<perso*>(w)->bt[0]); }},
};

class FenetreDeLaGrille : public ChangementCompetition,
                          public ::testing::WithParamInterface<std::tuple<FenetreQuiEcrit, Choix>>
{
};

} // namespace

// A window the grid left open on M1, changed; M6 chosen in the list: the
// window asks its own question and closes, then the grid, before M6 opens.
// Yes gives M1 the change, No leaves M1 without it; M6 keeps every byte,
// whatever the user does next with what is still open.
TEST_P(FenetreDeLaGrille, SeFermeEnDemandantAvantQueLaListeNOuvreUneAutreCompetition)
{
    const FenetreQuiEcrit& f = std::get<0>(GetParam());
    const bool oui = std::get<1>(GetParam()) == Choix::Enregistrer;
    ouvrirGrille();
    const QString avant = f.lu(*this);
    const auto m6Avant = ContenuCompetition(m6);
    const QPointer<QWidget> fenetre = f.changer(*this);
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(fenetre->isVisible());
    const auto m1Avant = Contenu(m1);
    DialoguesDuTest().viderJournal();

    DialoguesDuTest().prevoirReponse(oui ? Reponse::Oui : Reponse::Non);
    cliquerCompetition(M6);
    // What is still open goes on saving.
    if (fenetre && fenetre->isVisible())
        f.enregistrer(fenetre);
    enregistrerLaGrilleSiOuverte();

    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
    EXPECT_TRUE(textes().value(0).startsWith(f.question)) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(f.lu(*this).toStdString(), (oui ? f.change : avant).toStdString());
    // No: M1 as it was. Yes: the window's save alone changed it.
    const std::string changes = FichiersChanges(m1Avant, Contenu(m1));
    if (oui) {
        for (const QString& n : QString::fromStdString(changes).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            EXPECT_TRUE(f.fichiers.contains(n)) << changes;
    } else {
        EXPECT_EQ(changes, "");
    }
    EXPECT_TRUE(!fenetre || !fenetre->isVisible());
    m6Ouverte();
}

INSTANTIATE_TEST_SUITE_P(ChaqueFenetre, FenetreDeLaGrille,
                         ::testing::Combine(::testing::ValuesIn(Fenetres),
                                            ::testing::Values(Choix::Enregistrer, Choix::Abandonner)));

// ---- The stopwatch --------------------------------------------------------------------------------

namespace {

Parametres ParametresDe(const QString& dossier)
{
    Parametres p;
    DecoderEnregistrement(p, LireFichierJx(dossier + QStringLiteral("/Para.XKV")).left(Parametres::Longueur));
    return p;
}

// A duration typed into the stopwatch's masked cell as a keyboard does.
void TaperDuree(Chrono& ch, const QString& chiffres)
{
    ch.Duree->setFocus();
    QTest::keyClick(ch.Duree, Qt::Key_Home);
    for (QChar c : chiffres)
        QTest::keyClick(ch.Duree, c.toLatin1());
    QTest::keyClick(ch.Duree, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

// The stopwatch opened from the grid counts and writes M1's match duration.
// Running, it asks before it stops: No keeps it and refuses the change, and
// a duration typed afterwards goes into M1; Yes closes it, then M6 opens.
TEST_F(ChangementCompetition, LeChronometreQuiTourneDemandeAvantQueLaCompetitionChange)
{
    ouvrirGrille();
    const auto m6Avant = ContenuCompetition(m6);
    const QString dureeM6 = ParametresDe(m6).texte(Parametres::DureeMatch);
    Appuyer(grille->Bt[30]);
    const QPointer<Chrono> ch = ChronometreExistant();
    ASSERT_TRUE(ch);
    ASSERT_TRUE(ch->isVisible());
    ch->cmdStartStop->click();
    ASSERT_TRUE(ch->moteur().enMarche());
    DialoguesDuTest().viderJournal();

    DialoguesDuTest().prevoirReponse(Reponse::Non);
    cliquerCompetition(M6);
    EXPECT_EQ(textes(), QStringList{QStringLiteral("Le chrono est en mode fonctionnement.") + CRLF
                                    + QStringLiteral("L'arrêter vraiment ?")});
    m1Gardee();
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->isVisible());
    EXPECT_TRUE(ch->moteur().enMarche());
    // Whatever is typed into it now is M1's.
    TaperDuree(*ch, QStringLiteral("004500"));
    EXPECT_EQ(ParametresDe(m1).texte(Parametres::DureeMatch).toStdString(), "00:45:00");
    EXPECT_EQ(ParametresDe(m6).texte(Parametres::DureeMatch).toStdString(), dureeM6.toStdString());
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");

    // Hidden by the Pause key, it still runs and still asks.
    BasculerChrono();
    ASSERT_FALSE(ch->isVisible());
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    flecheVersLeBas();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ch);
    EXPECT_EQ(ChronometreExistant(), nullptr);
    m6Ouverte();
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
}

// ---- Every window beside the main window -------------------------------------------------------

// Every window a user can leave open beside the main window while M1 is
// open, nothing changed in any: M6 chosen, they all close before M6 opens,
// and no window but the main one is left.
TEST_F(ChangementCompetition, ToutesLesFenetresDeLaCompetitionSeFermentAvantLAutre)
{
    ouvrirGrille();
    const auto m6Avant = ContenuCompetition(m6);
    // The palette of the manual arrangement, on a final phase.
    ASSERT_TRUE(grille->choisirPhase(2));
    Appuyer(grille->Bt[20]);
    ASSERT_TRUE(grille->choisirPhase(0));
    g().definirCelluleActive(3, 1);
    for (int bouton : {13, 27, 31, 30, 15})
        Appuyer(grille->Bt[bouton]);
    Appuyer(grille->Bta);
    // The letters to the clubs, and the layout of a grid, that waits for
    // nothing.
    ASSERT_TRUE(OuvrirEcran(QStringLiteral("LRelance"), grille.get()));
    g().setFocus();
    ASSERT_TRUE(OuvrirEcran(QStringLiteral("config2 sans attente"), &g()));
    QApplication::processEvents();
    ASSERT_EQ(fenetresOuvertes(), "Arbitrage Chrono LRelance LesClubs Manu MatchEnCours bilan config2 jx perso");
    DialoguesDuTest().viderJournal();

    cliquerCompetition(M6);
    QApplication::processEvents();
    EXPECT_EQ(fenetresOuvertes(), "");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(ChronometreExistant(), nullptr);
    m6Ouverte();
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
}

// ---- The grid's quick list ----------------------------------------------------------------------

// M6 chosen in the grid's own list of competitions, while the officials'
// window holds a referee typed for M1: that window asks and closes first,
// then the grid shows M6.
TEST_F(ChangementCompetition, LaListeRapideDeLaGrilleFermeDAbordLesFenetresQuElleALaissees)
{
    ouvrirGrille();
    const auto m6Avant = ContenuCompetition(m6);
    Appuyer(grille->Bta);
    const QPointer<Arbitrage> a = dynamic_cast<Arbitrage*>(EcranExistant(QStringLiteral("Arbitrage")));
    ASSERT_TRUE(a);
    TaperCellule(*a->G1, 1, 1, QStringLiteral("Dupont\r"));
    DialoguesDuTest().viderJournal();

    Appuyer(grille->BTx);
    ASSERT_TRUE(grille->LT->isVisible());
    QListWidget* lt = grille->LT;
    const int i = static_cast<int>(Entrees(lt).indexOf(M6));
    ASSERT_GE(i, 0);
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(lt->viewport(), Qt::LeftButton, Qt::NoModifier, lt->visualItemRect(lt->item(i)).center());
    QApplication::processEvents();

    EXPECT_TRUE(textes().value(0).startsWith(QStringLiteral("Des modifications ont été effectuées.")))
        << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(!a || !a->isVisible());
    EXPECT_EQ(FichiersContenant(m1, "Dupont").join(u' ').toStdString(), "/Groupe01");
    EXPECT_TRUE(FichiersContenant(m6, "Dupont").isEmpty());
    EXPECT_EQ(grille->windowTitle().toStdString(), "Compétition : M6     Mode : Tournoi classique");
    EXPECT_EQ(CheminCompetition, m6);
    // The grid now shows M6: its files keep their bytes (the empty lists
    // file the grid makes as it opens a competition apart).
    auto m6Apres = ContenuCompetition(m6);
    EXPECT_EQ(m6Apres.take(QStringLiteral("/LesArbitres")), QByteArray());
    EXPECT_EQ(FichiersChanges(m6Avant, m6Apres), "");
}

// The scoreboard open over the grid; M6 chosen in the grid's quick list,
// which keeps the grid open: the scoreboard closes before the grid shows
// M6, asking first about a score counted and not saved. Yes gives M1 the
// score, No leaves every byte of M1 as it was; M6 keeps every byte.
TEST_F(ChangementCompetition, LaListeRapideDeLaGrilleFermeSonTableau)
{
    ouvrirGrille();
    enum class Compte { Rien, Oui, Non };
    for (const Compte compte : {Compte::Rien, Compte::Oui, Compte::Non}) {
        SCOPED_TRACE(compte == Compte::Rien ? "rien de compté" : compte == Compte::Oui ? "oui" : "non");
        ASSERT_EQ(CheminCompetition, m1);
        const auto m6Avant = ContenuCompetition(m6);
        const QString scoreAvant = score(m1, 1);
        g().definirCelluleActive(3, 1);
        Appuyer(grille->Bt[31]);
        const QPointer<MatchEnCours> t = MatchEnCoursExistant();
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->isVisible());
        if (compte != Compte::Rien) {
            for (int k = 0; k < 3; ++k)
                QTest::mouseClick(t->LbS[0], Qt::LeftButton);
            QTest::mouseClick(t->LbS[1], Qt::LeftButton);
            DialoguesDuTest().prevoirReponse(compte == Compte::Oui ? Reponse::Oui : Reponse::Non);
        }
        DialoguesDuTest().viderJournal();
        const auto m1Avant = Contenu(m1);

        choisirDansLaListeRapide(M6);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!t || !t->isVisible());
        if (compte == Compte::Rien) {
            EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
        } else {
            EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
            EXPECT_TRUE(textes().value(0).startsWith(QStringLiteral("Le score de ce match n'a pas été sauvegardé.")))
                << DialoguesDuTest().resume().toStdString();
        }
        EXPECT_EQ(score(m1, 1).toStdString(), compte == Compte::Oui ? "3-1" : scoreAvant.toStdString());
        EXPECT_EQ(FichiersChanges(m1Avant, Contenu(m1)), compte == Compte::Oui ? "/Groupe01" : "");
        EXPECT_TRUE(grille->isVisible());
        EXPECT_EQ(grille->windowTitle().toStdString(), "Compétition : M6     Mode : Tournoi classique");
        EXPECT_EQ(CheminCompetition, m6);
        // M6 keeps its bytes (the empty lists file the grid makes as it opens
        // a competition apart).
        auto m6Apres = ContenuCompetition(m6);
        if (!m6Avant.contains(QStringLiteral("/LesArbitres"))) {
            EXPECT_EQ(m6Apres.take(QStringLiteral("/LesArbitres")), QByteArray());
        }
        EXPECT_EQ(FichiersChanges(m6Avant, m6Apres), "");

        // Back on M1 for the next case.
        choisirDansLaListeRapide(M1);
        DialoguesDuTest().viderJournal();
    }
}

// ---- The main window's other roads ----------------------------------------------------------------

// Another folder chosen in the folder list while the grid holds a score:
// the grid asks first. Staying keeps the folder, the list and the grid as
// they were; saving gives M1 the score and the list shows the new folder.
TEST_F(ChangementCompetition, UnAutreDossierFermeDAbordLaGrille)
{
    QDir().mkpath(temp.fichier(QStringLiteral("Autre")));
    accueil->dirdirs->actualiser();
    ouvrirGrille();
    const auto m1Avant = Contenu(m1);
    const auto m6Avant = ContenuCompetition(m6);
    taperScore(1, QStringLiteral("6"), QStringLiteral("1"));
    const QString dossier = accueil->dirdirs->path();
    ListeDossiers* l = accueil->dirdirs;
    const QString autre = temp.fichier(QStringLiteral("Autre"));
    const auto cliquerAutre = [&] {
        QListWidgetItem* e = nullptr;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->toolTip() == autre)
                e = l->item(i);
        ASSERT_NE(e, nullptr);
        l->scrollToItem(e);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(e).center());
        QApplication::processEvents();
    };

    disquePleinPourM1();
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok, Reponse::Annuler});
    cliquerAutre();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 3) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(l->path().toStdString(), dossier.toStdString());
    EXPECT_EQ(DossierCourant.toStdString(), CheminDossierNormal(dossier).toStdString());
    EXPECT_EQ(Entrees(accueil->fichier), (QStringList{M1, M6}));
    m1Gardee();
    // Every file of M1 as it was, and the score still in the grid.
    EXPECT_EQ(FichiersChanges(m1Avant, Contenu(m1)), "");
    EXPECT_EQ(g().texte(4, 1), QStringLiteral("6"));

    FichierSur::PanneSimulee = nullptr;
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    cliquerAutre();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(score(m1, 1).toStdString(), "6-1");
    EXPECT_EQ(l->path().toStdString(), autre.toStdString());
    EXPECT_TRUE(Entrees(accueil->fichier).isEmpty());
    EXPECT_TRUE(DossierCompetition.isEmpty());
    EXPECT_FALSE(grille->isVisible());
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
}

// "Gérer", "Renommer" while the grid holds a score: the grid asks and
// closes before the folder is renamed; the renamed competition holds it.
TEST_F(ChangementCompetition, RenommerFermeDAbordLaGrille)
{
    ouvrirGrille();
    const auto m6Avant = ContenuCompetition(m6);
    taperScore(1, QStringLiteral("5"), QStringLiteral("2"));
    Appuyer(accueil->bt[3]);
    Appuyer(accueil->OpS[2]);
    taperDans(accueil->TxS, QStringLiteral("M9"));
    ASSERT_EQ(accueil->TxS->text().toStdString(), "M9");
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    Appuyer(accueil->xpb);

    EXPECT_EQ(textes().value(0).toStdString(),
              (QuestionGrille + CRLF + QStringLiteral("Voulez-vous les enregistrer ?")).toStdString());
    EXPECT_FALSE(grille->isVisible());
    EXPECT_FALSE(QFileInfo::exists(m1));
    const QString m9 = temp.fichier(QStringLiteral("M9~KVX"));
    EXPECT_EQ(score(m9, 1).toStdString(), "5-2");
    EXPECT_EQ(Entrees(accueil->fichier), (QStringList{M6, QStringLiteral("M9")}));
    EXPECT_EQ(selection(), QStringLiteral("M9"));
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
}

// "Gérer", "Supprimer" while the grid cannot save its score and the user
// stays with it: nothing is deleted, nothing asked about deleting.
TEST_F(ChangementCompetition, SupprimerEstRefuseQuandLaGrilleResteOuverte)
{
    ouvrirGrille();
    const auto m1Avant = Contenu(m1);
    const auto m6Avant = ContenuCompetition(m6);
    taperScore(1, QStringLiteral("5"), QStringLiteral("2"));
    Appuyer(accueil->bt[3]);
    Appuyer(accueil->OpS[4]);
    disquePleinPourM1();
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok, Reponse::Annuler, Reponse::Oui});
    Appuyer(accueil->xpb);

    const QStringList vus = textes();
    EXPECT_EQ(vus.size(), 3) << DialoguesDuTest().resume().toStdString();
    for (const QString& t : vus)
        EXPECT_FALSE(t.contains(QStringLiteral("Vous allez supprimer"))) << t.toStdString();
    EXPECT_TRUE(QFileInfo(m1).isDir());
    // Every file of M1 as it was.
    EXPECT_EQ(FichiersChanges(m1Avant, Contenu(m1)), "");
    EXPECT_TRUE(grille->isVisible());
    EXPECT_EQ(g().texte(4, 1), QStringLiteral("5"));
    EXPECT_EQ(CheminCompetition, m1);
    EXPECT_EQ(FichiersChanges(m6Avant, ContenuCompetition(m6)), "");
}

// The main window's commands that work on the competition itself ("Créer"
// up to "Oui", "Modifier", "Les Clubs", the reset of the parameters) while
// the grid cannot save its score and the user stays with it: none of them
// goes on, and nothing is made or written.
namespace {

// A command of the main window that works on the open competition itself.
struct CommandeAccueil
{
    const char* nom;
    std::function<void(ChangementCompetition&)> lancer;
};

const CommandeAccueil CommandesAccueil[] = {
    {"Modifier", [](ChangementCompetition& e) { Appuyer(e.accueil->bt[4]); }},
    {"Les Clubs", [](ChangementCompetition& e) { Appuyer(e.accueil->bt[5]); }},
    {"Ctrl + Maj + F12",
     [](ChangementCompetition& e) {
         e.activerAccueil();
         QWidget* l = e.accueil->fichier;
         l->setFocus();
         QTest::keyPress(l, Qt::Key_Control);
         QTest::keyPress(l, Qt::Key_Shift, Qt::ControlModifier);
         QTest::keyClick(l, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
         QTest::keyRelease(l, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
         QTest::keyRelease(l, Qt::Key_Control, Qt::ControlModifier);
         QApplication::processEvents();
     }},
    // Up to its "Oui", which makes the folder of the new competition.
    {"Créer",
     [](ChangementCompetition& e) {
         Appuyer(e.accueil->bt[0]);
         AssistantCreation* a = e.accueil->Assistant;
         Appuyer(a->cmd[4]);
         e.taperDans(a->txc[0], QStringLiteral("Nouvelle"));
         e.taperDans(a->txc[1], QStringLiteral("2"));
         e.taperDans(a->txc[2], QStringLiteral("4"));
         Appuyer(a->cmd[0]);
         ASSERT_EQ(a->PanneauAffiche(), a->CadCREAT);
         Appuyer(a->cmd[2]);
     }},
};

bool EstRemiseAZero(const CommandeAccueil& c)
{
    return QString::fromUtf8(c.nom).startsWith(QStringLiteral("Ctrl"));
}

} // namespace

// The main window's commands that work on the competition itself ("Créer"
// up to "Oui", "Modifier", "Les Clubs", the reset of the parameters) while
// the grid cannot save its score and the user stays with it: none of them
// goes on, and nothing is made or written.
TEST_F(ChangementCompetition, LesCommandesDeLaFenetrePrincipaleAttendentLaGrille)
{
    ouvrirGrille();
    taperScore(1, QStringLiteral("8"), QStringLiteral("0"));
    disquePleinPourM1();
    const auto sansOptions = [](QMap<QString, QByteArray> m) {
        m.remove(QStringLiteral("/Para.XKV"));
        return m;
    };
    for (const CommandeAccueil& k : CommandesAccueil) {
        SCOPED_TRACE(k.nom);
        const QStringList dossiers = QDir(temp.chemin()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const auto m1Avant = ContenuCompetition(m1);
        const Parametres p = ParametresDe(m1);
        DialoguesDuTest().viderJournal();
        // The reset's own question first, answered OK.
        if (EstRemiseAZero(k))
            DialoguesDuTest().prevoirReponse(Reponse::Ok);
        DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Ok, Reponse::Annuler});
        // A screen that opens all the same is closed at once.
        const SurveillanceModale ecran([](QWidget* m) {
            m->close();
            m->hide();
        });
        k.lancer(*this);
        EXPECT_TRUE(DialoguesDuTest().toutRepondu()) << DialoguesDuTest().resume().toStdString();
        EXPECT_TRUE(textes()
                        .value(textes().size() - 1)
                        .startsWith(QStringLiteral("Les changements de la grille n'ont pas été enregistrés.")))
            << DialoguesDuTest().resume().toStdString();
        EXPECT_FALSE(ecran.vue());
        EXPECT_EQ(QDir(temp.chemin()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), dossiers);
        EXPECT_EQ(FichiersChanges(sansOptions(m1Avant), sansOptions(ContenuCompetition(m1))), "");
        EXPECT_EQ(ParametresDe(m1).texte(Parametres::DureeMatch), p.texte(Parametres::DureeMatch));
        EXPECT_TRUE(grille->isVisible());
        EXPECT_EQ(g().texte(4, 1), QStringLiteral("8"));
        EXPECT_EQ(CheminCompetition, m1);
        if (accueil->Assistant->PanneauAffiche())
            Appuyer(accueil->Assistant->cmd[9]);
    }
}

// The same commands, the grid's score saved: it goes into M1 and the grid
// closes before the command goes on, on M1.
TEST_F(ChangementCompetition, LesCommandesDeLaFenetrePrincipaleEnregistrentDAbordLaGrille)
{
    int buts = 0;
    for (const CommandeAccueil& k : CommandesAccueil) {
        SCOPED_TRACE(k.nom);
        ouvrirGrille();
        ++buts;
        taperScore(1, QString::number(buts), QStringLiteral("0"));
        if (EstRemiseAZero(k))
            DialoguesDuTest().prevoirReponse(Reponse::Ok);
        DialoguesDuTest().prevoirReponse(Reponse::Oui);
        bool surM1 = false;
        const SurveillanceModale ecran([&](QWidget* m) {
            surM1 = CheminCompetition == m1 && !grille->isVisible();
            m->close();
            m->hide();
        });
        k.lancer(*this);
        QApplication::processEvents();
        EXPECT_TRUE(DialoguesDuTest().toutRepondu()) << DialoguesDuTest().resume().toStdString();
        EXPECT_EQ(textes().value(EstRemiseAZero(k) ? 1 : 0).toStdString(),
                  (QuestionGrille + CRLF + QStringLiteral("Voulez-vous les enregistrer ?")).toStdString());
        EXPECT_EQ(score(m1, 1).toStdString(), QString::number(buts).toStdString() + "-0");
        EXPECT_FALSE(grille->isVisible());
        if (EstRemiseAZero(k)) {
            EXPECT_EQ(textes().value(textes().size() - 1).toStdString(), "Vos paramètres ont été réinitialisés.");
        } else if (QString::fromUtf8(k.nom) == QStringLiteral("Créer")) {
            EXPECT_EQ(accueil->Assistant->PanneauAffiche(), accueil->Assistant->CadR1);
            EXPECT_TRUE(QFileInfo(temp.fichier(QStringLiteral("Nouvelle~KVX"))).isDir());
        } else {
            EXPECT_TRUE(ecran.vue());
            EXPECT_TRUE(surM1);
        }
    }
}
