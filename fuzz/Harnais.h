#pragma once

// What the fuzz targets share: a program folder and a folder of
// competitions in a scratch folder, competitions of the seven modes made by
// the program's own creation, and the road of a competition from its
// opening to its standings.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace harnais {

// The application (with widgets when asked), the program folder and the
// start-up, once per run. Dialogs answer their default button.
void Preparer(bool avecFenetres = false);

QString DossierProgramme();
QString DossierCompetitions();

// The files of a competition of mode 1 to 7 made as the creation wizard
// makes it (names without folder).
const QMap<QString, QByteArray>& CompetitionDeBase(int mode);

// Writes the files into the competition folder "Essai~KVX" (emptied first),
// then opens the competition and goes through what the screens read of it:
// the player files, every group's standings and order, every final phase,
// the counts of matches, the searches of teams. Errors the program reports
// are part of the game; nothing may crash, hang or grow without end.
void OuvrirJusquAuxClassements(const QMap<QString, QByteArray>& fichiers);

// The competition "Essai" of mode `mode` made by the creation, with the
// files of `autres` added or put in place of its own, written into its
// folder (emptied first) and opened as the main window opens it, its player
// files made; it stays open until FermerEssai. False when it cannot be
// opened (the opening's errors are part of the game).
bool OuvrirEssai(int mode, const QMap<QString, QByteArray>& autres = {});
void FermerEssai();
QString DossierEssai();

// The folder of the competition "Autre", beside "Essai".
QString DossierAutre();
// The application with widgets, and the file `nom` of a competition made
// of the input after its first byte: the competition "Essai"'s own when
// that byte is even, else the one of "Autre", whose folder is made anew
// (and holds only that file); `ailleurs` tells which. Then "Essai" of mode
// `mode` opened as OuvrirEssai opens it; false when it cannot be. size > 0.
bool OuvrirIciOuAilleurs(const QString& nom, const uint8_t* data, size_t size, int mode, bool& ailleurs);

// Sounds are asked of a player that plays nothing.
void SansSon();

// Writes a file (its folder made when missing).
void EcrireFichier(const QString& chemin, const QByteArray& octets);

// A competition of the mode chosen by `choix`, one of its files replaced.
void OuvrirAvecFichier(const QString& nom, const QByteArray& octets, unsigned choix);

// The files of a competition folder in one input: for each file, a byte
// choosing its name, a 24-bit little-endian length, then its bytes (cut at
// the end of the input). Names outside the list are not kept.
QMap<QString, QByteArray> DecoderConteneur(const uint8_t* data, size_t size);
QByteArray EncoderConteneur(const QMap<QString, QByteArray>& fichiers);

// The input as bytes.
inline QByteArray Octets(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace harnais
