// The overview "Listes diverses" and the staff list: the rows and totals
// read from the cards, and the tools that hide, filter and cut rows of the
// grids without touching the register.

#include "EssaiClubs.h"

#include "support/SaisieGrille.h"

#include <QGroupBox>

namespace {

constexpr int Totaux = -999;
constexpr int Noms = -1000;

} // namespace

TEST_F(EcranClubs, ApercuDUnRegistreVide)
{
    LesClubs& w = ouvrir();
    QTest::mouseClick(w.Stat, Qt::LeftButton);
    ASSERT_TRUE(w.G3->isVisible());
    EXPECT_FALSE(w.G1->isVisible());
    EXPECT_EQ(w.G3->nombreLignes(), 0);
    EXPECT_EQ(w.G3->texte(14, Totaux), "0 Oui\r\n0 Non");
    EXPECT_EQ(w.G3->texte(16, Totaux), "Ancune  équipe\r\nn'a confirmé");
    EXPECT_EQ(w.G3->texte(1, Noms), "Clubs\r\n\r\n (0)");
    for (int c : {18, 19, 21, 22, 23, 24, 25, 26})
        EXPECT_EQ(w.G3->texte(c, Totaux), "0") << c;
    for (int i : {0, 1, 2, 3, 4, 5, 14, 17})
        EXPECT_FALSE(w.bt[i]->isEnabled() && w.bt[i]->isVisible()) << i;
    for (int i = 7; i <= 13; ++i)
        EXPECT_TRUE(w.bt[i]->isVisible()) << i;
    EXPECT_EQ(w.G3->format(14, Totaux).couleurTexte, 255);
    EXPECT_EQ(w.G3->format(14, Totaux).couleurFond, 192 + 256 * 255 + 65536 * 192);
}

TEST_F(EcranClubs, ApercuLignesEtTotaux)
{
    QVector<FicheClub> cartes;
    const QStringList reponses = {"oui", "Oui", "OUI", "Non", "peut-être"};
    for (int i = 0; i < reponses.size(); ++i) {
        FicheClub x = carte(QStringLiteral("Club %1").arg(QChar(u'E' - i)));
        x.Reponse = reponses[i];
        x.FraisInscription = 100;
        x.Verse = 25.5f;
        x.Effectifs = {2, 10, 1, 0, 0, 0};
        x.EquipesEngagees[0] = "A";
        x.EquipesEngagees[4] = "B";
        x.EquipesEngagees[6] = "C";   // not counted
        if (i < 2)
            x.ConfirmeLe = "01/05/2031";
        cartes << x;
    }
    ecrireCartes(cartes);
    const QByteArray avant = registre();
    LesClubs& w = ouvrir();
    QTest::mouseClick(w.Stat, Qt::LeftButton);
    ASSERT_EQ(w.G3->nombreLignes(), 5);
    EXPECT_EQ(w.G3->texte(1, 1), "Club A");   // sorted by name
    EXPECT_EQ(w.G3->texte(14, Totaux), "3 Oui\r\n1 Non");
    EXPECT_EQ(w.G3->texte(16, Totaux), "2 équipes\r\nont confirmé");
    EXPECT_EQ(w.G3->texte(18, Totaux), "500");
    EXPECT_EQ(w.G3->texte(19, Totaux), "127.5");
    EXPECT_EQ(w.G3->texte(21, Totaux), "372.5");
    // Amounts with two decimals and the decimal comma, the rows as their
    // totals; counts as whole numbers.
    EXPECT_EQ(w.G3->texteAffiche(18, 1), "100,00");
    EXPECT_EQ(w.G3->texteAffiche(18, Totaux), "500,00");
    EXPECT_EQ(w.G3->texteAffiche(19, Totaux), "127,50");
    EXPECT_EQ(w.G3->texteAffiche(21, Totaux), "372,50");
    EXPECT_EQ(w.G3->texteAffiche(24, Totaux), "60");
    EXPECT_EQ(w.G3->texte(24, Totaux), "60");
    EXPECT_EQ(w.G3->texte(26, 1), "2");
    EXPECT_EQ(w.G3->texte(26, Totaux), "10");
    EXPECT_EQ(w.G3->texte(1, Noms), "Clubs\r\n\r\n (5)");

    // Hiding the row of "Club D" ("Oui", confirmed) lowers the totals.
    clic(*w.G3, 1, 4);
    QTest::mouseClick(w.bt[10], Qt::LeftButton);
    EXPECT_TRUE(w.G3->ligneMasquee(4));
    EXPECT_EQ(w.G3->texte(14, Totaux), "2 Oui\r\n1 Non");
    EXPECT_EQ(w.G3->texte(16, Totaux), "Une  équipe\r\na  confirmé");
    EXPECT_EQ(w.G3->texte(1, Noms), "Clubs\r\n\r\n (4)");

    // Filtering on an answer, then cutting a cell with Delete.
    clic(*w.G3, 14, 5);   // Club E, "oui"
    QTest::mouseClick(w.bt[9], Qt::LeftButton);
    EXPECT_EQ(w.G3->texte(1, Noms), "Clubs\r\n\r\n (2)");
    clic(*w.G3, 18, 5);
    QTest::keyClick(w.G3, Qt::Key_Delete);
    EXPECT_EQ(w.G3->texte(18, 5), "");
    EXPECT_EQ(w.G3->texte(18, Totaux), "100");
    EXPECT_EQ(registre(), avant);

    // Undo: the overview read again from the register.
    QTest::mouseClick(w.bt[2], Qt::LeftButton);
    EXPECT_FALSE(w.G3->ligneMasquee(4));
    EXPECT_EQ(w.G3->texte(18, Totaux), "500");
}

