// The block writes of a user in the match grid (Delete, Ctrl + X, the fill
// down « Recopier vers le bas ») never reach a hidden cell: the initial
// scores of a shoot-out in their hidden columns, a semi-final row a level
// does without. In a group the teams stay (its schedule placed them), and
// the user is told why; in a final phase the team cells are cut.

#include "SaisieJx.h"

#include "matchgrid/LigneMatch.h"
#include "support/Declencher.h"

#include <QClipboard>
#include <QPushButton>

namespace {

const QString TexteEquipesGardees = QStringLiteral(
    "Les équipes d'un groupe ne peuvent pas être effacées : elles ont été placées par le calendrier du groupe.");

enum class Commande { Suppr, CtrlX };

} // namespace

class CoupeMasqueeJx : public SaisieJx
{
protected:
    // A block dragged with the mouse from one cell to another.
    void glisserBloc(int c1, int l1, int c2, int l2)
    {
        g().setFocus();
        QTest::mousePress(g().viewport(), Qt::LeftButton, Qt::NoModifier, centre(c1, l1));
        QTest::mouseMove(g().viewport(), centre(c2, l2));
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, Qt::NoModifier, centre(c2, l2));
    }
    // Delete, or Ctrl + X with Control pressed on its own first.
    void couper(Commande k)
    {
        if (k == Commande::Suppr) {
            QTest::keyClick(&g(), Qt::Key_Delete);
            return;
        }
        QTest::keyPress(&g(), Qt::Key_Control);
        QTest::keyClick(&g(), Qt::Key_X, Qt::ControlModifier);
        QTest::keyRelease(&g(), Qt::Key_Control, Qt::ControlModifier);
    }
    QByteArray octets(int phase, int r)
    {
        return c->lire(QStringLiteral("Groupe") + NumeroPhase(phase)).mid((r - 1) * FicheMatch::Longueur,
                                                                           FicheMatch::Longueur);
    }
    // A match record as its usable texts read it (a text padded with
    // blanks and the same padded with NULs are one text), encoded.
    static QByteArray utiles(const QByteArray& octets)
    {
        FicheMatch f;
        DecoderEnregistrement(f, octets);
        for (QString* t : {&f.EquipeA, &f.EquipeB, &f.ScoreFinalA, &f.ScoreFinalB, &f.ScoreInitialA,
                           &f.ScoreInitialB, &f.TirsAuBut, &f.Horaire, &f.OrigineA, &f.OrigineB, &f.Places,
                           &f.Arbitre, &f.Terrain})
            *t = TexteUtile(*t);
        for (QString& t : f.Officiels)
            t = TexteUtile(t);
        for (QString& t : f.Dates)
            t = TexteUtile(t);
        return EncoderEnregistrement(f);
    }
    // The bytes of two match records, read as their usable texts, that
    // differ outside the fields `coupes` fills (each to its whole length):
    // what a cut of those fields changed beyond them.
    static QStringList autresOctetsChanges(const QByteArray& avant, const QByteArray& apres,
                                           const std::function<void(FicheMatch&)>& coupes)
    {
        FicheMatch vide, plein;
        coupes(plein);
        const QByteArray a = EncoderEnregistrement(vide), b = EncoderEnregistrement(plein);
        const QByteArray x = utiles(avant), y = utiles(apres);
        QStringList l;
        for (int i = 0; i < FicheMatch::Longueur; ++i)
            if (a[i] == b[i] && x[i] != y[i])
                l << QStringLiteral("%1: %2 / %3").arg(i).arg(int(x[i])).arg(int(y[i]));
        return l;
    }
};

