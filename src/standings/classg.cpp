/*
 * Shows the tournament's general standings in a modal dialog: a five-column grid on the left and,
 * on the right, score and rule options, level boxes and tool buttons. Nothing is filled at
 * construction; Form_Load picks a fill by ModeCompetition, each fill builds a TableGenerale inside
 * EtapeClassement, and afficher writes it into G1 before agenc applies the title, the hidden score
 * columns and the row rules. Closing through done puts back the phase that was current at load,
 * once. AfficherClassementGeneral refuses to open when final phases are missing, else runs the
 * dialog modally with Form_Load as its setup.
 */
#include "standings/classg.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Valeurs.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/TailleFenetre.h"
#include "platform/Touches.h"
#include "standings/EtapeClassement.h"
#include "core/PhaseGardee.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Bleu draws the rule under each pair of rows; Rouge or Noir colours column 2 depending on whether
// the table is by levels.
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
constexpr qint32 Noir = 0;

// The record of "Preferences pour imprimer" of this screen.
constexpr int PrefImpression = 4;

// Debian's metric twin of the font "Arial".
const QString PoliceArial = QStringLiteral("Liberation Sans");

// The display options in the competition's options (1 = on; empty = off).
bool option(int slot)
{
    // Only a stored 1 counts as on; zero, empty or any other value means off.
    return TamponParametres.entier(slot) == 1;
}

} // namespace

// Only builds the controls; Form_Load must run before the grid holds any standings.
classg::classg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("classg"));
    setWindowTitle(QStringLiteral("Classement Général du tournoi"));
    setModal(true);
    construire();
}

classg::~classg() = default;

