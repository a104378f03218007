/*
 * Edits match-sheet templates, grids saved as .SS7 files in a shared grids folder, and fills them
 * from the competition's matches. The toolbar loads, saves, renames, deletes, locks and prints the
 * template named by ModeleCourant; an empty name means the built-in sheet. A floating panel lists
 * every match, filtered by phase and team. A row dragged from it onto a team cell of the sheet
 * writes that match's teams, pitch, competition, phase, date and time into the block around that
 * cell. Form_Load must run once before use: it rewrites the default file, fills the combos and the
 * list, then restores the last template. done stores the choices back into the general parameters
 * and ends the kept phase. The drag shares state across three handlers: l_MouseDown sets
 * LigneGlissee, G1_DragOver sets the target cell, and G1_DragDrop uses both and clears the target.
 */
#include "output/FMat.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Modeles.h"
#include "core/PhaseGardee.h"
#include "core/PhasesLibres.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "engine/ToursCoupe.h"
#include "output/Imprit2.h"
#include "output/apercu.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"
#include "core/Valeurs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Extens adds or strips this suffix. The default sheet's file is NomModeleDefaut plus this suffix.
const QString SuffixeGrille = QStringLiteral(".SS7");
// Passed to the grid shortcuts and set as NumPrefImpression before printing, so both paths use the
// same number.
constexpr int NumeroImpression = 35;
// Colours are packed as red + green × 256 + blue × 65536. Red is 255, green is 255 × 256 = 65280,
// blue is 255 × 65536 = 16711680. Red and green show the lock state; blue is for borders.
constexpr qint32 Rouge = 255;
constexpr qint32 Vert = 255 * 256;
constexpr qint32 Bleu = 255 * 65536;

// The match list's columns.
namespace ColListe {
// Numbered from 1, as the grid counts columns, so arrays are indexed with column − 1. Nombre
// equals Date, so the list has 10 columns.
enum : int { Matchs = 1, E1, E2, Terr, Categ, GR, NumJO, Phase, Hor, Date, Nombre = Date };
}

// Puts a blank line between the parts of a message.
QString CRLF2() { return QStringLiteral("\r\n\r\n"); }

// Rempl_CBM leaves this file out of the template combo; Form_Load rewrites it from
// FeuilleParDefaut at every opening.
QString ModeleDefautFichier() { return QString::fromLatin1(NomModeleDefaut) + SuffixeGrille; }

} // namespace

// The phase shown by the match grid comes back at closing, whatever the
// lists opened meanwhile.
struct FMat::Garde
{
    // Created in Form_Load and deleted in done; the destructor deletes it too, which does nothing
    // after done because done sets the pointer to null.
    PhaseGardee phase;
};

// ---- The built-in sheet --------------------------------------------------------------------------

void FeuilleParDefaut(Grille& g)
{
    // Held until the function returns, so every change below is made under it.
    const SuspensionAffichage suspension(g);
    // Merges are removed before the content is cleared, so the grid starts empty.
    g.supprimerToutesFusions();
    g.effacer();
    // There are 11 columns and 35 rows for four identical blocks. Blocks start at columns L = 2
    // and 7, each 4 columns wide, and at rows T = 2 and 17, each reaching down to T + 12.
    g.definirNombreColonnes(11);
    g.definirNombreLignes(35);
    g.afficherEntetesColonnes(false);
    g.afficherEntetesLignes(false);
    // Width of column c is at index c − 1. Columns 1, 6 and 11 lie outside both blocks and get the
    // small widths 100, 210 and 100.
    const std::array<int, 11> largeurs = {100, 1995, 650, 1995, 645, 210, 2000, 645, 1995, 645, 100};
    for (int c = 1; c <= 11; ++c)
        g.definirLargeurColonne(c, largeurs[static_cast<size_t>(c - 1)]);
    // Heights of rows 1 to 9. The lower blocks reuse them shifted down to rows 17–24, with 555 in
    // place of 550 for row T + 2; the other rows keep the default height.
    const std::array<int, 9> hauts = {100, 450, 450, 550, 300, 450, 555, 195, 450};
    for (int r = 1; r <= 9; ++r)
        g.definirHauteurLigne(r, hauts[static_cast<size_t>(r - 1)]);
    const std::array<int, 8> bas = {450, 450, 555, 300, 450, 555, 195, 450};
    for (int r = 17; r <= 24; ++r)
        g.definirHauteurLigne(r, bas[static_cast<size_t>(r - 17)]);

    // Writes the same layout at each (L, T) corner. Row T is the title, T + 1 the labels, T + 2
    // their values, T + 3 the date line, T + 4 the team labels, T + 5 the team cells, T + 7 the
    // object headers and T + 8 to T + 12 the objects.
    for (const int L : {2, 7}) {
        for (const int T : {2, 17}) {
            // An empty text or tag is skipped, so the cell keeps what effacer left.
            auto cellule = [&g](int c, int r, const QString& texte, const QString& tag) {
                if (!texte.isEmpty())
                    g.definirTexte(c, r, texte);
                if (!tag.isEmpty())
                    g.definirTag(c, r, tag);
            };
            // Cells tagged "E" are those button 9 clears. Most of them are where G1_DragDrop
            // writes or where a value is entered by hand.
            const QString E = QStringLiteral("E");
            for (int c = L; c <= L + 3; ++c)
                cellule(c, T, {}, E);
            cellule(L, T + 1, QStringLiteral("Terrain"), QStringLiteral("oui 1"));
            cellule(L + 2, T + 1, QStringLiteral("Compétition"), QStringLiteral("oui 1"));
            cellule(L + 3, T + 1, QStringLiteral("Gr"), {});
            for (int c = L; c <= L + 3; ++c)
                cellule(c, T + 2, {}, E);
            cellule(L, T + 3, {}, E);
            // The DROP_1 and DROP_2 tags make these labels accept a dropped match. For L = 2,
            // "Equipe I" is at column 2 and "Equipe II" at column 4.
            cellule(L, T + 4, QStringLiteral("Equipe I"), QStringLiteral("DROP_1"));
            cellule(L + 1, T + 4, QStringLiteral("Score"), {});
            cellule(L + 2, T + 4, QStringLiteral("Equipe II"), QStringLiteral("DROP_2"));
            cellule(L + 3, T + 4, QStringLiteral("Score"), {});
            // The cells below the team labels are tagged "E-DROP_n". They start with "E", so
            // button 9 clears them, and they contain "DROP", so they accept drops too.
            cellule(L, T + 5, {}, QStringLiteral("E-DROP_1"));
            cellule(L + 1, T + 5, {}, E);
            cellule(L + 2, T + 5, {}, QStringLiteral("E-DROP_2"));
            cellule(L + 3, T + 5, {}, E);
            // Two object tables sit side by side: labels in column L or L + 2, values in the
            // column to their right.
            for (const int c : {L, L + 2}) {
                cellule(c, T + 7, QStringLiteral("Objets"), {});
                cellule(c + 1, T + 7, QStringLiteral("Nb ou note"), {});
                const QStringList objets = {QStringLiteral("Fair Play"), QStringLiteral("Meilleur Gardien"),
                                            QStringLiteral("Tirs aux buts"), QStringLiteral("CR"), QStringLiteral("CJ")};
                // There are five objects, on rows T + 8 to T + 12, the same range the second
                // border below encloses.
                for (int k = 0; k < objets.size(); ++k)
                    cellule(c, T + 8 + k, objets[k], {}), cellule(c + 1, T + 8 + k, {}, E);
            }
            // The title row and the date row (T + 3) span the whole block. Rows T + 1 and T + 2
            // join their first two columns, where "Terrain" and the dropped pitch go.
            g.ajouterFusion(L, T, 4, 1);
            g.ajouterFusion(L, T + 3, 4, 1);
            g.ajouterFusion(L, T + 1, 2, 1);
            g.ajouterFusion(L, T + 2, 2, 1);

            // Our look: bold titles, the block outlined, the team row framed.
            g.definirGras(Plage::bloc(L, T, L + 3, T), true);
            g.definirAlignement(Plage::bloc(L, T, L + 3, T), AlignementH::Centre);
            g.definirPolice(Plage::bloc(L, T, L + 3, T), QStringLiteral("Arial"), 12);
            g.definirCouleurFond(Plage::bloc(L, T + 1, L + 3, T + 1), CouleurRVB(230, 230, 230));
            g.definirCouleurFond(Plage::bloc(L, T + 4, L + 3, T + 4), CouleurRVB(230, 230, 230));
            g.definirCouleurFond(Plage::bloc(L, T + 7, L + 3, T + 7), CouleurRVB(230, 230, 230));
            g.definirGras(Plage::bloc(L, T + 5, L + 3, T + 5), true);
            // "Nb ou note" takes two lines in its narrow column.
            FormatCellule deuxLignes;
            deuxLignes.multiligne = true;
            g.appliquerFormat(Plage::bloc(L, T + 7, L + 3, T + 7), deuxLignes);
            // The score column (L + 1) and the group column (L + 3) are centred down to the
            // block's last row.
            g.definirAlignement(Plage::bloc(L + 1, T + 4, L + 1, T + 12), AlignementH::Centre);
            g.definirAlignement(Plage::bloc(L + 3, T + 1, L + 3, T + 12), AlignementH::Centre);
            // Two outlined areas, rows T + 1 to T + 5 and T + 7 to T + 12, leave row T + 6 outside
            // both.
            g.definirBordure(Plage::bloc(L, T + 1, L + 3, T + 5), CoteBordure::Gauche | CoteBordure::Droite
                                 | CoteBordure::Haut | CoteBordure::Bas, 0, 1);
            g.definirBordure(Plage::bloc(L, T + 7, L + 3, T + 12), CoteBordure::Gauche | CoteBordure::Droite
                                 | CoteBordure::Haut | CoteBordure::Bas, 0, 1);
        }
    }
    // The sheet was built by code, so it is marked unchanged.
    g.definirChangementFait(false);
}

