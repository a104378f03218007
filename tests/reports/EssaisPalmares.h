#pragma once

// Competitions of the honours boards' tests, written straight to disk as
// they stand after play: a cup of two groups of four with its semi-finals,
// third-place match and final, and a competition of two groups whose final
// phase has an unplayed placement match.

#include "core/Enregistrements.h"
#include "core/Options.h"
#include "core/Etat.h"
#include "players/EssaisJoueurs.h"
#include "standings/EssaisClassements.h"

#include <QString>
#include <QVector>

namespace essais_palmares {

using essais::equipe;
using essais::match;
using essais_joueurs::buteur;
using essais_joueurs::ecrireJoueurs;
using essais_joueurs::Joueur;

inline LigneClassement numerotee(const QString& nom, int groupe, int numero)
{
    LigneClassement l = equipe(nom, groupe);
    l.NumeroEquipe = static_cast<qint16>(numero);
    return l;
}

// Two groups of four: Anvers 5 goals, Bruges 4, Caen 4, the others fewer;
// every team on 0 fair-play points. Team numbers 1 to 8.
inline void ecrireGroupes(const CompetitionEssai& c)
{
    ecrireEquipes(c, 1, {numerotee("Anvers", 1, 1), numerotee("Bruges", 1, 2), numerotee("Charleroi", 1, 3),
                         numerotee("Dinant", 1, 4)});
    ecrireEquipes(c, 2, {numerotee("Caen", 2, 5), numerotee("Dijon", 2, 6), numerotee("Lens", 2, 7),
                         numerotee("Nantes", 2, 8)});
    ecrireMatchs(c, 1, {match("Anvers", "Bruges", "3", "2"), match("Charleroi", "Dinant", "1", "0"),
                        match("Anvers", "Charleroi", "2", "0"), match("Bruges", "Dinant", "2", "0")});
    ecrireMatchs(c, 2, {match("Caen", "Dijon", "4", "1"), match("Lens", "Nantes", "0", "0")});
}

// Players: Anvers has a scorer of 3 and one of 1; Caen a scorer of 2.
inline void ecrireButeurs(const CompetitionEssai& c)
{
    ecrireJoueurs(c, 8, 1, {buteur("Paul Martin", 3), buteur("Luc Petit", 1)}, QStringLiteral("Anvers"));
    ecrireJoueurs(c, 8, 5, {buteur("Marc Durand", 2)}, QStringLiteral("Caen"));
}

// A cup (mode 4): groups 1 and 2, semi-finals phase 3, third-place match
// phase 4, final phase 5.
struct Coupe
{
    CompetitionEssai c{4, 2, 4};

    Coupe()
    {
        ecrireGroupes(c);
        ecrireMatchs(c, 3, {match("Anvers", "Dijon", "2", "0"), match("Caen", "Bruges", "1", "0")});
        ecrireMatchs(c, 4, {match("Dijon", "Bruges", "0", "1")});
        ecrireMatchs(c, 5, {match("Anvers", "Caen", "1", "2")});
        ecrireButeurs(c);
        essais_joueurs::ouvrir();
        NbToursCoupe = 3;
        TamponParametres.fixerEntier(Parametres::MatchTroisiemePlace, 1);
        NbMatchsGroupe = 6;
    }
};

// Mode 1 with two groups of four: a first final phase (3) and the placement
// phase (4) whose match for places 1 and 2 is not played yet; the match
// for places 3 and 4 is.
struct Finales
{
    CompetitionEssai c{1, 2, 4};

    explicit Finales(bool avecFinales = true)
    {
        ecrireGroupes(c);
        if (avecFinales) {
            ecrireMatchs(c, 3, {match("Anvers", "Dijon", "2", "0"), match("Caen", "Bruges", "1", "0")});
            ecrireMatchs(c, 4, {essais::placement(1, "Anvers", "Caen"), essais::placement(3, "Dijon", "Bruges", "0", "1")});
        }
        ecrireButeurs(c);
        essais_joueurs::ouvrir();
        NbMatchsGroupe = 6;
    }
};

} // namespace essais_palmares
