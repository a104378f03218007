#pragma once

// "Palmarès" (screen "Palma", modal): the honours board of the competition,
// nine rubrics of three places. The user fills it by dragging teams and
// players from two lists, by typing, or in one click from the rankings
// ("Inscription Automatique"); saves it as Podium.SS7 in the competition's
// folder, reloads it, goes back to the empty default board (PodiumDef.SS7 in
// the program folder, written again at each opening), prints and exports it.
// The phase current when the screen opened is current again when it closes.

#include "core/PhaseGardee.h"
#include "engine/Palmares.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Grille;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class Palma : public QDialog
{
    Q_OBJECT
public:
    explicit Palma(QWidget* parent = nullptr);
    ~Palma() override;
    // The teams, the podium saved with the competition (a box says when it
    // cannot be read) and the team named last chosen.
    void Form_Load();

    // ---- Controls, under the names the program gives them ----------------------------------
    Grille* G1 = nullptr;
    QCheckBox* Chk = nullptr;                 // "Rubrique non servie" written in unfillable rubrics
    QGroupBox* Cad2 = nullptr;                // "Tenir compte des..."
    std::array<QRadioButton*, 3> Op{};        // final, initial, final and initial scores
    QCheckBox* ChkN = nullptr;                // drawn matches only
    QPushButton* xpButton2 = nullptr;         // closes Cad2
    QFrame* Att = nullptr;                    // waiting frame
    QLabel* Label1 = nullptr;
    QGroupBox* cad = nullptr;                 // "Equipes/Joueurs": the drag sources
    std::array<QLabel*, 2> Label2{};
    std::array<QListWidget*, 2> l{};          // teams (tag "L0"), players (tag "L1")
    QPushButton* BtClose = nullptr;
    std::array<QPushButton*, 12> bt{};        // 0..10 the tool bar, 11 help of Cad2
    QPushButton* xpButton1 = nullptr;         // "Scores": shows Cad2
    QPushButton* Bloq = nullptr;              // lock banner
    QLabel* LbCoul = nullptr;                 // the tie colour

    // ---- State ---------------------------------------------------------------------------------
    int GroupeInitial = 0;
    QString TexteNonServi;
    qint32 CouleurExAequo = 0;
    QStringList ResultatConfrontation;        // 0 unused, 1 winner, 2 the other team
    bool Modifie = false;                     // the board was changed since it was saved or loaded
    // Tests run a drag in place of the blocking one.
    std::function<void(QWidget* source)> LancerGlisser;

    // ---- Public procedures -------------------------------------------------------------------
    // Fills everything the rankings determine.
    void autom();
    // The attack and defence rubrics again, after a change of score option.
    void PalmaBut();
    // White back colour on the result cells: all of them, or rows 4-6 when Partiel.
    void Blanchir(int Partiel);
    // Who won the cup tie of a phase, into ResultatConfrontation.
    void Vainqueur2Matchs(int phase);

    void bt_Click(int Index);
    void l_Click();
    void G1_DragOver(const QPoint& pos);
    void G1_DragDrop(QWidget* source, const QPoint& pos);
    void LbCoul_MouseUp();
    void ChkN_MouseUp();
    void Chk_Click();

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construire();
    void brancher();
    void grilleDefaut();
    void chargerDefaut();
    void ecrireTitre();
    void enregistrer();
    void appliquer(const TablePodium& t);
    // False when the window was closed while the waiting frame painted.
    bool remplir(TablePodium (*calcul)(const OptionsPodium&));
    bool celluleNon(int col, int ligne) const;

    std::optional<PhaseGardee> m_phase;       // the phase current at opening, back on closing
    QListWidget* m_glissementPret = nullptr;
    QPoint m_pressionGlisser;
    bool m_remplissage = false;
};

// Shows the screen modally over `appelant`.
void AfficherPalma(QWidget* appelant);