// ---- Window ------------------------------------------------------------------------------------------

FMat::FMat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMat"));
    setWindowTitle(QStringLiteral("Pelmaradine"));
    construire();
}

// Covers a window destroyed without done having run.
FMat::~FMat()
{
    delete m_garde;
}

// Builds the widgets only. Form_Load fills them with data.
void FMat::construire()
{
    auto* principal = new QVBoxLayout(this);
    auto* barre = new QHBoxLayout;
    principal->addLayout(barre);

    // Indexed like bt. bt[0] has an empty entry, so it gets no tooltip.
    const QStringList bulles = {
        QString(), QStringLiteral(" Enregistrer   "), QStringLiteral(" Enregistrer sous...   "),
        QStringLiteral(" Annulation des données non enregistrées  "),
        QStringLiteral(" Nouveau  (Affiche le tableau par défaut)  "), QStringLiteral(" Imprimer  "),
        QStringLiteral(" Aide  "), QStringLiteral(" Aperçu avant Impression  "),
        QStringLiteral(" Supprimer le fichier affiché  "), QStringLiteral(" Effacer les données du fichier affiché  "),
        QStringLiteral(" Renommer le fichier affiché  ")};
    const std::array<QStyle::StandardPixmap, 11> icones = {
        QStyle::SP_FileDialogListView, QStyle::SP_DialogSaveButton, QStyle::SP_DriveFDIcon,
        QStyle::SP_BrowserReload, QStyle::SP_FileIcon, QStyle::SP_DialogYesButton, QStyle::SP_DialogHelpButton,
        QStyle::SP_FileDialogContentsView, QStyle::SP_TrashIcon, QStyle::SP_DialogResetButton,
        QStyle::SP_ArrowRight};
    for (int i = 0; i < 11; ++i) {
        bt[i] = new QToolButton(this);
        bt[i]->setObjectName(QStringLiteral("bt_%1").arg(i));
        if (i == 0)
            bt[i]->setText(QStringLiteral("Liste des matchs"));
        else if (i == 10)
            bt[i]->setText(QStringLiteral("R"));
        else
            bt[i]->setIcon(IconeStandard(icones[static_cast<size_t>(i)]));
        if (!bulles[i].isEmpty())
            bt[i]->setToolTip(bulles[i]);
        barre->addWidget(bt[i]);
        // Each button passes its own index to bt_Click.
        connect(bt[i], &QToolButton::clicked, this, [this, i] { Etape([&] { bt_Click(i); }); });
    }
    CbM = new QComboBox(this);
    CbM->setObjectName(QStringLiteral("CbM"));
    CbM->setMinimumWidth(200);
    barre->addWidget(CbM);
    connect(CbM, &QComboBox::activated, this, [this] { Etape([&] { CbM_Click(); }); });
    xpButton2 = new QToolButton(this);
    xpButton2->setObjectName(QStringLiteral("xpButton2"));
    xpButton2->setText(QStringLiteral("Clé"));
    xpButton2->setToolTip(QStringLiteral(" Verrouille (Rouge) ou déverrouille (Vert) le fichier affiché  "));
    barre->addWidget(xpButton2);
    connect(xpButton2, &QToolButton::clicked, this, [this] { Etape([&] { xpButton2_Click(); }); });
    Blo = new QFrame(this);
    Blo->setObjectName(QStringLiteral("Blo"));
    Blo->setFixedSize(14, 14);
    barre->addWidget(Blo);

    // Index 5 is empty in both lists. The loop below creates no BtC[5], and BtC_MouseDown has no
    // case 5.
    const QStringList bullesC = {
        QStringLiteral(" Import/export, Polices, tailles, couleurs, bordures...   "),
        QStringLiteral(" Supprimer les colonnes sélectionnées  "), QStringLiteral(" Insérer une ligne  "),
        QStringLiteral(" Supprimer les lignes sélectionnées  "),
        QStringLiteral(" Affiche (ou masque) les En-têtes.   (permet de modifier rapidement les dimensions des "
                       "cellules)  "),
        QString(), QStringLiteral(" Insérer une colonne  "), QStringLiteral(" Bordure   (avec Ctrl = Pourtour)  "),
        QStringLiteral(" Insérer une ligne + bordures   (Placez le curseur sur la ligne à insérer)   ")};
    const QStringList textesC = {QStringLiteral("Options"), QStringLiteral("-Col"), QStringLiteral("+Lig"),
                                 QStringLiteral("-Lig"), QStringLiteral("En-têtes"), QString(),
                                 QStringLiteral("+Col"), QStringLiteral("Bordure"), QStringLiteral("+Lig+B")};
    for (int i = 0; i < 9; ++i) {
        if (i == 5)
            continue;
        BtC[i] = new QToolButton(this);
        BtC[i]->setObjectName(QStringLiteral("BtC_%1").arg(i));
        BtC[i]->setText(textesC[i]);
        BtC[i]->setToolTip(bullesC[i]);
        barre->addWidget(BtC[i]);
        // Connected to pressed, not clicked, so the action runs on mouse-down. The modifiers are
        // read at that moment, which is how Ctrl reaches button 7.
        connect(BtC[i], &QToolButton::pressed, this, [this, i] {
            const int shift = EtatMaj(QApplication::keyboardModifiers());
            Etape([&] { BtC_MouseDown(i, shift); });
        });
    }
    barre->addStretch();

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    principal->addWidget(G1, 1);
    connect(G1, &Grille::glisserAuDessus, this,
            [this](QWidget* s, const QPoint& p, int e) { Etape([&] { G1_DragOver(s, p, e); }); });
    connect(G1, &Grille::deposer, this, [this](QWidget* s, const QPoint& p) { Etape([&] { G1_DragDrop(s, p); }); });
    // The shortcuts run only with Shift and Ctrl held together. code is passed by reference so the
    // handler can change it.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        if (shift == (Touche::Maj | Touche::Ctrl))
            Etape([&] { RaccourcisGrille(code, *G1, NumeroImpression); });
    });

    // The list panel, floating over the sheet.
    CadJ = new QFrame(this);
    CadJ->setObjectName(QStringLiteral("CadJ"));
    CadJ->setFrameShape(QFrame::Panel);
    CadJ->setFrameShadow(QFrame::Raised);
    CadJ->setAutoFillBackground(true);
    // The panel has a fixed size; resizeEvent places it.
    CadJ->resize(340, 460);
    auto* colonne = new QVBoxLayout(CadJ);
    Lab = new QLabel(QStringLiteral(" Liste des matchs "), CadJ);
    Lab->setObjectName(QStringLiteral("Lab"));
    Lab2 = new QLabel(CadJ);
    Lab2->setObjectName(QStringLiteral("Lab2"));
    Lab2->setWordWrap(true);
    Cbgr = new QComboBox(CadJ);
    Cbgr->setObjectName(QStringLiteral("Cbgr"));
    CbN = new QComboBox(CadJ);
    CbN->setObjectName(QStringLiteral("CbN"));
    // One row per match, read-only, one row selectable. A pressed row is the source of a drag.
    l = new Grille(CadJ);
    l->setObjectName(QStringLiteral("l"));
    l->definirLectureSeule(true);
    l->definirModeSelection(ModeSelection::LigneUnique);
    ChkDat = new QCheckBox(QStringLiteral("Avec dates......"), CadJ);
    ChkDat->setObjectName(QStringLiteral("ChkDat"));
    ChkHor = new QCheckBox(QStringLiteral("Avec horaires"), CadJ);
    ChkHor->setObjectName(QStringLiteral("ChkHor"));
    ChkHor->setToolTip(QStringLiteral(" Inscrire également les horaires des matchs  "));
    ChKL = new QCheckBox(QStringLiteral("Date longue"), CadJ);
    ChKL->setObjectName(QStringLiteral("ChKL"));
    ChKL->setToolTip(QStringLiteral(" Coché = Date longue,  Non coché = Date courte  "));
    BtClose = new QPushButton(QStringLiteral(" Fermer "), CadJ);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    colonne->addWidget(Lab);
    colonne->addWidget(Lab2);
    colonne->addWidget(Cbgr);
    colonne->addWidget(CbN);
    colonne->addWidget(l, 1);
    auto* cases = new QHBoxLayout;
    cases->addWidget(ChkDat);
    cases->addWidget(ChkHor);
    cases->addWidget(ChKL);
    colonne->addLayout(cases);
    colonne->addWidget(BtClose);
    // Closing only hides the panel; the list stays filled.
    connect(BtClose, &QPushButton::clicked, CadJ, &QWidget::hide);
    connect(Cbgr, &QComboBox::activated, this, [this] { Etape([&] { Cbgr_Click(); }); });
    connect(CbN, &QComboBox::activated, this, [this] { Etape([&] { ListeDesMatchs(); }); });
    connect(l, &Grille::sourisEnfoncee, this,
            [this](int b, int s, const QPoint& p) { Etape([&] { l_MouseDown(b, s, p); }); });
    // The active cell follows the hovered row in column 1. The header row (0) and points outside
    // any row are ignored.
    connect(l, &Grille::sourisDeplacee, this, [this](int, int, const QPoint& p) {
        const QPoint c = l->celluleSous(p);
        if (c.y() >= 1)
            l->definirCelluleActive(1, c.y());
    });
    // These three widgets move the panel with the mouse through eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(CadJ), static_cast<QWidget*>(Lab), static_cast<QWidget*>(Lab2)})
        w->installEventFilter(this);

    // The list: one row a match, only column 1 shown.
    l->definirNombreColonnes(ColListe::Nombre);
    const QStringList entetes = {QStringLiteral("Matchs"), QStringLiteral("E1"), QStringLiteral("E2"),
                                 QStringLiteral("Terr"), QStringLiteral("Categ"), QStringLiteral("GR"),
                                 QStringLiteral("Num-JO"), QStringLiteral("Phase"), QStringLiteral("Hor"),
                                 QStringLiteral("Date")};
    for (int c = 1; c <= ColListe::Nombre; ++c) {
        l->definirTexte(c, 0, entetes[c - 1]);
        if (c > 1)
            l->masquerColonne(c, true);
    }
    l->afficherEntetesLignes(false);
    l->definirLargeurColonne(1, 4200);
    // The resize triggers resizeEvent, which places the panel.
    resize(1000, 700);
}

