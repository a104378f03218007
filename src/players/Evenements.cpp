/*
 * The line-ups screen of one team. The team is picked in Lc, its matches are listed in Gm, and the
 * active match's line-up is shown in G1, with the coach and the match officials in Gj. Each
 * accepted cell goes through Puter, which writes to disk only the cells changed since the line-up
 * was read. Floating panels sit over the grids: the squad list (dragged into G1), the copy and
 * swap of line-ups between two matches, the printable match sheet GFM and the statistics GS.
 * m_charge silences the match-list and combo handlers while code moves them. m_vues tells what
 * other windows saved, so activation and each button reload first. terminer, reached on close,
 * closes the line-up file and restores the group that was open before.
 */
#include "players/Evenements.h"

#include "core/Aide.h"
#include "core/Clubs.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Effectifs.h"
#include "engine/Recherches.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/TailleFenetre.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Caption shared by every step run through garder and by echecEnregistrement's error box, so any
// failure on this screen is reported under the same sentence.
const QString Situation = QStringLiteral("Une erreur est survenue dans la composition des équipes.");
// Shown by Limite32000 when a Ctrl-click would push a counter past 32000; the counter then keeps
// its value.
const QString TexteLimite = QStringLiteral("Vous dépassez la limite supérieure fixée à 32000");
// Row count of G1 and of every table afficherTable and lireTable walk; DeposerJoueurs stops
// placing players past it.
constexpr int NbLignes = CompoMatch::NbJoueurs;
// Rouge marks a captain's name and the team's own side in the match list. Gris and Bleu colour the
// quality R and any other quality. GrisClair draws the match sheet's inner lines.
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
constexpr qint32 Noir = 0;
constexpr qint32 Gris = CouleurRVB(128, 128, 128);
constexpr qint32 Bleu = CouleurRVB(0, 0, 255);
constexpr qint32 GrisClair = CouleurRVB(192, 192, 192);

// The entry grid's headers and the descriptions its tips start with.
const char* const EntetesG1[ColCompo::Nombre] = {"Noms Prénoms", "Q", "S", "E", "Buts", "Csc", "CJ", "CB", "CR",
                                                 "Notes", "MJ", "FP", "MG", "J", "Licences"};
// Indexed by column minus one, like EntetesG1; the bulleDemandee handler appends the mouse hints
// to them. The licence column's entry is empty.
const char* const DescriptionsG1[ColCompo::Nombre] = {
    "Noms et prénoms des joueurs",
    "Qualités : T = Titulaire, R = Remplaçant",
    "Sorties - Un joueur peut sortir ou entrer plusieurs fois au cours d'un même match",
    "Entrées - Un joueur peut sortir ou entrer plusieurs fois au cours d'un même match",
    "Nombre de buts inscrits par chaque joueur durant ce match ",
    "But \"Contre son camp\"",
    "Cartons jaunes",
    "Cartons blancs",
    "Cartons rouges",
    "Notes pour chaque joueur",
    "Points pour le challenge \"Meilleur joueur\"",
    "Points pour le challenge \"Fair Play\"",
    "Points pour le challenge \"Meilleur Gardien\"",
    "Points pour le comptage \"Jonglerie\"",
    "",
};

// The statistics grid's titles and notes.
const char* const EntetesGS[ColStats::Nombre] = {"Noms Prénoms", "Nb", "Q", "S", "E", "Buts", "CSC", "CJ", "CB", "CR",
                                                 "Notes", "MJ", "FP", "MG", "J", "Licenses", "Matchs Contre...", "R",
                                                 "Scores"};
// Indexed by column minus one; the GS tip handler replaces the Notes entry and appends the total
// hint past Qualite.
const char* const NotesGS[ColStats::Nombre] = {
    "", "", "Qualités : T = Titulaire, R = Remplaçant", "Sorties ", "Entrées ", "Buts inscrits ",
    "Buts inscrits \"Contre son Camp\"", "Cartons jaunes", "Cartons Blancs", "Cartons Rouges", "Notes",
    "Challenge \"Meilleur joueur\"", "Challenge \"Fair-Play\"", "Challenge \"Meilleur gardien\"", "Jonglerie", "", "",
    "Résutat : G = Gagné,  N = Nul,  P = Perdu ", ""};

// Captions of Gj's eight rows, in column 1; row 2 has none, and InscrGJ leaves its column 2 empty.
const char* const LabelsGj[8] = {"Entraîneur", "", "Délegué", "Arbitre", "Assesseur I", "Assesseur II",
                                 "Assesseur III", "Terrain"};

// Header rows are addressed by these negative indices: Form_Load formats TotauxGS, calcul writes
// it and merges the TitresGS cells of Qualite and Notes.
constexpr int TitresGS = -1000;   // the first header row of GS: the titles
constexpr int TotauxGS = -999;    // the second: the totals

// The fixed part of the match sheet.
const char* const LabelsGFM[7] = {"Entraîneur", "Délégué", "Arbitre", "Assesseur I", "Assesseur II",
                                  "Assesseur III", "Stade"};
// Written into row 13 from column 2 on. InscrFm puts each ColCompo column c at c + 2, so column 3
// stays empty in player rows and its caption is empty too.
const char* const EntetesGFM[16] = {"Noms Prénoms", "", "Q", "S", "E", "Buts", "CSC", "CJ", "CB", "CR",
                                    "Notes", "MJ", "FP", "MG", "J", "Licences"};

// Footer of the printed match sheet, set by button 16 before the print screen opens.
const QString PiedFeuille = QStringLiteral(
    "   Q = Qualité (Titul. ou Rempl.)  -  S = Sorties  -  E = Entrées  -  MJ = Points  \"Meilleur Joueur\" -  "
    "FP = Points  \"Fair Play\"-  MG = Points  \"Meilleur Gardien\"-  J = Comptage points  \"Jonglerie\" ");

// Ctrl-click counting and the double-click behaviour in the counter columns depend on this general
// parameter being exactly 1.
bool SaisieSourisActive()
{
    return TamponParametresGeneraux.entier(ParametresGeneraux::SaisieSouris) == 1;
}

void Limite32000()
{
    MsgBox(TexteLimite, Icone::Critique, Boutons::Ok, TitreProgramme);
}

// Names are compared after this and after toUpper, so trailing blanks and case never tell two
// teams apart here.
QString SansBlancsFinaux(const QString& t)
{
    return TexteUtile(t);
}

// Puter uses this to learn whether the disk's merged record holds cells the grid did not show. It
// compares the coach, then each row's texts and captain mark, and stops at the first difference.
bool MemeComposition(const TableComposition& a, const TableComposition& b)
{
    if (a.entraineur != b.entraineur)
        return false;
    for (int i = 0; i < CompoMatch::NbJoueurs; ++i)
        if (a.lignes[i].textes != b.lignes[i].textes || a.lignes[i].capitaine != b.lignes[i].capitaine)
            return false;
    return true;
}

} // namespace

// ---- Construction ---------------------------------------------------------------

Evenements::Evenements(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Evenements"));
    setWindowTitle(QStringLiteral("Composition des équipes"));
    setModal(true);
    construire();
}

Evenements::~Evenements() = default;

// Hands each step, with Situation, to EtapeSignalee. The handlers below pass their work through
// here rather than calling it directly.
template <class F> void Evenements::garder(F&& etape)
{
    EtapeSignalee(Situation, std::forward<F>(etape));
}

void Evenements::construire()
{
    auto* principal = new QVBoxLayout(this);

    // The toolbar.
    struct Bouton { const char* legende; const char* bulle; };
    // Each index here is the case number bt_Click switches on. Buttons 6 and 16 to 20 are
    // reparented into the copy panel and the match sheet bar by construirePanneaux.
    const Bouton boutons[22] = {
        {"Statistiques", ""},
        {"Tout", " Afficher la grille complète "},
        {"Imprimer", " Imprimer  "},
        {"Export/Import", " Export/Import  "},
        {"Joueurs", " Liste des joueurs de l'équipe sélectionnée "},
        {"Aide", " Aide  "},
        {"Appliquer", ""},
        {"Intervertir", " Intervertir des compositions d'équipes  "},
        {"Tris", " Tris sur les en-têtes de colonnes  "},
        {"Fusion", " Fusion des données identiques  "},
        {"Filtre", " Filtre  "},
        {"Masquer lignes", " Masquer les lignes sélectionnées  "},
        {"Masquer colonnes", " Masquer les colonnes sélectionnées  "},
        {"MAJ", " Transfert des buts et cartons dans le module \"Saisies Diverses\" "},
        {"Effectif", " Inscription rapide de l'effectif  "},
        {"FM", " Feuille de match "},
        {"Imprimer", " Imprimer  "},
        {"Export/Import", " Export/Import  "},
        {"Aide", " Aide  "},
        {"Origine", " Affiche la feuille de match d'origine "},
        {"Fermer", " Revenir à l'écran précédent "},
        {"Arbitres", " Documents pour Arbitres "},
    };
    auto* barre = new QHBoxLayout;
    for (int i = 0; i < 22; ++i) {
        bt[i] = new QPushButton(QString::fromUtf8(boutons[i].legende), this);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setToolTip(QString::fromUtf8(boutons[i].bulle));
        bt[i]->setFocusPolicy(Qt::NoFocus);
        bt[i]->setAutoDefault(false);
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
        // On a small screen the toolbar shrinks to its captions.
        BoutonAuPlusJuste(bt[i]);
        // Index 6 and indices 16 to 20 are not put in the toolbar; they get a layout in their
        // panels later. Index 21 joins the toolbar after 15.
        if (i <= 15 && i != 6)
            barre->addWidget(bt[i]);
        if (i == 21)
            barre->addWidget(bt[i]);
    }
    barre->addStretch(1);
    principal->addLayout(barre);

    // The team, the lock banner, the width of the line-up.
    auto* haut = new QHBoxLayout;
    Lc = new QComboBox(this);
    Lc->setObjectName(QStringLiteral("Lc"));
    Lc->setMinimumWidth(260);
    Lc->setMaxVisibleItems(20);
    // activated fires on a user choice only, so the setCurrentIndex calls in ChoisirEquipe and
    // rafraichir do not reach Lc_Click through here.
    connect(Lc, &QComboBox::activated, this, [this](int) { garder([&] { Lc_Click(); }); });
    haut->addWidget(Lc);
    Bloq = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info) "), this);
    Bloq->setObjectName(QStringLiteral("Bloq"));
    Bloq->setStyleSheet(QStringLiteral("color: white; background-color: #c00000;"));
    Bloq->hide();
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, 200); });
    haut->addWidget(Bloq);
    haut->addStretch(1);
    BTF = new QPushButton(QStringLiteral("Vue totale"), this);
    BTF->setObjectName(QStringLiteral("BTF"));
    BTF->setAutoDefault(false);
    // Hides or shows the whole left column (Gm's parent, holding the match list, labels and Gj),
    // letting G1 take the window's width.
    connect(BTF, &QPushButton::clicked, this, [this] {
        VueTotale = !VueTotale;
        BTF->setText(VueTotale ? QStringLiteral("Vue réduite") : QStringLiteral("Vue totale"));
        Gm->parentWidget()->setVisible(!VueTotale);
    });
    haut->addWidget(BTF);
    principal->addLayout(haut);

    construireGrilles();
    construirePanneaux();
    brancher();
    resize(1280, 780);
}

