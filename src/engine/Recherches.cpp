/*
 * Totals one team's goals over the phase files and finds a team record by name or by number.
 * ResultatMatchParticulier reads each phase's matches inside Etape steps and stops at the first
 * withdrawal it meets. The two searches share parcourirEquipes, which opens the groups one after
 * another and leaves the matching group open with its record in TamponLigneClassement. Each
 * function also leaves its result in a shared variable for the screens.
 */
#include "engine/Recherches.h"

#include "core/Competition.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "engine/Classement.h"
#include "engine/Phases.h"

#include <functional>

namespace {

// Adds to a total unless the sum leaves 16 bits.
void cumuler(qint16& total, int v)
{
    // The sum is taken in int so it cannot wrap; past the range the total stays as it was, so
    // 32760 + 10 leaves 32760.
    const int s = total + v;
    if (s >= -32768 && s <= 32767)
        total = static_cast<qint16>(s);
}


// Walks the team records of every group in order until `trouve` accepts
// one; the group of that record stays open.
bool parcourirEquipes(const std::function<bool(int position)>& trouve)
{
    const int groupes = NbGroupes;
    for (int g = 1; g <= groupes; ++g) {
        OuvrirPhase(g);
        for (int i = 1; i <= NbEquipesGroupe; ++i) {
            Fichiers::Lire(NumeroFichier::Classe, i, TamponLigneClassement);
            if (trouve(i))
                return true;
        }
    }
    return false;
}

} // namespace

CumulButs ResultatMatchParticulier(int TypeScores, QString& Equipe, bool ToutesPhases, int NulsSeulement,
                                   int PremierePhase)
{
    const PhaseGardee garde;
    Equipe = TexteUtile(Equipe).toUpper();
    CumulButs cumul;

    // The unbroken run of phase files, up to the last phase of the mode.
    int suite = 0;
    // Counts the phases that exist from 1 without a gap: phases 1, 2 and 4 with a last phase of 4
    // give 2.
    Etape([&] {
        const int derniere = DernierePhase();
        while (suite < derniere && PhaseExiste(suite + 1))
            ++suite;
    });
    const int derniere = ToutesPhases ? suite : NbGroupes;

    bool retire = false;
    for (int p = PremierePhase; p <= derniere && !retire; ++p) {
        if (!PhaseExiste(p))
            continue;
        QVector<MatchLu> matchs;
        Etape([&] {
            OuvrirPhase(p);
            matchs = LireMatchsPhase(NombreMatchsPhase());
        });
        for (const MatchLu& m : std::as_const(matchs)) {
            const QString &a = m.MajusculesA, &b = m.MajusculesB;
            if (Equipe != a && Equipe != b)
                continue;
            const bool estA = Equipe == a;
            if ((estA ? m.ScoreFinalA : m.ScoreFinalB) == QLatin1String("FG")) {
                retire = true;
                break;
            }
            Etape([&] {
                const int propre = ValeurScore(estA ? m.ScoreFinalA : m.ScoreFinalB);
                const int adverse = ValeurScore(estA ? m.ScoreFinalB : m.ScoreFinalA);
                // Only ScoreInitialA is read for the initial score; it counts for both sides.
                const bool avecInitial = !m.ScoreInitialA.isEmpty();
                const int initial = ValeurScore(m.ScoreInitialA);
                int pour = propre, contre = adverse;
                // With TypeScores 2, a final score of 2-1 and an initial score of 1, the team gets
                // 3 for and 2 against.
                if (TypeScores == 1 && NulsSeulement != 0) {
                    pour = contre = initial;
                } else if (TypeScores == 1 && avecInitial) {
                    pour = contre = initial;
                } else if (TypeScores == 2 && avecInitial) {
                    pour = initial + propre;
                    contre = initial + adverse;
                }
                cumuler(cumul.pour, pour);
                cumuler(cumul.contre, contre);
            });
        }
    }
    if (retire)
        cumul = CumulButs{-1, -1, true};
    CumulParticulier1 = cumul.pour;
    CumulParticulier2 = cumul.contre;
    return cumul;
}

bool ChercherEquipe(QString& Nom)
{
    Nom = TexteUtile(Nom).toUpper();
    const QString cherche = Nom;
    const bool trouve = parcourirEquipes([&](int) {
        return TexteUtile(TamponLigneClassement.NomEquipe).toUpper() == cherche;
    });
    // When nothing matches, the buffer still holds the last record read, so the number is set to 0
    // instead of taken from it.
    NumeroEquipeCourante = trouve ? TamponLigneClassement.NumeroEquipe : qint16(0);
    return trouve;
}

bool ChercherNumeroEquipe(qint16 Numero)
{
    int position = 0;
    const bool trouve = parcourirEquipes([&](int i) {
        // The position is recorded before the test, so it is the matching record's index when the
        // search stops.
        position = i;
        return TamponLigneClassement.NumeroEquipe == Numero;
    });
    PositionEquipeTrouvee = trouve ? static_cast<qint16>(position) : qint16(0);
    return trouve;
}
