/*
 * Reads qualifier labels at fixed character positions, decides which side goes on from the score
 * texts of a match or the legs of a tie, and writes final phases and levels into match file 3 from
 * the layouts of file 5. The writers work through shared buffers: EcrireNiveau loads a layout into
 * TamponAgencement, which PositionAgencement then reads. EcrireEquipesPhase and EcrireNiveau fill
 * TamponFicheMatch record by record and leave their phase open, so later calls on file 3 act on
 * it. RemettreResultats takes the records read before a phase was rewritten and puts their results
 * back afterwards.
 */
#include "engine/PhasesFinales.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Phases.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QString ForfaitGeneral = QStringLiteral("FG");

bool estForfaitGeneral(const QString& score) { return TexteUtile(score) == ForfaitGeneral; }

double valeur(const QString& score) { return ValeurNumerique(TexteUtile(score)); }

// Aucun maps to Aucun, so an undecided match gives no loser either.
Cote autre(Cote c) { return c == Cote::A ? Cote::B : c == Cote::B ? Cote::A : Cote::Aucun; }

bool aScoresInitiaux(const Manche& m)
{
    // One usable initial score is enough for the leg to count its initial scores on both sides.
    return !TexteUtile(m.initialA).isEmpty() || !TexteUtile(m.initialB).isEmpty();
}

// The goals of a leg: its initial scores when it has some (the score at the
// end of play), else its final scores.
double butsA(const Manche& m) { return valeur(aScoresInitiaux(m) ? m.initialA : m.finalA); }
double butsB(const Manche& m) { return valeur(aScoresInitiaux(m) ? m.initialB : m.finalB); }

Cote plusGrand(double a, double b) { return a > b ? Cote::A : a < b ? Cote::B : Cote::Aucun; }

// The winner of a leg's shoot-out (its final scores when it has initial
// scores), as its own team A and B.
Cote tirsAuBut(const Manche& m)
{
    // A leg without initial scores had no shoot-out. Example: initial 1-1, final 4-3 gives A;
    // final 2-1 alone gives nobody.
    return aScoresInitiaux(m) ? plusGrand(valeur(m.finalA), valeur(m.finalB)) : Cote::Aucun;
}

} // namespace

// ---- Labels ---------------------------------------------------------------------------------

int NombreEtiquette(const QString& morceau)
{
    int n = 0;
    for (QChar c : morceau) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        // Blanks anywhere are skipped, so "1 2" gives 12; the first other character ends the
        // number, so "1°" gives 1.
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - u'0');
        // Once n passes 9999 the loop stops, so the result is at most 99999 and never overflows.
        if (n > 9999)   // a label piece holds at most two characters
            break;
    }
    return n;
}

PlaceDansGroupe LirePlaceDansGroupe(const QString& etiquette)
{
    // Example: "2 Gr 12" gives place 2 from "2 " and group 12 from "12".
    return {NombreEtiquette(etiquette.left(2)), NombreEtiquette(etiquette.right(2))};
}

ResultatDeMatch LireResultatDeMatch(const QString& etiquette)
{
    ResultatDeMatch r;
    const QString genre = etiquette.left(1);
    // Only an exact capital "V" or "P" counts; "v" or "-" gives Aucune.
    r.issue = genre == QLatin1String("V")   ? IssueMatch::Vainqueur
              : genre == QLatin1String("P") ? IssueMatch::Perdant
                                            : IssueMatch::Aucune;
    r.match = NombreEtiquette(etiquette.right(2));
    return r;
}

int LireRang(const QString& etiquette) { return NombreEtiquette(etiquette.left(1)); }

Cote CoteGagnant(const QString& scoreA, const QString& scoreB, bool scoresRequis)
{
    const bool fgA = estForfaitGeneral(scoreA), fgB = estForfaitGeneral(scoreB);
    // "FG" decides before the scoresRequis check, so a withdrawal beats an empty score.
    if (fgA || fgB)
        return fgA && fgB ? Cote::Aucun : fgA ? Cote::B : Cote::A;
    if (scoresRequis && (TexteUtile(scoreA).isEmpty() || TexteUtile(scoreB).isEmpty()))
        return Cote::Aucun;
    // Without scoresRequis an empty score is compared as a number: "2" against "" gives A.
    return plusGrand(valeur(scoreA), valeur(scoreB));
}

QString EquipeDeLIssue(IssueMatch issue, Cote gagnant, const QString& equipeA, const QString& equipeB)
{
    if (gagnant == Cote::Aucun || issue == IssueMatch::Aucune)
        return QString();
    // Example: gagnant B with Perdant takes side A, so equipeA is returned.
    const Cote prise = issue == IssueMatch::Vainqueur ? gagnant : autre(gagnant);
    return prise == Cote::A ? equipeA : equipeB;
}