void Evenements::construireGrilles()
{
    auto* corps = new QHBoxLayout;
    auto* gauche = new QWidget(this);
    gauche->setObjectName(QStringLiteral("Gauche"));
    auto* v = new QVBoxLayout(gauche);
    v->setContentsMargins(0, 0, 0, 0);

    Gm = new Grille(gauche);
    Gm->setObjectName(QStringLiteral("Gm"));
    // Columns 1 and 2 hold the two teams. Columns 3 and 4 hold the phase and match numbers,
    // hidden; LesMatchs fills them from Matchs.
    Gm->definirNombreColonnes(4);
    Gm->definirNombreLignes(0);
    Gm->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
    Gm->definirTexte(1, 0, QStringLiteral("Matchs trouvés pour "));
    Gm->definirTexte(2, 0, QString());
    Gm->definirTexte(3, 0, QStringLiteral("Phase"));
    Gm->definirTexte(4, 0, QStringLiteral("Match"));
    Gm->definirLargeurColonne(1, 2400);
    Gm->definirLargeurColonne(2, 2400);
    Gm->masquerColonne(3, true);
    Gm->masquerColonne(4, true);
    // Fully locked, with single-row selection: the active row alone decides which line-up G1
    // shows.
    Gm->definirVerrouille(Plage::tout(), true);
    Gm->definirModeSelection(ModeSelection::LigneUnique);
    Gm->definirGras(Plage::cellule(1, 0), true);
    Gm->definirPolice(Plage::cellule(1, 0), QString(), 10);
    Gm->definirLignesAffichees(9);
    v->addWidget(Gm);

    for (int i = 0; i < 2; ++i) {
        Lb[i] = new QLabel(gauche);
        Lb[i]->setObjectName(QStringLiteral("Lb%1").arg(i));
        Lb[i]->setWordWrap(true);
        v->addWidget(Lb[i]);
    }
    QFont f = Lb[0]->font();
    f.setBold(true);
    Lb[0]->setFont(f);

    Gj = new Grille(gauche);
    Gj->setObjectName(QStringLiteral("Gj"));
    // Column 1 holds captions. Column 2's row 1 is the editable coach list; rows 2 to 8 are locked
    // and filled from the match record by InscrGJ.
    Gj->definirNombreColonnes(2);
    Gj->definirNombreLignes(8);
    Gj->afficherEntetesColonnes(false);
    Gj->afficherEntetesLignes(false);
    Gj->definirLargeurColonne(1, 1500);
    Gj->definirLargeurColonne(2, 3700);
    for (int r = 1; r <= 8; ++r)
        Gj->definirTexte(1, r, QString::fromUtf8(LabelsGj[r - 1]));
    Gj->definirVerrouille(Plage::colonne(1), true);
    // Locks column 2 from row 2 down, so the coach in row 1 is the only value typed into Gj.
    Gj->definirVerrouille(Plage::bloc(2, 2, 2, 8), true);
    Gj->definirGras(Plage::colonne(1), true);
    // An editable list of at most 45 characters; Entraineurs fills its choices with the staff of
    // the team's club card.
    FormatCellule coach;
    coach.genre = GenreCellule::Liste;
    coach.listeModifiable = true;
    coach.liste = QStringList();
    coach.longueurMax = 45;
    Gj->appliquerFormat(Plage::cellule(2, 1), coach);
    Gj->definirCouleurFond(Plage::cellule(1, 2), CouleurRVB(231, 243, 248));
    v->addWidget(Gj);
    // The match list and the officials show their columns whole, the
    // officials' captions beside the name being typed: the left side is as
    // wide as the wider of the two grids.
    for (Grille* g : {Gm, Gj})
        g->setMinimumWidth(LargeurNaturelle(*g));
    v->addStretch(1);
    corps->addWidget(gauche);

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(ColCompo::Nombre);
    G1->definirNombreLignes(NbLignes);
    G1->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
    for (int c = 1; c <= ColCompo::Nombre; ++c)
        G1->definirTexte(c, 0, QString::fromUtf8(EntetesG1[c - 1]));
    G1->definirGras(Plage::ligne(0), false);
    G1->definirLargeurColonne(1, 2800);
    // Every column from Qualite to J first gets 520 and centring; Buts and Notes are widened just
    // after.
    for (int c = ColCompo::Qualite; c <= ColCompo::J; ++c) {
        G1->definirLargeurColonne(c, 520);
        G1->definirAlignement(Plage::colonne(c), AlignementH::Centre);
    }
    G1->definirLargeurColonne(ColCompo::Buts, 650);
    G1->definirLargeurColonne(ColCompo::Notes, 700);
    G1->definirLargeurColonne(ColCompo::Licences, 1800);
    FormatCellule nom, qualite, licence;
    nom.longueurMax = 45;
    qualite.longueurMax = 1;
    licence.longueurMax = 45;
    G1->appliquerFormat(Plage::colonne(ColCompo::Nom), nom);
    G1->appliquerFormat(Plage::colonne(ColCompo::Qualite), qualite);
    G1->appliquerFormat(Plage::colonne(ColCompo::Licences), licence);
    // Counter columns share one entry rule; the same ColCompo::EstCompteur test decides what
    // Ctrl-click counting applies to.
    for (int c = 1; c <= ColCompo::Nombre; ++c)
        if (ColCompo::EstCompteur(c))
            G1->definirSaisie(c, RegleSaisie::compteur());
    // A mark keeps its decimals, typed with a comma or a point.
    RegleSaisie note = RegleSaisie::nombre(-32000, 32000);
    // A mark of zero shows as an empty cell rather than 0.
    note.videSiZero = true;
    G1->definirSaisie(ColCompo::Notes, note);
    G1->setAcceptDrops(true);
    corps->addWidget(G1, 1);
    // layout() is the principal QVBoxLayout from construire, so the two grids sit under the
    // toolbar and the team row and take the spare height.
    static_cast<QVBoxLayout*>(layout())->addLayout(corps, 1);
}

