#pragma once

// The competition of the team report's tests: mode 1, three groups of four
// with every group match played and the cards and challenge points of the
// teams in their records; the two final phases are written by each test.
//
// Group 1: Anvers W2 D1 L0 (5-2), Caen W1 D2 (3-2), Bruges W1 L2 (5-4),
// Dijon D1 L2 (0-5). Group 2: Lens, Lyon, Metz, Nice. Group 3: Rennes,
// Sedan, Tours, Vannes.
// Red cards: Bruges 2, Caen 1, Lens 1, Anvers none. Yellow cards: Anvers
// and Bruges 3 (third of group 1 together, tenth of all together), Caen 1,
// Lens 2, Lyon 5. White cards: none. Fair-play: Bruges 15, Anvers and
// Caen 12, Lens 20. Best team: Anvers 5, Lens 5.

#include "standings/EssaisClassements.h"

#include "core/PhaseGardee.h"

#include <QVector>

namespace essais {

struct Cartes
{
    int rouges = 0, jaunes = 0, fairPlay = 0, meilleure = 0;
};

inline LigneClassement equipeAvecCartes(const QString& nom, int groupe, Cartes c)
{
    LigneClassement l = equipe(nom, groupe);
    l.CartonsRouges() = c.rouges;
    l.CartonsJaunes() = c.jaunes;
    l.PtsFairPlay() = c.fairPlay;
    l.PtsMeilleureEquipe() = c.meilleure;
    return l;
}

class CompetitionBilan
{
public:
    explicit CompetitionBilan(int mode = 1) : c(mode, 3, 4, 6)
    {
        ecrireEquipes(c, 1, {equipeAvecCartes("Anvers", 1, {0, 3, 12, 5}), equipeAvecCartes("Bruges", 1, {2, 3, 15, 0}),
                             equipeAvecCartes("Caen", 1, {1, 1, 12, 0}), equipeAvecCartes("Dijon", 1, {})});
        ecrireEquipes(c, 2, {equipeAvecCartes("Lens", 2, {1, 2, 20, 5}), equipeAvecCartes("Lyon", 2, {0, 5, 0, 0}),
                             equipeAvecCartes("Metz", 2, {}), equipeAvecCartes("Nice", 2, {})});
        groupe1 = {match("Anvers", "Bruges", "2", "1"), match("Caen", "Dijon", "0", "0"),
                   match("Anvers", "Caen", "1", "1"),   match("Bruges", "Dijon", "3", "0"),
                   match("Anvers", "Dijon", "2", "0"),  match("Bruges", "Caen", "1", "2")};
        ecrireMatchs(c, 1, groupe1);
        ecrireMatchs(c, 2, {match("Lens", "Lyon", "1", "0"), match("Metz", "Nice", "2", "2"),
                            match("Lens", "Metz", "0", "1"), match("Lyon", "Nice", "1", "1"),
                            match("Lens", "Nice", "3", "0"), match("Lyon", "Metz", "0", "2")});
        ecrireEquipes(c, 3, {equipe("Rennes", 3), equipe("Sedan", 3), equipe("Tours", 3), equipe("Vannes", 3)});
        ecrireMatchs(c, 3, {match("Rennes", "Sedan", "1", "0"), match("Tours", "Vannes", "2", "1"),
                            match("Rennes", "Tours", "0", "0"), match("Sedan", "Vannes", "1", "1"),
                            match("Rennes", "Vannes", "2", "2"), match("Sedan", "Tours", "0", "3")});
    }

    // The first final phase of mode 1 (phase 4), every match played: Anvers
    // beats Metz.
    void premierePhaseFinale() const
    {
        ecrireMatchs(c, 4, {match("Anvers", "Metz", "2", "0"), match("Lens", "Caen", "3", "1"),
                            match("Bruges", "Lyon", "0", "1"), match("Dijon", "Nice", "1", "1")});
    }

    // The placement matches (phase 5, numbered 7, 5, 3, 1): the final,
    // Anvers against Lens, won 4-3 on penalties after 1-1, unless another is
    // given.
    void placements(const FicheMatch& finale = placement(1, "Anvers", "Lens", "4", "3", "1", "1"),
                    const FicheMatch& troisieme = placement(3, "Caen", "Lyon", "2", "0"),
                    const FicheMatch& cinquieme = placement(5, "Bruges", "Metz", "1", "0"),
                    const FicheMatch& septieme = placement(7, "Dijon", "Nice", "0", "3")) const
    {
        ecrireMatchs(c, 5, {septieme, cinquieme, troisieme, finale});
    }

    // Opens the competition with group `groupe` current.
    bool ouvrirSur(int groupe = 1) const
    {
        if (!ouvrir())
            return false;
        // As the match grid sets it when it opens.
        NbMatchsGroupe = 6;
        OuvrirPhase(groupe);
        return true;
    }

    CompetitionEssai c;
    QVector<FicheMatch> groupe1;
};

} // namespace essais
