/*
 * Exercises the scripted dialog double and the code that goes through it. Answers are queued per
 * kind of dialog and used in order. When the queue for a kind is empty, boxes fall back to their
 * default button, and choosers cancel or keep the default text. Every dialog, with what was asked
 * and answered, is recorded in a journal that is empty when each test begins. The rest checks two
 * things: how file filters are converted, and which folder is proposed per file kind, remembered
 * through the settings and never the program's own folder.
 */
#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Reglages.h"
#include "core/Valeurs.h"
#include "support/DialoguesScriptes.h"
#include "support/DossierTemporaire.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(DialoguesScriptes, BoitesNoteesEtReponsesDansLOrdre)
{
    DialoguesScriptes& d = DialoguesDuTest();
    // One queued answer is used by each message box, in this order.
    d.prevoirReponses({Reponse::Non, Reponse::Oui});

    // The arguments are text, icon, buttons, title, default button and help context. An empty
    // title gives the program title, as the journal shows below.
    EXPECT_EQ(MsgBox(QStringLiteral("Première ?"), Icone::Question, Boutons::OuiNon, QString(), 1, 27), Reponse::Non);
    EXPECT_EQ(MsgBox(QStringLiteral("Deuxième ?"), Icone::Exclamation, Boutons::OuiNon, QStringLiteral("Création")),
              Reponse::Oui);
    // Nothing queued any more: the default button answers.
    EXPECT_EQ(MsgBox(QStringLiteral("Troisième"), Icone::Critique, Boutons::OuiNonAnnuler, QString(), 2),
              Reponse::Annuler);
    // This holds once every queued answer has been used.
    EXPECT_TRUE(d.toutRepondu());

    ASSERT_EQ(d.nombre(GenreDialogue::Message), 3) << d.resume().toStdString();
    const DialogueAffiche& p = d.journal()[0];
    EXPECT_EQ(p.texte, QStringLiteral("Première ?"));
    EXPECT_EQ(p.titre, TitreProgramme);
    EXPECT_EQ(p.icone, Icone::Question);
    EXPECT_EQ(p.boutons, Boutons::OuiNon);
    EXPECT_EQ(p.boutonParDefaut, 1);
    EXPECT_EQ(p.contexteAide, 27);
    EXPECT_EQ(p.reponse, Reponse::Non);
    EXPECT_EQ(d.journal()[1].titre, QStringLiteral("Création"));
    EXPECT_EQ(d.dernier().reponse, Reponse::Annuler);
}

TEST(DialoguesScriptes, ChaqueTestCommenceAvecUnJournalVide)
{
    // The test before this one showed three boxes.
    EXPECT_TRUE(DialoguesDuTest().journal().isEmpty());
    EXPECT_TRUE(DialoguesDuTest().toutRepondu());
}

TEST(DialoguesScriptes, SaisiesFichiersCouleursPolicesImpression)
{
    DialoguesScriptes& d = DialoguesDuTest();
    d.prevoirSaisie(QStringLiteral("3"));
    d.prevoirAnnulationSaisie();
    d.prevoirOuverture(QStringLiteral("/tmp/a.txt"));
    d.prevoirCouleur(CouleurRVB(1, 2, 3));
    Police p;
    p.nom = QStringLiteral("Arial");
    p.gras = true;
    d.prevoirPolice(p);
    ChoixImpression c;
    c.copies = 2;
    d.prevoirImpression(c);

    EXPECT_EQ(InputBox(QStringLiteral("Mode ?"), QString(), QStringLiteral("1"), 1), QStringLiteral("3"));
    // The queued cancellation is used here, so the call gives no value.
    EXPECT_EQ(LesDialogues().saisie(QStringLiteral("Nom"), QStringLiteral("T"), QStringLiteral("x")), std::nullopt);
    // Unqueued: OK with the default text.
    EXPECT_EQ(LesDialogues().saisie(QStringLiteral("Nom"), QStringLiteral("T"), QStringLiteral("x")),
              QStringLiteral("x"));
    FiltreFichiers f;
    f.titre = QStringLiteral("Ouvrir");
    f.dossier = QStringLiteral("/tmp");
    EXPECT_EQ(LesDialogues().ouvrirFichier(f), QStringLiteral("/tmp/a.txt"));
    // With nothing queued, the save and folder choosers give an empty path.
    EXPECT_EQ(LesDialogues().enregistrerFichier(f), QString());   // unqueued: cancelled
    EXPECT_EQ(LesDialogues().choisirDossier(QStringLiteral("Dossier"), QStringLiteral("/tmp")), QString());
    EXPECT_EQ(LesDialogues().choisirCouleur(0), CouleurRVB(1, 2, 3));
    // With no colour left in the queue, the chooser gives no value.
    EXPECT_EQ(LesDialogues().choisirCouleur(0), std::nullopt);
    EXPECT_EQ(LesDialogues().choisirPolice(Police{}), p);
    ChoixImpression choix;
    EXPECT_TRUE(LesDialogues().choisirImpression(choix));
    EXPECT_EQ(choix.copies, 2);
    EXPECT_FALSE(LesDialogues().choisirImpression(choix));   // unqueued: cancelled
    // Beeps are only counted, not recorded as boxes; the help call is recorded as a dialog of its
    // own kind.
    Bip();
    Bip();
    AfficherAide(200);

    EXPECT_TRUE(d.toutRepondu());
    EXPECT_EQ(d.bips(), 2);
    // The journal can be filtered by kind. The three entries are InputBox and the two saisie
    // calls.
    const QVector<DialogueAffiche> saisies = d.journal(GenreDialogue::Saisie);
    ASSERT_EQ(saisies.size(), 3);
    EXPECT_EQ(saisies[0].titre, TitreProgramme);
    EXPECT_EQ(saisies[0].texte, QStringLiteral("Mode ?"));
    EXPECT_EQ(saisies[0].defaut, QStringLiteral("1"));
    EXPECT_EQ(saisies[0].contexteAide, 1);
    EXPECT_TRUE(saisies[1].annule);
    EXPECT_FALSE(saisies[2].annule);
    EXPECT_EQ(d.journal(GenreDialogue::OuvrirFichier)[0].defaut, QStringLiteral("/tmp"));
    EXPECT_TRUE(d.journal(GenreDialogue::EnregistrerFichier)[0].annule);
    // Both print dialogs are recorded: the one answered and the one cancelled.
    EXPECT_EQ(d.nombre(GenreDialogue::Impression), 2);
    EXPECT_EQ(d.dernier().genre, GenreDialogue::Aide);
    EXPECT_EQ(d.dernier().contexteAide, 200);
}

