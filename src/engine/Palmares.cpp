#include "engine/Palmares.h"

#include "core/Competition.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Classement.h"
#include "engine/ClassementGeneral.h"
#include "engine/LectureUnique.h"
#include "engine/ClassementJoueurs.h"
#include "engine/Phases.h"
#include "engine/TrisDivers.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

QString nomEquipe(const QString& champ)
{
    return TexteUtile(champ.toUpper());
}

int buts(const QString& score)
{
    return static_cast<int>(ValeurNumerique(score));
}

// The winner of the higher of two counts; `egalite` when they are equal.
QString plusGrand(int x, const QString& a, int y, const QString& b, const QString& egalite)
{
    if (x > y)
        return a;
    if (y > x)
        return b;
    return egalite;
}

} // namespace

// ---- Cup ties ----------------------------------------------------------------------------

Confrontation DeciderConfrontation(const QVector<FicheMatch>& matchs)
{
    Confrontation r;
    if (matchs.isEmpty())
        return r;
    const FicheMatch& aller = matchs[0];
    const QString A = nomEquipe(aller.EquipeA);
    const QString B = nomEquipe(aller.EquipeB);
    const int a1 = buts(aller.ScoreFinalA);
    const int b1 = buts(aller.ScoreFinalB);
    QString vainqueur = plusGrand(a1, A, b1, B, QString());

    if (matchs.size() == 2 && nomEquipe(matchs[1].EquipeA) == B && nomEquipe(matchs[1].EquipeB) == A) {
        // The return leg, B at home. Decided on penalties, its final scores
        // hold the shoot-out: the goals are those at the end of play.
        const FicheMatch& retour = matchs[1];
        const bool tirsAuBut = TexteUtile(retour.TirsAuBut).toUpper() == u'P';
        const int a2 = buts(tirsAuBut ? retour.ScoreInitialA : retour.ScoreFinalA);
        const int b2 = buts(tirsAuBut ? retour.ScoreInitialB : retour.ScoreFinalB);
        // Aggregate goals, then away goals (b2 scored by A at B's, b1 by B at A's).
        QString depart = vainqueur;
        if (tirsAuBut)
            depart = plusGrand(buts(retour.ScoreFinalB), A, buts(retour.ScoreFinalA), B, vainqueur);
        vainqueur = plusGrand(a1 + b2, A, b1 + a2, B, plusGrand(b2, A, b1, B, depart));
    }
    r.vainqueur = vainqueur;
    r.autre = A == vainqueur ? B : A;
    return r;
}

Confrontation Vainqueur2Matchs(int phase)
{
    if (phase < 1 || !PhaseExiste(phase))
        return {};
    // A third record is enough to know there are more than two.
    QVector<FicheMatch> matchs;
    LireMatchs(phase, [&](int, const FicheMatch& f) { matchs.append(f); }, 3);
    return DeciderConfrontation(matchs);
}

// ---- The honours board -------------------------------------------------------------------

QString TitreRubriquePodium(int ligne, int colonne)
{
    static const QString titres[3][3] = {
        {QStringLiteral("Classement Final"), QStringLiteral("Meilleures attaques"),
         QStringLiteral("Meilleures défenses")},
        {QStringLiteral("Fair Play Equipes"), QStringLiteral("Challenge \"Meilleure Equipe\""),
         QStringLiteral("Top Equipes (Synthése)")},
        {QStringLiteral("Classement Buteurs"), QStringLiteral("Fair Play Joueurs"),
         QStringLiteral("Challenge \"Meilleur Joueur\"")},
    };
    const auto i = std::find(Podium::LignesTitres.begin(), Podium::LignesTitres.end(), ligne);
    if (i == Podium::LignesTitres.end() || colonne < 2 || colonne > 4)
        return {};
    return titres[i - Podium::LignesTitres.begin()][colonne - 2];
}

QString TitrePodium(const QString& competition)
{
    return QStringLiteral("Palmarès   -  ") + competition;
}

