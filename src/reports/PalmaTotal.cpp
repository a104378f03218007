/*
 * Builds and runs the modal "Vue totale" screen: a grid of ranks, the final ranking and fourteen
 * rubrics. Each rubric has a name column and a total column, and some also have a team column two
 * to the right of the name. AfficherPalmaTotal constructs the dialog, and Form_Load runs once it
 * is shown. Form_Load rewrites the default grid file, reloads the saved view, formats the headers
 * with agenc and fills with Inscr. Inscr asks RemplirVueTotale for a table built from the score
 * and check-box options, ecrire writes it out, and calcul puts each column's sum in the second
 * header row. AspectModifie and a row height kept in the tag of header cell (1, Entete1) carry
 * state between the buttons and done, which saves the grid unless the competition is locked.
 */
#include "reports/PalmaTotal.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Etape.h"
#include "core/EtapeDiscrete.h"
#include "core/Etat.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/CouleursExAequo.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"
#include "reports/PanneauxPalmares.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Help topic numbers passed to AfficherAide; PrefVueTotale is also handed to printing and to the
// Ctrl+Shift grid shortcuts.
constexpr int AideVueTotale = 111;
constexpr int AideScores = 97;
constexpr int AideVerrou = 200;
constexpr int PrefVueTotale = 36;
// Header rows are addressed by these negative indices, so they cannot collide with data rows,
// which run from 1 to nombreLignes().
constexpr int Entete1 = -1000;   // the two column-header rows
constexpr int Entete2 = -999;
// Used by hauteurTag whenever the stored row height reads below 180.
constexpr int HauteurParDefaut = 350;
constexpr qint32 Blanc = CouleurRVB(255, 255, 255);
constexpr qint32 Noir = 0;
constexpr qint32 Teinte = CouleurRVB(237, 245, 239);
constexpr qint32 VertEntete = CouleurRVB(224, 236, 217);
constexpr qint32 JauneEntete = CouleurRVB(247, 243, 208);
constexpr qint32 RougeFonce = CouleurRVB(128, 0, 0);     // palette 4
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);           // palette 9
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);          // palette 12
constexpr qint32 Jaune = CouleurRVB(255, 255, 0);        // palette 14
constexpr qint32 Couleur1Defaut = CouleurRVB(252, 252, 224);
constexpr qint32 Couleur2Defaut = CouleurRVB(246, 254, 248);
// Written in each rubric's name column in the second header row, to the left of the total that
// calcul writes there.
const QString TexteTotal = QStringLiteral("Total    >>>    ");
// The saved view holds the user's layout. The default file is overwritten at each opening of a
// writable, unlocked competition, and both live in the competition folder.
const QString NomVue = QStringLiteral("PodiumTotal.SS7");
const QString NomVueDefaut = QStringLiteral("PodiumTotalDef.SS7");

QString cheminVue()
{
    return CheminDansCompetition(NomVue);
}

QString cheminVueDefaut()
{
    return CheminDansCompetition(NomVueDefaut);
}

// Linear search of ColonnesTotal, so only the listed columns count as totals.
bool estColonneTotal(int c)
{
    return std::find(VueTotale::ColonnesTotal.begin(), VueTotale::ColonnesTotal.end(), c)
           != VueTotale::ColonnesTotal.end();
}

// The team columns of the player rubrics: 19, 22, ... 37.
constexpr bool estColonneEquipe(int c)
{
    return c >= 19 && (c - 19) % 3 == 0;
}

} // namespace

