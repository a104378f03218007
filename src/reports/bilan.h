#pragma once

// The team report "bilan": a modeless window beside the match grid listing
// every team group by group; choosing one shows its one-page report (its
// results in the preliminary phase and in each final phase, or in the three
// phases of its level, its shoot-outs, cards and challenges with their
// ranks, and its place in its group and in the competition). The figures
// come from engine/BilanEquipe.h; the window lays them out in its grid.
//
// Each choice of a team or of a score option ends on the phase that was
// current before it: the match grid underneath keeps its own phase open.

#include "engine/BilanEquipe.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>

class Grille;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

class bilan : public QDialog
{
public:
    explicit bilan(QWidget* parent = nullptr);

    // Fills the list and chooses the current team when it is in it.
    void Form_Load();

    // The report of `Equipe` (capitals on return) in modes 1, 2, 4 to 7,
    // and by levels in mode 3; the window's chosen group must be set.
    void LebilG(QString& Equipe);
    void Niveau(QString& Equipe);

    // A team chosen in the list (a click or a move with the keys).
    void lm_Click();
    // A score option released, the draws-only box released.
    void Op_MouseUp(int Index);
    void ChkN_MouseUp();
    // bt(0) print, bt(1) help.
    void bt_Click(int Index);
    void exp_Click();
    void xpButton1_Click();
    void BtClose_Click();
    // A tick of the prompt's timer: bold and normal type in turn.
    void Timer1_Timer();

    // The row of the ranking texts ("Total"): the last row of G1.
    int ligneTotal() const;

    // Form state.
    QString NomEquipeAOuverture;
    int GroupeEquipeChoisie = 0;

    // Controls.
    QListWidget* lm = nullptr;
    Grille* G1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Lbl = nullptr;
    QLabel* Lab = nullptr;
    QTimer* Timer1 = nullptr;
    QPushButton* xpButton1 = nullptr;
    QFrame* cad = nullptr;
    std::array<QRadioButton*, 3> Op{};
    QCheckBox* ChkN = nullptr;
    std::array<QPushButton*, 2> bt{};
    QPushButton* BtClose = nullptr;
    QPushButton* exp = nullptr;

    // The caller whose hiding closes the window (the match grid).
    QPointer<QWidget> m_appelant;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construire();
    void construireGrille();
    void entetesChallenges();
    void choisirPremiereEquipe();
    void recalculer();
    void rapport(QString& Equipe);
    // The grid before the figures: rows of the final phases (or of the
    // level) shown and labelled, the report blocks cleared.
    void preparerGrille(int phasesFinales, bool parNiveaux);
    void afficher(const BilanEquipe& b);
    void ecrireLigneTirs(int ligne, const ResultatsPhase& p, qint32 couleur);
    void montrerEquipe(const QString& nom, const QString& groupe);
    void agencer();
    void montrerBoutons(bool oui);
    void rendre();
    OptionsBilan options() const;

    bool m_rendu = false;
};

// Shows the window "bilan" modeless over `appelant` (one instance, shown
// again when it is already open).
void AfficherBilan(QWidget* appelant);
// Installs "bilan" for the screens that open it by name.
void InstallerBilan();
