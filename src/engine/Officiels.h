#pragma once

// The officials of every match: the matches of every phase listed with
// their referee, delegate, assessors, date, pitch and counters; the fields
// changed written back into their own records; the summary per referee.
// No widget: the officials window shows and edits what these return.

#include "core/AvisMatchs.h"

#include <QString>
#include <QVector>

#include <array>

// One entry of the match grid's phase list: its text and the phase file it
// stands for (in the cups without a third-place match, the last entry is
// the final, the phase after the one left out).
struct EntreePhase
{
    QString libelle;
    int phase = 0;
};

// A listed match.
struct MatchOfficiels
{
    int phase = 0;
    int enregistrement = 0;          // record number in its phase file, from 1
    QString equipeA, equipeB, scoreA, scoreB;
    qint16 numero = 0;               // its match number
    qsizetype renommages = 0;        // the count of team renames when it was read
    QByteArray empreinte;            // what it held when it was read (EmpreinteMatch)
    QString origines;                // where its teams come from (OriginesMatch)
    QString nature;                  // the phase label
    QString arbitre, date, terrain;
    std::array<QString, 4> officiels;   // delegate, assessors I, II, III
    std::array<qint16, 4> sanctions{};  // red, yellow, white cards, penalties awarded

    // The usable text of a field (a counter as its decimal value).
    QString valeur(ChampOfficiel c) const;
};

// Every match of every phase of the list, in list order then record order;
// a match with "Pas de 1/2 finale" on one side is left out. The current
// phase and its files are what they were on return.
QVector<MatchOfficiels> ListerMatchsOfficiels(const QVector<EntreePhase>& phases);

// The phase label ("Nature") of the k-th listed match (from 1) of a phase.
QString NaturePhase(const QString& libelle, int phase, int k);

// The match as the general view shows it, on one line, and as the linear
// view shows it, on two.
QString TexteMatchGeneral(const MatchOfficiels& m);
QString TexteMatchLineaire(const MatchOfficiels& m);

// A counter cell's value: its leading number (an empty cell is 0); false
// when it lies outside what a 16-bit counter holds.
bool ValeurCompteur(const QString& texte, qint16& valeur);

// Writes each change into the field of its match, found again in its phase
// by its teams and number wherever it stands now (RetrouverMatch), among
// the matches the window read (`lus`, its list: what tells the match from
// the others of its teams or number), leaving every other byte of the
// record as it was. Returns, for each change, the record it was written
// into; 0 for a change whose phase is 0 or whose match the phase no longer
// holds, which is not written. The current phase and its files are what
// they were on return. Throws Erreur when a write fails; what was written
// before stays.
// Two matches read apart that would land in one record (nothing told them
// apart there) are both left out (0). `empreintes`, when given, receives
// what each change's match holds afterwards (EmpreinteMatch);
// `changesAilleurs` whether a change left out found its match changed by
// another window while its teams meet more than once (RetrouverMatch).
QVector<int> EcrireChampsOfficiels(const QVector<ChampMatchModifie>& changements, const QVector<MatchOfficiels>& lus,
                                   QVector<QByteArray>* empreintes = nullptr, QVector<bool>* changesAilleurs = nullptr);

// The match (phase, record) a change names, read among `lus`, as `matchs`
// lists the phases now: its record, 0 when gone (`changeAilleurs`: changed
// by another window while its teams meet more than once).
int RetrouverMatchOfficiels(const ChampMatchModifie& c, const QVector<MatchOfficiels>& lus,
                            const QVector<MatchOfficiels>& matchs, bool* changeAilleurs = nullptr);

// ---- Summary per referee ---------------------------------------------------------

// A row of the general view, in the order shown after sorting on the referee.
struct LigneArbitre
{
    QString arbitre;
    std::array<qint32, 4> compteurs{};
};

// A referee's run of rows: its last row (index from 0), which shows the
// summary, the number of matches and the four sums.
struct SyntheseArbitre
{
    int derniereLigne = 0;
    int matchs = 0;
    std::array<qint64, 4> sommes{};
};

// The runs of equal referees (usable text, ignoring case), the last run
// closed too, whatever its name.
QVector<SyntheseArbitre> SyntheseArbitres(const QVector<LigneArbitre>& lignes);

// "1 Match arbitré", "3 Matchs arbitrés".
QString TexteMatchsArbitres(int n);
