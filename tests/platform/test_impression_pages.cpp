// The pages of a grid as printing and the preview paint them must be the
// very pixels of the plain way, where each cell is painted inside its own
// clip: grid lines, borders, the frame, merged runs, spans, colours, check
// boxes and texts, those cut by their cell too; at the preview's resolution
// smoothed and at a printer's resolution unsmoothed, with the settings that
// change what a cell draws.

#include "platform/ApercuGrille.h"
#include "platform/Grille.h"
#include "platform/ImpressionGrille.h"
#include "platform/Imprimante.h"
#include "support/ImpressionQt.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A grid shaped like the match grid of a competition: its 19 columns and
// their widths, a header row of centred titles on two lines with two spans,
// groups of 12 matches parted by coloured borders, dates merged down their
// column, coloured columns, team names too long for their cell, a line-up
// text on two lines, a check box column, a block spanned by the screen, a
// hidden row.
void RemplirCommeLaGrilleDesMatchs(Grille& g, int lignes)
{
    static const int largeurs[] = {885, 700, 2600, 480, 480, 480, 480, 2600, 1500, 1300,
                                   1800, 420, 420, 420, 420, 1600, 1600, 1600, 1600};
    static const char* const titres[] = {"Matchs N°", "Hor.",  "Equipes", "Score",    "",       "T.a.b",  "",
                                         "Equipes",   "Terrain", "Date",  "Arbitre",  "R",      "J",      "B",
                                         "P",         "Délégué", "Assesseur 1", "Assesseur 2", "Présent"};
    static const char* const equipes[] = {"Olympique", "Association sportive de Saint-Germain-des-Fossés", "AS Nord",
                                          "Racing Club", "US Val", "FC Étoile de la Vallée du Rhône"};
    SuspensionAffichage suspension(g);
    g.definirNombreColonnes(19);
    g.definirNombreLignes(lignes);
    g.definirNombreLignesEntete(1);
    g.definirHauteurLigne(0, 520);
    g.definirHauteurLigne(-1, 370);
    for (int c = 1; c <= 19; ++c) {
        g.definirLargeurColonne(c, largeurs[c - 1]);
        g.definirTexte(c, 0, QString::fromUtf8(titres[c - 1]));
    }
    FormatCellule entetes;
    entetes.gras = false;
    entetes.alignement = AlignementH::Centre;
    entetes.alignementV = AlignementV::Centre;
    entetes.multiligne = true;
    g.definirFormatEntetes(entetes);
    g.ajouterFusion(4, 0, 2, 1);
    g.ajouterFusion(6, 0, 2, 1);
    g.definirAlignementV(Plage::tout(), AlignementV::Centre);
    g.definirAlignement(Plage::colonne(2), AlignementH::Centre);
    g.definirAlignement(Plage::colonnes(4, 7), AlignementH::Centre);
    g.definirAlignement(Plage::colonnes(12, 15), AlignementH::Centre);
    g.definirCouleurFond(Plage::colonne(1), 244 + 256 * 244 + 65536 * 244);
    g.definirCouleurTexte(Plage::colonne(1), 128 + 256 * 128 + 65536 * 128);
    g.definirCouleurFond(Plage::colonne(2), 255 + 256 * 255 + 65536 * 225);
    g.definirCouleurFond(Plage::colonnes(4, 5), 236 + 256 * 255 + 65536 * 255);
    g.definirCouleurTexte(Plage::colonnes(4, 5), 255);
    g.definirGenre(Plage::colonne(19), GenreCellule::Case);
    g.definirFusionColonne(10, 1);
    for (int l = 1; l <= lignes; ++l) {
        g.definirTexte(1, l, QString::number(l));
        g.definirTexte(2, l, QStringLiteral("%1h30").arg(9 + l % 9));
        g.definirTexte(3, l, QString::fromUtf8(equipes[l % 6]));
        g.definirTexte(4, l, QString::number(l % 4));
        g.definirTexte(5, l, QString::number(l % 3));
        g.definirTexte(8, l, QString::fromUtf8(equipes[(l + 3) % 6]));
        g.definirTexte(9, l, l % 7 == 0 ? QStringLiteral("Stade\nmunicipal") : QStringLiteral("Terrain %1").arg(l % 5));
        g.definirTexte(10, l, QStringLiteral("%1/06/2031").arg(10 + l / 6));
        g.definirTexte(11, l, QStringLiteral("M. Arbitre-Principal %1").arg(l));
        g.definirTexte(12 + l % 4, l, QString::number(1 + l % 3));
        g.definirTexte(16, l, QStringLiteral("Délégué %1").arg(l % 11));
        g.definirTexte(19, l, l % 2 ? QStringLiteral("1") : QStringLiteral("0"));
        if (l % 5 == 0) {
            // A match decided on penalties: blue scores in white.
            g.definirTexte(6, l, QStringLiteral("5"));
            g.definirTexte(7, l, QStringLiteral("4"));
            g.definirCouleurFond(Plage::bloc(4, l, 5, l), 65536 * 255);
            g.definirCouleurTexte(Plage::bloc(4, l, 5, l), 255 + 256 * 255 + 65536 * 255);
        }
        if (l % 12 == 1)
            g.definirBordure(Plage::bloc(1, l, 19, l), CoteBordure::Haut, 255, 1);
        if (l % 12 == 6)
            g.definirBordure(Plage::bloc(1, l, 19, l), CoteBordure::Bas, 65536 * 128, 1);
    }
    g.definirGras(Plage::bloc(3, 3, 3, 9), true);
    g.definirItalique(Plage::cellule(8, 4), true);
    g.definirSouligne(Plage::cellule(8, 5), true);
    // A text taller than its row, right-aligned and bottom-aligned ones.
    g.definirPolice(Plage::cellule(3, 10), QStringLiteral("Liberation Serif"), 16);
    g.definirAlignement(Plage::cellule(11, 11), AlignementH::Droite);
    g.definirAlignementV(Plage::cellule(11, 12), AlignementV::Bas);
    // Borders of every style and width.
    g.definirBordure(Plage::bloc(9, 14, 11, 16), CoteBordure::Contour, 0, 11);
    g.definirBordure(Plage::bloc(3, 20, 8, 20), CoteBordure::Bas, 128, 2);
    g.definirBordure(Plage::bloc(12, 21, 15, 22), CoteBordure::Gauche | CoteBordure::Droite, 32768, 3);
    g.definirBordure(Plage::cellule(16, 23), CoteBordure::Contour, 0, 4);
    g.definirBordure(Plage::cellule(17, 24), CoteBordure::Contour, 255, 12);
    // A block the screen spans, and a hidden row.
    g.ajouterFusion(16, 30, 3, 2);
    g.definirTexte(16, 30, QStringLiteral("Exempt"));
    g.definirAlignement(Plage::cellule(16, 30), AlignementH::Centre);
    g.masquerLigne(40, true);
    g.afficherEntetesLignes(false);

    ReglagesImpression& r = g.reglagesImpression();
    r.entete = QStringLiteral("/fn\"Times New Roman\"/fz\"16\"/fb1/cCoupe/n /n/fz\"14\"/cGroupe 01/n ");
    r.pied = QStringLiteral("/n/fn\"Times New Roman\"/fz\"8\"/fb0/l/p // /pc");
    r.centrerH = true;
    r.genreEchelle = EchelleImpression::Automatique;
    r.agencementAuto = true;
}

