/*
 * Builds and runs the "Tris divers" window, which ranks the teams by a statistic chosen in the
 * theme list lm, within one group, over every group shown in blocks, or over the whole tournament,
 * and writes the result into the grid G1. Form_Load must run once before anything else: it records
 * the current phase, recomputes every group's standings, fills the group combo and picks the first
 * theme. Most option handlers end in lm_Click, which either fills one list through remplir and
 * then ranks ties with RangReel, or fills one block per group through tous. The members
 * DerniereLigne, TotalTheme, NumeroTheme and AffichageParBlocs carry the write position and the
 * running total from one call to the next. m_remplissage is raised while the code itself sets
 * controls, and the handlers return early while it is set.
 */
#include "standings/tridi.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Classement.h"
#include "engine/Phases.h"
#include "engine/Recherches.h"
#include "platform/CouleursExAequo.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/Sablier.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"
#include "standings/EtapeClassement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr qint32 Blanc = CouleurRVB(255, 255, 255);
constexpr qint32 Noir = 0;

// A column of its design width, or wider when its header needs it.
void LargeurAuMoinsDuTitre(Grille& g, int col, int twips)
{
    // largeurTexte of row 0 measures the header text, so a header needing 800 gives 800 where the
    // design asks for 600, and a shorter one keeps 600.
    g.definirLargeurColonne(col, qMax(twips, g.largeurTexte(col, 0)));
}
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
constexpr qint32 Gris = CouleurRVB(192, 192, 192);
constexpr qint32 JaunePale = CouleurRVB(255, 255, 192);

// The tie colours and their switch in the program-wide options.
constexpr int SlotCouleur1 = ParametresGeneraux::CouleurExAequoTridi1;   // 14
constexpr int SlotCouleurs = ParametresGeneraux::CouleursTridi;          // 18

// The record of "Preferences pour imprimer" of this window.
constexpr int PrefImpression = 9;

// Debian's metric twin of the font "Times".
const QString PoliceTimes = QStringLiteral("Liberation Serif");

} // namespace

// Only the controls are built here; nothing is filled until Form_Load runs, which
// AfficherTrisDivers arranges.
tridi::tridi(QWidget* parent)
    : DialoguePhaseRendue(parent, SituationClassement)
{
    setObjectName(QStringLiteral("tridi"));
    setWindowTitle(QStringLiteral("Tris divers"));
    setModal(true);
    construire();
}

tridi::~tridi() = default;

// Recomputations, phase changes and option writes below go through this wrapper, which hands the
// step to EtapeClassement rather than running it inline.
template <class F> void tridi::garder(F etape)
{
    EtapeClassement(etape);
}

// ---- Construction ------------------------------------------------------------

