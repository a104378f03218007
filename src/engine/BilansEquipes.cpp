#include "engine/BilansEquipes.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Options.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Classement.h"
#include "engine/ListePhases.h"
#include "engine/Phases.h"
#include "engine/PhasesFinales.h"
#include "engine/ToursCoupe.h"
#include "engine/TriClassement.h"
#include "engine/TrisDivers.h"

#include <QHash>

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const QString Qualifie = QStringLiteral("Qualifié");
const QString Forfait = QStringLiteral("FG");

bool modeCoupe()
{
    return ModeCompetition == 4 || ModeCompetition == 6;
}

QString nomCompare(const QString& nom)
{
    return TexteUtile(nom).toUpper();
}

// The teams of one group in the order of its current standings.
struct GroupeClasse
{
    int groupe = 0;
    QVector<LigneClassement> equipes;
    QVector<MatchLu> matchs;   // read only when asked
};

// Recomputes the standings of every group and gives their teams in place
// order; with `avecMatchs`, each group's matches as well.
QVector<GroupeClasse> classerGroupes(bool avecMatchs)
{
    QVector<GroupeClasse> groupes;
    const PhaseGardee garde;
    for (int g = 1; g <= NbGroupes; ++g) {
        OuvrirPhase(g);
        CalculerClassement();
        TrierClassement();
        const int n = NbEquipesGroupe;
        const QVector<LigneClassement> lignes = LireEquipesGroupe(n);
        GroupeClasse gc;
        gc.groupe = g;
        for (int p = 1; p <= n && p < ClesTri.size(); ++p) {
            const int r = static_cast<int>(ClesTri[p][0]);
            if (r >= 1 && r <= n)
                gc.equipes.append(lignes[r - 1]);
        }
        if (avecMatchs)
            gc.matchs = LireMatchsPhase(NombreMatchsPhase());
        groupes.append(gc);
    }
    return groupes;
}

// A group is over once every match of its file has both final scores.
bool groupeTermine(const QVector<MatchLu>& matchs)
{
    if (matchs.isEmpty())
        return false;
    for (const MatchLu& m : matchs)
        if (m.ScoreFinalA.isEmpty() || m.ScoreFinalB.isEmpty())
            return false;
    return true;
}

QString nomTour(int phase)
{
    const int k = phase - NbGroupes;
    return k >= 0 && k < static_cast<int>(NomsToursCoupe.size()) ? NomsToursCoupe[k] : QString();
}

QString parcoursDuGroupe(int groupe, int place, int equipes, bool termine)
{
    if (modeCoupe() && termine) {
        if (2 * place > equipes)
            return QStringLiteral("Eliminé au 1er tour") + CRLF
                   + RangEnLettres(place, false, QStringLiteral("du groupe ")) + QString::number(groupe);
        return QStringLiteral("Qualifié pour le tour suivant") + CRLF + u'(' + nomTour(NbGroupes + 1) + u')';
    }
    return QStringLiteral("1er tour en cours...") + CRLF + QStringLiteral("Actuellement ")
           + RangEnLettres(place, false, QStringLiteral(" de son groupe"));
}

// The listed final phases' matches, and the third-place round's when the
// competition plays one, each file read once.
QHash<int, QVector<MatchLu>> lireFinales(const QVector<int>& phases, int troisieme)
{
    QHash<int, QVector<MatchLu>> matchs;
    const PhaseGardee garde;
    auto lire = [&](int p) {
        if (matchs.contains(p))
            return;
        QVector<MatchLu>& v = matchs[p];
        if (!PhaseExiste(p))
            return;
        OuvrirPhase(p);
        v = LireMatchsPhase(NombreMatchsPhase());
    };
    for (int p : phases)
        lire(p);
    if (troisieme > 0)
        lire(troisieme);
    return matchs;
}

enum class Issue { NonJoue, Gagne, Nul, Perdu };

// Counts one match of the team into its row: played, won, drawn or lost by
// the goals of the score mode, and the goals.
Issue compterMatch(LigneBilan& l, const MatchLu& m, bool estA, const OptionsBilans& o)
{
    ButsMatch buts;
    bool lu = false;
    Etape([&] {
        buts = ButsDuMatch(m, estA, o.modeScores, o.nulsSeulement);
        lu = true;
    });
    if (!lu)
        return Issue::NonJoue;
    ++l.compteur(ColBilan::Joues);
    l.compteur(ColBilan::ButsPour) += buts.pour;
    l.compteur(ColBilan::ButsContre) += buts.contre;
    if (buts.pour == buts.contre) {
        ++l.compteur(ColBilan::Nuls);
        return Issue::Nul;
    }
    if (buts.pour > buts.contre) {
        ++l.compteur(ColBilan::Gagnes);
        return Issue::Gagne;
    }
    ++l.compteur(ColBilan::Perdus);
    return Issue::Perdu;
}

