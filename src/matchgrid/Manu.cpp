/*
 * Builds and runs the manual arrangement palette: two read-only grids of tokens, one of group
 * places and one of match winners and losers, filled from NbGroupes and NbEquipesGroupe when the
 * window loads. A press of button 1 or 4 on a cell makes that cell active and arms a drag, which
 * LancerGlisser starts once the mouse has moved the system drag distance; a release disarms it. A
 * right click copies the token, stripped of leading blanks, as text and tag into the active team
 * cell of the open match grid and marks that grid as modified. Tool tips come from BulleJeton
 * while the box is checked. Only one palette lives at a time, in s_manu, created by AfficherManu.
 */
#include "matchgrid/Manu.h"

#include "core/Etape.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/SaisieGrille.h"
#include "matchgrid/jx.h"

#include "core/Aide.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Fenetres.h"
#include "platform/FenetresCompetition.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace {

// The QPointer turns null once the window, deleted on close, is destroyed, so AfficherManu then
// builds a new one.
QPointer<Manu> s_manu;

// A number as the palette writes it: a blank before a positive number.
QString Str(int x)
{
    // Examples: 3 gives " 3", 0 gives " 0", -2 gives "-2".
    return x >= 0 ? u' ' + QString::number(x) : QString::number(x);
}

constexpr int LargeurColonne = 680;   // twips
constexpr int HauteurLigne = 450;

} // namespace

// ---- Tokens -----------------------------------------------------------------------------------------

QString JetonPlace(int t, int g)
{
    // Example: JetonPlace(2, 3) is " 2" + " Gr " + " 3" = " 2 Gr  3"; the double blank comes from
    // Str.
    return Str(t) + QStringLiteral(" Gr ") + Str(g);
}

QString JetonMatch(bool vainqueur, int k)
{
    // Example: JetonMatch(false, 12) is " P - " + " 12" = " P -  12".
    return (vainqueur ? QStringLiteral(" V - ") : QStringLiteral(" P - ")) + Str(k);
}

QString JetonPose(const QString& jeton)
{
    QString t = TexteUtile(jeton);
    // Only leading blanks are dropped after TexteUtile; inner blanks stay, so " 2 Gr  3" becomes
    // "2 Gr  3".
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == u' ')
        ++i;
    return t.mid(i);
}

QString BulleJeton(const QString& jeton)
{
    QString l = jeton;
    // A degree sign counts as a blank, then leading blanks go, so the first letter of what is left
    // decides the kind of token.
    l.replace(u'°', u' ');
    l = JetonPose(l);
    if (l.isEmpty())
        return QString();
    // The number sits in the last two characters: "P -  12" gives "12", hence "Perdant du match
    // n°12".
    const QString fin = TexteUtile(l.right(2));
    if (l.startsWith(QLatin1String("P ")))
        return QStringLiteral("Perdant du match n°") + fin;
    if (l.startsWith(QLatin1String("V ")))
        return QStringLiteral("Vainqueur du match n°") + fin;
    // The place as written before "Gr": "1 er", "12ème".
    const QString rang = l.left(2);
    // The group number always gets one blank before it: "1 Gr  3" takes rang "1 " and fin from "
    // 3", giving "1 er du groupe 3".
    const QString groupe = fin.startsWith(u' ') ? fin : u' ' + fin;
    // Place 1 takes "er" and any other place "ème": "12" gives "12ème du groupe …".
    return rang + (ValeurChiffres(rang) == 1 ? QStringLiteral("er") : QStringLiteral("ème"))
           + QStringLiteral(" du groupe") + groupe;
}

// ---- The window -------------------------------------------------------------------------------------------

