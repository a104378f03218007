// The club register window as a user works it: adding a club, the card and
// its computed cells, the list, the closing road, deleting, the lock, the
// mail address, the date picker, and the screens that open the window.

#include "EssaiClubs.h"

#include "clubs/EcransClubs.h"
#include "core/Competition.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "mail/LRelance.h"
#include "platform/OutilsGrille.h"
#include "platform/Ecrans.h"
#include "support/CalendrierEssai.h"
#include "support/Declencher.h"
#include "support/DialoguesScriptes.h"
#include "support/FenetreModale.h"
#include "support/Memoire.h"
#include "support/SaisieGrille.h"

#include <QDesktopServices>
#include <QListWidget>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QUrl>

namespace {

// Receives the mail addresses the program asks the desktop to open.
class ProgrammeMail : public QObject
{
    Q_OBJECT
public:
    // Registers this object as the handler for mailto URLs, so QDesktopServices::openUrl on such a
    // URL calls the slot ouvrir instead of starting a mail program; the destructor removes the
    // handler so no later call reaches this object once it is gone.
    ProgrammeMail() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "ouvrir"); }
    ~ProgrammeMail() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    // Every URL received, in the order of arrival; a test clears it before each case.
    QList<QUrl> ouvertes;

public slots:
    void ouvrir(const QUrl& url) { ouvertes << url; }
};

} // namespace

// With no card only adding is enabled; after one club is added, the card, the list and the buttons
// follow it.
TEST_F(EcranClubs, SansClubPuisUnClubAjoute)
{
    LesClubs& w = ouvrir();
    EXPECT_EQ(w.windowTitle(), "Clubs engagés ou pressentis ");
    EXPECT_EQ(w.Lb->text(), "Clubs engagés pour Essai");
    EXPECT_EQ(w.G2->nombreLignes(), 0);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(w.bt[i]->isEnabled()) << i;
    EXPECT_TRUE(w.bt[0]->isEnabled());
    EXPECT_FALSE(w.bt[17]->isEnabled());   // squads come later
    EXPECT_FALSE(w.bt[18]->isEnabled());   // mailings come later
    EXPECT_EQ(w.G1->texte(1, 1), "Nom du club");
    EXPECT_EQ(w.G1->texte(2, 1), "");

    // Adding with an empty name does nothing; the panel stays.
    QTest::mouseClick(w.bt[0], Qt::LeftButton);
    ASSERT_TRUE(w.Crea->isVisible());
    // Return with an empty name neither closes the panel nor creates the register file.
    QTest::keyClick(w.tx, Qt::Key_Return);
    EXPECT_TRUE(w.Crea->isVisible());
    EXPECT_FALSE(QFileInfo::exists(c->fichier("LesClubs")));

    taper(w.tx, "FC Test");
    QTest::keyClick(w.tx, Qt::Key_Return);
    // One card of 1334 bytes: the name padded with spaces to 35 bytes, and the eight bytes at 380
    // left at zero.
    const QByteArray o = registre();
    ASSERT_EQ(o.size(), 1334);
    EXPECT_EQ(o.left(35), QByteArray("FC Test") + QByteArray(28, ' '));
    EXPECT_EQ(o.mid(380, 8), QByteArray(8, '\0'));
    EXPECT_FALSE(w.Crea->isVisible());
    ASSERT_EQ(w.G2->nombreLignes(), 1);
    EXPECT_EQ(w.G2->texte(1, 1), "FC Test");
    EXPECT_TRUE(w.G2->currentIndex().isValid());
    EXPECT_EQ(w.G2->ligneActive(), 1);
    EXPECT_EQ(w.NumeroClubAffiche, 1);
    EXPECT_EQ(w.G1->texte(2, 1), "FC Test");
    // A card just added counts as saved.
    EXPECT_FALSE(w.CarteModifiee);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(w.bt[i]->isEnabled()) << i;
    EXPECT_FALSE(w.bt[5]->isEnabled());    // export comes with the grid options window
}

