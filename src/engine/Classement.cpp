#include "engine/Classement.h"
#include "engine/ParFichier.h"

#include "core/Controle.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

#include <QHash>

#include <algorithm>

namespace {

// ---- Checked arithmetic of the counters ------------------------------------------------

Erreur depassement()
{
    return Erreur(6, QStringLiteral("Dépassement de capacité"));
}

qint32 ajouter32(qint32 a, qint64 b)
{
    const qint64 r = qint64(a) + b;
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        throw depassement();
    return static_cast<qint32>(r);
}

// ---- One match as the computation sees it --------------------------------------------

struct Match
{
    int a = -1, b = -1;          // team name numbers of EquipeA and EquipeB, -1 for none
    bool joue = false;           // both final scores written
    bool forfaitGeneral = false; // "FG" on one side
    bool forfaitA = false, forfaitB = false;   // final score text begins with "F"
    bool initial = false;        // ScoreInitialA written
    bool initiaux = false;       // ScoreInitialA or ScoreInitialB written
    bool tirs = false;           // shoot-out flag "P"
    qint16 fA = 0, fB = 0, iA = 0, iB = 0;
};

bool estPlein(const QString& s)
{
    return !s.isEmpty();
}

Match preparer(const MatchLu& m, const QHash<QString, int>& numeros)
{
    Match r;
    r.a = numeros.value(m.EquipeA, -1);
    r.b = numeros.value(m.EquipeB, -1);
    r.joue = estPlein(m.ScoreFinalA) && estPlein(m.ScoreFinalB);
    r.forfaitGeneral = m.ScoreFinalA == QLatin1String("FG") || m.ScoreFinalB == QLatin1String("FG");
    r.forfaitA = m.ScoreFinalA.startsWith(u'F');
    r.forfaitB = m.ScoreFinalB.startsWith(u'F');
    r.initial = estPlein(m.ScoreInitialA);
    r.initiaux = r.initial || estPlein(m.ScoreInitialB);
    // The flag with its blanks removed.
    r.tirs = m.TirsAuBut.count(u'P') == 1 && m.TirsAuBut.count(u' ') == m.TirsAuBut.size() - 1;
    r.fA = ValeurScore(m.ScoreFinalA);
    r.fB = ValeurScore(m.ScoreFinalB);
    r.iA = ValeurScore(m.ScoreInitialA);
    r.iB = ValeurScore(m.ScoreInitialB);
    return r;
}

bool regleActive(const PointsBonus& b, int k)
{
    return b.Actif[k] == 1 && b.Points[k] > 0;
}

// The match pass and the end-of-team steps of one team.
void calculerEquipe(LigneClassement& l, int numero, const QVector<Match>& matchs, const QVector<int>& siens,
                    const ReglesClassement& r)
{
    const Bareme& bar = r.bareme;
    const PointsBonus& bon = r.bonus;
    qint16 sommeInitiale = 0;
    qint16 butsSansTirs = 0;
    for (int m : siens) {
        const Match& x = matchs[m];
        if (!x.joue || x.forfaitGeneral)
            continue;
        qint16 fA = x.fA, fB = x.fB;
        qint16 sA = fA, sB = fB;
        if (x.initiaux) {
            sA = Ajouter16(fA, x.iA);
            sB = Ajouter16(fB, x.iB);
        }
        const qint16 bonusA = r.bonusAvecTirsAuBut == 1 ? sA : fA;
        const qint16 bonusB = r.bonusAvecTirsAuBut == 1 ? sB : fB;
        l.Joues = Ajouter16(l.Joues, 1);
        const bool estA = x.a == numero;
        if (x.initial)
            sommeInitiale = Ajouter16(sommeInitiale, x.iA);
        butsSansTirs = Ajouter16(butsSansTirs, x.initial ? x.iA : (estA ? fA : fB));

        // Bonus rules 1 to 5.
        const qint16 pour = estA ? bonusA : bonusB, contre = estA ? bonusB : bonusA;
        float bonusMatch = 0.0f;
        for (int k = 0; k < 5; ++k) {
            if (!regleActive(bon, k))
                continue;
            const qint16 n = bon.Seuil[k];
            bool tient = false;
            switch (k) {
            case 0: tient = Ajouter16(pour, -qint32(contre)) >= n; break;
            case 1: tient = pour >= n && pour > contre; break;
            case 2: tient = pour >= n; break;
            case 3: tient = Ajouter16(contre, -qint32(pour)) < n && pour < contre; break;
            case 4: tient = contre < n && pour < contre; break;
            }
            if (tient)
                bonusMatch += bon.Points[k];
        }

        // Score mode 2: a match decided on penalties is a draw with the drawn score.
        if (r.modeScores == 2 && x.initial)
            fA = fB = x.iA;
        const qint16 propre = estA ? fA : fB, adverse = estA ? fB : fA;
        l.ButsPour = Ajouter16(l.ButsPour, propre);
        l.ButsContre = Ajouter16(l.ButsContre, adverse);

        const bool forfaitPropre = estA ? x.forfaitA : x.forfaitB;
        const bool forfaitAdverse = estA ? x.forfaitB : x.forfaitA;
        const bool tab = x.tirs && r.nulsInterdits == 1;
        qint16 points = 0;
        if (forfaitPropre) {
            l.Perdus = Ajouter16(l.Perdus, 1);
            points = bar.PtsForfait;
        } else if ((r.forfaitSansBut == 0 && forfaitAdverse && propre == 0) || propre > adverse) {
            l.Gagnes = Ajouter16(l.Gagnes, 1);
            points = tab ? bar.PtsVictoireTab : bar.PtsVictoire;
        } else if (propre < adverse) {
            l.Perdus = Ajouter16(l.Perdus, 1);
            points = tab ? bar.PtsDefaiteTab : bar.PtsDefaite;
        } else {
            l.Nuls = Ajouter16(l.Nuls, 1);
            points = propre == 0 ? bar.PtsNulVierge : bar.PtsNulAvecButs;
        }
        l.DiffButs = Ajouter16(l.ButsPour, -qint32(l.ButsContre));
        // 16-bit sum of the points, then the bonus as a single, rounded.
        const float total = static_cast<float>(Ajouter16(l.Points, points)) + bonusMatch;
        l.Points = VersEntier16(total);
        l.PointsAvecBonus() = (l.PointsAvecBonus() + static_cast<float>(points)) + bonusMatch;
    }

    if (r.modeScores == 1 && sommeInitiale > 0) {
        l.ButsPour = Ajouter16(l.ButsPour, sommeInitiale);
        l.ButsContre = Ajouter16(l.ButsContre, sommeInitiale);
    }
    // Rule 6: every goal from the threshold on, once per phase.
    if (regleActive(bon, 5)) {
        const qint16 g = r.bonusAvecTirsAuBut == 1 ? butsSansTirs : l.ButsPour;
        if (g >= bon.Seuil[5])
            l.PointsAvecBonus() += static_cast<float>(Ajouter16(g, -qint32(bon.Seuil[5]))) * bon.Points[5];
    }
}

// The matches of T with the teams level with it: every match whose two
// team names are among the two teams' names, in record order.
template <class F>
void matchsMutuels(int t, int u, const QVector<Match>& matchs, const QVector<QVector<int>>& parEquipe, F&& f)
{
    const QVector<int>& lt = parEquipe[t];
    const QVector<int>& lu = parEquipe[u];
    auto i = lt.begin(), j = lu.begin();
    while (i != lt.end() || j != lu.end()) {
        int m;
        if (j == lu.end() || (i != lt.end() && *i < *j))
            m = *i++;
        else if (i == lt.end() || *j < *i)
            m = *j++;
        else {
            m = *i++;
            ++j;
        }
        const Match& x = matchs[m];
        if ((x.a == t || x.a == u) && (x.b == t || x.b == u))
            f(x);
    }
}

// The head-to-head values of the teams level on points.
void calculerParticuliers(QVector<LigneClassement>& lignes, const QVector<int>& numeros, const QVector<Match>& matchs,
                          const QVector<QVector<int>>& parEquipe, const ReglesClassement& r)
{
    const int n = lignes.size();
    const bool bonus = InterrupteurBonus(r.bonus);
    // Level is decided on the points as the match pass left them.
    QVector<float> points(n);
    for (int i = 0; i < n; ++i)
        points[i] = bonus ? lignes[i].PointsAvecBonus() : static_cast<float>(lignes[i].Points);
    // Each sweep goes over team T, then each team U level with it, then
    // their mutual matches in record order.
    const auto balayer = [&](auto&& f) {
        for (int t = 0; t < n; ++t)
            for (int u = 0; u < n; ++u)
                if (numeros[u] != numeros[t] && points[u] == points[t])
                    matchsMutuels(numeros[t], numeros[u], matchs, parEquipe,
                                  [&](const Match& x) { f(t, x, x.a == numeros[t]); });
    };

    // Sweep 1: goal difference.
    balayer([&](int t, const Match& x, bool estA) {
        const qint16 d = estA ? Ajouter16(x.fA, -qint32(x.fB)) : Ajouter16(x.fB, -qint32(x.fA));
        const qint16 depart = lignes[t].DiffButsParticuliere == 1000 ? 0 : lignes[t].DiffButsParticuliere;
        lignes[t].DiffButsParticuliere = Ajouter16(depart, d);
    });

    // Sweep 2: points and goals.
    const Bareme& bar = r.bareme;
    balayer([&](int t, const Match& x, bool estA) {
        const qint16 propre = estA ? x.fA : x.fB, adverse = estA ? x.fB : x.fA;
        LigneClassement l = lignes[t];
        if (x.joue) {
            qint32 pts = 0;
            if (x.fA == x.fB && x.fA == 0)
                pts = bar.PtsNulVierge;
            else if (x.fA == x.fB && x.fA > 0)
                pts = bar.PtsNulAvecButs;
            else if (propre > adverse)
                pts = bar.PtsVictoire;
            else if (propre < adverse)
                pts = bar.PtsDefaite;
            l.PointsParticuliers() = ajouter32(l.PointsParticuliers(), pts);
        }
        if (l.ButsParticuliers() == 1000)
            l.ButsParticuliers() = 0;
        if (l.ButsExterieursParticuliers() == 1000)
            l.ButsExterieursParticuliers() = 0;
        l.ButsParticuliers() = ajouter32(l.ButsParticuliers(), propre);
        if (!estA)
            l.ButsExterieursParticuliers() = ajouter32(l.ButsExterieursParticuliers(), x.fB);
        lignes[t] = l;
    });
}

// The standings last computed from a group's team file, with what they
// were computed from: the records' bytes, the matches (held, so that the
// same data is the same matches: a phase's matches read again from the
// same bytes are given back as the same data) and the rules.
struct CalculMemorise
{
    bool valide = false;
    QByteArray equipes;
    QVector<MatchLu> matchs;
    QByteArray regles;
    QVector<LigneClassement> lignes;
    QByteArray octets;      // the records computed, encoded
};

CalculMemorise& calculDuFichier(const QString& chemin)
{
    thread_local QHash<QString, CalculMemorise> parFichier;
    return EntreeDuFichier(parFichier, chemin);
}

QByteArray octetsDesRegles(const ReglesClassement& r)
{
    QByteArray o = EncoderEnregistrement(r.bareme) + EncoderEnregistrement(r.bonus);
    for (qint32 v : {r.nulsInterdits, r.bonusAvecTirsAuBut, r.forfaitSansBut, r.modeScores})
        o.append(reinterpret_cast<const char*>(&v), sizeof v);
    return o;
}

} // namespace

