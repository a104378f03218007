#pragma once

// The guards every screen calls before it writes: the lock of the
// competition, the question about unsaved changes, the forbidden characters
// of a name, and the suffix of competition folders and saved grids.

#include <QString>

// True when the open competition may be written: at once when it is not
// locked, otherwise only when the user answers Yes to the lock question.
// The lock itself is not changed. A competition that can only be read
// (CompetitionLectureSeule) is refused with a notice.
bool AutoriserModification();

// Locks the open competition (its folder's marker laid down) or unlocks it
// (the marker removed). CompetitionVerrouillee follows the marker: when it
// cannot be changed, a box says why and the lock stays as it was. True when
// the lock changed.
bool ChangerVerrouillage(bool verrouiller);

// When `modifie` is set: a beep and the question whether the changes are to
// be saved (`texte`, when not empty, names what changed). The flag is
// cleared whatever the answer, so a second call asks nothing. True when the
// user wants the changes saved.
bool DemanderEnregistrement(bool& modifie, const QString& texte = QString());
bool DemanderEnregistrement(qint16& modifie, const QString& texte = QString());

// The notice shown when Ctrl + click should change a number while the
// program-wide option of digits changed with the mouse is off.
void SignalerSaisieSourisDesactivee();
// `nom` becomes its usable text; false (after a beep and a box naming the
// character) when it holds one of / : \ " > < ? * ( ), or a character the
// files cannot hold (outside Windows-1252).
bool NomValide(QString& nom);

// The refusal of a name the user typed: a beep and the reason in a box
// (critical icon, the title given, else the program's). Always false.
bool RefuserNom(const QString& raison, const QString& titre = QString());

// True when the files can hold every character of a text the user typed;
// otherwise a box names the first one they cannot hold, and false.
bool TexteEnregistrable(const QString& texte);

// `nom` without its surrounding blanks, with the suffix ("~KVX", or ".SS7"
// for genre 2) removed (sens 0, in any letter case) or added when missing
// (sens 1); any other sens only trims.
QString AjusterExtension(const QString& nom, int sens, int genre = 0);
