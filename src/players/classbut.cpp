/*
 * Ranks a competition's players for one theme, either over every team or for a single team picked
 * from the group list, in a five-column grid of place, name, value, team and group. Form_Load runs
 * once. It loads the two tie colours and the list of teams, then fills the grid through Cbc_Click,
 * ChkT_MouseUp and RemplirClassementJoueurs. After every fill, sort or colour change, peindre
 * numbers the places and can colour each run of equal values. The option switches and the two
 * colours are written back to the parameter records. Each data step runs through garder under the
 * same Situation text.
 */
#include "players/classbut.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/ClassementJoueurs.h"
#include "engine/Effectifs.h"
#include "engine/Recherches.h"
#include "platform/CouleursExAequo.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr qint32 Blanc = CouleurRVB(255, 255, 255);
constexpr qint32 Noir = 0;
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);
constexpr qint32 GrisClair = CouleurRVB(192, 192, 192);
constexpr qint32 FondValeur = CouleurRVB(255, 255, 223);

// Parameter slots for the first tie colour (the second is the next slot) and for the switch that
// shows the colours.
constexpr int SlotCouleur1 = ParametresGeneraux::CouleurExAequoClassbut1;   // 19
constexpr int SlotCouleurs = ParametresGeneraux::CouleursClassbut;          // 21
// Print preference number, handed to the print screen and to the Shift+Ctrl grid shortcuts.
constexpr int PrefImpression = 3;
constexpr int AideClassement = 25;

// Rows the grid holds at the most: 150 teams of 60 players.
constexpr int LignesMax = 9000;

// Shared by the dialog base and every guarded step, so any failure in this window is reported
// under this one sentence.
const QString Situation = QStringLiteral("Une erreur est survenue lors du classement des joueurs.");

} // namespace

classbut::classbut(QWidget* parent) : DialoguePhaseRendue(parent, Situation)
{
    setObjectName(QStringLiteral("classbut"));
    setModal(true);
    construire();
}

classbut::~classbut() = default;

// Each step that reads or writes data passes through here, paired with Situation.
template <class F> void classbut::garder(F&& etape)
{
    EtapeSignalee(Situation, std::forward<F>(etape));
}

// ---- Construction ------------------------------------------------------------

