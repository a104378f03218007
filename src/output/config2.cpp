/*
 * The grid configuration window: two label tabs switch a stacked page between export/import of the
 * grid and the alignment, borders, sizes, fonts and colours of its selected cells. Form_Load finds
 * the grid by walking up from the widget that had focus and makes it GrilleActive, or sets
 * AucuneGrilleActive to 78. Each activation then either reports that no grid is active and closes,
 * or reads the format of the first cell of the working range back into the controls. Formatting
 * commands call preparer first, then act on the grid's plageDeTravail, reading the grid through
 * grille() each time. When m_entete is set from the "P" box, colours go to the headers instead of
 * the cells.
 */
#include "output/config2.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "output/EchangesGrille.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/FenetresCompetition.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Help context shown by F1 and by the "Aide" button.
constexpr int ContexteAide = 38;

// The alignments as the window numbers them.
constexpr AlignementH AlignementsH[3] = {AlignementH::Gauche, AlignementH::Droite, AlignementH::Centre};
constexpr AlignementV AlignementsV[3] = {AlignementV::Haut, AlignementV::Bas, AlignementV::Centre};
// Border side bits by checkbox index: Gauche, Droit, Haut, Bas, then Encadrement for the whole
// frame.
constexpr int BitsBordure[5] = {CoteBordure::Gauche, CoteBordure::Droite, CoteBordure::Haut, CoteBordure::Bas,
                                CoteBordure::Contour};

// A grid the widget belongs to (the grid, its viewport, an editor).
Grille* GrilleDe(QWidget* w)
{
    // Walking up the parents lets a click in the viewport or a cell editor still find its grid; a
    // null widget yields null.
    for (; w; w = w->parentWidget())
        if (Grille* g = Grille::depuisWidget(w))
            return g;
    return nullptr;
}

} // namespace

