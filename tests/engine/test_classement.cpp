// The standings of a group computed in memory: points, counters, bonus
// rules, score modes, forfeits and head-to-head values.

#include "core/Erreur.h"
#include "engine/Classement.h"

#include <gtest/gtest.h>

namespace {

// Builds a row for team nom with the name padded with blanks to 35 characters, the fixed width of
// NomEquipe, plus optional hand-entered bonus points. Matches below name teams unpadded and the
// computation still credits the padded row, but "a" against row "A" credits nothing.
LigneClassement equipe(const QString& nom, qint16 ptsBonus = 0)
{
    LigneClassement l;
    l.NomEquipe = nom.leftJustified(35);
    l.PtsBonus = ptsBonus;
    return l;
}

// Builds a read match with EquipeA at home. In the tests below, ScoreFinal holds the deciding
// result (the penalty count after a shoot-out), ScoreInitial holds the score at the end of play,
// and TirsAuBut "P" marks a shoot-out.
MatchLu match(const QString& a, const QString& b, const QString& fa, const QString& fb, const QString& ia = {},
              const QString& ib = {}, const QString& tab = {})
{
    MatchLu m;
    m.EquipeA = a;
    m.EquipeB = b;
    m.ScoreFinalA = fa;
    m.ScoreFinalB = fb;
    m.ScoreInitialA = ia;
    m.ScoreInitialB = ib;
    m.TirsAuBut = tab;
    return m;
}

// The default scale: win 3, goalless draw 2, draw with goals 2, defeat 1,
// forfeit 0, shoot-out win 2, shoot-out defeat 1.
ReglesClassement regles()
{
    ReglesClassement r;
    r.bareme.PtsVictoire = 3;
    r.bareme.PtsNulVierge = 2;
    r.bareme.PtsDefaite = 1;
    r.bareme.PtsForfait = 0;
    r.bareme.PtsVictoireTab = 2;
    r.bareme.PtsNulAvecButs = 2;
    r.bareme.PtsDefaiteTab = 1;
    r.bonusAvecTirsAuBut = 1;
    return r;
}

// Turns on bonus rule numero, counted from 1 so that rule 6 writes slot 5, with threshold seuil
// (called N in the tests) and the points of each award.
void regle(ReglesClassement& r, int numero, int seuil, float points)
{
    r.bonus.Actif[numero - 1] = 1;
    r.bonus.Seuil[numero - 1] = static_cast<qint16>(seuil);
    r.bonus.Points[numero - 1] = points;
}

// CalculerLignes fills the rows in place, so this works on a copy and returns it; by default there
// are two fresh teams, A then B.
QVector<LigneClassement> calculer(const QVector<MatchLu>& matchs, const ReglesClassement& r,
                                  QVector<LigneClassement> lignes = {equipe("A"), equipe("B")})
{
    CalculerLignes(lignes, matchs, r);
    return lignes;
}

// Points, played, won, drawn, lost, for, against, difference.
struct Bilan
{
    int pts, j, g, n, p, bp, bc, diff;
    // Defaulted member-wise equality lets one EXPECT_EQ compare a whole tally, and the printer
    // below makes a mismatch readable.
    bool operator==(const Bilan&) const = default;
};
Bilan bilan(LigneClassement l)
{
    return {l.Points, l.Joues, l.Gagnes, l.Nuls, l.Perdus, l.ButsPour, l.ButsContre, l.DiffButs};
}
std::ostream& operator<<(std::ostream& o, const Bilan& b)
{
    return o << b.pts << " pts " << b.j << "J " << b.g << "G " << b.n << "N " << b.p << "P " << b.bp << "-" << b.bc
             << " (" << b.diff << ")";
}

// Head-to-head: difference, goals, away goals, points.
struct Particulier
{
    int diff, buts, exterieur, points;
    bool operator==(const Particulier&) const = default;
};
Particulier particulier(LigneClassement l)
{
    return {l.DiffButsParticuliere, l.ButsParticuliers(), l.ButsExterieursParticuliers(), l.PointsParticuliers()};
}
std::ostream& operator<<(std::ostream& o, const Particulier& p)
{
    return o << p.diff << ", " << p.buts << ", " << p.exterieur << ", " << p.points;
}

} // namespace

