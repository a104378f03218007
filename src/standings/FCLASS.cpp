/*
 * A group-standings window. The combo box Lv picks a display mode; Fusion computes the table with
 * ClassementDesGroupes, and remplirGrille copies it into grid G2 with blue lines between sections.
 * The options panel cad chooses the score mode and the optional columns, and each choice is
 * written to Para at once. One instance is kept in Instance: AfficherFCLASS shows it modally, and
 * DechargerFCLASS then saves the display mode, restores the group and team current at load, and
 * deletes it. Each non-spontaneous show refills the grid, unless the constructor has just filled
 * it.
 */
#include "standings/FCLASS.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Fonds.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"
#include "standings/Bonus.h"
#include "core/Dialogues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// A QPointer, so it becomes null by itself once the window is destroyed.
QPointer<FCLASS> Instance;

// Red marks the label of the chosen score mode and blue the other labels; blue also draws the
// section separators.
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);

// Column widths of the grid in twips, column 1 first.
constexpr int Largeurs[ColClassement::Nombre] = {450, 450, 2700, 700, 450, 450, 450, 450, 500, 500,
                                                 600, 600, 600, 600, 600, 450, 450, 450, 450, 500};

// Tooltip and standard icon of each tool button; the array index is the Index that bt_Click
// receives.
struct Outil
{
    const char* bulle;
    QStyle::StandardPixmap image;
};
const Outil Outils[8] = {
    {" Annuler les modifications  ", QStyle::SP_ArrowBack},
    {" Imprimer  ", QStyle::SP_FileIcon},
    {" Tris sur les en-têtes de colonnes  ", QStyle::SP_ArrowDown},
    {" Fusion des données identiques  ", QStyle::SP_ToolBarVerticalExtensionButton},
    {" Masquer (momentanément) les colonnes sélectionnées   ", QStyle::SP_TitleBarMinButton},
    {" Filtre  ", QStyle::SP_FileDialogContentsView},
    {" Exporter la grille au format WEB ou Excel  ", QStyle::SP_DialogSaveButton},
    {" Aide  ", QStyle::SP_DialogHelpButton},
};

// The design captions of the score modes, used when the message file has none.
const char* const LegendesScores[3] = {
    "Scores Finaux   (Résultat des tirs au but  ou scores des matchs s'il n'y a pas eu de match nul ou si les "
    "matchs nuls sont autorisés)",
    "Scores Finaux et initiaux  ",
    "Scores initiaux    (Seuls les scores acquis pendant la durée réglementaire, avec prolongations éventuelles, "
    "sont pris en compte.",
};
const char* const NomsScores[3] = {"Scores Finaux", "Scores Finaux et Initiaux", "Scores Initiaux"};

constexpr int AideClassements = 18;

// The usable text of an option slot and its numeric value.
QString texteOption(int slot)
{
    return TexteUtile(TamponParametres.texte(slot));
}

// Repairs of the options the screen relies on (written with the next change).
void reparerOptions()
{
    // Empty column slots become 1 (shown), a score mode that is empty or outside 0..2 becomes 0
    // (for example "3" gives 0), a shoot-out flag other than 0 or 1 becomes 1, and an empty
    // display mode becomes 0. Only the buffer changes; Para is written at the next option change
    // or on unloading.
    for (int s = Parametres::ColonnesClassement; s <= Parametres::ColonnesClassement + 3; ++s)
        if (texteOption(s).isEmpty())
            TamponParametres.fixerEntier(s, 1);
    const QString scores = texteOption(Parametres::ModeScores);
    const double vs = ValeurNumerique(scores);
    if (scores.isEmpty() || vs < 0 || vs > 2)
        TamponParametres.fixerEntier(Parametres::ModeScores, 0);
    const QString tab = texteOption(Parametres::BonusAvecTirsAuBut);
    const double vt = ValeurNumerique(tab);
    if (tab.isEmpty() || (vt != 0 && vt != 1))
        TamponParametres.fixerEntier(Parametres::BonusAvecTirsAuBut, 1);
    if (texteOption(Parametres::ModeClassement).isEmpty())
        TamponParametres.fixerEntier(Parametres::ModeClassement, 0);
}

