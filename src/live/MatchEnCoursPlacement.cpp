// Where the scoreboard's zones sit and how they move: the computed layout
// of names, scores, their backgrounds and the frame, the stopwatch
// displays side by side, free placement (zones dragged with Ctrl and
// stored), the clock and the panels moved by the mouse, the screen
// background, the button column, the layout buttons and the pop-up menu.

#include "live/MatchEnCours.h"

#include "live/AutresParametres.h"
#include "live/Chrono.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Options.h"
#include "core/Valeurs.h"
#include "platform/Fonds.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/TailleFenetre.h"
#include "platform/texture.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// A stored position is a 16-bit number of twips: beyond, it is held at
// the limit (a screen wider than 32767 twips).
qint16 Position16(double twips)
{
    // The value is rounded by ArrondiPair, then clamped: 40000 is stored as 32767 and -40000 as
    // -32768.
    return static_cast<qint16>(std::clamp(ArrondiPair(twips), -32768.0, 32767.0));
}

qint32 Long32(double v)
{
    // The same rounding and clamping as Position16, for the 32-bit frame values kept in Cadre.
    return static_cast<qint32>(std::clamp(ArrondiPair(v), -2147483648.0, 2147483647.0));
}

bool CtrlSeul(Qt::KeyboardModifiers m)
{
    // True for Ctrl alone: Shift and Alt must be up. Other modifiers, such as Meta, are not
    // examined.
    return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
}

bool CtrlMaj(Qt::KeyboardModifiers m)
{
    // True for Ctrl with Shift while Alt is up.
    return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
           == (Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

// ---- Signals ----------------------------------------------------------------------------------------------

void MatchEnCours::brancher()
{
    // Null entries of bt and Btim are skipped; the nine m actions are connected without a check.
    for (int i = 0; i < 9; ++i)
        if (bt[i])
            connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    for (int i = 0; i < 7; ++i)
        if (Btim[i])
            connect(Btim[i], &QPushButton::clicked, this, [this, i] { Btim_Click(i); });
    for (int i = 0; i < 9; ++i)
        connect(m[i], &QAction::triggered, this, [this, i] { m_Click(i); });
    connect(cmdStartStop, &QPushButton::clicked, this, [this] { cmdStartStop_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Row changes made while m_chargement is set, as when the list is filled, are not taken as a
    // choice.
    connect(l, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_chargement)
            l_Click();
    });
    connect(Chk, &QCheckBox::clicked, this, [this] { Chk_Click(); });
    connect(Gm, &Grille::celluleQuittee, this, [this](int, int Row, int, int NewRow, bool& annuler) {
        // Leaving a cell for another row is refused when Gm_LeaveCell returns false. Moves within
        // the same row are never checked.
        if (NewRow != Row && !Gm_LeaveCell(NewRow))
            annuler = true;
    });
    connect(Gj, &Grille::celluleModifiee, this, [this](int c, int r) { Gj_Change(c, r); });
    connect(Gj, &Grille::sourisRelachee, this, [this](int bouton, int shift, const QPoint& pos) {
        // The grid reports buttons as 1 for left and 2 for right, and keys as bits: 1 Shift, 2
        // Ctrl, 4 Alt. They are turned into Qt values for Gj_MouseUp.
        Qt::KeyboardModifiers touches;
        if (shift & 1)
            touches |= Qt::ShiftModifier;
        if (shift & 2)
            touches |= Qt::ControlModifier;
        if (shift & 4)
            touches |= Qt::AltModifier;
        Gj_MouseUp(bouton == 1 ? Qt::LeftButton : bouton == 2 ? Qt::RightButton : Qt::NoButton, touches, pos);
    });
    connect(Gj, &Grille::bulleDemandee, this,
            [this](int col, int ligne, QString& texte, int& largeur, bool& afficher) {
                Gj_TextTipFetch(col, ligne, texte, largeur, afficher);
            });
    connect(Gj, &Grille::doubleClic, this, [this](int col, int ligne) {
        // Clicks count instead of opening the cell when the mouse counts.
        if (col >= 2 && col <= 6 && ligne >= 1
            && TamponParametresGeneraux.entier(ParametresGeneraux::SaisieSouris) == 1)
            Gj->definirModeEdition(false);
    });
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, 200); });
    // The print button is found by name inside CadAr; if there is none, it stays unconnected.
    if (auto* bti = CadAr->findChild<QPushButton*>(QStringLiteral("BtI")))
        connect(bti, &QPushButton::clicked, this, [this] { ImprimerArrets(GAr, this); });
    // The layout buttons act on press, not on click.
    for (int k = 0; k < 8; ++k)
        connect(BtD[k], &QPushButton::pressed, this, [this, k] { BtD_MouseDown(k); });
    connect(Bascu, &QCheckBox::clicked, this, [this] { Bascu_MouseUp(); });
}

