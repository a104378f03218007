/*
 * Lists the matches of the given phases and writes edited official fields back into them. Listing
 * opens each phase in turn and decodes its whole match file. Each match keeps what later finds it
 * again: its number, the rename count, the record fingerprint and the origins. Writing groups the
 * changes by phase, places each one with RetrouverMatch against the keys now on disk, patches only
 * that field's bytes and writes each record once. Both keep the current phase through a
 * PhaseGardee.
 */
#include "engine/Officiels.h"

#include "core/Competition.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Equipes.h"
#include "core/Fichiers.h"
#include "core/MatchsRetrouves.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

#include <QMap>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

const QString PasDeDemi = QStringLiteral("Pas de 1/2 finale");

// Gives the slots of the four counters in MatchOfficiels::sanctions, which valeur's default branch
// reads through this mapping. Every other field gives -1.
int IndexCompteur(ChampOfficiel c)
{
    switch (c) {
    case ChampOfficiel::CartonsRouges: return 0;
    case ChampOfficiel::CartonsJaunes: return 1;
    case ChampOfficiel::CartonsBlancs: return 2;
    case ChampOfficiel::Penaltys: return 3;
    default: return -1;
    }
}

} // namespace

QString MatchOfficiels::valeur(ChampOfficiel c) const
{
    switch (c) {
    case ChampOfficiel::Arbitre: return arbitre;
    case ChampOfficiel::Date: return date;
    case ChampOfficiel::Terrain: return terrain;
    case ChampOfficiel::Delegue: return officiels[0];
    case ChampOfficiel::Assesseur1: return officiels[1];
    case ChampOfficiel::Assesseur2: return officiels[2];
    case ChampOfficiel::Assesseur3: return officiels[3];
    default: return QString::number(sanctions[static_cast<std::size_t>(IndexCompteur(c))]);
    }
}

QString NaturePhase(const QString& libelle, int phase, int k)
{
    // A group match reads as "1er tour  -  Gr " followed by its group, e.g. "1er tour  -  Gr 3".
    if (phase <= NbGroupes)
        return QStringLiteral("1er tour  -  Gr ") + QString::number(phase);
    if (ModeCompetition == 3) {
        // In mode 3 the k-th listed match gives the level. With 4 groups, k 1..4 is level 1, 5..8
        // is level 2 and any later k is level 3, so "Niveau n° 1" with k = 6 gives "Niveau n° 1-
        // 2". A zero group count is taken as 1.
        const int g = std::max(NbGroupes, 1);
        const int niveau = k <= g ? 1 : (k <= 2 * g ? 2 : 3);
        return libelle + QStringLiteral("- ") + QString::number(niveau);
    }
    return libelle;
}

QVector<MatchOfficiels> ListerMatchsOfficiels(const QVector<EntreePhase>& phases)
{
    QVector<MatchOfficiels> matchs;
    PhaseGardee garde;
    FicheMatch f;
    for (const EntreePhase& e : phases) {
        if (e.phase < 1)
            continue;
        OuvrirPhase(e.phase);
        // The list names the phase itself; a phase the opening brought back
        // into the mode's range is another phase, and is not listed twice.
        if (GroupeCourant != e.phase)
            continue;
        // An empty or missing file lists nothing. Otherwise all records come in one block read and
        // are decoded from slices of FicheMatch::Longueur bytes.
        const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
        if (n <= 0)
            continue;
        const QByteArray bloc = Fichiers::LireBloc(NumeroFichier::Groupe, 1, n);
        int k = 0;
        for (qint64 r = 1; r <= n; ++r) {
            DecoderEnregistrement(f, bloc.mid(static_cast<qsizetype>((r - 1) * FicheMatch::Longueur),
                                              FicheMatch::Longueur));
            MatchOfficiels m;
            m.equipeA = TexteUtile(f.EquipeA);
            m.equipeB = TexteUtile(f.EquipeB);
            // The record is skipped before k grows, so a side without its semi-final shifts no
            // level, and its record number is simply absent from the list.
            if (m.equipeA == PasDeDemi || m.equipeB == PasDeDemi)
                continue;
            ++k;
            m.phase = e.phase;
            m.enregistrement = static_cast<int>(r);
            m.numero = f.NumeroMatch();
            // The rename count at read time, with the fingerprint and origins below, lets
            // CleApresRenommages carry the key over later renames and tell apart matches of the
            // same teams or number.
            m.renommages = RenommagesEquipes();
            m.empreinte = EmpreinteMatch(f);
            m.origines = OriginesMatch(f);
            m.scoreA = TexteUtile(f.ScoreFinalA);
            m.scoreB = TexteUtile(f.ScoreFinalB);
            m.nature = NaturePhase(e.libelle, e.phase, k);
            m.arbitre = TexteUtile(f.Arbitre);
            m.date = TexteUtile(f.DateMatch());
            m.terrain = TexteUtile(f.Terrain);
            for (std::size_t i = 0; i < 4; ++i) {
                m.officiels[i] = TexteUtile(f.Officiels[i]);
                m.sanctions[i] = f.Sanctions[i];
            }
            matchs.push_back(std::move(m));
        }
    }
    return matchs;
}

