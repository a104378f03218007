/*
 * Checks competition names, compares and copies folder trees, and recovers work left in hidden
 * folders named PrefixeTravail + kind + '-' + name inside the competitions folder.
 * CopierCompetition builds a copy in a locked "copie" folder, checks it against the source with
 * ArborescencesIdentiques, sets any existing destination aside as "ancien", then renames the copy
 * into place. ReprendreOperationsInterrompues later finds those folders, plus "prete",
 * "construction" and "sauvegarde" ones from modifications, and either puts the old competition
 * back or finishes the work. TerminerRemplacement finishes a modification from the list of names
 * written in the manifest of its "prete" folder.
 */
#include "home/Competitions.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/FichierSur.h"
#include "core/Etat.h"
#include "core/Gardes.h"
#include "core/Textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

// Changes nom in place: after NomValide accepts it, it is rewritten by AjusterExtension before the
// emptiness and leading-dot tests, so the caller gets the adjusted name back. Refusals go through
// RefuserNom under titre.
bool NomCompetitionAcceptable(QString& nom, const QString& titre)
{
    if (!NomValide(nom))
        return false;
    nom = AjusterExtension(nom, 0, 0);
    if (TexteUtile(nom).isEmpty())
        return RefuserNom(QStringLiteral("Veuillez inscrire le nom de la compétition svp."), titre);
    if (nom.startsWith(u'.'))
        return RefuserNom(QStringLiteral("Le nom d'une compétition ne peut pas commencer par un point.") + CRLF + CRLF
                              + QStringLiteral("Veuillez modifier svp."),
                          titre);
    return true;
}

namespace {

// The path as the system resolves it, links included; for a path that does
// not exist yet, its deepest existing folder resolved and the rest added.
QString reel(const QString& chemin)
{
    // The loop cuts one name at a time off the end until a prefix resolves. For "/a/b/c" where
    // only "/a" exists, reste grows from "c" to "b/c", and the result is canonical("/a") + "/b/c".
    QString tete = QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
    QString reste;
    for (;;) {
        const QString c = QFileInfo(tete).canonicalFilePath();
        if (!c.isEmpty())
            return reste.isEmpty() ? c : QDir::cleanPath(c + u'/' + reste);
        const qsizetype p = tete.lastIndexOf(u'/');
        // p is 0 or -1 once nothing but the first component is left. Only the cleaned path is
        // returned then, with no canonical part.
        if (p <= 0)
            return QDir::cleanPath(tete + (reste.isEmpty() ? QString() : u'/' + reste));
        reste = reste.isEmpty() ? tete.mid(p + 1) : tete.mid(p + 1) + u'/' + reste;
        tete = tete.left(p);
    }
}

QFileInfoList contenu(const QString& dossier)
{
    return QDir(dossier).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
}

// Reads in blocks of 64 KiB. A file that cannot be opened, a size mismatch or a read error each
// count as a difference.
bool memesOctets(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(1 << 16);
        if (x != fb.read(x.size()))
            return false;
    }
    return fa.error() == QFileDevice::NoError && fb.error() == QFileDevice::NoError;
}

// Stops at the first difference and stores its path in difference when that is not null. Symbolic
// links are compared by target and never followed, and more than 256 levels of nesting also counts
// as a difference.
bool comparer(const QString& a, const QString& b, QString* difference, int profondeur)
{
    auto diff = [&](const QString& nom) {
        if (difference)
            *difference = nom;
        return false;
    };
    if (profondeur > 256)
        return diff(a);
    // Only at the top level are names accepted by EstFichierDeVerrou left out, so a lock file held
    // on either folder does not make them differ. Deeper down they count like any other file.
    QStringList noms;
    for (const QFileInfo& e : contenu(a))
        if (!EstFichierDeVerrou(e.fileName()) || profondeur > 0)
            noms << e.fileName();
    QStringList autres;
    for (const QFileInfo& e : contenu(b))
        if (!EstFichierDeVerrou(e.fileName()) || profondeur > 0)
            autres << e.fileName();
    // Both lists are sorted by name, so equal contents give equal lists. A name in a but not in b
    // is reported before a name in b but not in a.
    if (noms != autres) {
        for (const QString& n : noms)
            if (!autres.contains(n))
                return diff(a + u'/' + n);
        for (const QString& n : autres)
            if (!noms.contains(n))
                return diff(b + u'/' + n);
    }
    for (const QString& n : noms) {
        const QFileInfo x(a + u'/' + n), y(b + u'/' + n);
        if (x.isSymLink() || y.isSymLink()) {
            if (!x.isSymLink() || !y.isSymLink() || x.symLinkTarget() != y.symLinkTarget())
                return diff(x.filePath());
        } else if (x.isDir() || y.isDir()) {
            if (!x.isDir() || !y.isDir())
                return diff(x.filePath());
            if (!comparer(x.filePath(), y.filePath(), difference, profondeur + 1))
                return false;
        } else if (!memesOctets(x.filePath(), y.filePath())) {
            return diff(x.filePath());
        }
    }
    return true;
}

