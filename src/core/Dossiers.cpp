#include "core/Dossiers.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Etape.h"
#include "core/Gardes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <unistd.h>
#endif

namespace {

// Deeper than any tree the program makes; a copy or a deletion stops there.
constexpr int ProfondeurMaximale = 256;

QString avecSeparateur(const QString& chemin)
{
    return chemin.endsWith(u'/') ? chemin : chemin + u'/';
}

QString sansSeparateur(QString chemin)
{
    while (chemin.size() > 1 && chemin.endsWith(u'/'))
        chemin.chop(1);
    return chemin;
}

QFileInfoList entrees(const QString& dossier)
{
    QDir d(dossier);
    return d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name | QDir::DirsLast);
}

bool estDossierReel(const QFileInfo& i)
{
    return i.isDir() && !i.isSymLink();
}

// The text a link holds, as it was written (relative targets stay relative).
QString cibleDuLien(const QString& lien)
{
#ifdef Q_OS_UNIX
    char tampon[PATH_MAX];
    const ssize_t n = ::readlink(QFile::encodeName(lien).constData(), tampon, sizeof tampon);
    if (n >= 0)
        return QFile::decodeName(QByteArray(tampon, int(n)));
#endif
    return QFileInfo(lien).symLinkTarget();
}

// Copies a link as a link, replacing whatever stands at the destination.
void copierLien(const QString& source, const QString& destination)
{
    const QString cible = cibleDuLien(source);
    const QFileInfo d(destination);
    if (d.exists() || d.isSymLink()) {
        if (estDossierReel(d) || !SupprimerFichier(destination))
            throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(destination));
    }
    FichierSur::autoriserEcriture(destination);
    if (!QFile::link(cible, destination))
        throw Erreur(Erreur::AccesChemin, QStringLiteral("Erreur d'accès au chemin : %1").arg(destination));
}

// An entry of the source that is no file to copy: passed over, the copy
// goes on.
class EntreeNonCopiable : public Erreur
{
public:
    explicit EntreeNonCopiable(const QString& source)
        : Erreur(Erreur::AccesChemin, QStringLiteral("Ce n'est pas un fichier ordinaire : %1").arg(source))
    {
    }
};

// Copies one regular file over the destination. The new contents are
// written beside it and renamed over it, so a failed copy leaves an existing
// destination whole. A file copied onto itself is left alone.
void copierFichier(const QString& source, const QString& destination)
{
    const QFileInfo s(source);
    if (s.isSymLink()) {
        copierLien(source, destination);
        return;
    }
    if (!s.isFile())   // a pipe, a socket or a device is no file to copy
        throw EntreeNonCopiable(source);
    const QFileInfo d(destination);
    if (d.exists() && s.canonicalFilePath() == d.canonicalFilePath())
        return;
    const int entree = FichierSur::ouvrir(source, FichierSur::Acces::Lecture, false);
    try {
        EcrireFichierEntier(destination, [&](int sortie) {
            QByteArray bloc(1 << 16, Qt::Uninitialized);
            for (qint64 position = 0;;) {
                const qint64 n = FichierSur::lire(entree, position, bloc.data(), bloc.size(), source);
                if (n == 0)
                    break;
                FichierSur::ecrire(sortie, position, bloc.constData(), n, destination);
                position += n;
            }
        });
    } catch (...) {
        FichierSur::fermer(entree);
        throw;
    }
    FichierSur::fermer(entree);
}

void signalerErreur(const QString& nom, const Erreur& e)
{
    MsgBox(QStringLiteral("Un erreur concernant %1 (Erreur n° %2) est survenue !!\r\n\r\n%3\r\n")
               .arg(nom)
               .arg(e.numero())
               .arg(e.description()));
}

// `racine` is the canonical path of the whole copy's destination: a source
// folder that is the destination itself (a copy into its own sub-folder) is
// passed over, so the copy never feeds on what it writes.
qint32 copierNiveau(const QString& source, const QString& destination, const QString& racine, int profondeur)
{
    if (profondeur > ProfondeurMaximale) {
        signalerErreur(source, Erreur(Erreur::AccesChemin, QStringLiteral("Arborescence trop profonde : %1").arg(source)));
        return 0;
    }
    qint32 compte = 0;
    QStringList sousDossiers;
    for (const QFileInfo& e : entrees(source)) {
        const QString nom = e.fileName();
        try {
            if (estDossierReel(e) && e.canonicalFilePath() == racine)
                continue;
            // The locks of a competition stay with the competition.
            if (!estDossierReel(e) && EstFichierDeVerrou(nom))
                continue;
            ++compte;
            if (estDossierReel(e)) {
                if (!CreerChemin(destination + nom))
                    throw Erreur(Erreur::AccesChemin, QStringLiteral("Erreur d'accès au chemin : %1").arg(destination + nom));
                sousDossiers << nom;
            } else {
                copierFichier(source + nom, destination + nom);
            }
        } catch (const EntreeNonCopiable& err) {
            signalerErreur(nom, err);
        } catch (const Erreur& err) {
            // A full disk or a folder that refuses: every entry after this
            // one would fail the same way. One box, and the copy stops.
            signalerErreur(nom, err);
            throw CopieInterrompue(nom, err);
        }
    }
    for (const QString& nom : sousDossiers)
        compte += copierNiveau(source + nom + u'/', destination + nom + u'/', racine, profondeur + 1);
    return compte;
}

QString racineDe(const QString& destination)
{
    const QString c = QFileInfo(sansSeparateur(destination)).canonicalFilePath();
    return c.isEmpty() ? sansSeparateur(QDir::cleanPath(QDir(destination).absolutePath())) : c;
}

