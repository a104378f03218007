#include "core/Fichiers.h"

#include "core/Chemins.h"
#include "core/Erreur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

namespace {

struct Ouvert
{
    std::unique_ptr<QFile> fichier;
    int longueur = 0;
};

std::map<int, Ouvert>& table()
{
    static std::map<int, Ouvert> t;
    return t;
}

Ouvert& ouvert(int numero)
{
    auto it = table().find(numero);
    if (it == table().end())
        throw Erreur(52, QStringLiteral("Nom ou numéro de fichier incorrect (%1)").arg(numero));
    return it->second;
}

[[noreturn]] void erreurEcriture(const QFile& f)
{
    const auto e = f.error();
    if (e == QFileDevice::PermissionsError || e == QFileDevice::OpenError)
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(f.fileName()));
    if (e == QFileDevice::ResourceError)
        throw Erreur(Erreur::DisquePlein, QStringLiteral("Disque plein : %1").arg(f.fileName()));
    throw Erreur(Erreur::ErreurEntreeSortie, QStringLiteral("Erreur d'entrée/sortie : %1 (%2)")
                                                  .arg(f.fileName(), f.errorString()));
}

void ouvrirFichier(QFile& f, const QString& chemin)
{
    const QFileInfo info(chemin);
    if (!info.absoluteDir().exists())
        throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(chemin));
    if (info.isDir())
        throw Erreur(Erreur::AccesChemin, QStringLiteral("Erreur d'accès au chemin : %1").arg(chemin));
    f.setFileName(chemin);
    if (f.open(QIODevice::ReadWrite))
        return;
    // A read-only file can still be read; writing it reports the error then.
    if (info.exists() && f.open(QIODevice::ReadOnly))
        return;
    throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(chemin));
}

} // namespace

namespace Fichiers {

void Ouvrir(int numero, const QString& chemin, int longueurEnregistrement)
{
    Fermer(numero);
    if (longueurEnregistrement <= 0)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte, QStringLiteral("Longueur d'enregistrement incorrecte"));
    Ouvert o;
    o.fichier = std::make_unique<QFile>();
    o.longueur = longueurEnregistrement;
    ouvrirFichier(*o.fichier, CheminReel(chemin));
    table()[numero] = std::move(o);
}

void OuvrirSansCreer(int numero, const QString& chemin, int longueurEnregistrement)
{
    const QString reel = CheminReel(chemin);
    if (QFileInfo(reel).exists()) {
        Ouvrir(numero, reel, longueurEnregistrement);
        return;
    }
    Fermer(numero);
    if (longueurEnregistrement <= 0)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte, QStringLiteral("Longueur d'enregistrement incorrecte"));
    if (!QFileInfo(reel).absoluteDir().exists())
        throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(reel));
    Ouvert o;
    o.fichier = std::make_unique<QFile>(reel);   // left closed until the first write
    o.longueur = longueurEnregistrement;
    table()[numero] = std::move(o);
}

void Fermer(int numero)
{
    table().erase(numero);
}

void FermerTout()
{
    table().clear();
}

void FermerToutSauf(std::initializer_list<int> garder)
{
    for (auto it = table().begin(); it != table().end();) {
        if (std::find(garder.begin(), garder.end(), it->first) == garder.end())
            it = table().erase(it);
        else
            ++it;
    }
}

bool EstOuvert(int numero)
{
    return table().count(numero) != 0;
}

QString Chemin(int numero)
{
    return ouvert(numero).fichier->fileName();
}

int LongueurEnregistrement(int numero)
{
    return ouvert(numero).longueur;
}

qint64 Taille(int numero)
{
    const QFile& f = *ouvert(numero).fichier;
    return f.isOpen() ? f.size() : 0;
}

qint64 NombreEnregistrements(int numero)
{
    const Ouvert& o = ouvert(numero);
    return (Taille(numero) + o.longueur - 1) / o.longueur;
}

QByteArray LireOctets(int numero, qint64 n)
{
    return LireBloc(numero, n, 1);
}

