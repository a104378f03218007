#pragma once

// The date picker "Cale": a small modal window showing one month as a grid
// of seven weekday columns (Sunday first), with month and year selectors in
// two layouts (extended: open lists; compact: drop-down lists). A click on a
// day (or Enter on the day pointed at) closes it and writes the date into
// the cell named by the hand-over of OuvrirCalendrier (platform/ChoixDate.h);
// Esc closes it without writing. Screens never show it directly: they call
// OuvrirCalendrier, which opens the screen "Cale".

#include <QDialog>

class Grille;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class Cale : public QDialog
{
public:
    explicit Cale(QWidget* parent = nullptr);   // Form_Load
    ~Cale() override;

    // The controls, under the names the program gives them.
    Grille* G1;
    QListWidget* LDM;    // months, extended layout
    QListWidget* Lda;    // years, extended layout
    QComboBox* Ldm2;     // months, compact layout
    QComboBox* Lda2;     // years, compact layout
    QCheckBox* Chk;      // compact layout
    QPushButton* xpb;    // back to today
    QLabel* Label1;

    // The month shown and the day drawn as chosen.
    int AnneeAffichee = 0;
    int MoisAffiche = 0;
    int JourChoisi = 0;
    // 1 while a selector change is applied, 0 for a real pick.
    int ChangementSelecteur = 0;

    // Reads the selectors into the month and year shown.
    void init();
    // Lays the window out for the layout Chk gives.
    void Laffich();
    // Takes the day of the grid's active cell: a pick, or the new chosen
    // day after a selector change.
    void transfr();
    // Positions the picker on the initial date of the hand-over, or today.
    void datjour();
    // Draws the month shown.
    void ecri();

    // The events.
    void G1_Click(int Col, int Row);
    void G1_MouseMove(const QPoint& pos);
    void selecteur_Click(QWidget* Selecteur);
    void Chk_MouseUp();
    void xpb_Click();

private:
    int tx(double twips) const;
};

// Shows the date picker modally (a freshly loaded window each time); the
// screen "Cale".
void AfficherCale(QWidget* appelant);