void tridi::construire()
{
    // Lays out the grid with its scope line on the left, the options panel on the right and a
    // hidden wait box, then wires each control to its handler.
    auto* principal = new QHBoxLayout(this);

    // The ranking: scope and statistic above the grid.
    auto* gauche = new QVBoxLayout;
    auto* haut = new QHBoxLayout;
    cb = new QComboBox(this);
    Lb = new QLabel(this);
    Lbl = new QLabel(this);
    QFont fl = Lbl->font();
    fl.setBold(true);
    Lbl->setFont(fl);
    Lb->setFont(fl);
    haut->addWidget(cb);
    haut->addWidget(Lb);
    haut->addSpacing(8);
    haut->addWidget(Lbl, 1);
    gauche->addLayout(haut);

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(4);
    // 300 rows is the starting size that agenc also restores; remplir and tous then grow or cut
    // the grid to the rows they write.
    G1->definirNombreLignes(300);
    G1->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
    G1->definirLargeurColonne(1, 600);
    G1->definirLargeurColonne(2, 600);
    G1->definirLargeurColonne(3, 3900);
    G1->definirLargeurColonne(4, 1000);
    G1->definirTexte(1, 0, QStringLiteral("Rang"));
    G1->definirTexte(2, 0, QStringLiteral("Groupe"));
    G1->definirTexte(3, 0, QStringLiteral("Equipe"));
    G1->definirTexte(4, 0, QStringLiteral("Nombre"));
    G1->definirAlignement(Plage::colonne(1), AlignementH::Centre);
    G1->definirAlignement(Plage::colonne(2), AlignementH::Centre);
    G1->definirAlignement(Plage::colonne(4), AlignementH::Centre);
    G1->definirAlignementV(Plage::tout(), AlignementV::Centre);
    G1->definirNombre(Plage::colonne(4), 0);
    // Column 1 fusion is on in the single-list layout; agenc and tous set it to 0 when the groups
    // are shown in blocks.
    G1->definirFusionColonne(1, 1);
    gauche->addWidget(G1, 1);
    principal->addLayout(gauche, 1);

    // The side panel.
    CadR = new QFrame(this);
    CadR->setObjectName(QStringLiteral("CadR"));
    CadR->setFrameShape(QFrame::StyledPanel);
    CadR->setFixedWidth(280);
    auto* cote = new QVBoxLayout(CadR);
    Label1 = new QLabel(QStringLiteral("Thèmes"), CadR);
    lm = new QListWidget(CadR);
    lm->addItems(NomsThemes());
    // The list is made tall enough to show eleven themes without scrolling.
    lm->setMinimumHeight(lm->sizeHintForRow(0) * 11 + 2 * lm->frameWidth() + 4);
    Label2 = new QLabel(QStringLiteral("Tris sur les..."), CadR);
    cote->addWidget(Label1);
    cote->addWidget(lm);
    cote->addWidget(Label2);

    // Three boxes: the scope (cad[0]), the order and final phases (cad[1]), and the score choice
    // (cad[2]), which lm_Click shows only for some themes.
    for (int i = 0; i < 3; ++i) {
        cad[i] = new QGroupBox(CadR);
        cad[i]->setObjectName(QStringLiteral("cad%1").arg(i));
    }
    // cho[0] and cho[1] share no button group; cho_MouseUp unticks the other one itself, and
    // unticking both means a single group chosen in the combo.
    cho[0] = new QCheckBox(QStringLiteral("Ensemble du Tournoi"), cad[0]);
    cho[1] = new QCheckBox(QStringLiteral("Ensemble des groupes"), cad[0]);
    auto* l0 = new QVBoxLayout(cad[0]);
    l0->addWidget(cho[0]);
    l0->addWidget(cho[1]);

    ChkT = new QCheckBox(QStringLiteral("Ordre Inverse"), cad[1]);
    ChkT->setToolTip(QStringLiteral(" Tri ascendant ou descendant des résultats  "));
    cho[2] = new QCheckBox(QStringLiteral("Inclure les phases finales"), cad[1]);
    auto* l1 = new QVBoxLayout(cad[1]);
    l1->addWidget(ChkT);
    l1->addWidget(cho[2]);

    // The three radio buttons share a parent, so Qt keeps one of them checked at a time; their
    // order gives modeScores 0, 1 and 2 in options().
    Op[0] = new QRadioButton(QStringLiteral("Scores finaux"), cad[2]);
    Op[0]->setToolTip(QStringLiteral(" Eventuellement scores des tirs aux buts "));
    Op[1] = new QRadioButton(QStringLiteral("Scores initiaux"), cad[2]);
    Op[1]->setToolTip(QStringLiteral(
        "Pour les matchs terminés sur tirs au but, scores des matchs nuls  (à défaut, scores finaux)  "));
    Op[2] = new QRadioButton(QStringLiteral("Scores Finaux et initiaux"), cad[2]);
    Op[0]->setChecked(true);
    ChkN = new QCheckBox(QStringLiteral("Nuls"), cad[2]);
    ChkN->setToolTip(QStringLiteral(" Case cochée = Affiche uniquement les scores nuls  "));
    auto* l2 = new QVBoxLayout(cad[2]);
    for (QRadioButton* o : Op)
        l2->addWidget(o);
    l2->addWidget(ChkN);
    for (QGroupBox* c : cad)
        cote->addWidget(c);

    auto* couleurs = new QHBoxLayout;
    ChkC = new QCheckBox(QStringLiteral("Afficher les couleurs"), CadR);
    ChkC->setToolTip(QStringLiteral(" Visualiser les Ex-aequos avec des couleurs définies  "));
    couleurs->addWidget(ChkC);
    // The swatches are plain labels; clicks on them reach LbCoul_MouseUp through this window's
    // eventFilter.
    for (int i = 0; i < 2; ++i) {
        LbCoul[i] = new QLabel(CadR);
        LbCoul[i]->setObjectName(QStringLiteral("LbCoul%1").arg(i));
        LbCoul[i]->setFixedSize(22, 18);
        LbCoul[i]->installEventFilter(this);
        couleurs->addWidget(LbCoul[i]);
    }
    LbCoul[0]->setToolTip(QStringLiteral(" Couleur 1 des ex-aequo,  Cliquez pour modifier  "));
    LbCoul[1]->setToolTip(QStringLiteral(" Couleur 2 des ex-aequo,  Cliquez pour modifier  "));
    cote->addLayout(couleurs);

    auto* boutons = new QHBoxLayout;
    const std::array<QString, 4> bulles = {
        QStringLiteral(" Imprimer  "), QStringLiteral(" Aide  "),
        QStringLiteral(" Exporter la grille au format WEB ou Excel   "), QStringLiteral(" Aide  ")};
    const std::array<QStyle::StandardPixmap, 4> icones = {QStyle::SP_FileIcon, QStyle::SP_DialogHelpButton,
                                                          QStyle::SP_DialogSaveButton,
                                                          QStyle::SP_MessageBoxQuestion};
    // Four buttons: print, help, grid options, and a second help button whose topic F1 also opens.
    for (int i = 0; i < 4; ++i) {
        bt[i] = new QPushButton(IconeStandard(icones[i]), QString(), CadR);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setToolTip(bulles[i]);
        bt[i]->setFocusPolicy(Qt::NoFocus);
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
        boutons->addWidget(bt[i]);
    }
    // Printing and the grid options are reached by their names.
    bt[2]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    if (!bt[2]->isEnabled())
        bt[2]->setToolTip(bt[2]->toolTip() + QStringLiteral("(bientôt disponible)"));
    bt[0]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    cote->addLayout(boutons);
    cote->addStretch(1);
    principal->addWidget(CadR, 0);

    // The wait box, over the grid.
    alert = new QFrame(this);
    alert->setObjectName(QStringLiteral("alert"));
    alert->setFrameShape(QFrame::Box);
    alert->setAutoFillBackground(true);
    Label4 = new QLabel(QStringLiteral("Veuillez patienter\nCalculs en cours..."), alert);
    Label4->setAlignment(Qt::AlignCenter);
    auto* la = new QVBoxLayout(alert);
    la->addWidget(Label4);
    alert->resize(260, 80);
    alert->hide();

    // Events.
    connect(lm, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_remplissage)
            lm_Click();
    });
    for (int i = 0; i < 3; ++i)
        connect(cho[i], &QCheckBox::clicked, this, [this, i] { cho_MouseUp(i); });
    connect(ChkT, &QCheckBox::clicked, this, [this] { ChkT_MouseUp(); });
    connect(ChkN, &QCheckBox::clicked, this, [this] { ChkN_MouseUp(); });
    connect(ChkC, &QCheckBox::clicked, this, [this] { ChkC_MouseUp(); });
    for (int i = 0; i < 3; ++i)
        connect(Op[i], &QRadioButton::clicked, this, [this, i] { Op_MouseUp(i); });
    // activated fires only on a user's choice, not on the setCurrentIndex that remplir makes, so
    // the combo's own updates do not reload a group.
    connect(cb, qOverload<int>(&QComboBox::activated), this, [this](int i) { cb_Click(i); });
    // The key code comes by reference; G1_KeyDown sets it to 0 to stop the grid acting on a key it
    // handled.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) { G1_KeyDown(code, shift); });
    connect(G1, &Grille::bulleDemandee, this,
            [this](int c, int l, QString& t, int& w, bool& a) { G1_TextTipFetch(c, l, t, w, a); });

    resize(900, 620);
}