int entierOption(int slot)
{
    // For example, "1" gives 1 and an empty text whatever ValeurNumerique makes of it, rounded by
    // ArrondiPair.
    return static_cast<int>(ArrondiPair(ValeurNumerique(texteOption(slot))));
}

} // namespace

// ---- OptionLongue -----------------------------------------------------------------------

OptionLongue::OptionLongue(const QString& texte, QWidget* parent) : QRadioButton(texte, parent)
{
    // A button keeps at least the width of its hint; this one wraps its
    // caption in whatever width its panel has, and is as tall as that makes it.
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

// The caption's rectangle starts after the radio indicator and its spacing, wraps in the width
// left (at least 40 pixels), and is measured against a 100000-pixel height so it is never cut
// while measuring.
QRect OptionLongue::zoneTexte(int largeur) const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    const int indicateur = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &o, this);
    const int espace = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &o, this);
    const int x = indicateur + espace;
    return fontMetrics().boundingRect(QRect(x, 0, qMax(40, largeur - x), 100000),
                                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
}

// The taller of the indicator and the wrapped caption, plus 2 pixels.
int OptionLongue::heightForWidth(int largeur) const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    const int indicateur = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &o, this);
    return qMax(indicateur, zoneTexte(largeur).height()) + 2;
}

QSize OptionLongue::sizeHint() const
{
    // The hint is at least 360 pixels wide, with the height its caption needs at that width.
    const int largeur = qMax(width(), 360);
    return QSize(largeur, heightForWidth(largeur));
}

QSize OptionLongue::minimumSizeHint() const
{
    // Down to 120 pixels wide, the button stays tall enough for its caption wrapped at that width.
    return QSize(120, heightForWidth(120));
}

void OptionLongue::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    const int w = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &o, this);
    const int h = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &o, this);
    // The indicator is drawn alone at the top left, with its text removed, so the style does not
    // draw the caption on one line.
    o.rect = QRect(0, 1, w, h);
    o.text.clear();
    p.drawPrimitive(QStyle::PE_IndicatorRadioButton, o);
    // The caption is drawn wrapped in the area from zoneTexte, in the disabled colour when the
    // button is disabled.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(zoneTexte(width()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
}

// ---- Loading ---------------------------------------------------------------------------