TEST(Classement, ResultatsEtForfaits)
{
    struct Cas
    {
        const char* nom;
        MatchLu m;
        int forfaitSansBut;
        Bilan a, b;
    };
    // A blank score on either side, or a general forfeit FG, leaves both teams untouched. F loses
    // with PtsForfait 0 and gives the other side the win with its own goals, 3-0 here. Double F is
    // a defeat for both, with no goals.
    const Cas cas[] = {
        {"victoire", match("A", "B", "2", "1"), 0, {3, 1, 1, 0, 0, 2, 1, 1}, {1, 1, 0, 0, 1, 1, 2, -1}},
        {"nul vierge", match("A", "B", "0", "0"), 0, {2, 1, 0, 1, 0, 0, 0, 0}, {2, 1, 0, 1, 0, 0, 0, 0}},
        {"un score vide", match("A", "B", "2", ""), 0, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"forfait général", match("A", "B", "FG", "3"), 0, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"forfait général adverse", match("A", "B", "2", "FG"), 0, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"forfait contre 3", match("A", "B", "F", "3"), 0, {0, 1, 0, 0, 1, 0, 3, -3}, {3, 1, 1, 0, 0, 3, 0, 3}},
        {"forfait contre 0, victoire", match("A", "B", "F", "0"), 0, {0, 1, 0, 0, 1, 0, 0, 0}, {3, 1, 1, 0, 0, 0, 0, 0}},
        {"forfait contre 0, nul", match("A", "B", "F", "0"), 1, {0, 1, 0, 0, 1, 0, 0, 0}, {2, 1, 0, 1, 0, 0, 0, 0}},
        {"forfait contre 2, nul demandé", match("A", "B", "F", "2"), 1, {0, 1, 0, 0, 1, 0, 2, -2}, {3, 1, 1, 0, 0, 2, 0, 2}},
        {"double forfait", match("A", "B", "F", "F"), 0, {0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0}},
        {"nom en autre casse", match("a", "B", "2", "1"), 0, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 1, 1, 2, -1}},
        {"blancs devant le score", match("A", "B", " 4", "1"), 0, {3, 1, 1, 0, 0, 4, 1, 3}, {1, 1, 0, 0, 1, 1, 4, -3}},
    };
    for (const Cas& c : cas) {
        ReglesClassement r = regles();
        // forfaitSansBut only matters when the forfeit's opponent scored 0: that side then gets a
        // draw and 2 points, while 2 goals still earn it the win. The forfeiting side loses either
        // way.
        r.forfaitSansBut = c.forfaitSansBut;
        const auto l = calculer({c.m}, r);
        EXPECT_EQ(bilan(l[0]), c.a) << c.nom;
        EXPECT_EQ(bilan(l[1]), c.b) << c.nom;
    }
}

TEST(Classement, TirsAuButSelonLeModeDesScores)
{
    // 1-1 at the end of play, 5-4 on penalties.
    const MatchLu m = match("A", "B", "5", "4", "1", "1", "P");
    struct Cas
    {
        int mode, nulsInterdits;
        Bilan a, b;
    };
    // From 1-1 and 5-4: mode 0 counts the final 5-4, mode 1 adds both scores (1+5 against 1+4),
    // and mode 2 keeps 1-1 and gives each side the 2 points of a draw. With nulsInterdits the
    // shoot-out winner gets PtsVictoireTab 2, without it PtsVictoire 3; the loser gets 1 both
    // ways.
    const Cas cas[] = {
        {0, 1, {2, 1, 1, 0, 0, 5, 4, 1}, {1, 1, 0, 0, 1, 4, 5, -1}},
        {1, 1, {2, 1, 1, 0, 0, 6, 5, 1}, {1, 1, 0, 0, 1, 5, 6, -1}},
        {2, 1, {2, 1, 0, 1, 0, 1, 1, 0}, {2, 1, 0, 1, 0, 1, 1, 0}},
        {0, 0, {3, 1, 1, 0, 0, 5, 4, 1}, {1, 1, 0, 0, 1, 4, 5, -1}},
    };
    for (const Cas& c : cas) {
        ReglesClassement r = regles();
        r.modeScores = c.mode;
        r.nulsInterdits = c.nulsInterdits;
        const auto l = calculer({m}, r);
        EXPECT_EQ(bilan(l[0]), c.a) << "mode " << c.mode << " nuls interdits " << c.nulsInterdits;
        EXPECT_EQ(bilan(l[1]), c.b) << "mode " << c.mode << " nuls interdits " << c.nulsInterdits;
    }
}