// Page n painted on a white image of `dpi` dots to the inch.
QImage Page(const MiseEnPageGrille& mise, int n, double dpi, bool lisse, MiseEnPageGrille::Trace trace)
{
    const double echelle = dpi / 1440;
    QImage image(qRound(mise.taillePage().width() * echelle), qRound(mise.taillePage().height() * echelle),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, lisse);
    p.setRenderHint(QPainter::TextAntialiasing, lisse);
    p.scale(echelle, echelle);
    mise.dessinerPage(p, n, trace);
    return image;
}

// Where two pages differ: the count of pixels, the first one and the
// largest difference of a channel; empty when they are the same.
QString Ecarts(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("tailles différentes");
    qint64 nombre = 0;
    int pire = 0;
    QPoint premier(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (la[x] == lb[x])
                continue;
            if (!nombre)
                premier = QPoint(x, y);
            ++nombre;
            pire = std::max({pire, qAbs(qRed(la[x]) - qRed(lb[x])), qAbs(qGreen(la[x]) - qGreen(lb[x])),
                             qAbs(qBlue(la[x]) - qBlue(lb[x]))});
        }
    }
    if (!nombre)
        return QString();
    return QStringLiteral("%1 pixels, le premier en (%2, %3), jusqu'à %4 niveaux")
        .arg(nombre)
        .arg(premier.x())
        .arg(premier.y())
        .arg(pire);
}

