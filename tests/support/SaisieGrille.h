#pragma once

// A value typed into a grid cell as a keyboard types it, then Enter, and
// what became of it: the bytes of the field read from the file, or the
// refusal. One table of inputs serves every screen:
//
//     for (const CasSaisie& k : cas)
//         EXPECT_EQ(TaperDansCellule(*g, 2, 3, k.tape, lireChamp), k.attendu) << k.tape;

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class Grille;

struct CasSaisie
{
    QString tape;
    QString attendu;   // the field's bytes (OctetsLisibles), or Refus(message)
};

// "refusé, valeur gardée : <message>", what TaperDansCellule gives when the
// value was refused with that box, the cell and the bytes unchanged.
QString Refus(const QString& message);

// The bytes as text: printable ASCII as is, every other byte as \xHH;
// the NUL padding at the end of a fixed text is dropped.
QString OctetsLisibles(const QByteArray& octets);

// Types `tape` into cell (col, ligne), Enter; `lire` gives the field's bytes
// as stored (after the screen's save, when `enregistrer` is given, it is
// called first). A refusal (a box shown while the bytes and the cell keep
// what they held) gives Refus(message); a box shown with anything changed
// gives "boîte <message> et octets <bytes>"; otherwise the new bytes.
QString TaperDansCellule(Grille& g, int col, int ligne, const QString& tape,
                         const std::function<QByteArray()>& lire, const std::function<void()>& enregistrer = {});

// What people type into a score cell, and what the match record's three
// characters keep: a whole number up to 999, a forfeit "F" whatever its
// case; the rest refused. Typed in this order, the forfeit after a score.
const QVector<CasSaisie>& CasScores();

// The 60-character name typed into text cells.
inline const QString TexteSoixante = QStringLiteral("Association Sportive des Joueurs de Football du Grand Ouest!");
// The message naming the character outside Windows-1252.
inline const QString MessageLodz = QStringLiteral("Le texte contient le caractère « Ł », qui ne peut pas être enregistré.");

// The dates people type into a date field `largeur` characters wide, kept
// as fixed text: as written, without slashes, without the leading zero of
// the month, and a day the calendar lacks (refused with its message).
std::vector<CasSaisie> DatesTapees(int largeur);
