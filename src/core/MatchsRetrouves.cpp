#include "core/MatchsRetrouves.h"

#include "core/Departage.h"
#include "core/DonneesModifiees.h"
#include "core/Encodage.h"
#include "core/Equipes.h"
#include "core/Textes.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// The hash of a match's pair of teams in the index.
size_t HachageEquipes(const CleMatch& c)
{
    return qHashMulti(0, c.equipeA, c.equipeB);
}

// The places of the entries of `cle` among `entrees` (sorted) that
// `garder` keeps.
template <class Liste, class Garder>
IndexMatchs::Places Chercher(const Liste& entrees, size_t cle, Garder garder)
{
    IndexMatchs::Places places;
    auto it = std::lower_bound(entrees.begin(), entrees.end(), cle,
                               [](const auto& e, size_t c) { return e.cle < c; });
    for (; it != entrees.end() && it->cle == cle; ++it)
        if (garder(it->place))
            places.append(it->place);
    return places;
}

// A team's or an origin's name in an encoded record, as compared.
QString NomDeLaFiche(const QByteArray& fiche, int debut)
{
    return NomCompare(DepuisWindows1252(QByteArray::fromRawData(fiche.constData() + debut, FicheMatch::LongueurNom)));
}

// What finds the match of an encoded record, but what it held.
CleMatch CleDeLaFiche(const QByteArray& fiche)
{
    CleMatch c;
    if (fiche.size() < FicheMatch::Longueur) {
        c.absente = true;
        return c;
    }
    c.equipeA = NomDeLaFiche(fiche, FicheMatch::PlaceEquipeA);
    c.equipeB = NomDeLaFiche(fiche, FicheMatch::PlaceEquipeB);
    c.numero = qFromLittleEndian<qint16>(fiche.constData() + FicheMatch::PlaceNumeroMatch);
    c.origines = NomDeLaFiche(fiche, FicheMatch::PlaceOrigineA) + QChar(u'\0')
                 + NomDeLaFiche(fiche, FicheMatch::PlaceOrigineB);
    return c;
}

} // namespace

CleMatch CleDe(const QString& equipeA, const QString& equipeB, qint16 numero, const QByteArray& empreinte,
               const QString& origines)
{
    return {NomCompare(equipeA), NomCompare(equipeB), numero, false, empreinte, origines};
}

CleMatch CleDe(const FicheMatch& f)
{
    return CleDe(f.EquipeA, f.EquipeB, f.NumeroMatch(), EmpreinteMatch(f), OriginesMatch(f));
}

QString OriginesMatch(const FicheMatch& f)
{
    return NomCompare(f.OrigineA) + QChar(u'\0') + NomCompare(f.OrigineB);
}

QByteArray EmpreinteMatch(const FicheMatch& f)
{
    QStringList v{f.Horaire,       f.Dates[0],      f.ScoreFinalA, f.ScoreFinalB, f.ScoreInitialA,
                  f.ScoreInitialB, f.TirsAuBut,     f.Terrain,     f.Arbitre};
    for (int i = 0; i < 4; ++i)
        v << f.Officiels[i] << QString::number(f.Sanctions[i]);
    for (QString& t : v)
        t = SansBlancsAutour(TexteUtile(t));
    return v.join(QChar(u'\x1f')).toUtf8();
}

CleMatch CleApresRenommages(CleMatch cle, qsizetype renommages)
{
    cle.equipeA = NomApresRenommages(cle.equipeA, renommages);
    cle.equipeB = NomApresRenommages(cle.equipeB, renommages);
    return cle;
}

// ---- The index of a phase's keys ------------------------------------------------------------

IndexMatchs::IndexMatchs(QVector<CleMatch> cles) : m_cles(std::move(cles))
{
    indexer();
}

IndexMatchs IndexMatchs::DesFiches(QVector<QByteArray> fiches, qsizetype renommages)
{
    IndexMatchs i;
    i.m_cles.resize(fiches.size());
    for (qsizetype k = 0; k < fiches.size(); ++k) {
        i.m_cles[k] = CleDeLaFiche(fiches[k]);
        if (renommages >= 0 && !i.m_cles[k].absente)
            i.m_cles[k] = CleApresRenommages(std::move(i.m_cles[k]), renommages);
    }
    i.m_fiches = std::move(fiches);
    i.indexer();
    return i;
}

void IndexMatchs::indexer()
{
    m_parEquipes.reserve(m_cles.size());
    m_parNumero.reserve(m_cles.size());
    for (int k = 1; k <= nombre(); ++k) {
        const CleMatch& c = m_cles[k - 1];
        if (c.absente)
            continue;
        m_parEquipes.push_back({HachageEquipes(c), k});
        m_parNumero.push_back({static_cast<size_t>(static_cast<quint16>(c.numero)), k});
    }
    std::sort(m_parEquipes.begin(), m_parEquipes.end());
    std::sort(m_parNumero.begin(), m_parNumero.end());
}

