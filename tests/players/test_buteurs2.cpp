// "Saisies diverses" driven as a user would: the two panels on the teams
// of the match, the active grid and its frame, the team counters written
// field by field into the team files, the player counters written into the
// two player files, names, limits, quick +1 / -1, rows inserted and
// deleted, the search of a player.

#include "support/Octets.h"
#include "EssaisJoueurs.h"

#include "core/EchangesJoueurs.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "platform/Grille.h"
#include "players/Buteurs2.h"
#include "support/Clavier.h"
#include "support/SaisieGrille.h"
#include "support/DialoguesScriptes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

using namespace essais_joueurs;

namespace {

qint32 Long(const QByteArray& o, int position)
{
    return qFromLittleEndian<qint32>(o.constData() + position);
}


// Three groups of two teams: "Équipe 1.1" (team 1, row 1 of the team
// lists), "Équipe 1.2" (2), "Équipe 2.1" (3), "Équipe 2.2" (4),
// "Équipe 3.1" (5), "Équipe 3.2" (6).
class SaisiesDiverses : public ::testing::Test
{
protected:
    CompetitionEssai c{1, 3, 2};
    DialoguesScriptes& d = DialoguesDuTest();
    std::unique_ptr<Buteurs2> f;

    SaisiesDiverses()
    {
        ecrireJoueurs(c, 6, 1, {buteur("Dupont", 2), buteur("Martin", 1)}, "Équipe 1.1");
        ecrireJoueurs(c, 6, 4, {buteur("Bernard", 3), buteur("Marchal", 0)}, "Équipe 2.2");
    }
    ~SaisiesDiverses() override
    {
        if (f)
            f->close();
        f.reset();
    }

    Buteurs2& ouvrirEcran(const QString& a = QStringLiteral("Équipe 1.1"),
                          const QString& b = QStringLiteral("Équipe 2.2"),
                          const std::function<void(Parametres&)>& options = {})
    {
        EXPECT_TRUE(ouvrir());
        if (options) {
            Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
            options(TamponParametres);
            Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
        }
        EquipesDuMatch = {a, b};
        f = std::make_unique<Buteurs2>();
        f->Form_Load();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        d.viderJournal();
        return *f;
    }

    QPoint centre(Grille* g, int col, int ligne)
    {
        g->montrerCellule(col, ligne);
        QApplication::processEvents();
        return g->visualRect(g->model()->index(ligne - 1, col - 1)).center();
    }
    void clic(Grille* g, int col, int ligne)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centre(g, col, ligne));
    }
    void ctrlClic(Grille* g, int col, int ligne, Qt::MouseButton bouton)
    {
        const QPoint p = centre(g, col, ligne);
        QTest::keyPress(g, Qt::Key_Control);
        QTest::keyRelease(g, Qt::Key_Control);
        QTest::mousePress(g->viewport(), bouton, Qt::ControlModifier, p);
        QTest::mouseRelease(g->viewport(), bouton, Qt::ControlModifier, p);
    }
    // Types on a cell, the grid having the focus; '\r' is Enter.
    void taper(Grille* g, int col, int ligne, const QString& texte)
    {
        g->setFocus();
        g->definirCelluleActive(col, ligne);
        FrapperAuClavier(g, texte);
    }
    void presser(QPushButton* b)
    {
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }
    // A team row chosen from the expanded list of a panel.
    void choisirEquipe(int panneau, int ligne)
    {
        QTest::mouseClick(f->BTHB[panneau], Qt::LeftButton);
        clic(f->GL[panneau], 2, ligne);
        QTest::mouseClick(f->BTHB[panneau], Qt::LeftButton);
    }
    QStringList noms(int panneau, int n) const
    {
        QStringList r;
        for (int l = 1; l <= n; ++l)
            r << f->G1[panneau]->texte(1, l);
        return r;
    }
    qint32 enteteActive(Grille* g) const { return g->couleurFond(1, 0); }
};

} // namespace

