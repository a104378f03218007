/*
 * Tests the guards that run before a change or a save: the question asked when the competition is
 * locked, the offer to save pending changes, the checks on a name typed by the user, and the
 * adding or removing of a file-kind suffix. Dialogs are scripted: each test queues its answers,
 * then checks the journal of what was shown, including text, title, icon, buttons, default button
 * and beeps.
 */
#include "core/Etat.h"
#include "core/Encodage.h"
#include "core/Gardes.h"
#include "core/Textes.h"
#include "support/DialoguesScriptes.h"

#include <gtest/gtest.h>

namespace {

// Sets the shared lock flag for one test and clears it on leaving, so no later test starts locked.
struct Verrou
{
    explicit Verrou(bool v) { CompetitionVerrouillee = v; }
    ~Verrou() { CompetitionVerrouillee = false; }
};

} // namespace

TEST(AutoriserModification, SansVerrouAucuneQuestion)
{
    Verrou v(false);
    // With no lock, the change is allowed and nothing is shown.
    EXPECT_TRUE(AutoriserModification());
    EXPECT_TRUE(DialoguesDuTest().journal().isEmpty());
}

TEST(AutoriserModification, VerrouilleeLaQuestionDecide)
{
    Verrou v(true);
    DialoguesScriptes& d = DialoguesDuTest();
    d.prevoirReponse(Reponse::Oui);
    EXPECT_TRUE(AutoriserModification());
    d.prevoirReponse(Reponse::Non);
    // None of the three answers clears the lock, as checked below.
    EXPECT_FALSE(AutoriserModification());
    // Unanswered: No is the default.
    EXPECT_FALSE(AutoriserModification());
    EXPECT_TRUE(CompetitionVerrouillee);

    ASSERT_EQ(d.nombre(GenreDialogue::Message), 3);
    const DialogueAffiche& b = d.journal()[0];
    EXPECT_EQ(b.texte,
              CRLF + QStringLiteral("Cette compétition est en mode \"Consultation uniquement\" et vous ne pouvez donc rien modifier.")
                  + CRLF + CRLF + QStringLiteral("Vous pouvez déverrouiller cette compétition dans l'écran d'accueil de Pelmaradine.")
                  + CRLF + CRLF + CRLF
                  + QStringLiteral("VOULEZ-VOUS QUAND MEME MODIFIER OU ENREGISTRER LES MODIFICATIONS ICI  ?     ")
                  + CRLF + CRLF + CRLF);
    EXPECT_EQ(b.titre, TitreProgramme);
    EXPECT_EQ(b.icone, Icone::Question);
    EXPECT_EQ(b.boutons, Boutons::OuiNon);
    // Default button index 1 is the second button, No, which matches the unanswered call returning
    // false.
    EXPECT_EQ(b.boutonParDefaut, 1);
}

TEST(DemanderEnregistrement, QuestionEtDrapeau)
{
    DialoguesScriptes& d = DialoguesDuTest();
    bool modifie = false;
    // A clear flag means there is nothing to save: no question, no beep, and false is returned.
    EXPECT_FALSE(DemanderEnregistrement(modifie, QStringLiteral("Fichier des paramètres")));
    EXPECT_TRUE(d.journal().isEmpty());
    EXPECT_EQ(d.bips(), 0);

    modifie = true;
    d.prevoirReponse(Reponse::Non);
    EXPECT_FALSE(DemanderEnregistrement(modifie, QStringLiteral("Fichier des paramètres")));
    // The flag is cleared even when the answer is No.
    EXPECT_FALSE(modifie);
    // The flag is cleared: a second call asks nothing.
    EXPECT_FALSE(DemanderEnregistrement(modifie, QStringLiteral("Fichier des paramètres")));
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.bips(), 1);
    const DialogueAffiche& b = d.dernier();
    EXPECT_EQ(b.texte, QStringLiteral("Des modifications ont été effectuées.") + CRLF + CRLF
                           + QStringLiteral("Fichier des paramètres") + CRLF + CRLF
                           + QStringLiteral("Voulez-vous enregistrer ces modifications ?"));
    EXPECT_EQ(b.titre, QStringLiteral("Enregistrer"));
    EXPECT_EQ(b.icone, Icone::Question);
    EXPECT_EQ(b.boutons, Boutons::OuiNon);
    // Here the default is the first button, Yes.
    EXPECT_EQ(b.boutonParDefaut, 0);

    // Without a text; unanswered, Yes (the default) saves. 16-bit flags too.
    qint16 drapeau = 1;
    // The same call takes a 16-bit flag. With no text given, the middle paragraph is left out, and
    // it returns true because the default answer saves.
    EXPECT_TRUE(DemanderEnregistrement(drapeau));
    EXPECT_EQ(drapeau, 0);
    EXPECT_EQ(d.dernier().texte, QStringLiteral("Des modifications ont été effectuées.") + CRLF + CRLF
                                     + QStringLiteral("Voulez-vous enregistrer ces modifications ?"));
}

