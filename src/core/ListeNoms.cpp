/*
 * Finds a competition's lists file, reads the three list records of another competition, and
 * imports the chosen lists into file 8. An import either replaces a whole record or appends names
 * into the free places of the current list.
 */
#include "core/ListeNoms.h"

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Textes.h"

QString FichierListesNoms(const QString& dossierCompetition)
{
    const QString chemin = CheminReel(dossierCompetition, QStringLiteral("LesArbitres"));
    return FichierExiste(chemin) ? chemin : QString();
}

QByteArray LireListesNomsSource(const QString& chemin)
{
    // The buffer starts as three zeroed records, so anything the file lacks stays zero.
    QByteArray octets(3 * ListeNoms::Longueur, '\0');
    const int fd = FichierSur::ouvrir(chemin, FichierSur::Acces::Lecture, false);
    try {
        // The size is checked before anything is read.
        if (FichierSur::taille(fd, chemin) > octets.size())
            throw FichierTropGrand(chemin, octets.size());
        qint64 lus = 0;
        while (lus < octets.size()) {
            const qint64 n = FichierSur::lire(fd, lus, octets.data() + lus, octets.size() - lus, chemin);
            // A read of zero bytes or less ends the loop at the end of the file, leaving the rest
            // zero.
            if (n <= 0)
                break;
            lus += n;
        }
    } catch (...) {
        FichierSur::fermer(fd);
        throw;
    }
    FichierSur::fermer(fd);
    return octets;
}

void ImporterListesNoms(const QByteArray& source, const std::array<bool, 3>& listes, bool remplacer)
{
    for (int k = 1; k <= 3; ++k) {
        if (!listes[k - 1])
            continue;
        // Padding with zeros gives a full record even when the source is short; left() trims it
        // back to one record.
        const QByteArray enregistrement = source.mid((k - 1) * ListeNoms::Longueur, ListeNoms::Longueur)
                                          + QByteArray(ListeNoms::Longueur, '\0');
        if (remplacer) {
            Fichiers::EcrireOctets(NumeroFichier::Arbitres, k, enregistrement.left(ListeNoms::Longueur));
            continue;
        }
        ListeNoms depart;
        DecoderEnregistrement(depart, enregistrement.left(ListeNoms::Longueur));
        ListeNoms liste;
        Fichiers::Lire(NumeroFichier::Arbitres, k, liste);
        // Only entries 1 to 50 are copied, and copying stops at the first empty source name.
        for (int i = 1; i <= 50; ++i) {
            const QString nom = TexteUtile(depart.Nom[i]);
            if (nom.isEmpty())
                break;
            // When no entry from 1 to 50 is empty, the name is dropped.
            for (int j = 1; j <= 50; ++j) {
                if (TexteUtile(liste.Nom[j]).isEmpty()) {
                    liste.Nom[j] = nom;
                    break;
                }
            }
        }
        Fichiers::Ecrire(NumeroFichier::Arbitres, k, liste);
    }
}
