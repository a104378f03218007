// The squads window driven as a user would: the squad shown sorted, saved
// into its slots at every change with each player's counters, the cursor
// after a name or a licence, lengths cut at the save, Delete with its
// question, the lock, and the list of every squad.

#include "support/Octets.h"
#include "matchgrid/EssaiJx.h"

#include "clubs/EcransClubs.h"
#include "clubs/Effectifs.h"
#include "core/DonneesModifiees.h"
#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "engine/Effectifs.h"
#include "engine/Recherches.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "players/Buteurs2.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "support/EcransInstalles.h"
#include "support/FenetreModale.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

struct Joueur
{
    int slot = 1;
    QString nom;
    qint16 buts = 0;
    qint16 jaunes = 0;
    qint16 csc = 0;
    QString licence{};
};

// Two groups of four teams: "Équipe 1.1" is team 1, "Équipe 2.1" team 5.
class EcranEffectifs : public ::testing::Test
{
protected:
    std::unique_ptr<CompetitionJx> c;
    std::unique_ptr<Effectifs> f;
    DialoguesScriptes& d = DialoguesDuTest();

    void SetUp() override
    {
        DescriptionEssai e;
        e.mode = 1;
        e.groupes = 2;
        e.equipes = 4;
        c = std::make_unique<CompetitionJx>(e);
        CreerFichiersJoueurs();
    }
    void TearDown() override
    {
        if (f)
            f->close();
        f.reset();
        CompetitionVerrouillee = false;
        ReinitialiserEtatCompetition();
        c.reset();
    }

    void ecrireJoueurs(int equipe, const QVector<Joueur>& joueurs)
    {
        JoueursEquipe j1;
        JoueursEquipe2 j2;
        Fichiers::Lire(NumeroFichier::JoueursButeurs, equipe, j1);
        Fichiers::Lire(NumeroFichier::JoueursButeurs2, equipe, j2);
        for (const Joueur& j : joueurs) {
            j1.Joueur[j.slot - 1] = j.nom;
            j1.Buts[j.slot - 1] = j.buts;
            j1.CartonsJaunes[j.slot - 1] = j.jaunes;
            j2.ButsContreSonCamp[j.slot - 1] = j.csc;
            j2.Licence[j.slot - 1] = j.licence;
        }
        Fichiers::Ecrire(NumeroFichier::JoueursButeurs, equipe, j1);
        Fichiers::Ecrire(NumeroFichier::JoueursButeurs2, equipe, j2);
    }
    QByteArray joueurs1(int equipe) const
    {
        return c->lire(QStringLiteral("JoueursButeurs")).mid((equipe - 1) * JoueursEquipe::Longueur, JoueursEquipe::Longueur);
    }
    JoueursEquipe lu1(int equipe) const { return c->enregistrement<JoueursEquipe>(QStringLiteral("JoueursButeurs"), equipe); }
    JoueursEquipe2 lu2(int equipe) const { return c->enregistrement<JoueursEquipe2>(QStringLiteral("JoueursButeurs2"), equipe); }

    Effectifs& ouvrir(const QString& equipe = QStringLiteral("Équipe 1.1"))
    {
        NomEquipeCourante = equipe;
        f = std::make_unique<Effectifs>();
        f->Form_Load();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        d.viderJournal();
        return *f;
    }

    // Types on a cell of the squad, the grid having the focus; '\r' is
    // Enter. The window's work after the edit runs as the event loop turns.
    void taper(int col, int ligne, const QString& texte)
    {
        f->G1->setFocus();
        f->G1->definirCelluleActive(col, ligne);
        FrapperAuClavier(f->G1, texte);
        QApplication::processEvents();
    }
    void touche(Qt::Key k)
    {
        QTest::keyClick(CibleClavier(f->G1), k);
        QApplication::processEvents();
    }
    QStringList noms() const
    {
        QStringList n;
        for (int r = 1; r <= 60 && !f->G1->texte(1, r).isEmpty(); ++r)
            n << f->G1->texte(1, r);
        return n;
    }
};

} // namespace

