#pragma once

// The match sheets of the referees ("FMat"): a free-form sheet loaded from
// a template of "Fichiers Communs/Grilles", filled by dragging a match of
// the competition's match list onto it, printed or previewed with print
// record 35. Templates are saved, renamed, deleted and locked from here.
// Nothing is ever written to the competition's files.
//
// Cell tags steer the sheet: a tag beginning with "E" marks a data cell
// (emptied by "Effacer"), a label tagged "DROP_1" or "DROP_2" sends a
// dropped match to the team cell below it, a cell tagged "E-DROP_1" or
// "E-DROP_2" takes it (team I, team II); any other cell takes nothing.

#include <QDialog>

#include <array>
#include <functional>

class Grille;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

// The name of the default template, always written from the built-in sheet.
inline constexpr char NomModeleDefaut[] = "Defaut_modele_arbitre";

// The built-in sheet: four blocks of one match each, 11 columns by 35 rows.
void FeuilleParDefaut(Grille& g);

class FMat : public QDialog
{
    Q_OBJECT
public:
    explicit FMat(QWidget* parent = nullptr);
    ~FMat() override;

    void Form_Load();

    // The name with ".SS7" added or removed.
    static QString Extens(const QString& nom, bool ajouter);
    // The shown template's file is locked.
    bool Protege() const;
    void Mess_Verrou(const QString& action);
    void Rempl_CBM();
    void Remplir();
    void ListeDesMatchs();

    void CbM_Click();
    void Cbgr_Click();
    void bt_Click(int Index);
    void BtC_MouseDown(int Index, int Shift);
    void xpButton2_Click();
    // The press on the match list that starts a drag of its row.
    void l_MouseDown(int Button, int Shift, const QPoint& pos);
    void G1_DragOver(QWidget* Source, const QPoint& pos, int State);
    void G1_DragDrop(QWidget* Source, const QPoint& pos);

    // ---- Controls -----------------------------------------------------------
    Grille* G1;
    QComboBox* CbM;
    std::array<QToolButton*, 11> bt{};
    std::array<QToolButton*, 9> BtC{};      // index 5 does not exist
    QToolButton* xpButton2;
    QFrame* Blo;
    QFrame* CadJ;
    QLabel* Lab;
    QLabel* Lab2;
    QComboBox* Cbgr;
    QComboBox* CbN;
    Grille* l;
    QCheckBox* ChkDat;
    QCheckBox* ChkHor;
    QCheckBox* ChKL;
    QPushButton* BtClose;

    // ---- State ----------------------------------------------------------------
    int GroupeOuverture = 0;
    int LigneGlissee = 0;
    QString DossierGrilles;
    QString ModeleCourant;

    // Starts the drag of the match list (a test drives the drop itself).
    std::function<void(QWidget* source)> LancerGlisser;

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void construire();
    void chargerModele(const QString& chemin);
    void chargerDefaut();
    void montrerVerrou();
    // Saves the sheet under the name (headers hidden); false on failure.
    bool sauver(const QString& nom);
    // Asks for a name until it is new and acceptable; empty when cancelled.
    QString demanderNomLibre(const QString& invite, const QString& titre, const QString& defaut);
    void imprimer(bool apercu);
    // Writes a text at (col, ligne) when the cell lies in the sheet.
    void ecrire(int col, int ligne, const QString& texte);

    int m_cibleCol = 0;
    int m_cibleLigne = 0;
    bool m_ferme = false;
    struct Garde;
    Garde* m_garde = nullptr;
};

void InstallerFMat();
