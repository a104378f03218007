/*
 * Names, opens, reads and writes a team's two line-up files, and deletes empty ones from the
 * competition folder. NomsFichiersComposition checks the team name and builds both file names.
 * OuvrirCompositions closes files Compo and Compo2, opens both by path in the competition folder
 * and refuses either one when it holds more than CompositionsMax records. LireComposition and
 * EcrireComposition then work on the same record number in both files, so they rely on
 * OuvrirCompositions having succeeded first.
 */
#include "core/Compositions.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Erreur.h"
#include "core/Textes.h"

#include <QDir>
#include <QFileInfo>

bool NomsFichiersComposition(const QString& equipe, QString& nom1, QString& nom2)
{
    // Both names are cleared first, so a refused name leaves them empty.
    nom1.clear();
    nom2.clear();
    const QString nom = TexteUtile(equipe);
    // TexteUtile stops at a NUL: a name that held one is no longer the same.
    const bool coupe = nom.size() < equipe.size() && equipe.indexOf(QChar(u'\0')) >= 0;
    // A name of only blanks is empty after SansBlancsAutour and is refused. A "/" would turn the
    // name into a path instead of a file name.
    if (SansBlancsAutour(nom).isEmpty() || coupe || nom.contains(u'/')) {
        MsgBox(QStringLiteral("Impossible d'ouvrir les compositions de l'équipe \"%1\" : ce nom ne peut pas "
                              "servir de nom de fichier (il est vide ou contient \"/\").")
                   .arg(QString(equipe).replace(QChar(u'\0'), u' ').trimmed()),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return false;
    }
    nom1 = QStringLiteral("Compo_") + nom;
    nom2 = QStringLiteral("Compo2_") + nom;
    return true;
}

bool OuvrirCompositions(const QString& equipe)
{
    // Both numbers are closed before the name is checked, so a refused name leaves neither file
    // open.
    Fichiers::Fermer(NumeroFichier::Compo2);
    Fichiers::Fermer(NumeroFichier::Compo);
    QString nom1;
    QString nom2;
    if (!NomsFichiersComposition(equipe, nom1, nom2))
        return false;
    Fichiers::Ouvrir(NumeroFichier::Compo, CheminDansCompetition(nom1), CompoMatch::Longueur);
    Fichiers::Ouvrir(NumeroFichier::Compo2, CheminDansCompetition(nom2), CompoMatch2::Longueur);
    for (const auto& [numero, longueur] : {std::pair{int(NumeroFichier::Compo), CompoMatch::Longueur},
                                           std::pair{int(NumeroFichier::Compo2), CompoMatch2::Longueur}}) {
        // Both files are checked once both are open. For example, a Compo_ file of 32768 records
        // is over the limit: both files are closed, and the error gives 32767 × 7098 bytes as the
        // largest size allowed.
        if (Fichiers::NombreEnregistrements(numero) > CompositionsMax) {
            const QString chemin = Fichiers::Chemin(numero);
            Fichiers::Fermer(NumeroFichier::Compo2);
            Fichiers::Fermer(NumeroFichier::Compo);
            throw FichierTropGrand(chemin, CompositionsMax * longueur);
        }
    }
    return true;
}

void LireComposition(int n, CompoMatch& c1, CompoMatch2& c2)
{
    Fichiers::Lire(NumeroFichier::Compo, n, c1);
    Fichiers::Lire(NumeroFichier::Compo2, n, c2);
}

void EcrireComposition(int n, const CompoMatch& c1, const CompoMatch2& c2)
{
    Fichiers::Ecrire(NumeroFichier::Compo, n, c1);
    Fichiers::Ecrire(NumeroFichier::Compo2, n, c2);
}

int SupprimerCompositionsVides()
{
    if (CheminCompetition.isEmpty())
        return 0;
    QDir dossier(CheminCompetition);
    int n = 0;
    // Hidden and system entries are listed too, so an empty line-up file marked that way is still
    // found.
    const QFileInfoList fichiers = dossier.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : fichiers) {
        // Only names that begin with "Compo_" in any letter case are swept. "Compo2_" files begin
        // differently, so they are never deleted here.
        if (!f.fileName().startsWith(QLatin1String("Compo_"), Qt::CaseInsensitive))
            continue;
        // Links, entries that are not regular files, and files with any content are skipped.
        if (f.isSymLink() || !f.isFile() || f.size() != 0)
            continue;
        // A failed deletion is only logged and is not counted in the result.
        if (SupprimerFichier(f.filePath()))
            ++n;
        else
            qWarning("Fichier vide non supprimé : %s", qPrintable(f.filePath()));
    }
    return n;
}
