// The standings table of all groups: the row of a team, the order of each
// display mode, the separating lines, and the phase put back afterwards.

#include "EssaisClassement.h"

#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/Recherches.h"
#include "engine/TableauClassement.h"

#include <gtest/gtest.h>

namespace {

QStringList colonne(const TableauClassement& t, int c)
{
    QStringList l;
    for (int r = 1; r <= t.nombreLignes(); ++r)
        l << t.texte(c, r);
    return l;
}

} // namespace

TEST(TableauClassement, EntetesEtDescriptions)
{
    const QStringList entetes = {"PL", "GR", "Equipes", "Pts", "J", "G", "N", "P", "BP", "BC",
                                 "Diff\nGén.", "Diff\nPart.", "Pts\n(MP)", "Match\nPart.", "Buts\nExt.",
                                 "PP", "CJ", "CR", "CB", "JG"};
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(EnteteClassement(c), entetes[c - 1]) << c;
    EXPECT_EQ(DescriptionClassement(1), "Classements");
    EXPECT_EQ(DescriptionClassement(3), "");
    EXPECT_EQ(DescriptionClassement(5), "Nb de matchs joués");
    EXPECT_EQ(DescriptionClassement(13),
              "Points acquis en cas de Match Particulier entre plusieurs équipes ex aequo ");
    EXPECT_EQ(DescriptionClassement(15),
              " Match Particulier  -  Résultat (buts inscrits à l'extérieur) entre 2 équipes ex aeqo.");
    EXPECT_EQ(DescriptionClassement(20), "Jonglerie");
    EXPECT_EQ(NomsModesClassement(), QStringList({"Normal", "Par Place", "Fusionné"}));
}

TEST(TableauClassement, LigneDUneEquipe)
{
    LigneClassement e;
    e.NomEquipe = QStringLiteral("Les Aigles").leftJustified(35);
    e.Points = 7; e.Joues = 3; e.Gagnes = 2; e.Nuls = 0; e.Perdus = 1;
    e.ButsPour = 5; e.ButsContre = 2; e.DiffButs = 3;
    e.DiffButsParticuliere = 1000; e.PtsPenalite = 0;
    e.ButsParticuliers() = 1000; e.ButsExterieursParticuliers() = 2; e.PointsParticuliers() = 0;
    e.CartonsJaunes() = 4; e.Jonglerie() = 12;
    e.PointsAvecBonus() = 8.5f;

    const LigneTableau l = LigneDeClassement(e, 2, 3, false);
    const QStringList attendu = {"2", "3", "Les Aigles", "7", "3", "2", "0", "1", "5", "2",
                                 "3", "", "", "", "2", "0", "4", "0", "0", "12"};
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(l[c], attendu[c - 1]) << c;

    // With a bonus rule on, the points with bonus.
    EXPECT_EQ(LigneDeClassement(e, 2, 3, true)[ColClassement::Points], "8.5");

    // A team that has not played: place, group, name and juggling only.
    e.Joues = 0;
    const LigneTableau v = LigneDeClassement(e, 4, 1, true);
    for (int c = 1; c <= 20; ++c) {
        const bool rempli = c == 1 || c == 2 || c == 3 || c == 20;
        EXPECT_EQ(v[c].isEmpty(), !rempli) << c;
    }
}

TEST(TableauClassement, TriCommeLaGrille)
{
    auto ligne = [](const QString& a, const QString& b) {
        LigneTableau l;
        l[1] = a;
        l[2] = b;
        return l;
    };
    QVector<LigneTableau> t = {ligne("2", "x"), ligne("", "y"), ligne("10", "z"), ligne("2", "a"), ligne("9", "b")};
    // Higher first; the empty cell last even so; equal rows keep their order.
    TrierTableau(t, {{1, false}});
    QStringList ordre;
    for (const LigneTableau& l : t)
        ordre << l[2];
    EXPECT_EQ(ordre, QStringList({"z", "b", "x", "a", "y"}));

    // Keys of a mode: an entry without a criterion is no key; "+" sorts
    // higher first, any other direction lower first.
    std::array<qint16, 16> colonnes{};
    std::array<QString, 16> sens;
    colonnes[1] = 4; sens[1] = "+";
    colonnes[2] = 11; sens[2] = "+";
    colonnes[3] = 10; sens[3] = "-";
    colonnes[5] = 9; sens[5] = "";
    const QVector<CleTableau> cles = ClesDuMode(ModeAffichage::ParPlace, colonnes, sens);
    ASSERT_EQ(cles.size(), 5);
    EXPECT_EQ(cles[0].colonne, 1);
    EXPECT_TRUE(cles[0].croissant);
    EXPECT_EQ(cles[1].colonne, 4);
    EXPECT_FALSE(cles[1].croissant);
    EXPECT_EQ(cles[3].colonne, 10);
    EXPECT_TRUE(cles[3].croissant);
    EXPECT_EQ(cles[4].colonne, 9);
    EXPECT_TRUE(cles[4].croissant);
    EXPECT_EQ(ClesDuMode(ModeAffichage::Normal, colonnes, sens).size(), 6);
    EXPECT_EQ(ClesDuMode(ModeAffichage::Fusionne, colonnes, sens).size(), 4);
}

