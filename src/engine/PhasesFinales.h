#pragma once

// The final phases before and after their teams are known: the qualifier
// labels read at their fixed character positions, the side that goes on
// from the scores of a match or of a tie, and the writing of a phase's
// labels from "Agencement du Tournoi" (file 5), shared by the creation of a
// competition and by the match grid's reset.
//
// A label is read only through fixed positions:
//   place in a group   place = characters 1-2, group = the last 2 characters
//                      ("1° du Groupe 2", "2 Gr 12");
//   winner or loser    character 1 exactly "V" or "P", match number = the
//                      last 2 characters ("V - 105" is match 5);
//   rank by place      character 1 ("3ème des 1er", mode 5).
// So no place, group or match above 99 can be named.

#include "core/Dialogues.h"
#include "core/Enregistrements.h"

#include <QString>
#include <QVector>

#include <functional>

// The number a piece of label gives: blanks ignored, the digits up to the
// first other character, 0 when there is none.
int NombreEtiquette(const QString& morceau);

struct PlaceDansGroupe
{
    int place = 0;
    int groupe = 0;
};
PlaceDansGroupe LirePlaceDansGroupe(const QString& etiquette);

enum class IssueMatch { Aucune, Vainqueur, Perdant };
struct ResultatDeMatch
{
    IssueMatch issue = IssueMatch::Aucune;
    int match = 0;
};
ResultatDeMatch LireResultatDeMatch(const QString& etiquette);

int LireRang(const QString& etiquette);

// The side of a match that goes on, from its two score texts. A side whose
// score is "FG" (a team that withdrew) loses, whatever the other holds; both
// "FG": nobody. Otherwise the scores compare as numbers (empty and "F" are
// 0) and the higher wins; equal scores: nobody. With `scoresRequis`, an
// empty score (against anything but "FG") decides nothing.
enum class Cote { Aucun, A, B };
Cote CoteGagnant(const QString& scoreA, const QString& scoreB, bool scoresRequis = false);

// The team a winner or loser label takes from a match won by `gagnant`:
// the winner, the loser, or nobody (empty).
QString EquipeDeLIssue(IssueMatch issue, Cote gagnant, const QString& equipeA, const QString& equipeB);

// One leg of a cup tie, its scores as the record holds them (team A first).
struct Manche
{
    QString finalA, finalB, initialA, initialB;
};

// The side of a cup tie that goes on. `aller` is the first leg (team A at
// home); `retour`, when the tie is played over two legs, the return leg,
// whose team A is the tie's team B. A leg with initial scores counts those
// (the score at the end of play) and keeps its final scores as its
// shoot-out. The goals of the legs are added; level aggregates go to the
// team that scored more goals away (two legs only), then to the winner of a
// shoot-out; otherwise nobody goes on. A side that withdrew ("FG" in one of
// its final scores) loses.
Cote VainqueurConfrontation(const Manche& aller, const Manche* retour);

// ---- Layouts of "Agencement du Tournoi" --------------------------------------------------

// The usable text of position p of the layout in TamponAgencement; empty
// outside 1..150.
QString PositionAgencement(int p);
// The first of positions 1..n of TamponAgencement that is empty, 0 when none.
int PremierePositionVide(int n);
// Beeps and shows that the parameters file is not fully entered (title
// "Phases Finales"), with the icon given.
void MessageAgencementIncomplet(Icone icone);

// The labels of positions 1..n of TamponAgencement (element i = position i,
// element 0 unused).
QVector<QString> EtiquettesAgencement(int n);

// Writes the team names of matches 1..nbMatchs of phase `phase` (every
// match its file holds when nbMatchs is below 0); the match file is created
// when missing and left open as file 3, GroupeCourant on the phase. Match m
// takes names 2m - 1 and 2m of `noms` (element i = position i; beyond the
// end, empty) as its teams, and as its origins too with
// Origines::Ecrites; when `numero` is given it takes the number numero(m)
// (else its number stays). Its score fields are written as their usable
// texts (the scores stay); every other field keeps what the record held.
enum class Origines { Inchangees, Ecrites };
void EcrireEquipesPhase(int phase, const QVector<QString>& noms, int nbMatchs, Origines origines,
                        const std::function<int(int)>& numero = nullptr);

// The final phases of modes 1 and 2 after the first, written from the
// arrangement: in mode 1 phase G + 2 from record 3; in mode 2 phase G + 2
// from record 5 (rang 2) and phase G + 3 from record 6 (rang 3). The last
// phase of the mode numbers its matches by the best place at stake.
struct PhaseAgencee
{
    int phase = 0;
    int enregistrement = 0;   // of the arrangement file
    bool derniere = false;    // the last phase of the mode
};
PhaseAgencee PhaseFinaleAgencee(int rang);
// Writes it with the labels etiquettes[1 .. G·T] (two a match, as origins
// too): N / 2 matches rounded half to even, numbered 1, 2, ... or, for the
// last phase, N - 1, N - 3, ...
void EcrirePhaseFinaleAgencee(const PhaseAgencee& p, const QVector<QString>& etiquettes);

// ---- Levels (mode 3) -----------------------------------------------------------------------

// The number of levels: NbEquipesGroupe / 2 rounded half to even, at most 5.
int NombreNiveaux();

// The match number of record r (1..3G) of level `niveau`: its position in
// its round for rounds 1 and 2; in round 3, the best place of the whole
// competition that it decides (2 x (3G - r) + 1 + 2G x (niveau - 1)).
int NumeroMatchNiveau(int r, int niveau, int G);

// Writes every level file from its layout (record 6 + level of file 5):
// 3G records each, scores emptied, labels as teams and origins, match
// numbers as NumeroMatchNiveau; times, pitches, dates, officials and cards
// of existing records stay. NbPhases counts the levels written; the last
// level stays open and current. The layouts are not checked here.
void EcrireNiveaux();
// The same for level `niveau` alone (phase NbGroupes + niveau, left open
// and current); NbPhases is not changed.
void EcrireNiveau(int niveau);

// The match records of phase `phase` in record order; the phase open
// before stays open.
QVector<FicheMatch> MatchsDeLaPhase(int phase);

// After phase `phase` has been written again (its scores emptied): each
// match that holds no score and whose two teams, both named, met in a
// played match of `avant` in the same round (rounds of `matchsParTour`
// records, as a level's; 0: one round) gets back that match's scores,
// shoot-out and flag, on whichever row of the round it lay and on
// whichever side: each score follows its team. A match of `avant` on the
// same row is taken first, else the first one of the round in record order;
// each gives its result once, and a match that already holds its result
// again has taken its own. Any other match without a score loses its flag.
// Only the records that change are written; the phase open before stays
// open. True when a record was written.
bool RemettreResultats(int phase, const QVector<FicheMatch>& avant, int matchsParTour);

// Level `niveau`'s semi-finals, records G + 1 .. 2G of its phase
// G + niveau: both teams read "Pas de 1/2 finale" when `sans` is set, else
// they are the qualifier labels each match keeps. A phase that is missing or
// holds fewer than 2G matches is not touched (false); otherwise that phase
// is left open and current. The records are written in one write.
bool EcrireDemiFinalesNiveau(int niveau, bool sans);
