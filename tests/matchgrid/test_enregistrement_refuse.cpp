// Every command of the match grid that saves the typed results before it
// goes on (another competition, another phase, another screen, a forfeit,
// a reset, the way out...), run while the disk refuses every write into
// the competitions: the question is answered Oui, the save fails and says
// so, and the command stops there. The grid still shows the typed score,
// on the same competition and the same phase, still to be saved; nothing of
// the command is done (no screen opened, no file of either competition
// changed); and once the disk takes writes again, the grid's own save puts
// the score on the disk.

#include "SaisieJx.h"

#include "core/FichierSur.h"
#include "engine/Recherches.h"
#include "platform/Ecrans.h"
#include "platform/FermetureRefusee.h"
#include "support/ContenuDossier.h"
#include "support/Declencher.h"
#include "support/EcranFactice.h"
#include "support/EtapesSautees.h"

#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

const QString QuestionEnregistrer =
    QStringLiteral("Des changements n'ont pas été validés.\r\nVoulez-vous les enregistrer ?");
const QString ResteeDansLaGrille =
    QStringLiteral("Les modifications sont restées dans la grille : elles n'ont pas été enregistrées.");

// The way out of the program, taken over for a test.
class FinSurveillee
{
public:
    FinSurveillee() { InstallerFinProgramme([this] { ++fois; }); }
    ~FinSurveillee() { InstallerFinProgramme({}); }
    FinSurveillee(const FinSurveillee&) = delete;
    FinSurveillee& operator=(const FinSurveillee&) = delete;
    int fois = 0;
};

} // namespace

class EnregistrementRefuse;

namespace {

// One command that saves first: the phase it is run from (its label in the
// phase list), the answers its boxes get besides the save question's Oui
// (in their order, the save question's place marked), and how the user runs
// it.
struct CasCommande
{
    const char* nom;
    QString phase;
    std::vector<Reponse> reponses;   // Question: the save question's place
    std::function<void(EnregistrementRefuse&)> lancer;
    bool question = true;            // the save question is asked (else the save runs at once)
    // What the user does before, while the disk still takes writes.
    std::function<void(EnregistrementRefuse&)> preparer = {};
};

void PrintTo(const CasCommande& c, std::ostream* os)
{
    *os << c.nom;
}

} // namespace

// Two competitions in one folder: « Essai », mode 3, four groups of four
// teams and its levels, open in the match grid through the main window;
// « Autre » beside it in the quick list.
class EnregistrementRefuse : public SaisieJx, public ::testing::WithParamInterface<CasCommande>
{
public:
    using SaisieJx::clic;
    QString autre;
    // The screens the commands open, noted instead of shown.
    std::vector<std::unique_ptr<EcranFactice>> ecrans;

    void SetUp() override
    {
        creer(3, 4, 4);
        c->parametres([](Parametres& p) {
            for (int n = 0; n < 5; ++n)
                p.fixerEntier(Parametres::DemiFinaleNiveau + n, 0);
        });
        DescriptionEssai d;
        d.groupes = 2;
        d.equipes = 4;
        d.nom = QStringLiteral("Autre");
        autre = CreerCompetitionJx(c->racine(), d);
        c->rouvrir();
        for (const char* n : {"FCLASS", "Buteurs2", "perso", "Palma", "Globa", "Requete", "bilan", "classg", "tridi",
                              "Arbitrage"})
            ecrans.push_back(std::make_unique<EcranFactice>(QString::fromLatin1(n)));
        ouvrirParLAccueil();
        ASSERT_TRUE(ecran->isVisible());
        ASSERT_EQ(DossierCompetition, QStringLiteral("Essai~KVX"));
    }

    void TearDown() override
    {
        FichierSur::PanneSimulee = nullptr;
        ecrans.clear();
        SaisieJx::TearDown();
    }

    jx& e() { return *ecran; }

    int ouvertures() const
    {
        int n = 0;
        for (const auto& f : ecrans)
            n += f->ouvertures;
        return n;
    }

    int rang(QListWidget* liste, const QString& texte) const
    {
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->text() == texte)
                return i;
        return -1;
    }

    // A click of the mouse on an entry of a list, with the modifiers held.
    void cliquerEntree(QListWidget* liste, const QString& texte, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        const int i = rang(liste, texte);
        ASSERT_GE(i, 0) << qPrintable(texte);
        liste->scrollToItem(liste->item(i));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, m, liste->visualItemRect(liste->item(i)).center());
        QApplication::processEvents();
    }

    // A score typed into row r as a keyboard types it, the grid in front.
    void taperScore(int r, const QString& a, const QString& b)
    {
        e().raise();
        e().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e()));
        g().setFocus();
        activer(4, r);
        taper(a + u'\r');
        activer(5, r);
        taper(b + u'\r');
        QApplication::processEvents();
    }
};