// The check is made when the window is built: f is created without ouvrir, and the refusal leaves
// the list empty.
TEST_F(EcranClubs, UnRegistrePlusGrandQueSonFormatEstRefuseALOuverture)
{
    // 32768 cards (a sparse file): more than cards can be numbered.
    QFile g(c->fichier("LesClubs"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // 32768 is one more card than a signed 16-bit count reaches.
    ASSERT_TRUE(g.resize(32768LL * FicheClub::Longueur));
    g.close();
    DialoguesScriptes& d = DialoguesDuTest();
    d.viderJournal();
    f = std::make_unique<LesClubs>();
    const QVector<DialogueAffiche> messages = d.journal(GenreDialogue::Message);
    ASSERT_GE(messages.size(), 1);
    for (const DialogueAffiche& m : messages)
        EXPECT_TRUE(m.texte.contains(QStringLiteral("LesClubs est trop grand pour son format"))) << m.texte.toStdString();
    EXPECT_EQ(f->G2->nombreLignes(), 0);
    // Nothing of it read, nothing written.
    EXPECT_EQ(QFileInfo(c->fichier("LesClubs")).size(), 32768LL * FicheClub::Longueur);
}

// "Mailings" reads the register through the register's own reader: one
// larger than its format allows (sparse files: no room taken on the disk)
// or a link, even to a good register, is refused with one message, without
// a byte of it read; the letters window opens and works on.
TEST_F(EcranClubs, MailingsRefuseUnRegistreQueLeRegistreRefuse)
{
    // Makes the letters window available to bt[18].
    InstallerLettres();
    const QString ailleurs = c->racine() + QStringLiteral("/AutresClubs");
    // A good one-card register elsewhere: the target of the link case, and checked unchanged after
    // every case.
    EcrireFichierJx(ailleurs, EncoderEnregistrement(carte(QStringLiteral("Lointain"))));
    // Opens a fresh register window, clicks bt[18] and returns the letters window it shows; cas
    // labels the failures of each case.
    auto lettres = [&](const char* cas) -> LRelance& {
        LesClubs& w = ouvrir();
        EXPECT_TRUE(w.bt[18]->isEnabled()) << cas;
        QTest::mouseClick(w.bt[18], Qt::LeftButton);
        LRelance* l = LettresExistantes();
        EXPECT_TRUE(l && l->isVisible()) << cas;
        return *l;
    };
    // A first opening on a good register: what the window itself takes.
    ecrireCartes({carte(QStringLiteral("Un")), carte(QStringLiteral("Deux"))});
    {
        // The baseline: both cards of a good register are listed and no message appears.
        LRelance& l = lettres("registre");
        EXPECT_EQ(l.l->nombreLignes(), 2);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
        l.close();
    }

    // Each case gives the size of a sparse register, or -1 for a link, and the phrase its message
    // must contain.
    const struct
    {
        const char* cas;
        qint64 taille;   // -1: a link to the good register beside it
        const char* raison;
    } cas[] = {
        {"3 Go", 3LL << 30, "LesClubs est trop grand pour son format"},
        {"une fiche de trop", 32768LL * FicheClub::Longueur, "LesClubs est trop grand pour son format"},
        {"lien", -1, "lien symbolique"},
    };
    for (const auto& x : cas) {
        // Destroys the previous register window before the file is replaced, so the next opening
        // reads the new file.
        f.reset();
        QFile::remove(c->fichier("LesClubs"));
        if (x.taille < 0) {
            ASSERT_TRUE(QFile::link(ailleurs, c->fichier("LesClubs")));
        } else {
            QFile g(c->fichier("LesClubs"));
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            ASSERT_TRUE(g.resize(x.taille));
        }
        // Counts from here the bytes read and the memory peak in kilobytes, bounded below at 1 MB
        // read and 16 MB at the peak.
        const Consommation conso;
        LRelance& l = lettres(x.cas);
        // Refused by its size or its kind, not a card of it read: what the
        // window reads besides is some tens of kilobytes, where the smallest
        // refused file is 43 MB.
        EXPECT_LT(conso.octetsLus(), 1LL << 20) << x.cas;
        EXPECT_LT(conso.pointeKo(), 16 * 1024) << x.cas;
        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        ASSERT_EQ(boites.size(), 1) << x.cas << DialoguesDuTest().resume().toStdString();
        EXPECT_TRUE(boites[0].texte.startsWith(QStringLiteral("Les clubs de la compétition \"Essai\" n'ont pas pu être lus.")))
            << boites[0].texte.toStdString();
        EXPECT_TRUE(boites[0].texte.contains(QString::fromUtf8(x.raison))) << boites[0].texte.toStdString();
        EXPECT_EQ(l.l->nombreLignes(), 0) << x.cas;
        // Usable: the competition taken away and chosen again says it once more.
        ASSERT_EQ(l.LT->count(), 1);
        EXPECT_TRUE(l.LT->item(0)->isSelected());
        l.LT->item(0)->setSelected(false);
        l.LT->item(0)->setSelected(true);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2) << x.cas;
        EXPECT_TRUE(l.close()) << x.cas;
        // Nothing written or created.
        EXPECT_EQ(QFileInfo(c->fichier("LesClubs")).isSymLink(), x.taille < 0);
        if (x.taille >= 0) {
            EXPECT_EQ(QFileInfo(c->fichier("LesClubs")).size(), x.taille);
        }
        EXPECT_EQ(LireFichierJx(ailleurs).size(), FicheClub::Longueur);
    }
    // Destroys the letters window and removes its installed screen, so no later test finds them.
    delete LettresExistantes();
    InstallerEcran(QStringLiteral("LRelance"), {});
}

// Fee 100 and paid 30 give 70 due in row 15; counts 3 and 12 give 15 in row 9. The bytes set at
// 573 and 888 lie outside the card's fields and must come back unchanged after a save.
TEST_F(EcranClubs, MontantsEtEffectifsCalculesEtEnregistres)
{
    ecrireCartes({carte("Lions")});
    QByteArray o = registre();
    o[573] = 'Q';   // team slot 5, not on the card
    o[888] = 'Z';   // staff slot 7, not on the card
    // The register is rewritten before the window opens, so the card is read with both stray bytes
    // in it.
    c->ecrire("LesClubs", o);
    LesClubs& w = ouvrir();
    ASSERT_EQ(w.NumeroClubAffiche, 1);

    taper(*w.G1, 2, 14, "100");
    taper(*w.G1, 5, 14, "30");
    EXPECT_EQ(w.G1->texte(2, 15), "70");
    taper(*w.G1, 5, 7, "3");
    taper(*w.G1, 5, 8, "12");
    EXPECT_EQ(w.G1->texte(5, 9), "15");
    EXPECT_TRUE(w.CarteModifiee);
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_FALSE(w.CarteModifiee);
    FicheClub x = lue(1);
    EXPECT_EQ(x.FraisInscription, 100.0f);
    EXPECT_EQ(x.Verse, 30.0f);
    EXPECT_EQ(x.Effectifs[0], 3);
    EXPECT_EQ(x.Effectifs[1], 12);

    // Reopened: the same computed cells.
    LesClubs& w2 = ouvrir();
    EXPECT_EQ(w2.G1->texte(5, 9), "15");
    EXPECT_EQ(w2.G1->texte(2, 15), "70");

    // A fee of 0: nothing due.
    taper(*w2.G1, 2, 14, "0");
    EXPECT_EQ(w2.G1->texte(2, 15), "");
    // Amounts emptied are stored as zeros; bytes off the card stay.
    effacer(*w2.G1, 2, 14);
    effacer(*w2.G1, 5, 14);
    EXPECT_EQ(w2.G1->texte(2, 15), "");
    QTest::mouseClick(w2.bt[1], Qt::LeftButton);
    o = registre();
    EXPECT_EQ(o.mid(380, 8), QByteArray(8, '\0'));
    EXPECT_EQ(o.at(573), 'Q');
    EXPECT_EQ(o.at(888), 'Z');
    // The counts 3 and 12 sit at 1028 as two little-endian 16-bit integers.
    EXPECT_EQ(o.mid(1028, 4), QByteArray("\x03\x00\x0c\x00", 4));
}

TEST_F(EcranClubs, UneValeurQueLaFicheNePeutGarderEstRefusee)
{
    FicheClub x = carte("Lions");
    x.Effectifs[2] = 20;
    x.TelPersonnel = "0102";
    ecrireCartes({x});
    LesClubs& w = ouvrir();
    // 40000 is beyond a signed 16-bit count: the cell goes back to the stored 20 and a critical
    // message appears; 32767, the largest such count, is taken.
    taper(*w.G1, 5, 10, "40000");
    EXPECT_EQ(w.G1->texte(5, 10), "20");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    taper(*w.G1, 5, 10, "32767");
    EXPECT_EQ(w.G1->texte(5, 10), "32767");

    // A character Windows-1252 lacks is named and refused.
    taper(*w.G1, 2, 7, QStringLiteral("ł"));
    EXPECT_EQ(w.G1->texte(2, 7), "0102");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains(QStringLiteral("« ł »")));

    // Only the accepted values reach the register.
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_EQ(lue(1).Effectifs[2], 32767);
    EXPECT_EQ(TexteUtile(lue(1).TelPersonnel), "0102");
}