// The leading dot hides the work folders on systems that treat dot names as hidden.
const QString PrefixeTravail = QStringLiteral(".Pelmaradine-");

// QFileInfo::exists follows links, so a link whose target is gone needs the isSymLink test to be
// seen.
bool present(const QString& chemin)
{
    return QFileInfo::exists(chemin) || QFileInfo(chemin).isSymLink();
}

// One UTF-8 name per line; empty lines are dropped.
QStringList lireManifeste(const QString& prete)
{
    const QByteArray o = LireFichierEntier(prete + u'/' + NomManifeste, 1 << 20);
    QStringList noms;
    for (const QByteArray& l : o.split('\n'))
        if (!l.isEmpty())
            noms << QString::fromUtf8(l);
    return noms;
}

} // namespace

const QString NomManifeste = QStringLiteral("Pelmaradine.manifeste");

QString DossierDeTravail(const QString& dossierCompetitions, const QString& sorte, const QString& nom)
{
    // Without the suffix: no list ever takes it for a competition.
    QString n = nom;
    if (n.endsWith(QLatin1String("~KVX"), Qt::CaseInsensitive))
        n.chop(4);
    // For example, sorte "copie" and nom "Coupe~KVX" give dossierCompetitions +
    // "/.Pelmaradine-copie-Coupe".
    return dossierCompetitions + u'/' + PrefixeTravail + sorte + u'-' + n;
}

// Moves each file named in the manifest from prete onto the competition, then deletes the
// program's files the manifest does not name, then deletes prete. A failure throws Erreur. Because
// the manifest stays inside prete until the end, the call can be repeated after an interruption:
// files already moved are skipped.
void TerminerRemplacement(const QString& competition, const QString& prete)
{
    const QStringList noms = lireManifeste(prete);
    int faits = 0;
    for (const QString& nom : noms) {
        // Only plain names directly inside prete are used, so a manifest line cannot reach outside
        // the two folders.
        if (nom.contains(u'/') || nom == QLatin1String("..") || EstFichierDeVerrou(nom))
            continue;
        const QString source = prete + u'/' + nom;
        if (!QFileInfo(source).isFile() || QFileInfo(source).isSymLink())
            continue;   // already in place
        // Over the old file, whatever the letter case it bears.
        RemplacerFichier(source, CheminReel(competition, nom));
        // faits counts only files moved in this call. With 7 names, Reprise(8) comes after the
        // third move. With 0 or 1 names, half is 0 and Reprise(8) never comes.
        if (++faits == noms.size() / 2)
            Reprise(8);
    }
    Reprise(9);
    // The program's files the rebuilt competition no longer has.
    QStringList gardes;
    // Upper case on both sides makes the test blind to letter case, as RemplacerFichier is through
    // CheminReel.
    for (const QString& n : noms)
        gardes << n.toUpper();
    const QFileInfoList fichiers =
        QDir(competition).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : fichiers)
        if (!f.isSymLink() && EstFichierDuProgramme(f.fileName()) && !gardes.contains(f.fileName().toUpper())
            && !SupprimerFichier(f.absoluteFilePath()))
            throw Erreur(Erreur::PermissionRefusee,
                         QStringLiteral("Le fichier %1 n'a pas pu être supprimé").arg(f.absoluteFilePath()));
    Reprise(10);
    if (!SupprimerChemin(prete))
        throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Le dossier %1 n'a pas pu être supprimé").arg(prete));
}

