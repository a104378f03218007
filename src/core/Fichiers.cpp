#include "core/Fichiers.h"
#include "core/EcrituresFichiers.h"

#include "core/Chemins.h"
#include "core/DonneesModifiees.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <atomic>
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
    FichierSur::Identite identite; // the file the descriptor opened (unknown: never kept)
    std::map<qint64, QByteArray> ecrits;
    int sorte = -1;              // the kind of data it holds (core/DonneesModifiees.h), -1 none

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

Ouvert& ouvert(int numero)
{
    auto it = table().find(numero);
    if (it == table().end())
        throw Erreur(52, QStringLiteral("Nom ou numéro de fichier incorrect (%1)").arg(numero));
    return *it->second;
}

bool dansDossierLectureSeule(const QString& chemin)
{
    return FichierSur::protege(chemin);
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

// The file on the disk, created when the first write needs it.
void creerSurDisque(Ouvert& o)
{
    if (o.fd < 0)
        o.fd = FichierSur::ouvrir(o.chemin, FichierSur::Acces::Ecriture, true, o.identite);
}

// ---- Descriptors kept after closing ---------------------------------------------------
//
// Every view reopens the files of each group it shows, one group after the
// other: a file closed keeps its descriptor here, and opening the same path
// again takes it back when the path still names that very file.

struct Gardee
{
    int fd = -1;
    FichierSur::Identite identite;
    quint64 age = 0;
};

struct Garde
{
    QMutex verrou;
    QHash<QString, Gardee> poignees;
    quint64 compteur = 0;
};

Garde& garde()
{
    static Garde g;
    return g;
}

void fermerGardee(Gardee& g)
{
    FichierSur::fermer(g.fd);
    g.fd = -1;
}

// Keeps the descriptor of a file being closed, or closes it. What it names
// is what it was opened on: a file whose rights changed meanwhile is opened
// anew, with the access its rights now give.
void garder(Ouvert& o)
{
    if (o.fd < 0)
        return;
    const int fd = o.fd;
    o.fd = -1;
    if (o.memoire || o.disqueIgnore || !o.ecrits.empty() || o.identite == FichierSur::Identite{}) {
        FichierSur::fermer(fd);
        return;
    }
    Garde& g = garde();
    const QMutexLocker verrou(&g.verrou);
    auto it = g.poignees.find(o.chemin);
    if (it != g.poignees.end()) {
        fermerGardee(*it);
    } else if (g.poignees.size() >= Fichiers::PoigneesGardeesMax) {
        auto plusVieille = g.poignees.begin();
        for (auto j = g.poignees.begin(); j != g.poignees.end(); ++j)
            if (j->age < plusVieille->age)
                plusVieille = j;
        fermerGardee(*plusVieille);
        g.poignees.erase(plusVieille);
    }
    g.poignees[o.chemin] = Gardee{fd, o.identite, ++g.compteur};
}

// The descriptor kept for the path when the path still names the same
// regular file (same device, inode and mode), else -1; either way the path
// is no longer kept. The kept descriptor holds its inode, so that no other
// file can have taken its number.
int reprendre(const QString& chemin, FichierSur::Identite& identite)
{
    Garde& g = garde();
    const QMutexLocker verrou(&g.verrou);
    if (g.poignees.isEmpty())
        return -1;
    auto it = g.poignees.find(chemin);
    if (it == g.poignees.end())
        return -1;
    Gardee k = *it;
    g.poignees.erase(it);
    if (FichierSur::identite(chemin, identite) && identite == k.identite)
        return k.fd;
    fermerGardee(k);
    identite = {};
    return -1;
}

// A file about to be opened under a number: its real path, and the
// descriptor kept for it when it was closed last (fd -1 otherwise, the
// folder then checked). A path kept as it is given is the real path found
// before, and still names its file: it is not looked up again.
std::unique_ptr<Ouvert> preparer(const QString& chemin, int longueurEnregistrement)
{
    if (longueurEnregistrement <= 0)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte, QStringLiteral("Longueur d'enregistrement incorrecte"));
    auto o = std::make_unique<Ouvert>();
    o->longueur = longueurEnregistrement;
    Donnees sorte;
    if (SorteDuFichier(chemin, sorte))
        o->sorte = static_cast<int>(sorte);
    if (!dansDossierLectureSeule(chemin))
        o->fd = reprendre(chemin, o->identite);
    if (o->fd >= 0) {
        o->chemin = chemin;
        return o;
    }
    o->chemin = CheminReel(chemin);
    o->memoire = dansDossierLectureSeule(o->chemin);
    if (!o->memoire && o->chemin != chemin)
        o->fd = reprendre(o->chemin, o->identite);
    return o;
}

// A file that is not there, or could not be opened: a missing folder is
// said as such.
void verifierDossier(const Ouvert& o)
{
    if (!QFileInfo(o.chemin).absoluteDir().exists())
        throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(o.chemin));
}

// FichierSur::ouvrir, a failure in a folder that is not there said as such.
int ouvrirSurDisque(const Ouvert& o, FichierSur::Acces acces, bool creer, FichierSur::Identite& identite)
{
    try {
        return FichierSur::ouvrir(o.chemin, acces, creer, identite);
    } catch (const Erreur&) {
        verifierDossier(o);
        throw;
    }
}

} // namespace