// Where a team's walk through the final phases ended.
struct Chemin
{
    int elimination = 0;   // the phase it went out in, 0 when it did not
    int dernierGagne = 0;  // the cup round of its last win, 0 when none
    int nonJoue = 0;       // the phase of the unplayed match that stopped it
};

// A team's tie in a cup round: its first match of the phase and, when the
// round is played over two legs, the return leg (a later match of the same
// two teams, home and away swapped); -1 where there is none.
struct Rencontre
{
    int aller = -1;
    int retour = -1;
    bool deuxManches = false;
};

Rencontre rencontreDe(const QString& nom, const QVector<MatchLu>& matchs, int phase)
{
    Rencontre r;
    for (int i = 0; i < matchs.size() && r.aller < 0; ++i)
        if (matchs[i].MajusculesA == nom || matchs[i].MajusculesB == nom)
            r.aller = i;
    if (r.aller < 0)
        return r;
    r.deuxManches = TourEnDeuxManches(phase);
    const MatchLu& m = matchs[r.aller];
    for (int i = r.aller + 1; r.deuxManches && i < matchs.size() && r.retour < 0; ++i)
        if (matchs[i].MajusculesA == m.MajusculesB && matchs[i].MajusculesB == m.MajusculesA)
            r.retour = i;
    return r;
}

QVector<int> manches(const Rencontre& r)
{
    return r.retour >= 0 ? QVector<int>{r.aller, r.retour} : QVector<int>{r.aller};
}

Manche mancheDe(const MatchLu& m)
{
    return {m.ScoreFinalA, m.ScoreFinalB, m.ScoreInitialA, m.ScoreInitialB};
}

// Who goes on from a tie whose legs are all played, as the match grid
// decides it when it writes the next round: Gagne when it is the team,
// Perdu when it is its opponent, Nul when nobody does.
Issue issueRencontre(const QString& nom, const QVector<MatchLu>& matchs, const Rencontre& r)
{
    const MatchLu& aller = matchs[r.aller];
    const Manche a = mancheDe(aller);
    const Manche retour = r.retour >= 0 ? mancheDe(matchs[r.retour]) : Manche();
    const Cote c = VainqueurConfrontation(a, r.retour >= 0 ? &retour : nullptr);
    if (c == Cote::Aucun)
        return Issue::Nul;
    return (c == Cote::A) == (aller.MajusculesA == nom) ? Issue::Gagne : Issue::Perdu;
}

// The team's matches of a phase that is not a cup round: every match it
// played counts.
void compterPhase(LigneBilan& l, const QVector<MatchLu>& matchs, const OptionsBilans& o)
{
    for (const MatchLu& m : matchs) {
        const QString &a = m.MajusculesA, &b = m.MajusculesB;
        if (l.nom != a && l.nom != b)
            continue;
        const bool estA = l.nom == a;
        const QString& propre = estA ? m.ScoreFinalA : m.ScoreFinalB;
        const QString& adverse = estA ? m.ScoreFinalB : m.ScoreFinalA;
        if (adverse == Forfait)
            continue;
        if (propre == Forfait)
            break;
        if (propre.isEmpty() || adverse.isEmpty())
            continue;
        compterMatch(l, m, estA, o);
    }
}

// How the legs of a team's tie were counted.
enum class Manches { Comptees, Forfait, NonJouee };

// Counts each leg of the tie the team played, until a leg with a missing
// score; a leg its opponent forfeited ("FG") is passed over, and one the
// team forfeited ends the count.
Manches compterManches(LigneBilan& l, const QVector<MatchLu>& matchs, const Rencontre& r, const OptionsBilans& o)
{
    Manches resultat = Manches::Comptees;
    for (int i : manches(r)) {
        const MatchLu& m = matchs[i];
        const bool estA = l.nom == m.MajusculesA;
        const QString& propre = estA ? m.ScoreFinalA : m.ScoreFinalB;
        const QString& adverse = estA ? m.ScoreFinalB : m.ScoreFinalA;
        if (adverse == Forfait) {
            resultat = Manches::Forfait;
            continue;
        }
        if (propre == Forfait)
            return Manches::Forfait;
        if (propre.isEmpty() || adverse.isEmpty())
            return Manches::NonJouee;
        compterMatch(l, m, estA, o);
    }
    // A round over two legs whose return leg is not written yet is not over.
    if (resultat == Manches::Comptees && r.deuxManches && r.retour < 0)
        return Manches::NonJouee;
    return resultat;
}