// ---- Computed layout ----------------------------------------------------------------------------------------

void MatchEnCours::placer()
{
    using namespace OptionAffichage;
    // Lays out the names, scores, their backgrounds and the frame. The size and resolution used
    // are kept so placerSurSonEcran can skip a layout that is already right. In free placement the
    // stored positions are used instead.
    const auto& o = TamponAutresParametres.Options;
    m_placeePour = size();
    m_dpiPlacement = logicalDpiX();
    if (o[PlacementLibre] == 1) {
        GetPlacementPerso();
        return;
    }
    for (int i = 0; i < 2; ++i)
        LbS[i]->setToolTip(QStringLiteral(" Score attaché à ") + LbE[i]->text()
                           + QStringLiteral("     Clic = +1   -   Clic Droit = -1  "));
    // Positions here are in twips, the unit the T-suffixed getters read and px converts to pixels.
    // w is the wider of the two names and T = w + 2300 the block width. Example: w = 3000 gives T
    // = 5300; centred in a 12000-twip window, the names start at 3350, the score backgrounds at
    // 3000 + 3350 + 300 = 6650, and the frame spans 3050 to 8850.
    double w = ArrondiPair(largeurT(LbE[0]));
    if (largeurT(LbE[1]) > w)
        w = ArrondiPair(largeurT(LbE[1]));
    const double T = w + 2300;
    const double hautE0 = o[HautBloc];
    // The second name sits below the first, with Espace twips between them.
    const double hautE1 = hautE0 + hauteurT(LbE[0]) + o[Espace];
    double gaucheE = ChkC->isChecked() ? (largeurT(this) - T) / 2 : o[GaucheBloc];
    // Going through px and back through tw snaps the left edge to a whole pixel, so both names
    // start on the same pixel.
    gaucheE = tw(px(gaucheE));
    LbE[0]->move(px(gaucheE), px(hautE0));
    LbE[1]->move(px(gaucheE), px(hautE1));
    std::array<double, 2> hautRond{}, hautE{hautT(LbE[0]), hautT(LbE[1])};
    const double gaucheRond = w + gaucheE + 300;
    for (int i = 0; i < 2; ++i) {
        rond[i]->resize(LbS[i]->width() + px(1000), LbS[i]->height());
        // Only the top of each stopwatch is set here, to 570 twips; placerChro sets its x.
        LbChrono[i]->move(LbChrono[i]->x(), px(570));
        // Each score background is centred on the middle of its name and raised by 50 twips. It is
        // px(1000) wider than the score it holds, and the score is then centred inside it.
        const double c = ArrondiPair(hauteurT(LbE[i]) / 2 + hautE[i]);
        hautRond[i] = c - hauteurT(rond[i]) / 2 - 50;
        rond[i]->move(px(gaucheRond), px(hautRond[i]));
        LbS[i]->move(px((largeurT(rond[i]) - largeurT(LbS[i])) / 2 + gaucheRond),
                     px((hauteurT(rond[i]) - hauteurT(LbS[i])) / 2 + hautRond[i]));
        rond[i]->lower();
    }
    // The frame starts 300 twips above the first background and 300 left of the names, and ends
    // 300 below the second background. It is lowered after the backgrounds, so it lies beneath
    // them.
    const double hautTour = hautT(rond[0]) - 300;
    Tour->setGeometry(px(gaucheE - 300), px(hautTour), px(T + 500),
                      px(hautT(rond[1]) + hauteurT(rond[1]) + 300 - hautTour));
    Tour->lower();
}

