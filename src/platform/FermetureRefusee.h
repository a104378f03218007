#pragma once

// The box of a window whose save at closing failed. Such a window stays
// open with what was typed, but never holds the user in it: its box says
// what was not saved and why, and offers to close anyway. Every window that
// refuses to close on a failed save asks here.

#include "core/Dialogues.h"

#include <QString>

// The two buttons of the box, in order, and the answers they give.
inline const QString LegendeFermerSansEnregistrer = QStringLiteral("Fermer sans enregistrer");
inline const QString LegendeRester = QStringLiteral("Rester dans la fenêtre");
constexpr Reponse ReponseFermerSansEnregistrer = Reponse::Ok;
constexpr Reponse ReponseRester = Reponse::Annuler;

// Shows `texte` (what was not saved, and why) followed by the choice, with
// the exclamation icon: true when the user chooses « Fermer sans
// enregistrer ». Staying is the default button, and what Escape or the
// box's close button answers. The title is the program's when empty.
bool FermerSansEnregistrer(const QString& texte, const QString& titre = QString());
