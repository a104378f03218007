/*
 * Builds and runs the modal "Bilans et Parcours" window, which has two grids. G1 holds each team's
 * record, with a totals row in its second header row. G2 holds each team's path, match by match.
 * Form_Load runs once: it keeps the current group and team, shows the wait box, builds the
 * group-stage record (PhaseP), adds the final phases (PhaseFin) and fits the grid (affich). The
 * scope buttons and the goals panel rebuild the record through reconstruireBilan. basculer
 * switches between the grids, and in mode 6 the paths are the first view. m_bilan carries the
 * record from PhaseP to PhaseFin, and every build runs through garder with the Situation message.
 */
#include "reports/Globa.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/Sablier.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr qint32 Noir = 0;
// Red marks a winner's path, the totals, a won match and the border between teams. Blue marks
// other highlighted paths and a drawn match. Green marks any other result letter. Grey marks the
// border between groups and the unchecked scope button.
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);
constexpr qint32 Vert = CouleurRVB(0, 192, 0);
constexpr qint32 Gris = CouleurRVB(128, 128, 128);
constexpr qint32 RougeSombre = CouleurRVB(192, 0, 0);

// The records of "Preferences pour imprimer" of the two grids.
constexpr int PrefBilan = 20;
constexpr int PrefParcours = 21;

// Given to the base dialog and, through garder, to every guarded build, so it is the message
// attached to a failure in any of them.
const QString Situation = QStringLiteral("Une erreur est survenue lors du calcul des bilans et des parcours.");

// The second header row of G1 holds the totals.
constexpr int LigneTotaux = -999;

// The number of lines of a cell text.
int nombreLignes(const QString& t)
{
    // An empty text still takes one line; otherwise the count is the line breaks plus one, so
    // "a\nb" gives 2.
    return t.isEmpty() ? 1 : static_cast<int>(t.count(u'\n')) + 1;
}

} // namespace

// Only builds the controls; the grids stay empty until Form_Load, which AfficherGloba runs once
// the window exists.
Globa::Globa(QWidget* parent)
    : DialoguePhaseRendue(parent, Situation)
{
    setObjectName(QStringLiteral("Globa"));
    setWindowTitle(QStringLiteral("Bilans et Parcours"));
    setModal(true);
    construire();
}

Globa::~Globa() = default;

// Every build step of the window goes through here, so each one runs under EtapeSignalee with the
// same Situation text.
template <class F> void Globa::garder(F etape)
{
    EtapeSignalee(Situation, etape);
}

// ---- Construction ------------------------------------------------------------