// construire must run before brancher, because brancher connects every bt entry, including bt[11],
// which comes from the score panel built in construire.
PalmaTotal::PalmaTotal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PalmaTotal"));
    setWindowTitle(QStringLiteral("Vue totale de la compétition"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    construire();
    brancher();
}

PalmaTotal::~PalmaTotal() = default;

void PalmaTotal::construire()
{
    auto* principal = new QVBoxLayout(this);
    auto* barre = new QHBoxLayout;
    struct Def { const char* bulle; QStyle::StandardPixmap icone; const char* texte; };
    // Indexed exactly like bt and bt_Click. Entry 11 is a placeholder because that button comes
    // from the score panel. SP_CustomBase marks the one button (10) that shows text instead of an
    // icon.
    const Def defs[16] = {
        {"  Pour les buts, tenir compte des...  ", QStyle::SP_FileDialogInfoView, ""},
        {" Annule les dernières modifications  (Plus Rapide)", QStyle::SP_ArrowBack, ""},
        {" Imprimer  ", QStyle::SP_FileIcon, ""},
        {" Masquer les lignes sélectionnées  ", QStyle::SP_TitleBarShadeButton, ""},
        {" Masquer les colonnes sélectionnées  ", QStyle::SP_TitleBarUnshadeButton, ""},
        {" Tri sur les en-têtes de colonnes  ", QStyle::SP_ArrowDown, ""},
        {" Fusion des données identiques  ", QStyle::SP_ToolBarVerticalExtensionButton, ""},
        {" Suivre le joueur ou l'équipe sélectionnée  ", QStyle::SP_FileDialogContentsView, ""},
        {" Export/Import  ", QStyle::SP_DriveFDIcon, ""},
        {" Aide ", QStyle::SP_DialogHelpButton, ""},
        {" Séparer les Ex-Aequo avec une couleur différente   ", QStyle::SP_CustomBase, "Ex-aequo"},
        {" Aide  ", QStyle::SP_DialogHelpButton, ""},
        {"  Enlever toutes les couleurs et sélections   ", QStyle::SP_DialogResetButton, ""},
        {" Afficher la grille par défaut  ", QStyle::SP_FileDialogNewFolder, ""},
        {" Recalculer l'ensemble des palmarès  ", QStyle::SP_BrowserReload, ""},
        {" Masquer les rubriques (colonnes) avec un total à 0  ", QStyle::SP_DialogDiscardButton, ""},
    };
    for (int i = 0; i < 16; ++i) {
        // Skipping rather than compacting keeps bt[i] equal to the i that bt_Click receives.
        if (i == 11)
            continue;   // in the score panel
        bt[i] = new QPushButton(QString::fromUtf8(defs[i].texte), this);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        if (defs[i].icone != QStyle::SP_CustomBase)
            bt[i]->setIcon(IconeStandard(defs[i].icone));
        bt[i]->setToolTip(QString::fromUtf8(defs[i].bulle));
        bt[i]->setAutoDefault(false);
        barre->addWidget(bt[i]);
    }
    // BtC_Click treats 0 and 1 as column width and 2 and 3 as the height of all rows.
    const char* bullesC[4] = {" Augmente la largeur de TOUTES les colonnes du même type  ",
                              " Diminue la largeur de TOUTES les colonnes du même type  ",
                              " Augmente la Hauteur de TOUTES les lignes    ", " Diminue la hauteur de TOUTES les lignes  "};
    const char* textesC[4] = {"↔+", "↔-", "↕+", "↕-"};
    for (int i = 0; i < 4; ++i) {
        BtC[i] = new QPushButton(QString::fromUtf8(textesC[i]), this);
        BtC[i]->setObjectName(QStringLiteral("BtC%1").arg(i));
        BtC[i]->setToolTip(QString::fromUtf8(bullesC[i]));
        BtC[i]->setAutoDefault(false);
        barre->addWidget(BtC[i]);
    }
    barre->addStretch(1);
    principal->addLayout(barre);

    auto* options = new QHBoxLayout;
    // Every box starts checked, so both families of columns and the "Totalité" options are on
    // until the user changes them.
    auto caseACocher = [this, options](const QString& texte, const QString& nom, const QString& bulle) {
        auto* c = new QCheckBox(texte, this);
        c->setObjectName(nom);
        c->setToolTip(bulle);
        c->setChecked(true);
        options->addWidget(c);
        return c;
    };
    const QString bulleTotalite = QStringLiteral(" Non Coché = Afficher uniquement les chiffres supérieur à 0  ");
    // Chk[0] and ChkE belong to the team columns; Chk[1], Chkj and ChkEq belong to the player
    // columns. MasquerCol enables each "Totalité" box only while its family is shown.
    Chk[0] = caseACocher(QStringLiteral("Equipes"), QStringLiteral("Chk0"), QString());
    ChkE = caseACocher(QStringLiteral("Totalité"), QStringLiteral("ChkE"), bulleTotalite);
    options->addSpacing(20);
    Chk[1] = caseACocher(QStringLiteral("Joueurs"), QStringLiteral("Chk1"), QString());
    Chkj = caseACocher(QStringLiteral("Totalité"), QStringLiteral("Chkj"), bulleTotalite);
    ChkEq = caseACocher(QStringLiteral("Equipes"), QStringLiteral("ChkEq"),
                        QStringLiteral(" Afficher les équipes des joueurs    "));
    options->addSpacing(20);
    const char* bullesCoul[2] = {" Couleur 1 des ex-aequo,  Cliquez pour modifier  ",
                                 " Couleur 2 des ex-aequo,  Cliquez pour modifier  "};
    for (int i = 0; i < 2; ++i) {
        // Clicks on these swatches are caught in eventFilter, since a QLabel has no clicked
        // signal.
        LbCoul[i] = new QLabel(this);
        LbCoul[i]->setObjectName(QStringLiteral("LbCoul%1").arg(i));
        LbCoul[i]->setFixedSize(28, 20);
        LbCoul[i]->setToolTip(QString::fromUtf8(bullesCoul[i]));
        LbCoul[i]->installEventFilter(this);
        options->addWidget(LbCoul[i]);
    }
    options->addStretch(1);
    // Form_Load shows the lock banner only for a locked competition; clicking it opens the lock
    // help.
    Bloq = CreerBandeauVerrou(this);
    options->addWidget(Bloq);
    principal->addLayout(options);

    auto* milieu = new QHBoxLayout;
    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    milieu->addWidget(G1, 1);

    // The score panel is shared with other screens. Its widgets are copied into this dialog's
    // fields, and its help button becomes bt[11].
    const PanneauScores scores = CreerPanneauScores(this);
    Cad2 = scores.Cad2;
    Op = scores.Op;
    ChkN = scores.ChkN;
    xpButton2 = scores.xpButton2;
    bt[11] = scores.aide;
    bt[11]->setObjectName(QStringLiteral("bt11"));
    milieu->addWidget(Cad2, 0, Qt::AlignTop);
    principal->addLayout(milieu, 1);

    // Label1 receives the waiting text; Inscr shows this frame while it fills.
    Att = CreerAttente(this, QStringLiteral("Mise à jour des palmarès en cours......."), Label1);

    grilleDefaut();
    // Sizes are given in grid units and converted by enPixels, so the window scales with the
    // grid's own measures.
    resize(G1->enPixels(15000), G1->enPixels(9000));
}

// The grid as designed: the ranks, the final ranking and the fourteen rubrics.
void PalmaTotal::grilleDefaut()
{
    SuspensionAffichage suspension(*G1);
    G1->definirNombreColonnes(VueTotale::Colonnes);
    G1->definirNombreLignesEntete(2);
    G1->afficherEntetesLignes(false);
    G1->definirNombreLignes(0);
    G1->definirTexte(1, Entete1, QStringLiteral("Rangs"));
    G1->definirLargeurColonne(1, 600);
    for (int c = 2; c <= VueTotale::Colonnes; ++c)
        G1->definirLargeurColonne(c, estColonneTotal(c) ? 800 : 2200);
    G1->definirHauteurLigne(Entete1, 700);
    G1->definirHauteurLigne(Entete2, 300);
    G1->definirPolice(Plage::tout(), QStringLiteral("Arial"), 8);
    G1->definirAlignementV(Plage::tout(), AlignementV::Centre);
    G1->definirAlignement(Plage::colonne(1), AlignementH::Centre);
    // A figure typed in a total column is a number of the totals' range;
    // the total of a column never leaves it.
    for (int c : VueTotale::ColonnesTotal) {
        G1->definirNombre(Plage::colonne(c), 0);
        G1->definirSaisie(c, RegleSaisie::nombre(std::numeric_limits<qint32>::min(),
                                                 std::numeric_limits<qint32>::max()));
    }
}

// Every slot goes through bt_Click, BtC_Click or the fill helpers, so the buttons and the check
// boxes share one code path.
void PalmaTotal::brancher()
{
    for (int i = 0; i < 16; ++i)
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(BtC[i], &QPushButton::clicked, this, [this, i] { BtC_Click(i); });
    // Print and export stay disabled unless their screens are installed.
    bt[2]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    bt[8]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, AideVerrou); });
    for (QCheckBox* c : Chk)
        connect(c, &QCheckBox::clicked, this, [this] { MasquerCol(); });
    // Besides hiding or showing team columns, this scrolls to the first player column so the
    // change is in view.
    connect(ChkEq, &QCheckBox::clicked, this, [this] {
        MasquerCol();
        G1->definirPremiereColonne(VueTotale::PremiereColonneJoueurs);
    });
    // "Totalité" changes which entries RemplirVueTotale returns. Colours and old texts are cleared
    // first so nothing stays on rows that now hold other entries.
    for (QCheckBox* c : {ChkE, Chkj}) {
        connect(c, &QCheckBox::clicked, this, [this] {
            Blanchir();
            effacerDonnees();
            Inscr();
        });
    }
    // Drawn-only and the score mode only change the computed figures, so the layout colours are
    // kept and only the texts are redone.
    connect(ChkN, &QCheckBox::clicked, this, [this] {
        effacerDonnees();
        Inscr();
    });
    for (QRadioButton* o : Op) {
        connect(o, &QRadioButton::clicked, this, [this] {
            effacerDonnees();
            Inscr();
        });
    }
    connect(G1, &Grille::triEffectue, this, [this](int col, bool) { G1_AfterUserSort(col); });
    // Ctrl+Shift keys go to the shared grid shortcuts with this screen's preference number. Delete
    // outside editing cuts the selection, and setting code to 0 stops the grid handling the key
    // itself.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *G1, PrefVueTotale);
            code = 0;
        } else if (code == Touche::Suppr && !G1->enEdition()) {
            G1->couper();
            code = 0;
        }
    });
}

