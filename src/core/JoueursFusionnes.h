#pragma once

// The save of a window that keeps a copy of a team's players (the two
// player files, record = team number). Each player the window read is
// found again in the records as the disk holds them now, by his name:
// another window may have inserted or deleted players since, moving the
// others to other slots. What the window's user changed of a player goes
// into that player's slot; what another window saved stays.

#include "core/Enregistrements.h"

#include <QByteArray>
#include <QStringList>

#include <array>

// Where each slot (0 .. 59) of `lu` stands in `maintenant`: the k-th
// player of a name is the k-th player of that name now (names compared in
// capitals, without surrounding blanks); the k-th slot without a name is
// the k-th free slot now. -1 for a player no longer there, or a free slot
// that has none left.
std::array<int, JoueursEquipe::NbJoueurs> RetrouverJoueurs(const JoueursEquipe& lu, const JoueursEquipe& maintenant);

struct FusionJoueurs
{
    // Both records as they are to be written.
    QByteArray octets1;
    QByteArray octets2;
    // The players changed whose slot is gone (their names): nothing is to
    // be written.
    QStringList perdus;
};

// The window's players as it read them (`lu1`, `lu2`) and as it holds them
// now (`modifie1`, `modifie2`), over both records as the disk holds them
// now (`disque1`, `disque2`, empty when the file does not hold the record
// yet). While the disk holds the players in the slots the window read them
// in, each field the window changed goes over the disk's; when players were
// moved since, each changed player goes into his slot now. A window that
// moved its own players (an insert, a delete) while the disk's moved too
// cannot be written: every changed player is then lost.
FusionJoueurs FusionnerJoueurs(const JoueursEquipe& lu1, const JoueursEquipe2& lu2, const JoueursEquipe& modifie1,
                               const JoueursEquipe2& modifie2, const QByteArray& disque1, const QByteArray& disque2);

// Team `numero`'s records in the open player files (4 and 11): FusionnerJoueurs
// over the records as they are now, written when they change. Returns the
// records as the disk holds them afterwards, and the players lost (nothing
// written then). Failures pass to the caller.
struct EcritureJoueurs
{
    JoueursEquipe joueurs1;
    JoueursEquipe2 joueurs2;
    QStringList perdus;
};
EcritureJoueurs EcrireJoueursModifies(qint64 numero, const JoueursEquipe& lu1, const JoueursEquipe2& lu2,
                                      const JoueursEquipe& modifie1, const JoueursEquipe2& modifie2);

// What a window says of players it could not write.
QString TexteJoueursPerdus(const QStringList& joueurs);
