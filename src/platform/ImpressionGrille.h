#pragma once

// Printing a grid: the header and footer codes, the page layout, the
// painting of a page, the page count and the print command. The layout
// reads the grid's print settings (Grille::reglagesImpression); the page
// count, the preview and the printing all come from the same layout, so a
// count never needs a printer.
//
// A page is laid out and painted in twips (1440 to the inch, 20 to the
// point), its origin at the paper's top-left corner.

#include <QFont>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <array>

class Grille;
class OutilsPage;
class QPainter;
class QPrinter;

// ---- Header and footer codes ------------------------------------------------------
//
//   /l /c /r        what follows is aligned left, centred, right
//   /fn"Arial"      what follows uses that font
//   /fz"10.5"       ... that size in points ("." for the decimals)
//   /fb1 /fi0 /fu1  bold, italic, underline on (1) or off (0)
//   /n              a new line
//   /p  /pc         the number of the page, the number of pages
//   //              one slash
// Anything else after a slash is printed as it stands.

struct MorceauEntete
{
    enum class Genre { Texte, Page, NombrePages };
    Genre genre = Genre::Texte;
    QString texte;
    QFont police;   // sized in points
};

// One line of a header or footer: what goes to the left, the centre and
// the right; `police` the font in force at its end (for an empty line).
struct LigneEntete
{
    std::array<QVector<MorceauEntete>, 3> zones;
    QFont police;
};

QVector<LigneEntete> AnalyserCodesImpression(const QString& codes);

// ---- Page layout -------------------------------------------------------------------

class MiseEnPageGrille
{
public:
    // The grid on paper of that size (its orientation comes from the grid's
    // settings).
    MiseEnPageGrille(const Grille& g, const QPageSize& papier);

    // The pages that printing would produce, with the print range in force.
    int nombrePages() const { return m_dernier - m_premier + 1; }
    // The pages of the whole layout (the page range left aside).
    int nombrePagesTotal() const { return m_nombreBandes * m_nombrePagesLignes; }
    // The paper, turned by the orientation (twips).
    QSizeF taillePage() const { return {m_largeur, m_hauteur}; }
    // The scale of the table (1 = 100 %).
    double echelle() const { return m_echelle; }

    // How the cells are painted: straight, as printing and the preview do
    // (on paper kind by kind: fills, texts, lines), kind by kind whatever
    // the device, or each cell in its own clip, the plain slower way that
    // must give the same page (the other ways are checked against it).
    enum class Trace { Direct, ParGenre, CelluleDecoupee };

    // Paints printed page n (1 .. nombrePages()); the painter's units are
    // twips from the paper's corner.
    // `outils`: the fonts, pens and laid-out texts shared by the pages of
    // one print (made for the page when there are none).
    void dessinerPage(QPainter& p, int n, Trace trace = Trace::Direct, OutilsPage* outils = nullptr) const;

private:
    double hauteurLignes(const QVector<LigneEntete>& lignes) const;
    void dessinerLignes(QPainter& p, const QVector<LigneEntete>& lignes, double haut, int numero) const;
    void dessinerTableau(QPainter& p, int indexPage, Trace trace, OutilsPage* outils) const;

    const Grille& m_grille;
    double m_largeur = 0, m_hauteur = 0;
    double m_gauche = 0, m_droite = 0, m_haut = 0, m_bas = 0;   // the room of the table
    double m_echelle = 1;
    QVector<LigneEntete> m_entete, m_pied;
    double m_hauteurEntete = 0, m_hauteurPied = 0;
    QVector<int> m_colonnesEntete, m_lignesEntete;                 // internal indexes
    QVector<QVector<int>> m_bandes;                                // data columns of each band
    QVector<QVector<int>> m_pagesLignes;                           // data rows of each page
    int m_nombreBandes = 1, m_nombrePagesLignes = 1;
    int m_premier = 0, m_dernier = 0;                              // printed pages, 0-based
};

// ---- Page count and printing -----------------------------------------------------

// The paper of the program's printer.
QPageSize PapierImpression();
// The number of pages the grid would print on that paper.
int NombrePagesImpression(const Grille& g);
// Prints the grid on a printer, every page of its print range. False when
// the printer could not be started.
bool ImprimerFeuilleSur(const Grille& g, QPrinter& imprimante,
                        MiseEnPageGrille::Trace trace = MiseEnPageGrille::Trace::Direct);
// Prints the grid on the program's printer. With no printer to print on,
// the pages go to a PDF file the user names (a cancel prints nothing). A
// printer that cannot be started is reported. False when nothing printed.
bool ImprimerFeuille(const Grille& g);
