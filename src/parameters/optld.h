#pragma once

// "Listes prédéfinies" (screen "optld", modal): the three lists of names a
// competition offers in the grids' drop-down cells — the referees, the
// pitches and the delegates, records 1 to 3 of LesArbitres (file 8).
//
// The list chosen shows in a one-column grid, always sorted; every change
// of a name is written at once, after the lock's question, and so is a
// deletion with the Delete key. The import panel copies lists from another
// competition's folder, replacing them or adding to them.

#include <QDialog>

#include <array>

class Grille;
class ListeDossiers;
class ListeLecteurs;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class optld : public QDialog
{
    Q_OBJECT
public:
    explicit optld(QWidget* parent = nullptr);   // Form_Load
    ~optld() override;

    QComboBox* l = nullptr;                // the list chosen
    Grille* G1 = nullptr;                  // its names
    QLabel* Lab = nullptr;                 // how to use the window
    std::array<QPushButton*, 3> bt{};      // 0 import panel, 1 help, 2 "Appliquer"
    QFrame* cad = nullptr;                 // the import panel
    ListeLecteurs* Drive1 = nullptr;
    ListeDossiers* Dir1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QCheckBox*, 3> Chk{};       // the lists to import
    std::array<QRadioButton*, 2> Op{};     // 0 replace, 1 add
    QPushButton* Bloq = nullptr;           // lock banner

    int ListeCourante = 0;                 // the record shown (1..3), 0 none
    bool SuppressionEnCours = false;

    // Shows list n (record n of file 8), sorted.
    void Inscr(int n);
    // Writes the grid into list n, after the lock's question; refused, the
    // stored list shows again.
    void Puter(int n);
    void l_Click();
    void bt_Click(int Index);
    // The import, "Appliquer".
    void Appliquer();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void construire();
    void construireImport();
    void brancher();
    void G1_Change(int col, int ligne);
    void G1_KeyDown(int& code, int shift);
    void Drive1_Change();
    // "Appliquer" active on a competition's folder of an unlocked competition.
    void activerAppliquer();
    void trier();
};

// Shows the window modally over `appelant`.
void AfficherListesPredefinies(QWidget* appelant);
