/*
 * Runs the program's start-up as a row of separate steps, each wrapped so that an exception shows
 * the start-up error box and the next step still runs. The steps set the titles and mode names,
 * make the per-user program folder, sort out old copies of shipped files once, and copy in the
 * backgrounds the user manages. They then open Pelmaradine.XKV and ParaM_2.XKV under their file
 * numbers, writing defaults when a file holds no whole record. The order matters: the markers
 * written on a first start stop the sort, and the backgrounds are in place before
 * InitialiserTextures runs.
 */
#include "core/Demarrage.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "core/Textures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

const QString NomListeFichiersLivres = QStringLiteral("FichiersLivres.lst");
const QString NomMarqueurLivres = QStringLiteral("Livres.VMQ");

namespace {

// The box carries SignalerErreur's sentence for the exception, then asks the user to check the
// settings. It has an OK button only, so start-up goes on once the box is closed.
void ErreurInitialisation(const std::exception& e)
{
    MsgBox(SignalerErreur(QStringLiteral("Une erreur est survenue lors de l'initialisation de Pelmaradine."), e)
               + CRLF + CRLF
               + QStringLiteral("Cliquez sur \"OK\" pour continuer puis vérifiez vos paramètres et options svp.")
               + CRLF,
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

// Runs one step of the start-up; a failure is reported and the next step runs.
template <class F> void EtapeInitialisation(F&& etape)
{
    // Catching here rather than in Demarrer means a failed step, such as a folder that cannot be
    // made, still leaves the later steps to run with whatever state they find.
    try {
        etape();
    } catch (const std::exception& e) {
        ErreurInitialisation(e);
    }
}

} // namespace

void SignalerEnregistrementPartiel(int numero)
{
    // Nothing is shown for a file whose last record is whole. The message only warns: the missing
    // part is filled with defaults by the file's reader, not here.
    if (!Fichiers::EnregistrementPartiel(numero))
        return;
    MsgBox(QStringLiteral("Le fichier \"") + QFileInfo(Fichiers::Chemin(numero)).fileName()
               + QStringLiteral("\" du dossier du programme est endommagé : son dernier enregistrement est incomplet "
                                "(une écriture a été interrompue, par un disque plein par exemple).")
               + CRLF + CRLF
               + QStringLiteral("Ce qui y manque est remis à ses valeurs par défaut. Vérifiez vos réglages svp."),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

bool RefuserReglagesTropLongs(int numero)
{
    const qint64 longueur = Fichiers::LongueurEnregistrement(numero);
    // Compares the file's size with the length of one record, and a file of exactly one record or
    // shorter passes with false. For example, with a record of 400 bytes, a file of 401 bytes is
    // refused.
    if (Fichiers::Taille(numero) <= longueur)
        return false;
    const QString chemin = Fichiers::Chemin(numero);
    MsgBox(QStringLiteral("Le fichier \"") + QFileInfo(chemin).fileName()
               + QStringLiteral("\" du dossier du programme n'est pas un fichier de réglages : il est plus long que "
                                "ses %1 octets.")
                     .arg(longueur)
               + CRLF + CRLF + QStringLiteral("Il est remplacé par les réglages par défaut. Vérifiez vos réglages svp."),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
    // The file is closed before it is emptied and opened again afterwards. The number then refers
    // to the empty file, so its next read finds no record, as at a first start.
    Fichiers::Fermer(numero);
    EcrireFichierEntier(chemin, QByteArray());
    Fichiers::Ouvrir(numero, chemin, static_cast<int>(longueur));
    return true;
}

namespace {

void OuvrirPreferences()
{
    using NumeroFichier::Preferences;
    Fichiers::Ouvrir(Preferences, CheminDansProgramme(QStringLiteral("Pelmaradine.XKV")),
                     PreferencesProgramme::Longueur);
    SignalerEnregistrementPartiel(Preferences);
    // A file without a whole record gets record 1 written. Every option and text is cleared, then
    // options 2, 3 and 5 and text 1 get their first values, so a fresh file starts from these
    // alone.
    if (Fichiers::NombreEnregistrements(Preferences) == 0) {
        Fichiers::Lire(Preferences, 1, TamponPreferences);
        TamponPreferences.Options.fill(0);
        TamponPreferences.Textes.fill(QString());
        TamponPreferences.Option(2) = 1;
        TamponPreferences.Option(3) = 1;
        TamponPreferences.Option(5) = 4;
        TamponPreferences.Texte(1) = QStringLiteral("Club non défini, cliquez ici svp");
        Fichiers::Ecrire(Preferences, 1, TamponPreferences);
    }
    // Record 1 is read again whether or not it was just written, so TamponPreferences holds what
    // the file holds.
    Fichiers::Lire(Preferences, 1, TamponPreferences);
}

void MessageInstallation()
{
    const QString marqueur = CheminDansProgramme(QStringLiteral("InstallK.VMQ"));
    // The marker is written by Demarrer on a user's first start. Its presence is the only sign
    // that the one-time message is due.
    if (!FichierExiste(marqueur))
        return;
    // The one-time message window of a new installation.
    if (AfficherInitKELB)
        AfficherInitKELB();
    // When the marker cannot be deleted, this is reported as refused permission. The marker stays,
    // so the message comes again at the next start.
    if (!SupprimerFichier(marqueur))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(marqueur));
}

void OuvrirParametresGeneraux()
{
    const QString chemin = CheminDansProgramme(QStringLiteral("ParaM_2.XKV"));
    // An empty file (left by an interrupted first start), or one whose
    // only record was cut short, is treated as missing.
    if (TailleFichier(chemin) > 0) {
        Fichiers::Ouvrir(NumeroFichier::ParametresGeneraux, chemin, ParametresGeneraux::Longueur);
        SignalerEnregistrementPartiel(NumeroFichier::ParametresGeneraux);
        // A file that opened but holds no whole record falls through to CreerParametresGeneraux,
        // which opens it again and writes record 1 with the defaults.
        if (Fichiers::NombreEnregistrements(NumeroFichier::ParametresGeneraux) > 0) {
            Fichiers::Lire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
            return;
        }
    }
    CreerParametresGeneraux();
}

} // namespace

void InitialiserMois()
{
    TablesMois.JoursMois = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const char16_t* noms[] = {u"Janvier", u"Février", u"Mars", u"Avril", u"Mai", u"Juin", u"Juillet",
                              u"Août", u"Septembre", u"Octobre", u"Novembre", u"Décembre"};
    // Each name is padded with spaces to 9 characters, the length of "Septembre", so "Mai" gets
    // six trailing spaces. Truncation is asked for, but no name is longer.
    for (int m = 0; m < 12; ++m)
        TablesMois.NomsMois[m] = QString::fromUtf16(noms[m]).leftJustified(9, u' ', true);
}

void CreerParametresGeneraux()
{
    using NumeroFichier::ParametresGeneraux;
    Fichiers::Ouvrir(ParametresGeneraux, CheminDansProgramme(QStringLiteral("ParaM_2.XKV")),
                     ::ParametresGeneraux::Longueur);
    // Record 1 is read, overwritten whole by ParametresGenerauxParDefaut, written, then read back
    // so that the buffer matches the file.
    Fichiers::Lire(ParametresGeneraux, 1, TamponParametresGeneraux);
    TamponParametresGeneraux = ParametresGenerauxParDefaut();
    Fichiers::Ecrire(ParametresGeneraux, 1, TamponParametresGeneraux);
    Fichiers::Lire(ParametresGeneraux, 1, TamponParametresGeneraux);
}

namespace {

// The names of the shipped list beside `source`, each inside the folder (no
// absolute path, no way up).
QStringList FichiersLivres(const QString& source)
{
    QStringList noms;
    QFile liste(QDir(source).filePath(NomListeFichiersLivres));
    // A list that is missing or cannot be opened gives an empty list. RangerAnciennesCopies and
    // CopierFichiersLivres both take that as nothing to do.
    if (!liste.open(QIODevice::ReadOnly | QIODevice::Text))
        return noms;
    while (!liste.atEnd()) {
        const QString nom = QString::fromUtf8(liste.readLine()).trimmed();
        // Lines are trimmed, so CR LF endings and surrounding spaces go. A name such as "../x" or
        // "a/../b" is skipped because one of its '/' segments is "..".
        if (nom.isEmpty() || QDir::isAbsolutePath(nom) || nom.split(u'/').contains(QStringLiteral("..")))
            continue;
        noms << nom;
    }
    return noms;
}

// The shipped files the user manages in the program folder.
bool GereParLUtilisateur(const QString& nom)
{
    // The prefix is compared without regard to case, so "Textures/Fond.jpg" counts too.
    return nom.startsWith(QStringLiteral("textures/"), Qt::CaseInsensitive);
}

bool MemesOctets(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    // The sizes are compared first; through the && chain, readAll runs only when both files opened
    // and their sizes match. A file that cannot be opened counts as different.
    return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.size() == fb.size()
           && fa.readAll() == fb.readAll();
}

} // namespace

int RangerAnciennesCopies(const QString& source, const QString& destination)
{
    const QString marqueur = CheminReel(destination, NomMarqueurLivres);
    const QStringList livres = FichiersLivres(source);
    // When the marker is already there, or there is no list, nothing is touched and no marker is
    // written. An empty list therefore leaves the sort to be tried again at the next start.
    if (QFileInfo(marqueur).isFile() || livres.isEmpty())
        return 0;
    int rangees = 0;
    for (const QString& nom : livres) {
        if (GereParLUtilisateur(nom))
            continue;
        const QString copie = CheminReel(destination, nom);
        const QFileInfo i(copie);
        // Only regular files are handled. A link or folder under a shipped name is left alone, and
        // a missing copy is not counted.
        if (!i.isFile() || i.isSymLink())
            continue;
        bool fait;
        // An identical copy is deleted. A differing one keeps its content under its name plus
        // ".ancien", and any earlier ".ancien" is removed first, so only the latest differing copy
        // survives.
        if (MemesOctets(copie, QDir(source).filePath(nom))) {
            fait = SupprimerFichier(copie);
        } else {
            const QString ancien = copie + QStringLiteral(".ancien");
            SupprimerFichier(ancien);
            fait = RenommerFichier(copie, ancien);
        }
        // A failure stops the sort before the marker is written. The copies already dealt with no
        // longer sit under their names, so a later start skips them and retries the rest.
        if (!fait)
            throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(copie));
        ++rangees;
    }
    // The marker is written only after every listed copy was dealt with; from then on this folder
    // is never sorted again.
    QFile f(QDir(destination).filePath(NomMarqueurLivres));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("Pelmaradine\r\n") <= 0)
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(f.fileName()));
    return rangees;
}

int CopierFichiersLivres(const QString& source, const QString& destination)
{
    int copies = 0;
    for (const QString& nom : FichiersLivres(source)) {
        // Only names under "textures/" are copied here, and RangerAnciennesCopies handles only the
        // others, so the two never touch the same file.
        if (!GereParLUtilisateur(nom))
            continue;
        const QString cible = CheminReel(destination, nom);
        // Anything already at the name is kept, so a background the user changed is never
        // replaced. One the user deleted is copied again at the next start.
        if (QFileInfo::exists(cible))
            continue;
        const QString origine = QDir(source).filePath(nom);
        if (!QFileInfo(origine).isFile())
            continue;
        const QString dossier = QFileInfo(cible).absolutePath();
        // The folder is made first, since "textures/" may be missing. QFile::copy refuses an
        // existing target, which the check above has ruled out.
        if (!QDir().mkpath(dossier) || !QFile::copy(origine, cible))
            throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Copie impossible : %1").arg(cible));
        // The owner gets write permission, so the copy can be written even when the shipped file
        // it came from was read-only.
        QFile::setPermissions(cible, QFile::permissions(cible) | QFile::WriteOwner);
        ++copies;
    }
    return copies;
}

void Demarrer(const QString& dossierProgramme, const QString& dossierCourant, const QString& dossierLivres)
{
    VersionProgramme = QStringLiteral("Version 4.03.05");
    TitreProgramme = QStringLiteral("Pelmaradine, ") + VersionProgramme;
    // Help topics are shown by our own help window: nothing to initialise.
    CookieAide = 0;
    // There are seven mode names, as many as Limites::Modes. The two "Coupe" entries are the
    // fourth and sixth, the cup modes 4 and 6 of NombreToursCoupe.
    TypesCompetition = {
        QStringLiteral("Tournoi classique"),
        QStringLiteral("Tournoi classique avec 1/2 finale"),
        QStringLiteral("Tournoi avec finales par niveaux "),
        QStringLiteral("Coupe  (Type \"Coupe du monde\") "),
        QStringLiteral("Tournoi prédéfini par classements"),
        QStringLiteral("Coupe  (Type \"Coupe de l'UEFA\") "),
        QStringLiteral("Compétition libre"),
    };

    DossierProgramme = QDir::cleanPath(dossierProgramme);
    DossierCourant = QDir::cleanPath(dossierCourant);
    DossierLivres = QDir::cleanPath(dossierLivres);
    // The images, textures and help folders keep a trailing slash, so file names are appended to
    // them directly.
    DossierImages = DossierProgramme + QStringLiteral("/images/");
    DossierTextures = DossierProgramme + QStringLiteral("/textures/");
    FichierAide = DossierProgramme + QStringLiteral("/help/");
    EtapeInitialisation([] {
        // Whether the folder existed is settled before mkpath makes it; a folder made now marks
        // this user's first start.
        const bool nouveau = !QFileInfo(DossierProgramme).isDir();
        if (!QDir().mkpath(DossierProgramme))
            throw Erreur(Erreur::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable : %1").arg(DossierProgramme));
        if (!nouveau)
            return;
        // The first start of this user after an installation: the
        // one-time message is due, and there is no old copy to sort out.
        for (const QString& nom : {QStringLiteral("InstallK.VMQ"), NomMarqueurLivres}) {
            QFile f(QDir(DossierProgramme).filePath(nom));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("Pelmaradine\r\n") <= 0)
                throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Permission refusée : %1").arg(f.fileName()));
        }
    });
    // The sort runs before the copy, and both run before the settings files are opened. Each step
    // still runs when one before it failed.
    EtapeInitialisation([&] { RangerAnciennesCopies(DossierLivres, DossierProgramme); });
    EtapeInitialisation([&] { CopierFichiersLivres(DossierLivres, DossierProgramme); });

    EtapeInitialisation(OuvrirPreferences);
    EtapeInitialisation(MessageInstallation);
    EtapeInitialisation(InitialiserTextures);
    EtapeInitialisation(InitialiserMois);
    EquipesDuMatch = {QString(), QString()};
    EtapeInitialisation(OuvrirParametresGeneraux);
}

void Main()
{
    // The program folder is a per-user data folder, the current folder stands for the
    // competitions, and the executable's folder holds the shipped files.
    Demarrer(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Pelmaradine"), QDir::currentPath(),
             QCoreApplication::applicationDirPath());
}
