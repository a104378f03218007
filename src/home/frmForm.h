#pragma once

// The start window of the program: the competitions of one folder, opened
// as soon as one is selected; the lock of the selected competition; the
// club name; the main buttons; the file operations panel `CadCop` (copy,
// move, rename, duplicate, delete a competition folder); the shut-down of
// the whole program when the window closes.
//
// Other screens drive it through DirChange, dirdirs_Change, fichier_Click
// and read its lists `fichier` and `dirdirs`. While a new competition is
// being finished or the modification screen is open, ChargementSuspendu
// keeps a selection from opening the competition.

#include <QFrame>
#include <QListWidget>
#include <QString>
#include <QWidget>

#include <array>

class AssistantCreation;
class ListeDossiers;
class ListeLecteurs;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The number of competitions the main window lists.
inline qint16 NbCompetitionsListe = 0;
// True while a selection in the list must not open the competition.
inline bool ChargementSuspendu = false;

// The list of competitions: a click opens the entry clicked, also when it
// is the one already selected; a double click and Enter act as "Ouvrir".
class ListeCompetitions : public QListWidget
{
    Q_OBJECT

public:
    using QListWidget::QListWidget;

signals:
    void cliqueSurLaSelection();   // a click on the entry already selected
    void relache();                // a mouse button released over the list
    void ouvrir();                 // double click or Enter

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_memeEntree = false;
};

class frmForm : public QWidget
{
    Q_OBJECT

public:
    explicit frmForm(QWidget* parent = nullptr);
    ~frmForm() override;

    // ---- Public procedures used by other screens -----------------------------
    // Lists the competitions of the folder list's folder.
    void DirChange();
    // The change of the folder list.
    void dirdirs_Change();
    // The selection of the current entry of `fichier`.
    void fichier_Click();
    // Selects entry i of `fichier` and runs the selection handling once,
    // also when the entry was already selected.
    void SelectionnerCompetition(int i);
    // The window shows the open competition (DossierCompetition), whatever
    // changed it: its entry selected in the list (nothing is opened), its
    // name, its lock in the banner and the lock box. Every road that changes
    // the open competition ends here, so that the window's commands act on
    // the competition it shows. Other screens call it by name.
    Q_INVOKABLE void MontrerCompetitionOuverte();
    // The return to the window: selects again, by name, the competition that
    // is open, which reopens it. Screens opened from this window call it
    // through RetourFrmForm when they close.
    void Form_Activate();
    // The main buttons: 0 "Créer", 1 "Ouvrir", 2 "Aide", 3 "Gérer",
    // 4 "Modifier", 5 "Les Clubs".
    void bt_Click(int Index);
    // Sets the file operations panel up for the chosen operation.
    void Permi();

    // ---- File operations panel ---------------------------------------------------
    void OpS_Click(int Index);
    void Lect_Change(int Index);
    void Repe_Click(int Index);
    void Repe_Change(int Index);
    void LbCh_Change();
    void xpb_Click();

    // How many times the window has opened a competition (for the tests:
    // each user action opens at most once).
    int nombreOuvertures() const { return m_ouvertures; }

public slots:
    // "Créer": starts the creation wizard.
    void DemarrerCreation();

public:
    // ---- Controls -------------------------------------------------------------
    std::array<QFrame*, 2> CadR{};          // 0 the main panel; 1 the team entry (creation)
    QFrame* cadB = nullptr;                 // the button bar
    ListeLecteurs* drvdrives = nullptr;     // places
    ListeDossiers* dirdirs = nullptr;       // folders
    ListeCompetitions* fichier = nullptr;   // competitions
    QLineEdit* TxS = nullptr;
    QLabel* LbTi = nullptr;
    std::array<QPushButton*, 6> bt{};
    QPushButton* Bloq = nullptr;
    QCheckBox* ChkBloq = nullptr;
    QLabel* logo = nullptr;
    QLabel* Lb = nullptr;
    QLabel* Averti = nullptr;
    std::array<QLabel*, 2> LbC{};
    std::array<QAbstractButton*, 3> Btim{};   // close pictures: 0 main panel, 2 file operations