// ---- Load and closing -------------------------------------------------------------------------

void PalmaTotal::Form_Load()
{
    // Gives both colour swatches the raised-finger pointer.
    for (QLabel* l : LbCoul)
        ChargerImage(l, QStringLiteral("Doigtleve.ico"), 0, GenreImage::MouseIcon);
    // Snapshots the grid as grilleDefaut built it, before the saved view replaces it, so button 13
    // can return to the designed layout. A read-only or locked competition keeps whatever default
    // file it already has.
    if (!CompetitionLectureSeule && !CompetitionVerrouillee)
        Etape([this] { G1->enregistrer(cheminVueDefaut()); });
    if (FichierExiste(cheminVue())) {
        // Its box may stay open while the window under this one closes,
        // and this one with it.
        const QPointer<PalmaTotal> moi(this);
        charger(cheminVue());
        // The dialog may have been destroyed while the load-error box was open; returning avoids
        // touching deleted members.
        if (!moi)
            return;
    }
    // Reads the tie colours from the general options, passing Couleur1Defaut and Couleur2Defaut as
    // the fallbacks.
    Etape([this] {
        ColorerPastille(LbCoul[0], LireOptionGenerale(ParametresGeneraux::CouleurExAequoTotal1, Couleur1Defaut));
        ColorerPastille(LbCoul[1], LireOptionGenerale(ParametresGeneraux::CouleurExAequoTotal2, Couleur2Defaut));
    });
    Bloq->setVisible(CompetitionVerrouillee);
    // Headers are formatted before the window shows. Inscr comes after show so that its waiting
    // frame can be seen.
    agenc();
    show();
    // A locked competition cannot recolour ties or edit cells.
    if (CompetitionVerrouillee) {
        for (QLabel* l : LbCoul)
            l->hide();
        G1->definirVerrouille(Plage::tout(), true);
    }
    Inscr();
}