// What is typed into a club card is stored as typed or refused whole:
// dates as people type them, counts within their field, names cut to theirs.
TEST_F(EcranClubs, CeQuiEstTapeEstEnregistreOuRefuse)
{
    FicheClub x = carte("Lions");
    x.Effectifs[2] = 20;
    x.InscritLe = "01/01/2030";
    ecrireCartes({x});
    LesClubs& w = ouvrir();
    // Returns a reader of one field's bytes, taken afresh from the register each time it is
    // called, so each case reads what its own save wrote.
    const auto champ = [this](int debut, int largeur) {
        return [this, debut, largeur] { return registre().mid(debut, largeur); };
    };
    const QString horsLimites = QStringLiteral("Ce nombre est hors des limites permises (de -32768 à 32767).");
    struct Cas
    {
        int col, ligne, debut, largeur;
        CasSaisie k;
    };
    // Each case names a cell and the register bytes it fills; the expected result is either those
    // bytes after a save or the refusal message. The sixty-character name keeps its first 35
    // characters.
    std::vector<Cas> cas = {
        {5, 10, 1032, 2, {QStringLiteral("-40000"), Refus(horsLimites)}},
        {5, 10, 1032, 2, {QStringLiteral("40000"), Refus(horsLimites)}},
        {5, 10, 1032, 2, {QStringLiteral("32001"), QStringLiteral("\\x01}")}},
        {5, 10, 1032, 2, {QStringLiteral("abc"), Refus("« abc » n'est pas un nombre.")}},
        {2, 1, 0, 35, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
        {2, 1, 0, 35, {TexteSoixante, TexteSoixante.left(35)}},
    };
    // Every typed date is tried in row 13, column 2, the field of ten bytes at 360.
    for (const CasSaisie& k : DatesTapees(10))
        cas.push_back({2, 13, 360, 10, k});
    // Types into the cell, saves through bt[1] and compares what comes back with the expected
    // bytes or refusal.
    for (const auto& k : cas)
        EXPECT_EQ(TaperDansCellule(*w.G1, k.col, k.ligne, k.k.tape, champ(k.debut, k.largeur),
                                   [&] { QTest::mouseClick(w.bt[1], Qt::LeftButton); }),
                  k.k.attendu)
            << k.k.tape.toStdString();
}

// The cell beside "Contact" under the teams belongs to no field of the card:
// typed into, it takes nothing, so that nothing shows that a save would lose.
TEST_F(EcranClubs, UneCelluleSansChampNePrendPasDeFrappe)
{
    ecrireCartes({carte("Lions")});
    LesClubs& w = ouvrir();
    const QByteArray avant = registre();
    // No edit opens, the card stays unmodified and no message appears; the save and a new window
    // prove nothing of it was kept.
    taper(*w.G1, 6, 2, "U13");
    EXPECT_FALSE(w.G1->enEdition());
    EXPECT_EQ(w.G1->texte(6, 2), "");
    EXPECT_FALSE(w.CarteModifiee);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_EQ(registre(), avant);
    EXPECT_EQ(ouvrir().G1->texte(6, 2), "");
}

TEST_F(EcranClubs, EquipesParLaListeEtPaysParDoubleClic)
{
    ecrireCartes({carte("Lions")});
    LesClubs& w = ouvrir();
    // The team cell refuses a keystroke with a message that sends the user to the screens where
    // teams are renamed.
    clic(*w.G1, 6, 3);
    frappe(w.G1, u'a');
    EXPECT_FALSE(w.G1->enEdition());
    EXPECT_EQ(w.G1->texte(6, 3), "");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              "Vous ne pouvez pas modifier le nom d'une équipe ici." + CRLF + CRLF
                  + "Quittez ce module puis cliquez sur le bouton \"Modifier\" dans l'écran d'accueil ou sur le "
                    "bouton \"A > B\" dans le module principal puis modifez le nom de l'équipe concernée.");

    // The drop-down offers every team, group by group; the phase shown stays.
    GroupeCourant = 2;
    // Group 2 is opened first, so the test sees that filling the drop-down lists the teams of both
    // groups, eight in all, and still leaves group 2 current.
    OuvrirGroupe();
    w.RempliCombo(3);
    const QStringList equipes = w.G1->liste(6, 3);
    ASSERT_EQ(equipes.size(), 8);
    EXPECT_EQ(equipes.first(), "Équipe 1.1");
    EXPECT_EQ(equipes.last(), "Équipe 2.4");
    EXPECT_EQ(GroupeCourant, 2);

    // The flag is cleared first, so its value afterwards shows that the double click alone marked
    // the card.
    w.CarteModifiee = false;
    // A double click in column 3, row 6 writes the country into column 2 without opening an edit.
    doubleClic(*w.G1, 3, 6);
    EXPECT_EQ(w.G1->texte(2, 6), "France");
    EXPECT_FALSE(w.G1->enEdition());
    EXPECT_TRUE(w.CarteModifiee);
}

