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

// The window a dialog opens over: the active modal dialog, else the active
// window (null when none).
QWidget* FenetreParente();

// Qt's own texts (buttons of the boxes, file and printer dialogs) in French:
// loads qtbase_fr. False when the translation is not installed.
bool InstallerTraductionsQt();
