#include "engine/TrisDivers.h"

#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Classement.h"
#include "engine/Phases.h"
#include "engine/TriParEcarts.h"
#include "core/PhaseGardee.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

const QStringList& NomsThemes()
{
    static const QStringList noms = {
        QStringLiteral("Victoires"), QStringLiteral("Nuls"), QStringLiteral("Défaites"),
        QStringLiteral("Buts Marqués"), QStringLiteral("Buts Encaissés"), QStringLiteral("Cartons Jaunes"),
        QStringLiteral("Cartons Rouges"), QStringLiteral("Cartons Blancs"), QStringLiteral("Fair-Play"),
        QStringLiteral("Meilleures équipes"), QStringLiteral("Jonglerie"),
    };
    return noms;
}

bool OrdreInverseParDefaut(int theme)
{
    switch (theme) {
    case Theme::Defaites:
    case Theme::ButsEncaisses:
    case Theme::CartonsJaunes:
    case Theme::CartonsRouges:
    case Theme::CartonsBlancs:
        return true;
    default:
        return false;
    }
}

namespace {

// A team name as the rankings compare it: capitals, no trailing blanks.
QString cleNom(const QString& nom)
{
    return TexteUtile(nom).toUpper();
}

// The group a ranking of one group reads: `groupe`, or the current one
// when 0, within the groups.
int GroupeDeLaPortee(int groupe)
{
    return std::clamp(groupe > 0 ? groupe : GroupeCourant, 1, NbGroupes);
}

// Adds to a 16-bit total unless the sum leaves 16 bits (the total then
// keeps its value).
void cumuler(qint16& total, int v)
{
    const int s = total + v;
    if (s >= std::numeric_limits<qint16>::min() && s <= std::numeric_limits<qint16>::max())
        total = static_cast<qint16>(s);
}

// The last phase read by the goal totals: the groups, or the end of the
// unbroken run of phase files from phase 1 (never beyond the mode's last
// phase).
int dernierePhaseLue(bool toutesPhases)
{
    if (!toutesPhases)
        return NbGroupes;
    int suite = 0;
    Etape([&] {
        const int derniere = DernierePhase();
        while (suite < derniere && PhaseExiste(suite + 1))
            ++suite;
    });
    return suite;
}

// The value of a team's statistic read from its team record.
float valeurEnregistree(LigneClassement& l, int theme)
{
    switch (theme) {
    case Theme::Victoires: return l.Gagnes;
    case Theme::Nuls: return l.Nuls;
    case Theme::Defaites: return l.Perdus;
    case Theme::CartonsJaunes: return static_cast<float>(l.CartonsJaunes());
    case Theme::CartonsRouges: return static_cast<float>(l.CartonsRouges());
    case Theme::CartonsBlancs: return static_cast<float>(l.CartonsBlancs());
    case Theme::FairPlay: return static_cast<float>(l.PtsFairPlay());
    case Theme::MeilleuresEquipes: return static_cast<float>(l.PtsMeilleureEquipe());
    case Theme::Jonglerie: return static_cast<float>(l.Jonglerie());
    default: return 0;
    }
}

} // namespace

ButsMatch ButsDuMatch(const MatchLu& m, bool estA, int modeScores, bool nulsSeulement)
{
    const int buts = ValeurScore(estA ? m.ScoreFinalA : m.ScoreFinalB);
    const int adverses = ValeurScore(estA ? m.ScoreFinalB : m.ScoreFinalA);
    const bool avecInitial = !m.ScoreInitialA.isEmpty();
    const int initial = ValeurScore(m.ScoreInitialA);
    if (modeScores == 1 && (nulsSeulement || avecInitial))
        return {initial, initial};
    if (modeScores == 2 && avecInitial)
        return {initial + buts, initial + adverses};
    return {buts, adverses};
}

void AjouterButsPhase(QVector<TotauxButs>& totaux, const QHash<QString, QVector<int>>& index,
                      const QVector<MatchLu>& matchs, int modeScores, bool nulsSeulement)
{
    for (const MatchLu& m : matchs) {
        const QString &a = m.MajusculesA, &b = m.MajusculesB;
        for (int cote = 0; cote < 2; ++cote) {
            const bool estA = cote == 0;
            if (!estA && b == a)
                break;   // a team met on both sides counts once, as side A
            const auto trouve = index.constFind(estA ? a : b);
            if (trouve == index.constEnd())
                continue;
            const QString& propre = estA ? m.ScoreFinalA : m.ScoreFinalB;
            ButsMatch buts;
            bool lisible = true;
            try {
                buts = ButsDuMatch(m, estA, modeScores, nulsSeulement);
            } catch (const Erreur&) {
                lisible = false;
            }
            for (int i : *trouve) {
                TotauxButs& t = totaux[i];
                if (t.retire)
                    continue;
                if (propre == QLatin1String("FG")) {
                    t.retire = true;
                    continue;
                }
                if (lisible) {
                    cumuler(t.pour, buts.pour);
                    cumuler(t.contre, buts.contre);
                }
            }
        }
    }
}

