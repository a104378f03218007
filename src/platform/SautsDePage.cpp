/*
 * Handles the grids' page-break shortcuts against the screen's record in the print-preferences
 * file. RaccourcisGrille sends a key either to AppliquerPreferencesImpression, which draws or
 * clears the top borders of the stored break rows, or to GererSautsDePage, which edits the
 * record's break slots (0 to 30) and writes them back. Each keeps the file open for its scope
 * through Fichier33. A break is stored as the number of the row that starts a page; -1 marks a
 * free slot and ends the list when it is read.
 */
#include "platform/SautsDePage.h"

#include "core/Dialogues.h"
#include "core/Fichiers.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "platform/Grille.h"

namespace {

constexpr int ToucheL = 76, ToucheM = 77, ToucheS = 83, PavePlus = 107, PaveMoins = 109;
const QString TitreSauts = QStringLiteral("Sauts de page");

// A page break shows as a border on top of the row that starts the page.
void MarquerSaut(Grille& g, int ligne, int style)
{
    if (ligne >= 1 && ligne <= g.nombreLignes())
        g.definirBordure(Plage::ligne(ligne), CoteBordure::Haut, 12, style);
}

// Closes file 33 on every way out.
struct Fichier33
{
    Fichier33() { OuvrirPreferencesImpression(); }
    ~Fichier33() { Fichiers::Fermer(NumeroFichier::PreferencesImpression); }
};

} // namespace

void RaccourcisGrille(int Touche, Grille& g, int Numero)
{
    // When the grid does not leave cell editing, the key does nothing.
    if (!g.quitterEdition(true))
        return;
    if (Touche == ToucheL || Touche == ToucheM)
        AppliquerPreferencesImpression(g, Numero, Touche);
    else if (Touche == ToucheS || Touche == PavePlus || Touche == PaveMoins)
        GererSautsDePage(g, Touche, Numero);
}

void AppliquerPreferencesImpression(Grille& g, int Numero, int Touche)
{
    Fichier33 f;
    if (Fichiers::NombreEnregistrements(NumeroFichier::PreferencesImpression) < 1)
        return;
    // L draws each stored break with border style 4; M draws style 0 over it, which clears the
    // mark.
    const int style = Touche == ToucheL ? 4 : 0;
    Fichiers::Lire(NumeroFichier::PreferencesImpression, Numero, TamponPreferencesImpression);
    for (qint16 ligne : TamponPreferencesImpression.SautsDePage) {
        // Slots after the first -1 are not read, so the list must stay packed.
        if (ligne == -1)
            break;
        MarquerSaut(g, ligne, style);
    }
}

void GererSautsDePage(Grille& g, int Touche, int Numero)
{
    if (Touche != ToucheS && Touche != PavePlus && Touche != PaveMoins)
        return;
    Fichier33 f;
    const int n = static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::PreferencesImpression));
    // A new file gets records 1 to 20; a file shorter than the record asked
    // for gets every missing record up to it, each with its defaults.
    const int jusqua = qMax(n == 0 ? 20 : 0, Numero);
    for (int k = n + 1; k <= jusqua; ++k)
        InitialiserPreferencesImpression(static_cast<qint16>(k));
    PreferencesImpression& p = TamponPreferencesImpression;
    Fichiers::Lire(NumeroFichier::PreferencesImpression, Numero, p);
    const int r = g.ligneActive();

    if (Touche == ToucheS) {
        int enleves = 0;
        for (qint16& s : p.SautsDePage)
            if (s > 0) {
                MarquerSaut(g, s, 0);
                s = -1;
                ++enleves;
            }
        const QString texte = enleves == 0   ? QStringLiteral("Aucun saut de page n'a été enlevé.")
                            : enleves == 1 ? QStringLiteral("1 saut de page a été enlevé.")
                                           : QString::number(enleves) + QStringLiteral(" sauts de page ont été enlevé.");
        MsgBox(texte, Icone::Information, Boutons::Ok, TitreSauts);
    } else if (Touche == PavePlus) {
        int libre = -1;
        // A slot that already holds the row is taken again, so adding the same break twice keeps
        // one entry. When no slot is free, nothing is added.
        for (int k = 0; k < 31; ++k)
            if (p.SautsDePage[k] == r + 1 || p.SautsDePage[k] == -1) {
                libre = k;
                break;
            }
        if (libre >= 0) {
            const int c = g.colonneActive();
            const QString avant = TexteUtile(g.texte(c, r)), apres = TexteUtile(g.texte(c, r + 1));
            QString question = QStringLiteral("Un saut de page va être ajouté juste après la ligne ") + QString::number(r);
            if (!avant.isEmpty() && !apres.isEmpty())
                question += QStringLiteral("   (entre ") + avant + QStringLiteral(" et ") + apres + u')';
            if (MsgBox(question, Icone::Question, Boutons::OkAnnuler, TitreSauts) != Reponse::Ok)
                return;
            // The row after the active one is stored, because that row starts the new page.
            p.SautsDePage[libre] = static_cast<qint16>(r + 1);
        }
    } else {
        for (int k = 0; k < 31; ++k) {
            if (p.SautsDePage[k] != r + 1)
                continue;
            MarquerSaut(g, r + 1, 0);
            // The later slots shift down one place, which keeps the used slots before the -1s.
            for (int j = k; j < 30; ++j)
                p.SautsDePage[j] = p.SautsDePage[j + 1];
            p.SautsDePage[30] = -1;
            MsgBox(QStringLiteral("Saut de page supprimé ligne ") + QString::number(r), Icone::Information,
                   Boutons::Ok, TitreSauts);
            break;
        }
    }
    // The record is written back in every branch except a cancelled question.
    Fichiers::Ecrire(NumeroFichier::PreferencesImpression, Numero, p);
}
