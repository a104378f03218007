#include "core/Fichiers.h"

#include "core/Chemins.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

namespace {

struct Ouvert
{
    QString chemin;
    int fd = -1;                 // none while the file is not on the disk
    int longueur = 0;
    bool memoire = false;        // read-only folder: writes kept below
    bool disqueIgnore = false;   // rebuilt in memory: the disk's bytes no longer count
    std::map<qint64, QByteArray> ecrits;

    Ouvert() = default;
    Ouvert(const Ouvert&) = delete;
    Ouvert& operator=(const Ouvert&) = delete;
    ~Ouvert() { FichierSur::fermer(fd); }
};

std::map<int, std::unique_ptr<Ouvert>>& table()
{
    static std::map<int, std::unique_ptr<Ouvert>> t;
    return t;
}

QString& dossierLectureSeule()
{
    static QString d;
    return d;
}

Ouvert& ouvert(int numero)
{
    auto it = table().find(numero);
    if (it == table().end())
        throw Erreur(52, QStringLiteral("Nom ou numéro de fichier incorrect (%1)").arg(numero));
    return *it->second;
}

bool dansDossierLectureSeule(const QString& chemin)
{
    const QString& d = dossierLectureSeule();
    if (d.isEmpty())
        return false;
    const QString base = d.endsWith(u'/') ? d : d + u'/';
    return chemin.startsWith(base) || chemin == d;
}

// Something stands at the path (a file, a folder, a link even dangling).
bool present(const QString& chemin)
{
    return QFileInfo::exists(chemin) || FichierSur::estLien(chemin);
}

qint64 tailleDisque(const Ouvert& o)
{
    if (o.fd < 0 || o.disqueIgnore)
        return 0;
    return FichierSur::taille(o.fd, o.chemin);
}

qint64 taille(const Ouvert& o)
{
    qint64 t = tailleDisque(o);
    if (!o.ecrits.empty())
        t = std::max(t, o.ecrits.rbegin()->first * o.longueur);
    return t;
}

std::unique_ptr<Ouvert> preparer(const QString& chemin, int longueurEnregistrement)
{
    if (longueurEnregistrement <= 0)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte, QStringLiteral("Longueur d'enregistrement incorrecte"));
    auto o = std::make_unique<Ouvert>();
    o->chemin = CheminReel(chemin);
    o->longueur = longueurEnregistrement;
    const QFileInfo info(o->chemin);
    if (!info.absoluteDir().exists())
        throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(o->chemin));
    o->memoire = dansDossierLectureSeule(o->chemin);
    return o;
}

// The file on the disk, created when the first write needs it.
void creerSurDisque(Ouvert& o)
{
    if (o.fd < 0)
        o.fd = FichierSur::ouvrir(o.chemin, FichierSur::Acces::Ecriture, true);
}

} // namespace

