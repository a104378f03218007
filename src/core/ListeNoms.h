#pragma once

// The predefined lists of names of a competition: the file LesArbitres
// (file 8), record 1 the referees, 2 the pitches, 3 the delegates. The list
// editor writes them; the grids offer them in their drop-down cells.

#include "core/Encodage.h"

#include <QString>

#include <array>

struct ListeNoms
{
    static constexpr int Longueur = 2042;
    static constexpr int LongueurNom = 40;
    std::array<QString, 51> Nom;   // 0..50, fixed texts of LongueurNom; entry 0 is not offered
    qint16 Reserve = 0;
    template <class C> void champs(C& c)
    {
        c.textes(Nom, LongueurNom);
        c(Reserve);
    }
};

namespace NumeroListeNoms {
enum : int { Arbitres = 1, Terrains = 2, Delegues = 3 };
}

inline ListeNoms TamponListeNoms;   // LesArbitres

// The lists file of a competition folder (its name in any letter case), or
// an empty text when the folder has none.
QString FichierListesNoms(const QString& dossierCompetition);

// Records 1 to 3 of another competition's lists file, read without
// following a link and without writing to it: records it does not hold, or
// holds in part, read as zeros. A file longer than its three records is no
// lists file: it is refused (Erreur) before it is read.
QByteArray LireListesNomsSource(const QString& chemin);

// Imports lists from `source` (records of 2042 bytes, as read above) into
// the lists file open as file 8: list k (1..3) when listes[k - 1] is set.
// Replacing copies the whole record; adding puts each name of the source
// list, up to its first empty name, into the first empty place of the
// list, and drops it when the list is full.
void ImporterListesNoms(const QByteArray& source, const std::array<bool, 3>& listes, bool remplacer);
