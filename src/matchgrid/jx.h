#pragma once

// The match grid `jx`: the working screen of an open competition and the
// hub from which every other screen is reached. It lists the phases in
// `lm`, shows the matches of the chosen phase in `G1` (one row a match
// record of the phase's file Groupenn), the teams of the groups in `Lc`,
// the competitions of the main window in `LT`, and carries the button bar,
// the menus, the option panels and a floating clock.
//
// The grid `G1` has the 19 columns ColJx (matchgrid/LigneMatch.h), where a
// row and its match record are mapped onto each other.
//
// The screen is made once and kept; showing it loads it (Form_Load), and
// closing it unloads it: it saves the active cell, closes its files,
// sweeps the empty files of the competition and shows the main window
// again.

#include "core/DonneesModifiees.h"
#include "core/MatchsRetrouves.h"
#include "platform/NouvellesAutourDesSaisies.h"

#include <QByteArray>
#include <QCursor>
#include <QPoint>
#include <QSize>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Grille;
struct ChampMatchModifie;
struct FicheMatch;
struct Plage;
struct EcritureBloc;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;

// Colours of the grid (longs R + 256·G + 65536·B).
namespace CouleurJx {
constexpr qint32 FondScores = 236 + 256 * 255 + 65536 * 255;   // ScoreFinalA and ScoreFinalB
constexpr qint32 TexteScores = 255;                            // red
constexpr qint32 Bleu = 65536 * 255;                           // penalties, places of mode 7
constexpr qint32 Blanc = 255 + 256 * 255 + 65536 * 255;
constexpr qint32 Noir = 0;
constexpr qint32 Gris = 128 + 256 * 128 + 65536 * 128;         // match numbers
constexpr qint32 Rouge = 255;                                  // phase bands of the levels
constexpr qint32 Marine = 65536 * 128;                         // rounds of a group
constexpr qint32 FondNumero = 244 + 256 * 244 + 65536 * 244;   // Numero
constexpr qint32 FondHoraire = 255 + 256 * 255 + 65536 * 225;  // Horaire
constexpr qint32 VertPale = 192 + 256 * 255 + 65536 * 192;     // level bands
constexpr qint32 JaunePale = 255 + 256 * 255 + 65536 * 192;
}

class jx : public QMainWindow
{
    Q_OBJECT

public:
    explicit jx(QWidget* parent = nullptr);
    ~jx() override;

    // The size the screen opens at: whole, frame included, on a laptop's
    // screen (1366 × 768 less its panel), where it is worked in all day.
    static constexpr QSize TailleConception{1180, 690};

    // Loads the screen when it is not loaded, shows it and activates it.
    void afficher();
    bool charge() const { return m_charge; }

    // ---- Screen state -----------------------------------------------------
    int LigneCliquee = 0;            // grid row of the last mouse-down cell
    int ColonneCliquee = 0;          // its column (-1 a whole row)
    bool PhaseFinaleAffichee = false;
    bool GlissementEnCours = false;
    bool GrilleModifiee = false;
    bool SauterActivation = false;

