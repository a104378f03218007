#pragma once

// The final phases of a "Compétition libre", which the organiser defines
// one by one: their list (DiversP), their matches with the origin of each
// side (a place in a group, the winner or the loser of a match of a free
// phase), and the update that turns those origins into teams once results
// exist. Free phase k is record k of DiversP and the phase NbGroupes + k.
//
// Everything here works on the open competition's files, opened by path;
// the questions and messages go through the dialogs facade, so the update
// also runs with no window shown (from the match grid's menu).

#include "core/PhasesLibres.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The match grid lists the phase files up to this number.
constexpr int DernierePhaseListee = 50;
// A phase holds at most as many teams as a competition.
constexpr int MaxEquipesPhaseLibre = 150;

inline const QString TexteSansObjet = QStringLiteral("Sans objet");
inline const QString TextePhasePreliminaire = QStringLiteral("Phase préliminaire");

// ---- The list of phases ------------------------------------------------------------------

// Opens DiversP as file 19 (created when missing).
void OuvrirDiversP();
// Every record of DiversP (file 19 opened on it); none while no free phase
// has its match file (the records left are stale).
QVector<FichePhaseLibre> LirePhasesLibres();
// Whether free phase k has its match file.
bool PhaseLibreExiste(int k);
// When no free phase has its match file, DiversP goes, so that the list
// starts empty and stale records vanish; then it is opened as file 19. A
// competition that is locked or only read keeps the file (its list starts
// empty all the same).
void PreparerDiversP();

// A row of the phase list as typed: number, name, number of teams.
struct PhaseLibreSaisie
{
    QString numero;
    QString nom;
    QString equipes;
};

// The first faulty row (from 1), 0 when every row is sound. A row is sound
// when its number is its row number (phases follow each other without gap
// and the match grid lists phase NbGroupes + number, at most 50), its name
// is not empty and its team count lies between 2 and 150.
int PhaseLibreFautive(const QVector<PhaseLibreSaisie>& lignes);
// The message naming that row.
QString MessagePhaseLibreFautive(int ligne);
// Writes the name of each row into its record of DiversP (the other fields
// as read), and, for a phase without match file, its team count and its
// Int(n / 2) blank matches: numbered from 1, "Sans objet", no origin, the
// source phase the previous one (the preliminary phase for phase 1). The
// rows must be sound; nothing asks. The stale records of a DiversP with no
// free phase go first. Failures pass to the caller.
void EcrirePhasesLibres(const QVector<PhaseLibreSaisie>& lignes);

// ---- Origins -----------------------------------------------------------------------------

enum class GenreOrigine { Vide, Place, Vainqueur, Perdant, Inconnue };

// An origin text read: p & "° Gr " & g (place p of group g), "V - " & n
// or "P - " & n (winner or loser of match n), empty. Numbers are read
// whole.
struct Origine
{
    GenreOrigine genre = GenreOrigine::Vide;
    int place = 0;
    int groupe = 0;
    int match = 0;
};
Origine LireOrigine(const QString& texte);

// An origin as typed, in its written form ("2gr3" gives "2° Gr 3", "v 7"
// "V - 7", "p-4" "P - 4"; a "P" or "V" keeps only what follows it).
QString NormaliserOrigine(const QString& texte);

// The places a match decides as typed: "5 6" and "5et6" give "5 et 6"
// (Paire), a text without blank nor "et" gives "Sans objet", a text with
// both stays as typed (Inchange).
enum class GenrePlaces { Inchange, Paire, SansObjet };
QString NormaliserPlaces(const QString& texte, GenrePlaces& genre);
bool EstSansObjet(const QString& places);

// A side names a group place without the preliminary phase as its source
// (source 0), or the reverse.
bool OrigineIncoherente(const QString& origine, int source);

// The sources a side can name: the preliminary phase, then the free
// phases whose match file exists, by name.
QStringList SourcesPhasesLibres();

// ---- The matches of a phase --------------------------------------------------------------

struct MatchLibre
{
    int enregistrement = 0;   // the record the match was read from, 0 for a new one
    qint16 numero = 0;
    QString places;
    QString origineA;
    int sourceA = 0;          // 0 the preliminary phase, j free phase j
    QString origineB;
    int sourceB = 0;
    QString equipeA;          // the teams the last update wrote
    QString equipeB;
};

// The matches of free phase k in record order (none without match file).
// The team of a side is given only when it differs from its origin.
QVector<MatchLibre> LireMatchsLibres(int k);
// The first row (from 1) whose origins and sources disagree, 0 when none.
int MatchLibreFautif(const QVector<MatchLibre>& matchs);
QString MessageMatchLibreFautif(int ligne);
// Rewrites the match file of phase k from the rows: row c is the record
// the row was read from (its teams, scores, officials... follow it) with
// the row's number, places, origins and sources; the file is written whole
// beside the old one, then put in its place. Nothing asks.
void EcrireMatchsLibres(int k, const QVector<MatchLibre>& matchs);
// The save of the window: the lock guard (on No nothing is written), the
// warning naming an inconsistent row (the rows are saved all the same),
// then the writing. False when nothing was written.
bool EnregistrerMatchsLibres(int k, const QVector<MatchLibre>& matchs);

// ---- Resolving the teams -----------------------------------------------------------------

// Writes into every match of phase k the teams its origins give now (a
// group's standings computed on the spot, the winner or loser of a played
// match), the origin itself while it is not decided (or when `canevas`,
// the layout only, is asked), nothing when it cannot be resolved. The four
// scores are written back as their usable texts. Phase NbGroupes + k is
// open at the end.
void ResoudreEquipesLibres(int k, bool canevas);

// The update command: with a match whose places, origins or sources are
// missing, the message saying so and nothing written; otherwise the save
// (EnregistrerMatchsLibres) and the teams resolved. False when nothing was
// written. `k` below 1, or a phase without match file, writes nothing and
// says the final phases are to be set up first.
bool ActualiserPhaseLibre(int k, const QVector<MatchLibre>& matchs, bool canevas);
// The same on the matches as the file holds them, for the match grid's
// menu: no window is shown.
bool ActualiserPhaseLibre(int k);
