// Feeds arbitrary binary workbooks to the .xls reader of the grid's imports:
// the first byte chooses between the bytes as a whole file and the bytes as
// the workbook stream of a well-formed compound document, so that the
// records of the workbook are reached.
#include "core/Erreur.h"
#include "platform/LectureClasseur.h"
#include "support/ClasseurXlsEssai.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 60000)
        return 0;
    const QByteArray octets(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    static QTemporaryFile fichier;
    if (!fichier.isOpen() && !fichier.open())
        return 0;
    fichier.resize(0);
    fichier.seek(0);
    fichier.write(data[0] & 1 ? octets : essai_xls::DocumentCompose(octets));
    fichier.flush();
    try {
        if (GenreDeClasseur(fichier.fileName()) == GenreClasseur::Xls)
            LireFeuilleXls(fichier.fileName());
    } catch (const Erreur&) {
    }
    return 0;
}
