#include "engine/ClassementJoueurs.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/Effectifs.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace {

struct EquipeConnue
{
    QString nom;
    int groupe = 0;
};

// The team of every team number, reading each group's team file once (the
// first record of a number wins, as the search by number finds it). The
// current phase is open again on return, whatever happens (the list of the
// groups' teams puts it back).
QHash<int, EquipeConnue> EquipesParNumero(int& nombreEquipes)
{
    QHash<int, EquipeConnue> equipes;
    const QVector<EquipeDesGroupes> liste = EquipesDesGroupes();
    nombreEquipes = static_cast<int>(liste.size());
    for (const EquipeDesGroupes& e : liste)
        if (!equipes.contains(e.numero))
            equipes.insert(e.numero, {e.nom, e.groupeFiche});
    return equipes;
}

// A number outside the list counts as the last theme does.
int IndiceTheme(int theme)
{
    return theme >= 0 && theme < ThemeJoueurs::Nombre ? theme : ThemeJoueurs::MeilleurGardien;
}

qint16 Compteur(int theme, const JoueursEquipe& j1, const JoueursEquipe2& j2, int i)
{
    switch (theme) {
    case ThemeJoueurs::Buteurs: return j1.Buts[i];
    case ThemeJoueurs::ButeursCsc: return j2.ButsContreSonCamp[i];
    case ThemeJoueurs::FairPlay: return j1.PtsFairPlay[i];
    case ThemeJoueurs::MeilleursJoueurs: return j1.PtsMeilleurJoueur[i];
    case ThemeJoueurs::CartonsJaunes: return j1.CartonsJaunes[i];
    case ThemeJoueurs::CartonsRouges: return j1.CartonsRouges[i];
    case ThemeJoueurs::CartonsBlancs: return j1.CartonsBlancs[i];
    case ThemeJoueurs::Jonglerie: return j2.Jonglerie[i];
    default: return j2.PtsMeilleurGardien[i];
    }
}

} // namespace

const QStringList& NomsThemesJoueurs()
{
    static const QStringList noms = {
        QStringLiteral("Buteurs"),        QStringLiteral("Buteurs Csc"),    QStringLiteral("Fair-Play"),
        QStringLiteral("Meilleurs Joueurs"), QStringLiteral("Cartons Jaunes"), QStringLiteral("Cartons Rouges"),
        QStringLiteral("Cartons Blancs"), QStringLiteral("Jonglerie"),      QStringLiteral("Meilleur gardien")};
    return noms;
}

bool ThemeCroissant(int theme)
{
    return theme == ThemeJoueurs::ButeursCsc || theme == ThemeJoueurs::CartonsJaunes
           || theme == ThemeJoueurs::CartonsRouges || theme == ThemeJoueurs::CartonsBlancs;
}

QString EnteteValeurJoueurs(int theme)
{
    switch (theme) {
    case ThemeJoueurs::Buteurs: return QStringLiteral("Buts");
    case ThemeJoueurs::FairPlay:
    case ThemeJoueurs::MeilleursJoueurs:
    case ThemeJoueurs::MeilleurGardien: return QStringLiteral("Points\r\nou Notes");
    default: return QStringLiteral("Nombre");
    }
}

void TrierJoueurs(TableJoueurs& table, int theme)
{
    QCollator collateur(QLocale(QLocale::French, QLocale::France));
    collateur.setCaseSensitivity(Qt::CaseInsensitive);
    QVector<LigneJoueur>& lignes = table.lignes;
    // One sort key a name, so that a large ranking compares bytes.
    QVector<std::pair<QCollatorSortKey, int>> cles;
    cles.reserve(lignes.size());
    for (int i = 0; i < lignes.size(); ++i)
        cles.push_back({collateur.sortKey(table.nom(lignes[i])), i});
    const bool croissant = ThemeCroissant(theme);
    std::stable_sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
        const qint16 va = lignes[a.second].valeur, vb = lignes[b.second].valeur;
        if (va != vb)
            return croissant ? va < vb : va > vb;
        return a.first.compare(b.first) < 0;
    });
    QVector<LigneJoueur> triees;
    triees.reserve(lignes.size());
    for (const auto& c : cles)
        triees.push_back(lignes[c.second]);
    lignes = std::move(triees);
}

