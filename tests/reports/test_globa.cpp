// The window "Bilans et Parcours" driven as a user does: opened from the
// match grid's button, the records and the paths, the scope and score
// options, printing, closing back to the records and then to the match grid.

#include "matchgrid/EssaiJx.h"

#include "core/PreferencesImpression.h"
#include "engine/Recherches.h"
#include "engine/ToursCoupe.h"
#include "output/config2.h"
#include "platform/OutilsGrille.h"
#include "reports/Globa.h"
#include "support/Declencher.h"
#include "support/EcranFactice.h"
#include "support/EcransInstalles.h"
#include "support/LigneAffichee.h"
#include "support/SurveillanceModale.h"
#include "support/ZipEssai.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr qint32 Rouge = 255;
constexpr qint32 Bleu = 255 * 65536;
constexpr qint32 Vert = 192 * 256;

class GlobaEssai : public EcranJx
{
protected:
    EcransInstalles globa{InstallerGloba, {QStringLiteral("Globa")}};

    // Every group match played: the team listed first in its group (the
    // lower number) wins 1-0, but 2-2 between the third and fourth.
    void jouerGroupes()
    {
        for (int g = 1; g <= NbGroupes; ++g)
            for (int r = 1; r <= c->nombreMatchs(g); ++r)
                c->match(g, r, [](FicheMatch& f) {
                    const QString a = TexteUtile(f.EquipeA), b = TexteUtile(f.EquipeB);
                    if (a.endsWith(".3") && b.endsWith(".4")) {
                        f.ScoreFinalA = f.ScoreFinalB = "2";
                        return;
                    }
                    const bool aDevant = a < b;
                    f.ScoreFinalA = aDevant ? "1" : "0";
                    f.ScoreFinalB = aDevant ? "0" : "1";
                });
    }

    // Runs `agir` on the window once it is up; closes it if still open.
    std::unique_ptr<SurveillanceModale> surveillance;
    void pendantGloba(const std::function<void(Globa&)>& agir)
    {
        surveillance = std::make_unique<SurveillanceModale>([agir](QWidget* m) {
            auto* w = dynamic_cast<Globa*>(m);
            ASSERT_NE(w, nullptr);
            agir(*w);
            if (w->isVisible())
                w->close();
            if (w->isVisible())
                w->close();
        });
    }

    static int ligneDe(const Grille& g, int col, const QString& debut)
    {
        for (int r = 1; r <= g.nombreLignes(); ++r)
            if (g.texte(col, r).startsWith(debut))
                return r;
        return 0;
    }
};

