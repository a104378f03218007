#pragma once

// Finding again, on the disk as it is now, the matches a window read.
//
// Another window may have moved the matches of a phase since (the custom
// grid's order written, the match grid's rows dragged), paired them anew
// (« Auto »), or given a match another team (a team moved to another
// group). A window's save finds each match it read by what it is, not by
// where it stood: in a group of the preliminary phase by its two teams
// (under the names they bear now, after the renames made since), in a
// final phase by its match number (its teams deciding between equals).
// A match the phase no longer holds is not written: the window says so.

#include "core/DonneesModifiees.h"
#include "core/Enregistrements.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// What finds a match: its teams (in capitals, without trailing blanks) and
// its number.
struct CleMatch
{
    QString equipeA;
    QString equipeB;
    qint16 numero = 0;
    // A place of the file that holds no match to find (a row left out).
    bool absente = false;
};
CleMatch CleDe(const FicheMatch& f);
CleMatch CleDe(const QString& equipeA, const QString& equipeB, qint16 numero);

// The place (from 1) among `disque` (the keys of the phase's records as the
// disk holds them now, record k at [k - 1]) of the match read as `lue` at
// `place`, `renommages` renames ago; 0 when the phase no longer holds it,
// or holds several matches it could be.
int RetrouverMatch(const CleMatch& lue, int place, const QVector<CleMatch>& disque, bool phaseFinale,
                   qsizetype renommages);

// What a window read of a phase's matches: record k (from 1) at [k - 1],
// encoded, empty where it read none; and the count of renames then
// (RenommagesEquipes).
struct LectureMatchs
{
    QVector<QByteArray> fiches;
    qsizetype renommages = 0;
};

// The matches of a phase's file (its bytes, whole), with what finds each
// one, read once.
class MatchsDuDisque
{
public:
    MatchsDuDisque(const QByteArray& octets, bool phaseFinale);

    int nombre() const { return static_cast<int>(m_cles.size()); }
    // Record k (from 1), encoded; empty beyond the file.
    QByteArray octets(int k) const;
    int retrouver(const FicheMatch& lu, int place, qsizetype renommages) const
    {
        return RetrouverMatch(CleDe(lu), place, m_cles, m_finale, renommages);
    }

private:
    QByteArray m_octets;
    bool m_finale = false;
    QVector<CleMatch> m_cles;
};

// One row of a window that writes a whole phase: the record it was read
// from (from 1; 0 for none) and the record as the row reads now.
struct LigneMatchs
{
    int origine = 0;
    QByteArray modifie;
};

struct FusionMatchs
{
    // The phase's file as it is to be written (when `perdues` is empty and
    // `phaseChangee` false).
    QByteArray octets;
    bool change = false;
    // The rows (indices) whose changed match the phase no longer holds:
    // nothing is to be written, the window keeps what they show.
    QVector<int> perdues;
    // The rows hold another order than the disk's, and the disk holds a
    // match none of them does (another window's): writing them in their
    // order would lose it. Nothing is to be written.
    bool phaseChangee = false;
    // For each row, the place of its match on the disk now (0: none).
    QVector<int> places;
    // The rows (indices) that change their match.
    QVector<int> changees;
    // A row changed a value the disk changed too since it was read (or its
    // match is gone): the window must ask before it shows the disk.
    bool conflit = false;
};

// The rows of a window over the phase's file as it is now. Rows in the
// order they were read (row i from record i) write only what they changed,
// each into its match wherever it stands now; rows the window reordered
// are written in their order, each carrying its match whole, with only the
// fields the row changed over the match as the disk holds it, but for the
// fields `champsDeLaPlace`, which stay with the record the row is written
// into.
FusionMatchs FusionnerMatchs(const LectureMatchs& lu, const QVector<LigneMatchs>& lignes, const QByteArray& disque,
                             bool phaseFinale, const QVector<PlageChamp>& champsDeLaPlace = {});

// The teams of a match, for a message: « A - B ».
QString TexteMatch(const FicheMatch& f);

// What a window says of the matches it could not write because the phase
// no longer holds them (`matchs`, TexteMatch), or because another window
// changed the phase's matches under its own reordered rows.
QString TexteMatchsPerdus(const QStringList& matchs, bool phaseChangee = false);