void Globa::construire()
{
    // The order is: title, then the scope bar, then both grids, then the floating goals panel and
    // wait box. styleOptions comes last, so the default scope is already drawn bold.
    auto* principal = new QVBoxLayout(this);

    Lab = new QLabel(QStringLiteral("Bilans et Parcours"), this);
    Lab->setObjectName(QStringLiteral("Lab"));
    Lab->setAlignment(Qt::AlignCenter);
    QFont ft = Lab->font();
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() * 1.5);
    Lab->setFont(ft);
    principal->addWidget(Lab);

    // The scope, the buttons and the goals panel's button.
    auto* barre = new QHBoxLayout;
    Op[0] = new QRadioButton(QStringLiteral("1er Tour"), this);
    Op[1] = new QRadioButton(QStringLiteral("Totalité"), this);
    for (int i = 0; i < 2; ++i) {
        Op[i]->setObjectName(QStringLiteral("Op%1").arg(i));
        barre->addWidget(Op[i]);
        connect(Op[i], &QRadioButton::clicked, this, [this, i] { Op_MouseUp(i); });
    }
    // The whole competition is the default scope, which matches Form_Load: it adds the final
    // phases without testing the scope.
    Op[1]->setChecked(true);
    barre->addSpacing(12);

    const std::array<QString, 9> bulles = {
        QStringLiteral(" Imprimer  "),
        QStringLiteral(" Annuler les modifications  "),
        QStringLiteral(" Tris sur les en-têtes de colonnes  "),
        QStringLiteral(" Fusion des données identiques  "),
        QStringLiteral(" Filtre  "),
        QStringLiteral(" Exporter la grille au format WEB ou Excel   "),
        QStringLiteral(" Aide  "),
        QString(),
        QStringLiteral(" Masquer les colonnes sélectionnées   "),
    };
    const std::array<QStyle::StandardPixmap, 9> icones = {
        QStyle::SP_FileIcon, QStyle::SP_BrowserReload, QStyle::SP_ArrowDown, QStyle::SP_TitleBarShadeButton,
        QStyle::SP_FileDialogContentsView, QStyle::SP_DialogSaveButton, QStyle::SP_DialogHelpButton,
        QStyle::SP_ArrowRight, QStyle::SP_DialogDiscardButton};
    // Buttons 0 to 8 go in the bar. bt[7] has no tool tip because it shows a text instead. bt[9]
    // is made later, inside the goals panel.
    for (int i = 0; i < 9; ++i) {
        bt[i] = new QPushButton(IconeStandard(icones[i]), QString(), this);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setToolTip(bulles[i]);
        bt[i]->setFocusPolicy(Qt::NoFocus);
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
        barre->addWidget(bt[i]);
    }
    bt[7]->setText(QStringLiteral("Parcours des équipes"));
    // Printing and the grid options are reached by their names.
    bt[0]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    bt[5]->setEnabled(EcranInstalle(QStringLiteral("config2")));

    // Toggles the goals panel cad; it is hidden along with the sort and merge buttons whenever the
    // paths grid is shown.
    xpButton1 = new QPushButton(QStringLiteral("Scores"), this);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton1->setToolTip(QStringLiteral(" Affichage des Buts (BP et BC)"));
    xpButton1->setFocusPolicy(Qt::NoFocus);
    connect(xpButton1, &QPushButton::clicked, this, [this] { xpButton1_Click(); });
    barre->addWidget(xpButton1);
    barre->addStretch(1);
    principal->addLayout(barre);

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G2 = new Grille(this);
    G2->setObjectName(QStringLiteral("G2"));
    // G1 is centred, its width fixed by affich. G2 stretches over the window, and it stays hidden
    // until basculer or mode 6 shows it.
    principal->addWidget(G1, 1, Qt::AlignHCenter);
    principal->addWidget(G2, 1);
    G2->hide();
    preparerG1();
    preparerG2();

    // The goals panel, over the grid.
    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setFrameShape(QFrame::Box);
    cad->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(cad);
    const std::array<QString, 3> modes = {QStringLiteral("Scores finaux"), QStringLiteral("Scores initiaux"),
                                          QStringLiteral("Scores Finaux et initiaux")};
    // The button index becomes modeScores in options(): 0 for final scores, 1 for initial scores,
    // 2 for both.
    for (int i = 0; i < 3; ++i) {
        OpS[i] = new QRadioButton(modes[i], cad);
        OpS[i]->setObjectName(QStringLiteral("OpS%1").arg(i));
        lc->addWidget(OpS[i], 0, Qt::AlignLeft);
        connect(OpS[i], &QRadioButton::clicked, this, [this, i] { OpS_MouseUp(i); });
    }
    OpS[0]->setToolTip(QStringLiteral(" Eventuellement scores des tirs aux buts "));
    OpS[1]->setToolTip(QStringLiteral(
        "Pour les matchs terminés sur tirs au but, scores des matchs nuls  (à défaut, scores finaux)  "));
    OpS[0]->setChecked(true);
    ChkN = new QCheckBox(QStringLiteral("Nuls"), cad);
    ChkN->setObjectName(QStringLiteral("ChkN"));
    ChkN->setToolTip(QStringLiteral(" Case cochée = Affiche uniquement les scores nuls  "));
    // A click on Nuls also switches to initial scores; see ChkN_MouseUp.
    connect(ChkN, &QCheckBox::clicked, this, [this] { ChkN_MouseUp(); });
    lc->addWidget(ChkN, 0, Qt::AlignLeft);
    auto* lb = new QHBoxLayout;
    bt[9] = new QPushButton(IconeStandard(QStyle::SP_DialogHelpButton), QString(), cad);
    bt[9]->setObjectName(QStringLiteral("bt9"));
    bt[9]->setToolTip(QStringLiteral(" Aide  "));
    bt[9]->setFocusPolicy(Qt::NoFocus);
    connect(bt[9], &QPushButton::clicked, this, [this] { bt_Click(9); });
    BtClose = new QPushButton(IconeStandard(QStyle::SP_TitleBarCloseButton), QString(), cad);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    BtClose->setToolTip(QStringLiteral(" Fermer "));
    BtClose->setFocusPolicy(Qt::NoFocus);
    // Only the panel closes, not the window.
    connect(BtClose, &QPushButton::clicked, cad, &QWidget::hide);
    lb->addWidget(bt[9]);
    lb->addWidget(BtClose);
    lc->addLayout(lb);
    cad->adjustSize();
    // A click on the panel itself (not on one of its controls) hides it.
    cad->installEventFilter(this);
    cad->hide();

    // The wait box.
    alert = new QFrame(this);
    alert->setObjectName(QStringLiteral("alert"));
    alert->setFrameShape(QFrame::Box);
    alert->setAutoFillBackground(true);
    Label1 = new QLabel(QStringLiteral("Veuillez patentier") + u'\n' + QStringLiteral("Calculs en cours...."), alert);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    auto* la = new QVBoxLayout(alert);
    la->addWidget(Label1);
    // The box keeps this size; montrerAttente centres it from its width.
    alert->resize(260, 80);
    alert->hide();

    // Both grids send their keys to G_KeyDown, which picks the print preferences record from the
    // grid that sent them.
    for (Grille* g : {G1, G2})
        connect(g, &Grille::toucheEnfoncee, this, [this, g](int& code, int shift) { G_KeyDown(*g, code, shift); });
    // Tool tips are only given for the header rows; see G1_TextTipFetch and G2_TextTipFetch.
    connect(G1, &Grille::bulleDemandee, this,
            [this](int c, int l, QString& t, int& w, bool& a) { G1_TextTipFetch(c, l, t, w, a); });
    connect(G2, &Grille::bulleDemandee, this,
            [this](int c, int l, QString& t, int& w, bool& a) { G2_TextTipFetch(c, l, t, w, a); });

    styleOptions();
    resize(1100, 700);
}