Manu::Manu(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Manu"));
    // Closing destroys the window, which is what empties s_manu.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowTitle(QStringLiteral("Agencement Manuel"));

    // Index 0 is the grid of places, index 1 the grid of match tokens; each handler captures i, so
    // one set of methods serves both grids.
    for (int i = 0; i < 2; ++i) {
        auto* g = new Grille(this);
        g->setObjectName(QStringLiteral("G1_%1").arg(i));
        g->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Chiffres);
        g->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
        g->definirLectureSeule(true);
        g->definirTriParEntete(false);
        g->definirAlignement(Plage::tout(), AlignementH::Centre);
        // Small enough for " 12 Gr  10" to fit a column.
        g->definirPolice(Plage::tout(), QStringLiteral("Arial"), 7);
        connect(g, &Grille::sourisEnfoncee, this,
                [this, i](int bouton, int shift, const QPoint& pos) { G1_MouseDown(i, bouton, shift, pos); });
        connect(g, &Grille::sourisDeplacee, this,
                [this, i](int boutons, int, const QPoint& pos) { G1_MouseMove(i, boutons, pos); });
        // Releasing the button disarms a pending drag, so a later move without a new press starts
        // nothing.
        connect(g, &Grille::sourisRelachee, this, [this](int, int, const QPoint&) { m_glissementPret = -1; });
        connect(g, &Grille::clicDroit, this,
                [this, i](int col, int ligne, const QPoint&) { Etape([&] { G1_RightClick(i, col, ligne); }); });
        connect(g, &Grille::bulleDemandee, this, [this, i](int col, int ligne, QString& texte, int& largeur, bool& voir) {
            G1_TextTipFetch(i, col, ligne, texte, largeur, voir);
        });
        G1[i] = g;
    }

    Label1 = new QLabel(QStringLiteral("Phases finales"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);

    Chk = new QCheckBox(this);
    Chk->setObjectName(QStringLiteral("Chk"));
    Chk->setToolTip(QStringLiteral("Décochez cette case pour masquer la légende sous la souris  "));
    Chk->setChecked(true);

    xpButton1 = new QPushButton(this);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton1->setToolTip(QStringLiteral(" Aide  "));
    xpButton1->setIcon(IconeStandard(QStyle::SP_DialogHelpButton));
    xpButton1->setFocusPolicy(Qt::NoFocus);
    connect(xpButton1, &QPushButton::clicked, this, [this] { xpButton1_Click(); });

    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    echap->setContext(Qt::WindowShortcut);
    connect(echap, &QShortcut::activated, this, [this] { Form_KeyPress(Touche::Echap); });

    // The default drag carries the pixmap of the source grid's drag icon.
    LancerGlisser = [](QWidget* source) { Glisser(source, IconeDeGlissement(source).pixmap()); };
}

int Manu::tx(double twips) const
{
    // Twips become pixels at the horizontal logical DPI here and at the vertical one in ty, so the
    // layout follows the screen's scaling.
    return TwipsVersPixels(twips, logicalDpiX());
}

int Manu::ty(double twips) const
{
    return TwipsVersPixels(twips, logicalDpiY());
}

void Manu::Form_Load()
{
    GarderAuPremierPlan(this, -1);
    // Negative counts clamp to zero, leaving empty grids rather than negative sizes.
    const int G = qMax(0, NbGroupes);
    const int T = qMax(0, NbEquipesGroupe);
    // Pairs round up: T = 4 gives 2, T = 5 gives 3.
    const int paires = (T + 1) / 2;
    for (Grille* g : G1) {
        SuspensionAffichage s(*g);
        g->definirNombreColonnes(G);
        g->definirNombreLignes(T);
        g->definirLargeurColonne(-1, LargeurColonne);
        g->definirHauteurLigne(-1, HauteurLigne);
        g->definirColonnesAffichees(6);
        g->definirLignesAffichees(4);
        ChargerImage(g, QStringLiteral("main.ico"), 0, GenreImage::MouseIcon);
    }
    for (int c = 1; c <= G; ++c)
        for (int t = 1; t <= T; ++t)
            G1[0]->definirTexte(c, t, JetonPlace(t, c));
    // One pair of rows a match; with an odd T the loser of the last pair of
    // each column has no row.
    for (int c = 1; c <= G; ++c)
        for (int i = 1; i <= paires; ++i) {
            // Match numbers run down a column and on into the next: with T = 4, column 1 holds
            // matches 1 and 2 and column 2 holds 3 and 4; row 2i-1 is the winner, row 2i the
            // loser.
            const int k = (c - 1) * paires + i;
            G1[1]->definirTexte(c, 2 * i - 1, JetonMatch(true, k));
            if (2 * i <= T)
                G1[1]->definirTexte(c, 2 * i, JetonMatch(false, k));
        }

    // The two grids one above the other, the box and the help button below.
    const int marge = tx(120);
    int y = ty(100);
    G1[0]->move(marge, y);
    y += G1[0]->height() + ty(120);
    Label1->adjustSize();
    Label1->move(marge, y);
    y += Label1->height() + ty(60);
    G1[1]->move(marge, y);
    // The lower grid takes the width of the upper one so both line up, and the help button is
    // right-aligned to that width.
    G1[1]->resize(G1[0]->width(), G1[1]->height());
    y += G1[1]->height() + ty(120);
    Chk->adjustSize();
    Chk->move(marge, y + ty(60));
    xpButton1->resize(tx(450), ty(380));
    xpButton1->move(marge + G1[0]->width() - xpButton1->width(), y);
    y += xpButton1->height() + ty(120);
    // The window is as wide as the grids plus a margin and as tall as the running y.
    setFixedSize(G1[0]->width() + tx(250), y);
}