void cliquer(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace

TEST_F(GlobaEssai, DuBouton19AuxParcoursEtRetourALaGrilleCommeAvant)
{
    creer(4, 4, 4);
    jouerGroupes();
    jx& e = ouvrir();
    ASSERT_TRUE(e.Bt[19]->isEnabled());
    e.choisirPhase(1);
    NomEquipeCourante = QStringLiteral("Équipe 2.3");
    const int phase = GroupeCourant;
    bool vu = false;

    pendantGloba([&](Globa& w) {
        vu = true;
        EXPECT_EQ(w.windowTitle(), "Bilans et Parcours");
        EXPECT_EQ(w.Lab->text(), "Bilans et Parcours");
        ASSERT_TRUE(w.G1->isVisible());
        EXPECT_FALSE(w.G2->isVisible());
        EXPECT_FALSE(w.alert->isVisible());
        const Grille& g = *w.G1;
        ASSERT_EQ(g.nombreLignes(), 16);
        EXPECT_EQ(g.texte(2, -999), "Totaux   >>>");
        EXPECT_EQ(g.texte(4, -999), "48");                       // 24 matches, two sides
        // The totals row shows its title and the sums, nothing over the
        // group and path columns.
        const QStringList totaux = LigneAffichee(g, -999);
        EXPECT_EQ(totaux.mid(0, 3), QStringList({"", "Totaux   >>>", ""}));
        for (int c = 4; c <= 15; ++c)
            EXPECT_EQ(totaux[c - 1], g.texte(c, -999)) << c;
        EXPECT_EQ(g.texte(11, -999), "0");                       // no red card anywhere
        EXPECT_EQ(g.texte(11, 1), "");
        EXPECT_EQ(g.couleurTexte(4, -999), Rouge);
        EXPECT_FALSE(g.colonneMasquee(3));
        EXPECT_EQ(g.texte(2, 1), "ÉQUIPE 1.1");
        EXPECT_EQ(g.texte(3, 1), "Qualifié pour le tour suivant\r\n(1/4 de finale)");
        EXPECT_EQ(g.texte(3, 7), "Eliminé au 1er tour\r\n3ème du groupe 2");
        EXPECT_EQ(g.fusionColonne(1), 1);

        // The paths.
        cliquer(w.bt[7]);
        EXPECT_FALSE(w.G1->isVisible());
        ASSERT_TRUE(w.G2->isVisible());
        EXPECT_EQ(w.bt[7]->text(), "Retour");
        EXPECT_FALSE(w.bt[2]->isVisible());
        EXPECT_FALSE(w.xpButton1->isVisible());
        const Grille& p = *w.G2;
        ASSERT_EQ(p.nombreLignes(), 16 * 3);
        EXPECT_EQ(p.texte(3, 1), "Équipe 1.1\r\n1er du groupe 1");
        EXPECT_EQ(p.texte(4, 1), "G");
        EXPECT_EQ(p.couleurTexte(4, 1), Rouge);
        // Group of four played once: three rows in one "1er tour" cell.
        const std::optional<Plage> tour = p.fusion(2, 2);
        ASSERT_TRUE(tour.has_value());
        EXPECT_EQ(tour->ligne1, 1);
        EXPECT_EQ(tour->ligne2, 3);
        const int nul = ligneDe(p, 3, "Équipe 1.3");
        ASSERT_GT(nul, 0);
        const int rn = p.texte(4, nul) == "N" ? nul : nul + 1;
        EXPECT_EQ(p.texte(4, rn), "N");
        EXPECT_EQ(p.couleurTexte(4, rn), Bleu);
        const int perdu = ligneDe(p, 3, "Équipe 1.2");
        EXPECT_EQ(p.texte(4, perdu), "P");
        EXPECT_EQ(p.couleurTexte(4, perdu), Vert);
        EXPECT_EQ(p.format(1, 4).bordures[1]->couleur, Rouge);   // a new team starts

        // A first close goes back to the records, the next one closes.
        w.close();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.G1->isVisible());
        EXPECT_EQ(w.bt[7]->text(), "Parcours des équipes");
        w.close();
        EXPECT_FALSE(w.isVisible());
    });
    declencher(e, "Bt_19");
    EXPECT_TRUE(vu);
    EXPECT_EQ(GroupeCourant, phase);
    EXPECT_EQ(NomEquipeCourante, "Équipe 2.3");
    EXPECT_EQ(e.lm->currentRow(), 1);
}