    // ---- Public procedures --------------------------------------------------
    // Empties and dimensions G1 for a fill.
    void agencer();
    // Gives cell (LigneCliquee, ColonneCliquee) its normal background.
    void coulo();
    // Mode 6: the line between the first and the return legs of a round.
    void LaSeparation();
    // Column Numero of a places phase.
    void PourLaPlace();
    // Sets PhaseFinaleAffichee; true when the phase shown is a places phase.
    bool SiFinale();
    // Columns Arbitre to Assesseur3 shown by the three boxes ChkA.
    void VCol();
    // Rebuilds the phase list and NbFichiersGroupes (also called by name by
    // the screens that add or rename phases).
    Q_INVOKABLE void RemplLm();
    // Shows phase `phase` as a click on its entry of the phase list does,
    // even when that entry is already the selected one (the screens that
    // change a phase's matches call it by name).
    Q_INVOKABLE void montrerPhase(int phase);
    // Fills G1 from the open phase (file 3).
    Q_INVOKABLE void Inscr();
    // The cup fill (modes 4 and 6) and the fill of the final phase of
    // mode 5.
    void InscrCoupe();
    void InscrFige();
    // Refills the grid by the fill of the mode and the phase shown.
    void RemplirGrille();
    // Rebuilds the team list Lc (once its panel is built).
    void rempl();
    // The box "scores initiaux non nuls" set from another screen (by name).
    Q_INVOKABLE void cocherScoresInitiauxNonNuls(bool oui) { ChkSI.cocher(oui); }
    // Buttons, menus and panels brought in line with the mode and the phase
    // shown (VoirB) and with the lock (verrou).
    void VoirB();
    void verrou();
    // The lock box of the options panel: locks or unlocks the competition.
    void ChkV_Click();
    // The options panel Cado brought to the front, shown or hidden in turn,
    // its lock box set from the lock.
    void basculerOptions();
    // Leaving the row-height box: a height from 100 twips on is stored and
    // given to every row; anything else is refused.
    void txh_LostFocus();
    // The other controls of the options panel, on `clicked` (mouse or
    // keyboard): the option stored and written at once, then its effect.
    void ChkSS_MouseUp();
    void ChkSI_MouseUp();
    void ChkHC_MouseUp();
    void ChkA_MouseUp();
    void ColTerr_MouseUp();
    void ChkH_MouseUp();
    void Chk_Click();
    void Chk_MouseUp();
    void ChkT_MouseUp();
    void Chkb_MouseUp();
    void Peno_MouseUp();
    void Chk3_MouseUp();
    // A colour swatch (CoulF background, CoulT text of the clock) or its
    // label: the colour dialog, the colour stored and given to the clock.
    void Couleur_MouseUp(QLabel* nuancier, bool depuisEtiquette);
    // The semi-final option Index of the level shown (0 "Oui", 1 "Non").
    void Op_MouseUp(int Index);

    // ---- Sorting and finding (right click on G1) ---------------------------------
    // The order of the next sort: 1 ascending, 2 descending.
    int OrdreTriClic = 0;
    void G1_RightClick(int ClickType, int Col, int Row);
    // The status line of cell (Col, Row); a team cell is remembered as the
    // cell to come back to (Parametres slots 0 and 1, written at once).
    void Config(int& Col, int& Row);
    // The unsaved-changes question before the grid leaves its phase: Yes
    // saves the grid; with Effacer the changed flag is cleared once the
    // changes are saved or given up. False when the changes were to be
    // saved and could not be: the grid keeps them, still marked changed,
    // and the command that asked stops there.
    bool DemandeEnregistrer(bool Effacer);
    // The same question before a command that saves first: whether the
    // command goes on. False when the changes could not be saved (the grid
    // keeps them and takes the focus) or when the window went meanwhile.
    bool EnregistrerAvantCommande(bool Effacer);

    // ---- Validation -----------------------------------------------------------
    // The phase whose matches the grid holds, set by every fill: the save
    // writes into that phase's match file, whatever another screen left
    // open under the shared file numbers.
    int PhaseGrille = 0;
    // The button "valid": the initial-score check, the save of every row,
    // the refill, the active cell kept.
    void valid_Click();
    // The same, run by the live scoreboard once it has written its score
    // into its match's row: whether the rows are on disk. False when the
    // save was refused (a match gone, a failed write: the grid said why
    // and keeps what its rows show; the lock guard's No) or the window
    // went meanwhile.
    Q_INVOKABLE bool valider();
    // The row read from record `enregistrement` of phase `phase`, where the
    // live scoreboard writes that match's score: 0 when the grid
    // shows another phase, has news it has not shown (its rows may no
    // longer be the records they were read from), or has no single row
    // read from that record.
    Q_INVOKABLE int ligneDeLEnregistrement(int phase, int enregistrement) const;
    // The record row `ligne` was read from, the match the live scoreboard
    // takes from that row: 0 when the grid shows another phase or has news
    // it has not shown.
    Q_INVOKABLE int enregistrementDeLaLigne(int phase, int ligne) const;
    // Initial scores that are not a draw (columns Col and Col + 1): a
    // question per row unless ChkSI accepts them; No empties both cells.
    void VeriValidNuls(int Col);

