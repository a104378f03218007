// The windows that keep a copy of the club cards (the register opened from
// the match grid and from the main window, its overview, the letters
// window's recipients) and the windows that save cards meanwhile (the
// groups window's rename of a team, the register's own saves, deletions and
// imports): whichever saves last, both changes are in the card's bytes on
// the disk, and what was typed and not saved is kept or asked about.

#include "EssaiClubs.h"

#include "clubs/EcransClubs.h"
#include "core/DonneesModifiees.h"
#include "core/FichierSur.h"
#include "core/Textes.h"
#include "grids/EcransGrilles.h"
#include "grids/LesGroupes.h"
#include "home/frmForm.h"
#include "mail/LRelance.h"
#include "matchgrid/jx.h"
#include "platform/Ecrans.h"
#include "platform/TexteRiche.h"
#include "support/Declencher.h"
#include "support/DialoguesScriptes.h"
#include "support/FenetreModale.h"

#include <QComboBox>

#include <cerrno>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString QuestionCarte = QStringLiteral("Des modifications ont été effectuées.\r\n\r\nFichier des clubs engagés"
                                             "\r\n\r\nVoulez-vous enregistrer ces modifications ?");

// The cells of the card: the contact, the first team entered, the first
// member of staff, the personal telephone.
constexpr int ColContact = 3, LigneContact = 2;
constexpr int ColEquipe = 6, LigneEquipe = 3;
constexpr int ColTel = 2, LigneTel = 7;

} // namespace

class CopiesClubs : public EcranClubs
{
protected:
    std::unique_ptr<jx> grille;
    std::unique_ptr<frmForm> accueil;
    QByteArray carteA, carteB, carteC;

    void SetUp() override
    {
        EcranClubs::SetUp();
        InstallerEcransClubs();
        InstallerEcransGrilles();
        preparer();
    }
    void TearDown() override
    {
        fermerFenetres();
        for (const char* n : {"LesClubs", "Cale", "Arbitrage", "Effectifs", "Transf", "Ph_Libre", "LesGroupes", "perso",
                              "LRelance"})
            InstallerEcran(QString::fromLatin1(n), {});
        EcranClubs::TearDown();
    }

    void fermerFenetres()
    {
        if (LRelance* l = LettresExistantes()) {
            l->TexteModifie = false;
            delete l;
        }
        if (LesClubs* r = LesClubsCharge()) {
            r->CarteModifiee = false;
            delete r;
        }
        grille.reset();
        accueil.reset();
    }

    // A fresh competition of 2 groups of 4 teams, its three club cards (the
    // first lists "Équipe 1.2" and its coach), the match grid opened by the
    // main window.
    void preparer()
    {
        fermerFenetres();
        ReinitialiserEtatCompetition();
        c.reset();
        DescriptionEssai d;
        d.mode = 1;
        d.groupes = 2;
        d.equipes = 4;
        c = std::make_unique<CompetitionJx>(d);
        FicheClub a = carte(QStringLiteral("Club A"));
        a.EquipesEngagees[0] = QStringLiteral("Équipe 1.2");
        a.EquipesEngagees[1] = QStringLiteral("Équipe 2.3");
        a.Encadrement[0] = QStringLiteral("Paul");
        a.Verse = 12.5f;
        FicheClub b = carte(QStringLiteral("Club B"));
        b.EquipesEngagees[0] = QStringLiteral("Équipe 2.1");
        ecrireCartes({a, b, carte(QStringLiteral("Club C"))});
        carteA = registre().mid(0, FicheClub::Longueur);
        carteB = registre().mid(FicheClub::Longueur, FicheClub::Longueur);
        carteC = registre().mid(2 * FicheClub::Longueur, FicheClub::Longueur);

        grille = std::make_unique<jx>();
        accueil = std::make_unique<frmForm>();
        accueil->show();
        QApplication::processEvents();
        for (int i = 0; i < accueil->fichier->count(); ++i)
            if (accueil->fichier->item(i)->text() == QStringLiteral("Essai"))
                accueil->SelectionnerCompetition(i);
        accueil->bt_Click(1);
        ASSERT_TRUE(grille->isVisible());
        DialoguesDuTest().viderJournal();
    }

