/*
 * Shows the message boxes that guard a write to the open competition: a refusal, a Yes/No question
 * or a notice. AutoriserModification reads the globals CompetitionLectureSeule and
 * CompetitionVerrouillee, and ChangerVerrouillage is the only function here that sets
 * CompetitionVerrouillee. The name and text checks look for forbidden signs first, then for
 * characters outside Windows-1252. DemanderEnregistrement always leaves its flag cleared.
 * AjusterExtension adds or removes the suffix of competition folders and saved grids.
 */
#include "core/Gardes.h"
#include "core/Competition.h"

#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Textes.h"

void SignalerSaisieSourisDesactivee()
{
    // Only informs the user; the caller decides what happens to the click.
    MsgBox(QStringLiteral("La fonction \"Activer/Désactiver la saisie de chiffres avec la souris\" est actuellement "
                          "désactivée.")
               + CRLF + CRLF
               + QStringLiteral("Veuillez consulter la zone \"Options\" (Bouton \"Options\") dans l'écran principal."),
           Icone::Information, Boutons::Ok, TitreProgramme);
}

bool AutoriserModification()
{
    // A competition that can only be read is never written, whatever the
    // answer: no question, a notice.
    if (CompetitionLectureSeule) {
        MsgBox(CRLF + RaisonLectureSeule + CRLF + CRLF
                   + QStringLiteral("Elle est ouverte en lecture seule : rien ne peut y être enregistré.") + CRLF,
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return false;
    }
    if (!CompetitionVerrouillee)
        return true;
    const QString texte =
        CRLF + QStringLiteral("Cette compétition est en mode \"Consultation uniquement\" et vous ne pouvez donc rien modifier.")
        + CRLF + CRLF
        + QStringLiteral("Vous pouvez déverrouiller cette compétition dans l'écran d'accueil de Pelmaradine.")
        + CRLF + CRLF + CRLF
        + QStringLiteral("VOULEZ-VOUS QUAND MEME MODIFIER OU ENREGISTRER LES MODIFICATIONS ICI  ?     ")
        + CRLF + CRLF + CRLF;
    // Only an explicit Yes lets the caller write; any other answer refuses.
    return MsgBox(texte, Icone::Question, Boutons::OuiNon, TitreProgramme, 1) == Reponse::Oui;
}

bool DemanderEnregistrement(bool& modifie, const QString& texte)
{
    // With nothing modified, no beep, no box, and the flag is left as it was.
    if (!modifie)
        return false;
    Bip();
    QString question = QStringLiteral("Des modifications ont été effectuées.");
    if (!texte.isEmpty())
        question += CRLF + CRLF + texte;
    question += CRLF + CRLF + QStringLiteral("Voulez-vous enregistrer ces modifications ?");
    const Reponse r = MsgBox(question, Icone::Question, Boutons::OuiNon, QStringLiteral("Enregistrer"), 0);
    // Cleared even when the answer is No, so a later check, such as one made when the window
    // closes, asks nothing.
    modifie = false;
    return r == Reponse::Oui;
}

bool DemanderEnregistrement(qint16& modifie, const QString& texte)
{
    // Any nonzero value counts as modified, for example 1 or -1; the flag is set to 0 afterwards,
    // whatever the answer.
    bool m = modifie != 0;
    const bool r = DemanderEnregistrement(m, texte);
    modifie = 0;
    return r;
}

bool NomValide(QString& nom)
{
    // The caller's name is replaced by its cleaned text even when it is then refused.
    nom = TexteUtile(nom);
    // In the order they are looked for: only the first one found is named.
    static const QString interdits = QStringLiteral("/:\\\"><?*()");
    // For example, "Groupe A/B (2)" holds '/' and '(': '/' is found first, so the box names only
    // '/'.
    for (const QChar c : interdits) {
        if (!nom.contains(c))
            continue;
        Bip();
        const QString texte = QStringLiteral("le signe \"") + c
                              + QStringLiteral("\", que vous avez inclu dans le nom, est interdit par le système.")
                              + CRLF + CRLF
                              + QStringLiteral("Veuillez modifier svp.  (Vous pouvez utiliser n'importe quel autre caractère)")
                              + CRLF + CRLF + QStringLiteral("Signes interdits    / : \\ \" > < ? * ( )       ") + CRLF;
        MsgBox(texte, Icone::Critique, Boutons::Ok, QStringLiteral("Création"));
        return false;
    }
    // The files keep their texts in Windows-1252: a character it cannot
    // hold would be written as "?".
    const QString hors = CaractereHorsWindows1252(nom);
    // An empty result means every character of the name can be stored.
    if (!hors.isEmpty()) {
        Bip();
        const QString texte = QStringLiteral("le caractère \"") + hors
                              + QStringLiteral("\", que vous avez inclu dans le nom, ne peut pas être enregistré par "
                                               "le système.")
                              + CRLF + CRLF
                              + QStringLiteral("Veuillez modifier svp.  (Remplacez-le par une lettre sans signe ou par "
                                               "un caractère de l'alphabet français)")
                              + CRLF;
        MsgBox(texte, Icone::Critique, Boutons::Ok, QStringLiteral("Création"));
        return false;
    }
    return true;
}

bool RefuserNom(const QString& raison, const QString& titre)
{
    Bip();
    // An empty title falls back to the program's title.
    MsgBox(raison, Icone::Critique, Boutons::Ok, titre.isEmpty() ? TitreProgramme : titre);
    return false;
}

bool TexteEnregistrable(const QString& texte)
{
    // The same test as the second step of NomValide, but without a beep.
    const QString c = CaractereHorsWindows1252(texte);
    if (c.isEmpty())
        return true;
    MsgBox(QStringLiteral("Le texte contient le caractère « ") + c
               + QStringLiteral(" », qui ne peut pas être enregistré."),
           Icone::Critique, Boutons::Ok, TitreProgramme);
    return false;
}

QString AjusterExtension(const QString& nom, int sens, int genre)
{
    // Genre 2 gives ".SS7"; any other genre, including the default 0, gives "~KVX".
    const QString suffixe = genre == 2 ? QStringLiteral(".SS7") : QStringLiteral("~KVX");
    QString n = SansBlancsAutour(nom);
    // The test ignores letter case: "Coupe~kvx " is trimmed to "Coupe~kvx", its last four
    // characters become "~KVX" in upper case and match, so sens 0 returns "Coupe".
    const bool porte = n.right(4).toUpper() == suffixe;
    if (sens == 0 && porte)
        n.chop(4);
    else if (sens == 1 && !porte)
        n += suffixe;
    return n;
}

bool ChangerVerrouillage(bool verrouiller)
{
    try {
        if (verrouiller)
            PoserVerrou(CheminCompetition);
        else
            OterVerrou(CheminCompetition);
        // The flag is set only once laying down or removing the marker has returned without
        // throwing.
        CompetitionVerrouillee = verrouiller;
        return true;
    } catch (const Erreur& e) {
        // The folder keeps its state, and the flag says it.
        CompetitionVerrouillee = DossierVerrouille(CheminCompetition);
        MsgBox(QStringLiteral("Le verrouillage de cette compétition n'a pas pu être modifié.\r\n\r\n") + e.description(),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return false;
    }
}
