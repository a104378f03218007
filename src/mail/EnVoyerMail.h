#pragma once

// The mail window `EnVoyerMail` ("Envoi de Mails"), opened modeless by the
// letters window: one mail to the clubs chosen there (or, for a merge
// letter, to the one club whose letter is shown), with the letter shown as
// an RTF attachment and any files the user adds, sent through the
// program's SMTP client. The server and the sender are kept in the
// per-user settings ("AdresseSMTP", "EmailUser"), the last subject in the
// program-wide options, the last text and a list of addresses in the
// Mailing folder.

#include "core/DonneesModifiees.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <memory>

class ClientSMTP;
class Grille;
class LRelance;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

// The settings' stand-ins until the user gives his own: a sender and a host
// name that can never be reached (".invalid" is reserved for that).
inline const QString ExpediteurParDefaut = QStringLiteral("expediteur@exemple.invalid");
inline const QString ServeurParDefaut = QStringLiteral("serveur-smtp.a-definir.invalid");
inline const QString ReglageEmailUser = QStringLiteral("EmailUser");
inline const QString ReglageAdresseSMTP = QStringLiteral("AdresseSMTP");

class EnVoyerMail : public QWidget
{
    Q_OBJECT

public:
    explicit EnVoyerMail(LRelance* lettres, QWidget* parent = nullptr);
    ~EnVoyerMail() override;

    // The opening: subject, text, addresses, settings and the letter to
    // attach, read afresh.
    void Form_Load();

    // ---- Public procedures ----------------------------------------------------------
    // The number of lines the To box shows (a final line break starts a
    // new line; an empty box has none).
    int Combien() const;
    // Collects the addresses of the selected clubs into AdressesTrouvees,
    // the detail grid, the panel's title and LbInfo.
    void LesAdresses();
    // A club register was written since the addresses were read: they are
    // read again from the cards of the clubs chosen, and the To box takes
    // them when it still holds the addresses the window put there (what the
    // user typed into it stays). Done on the window's activation and before
    // a send.
    void ActualiserAdresses();

    // ---- Commands ------------------------------------------------------------------------
    void bt_Click(int index);
    void BtAjou_Click();
    void BtSupp_Click();
    void BtEnvoi_Click();
    void xpButton1_Click();   // show the settings
    void cmdOK_Click();       // hide them
    void cmdUpdate_Click();   // "Appliquer"
    void xpButton2_Click();   // help

    // The letters window the mail is written from.
    void definirLettres(LRelance* lettres) { m_lettres = lettres; }

    // The settings are shown (the window is wide).
    bool optionsAffichees() const { return m_options; }

    // ---- Controls -------------------------------------------------------------------------
    QTextEdit* txtDestinataire = nullptr;
    QLabel* LbbN = nullptr;
    QLineEdit* txtObjet = nullptr;
    QTextEdit* txtBody = nullptr;
    QLineEdit* TxtPJ = nullptr;
    QListWidget* lstFiles = nullptr;
    QPushButton* BtAjou = nullptr;
    QPushButton* BtSupp = nullptr;
    QPushButton* BtEnvoi = nullptr;
    std::array<QPushButton*, 6> bt{};
    QGroupBox* cad = nullptr;
    Grille* G1 = nullptr;
    QPushButton* BtClose = nullptr;
    QLabel* LbInfo = nullptr;
    QPushButton* xpButton1 = nullptr;
    QPushButton* cmdOK = nullptr;
    std::array<QGroupBox*, 2> fraMail{};
    QLineEdit* txtSMTP = nullptr;
    QLineEdit* txtMail = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* xpButton2 = nullptr;

    // The SMTP client; its socket is "WinsockMail".
    ClientSMTP* smtp = nullptr;

    // ---- Window state ----------------------------------------------------------------------
    QString AdressesTrouvees;
    int NbLignes = 0;
    QStringList AdressesDestinataires;
    QString PieceJointeMasquee;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construire();
    void disposer();
    void lireAdresses();
    void mettreAdressesTrouvees();
    int tw(double twips) const;
    void afficherOptions(bool oui);
    void compterLignes();
    void toucheRelachee(int cle);
    void ListerDestinataires();
    void AfficherPiecesJointes();
    bool DejaJoint(const QString& chemin) const;
    bool preparerLettre();
    void EnvoyerLeMail();
    void envoiTermine(bool reussi);
    void finirEnvoi();
    QString fichierMailing(const QString& nom) const;

    QPointer<LRelance> m_lettres;
    // What the addresses have seen of the club registers on the disk.
    DonneesVues m_vues{Donnees::Clubs};
    // The To box as the window last filled it with the addresses found.
    QString m_adressesMises;
    bool m_options = false;
    int m_hauteurTwips = 7000;
    // The letter saved for one send, in a folder of its own.
    std::unique_ptr<QTemporaryDir> m_dossierLettre;
};

// The part of a path after its last separator.
QString NomDeFichier(const QString& chemin);
// A letter name made fit to be a file name: every character a file name
// may not hold becomes "_"; never empty, never "." or "..".
QString NomDeFichierPropre(const QString& nom);

// The mail window the letters window opened last (the program's FormeMail),
// made on first use.
EnVoyerMail* FormeMail(LRelance* lettres);
EnVoyerMail* FormeMailExistante();
