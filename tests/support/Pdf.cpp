/*
 * Counts a PDF's pages by scanning its raw bytes for page objects.
 */
#include "support/Pdf.h"

#include <QFile>
#include <QRegularExpression>

int NombrePagesPdf(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString texte = QString::fromLatin1(f.readAll());
    // The lookahead rejects "/Pages", the page-tree node, so only leaf pages count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    for (auto it = page.globalMatch(texte); it.hasNext(); it.next())
        ++n;
    return n;
}
