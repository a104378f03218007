// The points scale: the boxes typed as a user types, Points.XKV byte for
// byte, the defaults button, the draw rule kept on saving, values the
// record cannot hold, moving between boxes, the bonus-points window.

#include "EssaisParam.h"

#include "core/Options.h"
#include "standings/Bonus.h"
#include "support/FenetreModale.h"

#include <QLabel>
#include <QPushButton>

TEST_F(EcranParam, VictoireTapeeEnregistreeAuDemiPair)
{
    struct Cas
    {
        QString tape;
        QByteArray octets;
    };
    const Cas cas[] = {{"2,5", "0200"}, {"3.5", "0400"}, {"2.5", "0200"}, {"abc", "0000"}, {" -4", "fcff"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.tape.toStdString());
        creer(1);
        param& p = ouvrir();
        taper(p.poi[0], k.tape);
        EXPECT_EQ(p.poi[0]->text(), k.tape);
        // Nothing is written before the window closes.
        EXPECT_EQ(octets("Points.XKV").mid(0, 2).toHex(), "0300");
        fermer();
        EXPECT_EQ(octets("Points.XKV").mid(0, 2).toHex(), k.octets);
        EXPECT_EQ(octets("Points.XKV").size(), 35);
    }
}

TEST_F(EcranParam, ToutesLesBoitesAuxBonnesPlaces)
{
    creer(1);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::NulsInterdits, 1); });
    const QByteArray avant = octets("Points.XKV");
    param& p = ouvrir();
    // Each box with its own value, in the order the boxes are saved.
    const int valeurs[9] = {5, 4, 0, 1, 2, 9, 7, 0, 0};
    for (int i : {0, 1, 3, 4, 5, 6})
        taper(p.poi[i], QString::number(valeurs[i]));
    fermer();
    QByteArray attendu = avant;
    const int positions[9] = {0, 22, 2, 4, 26, 6, 8, 10, 24};
    for (int i : {0, 1, 3, 4, 5, 6})
        qToLittleEndian<qint16>(static_cast<qint16>(valeurs[i]), attendu.data() + positions[i]);
    EXPECT_EQ(octets("Points.XKV").toHex(), attendu.toHex());
}

TEST_F(EcranParam, ParDefautRetablitPointsEtOptionsSaufLesFichiersDeMatchs)
{
    creer(1, 3, 4);
    QByteArray points = octets("Points.XKV");
    for (int o = 0; o < 12; ++o)
        points[o] = char(9);
    points[12] = char(5);   // a mode field beyond Mode(0)
    points[28] = char(7);   // beyond the fields the button sets
    c->ecrire("Points.XKV", points);
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::AllerRetour, 1);
        p.fixerEntier(Parametres::DemiFinaleNiveau, 1);
        p.fixerEntier(Parametres::DemiFinaleNiveau + 4, 1);
        p.fixerEntier(Parametres::NulsInterdits, 1);
        p.fixerEntier(Parametres::ForfaitAutomatique, 0);
    });
    param& p = ouvrir();
    ASSERT_TRUE(p.ChkP[1]->isChecked());
    taper(p.poi[5], "6");
    cliquer(p.xpButton1);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);

    const QByteArray apres = octets("Points.XKV");
    EXPECT_EQ(apres.mid(0, 10).toHex(), "03000200010000000300");
    EXPECT_EQ(apres.mid(10, 2).toHex(), "0300");   // the competition's groups
    EXPECT_EQ(apres.mid(12, 10).toHex(), "01000000000000000000");   // Mode(0) the mode, the others 0
    EXPECT_EQ(apres.mid(22, 6).toHex(), "020002000100");
    EXPECT_EQ(apres.at(28), char(7));
    EXPECT_EQ(p.poi[5]->text(), "0");
    EXPECT_EQ(p.poi[0]->text(), "3");

    // The options file back to its defaults, but for what describes the
    // match files; the controls show it at once.
    const Parametres d = c->parametresSurDisque();
    EXPECT_EQ(d.entier(Parametres::NulsInterdits), 0);
    EXPECT_EQ(d.entier(Parametres::ForfaitAutomatique), ParametresParDefaut().entier(Parametres::ForfaitAutomatique));
    EXPECT_EQ(d.entier(Parametres::AllerRetour), 1);
    EXPECT_EQ(d.entier(Parametres::DemiFinaleNiveau), 1);
    EXPECT_EQ(d.entier(Parametres::DemiFinaleNiveau + 4), 1);
    EXPECT_TRUE(p.ChkP[0]->isChecked());
    EXPECT_TRUE(p.OpR[1]->isChecked());
    EXPECT_EQ(p.ChkFO->isChecked(), ParametresParDefaut().entier(Parametres::ForfaitAutomatique) == 1);
    EXPECT_TRUE(p.poi[2]->isEnabled());
    EXPECT_FALSE(p.poi[1]->isEnabled());

    // Closing keeps the defaults.
    fermer();
    EXPECT_EQ(octets("Points.XKV").mid(0, 10).toHex(), "03000200010000000300");
}

TEST_F(EcranParam, NulAvecButsJamaisSousLeNulVierge)
{
    creer(1);
    param& p = ouvrir();
    taper(p.poi[2], "3");
    taper(p.poi[8], "1");
    p.close();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche& m = DialoguesDuTest().dernier();
    EXPECT_EQ(m.icone, Icone::Information);
    EXPECT_EQ(m.titre, TitreProgramme);
    EXPECT_TRUE(m.texte.startsWith("Vous avez inscrit : \r\n\r\nPoints pour un match nul 0-0  :   3\r\n"
                                   "Points pour un match nul supérieur à 0-0  :   1\r\n\r\nOr le nombre"));
    EXPECT_TRUE(m.texte.endsWith("vous pourrez le modifier si nécessaire.\r\n\r\n"));
    EXPECT_EQ(p.poi[8]->text(), "3");
    fenetre.reset();
    EXPECT_EQ(entier16("Points.XKV", 2), 3);
    EXPECT_EQ(entier16("Points.XKV", 24), 3);
}

