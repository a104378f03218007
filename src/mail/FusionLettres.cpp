/*
 * Supplies the letter tags, builds each tag's value from a club card and the merge options, and
 * replaces tags in plain text or RTF. ValeursDeLaFiche produces the tag–value pairs. FusionnerRtf
 * escapes each value with EchapperTexteRtf and hands the pairs to FusionnerTexte. FusionnerTexte
 * does the single left-to-right replacement pass that both paths share.
 */
#include "mail/FusionLettres.h"

#include "core/Clubs.h"
#include "core/Textes.h"
#include "platform/DocumentRtf.h"

#include <QLocale>

const QStringList& BalisesLettres()
{
    // Built once, on the first call; it holds fifteen tags, in the order the tag grid lists them.
    static const QStringList b = {
        QStringLiteral("<date du jour>"), QStringLiteral("<nom du club>"), QStringLiteral("<civilite>"),
        QStringLiteral("<nom prenom contact>"), QStringLiteral("<adresse>"), QStringLiteral("<complement adresse>"),
        QStringLiteral("<code postal>"), QStringLiteral("<ville>"), QStringLiteral("<telephone>"),
        QStringLiteral("<portable>"), QStringLiteral("<e-mail>"), QStringLiteral("<competition>"),
        QStringLiteral("<somme due>"), QStringLiteral("<date invitation>"), QStringLiteral("<reponse>"),
    };
    return b;
}

QString SommeDue(float montant)
{
    QLocale francais(QLocale::French, QLocale::France);
    francais.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'g' with precision 7 drops trailing zeros, so 150.0f gives "150" and 12.5f gives "12,5",
    // with the French decimal comma.
    return francais.toString(static_cast<double>(montant), 'g', 7);
}

namespace {

// With longue false the stored title is returned as it is; otherwise only M, Mme and Mlle are
// spelled out, and any other title gives an empty string.
QString Civilite(const QString& titre, bool longue)
{
    if (!longue)
        return titre;
    if (titre == QStringLiteral("M"))
        return QStringLiteral("Monsieur");
    if (titre == QStringLiteral("Mme"))
        return QStringLiteral("Madame");
    if (titre == QStringLiteral("Mlle"))
        return QStringLiteral("Mademoiselle");
    return QString();
}

} // namespace

ValeursBalises ValeursDeLaFiche(const FicheClub& f, const OptionsFusion& o)
{
    // The short form is two-digit day, two-digit month and four-digit year, separated by slashes.
    const QString date = o.dateLongue ? DateEnLettres(o.aujourdhui, true)
                                      : o.aujourdhui.toString(QStringLiteral("dd/MM/yyyy"));
    // FusionnerTexte takes the first pair whose tag matches at a position; each tag ends with '>',
    // so none can be a prefix of another and the order here does not change the result.
    return {
        {QStringLiteral("<nom du club>"), TexteUtile(f.NomClub)},
        {QStringLiteral("<civilite>"), Civilite(TexteUtile(f.Divers[FicheClub::Civilite]), o.civiliteLongue)},
        {QStringLiteral("<nom prenom contact>"), TexteUtile(f.Contact)},
        {QStringLiteral("<adresse>"), TexteUtile(f.Adresse1)},
        {QStringLiteral("<complement adresse>"), TexteUtile(f.Adresse2)},
        {QStringLiteral("<code postal>"), TexteUtile(f.CodePostal)},
        {QStringLiteral("<ville>"), TexteUtile(f.Ville)},
        {QStringLiteral("<date du jour>"), date},
        {QStringLiteral("<telephone>"), TexteUtile(f.TelPersonnel)},
        {QStringLiteral("<portable>"), TexteUtile(f.Portable1)},
        {QStringLiteral("<e-mail>"), TexteUtile(f.Email)},
        {QStringLiteral("<competition>"), TexteUtile(o.competition)},
        {QStringLiteral("<somme due>"), SommeDue(f.FraisInscription)},
        {QStringLiteral("<date invitation>"), TexteUtile(f.InviteLe)},
        {QStringLiteral("<reponse>"), TexteUtile(f.Reponse)},
    };
}

QString FusionnerRtf(QString rtf, const ValeursBalises& valeurs)
{
    // Only values are escaped; tags are matched against the RTF source as it stands, so a tag is
    // replaced only where it appears there as plain text.
    ValeursBalises echappees;
    for (const auto& [balise, valeur] : valeurs)
        echappees.push_back({balise, EchapperTexteRtf(valeur)});
    return FusionnerTexte(rtf, echappees);
}

QString FusionnerTexte(const QString& texte, const ValeursBalises& valeurs)
{
    // One pass over the text: a value that holds a tag's text is not
    // merged again.
    QString r;
    r.reserve(texte.size());
    qsizetype i = 0;
    while (i < texte.size()) {
        // Text up to the next '<' is copied unchanged; with no '<' left the loop ends and the rest
        // is appended after it.
        const qsizetype ouvre = texte.indexOf(u'<', i);
        if (ouvre < 0)
            break;
        r += QStringView(texte).mid(i, ouvre - i);
        i = ouvre;
        bool trouvee = false;
        for (const auto& [balise, valeur] : valeurs) {
            // Case is ignored, so "<Date du jour>" matches too; mid clips at the end of the text,
            // so a tag cut short there does not match.
            if (QStringView(texte).mid(i, balise.size()).compare(balise, Qt::CaseInsensitive) == 0) {
                r += valeur;
                i += balise.size();
                trouvee = true;
                break;
            }
        }
        // An unmatched '<' is copied alone and the scan resumes one character later, so "<<ville>"
        // gives "<" followed by the town.
        if (!trouvee)
            r += texte[i++];
    }
    r += QStringView(texte).mid(i);
    return r;
}
