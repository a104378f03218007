#pragma once

// "Requêtes diverses": the matches of the open competition, or of any
// competitions of the folder of competitions, in one table to sort, filter,
// hide, merge, annotate with free text lines, print, export, and keep as a
// named query grid in the program folder's "Requetes" folder.
//
// "Liste Normale" is the listing rebuilt from the competition files each
// time it is shown; a saved query is a frozen copy of a grid. The listing
// reads the other competitions from their own folders for reading only
// (engine/ListeRequete.h): the open competition's files, phase and state are
// never touched, so nothing needs putting back when the window closes.
//
// The grid keeps two settings in its column-header tags, saved with every
// query: column 1 the height of the match rows, column 2 "1" when the rows
// are sized by hand ("Méthode manuelle ").

#include <QDialog>

#include <array>

class CadL;
class Grille;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class Requete : public QDialog
{
    Q_OBJECT
public:
    explicit Requete(QWidget* parent = nullptr);

    void Form_Load();

    // ---- The listing --------------------------------------------------------------------
    void rempl();
    void inscr2();
    void VoirColo();
    void Hta();
    void nbL();
    // The multi-sort button and the column-move box "D": disabled (and "D"
    // cleared) while the grid holds inserted text lines, enabled otherwise.
    void EtatTris();
    // ---- Keys, queries, sort ---------------------------------------------------------------
    void remplCol();
    void remplLs();
    void Tris();
    // Runs the selection of the saved-query combo (with the save question
    // unless `sansQuestion`).
    void Ls_Click(bool sansQuestion = false);
    void bt_Click(int Index);
    void Bta_Click(int Index);
    void Im_MouseUp(int Index);
    void Chk_Click();
    void ChKL_Click();
    void tx_LostFocus();

    // Whether "Liste Normale" is shown.
    bool ListeNormale() const;
    // The grid holds inserted text lines.
    bool LignesInserees() const;

    // ---- Controls ----------------------------------------------------------------------------
    Grille* G1;
    QComboBox* Ls;
    std::array<QPushButton*, 5> Bta{};
    QPushButton* Bloq;
    std::array<QToolButton*, 17> bt{};     // 8 in the panel cad, 11 in CadT, 14 in CadL
    QCheckBox* permut;
    QCheckBox* ChkF;
    QFrame* cad;
    std::array<QComboBox*, 6> cb{};
    std::array<QToolButton*, 6> Im{};
    QFrame* CadT;
    QListWidget* l;
    QLabel* LbListe;
    QCheckBox* Chk;
    std::array<QCheckBox*, 5> ChKop{};
    QPushButton* BtClose;
    CadL* PanneauLignes;
    QLineEdit* tx;
    QLabel* LbTx;
    QCheckBox* ChKL;
    QLabel* Lbn;

    QString FichierRequete;
    bool GrilleModifiee = false;

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void construire();
    void dessinGrille();
    bool modifiee() const;
    void marquerModifiee();
    void nonModifiee();
    QString dossierRequetes() const;
    QString cheminRequete(const QString& nom) const;
    QString cheminModeleVierge() const;
    // Stores the grid under the name; false after reporting a failure.
    bool stocker(const QString& nom);
    // Asks for a name and stores the grid under it ("Nouveau", "Enregistrer sous...").
    void enregistrerSous();
    void ecrireParametres();
    void deplacerColonne(int de, int vers);
    void disponibilites();

    bool m_ferme = false;
    bool m_deplacement = false;
};

void InstallerRequete();
