// The scoreboard's controls: the zones over the background, the panels and
// the button column, each under the name the program gives it.

#include "live/MatchEnCours.h"

#include "platform/ChampsSaisis.h"
#include "platform/Grille.h"
#include "platform/Images.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// Top of the button column at the top right, in twips: under the close
// button (50 to 400).
constexpr int HautColonne = 450;

// Returns the same pointer it was given, typed as it came, so each control is created, named and
// stored in one expression. Code that looks controls up by object name depends on these names.
template <class T> T* Nomme(T* w, const QString& nom)
{
    w->setObjectName(nom);
    return w;
}

// The tooltip is set even when `bulle` is empty. A label keeps Qt's default focus policy.
QLabel* Etiquette(QWidget* parent, const QString& nom, const QString& texte = {}, const QString& bulle = {})
{
    auto* l = Nomme(new QLabel(texte, parent), nom);
    l->setToolTip(bulle);
    return l;
}

// With no focus policy, a click on the button leaves the keyboard focus where it was, so keys keep
// reaching the window or the control that had them.
QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& legende, const QString& bulle = {})
{
    auto* b = Nomme(new QPushButton(legende, parent), nom);
    b->setToolTip(bulle);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Takes no focus, like the buttons, for the same reason.
QCheckBox* Case(QWidget* parent, const QString& nom, const QString& legende, const QString& bulle = {})
{
    auto* c = Nomme(new QCheckBox(legende, parent), nom);
    c->setToolTip(bulle);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Takes no focus either. Radio buttons sharing a parent and no QButtonGroup exclude one another.
QRadioButton* Option(QWidget* parent, const QString& nom, const QString& legende, const QString& bulle = {})
{
    auto* o = Nomme(new QRadioButton(legende, parent), nom);
    o->setToolTip(bulle);
    o->setFocusPolicy(Qt::NoFocus);
    return o;
}

} // namespace

// ---- Shapes ------------------------------------------------------------------------------------------

Forme::Forme(QWidget* parent) : QWidget(parent)
{
    // Presses, moves and releases over a shape go to what lies beneath it, so the frame and the
    // score backgrounds never catch a click meant for the window or its zones.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

// The fill covers the whole rectangle unless `transparent` is set, and then `remplissage` is
// ignored. The border is stroked only when `epaisseur` is above 0.
void Forme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!transparent)
        p.fillRect(rect(), remplissage);
    if (epaisseur > 0) {
        QPen crayon(bordure, epaisseur);
        // Miter joins keep the border's corners square rather than clipped or rounded.
        crayon.setJoinStyle(Qt::MiterJoin);
        p.setPen(crayon);
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the rectangle is pulled in by half the width to keep
        // the whole stroke inside the widget. With `epaisseur` 4 on a 100 by 50 shape, d is 2 and
        // the path runs from (2,2) to (98,48). The stroke then covers pixels 0 to 4 and 96 to 100,
        // nothing outside.
        const double d = epaisseur / 2.0;
        p.drawRect(QRectF(rect()).adjusted(d, d, -d, -d));
    }
}

// ---- The window ---------------------------------------------------------------------------------------

QFrame* MatchEnCours::panneau(const QString& nom, int largeur, int hauteur, int indexLab, const QString& titre,
                              int indexBtim)
{
    // Every panel starts hidden, boxed and filled with its own background, so it hides the zones
    // it floats over. Sizes are given in twips and turned into pixels by px for this window.
    auto* p = Nomme(new QFrame(this), nom);
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    p->resize(px(largeur), px(hauteur));
    p->hide();
    // A negative `indexLab` builds a panel with no title bar, and a negative `indexBtim` one with
    // no close button.
    if (indexLab >= 0) {
        Lab[indexLab] = Etiquette(p, QStringLiteral("Lab%1").arg(indexLab), titre);
        // The title bar is 300 twips high and stops 400 twips short of the right edge, leaving
        // room for the close button. For Cap (6705 wide) the title spans 6305 twips, and the
        // button sits from 6325 to 6655, 50 twips from the edge.
        Lab[indexLab]->setGeometry(0, 0, px(largeur - 400), px(300));
        Lab[indexLab]->setStyleSheet(QStringLiteral("background: #000080; color: white; font-weight: bold;"));
        // Keeps the title text off the panel's left border.
        Lab[indexLab]->setContentsMargins(px(60), 0, 0, 0);
        // The title label's mouse events go through the window's filter, which moves the panel by
        // its title.
        Lab[indexLab]->installEventFilter(this);
    }
    // The close button becomes entry `indexBtim` of Btim and takes the same 300-twip band as the
    // title.
    if (indexBtim >= 0) {
        Btim[indexBtim] = Bouton(p, QStringLiteral("Btim%1").arg(indexBtim), QStringLiteral("X"),
                                 QStringLiteral(" Fermer "));
        Btim[indexBtim]->setGeometry(px(largeur - 380), px(10), px(330), px(270));
    }
    return p;
}