namespace {

// The goal totals last made, with what they were made from: the names,
// the options and the matches of each phase (held, so that the same data
// is the same matches: a phase read again from the same bytes gives back
// the same data).
struct ButsMemorises
{
    QStringList noms;
    QVector<QVector<MatchLu>> phases;
    int modeScores = 0;
    bool nulsSeulement = false;
    QVector<TotauxButs> totaux;

    bool pour(const QStringList& n, const QVector<QVector<MatchLu>>& p, int mode, bool nuls) const
    {
        if (mode != modeScores || nuls != nulsSeulement || p.size() != phases.size() || n != noms)
            return false;
        for (qsizetype i = 0; i < p.size(); ++i)
            if (p[i].size() != phases[i].size() || p[i].constData() != phases[i].constData())
                return false;
        return true;
    }
};

QVector<TotauxButs> CompterButs(const QStringList& noms, const QVector<QVector<MatchLu>>& phases, int modeScores,
                                bool nulsSeulement);

// The goal totals of the teams named over the matches of the phases read,
// phase after phase. The views rank the same teams over the same matches
// again and again: the last totals of each score mode are kept.
QVector<TotauxButs> TotaliserButs(const QStringList& noms, const QVector<QVector<MatchLu>>& phases, int modeScores,
                                  bool nulsSeulement)
{
    thread_local std::array<ButsMemorises, 6> memoires;
    ButsMemorises& m = memoires[static_cast<std::size_t>(std::clamp(modeScores, 0, 2) * 2 + (nulsSeulement ? 1 : 0))];
    if (m.pour(noms, phases, modeScores, nulsSeulement))
        return m.totaux;
    m = ButsMemorises{};
    QVector<TotauxButs> totaux = CompterButs(noms, phases, modeScores, nulsSeulement);
    m = ButsMemorises{noms, phases, modeScores, nulsSeulement, totaux};
    return totaux;
}

QVector<TotauxButs> CompterButs(const QStringList& noms, const QVector<QVector<MatchLu>>& phases, int modeScores,
                                bool nulsSeulement)
{
    QVector<TotauxButs> totaux(noms.size());
    QHash<QString, QVector<int>> index;
    index.reserve(noms.size());
    for (int i = 0; i < noms.size(); ++i)
        index[noms[i]].append(i);
    for (const QVector<MatchLu>& matchs : phases)
        AjouterButsPhase(totaux, index, matchs, modeScores, nulsSeulement);
    for (TotauxButs& t : totaux)
        if (t.retire)
            t.pour = t.contre = -1;
    return totaux;
}

} // namespace

QVector<TotauxButs> TotaliserButsEquipes(const QStringList& noms, int modeScores, bool toutesPhases,
                                         bool nulsSeulement)
{
    if (noms.isEmpty())
        return {};
    QVector<QVector<MatchLu>> phases;
    PhaseGardee garde;
    const int derniere = dernierePhaseLue(toutesPhases);
    for (int p = 1; p <= derniere; ++p) {
        if (!PhaseExiste(p))
            continue;
        try {
            OuvrirPhase(p);
            phases.append(LireMatchsPhase(NombreMatchsPhase()));
        } catch (const Erreur&) {
            // A phase that cannot be read counts no goal.
            continue;
        }
    }
    return TotaliserButs(noms, phases, modeScores, nulsSeulement);
}

