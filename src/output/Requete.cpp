/*
 * Lists, in a grid, the matches of the competitions picked in a side panel, and keeps named copies
 * of that grid as query files in the "Requetes" folder. Each opening saves the grid as designed to
 * TempReq.SS7, reads the options record and loads the query stored last. The "Liste Normale" entry
 * reloads that blank design and fills it with inscr2, while a saved query is loaded from its file
 * as it was saved. Sorting, filtering, hiding, column moves and inserted text lines work on the
 * grid directly and set GrilleModifiee. Ls_Click, done and the Bta buttons offer to save those
 * changes, unless the competition is locked.
 */
#include "output/Requete.h"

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
#include "core/Gardes.h"
#include "core/Modeles.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/ListeRequete.h"
#include "output/CadL.h"
#include "platform/ChampsSaisis.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// First entry of Ls and the name refused for a saved query; ListeNormale also compares
// FichierRequete with it.
const QString ListeNormaleNom = QStringLiteral("Liste Normale");
// Extension of the query files, added to a name by cheminRequete and removed from file names by
// remplLs.
const QString SuffixeGrille = QStringLiteral(".SS7");
const QString TexteFichiersRequetes = QStringLiteral("Fichiers de requètes");
// Print-preferences record handed to Imprit2 through NumPrefImpression, and given to
// RaccourcisGrille on Shift+Ctrl keys.
constexpr int NumeroImpression = 7;
// Row height used when tx or the tag of column 1 in row 0 holds less than 250, including an empty
// text, which toInt reads as 0.
constexpr int HauteurParDefaut = 450;

constexpr qint32 Gris = CouleurRVB(128, 128, 128);
constexpr qint32 GrisClair = CouleurRVB(192, 192, 192);
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);
constexpr qint32 Noir = 0;
// Background of column 1 for group matches when final phases are listed with them.
constexpr qint32 Ombre = CouleurRVB(245, 254, 251);

// The slots of the five display options, by option box.
constexpr std::array<int, 5> SlotsOptions = {Parametres::DemiFinalesAuto, Parametres::RequeteScoresInitiaux,
                                             Parametres::RequeteArbitres, Parametres::RequeteSanctions,
                                             Parametres::RequeteOfficiels};
// The columns each option box shows.
const std::array<QVector<int>, 5> ColonnesOptions = {QVector<int>{7, 8}, QVector<int>{9, 10}, QVector<int>{12},
                                                     QVector<int>{13, 14, 15, 16}, QVector<int>{17, 18, 19, 20}};

// Paragraph break in the texts of the message and input boxes.
QString CR2() { return QStringLiteral("\r\n\r\n"); }

// What a cell of the listing takes, from its column's caption: the columns
// move (dragged, loaded with a saved query) and their captions with them.
// Each takes what the match record's field holds; the phase labels and the
// competitions' names are free texts.
std::optional<RegleSaisie> RegleColonneRequete(const QString& entete)
{
    // Captions are compared trimmed, so a caption edited with extra blanks keeps its rule.
    const QString e = entete.trimmed();
    if (e == QLatin1String("Dates"))
        return RegleDuChamp(ChampSaisi::DateMatch);
    if (e == QLatin1String("Hor."))
        return RegleDuChamp(ChampSaisi::Horaire);
    if (e == QLatin1String("Terrains"))
        return RegleDuChamp(ChampSaisi::Terrain);
    // The prefix test covers "Assesseurs I", "II" and "III" at once.
    if (e == QLatin1String("Arbitres") || e == QStringLiteral("Délégués") || e.startsWith(QLatin1String("Assesseurs")))
        return RegleDuChamp(ChampSaisi::NomOfficiel);
    if (e == QLatin1String("Equipes"))
        return RegleSaisie::texte(35);
    // Tested after the exact captions, so "Scores", "Scores II", "Scores initiaux" and "Scores
    // initiaux II" all take the score rule.
    if (e.startsWith(QLatin1String("Scores")))
        return RegleDuChamp(ChampSaisi::Score);
    if (e == QLatin1String("CR") || e == QLatin1String("CJ") || e == QLatin1String("CB") || e == QLatin1String("P"))
        return RegleDuChamp(ChampSaisi::Sanction);
    // Any other caption ("Phases", "Groupes", "Compétitions", or one the user typed) gets no rule.
    return std::nullopt;
}

// Rows [premier, dernier] of `lignes` in runs of equal `cle`.
template <class Cle, class F> void ParSuites(int premier, int dernier, Cle cle, F f)
{
    // Trace with keys a, a, b over rows 0 to 2: row 1 sees b differ from a and calls f(0, 1), then
    // row 2 is the last and calls f(2, 2). cle is never read past dernier, because the r ==
    // dernier test comes first. When premier > dernier, f is never called.
    int debut = premier;
    for (int r = premier; r <= dernier; ++r)
        if (r == dernier || cle(r + 1) != cle(debut)) {
            f(debut, r);
            debut = r + 1;
        }
}

} // namespace

Requete::Requete(QWidget* parent) : QDialog(parent)
{
    // The object names are the names the controls are looked up by, so each control gets one.
    setObjectName(QStringLiteral("Requete"));
    setWindowTitle(QStringLiteral("Requêtes diverses"));
    construire();
}

// ---- Construction -----------------------------------------------------------------------------------