bool InterrupteurBonus(const PointsBonus& bonus)
{
    for (int k = 0; k <= 5; ++k)
        if (bonus.Actif[k] == 1)
            return true;
    return false;
}

qint16 ValeurScore(const QString& score)
{
    if (score.isEmpty() || score == QLatin1String("F") || score == QLatin1String("FG"))
        return 0;
    // A score is nearly always a few digits: read them straight.
    if (score.size() <= 4) {
        int v = 0;
        bool chiffres = true;
        for (QChar c : score) {
            if (c < u'0' || c > u'9') {
                chiffres = false;
                break;
            }
            v = v * 10 + (c.unicode() - u'0');
        }
        if (chiffres && v <= 32767)
            return static_cast<qint16>(v);
    }
    return VersEntier16(ValeurNumerique(score));
}

void ReinitialiserLigne(LigneClassement& l)
{
    l.Points = Ajouter16(l.PtsBonus, -qint32(l.PtsPenalite));
    l.PointsAvecBonus() = static_cast<float>(l.Points);
    l.Joues = l.Gagnes = l.Nuls = l.Perdus = 0;
    l.ButsPour = Ajouter16(l.ButsPourBonus, -qint32(l.ButsPourPenalite));
    l.ButsContre = Ajouter16(l.ButsContrePenalite, -qint32(l.ButsContreBonus));
    l.DiffButs = 0;
    l.DiffButsParticuliere = 1000;
    l.ButsParticuliers() = 1000;
    l.ButsExterieursParticuliers() = 1000;
    l.PointsParticuliers() = 0;
}

