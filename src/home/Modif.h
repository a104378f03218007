#pragma once

// The modification screen "Modifier une compétition": the teams of the
// preliminary phase as a grid, one column a group, one row a place in the
// group. The user adds, inserts and deletes groups, adds and deletes teams,
// renames them, moves them between groups by drag and drop, sorts a group,
// and chooses another mode and one or two legs; "Appliquer les
// modifications" checks the grid and rebuilds the competition from it.
//
// While the screen is open a copy of the competition's folder lies in a
// hidden work folder of the folder of competitions, its own for this
// competition; applying turns it into a named safety copy (a competition of
// its own) before anything is rebuilt, and closing the screen deletes what
// is left of it. The competition is rebuilt aside and takes the old one's
// place only once complete (see home/Competitions.h).
//
// Each team cell carries, as its hidden tag, where the team was when the
// screen read the files (group, record and team number): a rename is written
// to that team whatever place it holds in the grid, and a rebuild carries
// each team's players over by that number.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class Grille;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
struct CompetitionEnCreation;

class Modif : public QDialog
{
    Q_OBJECT

public:
    explicit Modif(QWidget* parent = nullptr);
    ~Modif() override;

    // The opening: the competition's files closed, its folder copied into
    // the scratch copy, its settings read and the grid filled. False when the
    // competition could not be read: the screen is then not to be shown
    // (Fermeture has removed the copy).
    bool Form_Load();

    // ---- Public procedures -------------------------------------------------------
    // Reads the competition's settings again (as its opening does). False
    // when it could not be read or a repair question was cancelled.
    bool Ouvrir();
    // Fills the grid from the team files.
    void Config();
    // Column headers and widths; the grid is marked as changed.
    void InscrGR();
    // Rebuilds the action list for column c.
    void rempl_L(qint32 c);
    // Drops the rows left wholly empty, then checks the grid: the same
    // number of teams in every column, no empty cell among a group's teams,
    // 3 to 24 teams a group and at most 150 in all. True when it passed
    // (a box has said why otherwise).
    bool Verif();
    // The rebuild from the grid: the name of the safety copy asked, the
    // copy put in place, then the groups, the players and the rest. True
    // when the competition was rebuilt; false when the user gave up or the
    // safety copy could not be made (nothing was changed).
    bool CreerN();
    // Finishes the application once the rebuilt competition is in place:
    // the safety copy listed, the closing message and the competition
    // selected again in the main window. Failures of the steps before are
    // passed in `echecs` and reported.
    void CreationFinale(const CompetitionEnCreation& c, QStringList echecs);
    // "Appliquer les modifications": Verif then CreerN. True when applied.
    bool Appliquer();
    // The closing steps after the saving question: the competition selected
    // again in the main window, the scratch copy deleted, the player files reopened.
    void Fermeture();

    // ---- Handlers --------------------------------------------------------------------
    void bt_Click(int Index);
    void cmd_Click();
    void BtClose_Click();
    void OpR_Click(int Index);
    void cb_Click();
    void permut_Click();
    void G1_Change(int Col, int Row);
    void G1_KeyDown(int& KeyCode, int Shift);
    void G1_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    void G1_MouseDown(int Button, int Shift, const QPoint& pos);
    void G1_MouseMove(int Button, int Shift, const QPoint& pos);
    void G1_MouseUp(int Button, int Shift, const QPoint& pos);
    void G1_DragOver(QWidget* Source, const QPoint& pos, int State);
    void G1_DragDrop(QWidget* Source, const QPoint& pos);
    void G1_BeforeUserSort(int Col, bool& Cancel);

    // ---- Controls ---------------------------------------------------------------------
    Grille* G1 = nullptr;
    QFrame* cad = nullptr;            // "Que voulez-vous faire ?"
    QListWidget* l = nullptr;         // the actions
    std::array<QPushButton*, 6> bt{}; // 0 apply, 1 cancel, 2 sort, 3 help, 4 the panel's "Appliquer", 5 "Options"
    QPushButton* cmd = nullptr;       // the panel's help
    QAbstractButton* BtClose = nullptr;
    QComboBox* cb = nullptr;          // the seven modes
    QGroupBox* FrOpR = nullptr;
    std::array<QRadioButton*, 2> OpR{};
    QCheckBox* permut = nullptr;
    QLabel* Lb = nullptr;
    QLabel* LbAttention = nullptr;
    QLabel* LbMode = nullptr;
    QLabel* LbCad = nullptr;
    QFrame* Barre = nullptr;

    // ---- Screen variables -------------------------------------------------------------
    QString DossierOrigine;           // the competition's folder, with a closing "/"
    int NbGroupesInitial = 0;
    int ModeInitial = 0;              // index in cb
    int LigneDepart = 0;
    int ColonneDepart = 0;
    QString TexteDepart;
    QString TexteCible;
    bool ChangeMade = false;          // the grid is marked as changed

    // Starts the drag of the grid once a team cell was pressed and the mouse
    // moved; the windowing system's drag by default (it returns once the team
    // is dropped). Tests put the user's drop in its place.
    std::function<void()> LancerGlisser;

    // The folder of the backup copy, and whether its copy is complete (the
    // modification can be applied only then).
    QString CheminTmpSauv() const;
    bool CopieComplete() const { return m_copieComplete; }
    // The safety copy made by the last application ("" before).
    QString CopieSecurite() const { return m_copieSecurite; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Equipe
    {
        int groupe = 0;          // where the team was read
        int enregistrement = 0;
        int numero = 0;          // its team number then
    };
    static QString tagEquipe(const Equipe& e);
    std::optional<Equipe> equipeDe(int col, int ligne) const;

    void construire();
    void construireCad();
    void placer();
    void copierDossier();
    void refuserLectureSeule(const QString& raison);
    void supprimerEquipe();
    void deplacerColonne(int de, int vers);
    void largeurs();
    void ajusterAffichage();
    bool nomDejaPris(const QString& nom, int col, int ligne) const;
    bool demanderNomCopie(QString& dossier);
    bool poserCopieSecurite(const QString& dossier);
    void reconstruireJoueurs(const QString& dossier, const QVector<Equipe>& anciennes, const QStringList& noms, int R,
                             QStringList& echecs);
    // The points record with the mode chosen, the arrangement, bonus and
    // option files and the final phases of the competition rebuilt in
    // c.chemin.
    void ecrireFinModification(const CompetitionEnCreation& c, QStringList& echecs);
    // The shared state back on the competition modified, opened again.
    void remettreCompetition();
    void selectionnerDansAccueil();

    QString m_chemin;                 // the competition's folder
    bool m_copieComplete = false;
    bool m_reconstruite = false;
    QString m_copieSecurite;
    QPoint m_pression{-1, -1};        // the team cell pressed, until a drag starts
    QPoint m_pressionPixels;
    int m_colonnePressee = 0;         // the header pressed while columns may move
};

// The main window's "Modifier": the modification screen, modal, on the
// selected competition.
void AfficherModif(QWidget* parent);
