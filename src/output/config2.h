#pragma once

// The window "Configuration de la grille": works on the grid that had the
// focus when it was opened (GrilleActive). Its tab "Import/Export" runs the
// exchanges of output/EchangesGrille.h on that grid; its tab
// "Polices/Couleurs" formats the selected cells (or, with "P" ticked, the
// header cells of the selected columns and the header colours): alignment,
// borders and their colour, fonts and colours, column widths and row
// heights, grid lines.
//
// Screens open it by name ("config2", platform/Ecrans.h) after giving their
// grid the focus; it shows modally. The labels panel of the letters window
// shows it modeless (AfficherConfig2NonModal).

#include <QDialog>

#include <array>

class Grille;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;

class config2 : public QDialog
{
    Q_OBJECT

public:
    explicit config2(QWidget* parent = nullptr);

    // ---- Controls, under the names the program gives them -------------------
    std::array<QLabel*, 2> lbop{};            // the two tab labels
    QStackedWidget* pages = nullptr;
    std::array<QWidget*, 2> cach{};           // the two pages
    QGroupBox* Frame3 = nullptr;              // "Exporter au format... "
    std::array<QRadioButton*, 6> opexport{};
    QGroupBox* Frame4 = nullptr;              // "Importer au format..."
    std::array<QRadioButton*, 5> opi{};
    std::array<QPushButton*, 2> btexport{};   // export, import
    std::array<QGroupBox*, 8> fr{};           // 0 alignment, 4 borders, 7 sizes
    std::array<QRadioButton*, 3> btco{};      // left, right, centred
    std::array<QRadioButton*, 3> btcov{};     // top, bottom, middle
    std::array<QRadioButton*, 2> OpV{};       // "Colonnes", "Lignes"
    QSlider* sld = nullptr;
    QLabel* txh = nullptr;
    // 0 fonts, 1 background colour, 2 background under or over the grid
    // lines, 3 larger, 4 smaller, 5 help, 6 text colour (the font dialog
    // has none: it stands beside it).
    std::array<QPushButton*, 7> btgr{};
    std::array<QCheckBox*, 5> borde{};        // left, right, top, bottom, outline
    QPushButton* clbord = nullptr;
    QPushButton* suppbord = nullptr;
    QCheckBox* grv = nullptr;
    QCheckBox* grh = nullptr;
    QCheckBox* ChkP = nullptr;
    QLabel* Lbd = nullptr;

    // ---- What the window does ------------------------------------------------
    // Takes the grid among the focused control and its parents; without one
    // the window reports it at its first activation and closes.
    void Form_Load(QWidget* focus);
    // Each time the window becomes active: the state of the prepared cells.
    void Form_Activate();
    void ImportAutre(int genre);
    void btexport_Click(int Index);
    void btco_Click(int Index);
    void btcov_Click(int Index);
    void grh_Click();
    void grv_Click();
    void borde_MouseUp(int Index);
    void clbord_Click();
    void suppbord_Click();
    void btgr_Click(int Index);
    void ChkP_Click();
    void colorerOnglets(int Index);
    void lbop_MouseDown(int Index);
    void lbop_MouseUp(int Index);

    // The horizontal (0 left, 1 right, 2 centred) and vertical (0 top,
    // 1 bottom, 2 middle) alignment of the grid's prepared cells.
    static void centrage(Grille* grille, int Index, int drapeau);
    static void centrageV(Grille* grille, int Index);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Grille* grille() const;
    void preparer();
    void afficherBordures();
    bool redimensionner(int sens);

    int m_entete = 0;             // the header flag ("P")
    qint32 m_couleurBordure = 0;  // the colour the border colour dialog holds
    bool m_active = false;        // activated since it was shown
    bool m_fermeture = false;     // closing: activation does nothing more
    QButtonGroup* m_alignH = nullptr;
    QButtonGroup* m_alignV = nullptr;
};

// Shows the window modally over `appelant`, on the grid that has the focus.
void AfficherConfig2(QWidget* appelant);
// Shows it modeless (the labels panel); the window deletes itself on close.
config2* AfficherConfig2NonModal(QWidget* appelant);
// Registers the window under its name, for the screens that open it.
void InstallerConfig2();
