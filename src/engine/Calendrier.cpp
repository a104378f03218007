/*
 * Lays out the open group's round robin: PreparerCalendrier reads the team names, loads the
 * schedule of size n into TableChamp and decodes it into team numbers per round and match.
 * EcrireCalendrierGroupe then writes those pairings into the group's match file in round order.
 */
#include "engine/Calendrier.h"

#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

void PreparerCalendrier()
{
    const int n = std::max(NbEquipesGroupe, 0);
    NbToursChamp = static_cast<qint16>(n - 1);
    const int m = n / 2;
    EquipesChamp = QVector<QString>(n + 3);
    RencontresChamp = QVector<QVector<std::array<qint16, 2>>>(
        std::max(NbToursChamp + 3, 0), QVector<std::array<qint16, 2>>(m + 3, std::array<qint16, 2>{}));
    TableChamp = QVector<std::array<QString, 2>>(std::max(NbToursChamp + 3, 0));

    for (int k = 1; k <= n; ++k) {
        Fichiers::Lire(NumeroFichier::Classe, k, TamponLigneClassement);
        EquipesChamp[k] = TexteUtile(TamponLigneClassement.NomEquipe);
    }
    // An odd size plays n rounds, not n - 1.
    if (n % 2) {
        // The idle team of a round: no table points to it.
        ++NbToursChamp;
        EquipesChamp[n + 1] = QString();
    }
    if (n >= 3 && n <= 24)
        ChampEquipes(n);
    for (int r = 1; r <= NbToursChamp; ++r)
        for (int j = 1; j <= m; ++j) {
            RencontresChamp[r][j][0] = static_cast<qint16>(LireNumeroTable(j, r, 0));
            RencontresChamp[r][j][1] = static_cast<qint16>(LireNumeroTable(j, r, 1));
        }
}

int LireNumeroTable(int Rencontre, int Tour, int Cote)
{
    // A number of 0 picks EquipesChamp[0], an empty name.
    if (Tour < 0 || Tour >= TableChamp.size() || Cote < 0 || Cote > 1 || Rencontre < 1)
        return 0;
    // Two digits per match; for example, text "010507" with Rencontre 2 gives "05", so team 5.
    const QString chiffres = TableChamp[Tour][Cote].mid(2 * Rencontre - 2, 2);
    return static_cast<int>(ValeurNumerique(chiffres));
}

void EcrireCalendrierGroupe()
{
    PreparerCalendrier();
    const int m = std::max(NbEquipesGroupe, 0) / 2;
    qint64 k = 0;
    qint32 numero = GroupeCourant;
    for (int r = 1; r <= NbToursChamp; ++r)
        for (int j = 1; j <= m; ++j) {
            ++k;
            Fichiers::Lire(NumeroFichier::Groupe, k, TamponFicheMatch);
            TamponFicheMatch.NumeroMatch() = VersEntier16(numero);
            TamponFicheMatch.EquipeA = EquipesChamp[RencontresChamp[r][j][0]];
            TamponFicheMatch.EquipeB = EquipesChamp[RencontresChamp[r][j][1]];
            Fichiers::Ecrire(NumeroFichier::Groupe, k, TamponFicheMatch);
            // Matches are numbered across groups; for example, group 2 of 4 groups gets 2, 6, 10
            // and so on.
            numero += NbGroupes;
        }
}
