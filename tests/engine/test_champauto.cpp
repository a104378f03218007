/*
 * Tests the round-robin tables: TableDesRencontres(n) gives every round as pairs of team numbers,
 * and TextesDuTour(n, r) gives round r as two strings. The first string holds the first team of
 * each match and the second holds the opponent, each as two digits. One test checks, for every
 * size 3..24, that each pair meets exactly once and that each team plays at most once per round
 * and is idle as often as the size requires. Exact tables are checked for 3..8, along with chosen
 * rounds of larger sizes and the loading of TableChamp through ChampEquipes.
 */
#include "engine/ChampAuto.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// "1-2 3-4 (5)" -> the matches of the round; the idle team in brackets is
// left out.
TourTable lireTour(const QString& texte)
{
    // Only "a-b" pairs match the expression, so a bracketed idle team such as "(5)" is skipped.
    TourTable tour;
    static const QRegularExpression re(QStringLiteral("(\\d+)-(\\d+)"));
    auto it = re.globalMatch(texte);
    while (it.hasNext()) {
        const auto m = it.next();
        tour.append({m.captured(1).toInt(), m.captured(2).toInt()});
    }
    return tour;
}

// Keeps both the order and the sides of each match, so comparing two texts compares those as well.
QString ecrire(const TourTable& tour)
{
    QStringList l;
    for (const auto& m : tour)
        l << QStringLiteral("%1-%2").arg(m.first).arg(m.second);
    return l.join(u' ');
}

} // namespace

TEST(ChampAuto, ChaqueTailleEstUnChampionnatComplet)
{
    for (int n = 3; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const auto& t = TableDesRencontres(n);
        // An odd size needs n rounds with one team idle in each; an even size needs n − 1.
        const int tours = n % 2 ? n : n - 1;
        ASSERT_EQ(t.size(), tours);
        QSet<QPair<int, int>> paires;
        QVector<int> exempt(n + 1, 0);
        for (int r = 0; r < t.size(); ++r) {
            ASSERT_EQ(t[r].size(), n / 2) << "tour " << r + 1;
            QSet<int> vus;
            for (const auto& m : t[r]) {
                ASSERT_GE(m.first, 1);
                ASSERT_LE(m.first, n);
                ASSERT_GE(m.second, 1);
                ASSERT_LE(m.second, n);
                ASSERT_NE(m.first, m.second);
                EXPECT_FALSE(vus.contains(m.first)) << "tour " << r + 1;
                EXPECT_FALSE(vus.contains(m.second)) << "tour " << r + 1;
                vus << m.first << m.second;
                // Pairs are stored unordered, so meeting again with the sides swapped still counts
                // as a repeat.
                const QPair<int, int> p{std::min(m.first, m.second), std::max(m.first, m.second)};
                EXPECT_FALSE(paires.contains(p)) << p.first << "-" << p.second;
                paires << p;
            }
            // Texts of two digits, 2 x M characters, never n + 1.
            const auto textes = TextesDuTour(n, r + 1);
            for (const QString& s : textes) {
                // Two digits per match, n / 2 matches: five teams give "0103", four characters.
                ASSERT_EQ(s.size(), 2 * (n / 2));
                for (int i = 0; i < s.size(); i += 2)
                    EXPECT_NE(s.mid(i, 2).toInt(), n + 1);
            }
            for (int e = 1; e <= n; ++e)
                if (!vus.contains(e))
                    ++exempt[e];
        }
        // Every pair must appear: 24 teams give 276 pairs.
        EXPECT_EQ(paires.size(), n * (n - 1) / 2);
        // With an odd size each team is idle exactly once; with an even size never.
        for (int e = 1; e <= n; ++e)
            EXPECT_EQ(exempt[e], n % 2 ? 1 : 0) << "équipe " << e;
    }
}

TEST(ChampAuto, TablesEcritesDeTroisAHuit)
{
    const std::map<int, QStringList> attendu = {
        {3, {"1-2 (3)", "1-3 (2)", "2-3 (1)"}},
        {4, {"1-2 3-4", "1-3 4-2", "4-1 2-3"}},
        {5, {"1-2 3-4 (5)", "3-1 2-5 (4)", "4-1 5-3 (2)", "1-5 2-4 (3)", "3-2 5-4 (1)"}},
        {6, {"1-2 3-4 5-6", "3-1 2-5 6-4", "4-1 6-2 5-3", "1-5 2-4 3-6", "6-1 3-2 5-4"}},
        {7, {"1-2 3-4 5-6 (7)", "3-1 4-2 7-5 (6)", "1-4 2-3 6-7 (5)", "5-1 6-2 7-3 (4)", "1-6 2-5 4-7 (3)",
             "7-1 5-3 6-4 (2)", "2-7 3-6 4-5 (1)"}},
        {8, {"1-2 3-4 5-6 7-8", "3-1 4-2 7-5 8-6", "1-4 2-3 5-8 6-7", "5-1 6-2 7-3 8-4", "1-6 2-5 3-8 4-7",
             "7-1 8-2 5-3 6-4", "1-8 2-7 3-6 4-5"}},
    };
    for (const auto& [n, tours] : attendu) {
        SCOPED_TRACE(n);
        const auto& t = TableDesRencontres(n);
        ASSERT_EQ(t.size(), tours.size());
        for (int r = 0; r < tours.size(); ++r)
            EXPECT_EQ(ecrire(t[r]), ecrire(lireTour(tours[r]))) << "tour " << r + 1;
    }
}

