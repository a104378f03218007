// The query screen, driven from the match grid as a user drives it: the
// listing and its counts, the row heights, saved queries, several
// competitions listed without touching them, and the open competition
// found as it was at closing.

#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "matchgrid/EssaiJx.h"
#include "output/CadL.h"
#include "output/config2.h"
#include "output/Requete.h"
#include "platform/Grille.h"
#include "support/AutreProcessus.h"
#include "support/Declencher.h"
#include "support/EcransInstalles.h"
#include "support/SaisieGrille.h"
#include "support/SurveillanceModale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {


class EcranRequete : public EcranJx
{
protected:
    DialoguesScriptes& d = DialoguesDuTest();
    std::unique_ptr<EcransInstalles> ecrans;
    std::unique_ptr<Requete> r;

    void SetUp() override
    {
        ecrans = std::make_unique<EcransInstalles>([] { InstallerRequete(); }, QStringList{QStringLiteral("Requete")});
    }
    void TearDown() override
    {
        r.reset();
        EcranJx::TearDown();
        ecrans.reset();
    }

    void creerGroupes(int groupes, int equipes, const QString& nom = QStringLiteral("Essai"))
    {
        DescriptionEssai e;
        e.mode = 1;
        e.groupes = groupes;
        e.equipes = equipes;
        e.finales = false;
        e.nom = nom;
        creer(e);
    }

    // The window opened by the match grid's "R", `geste` run on it, then closed.
    void depuisLaGrille(const std::function<void(Requete&)>& geste)
    {
        bool vu = false;
        SurveillanceModale surveillance([&](QWidget* w) {
            auto* q = qobject_cast<Requete*>(w);
            ASSERT_NE(q, nullptr);
            vu = true;
            geste(*q);
            q->close();
        });
        declencher(*ecran, QStringLiteral("Bt_26"));
        EXPECT_TRUE(vu);
    }

    Requete& ouvrirRequete()
    {
        r = std::make_unique<Requete>();
        r->Form_Load();
        r->show();
        QApplication::processEvents();
        d.viderJournal();
        return *r;
    }

    // A height typed into the box, ended by Enter.
    static void taperHauteur(Requete& q, const QString& h)
    {
        q.tx->setFocus();
        q.tx->selectAll();
        QTest::keyClicks(q.tx, h);
        QTest::keyClick(q.tx, Qt::Key_Return);
    }

    static QString requetes() { return DossierProgramme + QStringLiteral("/Requetes/"); }
};

} // namespace

TEST_F(EcranRequete, DepuisLaGrilleDesMatchsLaListeNormale)
{
    creerGroupes(1, 4);
    ouvrir();
    depuisLaGrille([&](Requete& q) {
        EXPECT_EQ(q.windowTitle(), QStringLiteral("Requêtes diverses  (Liste Normale)"));
        EXPECT_TRUE(q.G1->colonneMasquee(1));    // "Phases"
        EXPECT_TRUE(q.G1->colonneMasquee(21));   // "Compétitions"
        EXPECT_FALSE(q.G1->colonneMasquee(6));
        EXPECT_EQ(q.G1->nombreLignes(), 6);
        EXPECT_EQ(q.Lbn->text(), QStringLiteral("6 matchs trouvés"));
        EXPECT_EQ(q.G1->texte(2, 1), QStringLiteral("1"));
        EXPECT_EQ(q.tx->text(), QStringLiteral("450"));
        taperHauteur(q, QStringLiteral("100"));
        EXPECT_EQ(q.G1->hauteurLigne(3), 450);
        taperHauteur(q, QStringLiteral("300"));
        EXPECT_EQ(q.G1->hauteurLigne(3), 300);
        EXPECT_EQ(q.G1->tag(1, 0), QStringLiteral("300"));
        // "Méthode manuelle " leaves the heights alone.
        q.ChKL->click();
        taperHauteur(q, QStringLiteral("800"));
        EXPECT_EQ(q.G1->hauteurLigne(3), 300);
        EXPECT_EQ(q.G1->tag(2, 0), QStringLiteral("1"));
        // Unticking "Afficher les sanctions" hides columns 13 to 16 only.
        EXPECT_FALSE(q.G1->colonneMasquee(13));
        q.ChKop[3]->click();
        for (int col = 13; col <= 16; ++col)
            EXPECT_TRUE(q.G1->colonneMasquee(col)) << col;
        EXPECT_FALSE(q.G1->colonneMasquee(12));
        EXPECT_FALSE(q.G1->colonneMasquee(17));
    });
    // The options go to the competition at closing.
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::RequeteSanctions), 0);
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::RequeteArbitres), 1);
    EXPECT_EQ(c->parametresSurDisque().texte(Parametres::RequeteCourante), QStringLiteral("Liste Normale"));
}

