// The general classification: the placement matches of the final phases
// written as they stand after play, read back as the table of places, then
// shown by the screen `classg`.

#include "EssaisClassements.h"

#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"
#include "engine/ClassementGeneral.h"
#include "standings/classg.h"
#include "support/DialoguesScriptes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace essais;

namespace {

const QString NonDetermine = QStringLiteral("Non Joué\r\n(Match non déterminé)");

QString nom35(const QString& n)
{
    return n.leftJustified(35);
}

// Column 3 of the rows, usable text.
QStringList equipes(const TableGenerale& t)
{
    QStringList r;
    for (const LigneGenerale& l : t.lignes)
        r << TexteUtile(l.equipe);
    return r;
}

// Mode 1, two groups of four (eight places): the placement matches of the
// last final phase (phase 4), records numbered 7, 5, 3, 1.
class PlacesModeUn : public ::testing::Test
{
protected:
    CompetitionEssai c{1, 2, 4, 6};
    DialoguesScriptes& d = DialoguesDuTest();

    void placements(const FicheMatch& finale, const FicheMatch& troisieme = placement(3, "Bruges", "Dijon", "0", "2"),
                    const FicheMatch& cinquieme = placement(5, "Charleroi", "Lens", "F", "3"),
                    const FicheMatch& septieme = placement(7, "Dinant", "Nantes", "2", "1"))
    {
        ecrireMatchs(c, 3, {match("Anvers", "Dijon", "1", "0"), match("Caen", "Bruges", "2", "0")});
        ecrireMatchs(c, 4, {septieme, cinquieme, troisieme, finale});
    }

    TableGenerale table()
    {
        EXPECT_TRUE(ouvrir());
        GroupeCourant = 1;
        OuvrirGroupe(0);
        return ClassementGeneralDuTournoi();
    }
};

} // namespace

TEST_F(PlacesModeUn, FinaleAuxTirsAuBut)
{
    placements(placement(1, "Anvers", "Caen", "4", "3", "1", "1"));
    const TableGenerale t = table();
    ASSERT_EQ(t.MaxRows, 8);
    EXPECT_EQ(equipes(t), QStringList({"Anvers", "Caen", "Dijon", "Bruges", "Lens", "Charleroi", "Dinant", "Nantes"}));
    EXPECT_EQ(t.lignes[0].equipe, nom35("Anvers"));
    EXPECT_EQ(t.lignes[0].place, "1");
    EXPECT_EQ(t.lignes[7].place, "8");
    EXPECT_EQ(t.lignes[0].score, "SP" + CRLF + "4-3");
    EXPECT_EQ(t.lignes[0].scoreNul, "1-1");
    EXPECT_EQ(t.lignes[2].score, "2-0");
    EXPECT_EQ(t.lignes[2].scoreNul, "");
    // A forfeit "F" reads 0: that side is second.
    EXPECT_EQ(t.lignes[4].score, "3-0");
    EXPECT_FALSE(t.provisoire);
    EXPECT_EQ(t.paires, QVector<int>({1, 3, 5, 7}));
    EXPECT_TRUE(t.joints.isEmpty());
    EXPECT_EQ(t.titre, "Classement Général du tournoi  - Essai");
    // The phase that was current is current again.
    EXPECT_EQ(GroupeCourant, 1);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe01"));
}

TEST_F(PlacesModeUn, FinaleNonJoueeAvecSesEtiquettes)
{
    placements(placement(1, "V - 1", "V - 2"));
    const TableGenerale t = table();
    EXPECT_EQ(t.lignes[0].equipe, NonDetermine);
    EXPECT_EQ(t.lignes[1].equipe, NonDetermine);
    EXPECT_EQ(t.lignes[0].place, "1");
    EXPECT_EQ(t.lignes[0].score, "");
    EXPECT_EQ(t.joints, QVector<int>({1}));
    EXPECT_TRUE(t.provisoire);
    EXPECT_EQ(t.texteProvisoire, "Il reste un match à jouer");
}

