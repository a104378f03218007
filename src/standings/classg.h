#pragma once

// The screen "Classement Général du tournoi": the final order of the teams
// of the whole competition as the placement matches of the final phases
// decide it, one row a place, with "Classement Provisoire" while matches
// remain. The table comes from engine/ClassementGeneral.h; the screen
// shows it with its display options (scores hidden, lines hidden) and, in
// a tournament with finals by levels, the choice of the levels shown.
//
// Opening it fills the grid by the competition's mode; closing it makes the
// phase current again that was current when it opened.

#include "engine/ClassementGeneral.h"

#include <QDialog>

#include <array>

class Grille;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class classg : public QDialog
{
    Q_OBJECT

public:
    explicit classg(QWidget* parent = nullptr);
    ~classg() override;

    // ---- Controls, under the names the program gives them -----------------
    Grille* G1 = nullptr;
    QFrame* cad = nullptr;
    QFrame* Picture1 = nullptr;
    std::array<QCheckBox*, 3> Chk{};    // "Masquer les scores I", "... II", "Masquer les traits"
    QLabel* Lbb = nullptr;              // "Classement Provisoire"
    std::array<QPushButton*, 3> bt{};   // print, help, export
    QPushButton* xpButton1 = nullptr;   // "Podiums Palmarès"
    QFrame* cadNiv = nullptr;
    std::array<QCheckBox*, 5> ChkF{};   // "Niveau 1" .. "Niveau 5"

    int MaxRows = 0;                    // the number of places shown
    int GroupeChargement = 1;           // the phase current when the screen was loaded

    // ---- Public procedures -----------------------------------------------------
    // The load: remembers the phase, reads the options and fills by mode.
    void Form_Load();
    // Display options and the lines closing each two-row match.
    void agenc();
    // Finals by levels: the levels whose box is ticked.
    void inscrNiv();
    // The placement matches of the phase open as the match file.
    void InscrNormal();
    // The level labels of the row headers.
    void LaGauche();
    // A free competition: the places given by its final phases' matches.
    void Libre();

    // The table shown last.
    const TableGenerale& table() const { return m_table; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int r) override;

private:
    void construire();
    void afficher(const TableGenerale& t);
    void Chk_MouseUp(int Index);
    void bt_Click(int Index);
    void restaurer();
    void ajusterLignes();

    TableGenerale m_table;
    bool m_charge = false;
    bool m_ferme = false;
};

// The match grid's command "Classement Général du Tournoi": refused with a
// box while no final phase exists, otherwise the screen shown modally.
void AfficherClassementGeneral(QWidget* parent);
