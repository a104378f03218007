#pragma once

// "Déterminer les phase finales" (screen "Ph_Libre", modal): the final
// phases of a "Compétition libre". The phase list G2 names the phases and
// their team counts; saving it creates the matches of a new phase. The
// match grid G1 shows the matches of the phase selected: the places each
// decides and where each of its teams comes from (a place in a group, the
// winner or the loser of a match of a free phase), typed, dragged from
// the origin lists or picked in the places panel, and saved. "Actualiser"
// turns the origins into teams once the results exist.
//
// The file work is engine/FinalesLibres.h; the window keeps the questions
// and the display.

#include "engine/FinalesLibres.h"

#include <QDialog>
#include <QPoint>

#include <array>
#include <functional>

class Grille;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class Ph_Libre : public QDialog
{
    Q_OBJECT
public:
    explicit Ph_Libre(QWidget* parent = nullptr);   // Form_Load
    ~Ph_Libre() override;

    // The grid columns of G1.
    enum : int { ColNumero = 1, ColPlaces = 2, ColOrigineA = 3, ColSourceA = 4, ColOrigineB = 5, ColSourceB = 6,
                 ColEnregistrement = 7 };

    QFrame* CadG = nullptr;                  // the background panel, the phase list on its left
    Grille* G2 = nullptr;                    // the phases
    QFrame* cad = nullptr;                   // the match area
    Grille* G1 = nullptr;                    // the matches of the phase selected
    std::array<QListWidget*, 2> Lcl{};       // origins: group places; winners and losers
    QFrame* CadP = nullptr;                  // the places panel
    QListWidget* LPl = nullptr;
    QLabel* LbaP = nullptr;
    QPushButton* BTF2 = nullptr;             // closes the places panel
    QCheckBox* Chk = nullptr;                // hides the origin lists
    QCheckBox* ChkR = nullptr;               // "Canevas uniquement"
    QCheckBox* Chkhlp = nullptr;             // hides the help tooltips
    std::array<QPushButton*, 9> bt{};
    std::array<QLabel*, 2> Lbn{};            // 0 the teams of the row, 1 the team under the mouse
    QLabel* Label1 = nullptr;                // "Agencement du tour n° ..."

    int PhaseCourante = 0;                   // the phase G1 shows, 0 none
    bool MatchsModifies = false;             // G1 holds changes not yet saved
    int SensTriMatchs = 0;

    // Drags in G1: the text and cell where the drag began, Ctrl held.
    QString TexteGlisse;
    int LigneGlissee = 0;
    int ColonneGlissee = 0;
    bool GlisserAvecCtrl = false;
    // Tests run a drag in place of the blocking one.
    std::function<void(QWidget* source)> LancerGlisser;

    void InscrG2();
    void PuterG2();
    void InscrG1();
    // The matches of G1 written into the phase shown. False when the write
    // failed: G1 keeps them, still marked changed.
    bool PuterG1();
    void RemplCombo();
    void InscrEQ(int col, int ligne);
    void couleur(bool active);
    void Bt_Click(int Index);
    // The phase of row `ligne` of G2, as its LeaveCell shows it.
    void G2_LeaveCell(int col, int ligne, int nouvelleCol, int nouvelleLigne, bool& annuler);

    // The handlers the mouse reaches (public for the tests that drive them
    // with cell positions).
    void G1_MouseDown(int bouton, int shift, const QPoint& pos);
    void G1_DragOver(QWidget* source, const QPoint& pos);
    void G1_DragDrop(QWidget* source);
    void Lcl_MouseDown(int index, int bouton);

    // The rows of G1 not hidden, as the engine saves them.
    QVector<MatchLibre> matchsAffiches() const;

protected:
    bool eventFilter(QObject* objet, QEvent* ev) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void colonnerListe(QListWidget& l);
    void construire();
    void construireMatchs();
    void brancher();
    void remplirListes();
    // False when the window was closed while the question was open, or when
    // the changes were to be saved and could not be (G1 keeps them): the
    // command that asked stops.
    [[nodiscard]] bool ProposerEnregistrementPhase();
    void G2_Change(int col, int ligne);
    void G2_KeyDown(int& code, int shift);
    void G1_Change(int col, int ligne);
    void G1_KeyDown(int& code, int shift);
    void G1_RightClick(int col, int ligne);
    void G1_MouseMove(int bouton, const QPoint& pos);
    void LPl_Click();
    void colorerPlaces(int ligne);
    void inverserMatchs();
    void ajusterG1();
    void commencerGlissement(QWidget* source);
    // The phase list of the match grid selects phase `phase` and shows it,
    // as a click on it does; its list is refilled first when asked.
    void montrerDansGrille(int phase, bool remplir);
    void supprimerDernierePhase();
    void actualiser();

    QWidget* m_glissementPret = nullptr;
    QPoint m_pressionGlisser;
    bool m_remplissage = false;
};

// Shows the window modally over `appelant`.
void AfficherPhasesLibres(QWidget* appelant);