    static void activer(QWidget* w)
    {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
        QApplication::processEvents();
    }

    // The register of the match grid's button 27, on the card of Club A.
    LesClubs& registreDeLaGrille()
    {
        declencher(*grille, QStringLiteral("Bt_27"));
        LesClubs* r = LesClubsCharge();
        EXPECT_TRUE(r && r->isVisible() && !r->isModal());
        activer(r);
        EXPECT_EQ(r->NumeroClubAffiche, 1);
        return *r;
    }

    // « Renommer, changer de groupe » from the match grid: "Zulu" typed over
    // team 2 of group 1, then the window closed.
    void renommerDansLesGroupes()
    {
        PendantLaFenetreModale<LesGroupes> geste([](LesGroupes& g) {
            taper(*g.G1, 1, 2, QStringLiteral("Zulu"));
            g.close();
        });
        declencher(*grille, QStringLiteral("Bt_18"));
        ASSERT_TRUE(geste.vue);
        ASSERT_EQ(TexteUtile(c->enregistrement<LigneClassement>(QStringLiteral("CLASSE01"), 2).NomEquipe), "Zulu");
    }

    int questionsCarte() const
    {
        int n = 0;
        for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message))
            n += b.texte == QuestionCarte ? 1 : 0;
        return n;
    }

    // Card 1 on the disk: every byte as it was but the fields named.
    void carteAAttendue(const QString& equipe, const QString& contact, const QString& tel, const std::string& cas)
    {
        FicheClub a;
        DecoderEnregistrement(a, carteA);
        a.EquipesEngagees[0] = equipe;
        a.Contact = contact;
        a.TelPersonnel = tel;
        EXPECT_EQ(registre().mid(0, FicheClub::Longueur), FusionnerEnregistrement(FicheClub{}, a, carteA)) << cas;
        EXPECT_EQ(TexteUtile(lue(1).EquipesEngagees[0]), equipe) << cas;
        EXPECT_EQ(TexteUtile(lue(1).Contact), contact) << cas;
        EXPECT_EQ(registre().mid(FicheClub::Longueur), carteB + carteC) << cas;
    }
};

// The register opened from the match grid × the groups window's rename of a
// team its card lists, in every order, with a third window activated between
// or not: the card on the disk keeps "Zulu" and the contact typed; a contact
// typed and not saved is asked about before the card shows "Zulu".
TEST_F(CopiesClubs, LeRegistreDeLaGrilleEtLeRenommageDUneEquipe)
{
    enum class Ordre { RenommeeAvant, EnregistreeAvant, TapeeAvantOui, TapeeAvantNon };
    enum class Tiers { Aucune, Grille, Accueil };
    const struct
    {
        const char* nom;
        Ordre ordre;
    } ordres[] = {
        {"renommée puis contact tapé et enregistré", Ordre::RenommeeAvant},
        {"contact enregistré puis renommée", Ordre::EnregistreeAvant},
        {"contact tapé, renommée, Oui à la question", Ordre::TapeeAvantOui},
        {"contact tapé, renommée, Non à la question", Ordre::TapeeAvantNon},
    };
    const struct
    {
        const char* nom;
        Tiers tiers;
    } tiers[] = {{"", Tiers::Aucune}, {" ; la grille activée entre", Tiers::Grille},
                 {" ; l'accueil activé entre", Tiers::Accueil}};

    for (const auto& o : ordres) {
        for (const auto& t : tiers) {
            const std::string cas = std::string(o.nom) + t.nom;
            preparer();
            LesClubs& r = registreDeLaGrille();
            const QPointer<LesClubs> garde(&r);
            EXPECT_EQ(r.G1->texte(ColEquipe, LigneEquipe), "Équipe 1.2") << cas;

            if (o.ordre != Ordre::RenommeeAvant)
                taper(*r.G1, ColContact, LigneContact, QStringLiteral("Durand"));
            if (o.ordre == Ordre::EnregistreeAvant)
                QTest::mouseClick(r.bt[1], Qt::LeftButton);
            if (o.ordre == Ordre::TapeeAvantOui)
                DialoguesDuTest().prevoirReponse(Reponse::Oui);
            if (o.ordre == Ordre::TapeeAvantNon)
                DialoguesDuTest().prevoirReponse(Reponse::Non);

            renommerDansLesGroupes();
            if (t.tiers == Tiers::Grille)
                activer(grille.get());
            if (t.tiers == Tiers::Accueil)
                activer(accueil.get());
            ASSERT_TRUE(garde) << cas;
            activer(&r);

            // Back in the register: the card shows the team's new name, and
            // what was typed was asked about when it would have been lost.
            const bool question = o.ordre == Ordre::TapeeAvantOui || o.ordre == Ordre::TapeeAvantNon;
            EXPECT_EQ(questionsCarte(), question ? 1 : 0) << cas << DialoguesDuTest().resume().toStdString();
            EXPECT_EQ(r.G1->texte(ColEquipe, LigneEquipe), "Zulu") << cas;
            EXPECT_EQ(r.G1->texte(6, 4), "Équipe 2.3") << cas;
            if (o.ordre == Ordre::RenommeeAvant) {
                taper(*r.G1, ColContact, LigneContact, QStringLiteral("Durand"));
                QTest::mouseClick(r.bt[1], Qt::LeftButton);
            }
            const QString contact = o.ordre == Ordre::TapeeAvantNon ? QString() : QStringLiteral("Durand");
            EXPECT_EQ(r.G1->texte(ColContact, LigneContact), contact) << cas;
            carteAAttendue(QStringLiteral("Zulu"), contact, QString(), cas);

            // A later save of another field carries no old copy back.
            taper(*r.G1, ColTel, LigneTel, QStringLiteral("0102030405"));
            QTest::mouseClick(r.bt[1], Qt::LeftButton);
            carteAAttendue(QStringLiteral("Zulu"), contact, QStringLiteral("0102030405"), cas);
            EXPECT_FALSE(r.CarteModifiee) << cas;
        }
    }
}