void Requete::construire()
{
    auto* principal = new QVBoxLayout(this);
    auto* barre = new QHBoxLayout;
    principal->addLayout(barre);

    // Choice of the grid shown: index 0 is always "Liste Normale" and the saved queries follow
    // (remplLs).
    Ls = new QComboBox(this);
    Ls->setObjectName(QStringLiteral("Ls"));
    Ls->setMinimumWidth(180);
    connect(Ls, &QComboBox::activated, this, [this] { Ls_Click(); });
    barre->addWidget(Ls);
    const QStringList textesBta = {QStringLiteral("Nouveau"), QStringLiteral("Enregistrer"),
                                   QStringLiteral("Supprimer"), QStringLiteral("Aide"), ListeNormaleNom};
    // Bta: 0 new file or "save as", 1 save, 2 delete, 3 help, 4 back to the listing.
    for (int i = 0; i < 5; ++i) {
        Bta[i] = new QPushButton(textesBta[i], this);
        Bta[i]->setObjectName(QStringLiteral("Bta_%1").arg(i));
        barre->addWidget(Bta[i]);
        connect(Bta[i], &QPushButton::clicked, this, [this, i] { Bta_Click(i); });
    }
    Bta[2]->setToolTip(QStringLiteral(" Supprimer le fichier sélectionné  "));
    Bta[3]->setToolTip(QStringLiteral(" Aide  "));
    // Shown by Form_Load only when the competition is locked. Clicking it opens help page 200.
    Bloq = new QPushButton(QStringLiteral("Verrouillée"), this);
    Bloq->setObjectName(QStringLiteral("Bloq"));
    Bloq->setToolTip(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    Bloq->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    Bloq->hide();
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, 200); });
    barre->addWidget(Bloq);

    auto* commandes = new QHBoxLayout;
    principal->addLayout(commandes);
    // One tooltip per bt index from 0 to 16. The icons below use the same index.
    const QStringList bulles = {
        QStringLiteral(" Grille par défaut "), QStringLiteral(" Imprimer  "),
        QStringLiteral(" Tris sur les en-têtes de colonnes  "), QStringLiteral(" Fusion des données identiques  "),
        QStringLiteral(" Filtre  "), QStringLiteral(" Masquer les lignes sélectionnées  "),
        QStringLiteral(" Masquer les colonnes sélectionnées  "),
        QStringLiteral(" Tris multiples (sur plusieurs colonnes simultanément)  "), QStringLiteral("Appliquer"),
        QStringLiteral(" Aide "),
        QStringLiteral(" Lister (le cas échéant) plusieurs compétitions + quelques Options "),
        QStringLiteral("Afficher"), QStringLiteral(" Exporter la grille au format WEB ou Excel  "),
        QStringLiteral(" Insérer une ou plusieurs lignes de texte  "), QStringLiteral("Appliquer"),
        QStringLiteral("Masquer bordures horizontales"), QStringLiteral("Masquer bordures verticales ")};
    const std::array<QStyle::StandardPixmap, 17> icones = {
        QStyle::SP_BrowserReload, QStyle::SP_DialogYesButton, QStyle::SP_ArrowDown, QStyle::SP_TitleBarShadeButton,
        QStyle::SP_FileDialogContentsView, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarCloseButton,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogApplyButton, QStyle::SP_DialogHelpButton,
        QStyle::SP_DirOpenIcon, QStyle::SP_DialogApplyButton, QStyle::SP_DriveNetIcon, QStyle::SP_FileDialogNewFolder,
        QStyle::SP_DialogApplyButton, QStyle::SP_ToolBarHorizontalExtensionButton,
        QStyle::SP_ToolBarVerticalExtensionButton};
    // Each bt button calls bt_Click with its own index.
    for (int i = 0; i < 17; ++i) {
        if (i == 14)
            continue;   // CadL's own "Appliquer"
        bt[i] = new QToolButton(this);
        bt[i]->setObjectName(QStringLiteral("bt_%1").arg(i));
        bt[i]->setToolTip(bulles[i]);
        // These four show their tooltip text as a label instead of an icon.
        if (i == 8 || i == 11 || i == 15 || i == 16)
            bt[i]->setText(bulles[i]);
        else
            bt[i]->setIcon(IconeStandard(icones[static_cast<size_t>(i)]));
        // 8 and 11 stay out of the command bar: 8 goes to the sort panel and 11 to the query
        // panel, further down.
        if (i != 8 && i != 11)
            commandes->addWidget(bt[i]);
        connect(bt[i], &QToolButton::clicked, this, [this, i] { bt_Click(i); });
    }
    // Checked, the header sections can be dragged. EtatTris unchecks it while inserted lines
    // exist.
    permut = new QCheckBox(QStringLiteral("D"), this);
    permut->setObjectName(QStringLiteral("permut"));
    permut->setToolTip(QStringLiteral(" Déplacement des colonnes  "));
    commandes->addWidget(permut);
    // Scope of the filter of bt_Click 4: the whole table when checked, the active column when not.
    ChkF = new QCheckBox(this);
    ChkF->setObjectName(QStringLiteral("ChkF"));
    ChkF->setToolTip(QStringLiteral(" Coché, Filtre dans tout le tableau  -  Non coché, Filtre dans la colonne active  "));
    commandes->addWidget(ChkF);
    // Row height field. It is disabled while ChKL, the manual method, is checked.
    LbTx = new QLabel(QStringLiteral("Hauteur des lignes"), this);
    LbTx->setObjectName(QStringLiteral("LbTx"));
    tx = new QLineEdit(this);
    tx->setObjectName(QStringLiteral("tx"));
    tx->setMaximumWidth(60);
    ChKL = new QCheckBox(QStringLiteral("Méthode manuelle "), this);
    ChKL->setObjectName(QStringLiteral("ChKL"));
    commandes->addWidget(LbTx);
    commandes->addWidget(tx);
    commandes->addWidget(ChKL);
    commandes->addStretch();

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    // The rule of a cell is looked up from its column's caption in row 0 at input time. A moved or
    // renamed column therefore carries its rule with it.
    G1->definirSaisieSelon([this](int col, int) { return RegleColonneRequete(G1->texte(col, 0)); });
    principal->addWidget(G1, 1);
    // Match and text-line count, written by nbL.
    Lbn = new QLabel(this);
    Lbn->setObjectName(QStringLiteral("Lbn"));
    principal->addWidget(Lbn);

    // Panel "Tris sur plusieurs colonnes".
    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setFrameShape(QFrame::Panel);
    cad->setAutoFillBackground(true);
    auto* grilleTri = new QGridLayout(cad);
    grilleTri->addWidget(new QLabel(QStringLiteral(" Tris sur plusieurs colonnes "), cad), 0, 0, 1, 3);
    // Six sort keys, each a column choice plus an arrow whose "tag" property is "1" for up and "2"
    // for down. Releasing an arrow flips it and sorts at once.
    for (int k = 0; k < 6; ++k) {
        grilleTri->addWidget(new QLabel(QStringLiteral("Tri %1").arg(k + 1), cad), k + 1, 0);
        cb[k] = new QComboBox(cad);
        cb[k]->setObjectName(QStringLiteral("cb_%1").arg(k));
        grilleTri->addWidget(cb[k], k + 1, 1);
        Im[k] = new QToolButton(cad);
        Im[k]->setObjectName(QStringLiteral("Im_%1").arg(k));
        Im[k]->setArrowType(Qt::UpArrow);
        Im[k]->setProperty("tag", QStringLiteral("1"));
        grilleTri->addWidget(Im[k], k + 1, 2);
        connect(Im[k], &QToolButton::released, this, [this, k] { Im_MouseUp(k); });
    }
    // bt[8], "Appliquer", sorts on the six choices through Tris.
    grilleTri->addWidget(bt[8], 7, 1);
    auto* fermerTri = new QPushButton(QStringLiteral("X"), cad);
    fermerTri->setObjectName(QStringLiteral("FermerTri"));
    connect(fermerTri, &QPushButton::clicked, cad, &QWidget::hide);
    grilleTri->addWidget(fermerTri, 7, 2);
    cad->adjustSize();
    cad->hide();

    // Panel "Gestion des requêtes".
    CadT = new QFrame(this);
    CadT->setObjectName(QStringLiteral("CadT"));
    CadT->setFrameShape(QFrame::Panel);
    CadT->setAutoFillBackground(true);
    auto* colonneT = new QVBoxLayout(CadT);
    colonneT->addWidget(new QLabel(QStringLiteral("Gestion des requêtes"), CadT));
    LbListe = new QLabel(QStringLiteral("Vous pouvez sélectionner une ou plusieurs compétitions contigües ou non."), CadT);
    LbListe->setWordWrap(true);
    colonneT->addWidget(LbListe);
    // Competitions of the current folder, several selectable. inscr2 lists the selected ones.
    l = new QListWidget(CadT);
    l->setObjectName(QStringLiteral("l"));
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    colonneT->addWidget(l, 1);
    Chk = new QCheckBox(QStringLiteral("Avec phases finales"), CadT);
    Chk->setObjectName(QStringLiteral("Chk"));
    connect(Chk, &QCheckBox::clicked, this, [this] { Chk_Click(); });
    colonneT->addWidget(Chk);
    const QStringList options = {QStringLiteral("Afficher les scores finaux"), QStringLiteral("Afficher les scores initiaux"),
                                 QStringLiteral("Afficher les arbitres"), QStringLiteral("Afficher les sanctions"),
                                 QStringLiteral("Afficher les délégués et assesseurs")};
    for (int k = 0; k < 5; ++k) {
        ChKop[k] = new QCheckBox(options[k], CadT);
        ChKop[k]->setObjectName(QStringLiteral("ChKop_%1").arg(k));
        colonneT->addWidget(ChKop[k]);
        // Each option shows or hides its columns at once. VoirColo does nothing more on a saved
        // query.
        connect(ChKop[k], &QCheckBox::released, this, [this] { Etape([&] { VoirColo(); }); });
    }
    // bt[11], "Afficher", rebuilds the listing from the blank design.
    bt[11]->setParent(CadT);
    colonneT->addWidget(bt[11]);
    BtClose = new QPushButton(QStringLiteral(" Fermer "), CadT);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    connect(BtClose, &QPushButton::clicked, CadT, &QWidget::hide);
    colonneT->addWidget(BtClose);
    CadT->resize(330, 480);
    CadT->hide();

    // Panel "Insérer des lignes de commentaires".
    PanneauLignes = new CadL(this);
    PanneauLignes->setObjectName(QStringLiteral("CadL"));
    PanneauLignes->definirGrille(G1);
    PanneauLignes->adjustSize();
    PanneauLignes->hide();
    // An insertion of at least one line marks the grid changed, locks sorts and column moves, and
    // recounts.
    connect(PanneauLignes, &CadL::lignesInserees, this, [this](int n) {
        if (n <= 0)
            return;
        marquerModifiee();
        EtatTris();
        nbL();
    });

    connect(ChKL, &QCheckBox::released, this, [this] { ChKL_Click(); });
    // Return hands the focus to Ls. editingFinished then stores the typed height and applies it.
    connect(tx, &QLineEdit::returnPressed, this, [this] { Ls->setFocus(); });
    connect(tx, &QLineEdit::editingFinished, this, [this] { tx_LostFocus(); });
    connect(permut, &QCheckBox::clicked, this,
            [this](bool oui) { G1->horizontalHeader()->setSectionsMovable(oui); });
    // A dragged column is first put back in its place on the header and then moved in the grid's
    // own columns, so that a saved file keeps the new order. m_deplacement stops the moveSection
    // call, which emits sectionMoved again, from running this a second time. The header indices
    // are passed one higher, as deplacerColonne numbers columns.
    connect(G1->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int logique, int ancien, int nouveau) {
                if (m_deplacement)
                    return;
                m_deplacement = true;
                // The model's columns move, so that a saved query keeps the order.
                G1->horizontalHeader()->moveSection(nouveau, ancien);
                m_deplacement = false;
                Etape([&] { deplacerColonne(logique + 1, nouveau + 1); });
            });
    connect(G1, &Grille::celluleModifiee, this, [this](int, int) { marquerModifiee(); });
    connect(G1, &Grille::clicDroit, this, [this](int col, int ligne, const QPoint&) {
        // The window may be closed while the caption is asked.
        const QPointer<Requete> moi(this);
        // Only the caption row (ligne below 1) of a real column opens the caption edit.
        if (ligne < 1 && col >= 1 && ModifierEnTete(*G1, col, ligne) && moi)
            marquerModifiee();
    });
    // Clicking a caption to sort is cancelled while inserted lines exist. Sorting would move the
    // merged lines among the matches.
    connect(G1, &Grille::triDemande, this, [this](int, bool& annuler) {
        if (!LignesInserees())
            return;
        annuler = true;
        MsgBox(QStringLiteral("Une ou plusieurs lignes sont fusionnées dans ce tableau, le tri ne peut donc pas "
                              "s'effectuer sur les en-têtes de colonnes. ")
               + CR2()
               + QStringLiteral("Sélectionnez une portion de colonne sans ligne fusionnée puis appuyez à nouveau sur "
                                "le bouton de tri."));
    });
    // Shift+Ctrl keys go to the grid shortcuts with this window's print record. Delete outside
    // cell editing marks the grid changed, as it clears cells without the celluleModifiee signal.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        if (shift == (Touche::Maj | Touche::Ctrl))
            Etape([&] { RaccourcisGrille(code, *G1, NumeroImpression); });
        else if (code == Touche::Suppr && !G1->enEdition())
            marquerModifiee();
    });

    // Builds the design that Form_Load saves as the blank template.
    dessinGrille();
    resize(1100, 700);
}