// Header row 0 holds the titles and LigneTotaux holds the totals. Grid columns count from 1, so
// titres[c - 1] is the title of column c.
void Globa::preparerG1()
{
    Grille& g = *G1;
    g.definirNombreColonnes(ColBilan::Nombre);
    g.definirNombreLignesEntete(2);
    g.definirNombreLignes(0);
    g.definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
    const std::array<QString, ColBilan::Nombre> titres = {
        QStringLiteral("GR"), QStringLiteral("Equipes"), QStringLiteral("Parcours"), QStringLiteral("J"),
        QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("BP"), QStringLiteral("BC"),
        QStringLiteral("PP"), QStringLiteral("CR"), QStringLiteral("CJ"), QStringLiteral("CB"), QStringLiteral("FP"),
        QStringLiteral("ME")};
    for (int c = 1; c <= ColBilan::Nombre; ++c)
        g.definirTexte(c, 0, titres[c - 1]);
    g.definirLargeurColonne(ColBilan::Groupe, 450);
    g.definirLargeurColonne(ColBilan::Equipe, 2800);
    g.definirLargeurColonne(ColBilan::Parcours, 2900);
    g.definirAlignement(Plage::tout(), AlignementH::Centre);
    g.definirAlignement(Plage::colonne(ColBilan::Equipe), AlignementH::Gauche);
    g.definirAlignementV(Plage::tout(), AlignementV::Centre);
    g.appliquerFormat(Plage::colonne(ColBilan::Parcours), [] {
        FormatCellule f;
        f.multiligne = true;
        return f;
    }());
    // The counters run from PremierCompteur to the last column; the record and the totals fill the
    // same range.
    g.definirNombre(Plage::colonnes(ColBilan::PremierCompteur, ColBilan::Nombre), 0);

    // The totals row.
    g.definirTexte(ColBilan::Equipe, LigneTotaux, TexteTotauxBilan);
    {
        FormatCellule f;
        f.gras = true;
        f.alignement = AlignementH::Centre;
        f.couleurFond = CouleurRVB(237, 245, 239);
        g.appliquerFormat(Plage::cellule(ColBilan::Equipe, LigneTotaux), f);
    }
    {
        FormatCellule f;
        f.gras = true;
        f.alignement = AlignementH::Centre;
        f.alignementV = AlignementV::Centre;
        f.couleurTexte = Rouge;
        f.couleurFond = CouleurRVB(190, 226, 203);
        g.appliquerFormat(Plage::bloc(ColBilan::PremierCompteur, LigneTotaux, ColBilan::Nombre, LigneTotaux), f);
    }
    // Only the group column merges equal neighbouring cells. reinitialiser restores exactly this
    // after bt[3] has toggled it.
    g.definirFusionColonne(ColBilan::Groupe, 1);
}

