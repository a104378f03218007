/*
 * Reads files that the program only looks at, whole and without opening them for writing, then
 * cuts their bytes into fixed-length records. LireFichierSansEcrire finds the real path, returns
 * no bytes when nothing stands there, opens without following a link, and refuses a file above the
 * maximum before reading. LirePersonnes gives it the person-file maximum, counts records with
 * NombrePersonnes, and decodes each one through EnregistrementDe.
 */
#include "core/FichiersEtrangers.h"

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Textes.h"

#include <QFileInfo>

QByteArray LireFichierSansEcrire(const QString& chemin, qint64 maximum)
{
    const QString reel = CheminReel(chemin);
    if (!QFileInfo::exists(reel) && !FichierSur::estLien(reel))
        return {};
    // Opened without following a link, and only a plain file (a pipe or a
    // device would never end): anything else is refused with its reason.
    const int fd = FichierSur::ouvrir(reel, FichierSur::Acces::Lecture, false);
    QByteArray tout;
    try {
        const qint64 taille = FichierSur::taille(fd, reel);
        if (taille > maximum)
            throw FichierTropGrand(reel, maximum);
        tout.resize(taille);
        // The array keeps only the bytes read, so it is shorter when the read returns fewer bytes
        // than the size found first.
        tout.resize(FichierSur::lire(fd, 0, tout.data(), taille, reel));
    } catch (...) {
        // Without this close the descriptor would stay open after any error, including the size
        // refusal; the error is then thrown again unchanged.
        FichierSur::fermer(fd);
        throw;
    }
    FichierSur::fermer(fd);
    return tout;
}

QByteArray EnregistrementDe(const QByteArray& octets, qint64 n, int longueur)
{
    // With 1000 bytes and a length of 807, record 2 takes 193 bytes and gets 614 zeros. A record
    // past the end, or n below 1, comes out as all zeros.
    QByteArray r = n >= 1 ? octets.mid((n - 1) * longueur, longueur) : QByteArray();
    r.append(QByteArray(longueur - r.size(), '\0'));
    return r;
}

// ---- Person files ------------------------------------------------------------------------

const std::array<QString, 4> FichiersPersonnes = {
    QStringLiteral("Effectif du Club"),
    QStringLiteral("Dirigeants du Club"),
    QStringLiteral("Anciens joueurs"),
    QStringLiteral("Anciens dirigeants"),
};

QStringList PersonnesPresentes(const QStringList& nomsFichiers)
{
    QStringList trouves;
    for (const QString& nom : nomsFichiers) {
        const QString n = TexteUtile(nom.toUpper());
        for (const QString& p : FichiersPersonnes)
            if (n == TexteUtile(p.toUpper()) && !trouves.contains(p))
                trouves.append(p);
    }
    return trouves;
}

qint64 NombrePersonnes(qint64 taille)
{
    // This rounds taille / Longueur to the nearest whole number. For example, 1211 bytes gives
    // (2422 + 807) / 1614 = 2, and 1210 bytes gives 1.
    return (2 * taille + FichePersonne::Longueur) / (2 * FichePersonne::Longueur);
}

QVector<FichePersonne> LirePersonnes(const QString& dossier, const QString& nom)
{
    // The longest file of NombreMax records: a remainder below half a
    // record is no record.
    const qint64 maximum = FichePersonne::NombreMax * FichePersonne::Longueur + FichePersonne::Longueur / 2;
    const QByteArray octets = LireFichierSansEcrire(dossier + u'/' + nom, maximum);
    const qint64 n = NombrePersonnes(octets.size());
    QVector<FichePersonne> personnes(n);
    for (qint64 k = 1; k <= n; ++k)
        DecoderEnregistrement(personnes[k - 1], EnregistrementDe(octets, k, FichePersonne::Longueur));
    return personnes;
}

QString NomListe(const FichePersonne& p)
{
    return TexteUtile(p.Nom) + u' ' + TexteUtile(p.Prenom);
}