// Widgets created later under the same parent are drawn above earlier ones, so the order of
// creation sets what covers what.
void MatchEnCours::construire()
{
    // Zones over the background: the frame and the score backgrounds first,
    // behind everything.
    Tour = Nomme(new Forme(this), QStringLiteral("Tour"));
    // The score backgrounds are created after the frame, so they show over it, and the names,
    // scores and stopwatch displays that follow show over both.
    for (int i = 0; i < 2; ++i)
        rond[i] = Nomme(new Forme(this), QStringLiteral("rond%1").arg(i));
    for (int i = 0; i < 2; ++i) {
        LbE[i] = Etiquette(this, QStringLiteral("LbE%1").arg(i));
        LbS[i] = Etiquette(this, QStringLiteral("LbS%1").arg(i), QStringLiteral("0"));
        LbS[i]->setAlignment(Qt::AlignCenter);
        LbChrono[i] = Etiquette(this, QStringLiteral("LbChrono%1").arg(i), QStringLiteral("00:00:00"));
        // Mouse tracking sends moves to the window's filter even with no button held, for the
        // names, scores and stopwatch displays.
        for (QLabel* z : {LbE[i], LbS[i], LbChrono[i]}) {
            z->installEventFilter(this);
            z->setMouseTracking(true);
        }
    }
    Lbho = Etiquette(this, QStringLiteral("Lbho"), QStringLiteral("00:00:00"));
    // The clock gets the filter but no mouse tracking, so its moves reach the filter only while a
    // button is held.
    Lbho->installEventFilter(this);
    QFont fh = Lbho->font();
    fh.setBold(true);
    Lbho->setFont(fh);
    Timer1 = Nomme(new QTimer(this), QStringLiteral("Timer1"));
    // An interval under one second means no whole second of the time of day passes without a tick.
    // The timer is only created here, not started.
    Timer1->setInterval(900);

    // The panels and the button column come after the zones, so they show above them.
    construireCap();
    construireCadR();
    construireCadC();
    construireCadJ();
    construireCadAr();
    construireAvert();
    construireColonne();
}

void MatchEnCours::construireCap()
{
    Cap = panneau(QStringLiteral("Cap"), 6705, 4800, 0, QStringLiteral("Liste des matchs"), 1);
    Cap->installEventFilter(this);
    // The match list's list and grid are the children of Cap. Gm is filled later, which is why it
    // starts with no rows.
    l = Nomme(new QListWidget(Cap), QStringLiteral("l"));
    l->setGeometry(px(100), px(400), px(1900), px(1300));
    Chk = Case(Cap, QStringLiteral("Chk"), QStringLiteral("Totalité"));
    Chk->setGeometry(px(100), px(1750), px(1500), px(280));
    // bt holds nine buttons spread over the window: 6 and 8 here, 2 and 4 in CadR, 3 in Avert, and
    // 7, 1, 5 and 0 in the column. Every index from 0 to 8 is filled once.
    bt[6] = Bouton(Cap, QStringLiteral("bt6"), QStringLiteral("<>"), QStringLiteral(" Réduit ou agrandit la liste des matchs  "));
    bt[6]->setGeometry(px(100), px(2100), px(600), px(300));
    bt[8] = Bouton(Cap, QStringLiteral("bt8"), QStringLiteral("Tris"), QStringLiteral(" Tris sur les en-têtes de colonnes  "));
    bt[8]->setGeometry(px(800), px(2100), px(700), px(300));
    Lbtri = Etiquette(Cap, QStringLiteral("Lbtri"), QStringLiteral("(Tris inactifs)"));
    Lbtri->setGeometry(px(100), px(2450), px(1900), px(280));

    Gm = Nomme(new Grille(Cap), QStringLiteral("Gm"));
    Gm->setGeometry(px(2100), px(400), px(4500), px(4300));
    // Nine columns, of which only the first six show. Single-row selection and read-only make the
    // list a chooser, not an editor.
    Gm->definirNombreColonnes(9);
    Gm->definirNombreLignes(0);
    Gm->definirModeSelection(ModeSelection::LigneUnique);
    Gm->definirLectureSeule(true);
    // The header texts go in row 0, columns from 1. Seven texts are given for nine columns, so
    // columns 8 and 9 have none.
    const QStringList entetes = {QStringLiteral("Hor."), QStringLiteral("Equipes"), QStringLiteral(" "),
                                 QStringLiteral("Equipes"), QString(), QString(), QStringLiteral("Groupes")};
    for (int c = 1; c <= entetes.size(); ++c)
        Gm->definirTexte(c, 0, entetes[c - 1]);
    // Each width belongs to the column of the same order. Columns 8 and 9 get width 0.
    const int largeurs[] = {600, 1500, 200, 1500, 350, 350, 1200, 0, 0};
    for (int c = 1; c <= 9; ++c)
        Gm->definirLargeurColonne(c, largeurs[c - 1]);
    // Column 7, headed "Groupes", is hidden with 8 and 9, so its header never shows.
    for (int c : {7, 8, 9})
        Gm->masquerColonne(c, true);
    Gm->afficherEntetesLignes(false);
}