TEST_F(GlobaEssai, PorteeScoresEtImpression)
{
    EcranFactice imprimer(QStringLiteral("Imprit2"));
    creer(4, 4, 4);
    jouerGroupes();
    jx& e = ouvrir();
    pendantGloba([&](Globa& w) {
        // Printing the records, then the paths.
        ASSERT_TRUE(w.bt[0]->isEnabled());
        cliquer(w.bt[0]);
        EXPECT_EQ(imprimer.ouvertures, 1);
        EXPECT_EQ(NumPrefImpression, 20);
        EXPECT_EQ(TitreImpression1, NomCompetition);
        EXPECT_EQ(TitreImpression2, "Bilan des équipes");
        EXPECT_EQ(GrilleCourante.data(), w.G1);

        // "Scores initiaux" hides the path column, even in the cup modes;
        // the draws-only box chooses it.
        cliquer(w.xpButton1);
        ASSERT_TRUE(w.cad->isVisible());
        cliquer(w.OpS[1]);
        EXPECT_TRUE(w.G1->colonneMasquee(3));
        cliquer(w.OpS[0]);
        EXPECT_FALSE(w.G1->colonneMasquee(3));
        cliquer(w.ChkN);
        EXPECT_TRUE(w.ChkN->isChecked());
        EXPECT_TRUE(w.OpS[1]->isChecked());
        EXPECT_TRUE(w.G1->colonneMasquee(3));
        cliquer(w.BtClose);
        EXPECT_FALSE(w.cad->isVisible());
        cliquer(w.xpButton1);
        QTest::mouseClick(w.cad, Qt::LeftButton, {}, QPoint(w.cad->width() - 3, 3));
        EXPECT_FALSE(w.cad->isVisible());

        cliquer(w.bt[7]);
        cliquer(w.bt[0]);
        EXPECT_EQ(NumPrefImpression, 21);
        EXPECT_EQ(TitreImpression2, "Parcours de équipes");
        EXPECT_EQ(GrilleCourante.data(), w.G2);

        // The first round only: no phase column, group matches only.
        EXPECT_FALSE(w.G2->colonneMasquee(2));
        cliquer(w.Op[0]);
        EXPECT_TRUE(w.G2->colonneMasquee(2));
        EXPECT_EQ(w.G2->nombreLignes(), 16 * 3);
        EXPECT_TRUE(w.Op[0]->font().bold());
        EXPECT_FALSE(w.Op[1]->font().bold());
    });
    declencher(e, "Bt_19");
}

TEST_F(GlobaEssai, ModeSixOuvreSurLesParcoursEtSeFermeDUnCoup)
{
    creer(6, 4, 4);
    jouerGroupes();
    jx& e = ouvrir();
    bool ferme = false;
    pendantGloba([&](Globa& w) {
        EXPECT_TRUE(w.G2->isVisible());
        EXPECT_FALSE(w.G1->isVisible());
        EXPECT_FALSE(w.xpButton1->isVisible());
        w.close();
        ferme = !w.isVisible();
    });
    declencher(e, "Bt_19");
    EXPECT_TRUE(ferme);
}