void classg::construire()
{
    auto* principal = new QHBoxLayout(this);

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    // Column 0 is the row header, kept hidden until LaGauche shows it for a table by levels.
    G1->definirNombreColonnes(5);
    G1->definirNombreLignes(0);
    G1->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Vide);
    G1->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    G1->afficherEntetesLignes(false);
    G1->definirLargeurColonne(0, 375);
    // Column 4 is wider than designed so that "Forfait général" shows whole.
    const int largeurs[] = {375, 600, 5145, 1500, 615};
    // Data column c takes largeurs[c - 1], so the place column 1 gets 375 and the team column 3
    // gets 5145.
    for (int c = 1; c <= 5; ++c)
        G1->definirLargeurColonne(c, largeurs[c - 1]);
    // Row 0 is the title row that agenc joins across the shown columns.
    G1->definirAlignement(Plage::bloc(1, 0, 5, 0), AlignementH::Gauche);
    G1->definirHauteurLigne(0, 450);
    G1->definirAlignement(Plage::colonnes(1, 2), AlignementH::Centre);
    G1->definirAlignement(Plage::colonnes(4, 5), AlignementH::Centre);
    G1->definirAlignementV(Plage::tout(), AlignementV::Centre);
    FormatCellule multi;
    multi.multiligne = true;
    // Columns 3 to 5 may wrap, so long team names and the score texts take two lines.
    G1->appliquerFormat(Plage::colonnes(3, 5), multi);
    principal->addWidget(G1, 1);

    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setFrameShape(QFrame::StyledPanel);
    cad->setMinimumWidth(G1->enPixels(2475));
    auto* cote = new QVBoxLayout(cad);

    Picture1 = new QFrame(cad);
    auto* options = new QVBoxLayout(Picture1);
    const QString libelles[] = {QStringLiteral("Masquer les scores I"), QStringLiteral("Masquer les scores II"),
                                QStringLiteral("Masquer les traits")};
    for (int i = 0; i < 3; ++i) {
        Chk[i] = new QCheckBox(libelles[i], Picture1);
        Chk[i]->setObjectName(QStringLiteral("Chk%1").arg(i));
        connect(Chk[i], &QCheckBox::clicked, this, [this, i] { Chk_MouseUp(i); });
        options->addWidget(Chk[i]);
    }
    cote->addWidget(Picture1);

    Lbb = new QLabel(QStringLiteral("Classement Provisoire"), cad);
    Lbb->setObjectName(QStringLiteral("Lbb"));
    Lbb->setWordWrap(true);
    Lbb->setAlignment(Qt::AlignCenter);
    QFont fl = Lbb->font();
    fl.setBold(true);
    Lbb->setFont(fl);
    Lbb->setStyleSheet(QStringLiteral("color: #c00000;"));
    Lbb->hide();
    cote->addWidget(Lbb);

    // Buttons left to right: print, export, help.
    auto* boutons = new QHBoxLayout;
    bt[0] = new QPushButton(IconeStandard(QStyle::SP_FileIcon), QString(), cad);
    bt[0]->setToolTip(QStringLiteral(" Imprimer  "));
    bt[1] = new QPushButton(IconeStandard(QStyle::SP_DialogHelpButton), QString(), cad);
    bt[1]->setToolTip(QStringLiteral(" Aide  "));
    bt[2] = new QPushButton(IconeStandard(QStyle::SP_DialogSaveButton), QString(), cad);
    bt[2]->setToolTip(QStringLiteral(" Exporter la grille au format WEB ou Excel  "));
    // Indices and screen order differ: 0 print, 2 export and 1 help are added in that order, while
    // bt_Click dispatches on the index.
    for (int i : {0, 2, 1}) {
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        // No button takes the focus, so a click leaves it on the grid.
        bt[i]->setFocusPolicy(Qt::NoFocus);
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
        boutons->addWidget(bt[i]);
    }
    cote->addLayout(boutons);
    xpButton1 = new QPushButton(QStringLiteral("Podiums Palmarès"), cad);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    cote->addWidget(xpButton1);
    // The honours board, printing and the grid options are reached by their names.
    connect(xpButton1, &QPushButton::clicked, this, [this] { OuvrirEcran(QStringLiteral("Palma"), this); });
    // Each button that opens a named screen is enabled only when that screen is installed; the
    // disabled export button also gets a suffix on its tooltip.
    xpButton1->setEnabled(EcranInstalle(QStringLiteral("Palma")));
    if (!EcranInstalle(QStringLiteral("config2"))) {
        bt[2]->setEnabled(false);
        bt[2]->setToolTip(bt[2]->toolTip() + QStringLiteral("(bientôt disponible)"));
    }
    bt[0]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));

    cadNiv = new QFrame(cad);
    cadNiv->setObjectName(QStringLiteral("cadNiv"));
    auto* niveaux = new QVBoxLayout(cadNiv);
    // All five level boxes start ticked and any click refills the table; the panel is shown by
    // Form_Load only in mode 3.
    for (int i = 0; i < 5; ++i) {
        ChkF[i] = new QCheckBox(QStringLiteral("Niveau ") + QString::number(i + 1), cadNiv);
        ChkF[i]->setObjectName(QStringLiteral("ChkF%1").arg(i));
        QFont f(PoliceArial, 12);
        f.setBold(true);
        ChkF[i]->setFont(f);
        ChkF[i]->setChecked(true);
        connect(ChkF[i], &QCheckBox::clicked, this, [this] { inscrNiv(); });
        niveaux->addWidget(ChkF[i]);
    }
    cadNiv->hide();
    cote->addWidget(cadNiv);
    cote->addStretch(1);
    principal->addWidget(cad, 0, Qt::AlignTop);

    // Only the exact Shift+Ctrl combination goes to the grid shortcuts with print record 4;
    // zeroing the code keeps the grid from handling the key again.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *G1, PrefImpression);
            code = 0;
        }
    });
    // Bubbles appear on data rows only; the title row returns early, and column 3 clears the text
    // so no bubble shows.
    connect(G1, &Grille::bulleDemandee, this, [](int c, int l, QString& texte, int&, bool& afficher) {
        if (l < 1)
            return;
        switch (c) {
        case 1: texte = QStringLiteral("Place dans le niveau concerné "); break;
        case 2: texte = QStringLiteral("Place dans la compétition "); break;
        case 4: texte = QStringLiteral("SP = Sur pénalty "); break;
        case 5: texte = QStringLiteral("Score du match nul "); break;
        default: texte.clear(); break;
        }
        afficher = !texte.isEmpty();
    });
    // The height here is provisional, since showEvent sets the geometry from the work area.
    resize(G1->enPixels(11700), 600);
}

// ---- Load and unload -----------------------------------------------------------------

void classg::Form_Load()
{
    // Runs once; m_charge also lets restaurer know there is a phase to put back.
    if (m_charge)
        return;
    m_charge = true;
    GroupeChargement = GroupeCourant;
    for (int i = 0; i < 3; ++i)
        Chk[i]->setChecked(TamponParametres.entier(Parametres::MasquerScoresI + i) != 0);
    cadNiv->setVisible(ModeCompetition == 3);

    EtapeClassement([this] {
        switch (ModeCompetition) {
        case 7:
            Libre();
            break;
        case 3:
            inscrNiv();
            break;
        case 1:
        case 2:
        case 5:
            // With NbGroupes 4 the phase opened is 6 in mode 1, 7 in mode 2 and 5 in mode 5; it
            // must be open before InscrNormal reads the places.
            OuvrirPhase(NbGroupes + (ModeCompetition == 5 ? 1 : ModeCompetition + 1));
            InscrNormal();
            break;
        default:
            // The cups have no placement matches: the rows stay empty.
            afficher(ClassementGeneralDuTournoi());
            break;
        }
    });
    agenc();
}

