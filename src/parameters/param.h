#pragma once

// "Paramètres valables pour <nom>": the settings of the open competition,
// opened from the match grid (screen "param", modal).
//
// Two pages, chosen by two picture tabs:
// - page 0 "Classement/Barème/Options": the points scale, the fifteen
//   ranking criteria (order, use, direction) and the competition options;
// - page 1 "Elaboration des Phases finales": the arrangement of the final
//   phases of modes 1 to 3 (inactive in the other modes).
//
// The window works on the shared record buffers. Every option is written
// as soon as its control is released; the points, the criteria, the club
// name and the match interval are written when the window closes, whatever
// closes it. When that save fails the window says what was not saved and
// offers to close without saving; by default it stays open with what was
// typed, and the next closing tries again. A locked competition, or one
// only read, shows both pages disabled; closing then stores nothing of them.

#include <QDialog>

#include <array>
#include <exception>
#include <functional>
#include <memory>

class Grille;
struct Parametres;
class PhaseGardee;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class param : public QDialog
{
    Q_OBJECT
public:
    explicit param(QWidget* parent = nullptr);   // Form_Load
    ~param() override;

    // The height of the command bar at the foot of the window (twips).
    static constexpr int HauteurBarre = 420;

    // ---- The frame -------------------------------------------------------------------------
    std::array<QLabel*, 2> lbop{};        // the page tabs
    std::array<QLabel*, 2> img{};         // the picture beside each tab
    std::array<QWidget*, 2> cad{};        // the two pages
    std::array<QPushButton*, 8> bt{};     // 0 help of page 0, 1..7 the arrangement's commands
    QWidget* Cado = nullptr;              // the semi-finals of the levels (mode 3)
    std::array<QCheckBox*, 5> ChkF{};
    QPushButton* BtClose = nullptr;
    QPushButton* Bloq = nullptr;          // lock banner
    QLabel* LbMode = nullptr;             // the mode's name (modes 1 to 3)
    QLabel* LbPage1 = nullptr;            // what page 1 says when it cannot show an arrangement
    QPushButton* PointsB = nullptr;       // the bonus-points window
    QPushButton* xpButton1 = nullptr;     // default points and options

    // ---- Page 0: frames ----------------------------------------------------------------------
    std::array<QFrame*, 3> ca{};          // 0 criteria, 1 points scale, 2 options
    std::array<QLabel*, 3> LbCa{};        // their headings

    // ---- Points scale ------------------------------------------------------------------------
    std::array<QLineEdit*, 9> poi{};
    std::array<QLabel*, 10> e{};          // e(i) describes poi(i), e(9) poi(8); e(8) the forfeit question

    // ---- Ranking criteria ----------------------------------------------------------------------
    std::array<QLabel*, 15> cl{};         // the criterion names, dragged to reorder
    std::array<QCheckBox*, 15> ChkTri{};  // used or not
    std::array<QLabel*, 15> trid{};       // the direction picture, clicked to change
    std::array<QLabel*, 15> Label1{};     // the rank of the row
    std::array<QPushButton*, 2> cmd{};    // 0 default criteria, 1 help

    // ---- Competition options --------------------------------------------------------------------
    std::array<QRadioButton*, 2> ChkP{};  // draws allowed / not allowed
    std::array<QRadioButton*, 2> OpR{};   // one meeting / two meetings
    std::array<QRadioButton*, 2> Opf{};   // a forfeit without goals: a win / a draw
    QCheckBox* ChkFO = nullptr;           // forfeits written automatically
    QCheckBox* ChkDemi = nullptr;         // automatic semi-finals (mode 5)
    std::array<QCheckBox*, 7> ChkCl{};    // two-legged cup stages (mode 6)
    std::array<QLabel*, 2> LbCL{};
    std::array<QLineEdit*, 2> tx{};       // 0 club name, 1 match interval
    std::array<QLabel*, 3> lbo{};         // 1 and 2 describe tx(0) and tx(1)

    // ---- Final-phase arrangement (page 1) ----------------------------------------------------------
    Grille* GPF1 = nullptr;               // modes 1 and 2: one row a match, three phases side by side
    Grille* GPN = nullptr;                // mode 3: one block of columns a level
    QCheckBox* ChkD = nullptr;            // labels may be moved ("Mode Glisser-Déposer")

