#pragma once

// The squads of the teams ("Saisie de l'effectif de ..."): the teams of the
// open competition on the left, the squad of the chosen team (up to 60
// players, a name and a licence each) saved at every change, each player
// keeping his goals, cards and points in hidden columns as his row moves;
// and a view of the players of every team in one grid, only for reading,
// sorting, merging, filtering, printing and export.
//
// Opened modally, on the team NomEquipeCourante names, from the end of the
// creation of a competition, the club register, "Saisies diverses" and the
// line-ups. Closing puts back the group that was current at the opening.
//
// Other windows save the same teams and players: when the window is active
// again, or before a command, it shows what the disk holds if that changed
// (the team shown found by its number); a save writes only the cells its
// user changed, into the records as the disk holds them then.

#include "core/DonneesModifiees.h"
#include "engine/Effectifs.h"
#include "platform/DialoguePhaseRendue.h"

#include <QString>

#include <array>

class Grille;
class QCheckBox;
class QLabel;
class QPushButton;

class Effectifs : public DialoguePhaseRendue
{
public:
    explicit Effectifs(QWidget* parent = nullptr);
    ~Effectifs() override;

    // The controls, under the names the program gives them.
    QLabel* Lb;                      // title; the handle that moves the window
    Grille* G2;                      // teams: group, name, hidden team number
    Grille* G1;                      // the squad: name, licence, nine hidden counters
    Grille* G3;                      // every squad: group, team, name, licence
    QCheckBox* Chk;                  // "Totalité"
    QCheckBox* ChkLic;               // "Licences "
    QLabel* Lbn;                     // rows of the all-squads view
    QPushButton* Bloq;
    std::array<QPushButton*, 7> bt{};

    // The team whose squad is shown (record of the player files; below 1,
    // none) and its name as the team list shows it.
    qint16 NumeroEquipeAffichee = 0;
    QString NomEquipeAffichee;
    // A confirmed deletion in the squad is being carried out.
    bool SuppressionEnCours = false;

    void Form_Load();
    // The team list, then the squad of NomEquipeCourante's team (else the first).
    void RempG2();
    // Shows the squad of NumeroEquipeAffichee.
    void AfficheEffectif();
    // Writes the squad into the player files, through the lock guard.
    void Puter();
    // The team list and the squads read again, the team shown kept (by its
    // number), the active cells and the rows in view kept.
    void rafraichir();
    // Fills the all-squads view.
    void total();
    // Chooses the team of row r of the team list.
    void ChoisirEquipe(int r);
    // The all-squads view on or off, as "Totalité" is ticked.
    void Chk_Click();
    // Shows or hides the licence column, as "Licences " is ticked.
    void ChkLic_Click();
    void bt_Click(int i);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construire();
    void brancher();
    template <class F> void garder(F&& etape);
    // A cell of the squad changed by the user.
    void G1_Change(int col, int ligne);
    // What follows an edit, once the edit is over: the sort, the cursor, the save.
    void apresSaisie(int col, const QString& nom);
    // The row's licence and counters go when its name is emptied.
    void viderLigneSansNom(int ligne);
    // Delete in the squad: the question, then the selected cells cut and saved.
    void G1_Supprimer();
    void trierEffectif();
    void imprimer();
    void actualiserVerrou();
    void listerEquipes(const QVector<EquipeDesGroupes>& equipes);
    // Refills first when other windows saved teams or players since.
    void rafraichirSiNouvelles();

    bool m_charge = false;
    // The squad shown as the files held it (slot order), what a save
    // compares the grid with.
    TableEffectif m_effectifLu;
    // A change waits for the end of its edit to be saved.
    bool m_saisieEnAttente = false;
    DonneesVues m_vues{Donnees::Equipes, Donnees::Joueurs};
};

// Shows the squads window modally over `appelant`.
void AfficherEffectifs(QWidget* appelant);
