#pragma once

// The window "Bilans et Parcours": the records of every team in the grid
// G1 ("Bilan des équipes") and, on demand, the match-by-match paths of
// every team in the grid G2 ("Parcours des équipes"). The tables come from
// engine/BilansEquipes.h; the window shows them and offers the grid
// commands (printing, sorting, merging, filtering, export, hiding columns).
//
// It changes no data of its own; it recomputes the standings of every group
// as it builds, and on closing puts the competition's open group and
// current team back as they were.

#include "engine/BilansEquipes.h"

#include "platform/DialoguePhaseRendue.h"

#include <array>

class Grille;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class Globa : public DialoguePhaseRendue
{
    Q_OBJECT

public:
    explicit Globa(QWidget* parent = nullptr);
    ~Globa() override;

    // ---- Controls, under the names the program gives them -----------------
    QLabel* Lab = nullptr;
    QFrame* alert = nullptr;
    QLabel* Label1 = nullptr;
    Grille* G1 = nullptr;
    Grille* G2 = nullptr;
    std::array<QRadioButton*, 2> Op{};        // 0 "1er Tour", 1 "Totalité"
    std::array<QPushButton*, 10> bt{};
    QPushButton* xpButton1 = nullptr;        // "Scores": shows or hides the goals panel
    QFrame* cad = nullptr;                    // the goals panel
    std::array<QRadioButton*, 3> OpS{};       // score mode
    QCheckBox* ChkN = nullptr;                // drawn matches only
    QPushButton* BtClose = nullptr;

    // The group and team current at the opening.
    int GroupeSauve = 0;
    QString EquipeSauvee;

    // ---- Public procedures -----------------------------------------------------
    // The opening: the records, or the paths in mode 6.
    void Form_Load();
    // The records from the groups (the whole table rebuilt).
    void PhaseP();
    // The final phases added to the records and, in the cup modes, the paths
    // through the cup.
    void PhaseFin();
    // The paths of every team.
    void entier();
    // Drawing back on, rows fitted to the window, grid centred, wait box hidden.
    void affich();
    static QString Klm(const QString& nomTour) { return ArticleTour(nomTour); }

    void bt_Click(int Index);
    void Op_MouseUp(int Index);
    void OpS_MouseUp(int Index);
    void ChkN_MouseUp();
    void xpButton1_Click();

    // The options of the next build, as the controls stand.
    OptionsBilans options() const;
    bool totalite() const;
    // The grid on screen: G1 when it is shown, else G2.
    Grille* grilleVisible() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construire();
    void preparerG1();
    void preparerG2();
    void montrerAttente();
    // Records of the scope, built and shown in G1.
    void reconstruireBilan();
    void afficherBilan(const TableBilan& t);
    void afficherTotaux(const TableBilan& t);
    void styleOptions();
    // Switches between the records and the paths (button 7).
    void basculer();
    void reinitialiser();
    void masquerColonnesSelection();
    void G_KeyDown(Grille& g, int& code, int shift);
    void G1_TextTipFetch(int col, int ligne, QString& texte, int& largeur, bool& afficher);
    void G2_TextTipFetch(int col, int ligne, QString& texte, int& largeur, bool& afficher);
    // Runs a build; a failure of the files is reported in the error box.
    template <class F> void garder(F etape);

    TableBilan m_bilan;   // the records last built (PhaseFin works on them)
    bool m_charge = false;
};

// Shows "Bilans et Parcours" modally over `parent`.
void AfficherGloba(QWidget* parent);
// Installs the screen "Globa" (the match grid's button 19).
void InstallerGloba();
