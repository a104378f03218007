// Printing a grid: the header and footer codes, the page layout that both
// the count and the printing use, the pages painted, the PDF printed.

#include "core/Etat.h"
#include "core/Valeurs.h"
#include "platform/ApercuGrille.h"
#include "platform/Grille.h"
#include "platform/ImpressionGrille.h"
#include "platform/Imprimante.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"
#include "support/GrilleImprimable.h"
#include "support/ImpressionQt.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Genre = MorceauEntete::Genre;

// The runs of a line as "L:texte|C:texte|R:texte", a page number as "#",
// the number of pages as "N".
QString Zones(const LigneEntete& l)
{
    // Each non-empty zone becomes its letter, a colon and its runs, and zones are joined by a bar,
    // so a line with all three zones empty gives an empty string, as the blank entries in the
    // expectations show.
    QStringList z;
    // Zones 0, 1 and 2 are read as left, centre and right, the order the expected strings use.
    const char noms[3] = {'L', 'C', 'R'};
    for (int k = 0; k < 3; ++k) {
        if (l.zones[k].isEmpty())
            continue;
        QString t = QString(QChar(noms[k])) + u':';
        for (const MorceauEntete& m : l.zones[k])
            t += m.genre == Genre::Page ? QStringLiteral("#") : m.genre == Genre::NombrePages ? QStringLiteral("N") : m.texte;
        z.append(t);
    }
    return z.join(u'|');
}

// One string per line returned by AnalyserCodesImpression, in order, so each "/n" shows as a
// separate entry, empty ones included.
QStringList Lignes(const QString& codes)
{
    QStringList r;
    for (const LigneEntete& l : AnalyserCodesImpression(codes))
        r.append(Zones(l));
    return r;
}

// A4 portrait, in twips: 11906 x 16838 (see support/GrilleImprimable.h).
struct GrilleAImprimer
{
    Grille g;
    GrilleAImprimer(int lignes, int colonnes) { RemplirGrilleImprimable(g, lignes, colonnes); }
    ReglagesImpression& r() { return g.reglagesImpression(); }
    // A new layout is built on every call, so a setting changed through r(), or a row hidden after
    // construction, is seen by the next count or painting.
    MiseEnPageGrille mise() const { return MiseEnPageGrille(g, QPageSize(QPageSize::A4)); }
    int pages() const { return mise().nombrePages(); }
};

} // namespace

TEST(CodesImpression, LignesZonesPolicesEtNumeros)
{
    // Font codes print nothing themselves: only the centred run is left, so codes plus one word
    // make a single line with one zone.
    EXPECT_EQ(Lignes(QStringLiteral("/fn\"Times New Roman\"/fz\"16\"/fb1/fi0/fu0/cCoupe")), QStringList{"C:Coupe"});
    EXPECT_EQ(Lignes(QStringLiteral("/lGauche/cMilieu/rDroite")), QStringList{"L:Gauche|C:Milieu|R:Droite"});
    // A doubled slash prints one slash, each "/n" starts a line, and text before any zone code
    // goes left: three lines, the middle one empty and the last keeping its leading space.
    EXPECT_EQ(Lignes(QStringLiteral("a//b/n/n c")), (QStringList{"L:a/b", "", "L: c"}));
    // The space after "/fi0" lands in the left zone before "/l"; "/p" is the page number and "/pc"
    // the page count, shown by Zones as # and N; the leading "/n" leaves an empty first line.
    EXPECT_EQ(Lignes(QStringLiteral("/n/fn\"Arial\"/fz\"8\"/fb0/fi0 /fu0/l/p // /pc")), (QStringList{"", "L: # / N"}));
    // Codes that are not whole print as they stand.
    EXPECT_EQ(Lignes(QStringLiteral("/fz10/x/fb2/fn\"Arial")), QStringList{"L:/fz10/x/fb2/fn\"Arial"});
    // An empty code string still yields one line, with no zone.
    EXPECT_EQ(Lignes(QString()), QStringList{""});

    // Style codes apply to the runs after them: A takes bold, italic and underline, B after the
    // three are turned off has none, and the size 10.5 set once stays on both.
    const QVector<LigneEntete> l = AnalyserCodesImpression(
        QStringLiteral("/fn\"Times New Roman\"/fz\"10.5\"/fb1/fi1/fu1/rA/fb0/fi0/fu0B"));
    ASSERT_EQ(l.size(), 1);
    ASSERT_EQ(l[0].zones[2].size(), 2);
    const QFont a = l[0].zones[2][0].police, b = l[0].zones[2][1].police;
    EXPECT_EQ(a.family(), "Times New Roman");
    EXPECT_DOUBLE_EQ(a.pointSizeF(), 10.5);
    EXPECT_TRUE(a.bold() && a.italic() && a.underline());
    EXPECT_FALSE(b.bold() || b.italic() || b.underline());
    EXPECT_DOUBLE_EQ(b.pointSizeF(), 10.5);
}