QVector<PlaceJoueur> PlacerSelonValeurs(const QStringList& valeurs)
{
    QVector<PlaceJoueur> places(valeurs.size());
    if (valeurs.size() < 2)
        return places;
    int place = 1, couleur = 0;
    for (int r = 0; r < valeurs.size(); ++r) {
        PlaceJoueur& p = places[r];
        if (r > 0 && valeurs[r] != valeurs[r - 1]) {
            place = r + 1;
            couleur = 1 - couleur;
            p.nouveauBloc = true;
        }
        p.place = place;
        p.couleur = couleur;
    }
    return places;
}

QString ResumeClassementJoueurs(int theme, qint32 somme, int avecValeur, int sansValeur)
{
    const QString n = QString::number(avecValeur);
    if (theme == ThemeJoueurs::Buteurs) {
        QString r = QString::number(somme) + QStringLiteral(" buts pour ") + n
                    + (avecValeur > 1 ? QStringLiteral(" buteurs") : QStringLiteral(" buteur"));
        if (sansValeur > 0)
            r += QStringLiteral(" et ") + QString::number(sansValeur)
                 + (sansValeur > 1 ? QStringLiteral(" joueurs") : QStringLiteral(" joueur"))
                 + QStringLiteral(" sans but soit ") + QString::number(avecValeur + sansValeur)
                 + QStringLiteral(" inscrits");
        return r;
    }
    QString moyenne;
    if (avecValeur > 0)
        moyenne = QStringLiteral("soit une moyenne de ")
                  + QString::number(static_cast<double>(somme) / avecValeur, 'f', 2) + QStringLiteral(" par joueur");
    return QStringLiteral("Total : ") + QString::number(somme) + QStringLiteral("  (pour ")
           + NomsThemesJoueurs().value(theme) + QStringLiteral(") concernant ") + n + QStringLiteral(" joueur(s) ")
           + moyenne;
}

QString TitreClassementJoueurs(int theme)
{
    const QString nom = theme == ThemeJoueurs::ButeursCsc ? QStringLiteral("Buteurs contre leur camp")
                                                          : NomsThemesJoueurs().value(theme);
    return QStringLiteral("Classement \"") + nom + u'"';
}

QString TitreClassementJoueurs(int theme, const QString& equipe, int groupe)
{
    QString r = TitreClassementJoueurs(theme) + SansBlancsAutour(equipe);
    if (groupe > 0)
        r += QStringLiteral("  (Groupe ") + QString::number(groupe) + u')';
    return r;
}

namespace {

// The named players of the records read, in file order, one list a field
// (the lists are shared as they are by the orders without rows): the name,
// the position of its team among the records read and the counter of every
// theme; and their order by name (French collation without regard to case,
// then file order). The orders and the placed rows of the themes, with and
// without the players at 0, are kept as they are made, as long as the
// players stay the same.
struct JoueursLus
{
    QStringList noms;
    QVector<int> k;
    QVector<std::array<qint16, ThemeJoueurs::Nombre>> compteurs;
    QVector<int> parNom;
    mutable std::array<std::optional<QVector<int>>, 2 * ThemeJoueurs::Nombre> ordres;
    mutable std::array<std::optional<TableJoueurs>, 2 * ThemeJoueurs::Nombre> rangs;
};

int Cle(int theme, bool tousLesNoms)
{
    return 2 * IndiceTheme(theme) + (tousLesNoms ? 1 : 0);
}

JoueursLus DecoderJoueurs(const QByteArray& bloc1, const QByteArray& bloc2, int n)
{
    JoueursLus lus;
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    for (int k = 0; k < n; ++k) {
        DecoderEnregistrement(j1, bloc1.mid(k * JoueursEquipe::Longueur, JoueursEquipe::Longueur));
        DecoderEnregistrement(j2, bloc2.mid(k * JoueursEquipe2::Longueur, JoueursEquipe2::Longueur));
        for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
            // Without trailing blanks, a name that is not empty keeps a
            // letter in capitals.
            QString nom = TexteUtile(j1.Joueur[i]);
            if (nom.isEmpty())
                continue;
            lus.noms.push_back(std::move(nom));
            lus.k.push_back(k);
            std::array<qint16, ThemeJoueurs::Nombre>& c = lus.compteurs.emplace_back();
            for (int theme = 0; theme < ThemeJoueurs::Nombre; ++theme)
                c[theme] = Compteur(theme, j1, j2, i);
        }
    }