void MatchEnCours::construireCadR()
{
    // The stopwatch and recording panel holds Lab 2 and Btim 3.
    CadR = panneau(QStringLiteral("CadR"), 5200, 3600, 2, QStringLiteral("Chrono et enregistrement du match"), 3);
    CadR->installEventFilter(this);
    cmdStartStop = Bouton(CadR, QStringLiteral("cmdStartStop"), QStringLiteral("Départ"));
    cmdStartStop->setGeometry(px(100), px(400), px(1500), px(400));
    cmdReset = Bouton(CadR, QStringLiteral("cmdReset"), QStringLiteral("Remise totale à 0"),
                      QStringLiteral(" Tous les compteurs sont remis à zéro  "));
    cmdReset->setGeometry(px(1700), px(400), px(1900), px(400));
    bt[2] = Bouton(CadR, QStringLiteral("bt2"), QStringLiteral("Son"), QStringLiteral("  Arrêter le son  "));
    bt[2]->setGeometry(px(3700), px(400), px(1300), px(400));
    // The sound button starts hidden.
    bt[2]->hide();
    Tpreel = Etiquette(CadR, QStringLiteral("Tpreel"), QStringLiteral("00:00:00"));
    Tpreel->setGeometry(px(100), px(900), px(1500), px(300));
    // The real-time display tracks the mouse and goes through the window's filter, like the zones
    // over the background.
    Tpreel->setMouseTracking(true);
    Tpreel->installEventFilter(this);
    LbDu = Etiquette(CadR, QStringLiteral("LbDu"), QStringLiteral("00:00:00"),
                     QStringLiteral(" Durée d'un match définie dans le module Chronomètre   "));
    LbDu->setGeometry(px(1700), px(900), px(1200), px(300));
    LbArretdejeu = Etiquette(CadR, QStringLiteral("LbArretdejeu"), QStringLiteral("00:00:00"),
                             QStringLiteral(" Durée des arrêts de jeu  "));
    LbArretdejeu->setGeometry(px(3000), px(900), px(1200), px(300));
    LbnA = Etiquette(CadR, QStringLiteral("LbnA"), QString(),
                     QStringLiteral(" Nombre d'arrêts de jeu, Cliquez pour le détail  "));
    LbnA->setGeometry(px(4300), px(900), px(600), px(300));
    // Boxed and centred, and routed through the filter, the stoppage count acts as a clickable
    // counter.
    LbnA->setFrameShape(QFrame::Box);
    LbnA->setAlignment(Qt::AlignCenter);
    LbnA->installEventFilter(this);
    LbJoue = Etiquette(CadR, QStringLiteral("LbJoue"));
    LbJoue->setGeometry(px(100), px(1300), px(3000), px(300));
    Lbn = Etiquette(CadR, QStringLiteral("Lbn"), QStringLiteral("Inscrire ce résultat dans les colonnes..."));
    Lbn->setGeometry(px(100), px(1650), px(3500), px(300));
    // Op[1] is created before Op[0]. The two are the only radio buttons in CadR and have no group,
    // so they exclude each other. Neither is checked here.
    Op[1] = Option(CadR, QStringLiteral("Op1"), QStringLiteral("Scores finaux"));
    Op[1]->setGeometry(px(200), px(1950), px(2000), px(300));
    Op[0] = Option(CadR, QStringLiteral("Op0"), QStringLiteral("Scores initiaux"));
    Op[0]->setGeometry(px(2300), px(1950), px(2000), px(300));
    bt[4] = Bouton(CadR, QStringLiteral("bt4"), QStringLiteral("Enregistrer le résultat"));
    bt[4]->setGeometry(px(100), px(2350), px(3000), px(450));
    CHkAf = Case(CadR, QStringLiteral("CHkAf"), QStringLiteral("Afficher à la fin du temps réglementaire"),
                 QStringLiteral(" Si elle est masquée, afficher cette boite de dialogue à la fin du temps réglementaire "));
    CHkAf->setGeometry(px(100), px(2900), px(4000), px(300));
    Bascu = Case(CadR, QStringLiteral("Bascu"), QStringLiteral("Permuter"),
                 QStringLiteral(" Permuter l'affichage  Décompte restant / Temps total réél écoulé  "));
    Bascu->setGeometry(px(3300), px(2400), px(1500), px(300));
}