TEST(MiseEnPageGrille, PagesSelonLesReglages)
{
    struct Cas
    {
        const char* nom;
        int lignes, colonnes;
        std::function<void(ReglagesImpression&)> regler;
        int pages;
    };
    // The plain counts follow from 49 rows per page under a repeated header row and nine columns
    // fitting one band: 100 rows take 3 pages down, 12 columns take 2 bands, so 6. With breaks
    // {10, 20}, pages start at rows 1, 10, 20 and 69, which makes 4.
    const QVector<Cas> cas = {
        {"49 lignes par page", 100, 5, [](ReglagesImpression&) {}, 3},
        {"une page juste pleine", 49, 9, [](ReglagesImpression&) {}, 1},
        {"sauts de page", 100, 5, [](ReglagesImpression& r) { r.sautsDePage = {10, 20}; }, 4},
        {"un saut sur la première ligne est sans effet", 40, 5, [](ReglagesImpression& r) { r.sautsDePage = {1}; }, 1},
        {"colonnes en deux bandes", 100, 12, [](ReglagesImpression&) {}, 6},
        {"cinquante lignes", 50, 5, [](ReglagesImpression&) {}, 2},
        {"sans la ligne d'en-tête, cinquante lignes tiennent", 50, 5,
         [](ReglagesImpression& r) { r.entetesColonnes = false; }, 1},
        {"paysage", 100, 12, [](ReglagesImpression& r) { r.orientation = 2; }, 4},
        {"agencement automatique", 100, 12,
         [](ReglagesImpression& r) {
             // Automatic scale with the flag narrows the 12 columns into one band and lets more
             // rows fit, so 100 rows take 2 pages; the next case shows the scale alone leaves 6.
             r.genreEchelle = EchelleImpression::Automatique;
             r.agencementAuto = true;
         },
         2},
        {"agencement automatique sans le drapeau", 100, 12,
         [](ReglagesImpression& r) { r.genreEchelle = EchelleImpression::Automatique; }, 6},
        {"zoom 200 %", 100, 5,
         [](ReglagesImpression& r) {
             // At twice the size, the 5 columns no longer fit one band and fewer rows fit a page,
             // giving 10 pages.
             r.genreEchelle = EchelleImpression::Zoom;
             r.zoom = 2;
         },
         10},
        {"plage de pages", 100, 5,
         [](ReglagesImpression& r) {
             // Pages 2 to 3 of the 3 the grid takes: the count is of the pages printed, 2.
             r.genrePlage = PlageImpression::Pages;
             r.premierePage = 2;
             r.dernierePage = 3;
         },
         2},
        {"plage de pages au-delà de la fin", 100, 5,
         [](ReglagesImpression& r) {
             // The range 3 to 9 is cut at the last page, 3, so one page is counted.
             r.genrePlage = PlageImpression::Pages;
             r.premierePage = 3;
             r.dernierePage = 9;
         },
         1},
        {"bloc", 100, 12,
         [](ReglagesImpression& r) {
             // The corners are given in reverse order; the single page expected shows the block is
             // taken as columns 1 to 3 and rows 1 to 49.
             r.genrePlage = PlageImpression::Bloc;
             r.blocCol1 = 3;
             r.blocLigne1 = 49;
             r.blocCol2 = 1;
             r.blocLigne2 = 1;
         },
         1},
        {"zone des données seule", 100, 12,
         [](ReglagesImpression& r) { r.zoneDonneesSeule = true; }, 6},
        {"marge basse négative comptée comme le bord", 50, 5,
         [](ReglagesImpression& r) {
             // Negative margins count as the page edge, so 50 rows fit one page where the default
             // margins give 2.
             r.margeHaut = -300;
             r.margeBas = -300;
         },
         1},
    };
    // Each case gets a fresh grid so no setting leaks into the next; the case name goes into the
    // failure message.
    for (const Cas& c : cas) {
        GrilleAImprimer g(c.lignes, c.colonnes);
        c.regler(g.r());
        EXPECT_EQ(g.pages(), c.pages) << c.nom;
    }
}