    QCollator collateur(QLocale(QLocale::French, QLocale::France));
    collateur.setCaseSensitivity(Qt::CaseInsensitive);
    QVector<std::pair<QCollatorSortKey, int>> cles;
    cles.reserve(lus.noms.size());
    for (int i = 0; i < lus.noms.size(); ++i)
        cles.push_back({collateur.sortKey(lus.noms[i]), i});
    std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    lus.parNom.reserve(cles.size());
    for (const auto& c : cles)
        lus.parNom.push_back(c.second);
    return lus;
}

// The players of records premier .. premier + n - 1 of both player files.
// The rankings read the same players again and again (every theme, every
// refresh): the bytes are always read and compared, and decoded and put in
// order by name only when they changed.
const JoueursLus& LireJoueurs(int premier, int n)
{
    struct Memoire
    {
        bool valide = false;
        int n = 0;
        QByteArray bloc1, bloc2;
        JoueursLus lus;
    };
    thread_local Memoire memoire;
    QByteArray bloc1 = Fichiers::LireBloc(NumeroFichier::JoueursButeurs, premier, n);
    QByteArray bloc2 = Fichiers::LireBloc(NumeroFichier::JoueursButeurs2, premier, n);
    Memoire& m = memoire;
    if (!m.valide || m.n != n || bloc1 != m.bloc1 || bloc2 != m.bloc2) {
        m.valide = false;
        m.lus = DecoderJoueurs(bloc1, bloc2, n);
        m.n = n;
        m.bloc1 = std::move(bloc1);
        m.bloc2 = std::move(bloc2);
        m.valide = true;
    }
    return m.lus;
}

// The players of one theme in ranking order, as indices into the lists read:
// the value in the theme's direction, the order by name kept within equal
// values (a counting sort over the values, stable).
QVector<int> OrdonnerSelonTheme(const JoueursLus& lus, int theme, bool tousLesNoms)
{
    const int k = IndiceTheme(theme);
    QVector<int> ordre;
    const qsizetype n = lus.parNom.size();
    if (n == 0)
        return ordre;
    int bas = std::numeric_limits<int>::max(), haut = std::numeric_limits<int>::min();
    for (const auto& c : lus.compteurs) {
        bas = std::min<int>(bas, c[k]);
        haut = std::max<int>(haut, c[k]);
    }
    const bool croissant = ThemeCroissant(theme);
    const auto rang = [&](int i) {
        const int v = lus.compteurs[i][k];
        return croissant ? v - bas : haut - v;
    };
    std::vector<int> debut(static_cast<std::size_t>(haut - bas) + 2, 0);
    for (int i : lus.parNom)
        if (tousLesNoms || lus.compteurs[i][k] != 0)
            ++debut[static_cast<std::size_t>(rang(i)) + 1];
    for (std::size_t v = 1; v < debut.size(); ++v)
        debut[v] += debut[v - 1];
    ordre.resize(debut.back());
    for (int i : lus.parNom)
        if (tousLesNoms || lus.compteurs[i][k] != 0)
            ordre[debut[static_cast<std::size_t>(rang(i))]++] = i;
    return ordre;
}

// The same order, made once for the players read.
const QVector<int>& Ordonner(const JoueursLus& lus, int theme, bool tousLesNoms)
{
    std::optional<QVector<int>>& ordre = lus.ordres[Cle(theme, tousLesNoms)];
    if (!ordre)
        ordre = OrdonnerSelonTheme(lus, theme, tousLesNoms);
    return *ordre;
}

// The players of records premier .. premier + n - 1 and their teams by
// position among them.
struct Lecture
{
    QHash<int, EquipeConnue> equipes;   // by team number
    int premier = 1;
    const JoueursLus* lus = nullptr;
    QStringList nomsEquipes;            // by position
    QVector<int> groupes;               // by position
};