// The register stays open on a card whose team another window renames; a
// value typed there is then saved by the list's move to another card, by
// the register's closing question, and by the main window's own register,
// which closes the grid's first: each time the new name stays.
TEST_F(CopiesClubs, LesAutresEnregistrementsDuRegistreGardentLeNouveauNom)
{
    const struct
    {
        const char* cas;
        std::function<void(LesClubs&)> enregistrer;
    } cas[] = {
        {"la liste passe à une autre fiche",
         [](LesClubs& r) { clic(*r.G2, 1, 2); }},
        {"la fermeture, Oui à sa question",
         [](LesClubs& r) {
             DialoguesDuTest().prevoirReponse(Reponse::Oui);
             r.close();
         }},
        {"le registre de l'accueil, Oui à la question de celui de la grille",
         [this](LesClubs&) {
             DialoguesDuTest().prevoirReponse(Reponse::Oui);
             PendantLaFenetreModale<LesClubs> geste([](LesClubs& m) {
                 EXPECT_TRUE(m.isModal());
                 // It shows the card as both windows left it, and saves
                 // another field of it.
                 EXPECT_EQ(m.G1->texte(ColEquipe, LigneEquipe), "Zulu");
                 EXPECT_EQ(m.G1->texte(ColContact, LigneContact), "Durand");
                 taper(*m.G1, ColTel, LigneTel, QStringLiteral("0102030405"));
                 QTest::mouseClick(m.bt[1], Qt::LeftButton);
                 m.close();
             });
             accueil->bt_Click(5);
             EXPECT_TRUE(geste.vue);
         }},
    };
    for (const auto& k : cas) {
        preparer();
        LesClubs& r = registreDeLaGrille();
        taper(*r.G1, ColContact, LigneContact, QStringLiteral("Durand"));
        // The register is not activated again: its card still shows the old
        // name when its value is saved.
        renommerDansLesGroupes();
        k.enregistrer(r);
        const bool accueilOuvert = std::string(k.cas).find("accueil") != std::string::npos;
        carteAAttendue(QStringLiteral("Zulu"), QStringLiteral("Durand"),
                       accueilOuvert ? QStringLiteral("0102030405") : QString(), k.cas);
        EXPECT_EQ(questionsCarte(), std::string(k.cas).find("Oui") != std::string::npos ? 1 : 0) << k.cas;
    }
}

