// Feeds arbitrary workbooks to the .xlsx reader of the grid's imports: the
// first byte chooses between the bytes as a whole file (a broken zip) and
// the bytes cut at "@" into the parts of a zip (workbook, relationships,
// sheet, shared strings, styles), so that the XML of each part is reached.
#include "core/Erreur.h"
#include "platform/LectureClasseur.h"
#include "support/ZipEssai.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 200000)
        return 0;
    static QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("classeur.xlsx"));
    const QByteArray octets(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (data[0] & 1) {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(octets);
    } else {
        static const char* noms[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml",
                                     "xl/sharedStrings.xml", "xl/styles.xml"};
        const QList<QByteArray> morceaux = octets.split('@');
        QVector<QPair<QByteArray, QByteArray>> parties;
        for (int k = 0; k < morceaux.size() && k < 5; ++k)
            parties.append({QByteArray(noms[k]), morceaux[k]});
        QFile::remove(chemin);
        if (!essai_zip::Ecrire(chemin, parties))
            return 0;
    }
    try {
        const FeuilleLue f = LireFeuilleXlsx(chemin);
        qint64 cellules = 0;
        for (const QStringList& l : f)
            cellules += l.size();
        if (cellules > CellulesMaxFeuille)
            __builtin_trap();
    } catch (const Erreur&) {
    }
    return 0;
}
