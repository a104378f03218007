// The main window: the list of competitions, opening, the lock, the keys,
// the club name and the shut-down, driven as a user drives them.

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "home/Accueil.h"
#include "home/frmForm.h"
#include "matchgrid/jx.h"
#include "platform/ListeDossiers.h"
#include "support/CompetitionEssai.h"
#include "support/EtapesSautees.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The exact box that each locked button raises, with CRLF breaks and three of them at the end.
QString messageVerrou()
{
    return CRLF + QStringLiteral("Cette compétition est en mode \"Consultation uniquement\" et vous ne pouvez donc rien "
                                 "modifier.")
           + CRLF + CRLF
           + QStringLiteral("Pour déverrouiller cette compétition, décochez la case \"Verrouillage de cette compétition\".")
           + CRLF + CRLF + CRLF;
}

} // namespace

// Folders ending in ~KVX, in any case, are listed without the suffix. Gamma has no suffix and is
// not listed, hence 2.
TEST(Accueil, ListeLesDossiersDeCompetitionEtOuvreCeluiQuOnChoisit)
{
    Installation i;
    i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.creerCompetition(QStringLiteral("beta~kvx"));
    QDir().mkpath(i.dansCompetitions(QStringLiteral("Gamma")));
    i.demarrer();
    auto f = i.ouvrirFenetre();

    EXPECT_EQ(Entrees(f->fichier), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(NbCompetitionsListe, 2);
    EXPECT_TRUE(f->fichier->isEnabled());
    // Nothing chosen before: the first one is opened at start.
    EXPECT_EQ(DossierCompetition, QStringLiteral("Alpha~KVX"));
    EXPECT_EQ(f->nombreOuvertures(), 1);
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Points));

    // One click on "beta": opened once, its real folder found.
    CliquerEntree(f->fichier, 1);
    EXPECT_EQ(f->nombreOuvertures(), 2);
    EXPECT_EQ(DossierCompetition, QStringLiteral("beta~KVX"));
    EXPECT_EQ(NomCompetition, QStringLiteral("beta"));
    EXPECT_EQ(CheminCompetition, i.dansCompetitions(QStringLiteral("beta~kvx")));
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Points), i.dansCompetitions(QStringLiteral("beta~kvx/Points.XKV")));
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::JoueursButeurs));
    EXPECT_EQ(f->TxS->text(), QStringLiteral("beta"));

    // A click on the entry already selected opens it again, once.
    CliquerEntree(f->fichier, 1);
    EXPECT_EQ(f->nombreOuvertures(), 3);
    // The arrow keys move the selection: one opening per key.
    f->fichier->setFocus();
    // Up moves the selection to Alpha and opens it. The saved competition below is still beta, so
    // a key opening does not overwrite it.
    Touche(f->fichier, Qt::Key_Up);
    EXPECT_EQ(f->nombreOuvertures(), 4);
    EXPECT_EQ(DossierCompetition, QStringLiteral("Alpha~KVX"));
    // The release of the mouse keeps the competition for the next start.
    EXPECT_EQ(TexteUtile(TamponPreferences.Texte(3)), QStringLiteral("beta"));
    // None of these gestures raises a message box.
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
}

TEST(Accueil, UnDossierNommeSeulementKvxDisparaitAuListageSuivant)
{
    Installation i;
    i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.demarrer();
    auto f = i.ouvrirFenetre();
    // A folder named only "~KVX" has an empty competition name. It is removed at the next listing
    // even though it holds a file.
    const QString debris = i.dansCompetitions(QStringLiteral("~KVX"));
    EcrireFichier(debris + QStringLiteral("/CLASSE01"), "x");

    f->DirChange();
    EXPECT_FALSE(QFileInfo::exists(debris));
    EXPECT_EQ(Entrees(f->fichier), QStringList{QStringLiteral("Alpha")});
    // The program preferences are still open and written.
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Preferences));
    EXPECT_EQ(TexteUtile(TamponPreferences.Texte(2)), i.competitions());
    // Record 1 is read back from the file, proving the folder was written to disk and is not only
    // in the buffer.
    Fichiers::Lire(NumeroFichier::Preferences, 1, TamponPreferences);
    EXPECT_EQ(TexteUtile(TamponPreferences.Texte(2)), i.competitions());
}