TEST(Dialogues, FiltreDialogue)
{
    // The text before "|" keeps its label, but its parentheses are rebuilt from the patterns after
    // it. Each ";" becomes a space, the empty pattern is dropped, "*.*" becomes "*", pairs are
    // joined with ";;", and text without "|" is left as it is.
    EXPECT_EQ(FiltreDialogue(QStringLiteral("Fichier (*.txt;*.Rtf;)|*.txt;*Rtf")),
              QStringLiteral("Fichier (*.txt *Rtf)"));
    EXPECT_EQ(FiltreDialogue(QStringLiteral("Textes (*.txt)|*.txt|Tous (*.*)|*.*")),
              QStringLiteral("Textes (*.txt);;Tous (*)"));
    EXPECT_EQ(FiltreDialogue(QStringLiteral("Images (*.png *.jpg)")), QStringLiteral("Images (*.png *.jpg)"));
}

// The folder proposed for the user's files of a kind: the last one chosen
// for that kind while it is there, else the folder of competitions, never
// the program's own folder.
TEST(DossierFichiersUtilisateur, DernierChoisiSinonCompetitionsJamaisLeDossierDuProgramme)
{
    // A temporary folder plays the program folder.
    DossierTemporaire programme;
    DossiersUtilisateur utilisateur;
    const QString competitions = utilisateur.competitions();
    const QString envois = utilisateur.dossier(QStringLiteral("Envois"));

    EXPECT_EQ(DossierFichiersUtilisateur(QStringLiteral("xlsx")), competitions);
    RetenirDossierFichiersUtilisateur(QStringLiteral("xlsx"), envois + QStringLiteral("/classement.xlsx"));
    EXPECT_EQ(DossierFichiersUtilisateur(QStringLiteral("xlsx")), envois);
    // The kind is matched regardless of letter case.
    EXPECT_EQ(DossierFichiersUtilisateur(QStringLiteral("XLSX")), envois);
    // Each kind its own; a cancelled dialog changes nothing.
    EXPECT_EQ(DossierFichiersUtilisateur(QStringLiteral("pdf")), competitions);
    RetenirDossierFichiersUtilisateur(QStringLiteral("xlsx"), QString());
    EXPECT_EQ(DossierFichiersUtilisateur(QStringLiteral("xlsx")), envois);
    // A folder gone since: the folder of competitions.
    ASSERT_TRUE(QDir(envois).removeRecursively());
    EXPECT_EQ(DossierFichiersUtilisateur(QStringLiteral("xlsx")), competitions);
    // The folder of competitions fell back on the program folder, or a
    // folder in it: the home folder, which the user sees.
    for (const QString& d : {programme.chemin(), programme.fichier(QStringLiteral("Requetes"))}) {
        ASSERT_TRUE(QDir().mkpath(d));
        DossierCourant = d;
        EXPECT_EQ(DossierFichiersUtilisateur(QStringLiteral("txt")), QDir::homePath());
    }
    // Through the facade: the dialog opens there and its choice is kept.
    DossierCourant = competitions;
    DialoguesScriptes& dia = DialoguesDuTest();
    dia.prevoirEnregistrement(competitions + QStringLiteral("/Sous/sortie.htm"));
    FiltreFichiers f;
    f.titre = QStringLiteral("Exporter au format Html");
    // The dialog is given the program folder, but it opens in the competitions folder, as the next
    // check shows.
    f.dossier = programme.chemin();
    EXPECT_EQ(EnregistrerFichierUtilisateur(f, QStringLiteral("htm")), competitions + QStringLiteral("/Sous/sortie.htm"));
    EXPECT_EQ(dia.dernier().defaut, competitions);
    // The remembered folder is used only while it exists, so it is made before the next dialog.
    ASSERT_TRUE(QDir().mkpath(competitions + QStringLiteral("/Sous")));
    dia.prevoirOuverture(QString());
    // The open dialog is cancelled, yet it opened in the folder remembered from the save, and that
    // folder stays stored in the settings under "DossierFichiers_htm".
    EXPECT_EQ(OuvrirFichierUtilisateur(f, QStringLiteral("htm")), QString());
    EXPECT_EQ(dia.dernier().defaut, competitions + QStringLiteral("/Sous"));
    EXPECT_EQ(Reglage(QStringLiteral("DossierFichiers_htm")), competitions + QStringLiteral("/Sous"));
}