    // The creation wizard, shown over the list of competitions; its panels
    // are the pages of one widget, which places itself in the window.
    AssistantCreation* Assistant = nullptr;
    QWidget* cadcr = nullptr;
    QWidget* CadT = nullptr;
    QWidget* CadCREAT = nullptr;

    // File operations panel.
    QFrame* CadCop = nullptr;
    std::array<QRadioButton*, 5> OpS{};
    std::array<ListeLecteurs*, 2> Lect{};
    std::array<ListeDossiers*, 2> Repe{};
    std::array<QLabel*, 6> Label2{};
    QLineEdit* LbCh = nullptr;
    QLabel* Lbn = nullptr;
    QLabel* LbS = nullptr;
    std::array<QLabel*, 2> lbv{};
    std::array<QLabel*, 2> lbvv{};
    QPushButton* xpb = nullptr;
    QPushButton* Blocage = nullptr;
    QPushButton* XpC = nullptr;

    // ---- Window variables ----------------------------------------------------------
    bool Chargement = false;
    QString DossierDepart;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void construire();
    void construireGestion();
    void construireCreation();
    QAbstractButton* boutonFermer(QWidget* panneau, int index);
    QPushButton* bandeauVerrou(QWidget* panneau, const QString& nom);
    void Form_Load();
    void placer();
    void ecrirePreferences();
    void afficherVerrou(bool verrouille);
    void ChkBloq_MouseUp();
    // The notice of a competition that can only be read, for a command
    // that would change it.
    void refusLectureSeule();
    static QString tenueAilleurs(const QString& detail);
    void Bloq_Click();
    void touche(QKeyEvent* e);
    void reinitialiserParametres();
    void logo_MouseUp();
    void fermer();
    void masquerCadcr();
    void ouvrirCompetitionSelectionnee();
    bool selectionValable() const;
    // Whether `nom` (an entry of the list) is the competition open now.
    static bool estCompetitionOuverte(const QString& nom);
    // Before the open competition changes, or before a screen of this window
    // works on it: its windows close, each through its own closing (the
    // grid, the windows it left open, the stopwatch...). False when one of
    // them stays open: then nothing may change. With `autre`, another
    // competition is about to be opened, and the grid's closing does not
    // open this one again on its way out.
    bool laisserCompetition(bool autre);
    // The entry of the competition open now selected again, without opening
    // it (a change of competition refused).
    void reselectionnerCompetitionOuverte();
    int operation() const;
    QString nomOperation() const;
    QString cheminOrigine() const;
    bool origineEstCompetition() const;
    bool destinationEstCompetition() const;
    void marquer(int k, bool valable);
    void ouvrirGestion();
    void afficherBientot(const QString& quoi);
    // The list read again after an operation, and a competition selected
    // (so opened): the one at `destination` when the list holds it, else
    // the one open before, else the first.
    void rafraichirApresOperation(const QString& destination);
    void AfficherJx();

    bool m_fermee = false;
    int m_ouvertures = 0;
    bool m_sansSelection = false;
    // The last change of folder was refused (a window of the competition
    // stayed open).
    bool m_dossierRefuse = false;
    struct ToucheVue
    {
        const QEvent* evenement = nullptr;
        int touche = 0;
        Qt::KeyboardModifiers modificateurs;
        bool operator==(const ToucheVue&) const = default;
    };
    ToucheVue m_toucheVue;
};

// The main window (made on first use).
frmForm& LeFrmForm();
// The main window when it exists.
frmForm* FrmFormExistant();

// Shows the main window again after a screen opened from it closed, and
// runs its return (Form_Activate). Nothing while the program shuts down.
void RetourFrmForm();
// True once the shut-down has started.
bool FermetureEnCours();
