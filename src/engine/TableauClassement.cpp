#include "engine/TableauClassement.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/PhaseGardee.h"
#include "core/Textes.h"
#include "engine/Classement.h"
#include "engine/Phases.h"
#include "engine/TriClassement.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

const QStringList& NomsModesClassement()
{
    static const QStringList noms = {QStringLiteral("Normal"), QStringLiteral("Par Place"),
                                     QStringLiteral("Fusionné")};
    return noms;
}

namespace {

struct Colonne
{
    const char* entete;
    const char* description;
};

// Headers and tips, column 1 first.
const Colonne Colonnes[ColClassement::Nombre] = {
    {"PL", "Classements"},
    {"GR", "Groupes"},
    {"Equipes", ""},
    {"Pts", "Points acquis"},
    {"J", "Nb de matchs joués"},
    {"G", "Gagnés"},
    {"N", "Nuls"},
    {"P", "Perdus"},
    {"BP", "Buts pour"},
    {"BC", "Buts Contre"},
    {"Diff\nGén.", "Différence de buts générale"},
    {"Diff\nPart.", "Différence de buts particulière"},
    {"Pts\n(MP)", "Points acquis en cas de Match Particulier entre plusieurs équipes ex aequo "},
    {"Match\nPart.", " Match Particulier  -  Résultat (Buts marqués) entre 2 équipes ex aeqo."},
    {"Buts\nExt.", " Match Particulier  -  Résultat (buts inscrits à l'extérieur) entre 2 équipes ex aeqo."},
    {"PP", "Points de pénalités"},
    {"CJ", "Cartons jaunes"},
    {"CR", "Cartons rouges"},
    {"CB", "Cartons blancs"},
    {"JG", "Jonglerie"},
};

// A head-to-head value: blank when it does not apply (1000 or more).
QString SiApplicable(qint32 v)
{
    return v >= 1000 ? QString() : QString::number(v);
}

// The points with bonus: a whole value without decimals, otherwise the
// significant digits of a single-precision number ("." as decimal point).
QString PointsEnTexte(float v)
{
    return QString::number(static_cast<double>(v), 'g', 7);
}

} // namespace

QString EnteteClassement(int c)
{
    if (c < 1 || c > ColClassement::Nombre)
        return {};
    return QString::fromUtf8(Colonnes[c - 1].entete);
}

QString DescriptionClassement(int c)
{
    if (c < 1 || c > ColClassement::Nombre)
        return {};
    return QString::fromUtf8(Colonnes[c - 1].description);
}

QString TableauClassement::texte(int c, int r) const
{
    if (r < 1 || r > nombreLignes() || c < 1 || c > ColClassement::Nombre)
        return {};
    return lignes[r - 1][c];
}

LigneTableau LigneDeClassement(const LigneClassement& equipe, int place, int groupe, bool bonus)
{
    using namespace ColClassement;
    LigneClassement e = equipe;   // the accessors of the counters are not const
    LigneTableau l;
    l[Place] = QString::number(place);
    l[Groupe] = QString::number(groupe);
    l[Equipe] = TexteUtile(e.NomEquipe);
    if (e.Joues > 0) {
        l[Points] = bonus ? PointsEnTexte(e.PointsAvecBonus()) : QString::number(e.Points);
        l[Joues] = QString::number(e.Joues);
        l[Gagnes] = QString::number(e.Gagnes);
        l[Nuls] = QString::number(e.Nuls);
        l[Perdus] = QString::number(e.Perdus);
        l[ButsPour] = QString::number(e.ButsPour);
        l[ButsContre] = QString::number(e.ButsContre);
        l[DiffGenerale] = QString::number(e.DiffButs);
        l[DiffParticuliere] = SiApplicable(e.DiffButsParticuliere);
        l[PointsParticuliers] = VideSiZero(e.PointsParticuliers());
        l[MatchParticulier] = SiApplicable(e.ButsParticuliers());
        l[ButsExterieurs] = SiApplicable(e.ButsExterieursParticuliers());
        l[Penalites] = QString::number(e.PtsPenalite);
        l[CartonsJaunes] = QString::number(e.CartonsJaunes());
        l[CartonsRouges] = QString::number(e.CartonsRouges());
        l[CartonsBlancs] = QString::number(e.CartonsBlancs());
    }
    l[Jonglerie] = QString::number(e.Jonglerie());
    return l;
}

QVector<CleTableau> ClesDuMode(int mode, const std::array<qint16, 16>& colonnes, const std::array<QString, 16>& sens)
{
    QVector<CleTableau> cles;
    if (mode == ModeAffichage::Normal)
        cles = {{ColClassement::Groupe, true}, {ColClassement::Place, true}};
    else if (mode == ModeAffichage::ParPlace)
        cles = {{ColClassement::Place, true}};
    for (int k = 1; k <= 15; ++k)
        if (colonnes[k] >= 1 && colonnes[k] <= ColClassement::Nombre)
            cles.append({colonnes[k], sens[k] != QLatin1String("+")});
    return cles;
}

