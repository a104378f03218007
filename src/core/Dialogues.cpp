/*
 * Implements the dialog facade through one pointer, reached via installes(), that names the
 * Dialogues in use. It starts on a silent implementation that answers every box with its default
 * button and cancels every other dialog. MsgBox, InputBox, MsgErreur and Bip all go through that
 * pointer, so installing another Dialogues redirects each of them. The dialogs for user files open
 * in a per-kind remembered folder, else the folder of competitions, else the home folder, and
 * remember the folder of the file chosen.
 */
#include "core/Dialogues.h"

#include "core/Etat.h"
#include "core/Reglages.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Answers every box with its default button, shows nothing.
class DialoguesSilencieux final : public Dialogues
{
public:
    Reponse message(const BoiteMessage& b) override { return ReponseParDefaut(b); }
    // The input box answers with its default text, as if the user had accepted it. The file,
    // colour and font dialogs act as cancelled.
    std::optional<QString> saisie(const QString&, const QString&, const QString& defaut) override { return defaut; }
    QString ouvrirFichier(const FiltreFichiers&) override { return {}; }
    QString enregistrerFichier(const FiltreFichiers&) override { return {}; }
    QString choisirDossier(const QString&, const QString&) override { return {}; }
    std::optional<qint32> choisirCouleur(qint32) override { return std::nullopt; }
    std::optional<Police> choisirPolice(const Police&) override { return std::nullopt; }
    void bip() override {}
};

Dialogues*& installes()
{
    // A function-local static, made on the first call, so a box shown however early in start-up
    // finds the silent default. The pointer is returned by reference so that InstallerDialogues
    // can replace it.
    static DialoguesSilencieux silencieux;
    static Dialogues* d = &silencieux;
    return d;
}

} // namespace

Reponse ReponseParDefaut(const BoiteMessage& b)
{
    // There is one row per Boutons value, in its declared order, indexed by casting the enum. A
    // box with fewer than three buttons repeats its last answer: OuiNon with default 1 or 2 gives
    // Non.
    static const Reponse boutons[][3] = {
        {Reponse::Ok, Reponse::Ok, Reponse::Ok},
        {Reponse::Ok, Reponse::Annuler, Reponse::Annuler},
        {Reponse::Abandon, Reponse::Reessayer, Reponse::Ignorer},
        {Reponse::Oui, Reponse::Non, Reponse::Annuler},
        {Reponse::Oui, Reponse::Non, Reponse::Non},
        {Reponse::Reessayer, Reponse::Annuler, Reponse::Annuler},
    };
    // A default outside 0..2 falls back to the first button, so OkAnnuler with 5 gives Ok.
    const int i = b.boutonParDefaut < 0 || b.boutonParDefaut > 2 ? 0 : b.boutonParDefaut;
    return boutons[static_cast<int>(b.boutons)][i];
}

Dialogues& LesDialogues()
{
    return *installes();
}

void InstallerDialogues(Dialogues* d)
{
    static DialoguesSilencieux silencieux;
    // A nullptr puts back a silent implementation; this is its own static instance, not the one
    // inside installes().
    installes() = d ? d : &silencieux;
}

Reponse MsgBox(const QString& texte, Icone icone, Boutons boutons, const QString& titre, int boutonParDefaut,
               int contexteAide)
{
    BoiteMessage b;
    b.texte = texte;
    // An empty title is replaced here, so an installed Dialogues never receives an empty title
    // from MsgBox.
    b.titre = titre.isEmpty() ? TitreProgramme : titre;
    b.icone = icone;
    b.boutons = boutons;
    b.boutonParDefaut = boutonParDefaut;
    b.contexteAide = contexteAide;
    return LesDialogues().message(b);
}

