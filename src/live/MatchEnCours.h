#pragma once

// The live scoreboard `MatchEnCours`: one match of the match grid shown full
// screen to the public — the two teams, their scores on their backgrounds,
// two stopwatch displays, the time of day and a frame over a background.
// The organiser counts the goals with the mouse on the scores (left +1,
// right -1), drives the program's stopwatch (which the scoreboard mirrors)
// and writes the result back into the match grid, whose validation saves
// the match file. Movable panels float around: the match list (Cap), the
// stopwatch and recording panel (CadR), the options (CadC), the players
// and cards of a team (CadJ), the stoppage log (CadAr) and a notice
// (Avert). Every look and place is stored in "Autres Parametres.XKV".
//
// The match grid is reached by its object names (its grid "G1", its phase
// list "lm", its validation button "valid"), never by its header.
//
// Sources: MatchEnCours.cpp (opening, match list, scores, write-back,
// stopwatch relays, closing), MatchEnCoursJoueurs.cpp (players and cards),
// MatchEnCoursReglages.cpp (applying the settings, font and colour
// dialogs), MatchEnCoursPlacement.cpp (layout, free placement, moves,
// background, layout buttons, menu), MatchEnCoursPanneau.cpp (the options
// panel).

#include "core/DonneesModifiees.h"
#include "core/Enregistrements.h"
#include "core/MatchsRetrouves.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class Chrono;
class Grille;
class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTimer;

// A painted shape (the score backgrounds `rond`, the frame `Tour`): a
// rectangle filled or transparent, with or without a solid border. It lets
// the mouse through to the window.
class Forme : public QWidget
{
public:
    explicit Forme(QWidget* parent);
    QColor remplissage;
    bool transparent = false;
    int epaisseur = 0;          // border width in pixels; 0 none
    QColor bordure;
    void rafraichir() { update(); }

protected:
    void paintEvent(QPaintEvent* e) override;
};

class MatchEnCours : public QWidget
{
    Q_OBJECT

public:
    explicit MatchEnCours(QWidget* grilleDesRencontres);
    ~MatchEnCours() override;

    // ---- The match loaded --------------------------------------------------
    // What Verif and Puter act on, whatever phase or row is current since.
    struct MatchCharge
    {
        int indexPhase = -1;   // entry of the phase list
        int phase = 0;         // phase number
        // The record of its phase the match grid's row that showed it was
        // read from (0: none).
        int enregistrement = 0;
        // Its teams as that row showed them (another window's rows may
        // hold teams dragged there and not saved yet).
        QString equipeA, equipeB;
        // Its phase as the disk held it then: what tells the match from the
        // others (its teams, its number, where its teams come from, what it
        // held), with the count of team renames then.
        LectureMatchs lecture;
    };
    const MatchCharge& matchCharge() const { return m_match; }

    // ---- Window variables -----------------------------------------------------
    bool ChronoDejaCharge = false;
    int IndexPhaseInitial = -1;
    std::array<int, 2> ScoresMemorises{};
    bool ScoreModifie = false;
    int NbLignesListe = 0;
    bool EquipeTrouvee = false;
    int PositionEquipe = 0;
    int GroupeEquipe = 0;          // the group whose team file holds it
    bool TourSaisi = false;

    // ---- Opening, match list, scores, write-back ------------------------------
    void Form_Load();
    void AgencerChrono();
    void Enabl();
    void InscrGm(bool SansSelection);
    // What came of a write-back.
    enum class Ecriture {
        Faite,      // the score is in its match's record
        Refusee,    // the lock guard's No, a competition that can only be
                    // read, no match loaded: nothing to write, by design
        Ratee,      // the match not found, or the grid's save refused: the
                    // window said why; the score stays, still to be written
    };
    Ecriture Puter();
    // The unsaved score asked about (and written) before the action that
    // calls: whether that action may go on. False when the user cancelled
    // or the score could not be written (`ratee` then true): it stays
    // shown, still to be written.
    bool Verif(bool* ratee = nullptr);
    void l_Click();
    void Chk_Click();
    // The cell-leave event of the match list, the new row R: false when the
    // active row is to stay (the score of the loaded match not written).
    bool Gm_LeaveCell(int R);
    // A mouse release on a score: button and modifier state of the event.
    void LbS_MouseUp(int i, Qt::MouseButton bouton, Qt::KeyboardModifiers touches);
    void LbE_MouseUp(int i, Qt::MouseButton bouton, Qt::KeyboardModifiers touches);
    void cmdStartStop_Click();
    void cmdReset_Click();
    void bt_Click(int Index);
    void LbnA_Click();
    void Timer1_Timer();
    // Whether the loaded match lies in a final phase.
    bool phaseFinaleChargee() const;
    // Matches another window saved since the list was made: the match grid
    // shows them first (its own question about its unsaved values), then
    // the list, the loaded match's teams and, when no goal was counted
    // since, its score, as the disk holds them. Run at each activation and
    // before the score is written back.
    void suivreNouvelles();
    // The rows of the list and the loaded match as the disk holds them now.
    void relireListe();