// The register's import writes whole cards of another competition: a club
// of another name is added; the card shown keeps what was typed there and
// the team another window renamed.
TEST_F(CopiesClubs, LImportGardeLaFicheMontreeEtLeNouveauNom)
{
    const QString autre = c->racine() + QStringLiteral("/Saison 2030~KVX");
    QDir().mkpath(autre);
    EcrireFichierJx(autre + QStringLiteral("/LesClubs"), EncoderEnregistrement(carte(QStringLiteral("Club D"))));
    LesClubs& r = registreDeLaGrille();
    taper(*r.G1, ColContact, LigneContact, QStringLiteral("Durand"));
    renommerDansLesGroupes();
    // The register is behind the disk: the import panel's button asks
    // about the card first, and Yes saves it into the card as it is now.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(r.bt[14], Qt::LeftButton);
    ASSERT_TRUE(r.CadI->isVisible());
    EXPECT_EQ(questionsCarte(), 1);
    EXPECT_EQ(r.G1->texte(ColEquipe, LigneEquipe), "Zulu");
    const QList<QListWidgetItem*> comp = r.LT->findItems(QStringLiteral("Saison 2030"), Qt::MatchExactly);
    ASSERT_EQ(comp.size(), 1);
    QTest::mouseClick(r.LT->viewport(), Qt::LeftButton, Qt::NoModifier, r.LT->visualItemRect(comp[0]).center());
    ASSERT_EQ(r.LF->count(), 1);
    QTest::mouseClick(r.LF->viewport(), Qt::LeftButton, Qt::NoModifier, r.LF->visualItemRect(r.LF->item(0)).center());
    QTest::mouseClick(r.bt[15], Qt::LeftButton);
    ASSERT_EQ(registre().size(), 4 * FicheClub::Longueur);
    EXPECT_EQ(registre().mid(3 * FicheClub::Longueur), EncoderEnregistrement(carte(QStringLiteral("Club D"))));
    FicheClub a;
    DecoderEnregistrement(a, carteA);
    a.EquipesEngagees[0] = QStringLiteral("Zulu");
    a.Contact = QStringLiteral("Durand");
    EXPECT_EQ(registre().mid(0, FicheClub::Longueur), FusionnerEnregistrement(FicheClub{}, a, carteA));
    EXPECT_EQ(r.G1->texte(ColEquipe, LigneEquipe), "Zulu");
    EXPECT_EQ(r.G2->nombreLignes(), 4);
}

