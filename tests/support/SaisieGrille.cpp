/*
 * Types values into grid cells as a keyboard would and reports the outcome as the stored bytes, a
 * refusal, or both, with tables of typed dates and scores and their expected results.
 */
#include "support/SaisieGrille.h"

#include "platform/Grille.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"

#include <QApplication>

QString Refus(const QString& message)
{
    return QStringLiteral("refusé, valeur gardée : ") + message;
}

std::vector<CasSaisie> DatesTapees(int largeur)
{
    // Pads each expected date with spaces to the field's width, and cuts it when the field is
    // narrower; width 12 gives "15/06/2031" plus two spaces.
    const auto champ = [largeur](const char* t) { return QString::fromLatin1(t).leftJustified(largeur, u' ', true); };
    return {
        {QStringLiteral("15/06/2031"), champ("15/06/2031")},
        {QStringLiteral("16062031"), champ("16/06/2031")},
        {QStringLiteral("17/6/2031"), champ("17/06/2031")},
        {QStringLiteral("31/02/2031"), Refus(QStringLiteral("La date « 31/02/2031 » n'est pas valide : tapez-la sous la "
                                                            "forme jj/mm/aaaa (années 1900 à 2100)."))},
    };
}

const QVector<CasSaisie>& CasScores()
{
    static const QString haut = QStringLiteral("Vous dépassez la limite supérieure fixée à 999");
    static const QString bas = QStringLiteral("Vous dépassez la limite inférieure fixée à 0");
    static const QVector<CasSaisie> cas = {
        {QStringLiteral("7"), QStringLiteral("7")},
        {QStringLiteral("1000"), Refus(haut)},
        {QStringLiteral("40000"), Refus(haut)},
        {QStringLiteral("-1"), Refus(bas)},
        {QStringLiteral("-40000"), Refus(bas)},
        {QStringLiteral("abc"), Refus(QStringLiteral("« abc » n'est pas un nombre."))},
        {QStringLiteral("Łódź→x"), Refus(MessageLodz)},
        {QStringLiteral("f"), QStringLiteral("F")},
        {QStringLiteral("999"), QStringLiteral("999")},
    };
    return cas;
}

QString OctetsLisibles(const QByteArray& octets)
{
    QByteArray o = octets;
    // Only the trailing NULs go, so "AB\0\0" reads as "AB" while a NUL inside the text is escaped.
    while (o.endsWith('\0'))
        o.chop(1);
    QString t;
    for (char c : o) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped too, so byte 0x5C shows as \x5c and cannot be mistaken for the
        // start of an escape.
        if (u >= 32 && u < 127 && u != '\\')
            t += QChar(u);
        else
            t += QStringLiteral("\\x%1").arg(u, 2, 16, QChar(u'0'));
    }
    return t;
}

QString TaperDansCellule(Grille& g, int col, int ligne, const QString& tape, const std::function<QByteArray()>& lire,
                         const std::function<void()>& enregistrer)
{
    DialoguesScriptes& d = DialoguesDuTest();
    // Message boxes are counted before typing, so a box raised by this entry alone can be told
    // apart.
    const int boites = d.nombre(GenreDialogue::Message);
    const QByteArray avant = lire();
    const QString texteAvant = g.texte(col, ligne);
    g.montrerCellule(col, ligne);
    g.definirCelluleActive(col, ligne);
    g.setFocus();
    FrapperAuClavier(&g, tape + u'\r');
    QApplication::processEvents();
    if (enregistrer)
        enregistrer();
    const QByteArray apres = lire();
    // No new box means the entry was taken: the result is the bytes as now stored.
    if (d.nombre(GenreDialogue::Message) == boites)
        return OctetsLisibles(apres);
    // A box with neither the bytes nor the cell changed is a refusal; a box beside any change
    // reports both.
    if (apres == avant && g.texte(col, ligne) == texteAvant)
        return Refus(d.dernier().texte);
    return QStringLiteral("boîte ") + d.dernier().texte + QStringLiteral(" et octets ") + OctetsLisibles(apres);
}
