/*
 * Builds the panel that inserts comment rows into the grid set by definirGrille, and turns its
 * settings into cell formats. The constructor lays out the controls and wires the buttons.
 * eventFilter makes the font labels and colour swatches act as buttons that open the font or
 * colour dialog, and the choices are written back into the labels, check boxes and m_couleurs.
 * Inserer reads all of this state each time Appliquer is clicked, so the settings last only as
 * long as the panel.
 */
#include "output/CadL.h"

#include "core/Dialogues.h"
#include "core/Messages.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"
#include "platform/Images.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {



// Fills the label with the packed colour, converted by CouleurQt, so a swatch always shows the
// value held in m_couleurs.
void Peindre(QLabel* l, qint32 c)
{
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(CouleurQt(c).name()));
}

} // namespace

CadL::CadL(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CadL"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* principal = new QVBoxLayout(this);
    auto* titre = new QHBoxLayout;
    auto* l = new QLabel(QStringLiteral("Insérer des lignes de commentaires"), this);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    titre->addWidget(l, 1);
    Fermer = new QPushButton(QStringLiteral("X"), this);
    Fermer->setObjectName(QStringLiteral("Fermer"));
    Fermer->setToolTip(QStringLiteral("Fermer"));
    Fermer->setFixedWidth(28);
    connect(Fermer, &QPushButton::clicked, this, &CadL::Fermer_Click);
    titre->addWidget(Fermer);
    principal->addLayout(titre);

    auto* nombre = new QHBoxLayout;
    LbG = new QLabel(this);
    LbG->setObjectName(QStringLiteral("LbG"));
    // When the message text is empty, the caption falls back to a fixed French text.
    const QString texte = LireMessage(QStringLiteral("032"), QStringLiteral("033"));
    LbG->setText(texte.isEmpty() ? QStringLiteral("Nombre de lignes") : texte);
    LbG->setWordWrap(true);
    CbL = new QComboBox(this);
    CbL->setObjectName(QStringLiteral("CbL"));
    // The entries are "1" to "10". Inserer parses the current text, not the index.
    for (int k = 1; k <= 10; ++k)
        CbL->addItem(QString::number(k));
    CbL->setCurrentIndex(0);
    nombre->addWidget(LbG, 1);
    nombre->addWidget(CbL);
    principal->addLayout(nombre);

    // Only Op[0] is read by Inserer. Any other state means below the active row.
    const char* places[2] = {"Au dessus de la ligne sélectionnée", "Au dessous de la ligne sélectionnée"};
    auto* groupePlace = new QButtonGroup(this);
    for (int k = 0; k < 2; ++k) {
        Op[k] = new QRadioButton(QString::fromUtf8(places[k]), this);
        Op[k]->setObjectName(QStringLiteral("Op%1").arg(k));
        groupePlace->addButton(Op[k]);
        principal->addWidget(Op[k]);
    }
    Op[0]->setChecked(true);

    auto* hauteur = new QHBoxLayout;
    hauteur->addWidget(new QLabel(QStringLiteral("Hauteur des  lignes"), this));
    // The height is in twips. Inserer clamps the parsed value to 0..32000.
    TxL = new QLineEdit(QStringLiteral("700"), this);
    TxL->setObjectName(QStringLiteral("TxL"));
    TxL->setMaximumWidth(70);
    hauteur->addWidget(TxL);
    principal->addLayout(hauteur);

    auto* police = new QGroupBox(QStringLiteral("Police"), this);
    auto* lp = new QGridLayout(police);
    const char* bulles[2] = {" Nom de la police, Cliquez pour modifier ", " Taille du texte, Cliquez pour modifier  "};
    const char* valeurs[2] = {"Arial", "12"};
    for (int k = 0; k < 2; ++k) {
        // The text of these labels is the font name and size that Inserer and btgr_Click read
        // back.
        LbS[k] = new QLabel(QString::fromUtf8(valeurs[k]), police);
        LbS[k]->setObjectName(QStringLiteral("LbS%1").arg(k));
        LbS[k]->setToolTip(QString::fromUtf8(bulles[k]));
        LbS[k]->setFrameShape(QFrame::Panel);
        LbS[k]->setFrameShadow(QFrame::Raised);
        LbS[k]->installEventFilter(this);
        lp->addWidget(LbS[k], 0, k);
    }
    btgr0 = new QPushButton(QStringLiteral("Modifier"), police);
    btgr0->setObjectName(QStringLiteral("btgr0"));
    btgr0->setToolTip(QStringLiteral("Polices, tailles, etc..."));
    connect(btgr0, &QPushButton::clicked, this, &CadL::btgr_Click);
    lp->addWidget(btgr0, 0, 2);
    const char* styles[3] = {"Gras", "Souligné", "Italique"};
    for (int k = 0; k < 3; ++k) {
        ChkS[k] = new QCheckBox(QString::fromUtf8(styles[k]), police);
        ChkS[k]->setObjectName(QStringLiteral("ChkS%1").arg(k));
        ChkS[k]->installEventFilter(this);
        lp->addWidget(ChkS[k], 1, k);
    }
    principal->addWidget(police);

    auto* couleurs = new QGridLayout;
    const char* legendes[3] = {"Couleur de la bordure", "Couleur du fond ", "Couleur du texte"};
    // The swatches are indexed 0 for border, 1 for background and 2 for text. couleur,
    // definirCouleur, Inserer and eventFilter all rely on this order.
    m_couleurs = {CouleurRVB(255, 0, 0), CouleurRVB(245, 254, 251), CouleurRVB(0, 0, 255)};
    for (int k : {1, 2, 0}) {
        LbcBTitre[k] = new QLabel(QString::fromUtf8(legendes[k]), this);
        LbcB[k] = new QLabel(this);
        LbcB[k]->setObjectName(QStringLiteral("LbcB%1").arg(k));
        LbcB[k]->setFixedSize(40, 18);
        LbcB[k]->setToolTip(QString::fromUtf8(legendes[k]));
        LbcB[k]->installEventFilter(this);
        Peindre(LbcB[k], m_couleurs[k]);
        // Puts the swatches in the grid rows as background (k=1 → row 0), text (k=2 → row 1) and
        // border (k=0 → row 2).
        const int rang = k == 0 ? 2 : k - 1;
        couleurs->addWidget(LbcBTitre[k], rang, 0);
        couleurs->addWidget(LbcB[k], rang, 1);
    }
    principal->addLayout(couleurs);
    Chkb = new QCheckBox(QStringLiteral("Pas de bordures"), this);
    Chkb->setObjectName(QStringLiteral("Chkb"));
    connect(Chkb, &QCheckBox::clicked, this, &CadL::Chkb_Click);
    principal->addWidget(Chkb);

    auto* alignement = new QGroupBox(QStringLiteral("Alignement"), this);
    auto* la = new QGridLayout(alignement);
    const char* horizontaux[3] = {"Aligner à gauche ", "Aligner à droite ", "Centrer "};
    const char* verticaux[3] = {"Aligner en haut", "Aligner en bas", "Aligner au milieu"};
    auto* groupeH = new QButtonGroup(this);
    auto* groupeV = new QButtonGroup(this);
    // No alignment button starts checked. Inserer then uses left and top, because it only tests
    // indices 1 and 2.
    for (int k = 0; k < 3; ++k) {
        btco[k] = new QRadioButton(QString::fromUtf8(horizontaux[k]), alignement);
        btco[k]->setObjectName(QStringLiteral("btco%1").arg(k));
        groupeH->addButton(btco[k]);
        la->addWidget(btco[k], k, 0);
        btcov[k] = new QRadioButton(QString::fromUtf8(verticaux[k]), alignement);
        btcov[k]->setObjectName(QStringLiteral("btcov%1").arg(k));
        groupeV->addButton(btcov[k]);
        la->addWidget(btcov[k], k, 1);
    }
    principal->addWidget(alignement);

    Appliquer = new QPushButton(QStringLiteral("Appliquer"), this);
    Appliquer->setObjectName(QStringLiteral("bt14"));
    Appliquer->setToolTip(QStringLiteral(" Insérer une ou des lignes avec les paramètres définis  "));
    // The number of rows inserted is ignored here. The host learns it through lignesInserees.
    connect(Appliquer, &QPushButton::clicked, this, [this] { Inserer(); });
    principal->addWidget(Appliquer);
}