// One header row. Each score title spans its own column and the blank one after it, which holds
// the opponent's score.
void Globa::preparerG2()
{
    Grille& g = *G2;
    g.definirNombreColonnes(ColParcours::Nombre);
    g.definirNombreLignes(0);
    g.definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Vide);
    const std::array<QString, ColParcours::Nombre> titres = {
        QStringLiteral("  "), QStringLiteral("Parcours"), QStringLiteral("Equipes"), QStringLiteral("R"),
        QStringLiteral("Scores"), QString(), QStringLiteral("Scores initiaux"), QString(),
        QStringLiteral("Adversaires"), QStringLiteral("Dates"), QStringLiteral("Terrain"), QStringLiteral("Horaire")};
    for (int c = 1; c <= ColParcours::Nombre; ++c)
        g.definirTexte(c, 0, titres[c - 1]);
    g.ajouterFusion(ColParcours::ScorePropre, 0, 2, 1);
    g.ajouterFusion(ColParcours::InitialPropre, 0, 2, 1);
    // One width for each of the twelve columns, in column order.
    const std::array<int, ColParcours::Nombre> largeurs = {400, 1300, 2900, 400, 500, 500, 600, 600, 2900, 1300, 1800, 800};
    for (int c = 1; c <= ColParcours::Nombre; ++c)
        g.definirLargeurColonne(c, largeurs[c - 1]);
    g.definirAlignement(Plage::tout(), AlignementH::Centre);
    g.definirAlignement(Plage::colonne(ColParcours::Equipe), AlignementH::Gauche);
    g.definirAlignement(Plage::colonne(ColParcours::Adversaire), AlignementH::Gauche);
    g.definirAlignementV(Plage::tout(), AlignementV::Centre);
    FormatCellule f;
    f.multiligne = true;
    g.appliquerFormat(Plage::colonne(ColParcours::Equipe), f);
    g.definirGras(Plage::colonne(ColParcours::Resultat), true);
    // The team column merges equal neighbours, so a team's name stands once over all its matches.
    g.definirFusionColonne(ColParcours::Equipe, 1);
}

// ---- Opening and closing ------------------------------------------------------

