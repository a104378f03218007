// Every modal screen of the program, opened as the user opens it (by the
// match grid's button or menu, by the main window, by the screen it opens
// from) over a competition as a tournament day leaves it: closed as the
// user closes it, nothing of it stays; and when the window under it is
// deleted while it is open (a timer, another window that closes it), the
// screen goes with it once, the window that opened it does not go on with
// its own deleted members, and nothing of the screen stays.
//
// Then the windows whose commands run a box or let events through: closed
// meanwhile, nothing of them is used after.

#include "apparence/CompetitionRemplie.h"

#include "app/EcransDuProgramme.h"
#include "clubs/LesClubs.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "engine/Recherches.h"
#include "grids/Ph_Libre.h"
#include "grids/perso.h"
#include "home/frmForm.h"
#include "matchgrid/EssaiJx.h"
#include "matchgrid/LigneMatch.h"
#include "output/Requete.h"
#include "platform/Ecrans.h"
#include "platform/OutilsGrille.h"
#include "platform/Touches.h"
#include "platform/Son.h"
#include "platform/texture.h"
#include "standings/FCLASS.h"
#include "support/SonMuet.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <stdexcept>

namespace {

// A click on the command `nom` of `w` (a button or a menu item by its
// object name). The command may delete its own window while it runs.
void cliquer(QWidget& w, const QString& nom)
{
    if (auto* action = w.findChild<QAction*>(nom)) {
        action->trigger();
        return;
    }
    auto* bouton = w.findChild<QAbstractButton*>(nom);
    ASSERT_TRUE(bouton) << "aucune commande « " << nom.toStdString() << " » dans " << w.objectName().toStdString();
    ASSERT_TRUE(bouton->isEnabled()) << nom.toStdString();
    bouton->click();
}

// The screen `classe`: a window of that class, or named so (the screens
// keep the names the program gives them).
bool estEcran(const QWidget* w, const char* classe)
{
    if (qstrcmp(classe, "texture") == 0 && dynamic_cast<const texture*>(w))
        return true;
    return w->inherits(classe) || (w->isWindow() && w->objectName() == QLatin1String(classe));
}

// The first modal window of class `classe` to come up while it lives: the
// action runs on it, once.
class QuandEcranModal
{
public:
    QuandEcranModal(const char* classe, std::function<void(QDialog&)> action)
        : m_classe(classe), m_action(std::move(action))
    {
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !estEcran(d, m_classe))
                return;
            m_minuterie.stop();
            vu = true;
            m_action(*d);
        });
        m_minuterie.start(5);
    }
    bool vu = false;

private:
    const char* m_classe;
    std::function<void(QDialog&)> m_action;
    QTimer m_minuterie;
};

int combienDe(const char* classe)
{
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        n += estEcran(w, classe) ? 1 : 0;
    return n;
}

class FenetresDuProgramme : public EcranJx
{
public:
    using EcranJx::accueil;
    using EcranJx::c;
    using EcranJx::ecran;
    SonMuet son;

    void SetUp() override
    {
        InstallerLecteurSon(&son);
        InstallerEcransDuProgramme();
    }

    void TearDown() override
    {
        QApplication::processEvents();
        FichierSur::PanneSimulee = nullptr;
        InstallerLecteurSon(nullptr);
        EcranJx::TearDown();
    }

    // The competition of mode `mode` as a tournament day leaves it, the
    // match grid open on it, its first match active.
    void ouvrirJxRemplie(int mode)
    {
        DescriptionEssai d;
        d.mode = mode;
        d.groupes = 2;
        d.equipes = 4;
        if (mode == 7)
            d.libres = {{QStringLiteral("Finale"), {FicheMatch{}}}};
        remplie::RemplirUneFois(creer(d), d);
        ouvrir();
        ecran->activateWindow();
        QApplication::setActiveWindow(ecran.get());
        QApplication::processEvents();
        GrilleCourante = ecran->G1;
        g().definirCelluleActive(3, 1);
    }