    // ---- Window-level values ------------------------------------------------------------------
    int GroupeInitial = 0;
    int ModeInitial = 0;
    int IndexGlisse = -1;                 // the criterion being dragged
    // The label picked for a move, and a move waiting for its target (a
    // pick with another button than the left one).
    int LigneSource = 0;
    int ColonneSource = 0;
    QString TexteSource;
    bool DeplacementEnAttente = false;
    // A label was dropped in GPF1 since the last save or reload.
    bool EtiquetteDeplacee = false;
    // Level records read and written (mode 3).
    int NbNiveaux = 0;
    // A grid edited since its last save or reload.
    bool GPF1Modifiee = false;
    bool GPNModifiee = false;

    // Starts the drag of a criterion label or of an arrangement grid's
    // label; tests put a hook of theirs in place of the blocking drag.
    std::function<void(QWidget* source)> LancerGlisser;

    // ---- The frame's operations ----------------------------------------------------------------
    // Points boxes, page shown and criteria, from disk.
    void Inscr();
    // The tab of a page pressed and released with the mouse.
    void lbop_MouseDown(int Index);
    void lbop_MouseUp(int Index);
    void bt_Click(int Index);
    // Ctrl + Shift + F12: the options back to their defaults.
    void ParametresParDefautClavier();
    int PageParametres() const;

    // ---- Points scale ----------------------------------------------------------------------------
    void EnregistrerBareme();
    // Default points and options.
    void xpButton1_Click();
    void PointsB_Click();
    // The box to go to after poi(Index) with Enter or Down.
    int BoiteSuivante(int Index) const;

    // ---- Ranking criteria --------------------------------------------------------------------------
    void EnregistrerCriteres();
    // A drag dropped on the page or one of its frames.
    void FinDrop();
    // The drop of the dragged criterion on the label of row Index.
    void cl_DragDrop(int Index);
    void trid_MouseUp(int Index);
    void cmd_Click(int Index);
    // "+" or "-": the direction row Index shows.
    QString SensAffiche(int Index) const;

    // ---- Competition options ------------------------------------------------------------------------
    void voir();
    void CoulOp();
    void CoulOpF();
    void inscroption();
    void putertx();
    void ChkP_MouseUp(int Index);
    void OpR_MouseUp(int Index);
    void Opf_MouseUp(int Index);
    void ChkFO_MouseUp();
    void ChkDemi_MouseUp();
    void ChkCl_MouseUp();

    // ---- Final-phase arrangement of modes 1 and 2 ----------------------------------------------------
    void PreparerGrillePF();
    void AfficherAgencement();
    void EnregistrerAgencement();
    // The hover test of a move over GPF1: a label cell of the source's
    // phase becomes the active cell. True when accepted.
    bool dessus(int Col, int Row);
    void ChkD_MouseUp();
    // GPF1's header clicked: true when the grid's own sort is to be cancelled.
    void GPF1_BeforeUserSort(int Col);

    // ---- Final-phase arrangement by levels (mode 3) ------------------------------------------------------
    void AgencerParNiveaux();
    void InscrireLesPhasesParNiveaux();
    void puterphNiveaux();
    // The hover test of a move over GPN (locked cells refused).
    bool Dessus2(int Col, int Row);
    // A level's semi-finals switched on or off.
    void ChkF_MouseUp(int Index);

    // ---- The moves of both arrangement grids ----------------------------------------------------------
    // Bouton: 1 left, 2 right, 4 middle; positions in the grid's coordinates.
    void Grille_MouseDown(Grille& g, int Bouton, const QPoint& pos);
    void Grille_MouseMove(Grille& g, int Bouton, const QPoint& pos);
    void Grille_MouseUp(Grille& g);
    void Grille_DragOver(Grille& g, QWidget* source, const QPoint& pos);
    void Grille_DragDrop(Grille& g, QWidget* source, const QPoint& pos);
    void Grille_RightClick(Grille& g, int Col);

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    bool eventFilter(QObject* objet, QEvent* ev) override;

private:
    void construire();
    QWidget* construirePage0();
    QWidget* construireBareme();
    QWidget* construireCriteres();
    QWidget* construireOptions();
    QWidget* construireCado();
    void construirePage1();
    Grille* construireGrilleAgencement(const QString& nom);
    void brancherAgencement(Grille& g);
    void placerPage1();
    // Frame ca(i) of page 0 with its bold heading LbCa(i); its layout.
    QVBoxLayout* cadre(int i, const QString& titre);
    void brancher();
    void charger();