// A grid that fails to load is reported with this message instead of aborting the load.
void PalmaTotal::charger(const QString& chemin)
{
    EtapeSignalee(QStringLiteral("La vue totale enregistrée n'a pas pu être chargée."), [&] { G1->charger(chemin); });
}

void PalmaTotal::done(int r)
{
    // When the competition is locked, nothing is saved at all. This message only tells the user
    // that their column or row resizing will be lost.
    if (AspectModifie && CompetitionVerrouillee) {
        MsgBox(CRLF
                   + QStringLiteral("Vous avez modifié l'aspect de la grille mais elle ne sera pas enregistrée car "
                                    "cette compétition est verrouillée.")
                   + CRLF + CRLF,
               Icone::Critique, Boutons::Ok, TitreProgramme, 0, AideVerrou);
    }
    if (!CompetitionVerrouillee) {
        // The file is saved with no tie or highlight colours and with every row and column shown,
        // so those temporary states never persist.
        Blanchir();
        toutMontrer();
        // The height of row 1 is stored as the tag of header cell (1, Entete1), where hauteurTag
        // reads it back after a reload. With no data rows the existing tag is left unchanged.
        if (G1->nombreLignes() > 0)
            G1->definirTag(1, Entete1, QString::number(G1->hauteurLigne(1)));
        EtapeDiscrete(QStringLiteral("La vue totale n'a pas pu être enregistrée."),
                      [this] { G1->enregistrer(cheminVue()); });
    }
    QDialog::done(r);
}

// ---- Layout -------------------------------------------------------------------------------------

void PalmaTotal::agenc()
{
    // Clears any tie or highlight colours before the headers are reformatted.
    Blanchir();
    SuspensionAffichage suspension(*G1);
    const int n = VueTotale::Colonnes;
    FormatCellule entete;
    entete.genre = GenreCellule::Texte;
    entete.multiligne = true;
    entete.alignement = AlignementH::Centre;
    entete.alignementV = AlignementV::Centre;
    entete.gras = true;
    entete.police = QStringLiteral("Arial");
    entete.taille = 10;
    G1->appliquerFormat(Plage::bloc(1, Entete1, n, Entete1), entete);
    FormatCellule couleurEntetes;
    couleurEntetes.couleurFond = VertEntete;
    G1->definirFormatEntetes(couleurEntetes);
    // The first header row is split into two background colours at column 16.
    G1->definirCouleurFond(Plage::bloc(1, Entete1, 15, Entete1), VertEntete);
    G1->definirCouleurFond(Plage::bloc(16, Entete1, n, Entete1), JauneEntete);
    G1->definirPolice(Plage::cellule(1, Entete1), QStringLiteral("Arial"), 8);
    G1->definirPolice(Plage::cellule(2, Entete1), QStringLiteral("Arial"), 12);
    G1->definirTexte(2, Entete1, QStringLiteral("Classement") + CRLF + QStringLiteral("Final"));
    // For each rubric, the titles go on two lines of the first header row. In the second header
    // row the name column shows "Total >>>", the column to its right gets the blue bold number
    // format for the sum, and player rubrics also label their third column "Equipes".
    for (const RubriqueTotale& r : RubriquesTotales()) {
        G1->definirTexte(r.colonne, Entete1, r.titre1 + CRLF + r.titre2);
        FormatCellule nom;
        nom.gras = true;
        nom.genre = GenreCellule::Texte;
        nom.alignement = AlignementH::Droite;
        nom.alignementV = AlignementV::Centre;
        nom.couleurFond = Teinte;
        nom.couleurTexte = RougeFonce;
        G1->appliquerFormat(Plage::cellule(r.colonne, Entete2), nom);
        G1->definirTexte(r.colonne, Entete2, TexteTotal);
        FormatCellule total;
        total.genre = GenreCellule::Nombre;
        total.decimales = 0;
        total.alignement = AlignementH::Droite;
        total.alignementV = AlignementV::Centre;
        total.gras = true;
        total.police = QStringLiteral("Arial");
        total.taille = 10;
        total.couleurTexte = Bleu;
        G1->appliquerFormat(Plage::cellule(r.colonne + 1, Entete2), total);
        if (r.joueurs) {
            FormatCellule equipe;
            equipe.gras = true;
            equipe.genre = GenreCellule::Texte;
            equipe.alignement = AlignementH::Centre;
            equipe.alignementV = AlignementV::Centre;
            equipe.couleurFond = Teinte;
            G1->appliquerFormat(Plage::cellule(r.colonne + 2, Entete2), equipe);
            G1->definirTexte(r.colonne + 2, Entete2, QStringLiteral("Equipes"));
        }
    }
}