// Called with true it gives the file name; with false it gives the name shown in the combo.
QString FMat::Extens(const QString& nom, bool ajouter)
{
    return ExtensionModele(nom, ajouter, SuffixeGrille);
}

// Reads the lock from the current template's file at each call, so it follows changes made on
// disk.
bool FMat::Protege() const
{
    return ModeleVerrouille(CheminReel(DossierGrilles, Extens(ModeleCourant, true)));
}

void FMat::Mess_Verrou(const QString& action)
{
    // action appears twice: once in "vous ne pouvez donc pas …" and again in "Pour …".
    MsgBox(QStringLiteral("Ce fichier est verrouillé, vous ne pouvez donc pas ") + action + QStringLiteral(".") + CRLF2()
               + QStringLiteral("Pour ") + action
               + QStringLiteral(", otez d'abord la protection en cliquant sur le bouton dont l'icône représente une "
                                "clé."),
           Icone::Critique, Boutons::Ok, QStringLiteral("Enregistrer"));
}

// ---- Opening and closing -----------------------------------------------------------------------------

void FMat::Form_Load()
{
    // GroupeOuverture keeps the group current at opening; button 0 and the step below select it
    // again.
    m_garde = new Garde;
    GroupeOuverture = GroupeCourant;
    Etape([&] {
        ChargerImage(CadJ, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
        ChargerImage(Lab, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
        ChargerImage(Lab2, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
        ChargerImage(l, QStringLiteral("drop.ico"), 0, GenreImage::MouseIcon);
    });
    Lab2->setText(QStringLiteral("Sélectionnez le match concerné puis faites") + QStringLiteral("\r\n")
                  + QStringLiteral("\"Glisser\" sur une mention \"Equipe I\" ou \"Equipe II\"."));
    // Creates the folder if needed, then stores its real path with a trailing '/'.
    Etape([&] {
        DossierGrilles = DossierProgramme + QStringLiteral("/Fichiers Communs/Grilles/");
        if (!DossierExiste(DossierGrilles))
            CreerChemin(DossierGrilles);
        DossierGrilles = CheminReel(DossierGrilles) + u'/';
    });
    // The default sheet is rebuilt and written at every opening, so chargerDefaut always reads
    // what FeuilleParDefaut builds.
    Etape([&] {
        FeuilleParDefaut(*G1);
        G1->enregistrer(CheminReel(DossierGrilles, ModeleDefautFichier()));
    });
    Etape([&] { Rempl_CBM(); });
    // Runs before the steps below, which read NbGroupes and NbFichiersGroupes.
    Etape([&] { CompterGroupes(); });
    Etape([&] {
        Cbgr->clear();
        // One entry per phase file, so entry k − 1 is phase k, as the GR column and G1_DragDrop
        // expect. Groups come first, zero-padded ("Groupe 03"). Past them the name depends on
        // ModeCompetition: with NbGroupes = 4 in mode 1, k = 5 gives "Finale n° 1". Mode 4 or 6
        // past the known round names, and any other mode, gives an empty entry.
        for (int k = 1; k <= NbFichiersGroupes; ++k) {
            QString t;
            if (k <= NbGroupes)
                t = QStringLiteral("Groupe %1").arg(k, 2, 10, QChar(u'0'));
            else if (ModeCompetition == 1 || ModeCompetition == 2)
                t = QStringLiteral("Finale n° ") + QString::number(k - NbGroupes);
            else if (ModeCompetition == 3)
                t = QStringLiteral("Niveau n° ") + QString::number(k - NbGroupes);
            else if (ModeCompetition == 4 || ModeCompetition == 6)
                t = k - NbGroupes < static_cast<int>(NomsToursCoupe.size())
                        ? NomsToursCoupe[static_cast<size_t>(k - NbGroupes)] : QString();
            else if (ModeCompetition == 5)
                t = QStringLiteral("Phase finale");
            else if (ModeCompetition == 7) {
                // In mode 7, the phase's name is read from record k − NbGroupes of DiversP.
                Etape([&] {
                    FichePhaseLibre f;
                    Fichiers::Lire(NumeroFichier::DiversP, k - NbGroupes, f);
                    t = TexteUtile(f.Nom[0]);
                });
            }
            Cbgr->addItem(t);
        }
    });
    Etape([&] {
        // A stored 1 means checked; any other value leaves the box unchecked.
        ChkHor->setChecked(TamponParametresGeneraux.entier(ParametresGeneraux::FeuillesAvecHoraires) == 1);
        ChkDat->setChecked(TamponParametresGeneraux.entier(ParametresGeneraux::FeuillesAvecDates) == 1);
        ChKL->setChecked(TamponParametresGeneraux.entier(ParametresGeneraux::FeuillesDatesLongues) == 1);
    });
    Etape([&] {
        CbN->clear();
        // "Totalité" is inserted at index 0 after the team names. ListeDesMatchs compares its
        // upper-case form, "TOTALITÉ", to show every team.
        for (int g = 1; g <= NbGroupes; ++g)
            LireEquipes(g, [&](int, const LigneClassement& e) { CbN->addItem(TexteUtile(e.NomEquipe)); });
        CbN->insertItem(0, QStringLiteral("Totalité"));
        CbN->setCurrentIndex(0);
    });
    // The list is filled before Cbgr_Click, whose filter hides rows of it.
    Etape([&] { Remplir(); });
    Etape([&] {
        // The filter runs only when a group ends up selected.
        Cbgr->setCurrentIndex(GroupeOuverture - 1);
        if (Cbgr->currentIndex() >= 0)
            Cbgr_Click();
    });
    Etape([&] {
        // This is the template index done saved. When it is −1 or out of range, the sheet keeps
        // the default from the step above, with no name, and the lock colour is shown for it.
        const int k = TamponParametresGeneraux.entier(ParametresGeneraux::ModeleFeuilleMatch);
        if (k >= 0 && k < CbM->count()) {
            CbM->setCurrentIndex(k);
            CbM_Click();
        } else {
            CbM->setCurrentIndex(-1);
            ModeleCourant.clear();
            montrerVerrou();
        }
    });
}

// m_ferme makes the saving run once, however many times done is called. Deleting the guard here
// ends the kept phase as the window closes.
void FMat::done(int r)
{
    if (!m_ferme) {
        m_ferme = true;
        Etape([&] {
            int k = -1;
            const QString nom = TexteUtile(Extens(ModeleCourant, false)).toUpper();
            // An empty name skips the loop, so k stays −1 and the next opening shows the default
            // sheet. Names match after TexteUtile and upper-casing.
            for (int i = 0; i < CbM->count() && !nom.isEmpty(); ++i)
                if (TexteUtile(CbM->itemText(i)).toUpper() == nom) {
                    k = i;
                    break;
                }
            ParametresGeneraux& p = TamponParametresGeneraux;
            p.fixerEntier(ParametresGeneraux::ModeleFeuilleMatch, static_cast<qint16>(k));
            p.fixerEntier(ParametresGeneraux::FeuillesAvecHoraires, ChkHor->isChecked() ? 1 : 0);
            p.fixerEntier(ParametresGeneraux::FeuillesAvecDates, ChkDat->isChecked() ? 1 : 0);
            p.fixerEntier(ParametresGeneraux::FeuillesDatesLongues, ChKL->isChecked() ? 1 : 0);
            // All four settings are written together as record 1 of ParametresGeneraux.
            Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, p);
        });
        delete m_garde;
        m_garde = nullptr;
    }
    QDialog::done(r);
}

// ---- Templates -------------------------------------------------------------------------------------------

void FMat::Rempl_CBM()
{
    // Lists every file in the folder, sorted ignoring case, except the default file and files
    // ModeleExiste rejects. Names are shown without the suffix, and no entry is left selected.
    CbM->clear();
    QStringList noms;
    const QFileInfoList fichiers = QDir(DossierGrilles).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : fichiers)
        if (f.fileName() != ModeleDefautFichier() && ModeleExiste(f.filePath()))
            noms << Extens(f.fileName(), false);
    CbM->addItems(noms);
    CbM->setCurrentIndex(-1);
}

// When loading fails, the error's description is shown and the default sheet is built in memory
// instead of being read from disk.
void FMat::chargerModele(const QString& chemin)
{
    try {
        G1->charger(chemin);
    } catch (const Erreur& e) {
        // A file that is no sheet of ours: the default sheet, and why.
        MsgBox(QStringLiteral("Ce fichier ne peut pas être affiché.") + CRLF2() + e.description(), Icone::Exclamation);
        FeuilleParDefaut(*G1);
    }
}

void FMat::chargerDefaut()
{
    chargerModele(CheminReel(DossierGrilles, ModeleDefautFichier()));
}

void FMat::montrerVerrou()
{
    const qint32 c = Protege() ? Rouge : Vert;
    Blo->setStyleSheet(QStringLiteral("background-color: %1;").arg(CouleurQt(c).name()));
    // The colour is also stored as the property "couleur", so code can read it without parsing the
    // style.
    Blo->setProperty("couleur", c);
}

void FMat::CbM_Click()
{
    // Does nothing when no entry is selected, so ModeleCourant and the sheet stay as they are.
    if (CbM->currentIndex() < 0 || CbM->currentText().isEmpty())
        return;
    ModeleCourant = CbM->currentText();
    chargerModele(CheminReel(DossierGrilles, Extens(ModeleCourant, true)));
    montrerVerrou();
}

bool FMat::sauver(const QString& nom)
{
    // Headers are turned off before writing, whether the write then succeeds or not.
    G1->afficherEntetesColonnes(false);
    G1->afficherEntetesLignes(false);
    try {
        G1->enregistrer(CheminReel(DossierGrilles, Extens(nom, true)));
        // The change flag is cleared only after a successful write.
        G1->definirChangementFait(false);
        return true;
    } catch (const Erreur& e) {
        MsgErreur(QStringLiteral("Enregistrement de la feuille de match"), e);
        return false;
    }
}

// Asks again until the name is usable and free. Cancel or an empty answer returns empty, and so
// does the default sheet's name, with no message. A name NomModeleAcceptable rejects is asked
// again without a message here. An existing file is reported, then asked again with the same
// default.
QString FMat::demanderNomLibre(const QString& invite, const QString& titre, const QString& defaut)
{
    for (;;) {
        const std::optional<QString> r = InputBox(invite, titre, defaut);
        if (!r || r->isEmpty())
            return {};
        QString nom = Extens(*r, false);
        if (nom == QString::fromLatin1(NomModeleDefaut))
            return {};
        if (!NomModeleAcceptable(nom))
            continue;
        if (FichierExiste(CheminReel(DossierGrilles, Extens(nom, true)))) {
            MsgBox(QStringLiteral("Ce fichier existe déjà, veuillez modifier svp"), Icone::Exclamation);
            continue;
        }
        return nom;
    }
}

void FMat::bt_Click(int Index)
{
    const QString F = DossierGrilles;
    switch (Index) {
    // Shows the panel on top and resets it to the group current at opening.
    case 0:
        CadJ->show();
        CadJ->raise();
        Cbgr->setCurrentIndex(GroupeOuverture - 1);
        Cbgr_Click();
        l->setFocus();
        break;
    case 1:
        // With no name, Save falls back to Save As. The default file is never overwritten: nothing
        // happens for it.
        if (TexteUtile(Extens(ModeleCourant, false)).isEmpty()) {
            bt_Click(2);
        } else if (Extens(ModeleCourant, true) != ModeleDefautFichier()) {
            if (Protege())
                Mess_Verrou(QStringLiteral("l'enregistrer"));
            else
                sauver(ModeleCourant);
        }
        break;
    case 2: {
        // A locked template refuses Save As too. The default sheet, whose name is empty, is let
        // through.
        if (!ModeleCourant.isEmpty() && Protege()) {
            Mess_Verrou(QStringLiteral("l'enregistrer"));
            break;
        }
        const QString nom = demanderNomLibre(QStringLiteral("Tapez le nom de ce fichier svp"),
                                             QStringLiteral("Enregistrer sous..."), QString());
        if (nom.isEmpty() || !sauver(nom))
            break;
        // The combo is refilled, then the new name is selected and becomes current.
        Rempl_CBM();
        CbM->setCurrentIndex(CbM->findText(nom));
        ModeleCourant = nom;
        montrerVerrou();
        break;
    }
    case 3:
        // Reloads from disk, discarding unsaved edits. The default sheet is reloaded from its
        // file.
        if (ModeleCourant.isEmpty()) {
            chargerDefaut();
            CbM->setCurrentIndex(-1);
        } else {
            chargerModele(CheminReel(F, Extens(ModeleCourant, true)));
        }
        montrerVerrou();
        break;
    case 4:
        // Shows the default sheet with no template name.
        chargerDefaut();
        ModeleCourant.clear();
        CbM->setCurrentIndex(-1);
        montrerVerrou();
        break;
    case 5: imprimer(false); break;
    case 6: AfficherAide(this, 109); break;
    case 7: imprimer(true); break;
    case 8: {
        if (ModeleCourant.isEmpty())
            break;
        if (Protege()) {
            Mess_Verrou(QStringLiteral("le supprimer"));
            break;
        }
        // Nothing is deleted unless the answer is Oui.
        if (MsgBox(QStringLiteral("Voulez-vous vraiment supprimer le fichier suivant :  ") + CRLF2()
                       + Extens(ModeleCourant, false),
                   Icone::Question, Boutons::OuiNon, QString(), 1)
            != Reponse::Oui)
            break;
        const QString chemin = CheminReel(F, Extens(ModeleCourant, true));
        if (!SupprimerFichier(chemin)) {
            MsgBox(QStringLiteral("Le fichier ne peut pas être supprimé :") + CRLF2() + chemin, Icone::Critique);
            break;
        }
        // After deletion, the default sheet and an empty name take the template's place.
        chargerDefaut();
        ModeleCourant.clear();
        Rempl_CBM();
        montrerVerrou();
        break;
    }
    case 9: {
        // Clears the text of every cell whose tag starts with 'E', including "E-DROP_n". Tags and
        // formats stay.
        const SuspensionAffichage s(*G1);
        for (int r = 1; r <= G1->nombreLignes(); ++r)
            for (int c = 1; c <= G1->nombreColonnes(); ++c)
                if (G1->tag(c, r).startsWith(u'E'))
                    G1->definirTexte(c, r, QString());
        break;
    }
    case 10: {
        // A full file name of 4 characters is the suffix ".SS7" alone, meaning no name, so there
        // is nothing to rename.
        if (TexteUtile(ModeleCourant).isEmpty() || Extens(ModeleCourant, true).size() == 4)
            break;
        if (Protege()) {
            Mess_Verrou(QStringLiteral("le renommer"));
            break;
        }
        const QString nom = demanderNomLibre(QStringLiteral("Tapez le nouveau nom svp"), QStringLiteral("Renommer"),
                                             Extens(ModeleCourant, false));
        if (nom.isEmpty())
            break;
        const QString ancien = CheminReel(F, Extens(ModeleCourant, true));
        if (!RenommerFichier(ancien, CheminReel(F, Extens(nom, true)))) {
            MsgBox(QStringLiteral("Le fichier ne peut pas être renommé :") + CRLF2() + ancien, Icone::Critique);
            break;
        }
        // The combo is refilled so the new name is listed and selected.
        ModeleCourant = nom;
        Rempl_CBM();
        CbM->setCurrentIndex(CbM->findText(nom));
        break;
    }
    default: break;
    }
}

void FMat::xpButton2_Click()
{
    // Locking needs a named template; the default sheet has none.
    if (TexteUtile(Extens(ModeleCourant, false)).isEmpty()) {
        MsgBox(QStringLiteral("Impossible de procéder à l'action souhaitée."), Icone::Critique);
        return;
    }
    const QString chemin = CheminReel(DossierGrilles, Extens(ModeleCourant, true));
    if (!ModeleExiste(chemin)) {
        MsgBox(QStringLiteral("Seuls les fichiers installés dans votre dossier ") + DossierGrilles
                   + QStringLiteral(" peuvent être modifiés et mis en lecture seule."),
               Icone::Critique);
        return;
    }
    try {
        // Toggles the lock. The colour is refreshed even when this fails, so it shows the file's
        // real state.
        VerrouillerModele(chemin, !Protege());
    } catch (const Erreur& e) {
        MsgErreur(QStringLiteral("Verrouillage de la feuille de match"), e);
    }
    montrerVerrou();
}

// ---- Editing buttons ---------------------------------------------------------------------------------------

void FMat::BtC_MouseDown(int Index, int Shift)
{
    // The box and the grid options window run events: this window may be
    // closed meanwhile.
    const QPointer<FMat> moi(this);
    // The warning does not stop the action: a locked sheet can be edited, but Save refuses it.
    if (!ModeleCourant.isEmpty() && Protege())
        MsgBox(QStringLiteral("Ce fichier est verrouillé.") + CRLF2()
                   + QStringLiteral("Vous pourrez apporter des modifications (pour imprimer par exemple) mais vos "
                                    "changements ne pourront pas être enregistrés."),
               Icone::Exclamation);
    if (!moi)
        return;
    // Clamped to 1 so a grid with no active cell still has a position. The block falls back to
    // that single cell.
    const int c = qMax(1, G1->colonneActive());
    const int r = qMax(1, G1->ligneActive());
    const Plage bloc = G1->blocSelectionne().value_or(Plage::cellule(c, r));
    // Measured before any change, for refitting the visible rows.
    const int hauteurDispo = static_cast<int>(G1->enTwips(G1->height()));
    // Columns 3, 5, 8 and 10 are the score and group columns of the default sheet's two blocks.
    // Tagging them "E" on an inserted row lets button 9 clear it. Columns past the grid's end are
    // skipped.
    auto tagsE = [this](int ligne) {
        for (const int col : {3, 5, 8, 10})
            if (col <= G1->nombreColonnes())
                G1->definirTag(col, ligne, QStringLiteral("E"));
    };
    switch (Index) {
    case 0:
        // The options window works on GrilleActive. The refit is done only if this window survived
        // it.
        G1->setFocus();
        GrilleActive = G1;
        OuvrirEcran(QStringLiteral("config2"), this);
        if (moi)
            AjusterLignesVisibles(*G1, hauteurDispo, 400, 0);
        break;
    case 1: {
        // n is the selection's width (columns 3 to 5 give n = 3). The columns are removed starting
        // at the active column, and the count shrinks by n, never below 0.
        const int n = bloc.col2 - bloc.col1 + 1;
        G1->supprimerColonnes(c, n);
        G1->definirNombreColonnes(qMax(0, G1->nombreColonnes() - n));
        break;
    }
    case 2:
        // The row count grows by one before the row is inserted at the active row.
        G1->definirNombreLignes(G1->nombreLignes() + 1);
        G1->insererLignes(r, 1);
        AjusterLignesVisibles(*G1, hauteurDispo, 400, 0);
        tagsE(r);
        break;
    case 3: {
        // Same as columns: n is the selection's height, removed from the active row.
        const int n = bloc.ligne2 - bloc.ligne1 + 1;
        G1->supprimerLignes(r, n);
        G1->definirNombreLignes(qMax(0, G1->nombreLignes() - n));
        break;
    }
    case 4:
        // Each header is flipped on its own, so they stay in step only if they started alike.
        G1->afficherEntetesColonnes(!G1->entetesColonnesVisibles());
        G1->afficherEntetesLignes(!G1->entetesLignesVisibles());
        break;
    case 6:
        G1->definirNombreColonnes(G1->nombreColonnes() + 1);
        G1->insererColonnes(c, 1);
        break;
    case 7: {
        // Ctrl gives the outline of the block; otherwise every side of every cell is drawn.
        const bool pourtour = Shift == Touche::Ctrl;
        const int cotes = pourtour ? CoteBordure::Contour
                                   : CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut | CoteBordure::Bas;
        const FormatCellule f = G1->format(bloc.col1, bloc.ligne1);
        // Acts as a toggle. If the first cell's first border has style 1, the borders are removed
        // (colour 0, style 0); otherwise blue, style 1, is drawn.
        const bool plein = f.bordures[0] && f.bordures[0]->style == 1;
        G1->definirBordure(bloc, cotes, plein ? 0 : Bleu, plein ? 0 : 1);
        G1->definirChangementFait(true);
        break;
    }
    case 8: {
        G1->definirNombreLignes(G1->nombreLignes() + 1);
        G1->insererLignes(r, 1);
        const int tous = CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut | CoteBordure::Bas;
        // Borders cover columns 2–5, and 7–10 when the grid has more than 9 columns: the two
        // blocks of the default sheet.
        G1->definirBordure(Plage::bloc(2, r, 5, r), tous, Bleu, 1);
        if (G1->nombreColonnes() > 9)
            G1->definirBordure(Plage::bloc(7, r, 10, r), tous, Bleu, 1);
        tagsE(r);
        break;
    }
    default: break;
    }
}

// ---- The match list -------------------------------------------------------------------------------------------

void FMat::Remplir()
{
    // Reads every phase file and builds one row per match. The grid is sized once to the total.
    const SuspensionAffichage s(*l);
    QVector<std::array<QString, ColListe::Nombre>> lignes;
    for (int g = 1; g <= NbFichiersGroupes; ++g) {
        LireMatchs(g, [&](int k, const FicheMatch& f) {
            std::array<QString, ColListe::Nombre> t;
            const QString a = TexteUtile(f.EquipeA);
            const QString b = TexteUtile(f.EquipeB);
            // The shown column joins the two teams with six spaces. The hidden columns keep them
            // apart for the filter and the drop.
            t[ColListe::Matchs - 1] = a + QStringLiteral("      ") + b;
            t[ColListe::E1 - 1] = a;
            t[ColListe::E2 - 1] = b;
            t[ColListe::Terr - 1] = TexteUtile(f.Terrain);
            t[ColListe::Categ - 1] = TexteUtile(NomCompetition);
            // GR is the phase file number g, the number ListeDesMatchs compares to the Cbgr index
            // + 1.
            t[ColListe::GR - 1] = QString::number(g);
            t[ColListe::NumJO - 1] = QString::number(k);
            t[ColListe::Hor - 1] = TexteUtile(f.Horaire);
            t[ColListe::Date - 1] = TexteUtile(f.Dates[0]);
            lignes.append(t);
        });
    }
    // Sized to what was read: a competition has thousands of matches.
    l->definirNombreLignes(static_cast<int>(lignes.size()));
    // Empty strings are not written, so those cells stay as they were.
    for (int r = 1; r <= lignes.size(); ++r)
        for (int c = 1; c <= ColListe::Nombre; ++c)
            if (!lignes[r - 1][static_cast<size_t>(c - 1)].isEmpty())
                l->definirTexte(c, r, lignes[r - 1][static_cast<size_t>(c - 1)]);
    AjusterLignesVisibles(*l, static_cast<int>(l->enTwips(CadJ->height())), 400, 0);
}

void FMat::Cbgr_Click()
{
    ListeDesMatchs();
    // Scrolls back to the first column after filtering.
    l->definirPremiereColonne(1);
}

void FMat::ListeDesMatchs()
{
    // Phase file numbers start at 1, so Cbgr index 2 selects matches whose GR is "3".
    const int p = Cbgr->currentIndex();
    const QString t = TexteUtile(CbN->currentText().toUpper());
    const QString totalite = QStringLiteral("TOTALITÉ");
    const QString phase = QString::number(p + 1);
    int n = 0;
    {
        const SuspensionAffichage s(*l);
        for (int r = 1; r <= l->nombreLignes(); ++r) {
            // A row stays visible when "Totalité" is chosen or either team matches, ignoring case
            // after TexteUtile, and when its phase matches.
            const bool autreEquipe = t != totalite && TexteUtile(l->texte(ColListe::E1, r).toUpper()) != t
                                     && TexteUtile(l->texte(ColListe::E2, r).toUpper()) != t;
            const bool masquer = autreEquipe || l->texte(ColListe::GR, r) != phase;
            l->masquerLigne(r, masquer);
            if (!masquer)
                ++n;
        }
    }
    AjusterLignesVisibles(*l, static_cast<int>(l->enTwips(CadJ->height())), 400, 0);
    QString titre = QStringLiteral(" Liste des matchs : ");
    // The title counts visible rows: 0 gives "aucun match trouvé", 1 the singular, more the
    // plural.
    if (n == 0)
        titre += QStringLiteral(" aucun match trouvé");
    else
        titre += QString::number(n) + (n == 1 ? QStringLiteral(" match trouvé") : QStringLiteral(" matchs trouvés"));
    Lab->setText(titre);
}

void FMat::l_MouseDown(int Button, int, const QPoint& pos)
{
    // Only button 1 starts a drag. A press on the header row resets the cursor instead.
    if (Button != 1)
        return;
    const QPoint c = l->celluleSous(pos);
    if (c.y() < 1) {
        l->unsetCursor();
        return;
    }
    ChargerImage(l, QStringLiteral("drop.ico"), 0, GenreImage::MouseIcon);
    // The row is kept for G1_DragDrop. LancerGlisser, when set, replaces the default drag.
    LigneGlissee = c.y();
    l->definirCelluleActive(1, LigneGlissee);
    IconeGlisser(l, 1);
    l->setFocus();
    if (LancerGlisser)
        LancerGlisser(l);
    else
        Glisser(l, IconeDeGlissement(l).pixmap());
}

// ---- The drop ---------------------------------------------------------------------------------------------------

void FMat::G1_DragOver(QWidget* Source, const QPoint& pos, int State)
{
    // Only drags from the list count. State 1 leaves the recorded target as it was.
    if (Source != l || State == 1)
        return;
    const QPoint c = G1->celluleSous(pos);
    // A target is recorded only on a cell whose tag contains "DROP". Any other cell clears it to
    // 0, so a drop there does nothing.
    if (c.x() >= 1 && c.y() >= 1 && G1->tag(c.x(), c.y()).contains(QStringLiteral("DROP"))) {
        m_cibleCol = c.x();
        m_cibleLigne = c.y();
        G1->definirCelluleActive(m_cibleCol, m_cibleLigne);
        ChargerImage(l, QStringLiteral("poser.ico"), 0, GenreImage::DragIcon);
    } else {
        m_cibleCol = m_cibleLigne = 0;
        ChargerImage(l, QStringLiteral("Interdit2.ico"), 0, GenreImage::DragIcon);
    }
}

// Positions derived from the target can fall outside the grid (R − 5 near the top); those writes
// are skipped.
void FMat::ecrire(int col, int ligne, const QString& texte)
{
    if (col >= 1 && col <= G1->nombreColonnes() && ligne >= 1 && ligne <= G1->nombreLignes())
        G1->definirTexte(col, ligne, texte);
}

void FMat::G1_DragDrop(QWidget* Source, const QPoint&)
{
    // The drop needs a target recorded by G1_DragOver and a list row that still exists.
    if (Source != l || m_cibleCol < 1 || LigneGlissee < 1 || LigneGlissee > l->nombreLignes())
        return;
    int c = m_cibleCol;
    int r = m_cibleLigne;
    // The target is cleared before use, so it cannot serve a second drop.
    m_cibleCol = m_cibleLigne = 0;
    // The tags decide: a team label sends the match to the cell below it, a
    // team cell takes it; nothing else does.
    const QString tag = G1->tag(c, r);
    // In the default block at L = 2, T = 2, dropping on "Equipe I" at (2, 6), tag DROP_1, moves to
    // row 7. That gives L = 2 and R = 7. Titles go to (2, 2), the date line to (2, 5), teams to
    // (2, 7) and (4, 7), pitch to (2, 4), competition to (4, 4) and group to (5, 4). Dropping on
    // the E-DROP_2 cell (4, 7) keeps row 7 and gives L = 4 − 2 = 2, the same block.
    if (!tag.startsWith(QStringLiteral("E-")))
        ++r;
    int genre = 0;
    if (tag.contains(QStringLiteral("DROP_1")))
        genre = 1;
    else if (tag.contains(QStringLiteral("DROP_2")))
        genre = 2;
    if (genre == 0)
        return;
    const int L = genre == 1 ? c : c - 2;
    const int R = r;

    const int ligne = LigneGlissee;
    const QString A = l->texte(ColListe::E1, ligne);
    const QString B = l->texte(ColListe::E2, ligne);
    const QString T = l->texte(ColListe::Terr, ligne);
    const QString C = l->texte(ColListe::Categ, ligne);
    const int P = l->texte(ColListe::GR, ligne).toInt();
    const QString H = ChkHor->isChecked() ? l->texte(ColListe::Hor, ligne) : QString();
    const QString D = ChkDat->isChecked() ? l->texte(ColListe::Date, ligne) : QString();

    // Phase files up to NbGroupes are groups. Past them, the Cbgr entry P − 1 names the final
    // phase, and the group cell gets "---".
    const bool groupe = P <= NbGroupes;
    ecrire(L, R - 5, groupe ? QStringLiteral("Phase préliminaire")
                            : QStringLiteral("Phase Finale - ") + Cbgr->itemText(P - 1));
    QString S;
    // S is "Match prévu le D", "Match prévu le D à H" or "Match prévu à H", depending on which
    // boxes are checked and which values are non-empty. With ChKL checked, D is written out
    // through DateEnLettres.
    if (ChkDat->isChecked() && !TexteUtile(D).isEmpty())
        S = QStringLiteral("Match prévu le ") + (ChKL->isChecked() ? DateEnLettres(D, true) : D);
    if (ChkHor->isChecked() && !TexteUtile(H).isEmpty())
        S = S.isEmpty() ? QStringLiteral("Match prévu à ") + H : S + QStringLiteral(" à ") + H;
    ecrire(L, R - 2, S);
    ecrire(L, R, A);
    ecrire(L + 2, R, B);
    ecrire(L, R - 3, T);
    ecrire(L + 2, R - 3, C);
    ecrire(L + 3, R - 3, groupe ? QString::number(P) : QStringLiteral("---"));
}

// ---- Printing ---------------------------------------------------------------------------------------------------

void FMat::imprimer(bool apercuSeul)
{
    // Titles and footer are cleared, and the grid and preference number are set, before any
    // options window reads them.
    TitreImpression1.clear();
    TitreImpression2.clear();
    PiedImpression.clear();
    NumPrefImpression = NumeroImpression;
    GrilleCourante = G1;
    // The options, shown or not, and the preview run over this window: it
    // may close while they run (a box about the settings' file is open) and
    // take them along. False when they are gone, or have nothing to print.
    const auto preparer = [](Imprit2& options) {
        const QPointer<Imprit2> garde(&options);
        if (!options.Form_Load())
            return false;
        options.ori[0]->setChecked(true);
        options.ori_Click(0);
        if (!garde)
            return false;
        for (const int k : {0, 1, 2, 3, 6})
            options.selectionner(k, false);
        options.margH->setText(QStringLiteral("400"));
        options.margB->setText(QStringLiteral("300"));
        options.CbZ->setEditText(QStringLiteral("100"));
        return true;
    };
    if (!apercuSeul) {
        // The print path shows the options window over this one, prepared by preparer.
        ExecuterModal(new Imprit2(this), preparer);
        return;
    }
    // The options of the preview alone are never shown: they belong to no
    // window, and go when the preview is over, this window still there or
    // not.
    const QPointer<FMat> moi(this);
    // Owned here with no parent, so it is destroyed when this function returns, after the preview
    // ends.
    const std::unique_ptr<Imprit2> options(new Imprit2);
    if (!preparer(*options) || !moi)
        return;
    // The preview reads the options after imprimer(1) has run on them.
    options->imprimer(1);
    ExecuterModal(new apercu(*options, this), [](apercu& a) { a.Form_Load(); });
}

// ---- Panel and window ----------------------------------------------------------------------------------------

bool FMat::eventFilter(QObject* o, QEvent* e)
{
    // Dragging with the left button on the panel or its labels moves the panel: 1 on press, 2 on
    // move. Release restores the hand cursor.
    if (o == CadJ || o == Lab || o == Lab2) {
        auto* m = dynamic_cast<QMouseEvent*>(e);
        if (m) {
            const QPoint p = CadJ->mapFromGlobal(m->globalPosition().toPoint());
            if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
                DeplacerControle(1, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), CadJ, this);
            else if (e->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton))
                DeplacerControle(2, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), CadJ, this);
            else if (e->type() == QEvent::MouseButtonRelease)
                Etape([&] { ChargerImage(CadJ, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon); });
        }
    }
    // Events always go on, so the labels still get theirs.
    return QDialog::eventFilter(o, e);
}

void FMat::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The panel is kept 200 units from the right and 300 from the bottom, converted to pixels and
    // clamped at 0 for small windows.
    const int droite = G1->enPixels(200);
    const int bas = G1->enPixels(300);
    CadJ->move(qMax(0, width() - CadJ->width() - droite), qMax(0, height() - CadJ->height() - bas));
}

void FMat::keyPressEvent(QKeyEvent* e)
{
    // Escape first hides the panel; only with the panel hidden does it reach the dialog.
    if (e->key() == Qt::Key_Escape && CadJ->isVisible()) {
        CadJ->hide();
        return;
    }
    QDialog::keyPressEvent(e);
}

void InstallerFMat()
{
    // Each opening builds a new window parented to the caller, and ExecuterModal runs Form_Load on
    // it.
    InstallerEcran(QStringLiteral("FMat"), [](QWidget* appelant) {
        ExecuterModal(new FMat(appelant), [](FMat& f) { f.Form_Load(); });
    });
}