// Opened on match A-B: panel 0 shows A's players, panel 1 B's; panel 0's
// player grid is active (green header, the frame round it); the frame
// blinks, and stays dark red once blinking is off.
TEST_F(SaisiesDiverses, OuvertSurLesEquipesDuMatch)
{
    Buteurs2& e = ouvrirEcran();
    EXPECT_EQ(e.windowTitle(), "Saisies diverses ");
    EXPECT_EQ(e.EquipeChoisie(0), "Équipe 1.1");
    EXPECT_EQ(e.EquipeChoisie(1), "Équipe 2.2");
    EXPECT_EQ(noms(0, 2), QStringList({"Dupont", "Martin"}));
    EXPECT_EQ(noms(1, 2), QStringList({"Bernard", "Marchal"}));
    EXPECT_EQ(e.G1[0]->texte(2, 1), "2");
    EXPECT_EQ(e.G1[1]->texte(2, 2), "");   // a zero shows empty
    EXPECT_EQ(e.G1[0]->texte(1, 0), "Noms Prénoms\r\n(Équipe 1.1)");
    EXPECT_EQ(e.NumeroEquipePanneau[1], 4);
    EXPECT_EQ(e.GroupePanneau[1], 2);
    EXPECT_EQ(e.PositionEquipePanneau[1], 2);

    EXPECT_EQ(e.GrilleEnCours, 2);
    EXPECT_EQ(enteteActive(e.G1[0]), 0x00FF00);
    for (Grille* g : {e.G1[1], e.GL[0], e.GL[1]})
        EXPECT_EQ(enteteActive(g), 0xD3E7DA);
    const QRect grille(e.G1[0]->mapTo(e.CadG, QPoint(0, 0)), e.G1[0]->size());
    EXPECT_TRUE(e.Sha->isVisible());
    EXPECT_TRUE(e.Sha->geometry().contains(grille));
    EXPECT_FALSE(e.bt[14]->isVisible());   // the club card: team lists only
    EXPECT_TRUE(e.bt[1]->isVisible());

    // Blinking: every tick of the timer changes the frame's colour.
    EXPECT_TRUE(e.ChkCl->isChecked());
    EXPECT_TRUE(e.minu->isActive());
    EXPECT_EQ(e.minu->interval(), 600);
    const qint32 avant = e.Sha->property("couleur").toInt();
    e.minu_Timer();
    EXPECT_NE(e.Sha->property("couleur").toInt(), avant);

    e.ChkCl->click();
    EXPECT_FALSE(e.minu->isActive());
    EXPECT_EQ(e.Sha->property("couleur").toInt(), 0xC0);
    Parametres p;
    DecoderEnregistrement(p, c.lire("Para.XKV"));
    EXPECT_EQ(p.entier(Parametres::Clignotement), 0);

    // A click in panel 1's team list makes it the active grid.
    clic(e.GL[1], 3, e.GL[1]->ligneActive());
    EXPECT_EQ(e.GrilleEnCours, 1);
    EXPECT_EQ(enteteActive(e.GL[1]), 0x00FF00);
    EXPECT_EQ(enteteActive(e.G1[0]), 0xD3E7DA);
    EXPECT_TRUE(e.bt[14]->isVisible());
    EXPECT_EQ(e.bt[14]->text(), "Fiche de \nÉquipe 2.2");
    EXPECT_FALSE(e.bt[1]->isVisible());
}

// The counters show as whole numbers, as typed.
TEST_F(SaisiesDiverses, LesCompteursSeMontrentEnNombresEntiers)
{
    Buteurs2& e = ouvrirEcran();
    taper(e.G1[0], 2, 2, QStringLiteral("4\r"));
    taper(e.G1[0], 6, 1, QStringLiteral("7\r"));
    EXPECT_EQ(e.G1[0]->texteAffiche(2, 2), "4");
    EXPECT_EQ(e.G1[0]->texteAffiche(2, 1), "2");
    EXPECT_EQ(e.G1[0]->texteAffiche(6, 1), "7");
    const int r = e.GL[0]->ligneActive();
    ASSERT_GE(r, 1);
    EXPECT_EQ(e.GL[0]->texteAffiche(1, r), "1");   // the group
}

// A name equal to another row's but for case and trailing blanks is
// refused and emptied; a counter changed on a row whose name repeats
// another is saved with its name.
TEST_F(SaisiesDiverses, NomsEnDoubleEtCompteursDeCesLignes)
{
    ecrireJoueurs(c, 6, 1, {buteur("Dupont", 2), buteur("Martin", 1), buteur("Martin", 4)}, "Équipe 1.1");
    Buteurs2& e = ouvrirEcran();
    const QByteArray avant = c.lire("JoueursButeurs");

    taper(e.G1[0], 1, 5, "dUPONT  \r");
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte,
              "Ce buteur est déja inscrit dans la liste, augmentez simplement le nombre de buts de ce joueur.");
    EXPECT_EQ(d.dernier().titre, "Buteurs");
    EXPECT_EQ(d.dernier().icone, Icone::Critique);
    EXPECT_EQ(e.G1[0]->texte(1, 5), "");
    EXPECT_EQ(c.lire("JoueursButeurs"), avant);

    // Goals typed on the second "Martin": saved, the name kept.
    d.viderJournal();
    taper(e.G1[0], 2, 3, "6\r");
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(e.G1[0]->texte(1, 3), "Martin");
    const JoueursEquipe j = lireJoueurs(c, 1);
    EXPECT_EQ(TexteUtile(j.Joueur[2]), "Martin");
    EXPECT_EQ(j.Buts[2], 6);

    // A new name is saved, blank-padded at its slot, with the team's name.
    taper(e.G1[0], 1, 4, "Petit\r");
    const QByteArray o = c.lire("JoueursButeurs");
    EXPECT_EQ(o.mid(40 + 3 * 45, 45), QByteArray("Petit").leftJustified(45, ' '));
    EXPECT_EQ(o.left(40), VersWindows1252("Équipe 1.1").leftJustified(40, ' '));
}