config2::config2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("config2"));
    // Above the other windows once and for all: its colour and font dialogs
    // open over it, so nothing has to change when they come and go.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowTitle(QStringLiteral("Configuration de la grille "));
    auto* principal = new QVBoxLayout(this);

    auto* onglets = new QHBoxLayout;
    // The tabs are labels, not buttons: their clicks reach eventFilter, which is installed on each
    // of them.
    const char* titres[2] = {"Import/Export", "Polices/Couleurs"};
    for (int k = 0; k < 2; ++k) {
        lbop[k] = new QLabel(QString::fromUtf8(titres[k]), this);
        lbop[k]->setObjectName(QStringLiteral("lbop%1").arg(k));
        lbop[k]->setToolTip(QStringLiteral("Cliquez pour modifier"));
        lbop[k]->setFrameShape(QFrame::Panel);
        lbop[k]->setFrameShadow(QFrame::Raised);
        lbop[k]->setMargin(4);
        QFont f = lbop[k]->font();
        f.setBold(true);
        lbop[k]->setFont(f);
        lbop[k]->installEventFilter(this);
        onglets->addWidget(lbop[k]);
    }
    onglets->addStretch(1);
    principal->addLayout(onglets);

    pages = new QStackedWidget(this);
    principal->addWidget(pages, 1);
    for (int k = 0; k < 2; ++k) {
        cach[k] = new QWidget(pages);
        cach[k]->setObjectName(QStringLiteral("cach%1").arg(k));
        pages->addWidget(cach[k]);
    }

    // ---- Import/Export ------------------------------------------------------------------
    auto* pageEchanges = new QHBoxLayout(cach[0]);
    Frame3 = new QGroupBox(QStringLiteral("Exporter au format... "), cach[0]);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* l3 = new QVBoxLayout(Frame3);
    const char* exports[6] = {"Format XLS (Excel)", "Format HTML (Web)", "Format Texte  (.txt)", "Format Sorbelinque",
                              "Copier (Presse papier)", "Format XML"};
    for (int k = 0; k < 6; ++k) {
        opexport[k] = new QRadioButton(QString::fromUtf8(exports[k]), Frame3);
        opexport[k]->setObjectName(QStringLiteral("opexport%1").arg(k));
        l3->addWidget(opexport[k]);
    }
    // HTML export and Kelbrix import are checked at start; radio buttons sharing a parent are
    // exclusive, so one option per box is ever checked.
    opexport[1]->setChecked(true);
    Frame4 = new QGroupBox(QStringLiteral("Importer au format..."), cach[0]);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* l4 = new QVBoxLayout(Frame4);
    const char* imports[5] = {"Format Kelbrix", "Format Excel (.Xls)", "Afficher Htm dans votre navigateur",
                              "Afficher Xml dans votre navigateur", "Coller (du presse papier)"};
    for (int k = 0; k < 5; ++k) {
        opi[k] = new QRadioButton(QString::fromUtf8(imports[k]), Frame4);
        opi[k]->setObjectName(QStringLiteral("opi%1").arg(k));
        l4->addWidget(opi[k]);
    }
    opi[0]->setChecked(true);
    const char* boutons[2] = {"Exporter", "Importer"};
    for (int k = 0; k < 2; ++k) {
        // k is 0 for "Exporter" in Frame3 and 1 for "Importer" in Frame4; each button is pushed to
        // the bottom of its box by a stretch.
        btexport[k] = new QPushButton(QString::fromUtf8(boutons[k]), k ? Frame4 : Frame3);
        btexport[k]->setObjectName(QStringLiteral("btexport%1").arg(k));
        (k ? l4 : l3)->addStretch(1);
        (k ? l4 : l3)->addWidget(btexport[k]);
        connect(btexport[k], &QPushButton::clicked, this, [this, k] { btexport_Click(k); });
    }
    pageEchanges->addWidget(Frame3);
    pageEchanges->addWidget(Frame4);

    // ---- Polices/Couleurs -----------------------------------------------------------------
    auto* pageFormats = new QGridLayout(cach[1]);
    fr[0] = new QGroupBox(QStringLiteral("Alignement"), cach[1]);
    auto* l0 = new QGridLayout(fr[0]);
    m_alignH = new QButtonGroup(this);
    m_alignV = new QButtonGroup(this);
    const char* horizontaux[3] = {"Aligner à gauche ", "Aligner à droite ", "Centrer "};
    const char* verticaux[3] = {"Aligner en haut", "Aligner en bas", "Aligner au milieu"};
    for (int k = 0; k < 3; ++k) {
        btco[k] = new QRadioButton(QString::fromUtf8(horizontaux[k]), fr[0]);
        btco[k]->setObjectName(QStringLiteral("btco%1").arg(k));
        m_alignH->addButton(btco[k], k);
        l0->addWidget(btco[k], k, 0);
        connect(btco[k], &QRadioButton::clicked, this, [this, k] { btco_Click(k); });
        btcov[k] = new QRadioButton(QString::fromUtf8(verticaux[k]), fr[0]);
        btcov[k]->setObjectName(QStringLiteral("btcov%1").arg(k));
        m_alignV->addButton(btcov[k], k);
        l0->addWidget(btcov[k], k, 1);
        connect(btcov[k], &QRadioButton::clicked, this, [this, k] { btcov_Click(k); });
    }
    pageFormats->addWidget(fr[0], 0, 0);

    fr[4] = new QGroupBox(QStringLiteral(" Bordures "), cach[1]);
    auto* lb = new QGridLayout(fr[4]);
    const char* cotes[5] = {"Gauche", "Droit", "Haut", "Bas", "Encadrement"};
    for (int k = 0; k < 5; ++k) {
        borde[k] = new QCheckBox(QString::fromUtf8(cotes[k]), fr[4]);
        borde[k]->setObjectName(QStringLiteral("borde%1").arg(k));
        // Two per row by k/2 and k%2, so Encadrement lands on row 2, column 0, and the colour and
        // delete buttons take row 3.
        lb->addWidget(borde[k], k / 2, k % 2);
        connect(borde[k], &QCheckBox::clicked, this, [this, k] { borde_MouseUp(k); });
    }
    clbord = new QPushButton(QStringLiteral("Couleur"), fr[4]);
    clbord->setObjectName(QStringLiteral("clbord"));
    clbord->setToolTip(QStringLiteral("Couleur des bordures"));
    connect(clbord, &QPushButton::clicked, this, &config2::clbord_Click);
    suppbord = new QPushButton(QStringLiteral("Supprimer"), fr[4]);
    suppbord->setObjectName(QStringLiteral("suppbord"));
    suppbord->setToolTip(QStringLiteral("Supprimer toutes les bordures de la grille"));
    connect(suppbord, &QPushButton::clicked, this, &config2::suppbord_Click);
    lb->addWidget(clbord, 3, 0);
    lb->addWidget(suppbord, 3, 1);
    pageFormats->addWidget(fr[4], 0, 1);

    fr[7] = new QGroupBox(QStringLiteral("Dimensions"), cach[1]);
    auto* l7 = new QGridLayout(fr[7]);
    OpV[0] = new QRadioButton(QStringLiteral("Colonnes"), fr[7]);
    OpV[1] = new QRadioButton(QStringLiteral("Lignes"), fr[7]);
    for (int k = 0; k < 2; ++k) {
        OpV[k]->setObjectName(QStringLiteral("OpV%1").arg(k));
        l7->addWidget(OpV[k], 0, k);
    }
    OpV[0]->setChecked(true);
    sld = new QSlider(Qt::Horizontal, fr[7]);
    sld->setObjectName(QStringLiteral("sld"));
    // The step used by "+" and "-", from 10 to 1000, starting at 100; txh mirrors the value as it
    // moves.
    sld->setRange(10, 1000);
    sld->setValue(100);
    txh = new QLabel(QStringLiteral("100"), fr[7]);
    txh->setObjectName(QStringLiteral("txh"));
    txh->setToolTip(QStringLiteral("Incrémentation de la hauteur ou largeur "));
    connect(sld, &QSlider::valueChanged, this, [this](int v) { txh->setText(QString::number(v)); });
    l7->addWidget(sld, 1, 0, 1, 2);
    l7->addWidget(txh, 1, 2);
    pageFormats->addWidget(fr[7], 1, 0);

    struct Bouton
    {
        const char* texte;
        const char* bulle;
    };
    const Bouton descriptions[7] = {
        {"Polices", "Polices, couleurs, taille, etc..."},
        {"Fond", "Couleur du fond"},
        {"Fond / grille", "Couleur sous ou au dessus de la grille "},
        {"+", " Augmente la hauteur ou la largeur selon le chiffre inscrit  "},
        {"-", " Diminue la hauteur ou la largeur selon le chiffre inscrit    "},
        {"Aide", "Aide"},
        {"Couleur du texte", "Couleur du texte"},
    };
    for (int k = 0; k < 7; ++k) {
        btgr[k] = new QPushButton(QString::fromUtf8(descriptions[k].texte), cach[1]);
        btgr[k]->setObjectName(QStringLiteral("btgr%1").arg(k));
        btgr[k]->setToolTip(QString::fromUtf8(descriptions[k].bulle));
        connect(btgr[k], &QPushButton::clicked, this, [this, k] { btgr_Click(k); });
    }
    btgr[5]->setIcon(IconeStandard(QStyle::SP_DialogHelpButton));
    l7->addWidget(btgr[3], 2, 0);
    l7->addWidget(btgr[4], 2, 1);
    auto* couleurs = new QVBoxLayout;
    // The colour column reads Polices, Couleur du texte, Fond, Fond / grille; btgr[3] and btgr[4]
    // sit in the Dimensions box, and help goes at the bottom.
    for (int k : {0, 6, 1, 2})
        couleurs->addWidget(btgr[k]);
    grv = new QCheckBox(QStringLiteral("Grille verticale"), cach[1]);
    grv->setObjectName(QStringLiteral("grv"));
    connect(grv, &QCheckBox::clicked, this, &config2::grv_Click);
    grh = new QCheckBox(QStringLiteral("Grille horizontale "), cach[1]);
    grh->setObjectName(QStringLiteral("grh"));
    connect(grh, &QCheckBox::clicked, this, &config2::grh_Click);
    ChkP = new QCheckBox(QStringLiteral("P"), cach[1]);
    ChkP->setObjectName(QStringLiteral("ChkP"));
    ChkP->setToolTip(QStringLiteral("Si coché, les couleusr et polices concernent le pourtour de la grille "));
    connect(ChkP, &QCheckBox::clicked, this, &config2::ChkP_Click);
    couleurs->addWidget(grv);
    couleurs->addWidget(grh);
    couleurs->addWidget(ChkP);
    couleurs->addWidget(btgr[5]);
    pageFormats->addLayout(couleurs, 1, 1);

    Lbd = new QLabel(this);
    Lbd->setObjectName(QStringLiteral("Lbd"));
    principal->addWidget(Lbd);
    // Shows the first tab with its colours and sunken frame.
    lbop_MouseUp(0);
}

