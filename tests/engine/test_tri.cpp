// Ordering teams by the ranking criteria: recognition of the criterion
// names, the keys, and the exact exchange sort.

#include "core/Enregistrements.h"
#include "engine/TriClassement.h"

#include <gtest/gtest.h>

namespace {

// Record 1 of the arrangement file with the criteria given (name,
// direction, flag) at positions 1, 2, ...
struct Critere { QString nom, sens, actif; };
Agencement criteres(const QVector<Critere>& liste)
{
    Agencement a;
    for (QString& c : a.Cases)
        c = QString(25, u' ');
    for (int k = 1; k <= liste.size(); ++k) {
        a.Critere(k) = liste[k - 1].nom.leftJustified(25);
        a.Sens(k) = liste[k - 1].sens.leftJustified(25);
        a.Actif(k) = liste[k - 1].actif.leftJustified(25);
    }
    return a;
}

const QVector<Critere> ParDefaut = {
    {"Points", "+", "1"}, {"Diff de buts générale", "+", "1"}, {"Diff de buts particulière", "+", "1"},
    {"Match particulier", "+", "1"}, {"Buts Marqués", "+", "1"}, {"Buts Encaissés", "-", "1"},
    {"Victoires", "+", "1"}, {"Défaites", "-", "1"}, {"Cartons Rouges", "-", "1"}, {"Cartons Jaunes", "-", "1"},
    {"Cartons Blancs", "-", "1"}, {"Points de pénalité", "-", "1"}, {"Buts Extérieurs (MP)", "+", "1"},
    {"Jonglerie", "+", "1"}, {"Points (MP)", "+", "1"},
};

// The record numbers in the order of rows 1..n.
QVector<int> ordre(const QVector<LigneCles>& cles)
{
    QVector<int> o;
    for (int p = 1; p < cles.size(); ++p)
        o << static_cast<int>(cles[p][0]);
    return o;
}

// Rows whose first key is given and the other keys equal, sorted.
QVector<int> trier(const QVector<float>& premieres, const QString& sens = QStringLiteral("+"))
{
    QVector<LigneCles> cles(premieres.size() + 1, LigneCles{});
    std::array<QString, 16> s;
    s[1] = sens;
    for (int r = 1; r <= premieres.size(); ++r) {
        cles[r][0] = static_cast<float>(r);
        cles[r][1] = premieres[r - 1];
    }
    TrierLignesCles(cles, s);
    return ordre(cles);
}

LigneClassement ligne(qint16 points, qint16 pour, qint16 contre)
{
    LigneClassement l;
    l.Points = points;
    l.PointsAvecBonus() = points;
    l.ButsPour = pour;
    l.ButsContre = contre;
    l.Joues = 1;
    return l;
}

} // namespace

TEST(TriClassement, ReconnaissanceDesCriteres)
{
    struct Cas { const char* nom; int test, colonne; };
    const Cas cas[] = {
        {"Points", 1, 4}, {"points", 1, 4}, {"Diff de buts générale", 2, 11}, {"Diff de buts particulière", 3, 12},
        {"Match particulier", 4, 14}, {"Buts Extérieurs (MP)", 5, 15}, {"Défaites", 6, 8}, {"Victoires", 7, 6},
        {"Buts Marqués", 8, 9}, {"Buts Encaissés", 9, 10}, {"Points de pénalité", 10, 16}, {"Penalités", 10, 16},
        {"Cartons Jaunes", 11, 17}, {"Cartons Rouges", 12, 18}, {"Cartons Blancs", 13, 19}, {"Jonglerie", 14, 20},
        {"Points (MP)", 15, 13},
        // The last test passed decides: red cards come after yellow ones.
        {"Jaunes et rouges", 12, 18},
        {"Points totaux", 0, 0}, {"", 0, 0}, {"+", 0, 0},
    };
    for (const Cas& c : cas) {
        const QString champ = QString::fromUtf8(c.nom).leftJustified(25);
        EXPECT_EQ(TestDuCritere(champ), c.test) << c.nom;
        EXPECT_EQ(ColonneDuCritere(TestDuCritere(champ)), c.colonne) << c.nom;
    }
    // "Equals" stops at the first NUL.
    EXPECT_EQ(TestDuCritere(QStringLiteral("Points") + QChar(0) + QStringLiteral("xx")), 1);
}

TEST(TriClassement, TriParEchangesDecroissants)
{
    EXPECT_EQ(trier({1, 1, 2, 1}), (QVector<int>{3, 2, 1, 4}));
    EXPECT_EQ(trier({1, 1, 3}), (QVector<int>{3, 1, 2}));
    EXPECT_EQ(trier({5, 9, 7, 1, 3}), (QVector<int>{2, 3, 1, 5, 4}));
    EXPECT_EQ(trier({5, 9, 7, 1, 3}, QStringLiteral("-")), (QVector<int>{4, 5, 1, 3, 2}));
    EXPECT_EQ(trier({4}), (QVector<int>{1}));
    EXPECT_EQ(trier({}), (QVector<int>{}));
    // An empty direction sorts like "+".
    EXPECT_EQ(trier({1, 2}, QString()), (QVector<int>{2, 1}));
}

TEST(TriClassement, ClesDesCriteresActifs)
{
    std::array<qint16, 16> colonnes{};
    std::array<QString, 16> sens;
    const QVector<LigneClassement> lignes = {ligne(3, 5, 2), ligne(6, 1, 4)};

    auto cles = ConstruireClesTri(lignes, criteres(ParDefaut), false, colonnes, sens);
    ASSERT_EQ(cles.size(), 3);
    EXPECT_EQ(cles[1][0], 1.0f);
    EXPECT_EQ(cles[2][1], 6.0f);
    EXPECT_EQ(cles[1][5], 5.0f);
    EXPECT_EQ(cles[2][6], 4.0f);
    EXPECT_EQ(colonnes, (std::array<qint16, 16>{0, 4, 11, 12, 14, 9, 10, 6, 8, 18, 17, 19, 16, 15, 20, 13}));
    EXPECT_EQ(sens[1], "+");
    EXPECT_EQ(sens[6], "-");

    // A flag that does not read as 1, and a name not recognised, give nothing.
    cles = ConstruireClesTri(lignes,
                             criteres({{"Points", "+", "2"}, {"Buts Marqués", "+", ""}, {"Buts Encaissés", "-", "01"},
                                       {"Inconnu", "+", "1"}}),
                             false, colonnes, sens);
    EXPECT_EQ(cles[1][1], 0.0f);
    EXPECT_EQ(cles[1][2], 0.0f);
    EXPECT_EQ(cles[1][3], 2.0f);
    EXPECT_EQ(cles[1][4], 0.0f);
    EXPECT_EQ(colonnes[1], 0);
    EXPECT_TRUE(sens[1].isEmpty());
    EXPECT_EQ(colonnes[3], 10);
    EXPECT_EQ(sens[3], "-");
    EXPECT_EQ(colonnes[4], 0);

    // With a bonus rule on, "Points" takes the points with bonus.
    QVector<LigneClassement> bonus = lignes;
    bonus[0].PointsAvecBonus() = 3.5f;
    cles = ConstruireClesTri(bonus, criteres(ParDefaut), true, colonnes, sens);
    EXPECT_EQ(cles[1][1], 3.5f);
}
