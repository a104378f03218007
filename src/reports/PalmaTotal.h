#pragma once

// "Vue totale de la compétition" (screen "PalmaTotal", modal): the final
// ranking and fourteen team and player rankings side by side in one grid,
// each with its total, ties coloured. The user's layout (widths, row
// height, formats) and the last figures are kept in PodiumTotal.SS7 in the
// competition's folder, written when the screen closes; PodiumTotalDef.SS7
// holds the grid as designed, written at every opening.

#include "engine/Palmares.h"

#include <QDialog>

#include <array>

class Grille;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class PalmaTotal : public QDialog
{
    Q_OBJECT
public:
    explicit PalmaTotal(QWidget* parent = nullptr);
    ~PalmaTotal() override;

    // Load: the saved layout, the colours, the fill.
    void Form_Load();

    // ---- Controls, under the names the program gives them ----------------------------------
    Grille* G1 = nullptr;
    std::array<QCheckBox*, 2> Chk{};          // show the team rubrics, the player rubrics
    QCheckBox* ChkEq = nullptr;               // show the players' teams
    QCheckBox* ChkE = nullptr;                // team rubrics: every team ("Totalité")
    QCheckBox* Chkj = nullptr;                // player rubrics: every player ("Totalité")
    QGroupBox* Cad2 = nullptr;
    std::array<QRadioButton*, 3> Op{};
    QCheckBox* ChkN = nullptr;
    QPushButton* xpButton2 = nullptr;
    std::array<QLabel*, 2> LbCoul{};          // tie colours 1 and 2
    QFrame* Att = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 16> bt{};
    std::array<QPushButton*, 4> BtC{};        // widths and heights
    QPushButton* Bloq = nullptr;

    bool AspectModifie = false;

    // ---- Public procedures -------------------------------------------------------------------
    void agenc();          // the two header rows
    void Inscr();          // fills the whole view
    void calcul();         // rubric totals over the rows shown
    void EXAEQUO();        // tie colours
    void MasquerCol();     // rubrics shown by the check boxes
    void MasquerVide();    // rubrics whose total is 0 hidden
    void Blanchir();       // colours reset

    void bt_Click(int Index);
    void BtC_Click(int Index);
    void LbCoul_MouseUp(int Index);
    void G1_AfterUserSort(int col);

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construire();
    void brancher();
    void grilleDefaut();
    void ecrire(const TableTotale& t);
    void hauteurSauvee();
    int hauteurTag() const;
    void toutMontrer();
    void effacerDonnees();
    void charger(const QString& chemin);
};

// Shows the screen modally over `appelant`.
void AfficherPalmaTotal(QWidget* appelant);
