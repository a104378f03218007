#pragma once

// The stopwatch window `Chrono`: a small frameless window kept above every
// screen while a match is timed. It shows the timing engine (MoteurChrono):
// the playing time, the total time, the countdown of a set duration, the
// stoppages and their log; it holds the settings (Chrono.XKV), the four
// formats (normal, options, stoppage detail, compact), the end-of-time
// sound and its modes. One window for the whole program: it is made on
// first use (LeChrono, platform/Fenetres.h) and, once loaded, the Pause
// key and Ctrl+F10, F11, F12 reach it from every screen. Hidden by the
// Pause key, it goes on timing.

#include "live/MoteurChrono.h"
#include "platform/Fenetres.h"

#include <QWidget>

#include <array>

class Grille;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class Chrono : public QWidget, public Chronometre
{
    Q_OBJECT

public:
    // The formats of the window.
    enum class Format { Normal, Options, Arrets, Compact };

    explicit Chrono(HorlogeMs horloge = HorlogeSysteme(), QWidget* parent = nullptr);
    ~Chrono() override;

    // ---- Chronometre (the shared helpers and the scoreboard) -------------
    QWidget* fenetre() override { return this; }
    QPoint positionEnregistree() const override;
    bool btVisible() const override;
    void cmdStartStop_Click() override;
    void cmdReset_Click() override;
    void Bt_Click() override;

    // The timing engine, for the scoreboard to observe and to read.
    MoteurChrono& moteur() { return *m_moteur; }

    // ---- Public operations of the window --------------------------------
    void Form_Load();
    // Shows the window at its saved place, on top, without taking the focus.
    void montrer();
    void Ajust();
    void FaireLesSons();
    void FormatSec();
    void LaDuree();
    void Visu(bool actif);
    // The file name of a path: after the last "/" or "\", empty when there
    // is neither; the path loses its trailing blanks.
    static QString FichCourt(QString& chemin);
    Format format() const;
    // The sound actually played for a path: the file itself, or the sound
    // shipped with the program for the default one when the file is gone.
    static QString CheminSonJouable(const QString& chemin);

    // ---- Handlers, public for the tests' sake ---------------------------------
    void cmdExit_Click();
    void LbnA_MouseUp();
    void xpb_MouseDown(Qt::MouseButton bouton, int shift);
    void Btim_MouseDown();
    void Opf_Click(int Index);
    void OpS_Click(int Index);
    void OpB_Click(int Index);
    void ChoixSon_Click();
    void TestSon_MouseDown();
    void LbSon_RightUp();
    void Timer1_Timer();
    void Aid_Click();
    void Permuter();   // right-button release on lblElapsed or LbREb

    // ---- Controls -----------------------------------------------------------
    QPushButton* cmdStartStop = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* Aid = nullptr;
    QPushButton* bt = nullptr;
    QPushButton* Btim = nullptr;
    QPushButton* xpb = nullptr;
    QPushButton* BtI = nullptr;
    std::array<QLabel*, 2> Lab{};
    QLabel* Label1 = nullptr;
    QLabel* lblElapsed = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* LbREb = nullptr;
    QLabel* Moins = nullptr;
    QLabel* LbArretdejeu = nullptr;
    QLabel* LbnA = nullptr;
    QLabel* LbDu = nullptr;
    QCheckBox* ChkH = nullptr;
    QCheckBox* ChkS = nullptr;
    QCheckBox* ChkCent = nullptr;
    QCheckBox* ChkTot = nullptr;
    QCheckBox* ChkTF = nullptr;
    QLabel* lb1 = nullptr;
    QLabel* lb2 = nullptr;
    QLabel* lbBo = nullptr;
    QLabel* LbSC = nullptr;
    QLabel* LbSon = nullptr;
    std::array<QRadioButton*, 2> Opf{};
    std::array<QRadioButton*, 2> OpS{};
    std::array<QRadioButton*, 3> OpB{};
    QLineEdit* NbSec = nullptr;
    QPushButton* ChoixSon = nullptr;
    QPushButton* TestSon = nullptr;
    Grille* G1 = nullptr;          // the set duration
    QLineEdit* Duree = nullptr;    // its masked cell (row 1, column 2)
    Grille* GAr = nullptr;         // the stoppage log
    QTimer* Timer1 = nullptr;      // the end of the sound in mode 2

    bool SonEnCours = false;
    QString SonCourant;
    qint32 CompteurSon = 0;

signals:
    // The sound-stop button `bt` shows or hides (the scoreboard's follows).
    void btVisibleChange(bool visible);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int tx(double twips) const;
    int ty(double twips) const;
    void placer(QWidget* w, int gauche, int haut, int largeur, int hauteur);
    void construire();
    void brancher();
    void redimensionner(int largeurTwips, int hauteurTwips);
    void afficherMoteur();
    void afficherEtat();
    void afficherJournal();
    void placerDroite(QWidget* w);
    void montrerBt(bool oui);
    void arreterSon();
    // Writes the settings; a failure is reported and the work goes on.
    // Settings that could not be read are not written (that was said).
    void ecrireReglages();
    void ecrireParametres();
    void Duree_Change();
    void finDeplacement(QWidget* poignee);

    MoteurChrono* m_moteur;
    bool m_test = false;            // the test button is on
    bool m_deplacement = false;     // a move of the window by a handle
    bool m_fermetureFaite = false;
    bool m_reglagesIllisibles = false;   // Chrono.XKV could not be read: defaults in memory
};

// Installs the stopwatch: the screen "Chrono" that the match grid's
// command opens, and the window the stopwatch keys reach.
// The clock is the program's unless another is given (tests).
void InstallerChronometre(HorlogeMs horloge = HorlogeSysteme());
// The stopwatch window, made and loaded when needed (ChronoCharge set).
Chrono& LeChronometre();
// The stopwatch window if it is loaded.
Chrono* ChronometreExistant();
// The stoppage log handed over to the print window.
void ImprimerArrets(Grille* journal, QWidget* appelant);