TEST_F(EcranParam, ValeurHorsLimitesRefuseeEtValeurGardee)
{
    creer(1);
    param& p = ouvrir();
    taper(p.poi[0], "40000");
    taper(p.poi[6], "-32768");
    taper(p.poi[3], "-40000");
    p.close();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    const DialogueAffiche& m = DialoguesDuTest().dernier();
    EXPECT_EQ(m.icone, Icone::Critique);
    EXPECT_TRUE(m.texte.contains("« Points octroyés pour une victoire » : 40000   (valeur conservée : 3)"));
    EXPECT_TRUE(m.texte.contains("« Points octroyés pour une défaite » : -40000   (valeur conservée : 1)"));
    EXPECT_FALSE(m.texte.contains("infligés"));
    EXPECT_EQ(p.poi[0]->text(), "3");
    fenetre.reset();
    EXPECT_EQ(entier16("Points.XKV", 0), 3);
    EXPECT_EQ(entier16("Points.XKV", 4), 1);
    EXPECT_EQ(entier16("Points.XKV", 8), -32768);
}

TEST_F(EcranParam, NombreDeGroupesEnLectureSeule)
{
    creer(1, 3, 4);
    param& p = ouvrir();
    EXPECT_EQ(p.poi[7]->text(), "3");
    EXPECT_TRUE(p.poi[7]->isReadOnly());
    cliquer(p.poi[7]);
    FrapperAuClavier(p.poi[7], "9");
    EXPECT_EQ(p.poi[7]->text(), "3");
    fermer();
    EXPECT_EQ(entier16("Points.XKV", 10), 3);
}

TEST_F(EcranParam, EntreeEtFlecheBasParcourentLesBoitesUtilisables)
{
    creer(1);
    param& p = ouvrir();
    const auto parcours = [&](int depart, Qt::Key touche) {
        QList<int> suite;
        cliquer(p.poi[depart]);
        for (int n = 0; n < 4; ++n) {
            if (touche == Qt::Key_Down)
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Down);
            else
                QTest::keyClick(QApplication::focusWidget(), touche);
            for (int i = 0; i < 9; ++i)
                if (QApplication::focusWidget() == p.poi[i])
                    suite << i;
        }
        return suite;
    };
    // Draws allowed: 0 → 2 → 8 → 3 → 0.
    EXPECT_EQ(parcours(0, Qt::Key_Return), QList<int>({2, 8, 3, 0}));
    EXPECT_EQ(parcours(8, Qt::Key_Down), QList<int>({3, 0, 2, 8}));
    // Draws not allowed: 0 → 1 → 3 → 4 → 0.
    cliquer(p.ChkP[1]);
    EXPECT_EQ(parcours(0, Qt::Key_Enter), QList<int>({1, 3, 4, 0}));
    // The forfeit boxes keep Enter to themselves.
    EXPECT_EQ(parcours(6, Qt::Key_Return), QList<int>({6, 6, 6, 6}));

    // A click on a label gives the focus to its box; the forfeit question
    // to the box of a draw with goals, only while it is usable.
    cliquer(p.e[5]);
    EXPECT_EQ(QApplication::focusWidget(), p.poi[5]);
    cliquer(p.e[8]);
    EXPECT_EQ(QApplication::focusWidget(), p.poi[5]);
    cliquer(p.ChkP[0]);
    cliquer(p.e[8]);
    EXPECT_EQ(QApplication::focusWidget(), p.poi[8]);
    cliquer(p.e[9]);
    EXPECT_EQ(QApplication::focusWidget(), p.poi[8]);
}

TEST_F(EcranParam, LeFocusSelectionneLesPremieresBoites)
{
    creer(1);
    param& p = ouvrir();
    taper(p.poi[2], "4");
    taper(p.poi[6], "5");
    // A box of the first ranks has its whole text selected after the click
    // that gave it the focus; the goals of a forfeit keep the caret.
    cliquer(p.poi[2]);
    QApplication::processEvents();
    EXPECT_EQ(p.poi[2]->selectedText(), "4");
    cliquer(p.poi[6]);
    QApplication::processEvents();
    EXPECT_TRUE(p.poi[6]->selectedText().isEmpty());
    FrapperAuClavier(p.poi[6], "0");
    EXPECT_EQ(p.poi[6]->text().size(), 2);
}

TEST_F(EcranParam, PointsDeBonusAUnClic)
{
    creer(1);
    InstallerEcranBonus();
    param& p = ouvrir();
    ASSERT_TRUE(p.PointsB->isVisible());
    bool vu = false;
    PendantLaFenetreModale<Bonus> geste([&](Bonus& b) {
        // Over the parameters, without the refresh of the standings.
        vu = b.parentWidget() == &p && !b.xpButton1->isVisible() && b.windowTitle() == "Points de Bonus";
        b.Chk->setChecked(!b.Chk->isChecked());
        b.close();
    });
    const int avant = c->parametresSurDisque().entier(Parametres::BonusAvecTirsAuBut);
    cliquer(p.PointsB);
    EXPECT_TRUE(geste.vue);
    EXPECT_TRUE(vu);
    // What the bonus window stores is on disk when it returns.
    EXPECT_NE(c->parametresSurDisque().entier(Parametres::BonusAvecTirsAuBut), avant);
}