double PartNonBlanche(const QImage& image)
{
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (l[x] & 0xFFFFFF) != 0xFFFFFF;
    }
    return double(n) / (qint64(image.width()) * image.height());
}

struct Cas
{
    const char* nom;
    double dpi;
    bool lisse;
    std::function<void(Grille&)> reglages;
};

// The grid printed to a PDF file the way printing does, drawn one way or
// the other.
void ImprimerPdf(const Grille& g, const QString& chemin, MiseEnPageGrille::Trace trace)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(chemin);
    ASSERT_TRUE(ImprimerFeuilleSur(g, pdf, trace));
}

// What a program of poppler-utils writes on its output.
QByteArray Poppler(const QString& programme, const QStringList& arguments)
{
    const QString chemin = QStandardPaths::findExecutable(programme);
    if (chemin.isEmpty()) {
        ADD_FAILURE() << programme.toStdString() << " manque (poppler-utils)";
        return {};
    }
    QProcess p;
    p.start(chemin, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        ADD_FAILURE() << programme.toStdString() << " : " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

const std::vector<Cas>& LesCas()
{
    static const std::vector<Cas> cas = {
        {"aperçu à 100 %", 96, true, [](Grille&) {}},
        {"imprimante, zoom 100 % en bandes, quadrillage pointillé, numéros de lignes", 200, false,
         [](Grille& g) {
             g.reglagesImpression().genreEchelle = EchelleImpression::Zoom;
             g.reglagesImpression().zoom = 1;
             g.definirQuadrillagePlein(false);
             g.afficherEntetesLignes(true);
             g.definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
         }},
        {"paysage sans couleurs, quadrillage bleu, centré en hauteur, sans cadre", 150, true,
         [](Grille& g) {
             ReglagesImpression& r = g.reglagesImpression();
             r.orientation = 2;
             r.couleurs = false;
             r.centrerV = true;
             r.bordure = false;
             g.definirQuadrillage(65536 * 255);
         }},
        {"aperçu à 75 % sans quadrillage, colonne de dates non fusionnée", 72, true,
         [](Grille& g) {
             g.reglagesImpression().quadrillage = false;
             g.definirFusionColonne(10, 0);
         }},
    };
    return cas;
}

} // namespace

TEST(PagesImprimees, PareillesAuTraceCelluleParCellule)
{
    for (const Cas& c : LesCas()) {
        SCOPED_TRACE(c.nom);
        Grille g;
        RemplirCommeLaGrilleDesMatchs(g, 120);
        c.reglages(g);
        const MiseEnPageGrille mise(g, QPageSize(QPageSize::A4));
        ASSERT_GE(mise.nombrePages(), 2);
        for (int n = 1; n <= mise.nombrePages(); ++n) {
            const QImage direct = Page(mise, n, c.dpi, c.lisse, MiseEnPageGrille::Trace::Direct);
            const QImage reference = Page(mise, n, c.dpi, c.lisse, MiseEnPageGrille::Trace::CelluleDecoupee);
            if (n == 1) {
                EXPECT_GT(PartNonBlanche(reference), 0.05);
            }
            if (direct != reference)
                ADD_FAILURE() << "page " << n << ": " << Ecarts(direct, reference).toStdString();
            // The way pages go to paper (fills, texts and lines kind by
            // kind, runs of lines and fills joined, texts drawn as their
            // glyphs, clipped texts in groups): unsmoothed, the very pixels.
            if (!c.lisse) {
                const QImage parGenre = Page(mise, n, c.dpi, c.lisse, MiseEnPageGrille::Trace::ParGenre);
                if (parGenre != reference)
                    ADD_FAILURE() << "par genre, page " << n << ": " << Ecarts(parGenre, reference).toStdString();
            }
        }
    }
}

// Printed to PDF, where the cells are painted kind by kind (fills, texts,
// lines) with no clip of their own: the same words in the same boxes.
TEST(PagesImprimees, PdfMemeTexteQueCelluleParCellule)
{
    QTemporaryDir dossier;
    for (const Cas& c : LesCas()) {
        SCOPED_TRACE(c.nom);
        Grille g;
        RemplirCommeLaGrilleDesMatchs(g, 120);
        c.reglages(g);
        const QString direct = dossier.filePath(QStringLiteral("direct.pdf"));
        const QString reference = dossier.filePath(QStringLiteral("reference.pdf"));
        ImprimerPdf(g, direct, MiseEnPageGrille::Trace::Direct);
        ImprimerPdf(g, reference, MiseEnPageGrille::Trace::CelluleDecoupee);
        const QStringList options = {QStringLiteral("-layout"), QStringLiteral("-bbox")};
        // The words and their boxes, the file's date left aside.
        auto mots = [&](const QString& fichier) {
            const QByteArray t = Poppler(QStringLiteral("pdftotext"), options + QStringList{fichier, QStringLiteral("-")});
            return t.mid(t.indexOf("<doc>"));
        };
        const QByteArray texte = mots(reference);
        EXPECT_TRUE(texte.contains(">Olympique</word>"));
        EXPECT_EQ(mots(direct), texte);
    }
}

// The preview paints a page only where it shows it, the rest as it comes
// into view: scrolled across its pages in small steps, both ways, at 100 %
// and at 75 %, every page it ends with is the very pixels of the page
// painted at once.
TEST(PagesImprimees, ApercuPeintParMorceauxCommeEnUneFois)
{
    ImprimanteCourante().setPageSize(QPageSize(QPageSize::A4));
    Grille g;
    RemplirCommeLaGrilleDesMatchs(g, 120);
    g.definirQuadrillagePlein(false);
    for (const int pourcentage : {100, 75}) {
        SCOPED_TRACE(pourcentage);
        ApercuGrille parMorceaux, enUneFois;
        for (ApercuGrille* a : {&parMorceaux, &enUneFois}) {
            a->resize(430, 260);
            a->show();
            a->lier(&g);
            a->definirVue(ApercuGrille::Pourcentage, pourcentage);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(a));
        }
        ASSERT_GE(parMorceaux.nombrePages(), 2);
        QScrollBar* v = parMorceaux.verticalScrollBar();
        QScrollBar* h = parMorceaux.horizontalScrollBar();
        ASSERT_GT(h->maximum(), 0);
        for (int y = 0; y <= v->maximum(); y += 173)
            for (const int x : {0, h->maximum() / 2, h->maximum()}) {
                v->setValue(y);
                h->setValue(x);
                parMorceaux.viewport()->repaint();
            }
        for (int n = 1; n <= parMorceaux.nombrePages(); ++n) {
            const QImage attendue = enUneFois.imagePage(n);
            const QImage vue = parMorceaux.imagePage(n);
            ASSERT_FALSE(attendue.isNull());
            if (vue != attendue)
                ADD_FAILURE() << "page " << n << ": " << Ecarts(vue, attendue).toStdString();
        }
    }
}
