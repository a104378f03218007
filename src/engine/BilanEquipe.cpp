#include "engine/BilanEquipe.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/ClassementGeneral.h"
#include "engine/LectureUnique.h"
#include "engine/Phases.h"
#include "engine/Recherches.h"
#include "engine/TableauClassement.h"
#include "engine/TrisDivers.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// A name as the report compares it: usable text in capitals.
QString cle(const QString& nom)
{
    return TexteUtile(nom).toUpper();
}

// A score as a whole number (its leading number, 0 for none).
qint32 valeurScore(const QString& texte)
{
    return static_cast<qint32>(ArrondiPair(ValeurNumerique(texte)));
}

// The statistic of the team rankings behind each rubric.
constexpr std::array<int, RubriqueBilan::Nombre> ThemeRubrique = {
    Theme::CartonsRouges, Theme::CartonsJaunes, Theme::CartonsBlancs, Theme::FairPlay, Theme::MeilleuresEquipes,
};

// The rank of team `nom` in one ranking.
RangRubrique rangDans(const TableTri& t, const QString& nom)
{
    RangRubrique r;
    int vides = 0;
    for (const LigneTri& l : t.lignes)
        if (ValeurNumerique(l.texteValeur) <= 0)
            ++vides;
    if (vides == t.lignes.size()) {
        r.servi = false;
        return r;
    }
    for (const LigneTri& l : t.lignes)
        if (cle(l.nom) == nom) {
            r.rang = l.rang;
            r.exAequo = l.exAequo;
            break;
        }
    return r;
}

// One match of a final phase (or of a level) seen from the team: its own
// goals and the other side's, and A's initial score when the match has one.
struct MatchEquipe
{
    qint32 pour = 0;
    qint32 contre = 0;
    std::optional<qint32> initial;
};

// The match from the team's side when it plays in it and it counts: both
// final scores empty, or a match against a team that withdrew, count for
// nothing.
std::optional<MatchEquipe> matchDeLEquipe(const MatchLu& m, const QString& nom, const OptionsBilan& o)
{
    if (m.ScoreFinalA.isEmpty() && m.ScoreFinalB.isEmpty())
        return std::nullopt;
    const bool estA = TexteUtile(m.MajusculesA) == nom;
    const bool estB = !estA && TexteUtile(m.MajusculesB) == nom;
    if (!estA && !estB)
        return std::nullopt;
    if ((estA && m.ScoreFinalB == u"FG") || (estB && m.ScoreFinalA == u"FG"))
        return std::nullopt;
    qint32 a = valeurScore(m.ScoreFinalA);
    qint32 b = valeurScore(m.ScoreFinalB);
    const qint32 i = valeurScore(m.ScoreInitialA);
    const bool initial = !m.ScoreInitialA.isEmpty();
    if (o.modeScores == 1) {
        if (o.nulsSeulement || initial)
            a = b = i;
    } else if (o.modeScores == 2 && initial) {
        a += i;
        b += i;
    }
    MatchEquipe e;
    e.pour = estA ? a : b;
    e.contre = estA ? b : a;
    if (initial)
        e.initial = i;
    return e;
}

void compter(ResultatsPhase& p, const MatchEquipe& m)
{
    p.butsPour += m.pour;
    p.butsContre += m.contre;
    if (m.initial) {
        p.tirsAuBut = true;
        p.scoreTirs += *m.initial;
    }
    if (m.pour > m.contre)
        ++p.gagnes;
    else if (m.pour < m.contre)
        ++p.perdus;
    else
        ++p.nuls;
}

// The team in the groups, their standings recomputed and ordered (the team
// files rewritten): its place in the first group holding it (0 when absent
// from the standings, -1 while it has played no match), and its team
// records in group order, as they stand after the computation.
struct EquipeDansLesGroupes
{
    int place = 0;
    QVector<LigneClassement> enregistrements;
};

// Gathers it group after group, each group given as
// RecalculerEtOrdonnerGroupes gives it.
class EquipeDansLesGroupesEnCours
{
public:
    explicit EquipeDansLesGroupesEnCours(const QString& nom) : m_nom(nom) {}
    void operator()(int g, const QVector<LigneClassement>& equipes, const QVector<int>& ordre);
    const EquipeDansLesGroupes& resultat() const { return m_d; }

private:
    QString m_nom;
    EquipeDansLesGroupes m_d;
    bool m_placee = false;
};

