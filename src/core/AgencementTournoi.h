#pragma once

// "Agencement du Tournoi" (file 5): record 1 holds the ranking criteria,
// records 2..11 the default layouts of the final phases of modes 1 to 3.

#include <QString>
#include <QStringList>

// The fifteen criterion names and their default directions, in default order.
const QStringList& NomsCriteres();
const QStringList& SensCriteres();

// Opens the file of the open competition as file 5, creating it with every
// default when it is empty, repairs record 1 and leaves it in
// TamponAgencement. Failures pass to the caller.
void OuvrirAgencement();

// Puts the default criteria, directions and flags back into record 1
// (file 5 open) and leaves record 1 in TamponAgencement.
void ReinitialiserCriteres();

// The default layouts, from NbGroupes and NbEquipesGroupe (file 5 open):
// records 2 and 3 (mode 1), ends with record 1 in the buffer.
void AgencerDemiFinales();
// Records 4 to 6 (mode 2); nothing for T <= 0 or mode 7. May show the notice
// of an irregular third phase. Ends with record 6 in the buffer.
void AgencerNiveaux();
// The level records 7 onwards (mode 3), one per level; ends with the last
// level record in the buffer.
void AgencerCoupe();