// Walks the listed final phases in order. Outside the cup modes every
// match played counts. In a cup each round is one tie, counted leg by leg
// and decided as a whole: the walk ends at the tie the team lost, or at
// the first leg not played yet.
Chemin parcourirFinales(LigneBilan& l, const QVector<int>& phases, const QHash<int, QVector<MatchLu>>& matchs,
                        const OptionsBilans& o)
{
    Chemin c;
    const bool coupe = modeCoupe();
    for (int p : phases) {
        const auto phase = matchs.constFind(p);
        if (phase == matchs.constEnd())
            continue;
        if (!coupe) {
            compterPhase(l, *phase, o);
            continue;
        }
        const Rencontre r = rencontreDe(l.nom, *phase, p);
        if (r.aller < 0)
            continue;
        const Manches m = compterManches(l, *phase, r, o);
        if (m == Manches::NonJouee) {
            c.nonJoue = p;
            return c;
        }
        if (m == Manches::Forfait)
            continue;
        const Issue issue = issueRencontre(l.nom, *phase, r);
        if (issue == Issue::Gagne)
            c.dernierGagne = p - NbGroupes;
        if (issue == Issue::Perdu) {
            c.elimination = p;
            return c;
        }
    }
    return c;
}

// The team's legs of the third-place round, those with both scores entered
// and nobody withdrawn.
void compterTroisiemePlace(LigneBilan& l, const QVector<MatchLu>& matchs, int phase, const OptionsBilans& o)
{
    const Rencontre r = rencontreDe(l.nom, matchs, phase);
    if (r.aller >= 0)
        compterManches(l, matchs, r, o);
}

// The text of a semi-final loser from the third-place tie (record 1 of its
// file, and its return leg over two legs).
void ecrireTroisiemePlace(LigneBilan& l, const QVector<MatchLu>& matchs, int phase)
{
    if (matchs.isEmpty())
        return;
    const MatchLu& m = matchs.first();
    const Rencontre r = rencontreDe(m.MajusculesA, matchs, phase);
    bool joue = !(r.deuxManches && r.retour < 0);
    for (int i : manches(r))
        joue = joue && !matchs[i].ScoreFinalA.isEmpty() && !matchs[i].ScoreFinalB.isEmpty();
    if (!joue) {
        l.parcours = QStringLiteral("Perdant de la 1/2 finale") + CRLF
                     + QStringLiteral("Jouera le match pour la 3ème place");
        return;
    }
    if (l.nom != m.MajusculesA && l.nom != m.MajusculesB)
        return;
    const Issue issue = issueRencontre(l.nom, matchs, r);
    if (issue == Issue::Gagne) {
        l.parcours += CRLF + QStringLiteral("Vainqueur pour la 3ème place");
        l.aspect = AspectParcours::Medaille;
    } else if (issue == Issue::Perdu) {
        l.parcours += CRLF + QStringLiteral("Perdant pour la 3ème place");
    }
}

QString texteCompteur(qint64 v)
{
    return v == 0 ? QString() : QString::number(v);
}

// The cell of a score in the paths: its value, or empty. A score already
// written as its value (up to six digits, no leading zero) is its own cell.
QString celluleScore(const QString& score)
{
    if (score.isEmpty())
        return {};
    const qsizetype n = score.size();
    bool chiffres = n <= 6 && (n == 1 || score[0] != u'0');
    for (qsizetype i = 0; chiffres && i < n; ++i)
        chiffres = score[i] >= u'0' && score[i] <= u'9';
    return chiffres ? score : QString::number(ValeurNumerique(score));
}

} // namespace

QString LigneBilan::texte(int colonne) const
{
    switch (colonne) {
    case ColBilan::Groupe: return QString::number(groupe);
    case ColBilan::Equipe: return forfait ? nom + QStringLiteral("   -   (FG)") : nom;
    case ColBilan::Parcours: return forfait ? QString() : parcours;
    default: break;
    }
    if (forfait || colonne < ColBilan::PremierCompteur || colonne > ColBilan::Nombre)
        return {};
    return texteCompteur(compteur(colonne));
}