void CompterResultats(QVector<EquipeTriee>& equipes, int theme, int modeScores)
{
    if (equipes.isEmpty() || theme < Theme::Victoires || theme > Theme::Defaites)
        return;
    QHash<QString, QVector<int>> index;
    for (int k = 0; k < equipes.size(); ++k)
        index[cleNom(equipes[k].nom)].append(k);

    PhaseGardee garde;
    // Every final-phase file counts, the last phase of the mode included,
    // whatever the match grid's list of phases shows.
    CompterGroupes();
    const int fin = std::min(NbFichiersGroupes, DernierePhase());
    for (int p = NbGroupes + 1; p <= fin; ++p) {
        if (!PhaseExiste(p))
            continue;
        OuvrirPhase(p);
        const QVector<MatchLu> matchs = LireMatchsPhase(NombreMatchsPhase());
        for (const MatchLu& m : matchs) {
            if (m.ScoreFinalA.isEmpty() || m.ScoreFinalB.isEmpty())
                continue;
            auto score = [&](const QString& final, const QString& initial) {
                switch (modeScores) {
                case 1: return ValeurNumerique(initial.isEmpty() ? final : initial);
                case 2: return ValeurNumerique(final) + (initial.isEmpty() ? 0.0 : ValeurNumerique(initial));
                default: return ValeurNumerique(final);
                }
            };
            const double sa = score(m.ScoreFinalA, m.ScoreInitialA);
            const double sb = score(m.ScoreFinalB, m.ScoreInitialB);
            auto resultat = [](double propre, double autre) {
                return propre > autre ? Theme::Victoires : (propre == autre ? Theme::Nuls : Theme::Defaites);
            };
            const QString &a = m.MajusculesA, &b = m.MajusculesB;
            if (resultat(sa, sb) == theme)
                for (int k : index.value(a))
                    equipes[k].valeur += 1;
            if (resultat(sb, sa) == theme)
                for (int k : index.value(b))
                    equipes[k].valeur += 1;
        }
    }
}

namespace {

// What every theme of one scope reads: the team records of its groups,
// their names as the rankings compare them, and their goal totals; and the
// group file each record was read from.
struct BaseTri
{
    QVector<LigneClassement> lignes;
    QStringList noms;
    QStringList nomsListes;    // the names as the lists show them, blank-padded to 35
    QVector<TotauxButs> buts;
    QVector<int> groupes;
};

BaseTri CollecterBase(const OptionsTri& o, const std::function<void(int)>& avantLecture = {})
{
    BaseTri b;
    if (NbGroupes < 1)
        return b;
    PhaseGardee garde;

    QVector<int> groupes;
    if (o.toutLeTournoi) {
        for (int g = 1; g <= NbGroupes; ++g)
            groupes.append(g);
    } else {
        groupes.append(GroupeDeLaPortee(o.groupe));
    }

    // Over every group and the groups only, the goal totals read the same
    // phases: their matches are read while each group is open.
    const bool butsDesGroupes = o.toutLeTournoi && !o.phasesFinales;
    QVector<QVector<MatchLu>> matchs;
    for (int g : groupes) {
        OuvrirPhase(g);
        if (avantLecture)
            avantLecture(g);
        const QVector<LigneClassement> lignes = LireEquipesGroupe(NbEquipesGroupe);
        b.lignes += lignes;
        b.groupes.insert(b.groupes.size(), lignes.size(), g);
        if (!butsDesGroupes || !PhaseExiste(g))
            continue;
        try {
            matchs.append(LireMatchsPhase(NombreMatchsPhase()));
        } catch (const Erreur&) {
            // A match file that cannot be read counts no goal.
            continue;
        }
    }
    b.noms.reserve(b.lignes.size());
    b.nomsListes.reserve(b.lignes.size());
    for (const LigneClassement& l : b.lignes) {
        b.noms.append(cleNom(l.NomEquipe));
        b.nomsListes.append(b.noms.last().leftJustified(35, u' '));
    }
    if (butsDesGroupes)
        b.buts = TotaliserButs(b.noms, matchs, o.modeScores, o.nulsSeulement);
    else
        b.buts = TotaliserButsEquipes(b.noms, o.modeScores, o.phasesFinales, o.nulsSeulement);
    return b;
}

// The part of a base read from one group file: what the base of that group
// alone holds, since the totals of a name do not depend on the other names.
BaseTri PartieDuGroupe(const BaseTri& b, int groupe)
{
    BaseTri r;
    for (int i = 0; i < b.lignes.size(); ++i) {
        if (b.groupes[i] != groupe)
            continue;
        r.lignes.append(b.lignes[i]);
        r.noms.append(b.noms[i]);
        r.nomsListes.append(b.nomsListes[i]);
        r.buts.append(b.buts[i]);
        r.groupes.append(groupe);
    }
    return r;
}

// The order of the names in a list: French collation without regard to
// case, numbers as numbers. Each name takes one sort key, made once and
// kept for the rankings that follow, and a rank among the names known, so
// that sorting compares numbers.
class OrdreDesNoms
{
public:
    OrdreDesNoms() : m_collateur(QLocale(QLocale::French, QLocale::France))
    {
        m_collateur.setCaseSensitivity(Qt::CaseInsensitive);
        m_collateur.setNumericMode(true);
    }