namespace {

// The standings of groups `premier` to the last computed again, as the
// rankings window does when it opens.
void RecalculerGroupes(int premier = 1)
{
    const PhaseGardee garde;
    for (int g = premier; g <= NbGroupes; ++g) {
        Etape([g] {
            OuvrirPhase(g);
            CalculerClassement();
        });
    }
}

// Team rankings over the whole competition, as the rankings window gives
// them: a statistic keeps its own order. Several themes, the files read
// once.
QVector<TableTri> ClassementsEquipes(const QVector<int>& themes, int modeScores, bool nulsSeulement,
                                     const std::function<void(int)>& avantLecture = {})
{
    QVector<OptionsTri> options;
    for (int theme : themes) {
        OptionsTri o;
        o.theme = theme;
        o.toutLeTournoi = true;
        o.modeScores = modeScores;
        o.nulsSeulement = nulsSeulement;
        o.ordreInverse = OrdreInverseParDefaut(theme);
        options << o;
    }
    return ClasserEquipes(options, DispositionTri::Liste, true, avantLecture);
}

// The standings of every group computed again, then the team rankings, in
// one pass over the groups: each group's standings are computed as it is
// opened for its team records. Should the rankings fail, the groups not
// reached are computed all the same.
QVector<TableTri> RecalculerEtClasser(const QVector<int>& themes, int modeScores, bool nulsSeulement)
{
    int recalcules = 0;
    QVector<TableTri> classements;
    Etape([&] {
        classements = ClassementsEquipes(themes, modeScores, nulsSeulement, [&](int g) {
            Etape([] { CalculerClassement(); });
            recalcules = g;
        });
    });
    if (recalcules < NbGroupes)
        Etape([&] { RecalculerGroupes(recalcules + 1); });
    return classements;
}

QString nomLigne(const TableTri& t, int r)
{
    return r <= t.lignes.size() ? TexteUtile(t.lignes[r - 1].nom) : QString();
}

QString valeurLigne(const TableTri& t, int r)
{
    return r <= t.lignes.size() ? t.lignes[r - 1].texteValeur : QString();
}

// Places 1 to 3 of a rubric are marked as tied with the place below when
// their values are equal; place 3 is never compared with place 4.
void MarquerExAequo(TablePodium& t, int c, int b, int r, const QString& v1, const QString& v2,
                    const OptionsPodium& o)
{
    if (r >= 3 || t.cellule(c, b).texte == o.texteNonServi || v1 != v2)
        return;
    t.cellule(c, b).exAequo = true;
    t.cellule(c, b + 1).exAequo = true;
}

void Ecrire(TablePodium& t, int c, int r, const QString& texte)
{
    CellulePodium& cel = t.cellule(c, r);
    cel.remplie = true;
    cel.texte = texte;
}

// Attack (column 3) and defence (column 4), places in rows 4 to 6, from
// the rankings of goals scored and conceded; an empty name is written as
// `vide` says.
void RubriquesButs(TablePodium& t, const OptionsPodium& o, bool nonServi, int* nombreEquipes,
                   const QVector<TableTri>& classements)
{
    const TableTri aucun;
    for (int c = 3; c <= 4; ++c) {
        const TableTri& tri = c - 3 < classements.size() ? classements[c - 3] : aucun;
        for (int r = 1; r <= 3; ++r) {
            const QString nom = nomLigne(tri, r);
            Ecrire(t, c, r + 3, nom.isEmpty() && nonServi ? o.texteNonServi : nom);
            if (r <= tri.lignes.size() && tri.lignes[r - 1].exAequo)
                MarquerExAequo(t, c, r + 3, r, valeurLigne(tri, r), valeurLigne(tri, r + 1), o);
        }
        if (nombreEquipes)
            *nombreEquipes = static_cast<int>(tri.lignes.size());
    }
}

} // namespace

TablePodium RubriquesButsPodium(const OptionsPodium& options)
{
    TablePodium t;
    QVector<TableTri> classements;
    Etape([&] {
        classements = ClassementsEquipes({Theme::ButsMarques, Theme::ButsEncaisses}, options.modeScores,
                                         options.nulsSeulement);
    });
    RubriquesButs(t, options, false, nullptr, classements);
    return t;
}