// Above 32000 is refused and the stored value comes back; 32000 is kept,
// and +1 on it stops at the limit too.
TEST_F(SaisiesDiverses, LimiteDe32000)
{
    Buteurs2& e = ouvrirEcran();
    taper(e.G1[0], 2, 1, "32001\r");
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte, "Vous dépassez la limite supérieure fixée à 32000");
    EXPECT_EQ(e.G1[0]->texte(2, 1), "2");
    EXPECT_EQ(Entier16(c.lire("JoueursButeurs"), 2740), 2);

    taper(e.G1[0], 2, 1, "32000\r");
    EXPECT_EQ(Entier16(c.lire("JoueursButeurs"), 2740), 32000);
    d.viderJournal();
    e.G1[0]->definirCelluleActive(2, 1);
    presser(e.bt[6]);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(e.G1[0]->texte(2, 1), "32000");

    // The same in a team list: the stored value comes back.
    clic(e.GL[0], 3, 1);
    taper(e.GL[0], 3, 1, "40000\r");
    EXPECT_EQ(d.dernier().texte, "Vous dépassez la limite supérieure fixée à 32000");
    EXPECT_EQ(e.GL[0]->texte(3, 1), "");
    EXPECT_EQ(Entier16(c.lire("CLASSE01"), 55), 0);
}

// "abc" typed in a counter, then a click on another cell: while the refusal
// is open the window is active again and refreshes its grids (another
// window saved a player meanwhile), which closes the cell's editor. When
// the box is answered the stored value shows, nothing is written, and the
// grid goes on.
TEST_F(SaisiesDiverses, UnRefusPendantLequelLaFenetreSeRafraichit)
{
    Buteurs2& e = ouvrirEcran();
    d.prevoirReponse(Reponse::Ok, [&] {
        JoueursEquipe j;
        Fichiers::Lire(NumeroFichier::JoueursButeurs, 1, j);
        j.Joueur[2] = QStringLiteral("Nouveau");
        Fichiers::Ecrire(NumeroFichier::JoueursButeurs, 1, j);
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(&e, &activation);
    });
    taper(e.G1[0], 2, 1, "abc");
    ASSERT_TRUE(e.G1[0]->enEdition());
    clic(e.G1[0], 3, 2);
    QApplication::processEvents();

    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
    EXPECT_EQ(d.dernier().texte, "« abc » n'est pas un nombre.");
    EXPECT_TRUE(d.toutRepondu());
    EXPECT_EQ(e.G1[0]->texte(1, 3), "Nouveau");   // the refresh did run
    EXPECT_FALSE(e.G1[0]->enEdition());
    EXPECT_EQ(e.G1[0]->texte(2, 1), "2");
    // Nothing written by the refusal: the goals stay, the player saved
    // meanwhile too.
    EXPECT_EQ(lireJoueurs(c, 1).Buts[0], 2);
    EXPECT_EQ(TexteUtile(lireJoueurs(c, 1).Joueur[2]), "Nouveau");

    taper(e.G1[0], 2, 1, "5\r");
    EXPECT_EQ(e.G1[0]->texte(2, 1), "5");
    EXPECT_EQ(Entier16(c.lire("JoueursButeurs"), 2740), 5);
}