    // ---- Result entry: the events of G1 ----------------------------------------
    void G1_KeyPress(int& KeyAscii);
    void G1_Change(int Col, int Row);
    void G1_KeyDown(int& KeyCode, int Shift);
    void G1_MouseUp(int Button, int Shift, const QPoint& pos);
    void G1_DblClick(int Col, int Row);
    void G1_ComboDropDown(int Col, int Row);
    void G1_ComboCloseUp(int Col, int Row, bool SelChange);
    void G1_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    void G1_TextTipFetch(int Col, int Row, QString& TipText, int& TipWidth, bool& ShowTip);
    // The commands of the button bar (the menus run several of them).
    void Bt_Click(int Index);
    // The screen a button opens when it belongs to another part of the
    // program (empty for the grid's own commands), and whether a button's
    // command can run.
    static QString EcranDuBouton(int Index);
    static bool CommandeBarreConstruite(int Index);
    // The single buttons beside the bar.
    void Bta_Click();
    void Bloq_Click(int Index);
    void Tota_Click();
    void xpb_Click();

    // ---- Menus ------------------------------------------------------------------
    // A menu of the bar opens (1 "&Mise à Jour", 5 "&Aide").
    void a_Click(int Index);
    void m_Click(int Index);
    void m1_Click(int Index);
    void m2_Click(int Index);
    void m5_Click(int Index);
    // "&Forfait Général": the team of the active team cell withdraws; every
    // match it plays, in every phase, gets "FG" for it and no score for the
    // opponent.
    void ForfaitGeneral();
    // "&Quitter Pelmaradine": the active cell stored, the unsaved-changes
    // question, files closed, empty files swept, every window but the main
    // one closed, the program ended.
    void Quitter();

    // ---- Dragging teams, tokens and matches (jxGlisser.cpp) --------------------
    QString TexteClique;             // text of the cell pressed to start a drag
    QString EtiquetteCliquee;        // its tag
    void Lc_MouseDown(int Button, int Shift, const QPoint& pos);
    // A press on a team becomes a drag once the mouse moves on.
    void Lc_MouseMove(int Button, const QPoint& pos);
    void Lc_MouseUp();
    void Lc_DragDrop();
    void G1_MouseDown(int Button, int Shift, const QPoint& pos);
    void G1_MouseMove(int Button, int Shift, const QPoint& pos);
    void G1_DragOver(QWidget* Source, const QPoint& pos, int State);
    void G1_DragDrop(QWidget* Source, const QPoint& pos);
    // Alt + click or Enter on the team list: the selected team written into
    // the active team cell, the active cell on to the next team cell.
    void inscrireEquipeChoisie();
    // Runs the drag of a control (the team list, the grid) until its drop;
    // tests put their own in its place.
    std::function<void(QWidget* source)> LancerGlisser;