    // The name's index, for rang().
    int indice(const QString& nom)
    {
        auto it = m_indices.constFind(nom);
        if (it == m_indices.constEnd()) {
            it = m_indices.insert(nom, static_cast<int>(m_cles.size()));
            m_cles.push_back(m_collateur.sortKey(nom));
            m_rangs.clear();
        }
        return *it;
    }
    // Names of the same key share a rank; a lower rank comes first.
    int rang(int indice)
    {
        if (m_rangs.empty())
            classer();
        return m_rangs[static_cast<std::size_t>(indice)];
    }
    // Forgets every name when many were met (another competition).
    void limiter()
    {
        if (m_indices.size() < 4 * Limites::Equipes * 8)
            return;
        m_indices.clear();
        m_cles.clear();
        m_rangs.clear();
    }

private:
    void classer()
    {
        std::vector<int> ordre(m_cles.size());
        for (std::size_t i = 0; i < ordre.size(); ++i)
            ordre[i] = static_cast<int>(i);
        std::sort(ordre.begin(), ordre.end(), [&](int a, int b) {
            return m_cles[static_cast<std::size_t>(a)].compare(m_cles[static_cast<std::size_t>(b)]) < 0;
        });
        m_rangs.assign(m_cles.size(), 0);
        for (std::size_t k = 1; k < ordre.size(); ++k) {
            const auto& avant = m_cles[static_cast<std::size_t>(ordre[k - 1])];
            const bool egal = avant.compare(m_cles[static_cast<std::size_t>(ordre[k])]) == 0;
            m_rangs[static_cast<std::size_t>(ordre[k])] =
                m_rangs[static_cast<std::size_t>(ordre[k - 1])] + (egal ? 0 : 1);
        }
    }

    QCollator m_collateur;
    QHash<QString, int> m_indices;
    std::vector<QCollatorSortKey> m_cles;
    std::vector<int> m_rangs;
};

// The names' order of this thread, kept from one ranking to the next.
OrdreDesNoms& ordreDesNoms()
{
    thread_local OrdreDesNoms ordre;
    ordre.limiter();
    return ordre;
}

// The value table of one theme over what was read.
QVector<EquipeTriee> ValeursDuTheme(BaseTri& b, const OptionsTri& o)
{
    QVector<EquipeTriee> equipes;
    if (NbGroupes < 1)
        return equipes;
    equipes.reserve(b.lignes.size());
    for (int i = 0; i < b.lignes.size(); ++i) {
        if (b.buts[i].retire)
            continue;
        EquipeTriee e;
        e.nom = b.nomsListes[i];
        e.groupe = b.lignes[i].Groupe;
        if (o.theme == Theme::ButsMarques)
            e.valeur = b.buts[i].pour;
        else if (o.theme == Theme::ButsEncaisses)
            e.valeur = b.buts[i].contre;
        else
            e.valeur = valeurEnregistree(b.lignes[i], o.theme);
        equipes.append(e);
    }
    if (o.theme < Theme::ButsMarques && o.phasesFinales)
        CompterResultats(equipes, o.theme, o.modeScores);
    return equipes;
}

} // namespace

QVector<EquipeTriee> CollecterValeurs(const OptionsTri& o)
{
    BaseTri b = CollecterBase(o);
    return ValeursDuTheme(b, o);
}

void TrierValeurs(QVector<EquipeTriee>& e, bool ordreInverse)
{
    TrierParEcarts(
        static_cast<int>(e.size()),
        [&](int j, int i) { return ordreInverse ? e[j].valeur < e[i].valeur : e[j].valeur > e[i].valeur; },
        [&](int i, int j) { Echanger(e[i], e[j]); });
}

QString TexteValeur(float valeur)
{
    const double v = valeur;
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        // The small counts of the rankings share their texts.
        constexpr int Petits = 1000;
        if (v >= 0 && v < Petits) {
            thread_local const QStringList petits = [] {
                QStringList l;
                l.reserve(Petits);
                for (int k = 0; k < Petits; ++k)
                    l.append(QString::number(k));
                return l;
            }();
            return petits[static_cast<int>(v)];
        }
        return QString::number(static_cast<qlonglong>(v));
    }
    return QString::number(v, 'g', 7);
}

