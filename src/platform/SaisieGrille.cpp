// The grid's one entry check: what a user types into a cell is cut to the
// field's length, checked against the files' code page, the number's range
// or the date forms, then taken as the text the cell keeps, or refused with
// a box while the cell keeps what it held.

#include "platform/Grille.h"

#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Gardes.h"

#include <QDate>
#include <QRegularExpression>

QString DateTapee(const QString& tapee)
{
    static const QRegularExpression separee(QStringLiteral("^(\\d{1,2})[/.\\- ](\\d{1,2})[/.\\- ](\\d{4})$"));
    static const QRegularExpression collee(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString t = tapee.trimmed();
    QRegularExpressionMatch m = separee.match(t);
    if (!m.hasMatch())
        m = collee.match(t);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid() || d.year() < 1900 || d.year() > 2100)
        return {};
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

bool Refuser(const QString& texte)
{
    MsgBox(texte, Icone::Critique, Boutons::Ok, TitreProgramme);
    return false;
}

// A number as typed: blanks around it, a sign, the decimal comma or point.
bool NombreTape(const QString& t, bool entier, double& valeur)
{
    static const QRegularExpression forme(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    static const QRegularExpression formeEntiere(QStringLiteral("^[+-]?\\d+$"));
    if (!(entier ? formeEntiere : forme).match(t).hasMatch())
        return false;
    bool ok = false;
    valeur = QString(t).replace(u',', u'.').toDouble(&ok);
    return ok;
}

// The whole number a text starts with (blanks before it, a sign), as the
// program reads a match number from "5 et 6"; none when no digit leads.
std::optional<double> NombreEnTete(const QString& t)
{
    static const QRegularExpression tete(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = tete.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

} // namespace

void Grille::definirSaisie(const Plage& p, const RegleSaisie& r)
{
    // A block declared again keeps one entry, the latest: a screen that
    // declares its rules at every fill does not pile them up.
    m_reglesSaisie.removeIf([&p](const std::pair<Plage, RegleSaisie>& k) { return k.first == p; });
    m_reglesSaisie.append({p, r});
}

RegleSaisie Grille::regleSaisie(int col, int ligne) const
{
    const FormatCellule f = format(col, ligne);
    RegleSaisie r;
    const auto dans = [](int x, int a, int b) { return (a < 0 && b < 0) || (x >= a && x <= b); };
    bool declaree = false;
    for (auto k = m_reglesSaisie.crbegin(); k != m_reglesSaisie.crend(); ++k)
        if (dans(col, k->first.col1, k->first.col2) && dans(ligne, k->first.ligne1, k->first.ligne2)) {
            r = k->second;
            declaree = true;
            break;
        }
    if (!declaree && m_reglesSelon)
        if (const std::optional<RegleSaisie> selon = m_reglesSelon(col, ligne))
            r = *selon;
    // The cell's kind says what the column does not.
    if (*f.genre == GenreCellule::Date && r.genre == RegleSaisie::Genre::Texte)
        r.genre = RegleSaisie::Genre::Date;
    else if (*f.genre == GenreCellule::Nombre && r.genre == RegleSaisie::Genre::Texte)
        r.genre = RegleSaisie::Genre::Nombre;
    if (r.longueur <= 0)
        r.longueur = *f.longueurMax;
    return r;
}

bool Grille::accepterSaisie(int col, int ligne, QString& texte)
{
    const RegleSaisie r = regleSaisie(col, ligne);
    // A number out of the field's range is refused, never brought into it.
    const auto dansLesLimites = [&r](double v) {
        const bool trop = r.maximum && v > *r.maximum;
        const bool tropPeu = r.minimum && v < *r.minimum;
        if ((trop || tropPeu) && !r.messageHorsLimites.isEmpty())
            return Refuser(r.messageHorsLimites);
        if (trop)
            return Refuser(QStringLiteral("Vous dépassez la limite supérieure fixée à %1").arg(QString::number(*r.maximum, 'f', 0)));
        if (tropPeu)
            return Refuser(QStringLiteral("Vous dépassez la limite inférieure fixée à %1").arg(QString::number(*r.minimum, 'f', 0)));
        return true;
    };
    // A date is read whole, and written in its ten characters.
    if (r.genre != RegleSaisie::Genre::Date && r.longueur > 0 && texte.size() > r.longueur)
        texte.truncate(r.longueur);
    if (!TexteEnregistrable(texte))
        return false;
    switch (r.genre) {
    case RegleSaisie::Genre::Texte: {
        if (!r.minimum && !r.maximum)
            return true;
        const std::optional<double> v = NombreEnTete(texte);
        return !v || dansLesLimites(*v);
    }
    case RegleSaisie::Genre::Date: {
        if (texte.trimmed().isEmpty()) {
            texte.clear();
            return true;
        }
        const QString d = DateTapee(texte);
        if (d.isNull())
            return Refuser(QStringLiteral("La date « ") + texte.trimmed()
                           + QStringLiteral(" » n'est pas valide : tapez-la sous la forme jj/mm/aaaa (années 1900 "
                                            "à 2100)."));
        texte = d;
        return true;
    }
    case RegleSaisie::Genre::Nombre: {
        const QString t = texte.trimmed();
        const bool entier = r.entiere;
        double v = 0;
        if (t.isEmpty()) {
            texte = entier && !r.videSiZero && !r.videGarde ? QStringLiteral("0") : QString();
            return true;
        }
        if (r.mots.contains(t.toUpper())) {
            texte = t.toUpper();
            return true;
        }
        if (!NombreTape(t, entier, v))
            return Refuser(QStringLiteral("« ") + t + QStringLiteral(" » n'est pas un nombre."));
        if (!dansLesLimites(v))
            return false;
        if (!entier)
            texte = v == 0 && r.videSiZero ? QString() : QString(t).replace(u',', u'.');
        else
            texte = v == 0 && r.videSiZero ? QString() : QString::number(static_cast<qint64>(v));
        return true;
    }
    }
    return true;
}