// What is typed into a player grid is stored as typed or refused whole.
TEST_F(SaisiesDiverses, CeQuiEstTapeEstEnregistreOuRefuse)
{
    Buteurs2& e = ouvrirEcran();
    const auto champ = [this](int debut, int largeur) {
        return [this, debut, largeur] { return c.lire("JoueursButeurs").mid(debut, largeur); };
    };
    const struct
    {
        int col, debut, largeur;
        CasSaisie k;
    } cas[] = {
        {1, 40, 45, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
        {1, 40, 45, {TexteSoixante, TexteSoixante.left(45)}},
        // "-" is the screen's -1 key: the counter goes from 2 to 1, then
        // 40000 is refused.
        {2, 2740, 2, {QStringLiteral("-40000"), "boîte Vous dépassez la limite supérieure fixée à 32000 et octets \\x01"}},
        {2, 2740, 2, {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {2, 2740, 2, {QStringLiteral("32001"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {2, 2740, 2, {QStringLiteral("abc"), Refus("« abc » n'est pas un nombre.")}},
        {2, 2740, 2, {QStringLiteral("7"), QStringLiteral("\\x07")}},
    };
    for (const auto& k : cas)
        EXPECT_EQ(TaperDansCellule(*e.G1[0], k.col, 1, k.k.tape, champ(k.debut, k.largeur)), k.k.attendu)
            << k.k.tape.toStdString();
    taper(e.G1[0], 2, 1, "40000\r");
    taper(e.G1[0], 3, 1, "1\r");
    EXPECT_EQ(Entier16(c.lire("JoueursButeurs"), 2740), 7);
}

// A player cell typed writes that field alone, into the records as the
// disk holds them: a player and goals another window saved meanwhile stay,
// byte for byte, and the grid then shows them.
TEST_F(SaisiesDiverses, UneCelluleDeJoueurEcritSeulSonChamp)
{
    Buteurs2& e = ouvrirEcran();
    JoueursEquipe j;
    Fichiers::Lire(NumeroFichier::JoueursButeurs, 1, j);
    j.Buts[1] = 9;
    j.Joueur[2] = QStringLiteral("Zidane");
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs, 1, j);
    const QByteArray avant = c.lire("JoueursButeurs");
    const QByteArray avant2 = c.lire("JoueursButeurs2");

    taper(e.G1[0], 2, 1, "5\r");
    QByteArray attendu = avant;
    attendu.replace(2740, 2, QByteArray("\x05\x00", 2));
    EXPECT_EQ(c.lire("JoueursButeurs"), attendu);
    EXPECT_EQ(c.lire("JoueursButeurs2"), avant2);
    EXPECT_EQ(e.G1[0]->texte(2, 2), "9");
    EXPECT_EQ(e.G1[0]->texte(1, 3), "Zidane");
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}

// "FP" of a team of group 3 changes only its record of CLASSE03, 32 bits
// at offset 77; a value stored meanwhile in another field stays.
TEST_F(SaisiesDiverses, UnCompteurDEquipeEcritSeulSonChamp)
{
    Buteurs2& e = ouvrirEcran();
    const QStringList fichiers = {"CLASSE01", "CLASSE02", "CLASSE03", "JoueursButeurs", "JoueursButeurs2"};
    QMap<QString, QByteArray> avant;
    for (const QString& n : fichiers)
        avant[n] = c.lire(n);

    choisirEquipe(1, 5);
    EXPECT_EQ(e.EquipeChoisie(1), "Équipe 3.1");
    EXPECT_EQ(e.G1[1]->texte(1, 0), "Noms Prénoms\r\n(Équipe 3.1)");
    clic(e.GL[1], 4, 5);
    taper(e.GL[1], 4, 5, "7\r");

    for (const QString& n : fichiers) {
        if (n == "CLASSE03")
            continue;
        EXPECT_EQ(c.lire(n), avant[n]) << n.toStdString();
    }
    QByteArray attendu = avant["CLASSE03"];
    attendu.replace(77, 4, QByteArray("\x07\x00\x00\x00", 4));
    EXPECT_EQ(c.lire("CLASSE03"), attendu);
    EXPECT_EQ(e.GL[0]->texte(4, 5), "7");   // the other panel shows it too

    // Penalty points written meanwhile are kept by the next edit.
    QByteArray classe = c.lire("CLASSE03");
    classe.replace(55, 2, QByteArray("\x03\x00", 2));
    c.ecrire("CLASSE03", classe);
    taper(e.GL[1], 4, 5, "9\r");
    const QByteArray apres = c.lire("CLASSE03");
    EXPECT_EQ(Entier16(apres, 55), 3);
    EXPECT_EQ(Long(apres, 77), 9);
    EXPECT_EQ(e.GL[0]->texte(3, 5), "3");
}

// Cards on players: typing in a team's "CJ" is refused with the 013 text
// and a Help button; the players' yellow cards saved make its total.
TEST_F(SaisiesDiverses, CartonsDesJoueursTotalisesPourLEquipe)
{
    Buteurs2& e = ouvrirEcran();
    ASSERT_TRUE(e.OpC[0]->isChecked());
    clic(e.GL[0], 6, 1);
    taper(e.GL[0], 6, 1, "4");
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte, LireMessage(QStringLiteral("013"), QStringLiteral("014")));
    EXPECT_FALSE(d.dernier().texte.isEmpty());
    EXPECT_EQ(d.dernier().contexteAide, 44);
    EXPECT_EQ(Long(c.lire("CLASSE01"), 69), 0);

    taper(e.G1[0], 6, 1, "2\r");
    taper(e.G1[0], 6, 2, "3\r");
    EXPECT_EQ(e.GL[0]->texte(6, 1), "5");
    EXPECT_EQ(Long(c.lire("CLASSE01"), 69), 5);
    EXPECT_EQ(lireJoueurs(c, 1).CartonsJaunes[1], 3);

    // Cards on teams: the column takes typing.
    e.OpC[1]->click();
    taper(e.GL[0], 7, 1, "1\r");
    EXPECT_EQ(Long(c.lire("CLASSE01"), 73), 1);
    Parametres p;
    DecoderEnregistrement(p, c.lire("Para.XKV"));
    EXPECT_EQ(p.entier(Parametres::CartonsParEquipe), 1);
}

// Deleting a filled row asks first; an empty row goes without a word.
TEST_F(SaisiesDiverses, SupprimerUneLigne)
{
    Buteurs2& e = ouvrirEcran();
    e.G1[0]->setFocus();
    e.G1[0]->definirCelluleActive(1, 1);
    d.prevoirReponse(Reponse::Non);
    presser(e.bt[2]);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    const DialogueAffiche q = d.dernier();
    EXPECT_EQ(q.titre, "Supprimer");
    EXPECT_EQ(q.texte, CRLF + "Attention, la suppression est immédiate et définitive." + CRLF + CRLF
                           + "Voulez vous vraiment Supprimer Dupont ?   " + CRLF + CRLF);
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_EQ(noms(0, 2), QStringList({"Dupont", "Martin"}));

    d.prevoirReponse(Reponse::Oui);
    e.G1[0]->definirCelluleActive(1, 1);
    presser(e.bt[2]);
    EXPECT_EQ(noms(0, 2), QStringList({"Martin", ""}));
    JoueursEquipe j = lireJoueurs(c, 1);
    EXPECT_EQ(TexteUtile(j.Joueur[0]), "Martin");
    EXPECT_EQ(j.Buts[0], 1);
    EXPECT_EQ(TexteUtile(j.Joueur[1]), "");

    d.viderJournal();
    e.G1[0]->definirCelluleActive(1, 5);
    presser(e.bt[2]);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
}

// Inserting a row pushes the last slot out: refused while it holds a name.
TEST_F(SaisiesDiverses, InsererUneLigne)
{
    QVector<Joueur> equipe;
    for (int i = 1; i <= 59; ++i)
        equipe << buteur(QStringLiteral("Joueur %1").arg(i), static_cast<qint16>(i));
    ecrireJoueurs(c, 6, 1, equipe, "Équipe 1.1");
    Buteurs2& e = ouvrirEcran();
    e.G1[0]->definirCelluleActive(2, 2);
    presser(e.bt[1]);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
    JoueursEquipe j = lireJoueurs(c, 1);
    EXPECT_EQ(TexteUtile(j.Joueur[1]), "");
    EXPECT_EQ(TexteUtile(j.Joueur[2]), "Joueur 2");
    EXPECT_EQ(j.Buts[2], 2);
    EXPECT_EQ(TexteUtile(j.Joueur[59]), "Joueur 59");

    const QByteArray avant = c.lire("JoueursButeurs");
    presser(e.bt[1]);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(d.dernier().texte.contains("60"));
    EXPECT_EQ(c.lire("JoueursButeurs"), avant);
    EXPECT_EQ(e.G1[0]->texte(1, 60), "Joueur 59");
}

// Without a team chosen in a panel, its grid shows the first team's
// players, and neither typing nor +1 saves anything.
TEST_F(SaisiesDiverses, SansEquipeChoisieRienNEstEnregistre)
{
    Buteurs2& e = ouvrirEcran(QString(), QStringLiteral("Équipe 2.2"));
    EXPECT_EQ(e.EquipeChoisie(0), "");
    EXPECT_EQ(noms(0, 1), QStringList({"Dupont"}));
    const QByteArray j1 = c.lire("JoueursButeurs"), j2 = c.lire("JoueursButeurs2");

    e.G1[0]->setFocus();
    e.G1[0]->definirCelluleActive(2, 1);
    presser(e.bt[6]);
    taper(e.G1[0], 3, 1, "+");
    taper(e.G1[0], 4, 1, "5\r");
    ctrlClic(e.G1[0], 5, 1, Qt::LeftButton);
    EXPECT_EQ(e.G1[0]->texte(2, 1), "2");
    EXPECT_EQ(c.lire("JoueursButeurs"), j1);
    EXPECT_EQ(c.lire("JoueursButeurs2"), j2);
}

// The quick paths: "+" and "-" typed, Ctrl + click with the mouse entry
// on (left +1, right -1, never below 0) or off (a message).
TEST_F(SaisiesDiverses, PlusUnEtMoinsUn)
{
    Buteurs2& e = ouvrirEcran();
    taper(e.G1[0], 2, 1, "+");
    EXPECT_EQ(e.G1[0]->texte(2, 1), "3");
    EXPECT_EQ(lireJoueurs(c, 1).Buts[0], 3);

    ctrlClic(e.G1[0], 10, 2, Qt::LeftButton);
    EXPECT_EQ(e.G1[0]->texte(10, 2), "1");
    EXPECT_EQ(lireJoueurs2(c, 1).PtsMeilleurGardien[1], 1);
    ctrlClic(e.G1[0], 10, 2, Qt::RightButton);
    ctrlClic(e.G1[0], 10, 2, Qt::RightButton);
    EXPECT_EQ(e.G1[0]->texte(10, 2), "");
    EXPECT_EQ(lireJoueurs2(c, 1).PtsMeilleurGardien[1], 0);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);

    // A team counter by Ctrl + click, in the second view.
    e.Chp[0]->click();
    EXPECT_TRUE(e.GL[0]->colonneMasquee(3));
    EXPECT_FALSE(e.GL[0]->colonneMasquee(10));
    ctrlClic(e.GL[0], 10, 1, Qt::LeftButton);
    EXPECT_EQ(Entier16(c.lire("CLASSE01"), 57), 1);

    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 0);
    ctrlClic(e.G1[0], 2, 1, Qt::LeftButton);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(d.dernier().texte.startsWith("La fonction \"Activer/Désactiver la saisie de chiffres avec la souris\""));
    EXPECT_EQ(d.dernier().icone, Icone::Information);
    EXPECT_EQ(lireJoueurs(c, 1).Buts[0], 3);
}

// The search: the first team in team order whose player's name begins with
// the text typed, whatever the case; the panel of the active grid shows it.
TEST_F(SaisiesDiverses, RechercherUnButeur)
{
    Buteurs2& e = ouvrirEcran();
    d.prevoirSaisie(" marc");
    e.G1[0]->setFocus();
    presser(e.bt[3]);
    EXPECT_EQ(e.EquipeChoisie(0), "Équipe 2.2");
    EXPECT_EQ(noms(0, 2), QStringList({"Bernard", "Marchal"}));
    EXPECT_EQ(e.G1[0]->ligneActive(), 2);
    EXPECT_EQ(e.G1[0]->colonneActive(), 1);

    d.prevoirSaisie("chal");   // inside a name only: not found
    presser(e.bt[3]);
    EXPECT_EQ(d.dernier().texte, "Le buteur CHAL n'a pas été trouvé.");
    EXPECT_EQ(d.dernier().titre, "Recherches");
}

// Closing makes the group and the team current again that were current
// before.
TEST_F(SaisiesDiverses, FermetureRendLaPhaseEtLEquipe)
{
    ASSERT_TRUE(ouvrir());
    GroupeCourant = 2;
    OuvrirGroupe(0);
    NomEquipeCourante = "Équipe 2.1";
    EquipesDuMatch = {"Équipe 3.2", "Équipe 1.2"};
    f = std::make_unique<Buteurs2>();
    f->Form_Load();
    EXPECT_EQ(f->EquipeChoisie(0), "Équipe 3.2");
    f->close();
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(NomEquipeCourante, "Équipe 2.1");
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Classe), CheminDansCompetition("CLASSE02"));
}