Cote VainqueurConfrontation(const Manche& aller, const Manche* retour)
{
    // A side that withdrew in one of the legs loses the tie.
    const bool fgA = estForfaitGeneral(aller.finalA) || (retour && estForfaitGeneral(retour->finalB));
    const bool fgB = estForfaitGeneral(aller.finalB) || (retour && estForfaitGeneral(retour->finalA));
    // A withdrawal shows in the team's own column of each leg: finalA of the first leg for team A,
    // finalB of the return leg, where sides swap.
    if (fgA || fgB)
        return fgA && fgB ? Cote::Aucun : fgA ? Cote::B : Cote::A;

    if (!retour) {
        const Cote c = plusGrand(butsA(aller), butsB(aller));
        // One leg: its goals first, then its own shoot-out.
        return c != Cote::Aucun ? c : tirsAuBut(aller);
    }

    // In the return leg the tie's team B plays at home: its team A is B.
    const double totalA = butsA(aller) + butsB(*retour);
    const double totalB = butsB(aller) + butsA(*retour);
    if (Cote c = plusGrand(totalA, totalB); c != Cote::Aucun)
        return c;
    // Away goals: A's are side B of the return leg, B's are side B of the first leg. In the
    // example above, 0 against 1 gives B.
    if (Cote c = plusGrand(butsB(*retour), butsB(aller)); c != Cote::Aucun)
        return c;
    // The return leg's shoot-out is in that leg's sides, so autre maps it back to the tie's sides;
    // it is checked before the first leg's.
    if (Cote c = autre(tirsAuBut(*retour)); c != Cote::Aucun)
        return c;
    return tirsAuBut(aller);
}

// ---- Layouts ----------------------------------------------------------------------------------

QString PositionAgencement(int p)
{
    return p >= 1 && p <= Agencement::NbCases ? TexteUtile(TamponAgencement.Case(p)) : QString();
}

int PremierePositionVide(int n)
{
    // For n of 0 or below the loop does not run and 0 is returned, as when every position is
    // filled.
    for (int p = 1; p <= n; ++p)
        if (PositionAgencement(p).isEmpty())
            return p;
    return 0;
}

void MessageAgencementIncomplet(Icone icone)
{
    Bip();
    MsgBox(CRLF + QStringLiteral("Votre fichier des paramètres n'est pas totalement saisi.") + CRLF + CRLF
               + QStringLiteral("Allez dans le menu: \"Mise à Jour\"-\"Paramètres du tournoi\" pour le servir.") + CRLF,
           icone, Boutons::Ok, QStringLiteral("Phases Finales"));
}

QVector<QString> EtiquettesAgencement(int n)
{
    // Size n + 1 so the labels are indexed by position; a negative n gives a vector holding only
    // element 0.
    QVector<QString> e(std::max(n, 0) + 1);
    for (int p = 1; p <= n; ++p)
        e[p] = PositionAgencement(p);
    return e;
}

void EcrireEquipesPhase(int phase, const QVector<QString>& noms, int nbMatchs, Origines origines,
                        const std::function<int(int)>& numero)
{
    // Positions outside the vector give an empty name, so matches past the labels get empty teams.
    auto nom = [&](int i) { return i >= 1 && i < noms.size() ? noms[i] : QString(); };
    OuvrirPhase(phase, -1);
    if (nbMatchs < 0)
        nbMatchs = static_cast<int>(Fichiers::Taille(NumeroFichier::Groupe) / FicheMatch::Longueur);
    for (int m = 1; m <= nbMatchs; ++m) {
        // TamponFicheMatch is shared; after the loop it holds the last record written.
        FicheMatch& f = TamponFicheMatch;
        Fichiers::Lire(NumeroFichier::Groupe, m, f);
        if (numero)
            f.NumeroMatch() = VersEntier16(numero(m));
        for (QString* s : {&f.ScoreFinalA, &f.ScoreFinalB, &f.ScoreInitialA, &f.ScoreInitialB})
            *s = TexteUtile(*s);
        f.EquipeA = nom(2 * m - 1);
        f.EquipeB = nom(2 * m);
        if (origines == Origines::Ecrites) {
            f.OrigineA = f.EquipeA;
            f.OrigineB = f.EquipeB;
        }
        Fichiers::Ecrire(NumeroFichier::Groupe, m, f);
    }
}

PhaseAgencee PhaseFinaleAgencee(int rang)
{
    const int G = NbGroupes;
    // Example with G = 4: mode 2, rang 3 gives phase 7, record 6, last phase (7 == 4 + 2 + 1);
    // mode 2, rang 2 gives phase 6, record 5, not last; mode 1 gives phase 6, record 3, last.
    const bool troisieme = ModeCompetition != 1 && rang == 3;
    PhaseAgencee p;
    p.phase = troisieme ? G + 3 : G + 2;
    p.enregistrement = ModeCompetition == 1 ? 3 : (troisieme ? 6 : 5);
    p.derniere = p.phase == G + ModeCompetition + 1;
    return p;
}

