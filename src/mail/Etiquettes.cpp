/*
 * Builds the text of an address label from a six-line model, merges a card's values into it, and
 * turns the model's cells and counts into the settings and caption the label sheet uses.
 * TexteEtiquette joins the lines LigneEtiquette makes. FusionnerEtiquette replaces tags through
 * FusionnerTexte and drops one leading blank when the title is empty. EtiquettesParLigne and
 * TailleEtiquette read their cells through the file-local Entier.
 */
#include "mail/Etiquettes.h"

#include "core/Textes.h"
#include "core/Valeurs.h"

#include <algorithm>
#include <cmath>

namespace {

// Only the space character is skipped, not tabs or line ends; a text made of spaces alone gives an
// empty string.
QString SansBlancsDebut(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    return t.mid(i);
}

// A number typed in a cell, to the nearest whole number, within int.
int Entier(const QString& cellule)
{
    const double v = ArrondiPair(ValeurNumerique(cellule));
    // Clamping to plus or minus 1e9 before the cast keeps a large typed value inside int, so
    // "1e12" gives 1000000000.
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

} // namespace

QString LigneEtiquette(const LigneModele& ligne)
{
    if (ligne.premier.isEmpty())
        return ligne.second;
    if (ligne.second.isEmpty())
        return ligne.premier;
    // For example "<civilite>" and "<nom prenom contact>" give "<civilite> <nom prenom contact>".
    return ligne.premier + u' ' + ligne.second;
}

bool ModeleIndefini(const ModeleEtiquette& modele)
{
    // Returns false at the first line whose first item is not empty after TexteUtile; second items
    // are never looked at.
    for (const LigneModele& l : modele)
        if (!TexteUtile(l.premier).isEmpty())
            return false;
    return true;
}

QString TexteEtiquette(const ModeleEtiquette& modele)
{
    QString t;
    // A line that is empty after TexteUtile is dropped, so an empty line in the model leaves no
    // blank line in the label.
    for (const LigneModele& l : modele) {
        const QString ligne = TexteUtile(LigneEtiquette(l));
        if (!ligne.isEmpty())
            t += ligne + CRLF;
    }
    // The CR LF added after the last kept line is removed; chop(2) takes off its two characters.
    if (t.endsWith(CRLF))
        t.chop(2);
    return TexteUtile(SansBlancsDebut(t));
}

QString FusionnerEtiquette(const QString& etiquette, const ValeursBalises& valeurs)
{
    QString r = FusionnerTexte(etiquette, valeurs);
    // The title rule looks at the label as it stands once the date, the
    // club's name and the title are in it, the later tags still there.
    ValeursBalises premieres;
    QString civilite;
    for (const auto& [balise, valeur] : valeurs) {
        if (balise == QStringLiteral("<date du jour>") || balise == QStringLiteral("<nom du club>")
            || balise == QStringLiteral("<civilite>"))
            premieres.push_back({balise, valeur});
        if (balise == QStringLiteral("<civilite>"))
            civilite = valeur;
    }
    // The blank goes only when the title's value is empty, the label with just the first three
    // tags merged starts with a blank, and the fully merged one does too: "<civilite> <nom prenom
    // contact>" is " <nom prenom contact>" at that stage, so the result loses its first character.
    if (civilite.isEmpty() && FusionnerTexte(etiquette, premieres).startsWith(u' ') && r.startsWith(u' '))
        r.remove(0, 1);
    return r;
}

bool EtiquetteVide(const QString& texte)
{
    // Spaces and line ends alone leave nothing, so such a label counts as empty.
    QString t = TexteUtile(texte).trimmed();
    t.remove(u'\r');
    t.remove(u'\n');
    return t.trimmed().isEmpty();
}

QString LegendeEtiquettes(int parLigne, int lignes, int pleines, int vides)
{
    // The singular is used for 0 and 1: LegendeEtiquettes(2, 1, 0, 0) gives "2 étiquettes par
    // ligne, 1 ligne au total et 0 étiquette à imprimer".
    QString t = QString::number(parLigne) + (parLigne <= 1 ? QStringLiteral(" étiquette") : QStringLiteral(" étiquettes"))
                + QStringLiteral(" par ligne, ") + QString::number(lignes)
                + (lignes <= 1 ? QStringLiteral(" ligne") : QStringLiteral(" lignes")) + QStringLiteral(" au total et ")
                + QString::number(pleines)
                + (pleines <= 1 ? QStringLiteral(" étiquette") : QStringLiteral(" étiquettes"))
                + QStringLiteral(" à imprimer");
    // The empty-label part appears only when there is at least one, so 0 never reaches the
    // singular test.
    if (vides > 0)
        t += QStringLiteral("  -  (") + QString::number(vides)
             + (vides == 1 ? QStringLiteral(" étiquette vide") : QStringLiteral(" étiquettes vides")) + u')';
    return t;
}

int EtiquettesParLigne(const QString& cellule)
{
    // An empty cell gives 2 labels a line; anything typed is brought into 1 to 3, so "5" gives 3
    // and "0" gives 1.
    if (cellule.isEmpty())
        return 2;
    return std::clamp(Entier(cellule), 1, 3);
}

int TailleEtiquette(const QString& cellule, int defaut)
{
    if (cellule.isEmpty())
        return defaut;
    // Only a lower bound applies: "50" or a negative number gives TailleEtiquetteMin, 100.
    return std::max(Entier(cellule), TailleEtiquetteMin);
}
