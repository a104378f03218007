// The date picker as a user works it: months drawn under their weekdays,
// the month and year selectors, a click or Enter on a day writing the date
// into the cell that opened it, Esc, today, and the two layouts.

#include "clubs/Cale.h"
#include "clubs/EcransClubs.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "engine/Mois.h"
#include "platform/ChoixDate.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "support/CalendrierEssai.h"
#include "support/CompetitionEssai.h"
#include "support/FenetreModale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Background colour that marks the chosen day; rouge() looks for it.
constexpr qint32 Rouge = 255;
constexpr qint32 Blanc = 0xFFFFFF;

// A competition whose options are open (file 6), and a grid whose cell
// (3, 2) opens the picker.
class EssaiCale : public ::testing::Test
{
protected:
    // Declared before the grid so the competition's files exist when SetUp opens the parameters
    // file inside it.
    CompetitionEssai c{1, 2, 4};
    QWidget fenetre;
    // Owned through its Qt parent, so it is deleted with fenetre.
    Grille* cible = new Grille(&fenetre);

    void SetUp() override
    {
        // The parameters file must be open, or the compact-layout choice has nowhere to be saved;
        // LaDispositionRestreinteEstGardee reads it back from Para.XKV.
        Fichiers::Ouvrir(NumeroFichier::Para, c.fichier("Para.XKV"), Parametres::Longueur);
        // The parameter buffer is global; resetting it makes every test open in the wide layout
        // whatever an earlier test chose.
        TamponParametres = Parametres{};
        // Four columns and four rows, so the cell (3, 2) that the picker writes into exists.
        cible->definirNombreColonnes(4);
        cible->definirNombreLignes(4);
    }
    void TearDown() override
    {
        // The global still points at this fixture's grid, which is destroyed after the test;
        // clearing it keeps later tests from reaching a deleted grid.
        GrilleCourante = nullptr;
        Fichiers::FermerTout();
    }

    // The hand-over as a screen's double click sets it, and the picker
    // loaded on it (not modal).
    std::unique_ptr<Cale> ouvrir(const QString& initiale, bool longue = false, bool sansEcriture = false)
    {
        // Every global is set before the Cale is built, because the picker reads the hand-over
        // when it loads.
        cible->definirTexte(3, 2, initiale);
        GrilleCourante = cible;
        CalendrierColonne = 3;
        CalendrierLigne = 2;
        CalendrierDateInitiale = initiale;
        CalendrierDateLongue = longue;
        CalendrierSansEcriture = sansEcriture;
        CalendrierRappel = true;
        auto p = std::make_unique<Cale>(&fenetre);
        p->show();
        // Lets show() and the first drawing finish before the tests read cells and visibility.
        QApplication::processEvents();
        return p;
    }

    // Row 0 holds the weekday names.
    static QString enTete(const Cale& p, int col) { return p.G1->texte(col, 0); }
    // Scans the 6 × 7 day cells for the chosen day; it returns a null point when no day is chosen,
    // which tests compare with QPoint().
    static QPoint rouge(const Cale& p)
    {
        for (int r = 1; r <= 6; ++r)
            for (int col = 1; col <= 7; ++col)
                if (p.G1->couleurFond(col, r) == Rouge)
                    return {col, r};
        return {};
    }
    // True only when none of the 42 day cells has text.
    static bool vide(const Cale& p)
    {
        for (int r = 1; r <= 6; ++r)
            for (int col = 1; col <= 7; ++col)
                if (!p.G1->texte(col, r).isEmpty())
                    return false;
        return true;
    }
};

} // namespace

TEST(Mois, PremierJourEtLongueur)
{
    struct Cas
    {
        int annee, mois, colonne, jours;
    };
    // Column 1 is Sunday. 2000 is a leap year because it divides by 400, while 1900 does not, so
    // February has 29 and 28 days.
    for (const Cas& k : {Cas{1900, 1, 2, 31}, Cas{2007, 7, 1, 31}, Cas{2000, 3, 4, 31}, Cas{2000, 2, 3, 29},
                         Cas{1900, 2, 5, 28}, Cas{2031, 3, 7, 31}, Cas{2031, 2, 7, 28}, Cas{2024, 12, 1, 31}}) {
        EXPECT_EQ(ColonnePremierJour(k.annee, k.mois), k.colonne) << k.annee << "/" << k.mois;
        EXPECT_EQ(JoursDuMois(k.annee, k.mois), k.jours) << k.annee << "/" << k.mois;
        // The rule agrees with the calendar.
        EXPECT_EQ(QDate(k.annee, k.mois, 1).dayOfWeek() % 7 + 1, k.colonne);
    }
    // A month outside 1 to 12 gives 0 from both functions.
    EXPECT_EQ(JoursDuMois(2031, 13), 0);
    EXPECT_EQ(ColonnePremierJour(2031, 0), 0);
}

