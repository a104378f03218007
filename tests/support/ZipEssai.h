#pragma once

// Zip containers for tests (and fuzz seeds): written from named parts, and
// one part read back. Header only; minizip, as the program uses.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>
#include <QXmlStreamReader>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace essai_zip {

inline bool Ecrire(const QString& chemin, const QVector<QPair<QByteArray, QByteArray>>& parties)
{
    zipFile z = zipOpen64(QFile::encodeName(chemin).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool ok = true;
    for (const auto& [nom, contenu] : parties) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(z, nom.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(z, contenu.constData(), unsigned(contenu.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(z) == ZIP_OK;
    }
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

inline QByteArray Partie(const QString& chemin, const char* nom)
{
    unzFile z = unzOpen64(QFile::encodeName(chemin).constData());
    QByteArray o;
    if (z && unzLocateFile(z, nom, 1) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char b[4096];
        int n;
        while ((n = unzReadCurrentFile(z, b, sizeof b)) > 0)
            o.append(b, n);
        unzCloseCurrentFile(z);
    }
    if (z)
        unzClose(z);
    return o;
}

// A cell of a workbook's sheet as stored: its kind (the "t" attribute:
// empty for a number, "s" for a shared text, "str", "inlineStr", "b"...)
// and its value as written.
struct CelluleStockee
{
    QString genre;
    QString valeur;
    bool nombre() const { return genre.isEmpty() || genre == QLatin1String("n"); }
};

// The cells of the first sheet of an .xlsx, by reference ("D2").
inline QHash<QString, CelluleStockee> CellulesFeuille(const QString& chemin)
{
    QHash<QString, CelluleStockee> cellules;
    QXmlStreamReader x(Partie(chemin, "xl/worksheets/sheet1.xml"));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            cellules[ref].genre = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v") && !ref.isEmpty()) {
            cellules[ref].valeur = x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            ref.clear();
        }
    }
    return cellules;
}

} // namespace essai_zip
