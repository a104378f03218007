#pragma once

// The standings screen "Classements": the standings of every group of the
// preliminary phase in one grid, recomputed from the matches each time it
// fills, in the modes "Normal", "Par Place" and "Fusionné"; an options
// panel chooses which scores count as goals and which optional columns
// show; a bar of tools acts on the grid.
//
// The window is loaded on first use (which fills it in the saved mode) and
// unloaded when it closes, which puts back the phase and team that were
// current when it loaded. A window loaded and left loaded by another screen
// is filled again whenever it is shown.

#include "engine/TableauClassement.h"

#include <QDialog>
#include <QPointer>
#include <QRadioButton>

#include <array>

class Grille;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// An option button whose long caption wraps over several lines.
class OptionLongue : public QRadioButton
{
public:
    explicit OptionLongue(const QString& texte, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }

private:
    QRect zoneTexte(int largeur) const;
};

class FCLASS : public QDialog
{
public:
    explicit FCLASS(QWidget* parent = nullptr);   // Form_Load
    ~FCLASS() override;

    // The controls, under the names the program gives them.
    QComboBox* Lv;
    Grille* G2;
    QPushButton* xpButton1;
    QPushButton* xpButton2;
    QGroupBox* cad;
    std::array<OptionLongue*, 3> Op{};
    std::array<QLabel*, 3> LcSc{};
    std::array<QCheckBox*, 4> OpV{};
    QPushButton* BtClose;
    std::array<QToolButton*, 8> bt{};

    // Recomputes every group and refills G2 in the mode selected in Lv.
    void Fusion();
    // Applies the four column options to G2 and centres it.
    void VCol();
    // The tools of the bar (0 undo, 1 print, 2 header sort, 3 merge, 4 hide
    // columns, 5 filter, 6 export, 7 help).
    void bt_Click(int Index);
    // The score mode chosen by a click on its option button or its label.
    void Op_MouseUp(int Index);
    void LcSc_MouseUp(int Index);
    // A column option ticked or unticked with the mouse.
    void OpV_MouseUp(int Index);
    void xpButton1_Click();
    void xpButton2_Click();
    void BtClose_Click();

    // The table of the last fill, and the number of fills since loading
    // (each one recomputes every group and rewrites its team file).
    const TableauClassement& tableau() const { return m_tableau; }
    int nombreRemplissages() const { return m_remplissages; }

    // The fill of the loading serves the showing that follows at once: the
    // next show does not fill again (later shows do).
    void GarderRemplissageDuChargement() { m_garderRemplissage = true; }

    // The phase and team current when the window loaded.
    int GroupeAuChargement = 1;
    QString EquipeAuChargement;

    // Form_QueryUnload: keeps the mode, puts back the phase and team. Runs
    // once; any error on the way is ignored.
    void Decharger();

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Lv_Click();
    void remplirGrille();
    void colorerLibelles(int Index);
    void ajusterLargeurGrille();
    void centrerGrille(int decalageTwips);
    void placerControles();
    void ecrireOptions();

    TableauClassement m_tableau;
    bool m_decharge = false;
    int m_remplissages = 0;
    bool m_garderRemplissage = false;
    QObject* m_relacheSouris = nullptr;   // the control the mouse was last released on
};

// The standings window if it is loaded, else nullptr.
FCLASS* FCLASSCharge();
// The standings window, loaded (and filled) when it is not.
FCLASS& LeFCLASS(QWidget* parent = nullptr);
// Unloads the standings window when it is loaded.
void DechargerFCLASS();
// Shows the standings window modally (filled afresh) and unloads it when it
// closes; the opener of the match grid and of the custom grid.
void AfficherFCLASS(QWidget* parent = nullptr);

// The second title proposed for printing the standings in the mode named.
QString TitreImpressionClassement(const QString& nomMode);
