#include "matchgrid/LigneMatch.h"

#include "matchgrid/jx.h"

#include "core/Enregistrements.h"
#include "core/Textes.h"
#include "platform/Grille.h"

void CouleursDeBaseScores(Grille& G1)
{
    G1.definirCouleurFond(Plage::colonnes(4, 5), CouleurJx::FondScores);
    G1.definirCouleurTexte(Plage::colonnes(4, 5), CouleurJx::TexteScores);
}

void EcrireLigneMatch(Grille& G1, int r, FicheMatch& f)
{
    if (!TexteUtile(f.ScoreInitialA).isEmpty() || !TexteUtile(f.ScoreInitialB).isEmpty()) {
        G1.definirCouleurFond(Plage::bloc(4, r, 5, r), CouleurJx::Bleu);
        G1.definirCouleurTexte(Plage::bloc(4, r, 5, r), CouleurJx::Blanc);
    }
    const QString equipeA = TexteUtile(f.EquipeA);
    G1.definirTexte(2, r, TexteUtile(f.Horaire));
    G1.definirTexte(3, r, equipeA);
    G1.definirTag(3, r, TexteUtile(f.OrigineA));
    G1.definirTexte(4, r, TexteUtile(f.ScoreFinalA));
    G1.definirTexte(5, r, TexteUtile(f.ScoreFinalB));
    G1.definirTexte(6, r, TexteUtile(f.ScoreInitialA));
    G1.definirTexte(7, r, TexteUtile(f.ScoreInitialB));
    G1.definirTexte(8, r, TexteUtile(f.EquipeB));
    G1.definirTag(8, r, TexteUtile(f.OrigineB));
    G1.definirTexte(9, r, TexteUtile(f.Terrain));
    G1.definirTexte(10, r, TexteUtile(f.DateMatch()));
    G1.definirTexte(11, r, TexteUtile(f.Arbitre));
    G1.definirTexte(12, r, VideSiZero(static_cast<qint32>(f.CartonsRouges())));
    G1.definirTexte(13, r, VideSiZero(static_cast<qint32>(f.CartonsJaunes())));
    G1.definirTexte(14, r, VideSiZero(static_cast<qint32>(f.CartonsBlancs())));
    G1.definirTexte(15, r, VideSiZero(static_cast<qint32>(f.PenaltysSiffles())));
    for (int i = 0; i < 4; ++i)
        G1.definirTexte(16 + i, r, TexteUtile(f.Officiels[static_cast<size_t>(i)]));
    G1.masquerLigne(r, equipeA == PasDeDemiFinale);
}
