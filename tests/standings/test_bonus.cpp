// The bonus-point rules window: its sentences, what it stores byte for
// byte, the value of an older version moved into rule 6, a locked
// competition, and the refresh of the standings beneath it.

#include "EssaisClassement.h"

#include "core/Fichiers.h"
#include "core/Textes.h"
#include "platform/Grille.h"
#include "standings/Bonus.h"
#include "standings/FCLASS.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "support/GardeFou.h"
#include "support/SaisieGrille.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Sentence openings of PhraseBonus: singular up to 1 point and plural above, so 0, 0.5 and 1 take
// Singulier while 1.5, 2 and 3 take Pluriel.
const QString Singulier = QStringLiteral("Point de bonus est accordé ");
const QString Pluriel = QStringLiteral("Points de bonus sont accordés ");

class FenetreBonus : public ::testing::Test
{
protected:
    // Each test starts from the three groups of four, written to disk and opened.
    CompetitionClassement c{NomsTroisGroupes(), ResultatsTroisGroupes()};

    // Unloads the standings screen that ActualiserLeClassementDessous creates through LeFCLASS.
    void TearDown() override { DechargerFCLASS(); }

    // The bonus file as raw bytes, read again on each call so it shows what the last write left.
    QByteArray octets() const { return c.essai().lire(QStringLiteral("PtsBonus.XKV")); }

    // Types a text into a cell as a user does: the cell, the keys, Enter.
    static void taper(Grille& g, int col, int ligne, const QString& texte)
    {
        g.definirCelluleActive(col, ligne);
        ToucherModificateurs(&g);
        // The carriage return ends the entry so the cell takes the typed text.
        FrapperAuClavier(&g, texte + u'\r');
    }
};

} // namespace

TEST(PhrasesBonus, OuvertureEtUnites)
{
    struct Cas
    {
        int regle;
        double points, seuil;
        QString phrase, unite;
    };
    // The unit follows the threshold the same way: 0 or 1 singular, 2 and above plural, e.g. rule
    // 4 gives "But encaissé " at 1 and "Buts encaissés " at 2; only rules 2 and 6 have no trailing
    // space.
    const Cas cas[] = {
        {1, 1, 1, Singulier + "pour une victoire par au moins...", "But d'écart "},
        {1, 2, 3, Pluriel + "pour une victoire par au moins...", "Buts d'écart "},
        {1, 0.5, 0, Singulier + "pour une victoire par au moins...", "But d'écart "},
        {1, 1.5, 2, Pluriel + "pour une victoire par au moins...", "Buts d'écart "},
        {2, 0, 1, Singulier + "pour une victoire par au moins...", "But marqué"},
        {2, 3, 4, Pluriel + "pour une victoire par au moins...", "Buts marqués"},
        {3, 1, 1, Singulier + "à l'équipe qui a marqué au moins... ", "But marqué "},
        {3, 1, 5, Singulier + "à l'équipe qui a marqué au moins... ", "Buts marqués "},
        {4, 2, 1, Pluriel + "pour une défaite avec un écart inférieur à...", "But encaissé "},
        {4, 2, 2, Pluriel + "pour une défaite avec un écart inférieur à...", "Buts encaissés "},
        {5, 1, 2, Singulier + "pour une défaite avec moins de... ", "Buts encaissés "},
        {6, 1, 0, Singulier + "pour chaque but inscrit à partir de... ", "But marqué"},
        {6, 1, 10, Singulier + "pour chaque but inscrit à partir de... ", "Buts marqués"},
    };
    for (const Cas& k : cas) {
        // The rule and the value are streamed so a failing case can be told apart.
        EXPECT_EQ(PhraseBonus(k.regle, k.points), k.phrase) << k.regle << " " << k.points;
        EXPECT_EQ(UniteBonus(k.regle, k.seuil), k.unite) << k.regle << " " << k.seuil;
    }
}

