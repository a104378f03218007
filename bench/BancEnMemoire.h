#pragma once

// Every group of the open competition read once into memory (its team
// records and its matches), and the standings computed and ordered on
// them: the floor the benchmarks with record I/O compare themselves to.

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Classement.h"
#include "engine/TriClassement.h"

#include <benchmark/benchmark.h>

#include <functional>

struct GroupeEnMemoire {
    QVector<LigneClassement> lignes;
    QVector<MatchLu> matchs;
};

// Reads groups 1..NbGroupes; group 1 is left open.
inline QVector<GroupeEnMemoire> LireGroupesEnMemoire()
{
    QVector<GroupeEnMemoire> groupes;
    for (int g = 1; g <= NbGroupes; ++g) {
        GroupeCourant = g;
        OuvrirGroupe(0);
        GroupeEnMemoire gr;
        for (int r = 1; r <= NbEquipesGroupe; ++r) {
            LigneClassement l;
            Fichiers::Lire(NumeroFichier::Classe, r, l);
            gr.lignes << l;
        }
        gr.matchs = LireMatchsPhase(NbMatchsGroupe);
        groupes << gr;
    }
    GroupeCourant = 1;
    OuvrirGroupe(0);
    return groupes;
}

// Computes and orders every group in memory; `apres` is given each group
// (from 1), its computed teams and their order.
inline void ClasserEnMemoire(
    const QVector<GroupeEnMemoire>& groupes,
    const std::function<void(int, const QVector<LigneClassement>&, const QVector<LigneCles>&)>& apres = {})
{
    ReglesClassement regles;
    Fichiers::Lire(NumeroFichier::Points, 1, regles.bareme);
    regles.bonus = TamponPointsBonus;
    std::array<qint16, 16> colonnes{};
    std::array<QString, 16> sens;
    for (int g = 0; g < groupes.size(); ++g) {
        QVector<LigneClassement> lignes = groupes[g].lignes;
        CalculerLignes(lignes, groupes[g].matchs, regles);
        QVector<LigneCles> cles = ConstruireClesTri(lignes, TamponAgencement, false, colonnes, sens);
        TrierLignesCles(cles, sens);
        if (apres)
            apres(g + 1, lignes, cles);
        benchmark::DoNotOptimize(cles.data());
    }
}