const CleMatch& IndexMatchs::cle(int k) const
{
    static const CleMatch absente{{}, {}, 0, true, {}, {}};
    return k >= 1 && k <= nombre() ? m_cles[k - 1] : absente;
}

QByteArray IndexMatchs::fiche(int k) const
{
    return k >= 1 && k <= m_fiches.size() ? m_fiches[k - 1] : QByteArray();
}

QByteArray IndexMatchs::empreinte(int k) const
{
    const CleMatch& c = cle(k);
    if (c.absente || !c.empreinte.isEmpty())
        return c.empreinte;
    const QByteArray f = fiche(k);
    if (f.isEmpty())
        return {};
    FicheMatch m;
    DecoderEnregistrement(m, f);
    return EmpreinteMatch(m);
}

IndexMatchs::Places IndexMatchs::parEquipes(const CleMatch& c) const
{
    return Chercher(m_parEquipes, HachageEquipes(c), [&](int k) {
        const CleMatch& d = m_cles[k - 1];
        return d.equipeA == c.equipeA && d.equipeB == c.equipeB;
    });
}

IndexMatchs::Places IndexMatchs::parNumero(qint16 numero) const
{
    return Chercher(m_parNumero, static_cast<size_t>(static_cast<quint16>(numero)), [](int) { return true; });
}

// ---- Finding a match again ------------------------------------------------------------------

int RetrouverMatch(const IndexMatchs& lus, int place, const IndexMatchs& disque, bool phaseFinale,
                   bool* changeAilleurs)
{
    if (changeAilleurs)
        *changeAilleurs = false;
    const CleMatch& lue = lus.cle(place);
    if (lue.absente)
        return 0;
    // The one found among `maintenant` (index j, -1 none); where only the
    // places told the equals apart, it must still hold what was read of it.
    auto trouvee = [&](const IndexMatchs::Places& maintenant, qsizetype j, bool parSaPlace) {
        if (j < 0)
            return 0;
        const int k = maintenant[j];
        if (!parSaPlace)
            return k;
        const QByteArray empreinte = lus.empreinte(place);
        if (!empreinte.isEmpty() && disque.empreinte(k) != empreinte) {
            if (changeAilleurs)
                *changeAilleurs = true;
            return 0;
        }
        return k;
    };
    bool parSonRang = false;
    if (phaseFinale && lue.numero != 0) {
        // A match of a final phase is its number; where its teams come
        // from (else its teams) tells it from another of the same number.
        const IndexMatchs::Places lues = lus.parNumero(lue.numero);
        const IndexMatchs::Places maintenant = disque.parNumero(lue.numero);
        const bool parOrigines = !lue.origines.isEmpty() && lue.origines != QString(QChar(u'\0'));
        auto second = [parOrigines](const IndexMatchs& i) {
            return [&i, parOrigines](int k) {
                const CleMatch& c = i.cle(k);
                return parOrigines ? c.origines : c.equipeA + QChar(u'\0') + c.equipeB;
            };
        };
        const qsizetype j = Departager(place, lues, maintenant, second(lus), second(disque), &parSonRang);
        return trouvee(maintenant, j, parSonRang);
    }
    if (lue.equipeA.isEmpty() && lue.equipeB.isEmpty()) {
        // A match without teams has nothing but its place and its number.
        const CleMatch& d = disque.cle(place);
        return !d.absente && d.equipeA.isEmpty() && d.equipeB.isEmpty() && d.numero == lue.numero ? place : 0;
    }
    // A match of a group is its teams; its number tells it from the same
    // teams met again, but the number stays with the place when the custom
    // grid orders the group anew.
    const IndexMatchs::Places lues = lus.parEquipes(lue);
    const IndexMatchs::Places maintenant = disque.parEquipes(lue);
    auto numero = [](const IndexMatchs& i) { return [&i](int k) { return i.cle(k).numero; }; };
    const qsizetype j = Departager(place, lues, maintenant, numero(lus), numero(disque));
    return trouvee(maintenant, j, lues.size() > 1 || maintenant.size() > 1);
}

LectureMatchs LectureDesOctets(const QByteArray& octets)
{
    LectureMatchs lu;
    lu.renommages = RenommagesEquipes();
    for (qsizetype debut = 0; debut + FicheMatch::Longueur <= octets.size(); debut += FicheMatch::Longueur)
        lu.fiches.append(octets.mid(debut, FicheMatch::Longueur));
    return lu;
}

IndexMatchs ClesLues(const LectureMatchs& lu)
{
    return IndexMatchs::DesFiches(lu.fiches, lu.renommages);
}

// ---- The phase's file -----------------------------------------------------------------------