Lecture Lire(int equipe)
{
    Lecture l;
    int nombreEquipes = 0;
    l.equipes = EquipesParNumero(nombreEquipes);
    int dernier = nombreEquipes;
    if (equipe > 0)
        l.premier = dernier = equipe;
    const int n = std::max(0, dernier - l.premier + 1);
    l.lus = &LireJoueurs(l.premier, n);
    l.nomsEquipes.reserve(n);
    l.groupes.reserve(n);
    for (int k = 0; k < n; ++k) {
        const EquipeConnue e = l.equipes.value(l.premier + k);
        l.nomsEquipes.push_back(e.nom);
        l.groupes.push_back(e.groupe);
    }
    return l;
}

// One theme's rows of the players read, placed and summed: the order by
// name kept within equal values, which is the order TrierJoueurs gives.
// The rows only point at the players' lists.
TableJoueurs Ranger(const JoueursLus& lus, int theme, bool tousLesNoms)
{
    TableJoueurs t;
    const int k = IndiceTheme(theme);
    const QVector<int>& ordre = Ordonner(lus, theme, tousLesNoms);

    const qsizetype n = ordre.size();
    t.lignes.resize(n);
    LigneJoueur* lignes = t.lignes.data();
    int place = 1;
    quint8 couleur = 0;
    qint16 avant = 0;
    for (qsizetype r = 0; r < n; ++r) {
        const int j = ordre[r];
        const qint16 v = lus.compteurs[j][k];
        LigneJoueur& ligne = lignes[r];
        ligne.joueur = j;
        ligne.valeur = v;
        ligne.sansValeur = tousLesNoms && v == 0;
        t.somme += v;
        // The places PlacerSelonValeurs gives: equal values show equal texts.
        if (n >= 2) {
            if (r > 0 && v != avant) {
                place = static_cast<int>(r) + 1;
                couleur = 1 - couleur;
                ligne.nouveauBloc = true;
            }
            ligne.place = place;
            ligne.couleur = couleur;
        }
        avant = v;
    }
    // Without every name no row is without a counter.
    if (tousLesNoms)
        t.sansValeur = static_cast<int>(std::count_if(t.lignes.cbegin(), t.lignes.cend(),
                                                      [](const LigneJoueur& ligne) { return ligne.sansValeur; }));
    t.avecValeur = static_cast<int>(n) - t.sansValeur;
    return t;
}

// One theme's ranking of the players read: its rows, made once for the
// players read and shared, and the players' and teams' lists.
TableJoueurs Classer(const Lecture& l, int theme, bool tousLesNoms)
{
    const JoueursLus& lus = *l.lus;
    std::optional<TableJoueurs>& rangs = lus.rangs[Cle(theme, tousLesNoms)];
    if (!rangs)
        rangs = Ranger(lus, theme, tousLesNoms);
    TableJoueurs t = *rangs;
    t.noms = lus.noms;
    t.equipes = lus.k;
    t.nomsEquipes = l.nomsEquipes;
    t.groupes = l.groupes;
    t.resume = ResumeClassementJoueurs(theme, t.somme, t.avecValeur, t.sansValeur);
    return t;
}

} // namespace

QVector<TableJoueurs> ClasserJoueurs(const QVector<int>& themes, int equipe, bool tousLesNoms)
{
    const Lecture l = Lire(equipe);
    QVector<TableJoueurs> tables;
    tables.reserve(themes.size());
    for (int theme : themes) {
        TableJoueurs t = Classer(l, theme, tousLesNoms);
        if (equipe > 0) {
            const EquipeConnue e = l.equipes.value(equipe);
            t.titre = TitreClassementJoueurs(theme, e.nom, e.groupe);
        } else {
            t.titre = TitreClassementJoueurs(theme) + QStringLiteral(" du tournoi");
        }
        tables.push_back(std::move(t));
    }
    return tables;
}

OrdresJoueurs OrdonnerJoueurs(const QVector<int>& themes, bool tousLesNoms)
{
    const Lecture l = Lire(0);
    OrdresJoueurs o;
    o.noms = l.lus->noms;
    o.equipes = l.lus->k;
    o.compteurs = l.lus->compteurs;
    o.nomsEquipes = l.nomsEquipes;
    o.ordres.reserve(themes.size());
    for (int theme : themes)
        o.ordres.push_back(Ordonner(*l.lus, theme, tousLesNoms));
    return o;
}

TableJoueurs ClasserJoueurs(const OptionsClassementJoueurs& o)
{
    return ClasserJoueurs(QVector<int>{o.theme}, o.equipe, o.tousLesNoms).first();
}