void MsgErreur(const QString& situation, const std::exception& erreur)
{
    const QString crlf = QStringLiteral("\r\n");
    MsgBox(SignalerErreur(situation, erreur) + crlf + crlf
               + QStringLiteral("Cliquez sur \"OK\" pour continuer puis vérifiez vos paramètres et options svp."),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

void Bip()
{
    LesDialogues().bip();
}

std::optional<QString> InputBox(const QString& invite, const QString& titre, const QString& defaut, int contexteAide)
{
    // Goes through saisieAide so that the help topic reaches an installed dialog; the base version
    // drops the topic and calls saisie.
    return LesDialogues().saisieAide(invite, titre.isEmpty() ? TitreProgramme : titre, defaut, contexteAide);
}

QString FiltreDialogue(const QString& filtre)
{
    // A filter with no '|' is taken to be in the new form already.
    if (!filtre.contains(u'|'))
        return filtre;
    const QStringList parties = filtre.split(u'|');
    QStringList sortie;
    // Parts are taken in pairs of label and patterns, and an odd last part is dropped. For
    // example, "Texte (*.txt)|*.txt|Tous (*.*)|*.*" gives "Texte (*.txt);;Tous (*)".
    for (int i = 0; i + 1 < parties.size(); i += 2) {
        // Patterns separated by ';' are joined with spaces, so "*.jpg;*.png" becomes "(*.jpg
        // *.png)". "*.*" becomes "*", which also matches names without an extension.
        QStringList motifs = parties[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& m : motifs) {
            m = m.trimmed();
            if (m == QLatin1String("*.*"))
                m = QStringLiteral("*");
        }
        QString libelle = parties[i].trimmed();
        // The old label usually carries its patterns; the new form wants them once.
        const int par = libelle.indexOf(u'(');
        // A label that starts with '(' (index 0) is kept whole.
        if (par > 0)
            libelle = libelle.left(par).trimmed();
        sortie << QStringLiteral("%1 (%2)").arg(libelle, motifs.join(u' '));
    }
    return sortie.join(QStringLiteral(";;"));
}

namespace {

QString CleDossier(const QString& genre)
{
    // The kind is lower-cased, so "PDF" and "pdf" share one setting.
    return QStringLiteral("DossierFichiers_") + genre.toLower();
}

bool DossierPresent(const QString& d)
{
    return !d.isEmpty() && QFileInfo(d).isDir();
}

// The program folder or a folder inside it.
bool DansDossierProgramme(const QString& d)
{
    if (DossierProgramme.isEmpty())
        return false;
    const QString programme = QDir::cleanPath(QFileInfo(DossierProgramme).absoluteFilePath());
    const QString dossier = QDir::cleanPath(QFileInfo(d).absoluteFilePath());
    // The appended '/' keeps a sibling such as ".../Pelmaradine2" from counting as inside
    // ".../Pelmaradine".
    return dossier == programme || dossier.startsWith(programme + u'/');
}

} // namespace

QString DossierFichiersUtilisateur(const QString& genre)
{
    const QString retenu = Reglage(CleDossier(genre));
    if (DossierPresent(retenu))
        return retenu;
    if (DossierPresent(DossierCourant) && !DansDossierProgramme(DossierCourant))
        return DossierCourant;
    return QDir::homePath();
}

void RetenirDossierFichiersUtilisateur(const QString& genre, const QString& fichierChoisi)
{
    // A cancelled dialog gives an empty path and leaves the remembered folder as it was.
    if (fichierChoisi.isEmpty())
        return;
    DefinirReglage(CleDossier(genre), QFileInfo(fichierChoisi).absolutePath());
}

QString EnregistrerFichierUtilisateur(FiltreFichiers f, const QString& genre)
{
    // `f` is taken by value, so the folder is set without touching the caller's filter.
    f.dossier = DossierFichiersUtilisateur(genre);
    const QString chemin = LesDialogues().enregistrerFichier(f);
    RetenirDossierFichiersUtilisateur(genre, chemin);
    return chemin;
}

QString OuvrirFichierUtilisateur(FiltreFichiers f, const QString& genre)
{
    f.dossier = DossierFichiersUtilisateur(genre);
    const QString chemin = LesDialogues().ouvrirFichier(f);
    RetenirDossierFichiersUtilisateur(genre, chemin);
    return chemin;
}