TEST(Classement, ReglesDeBonus)
{
    struct Cas
    {
        const char* nom;
        int regle, seuil;
        float points;
        MatchLu m;
        float bonusA, bonusB;   // bonus on top of the match points
    };
    // Rule 1 with N = 2 rewards the two-goal margin of 3-1 but not 2-1, and with N = 0 a draw
    // rewards both sides. At 3-4 with N = 3, rule 3 rewards both teams and rule 2 only B. With N =
    // 2, rule 4 rewards A losing 1-2 but not 0-2. With N = 3, rule 5 rewards A losing 1-2 but not
    // 1-3. Zero points award nothing.
    const Cas cas[] = {
        {"règle 1, 3-1", 1, 2, 1, match("A", "B", "3", "1"), 1, 0},
        {"règle 1, 2-1", 1, 2, 1, match("A", "B", "2", "1"), 0, 0},
        {"règle 1 à 0, nul", 1, 0, 1, match("A", "B", "1", "1"), 1, 1},
        {"règle 2", 2, 3, 1, match("A", "B", "3", "4"), 0, 1},
        {"règle 3", 3, 3, 1, match("A", "B", "3", "4"), 1, 1},
        {"règle 4, 1-2", 4, 2, 1, match("A", "B", "1", "2"), 1, 0},
        {"règle 4, 0-2", 4, 2, 1, match("A", "B", "0", "2"), 0, 0},
        {"règle 5", 5, 3, 1, match("A", "B", "1", "2"), 1, 0},
        {"règle 5, trop encaissé", 5, 3, 1, match("A", "B", "1", "3"), 0, 0},
        {"règle sans points", 1, 0, 0, match("A", "B", "3", "0"), 0, 0},
        // Shoot-out goals count for the rules (option on): 1-1 then 5-3 is a win by 6-4.
        {"tirs au but comptés", 1, 2, 1, match("A", "B", "5", "3", "1", "1", "P"), 1, 0},
    };
    for (const Cas& c : cas) {
        ReglesClassement r = regles();
        regle(r, c.regle, c.seuil, c.points);
        ReglesClassement sans = regles();
        // Subtracting a run without any rule isolates the bonus from the match points.
        auto avec = calculer({c.m}, r);
        auto base = calculer({c.m}, sans);
        EXPECT_FLOAT_EQ(avec[0].PointsAvecBonus() - base[0].PointsAvecBonus(), c.bonusA) << c.nom;
        EXPECT_FLOAT_EQ(avec[1].PointsAvecBonus() - base[1].PointsAvecBonus(), c.bonusB) << c.nom;
    }
    // True with only rule 3's flag set, false for a default PointsBonus.
    EXPECT_TRUE(InterrupteurBonus([] { PointsBonus b; b.Actif[2] = 1; return b; }()));
    EXPECT_FALSE(InterrupteurBonus(PointsBonus{}));

    // Shoot-out goals left out: the same match is a 5-3 win, not enough for N = 3.
    ReglesClassement r = regles();
    r.bonusAvecTirsAuBut = 0;
    regle(r, 1, 3, 1);
    // A 5-3 margin of 2 is under N = 3, so A keeps only the 3 points of a win.
    EXPECT_FLOAT_EQ(calculer({match("A", "B", "5", "3", "1", "1", "P")}, r)[0].PointsAvecBonus(), 3.0f);
}

TEST(Classement, BonusArrondiEtRegleSix)
{
    // Half a point on top of a win from 0: 3.5 rounds to 4; on a draw 2.5 rounds to 2.
    ReglesClassement r = regles();
    regle(r, 3, 1, 0.5f);
    auto l = calculer({match("A", "B", "1", "0")}, r);
    // Points holds the rounded total and PointsAvecBonus the exact one; 3.5 becoming 4 and 2.5
    // becoming 2 is rounding half to even.
    EXPECT_EQ(l[0].Points, 4);
    EXPECT_FLOAT_EQ(l[0].PointsAvecBonus(), 3.5f);
    l = calculer({match("A", "B", "1", "1")}, r);
    EXPECT_EQ(l[0].Points, 2);
    EXPECT_FLOAT_EQ(l[0].PointsAvecBonus(), 2.5f);

    // Rule 6: 14 goals with N = 10 and P = 0.5 give 2 points with bonus only.
    r = regles();
    r.bonusAvecTirsAuBut = 0;
    regle(r, 6, 10, 0.5f);
    l = calculer({match("A", "B", "8", "0"), match("B", "A", "1", "6")}, r);
    EXPECT_EQ(l[0].ButsPour, 14);
    // Rule 6's bonus reaches only PointsAvecBonus: Points stays at the two wins' 6, while the
    // extra 2 equals (14 − 10) × 0.5. B, with 1 goal, keeps the 2 points of its two defeats.
    EXPECT_EQ(l[0].Points, 6);
    EXPECT_FLOAT_EQ(l[0].PointsAvecBonus(), 8.0f);
    EXPECT_FLOAT_EQ(l[1].PointsAvecBonus(), 2.0f);

    // With shoot-out goals counted rule 6 takes the goals without shoot-out:
    // 8 + the drawn score 2 of a match won 4-3 on penalties.
    r.bonusAvecTirsAuBut = 1;
    regle(r, 6, 9, 1.0f);
    // A's 12 goals include the 4 from the penalties, but the bonus of 1 equals (10 − 9) × 1,
    // computed on the 10 goals without them.
    l = calculer({match("A", "B", "8", "0"), match("A", "B", "4", "3", "2", "2", "P")}, r);
    EXPECT_EQ(l[0].ButsPour, 12);
    EXPECT_FLOAT_EQ(l[0].PointsAvecBonus() - static_cast<float>(l[0].Points), 1.0f);
}

