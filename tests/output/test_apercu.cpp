// "Apercu avant impression": opened from the print options, at the zoom
// kept in the program preferences, pages followed, printed to PDF.

#include "EssaisImpression.h"

#include "core/Demarrage.h"
#include "output/apercu.h"
#include "platform/ApercuGrille.h"
#include "platform/ImpressionGrille.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace essais;

namespace {

class Apercu : public Impression
{
protected:
    Apercu()
    {
        // A first start: a new Pelmaradine.XKV in the program folder.
        Demarrer(dossier.fichier(QStringLiteral("Pelmaradine")), dossier.chemin(), dossier.fichier(QStringLiteral("bin")));
        DossierImages = QStringLiteral(PEL_SOURCE_DATA_DIR) + QStringLiteral("/images/");
        d.viderJournal();
    }
    QByteArray preferences() const
    {
        QFile fi(dossier.fichier(QStringLiteral("Pelmaradine/Pelmaradine.XKV")));
        return fi.open(QIODevice::ReadOnly) ? fi.readAll() : QByteArray();
    }
    // Opens the preview from "Aperçu avant impression" and runs `action` on it.
    void apercevoir(Imprit2& w, const std::function<void(apercu&)>& action)
    {
        bool vu = false;
        SurveillanceModale surveillance([&](QWidget* m) {
            auto* a = qobject_cast<apercu*>(m);
            ASSERT_NE(a, nullptr);
            vu = true;
            action(*a);
            a->close();
        });
        w.Bt1[2]->click();
        EXPECT_TRUE(vu);
    }
};

} // namespace

TEST_F(Apercu, NouvellesPreferencesA50PuisLargeurDeLaPageEtPdf)
{
    remplir(300);
    ASSERT_EQ(preferences().mid(8, 2), hex("0400"));
    Imprit2& w = ouvrir(6);
    apercevoir(w, [&](apercu& a) {
        EXPECT_EQ(a.windowTitle(), "Apercu avant impression");
        EXPECT_EQ(a.Combo1->currentText(), "50%");
        EXPECT_EQ(a.vimpr->genreVue(), ApercuGrille::Pourcentage);
        EXPECT_EQ(a.vimpr->pourcentage(), 50);
        EXPECT_EQ(a.Lb->text(), QStringLiteral("Page 1 sur %1").arg(w.NbPagesAImprimer));
        EXPECT_EQ(a.vimpr->nombrePages(), w.NbPagesAImprimer);

        // "Largeur de la Page", chosen with the keyboard, stored at once.
        a.Combo1->setFocus();
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(a.Combo1, Qt::Key_Down);
        ASSERT_EQ(a.Combo1->currentText(), "Largeur de la Page");
        EXPECT_EQ(preferences().mid(8, 2), hex("0700"));
        EXPECT_EQ(a.vimpr->genreVue(), ApercuGrille::LargeurPage);

        // The page label follows the pages.
        a.vimpr->allerPage(3);
        EXPECT_EQ(a.Lb->text(), QStringLiteral("Page 3 sur %1").arg(w.NbPagesAImprimer));

        // Printed from the preview: as many pages as counted.
        d.prevoirEnregistrement(dossier.fichier(QStringLiteral("apercu.pdf")));
        a.bt[0]->click();
    });
    EXPECT_EQ(NombrePagesPdf(dossier.fichier(QStringLiteral("apercu.pdf"))), w.NbPagesAImprimer);
    EXPECT_GT(w.NbPagesAImprimer, 5);
}

TEST_F(Apercu, SixPagesGardeesPourLaProchaineGrille)
{
    remplir(300);
    Imprit2& w = ouvrir(6);
    apercevoir(w, [&](apercu& a) {
        a.Combo1->setCurrentIndex(13);
        a.Combo1_Click(13);
        EXPECT_EQ(a.vimpr->genreVue(), ApercuGrille::PlusieursPages);
        EXPECT_EQ(a.vimpr->pagesEnTravers(), 3);
        EXPECT_EQ(a.vimpr->pagesEnBas(), 2);
        // An index outside the list does nothing.
        a.GetZoom(14);
        a.GetZoom(-1);
        EXPECT_EQ(a.vimpr->pagesEnTravers(), 3);
    });
    EXPECT_EQ(preferences().mid(8, 2), hex("0D00"));
    f.reset();

    // Another grid, another record: the same view.
    remplir(10, 2);
    Imprit2& v = ouvrir(9);
    apercevoir(v, [&](apercu& a) {
        EXPECT_EQ(a.Combo1->currentText(), "6 Pages");
        EXPECT_EQ(a.vimpr->pagesEnTravers(), 3);
        EXPECT_EQ(a.Lb->text(), "Page 1 sur 1");
    });
}

TEST_F(Apercu, ZoomHorsListeBoutonsEtAgencement)
{
    remplir(300, 14);   // wider than the page
    TamponPreferences.Option(5) = 20;
    Imprit2& w = ouvrir(6);
    ASSERT_TRUE(w.smart->isChecked());
    ASSERT_EQ(grille.reglagesImpression().genreEchelle, EchelleImpression::Automatique);
    const int ajustees = w.NbPagesAImprimer;
    apercevoir(w, [&](apercu& a) {
        EXPECT_EQ(a.Combo1->currentText(), "50%");
        EXPECT_EQ(a.bt[0]->toolTip(), "Imprimer");
        EXPECT_EQ(a.bt[3]->toolTip(), "Configuration de l'imprimante");
        a.bt[2]->click();
        EXPECT_EQ(d.dernier().contexteAide, 32);
        a.bt[1]->click();
        EXPECT_EQ(a.vimpr->pourcentage(), 100);
        a.bt[1]->click();
        EXPECT_EQ(a.vimpr->pourcentage(), 50);
        // The printer dialog, cancelled.
        a.bt[3]->click();
        EXPECT_EQ(d.dernier().genre, GenreDialogue::Impression);
        EXPECT_EQ(d.dernier().titre, "Configuration de l'imprimante");
    });
    EXPECT_EQ(preferences().mid(8, 2), hex("0400"));

    // "Agencement automatique" unticked in the options while the preview is
    // open: the flag goes off before the preview prints, and the columns
    // take two bands again.
    apercevoir(w, [&](apercu& a) {
        w.smart->setChecked(false);
        d.prevoirEnregistrement(dossier.fichier(QStringLiteral("large.pdf")));
        a.bt[0]->click();
        EXPECT_FALSE(grille.reglagesImpression().agencementAuto);
        EXPECT_EQ(a.vimpr->nombrePages(), NombrePagesImpression(grille));
    });
    EXPECT_GT(NombrePagesPdf(dossier.fichier(QStringLiteral("large.pdf"))), ajustees);
}