void CalculerLignes(QVector<LigneClassement>& lignes, const QVector<MatchLu>& lus, const ReglesClassement& regles)
{
    for (LigneClassement& l : lignes)
        ReinitialiserLigne(l);

    // Teams and matches meet by name: number each distinct team name once.
    QHash<QString, int> numerosNoms;
    QVector<int> numeros(lignes.size());
    for (int i = 0; i < lignes.size(); ++i) {
        const QString nom = TexteUtile(lignes[i].NomEquipe);
        auto it = numerosNoms.constFind(nom);
        if (it == numerosNoms.constEnd())
            it = numerosNoms.insert(nom, numerosNoms.size());
        numeros[i] = *it;
    }
    QVector<Match> matchs;
    matchs.reserve(lus.size());
    QVector<QVector<int>> parEquipe(numerosNoms.size());
    for (const MatchLu& lu : lus) {
        const Match m = preparer(lu, numerosNoms);
        const int k = matchs.size();
        if (m.a >= 0)
            parEquipe[m.a].append(k);
        if (m.b >= 0 && m.b != m.a)
            parEquipe[m.b].append(k);
        matchs.append(m);
    }

    for (int t = 0; t < lignes.size(); ++t) {
        LigneClassement l = lignes[t];
        calculerEquipe(l, numeros[t], matchs, parEquipe[numeros[t]], regles);
        lignes[t] = l;
    }
    calculerParticuliers(lignes, numeros, matchs, parEquipe, regles);
}