void Evenements::construirePanneaux()
{
    // Panels are children of the dialog outside any layout. They float over the grids, hidden, and
    // are placed by setGeometry here or by resizeEvent.
    auto panneau = [this](const char* nom) {
        auto* p = new QFrame(this);
        p->setObjectName(QString::fromUtf8(nom));
        p->setFrameShape(QFrame::Box);
        p->setAutoFillBackground(true);
        p->hide();
        return p;
    };

    // The squad.
    cad = panneau("cad");
    {
        auto* v = new QVBoxLayout(cad);
        Label2 = new QLabel(
            QStringLiteral("Sélectionnez puis faites \"Glisser\" (bouton droit de la souris) les joueurs voulus"), cad);
        Label2->setObjectName(QStringLiteral("Label2"));
        Label2->setWordWrap(true);
        v->addWidget(Label2);
        // Multiple selection lets several players be dragged at once. The viewport filter turns a
        // right-button press into the drag (see eventFilter).
        l = new QListWidget(cad);
        l->setObjectName(QStringLiteral("l"));
        l->setSelectionMode(QAbstractItemView::MultiSelection);
        l->viewport()->installEventFilter(this);
        v->addWidget(l, 1);
        xpButton1 = new QPushButton(QStringLiteral("Fermer"), cad);
        xpButton1->setObjectName(QStringLiteral("xpButton1"));
        xpButton1->setAutoDefault(false);
        connect(xpButton1, &QPushButton::clicked, cad, &QWidget::hide);
        v->addWidget(xpButton1);
        cad->setGeometry(20, 90, 300, 520);
    }

    // The copy and swap.
    CadI = panneau("CadI");
    {
        auto* v = new QVBoxLayout(CadI);
        auto* titre = new QHBoxLayout;
        CadICaption = new QLabel(CadI);
        CadICaption->setObjectName(QStringLiteral("CadICaption"));
        titre->addWidget(CadICaption, 1);
        BtClose = new QPushButton(QStringLiteral("X"), CadI);
        BtClose->setObjectName(QStringLiteral("BtClose"));
        BtClose->setToolTip(QStringLiteral(" Fermer "));
        BtClose->setAutoDefault(false);
        connect(BtClose, &QPushButton::clicked, CadI, &QWidget::hide);
        titre->addWidget(BtClose);
        v->addLayout(titre);
        auto* modes = new QHBoxLayout;
        // Op[0] swaps the two line-ups, Op[1] copies source to target; a click redraws the
        // explanation through InscrTrans.
        Op[0] = new QRadioButton(QStringLiteral("Permuter"), CadI);
        Op[1] = new QRadioButton(QStringLiteral("Copier "), CadI);
        for (int i = 0; i < 2; ++i) {
            Op[i]->setObjectName(QStringLiteral("Op%1").arg(i));
            connect(Op[i], &QRadioButton::clicked, this, [this] { garder([&] { InscrTrans(); }); });
            modes->addWidget(Op[i]);
        }
        Op[0]->setChecked(true);
        v->addLayout(modes);
        chkTr[0] = new QCheckBox(QStringLiteral("Les noms, prénoms, qualités et licences"), CadI);
        chkTr[1] = new QCheckBox(QStringLiteral("Les événements (Cartons, notes, etc...)"), CadI);
        for (int i = 0; i < 2; ++i) {
            chkTr[i]->setObjectName(QStringLiteral("chkTr%1").arg(i));
            chkTr[i]->setChecked(true);
            v->addWidget(chkTr[i]);
        }
        LbC = new QLabel(QStringLiteral("Permuter..."), CadI);
        LbC->setObjectName(QStringLiteral("LbC"));
        v->addWidget(LbC);
        // Built in the order 1, 0, so the source combo cb[1] sits above the target cb[0].
        for (int i : {1, 0}) {
            Lab[i] = new QLabel(QStringLiteral("Ancien N°"), CadI);
            Lab[i]->setObjectName(QStringLiteral("Lab%1").arg(i));
            Lab[i]->setWordWrap(true);
            v->addWidget(Lab[i]);
            cb[i] = new QComboBox(CadI);
            cb[i]->setObjectName(QStringLiteral("cb%1").arg(i));
            // Ignored while m_charge is false, so the clears and fills in LesMatchs and Inscr do
            // not redraw the explanation at each step.
            connect(cb[i], &QComboBox::currentIndexChanged, this, [this] {
                if (m_charge)
                    garder([&] { InscrTrans(); });
            });
            v->addWidget(cb[i]);
        }
        Label3 = new QLabel(CadI);
        Label3->setObjectName(QStringLiteral("Label3"));
        Label3->setWordWrap(true);
        v->addWidget(Label3, 1);
        // Appliquer leaves the toolbar for this panel; its click reaches Modif through bt_Click
        // case 6.
        bt[6]->setParent(CadI);
        v->addWidget(bt[6]);
        CadI->setGeometry(340, 90, 460, 390);
    }

    // The match sheet.
    CadFm = panneau("CadFm");
    {
        auto* v = new QVBoxLayout(CadFm);
        auto* barre = new QHBoxLayout;
        // The sheet's own print, export, help, reload and close buttons, cases 16 to 20 of
        // bt_Click.
        for (int i = 16; i <= 20; ++i) {
            bt[i]->setParent(CadFm);
            barre->addWidget(bt[i]);
        }
        Chk = new QCheckBox(QStringLiteral("Zone de texte libre"), CadFm);
        Chk->setObjectName(QStringLiteral("Chk"));
        connect(Chk, &QCheckBox::clicked, this, [this] { garder([&] { Chk_MouseUp(); }); });
        barre->addWidget(Chk);
        barre->addStretch(1);
        v->addLayout(barre);
        GFM = new Grille(CadFm);
        GFM->setObjectName(QStringLiteral("GFM"));
        // Columns 1 and 18 are narrow margins. Rows 1 to 3 are the merged titles, rows 5 to 11 the
        // officials, row 13 the column headers, and players start at row 14.
        GFM->definirNombreColonnes(18);
        GFM->definirNombreLignes(14);
        GFM->afficherEntetesColonnes(false);
        GFM->afficherEntetesLignes(false);
        GFM->definirLargeurColonne(1, 200);
        GFM->definirLargeurColonne(2, 2600);
        GFM->definirLargeurColonne(3, 2400);
        for (int c = 4; c <= 16; ++c)
            GFM->definirLargeurColonne(c, 520);
        GFM->definirLargeurColonne(17, 1600);
        GFM->definirLargeurColonne(18, 200);
        // Captions in column 2 of rows 5 to 11; InscrFm writes the matching names into column 3.
        for (int r = 5; r <= 11; ++r)
            GFM->definirTexte(2, r, QString::fromUtf8(LabelsGFM[r - 5]));
        for (int c = 2; c <= 17; ++c)
            GFM->definirTexte(c, 13, QString::fromUtf8(EntetesGFM[c - 2]));
        GFM->definirGras(Plage::bloc(2, 1, 2, 3), true);
        GFM->definirPolice(Plage::cellule(2, 1), QString(), 14);
        GFM->definirGras(Plage::ligne(13), true);
        GFM->definirAlignement(Plage::bloc(4, 13, 16, 13), AlignementH::Centre);
        for (int r = 1; r <= 3; ++r)
            GFM->ajouterFusion(2, r, 16, 1);
        v->addWidget(GFM, 1);
    }

    // The statistics.
    CadS = panneau("CadS");
    {
        auto* v = new QVBoxLayout(CadS);
        auto* options = new QHBoxLayout;
        // Kept so placerOptionsS can push the view switch to the right of Lc, which stays in front
        // of the panel.
        m_optionsS = options;
        OpS[0] = new QRadioButton(QStringLiteral("Linéaire"), CadS);
        OpS[1] = new QRadioButton(QStringLiteral("Condensé"), CadS);
        for (int i = 0; i < 2; ++i) {
            OpS[i]->setObjectName(QStringLiteral("OpS%1").arg(i));
            connect(OpS[i], &QRadioButton::clicked, this, [this, i] { garder([&] { OpS_Click(i); }); });
            options->addWidget(OpS[i]);
        }
        OpS[0]->setChecked(true);
        options->addStretch(1);
        v->addLayout(options);
        GS = new Grille(CadS);
        GS->setObjectName(QStringLiteral("GS"));
        GS->definirNombreColonnes(ColStats::Nombre);
        // Two header rows: the titles and the totals, addressed as TitresGS and TotauxGS.
        GS->definirNombreLignesEntete(2);
        GS->definirNombreLignes(0);
        GS->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
        GS->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
        for (int c = 1; c <= ColStats::Nombre; ++c)
            GS->definirTexte(c, TitresGS, QString::fromUtf8(EntetesGS[c - 1]));
        GS->definirLargeurColonne(1, 2800);
        for (int c = 2; c <= 15; ++c)
            GS->definirLargeurColonne(c, 560);
        GS->definirLargeurColonne(ColStats::Qualite, 1100);
        GS->definirLargeurColonne(ColStats::Notes, 800);
        GS->definirLargeurColonne(ColStats::Licences, 1600);
        GS->definirLargeurColonne(ColStats::Contre, 2600);
        GS->definirLargeurColonne(ColStats::Score, 900);
        // The statistics are computed values; every cell is locked.
        GS->definirVerrouille(Plage::tout(), true);
        v->addWidget(GS, 1);
    }
}

void Evenements::brancher()
{
    // The entry grid.
    connect(G1, &Grille::celluleModifiee, this, [this](int c, int r) {
        // m_coupe is set by G1_Supprimer around its cut, so the cells the cut empties do not each
        // trigger a save; one Puter follows.
        if (!m_coupe)
            garder([&] { G1_Change(c, r); });
    });
    // In columns Qualite to Notes, with mouse entry on, a double-click does not leave an editor
    // open; values there change by Ctrl-click.
    connect(G1, &Grille::doubleClic, this, [this](int c, int) {
        if (c >= ColCompo::Qualite && c <= ColCompo::Notes && SaisieSourisActive())
            G1->quitterEdition(false);
    });
    connect(G1, &Grille::sourisRelachee, this, [this](int bouton, int shift, const QPoint& pos) {
        // Only Ctrl alone counts: Ctrl with Shift or Alt is ignored. The cell is the one under the
        // release point.
        if (shift != Touche::Ctrl)
            return;
        const QPoint cell = G1->celluleSous(pos);
        garder([&] { G1_CtrlClic(bouton, cell.x(), cell.y()); });
    });
    // A right-click on a name row from row 1 down toggles that player's captain mark on disk.
    connect(G1, &Grille::clicDroit, this, [this](int c, int r, const QPoint&) {
        if (c == ColCompo::Nom && r >= 1)
            garder([&] { G1_Capitaine(r); });
    });
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        // Shift+Ctrl goes to the grid shortcuts with preference set 26, and the code is zeroed so
        // the grid does not also act on the key.
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *G1, 26);
            code = 0;
        } else if (code == Touche::Suppr && shift == 0 && !G1->enEdition()) {
            code = 0;
            garder([&] { G1_Supprimer(); });
        }
    });
    // A sort reorders whole rows, and the new order is saved at once through Puter.
    connect(G1, &Grille::triEffectue, this, [this](int, bool) { garder([&] { Puter(); }); });
    // Only drags from the squad list are followed. The active cell tracks the pointer in the name
    // column, so the drop fills rows from there.
    connect(G1, &Grille::glisserAuDessus, this, [this](QWidget* source, const QPoint& pos, int) {
        if (source != l)
            return;
        const QPoint cell = G1->celluleSous(pos);
        if (cell.x() == ColCompo::Nom && cell.y() >= 1)
            G1->definirCelluleActive(ColCompo::Nom, cell.y());
    });
    connect(G1, &Grille::deposer, this, [this](QWidget* source, const QPoint&) {
        if (source == l)
            garder([&] { DeposerJoueurs(); });
    });
    // Widths by column: counters up to Csc get 3000, those up to CR 2000, MJ 3800, and the rest
    // keep the width they are given.
    connect(G1, &Grille::bulleDemandee, this, [](int c, int r, QString& texte, int& largeur, bool& afficher) {
        if (c < 1 || c > ColCompo::Nombre)
            return;
        texte = QString::fromUtf8(DescriptionsG1[c - 1]);
        if (c == ColCompo::Nom) {
            texte += CRLF + CRLF + QStringLiteral("Clic Droit sur un nom = définir le capitaine ");
            largeur = 3800;
        } else if (c == ColCompo::Qualite && r > 0) {
            texte += CRLF + QStringLiteral("Ctrl + Clic  = Modifier.") + CRLF + QStringLiteral("(T devient R et R devient T)");
            largeur = 3600;
        } else if (ColCompo::EstCompteur(c) && r > 0) {
            texte += CRLF + CRLF + QStringLiteral("Ctrl + Clic Gauche = +1") + CRLF + QStringLiteral("Ctrl + Clic Droit = -1");
            largeur = c <= ColCompo::Csc ? 3000 : c <= ColCompo::CR ? 2000 : c == ColCompo::MJ ? 3800 : largeur;
        }
        afficher = true;
    });

    // The match list: a new active row shows its match.
    connect(Gm->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_charge)
            return;
        const int r = Gm->ligneActive();
        if (r >= 1 && r <= Matchs.size())
            garder([&] { InscrGJ(r); Inscr(r); });
    });

    // The coach.
    connect(Gj, &Grille::celluleModifiee, this, [this](int c, int r) { garder([&] { Gj_Change(c, r); }); });
    // While ChronoCharge is set, every cell's tip says the list is inactive, matching the lock
    // Form_Load puts on the coach cell.
    connect(Gj, &Grille::bulleDemandee, this, [](int c, int r, QString& texte, int& largeur, bool& afficher) {
        largeur = 3000;
        afficher = true;
        if (ChronoCharge)
            texte = QStringLiteral("Cette liste déroulante est inactive") + CRLF
                    + QStringLiteral("lorsque le chronomètre est lancé ou visible. ");
        else if (c == 2 && r == 1)
            texte = QStringLiteral("Vous pouvez choisir, inscrire ou modifier le nom du responsable pour ce match.  ");
        else if (c == 1 && r == 1)
            texte = QStringLiteral("Le nom du responsable du match peut être défini ci-contre à droite. ");
        else if (c == 2 && r >= 3)
            texte = QStringLiteral("Information saisie par ailleurs. ");
        else
            texte.clear();
    });

    // The statistics and the sheet.
    connect(GS, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        // Same key rules as G1 with preference set 27, but Suppr cuts without any save: the
        // statistics are not written back.
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *GS, 27);
            code = 0;
        } else if (code == Touche::Suppr && !GS->enEdition()) {
            code = 0;
            GS->couper();
        }
    });
    connect(GS, &Grille::colonneRedimensionnee, this, [this](int) { centrerGS(); });
    // Column Notes gets a text that depends on the view. Columns past Qualite get the red-total
    // note, and columns past 10 get a 4500 width.
    connect(GS, &Grille::bulleDemandee, this, [this](int c, int, QString& texte, int& largeur, bool& afficher) {
        if (c < 1 || c > ColStats::Nombre)
            return;
        texte = QString::fromUtf8(NotesGS[c - 1]);
        if (c == ColStats::Notes)
            texte = OpS[0]->isChecked() ? QStringLiteral("Notes  (en rouge, la moyenne générale)  ")
                                        : QStringLiteral("Moyenne des notes obtenues.  ");
        else if (c > ColStats::Qualite)
            texte += CRLF + QStringLiteral("(En rouge, le total)");
        if (c > 10)
            largeur = 4500;
        afficher = true;
    });
    connect(GFM, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        // The match sheet's keys, with preference set 31; a cut here only touches the sheet.
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *GFM, 31);
            code = 0;
        } else if (code == Touche::Suppr && !GFM->enEdition()) {
            code = 0;
            GFM->couper();
        }
    });
}

