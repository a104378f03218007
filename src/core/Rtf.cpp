/*
 * Highlights the selection of a rich-text box by editing its RTF text. The selection is framed by
 * two marker characters, the colour gets an index in the colour table, and each marker's escape
 * becomes highlight control words before the RTF is put back.
 */
#include "core/Rtf.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString sansBlancs(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// Where a new colour table goes: just after the font table, else just after
// the document's first control word.
qsizetype placeDeLaTable(const QString& rtf)
{
    const qsizetype polices = rtf.indexOf(QLatin1String("{\\fonttbl"));
    if (polices >= 0) {
        const qsizetype fin = rtf.indexOf(QLatin1String(";}}"), polices);
        if (fin >= 0)
            return fin + 3;
    }
    static const QRegularExpression entete(QStringLiteral("^\\s*\\{\\\\rtf\\d*"));
    const auto m = entete.match(rtf);
    return m.hasMatch() ? m.capturedEnd() : 0;
}

} // namespace

qint16 IndexCouleurRtf(QString& Rtf, qint32 Couleur)
{
    // For example, Couleur 33023 (255 + 256·128) gives "\red255\green128\blue0".
    const QString entree = QStringLiteral("\\red%1\\green%2\\blue%3")
                               .arg(Couleur % 256)
                               .arg((Couleur / 256) % 256)
                               .arg(Couleur / 65536);
    const qsizetype table = Rtf.indexOf(QLatin1String("{\\colortbl"));
    if (table < 0) {
        Rtf.insert(placeDeLaTable(Rtf), QStringLiteral("{\\colortbl ;") + entree + QStringLiteral(";}"));
        // A new table holds the automatic entry and then this colour, so the index is 1.
        return 1;
    }
    // The table holds no group: it ends at the first closing brace. Entry 0
    // is the automatic colour (empty in the tables the program writes).
    const qsizetype debut = table + 10;
    qsizetype fin = Rtf.indexOf(u'}', debut);
    if (fin < 0)
        fin = Rtf.size();
    const QString contenu = Rtf.mid(debut, fin - debut);
    QStringList entrees = contenu.split(u';');
    // The empty piece after the last ';' is dropped. For example, " ;\red0\green0\blue0;" splits
    // into three pieces and keeps two, so that colour is found at index 1.
    if (entrees.size() > 1 && sansBlancs(entrees.last()).isEmpty())
        entrees.removeLast();
    for (qsizetype k = 0; k < entrees.size(); ++k)
        if (sansBlancs(entrees[k]) == entree)
            return qint16(k);
    const bool separateur = sansBlancs(contenu).isEmpty() || sansBlancs(contenu).endsWith(u';');
    // The new colour's index is the entry count before the insertion. A ';' goes first when the
    // table does not end with one.
    Rtf.insert(fin, (separateur ? QString() : QStringLiteral(";")) + entree + u';');
    return qint16(entrees.size());
}

void SurlignerSelectionRtf(BoiteRtf& Texte, qint32 Couleur)
{
    QString selection = Texte.texteSelectionne();
    // A space goes before a leading digit so that the digit does not join the number of \highlight
    // once the marker is replaced.
    if (!selection.isEmpty() && selection.front().isDigit())
        selection.prepend(u' ');
    const int debut = Texte.debutSelection();
    Texte.remplacerSelection(MarqueDebutSurlignage + selection + MarqueFinSurlignage);

    QString rtf = Texte.rtf();
    const qint16 index = IndexCouleurRtf(rtf, Couleur);
    rtf.replace(QLatin1String("\\'9d"), QStringLiteral("\\up1\\highlight%1").arg(index), Qt::CaseInsensitive);
    rtf.replace(QLatin1String("\\'81"), QStringLiteral("\\highlight0\\up0 "), Qt::CaseInsensitive);
    Texte.definirRtf(rtf);
    Texte.definirDebutSelection(debut);
}
