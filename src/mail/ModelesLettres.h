#pragma once

// The letter templates of the Mailing folder: their names, their list,
// whether a file is there, the lock of a template, the names a user may
// give one.
//
// A template is a file of the folder whose name ends with ".RTF" in any
// letter case; the list shows it without that ending. A template is locked
// when its owner may not write it.

#include "core/Modeles.h"

#include <QString>
#include <QStringList>

// The name with ".RTF" added (when neither holding nor ending with it) or
// removed (when it ends with it); the test is made on the usable text in
// capitals.
QString Extens(const QString& nom, bool ajouter);

// The path of the template `nom` (".RTF" added when missing) in the
// folder; an existing file whose name differs only in case is found.
QString CheminModele(const QString& dossier, const QString& nom);

// The names of the templates of the folder, without ".RTF", in the order
// of the alphabet; hidden files are not listed.
QStringList ListeModeles(const QString& dossier);

// The name says the file is a model: "MODELE" or "MODÈLE" in it, in any
// letter case.
bool EstFichierModele(const QString& nom);