TEST_F(EssaiCale, UnAutreMoisGardeLeJourChoisi)
{
    auto p = ouvrir("15/06/2031");
    EXPECT_EQ(p->windowTitle(), TitreProgramme);
    EXPECT_EQ(enTete(*p, 1), "Dim");
    EXPECT_EQ(enTete(*p, 7), "Sam");
    // 151 years, with row = year − 1900, covers 1900 to 2050.
    EXPECT_EQ(p->LDM->count(), 12);
    EXPECT_EQ(p->Lda->count(), 151);
    EXPECT_EQ(p->Lda2->currentText(), "2031");
    // The top visible row is ten years before the year shown: 2031 − 10 = 2021.
    EXPECT_EQ(p->Lda->indexAt(QPoint(2, 2)).row(), 2021 - 1900);
    const QPoint juin = rouge(*p);
    EXPECT_EQ(p->G1->texte(juin.x(), juin.y()), "15");
    EXPECT_EQ(p->G1->couleurTexte(juin.x(), juin.y()), Blanc);

    // Choosing a month keeps the dialog open, moves the compact selector to the same month and
    // keeps day 15.
    CalendrierEssai::cliquerEntree(p->LDM, 1);   // "Février"
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->MoisAffiche, 2);
    EXPECT_EQ(p->Ldm2->currentIndex(), 1);
    EXPECT_EQ(CalendrierEssai::celluleDuJour(*p, 1), QPoint(7, 1));   // 1 February 2031, a Saturday
    // Day 28 is 27 cells after Saturday 1 (column 7): cell 34 gives column (34 − 1) % 7 + 1 = 6
    // and row (34 − 1) / 7 + 1 = 5.
    EXPECT_EQ(CalendrierEssai::celluleDuJour(*p, 28), QPoint(6, 5));
    EXPECT_EQ(CalendrierEssai::celluleDuJour(*p, 29), QPoint());
    const QPoint fevrier = rouge(*p);
    EXPECT_EQ(p->G1->texte(fevrier.x(), fevrier.y()), "15");
    EXPECT_EQ(QPoint(p->G1->colonneActive(), p->G1->ligneActive()), fevrier);
    EXPECT_EQ(p->G1->couleurFond(1, 2), 255 + 256 * 255 + 65536 * 128);   // Sundays
    // The target cell is only written when a day is picked.
    EXPECT_EQ(cible->texte(3, 2), "15/06/2031");

    CalendrierEssai::cliquerEntree(p->LDM, 2);   // "Mars"
    // February 2031 has 28 days, so 1 March falls on the same weekday as 1 February.
    EXPECT_EQ(enTete(*p, CalendrierEssai::celluleDuJour(*p, 1).x()), "Sam");
    EXPECT_EQ(CalendrierEssai::celluleDuJour(*p, 30), QPoint(1, 6));
    EXPECT_EQ(CalendrierEssai::celluleDuJour(*p, 31), QPoint(2, 6));

    // A year chosen in the list keeps month and day.
    CalendrierEssai::cliquerEntree(p->Lda, 2000 - 1900);
    EXPECT_EQ(p->AnneeAffichee, 2000);
    EXPECT_EQ(p->Lda2->currentText(), "2000");
    // 1 March 2000 was a Wednesday, column 4.
    EXPECT_EQ(CalendrierEssai::celluleDuJour(*p, 1), QPoint(4, 1));
    EXPECT_EQ(p->G1->texte(rouge(*p).x(), rouge(*p).y()), "15");
}

TEST_F(EssaiCale, UnJourAbsentDuMoisNEstPlusChoisi)
{
    auto p = ouvrir("31/03/2031");
    CalendrierEssai::cliquerEntree(p->LDM, 3);   // "Avril": 30 days
    EXPECT_EQ(JoursDuMois(2031, 4), 30);
    // Day 31 does not exist in April, so no cell is marked; the next line counts 30 April from
    // Tuesday 1 (column 3): cell 32 gives column 4, row 5.
    EXPECT_EQ(rouge(*p), QPoint());
    EXPECT_EQ(CalendrierEssai::celluleDuJour(*p, 30), QPoint(4, 5));
    EXPECT_TRUE(p->isVisible());
}

TEST_F(EssaiCale, UnClicInscritLaDateEtFerme)
{
    struct Cas
    {
        bool longue, sansEcriture;
        QString choisie, cellule;
    };
    // The long form is what CalendrierDateChoisie receives, but the cell always gets the short
    // form. With sansEcriture the cell keeps its old text.
    for (const Cas& k : {Cas{false, false, "20/06/2031", "20/06/2031"},
                         Cas{true, false, "vendredi 20 juin 2031", "20/06/2031"},
                         Cas{false, true, "20/06/2031", "15/06/2031"}}) {
        auto p = ouvrir("15/06/2031", k.longue, k.sansEcriture);
        CalendrierEssai::cliquerJour(*p, 20);
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(p->result(), QDialog::Accepted);
        EXPECT_EQ(CalendrierDateChoisie, k.choisie);
        EXPECT_EQ(cible->texte(3, 2), k.cellule);
        if (!k.sansEcriture) {
            EXPECT_EQ(cible->tag(3, 2), "20/06/2031");
        }
    }
    // A click on an empty cell or a header does nothing.
    auto p = ouvrir("15/06/2031");
    // The point is moved from grid coordinates into the viewport's coordinates before clicking.
    QTest::mouseClick(p->G1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      p->G1->rectangleCellule(7, 6).center() - p->G1->viewport()->pos());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(cible->texte(3, 2), "15/06/2031");
}

