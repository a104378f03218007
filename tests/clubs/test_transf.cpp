// Importing players: from Kelbrix's person files with the team filter, from
// another competition read without a write, the counter and the sort of
// the list, and the transfer into the chosen team, full or not.

#include "matchgrid/EssaiJx.h"

#include "clubs/Transf.h"
#include "core/DonneesModifiees.h"
#include "core/EchangesJoueurs.h"
#include "core/FichiersEtrangers.h"
#include "engine/Effectifs.h"
#include "engine/Recherches.h"
#include "platform/Grille.h"
#include "platform/ListeDossiers.h"
#include "support/DialoguesScriptes.h"
#include "support/Memoire.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray Personne(const QByteArray& nom, const QByteArray& prenom, const QByteArray& equipe)
{
    QByteArray r(FichePersonne::Longueur, ' ');
    r.replace(0, nom.size(), nom);
    r.replace(25, prenom.size(), prenom);
    r.replace(637, equipe.size(), equipe);
    return r;
}

QStringList Colonne(const Grille* g, int col)
{
    QStringList t;
    for (int r = 1; r <= g->nombreLignes(); ++r)
        if (!g->ligneMasquee(r))
            t << g->texte(col, r);
    return t;
}

QStringList Contenu(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The open competition has two groups of four teams ("Équipe 1.1" is team
// 1); "Autre~KVX", beside it, three groups of four with one player a team
// and two more in its first team; the folder "Kelbrix" holds a club's
// players.
class ImportJoueurs : public ::testing::Test
{
protected:
    std::unique_ptr<CompetitionJx> c;
    std::unique_ptr<Transf> f;
    DialoguesScriptes& d = DialoguesDuTest();
    QString autre, kelbrix;

    void SetUp() override
    {
        DescriptionEssai e;
        e.mode = 1;
        e.groupes = 2;
        e.equipes = 4;
        c = std::make_unique<CompetitionJx>(e);
        CreerFichiersJoueurs();

        autre = c->racine() + "/Autre~KVX";
        QDir().mkpath(autre);
        CompetitionEssai::Remplir(autre, 1, 3, 4);
        QByteArray j1, j2;
        for (int k = 1; k <= 12; ++k) {
            JoueursEquipe a;
            JoueursEquipe2 b;
            a.NomEquipe = QStringLiteral("Autre %1").arg(k);
            a.Joueur[0] = QStringLiteral("Joueur %1").arg(k, 2, 10, QChar(u'0'));
            b.Licence[0] = QString(40, QChar(u'0' + k % 10));
            if (k == 1) {
                a.Joueur[1] = QStringLiteral("   ");
                a.Joueur[2] = QStringLiteral("  Retrait");
                a.Joueur[3] = QStringLiteral("Dernier");
            }
            j1 += EncoderEnregistrement(a);
            j2 += EncoderEnregistrement(b);
        }
        EcrireFichierJx(autre + "/JoueursButeurs", j1);
        EcrireFichierJx(autre + "/JoueursButeurs2", j2);

        kelbrix = c->racine() + "/Kelbrix";
        QDir().mkpath(kelbrix);
        EcrireFichierJx(kelbrix + "/effectif du club",
                        Personne("Dupont", "Jean", "Seniors A") + Personne("Martin", "", "seniors b")
                            + Personne("Petit", "Luc", "SEN") + Personne("Durand", "Paul", "Veterans"));
        EcrireFichierJx(kelbrix + "/Notes.txt", "x");
        TamponPreferences.Dossier(1) = kelbrix;
    }
    void TearDown() override
    {
        f.reset();
        EquipeTransfert.clear();
        OngletTransfert = 0;
        ReinitialiserEtatCompetition();
        c.reset();
    }

    Transf& ouvrir(const QString& equipe = QStringLiteral("Équipe 1.2"))
    {
        EquipeTransfert = equipe;
        f = std::make_unique<Transf>();
        f->Form_Load();
        f->show();
        QApplication::processEvents();
        return *f;
    }
    void filtrer(const QString& texte)
    {
        f->tx->setFocus();
        f->tx->clear();
        QTest::keyClicks(f->tx, texte);
        QTest::keyClick(f->tx, Qt::Key_Return);
    }
    void cliquerLigne(int r, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        f->l->montrerCellule(1, r);
        const QPoint p = f->l->visualRect(f->l->model()->index(r - 1, 0)).center();
        if (m & Qt::ControlModifier) {
            QTest::keyPress(f->l, Qt::Key_Control);
            QTest::keyRelease(f->l, Qt::Key_Control);
        }
        QTest::mouseClick(f->l->viewport(), Qt::LeftButton, m, p);
        QApplication::processEvents();
    }
    void cliquerEntete(int col)
    {
        QHeaderView* h = f->l->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, 5));
        QApplication::processEvents();
    }
    void autreCompetition()
    {
        QTest::mouseClick(f->Op[1], Qt::LeftButton);
        const QList<QListWidgetItem*> items = f->LT->findItems("Autre", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(f->LT->viewport(), Qt::LeftButton, {}, f->LT->visualItemRect(items.first()).center());
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ImportJoueurs, LesPersonnesDeKelbrixParEquipe)
{
    Transf& w = ouvrir(QStringLiteral("Personne"));
    // The remembered folder: its person file chosen and listed under the
    // filter of the receiving team (which matches nobody here).
    EXPECT_EQ(w.LesFich->count(), 1);
    EXPECT_EQ(w.LesFich->currentText(), "Effectif du Club");
    EXPECT_TRUE(w.Image2[0]->isVisible());
    EXPECT_FALSE(w.Image2[1]->isVisible());
    EXPECT_EQ(w.l->nombreLignes(), 0);
    EXPECT_TRUE(w.cad->isHidden());
    // No team of the competition is "Personne": no destination.
    EXPECT_EQ(w.CbD->currentIndex(), -1);

    filtrer("SEN");
    EXPECT_EQ(Colonne(w.l, 2), QStringList({"Seniors A", "seniors b", "SEN"}));
    EXPECT_EQ(Colonne(w.l, 1), QStringList({"Dupont Jean", "Martin ", "Petit Luc"}));
    QTest::mouseClick(w.ChkCh, Qt::LeftButton);
    EXPECT_EQ(Colonne(w.l, 2), QStringList({"SEN"}));
    QTest::mouseClick(w.Chk, Qt::LeftButton);
    EXPECT_EQ(w.l->nombreLignes(), 4);
    EXPECT_FALSE(w.ChkCh->isEnabled());
    // "Totalité" lists nobody with an empty filter box.
    filtrer("");
    EXPECT_EQ(w.l->nombreLignes(), 4);
    EXPECT_EQ(w.Lbn->text(), "0 / 4");
    EXPECT_TRUE(w.LBal->isVisible());
    EXPECT_FALSE(w.bt[0]->isEnabled());
}

TEST_F(ImportJoueurs, UnFichierDePersonnesDeTroisGigaOctetsEstRefuseAussitot)
{
    Transf& w = ouvrir(QStringLiteral("Personne"));
    filtrer("SEN");
    ASSERT_EQ(w.l->nombreLignes(), 3);
    // The club's players replaced by a (sparse) file of 3 GB, then listed
    // again by "Totalité".
    QFile g(kelbrix + "/effectif du club");
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    ASSERT_TRUE(g.resize(3LL << 30));
    g.close();
    d.viderJournal();
    const Consommation conso;
    QTest::mouseClick(w.Chk, Qt::LeftButton);
    // Refused by its size: nothing of it read, nothing of it held.
    EXPECT_LT(conso.octetsLus(), 1LL << 20);
    EXPECT_LT(conso.pointeKo(), 32 * 1024);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
    EXPECT_TRUE(d.dernier().texte.contains(QStringLiteral("effectif du club est trop grand pour son format")))
        << d.dernier().texte.toStdString();
    // Nothing of it listed: the list keeps what it showed.
    EXPECT_EQ(Colonne(w.l, 1), QStringList({"Dupont Jean", "Martin ", "Petit Luc"}));
}

TEST_F(ImportJoueurs, UnDossierSansFichierDePersonnes)
{
    QDir().mkpath(c->racine() + "/Rien/Anciens");
    EcrireFichierJx(c->racine() + "/Rien/ANCIENS JOUEURS", Personne("Vieux", "Marc", "Seniors A"));
    Transf& w = ouvrir();
    ASSERT_TRUE(w.lesrep->setPath(c->racine() + "/Rien"));
    QApplication::processEvents();
    // A folder holding only former players: offered, nothing chosen.
    EXPECT_EQ(w.LesFich->count(), 1);
    EXPECT_EQ(w.LesFich->itemText(0), "Anciens joueurs");
    EXPECT_EQ(w.LesFich->currentIndex(), -1);
    EXPECT_EQ(w.Lbn->text(), "0/0");
    // A listing with no file chosen says so.
    filtrer("SEN");
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte, "La zone sous la case \"Totalité\" est vide, sélectionnez une ption ou changez de "
                                 "dossier svp");
    EXPECT_EQ(d.dernier().icone, Icone::Critique);
    ASSERT_TRUE(w.lesrep->setPath(c->racine() + "/Rien/Anciens"));
    EXPECT_EQ(w.LesFich->count(), 0);
    EXPECT_FALSE(w.LesFich->isEnabled());
    EXPECT_TRUE(w.Image2[1]->isVisible());
}

TEST_F(ImportJoueurs, UneAutreCompetitionLueSansRienYEcrire)
{
    const QStringList avant = Contenu(autre);
    const QByteArray octets = LireFichierJx(autre + "/JoueursButeurs");
    Transf& w = ouvrir();
    autreCompetition();
    ASSERT_EQ(w.l->nombreLignes(), 14);
    // Group after group, each team's slots in order; blank slots left out.
    EXPECT_EQ(w.l->texte(1, 1), "Joueur 01");
    EXPECT_EQ(w.l->texte(1, 2), "  Retrait");
    EXPECT_EQ(w.l->texte(1, 3), "Dernier");
    EXPECT_EQ(w.l->texte(1, 4), "Joueur 02");
    EXPECT_EQ(w.l->texte(2, 14), "Autre 12");
    // The licences as stored: 30 characters.
    EXPECT_EQ(w.l->texte(3, 4), QString(30, u'2'));
    EXPECT_EQ(w.Lbn->text(), "0 / 14");
    cliquerLigne(1);
    cliquerLigne(4, Qt::ControlModifier);
    EXPECT_EQ(w.Lbn->text(), "2 / 14");
    EXPECT_TRUE(w.bt[0]->isEnabled());

    // A transfer into "Équipe 1.2" (team 2): the licence cut to 30.
    const quint64 version = VersionDonnees(Donnees::Joueurs);
    d.prevoirReponse(Reponse::Ok);
    QTest::mouseClick(w.bt[0], Qt::LeftButton);
    EXPECT_EQ(d.dernier().texte, "\r\nLe transfert a été effectué.\r\n\r\n");
    EXPECT_EQ(d.dernier().icone, Icone::Information);
    const JoueursEquipe j1 = c->enregistrement<JoueursEquipe>(QStringLiteral("JoueursButeurs"), 2);
    const JoueursEquipe2 j2 = c->enregistrement<JoueursEquipe2>(QStringLiteral("JoueursButeurs2"), 2);
    EXPECT_EQ(j1.Joueur[0].trimmed(), "Joueur 01");
    EXPECT_EQ(j1.Joueur[1].trimmed(), "Joueur 02");
    EXPECT_EQ(j2.Licence[1], QString(30, u'2'));
    // The players' counter tells the windows that show the squad.
    EXPECT_GT(VersionDonnees(Donnees::Joueurs), version);

    // The other competition: nothing written, nothing created.
    EXPECT_EQ(Contenu(autre), avant);
    EXPECT_EQ(LireFichierJx(autre + "/JoueursButeurs"), octets);
    // One without player files lists nobody and gets none.
    QDir(autre).remove("JoueursButeurs");
    QDir(autre).remove("JoueursButeurs2");
    w.LT->clearSelection();
    autreCompetition();
    EXPECT_EQ(w.l->nombreLignes(), 0);
    EXPECT_EQ(w.Lbn->text(), "0 / 0");
    EXPECT_FALSE(QFileInfo::exists(autre + "/JoueursButeurs"));
    EXPECT_FALSE(QFileInfo::exists(autre + "/JoueursButeurs2"));
}

TEST_F(ImportJoueurs, LeTriParLesEntetesCommenceParLOrdreDecroissant)
{
    Transf& w = ouvrir();
    filtrer("SEN");
    QTest::mouseClick(w.Chk, Qt::LeftButton);
    cliquerEntete(1);
    EXPECT_EQ(Colonne(w.l, 1), QStringList({"Petit Luc", "Martin ", "Durand Paul", "Dupont Jean"}));
    cliquerEntete(2);
    EXPECT_EQ(Colonne(w.l, 2), QStringList({"SEN", "Seniors A", "seniors b", "Veterans"}));
    cliquerEntete(1);
    EXPECT_EQ(Colonne(w.l, 1), QStringList({"Petit Luc", "Martin ", "Durand Paul", "Dupont Jean"}));
}

TEST_F(ImportJoueurs, UneEquipePleineEtLesLignesFiltrees)
{
    // Team 2 holds 58 players: two places left, the last with goals of its own.
    JoueursEquipe a;
    Fichiers::Lire(NumeroFichier::JoueursButeurs, 2, a);
    for (int i = 0; i < 58; ++i)
        a.Joueur[i] = QStringLiteral("Joueur %1").arg(i + 1);
    a.Buts[59] = 7;
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs, 2, a);

    Transf& w = ouvrir();
    filtrer("SEN");
    // Every row selected, then two hidden by the filter: only the one shown
    // is transferred.
    QTest::mouseClick(w.ChKL, Qt::LeftButton);
    EXPECT_EQ(w.Lbn->text(), "3 / 3");
    w.l->definirCelluleActive(2, 1);
    QTest::mouseClick(w.BTF[1], Qt::LeftButton);
    EXPECT_EQ(w.Lbn->text(), "1 / 1");
    QTest::mouseClick(w.bt[0], Qt::LeftButton);
    EXPECT_EQ(d.dernier().texte, "\r\nLe transfert a été effectué.\r\n\r\n");
    EXPECT_EQ(c->enregistrement<JoueursEquipe>(QStringLiteral("JoueursButeurs"), 2).Joueur[58].trimmed(), "Dupont Jean");
    EXPECT_TRUE(c->enregistrement<JoueursEquipe>(QStringLiteral("JoueursButeurs"), 2).Joueur[59].trimmed().isEmpty());

    // Listed again: nothing selected. All three for one place: the first in
    // list order takes it (the same name twice is allowed), and the notice
    // says how many were left out.
    QTest::mouseClick(w.BTF[0], Qt::LeftButton);
    EXPECT_EQ(w.Lbn->text(), "0 / 3");
    QTest::mouseClick(w.ChKL, Qt::LeftButton);
    QTest::mouseClick(w.ChKL, Qt::LeftButton);
    EXPECT_EQ(w.Lbn->text(), "3 / 3");
    QTest::mouseClick(w.bt[0], Qt::LeftButton);
    EXPECT_EQ(d.dernier().icone, Icone::Exclamation);
    EXPECT_TRUE(d.dernier().texte.contains("Le transfert a été effectué."));
    EXPECT_TRUE(d.dernier().texte.contains("2 joueurs n'ont pas été ajoutés")) << d.dernier().texte.toStdString();
    const JoueursEquipe j1 = c->enregistrement<JoueursEquipe>(QStringLiteral("JoueursButeurs"), 2);
    EXPECT_EQ(j1.Joueur[59].trimmed(), "Dupont Jean");
    EXPECT_EQ(j1.Buts[59], 7);
    EXPECT_EQ(c->enregistrement<JoueursEquipe2>(QStringLiteral("JoueursButeurs2"), 2).Licence[59].trimmed(), "");
}

TEST_F(ImportJoueurs, LeDossierRetenuALaFermeture)
{
    Transf& w = ouvrir();
    ASSERT_TRUE(w.lesrep->setPath(c->racine()));
    w.close();
    EXPECT_EQ(TexteUtile(TamponPreferences.Dossier(1)), c->racine());
    EXPECT_EQ(TexteUtile(c->enregistrement<PreferencesProgramme>(QStringLiteral("../Pelmaradine.XKV"), 1).Dossier(1)),
              c->racine());
}