namespace {

// The sort keys of a row, one a column: what CleDeTriDe gives for its texts.
using ClesLigne = std::array<CleDeTri, ColClassement::Nombre + 1>;

// The keys of a row of the standings taken from the numbers it shows, its
// texts read only where they are no whole number (the team name, the points
// with bonus): the keys CleDeTriDe gives for the texts.
ClesLigne ClesDeClassement(const LigneClassement& equipe, const LigneTableau& l, int place, int groupe, bool bonus)
{
    using namespace ColClassement;
    LigneClassement e = equipe;   // the accessors of the counters are not const
    ClesLigne k{};
    // A cell shows its number, or nothing.
    const auto nombre = [&](int c, qint64 v) {
        if (!l[c].isEmpty())
            k[c] = CleDeTri{false, true, static_cast<double>(v)};
    };
    nombre(Place, place);
    nombre(Groupe, groupe);
    k[Equipe] = CleDeTriDe(l[Equipe]);
    if (bonus)
        k[Points] = CleDeTriDe(l[Points]);
    else
        nombre(Points, e.Points);
    nombre(Joues, e.Joues);
    nombre(Gagnes, e.Gagnes);
    nombre(Nuls, e.Nuls);
    nombre(Perdus, e.Perdus);
    nombre(ButsPour, e.ButsPour);
    nombre(ButsContre, e.ButsContre);
    nombre(DiffGenerale, e.DiffButs);
    nombre(DiffParticuliere, e.DiffButsParticuliere);
    nombre(PointsParticuliers, e.PointsParticuliers());
    nombre(MatchParticulier, e.ButsParticuliers());
    nombre(ButsExterieurs, e.ButsExterieursParticuliers());
    nombre(Penalites, e.PtsPenalite);
    nombre(CartonsJaunes, e.CartonsJaunes());
    nombre(CartonsRouges, e.CartonsRouges());
    nombre(CartonsBlancs, e.CartonsBlancs());
    nombre(Jonglerie, e.Jonglerie());
    return k;
}

// Sorts the rows on the keys of their cells: stable, the texts compared
// only where a cell is no number.
void trierSurCles(QVector<LigneTableau>& lignes, const QVector<ClesLigne>& valeurs, const QVector<CleTableau>& cles)
{
    const qsizetype n = lignes.size(), k = cles.size();
    QVector<qsizetype> ordre(n);
    std::iota(ordre.begin(), ordre.end(), 0);
    const auto avant = [&](qsizetype x, qsizetype y) {
        for (qsizetype j = 0; j < k; ++j) {
            const int c = cles[j].colonne;
            const int r = ComparerPourTri(valeurs[x][c], lignes[x][c], valeurs[y][c], lignes[y][c], cles[j].croissant);
            if (r != 0)
                return r < 0;
        }
        return false;
    };
    std::stable_sort(ordre.begin(), ordre.end(), avant);
    QVector<LigneTableau> triees;
    triees.reserve(n);
    for (const qsizetype i : ordre)
        triees.append(std::move(lignes[i]));
    lignes = std::move(triees);
}

} // namespace

void TrierTableau(QVector<LigneTableau>& lignes, const QVector<CleTableau>& cles)
{
    // Each key cell is read once; the rows are then ordered by their index.
    QVector<ClesLigne> valeurs(lignes.size());
    for (qsizetype i = 0; i < lignes.size(); ++i)
        for (const CleTableau& c : cles)
            valeurs[i][c.colonne] = CleDeTriDe(lignes[i][c.colonne]);
    trierSurCles(lignes, valeurs, cles);
}

void RecalculerEtOrdonnerGroupes(
    const std::function<void(int groupe, const QVector<LigneClassement>& equipes, const QVector<int>& places)>& groupe)
{
    const PhaseGardee garde;
    for (int g = 1; g <= NbGroupes; ++g) {
        OuvrirPhase(g);
        RecalculerEtOrdonnerGroupeOuvert(g, groupe);
    }
}

void RecalculerEtOrdonnerGroupeOuvert(
    int g, const std::function<void(int groupe, const QVector<LigneClassement>& equipes, const QVector<int>& places)>& groupe)
{
    CalculerClassement();
    TrierClassement();
    const QVector<LigneClassement> equipes = LireEquipesGroupe(NbEquipesGroupe);
    QVector<int> places;
    for (int p = 1; p <= NbEquipesGroupe && p < ClesTri.size(); ++p) {
        const int r = static_cast<int>(ClesTri[p][0]);
        places.append(r >= 1 && r <= equipes.size() ? r - 1 : -1);
    }
    groupe(g, equipes, places);
}

TableauClassement ClassementDesGroupes(int mode)
{
    TableauClassement t;
    t.mode = mode;
    t.bonus = InterrupteurBonus(TamponPointsBonus);
    // The rows carry their sort keys as numbers, next to the texts shown.
    QVector<ClesLigne> cles;
    RecalculerEtOrdonnerGroupes([&](int g, const QVector<LigneClassement>& equipes, const QVector<int>& places) {
        if (g == 1) {
            t.lignes.reserve(qsizetype(NbGroupes) * equipes.size());
            cles.reserve(t.lignes.capacity());
        }
        for (int p = 1; p <= places.size(); ++p) {
            const int i = places[p - 1];
            if (i >= 0) {
                t.lignes.append(LigneDeClassement(equipes[i], p, g, t.bonus));
                cles.append(ClesDeClassement(equipes[i], t.lignes.last(), p, g, t.bonus));
            }
        }
    });
    trierSurCles(t.lignes, cles, ClesDuMode(mode, ColonnesTri, SensTri));

    if (mode == ModeAffichage::Fusionne) {
        for (int r = 1; r <= t.nombreLignes(); ++r)
            t.lignes[r - 1][ColClassement::Place] = QString::number(r);
    } else {
        // A line above the first row of each group, or of each place.
        const int c = mode == ModeAffichage::Normal ? ColClassement::Groupe : ColClassement::Place;
        for (int r = 1; r <= t.nombreLignes(); ++r)
            if (r == 1 || t.lignes[r - 1][c] != t.lignes[r - 2][c])
                t.separations.append(r);
    }
    return t;
}
