// The letters window and the mail window keep copies of the club cards (the
// recipient grid with the number of each club's card, the addresses found):
// a card deleted, renamed or given another address by the register (its
// writes go through the data files, as here) reaches them before the next
// letter is merged or the next mail addressed, and what the user chose or
// typed stays.

#include "EssaisLettres.h"

#include "mail/ClubsLettres.h"
#include "mail/EnVoyerMail.h"
#include "support/Clavier.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>

class CopiesLettres : public Lettres
{
protected:
    std::unique_ptr<EnVoyerMail> m;

    void TearDown() override
    {
        m.reset();
        Fichiers::FermerTout();
        Lettres::TearDown();
    }

    // Albi (card 1), Brens (2), Castres (3), Dax (4) in "Coupe"; a letter
    // that names the club.
    void clubs()
    {
        ecrireClubs(QStringLiteral("Coupe"),
                    {{QStringLiteral("Albi"), {}, {}, 0, {}, {}, QStringLiteral("albi@foot.fr")},
                     {QStringLiteral("Brens"), {}, {}, 0, {}, {}, QStringLiteral("brens@foot.fr")},
                     {QStringLiteral("Castres"), {}, {}, 0, {}, {}, QStringLiteral("castres@foot.fr")},
                     {QStringLiteral("Dax"), {}, {}, 0, {}, {}, QStringLiteral("dax@foot.fr")}});
    }

    // What another window's save does to the register of "Coupe".
    static void changerCarte(qint64 n, const std::function<void(FicheClub&)>& changer)
    {
        RegistreClubs r(CheminClubsCompetition(QStringLiteral("Coupe")));
        FicheClub f = r.lire(n);
        changer(f);
        r.ecrire(n, f);
    }
    static void supprimerCarte(qint64 n)
    {
        RegistreClubs r(CheminClubsCompetition(QStringLiteral("Coupe")));
        r.supprimer(n);
    }

    static void activer(QWidget* w)
    {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }

    QStringList lignes() const
    {
        QStringList r;
        for (int i = 1; i <= f->l->nombreLignes(); ++i)
            r << f->l->texte(1, i) + u'/' + f->l->texte(3, i);
        return r;
    }
    QStringList choisis() const
    {
        QStringList r;
        for (int i : f->l->lignesSelectionnees())
            r << f->l->texte(1, i);
        return r;
    }
};

// The recipients chosen, a card before them deleted, another renamed: the
// grid shows the cards as they are, each chosen club still chosen under its
// new number; the next letter merged is the next club's, read from its own
// card; whichever window is activated between.
TEST_F(CopiesLettres, LesDestinatairesChoisisRestentLesMemesClubs)
{
    clubs();
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Cher <nom du club>"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    w.BtR[2]->click();
    for (int r : {3, 4})
        cliquerLigne(r);
    ASSERT_EQ(choisis(), (QStringList{"Castres", "Dax"}));
    cliquer(w.bt[6]);
    ASSERT_TRUE(w.tx->texte().contains(QStringLiteral("Cher Castres"))) << w.tx->texte().toStdString();

    // Brens deleted while another window is active: the next letter is
    // Dax's, now card 3.
    QWidget autre;
    autre.show();
    activer(&autre);
    supprimerCarte(2);
    cliquer(w.AvAp[1]);
    EXPECT_TRUE(w.tx->texte().contains(QStringLiteral("Cher Dax"))) << w.tx->texte().toStdString();
    EXPECT_EQ(lignes(), (QStringList{"Albi/1", "Castres/2", "Dax/3"}));
    EXPECT_EQ(choisis(), (QStringList{"Castres", "Dax"}));
    EXPECT_EQ(w.Lbd->text(), QStringLiteral("2 destinataire(s) sélectionné(s)"));
    // Back to the first recipient shown.
    cliquer(w.AvAp[0]);
    EXPECT_TRUE(w.tx->texte().contains(QStringLiteral("Cher Castres"))) << w.tx->texte().toStdString();

    // Albi renamed Zeta (the grid sorts it last) and a club added: on the
    // window's activation the grid follows, the choice stays.
    changerCarte(1, [](FicheClub& f) { f.NomClub = QStringLiteral("Zeta"); });
    activer(&autre);
    changerCarte(4, [](FicheClub& f) { f.NomClub = QStringLiteral("Bram"); });
    activer(&w);
    EXPECT_EQ(lignes(), (QStringList{"Bram/4", "Castres/2", "Dax/3", "Zeta/1"}));
    EXPECT_EQ(choisis(), (QStringList{"Castres", "Dax"}));
    EXPECT_EQ(w.NbDestinataires, 2);
    cliquer(w.AvAp[1]);
    EXPECT_TRUE(w.tx->texte().contains(QStringLiteral("Cher Dax"))) << w.tx->texte().toStdString();

    // The choice of the participants reads the answers of the cards as they
    // are, row by row.
    changerCarte(3, [](FicheClub& f) { f.Reponse = QStringLiteral("OUI"); });
    supprimerCarte(2);
    w.ChKL->click();
    EXPECT_EQ(lignes(), (QStringList{"Bram/3", "Dax/2", "Zeta/1"}));
    EXPECT_EQ(choisis(), QStringList{"Dax"});
}

// The mail window's To box takes the address a card now holds, as long as
// it holds what the window put there; what the user typed into it stays,
// while the detail of the addresses follows the cards.
TEST_F(CopiesLettres, LesAdressesDuMailSuiventLesFiches)
{
    clubs();
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Cher club, venez."));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    w.BtR[2]->click();
    for (int r : {1, 3})
        cliquerLigne(r);
    m = std::make_unique<EnVoyerMail>(f.get());
    m->Form_Load();
    m->show();
    ASSERT_EQ(m->txtDestinataire->toPlainText(), QStringLiteral("albi@foot.fr\ncastres@foot.fr"));

    activer(&w);
    changerCarte(3, [](FicheClub& c) { c.Email = QStringLiteral("secretariat@castres.fr"); });
    activer(m.get());
    EXPECT_EQ(m->txtDestinataire->toPlainText(), QStringLiteral("albi@foot.fr\nsecretariat@castres.fr"));
    EXPECT_EQ(m->G1->texte(2, 2), QStringLiteral("secretariat@castres.fr"));
    EXPECT_EQ(m->LbbN->text(), QStringLiteral("2"));

    // Typed by the user: kept; the detail follows the card all the same.
    QTest::mouseClick(m->txtDestinataire, Qt::LeftButton);
    QTest::keyClick(m->txtDestinataire, Qt::Key_End, Qt::ControlModifier);
    FrapperAuClavier(m->txtDestinataire, QStringLiteral("\rpresident@albi.fr"));
    const QString tape = m->txtDestinataire->toPlainText();
    ASSERT_TRUE(tape.endsWith(QStringLiteral("president@albi.fr")));
    activer(&w);
    changerCarte(1, [](FicheClub& c) { c.Email = QStringLiteral("contact@albi.fr"); });
    activer(m.get());
    EXPECT_EQ(m->txtDestinataire->toPlainText(), tape);
    EXPECT_EQ(m->G1->texte(2, 1), QStringLiteral("contact@albi.fr"));
    EXPECT_EQ(m->AdressesTrouvees, QStringLiteral("contact@albi.fr\r\nsecretariat@castres.fr"));
}