TEST(MiseEnPageGrille, LignesMasqueesZoneVideEtEchelle)
{
    GrilleAImprimer g(100, 12);
    // Hiding rows 50 to 100 leaves 49 shown, one page's worth.
    for (int l = 50; l <= 100; ++l)
        g.g.masquerLigne(l, true);
    EXPECT_EQ(g.pages(), 2);   // one page down, two bands across
    // With columns 10 to 12 hidden, nine remain and fit one band.
    for (int c = 10; c <= 12; ++c)
        g.g.masquerColonne(c, true);
    EXPECT_EQ(g.pages(), 1);

    // Only the data: the texts end at row 20, column 3.
    GrilleAImprimer d(100, 12);
    d.g.definirTexte(12, 1, QString());
    for (int l = 21; l <= 100; ++l)
        d.g.definirTexte(1, l, QString());
    d.g.definirTexte(3, 20, QStringLiteral("x"));
    // Only the data range is printed, so the count follows where the texts end, not the grid's 100
    // by 12 size.
    d.r().zoneDonneesSeule = true;
    EXPECT_EQ(d.pages(), 1);

    // The automatic layout narrows, never enlarges.
    GrilleAImprimer petite(10, 3);
    petite.r().genreEchelle = EchelleImpression::Automatique;
    petite.r().agencementAuto = true;
    // Ten rows of 3 columns already fit, so the scale stays at 1.
    EXPECT_DOUBLE_EQ(petite.mise().echelle(), 1.0);
    GrilleAImprimer large(10, 30);
    large.r().genreEchelle = EchelleImpression::Automatique;
    large.r().agencementAuto = true;
    // Printable width 11306, A4's 11906 less 600 of margins, over a row-header column of 500 plus
    // 30 columns of 1200: about 0.31.
    EXPECT_NEAR(large.mise().echelle(), 11306.0 / (500 + 30 * 1200), 0.001);
    EXPECT_EQ(large.pages(), 1);
}

TEST(MiseEnPageGrille, UnEnteteHautLaissePlusPeuDeLignes)
{
    GrilleAImprimer g(100, 5);
    // Counted before any header is set: 3 pages, as in the plain 100-row case.
    const int sansEntete = g.pages();
    // Twenty lines of Times New Roman (Liberation Serif) 16 points, 368
    // twips each, and two footer lines of 8 points leave room for 23 rows.
    g.r().entete = QStringLiteral("/fn\"Times New Roman\"/fz\"16\"/cTitre") + QStringLiteral("/n ").repeated(19);
    g.r().pied = QStringLiteral("/n/fn\"Times New Roman\"/fz\"8\"/l/p // /pc");
    EXPECT_EQ(sansEntete, 3);
    // At 23 rows a page, 100 rows take 5 pages.
    EXPECT_EQ(g.pages(), 5);
}