// ---- Opening and closing ------------------------------------------------------

void tridi::Form_Load()
{
    // A second call does nothing, so the window keeps the phase recorded the first time.
    if (m_charge)
        return;
    m_charge = true;
    // groupeRetenu later returns the phase recorded here, so it can be reopened after the loop
    // below has opened every group.
    retenirPhase(SansBlancsAutour(NomEquipeCourante));

    cho[1]->setText(QStringLiteral("Ensemble des ") + QString::number(NbGroupes) + QStringLiteral(" groupes"));
    for (QLabel* l : LbCoul)
        ChargerImage(l, QStringLiteral("Doigtleve.ico"), 0, GenreImage::MouseIcon);
    garder([this] { lireCouleurs(); });

    // The standings of every group, computed again.
    garder([this] {
        for (int g = 1; g <= NbGroupes; ++g) {
            OuvrirPhase(g);
            CalculerClassement();
            cb->addItem(QStringLiteral("Groupe n° ") + QString::number(g));
        }
    });
    garder([this] {
        OuvrirPhase(groupeRetenu());
    });
    // Phases numbered above NbGroupes are the final phases: with 4 groups, phase 5 is the first
    // one, the one PhaseExiste(NbGroupes + 1) tests.
    const bool phaseFinale = GroupeCourant > NbGroupes;
    if (phaseFinale)
        cho[0]->setChecked(true);

    G1->definirPolice(Plage::bloc(0, -1, 0, -1), PoliceTimes, 7);
    G1->definirAlignement(Plage::bloc(0, -1, 0, -1), AlignementH::Droite);
    G1->definirAlignementV(Plage::bloc(0, -1, 0, -1), AlignementV::Centre);
    G1->definirBordure(Plage::colonne(1), CoteBordure::Gauche, Bleu, 1);

    // In a batch the theme is not chosen here, and options() treats the scope as the whole
    // tournament.
    if (BatchClassements)
        return;

    ToutLeTournoi = false;
    NumeroTheme = 0;
    if (phaseFinale) {
        // agenc(0) also sets DerniereLigne back to 0, since only KeepRow 1 keeps it.
        agenc(0);
        cho[0]->setChecked(true);
        ToutLeTournoi = true;
        TotalTheme = 0;
    }
    // NbPhases gates the order box, the score box and the final-phase box below; the cup modes 4
    // and 6 take the number of cup rounds.
    switch (ModeCompetition) {
    case 1: NbPhases = 2; break;
    case 4: case 6: NbPhases = NbToursCoupe; break;
    case 5: NbPhases = 1; break;
    default: NbPhases = 3; break;
    }
    // Selects the first theme and fills the grid through lm_Click.
    choisirTheme(0);
    cad[1]->setEnabled(NbPhases > 0);
    // After choisirTheme(0), NumeroTheme is 1, so this line hides the score box until a later
    // theme is chosen.
    cad[2]->setVisible(NbPhases >= 1 && NumeroTheme > 2);
    cho[2]->setEnabled(NbPhases >= 1 && PhaseExiste(NbGroupes + 1));
}