    // ---- Final phases ---------------------------------------------------------
    // Mode 5, its final phase shown: the winners and losers of the two
    // semi-finals typed in the grid go to the final and the third-place
    // match (grid cells only). Does nothing for another phase. Result entry
    // and validation call it.
    void DemiFige();
    // Writes row r of the grid into record r of the phase's match file,
    // after the lock guard: the row's record is the one it was filled from
    // (the tag of its ScoreFinalA cell) as the disk holds it now, with only
    // the fields the row changed since it was filled (FusionnerEnregistrement
    // over the record the row showed as loaded); a row left as it was keeps
    // the disk's bytes, and what another window saved meanwhile stays.
    // Warns about draws where they are not allowed. False when nothing was
    // written: the guard refused (changed flag cleared) or a write failed
    // (reported, changed flag kept).
    bool EnregistrerGrille();
    // Another window wrote officials, dates, pitches or counters of matches
    // (`versionAvant`: the counter of the matches before it wrote): without
    // unsaved changes the grid is filled again from the records; with some,
    // the cells of those fields that still show what the records held take
    // the new values, and the cells changed here stay. Either way the grid
    // holds that change: it is no news to it.
    void OfficielsModifies(const QVector<ChampMatchModifie>& changements, quint64 versionAvant = 0);
    // The grid brought up to date when another window saved matches since
    // it was filled (the phase shown changed on disk): typed values not yet
    // saved are asked about first with the grid's save question (Oui saves
    // them, Non drops them), then the grid is filled again, its active cell
    // kept. False when the changes were to be saved and could not be: the
    // grid keeps them, and the news stays news. Run at each activation, and
    // by the scoreboard before it writes into the grid.
    Q_INVOKABLE bool suivreNouvelles();
    // The grid filled again from the records, its active cell kept, typed
    // values not yet saved asked about first as above. False when they were
    // to be saved and could not be (the grid keeps them, unfilled).
    bool RafraichirGrille();
    // The phase list's keys and mouse: Delete (46, Shift 0) deletes the last
    // final phase; a right click does the same; Ctrl + click (Shift 2)
    // exchanges two levels in mode 3.
    void lm_KeyDown(int KeyCode, int Shift);
    void lm_MouseUp(int Button, int Shift);

    // ---- Events -------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    // False when the screen stays open: its changes could not be saved and
    // the user chose to stay with them.
    bool Form_QueryUnload();
    void Form_Resize();
    void lm_Click();
    void LT_MouseUp();
    void Timer1_Timer();

    // Selects entry `index` of the phase list and shows that phase, as a
    // click on it does. False when the list has no such entry.
    bool choisirPhase(int index);
    // Mode 7: the free-phase screen (button 0), after which the list and the
    // phase it showed are shown again; the menu's update of the phase shown
    // (the first free phase while a group is shown), with no screen.
    void AfficherPhasesLibres();
    void ActualiserPhaseLibreAffichee();

    // Whether the screen offers a command now (mode, phase shown, lock),
    // whatever its state of construction; a command not yet built stays
    // disabled.
    static bool autorise(const QObject* commande);
    static bool construit(const QObject* commande);
    // Whether a command writes the competition (off while it can only be
    // read, see CompetitionLectureSeule).
    static bool ecrit(const QObject* commande);

    // ---- Controls -------------------------------------------------------------
    // A control hidden at opening, built with its panel when first needed:
    // reading it (->, or as a pointer) builds the panel; siConstruit() gives
    // it only when the panel is already built (null otherwise).
    template <class T> class Differe
    {
    public:
        Differe(jx* fenetre, void (jx::*construire)()) : m_fenetre(fenetre), m_construire(construire) {}
        Differe(const Differe&) = delete;
        Differe& operator=(const Differe&) = delete;
        T* get() const
        {
            if (!m_controle)
                (m_fenetre->*m_construire)();
            return m_controle;
        }
        T* operator->() const { return get(); }
        operator T*() const { return get(); }
        T* siConstruit() const { return m_controle; }
        // Set by the panel's builder.
        Differe& operator=(T* controle)
        {
            m_controle = controle;
            return *this;
        }

    private:
        jx* m_fenetre;
        void (jx::*m_construire)();
        T* m_controle = nullptr;
    };

    Grille* G1 = nullptr;
    QListWidget* lm = nullptr;
    // The team list, in its panel cad1 ("Inscrire les équipes", F3).
    Differe<QListWidget> Lc{this, &jx::construireEquipes};
    // The quick list of competitions, shown by BTx.
    Differe<QListWidget> LT{this, &jx::construireListeCompetitions};
    QPushButton* BTx = nullptr;
    QLabel* Lb = nullptr;
    QLabel* Lbb = nullptr;
    QWidget* CadP = nullptr;
    QWidget* lis = nullptr;
    QWidget* cadbt = nullptr;
    // The lock banners: Bloq[0] in the options panel, Bloq[1] over the grid.
    std::array<Differe<QPushButton>, 2> Bloq{{{this, &jx::construireOptions}, {this, &jx::construireBandeauVerrou}}};
    Differe<QFrame> Cado{this, &jx::construireOptions};
    // The final-phase commands (button "Phases finales").
    Differe<QFrame> CadPH{this, &jx::construirePhasesFinales};
    Differe<QFrame> cad1{this, &jx::construireEquipes};
    // The semi-final choice of a level of mode 3.
    Differe<QGroupBox> Cademi{this, &jx::construireDemi};
    std::array<Differe<QRadioButton>, 2> Op{{{this, &jx::construireDemi}, {this, &jx::construireDemi}}};
    // A box of the options panel Cado: the option it shows is read and set
    // through coche() / cocher() whether the panel is built or not; the box
    // takes the value when it is built.
    class CaseOption : public Differe<QCheckBox>
    {
    public:
        explicit CaseOption(jx* fenetre) : Differe(fenetre, &jx::construireOptions) {}
        using Differe::operator=;
        bool coche() const;
        void cocher(bool oui);