    // ---- Players and cards ---------------------------------------------------------
    // The players panel holds a copy of one team's players and card totals:
    // when the window is active again, or before a count, it shows what the
    // disk holds if another window saved players or teams since (the team
    // found again by its number: a renamed team stays the panel's); a save
    // writes only the cells its user changed, into the records as the disk
    // holds them then.
    void Joueurs(const QString& NomEquipe);
    void OuvrN(const QString& s);
    // The players of record `numero` of the player files (0: none) into the
    // panel, with the team's card totals.
    void afficherJoueurs(int numero);
    // Shows what the disk holds when other windows saved since the panel
    // was filled, the active cell and the rows in view kept.
    void rafraichirJoueurs();
    void PuterJ();
    void totalc();
    void Gj_Change(int Col, int Row);
    void Gj_MouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, const QPoint& pos);
    void Gj_TextTipFetch(int Col, int Row, QString& TipText, int& TipWidth, bool& ShowTip);
    void LbC_MouseUp(int i, Qt::MouseButton bouton, Qt::KeyboardModifiers touches);

    // ---- Settings ---------------------------------------------------------------------
    void OuvrK(bool flag);
    void GetAutresPara();
    void GetPara(int i, int j, bool bPlacer);
    // The fonts of the six main zones, the layout last.
    void GetParaTout();
    void SetPara(int i, int j);
    void DialogueHorloge();

    // ---- Layout -------------------------------------------------------------------------
    void FondEcran(int mode);
    void placer();
    // Taken to another screen (by its user, by the window system), it lays
    // its zones out for that screen as soon as it covers it, whatever order
    // the window system tells the resize, the move and the change of screen
    // in: a click lands on what is shown, and the block does not jump under
    // the mouse at the first click.
    void placerSurSonEcran();
    void placerChro();
    void GetPlacementPerso();
    void SetPlacementPerso();
    void BtD_MouseDown(int Index);
    void m_Click(int Index);
    void Btim_Click(int Index);
    void Bascu_MouseUp();
    // The font icon dropped at a point of the window.
    void BtP_Deposer(const QPoint& global);

    // ---- Options panel ----------------------------------------------------------------
    void ChkD_MouseUp(int k);
    void ChkBl_MouseUp();
    void cb_Click(int k);
    void CoulB_MouseUp(int k);

    // Twips and pixels for this window.
    int px(double twips) const;
    double tw(int pixels) const;
    // Left, top, width and height of a widget in twips.
    double gaucheT(const QWidget* w) const;
    double hautT(const QWidget* w) const;
    double largeurT(const QWidget* w) const;
    double hauteurT(const QWidget* w) const;

    // ---- Controls --------------------------------------------------------------
    std::array<QLabel*, 2> LbE{};
    std::array<QLabel*, 2> LbS{};
    std::array<QLabel*, 2> LbChrono{};
    QLabel* Lbho = nullptr;
    std::array<Forme*, 2> rond{};
    Forme* Tour = nullptr;
    QLabel* LbJoue = nullptr;
    QLabel* Lbtri = nullptr;
    QLabel* Lbn = nullptr;
    std::array<QRadioButton*, 2> Op{};
    std::array<QPushButton*, 9> bt{};
    QPushButton* cmdStartStop = nullptr;
    QPushButton* cmdReset = nullptr;
    QLabel* Tpreel = nullptr;
    QLabel* LbDu = nullptr;
    QLabel* LbArretdejeu = nullptr;
    QLabel* LbnA = nullptr;
    Grille* GAr = nullptr;
    Grille* Gm = nullptr;
    QListWidget* l = nullptr;
    QCheckBox* Chk = nullptr;
    QFrame* Cap = nullptr;
    QFrame* CadR = nullptr;
    QFrame* CadC = nullptr;
    QFrame* CadJ = nullptr;
    QFrame* CadAr = nullptr;
    QFrame* Avert = nullptr;
    std::array<QLabel*, 2> Caden{};
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 4> Lab{};
    std::array<QPushButton*, 7> Btim{};
    QPushButton* Bloq = nullptr;
    QMenu* a = nullptr;
    std::array<QAction*, 9> m{};
    QTimer* Timer1 = nullptr;
    // Players panel.
    Grille* Gj = nullptr;
    std::array<QLabel*, 3> LbC{};
    // Options panel.
    std::array<QComboBox*, 2> cb{};
    QCheckBox* ChkcadreV = nullptr;
    QCheckBox* ChkCadreT = nullptr;
    std::array<QLabel*, 4> CoulB{};
    std::array<QCheckBox*, 6> ChkD{};
    QCheckBox* ChkFS = nullptr;
    QCheckBox* ChkII = nullptr;
    std::array<QRadioButton*, 2> OpC{};
    QLabel* BtP = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 3> OpA1{};
    std::array<QRadioButton*, 3> OpA2{};
    QCheckBox* Check1 = nullptr;
    QCheckBox* ChkHT = nullptr;
    QCheckBox* ChkHB = nullptr;
    QCheckBox* ChkBl = nullptr;
    QCheckBox* ChkC = nullptr;
    std::array<QRadioButton*, 2> Opf{};
    QCheckBox* ChkA = nullptr;
    QCheckBox* ChkAf1 = nullptr;
    QCheckBox* ChkAf2 = nullptr;
    QCheckBox* CHkAf = nullptr;
    std::array<QPushButton*, 8> BtD{};
    QCheckBox* Bascu = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void construire();
    void construireCap();
    void construireCadR();
    void construireCadC();
    void construireCadJ();
    void construireCadAr();
    void construireAvert();
    void construireColonne();
    void brancher();
    void brancherPanneau();
    QFrame* panneau(const QString& nom, int largeur, int hauteur, int indexLab, const QString& titre,
                    int indexBtim);

    // The match grid's parts, by their object names.
    Grille* grilleJx() const;
    QListWidget* lmJx() const;
    // The grid's validation: whether its rows are on disk.
    bool validerJx();
    // The grid's row read from record `enregistrement` of the loaded
    // match's phase (0: none, or the grid does not show it as the disk
    // holds it).
    int ligneJx(int enregistrement) const;
    // The record row `ligne` of the grid was read from, the grid showing
    // phase `phase` as the disk holds it (0 otherwise).
    int enregistrementJx(int phase, int ligne) const;
    // Selects entry `index` of the match grid's phase list (which shows it).
    void choisirPhaseJx(int index);
    // The phase number of entry `index` of the match grid's phase list.
    int phaseDeLEntree(int index) const;

    // Loads the match of row R of the match list as the current match.
    void chargerLigne(int R);
    // What finds the loaded match again: its phase as the disk holds it.
    void identifierMatch();
    // The loaded match where the disk holds it now (`octets`, its phase's
    // records), found by what it is among the matches of its phase
    // (RetrouverMatch): its record, the loaded match following it there
    // (its teams with it, unless it shows teams dragged in the grid and not
    // saved); 0 when the phase no longer holds it or holds several matches
    // it could be (`changeAilleurs`: the same teams meet again, and another
    // window changed it).
    int retrouverMatch(const QByteArray& octets, bool* changeAilleurs = nullptr);
    // Says why the score of the loaded match was not written.
    Ecriture nonInscrit(bool changeAilleurs);
    // The match grid takes in what other windows saved (its own question
    // about its unsaved values).
    void grilleSuitNouvelles();
    // The stopwatch mirrored.
    void copierChrono();
    void copierAffichages();
    void copierEtat();
    void copierJournal();
    void chronoFini();
    // A label sized to its text.
    void ajuster(QLabel* z);
    void appliquerPolice(QLabel* z, const QString& nom, double taille, bool gras, bool italique, bool souligne,
                         qint32 couleur);
    void colorerFond(QWidget* z, qint32 couleur, bool opaque);
    void bordure(QLabel* z, bool oui);
    void alignement(QLabel* z, int a);
    void ecrire();
    // The window's pointer over the frame, and the button column.
    void sourisFond(QMouseEvent* e);
    bool dansTour(const QPoint& p) const;
    void montrerColonne(bool oui);
    void basculerPanneau(QWidget* p, bool toujours = false);

    // Mouse moves of a zone (names, scores, stopwatch displays, clock,
    // panels by their title).
    bool sourisZone(QWidget* z, QEvent* e);
    // The press look of a picture button (colour boxes, counters): pressed,
    // released, then `relache`; a double click suspends the look.
    void boutonImage(QWidget* w, QEvent::Type t, const std::function<void()>& relache);

    QPointer<QWidget> m_jx;
    QPointer<Chrono> m_chrono;
    MatchCharge m_match;
    // The counters of the matches the list and the loaded match were read at.
    DonneesVues m_vues{Donnees::Matchs};
    bool m_fermetureFaite = false;
    bool m_chargement = false;
    bool m_glisse = false;          // a zone is being dragged with Ctrl
    // What the zones were last laid out for: the window's size and its
    // screen's dots per inch.
    QSize m_placeePour;
    int m_dpiPlacement = 0;
    bool m_deplaceHorloge = false;
    QWidget* m_panneauDeplace = nullptr;
    QPoint m_pressionBtP;
    bool m_glisserBtP = false;
    // The players panel: the record shown, as its grid shows it, and the
    // counters it was read at.
    int m_numeroJoueurs = 0;
    JoueursEquipe m_chargeJ;
    JoueursEquipe2 m_chargeJ2;
    DonneesVues m_vuesJoueurs{Donnees::Joueurs, Donnees::Equipes};
};

// A counter clicked: the left button adds one, the right one takes one
// away, never below 0; another button leaves it.
inline int Compter(int v, Qt::MouseButton bouton)
{
    if (bouton == Qt::LeftButton)
        ++v;
    else if (bouton == Qt::RightButton)
        --v;
    return v < 0 ? 0 : v;
}

// The scoreboard if it is open.
MatchEnCours* MatchEnCoursExistant();
// Installs the screen "MatchEnCours" that the match grid's command opens.
void InstallerMatchEnCours();
