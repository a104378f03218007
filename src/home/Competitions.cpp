#include "home/Competitions.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Gardes.h"
#include "core/Textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <exception>

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

bool EstFichierDuProgramme(const QString& nom)
{
    if (nom.compare(NomFichierVerrou, Qt::CaseInsensitive) == 0)
        return false;
    static const QStringList fixes = {
        QStringLiteral("Points.XKV"), QStringLiteral("Para.XKV"), QStringLiteral("PARA.ANC"),
        QStringLiteral("PtsBonus.XKV"), QStringLiteral("Agencement du Tournoi"), QStringLiteral("JoueursButeurs"),
        QStringLiteral("JoueursButeurs2"), QStringLiteral("LesArbitres"), QStringLiteral("LesClubs"),
        QStringLiteral("DiversP"), QStringLiteral("TMPDiversP"), QStringLiteral("TmpGroupe"), QStringLiteral("TMPO"),
        QStringLiteral("Preferences pour imprimer"), QStringLiteral("InstallK.VMQ"),
    };
    for (const QString& f : fixes)
        if (nom.compare(f, Qt::CaseInsensitive) == 0)
            return true;
    // Phase files, line-ups, scratch files, and the program's own extensions.
    static const QRegularExpression motifs(
        QStringLiteral("^(?:(?:CLASSE|Groupe)\\d+|Compo2?_.*|TEMPO.*|TMP.*|.*\\.(?:XKV|SS7|kv3|Qvr|tmp))$"),
        QRegularExpression::CaseInsensitiveOption);
    return motifs.match(nom).hasMatch();
}

int SupprimerFichiersVides(const QString& dossier)
{
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
        return 0;
    int n = 0;
    const QFileInfoList fichiers =
        QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : fichiers) {
        if (f.isSymLink() || !f.isFile() || f.size() != 0 || !EstFichierDuProgramme(f.fileName()))
            continue;
        if (QFile::remove(f.absoluteFilePath()))
            ++n;
    }
    return n;
}

bool NomCompetitionAcceptable(QString& nom)
{
    if (!NomValide(nom))
        return false;
    nom = AjusterExtension(nom, 0, 0);
    QString raison;
    if (TexteUtile(nom).isEmpty())
        raison = QStringLiteral("Veuillez inscrire le nom de la compétition svp.");
    else if (nom.startsWith(u'.'))
        raison = QStringLiteral("Le nom d'une compétition ne peut pas commencer par un point.") + CRLF + CRLF
                 + QStringLiteral("Veuillez modifier svp.");
    if (raison.isEmpty())
        return true;
    Bip();
    MsgBox(raison, Icone::Critique, Boutons::Ok, TitreProgramme);
    return false;
}

namespace {

QString reel(const QString& chemin)
{
    const QFileInfo i(chemin);
    const QString c = i.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(i.absoluteFilePath()) : c;
}

QFileInfoList contenu(const QString& dossier)
{
    return QDir(dossier).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
}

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

bool comparer(const QString& a, const QString& b, QString* difference, int profondeur)
{
    auto diff = [&](const QString& nom) {
        if (difference)
            *difference = nom;
        return false;
    };
    if (profondeur > 256)
        return diff(a);
    QStringList noms;
    for (const QFileInfo& e : contenu(a))
        if (e.fileName().compare(NomFichierVerrou, Qt::CaseInsensitive) != 0 || profondeur > 0)
            noms << e.fileName();
    QStringList autres;
    for (const QFileInfo& e : contenu(b))
        if (e.fileName().compare(NomFichierVerrou, Qt::CaseInsensitive) != 0 || profondeur > 0)
            autres << e.fileName();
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

QString nomCache(const QString& parent, const QString& sorte)
{
    for (;;) {
        const QString c = parent + QStringLiteral("/.Pelmaradine-%1-%2")
                                       .arg(sorte)
                                       .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        if (!QFileInfo::exists(c) && !QFileInfo(c).isSymLink())
            return c;
    }
}

} // namespace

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
    if (!QFileInfo(a).isDir() || !QFileInfo(b).isDir()) {
        if (difference)
            *difference = QFileInfo(a).isDir() ? b : a;
        return false;
    }
    return comparer(a, b, difference, 0);
}

QString CopierCompetition(const QString& origine, const QString& destination)
{
    const QString source = CheminReel(origine);
    if (!QFileInfo(source).isDir() || QFileInfo(source).isSymLink())
        return QStringLiteral("Le dossier %1 n'a pas été trouvé.").arg(origine);
    const QString parent = QFileInfo(destination).absolutePath();
    if (!QFileInfo(parent).isDir())
        return QStringLiteral("Le dossier %1 n'a pas été trouvé.").arg(parent);
    if (EstDansDossier(destination, source))
        return QStringLiteral("La destination se trouve dans le dossier d'origine.");
    // The destination as it stands now, whatever its letter case.
    const QString existante = CheminReel(destination);
    const bool remplacer = QFileInfo::exists(existante) || QFileInfo(existante).isSymLink();
    if (remplacer && EstDansDossier(source, existante))
        return QStringLiteral("Le dossier d'origine se trouve dans la destination.");

    const QString copie = nomCache(parent, QStringLiteral("copie"));
    try {
        Copier(source, copie);
        OterVerrou(copie);
    } catch (const std::exception& e) {
        SupprimerDossier(copie);
        return QString::fromUtf8(e.what());
    }
    QString difference;
    if (!ArborescencesIdentiques(source, copie, &difference)) {
        SupprimerDossier(copie);
        return QStringLiteral("La copie n'est pas complète (%1).").arg(difference);
    }

    QString ancienne;
    if (remplacer) {
        ancienne = nomCache(parent, QStringLiteral("ancien"));
        if (!QDir().rename(existante, ancienne)) {
            SupprimerDossier(copie);
            return QStringLiteral("Le dossier %1 ne peut pas être remplacé.").arg(existante);
        }
    }
    if (!QDir().rename(copie, destination)) {
        if (remplacer)
            QDir().rename(ancienne, existante);
        SupprimerDossier(copie);
        return QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(destination);
    }
    if (remplacer) {
        if (QFileInfo(ancienne).isDir() && !QFileInfo(ancienne).isSymLink())
            SupprimerDossier(ancienne);
        else
            QFile::remove(ancienne);
    }
    return QString();
}