void tridi::lireCouleurs()
{
    // The two tie colours sit at SlotCouleur1 and the slot after it, the on/off switch at
    // SlotCouleurs; they are read back from TamponParametresGeneraux.
    LireCouleursExAequo(SlotCouleur1, SlotCouleurs);
    const ParametresGeneraux& p = TamponParametresGeneraux;
    ChkC->setChecked(p.entier(SlotCouleurs) != 0);
    ColorerPastille(LbCoul[0], p.entier(SlotCouleur1));
    ColorerPastille(LbCoul[1], p.entier(SlotCouleur1 + 1));
}

void tridi::ecrireOption(int slot, qint32 valeur, bool entierCourt)
{
    // Callers pass entierCourt true for the colour switch and false for a colour value.
    garder([&] { EcrireOptionGenerale(slot, valeur, entierCourt); });
}

// ---- The ranking ---------------------------------------------------------------

OptionsTri tridi::options(int Theme) const
{
    OptionsTri o;
    o.theme = Theme;
    o.toutLeTournoi = ToutLeTournoi || BatchClassements;
    // In a final phase the last group is used: with 4 groups and phase 6 current, groupe is 4.
    o.groupe = GroupeCourant <= NbGroupes ? GroupeCourant : NbGroupes;
    o.phasesFinales = phasesFinalesIncluses();
    o.modeScores = Op[1]->isChecked() ? 1 : (Op[2]->isChecked() ? 2 : 0);
    o.nulsSeulement = ChkN->isChecked();
    o.ordreInverse = ChkT->isChecked();
    return o;
}

bool tridi::phasesFinalesIncluses() const
{
    // The box must be ticked and enabled, so a tick left on after lm_Click disabled it for themes
    // from position 5 on does not count.
    return NbPhases >= 1 && cho[2]->isChecked() && cho[2]->isEnabled();
}

QString tridi::texteTotal() const
{
    // NumeroTheme 0 still reads position 0; for NumeroTheme 3 and a total of 42 the text is the
    // third theme's name followed by " (42)".
    const int p = std::max(0, NumeroTheme - 1);
    return NomsThemes().value(p) + QStringLiteral(" (") + QString::number(TotalTheme) + u')';
}

void tridi::choisirTheme(int position)
{
    // setCurrentRow emits nothing when the row is already current, so that case calls lm_Click
    // directly.
    if (lm->currentRow() == position) {
        lm_Click();
        return;
    }
    lm->setCurrentRow(position);   // runs the list click
}

void tridi::lm_Click()
{
    const int p = lm->currentRow();
    if (p < 0)
        return;
    // Unless the user has just chosen the order (ChkT or a group in the combo), the order box is
    // reset to the theme's default; the flag is consumed by this one call.
    if (!SensChoisi) {
        m_remplissage = true;
        ChkT->setChecked(OrdreInverseParDefaut(p + 1));
        m_remplissage = false;
    }
    SensChoisi = false;
    // Only list positions 3 and 4 offer the choice of scores.
    cad[2]->setVisible(NbPhases >= 1 && (p == 3 || p == 4));

    const bool buts = p == 3 || p == 4;
    // For these two themes the grid is hidden while it fills, and the wait box appears only over
    // the whole tournament.
    if (buts) {
        G1->hide();
        if (cho[0]->isChecked()) {
            alert->show();
            alert->raise();
        }
    }
    // The hourglass lasts until the method returns, after the grid is shown again.
    Sablier sablier;
    // The notice painted at once, without letting events through: the
    // callers go on with this window.
    repaint();

    // The group column is needed only when teams of all groups are ranked together.
    G1->masquerColonne(2, !cho[0]->isChecked());
    cho[2]->setEnabled(NbPhases > 0 && p < 5 && PhaseExiste(NbGroupes + 1));
    NumeroTheme = p + 1;
    TotalTheme = 0;

    // Blocks mode refills through tous; otherwise one list is written from row 1 and then ranked
    // with ties.
    if (cho[1]->isChecked()) {
        tous();
    } else {
        garder([this] {
            remplir(NumeroTheme, DispositionTri::Liste);
            // The ranks with ex-aequo are written whatever the colour option:
            // with colours off a second pass takes the colours away.
            const bool couleurs = ChkC->isChecked();
            ChkC->setChecked(true);
            RangReel();
            if (!couleurs) {
                ChkC->setChecked(false);
                RangReel();
            }
        });
    }
    G1->show();
    alert->hide();
}