// A group whose first two matches were decided on a shoot-out (1-1 and 2-2
// in the hidden initial scores, flag P): the block from row 1 column 4 to
// row 2 column 8 cut by Delete or Ctrl + X, then ✓. The final scores are
// emptied; the initial scores, the P flag and the teams stay, on screen and
// in the records, byte for byte; one box says why the teams stay.
TEST_F(CoupeMasqueeJx, UneCoupeDansUnGroupeGardeLesTirsAuButMasquesEtLesEquipes)
{
    for (const Commande k : {Commande::Suppr, Commande::CtrlX}) {
        SCOPED_TRACE(k == Commande::Suppr ? "Suppr" : "Ctrl + X");
        jx& e = ouvrirSaisie(1, 2, 4, false,
                             [](Parametres& p) { p.fixerEntier(Parametres::ScoresInitiauxVisibles, 0); });
        const QString initiaux[2] = {QStringLiteral("1"), QStringLiteral("2")};
        for (int r = 1; r <= 2; ++r)
            c->match(1, r, [&](FicheMatch& f) {
                f.ScoreFinalA = QStringLiteral("%1").arg(r + 3);
                f.ScoreFinalB = QStringLiteral("%1").arg(r + 2);
                f.ScoreInitialA = f.ScoreInitialB = initiaux[r - 1];
                f.TirsAuBut = QStringLiteral("P");
            });
        montrer(entrees().first());
        ASSERT_FALSE(e.PhaseFinaleAffichee);
        ASSERT_TRUE(g().colonneMasquee(ColJx::ScoreInitialA));
        ASSERT_TRUE(g().colonneMasquee(ColJx::ScoreInitialB));
        ASSERT_EQ(g().texte(ColJx::ScoreInitialB, 2), "2");
        e.valid->click();   // the records as the grid saves them
        const QByteArray avant[2] = {octets(1, 1), octets(1, 2)};
        ASSERT_EQ(TexteUtile(c->lireMatch(1, 1).TirsAuBut), "P");
        ASSERT_EQ(TexteUtile(c->lireMatch(1, 2).TirsAuBut), "P");
        const QByteArray autres = c->lire(QStringLiteral("Groupe01")).mid(2 * FicheMatch::Longueur);
        const QString equipes[2][2] = {{g().texte(ColJx::EquipeA, 1), g().texte(ColJx::EquipeB, 1)},
                                       {g().texte(ColJx::EquipeA, 2), g().texte(ColJx::EquipeB, 2)}};
        ASSERT_FALSE(equipes[1][1].isEmpty());
        DialoguesDuTest().viderJournal();

        glisserBloc(ColJx::ScoreFinalA, 1, ColJx::EquipeB, 2);
        ASSERT_EQ(g().blocSelectionne(), Plage::bloc(ColJx::ScoreFinalA, 1, ColJx::EquipeB, 2));
        couper(k);
        // The block went whole to the clipboard.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QStringLiteral("4\t3\t1\t1\t%1\r\n5\t4\t2\t2\t%2").arg(equipes[0][1], equipes[1][1]));
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(g().texte(ColJx::ScoreFinalA, r), "");
            EXPECT_EQ(g().texte(ColJx::ScoreFinalB, r), "");
            EXPECT_EQ(g().texte(ColJx::ScoreInitialA, r), initiaux[r - 1]);
            EXPECT_EQ(g().texte(ColJx::ScoreInitialB, r), initiaux[r - 1]);
            EXPECT_EQ(g().texte(ColJx::EquipeA, r), equipes[r - 1][0]);
            EXPECT_EQ(g().texte(ColJx::EquipeB, r), equipes[r - 1][1]);
        }
        EXPECT_TRUE(e.GrilleModifiee);
        EXPECT_EQ(messages(), QStringList{TexteEquipesGardees});
        EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Information);

        DialoguesDuTest().viderJournal();
        e.valid->click();
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(r);
            // The final scores emptied, every other byte as it was: the
            // initial scores, the P flag, the teams.
            const FicheMatch lu = c->lireMatch(1, r);
            EXPECT_EQ(TexteUtile(lu.ScoreFinalA), "");
            EXPECT_EQ(TexteUtile(lu.ScoreFinalB), "");
            EXPECT_EQ(autresOctetsChanges(avant[r - 1], octets(1, r),
                                          [](FicheMatch& f) { f.ScoreFinalA = f.ScoreFinalB = QStringLiteral("999"); })
                          .join(u' '),
                      "");
            EXPECT_EQ(TexteUtile(lu.TirsAuBut), "P");
            EXPECT_EQ(TexteUtile(lu.ScoreInitialA), initiaux[r - 1]);
            EXPECT_EQ(TexteUtile(lu.ScoreInitialB), initiaux[r - 1]);
            EXPECT_EQ(g().texte(ColJx::ScoreInitialB, r), initiaux[r - 1]);
        }
        EXPECT_EQ(c->lire(QStringLiteral("Groupe01")).mid(2 * FicheMatch::Longueur), autres);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    }
}

