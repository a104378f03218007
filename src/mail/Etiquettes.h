#pragma once

// Address labels: the label a model describes (up to six lines of one or
// two items, tags and words), a club's card merged into it, the settings of
// the sheet read from the model, and the counts the sheet shows.

#include "mail/FusionLettres.h"

#include <QString>

#include <array>

// One line of the model: its first and second item.
struct LigneModele
{
    QString premier;
    QString second;
};
using ModeleEtiquette = std::array<LigneModele, 6>;

// The line: the first item; the second alone when the first is empty;
// both separated by a blank when neither is.
QString LigneEtiquette(const LigneModele& ligne);
// No line has a usable first item (whatever the second items hold).
bool ModeleIndefini(const ModeleEtiquette& modele);
// The label with its tags: the usable lines joined by CR LF, without
// blanks at its start or its end.
QString TexteEtiquette(const ModeleEtiquette& modele);

// The label merged with a card's values. A label that opens with an empty
// title ("<civilite> <nom prenom contact>") opens with the name, without
// the blank left in front of it.
QString FusionnerEtiquette(const QString& etiquette, const ValeursBalises& valeurs);

// Usable text, blanks at both ends and line ends removed, is empty.
bool EtiquetteVide(const QString& texte);

// The caption of the counts: V labels a line, R lines, F labels to print,
// E empty labels.
QString LegendeEtiquettes(int parLigne, int lignes, int pleines, int vides);

// The settings of the model as the sheet uses them. An empty cell gives the
// default; labels a line are 1 to 3, sizes at least 100 twips, whatever
// was typed.
int EtiquettesParLigne(const QString& cellule);
int TailleEtiquette(const QString& cellule, int defaut);
inline constexpr int HauteurEtiquetteDefaut = 1200;
inline constexpr int LargeurEtiquetteDefaut = 3000;
inline constexpr int TailleEtiquetteMin = 100;