QString TexteMatchGeneral(const MatchOfficiels& m)
{
    return m.equipeA + QStringLiteral("  ") + m.scoreA + QStringLiteral(" - ") + m.scoreB + QStringLiteral("  ")
           + m.equipeB;
}

QString TexteMatchLineaire(const MatchOfficiels& m)
{
    return m.equipeA + QStringLiteral(" - ") + m.equipeB + QStringLiteral("\r\n") + m.scoreA + QStringLiteral(" - ")
           + m.scoreB;
}

bool ValeurCompteur(const QString& texte, qint16& valeur)
{
    // The number is rounded by ArrondiPair and range-checked before the cast: 40000 gives false,
    // while -32768 fits.
    const double v = ArrondiPair(ValeurNumerique(texte));
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return false;
    valeur = static_cast<qint16>(v);
    return true;
}

namespace {

CleMatch CleDuChangement(const ChampMatchModifie& c)
{
    return CleApresRenommages(CleDe(c.equipeA, c.equipeB, c.numero, c.empreinte, c.origines), c.renommages);
}

// The keys of phase `phase`'s matches in `matchs` (record k at [k - 1]),
// under the names their teams bear now, the keys the changes `changements`
// of that phase read over them; a record left out of the list (a side
// without its semi-final) is no match to find.
IndexMatchs ClesDeLaPhase(const QVector<MatchOfficiels>& matchs, int phase,
                          const QVector<const ChampMatchModifie*>& changements = {})
{
    QVector<CleMatch> cles;
    // Grows the list with absent keys up to record k, so a record no match stands for can never be
    // found. Matches at records 1 and 3 leave record 2 absent.
    auto poser = [&cles](int k, const CleMatch& cle) {
        if (cles.size() < k) {
            CleMatch absente;
            absente.absente = true;
            cles.resize(k, absente);
        }
        cles[k - 1] = cle;
    };
    for (const MatchOfficiels& m : matchs)
        if (m.phase == phase && m.enregistrement >= 1)
            poser(m.enregistrement,
                  CleApresRenommages(CleDe(m.equipeA, m.equipeB, m.numero, m.empreinte, m.origines), m.renommages));
    // A change with a rename count overrides the key read from the list for its record. A change
    // with a negative count adds no key.
    for (const ChampMatchModifie* c : changements)
        if (c->phase == phase && c->enregistrement >= 1 && c->renommages >= 0)
            poser(c->enregistrement, CleDuChangement(*c));
    return IndexMatchs(std::move(cles));
}

// Where a change's match stands among `disque` (the keys of its phase's
// records now), read among `lus`: by what it is when the change says, else
// by its record.
int PlaceDuChangement(const ChampMatchModifie& c, const IndexMatchs& lus, const IndexMatchs& disque,
                      bool* changeAilleurs)
{
    if (changeAilleurs)
        *changeAilleurs = false;
    // A negative rename count means the change goes by its record alone. The record is kept when
    // it lies within the records now on disk, else the result is 0.
    if (c.renommages < 0)
        return c.enregistrement >= 1 && c.enregistrement <= disque.nombre() ? c.enregistrement : 0;
    // Otherwise RetrouverMatch seeks the read key among the disk keys, told whether the phase is a
    // final phase.
    return RetrouverMatch(lus, c.enregistrement, disque, c.phase > NbGroupes, changeAilleurs);
}

} // namespace

int RetrouverMatchOfficiels(const ChampMatchModifie& c, const QVector<MatchOfficiels>& lus,
                            const QVector<MatchOfficiels>& matchs, bool* changeAilleurs)
{
    // The read keys carry this change's own key over its record, while the disk side is built from
    // `matchs` as it lists the phases now.
    return PlaceDuChangement(c, ClesDeLaPhase(lus, c.phase, {&c}), ClesDeLaPhase(matchs, c.phase), changeAilleurs);
}

