#pragma once

// The rankings of the players by one counter ("themes"): goals, own goals,
// fair-play points, best-player points, yellow, red and white cards,
// juggling and best-goalkeeper points, over one team or over the whole
// competition, with shared places and the two alternating tie colours.
//
// A plain computation on the player files (JoueursButeurs, file 4, and
// JoueursButeurs2, file 11; record = team number) and the groups' team
// files: the window "classbut" shows its table and the honours boards read
// it directly. The files are only read; the current phase is the same
// before and after a call.

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The themes, in the order of the window's list.
namespace ThemeJoueurs {
enum : int {
    Buteurs = 0, ButeursCsc, FairPlay, MeilleursJoueurs, CartonsJaunes, CartonsRouges, CartonsBlancs, Jonglerie,
    MeilleurGardien,
};
constexpr int Nombre = 9;
}

// The nine entries of the list of themes, in order.
const QStringList& NomsThemesJoueurs();
// Own goals and cards rank the fewest first; the others the most first.
bool ThemeCroissant(int theme);
// The header of the value column: "Buts", "Nombre" or "Points" CR LF "ou Notes".
QString EnteteValeurJoueurs(int theme);

struct OptionsClassementJoueurs
{
    int theme = ThemeJoueurs::Buteurs;
    int equipe = 0;            // a team number; 0 for the whole competition
    bool tousLesNoms = false;  // also the players whose counter is 0
};

// One listed player: its place in the lists of its table (the names and
// teams are the table's, shared by every row and made into texts only when
// asked for).
struct LigneJoueur
{
    int joueur = 0;            // an index into TableJoueurs::noms
    int place = 0;             // 0 until placed (a single row is never placed)
    qint16 valeur = 0;
    quint8 couleur = 0;        // tie colour 0 or 1 of its block
    bool sansValeur = false;   // listed with "every name" while its counter is 0
    bool nouveauBloc = false;  // a block of equal values starts here

    QString texteValeur() const { return QString::number(valeur); }
};

struct TableJoueurs
{
    QVector<LigneJoueur> lignes;   // ordered, placed
    qint32 somme = 0;              // the sum of the listed counters
    int avecValeur = 0;            // players listed with a counter other than 0
    int sansValeur = 0;            // players listed with a counter of 0
    QString resume;                // the line under the grid
    QString titre;                 // "Classement "..." du tournoi", or of the team

    // The players read, listed or not (shared, not copied, by the tables of
    // one reading): each one's name without trailing blanks and its team,
    // an index into the teams' usable names and groups (as its team record
    // holds it).
    QStringList noms;
    QVector<int> equipes;
    QStringList nomsEquipes;
    QVector<int> groupes;

    const QString& nom(const LigneJoueur& l) const { return noms.at(l.joueur); }
    const QString& equipe(const LigneJoueur& l) const { return nomsEquipes.at(equipes.at(l.joueur)); }
    int groupe(const LigneJoueur& l) const { return groupes.at(equipes.at(l.joueur)); }
};

// The ranking asked for: rows collected, sorted (value in the theme's
// direction, then name ignoring case), placed, summed and titled. A team
// number below 1 with `equipe` set... is the whole competition.
TableJoueurs ClasserJoueurs(const OptionsClassementJoueurs& options);
// The rankings of several themes over the same players (team `equipe`, or
// the whole competition below 1), the files read once: one table a theme,
// in the order given, each the table of ClasserJoueurs.
QVector<TableJoueurs> ClasserJoueurs(const QVector<int>& themes, int equipe, bool tousLesNoms);

// The same orders without their rows, for a view that lists many rankings
// side by side: every named player of the whole competition once, and for
// each theme the players in its ranking order, as indices into `noms`. The
// players' lists are those the rankings decoded, shared, not copied.
struct OrdresJoueurs
{
    QStringList noms;          // each player's name, as TableJoueurs::noms
    QVector<int> equipes;      // each player's team: an index into nomsEquipes
    QStringList nomsEquipes;   // the teams' names, as TableJoueurs::nomsEquipes
    QVector<std::array<qint16, ThemeJoueurs::Nombre>> compteurs;   // each player's counters, by theme
    QVector<QVector<int>> ordres;   // one a theme, in the order given
};
OrdresJoueurs OrdonnerJoueurs(const QVector<int>& themes, bool tousLesNoms);

// Orders a table's rows as the ranking does: the value in the theme's
// direction, then the name ascending without regard to case (French
// collation).
void TrierJoueurs(TableJoueurs& table, int theme);

// Places of value texts already in order (competition ranking: 1, 2, 2, 4):
// a row whose text differs from the row before starts a block, takes its
// row number as place and the other tie colour. Fewer than two rows are not
// placed (place 0).
struct PlaceJoueur
{
    int place = 0;
    int couleur = 0;
    bool nouveauBloc = false;
};
QVector<PlaceJoueur> PlacerSelonValeurs(const QStringList& textesValeurs);

// The summary line of a ranking.
QString ResumeClassementJoueurs(int theme, qint32 somme, int avecValeur, int sansValeur);
// "Classement " and the theme's title between double quotes; for a team,
// followed at once by its trimmed name and "  (Groupe g)" when g > 0.
QString TitreClassementJoueurs(int theme);
QString TitreClassementJoueurs(int theme, const QString& equipe, int groupe);
