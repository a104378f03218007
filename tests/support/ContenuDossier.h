#pragma once

// What a folder holds, file by file, to compare two states of it.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <string>

// Every file under `dossier` (hidden ones too, at any depth) with its bytes,
// by its path from the folder ("/Groupe01").
QMap<QString, QByteArray> ContenuDossier(const QString& dossier);
// The same for a competition's folder, less the marker of the copy of the
// program that holds it open (not part of the competition).
QMap<QString, QByteArray> ContenuCompetition(const QString& dossier);
// The files added, removed or changed between two states, by name.
std::string FichiersChanges(const QMap<QString, QByteArray>& avant, const QMap<QString, QByteArray>& apres);
