#pragma once

// The creation wizard of the main window: four panels shown one after the
// other over the list of competitions, as pages of one stacked widget:
// - `CadT`, the choice of the mode;
// - `cadcr`, the name, the number of groups and of teams a group, one or two legs;
// - `CadCREAT`, the summary to agree to;
// - `CadR1` (the main window's `CadR`(1)), the team names group by group.
// Nothing is written before "Oui" of the summary; then the folder is made,
// each validated group writes its files, and after the last group
// `CreationFinale` finishes the competition.
//
// The wizard lives inside the main window, which hands it what it needs of
// itself through the hooks below; without them it works on DossierCourant
// and shows nothing else.

#include "home/Creation.h"

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class Grille;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// A picture that acts as a button: the arrows of the size boxes, the close
// pictures of the panels.
class ImageBouton : public QLabel
{
    Q_OBJECT

public:
    explicit ImageBouton(const QString& texte, QWidget* parent = nullptr);

signals:
    void enfoncee();
    void relachee();      // the mouse released over the picture
    void doubleClic();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class AssistantCreation : public QFrame
{
    Q_OBJECT

public:
    explicit AssistantCreation(QWidget* parent = nullptr);

    // ---- What the main window lends the wizard -----------------------------------
    std::function<QString()> CheminListe;                         // the folder list's path
    std::function<void(bool)> AfficherListe;                      // CadR(0) shown or hidden
    std::function<void()> RafraichirListe;                        // DirChange and the folder list
    std::function<void(const QString&)> SelectionnerCompetition;  // select an entry by name
    std::function<void(bool)> SuspendreChargement;                // ChargementSuspendu
    std::function<void()> MontrerCompetitionOuverte;              // the list on the open competition
    // The windows of the open competition closed before the new one takes
    // its place; false when one of them stays open.
    std::function<bool()> LaisserCompetition;

    // ---- Procedures ------------------------------------------------------------------
    // "Créer" of the main window: boxes reset, the mode panel shown.
    void Demarrer();
    // The legs options: the selected one red and bold.
    void CoulOp();
    // The size rules on the boxes (Enter in a box, first step of "Continuer").
    void MessageAlerte(bool& Abandon);
    // Everything after the last group.
    void CreationFinale();
    // Any other button of the main window, and Esc: hides the name and size panel.
    void MasquerCadcr();
    // The panel shown now, or nullptr when the wizard is closed.
    QWidget* PanneauAffiche() const;
    // The mouse cursors of the arrows (the main window's loading).
    void ChargerCurseurs();

    // ---- Handlers -------------------------------------------------------------------
    void cmd_Click(int Index);
    void opt_MouseUp(int Index);
    void OpR_MouseUp(int Index);
    void Image1_MouseUp(int Index);
    void G1_Change(int Col, int Row);
    void oK_Click(int Index);
    void ChkV_MouseUp();
    void BtClose_Click();
    void Btim_Click();        // the close picture of the team entry, Btim(1)
    void CadT_Click();

    // ---- Controls --------------------------------------------------------------------
    QStackedWidget* Pages = nullptr;
    QFrame* CadT = nullptr;
    QFrame* cadcr = nullptr;
    QFrame* CadCREAT = nullptr;
    QFrame* CadR1 = nullptr;

    std::array<QRadioButton*, 7> opt{};
    std::array<QLabel*, 7> LbT{};
    std::array<QAbstractButton*, 12> cmd{};
    QAbstractButton* BtClose = nullptr;
    QLabel* Label6 = nullptr;

    std::array<QLineEdit*, 3> txc{};
    std::array<ImageBouton*, 4> Image1{};
    QLabel* lbChem = nullptr;
    QGroupBox* cach = nullptr;
    std::array<QRadioButton*, 2> OpR{};

    std::array<QLabel*, 9> Lab{};
    QLabel* LabInf = nullptr;

    Grille* G1 = nullptr;
    QLabel* eti = nullptr;
    QCheckBox* ChkT = nullptr;
    QCheckBox* ChkV = nullptr;
    std::array<QPushButton*, 2> oK{};
    QAbstractButton* Btim1 = nullptr;

    // ---- Wizard state -----------------------------------------------------------------
    int EquipesParGroupe = 0;
    int CompteurEquipes = 0;
    QVector<EquipeSaisie> EquipesSaisies;
    // The competition being created, from "Oui" on.
    CompetitionEnCreation Creation;
    // The group whose teams are being entered.
    int GroupeSaisi = 1;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construireCadT();
    void construireCadcr();
    void construireCadCREAT();
    void construireCadR1();
    void montrer(QWidget* panneau);
    void fermer();
    void placer();
    void reinitialiserCases();
    void activerContinuer();
    int modeChoisi() const;
    void continuer();
    void oui();
    void aide(int contexte);
    bool toucheCase(int Index, int touche);
};
