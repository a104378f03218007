#pragma once

// A phase is read or changed by its number: the procedures below open the
// phase, act, and put back the phase that was open, whatever happens. Only
// a screen that shows a phase sets GroupeCourant itself.
//
//     ChangerMatchs(p, [](int r, FicheMatch& f) { f.NumeroMatch() = qint16(qMin(r, 32767)); });

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"

#include <QtGlobal>

#include <climits>
#include <utility>

// Keeps the current phase for a scope: on every way out the phase that was
// current (GroupeCourant) is current again with its files open, and the team
// count of the group opened last is what it was.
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

// Phase `phase` open for the scope (its match file, and its team file for a
// group); the phase open before comes back on every way out.
class PhaseOuverte
{
public:
    explicit PhaseOuverte(int phase) { OuvrirPhase(phase); }

private:
    PhaseGardee m_garde;
};

// Each match record of phase `phase` in record order, at most `nombreMax`:
// f(r, fiche).
template <class F> void LireMatchs(int phase, F&& f, qint64 nombreMax = LLONG_MAX)
{
    PhaseOuverte ouverte(phase);
    const qint64 n = qMin(nombreMax, Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
    for (qint64 r = 1; r <= n; ++r) {
        FicheMatch fiche;
        Fichiers::Lire(NumeroFichier::Groupe, r, fiche);
        f(static_cast<int>(r), std::as_const(fiche));
    }
}

// The same, each record written back as f leaves it.
template <class F> void ChangerMatchs(int phase, F&& f, qint64 nombreMax = LLONG_MAX)
{
    PhaseOuverte ouverte(phase);
    const qint64 n = qMin(nombreMax, Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
    for (qint64 r = 1; r <= n; ++r) {
        FicheMatch fiche;
        Fichiers::Lire(NumeroFichier::Groupe, r, fiche);
        f(static_cast<int>(r), fiche);
        Fichiers::Ecrire(NumeroFichier::Groupe, r, fiche);
    }
}

// Each team record of group `groupe` in record order: f(r, ligne).
template <class F> void LireEquipes(int groupe, F&& f)
{
    PhaseOuverte ouverte(groupe);
    const int n = NbEquipesGroupe;
    for (int r = 1; r <= n; ++r) {
        LigneClassement ligne;
        Fichiers::Lire(NumeroFichier::Classe, r, ligne);
        f(r, std::as_const(ligne));
    }
}

// The same, each record written back as f leaves it.
template <class F> void ChangerEquipes(int groupe, F&& f)
{
    PhaseOuverte ouverte(groupe);
    const int n = NbEquipesGroupe;
    for (int r = 1; r <= n; ++r) {
        LigneClassement ligne;
        Fichiers::Lire(NumeroFichier::Classe, r, ligne);
        f(r, ligne);
        Fichiers::Ecrire(NumeroFichier::Classe, r, ligne);
    }
}
