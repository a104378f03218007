#pragma once

// The window "Tris divers": the teams ranked by one statistic, over the
// group shown, every group in one list or one block per group, with the
// ties shown by rank, tag and colour. The rankings themselves come from
// engine/TrisDivers.h; the window shows their tables.
//
// Opening it recomputes the standings of every group, then ranks the teams
// of the current group by wins ("Victoires"), or of the whole tournament
// when the current phase is a final phase. Closing it makes the group and
// team current again that were current when it opened.

#include "engine/TrisDivers.h"

#include "platform/DialoguePhaseRendue.h"

#include <array>

class Grille;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class tridi : public DialoguePhaseRendue
{
    Q_OBJECT

public:
    explicit tridi(QWidget* parent = nullptr);
    ~tridi() override;

    // ---- Controls, under the names the program gives them -----------------
    QLabel* Label1 = nullptr;
    QListWidget* lm = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QGroupBox*, 3> cad{};
    std::array<QCheckBox*, 3> cho{};
    QCheckBox* ChkT = nullptr;
    std::array<QRadioButton*, 3> Op{};
    QCheckBox* ChkN = nullptr;
    QCheckBox* ChkC = nullptr;
    std::array<QLabel*, 2> LbCoul{};
    QComboBox* cb = nullptr;
    QLabel* Lb = nullptr;
    QLabel* Lbl = nullptr;
    QFrame* CadR = nullptr;
    QFrame* alert = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QPushButton*, 4> bt{};
    Grille* G1 = nullptr;

    // ---- Screen state --------------------------------------------------------
    int NumeroTheme = 0;          // statistic 1..11 (0 before the first choice)
    bool ToutLeTournoi = false;   // the ranking reads every group
    bool AffichageParBlocs = false;
    int NbEquipesClassees = 0;
    qint32 TotalTheme = 0;        // the sum of the listed values
    int DerniereLigne = 0;        // last grid row written
    bool SensChoisi = false;      // the user chose the order with "Ordre Inverse"
    // The final phases the competition's mode provides (2 in mode 1, the cup
    // rounds in modes 4 and 6, 1 in mode 5, 3 otherwise).
    int NbPhases = 0;

    // ---- Public procedures -----------------------------------------------------
    // Runs the opening (once): recomputes every group's standings and, unless
    // the honours boards drive the window (BatchClassements), ranks by wins.
    void Form_Load();
    // Grid reset before a new list.
    void agenc(int KeepRow);
    // Ranks with ex-aequo, tags and tie colours (list layout only).
    void RangReel();
    // Change of scope: 0 "Ensemble du Tournoi", 1 one block per group, 2 or
    // 3 a refresh as a click on the list.
    void cho_MouseUp(int Index, int Button = 0, int Shift = 0, float X = 0, float Y = 0);
    // Refresh for the statistic chosen in `lm`.
    void lm_Click();
    // Collects, orders and writes the teams for a statistic (1..11).
    void tabl(int Theme);
    // The block layout, or one list when "one block per group" is not ticked.
    void tous();
    // Chooses list entry `position` (0..10) and rebuilds, even when it is
    // the entry already chosen.
    void choisirTheme(int position);

    // The options of the next ranking, as the controls stand.
    OptionsTri options(int Theme) const;
    // Whether "Inclure les phases finales" counts now (ticked and enabled).
    bool phasesFinalesIncluses() const;
    // The scope text, the statistic with its total.
    QString texteTotal() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construire();
    // Collects and writes the teams for a statistic in the layout given.
    void remplir(int Theme, DispositionTri disposition);
    void ajusterLignes();
    void cb_Click(int index);
    void ChkT_MouseUp();
    void ChkN_MouseUp();
    void ChkC_MouseUp();
    void Op_MouseUp(int Index);
    void LbCoul_MouseUp(int Index);
    void bt_Click(int Index);
    void G1_KeyDown(int& code, int shift);
    void G1_TextTipFetch(int col, int ligne, QString& texte, int& largeur, bool& afficher);
    void lireCouleurs();
    void ecrireOption(int slot, qint32 valeur, bool entierCourt);
    // Runs a step, reporting a failure of the files in a box.
    template <class F> void garder(F etape);

    bool m_charge = false;
    bool m_remplissage = false;   // controls set from code: their handlers do nothing
    int m_themeListe = -1;
};

// Shows the window "Tris divers" modally over `parent`.
void AfficherTrisDivers(QWidget* parent);