TEST_F(PlacesModeUn, TextesDesMatchsOuverts)
{
    // Not played between named teams; a place-in-group label; a general
    // forfeit; a draw without a shoot-out.
    placements(placement(1, "Anvers", "Caen"), placement(3, "1° Gr 1", "2° Gr 2"),
               placement(5, "Charleroi", "Lens", "FG", ""), placement(7, "Dinant", "Nantes", "1", "1"));
    const TableGenerale t = table();
    EXPECT_EQ(t.lignes[0].equipe, "Non Joué" + CRLF + "(Anvers contre Caen)");
    EXPECT_EQ(t.lignes[2].equipe, NonDetermine);
    EXPECT_EQ(t.lignes[4].equipe, "Charleroi" + CRLF + "Lens");
    EXPECT_EQ(t.lignes[5].equipe, "Charleroi" + CRLF + "Lens");
    EXPECT_EQ(t.lignes[5].score, "Forfait général");
    EXPECT_EQ(t.lignes[5].scoreNul, "FG");
    // The draw decides nothing: A then B, and the match stays open.
    EXPECT_EQ(t.lignes[6].equipe, nom35("Dinant"));
    EXPECT_EQ(t.lignes[7].equipe, nom35("Nantes"));
    EXPECT_EQ(t.lignes[6].score, "1-1");
    EXPECT_EQ(t.matchsOuverts, 4);
    EXPECT_EQ(t.texteProvisoire, "Aucun match n'a été joué");   // 4 = 2 x 4 / 2
    EXPECT_EQ(t.joints, QVector<int>({5, 3, 1}));   // in record order
}

TEST_F(PlacesModeUn, TexteProvisoireSelonLeNombreDeMatchsOuverts)
{
    placements(placement(1, "Anvers", "Caen"), placement(3, "Bruges", "Dijon"));
    const TableGenerale t = table();
    EXPECT_EQ(t.texteProvisoire, "2 matchs n'ont pas été joués");
}

TEST_F(PlacesModeUn, MatchHorsDeLaGrilleIgnore)
{
    placements(placement(1, "Anvers", "Caen", "2", "0"), placement(0, "Bruges", "Dijon"),
               placement(8, "Charleroi", "Lens"), placement(7, "Dinant", "Nantes", "2", "1"));
    const TableGenerale t = table();
    EXPECT_EQ(equipes(t), QStringList({"Anvers", "Caen", "", "", "", "", "Dinant", "Nantes"}));
    EXPECT_FALSE(t.provisoire);
}

TEST(ClassementGeneral, ModeCinqEnPartantDesDernieresPlaces)
{
    CompetitionEssai c(5, 4, 3, 3);
    QVector<FicheMatch> phase = {match("1er des 1er", "2ème des 1er"), match("3ème des 1er", "4ème des 1er")};
    for (int k = 3; k <= 8; ++k)
        phase << match(QStringLiteral("Gagnant %1").arg(k), QStringLiteral("Perdant %1").arg(k), "1", "0");
    ecrireMatchs(c, 5, phase);
    ASSERT_TRUE(ouvrir());
    const TableGenerale t = ClassementGeneralDuTournoi();
    ASSERT_EQ(t.MaxRows, 12);
    EXPECT_EQ(TexteUtile(t.lignes[10].equipe), "Gagnant 3");
    EXPECT_EQ(TexteUtile(t.lignes[11].equipe), "Perdant 3");
    EXPECT_EQ(TexteUtile(t.lignes[0].equipe), "Gagnant 8");
    EXPECT_EQ(TexteUtile(t.lignes[1].equipe), "Perdant 8");
    EXPECT_FALSE(equipes(t).join(u'|').contains("des 1er"));
    EXPECT_FALSE(t.provisoire);
}

