#pragma once

// The general classification of the competition: the final order of the
// teams as far as the placement matches of the final phases decide it. Row
// r is place r; each placement match fills the two rows of the places it
// decides, the winner first, with its score (column 4), the drawn score of a
// match decided on penalties (column 5) and, for a match not yet decided or
// lost by general forfeit, a text in both rows.
//
// These procedures need no window: the screen `classg` shows their table,
// and the team report and the honours boards read it directly. They write
// nothing to any file.

#include <QString>
#include <QVector>

#include <array>

// One row of the classification (row r is place r).
struct LigneGenerale
{
    QString niveau;     // column 1: the place within the level (finals by levels)
    QString place;      // column 2: the place in the competition
    QString equipe;     // column 3: the team's name blank-padded to 35, or the text of an open match
    QString score;      // column 4: the score of the placement match
    QString scoreNul;   // column 5: the drawn score of a match decided on penalties
    bool masquee = false;
};

// A level's block of rows and its label (finals by levels).
struct BlocNiveau
{
    int niveau = 0;         // 1..5
    int premiereLigne = 0;  // 2G(k - 1) + 1
    int nombreLignes = 0;   // 2G
    qint32 couleur = 0;     // light green for odd levels, light yellow for even ones
};

struct TableGenerale
{
    int MaxRows = 0;                    // the number of places
    QVector<LigneGenerale> lignes;      // row r is lignes[r - 1]
    // Placement matches: column 4 and 5 cells of rows r and r + 1 are one.
    QVector<int> paires;                // the first row r of each pair
    // Column 3 of rows r and r + 1 joined (an open match or a general forfeit).
    QVector<int> joints;
    int matchsOuverts = 0;              // not played, drawn without a shoot-out, or general forfeit
    bool provisoire = false;            // the label "Classement Provisoire" is shown
    QString texteProvisoire;            // its text
    QString titre;                      // the window caption
    bool parNiveaux = false;            // finals by levels: column 1 shown, empty rows hidden
    int nombreNiveaux = 0;              // the levels of the competition (at most 5 are shown)
    QVector<BlocNiveau> niveaux;        // the level labels
};

// The number of places: the teams of every group, from their team files
// (the groups times the teams of the group opened last when none is read).
int NombrePlaces();

// Modes 1, 2 and 5 (and the team report in the other modes): the placement
// matches of the phase whose match file is open (file 3). In mode 5 the two
// semi-finals (records 1 and 2) are passed over and the following records
// fill the rows from the last two places upwards; otherwise a match fills
// the rows from its match number on.
TableGenerale ClassementDesPlaces();

// Mode 3: the levels one below the other, level k being phase NbGroupes + k;
// `coches` says which of levels 1 to 5 are shown.
TableGenerale ClassementParNiveaux(const std::array<bool, 5>& coches = {true, true, true, true, true});

// Mode 7: every match of the free final phases whose places text reads
// "a et b" puts its winner on row a and its loser on row b.
TableGenerale ClassementLibre();

// The classification of the open competition by its mode, as the screen
// shows it when it opens: mode 7 the free phases, mode 3 every level, modes
// 1 and 2 the last final phase, mode 5 its final phase; the cups (modes 4
// and 6) have none and give the empty rows. The current phase is the same
// afterwards.
TableGenerale ClassementGeneralDuTournoi();

// Whether a final phase exists to classify (the refusal of the match grid's
// command otherwise): counts the phase files.
bool PhasesFinalesPresentes();