TEST(Accueil, AuDemarrageLaDerniereCompetitionEstChoisieSansEgardALaCasse)
{
    struct Cas
    {
        QString derniere;
        QString ouverte;
    };
    // Matching of the last competition ignores case and surrounding spaces. An unknown name falls
    // back to the first competition listed, Alpha. Each case opens exactly once.
    for (const Cas& c : {Cas{QStringLiteral("BETA"), QStringLiteral("beta~KVX")},
                         Cas{QStringLiteral("  beta "), QStringLiteral("beta~KVX")},
                         Cas{QStringLiteral("Delta"), QStringLiteral("Alpha~KVX")}}) {
        // A fresh Installation for each case, so no state carries over from the previous loop.
        Installation i;
        i.creerCompetition(QStringLiteral("Alpha~KVX"));
        i.creerCompetition(QStringLiteral("beta~kvx"));
        i.demarrer();
        // Written after start-up and before the window opens, since the window reads it as it
        // opens.
        TamponPreferences.Texte(3) = c.derniere;
        Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences);
        auto f = i.ouvrirFenetre();
        EXPECT_EQ(DossierCompetition, c.ouverte) << c.derniere.toStdString();
        EXPECT_EQ(f->nombreOuvertures(), 1);
    }
}

// An empty competitions folder: the list is disabled and nothing is opened.
TEST(Accueil, UnDossierSansCompetitionNOuvreRienEtDesactiveLaListe)
{
    Installation i;
    i.demarrer();
    auto f = i.ouvrirFenetre();
    EXPECT_EQ(f->fichier->count(), 0);
    EXPECT_FALSE(f->fichier->isEnabled());
    EXPECT_EQ(f->nombreOuvertures(), 0);
    EXPECT_TRUE(DossierCompetition.isEmpty());

    // "Ouvrir" on the empty list: the box, and no match grid.
    Cliquer(f->bt[1]);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche& b = DialoguesDuTest().dernier();
    EXPECT_EQ(b.texte, QStringLiteral("Sélectionnez ou créez un Tournoi svp. "));
    EXPECT_EQ(b.titre, QStringLiteral("OUVRIR"));
    EXPECT_EQ(b.icone, Icone::Exclamation);
    // The box comes with exactly one beep, and the grid stays hidden.
    EXPECT_EQ(DialoguesDuTest().bips(), 1);
    EXPECT_FALSE(LeJx().isVisible());
    EXPECT_EQ(f->nombreOuvertures(), 0);

    // "Les Clubs": its own box with the help button.
    Cliquer(f->bt[5]);
    // The clubs box opens help topic 85, and its default button is 1.
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 85);
    EXPECT_EQ(DialoguesDuTest().dernier().boutonParDefaut, 1);   // "Aide"
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(CRLF + QStringLiteral("Les clubs sont attachés")));
}

TEST(Accueil, LeDossierDeDepartEstLeDernierDossierOuvertOuSonParent)
{
    Installation i;
    i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.creerCompetition(QStringLiteral("Autre/Delta~KVX"));
    i.demarrer();
    struct Cas
    {
        QString depart;
        QString liste;
    };
    // One Installation serves all three cases, but each case opens a new window, and the previous
    // one is destroyed when f is replaced.
    for (const Cas& c : {Cas{i.dansCompetitions(QStringLiteral("Autre")), i.dansCompetitions(QStringLiteral("Autre"))},
                         // A start folder that is a competition: its parent.
                         Cas{i.dansCompetitions(QStringLiteral("Autre/Delta~KVX")), i.dansCompetitions(QStringLiteral("Autre"))},
                         // A folder that went away: the folder the program was started in.
                         Cas{i.dansCompetitions(QStringLiteral("Parti")), i.competitions()}}) {
        TamponPreferences.Dossier(2) = c.depart;
        Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences);
        // Reset before each window, so that the fallback case sees the competitions folder as the
        // start folder.
        DossierCourant = i.competitions();
        auto f = i.ouvrirFenetre();
        EXPECT_EQ(f->dirdirs->path(), c.liste) << c.depart.toStdString();
        EXPECT_EQ(DossierCourant, c.liste);
    }
}