// Index is not checked, so it must be 0, 1 or 2.
qint32 CadL::couleur(int Index) const
{
    return m_couleurs[Index];
}

void CadL::definirCouleur(int Index, qint32 c)
{
    m_couleurs[Index] = c;
    Peindre(LbcB[Index], c);
}

// Returns 0 and changes nothing when there is no grid, when the count parses below 1, or when the
// grid has no columns.
int CadL::Inserer()
{
    Grille* g = m_grille.data();
    const int n = static_cast<int>(ValeurNumerique(CbL->currentText()));
    if (!g || n < 1 || g->nombreColonnes() < 1)
        return 0;
    // The display suspension lasts until the function returns, so it covers all the row changes
    // below.
    SuspensionAffichage suspension(*g);
    const int active = qMax(1, g->ligneActive());
    // With active row 5 and "below" chosen, the new rows start at 6. With "above" chosen, they
    // start at 5, capped at rows+1. An empty grid always inserts at row 1, whichever button is
    // chosen.
    const int ligne = Op[0]->isChecked() || g->nombreLignes() == 0 ? qMin(active, g->nombreLignes() + 1) : active + 1;
    // The row count is raised by n before insererLignes puts the new rows at their place.
    g->definirNombreLignes(g->nombreLignes() + n);
    g->insererLignes(ligne, n);
    const int colonnes = g->nombreColonnes();
    const int hauteur = qBound(0, static_cast<int>(ValeurNumerique(TxL->text())), 32000);
    FormatCellule f;
    f.police = LbS[0]->text();
    // A size label that parses to 0 or less gives 12.
    f.taille = ValeurNumerique(LbS[1]->text()) > 0 ? ValeurNumerique(LbS[1]->text()) : 12.0;
    f.couleurFond = m_couleurs[1];
    f.couleurTexte = m_couleurs[2];
    f.gras = ChkS[0]->isChecked();
    f.souligne = ChkS[1]->isChecked();
    f.italique = ChkS[2]->isChecked();
    f.genre = GenreCellule::Texte;
    f.multiligne = true;
    f.alignement = btco[1]->isChecked() ? AlignementH::Droite : btco[2]->isChecked() ? AlignementH::Centre : AlignementH::Gauche;
    f.alignementV = btcov[1]->isChecked() ? AlignementV::Bas : btcov[2]->isChecked() ? AlignementV::Centre : AlignementV::Haut;
    // For each new row: format column 1, merge it across every column, outline it unless "Pas de
    // bordures" is checked, and set its height. The active cell ends on the last inserted row.
    for (int r = ligne; r < ligne + n; ++r) {
        g->appliquerFormat(Plage::cellule(1, r), f);
        g->ajouterFusion(1, r, colonnes, 1);
        if (!Chkb->isChecked()) {
            // The outline of the row, and of the spanning cell that shows it.
            g->definirBordure(Plage::bloc(1, r, colonnes, r), CoteBordure::Contour, m_couleurs[0], 1);
            g->definirBordure(Plage::cellule(1, r),
                              CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut | CoteBordure::Bas,
                              m_couleurs[0], 1);
        }
        g->definirCelluleActive(1, r);
        g->definirHauteurLigne(r, hauteur);
    }
    // Marks the grid changed, gives it focus, then tells the host how many rows were added.
    g->definirChangementFait(true);
    g->setFocus();
    emit lignesInserees(n);
    return n;
}

