#pragma once

// "Composition des équipes": the line-up and the events of each player for
// every match of one team, saved as typed into the team's line-up files;
// the squad list to drag players from, the copy and swap of two matches'
// line-ups, the printable match sheet, the player statistics over every
// match, and the transfer of the totals into the squad ("Saisies
// diverses").
//
// Other windows save the same teams, matches and players: when the window
// is active again, or before a command, it shows what the disk holds if
// that changed (its team found by its number: a renamed team is still its
// team); a save of the line-up writes only the cells its user changed, into
// the records as the disk holds them then.

#include "core/DonneesModifiees.h"
#include "engine/Compositions.h"

#include <QDialog>

#include <array>
#include <exception>

class Grille;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class Evenements : public QDialog
{
    Q_OBJECT

public:
    explicit Evenements(QWidget* parent = nullptr);
    ~Evenements() override;

    // ---- Controls, under the names the program gives them -----------------
    QComboBox* Lc = nullptr;                   // the team
    Grille* Gm = nullptr;                      // the team's matches: A, B, phase, record
    std::array<QLabel*, 2> Lb{};               // teams and score; date and time
    Grille* Gj = nullptr;                      // coach and officials
    Grille* G1 = nullptr;                      // the line-up: 60 slots, 15 columns
    std::array<QPushButton*, 22> bt{};         // the buttons (toolbar and panels)
    QPushButton* Bloq = nullptr;               // lock banner
    QPushButton* BTF = nullptr;                // full or normal width of G1
    // The squad panel.
    QFrame* cad = nullptr;
    QListWidget* l = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* xpButton1 = nullptr;
    // The copy panel.
    QFrame* CadI = nullptr;
    QLabel* CadICaption = nullptr;
    std::array<QRadioButton*, 2> Op{};         // 0 "Permuter", 1 "Copier "
    std::array<QCheckBox*, 2> chkTr{};         // names set, events set
    std::array<QComboBox*, 2> cb{};            // 0 the target match, 1 the source match
    std::array<QLabel*, 2> Lab{};
    QLabel* LbC = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BtClose = nullptr;
    // The match sheet.
    QFrame* CadFm = nullptr;
    Grille* GFM = nullptr;
    QCheckBox* Chk = nullptr;                  // "Zone de texte libre"
    // The statistics.
    QFrame* CadS = nullptr;
    Grille* GS = nullptr;
    std::array<QRadioButton*, 2> OpS{};        // 0 "Linéaire", 1 "Condensé"
    QHBoxLayout* m_optionsS = nullptr;         // the row of OpS

    // ---- Screen state --------------------------------------------------------
    int PhaseAvantOuverture = 1;
    bool VueTotale = false;
    // The team's matches, row r of Gm being entry r - 1.
    QVector<MatchEquipe> Matchs;

    // ---- The window ----------------------------------------------------------
    void Form_Load();
    void ChoisirEquipe();
    void Lc_Click();
    // What other windows saved since the window read it: the team list,
    // the matches, the line-up shown and the squad, read again, the team,
    // the match, the active cell and the rows in view kept.
    void rafraichir();
    void Entraineurs();
    void ListerJoueursEquipe();
    void voir(bool statistiques);
    void bt_Click(int Index);

    // ---- Line-up files -------------------------------------------------------
    void LesMatchs();
    void Inscr(int n);
    void Puter();
    void InscrGJ(int r);
    // The active row of Gm becomes r and its match is shown.
    void ChoisirMatch(int r);

    // ---- Entry grid ----------------------------------------------------------
    void G1_Change(int colonne, int ligne);
    // Ctrl + a mouse button released over a cell.
    void G1_CtrlClic(int bouton, int colonne, int ligne);
    // Right click on a name: the captain of the match shown.
    void G1_Capitaine(int ligne);
    // Delete outside edit mode: the selection cut, then saved.
    void G1_Supprimer();
    // The selected players of the squad list dropped from the active row on.
    void DeposerJoueurs();
    void Gj_Change(int colonne, int ligne);

    // ---- Copy and swap --------------------------------------------------------
    void InscrTrans();
    void Modif();

    // ---- Transfer into the squad ----------------------------------------------
    QString QuestionTransfert() const;
    void transfe();

    // ---- Match sheet -------------------------------------------------------------
    void InscrFm();
    void Chk_MouseUp();

    // ---- Statistics -----------------------------------------------------------------
    void stats();
    void totalite();
    void calcul();
    void OpS_Click(int Index);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construire();
    void construireGrilles();
    void construirePanneaux();
    void brancher();
    void afficherTable(const TableComposition& t);
    TableComposition lireTable() const;
    void remplirStatistiques(const QVector<LigneStatistique>& lignes, bool condense);
    bool fermerPanneau();
    void terminer();
    void centrerGS();
    void placerOptionsS();
    // Record n shown again, the active cell and the rows in view kept.
    void reafficher(int n);
    void echecEnregistrement(const std::exception& e, int n);
    template <class F> void garder(F&& etape);
    // Refills first when other windows saved what the window shows.
    void rafraichirSiNouvelles();
    // The squad list of the team, the players selected kept.
    void relisterJoueurs();
    // The squad of the current team into the list, the players named in
    // `choisis` selected.
    void remplirListeJoueurs(const QStringList& choisis);

    bool m_charge = false;
    bool m_termine = false;
    bool m_coupe = false;
    bool m_statsCondensees = false;
    // The line-up shown as the grid showed it when read (record
    // m_compositionLue), what a save compares the grid with.
    TableComposition m_compositionLue;
    int m_numeroLu = 0;
    DonneesVues m_vues{Donnees::Equipes, Donnees::Matchs, Donnees::Joueurs, Donnees::Compositions};
};

// Shows the line-up window modally over `parent`, on NomEquipeCourante and
// the match EquipesDuMatch names.
void AfficherEvenements(QWidget* parent);