// The grid as designed: 21 columns with their captions, no row.
void Requete::dessinGrille()
{
    // Caption k belongs to column k + 1. "Equipes" appears twice (columns 6 and 11), and
    // ColonnesOptions refers to these column numbers.
    const QStringList entetes = {
        QStringLiteral("Phases"), QStringLiteral("Groupes"), QStringLiteral("Dates"), QStringLiteral("Hor."),
        QStringLiteral("Terrains"), QStringLiteral("Equipes"), QStringLiteral("Scores"), QStringLiteral("Scores II"),
        QStringLiteral("Scores initiaux"), QStringLiteral("Scores initiaux II"), QStringLiteral("Equipes"),
        QStringLiteral("Arbitres"), QStringLiteral("CR"), QStringLiteral("CJ"), QStringLiteral("CB"), QStringLiteral("P"),
        QStringLiteral("Délégués"), QStringLiteral("Assesseurs I"), QStringLiteral("Assesseurs II"),
        QStringLiteral("Assesseurs III"), QStringLiteral("Compétitions")};
    // Widths in the grid's own units, one per column, in the order of the captions.
    const std::array<int, ColRequete::Nombre> largeurs = {1800, 1600, 1200, 700, 1500, 2400, 800, 800, 800, 800,
                                                           2400, 1800, 450, 450, 450, 450, 1800, 1800, 1800, 1800,
                                                           2000};
    G1->definirNombreColonnes(ColRequete::Nombre);
    // No data rows: inscr2 sizes the grid to the listing.
    G1->definirNombreLignes(0);
    G1->afficherEntetesLignes(false);
    for (int c = 1; c <= ColRequete::Nombre; ++c) {
        G1->definirTexte(c, 0, entetes[c - 1]);
        G1->definirLargeurColonne(c, largeurs[static_cast<size_t>(c - 1)]);
    }
    // Only column 1, the phase labels, wraps its text.
    G1->appliquerFormat(Plage::colonne(1), [] {
        FormatCellule f;
        f.multiligne = true;
        return f;
    }());
    // Centres the four score columns and the four sanction columns (CR, CJ, CB, P).
    G1->definirAlignement(Plage::colonnes(ColRequete::ScoreFinalA, ColRequete::ScoreInitialB), AlignementH::Centre);
    G1->definirAlignement(Plage::colonnes(ColRequete::CR, ColRequete::P), AlignementH::Centre);
    AjusterHauteurEntetes(*G1);
    // Clears the changed flag, so the design itself does not count as a change to save.
    G1->definirChangementFait(false);
}