TEST_F(EcranRequete, NouveauEnregistreEtLaListeNormaleNeSeSupprimePas)
{
    creerGroupes(2, 4);
    Requete& q = ouvrirRequete();
    EXPECT_EQ(q.Bta[0]->text(), QStringLiteral("Nouveau"));
    // "Liste Normale" cannot be deleted.
    declencher(q, QStringLiteral("Bta_2"));
    EXPECT_EQ(d.dernier().texte, QStringLiteral("Impossible de supprimer la grille par défaut"));
    EXPECT_EQ(d.dernier().icone, Icone::Critique);
    d.viderJournal();
    // A name leading out of the folder is refused, then asked again.
    d.prevoirSaisie(QStringLiteral("../Dehors"));
    d.prevoirSaisie(QStringLiteral("Essai"));
    declencher(q, QStringLiteral("Bta_0"));
    EXPECT_EQ(d.journal(GenreDialogue::Saisie).first().titre, QStringLiteral("Sauvegarder"));
    EXPECT_EQ(d.nombre(GenreDialogue::Saisie), 2) << d.resume().toStdString();
    EXPECT_FALSE(QFile::exists(DossierProgramme + QStringLiteral("/Dehors.SS7")));
    EXPECT_TRUE(QFile::exists(requetes() + QStringLiteral("Essai.SS7")));
    EXPECT_EQ(q.Ls->currentText(), QStringLiteral("Essai"));

    // The saved query comes back as it was stored, rows hidden included.
    q.Ls->setCurrentIndex(0);
    emit q.Ls->activated(0);
    EXPECT_EQ(q.G1->nombreLignes(), 12);
    q.G1->masquerLigne(2, true);
    d.viderJournal();
    d.prevoirSaisie(QStringLiteral("Sans la 2"));
    declencher(q, QStringLiteral("Bta_0"));
    const int k = q.Ls->findText(QStringLiteral("Sans la 2"));
    ASSERT_GT(k, 0);
    q.Ls->setCurrentIndex(0);
    emit q.Ls->activated(0);
    EXPECT_FALSE(q.G1->ligneMasquee(2));
    q.Ls->setCurrentIndex(k);
    emit q.Ls->activated(k);
    EXPECT_EQ(q.windowTitle(), QStringLiteral("Requêtes diverses  (Sans la 2)"));
    EXPECT_TRUE(q.G1->ligneMasquee(2));
    EXPECT_FALSE(q.ChKop[0]->isEnabled());
    EXPECT_EQ(q.Lbn->text(), QStringLiteral("11 matchs trouvés"));
    EXPECT_EQ(c->parametresSurDisque().texte(Parametres::RequeteCourante), QStringLiteral("Sans la 2"));

    // A saved query can be deleted; "Liste Normale" comes back.
    declencher(q, QStringLiteral("Bta_4"));
    EXPECT_FALSE(q.Bta[2]->isEnabled());
    q.Ls->setCurrentIndex(q.Ls->findText(QStringLiteral("Essai")));
    emit q.Ls->activated(q.Ls->currentIndex());
    d.prevoirReponse(Reponse::Oui);
    declencher(q, QStringLiteral("Bta_2"));
    EXPECT_FALSE(QFile::exists(requetes() + QStringLiteral("Essai.SS7")));
    EXPECT_EQ(q.Ls->currentText(), QStringLiteral("Liste Normale"));
}