void EcrirePhaseFinaleAgencee(const PhaseAgencee& p, const QVector<QString>& etiquettes)
{
    const int N = NbGroupes * NbEquipesGroupe;
    const bool derniere = p.derniere;
    // Example N = 16 on the last phase: 8 matches numbered 15, 13, ..., 1. N = 15 gives 7.5,
    // rounded to 8.
    EcrireEquipesPhase(p.phase, etiquettes, static_cast<int>(ArrondiPair(N / 2.0)), Origines::Ecrites,
                       [=](int m) { return derniere ? N - 2 * m + 1 : m; });
}

// ---- Levels -----------------------------------------------------------------------------------

int NombreNiveaux()
{
    // Examples: 5 teams give 2.5, rounded to 2; 7 give 3.5, rounded to 4; 12 give 6, clamped to 5.
    return std::clamp(static_cast<int>(ArrondiPair(NbEquipesGroupe / 2.0)), 0, 5);
}

int NumeroMatchNiveau(int r, int niveau, int G)
{
    // Example G = 4: record 6 is match 2 of round 2. In round 3 at level 1, record 12 gives 1 and
    // record 9 gives 7; level 2 adds 2G, so record 12 gives 9.
    if (r <= 2 * G)
        return (r - 1) % G + 1;
    return 2 * (3 * G - r) + 1 + 2 * G * (niveau - 1);
}

void EcrireNiveau(int niveau)
{
    const int G = NbGroupes;
    // The level's layout replaces TamponAgencement before PositionAgencement reads it, which takes
    // 6G labels (two a record).
    Fichiers::Lire(NumeroFichier::Agencement, 6 + niveau, TamponAgencement);
    OuvrirPhase(G + niveau, -1);
    for (int r = 1; r <= 3 * G; ++r) {
        FicheMatch& f = TamponFicheMatch;
        Fichiers::Lire(NumeroFichier::Groupe, r, f);
        f.ScoreFinalA.clear();
        f.ScoreFinalB.clear();
        f.ScoreInitialA.clear();
        f.ScoreInitialB.clear();
        f.NumeroMatch() = VersEntier16(NumeroMatchNiveau(r, niveau, G));
        f.EquipeA = f.OrigineA = PositionAgencement(2 * r - 1);
        f.EquipeB = f.OrigineB = PositionAgencement(2 * r);
        Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
    }
}

void EcrireNiveaux()
{
    const int niveaux = NombreNiveaux();
    // NbPhases is reset and then counted up, so levels 1..niveaux are written in order and the
    // last one stays open.
    NbPhases = 0;
    for (int l = 1; l <= niveaux; ++l) {
        ++NbPhases;
        EcrireNiveau(NbPhases);
    }
}

QVector<FicheMatch> MatchsDeLaPhase(int phase)
{
    QVector<FicheMatch> matchs;
    LireMatchs(phase, [&](int, const FicheMatch& f) { matchs.append(f); });
    return matchs;
}

namespace {

bool sansScore(const FicheMatch& f)
{
    // Only the four score fields count; a match with only a TirsAuBut text still counts as without
    // a score.
    return TexteUtile(f.ScoreFinalA).isEmpty() && TexteUtile(f.ScoreFinalB).isEmpty()
           && TexteUtile(f.ScoreInitialA).isEmpty() && TexteUtile(f.ScoreInitialB).isEmpty();
}

// The two teams of a match, both named; nothing when one is empty.
std::optional<std::pair<QString, QString>> equipes(const FicheMatch& f)
{
    const QString a = TexteUtile(f.EquipeA), b = TexteUtile(f.EquipeB);
    if (a.isEmpty() || b.isEmpty())
        return std::nullopt;
    return std::pair(a, b);
}

// The match `f` given the result of `v`, as f holds it: v's scores,
// shoot-out and flag, side A's on f's side A. False (and `f` as it was)
// when the two matches are not between the same two teams.
bool resultatVu(const FicheMatch& v, FicheMatch& f)
{
    const auto ev = equipes(v), ef = equipes(f);
    if (!ev || !ef)
        return false;
    const bool memeCote = ev->first == ef->first && ev->second == ef->second;
    // Example: v is "X"-"Y" 2-1 and f is "Y"-"X": memeCote is false, so f gets 1-2 and each score
    // follows its team. TirsAuBut is copied as it is.
    if (!memeCote && !(ev->first == ef->second && ev->second == ef->first))
        return false;
    f.ScoreFinalA = memeCote ? v.ScoreFinalA : v.ScoreFinalB;
    f.ScoreFinalB = memeCote ? v.ScoreFinalB : v.ScoreFinalA;
    f.ScoreInitialA = memeCote ? v.ScoreInitialA : v.ScoreInitialB;
    f.ScoreInitialB = memeCote ? v.ScoreInitialB : v.ScoreInitialA;
    f.TirsAuBut = v.TirsAuBut;
    return true;
}

bool memeResultat(const FicheMatch& x, const FicheMatch& y)
{
    // Compared as usable texts, so fields that differ only in what TexteUtile removes count as the
    // same.
    return TexteUtile(x.ScoreFinalA) == TexteUtile(y.ScoreFinalA)
           && TexteUtile(x.ScoreFinalB) == TexteUtile(y.ScoreFinalB)
           && TexteUtile(x.ScoreInitialA) == TexteUtile(y.ScoreInitialA)
           && TexteUtile(x.ScoreInitialB) == TexteUtile(y.ScoreInitialB)
           && TexteUtile(x.TirsAuBut) == TexteUtile(y.TirsAuBut);
}

} // namespace