// Returns the stored height, or the default when the tag reads below 180. A tag of "420" gives
// 420; "120" gives 350.
int PalmaTotal::hauteurTag() const
{
    const int h = static_cast<int>(ValeurNumerique(G1->tag(1, Entete1)));
    return h < 180 ? HauteurParDefaut : h;
}

// Applies the stored height through row index -1, the same index BtC_Click uses for its all-rows
// height change.
void PalmaTotal::hauteurSauvee()
{
    G1->definirHauteurLigne(-1, hauteurTag());
}

void PalmaTotal::toutMontrer()
{
    SuspensionAffichage suspension(*G1);
    for (int c = 1; c <= G1->nombreColonnes(); ++c)
        G1->masquerColonne(c, false);
    G1->masquerLigne(-1, false);
}

// Only texts are cleared; formats and the row count stay until ecrire sets them again.
void PalmaTotal::effacerDonnees()
{
    G1->effacerTextes(Plage::tout());
}

// ---- The fill -----------------------------------------------------------------------------------

void PalmaTotal::Inscr()
{
    // Nothing is recomputed when MontrerAttente returns false.
    if (!MontrerAttente(Att))
        return;

    // The grid stays hidden while it is rewritten, so partial states are never painted.
    G1->hide();
    OptionsVueTotale o;
    o.modeScores = ModeScores(Op);
    o.nulsSeulement = ChkN->isChecked();
    o.toutesEquipes = ChkE->isChecked();
    o.tousJoueurs = Chkj->isChecked();
    TableTotale t;
    // The flag is raised only for the duration of the ranking computation.
    BatchClassements = true;
    Etape([&] { t = RemplirVueTotale(o); });
    BatchClassements = false;
    Etape([&] { ecrire(t); });
    G1->show();
    // Row heights, then column hiding, then the sums: calcul runs last so the totals come from the
    // figures just written.
    Etape([this] { hauteurSauvee(); });
    Etape([this] { MasquerCol(); });
    Etape([this] { calcul(); });
    Att->hide();
}

void PalmaTotal::ecrire(const TableTotale& t)
{
    SuspensionAffichage suspension(*G1);
    const int n = t.nombreLignes();
    // The row count comes from the table, so the rows of a previous, larger fill disappear.
    G1->definirNombreLignes(n);
    FormatCellule place;
    place.couleurTexte = Noir;
    // Column 2 is reset to black first so that red from an earlier fill does not stay on a row
    // that is now played.
    G1->appliquerFormat(Plage::colonne(2), place);
    // Bounded by both the row count and the ranking size, so a shorter ranking leaves its extra
    // rows blank.
    for (int r = 1; r <= n && r <= t.classement.size(); ++r) {
        const PlaceTotale& p = t.classement[r - 1];
        // Places marked as not played are shown smaller and in dark red.
        if (p.nonJoue) {
            FormatCellule nj;
            nj.taille = 7;
            nj.couleurTexte = RougeFonce;
            G1->appliquerFormat(Plage::cellule(2, r), nj);
        }
        G1->definirTexte(2, r, p.texte);
    }
    const auto& rubriques = RubriquesTotales();
    // Rubric i writes its name in column c, the value in c+1 and, for player rubrics, the team
    // name in c+2.
    for (int i = 0; i < 14; ++i) {
        const int c = rubriques[i].colonne;
        FormatCellule zero;
        zero.gras = false;
        zero.couleurTexte = Noir;
        // The whole value column is reset to plain black, and each run of values above 0 is then
        // made bold red.
        G1->appliquerFormat(Plage::colonne(c + 1), zero);
        FormatCellule positif;
        positif.gras = true;
        positif.couleurTexte = Rouge;
        const auto& entrees = t.rubriques[i];
        int debut = 0;   // the first row of the run of values above 0 being written
        for (int k = 0; k < entrees.size(); ++k) {
            const EntreeTotale& e = entrees[k];
            G1->definirTexte(c, k + 1, t.nom(i, k));
            G1->definirTexte(c + 1, k + 1, QString::number(e.valeur));
            if (rubriques[i].joueurs)
                G1->definirTexte(c + 2, k + 1, t.equipes[e.equipe]);
            // Each run formatted at once, not cell by cell.
            if (e.valeur > 0 && !debut)
                debut = k + 1;
            // Closes a run at its last positive row. With values 5, 3, 0, 2: rows 1–2 are
            // formatted when k=1, row 4 alone when k=3, and row 3 stays plain.
            if (debut && (k + 1 == entrees.size() || entrees[k + 1].valeur <= 0)) {
                G1->appliquerFormat(Plage::bloc(c + 1, debut, c + 1, k + 1), positif);
                debut = 0;
            }
        }
    }
    // Ranks 1..n are written in column 1, independent of any rubric.
    for (int r = 1; r <= n; ++r)
        G1->definirTexte(1, r, QString::number(r));
}