void tridi::tabl(int Theme)
{
    // The Ordre disposition is used for the whole-tournament and per-group fills; lm_Click's
    // single list uses Liste.
    garder([&] { remplir(Theme, DispositionTri::Ordre); });
}

void tridi::remplir(int Theme, DispositionTri disposition)
{
    // A theme below 1 falls back to the selected list row, and to theme 1 when no row is selected.
    if (Theme < 1)
        Theme = std::max(1, lm->currentRow() + 1);
    const OptionsTri o = options(Theme);
    const TableTri t = ClasserEquipes(o, disposition, false);
    NbEquipesClassees = static_cast<int>(t.lignes.size());
    // Outside blocks every fill writes from row 1; in blocks the rows follow those tous has
    // already written.
    if (!AffichageParBlocs)
        DerniereLigne = 0;
    // The total adds up across group blocks and is clamped to 32 bits: INT32_MAX - 1 plus 5 stays
    // at INT32_MAX.
    TotalTheme = static_cast<qint32>(std::clamp<qint64>(qint64(TotalTheme) + t.total, INT32_MIN, INT32_MAX));
    {
        SuspensionAffichage suspension(*G1);
        const int premiere = DerniereLigne + 1;
        // The grid only grows here: with DerniereLigne 12 and 8 rows to write it needs 20 rows.
        if (G1->nombreLignes() < DerniereLigne + t.lignes.size())
            G1->definirNombreLignes(DerniereLigne + static_cast<int>(t.lignes.size()));
        for (int k = 0; k < t.lignes.size(); ++k) {
            const LigneTri& l = t.lignes[k];
            const int r = premiere + k;
            // The rank written is the position in this fill, 1 to n; RangReel may rewrite it with
            // tie ranks and sets the "E" tag this line clears.
            G1->definirTexte(1, r, QString::number(k + 1));
            G1->definirTag(1, r, QString());
            G1->definirTexte(2, r, QString::number(l.groupe));
            G1->definirTexte(3, r, l.nom);
            G1->definirTexte(4, r, l.texteValeur);
            // A positive value shows in red, zero or less in grey.
            G1->definirCouleurTexte(Plage::cellule(4, r), l.valeur > 0 ? Rouge : Gris);
        }
        DerniereLigne += static_cast<int>(t.lignes.size());
        // A single list is cut to exactly its rows; in blocks tous makes the cut once every group
        // is written.
        if (!AffichageParBlocs) {
            G1->definirNombreLignes(DerniereLigne);
            G1->definirHauteurLigne(-1, 350);
        }
    }

    // The scope and the statistic.
    QString portee;
    // The second test wins: with blocks ticked the label names all groups even if final phases are
    // included.
    if (cho[0]->isChecked() || phasesFinalesIncluses())
        portee = cho[0]->text();
    if (cho[1]->isChecked())
        portee = cho[1]->text();
    Lb->setText(portee);
    Lbl->setText(texteTotal());
    m_remplissage = true;
    // The combo follows the current group, the last group while a final phase is current.
    cb->setCurrentIndex((GroupeCourant <= NbGroupes ? GroupeCourant : NbGroupes) - 1);
    m_remplissage = false;
    // The value column's header becomes the theme's name, and the widths then grow to fit the
    // headers.
    G1->definirTexte(4, 0, NomsThemes().value(Theme - 1));
    LargeurAuMoinsDuTitre(*G1, 1, 600);
    LargeurAuMoinsDuTitre(*G1, 2, 600);
    LargeurAuMoinsDuTitre(*G1, 4, 1000);
    ajusterLignes();
}