// The tips of the two grids, as the mouse resting on a cell shows them:
// the column's text, the team of the row under the pointer (or "aux
// équipes" on the header) for the challenges, the Ctrl + click lines on
// the counters; none once "Bulles d'aide" is cleared.
TEST_F(SaisiesDiverses, BullesDesDeuxGrilles)
{
    Buteurs2& e = ouvrirEcran();
    // What a tip shows, line by line, blanks shown once as the tip draws them.
    const auto lignes = [](const QString& t) {
        QStringList r;
        for (const QString& l : QString(t).replace(CRLF, QStringLiteral("\n")).split(u'\n'))
            r << l.simplified();
        return r;
    };
    const auto bulleSur = [&](Grille* g, int col, int ligne) {
        // The tip of the previous cell taken away at once (hiding it waits for a timer).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("qtooltip_label")) {
                w->close();
                w->deleteLater();
            }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* cible = g->viewport();
        QPoint p;
        if (ligne == 0) {
            QHeaderView* h = g->horizontalHeader();
            g->montrerCellule(col, 1);
            cible = h->viewport();
            p = QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
        } else {
            p = centre(g, col, ligne);
        }
        QHelpEvent aide(QEvent::ToolTip, p, cible->mapToGlobal(p));
        QApplication::sendEvent(cible, &aide);
        if (!QToolTip::isVisible())
            return QStringList();
        QTextDocument doc;
        doc.setHtml(QToolTip::text());
        return lignes(doc.toPlainText());
    };
    const QString ctrl = CRLF + CRLF + "Ctrl + Clic Gauche = +1  (ou Touche \"+\")" + CRLF
                         + "Ctrl + Clic Droit = -1  (ou Touche\"-\")";
    const int r = e.GL[0]->ligneActive();
    ASSERT_EQ(e.GL[0]->texte(2, r), "Équipe 1.1");
    struct Cas { Grille* grille; int col, ligne; QString attendu; };
    const Cas cas[] = {
        {e.GL[0], 1, r, "Numéros des Groupes "},
        {e.GL[0], 2, r, "Noms des équipes."},
        {e.GL[0], 4, r, "Challenge \"Fair Play\" -  Cumul des points ou des notes attribuées à Équipe 1.1" + ctrl},
        {e.GL[0], 5, 0, "Challenge \"Meilleure équipe\" -  Cumul des points ou des notes attribuées aux équipes" + ctrl},
        {e.GL[0], 6, r, "Cartons jaunes.  (Voir aide)" + ctrl},
        {e.G1[0], 1, 1, "Noms prénoms des joueurs"},
        {e.G1[0], 3, 2, "Total des buts inscrits \"Contre son Camp\" par chaque joueur " + ctrl},
        {e.G1[1], 10, 1,
         "Meilleur gardien  -  Cumul des points ou des notes attribuées pour les prestations des gardien " + ctrl},
        {e.G1[0], 11, 1, QString()},   // the licence has none
    };
    for (const Cas& k : cas)
        EXPECT_EQ(bulleSur(k.grille, k.col, k.ligne), k.attendu.isEmpty() ? QStringList() : lignes(k.attendu))
            << "colonne " << k.col << ", ligne " << k.ligne;

    QTest::mouseClick(e.Chk, Qt::LeftButton);
    ASSERT_FALSE(e.Chk->isChecked());
    EXPECT_EQ(bulleSur(e.G1[0], 2, 1), QStringList());
    EXPECT_EQ(bulleSur(e.GL[0], 4, r), QStringList());
}