// Sums each total column over the visible rows only, so rows hidden by button 3 drop out. With
// visible figures 2, 4 and 7 and a hidden 10, the header shows 13.
void PalmaTotal::calcul()
{
    constexpr qint32 MinTotal = std::numeric_limits<qint32>::min();
    constexpr qint32 MaxTotal = std::numeric_limits<qint32>::max();
    const int n = G1->nombreLignes();
    for (int c : VueTotale::ColonnesTotal) {
        qint64 somme = 0;
        for (int r = 1; r <= n; ++r) {
            if (G1->ligneMasquee(r))
                continue;
            // A figure of a saved grid may be anything: each counts within
            // the totals' range, so that no sum overflows.
            const double v = ValeurNumerique(G1->texte(c, r));
            // Infinite or NaN readings count as 0. Each term is clamped to qint32, so the qint64
            // sum cannot overflow for any grid size.
            somme += static_cast<qint64>(std::clamp<double>(std::isfinite(v) ? v : 0.0, MinTotal, MaxTotal));
        }
        // Clamped again so the written total stays inside the input range that grilleDefaut sets
        // on total columns.
        somme = std::clamp<qint64>(somme, MinTotal, MaxTotal);
        G1->definirTexte(c, Entete2, QString::number(somme));
    }
}

// Gives each run of equal values the same background and alternates between the two colours
// whenever the value changes. With values 9, 9, 7, rows 1 and 2 get one colour and row 3 the
// other.
void PalmaTotal::EXAEQUO()
{
    Blanchir();
    SuspensionAffichage suspension(*G1);
    const qint32 couleurs[2] = {TamponParametresGeneraux.entier(ParametresGeneraux::CouleurExAequoTotal1),
                                TamponParametresGeneraux.entier(ParametresGeneraux::CouleurExAequoTotal2)};
    const int n = G1->nombreLignes();
    // x is not reset between rubrics, so each rubric starts with the colour the previous one ended
    // on.
    int x = 0;
    for (const RubriqueTotale& rub : RubriquesTotales()) {
        const int c = rub.colonne;
        const int derniere = c + (rub.joueurs ? 2 : 1);
        for (int r = 2; r <= n + 1; ++r) {
            // Only rows with a name are coloured, across the rubric's two or three columns. The
            // last row compares with nothing, so x is not flipped for it.
            if (!G1->texte(c, r - 1).isEmpty())
                G1->definirCouleurFond(Plage::bloc(c, r - 1, derniere, r - 1), couleurs[x]);
            if (r <= n && G1->texte(c + 1, r - 1) != G1->texte(c + 1, r))
                x = 1 - x;
        }
    }
}

// Chk[0] decides the columns before PremiereColonneJoueurs and Chk[1] decides the rest. ChkEq can
// only show or hide the team columns (19, 22, ... every third) while players are shown.
void PalmaTotal::MasquerCol()
{
    SuspensionAffichage suspension(*G1);
    const int n = VueTotale::Colonnes;
    for (int c = 2; c < VueTotale::PremiereColonneJoueurs; ++c)
        G1->masquerColonne(c, !Chk[0]->isChecked());
    for (int c = VueTotale::PremiereColonneJoueurs; c <= n; ++c)
        G1->masquerColonne(c, !Chk[1]->isChecked());
    ChkEq->setEnabled(Chk[1]->isChecked());
    if (ChkEq->isEnabled()) {
        const bool montrer = ChkEq->isChecked();
        for (int c = 19; c <= n; c += 3) {
            G1->masquerColonne(c, !montrer);
            G1->definirBordure(Plage::cellule(c, Entete1), CoteBordure::Gauche, Bleu, montrer ? 0 : 1);
            G1->definirBordure(Plage::colonne(c), CoteBordure::Gauche, Bleu, montrer ? 0 : 1);
        }
    }
    // The cursor and scroll go back to the top left, since the active cell may now be in a hidden
    // column.
    G1->definirCelluleActive(1, 1);
    G1->definirPremiereColonne(1);
    ChkE->setEnabled(Chk[0]->isChecked());
    Chkj->setEnabled(Chk[1]->isChecked());
}