void MatchEnCours::construireCadC()
{
    // The options panel holds Lab 1 and Btim 2.
    CadC = panneau(QStringLiteral("CadC"), 7600, 6400, 1, QStringLiteral("Options Diverses     "), 2);
    CadC->installEventFilter(this);
    // The locked-competition notice of this panel starts hidden, as does its twin Caden[0] in the
    // players panel.
    Caden[1] = Etiquette(CadC, QStringLiteral("Caden1"),
                         QStringLiteral("Compétition verrouillée. Touche \"Echap\" pour masquer"));
    Caden[1]->setGeometry(px(100), px(320), px(7000), px(280));
    Caden[1]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Caden[1]->hide();

    // "Cadre".
    auto* cadre = Etiquette(CadC, QStringLiteral("lbCadre"), QStringLiteral("Cadre"));
    cadre->setGeometry(px(100), px(650), px(1500), px(250));
    // The two combo boxes get no items here: cb[0] sits in the frame row and cb[1] in the score
    // backgrounds row.
    for (int k = 0; k < 2; ++k) {
        cb[k] = Nomme(new QComboBox(CadC), QStringLiteral("cb%1").arg(k));
        cb[k]->setToolTip(QStringLiteral(" Epaisseur de la bordure  "));
        cb[k]->setFocusPolicy(Qt::NoFocus);
    }
    cb[0]->setGeometry(px(100), px(950), px(800), px(300));
    ChkcadreV = Case(CadC, QStringLiteral("ChkcadreV"), QStringLiteral("Visible"));
    ChkcadreV->setGeometry(px(1000), px(950), px(1200), px(280));
    ChkCadreT = Case(CadC, QStringLiteral("ChkCadreT"), QStringLiteral("Transparent"), QStringLiteral(" Fond transparent  "));
    ChkCadreT->setGeometry(px(2200), px(950), px(1500), px(280));
    // The four colour boxes go through the window's filter, which gives them a button's press
    // look.
    for (int k = 0; k < 4; ++k) {
        CoulB[k] = Etiquette(CadC, QStringLiteral("CoulB%1").arg(k));
        CoulB[k]->setAutoFillBackground(true);
        CoulB[k]->setFrameShape(QFrame::Box);
        CoulB[k]->installEventFilter(this);
    }
    // By their rows and tooltips: CoulB[3] is the frame's fill and CoulB[0] its border, CoulB[2]
    // the scores' background and CoulB[1] their border.
    CoulB[3]->setToolTip(QStringLiteral(" Couleur de fond du cadre, cliquez pour modifier    "));
    CoulB[0]->setToolTip(QStringLiteral(" Couleur de la bordure, cliquez pour modifier    "));
    CoulB[2]->setToolTip(QStringLiteral(" Couleur de fond des scores, cliquez pour modifier    "));
    CoulB[1]->setToolTip(QStringLiteral(" Couleur de la bordure, cliquez pour modifier  "));
    CoulB[3]->setGeometry(px(3800), px(950), px(400), px(280));
    CoulB[0]->setGeometry(px(4300), px(950), px(400), px(280));

    // "Fonds des Scores".
    auto* fonds = Etiquette(CadC, QStringLiteral("lbFonds"), QStringLiteral("Fonds des Scores"));
    fonds->setGeometry(px(100), px(1350), px(2500), px(250));
    cb[1]->setGeometry(px(100), px(1650), px(800), px(300));
    ChkD[4] = Case(CadC, QStringLiteral("ChkD4"), QStringLiteral("Transparent"), QStringLiteral(" Fond transparent  "));
    ChkD[4]->setGeometry(px(1000), px(1650), px(1500), px(280));
    ChkFS = Case(CadC, QStringLiteral("ChkFS"), QStringLiteral("Visible"));
    ChkFS->setGeometry(px(2600), px(1650), px(1200), px(280));
    CoulB[2]->setGeometry(px(3800), px(1650), px(400), px(280));
    CoulB[1]->setGeometry(px(4300), px(1650), px(400), px(280));

    // "Polices, tailles, couleurs...".
    auto* polices = Etiquette(CadC, QStringLiteral("lbPolices"), QStringLiteral("Polices, tailles, couleurs..."));
    polices->setGeometry(px(100), px(2050), px(3500), px(250));
    ChkII = Case(CadC, QStringLiteral("ChkII"), QStringLiteral("Appliquer les attributs aux 2 zones concernées"),
                 QStringLiteral(" Permet de modifier les 2 zones concernées (chrono, équipes ou scores) simultanément avec les mêmes valeurs  "));
    ChkII->setGeometry(px(100), px(2350), px(5000), px(280));
    OpC[0] = Option(CadC, QStringLiteral("OpC0"), QStringLiteral("Texte"), QStringLiteral(" Concerne le texte de la zone choisie  "));
    OpC[0]->setGeometry(px(100), px(2650), px(1100), px(280));
    OpC[1] = Option(CadC, QStringLiteral("OpC1"), QStringLiteral("Fond"), QStringLiteral(" Concerne le fond de la zone choisie  "));
    OpC[1]->setGeometry(px(1250), px(2650), px(1000), px(280));
    // CadC holds several sets of radio buttons under one parent. Without a QButtonGroup each, all
    // of them would exclude one another, so OpC, OpA1, OpA2 and Opf each get their own group.
    auto* groupeC = new QButtonGroup(CadC);
    groupeC->addButton(OpC[0]);
    groupeC->addButton(OpC[1]);
    // Text is chosen by default, so a font drop applies to a zone's text until Fond is picked.
    OpC[0]->setChecked(true);
    // BtP is a label, not a button. The window's filter turns its press and move into a drag, and
    // BtP_Deposer handles where it is dropped.
    BtP = Etiquette(CadC, QStringLiteral("BtP"), QStringLiteral("A"), QStringLiteral(" Police, Tailles, Couleurs, etc..."));
    BtP->setGeometry(px(2400), px(2640), px(400), px(400));
    BtP->setAlignment(Qt::AlignCenter);
    BtP->setFrameShape(QFrame::Box);
    QFont fp = BtP->font();
    fp.setBold(true);
    fp.setPointSize(14);
    BtP->setFont(fp);
    BtP->installEventFilter(this);
    Label1 = Etiquette(CadC, QStringLiteral("Label1"), QStringLiteral("Faites \"Glisser\" cette icône sur la zone  à traiter  "));
    Label1->setGeometry(px(2900), px(2650), px(4500), px(280));

    // "Equipes" and "Chronomètres".
    const QStringList gdc = {QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("C")};
    const QStringList bulles = {QStringLiteral(" Centrage à gauche  "), QStringLiteral(" Centrage à droite  "),
                                QStringLiteral(" Texte centré  ")};
    auto* equipes = Etiquette(CadC, QStringLiteral("lbEquipes"), QStringLiteral("Equipes"));
    equipes->setGeometry(px(100), px(3100), px(1500), px(250));
    auto* chronos = Etiquette(CadC, QStringLiteral("lbChronos"), QStringLiteral("Chronomètres"));
    chronos->setGeometry(px(100), px(3750), px(1800), px(250));
    auto* g1 = new QButtonGroup(CadC);
    auto* g2 = new QButtonGroup(CadC);
    // Alignment choices for the teams (OpA1) and for the stopwatches (OpA2), laid three per row at
    // 100, 700 and 1300 twips, each row in its own group.
    for (int k = 0; k < 3; ++k) {
        OpA1[k] = Option(CadC, QStringLiteral("OpA1_%1").arg(k), gdc[k], bulles[k]);
        OpA1[k]->setGeometry(px(100 + 600 * k), px(3400), px(550), px(280));
        g1->addButton(OpA1[k]);
        OpA2[k] = Option(CadC, QStringLiteral("OpA2_%1").arg(k), gdc[k], bulles[k]);
        OpA2[k]->setGeometry(px(100 + 600 * k), px(4050), px(550), px(280));
        g2->addButton(OpA2[k]);
    }
    ChkD[5] = Case(CadC, QStringLiteral("ChkD5"), QStringLiteral("Transparent"), QStringLiteral(" Fond transparent  "));
    ChkD[5]->setGeometry(px(2000), px(3400), px(1500), px(280));
    ChkD[0] = Case(CadC, QStringLiteral("ChkD0"), QStringLiteral("Chrono I"), QStringLiteral(" Afficher le chronomètre situé à Gauche  "));
    ChkD[1] = Case(CadC, QStringLiteral("ChkD1"), QStringLiteral("Chrono II"), QStringLiteral(" Afficher le cChronomètre situé à Droite  "));
    ChkD[2] = Case(CadC, QStringLiteral("ChkD2"), QStringLiteral("Transparent"), QStringLiteral(" Fond transparent  "));
    ChkD[3] = Case(CadC, QStringLiteral("ChkD3"), QStringLiteral("Bordures"));
    // At 2000 + 1350 k the four boxes start at 2000, 3350, 4700 and 6050 twips. ChkD[3] ends at
    // 7350, inside the panel's 7600. ChkD[4] and ChkD[5] are placed on their own rows.
    for (int k = 0; k < 4; ++k)
        ChkD[k]->setGeometry(px(2000 + 1350 * k), px(4050), px(1300), px(280));

    // "Heure".
    auto* heure = Etiquette(CadC, QStringLiteral("lbHeure"), QStringLiteral("Heure"));
    heure->setGeometry(px(100), px(4450), px(1500), px(250));
    Check1 = Case(CadC, QStringLiteral("Check1"), QStringLiteral(" Affichage de l'heure"));
    Check1->setGeometry(px(100), px(4750), px(2200), px(280));
    ChkHT = Case(CadC, QStringLiteral("ChkHT"), QStringLiteral("Transparent"), QStringLiteral(" Fond transparent  "));
    ChkHT->setGeometry(px(2400), px(4750), px(1500), px(280));
    ChkHB = Case(CadC, QStringLiteral("ChkHB"), QStringLiteral("Bordures"));
    ChkHB->setGeometry(px(4000), px(4750), px(1300), px(280));

    // The panel itself.
    ChkBl = Case(CadC, QStringLiteral("ChkBl"), QStringLiteral("Emplacement Libre"),
                 QStringLiteral(" Si coché, Faites \"Glisser\" chaque zone à l'endroit souhaité  "));
    ChkBl->setGeometry(px(100), px(5150), px(2200), px(280));
    ChkC = Case(CadC, QStringLiteral("ChkC"), QString(), QStringLiteral(" Centrer horizontalement  "));
    ChkC->setGeometry(px(2400), px(5150), px(300), px(280));
    const QStringList bulleBtD = {
        QStringLiteral(" Diminue l'espace entre les 2 équipes  "), QStringLiteral(" Déplacer vers la droite  "),
        QStringLiteral(" Augmente l'espace entre les 2 équipes  "), QStringLiteral(" Déplacer vers la gauche  "),
        QStringLiteral(" Déplacer vers le haut  "), QStringLiteral(" Déplacer vers le bas  "),
        QStringLiteral("  Réinitialiser les paramètres avec leurs valeurs par défaut  "),
        QStringLiteral("  Couleur de fond de l'écran  ")};
    const QStringList legendeBtD = {QStringLiteral("><"), QStringLiteral("→"), QStringLiteral("<>"),
                                    QStringLiteral("←"), QStringLiteral("↑"), QStringLiteral("↓"),
                                    QStringLiteral("Défaut"), QStringLiteral("Couleur")};
    // The first six move buttons line up at 2800 + 450 k: 2800, 3250, …, 5050. The min caps 6 and
    // 7 at 5050 only until the two lines below move them to their own row.
    for (int k = 0; k < 8; ++k) {
        BtD[k] = Bouton(CadC, QStringLiteral("BtD%1").arg(k), legendeBtD[k], bulleBtD[k]);
        BtD[k]->setGeometry(px(2800 + 450 * std::min(k, 5)), px(5130), px(420), px(320));
    }
    BtD[6]->setGeometry(px(5600), px(5500), px(900), px(320));
    BtD[7]->setGeometry(px(6550), px(5500), px(900), px(320));
    Opf[0] = Option(CadC, QStringLiteral("Opf0"), QStringLiteral("Fond Prédéfini"));
    Opf[0]->setGeometry(px(100), px(5500), px(2000), px(280));
    Opf[1] = Option(CadC, QStringLiteral("Opf1"), QStringLiteral("Fond Personnel"));
    Opf[1]->setGeometry(px(2200), px(5500), px(2000), px(280));
    auto* gf = new QButtonGroup(CadC);
    gf->addButton(Opf[0]);
    gf->addButton(Opf[1]);
    ChkA = Case(CadC, QStringLiteral("ChkA"), QStringLiteral("Afficher cadre 2 à l'ouverture"),
                QStringLiteral(" Affiche la liste des matchs du groupe actif à chaque ouverture du module   "));
    ChkA->setGeometry(px(100), px(5850), px(2500), px(280));
    ChkAf1 = Case(CadC, QStringLiteral("ChkAf1"), QStringLiteral("Afficher cadre 1 à l'ouverture"),
                  QStringLiteral(" Affiche le cadre \"Chrono et enregistrement du match\"  à chaque ouverture du module   "));
    ChkAf1->setGeometry(px(2600), px(5850), px(2500), px(280));
    ChkAf2 = Case(CadC, QStringLiteral("ChkAf2"), QStringLiteral("Afficher cadre 3 à l'ouverture"),
                  QStringLiteral(" Affiche ce cadre \"Options/Réglages\" à chaque ouverture du module   "));
    ChkAf2->setGeometry(px(5100), px(5850), px(2400), px(280));
}