FCLASS::FCLASS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCLASS"));
    setWindowTitle(QStringLiteral("Classements"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);

    auto* barre = new QWidget(this);
    barre->setObjectName(QStringLiteral("barre"));
    auto* lb = new QHBoxLayout(barre);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(new QLabel(QStringLiteral("Affichage"), barre));
    Lv = new QComboBox(barre);
    Lv->addItems(NomsModesClassement());
    lb->addWidget(Lv);
    lb->addSpacing(12);
    xpButton1 = new QPushButton(QStringLiteral("Options"), barre);
    xpButton1->setToolTip(QStringLiteral(" Affichage des Buts (BP et BC)"));
    lb->addWidget(xpButton1);
    xpButton2 = new QPushButton(QStringLiteral("Points de bonus"), barre);
    xpButton2->setToolTip(QStringLiteral(" Attribution de points de bonus "));
    lb->addWidget(xpButton2);
    lb->addStretch(1);
    // The buttons are created in the order of Outils, and each click passes its index to bt_Click.
    for (int i = 0; i < 8; ++i) {
        bt[i] = new QToolButton(barre);
        bt[i]->setToolTip(QString::fromUtf8(Outils[i].bulle));
        bt[i]->setIcon(IconeStandard(Outils[i].image));
        bt[i]->setAutoRaise(true);
        lb->addWidget(bt[i]);
        connect(bt[i], &QToolButton::clicked, this, [this, i] { bt_Click(i); });
    }
    // Printing and the grid-options window are reached by their names.
    bt[1]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    bt[6]->setEnabled(EcranInstalle(QStringLiteral("config2")));

    G2 = new Grille(this);
    G2->setObjectName(QStringLiteral("G2"));
    G2->definirNombreColonnes(ColClassement::Nombre);
    // Column formats reach only the rows the grid has when they are set and
    // those added later: one row is there first.
    G2->definirNombreLignes(1);
    G2->afficherEntetesLignes(false);
    for (int c = 1; c <= ColClassement::Nombre; ++c)
        G2->definirLargeurColonne(c, Largeurs[c - 1]);
    // Column 1 holds whole numbers and columns 2 and 3 text, limited to 60 and 35 characters.
    G2->definirGenre(Plage::colonnes(1, 1), GenreCellule::Nombre);
    G2->definirNombre(Plage::colonne(1), 0);
    G2->definirGenre(Plage::colonnes(2, 3), GenreCellule::Texte);
    {
        FormatCellule f;
        f.longueurMax = 60;
        G2->appliquerFormat(Plage::colonne(2), f);
        f.longueurMax = 35;
        G2->appliquerFormat(Plage::colonne(3), f);
    }
    // The other columns hold whole numbers; remplirGrille gives the points column 2 decimals when
    // bonuses apply.
    G2->definirNombre(Plage::colonnes(4, ColClassement::Nombre), 0);
    G2->definirAlignement(Plage::colonne(2), AlignementH::Centre);
    G2->definirHauteurLigne(0, 450);

    cad = new QGroupBox(QStringLiteral("Options"), this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(cad);
    auto* buts = new QGroupBox(QStringLiteral("Les Buts \"Pour\" et \"Contre\" sont les..."), cad);
    auto* lbuts = new QVBoxLayout(buts);
    // Each score option sits beside its clickable label; event filters on both let eventFilter see
    // mouse releases on them.
    for (int i = 0; i < 3; ++i) {
        auto* ligne = new QHBoxLayout;
        Op[i] = new OptionLongue(QString::fromUtf8(LegendesScores[i]), buts);
        LcSc[i] = new QLabel(QString::fromUtf8(NomsScores[i]), buts);
        LcSc[i]->setCursor(Qt::PointingHandCursor);
        LcSc[i]->setMinimumWidth(150);
        LcSc[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ligne->addWidget(LcSc[i], 0, Qt::AlignTop);
        ligne->addWidget(Op[i], 1);
        lbuts->addLayout(ligne);
        Op[i]->installEventFilter(this);
        LcSc[i]->installEventFilter(this);
        // The click acts only when eventFilter has just recorded a mouse release on this very
        // button; a click made with the keyboard clears the record and changes nothing else.
        connect(Op[i], &QRadioButton::clicked, this, [this, i] {
            if (m_relacheSouris == Op[i])
                Op_MouseUp(i);
            m_relacheSouris = nullptr;
        });
    }
    lbuts->addWidget(new QLabel(QStringLiteral("En cas de match terminé aux tirs au but....."), buts));
    lc->addWidget(buts);
    auto* colonnes = new QGroupBox(QStringLiteral("Affichage des colonnes"), cad);
    auto* lcol = new QVBoxLayout(colonnes);
    const char* const textesOpV[4] = {"Afficher les pénalités", "Afficher les matchs particuliers",
                                      "Afficher la colonne JG  (Jonglerie)",
                                      "Afficher les points des matchs particuliers"};
    for (int i = 0; i < 4; ++i) {
        OpV[i] = new QCheckBox(QString::fromUtf8(textesOpV[i]), colonnes);
        lcol->addWidget(OpV[i]);
        OpV[i]->installEventFilter(this);
        connect(OpV[i], &QCheckBox::clicked, this, [this, i] {
            if (m_relacheSouris == OpV[i])
                OpV_MouseUp(i);
            m_relacheSouris = nullptr;
        });
    }
    lc->addWidget(colonnes);
    BtClose = new QPushButton(QStringLiteral("Fermer"), cad);
    BtClose->setToolTip(QStringLiteral(" Fermer "));
    lc->addWidget(BtClose, 0, Qt::AlignRight);
    // The filter on the panel lets a release on its bare background close it.
    cad->installEventFilter(this);
    cad->hide();

    connect(xpButton1, &QPushButton::clicked, this, [this] { xpButton1_Click(); });
    connect(xpButton2, &QPushButton::clicked, this, [this] { xpButton2_Click(); });
    connect(BtClose, &QPushButton::clicked, this, [this] { BtClose_Click(); });

    // Keys of the grid: the page-break keys with Ctrl and Shift, help and
    // closing as for the window.
    connect(G2, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        // With Ctrl and Shift both held, the key goes to RaccourcisGrille and is consumed; F1
        // opens the help.
        if (shift == (Touche::Ctrl | Touche::Maj)) {
            RaccourcisGrille(code, *G2, 5);
            code = 0;
        } else if (code == Touche::F1) {
            AfficherAide(this, AideClassements);
            code = 0;
        }
    });
    connect(G2, &Grille::toucheFrappee, this, [this](int& car) {
        // Escape (27) closes the window only when no cell is being edited, so during editing it
        // stays with the grid.
        if (car == 27 && !G2->enEdition()) {
            car = 0;
            close();
        }
    });
    // Each column's tooltip is the description of its standings column.
    connect(G2, &Grille::bulleDemandee, this, [](int col, int, QString& texte, int&, bool& afficher) {
        texte = DescriptionClassement(col);
        afficher = true;
    });
    // A sort by a header click leaves no separating line where it no longer belongs.
    connect(G2, &Grille::triEffectue, this,
            [this](int, bool) { G2->definirBordure(Plage::tout(), CoteBordure::Haut, 0, 0); });

    // The controls are placed at the starting size before anything is filled.
    resize(940, 640);
    placerControles();

    // Form_Load.
    GroupeAuChargement = GroupeCourant;
    EquipeAuChargement = SansBlancsAutour(NomEquipeCourante);
    // Options are repaired before any of them is read below.
    reparerOptions();
    for (int i = 0; i < 4; ++i)
        OpV[i]->setChecked(entierOption(Parametres::ColonnesClassement + i) != 0);
    const int modeScores = entierOption(Parametres::ModeScores);
    // qBound keeps the index within the three options whatever the parameter holds.
    Op[qBound(0, modeScores, 2)]->setChecked(true);
    VCol();
    // The keys are three-digit zero-padded numbers: option 0 reads with "036" and "037", option 2
    // with "038" and "039".
    for (int i = 0; i < 3; ++i)
        Op[i]->setText(LireMessage(QStringLiteral("%1").arg(36 + i, 3, 10, QChar(u'0')),
                                   QStringLiteral("%1").arg(37 + i, 3, 10, QChar(u'0'))));
    colorerLibelles(modeScores);
    G2->definirPolice(Plage::bloc(1, 0, ColClassement::Nombre, 0), QStringLiteral("Arial"), 8);
    for (int c = 1; c <= ColClassement::Nombre; ++c)
        G2->definirTexte(c, 0, EnteteClassement(c));

    // A saved mode beyond the combo box's entries falls back to the first mode.
    int mode = entierOption(Parametres::ModeClassement);
    if (mode < 0 || mode >= Lv->count())
        mode = 0;
    // The controls are placed again because the captions read above change the panel's height.
    placerControles();
    // The index is set before the signal is connected, so the grid is filled once, by the explicit
    // call below.
    Lv->setCurrentIndex(mode);
    connect(Lv, &QComboBox::currentIndexChanged, this, [this] { Lv_Click(); });
    Lv_Click();
}

FCLASS::~FCLASS()
{
    // Does nothing if done has already unloaded the window.
    Decharger();
}

// ---- Filling ---------------------------------------------------------------------------

void FCLASS::Lv_Click()
{
    Fusion();
}

void FCLASS::Fusion()
{
    // On failure the message is shown and the grid keeps its previous contents; m_remplissages
    // counts only successful fills.
    try {
        m_tableau = ClassementDesGroupes(Lv->currentIndex());
    } catch (const Erreur& e) {
        MsgErreur(QStringLiteral("Une erreur est survenue lors du calcul des classements."), e);
        return;
    }
    ++m_remplissages;
    remplirGrille();
}

void FCLASS::remplirGrille()
{
    const TableauClassement& t = m_tableau;
    {
        // The grid is rebuilt while the suspension object lives; row counts and widths are
        // adjusted after it ends.
        SuspensionAffichage suspension(*G2);
        // Two decimals for points when bonuses apply, since bonus points can carry decimals.
        G2->definirNombre(Plage::colonne(ColClassement::Points), t.bonus ? 2 : 0);
        G2->effacerTextes(Plage::colonnes(3, ColClassement::Nombre));
        // Column 1 always merges equal cells; column 2 does not in the ParPlace mode.
        G2->definirFusionColonne(1, 1);
        G2->definirFusionColonne(2, t.mode == ModeAffichage::ParPlace ? 0 : 1);
        // All borders are cleared first, so the separators of an earlier fill do not remain.
        G2->definirBordure(Plage::tout(), CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut
                                              | CoteBordure::Bas, 0, 0);
        G2->definirNombreLignes(t.nombreLignes());
        // Table rows are 0-based and grid rows 1-based, while columns use the same number in both.
        for (int r = 1; r <= t.nombreLignes(); ++r)
            for (int c = 1; c <= ColClassement::Nombre; ++c)
                G2->definirTexte(c, r, t.lignes[r - 1][c]);
        // Each separator is a blue 1-pixel top border across the whole of row r.
        for (int r : t.separations)
            G2->definirBordure(Plage::bloc(1, r, ColClassement::Nombre, r), CoteBordure::Haut, Bleu, 1);
        G2->definirHauteurLigne(-1, 355);
    }
    G2->definirPremiereColonne(1);
    // Visible rows are fitted to the window height converted to twips.
    AjusterLignesVisibles(*G2, static_cast<int>(G2->enTwips(height())), 400, 0);
    ajusterLargeurGrille();
}

void FCLASS::VCol()
{
    using namespace ColClassement;
    // Option 1 controls the three head-to-head columns, option 3 the head-to-head points, option 0
    // the range from penalties to white cards, and option 2 the juggling column.
    const bool particuliers = OpV[1]->isChecked();
    G2->masquerColonne(DiffParticuliere, !particuliers);
    G2->masquerColonne(MatchParticulier, !particuliers);
    G2->masquerColonne(ButsExterieurs, !particuliers);
    G2->masquerColonne(PointsParticuliers, !OpV[3]->isChecked());
    for (int c = Penalites; c <= CartonsBlancs; ++c)
        G2->masquerColonne(c, !OpV[0]->isChecked());
    G2->masquerColonne(Jonglerie, !OpV[2]->isChecked());
    ajusterLargeurGrille();
    centrerGrille(0);
}

// ---- Layout ----------------------------------------------------------------------------

void FCLASS::ajusterLargeurGrille()
{
    // The width is the frame plus the visible columns, plus a vertical scroll bar when fewer rows
    // are displayed than the grid and header rows together; it is capped at the window width minus
    // 8 but never below 100. A 500-pixel window with 700 pixels of columns gives 492.
    int largeur = 2 * G2->frameWidth();
    for (int c = 1; c <= G2->nombreColonnes(); ++c)
        if (!G2->colonneMasquee(c))
            largeur += G2->columnWidth(c - 1);
    if (G2->lignesAffichees() > 0 && G2->lignesAffichees() < G2->nombreLignes() + G2->nombreLignesEntete())
        largeur += G2->verticalScrollBar()->sizeHint().width();
    G2->resize(qMin(largeur, qMax(width() - 8, 100)), G2->height());
}

void FCLASS::centrerGrille(int decalageTwips)
{
    // The shift in twips moves the grid left of centre, converted to pixels.
    G2->move((width() - G2->width()) / 2 - G2->enPixels(decalageTwips), G2->y());
}

void FCLASS::placerControles()
{
    QWidget* barre = findChild<QWidget*>(QStringLiteral("barre"));
    barre->setGeometry(8, 6, width() - 16, barre->sizeHint().height());
    const int haut = barre->geometry().bottom() + 8;
    // The grid is moved under the bar only when it is not already there or is under 50 pixels
    // tall, and then is given at least the height left minus 20.
    if (G2->y() != haut || G2->height() < 50)
        G2->setGeometry(G2->x(), haut, G2->width(), qMax(G2->height(), height() - haut - 20));
    // The panel is at most 560 pixels wide and leaves 40 pixels to spare in a narrow window.
    const int large = qMin(560, width() - 40);
    // The layouts keep the heights they measured before the captions were
    // read from the message file, and a hidden panel never measures again:
    // forget them, measure the captions as they now read, and lay them out
    // at once in the panel's width.
    for (QLayout* sous : cad->findChildren<QLayout*>())
        sous->invalidate();
    for (QWidget* w : cad->findChildren<QWidget*>())
        w->updateGeometry();
    QLayout* l = cad->layout();
    cad->resize(large, l->hasHeightForWidth() ? l->totalHeightForWidth(large) : l->totalSizeHint().height());
    // The panel overlays the grid just below the bar.
    cad->move(20, haut);
    l->activate();
}

void FCLASS::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placerControles();
    AjusterLignesVisibles(*G2, static_cast<int>(G2->enTwips(height())), 400, 0);
    ajusterLargeurGrille();
    // On resizing, the grid is centred 100 twips to the left.
    centrerGrille(100);
    PeindreDegrade(this, 255, 255, 192, 192, 175, 175, 30, 1, 1);
}