TEST_F(GlobaEssai, CoupeDeLUefaEnDeuxManchesLesParcoursSuiventLesConfrontations)
{
    // A cup made by the creation wizard: quarter- and semi-finals over two
    // legs (the first legs, then the return legs), a final of one match.
    creer(6, 4, 4);
    jouerGroupes();
    ASSERT_EQ(c->nombreMatchs(5), 8);
    ASSERT_EQ(c->nombreMatchs(6), 4);
    struct Manche
    {
        int phase, record;
        QString a, b, finalA, finalB, initialA = {}, initialB = {};
    };
    auto e = [](int g, int t) { return QStringLiteral("Équipe %1.%2").arg(g).arg(t); };
    const QVector<Manche> manches = {
        // On aggregate: 1.1 wins 3-1 although it loses its return leg.
        {5, 1, e(1, 1), e(2, 2), "3", "0"}, {5, 5, e(2, 2), e(1, 1), "1", "0"},
        // On away goals: 2-2, 4.2 scored away.
        {5, 2, e(3, 1), e(4, 2), "2", "1"}, {5, 6, e(4, 2), e(3, 1), "1", "0"},
        // On a shoot-out after 1-1 and no away goal: 1.2 wins it 5-4.
        {5, 3, e(2, 1), e(1, 2), "1", "0"}, {5, 7, e(1, 2), e(2, 1), "5", "4", "1", "0"},
        {5, 4, e(4, 1), e(3, 2), "2", "0"}, {5, 8, e(3, 2), e(4, 1), "0", "1"},
        // 1.1 loses the first leg of its semi-final and goes on 2-1.
        {6, 1, e(1, 1), e(4, 1), "0", "1"}, {6, 3, e(4, 1), e(1, 1), "0", "2"},
        {6, 2, e(4, 2), e(1, 2), "2", "0"}, {6, 4, e(1, 2), e(4, 2), "1", "0"},
        {8, 1, e(1, 1), e(4, 2), "3", "1"},
    };
    for (const Manche& m : manches)
        c->match(m.phase, m.record, [&](FicheMatch& f) {
            f.EquipeA = m.a;
            f.EquipeB = m.b;
            f.ScoreFinalA = m.finalA;
            f.ScoreFinalB = m.finalB;
            f.ScoreInitialA = m.initialA;
            f.ScoreInitialB = m.initialB;
            f.TirsAuBut = m.initialA.isEmpty() ? QString() : QStringLiteral("P");
        });
    jx& ecranJx = ouvrir();

    bool vu = false;
    pendantGloba([&](Globa& w) {
        vu = true;
        // Mode 6 opens on the paths; the records are one click away.
        cliquer(w.bt[7]);
        ASSERT_TRUE(w.G1->isVisible());
        ASSERT_TRUE(w.Op[1]->isChecked());
        const Grille& g = *w.G1;
        struct Attendu
        {
            QString equipe, parcours, joues;
        };
        const QVector<Attendu> attendus = {
            {"ÉQUIPE 1.1", "Vainqueur de la Coupe", "8"},
            {"ÉQUIPE 4.2", "Perdant de la finale\r\n2ème de la Coupe", "8"},
            {"ÉQUIPE 1.2", "Eliminé en 1/2 finale", "7"},
            {"ÉQUIPE 4.1", "Eliminé en 1/2 finale", "7"},
            {"ÉQUIPE 3.1", "Eliminé en 1/4 de finale", "5"},
            {"ÉQUIPE 2.1", "Eliminé en 1/4 de finale", "5"},
            {"ÉQUIPE 2.2", "Eliminé en 1/4 de finale", "5"},
        };
        for (const Attendu& a : attendus) {
            const int r = ligneDe(g, 2, a.equipe);
            ASSERT_GT(r, 0) << qPrintable(a.equipe);
            EXPECT_EQ(g.texte(3, r), a.parcours) << qPrintable(a.equipe);
            EXPECT_EQ(g.texte(4, r), a.joues) << qPrintable(a.equipe);
        }
        const int vainqueur = ligneDe(g, 2, "ÉQUIPE 1.1"), second = ligneDe(g, 2, "ÉQUIPE 4.2");
        EXPECT_EQ(g.couleurTexte(3, vainqueur), Rouge);
        EXPECT_EQ(g.format(3, vainqueur).gras, true);
        EXPECT_EQ(g.couleurTexte(3, second), Bleu);
        EXPECT_EQ(g.texte(4, -999), QString::number(16 * 3 + 2 * (8 + 4 + 1)));

        w.resize(1180, 760);
        QApplication::processEvents();
        const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures");
        QDir().mkpath(dossier);
        w.grab().save(dossier + QStringLiteral("/Globa-coupe-uefa.png"));
    });
    declencher(ecranJx, "Bt_19");
    EXPECT_TRUE(vu);
}