QVector<int> EcrireChampsOfficiels(const QVector<ChampMatchModifie>& changements, const QVector<MatchOfficiels>& lus,
                                   QVector<QByteArray>* empreintes, QVector<bool>* changesAilleurs)
{
    // Every change starts unplaced at 0, and each optional output gets one slot per change.
    QVector<int> places(changements.size(), 0);
    if (empreintes)
        *empreintes = QVector<QByteArray>(changements.size());
    if (changesAilleurs)
        *changesAilleurs = QVector<bool>(changements.size(), false);
    // By phase, then by record: each record is read once and written once.
    QMap<int, QVector<int>> parPhase;
    // Changes without a phase or record are never grouped, so they stay 0. The map walks the
    // phases in ascending order.
    for (qsizetype i = 0; i < changements.size(); ++i)
        if (changements[i].phase > 0 && changements[i].enregistrement > 0)
            parPhase[changements[i].phase].push_back(static_cast<int>(i));
    if (parPhase.isEmpty())
        return places;
    PhaseGardee garde;
    for (auto p = parPhase.cbegin(); p != parPhase.cend(); ++p) {
        OuvrirPhase(p.key());
        // A phase that opened as another phase is not written, and its changes stay 0.
        if (GroupeCourant != p.key())
            continue;
        const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
        const QByteArray bloc = n > 0 ? Fichiers::LireBloc(NumeroFichier::Groupe, 1, n) : QByteArray();
        const MatchsDuDisque disque(bloc, p.key() > NbGroupes);
        QVector<const ChampMatchModifie*> siens;
        for (int i : *p)
            siens.append(&changements[i]);
        const IndexMatchs lusDeLaPhase = ClesDeLaPhase(lus, p.key(), siens);
        QMap<int, QVector<int>> parEnregistrement;
        for (int i : *p) {
            bool changeAilleurs = false;
            places[i] = PlaceDuChangement(changements[i], lusDeLaPhase, disque.index(), &changeAilleurs);
            if (changesAilleurs)
                (*changesAilleurs)[i] = changeAilleurs;
            if (places[i] > 0)
                parEnregistrement[places[i]].push_back(i);
        }
        // Changes of two matches read apart never go into one record.
        for (auto r = parEnregistrement.begin(); r != parEnregistrement.end();) {
            // A record keeps its changes only when all of them were read at one record. Changes
            // read at records 4 and 7 but both found at 5 are all set to 0 and dropped.
            const int lu = changements[r->first()].enregistrement;
            const bool seul = std::all_of(r->cbegin(), r->cend(),
                                          [&](int i) { return changements[i].enregistrement == lu; });
            if (seul) {
                ++r;
                continue;
            }
            for (int i : *r)
                places[i] = 0;
            r = parEnregistrement.erase(r);
        }
        for (auto r = parEnregistrement.cbegin(); r != parEnregistrement.cend(); ++r) {
            QByteArray octets = bloc.mid(static_cast<qsizetype>(r.key() - 1) * FicheMatch::Longueur,
                                         FicheMatch::Longueur);
            for (int i : *r) {
                const ChampMatchModifie* c = &changements[i];
                const PlaceChamp place = PlaceChampOfficiel(c->champ);
                QByteArray champ;
                if (place.nombre) {
                    qint16 v = 0;
                    // A counter out of range stops the whole write, and records already written,
                    // in this phase or earlier ones, stay written.
                    if (!ValeurCompteur(c->apres, v))
                        throw Erreur(6, QStringLiteral("Dépassement de capacité"));
                    // Counters are stored as two little-endian bytes: 300 gives 0x2C then 0x01.
                    champ.resize(2);
                    champ[0] = static_cast<char>(v & 0xFF);
                    champ[1] = static_cast<char>((v >> 8) & 0xFF);
                } else {
                    // Text is encoded at the field's width and replaces exactly that many bytes.
                    EncodeurEnregistrement e(place.largeur);
                    e.texte(c->apres, place.largeur);
                    champ = e.resultat();
                }
                octets.replace(place.decalage, place.largeur, champ);
            }
            // The patched record is written once, after all its changes; every other byte is the
            // one read in the block.
            Fichiers::EcrireOctets(NumeroFichier::Groupe, r.key(), octets);
            if (empreintes) {
                FicheMatch f;
                // The fingerprint is taken from the patched bytes, so it matches what the record
                // now holds.
                DecoderEnregistrement(f, octets);
                for (int i : *r)
                    (*empreintes)[i] = EmpreinteMatch(f);
            }
        }
    }
    return places;
}

// ---- Summary per referee ---------------------------------------------------------

QVector<SyntheseArbitre> SyntheseArbitres(const QVector<LigneArbitre>& lignes)
{
    QVector<SyntheseArbitre> runs;
    SyntheseArbitre courant;
    // Rows are taken in the order given. A run closes when the next row's usable referee text
    // differs ignoring case, so rows "A", "a", "B" give runs of 2 and 1 matches ending at rows 1
    // and 2.
    for (int i = 0; i < lignes.size(); ++i) {
        ++courant.matchs;
        for (std::size_t c = 0; c < 4; ++c)
            courant.sommes[c] += lignes[i].compteurs[c];
        const bool fin = i + 1 == lignes.size()
                         || TexteUtile(lignes[i + 1].arbitre).toUpper() != TexteUtile(lignes[i].arbitre).toUpper();
        if (fin) {
            courant.derniereLigne = i;
            runs.push_back(courant);
            courant = {};
        }
    }
    return runs;
}

QString TexteMatchsArbitres(int n)
{
    // The singular form is used only for exactly 1, so 0 reads "0 Matchs arbitrés".
    return QString::number(n) + (n == 1 ? QStringLiteral(" Match arbitré") : QStringLiteral(" Matchs arbitrés"));
}