bool rendreModifiable(const QString& chemin)
{
    QFile f(chemin);
    const auto p = f.permissions();
    const auto voulu = p | QFileDevice::WriteOwner | QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    return p == voulu || f.setPermissions(voulu);
}

bool supprimerDossier(const QString& dossier, int profondeur)
{
    if (profondeur > ProfondeurMaximale || !FichierSur::ecriturePermise(dossier))
        return false;
    rendreModifiable(dossier);
    for (;;) {
        QString sousDossier;
        for (const QFileInfo& e : entrees(dossier)) {
            if (estDossierReel(e)) {
                sousDossier = e.absoluteFilePath();
                break;
            }
            // A link goes as a link; its target is never touched.
            SupprimerFichier(e.absoluteFilePath());
        }
        if (sousDossier.isEmpty())
            break;
        // A sub-folder that survives its deletion would be met again at
        // every restart of the listing: give up on it.
        if (!supprimerDossier(sousDossier, profondeur + 1) || QFileInfo(sousDossier).isDir())
            return false;
    }
    SupprimerDossierVide(dossier);
    return true;
}

} // namespace

CopieInterrompue::CopieInterrompue(const QString& entree, const Erreur& cause)
    : Erreur(cause.numero(), QStringLiteral("La copie s'est arrêtée à l'erreur qui vient d'être signalée.")),
      m_entree(entree)
{
}

qint32 Copier(const QString& Source, const QString& Destination)
{
    const QString source = CheminReel(sansSeparateur(Source));
    const QFileInfo s(source);
    if (!s.exists() && !s.isSymLink())
        throw Erreur(Erreur::FichierIntrouvable, QStringLiteral("Fichier introuvable : %1").arg(Source));
    const QString destination = CheminReel(sansSeparateur(Destination));
    if (estDossierReel(s)) {
        const qint32 cree = CreerDossier(destination) ? 1 : 0;
        return cree + CopierArborescence(avecSeparateur(source), avecSeparateur(destination));
    }
    // A file that cannot be copied is skipped.
    Etape([&] { copierFichier(source, destination); });
    return 1;
}

qint32 CopierArborescence(const QString& Source, const QString& Destination)
{
    const QString source = avecSeparateur(CheminReel(Source));
    const QString destination = avecSeparateur(CheminReel(Destination));
    const QFileInfo s(sansSeparateur(source));
    if (!estDossierReel(s))
        return 0;
    return copierNiveau(source, destination, racineDe(destination), 0);
}

bool CreerChemin(const QString& Chemin)
{
    const QString chemin = sansSeparateur(Chemin);
    if (chemin.isEmpty())
        return false;
    QStringList parties = chemin.split(u'/');
    const bool absolu = chemin.startsWith(u'/');
    if (absolu)
        parties.removeFirst();
    parties.removeAll(QString());
    auto prefixe = [&](int n) {   // the first n parts joined again
        const QString p = QStringList(parties.mid(0, n)).join(u'/');
        return absolu ? u'/' + p : p;
    };

    // The deepest existing folder of the path.
    int trouve = -1;
    QString existant;
    for (int n = int(parties.size()); n >= 0; --n) {
        if (n == 0 && !absolu)
            break;
        const QString reel = CheminReel(prefixe(n));
        const QFileInfo i(reel);
        if (i.isDir()) {
            trouve = n;
            existant = reel;
            break;
        }
        if (i.exists())
            return false;   // the path passes through a file
    }
    if (trouve < 0) {
        trouve = 0;         // a relative path created from the start
        existant.clear();
    }
    QString courant = existant;
    for (int n = trouve; n < parties.size(); ++n) {
        courant = courant.isEmpty() ? parties[n] : (courant.endsWith(u'/') ? courant : courant + u'/') + parties[n];
        if (!CreerDossier(courant))
            break;
    }
    return QFileInfo(CheminReel(chemin)).isDir();
}

bool SupprimerDossier(const QString& Dossier)
{
    const QString& d = Dossier;
    if (d.isEmpty() || d == QLatin1String("\\") || sansSeparateur(d) == QLatin1String("/"))
        return false;
    const QString dossier = CheminReel(sansSeparateur(d));
    const QFileInfo i(dossier);
    if (i.isSymLink()) {
        // A link to a folder is removed as a link.
        SupprimerFichier(dossier);
        return true;
    }
    if (!i.isDir())
        return true;   // nothing there: the listing finds nothing and the removal fails silently
    return supprimerDossier(dossier, 0);
}

bool SupprimerChemin(const QString& Chemin)
{
    const QFileInfo i(Chemin);
    if (i.isSymLink() || i.isFile())
        SupprimerFichier(Chemin);
    else if (i.isDir())
        SupprimerDossier(Chemin);
    return !QFileInfo::exists(Chemin) && !QFileInfo(Chemin).isSymLink();
}

int SupprimerFichiersVides(const QString& dossier)
{
    // The folder of a competition this copy only reads is left as it is:
    // the copy that holds it may be about to write an empty file.
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir() || !FichierSur::ecriturePermise(dossier))
        return 0;
    int n = 0;
    const QFileInfoList fichiers =
        QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : fichiers) {
        if (f.isSymLink() || !f.isFile() || f.size() != 0 || !EstFichierDuProgramme(f.fileName()))
            continue;
        if (SupprimerFichier(f.absoluteFilePath()))
            ++n;
    }
    return n;
}

QStringList CompetitionsDuDossier(const QString& dossier)
{
    static const QString suffixe = QStringLiteral("~KVX");
    QStringList noms;
    const QFileInfoList entrees =
        QDir(dossier).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& e : entrees) {
        const QString nom = e.fileName();
        if (nom.size() > suffixe.size() && nom.right(suffixe.size()).toUpper() == suffixe)
            noms.append(AjusterExtension(nom, 0));
    }
    return noms;
}
