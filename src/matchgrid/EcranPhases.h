#pragma once

// What the final-phase commands of the match grid (update, levels, reset,
// deletion and exchange of phases) use of the screen: its grid G1, its
// phase list lm, its fills and its saving. The match grid implements it;
// the procedures themselves stay plain functions on the shared state, the
// files and this interface.
//
// Phases are always chosen in the list by their phase number (the entry's
// item data), never by their position: in a cup without a third-place
// match, positions and phase numbers part ways.

#include <QString>

class Grille;

class EcranPhases
{
public:
    virtual ~EcranPhases() = default;

    // The screen is still open. The boxes a command shows run events, and
    // the screen may be closed meanwhile: a command stops there, and uses
    // nothing else of it.
    virtual bool present() const = 0;

    // The match grid G1, showing the phase GroupeCourant as the last fill
    // left it (columns ColJx, matchgrid/LigneMatch.h): Numero the match
    // number, EquipeA and EquipeB the teams with their qualifier labels as
    // tags, ScoreFinalA and ScoreFinalB the final scores.
    virtual Grille& grille() = 0;

    // Rebuilds the phase list and NbFichiersGroupes.
    virtual void RemplLm() = 0;
    // Selects the entry of phase `phase` (or, when the list has none, the
    // last entry of a lower phase, else the first entry) and shows it, as a
    // click on it does.
    virtual void choisirPhase(int phase) = 0;
    // The phase number of the selected entry, 0 when none is selected.
    virtual int phaseChoisie() const = 0;
    // The text of the entry of phase `phase` ("" when the list has none);
    // the phase number of the last entry (0 when the list is empty).
    virtual QString textePhase(int phase) const = 0;
    virtual int dernierePhaseListee() const = 0;

    // The general fill.
    virtual void Inscr() = 0;

    // Writes every row of the grid into its match record after the lock
    // guard; false when the guard refused and nothing was written.
    virtual bool EnregistrerGrille() = 0;
    // The unsaved-changes question (Effacer: clear the changed flag once the
    // changes are saved or given up). False when they were to be saved and
    // could not be: the grid keeps them, and the command stops.
    virtual bool DemandeEnregistrer(bool Effacer) = 0;
    // Sets the grid's changed flag.
    virtual void definirGrilleModifiee(bool oui) = 0;

    // The phase shown lies after the groups.
    virtual bool phaseFinaleAffichee() const = 0;
};