TEST(Accueil, LesDossiersSOuvrentDUnSeulClicEtGardentLeurCasse)
{
    Installation i;
    i.creerCompetition(QStringLiteral("Saison 2024/Coupe d'Été~KVX"));
    QDir().mkpath(i.dansCompetitions(QStringLiteral(".cache")));
    i.demarrer();
    auto f = i.ouvrirFenetre();
    // A hidden folder such as .cache is left out of the subfolders.
    EXPECT_EQ(f->dirdirs->sousDossiers(), QStringList{i.dansCompetitions(QStringLiteral("Saison 2024"))});

    // Counting from the end, the test expects the only subfolder on the last row and the folder
    // above the current one two rows before it.
    const int ligne = f->dirdirs->count() - 1;
    Cliquer(f->dirdirs->viewport(), f->dirdirs->visualItemRect(f->dirdirs->item(ligne)).center());
    EXPECT_EQ(f->dirdirs->path(), i.dansCompetitions(QStringLiteral("Saison 2024")));
    EXPECT_EQ(DossierCourant, i.dansCompetitions(QStringLiteral("Saison 2024")));
    // A single click enters the subfolder and opens the competition inside, its name keeping its
    // accents and case.
    EXPECT_EQ(Entrees(f->fichier), QStringList{QStringLiteral("Coupe d'Été")});
    EXPECT_EQ(DossierCompetition, QStringLiteral("Coupe d'Été~KVX"));
    EXPECT_EQ(f->nombreOuvertures(), 1);

    // The ancestor just above: one click goes back up.
    const int parent = f->dirdirs->count() - 3;
    Cliquer(f->dirdirs->viewport(), f->dirdirs->visualItemRect(f->dirdirs->item(parent)).center());
    EXPECT_EQ(f->dirdirs->path(), i.competitions());
}

TEST(Accueil, LeVerrouSePoseSEnleveEtSurvitALaFermeture)
{
    Installation i;
    const QString alpha = i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.demarrer();
    {
        auto f = i.ouvrirFenetre();
        EXPECT_FALSE(f->Bloq->isVisibleTo(f.get()));
        // A check box takes a click on its box or its caption.
        Cliquer(f->ChkBloq, QPoint(6, f->ChkBloq->height() / 2));
        EXPECT_TRUE(f->ChkBloq->isChecked());
        EXPECT_TRUE(f->ChkBloq->font().bold());
        EXPECT_TRUE(f->Bloq->isVisibleTo(f.get()));
        EXPECT_EQ(f->Bloq->text(), QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info) "));
        EXPECT_TRUE(BandeauVerrouLisible(f->Bloq));
        EXPECT_TRUE(CompetitionVerrouillee);
        // The lock is also written into the competition folder, which is why it outlasts the
        // restart below.
        EXPECT_TRUE(DossierVerrouille(alpha));

        // "Gérer" and "Modifier" refuse.
        for (int b : {3, 4}) {
            DialoguesDuTest().viderJournal();
            Cliquer(f->bt[b]);
            ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
            EXPECT_EQ(DialoguesDuTest().dernier().texte, messageVerrou());
            EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
            EXPECT_EQ(DialoguesDuTest().dernier().titre, TitreProgramme);
        }
        // bt[3] was refused, so CadCop never appears.
        EXPECT_FALSE(f->CadCop->isVisibleTo(f.get()));
        // The banner opens the topic about the lock.
        Cliquer(f->Bloq);
        EXPECT_EQ(DialoguesDuTest().dernier().genre, GenreDialogue::Aide);
        EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 200);
        f->close();
    }
    // Closing and starting again: still locked.
    Fichiers::FermerTout();
    i.demarrer();
    {
        auto f = i.ouvrirFenetre();
        EXPECT_TRUE(f->ChkBloq->isChecked());
        EXPECT_TRUE(f->Bloq->isVisibleTo(f.get()));
        EXPECT_TRUE(CompetitionVerrouillee);

        Cliquer(f->ChkBloq, QPoint(6, f->ChkBloq->height() / 2));
        EXPECT_FALSE(f->ChkBloq->isChecked());
        EXPECT_FALSE(f->ChkBloq->font().bold());
        EXPECT_FALSE(f->Bloq->isVisibleTo(f.get()));
        EXPECT_FALSE(CompetitionVerrouillee);
        // Unlocking removes the marker file, and bt[3] then shows CadCop with no box.
        EXPECT_FALSE(QFileInfo::exists(alpha + u'/' + NomFichierVerrou));
        DialoguesDuTest().viderJournal();
        Cliquer(f->bt[3]);
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
        EXPECT_TRUE(f->CadCop->isVisibleTo(f.get()));
    }
}