void FCLASS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show, such as restoring a minimised window, does not refill; the keep flag is
    // consumed by its first use.
    if (e->spontaneous() || std::exchange(m_garderRemplissage, false))
        return;
    // Whoever loaded the window, it never shows standings older than the
    // matches: it is filled again each time it is shown.
    Fusion();
}

// ---- Options panel ---------------------------------------------------------------------

void FCLASS::colorerLibelles(int Index)
{
    // An Index outside 0..2 colours all three labels blue.
    for (int i = 0; i < 3; ++i) {
        QPalette p = LcSc[i]->palette();
        p.setColor(QPalette::WindowText, CouleurQt(i == Index ? Rouge : Bleu));
        LcSc[i]->setPalette(p);
    }
}

void FCLASS::ecrireOptions()
{
    // A failed write is reported; the buffer keeps the new value, and the next write saves it.
    try {
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    } catch (const Erreur& e) {
        MsgErreur(QStringLiteral("Une erreur est survenue lors de l'enregistrement des options."), e);
    }
}

void FCLASS::Op_MouseUp(int Index)
{
    // The score mode changes the goal figures, so the grid is computed and filled again.
    colorerLibelles(Index);
    TamponParametres.fixerEntier(Parametres::ModeScores, static_cast<qint16>(Index));
    ecrireOptions();
    Fusion();
}