// The overview is read from the cards when it opens, and again when a card
// changed meanwhile: the register activated shows the card as saved.
TEST_F(CopiesClubs, LApercuEtLEncadrementSuiventLesFiches)
{
    LesClubs& r = registreDeLaGrille();
    QTest::mouseClick(r.Stat, Qt::LeftButton);
    ASSERT_EQ(r.vue(), LesClubs::Vue::Apercu);
    QTest::mouseClick(r.bt[12], Qt::LeftButton);
    ASSERT_EQ(r.vue(), LesClubs::Vue::Encadrement);
    EXPECT_EQ(r.G4->nombreLignes(), 1);
    EXPECT_EQ(r.G3->texte(2, 1), "");

    // Another window saves card 2, through the data files, as the register
    // saves it: a contact and a member of staff.
    activer(grille.get());
    {
        RegistreClubs autre;
        FicheClub b = autre.lire(2);
        b.Contact = QStringLiteral("Martin");
        b.Encadrement[0] = QStringLiteral("Jean");
        autre.ecrire(2, b);
    }
    activer(&r);
    EXPECT_EQ(r.vue(), LesClubs::Vue::Encadrement);
    EXPECT_EQ(r.G3->texte(1, 2), "Club B");
    EXPECT_EQ(r.G3->texte(2, 2), "Martin");
    EXPECT_EQ(r.G4->nombreLignes(), 2);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

// The letters window opened from the register lists the clubs with the
// number of their cards; the register deletes a club, renames another,
// imports none: the recipients chosen stay the same clubs, by their new
// numbers, once the letters window is activated or its grid clicked.
TEST_F(CopiesClubs, LesDestinatairesDesLettresSuiventLeRegistre)
{
    InstallerLettres();
    QDir().mkpath(c->racine() + QStringLiteral("/Mailing"));
    {
        TexteRiche t;
        t.definirTexte(QStringLiteral("Cher <nom du club>"));
        t.enregistrerFichier(c->racine() + QStringLiteral("/Mailing/Relance.RTF"));
    }
    LesClubs& r = registreDeLaGrille();
    QTest::mouseClick(r.bt[18], Qt::LeftButton);
    LRelance* l = LettresExistantes();
    ASSERT_TRUE(l && l->isVisible());
    auto clubs = [&] {
        QStringList n;
        for (int i = 1; i <= l->l->nombreLignes(); ++i)
            n << l->l->texte(1, i) + u'/' + l->l->texte(3, i);
        return n;
    };
    auto choisis = [&] {
        QStringList n;
        for (int i : l->l->lignesSelectionnees())
            n << l->l->texte(1, i);
        return n;
    };
    auto cliquerLigne = [&](int ligne) {
        QWidget* vue = l->l->viewport();
        QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier,
                          vue->mapFrom(l->l, l->l->rectangleCellule(1, ligne).center()));
    };
    ASSERT_EQ(clubs(), (QStringList{"Club A/1", "Club B/2", "Club C/3"}));
    activer(l);
    const int modele = l->Modeles->findText(QStringLiteral("Relance"));
    ASSERT_GE(modele, 0);
    l->Modeles->setCurrentIndex(modele);
    emit l->Modeles->activated(modele);
    QTest::mouseClick(l->BtR[2], Qt::LeftButton);
    ASSERT_TRUE(l->CadJ->isVisible());
    cliquerLigne(3);
    ASSERT_EQ(choisis(), QStringList{"Club C"});

    // Club B deleted in the register.
    activer(&r);
    clic(*r.G2, 1, 2);
    ASSERT_EQ(r.NumeroClubAffiche, 2);
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(r.bt[3], Qt::LeftButton);
    ASSERT_EQ(registre().size(), 2 * FicheClub::Longueur);
    activer(grille.get());
    activer(l);
    EXPECT_EQ(clubs(), (QStringList{"Club A/1", "Club C/2"}));
    EXPECT_EQ(choisis(), QStringList{"Club C"});
    EXPECT_EQ(l->NbDestinataires, 1);

    // Club A renamed and saved in the register: a click on the letters'
    // grid (its window not activated) finds the list as the cards are.
    activer(&r);
    clic(*r.G2, 1, 1);
    taper(*r.G1, 2, 1, QStringLiteral("Club Alpha"));
    QTest::mouseClick(r.bt[1], Qt::LeftButton);
    ASSERT_EQ(TexteUtile(lue(1).NomClub), "Club Alpha");
    cliquerLigne(1);
    EXPECT_EQ(clubs(), (QStringList{"Club Alpha/1", "Club C/2"}));
    EXPECT_EQ(choisis(), (QStringList{"Club Alpha", "Club C"}));
    EXPECT_EQ(l->NbDestinataires, 2);
}

// Another window deletes a card while the register holds a contact typed on
// a later card and not saved: the save follows its card, now one place
// higher, and the card now at its old place keeps every byte; the card
// deleted itself is written nowhere, and the register says so and keeps
// what was typed.
TEST_F(CopiesClubs, UneFicheSeRetrouveParSonClubApresUneSuppression)
{
    for (const bool elleMeme : {false, true}) {
        SCOPED_TRACE(elleMeme ? "la fiche montrée supprimée" : "une fiche avant elle supprimée");
        preparer();
        LesClubs& r = registreDeLaGrille();
        clic(*r.G2, 1, 2);
        ASSERT_EQ(r.NumeroClubAffiche, 2);
        taper(*r.G1, ColContact, LigneContact, QStringLiteral("Durand"));
        {
            RegistreClubs autre;
            autre.supprimer(elleMeme ? 2 : 1);
        }
        DialoguesDuTest().viderJournal();
        QTest::mouseClick(r.bt[1], Qt::LeftButton);
        if (!elleMeme) {
            EXPECT_EQ(TexteUtile(lue(1).NomClub), "Club B");
            EXPECT_EQ(TexteUtile(lue(1).Contact), "Durand");
            EXPECT_EQ(registre().mid(FicheClub::Longueur), carteC);
            EXPECT_FALSE(r.CarteModifiee);
        } else {
            EXPECT_EQ(registre(), carteA + carteC);
            bool dit = false;
            for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message))
                dit = dit || b.texte.contains("n'existe plus");
            EXPECT_TRUE(dit) << DialoguesDuTest().resume().toStdString();
            EXPECT_EQ(r.G1->texte(ColContact, LigneContact), "Durand");
            EXPECT_TRUE(r.CarteModifiee);
        }
    }
}

