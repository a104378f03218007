#pragma once

// "Importation de joueurs": players copied into a team of the open
// competition, from another competition's player files or from one of the
// person files of the club manager Kelbrix. The candidates are listed,
// narrowed by team, selected, then placed by "Appliquer" into the first free
// slots of the chosen team. The other competition and the person files are
// only read: nothing is ever created or written there.
//
// Opened modally by "Saisies diverses" after it has set EquipeTransfert and
// OngletTransfert (core/EchangesJoueurs.h). The transfer reads the team's
// squad and writes it back at once; the windows showing it learn of it
// through the change counters. The team lists follow the teams' files when
// the window is active again.

#include "core/DonneesModifiees.h"
#include "engine/Effectifs.h"
#include "platform/DialoguePhaseRendue.h"

#include <QString>

#include <array>

class Grille;
class ListeDossiers;
class ListeLecteurs;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class Transf : public DialoguePhaseRendue
{
public:
    explicit Transf(QWidget* parent = nullptr);
    ~Transf() override;

    // The controls, under the names the program gives them.
    std::array<QRadioButton*, 2> Op{};    // origin: Kelbrix, another competition
    std::array<QLabel*, 5> Lb{};
    QFrame* cad;                          // the other competition's panel
    ListeLecteurs* Drive2;
    ListeDossiers* Dir1;
    QListWidget* LT;                      // competitions of Dir1's folder
    ListeLecteurs* Drive1;
    ListeDossiers* lesrep;                // folder of the person files
    QListWidget* fichi;                   // its files
    QComboBox* LesFich;                   // the person file chosen
    std::array<QLabel*, 2> Image2{};      // person files found / none
    QComboBox* cb;                        // the team filter
    QLineEdit* tx;
    QCheckBox* Chk;                       // "Totalité"
    QCheckBox* ChkCh;                     // "Mot entier"
    Grille* l;                            // the candidates
    QCheckBox* ChKL;                      // select every row
    QCheckBox* ChkM;                      // "Masquer équipes"
    QLabel* Lbn;
    QLabel* LBal;
    QComboBox* CbD;                       // destination team, team number as item data
    QLabel* Label1;
    std::array<QPushButton*, 3> bt{};     // "Appliquer", "Aide", "Ok"
    std::array<QPushButton*, 3> BTF{};

    // The folder of the competitions listed.
    QString DossierTournois;
    // Selected rows among those shown (leg).
    int NbSelectionnes = 0;
    // The order of the last sort by a header click: 0 none yet, 1 ascending,
    // 2 descending.
    int SensTriListe = 0;

    void Form_Load();
    // The competitions of Dir1's folder.
    void remplT();
    // The players of the competition chosen in LT.
    void AffichT();
    // The persons of the file chosen in LesFich, by the team filter.
    void ListerPersonnes();
    // The counter and what depends on it.
    void leg();
    // The person files of lesrep's folder.
    void lesrep_Click();
    void Op_Click();
    void Chk_Click();
    void ChKL_Click();
    void Ok_Click();
    // "Appliquer": the selected candidates into the destination team.
    void Transfert();
    void BTF_Click(int i);

protected:
    void avantDeRendreLaPhase() override;
    void changeEvent(QEvent* e) override;

private:
    void construire();
    void brancher();
    template <class F> void garder(F&& etape);
    void remplirListe(const QVector<Candidat>& candidats);
    void viderListe();
    void trierSurEntete(int col);
    void Drive_Change(ListeLecteurs* lecteur, ListeDossiers* dossiers);

    // The team lists (filter and destination) from the teams' files.
    void listerEquipes(const QVector<EquipeDesGroupes>& equipes);

    bool m_charge = false;
    DonneesVues m_vues{Donnees::Equipes};
};

// Shows the import window modally over `appelant`.
void AfficherTransf(QWidget* appelant);