// ---- The commands -------------------------------------------------------------------------------------

namespace {

// The place of the save question among the answers (answered Oui).
constexpr Reponse Question = static_cast<Reponse>(0);

void Bouton(EnregistrementRefuse& t, int i)
{
    declencher(t.e(), QStringLiteral("Bt_%1").arg(i));
}

const std::vector<CasCommande> Commandes = {
    {"ListeRapide", "Groupe 01", {Question},
     [](EnregistrementRefuse& t) {
         QTest::mouseClick(t.e().BTx, Qt::LeftButton);
         ASSERT_TRUE(t.e().LT->isVisible());
         t.cliquerEntree(t.e().LT, QStringLiteral("Autre"));
     }},
    {"ListeDesPhases", "Groupe 01", {Question},
     [](EnregistrementRefuse& t) { t.cliquerEntree(t.e().lm, QStringLiteral("Groupe 02")); }},
    {"ListeDesPhasesVersUnNiveau", "Groupe 01", {Question},
     [](EnregistrementRefuse& t) { t.cliquerEntree(t.e().lm, QStringLiteral("Niveau n° 1")); }},
    {"Classement", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 3); }},
    {"SaisiesDiverses", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 4); }},
    {"TriDivers", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 6); }},
    {"ClassementGeneral", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 7); }},
    {"Bilan", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 13); }},
    {"GrillePersonnelle", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 15); }},
    {"Palmares", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 16); }},
    {"Globa", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 19); }},
    {"Requete", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { Bouton(t, 26); }},
    {"Arbitres", "Groupe 01", {Question}, [](EnregistrementRefuse& t) { QTest::mouseClick(t.e().Bta, Qt::LeftButton); }},
    {"ForfaitGeneral", "Groupe 01", {Reponse::Ok, Question},
     [](EnregistrementRefuse& t) {
         ASSERT_FALSE(TexteUtile(NomEquipeCourante).isEmpty());
         declencher(t.e(), QStringLiteral("m1_4"));
     },
     true,
     // The team chosen first.
     [](EnregistrementRefuse& t) { t.clic(8, 2, Qt::LeftButton); }},
    {"ClassementDepuisUnNiveau", "Niveau n° 1", {Question},
     [](EnregistrementRefuse& t) { declencher(t.e(), QStringLiteral("m2_0")); }},
    {"ChoixDesDemiFinales", "Niveau n° 1", {Reponse::Oui, Question},
     [](EnregistrementRefuse& t) {
         ASSERT_TRUE(t.e().Op[0]->isChecked());
         QTest::mouseClick(t.e().Op[1], Qt::LeftButton);
         // The stored choice is shown again.
         EXPECT_TRUE(t.e().Op[0]->isChecked());
         EXPECT_TRUE(t.e().Op[0]->font().bold());
     }},
    {"EchangeDeNiveaux", "Niveau n° 1", {Question},
     [](EnregistrementRefuse& t) {
         t.cliquerEntree(t.e().lm, QStringLiteral("Niveau n° 1"), Qt::ControlModifier);
     }},
    {"ReinitialisationDesPhasesFinales", "Niveau n° 1", {Reponse::Ok, Question},
     [](EnregistrementRefuse& t) { Bouton(t, 17); }},
    {"MiseAJourDesPhasesFinales", "Niveau n° 1", {}, [](EnregistrementRefuse& t) { Bouton(t, 14); }, false},
    {"Quitter", "Groupe 01", {Question, Reponse::Ok, ReponseRester},
     [](EnregistrementRefuse& t) {
         FinSurveillee fin;
         // The active cell, stored first, meets the full disk too.
         EtapesSauteesAttendues sautees;
         declencher(t.e(), QStringLiteral("m_8"));
         EXPECT_EQ(fin.fois, 0);
         ASSERT_EQ(sautees.lignes().size(), 1);
         EXPECT_TRUE(sautees.lignes()[0].contains(QStringLiteral("Para.XKV"))) << qPrintable(sautees.lignes()[0]);
         const auto boites = DialoguesDuTest().journal(GenreDialogue::Message);
         ASSERT_FALSE(boites.isEmpty());
         EXPECT_EQ(boites.last().legendes, (QStringList{LegendeFermerSansEnregistrer, LegendeRester}));
     }},
};

} // namespace