TEST(ClassementGeneral, CompetitionLibreParLesPlacesDesMatchs)
{
    CompetitionEssai c(7, 2, 4, 6);
    ecrireMatchs(c, 3, {libre("5 et 6", "Lyon", "Metz", "1", "2"), libre("2 et 1", "Caen", "Lens", "3", "0"),
                        libre("Sans objet", "Nice", "Brest", "4", "0"), libre("", "Nice", "Brest", "4", "0")});
    ecrireMatchs(c, 4, {libre("3 et 7", "Nice", "Brest"), libre("4 et 9", "Reims", "Sedan", "1", "0"),
                        libre(" et 2", "Reims", "Sedan", "1", "0")});
    ASSERT_TRUE(ouvrir());
    const TableGenerale t = ClassementGeneralDuTournoi();
    EXPECT_EQ(equipes(t).mid(0, 2), QStringList({"Caen", "Lens"}));
    EXPECT_EQ(TexteUtile(t.lignes[4].equipe), "Metz");
    EXPECT_EQ(TexteUtile(t.lignes[5].equipe), "Lyon");
    EXPECT_EQ(t.lignes[4].score, "2-1");
    const QString ouvert = "Non Joué" + CRLF + "(Nice contre Brest)";
    EXPECT_EQ(t.lignes[2].equipe, ouvert);
    EXPECT_EQ(t.lignes[6].equipe, ouvert);
    EXPECT_EQ(t.lignes[3].equipe, "");
    // Rows 3 and 7 do not follow each other: column 3 is not joined, so
    // place 4 is not hidden.
    EXPECT_TRUE(t.joints.isEmpty());
    EXPECT_EQ(t.texteProvisoire, "Il reste un match à jouer");
    EXPECT_EQ(t.titre, "Classement Général du tournoi  -  Essai");
}

TEST(ClassementGeneral, PlacesInverseesEtPhasesFinalesAbsentes)
{
    CompetitionEssai c(7, 1, 4, 6);
    ASSERT_TRUE(ouvrir());
    TableGenerale t = ClassementGeneralDuTournoi();
    EXPECT_EQ(t.MaxRows, 4);
    EXPECT_EQ(equipes(t), QStringList({"", "", "", ""}));
    EXPECT_FALSE(t.provisoire);

    ecrireMatchs(c, 2, {libre("6 et 5", "Lyon", "Metz", "1", "2"), libre("2 et 1", "Caen", "Lens", "1", "0"),
                        libre("1 et 2", "Nice", "Brest", "0", "3")});
    t = ClassementGeneralDuTournoi();
    // The later match naming the same places wins.
    EXPECT_EQ(equipes(t), QStringList({"Brest", "Nice", "", ""}));
}

TEST(ClassementGeneral, CoupesSansPlace)
{
    CompetitionEssai c(4, 2, 4, 6);
    ecrireMatchs(c, 3, {match("1 Gr 1", "2 Gr 2", "1", "0")});
    ASSERT_TRUE(ouvrir());
    const TableGenerale t = ClassementGeneralDuTournoi();
    EXPECT_EQ(t.MaxRows, 8);
    EXPECT_EQ(equipes(t).join(QString()), "");
    EXPECT_FALSE(t.provisoire);
}

