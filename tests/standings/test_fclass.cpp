// The standings screen driven as a user drives it: the grid it shows in
// each mode, the options panel, the tools and keys, the window left loaded
// by another screen, and what closing puts back.

#include "EssaisClassement.h"

#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "standings/FCLASS.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "support/EcranFactice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class EcranClassement : public ::testing::Test
{
protected:
    CompetitionClassement c{NomsTroisGroupes(), ResultatsTroisGroupes()};

    void TearDown() override { DechargerFCLASS(); }

    // Loads the window with the display mode saved in the options.
    FCLASS& charger(int mode)
    {
        TamponParametres.fixerEntier(Parametres::ModeClassement, static_cast<qint16>(mode));
        return LeFCLASS();
    }

    static QStringList colonne(const Grille& g, int col)
    {
        QStringList l;
        for (int r = 1; r <= g.nombreLignes(); ++r)
            l << g.texteAffiche(col, r);
        return l;
    }

    static bool ligneBleue(const Grille& g, int r)
    {
        for (int col = 1; col <= 20; ++col) {
            const std::optional<Bordure> b = g.format(col, r).bordures[1];
            if (!b || b->style != 1 || b->couleur != CouleurRVB(0, 0, 255))
                return false;
        }
        return true;
    }

    static bool aucuneLigne(const Grille& g)
    {
        for (int r = 1; r <= g.nombreLignes(); ++r)
            for (int col = 1; col <= 20; ++col) {
                const std::optional<Bordure> b = g.format(col, r).bordures[1];
                if (b && b->style != 0)
                    return false;
            }
        return true;
    }
};

} // namespace

TEST_F(EcranClassement, NormalAvecSesEntetesEtSesLignes)
{
    FCLASS& f = charger(0);
    const Grille& g = *f.G2;
    EXPECT_EQ(f.windowTitle(), "Classements");
    EXPECT_EQ(f.Lv->currentText(), "Normal");
    const QStringList entetes = {"PL", "GR", "Equipes", "Pts", "J", "G", "N", "P", "BP", "BC",
                                 "Diff\nGén.", "Diff\nPart.", "Pts\n(MP)", "Match\nPart.", "Buts\nExt.",
                                 "PP", "CJ", "CR", "CB", "JG"};
    for (int col = 1; col <= 20; ++col)
        EXPECT_EQ(g.texte(col, 0), entetes[col - 1]);
    EXPECT_EQ(g.format(4, 0).police, "Arial");
    EXPECT_EQ(g.format(4, 0).taille, 8.0);

    ASSERT_EQ(g.nombreLignes(), 12);
    EXPECT_EQ(colonne(g, 3), QStringList({"A1", "B1", "C1", "D1", "A2", "B2", "D2", "C2", "A3", "C3", "B3", "D3"}));
    EXPECT_EQ(colonne(g, 4), QStringList({"9", "6", "5", "4", "7", "6", "6", "5", "9", "6", "5", "4"}));
    // A line over every group; each group number shown once over its rows.
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(ligneBleue(g, r), r == 1 || r == 5 || r == 9) << r;
    EXPECT_EQ(g.rowSpan(0, 1), 4);
    EXPECT_EQ(g.rowSpan(4, 1), 4);
    EXPECT_EQ(g.hauteurLigne(3), 355);
}

