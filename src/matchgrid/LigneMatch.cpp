/*
 * Copies a match record into one row of the Grille G1 and back, and resets the base colours of the
 * final-score columns. EcrireLigneMatch trims each field, keeps the qualifier labels as tags of
 * the team cells, marks rows that have an initial score and hides placeholder rows; LireLigneMatch
 * reads the same cells back into the record, turning the count columns into numbers through
 * Compteur.
 */
#include "matchgrid/LigneMatch.h"

#include "matchgrid/jx.h"

#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "matchgrid/SaisieGrille.h"
#include "platform/Grille.h"

namespace {

qint16 Compteur(const QString& texte)
{
    // The value ValeurChiffres reads, capped at 32767 so that the cast to qint16 keeps it; a
    // reading of 40000 is stored as 32767.
    return static_cast<qint16>(qMin<qint64>(ValeurChiffres(texte), 32767));
}

// The two final-score cells of row r, from ScoreFinalA to ScoreFinalB.
Plage scores(int r) { return Plage::bloc(ColJx::ScoreFinalA, r, ColJx::ScoreFinalB, r); }

} // namespace

void CouleursDeBaseScores(Grille& G1)
{
    // Sets the whole score columns back to their base colours; EcrireLigneMatch only ever sets the
    // blue marking, so a row loses it only through this call.
    G1.definirCouleurFond(Plage::colonnes(ColJx::ScoreFinalA, ColJx::ScoreFinalB), CouleurJx::FondScores);
    G1.definirCouleurTexte(Plage::colonnes(ColJx::ScoreFinalA, ColJx::ScoreFinalB), CouleurJx::TexteScores);
}

void EcrireLigneMatch(Grille& G1, int r, FicheMatch& f)
{
    using namespace ColJx;
    // A row with either initial score is marked with a blue background and white text on its final
    // scores.
    if (!TexteUtile(f.ScoreInitialA).isEmpty() || !TexteUtile(f.ScoreInitialB).isEmpty()) {
        G1.definirCouleurFond(scores(r), CouleurJx::Bleu);
        G1.definirCouleurTexte(scores(r), CouleurJx::Blanc);
    }
    const QString equipeA = TexteUtile(f.EquipeA);
    G1.definirTexte(Horaire, r, TexteUtile(f.Horaire));
    G1.definirTexte(EquipeA, r, equipeA);
    // The qualifier label rides as the tag of the team cell, and LireLigneMatch reads it back from
    // there.
    G1.definirTag(EquipeA, r, TexteUtile(f.OrigineA));
    G1.definirTexte(ScoreFinalA, r, TexteUtile(f.ScoreFinalA));
    G1.definirTexte(ScoreFinalB, r, TexteUtile(f.ScoreFinalB));
    G1.definirTexte(ScoreInitialA, r, TexteUtile(f.ScoreInitialA));
    G1.definirTexte(ScoreInitialB, r, TexteUtile(f.ScoreInitialB));
    G1.definirTexte(EquipeB, r, TexteUtile(f.EquipeB));
    G1.definirTag(EquipeB, r, TexteUtile(f.OrigineB));
    G1.definirTexte(Terrain, r, TexteUtile(f.Terrain));
    G1.definirTexte(Date, r, TexteUtile(f.DateMatch()));
    G1.definirTexte(Arbitre, r, TexteUtile(f.Arbitre));
    G1.definirTexte(CartonsRouges, r, VideSiZero(static_cast<qint32>(f.CartonsRouges())));
    G1.definirTexte(CartonsJaunes, r, VideSiZero(static_cast<qint32>(f.CartonsJaunes())));
    G1.definirTexte(CartonsBlancs, r, VideSiZero(static_cast<qint32>(f.CartonsBlancs())));
    G1.definirTexte(Penaltys, r, VideSiZero(static_cast<qint32>(f.PenaltysSiffles())));
    G1.definirTexte(Delegue, r, TexteUtile(f.Delegue()));
    // Assessors 1 to 3 sit in the three columns right after Delegue.
    for (int i = 1; i <= 3; ++i)
        G1.definirTexte(Delegue + i, r, TexteUtile(f.Assesseur(i)));
    // Only in competition mode 7 do the tags of the Assesseur2 and Assesseur3 cells carry the
    // origin phases of teams A and B, and LireLigneMatch reads them only in that mode too.
    if (ModeCompetition == 7) {
        G1.definirTag(Assesseur2, r, QString::number(f.PhaseOrigineA()));
        G1.definirTag(Assesseur3, r, QString::number(f.PhaseOrigineB()));
    }
    // The row is hidden when team A is PasDeDemiFinale and shown otherwise, so a reused row
    // becomes visible again.
    G1.masquerLigne(r, equipeA == PasDeDemiFinale);
}

void LireLigneMatch(const Grille& G1, int r, FicheMatch& f)
{
    using namespace ColJx;
    f.Horaire = TexteUtile(G1.texte(Horaire, r));
    f.EquipeA = TexteUtile(G1.texte(EquipeA, r));
    f.OrigineA = TexteUtile(G1.tag(EquipeA, r));
    f.ScoreFinalA = TexteUtile(G1.texte(ScoreFinalA, r));
    f.ScoreFinalB = TexteUtile(G1.texte(ScoreFinalB, r));
    f.ScoreInitialA = TexteUtile(G1.texte(ScoreInitialA, r));
    f.ScoreInitialB = TexteUtile(G1.texte(ScoreInitialB, r));
    f.EquipeB = TexteUtile(G1.texte(EquipeB, r));
    f.OrigineB = TexteUtile(G1.tag(EquipeB, r));
    f.Terrain = TexteUtile(G1.texte(Terrain, r));
    f.DateMatch() = TexteUtile(G1.texte(Date, r));
    f.Arbitre = TexteUtile(G1.texte(Arbitre, r));
    f.CartonsRouges() = Compteur(G1.texte(CartonsRouges, r));
    f.CartonsJaunes() = Compteur(G1.texte(CartonsJaunes, r));
    f.CartonsBlancs() = Compteur(G1.texte(CartonsBlancs, r));
    f.PenaltysSiffles() = Compteur(G1.texte(Penaltys, r));
    // The delegate and the assessors are read as the cells hold them, without TexteUtile.
    f.Delegue() = G1.texte(Delegue, r);
    for (int i = 1; i <= 3; ++i)
        f.Assesseur(i) = G1.texte(Delegue + i, r);
    if (ModeCompetition == 7) {
        f.PhaseOrigineA() = Compteur(G1.tag(Assesseur2, r));
        f.PhaseOrigineB() = Compteur(G1.tag(Assesseur3, r));
    }
}