// A final phase whose level does without a semi-final hides that row: a
// block cut across it and across the hidden initial scores by Delete or
// Ctrl + X empties the cells shown, the teams included (the user places a
// final phase's teams), and leaves the hidden row whole and the shoot-outs
// of the others, on screen and on disk; nothing is said.
TEST_F(CoupeMasqueeJx, UneCoupeEnPhaseFinaleVideLesEquipesEtLaisseLaLigneCachee)
{
    for (const Commande k : {Commande::Suppr, Commande::CtrlX}) {
        SCOPED_TRACE(k == Commande::Suppr ? "Suppr" : "Ctrl + X");
        jx& e = ouvrirSaisie(1, 2, 4, false,
                             [](Parametres& p) { p.fixerEntier(Parametres::ScoresInitiauxVisibles, 0); });
        const int phase = 4;
        for (int r = 1; r <= 3; ++r)
            c->match(phase, r, [r](FicheMatch& f) {
                f.EquipeA = r == 2 ? PasDeDemiFinale : QStringLiteral("Alpha %1").arg(r);
                f.EquipeB = QStringLiteral("Beta %1").arg(r);
                f.ScoreFinalA = QStringLiteral("5");
                f.ScoreFinalB = QStringLiteral("4");
                f.ScoreInitialA = f.ScoreInitialB = QStringLiteral("1");
                f.TirsAuBut = QStringLiteral("P");
                f.Horaire = QStringLiteral("1%1:00").arg(r);
                f.Terrain = QStringLiteral("Stade %1").arg(r);
            });
        montrer("Finale n° 2");
        ASSERT_EQ(e.PhaseGrille, phase);
        ASSERT_TRUE(e.PhaseFinaleAffichee);
        ASSERT_TRUE(g().ligneMasquee(2));
        ASSERT_FALSE(g().ligneMasquee(3));
        ASSERT_TRUE(g().colonneMasquee(ColJx::ScoreInitialA));
        ASSERT_TRUE(g().colonneMasquee(ColJx::ScoreInitialB));
        e.valid->click();
        const QByteArray avant[3] = {octets(phase, 1), octets(phase, 2), octets(phase, 3)};
        const QString horaire2 = g().texte(ColJx::Horaire, 2);
        ASSERT_EQ(horaire2, "12:00");
        DialoguesDuTest().viderJournal();

        glisserBloc(ColJx::Horaire, 1, ColJx::Terrain, 3);
        ASSERT_EQ(g().blocSelectionne(), Plage::bloc(ColJx::Horaire, 1, ColJx::Terrain, 3));
        couper(k);
        for (int r : {1, 3})
            for (int col = ColJx::Horaire; col <= ColJx::Terrain; ++col)
                EXPECT_EQ(g().texte(col, r), ColJx::EstScore(col) && col >= ColJx::ScoreInitialA ? "1" : "")
                    << col << "," << r;
        EXPECT_EQ(g().texte(ColJx::Horaire, 2), horaire2);
        EXPECT_EQ(g().texte(ColJx::EquipeA, 2), PasDeDemiFinale);
        EXPECT_EQ(g().texte(ColJx::EquipeB, 2), "Beta 2");
        EXPECT_EQ(g().texte(ColJx::ScoreFinalA, 2), "5");
        EXPECT_EQ(g().texte(ColJx::Terrain, 2), "Stade 2");
        EXPECT_TRUE(g().ligneMasquee(2));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();

        e.valid->click();
        EXPECT_EQ(octets(phase, 2), avant[1]) << "the hidden row's record changed";
        for (int r : {1, 3}) {
            SCOPED_TRACE(r);
            const FicheMatch lu = c->lireMatch(phase, r);
            for (const QString& t : {lu.Horaire, lu.EquipeA, lu.EquipeB, lu.ScoreFinalA, lu.ScoreFinalB, lu.Terrain})
                EXPECT_EQ(TexteUtile(t), "");
            EXPECT_EQ(TexteUtile(lu.ScoreInitialA), "1");
            EXPECT_EQ(TexteUtile(lu.TirsAuBut), "P");
            EXPECT_EQ(autresOctetsChanges(avant[r - 1], octets(phase, r),
                                          [](FicheMatch& f) {
                                              f.Horaire = QString(8, u'9');
                                              f.EquipeA = f.EquipeB = QString(35, u'X');
                                              f.ScoreFinalA = f.ScoreFinalB = QStringLiteral("999");
                                              f.Terrain = QString(25, u'X');
                                          })
                          .join(u' '),
                      "");
        }
    }
}

