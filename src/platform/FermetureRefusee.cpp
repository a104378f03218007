/*
 * Builds and shows the box of a window whose save failed at closing, and reports whether the user
 * chose to close without saving.
 */
#include "platform/FermetureRefusee.h"

#include "core/Etat.h"
#include "core/Textes.h"

bool FermerSansEnregistrer(const QString& texte, const QString& titre)
{
    BoiteMessage b;
    b.texte = texte + CRLF + CRLF + QStringLiteral("« ") + LegendeRester
              + QStringLiteral(" » : ce qui a été saisi reste affiché ; corrigez la cause de l'erreur, puis fermez "
                               "de nouveau la fenêtre pour l'enregistrer.")
              + CRLF + QStringLiteral("« ") + LegendeFermerSansEnregistrer
              + QStringLiteral(" » : ce qui n'a pas été enregistré est perdu ; les fichiers gardent ce qu'ils "
                               "contiennent.");
    b.titre = titre.isEmpty() ? TitreProgramme : titre;
    b.icone = Icone::Exclamation;
    b.boutons = Boutons::OkAnnuler;
    b.legendes = {LegendeFermerSansEnregistrer, LegendeRester};
    // Index 1 of the captions is « Rester », so staying is the default; only the Ok answer, given
    // by the first caption, closes the window.
    b.boutonParDefaut = 1;
    return LesDialogues().message(b) == ReponseFermerSansEnregistrer;
}
