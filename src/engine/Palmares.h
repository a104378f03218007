#pragma once

// The honours boards of a competition: the board ("Palmarès") of nine
// rubrics of three places, and the total view, where the final ranking and
// fourteen team and player rankings stand side by side.
//
// These procedures need no window: they call the team rankings, the general
// classification and the player rankings and return the tables the screens
// "Palma" and "PalmaTotal" show. They write no file, except the standings of
// the groups, computed again before the team rankings as the rankings
// window does when it opens; the current phase is the same afterwards.

#include "core/Enregistrements.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// ---- Cup ties ----------------------------------------------------------------------------

// Who won the tie of a cup phase: one match, or two legs in which the same
// teams meet again with home and away swapped. Names are the usable texts in
// capitals; `vainqueur` is empty when no winner is found, `autre` is then the
// first-named team.
struct Confrontation
{
    QString vainqueur;
    QString autre;
};

// The tie decided from the phase's records in file order. Only the first
// decides, unless there are exactly two and the second is the return leg:
// aggregate goals, then away goals, then the first leg's winner. A return
// leg decided on penalties ("P") counts its scores at the end of play; its
// final scores (the shoot-out) decide only when aggregate and away goals are
// level.
Confrontation DeciderConfrontation(const QVector<FicheMatch>& matchs);

// The tie of phase `phase` read from its match file. A phase without a match
// file has no winner, and nothing is created.
Confrontation Vainqueur2Matchs(int phase);

// ---- The honours board -------------------------------------------------------------------

// The board's grid: four columns, fourteen rows. Row 1 holds the title,
// rows 3, 7 and 11 the rubric titles, column 1 of the place rows the
// places; the result cells are columns 2 to 4 of the nine place rows.
namespace Podium {
constexpr int Colonnes = 4;
constexpr int Lignes = 14;
constexpr std::array<int, 9> LignesPlaces = {4, 5, 6, 8, 9, 10, 12, 13, 14};
constexpr std::array<int, 3> LignesTitres = {3, 7, 11};
}

// The rubric titles of the board, by title row and column 2 to 4.
QString TitreRubriquePodium(int ligne, int colonne);
// "Palmarès   -  " and the competition's name.
QString TitrePodium(const QString& competition);

// What the team rubrics count: the score mode (0 final scores, 1 initial,
// 2 both) and the drawn matches only.
struct OptionsPodium
{
    int modeScores = 0;
    bool nulsSeulement = false;
    QString texteNonServi;       // written where a rubric cannot be filled
};

// One result cell of the board.
struct CellulePodium
{
    bool remplie = false;        // the fill wrote this cell
    QString texte;
    bool exAequo = false;        // the tie colour
};

struct TablePodium
{
    // cellules[c][r] for column 1..4 and row 1..14 (index 0 unused).
    std::array<std::array<CellulePodium, Podium::Lignes + 1>, Podium::Colonnes + 1> cellules{};
    bool sansPhaseFinale = false;    // the final ranking could not be filled

    CellulePodium& cellule(int c, int r) { return cellules[c][r]; }
    const CellulePodium& cellule(int c, int r) const { return cellules[c][r]; }
};

// Everything the board can determine: the final ranking by the competition's
// mode (cup final and third-place match, or the general classification), the
// attack and defence rankings, the two team challenges and the three player
// rubrics.
TablePodium RemplirPodium(const OptionsPodium& options);

// The attack and defence rubrics alone (rows 4 to 6 of columns 3 and 4),
// written as the rankings give them: an empty name stays empty.
TablePodium RubriquesButsPodium(const OptionsPodium& options);

// ---- The total view ------------------------------------------------------------------------

// The fourteen rubrics in column order: seven team rankings (a name and a
// total column each, from column 3) and seven player rankings (a name, a
// total and a team column each, from column 17).
struct RubriqueTotale
{
    bool joueurs = false;
    int statistique = 0;     // the team statistic (Theme::) or the player theme (ThemeJoueurs::)
    int colonne = 0;         // the name column; the total column follows
    QString titre1, titre2;  // the two lines of its title
};
const std::array<RubriqueTotale, 14>& RubriquesTotales();

namespace VueTotale {
constexpr int Colonnes = 37;
constexpr int PremiereColonneJoueurs = 17;
// The total columns, rubric by rubric.
constexpr std::array<int, 14> ColonnesTotal = {4, 6, 8, 10, 12, 14, 16, 18, 21, 24, 27, 30, 33, 36};
// Column 2 and the 21 text columns (names, and the teams of the player rubrics).
constexpr std::array<int, 22> ColonnesTexte = {2,  3,  5,  7,  9,  11, 13, 15, 17, 19, 20,
                                               22, 23, 25, 26, 28, 29, 31, 32, 34, 35, 37};
}

struct OptionsVueTotale
{
    int modeScores = 0;
    bool nulsSeulement = false;
    bool toutesEquipes = true;    // team rubrics: every team, else only figures above 0
    bool tousJoueurs = true;      // player rubrics: every player, else only figures above 0
};

// One place of the final ranking: a team, or the match that will decide it
// ("A contre B  (NJ)"), shown small and dark red.
struct PlaceTotale
{
    QString texte;
    bool nonJoue = false;
};

// One entry of a rubric: its name and a player's team as indices into the
// table's lists, so that the 63 000 entries of a large competition copy no
// text.
struct EntreeTotale
{
    int nom = 0;             // TableTotale::noms (a team rubric) or ::joueurs (a player rubric)
    qint32 valeur = 0;
    int equipe = -1;         // a player's team: TableTotale::equipes; -1 for a team rubric
};

struct TableTotale
{
    QVector<PlaceTotale> classement;                  // row r is place r
    std::array<QVector<EntreeTotale>, 14> rubriques;  // in ranking order
    QStringList noms;        // the names of the team rubrics
    QStringList joueurs;     // the names of the players (shared with the rankings' decoding)
    QStringList equipes;     // the players' teams

    // The name, the total and a player's team (empty for a team rubric) of
    // entry k of rubric i.
    const QString& nom(int i, int k) const;
    qint32 valeur(int i, int k) const { return rubriques[i][k].valeur; }
    QString equipe(int i, int k) const;
    // The last row holding data in any column.
    int nombreLignes() const;
};

// The whole view. The player rubrics list every name: the option "Afficher
// tous les noms" of the player rankings is stored on (slot 20 of the
// competition's options) as the rankings window does when it is ticked.
TableTotale RemplirVueTotale(const OptionsVueTotale& options);

// The final ranking's text of a place as the general classification writes
// it: a match not played reads "A contre B  (NJ)".
PlaceTotale PlaceDuClassement(const QString& texteClassement);