TEST_F(EcranClubs, ListeDeLEncadrement)
{
    FicheClub x = carte("X");
    x.Contact = "Chef";
    x.Encadrement[0] = "Zoé";
    x.Encadrement[2] = "Anne";
    x.Encadrement[6] = "Marc";
    FicheClub y = carte("Y");
    y.Encadrement[1] = "Paul";
    ecrireCartes({y, x});
    LesClubs& w = ouvrir();
    QTest::mouseClick(w.Stat, Qt::LeftButton);
    QTest::mouseClick(w.bt[12], Qt::LeftButton);
    ASSERT_TRUE(w.CadE->isVisible());
    EXPECT_EQ(w.CadE->title(), "Encadrement :  4 dirigeant(s) trouvé(s)");
    ASSERT_EQ(w.G4->nombreLignes(), 4);
    const QStringList attendus = {"Anne", "Marc", "Zoé"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(w.G4->texte(1, r), "X  (3)");
        EXPECT_EQ(w.G4->texte(2, r), attendus[r - 1]);
        EXPECT_EQ(w.G4->texte(3, r), "Chef");
    }
    EXPECT_EQ(w.G4->texte(1, 4), "Y  (1)");
    EXPECT_EQ(w.G4->fusionColonne(1), 1);
    EXPECT_FALSE(w.bt[7]->isEnabled());
    EXPECT_FALSE(w.bt[8]->isEnabled());

    // Esc closes the panel, then goes back to the cards.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.CadE->isVisible());
    EXPECT_TRUE(w.bt[7]->isEnabled());
    QTest::keyClick(w.G3, Qt::Key_Escape);
    EXPECT_FALSE(w.G3->isVisible());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

// A figure typed into a summed column of the overview takes what its card
// field takes (the counts 16-bit, the amounts with two decimals) and the
// columns made of them what they can show: out of range, the box, the cell
// and its total as they were; the register never written. Two figures that
// a 64-bit sum cannot add never reach the totals.
TEST_F(EcranClubs, ApercuUnChiffreHorsDeSaPlageEstRefuse)
{
    QVector<FicheClub> cartes;
    for (const char* nom : {"Club A", "Club B"}) {
        FicheClub x = carte(QString::fromLatin1(nom));
        x.FraisInscription = 100;
        x.Effectifs = {2, 10, 1, 0, 0, 0};
        x.EquipesEngagees[0] = "A";
        cartes << x;
    }
    ecrireCartes(cartes);
    const QByteArray avant = registre();
    LesClubs& w = ouvrir();
    QTest::mouseClick(w.Stat, Qt::LeftButton);
    ASSERT_EQ(w.G3->nombreLignes(), 2);

    const QString compte = QStringLiteral("Ce nombre est hors des limites permises (de -32768 à 32767).");
    const QString montant = QStringLiteral("Ce montant est hors des limites permises (de -99999999,99 à 99999999,99).");
    const auto haut = [](const char* n) { return QStringLiteral("Vous dépassez la limite supérieure fixée à ") + n; };
    const auto bas = [](const char* n) { return QStringLiteral("Vous dépassez la limite inférieure fixée à ") + n; };
    struct Cas
    {
        int col;
        CasSaisie saisie;   // the column's total afterwards, or the refusal
    };
    // Two of the largest figures a 64-bit total holds, one a row.
    const auto total22 = [&] { return w.G3->texte(22, Totaux).toUtf8(); };
    for (int r : {1, 2})
        EXPECT_EQ(TaperDansCellule(*w.G3, 22, r, "9000000000000000000", total22).toStdString(),
                  Refus(compte).toStdString())
            << r;
    const Cas cas[] = {
        {22, {"2147483648", Refus(compte)}},
        {22, {"99999", Refus(compte)}},
        {22, {"7", "9"}},
        {23, {"-40000", Refus(compte)}},
        {25, {"32768", Refus(compte)}},
        {24, {"2147483648", Refus(haut("65534"))}},
        {24, {"70000", Refus(haut("65534"))}},
        {24, {"40000", "40012"}},
        {26, {"-1", Refus(bas("0"))}},
        {26, {"6", Refus(haut("5"))}},
        {26, {"5", "6"}},
        {18, {"2147483648", Refus(montant)}},
        {18, {"-100000000", Refus(montant)}},
        {18, {"12,5", "112.5"}},
        {21, {"2147483648", Refus(haut("200000000"))}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.col) + " " + k.saisie.tape.toStdString());
        const auto total = [&] { return w.G3->texte(k.col, Totaux).toUtf8(); };
        EXPECT_EQ(TaperDansCellule(*w.G3, k.col, 1, k.saisie.tape, total).toStdString(),
                  k.saisie.attendu.toStdString());
    }
    EXPECT_EQ(w.G3->texte(22, 1), "7");
    EXPECT_EQ(w.G3->texte(22, 2), "2");
    EXPECT_EQ(registre(), avant);
}