TEST_F(EcranRequete, DeuxCompetitionsListeesSansToucherNiALUneNiALAutre)
{
    creerGroupes(2, 4, QStringLiteral("Essai"));
    DescriptionEssai autre;
    autre.mode = 1;
    autre.groupes = 1;
    autre.equipes = 4;
    autre.finales = false;
    autre.nom = QStringLiteral("Autre");
    const QString dossierAutre = CreerCompetitionJx(c->racine(), autre);
    c->rouvrir();
    const auto avant = InstantaneDossier(dossierAutre);
    jx& e = ouvrir();
    e.choisirPhase(1);
    const int groupe = GroupeCourant;
    const QString premiere = g().texte(3, 1);
    const int lignes = g().nombreLignes();

    depuisLaGrille([&](Requete& q) {
        declencher(q, QStringLiteral("bt_10"));
        EXPECT_TRUE(q.CadT->isVisible());
        ASSERT_EQ(q.l->count(), 2);
        EXPECT_EQ(q.l->item(0)->text(), QStringLiteral("Autre"));
        EXPECT_FALSE(q.l->item(0)->isSelected());
        EXPECT_TRUE(q.l->item(1)->isSelected());
        q.l->item(0)->setSelected(true);
        declencher(q, QStringLiteral("bt_11"));
        EXPECT_EQ(q.G1->nombreLignes(), 18);
        EXPECT_FALSE(q.G1->colonneMasquee(21));
        EXPECT_EQ(q.G1->texte(21, 1), QStringLiteral("Autre"));
        EXPECT_EQ(q.G1->texte(21, 7), QStringLiteral("Essai"));
        EXPECT_EQ(q.Lbn->text(), QStringLiteral("18 matchs trouvés"));
        // The groups shaded once the final phases are asked for.
        q.Chk->click();
        EXPECT_FALSE(q.G1->colonneMasquee(1));
        EXPECT_EQ(q.G1->couleurFond(1, 1), 245 + 256 * 254 + 65536 * 251);
    });
    EXPECT_EQ(GroupeCourant, groupe);
    EXPECT_EQ(NbGroupes, 2);
    EXPECT_EQ(NomCompetition, QStringLiteral("Essai"));
    EXPECT_EQ(g().nombreLignes(), lignes);
    EXPECT_EQ(g().texte(3, 1), premiere);
    EXPECT_EQ(InstantaneDossier(dossierAutre), avant);
    EXPECT_EQ(e.lm->currentRow(), 1);
}

TEST_F(EcranRequete, FiltreTrisEtLignesInserees)
{
    creerGroupes(2, 4);
    Requete& q = ouvrirRequete();
    // The filter in the whole table keeps the rows holding the exact text.
    const QString equipe = q.G1->texte(6, 1);
    q.G1->definirCelluleActive(6, 1);
    q.ChkF->setChecked(true);
    declencher(q, QStringLiteral("bt_4"));
    int visibles = 0;
    for (int row = 1; row <= q.G1->nombreLignes(); ++row)
        if (!q.G1->ligneMasquee(row)) {
            ++visibles;
            EXPECT_TRUE(q.G1->texte(6, row) == equipe || q.G1->texte(11, row) == equipe) << row;
        }
    EXPECT_EQ(visibles, 3);
    EXPECT_EQ(q.Lbn->text(), QStringLiteral("3 matchs trouvés"));

    // Multi-key sort, descending on "Groupes".
    declencher(q, QStringLiteral("bt_0"));
    declencher(q, QStringLiteral("bt_7"));
    q.cb[0]->setCurrentIndex(q.cb[0]->findData(2));
    q.Im[0]->click();   // the release switches the direction and sorts
    EXPECT_EQ(q.G1->texte(2, 1), QStringLiteral("2"));
    EXPECT_EQ(q.G1->texte(2, 12), QStringLiteral("1"));

    // Two inserted lines: counted apart, and the sorts that would break them held back.
    declencher(q, QStringLiteral("bt_13"));
    q.PanneauLignes->CbL->setCurrentIndex(1);
    q.G1->definirCelluleActive(2, 4);
    q.PanneauLignes->Appliquer->click();
    EXPECT_EQ(q.Lbn->text(), QStringLiteral("12 matchs trouvés plus 2 ligne(s) de texte insérée(s) soit 14 lignes dans "
                                            "le tableau."));
    EXPECT_FALSE(q.permut->isEnabled());
    EXPECT_FALSE(q.bt[7]->isEnabled());
    // Closing with changes asks about them.
    d.prevoirReponse(Reponse::Non);
    q.close();
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
}