    private:
        friend class jx;
        bool m_coche = false;
    };

    QCheckBox* Chk3 = nullptr;
    CaseOption Peno{this};
    CaseOption ColTerr{this};
    std::array<CaseOption, 3> ChkA{{CaseOption(this), CaseOption(this), CaseOption(this)}};
    std::array<CaseOption, 2> ChkH{{CaseOption(this), CaseOption(this)}};
    CaseOption Chk{this};
    CaseOption Chkb{this};
    CaseOption ChkSI{this};
    CaseOption ChkT{this};
    CaseOption ChkSS{this};
    CaseOption ChkHC{this};
    Differe<QCheckBox> ChkV{this, &jx::construireOptions};
    Differe<QLineEdit> txh{this, &jx::construireOptions};
    QLabel* Heure = nullptr;
    QTimer* Timer1 = nullptr;
    Differe<QLabel> CoulT{this, &jx::construireOptions};
    Differe<QLabel> CoulF{this, &jx::construireOptions};
    Differe<QLabel> LbcoulT{this, &jx::construireOptions};
    Differe<QLabel> lbcoulF{this, &jx::construireOptions};
    std::array<QPushButton*, 33> Bt{};
    QPushButton* valid = nullptr;
    QPushButton* Bta = nullptr;
    Differe<QPushButton> Tota{this, &jx::construireEquipes};
    Differe<QPushButton> xpb{this, &jx::construireDemi};
    Differe<QPushButton> xpButton1{this, &jx::construireEquipes};
    Differe<QPushButton> xpButton2{this, &jx::construirePhasesFinales};
    Differe<QPushButton> BtClose{this, &jx::construireOptions};
    // Menus: a(0) "&Fichier" holds m, a(1) "&Mise à Jour" m1, a(2)
    // "&Statistiques" m2, a(5) "&Aide" m5; odd items are separators.
    std::array<QMenu*, 6> a{};
    std::array<QAction*, 9> m{};
    std::array<QAction*, 17> m1{};
    std::array<QAction*, 11> m2{};
    std::array<QAction*, 7> m5{};

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    friend class ActivationJx;