// ---- Opening -------------------------------------------------------------------------

void Evenements::Form_Load()
{
    // Each opening starts with the left column shown, whatever the previous opening left.
    VueTotale = false;
    G1->definirNombreLignes(NbLignes);

    // The totals row of the statistics.
    for (int c = 2; c <= 15; ++c) {
        FormatCellule f;
        f.genre = c == ColStats::Qualite ? GenreCellule::Texte : GenreCellule::Nombre;
        if (c != ColStats::Qualite)
            f.decimales = c == ColStats::Notes ? 2 : 0;
        f.alignement = c == ColStats::Qualite ? AlignementH::Centre : AlignementH::Droite;
        f.alignementV = AlignementV::Centre;
        f.couleurFond = CouleurRVB(255, 255, 192);
        f.couleurTexte = c == ColStats::Qualite ? CouleurRVB(0, 0, 128) : Rouge;
        if (c == ColStats::Qualite) {
            f.police = QStringLiteral("Times");
            f.taille = 8;
        }
        GS->appliquerFormat(Plage::cellule(c, TotauxGS), f);
    }
    GS->definirGras(Plage::ligne(TitresGS), false);
    GS->definirHauteurLigne(TotauxGS, 400);

    // Remembered so terminer can put GroupeCourant back and reopen that group when the window
    // closes.
    PhaseAvantOuverture = GroupeCourant;
    garder([] { OuvrirGroupe(0); });

    // Marks the current state as read before the teams are listed, so later refreshes react only
    // to saves made after this point.
    m_vues.aJour();
    garder([&] {
        // Each item carries the team's number, which rafraichir uses to keep the same team after a
        // rename.
        for (const EquipeDesGroupes& e : EquipesDesGroupes())
            Lc->addItem(e.nom, static_cast<int>(e.numero));
    });

    // Handlers are enabled from here. ChoisirEquipe then chooses the team and, through Lc_Click,
    // its first match.
    m_charge = true;
    garder([&] { ChoisirEquipe(); });

    // The match selected in the match grid, when it is one of the team's.
    if (EquipesDuMatch.size() >= 2) {
        const QString a = SansBlancsFinaux(EquipesDuMatch[0]).toUpper();
        const QString b = SansBlancsFinaux(EquipesDuMatch[1]).toUpper();
        for (int r = 1; r <= Matchs.size(); ++r)
            if (Matchs[r - 1].equipeA.toUpper() == a && Matchs[r - 1].equipeB.toUpper() == b) {
                ChoisirMatch(r);
                break;
            }
    }

    // While the chrono is loaded, the coach cell cannot be typed into (see the Gj tip).
    Gj->definirVerrouille(Plage::cellule(2, 1), ChronoCharge);
    garder([&] { Entraineurs(); });
    Bloq->setVisible(CompetitionVerrouillee);
    // The toolbar starts in the entry view.
    voir(false);
}

void Evenements::ChoisirEquipe()
{
    // Looks for the current team name ignoring blanks and case. When it is absent the first team
    // is taken; with an empty list nothing is chosen.
    const QString cherche = SansBlancsAutour(NomEquipeCourante).toUpper();
    int trouve = -1;
    for (int i = 0; i < Lc->count(); ++i)
        if (SansBlancsFinaux(Lc->itemText(i)).toUpper() == cherche) {
            trouve = i;
            break;
        }
    if (trouve < 0) {
        if (Lc->count() == 0)
            return;
        trouve = 0;
    }
    Lc->setCurrentIndex(trouve);
    // Called directly because setCurrentIndex does not emit activated.
    Lc_Click();
}

void Evenements::Lc_Click()
{
    // The order matters: coach choices, then ChercherEquipe, which may rewrite the name it is
    // given and whose result becomes the current name. Then come the squad list, the matches and
    // the first match.
    NomEquipeCourante = SansBlancsFinaux(Lc->currentText());
    garder([&] { Entraineurs(); });
    QString nom = NomEquipeCourante;
    ChercherEquipe(nom);
    NomEquipeCourante = nom;
    ListerJoueursEquipe();
    LesMatchs();
    ChoisirMatch(1);
    CadICaption->setText(QStringLiteral("Concerne ") + Lc->currentText());
    // Statistics are recomputed only while their panel is shown; opening the panel computes them
    // anyway.
    if (CadS->isVisible()) {
        stats();
        if (OpS[1]->isChecked())
            totalite();
    }
    G1->definirPremiereLigne(1);
}

void Evenements::ChoisirMatch(int r)
{
    // A row outside the match list clears G1 and the coach through Inscr(0).
    if (r < 1 || r > Matchs.size()) {
        Inscr(0);
        return;
    }
    const bool charge = m_charge;
    // Handlers are off while the active row moves, so the row-change handler does not load the
    // line-up a second time.
    m_charge = false;
    Gm->definirCelluleActive(1, r);
    m_charge = charge;
    InscrGJ(r);
    Inscr(r);
}

void Evenements::Entraineurs()
{
    const QString t = SansBlancsFinaux(Lc->currentText()).toUpper();
    if (t.isEmpty())
        return;
    QStringList noms;
    RegistreClubs registre;
    const qint64 n = registre.nombre();
    // Club cards are read in order until one lists the team in its EquipesCherchees slots. That
    // card's non-empty staff names become the choices. A card naming the team with no staff leaves
    // the list empty, so the search goes on. Example: card 3 names the team in slot 2 and has two
    // filled staff entries; the list gets those two names and card 4 is never read.
    for (qint64 r = 1; r <= n && noms.isEmpty(); ++r) {
        const FicheClub fiche = registre.lire(r);
        for (int j = 0; j < FicheClub::EquipesCherchees; ++j) {
            if (SansBlancsFinaux(fiche.EquipesEngagees[j]).toUpper() != t)
                continue;
            for (const QString& e : fiche.Encadrement)
                if (!SansBlancsFinaux(e).isEmpty())
                    noms << SansBlancsFinaux(e);
            break;
        }
    }
    // A team no card names offers no choice (not the previous team's staff).
    Gj->definirListe(Plage::cellule(2, 1), noms);
}

void Evenements::ListerJoueursEquipe()
{
    // Without a team number or name, the combo is cleared and the user is told, instead of listing
    // some other team's players.
    if (NumeroEquipeCourante < 1 || SansBlancsFinaux(NomEquipeCourante).isEmpty()) {
        Lc->setCurrentIndex(-1);
        MsgBox(QStringLiteral("Impossible d'afficher les buteurs, pas d'équipe sélectionnée"), Icone::Critique,
               Boutons::Ok, QStringLiteral("Tournoi"));
        return;
    }
    remplirListeJoueurs({});
}

void Evenements::remplirListeJoueurs(const QStringList& choisis)
{
    JoueursEquipe j;
    // Reads this team's record. Empty slots are skipped, and each item remembers its slot from 1,
    // so DeposerJoueurs fetches the licence from the same slot. Example: the fifth slot, index 4,
    // gets data 5 and later reads j2.Licence[4].
    Fichiers::Lire(NumeroFichier::JoueursButeurs, NumeroEquipeCourante, j);
    l->clear();
    for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i) {
        const QString nom = SansBlancsFinaux(j.Joueur[i]);
        if (nom.isEmpty())
            continue;
        auto* item = new QListWidgetItem(nom, l);
        item->setData(Qt::UserRole, i + 1);
        item->setSelected(choisis.contains(nom));
    }
}

void Evenements::relisterJoueurs()
{
    // The players selected, by their names: the squads window may have
    // moved them to other slots.
    QStringList choisis;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            choisis.append(l->item(i)->text());
    // The selection is read first, even when the list is not refilled.
    if (NumeroEquipeCourante < 1)
        return;
    remplirListeJoueurs(choisis);
}

void Evenements::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // A refresh on activation, then a second on the next event-loop pass to catch the save another
    // window makes as it loses the key.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        rafraichirSiNouvelles();
        // The cell another window was typing is taken as that window loses
        // the key, just after this one became active.
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow())
                rafraichirSiNouvelles();
        });
    }
}

void Evenements::rafraichirSiNouvelles()
{
    // Nothing runs before Form_Load finishes or after terminer, so a closing window does not read
    // files again.
    if (m_charge && !m_termine && m_vues.nouvelles())
        garder([this] { rafraichir(); });
}

void Evenements::rafraichir()
{
    // The four flags are taken before aJour clears them; everything below works from these copies.
    const bool equipes = m_vues.nouvelles(Donnees::Equipes);
    const bool matchs = m_vues.nouvelles(Donnees::Matchs);
    const bool joueurs = m_vues.nouvelles(Donnees::Joueurs);
    const bool compositions = m_vues.nouvelles(Donnees::Compositions);
    m_vues.aJour();
    // The copy panel keeps the matches chosen in it (showing a line-up
    // again chooses its match as the source).
    const int source = cb[1]->currentIndex(), cible = cb[0]->currentIndex();

    // The team list: the team shown found by its number. The standings
    // rewrite the team files whenever they compute: a list that says the
    // same is left as it is.
    bool equipeChangee = false;
    if (equipes) {
        const int numero = Lc->currentIndex() >= 0 ? Lc->currentData().toInt() : 0;
        const QString avant = Lc->currentText();
        const QVector<EquipeDesGroupes> liste = EquipesDesGroupes();
        bool pareille = liste.size() == Lc->count();
        for (int i = 0; pareille && i < liste.size(); ++i)
            pareille = Lc->itemText(i) == liste[i].nom && Lc->itemData(i).toInt() == liste[i].numero;
        if (!pareille) {
            const QSignalBlocker b(Lc);
            Lc->clear();
            int choisie = -1;
            for (int i = 0; i < liste.size(); ++i) {
                Lc->addItem(liste[i].nom, static_cast<int>(liste[i].numero));
                // The team is found by its number first, so a renamed team stays selected. Failing
                // that, the same name is kept; failing both, no team is selected.
                if (numero >= 1 && liste[i].numero == numero)
                    choisie = i;
            }
            if (choisie < 0)
                choisie = Lc->findText(avant);
            Lc->setCurrentIndex(choisie);
            // A rename alone changes the visible text, so it counts as a change and the name,
            // coach list and panel caption follow.
            equipeChangee = Lc->currentText() != avant;
        }
    }
    if (equipeChangee) {
        NomEquipeCourante = SansBlancsFinaux(Lc->currentText());
        garder([&] { Entraineurs(); });
        CadICaption->setText(QStringLiteral("Concerne ") + Lc->currentText());
    }
    if (Lc->currentIndex() >= 0)
        NumeroEquipeCourante = static_cast<qint16>(Lc->currentData().toInt());

    // The matches, the match shown kept; the line-up shown again in place.
    const int r = Gm->ligneActive();
    if (equipeChangee || matchs) {
        const MatchEquipe avant = r >= 1 && r <= Matchs.size() ? Matchs[r - 1] : MatchEquipe{};
        LesMatchs();
        int ligne = 0;
        // The match shown is found again by phase and match number. Failing that, the old row is
        // clamped to the new count (row 5 with 3 matches becomes row 3); with no matches the grid
        // clears.
        for (int k = 1; k <= Matchs.size() && ligne == 0; ++k)
            if (Matchs[k - 1].phase == avant.phase && Matchs[k - 1].match == avant.match)
                ligne = k;
        if (ligne == 0)
            ligne = std::min(r, static_cast<int>(Matchs.size()));
        if (ligne >= 1) {
            const bool charge = m_charge;
            m_charge = false;
            Gm->definirCelluleActive(1, ligne);
            m_charge = charge;
            InscrGJ(ligne);
        }
        reafficher(ligne);
    } else if (compositions && r >= 1 && r <= Matchs.size()) {
        reafficher(r);
    }
    // Inscr moves the source combo to the match it loads, so the user's two choices are restored
    // with handlers off, followed by one explanation redraw.
    if (!equipeChangee && !matchs) {
        const bool charge = m_charge;
        m_charge = false;
        cb[1]->setCurrentIndex(source);
        cb[0]->setCurrentIndex(cible);
        m_charge = charge;
        InscrTrans();
    }
    // The squad list is rebuilt when players or the team changed, keeping the selected names.
    if (joueurs || equipeChangee)
        relisterJoueurs();
    if (CadS->isVisible() && (compositions || matchs || equipeChangee)) {
        stats();
        if (OpS[1]->isChecked())
            totalite();
    }
    if (CadFm->isVisible() && (compositions || matchs || equipeChangee))
        InscrFm();
}