TablePodium RemplirPodium(const OptionsPodium& o)
{
    // The standings, the classification and the rankings read the same
    // phases: each is read once.
    const LectureUnique lecture;
    TablePodium t;
    auto remplir = [&](int c, int r, const QString& x) {
        const QString texte = TexteUtile(x);
        Ecrire(t, c, r, texte.isEmpty() ? o.texteNonServi : texte);
    };

    Etape([] { CompterGroupes(); });
    t.sansPhaseFinale = NbPhases <= NbGroupes;

    // The final ranking, by the competition's mode.
    if (!t.sansPhaseFinale) {
        Etape([&] {
            if (ModeCompetition == 4 || ModeCompetition == 6) {
                const Confrontation finale = Vainqueur2Matchs(NbGroupes + NbToursCoupe);
                remplir(2, 4, finale.vainqueur);
                remplir(2, 5, finale.autre);
                if (TamponParametres.entier(Parametres::MatchTroisiemePlace) == 1)
                    remplir(2, 6, Vainqueur2Matchs(NbGroupes + NbToursCoupe - 1).vainqueur);
                return;
            }
            const TableGenerale g = ClassementGeneralDuTournoi();
            for (int i = 1; i <= 3; ++i)
                remplir(2, i + 3, i <= g.lignes.size() ? g.lignes[i - 1].equipe : QString());
        });
    }

    // The team rubrics: the four team rankings from one reading of the
    // teams and the matches, the standings computed again as they are read.
    const QVector<TableTri> classements = RecalculerEtClasser(
        {Theme::ButsMarques, Theme::ButsEncaisses, Theme::FairPlay, Theme::MeilleuresEquipes}, o.modeScores,
        o.nulsSeulement);
    int n = 0;
    RubriquesButs(t, o, true, &n, classements.mid(0, 2));
    const TableTri aucun;
    for (int c = 2; c <= 3; ++c) {
        const TableTri& tri = c < classements.size() ? classements[c] : aucun;
        const auto zeros = std::count_if(tri.lignes.begin(), tri.lignes.end(),
                                         [](const LigneTri& l) { return ValeurNumerique(l.texteValeur) == 0; });
        for (int r = 1; r <= 3; ++r) {
            const QString nom = nomLigne(tri, r);
            Ecrire(t, c, r + 7, !nom.isEmpty() && zeros != n ? nom : o.texteNonServi);
            if (r <= tri.lignes.size() && tri.lignes[r - 1].exAequo)
                MarquerExAequo(t, c, r + 7, r, valeurLigne(tri, r), valeurLigne(tri, r + 1), o);
        }
    }

    // The player rubrics, with the option "every name" as the competition keeps it.
    const bool tousLesNoms = TamponParametres.entier(Parametres::TousLesNoms) != 0;
    // The three orders from one reading of the players: only the first
    // places are shown, so no ranking rows are made.
    const std::array<int, 3> themes = {ThemeJoueurs::Buteurs, ThemeJoueurs::FairPlay, ThemeJoueurs::MeilleursJoueurs};
    OrdresJoueurs joueurs;
    Etape([&] { joueurs = OrdonnerJoueurs(QVector<int>(themes.begin(), themes.end()), tousLesNoms); });
    for (int c = 2; c <= 4; ++c) {
        const int theme = themes[c - 2];
        const QVector<int> ordre = c - 2 < joueurs.ordres.size() ? joueurs.ordres[c - 2] : QVector<int>();
        const auto valeur = [&](int r) {
            return r <= ordre.size() ? QString::number(joueurs.compteurs[ordre[r - 1]][theme]) : QString();
        };
        for (int r = 1; r <= 3; ++r) {
            QString s = o.texteNonServi;
            if (r <= ordre.size()) {
                const int j = ordre[r - 1];
                const QString nom = TexteUtile(joueurs.noms[j]);
                if (joueurs.compteurs[j][theme] > 0 && !nom.isEmpty())
                    s = nom + CRLF + TexteUtile(joueurs.nomsEquipes[joueurs.equipes[j]]);
            }
            Ecrire(t, c, r + 11, s);
            MarquerExAequo(t, c, r + 11, r, valeur(r), valeur(r + 1), o);
        }
    }
    return t;
}