void tridi::RangReel()
{
    // In blocks the row headers, swatches and colour switch are turned off and the ranks stay as
    // remplir wrote them.
    const bool blocs = cho[1]->isChecked();
    G1->afficherEntetesLignes(!blocs);
    for (QLabel* l : LbCoul)
        l->setEnabled(!blocs);
    ChkC->setEnabled(!blocs);
    // Grid lines are drawn only when neither blocks nor tie colours are shown.
    G1->definirQuadrillage(CouleurRVB(192, 192, 192), !blocs && !ChkC->isChecked());
    if (blocs)
        return;

    SuspensionAffichage suspension(*G1);
    // In the single-list layout remplir has cut the grid to the rows written, so R counts exactly
    // the ranked teams.
    const int R = G1->nombreLignes();
    const Plage tout = Plage::bloc(0, -1, 4, -1);
    G1->definirCouleurFond(Plage::tout(), Blanc);
    G1->definirBordure(tout, CoteBordure::Haut, Noir, 0);
    // With colours off the pass ends after clearing backgrounds and borders, leaving the ranks and
    // tags of the previous pass.
    if (!ChkC->isChecked())
        return;
    G1->definirBordure(tout, CoteBordure::Gauche, Noir, 1);

    // Only the value texts in column 4 are filled, in grid order; RangerExAequo sets rang,
    // couleur, nouveauRang and exAequo that the loop below reads.
    QVector<LigneTri> lignes(R);
    for (int r = 1; r <= R; ++r)
        lignes[r - 1].texteValeur = G1->texte(4, r);
    RangerExAequo(lignes);
    const qint32 couleurs[2] = {TamponParametresGeneraux.entier(SlotCouleur1),
                                TamponParametresGeneraux.entier(SlotCouleur1 + 1)};
    for (int r = 1; r <= R; ++r) {
        const LigneTri& l = lignes[r - 1];
        // couleur indexes a two-entry array, so it has to be 0 or 1.
        G1->definirCouleurFond(Plage::bloc(1, r, 4, r), couleurs[l.couleur]);
        // A blue top border marks each row where a new rank begins.
        if (l.nouveauRang)
            G1->definirBordure(Plage::bloc(0, r, 4, r), CoteBordure::Haut, Bleu, 1);
        G1->definirTexte(1, r, QString::number(l.rang));
        G1->definirTag(1, r, l.exAequo ? QStringLiteral("E") : QString());
    }
}

void tridi::tous()
{
    if (!cho[1]->isChecked()) {
        garder([] { OuvrirGroupe(0); });
        ToutLeTournoi = false;
        tabl(NumeroTheme);
        return;
    }
    // With this flag set, remplir appends after DerniereLigne and does not cut the row count.
    AffichageParBlocs = true;
    DerniereLigne = 0;
    G1->definirFusionColonne(1, 0);
    {
        SuspensionAffichage suspension(*G1);
        garder([this] {
            // The current phase is kept and reopened at the end, since the loop opens each group
            // in turn.
            const int garde = GroupeCourant;
            for (int g = 1; g <= NbGroupes; ++g) {
                OuvrirPhase(g);
                // Each group takes a header row, a spacer row, its teams and an empty row: with 5
                // teams, group 1 fills rows 1 to 8 and group 2's header is row 9.
                if (G1->nombreLignes() < DerniereLigne + 2)
                    G1->definirNombreLignes(DerniereLigne + 2);
                const int entete = ++DerniereLigne;
                const Plage bloc = Plage::bloc(1, entete, 4, entete);
                G1->definirBordure(bloc, CoteBordure::Contour, Noir, 1);
                G1->definirCouleurFond(bloc, JaunePale);
                G1->definirAlignement(Plage::cellule(3, entete), AlignementH::Centre);
                G1->definirCouleurTexte(Plage::cellule(3, entete), Bleu);
                G1->definirGras(Plage::cellule(3, entete), true);
                G1->definirPolice(Plage::cellule(3, entete), G1->font().family(), 14);
                G1->definirHauteurLigne(entete, 400);
                G1->definirTexte(3, entete, QStringLiteral(" Groupe n° ") + QString::number(g));
                const int espace = ++DerniereLigne;
                G1->definirHauteurLigne(espace, 200);
                G1->definirCouleurFond(Plage::cellule(3, espace), Blanc);
                G1->definirCouleurTexte(Plage::cellule(3, espace), Noir);
                G1->definirGras(Plage::cellule(3, espace), false);
                G1->definirPolice(Plage::cellule(3, espace), G1->font().family(), 10);
                // remplir also adds this group's total to TotalTheme and rewrites the labels on
                // each pass.
                remplir(NumeroTheme, DispositionTri::Ordre);
                if (G1->nombreLignes() < DerniereLigne + 1)
                    G1->definirNombreLignes(DerniereLigne + 1);
                ++DerniereLigne;   // one empty row after the group
            }
            OuvrirPhase(garde);
        });
        // The flag is cleared before the cut, so the grid ends at the last empty row written.
        AffichageParBlocs = false;
        G1->definirNombreLignes(DerniereLigne);
        // Header rows have the pale yellow fill, so only the other rows receive the left border.
        for (int r = 1; r <= DerniereLigne; ++r)
            if (G1->couleurFond(1, r) == Blanc)
                G1->definirBordure(Plage::bloc(1, r, 4, r), CoteBordure::Gauche, Noir, 1);
    }
    Lbl->setText(texteTotal());
    ajusterLignes();
}

