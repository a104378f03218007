#pragma once

// The per-user settings of the program: QSettings of organisation and
// application "Pelmaradine", group "Settings". Tests keep them in a file of
// their own.

#include <QString>

// A setting's text; empty when it was never set.
QString Reglage(const QString& cle);
void DefinirReglage(const QString& cle, const QString& valeur);

// Keeps the settings in the INI file `fichier` from now on; an empty name
// goes back to the user's own store.
void RedirigerReglages(const QString& fichier);

// The address of the maker's contact page (the match grid's "Contact").
inline const QString ReglageAdresseContact = QStringLiteral("AdresseContact");