QByteArray LireBloc(int numero, qint64 premier, qint64 nombre)
{
    Ouvert& o = ouvert(numero);
    if (premier < 1)
        throw Erreur(Erreur::NumeroEnregistrementIncorrect, QStringLiteral("Numéro d'enregistrement incorrect"));
    QByteArray r(std::max<qint64>(nombre, 0) * o.longueur, '\0');
    const qint64 debut = (premier - 1) * o.longueur;
    if (!r.isEmpty() && o.fichier->isOpen() && debut < o.fichier->size() && o.fichier->seek(debut)) {
        const qint64 lus = o.fichier->read(r.data(), r.size());
        if (lus < 0)
            throw Erreur(Erreur::ErreurEntreeSortie, QStringLiteral("Erreur d'entrée/sortie : %1").arg(o.fichier->fileName()));
        std::fill(r.begin() + lus, r.end(), '\0');
    }
    return r;
}

void EcrireOctets(int numero, qint64 n, const QByteArray& octets)
{
    const int longueur = ouvert(numero).longueur;
    if (octets.size() > longueur)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte, QStringLiteral("Longueur d'enregistrement incorrecte"));
    EcrireBloc(numero, n, octets + QByteArray(longueur - octets.size(), '\0'));
}

void EcrireBloc(int numero, qint64 premier, const QByteArray& octets)
{
    Ouvert& o = ouvert(numero);
    if (premier < 1)
        throw Erreur(Erreur::NumeroEnregistrementIncorrect, QStringLiteral("Numéro d'enregistrement incorrect"));
    if (octets.size() % o.longueur != 0)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte, QStringLiteral("Longueur d'enregistrement incorrecte"));
    QFile& f = *o.fichier;
    if (!f.isOpen())
        ouvrirFichier(f, f.fileName());   // a file opened without being created
    if (!f.isWritable())
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(f.fileName()));
    const qint64 debut = (premier - 1) * o.longueur;
    // Records never written in between read as zero records.
    const qint64 taille = f.size();
    if (debut > taille) {
        if (!f.seek(taille) || f.write(QByteArray(debut - taille, '\0')) < 0)
            erreurEcriture(f);
    }
    if (!f.seek(debut) || f.write(octets) != octets.size() || !f.flush())
        erreurEcriture(f);
}

QVector<QByteArray> TousLesEnregistrements(int numero)
{
    QVector<QByteArray> r;
    const qint64 n = NombreEnregistrements(numero);
    r.reserve(n);
    for (qint64 k = 1; k <= n; ++k)
        r.append(LireOctets(numero, k));
    return r;
}

void Reconstruire(int numero, const QVector<QByteArray>& enregistrements)
{
    Ouvert& o = ouvert(numero);
    const QString chemin = o.fichier->fileName();
    const int longueur = o.longueur;
    const QString tempo = QFileInfo(chemin).absolutePath() + QStringLiteral("/TEMPO");

    Fermer(NumeroFichier::Tempo);
    QFile::remove(tempo);
    {
        QFile t(tempo);
        if (!t.open(QIODevice::WriteOnly | QIODevice::Truncate))
            erreurEcriture(t);
        for (const QByteArray& e : enregistrements) {
            QByteArray enreg = e.left(longueur);
            enreg.append(QByteArray(longueur - enreg.size(), '\0'));
            if (t.write(enreg) != longueur) {
                t.close();
                QFile::remove(tempo);
                erreurEcriture(t);
            }
        }
        if (!t.flush()) {
            t.close();
            QFile::remove(tempo);
            erreurEcriture(t);
        }
        t.close();
    }
    Fermer(numero);
    try {
        RemplacerFichier(tempo, chemin);
    } catch (...) {
        QFile::remove(tempo);
        Ouvrir(numero, chemin, longueur);
        throw;
    }
    Ouvrir(numero, chemin, longueur);
}

void SupprimerEnregistrement(int numero, qint64 n)
{
    QVector<QByteArray> tous = TousLesEnregistrements(numero);
    if (n >= 1 && n <= tous.size())
        tous.removeAt(n - 1);
    Reconstruire(numero, tous);
}

} // namespace Fichiers