// A contact typed and not saved when another window's save reaches the
// register, and the disk refusing the register's own save: the register
// says so and keeps the contact typed, still to be saved, rather than
// showing the card again without it.
TEST_F(CopiesClubs, UnEnregistrementRefuseAuRetourGardeLaFicheTapee)
{
    LesClubs& r = registreDeLaGrille();
    taper(*r.G1, ColContact, LigneContact, QStringLiteral("Durand"));
    renommerDansLesGroupes();
    FichierSur::PanneSimulee = [](const QString& chemin) {
        return chemin.endsWith(QStringLiteral("LesClubs"), Qt::CaseInsensitive) ? ENOSPC : 0;
    };
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    activer(&r);
    FichierSur::PanneSimulee = nullptr;
    EXPECT_EQ(questionsCarte(), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(r.G1->texte(ColContact, LigneContact), "Durand");
    EXPECT_TRUE(r.CarteModifiee);
    // Writes allowed again, the register saves it, with the new name.
    QTest::mouseClick(r.bt[1], Qt::LeftButton);
    carteAAttendue(QStringLiteral("Zulu"), QStringLiteral("Durand"), QString(), "après la panne");
}

// Two cards of one club: the register holds a contact typed on the first
// one when another window deletes a card before them (the save follows the
// first one, and the second keeps every byte), or deletes the second one
// (nothing tells which one is left: nothing written, the register says so
// and keeps the contact typed).
TEST_F(CopiesClubs, DeuxFichesDUnMemeClubNeSeConfondentJamais)
{
    for (const bool laSeconde : {false, true}) {
        SCOPED_TRACE(laSeconde ? "la seconde supprimée" : "une fiche avant elles supprimée");
        preparer();
        FicheClub b2 = carte(QStringLiteral("Club B"));
        b2.Contact = QStringLiteral("Second");
        ecrireCartes({carte(QStringLiteral("Club A")), carte(QStringLiteral("Club B")), b2, carte(QStringLiteral("Club C"))});
        const QByteArray avant = registre();
        LesClubs& r = registreDeLaGrille();
        int ligne = 0;
        for (int k = 1; k <= r.G2->nombreLignes(); ++k)
            if (r.G2->texte(2, k) == QStringLiteral("2"))
                ligne = k;
        ASSERT_GT(ligne, 0);
        clic(*r.G2, 1, ligne);
        ASSERT_EQ(r.NumeroClubAffiche, 2);
        taper(*r.G1, ColContact, LigneContact, QStringLiteral("Durand"));
        {
            RegistreClubs autre;
            autre.supprimer(laSeconde ? 3 : 1);
        }
        const QByteArray apresSuppression = registre();
        DialoguesDuTest().viderJournal();
        QTest::mouseClick(r.bt[1], Qt::LeftButton);
        if (!laSeconde) {
            EXPECT_EQ(TexteUtile(lue(1).NomClub), "Club B");
            EXPECT_EQ(TexteUtile(lue(1).Contact), "Durand");
            EXPECT_EQ(registre().mid(FicheClub::Longueur), avant.mid(2 * FicheClub::Longueur));
            EXPECT_FALSE(r.CarteModifiee);
        } else {
            EXPECT_EQ(registre(), apresSuppression);
            bool dit = false;
            for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message))
                dit = dit || b.texte.contains("ne se distingue plus");
            EXPECT_TRUE(dit) << DialoguesDuTest().resume().toStdString();
            EXPECT_EQ(r.G1->texte(ColContact, LigneContact), "Durand");
            EXPECT_TRUE(r.CarteModifiee);
        }
    }
}