TEST_F(EcranClubs, LaCarteEstEnregistreeAvantLaSuivante)
{
    ecrireCartes({carte("Beta"), carte("Alpha")});
    LesClubs& w = ouvrir();
    // Sorted by name: Alpha (record 2) first; the stored card 1 is Beta.
    EXPECT_EQ(w.G2->texte(1, 1), "Alpha");
    // The list's second column holds the record number, so the first row shows record 2 while the
    // card shown is record 1, in row 2.
    EXPECT_EQ(w.G2->texte(2, 1), "2");
    EXPECT_EQ(w.NumeroClubAffiche, 1);
    EXPECT_EQ(w.G2->ligneActive(), 2);
    // The contact typed but not saved is written when another row of the list is clicked.
    taper(*w.G1, 3, 2, "Marie");
    clic(*w.G2, 1, 1);
    EXPECT_EQ(TexteUtile(lue(1).Contact), "Marie");
    EXPECT_EQ(w.NumeroClubAffiche, 2);
    EXPECT_EQ(w.G1->texte(2, 1), "Alpha");
    EXPECT_EQ(w.G1->texte(3, 2), "");

    // The name typed on the card follows in the list.
    taper(*w.G1, 2, 1, "Alpha club");
    EXPECT_EQ(w.G2->texte(1, 1), "Alpha club");

    // Adding a club keeps the changes of the card shown.
    taper(*w.G1, 3, 2, "Paul");
    // Opening the add panel and adding a club saves the card shown first, the name change
    // included; the new club then becomes the card shown.
    QTest::mouseClick(w.bt[0], Qt::LeftButton);
    taper(w.tx, "Gamma");
    QTest::keyClick(w.tx, Qt::Key_Return);
    EXPECT_EQ(TexteUtile(lue(2).Contact), "Paul");
    EXPECT_EQ(TexteUtile(lue(2).NomClub), "Alpha club");
    EXPECT_EQ(TexteUtile(lue(3).NomClub), "Gamma");
    EXPECT_EQ(w.NumeroClubAffiche, 3);
    EXPECT_EQ(w.G1->texte(3, 2), "");
}