TEST(ChampAuto, TextesDesExemplesAQuatreEtCinqEquipes)
{
    struct Cas { int n, tour; const char* premiers; const char* seconds; };
    // In "0103"/"0204", the first teams are 1 and 3 and the second teams are 2 and 4: round 1 of
    // four teams, 1-2 3-4.
    const Cas cas[] = {
        {4, 1, "0103", "0204"}, {4, 2, "0104", "0302"}, {4, 3, "0402", "0103"},
        {5, 1, "0103", "0204"}, {5, 2, "0302", "0105"}, {5, 3, "0405", "0103"},
        {5, 4, "0102", "0504"}, {5, 5, "0305", "0204"},
        {8, 2, "03040708", "01020506"},
    };
    for (const Cas& c : cas) {
        const auto textes = TextesDuTour(c.n, c.tour);
        EXPECT_EQ(textes[0], QLatin1String(c.premiers)) << c.n << " tour " << c.tour;
        EXPECT_EQ(textes[1], QLatin1String(c.seconds)) << c.n << " tour " << c.tour;
    }
}

TEST(ChampAuto, ReglesDeSeizeVingtTroisEtVingtQuatre)
{
    EXPECT_EQ(ecrire(TableDesRencontres(16)[14]), "1-16 2-15 3-14 4-13 5-12 6-11 7-10 8-9");
    EXPECT_EQ(ecrire(TableDesRencontres(16)[13]), "15-1 16-2 13-3 14-4 11-5 12-6 9-7 10-8");
    for (int r = 8; r <= 15; ++r)
        EXPECT_EQ(TextesDuTour(16, r)[r % 2 ? 0 : 1], "0102030405060708") << r;
    EXPECT_EQ(ecrire(TableDesRencontres(23)[22]), "2-23 3-22 4-21 5-12 6-11 7-10 8-9 13-20 14-19 15-18 16-17");
    EXPECT_EQ(ecrire(TableDesRencontres(24)[7]), "9-1 10-2 11-3 12-4 5-17 6-18 7-19 8-20 21-13 22-14 23-15 24-16");
    // Rounds 12..15 reverse Q2-Q4; round 16 does not.
    EXPECT_EQ(ecrire(TableDesRencontres(24)[11]), "13-1 14-2 15-3 16-4 21-5 22-6 23-7 24-8 9-17 10-18 11-19 12-20");
    EXPECT_EQ(ecrire(TableDesRencontres(24)[15]), "17-1 18-2 19-3 20-4 13-5 14-6 15-7 16-8 21-9 22-10 23-11 24-12");
    // The removal rule: 15 is 16 without team 16.
    for (int r = 0; r < 15; ++r) {
        // Dropping every match of team 16, in order, must give the table of fifteen teams exactly.
        TourTable sans;
        for (const auto& m : TableDesRencontres(16)[r])
            if (m.first != 16 && m.second != 16)
                sans.append(m);
        EXPECT_EQ(TableDesRencontres(15)[r], sans);
    }
}

TEST(ChampAuto, PremiersToursImposes)
{
    // The first round of each size is fixed; an odd size names its idle team in brackets.
    const std::map<int, const char*> premiers = {
        {9, "1-2 3-4 5-6 7-8 (9)"},
        {10, "1-6 2-7 3-8 4-9 5-10"},
        {11, "1-7 3-8 4-9 5-10 6-11 (2)"},
        {12, "1-7 2-8 3-9 4-10 5-11 6-12"},
        {13, "1-7 2-9 3-10 4-11 5-12 6-13 (8)"},
        {14, "1-8 2-9 3-10 4-11 5-12 6-13 7-14"},
        {17, "1-2 3-4 5-6 7-8 9-10 11-12 13-14 15-16 (17)"},
        {18, "1-10 2-11 3-12 4-13 5-14 6-15 7-16 8-17 9-18"},
        {19, "1-2 3-4 5-6 7-8 9-10 11-12 13-14 15-16 17-18 (19)"},
        {20, "1-11 2-12 3-13 4-14 5-15 6-16 7-17 8-18 9-19 10-20"},
        {21, "1-2 3-4 5-6 7-8 9-10 11-12 13-14 15-16 17-18 19-20 (21)"},
        {22, "1-12 2-13 3-14 4-15 5-16 6-17 7-18 8-19 9-20 10-21 11-22"},
    };
    for (const auto& [n, tour] : premiers)
        EXPECT_EQ(ecrire(TableDesRencontres(n)[0]), ecrire(lireTour(QLatin1String(tour)))) << n;
}

TEST(ChampAuto, ChargementDansLaTableDeTravail)
{
    // Seven rows for four teams. ChampEquipes_4 fills rows 1..3 only, as home and away strings,
    // and leaves rows 0 and 4 empty.
    TableChamp = QVector<std::array<QString, 2>>(7);
    ChampEquipes_4();
    EXPECT_TRUE(TableChamp[0][0].isEmpty());
    EXPECT_EQ(TableChamp[3][0], "0402");
    EXPECT_EQ(TableChamp[3][1], "0103");
    EXPECT_TRUE(TableChamp[4][0].isEmpty());

    TableChamp = QVector<std::array<QString, 2>>(5);
    // Sizes 2 and 25 have no table, so the rows stay empty.
    ChampEquipes(2);
    ChampEquipes(25);
    for (const auto& ligne : TableChamp)
        EXPECT_TRUE(ligne[0].isEmpty() && ligne[1].isEmpty());
    EXPECT_TRUE(TableDesRencontres(25).isEmpty());
}