TEST_F(FenetreBonus, RegleUneDeuxPointsSeuilTrois)
{
    // Rules 7 to 11 are not shown and are written back as they were.
    QByteArray avant(88, '\0');
    // The test reads the 88 bytes as 11 floats of points from offset 0, then 11 qint16 thresholds
    // from 44, then 11 qint16 switches from 66. These three writes land on rule 10's points, rule
    // 9's threshold and rule 11's switch.
    qToLittleEndian<float>(4.5f, avant.data() + 4 * 9);
    qToLittleEndian<qint16>(7, avant.data() + 44 + 2 * 8);
    qToLittleEndian<qint16>(1, avant.data() + 66 + 2 * 10);
    c.essai().ecrire("PtsBonus.XKV", avant);

    Bonus b;
    b.show();
    EXPECT_EQ(b.windowTitle(), "Points de Bonus");
    EXPECT_EQ(b.Label2->text(), "Cochez les cases voulues pour activer les bonus correspondants");
    EXPECT_EQ(b.Chk->text(), "Inclure les buts inscrits lors des séances de tirs au but");
    // Bloq shows only on a locked competition (see CompetitionVerrouillee).
    EXPECT_FALSE(b.Bloq->isVisible());
    EXPECT_EQ(b.G4->texte(2, 1), Singulier + "pour une victoire par au moins...");
    EXPECT_EQ(b.G4->texte(4, 1), "But d'écart ");
    // The threshold column offers a list from 0 to 10.
    EXPECT_EQ(b.G4->liste(3, 1), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));

    // Typing the points rewrites the row's sentence at once.
    taper(*b.G4, 1, 1, "2");
    EXPECT_EQ(b.G4->texte(2, 1), Pluriel + "pour une victoire par au moins...");
    // RemplG4 is called after the direct write so that row 1's unit follows the threshold 3 and
    // turns plural.
    b.G4->definirTexte(3, 1, "3");
    b.RemplG4();
    EXPECT_EQ(b.G4->texte(4, 1), "Buts d'écart ");
    b.G4->definirCelluleActive(5, 1);
    // Space on the column 5 cell switches rule 1 on, shown as "1".
    QTest::keyClick(b.G4, Qt::Key_Space);
    EXPECT_EQ(b.G4->texte(5, 1), "1");
    // Unchecking stores 0 in the options record's BonusAvecTirsAuBut, checked below.
    b.Chk->setChecked(false);
    b.close();

    // Only rule 1's three fields differ from what was written: 2.0 at 0, 3 at 44 and 1 at 66.
    // Rules 9 to 11 keep their bytes.
    QByteArray attendu = avant;
    qToLittleEndian<float>(2.0f, attendu.data());
    qToLittleEndian<qint16>(3, attendu.data() + 44);
    qToLittleEndian<qint16>(1, attendu.data() + 66);
    EXPECT_EQ(octets().toHex(), attendu.toHex());
    EXPECT_EQ(octets().size(), 88);
    EXPECT_EQ(c.parametres().entier(Parametres::BonusAvecTirsAuBut), 0);
    // The in-memory buffer is updated on closing as well; index 0 is rule 1.
    EXPECT_EQ(TamponPointsBonus.Actif[0], 1);

    // Opened again, the window shows what was stored.
    Bonus b2;
    EXPECT_EQ(b2.G4->texte(1, 1), "2");
    // Stored as "2", the points are shown with two decimals and a comma.
    EXPECT_EQ(b2.G4->texteAffiche(1, 1), "2,00");
    EXPECT_EQ(b2.G4->texte(3, 1), "3");
    EXPECT_EQ(b2.G4->texte(5, 1), "1");
    EXPECT_EQ(b2.G4->texte(4, 1), "Buts d'écart ");
    EXPECT_FALSE(b2.Chk->isChecked());
}

TEST_F(FenetreBonus, ValeursVidesOuDecimales)
{
    Bonus b;
    // The comma is accepted on typing, and the cell holds the value with a point.
    taper(*b.G4, 1, 2, "1,5");
    EXPECT_EQ(b.G4->texte(1, 2), "1.5");
    EXPECT_EQ(b.G4->texte(2, 2), Pluriel + "pour une victoire par au moins...");
    // Row 3 with empty points takes the singular, and Puter stores its points as 0.0 at offset 8.
    b.G4->definirTexte(1, 3, "");
    b.RemplG4();
    EXPECT_EQ(b.G4->texte(2, 3), Singulier + "à l'équipe qui a marqué au moins... ");
    // Puter writes the file while the window stays open; row 2 is rule 2, at offset 4.
    b.Puter();
    EXPECT_EQ(qFromLittleEndian<float>(octets().constData() + 4), 1.5f);
    EXPECT_EQ(qFromLittleEndian<float>(octets().constData() + 8), 0.0f);
}

TEST_F(FenetreBonus, AncienBonusPasseEnRegleSix)
{
    // The old single bonus value, 2, is set in the options buffer before the window opens.
    TamponParametres.fixerEntier(Parametres::AncienBonus, 2);
    {
        Bonus b;
        b.show();
        EXPECT_EQ(b.G4->texte(1, 6), "2");
        EXPECT_EQ(b.G4->texte(2, 6), Pluriel + "pour chaque but inscrit à partir de... ");
        // The slot is emptied and written at once.
        EXPECT_TRUE(TexteUtile(c.parametres().texte(Parametres::AncienBonus)).isEmpty());
        b.close();
    }
    // Rule 6's points sit at offset 20 (5 × 4), where the moved value now is.
    EXPECT_EQ(qFromLittleEndian<float>(octets().constData() + 20), 2.0f);
    // Nothing more to move the next time.
    Bonus b;
    b.show();
    EXPECT_EQ(b.G4->texte(1, 6), "2");
    // With the old slot empty, setting 0 here holds on the next opening, as b3 shows.
    b.G4->definirTexte(1, 6, "0");
    b.close();
    Bonus b3;
    EXPECT_EQ(b3.G4->texte(1, 6), "0");
}