TEST_F(EcranClubs, UneCarteMemoriseeInconnueMontreLaLigneActive)
{
    ecrireCartes({carte("Beta"), carte("Alpha")});
    // The remembered card 9 does not exist, so the window falls back to the first row of the list,
    // Alpha, record 2.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::ClubAffiche, 9); });
    LesClubs& w = ouvrir();
    EXPECT_EQ(w.G2->ligneActive(), 1);
    EXPECT_EQ(w.NumeroClubAffiche, 2);
    EXPECT_EQ(w.G1->texte(2, 1), "Alpha");
}

TEST_F(EcranClubs, LaFermetureRetientLaCarteEtPasseParLesVues)
{
    ecrireCartes({carte("Alpha"), carte("Beta")});
    LesClubs& w = ouvrir();
    clic(*w.G2, 1, 2);
    EXPECT_EQ(w.NumeroClubAffiche, 2);
    w.close();
    EXPECT_FALSE(w.isVisible());
    // The card shown is stored on close as an integer-tagged setting, and the next window opens on
    // it.
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::ClubAffiche), 2);
    EXPECT_EQ(c->parametresSurDisque()[Parametres::ClubAffiche].balise(), ValeurBalisee::TagEntier);

    LesClubs& w2 = ouvrir();
    EXPECT_EQ(w2.G1->texte(2, 1), "Beta");
    EXPECT_EQ(w2.G2->ligneActive(), 2);

    // The overview, then the staff panel: each close goes back one view.
    QTest::mouseClick(w2.Stat, Qt::LeftButton);
    ASSERT_TRUE(w2.G3->isVisible());
    EXPECT_EQ(w2.Stat->text(), "Retour aux fiches");
    QTest::mouseClick(w2.bt[12], Qt::LeftButton);
    ASSERT_TRUE(w2.CadE->isVisible());
    // bt[7] stays disabled while the staff panel is open and comes back when the panel closes.
    EXPECT_FALSE(w2.bt[7]->isEnabled());
    w2.close();
    EXPECT_TRUE(w2.isVisible());
    EXPECT_FALSE(w2.CadE->isVisible());
    EXPECT_TRUE(w2.G3->isVisible());
    EXPECT_TRUE(w2.bt[7]->isEnabled());
    w2.close();
    EXPECT_TRUE(w2.isVisible());
    EXPECT_FALSE(w2.G3->isVisible());
    EXPECT_TRUE(w2.G1->isVisible());
    EXPECT_EQ(w2.Stat->text(), "Listes diverses");
    w2.close();
    EXPECT_FALSE(w2.isVisible());
}