TEST_F(EcranEffectifs, LesJoueursTriesPuisRangesDansLeursPlacesAvecLeursCompteurs)
{
    ecrireJoueurs(1, {{3, "Martin", 5, 1, 0, "L-3"}, {7, "Bernard", 2, 0, 1, "L-7"}});
    Effectifs& w = ouvrir();
    const quint64 version = VersionDonnees(Donnees::Joueurs);
    EXPECT_EQ(w.Lb->text(), "Saisie de l'effectif de\r\nÉquipe 1.1");
    EXPECT_EQ(noms(), QStringList({"Bernard", "Martin"}));
    EXPECT_EQ(w.G1->texte(ColEffectif::Licence, 1), "L-7");
    EXPECT_EQ(w.G1->texte(ColEffectif::Buts, 2), "5");

    // Any edit: both players go into slots 1 and 2 with their own counters.
    taper(ColEffectif::Licence, 2, "M\r");
    const QByteArray o = joueurs1(1);
    EXPECT_EQ(o.mid(40, 45).trimmed(), "Bernard");
    EXPECT_EQ(o.mid(85, 45).trimmed(), "Martin");
    EXPECT_EQ(Entier16(o, 2740), 2);
    EXPECT_EQ(Entier16(o, 2742), 5);
    const JoueursEquipe j1 = lu1(1);
    const JoueursEquipe2 j2 = lu2(1);
    EXPECT_EQ(j1.CartonsJaunes[1], 1);
    EXPECT_EQ(j2.ButsContreSonCamp[0], 1);
    EXPECT_EQ(j2.Licence[1].trimmed(), "M");
    for (int i = 2; i < 60; ++i) {
        EXPECT_TRUE(j1.Joueur[i].trimmed().isEmpty()) << i;
        EXPECT_EQ(j1.Buts[i] + j1.CartonsJaunes[i] + j2.ButsContreSonCamp[i], 0) << i;
    }
    // The players' counter tells the windows that show the squad.
    EXPECT_GT(VersionDonnees(Donnees::Joueurs), version);
    // A save never touches another team.
    EXPECT_TRUE(lu1(2).Joueur[0].trimmed().isEmpty());
}

// A cell of the squad writes that field alone into the records as the
// disk holds them: goals and a player another window saved meanwhile stay,
// byte for byte, and the squad then shows them.
TEST_F(EcranEffectifs, UneCelluleEcritSeulSonChamp)
{
    ecrireJoueurs(1, {{1, "Bernard", 2}, {2, "Martin", 5}});
    Effectifs& w = ouvrir();
    ecrireJoueurs(1, {{2, "Martin", 9}, {3, "Zidane"}});
    const QByteArray avant1 = joueurs1(1);
    JoueursEquipe2 attendu = lu2(1);

    taper(ColEffectif::Licence, 1, "L1\r");
    attendu.Licence[0] = QStringLiteral("L1");
    EXPECT_EQ(joueurs1(1), avant1);
    EXPECT_EQ(EncoderEnregistrement(lu2(1)), EncoderEnregistrement(attendu));
    EXPECT_EQ(noms(), QStringList({"Bernard", "Martin", "Zidane"}));
    EXPECT_EQ(w.G1->texte(ColEffectif::Buts, 2), "9");
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}

TEST_F(EcranEffectifs, LeCurseurApresUnNomOuUneLicenceEtLesLongueursEnregistrees)
{
    ecrireJoueurs(1, {{1, "Martin", 3}});
    Effectifs& w = ouvrir();
    // A name in the first free row: sorted, the cursor on its licence.
    taper(ColEffectif::Nom, 2, "Alain\r");
    EXPECT_EQ(noms(), QStringList({"Alain", "Martin"}));
    EXPECT_EQ(w.G1->colonneActive(), ColEffectif::Licence);
    EXPECT_EQ(w.G1->ligneActive(), 1);
    // Its licence: the cursor on the next free name cell.
    FrapperAuClavier(w.G1, "123\r");
    QApplication::processEvents();
    EXPECT_EQ(w.G1->colonneActive(), ColEffectif::Nom);
    EXPECT_EQ(w.G1->ligneActive(), 3);
    EXPECT_EQ(lu2(1).Licence[0].trimmed(), "123");
    EXPECT_EQ(lu1(1).Buts[1], 3);

    // Lengths cut at the save.
    const QString nom = QString(50, u'n');
    const QString licence = QString(35, u'l');
    taper(ColEffectif::Nom, 3, nom + "\r");
    FrapperAuClavier(w.G1, licence + "\r");
    QApplication::processEvents();
    EXPECT_EQ(lu1(1).Joueur[2], QString(45, u'n'));
    EXPECT_EQ(lu2(1).Licence[2], QString(30, u'l'));

    // Licences hidden: from one name to the next free name cell; Down ends
    // the edit as Enter does.
    QTest::mouseClick(w.ChkLic, Qt::LeftButton);
    EXPECT_TRUE(w.G1->colonneMasquee(ColEffectif::Licence));
    taper(ColEffectif::Nom, 4, "Zoé");
    touche(Qt::Key_Down);
    EXPECT_EQ(w.G1->texte(ColEffectif::Nom, 4), "Zoé");
    EXPECT_EQ(w.G1->colonneActive(), ColEffectif::Nom);
    EXPECT_EQ(w.G1->ligneActive(), 5);
    EXPECT_EQ(lu1(1).Joueur[3].trimmed(), "Zoé");
}

