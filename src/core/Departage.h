#pragma once

// Telling a record apart from the others that share its name.
//
// A window finds again the records it read (a match by its teams, a player
// by his name, a card by its club) among the records as the disk holds them
// now. Where that first key is shared — the same two teams met twice, two
// players of one name, two cards of one club — what else tells them apart
// decides (a match number, a licence), else the rank among equals, as long
// as the window read as many of them as the disk holds now; otherwise
// nothing is found, and the window refuses to write rather than write into
// another record.

#include <QVector>

// `lus`: the places, in the window's order, of the records it read under
// the first key of `nous` (one of them); `maintenant`: the places, in the
// disk's order, of the records bearing that key now. `secondLu(place)` and
// `secondMaintenant(place)` give what else tells them apart (a value that
// compares with ==). Returns the index in `maintenant` of the record read
// at `nous`, or -1 when none can be told to be it. `parSonRang`, when
// given, tells whether nothing but its rank among equals told it.
template <class Places, class SecondLu, class SecondMaintenant>
qsizetype Departager(int nous, const Places& lus, const Places& maintenant, SecondLu secondLu,
                     SecondMaintenant secondMaintenant, bool* parSonRang = nullptr)
{
    if (parSonRang)
        *parSonRang = false;
    if (maintenant.isEmpty() || !lus.contains(nous))
        return -1;
    if (lus.size() == 1 && maintenant.size() == 1)
        return 0;
    // The equals that the second key does not tell apart from it, as read
    // and as now.
    const auto second = secondLu(nous);
    QVector<int> pareilsLus;
    for (int p : lus)
        if (secondLu(p) == second)
            pareilsLus.append(p);
    QVector<qsizetype> pareils;
    for (qsizetype j = 0; j < maintenant.size(); ++j)
        if (secondMaintenant(maintenant[j]) == second)
            pareils.append(j);
    if (pareilsLus.size() == 1)
        return pareils.size() == 1 ? pareils.first() : -1;
    // Nothing else tells them apart: their rank, when none came or went.
    if (pareilsLus.size() == pareils.size()) {
        if (parSonRang)
            *parSonRang = true;
        return pareils[pareilsLus.indexOf(nous)];
    }
    return -1;
}