void classg::restaurer()
{
    // m_ferme is set before the phase is reopened, so a second close, or a close with no load,
    // changes nothing.
    if (m_ferme || !m_charge)
        return;
    m_ferme = true;
    EtapeClassement([&] { OuvrirPhase(GroupeChargement); });
}

void classg::done(int r)
{
    // Every close passes through done, reject and Escape included, so the phase is restored
    // whichever way the dialog ends.
    restaurer();
    QDialog::done(r);
}

// ---- Fills ---------------------------------------------------------------------------

void classg::InscrNormal()
{
    afficher(ClassementDesPlaces());
}

void classg::Libre()
{
    afficher(ClassementLibre());
}

void classg::inscrNiv()
{
    // The ticks are read before the compute, which chooses the levels from them.
    std::array<bool, 5> coches{};
    for (int i = 0; i < 5; ++i)
        coches[i] = ChkF[i]->isChecked();
    TableGenerale t;
    EtapeClassement([&] { t = ClassementParNiveaux(coches); });
    for (int i = 0; i < 5; ++i) {
        // With 3 levels, boxes 0 to 2 stay enabled at 12 points and boxes 3 and 4 are disabled at
        // 9 points.
        const bool niveau = i <= t.nombreNiveaux - 1;
        ChkF[i]->setEnabled(niveau);
        QFont f = ChkF[i]->font();
        f.setPointSize(niveau ? 12 : 9);
        ChkF[i]->setFont(f);
    }
    afficher(t);
}

void classg::afficher(const TableGenerale& t)
{
    // Kept so that LaGauche can read the level blocks after this fill.
    m_table = t;
    {
        SuspensionAffichage suspension(*G1);
        // Earlier joins go first, those of column 3 and of the labels too.
        for (int c = 0; c <= 5; ++c)
            G1->supprimerFusion(c, -1);
        G1->effacerTextes(Plage::bloc(0, -1, 5, -1));
        MaxRows = t.MaxRows;
        // Row r shows lignes[r - 1], so the table must hold at least MaxRows lines; row 0 stays
        // for the title.
        G1->definirNombreLignes(MaxRows);
        // The place-in-level column shows only in a table by levels.
        G1->masquerColonne(1, !t.parNiveaux);
        G1->masquerLigne(-1, false);
        G1->definirHauteurLigne(-1, 480);
        G1->definirCouleurTexte(Plage::colonne(2), t.parNiveaux ? Rouge : Noir);
        // Each pair index i joins columns 4 and 5 over rows i and i + 1, so one score stands
        // beside both teams of a match.
        for (int i : t.paires) {
            G1->ajouterFusion(4, i, 1, 2);
            G1->ajouterFusion(5, i, 1, 2);
        }
        for (int r = 1; r <= MaxRows; ++r) {
            const LigneGenerale& l = t.lignes[r - 1];
            G1->definirTexte(1, r, l.niveau);
            G1->definirTexte(2, r, l.place);
            G1->definirTexte(3, r, l.equipe);
            G1->definirTexte(4, r, l.score);
            G1->definirTexte(5, r, l.scoreNul);
            // Hidden rows keep their texts; only their display is turned off.
            if (l.masquee)
                G1->masquerLigne(r, true);
        }
        for (int r : t.joints)
            G1->ajouterFusion(3, r, 1, 2);
    }
    agenc();
    // A table by levels gets labelled header cells; any other hides the header column.
    if (t.parNiveaux)
        LaGauche();
    else
        G1->afficherEntetesLignes(false);
    Lbb->setVisible(t.provisoire);
    Lbb->setText(t.texteProvisoire);
    if (!t.titre.isEmpty())
        setWindowTitle(t.titre);
    ajusterLignes();
}

