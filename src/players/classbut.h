#pragma once

// The window of the player rankings: the players of one team or of the
// whole competition ranked by one counter (engine/ClassementJoueurs.h),
// with shared places, the two tie colours and the summary line. Opened
// modally; it only reads the player and team files, and writes its options
// the moment they change. Closing it makes the team and the group current
// again that were current when it opened.

#include "platform/DialoguePhaseRendue.h"

#include <array>

class Grille;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class classbut : public DialoguePhaseRendue
{
    Q_OBJECT

public:
    explicit classbut(QWidget* parent = nullptr);
    ~classbut() override;

    // ---- Controls, under the names the program gives them -----------------
    QComboBox* Cbc = nullptr;               // the nine themes
    QCheckBox* ChkT = nullptr;              // "Totalité"
    QListWidget* lm = nullptr;              // every team, groups in order
    QCheckBox* Chkb = nullptr;              // "Afficher tous les noms"
    QCheckBox* ChkCo = nullptr;             // tie colours shown
    std::array<QCheckBox*, 2> ChkC{};       // columns 4 and 5 shown
    std::array<QLabel*, 2> LbCoul{};        // the two tie colours
    std::array<QPushButton*, 6> bt{};
    QLabel* Lbl = nullptr;                  // title
    QLabel* resul = nullptr;                // summary line
    QFrame* CadR = nullptr;                 // the options panel
    Grille* G1 = nullptr;

    // ---- Public procedures -----------------------------------------------------
    // The opening steps (once): options repaired, team list, "Buteurs" ranked.
    void Form_Load();
    // Orders (mode 2), numbers and colours the rows in the grid; any other
    // mode numbers and colours them in their current order.
    void CouleurG(int mode);
    // Fills the grid, the title and the summary for the theme and options.
    void RemplirClassementJoueurs();

    // Theme chosen in the list (by the user or from code).
    void Cbc_Click();
    // "Totalité" released.
    void ChkT_MouseUp();
    // A team chosen in the team list.
    void lm_Click();
    void Chkb_Click();
    void ChkC_Click();
    void ChkCo_MouseUp();
    void bt_Click(int Index);

    int NumeroEquipeClassee = 0;   // the team of the one-team ranking

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void construire();
    void colonnesVisibles();
    void peindre(bool trier);
    void LbCoul_MouseUp(int Index);
    void ecrireOptionGenerale(int slot, qint32 valeur, bool entierCourt);
    template <class F> void garder(F&& etape);

    bool m_charge = false;
    bool m_remplissage = false;
};

// Shows the player rankings modally over `parent`.
void AfficherClassbut(QWidget* parent);