void Evenements::voir(bool statistiques)
{
    // Filter, hide and merge buttons work on GS only; the squad and copy panels work on line-ups,
    // and only while the competition is unlocked.
    for (int i : {1, 9, 10, 11, 12})
        bt[i]->setEnabled(statistiques);
    for (int i : {4, 7})
        bt[i]->setEnabled(!statistiques && !CompetitionVerrouillee);
    bt[13]->setEnabled(!CompetitionVerrouillee);
    // The screens of other parts of the program, while they are not there.
    bt[3]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    bt[17]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    bt[14]->setEnabled(EcranInstalle(QStringLiteral("Effectifs")));
    bt[21]->setEnabled(EcranInstalle(QStringLiteral("FMat")));
}

// ---- The match list and the line-up files ------------------------------------------------

void Evenements::LesMatchs()
{
    const bool charge = m_charge;
    // Handlers are off during the clears and fills, so emptying the combos and Gm does not load a
    // line-up or redraw the explanation at each item.
    m_charge = false;
    for (QComboBox* c : cb)
        c->clear();
    Matchs.clear();
    const QString equipe = SansBlancsFinaux(Lc->currentText());
    // With no team, the match list is emptied and Matchs stays cleared.
    if (equipe.isEmpty()) {
        Gm->definirNombreLignes(0);
        m_charge = charge;
        return;
    }
    Matchs = MatchsDeLEquipe(equipe);
    {
        SuspensionAffichage pause(*Gm);
        Gm->definirTexte(1, 0, QStringLiteral("Matchs trouvés pour ") + Lc->currentText());
        AjusterHauteurEntetes(*Gm);
        Gm->definirNombreLignes(0);
        Gm->definirNombreLignes(Matchs.size());
        for (int r = 1; r <= Matchs.size(); ++r) {
            const MatchEquipe& m = Matchs[r - 1];
            Gm->definirTexte(1, r, m.equipeA);
            Gm->definirTexte(2, r, m.equipeB);
            Gm->definirTexte(3, r, QString::number(m.phase));
            Gm->definirTexte(4, r, QString::number(m.match));
            // m.cote is the column holding this team, marked red and bold.
            Gm->definirCouleurTexte(Plage::cellule(m.cote, r), Rouge);
            Gm->definirGras(Plage::cellule(m.cote, r), true);
            // Both combos get the same labels in Matchs order, so a combo index plus one is a
            // match row (Modif and Inscr rely on this).
            for (QComboBox* c : cb)
                c->addItem(m.libelle());
        }
    }
    if (cb[0]->count() > 0)
        cb[0]->setCurrentIndex(0);
    m_charge = charge;
}

void Evenements::afficherTable(const TableComposition& t)
{
    for (int r = 1; r <= NbLignes; ++r) {
        const LigneComposition& ligne = t.lignes[r - 1];
        for (int c = 1; c <= ColCompo::Nombre; ++c)
            G1->definirTexte(c, r, ligne[c]);
        // The name cell's tag holds the captain mark as "1" or "0"; lireTable and InscrFm read it
        // back from there.
        G1->definirTag(ColCompo::Nom, r, ligne.capitaine ? QStringLiteral("1") : QStringLiteral("0"));
        G1->definirCouleurTexte(Plage::cellule(ColCompo::Nom, r), ligne.capitaine ? Rouge : Noir);
        // Any quality other than R, an empty one included, is shown in blue.
        G1->definirCouleurTexte(Plage::cellule(ColCompo::Qualite, r),
                                ligne[ColCompo::Qualite] == QLatin1String("R") ? Gris : Bleu);
    }
    Gj->definirTexte(2, 1, t.entraineur);
}

TableComposition Evenements::lireTable() const
{
    TableComposition t;
    for (int r = 1; r <= NbLignes; ++r) {
        LigneComposition& ligne = t.lignes[r - 1];
        for (int c = 1; c <= ColCompo::Nombre; ++c)
            ligne[c] = G1->texte(c, r);
        // Only the tag "1" counts as captain; any other tag reads as no captain.
        ligne.capitaine = G1->tag(ColCompo::Nom, r) == QLatin1String("1");
    }
    t.entraineur = Gj->texte(2, 1);
    return t;
}

void Evenements::Inscr(int n)
{
    // Zeroed first, so if the load below stops early, Puter rereads the base from disk instead of
    // using a stale one.
    m_numeroLu = 0;
    SuspensionAffichage pause(*G1);
    G1->effacerTextes(Plage::bloc(1, 1, ColCompo::Nombre, NbLignes));
    // Every row loses its captain mark before a load, so an empty line-up shows no red name.
    for (int r = 1; r <= NbLignes; ++r)
        G1->definirTag(ColCompo::Nom, r, QStringLiteral("0"));
    G1->definirCouleurTexte(Plage::colonne(ColCompo::Nom), Noir);
    Gj->definirTexte(2, 1, QString());
    if (n < 1 || cb[0]->count() == 0)
        return;
    {
        const bool charge = m_charge;
        m_charge = false;
        // The match shown becomes the copy panel's source, set with handlers off; InscrTrans then
        // redraws once.
        cb[1]->setCurrentIndex(n - 1);
        m_charge = charge;
    }
    InscrTrans();
    const QString equipe = SansBlancsFinaux(Lc->currentText());
    if (equipe.isEmpty() || !OuvrirCompositions(equipe))
        return;
    afficherTable(ChargerComposition(n));
    // The grid as loaded, read back through lireTable, is the base Puter diffs against; m_numeroLu
    // says which match it belongs to.
    m_compositionLue = lireTable();
    m_numeroLu = n;
}

void Evenements::Puter()
{
    const int n = Gm->ligneActive();
    // When changes are not allowed, the grid shows the disk again, undoing what was typed.
    if (!AutoriserModification()) {
        reafficher(n >= 1 && n <= Matchs.size() ? n : 0);
        return;
    }
    if (n < 1 || n > Matchs.size())
        return;
    try {
        if (!OuvrirCompositions(SansBlancsFinaux(Lc->currentText())))
            return;
        // Only the cells changed since the line-up was read, into the
        // records as the disk holds them now.
        const TableComposition t = lireTable();
        // The stored base serves only when it belongs to this match; otherwise the disk's record
        // serves as the base.
        const TableComposition lue = m_numeroLu == n ? m_compositionLue : ChargerComposition(n);
        TableComposition disque;
        {
            // The guard on m_vues spans only the write and ends before the comparison and any
            // redisplay.
            EcrituresPropres garde(m_vues);
            disque = EnregistrerComposition(n, lue, t);
        }
        // When the merged record equals the grid, the grid becomes the new base. Otherwise another
        // window's cells were merged in and the grid reloads to show them.
        if (MemeComposition(disque, t))
            m_compositionLue = t;
        else
            reafficher(n);   // the disk holds more than the grid showed
    } catch (const std::exception& e) {
        echecEnregistrement(e, n);
    }
}

void Evenements::reafficher(int n)
{
    // Inscr runs inside G1's remplirSurPlace rather than directly.
    G1->remplirSurPlace([&] { Inscr(n); });
}

// A save that failed: the box names the file and the cause, then the grid
// and the coach show what the files hold, whatever reached the disk.
void Evenements::echecEnregistrement(const std::exception& e, int n)
{
    MsgErreur(Situation, e);
    // The redisplay runs through garder, so a failure while rereading is reported too.
    garder([&] { reafficher(n >= 1 && n <= Matchs.size() ? n : 0); });
}

void Evenements::InscrGJ(int r)
{
    // Rows 2 to 8 are cleared; the coach in row 1 is written back to itself and stays.
    for (int k = 1; k <= 8; ++k)
        Gj->definirTexte(2, k, k == 1 ? Gj->texte(2, 1) : QString());
    Gj->definirCouleurFond(Plage::cellule(1, 2), CouleurRVB(231, 243, 248));
    if (r < 1 || r > Matchs.size())
        return;
    const int p = Matchs[r - 1].phase;
    const int m = Matchs[r - 1].match;
    // Phase and match numbers must both be at least 1 before the group file is opened and the
    // match record read.
    if (p < 1 || m < 1)
        return;
    // Opens the phase's group file, from which record m is then read.
    OuvrirPhase(p);
    FicheMatch f;
    Fichiers::Lire(NumeroFichier::Groupe, m, f);
    Lb[0]->setText(TexteUtile(f.EquipeA) + QStringLiteral("  ") + TexteUtile(f.ScoreFinalA) + QStringLiteral(" - ")
                   + TexteUtile(f.ScoreFinalB) + QStringLiteral("  ") + TexteUtile(f.EquipeB));
    QString date = DateEnLettres(TexteUtile(f.DateMatch()), true);
    if (!TexteUtile(f.Horaire).isEmpty())
        date += QStringLiteral("   (Match à ") + TexteUtile(f.Horaire) + QStringLiteral(")");
    Lb[1]->setText(date);
    Gj->definirTexte(2, 3, TexteUtile(f.Delegue()));
    Gj->definirTexte(2, 4, TexteUtile(f.Arbitre));
    for (int k = 1; k <= 3; ++k)
        Gj->definirTexte(2, 4 + k, TexteUtile(f.Assesseur(k)));
    Gj->definirTexte(2, 8, TexteUtile(f.Terrain));
}

