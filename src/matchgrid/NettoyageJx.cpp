/*
 * Deletes from a competition folder the empty files whose names match the program's file names,
 * and returns how many were removed. SupprimerFichiersVidesCompetition lists every file, hidden
 * and system files included, and removes a file only if it is not a symbolic link, is zero bytes
 * long and is accepted by EstFichierDuProgrammeJx; every other file stays.
 */
#include "matchgrid/NettoyageJx.h"

#include "core/Competition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool EstFichierDuProgrammeJx(const QString& nom)
{
    // The lock file is always kept, even when it is empty.
    if (nom.compare(NomFichierVerrou, Qt::CaseInsensitive) == 0)
        return false;
    // Fixed names are compared without regard to case.
    static const QStringList fixes = {
        QStringLiteral("Points.XKV"), QStringLiteral("Para.XKV"), QStringLiteral("PARA.ANC"),
        QStringLiteral("PtsBonus.XKV"), QStringLiteral("Agencement du Tournoi"), QStringLiteral("JoueursButeurs"),
        QStringLiteral("JoueursButeurs2"), QStringLiteral("LesArbitres"), QStringLiteral("LesClubs"),
        QStringLiteral("DiversP"), QStringLiteral("TMPDiversP"), QStringLiteral("TmpGroupe"), QStringLiteral("TMPO"),
    };
    for (const QString& f : fixes)
        if (nom.compare(f, Qt::CaseInsensitive) == 0)
            return true;
    // Examples: "Groupe12", "Compo2_A" and "x.xkv" match, while "Groupe" alone does not, since at
    // least one digit must follow it.
    static const QRegularExpression motifs(
        QStringLiteral("^(?:(?:CLASSE|Groupe)\\d+|Compo2?_.*|TEMPO.*|TMP.*|.*\\.(?:XKV|SS7|kv3|tmp))$"),
        QRegularExpression::CaseInsensitiveOption);
    return motifs.match(nom).hasMatch();
}

} // namespace

int SupprimerFichiersVidesCompetition(const QString& dossier)
{
    // An empty path or a path that is not a folder deletes nothing and returns 0.
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
        return 0;
    int n = 0;
    const QFileInfoList fichiers =
        QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : fichiers) {
        if (f.isSymLink() || !f.isFile() || f.size() != 0 || !EstFichierDuProgrammeJx(f.fileName()))
            continue;
        // A removal that fails is not counted, so the result is the number of files actually
        // deleted.
        if (QFile::remove(f.absoluteFilePath()))
            ++n;
    }
    return n;
}