// ---- Taking a token -----------------------------------------------------------------------------------

void Manu::G1_MouseDown(int Index, int Button, int Shift, const QPoint& pos)
{
    (void)Shift;
    // Every press disarms first, so a press outside the cells or with another button leaves no
    // drag pending.
    m_glissementPret = -1;
    const QPoint c = G1[Index]->celluleSous(pos);
    // Header cells, with a column or row below 1, hold no token and are ignored.
    if (c.x() < 1 || c.y() < 1)
        return;
    G1[Index]->definirCelluleActive(c.x(), c.y());
    // Only buttons 1 and 4 arm a drag; the press point is kept so the move can be measured from
    // it.
    if (Button == 1 || Button == 4) {
        ChargerImage(G1[Index], QStringLiteral("Move.ico"), 0, GenreImage::DragIcon);
        m_glissementPret = Index;
        m_pression = pos;
    }
}

void Manu::G1_MouseMove(int Index, int Button, const QPoint& pos)
{
    // A drag starts only in the grid that was pressed, with button 1 or 4 still down, once the
    // Manhattan distance from the press reaches startDragDistance.
    if (m_glissementPret != Index || !(Button & (1 | 4))
        || (pos - m_pression).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarming before the drag makes a run of move events start a single drag.
    m_glissementPret = -1;
    if (LancerGlisser)
        LancerGlisser(G1[Index]);
}

void Manu::G1_RightClick(int Index, int Col, int Row)
{
    if (Col < 1 || Row < 1)
        return;
    // Without an open, loaded match grid the click does nothing.
    jx* e = JxExistant();
    if (!e || !e->charge())
        return;
    Grille* cible = e->G1;
    // The target is the match grid's active cell, not the cell clicked here; it must lie in
    // EquipeA or EquipeB and on a data row.
    const int c = cible->colonneActive();
    const int r = cible->ligneActive();
    if (!ColJx::EstEquipe(c) || r < 1)
        return;
    const QString jeton = JetonPose(G1[Index]->texte(Col, Row));
    // An empty cell, such as the missing loser row of an odd T, writes nothing.
    if (jeton.isEmpty())
        return;
    cible->definirTexte(c, r, jeton);
    // The tag is what the match row reads back as that team's qualifier label, so text and tag get
    // the same token.
    cible->definirTag(c, r, jeton);
    // Leaving the phase now asks whether to save the token.
    e->GrilleModifiee = true;
}

void Manu::G1_TextTipFetch(int Index, int Col, int Row, QString& TipText, int& TipWidth, bool& ShowTip)
{
    (void)TipWidth;
    // No tip by default: an unchecked box, a header cell or an empty cell shows nothing.
    ShowTip = false;
    if (!Chk->isChecked() || Col < 1 || Row < 1)
        return;
    const QString bulle = BulleJeton(G1[Index]->texte(Col, Row));
    if (bulle.isEmpty())
        return;
    TipText = QStringLiteral("  ") + bulle + QStringLiteral("  ");
    ShowTip = true;
}

// ---- Keys and help ------------------------------------------------------------------------------------------

void Manu::Form_KeyPress(int KeyAscii)
{
    if (KeyAscii == Touche::Echap)
        close();
}

void Manu::xpButton1_Click()
{
    AfficherAide(this, 56);
}

// ---- Opening and closing ---------------------------------------------------------------------------------

Manu& AfficherManu(QWidget* parent)
{
    // A palette already open is only shown and raised; after a close it has been deleted, so the
    // next call builds and loads a new one from the current counts.
    if (!s_manu) {
        s_manu = new Manu(parent);
        s_manu->Form_Load();
        // Its tokens are the groups of the competition open now.
        InscrireFenetreCompetition(s_manu);
    }
    s_manu->show();
    s_manu->raise();
    return *s_manu;
}

Manu* ManuExistant()
{
    // Null when no palette is open.
    return s_manu.data();
}

void FermerManu()
{
    // The close also deletes the window, because WA_DeleteOnClose is set.
    if (s_manu)
        s_manu->close();
}
