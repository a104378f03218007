#pragma once

// Helpers of the final-phase tests: group matches played so that each
// group's standings are known in advance, and the commands run as the user
// runs them.

#include "EssaiJx.h"
#include "support/ImpressionQt.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

// The number t of a team named "Équipe g.t".
inline int RangEquipe(const QString& nom)
{
    return nom.section(u'.', -1).toInt();
}

inline QString Equipe(int g, int t)
{
    return QStringLiteral("Équipe %1.%2").arg(g).arg(t);
}

// Plays every match of groups 1..G: the team with the smaller number wins
// 2-0, so team t of a group finishes at place t.
inline void JouerGroupes(CompetitionJx& c, int G)
{
    for (int g = 1; g <= G; ++g)
        for (int r = 1; r <= c.nombreMatchs(g); ++r)
            c.match(g, r, [](FicheMatch& f) {
                const bool a = RangEquipe(TexteUtile(f.EquipeA)) < RangEquipe(TexteUtile(f.EquipeB));
                f.ScoreFinalA = a ? "2" : "0";
                f.ScoreFinalB = a ? "0" : "2";
            });
}

// The scores of match r of phase p.
inline void Score(CompetitionJx& c, int p, int r, const QString& a, const QString& b, const QString& ia = {},
                  const QString& ib = {})
{
    c.match(p, r, [&](FicheMatch& f) {
        f.ScoreFinalA = a;
        f.ScoreFinalB = b;
        f.ScoreInitialA = ia;
        f.ScoreInitialB = ib;
    });
}

// "A / B" of match r of phase p.
inline QString Affiche(const CompetitionJx& c, int p, int r)
{
    const FicheMatch f = c.lireMatch(p, r);
    return TexteUtile(f.EquipeA) + QStringLiteral(" / ") + TexteUtile(f.EquipeB);
}

// A fixed text of n characters as the file holds it.
inline QByteArray Texte1252(const QString& t, int n)
{
    QByteArray o(n, ' ');
    const QByteArray b = VersWindows1252(t);
    o.replace(0, b.size(), b);
    return o;
}

// Ctrl + A on the match grid, as typed: Ctrl pressed on its own first,
// then A with it, then Ctrl released.
inline void CtrlA(jx& e)
{
    e.activateWindow();
    (void)QTest::qWaitForWindowActive(&e);
    e.G1->setFocus();
    QTest::keyPress(e.G1, Qt::Key_Control);
    QTest::keyClick(e.G1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(e.G1, Qt::Key_Control, Qt::ControlModifier);
}