void Globa::Form_Load()
{
    // The guard makes a second call do nothing; resizeEvent also waits for m_charge before it
    // refits the grid.
    if (m_charge)
        return;
    m_charge = true;
    Sablier sablier;
    // The group and team that were current at opening are kept before any build runs, and the team
    // name is trimmed.
    GroupeSauve = GroupeCourant;
    EquipeSauvee = SansBlancsAutour(NomEquipeCourante);
    retenirPhase(EquipeSauvee);

    G1->hide();
    montrerAttente();
    // What the window underneath has left waiting (its grid taking the
    // focus) goes through before the fill, as when the user clicked. It may
    // close that window, and this one with it.
    const QPointer<Globa> moi(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // If processing the events deleted this window, the pointer is null, and no member may be
    // touched after that.
    if (!moi)
        return;
    // PhaseP makes m_bilan from the group matches, and PhaseFin then adds the final phases to that
    // same table. affich resumes G1's painting and fits it.
    PhaseP();
    PhaseFin();
    affich();
    // In mode 6 the paths are the opening view. Sort, merge and the goals panel act only on the
    // record, so they are hidden.
    if (ModeCompetition == 6) {
        bt[2]->hide();
        bt[3]->hide();
        xpButton1->hide();
        entier();
        G2->show();
        bt[7]->setText(QStringLiteral("Retour"));
    }
    alert->hide();
    if (ModeCompetition != 6)
        G1->show();
}

void Globa::closeEvent(QCloseEvent* e)
{
    // From the paths (but in mode 6, where they are the window's first
    // view) a close goes back to the records first.
    if (ModeCompetition != 6 && G2->isVisible()) {
        // Ignoring the event keeps the window open, and basculer brings the record back.
        e->ignore();
        basculer();
        return;
    }
    DialoguePhaseRendue::closeEvent(e);
}

void Globa::reject()
{
    // Escape and other rejects follow the same rule as a close, so from the paths they only return
    // to the record.
    if (ModeCompetition != 6 && G2->isVisible()) {
        basculer();
        return;
    }
    DialoguePhaseRendue::reject();
}

// ---- The builds ------------------------------------------------------------------

OptionsBilans Globa::options() const
{
    OptionsBilans o;
    // The mode is 1 for initial scores, 2 for both, and otherwise 0 for final scores.
    o.modeScores = OpS[1]->isChecked() ? 1 : (OpS[2]->isChecked() ? 2 : 0);
    o.nulsSeulement = ChkN->isChecked();
    o.totalite = totalite();
    return o;
}

bool Globa::totalite() const
{
    return Op[1]->isChecked();
}

Grille* Globa::grilleVisible() const
{
    // Returns G1 when it is shown or when neither grid is shown, as during Form_Load, and returns
    // G2 otherwise.
    return G1->isVisible() || !G2->isVisible() ? G1 : G2;
}

void Globa::montrerAttente()
{
    // The box is centred across the window and placed a third of the way down. For a window 1100
    // wide and a box 260 wide, x = 550 - 130 = 420. The max keeps x at 0 when the window is
    // narrower than the box.
    alert->move(std::max(0, width() / 2 - alert->width() / 2), height() / 3);
    alert->show();
    alert->raise();
    // Painted at once, without letting events through: the callers go on
    // with this window.
    repaint();
}

void Globa::PhaseP()
{
    montrerAttente();
    // Painting stays suspended until affich, which resumes it as many times as it was suspended. A
    // PhaseP without a later affich leaves G1 frozen.
    G1->suspendreAffichage();
    garder([this] {
        // A fresh record replaces m_bilan, dropping any final phases added by an earlier PhaseFin.
        m_bilan = BilanDesGroupes(options());
        afficherBilan(m_bilan);
    });
}

void Globa::PhaseFin()
{
    montrerAttente();
    garder([this] {
        // It adds to the m_bilan that PhaseP built, so it must follow PhaseP with the same
        // options.
        AjouterPhasesFinales(m_bilan, options());
        afficherBilan(m_bilan);
    });
}

void Globa::reconstruireBilan()
{
    // The final phases are added only when the scope is Totalité. affich then resumes painting and
    // hides the wait box.
    PhaseP();
    if (totalite())
        PhaseFin();
    affich();
}

void Globa::afficherBilan(const TableBilan& t)
{
    Grille& g = *G1;
    // Modes 4 and 6 use narrower counter columns, 430 instead of 500. The path column is shown
    // only when the table asks for it.
    const bool coupe = ModeCompetition == 4 || ModeCompetition == 6;
    g.masquerColonne(ColBilan::Parcours, !t.parcoursVisible);
    g.definirLargeurColonne(ColBilan::Groupe, 450);
    g.definirLargeurColonne(ColBilan::Equipe, 2800);
    g.definirLargeurColonne(ColBilan::Parcours, 2900);
    for (int c = ColBilan::PremierCompteur; c <= ColBilan::Nombre; ++c)
        g.definirLargeurColonne(c, coupe ? 430 : 500);

    // Fresh rows: the cup paths colour their own cells of column 3.
    const int n = static_cast<int>(t.lignes.size());
    g.definirNombreLignes(0);
    g.definirNombreLignes(n);
    // The font's line spacing is turned into the grid's unit, so that row heights follow the
    // number of lines.
    const int interligne = static_cast<int>(g.enTwips(QFontMetrics(g.font()).lineSpacing()));
    for (int r = 1; r <= n; ++r) {
        const LigneBilan& l = t.lignes[r - 1];
        int lignes = 1;
        for (int c = 1; c <= ColBilan::Nombre; ++c) {
            const QString texte = l.texte(c);
            g.definirTexte(c, r, texte);
            lignes = std::max(lignes, nombreLignes(texte));
        }
        // The height is the line count times the spacing, plus 200. For a three-line path with a
        // spacing of 240, that gives 920.
        g.definirHauteurLigne(r, lignes * interligne + 200);
        // Ordinary rows keep the default look. Other paths are bolded, red for the winner and blue
        // otherwise.
        if (l.aspect == AspectParcours::Ordinaire)
            continue;
        FormatCellule f;
        f.gras = true;
        f.couleurTexte = l.aspect == AspectParcours::Vainqueur ? Rouge : Bleu;
        g.appliquerFormat(Plage::cellule(ColBilan::Parcours, r), f);
    }
    afficherTotaux(t);
}

void Globa::afficherTotaux(const TableBilan& t)
{
    // Each counter column gets its table total in the totals header row.
    for (int c = ColBilan::PremierCompteur; c <= ColBilan::Nombre; ++c)
        G1->definirTexte(c, LigneTotaux, QString::number(t.total(c)));
}

void Globa::affich()
{
    while (G1->affichageSuspendu())
        G1->reprendreAffichage();
    AjusterLignesVisibles(*G1, static_cast<int>(G1->enTwips(height())), 300, 0);
    // The grid as wide as its row headers, its columns and a vertical scroll
    // bar, centred by the layout. It is hidden while it is rebuilt: the row
    // headers count for the width they ask for.
    G1->setFixedWidth(std::min(LargeurNaturelle(*G1), std::max(200, width() - 20)));
    alert->hide();
}

// Rebuilds every team's path from the scope. Painting is suspended only inside the block, so it
// resumes before the wait box is hidden.
void Globa::entier()
{
    montrerAttente();
    Grille& g = *G2;
    {
        SuspensionAffichage suspension(g);
        garder([&] {
            const TableParcours t = ParcoursDesEquipes(totalite());
            // Fresh rows, without the borders and merges of the last build.
            g.definirNombreLignes(0);
            g.supprimerToutesFusions();
            // Removing all merges also removes the two header spans, so they are added again here.
            g.ajouterFusion(ColParcours::ScorePropre, 0, 2, 1);
            g.ajouterFusion(ColParcours::InitialPropre, 0, 2, 1);
            g.masquerColonne(ColParcours::Phase, !t.phaseVisible);
            const int n = static_cast<int>(t.lignes.size());
            g.definirNombreLignes(n);
            g.definirHauteurLigne(-1, 400);
            int debutTour = 0;
            for (int r = 1; r <= n; ++r) {
                const LigneParcours& l = t.lignes[r - 1];
                QString lettre;
                for (int c = 1; c <= ColParcours::Nombre; ++c) {
                    QString texte = t.texte(l, c);
                    // Empty texts are skipped, so those cells stay blank in the fresh rows.
                    if (texte.isEmpty())
                        continue;
                    if (c == ColParcours::Resultat)
                        lettre = texte;
                    g.definirTexte(c, r, texte);
                }
                // The result letter picks the colour: "G" is red, "N" is blue, and any other
                // non-empty letter is green.
                if (!lettre.isEmpty())
                    g.definirCouleurTexte(Plage::cellule(ColParcours::Resultat, r),
                                          lettre == QLatin1String("G") ? Rouge
                                          : lettre == QLatin1String("N") ? Bleu : Vert);
                if (l.separationGroupes)
                    g.definirBordure(Plage::bloc(1, r, ColParcours::Nombre, r), CoteBordure::Haut, Gris, 1);
                // The team border is set after the group border, on the same top edge of the row.
                if (l.separationEquipes)
                    g.definirBordure(Plage::bloc(1, r, ColParcours::Nombre, r), CoteBordure::Haut, Rouge, 1);
                // One cell of column 2 over each run of a team's group matches.
                const bool suite = r > 1 && l.premierTour && t.lignes[r - 2].premierTour
                                   && t.lignes[r - 2].equipe == l.equipe;
                // debutTour marks the first row of a run of first-round rows belonging to one
                // team.
                if (l.premierTour && !suite)
                    debutTour = r;
                const bool finTour = l.premierTour
                                     && (r == n || !t.lignes[r].premierTour || t.lignes[r].equipe != l.equipe);
                // Example: a team's first-round matches on rows 4, 5 and 6 give debutTour 4. At
                // row 6 the run ends, and column 2 merges from row 4 over 3 rows. A run of one row
                // gets no merge.
                if (finTour && r > debutTour)
                    g.ajouterFusion(ColParcours::Phase, debutTour, 1, r - debutTour + 1);
            }
        });
    }
    alert->hide();
}

// ---- Commands ------------------------------------------------------------------------

void Globa::bt_Click(int Index)
{
    // Printing, filter, export and column hiding act on whichever grid is shown. Sort and merge
    // always act on G1.
    Grille* g = grilleVisible();
    switch (Index) {
    case 0:
        // The print screen reads these globals: the competition title, a subtitle for the grid,
        // and preference record 20 or 21.
        TitreImpression1 = NomCompetition;
        TitreImpression2 = g == G1 ? QStringLiteral("Bilan des équipes") : QStringLiteral("Parcours de équipes");
        PiedImpression.clear();
        NumPrefImpression = g == G1 ? PrefBilan : PrefParcours;
        GrilleCourante = g;
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        break;
    case 1: reinitialiser(); break;
    case 2: TrierSelectionGrille(*G1, 2); break;
    case 3: BasculerProprieteColonne(*G1); break;
    case 4:
        // Filtering needs an active cell, and the grid is filtered by that cell's text.
        if (g->colonneActive() >= 1 && g->ligneActive() >= 1) {
            QString texte = g->texte(g->colonneActive(), g->ligneActive());
            FiltrerGrille(*g, texte);
        }
        break;
    case 5:
        // The visible grid takes the focus before config2 opens.
        g->setFocus();
        AucuneGrilleActive = 0;
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    case 6: AfficherAide(this, 54); break;
    case 7: basculer(); break;
    case 8: masquerColonnesSelection(); break;
    case 9: AfficherAide(this, 97); break;
    default: break;
    }
}

void Globa::reinitialiser()
{
    // On the paths, all rows and columns are unhidden and the paths rebuilt. On the record,
    // merging is restored for the group column only, the record rebuilt, and the first column
    // scrolled back into view.
    if (G2->isVisible()) {
        G2->masquerLigne(-1, false);
        for (int c = 1; c <= ColParcours::Nombre; ++c)
            G2->masquerColonne(c, false);
        entier();
        return;
    }
    G1->hide();
    G1->masquerLigne(-1, false);
    for (int c = 1; c <= ColBilan::Nombre; ++c) {
        G1->masquerColonne(c, false);
        G1->definirFusionColonne(c, c == ColBilan::Groupe ? 1 : 0);
    }
    reconstruireBilan();
    G1->definirPremiereColonne(1);
    G1->show();
}

void Globa::basculer()
{
    // Going to the paths rebuilds them every time, and hides the controls and the goals panel that
    // only concern G1. Going back shows G1 without rebuilding it.
    if (G1->isVisible() || !G2->isVisible()) {
        bt[2]->hide();
        bt[3]->hide();
        xpButton1->hide();
        cad->hide();
        entier();
        G2->show();
        G1->hide();
        bt[7]->setText(QStringLiteral("Retour"));
        return;
    }
    G2->hide();
    G1->show();
    bt[2]->show();
    bt[3]->show();
    xpButton1->show();
    bt[7]->setText(QStringLiteral("Parcours des équipes"));
}

void Globa::masquerColonnesSelection()
{
    Grille* g = grilleVisible();
    int c1 = g->colonneActive(), c2 = c1;
    // The columns of a selected block are used when there is one; otherwise only the active
    // column.
    if (const std::optional<Plage> b = g->blocSelectionne()) {
        c1 = b->col1;
        c2 = b->col2;
    }
    // Nothing is hidden without an active column, and the loop stops at the grid's last column.
    if (c1 < 1)
        return;
    for (int c = c1; c <= c2 && c <= g->nombreColonnes(); ++c)
        g->masquerColonne(c, true);
}

void Globa::styleOptions()
{
    // The checked scope button is drawn bold in dark red, and the other in grey at normal weight.
    for (QRadioButton* o : Op) {
        QFont f = o->font();
        f.setBold(o->isChecked());
        o->setFont(f);
        QPalette p = o->palette();
        p.setColor(QPalette::WindowText, CouleurQt(o->isChecked() ? RougeSombre : Gris));
        o->setPalette(p);
    }
}

void Globa::Op_MouseUp(int)
{
    styleOptions();
    // Only the grid on show is rebuilt for the new scope; the other one is rebuilt when basculer
    // shows it.
    if (G1->isVisible() || !G2->isVisible())
        reconstruireBilan();
    else
        entier();
    alert->hide();
}

void Globa::OpS_MouseUp(int)
{
    reconstruireBilan();
}

void Globa::ChkN_MouseUp()
{
    // Whenever Nuls is clicked, initial scores are selected first, so options() then gives
    // modeScores 1 whatever the box's state.
    if (!OpS[1]->isChecked())
        OpS[1]->setChecked(true);
    reconstruireBilan();
}

void Globa::xpButton1_Click()
{
    if (cad->isVisible()) {
        cad->hide();
        return;
    }
    // The panel is pinned 20 pixels from the right edge, just below the Scores button, and raised
    // above the grid.
    cad->move(std::max(0, width() - cad->width() - 20), xpButton1->geometry().bottom() + 4);
    cad->show();
    cad->raise();
}

// ---- Keys, tool tips, size ---------------------------------------------------------

void Globa::G_KeyDown(Grille& g, int& code, int shift)
{
    // Only Shift+Ctrl together triggers the grid shortcuts. The key code is then cleared, so the
    // grid gets no code back.
    if (shift == (Touche::Maj | Touche::Ctrl)) {
        RaccourcisGrille(code, g, &g == G1 ? PrefBilan : PrefParcours);
        code = 0;
    }
}

bool Globa::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == cad && e->type() == QEvent::MouseButtonPress) {
        cad->hide();
        // Returning true stops the press. Presses on the panel's controls reach those controls,
        // since the filter only watches cad itself.
        return true;
    }
    return DialoguePhaseRendue::eventFilter(objet, e);
}