// Deleting asks first, with No as the default button; Yes removes the card shown and shows the one
// left, and deleting the last card empties the register and disables saving.
TEST_F(EcranClubs, SupprimerUnClub)
{
    ecrireCartes({carte("Alpha"), carte("Beta")});
    LesClubs& w = ouvrir();
    clic(*w.G2, 1, 2);
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    QTest::mouseClick(w.bt[3], Qt::LeftButton);
    const DialogueAffiche& q = DialoguesDuTest().dernier();
    EXPECT_EQ(q.titre, "Supprimer");
    EXPECT_EQ(q.texte, CRLF + "Attention, la suppression est immédiate et définitive.         " + CRLF + CRLF
                           + "Voulez vous vraiment Supprimer Beta ?   " + CRLF + CRLF);
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_EQ(registre().size(), 2 * 1334);

    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(w.bt[3], Qt::LeftButton);
    EXPECT_EQ(registre().size(), 1334);
    EXPECT_EQ(w.G2->nombreLignes(), 1);
    EXPECT_EQ(w.G1->texte(2, 1), "Alpha");
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(w.bt[3], Qt::LeftButton);
    EXPECT_EQ(registre().size(), 0);
    EXPECT_EQ(w.G2->nombreLignes(), 0);
    EXPECT_EQ(w.G1->texte(2, 1), "");
    EXPECT_FALSE(w.bt[1]->isEnabled());
}

TEST_F(EcranClubs, UneCompetitionVerrouillee)
{
    ecrireCartes({carte("Alpha")});
    // The lock is both set in the folder and flagged, so the window opens as for a locked
    // competition.
    PoserVerrou(c->dossier());
    CompetitionVerrouillee = true;
    LesClubs& w = ouvrir();
    // The card grid and the import button are disabled while saving stays enabled.
    EXPECT_TRUE(w.Bloq->isVisible());
    EXPECT_FALSE(w.G1->isEnabled());
    EXPECT_FALSE(w.bt[14]->isEnabled());
    EXPECT_TRUE(w.bt[1]->isEnabled());
    // The grid is disabled, so the text is set directly rather than typed.
    w.G1->definirTexte(3, 2, "Marie");
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    // Each save asks; No writes nothing and Yes writes.
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("VOULEZ-VOUS QUAND MEME MODIFIER"));
    EXPECT_EQ(TexteUtile(lue(1).Contact), "");
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_EQ(TexteUtile(lue(1).Contact), "Marie");
    CompetitionVerrouillee = false;
}