void classbut::construire()
{
    auto* principal = new QHBoxLayout(this);

    auto* gauche = new QVBoxLayout;
    Lbl = new QLabel(this);
    Lbl->setObjectName(QStringLiteral("Lbl"));
    QFont fl = Lbl->font();
    fl.setBold(true);
    fl.setPointSizeF(fl.pointSizeF() + 2);
    Lbl->setFont(fl);
    Lbl->setAlignment(Qt::AlignCenter);
    gauche->addWidget(Lbl);

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(5);
    G1->definirNombreLignes(0);
    G1->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
    // Widths are in the grid's own units, the same units enTwips converts the window height into.
    const int largeurs[5] = {600, 3300, 1000, 3000, 500};
    const char* entetes[5] = {"Pl", "Noms Prénoms", "Buts", "Equipes", "Gr"};
    for (int c = 1; c <= 5; ++c) {
        G1->definirLargeurColonne(c, largeurs[c - 1]);
        G1->definirTexte(c, 0, QString::fromUtf8(entetes[c - 1]));
    }
    G1->definirHauteurLigne(0, 500);
    G1->definirGenre(Plage::colonne(1), GenreCellule::Nombre);
    G1->definirGenre(Plage::colonne(3), GenreCellule::Nombre);
    G1->definirGenre(Plage::colonne(5), GenreCellule::Nombre);
    G1->definirAlignement(Plage::colonne(1), AlignementH::Centre);
    G1->definirAlignement(Plage::colonne(3), AlignementH::Centre);
    G1->definirAlignement(Plage::colonne(5), AlignementH::Centre);
    G1->definirAlignementV(Plage::tout(), AlignementV::Centre);
    G1->definirCouleurFond(Plage::colonne(3), FondValeur);
    // Column 1 is set to merge here, and peindre sets it again at the end of each repaint.
    G1->definirFusionColonne(1, 1);
    gauche->addWidget(G1, 1);

    resul = new QLabel(this);
    resul->setObjectName(QStringLiteral("resul"));
    resul->setAlignment(Qt::AlignCenter);
    gauche->addWidget(resul);
    principal->addLayout(gauche, 1);

    CadR = new QFrame(this);
    CadR->setObjectName(QStringLiteral("CadR"));
    CadR->setFrameShape(QFrame::StyledPanel);
    auto* cote = new QVBoxLayout(CadR);
    Cbc = new QComboBox(CadR);
    Cbc->setObjectName(QStringLiteral("Cbc"));
    Cbc->addItems(NomsThemesJoueurs());
    cote->addWidget(Cbc);
    ChkT = new QCheckBox(QStringLiteral("Totalité"), CadR);
    ChkT->setObjectName(QStringLiteral("ChkT"));
    ChkT->setChecked(true);
    cote->addWidget(ChkT);
    lm = new QListWidget(CadR);
    lm->setObjectName(QStringLiteral("lm"));
    lm->setEnabled(false);
    cote->addWidget(lm, 1);
    Chkb = new QCheckBox(QStringLiteral("Afficher tous les noms"), CadR);
    Chkb->setObjectName(QStringLiteral("Chkb"));
    cote->addWidget(Chkb);

    auto* couleurs = new QHBoxLayout;
    ChkCo = new QCheckBox(QStringLiteral("Afficher les couleurs pour les ex-aequos"), CadR);
    ChkCo->setObjectName(QStringLiteral("ChkCo"));
    ChkCo->setToolTip(QStringLiteral(" Visualiser les Ex-aequos avec des couleurs définies  "));
    couleurs->addWidget(ChkCo, 1);
    for (int i = 0; i < 2; ++i) {
        LbCoul[i] = new QLabel(CadR);
        LbCoul[i]->setObjectName(QStringLiteral("LbCoul%1").arg(i));
        LbCoul[i]->setFixedSize(22, 18);
        // The swatches are plain labels, so their clicks reach LbCoul_MouseUp through eventFilter.
        LbCoul[i]->installEventFilter(this);
        couleurs->addWidget(LbCoul[i]);
    }
    LbCoul[0]->setToolTip(QStringLiteral(" Couleur 1 des ex-aequo,  Cliquez pour modifier  "));
    LbCoul[1]->setToolTip(QStringLiteral(" Couleur 2 des ex-aequo,  Cliquez pour modifier  "));
    cote->addLayout(couleurs);

    const char* colonnes[2] = {"Equipes", "Gr"};
    const char* textes[2] = {"Afficher Equipes", "Afficher Groupes"};
    for (int i = 0; i < 2; ++i) {
        ChkC[i] = new QCheckBox(QString::fromUtf8(textes[i]), CadR);
        ChkC[i]->setObjectName(QStringLiteral("ChkC%1").arg(i));
        ChkC[i]->setChecked(true);
        ChkC[i]->setToolTip(QStringLiteral("Affiche ou masque la colonne \"") + QString::fromUtf8(colonnes[i])
                            + u'"');
        cote->addWidget(ChkC[i]);
        connect(ChkC[i], &QCheckBox::clicked, this, [this] { ChkC_Click(); });
    }

    auto* boutons = new QHBoxLayout;
    const std::array<QString, 6> bulles = {
        QStringLiteral(" Imprimer  "), QStringLiteral(" Aide  "),
        QStringLiteral(" Tris sur les en-têtes de colonnes  "), QStringLiteral(" Fusion des données identiques  "),
        QStringLiteral(" Exporter la grille au format WEB ou Excel  "), QStringLiteral(" Annule les tris")};
    const std::array<QStyle::StandardPixmap, 6> icones = {
        QStyle::SP_FileIcon,         QStyle::SP_DialogHelpButton, QStyle::SP_ArrowDown,
        QStyle::SP_TitleBarShadeButton, QStyle::SP_DialogSaveButton, QStyle::SP_DialogResetButton};
    for (int i = 0; i < 6; ++i) {
        bt[i] = new QPushButton(IconeStandard(icones[i]), QString(), CadR);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setToolTip(bulles[i]);
        bt[i]->setFocusPolicy(Qt::NoFocus);
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
        boutons->addWidget(bt[i]);
    }
    // Printing and export belong to screens reached by name.
    bt[0]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    bt[4]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    // The reset button stays hidden until the grid reports a sort (see triEffectue below); case 5
    // hides it again.
    bt[5]->hide();
    cote->addLayout(boutons);
    // As wide as its longest caption needs, 290 pixels at least.
    CadR->setFixedWidth(qMax(290, CadR->sizeHint().width()));
    principal->addWidget(CadR, 0);

    connect(Cbc, qOverload<int>(&QComboBox::activated), this, [this](int) { Cbc_Click(); });
    connect(ChkT, &QCheckBox::clicked, this, [this] { ChkT_MouseUp(); });
    // Selecting rows in code while the list is filled must not rank a team, so m_remplissage mutes
    // this signal.
    connect(lm, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_remplissage)
            lm_Click();
    });
    connect(Chkb, &QCheckBox::clicked, this, [this] { Chkb_Click(); });
    connect(ChkCo, &QCheckBox::clicked, this, [this] { ChkCo_MouseUp(); });
    // A header sort reorders the rows, so places and tie colours are worked out again for the new
    // order, without sorting again (mode 0).
    connect(G1, &Grille::triEffectue, this, [this](int, bool) {
        bt[5]->show();
        CouleurG(0);
    });
    // Shift+Ctrl keys go to the grid shortcuts with this window's print preference; the code is
    // then set to 0 so the grid does not handle the key as well.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *G1, PrefImpression);
            code = 0;
        }
    });

    resize(1000, 640);
}

