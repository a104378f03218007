#pragma once

// Every message box, question, input box and file, folder, colour or font
// dialog of the program goes through this facade. The windowing layer
// installs the real dialogs at start; tests install answers given in advance
// and read back what was shown.

#include "core/Erreur.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

enum class Icone { Aucune, Critique, Question, Exclamation, Information };

enum class Boutons { Ok, OkAnnuler, AbandonReessayerIgnorer, OuiNonAnnuler, OuiNon, ReessayerAnnuler };

// The answers keep the numbers the program has always compared against.
enum class Reponse { Ok = 1, Annuler = 2, Abandon = 3, Reessayer = 4, Ignorer = 5, Oui = 6, Non = 7 };

struct BoiteMessage
{
    QString texte;
    QString titre;
    Icone icone = Icone::Aucune;
    Boutons boutons = Boutons::Ok;
    int boutonParDefaut = 0;   // 0 first button, 1 second, 2 third
    int contexteAide = 0;      // > 0: a Help button opens this topic and leaves the box open
    // The captions of the buttons, in their order, in place of the usual
    // ones ("Fermer sans enregistrer" for OK); the answers stay those of
    // `boutons`. Empty, or an empty caption: the usual caption.
    QStringList legendes;
};

// A font as the font dialog and the print settings hold it.
struct Police
{
    QString nom;
    double taille = 10;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    qint32 couleur = 0;
    bool operator==(const Police&) const = default;
};

// The choices of the printer dialog: what the caller offers, and what the
// user chose when the dialog is accepted.
struct ChoixImpression
{
    enum class Etendue { Tout, Selection, Pages };
    QString titre;
    bool selectionPossible = false;   // "the selection" is offered
    bool pagesPossibles = true;       // "pages from .. to .." is offered
    Etendue etendue = Etendue::Tout;
    int de = 1;
    int a = 1;
    int copies = 1;
    bool operator==(const ChoixImpression&) const = default;
};

struct FiltreFichiers
{
    QString titre;
    QString dossier;           // where the dialog opens
    QString nomInitial;        // file name proposed
    QString filtre;            // "Fichiers texte (*.txt);;Tous les fichiers (*)"
    bool confirmerEcrasement = true;  // save: ask before replacing an existing file
    QString extension;         // added to a name typed without one ("xlsx")
};

class Dialogues
{
public:
    virtual ~Dialogues() = default;

    virtual Reponse message(const BoiteMessage& boite) = 0;
    // The text typed, or nullopt when the user cancels.
    virtual std::optional<QString> saisie(const QString& invite, const QString& titre, const QString& defaut) = 0;
    // The chosen path, or an empty text when the user cancels.
    virtual QString ouvrirFichier(const FiltreFichiers& f) = 0;
    virtual QString enregistrerFichier(const FiltreFichiers& f) = 0;
    virtual QString choisirDossier(const QString& titre, const QString& dossier) = 0;
    // A colour as a long R + 256·G + 65536·B, or nullopt when cancelled.
    virtual std::optional<qint32> choisirCouleur(qint32 initiale) = 0;
    virtual std::optional<Police> choisirPolice(const Police& initiale) = 0;
    // The font dialog with its colour and an Apply button: each press of
    // Apply hands the values shown to `appliquer`, the dialog staying open.
    // nullopt when the dialog is cancelled.
    virtual std::optional<Police> choisirPoliceCouleur(const Police& initiale,
                                                       const std::function<void(const Police&)>& appliquer)
    {
        (void)appliquer;
        return choisirPolice(initiale);
    }
    virtual void bip() = 0;

    // An input box with a Help button opening a help topic (none for 0).
    virtual std::optional<QString> saisieAide(const QString& invite, const QString& titre, const QString& defaut,
                                              int contexteAide)
    {
        (void)contexteAide;
        return saisie(invite, titre, defaut);
    }
    // The printer dialog. The printer itself belongs to the windowing layer,
    // which prints on the one chosen here. False when the user cancels;
    // without a real dialog installed nothing is ever printed.
    virtual bool choisirImpression(ChoixImpression& choix)
    {
        (void)choix;
        return false;
    }
};

// The dialogs in use. Until something is installed, a box is answered with
// its default button and nothing is shown.
Dialogues& LesDialogues();
void InstallerDialogues(Dialogues* d);   // nullptr: back to the silent default

// The answer of a box's default button.
Reponse ReponseParDefaut(const BoiteMessage& b);

// The usual message box: text, icon and buttons, title (the program's title
// when empty), default button, help topic.
Reponse MsgBox(const QString& texte, Icone icone = Icone::Aucune, Boutons boutons = Boutons::Ok,
               const QString& titre = QString(), int boutonParDefaut = 0, int contexteAide = 0);
// The general error box: the sentence naming the situation, the error's
// number and description, and the request to check the settings; the
// caller then goes on.
void MsgErreur(const QString& situation, const std::exception& erreur);
// Runs one step of a procedure that reports and resumes: a failure shows
// the general error box for the situation and the caller goes on.
template <class F> void EtapeSignalee(const QString& situation, F&& etape)
{
    try {
        etape();
    } catch (const std::exception& e) {
        MsgErreur(situation, e);
    }
}
void Bip();

// The usual input box: prompt, title (the program's title when empty),
// default answer, help topic. nullopt when the user cancels.
std::optional<QString> InputBox(const QString& invite, const QString& titre = QString(),
                                const QString& defaut = QString(), int contexteAide = 0);

// Files the user takes away (exports of a grid, prints to a PDF file) and
// files of the same kinds the user brings in: their dialogs open in the
// folder where the user last chose a file of that kind, else in the folder
// of competitions; never in the program's own folder, which the user does
// not see (the home folder stands in for it). `genre` names the kind
// ("xlsx", "htm", "pdf"...); the folder is kept in the user settings.
QString DossierFichiersUtilisateur(const QString& genre);
void RetenirDossierFichiersUtilisateur(const QString& genre, const QString& fichierChoisi);
// The save and open dialogs for such files: `f.dossier` is set as above,
// and the folder of the file chosen is remembered for its kind.
QString EnregistrerFichierUtilisateur(FiltreFichiers f, const QString& genre);
QString OuvrirFichierUtilisateur(FiltreFichiers f, const QString& genre);

// A filter of the old form "Texte (*.txt)|*.txt|Tous (*.*)|*.*" in the form
// the file dialogs take ("Texte (*.txt);;Tous (*)"); a filter already in
// that form is returned as it is.
QString FiltreDialogue(const QString& filtre);
