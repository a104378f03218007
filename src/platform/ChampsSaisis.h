#pragma once

// What a user may type into a field of the data files, declared once for
// the field: every screen that types the field into a grid column takes
// its rule from here, so a field keeps one length and one range wherever
// it is typed (the match grid, the custom grid, the officials window, the
// query listing, the lists of names, the squads and the players' screens).

#include "platform/Grille.h"

enum class ChampSaisi {
    Score,         // a score of a match: three characters, a number or a forfeit
    Horaire,       // the time of a match
    DateMatch,     // the date of a match
    NomOfficiel,   // the referee, the delegate, an assessor of a match
    Terrain,       // the pitch of a match
    Sanction,      // the cards and penalties of a match
    NomListe,      // a name of the predefined lists (referees, pitches, delegates)
    NomJoueur,     // a player's name in the player files
    Licence,       // a player's licence number
    CompteClub,    // a count of a club card: staff, players, people to house (16-bit)
    MontantClub,   // an amount of a club card: the fee, what was paid (single precision, two decimals)
};

RegleSaisie RegleDuChamp(ChampSaisi c);

// The cell of a date: the date cell with its short form "dd/mm/yyyy".
FormatCellule CelluleDate();

// The cells of `p` hold field `c`: its rule, and for a date the date cell.
void DeclarerChamp(Grille& g, const Plage& p, ChampSaisi c);
inline void DeclarerChamp(Grille& g, int col, ChampSaisi c)
{
    DeclarerChamp(g, Plage::colonne(col), c);
}