TEST(MiseEnPageGrille, PageDessineeCouleursQuadrillageEtEntetesRepetees)
{
    GrilleAImprimer g(100, 3);
    g.g.definirCouleurFond(Plage::cellule(2, 60), CouleurRVB(255, 0, 0));
    // Page 2 holds rows 50 to 98: row 60 is its eleventh row, below the
    // repeated header row. Painted at 1 pixel for 20 twips.
    auto pixel = [&](int page, int col, int ligneSurPage) {
        // Rebuilt on each call, so turning colours off later is seen.
        const MiseEnPageGrille mise = g.mise();
        // One pixel stands for 20 twips; scaling the painter by 1/20 lets dessinerPage draw in
        // twips.
        QImage image(qRound(mise.taillePage().width() / 20), qRound(mise.taillePage().height() / 20),
                     QImage::Format_RGB32);
        QPainter p(&image);
        p.scale(1.0 / 20, 1.0 / 20);
        mise.dessinerPage(p, page);
        p.end();
        // Cell centre in twips: left margin 300, row-header column 500, whole columns of 1200 plus
        // half of one; top 1000, header row 285, rows of 300 plus half of one. Column 2, row 11 on
        // the page: x 2600, y 4435, pixel (130, 222).
        const double x = 300 + 500 + (col - 1) * 1200 + 600, y = 1000 + 285 + (ligneSurPage - 1) * 300 + 150;
        return image.pixelColor(qRound(x / 20), qRound(y / 20));
    };
    EXPECT_EQ(pixel(2, 2, 11), QColor(255, 0, 0));
    // Page 1 holds rows 1 to 49, so its eleventh row is grid row 11, which has no fill.
    EXPECT_EQ(pixel(1, 2, 11), QColor(Qt::white));
    g.r().couleurs = false;
    // With colours off, the red fill is not painted.
    EXPECT_EQ(pixel(2, 2, 11), QColor(Qt::white));
}

TEST(MiseEnPageGrille, LePdfALesPagesCompteesEtLOrientation)
{
    DossierTemporaire dossier;
    // 300 rows of 12 columns in landscape give more than two pages, checked below, so the PDF
    // count tests a real split.
    GrilleAImprimer g(300, 12);
    g.r().entete = QStringLiteral("/fn\"Times New Roman\"/fz\"16\"/cCoupe");
    g.r().pied = QStringLiteral("/n/fn\"Times New Roman\"/fz\"8\"/l/p // /pc");
    g.r().orientation = 2;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(dossier.fichier(QStringLiteral("grille.pdf")));
    // Counted on a layout built apart from the printer; the PDF must have the same count.
    const int attendu = MiseEnPageGrille(g.g, QPageSize(QPageSize::A4)).nombrePages();
    ASSERT_GT(attendu, 2);
    ASSERT_TRUE(ImprimerFeuilleSur(g.g, pdf));
    EXPECT_EQ(NombrePagesPdf(dossier.fichier(QStringLiteral("grille.pdf"))), attendu);
    // Orientation 2 in the settings shows as landscape on the printer after printing.
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(MiseEnPageGrille, SansImprimanteLImpressionVaDansLePdfNomme)
{
    DossierTemporaire dossier;
    DialoguesScriptes& d = DialoguesDuTest();
    QPrinter& imprimante = ImprimanteCourante();
    // The current printer is set to PDF with no file name, and every print then goes through a
    // save dialog.
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(QString());
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    GrilleAImprimer g(120, 5);

    // Cancelled: nothing printed.
    d.prevoirEnregistrement(QString());
    EXPECT_FALSE(ImprimerFeuille(g.g));
    // Given with no extension, the file is saved as sortie.pdf, the name the next check reads.
    d.prevoirEnregistrement(dossier.fichier(QStringLiteral("sortie")));
    EXPECT_TRUE(ImprimerFeuille(g.g));
    EXPECT_EQ(NombrePagesPdf(dossier.fichier(QStringLiteral("sortie.pdf"))), NombrePagesImpression(g.g));
    // One save dialog per print, the cancelled one included, and no message box.
    EXPECT_EQ(d.journal(GenreDialogue::EnregistrerFichier).size(), 2);
    EXPECT_EQ(d.dernier().titre, "Imprimer dans un fichier PDF");
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
    // The file was for that print only.
    EXPECT_TRUE(imprimante.outputFileName().isEmpty());
}

// The PDF file is the user's: the dialog opens in the folder of
// competitions, then where the user put the last PDF file.
TEST(MiseEnPageGrille, LePdfEstProposeDansLeDossierDesCompetitionsPuisLeDernierChoisi)
{
    DossierTemporaire dossier;
    DialoguesScriptes& d = DialoguesDuTest();
    DossiersUtilisateur utilisateur;
    const QString competitions = utilisateur.competitions();
    const QString ailleurs = utilisateur.dossier(QStringLiteral("Impressions"));
    QPrinter& imprimante = ImprimanteCourante();
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(QString());
    GrilleAImprimer g(20, 3);

    // The chosen file lies in another user folder; the next dialog, which is then cancelled, must
    // open there.
    d.prevoirEnregistrement(ailleurs + QStringLiteral("/classement.pdf"));
    ASSERT_TRUE(ImprimerFeuille(g.g));
    d.prevoirEnregistrement(QString());
    EXPECT_FALSE(ImprimerFeuille(g.g));
    const QVector<DialogueAffiche> v = d.journal(GenreDialogue::EnregistrerFichier);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].defaut, competitions);
    // The first dialog proposes Impression.pdf in the competitions folder.
    EXPECT_EQ(v[0].nomInitial, QStringLiteral("Impression.pdf"));
    EXPECT_EQ(v[1].defaut, ailleurs);
    EXPECT_TRUE(QFile::exists(ailleurs + QStringLiteral("/classement.pdf")));
}