// Inserted lines brought back by a grid imported through the grid options
// hold the sorts back as much as lines inserted here.
TEST_F(EcranRequete, DesLignesInsereesImporteesRetiennentLesTris)
{
    EcransInstalles options([] { InstallerConfig2(); }, QStringList{QStringLiteral("config2")});
    creerGroupes(1, 4);
    Requete& q = ouvrirRequete();
    const QString kv3 = DossierProgramme + QStringLiteral("/avec_lignes.kv3");
    // The grid options on the query grid: an export or an import, then closed.
    const auto options_ = [&](bool importer) {
        SurveillanceModale surveillance([&](QWidget* w) {
            auto* c = qobject_cast<config2*>(w);
            ASSERT_NE(c, nullptr);
            if (importer) {
                d.prevoirOuverture(kv3);
                c->opi[0]->setChecked(true);
                c->btexport[1]->click();
            } else {
                d.prevoirEnregistrement(kv3);
                c->opexport[3]->setChecked(true);
                c->btexport[0]->click();
            }
            c->close();
        });
        declencher(q, QStringLiteral("bt_12"));
        EXPECT_TRUE(surveillance.vue());
    };

    declencher(q, QStringLiteral("bt_13"));
    q.PanneauLignes->CbL->setCurrentIndex(1);
    q.G1->definirCelluleActive(2, 4);
    q.PanneauLignes->Appliquer->click();
    ASSERT_FALSE(q.permut->isEnabled());
    options_(false);
    ASSERT_TRUE(QFile::exists(kv3));

    // The listing again: no inserted line, the sorts come back; "D" ticked.
    declencher(q, QStringLiteral("bt_11"));
    EXPECT_EQ(q.Lbn->text(), QStringLiteral("6 matchs trouvés"));
    ASSERT_TRUE(q.permut->isEnabled());
    ASSERT_TRUE(q.bt[7]->isEnabled());
    q.permut->click();
    ASSERT_TRUE(q.G1->horizontalHeader()->sectionsMovable());

    // The grid with its two lines imported back: both held back again.
    options_(true);
    EXPECT_EQ(q.Lbn->text(), QStringLiteral("6 matchs trouvés plus 2 ligne(s) de texte insérée(s) soit 8 lignes dans "
                                            "le tableau."));
    EXPECT_FALSE(q.permut->isEnabled());
    EXPECT_FALSE(q.permut->isChecked());
    EXPECT_FALSE(q.G1->horizontalHeader()->sectionsMovable());
    EXPECT_FALSE(q.bt[7]->isEnabled());
    d.prevoirReponse(Reponse::Non);
    q.close();
}

TEST_F(EcranRequete, DeplacerUneColonneLaDeplaceDansLaGrille)
{
    creerGroupes(1, 4);
    Requete& q = ouvrirRequete();
    const QString equipe = q.G1->texte(6, 1);
    q.permut->click();
    ASSERT_TRUE(q.G1->horizontalHeader()->sectionsMovable());
    // The header of "Equipes" (column 6) dragged to the place of column 3.
    q.G1->horizontalHeader()->moveSection(5, 2);
    EXPECT_EQ(q.G1->texte(3, 0), QStringLiteral("Equipes"));
    EXPECT_EQ(q.G1->texte(4, 0), QStringLiteral("Dates"));
    EXPECT_EQ(q.G1->texte(3, 1), equipe);
    EXPECT_EQ(q.G1->horizontalHeader()->visualIndex(2), 2);
    EXPECT_EQ(q.G1->nombreColonnes(), 21);
    // The column sort takes "D" off first.
    d.viderJournal();
    declencher(q, QStringLiteral("bt_2"));
    EXPECT_TRUE(d.dernier().texte.startsWith(QStringLiteral("La case \"D\" (Déplacement des colonnes) est cochée")));
    EXPECT_FALSE(q.permut->isChecked());
}