void tridi::agenc(int KeepRow)
{
    // Only KeepRow 1 keeps DerniereLigne, the value passed by a click on cho[1] or on Op[1].
    if (KeepRow != 1)
        DerniereLigne = 0;
    // The combo shows only for a single group; otherwise the label Lb shows the scope.
    const bool combo = !cho[0]->isChecked() && !cho[1]->isChecked();
    cb->setVisible(combo);
    Lb->setVisible(!combo);
    SuspensionAffichage suspension(*G1);
    // Undoes what tous left behind (merges, contents of columns 1 to 4, header fonts and colours)
    // and restores 300 rows.
    G1->supprimerToutesFusions();
    G1->effacer(Plage::bloc(1, -1, 4, -1));
    G1->definirNombreLignes(300);
    G1->masquerColonne(2, !cho[0]->isChecked());
    G1->definirBordure(Plage::bloc(0, -1, 4, -1), CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut
                                                      | CoteBordure::Bas, Noir, 0);
    G1->definirCouleurFond(Plage::tout(), Blanc);
    G1->definirHauteurLigne(-1, 350);
    G1->definirAlignement(Plage::colonne(3), AlignementH::Gauche);
    G1->definirCouleurTexte(Plage::colonne(3), Noir);
    G1->definirGras(Plage::colonne(3), false);
    G1->definirAlignement(Plage::colonne(1), AlignementH::Centre);
    G1->definirAlignement(Plage::colonne(2), AlignementH::Centre);
    G1->definirAlignement(Plage::colonne(4), AlignementH::Centre);
    G1->definirNombre(Plage::colonne(4), 0);
    G1->definirFusionColonne(1, cho[1]->isChecked() ? 0 : 1);
}

void tridi::cho_MouseUp(int Index, int, int, float, float)
{
    if (m_remplissage)
        return;
    G1->hide();
    {
        Sablier sablier;
        agenc(Index);
        switch (Index) {
        // Ticking one scope box unticks the other; unticking leaves neither, which means one
        // group.
        case 0:
            if (cho[0]->isChecked())
                cho[1]->setChecked(false);
            ToutLeTournoi = cho[0]->isChecked();
            TotalTheme = 0;
            tabl(NumeroTheme);
            break;
        case 1:
            if (cho[1]->isChecked())
                cho[0]->setChecked(false);
            ToutLeTournoi = false;
            TotalTheme = 0;
            tous();
            break;
        // The final-phase box refills through lm_Click with the current theme.
        default:
            lm_Click();
            break;
        }
        G1->masquerColonne(2, !cho[0]->isChecked());
        // Ranks once more after the fill; in blocks this only sets the controls.
        garder([this] { RangReel(); });
    }
    G1->show();
    ajusterLignes();
}

// ---- Option handlers ---------------------------------------------------------------

void tridi::cb_Click(int index)
{
    // Combo index 0 is group 1.
    if (m_remplissage || index < 0)
        return;
    garder([&] {
        OuvrirPhase(index + 1);
    });
    TotalTheme = 0;
    // The group chosen is ranked as the list is, ties included.
    SensChoisi = true;
    lm_Click();
}

void tridi::ChkT_MouseUp()
{
    if (m_remplissage)
        return;
    // The order just chosen survives the refill, as SensChoisi is read before lm_Click clears it.
    SensChoisi = true;
    lm_Click();
}

void tridi::ChkN_MouseUp()
{
    if (m_remplissage)
        return;
    // Draws only exist among initial scores, so that button is checked; setChecked does not emit
    // clicked, so Op_MouseUp does not run.
    if (!Op[1]->isChecked())
        Op[1]->setChecked(true);
    Sablier sablier;
    lm_Click();
    G1->masquerColonne(2, !cho[0]->isChecked());
    ajusterLignes();
}

void tridi::Op_MouseUp(int Index)
{
    if (m_remplissage)
        return;
    Sablier sablier;
    // Index 1 keeps DerniereLigne through agenc, as for the scope boxes.
    agenc(Index);
    lm_Click();
    G1->masquerColonne(2, !cho[0]->isChecked());
    ajusterLignes();
}

