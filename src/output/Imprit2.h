#pragma once

// "Options d'impression": the print options of the grid a screen hands
// over. The screen sets GrilleCourante (the grid), NumPrefImpression (its
// record of "Preferences pour imprimer") and the default titles and footer
// TitreImpression1, TitreImpression2, PiedImpression, then opens the screen
// "Imprit2" by name (platform/Ecrans.h): a fresh window every time, modal.
//
// The window shows the record, keeps the file up to date as the user works
// (alignment, fonts, title texts, titles choice and grid-line colour and
// style at once, the rest when the settings are applied or the window
// closes), gives the settings to the grid, shows the page count, previews
// and prints.

#include <QDialog>

#include <array>

class Grille;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

class Imprit2 : public QDialog
{
    Q_OBJECT
public:
    explicit Imprit2(QWidget* parent = nullptr);

    // Reads the record handed over, shows it, gives it to the grid and
    // counts the pages. Without a grid handed over, only the lists fill.
    // False when this window, or the grid it prints, was deleted while the
    // box about an unreadable file was open: nothing more is to be done.
    bool Form_Load();

    // ---- Applying the settings to the grid -----------------------------------
    // 0 applies and prints; 1 and 3 apply and count the pages; 2 stops after
    // the page breaks of the lines-per-page setting.
    void imprimer(int ModeImpression);
    // The three code lines of the titles and the footer.
    void configpol();
    // NbSautsLigne times "/n ".
    static QString sp(int NbSautsLigne);

    // ---- Record and controls -------------------------------------------------
    // Record to controls: 1 only the grid-line colour and style, the titles
    // choice and the titles table; 0 everything, then the grid and the count.
    void Inscr(int TitresSeuls);
    // Controls to record, and the record written. False when this window
    // was deleted while the box about a failed write was open.
    bool Puter();
    // Title row 1 to 3 made current.
    void init(int NumLigne);

    // ---- What the user does --------------------------------------------------
    void Bt1_Click(int Index);
    void BtP_Click();
    void cb_Click(int Index);
    void CbZ_Click();
    void centrH_Click();
    void CentrV_Click();
    void Check1_Click();
    void chkpage_Click();
    void coulGR_Click();
    void nbpg_Click();
    void opt_Click(int Index);
    void ori_Click(int Index);
    void smart_Click();
    void tx_LostFocus(int Index);
    void G1_Change(int Colonne, int Ligne);

    // Whether item k of the list `l` is selected.
    bool selectionne(int k) const;
    void selectionner(int k, bool oui);

    // ---- Controls ---------------------------------------------------------------
    Grille* G1;
    QComboBox* cb;
    QPushButton* BtP;
    std::array<QRadioButton*, 2> opt{};
    QCheckBox* affichetitre;
    QLineEdit* nblt;
    QLineEdit* EspT;
    QListWidget* l;
    std::array<QRadioButton*, 2> ori{};
    QLineEdit* margH;
    QLineEdit* margB;
    QLineEdit* margG;
    QLineEdit* MargD;
    QCheckBox* centrH;
    QCheckBox* CentrV;
    QComboBox* CbZ;
    QCheckBox* smart;
    QCheckBox* nbpg;
    std::array<QLineEdit*, 5> tx{};        // 2 and 3 the page range, 4 the lines per page
    std::array<QGroupBox*, 3> fc{};        // 0 titles, 1 layout, 2 pages
    QCheckBox* chkpage;
    QCheckBox* ChkPage2;
    QCheckBox* Check1;
    QToolButton* coulGR;
    std::array<QPushButton*, 6> Bt1{};
    std::array<QLabel*, 10> LbG{};

    // ---- Window-level values ------------------------------------------------------
    bool BlocSelectionne = false;        // the grid had a selected block when the window loaded
    qint32 CouleurGrilleEcran = 0;       // the grid's own grid-line colour and style
    bool GrillePleineEcran = true;
    int NbPagesAImprimer = 0;            // 0 until the first count
    QString LigneTitre1, LigneTitre2, LignePied;

protected:
    void done(int r) override;

private:
    void construire();
    // Writes record NumPrefImpression; a failure is reported once. False
    // when this window was deleted while that box was open.
    bool ecrire();
    // Item 7 of `l` from the page breaks stored in the record.
    void compterSauts();
    void peindreCouleur();
    void disponibiliteMarges();
    void disponibiliteLignesParPage();
    Grille* grille() const;

    bool m_charge = false;
    bool m_inscription = false;
    bool m_ferme = false;
    bool m_erreurSignalee = false;
};

// Installs the screen "Imprit2": each opening makes a fresh window, loads
// it and shows it modally.
void InstallerImprit2();
void AfficherImprit2(QWidget* appelant);