void classg::LaGauche()
{
    SuspensionAffichage suspension(*G1);
    // Example: a hidden header column gives 0, so the window widens by the pixels of 1100; a
    // column already 1100 wide adds nothing.
    const int avant = G1->entetesLignesVisibles() ? G1->largeurColonne(0) : 0;
    G1->afficherEntetesLignes(true);
    const Plage entetes = Plage::bloc(0, -1, 0, -1);
    G1->definirAlignement(entetes, AlignementH::Centre);
    G1->definirAlignementV(entetes, AlignementV::Centre);
    G1->definirPolice(entetes, PoliceArial, 13);
    G1->definirGras(entetes, true);
    FormatCellule multi;
    multi.multiligne = true;
    G1->appliquerFormat(entetes, multi);
    // The labels are written over two lines so that they fit the narrow
    // header column; the window widens by what the column gains, so the
    // last column still shows.
    G1->definirLargeurColonne(0, 1100);
    if (avant < 1100)
        resize(width() + G1->enPixels(1100 - avant), height());
    for (const BlocNiveau& b : m_table.niveaux) {
        // Blocks that start past the last row are skipped, so no join reaches beyond the grid.
        if (b.premiereLigne > MaxRows)
            continue;
        G1->definirCouleurFond(Plage::cellule(0, b.premiereLigne), b.couleur);
        G1->ajouterFusion(0, b.premiereLigne, 1, b.nombreLignes);
        G1->definirTexte(0, b.premiereLigne, QStringLiteral("Niveau ") + QString::number(b.niveau));
    }
}

// ---- Options --------------------------------------------------------------------------

void classg::agenc()
{
    SuspensionAffichage suspension(*G1);
    // The title above the columns, from the first column shown on.
    const int titre = G1->colonneMasquee(1) ? 2 : 1;
    // Both possible title cells are cleared first, since the start column can change between
    // fills.
    for (int c : {1, 2}) {
        G1->supprimerFusion(c, 0);
        G1->definirTexte(c, 0, QString());
    }
    G1->definirTexte(titre, 0, QStringLiteral(" Classement de la compétition"));
    G1->ajouterFusion(titre, 0, 6 - titre, 1);
    G1->definirPolice(Plage::bloc(1, 0, 5, 0), G1->font().family(), 16);
    G1->masquerColonne(4, option(Parametres::MasquerScoresI));
    G1->masquerColonne(5, option(Parametres::MasquerScoresII));
    const int style = option(Parametres::MasquerTraits) ? 0 : 11;
    // The rule goes under rows 2, 4, 6 and so on; with 5 rows only rows 2 and 4 get one, and style
    // 0 is used when the rules are hidden.
    for (int i = 1; i + 1 <= MaxRows; i += 2)
        G1->definirBordure(Plage::bloc(1, i + 1, 5, i + 1), CoteBordure::Bas, Bleu, style);
}

void classg::Chk_MouseUp(int Index)
{
    // The choice is stored in the options and written to the parameter file before agenc applies
    // it to the grid.
    TamponParametres.fixerEntier(Parametres::MasquerScoresI + Index, Chk[Index]->isChecked() ? 1 : 0);
    EtapeClassement([] { Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres); });
    agenc();
}

void classg::bt_Click(int Index)
{
    // The print titles, footer, record 4 and the current grid are set before the print screen
    // opens.
    if (Index == 0) {
        TitreImpression1 = NomCompetition;
        TitreImpression2.clear();
        PiedImpression.clear();
        NumPrefImpression = PrefImpression;
        GrilleCourante = G1;
        OuvrirEcran(QStringLiteral("Imprit2"), this);
    } else if (Index == 1) {
        // Help topic 12, also reached with F1.
        AfficherAide(this, 12);
    } else if (Index == 2) {
        // The grid options window works on the grid that has the focus.
        G1->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
    }
}

// ---- Keys and size ----------------------------------------------------------------------

void classg::keyPressEvent(QKeyEvent* e)
{
    // F1 acts as the help button; every other key keeps the dialog's own handling.
    if (e->key() == Qt::Key_F1) {
        bt_Click(1);
        return;
    }
    QDialog::keyPressEvent(e);
}

void classg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The window is centred across the work area, starts one margin below its top and spans its
    // height less two margins, never under 200 pixels.
    const QRect r = ZoneDeTravail(this);
    const int marge = G1->enPixels(300);
    setGeometry(r.x() + (r.width() - width()) / 2, r.y() + marge, width(), std::max(200, r.height() - 2 * marge));
}

void classg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    ajusterLignes();
}

void classg::ajusterLignes()
{
    // The height is given in the units the grid works in, after conversion from pixels.
    AjusterLignesVisibles(*G1, static_cast<int>(G1->enTwips(height())), 400, 0);
}

// ---- The match grid's command ---------------------------------------------------------------

void AfficherClassementGeneral(QWidget* parent)
{
    // The check runs inside EtapeClassement; without final phases a critical message is shown and
    // no dialog opens.
    bool presentes = false;
    EtapeClassement([&] { presentes = PhasesFinalesPresentes(); });
    if (!presentes) {
        MsgBox(QStringLiteral("Il manque des phases finales pour pouvoir déterminer le classement."),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    // Form_Load runs through the callback that ExecuterModal receives.
    ExecuterModal(new classg(parent), [](classg& c) { c.Form_Load(); });
}