TEST_F(EcranEffectifs, SupprimerDemandeEtUnNomEffaceEmporteSesCompteurs)
{
    ecrireJoueurs(1, {{1, "Bernard", 4, 2, 0, "B-1"}, {2, "Martin", 1}});
    Effectifs& w = ouvrir();
    const QByteArray f1 = c->lire(QStringLiteral("JoueursButeurs"));
    const QByteArray f2 = c->lire(QStringLiteral("JoueursButeurs2"));

    // No: nothing deleted, both files unchanged.
    w.G1->setFocus();
    w.G1->selectionnerBloc(Plage::bloc(1, 1, 2, 1));
    d.prevoirReponse(Reponse::Non);
    touche(Qt::Key_Delete);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte, "ATTENTION !!   la suppression est définitive.   \r\n\r\nContinuer quand même ?");
    EXPECT_EQ(d.dernier().icone, Icone::Exclamation);
    EXPECT_EQ(d.dernier().boutonParDefaut, 1);   // "Non": Enter keeps the players
    EXPECT_EQ(noms(), QStringList({"Bernard", "Martin"}));
    EXPECT_EQ(c->lire(QStringLiteral("JoueursButeurs")), f1);
    EXPECT_EQ(c->lire(QStringLiteral("JoueursButeurs2")), f2);

    // Yes on the name cell only: the player goes with his licence and his
    // counters, and the next name typed starts from nothing.
    w.G1->definirCelluleActive(ColEffectif::Nom, 1);
    d.prevoirReponse(Reponse::Oui);
    touche(Qt::Key_Delete);
    EXPECT_EQ(noms(), QStringList({"Martin"}));
    JoueursEquipe j1 = lu1(1);
    EXPECT_EQ(j1.Joueur[0].trimmed(), "Martin");
    EXPECT_EQ(j1.Buts[0], 1);
    EXPECT_EQ(j1.Buts[1], 0);
    EXPECT_EQ(j1.CartonsJaunes[1], 0);
    EXPECT_TRUE(lu2(1).Licence[1].trimmed().isEmpty());
    taper(ColEffectif::Nom, 2, "Zidane\r");
    j1 = lu1(1);
    EXPECT_EQ(j1.Joueur[1].trimmed(), "Zidane");
    EXPECT_EQ(j1.Buts[1], 0);
    EXPECT_EQ(j1.CartonsJaunes[1], 0);
    EXPECT_TRUE(lu2(1).Licence[1].trimmed().isEmpty());

    // Emptying a name by typing does the same.
    taper(ColEffectif::Nom, 1, "\b\r");
    EXPECT_TRUE(w.G1->texte(ColEffectif::Buts, 60).isEmpty());
    EXPECT_EQ(lu1(1).Buts[1], 0);
}

TEST_F(EcranEffectifs, VerrouilleeUneSaisieDemandeEtNonRechargeLEffectif)
{
    ecrireJoueurs(1, {{1, "Martin", 1}});
    CompetitionVerrouillee = true;
    Effectifs& w = ouvrir();
    EXPECT_TRUE(w.Bloq->isVisible());
    const QByteArray f1 = c->lire(QStringLiteral("JoueursButeurs"));
    const QByteArray f2 = c->lire(QStringLiteral("JoueursButeurs2"));
    d.prevoirReponse(Reponse::Non);
    taper(ColEffectif::Nom, 2, "Alain\r");
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(d.dernier().texte.contains("VOULEZ-VOUS QUAND MEME MODIFIER"));
    EXPECT_EQ(noms(), QStringList({"Martin"}));
    EXPECT_EQ(c->lire(QStringLiteral("JoueursButeurs")), f1);
    EXPECT_EQ(c->lire(QStringLiteral("JoueursButeurs2")), f2);
    // Yes writes.
    d.prevoirReponse(Reponse::Oui);
    taper(ColEffectif::Nom, 2, "Alain\r");
    EXPECT_EQ(lu1(1).Joueur[0].trimmed(), "Alain");
}