void TableBilan::totaliser()
{
    totaux.fill(0);
    for (const LigneBilan& l : lignes)
        if (!l.forfait)
            for (int k = 0; k < ColBilan::NombreCompteurs; ++k)
                totaux[k] += l.compteurs[k];
}

QString ArticleTour(const QString& nomTour)
{
    const QString deux = nomTour.left(2), trois = nomTour.left(3);
    if (deux == QLatin1String("16") || deux == QStringLiteral("8è") || trois == QLatin1String("1/4")
        || trois == QLatin1String("1/2"))
        return QStringLiteral("pour les ");
    return QStringLiteral("pour la ");
}

TableBilan BilanDesGroupes(const OptionsBilans& o)
{
    TableBilan t;
    t.parcoursVisible = modeCoupe() && o.modeScores != 1;
    const QVector<GroupeClasse> groupes = classerGroupes(true);

    QHash<QString, QVector<int>> index;
    for (const GroupeClasse& g : groupes) {
        const bool termine = groupeTermine(g.matchs);
        const int n = static_cast<int>(g.equipes.size());
        for (int p = 1; p <= n; ++p) {
            const LigneClassement& e = g.equipes[p - 1];
            LigneBilan l;
            l.groupe = g.groupe;
            l.nom = nomCompare(e.NomEquipe);
            l.parcours = parcoursDuGroupe(g.groupe, p, n, termine);
            l.compteur(ColBilan::Joues) = e.Joues;
            l.compteur(ColBilan::Gagnes) = e.Gagnes;
            l.compteur(ColBilan::Nuls) = e.Nuls;
            l.compteur(ColBilan::Perdus) = e.Perdus;
            l.compteur(ColBilan::Penalites) = e.PtsPenalite;
            LigneClassement c = e;
            l.compteur(ColBilan::CartonsRouges) = c.CartonsRouges();
            l.compteur(ColBilan::CartonsJaunes) = c.CartonsJaunes();
            l.compteur(ColBilan::CartonsBlancs) = c.CartonsBlancs();
            l.compteur(ColBilan::FairPlay) = c.PtsFairPlay();
            l.compteur(ColBilan::MeilleureEquipe) = c.PtsMeilleureEquipe();
            index[l.nom].append(static_cast<int>(t.lignes.size()));
            t.lignes.append(l);
        }
    }

    // The goals by the score mode, over the group matches.
    QVector<TotauxButs> buts(t.lignes.size());
    for (const GroupeClasse& g : groupes)
        AjouterButsPhase(buts, index, g.matchs, o.modeScores, o.nulsSeulement);
    for (int i = 0; i < t.lignes.size(); ++i) {
        LigneBilan& l = t.lignes[i];
        if (buts[i].retire) {
            l.forfait = true;
            l.compteurs.fill(0);
            continue;
        }
        l.compteur(ColBilan::ButsPour) = buts[i].pour;
        l.compteur(ColBilan::ButsContre) = buts[i].contre;
    }
    t.totaliser();
    return t;
}