namespace Fichiers {

void Ouvrir(int numero, const QString& chemin, int longueurEnregistrement)
{
    Fermer(numero);
    auto o = preparer(chemin, longueurEnregistrement);
    if (!o->memoire)
        o->fd = FichierSur::ouvrir(o->chemin, FichierSur::Acces::Ecriture, true);
    else if (present(o->chemin))
        o->fd = FichierSur::ouvrir(o->chemin, FichierSur::Acces::Lecture, false);
    table()[numero] = std::move(o);
}

void OuvrirSansCreer(int numero, const QString& chemin, int longueurEnregistrement)
{
    Fermer(numero);
    auto o = preparer(chemin, longueurEnregistrement);
    if (present(o->chemin))
        o->fd = FichierSur::ouvrir(o->chemin, o->memoire ? FichierSur::Acces::Lecture : FichierSur::Acces::Ecriture,
                                   false);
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
    return ouvert(numero).chemin;
}

int LongueurEnregistrement(int numero)
{
    return ouvert(numero).longueur;
}

qint64 Taille(int numero)
{
    return taille(ouvert(numero));
}

qint64 NombreEnregistrements(int numero)
{
    const Ouvert& o = ouvert(numero);
    return taille(o) / o.longueur;
}

bool EnregistrementPartiel(int numero)
{
    const Ouvert& o = ouvert(numero);
    return taille(o) % o.longueur != 0;
}

bool EnMemoire(int numero)
{
    return ouvert(numero).memoire;
}

void DefinirDossierLectureSeule(const QString& dossier)
{
    dossierLectureSeule() = dossier;
}

QString DossierLectureSeule()
{
    return dossierLectureSeule();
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
    nombre = std::max<qint64>(nombre, 0);
    if (nombre > (qint64(1) << 30) / o.longueur)
        throw Erreur(Erreur::NumeroEnregistrementIncorrect, QStringLiteral("Numéro d'enregistrement incorrect"));
    QByteArray r(nombre * o.longueur, '\0');
    if (r.isEmpty())
        return r;
    // Only whole records are read from the disk: the bytes of a last
    // record cut short stay zero. The read stops at the end of the file,
    // so its size need not be asked first.
    const qint64 debut = (premier - 1) * o.longueur;
    if (o.fd >= 0 && !o.disqueIgnore) {
        const qint64 lus = FichierSur::lire(o.fd, debut, r.data(), r.size(), o.chemin);
        const qint64 entiers = lus / o.longueur * o.longueur;
        std::fill(r.begin() + entiers, r.begin() + lus, '\0');
    }
    if (!o.ecrits.empty()) {
        for (auto it = o.ecrits.lower_bound(premier); it != o.ecrits.end() && it->first < premier + nombre; ++it)
            std::copy(it->second.begin(), it->second.end(), r.begin() + (it->first - premier) * o.longueur);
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
    if (premier < 1 || premier > (qint64(1) << 40) / o.longueur)
        throw Erreur(Erreur::NumeroEnregistrementIncorrect, QStringLiteral("Numéro d'enregistrement incorrect"));
    if (octets.size() % o.longueur != 0)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte, QStringLiteral("Longueur d'enregistrement incorrecte"));
    if (o.memoire) {
        const qint64 n = octets.size() / o.longueur;
        for (qint64 k = 0; k < n; ++k)
            o.ecrits[premier + k] = octets.mid(k * o.longueur, o.longueur);
        return;
    }
    creerSurDisque(o);
    const qint64 debut = (premier - 1) * o.longueur;
    // The bytes of a partial last record do not become part of a record:
    // records never written in between read as zero records.
    const qint64 t = tailleDisque(o);
    const qint64 entiers = t / o.longueur * o.longueur;
    if (t != entiers && debut > entiers) {
        const QByteArray zeros(std::min(t, debut) - entiers, '\0');
        FichierSur::ecrire(o.fd, entiers, zeros.constData(), zeros.size(), o.chemin);
    }
    FichierSur::ecrire(o.fd, debut, octets.constData(), octets.size(), o.chemin);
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
    const int longueur = o.longueur;
    auto complet = [longueur](const QByteArray& e) {
        QByteArray enreg = e.left(longueur);
        enreg.append(QByteArray(longueur - enreg.size(), '\0'));
        return enreg;
    };
    if (o.memoire) {
        o.ecrits.clear();
        o.disqueIgnore = true;
        for (qint64 k = 0; k < enregistrements.size(); ++k)
            o.ecrits[k + 1] = complet(enregistrements[k]);
        return;
    }
    const QString chemin = o.chemin;
    QByteArray tout;
    tout.reserve(enregistrements.size() * longueur);
    for (const QByteArray& e : enregistrements)
        tout.append(complet(e));

    // The complete new file is written beside the old one, then takes its
    // name in one step: on failure the old file stays whole.
    Fermer(numero);
    try {
        EcrireFichierEntier(chemin, tout);
    } catch (...) {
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
