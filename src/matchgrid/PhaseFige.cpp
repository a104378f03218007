/*
 * Shows the mode 5 final phase in the match grid and moves the semi-final results on to the last
 * two rows. RemplirPhaseFige fills every row, record r going into grid row r, with place labels in
 * column Numero. DemiFige reads only the grid, so it can run before anything is saved.
 */
#include "matchgrid/PhaseFige.h"

#include "matchgrid/LigneMatch.h"
#include "matchgrid/jx.h"

#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/PhasesFinales.h"
#include "platform/Grille.h"

QString LibellePlaces(int r, int lignes)
{
    if (r <= 2)
        return QStringLiteral("1/2 Finale");
    // Example with 6 rows: row 6 gives "1 et 2", row 5 "3 et 4", row 4 "5 et 6" and row 3 "7 et
    // 8".
    const int k = 2 * (lignes - r) + 1;
    return QString::number(k) + QStringLiteral(" et ") + QString::number(k + 1);
}

void RemplirPhaseFige(Grille& G1)
{
    const int n = G1.nombreLignes();
    CouleursDeBaseScores(G1);
    for (int r = 1; r <= n; ++r)
        G1.definirTexte(ColJx::Numero, r, LibellePlaces(r, n));
    for (int r = 1; r <= n; ++r) {
        // Reads record r into grid row r, so the grid must already have as many rows as the phase
        // has records.
        Fichiers::Lire(NumeroFichier::Groupe, r, TamponFicheMatch);
        EcrireLigneMatch(G1, r, TamponFicheMatch);
    }
    // The line between the semi-finals and the placement matches.
    if (n >= 3)
        G1.definirBordure(Plage::bloc(ColJx::Numero, 3, G1.nombreColonnes(), 3), CoteBordure::Haut, CouleurJx::Rouge, 1);
}

void DemiFige(Grille& G1)
{
    const int M = G1.nombreLignes();
    // Two semi-finals, a third-place match and a final at least.
    if (M < 4)
        return;
    for (int demi = 1; demi <= 2; ++demi) {
        const Cote c = CoteGagnant(G1.texte(ColJx::ScoreFinalA, demi), G1.texte(ColJx::ScoreFinalB, demi), true);
        if (c == Cote::Aucun)
            continue;
        const QString a = G1.texte(ColJx::EquipeA, demi), b = G1.texte(ColJx::EquipeB, demi);
        const int col = demi == 1 ? ColJx::EquipeA : ColJx::EquipeB;
        // Each winner goes into the final (row M) and each loser into the row above it, in the
        // same column.
        G1.definirTexte(col, M, c == Cote::A ? a : b);
        G1.definirTexte(col, M - 1, c == Cote::A ? b : a);
    }
}