TEST(Accueil, LeNomDuClubGardeQuatreVingtsCaracteresDansLesPreferences)
{
    Installation i;
    i.demarrer();
    auto f = i.ouvrirFenetre();
    EXPECT_EQ(f->logo->text(), QStringLiteral("Club non défini, cliquez ici svp"));

    // The 90-character name is longer than the 80 characters the preferences keep.
    const QString nom = QStringLiteral("Entente sportive de Saint-Étienne-de-Montluc ") + QString(45, u'x');
    ASSERT_EQ(nom.size(), 90);
    // The input box is answered ahead with the name. Its default text is the label's current text.
    DialoguesDuTest().prevoirSaisie(nom);
    Cliquer(f->logo);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Saisie), 1);
    const DialogueAffiche& s = DialoguesDuTest().dernier();
    EXPECT_EQ(s.texte, CRLF + QStringLiteral("Tapez le nom du club Svp. ") + CRLF);
    EXPECT_EQ(s.titre, QStringLiteral("Tournois"));
    EXPECT_EQ(s.defaut, QStringLiteral("Club non défini, cliquez ici svp"));
    EXPECT_EQ(f->logo->text(), nom);

    const QByteArray pref = LireFichier(i.programme() + QStringLiteral("/Pelmaradine.XKV"));
    // The preferences file is 1360 bytes, with the club name in 80 Windows-1252 bytes at offset
    // 20. The label keeps all 90 characters, while the file keeps only the first 80.
    ASSERT_EQ(pref.size(), 1360);
    EXPECT_EQ(pref.mid(20, 80), VersWindows1252(nom.left(80)));

    // Cancel and an empty answer change nothing.
    DialoguesDuTest().prevoirAnnulationSaisie();
    Cliquer(f->logo);
    DialoguesDuTest().prevoirSaisie(QString());
    Cliquer(f->logo);
    EXPECT_EQ(f->logo->text(), nom);
    EXPECT_EQ(LireFichier(i.programme() + QStringLiteral("/Pelmaradine.XKV")).mid(20, 80), VersWindows1252(nom.left(80)));
}

