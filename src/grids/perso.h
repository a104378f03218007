#pragma once

// "Ordre des matchs   (Phase préliminaire)" (screen "perso", modeless):
// every match of every group of the preliminary phase in one grid. The
// user orders the rows, types results and officials, takes team names from
// the team list, shapes the grid and keeps it ("GPerso.SS7"); saving writes
// the k-th row of each group into that group's record k. "Auto" lays the
// pairings out again from the schedule tables. A clock floats beside it.

#include "core/DonneesModifiees.h"
#include "grids/MatchsPerso.h"

#include <QByteArray>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>

class Grille;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

class perso : public QWidget
{
    Q_OBJECT
public:
    explicit perso(QWidget* parent = nullptr);   // Form_Load
    ~perso() override;

    // ---- Controls ---------------------------------------------------------
    Grille* G1 = nullptr;
    std::array<QPushButton*, 15> bt{};        // the toolbar
    QPushButton* xpButton1 = nullptr;         // "Auto"
    std::array<QPushButton*, 2> Bloq{};       // lock banners: 0 options panel, 1 toolbar
    QFrame* cad = nullptr;                    // options panel
    QCheckBox* ChkV = nullptr;
    QCheckBox* ChkSI = nullptr;
    QCheckBox* ChkHC = nullptr;
    QCheckBox* Chkb = nullptr;
    QCheckBox* ChkT = nullptr;
    QCheckBox* Chk = nullptr;
    std::array<QRadioButton*, 4> Op{};
    QLabel* Picture1 = nullptr;
    QLabel* CoulF = nullptr;
    QLabel* lbcoulF = nullptr;
    QLabel* CoulT = nullptr;
    QLabel* LbcoulT = nullptr;
    std::array<QPushButton*, 9> BtC{};
    QPushButton* BtClose = nullptr;
    QFrame* cad1 = nullptr;                   // team-list panel
    QListWidget* Lc = nullptr;
    QPushButton* Tota = nullptr;
    QPushButton* xpButton2 = nullptr;
    QLabel* Heure = nullptr;                  // the clock
    QTimer* Timer1 = nullptr;
    QLabel* Att = nullptr;                    // "Mise à jour en cours...."

    // ---- State --------------------------------------------------------------
    bool Modifie = false;
    int GroupeSauve = 0;
    QString EquipeSauvee;
    bool GrilleNeuve = false;
    bool LignesFiltrees = false;
    QVector<qint32> CouleursLigne;
    int LigneSource = 0;
    int ColonneSource = 0;
    QString TexteSource;
    QString EtiquetteSource;
    bool GlisserLigne = false;
    bool GlissementEnCours = false;
    bool ApresCtrlR = false;
    int SensTriEntete = 0;
    // F8: the group-number questions and sort warnings are skipped until
    // the program ends.
    static inline bool SansControleGroupe = false;
    // The grid's pointer: 0 the hand (drag and drop on), 1 the normal one,
    // 2 the arrow over cells that cannot be dragged.
    int StylePointeur = 1;
    // Tests run a drag in place of the blocking one.
    std::function<void(QWidget* source)> LancerGlisser;

    // ---- Procedures -----------------------------------------------------------
    void centr();
    void inscr2();
    void ConFoP();
    void Inscr();
    void Puter();
    // False when the changes were to be saved and could not be: the grid
    // keeps them, still marked changed, and the command that asked stops.
    bool Verif(int effacer);
    // What other windows saved since the grid was filled (teams renamed or
    // moved, matches saved): the rows filled again around the changes not
    // saved (SuivreNouvellesAutourDesSaisies), their order and the active
    // cell kept; the grid loaded again after teams changed. Run at each
    // return to the window.
    void suivreNouvelles();
    void verrou();
    void coulo();
    void VeriValidNuls(int col);
    void sortie();
    void rempl();
    void Charger();                      // the loading, run again on a refresh
    void BarreOutils(int Index);         // bt(Index) click
    void BtC_Click(int Index);
    void ReagencerRencontres();          // xpButton1 click

    // ---- Grid handlers (public for the tests that drive them by cell) ---------
    void G1_Change(int col, int ligne);
    void G1_KeyPress(int& car);
    void G1_KeyDown(int& code, int shift);
    void G1_LeaveCell(int col, int ligne, int nouvelleCol, int nouvelleLigne);
    void G1_DblClick(int col, int ligne);
    void G1_MouseDown(int bouton, int shift, const QPoint& pos);
    void G1_MouseMove(int bouton, int shift, const QPoint& pos);
    void G1_MouseUp(int bouton, int shift, const QPoint& pos);
    void G1_DragOver(QWidget* source, const QPoint& pos);
    void G1_DragDrop(QWidget* source, const QPoint& pos);
    void G1_RightClick(int col, int ligne);
    void Lc_MouseDown(int bouton, int shift);

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construire();
    void brancher();
    bool chargerGrille(const QString& nom);
    void montrerHorloge();
    void placerHorloge();
    void ecrireParametres();
    void ecrireParametresGeneraux();
    void appliquerPointeur();
    void ChkV_MouseUp();
    void ChkSI_MouseUp();
    void ChkHC_MouseUp();
    void Chkb_MouseUp();
    void Chk_MouseUp();
    void Op_MouseUp(int Index);
    void Couleur_MouseUp(bool fond);
    void Heure_MouseDown(QMouseEvent* e);
    void Heure_MouseMove(QMouseEvent* e);
    void Heure_MouseUp(QMouseEvent* e);
    void formatDeLaCellule(int col, int ligne);
    void lancerGlisser(QWidget* source);
    bool questionGroupe(const QString& texte, int groupeDe, int groupeVers);
    void Tri(int col);

    bool m_remplissage = false;
    bool m_parSouris = false;            // the option box was toggled with the mouse
    bool m_rechercheFaite = false;       // the right press searched: no sort on its click
    QWidget* m_glissementPret = nullptr;
    QPoint m_pressionGlisser;
    bool m_chargement = false;
    bool m_dansTouche = false;           // a score key is being handled
    // The save question; true when the changes are saved or given up,
    // false when they were to be saved and could not be.
    bool demanderEnregistrement();
    // The user comes back from another screen of the program: what other
    // windows saved meanwhile (teams renamed or moved, matches saved).
    void retourDUnAutreEcran();
    // The rows filled again from the disk with the values typed here and
    // not saved kept over it (RafraichirAutourDesSaisiesPerso); the grid
    // as it was when they touch what another window saved or a match gone.
    RepriseSaisies reprendreAutourDesSaisies();
    // What the grid last said of matches gone.
    QString m_disparitionsDites;
    // What the rows were filled with (see FichesChargeesPerso), taken by
    // every fill (`aJour`: the grid shows what the disk holds now) and
    // after each save.
    void retenirFiches(bool aJour);
    DonneesVues m_vues{Donnees::Matchs};
    FichesPerso m_fichesChargees;
    // The groups' match files when the grid was last filled or saved while
    // up to date (see OctetsGroupesPerso); none when it may show less than
    // the disk holds.
    std::optional<QByteArray> m_octetsCharges;
};

// Shows the window modeless beside `appelant` (one instance).
void AfficherPerso(QWidget* appelant);
// The window when it exists.
perso* PersoExistant();
