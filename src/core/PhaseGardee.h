#pragma once

// Keeps the current phase for a scope: on every way out the phase that was
// current (GroupeCourant) is current again with its files open, and the team
// count of the group opened last is what it was.

#include "core/Competition.h"
#include "core/Etape.h"
#include "core/Etat.h"

class PhaseGardee
{
public:
    PhaseGardee() : m_groupe(GroupeCourant), m_equipes(NbEquipesGroupe) {}
    ~PhaseGardee()
    {
        GroupeCourant = m_groupe;
        Etape([] { OuvrirGroupe(0); });
        NbEquipesGroupe = m_equipes;
    }
    PhaseGardee(const PhaseGardee&) = delete;
    PhaseGardee& operator=(const PhaseGardee&) = delete;

    int groupe() const { return m_groupe; }

private:
    int m_groupe;
    int m_equipes;
};
