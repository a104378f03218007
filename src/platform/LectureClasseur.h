#pragma once

// Reading an Excel workbook: the test of a file for a workbook, and the
// texts of its first sheet. Office Open workbooks (.xlsx) are read from
// their zip container (minizip, QXmlStreamReader); the older binary
// workbooks (.xls) through FreeXL.
// QtCore only, so that the readers can be fuzzed alone.

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The texts of a sheet, row by row from row 1, each row from column 1
// (rows hold no texts past their last filled cell). Numbers are written
// with a point and up to 15 significant digits, dates "dd/mm/yyyy",
// times "hh:mm", booleans "1" and "0".
using FeuilleLue = QVector<QStringList>;

enum class GenreClasseur { Aucun, Xlsx, Xls };

// The largest sheet read, in cells from A1 to its last row and column.
constexpr qint64 CellulesMaxFeuille = 2'000'000;

// Whether the file is a workbook, and which kind: a zip holding
// "xl/workbook.xml", or a compound document holding a workbook stream.
GenreClasseur GenreDeClasseur(const QString& chemin);

// The first sheet of a workbook of that kind. Throws Erreur when the file
// is damaged, too large or cannot be read.
FeuilleLue LireFeuilleXlsx(const QString& chemin);
FeuilleLue LireFeuilleXls(const QString& chemin);

// The first sheet of the file; nullopt when it is not a workbook. A file
// named .xlsx or .xls that cannot be read as a workbook throws Erreur.
std::optional<FeuilleLue> LirePremiereFeuille(const QString& chemin);