void RangerExAequo(QVector<LigneTri>& lignes)
{
    const int n = static_cast<int>(lignes.size());
    int rang = 1, couleur = 0;
    for (int r = 0; r < n; ++r) {
        LigneTri& l = lignes[r];
        l.nouveauRang = false;
        if (r > 0 && l.texteValeur != lignes[r - 1].texteValeur) {
            rang = r + 1;
            couleur = 1 - couleur;
            l.nouveauRang = true;
        }
        l.rang = rang;
        l.couleur = couleur;
    }
    for (int r = 0; r < n; ++r)
        lignes[r].exAequo = (r > 0 && lignes[r].texteValeur == lignes[r - 1].texteValeur)
                            || (r + 1 < n && lignes[r].texteValeur == lignes[r + 1].texteValeur);
}

namespace {

// The value table ordered and laid out.
TableTri Disposer(QVector<EquipeTriee> equipes, const OptionsTri& o, DispositionTri disposition, bool exAequo,
                  OrdreDesNoms& ordreDesNoms)
{
    TrierValeurs(equipes, o.ordreInverse);

    if (disposition == DispositionTri::Liste) {
        // The list is then sorted by value as a number, then by name.
        std::vector<std::pair<int, int>> cles;   // the name's rank, the row
        cles.reserve(equipes.size());
        for (int k = 0; k < equipes.size(); ++k)
            cles.emplace_back(ordreDesNoms.indice(equipes[k].nom), k);
        for (auto& c : cles)
            c.first = ordreDesNoms.rang(c.first);
        std::stable_sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
            const float x = equipes[a.second].valeur, y = equipes[b.second].valeur;
            if (x != y)
                return o.ordreInverse ? x < y : x > y;
            return a.first < b.first;
        });
        QVector<EquipeTriee> triees;
        triees.reserve(equipes.size());
        for (const auto& c : cles)
            triees.append(std::move(equipes[c.second]));
        equipes = std::move(triees);
    }

    TableTri t;
    qint64 total = 0;
    t.lignes.reserve(equipes.size());
    for (int k = 0; k < equipes.size(); ++k) {
        const EquipeTriee& e = equipes[k];
        total += static_cast<qint64>(ArrondiPair(e.valeur));
        LigneTri l;
        l.rang = k + 1;
        l.groupe = e.groupe;
        l.nom = e.nom;
        l.valeur = e.valeur;
        l.texteValeur = TexteValeur(e.valeur);
        t.lignes.append(l);
    }
    t.total = static_cast<qint32>(std::clamp<qint64>(total, std::numeric_limits<qint32>::min(),
                                                     std::numeric_limits<qint32>::max()));
    if (exAequo)
        RangerExAequo(t.lignes);
    return t;
}

} // namespace

TableTri ClasserEquipes(const OptionsTri& o, DispositionTri disposition, bool exAequo)
{
    return Disposer(CollecterValeurs(o), o, disposition, exAequo, ordreDesNoms());
}

namespace {

QVector<TableTri> ClasserBase(BaseTri& b, const QVector<OptionsTri>& options, DispositionTri disposition,
                              bool exAequo, OrdreDesNoms& noms)
{
    QVector<TableTri> tables;
    tables.reserve(options.size());
    for (const OptionsTri& o : options)
        tables.append(Disposer(ValeursDuTheme(b, o), o, disposition, exAequo, noms));
    return tables;
}

} // namespace

QVector<TableTri> ClasserEquipes(const QVector<OptionsTri>& options, DispositionTri disposition, bool exAequo,
                                 const std::function<void(int)>& avantLecture)
{
    if (options.isEmpty())
        return {};
    BaseTri b = CollecterBase(options.first(), avantLecture);
    return ClasserBase(b, options, disposition, exAequo, ordreDesNoms());
}

ClassementsDeuxPortees ClasserEquipesGroupeEtTournoi(const QVector<OptionsTri>& options, int groupe,
                                                     DispositionTri disposition, bool exAequo,
                                                     const std::function<void(int)>& avantLecture)
{
    ClassementsDeuxPortees r;
    if (options.isEmpty())
        return r;
    OptionsTri tout = options.first();
    tout.toutLeTournoi = true;
    BaseTri b = CollecterBase(tout, avantLecture);
    OrdreDesNoms& noms = ordreDesNoms();
    r.tournoi = ClasserBase(b, options, disposition, exAequo, noms);
    if (NbGroupes >= 1) {
        BaseTri g = PartieDuGroupe(b, GroupeDeLaPortee(groupe));
        r.groupe = ClasserBase(g, options, disposition, exAequo, noms);
    } else {
        r.groupe = ClasserBase(b, options, disposition, exAequo, noms);
    }
    return r;
}