    // The main window as it stands before the competition opens, the
    // competition selected in its list.
    frmForm& accueilSurLaCompetition()
    {
        const QString nom = NomCompetition;
        accueil = std::make_unique<frmForm>();
        accueil->show();
        QApplication::setActiveWindow(accueil.get());
        QApplication::processEvents();
        for (int i = 0; i < accueil->fichier->count(); ++i)
            if (accueil->fichier->item(i)->text() == nom)
                accueil->SelectionnerCompetition(i);
        return *accueil;
    }

    // Deletes the window `w`, whoever holds it.
    void supprimer(QWidget* w)
    {
        if (w == ecran.get())
            (void)ecran.release();
        if (w == accueil.get())
            (void)accueil.release();
        delete w;
    }
};

class EcransModaux;

// One modal screen: its class, the mode of the competition it is opened
// on, and how the user opens it.
struct CasModal
{
    const char* nom;
    const char* classe;
    int mode;
    std::function<void(EcransModaux&)> ouvrir;
};

void PrintTo(const CasModal& c, std::ostream* os)
{
    *os << c.nom;
}

class EcransModaux : public FenetresDuProgramme, public ::testing::WithParamInterface<CasModal>
{
};

// ---- How each screen is opened ---------------------------------------------------------------------

// By a command of the match grid.
std::function<void(EcransModaux&)> parJx(const char* commande)
{
    return [commande](EcransModaux& t) {
        ASSERT_TRUE(t.ecran);
        cliquer(*t.ecran, QString::fromLatin1(commande));
    };
}

// By its name, over the match grid.
std::function<void(EcransModaux&)> parNom(const char* nom)
{
    return [nom](EcransModaux& t) {
        ASSERT_TRUE(OuvrirEcran(QString::fromLatin1(nom), t.ecran.get())) << nom;
    };
}

// By a command of the main window.
std::function<void(EcransModaux&)> parAccueil(int bouton)
{
    return [bouton](EcransModaux& t) {
        t.ecran->hide();
        t.accueilSurLaCompetition().bt_Click(bouton);
    };
}

// By the command `commande` of the screen of class `classe`, itself opened
// by `ouvrir`; that screen is closed once the one it opens has returned.
std::function<void(EcransModaux&)> depuis(const char* classe, std::function<void(EcransModaux&)> ouvrir,
                                          const char* commande)
{
    return [=](EcransModaux& t) {
        QuandEcranModal dessus(classe, [commande](QDialog& d) {
            const QPointer<QDialog> garde(&d);
            cliquer(d, QString::fromLatin1(commande));
            if (garde)
                garde->close();
        });
        ouvrir(t);
        EXPECT_TRUE(dessus.vu) << classe;
    };
}

const std::vector<CasModal>& Cas()
{
    static const std::vector<CasModal> c = {
        {"param_bouton", "param", 1, parJx("Bt_10")},
        {"param_menu", "param", 1, parJx("m1_6")},
        {"Bonus_depuis_param", "Bonus", 1, depuis("param", parJx("Bt_10"), "PointsB")},
        {"Bonus", "Bonus", 1, parNom("Bonus")},
        {"optld", "optld", 1, parJx("m1_14")},
        {"Buteurs2", "Buteurs2", 1, parJx("Bt_4")},
        {"Evenements", "Evenements", 1, parJx("Bt_28")},
        {"classbut", "classbut", 1, parJx("Bt_5")},
        {"LesGroupes", "LesGroupes", 1, parJx("Bt_18")},
        {"Ph_Libre", "Ph_Libre", 7, parNom("Ph_Libre")},
        {"Effectifs", "Effectifs", 1, parNom("Effectifs")},
        {"LesClubs", "LesClubs", 1, parAccueil(5)},
        {"Cale", "Cale", 1, parNom("Cale")},
        {"Transf", "Transf", 1, parNom("Transf")},
        {"Imprit2", "Imprit2", 1, parJx("Bt_8")},
        {"apercu", "apercu", 1, depuis("Imprit2", parJx("Bt_8"), "Bt12")},
        {"Requete", "Requete", 1, parJx("Bt_26")},
        {"FMat", "FMat", 1, parNom("FMat")},
        {"FMat_options", "Imprit2", 1, depuis("FMat", parNom("FMat"), "bt_5")},
        {"FMat_apercu", "apercu", 1, depuis("FMat", parNom("FMat"), "bt_7")},
        {"classg", "classg", 1, parJx("m2_2")},
        {"FCLASS", "FCLASS", 1, parJx("Bt_3")},
        {"tridi", "tridi", 1, parJx("m2_6")},
        {"Modif", "Modif", 1, parAccueil(4)},
        {"apropo", "apropo", 1, parJx("m5_4")},
        {"InitKELB", "InitKELB", 1, depuis("apropo", parJx("m5_4"), "xpb")},
        {"PalmaTotal", "PalmaTotal", 1, parJx("Bt_32")},
        {"Palma", "Palma", 1, parJx("Bt_16")},
        {"Globa", "Globa", 1, parJx("Bt_19")},
        {"config2", "config2", 1, parJx("Bt_12")},
        {"texture", "texture", 1, [](EcransModaux& t) { OuvrirTextures(1, 0, t.ecran.get()); }},
    };
    return c;
}

} // namespace