TEST(Classement, CorrectionsEtMatchsComptes)
{
    LigneClassement a = equipe("A");
    a.PtsBonus = 5;
    a.PtsPenalite = 2;
    a.ButsPourBonus = 4;
    a.ButsPourPenalite = 1;
    a.ButsContrePenalite = 7;
    a.ButsContreBonus = 2;
    // Stale values that the computation must replace.
    a.Joues = 9;
    a.DiffButs = 9;
    a.CartonsJaunes() = 4;
    // With no match, points are PtsBonus 5 − PtsPenalite 2 = 3, goals for are 4 − 1 = 3 and goals
    // against 7 − 2 = 5. Joues and DiffButs are recomputed from their stale 9, while the yellow
    // cards keep their 4.
    auto l = calculer({}, regles(), {a, equipe("B")});
    EXPECT_EQ(bilan(l[0]), (Bilan{3, 0, 0, 0, 0, 3, 5, 0}));
    EXPECT_FLOAT_EQ(l[0].PointsAvecBonus(), 3.0f);
    EXPECT_EQ(l[0].CartonsJaunes(), 4);

    // Goals of a match add to the corrections.
    l = calculer({match("A", "B", "2", "0")}, regles(), {a, equipe("B")});
    // The 2-0 win adds 3 points and 2 goals for to the corrections: 6 points and 5 goals for.
    EXPECT_EQ(bilan(l[0]), (Bilan{6, 1, 1, 0, 0, 5, 5, 0}));
}

TEST(Classement, DepassementLaisseLesEquipesSuivantesRemisesAZero)
{
    LigneClassement a = equipe("A"), b = equipe("B"), c = equipe("C");
    // 32000 plus the 999 scored against C passes 32767, the limit of the 16-bit counters.
    b.ButsPourBonus = 32000;
    c.Joues = 5;
    QVector<LigneClassement> lignes = {a, b, c};
    const QVector<MatchLu> matchs = {match("A", "C", "1", "0"), match("B", "C", "999", "0")};
    try {
        CalculerLignes(lignes, matchs, regles());
        FAIL() << "pas de dépassement";
    } catch (const Erreur& e) {
        EXPECT_EQ(e.numero(), 6);
    }
    // A, reached before the failing match, keeps its 3 points. B keeps the 32000 from its
    // correction but no match, and C shows no match played despite its stale 5 and the A-C match,
    // along with the marker 1000.
    EXPECT_EQ(lignes[0].Points, 3);
    EXPECT_EQ(lignes[1].Joues, 0);
    EXPECT_EQ(lignes[1].ButsPour, 32000);
    EXPECT_EQ(lignes[2].Joues, 0);
    EXPECT_EQ(lignes[2].DiffButsParticuliere, 1000);
}

TEST(Classement, MatchParticulierATroisEquipes)
{
    // A, B and C on 6 points (the hand-entered points make up the rest).
    const QVector<MatchLu> matchs = {
        match("A", "B", "2", "0"), match("B", "C", "1", "1"), match("C", "A", "3", "1"),
        match("A", "D", "0", "5"), match("D", "B", "", ""),
    };
    // A scores 1 + 3 + 1 + 1, B scores 3 + 1 + 2 (the blank D-B is not counted), and C scores 1 +
    // 2 + 3, so each has 6. Head-to-head covers only these three. A: 2+1 for, 0+3 against, 1 away,
    // 3+1 points. B: 0+1 for, 1+2 points. C: 1+3 for, 1 away, 2+3 points. Hand-entered points stay
    // out.
    const auto l = calculer(matchs, regles(), {equipe("A", 1), equipe("B", 3), equipe("C", 1), equipe("D")});
    ASSERT_EQ(l[0].Points, 6);
    ASSERT_EQ(l[1].Points, 6);
    ASSERT_EQ(l[2].Points, 6);
    EXPECT_EQ(particulier(l[0]), (Particulier{0, 3, 1, 4}));
    EXPECT_EQ(particulier(l[1]), (Particulier{-2, 1, 0, 3}));
    EXPECT_EQ(particulier(l[2]), (Particulier{2, 4, 1, 5}));
    // D, alone on its points, keeps the markers.
    EXPECT_EQ(particulier(l[3]), (Particulier{1000, 1000, 1000, 0}));
}