void FCLASS::LcSc_MouseUp(int Index)
{
    // A click on a label checks its option, then follows the same path as a click on the option
    // itself.
    Op[Index]->setChecked(true);
    Op_MouseUp(Index);
}

void FCLASS::OpV_MouseUp(int Index)
{
    // The option is stored as 1 or 0 at slot ColonnesClassement + Index; only column visibility
    // changes, so there is no refill.
    TamponParametres.fixerEntier(Parametres::ColonnesClassement + Index, OpV[Index]->isChecked() ? 1 : 0);
    ecrireOptions();
    VCol();
}

void FCLASS::xpButton1_Click()
{
    // The panel is measured and placed before it shows, then raised above the grid it overlays.
    placerControles();
    cad->setVisible(!cad->isVisible());
    cad->raise();
}

void FCLASS::xpButton2_Click()
{
    // The bonus window runs modally and may lead to this window being destroyed; the guard skips
    // the refill in that case.
    const QPointer<FCLASS> moi(this);
    OuvrirBonus(this, true);
    if (moi)
        Fusion();
}

void FCLASS::BtClose_Click()
{
    cad->hide();
}

bool FCLASS::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        // A release on a score label acts on it and is consumed.
        for (int i = 0; i < 3; ++i)
            if (o == LcSc[i]) {
                LcSc_MouseUp(i);
                return true;
            }
        // A click on the panel itself, not on what it holds, closes it.
        if (o == cad && !cad->childAt(static_cast<QMouseEvent*>(e)->position().toPoint())) {
            cad->hide();
            return true;
        }
        // The option boxes act on a release of the mouse, once the click
        // has changed them; a change made with the keyboard stays on screen.
        m_relacheSouris = o;
    } else if (e->type() == QEvent::KeyPress) {
        m_relacheSouris = nullptr;
    }
    return QDialog::eventFilter(o, e);
}