TEST_P(EnregistrementRefuse, LaCommandeSArreteEtLaGrilleGardeCeQuiAEteTape)
{
    const CasCommande& cas = GetParam();
    montrer(cas.phase);
    const int phase = e().PhaseGrille;
    ASSERT_EQ(e().lm->currentItem()->text(), cas.phase);
    const QString groupe = c->fichier(QStringLiteral("Groupe") + NumeroPhase(phase));
    const FicheMatch avant = c->lireMatch(phase, 1);
    ASSERT_NE(TexteUtile(avant.ScoreFinalA), "4");
    taperScore(1, QStringLiteral("4"), QStringLiteral("0"));
    ASSERT_EQ(g().texte(4, 1), "4");
    ASSERT_EQ(g().texte(5, 1), "0");
    ASSERT_TRUE(e().GrilleModifiee);

    if (cas.preparer)
        cas.preparer(*this);
    const auto essaiAvant = ContenuCompetition(c->dossier());
    const auto autreAvant = ContenuCompetition(autre);
    const QString essai = c->dossier(), lautre = autre;
    FichierSur::PanneSimulee = [essai, lautre](const QString& chemin) {
        return chemin.startsWith(essai + u'/') || chemin.startsWith(lautre + u'/') ? ENOSPC : 0;
    };
    DialoguesDuTest().viderJournal();
    for (Reponse r : cas.reponses)
        DialoguesDuTest().prevoirReponse(r == Question ? Reponse::Oui : r);
    cas.lancer(*this);
    QApplication::processEvents();
    if (HasFatalFailure())
        return;

    const QStringList vus = messages();
    if (cas.question) {
        EXPECT_TRUE(vus.contains(QuestionEnregistrer)) << qPrintable(DialoguesDuTest().resume());
    }
    // The box says the changes stayed in the grid: they did.
    EXPECT_EQ(std::count_if(vus.begin(), vus.end(), [](const QString& t) { return t.contains(ResteeDansLaGrille); }), 1)
        << qPrintable(DialoguesDuTest().resume());
    EXPECT_TRUE(DialoguesDuTest().toutRepondu()) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Saisie), 0);
    ASSERT_TRUE(ecran && e().isVisible());
    EXPECT_EQ(g().texte(4, 1), "4");
    EXPECT_EQ(g().texte(5, 1), "0");
    EXPECT_TRUE(e().GrilleModifiee);
    // The same competition, the same phase.
    EXPECT_EQ(DossierCompetition, QStringLiteral("Essai~KVX"));
    EXPECT_EQ(CheminCompetition, c->dossier());
    EXPECT_EQ(e().PhaseGrille, phase);
    EXPECT_EQ(GroupeCourant, phase);
    ASSERT_TRUE(e().lm->currentItem());
    EXPECT_EQ(e().lm->currentItem()->text(), cas.phase);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), groupe);
    EXPECT_EQ(ouvertures(), 0);
    // The main window still shows the competition open.
    ASSERT_TRUE(accueil && accueil->fichier->currentItem());
    EXPECT_EQ(accueil->fichier->currentItem()->text(), "Essai");
    // Neither competition received a byte.
    EXPECT_EQ(FichiersChanges(essaiAvant, ContenuCompetition(c->dossier())), "");
    EXPECT_EQ(FichiersChanges(autreAvant, ContenuCompetition(autre)), "");

    // The disk takes writes again: the grid's save puts the score there.
    FichierSur::PanneSimulee = nullptr;
    DialoguesDuTest().viderJournal();
    QTest::mouseClick(e().valid, Qt::LeftButton);
    EXPECT_EQ(TexteUtile(c->lireMatch(phase, 1).ScoreFinalA), "4");
    EXPECT_EQ(TexteUtile(c->lireMatch(phase, 1).ScoreFinalB), "0");
    EXPECT_FALSE(e().GrilleModifiee);
    EXPECT_EQ(g().texte(4, 1), "4");
}

INSTANTIATE_TEST_SUITE_P(Commandes, EnregistrementRefuse, ::testing::ValuesIn(Commandes),
                         [](const ::testing::TestParamInfo<CasCommande>& i) { return std::string(i.param.nom); });