TEST_P(EcransModaux, FermeOuSousUneFenetreQuiDisparaitIlNeResteRien)
{
    const CasModal& cas = GetParam();
    ouvrirJxRemplie(cas.mode);

    // Closed as the user closes it (its window's close button): nothing of
    // it stays.
    {
        QuandEcranModal fermer(cas.classe, [](QDialog& d) { d.close(); });
        cas.ouvrir(*this);
        QApplication::processEvents();
        ASSERT_TRUE(fermer.vu) << DialoguesDuTest().resume().toStdString();
        EXPECT_EQ(combienDe(cas.classe), 0);
    }
    // The match grid in front again.
    if (accueil)
        accueil->hide();
    ecran->show();
    QApplication::setActiveWindow(ecran.get());
    QApplication::processEvents();

    // The window under it deleted while it is open: it goes with it, once.
    QPointer<QWidget> dessous;
    QuandEcranModal supprimerDessous(cas.classe, [&](QDialog& d) {
        dessous = d.parentWidget();
        if (!dessous) {
            ADD_FAILURE() << d.metaObject()->className() << " « " << d.objectName().toStdString()
                          << " » n'a pas de fenêtre dessous";
            d.close();
            return;
        }
        supprimer(dessous.data());
    });
    cas.ouvrir(*this);
    QApplication::processEvents();
    ASSERT_TRUE(supprimerDessous.vu) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(dessous.isNull());
    EXPECT_EQ(combienDe(cas.classe), 0);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, EcransModaux, ::testing::ValuesIn(Cas()),
                         [](const ::testing::TestParamInfo<CasModal>& i) { return std::string(i.param.nom); });

// ---- Windows closed while their commands run a box or let events through -------------------------

namespace {

class FenetreFermeeEnCours : public FenetresDuProgramme
{
};

} // namespace

// The match grid's question about changes not saved, before it opens the
// rankings: the grid closed while the question is open opens nothing.
TEST_F(FenetreFermeeEnCours, GrilleDesMatchsPendantSaQuestionDEnregistrer)
{
    ouvrirJxRemplie(1);
    ecran->GrilleModifiee = true;
    DialoguesDuTest().prevoirReponse(Reponse::Oui, [&] { supprimer(ecran.get()); });
    cliquer(*ecran, QStringLiteral("Bt_3"));
    EXPECT_FALSE(ecran);
    EXPECT_EQ(combienDe("FCLASS"), 0);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(QStringLiteral("Des changements n'ont pas été validés.")));
}

// Columns hidden in the rankings: the events let through before the grid
// is laid out again close the window under it.
TEST_F(FenetreFermeeEnCours, ClassementPendantQueSesColonnesSeMasquent)
{
    ouvrirJxRemplie(1);
    QuandEcranModal masquer("FCLASS", [&](QDialog& d) {
        QTimer::singleShot(0, ecran.get(), [&] { supprimer(ecran.get()); });
        static_cast<FCLASS&>(d).bt[4]->click();
    });
    cliquer(*ecran, QStringLiteral("Bt_3"));
    EXPECT_TRUE(masquer.vu);
    EXPECT_FALSE(ecran);
    EXPECT_EQ(combienDe("FCLASS"), 0);
}