    void construire();
    void construireGrille();
    void construireBandeau();
    void construireCoteDroit();
    void construireOptions();
    void brancherOptions();
    // The lock box shows the lock (ticked and red while locked).
    void montrerVerrouillage();
    // The clock shown and running, or hidden and stopped, as ChkHC says;
    // its colours and those of the swatches.
    void montrerHorloge();
    void colorerHorloge();
    // The stored semi-final option in bold and selected.
    void montrerChoixDemi(int choix);
    // Sorting and finding (jxTri.cpp).
    void brancherTri();
    void trierSelection(int Col, const Plage& bloc);
    void chercherSemblables(int Col, int Row);
    int m_toucheSouris = 0;   // the shift state of the last mouse press on G1
    void construirePhasesFinales();
    // The panels hidden at opening, built on first use (see Differe).
    void construireEquipes();
    void construireListeCompetitions();
    void construireDemi();
    void construireBandeauVerrou();
    void brancherPanneauOptions();
    void brancherDemi();
    void brancherListeEquipes();
    void remplirListeCompetitions();
    // The quick list's entry of the competition open selected again.
    void reselectionnerCompetitionOuverte();
    // The phase list's entry of the phase the grid shows selected again,
    // without showing it anew (a change of phase that stopped).
    void reselectionnerPhaseAffichee();
    // The main window brought to the competition open now.
    static void accueilSurCompetitionOuverte();
    // The live scoreboard closed, its question about its score asked:
    // false when it stays open (a score it could not write).
    static bool fermerTableau();
    void placerDemi();
    void placerBandeauVerrou();
    // The swatches of the clock's colours, and the lock box and banner of
    // the options panel, once it is built.
    void colorerNuanciers();
    void verrouillerOptions();
    // The quick list's names, kept until the list is built.
    QStringList m_competitions;
    void construireMenus();
    // A menu given its items and separators, at its first opening.
    template <std::size_t N> void garnirMenu(QMenu* menu, std::array<QAction*, N>& articles);
    // The bar's buttons and single buttons wired, each enabled once built.
    void brancherCommandes();
    // Print hand-over, automatic match times, refit after the parameters
    // screen, copy down (buttons 8, 9, 10, 29).
    void ImprimerGrille();
    void HorairesAutomatiques();
    void AjusterApresParametres();
    void RecopierVersLeBas();
    // The active cell stored in the options (Parametres slots 0 and 1).
    void memoriserCellule();
    void placerPanneaux();
    // The options panel's boxes placed and the panel sized to them.
    void agencerOptions();

    // A command offered or not by the screen's rules.
    static void autoriser(QObject* commande, bool oui);
    // A command whose behaviour is built (all are, unless set otherwise).
    static void definirConstruit(QObject* commande, bool oui);
    // A command that writes the competition; and every such command, with
    // the grid, put off or on again as the competition can be written.
    void marquerEcriture(QObject* commande);
    void lectureSeule();
    QVector<QObject*> m_commandesEcriture;

    // Twips to pixels for this screen.
    int tx(double twips) const;
    int ty(double twips) const;

    void Form_KeyPress_Echap();
    void Heure_MouseDown(QMouseEvent* e);
    void Heure_MouseMove(QMouseEvent* e);
    void Heure_MouseUp(QMouseEvent* e);
    void fermerListeCompetitions();
    // The final-phase commands (Bt(0), Bt(14), Bt(17), Ctrl + A) as the
    // mode offers them, and the phase list's mouse and keys.
    void preparerPhasesFinales();
    void BtPhasesFinales(int Index);
    // The match numbers of the final phases of modes 1 and 2.
    void renumeroterPhasesFinales();
    // Column Numero as the match numbers: centred grey whole numbers under
    // "Matchs N°"; the row headers shown for a level of mode 3 only.
    void colonneNumeros();
    // The title of the grid (the competition and its phase) in its band,
    // clear of the floating clock.
    void placerTitre();
    // The match numbers of the first two cup rounds.
    void renumeroterToursCoupe();

    // Dragging (jxGlisser.cpp): the team list's and the grid's mouse.
    void brancherGlisser();
    void commencerGlissement(QWidget* source);
    void peindreLignes();
    void tracerBandes();
    // A press that may become a drag once the mouse moves far enough.
    QWidget* m_glissementPret = nullptr;
    QPoint m_pressionGlisser;