// Each column takes what its match field holds, wherever the column has
// been dragged: the dates as people type them, the counters and scores in
// their ranges, the names cut to their fields; and the query stored keeps
// what the cells took.
TEST_F(EcranRequete, ChaqueColonneSaisitCeQueTientSonChamp)
{
    creerGroupes(1, 4);
    Requete& q = ouvrirRequete();
    q.G1->setFocus();
    q.permut->click();
    // "Dates" (column 3) dragged after "Terrains" (column 5), "CR" (13)
    // to the first place.
    q.G1->horizontalHeader()->moveSection(2, 4);
    q.G1->horizontalHeader()->moveSection(12, 0);
    ASSERT_NE(q.G1->texte(3, 0), QStringLiteral("Dates"));
    q.permut->click();
    const auto colonne = [&](const QString& entete) {
        for (int c = 1; c <= q.G1->nombreColonnes(); ++c)
            if (q.G1->texte(c, 0) == entete)
                return c;
        return 0;
    };
    const QString date = QStringLiteral("La date « 31/02/2031 » n'est pas valide : tapez-la sous la forme jj/mm/aaaa "
                                        "(années 1900 à 2100).");
    const struct
    {
        QString entete;
        CasSaisie k;
    } cas[] = {
        {QStringLiteral("Dates"), {QStringLiteral("15/06/2031"), QStringLiteral("15/06/2031")}},
        {QStringLiteral("Dates"), {QStringLiteral("16062031"), QStringLiteral("16/06/2031")}},
        {QStringLiteral("Dates"), {QStringLiteral("17/6/2031"), QStringLiteral("17/06/2031")}},
        {QStringLiteral("Dates"), {QStringLiteral("31/02/2031"), Refus(date)}},
        {QStringLiteral("CR"), {QStringLiteral("5"), QStringLiteral("5")}},
        {QStringLiteral("CR"), {QStringLiteral("-40000"), Refus("Vous dépassez la limite inférieure fixée à 0")}},
        {QStringLiteral("CR"), {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {QStringLiteral("CR"), {QStringLiteral("abc"), Refus(QStringLiteral("« abc » n'est pas un nombre."))}},
        {QStringLiteral("Scores"), {QStringLiteral("1000"), Refus("Vous dépassez la limite supérieure fixée à 999")}},
        {QStringLiteral("Scores"), {QStringLiteral("f"), QStringLiteral("F")}},
        {QStringLiteral("Terrains"), {TexteSoixante, TexteSoixante.left(25)}},
        {QStringLiteral("Arbitres"), {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
        {QStringLiteral("Arbitres"), {TexteSoixante, TexteSoixante.left(35)}},
        {QStringLiteral("Hor."), {QStringLiteral("10:30:00:00"), QStringLiteral("10:30:00")}},
    };
    for (const auto& k : cas) {
        const int c = colonne(k.entete);
        ASSERT_GT(c, 0) << k.entete.toStdString();
        EXPECT_EQ(TaperDansCellule(*q.G1, c, 2, k.k.tape, [&] { return VersWindows1252(q.G1->texte(c, 2)); }),
                  k.k.attendu)
            << k.entete.toStdString() << " " << k.k.tape.toStdString();
    }

    // The query stored and shown again holds what the cells took.
    d.prevoirSaisie(QStringLiteral("Saisies"));
    declencher(q, QStringLiteral("Bta_0"));
    q.Ls->setCurrentIndex(0);
    emit q.Ls->activated(0);
    const int k = q.Ls->findText(QStringLiteral("Saisies"));
    ASSERT_GT(k, 0);
    q.Ls->setCurrentIndex(k);
    emit q.Ls->activated(k);
    EXPECT_EQ(q.G1->texte(colonne(QStringLiteral("Dates")), 2), QStringLiteral("17/06/2031"));
    EXPECT_EQ(q.G1->texte(colonne(QStringLiteral("CR")), 2), QStringLiteral("5"));
    EXPECT_EQ(q.G1->texte(colonne(QStringLiteral("Arbitres")), 2), TexteSoixante.left(35));
    // Loaded from the file, the columns keep their rules.
    const int dates = colonne(QStringLiteral("Dates"));
    EXPECT_EQ(TaperDansCellule(*q.G1, dates, 3, QStringLiteral("01/13/2031"),
                               [&] { return VersWindows1252(q.G1->texte(dates, 3)); }),
              Refus(QStringLiteral("La date « 01/13/2031 » n'est pas valide : tapez-la sous la forme jj/mm/aaaa "
                                   "(années 1900 à 2100).")));
}

TEST_F(EcranRequete, UneCompetitionVerrouilleeNeStockeRien)
{
    creerGroupes(1, 4);
    CompetitionVerrouillee = true;
    const QByteArray para = c->lire(QStringLiteral("Para.XKV"));
    Requete& q = ouvrirRequete();
    EXPECT_TRUE(q.Bloq->isVisibleTo(&q));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(q.Bta[i]->isEnabled()) << i;
    q.G1->masquerLigne(1, true);
    declencher(q, QStringLiteral("bt_5"));
    q.ChKop[0]->click();
    q.close();
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
    // Neither the display options nor the query shown are kept.
    EXPECT_EQ(c->lire(QStringLiteral("Para.XKV")), para);
}