TEST_F(EcranClassement, ParPlaceTroisVainqueursEnTete)
{
    FCLASS& f = charger(1);
    const Grille& g = *f.G2;
    EXPECT_EQ(f.Lv->currentText(), "Par Place");
    EXPECT_EQ(colonne(g, 3).mid(0, 3), QStringList({"A3", "A1", "A2"}));
    EXPECT_EQ(colonne(g, 2).mid(0, 3), QStringList({"3", "1", "2"}));
    // "1" shown once over rows 1 to 3; the group numbers are not merged.
    EXPECT_EQ(g.rowSpan(0, 0), 3);
    EXPECT_EQ(g.rowSpan(3, 0), 3);
    EXPECT_EQ(g.rowSpan(3, 1), 1);
    EXPECT_EQ(g.rowSpan(4, 1), 1);
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(ligneBleue(g, r), r == 1 || r == 4 || r == 7 || r == 10) << r;

    // "Fusionné": the places are the row numbers, no line.
    f.Lv->setCurrentIndex(2);
    EXPECT_EQ(colonne(g, 1), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_TRUE(aucuneLigne(g));
    EXPECT_EQ(g.rowSpan(0, 0), 1);
}

TEST_F(EcranClassement, UneRegleDeBonusDonneDeuxDecimales)
{
    FCLASS& f = charger(0);
    EXPECT_EQ(f.G2->texteAffiche(4, 1), "9");
    TamponPointsBonus.Points[0] = 2;
    TamponPointsBonus.Seuil[0] = 3;
    TamponPointsBonus.Actif[0] = 1;
    f.Fusion();
    EXPECT_EQ(colonne(*f.G2, 4), QStringList({"11,00", "6,00", "5,00", "4,00", "7,00", "6,00", "6,00", "5,00",
                                              "13,00", "6,00", "5,00", "4,00"}));
}

TEST_F(EcranClassement, UneEquipeSansMatchNAffichePasSesCompteurs)
{
    // Only the first match is played: a team without a match shows its
    // place, group, name and juggling.
    CompetitionClassement d({{"Alpha", "Beta", "Gamma", "Delta"}}, {Tour4({"2-1"})});
    FCLASS& f = charger(0);
    const Grille& g = *f.G2;
    ASSERT_EQ(g.nombreLignes(), 4);
    EXPECT_EQ(g.texte(3, 3), "Gamma");
    EXPECT_EQ(g.texte(1, 3), "3");
    EXPECT_EQ(g.texte(2, 3), "1");
    for (int col = 4; col <= 19; ++col)
        EXPECT_EQ(g.texte(col, 3), "") << col;
    EXPECT_EQ(g.texte(20, 3), "0");
    EXPECT_EQ(g.texte(4, 2), "1");
    // Unloaded while its competition is still there.
    DechargerFCLASS();
}

TEST_F(EcranClassement, ModeDesScoresChoisiALaSouris)
{
    // A1 beat B1 2-0 on penalties after 1-1.
    QByteArray o = c.essai().lire("Groupe01");
    FicheMatch m;
    DecoderEnregistrement(m, o.left(FicheMatch::Longueur));
    m.ScoreInitialA = "1";
    m.ScoreInitialB = "1";
    m.TirsAuBut = "P";
    o.replace(0, FicheMatch::Longueur, EncoderEnregistrement(m));
    c.essai().ecrire("Groupe01", o);

    FCLASS& f = charger(0);
    f.show();
    EXPECT_TRUE(f.Op[0]->isChecked());
    EXPECT_EQ(f.LcSc[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(f.LcSc[2]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The captions come from the message file.
    EXPECT_TRUE(f.Op[2]->text().startsWith("Scores initiaux"));

    QTest::mouseClick(f.LcSc[2], Qt::LeftButton);
    EXPECT_TRUE(f.Op[2]->isChecked());
    EXPECT_EQ(f.LcSc[2]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(f.LcSc[0]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(c.parametres().entier(Parametres::ModeScores), 2);
    // Only initial scores count now: A1 and B1 drew 1-1.
    EXPECT_EQ(f.G2->texte(4, 1), "8");
    EXPECT_EQ(f.G2->texte(9, 1), "5");

    QTest::mouseClick(f.Op[0], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(c.parametres().entier(Parametres::ModeScores), 0);
    EXPECT_EQ(f.G2->texte(4, 1), "9");
}

TEST_F(EcranClassement, ColonnesFacultatives)
{
    FCLASS& f = charger(0);
    f.show();
    for (int col = 1; col <= 20; ++col)
        EXPECT_FALSE(f.G2->colonneMasquee(col)) << col;

    // "Afficher les matchs particuliers" hides 12, 14 and 15, not 13.
    QCheckBox* particuliers = f.OpV[1];
    QTest::mouseClick(particuliers, Qt::LeftButton, {}, QPoint(6, particuliers->height() / 2));
    EXPECT_FALSE(particuliers->isChecked());
    for (int col = 1; col <= 20; ++col)
        EXPECT_EQ(f.G2->colonneMasquee(col), col == 12 || col == 14 || col == 15) << col;
    EXPECT_EQ(c.parametres().entier(Parametres::ColonnesClassement + 1), 0);

    // Ticked with the keyboard: on screen only.
    f.OpV[0]->setFocus();
    QTest::keyClick(f.OpV[0], Qt::Key_Space);
    EXPECT_FALSE(f.OpV[0]->isChecked());
    EXPECT_EQ(c.parametres().entier(Parametres::ColonnesClassement), 1);
    EXPECT_FALSE(f.G2->colonneMasquee(16));

    QCheckBox* jonglerie = f.OpV[2];
    QTest::mouseClick(jonglerie, Qt::LeftButton, {}, QPoint(6, jonglerie->height() / 2));
    EXPECT_TRUE(f.G2->colonneMasquee(20));
    EXPECT_EQ(c.parametres().entier(Parametres::ColonnesClassement + 2), 0);
}

TEST_F(EcranClassement, OptionsRepareesAuChargement)
{
    TamponParametres.fixerEntier(Parametres::ModeScores, 5);
    TamponParametres.fixerEntier(Parametres::BonusAvecTirsAuBut, 2);
    TamponParametres.fixerTexte(Parametres::ColonnesClassement + 3, QString());
    TamponParametres.fixerTexte(Parametres::ModeClassement, QString());
    FCLASS& f = LeFCLASS();
    EXPECT_EQ(TamponParametres.entier(Parametres::ModeScores), 0);
    EXPECT_EQ(TamponParametres.entier(Parametres::BonusAvecTirsAuBut), 1);
    EXPECT_EQ(TamponParametres.entier(Parametres::ColonnesClassement + 3), 1);
    EXPECT_TRUE(f.OpV[3]->isChecked());
    EXPECT_TRUE(f.Op[0]->isChecked());
    EXPECT_EQ(f.Lv->currentIndex(), 0);
}

TEST_F(EcranClassement, EchapRemetLaPhaseEtLEquipe)
{
    GroupeCourant = 3;
    OuvrirGroupe(0);
    NomEquipeCourante = "  B3 ";
    FCLASS& f = charger(0);
    f.show();
    f.Lv->setCurrentIndex(2);
    EXPECT_EQ(GroupeCourant, 3);   // every fill puts the phase back too
    NomEquipeCourante = "Autre";
    GroupeCourant = 1;

    QTest::keyClick(f.G2, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(GroupeCourant, 3);
    EXPECT_EQ(NomEquipeCourante, "B3");
    EXPECT_TRUE(Fichiers::Chemin(NumeroFichier::Classe).endsWith("CLASSE03"));
    // The mode chosen is kept for the next opening.
    EXPECT_EQ(c.parametres().entier(Parametres::ModeClassement), 2);
}

TEST_F(EcranClassement, FenetreLaisseeChargeeRemplieALAffichage)
{
    // Another screen loads the window, reads it and leaves it loaded.
    FCLASS& f = charger(1);
    EXPECT_EQ(f.G2->texte(3, 1), "A3");

    // A result changes meanwhile: A1 now beats D1 9-0.
    QByteArray o = c.essai().lire("Groupe01");
    FicheMatch m;
    DecoderEnregistrement(m, o.mid(4 * FicheMatch::Longueur, FicheMatch::Longueur));
    m.ScoreFinalA = "9";
    o.replace(4 * FicheMatch::Longueur, FicheMatch::Longueur, EncoderEnregistrement(m));
    c.essai().ecrire("Groupe01", o);

    f.show();
    EXPECT_EQ(f.G2->texte(3, 1), "A1");
    EXPECT_EQ(f.G2->texte(11, 1), "12");
}

TEST_F(EcranClassement, ServeurDUnAutreEcran)
{
    // The predefined mode's builder selects "Par Place" and reads column 3.
    FCLASS& f = charger(0);
    f.Lv->setCurrentIndex(1);
    QStringList noms;
    for (int r = 1; r <= f.G2->nombreLignes(); ++r)
        noms << f.G2->texte(3, r);
    EXPECT_EQ(noms.mid(0, 4), QStringList({"A3", "A1", "A2", "B2"}));
    EXPECT_EQ(f.tableau().texte(3, 4), "B2");
    DechargerFCLASS();
    EXPECT_EQ(FCLASSCharge(), nullptr);
    EXPECT_EQ(c.parametres().entier(Parametres::ModeClassement), 1);
}

TEST_F(EcranClassement, FiltreMasquageEtAnnulation)
{
    FCLASS& f = charger(0);
    f.show();
    Grille& g = *f.G2;
    QTest::mouseClick(f.OpV[2], Qt::LeftButton, {}, QPoint(6, f.OpV[2]->height() / 2));   // JG hidden
    ASSERT_TRUE(g.colonneMasquee(20));

    // Filter on the points of B1 (6): the rows of 6 points stay.
    g.definirCelluleActive(4, 2);
    f.bt_Click(5);
    QStringList visibles;
    for (int r = 1; r <= 12; ++r)
        if (!g.ligneMasquee(r))
            visibles << g.texte(3, r);
    EXPECT_EQ(visibles, QStringList({"B1", "B2", "D2", "C3"}));

    // Columns 5 to 7 selected and hidden.
    g.selectionnerBloc(Plage::bloc(5, 2, 7, 4));
    f.bt_Click(4);
    EXPECT_TRUE(g.colonneMasquee(5));
    EXPECT_TRUE(g.colonneMasquee(7));
    EXPECT_FALSE(g.colonneMasquee(8));

    // A refill by a change of mode keeps rows and columns hidden.
    f.Lv->setCurrentIndex(1);
    EXPECT_TRUE(g.ligneMasquee(1));
    EXPECT_TRUE(g.colonneMasquee(6));

    // Undo shows everything again, except the optional column unticked.
    f.bt_Click(0);
    EXPECT_TRUE(g.isVisible());
    for (int r = 1; r <= 12; ++r)
        EXPECT_FALSE(g.ligneMasquee(r)) << r;
    for (int col = 1; col <= 20; ++col)
        EXPECT_EQ(g.colonneMasquee(col), col == 20) << col;
    EXPECT_EQ(g.fusionColonne(1), 1);
    EXPECT_EQ(g.fusionColonne(3), 0);
}

TEST_F(EcranClassement, TriParEnteteSansLigneDeSeparation)
{
    FCLASS& f = charger(0);
    f.show();
    Grille& g = *f.G2;
    f.bt_Click(2);
    EXPECT_TRUE(g.triParEntete());
    // A click on the header of "BP" sorts the rows by goals scored.
    QHeaderView* h = g.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(8) + h->sectionSize(8) / 2, 5));
    EXPECT_EQ(g.texte(3, 1), "D3");   // fewest goals first
    EXPECT_EQ(g.texte(3, 12), "A3");
    EXPECT_TRUE(aucuneLigne(g));
}

// The modifiers alone and letters typed with Shift on the grid change
// nothing and open no box.
TEST_F(EcranClassement, ModificateursSeulsSurLaGrille)
{
    FCLASS& f = charger(2);
    f.show();
    f.G2->setFocus();
    f.G2->definirCelluleActive(2, 2);
    const QStringList avant = colonne(*f.G2, 2);
    ToucherModificateurs(f.G2);
    FrapperAuClavier(f.G2, QStringLiteral("Ab"));
    ToucherModificateurs(f.G2);
    EXPECT_EQ(colonne(*f.G2, 2), avant);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(EcranClassement, BullesAideEtImpression)
{
    FCLASS& f = charger(2);
    f.show();
    // Tips: the column's description.
    QString texte;
    int largeur = 0;
    bool afficher = false;
    emit f.G2->bulleDemandee(5, 2, texte, largeur, afficher);
    EXPECT_TRUE(afficher);
    EXPECT_EQ(texte, "Nb de matchs joués");

    // Help 18 from the button, from F1 on the window and on the grid.
    f.bt_Click(7);
    QTest::keyClick(&f, Qt::Key_F1);
    QTest::keyClick(f.G2, Qt::Key_F1);
    const QVector<DialogueAffiche> aides = DialoguesDuTest().journal(GenreDialogue::Aide);
    ASSERT_EQ(aides.size(), 3);
    for (const DialogueAffiche& a : aides)
        EXPECT_EQ(a.contexteAide, 18);

    // Tool tips of the bar, exact.
    EXPECT_EQ(f.bt[0]->toolTip(), " Annuler les modifications  ");
    EXPECT_EQ(f.bt[4]->toolTip(), " Masquer (momentanément) les colonnes sélectionnées   ");
    EXPECT_EQ(f.bt[6]->toolTip(), " Exporter la grille au format WEB ou Excel  ");
    // Printing waits for the print window, export for the grid options.
    EXPECT_FALSE(f.bt[1]->isEnabled());
    EXPECT_FALSE(f.bt[6]->isEnabled());
    // The hand-over names the mode in lower case, then the print window opens.
    EcranFactice impression(QStringLiteral("Imprit2"));
    f.bt_Click(1);
    EXPECT_EQ(impression.ouvertures, 1);
    EXPECT_EQ(TitreImpression1, "Essai");
    EXPECT_EQ(TitreImpression2, "Classements   (Mode fusionné)");
    EXPECT_EQ(PiedImpression, "Phase préliminaire");
    EXPECT_EQ(NumPrefImpression, 5);
    EXPECT_EQ(GrilleCourante.data(), f.G2);
    EXPECT_EQ(NumPrefImpression, 5);
    EXPECT_EQ(GrilleCourante.data(), f.G2);
    EXPECT_EQ(TitreImpressionClassement("Par Place"), "Classements   (Mode par place)");
}

TEST_F(EcranClassement, PanneauDesOptions)
{
    FCLASS& f = charger(0);
    f.show();
    EXPECT_FALSE(f.cad->isVisible());
    EXPECT_EQ(f.cad->title(), "Options");
    f.xpButton1->click();
    EXPECT_TRUE(f.cad->isVisible());
    f.xpButton1->click();
    EXPECT_FALSE(f.cad->isVisible());
    f.xpButton1->click();
    f.BtClose->click();
    EXPECT_FALSE(f.cad->isVisible());
    f.xpButton1->click();
    QTest::mouseClick(f.cad, Qt::LeftButton, {}, QPoint(f.cad->width() - 3, 3));
    EXPECT_FALSE(f.cad->isVisible());
}

TEST_F(EcranClassement, LesLegendesDesOptionsSeLisentEntieres)
{
    // The captions read from the message file are longer than the window's
    // own and wrap over three lines; the panel is measured while hidden.
    FCLASS& f = charger(0);
    f.show();
    for (const int largeur : {940, 520}) {
        SCOPED_TRACE(largeur);
        f.resize(largeur, 640);
        if (!f.cad->isVisible())
            QTest::mouseClick(f.xpButton1, Qt::LeftButton);
        ASSERT_TRUE(f.cad->isVisible());
        for (OptionLongue* o : f.Op) {
            SCOPED_TRACE(o->text().toStdString());
            QStyleOptionButton so;
            so.initFrom(o);
            const int marque = o->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &so, o)
                               + o->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &so, o);
            const QRect texte = o->fontMetrics().boundingRect(QRect(0, 0, o->width() - marque, 100000),
                                                              Qt::TextWordWrap, o->text());
            EXPECT_GE(o->height(), texte.height());
            // Whole inside its frame and the frame inside the panel.
            const QWidget* cadre = o->parentWidget();
            EXPECT_TRUE(cadre->contentsRect().contains(o->geometry()));
            EXPECT_TRUE(f.cad->rect().contains(cadre->geometry()));
        }
    }
}