    // Result entry (jxSaisie.cpp).
    void brancherSaisie();
    // The next cell of the direct-entry path from (col, row): from the A
    // score to the B score on the row, from the B score to the A score on
    // the next shown row (final and initial scores alike).
    void suivreChemin(int col, int row);
    // Makes (col, row) the active cell and shows its status line.
    void allerA(int col, int row);
    // The forfeit goals as a text.
    static QString butsForfait();
    // The cut (Delete, Ctrl + X): the selected cells to the clipboard, then
    // emptied, column 1 excepted.
    void couperSelection();
    // How the user's block writes of the grid go (the cut, the fill down),
    // hidden cells never written: in a group the team cells stay, and
    // `equipesGardees` tells that one holding a team was kept; in the other
    // phases they are written, locked as they are against typing.
    EcritureBloc ecritureBloc(bool& equipesGardees) const;
    // Says why the teams of a group stay.
    static void direEquipesGardees();
    // The final scores of the rows with an initial score B in white on blue.
    void marquerTirsAuBut();
    // Each row's record of origin in the tag of its ScoreFinalA cell.
    void marquerFichesOrigine();
    // A row read into a match record as the save reads it: the match
    // number or the places of column 1 as the mode keeps them, the cells
    // (LireLigneMatch); with `regles`, what the save makes of every record
    // it writes (the places text cleared where the row decides none, the
    // shoot-out flag from the initial scores).
    void lireLigne(int r, FicheMatch& f, bool regles) const;
    // What the grid was filled with, as the save compares it: for each
    // record a row shows, that record as the open phase file holds it now
    // with the row read back into it (so a row left as it is changes no
    // field it shows, and the save's rules still apply), and the file's
    // bytes. Run by every fill (`aJour`: the grid shows what the disk holds
    // now) and after each save.
    void retenirFiches(bool aJour);
    // The bytes of the match file of the phase the grid shows.
    QByteArray octetsPhaseGrille() const;
    // The rows over the phase's file as `disque` holds it now: each row's
    // match found again wherever it stands (FusionnerMatchs); `nuls`
    // counts the draws where none are allowed.
    FusionMatchs planEnregistrement(const QByteArray& disque, int* nuls = nullptr) const;
    // What the grid says of the rows whose match the plan found no more
    // (TexteMatchsPerdus); empty when it found them all.
    QString matchsPerdus(const FusionMatchs& plan, const QByteArray& disque) const;
    // The message of a save that found some rows' matches no more.
    void signalerMatchsPerdus(const FusionMatchs& plan, const QByteArray& disque);
    // The grid filled again around its values typed and not saved, when
    // what another window saved changes none of them: each changed row is
    // written again over its match as the disk holds it now. Nothing is
    // filled when they cannot be carried over (the same value changed
    // elsewhere, rows reordered here: the grid must ask; a match gone).
    RepriseSaisies rafraichirAutourDesSaisies();
    // Whether the rows are those of phase `phase` as the grid read it: it
    // shows that phase and has no news it has not shown.
    bool rangeesLuesDe(int phase) const;
    // What the grid last said of matches gone.
    QString m_disparitionsDites;
    // The counters of the matches the grid has seen.
    DonneesVues m_vues{Donnees::Matchs};
    // By record of origin (index record - 1): the record as the row that
    // shows it was loaded, encoded; empty where no row showed it.
    QVector<QByteArray> m_fichesChargees;
    // The count of team renames when they were read (RenommagesEquipes).
    qsizetype m_renommagesCharges = 0;
    // The phase file's bytes when the grid was last filled or saved while up
    // to date; none when the grid may show less than the disk holds.
    std::optional<QByteArray> m_octetsCharges;

    // Above 0, a cell change is a bulk one (a paste): no cursor move.
    int m_sansDeplacement = 0;
    // Set by G1_Change, to know whether ending an edit changed the cell.
    bool m_changementVu = false;

    // A press on the grid since the window was last left: the cell pressed
    // stays the active one, whether the window system activates the window
    // before the press or after it.
    bool m_celluleCliquee = false;

    bool m_charge = false;
    bool m_optionsAgencees = false;
    bool m_dechargement = false;
    bool m_quitter = false;                // the program ends: closing skips the return to the main window
    bool m_remplissageLm = false;
    QObject* m_filtreListePhases = nullptr;
    QCursor m_curseurGlisser;              // ordinary cells while drag and drop is on
    bool m_curseurGlisserLu = false;       // read since the last load
    bool m_curseurHeureLu = false;         // the clock's, likewise
    const QCursor& curseurGlisser();
    qint32 m_fondHeure = 128;              // colours of the floating clock
    qint32 m_texteHeure = 0xFFFFFF;
};

// The match grid (made on first use), and the one that exists if any.
jx& LeJx();
jx* JxExistant();