// Opens the font dialog filled with the current settings. Cancelling leaves every control as it
// was.
void CadL::btgr_Click()
{
    Police p;
    p.nom = LbS[0]->text();
    p.taille = ValeurNumerique(LbS[1]->text());
    p.gras = ChkS[0]->isChecked();
    p.souligne = ChkS[1]->isChecked();
    p.italique = ChkS[2]->isChecked();
    p.couleur = m_couleurs[2];
    const std::optional<Police> choisie = LesDialogues().choisirPolice(p);
    if (!choisie)
        return;
    LbS[0]->setText(choisie->nom);
    LbS[1]->setText(QString::number(choisie->taille));
    ChkS[0]->setChecked(choisie->gras);
    ChkS[1]->setChecked(choisie->souligne);
    ChkS[2]->setChecked(choisie->italique);
    // The dialog's colour becomes the text swatch, index 2.
    definirCouleur(2, choisie->couleur);
}

void CadL::LbcB_MouseUp(int Index)
{
    // Cancelling the colour dialog keeps the swatch unchanged.
    if (const std::optional<qint32> c = LesDialogues().choisirCouleur(m_couleurs[Index]))
        definirCouleur(Index, *c);
}

void CadL::Chkb_Click()
{
    // Hides the border swatch and its caption while borders are off. Inserer then skips the
    // outlines.
    LbcB[0]->setVisible(!Chkb->isChecked());
    LbcBTitre[0]->setVisible(!Chkb->isChecked());
}

void CadL::Fermer_Click()
{
    // Only hides the panel. Its settings stay for the next time it is shown.
    hide();
    if (m_grille)
        m_grille->setFocus();
    emit ferme();
}

// The event is passed on unless it is a double-click on one of the five clickable labels.
bool CadL::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    // On the style check boxes, press and release only change the mouse icon. The click itself
    // still reaches the box.
    for (int k = 0; k < 3; ++k) {
        if (o == ChkS[k]) {
            if (t == QEvent::MouseButtonPress)
                ChargerImage(ChkS[k], QStringLiteral("DoigtBaisse.Ico"), 0, GenreImage::MouseIcon);
            else if (t == QEvent::MouseButtonRelease)
                ChargerImage(ChkS[k], QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
        }
    }
    QLabel* cibles[5] = {LbS[0], LbS[1], LbcB[0], LbcB[1], LbcB[2]};
    for (int k = 0; k < 5; ++k) {
        if (o != cibles[k])
            continue;
        // A double-click sets EffetBoutonSuspendu and is swallowed, so it opens no second dialog.
        if (t == QEvent::MouseButtonDblClick) {
            EffetBoutonSuspendu = true;
            return true;
        }
        if (t == QEvent::MouseButtonPress) {
            // The label is shown pressed on press (1) and released on release (-1). Its dialog
            // opens only on release.
            EnfoncerBouton(cibles[k], 1);
        } else if (t == QEvent::MouseButtonRelease) {
            EnfoncerBouton(cibles[k], -1);
            // k 0 and 1 are the font labels. k 2, 3 and 4 map to swatch indices 0, 1 and 2
            // (border, background, text).
            if (k < 2)
                btgr_Click();
            else
                LbcB_MouseUp(k - 2);
        }
    }
    return QFrame::eventFilter(o, e);
}