    int tw(double twips) const;
    // The look of the tabs for page i, and page i in front.
    void montrerOnglets(int i);
    void montrerPage(int i);
    // The command bar at the foot of the window, over the page: the buttons
    // shown, side by side from the right edge.
    void placerBarre();
    void verrouiller();
    // What became of the closing's saves.
    enum class IssueFermeture {
        Enregistree,       // all stored, or nothing to store
        Rester,            // one failed: the window stays open with what was typed
        SansEnregistrer,   // one failed, and the user closes without saving
    };
    // The closing's saves, in order, each part stopping the next when it
    // fails; then one box says what was stored and what was not, and asks
    // whether to stay or to close without saving.
    IssueFermeture enregistrerEnFermant();
    // The arrangement grid of the mode written (after the lock's question):
    // false when the user does not unlock.
    bool enregistrerGrille();

    // The mouse, keys and drags each part of the page handles.
    bool filtreBareme(QObject* objet, QEvent* ev);
    bool filtreCriteres(QObject* objet, QEvent* ev);

    // Points scale.
    void remplirBareme();
    // The boxes written to Points.XKV (a locked competition's boxes are not
    // read), with Mode(0) set to `modeRemis` when it is not 0; the boxes and
    // TamponBareme change only once the record is written.
    void enregistrerPoints(int modeRemis);
    QString legendeBoite(int Index) const;
    void focusBareme(int Index);
    bool toucheBareme(int Index, QKeyEvent* ev);

    // Criteria.
    void remplirCriteres(bool reparer);
    void definirSens(int Index, const QString& sens);
    void styleCritere(int Index, int style);
    void couleurTexteCritere(int Index);
    void commencerGlisser(int Index);
    void finirGlisser();
    bool glisserSurCritere(int Index, QEvent* ev);
    bool glisserSurPage(QWidget* cible, QEvent* ev);
    void infobulleCritere(int Index);
    void infobulleCase(int Index);
    void infobulleSens(int Index);

    // Arrangement.
    bool colonneEtiquette(const Grille& g, int col) const;
    bool celluleVerrouillee(const Grille& g, int col, int row) const;
    void marquerModifiee(const Grille& g);
    void restaurerSource();
    void commencerGlisserGrille(Grille& g);
    void centrer(Grille& g);
    // Page 1 at opening: the grid of the mode, filled.
    void chargerAgencement();

    // Options.
    void chargerOptions();
    void chargerOptionsApresSens();
    static void choisir(const std::array<QRadioButton*, 2>& paire, int Index);
    static void colorerPaire(const std::array<QRadioButton*, 2>& paire, bool premierChoisi);
    // The repairs of the opening written (a failure is told, the window
    // goes on).
    void ecrireParametres();
    // An option changed by the user: the record changed by `changer` is
    // written, and the shared record takes the change only once it is on
    // disk. After a failure the one box says the change was not saved and
    // false is returned; the caller shows the stored options again.
    bool enregistrerOptions(const std::function<void(Parametres&)>& changer);
    // Every option control as the shared record holds it (nothing written).
    void montrerOptions();
    // The box of a change that could not be written: the file and the
    // cause, and that the change was not saved.
    static void signalerNonEnregistre(const QString& quoi, const std::exception& erreur);
    // The two halves of putertx: the match interval (Para.XKV), the club
    // name (Pelmaradine.XKV). What is shown and kept in memory changes only
    // once the record is written.
    void enregistrerPasHoraire();
    void enregistrerClub();
    void clubModifie(const QString& texte);
    // Defaults written (button or keys), then every control shown again:
    // the defaults, or what is stored when they could not be written
    // (false, told in one box).
    bool retablirParametres();

    std::array<QString, 15> m_sens;       // the direction each row shows
    int m_glisseSurvole = -1;             // the label under the drag
    int m_pressionGlisser = -1;           // a press on a label, before the mouse moves
    QPoint m_pointPression;
    QString m_clubAccepte;
    Grille* m_grilleSource = nullptr;     // the grid of the label picked
    Grille* m_glissementPret = nullptr;   // a label pressed, the drag starts when the mouse moves
    QPoint m_pressionGrille;
    bool m_clicDroitPris = false;         // the right button picked or placed a label: no block sort
    int m_ordreClicDroitPF = 0;           // the block sort of a right click, 1 ascending, 2 descending
    int m_ordreClicDroitN = 0;
    bool m_ferme = false;
    bool m_fermetureEnCours = false;      // the closing's saves and questions are running
    // The mode question of the closing, answered once for this window: the
    // mode it was asked about (0: not asked) and the mode to put back (0: none).
    int m_modeDemande = 0;
    int m_modeRemis = 0;
    std::unique_ptr<PhaseGardee> m_phase;
};

// Shows the window modally over `appelant`.
void AfficherParam(QWidget* appelant);