// ---- Opening and closing -----------------------------------------------------------------------------

QString Requete::dossierRequetes() const
{
    return DossierProgramme + QStringLiteral("/Requetes");
}

QString Requete::cheminRequete(const QString& nom) const
{
    // The name plus the .SS7 suffix (ExtensionModele with true), resolved in the Requetes folder
    // by CheminReel.
    return CheminReel(dossierRequetes(), ExtensionModele(nom, true, SuffixeGrille));
}

QString Requete::cheminModeleVierge() const
{
    // Blank-design file in the program folder. It is rewritten at each opening from dessinGrille's
    // grid.
    return CheminReel(DossierProgramme, QStringLiteral("TempReq.SS7"));
}

void Requete::Form_Load()
{
    Etape([&] {
        for (int k = 0; k < 6; ++k)
            ChargerImage(Im[k], QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
    });
    Etape([&] {
        if (!DossierExiste(dossierRequetes()))
            CreerChemin(dossierRequetes());
    });
    // Saved before any query is loaded. The listing and bt[11] reload this file, so they always
    // start from the designed columns whatever grid was on screen.
    Etape([&] { G1->enregistrer(cheminModeleVierge()); });
    // Reads record 1 of the parameters file. An empty option slot becomes 1, so a new record shows
    // all five option groups.
    Etape([&] {
        Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
        for (int k = 0; k < 5; ++k) {
            const int slot = SlotsOptions[static_cast<size_t>(k)];
            if (TamponParametres.vide(slot))
                TamponParametres.fixerEntier(slot, 1);
            ChKop[k]->setChecked(TamponParametres.entier(slot) == 1);
        }
    });
    // Every sort arrow starts as ascending.
    for (int k = 0; k < 6; ++k) {
        Im[k]->setArrowType(Qt::UpArrow);
        Im[k]->setProperty("tag", QStringLiteral("1"));
    }
    Etape([&] { rempl(); });
    Etape([&] { remplCol(); });
    Etape([&] { remplLs(); });
    // Column 1 of row 0 holds the row height in its tag, and column 2 holds "1" for the manual
    // method or "0". Both travel with the grid when it is saved as a query.
    G1->definirTag(1, 0, QString::number(HauteurParDefaut));
    tx->setText(QString::number(HauteurParDefaut));
    if (G1->tag(2, 0).isEmpty())
        G1->definirTag(2, 0, QStringLiteral("0"));
    ChKL->setChecked(G1->tag(2, 0) == QStringLiteral("1"));
    tx->setEnabled(!ChKL->isChecked());
    LbTx->setEnabled(!ChKL->isChecked());
    Etape([&] { VoirColo(); });

    // Looks for the query stored last, comparing trimmed upper-case names. An empty or unknown
    // name leaves k at 0, the listing.
    int k = 0;
    const QString voulu = SansBlancsAutour(TamponParametres.texte(Parametres::RequeteCourante)).toUpper();
    for (int i = 0; i < Ls->count() && !voulu.isEmpty(); ++i)
        if (SansBlancsAutour(Ls->itemText(i)).toUpper() == voulu) {
            k = i;
            break;
        }
    Ls->setCurrentIndex(k);
    // Loads the chosen grid without asking about saving, since nothing has changed yet.
    Ls_Click(true);

    // On a locked competition, new, save and delete are off and the red "Verrouillée" button is
    // shown.
    for (int i = 0; i < 3; ++i)
        Bta[i]->setEnabled(!CompetitionVerrouillee);
    Bloq->setVisible(CompetitionVerrouillee);
}

void Requete::done(int r)
{
    // m_ferme limits the closing work to the first call, so a repeated done neither asks twice nor
    // writes twice.
    if (!m_ferme) {
        m_ferme = true;
        // On an unlocked competition the user may save a changed grid before it goes, through the
        // same path as the save button.
        if (!CompetitionVerrouillee) {
            bool m = modifiee();
            if (DemanderEnregistrement(m, TexteFichiersRequetes))
                Etape([&] { Bta_Click(1); });
        }
        // The five options are stored for the next opening. ecrireParametres skips the write on a
        // locked competition.
        Etape([&] {
            for (int k = 0; k < 5; ++k)
                TamponParametres.fixerEntier(SlotsOptions[static_cast<size_t>(k)], ChKop[k]->isChecked() ? 1 : 0);
            ecrireParametres();
        });
    }
    QDialog::done(r);
}

void Requete::ecrireParametres()
{
    // The display options and the query shown: a locked competition keeps
    // the ones stored last.
    if (CompetitionVerrouillee)
        return;
    Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
}

// ---- Changed mark -------------------------------------------------------------------------------------------

bool Requete::modifiee() const
{
    // True when either the window's own mark or the grid's own changed flag is set. Hiding,
    // sorting and moving set the mark, while cell edits may also set the grid's flag.
    return GrilleModifiee || G1->changementFait();
}

void Requete::marquerModifiee()
{
    GrilleModifiee = true;
}

void Requete::nonModifiee()
{
    // Both flags are cleared together, or modifiee would still report the other one.
    GrilleModifiee = false;
    G1->definirChangementFait(false);
}

// ---- The listing ------------------------------------------------------------------------------------------------

void Requete::rempl()
{
    l->clear();
    // The competitions of the current folder. Only the current competition starts selected,
    // matched by trimmed upper-case name, first match only.
    l->addItems(CompetitionsRequete(DossierCourant));
    const QString nom = SansBlancsAutour(NomCompetition).toUpper();
    for (int i = 0; i < l->count(); ++i)
        if (SansBlancsAutour(l->item(i)->text()).toUpper() == nom) {
            l->item(i)->setSelected(true);
            break;
        }
}

void Requete::inscr2()
{
    // Painting is held while the listing fills the grid, and resumes when this guard ends.
    const SuspensionAffichage suspension(*G1);
    // Phases are shown only with final phases, and the "Compétitions" column only when two or more
    // competitions are listed.
    G1->masquerColonne(ColRequete::Phases, !Chk->isChecked());
    const QList<QListWidgetItem*> choisies = [this] {
        QList<QListWidgetItem*> r;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                r << l->item(i);
        return r;
    }();
    G1->masquerColonne(ColRequete::Competitions, choisies.size() < 2);

    struct Bloc
    {
        ListeRequete liste;
        int premiere = 1;
    };
    QVector<Bloc> blocs;
    int total = 0;
    // Each selected competition is read from its "~KVX" folder and becomes a block stacked under
    // the previous one. Example: 12 rows then 5 rows give blocks starting at grid rows 1 and 13,
    // and a total of 17.
    for (QListWidgetItem* it : choisies) {
        const QString dossier = CheminReel(DossierCourant, it->text() + QStringLiteral("~KVX"));
        Bloc b;
        b.liste = ListerMatchsRequete(dossier, it->text(), Chk->isChecked());
        b.premiere = total + 1;
        total += static_cast<int>(b.liste.lignes.size());
        blocs.append(std::move(b));
    }

    // Every row the listing gives: the grid grows to hold them.
    G1->definirNombreLignes(total);
    // Columns beyond the grid's current count are skipped, as are empty texts.
    const int derniere = G1->nombreColonnes();
    for (const Bloc& b : blocs) {
        const auto& lignes = b.liste.lignes;
        const int n = static_cast<int>(lignes.size());
        for (int i = 0; i < n; ++i)
            for (int c = 1; c <= ColRequete::Nombre && c <= derniere; ++c)
                if (!lignes[i].texte(c).isEmpty())
                    G1->definirTexte(c, b.premiere + i, lignes[i].texte(c));
        if (n > 0) {
            // Runs of final-phase rows and of group rows in a block are formatted together.
            // Columns 1 and 2 get size 8 for finals and 14 for groups, and column 2 gets light
            // grey or grey text.
            ParSuites(0, n - 1, [&](int i) { return lignes[i].finale; }, [&](int d, int f) {
                const bool finale = lignes[d].finale;
                const Plage p = Plage::bloc(1, b.premiere + d, 2, b.premiere + f);
                FormatCellule fmt;
                fmt.taille = finale ? 8 : 14;
                G1->appliquerFormat(p, fmt);
                G1->definirCouleurTexte(Plage::bloc(2, b.premiere + d, 2, b.premiere + f), finale ? GrisClair : Gris);
                // The matches of the groups are shaded in column 1 when the
                // final phases are listed with them.
                if (!finale && Chk->isChecked())
                    G1->definirCouleurFond(Plage::bloc(1, b.premiere + d, 1, b.premiere + f), Ombre);
            });
        }
        // k is a row number counted from 1 inside the block, so row k of the second block above
        // lands on grid row 12 + k. Rows outside 1 to total are skipped. The line runs under every
        // column.
        const auto trait = [&](int k, qint32 couleur) {
            const int r = b.premiere - 1 + k;
            if (r >= 1 && r <= total)
                G1->definirBordure(Plage::bloc(1, r, derniere, r), CoteBordure::Bas, couleur, 1);
        };
        for (const int k : b.liste.traitsNoirs)
            trait(k, Noir);
        for (const int k : b.liste.traitsBleus)
            trait(k, Bleu);
    }
    // Then the options' columns, the row heights and the count are applied to the new rows.
    VoirColo();
    Hta();
    nbL();
}

bool Requete::ListeNormale() const
{
    // True for index 0 or for a current file named like the listing.
    return Ls->currentIndex() == 0 || FichierRequete == ListeNormaleNom;
}

void Requete::VoirColo()
{
    // The options act only on the listing. A saved query keeps the columns it was saved with, and
    // its option boxes are disabled.
    const bool normale = ListeNormale();
    for (QCheckBox* c : ChKop)
        c->setEnabled(normale);
    if (!normale)
        return;
    // Example: unchecking "Afficher les sanctions" (box 3) hides columns 13 to 16, CR, CJ, CB and
    // P.
    for (int k = 0; k < 5; ++k)
        for (const int c : ColonnesOptions[static_cast<size_t>(k)])
            G1->masquerColonne(c, !ChKop[k]->isChecked());
}

bool Requete::LignesInserees() const
{
    // An inserted text line is a row whose column 1 is part of a merged cell.
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        if (G1->estDansFusion(1, r))
            return true;
    return false;
}

void Requete::EtatTris()
{
    // While inserted lines exist, column moves and multi-column sorts are off, and a checked "D"
    // is unchecked with the header locked.
    const bool libre = !LignesInserees();
    permut->setEnabled(libre);
    bt[7]->setEnabled(libre);
    if (!libre) {
        permut->setChecked(false);
        G1->horizontalHeader()->setSectionsMovable(false);
    }
}

void Requete::Hta()
{
    // The sorts are held back whatever the heights' method.
    EtatTris();
    if (ChKL->isChecked())
        return;
    // Example: "100" or an empty field gives 450, and "600" gives 600.
    int h = tx->text().trimmed().toInt();
    if (h < 250)
        h = HauteurParDefaut;
    const SuspensionAffichage s(*G1);
    // Merged rows, the inserted lines, keep their own height. Only rows whose height differs are
    // touched.
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        if (!G1->estDansFusion(1, r) && G1->hauteurLigne(r) != h)
            G1->definirHauteurLigne(r, h);
}

void Requete::nbL()
{
    int n = 0;
    int k = 0;
    // Hidden rows are not counted. Example: 20 visible rows, 2 of them merged, give "18 matchs
    // trouvés plus 2 ligne(s) de texte insérée(s) soit 20 lignes dans le tableau."
    for (int r = 1; r <= G1->nombreLignes(); ++r) {
        if (G1->ligneMasquee(r))
            continue;
        if (G1->estDansFusion(1, r))
            ++k;
        else
            ++n;
    }
    QString t = QString::number(n) + QStringLiteral(" matchs trouvés");
    if (k > 0)
        t += QStringLiteral(" plus ") + QString::number(k) + QStringLiteral(" ligne(s) de texte insérée(s) soit ")
             + QString::number(n + k) + QStringLiteral(" lignes dans le tableau.");
    Lbn->setText(t);
}

// ---- Queries --------------------------------------------------------------------------------------------------

void Requete::remplCol()
{
    // Each of the six sort choices lists the visible columns among the first 20, with the column
    // number as item data. Column 21, "Compétitions", is never offered. No item starts current, so
    // an untouched choice adds no sort key.
    for (QComboBox* liste : cb) {
        liste->clear();
        for (int c = 1; c <= qMin(20, G1->nombreColonnes()); ++c)
            if (!G1->colonneMasquee(c))
                liste->addItem(QStringLiteral("Colonne %1  (%2)").arg(c).arg(G1->texte(c, 0)), c);
        liste->setCurrentIndex(-1);
    }
}

void Requete::remplLs()
{
    Ls->clear();
    QStringList noms;
    // Files of the Requetes folder sorted by name, ignoring case. Only those that ModeleExiste
    // accepts are listed, without their suffix.
    const QFileInfoList fichiers = QDir(dossierRequetes()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : fichiers)
        if (ModeleExiste(f.filePath()))
            noms << ExtensionModele(f.fileName(), false, SuffixeGrille);
    // The listing always comes first, so saved queries start at index 1.
    Ls->addItem(ListeNormaleNom);
    Ls->addItems(noms);
}

void Requete::disponibilites()
{
    // On the listing, the competition choice, the final-phase box and the options are available.
    // Saving and deleting are only for a saved query on an unlocked competition.
    const bool normale = Ls->currentIndex() == 0;
    l->setEnabled(normale);
    bt[11]->setEnabled(normale);
    Chk->setEnabled(normale);
    LbListe->setEnabled(normale);
    for (QCheckBox* c : ChKop)
        c->setEnabled(normale);
    Bta[1]->setEnabled(!normale && !CompetitionVerrouillee);
    Bta[2]->setEnabled(!normale && !CompetitionVerrouillee);
}

void Requete::Ls_Click(bool sansQuestion)
{
    Etape([&] { disponibilites(); });
    // Offers to save the grid being left. FichierRequete still names that grid here, as it only
    // takes the new choice further down. A saved query left for another saved query is written
    // back to its own file; any other case goes through the "save as" prompt.
    Etape([&] {
        if (sansQuestion || CompetitionVerrouillee)
            return;
        bool m = modifiee();
        if (!DemanderEnregistrement(m, TexteFichiersRequetes))
            return;
        const bool quitteRequete = !FichierRequete.isEmpty() && FichierRequete != ListeNormaleNom;
        if (quitteRequete && Ls->currentIndex() > 0)
            stocker(FichierRequete);
        else
            enregistrerSous();
    });
    // The grid is about to be replaced, so its changes are dropped.
    nonModifiee();
    FichierRequete = Ls->currentText();
    // An empty current text leaves the previous grid on screen with a message.
    if (FichierRequete.isEmpty()) {
        MsgBox(QStringLiteral("Aucun fichier n'est sélectionné, veuillez vérifier svp."), Icone::Critique);
        return;
    }
    const bool normale = Ls->currentIndex() == 0;
    Etape([&] {
        Bta[0]->setText(normale ? QStringLiteral("Nouveau") : QStringLiteral("Enregistrer sous..."));
        Bta[0]->setToolTip(normale ? QStringLiteral("Créer un nouveau fichier ")
                                   : QStringLiteral(" Enregistrer ") + FichierRequete + QStringLiteral(" sous...  "));
        Bta[1]->setToolTip(QStringLiteral(" Enregistrer ") + FichierRequete + QStringLiteral("  "));
        Bta[2]->setToolTip(QStringLiteral(" Supprimer ") + FichierRequete + QStringLiteral("  "));
    });
    Etape([&] {
        // A saved query is shown exactly as stored. The listing starts from the blank design and
        // is rebuilt from the selected competitions.
        if (!normale) {
            G1->charger(cheminRequete(FichierRequete));
        } else {
            G1->charger(cheminModeleVierge());
            inscr2();
        }
    });
    Etape([&] {
        // A missing height or one below 250 in the loaded grid becomes 450, and the field and the
        // manual box follow the grid's tags.
        if (G1->tag(1, 0).isEmpty() || G1->tag(1, 0).toInt() < 250)
            G1->definirTag(1, 0, QString::number(HauteurParDefaut));
        tx->setText(G1->tag(1, 0));
        ChKL->setChecked(G1->tag(2, 0) == QStringLiteral("1"));
        tx->setEnabled(!ChKL->isChecked());
        LbTx->setEnabled(!ChKL->isChecked());
        Hta();
    });
    Etape([&] {
        // The title shows the file, and the record keeps it as the query to reopen next time.
        setWindowTitle(QStringLiteral("Requêtes diverses  (") + FichierRequete + QStringLiteral(")"));
        TamponParametres.fixerTexte(Parametres::RequeteCourante, FichierRequete);
        ecrireParametres();
    });
    Etape([&] { VoirColo(); });
    nbL();
    // Navy text for the listing, red for a saved query.
    Ls->setStyleSheet(normale ? QStringLiteral("QComboBox { color: rgb(0, 0, 128); }")
                              : QStringLiteral("QComboBox { color: rgb(255, 0, 0); }"));
    // Loading and filling set the changed flags, so they are cleared once more.
    nonModifiee();
}

bool Requete::stocker(const QString& nom)
{
    // An Erreur from the write is reported with the query's name and returns false, so the caller
    // stops.
    try {
        G1->enregistrer(cheminRequete(nom));
        return true;
    } catch (const Erreur& e) {
        MsgErreur(QStringLiteral("Enregistrement de la requête ") + nom, e);
        return false;
    }
}

void Requete::enregistrerSous()
{
    // A saved query must have a current file name. On the listing the prompt starts empty, and on
    // a saved query it starts with the current name.
    const bool normale = Ls->currentIndex() == 0;
    if (!normale && FichierRequete.isEmpty())
        return;
    // Asks again after a refused name. Cancel or an empty answer ends without saving.
    for (;;) {
        const std::optional<QString> r =
            normale ? InputBox(QStringLiteral("\r\nTapez le nom du nouveau fichier svp.") + CR2()
                                   + QStringLiteral("C'est la grille actuellement à l'écran que vous allez enregistrer "
                                                    "\"Telle quelle\" sous le nom que vous devez inscrire ci dessous.")
                                   + QStringLiteral("\r\n(La \"Liste Normale\" ne sera pas modifiée)\r\n"),
                               QStringLiteral("Sauvegarder"), QString())
                    : InputBox(QStringLiteral("Tapez le nom du nouveau fichier svp.") + CR2() + FichierRequete
                                   + QStringLiteral(" ne sera pas modifié."),
                               QStringLiteral("Enregistrer sous.."), FichierRequete);
        if (!r || r->isEmpty())
            return;
        QString nom = ExtensionModele(*r, false, SuffixeGrille);
        // The name becomes a file of the Requetes folder: nothing that
        // leads elsewhere, and "Liste Normale" stays the listing.
        if (!NomModeleAcceptable(nom))
            continue;
        // The reserved name is caught whatever its case or surrounding blanks, for example " liste
        // normale ".
        if (SansBlancsAutour(nom).toUpper() == ListeNormaleNom.toUpper()) {
            RefuserNom(QStringLiteral("Ce nom est réservé à la liste des matchs."));
            continue;
        }
        // Replacing a file needs a Yes. Any other answer ends without saving.
        if (FichierExiste(cheminRequete(nom))) {
            const bool meme = SansBlancsAutour(nom).toUpper() == SansBlancsAutour(FichierRequete).toUpper();
            const QString t = (meme ? QStringLiteral("Attention, il s'agit du même nom.")
                                    : QStringLiteral("Attention, ce fichier existe déjà."))
                              + CR2() + QStringLiteral("Voulez vous vraiment le remplacer par la grille actuellement affichée ?");
            if (MsgBox(t, Icone::Question, Boutons::OuiNon, QString(), 1) != Reponse::Oui)
                return;
        }
        if (!stocker(nom))
            return;
        // The saved grid becomes the current query and is selected in the refilled list. The grid
        // on screen is not reloaded.
        FichierRequete = nom;
        remplLs();
        const int k = Ls->findText(nom);
        Ls->setCurrentIndex(k);
        disponibilites();
        return;
    }
}

void Requete::Bta_Click(int Index)
{
    switch (Index) {
    case 0: enregistrerSous(); break;
    case 1:
        // A saved query is written to its own file, and the listing goes through "save as" because
        // it is never stored under its own name.
        if (!FichierRequete.isEmpty() && Ls->currentIndex() > 0) {
            if (!stocker(FichierRequete))
                return;
        } else {
            enregistrerSous();
        }
        nonModifiee();
        break;
    case 2:
        // Deleting needs a saved query and a Yes. After a failed delete the listing is still
        // reloaded.
        if (Ls->currentIndex() == 0) {
            MsgBox(QStringLiteral("Impossible de supprimer la grille par défaut"), Icone::Critique);
            return;
        }
        if (FichierRequete.isEmpty()) {
            MsgBox(QStringLiteral("Aucun fichier n'est sélectionné, veuillez vérifier svp."), Icone::Critique);
            return;
        }
        if (MsgBox(QStringLiteral("Voulez-vous vraiment supprimer le fichier suivant :  ") + CR2() + FichierRequete,
                   Icone::Question, Boutons::OuiNon, QString(), 1)
            != Reponse::Oui)
            return;
        if (!SupprimerFichier(cheminRequete(FichierRequete)))
            MsgBox(QStringLiteral("Le fichier ne peut pas être supprimé :") + CR2() + cheminRequete(FichierRequete),
                   Icone::Critique);
        remplLs();
        Ls->setCurrentIndex(0);
        // Loads the listing without asking, since the query it came from is gone.
        Ls_Click(true);
        break;
    case 3: AfficherAide(this, 71); break;
    case 4:
        // Back to the listing, asking first whether to save the grid being left.
        Ls->setCurrentIndex(0);
        Ls_Click();
        break;
    default: break;
    }
}

// ---- Commands -------------------------------------------------------------------------------------------------

void Requete::bt_Click(int Index)
{
    // The screens and boxes of the commands run over this window, which may
    // be closed while they are open.
    const QPointer<Requete> moi(this);
    // Painting is held for the whole command and resumes when this guard ends.
    const SuspensionAffichage suspension(*G1);
    const int active = G1->ligneActive();
    Q_UNUSED(active);
    Etape([&] {
        switch (Index) {
        case 0:
            // Reloads the current choice and drops all changes without asking.
            nonModifiee();
            Ls_Click(true);
            break;
        case 1:
            // Imprit2 reads these shared values: the competition as first title, no footer, this
            // window's print record and this grid.
            TitreImpression1 = NomCompetition;
            TitreImpression2 = QStringLiteral("Requêtes diverses");
            PiedImpression.clear();
            NumPrefImpression = NumeroImpression;
            GrilleCourante = G1;
            OuvrirEcran(QStringLiteral("Imprit2"), this);
            break;
        case 2:
            // Header sorts and column moves do not work together, so the box is unchecked first
            // with a message.
            if (permut->isChecked()) {
                MsgBox(QStringLiteral("La case \"D\" (Déplacement des colonnes) est cochée, ce qui empêche les tris sur "
                                      "les en-têtes de colonnes.")
                           + CR2() + QStringLiteral("Cette case va donc être décochée.") + CR2(),
                       Icone::Exclamation);
                permut->setChecked(false);
                G1->horizontalHeader()->setSectionsMovable(false);
            }
            TrierSelectionGrille(*G1, 2);
            break;
        case 3: BasculerProprieteColonne(*G1); break;
        case 4: {
            // The filter text is the active cell's text. With ChkF checked, a row stays only if
            // one of its cells equals that text exactly, and that cell is selected. Rows already
            // hidden stay hidden.
            QString filtre = G1->texte(G1->colonneActive(), G1->ligneActive());
            if (!ChkF->isChecked()) {
                FiltrerGrille(*G1, filtre);
            } else {
                for (int r = 1; r <= G1->nombreLignes(); ++r) {
                    int trouve = 0;
                    for (int c = 1; c <= G1->nombreColonnes() && trouve == 0; ++c)
                        if (G1->texte(c, r) == filtre)
                            trouve = c;
                    if (trouve == 0)
                        G1->masquerLigne(r, true);
                    else
                        G1->selectionnerBloc(Plage::cellule(trouve, r));
                }
            }
            marquerModifiee();
            break;
        }
        case 5:
        case 6:
            // A selected block hides its rows or columns from 1 on, so row and column 0 are never
            // hidden. Without a block, only the active row or column is hidden.
            if (const std::optional<Plage> b = G1->blocSelectionne()) {
                if (Index == 5)
                    for (int r = qMax(1, b->ligne1); r <= b->ligne2; ++r)
                        G1->masquerLigne(r, true);
                else
                    for (int c = qMax(1, b->col1); c <= b->col2; ++c)
                        G1->masquerColonne(c, true);
            } else if (Index == 5 && G1->ligneActive() >= 1) {
                G1->masquerLigne(G1->ligneActive(), true);
            } else if (Index == 6 && G1->colonneActive() >= 1) {
                G1->masquerColonne(G1->colonneActive(), true);
            }
            marquerModifiee();
            break;
        case 7:
            // The column choices are refilled before the panel is shown, so they list the columns
            // visible now.
            remplCol();
            cad->setVisible(!cad->isVisible());
            cad->raise();
            break;
        case 8: Tris(); break;
        case 9: AfficherAide(this, 9); break;
        case 10:
            CadT->setVisible(!CadT->isVisible());
            CadT->raise();
            break;
        case 11:
            // Rebuilding from the blank design may take a while, so the wait cursor is shown
            // during it and restored after.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Etape([&] {
                G1->charger(cheminModeleVierge());
                inscr2();
            });
            QApplication::restoreOverrideCursor();
            break;
        case 12:
            // When the active row is an inserted line and no block is selected, column 1 of that
            // line, the merged cell, is made active before the grid options open on GrilleActive.
            if (G1->ligneActive() >= 1 && G1->estDansFusion(1, G1->ligneActive()) && !G1->blocSelectionne())
                G1->definirCelluleActive(1, G1->ligneActive());
            G1->setFocus();
            GrilleActive = G1;
            OuvrirEcran(QStringLiteral("config2"), this);
            break;
        case 13:
            PanneauLignes->setVisible(!PanneauLignes->isVisible());
            PanneauLignes->raise();
            break;
        case 14: PanneauLignes->Inserer(); break;
        case 15:
        case 16: {
            // 15 sets the top and bottom borders of every cell, and 16 the left and right, with
            // colour 0 and width 0.
            const int cotes = Index == 15 ? CoteBordure::Haut | CoteBordure::Bas : CoteBordure::Gauche | CoteBordure::Droite;
            G1->definirBordure(Plage::tout(), cotes, 0, 0);
            marquerModifiee();
            break;
        }
        default: break;
        }
    });
    // The window was deleted while a screen or box was open, so nothing more is done.
    if (!moi)
        return;
    // A command may have brought inserted lines in or taken them out (the
    // grid options import a whole grid, with its inserted lines).
    EtatTris();
    nbL();
}

