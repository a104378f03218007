#pragma once

// Return legs. A phase played over two legs is one match file: records 1..n
// hold the first legs and record n + i the return leg of match i, with the
// same teams named the other way round and the match number n + i.

// Writes the return legs of the open phase (file 3) from its n =
// NbMatchsAller first legs. When the file holds only the first legs, the
// return legs are appended blank (no time, score, shoot-out flag...). When
// they exist already, each gets the teams and origins of its first leg
// crosswise and its number again, and keeps everything else (scores
// included). 0 does nothing.
void CreerMatchsRetour(int NbMatchsAller);

// Switches every group of the preliminary phase to two legs (Choix 1) or one
// (Choix 0). A group whose file holds neither shape is left as it is. When a
// group changed, ParametresModifies is raised and option slot 18 is written
// with the choice (TamponParametres takes it once it is written). All or
// nothing: when a write fails, the groups already changed get their records
// back and the error is thrown. The phase that was current is open again on
// return.
void PasserEnAllerRetour(int Choix);

// Rebuilds the return legs of every cup round from its first legs: a round
// holding its return legs is cut back to its first legs, then the rounds
// whose option (slots 45..51) is 1 get fresh return legs. The last cup round
// stays the current phase.
void RefaireMatchsRetourPhases();

// Every final phase (G + 1 .. NbFichiersGroupes) gets the return leg of each
// of its matches after them: each call doubles them. The phase current on
// entry is open again on return.
void DeuxRencontresPH();