void EquipeDansLesGroupesEnCours::operator()(int g, const QVector<LigneClassement>& equipes, const QVector<int>& ordre)
{
    // A group without its match file holds no record of the team.
    if (PhaseExiste(g))
        for (const LigneClassement& l : equipes)
            if (cle(l.NomEquipe) == m_nom)
                m_d.enregistrements.append(l);
    for (int p = 1; !m_placee && p <= ordre.size(); ++p) {
        const int i = ordre[p - 1];
        if (i >= 0 && cle(equipes[i].NomEquipe) == m_nom) {
            m_placee = true;
            m_d.place = equipes[i].Joues > 0 ? p : -1;
        }
    }
}

qint32 valeurRubrique(LigneClassement& l, int rubrique)
{
    switch (rubrique) {
    case RubriqueBilan::CartonsRouges: return l.CartonsRouges();
    case RubriqueBilan::CartonsJaunes: return l.CartonsJaunes();
    case RubriqueBilan::CartonsBlancs: return l.CartonsBlancs();
    case RubriqueBilan::FairPlay: return l.PtsFairPlay();
    default: return l.PtsMeilleureEquipe();
    }
}

// The preliminary phase and the rubrics, from the team's record.
void remplirDepuisEnregistrement(BilanEquipe& b, LigneClassement premier, const LigneClassement& gagnes,
                                 const RangsRubriques& rangs)
{
    b.equipeTrouvee = true;
    b.gagnes = gagnes.Gagnes;
    b.nuls = gagnes.Nuls;
    b.perdus = gagnes.Perdus;
    for (int k = 0; k < RubriqueBilan::Nombre; ++k)
        b.rubriques[k] = TexteRubrique(k, valeurRubrique(premier, k), rangs[k]);
}

// The places in the general classification of every mode but 3: the row of
// the team (the last one naming it) and the cells reading "Non Joué".
void placeGenerale(const QString& nom, int& place, int& nonJoues)
{
    place = 0;
    nonJoues = 0;
    if (!PhaseExiste(NbFichiersGroupes))
        return;
    TableGenerale t;
    if (ModeCompetition == 7) {
        t = ClassementLibre();
    } else {
        const PhaseOuverte derniere(NbFichiersGroupes);
        t = ClassementDesPlaces();
    }
    for (int r = 1; r <= t.lignes.size(); ++r) {
        const QString& e = t.lignes[r - 1].equipe;
        if (e.contains(QStringLiteral("Non Joué")))
            ++nonJoues;
        if (cle(e) == nom)
            place = r;
    }
}

// The final phases: every match of the team in phases NbGroupes + 1 up to
// the count of phase files.
void lirePhasesFinales(BilanEquipe& b, const OptionsBilan& o)
{
    b.phases.resize(b.phasesFinales);
    int equipesDernierGroupe = 0;
    {
        const PhaseOuverte dernier(NbGroupes);
        equipesDernierGroupe = NbEquipesGroupe;
    }
    for (int p = 1; p <= b.phasesFinales; ++p) {
        const int k = NbGroupes + p;
        if (!PhaseExiste(k))
            continue;
        const PhaseOuverte ouverte(k);
        int n;
        if (ModeCompetition == 7) {
            n = NombreMatchsPhase();
        } else {
            n = static_cast<int>(ArrondiPair(double(equipesDernierGroupe) * NbGroupes / 2.0));
            if (ModeCompetition == 5)
                n += 2;
        }
        const QVector<MatchLu> matchs = LireMatchsPhase(n);
        for (const MatchLu& m : matchs)
            if (const auto e = matchDeLEquipe(m, b.nom, o))
                compter(b.phases[p - 1], *e);
    }
}

// The team's level (mode 3): the last level phase holding one of its
// matches, 0 when none does.
int niveauDeLEquipe(const QString& nom)
{
    int niveau = 0;
    for (int n = NbGroupes + 1; n <= NbFichiersGroupes; ++n) {
        if (!PhaseExiste(n))
            continue;
        const PhaseOuverte ouverte(n);
        const QVector<MatchLu> matchs = LireMatchsPhase(NombreMatchsPhase());
        for (const MatchLu& m : matchs)
            if (TexteUtile(m.MajusculesA) == nom || TexteUtile(m.MajusculesB) == nom) {
                niveau = n - NbGroupes;
                break;
            }
    }
    return niveau;
}

// The three phases of the level: records 1 to G, G + 1 to 2G and above.
void lirePhasesDuNiveau(BilanEquipe& b, const OptionsBilan& o)
{
    b.phases.resize(3);
    if (b.niveau < 1)
        return;
    const PhaseOuverte ouverte(NbGroupes + b.niveau);
    const QVector<MatchLu> matchs = LireMatchsPhase(3 * NbGroupes);
    for (int r = 1; r <= matchs.size(); ++r) {
        const int p = r <= NbGroupes ? 0 : (r <= 2 * NbGroupes ? 1 : 2);
        if (const auto e = matchDeLEquipe(matchs[r - 1], b.nom, o))
            compter(b.phases[p], *e);
    }
}