TEST(NomValide, CaracteresInterdits)
{
    DialoguesScriptes& d = DialoguesDuTest();
    QString nom = QStringLiteral("Coupe d'été (2024)   ");
    // Trailing blanks are removed from the name even when it is refused; the "(" is the sign
    // reported.
    EXPECT_FALSE(NomValide(nom));
    EXPECT_EQ(nom, QStringLiteral("Coupe d'été (2024)"));
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.bips(), 1);
    const DialogueAffiche& b = d.dernier();
    EXPECT_EQ(b.texte, QStringLiteral("le signe \"(\", que vous avez inclu dans le nom, est interdit par le système.")
                           + CRLF + CRLF
                           + QStringLiteral("Veuillez modifier svp.  (Vous pouvez utiliser n'importe quel autre caractère)")
                           + CRLF + CRLF + QStringLiteral("Signes interdits    / : \\ \" > < ? * ( )       ") + CRLF);
    EXPECT_EQ(b.titre, QStringLiteral("Création"));
    EXPECT_EQ(b.icone, Icone::Critique);
    EXPECT_EQ(b.boutons, Boutons::Ok);

    nom = QStringLiteral("Coupe d'été 2024");
    EXPECT_TRUE(NomValide(nom));
    // An accepted name shows nothing more, so the count stays at one.
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 1);
}

TEST(NomValide, SeulLePremierDansLOrdreEstSignale)
{
    DialoguesScriptes& d = DialoguesDuTest();
    // "*" comes before "?" in the text, but "?" comes first in the list.
    const struct { const char16_t* nom; char16_t signale; } cas[] = {
        {u"a*b?c", u'?'}, {u"a)b/c", u'/'}, {u"x<y>z", u'>'}, {u"\"Cité\":x", u':'}, {u"a\\b", u'\\'},
    };
    for (const auto& c : cas) {
        QString nom = QString::fromUtf16(c.nom);
        EXPECT_FALSE(NomValide(nom)) << nom.toStdString();
        EXPECT_TRUE(d.dernier().texte.startsWith(QStringLiteral("le signe \"") + QChar(c.signale) + u'"'))
            << nom.toStdString();
    }
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 5);
    // The usable text ends at a NUL: what follows it is not checked.
    QString nom = QStringLiteral("Lyon") + QChar(u'\0') + QStringLiteral("(x)");
    EXPECT_TRUE(NomValide(nom));
    // The name keeps only what comes before the NUL.
    EXPECT_EQ(nom, QStringLiteral("Lyon"));
}

// The files keep names in Windows-1252: a character outside it is named and
// refused; every character of the code page passes, "€" and "Œ" included.
TEST(NomValide, CaracteresHorsWindows1252)
{
    DialoguesScriptes& d = DialoguesDuTest();
    const struct { const char16_t* nom; const char16_t* signale; } cas[] = {
        {u"Equipe łx", u"ł"}, {u"m3 łód", u"ł"}, {u"Coupe łódź", u"ł"}, {u"Śląsk", u"Ś"},
        {u"Club \U0001F600", u"\U0001F600"}, {u"İstanbul", u"İ"},
    };
    for (const auto& c : cas) {
        // The journal is emptied on each turn, so exactly one message per refused name can be
        // counted.
        d.viderJournal();
        QString nom = QString::fromUtf16(c.nom);
        EXPECT_FALSE(NomValide(nom)) << nom.toStdString();
        ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
        EXPECT_EQ(d.dernier().texte, QStringLiteral("le caractère \"") + QString::fromUtf16(c.signale)
                                         + QStringLiteral("\", que vous avez inclu dans le nom, ne peut pas être "
                                                          "enregistré par le système.")
                                         + CRLF + CRLF
                                         + QStringLiteral("Veuillez modifier svp.  (Remplacez-le par une lettre sans "
                                                          "signe ou par un caractère de l'alphabet français)")
                                         + CRLF);
        EXPECT_EQ(d.dernier().titre, QStringLiteral("Création"));
        EXPECT_EQ(d.dernier().icone, Icone::Critique);
    }
    d.viderJournal();
    QString nom = QStringLiteral("Œuvre € ÿ Ÿ ß „x“ – Ørsted");
    EXPECT_TRUE(NomValide(nom));
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
    // Converting to the code page and back gives the same name, so each accepted character has a
    // place in it.
    EXPECT_EQ(DepuisWindows1252(VersWindows1252(nom)), nom);
}

TEST(AjusterExtension, AjoutEtRetrait)
{
    // sens 0 removes the suffix, 1 adds it, and 5 only trims blanks. genre 0 uses "~KVX" and genre
    // 2 uses ".SS7", so a genre-2 removal leaves a "~KVX" ending alone.
    const struct { const char* nom; int sens; int genre; const char* attendu; } cas[] = {
        {"  Coupe 2024~KVX  ", 0, 0, "Coupe 2024"},
        {"Coupe 2024~kvx", 0, 0, "Coupe 2024"},
        {"Coupe 2024", 0, 0, "Coupe 2024"},
        {" Coupe 2024 ", 1, 0, "Coupe 2024~KVX"},
        {"Coupe 2024~KVX", 1, 0, "Coupe 2024~KVX"},
        {"Coupe 2024~kvx", 1, 0, "Coupe 2024~kvx"},
        {"GPerso", 1, 2, "GPerso.SS7"},
        {"GPerso.ss7", 0, 2, "GPerso"},
        {"GPerso~KVX", 0, 2, "GPerso~KVX"},
        {"  Nom~KVX ", 5, 0, "Nom~KVX"},
        {"", 1, 0, "~KVX"},
        {"KVX", 0, 0, "KVX"},
    };
    // Removal ignores case. Adding keeps a suffix that is already there, in its own case. "KVX"
    // without its tilde is not a suffix, and an empty name gets the suffix alone.
    for (const auto& c : cas)
        EXPECT_EQ(AjusterExtension(QString::fromUtf8(c.nom), c.sens, c.genre), QString::fromUtf8(c.attendu))
            << c.nom << " " << c.sens;
}