TEST(Classement, MatchParticulierCasLimites)
{
    // Nobody has played: every pair is level and every pair has its match.
    auto l = calculer({match("A", "B", "", ""), match("C", "A", "", ""), match("B", "C", "", "")}, regles(),
                      {equipe("A"), equipe("B"), equipe("C")});
    // All three sit on 0 points, so each gets 0 values rather than the 1000 markers of a team
    // alone.
    for (const auto& e : l)
        EXPECT_EQ(particulier(e), (Particulier{0, 0, 0, 0}));

    // A forfeit counts as a 0-3 defeat with the points of a defeat; a
    // general forfeit as 0; the shoot-out result decides whatever the mode.
    ReglesClassement r = regles();
    r.modeScores = 2;
    l = calculer({match("A", "B", "F", "3"), match("B", "A", "5", "4", "1", "1", "P")}, r,
                 {equipe("A", 3), equipe("B")});
    // A has 3 by hand + 0 for the F + 2 for the 1-1 draw in mode 2; B has 3 + 2; both reach 5.
    // Head-to-head uses 0-3 and 5-4: A has 4 for, 8 against, 4 away and 1 + 1 points; B has 8 for,
    // 3 away and 6 points.
    ASSERT_EQ(l[0].Points, l[1].Points);
    EXPECT_EQ(particulier(l[0]), (Particulier{-4, 4, 4, 2}));
    EXPECT_EQ(particulier(l[1]), (Particulier{4, 8, 3, 6}));

    // With a bonus rule on, level means equal points with bonus.
    r = regles();
    regle(r, 3, 1, 0.5f);
    LigneClassement c = equipe("C");
    c.PtsBonus = 8;
    l = calculer({match("A", "B", "1", "1"), match("A", "C", "0", "0"), match("B", "C", "0", "0")}, r,
                 {equipe("A", 5), equipe("B", 5), c});
    // A and B reach 5 + 2.5 + 2 = 9.5, while C reaches 8 + 2 + 2 = 12. Only A-B counts, and its
    // draw brings 2 head-to-head points, without the bonus half.
    ASSERT_FLOAT_EQ(l[0].PointsAvecBonus(), 9.5f);
    ASSERT_FLOAT_EQ(l[1].PointsAvecBonus(), 9.5f);
    EXPECT_EQ(particulier(l[0]), (Particulier{0, 1, 0, 2}));
    EXPECT_EQ(particulier(l[1]), (Particulier{0, 1, 1, 2}));
    EXPECT_EQ(particulier(l[2]), (Particulier{1000, 1000, 1000, 0}));

    // A running value of exactly 1000 is taken for the marker and restarts.
    l = calculer({match("A", "B", "999", "0"), match("B", "A", "0", "1"), match("A", "B", "5", "0")}, regles(),
                 {equipe("A"), equipe("B", 6)});
    // Both teams are on 9 (B: 6 by hand + three defeats). A's head-to-head goals and difference
    // run 999, then 999 + 1 = 1000, which restarts the count, then the 5-0 makes 5.
    EXPECT_EQ(l[0].ButsParticuliers(), 5);
    EXPECT_EQ(l[0].DiffButsParticuliere, 5);
}

TEST(Classement, ValeurDUnScore)
{
    const std::pair<const char*, int> cas[] = {
        {"", 0}, {"F", 0}, {"FG", 0}, {"0", 0}, {"7", 7}, {"012", 12}, {" 4", 4}, {"1 2", 12}, {"2a", 2}, {"x", 0},
        {"-1", -1}, {"2.5", 2}, {"3.5", 4},
    };
    // Blanks anywhere are skipped (" 4", and "1 2" gives 12). Reading stops at the first other
    // character ("2a"). F, FG and text without digits give 0, a minus sign is kept, and decimals
    // round half to even.
    for (const auto& [texte, valeur] : cas)
        EXPECT_EQ(ValeurScore(QString::fromLatin1(texte)), valeur) << texte;
    // 9E9 gives an Erreur instead of a value.
    EXPECT_THROW(ValeurScore(QStringLiteral("9E9")), Erreur);
}