// The records exported to a workbook from the window's grid options, the
// header rows with them: the totals row holds numbers, as the team rows do,
// so that a spreadsheet's formulas count them; names and paths stay texts.
TEST_F(GlobaEssai, LesTotauxExportesDansUnClasseurSontDesNombres)
{
    EcransInstalles options([] { InstallerConfig2(); }, QStringList{QStringLiteral("config2")});
    creer(4, 4, 4);
    jouerGroupes();
    jx& e = ouvrir();
    const QString chemin = DossierProgramme + QStringLiteral("/Bilans.xlsx");
    DialoguesScriptes& dia = DialoguesDuTest();
    QStringList totaux;
    QVector<QStringList> lignes;
    bool exporte = false;
    pendantGloba([&](Globa& w) {
        const Grille& g = *w.G1;
        for (int c = 1; c <= ColBilan::Nombre; ++c)
            totaux.append(g.texte(c, -999));
        for (int r = 1; r <= g.nombreLignes(); ++r) {
            QStringList l;
            for (int c = 1; c <= ColBilan::Nombre; ++c)
                l.append(g.texte(c, r));
            lignes.append(l);
        }
        SurveillanceModale surveillance([&](QWidget* m) {
            auto* c = qobject_cast<config2*>(m);
            ASSERT_NE(c, nullptr);
            dia.prevoirEnregistrement(chemin);
            dia.prevoirReponse(Reponse::Oui);   // the header rows too
            c->opexport[0]->setChecked(true);
            c->btexport[0]->click();
            exporte = true;
            c->close();
        });
        cliquer(w.bt[5]);
        EXPECT_TRUE(surveillance.vue());
    });
    declencher(e, "Bt_19");
    ASSERT_TRUE(exporte) << dia.resume().toStdString();
    ASSERT_EQ(totaux.value(ColBilan::Joues - 1), "48");
    ASSERT_EQ(lignes.size(), 16);

    const QHash<QString, essai_zip::CelluleStockee> cellules = essai_zip::CellulesFeuille(chemin);
    ASSERT_FALSE(cellules.isEmpty()) << dia.resume().toStdString();
    const auto cellule = [&](int c, int ligneFeuille) {
        return cellules.value(QString(QChar(u'A' + c - 1)) + QString::number(ligneFeuille));
    };
    // Sheet row 1 the captions, row 2 the totals, then one row a team.
    EXPECT_FALSE(cellule(ColBilan::Equipe, 1).nombre());
    EXPECT_FALSE(cellule(ColBilan::Equipe, 2).nombre());
    for (int c = ColBilan::PremierCompteur; c <= ColBilan::Nombre; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(cellule(c, 2).nombre()) << cellule(c, 2).genre.toStdString();
        EXPECT_EQ(cellule(c, 2).valeur, totaux[c - 1]);
        for (int r = 0; r < lignes.size(); ++r)
            if (!lignes[r][c - 1].isEmpty()) {
                EXPECT_TRUE(cellule(c, r + 3).nombre()) << r;
                EXPECT_EQ(cellule(c, r + 3).valeur, lignes[r][c - 1]) << r;
            }
    }
    for (int r = 0; r < lignes.size(); ++r) {
        EXPECT_FALSE(cellule(ColBilan::Equipe, r + 3).nombre()) << r;
        EXPECT_FALSE(cellule(ColBilan::Parcours, r + 3).nombre()) << r;
    }
}

TEST_F(GlobaEssai, FiltreColonnesMasqueesPuisAnnulation)
{
    creer(1, 2, 4);
    jouerGroupes();
    jx& e = ouvrir();
    pendantGloba([&](Globa& w) {
        Grille& g = *w.G1;
        ASSERT_EQ(g.nombreLignes(), 8);
        g.definirCelluleActive(1, 1);
        cliquer(w.bt[4]);   // only group 1's rows stay
        EXPECT_FALSE(g.ligneMasquee(4));
        EXPECT_TRUE(g.ligneMasquee(5));
        g.selectionnerBloc(Plage::bloc(10, 1, 12, 2));
        cliquer(w.bt[8]);
        EXPECT_TRUE(g.colonneMasquee(10));
        EXPECT_TRUE(g.colonneMasquee(12));
        EXPECT_FALSE(g.colonneMasquee(13));
        cliquer(w.bt[1]);
        EXPECT_FALSE(g.ligneMasquee(5));
        EXPECT_FALSE(g.colonneMasquee(10));
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(g.texte(2, -999), "Totaux   >>>");
    });
    declencher(e, "Bt_19");
}