// A club added to the register opened by the main window: the events let
// through once its card is written close the main window under it.
TEST_F(FenetreFermeeEnCours, RegistreDesClubsPendantQuUnClubSAjoute)
{
    ouvrirJxRemplie(1);
    ecran->hide();
    QuandEcranModal ajouter("LesClubs", [&](QDialog& d) {
        auto& l = static_cast<LesClubs&>(d);
        l.bt[0]->click();
        l.tx->setText(QStringLiteral("Nouveau club"));
        QTimer::singleShot(0, accueil.get(), [&] { supprimer(accueil.get()); });
        l.BtCr->click();
    });
    accueilSurLaCompetition().bt_Click(5);
    EXPECT_TRUE(ajouter.vu);
    EXPECT_FALSE(accueil);
    EXPECT_EQ(combienDe("LesClubs"), 0);
}

// The free phases closed with changes not saved: their question, and the
// match grid under them closed while it is open.
TEST_F(FenetreFermeeEnCours, PhasesLibresPendantLaQuestionDEnregistrer)
{
    ouvrirJxRemplie(7);
    QuandEcranModal fermer("Ph_Libre", [&](QDialog& d) {
        static_cast<Ph_Libre&>(d).MatchsModifies = true;
        DialoguesDuTest().prevoirReponse(Reponse::Non, [&] { supprimer(ecran.get()); });
        d.close();
    });
    ASSERT_TRUE(OuvrirEcran(QStringLiteral("Ph_Libre"), ecran.get()));
    EXPECT_TRUE(fermer.vu);
    EXPECT_FALSE(ecran);
    EXPECT_EQ(combienDe("Ph_Libre"), 0);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(
        QStringLiteral("Des changements n'ont pas été validés dans la phase n° ")));
}

// The team report, modeless, paints its waiting text before it fills: the
// events let through close the match grid under it, and with it the report.
TEST_F(FenetreFermeeEnCours, BilanPendantQuIlSeRemplit)
{
    ouvrirJxRemplie(1);
    QTimer::singleShot(0, ecran.get(), [&] { supprimer(ecran.get()); });
    cliquer(*ecran, QStringLiteral("Bt_13"));
    EXPECT_FALSE(ecran);
    EXPECT_EQ(combienDe("bilan"), 0);
}

// ---- The match grid closed while a command asks ----------------------------------------------------

namespace {

// A command of the match grid, or of a window it opened (the custom grid,
// the queries, the print settings, the match sheets), the answers it gets
// (the last of them given while the match grid is closed, and with it the
// window the command runs in) and the mode of the competition it runs on.
struct CasPhases
{
    const char* nom;
    int mode;
    std::function<void(FenetresDuProgramme&)> preparer;
    std::function<void(FenetresDuProgramme&)> lancer;
};

void PrintTo(const CasPhases& c, std::ostream* os)
{
    *os << c.nom;
}

class GrilleFermeePendantUneQuestion : public FenetresDuProgramme, public ::testing::WithParamInterface<CasPhases>
{
};

// The entry of phase `phase` selected in the phase list, as a click on it
// selects it: the phase is shown.
void choisirPhase(jx& e, int phase)
{
    for (int i = 0; i < e.lm->count(); ++i)
        if (e.lm->item(i)->data(Qt::UserRole).toInt() == phase) {
            e.lm->setCurrentRow(i);
            return;
        }
    ADD_FAILURE() << "aucune phase n° " << phase << " dans la liste";
}

// Every file of the competition's folder, by name.
QMap<QString, QByteArray> Contenu(const QString& dossier)
{
    QMap<QString, QByteArray> c;
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile lu(f.filePath());
        if (lu.open(QIODevice::ReadOnly))
            c.insert(f.fileName(), lu.readAll());
    }
    return c;
}

// The answer `r` to the next box, the grid closed while it is open.
std::function<void(FenetresDuProgramme&)> repondreEnFermant(Reponse r)
{
    return [r](FenetresDuProgramme& t) {
        DialoguesDuTest().prevoirReponse(r, [&t] { t.supprimer(t.ecran.get()); });
    };
}

// The text `texte` typed in the next input box, the grid closed while it
// is open.
std::function<void(FenetresDuProgramme&)> saisirEnFermant(const QString& texte)
{
    return [texte](FenetresDuProgramme& t) {
        DialoguesDuTest().prevoirSaisie(texte, [&t] { t.supprimer(t.ecran.get()); });
    };
}

