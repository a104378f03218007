#pragma once

// The manual arrangement palette `Manu` ("Agencement Manuel"): a small
// window kept above the others that offers every qualifier label of the
// competition as a token. `G1`(0) holds the places in the groups (column g,
// row t: place t of group g), `G1`(1) the winners and losers of the final
// matches (one pair of rows a match, counted down each column and on into
// the next). A token goes into the active team cell of the match grid by a
// right click, or is dragged there (the match grid takes the drop). The
// palette is made from the numbers of groups and teams at each opening and
// writes no file.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class Grille;
class QCheckBox;
class QLabel;
class QPushButton;

// The token of place t of group g: " 2 Gr  3".
QString JetonPlace(int t, int g);
// The token of the winner (" V -  3") or the loser (" P -  3") of match k.
QString JetonMatch(bool vainqueur, int k);
// A token as a team cell receives it: its usable text without leading
// blanks ("2 Gr  3").
QString JetonPose(const QString& jeton);
// The tool tip of a token ("1 er du groupe 2", "Perdant du match n°12"),
// empty for an empty cell.
QString BulleJeton(const QString& jeton);

class Manu : public QWidget
{
    Q_OBJECT

public:
    explicit Manu(QWidget* parent = nullptr);

    void Form_Load();
    void Form_KeyPress(int KeyAscii);
    void G1_MouseDown(int Index, int Button, int Shift, const QPoint& pos);
    void G1_MouseMove(int Index, int Button, const QPoint& pos);
    void G1_RightClick(int Index, int Col, int Row);
    void G1_TextTipFetch(int Index, int Col, int Row, QString& TipText, int& TipWidth, bool& ShowTip);
    void xpButton1_Click();

    // Runs the drag of a token grid until its drop; tests put their own in
    // its place.
    std::function<void(QWidget* source)> LancerGlisser;

    std::array<Grille*, 2> G1{};
    QCheckBox* Chk = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* xpButton1 = nullptr;

private:
    int tx(double twips) const;
    int ty(double twips) const;

    // A press on a token that becomes a drag once the mouse moves on.
    int m_glissementPret = -1;
    QPoint m_pression;
};

// Opens the palette beside the match grid `parent`, or shows the one open.
Manu& AfficherManu(QWidget* parent);
// The open palette, if any.
Manu* ManuExistant();
// Closes the palette when it is open.
void FermerManu();