// ---- The entry grid ----------------------------------------------------------------------

void Evenements::G1_Change(int colonne, int ligne)
{
    if (ligne < 1 || ligne > NbLignes)
        return;
    // The grid has checked the value (length, range, characters): a
    // refused one never comes here and the cell keeps what is stored.
    if (colonne == ColCompo::Nom && G1->texte(ColCompo::Qualite, ligne).isEmpty()) {
        G1->definirTexte(ColCompo::Qualite, ligne, QStringLiteral("T"));
        G1->definirCouleurTexte(Plage::cellule(ColCompo::Qualite, ligne), Bleu);
    }
    Puter();
}

void Evenements::G1_CtrlClic(int bouton, int colonne, int ligne)
{
    if (colonne < 1 || ligne < 1)
        return;
    // The count goes on from what the disk holds.
    rafraichirSiNouvelles();
    G1->definirCelluleActive(colonne, ligne);
    if (colonne == ColCompo::Qualite) {
        // T becomes R; R or an empty cell becomes T. The change is saved at once.
        const bool remplacant = G1->texte(colonne, ligne) == QLatin1String("T");
        G1->definirTexte(colonne, ligne, remplacant ? QStringLiteral("R") : QStringLiteral("T"));
        G1->definirCouleurTexte(Plage::cellule(colonne, ligne), remplacant ? Gris : Bleu);
        Puter();
        return;
    }
    if (!ColCompo::EstCompteur(colonne))
        return;
    if (!SaisieSourisActive()) {
        SignalerSaisieSourisDesactivee();
        return;
    }
    // The value is rounded, then moved one step: the right button (2) subtracts, any other adds.
    // Example: 3 with a right click gives 2; an empty cell with a right click gives -1, raised to
    // 0 and shown empty. A result above 32000 is refused and the cell is left as it was.
    const double v = ArrondiPair(ValeurNumerique(G1->texte(colonne, ligne)));
    double nouveau = bouton == 2 ? v - 1 : v + 1;
    if (nouveau < 0)
        nouveau = 0;
    if (nouveau > 32000) {
        Limite32000();
        return;
    }
    G1->definirTexte(colonne, ligne, VideSiZero(static_cast<qint32>(nouveau)));
    Puter();
}

void Evenements::G1_Capitaine(int ligne)
{
    // Needs a name on the row and a valid match. When changes are refused, the line-up is simply
    // reloaded.
    if (ligne < 1 || ligne > NbLignes || G1->texte(ColCompo::Nom, ligne).isEmpty())
        return;
    const int n = Gm->ligneActive();
    if (n < 1 || n > Matchs.size())
        return;
    if (!AutoriserModification()) {
        Inscr(n);
        return;
    }
    try {
        if (!OuvrirCompositions(SansBlancsFinaux(Lc->currentText())))
            return;
        EcrituresPropres garde(m_vues);
        // The mark is toggled in the record on disk, not in the grid; the grid then reloads and
        // the active cell goes back to the name.
        BasculerCapitaine(n, ligne);
    } catch (const std::exception& e) {
        echecEnregistrement(e, n);
        return;
    }
    Inscr(n);
    G1->definirCelluleActive(ColCompo::Nom, ligne);
}

void Evenements::G1_Supprimer()
{
    const Plage p = G1->selectionOuCellule();
    // A row bound below 1 means whole columns are selected, so the range runs over every row.
    const int l1 = p.ligne1 < 1 ? 1 : p.ligne1;
    const int l2 = p.ligne2 < 1 ? NbLignes : p.ligne2;
    // The cut reaches names when the block starts at or before the name column, or when whole rows
    // are selected (column bound below 1).
    const bool noms = p.col1 < 1 || p.col1 <= ColCompo::Nom;
    // A name cut loses its captain's mark with it: the names the cut
    // reaches, on the grid's path of the user's block writes.
    if (noms)
        for (const QPoint& q : G1->cellulesEcrivables(Plage::bloc(ColCompo::Nom, l1, ColCompo::Nom, l2))) {
            G1->definirTag(ColCompo::Nom, q.y(), QStringLiteral("0"));
            G1->definirCouleurTexte(Plage::cellule(ColCompo::Nom, q.y()), Noir);
        }
    m_coupe = true;
    // m_coupe keeps the cut's cell changes from saving one by one.
    G1->couper();
    m_coupe = false;
    // What was cut is gone from the record as well.
    Puter();
}

void Evenements::DeposerJoueurs()
{
    if (NumeroEquipeCourante < 1)
        return;
    rafraichirSiNouvelles();
    JoueursEquipe2 j2;
    // Licences come from the second player file, in the slot each list item remembers.
    Fichiers::Lire(NumeroFichier::JoueursButeurs2, NumeroEquipeCourante, j2);
    // Players are placed from the active row down (row 1 when none is active), overwriting what is
    // there, in the list's order.
    int r = qMax(1, G1->ligneActive());
    int laisses = 0;
    for (int i = 0; i < l->count(); ++i) {
        QListWidgetItem* item = l->item(i);
        if (!item->isSelected())
            continue;
        // Players past the last row are counted, not placed. Example: active row NbLignes - 1 with
        // four selected fills two rows and reports 2 left.
        if (r > NbLignes) {
            ++laisses;
            continue;
        }
        const int slot = item->data(Qt::UserRole).toInt();
        G1->definirTexte(ColCompo::Nom, r, item->text());
        G1->definirTexte(ColCompo::Qualite, r, QStringLiteral("T"));
        G1->definirCouleurTexte(Plage::cellule(ColCompo::Qualite, r), Bleu);
        G1->definirTexte(ColCompo::Licences, r,
                         slot >= 1 && slot <= JoueursEquipe2::NbJoueurs ? SansBlancsFinaux(j2.Licence[slot - 1])
                                                                         : QString());
        ++r;
    }
    Puter();
    if (laisses > 0)
        MsgBox(QStringLiteral("La composition compte 60 joueurs au plus : %1 joueur(s) sélectionné(s) n'ont pas "
                              "été placés.")
                   .arg(laisses),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

void Evenements::Gj_Change(int colonne, int ligne)
{
    // Only the coach cell is typed in Gj; its value reaches disk through lireTable in Puter.
    if (colonne != 2 || ligne != 1)
        return;
    Puter();
}

// ---- The buttons -------------------------------------------------------------------------

void Evenements::bt_Click(int Index)
{
    // A command works on what the disk holds.
    rafraichirSiNouvelles();
    const bool statistiques = CadS->isVisible();
    // The grid print and config work on: GS while the statistics are shown, G1 otherwise.
    GrilleCourante = statistiques ? GS : G1;
    switch (Index) {
    case 0:
        garder([&] {
            // Lc is raised above the statistics panel, whose top overlaps it, and the switch is
            // shifted clear of it. Leaving the panel reloads the active match's officials and
            // line-up.
            CadS->setVisible(!CadS->isVisible());
            if (CadS->isVisible()) {
                CadS->raise();
                Lc->raise();
                placerOptionsS();
                bt[0]->setText(QStringLiteral("Retour"));
                voir(true);
                stats();
                if (OpS[1]->isChecked())
                    totalite();
            } else {
                bt[0]->setText(QStringLiteral("Statistiques"));
                voir(false);
                const int n = Gm->ligneActive();
                InscrGJ(n);
                Inscr(n);
            }
            centrerGS();
        });
        break;
    case 1:
        garder([&] {
            stats();
            if (OpS[1]->isChecked())
                totalite();
        });
        break;
    case 2:
        // Preference set 27 for statistics, 26 for the line-up; titles come from the match labels.
        NumPrefImpression = statistiques ? 27 : 26;
        TitreImpression1 = statistiques ? QStringLiteral("Statistiques") : Lb[0]->text();
        TitreImpression2 = Lb[1]->text();
        PiedImpression.clear();
        garder([&] { OuvrirEcran(QStringLiteral("Imprit2"), this); });
        break;
    case 3:
        (statistiques ? GS : G1)->setFocus();
        GrilleActive = statistiques ? GS : G1;
        garder([&] { OuvrirEcran(QStringLiteral("config2"), this); });
        break;
    case 4:
        // The team is chosen again first, so the squad panel lists the team in Lc.
        garder([&] {
            if (!Lc->currentText().isEmpty())
                Lc_Click();
            if (NumeroEquipeCourante <= 0 || TexteUtile(NomEquipeCourante).isEmpty()) {
                Lc->setCurrentIndex(-1);
                MsgBox(QStringLiteral("Impossible d'afficher les buteurs, pas d'équipe sélectionnée"), Icone::Critique,
                       Boutons::Ok, QStringLiteral("Tournoi"));
                return;
            }
            ListerJoueursEquipe();
            cad->setVisible(!cad->isVisible());
            cad->raise();
        });
        break;
    case 5: AfficherAide(this, statistiques ? 91 : 90); break;
    case 6: garder([&] { Modif(); }); break;
    case 7:
        garder([&] {
            CadICaption->setText(QStringLiteral("Concerne ") + Lc->currentText());
            InscrTrans();
            CadI->setVisible(!CadI->isVisible());
            CadI->raise();
        });
        break;
    case 8: garder([&] { TrierSelectionGrille(statistiques ? *GS : *G1, 2); }); break;
    case 9: garder([&] { BasculerProprieteColonne(*GS); }); break;
    case 10:
        garder([&] {
            // Filters GS on the active cell's text, then recomputes the totals over the rows still
            // visible.
            QString t = GS->texte(GS->colonneActive(), GS->ligneActive());
            FiltrerGrille(*GS, t);
            calcul();
        });
        break;
    case 11:
        garder([&] {
            const std::optional<Plage> b = GS->blocSelectionne();
            const int l1 = b ? b->ligne1 : GS->ligneActive();
            const int l2 = b ? b->ligne2 : GS->ligneActive();
            // A row bound below 1 means whole columns are selected, so every row is hidden. The
            // totals are recomputed without them.
            for (int r = qMax(1, l1); r <= qMin(l2 < 1 ? GS->nombreLignes() : l2, GS->nombreLignes()); ++r)
                GS->masquerLigne(r, true);
            calcul();
        });
        break;
    case 12:
        garder([&] {
            const std::optional<Plage> b = GS->blocSelectionne();
            const int c1 = b ? b->col1 : GS->colonneActive();
            const int c2 = b ? b->col2 : GS->colonneActive();
            // A column bound below 1 means whole rows are selected, so every column is hidden; the
            // width is refitted.
            for (int c = qMax(1, c1); c <= qMin(c2 < 1 ? ColStats::Nombre : c2, int(ColStats::Nombre)); ++c)
                GS->masquerColonne(c, true);
            centrerGS();
        });
        break;
    case 13:
        // After confirmation the squad totals are written, then the window refreshes to show the
        // squad data transfe changed.
        if (MsgBox(QuestionTransfert(), Icone::Question, Boutons::OkAnnuler, TitreProgramme) == Reponse::Ok) {
            garder([&] { transfe(); });
            rafraichirSiNouvelles();
        }
        break;
    case 14: garder([&] { OuvrirEcran(QStringLiteral("Effectifs"), this); }); break;
    case 15:
        garder([&] {
            CadFm->setVisible(!CadFm->isVisible());
            if (CadFm->isVisible()) {
                InscrFm();
                CadFm->raise();
            }
        });
        break;
    case 16:
        GrilleCourante = GFM;
        NumPrefImpression = 31;
        TitreImpression1.clear();
        TitreImpression2.clear();
        // The sheet prints with preference set 31, no titles and the legend footer.
        PiedImpression = PiedFeuille;
        garder([&] { OuvrirEcran(QStringLiteral("Imprit2"), this); });
        break;
    case 17:
        GFM->setFocus();
        GrilleActive = GFM;
        garder([&] { OuvrirEcran(QStringLiteral("config2"), this); });
        break;
    case 18: AfficherAide(this, 95); break;
    case 19: garder([&] { InscrFm(); }); break;
    case 20: CadFm->hide(); break;
    case 21: garder([&] { OuvrirEcran(QStringLiteral("FMat"), this); }); break;
    default: break;
    }
}

// ---- Copy and swap ------------------------------------------------------------------------

void Evenements::InscrTrans()
{
    // k is 0 for swap, 1 for copy; the chosen mode is red and the other grey.
    const int k = Op[1]->isChecked() ? 1 : 0;
    const int j = 1 - k;
    LbC->setText(Op[k]->text() + QStringLiteral("..."));
    for (QRadioButton* o : Op) {
        QFont f = o->font();
        f.setBold(true);
        o->setFont(f);
    }
    Op[k]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    Op[j]->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));
    const QString E = Lc->currentText();
    QString explication;
    if (k == 0) {
        explication = QStringLiteral("La composition des équipes pour les 2 matchs concernés seront permutées.");
        Lab[1]->setText(QStringLiteral("Permuter la composition de l'équipe de ") + E
                        + QStringLiteral(" du match ci dessous."));
        Lab[0]->setText(QStringLiteral("Avec celle du match ci dessous."));
    } else {
        const QString S = cb[1]->currentText();
        const QString T = cb[0]->currentText();
        explication = QStringLiteral("La composition de l'équipe du match ") + S
                      + QStringLiteral("  va être collée dans le match ") + T
                      + QStringLiteral(" et rester dans la match d'origine. (") + S + QStringLiteral(")") + CRLF + CRLF
                      + QStringLiteral("(Si une composition est déjà présente pour ") + E
                      + QStringLiteral(" dans le match ") + T + QStringLiteral(", elle sera écrasée)");
        Lab[1]->setText(QStringLiteral("Coller la composition de l'équipe de ") + E
                        + QStringLiteral(" du match ci dessous."));
        Lab[0]->setText(QStringLiteral("Dans le match ci dessous."));
    }
    // Appliquer is enabled only when the two combos name different matches; the same label in both
    // shows a red warning instead.
    if (cb[0]->currentText() != cb[1]->currentText()) {
        Label3->setText(explication);
        Label3->setStyleSheet(QStringLiteral("font-family: 'MS Sans Serif'; font-size: 8pt; color: black;"));
        Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        bt[6]->setEnabled(true);
    } else {
        bt[6]->setEnabled(false);
        Label3->setText(QStringLiteral("Veuillez choisir 2 matchs différents svp."));
        Label3->setStyleSheet(
            QStringLiteral("font-family: Arial; font-size: 14pt; font-weight: bold; color: rgb(255, 0, 0);"));
        Label3->setAlignment(Qt::AlignCenter);
    }
}

