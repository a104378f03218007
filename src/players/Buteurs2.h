#pragma once

// "Saisies diverses": the entry screen of the per-player counters (goals,
// own goals, fair-play and best-player points, cards, juggling, goalkeeper
// points, licences) and of the per-team corrections (penalty and bonus
// points, goal corrections, challenges, cards, juggling). Two panels side
// by side, one a team of the selected match: each holds the list of every
// team with its counters (GL) above the 60 players of the team chosen in it
// (G1). Everything accepted is written at once: a team's counter into its
// record of its group's team file, a player grid into the team's records of
// the two player files. One of the four grids is active; a blinking frame
// marks it and the button bar works on it.
//
// Other windows save the same teams and players (the squads, the line-ups'
// totals, the scoreboard, the groups window's renames): when the window is
// active again, or before a command, it shows what the disk holds if that
// changed, each panel on its team (found by its number: a renamed team is
// still the panel's). A player grid's save writes only the cells its user
// changed, into the records as the disk holds them then.

#include "core/DonneesModifiees.h"
#include "core/Enregistrements.h"
#include "platform/DialoguePhaseRendue.h"

#include <array>

class Grille;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

class Buteurs2 : public DialoguePhaseRendue
{
    Q_OBJECT

public:
    explicit Buteurs2(QWidget* parent = nullptr);
    ~Buteurs2() override;

    // ---- Controls, under the names the program gives them -----------------
    std::array<Grille*, 2> GL{};             // team grids
    std::array<Grille*, 2> G1{};             // player grids
    std::array<QPushButton*, 18> bt{};       // the button bar
    std::array<QPushButton*, 2> BTHB{};      // expand or reduce the team list
    std::array<QPushButton*, 2> XpT{};       // full or partial player grid
    std::array<QCheckBox*, 2> Chp{};         // the team grid's second view
    std::array<QRadioButton*, 2> OpC{};      // cards on players (0) or on teams (1)
    QCheckBox* ChkCl = nullptr;              // blinking
    QCheckBox* Chk = nullptr;                // tool tips of the grids
    QTimer* minu = nullptr;                  // blinking, 600 ms
    QFrame* Sha = nullptr;                   // the frame round the active grid
    QWidget* CadG = nullptr;                 // holds the two panels
    QPushButton* Bloq = nullptr;             // lock banner

    // ---- Screen state --------------------------------------------------------
    // 0, 1: team grid of panel 0, 1; 2, 3: player grid of panel 0, 1.
    int GrilleEnCours = 2;
    std::array<qint16, 2> GroupePanneau{};
    std::array<qint16, 2> NumeroEquipePanneau{};
    std::array<qint16, 2> PositionEquipePanneau{};
    std::array<bool, 2> AffichageComplet{};
    bool ToucheIgnoree = false;

    // ---- The window ------------------------------------------------------------
    void Form_Load();
    // Every time the window becomes active: what other windows saved since
    // the window read the teams and players, card totals from the players,
    // lock state.
    void Form_Activate();
    // The team lists and both panels' players read again, each panel on
    // its team, the active cells and the rows in view kept.
    void rafraichir();
    void Activer(int n);
    void TOTALj(int) {}
    // One tick of the blinking frame.
    void minu_Timer();
    // A button of the bar, as pressed with any mouse button.
    void bt_MouseDown(int Index);
    void BTHB_Click(int i);
    void XpT_Click(int i);
    void colonnesJoueurs(int i);
    static void figerHauteur(Grille& g);
    void Chp_MouseUp(int i);
    void OpC_Click(int i);
    void ChkCl_Click();

    // ---- Team grids ------------------------------------------------------------
    void agencGL(int panneau, bool premiereVue);
    void InscrE();
    bool LesNum(int panneau, int ligne);
    void totalc(int panneau);
    // The change of a team cell: only that field of the team's record.
    void GL_Change(int panneau, int colonne, int ligne);

    // ---- Player grids ----------------------------------------------------------
    void Inscr(int panneau);
    void EnregistrerJoueursEquipe(int panneau);
    void SelectionnerEquipe(int panneau, QString& nom);
    // The row of team `numero` (else of `nom`) becomes the panel's team,
    // the active column kept.
    void SelectionnerNumero(int panneau, qint16 numero, const QString& nom);
    // The change of a player cell: limits, duplicate names, then saved.
    void G1_Change(int panneau, int colonne, int ligne);

    // The team chosen in a panel: the name of the selected row of its team
    // list, empty when none is.
    QString EquipeChoisie(int panneau) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void avantDeRendreLaPhase() override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construire();
    QWidget* construirePanneau(int i);
    void brancherGrilleEquipes(int i);
    void brancherGrilleJoueurs(int i);
    void placerCadre();
    void colorerCadre(qint32 couleur);
    void ajouterUn(int sens);
    void action(int Index, int c0, int r0, int k, const QString& T);
    void rechercher(int k);
    void insererLigne(int k, int r0);
    void supprimerLigne(int k, int c0, int r0);
    void ficheClub(int r0);
    void ouvrirPourEquipe(const QString& ecran);
    void ecrireOption(int slot, qint16 valeur);
    void rafraichirLigneEquipe(int panneau, int ligne);
    void choisirLigneEquipe(int panneau, int colonne, int ligne);
    bool ctrlClicEquipes(int panneau, int bouton, const QPoint& pos);
    bool ctrlClicJoueurs(int panneau, int bouton, const QPoint& pos);
    QString valeurEnregistree(int panneau, int colonne, int ligne) const;
    // The player cells of a panel into the records: names, counters, licences.
    void versEnregistrements(int panneau, JoueursEquipe& j1, JoueursEquipe2& j2) const;
    // Refills first when other windows saved teams or players since.
    void rafraichirSiNouvelles();
    // The player grid shows again what the records hold, its active cell
    // and the rows in view kept.
    void reafficherJoueurs(int panneau);
    int ligneChoisie(int panneau) const;
    Grille* grille(int n) const;
    template <class F> void garder(F&& etape);

    bool m_charge = false;
    bool m_remplissage = false;
    // The teams' and players' files as the window last read them.
    DonneesVues m_vues{Donnees::Equipes, Donnees::Joueurs};
    // Each panel's player records as its grid shows them.
    std::array<JoueursEquipe, 2> m_charge1{};
    std::array<JoueursEquipe2, 2> m_charge2{};
};

// Shows the entry screen modally over `parent`, on the two teams of
// EquipesDuMatch.
void AfficherButeurs2(QWidget* parent);
