#pragma once

// The officials of every match: referee, delegate and three assessors, the
// date, the pitch and the card and penalty counters of each match of every
// phase, in a general view (one row a match, `G1`) or a linear view (five
// rows a match, `G2`), and the summary per referee.
//
// The window is modeless beside the match grid. It reads and writes the
// phases by their own numbers, and the match grid's phase is current again
// after every fill and every save, not only when the window closes. Each
// view writes only the cells changed in it, into the records its hidden
// columns name, whatever the order of its rows.

#include "core/DonneesModifiees.h"
#include "engine/Officiels.h"
#include "platform/DialoguePhaseRendue.h"
#include "platform/NouvellesAutourDesSaisies.h"

#include <QHash>
#include <QPointer>

#include <array>

class Grille;
class QPushButton;
class QTimer;

class Arbitrage : public DialoguePhaseRendue
{
public:
    explicit Arbitrage(QWidget* parent = nullptr);   // Form_Load
    ~Arbitrage() override;

    // The controls, under the names the program gives them.
    Grille* G1;                          // "Vue générale"
    Grille* G2;                          // "Vue linéaire"
    std::array<QPushButton*, 15> bt{};
    QPushButton* Bloq;
    QTimer* minu;

    // Columns of the general view.
    static constexpr int G1Arbitre = 1, G1Date = 2, G1Match = 3, G1Nature = 4, G1CR = 5, G1CJ = 6, G1CB = 7,
                         G1P = 8, G1Terrain = 9, G1Enregistrement = 10, G1Phase = 11;
    // Columns of the linear view.
    static constexpr int G2Date = 1, G2Match = 2, G2Qualite = 3, G2Nom = 4, G2Nature = 5, G2CR = 6, G2CJ = 7,
                         G2CB = 8, G2P = 9, G2Terrain = 10, G2Enregistrement = 11, G2Phase = 12;

    // Fill the general view, the linear view; write them back; the totals
    // of the four counter columns from column `Col`.
    void InscrT();
    void InscrTot();
    bool PuterT();
    bool PuterTot();
    void calcul(Grille& Grille, int Col);
    // The general view turned into one row a referee.
    void total();

    void bt_Click(int Index);

    // The view shown, and whether each view holds unsaved changes.
    Grille* grilleVisible() const;
    bool vueLineaire() const;
    bool syntheseAffichee() const;
    bool modifiee(const Grille* g) const;
    // The look of a blinking button: 0 or 1.
    static int styleCouleur(const QPushButton* b);

    // Matches another window saved since the view shown was filled: the
    // view filled again around its unsaved changes when that save touched
    // none of them, else its unsaved changes asked about first with its
    // own save question (Oui writes them, Non drops them). Run as the user
    // comes back to the window from another screen, and as the general
    // view comes back.
    void suivreNouvelles();

protected:
    void avantDeRendreLaPhase() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Each grid as wide as its visible columns, centred in the window.
    void centrer();
    friend void AfficherArbitrage(QWidget* appelant);

    void construire();
    void construireGrilles();
    void preparerEntetes(Grille& g, int colTotaux);
    void verrouillerLibellesG2();
    void brancher(Grille& g);
    void celluleModifiee(Grille& g, int Col, int Row);
    void listeOuverte(Grille& g, int Col, int Row);
    void doubleClic(Grille& g, int Col, int Row);
    void toucheEnfoncee(Grille& g, int& KeyCode, int Shift);
    void bulle(Grille& g, int Col, int Row, QString& texte, bool& afficher);
    void basculerSynthese();
    void basculerVue();
    void reinitialiser();
    void imprimer();
    void clignoter();
    void definirStyle(QPushButton* b, int style);
    void actualiserBulles();
    bool ecrire(Grille& g, const QVector<ChampMatchModifie>& changements);
    // The cell a user acts on: the first cell of the merged block it lies in.
    QPoint ancre(const Grille& g, int Col, int Row) const;
    // The field of a cell, and whether the cell is one the view writes.
    bool champDeCellule(const Grille& g, int Col, int Row, ChampOfficiel& champ) const;
    // The match a row carries (its hidden numbers), or nullptr.
    const MatchOfficiels* matchDeLigne(const Grille& g, int Row) const;
    QVector<ChampMatchModifie> changementsDe(const Grille& g) const;
    // The first row of a match (phase, record) in a view, 0 when none; the
    // cell of a field in the match's rows (null when the view has none).
    int ligneDuMatch(const Grille& g, int phase, int enregistrement) const;
    QPoint celluleDuChamp(const Grille& g, int ligne, ChampOfficiel champ) const;
    // The view filled again with the values typed in it and not saved
    // written back over their matches as the disk holds them now; the view
    // as it was when they cannot be: a match gone, or a value another
    // window changed too (the view must ask).
    RepriseSaisies reprendreAutourDesSaisies(Grille& g);
    // What each view last said of matches gone.
    QString m_disparitionsDitesG1, m_disparitionsDitesG2;

    // The matches as each view was filled with them, by their numbers.
    QVector<MatchOfficiels> m_matchsG1, m_matchsG2;
    QHash<qint64, int> m_indexG1, m_indexG2;
    bool m_modifieG1 = false;
    bool m_modifieG2 = false;
    // The counters of the matches each view was filled at.
    DonneesVues m_vuesG1{Donnees::Matchs};
    DonneesVues m_vuesG2{Donnees::Matchs};
    // The summary per referee made again from the matches as they are now.
    void refaireSynthese();
    int m_styleBt10 = 0;
    int m_styleBt13 = 0;
    // The match grid that opened the window: the window closes with it.
    QPointer<QWidget> m_appelant;
};

// Opens the officials window over the match grid (modeless); a second
// opening brings the open window to the front.
void AfficherArbitrage(QWidget* appelant);