void Evenements::Modif()
{
    // Combo indices plus one are match rows (see LesMatchs); an empty combo gives 0 and nothing
    // happens.
    const int A = cb[1]->currentIndex() + 1;
    const int B = cb[0]->currentIndex() + 1;
    if (A < 1 || B < 1)
        return;
    if (MsgBox(QStringLiteral("Ok pour lancer le transfert ."), Icone::Question, Boutons::OkAnnuler, TitreProgramme)
        != Reponse::Ok)
        return;
    if (!AutoriserModification() || !OuvrirCompositions(SansBlancsFinaux(Lc->currentText())))
        return;
    ChoixTransfert choix;
    // Swap unless copy is checked; the two boxes choose names, qualities and licences and/or the
    // events.
    choix.permuter = !Op[1]->isChecked();
    choix.noms = chkTr[0]->isChecked();
    choix.evenements = chkTr[1]->isChecked();
    try {
        EcrituresPropres garde(m_vues);
        CopierCompositions(A, B, choix);
    } catch (const std::exception& e) {
        // The match shown may be one of the two: what its records hold now.
        echecEnregistrement(e, Gm->ligneActive());
        return;
    }
    // After success the source match is shown, which also sets it back as the panel's source.
    ChoisirMatch(A);
}

// ---- Transfer into the squad --------------------------------------------------------------

QString Evenements::QuestionTransfert() const
{
    // The count quoted is the number of matches listed for the team in Lc.
    return QStringLiteral("Tous les buts, les cartons, les points \"Meilleur joueur\" (MJ), \"Fair Play\" (FP), "
                          "\"Meilleur Gardien\" (MG) et \"Jonglerie\" (J) inscrits dans ce module pour les ")
           + QString::number(Matchs.size()) + QStringLiteral(" matchs joués par ") + Lc->currentText()
           + QStringLiteral("  vont être totalisés pour chaque joueur puis transférés dans le module \"Saisies "
                            "diverses\" ")
           + CRLF + CRLF + QStringLiteral("(ET, EVENTUELLEMENT, VONT REMPLACER LES CHIFFRES DEJA INSCRITS)") + CRLF
           + CRLF
           + QStringLiteral("Si vous avez saisi des n° de licences ici, ils vont également remplacer ceux inscrits "
                            "dans le module \"Saisies diverses\". ")
           + CRLF + CRLF
           + QStringLiteral("Les notes ne sont pas transférables car elles sont de type \"décimales\" et ne "
                            "concernent que la prestation des joueurs pour chaque match.")
           + CRLF + CRLF;
}

void Evenements::transfe()
{
    QString nom = Lc->currentText();
    // ChercherEquipe runs first so the number checked below is this team's.
    ChercherEquipe(nom);
    if (NumeroEquipeCourante < 1 || !AutoriserModification())
        return;
    if (!OuvrirCompositions(SansBlancsFinaux(Lc->currentText())))
        return;
    // The squad written is news to every window showing it, this one's
    // squad list too: it is listed again after.
    const QString refus = TransfererCompositions(NumeroEquipeCourante, Matchs.size());
    if (!refus.isEmpty())
        MsgBox(refus, Icone::Critique, Boutons::Ok, TitreProgramme);
}

// ---- The match sheet ----------------------------------------------------------------------

void Evenements::InscrFm()
{
    SuspensionAffichage pause(*GFM);
    // Player rows from 14 down are cleared before the sheet is rebuilt.
    if (GFM->nombreLignes() >= 14)
        GFM->effacer(Plage::bloc(1, 14, GFM->nombreColonnes(), GFM->nombreLignes()));
    GFM->definirTexte(2, 1, QStringLiteral("Feuille de match de ") + Lc->currentText());
    GFM->definirTexte(2, 2, Lb[1]->text());
    GFM->definirTexte(2, 3, Lb[0]->text());

    // The officials of the match selected, read again: another match may
    // have been read since (statistics, transfer).
    QStringList officiels(7);
    // The coach comes from Gj; the six other entries are read again from the match record.
    officiels[0] = Gj->texte(2, 1);
    const int r = Gm->ligneActive();
    if (r >= 1 && r <= Matchs.size() && Matchs[r - 1].phase > 0 && Matchs[r - 1].match > 0) {
        OuvrirPhase(Matchs[r - 1].phase);
        FicheMatch f;
        Fichiers::Lire(NumeroFichier::Groupe, Matchs[r - 1].match, f);
        officiels[1] = TexteUtile(f.Delegue());
        officiels[2] = TexteUtile(f.Arbitre);
        for (int k = 1; k <= 3; ++k)
            officiels[2 + k] = TexteUtile(f.Assesseur(k));
        officiels[6] = TexteUtile(f.Terrain);
    }
    for (int k = 0; k < 7; ++k)
        GFM->definirTexte(3, 5 + k, officiels[k]);

    // Room for every row up to the last filled one. Rows without a name are skipped, so the sheet
    // has no gaps. Example: names on rows 1, 2 and 4 fill sheet rows 14 to 16, and the count is
    // cut to 17.
    GFM->definirNombreLignes(13 + G1->derniereLigneRemplie());
    int ligne = 13;
    for (int i = 1; i <= G1->derniereLigneRemplie(); ++i) {
        if (G1->texte(ColCompo::Nom, i).isEmpty())
            continue;
        ++ligne;
        GFM->definirTexte(2, ligne, G1->texte(ColCompo::Nom, i));
        GFM->definirCouleurTexte(Plage::cellule(2, ligne),
                                 G1->tag(ColCompo::Nom, i) == QLatin1String("1") ? Rouge : Noir);
        const QString q = G1->texte(ColCompo::Qualite, i);
        GFM->definirTexte(4, ligne, q);
        GFM->definirCouleurTexte(Plage::cellule(4, ligne), q == QLatin1String("R") ? Gris : Bleu);
        // ColCompo columns from Sorties to Licences land two columns right, at c + 2.
        for (int c = ColCompo::Sorties; c <= ColCompo::Licences; ++c)
            GFM->definirTexte(c + 2, ligne, G1->texte(c, i));
    }
    // One spare row under the last player carries the closing border.
    GFM->definirNombreLignes(ligne + 1);
    GFM->definirAlignement(Plage::bloc(4, 14, 16, GFM->nombreLignes()), AlignementH::Centre);

    const int derniereCol = GFM->nombreColonnes();
    const int derniereLigne = GFM->nombreLignes();
    GFM->definirBordure(Plage::bloc(2, 5, 6, 11), CoteBordure::Haut, Bleu, 11);
    GFM->definirBordure(Plage::bloc(3, 5, 3, 11), CoteBordure::Gauche, Bleu, 11);
    GFM->definirBordure(Plage::bloc(2, 5, 6, 11), CoteBordure::Contour, Bleu, 1);
    // The inner horizontal lines start at row 15, so with a single player there are none.
    if (derniereLigne - 1 >= 15)
        GFM->definirBordure(Plage::bloc(2, 15, derniereCol - 1, derniereLigne - 1), CoteBordure::Haut, GrisClair, 11);
    GFM->definirBordure(Plage::bloc(4, 13, derniereCol - 1, derniereLigne - 1), CoteBordure::Gauche, GrisClair, 11);
    GFM->definirBordure(Plage::bloc(2, 13, derniereCol - 1, derniereLigne - 1), CoteBordure::Contour, Bleu, 1);
}