// ---- Opening and closing ------------------------------------------------------

void classbut::Form_Load()
{
    // Only the first call does anything, so a second call cannot add the teams to lm a second
    // time.
    if (m_charge)
        return;
    m_charge = true;
    for (QLabel* l : LbCoul)
        ChargerImage(l, QStringLiteral("Doigtleve.ico"), 0, GenreImage::MouseIcon);

    // The tie colours and their switch, repaired when missing or negative.
    garder([this] {
        LireCouleursExAequo(SlotCouleur1, SlotCouleurs);
        const ParametresGeneraux& p = TamponParametresGeneraux;
        ChkCo->setChecked(p.entier(SlotCouleurs) != 0);
        ColorerPastille(LbCoul[0], p.entier(SlotCouleur1));
        ColorerPastille(LbCoul[1], p.entier(SlotCouleur1 + 1));
    });

    retenirPhase(SansBlancsAutour(NomEquipeCourante));
    // Enabled here, but ChkT_MouseUp enables them only while Totalité is ticked.
    for (QCheckBox* c : ChkC)
        c->setEnabled(true);

    // Mutes lm_Click while the list and Chkb are filled. No row is selected afterwards, so the
    // first time Totalité is unticked, row 0 gets selected.
    m_remplissage = true;
    garder([this] {
        for (const EquipeDesGroupes& e : EquipesDesGroupes())
            lm->addItem(e.nom);
    });
    lm->setCurrentRow(-1);
    garder([this] { Chkb->setChecked(TamponParametres.entier(Parametres::TousLesNoms) != 0); });
    m_remplissage = false;

    // The first theme, then the first fill of the grid.
    Cbc->setCurrentIndex(0);
    Cbc_Click();
}

// ---- The ranking -----------------------------------------------------------------

void classbut::RemplirClassementJoueurs()
{
    // currentIndex is -1 when nothing is selected; this clamps it to theme 0.
    const int theme = std::max(0, Cbc->currentIndex());
    const bool tout = ChkT->isChecked();
    G1->hide();
    // For a single team, NumeroEquipeClassee below 1 means lm_Click found no team.
    if (!tout && NumeroEquipeClassee < 1)
        return;   // no team chosen yet: the grid stays hidden

    OptionsClassementJoueurs o;
    o.theme = theme;
    // Team 0 asks ClasserJoueurs for every team.
    o.equipe = tout ? 0 : NumeroEquipeClassee;
    o.tousLesNoms = Chkb->isChecked();
    TableJoueurs t;
    garder([&] { t = ClasserJoueurs(o); });
    // Rows past LignesMax are dropped. For example, 9,500 ranked players still give 9,000 rows.
    const int n = std::min<int>(static_cast<int>(t.lignes.size()), LignesMax);

    {
        // Repainting of the grid stays suspended until the end of this block, while every cell is
        // rewritten.
        SuspensionAffichage suspension(*G1);
        G1->supprimerToutesFusions();
        G1->effacer(Plage::bloc(1, -1, 5, -1));
        G1->definirNombreLignes(n);
        for (int r = 1; r <= n; ++r) {
            const LigneJoueur& l = t.lignes[r - 1];
            G1->definirTexte(2, r, t.nom(l));
            G1->definirTexte(3, r, l.texteValeur());
            G1->definirTexte(4, r, t.equipe(l));
            G1->definirTexte(5, r, QString::number(t.groupe(l)));
        }
        G1->definirHauteurLigne(-1, 300);
        // The counters in blue and bold; the players listed without one
        // (a single run of rows, the rows being ordered by value) in grey.
        FormatCellule valeur;
        valeur.couleurTexte = Bleu;
        valeur.gras = true;
        G1->appliquerFormat(Plage::colonne(3), valeur);
        // Finds the first and last rows without a value. For example, if rows 8 to 12 have none,
        // only cells (3,8) to (3,12) turn grey.
        int premier = 0, dernier = 0;
        for (int r = 1; r <= n; ++r)
            if (t.lignes[r - 1].sansValeur) {
                if (!premier)
                    premier = r;
                dernier = r;
            }
        if (premier) {
            FormatCellule gris;
            gris.couleurTexte = GrisClair;
            gris.gras = false;
            G1->appliquerFormat(Plage::bloc(3, premier, 3, dernier), gris);
        }
    }
    // Team and group columns are shown again or hidden to match the choices, since the grid was
    // just refilled.
    colonnesVisibles();

    FormatCellule entete;
    // The Buteurs theme gets a larger bold header for the value column; other themes get a smaller
    // plain one.
    entete.taille = theme == ThemeJoueurs::Buteurs ? 10 : 8;
    entete.gras = theme == ThemeJoueurs::Buteurs;
    G1->appliquerFormat(Plage::cellule(3, 0), entete);
    G1->definirTexte(3, 0, EnteteValeurJoueurs(theme));
    setWindowTitle(NomCompetition);
    resul->setText(t.resume);
    Lbl->setText(t.titre);
    G1->show();
    AjusterLignesVisibles(*G1, static_cast<int>(G1->enTwips(height())), 600, 0);
    // Places and colours follow the order ClasserJoueurs gave, so no sort is done here.
    peindre(false);
}