// Hides each rubric whose total is blank or 0. Its total column and the column to the left are
// always hidden; for the last seven entries of ColonnesTotal, the column to the right of the total
// is hidden too.
void PalmaTotal::MasquerVide()
{
    SuspensionAffichage suspension(*G1);
    for (int i = 0; i < 14; ++i) {
        const int c = VueTotale::ColonnesTotal[i];
        const QString total = G1->texte(c, Entete2);
        if (!SansBlancsAutour(total).isEmpty() && ValeurNumerique(total) != 0)
            continue;
        G1->masquerColonne(c, true);
        G1->masquerColonne(c - 1, true);
        if (i > 6)
            G1->masquerColonne(c + 1, true);
    }
}

// White everywhere, then the tint on the total columns; agenc, done and several buttons call this
// to return to the base colours.
void PalmaTotal::Blanchir()
{
    SuspensionAffichage suspension(*G1);
    G1->definirCouleurFond(Plage::tout(), Blanc);
    for (int c : VueTotale::ColonnesTotal)
        G1->definirCouleurFond(Plage::colonne(c), Teinte);
}

// ---- Buttons ------------------------------------------------------------------------------------

void PalmaTotal::bt_Click(int Index)
{
    switch (Index) {
    case 0:
        Cad2->show();
        Cad2->raise();
        break;
    case 1:
    case 13:
    case 14:
        // These three actions all rebuild the grid, so any earlier resizing no longer counts as an
        // unsaved change.
        AspectModifie = false;
        G1->hide();
        if (Index == 1) {
            // Reloads the saved view, or the default if there is none, without recomputing. The
            // rows and figures come from the file, and only the heights, column hiding and sums
            // are reapplied.
            charger(FichierExiste(cheminVue()) ? cheminVue() : cheminVueDefaut());
            agenc();
            hauteurSauvee();
            MasquerCol();
            calcul();
            G1->show();
        } else if (Index == 13) {
            // Returns to the designed layout and computes fresh figures into it.
            charger(cheminVueDefaut());
            agenc();
            Inscr();
        } else {
            // Keeps the current layout but clears colours and hidden rows or columns before
            // recomputing.
            agenc();
            Blanchir();
            toutMontrer();
            Inscr();
        }
        break;
    case 2:
        // These globals are read by the print screen, so they must be set before it opens.
        NumPrefImpression = PrefVueTotale;
        GrilleCourante = G1;
        TitreImpression1 = NomCompetition;
        TitreImpression2 = QStringLiteral("Vue totale");
        PiedImpression.clear();
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        break;
    case 3:
        if (const auto p = G1->blocSelectionne()) {
            // Starting at 1 keeps header rows out of a selection that includes them. The totals
            // are then redone without the hidden rows.
            for (int r = std::max(1, p->ligne1); r <= p->ligne2; ++r)
                G1->masquerLigne(r, true);
        } else if (G1->ligneActive() >= 1) {
            G1->masquerLigne(G1->ligneActive(), true);
        }
        calcul();
        break;
    case 4:
        if (const auto p = G1->blocSelectionne()) {
            // Hiding columns does not change any sum, so calcul is not called here.
            for (int c = std::max(1, p->col1); c <= p->col2; ++c)
                G1->masquerColonne(c, true);
        } else if (G1->colonneActive() >= 1) {
            G1->masquerColonne(G1->colonneActive(), true);
        }
        break;
    case 5: TrierSelectionGrille(*G1, 2); break;
    case 6: BasculerProprieteColonne(*G1); break;
    case 7: {
        Blanchir();
        const int c = G1->colonneActive();
        if (c < 2) {
            MsgBox(QStringLiteral("La première colonne n'est pas concernée par cette fonction.") + CRLF + CRLF
                       + QStringLiteral("Positionnez le curseur dans une autre colonne svp."),
                   Icone::Information, Boutons::Ok, TitreProgramme);
            break;
        }
        // Highlights in yellow every cell whose text matches the active cell, ignoring case, so
        // "DUPONT" also marks "Dupont" anywhere in the grid.
        const QString s = G1->texte(c, G1->ligneActive()).toUpper();
        {
            SuspensionAffichage suspension(*G1);
            for (int r = 1; r <= G1->nombreLignes(); ++r) {
                for (int k = 1; k <= G1->nombreColonnes(); ++k) {
                    if (G1->texte(k, r).toUpper() == s)
                        G1->definirCouleurFond(Plage::cellule(k, r), Jaune);
                }
            }
        }
        // For a match found past column 16 while team columns are shown, the view scrolls to the
        // player columns; otherwise it goes back to column 1.
        const int premiere = c > 16 && Chk[0]->isChecked() ? VueTotale::PremiereColonneJoueurs : 1;
        G1->definirCelluleActive(premiere, 1);
        G1->definirPremiereColonne(premiere);
        break;
    }
    case 8:
        // The grid takes focus before the export screen opens.
        G1->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    case 9: AfficherAide(this, AideVueTotale); break;
    case 10: EXAEQUO(); break;
    case 11: AfficherAide(this, AideScores); break;
    case 12:
        G1->effacerSelection();
        Blanchir();
        break;
    case 15: MasquerVide(); break;
    default: break;
    }
}