void Evenements::Chk_MouseUp()
{
    // Checking opens the free text zone, columns 8 to 16 of rows 5 to 11, in edit mode from its
    // first cell.
    if (Chk->isChecked()) {
        GFM->definirBordure(Plage::bloc(8, 5, 16, 11), CoteBordure::Contour, GrisClair, 11);
        GFM->definirCelluleActive(8, 5);
        GFM->setFocus();
        GFM->definirPremiereLigne(1);
        GFM->definirModeEdition(true);
        return;
    }
    // Unchecking with text in the zone asks first. Cancel keeps the box checked; Ok erases columns
    // 8 to 13 of those rows.
    if (!GFM->texte(8, 5).isEmpty()) {
        if (MsgBox(QStringLiteral("Attention, le texte inscrit va être effacé."), Icone::Exclamation,
                   Boutons::OkAnnuler, TitreProgramme)
            != Reponse::Ok) {
            Chk->setChecked(true);
            return;
        }
        GFM->effacerTextes(Plage::bloc(8, 5, 13, 11));
    }
    GFM->definirBordure(Plage::bloc(8, 5, 16, 11), CoteBordure::Contour, GrisClair, 0);
}

// ---- Statistics -------------------------------------------------------------------------

void Evenements::remplirStatistiques(const QVector<LigneStatistique>& lignes, bool condense)
{
    SuspensionAffichage pause(*GS);
    GS->supprimerToutesFusions();
    GS->definirNombreLignes(0);
    GS->definirNombreLignes(lignes.size());
    for (int c = 1; c <= ColStats::Nombre; ++c)
        GS->masquerColonne(c, false);
    // Nb shows only in the condensed view; Licences to Score show only in the linear one.
    GS->masquerColonne(ColStats::Nb, !condense);
    for (int c = ColStats::Licences; c <= ColStats::Score; ++c)
        GS->masquerColonne(c, condense);
    for (int r = 1; r <= lignes.size(); ++r) {
        const LigneStatistique& l = lignes[r - 1];
        for (int c = 1; c <= ColStats::Nombre; ++c)
            GS->definirTexte(c, r, l[c]);
        GS->definirCouleurTexte(Plage::cellule(ColStats::Nom, r), l.capitaine ? Rouge : Noir);
        GS->definirCouleurTexte(Plage::cellule(ColStats::Qualite, r), condense || l.titulaire ? Bleu : Gris);
    }
    GS->definirAlignement(Plage::colonnes(ColStats::Nb, ColStats::J), AlignementH::Centre);
    for (int c : {int(ColStats::Contre), int(ColStats::Resultat), int(ColStats::Score)})
        GS->definirFusionColonne(c, condense ? 0 : 1);
    if (condense)
        GS->definirHauteurLigne(-1, 350);
    // Remembered so totalite knows whether GS still holds the per-match rows.
    m_statsCondensees = condense;
    calcul();
    centrerGS();
}

void Evenements::stats()
{
    remplirStatistiques(StatistiquesLineaires(Lc->currentText(), Matchs), false);
}

void Evenements::totalite()
{
    // The condensed view is made from the per-match rows: when the grid
    // shows the condensed view already, they are read again first.
    if (m_statsCondensees)
        stats();
    QVector<LigneStatistique> lignes;
    // Every row is read, hidden ones included, as the input of the condensed view.
    for (int r = 1; r <= GS->nombreLignes(); ++r) {
        LigneStatistique l;
        for (int c = 1; c <= ColStats::Nombre; ++c)
            l[c] = GS->texte(c, r);
        lignes.append(l);
    }
    remplirStatistiques(StatistiquesCondensees(lignes), true);
}

void Evenements::calcul()
{
    QVector<LigneStatistique> visibles;
    // Totals count only visible rows, so hiding or filtering rows changes them.
    for (int r = 1; r <= GS->nombreLignes(); ++r) {
        if (GS->ligneMasquee(r))
            continue;
        LigneStatistique l;
        for (int c = 1; c <= ColStats::Nombre; ++c)
            l[c] = GS->texte(c, r);
        visibles.append(l);
    }
    const std::array<QString, ColStats::Nombre> totaux = TotauxStatistiques(visibles);
    for (int c = 2; c <= 15; ++c)
        GS->definirTexte(c, TotauxGS, totaux[c - 1]);
    // In the condensed view, the Qualite and Notes titles are merged over both header rows;
    // otherwise each merge is removed.
    for (int c : {int(ColStats::Qualite), int(ColStats::Notes)}) {
        GS->supprimerFusion(c, TitresGS);
        if (OpS[1]->isChecked())
            GS->ajouterFusion(c, TitresGS, 1, 2);
    }
}

// The chosen view is bold and red, the other plain and grey, before the grid is refilled in that
// view.
void Evenements::OpS_Click(int Index)
{
    QFont gras = OpS[Index]->font();
    gras.setBold(true);
    OpS[Index]->setFont(gras);
    OpS[Index]->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    QFont maigre = OpS[1 - Index]->font();
    maigre.setBold(false);
    OpS[1 - Index]->setFont(maigre);
    OpS[1 - Index]->setStyleSheet(QStringLiteral("color: rgb(99, 103, 92);"));
    if (Index == 1)
        totalite();
    else
        stats();
}

void Evenements::centrerGS()
{
    // The panel may be hidden: the row headers count for the width they ask for.
    int largeur = GS->entetesLignesVisibles() ? GS->verticalHeader()->sizeHint().width() : 0;
    for (int c = 1; c <= ColStats::Nombre; ++c)
        if (!GS->colonneMasquee(c))
            largeur += GS->enPixels(GS->largeurColonne(c));
    largeur += 2 * GS->frameWidth() + 20;
    // Width of the row headers, the visible columns, the frames and 20 pixels, capped at the
    // panel's width less 20 but never below 200.
    GS->setMaximumWidth(qMin(largeur, qMax(200, CadS->width() - 20)));
}

// ---- Keys, layout, closing -----------------------------------------------------------------

void Evenements::keyPressEvent(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(e);
        return;
    }
    // Escape closes the panels, never the window.
    cad->hide();
    CadI->hide();
    CadFm->hide();
    if (CadS->isVisible()) {
        CadS->hide();
        bt[0]->setText(QStringLiteral("Statistiques"));
        voir(false);
    }
    e->accept();
}

void Evenements::keyReleaseEvent(QKeyEvent* e)
{
    // The chrono keys act only while the chrono is loaded. F10 to F12 map onto Touche::F10 and the
    // next two codes, and the modifiers onto Touche bits.
    if (ChronoCharge) {
        if (e->key() == Qt::Key_Pause) {
            BasculerChrono();
            return;
        }
        if (e->key() == Qt::Key_F10 || e->key() == Qt::Key_F11 || e->key() == Qt::Key_F12) {
            const int shift = (e->modifiers() & Qt::ShiftModifier ? Touche::Maj : 0)
                              | (e->modifiers() & Qt::ControlModifier ? Touche::Ctrl : 0)
                              | (e->modifiers() & Qt::AltModifier ? Touche::Alt : 0);
            RaccourcisChrono(static_cast<qint16>(Touche::F10 + (e->key() - Qt::Key_F10)), static_cast<qint16>(shift));
            return;
        }
    }
    QDialog::keyReleaseEvent(e);
}

void Evenements::showEvent(QShowEvent* e)
{
    // The content asks for its room (the button bars shrink to their
    // captions only where the screen is short of it); the window is then
    // fitted to its screen like any other.
    if (!e->spontaneous())
        resize(size().expandedTo(sizeHint()));
    QDialog::showEvent(e);
}

void Evenements::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isMinimized())
        return;
    // The match sheet covers the whole window; the statistics start 660 twips down, under the
    // toolbar.
    const int haut = TwipsVersPixels(660, logicalDpiY());
    CadFm->setGeometry(0, 0, width(), height());
    CadS->setGeometry(0, haut, width(), qMax(0, height() - haut));
    placerOptionsS();
    centrerGS();
}

// The team choice stays in front of the statistics panel, whose top runs
// through it: the panel's display switch starts to its right.
void Evenements::placerOptionsS()
{
    const QRect equipe = Lc->geometry();
    int gauche = 0;
    // Only when Lc reaches into the panel is the switch shifted. Example: Lc ending at x 300,
    // spacing 6, panel at x 0, left margin 9 gives 300 + 1 + 6 - 0 - 9 = 298.
    if (equipe.bottom() >= CadS->y())
        gauche = equipe.right() + 1 + qMax(6, m_optionsS->spacing()) - CadS->x() - CadS->layout()->contentsMargins().left();
    m_optionsS->setContentsMargins(qMax(0, gauche), 0, 0, 0);
}

bool Evenements::fermerPanneau()
{
    // Escape's counterpart for close: each request closes the match sheet first, then the
    // statistics, one per request, before the window itself closes.
    if (CadFm->isVisible()) {
        CadFm->hide();
        return true;
    }
    if (CadS->isVisible()) {
        CadS->hide();
        bt[0]->setText(QStringLiteral("Statistiques"));
        voir(false);
        return true;
    }
    return false;
}

void Evenements::terminer()
{
    // Runs once, whichever of reject or closeEvent comes first. It closes the line-up file,
    // removes empty line-ups and restores the group open before Form_Load.
    if (m_termine)
        return;
    m_termine = true;
    garder([] { Fichiers::Fermer(NumeroFichier::Compo); });
    garder([] { SupprimerCompositionsVides(); });
    GroupeCourant = PhaseAvantOuverture;
    garder([] { OuvrirGroupe(0); });
}

void Evenements::reject()
{
    // A panel open absorbs the request, and the dialog stays.
    if (fermerPanneau())
        return;
    terminer();
    QDialog::reject();
}

void Evenements::closeEvent(QCloseEvent* e)
{
    // Same rule as reject: the close is ignored while a panel was closed.
    if (fermerPanneau()) {
        e->ignore();
        return;
    }
    terminer();
    QDialog::closeEvent(e);
}

bool Evenements::eventFilter(QObject* objet, QEvent* e)
{
    // The squad list drags its selection with the right button.
    if (objet == l->viewport() && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // A right press on the list is consumed even with nothing selected, so it never changes
        // the selection.
        if (!l->selectedItems().isEmpty()) {
            ChargerImage(l, QStringLiteral("Move.ico"), 0, GenreImage::DragIcon);
            Glisser(l);
        }
        return true;
    }
    return QDialog::eventFilter(objet, e);
}

// ---- Showing the screen -----------------------------------------------------------------------

void AfficherEvenements(QWidget* parent)
{
    // Form_Load runs through ExecuterModal's callback on the new dialog.
    ExecuterModal(new Evenements(parent), [](Evenements& e) { e.Form_Load(); });
}