// ---- Tools -----------------------------------------------------------------------------

QString TitreImpressionClassement(const QString& nomMode)
{
    // For example, a mode shown as "Points" gives "Classements   (Mode points)".
    return QStringLiteral("Classements   (Mode ") + nomMode.toLower() + QStringLiteral(")");
}

void FCLASS::bt_Click(int Index)
{
    switch (Index) {
    case 0:
        // Undo: with the grid hidden, every column and row is shown and columns 3 onward are
        // unmerged; the option columns are then hidden again and the table is refilled.
        G2->hide();
        G2->masquerColonne(-1, false);
        for (int c = 3; c <= ColClassement::Nombre; ++c)
            G2->definirFusionColonne(c, 0);
        G2->masquerLigne(-1, false);
        VCol();
        Fusion();
        G2->show();
        break;
    case 1:
        // The print screen reads these global titles, preference number 5 and GrilleCourante, so
        // all are set before it opens.
        TitreImpression1 = NomCompetition;
        TitreImpression2 = TitreImpressionClassement(Lv->currentText());
        PiedImpression = QStringLiteral("Phase préliminaire");
        NumPrefImpression = 5;
        GrilleCourante = G2;
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        break;
    case 2:
        TrierSelectionGrille(*G2, 2);
        break;
    case 3:
        BasculerProprieteColonne(*G2);
        break;
    case 4: {
        // Without a selected block, the column of the active cell.
        const Plage b = G2->blocSelectionne().value_or(Plage::cellule(G2->colonneActive(), G2->ligneActive()));
        // A block reaching column 0 starts at column 1, and one ending before column 1 runs to the
        // last column.
        const int c1 = b.col1 < 1 ? 1 : b.col1;
        const int c2 = b.col2 < 1 ? G2->nombreColonnes() : b.col2;
        for (int c = c1; c <= c2; ++c)
            G2->masquerColonne(c, true);
        // The events let through may close this window.
        const QPointer<FCLASS> moi(this);
        QApplication::processEvents();
        if (!moi)
            return;
        ajusterLargeurGrille();
        centrerGrille(0);
        break;
    }
    case 5: {
        // The filter uses the text of the active cell.
        QString texte = G2->texte(G2->colonneActive(), G2->ligneActive());
        FiltrerGrille(*G2, texte);
        break;
    }
    case 6:
        // The grid-options window works on the grid that has the focus.
        G2->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    case 7:
        AfficherAide(this, AideClassements);
        break;
    default:
        break;
    }
}