TEST(Accueil, OuvrirMontreLaGrilleEtSaFermetureRouvreLaCompetition)
{
    EtapesSauteesAttendues attendues;
    Installation i;
    i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.creerCompetition(QStringLiteral("beta~kvx"));
    i.demarrer();
    auto f = i.ouvrirFenetre();
    CliquerEntree(f->fichier, 1);
    const int avant = f->nombreOuvertures();

    // Ouvrir counts one more opening, then shows the match grid titled with the competition and
    // its mode.
    Cliquer(f->bt[1]);
    EXPECT_EQ(f->nombreOuvertures(), avant + 1);
    ASSERT_TRUE(LeJx().isVisible());
    EXPECT_EQ(LeJx().windowTitle(), QStringLiteral("Compétition : beta     Mode : Tournoi classique"));
    EXPECT_EQ(TexteUtile(TamponPreferences.Dossier(2)), i.competitions());

    // Meanwhile the files of another competition were opened.
    DossierCompetition = QStringLiteral("beta~KVX");
    Fichiers::FermerTout();
    Fichiers::Ouvrir(NumeroFichier::Preferences, i.programme() + QStringLiteral("/Pelmaradine.XKV"), 1360);
    LeJx().close();
    EXPECT_FALSE(LeJx().isVisible());
    EXPECT_EQ(f->nombreOuvertures(), avant + 2);
    EXPECT_EQ(f->fichier->currentRow(), 1);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Points), i.dansCompetitions(QStringLiteral("beta~kvx/Points.XKV")));

    // A double click and Enter act as "Ouvrir".
    Touche(f->fichier, Qt::Key_Return);
    EXPECT_TRUE(LeJx().isVisible());
    LeJx().close();
}