void MatchEnCours::construireCadJ()
{
    // The players panel holds Lab 3, built with an empty title, and Btim 5.
    CadJ = panneau(QStringLiteral("CadJ"), 6500, 5600, 3, QString(), 5);
    CadJ->installEventFilter(this);
    Caden[0] = Etiquette(CadJ, QStringLiteral("Caden0"),
                         QStringLiteral("Compétition verrouillée. Touche \"Echap\" pour masquer"));
    Caden[0]->setGeometry(px(100), px(320), px(6000), px(280));
    Caden[0]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Caden[0]->hide();
    auto* concerne = Etiquette(CadJ, QStringLiteral("lbConcerne"), QStringLiteral("Concerne l'équipe : "));
    concerne->setGeometry(px(100), px(650), px(1800), px(280));
    const QStringList cartons = {QStringLiteral("Cartons Jaunes "), QStringLiteral("Cartons Rouges "),
                                 QStringLiteral("Cartons Blancs ")};
    // One background per card label: yellow, red and white, in the order of the tooltips' card
    // names.
    const char* teintes[] = {"#FFFF00", "#FF0000", "#FFFFFF"};
    for (int k = 0; k < 3; ++k) {
        LbC[k] = Etiquette(CadJ, QStringLiteral("LbC%1").arg(k));
        LbC[k]->setGeometry(px(4000 + 800 * k), px(620), px(700), px(340));
        LbC[k]->setAlignment(Qt::AlignCenter);
        LbC[k]->setFrameShape(QFrame::Box);
        LbC[k]->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(teintes[k])));
        LbC[k]->setMouseTracking(true);
        LbC[k]->installEventFilter(this);
        // The card labels track the mouse and go through the window's filter, which handles Ctrl
        // clicks as counts.
        LbC[k]->setToolTip(cartons[k] + QStringLiteral(":   Ctrl + Clic Gauche = +1   -   Ctrl + Clic Droit -1  "));
    }
    Gj = Nomme(new Grille(CadJ), QStringLiteral("Gj"));
    Gj->setGeometry(px(100), px(1050), px(6300), px(4450));
    Gj->definirNombreColonnes(7);
    // The players grid has a fixed count of 60 rows. It has seven columns, of which six carry
    // headers, and the seventh is hidden below.
    Gj->definirNombreLignes(60);
    const QStringList entetes = {QStringLiteral("Joueurs"), QStringLiteral("Buts"), QStringLiteral("Csc"),
                                 QStringLiteral("CJ"), QStringLiteral("CR"), QStringLiteral("CB")};
    for (int c = 1; c <= entetes.size(); ++c)
        Gj->definirTexte(c, 0, entetes[c - 1]);
    Gj->definirLargeurColonne(1, 2500);
    // Column 1 is declared as the player-name field. Columns 2 to 6 take counter input, centred.
    DeclarerChamp(*Gj, 1, ChampSaisi::NomJoueur);
    for (int c = 2; c <= 6; ++c) {
        Gj->definirSaisie(c, RegleSaisie::compteur());
        Gj->definirLargeurColonne(c, 600);
        Gj->definirAlignement(Plage::colonne(c), AlignementH::Centre);
    }
    Gj->masquerColonne(7, true);
}