bool RemettreResultats(int phase, const QVector<FicheMatch>& avant, int matchsParTour)
{
    const QVector<FicheMatch> apres = MatchsDeLaPhase(phase);
    // Example matchsParTour 4: indexes 0-3 are round 0 and 4-7 round 1. A value of 0 or below
    // makes one round.
    auto tour = [matchsParTour](int i) { return matchsParTour > 0 ? i / matchsParTour : 0; };
    // Each played match of before gives its result once. A match that
    // holds its result again already (put back after an earlier round)
    // has taken its own first.
    QVector<bool> donne(avant.size(), false);
    for (int j = 0; j < avant.size(); ++j)
        donne[j] = sansScore(avant[j]);
    auto prendre = [&](int i, int j, FicheMatch* resultat) {
        // A copy, so a failed match leaves apres as it is.
        FicheMatch vu = apres[i];
        if (j < 0 || j >= avant.size() || donne[j] || tour(j) != tour(i) || !resultatVu(avant[j], vu))
            return false;
        // In the first pass a match of avant is claimed only when apres[i] already holds its
        // result again.
        if (!resultat && !memeResultat(vu, apres[i]))
            return false;
        donne[j] = true;
        if (resultat)
            *resultat = vu;
        return true;
    };
    // The same row first, then the first row of the same round left, in
    // record order, whichever side each team is on.
    auto trouver = [&](int i, FicheMatch* resultat) {
        if (prendre(i, i, resultat))
            return true;
        for (int j = 0; j < avant.size(); ++j)
            if (prendre(i, j, resultat))
                return true;
        return false;
    };
    // Results already put back are reserved first, so they cannot go to an empty match as well.
    for (int i = 0; i < apres.size(); ++i)
        if (!sansScore(apres[i]))
            trouver(i, nullptr);

    const PhaseOuverte ouverte(phase);
    bool ecrit = false;
    for (int i = 0; i < apres.size(); ++i) {
        if (!sansScore(apres[i]))
            continue;
        FicheMatch f = apres[i];
        if (!trouver(i, &f))
            f.TirsAuBut.clear();
        // Comparing encoded bytes avoids writing records that would not change.
        if (EncoderEnregistrement(f) == EncoderEnregistrement(apres[i]))
            continue;
        // Records are numbered from 1, so index i is record i + 1.
        Fichiers::Ecrire(NumeroFichier::Groupe, i + 1, f);
        ecrit = true;
    }
    return ecrit;
}

bool EcrireDemiFinalesNiveau(int niveau, bool sans)
{
    const int G = NbGroupes;
    const int phase = G + niveau;
    // A level below 1 or a missing file returns false before the phase is opened.
    if (niveau < 1 || !PhaseExiste(phase))
        return false;
    const PhaseOuverte ouverte(phase);
    // The semi-final records G + 1..2G must exist.
    if (NombreMatchsPhase() < 2 * G)
        return false;
    // The G records in one write: a refused write leaves them all as they
    // were.
    QByteArray bloc;
    for (int m = G + 1; m <= 2 * G; ++m) {
        FicheMatch f;
        Fichiers::Lire(NumeroFichier::Groupe, m, f);
        if (sans) {
            f.EquipeA = QStringLiteral("Pas de 1/2 finale");
            f.EquipeB = f.EquipeA;
        } else {
            // Otherwise the qualifier labels come back from the origins, which undoes an earlier
            // "Pas de 1/2 finale".
            f.EquipeA = f.OrigineA;
            f.EquipeB = f.OrigineB;
        }
        bloc += EncoderEnregistrement(f);
    }
    // The block starts at record G + 1, the first semi-final.
    Fichiers::EcrireBloc(NumeroFichier::Groupe, G + 1, bloc);
    return true;
}
