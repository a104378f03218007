#pragma once

// What a row of a grid shows the user, column after column: the displayed
// text of each cell (a header row's automatic texts and the cells' number
// formats included).

#include "platform/Grille.h"

#include <QStringList>

inline QStringList LigneAffichee(const Grille& g, int ligne)
{
    QStringList l;
    for (int c = 1; c <= g.nombreColonnes(); ++c)
        l << g.texteAffiche(c, ligne);
    return l;
}