TEST(Accueil, LesTouchesDeLaFenetre)
{
    Installation i;
    i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.demarrer();
    auto f = i.ouvrirFenetre();
    // F1 on the list opens help topic 4. bt[2] opens help as well.
    Touche(f->fichier, Qt::Key_F1);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Aide), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 4);
    Cliquer(f->bt[2]);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Aide), 2);
    // Ctrl+F12 alone is the stopwatch's, not the reset.
    Touche(f->fichier, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST(Accueil, CtrlMajF12RemetLesParametresEtLesGroupesEnMatchsAller)
{
    Installation i;
    // Groups of 4 teams played over two legs: 12 matches each.
    const QString alpha = i.creerCompetition(QStringLiteral("Alpha~KVX"), 12);
    i.demarrer();
    auto f = i.ouvrirFenetre();
    ASSERT_EQ(DossierCompetition, QStringLiteral("Alpha~KVX"));
    ASSERT_TRUE(QFileInfo::exists(alpha + QStringLiteral("/Agencement du Tournoi")));
    TamponParametres.fixerEntier(Parametres::AllerRetour, 1);
    // What describes match files already written: no third-place match,
    // cup stages in two legs, a level without semi-finals.
    TamponParametres.fixerEntier(Parametres::MatchTroisiemePlace, 0);
    TamponParametres.fixerEntier(Parametres::AllerRetourTour + 3, 1);
    TamponParametres.fixerEntier(Parametres::AllerRetourTour + 4, 1);
    TamponParametres.fixerEntier(Parametres::DemiFinaleNiveau + 1, 0);
    TamponParametres.fixerEntier(Parametres::NulsInterdits, 1);
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    // The modified bytes are kept, to check both that Cancel leaves the file alone and that Ok
    // keeps them as PARA.ANC.
    const QByteArray paraModifie = LireFichier(alpha + QStringLiteral("/Para.XKV"));
    // The lock is set so the test can check that the reset removes it.
    PoserVerrou(alpha);

    // Cancel changes nothing.
    DialoguesDuTest().prevoirReponse(Reponse::Annuler);
    Touche(f->fichier, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    const DialogueAffiche q = DialoguesDuTest().dernier();
    EXPECT_EQ(q.texte, CRLF + QStringLiteral("Les paramètres de la compétition \"Alpha\" vont être réinitialisés.") + CRLF
                           + QStringLiteral("(Y compris les paramètres de calcul du classement général)") + CRLF + CRLF
                           + QStringLiteral("Les matchs retour et leurs résultats seront supprimés : chaque groupe "
                                            "joué en aller-retour ne gardera que ses matchs aller.")
                           + CRLF + CRLF
                           + QStringLiteral("Il faudra donc vérifier et éventuellement réajuster vos paramètres.") + CRLF
                           + CRLF);
    EXPECT_EQ(q.boutons, Boutons::OkAnnuler);
    EXPECT_EQ(q.icone, Icone::Exclamation);
    EXPECT_EQ(LireFichier(alpha + QStringLiteral("/Para.XKV")), paraModifie);
    // Cancel leaves Groupe01 at 12 records.
    EXPECT_EQ(LireFichier(alpha + QStringLiteral("/Groupe01")).size(), 12 * FicheMatch::Longueur);

    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    Touche(f->fichier, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, QStringLiteral("Vos paramètres ont été réinitialisés."));
    EXPECT_EQ(LireFichier(alpha + QStringLiteral("/PARA.ANC")), paraModifie);
    EXPECT_EQ(TamponParametres.entier(Parametres::AllerRetour), 0);
    // Every other option back to its default, byte for byte, but those that
    // describe the match files, which keep what the files hold.
    Parametres attendu = ParametresParDefaut();
    attendu.fixerEntier(Parametres::MatchTroisiemePlace, 0);
    attendu.fixerEntier(Parametres::AllerRetourTour + 3, 1);
    attendu.fixerEntier(Parametres::AllerRetourTour + 4, 1);
    attendu.fixerEntier(Parametres::DemiFinaleNiveau + 1, 0);
    EXPECT_EQ(LireFichier(alpha + QStringLiteral("/Para.XKV")).toHex().toStdString(),
              EncoderEnregistrement(attendu).toHex().toStdString());
    // The reset also removes the tournament layout, the lock and the banner.
    EXPECT_FALSE(QFileInfo::exists(alpha + QStringLiteral("/Agencement du Tournoi")));
    EXPECT_FALSE(DossierVerrouille(alpha));
    EXPECT_FALSE(f->Bloq->isVisibleTo(f.get()));
    for (const QString& g : {QStringLiteral("/Groupe01"), QStringLiteral("/Groupe02")})
        EXPECT_EQ(LireFichier(alpha + g).size(), 6 * FicheMatch::Longueur) << g.toStdString();
}

TEST(Accueil, LaFermetureNeSupprimeQueLesFichiersVidesDuProgramme)
{
    Installation i;
    const QString alpha = i.creerCompetition(QStringLiteral("Alpha~KVX"));
    i.demarrer();
    auto f = i.ouvrirFenetre();
    EcrireFichier(alpha + QStringLiteral("/TEMPO"), QByteArray());
    EcrireFichier(alpha + QStringLiteral("/LesArbitres"), QByteArray());
    // Empty as well, but kept: the expected result is that only the program's own files are swept.
    EcrireFichier(alpha + QStringLiteral("/notes.txt"), QByteArray());          // the user's own
    EcrireFichier(i.programme() + QStringLiteral("/Chrono.XKV"), QByteArray());
    EcrireFichier(i.competitions() + QStringLiteral("/TEMPO"), QByteArray());   // not a folder the program cleans
    EcrireFichier(i.autre() + QStringLiteral("/vide"), QByteArray());
    // The list is pointed at the competitions folder, which is the folder expected in the
    // preferences after closing.
    f->dirdirs->setPath(i.competitions());

    f->close();
    EXPECT_FALSE(QFileInfo::exists(alpha + QStringLiteral("/TEMPO")));
    EXPECT_FALSE(QFileInfo::exists(alpha + QStringLiteral("/LesArbitres")));
    EXPECT_FALSE(QFileInfo::exists(i.programme() + QStringLiteral("/Chrono.XKV")));
    EXPECT_TRUE(QFileInfo::exists(alpha + QStringLiteral("/notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(i.competitions() + QStringLiteral("/TEMPO")));
    EXPECT_TRUE(QFileInfo::exists(i.autre() + QStringLiteral("/vide")));
    // Files that hold something stay, and the lock marker is never swept.
    EXPECT_TRUE(QFileInfo::exists(alpha + QStringLiteral("/Points.XKV")));
    // Closing leaves the preferences file closed, so the folder is checked by decoding the file
    // from disk.
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Preferences));
    // The start folder is kept for the next start.
    PreferencesProgramme p;
    DecoderEnregistrement(p, LireFichier(i.programme() + QStringLiteral("/Pelmaradine.XKV")));
    EXPECT_EQ(TexteUtile(p.Dossier(2)), i.competitions());
}
