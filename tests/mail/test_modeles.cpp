/*
 * Covers the template files of the letter window: naming rules, saving, opening, renaming,
 * deleting, locking, reloading and closing with unsaved changes. Templates live in the Mailing
 * folder as .RTF files. The window lists them by name without extension and stores the shown one
 * in the general parameters when it closes. The fixture plans each dialog's answer in advance
 * through d(): planned answers are consumed in order, and an unanswered message box takes its
 * default button. Tests then check both the messages shown and the bytes left on disk.
 */
#include "EssaisLettres.h"

#include "mail/ModelesLettres.h"
#include "core/Textes.h"
#include "platform/FermetureRefusee.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// These are the exact texts compared below, CRLF included.
const QString QuestionModele = QStringLiteral("Il semble que votre fichier soit un fichier \"Modèle\".") + CRLF + CRLF
                               + QStringLiteral("Continuer quand même ?") + CRLF;
const QString QuestionChangements =
    QStringLiteral("Des changements n'ont pas été validés.") + CRLF + QStringLiteral("Voulez-vous les enregistrer ?");

// Reads record 1 of the general parameters back from the file, so the result is what closing the
// window actually wrote.
QString DernierModele()
{
    Fichiers::Lire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
    return TamponParametresGeneraux.texte(ParametresGeneraux::ModeleLettre);
}

} // namespace

TEST(ModelesLettres, NomsEtExtensions)
{
    // ".RTF" is added only when the name holds no ".rtf": "a.rtf.txt" is kept as is, while
    // "note.txt" becomes "note.txt.RTF".
    EXPECT_EQ(Extens(QStringLiteral("Relance"), true), QStringLiteral("Relance.RTF"));
    EXPECT_EQ(Extens(QStringLiteral("lettre.rtf"), true), QStringLiteral("lettre.rtf"));
    EXPECT_EQ(Extens(QStringLiteral("a.rtf.txt"), true), QStringLiteral("a.rtf.txt"));
    EXPECT_EQ(Extens(QStringLiteral("note.txt"), true), QStringLiteral("note.txt.RTF"));
    EXPECT_EQ(Extens(QStringLiteral("Relance.RTF"), false), QStringLiteral("Relance"));
    // Trailing spaces are trimmed before the extension is removed, and a name without .rtf comes
    // back unchanged.
    EXPECT_EQ(Extens(QStringLiteral("lettre.rtf  "), false), QStringLiteral("lettre"));
    EXPECT_EQ(Extens(QStringLiteral("note.txt"), false), QStringLiteral("note.txt"));
    // Both the accented "modèle" and the uppercase unaccented "MODELE" mark a name as a template
    // file.
    EXPECT_TRUE(EstFichierModele(QStringLiteral("Mon modèle.RTF")));
    EXPECT_TRUE(EstFichierModele(QStringLiteral("MODELE 2")));
    EXPECT_FALSE(EstFichierModele(QStringLiteral("Relance")));
}

TEST_F(Lettres, NouveauTexteEnregistrerPuisLaFermetureRetientLeModele)
{
    LRelance& w = ouvrir();
    // Opening with no templates leaves the list empty but creates the Mailing folder.
    EXPECT_EQ(w.Modeles->count(), 0);
    EXPECT_TRUE(QFileInfo(dossier.fichier(QStringLiteral("Mailing"))).isDir());

    cliquer(w.bt[0]);
    taper(QStringLiteral("Madame, Monsieur"));
    // Saving an unnamed text opens an input box, and the planned name answers it.
    d().prevoirSaisie(QStringLiteral("Relance"));
    cliquer(w.bt[1]);

    const DialogueAffiche& saisie = d().journal(GenreDialogue::Saisie).value(0);
    EXPECT_EQ(saisie.texte, QStringLiteral("Tapez le nom de ce fichier svp"));
    EXPECT_EQ(saisie.titre, QStringLiteral("Enregistrer sous..."));
    // The file gets .RTF appended and RTF contents, while the list and NomModele show the bare
    // name.
    EXPECT_TRUE(lire(mailing(QStringLiteral("Relance.RTF"))).startsWith("{\\rtf"));
    EXPECT_EQ(w.Modeles->count(), 1);
    EXPECT_EQ(w.texteListe(), QStringLiteral("Relance"));
    EXPECT_EQ(w.NomModele, QStringLiteral("Relance"));
    EXPECT_FALSE(w.TexteModifie);

    // Closing records the shown template, and reopening selects it again and loads its text.
    ASSERT_TRUE(fermer());
    EXPECT_EQ(DernierModele(), QStringLiteral("Relance"));
    LRelance& r = ouvrir();
    EXPECT_EQ(r.texteListe(), QStringLiteral("Relance"));
    EXPECT_EQ(r.tx->texte(), QStringLiteral("Madame, Monsieur"));
    // A plain name gives "Message commun", unlike the "Mailing" label that template files get
    // below.
    EXPECT_EQ(r.LbNom->text(), QStringLiteral("Message commun"));
    // 65280 is the lock colour of an unlocked template; it becomes 255 once locked.
    EXPECT_EQ(r.couleurVerrou(), 65280);
    // Every planned answer was consumed, so no expected dialog was skipped.
    EXPECT_TRUE(d().toutRepondu());
}