// Saving goes to this competition's register even when file 9 is open on another's, which keeps
// its one card.
TEST_F(EcranClubs, LeRegistreResteCeluiDeLaCompetition)
{
    ecrireCartes({carte("Alpha")});
    const QString autre = c->racine() + "/Autre~KVX";
    QDir().mkpath(autre);
    EcrireFichierJx(autre + "/LesClubs", EncoderEnregistrement(carte("Ailleurs")));
    LesClubs& w = ouvrir();
    // The letters window opens another competition's register as file 9.
    Fichiers::Ouvrir(NumeroFichier::Clubs, autre + "/LesClubs", FicheClub::Longueur);
    taper(*w.G1, 3, 2, "Marie");
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_EQ(TexteUtile(lue(1).Contact), "Marie");
    EXPECT_EQ(LireFichierJx(autre + "/LesClubs"), EncoderEnregistrement(carte("Ailleurs")));
}

// Right-clicking column 4, row 11 opens the address in column 2 and makes that cell active; spaces
// around it are trimmed and non-ASCII letters percent-encoded as UTF-8, while an address holding
// ?, &, a comma, a semicolon, an inner space, or no address, opens nothing.
TEST_F(EcranClubs, LeCourrielNOuvreQuUneAdresse)
{
    ecrireCartes({carte("Alpha")});
    LesClubs& w = ouvrir();
    ProgrammeMail mail;
    struct Cas
    {
        QString adresse;
        QString ouverte;   // empty: nothing opened
    };
    for (const Cas& k : {Cas{"club@exemple.fr", "mailto:club@exemple.fr"},
                         Cas{" club@exemple.fr ", "mailto:club@exemple.fr"},
                         Cas{"stéphane@exemple.fr", "mailto:st%C3%A9phane@exemple.fr"},
                         Cas{"a@b.fr?cc=x@y.fr", ""}, Cas{"a@b.fr&body=x", ""}, Cas{"a@b.fr, c@d.fr", ""},
                         Cas{"a@b.fr;c@d.fr", ""}, Cas{"a b@c.fr", ""}, Cas{"", ""}}) {
        mail.ouvertes.clear();
        w.G1->definirTexte(2, 11, k.adresse);
        clic(*w.G1, 4, 11, Qt::RightButton);
        EXPECT_EQ(QPoint(w.G1->colonneActive(), w.G1->ligneActive()), QPoint(2, 11));
        if (k.ouverte.isEmpty()) {
            EXPECT_TRUE(mail.ouvertes.isEmpty()) << k.adresse.toStdString();
        } else {
            ASSERT_EQ(mail.ouvertes.size(), 1) << k.adresse.toStdString();
            EXPECT_EQ(mail.ouvertes[0].toString(QUrl::FullyEncoded), k.ouverte);
        }
    }
}

TEST_F(EcranClubs, UneDateParLeCalendrier)
{
    ecrireCartes({carte("Alpha")});
    LesClubs& w = ouvrir();
    w.G1->definirTexte(2, 12, "15/06/2031");
    // The calendar opens on the month of the date in the cell, and clicking day 20 replaces only
    // the day.
    CalendrierEssai calendrier([](Cale& p) { CalendrierEssai::cliquerJour(p, 20); });
    doubleClic(*w.G1, 2, 12);
    ASSERT_EQ(calendrier.ouvertures, 1);
    EXPECT_EQ(calendrier.moisOuvert, 6);
    EXPECT_EQ(w.G1->texte(2, 12), "20/06/2031");
    // The picked date is written into the cell without an edit and marks the card modified, then
    // saved.
    EXPECT_FALSE(w.G1->enEdition());
    EXPECT_TRUE(w.CarteModifiee);
    QTest::mouseClick(w.bt[1], Qt::LeftButton);
    EXPECT_EQ(TexteUtile(lue(1).InviteLe), "20/06/2031");
}