MatchsDuDisque::MatchsDuDisque(const QByteArray& octets, bool phaseFinale) : m_finale(phaseFinale)
{
    m_index = IndexMatchs::DesFiches(LectureDesOctets(octets).fiches);
}

QByteArray MatchsDuDisque::octets(int k) const
{
    return m_index.fiche(k);
}

int MatchsDuDisque::retrouver(const IndexMatchs& lus, int place, bool* changeAilleurs) const
{
    return RetrouverMatch(lus, place, m_index, m_finale, changeAilleurs);
}

// ---- A window's rows over the phase ---------------------------------------------------------

namespace {

constexpr int L = FicheMatch::Longueur;

// Each row with the record it was read as and the place of its match now.
struct LignesPlacees
{
    // The record the row was read as; for a row read without one, the
    // disk's at its place (none beyond the file: the row adds its record).
    QVector<QByteArray> charges;
    QVector<bool> lues;
    QVector<bool> changees;
};

LignesPlacees Placer(const LectureMatchs& lu, const QVector<LigneMatchs>& lignes, const MatchsDuDisque& d,
                     bool phaseFinale, FusionMatchs& r)
{
    // The keys of everything the window read, under the names its teams
    // bear now: what tells a record from the others it read.
    const IndexMatchs lus = ClesLues(lu);

    const qsizetype n = lignes.size();
    LignesPlacees p{QVector<QByteArray>(n), QVector<bool>(n, false), QVector<bool>(n, false)};
    r.places.resize(n);
    for (qsizetype i = 0; i < n; ++i) {
        const int o = lignes[i].origine;
        p.lues[i] = o >= 1 && o <= lu.fiches.size() && !lu.fiches[o - 1].isEmpty();
        if (p.lues[i]) {
            p.charges[i] = lu.fiches[o - 1];
            bool changeAilleurs = false;
            r.places[i] = RetrouverMatch(lus, o, d.index(), phaseFinale, &changeAilleurs);
            if (changeAilleurs)
                r.changeesAilleurs.append(static_cast<int>(i));
        } else {
            const int k = o >= 1 ? o : static_cast<int>(i + 1);
            p.charges[i] = d.octets(k);
            r.places[i] = k <= d.nombre() ? k : 0;
        }
        p.changees[i] = p.charges[i].isEmpty()
                        || FusionnerOctets(PlagesDe<FicheMatch>(), p.charges[i], lignes[i].modifie, p.charges[i], L)
                               != p.charges[i];
        if (p.changees[i])
            r.changees.append(static_cast<int>(i));
    }
    return p;
}

// The row's changes over its match as the disk holds it now.
QByteArray Fusion(const LignesPlacees& p, const QVector<LigneMatchs>& lignes, const MatchsDuDisque& d,
                  const FusionMatchs& r, qsizetype i)
{
    const int k = r.places[i];
    return FusionnerOctets(PlagesDe<FicheMatch>(), p.charges[i], lignes[i].modifie,
                           k >= 1 ? d.octets(k) : QByteArray(), L);
}

void Poser(QByteArray& octets, qsizetype place, const QByteArray& fiche)
{
    if (octets.size() < place * L)
        octets.append(QByteArray(place * L - octets.size(), '\0'));
    // In place: the file is copied once, at the first record written.
    char* debut = octets.data() + (place - 1) * L;
    const qsizetype n = std::min<qsizetype>(L, fiche.size());
    std::memcpy(debut, fiche.constData(), static_cast<size_t>(n));
    std::memset(debut + n, 0, static_cast<size_t>(L - n));
}

// Rows in the order they were read: each changed row into its match, where
// it stands now.
void EcrireEnPlace(const LignesPlacees& p, const QVector<LigneMatchs>& lignes, const MatchsDuDisque& d,
                   FusionMatchs& r)
{
    const qsizetype n = lignes.size();
    // The records the window read, found again: a row read without its
    // record never writes into one of them.
    QVector<bool> retrouvees(d.nombre() + 1, false);
    for (qsizetype i = 0; i < n; ++i)
        if (p.lues[i] && r.places[i] >= 1)
            retrouvees[r.places[i]] = true;
    QVector<bool> prises(d.nombre() + 1, false);
    for (qsizetype i = 0; i < n; ++i) {
        if (!p.changees[i])
            continue;
        const int k = r.places[i];
        if ((p.lues[i] && k == 0) || (k >= 1 && (prises[k] || (!p.lues[i] && retrouvees[k])))) {
            r.perdues.append(static_cast<int>(i));
            r.conflit = true;
            continue;
        }
        if (k >= 1) {
            prises[k] = true;
            if (ChampsEnConflit(PlagesDe<FicheMatch>(), p.charges[i], lignes[i].modifie, d.octets(k), L))
                r.conflit = true;
        }
        // A row beyond the file's records adds its record.
        Poser(r.octets, k >= 1 ? k : i + 1, Fusion(p, lignes, d, r, i));
    }
}

// Rows the window reordered: each carries its match whole into the place
// of its row, but for the fields of the place.
void EcrireDansLOrdreDesLignes(const LignesPlacees& p, const QVector<LigneMatchs>& lignes, const MatchsDuDisque& d,
                               const QVector<PlageChamp>& champsDeLaPlace, FusionMatchs& r)
{
    r.conflit = true;
    QVector<bool> prises(d.nombre() + 1, false);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const int k = r.places[i];
        if (p.lues[i] && (k == 0 || prises[k])) {
            r.perdues.append(static_cast<int>(i));
            continue;
        }
        if (k >= 1)
            prises[k] = true;
        QByteArray f = Fusion(p, lignes, d, r, i);
        const QByteArray place = d.octets(static_cast<int>(i + 1));
        if (!place.isEmpty())
            for (const PlageChamp& c : champsDeLaPlace)
                f.replace(c.debut, c.longueur, place.mid(c.debut, c.longueur));
        Poser(r.octets, i + 1, f);
    }
    // A match of the disk that no row carries would be written over.
    for (int k = 1; k <= std::min<qsizetype>(lignes.size(), d.nombre()); ++k)
        if (!prises[k])
            r.phaseChangee = true;
}

} // namespace