void MatchEnCours::construireCadAr()
{
    // The stoppage log has no title label (index -1) and closes with Btim 6.
    CadAr = panneau(QStringLiteral("CadAr"), 4300, 3200, -1, QString(), 6);
    CadAr->installEventFilter(this);
    GAr = Nomme(new Grille(CadAr), QStringLiteral("GAr"));
    GAr->setGeometry(px(100), px(400), px(4100), px(2300));
    GAr->definirNombreColonnes(3);
    GAr->definirNombreLignes(0);
    GAr->definirLectureSeule(true);
    const QStringList entetes = {QStringLiteral("Début"), QStringLiteral("Fin"), QStringLiteral("Durée")};
    for (int c = 1; c <= 3; ++c) {
        GAr->definirTexte(c, 0, entetes[c - 1]);
        GAr->definirLargeurColonne(c, 1250);
    }
    // The print button is kept in no member: only its object name "BtI" finds it.
    auto* bti = Bouton(CadAr, QStringLiteral("BtI"), QStringLiteral("Imprimer"), QStringLiteral(" Imprimer  "));
    bti->setGeometry(px(100), px(2780), px(1300), px(350));
}

void MatchEnCours::construireAvert()
{
    // The notice panel has no title label and closes with Btim 4. Unlike the other panels, it gets
    // no event filter here.
    Avert = panneau(QStringLiteral("Avert"), 6000, 2600, -1, QString(), 4);
    Label2 = Etiquette(Avert, QStringLiteral("Label2"),
                       QStringLiteral("Avant toutes choses, il est nécessaire de lire l'aide en cliquant sur le bouton ci dessous car certaines fonctions et certains boutons sont masqués à l'écran."));
    Label2->setWordWrap(true);
    QFont f = Label2->font();
    f.setPointSize(16);
    Label2->setFont(f);
    // The notice is read whole: as high as its text needs at its width, the
    // button and the panel's foot below it.
    const int largeur = px(5600);
    // heightForWidth gives the height word wrap needs at 5600 twips. The label keeps at least 1400
    // twips, so a short text still fills its place.
    Label2->setGeometry(px(200), px(400), largeur, std::max(px(1400), Label2->heightForWidth(largeur)));
    bt[3] = Bouton(Avert, QStringLiteral("bt3"), QStringLiteral("Cliquez ici pour de l'aide svp."));
    // bottom() + 1 is the label's lower edge. The help button sits 150 twips below it, so a longer
    // text pushes it down rather than under the text.
    bt[3]->setGeometry(px(1500), Label2->geometry().bottom() + 1 + px(150), px(3000), px(450));
    // The panel grows to keep 200 twips under the button and never shrinks below its built height
    // of 2600 twips.
    Avert->resize(Avert->width(), std::max(px(2600), bt[3]->geometry().bottom() + 1 + px(200)));
}

