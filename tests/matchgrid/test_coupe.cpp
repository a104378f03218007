// The fill of the two cup modes: groups and rounds one row a record, the
// round names, the colours of a shoot-out, the rows of semi-finals not
// played, the line between the legs of a two-legged round, and the repair
// of missing match numbers.

#include "EssaiJx.h"

#include "core/Messages.h"

#include <QLabel>

namespace {

// Gathers the 1-based rows whose column-3 cell carries border 3 drawn in blue with a nonzero
// style; it reads only column 3, so a separator drawn elsewhere is not seen.
QVector<int> LignesBleues(Grille& g)
{
    QVector<int> l;
    for (int r = 1; r <= g.nombreLignes(); ++r) {
        // An empty optional, or a border with style 0, counts as no line even if its colour is
        // blue.
        const std::optional<Bordure> b = g.format(3, r).bordures[3];
        if (b && b->style != 0 && b->couleur == CouleurJx::Bleu)
            l << r;
    }
    return l;
}

} // namespace

TEST_F(EcranJx, UneCoupeMontreSesGroupesEtSesToursUneLigneParMatch)
{
    creer(4, 4, 4);
    jx& e = ouvrir();
    EXPECT_EQ(entrees(), (QStringList{"Groupe 01", "Groupe 02", "Groupe 03", "Groupe 04", "1/4 de finale",
                                      "1/2 finale", "3ème place", "Finale"}));
    // A group: its six matches, no match number shown.
    EXPECT_EQ(g().nombreLignes(), 6);
    // Column 1 holds the match number, so a group hides it, while a cup round shows it.
    EXPECT_TRUE(g().colonneMasquee(1));
    EXPECT_EQ(g().texte(3, 1), c->lireMatch(1, 1).EquipeA.trimmed());

    montrer("1/4 de finale");
    EXPECT_EQ(e.Lb->text(), "Essai   (1/4 de finale)");
    // Phases are numbered after the four groups, so the quarter-finals are phase 5 and the same
    // slot as the records read from c.
    EXPECT_EQ(e.PhaseGrille, 5);
    ASSERT_EQ(g().nombreLignes(), c->nombreMatchs(5));
    EXPECT_FALSE(g().colonneMasquee(1));
    for (int r = 1; r <= g().nombreLignes(); ++r) {
        const FicheMatch f = c->lireMatch(5, r);
        // The number column shows the row index, not the stored number, so records numbered 1..n
        // match row for row.
        EXPECT_EQ(g().texte(1, r), QString::number(r));
        EXPECT_EQ(g().texte(3, r), TexteUtile(f.EquipeA));
        // Tags carry each team's origin, compared through TexteUtile so padding in the record does
        // not matter.
        EXPECT_EQ(g().tag(3, r), TexteUtile(f.OrigineA));
        EXPECT_EQ(g().tag(8, r), TexteUtile(f.OrigineB));
    }
    // Before any result is entered, the team cells show the origin texts in place of names.
    EXPECT_EQ(g().texte(3, 1), "1 Gr 1");
    EXPECT_EQ(g().texte(8, 1), "2 Gr 2");
    montrer("Finale");
    EXPECT_EQ(g().texte(3, 1), "V - 1");
    EXPECT_EQ(g().texte(8, 1), "V - 2");
    EXPECT_TRUE(DialoguesDuTest().journal().isEmpty()) << qPrintable(DialoguesDuTest().resume());
}

TEST_F(EcranJx, UneLigneDeCoupeMontreChaqueChampDeSonMatch)
{
    creer(4, 4, 4);
    c->match(6, 1, [](FicheMatch& f) {
        f.Horaire = "15:30";
        f.EquipeA = "Lyon";
        f.EquipeB = "Nantes";
        f.ScoreFinalA = "4";
        f.ScoreFinalB = "3";
        f.ScoreInitialA = "1";
        f.ScoreInitialB = "1";
        f.Terrain = "Stade";
        f.DateMatch() = "05/03/2007";
        f.Arbitre = "Arbitre";
        f.CartonsJaunes() = 2;
        f.PenaltysSiffles() = 1;
        f.Delegue() = "Délégué";
        f.Assesseur(3) = "Troisième";
    });
    c->match(6, 2, [](FicheMatch& f) { f.EquipeA = "Pas de 1/2 finale"; });
    const QByteArray avant = c->lire("Groupe06");
    ouvrir();
    montrer("1/2 finale");
    // Cells 1 to 19 in order; the empty strings are fields left unset, so "2" and "1" land on the
    // yellow-card and penalty columns.
    const QStringList attendus = {"1", "15:30", "Lyon", "4", "3", "1", "1", "Nantes", "Stade", "05/03/2007",
                                  "Arbitre", "", "2", "", "1", "Délégué", "", "", "Troisième"};
    for (int col = 1; col <= 19; ++col)
        EXPECT_EQ(g().texte(col, 1), attendus[col - 1]) << col;
    EXPECT_EQ(g().couleurFond(4, 1), CouleurJx::Bleu);
    EXPECT_EQ(g().couleurTexte(5, 1), CouleurJx::Blanc);
    // Row 2's team A marks a semi-final not played, so that row is hidden.
    EXPECT_TRUE(g().ligneMasquee(2));
    // Another round: base colours again, every row shown.
    montrer("Finale");
    EXPECT_EQ(g().couleurFond(4, 1), CouleurJx::FondScores);
    EXPECT_EQ(g().couleurTexte(4, 1), CouleurJx::TexteScores);
    EXPECT_FALSE(g().ligneMasquee(1));
    EXPECT_EQ(c->lire("Groupe06"), avant);
}