void Globa::G1_TextTipFetch(int col, int ligne, QString& texte, int&, bool& afficher)
{
    // Tool tips only cover the two header rows. Columns with no case below, such as Equipes, leave
    // afficher untouched, so they show no tip.
    if (ligne >= 2)
        return;
    switch (col) {
    case ColBilan::Groupe: texte = QStringLiteral(" N° des groupes  "); break;
    case ColBilan::Joues: texte = QStringLiteral(" Nombre de matchs joués  "); break;
    case ColBilan::Gagnes: texte = QStringLiteral(" Nombre de matchs gagnés  "); break;
    case ColBilan::Nuls: texte = QStringLiteral(" Nombre de matchs  nuls  "); break;
    case ColBilan::Perdus: texte = QStringLiteral(" Nombre de matchs perdus  "); break;
    case ColBilan::ButsPour: texte = QStringLiteral(" Nombre de buts marqués  "); break;
    case ColBilan::ButsContre: texte = QStringLiteral(" Nombre de buts encaissés  "); break;
    case ColBilan::Penalites: texte = QStringLiteral(" Points de pénalités  "); break;
    case ColBilan::CartonsRouges: texte = QStringLiteral(" Cartons rouges  "); break;
    case ColBilan::CartonsBlancs: texte = QStringLiteral(" Cartons blancs  "); break;
    case ColBilan::FairPlay: texte = QStringLiteral(" Points acquis pour le challenge \"Fair play\"  "); break;
    case ColBilan::MeilleureEquipe:
        texte = QStringLiteral(" Points acquis pour le challenge \"Meilleure équipe\"  ");
        break;
    default: return;
    }
    afficher = true;
}