// Mode 2 sorts by value before painting. Any other mode, such as 0 after a header sort, keeps the
// current order.
void classbut::CouleurG(int mode)
{
    peindre(mode == 2);
}

void classbut::peindre(bool trier)
{
    for (QLabel* l : LbCoul)
        l->setVisible(ChkCo->isChecked());
    const int n = G1->nombreLignes();
    // With fewer than two rows, no place is written and nothing is coloured.
    if (n < 2)
        return;
    SuspensionAffichage suspension(*G1);
    const int theme = std::max(0, Cbc->currentIndex());
    if (trier)
        G1->trier(Plage::lignes(1, n), {CleTri{3, ThemeCroissant(theme)}, CleTri{2, true}});

    const Plage lignes = Plage::bloc(1, 1, 5, n);
    // All rows go back to white and to their plain borders first, so no colours or lines from an
    // earlier block layout remain.
    G1->definirCouleurFond(lignes, Blanc);
    G1->definirBordure(lignes, CoteBordure::Haut | CoteBordure::Gauche, Noir, 0);
    G1->definirCouleurFond(Plage::bloc(3, 1, 3, n), FondValeur);

    QStringList valeurs;
    valeurs.reserve(n);
    for (int r = 1; r <= n; ++r)
        valeurs << G1->texte(3, r);
    // For each row, this gives its place, whether it opens a new block, and which of the two
    // colours (0 or 1) its block takes.
    const QVector<PlaceJoueur> places = PlacerSelonValeurs(valeurs);
    // Places are numbered in any case; the blocks take their colours and
    // their blue top line only with the colours shown.
    const bool couleurs = ChkCo->isChecked();
    if (couleurs)
        G1->definirBordure(lignes, CoteBordure::Gauche, Noir, 1);
    const qint32 fonds[2] = {TamponParametresGeneraux.entier(SlotCouleur1),
                             TamponParametresGeneraux.entier(SlotCouleur1 + 1)};
    int debut = 1;
    for (int r = 1; r <= n; ++r) {
        G1->definirTexte(1, r, QString::number(places[r - 1].place));
        // places[r] is the row after row r, so row r ends its block when it is the last row or the
        // next row opens a block. For example, with values 5, 5, 3 and row 3 opening a block, rows
        // 1 and 2 are coloured together at r = 2, and debut moves to 3.
        const bool fin = r == n || places[r].nouveauBloc;
        if (!couleurs || !fin)
            continue;
        G1->definirCouleurFond(Plage::bloc(1, debut, 5, r), fonds[places[r - 1].couleur]);
        // The blue top line is drawn only when the block's first row itself opens a block.
        if (places[debut - 1].nouveauBloc)
            G1->definirBordure(Plage::bloc(1, debut, 5, debut), CoteBordure::Haut, Bleu, 1);
        debut = r + 1;
    }
    G1->definirFusionColonne(1, 1);
}

void classbut::colonnesVisibles()
{
    // For a single team, the team and group columns are always hidden, whatever ChkC says.
    const bool tout = ChkT->isChecked();
    G1->masquerColonne(4, !tout || !ChkC[0]->isChecked());
    G1->masquerColonne(5, !tout || !ChkC[1]->isChecked());
}

// ---- Option handlers -----------------------------------------------------------------

void classbut::Cbc_Click()
{
    ChkT_MouseUp();
}

