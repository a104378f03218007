#pragma once

// "Apercu avant impression": the pages of the grid handed over for printing
// (GrilleCourante), with the print settings the print options window has
// just given it, at the zoom chosen last (kept in the program preferences
// for every grid); prints from there.

#include <QDialog>

#include <array>

class ApercuGrille;
class Imprit2;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

class apercu : public QDialog
{
    Q_OBJECT
public:
    // `options`: the print options window the preview was opened from (its
    // "Agencement automatique" goes to the grid before it prints).
    explicit apercu(Imprit2& options, QWidget* parent = nullptr);

    void Form_Load();
    // The zoom of list entry `Index` (0 to 13) given to the preview.
    void GetZoom(int Index);
    // A zoom chosen in the list: kept in the preferences at once, applied.
    void Combo1_Click(int Index);
    void bt_Click(int Index);
    // "Page n sur N".
    void ecrireLibelle();

    QFrame* bar;
    std::array<QToolButton*, 4> bt{};
    QLabel* Label1;
    QComboBox* Combo1;
    QLabel* Lb;
    ApercuGrille* vimpr;

protected:
    void changeEvent(QEvent* e) override;

private:
    Imprit2& m_options;
};