// The places in the classification by levels: at the team's first row, its
// place in the level (column 1) and in the tournament (the row); the
// unplayed places above it.
void placesParNiveaux(const QString& nom, int& placeNiveau, int& placeTournoi, int& nonJoues)
{
    placeNiveau = placeTournoi = nonJoues = 0;
    const TableGenerale t = ClassementParNiveaux();
    for (int r = 1; r <= t.lignes.size(); ++r) {
        const LigneGenerale& l = t.lignes[r - 1];
        if (l.equipe.contains(QStringLiteral("Non Joué")))
            ++nonJoues;
        if (cle(l.equipe) == nom) {
            placeTournoi = r;
            placeNiveau = static_cast<int>(ArrondiPair(ValeurNumerique(l.niveau)));
            return;
        }
    }
}

} // namespace

namespace {

RangsRubriques RangsDesRubriques(const QString& nom, int groupe, const std::function<void(int)>& avantLecture)
{
    const QString n = cle(nom);
    RangsRubriques rangs;
    // The five rubrics of both scopes from one reading of the teams and matches.
    QVector<OptionsTri> options;
    for (int k = 0; k < RubriqueBilan::Nombre; ++k) {
        OptionsTri o;
        o.theme = ThemeRubrique[k];
        o.ordreInverse = OrdreInverseParDefaut(o.theme);
        options << o;
    }
    const ClassementsDeuxPortees tables =
        ClasserEquipesGroupeEtTournoi(options, groupe, DispositionTri::Liste, true, avantLecture);
    for (int k = 0; k < RubriqueBilan::Nombre; ++k) {
        rangs[k][0] = rangDans(tables.groupe[k], n);
        rangs[k][1] = rangDans(tables.tournoi[k], n);
    }
    return rangs;
}

} // namespace

RangsRubriques RangsDesRubriques(const QString& nom, int groupe)
{
    return RangsDesRubriques(nom, groupe, {});
}

LigneRubrique TexteRubrique(int rubrique, qint32 valeur, const std::array<RangRubrique, 2>& rangs)
{
    LigneRubrique l;
    if (!rangs[1].servi) {
        l.texte = QStringLiteral("Rubrique non servie.");
        return l;
    }
    l.valeur = QString::number(valeur);
    if (valeur < 1) {
        switch (rubrique) {
        case RubriqueBilan::CartonsRouges:
            l.texte = QStringLiteral("Aucun carton rouge reçu.") + CRLF + QStringLiteral("Donc 1er (Groupe et tournoi)");
            break;
        case RubriqueBilan::CartonsJaunes:
            l.texte = QStringLiteral("Aucun carton jaune reçu.") + CRLF + QStringLiteral("Donc 1er (Groupe et tournoi)");
            break;
        case RubriqueBilan::CartonsBlancs:
            l.texte = QStringLiteral("Aucun carton blanc reçu.") + CRLF + QStringLiteral("Donc 1er (Groupe et tournoi)");
            break;
        default:
            l.texte = QStringLiteral("Aucun point reçu pour ce challenge.  Donc dernier (Groupe et tournoi)");
            break;
        }
        return l;
    }
    const auto marque = [](const RangRubrique& r) { return r.exAequo ? QStringLiteral("  (Ex-aequo)") : QString(); };
    l.texte = RangEnLettres(rangs[0].rang, false, QStringLiteral("du groupe") + marque(rangs[0])) + CRLF
              + RangEnLettres(rangs[1].rang, false, QStringLiteral("du tournoi") + marque(rangs[1]));
    return l;
}

QString TexteClassement(int placeGroupe, int placeCompetition, int nonJoues)
{
    const QString groupe = placeGroupe >= 1
                               ? RangEnLettres(placeGroupe, false, QStringLiteral("de son groupe  (Phase préliminaire)"))
                               : QStringLiteral("Classement non déterminé");
    QString competition;
    if (nonJoues >= 1) {
        const int h = nonJoues / 2;
        competition = QStringLiteral("Le Classement est partiel ou incomplet car ") + QString::number(h)
                      + (h == 1 ? QStringLiteral(" match reste à jouer dans la phase finale.")
                                : QStringLiteral(" matchs n'ont pas été joués dans la phase finale."))
                      + CRLF + CRLF
                      + (placeCompetition < 1
                             ? QStringLiteral("Classement actuel non disponible.")
                             : QStringLiteral("Classement actuel  : ") + RangEnLettres(placeCompetition, false));
    } else {
        competition = placeCompetition >= 1
                          ? RangEnLettres(placeCompetition, false, QStringLiteral("de la compétition "))
                          : QStringLiteral("Classement de la compétition non disponible");
    }
    return groupe + CRLF + CRLF + competition;
}