void PalmaTotal::BtC_Click(int Index)
{
    // Marks the layout as changed, so done warns that it will be lost when the competition is
    // locked.
    AspectModifie = true;
    SuspensionAffichage suspension(*G1);
    if (Index <= 1) {
        const int d = Index == 0 ? 100 : -100;
        const int c = std::max(1, G1->colonneActive());
        // The kind of the cell under the cursor decides the change: numeric cells resize every
        // total column, text cells resize every text column.
        const bool nombre = G1->genre(c, std::max(1, G1->ligneActive())) == GenreCellule::Nombre;
        if (nombre) {
            // Column 4 is the reference width. If it is 800, each total column becomes 900 with
            // "↔+".
            const int w = G1->largeurColonne(4);
            for (int k : VueTotale::ColonnesTotal)
                G1->definirLargeurColonne(k, w + d);
        } else {
            const int w2 = G1->largeurColonne(2);
            const int w = G1->largeurColonne(3);
            // Starts at index 1 of ColonnesTexte and sizes column 2 from its own width. The other
            // text columns follow column 3, so 2200 becomes 2300.
            for (std::size_t i = 1; i < VueTotale::ColonnesTexte.size(); ++i)
                G1->definirLargeurColonne(VueTotale::ColonnesTexte[i], w + d);
            G1->definirLargeurColonne(2, w2 + d);
        }
    } else {
        const int h = G1->hauteurLigne(1);
        // Row 1 is the reference: with a height of 350, each row becomes 360 or 340.
        G1->definirHauteurLigne(-1, h + (Index == 2 ? 10 : -10));
    }
}

void PalmaTotal::LbCoul_MouseUp(int Index)
{
    // A cancelled colour dialog changes nothing.
    const std::optional<qint32> couleur = LesDialogues().choisirCouleur(CouleurPastille(LbCoul[Index]));
    if (!couleur)
        return;
    ColorerPastille(LbCoul[Index], *couleur);
    // Writes CouleurExAequoTotal1 + Index, which relies on the two colour entries being
    // consecutive. The tie colours are then repainted with EXAEQUO.
    Etape([&] { EcrireOptionGenerale(ParametresGeneraux::CouleurExAequoTotal1 + Index, *couleur, false); });
    EXAEQUO();
}

void PalmaTotal::G1_AfterUserSort(int col)
{
    // The stored height is read before the loop, which changes row heights.
    const int h = hauteurTag();
    SuspensionAffichage suspension(*G1);
    // After sorting on a rubric column, each row grows to fit its tallest cell; sorting on columns
    // 1 or 2 resets every row to the stored height.
    if (col > 2) {
        for (int r = 1; r <= G1->nombreLignes(); ++r) {
            // The height the row's texts need, line by line in each cell's font.
            int besoin = 0;
            for (int c = 1; c <= G1->nombreColonnes(); ++c) {
                const QString t = G1->texte(c, r);
                if (t.isEmpty())
                    continue;
                const FormatCellule f = G1->format(c, r);
                QFont police(f.police.value_or(QStringLiteral("Arial")));
                police.setPointSizeF(f.taille.value_or(8));
                police.setBold(f.gras.value_or(false));
                // A cell containing one newline needs two line spacings of its own font, converted
                // to twips. The row is raised to that plus 100 only when it is shorter.
                const int lignes = static_cast<int>(t.count(u'\n')) + 1;
                besoin = std::max(besoin, static_cast<int>(G1->enTwips(QFontMetrics(police).lineSpacing() * lignes)));
            }
            if (besoin > G1->hauteurLigne(r))
                G1->definirHauteurLigne(r, besoin + 100);
        }
    } else {
        G1->definirHauteurLigne(-1, h);
    }
}

bool PalmaTotal::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < 2; ++i) {
        if (o == LbCoul[i])
            return EvenementPastille(LbCoul[i], o, e, [this, i] { LbCoul_MouseUp(i); }) || QDialog::eventFilter(o, e);
    }
    return QDialog::eventFilter(o, e);
}

void AfficherPalmaTotal(QWidget* appelant)
{
    // The dialog is created with the caller as its parent and handed to ExecuterModal, whose
    // callback schedules the load.
    ExecuterModal(new PalmaTotal(appelant), [](PalmaTotal& p) {
        // Filled once shown, modal, so that the waiting frame shows meanwhile.
        QTimer::singleShot(0, &p, [&p] { p.Form_Load(); });
    });
}