// Unrolling a team list: the list stays at the top of its panel, under
// its own buttons, and the window keeps its width: the button bar trades
// the player grid's buttons for the club card's without asking room for
// both. The frame follows the active grid through every display.
TEST_F(SaisiesDiverses, LesPanneauxGardentLeurPlaceEtLeCadreSuitLaGrille)
{
    Buteurs2& e = ouvrirEcran();
    // Rolled up, each list shows its chosen team alone.
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(e.GL[p]->lignesAffichees(), 1) << p;
        EXPECT_EQ(e.GL[p]->premiereLigne(), e.GL[p]->ligneActive()) << p;
    }
    const int largeur = e.width();
    const QPoint liste = e.GL[0]->mapTo(&e, QPoint(0, 0));
    const QPoint bouton = e.BTHB[0]->mapTo(&e, QPoint(0, 0));
    QTest::mouseClick(e.BTHB[0], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(e.G1[0]->isVisible());
    ASSERT_TRUE(e.bt[14]->isVisible());
    EXPECT_EQ(e.width(), largeur);
    EXPECT_EQ(e.BTHB[0]->mapTo(&e, QPoint(0, 0)).x(), bouton.x());
    EXPECT_LT(e.BTHB[0]->mapTo(&e, QPoint(0, 0)).y() - bouton.y(), 20);
    EXPECT_LT(e.GL[0]->mapTo(&e, QPoint(0, 0)).y() - liste.y(), 20);
    EXPECT_GT(e.GL[0]->lignesAffichees(), 2);
    QTest::mouseClick(e.BTHB[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(e.G1[0]->isVisible());
    EXPECT_EQ(e.width(), largeur);
    EXPECT_EQ(e.GL[0]->lignesAffichees(), 1);

    // Each change of display leaves the frame round the active grid, the
    // grid's new size once laid out.
    const auto entoure = [&e](Grille* g) {
        const int marge = g->enPixels(120);
        const QRect r(g->mapTo(e.CadG, QPoint(0, 0)), g->size());
        EXPECT_EQ(e.Sha->geometry(), r.adjusted(-marge, -marge, marge, marge));
    };
    QTest::mouseClick(e.XpT[1], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(e.G1[0]->isVisible());
    entoure(e.G1[1]);
    QTest::mouseClick(e.BTHB[1], Qt::LeftButton);
    QApplication::processEvents();
    entoure(e.GL[1]);
    QTest::mouseClick(e.BTHB[1], Qt::LeftButton);
    QTest::mouseClick(e.XpT[1], Qt::LeftButton);
    QApplication::processEvents();
    entoure(e.G1[1]);
}

namespace {

// The cells of a panel's player grid that differ from what team `numero`'s
// records hold (name, nine counters, licence; a zero shows empty).
QStringList EcartsAvecLesFichiers(const CompetitionEssai& c, const Grille& g, int numero)
{
    const JoueursEquipe j1 = lireJoueurs(c, numero);
    const JoueursEquipe2 j2 = lireJoueurs2(c, numero);
    QStringList ecarts;
    if (g.nombreLignes() != 60)
        ecarts << QStringLiteral("%1 lignes").arg(g.nombreLignes());
    for (int r = 1; r <= 60; ++r) {
        const int i = r - 1;
        const qint16 compteurs[9] = {j1.Buts[i], j2.ButsContreSonCamp[i], j1.PtsFairPlay[i],
                                     j1.PtsMeilleurJoueur[i], j1.CartonsJaunes[i], j1.CartonsRouges[i],
                                     j1.CartonsBlancs[i], j2.Jonglerie[i], j2.PtsMeilleurGardien[i]};
        QStringList attendu;
        attendu << TexteUtile(j1.Joueur[i]);
        for (qint16 v : compteurs)
            attendu << (v == 0 ? QString() : QString::number(v));
        const QString licence = TexteUtile(j2.Licence[i]);
        attendu << (licence == QLatin1String("0") ? QString() : licence);
        for (int col = 1; col <= 11; ++col)
            if (g.texte(col, r) != attendu[col - 1])
                ecarts << QStringLiteral("(%1,%2) « %3 » au lieu de « %4 »")
                              .arg(col)
                              .arg(r)
                              .arg(g.texte(col, r), attendu[col - 1]);
    }
    return ecarts;
}

} // namespace

// A save that fails (a full disk, an I/O error) leaves on screen what the
// disk holds, whatever the gesture that asked for it: one box names the
// file and the cause, then the cells show the stored values again. The
// same gesture once the fault is gone is saved.
TEST_F(SaisiesDiverses, UnEnregistrementQuiEchoueLaisseVoirCeQueLeDisqueContient)
{
    Joueur dupont = joueurCompte("Dupont", 2, 1, 0, 3);
    dupont.licence = "L-DUPONT";
    dupont.csc = 1;
    Joueur martin = buteur("Martin", 1);
    martin.licence = "L-MARTIN";
    ecrireJoueurs(c, 6, 1, {dupont, martin, buteur("Petit", 4)}, "Équipe 1.1");
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
    Buteurs2& e = ouvrirEcran();
    Grille* g = e.G1[0];

    struct Cas
    {
        const char* geste;
        const char* fichier;   // the file whose writes fail
        int erreur;
        std::function<void()> faire;
    };
    const auto bouton = [&](int i, int col, int ligne) {
        return [&, i, col, ligne] {
            g->setFocus();
            g->definirCelluleActive(col, ligne);
            presser(e.bt[i]);
        };
    };
    const QVector<Cas> cas = {
        {"buts tapés", "JoueursButeurs", EIO, [&] { taper(g, 2, 1, "5\r"); }},
        {"buts tapés, puis clic ailleurs", "JoueursButeurs", ENOSPC,
         [&] {
             taper(g, 4, 2, "8");
             clic(g, 1, 6);
         }},
        {"touche +", "JoueursButeurs", EIO, [&] { taper(g, 2, 2, "+"); }},
        {"touche -", "JoueursButeurs2", EIO, [&] { taper(g, 10, 1, "-"); }},
        {"bouton +1", "JoueursButeurs", ENOSPC, bouton(6, 2, 3)},
        {"bouton -1", "JoueursButeurs", EIO, bouton(5, 2, 3)},
        {"Ctrl + clic gauche", "JoueursButeurs2", EIO, [&] { ctrlClic(g, 10, 2, Qt::LeftButton); }},
        {"Ctrl + clic droit", "JoueursButeurs", EIO, [&] { ctrlClic(g, 2, 1, Qt::RightButton); }},
        {"nom tapé", "JoueursButeurs", ENOSPC, [&] { taper(g, 1, 4, "Lefèvre\r"); }},
        {"licence tapée", "JoueursButeurs2", EIO, [&] { taper(g, 11, 3, "L-PETIT\r"); }},
        {"Suppr sur deux compteurs", "JoueursButeurs", EIO,
         [&] {
             g->setFocus();
             g->selectionnerBloc(Plage::bloc(2, 1, 2, 3));
             QTest::keyClick(g, Qt::Key_Delete);
         }},
        {"ligne insérée", "JoueursButeurs2", EIO, bouton(1, 1, 1)},
        {"ligne supprimée", "JoueursButeurs2", ENOSPC,
         [&] {
             d.prevoirReponse(Reponse::Oui);
             bouton(2, 1, 1)();
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.geste);
        const QString fichier = QString::fromUtf8(k.fichier);
        FichierSur::PanneSimulee = [&](const QString& chemin) {
            return chemin.endsWith(u'/' + fichier) ? k.erreur : 0;
        };
        d.viderJournal();
        k.faire();
        QApplication::processEvents();
        FichierSur::PanneSimulee = nullptr;
        EXPECT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
        if (d.nombre(GenreDialogue::Message) == 0)
            continue;
        const QString texte = d.journal(GenreDialogue::Message).last().texte;
        EXPECT_TRUE(texte.contains(fichier + QStringLiteral(" : ")
                                   + (k.erreur == EIO ? QStringLiteral("erreur d'entrée/sortie du disque")
                                                      : QStringLiteral("le disque est plein"))))
            << texte.toStdString();
        EXPECT_EQ(EcartsAvecLesFichiers(c, *g, 1), QStringList());

        // The fault gone, the same gesture is saved.
        const QByteArray avant1 = c.lire("JoueursButeurs"), avant2 = c.lire("JoueursButeurs2");
        d.viderJournal();
        k.faire();
        QApplication::processEvents();
        EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
        EXPECT_TRUE(c.lire("JoueursButeurs") != avant1 || c.lire("JoueursButeurs2") != avant2);
        EXPECT_EQ(EcartsAvecLesFichiers(c, *g, 1), QStringList());
    }
}

// The team counters the same way: typed, or by Ctrl + click, a failed
// write of the group's team file leaves the record's value in both panels.
TEST_F(SaisiesDiverses, UnCompteurDEquipeNonEnregistreReprendSaValeur)
{
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
    Buteurs2& e = ouvrirEcran();
    const int r = e.GL[0]->ligneActive();
    ASSERT_EQ(r, 1);
    const auto stocke = [&](int col) {
        LigneClassement l;
        DecoderEnregistrement(l, c.lire("CLASSE01").left(LigneClassement::Longueur));
        const qint32 v = col == 4 ? l.PtsFairPlay() : l.PtsBonus;
        return v == 0 ? QString() : QString::number(v);
    };
    struct Cas
    {
        const char* geste;
        int colonne;
        std::function<void()> faire;
    };
    const QVector<Cas> cas = {
        {"FP tapé", 4, [&] {
             clic(e.GL[0], 4, r);
             taper(e.GL[0], 4, r, "7\r");
         }},
        {"PB par Ctrl + clic", 10, [&] {
             if (!e.Chp[0]->isChecked())
                 e.Chp[0]->click();
             ctrlClic(e.GL[0], 10, r, Qt::LeftButton);
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.geste);
        FichierSur::PanneSimulee = [](const QString& chemin) { return chemin.endsWith("/CLASSE01") ? EIO : 0; };
        d.viderJournal();
        k.faire();
        FichierSur::PanneSimulee = nullptr;
        ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
        EXPECT_TRUE(d.dernier().texte.contains("CLASSE01 : erreur d'entrée/sortie du disque"));
        EXPECT_EQ(stocke(k.colonne), "");
        EXPECT_EQ(e.GL[0]->texte(k.colonne, r), stocke(k.colonne));
        EXPECT_EQ(e.GL[1]->texte(k.colonne, r), stocke(k.colonne));

        d.viderJournal();
        k.faire();
        EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
        EXPECT_NE(stocke(k.colonne), "");
        EXPECT_EQ(e.GL[0]->texte(k.colonne, r), stocke(k.colonne));
    }
}
