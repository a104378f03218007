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
// A match the phase no longer holds, or one that nothing tells from
// another, is not written: the window says so.

#include "core/DonneesModifiees.h"
#include "core/Enregistrements.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <vector>

// What finds a match: its teams (NomCompare) and its number.
struct CleMatch
{
    QString equipeA;
    QString equipeB;
    qint16 numero = 0;
    // A place of the file that holds no match to find (a row left out).
    bool absente = false;
    // What the match held when it was read (EmpreinteMatch; empty when not
    // known): where other matches share its teams (or, in a final phase,
    // its number), the match found must still hold it.
    QByteArray empreinte;
    // Where its teams come from in a final phase (OriginesMatch): what
    // tells it from other matches of its number as its teams are filled in.
    QString origines;
};
CleMatch CleDe(const FicheMatch& f);
CleMatch CleDe(const QString& equipeA, const QString& equipeB, qint16 numero, const QByteArray& empreinte = {},
               const QString& origines = {});
// The labels a final-phase match's teams come from (« 1° Gr 2 »,
// « V - 3 »), as compared.
QString OriginesMatch(const FicheMatch& f);
// The values of a match the windows show besides its teams and number:
// its time and date, its result, its pitch, its officials and their cards.
QByteArray EmpreinteMatch(const FicheMatch& f);
// The key of a match read `renommages` renames ago (RenommagesEquipes),
// under the names the renames made since give its teams.
CleMatch CleApresRenommages(CleMatch cle, qsizetype renommages);

// The keys of a phase's records (record k at [k - 1]), with the places of
// each pair of teams and of each number, gathered once.
class IndexMatchs
{
public:
    IndexMatchs() = default;
    explicit IndexMatchs(QVector<CleMatch> cles);
    // The keys of encoded records (empty: no match there), read without
    // decoding the rest of them, under the names the renames made since
    // `renommages` give their teams (negative: as they are); what each
    // match held is read from its record when asked.
    static IndexMatchs DesFiches(QVector<QByteArray> fiches, qsizetype renommages = -1);

    int nombre() const { return static_cast<int>(m_cles.size()); }
    // The key of record k (from 1); an absent place beyond the records.
    const CleMatch& cle(int k) const;
    // What match k held (EmpreinteMatch): as its key says, else from its
    // record; empty when not known.
    QByteArray empreinte(int k) const;
    // Record k, encoded; empty when not known.
    QByteArray fiche(int k) const;
    // The places, in order, of the records of these two teams; of this
    // number.
    using Places = QVarLengthArray<int, 4>;
    Places parEquipes(const CleMatch& c) const;
    Places parNumero(qint16 numero) const;

private:
    void indexer();

    QVector<CleMatch> m_cles;
    QVector<QByteArray> m_fiches;
    // Each record's place under the hash of its teams, and under its
    // number, sorted: the records of one key lie side by side.
    struct Entree
    {
        size_t cle;
        int place;
        bool operator<(const Entree& e) const { return cle != e.cle ? cle < e.cle : place < e.place; }
    };
    std::vector<Entree> m_parEquipes;
    std::vector<Entree> m_parNumero;
};

// The place (from 1) among `disque` (the keys of the phase's records as
// the disk holds them now) of the match the window read at `place`, `lus`
// holding the keys of everything it read of the phase, under the names the
// renames since give its teams. In a group a match is its teams, told from
// the same teams met again by its number, else by its rank among them; in
// a final phase it is its number (its teams come and go as the phases
// before it are played), told from others of that number by the labels its
// teams come from, else by its teams, else by its rank among them. Where
// nothing but their places tells such equals apart — their rank, or in a
// group their numbers, which the custom grid leaves with the places — the
// match found must still hold what it held when read (its empreinte):
// else another window changed it, or swapped it with its equal, and
// `changeAilleurs` (when given) says so. 0 when the phase no longer holds
// it, or when nothing tells it from another match: never another match's
// place.
int RetrouverMatch(const IndexMatchs& lus, int place, const IndexMatchs& disque, bool phaseFinale,
                   bool* changeAilleurs = nullptr);

// What a window read of a phase's matches: record k (from 1) at [k - 1],
// encoded, empty where it read none; and the count of renames then
// (RenommagesEquipes).
struct LectureMatchs
{
    QVector<QByteArray> fiches;
    qsizetype renommages = 0;
};
// What a window reads of a phase's file (its bytes, whole) now.
LectureMatchs LectureDesOctets(const QByteArray& octets);
// The keys of what a window read, under the names its teams bear now.
IndexMatchs ClesLues(const LectureMatchs& lu);

// The matches of a phase's file (its bytes, whole), with what finds each
// one, read once.
class MatchsDuDisque
{
public:
    MatchsDuDisque(const QByteArray& octets, bool phaseFinale);

    int nombre() const { return m_index.nombre(); }
    const IndexMatchs& index() const { return m_index; }
    // Record k (from 1), encoded; empty beyond the file.
    QByteArray octets(int k) const;
    // The match a window read at `place`, `lus` the keys of all it read
    // (ClesLues): RetrouverMatch.
    int retrouver(const IndexMatchs& lus, int place, bool* changeAilleurs = nullptr) const;

private:
    bool m_finale = false;
    IndexMatchs m_index;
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
    // The rows (indices) whose changed match the phase no longer holds, or
    // holds among others it cannot be told from, or that another row
    // writes already: nothing is to be written, the window keeps what they
    // show.
    QVector<int> perdues;
    // Those of them whose match, one of the same teams met again (or of a
    // number shared), holds no more what the row read: another window
    // changed it since, and nothing tells which of its equals it is now.
    QVector<int> changeesAilleurs;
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
// each into its match wherever it stands now (RetrouverMatch over every
// record read; two rows never into one record); rows the window reordered
// are written in their order, each carrying its match whole, with only the
// fields the row changed over the match as the disk holds it, but for the
// fields `champsDeLaPlace`, which stay with the record the row is written
// into.
FusionMatchs FusionnerMatchs(const LectureMatchs& lu, const QVector<LigneMatchs>& lignes, const QByteArray& disque,
                             bool phaseFinale, const QVector<PlageChamp>& champsDeLaPlace = {});

// The teams of a match, for a message: « A - B ».
QString TexteMatch(const FicheMatch& f);

// What a window says of the matches it could not write (`matchs`,
// TexteMatch): the phase no longer holds them, or another window changed
// the phase's matches under its own reordered rows (`phaseChangee`), or,
// for those also in `changesAilleurs`, another window changed them while
// their teams meet more than once in the phase.
QString TexteMatchsPerdus(const QStringList& matchs, bool phaseChangee = false,
                          const QStringList& changesAilleurs = {});