void classbut::ChkT_MouseUp()
{
    const bool tout = ChkT->isChecked();
    lm->setEnabled(!tout);
    for (QCheckBox* c : ChkC)
        c->setEnabled(tout);
    if (tout) {
        RemplirClassementJoueurs();
        return;
    }
    // With no teams in the list, nothing is ranked and the grid stays as it was.
    if (lm->count() == 0)
        return;
    if (lm->currentRow() >= 0)
        lm_Click();
    else
        lm->setCurrentRow(0);   // runs the team choice
}

void classbut::lm_Click()
{
    QListWidgetItem* item = lm->currentItem();
    if (!item)
        return;
    const QString nom = TexteUtile(item->text());
    // An empty cleaned name keeps the previous NomEquipeCourante.
    if (!nom.isEmpty())
        NomEquipeCourante = nom;
    garder([this] {
        QString nom = NomEquipeCourante;
        // ChercherEquipe gets a copy of the name. If the team is not found, the number becomes 0
        // and RemplirClassementJoueurs leaves the grid hidden.
        NumeroEquipeClassee = ChercherEquipe(nom) ? NumeroEquipeCourante : 0;
    });
    RemplirClassementJoueurs();
}

void classbut::Chkb_Click()
{
    garder([this] {
        // Record 1 is read again first, so the other parameters are written back as the disk holds
        // them now.
        Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
        TamponParametres.fixerEntier(Parametres::TousLesNoms, Chkb->isChecked() ? 1 : 0);
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    });
    RemplirClassementJoueurs();
}

void classbut::ChkC_Click()
{
    G1->hide();
    colonnesVisibles();
    G1->show();
}

void classbut::ChkCo_MouseUp()
{
    // The rows are sorted again and repainted. The switch is then stored as a short integer.
    CouleurG(2);
    ecrireOptionGenerale(SlotCouleurs, ChkCo->isChecked() ? 1 : 0, true);
}

void classbut::ecrireOptionGenerale(int slot, qint32 valeur, bool entierCourt)
{
    garder([&] { EcrireOptionGenerale(slot, valeur, entierCourt); });
}

void classbut::LbCoul_MouseUp(int Index)
{
    // A cancelled dialog stores the colour it started from.
    const qint32 actuelle = CouleurPastille(LbCoul[Index]);
    // The result is stored as a full integer, unlike the on/off switch.
    const qint32 choix = LesDialogues().choisirCouleur(actuelle).value_or(actuelle);
    ColorerPastille(LbCoul[Index], choix);
    ecrireOptionGenerale(SlotCouleur1 + Index, choix, false);
    CouleurG(2);
}

bool classbut::eventFilter(QObject* objet, QEvent* e)
{
    // EvenementPastille returns true once it has handled an event on a swatch; the event then goes
    // no further.
    for (int i = 0; i < 2; ++i)
        if (EvenementPastille(LbCoul[i], objet, e, [this, i] { LbCoul_MouseUp(i); }))
            return true;
    return QDialog::eventFilter(objet, e);
}

void classbut::bt_Click(int Index)
{
    switch (Index) {
    case 0:
        // For a single team, the fixed title replaces the competition name. The title shown above
        // the grid becomes the second print title.
        TitreImpression1 = ChkT->isChecked() ? NomCompetition : QStringLiteral("Classement des buteurs");
        TitreImpression2 = Lbl->text();
        PiedImpression.clear();
        NumPrefImpression = PrefImpression;
        // The print screen works on the grid named in GrilleCourante.
        GrilleCourante = G1;
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        break;
    case 1: AfficherAide(this, AideClassement); break;
    case 2: TrierSelectionGrille(*G1, 2); break;
    case 3: BasculerProprieteColonne(*G1); break;
    case 4:
        G1->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    // Undoing the sorts means ranking again, which gives back the order ClasserJoueurs produced;
    // the reset button is then hidden.
    case 5:
        G1->hide();
        colonnesVisibles();
        G1->show();
        RemplirClassementJoueurs();
        bt[5]->hide();
        break;
    default: break;
    }
}

// ---- Keys and size -------------------------------------------------------------------

void classbut::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        bt_Click(1);
        return;
    }
    QDialog::keyPressEvent(e);
}

void classbut::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The number of visible rows is fitted again to the new window height.
    if (G1)
        AjusterLignesVisibles(*G1, static_cast<int>(G1->enTwips(height())), 600, 0);
}

// ---- Showing the window ------------------------------------------------------------

void AfficherClassbut(QWidget* parent)
{
    // Form_Load is given to ExecuterModal, so the window is filled when it is shown modally.
    ExecuterModal(new classbut(parent), [](classbut& c) { c.Form_Load(); });
}