void FCLASS::keyPressEvent(QKeyEvent* e)
{
    if (CodeTouche(e) == Touche::F1) {
        AfficherAide(this, AideClassements);
        return;
    }
    QDialog::keyPressEvent(e);   // Escape closes the window
}

// ---- Unloading -------------------------------------------------------------------------

void FCLASS::done(int r)
{
    Decharger();
    QDialog::done(r);
}

void FCLASS::Decharger()
{
    if (m_decharge)
        return;
    m_decharge = true;
    // The display mode index is stored and Para written; the group and team captured at load are
    // then put back, and OuvrirGroupe(0) is called.
    Etape([this] {
        TamponParametres.fixerEntier(Parametres::ModeClassement, static_cast<qint16>(Lv->currentIndex()));
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    });
    GroupeCourant = GroupeAuChargement;
    NomEquipeCourante = EquipeAuChargement;
    Etape([] { OuvrirGroupe(0); });
}

// ---- The one window --------------------------------------------------------------------

FCLASS* FCLASSCharge()
{
    // Null when no window is loaded.
    return Instance.data();
}

FCLASS& LeFCLASS(QWidget* parent)
{
    // The first call creates the window with this parent; later calls return it and ignore the
    // parent.
    if (!Instance)
        Instance = new FCLASS(parent);
    return *Instance;
}

void DechargerFCLASS()
{
    // Instance is cleared before the delete, so FCLASSCharge returns null from then on, and the
    // destructor's Decharger does nothing after the call above.
    if (FCLASS* f = Instance.data()) {
        f->Decharger();
        Instance = nullptr;
        delete f;
    }
}

void AfficherFCLASS(QWidget* parent)
{
    // A window loaded here has just been filled: it is shown as it is.
    const bool dejaChargee = FCLASSCharge() != nullptr;
    // After the modal run ends, the window is unloaded and deleted, so the next call builds and
    // fills a new one.
    ExecuterModal(
        &LeFCLASS(parent),
        [dejaChargee](FCLASS& f) {
            if (!dejaChargee)
                f.GarderRemplissageDuChargement();
        },
        [](FCLASS&, int) { DechargerFCLASS(); });
}