void Requete::Tris()
{
    // One sort key per choice made, in choice order, with true unless its arrow's tag is "2".
    // Example: Tri 1 on column 3 pointing up and Tri 2 on column 4 pointing down give {3, true}
    // then {4, false}.
    QVector<CleTri> cles;
    for (int k = 0; k < 6; ++k) {
        if (cb[k]->currentIndex() < 0)
            continue;
        const int c = cb[k]->currentData().toInt();
        if (c > 0)
            cles.append({c, Im[k]->property("tag").toString() != QStringLiteral("2")});
    }
    if (cles.isEmpty())
        return;
    // A selected block limits the sort to its rows. Without one, or when a bound is 0, below -1 or
    // past the last row, the whole grid is sorted. Example: a block over rows 0 to 5 sorts
    // everything.
    int debut = -1;
    int fin = -1;
    if (const std::optional<Plage> b = G1->blocSelectionne()) {
        debut = b->ligne1;
        fin = b->ligne2;
    }
    const auto borne = [this](int v) { return v == 0 || v < -1 || v > G1->nombreLignes() ? -1 : v; };
    debut = borne(debut);
    fin = borne(fin);
    if (debut == -1 || fin == -1)
        G1->trier(Plage::lignes(-1, -1), cles);
    else
        G1->trier(Plage::bloc(-1, debut, -1, fin), cles);
    marquerModifiee();
}