TEST(ClassementGeneral, ParNiveaux)
{
    // Mode 3, two groups of five: two levels (phases 3 and 4), their
    // placement matches in records 5 and 6 numbered 3, 1 and 7, 5.
    CompetitionEssai c(3, 2, 5, 10);
    QVector<FicheMatch> niveau1(4), niveau2(4);
    niveau1 << placement(3, "Lyon", "Metz", "2", "1") << placement(1, "V - 1", "V - 2");
    niveau2 << placement(7, "Caen", "Lens", "0", "1") << placement(5, "Nice", "Brest", "5", "4", "3", "3");
    ecrireMatchs(c, 3, niveau1);
    ecrireMatchs(c, 4, niveau2);
    ASSERT_TRUE(ouvrir());
    TableGenerale t = ClassementGeneralDuTournoi();
    ASSERT_TRUE(t.parNiveaux);
    EXPECT_EQ(t.MaxRows, 10);
    EXPECT_EQ(t.nombreNiveaux, 2);
    EXPECT_EQ(t.lignes[0].equipe, "Non Joué");   // a level's labels: no second line
    EXPECT_EQ(TexteUtile(t.lignes[2].equipe), "Lyon");
    EXPECT_EQ(TexteUtile(t.lignes[4].equipe), "Nice");
    EXPECT_EQ(t.lignes[4].score, "SP" + CRLF + "5-4");
    EXPECT_EQ(t.lignes[5].scoreNul, "3-3");
    EXPECT_EQ(TexteUtile(t.lignes[6].equipe), "Lens");
    QStringList niveaux;
    for (const LigneGenerale& l : t.lignes)
        niveaux << l.niveau;
    EXPECT_EQ(niveaux, QStringList({"1", "2", "3", "4", "1", "2", "3", "4", "", ""}));
    EXPECT_TRUE(t.lignes[8].masquee);
    EXPECT_FALSE(t.lignes[7].masquee);
    ASSERT_EQ(t.niveaux.size(), 2);
    EXPECT_EQ(t.niveaux[1].premiereLigne, 5);
    EXPECT_EQ(t.niveaux[1].nombreLignes, 4);
    EXPECT_EQ(t.niveaux[0].couleur, CouleurRVB(192, 255, 192));
    EXPECT_EQ(t.niveaux[1].couleur, CouleurRVB(255, 255, 192));
    EXPECT_EQ(t.texteProvisoire, "Il reste un match à jouer");
    EXPECT_EQ(GroupeCourant, 1);

    // Level 1 not shown: its rows are hidden, the place within the level
    // counts the rows shown, and the open match no longer counts.
    t = ClassementParNiveaux({false, true, true, true, true});
    EXPECT_TRUE(t.lignes[0].masquee);
    EXPECT_EQ(t.lignes[4].niveau, "1");
    EXPECT_FALSE(t.provisoire);
}

TEST(ClassementGeneral, GroupesInegauxGardentToutesLesPlaces)
{
    // Mode 1, groups of 4, 4 and 3 teams (eleven places), the smallest group
    // opened last: the match for places 9 and 10 keeps its rows.
    CompetitionEssai c(1, 3, 4, 6);
    ecrireEquipes(c, 3, {equipe("Lyon", 3), equipe("Metz", 3), equipe("Nice", 3)});
    ecrireMatchs(c, 5, {placement(9, "Lyon", "Metz", "2", "1"), placement(7, "Dinant", "Nantes", "2", "1"),
                        placement(5, "Charleroi", "Lens"), placement(3, "Bruges", "Dijon", "0", "2"),
                        placement(1, "Anvers", "Caen", "1", "0")});
    ASSERT_TRUE(ouvrir());
    GroupeCourant = 3;
    OuvrirGroupe(0);
    ASSERT_EQ(NbEquipesGroupe, 3);
    const TableGenerale t = ClassementGeneralDuTournoi();
    ASSERT_EQ(t.MaxRows, 11);
    const QString ouvert = "Non Joué" + CRLF + "(Charleroi contre Lens)";
    EXPECT_EQ(equipes(t), QStringList({"Anvers", "Caen", "Dijon", "Bruges", ouvert, ouvert, "Dinant", "Nantes",
                                       "Lyon", "Metz", ""}));
    EXPECT_EQ(t.paires, QVector<int>({1, 3, 5, 7, 9}));
    // One match open out of five: the count, not "no match played".
    EXPECT_EQ(t.texteProvisoire, "Il reste un match à jouer");
    EXPECT_EQ(NbEquipesGroupe, 3);
}
