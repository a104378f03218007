#pragma once

// "Modifier le groupe ou renommer une équipe " (screen "LesGroupes",
// modal): the teams of the preliminary phase, one column a group. A team
// dragged onto a team of another group swaps the two teams (each takes the
// other's place, record and matches); a name typed over a team's renames
// it everywhere; a right click opens its club's card. Every change is
// written at once, after the lock's question.

#include <QDialog>
#include <QPoint>

#include <array>
#include <functional>

class Grille;
class QPushButton;

class LesGroupes : public QDialog
{
    Q_OBJECT
public:
    explicit LesGroupes(QWidget* parent = nullptr);   // Form_Load
    ~LesGroupes() override;

    Grille* G1 = nullptr;
    QPushButton* Bloq = nullptr;              // lock banner
    std::array<QPushButton*, 2> bt{};         // 0 help, 1 export/import
    QPushButton* Bt1 = nullptr;               // print

    int GroupeSauve = 0;
    int LigneGlissee = 0;
    int ColonneGlissee = 0;
    QString NomEquipeA, NomEquipeB;
    int GroupeA = 0;
    int GroupeB = 0;
    // Tests run a drag in place of the blocking one.
    std::function<void(QWidget* source)> LancerGlisser;

    // Fills the grid from the team files.
    void Config();
    // Swaps NomEquipeA of GroupeA with NomEquipeB of GroupeB in the files.
    void Renom();

    // The mouse on the grid (public for the tests that drive them with
    // cell positions).
    void G1_MouseDown(int bouton, const QPoint& pos);
    void G1_DragOver(const QPoint& pos);
    void G1_DragDrop(QWidget* source, const QPoint& pos);
    void G1_Change(int col, int ligne);
    void G1_RightClick(int col, int ligne);

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void construire();
    void brancher();
    void remettreNom(int col, int ligne, const QString& nom);

    QWidget* m_glissementPret = nullptr;
    QPoint m_pressionGlisser;
    bool m_remplissage = false;
};

// Shows the window modally over `appelant`.
void AfficherLesGroupes(QWidget* appelant);