QStringList ReprendreOperationsInterrompues(const QString& dossierCompetitions)
{
    QStringList faits;
    struct Travail
    {
        QString chemin;
        QString sorte;
        QString nom;
    };
    QVector<Travail> travaux;
    const QFileInfoList entrees = QDir(dossierCompetitions).entryInfoList(
        {PrefixeTravail + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& e : entrees) {
        if (e.isSymLink())
            continue;
        const QString reste = e.fileName().mid(PrefixeTravail.size());
        const int tiret = static_cast<int>(reste.indexOf(u'-'));
        // The first dash splits kind from name, so names may hold dashes.
        // ".Pelmaradine-prete-Coupe-A" gives "prete" and "Coupe-A". An empty kind or an empty name
        // leaves the folder untouched.
        if (tiret <= 0 || tiret == reste.size() - 1)
            continue;
        travaux.append({e.absoluteFilePath(), reste.left(tiret), reste.mid(tiret + 1)});
    }
    // Copies first: a competition set aside comes back before anything else.
    std::stable_sort(travaux.begin(), travaux.end(), [](const Travail& a, const Travail& b) {
        // stable_sort keeps the name order inside each rank. Kinds other than "copie" and "ancien"
        // share the last rank.
        auto rang = [](const QString& s) { return s == QLatin1String("copie") ? 0 : s == QLatin1String("ancien") ? 1 : 2; };
        return rang(a.sorte) < rang(b.sorte);
    });
    auto nomLisible = [](const QString& nom) { return u'"' + nom + u'"'; };
    for (const Travail& t : travaux) {
        // Work folder names carry no "~KVX" (see DossierDeTravail), so the suffix is added back to
        // find the competition, whatever its letter case.
        const QString competition = CheminReel(dossierCompetitions, t.nom + QStringLiteral("~KVX"));
        try {
            if (t.sorte == QLatin1String("copie") || t.sorte == QLatin1String("ancien")) {
                // A copy at work holds the lock of its scratch folder.
                const QString copie = DossierDeTravail(dossierCompetitions, QStringLiteral("copie"), t.nom);
                if (CompetitionTenueAilleurs(copie))
                    continue;
                const QString ancienne = DossierDeTravail(dossierCompetitions, QStringLiteral("ancien"), t.nom);
                // Only an absent competition is restored. If the copy had already been renamed
                // into place, the old folder is merely deleted below.
                if (!present(competition) && QFileInfo(ancienne).isDir()) {
                    if (!RenommerDossier(ancienne, competition))
                        throw Erreur(Erreur::AccesChemin, QStringLiteral("Le dossier %1 n'a pas pu être remis en "
                                                                         "place").arg(ancienne));
                    faits << QStringLiteral("La copie vers %1 a été interrompue : la compétition qui s'y trouvait a "
                                            "été remise en place.")
                                 .arg(nomLisible(t.nom));
                }
                // Handles one entry per kind: a "copie" entry deletes the copy, an "ancien" entry
                // the old folder. When both exist, the copy comes first and restores the old one,
                // so the later "ancien" entry finds nothing left to delete.
                SupprimerChemin(t.sorte == QLatin1String("copie") ? copie : ancienne);
                continue;
            }
            // A modification: this copy of the program or another one may
            // be working on it.
            if (CompetitionTenueAilleurs(competition) || QFileInfo(CompetitionPrise()) == QFileInfo(competition))
                continue;
            // The competition folder still there means the move of files was under way. A
            // competition that is gone means the ready folder is renamed into its place, with the
            // manifest removed first so it does not end up in the competition.
            if (t.sorte == QLatin1String("prete")) {
                if (QFileInfo(competition).isDir()) {
                    TerminerRemplacement(competition, t.chemin);
                } else if (!present(competition)) {
                    SupprimerFichier(t.chemin + u'/' + NomManifeste);
                    if (!RenommerDossier(t.chemin, competition))
                        throw Erreur(Erreur::AccesChemin, QStringLiteral("Le dossier %1 n'a pas pu être remis en "
                                                                         "place").arg(t.chemin));
                }
                faits << QStringLiteral("La modification de %1 a été interrompue alors qu'elle était appliquée : "
                                        "elle vient d'être achevée.")
                             .arg(nomLisible(t.nom));
            } else if (t.sorte == QLatin1String("construction")) {
                SupprimerChemin(t.chemin);
                faits << QStringLiteral("La modification de %1 a été interrompue avant d'être appliquée : la "
                                        "compétition est restée telle qu'elle était.")
                             .arg(nomLisible(t.nom));
            } else if (t.sorte == QLatin1String("sauvegarde")) {
                // The scratch copy of a modification screen that did not close.
                SupprimerChemin(t.chemin);
            }
        } catch (const std::exception& e) {
            // Each entry is handled on its own: a failure becomes one message and the loop goes
            // on. Other kinds are left as they are.
            const auto* err = dynamic_cast<const Erreur*>(&e);
            faits << QStringLiteral("Ce qu'une opération interrompue a laissé pour %1 n'a pas pu être remis en ordre "
                                    "(%2).")
                         .arg(nomLisible(t.nom), err ? err->description() : QString::fromLocal8Bit(e.what()));
        }
    }
    return faits;
}

// Both paths are resolved first, so links and ".." cannot hide nesting. With dossier "/a/b",
// "/a/bc" is outside, since the prefix tested is "/a/b/". The endsWith test keeps the root "/"
// from becoming "//".
bool EstDansDossier(const QString& chemin, const QString& dossier)
{
    const QString c = reel(chemin);
    const QString d = reel(dossier);
    return c == d || c.startsWith(d.endsWith(u'/') ? d : d + u'/');
}

bool ArborescencesIdentiques(const QString& a, const QString& b, QString* difference)
{
    if (difference)
        difference->clear();
    // When one side is not a folder, difference names it (a when both are not).
    if (!QFileInfo(a).isDir() || !QFileInfo(b).isDir()) {
        if (difference)
            *difference = QFileInfo(a).isDir() ? b : a;
        return false;
    }
    return comparer(a, b, difference, 0);
}

// Returns an empty string on success, else the message to show. Until the final rename, an
// existing destination either stays in place or sits in the "ancien" folder, where
// ReprendreOperationsInterrompues can bring it back.
QString CopierCompetition(const QString& origine, const QString& destination)
{
    const QString source = CheminReel(origine);
    if (!QFileInfo(source).isDir() || QFileInfo(source).isSymLink())
        return QStringLiteral("Le dossier %1 n'a pas été trouvé.").arg(origine);
    const QString parent = QFileInfo(destination).absolutePath();
    if (!QFileInfo(parent).isDir())
        return QStringLiteral("Le dossier %1 n'a pas été trouvé.").arg(parent);
    // Copying a folder into itself would keep finding the copy inside the source.
    if (EstDansDossier(destination, source))
        return QStringLiteral("La destination se trouve dans le dossier d'origine.");
    // The destination as it stands now, whatever its letter case.
    const QString existante = CheminReel(destination);
    const bool remplacer = QFileInfo::exists(existante) || QFileInfo(existante).isSymLink();
    // Replacing the destination would set the source aside and then delete it.
    if (remplacer && EstDansDossier(source, existante))
        return QStringLiteral("Le dossier d'origine se trouve dans la destination.");

    // The copy is made in a work folder held by this copy of the program,
    // then put in the destination's place.
    const QString nomDestination = QFileInfo(destination).fileName();
    const QString copie = DossierDeTravail(parent, QStringLiteral("copie"), nomDestination);
    const QString ancienne = DossierDeTravail(parent, QStringLiteral("ancien"), nomDestination);
    if (CompetitionTenueAilleurs(copie))
        return QStringLiteral("Une autre copie de Pelmaradine fait déjà une copie vers ce nom.");
    // What an interrupted copy left there: the competition set aside comes
    // back first.
    if (!present(existante) && QFileInfo(ancienne).isDir())
        RenommerDossier(ancienne, existante);
    // A leftover copy and a leftover old folder are both cleared before the new copy starts.
    if (!SupprimerChemin(copie) || (present(ancienne) && !SupprimerChemin(ancienne)))
        return QStringLiteral("Le dossier %1 ne peut pas être utilisé.").arg(copie);
    if (!CreerDossier(copie))
        return QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(copie);
    // tryLock(0) fails at once if the lock is held, so two copies of the program never build into
    // the same folder. CompetitionTenueAilleurs above tests this same lock.
    QLockFile travail(copie + u'/' + NomFichierOccupation);
    travail.setStaleLockTime(0);
    if (!travail.tryLock(0)) {
        SupprimerChemin(copie);
        return QStringLiteral("Le dossier %1 ne peut pas être utilisé.").arg(copie);
    }
    try {
        Copier(source, copie);
        OterVerrou(copie);
    } catch (const std::exception& e) {
        travail.unlock();
        SupprimerChemin(copie);
        // A copy that stopped has shown its entry and the cause already.
        const auto* arret = dynamic_cast<const CopieInterrompue*>(&e);
        return arret ? arret->description() : QString::fromUtf8(e.what());
    }
    QString difference;
    // The top-level comparison leaves lock files out, so the copy's own lock file does not count
    // as a difference.
    if (!ArborescencesIdentiques(source, copie, &difference)) {
        travail.unlock();
        SupprimerChemin(copie);
        return QStringLiteral("La copie n'est pas complète (%1).").arg(difference);
    }

    // The copy is complete before the destination is set aside, so a failure up to here leaves the
    // destination as it was.
    if (remplacer && !RenommerDossier(existante, ancienne)) {
        travail.unlock();
        SupprimerChemin(copie);
        return QStringLiteral("Le dossier %1 ne peut pas être remplacé.").arg(existante);
    }
    // QLockFile::unlock removes its file, so the lock does not go into the destination with the
    // rename.
    travail.unlock();
    // If the rename fails, the old destination is renamed back before the copy is deleted.
    if (!RenommerDossier(copie, destination)) {
        if (remplacer)
            RenommerDossier(ancienne, existante);
        SupprimerChemin(copie);
        return QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(destination);
    }
    if (remplacer)
        SupprimerChemin(ancienne);
    return QString();
}
