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

// Where each named player of `lu` (his slot, 0 .. 59) stands in
// `maintenant`: by his name (NomCompare); among players of one name by his
// licence, else by his rank among them while the team holds as many of that
// name as were read. -1 for a player no longer there, one that nothing
// tells from another, and a slot without a name.
std::array<int, JoueursEquipe::NbJoueurs> RetrouverJoueurs(const JoueursEquipe& lu, const JoueursEquipe2& lu2,
                                                           const JoueursEquipe& maintenant,
                                                           const JoueursEquipe2& maintenant2);

struct FusionJoueurs
{
    // Both records as they are to be written.
    QByteArray octets1;
    QByteArray octets2;
    // The players changed that cannot be placed (their names): gone, told
    // from no other, or no empty slot left for them. Nothing is to be
    // written.
    QStringList perdus;
};

// The window's players as it read them (`lu1`, `lu2`) and as it holds them
// now (`modifie1`, `modifie2`), over both records as the disk holds them
// now (`disque1`, `disque2`, empty when the file does not hold the record
// yet). Each player is one value: what the window changed of him goes over
// what the disk holds of him now, wherever he stands, and his counters go
// with him. While the disk holds the players in the slots the window read
// them in, the window's own order stands (its inserts, deletes and sorts);
// otherwise the disk's order stands, and a window that moved its own
// players too cannot be written. A name typed in a row without one is a new
// player: he takes no counters but his own, and a slot that holds counters
// without a name keeps them (the new player goes to an empty slot).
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