void MatchEnCours::placerChro()
{
    using namespace OptionAffichage;
    // Only the horizontal position changes, and never in free placement. With both displays shown
    // they form a pair of width 2w + 500, centred, with 500 twips between them; w is read from the
    // first display for both. Example: a 12000-twip window and w = 2000 put the first at 3750 and
    // the second at 6250. A single shown display is centred alone, and with none shown nothing
    // moves.
    const auto& o = TamponAutresParametres.Options;
    if (o[PlacementLibre] == 1)
        return;
    const double w = ArrondiPair(largeurT(LbChrono[0]));
    const double largeur = largeurT(this);
    if (o[ChronoI] == 1 && o[ChronoII] == 1) {
        const double g = (largeur - (2 * w + 500)) / 2;
        LbChrono[0]->move(px(g), LbChrono[0]->y());
        LbChrono[1]->move(px(g + w + 500), LbChrono[1]->y());
    } else if (o[ChronoI] == 1) {
        LbChrono[0]->move(px((largeur - w) / 2), LbChrono[0]->y());
    } else if (o[ChronoII] == 1) {
        LbChrono[1]->move(px((largeur - w) / 2), LbChrono[1]->y());
    }
}

// ---- Free placement ---------------------------------------------------------------------------------------------

void MatchEnCours::GetPlacementPerso()
{
    using namespace OptionAffichage;
    // Applies the stored positions. Row i is the side, and column 0 holds the names, 1 the scores
    // and 2 the stopwatches. Cadre holds the frame as top, left, width and height, in the order
    // mouseReleaseEvent stores them.
    AutresParametres& p = TamponAutresParametres;
    const auto& o = p.Options;
    for (QLabel* z : {LbE[0], LbE[1], LbChrono[0], LbChrono[1]})
        ChargerImage(z, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
    Tour->setGeometry(px(p.Cadre[1]), px(p.Cadre[0]), px(p.Cadre[2]), px(p.Cadre[3]));
    for (int i = 0; i < 2; ++i) {
        // With alignment 2 (centred) the stored left is the zone's middle, so half the width is
        // taken off. Example: a stored 3500 with a width of 3000 gives a left of 2000.
        const double gE = o[AlignEquipes] == 2 ? p.gauche(i, 0) - ArrondiPair(largeurT(LbE[i]) / 2) : p.gauche(i, 0);
        const double gC =
            o[AlignChronos] == 2 ? p.gauche(i, 2) - ArrondiPair(largeurT(LbChrono[i]) / 2) : p.gauche(i, 2);
        alignement(LbE[i], o[AlignEquipes]);
        alignement(LbChrono[i], o[AlignChronos]);
        LbE[i]->move(px(gE), px(p.haut(i, 0)));
        LbS[i]->move(px(p.gauche(i, 1)), px(p.haut(i, 1)));
        LbChrono[i]->move(px(gC), px(p.haut(i, 2)));
        // The score background is not read from storage. It is rebuilt 500 twips left of the score
        // and px(1000) wider, which centres the score across it, with the same top.
        rond[i]->setGeometry(px(p.gauche(i, 1) - 500), px(p.haut(i, 1)), LbS[i]->width() + px(1000),
                             LbS[i]->height());
        rond[i]->lower();
    }
    Tour->lower();
}

void MatchEnCours::SetPlacementPerso()
{
    using namespace OptionAffichage;
    // The inverse of GetPlacementPerso: centred zones store their middle, so a zone at 2000 that
    // is 3000 wide stores 3500. Column 3 receives the score backgrounds. Every value is clamped to
    // 16 bits before the record is written.
    AutresParametres& p = TamponAutresParametres;
    const auto& o = p.Options;
    for (int i = 0; i < 2; ++i) {
        p.haut(i, 0) = Position16(hautT(LbE[i]));
        p.haut(i, 1) = Position16(hautT(LbS[i]));
        p.haut(i, 2) = Position16(hautT(LbChrono[i]));
        p.haut(i, 3) = Position16(hautT(rond[i]));
        p.gauche(i, 0) = Position16(o[AlignEquipes] == 2 ? gaucheT(LbE[i]) + largeurT(LbE[i]) / 2 : gaucheT(LbE[i]));
        p.gauche(i, 1) = Position16(gaucheT(LbS[i]));
        p.gauche(i, 2) =
            Position16(o[AlignChronos] == 2 ? gaucheT(LbChrono[i]) + largeurT(LbChrono[i]) / 2 : gaucheT(LbChrono[i]));
        p.gauche(i, 3) = Position16(gaucheT(rond[i]));
    }
    ecrire();
}

// ---- Mouse on the zones --------------------------------------------------------------------------------------

bool MatchEnCours::sourisZone(QWidget* z, QEvent* e)
{
    // Precondition: z is one of the six zones, as eventFilter ensures, so i is its side. Returns
    // true for press, move and release, and false for any other event.
    auto* me = static_cast<QMouseEvent*>(e);
    const QPoint pos = me->position().toPoint();
    const bool libre = TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 1;
    int i = -1;
    bool score = false;
    for (int k = 0; k < 2; ++k) {
        if (z == LbS[k]) {
            i = k;
            score = true;
        } else if (z == LbE[k] || z == LbChrono[k]) {
            i = k;
        }
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // Ctrl alone in free placement starts a drag through DeplacerControle step 1. Otherwise a
        // press on a score only changes its cursor.
        if (libre && CtrlSeul(me->modifiers())) {
            m_glisse = true;
            DeplacerControle(1, static_cast<qint16>(pos.x()), static_cast<qint16>(pos.y()), z, z);
            return true;
        }
        if (score)
            AfficherDoigt(z, 0);
        return true;
    case QEvent::MouseMove:
        // During a drag Shift may be added, but Ctrl and the left button must stay down. A dragged
        // score brings its background along by the same offset.
        if (m_glisse && (me->buttons() & Qt::LeftButton) && (me->modifiers() & Qt::ControlModifier)) {
            const QPoint avant = z->pos();
            DeplacerControle(2, static_cast<qint16>(pos.x()), static_cast<qint16>(pos.y()), z, z);
            if (score)
                rond[i]->move(rond[i]->pos() + z->pos() - avant);
        } else if (score && me->buttons() == Qt::NoButton) {
            ChargerImage(z, libre && CtrlSeul(me->modifiers()) ? QStringLiteral("main.Ico")
                                                               : QStringLiteral("DoigtLeve.Ico"),
                         0, GenreImage::MouseIcon);
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (m_glisse) {
            // A zone dropped: stored only when Ctrl is still held.
            m_glisse = false;
            if (CtrlSeul(me->modifiers())) {
                ChargerImage(z, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
                SetPlacementPerso();
            }
            return true;
        }
        // A release without a drag: scores and names have their own handlers. On a stopwatch,
        // Ctrl+Shift opens its font or colour dialog, and a right click pops up a at the pointer.
        if (score) {
            LbS_MouseUp(i, me->button(), me->modifiers());
        } else if (z == LbE[i]) {
            LbE_MouseUp(i, me->button(), me->modifiers());
        } else if (CtrlMaj(me->modifiers())) {
            SetPara(i, 2);
        } else if (me->button() == Qt::RightButton) {
            a->popup(me->globalPosition().toPoint());
        } else {
            setFocus();
        }
        return true;
    default: return false;
    }
}

bool MatchEnCours::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    const bool souris = t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease
                        || t == QEvent::MouseButtonDblClick;
    // Only mouse events on widgets are handled here; everything else goes to QWidget.
    if (!souris || !o->isWidgetType())
        return QWidget::eventFilter(o, e);
    auto* w = static_cast<QWidget*>(o);
    auto* me = static_cast<QMouseEvent*>(e);
    const QPoint pos = me->position().toPoint();
    const qint16 x = static_cast<qint16>(pos.x());
    const qint16 y = static_cast<qint16>(pos.y());
    AutresParametres& p = TamponAutresParametres;

    // Double-clicks on the six zones are swallowed and do nothing.
    for (int k = 0; k < 2; ++k)
        if (w == LbE[k] || w == LbS[k] || w == LbChrono[k])
            return t == QEvent::MouseButtonDblClick ? true : sourisZone(w, e);

    // A press on the clock starts a drag, and moves follow it while the left button is down. On
    // release the position goes to row 0, column 4, and the clock is set back on the stored,
    // rounded value. If Ctrl+Shift is held at release, the clock dialog opens instead and nothing
    // is stored.
    if (w == Lbho) {
        if (t == QEvent::MouseButtonPress) {
            m_deplaceHorloge = true;
            DeplacerControle(1, x, y, Lbho, Lbho);
        } else if (t == QEvent::MouseMove && m_deplaceHorloge && (me->buttons() & Qt::LeftButton)) {
            DeplacerControle(2, x, y, Lbho, Lbho);
        } else if (t == QEvent::MouseButtonRelease && m_deplaceHorloge) {
            m_deplaceHorloge = false;
            ChargerImage(Lbho, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
            if (CtrlMaj(me->modifiers())) {
                DialogueHorloge();
            } else {
                p.gauche(0, 4) = Position16(gaucheT(Lbho));
                p.haut(0, 4) = Position16(hautT(Lbho));
                Lbho->move(px(p.gauche(0, 4)), px(p.haut(0, 4)));
                ecrire();
            }
        }
        return true;
    }

    // A panel moved by its title, or the match list by its background.
    QFrame* panneaux[] = {Cap, CadC, CadR, CadJ};
    // The stored slot (row, column) of each panel: Cap (1,4), CadC (0,5), CadR (1,5), CadJ (0,6).
    // These are the same slots GetAutresPara reads.
    const std::pair<int, int> places[] = {{1, 4}, {0, 5}, {1, 5}, {0, 6}};
    for (int k = 0; k < 4; ++k) {
        if (w != Lab[k] && !(k == 0 && w == Cap))
            continue;
        QWidget* porteur = w;
        if (t == QEvent::MouseButtonPress) {
            // m_panneauDeplace ties the later moves and the release to the panel whose title was
            // pressed.
            m_panneauDeplace = panneaux[k];
            DeplacerControle(1, x, y, panneaux[k], porteur);
            panneaux[k]->raise();
        } else if (t == QEvent::MouseMove && m_panneauDeplace == panneaux[k] && (me->buttons() & Qt::LeftButton)) {
            DeplacerControle(2, x, y, panneaux[k], porteur);
        } else if (t == QEvent::MouseButtonRelease && m_panneauDeplace == panneaux[k]) {
            m_panneauDeplace = nullptr;
            ChargerImage(porteur, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
            const auto [i, j] = places[k];
            p.gauche(i, j) = Position16(gaucheT(panneaux[k]));
            p.haut(i, j) = Position16(hautT(panneaux[k]));
            panneaux[k]->move(px(p.gauche(i, j)), px(p.haut(i, j)));
            ecrire();
        }
        return true;
    }
    // A click in the body of a panel brings it to the front.
    if (w == CadC || w == CadR || w == CadJ) {
        if (t == QEvent::MouseButtonRelease)
            w->raise();
        return true;
    }
    if (w == CadAr) {
        if (t == QEvent::MouseButtonRelease)
            CadAr->hide();
        return true;
    }

    if (w == LbnA) {
        boutonImage(LbnA, t, [this] { LbnA_Click(); });
        return true;
    }
    for (int k = 0; k < 4; ++k)
        if (w == CoulB[k]) {
            boutonImage(CoulB[k], t, [this, k] { CoulB_MouseUp(k); });
            return true;
        }
    for (int k = 0; k < 3; ++k)
        if (w == LbC[k]) {
            // me is used inside the action, which runs before eventFilter returns.
            boutonImage(LbC[k], t, [this, k, me] { LbC_MouseUp(k, me->button(), me->modifiers()); });
            return true;
        }
    // The tooltip follows Permuter, which swaps Tpreel's text with the second stopwatch's.
    // Returning false lets the label still receive the move.
    if (w == Tpreel && t == QEvent::MouseMove) {
        Tpreel->setToolTip(p.Options[OptionAffichage::Permuter] != 0
                               ? QStringLiteral(" Décompte, Durée restante  ")
                               : QStringLiteral(" Temps réél écoulé. (avec les arrêts de jeu)  "));
        return false;
    }
    if (w == BtP) {
        if (t == QEvent::MouseButtonPress) {
            // The press turns the cursor into a picture of BtP. The release drops it on whatever
            // lies under the pointer.
            m_glisserBtP = true;
            BtP->setCursor(QCursor(BtP->grab()));
        } else if (t == QEvent::MouseButtonRelease && m_glisserBtP) {
            m_glisserBtP = false;
            ChargerImage(BtP, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
            BtP_Deposer(me->globalPosition().toPoint());
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void MatchEnCours::boutonImage(QWidget* w, QEvent::Type t, const std::function<void()>& relache)
{
    // A press draws the pushed look; a release draws the released look and runs the action. A
    // double-click sets EffetBoutonSuspendu, which the next release clears.
    if (t == QEvent::MouseButtonDblClick) {
        EffetBoutonSuspendu = true;
    } else if (t == QEvent::MouseButtonPress) {
        EnfoncerBouton(w, 1);
    } else if (t == QEvent::MouseButtonRelease) {
        EnfoncerBouton(w, -1);
        EffetBoutonSuspendu = false;
        relache();
    }
}

void MatchEnCours::BtP_Deposer(const QPoint& global)
{
    const QPoint pos = mapFromGlobal(global);
    // childAt gives the topmost child under the drop point, or null over the window itself.
    QWidget* cible = childAt(pos);
    for (int i = 0; i < 2; ++i) {
        if (cible == LbE[i]) {
            SetPara(i, 0);
            return;
        }
        if (cible == LbS[i]) {
            SetPara(i, 1);
            // The swatch is redrawn because the colour dialog may have changed FondScores.
            colorerFond(CoulB[2], TamponAutresParametres.Couleurs[CouleurAffichage::FondScores], true);
            return;
        }
        if (cible == LbChrono[i]) {
            SetPara(i, 2);
            // A font change alters the stopwatch's width, so the pair is recentred.
            if (TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 0)
                placerChro();
            return;
        }
    }
    if (cible == Lbho) {
        DialogueHorloge();
        return;
    }
    // Dropping on the frame, on a score background or on the bare window inside the frame edits
    // the frame's fill colour. With j = 4, SetPara switches OpC to colour mode.
    if ((cible == nullptr || cible == Tour || cible == rond[0] || cible == rond[1]) && dansTour(pos)) {
        SetPara(0, 4);
        colorerFond(CoulB[3], TamponAutresParametres.Couleurs[CouleurAffichage::FondCadre], true);
    }
}

// ---- The window background: the frame, the button column, the menu ----------------------------------------------------

bool MatchEnCours::dansTour(const QPoint& pt) const
{
    // The test is strict, so the edges do not count. Example: a frame at left 100 and width 50
    // covers x from 101 to 149.
    const QRect r = Tour->geometry();
    return r.left() < pt.x() && pt.x() < r.left() + r.width() && r.top() < pt.y() && pt.y() < r.top() + r.height();
}

void MatchEnCours::montrerColonne(bool oui)
{
    for (int i : {7, 1, 5, 0})
        bt[i]->setVisible(oui);
    Btim[0]->setVisible(oui);
    // Bloq appears only when the competition is locked.
    Bloq->setVisible(oui && CompetitionVerrouillee);
}

void MatchEnCours::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    // Grabbing the frame needs free placement, Ctrl alone and a press inside the frame. A left
    // press keeps the offset from the top-left corner, for moving; a right press keeps the offset
    // from the bottom-right corner, for resizing.
    if (TamponAutresParametres.Options[OptionAffichage::PlacementLibre] == 1 && CtrlSeul(e->modifiers())
        && dansTour(pt)) {
        ChargerImage(this, QStringLiteral("move.Ico"), 0, GenreImage::MouseIcon);
        TourSaisi = true;
        if (e->button() == Qt::LeftButton) {
            GlisserX = pt.x() - Tour->x();
            GlisserY = pt.y() - Tour->y();
        } else if (e->button() == Qt::RightButton) {
            GlisserX = pt.x() - (Tour->x() + Tour->width());
            GlisserY = pt.y() - (Tour->y() + Tour->height());
        }
    }
}

void MatchEnCours::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    // The button column appears while the pointer is above 3800 twips and within the column's
    // width plus 200 twips of the right edge.
    montrerColonne(pt.x() > width() - bt[0]->width() - px(200) && pt.y() < px(3800));
    if (TamponAutresParametres.Options[OptionAffichage::PlacementLibre] != 1 || !dansTour(pt)) {
        unsetCursor();
        return;
    }
    if (e->buttons() == Qt::NoButton && CtrlSeul(e->modifiers()))
        ChargerImage(this, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
    if (!TourSaisi)
        return;
    // A left drag moves the frame and keeps the grab offset. A right drag resizes it so its
    // bottom-right corner follows the pointer, and the size never goes below zero.
    if (e->buttons() & Qt::LeftButton)
        Tour->move(pt.x() - GlisserX, pt.y() - GlisserY);
    else if (e->buttons() & Qt::RightButton)
        Tour->resize(std::max(0, pt.x() - GlisserX - Tour->x()), std::max(0, pt.y() - GlisserY - Tour->y()));
}

void MatchEnCours::mouseReleaseEvent(QMouseEvent* e)
{
    // A right click that did not grab the frame pops up a.
    if (e->button() == Qt::RightButton && !TourSaisi)
        a->popup(e->globalPosition().toPoint());
    AutresParametres& p = TamponAutresParametres;
    if (p.Options[OptionAffichage::PlacementLibre] == 1) {
        if (TourSaisi) {
            // The frame is stored in twips as top, left, width and height, and the record is
            // written once, on release.
            p.Cadre[0] = Long32(hautT(Tour));
            p.Cadre[1] = Long32(gaucheT(Tour));
            p.Cadre[2] = Long32(largeurT(Tour));
            p.Cadre[3] = Long32(hauteurT(Tour));
            ecrire();
        }
        TourSaisi = false;
    }
}

void MatchEnCours::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Keeps Avert centred, the button column 100 twips in from the right edge and Btim[0] 150
    // twips in.
    Avert->move((width() - Avert->width()) / 2, Avert->y());
    const int x = width() - bt[0]->width() - px(100);
    for (QWidget* b : {static_cast<QWidget*>(bt[7]), static_cast<QWidget*>(bt[1]), static_cast<QWidget*>(bt[5]),
                       static_cast<QWidget*>(bt[0]), static_cast<QWidget*>(Bloq)})
        b->move(x, b->y());
    Btim[0]->move(width() - Btim[0]->width() - px(150), Btim[0]->y());
    PeindreDegrade(CadR, 255, 255, 190, 190, 175, 175, 20, 1, 1);
    PeindreDegrade(CadJ, 255, 255, 190, 190, 175, 175, 20, 1, 1);
    // While loading, only these controls are adjusted; the background and the layout wait until
    // loading ends.
    if (m_chargement)
        return;
    FondEcran(TamponAutresParametres.Options[OptionAffichage::FondPersonnel]);
    placerSurSonEcran();
}

void MatchEnCours::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    placerSurSonEcran();
}

bool MatchEnCours::event(QEvent* e)
{
    // The base handler runs first, and the screen change is checked whatever it returned.
    const bool fait = QWidget::event(e);
    // (Another screen may have other dots per inch.)
    if (e->type() == QEvent::ScreenChangeInternal)
        placerSurSonEcran();
    return fait;
}

void MatchEnCours::placerSurSonEcran()
{
    // Every other resize leaves the zones where they are. Once it covers a
    // screen, the zones are laid out for it (in free placement, where they
    // are stored), unless they already are.
    if (m_chargement || !CouvreUnEcran(this))
        return;
    if (size() != m_placeePour || logicalDpiX() != m_dpiPlacement)
        placer();
}

void MatchEnCours::FondEcran(int mode)
{
    // Mode 0 paints a gradient and gives the buttons a fixed colour. Mode 1 applies a texture
    // through AppliquerFond and uses the stored Boutons colour. Any other mode leaves the
    // background alone. In every mode the settings are reapplied and the stopwatches recentred.
    const auto colorer = [this](qint32 c) {
        for (int i : {7, 1, 5, 0}) {
            QPalette pal = bt[i]->palette();
            pal.setColor(QPalette::Button, CouleurDeFond(c));
            bt[i]->setPalette(pal);
        }
    };
    if (mode == 0) {
        colorer(CouleurRVB(215, 205, 183));
        PeindreDegrade(this, 255, 255, 190, 190, 175, 175, 20, 1, 1);
    } else if (mode == 1) {
        AppliquerFond(this, 1);
        colorer(TamponAutresParametres.Couleurs[CouleurAffichage::Boutons]);
    }
    GetAutresPara();
    placerChro();
}

// ---- Layout buttons, reset, menu, panels' close buttons ------------------------------------------------------------

void MatchEnCours::BtD_MouseDown(int Index)
{
    using namespace OptionAffichage;
    auto& o = TamponAutresParametres.Options;
    // pas adds a step under the same 16-bit clamp, so a HautBloc of 32700 plus 100 stays at 32767.
    const auto pas = [](qint16 v, int d) { return Position16(static_cast<double>(v) + d); };
    switch (Index) {
    case 0: o[Espace] = pas(o[Espace], -50); break;
    case 2: o[Espace] = pas(o[Espace], 50); break;
    case 1:
    case 3:
        // Centring ignores GaucheBloc, so centring is turned off first. The block then moves 100
        // twips from where the first name is now.
        if (ChkC->isChecked()) {
            o[Centrer] = 0;
            ChkC->setChecked(false);
        }
        o[GaucheBloc] = Position16(ArrondiPair(gaucheT(LbE[0])) + (Index == 1 ? 100 : -100));
        break;
    case 4: o[HautBloc] = pas(o[HautBloc], -100); break;
    case 5: o[HautBloc] = pas(o[HautBloc], 100); break;
    case 6:
        // Reset: the record is deleted and reopened with flag set, so no warning about a new
        // record appears. Then the fonts, settings, layout and default background are reapplied.
        if (MsgBox(QStringLiteral("Les polices, couleurs, tailles, vont être réinitialisés avec leur valeurs par défaut."),
                   Icone::Exclamation, Boutons::OkAnnuler, TitreProgramme)
            == Reponse::Ok) {
            SupprimerAutresParametres();
            OuvrK(true);
            GetParaTout();
            GetAutresPara();
            placer();
            placerChro();
            FondEcran(0);
        }
        break;
    case 7: {
        // The screen runs over this window, which may be closed meanwhile.
        const QPointer<MatchEnCours> moi(this);
        OuvrirTextures(1, 1, this);
        if (!moi)
            return;
        break;
    }
    default: break;
    }
    // Every index ends here, a cancelled reset included: the record is written and the layout
    // recomputed.
    ecrire();
    placer();
}

void MatchEnCours::m_Click(int Index)
{
    // Only the even indexes act; the odd ones do nothing.
    switch (Index) {
    case 0:
        Enabl();
        basculerPanneau(CadR, true);
        break;
    case 2: basculerPanneau(Cap); break;
    case 4: basculerPanneau(CadC, true); break;
    case 6: AfficherAide(this, 99); break;
    case 8: close(); break;
    default: break;
    }
}

void MatchEnCours::Btim_Click(int Index)
{
    // Index 0 closes the window. Indexes 1 to 6 hide, in this order, Cap, CadC, CadR, Avert, CadJ
    // and CadAr. Any other index does nothing.
    QWidget* panneaux[] = {nullptr, Cap, CadC, CadR, Avert, CadJ, CadAr};
    if (Index == 0)
        close();
    else if (Index > 0 && Index < 7)
        panneaux[Index]->hide();
}

void MatchEnCours::Bascu_MouseUp()
{
    // Each click stores the box's state, swaps the texts of the second stopwatch and Tpreel, and
    // refits the stopwatch to its new text.
    TamponAutresParametres.Options[OptionAffichage::Permuter] = Bascu->isChecked() ? 1 : 0;
    ecrire();
    const QString deux = LbChrono[1]->text();
    LbChrono[1]->setText(Tpreel->text());
    Tpreel->setText(deux);
    ajuster(LbChrono[1]);
}
