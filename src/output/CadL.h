#pragma once

// The panel "Insérer des lignes de commentaires": free text lines put
// between the rows of a grid (a heading above a group of matches, a remark
// under a result). An inserted line is one row whose column-1 cell, a
// multi-line text cell with the panel's font, colours and alignment, spans
// the whole row, outlined in the border colour; the user types its text in
// the grid afterwards. The grid's own file keeps such rows (span, formats,
// height) like any other.
//
// The panel belongs to the screen that hosts it (the query screen), which
// shows and hides it, gives it its grid, and answers `lignesInserees`: the
// host marks its grid changed, clears and disables its column-move box "D"
// and its multi-sort button, and rewrites its counts. The settings last as
// long as the panel.

#include <QFrame>
#include <QPointer>

#include <array>

#include "platform/Grille.h"
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CadL : public QFrame
{
    Q_OBJECT

public:
    explicit CadL(QWidget* parent = nullptr);

    void definirGrille(Grille* g) { m_grille = g; }
    Grille* grille() const { return m_grille; }

    // ---- Controls, under the names the program gives them -------------------
    QLabel* LbG = nullptr;
    QComboBox* CbL = nullptr;                  // "1" to "10"
    std::array<QRadioButton*, 2> Op{};         // above, below the active row
    QLineEdit* TxL = nullptr;                  // row height (twips)
    std::array<QLabel*, 2> LbS{};              // font name, size
    std::array<QCheckBox*, 3> ChkS{};          // bold, underline, italic
    std::array<QLabel*, 3> LbcB{};             // border, background, text colours
    std::array<QLabel*, 3> LbcBTitre{};        // their captions
    QCheckBox* Chkb = nullptr;                 // "Pas de bordures"
    std::array<QRadioButton*, 3> btco{};       // left, right, centred
    std::array<QRadioButton*, 3> btcov{};      // top, bottom, middle
    QPushButton* btgr0 = nullptr;              // the font dialog
    QPushButton* Appliquer = nullptr;          // the host's bt(14)
    QPushButton* Fermer = nullptr;

    // The colour of a swatch (R + 256·G + 65536·B).
    qint32 couleur(int Index) const;
    void definirCouleur(int Index, qint32 c);

    // Inserts the lines into the grid; the number inserted (0 for none).
    int Inserer();
    void btgr_Click();
    void LbcB_MouseUp(int Index);
    void Chkb_Click();
    void Fermer_Click();

signals:
    void lignesInserees(int n);
    void ferme();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<Grille> m_grille;
    std::array<qint32, 3> m_couleurs{};
};