// A start time in the first row of column `colonne` of `g`, the block of
// rows 1 to 3 of that column selected.
void selectionnerHoraires(Grille& g, int colonne)
{
    g.definirTexte(colonne, 1, QStringLiteral("14:00"));
    g.definirCelluleActive(colonne, 1);
    g.selectionnerBloc(Plage::bloc(colonne, 1, colonne, 3));
}

// The custom grid of the first round, opened by the match grid.
perso& ouvrirPerso(FenetresDuProgramme& t)
{
    EXPECT_TRUE(OuvrirEcran(QStringLiteral("perso"), t.ecran.get()));
    perso* p = PersoExistant();
    if (!p)
        throw std::runtime_error("la grille personnalisée ne s'est pas ouverte");
    return *p;
}

// A right click on the caption of column `colonne` of `g`; the button is
// released where the grid still is.
void clicDroitSurEnTete(Grille& g, int colonne)
{
    const QPointer<QWidget> entete(g.horizontalHeader()->viewport());
    const QPoint point(g.horizontalHeader()->sectionViewportPosition(colonne - 1) + 5, 5);
    QTest::mousePress(entete, Qt::RightButton, Qt::NoModifier, point);
    if (entete)
        QTest::mouseRelease(entete, Qt::RightButton, Qt::NoModifier, point);
}

// The file of the print settings refuses every write from now on; when
// `lisible`, it holds the settings of every grid first, so that it is read
// and only a write fails.
void preferencesImpressionEnPanne(bool lisible)
{
    if (lisible) {
        OuvrirPreferencesImpression();
        for (qint16 k = 1; k <= 40; ++k)
            InitialiserPreferencesImpression(k);
        Fichiers::Fermer(NumeroFichier::PreferencesImpression);
    }
    const QString fichier = CheminDansProgramme(NomPreferencesImpression);
    FichierSur::PanneSimulee = [fichier](const QString& chemin) { return chemin == fichier ? ENOSPC : 0; };
}

// The command `commande` of the match sheets, opened by their name over the
// match grid.
std::function<void(FenetresDuProgramme&)> feuillesDeMatch(const char* commande)
{
    return [commande](FenetresDuProgramme& t) {
        QuandEcranModal lancer("FMat", [commande](QDialog& d) { cliquer(d, QString::fromLatin1(commande)); });
        OuvrirEcran(QStringLiteral("FMat"), t.ecran.get());
        EXPECT_TRUE(lancer.vu);
    };
}