// ---- The total view ------------------------------------------------------------------------

const std::array<RubriqueTotale, 14>& RubriquesTotales()
{
    static const std::array<RubriqueTotale, 14> rubriques = {{
        {false, Theme::ButsMarques, 3, QStringLiteral("Meilleures"), QStringLiteral("attaques")},
        {false, Theme::ButsEncaisses, 5, QStringLiteral("Meilleures"), QStringLiteral("défenses")},
        {false, Theme::FairPlay, 7, QStringLiteral("Challenge"), QStringLiteral("\"Fair-Play Equipes\"")},
        {false, Theme::MeilleuresEquipes, 9, QStringLiteral("Challenge"), QStringLiteral("\"Meilleures équipes\"")},
        {false, Theme::CartonsRouges, 11, QStringLiteral("Cartons rouges"), QStringLiteral("(Equipes)")},
        {false, Theme::CartonsJaunes, 13, QStringLiteral("Cartons jaunes"), QStringLiteral("(Equipes)")},
        {false, Theme::CartonsBlancs, 15, QStringLiteral("Cartons blancs"), QStringLiteral("(Equipes)")},
        {true, ThemeJoueurs::Buteurs, 17, QStringLiteral("Classement"), QStringLiteral("des buteurs")},
        {true, ThemeJoueurs::FairPlay, 20, QStringLiteral("Challenge"), QStringLiteral("\"Fair-Play Joueurs\"")},
        {true, ThemeJoueurs::MeilleursJoueurs, 23, QStringLiteral("Challenge"), QStringLiteral("\"Meilleurs joueurs\"")},
        {true, ThemeJoueurs::MeilleurGardien, 26, QStringLiteral("Challenge"), QStringLiteral("\"Meilleurs gardiens\"")},
        {true, ThemeJoueurs::CartonsRouges, 29, QStringLiteral("Cartons rouges"), QStringLiteral("(Joueurs)")},
        {true, ThemeJoueurs::CartonsJaunes, 32, QStringLiteral("Cartons jaunes"), QStringLiteral("(Joueurs)")},
        {true, ThemeJoueurs::CartonsBlancs, 35, QStringLiteral("Cartons blancs"), QStringLiteral("(Joueurs)")},
    }};
    return rubriques;
}

const QString& TableTotale::nom(int i, int k) const
{
    const int n = rubriques[i][k].nom;
    return RubriquesTotales()[i].joueurs ? joueurs[n] : noms[n];
}

QString TableTotale::equipe(int i, int k) const
{
    const int e = rubriques[i][k].equipe;
    return e < 0 ? QString() : equipes[e];
}

int TableTotale::nombreLignes() const
{
    // Trailing empty places hold no data.
    int n = static_cast<int>(classement.size());
    while (n > 0 && classement[n - 1].texte.isEmpty())
        --n;
    for (const auto& r : rubriques)
        n = std::max(n, static_cast<int>(r.size()));
    return n;
}

PlaceTotale PlaceDuClassement(const QString& texte)
{
    // "Non Joué", CR LF and "(" open the text of a match not played; ")" ends it.
    static const QString NonJoue = QStringLiteral("Non Joué");
    PlaceTotale p;
    if (texte.contains(NonJoue)) {
        p.nonJoue = true;
        p.texte = TexteUtile(texte.mid(11).chopped(std::min<qsizetype>(1, texte.mid(11).size())) +
                             QStringLiteral("  (NJ)"));
    } else {
        p.texte = TexteUtile(texte);
    }
    return p;
}

