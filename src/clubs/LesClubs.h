#pragma once

// The club register of the open competition, "Clubs engagés ou pressentis":
// the list of the clubs on the left, the card of one club on the right, and
// a toolbar. The same window holds the overview of all cards with its totals
// and the list of all staff ("Listes diverses"), and a panel that copies
// cards from another competition's register.
//
// The window works on the register of the competition open when it loaded
// (its own path, whatever other screens do with file 9). Opened from the
// match grid it is modeless and closes with the match grid; from the main
// window and the screens that name one team's club it is modal
// (ClubsAppelExterne set).

#include "core/Clubs.h"
#include "core/DonneesModifiees.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <array>

class Grille;
class ListeDossiers;
class ListeLecteurs;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The look of a panel floating over the window: one frame around the
// whole panel, its title inside at the top.
QString StyleCadreFlottant(const QString& nom);

class LesClubs : public QDialog
{
public:
    explicit LesClubs(QWidget* parent = nullptr);   // Form_Load
    ~LesClubs() override;

    // The controls, under the names the program gives them.
    QLabel* Lb;
    Grille* G2;                       // the list: name, hidden record number
    Grille* G1;                       // the card
    std::array<QPushButton*, 19> bt{};
    QPushButton* Bloq;
    QFrame* Crea;                     // adding a club
    QLabel* Label1;
    QLineEdit* tx;
    QPushButton* BtCr;
    QPushButton* xpButton2;
    QPushButton* Stat;                // "Listes diverses" / "Retour aux fiches"
    Grille* G3;                       // the overview
    QGroupBox* CadE;                  // the staff list
    Grille* G4;
    QPushButton* xpButton1;
    QGroupBox* CadI;                  // the import of cards
    ListeLecteurs* Drive1;
    ListeDossiers* lesrep;
    QListWidget* LT;                  // competitions of the folder
    QListWidget* LF;                  // their clubs, record number in Qt::UserRole
    QLabel* LbInf;
    QLabel* LbT;
    QPushButton* BtClose;

    // The record number of the card shown; below 1, none.
    int NumeroClubAffiche = 0;
    // The card shown holds changes not written.
    bool CarteModifiee = false;
    // The import panel: the folder browsed and whether a transfer is ready.
    QString DossierImport;
    bool ImportPret = false;

    RegistreClubs& registre() { return m_registre; }

    // ---- The card and the list ----------------------------------------------------------------
    // Shows card n (nothing when n names no card).
    void Inscr(int n);
    // Writes the card into record n, through the lock guard; true when
    // written. Only the fields the user changed since the card was read go
    // into the card as the disk holds it now: what another window saved
    // meanwhile (a team renamed) stays. A card beyond the last one is
    // written whole.
    bool Puter(int n);
    // The disk holds cards this window's copy does not (another window
    // saved since it read them): the card's unsaved changes are asked about
    // with the card's own question, then the list, the card shown and the
    // open list view come again from the disk. Done on the window's
    // activation and before a command; false when the window went meanwhile.
    bool Actualiser();
    // Deletes card n after the question; true when it was deleted.
    bool suppr(int n);
    // Fills the list from the register, sorted by name.
    void RemplL();
    // Gives the team drop-down of card row r the teams of every group.
    void RempliCombo(int r);
    // Adds the club named in `tx`.
    void BtCr_Click();
    // The list's current row moves to `Ligne`: the card shown is saved
    // first when it changed, then the row's card is shown.
    void G2_ChangementLigne(int Ligne);
    void bt_Click(int Index);

    // ---- The overview and the staff list ------------------------------------------------------
    void voir(bool Afficher);
    void Stat1();
    void calcul();
    void Accomp();
    void Stat_Click();
    void xpButton1_Click();

    // ---- The import panel ---------------------------------------------------------------------
    void remplT();
    void LT_Click();
    void LF_Click();
    void ImportC(const QVector<QByteArray>& Fiches);

    // The window's closing steps; false when the closing is cancelled.
    bool Form_QueryUnload();
    // Escape.
    void Echap();

    enum class Vue { Fiches, Apercu, Encadrement };
    Vue vue() const;
    // The grid of the view shown.
    Grille* grilleDeLaVue() const;
    // The record number carried by a row of the list (0 when none).
    int numeroDeLigne(int Ligne) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend void AfficherLesClubs(QWidget* appelant);

    void construire();
    void construireCarte();
    void construireApercu();
    void construireImport();
    void construireApercuEntetes();
    void brancherCarte();
    void brancherApercu();
    void brancherImport();
    void charger();
    void actualiserBoutons();
    void viderCarte();
    void carteVersFiche(FicheClub& f) const;
    void ficheVersCarte(const FicheClub& f);
    void G1_Change(int Col, int Row);
    void G1_DblClick(int Col, int Row);
    void G1_RightClick(int Col, int Row);
    bool G1_KeyPress(int Caractere);
    void bulleCarte(int Col, int Row, QString& Texte, bool& Afficher) const;
    void bulleApercu(int Col, int Row, QString& Texte, bool& Afficher) const;
    void imprimer();
    void outilApercu(int Index);
    void LbInf_Texte(const QString& Texte, bool Bleu);
    void Drive1_Change();
    void lesrep_Click();
    void bt15_Click();

    void recharger();
    // After the list was filled again: the card shown is shown again, else
    // the first of the list. False when the list is empty.
    bool reprendreCarte();

    RegistreClubs m_registre;
    int m_nombreCartes = 0;
    // What the window's copy has seen of the cards on the disk.
    DonneesVues m_vues{Donnees::Clubs};
    // The card shown as it was read, in the terms of the card's cells
    // (carteVersFiche over what ficheVersCarte showed): what a save compares
    // the cells with to find what the user changed.
    FicheClub m_chargee;
    int m_numeroCharge = 0;
    // Its rank among the cards of its club's name, when it was read.
    RangCarte m_rangCharge;
    bool m_actualisation = false;
    QPointer<QWidget> m_appelant;     // modeless: the window it closes with
    bool m_fermetureForcee = false;
};

// The register window if it is loaded, else nullptr.
LesClubs* LesClubsCharge();

// Shows the register the way its caller does: modally when ClubsAppelExterne
// is set (main window, screens naming one team's club), else modeless over
// the caller (the match grid), the loaded window shown again on a second
// opening. The screen "LesClubs".
void AfficherLesClubs(QWidget* appelant);