class TroisGroupes : public ::testing::Test
{
protected:
    CompetitionClassement c{NomsTroisGroupes(), ResultatsTroisGroupes()};
};

TEST_F(TroisGroupes, NormalGroupeApresGroupe)
{
    GroupeCourant = 2;
    OuvrirGroupe(0);
    const TableauClassement t = ClassementDesGroupes(ModeAffichage::Normal);
    EXPECT_FALSE(t.bonus);
    EXPECT_EQ(colonne(t, 3), QStringList({"A1", "B1", "C1", "D1", "A2", "B2", "D2", "C2", "A3", "C3", "B3", "D3"}));
    EXPECT_EQ(colonne(t, 1), QStringList({"1", "2", "3", "4", "1", "2", "3", "4", "1", "2", "3", "4"}));
    EXPECT_EQ(colonne(t, 4), QStringList({"9", "6", "5", "4", "7", "6", "6", "5", "9", "6", "5", "4"}));
    EXPECT_EQ(t.separations, QVector<int>({1, 5, 9}));
    // B2 and D2 are level on points: their head-to-head values show.
    EXPECT_EQ(t.texte(ColClassement::DiffParticuliere, 6), "-1");
    EXPECT_EQ(t.texte(ColClassement::DiffParticuliere, 7), "1");
    EXPECT_EQ(t.texte(ColClassement::DiffParticuliere, 5), "");

    // The phase that was current is open again.
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_TRUE(Fichiers::Chemin(NumeroFichier::Classe).endsWith("CLASSE02"));
    EXPECT_TRUE(Fichiers::Chemin(NumeroFichier::Groupe).endsWith("Groupe02"));
}

TEST_F(TroisGroupes, ParPlaceLesPremiersEnTete)
{
    const TableauClassement t = ClassementDesGroupes(ModeAffichage::ParPlace);
    EXPECT_EQ(colonne(t, 3), QStringList({"A3", "A1", "A2", "B2", "B1", "C3", "D2", "C1", "B3", "C2", "D1", "D3"}));
    EXPECT_EQ(colonne(t, 1), QStringList({"1", "1", "1", "2", "2", "2", "3", "3", "3", "4", "4", "4"}));
    EXPECT_EQ(colonne(t, 2), QStringList({"3", "1", "2", "2", "1", "3", "2", "1", "3", "2", "1", "3"}));
    EXPECT_EQ(t.separations, QVector<int>({1, 4, 7, 10}));
}

TEST_F(TroisGroupes, FusionneNumeroteLesLignes)
{
    const TableauClassement t = ClassementDesGroupes(ModeAffichage::Fusionne);
    // D2 (6 points, -1) has a head-to-head difference, B1 and C3 have none:
    // the empty cells go after it.
    EXPECT_EQ(colonne(t, 3), QStringList({"A3", "A1", "A2", "B2", "D2", "B1", "C3", "C1", "C2", "B3", "D1", "D3"}));
    EXPECT_EQ(colonne(t, 1), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_TRUE(t.separations.isEmpty());
}

TEST_F(TroisGroupes, ReglesDeBonusAvecDeuxDecimales)
{
    // Rule 1: 2 points for a win by at least 3 goals.
    TamponPointsBonus.Points[0] = 2;
    TamponPointsBonus.Seuil[0] = 3;
    TamponPointsBonus.Actif[0] = 1;
    const TableauClassement t = ClassementDesGroupes(ModeAffichage::Normal);
    EXPECT_TRUE(t.bonus);
    // A1 won 3-0 once, A3 won 4-0 and 5-0.
    EXPECT_EQ(t.texte(ColClassement::Points, 1), "11");
    EXPECT_EQ(t.texte(ColClassement::Points, 9), "13");
    EXPECT_EQ(t.texte(ColClassement::Points, 2), "6");
}

TEST(TableauClassementEquipesSansMatch, SeulesPlaceGroupeNomEtJonglerie)
{
    // Only the first match is played.
    QVector<Resultat> r = Tour4({"1-0"});
    CompetitionClassement c({{"Alpha", "Beta", "Gamma", "Delta"}}, {r});
    LigneClassement g = c.equipe(1, 3);
    g.Jonglerie() = 7;
    c.ecrireEquipe(1, 3, g);
    NomEquipeCourante = "Beta";

    const TableauClassement t = ClassementDesGroupes(ModeAffichage::Normal);
    ASSERT_EQ(t.nombreLignes(), 4);
    EXPECT_EQ(colonne(t, 3), QStringList({"Alpha", "Beta", "Gamma", "Delta"}));
    EXPECT_EQ(t.texte(ColClassement::Points, 2), "1");
    for (int r = 3; r <= 4; ++r)
        for (int col = 4; col <= 19; ++col)
            EXPECT_EQ(t.texte(col, r), "") << col << " " << r;
    EXPECT_EQ(t.texte(ColClassement::Jonglerie, 3), "7");
    EXPECT_EQ(t.texte(ColClassement::Jonglerie, 4), "0");
    // 0 wins and 0 goals show "0"; the head-to-head points 0 show nothing.
    EXPECT_EQ(t.texte(ColClassement::Gagnes, 2), "0");
    EXPECT_EQ(t.texte(ColClassement::ButsPour, 2), "0");
    EXPECT_EQ(t.texte(ColClassement::PointsParticuliers, 2), "");
}