void tridi::ChkC_MouseUp()
{
    if (m_remplissage)
        return;
    // Only the colours are redrawn, without refilling; the switch is then saved as a short
    // integer.
    garder([this] { RangReel(); });
    ecrireOption(SlotCouleurs, ChkC->isChecked() ? 1 : 0, true);
}

void tridi::LbCoul_MouseUp(int Index)
{
    // An empty result means the choice was cancelled and nothing changes; swatch 0 or 1 maps to
    // SlotCouleur1 or the slot after it.
    const std::optional<qint32> choix = LesDialogues().choisirCouleur(CouleurPastille(LbCoul[Index]));
    if (!choix)
        return;
    ColorerPastille(LbCoul[Index], *choix);
    ecrireOption(SlotCouleur1 + Index, *choix, false);
    lm_Click();
}

bool tridi::eventFilter(QObject* objet, QEvent* e)
{
    // EvenementPastille returns true when it has taken the event for that swatch, which stops it
    // from going further.
    for (int i = 0; i < 2; ++i)
        if (EvenementPastille(LbCoul[i], objet, e, [this, i] { LbCoul_MouseUp(i); }))
            return true;
    return QDialog::eventFilter(objet, e);
}

void tridi::bt_Click(int Index)
{
    switch (Index) {
    case 0:
        // The footer is cleared, so that another screen's never prints here.
        TitreImpression1 = NomCompetition;
        // The second title joins the scope label and the statistic with its total, as both are
        // shown above the grid.
        TitreImpression2 = Lb->text() + QStringLiteral(" - Tris par ") + Lbl->text();
        PiedImpression.clear();
        NumPrefImpression = PrefImpression;
        // GrilleCourante tells the print screen which grid to print.
        GrilleCourante = G1;
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        break;
    case 1:
        AfficherAide(this, 26);
        break;
    // The second help button and F1 open this topic.
    case 3:
        AfficherAide(this, 97);
        break;
    case 2:
        // The grid options window works on the grid that has the focus.
        G1->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    default:
        break;
    }
}

// ---- Keys, tool tips, size ---------------------------------------------------------------

void tridi::keyPressEvent(QKeyEvent* e)
{
    // F1 is caught here when the window has the focus and in G1_KeyDown when the grid has it.
    if (e->key() == Qt::Key_F1) {
        bt_Click(3);
        return;
    }
    QDialog::keyPressEvent(e);
}

void tridi::G1_KeyDown(int& code, int shift)
{
    if (code == Touche::F1) {
        bt_Click(3);
        code = 0;
        return;
    }
    // Only Shift and Ctrl together, with no other modifier, pass the key to the grid shortcuts
    // with this window's print record.
    if (shift == (Touche::Maj | Touche::Ctrl)) {
        RaccourcisGrille(code, *G1, PrefImpression);
        code = 0;
    }
}

void tridi::G1_TextTipFetch(int col, int ligne, QString& texte, int& largeur, bool& afficher)
{
    // The header row gets no tip.
    if (ligne < 1)
        return;
    const QString theme = NomsThemes().value(std::max(0, NumeroTheme - 1));
    afficher = true;
    switch (col) {
    case 1: texte = QStringLiteral(" Classement  "); break;
    case 2: texte = QStringLiteral(" Numéros des groupes  "); break;
    case 4:
        if (NumeroTheme == Theme::Nuls) {
            texte = QStringLiteral(" Nombre de matchs nuls  ");
        } else if (NumeroTheme >= Theme::FairPlay) {
            texte = QStringLiteral("Nombre de points acquis pour \nle challenge ") + theme + u' ';
            largeur = 3500;
        } else {
            texte = QStringLiteral(" Nombre de ") + theme + QStringLiteral("  ");
        }
        break;
    // The team column and any other column show no tip.
    default: afficher = false; break;
    }
}

void tridi::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The wait box is centred over the area left of the side panel, a third of the way down: width
    // 900 and panel 280 leave 620, so a 260-wide box goes to x 180.
    const int libre = width() - (CadR ? CadR->width() : 0);
    alert->move(std::max(0, libre / 2 - alert->width() / 2), height() / 3);
    ajusterLignes();
}

void tridi::ajusterLignes()
{
    if (!G1)
        return;
    // The window height is converted to twips, the unit the grid's row heights use.
    AjusterLignesVisibles(*G1, static_cast<int>(G1->enTwips(height())), 300, 0);
}

// ---- Showing the window ------------------------------------------------------------

void AfficherTrisDivers(QWidget* parent)
{
    // Form_Load is handed to ExecuterModal with the new window rather than called here.
    ExecuterModal(new tridi(parent), [](tridi& t) { t.Form_Load(); });
}