// The grid file `nom` of the competition holds what no grid is.
void abimer(FenetresDuProgramme& t, const QString& nom)
{
    QFile f(t.c->dossier() + u'/' + nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Ceci n'est pas une grille.");
}

const std::vector<CasPhases>& CasDesPhases()
{
    static const std::vector<CasPhases> c = {
        {"ChoixDUnePhaseAvecDesChangements", 1,
         [](FenetresDuProgramme& t) {
             t.ecran->GrilleModifiee = true;
             repondreEnFermant(Reponse::Non)(t);
         },
         [](FenetresDuProgramme& t) { choisirPhase(*t.ecran, 2); }},
        {"AutreCompetitionAvecDesChangements", 1,
         [](FenetresDuProgramme& t) {
             t.ecran->GrilleModifiee = true;
             t.ecran->LT->addItem(QFileInfo(t.c->dossier()).fileName());
             t.ecran->LT->setCurrentRow(t.ecran->LT->count() - 1);
             repondreEnFermant(Reponse::Non)(t);
         },
         [](FenetresDuProgramme& t) { t.ecran->LT_MouseUp(); }},
        {"DemiFinalesDUnNiveau", 3,
         [](FenetresDuProgramme& t) {
             choisirPhase(*t.ecran, NbGroupes + 1);
             repondreEnFermant(Reponse::Oui)(t);
         },
         [](FenetresDuProgramme& t) { t.ecran->Op_MouseUp(t.ecran->Op[0]->font().bold() ? 1 : 0); }},
        {"ForfaitGeneralConfirme", 1,
         [](FenetresDuProgramme& t) {
             NomEquipeCourante = QStringLiteral("Équipe 1.1");
             repondreEnFermant(Reponse::Ok)(t);
         },
         [](FenetresDuProgramme& t) { cliquer(*t.ecran, QStringLiteral("m1_4")); }},
        {"ForfaitGeneralAvecDesChangements", 1,
         [](FenetresDuProgramme& t) {
             NomEquipeCourante = QStringLiteral("Équipe 1.1");
             t.ecran->GrilleModifiee = true;
             DialoguesDuTest().prevoirReponse(Reponse::Ok);
             repondreEnFermant(Reponse::Non)(t);
         },
         [](FenetresDuProgramme& t) { cliquer(*t.ecran, QStringLiteral("m1_4")); }},
        {"SuppressionDeLaDernierePhase", 1,
         [](FenetresDuProgramme& t) {
             choisirPhase(*t.ecran, t.ecran->lm->item(t.ecran->lm->count() - 1)->data(Qt::UserRole).toInt());
             repondreEnFermant(Reponse::Ok)(t);
         },
         [](FenetresDuProgramme& t) { t.ecran->lm_KeyDown(Touche::Suppr, 0); }},
        {"PermutationDeNiveaux", 3,
         [](FenetresDuProgramme& t) {
             choisirPhase(*t.ecran, NbGroupes + 1);
             DialoguesDuTest().prevoirSaisie(QStringLiteral("2"), [&t] { t.supprimer(t.ecran.get()); });
         },
         [](FenetresDuProgramme& t) { t.ecran->lm_MouseUp(1, 2); }},
        {"ValidationDUnScoreInitialNonNul", 1,
         [](FenetresDuProgramme& t) {
             t.ecran->G1->definirTexte(ColJx::ScoreInitialA, 1, QStringLiteral("2"));
             t.ecran->G1->definirTexte(ColJx::ScoreInitialB, 1, QStringLiteral("1"));
             t.ecran->GrilleModifiee = true;
             repondreEnFermant(Reponse::Non)(t);
         },
         [](FenetresDuProgramme& t) { cliquer(*t.ecran, QStringLiteral("valid")); }},
        {"ReinitialisationDesPhasesFinales", 1,
         [](FenetresDuProgramme& t) { repondreEnFermant(Reponse::Ok)(t); },
         [](FenetresDuProgramme& t) { cliquer(*t.ecran, QStringLiteral("Bt_17")); }},
        // The times of the block from its first one, the step asked.
        {"HorairesAutomatiques", 1,
         [](FenetresDuProgramme& t) {
             selectionnerHoraires(*t.ecran->G1, 2);
             saisirEnFermant(QStringLiteral("15"))(t);
         },
         [](FenetresDuProgramme& t) { cliquer(*t.ecran, QStringLiteral("Bt_9")); }},
        {"HorairesDeLaGrillePersonnalisee", 1,
         [](FenetresDuProgramme& t) {
             perso& p = ouvrirPerso(t);
             selectionnerHoraires(*p.G1, 3);
             saisirEnFermant(QStringLiteral("15"))(t);
         },
         [](FenetresDuProgramme&) { PersoExistant()->bt[3]->click(); }},
        // A caption of the grid renamed by a right click on it.
        {"EnTeteDeLaGrillePersonnalisee", 1,
         [](FenetresDuProgramme& t) {
             ouvrirPerso(t);
             saisirEnFermant(QStringLiteral("Heure"))(t);
         },
         [](FenetresDuProgramme&) { clicDroitSurEnTete(*PersoExistant()->G1, 3); }},
        {"EnTeteDUneRequete", 1, saisirEnFermant(QStringLiteral("Heure")),
         [](FenetresDuProgramme& t) {
             QuandEcranModal renommer("Requete", [](QDialog& d) { clicDroitSurEnTete(*static_cast<Requete&>(d).G1, 3); });
             cliquer(*t.ecran, QStringLiteral("Bt_26"));
             EXPECT_TRUE(renommer.vu);
         }},
        // The print settings of the grid, their file unreadable: the box
        // comes while the window is being made ready.
        {"ImpressionAvecDesPreferencesIllisibles", 1,
         [](FenetresDuProgramme& t) {
             preferencesImpressionEnPanne(false);
             repondreEnFermant(Reponse::Ok)(t);
         },
         [](FenetresDuProgramme& t) { cliquer(*t.ecran, QStringLiteral("Bt_8")); }},
        // The match sheets' print settings and their preview, set as the
        // sheets need them: the settings cannot be written.
        {"OptionsDesFeuillesDeMatch", 1,
         [](FenetresDuProgramme& t) {
             preferencesImpressionEnPanne(true);
             repondreEnFermant(Reponse::Ok)(t);
         },
         feuillesDeMatch("bt_5")},
        {"ApercuDesFeuillesDeMatch", 1,
         [](FenetresDuProgramme& t) {
             preferencesImpressionEnPanne(true);
             repondreEnFermant(Reponse::Ok)(t);
         },
         feuillesDeMatch("bt_7")},
        // The podium saved with the competition cannot be read: the box
        // comes while the window is being made ready.
        {"PalmaresIllisible", 1,
         [](FenetresDuProgramme& t) {
             abimer(t, QStringLiteral("Podium.SS7"));
             repondreEnFermant(Reponse::Ok)(t);
         },
         [](FenetresDuProgramme& t) { cliquer(*t.ecran, QStringLiteral("Bt_16")); }},
        // The total view saved with the competition cannot be read: the box
        // comes once the window shows and fills.
        {"VueTotaleIllisible", 1,
         [](FenetresDuProgramme& t) {
             // Opened and closed once: the default view is saved.
             QuandEcranModal fermer("PalmaTotal", [](QDialog& d) { d.close(); });
             cliquer(*t.ecran, QStringLiteral("Bt_32"));
             EXPECT_TRUE(fermer.vu);
             abimer(t, QStringLiteral("PodiumTotal.SS7"));
             repondreEnFermant(Reponse::Ok)(t);
         },
         [](FenetresDuProgramme& t) { cliquer(*t.ecran, QStringLiteral("Bt_32")); }},
        // The safety copy of the teams' modification cannot be written:
        // the box comes while the window is being made ready over the main
        // window, which closes meanwhile.
        {"CopieDeSecuriteImpossible", 1,
         [](FenetresDuProgramme& t) {
             t.ecran->hide();
             t.accueilSurLaCompetition();
             FichierSur::PanneSimulee = [](const QString& chemin) {
                 return chemin.contains(QStringLiteral("sauvegarde"), Qt::CaseInsensitive) ? ENOSPC : 0;
             };
             DialoguesDuTest().prevoirReponse(Reponse::Ok, [&t] {
                 t.supprimer(t.accueil.get());
                 t.supprimer(t.ecran.get());
             });
         },
         [](FenetresDuProgramme& t) { t.accueil->bt_Click(4); }},
    };
    return c;
}

} // namespace