void MatchEnCours::construireColonne()
{
    // Each pair gives the index in bt and its tooltip. The icons below are matched to the pairs by
    // position, through k.
    const std::pair<int, QString> colonne[] = {{7, QStringLiteral(" Chrono, Enregistrer,...")},
                                               {1, QStringLiteral(" Options et liste des matchs.   (Tour actif)  ")},
                                               {5, QStringLiteral(" Options/Réglages")},
                                               {0, QStringLiteral(" Aide  ")}};
    const QStyle::StandardPixmap images[] = {QStyle::SP_MediaPlay, QStyle::SP_FileDialogDetailedView,
                                             QStyle::SP_FileDialogContentsView, QStyle::SP_DialogHelpButton};
    int k = 0;
    for (const auto& [index, bulle] : colonne) {
        // The column's buttons carry an icon and no caption.
        bt[index] = Bouton(this, QStringLiteral("bt%1").arg(index), QString(), bulle);
        bt[index]->setIcon(IconeStandard(images[k]));
        bt[index]->resize(px(600), px(550));
        // Below the close button, which sits at the top right corner.
        bt[index]->move(0, px(HautColonne + 650 * k));
        bt[index]->hide();
        ++k;
    }
    Btim[0] = Bouton(this, QStringLiteral("Btim0"), QStringLiteral("X"), QStringLiteral(" Fermer "));
    // The close button spans 50 to 400 twips down, the band HautColonne keeps above the column.
    Btim[0]->setGeometry(0, px(50), px(400), px(350));
    Btim[0]->hide();
    Bloq = Bouton(this, QStringLiteral("Bloq"), QStringLiteral("Verrou"),
                  QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    Bloq->resize(px(600), px(400));
    // The lock button takes the fifth slot, 450 + 650 × 4 = 3050 twips, right under the four
    // column buttons.
    Bloq->move(0, px(HautColonne + 650 * 4));
    Bloq->hide();

    a = Nomme(new QMenu(this), QStringLiteral("a"));
    const QStringList elements = {QStringLiteral("Chrono, Enregistrer..."), QStringLiteral("-"),
                                  QStringLiteral("Liste des matchs"),     QStringLiteral("-"),
                                  QStringLiteral("Options/Réglages"),     QStringLiteral("-"),
                                  QStringLiteral("Aide"),                 QStringLiteral("-"),
                                  QStringLiteral("Quitter")};
    // Separators are QActions too, so m has one entry per element. Each m[i] matches elements[i],
    // with separators at 1, 3, 5 and 7, and every entry is named by its index.
    for (int i = 0; i < 9; ++i) {
        if (elements[i] == QStringLiteral("-"))
            m[i] = a->addSeparator();
        else
            m[i] = a->addAction(elements[i]);
        m[i]->setObjectName(QStringLiteral("m%1").arg(i));
    }
}
