#pragma once

// The real dialogs of the program: Qt's message box, our input box, a
// calendar, and Qt's file, folder, colour, font and printer dialogs, all in
// French.

#include "core/Dialogues.h"

class QDialog;
class QMessageBox;
class QWidget;

class DialoguesQt final : public Dialogues
{
public:
    Reponse message(const BoiteMessage& boite) override;
    std::optional<QString> saisie(const QString& invite, const QString& titre, const QString& defaut) override;
    std::optional<QString> saisieAide(const QString& invite, const QString& titre, const QString& defaut,
                                      int contexteAide) override;
    QString ouvrirFichier(const FiltreFichiers& f) override;
    QString enregistrerFichier(const FiltreFichiers& f) override;
    QString choisirDossier(const QString& titre, const QString& dossier) override;
    std::optional<qint32> choisirCouleur(qint32 initiale) override;
    std::optional<Police> choisirPolice(const Police& initiale) override;
    std::optional<Police> choisirPoliceCouleur(const Police& initiale,
                                               const std::function<void(const Police&)>& appliquer) override;
    bool choisirImpression(ChoixImpression& choix) override;
    void bip() override;

    // Builds the message box without showing it (the tests look at it).
    static QMessageBox* construireBoite(const BoiteMessage& boite, QWidget* parent);
    static Reponse reponseDe(const QMessageBox& boite, const BoiteMessage& b);
    // Builds the input box without showing it; its line edit is named "saisie".
    static QDialog* construireSaisie(const QString& invite, const QString& titre, const QString& defaut,
                                     int contexteAide, QWidget* parent);
};

// Installs the Qt dialogs as the program's dialogs, and the help window as
// what shows help topics.
void InstallerDialoguesQt();

// The window a dialog opens over: the active modal dialog, else the window
// the user acted in (below), else the active window (null when none). A
// question a window's command asks through another window's procedure (the
// scoreboard's write-back through the match grid's save) opens over the
// window the user acted in, wherever the other window lies.
QWidget* FenetreParente();

// Follows, from now on, the window the user acts in: the window of the last
// mouse button or key the user pressed, the windows it opens over standing
// in for it once it is gone (a box answered: the window under it). A menu
// or a list that drops down belongs to the window it drops from.
void SuivreLaFenetreDeLUtilisateur();

// Qt's own texts (buttons of the boxes, file and printer dialogs) in French:
// loads qtbase_fr. False when the translation is not installed.
bool InstallerTraductionsQt();