void Requete::Im_MouseUp(int Index)
{
    // Flips the arrow between "1" (up) and "2" (down) and sorts again at once with the new
    // direction.
    const bool montant = Im[Index]->property("tag").toString() != QStringLiteral("2");
    Im[Index]->setProperty("tag", montant ? QStringLiteral("2") : QStringLiteral("1"));
    Im[Index]->setArrowType(montant ? Qt::DownArrow : Qt::UpArrow);
    Etape([&] { Tris(); });
    nbL();
}

void Requete::Chk_Click()
{
    // The grid is emptied and rebuilt with or without final phases, hidden meanwhile, then
    // scrolled back to column 1.
    G1->hide();
    Etape([&] {
        G1->definirNombreLignes(0);
        inscr2();
    });
    G1->definirPremiereColonne(1);
    G1->show();
}

void Requete::ChKL_Click()
{
    // The choice is kept in the grid's tag, so a saved query keeps its method. Hta leaves the
    // heights alone while it is checked.
    G1->definirTag(2, 0, ChKL->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    tx->setEnabled(!ChKL->isChecked());
    LbTx->setEnabled(!ChKL->isChecked());
}

void Requete::tx_LostFocus()
{
    // The typed text is stored as it is. Hta uses 450 for values below 250, and Ls_Click corrects
    // the tag when the grid is loaded again.
    G1->definirTag(1, 0, tx->text());
    Etape([&] { Hta(); });
}

// Moves column `de` to the place `vers` in the grid itself (texts, tags,
// formats, header, width, hidden state).
void Requete::deplacerColonne(int de, int vers)
{
    const int n = G1->nombreColonnes();
    if (de == vers || de < 1 || vers < 1 || de > n || vers > n)
        return;
    const SuspensionAffichage s(*G1);
    // The copy is inserted after the target when moving right, because deleting the source then
    // shifts it back. Example: n = 21, de = 3, vers = 5: insert at 6, copy column 3 there, delete
    // column 3, and the copy ends at 5. Moving left, de = 5, vers = 2: insert at 2, the source is
    // now column 6, copy it, then delete 6.
    const int cible = vers > de ? vers + 1 : vers;
    G1->definirNombreColonnes(n + 1);
    G1->insererColonnes(cible, 1);
    // A source at or after the inserted column has moved one place to the right.
    const int source = de >= cible ? de + 1 : de;
    G1->copierPlage(Plage::colonne(source), cible, 1);
    // The column copy carries the cells. The caption, tag, width and hidden state are carried one
    // by one.
    G1->definirTexte(cible, 0, G1->texte(source, 0));
    G1->definirTag(cible, 0, G1->tag(source, 0));
    G1->definirLargeurColonne(cible, G1->largeurColonne(source));
    G1->masquerColonne(cible, G1->colonneMasquee(source));
    G1->supprimerColonnes(source, 1);
    // Back to n columns once the source is gone.
    G1->definirNombreColonnes(n);
    marquerModifiee();
}

// ---- Window -----------------------------------------------------------------------------------------------------

void Requete::keyPressEvent(QKeyEvent* e)
{
    // Escape only hides the query panel if it is open, and never closes the window.
    if (e->key() == Qt::Key_Escape) {
        if (CadT->isVisible())
            CadT->hide();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Requete::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The three panels are kept 20 pixels from the right edge and 60 from the top, and never
    // pushed past the left edge.
    CadT->move(qMax(0, width() - CadT->width() - 20), 60);
    cad->move(qMax(0, width() - cad->width() - 20), 60);
    PanneauLignes->move(qMax(0, width() - PanneauLignes->width() - 20), 60);
}

void InstallerRequete()
{
    InstallerEcran(QStringLiteral("Requete"), [](QWidget* appelant) {
        // Each opening makes a new window and runs Form_Load on it through ExecuterModal.
        ExecuterModal(new Requete(appelant), [](Requete& r) { r.Form_Load(); });
    });
}