// « Recopier vers le bas » over a hidden row fills the rows shown only; on
// a group's team column it writes nothing and says why.
TEST_F(CoupeMasqueeJx, RecopierVersLeBasPasseLaLigneCacheeEtLesEquipesDUnGroupe)
{
    jx& e = ouvrirSaisie(1, 2, 4, false);
    const int phase = 4;
    for (int r = 1; r <= 3; ++r)
        c->match(phase, r, [r](FicheMatch& f) {
            f.EquipeA = r == 2 ? PasDeDemiFinale : QStringLiteral("Alpha %1").arg(r);
            f.EquipeB = QStringLiteral("Beta %1").arg(r);
            f.Terrain = QStringLiteral("Stade %1").arg(r);
        });
    montrer("Finale n° 2");
    ASSERT_TRUE(g().ligneMasquee(2));
    e.valid->click();
    const QByteArray cachee = octets(phase, 2);
    DialoguesDuTest().viderJournal();
    glisserBloc(ColJx::Terrain, 1, ColJx::Terrain, 3);
    ASSERT_EQ(g().colonneActive(), ColJx::Terrain);
    ASSERT_EQ(g().ligneActive(), 1);
    declencher(e, "Bt_29");
    EXPECT_EQ(g().texte(ColJx::Terrain, 3), "Stade 1");
    EXPECT_EQ(g().texte(ColJx::Terrain, 2), "Stade 2");
    EXPECT_TRUE(e.GrilleModifiee);
    e.valid->click();
    EXPECT_EQ(TexteUtile(c->lireMatch(phase, 3).Terrain), "Stade 1");
    EXPECT_EQ(octets(phase, 2), cachee) << "the hidden row's record changed";
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();

    // A group: team B of row 1 down to row 3 writes nothing, and says so.
    montrer(entrees().first());
    ASSERT_FALSE(e.PhaseFinaleAffichee);
    const QString equipes[3] = {g().texte(ColJx::EquipeB, 1), g().texte(ColJx::EquipeB, 2),
                                g().texte(ColJx::EquipeB, 3)};
    ASSERT_NE(equipes[0], equipes[2]);
    e.GrilleModifiee = false;
    DialoguesDuTest().viderJournal();
    g().definirCelluleActive(ColJx::EquipeB, 1);
    g().selectionnerBloc(Plage::bloc(ColJx::EquipeB, 1, ColJx::EquipeB, 3));
    declencher(e, "Bt_29");
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(g().texte(ColJx::EquipeB, r), equipes[r - 1]) << r;
    EXPECT_FALSE(e.GrilleModifiee);
    EXPECT_EQ(messages(), QStringList{TexteEquipesGardees});
}