namespace Fichiers {

void Ouvrir(int numero, const QString& chemin, int longueurEnregistrement)
{
    Fermer(numero);
    auto o = preparer(chemin, longueurEnregistrement);
    if (o->fd < 0) {
        FichierSur::Identite sansIdentite;
        if (!o->memoire)
            o->fd = ouvrirSurDisque(*o, FichierSur::Acces::Ecriture, true, o->identite);
        else if (present(o->chemin))
            o->fd = ouvrirSurDisque(*o, FichierSur::Acces::Lecture, false, sansIdentite);
        else
            verifierDossier(*o);
    }
    table()[numero] = std::move(o);
}

void OuvrirSansCreer(int numero, const QString& chemin, int longueurEnregistrement)
{
    Fermer(numero);
    auto o = preparer(chemin, longueurEnregistrement);
    if (o->fd < 0) {
        // Opened straight away; when that fails with nothing at all under
        // its name (not even a link), it is a file not yet made, which reads
        // as empty.
        try {
            o->fd = FichierSur::ouvrir(o->chemin, o->memoire ? FichierSur::Acces::Lecture : FichierSur::Acces::Ecriture,
                                       false, o->identite);
        } catch (const Erreur&) {
            verifierDossier(*o);
            if (present(o->chemin))
                throw;
        }
    }
    table()[numero] = std::move(o);
}

void Fermer(int numero)
{
    auto it = table().find(numero);
    if (it == table().end())
        return;
    garder(*it->second);
    table().erase(it);
}

void FermerTout()
{
    table().clear();
    FermerPoigneesGardees();
}

void FermerToutSauf(std::initializer_list<int> garder)
{
    for (auto it = table().begin(); it != table().end();) {
        if (std::find(garder.begin(), garder.end(), it->first) == garder.end())
            it = table().erase(it);
        else
            ++it;
    }
    FermerPoigneesGardees();
}

void OublierPoignees(const QString& chemin)
{
    Garde& g = garde();
    const QMutexLocker verrou(&g.verrou);
    if (g.poignees.isEmpty())
        return;
    const QString dessous = chemin.endsWith(u'/') ? chemin : chemin + u'/';
    for (auto it = g.poignees.begin(); it != g.poignees.end();) {
        if (it.key() == chemin || it.key().startsWith(dessous)) {
            fermerGardee(*it);
            it = g.poignees.erase(it);
        } else {
            ++it;
        }
    }
}

void FermerPoigneesGardees()
{
    Garde& g = garde();
    const QMutexLocker verrou(&g.verrou);
    for (Gardee& k : g.poignees)
        fermerGardee(k);
    g.poignees.clear();
}

int NombrePoigneesGardees()
{
    Garde& g = garde();
    const QMutexLocker verrou(&g.verrou);
    return static_cast<int>(g.poignees.size());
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
    if (dossier != FichierSur::dossierProtege())
        FermerPoigneesGardees();
    FichierSur::definirDossierProtege(dossier);
}

QString DossierLectureSeule()
{
    return FichierSur::dossierProtege();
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

namespace {

std::atomic<quint64> ecritures{0};

// A write into a file of the competition's data that changes its bytes is
// news to every window holding a copy of that data: the counter of its
// kind goes up once the write is done or has failed (a failed write may
// have changed the disk all the same).
class Changement
{
public:
    explicit Changement(int sorte) : m_sorte(sorte) {}
    ~Changement()
    {
        if (m_change)
            SignalerChangement({static_cast<Donnees>(m_sorte)});
    }
    void comparer(const QByteArray& avant, const QByteArray& apres)
    {
        m_change = m_change || (m_sorte >= 0 && avant != apres);
    }
    bool suivi() const { return m_sorte >= 0; }

private:
    int m_sorte;
    bool m_change = false;
};

} // namespace

quint64 Ecritures()
{
    return ecritures.load(std::memory_order_relaxed);
}

void EcrireBloc(int numero, qint64 premier, const QByteArray& octets)
{
    ++ecritures;
    Ouvert& o = ouvert(numero);
    if (premier < 1 || premier > (qint64(1) << 40) / o.longueur)
        throw Erreur(Erreur::NumeroEnregistrementIncorrect, QStringLiteral("Numéro d'enregistrement incorrect"));
    if (octets.size() % o.longueur != 0)
        throw Erreur(Erreur::LongueurEnregistrementIncorrecte, QStringLiteral("Longueur d'enregistrement incorrecte"));
    Changement changement(o.sorte);
    if (changement.suivi()) {
        // Records beyond the end read as zeros: writing zeros there is a
        // change too (the file grows).
        const qint64 n = octets.size() / o.longueur;
        const bool audela = premier + n - 1 > NombreEnregistrements(numero);
        changement.comparer(audela ? QByteArray() : LireBloc(numero, premier, n), octets);
    }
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
    ++ecritures;
    Ouvert& o = ouvert(numero);
    const int longueur = o.longueur;
    auto complet = [longueur](const QByteArray& e) {
        QByteArray enreg = e.left(longueur);
        enreg.append(QByteArray(longueur - enreg.size(), '\0'));
        return enreg;
    };
    Changement changement(o.sorte);
    if (changement.suivi()) {
        QByteArray avant;
        const qint64 n = NombreEnregistrements(numero);
        if (n > 0)
            avant = LireBloc(numero, 1, n);
        QByteArray apres;
        for (const QByteArray& e : enregistrements)
            apres.append(complet(e));
        changement.comparer(avant, apres);
    }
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