Grille* config2::grille() const
{
    return GrilleActive.data();
}

void config2::Form_Load(QWidget* focus)
{
    // A focus outside any grid leaves the old GrilleActive and raises flag 78, which the first
    // activation reports.
    if (Grille* g = GrilleDe(focus))
        GrilleActive = g;
    else
        AucuneGrilleActive = 78;
    Lbd->setText(TitreProgramme);
    // Each opening starts on cells, not headers.
    m_entete = 0;
    ChkP->setChecked(false);
    for (QLabel* l : lbop)
        ChargerImage(l, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
}

void config2::preparer()
{
    EtendreSelectionGrille(m_entete);
}

void config2::Form_Activate()
{
    // Once closing has begun, further activations, such as the one after the message box, are
    // ignored.
    if (m_fermeture)
        return;
    m_active = true;
    // The flag is cleared before the message box so the report is shown only once.
    if (AucuneGrilleActive == 78) {
        AucuneGrilleActive = 0;
        m_fermeture = true;
        MsgBox(QStringLiteral("Aucune grille n'est actuellement active.") + CRLF
                   + QStringLiteral("Cliquez sur une grille pour la rendre active"),
               Icone::Critique, Boutons::Ok, QStringLiteral("TOURNOI"));
        close();
        return;
    }
    Grille* g = grille();
    // A grid with no rows closes the window without a message.
    if (!g || g->nombreLignes() == 0) {
        m_fermeture = true;
        close();
        return;
    }
    // The state shown is only a help: an error leaves it as it is.
    Etape([&] {
        setWindowTitle(QStringLiteral("Configuration de la grille ") + g->property("Tag").toString());
        preparer();
        SuspensionAffichage suspension(*g);
        const Plage p = g->plageDeTravail();
        const FormatCellule f = g->format(p.col1, p.ligne1);
        // Exclusivity is lifted while setting the checks, so an id of -1 can uncheck every button,
        // which an exclusive group would refuse.
        auto montrer = [](QButtonGroup* groupe, int id) {
            groupe->setExclusive(false);
            for (QAbstractButton* b : groupe->buttons())
                b->setChecked(groupe->id(b) == id);
            groupe->setExclusive(true);
        };
        // Stays -1 when the cell has no alignment of that kind, leaving the group unchecked.
        int h = -1, v = -1;
        for (int k = 0; k < 3; ++k) {
            if (f.alignement && *f.alignement == AlignementsH[k])
                h = k;
            if (f.alignementV && *f.alignementV == AlignementsV[k])
                v = k;
        }
        montrer(m_alignH, h);
        montrer(m_alignV, v);
        grh->setChecked(g->quadrillageHVisible());
        grv->setChecked(g->quadrillageVVisible());
        // The resize step goes back to 100 at each activation.
        sld->setValue(100);
        txh->setText(QStringLiteral("100"));
        afficherBordures();
    });
}

void config2::afficherBordures()
{
    Grille* g = grille();
    const Plage p = g->plageDeTravail();
    const FormatCellule f = g->format(p.col1, p.ligne1);
    // With all four sides set the sum is 15: no side box is checked (15 is outside 1 to 14),
    // Encadrement is checked, and the side boxes are disabled.
    auto pose = [&](int k) { return f.bordures[k] && f.bordures[k]->style > 0; };
    // Sides in the grid's order: left, top, right, bottom.
    const int type = (pose(0) ? 1 : 0) + (pose(2) ? 2 : 0) + (pose(1) ? 4 : 0) + (pose(3) ? 8 : 0);
    for (int k = 0; k < 4; ++k)
        borde[k]->setChecked(type >= 1 && type <= 14 && (type & BitsBordure[k]));
    borde[4]->setChecked(type == 15 || type == 16);
    for (int k = 0; k < 4; ++k)
        borde[k]->setEnabled(!borde[4]->isChecked());
}

// ---- Import/Export ------------------------------------------------------------------------

void config2::ImportAutre(int genre)
{
    AfficherDansNavigateur(genre);
}

void config2::btexport_Click(int Index)
{
    // Each export and import asks for a file and may say why it failed:
    // the grid's window, or this one, may close meanwhile.
    const QPointer<Grille> g = grille();
    const QPointer<config2> moi(this);
    if (!g)
        return;
    if (Index == 0) {
        // XML (5) is handled before the clipboard (4); pointers are checked again before each
        // pass, since an export may close either window.
        for (int k : {0, 1, 2, 3, 5, 4}) {
            if (!moi || !g)
                return;
            if (!opexport[k]->isChecked())
                continue;
            switch (k) {
            case 0: ExporterExcel(*g); break;
            case 1: ExporterHtml(*g, this); break;
            case 2: ExporterTexte(*g); break;
            case 3: ExporterKv3(*g); break;
            case 4: ExporterPressePapier(*g); break;
            case 5: ExporterXml(*g, this); break;
            }
        }
        return;
    }
    for (int k = 0; k < 5; ++k) {
        if (!moi || !g)
            return;
        if (!opi[k]->isChecked())
            continue;
        switch (k) {
        case 0: ImporterKv3(*g); break;
        case 1: {
            // Repainting is held off across the import and the trimming that follows.
            SuspensionAffichage suspension(*g);
            ImporterExcel(*g);
            // Pending events may close windows, hence the checks on GrilleActive and the grid
            // right after.
            QApplication::processEvents();
            if (!GrilleActive || !g)
                return;
            // The grid keeps the rows and columns that hold data.
            g->definirNombreLignes(g->derniereLigneRemplie());
            g->definirNombreColonnes(g->derniereColonneRemplie());
            g->effacerSelection();
            break;
        }
        case 2: ImportAutre(2); break;
        case 3: ImportAutre(3); break;
        case 4: CollerPressePapier(*g); break;
        }
    }
}

// ---- Polices/Couleurs --------------------------------------------------------------------------

void config2::centrage(Grille* g, int Index, int drapeau)
{
    (void)drapeau;
    // drapeau is not used; an Index outside 0 to 2 does nothing.
    if (!g || Index < 0 || Index > 2)
        return;
    g->definirAlignement(g->plageDeTravail(), AlignementsH[Index]);
}

void config2::centrageV(Grille* g, int Index)
{
    if (!g || Index < 0 || Index > 2)
        return;
    g->definirAlignementV(g->plageDeTravail(), AlignementsV[Index]);
}

void config2::btco_Click(int Index)
{
    if (!grille())
        return;
    // preparer must run before centrage, which reads plageDeTravail.
    preparer();
    centrage(grille(), Index, 0);
}

void config2::btcov_Click(int Index)
{
    if (!grille())
        return;
    preparer();
    centrageV(grille(), Index);
}

void config2::grh_Click()
{
    if (Grille* g = grille())
        g->definirQuadrillageH(grh->isChecked());
}

void config2::grv_Click()
{
    if (Grille* g = grille())
        g->definirQuadrillageV(grv->isChecked());
}

void config2::borde_MouseUp(int Index)
{
    // The side boxes follow Encadrement even when there is no grid.
    for (int k = 0; k < 4; ++k)
        borde[k]->setEnabled(!borde[4]->isChecked());
    Grille* g = grille();
    if (!g)
        return;
    preparer();
    // Only the clicked side is set, to style 1 or 0, in the current border colour.
    g->definirBordure(g->plageDeTravail(), BitsBordure[Index], m_couleurBordure, borde[Index]->isChecked() ? 1 : 0);
}

void config2::clbord_Click()
{
    Grille* g = grille();
    if (!g)
        return;
    // Cancelling the colour dialog keeps the previous colour, but the borders are still reapplied:
    // the bits of every checked box are added and set with style 1.
    if (const std::optional<qint32> c = LesDialogues().choisirCouleur(m_couleurBordure))
        m_couleurBordure = *c;
    int type = 0;
    for (int k = 0; k < 5; ++k)
        type += borde[k]->isChecked() ? BitsBordure[k] : 0;
    preparer();
    g->definirBordure(g->plageDeTravail(), type, m_couleurBordure, 1);
}

void config2::suppbord_Click()
{
    // Clears the four sides over the whole grid, whatever the selection; the checkboxes are left
    // as they are.
    if (Grille* g = grille())
        g->definirBordure(Plage::tout(), CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut | CoteBordure::Bas,
                          0, 0);
}

// Adds the slider step times sens (100 with sens -1 gives -100) to column widths or row heights,
// each clamped at 0. The grid must not be null. Returns whether anything was resized, which
// decides whether the grid is marked changed.
bool config2::redimensionner(int sens)
{
    Grille* g = grille();
    const int pas = sld->value() * sens;
    const std::optional<Plage> bloc = g->blocSelectionne();
    const QItemSelectionModel* s = g->selectionModel();
    if (OpV[0]->isChecked()) {
        const int c0 = g->colonneActive();
        // Column mode needs an active column and refuses when whole rows are selected.
        if (c0 < 1 || (bloc && !s->selectedRows().isEmpty()))
            return false;
        const int c1 = bloc ? bloc->col2 : c0;
        bool fait = false;
        // Widens from the active column to the block's right edge; fait turns true only once an
        // iteration has run.
        for (int c = c0; c <= c1; ++c, fait = true)
            g->definirLargeurColonne(c, qMax(0, g->largeurColonne(c) + pas));
        return fait;
    }
    // With whole columns selected, the row heights of every row change.
    if (bloc && !s->selectedColumns().isEmpty()) {
        // Whole columns selected: every row.
        for (int l = 1; l <= g->nombreLignes(); ++l)
            g->definirHauteurLigne(l, qMax(0, g->hauteurLigne(l) + pas));
        return g->nombreLignes() > 0;
    }
    const int l0 = g->ligneActive();
    if (l0 < 1 && !bloc)
        return false;
    const int l1 = bloc ? bloc->ligne2 : l0;
    bool fait = false;
    // qMax keeps header row 0 out, so a block whose active row is 0 starts at row 1.
    for (int l = qMax(1, l0); l <= l1; ++l, fait = true)
        g->definirHauteurLigne(l, qMax(0, g->hauteurLigne(l) + pas));
    return fait;
}

void config2::btgr_Click(int Index)
{
    // The font and colour dialogs run events: the grid's window may close
    // meanwhile.
    const QPointer<Grille> g = grille();
    // Help works even without a grid.
    if (Index == 5) {
        AfficherAide(this, ContexteAide);
        return;
    }
    if (!g)
        return;
    bool change = true;
    try {
        SuspensionAffichage suspension(*g);
        preparer();
        const Plage p = g->plageDeTravail();
        const FormatCellule f = g->format(p.col1, p.ligne1);
        const FormatCellule entete = g->format(p.col1, 0);
        switch (Index) {
        case 0: {
            // Row heights of the block are kept before the font dialog and restored afterwards, so
            // a font change leaves them as they were.
            QVector<int> hauteurs;
            const std::optional<Plage> bloc = g->blocSelectionne();
            if (bloc)
                for (int l = bloc->ligne1; l <= bloc->ligne2; ++l)
                    hauteurs.append(g->hauteurLigne(l));
            Police initiale;
            initiale.nom = f.police.value_or(QString());
            // A cell with no size of its own starts the dialog at 8.25.
            initiale.taille = f.taille.value_or(8.25);
            initiale.gras = f.gras.value_or(false);
            initiale.souligne = f.souligne.value_or(false);
            initiale.italique = f.italique.value_or(false);
            initiale.barre = f.barre.value_or(false);
            initiale.couleur = m_entete ? entete.couleurTexte.value_or(0) : f.couleurTexte.value_or(0);
            const std::optional<Police> choisie = LesDialogues().choisirPolice(initiale);
            // The grid's window closed during the dialog: nothing was changed.
            if (!g) {
                change = false;
                break;
            }
            if (choisie) {
                FormatCellule nouveau;
                nouveau.police = choisie->nom;
                nouveau.taille = choisie->taille;
                nouveau.gras = choisie->gras;
                nouveau.souligne = choisie->souligne;
                nouveau.italique = choisie->italique;
                nouveau.barre = choisie->barre;
                g->appliquerFormat(p, nouveau);
                // The font itself always goes to the range; the colour is applied only when it
                // changed, to the headers if m_entete is set.
                if (choisie->couleur != initiale.couleur) {
                    if (m_entete) {
                        FormatCellule c;
                        c.couleurTexte = choisie->couleur;
                        g->definirFormatEntetes(c);
                    } else {
                        g->definirCouleurTexte(p, choisie->couleur);
                    }
                }
            }
            if (bloc)
                for (int l = bloc->ligne1; l <= bloc->ligne2; ++l)
                    g->definirHauteurLigne(l, hauteurs[l - bloc->ligne1]);
            break;
        }
        case 1:
        case 6: {
            const bool fond = Index == 1;
            const FormatCellule& source = m_entete ? entete : f;
            // A cell with no colour of its own starts the dialog at 0xFFFFFF for the background
            // and 0 for the text.
            const qint32 avant = fond ? source.couleurFond.value_or(0xFFFFFF) : source.couleurTexte.value_or(0);
            const std::optional<qint32> c = LesDialogues().choisirCouleur(avant);
            if (!c || !g) {
                change = false;
                break;
            }
            FormatCellule nouveau;
            (fond ? nouveau.couleurFond : nouveau.couleurTexte) = *c;
            if (m_entete)
                g->definirFormatEntetes(nouveau);
            else
                g->appliquerFormat(p, nouveau);
            break;
        }
        // Toggles the background style between 0 and 1.
        case 2: g->definirStyleFond(g->styleFond() ? 0 : 1); break;
        case 3: change = redimensionner(1); break;
        case 4: change = redimensionner(-1); break;
        default: change = false; break;
        }
    } catch (...) {
        change = false;
    }
    if (change && g)
        g->definirChangementFait(true);
}

void config2::ChkP_Click()
{
    m_entete = ChkP->isChecked() ? 1 : 0;
}

// ---- Tabs ------------------------------------------------------------------------------------

// The chosen tab in red, the other in cyan; both bold, set with the colour
// so that each tab is laid out with the font it is drawn with.
void config2::colorerOnglets(int Index)
{
    lbop[Index]->setStyleSheet(QStringLiteral("color: #ff0000; font-weight: bold;"));
    lbop[1 - Index]->setStyleSheet(QStringLiteral("color: #00c0c0; font-weight: bold;"));
}

void config2::lbop_MouseDown(int Index)
{
    // 1 gives the press effect, -1 in lbop_MouseUp the release.
    EnfoncerBouton(lbop[Index], 1);
    colorerOnglets(Index);
}

void config2::lbop_MouseUp(int Index)
{
    EnfoncerBouton(lbop[Index], -1);
    colorerOnglets(Index);
    // The sunken frame marks the tab whose page is shown.
    lbop[Index]->setFrameShadow(QFrame::Sunken);
    lbop[1 - Index]->setFrameShadow(QFrame::Raised);
    pages->setCurrentIndex(Index);
}

bool config2::eventFilter(QObject* o, QEvent* e)
{
    for (int k = 0; k < 2; ++k) {
        if (o != lbop[k])
            continue;
        if (e->type() == QEvent::MouseButtonPress)
            lbop_MouseDown(k);
        else if (e->type() == QEvent::MouseButtonRelease)
            lbop_MouseUp(k);
        else if (e->type() == QEvent::MouseButtonDblClick)
            EffetBoutonSuspendu = true;
    }
    // The events are never consumed here.
    return QDialog::eventFilter(o, e);
}

// ---- Window ------------------------------------------------------------------------------------

bool config2::event(QEvent* e)
{
    // The base handler runs first; each activation, such as the return from a colour dialog, reads
    // the grid's state again.
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    return r;
}

void config2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Form_Activate sets m_active, so the timer below acts only when no real activation came.
    m_active = false;
    // Where the window system activates no window (offscreen), the first
    // activation comes at once.
    QTimer::singleShot(0, this, [this] {
        if (!m_active && isVisible())
            Form_Activate();
    });
}