QString TexteClassementNiveau(int placeGroupe, int niveau, int placeNiveau, int placeTournoi, int nonJoues)
{
    const QString groupe = placeGroupe > 0
                               ? RangEnLettres(placeGroupe, false, QStringLiteral("de son groupe (Phase préliminaire)"))
                               : QStringLiteral("Classement non déterminé");
    QString suite;
    if (niveau < 1) {
        suite = QStringLiteral("Niveau non encore déterminé : l'équipe ne figure dans aucun niveau.");
    } else {
        const QString n = QString::number(niveau);
        const QString duNiveau = RangEnLettres(placeNiveau, false, QStringLiteral("de son niveau (niveau n° ") + n + u')');
        if (placeNiveau <= 0)
            suite = QStringLiteral("Classement du niveau non disponible, tous les matchs du niveau ") + n
                    + QStringLiteral(" n'ont pas été joués.");
        else if (nonJoues == 0)
            suite = duNiveau + CRLF + QStringLiteral("et ") + RangEnLettres(placeTournoi, false, QStringLiteral("du tournoi"));
        else
            suite = duNiveau + CRLF
                    + QStringLiteral("Il manque des matchs pour déterminer le classement du tournois (actuellement : ")
                    + RangEnLettres(placeTournoi, false, QStringLiteral(")"));
    }
    return groupe + CRLF + suite;
}

BilanEquipe CalculerBilan(const QString& nom, int groupe, const OptionsBilan& o)
{
    // The standings, the rankings, the goal totals and the classification
    // read the same phases: each is read once.
    const LectureUnique lecture;
    BilanEquipe b;
    b.nom = cle(nom);
    b.groupe = groupe;
    b.parNiveaux = ModeCompetition == 3;
    CompterGroupes();
    if (!b.parNiveaux)
        b.phasesFinales = std::max(0, NbFichiersGroupes - NbGroupes);

    // The team's group is the open one while the report is computed, as the
    // rankings of its group and the general classification expect.
    const PhaseOuverte saPhase(std::clamp(groupe, 1, std::max(1, NbGroupes)));

    // The standings of every group recomputed (the team files rewritten),
    // and the ranks of cards and challenges from the records as they now
    // are: each group recomputed and ordered as the rankings open it.
    EquipeDansLesGroupesEnCours enCours(b.nom);
    const RangsRubriques rangs = RangsDesRubriques(b.nom, GroupeCourant, [&](int g) {
        RecalculerEtOrdonnerGroupeOuvert(g, std::ref(enCours));
    });
    const EquipeDansLesGroupes& dansLesGroupes = enCours.resultat();
    const int placeGroupe = dansLesGroupes.place;

    if (b.parNiveaux) {
        b.niveau = niveauDeLEquipe(b.nom);
        int placeNiveau = 0, placeTournoi = 0, nonJoues = 0;
        if (b.niveau >= 1)
            placesParNiveaux(b.nom, placeNiveau, placeTournoi, nonJoues);
        b.classement = TexteClassementNiveau(placeGroupe, b.niveau, placeNiveau, placeTournoi, nonJoues);
    } else {
        int place = 0, nonJoues = 0;
        placeGenerale(b.nom, place, nonJoues);
        b.classement = TexteClassement(placeGroupe, place, nonJoues);
    }

    const QVector<LigneClassement>& enregistrements = dansLesGroupes.enregistrements;
    if (!enregistrements.isEmpty()) {
        QString equipe = b.nom;
        const CumulButs buts = ResultatMatchParticulier(o.modeScores, equipe, false,
                                                        b.parNiveaux && o.nulsSeulement ? 1 : 0, 1);
        if (buts.retire || buts.pour < 0 || buts.contre < 0) {
            b.forfaitGeneral = true;
            return b;
        }
        b.butsPour = buts.pour;
        b.butsContre = buts.contre;
        // The cards and challenges of the first record of that name; in the
        // report by levels, the results of the last one.
        remplirDepuisEnregistrement(b, enregistrements.first(),
                                    b.parNiveaux ? enregistrements.last() : enregistrements.first(), rangs);
    }

    if (b.parNiveaux)
        lirePhasesDuNiveau(b, o);
    else
        lirePhasesFinales(b, o);
    return b;
}
