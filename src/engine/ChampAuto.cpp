#include "engine/ChampAuto.h"

#include <algorithm>
#include <map>

namespace {

using Table = QVector<TourTable>;

// Matches of a round listed by ascending number of their lower-numbered team.
void ordonner(TourTable& tour)
{
    std::sort(tour.begin(), tour.end(), [](const RencontreTable& a, const RencontreTable& b) {
        return std::min(a.first, a.second) < std::min(b.first, b.second);
    });
}

// Odd rounds name the lower-numbered team first, even rounds the other.
RencontreTable oriente(int tour, int a, int b)
{
    const int bas = std::min(a, b), haut = std::max(a, b);
    return tour % 2 ? RencontreTable{bas, haut} : RencontreTable{haut, bas};
}

// 8 and 16 teams: in round r team index x meets index x XOR r.
Table regleOuExclusif(int n)
{
    Table t;
    for (int r = 1; r < n; ++r) {
        TourTable tour;
        for (int x = 0; x < n; ++x)
            if (x < (x ^ r))
                tour.append(oriente(r, x + 1, (x ^ r) + 1));
        ordonner(tour);
        t.append(tour);
    }
    return t;
}

// 24 teams: three octets, then six quarters paired block by block.
Table regleDesBlocs()
{
    static const int paires[4][3][2] = {
        {{0, 2}, {1, 4}, {3, 5}},
        {{0, 3}, {1, 5}, {2, 4}},
        {{0, 4}, {1, 3}, {2, 5}},
        {{0, 5}, {1, 2}, {3, 4}},
    };
    Table t;
    for (int r = 1; r <= 7; ++r) {
        TourTable tour;
        for (int octet = 0; octet < 3; ++octet)
            for (int p = 0; p < 8; ++p)
                if (p < (p ^ r))
                    tour.append(oriente(r, octet * 8 + p + 1, octet * 8 + (p ^ r) + 1));
        ordonner(tour);
        t.append(tour);
    }
    for (int r = 8; r <= 23; ++r) {
        const int k = (r - 8) / 4, s = (r - 8) % 4;
        TourTable tour;
        for (const auto& paire : paires[k]) {
            const int bas = paire[0], haut = paire[1];
            const bool inverse = (r <= 11 && bas == 1 && haut == 4) || (r >= 12 && r <= 15 && bas == 2 && haut == 4);
            for (int q = 0; q < 4; ++q) {
                RencontreTable m = oriente(r, bas * 4 + q + 1, haut * 4 + (q ^ s) + 1);
                if (inverse)
                    std::swap(m.first, m.second);
                tour.append(m);
            }
        }
        ordonner(tour);
        t.append(tour);
    }
    return t;
}

// The table of n + 1 teams without the matches of team n + 1.
Table sansDerniere(const Table& plus, int n)
{
    Table t;
    for (const TourTable& tour : plus) {
        TourTable reste;
        for (const RencontreTable& m : tour)
            if (m.first != n + 1 && m.second != n + 1)
                reste.append(m);
        t.append(reste);
    }
    return t;
}

// A round robin of an even number m of teams whose first round is the one
// given (m / 2 matches, in any order): the rounds of the circle method,
// balanced between first-named and second-named appearances, with the teams
// renumbered so that its first round becomes the given one.
Table tournante(int m, const TourTable& premier)
{
    Table base;
    for (int r = 0; r < m - 1; ++r) {
        TourTable tour;
        tour.append(r % 2 ? RencontreTable{m - 1, r} : RencontreTable{r, m - 1});
        for (int k = 1; k < m / 2; ++k) {
            const int a = (r + k) % (m - 1), b = (r - k + m - 1) % (m - 1);
            tour.append(k % 2 ? RencontreTable{a, b} : RencontreTable{b, a});
        }
        base.append(tour);
    }
    QVector<int> image(m, 0);
    for (int i = 0; i < premier.size(); ++i) {
        image[base[0][i].first] = premier[i].first;
        image[base[0][i].second] = premier[i].second;
    }
    Table t;
    for (const TourTable& tour : base) {
        TourTable renumerote;
        for (const RencontreTable& r : tour)
            renumerote.append({image[r.first], image[r.second]});
        ordonner(renumerote);
        t.append(renumerote);
    }
    return t;
}

// Sizes whose schedules follow no common rule: their first round is fixed
// (and, for an odd size, the team idle in it); the later rounds come from
// the circle method.
Table premierTourImpose(int n)
{
    TourTable premier;
    int exempt = 0;
    switch (n) {
    case 9: case 17: case 19: case 21:
        for (int i = 1; i < n; i += 2)
            premier.append({i, i + 1});
        exempt = n;
        break;
    case 11:
        premier = {{1, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 11}};
        exempt = 2;
        break;
    case 13:
        premier = {{1, 7}, {2, 9}, {3, 10}, {4, 11}, {5, 12}, {6, 13}};
        exempt = 8;
        break;
    case 10: case 12: case 14: case 18: case 20: case 22: {
        // Team i meets team i + n / 2.
        for (int i = 1; i <= n / 2; ++i)
            premier.append({i, i + n / 2});
        break;
    }
    default:
        return {};
    }
    if (exempt == 0)
        return tournante(n, premier);
    premier.append({exempt, n + 1});
    return sansDerniere(tournante(n + 1, premier), n);
}

Table tableEcrite(int n)
{
    switch (n) {
    case 4: {
        Table t = regleOuExclusif(4);
        t[1][0] = {1, 3};
        t[2][0] = {4, 1};
        return t;
    }
    case 6:
        return {
            {{1, 2}, {3, 4}, {5, 6}},
            {{3, 1}, {2, 5}, {6, 4}},
            {{4, 1}, {6, 2}, {5, 3}},
            {{1, 5}, {2, 4}, {3, 6}},
            {{6, 1}, {3, 2}, {5, 4}},
        };
    case 8: case 16:
        return regleOuExclusif(n);
    case 24:
        return regleDesBlocs();
    case 3: case 5: case 7: case 15: case 23:
        return sansDerniere(tableEcrite(n + 1), n);
    default:
        return premierTourImpose(n);
    }
}

QString deuxChiffres(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

const QVector<TourTable>& TableDesRencontres(int n)
{
    static std::map<int, Table> tables;
    static const Table vide;
    if (n < 3 || n > 24)
        return vide;
    auto it = tables.find(n);
    if (it == tables.end())
        it = tables.emplace(n, tableEcrite(n)).first;
    return it->second;
}

std::array<QString, 2> TextesDuTour(int n, int tour)
{
    const Table& t = TableDesRencontres(n);
    std::array<QString, 2> textes;
    if (tour < 1 || tour > t.size())
        return textes;
    for (const RencontreTable& m : t[tour - 1]) {
        textes[0] += deuxChiffres(m.first);
        textes[1] += deuxChiffres(m.second);
    }
    return textes;
}

void ChampEquipes(int n)
{
    const Table& t = TableDesRencontres(n);
    if (t.isEmpty())
        return;
    if (TableChamp.size() < t.size() + 1)
        TableChamp.resize(t.size() + 1);
    for (int r = 1; r <= t.size(); ++r)
        TableChamp[r] = TextesDuTour(n, r);
}