TEST_F(EssaiCale, EntreePrendLeJourPointeEchapNInscritRien)
{
    auto p = ouvrir("15/06/2031");
    const QPoint neuf = CalendrierEssai::celluleDuJour(*p, 9);
    // Hovering alone moves the active cell, and Enter then takes the active cell's day.
    QTest::mouseMove(p->G1->viewport(), p->G1->rectangleCellule(neuf.x(), neuf.y()).center() - p->G1->viewport()->pos());
    QApplication::processEvents();
    EXPECT_EQ(QPoint(p->G1->colonneActive(), p->G1->ligneActive()), neuf);
    QTest::keyClick(p->G1, Qt::Key_Return);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(cible->texte(3, 2), "09/06/2031");

    // Set beforehand, so the test shows that Escape clears it.
    CalendrierDateChoisie = "rien";
    p = ouvrir("15/06/2031");
    QTest::keyClick(p->G1, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->result(), QDialog::Rejected);
    EXPECT_EQ(cible->texte(3, 2), "15/06/2031");
    EXPECT_EQ(CalendrierDateChoisie, "");
}

TEST_F(EssaiCale, AujourdhuiEtDatesIllisibles)
{
    const QDate j = QDate::currentDate();
    // An empty initial date opens on today.
    auto p = ouvrir("");
    EXPECT_EQ(p->AnneeAffichee, j.year());
    EXPECT_EQ(p->G1->texte(rouge(*p).x(), rouge(*p).y()), QString::number(j.day()));

    // A month or a year that cannot be drawn leaves the grid empty.
    for (const char* illisible : {"xx/13/2031", "15/06/0000", "n'importe quoi", "1/2/2031"}) {
        p = ouvrir(illisible);
        EXPECT_TRUE(vide(*p)) << illisible;
        CalendrierEssai::cliquerJour(*p, 1);   // nothing to click
        EXPECT_TRUE(p->isVisible());
    }
    // Numbers far too large are still read without harm.
    p = ouvrir("9E99/9E99/9E99");
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->MoisAffiche, 9);
    // Today's button, then a year 1900 to 1909 leaves the list at its top.
    p->xpb->click();
    EXPECT_EQ(p->G1->texte(rouge(*p).x(), rouge(*p).y()), QString::number(j.day()));
    p = ouvrir("05/03/1905");
    // 1905 − 10 would be 1895, which is before the list starts, so the top row stays at 1900.
    EXPECT_EQ(p->Lda->indexAt(QPoint(2, 2)).row(), 0);
    EXPECT_EQ(CalendrierEssai::celluleDuJour(*p, 1), QPoint(4, 1));
}

TEST_F(EssaiCale, LaDispositionRestreinteEstGardee)
{
    auto p = ouvrir("15/06/2031");
    EXPECT_TRUE(p->LDM->isVisible());
    EXPECT_FALSE(p->Ldm2->isVisible());
    const QSize etendue = p->size();
    // Checking the box swaps the list for the compact combos, narrows the window and saves the
    // choice to disk at once.
    QTest::mouseClick(p->Chk, Qt::LeftButton);
    EXPECT_FALSE(p->LDM->isVisible());
    EXPECT_TRUE(p->Ldm2->isVisible());
    EXPECT_TRUE(p->Lda2->isVisible());
    EXPECT_LT(p->width(), etendue.width());
    Parametres surDisque;
    DecoderEnregistrement(surDisque, c.lire("Para.XKV"));
    EXPECT_EQ(surDisque.entier(Parametres::CalendrierRestreint), 1);

    // The compact selectors work the same way, and the next opening is compact.
    p->Ldm2->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to act like a
    // user's choice.
    emit p->Ldm2->activated(1);
    EXPECT_EQ(p->MoisAffiche, 2);
    EXPECT_EQ(p->LDM->currentRow(), 1);
    p = ouvrir("15/06/2031");
    EXPECT_TRUE(p->Chk->isChecked());
    EXPECT_TRUE(p->Ldm2->isVisible());
}

TEST_F(EssaiCale, OuvrirCalendrierMontreLeCalendrierModal)
{
    InstallerEcransClubs();
    cible->definirTexte(3, 2, "15/06/2031");
    // The gesture runs inside the modal loop that OuvrirCalendrier starts.
    PendantLaFenetreModale<Cale> geste([](Cale& p) { CalendrierEssai::cliquerJour(p, 3); });
    OuvrirCalendrier(cible, 3, 2, false, true, true, false, cible->texte(3, 2));
    EXPECT_TRUE(geste.vue);
    EXPECT_EQ(cible->texte(3, 2), "03/06/2031");
    // Empty entries replace the screens installed at the start of this test, so they do not carry
    // over into later tests.
    InstallerEcran("Cale", {});
    InstallerEcran("LesClubs", {});
}