void ReinitialiserStatistiques()
{
    const int n = NbEquipesGroupe;
    for (int r = 1; r <= n; ++r) {
        Fichiers::Lire(NumeroFichier::Classe, r, TamponLigneClassement);
        ReinitialiserLigne(TamponLigneClassement);
        Fichiers::Ecrire(NumeroFichier::Classe, r, TamponLigneClassement);
    }
}

void CalculerClassement()
{
    ReglesClassement regles;
    regles.bonus = TamponPointsBonus;
    regles.nulsInterdits = TamponParametres.entier(Parametres::NulsInterdits);
    regles.bonusAvecTirsAuBut = TamponParametres.entier(Parametres::BonusAvecTirsAuBut);
    regles.forfaitSansBut = TamponParametres.entier(Parametres::ForfaitSansBut);
    regles.modeScores = TamponParametres.entier(Parametres::ModeScores);

    Fichiers::Lire(NumeroFichier::Points, 1, TamponBareme);
    const int n = NbEquipesGroupe;
    QByteArray surLeDisque;
    QVector<LigneClassement> lignes = LireEquipesGroupe(n, &surLeDisque);
    if (TamponBareme.PtsNulAvecButs < TamponBareme.PtsNulVierge) {
        TamponBareme.PtsNulAvecButs = TamponBareme.PtsNulVierge;
        Fichiers::Ecrire(NumeroFichier::Points, 1, TamponBareme);
    }
    regles.bareme = TamponBareme;
    if (n < 1)
        return;

    const QVector<MatchLu> matchs = LireMatchsPhase(NbMatchsGroupe);
    // The same records, matches and rules give the same standings: every
    // view computes the standings of every group again, mostly unchanged.
    CalculMemorise& memoire = calculDuFichier(Fichiers::Chemin(NumeroFichier::Classe));
    const QByteArray cleRegles = octetsDesRegles(regles);
    if (memoire.valide && memoire.equipes == surLeDisque && memoire.matchs.size() == matchs.size()
        && memoire.matchs.constData() == matchs.constData() && memoire.regles == cleRegles) {
        EcrireOctetsEquipesGroupe(memoire.octets, surLeDisque);
        TamponLigneClassement = memoire.lignes[n - 1];
        return;
    }
    memoire = CalculMemorise{};
    const auto ecrire = [&] {
        // Records that come out as they were are not written again.
        EcrireEquipesGroupe(lignes, surLeDisque);
        TamponLigneClassement = lignes[n - 1];
    };
    try {
        CalculerLignes(lignes, matchs, regles);
    } catch (const Erreur&) {
        ecrire();
        throw;
    }
    QByteArray octets = EncoderEquipesGroupe(lignes);
    EcrireOctetsEquipesGroupe(octets, surLeDisque);
    TamponLigneClassement = lignes[n - 1];
    memoire = CalculMemorise{true, surLeDisque, matchs, cleRegles, std::move(lignes), std::move(octets)};
}
