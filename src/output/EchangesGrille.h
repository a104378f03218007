#pragma once

// The exchanges of any grid with files and the clipboard, as the grid
// options window runs them on the grid it works on: exports to Excel, HTML,
// XML, tab-separated text, the kv3 exchange format and the clipboard;
// imports from kv3, Excel and the clipboard; an .htm or .xml file shown in
// the browser.
//
// An export never changes the grid on screen: it writes from the grid as
// it stands (the header rows above the data, the block, the rows and
// columns left out are chosen for the file only), and no scratch file is
// used. Every failure to write or read a file is reported with its reason.
// The grid's window may be closed while a dialog is open: nothing is then
// written or read, and the box says the table was closed.

class Grille;
class QWidget;

// Each asks for a file and writes the grid to it. The HTML export closes
// `fenetre` (the options window) after every attempt; the XML export closes
// it when the export fails (the grid closed meanwhile included).
void ExporterExcel(Grille& g);
void ExporterHtml(Grille& g, QWidget* fenetre);
void ExporterXml(Grille& g, QWidget* fenetre);
void ExporterTexte(Grille& g);
void ExporterKv3(Grille& g);
// Each asks for a file and fills the grid from it.
void ImporterKv3(Grille& g);
void ImporterExcel(Grille& g);
// The grid, less its hidden rows and columns, onto the clipboard as
// tab-separated text and HTML; the clipboard pasted at the active cell.
void ExporterPressePapier(Grille& g);
void CollerPressePapier(Grille& g);
// Kind 2 an .htm file, any other an .xml file, chosen and opened in the
// user's browser.
void AfficherDansNavigateur(int genre);