void Globa::G2_TextTipFetch(int col, int ligne, QString& texte, int&, bool& afficher)
{
    // Same rule as G1: header rows only, and only the columns named below. Each score title covers
    // both of its columns.
    if (ligne >= 2)
        return;
    switch (col) {
    case ColParcours::Ordinal: texte = QStringLiteral(" Nombre de matchs joués  "); break;
    case ColParcours::ScorePropre:
    case ColParcours::ScoreAdverse: texte = QStringLiteral(" Scores finals  "); break;
    case ColParcours::InitialPropre:
    case ColParcours::InitialAdverse: texte = QStringLiteral(" Scores initiaux  (Matchs nuls)  "); break;
    default: return;
    }
    afficher = true;
}

void Globa::resizeEvent(QResizeEvent* e)
{
    DialoguePhaseRendue::resizeEvent(e);
    // The grid is refitted only after Form_Load, and only while the record is shown; G2 stretches
    // with the layout.
    if (m_charge && G1->isVisible())
        affich();
}

// ---- Showing the window ------------------------------------------------------------

void AfficherGloba(QWidget* parent)
{
    // Form_Load runs on the new window through ExecuterModal.
    ExecuterModal(new Globa(parent), [](Globa& g) { g.Form_Load(); });
}

void InstallerGloba()
{
    // Registers the window under "Globa", so OuvrirEcran can open it by name.
    InstallerEcran(QStringLiteral("Globa"), [](QWidget* appelant) { AfficherGloba(appelant); });
}