void config2::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        AfficherAide(this, ContexteAide);
        return;
    }
    QDialog::keyPressEvent(e);   // Escape closes
}

void config2::closeEvent(QCloseEvent* e)
{
    // Set before closing so activations during the close are ignored; block mode is turned off and
    // the viewport repainted.
    m_fermeture = true;
    if (Grille* g = grille()) {
        g->definirModeBloc(false);
        g->viewport()->update();
    }
    QDialog::closeEvent(e);
}

// ---- Opening ---------------------------------------------------------------------------------

namespace {

// The control that has the focus on the screen whose command opens the
// window: that screen's own, even while another window holds the keyboard
// (a modeless report over the match grid).
QWidget* ControleActif(QWidget* appelant)
{
    // The focus of the calling screen's own window comes first, then the application's.
    if (appelant)
        if (QWidget* w = appelant->window()->focusWidget())
            return w;
    return QApplication::focusWidget();
}

} // namespace

void AfficherConfig2(QWidget* appelant)
{
    QWidget* focus = ControleActif(appelant);
    // The focus is taken before the dialog is created, so it is not the new window's.
    ExecuterModal(new config2(appelant ? appelant->window() : nullptr), [focus](config2& f) { f.Form_Load(focus); });
}

config2* AfficherConfig2NonModal(QWidget* appelant)
{
    QWidget* focus = ControleActif(appelant);
    auto* f = new config2(appelant ? appelant->window() : nullptr);
    // Deleted when closed, so the returned pointer is invalid once the window closes.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Form_Load(focus);
    // It works on a grid of a window of the competition open now.
    InscrireFenetreCompetition(f);
    f->show();
    return f;
}

void InstallerConfig2()
{
    // Registered under two names: the modal screen and the one that returns at once.
    InstallerEcran(QStringLiteral("config2"), AfficherConfig2);
    // The labels of the letters window keep working while it is open.
    InstallerEcran(QStringLiteral("config2 sans attente"), [](QWidget* appelant) { AfficherConfig2NonModal(appelant); });
}