TEST_F(FenetreBonus, CompetitionVerrouillee)
{
    // Rule 2 is preset at offsets 4, 46 and 68: 1 point, threshold 2, switched on.
    QByteArray avant(88, '\0');
    qToLittleEndian<float>(1.0f, avant.data() + 4);
    qToLittleEndian<qint16>(2, avant.data() + 46);
    qToLittleEndian<qint16>(1, avant.data() + 68);
    c.essai().ecrire("PtsBonus.XKV", avant);
    CompetitionVerrouillee = true;

    Bonus b;
    b.show();
    EXPECT_TRUE(b.Bloq->isVisible());
    EXPECT_EQ(b.Bloq->toolTip(), " Cette compétition est verrouillée  (Cliquez pour info)  ");
    EXPECT_FALSE(b.G4->isEnabled());
    EXPECT_FALSE(b.Chk->isEnabled());
    EXPECT_FALSE(b.Label2->isVisible());
    // minu is the blinking arrow's timer; on a locked competition it is not started.
    EXPECT_FALSE(b.minu->isActive());

    b.xpButton1->click();
    // resume() lists the dialogues seen, so a wrong count shows what appeared instead.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Bouton inactif car cette compétition est verrouillée.");
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    EXPECT_EQ(DialoguesDuTest().dernier().titre, TitreProgramme);

    b.Bloq->click();
    EXPECT_EQ(DialoguesDuTest().dernier().genre, GenreDialogue::Aide);
    // Clicking Bloq opens help context 200, not a message box.
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 200);

    // Closing writes the same values back.
    b.close();
    EXPECT_EQ(octets().toHex(), avant.toHex());
    // The lock is global state, so it is cleared for the tests that follow.
    CompetitionVerrouillee = false;
}

TEST_F(FenetreBonus, FlecheClignotanteEtAide)
{
    Bonus b;
    b.show();
    EXPECT_TRUE(b.minu->isActive());
    // The arrow's visibility flips every 700 ms; the wait below is bounded by AttenteMaxMs.
    EXPECT_EQ(b.minu->interval(), 700);
    const bool avant = b.ImO->isVisible();
    // The arrow blinks: it changes at the timer's next tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.ImO->isVisible() != avant; }, AttenteMaxMs));
    b.bt->click();
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 82);
    EXPECT_EQ(b.bt->toolTip(), " Aide  ");
    EXPECT_EQ(b.xpButton1->toolTip(), " Actualise le classement général  ");
}

TEST_F(FenetreBonus, ActualiserLeClassementDessous)
{
    FCLASS& f = LeFCLASS();
    // Column 4 of row 1 shows A1's 9 points from the fixture's results.
    EXPECT_EQ(f.G2->texteAffiche(4, 1), "9");

    // From the standings screen: the refresh button shows; a rule enabled
    // and refreshed shows at once beneath, and again when the window closes.
    bool vu = false;
    // The single shot runs once xpButton2's modal loop has the Bonus window open, and acts inside
    // it.
    QTimer::singleShot(0, [&] {
        auto* b = dynamic_cast<Bonus*>(QApplication::activeModalWidget());
        ASSERT_NE(b, nullptr);
        vu = b->xpButton1->isVisible();
        b->G4->definirTexte(1, 1, "2");
        b->G4->definirTexte(3, 1, "3");
        b->G4->definirTexte(5, 1, "1");
        b->xpButton1->click();
        // A1 beat D1 3-0, the only win by at least 3 goals, so rule 1 adds 2 points: 9 + 2 = 11,
        // now shown with decimals.
        EXPECT_EQ(f.G2->texteAffiche(4, 1), "11,00");
        b->G4->definirTexte(1, 1, "1");
        b->close();
    });
    f.xpButton2->click();
    EXPECT_TRUE(vu);
    // Before closing, rule 1's points went back to 1, so A1 ends at 9 + 1 = 10.
    EXPECT_EQ(f.G2->texteAffiche(4, 1), "10,00");

    // From the parameters screen: no refresh button.
    QTimer::singleShot(0, [&] {
        auto* b = dynamic_cast<Bonus*>(QApplication::activeModalWidget());
        ASSERT_NE(b, nullptr);
        vu = b->xpButton1->isVisible();
        b->close();
    });
    // With false as second argument, the window opens without the refresh button.
    OuvrirBonus(nullptr, false);
    EXPECT_FALSE(vu);
}