// Each view sets its own print preference and grid: 23 for the card, 24 for the overview, 25 for
// the staff panel. Without the print window an information message appears; once it is installed
// the button opens it once and shows no message.
TEST_F(EcranClubs, ImprimerPrepareLaRemiseALImpression)
{
    ecrireCartes({carte("Alpha")});
    LesClubs& w = ouvrir();
    QTest::mouseClick(w.bt[4], Qt::LeftButton);
    EXPECT_EQ(NumPrefImpression, 23);
    EXPECT_EQ(TitreImpression1, "Essai");
    EXPECT_EQ(TitreImpression2, "Alpha");
    EXPECT_EQ(GrilleCourante.data(), w.G1);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Information);
    QTest::mouseClick(w.Stat, Qt::LeftButton);
    QTest::mouseClick(w.bt[4], Qt::LeftButton);
    EXPECT_EQ(NumPrefImpression, 24);
    EXPECT_EQ(GrilleCourante.data(), w.G3);
    QTest::mouseClick(w.bt[12], Qt::LeftButton);
    // With the print window installed, the button opens it on the hand-over.
    int ouvertures = 0;
    InstallerEcran("Imprit2", [&](QWidget*) {
        ++ouvertures;
        EXPECT_EQ(NumPrefImpression, 25);
        EXPECT_EQ(GrilleCourante.data(), w.G4);
    });
    DialoguesDuTest().viderJournal();
    QTest::mouseClick(w.bt[4], Qt::LeftButton);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    InstallerEcran("Imprit2", {});
    // The current grid is cleared so no later test sees this window's grid.
    GrilleCourante = nullptr;
}

// ---- The screens that open the register --------------------------------------------------------

class OuvertureClubs : public EcranJx
{
protected:
    void SetUp() override { InstallerEcransClubs(); }
    // Removes the installed register and calendar screens and clears the external-call flag, so
    // the next test starts with neither.
    void TearDown() override
    {
        InstallerEcran("LesClubs", {});
        InstallerEcran("Cale", {});
        ClubsAppelExterne = false;
        EcranJx::TearDown();
    }
};

TEST_F(OuvertureClubs, LeBouton27DeLaGrilleOuvreLeRegistreNonModal)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    ASSERT_TRUE(e.Bt[27]->isEnabled());
    // The flag is raised by hand; opening from the match grid clears it and gives a window that is
    // not modal.
    ClubsAppelExterne = true;
    declencher(e, "Bt_27");
    QPointer<LesClubs> w = LesClubsCharge();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_FALSE(ClubsAppelExterne);
    // A second click shows the same window.
    declencher(e, "Bt_27");
    // A second click shows the same window rather than another.
    EXPECT_EQ(LesClubsCharge(), w.data());
    // The register goes with the match grid.
    e.close();
    // Closing the match grid takes the register with it; the deferred deletions are run so the
    // QPointer is null if the window was deleted.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!w || !w->isVisible());
}

TEST_F(OuvertureClubs, LAccueilOuvreLeRegistreModal)
{
    creer(1, 2, 4);
    accueil = std::make_unique<frmForm>();
    accueil->show();
    QApplication::processEvents();
    // Selects the competition named Essai in the home screen's list before its buttons are used.
    for (int i = 0; i < accueil->fichier->count(); ++i)
        if (accueil->fichier->item(i)->text() == "Essai")
            accueil->SelectionnerCompetition(i);
    // While the modal register is open the external-call flag is raised and mailings are disabled;
    // the flag is cleared once the window closes.
    PendantLaFenetreModale<LesClubs> geste([](LesClubs& w) {
        EXPECT_TRUE(ClubsAppelExterne);
        EXPECT_TRUE(w.isModal());
        EXPECT_FALSE(w.bt[18]->isEnabled());
        w.close();
    });
    accueil->bt_Click(5);
    EXPECT_TRUE(geste.vue);
    EXPECT_FALSE(ClubsAppelExterne);
}

#include "test_lesclubs.moc"
