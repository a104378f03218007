#pragma once

// A grid of known sizes for the printing tests: rows of 300 twips, columns
// of 1200, the row number in column 1 and "fin" in the last column of row
// 1. On A4 with the default margins (300 left and right, 1000 top, 800
// bottom), without header or footer, a page holds 49 rows under the header
// row and 9 columns beside the header column.

#include "platform/Grille.h"

inline void RemplirGrilleImprimable(Grille& g, int lignes, int colonnes)
{
    g.definirNombreLignes(lignes);
    g.definirNombreColonnes(colonnes);
    g.definirHauteurLigne(-1, 300);
    g.definirLargeurColonne(-1, 1200);
    for (int l = 1; l <= lignes; ++l)
        g.definirTexte(1, l, QString::number(l));
    if (colonnes > 1)
        g.definirTexte(colonnes, 1, QStringLiteral("fin"));
}
