#pragma once

// Deleting the last final phase and exchanging two levels, from the phase
// list of the match grid (Delete key, right click, Ctrl + click in mode 3;
// the free-phase screen of mode 7 deletes through the same procedure).
// The phase acted on is the selected entry's phase number.

class EcranPhases;

// Deletes the final phase selected, which must be the last phase file,
// after confirmation; refused on a locked competition and on a group. In
// mode 7 the phase's record of DiversP goes too.
void SupprimerDernierePhase(EcranPhases& ecran);

// Mode 3: gives the level selected the rank typed by the user by exchanging
// the two level files and their semi-final choices. Everything is checked
// before anything changes; a failure part-way puts the files and the
// choices back as they were.
void PermuterNiveaux(EcranPhases& ecran);