FusionMatchs FusionnerMatchs(const LectureMatchs& lu, const QVector<LigneMatchs>& lignes, const QByteArray& disque,
                             bool phaseFinale, const QVector<PlageChamp>& champsDeLaPlace)
{
    const MatchsDuDisque d(disque, phaseFinale);
    FusionMatchs r;
    const LignesPlacees p = Placer(lu, lignes, d, phaseFinale, r);
    r.octets = disque.left(static_cast<qsizetype>(d.nombre()) * L);
    bool dansLOrdre = true;
    for (qsizetype i = 0; i < lignes.size() && dansLOrdre; ++i)
        dansLOrdre = lignes[i].origine == i + 1;
    if (dansLOrdre)
        EcrireEnPlace(p, lignes, d, r);
    else
        EcrireDansLOrdreDesLignes(p, lignes, d, champsDeLaPlace, r);
    r.changeesAilleurs.removeIf([&r](int i) { return !r.perdues.contains(i); });
    if (!r.perdues.isEmpty() || r.phaseChangee)
        r.octets = disque;
    r.change = r.octets != disque;
    return r;
}

QString TexteMatch(const FicheMatch& f)
{
    return TexteUtile(f.EquipeA) + QStringLiteral(" - ") + TexteUtile(f.EquipeB);
}

namespace {

QString Cites(const QStringList& matchs)
{
    QStringList cites;
    for (const QString& m : matchs)
        cites << QStringLiteral("« ") + m + QStringLiteral(" »");
    return cites.join(QStringLiteral(", "));
}

} // namespace

QString TexteMatchsPerdus(const QStringList& matchs, bool phaseChangee, const QStringList& changesAilleurs)
{
    if ((matchs.isEmpty() && changesAilleurs.isEmpty()) || phaseChangee)
        return QStringLiteral("Les rencontres de cette phase ont été changées dans une autre fenêtre depuis leur "
                              "lecture : enregistrées dans l'ordre de cette fenêtre, l'une d'elles serait perdue.");
    QStringList phrases;
    QStringList disparus;
    for (const QString& m : matchs)
        if (!changesAilleurs.contains(m))
            disparus << m;
    if (disparus.size() == 1)
        phrases << QStringLiteral("Le match ") + Cites(disparus)
                       + QStringLiteral(" n'existe plus : une autre fenêtre a réagencé les rencontres ou changé une "
                                        "équipe de groupe depuis sa lecture.");
    else if (disparus.size() > 1)
        phrases << QStringLiteral("Les matchs ") + Cites(disparus)
                       + QStringLiteral(" n'existent plus : une autre fenêtre a réagencé les rencontres ou changé une "
                                        "équipe de groupe depuis leur lecture.");
    if (changesAilleurs.size() == 1)
        phrases << QStringLiteral("Le match ") + Cites(changesAilleurs)
                       + QStringLiteral(" a été modifié dans une autre fenêtre depuis sa lecture, et ses deux équipes "
                                        "se rencontrent plusieurs fois dans cette phase : rien ne dit plus lequel de "
                                        "ces matchs il est.");
    else if (changesAilleurs.size() > 1)
        phrases << QStringLiteral("Les matchs ") + Cites(changesAilleurs)
                       + QStringLiteral(" ont été modifiés dans une autre fenêtre depuis leur lecture, et leurs "
                                        "équipes se rencontrent plusieurs fois dans cette phase : rien ne dit plus "
                                        "lesquels de ces matchs ils sont.");
    return phrases.join(CRLF);
}
