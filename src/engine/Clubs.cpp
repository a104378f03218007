/*
 * Turns club cards into the texts of the club register's overview and staff panel. Each text comes
 * from one card's fields, or from counts the caller passes in. LigneApercuClub calls
 * TexteResteAVerser and NombreEquipesClub for two of its 26 columns.
 */
#include "engine/Clubs.h"

#include "core/Textes.h"

QString TexteResteAVerser(float Frais, float Verse)
{
    // The negated test also sends a fee that is not a number to the empty case. For example, a fee
    // of 120 with 80 paid gives the text of 40.
    if (!(Frais > 0))
        return {};
    return VideSiZero(static_cast<float>(Frais - Verse));
}

int NombreEquipesClub(const FicheClub& Fiche)
{
    int n = 0;
    // Only the first EquipesCherchees slots are looked at. A slot counts when its text is not
    // empty after TexteUtile.
    for (int j = 0; j < FicheClub::EquipesCherchees; ++j)
        if (!TexteUtile(Fiche.EquipesEngagees[j]).isEmpty())
            ++n;
    return n;
}

QStringList LigneApercuClub(const FicheClub& f)
{
    // Staff and players are read once so that the 24th entry can be their sum. The number to host
    // and the team count are cast to qint32, as the other counts are.
    const qint32 encadrants = f.Effectifs[FicheClub::NbEncadrants];
    const qint32 joueurs = f.Effectifs[FicheClub::NbJoueurs];
    return {
        TexteUtile(f.NomClub),
        TexteUtile(f.Contact),
        TexteUtile(f.TelPersonnel),
        TexteUtile(f.TelProfessionnel),
        TexteUtile(f.Portable1),
        TexteUtile(f.Portable2),
        TexteUtile(f.Email),
        TexteUtile(f.Adresse1),
        TexteUtile(f.Adresse2),
        TexteUtile(f.CodePostal),
        TexteUtile(f.Ville),
        TexteUtile(f.Pays),
        TexteUtile(f.InviteLe),
        TexteUtile(f.Reponse),
        TexteUtile(f.InscritLe),
        TexteUtile(f.ConfirmeLe),
        TexteUtile(f.Divers[FicheClub::DateArrivee]),
        VideSiZero(f.FraisInscription),
        VideSiZero(f.Verse),
        TexteUtile(f.DateVersement),
        TexteResteAVerser(f.FraisInscription, f.Verse),
        VideSiZero(encadrants),
        VideSiZero(joueurs),
        VideSiZero(encadrants + joueurs),
        VideSiZero(static_cast<qint32>(f.Effectifs[FicheClub::NbAHeberger])),
        VideSiZero(static_cast<qint32>(NombreEquipesClub(f))),
    };
}

QVector<LigneEncadrement> ListeEncadrement(const QVector<FicheClub>& Fiches)
{
    QVector<LigneEncadrement> lignes;
    for (const FicheClub& f : Fiches) {
        QStringList noms;
        for (int j = 0; j < FicheClub::EncadrementCarte; ++j)
            if (!TexteUtile(f.Encadrement[j]).isEmpty())
                noms << TexteUtile(f.Encadrement[j]);
        // The label is built after the names are gathered, so its count is the number of names
        // kept. A card with no names adds no row. A club with three names gives three rows, each
        // labelled with the club name, two blanks and "(3)".
        const QString club = TexteUtile(f.NomClub) + QStringLiteral("  (%1)").arg(noms.size());
        for (const QString& nom : noms)
            lignes.append({club, nom, TexteUtile(f.Contact)});
    }
    return lignes;
}

QString TitreEncadrement(int Nombre)
{
    return QStringLiteral("Encadrement :  %1 dirigeant(s) trouvé(s)").arg(Nombre);
}

QString TexteTotalReponses(int Oui, int Non)
{
    return QStringLiteral("%1 Oui").arg(Oui) + CRLF + QStringLiteral("%1 Non").arg(Non);
}

QString TexteTotalConfirmations(int Nombre)
{
    // There are three wordings: no team, one team, and a plural with the number.
    if (Nombre == 0)
        return QStringLiteral("Ancune  équipe") + CRLF + QStringLiteral("n'a confirmé");
    if (Nombre == 1)
        return QStringLiteral("Une  équipe") + CRLF + QStringLiteral("a  confirmé");
    return QStringLiteral("%1 équipes").arg(Nombre) + CRLF + QStringLiteral("ont confirmé");
}

QString TexteNombreClubs(int Nombre)
{
    return QStringLiteral("Clubs") + CRLF + CRLF + QStringLiteral(" (%1)").arg(Nombre);
}
