/*
 * Counts the matches still without a result and lists a team's booked players. compter reads the
 * open phase's matches once and tests each one with nonJoue. Each public counter first opens a
 * phase: CompterMatchsSansScore opens every group in turn, and the other two open the phase they
 * were given. So the phase must be open before compter runs. AfficherCartonsEquipe reads the
 * player file directly, through the shared buffer TamponJoueursEquipe.
 */
#include "engine/Comptages.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "engine/Phases.h"

namespace {

bool nonJoue(const MatchLu& m)
{
    const QString fg = QStringLiteral("FG");
    // "FG" on either side settles the match even when the other score is empty. Otherwise one
    // empty score is enough to count the match as not played.
    return m.ScoreFinalA != fg && m.ScoreFinalB != fg && (m.ScoreFinalA.isEmpty() || m.ScoreFinalB.isEmpty());
}

// The matches not played among matches debut..fin of the open phase.
int compter(int debut, int fin)
{
    if (fin < debut)
        return 0;
    // The match list is read once, up to `fin`, and then indexed from 0, so match m is matchs[m -
    // 1].
    const QVector<MatchLu> matchs = LireMatchsPhase(fin);
    int n = 0;
    // A `debut` of 0 or less is raised to 1, so index 0 is the lowest one read.
    for (int m = std::max(debut, 1); m <= fin; ++m)
        if (nonJoue(matchs[m - 1]))
            ++n;
    return n;
}

} // namespace

int CompterMatchsSansScore()
{
    const PhaseGardee garde;
    int total = 0;
    for (int g = 1; g <= NbGroupes; ++g) {
        // Each group's phase is opened in turn, and its matches 1..NbMatchsGroupe are added to the
        // total.
        OuvrirPhase(g);
        total += compter(1, NbMatchsGroupe);
    }
    return total;
}

int CompterMatchsSansScoreGroupe(int Numero, int Tranche)
{
    const PhaseOuverte ouverte(Numero);
    // CompteurTemp is set before the phase is checked, so it is updated either way. Example: with
    // NbGroupes = 4 and Tranche = 2, the slice is matches 5..8 and CompteurTemp = 8. When the
    // phase has no file, 8 is returned.
    CompteurTemp = Tranche * NbGroupes;
    return PhaseExiste(GroupeCourant) ? compter((Tranche - 1) * NbGroupes + 1, CompteurTemp) : CompteurTemp;
}

int CompterMatchsGroupe(int Numero)
{
    // Final phases follow the groups. With NbGroupes = 8, Numero 1 is phase 9.
    const int phase = NbGroupes + Numero;
    if (!PhaseExiste(phase))
        return NbMatchsGroupe;
    const PhaseOuverte ouverte(phase);
    return compter(1, NombreMatchsPhase());
}

void AfficherCartonsEquipe(const QString& NomEquipe)
{
    const QString cherche = TexteUtile(NomEquipe).toUpper();
    const QString crlf = QStringLiteral("\r\n");
    QString liste;
    const int equipes = NbEquipesGroupe * NbGroupes;
    // Team records 1..NbEquipesGroupe × NbGroupes are scanned. The first record whose upper-cased
    // name matches is listed, and the break stops the scan there.
    for (int n = 1; n <= equipes; ++n) {
        Fichiers::Lire(NumeroFichier::JoueursButeurs, n, TamponJoueursEquipe);
        if (TexteUtile(TamponJoueursEquipe.NomEquipe).toUpper() != cherche)
            continue;
        const JoueursEquipe& j = TamponJoueursEquipe;
        for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
            const QString joueur = TexteUtile(j.Joueur[i]);
            // A player with both yellow and red cards gets two lines.
            if (j.CartonsJaunes[i] != 0)
                liste += joueur + QStringLiteral("  -  ") + QString::number(j.CartonsJaunes[i])
                         + QStringLiteral(" Carton(s) jaune(s)   ") + crlf;
            if (j.CartonsRouges[i] != 0)
                liste += joueur + QStringLiteral("  -  ") + QString::number(j.CartonsRouges[i])
                         + QStringLiteral(" Carton(s) Rouge(s)   ") + crlf;
        }
        break;
    }
    if (liste.isEmpty())
        liste = QStringLiteral("Aucun carton trouvé pour cette équipe.") + crlf;
    MsgBox(liste, Icone::Information, Boutons::Ok, NomEquipe);
}