TEST(ApercuGrille, VuesPagesEtNumeroAffiche)
{
    // The page size is set on the current printer before the preview is bound to the grid.
    ImprimanteCourante().setPageSize(QPageSize(QPageSize::A4));
    GrilleAImprimer g(300, 5);
    ApercuGrille a;
    a.resize(800, 600);
    a.show();
    a.lier(&g.g);
    ASSERT_EQ(a.nombrePages(), NombrePagesImpression(g.g));
    QVector<int> vues;
    // Every page change signalled is kept, to check the last one.
    QObject::connect(&a, &ApercuGrille::pageChangee, [&](int p) { vues.append(p); });

    a.definirVue(ApercuGrille::Pourcentage, 50);
    // An inch is 1440 twips, so 50 % is half the widget's logical DPI divided by 1440, in pixels
    // per twip.
    EXPECT_NEAR(a.echelle(), 0.5 * a.logicalDpiX() / 1440.0, 1e-9);
    a.definirVue(ApercuGrille::LargeurPage);
    // The page width fills the viewport less 24 pixels, within 1.5.
    EXPECT_NEAR(a.echelle() * 11906, a.viewport()->width() - 24, 1.5);
    a.definirVue(ApercuGrille::PlusieursPages, 100, 3, 2);
    EXPECT_EQ(a.pagesEnTravers(), 3);
    EXPECT_EQ(a.pagesEnBas(), 2);
    // Two page heights plus 36 pixels fit the viewport height.
    EXPECT_LE(2 * a.echelle() * 16838 + 36, a.viewport()->height() + 1);

    // Moving down by rows of three pages.
    a.allerPage(5);
    // Rows of three pages start at 1, 4 and 7, so page 5 shows as the first page of its row, 4.
    EXPECT_EQ(a.pageAffichee(), 4);
    a.definirVue(ApercuGrille::PageEntiere);
    // Changing the view keeps the page shown.
    EXPECT_EQ(a.pageAffichee(), 4);
    a.allerPage(a.nombrePages());
    EXPECT_EQ(a.pageAffichee(), a.nombrePages());
    // The move to the last page is signalled with its number.
    EXPECT_EQ(vues.last(), a.nombrePages());

    // The zoom button: closer, then back to the view chosen.
    a.basculerZoom();
    // From a whole-page view the button goes to 100 %; pressed again, it returns to the whole
    // page.
    EXPECT_EQ(a.genreVue(), ApercuGrille::Pourcentage);
    EXPECT_EQ(a.pourcentage(), 100);
    a.basculerZoom();
    EXPECT_EQ(a.genreVue(), ApercuGrille::PageEntiere);
    EXPECT_FALSE(a.imagePage(1).isNull());
}