namespace {

qint32 EnLong(double v)
{
    return static_cast<qint32>(std::clamp<double>(ArrondiPair(v), std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

} // namespace

TableTotale RemplirVueTotale(const OptionsVueTotale& o)
{
    const LectureUnique lecture;
    TableTotale t;
    // Every place of the general classification, whatever the group sizes.
    Etape([&] {
        const TableGenerale g = ClassementGeneralDuTournoi();
        t.classement.reserve(g.lignes.size());
        for (const LigneGenerale& l : g.lignes)
            t.classement.append(PlaceDuClassement(l.equipe));
    });

    const auto& rubriques = RubriquesTotales();
    // The seven team rankings from one reading of the teams and the matches,
    // the standings computed again as they are read.
    QVector<int> themesEquipes;
    for (int i = 0; i < 7; ++i)
        themesEquipes << rubriques[i].statistique;
    const QVector<TableTri> classements = RecalculerEtClasser(themesEquipes, o.modeScores, o.nulsSeulement);
    // The seven rubrics list the same teams: each name is kept once.
    QHash<QString, int> numerosNoms;
    for (int i = 0; i < 7 && i < classements.size(); ++i) {
        Etape([&] {
            const TableTri& tri = classements[i];
            auto& entrees = t.rubriques[i];
            entrees.reserve(tri.lignes.size());
            for (const LigneTri& l : tri.lignes) {
                const qint32 v = EnLong(ValeurNumerique(l.texteValeur));
                if (!o.toutesEquipes && v < 1)
                    continue;
                auto numero = numerosNoms.constFind(l.nom);
                if (numero == numerosNoms.constEnd()) {
                    const int n = static_cast<int>(t.noms.size());
                    t.noms.append(TexteUtile(l.nom));
                    numero = numerosNoms.insert(l.nom, n);
                }
                if (t.noms[*numero].isEmpty())
                    continue;
                entrees.append({*numero, v, -1});
            }
        });
    }

    // Every name listed, the option kept as the rankings window keeps it.
    Etape([] {
        if (TamponParametres.entier(Parametres::TousLesNoms) == 1)
            return;
        Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
        TamponParametres.fixerEntier(Parametres::TousLesNoms, 1);
        // A locked competition keeps it in memory only.
        if (!CompetitionVerrouillee)
            Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    });
    // The seven orders from one reading of the players, each entry made
    // straight from the player it lists.
    QVector<int> themes;
    for (int i = 7; i < 14; ++i)
        themes << rubriques[i].statistique;
    OrdresJoueurs lus;
    Etape([&] { lus = OrdonnerJoueurs(themes, true); });
    const OrdresJoueurs& joueurs = lus;
    t.joueurs = joueurs.noms;
    t.equipes = joueurs.nomsEquipes;
    // The orders visit the players out of turn: what an entry takes of a
    // player is first laid out in player order, a few bytes each.
    const qsizetype nombre = joueurs.noms.size();
    struct Joueur
    {
        int equipe = -1;
        bool nomme = false;     // a player without a name is never listed
    };
    std::vector<Joueur> parJoueur(static_cast<std::size_t>(nombre));
    for (qsizetype k = 0; k < nombre; ++k)
        parJoueur[k] = {k < joueurs.equipes.size() ? joueurs.equipes[k] : -1, !joueurs.noms[k].isEmpty()};
    std::vector<qint32> valeurs(static_cast<std::size_t>(nombre));
    std::vector<EntreeTotale> faites;
    for (int i = 7; i < 14 && i - 7 < joueurs.ordres.size(); ++i) {
        Etape([&] {
            const int theme = rubriques[i].statistique;
            const qsizetype comptes = std::min(nombre, joueurs.compteurs.size());
            const auto* compteurs = joueurs.compteurs.constData();
            for (qsizetype k = 0; k < comptes; ++k)
                valeurs[k] = compteurs[k][theme];
            const QVector<int>& ordre = joueurs.ordres[i - 7];
            faites.clear();
            faites.reserve(static_cast<std::size_t>(ordre.size()));
            for (int k : ordre) {
                const qint32 v = valeurs[k];
                const Joueur& j = parJoueur[k];
                if ((!o.tousJoueurs && v < 1) || !j.nomme)
                    continue;
                faites.push_back({k, v, j.equipe});
            }
            t.rubriques[i] = QVector<EntreeTotale>(faites.begin(), faites.end());
        });
    }
    return t;
}