TEST_F(Lettres, UnFichierModeleDemandeAvantDEtreRemplace)
{
    ecrireModele(QStringLiteral("Mon modèle.RTF"), QStringLiteral("Texte <ville>"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Mon modèle"));
    // A name recognised as a template file switches on MailingMode.
    EXPECT_TRUE(MailingMode);
    EXPECT_EQ(w.LbNom->text(), QStringLiteral("Message \"Mailing\""));
    w.tx->moveCursor(QTextCursor::End);
    taper(QStringLiteral(" ici"));
    const QByteArray avant = lire(mailing(QStringLiteral("Mon modèle.RTF")));

    cliquer(w.bt[1]);   // No, the default
    const DialogueAffiche& q = d().dernier();
    EXPECT_EQ(q.texte, QuestionModele);
    EXPECT_EQ(q.titre, QStringLiteral("Enregistrer"));
    EXPECT_EQ(q.icone, Icone::Question);
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    // No is the default, so the unanswered question leaves both the file and the modified flag as
    // they were.
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_EQ(lire(mailing(QStringLiteral("Mon modèle.RTF"))), avant);
    EXPECT_TRUE(w.TexteModifie);

    d().prevoirReponse(Reponse::Oui);
    cliquer(w.bt[1]);
    EXPECT_NE(lire(mailing(QStringLiteral("Mon modèle.RTF"))), avant);
    EXPECT_FALSE(w.TexteModifie);
}

TEST_F(Lettres, UneCommandeQuiEchoueLeDitEtGardeLaLettre)
{
    LRelance& w = ouvrir();
    cliquer(w.bt[0]);
    taper(QStringLiteral("Brouillon"));
    // With a new text that has no file, delete (4) and rename (7) each fail with a single critical
    // message carrying error 53, and the draft and its flag survive.
    for (int commande : {4, 7}) {
        d().viderJournal();
        cliquer(w.bt[commande]);
        ASSERT_EQ(d().nombre(GenreDialogue::Message), 1) << commande;
        EXPECT_TRUE(d().dernier().texte.contains(QStringLiteral("Erreur n° 53"))) << d().dernier().texte.toStdString();
        EXPECT_EQ(d().dernier().icone, Icone::Critique);
        EXPECT_EQ(w.tx->texte(), QStringLiteral("Brouillon"));
        EXPECT_TRUE(w.TexteModifie);
    }

    // A save the system refuses is reported; the letter and its flag stay.
    ecrireModele(QStringLiteral("Fige.RTF"), QStringLiteral("Ancien"));
    w.Rempl_Modeles();
    // The question about the draft: No, it is dropped.
    d().prevoirReponse(Reponse::Non);
    choisir(QStringLiteral("Fige"));
    ASSERT_EQ(w.tx->texte(), QStringLiteral("Ancien"));
    taper(QStringLiteral("Nouveau "));
    // Replacing the file with a folder of the same name makes the save fail at the system level.
    QDir(dossier.fichier(QStringLiteral("Mailing"))).removeRecursively();
    QDir(dossier.chemin()).mkpath(QStringLiteral("Mailing/Fige.RTF"));   // a folder where the file was
    d().viderJournal();
    // The failure is reported once, naming the template without its extension, and neither the
    // text nor the flag is reset.
    cliquer(w.bt[1]);
    ASSERT_EQ(d().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(d().dernier().texte.startsWith(QStringLiteral("Erreur sur le fichier : \"Fige\"")));
    EXPECT_TRUE(w.tx->texte().startsWith(QStringLiteral("Nouveau ")));
    EXPECT_TRUE(w.TexteModifie);
}

TEST_F(Lettres, OuiALaQuestionSansEnregistrementArreteLAppelant)
{
    ecrireModele(QStringLiteral("A.RTF"), QStringLiteral("Lettre A"));
    ecrireModele(QStringLiteral("B.RTF"), QStringLiteral("Lettre B"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("A"));
    taper(QStringLiteral("x"));
    // Making the file read-only is enough for the program to treat A as locked.
    ASSERT_TRUE(QFile::setPermissions(mailing(QStringLiteral("A.RTF")), QFileDevice::ReadOwner));

    // Yes, but the template is locked: nothing saved, B is not shown.
    d().prevoirReponse(Reponse::Oui);
    // Choosing B asks about the changes. Yes tries to save A, the lock refuses it, and the switch
    // to B is abandoned.
    choisir(QStringLiteral("B"));
    QStringList attendus = {QuestionChangements,
                            QStringLiteral("Ce fichier est verrouillé, vous ne pouvez pas l'enregistrer.") + CRLF + CRLF
                                + QStringLiteral("Pour le sauvegarder, otez d'abord la protection en cliquant sur le "
                                                 "bouton dont l'icône représente une clé.")};
    EXPECT_EQ(messages(), attendus);
    // The x typed at the start of A stays, with its modified flag.
    EXPECT_EQ(w.tx->texte(), QStringLiteral("xLettre A"));
    EXPECT_EQ(w.texteListe(), QStringLiteral("A"));
    EXPECT_TRUE(w.TexteModifie);

    // Closing asks the same; Yes that cannot save keeps the window open.
    d().prevoirReponse(Reponse::Oui);
    // fermer reports whether the window actually closed.
    EXPECT_FALSE(fermer());
    // No: the changes are dropped, the window closes.
    d().prevoirReponse(Reponse::Non);
    EXPECT_TRUE(fermer());
    QFile::setPermissions(mailing(QStringLiteral("A.RTF")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Closing without saving still records A as the shown template.
    EXPECT_EQ(DernierModele(), QStringLiteral("A"));
}

TEST_F(Lettres, UneLettreQueLeSystemeRefuseSeFermeSansEnregistrerApresUneReponse)
{
    ecrireModele(QStringLiteral("Fige.RTF"), QStringLiteral("Ancien"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Fige"));
    taper(QStringLiteral("Nouveau "));
    QDir(dossier.fichier(QStringLiteral("Mailing"))).removeRecursively();
    QDir(dossier.chemin()).mkpath(QStringLiteral("Mailing/Fige.RTF"));   // a folder where the file was

    // Yes, and the save fails: the window stays with the letter by default.
    d().viderJournal();
    d().prevoirReponse(Reponse::Oui);
    EXPECT_FALSE(fermer());
    const QVector<DialogueAffiche> boites = d().journal(GenreDialogue::Message);
    // Three boxes appear: the question, the save error, and a choice between closing unsaved and
    // staying. No answer is planned for the last one, so its default, "Rester dans la fenêtre",
    // keeps the window open.
    ASSERT_EQ(boites.size(), 3) << d().resume().toStdString();
    EXPECT_EQ(boites[0].texte, QuestionChangements);
    EXPECT_TRUE(boites[1].texte.startsWith(QStringLiteral("Erreur sur le fichier : \"Fige\"")));
    EXPECT_TRUE(boites[2].texte.startsWith(QStringLiteral("La lettre n'a pas été enregistrée.")));
    EXPECT_EQ(boites[2].legendes, (QStringList{QStringLiteral("Fermer sans enregistrer"),
                                               QStringLiteral("Rester dans la fenêtre")}));
    EXPECT_EQ(boites[2].boutonParDefaut, 1);
    EXPECT_TRUE(w.tx->texte().startsWith(QStringLiteral("Nouveau ")));

    // The next closing asks again; closed without saving.
    d().viderJournal();
    // Oui answers the question, Ok the save error, and the last answer closes without saving.
    d().prevoirReponses({Reponse::Oui, Reponse::Ok, ReponseFermerSansEnregistrer});
    EXPECT_TRUE(fermer());
    EXPECT_TRUE(d().toutRepondu()) << d().resume().toStdString();
    // The folder is still in place, so nothing was written over it.
    EXPECT_TRUE(QFileInfo(mailing(QStringLiteral("Fige.RTF"))).isDir());
}

TEST_F(Lettres, UnAutreFichierDuMemeNomNeRemplaceLeModeleQuApresUneQuestion)
{
    ecrireModele(QStringLiteral("Invitation.RTF"), QStringLiteral("Le modèle"));
    QDir(dossier.chemin()).mkpath(QStringLiteral("ailleurs"));
    const QString autre = dossier.fichier(QStringLiteral("ailleurs/Invitation.rtf"));
    {
        TexteRiche t;
        t.definirTexte(QStringLiteral("Une autre lettre"));
        // A real RTF file outside Mailing with the same base name as a template.
        t.enregistrerFichier(autre);
    }
    LRelance& w = ouvrir();
    d().prevoirOuverture(autre);
    // bt[9] opens any file, and loading one named like a template selects that template in the
    // list.
    cliquer(w.bt[9]);
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Une autre lettre"));
    EXPECT_EQ(w.texteListe(), QStringLiteral("Invitation"));
    EXPECT_EQ(d().journal(GenreDialogue::OuvrirFichier).value(0).titre, QStringLiteral("Ouvrir un autre fichier"));

    const QByteArray avant = lire(mailing(QStringLiteral("Invitation.RTF")));
    d().prevoirReponse(Reponse::Non);
    // Saving it over the template asks first with No as the default, and No leaves the template's
    // bytes unchanged.
    cliquer(w.bt[1]);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("ATTENTION, un fichier du même nom existe déjà.") + CRLF + CRLF
                                       + QStringLiteral("Voulez-vous le remplacer ?"));
    EXPECT_EQ(d().dernier().boutonParDefaut, 1);
    EXPECT_EQ(lire(mailing(QStringLiteral("Invitation.RTF"))), avant);
    d().prevoirReponse(Reponse::Oui);
    cliquer(w.bt[1]);
    TexteRiche relu;
    relu.chargerFichier(mailing(QStringLiteral("Invitation.RTF")));
    EXPECT_EQ(relu.texte(), QStringLiteral("Une autre lettre"));
    // Once replaced, the template saves without the question.
    d().viderJournal();
    // After the replacement the file counts as the template, so saving no longer asks.
    cliquer(w.bt[1]);
    EXPECT_TRUE(d().journal().isEmpty());

    // A text file from elsewhere is copied in on Yes, listed as note.txt.
    const QString note = dossier.fichier(QStringLiteral("ailleurs/note.txt"));
    QFile n(note);
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    n.write("Une note");
    n.close();
    d().prevoirOuverture(note);
    // Yes to the question about a file outside Mailing copies it in.
    d().prevoirReponse(Reponse::Oui);
    cliquer(w.bt[9]);
    EXPECT_TRUE(d().dernier().texte.startsWith(QStringLiteral("Ce fichier ne se trouve pas dans le dossier")));
    // The copy keeps the raw bytes, and its name gets .RTF added as Extens does.
    EXPECT_EQ(lire(mailing(QStringLiteral("note.txt.RTF"))), QByteArray("Une note"));
    EXPECT_EQ(w.texteListe(), QStringLiteral("note.txt"));
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Une note"));

    // A cancelled dialog and names too short or of another kind open nothing.
    for (const QString& chemin : {QString(), dossier.fichier(QStringLiteral("a.rtf")),
                                  dossier.fichier(QStringLiteral("image.png"))}) {
        // The empty path plans no opening, so the dialog returns no file.
        if (!chemin.isEmpty())
            d().prevoirOuverture(chemin);
        cliquer(w.bt[9]);
        EXPECT_EQ(w.tx->texte(), QStringLiteral("Une note"));
    }
}

TEST_F(Lettres, LesNomsTapesNeSortentPasDuDossier)
{
    LRelance& w = ouvrir();
    taper(QStringLiteral("Texte"));
    // Seven names are refused in turn: blank, "." and "..", a leading dot, and either kind of
    // slash. The input box is asked again after each until a valid name arrives.
    for (const char* nom : {"  ", ".", "..", ".cache", "../evasion", "a\\b", "x/y"})
        d().prevoirSaisie(QString::fromLatin1(nom));
    d().prevoirSaisie(QStringLiteral("Correct"));
    cliquer(w.bt[2]);
    // One input box and one refusal per bad name, plus the accepted name, give eight boxes and
    // seven messages.
    EXPECT_EQ(d().nombre(GenreDialogue::Saisie), 8);
    EXPECT_EQ(d().nombre(GenreDialogue::Message), 7);
    // Listing hidden files too shows that no dot file was created, and the next check shows that
    // nothing escaped to the parent folder.
    EXPECT_EQ(QDir(dossier.fichier(QStringLiteral("Mailing"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Correct.RTF")});
    EXPECT_EQ(QDir(dossier.chemin()).entryList({QStringLiteral("evasion*")}), QStringList());

    // Rename asks the same way, then the name already taken.
    ecrireModele(QStringLiteral("Pris.RTF"), QStringLiteral("x"));
    d().viderJournal();
    d().prevoirSaisie(QStringLiteral(".."));
    // The taken name is matched regardless of case, so "pris" is refused because of Pris.RTF.
    d().prevoirSaisie(QStringLiteral("pris"));
    d().prevoirSaisie(QStringLiteral("Nouveau nom"));
    cliquer(w.bt[7]);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Veuillez inscrire le nom du fichier svp."),
                                       QStringLiteral("Ce fichier existe déjà, veuillez modifier svp")}));
    // The rename box proposes the current name.
    EXPECT_EQ(d().journal(GenreDialogue::Saisie).value(0).defaut, QStringLiteral("Correct"));
    EXPECT_TRUE(ModeleExiste(mailing(QStringLiteral("Nouveau nom.RTF"))));
    // The old file is gone, so the template was renamed rather than copied.
    EXPECT_FALSE(ModeleExiste(mailing(QStringLiteral("Correct.RTF"))));
    EXPECT_EQ(w.texteListe(), QStringLiteral("Nouveau nom"));
}

TEST_F(Lettres, LeVerrouProtegeLeModele)
{
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Texte"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    EXPECT_EQ(w.couleurVerrou(), 65280);
    // xpButton2 toggles the lock, and the lock colour follows it.
    w.xpButton2->click();
    EXPECT_EQ(w.couleurVerrou(), 255);
    EXPECT_TRUE(ModeleVerrouille(mailing(QStringLiteral("Relance.RTF"))));

    // Save, delete and rename are each refused with a message naming the refused action.
    for (int commande : {1, 4, 7})
        cliquer(w.bt[commande]);
    const QStringList m = messages();
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Ce fichier est verrouillé, vous ne pouvez pas l'enregistrer.")));
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Ce fichier est verrouillé, vous ne pouvez donc pas le supprimer.")));
    EXPECT_TRUE(m[2].startsWith(QStringLiteral("Ce fichier est verrouillé, vous ne pouvez donc pas le renommer.")));
    EXPECT_TRUE(ModeleExiste(mailing(QStringLiteral("Relance.RTF"))));

    w.xpButton2->click();
    EXPECT_EQ(w.couleurVerrou(), 65280);
    d().prevoirReponse(Reponse::Ok);
    // After unlocking, Ok confirms the deletion: the file is gone, the editor is cleared and the
    // list is empty.
    cliquer(w.bt[4]);
    EXPECT_EQ(d().dernier().texte, QStringLiteral("Le fichier affiché va être définitivement supprimé.") + CRLF);
    EXPECT_EQ(d().dernier().boutonParDefaut, 1);   // "Annuler"
    EXPECT_FALSE(ModeleExiste(mailing(QStringLiteral("Relance.RTF"))));
    EXPECT_EQ(w.tx->texte(), QString());
    EXPECT_EQ(w.Modeles->count(), 0);
}

TEST_F(Lettres, AnnulerRemetLeModeleEnregistre)
{
    ecrireModele(QStringLiteral("Relance.RTF"), QStringLiteral("Texte"));
    LRelance& w = ouvrir();
    choisir(QStringLiteral("Relance"));
    taper(QStringLiteral("abc"));
    // bt[3] reloads the saved template without asking, dropping the typed abc and clearing the
    // flag.
    cliquer(w.bt[3]);
    EXPECT_EQ(w.tx->texte(), QStringLiteral("Texte"));
    EXPECT_FALSE(w.TexteModifie);
    EXPECT_TRUE(d().journal(GenreDialogue::Message).isEmpty());
}

// A template that is not RTF is shown as text in the default format: the
// highlight, colour, font and layout of the letter shown before stay with
// that letter, and saving the new one writes nothing of it.
TEST_F(Lettres, UnModeleQuiNEstPasDuRtfPrendLeFormatParDefaut)
{
    QDir(dossier.chemin()).mkpath(QStringLiteral("Mailing"));
    {
        QFile belle(mailing(QStringLiteral("Belle.RTF")));
        ASSERT_TRUE(belle.open(QIODevice::WriteOnly));
        // Belle has centred, Courier New, bold, italic, coloured and highlighted text, so each
        // property has a chance to leak into the next letter.
        belle.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                    "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}"
                    "\\pard\\qc\\f1\\fs28\\b\\i\\cf1\\highlight2 Lettre surlign\\'e9e}");
    }
    QByteArray bruit(5000, '\0');
    // A fixed seed gives the same bytes on every run, and 5000 bytes fill 1250 32-bit words.
    QRandomGenerator alea(52);
    alea.fillRange(reinterpret_cast<quint32*>(bruit.data()), bruit.size() / 4);
    // The noise must not look like RTF, or it would be parsed instead of shown as text.
    ASSERT_FALSE(bruit.startsWith("{\\rtf"));
    // Abime.RTF is listed as a template; Copie.bin holds the same bytes outside Mailing, for
    // loading into a fresh editor later.
    for (const QString& nom : {QStringLiteral("Abime.RTF"), QStringLiteral("Copie.bin")}) {
        QFile abime(nom == QStringLiteral("Copie.bin") ? dossier.fichier(nom) : mailing(nom));
        ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
        abime.write(bruit);
    }

    LRelance& w = ouvrir();
    choisir(QStringLiteral("Belle"));
    ASSERT_EQ(w.tx->texte(), QStringLiteral("Lettre surlignée"));
    // Confirms that Belle's highlight really reached the editor, so the checks below show that it
    // is dropped.
    ASSERT_EQ(w.tx->document()->begin().begin().fragment().charFormat().background().style(), Qt::SolidPattern);

    choisir(QStringLiteral("Abime"));
    ASSERT_FALSE(w.tx->texte().isEmpty());
    const QFont defaut = w.tx->document()->defaultFont();
    int fragments = 0;
    // Every fragment of Abime must be left-aligned, with no background, no explicit foreground, no
    // italic or bold, and the document's default font family and size.
    for (QTextBlock b = w.tx->document()->begin(); b.isValid(); b = b.next()) {
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            ++fragments;
            EXPECT_EQ(c.background().style(), Qt::NoBrush);
            EXPECT_FALSE(c.hasProperty(QTextFormat::ForegroundBrush));
            EXPECT_FALSE(c.fontItalic());
            EXPECT_NE(c.fontWeight(), QFont::Bold);
            EXPECT_EQ(c.font().family(), defaut.family());
            EXPECT_EQ(c.font().pointSizeF(), defaut.pointSizeF());
        }
    }
    // At least one fragment was checked, so the loop above tested something.
    EXPECT_GT(fragments, 0);

    // Saved, it is what an editor that never showed another letter writes.
    cliquer(w.bt[1]);
    const QByteArray enregistre = lire(mailing(QStringLiteral("Abime.RTF")));
    // The save writes RTF even though the source was not RTF.
    ASSERT_TRUE(enregistre.startsWith("{\\rtf"));
    TexteRiche neuf;
    // A fresh editor with the same default font loads the same bytes, and what it writes is the
    // reference.
    neuf.document()->setDefaultFont(defaut);
    neuf.chargerFichier(dossier.fichier(QStringLiteral("Copie.bin")));
    neuf.enregistrerFichier(dossier.fichier(QStringLiteral("Attendu.RTF")));
    // Byte equality means none of Belle's state reached the saved file.
    EXPECT_EQ(enregistre, lire(dossier.fichier(QStringLiteral("Attendu.RTF"))));
    // Spot checks for Belle's font, highlight, colour, centring and italic control words; the
    // space after \i keeps it from matching longer words.
    for (const char* reste : {"Courier", "\\highlight", "\\cf1", "\\qc", "\\i "})
        EXPECT_FALSE(enregistre.contains(reste)) << reste;
}
