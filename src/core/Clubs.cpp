#include "core/Clubs.h"

#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"

int RenommerEquipeDansClubs(const QString& Ancien, const QString& Nouveau)
{
    const QString cherche = TexteUtile(Ancien).toUpper();
    if (cherche.isEmpty())
        return 0;
    using NumeroFichier::Clubs;
    Fichiers::Fermer(Clubs);
    Fichiers::OuvrirSansCreer(Clubs, CheminDansCompetition(QStringLiteral("LesClubs")), FicheClub::Longueur);
    int changees = 0;
    const qint64 n = Fichiers::NombreEnregistrements(Clubs);
    for (qint64 r = 1; r <= n; ++r) {
        Fichiers::Lire(Clubs, r, TamponFicheClub);
        for (int j = 0; j < FicheClub::EquipesCherchees; ++j) {
            if (TexteUtile(TamponFicheClub.EquipesEngagees[j]).toUpper() != cherche)
                continue;
            TamponFicheClub.EquipesEngagees[j] = TexteUtile(Nouveau);
            Fichiers::Ecrire(Clubs, r, TamponFicheClub);
            ++changees;
            break;
        }
    }
    return changees;
}
