#pragma once

// The print settings a grid carries: what the print options window gives
// it, and what its page layout, preview and printing read
// (platform/ImpressionGrille.h). They stay on the grid from one print to
// the next.

#include <QSet>
#include <QString>

// Which part of the grid prints.
namespace PlageImpression {
enum : int { Tout = 0, Bloc = 1, Pages = 3 };
}
// How the table is scaled on the page.
namespace EchelleImpression {
enum : int { Aucune = 0, Automatique = 1, Zoom = 2 };
}

struct ReglagesImpression
{
    int premierNumeroPage = 1;          // the number the first printed page carries
    int orientation = 1;                // 1 portrait, 2 landscape
    bool entetesColonnes = true;        // the column-header rows, repeated on every page
    bool entetesLignes = true;          // the row-header columns, repeated on every page
    bool bordure = true;                // a frame around the table
    bool quadrillage = true;            // the grid lines
    bool couleurs = true;               // cell colours (otherwise black on white)
    bool zoneDonneesSeule = false;      // up to the last row and column holding a text
    // Header above and footer below the table, in the codes of
    // AnalyserCodesImpression.
    QString entete;
    QString pied;
    bool centrerH = false;
    bool centrerV = false;
    int margeGauche = 300, margeDroite = 300, margeHaut = 1000, margeBas = 800;   // twips
    int premierePage = 1, dernierePage = 1;   // the page range (PlageImpression::Pages)
    int genrePlage = PlageImpression::Tout;
    int blocCol1 = 1, blocLigne1 = 1, blocCol2 = 1, blocLigne2 = 1;   // PlageImpression::Bloc
    QSet<int> sautsDePage;              // data rows that start a new page
    int genreEchelle = EchelleImpression::Aucune;
    double zoom = 1;                    // EchelleImpression::Zoom, 1 = 100 %
    // The automatic layout: with EchelleImpression::Automatique the table
    // is narrowed to the page width (never enlarged).
    bool agencementAuto = false;
};