TEST_F(EcranEffectifs, LesEquipesEtLaTotaliteDesEffectifs)
{
    ecrireJoueurs(1, {{1, "Martin", 1}, {2, "Bernard"}});
    ecrireJoueurs(5, {{4, "Albert", 0, 0, 0, "A-5"}});
    // A team named nowhere: the first team.
    Effectifs& w = ouvrir(QStringLiteral("Personne"));
    ASSERT_EQ(w.G2->nombreLignes(), 8);
    EXPECT_EQ(w.G2->texte(2, 5), "Équipe 2.1");
    EXPECT_EQ(w.NumeroEquipeAffichee, 1);
    // Another team chosen in the list.
    w.G2->setFocus();
    w.G2->definirCelluleActive(2, 4);
    QTest::keyClick(w.G2, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(w.NumeroEquipeAffichee, 5);
    EXPECT_EQ(noms(), QStringList({"Albert"}));

    QTest::mouseClick(w.Chk, Qt::LeftButton);
    EXPECT_TRUE(w.G3->isVisible());
    EXPECT_FALSE(w.G1->isVisible());
    EXPECT_EQ(w.Lb->text(), "Totalité des effectifs");
    ASSERT_EQ(w.G3->nombreLignes(), 3);
    EXPECT_EQ(w.G3->texte(3, 1), "Albert");
    EXPECT_EQ(w.G3->texte(4, 1), "A-5");
    EXPECT_EQ(w.G3->texte(2, 1), "Équipe 2.1");
    EXPECT_EQ(w.G3->texte(1, 1), "2");
    EXPECT_EQ(w.Lbn->text(), "3");
    // A filter, then "Annuler les changements": everyone again.
    w.G3->definirCelluleActive(2, 2);
    QTest::mouseClick(w.bt[5], Qt::LeftButton);
    EXPECT_EQ(w.Lbn->text(), "2");
    // Typed and cut in this view: never saved.
    const QByteArray f1 = c->lire(QStringLiteral("JoueursButeurs"));
    w.G3->setFocus();
    w.G3->definirCelluleActive(3, 2);
    QTest::keyClick(w.G3, Qt::Key_Delete);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(c->lire(QStringLiteral("JoueursButeurs")), f1);
    QTest::mouseClick(w.bt[0], Qt::LeftButton);
    EXPECT_EQ(w.Lbn->text(), "3");
    EXPECT_FALSE(w.G3->texte(3, 2).isEmpty());

    // Back to the squad, as it was.
    QTest::mouseClick(w.Chk, Qt::LeftButton);
    EXPECT_TRUE(w.G1->isVisible());
    EXPECT_EQ(noms(), QStringList({"Albert"}));
}

TEST_F(EcranEffectifs, SansJoueurLaTotaliteEstVide)
{
    Effectifs& w = ouvrir();
    QTest::mouseClick(w.Chk, Qt::LeftButton);
    EXPECT_EQ(w.G3->nombreLignes(), 0);
    EXPECT_EQ(w.Lbn->text(), "0");
}

TEST_F(EcranEffectifs, ImpressionDeLEffectifEtDeLaTotalite)
{
    QWidget* grille = nullptr;
    qint16 preference = 0;
    QString titre1, titre2;
    InstallerEcran(QStringLiteral("Imprit2"), [&](QWidget*) {
        grille = GrilleCourante;
        preference = NumPrefImpression;
        titre1 = TitreImpression1;
        titre2 = TitreImpression2;
    });
    Effectifs& w = ouvrir(QStringLiteral("Équipe 1.2"));
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_EQ(grille, w.G1);
    EXPECT_EQ(preference, 29);
    EXPECT_EQ(titre1, "Effectif");
    EXPECT_EQ(titre2, "Équipe 1.2");
    QTest::mouseClick(w.Chk, Qt::LeftButton);
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_EQ(grille, w.G3);
    EXPECT_EQ(preference, 30);
    EXPECT_EQ(titre1, "Totalité des effectifs");
    EXPECT_TRUE(titre2.isEmpty());
    InstallerEcran(QStringLiteral("Imprit2"), {});
}

// "Saisies diverses" opens the squad of its panel's team, and shows the
// squad again when it comes back.
TEST_F(EcranEffectifs, DepuisLesSaisiesDiversesSurLEquipeDuPanneau)
{
    const EcransInstalles ecrans(InstallerEcransClubs, {QStringLiteral("Effectifs"), QStringLiteral("Transf")});
    EquipesDuMatch = {QStringLiteral("Équipe 1.1"), QStringLiteral("Équipe 2.1")};
    Buteurs2 b;
    b.Form_Load();
    b.show();
    b.Form_Activate();
    QApplication::processEvents();
    EXPECT_TRUE(b.bt[13]->isEnabled());
    EXPECT_TRUE(b.bt[15]->isEnabled());
    QString equipe;
    PendantLaFenetreModale<Effectifs> geste([&](Effectifs& w) {
        equipe = w.NomEquipeAffichee;
        w.G1->setFocus();
        w.G1->definirCelluleActive(ColEffectif::Nom, 1);
        FrapperAuClavier(w.G1, "Zidane\r");
        QApplication::processEvents();
        w.close();
    });
    b.G1[0]->setFocus();
    QTest::mouseClick(b.bt[15], Qt::LeftButton);
    EXPECT_TRUE(geste.vue);
    EXPECT_EQ(equipe, "Équipe 1.1");
    b.Form_Activate();
    EXPECT_EQ(b.G1[0]->texte(1, 1), "Zidane");
    b.close();
}