void AjouterPhasesFinales(TableBilan& t, const OptionsBilans& o)
{
    const bool coupe = modeCoupe();
    QVector<int> phases;
    for (const PhaseListee& e : PhasesDeLaListe().entrees)
        if (e.phase > NbGroupes)
            phases.append(e.phase);
    const bool avecTroisieme = TamponParametres.entier(Parametres::MatchTroisiemePlace) != 0;
    const int demi = NbGroupes + NbToursCoupe - 2;
    const int troisieme = coupe && avecTroisieme && NbToursCoupe >= 3 ? NbGroupes + NbToursCoupe - 1 : 0;
    const int finale = NbGroupes + NbToursCoupe;
    const QHash<int, QVector<MatchLu>> matchs = lireFinales(phases, troisieme);
    const bool troisiemeLue = troisieme > 0 && PhaseExiste(troisieme);

    for (LigneBilan& l : t.lignes) {
        if (l.forfait || (coupe && !l.parcours.startsWith(Qualifie)))
            continue;
        const Chemin c = parcourirFinales(l, phases, matchs, o);
        if (!coupe)
            continue;
        if (troisiemeLue && c.elimination == demi)
            compterTroisiemePlace(l, matchs.value(troisieme), troisieme, o);

        if (c.elimination > 0) {
            l.parcours = c.elimination == finale ? QStringLiteral("Eliminé en Finale")
                                                 : QStringLiteral("Eliminé en ") + nomTour(c.elimination);
        } else if (NbToursCoupe > 0 && c.dernierGagne == NbToursCoupe) {
            l.parcours = QStringLiteral("Vainqueur de la Coupe");
        } else {
            const QString suivant = c.dernierGagne < NbToursCoupe ? nomTour(NbGroupes + c.dernierGagne + 1) : QString();
            if (suivant == QStringLiteral("3ème place"))
                l.parcours = QStringLiteral("Qualifié pour la finale");
            else
                l.parcours = QStringLiteral("Qualifié pour le tour suivant")
                             + (suivant.isEmpty() ? QString() : CRLF + u'(' + suivant + u')');
        }
        if (c.nonJoue > 0) {
            const QString tour = nomTour(c.nonJoue);
            l.parcours = QStringLiteral("Qualifié ") + ArticleTour(tour) + tour + CRLF
                         + QStringLiteral("(Match non joué)");
        }
        if (troisiemeLue && c.elimination == demi)
            ecrireTroisiemePlace(l, matchs.value(troisieme), troisieme);
        if (c.elimination == finale) {
            l.parcours = QStringLiteral("Perdant de la finale") + CRLF + QStringLiteral("2ème de la Coupe");
            l.aspect = AspectParcours::Medaille;
        }
        if (l.parcours == QStringLiteral("Vainqueur de la Coupe"))
            l.aspect = AspectParcours::Vainqueur;
    }
    t.totaliser();
}

TableBilan BilanDesEquipes(const OptionsBilans& o)
{
    TableBilan t = BilanDesGroupes(o);
    if (o.totalite)
        AjouterPhasesFinales(t, o);
    return t;
}

TableParcours ParcoursDesEquipes(bool totalite)
{
    TableParcours t;
    t.phaseVisible = totalite;

    QVector<PhaseListee> phases;
    for (int g = 1; g <= NbGroupes; ++g)
        phases.append({g, QStringLiteral("1er tour")});
    if (totalite)
        for (const PhaseListee& e : PhasesDeLaListe().entrees)
            if (e.phase > NbGroupes)
                phases.append(e);

    const QVector<GroupeClasse> groupes = classerGroupes(false);
    std::vector<bool> premiersTours;   // by phase read

    // Every match read once; each team's matches found through its name,
    // in phase then record order, with the side it plays.
    struct SonMatch
    {
        int phase = 0;
        int match = 0;
        bool estA = false;
    };
    // A name in capitals: its list in matchsDe. Its hash is kept beside it,
    // so that two names are compared only when their hashes are equal.
    struct HashNom
    {
        std::size_t operator()(const QString& nom) const noexcept { return qHash(nom); }
    };
    std::unordered_map<QString, int, HashNom> indices;
    std::size_t equipes = 0;
    for (const GroupeClasse& g : groupes)
        equipes += static_cast<std::size_t>(g.equipes.size());
    indices.reserve(2 * equipes);
    std::vector<std::vector<SonMatch>> matchsDe;
    {
        const PhaseGardee garde;
        for (const PhaseListee& e : phases) {
            if (!PhaseExiste(e.phase))
                continue;
            OuvrirPhase(e.phase);
            t.matchs.append(LireMatchsPhase(NombreMatchsPhase()));
            t.nomsPhases.append(e.nom);
            premiersTours.push_back(e.phase <= NbGroupes);
        }
        const auto ajouter = [&](const QString& nom, SonMatch m) {
            const auto [it, nouveau] = indices.try_emplace(nom, static_cast<int>(matchsDe.size()));
            if (nouveau)
                matchsDe.emplace_back();
            matchsDe[static_cast<std::size_t>(it->second)].push_back(m);
        };
        for (int p = 0; p < t.matchs.size(); ++p) {
            const QVector<MatchLu>& phase = t.matchs.at(p);
            for (int k = 0; k < phase.size(); ++k) {
                const MatchLu& f = phase.at(k);
                ajouter(f.MajusculesA, {p, k, true});
                if (f.MajusculesB != f.MajusculesA)
                    ajouter(f.MajusculesB, {p, k, false});
            }
        }
    }
    qsizetype nombre = 0;
    for (const QVector<MatchLu>& phase : std::as_const(t.matchs))
        nombre += phase.size();
    t.lignes.reserve(2 * nombre);

    bool separationGroupes = false, separationEquipes = false;
    int equipe = 0;
    for (const GroupeClasse& g : groupes) {
        for (int place = 1; place <= g.equipes.size(); ++place, ++equipe) {
            const QString nom = nomCompare(g.equipes[place - 1].NomEquipe);
            const QString rang = RangEnLettres(place, false, QStringLiteral("du groupe ") + QString::number(g.groupe));
            // The team's cell, made again only where a match spells its name otherwise.
            const QString* nomDansLeMatch = nullptr;
            int ordinal = 0, niveau = 0, phaseArretee = -1;
            bool apresGroupes = false;
            const auto indice = indices.find(nom);
            if (indice == indices.end()) {
                separationGroupes = separationEquipes = true;
                continue;
            }
            for (const auto& [p, k, estA] : matchsDe[static_cast<std::size_t>(indice->second)]) {
                const bool premierTour = premiersTours[static_cast<std::size_t>(p)];
                if (!apresGroupes && !premierTour) {
                    apresGroupes = true;
                    separationGroupes = true;
                }
                if (p == phaseArretee)
                    continue;
                const MatchLu& f = t.matchs.at(p).at(k);
                if ((estA ? f.ScoreFinalA : f.ScoreFinalB) == Forfait) {
                    phaseArretee = p;   // the rest of this phase is not listed
                    continue;
                }
                LigneParcours& r = t.lignes.emplace_back();
                r.phase = p;
                r.match = k;
                r.estA = estA;
                r.equipe = equipe;
                r.premierTour = premierTour;
                r.separationGroupes = separationGroupes;
                r.separationEquipes = separationEquipes;
                separationGroupes = separationEquipes = false;
                r.ordinal = ++ordinal;
                if (!premierTour && ModeCompetition == 3) {
                    r.niveau = ++niveau;
                    if (niveau > 3)
                        niveau = 0;
                }
                const QString& nomPropre = estA ? f.EquipeA : f.EquipeB;
                if (!nomDansLeMatch || nomPropre != *nomDansLeMatch) {
                    nomDansLeMatch = &nomPropre;
                    t.cellulesEquipes.append(nomPropre + CRLF + rang);
                }
                r.celluleEquipe = static_cast<int>(t.cellulesEquipes.size()) - 1;
            }
            if (!apresGroupes)
                separationGroupes = true;
            separationEquipes = true;
        }
    }
    return t;
}