// Closed while its question is open, the grid is used no more: the command
// stops there and writes nothing of what it was asked.
TEST_P(GrilleFermeePendantUneQuestion, LaCommandeSArreteSansRienEcrire)
{
    const CasPhases& cas = GetParam();
    ouvrirJxRemplie(cas.mode);
    cas.preparer(*this);
    if (HasFatalFailure())
        return;
    const QString dossier = c->dossier();
    const QMap<QString, QByteArray> avant = Contenu(dossier);
    ASSERT_FALSE(avant.isEmpty());
    cas.lancer(*this);
    EXPECT_FALSE(ecran) << "la grille n'a pas été fermée pendant la question : "
                        << DialoguesDuTest().resume().toStdString();
    EXPECT_GE(DialoguesDuTest().nombre(GenreDialogue::Message) + DialoguesDuTest().nombre(GenreDialogue::Saisie), 1);
    const QMap<QString, QByteArray> apres = Contenu(dossier);
    for (auto f = avant.cbegin(); f != avant.cend(); ++f)
        EXPECT_EQ(apres.value(f.key()), f.value()) << f.key().toStdString() << " a changé";
    for (auto f = apres.cbegin(); f != apres.cend(); ++f)
        EXPECT_TRUE(avant.contains(f.key())) << f.key().toStdString() << " a été créé";
}

INSTANTIATE_TEST_SUITE_P(Commandes, GrilleFermeePendantUneQuestion, ::testing::ValuesIn(CasDesPhases()),
                         [](const ::testing::TestParamInfo<CasPhases>& i) { return std::string(i.param.nom); });
