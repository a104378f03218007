#pragma once

// The reset of the final phases (button "Réinitialiser" of the final-phase
// panel): every final phase is written again from its layout, its matches
// showing their qualifier labels in place of team names, and the phase
// files the mode does not use are deleted.

class EcranPhases;

// The last phase of the mode, beyond which phase files are deleted:
// G + 2 (mode 1), G + 3 (mode 2), G + the number of levels (mode 3),
// G + NbToursCoupe (modes 4 and 6), G + 1 (mode 5); 0 in mode 7.
int DernierePhaseReinitialisee();

// Phase G + 1 of modes 1 and 2 from layout record 2 (mode 1) or 4.
void CreatReinit_1();
// Phase G + 2 (mode 1, Rang not read; mode 2 with Rang 2, layout record 5)
// or G + 3 (mode 2 with Rang 3, layout record 6); the last phase of the
// mode numbers its matches by the best place each decides.
void CreatReinit_2(int& Rang);

// The command: asks for confirmation, then the lock guard, deletes the
// surplus phase files (up to Groupe30), rewrites the final phases of the
// mode and shows the phase that was chosen again. Nothing in mode 7.
void ReinitialiserPhasesFinales(EcranPhases& ecran);