QString TableParcours::texte(const LigneParcours& l, int colonne) const
{
    const MatchLu& f = matchs.at(l.phase).at(l.match);
    const QString& propre = l.estA ? f.ScoreFinalA : f.ScoreFinalB;
    const QString& adverse = l.estA ? f.ScoreFinalB : f.ScoreFinalA;
    const bool forfaitAdverse = adverse == Forfait;
    switch (colonne) {
    case ColParcours::Ordinal: return QString::number(l.ordinal);
    case ColParcours::Phase:
        return l.niveau > 0 ? nomsPhases.at(l.phase) + u'-' + QString::number(l.niveau) : nomsPhases.at(l.phase);
    case ColParcours::Equipe: return cellulesEquipes.at(l.celluleEquipe);
    case ColParcours::Resultat: {
        if (forfaitAdverse || propre.isEmpty() || adverse.isEmpty())
            return {};
        const double x = ValeurNumerique(propre), y = ValeurNumerique(adverse);
        return x == y ? QStringLiteral("N") : x > y ? QStringLiteral("G") : QStringLiteral("P");
    }
    case ColParcours::ScorePropre: return forfaitAdverse ? QString() : celluleScore(propre);
    case ColParcours::ScoreAdverse: return forfaitAdverse ? QString() : celluleScore(adverse);
    case ColParcours::InitialPropre: return celluleScore(l.estA ? f.ScoreInitialA : f.ScoreInitialB);
    case ColParcours::InitialAdverse: return celluleScore(l.estA ? f.ScoreInitialB : f.ScoreInitialA);
    case ColParcours::Adversaire: {
        const QString& autre = l.estA ? f.EquipeB : f.EquipeA;
        return forfaitAdverse ? autre + QStringLiteral("  (FG)") : autre;
    }
    case ColParcours::Date: return f.Date;
    case ColParcours::Terrain: return f.Terrain;
    case ColParcours::Horaire: return f.Horaire;
    default: return {};
    }
}
