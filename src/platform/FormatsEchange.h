#pragma once

// The grid's exchange formats: what part of a grid an export takes, and the
// writers of the workbook (.xlsx), HTML, XML, tab-separated text and
// clipboard forms; filling a grid from a sheet read from a workbook.
//
// Every writer reads the grid and never changes it: the header rows put
// above the data, the hidden rows and columns left out, the block written
// are chosen through EtendueExport. A file is written whole beside the
// chosen name and then renamed over it, so that a failure leaves the file
// that was there. Each writer throws Erreur (number and reason) when the
// file cannot be written.
//
// Layouts:
//   - workbook: one sheet; texts as strings, and as numbers the texts of
//     number cells and the plain decimal numbers (no leading zero, a point
//     for the decimals); fonts, colours, alignments, borders, spans, column
//     widths, row heights and hidden rows and columns as the grid has them;
//     header rows centred and 500 twips high;
//   - HTML: UTF-8, one table; header rows in <thead> as <th>, spans as
//     colspan and rowspan; texts escaped, line breaks as <br>;
//   - XML: UTF-8, the root element (default "Pelmaradine"), one collection
//     element per row (default "Ligne", attribute "numero" the grid's row),
//     one <Cellule colonne="n"> per column with the text, the column's
//     header text in the attribute "entete" when it has one;
//   - text: Windows-1252, one line per row ended by CR LF, cells separated
//     by a tab; a cell holding a tab, a line break or starting with a
//     double quote is written between double quotes, its quotes doubled.

#include "platform/Grille.h"
#include "platform/LectureClasseur.h"

#include <QString>
#include <QVector>

class QMimeData;

// The rows and columns an export takes, in their order. Header rows
// (numbered as the grid numbers them, -1000 + k) come first.
struct EtendueExport
{
    QVector<int> lignes;
    QVector<int> colonnes;
    int lignesEntete = 0;   // how many of `lignes` are header rows
};

// The column-header rows the grid shows.
int NombreLignesEnteteVisibles(const Grille& g);
// The whole grid: with `entetes` the header rows shown come first; with
// `sansMasquees` the hidden rows and columns are left out.
EtendueExport EtendueGrille(const Grille& g, bool entetes, bool sansMasquees);
// The data cells of a block.
EtendueExport EtendueBloc(const Grille& g, const Plage& p);

void EcrireClasseur(const Grille& g, const EtendueExport& e, const QString& chemin, const QString& feuille);
void EcrireHtml(const Grille& g, const EtendueExport& e, const QString& chemin);
void EcrireXml(const Grille& g, const EtendueExport& e, const QString& chemin, const QString& racine,
               const QString& collection);
void EcrireTexte(const Grille& g, const EtendueExport& e, const QString& chemin);

// The same forms in memory.
QString TexteTabule(const Grille& g, const EtendueExport& e);
QString TableHtml(const Grille& g, const EtendueExport& e);
// The clipboard's contents: tab-separated text and HTML.
QMimeData* DonneesPressePapier(const Grille& g, const EtendueExport& e);
// Cuts tab-separated text into rows of cells, reading the quoted cells
// that TexteTabule and spreadsheets write.
QVector<QStringList> DecouperTexteTabule(const QString& t);

// Fills the data cells from a sheet: the grid takes the sheet's rows and
// columns (at least one of each), every text is replaced, formats stay.
void RemplirDepuisFeuille(Grille& g, const FeuilleLue& f);