// What reaches the record is what its fields take: the points a single
// from 0 to 32000, the threshold one of its list (0 to 10), the check box
// 0 or 1; typed or pasted, a number beyond is refused with its box, the
// cell keeps what it showed and the file keeps its bytes.
TEST_F(FenetreBonus, UnNombreHorsDeSonChampEstRefuseSansRienEcrire)
{
    // Rule 2 starts from 3 points, threshold 2, switched on.
    QByteArray avant(88, '\0');
    qToLittleEndian<float>(3.0f, avant.data() + 4);
    qToLittleEndian<qint16>(2, avant.data() + 46);
    qToLittleEndian<qint16>(1, avant.data() + 68);
    c.essai().ecrire("PtsBonus.XKV", avant);
    Bonus b;
    b.show();
    const auto haut = [](int n) { return QStringLiteral("Vous dépassez la limite supérieure fixée à %1").arg(n); };
    const QString bas = QStringLiteral("Vous dépassez la limite inférieure fixée à 0");
    // Rule 2's fields as the file holds them.
    const auto points = [this] { return QByteArray::number(qFromLittleEndian<float>(octets().constData() + 4)); };
    // Builds a reader of the qint16 at the given offset, used for the threshold (46) and the
    // switch (68).
    const auto entier = [this](int debut) {
        return [this, debut] { return QByteArray::number(qFromLittleEndian<qint16>(octets().constData() + debut)); };
    };
    const auto enregistrer = [&b] { b.Puter(); };

    // Each case types into row 2's points; a refused case yields the box text wrapped by Refus, an
    // accepted one the value read from the file.
    const CasSaisie tapes[] = {
        {"2147483648", Refus(haut(32000))}, {"99999", Refus(haut(32000))}, {"-1", Refus(bas)},
        {"1,5", "1.5"},                     {"32000", "32000"},            {"0", "0"},
    };
    for (const CasSaisie& k : tapes) {
        SCOPED_TRACE(k.tape.toStdString());
        const QByteArray fichier = octets();
        const QString resultat = TaperDansCellule(*b.G4, 1, 2, k.tape, points, enregistrer);
        EXPECT_EQ(resultat.toStdString(), k.attendu.toStdString());
        // Results are compared by their prefix, Refus of an empty text, to tell a refusal apart.
        if (resultat.startsWith(Refus(QString()))) {
            EXPECT_EQ(octets().toHex(), fichier.toHex());
        }
    }

    // The list and the check box take no typed number, but a pasted one:
    // Ctrl + V as the keyboard sends it.
    struct Collage
    {
        int col;
        CasSaisie saisie;
    };
    const Collage colles[] = {
        {3, {"99999", Refus(haut(10))}}, {3, {"2147483648", Refus(haut(10))}}, {3, {"-1", Refus(bas)}},
        {3, {"7", "7"}},                 {5, {"2", Refus(haut(1))}},            {5, {"-1", Refus(bas)}},
        {5, {"0", "0"}},
    };
    for (const Collage& k : colles) {
        SCOPED_TRACE(std::to_string(k.col) + " " + k.saisie.tape.toStdString());
        // Column 3 is rule 2's threshold at 46, column 5 its switch at 68.
        const auto champ = entier(k.col == 3 ? 46 : 68);
        const QByteArray fichier = octets();
        // The cell's text and the box count are kept so a refusal can be shown to change neither
        // the cell nor the file.
        const QString cellule = b.G4->texte(k.col, 2);
        const int boites = DialoguesDuTest().nombre(GenreDialogue::Message);
        QGuiApplication::clipboard()->setText(k.saisie.tape);
        b.G4->definirCelluleActive(k.col, 2);
        b.G4->setFocus();
        // Control is pressed, V sent with the modifier, then Control released, the order a
        // keyboard sends.
        QTest::keyPress(b.G4, Qt::Key_Control);
        QTest::keyClick(b.G4, Qt::Key_V, Qt::ControlModifier);
        QTest::keyRelease(b.G4, Qt::Key_Control, Qt::ControlModifier);
        b.Puter();
        if (k.saisie.attendu.startsWith(Refus(QString()))) {
            ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), boites + 1);
            EXPECT_EQ(Refus(DialoguesDuTest().dernier().texte).toStdString(), k.saisie.attendu.toStdString());
            EXPECT_EQ(b.G4->texte(k.col, 2), cellule);
            EXPECT_EQ(octets().toHex(), fichier.toHex());
        } else {
            EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), boites);
            EXPECT_EQ(champ().toStdString(), k.saisie.attendu.toStdString());
        }
    }
    b.close();
    // The last accepted values remain in the file: points 0, threshold 7 and switch 0.
    EXPECT_EQ(octets().toHex(), [] {
        QByteArray o(88, '\0');
        qToLittleEndian<float>(0.0f, o.data() + 4);
        qToLittleEndian<qint16>(7, o.data() + 46);
        qToLittleEndian<qint16>(0, o.data() + 68);
        return o;
    }().toHex());
}