TEST_F(EcranJx, SeulUnTourDeCoupeUefaEnDeuxManchesEstSepare)
{
    creer(6, 4, 4);
    c->parametres([](Parametres& p) {
        // A cup of four rounds keeps its semi-finals in slot 49: one leg.
        p.fixerEntier(49, 0);
    });
    jx& e = ouvrir();
    montrer("1/4 de finale");
    EXPECT_EQ(g().nombreLignes(), 8);
    // Eight two-legged quarter-final rows get one blue line, under row 4, between the legs.
    EXPECT_EQ(LignesBleues(g()), QVector<int>{4});
    montrer("1/2 finale");
    EXPECT_EQ(LignesBleues(g()), QVector<int>{});
    e.choisirPhase(0);
    EXPECT_EQ(LignesBleues(g()), QVector<int>{});

    // With four groups the quarter-finals are one leg: no separator.
    creer(4, 4, 4);
    ouvrir();
    montrer("1/4 de finale");
    EXPECT_EQ(LignesBleues(g()), QVector<int>{});
}

TEST_F(EcranJx, UnNumeroManquantRenumeroteLesDeuxPremiersToursDeLaCoupe)
{
    creer(4, 4, 4);
    c->match(5, 3, [](FicheMatch& f) { f.NumeroMatch() = 0; });
    c->match(6, 1, [](FicheMatch& f) { f.NumeroMatch() = 9; });
    const qint64 taille5 = c->lire("Groupe05").size();
    const qint64 taille6 = c->lire("Groupe06").size();
    jx& e = ouvrir();

    // A group without numbers needs none.
    c->match(1, 1, [](FicheMatch& f) { f.NumeroMatch() = 0; });
    e.choisirPhase(1);
    e.choisirPhase(0);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);

    montrer("1/4 de finale");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche m = DialoguesDuTest().dernier();
    EXPECT_EQ(m.texte, LireMessage(QStringLiteral("012"), QStringLiteral("013")));
    EXPECT_EQ(m.icone, Icone::Question);
    EXPECT_EQ(m.titre, TitreProgramme);
    // The grid keeps what it showed; the records have their numbers.
    EXPECT_EQ(g().texte(1, 3), "");
    for (int r = 1; r <= c->nombreMatchs(5); ++r)
        EXPECT_EQ(c->lireMatch(5, r).NumeroMatch(), r);
    for (int r = 1; r <= c->nombreMatchs(6); ++r)
        EXPECT_EQ(c->lireMatch(6, r).NumeroMatch(), r);
    EXPECT_EQ(c->lire("Groupe05").size(), taille5);
    EXPECT_EQ(c->lire("Groupe06").size(), taille6);
    EXPECT_EQ(GroupeCourant, 5);
    // Phase 7 is left alone, since only the first two rounds are renumbered.
    EXPECT_EQ(c->lireMatch(7, 1).NumeroMatch(), 1);

    // A second round missing is not created.
    ecran.reset();
    QFile::remove(c->fichier("Groupe06"));
    c->rouvrir();
    c->match(5, 2, [](FicheMatch& f) { f.NumeroMatch() = 0; });
    ouvrir();
    montrer("1/4 de finale");
    EXPECT_EQ(c->lireMatch(5, 2).NumeroMatch(), 2);
    // Renumbering repairs only the rounds that exist, so the deleted round file is not recreated.
    EXPECT_FALSE(QFile::exists(c->fichier("Groupe06")));
}
