// The match grid's commands that open the team rankings and the general
// classification, on competitions made as the creation wizard makes them.

#include "EssaisClassements.h"
#include "matchgrid/EssaiJx.h"

#include "platform/Grille.h"
#include "standings/classg.h"
#include "standings/tridi.h"
#include "support/Declencher.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using essais::SurveillanceModale;

namespace {

class CommandesClassements : public EcranJx
{
protected:
    // The window the command shows, read and closed as soon as it is up.
    QStringList lancer(const std::function<void()>& commande)
    {
        QStringList vu;
        SurveillanceModale surveillance([&](QWidget* w) {
            vu << w->objectName() << w->windowTitle();
            if (auto* c = qobject_cast<classg*>(w))
                vu << c->G1->texte(3, 1) << c->Lbb->text();
            if (auto* t = qobject_cast<tridi*>(w))
                vu << QString::number(t->G1->nombreLignes());
            w->close();
        });
        commande();
        QTest::qWait(20);
        return vu;
    }
};

} // namespace

TEST_F(CommandesClassements, F7EtLeBoutonOuvrentLesTrisDivers)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    ASSERT_TRUE(e.m2[6]->isEnabled());
    ASSERT_TRUE(e.Bt[6]->isEnabled());
    EXPECT_EQ(e.m2[6]->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(lancer([&] { declencher(e, "m2_6"); }), QStringList({"tridi", "Tris divers", "4"}));
    EXPECT_EQ(lancer([&] { e.Bt_Click(6); }), QStringList({"tridi", "Tris divers", "4"}));
    // The grid's phase is open again afterwards.
    EXPECT_EQ(GroupeCourant, 1);
}

TEST_F(CommandesClassements, F5RefuseSansPhaseFinalePuisOuvreLeClassement)
{
    DescriptionEssai sans;
    sans.mode = 1;
    sans.groupes = 2;
    sans.equipes = 4;
    sans.finales = false;
    creer(sans);
    jx& e = ouvrir();
    EXPECT_EQ(e.m2[2]->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(lancer([&] { declencher(e, "m2_2"); }).isEmpty());
    ASSERT_GE(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Il manque des phases finales pour pouvoir déterminer le classement.");
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);

    // A competition with its final phases laid out, nothing played yet.
    creer(1, 2, 4);
    jx& f = ouvrir();
    DialoguesDuTest().viderJournal();
    const QStringList vu = lancer([&] { f.Bt_Click(7); });
    EXPECT_EQ(vu, QStringList({"classg", "Classement Général du tournoi  - Essai",
                               QStringLiteral("Non Joué\r\n(Match non déterminé)"), "Aucun match n'a été joué"}));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(GroupeCourant, 1);
}
