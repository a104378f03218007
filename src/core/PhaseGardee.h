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
#include <type_traits>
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

// Records 1 .. n of phase `phase` in record order, the match records (file
// 3, n their count, at most `nombreMax`) or the team records of a group
// (file 1, n = its team count): f(r, fiche), each written back as f leaves
// it when `Ecrire`.
template <class Fiche, bool Ecrire, class F> void ParcourirPhase(int phase, F&& f, qint64 nombreMax = LLONG_MAX)
{
    constexpr bool equipes = std::is_same_v<Fiche, LigneClassement>;
    constexpr int fichier = equipes ? NumeroFichier::Classe : NumeroFichier::Groupe;
    PhaseOuverte ouverte(phase);
    const qint64 n = qMin(nombreMax, equipes ? qint64(NbEquipesGroupe) : Fichiers::NombreEnregistrements(fichier));
    for (qint64 r = 1; r <= n; ++r) {
        Fiche fiche;
        Fichiers::Lire(fichier, r, fiche);
        if constexpr (Ecrire) {
            f(static_cast<int>(r), fiche);
            Fichiers::Ecrire(fichier, r, fiche);
        } else {
            f(static_cast<int>(r), std::as_const(fiche));
        }
    }
}

// Each match record of phase `phase` in record order, at most `nombreMax`:
// f(r, fiche).
template <class F> void LireMatchs(int phase, F&& f, qint64 nombreMax = LLONG_MAX)
{
    ParcourirPhase<FicheMatch, false>(phase, std::forward<F>(f), nombreMax);
}

// The match records of phase `phase` as its file holds them, encoded, read
// at once.
inline QByteArray OctetsDesMatchs(int phase)
{
    const PhaseOuverte ouverte(phase);
    const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
    return n > 0 ? Fichiers::LireBloc(NumeroFichier::Groupe, 1, n) : QByteArray();
}

// The same, each record written back as f leaves it.
template <class F> void ChangerMatchs(int phase, F&& f, qint64 nombreMax = LLONG_MAX)
{
    ParcourirPhase<FicheMatch, true>(phase, std::forward<F>(f), nombreMax);
}

// Each team record of group `groupe` in record order: f(r, ligne).
template <class F> void LireEquipes(int groupe, F&& f)
{
    ParcourirPhase<LigneClassement, false>(groupe, std::forward<F>(f));
}

// The same, each record written back as f leaves it.
template <class F> void ChangerEquipes(int groupe, F&& f)
{
    ParcourirPhase<LigneClassement, true>(groupe, std::forward<F>(f));
}
