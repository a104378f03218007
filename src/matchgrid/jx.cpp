#include "matchgrid/jx.h"
#include "matchgrid/LigneMatch.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/ListeNoms.h"
#include "core/PhasesLibres.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Comptages.h"
#include "engine/ToursCoupe.h"
#include "core/Etape.h"
#include "matchgrid/Manu.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/Fonds.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <exception>

namespace {

jx* s_instance = nullptr;

// ---- Sizes of the screen (twips) --------------------------------------------------

constexpr int HauteurBandeau = 760;      // lis
constexpr int LargeurCote = 3000;        // cadbt
constexpr int GrilleGauche = 120;
constexpr int GrilleHaut = 560;
constexpr int HauteurStatut = 300;       // Lbb
constexpr int LargeurBloq = 5400;
constexpr int HauteurLigneDefaut = 370;

// Design widths of the grid's columns (twips).
constexpr std::array<int, ColJx::Nombre + 1> LargeursColonnes = {
    0, 885, 700, 2600, 480, 480, 480, 480, 2600, 1500, 1300, 1800, 420, 420, 420, 420, 1600, 1600, 1600, 1600,
};

const std::array<QString, ColJx::Nombre + 1>& EntetesColonnes()
{
    static const std::array<QString, ColJx::Nombre + 1> e = {
        QString(),
        QStringLiteral("Matchs N°"), QStringLiteral("Hor."), QStringLiteral("Equipes"),
        QStringLiteral("Scores Finaux"), QString(), QStringLiteral("Scores initiaux"), QString(),
        QStringLiteral("Equipes"), QStringLiteral("Terrains"), QStringLiteral("Dates"),
        QStringLiteral("Arbitres"), QStringLiteral("CR"), QStringLiteral("CJ"), QStringLiteral("CB"),
        QStringLiteral("P"), QStringLiteral("Délegué"), QStringLiteral("Assesseur I"),
        QStringLiteral("Assesseur II"), QStringLiteral("Assesseur III"),
    };
    return e;
}

// ---- The command bar ------------------------------------------------------------------

struct CommandeBarre
{
    const char* legende;
    const char* bulle;
    QStyle::StandardPixmap image;
};

const std::array<CommandeBarre, 33>& CommandesBarre()
{
    static const std::array<CommandeBarre, 33> c = {{
        {"Phases finales", " Réinitialisation et mise à jour des résultats  ", QStyle::SP_FileDialogListView},
        {"", " Annulation des données non enregistrées  ", QStyle::SP_DialogResetButton},
        {"Options", " Options diverses  ", QStyle::SP_FileDialogDetailedView},
        {"", " Classements des groupes  ", QStyle::SP_FileDialogContentsView},
        {"Saisies diverses  ", " Saisies diverses  ", QStyle::SP_FileDialogInfoView},
        {",", " Joueurs - Classements divers  ", QStyle::SP_DirHomeIcon},
        {"", " Equipes - Classements divers  ", QStyle::SP_DirIcon},
        {"", " Classement du tournoi  ", QStyle::SP_ArrowUp},
        {"", " Imprimer  ", QStyle::SP_FileIcon},
        {"Inscription automatique des horaires   ", " Inscription automatique des horaires  ",
         QStyle::SP_BrowserReload},
        {"", " Paramètres du Tournoi ou de la Coupe  ", QStyle::SP_ComputerIcon},
        {"", " Aide  ", QStyle::SP_DialogHelpButton},
        {"", " Export/Import  ", QStyle::SP_DialogSaveButton},
        {"Stats", " Statistiques sur les équipes  ", QStyle::SP_FileDialogInfoView},
        {"Actualiser  (Ctrl + A)", " Mise à jour des phase finales   (Inscrit les équipes concernées)  ",
         QStyle::SP_BrowserReload},
        {"AP", " Agencement personnel.  (Ne concerne que la phase préliminaire)  ", QStyle::SP_FileDialogListView},
        {"1", " Podiums, Palmarès...  ", QStyle::SP_ArrowUp},
        {"Réinitialiser", " Réinitialisation des phases finales  ", QStyle::SP_DialogResetButton},
        {"", " Renommer, changer de groupe  ", QStyle::SP_FileDialogNewFolder},
        {"Bilan", " Bilan et parcours des équipes par équipe  ", QStyle::SP_FileDialogContentsView},
        {"Agencement manuel", " Agencement par \"Glisser-Déposer\"  ", QStyle::SP_ArrowRight},
        {"", " Aide  ", QStyle::SP_DialogHelpButton},
        {"", " Aide  ", QStyle::SP_DialogHelpButton},
        {"", " Aide  ", QStyle::SP_DialogHelpButton},
        {"Listes déroulantes", " Listes déroulantes prédéfinies  ", QStyle::SP_FileDialogDetailedView},
        {"", " Aide  ", QStyle::SP_DialogHelpButton},
        {"R", " Requêtes diverses  ", QStyle::SP_FileDialogContentsView},
        {"Clubs", " Fiches des Clubs engagés ", QStyle::SP_DirHomeIcon},
        {"", " Composition de l'équipe du match sélectionné  ", QStyle::SP_FileDialogInfoView},
        {"Recopier vers le bas", " Recopie la premiere occurrence sélectionnée dans le reste de la zone sélectionnée ",
         QStyle::SP_ArrowDown},
        {"", " Afficher un chronomètre  ", QStyle::SP_MediaPlay},
        {"", " Affiche le match sélectionné sur l'ensemble de l'écran  ", QStyle::SP_TitleBarMaxButton},
        {"2", " Vue générale des classements  ", QStyle::SP_ArrowUp},
    }};
    return c;
}

// The buttons whose command is built; the others stay disabled until the
// screens and parts they open are.
bool CommandeConstruite(int index)
{
    return jx::CommandeBarreConstruite(index);
}

// ---- Activation -------------------------------------------------------------------------

// The match grid is activated when it takes the focus back from another
// screen of the program (a window that carries its screen name); message
// boxes, menus and other applications do not count.
QPointer<QWindow> s_dernierEcran;

bool EstEcran(QWindow* w)
{
    if (!w)
        return false;
    const Qt::WindowType t = w->type();
    if (t != Qt::Window && t != Qt::Dialog)
        return false;
    static const char* const boites[] = {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog",
                                         "QInputDialog", "QPrintDialog", "QPrintPreviewDialog", "QProgressDialog"};
    for (QWidget* f : QApplication::topLevelWidgets()) {
        if (f->windowHandle() != w)
            continue;
        for (const char* b : boites)
            if (f->inherits(b))
                return false;
        return !f->objectName().isEmpty();
    }
    return false;
}

} // namespace

// Follows the screens taking the focus, for the activation of the match grid.
class ActivationJx
{
public:
    static void installer()
    {
        static bool fait = false;
        if (fait)
            return;
        fait = true;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) {
            if (!EstEcran(w))
                return;
            QWindow* avant = s_dernierEcran;
            s_dernierEcran = w;
            jx* f = s_instance;
            if (f && f->m_charge && w == f->windowHandle() && avant != w)
                f->Form_Activate();
        });
    }
    static void marquerActive(jx* f) { s_dernierEcran = f->windowHandle(); }
};

// ---- Commands offered and built ----------------------------------------------------------

namespace {

void appliquerEtat(QObject* c)
{
    // A command that writes the competition is off while it can only be read.
    const bool oui = c->property("autorise").toBool() && c->property("construit").toBool()
                     && !(c->property("ecrit").toBool() && CompetitionLectureSeule);
    if (auto* w = qobject_cast<QWidget*>(c))
        w->setEnabled(oui);
    else if (auto* a = qobject_cast<QAction*>(c))
        a->setEnabled(oui);
}

void preparerCommande(QObject* c, bool construite)
{
    c->setProperty("autorise", true);
    c->setProperty("construit", construite);
    appliquerEtat(c);
}

} // namespace

void jx::autoriser(QObject* commande, bool oui)
{
    if (!commande)
        return;
    commande->setProperty("autorise", oui);
    if (!commande->property("construit").isValid())
        commande->setProperty("construit", true);
    appliquerEtat(commande);
}

void jx::definirConstruit(QObject* commande, bool oui)
{
    if (!commande)
        return;
    commande->setProperty("construit", oui);
    if (!commande->property("autorise").isValid())
        commande->setProperty("autorise", true);
    appliquerEtat(commande);
}

void jx::marquerEcriture(QObject* commande)
{
    if (!commande)
        return;
    commande->setProperty("ecrit", true);
    m_commandesEcriture.append(commande);
    appliquerEtat(commande);
}

void jx::lectureSeule()
{
    for (QObject* c : std::as_const(m_commandesEcriture))
        appliquerEtat(c);
    G1->definirLectureSeule(CompetitionLectureSeule);
}

bool jx::ecrit(const QObject* commande)
{
    return commande && commande->property("ecrit").toBool();
}

bool jx::autorise(const QObject* commande)
{
    return commande && commande->property("autorise").toBool();
}

bool jx::construit(const QObject* commande)
{
    return commande && commande->property("construit").toBool();
}

// ---- The screen ------------------------------------------------------------------------------

jx& LeJx()
{
    if (!s_instance)
        new jx;
    return *s_instance;
}

jx* JxExistant()
{
    return s_instance;
}

jx::jx(QWidget* parent)
    : QMainWindow(parent)
{
    s_instance = this;
    setObjectName(QStringLiteral("jx"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAcceptDrops(true);
    construire();
    ActivationJx::installer();
    resize(1180, 760);
}

jx::~jx()
{
    if (s_instance == this)
        s_instance = nullptr;
}

int jx::tx(double twips) const
{
    return TwipsVersPixels(twips, logicalDpiX());
}

int jx::ty(double twips) const
{
    return TwipsVersPixels(twips, logicalDpiY());
}

void jx::construire()
{
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("centre"));
    setCentralWidget(centre);

    lis = new QWidget(centre);
    lis->setObjectName(QStringLiteral("lis"));
    cadbt = new QWidget(centre);
    cadbt->setObjectName(QStringLiteral("cadbt"));
    CadP = new QWidget(centre);
    CadP->setObjectName(QStringLiteral("CadP"));

    for (int i = 0; i < 33; ++i) {
        const CommandeBarre& c = CommandesBarre()[i];
        auto* b = new QPushButton(QString::fromUtf8(c.legende), centre);
        b->setObjectName(QStringLiteral("Bt_%1").arg(i));
        b->setToolTip(QString::fromUtf8(c.bulle));
        b->setIcon(IconeStandard(c.image));
        b->setFocusPolicy(Qt::NoFocus);
        preparerCommande(b, CommandeConstruite(i));
        connect(b, &QPushButton::clicked, this, [this, i] { Bt_Click(i); });
        Bt[i] = b;
    }

    construireGrille();
    construireBandeau();
    construireCoteDroit();
    construireOptions();
    construirePhasesFinales();
    construireEquipes();
    construireMenus();
    brancherCommandes();
    brancherGlisser();

    // Floating clock.
    Heure = new QLabel(centre);
    Heure->setObjectName(QStringLiteral("Heure"));
    Heure->setAlignment(Qt::AlignCenter);
    Heure->setAutoFillBackground(true);
    Heure->setToolTip(QStringLiteral("Clic = Déplacer  -  Clic DROIT = Masquer (Bouton \"Options\" pour réafficher)  "));
    QFont f = Heure->font();
    f.setBold(true);
    f.setPointSize(12);
    Heure->setFont(f);
    // Its design size, or what the time in its font needs.
    const QFontMetrics mh(f);
    Heure->resize(qMax(tx(1400), mh.horizontalAdvance(QStringLiteral("00:00:00")) + mh.averageCharWidth() * 2),
                  qMax(ty(380), mh.height() + 6));
    Heure->installEventFilter(this);
    Heure->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &jx::Timer1_Timer);

    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    echap->setContext(Qt::WindowShortcut);
    connect(echap, &QShortcut::activated, this, &jx::Form_KeyPress_Echap);
}

void jx::construireGrille()
{
    G1 = new Grille(CadP);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirNombreColonnes(ColJx::Nombre);
    G1->definirNombreLignesEntete(1);
    G1->definirHauteurLigne(0, 520);
    for (int c = ColJx::Numero; c <= ColJx::Nombre; ++c) {
        G1->definirTexte(c, 0, EntetesColonnes()[c]);
        G1->definirLargeurColonne(c, LargeursColonnes[c]);
    }
    FormatCellule entetes;
    entetes.gras = false;
    entetes.alignement = AlignementH::Centre;
    entetes.alignementV = AlignementV::Centre;
    entetes.multiligne = true;
    G1->definirFormatEntetes(entetes);
    G1->ajouterFusion(ColJx::ScoreFinalA, 0, 2, 1);
    G1->ajouterFusion(ColJx::ScoreInitialA, 0, 2, 1);
    G1->definirLargeurColonne(ColJx::Entetes, 900);
    G1->afficherEntetesLignes(false);
    G1->definirHauteurLigne(-1, HauteurLigneDefaut);
    G1->definirAlignement(Plage::colonne(ColJx::Horaire), AlignementH::Centre);
    G1->definirAlignement(Plage::colonnes(ColJx::ScoreFinalA, ColJx::ScoreInitialB), AlignementH::Centre);
    G1->definirAlignement(Plage::colonnes(ColJx::CartonsRouges, ColJx::Penaltys), AlignementH::Centre);
    G1->definirAlignementV(Plage::tout(), AlignementV::Centre);
    G1->definirCouleurFond(Plage::colonne(ColJx::Numero), CouleurJx::FondNumero);
    G1->definirCouleurFond(Plage::colonne(ColJx::Horaire), CouleurJx::FondHoraire);
    // Name cells take their choices from the predefined lists; the dates
    // are date cells with the French calendar.
    FormatCellule noms;
    noms.genre = GenreCellule::Liste;
    noms.listeModifiable = true;
    for (int c : {ColJx::Terrain, ColJx::Arbitre, ColJx::Delegue, ColJx::Assesseur1, ColJx::Assesseur2,
                  ColJx::Assesseur3})
        G1->appliquerFormat(Plage::colonne(c), noms);
    FormatCellule dates;
    dates.genre = GenreCellule::Date;
    dates.formatDate = FormatDate::Court;
    G1->appliquerFormat(Plage::colonne(ColJx::Date), dates);
    G1->definirTriParEntete(false);
    // Team names are never typed: they come by the mouse (and the cut of
    // the Delete key), so their cells open no editor.
    G1->definirVerrouille(Plage::colonne(ColJx::EquipeA), true);
    G1->definirVerrouille(Plage::colonne(ColJx::EquipeB), true);
    brancherSaisie();
    brancherTri();

    Lb = new QLabel(CadP);
    Lb->setObjectName(QStringLiteral("Lb"));
    QFont f = Lb->font();
    f.setPointSize(13);
    f.setBold(true);
    Lb->setFont(f);
    Lbb = new QLabel(CadP);
    Lbb->setObjectName(QStringLiteral("Lbb"));
    Lbb->setAutoFillBackground(false);

    Bloq[1] = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "), CadP);
    Bloq[1]->setStyleSheet(QStringLiteral("QPushButton { color: rgb(192,0,0); font-weight: bold; }"));
}

void jx::construireBandeau()
{
    // The button strip, in its design order, then the validation button.
    static const int ordre[] = {0, 1, 8, 11, 12, 10, 15, 18, 4, 2, 26, 27, 28, 30, 31};
    for (int i : ordre)
        Bt[i]->setParent(lis);
    valid = new QPushButton(lis);
    valid->setObjectName(QStringLiteral("valid"));
    valid->setToolTip(QStringLiteral(" Validation  (Enregistrement)  "));
    valid->setIcon(IconeStandard(QStyle::SP_DialogApplyButton));
    valid->setFocusPolicy(Qt::NoFocus);
    preparerCommande(valid, true);
    connect(valid, &QPushButton::clicked, this, [this] { valid_Click(); });
}

void jx::construireCoteDroit()
{
    lm = new QListWidget(cadbt);
    lm->setObjectName(QStringLiteral("lm"));
    connect(lm, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_remplissageLm)
            lm_Click();
    });
    lm->installEventFilter(this);

    LT = new QListWidget(cadbt);
    LT->setObjectName(QStringLiteral("LT"));
    LT->hide();
    connect(LT, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { LT_MouseUp(); });

    BTx = new QPushButton(QStringLiteral("Listes"), cadbt);
    BTx->setObjectName(QStringLiteral("BTx"));
    BTx->setToolTip(QStringLiteral("Listes des compétitions créées.  (Pour affichage rapide)"));
    BTx->hide();
    connect(BTx, &QPushButton::clicked, this, [this] {
        if (LT->isVisible()) {
            fermerListeCompetitions();
        } else {
            LT->show();
            LT->raise();
            BTx->setText(QStringLiteral("Fermer"));
        }
    });

    Chk3 = new QCheckBox(QStringLiteral("Match pour la 3ème place"), cadbt);
    Chk3->setObjectName(QStringLiteral("Chk3"));
    Chk3->setToolTip(QStringLiteral(" Afficher ou non le match pour la 3 ème place  "));
    Chk3->hide();

    Cademi = new QGroupBox(QStringLiteral("Demi Finale"), cadbt);
    Cademi->setObjectName(QStringLiteral("Cademi"));
    Op[0] = new QRadioButton(QStringLiteral("Oui"), Cademi);
    Op[1] = new QRadioButton(QStringLiteral("Non"), Cademi);
    xpb = new QPushButton(Cademi);
    xpb->setObjectName(QStringLiteral("xpb"));
    xpb->setToolTip(QStringLiteral(" "));
    xpb->setIcon(IconeStandard(QStyle::SP_DialogHelpButton));
    // The semi-final choice stands out in dark red, the same at every
    // opening and after every change.
    Cademi->setStyleSheet(QStringLiteral("QGroupBox#Cademi, QGroupBox#Cademi QRadioButton "
                                         "{ background-color: rgb(192,0,0); color: white; }"));
    Cademi->hide();

    static const int ordre[] = {7, 5, 6, 3, 13, 16, 19, 32};
    for (int i : ordre)
        Bt[i]->setParent(cadbt);
    Bta = new QPushButton(cadbt);
    Bta->setObjectName(QStringLiteral("Bta"));
    Bta->setToolTip(QStringLiteral(" Arbitres, Liste, Stats  "));
    Bta->setIcon(IconeStandard(QStyle::SP_FileDialogDetailedView));
    Bta->setFocusPolicy(Qt::NoFocus);

    // The semi-final choice, the third-place box and the officials screen
    // come with the options panel and the screens they open.
    for (QObject* c : {static_cast<QObject*>(Chk3), static_cast<QObject*>(Op[0]), static_cast<QObject*>(Op[1]),
                       static_cast<QObject*>(xpb), static_cast<QObject*>(Bta)})
        preparerCommande(c, false);

    for (int i = 0; i < 2; ++i)
        Op[i]->setObjectName(QStringLiteral("Op%1").arg(i));
}

void jx::construireOptions()
{
    Cado = new QFrame(centralWidget());
    Cado->setObjectName(QStringLiteral("Cado"));
    Cado->setFrameShape(QFrame::Box);
    Cado->setAutoFillBackground(true);
    Cado->hide();
    auto* banniere = new QLabel(QStringLiteral("Options"), Cado);
    banniere->setObjectName(QStringLiteral("BanniereOptions"));
    auto boite = [this](const QString& nom, const QString& legende, const QString& bulle = QString()) {
        auto* c = new QCheckBox(legende, Cado);
        c->setObjectName(nom);
        if (!bulle.isEmpty())
            c->setToolTip(bulle);
        preparerCommande(c, false);
        return c;
    };
    ChkSS = boite(QStringLiteral("ChkSS"), QStringLiteral("Activer/Désactiver la saisie des chiffres avec la souris"),
                  QStringLiteral(" Concerne certaines zones de chiffres de Pelmaradine  "));
    Bloq[0] = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "), Cado);
    Bloq[0]->setStyleSheet(QStringLiteral("QPushButton { color: rgb(192,0,0); font-weight: bold; }"));
    ChkV = boite(QStringLiteral("ChkV"), QStringLiteral("Verrouillage de la compétition"),
                 QStringLiteral("Si coché, empêche toute saisie dans ce tournoi et permet donc uniquement le mode "
                                "consultation  "));
    ChkSI = boite(QStringLiteral("ChkSI"),
                  QStringLiteral("Cochez cette case pour accepter les scores NON NULS dans les colonnes \"Scores "
                                 "initiaux\" (Plus de message d'alerte lors de l'enregistrement)"),
                  QStringLiteral("Pour les scores, passe directement à la cellule suivante (0 à 9) "));
    ChkHC = boite(QStringLiteral("ChkHC"), QStringLiteral("Afficher l'heure"), QStringLiteral(" Affiche ou masque l'heure  "));
    auto* lbh = new QLabel(QStringLiteral("Hauteur des lignes"), Cado);
    lbh->setObjectName(QStringLiteral("LbHauteur"));
    txh = new QLineEdit(Cado);
    txh->setObjectName(QStringLiteral("txh"));
    preparerCommande(txh, false);
    ChkA[2] = boite(QStringLiteral("ChkA2"), QStringLiteral("Afficher les cartons par match"));
    ChkA[1] = boite(QStringLiteral("ChkA1"), QStringLiteral("Afficher Délégués et assesseurs "));
    ChkA[0] = boite(QStringLiteral("ChkA0"), QStringLiteral("Afficher les Arbitres"));
    ColTerr = boite(QStringLiteral("ColTerr"), QStringLiteral("Afficher la colonne \"Terrains\""));
    ChkH[1] = boite(QStringLiteral("ChkH1"), QStringLiteral("Fusionner les dates identiques "));
    ChkH[0] = boite(QStringLiteral("ChkH0"), QStringLiteral("Afficher la colonne \"Dates\""));
    Chk = boite(QStringLiteral("Chk"), QStringLiteral("Activer le \"Glisser-Déposer\""),
                QStringLiteral("Active le \"Glisser-Déposer\" "));
    ChkT = boite(QStringLiteral("ChkT"), QStringLiteral("Tri sur sélection uniquement  (voir aide)"));
    Chkb = boite(QStringLiteral("Chkb"), QStringLiteral("Scores avec changement direct de cellule lors de chaque appui"),
                 QStringLiteral("Pour les scores, passe directement à la cellule suivante (0 à 9) "));
    Peno = boite(QStringLiteral("Peno"), QStringLiteral("Afficher les scores Initiaux"));

    auto nuancier = [this](const QString& nom) {
        auto* l = new QLabel(Cado);
        l->setObjectName(nom);
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        l->setFixedSize(tx(400), ty(280));
        return l;
    };
    CoulT = nuancier(QStringLiteral("CoulT"));
    CoulF = nuancier(QStringLiteral("CoulF"));
    LbcoulT = new QLabel(QStringLiteral("Texte"), Cado);
    LbcoulT->setObjectName(QStringLiteral("LbcoulT"));
    LbcoulT->setToolTip(QStringLiteral("Couleur du texte de l'heure  -  (Cliquez pour modifier)  "));
    lbcoulF = new QLabel(QStringLiteral("Fond "), Cado);
    lbcoulF->setObjectName(QStringLiteral("lbcoulF"));
    lbcoulF->setToolTip(QStringLiteral("Couleur de fond de l'heure  -  (Cliquez pour modifier)  "));

    BtClose = new QPushButton(Cado);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    BtClose->setToolTip(QStringLiteral(" Fermer "));
    BtClose->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    connect(BtClose, &QPushButton::clicked, Cado, &QWidget::hide);
    for (int i : {9, 24, 25, 29})
        Bt[i]->setParent(Cado);

    // The panel is laid out when it is first shown: its boxes measure
    // their texts then, not at each opening of the screen.
    Cado->installEventFilter(this);
    brancherOptions();
}

void jx::agencerOptions()
{
    m_optionsAgencees = true;
    QLabel* banniere = Cado->findChild<QLabel*>(QStringLiteral("BanniereOptions"));
    QLabel* lbh = Cado->findChild<QLabel*>(QStringLiteral("LbHauteur"));
    // The panel's own layout: a column of boxes under the banner.
    int y = ty(60);
    const int x = tx(120);
    banniere->move(x, y);
    BtClose->move(tx(5400), y);
    y += ty(380);
    for (QWidget* w : std::initializer_list<QWidget*>{ChkSS, Bloq[0], ChkV, ChkSI, ChkHC}) {
        w->move(x, y);
        w->adjustSize();
        y += w->height() + ty(40);
    }
    lbh->move(x, y + ty(40));
    txh->setGeometry(x + tx(1900), y, tx(900), ty(320));
    y += ty(400);
    for (QWidget* w : std::initializer_list<QWidget*>{ChkA[2], ChkA[1], ChkA[0], ColTerr, ChkH[1], ChkH[0], Chk,
                                                       ChkT, Chkb, Peno}) {
        w->move(x, y);
        w->adjustSize();
        y += w->height() + ty(40);
    }
    CoulT->move(x, y);
    LbcoulT->move(x + tx(500), y);
    CoulF->move(x + tx(1500), y);
    lbcoulF->move(x + tx(2000), y);
    y += ty(400);
    int bx = x;
    for (int i : {9, 24, 25, 29}) {
        Bt[i]->adjustSize();
        Bt[i]->move(bx, y);
        bx += Bt[i]->width() + tx(60);
    }
    y += ty(500);
    int largeur = bx + x;
    for (QWidget* w : Cado->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        largeur = qMax(largeur, w->geometry().right() + x);
    BtClose->move(largeur - BtClose->sizeHint().width() - x, ty(40));
    Cado->resize(largeur, y);
}

void jx::construirePhasesFinales()
{
    CadPH = new QFrame(centralWidget());
    CadPH->setObjectName(QStringLiteral("CadPH"));
    CadPH->setFrameShape(QFrame::Box);
    CadPH->setAutoFillBackground(true);
    CadPH->hide();
    auto* banniere = new QLabel(QStringLiteral("Phases finales"), CadPH);
    banniere->move(tx(120), ty(60));
    xpButton2 = new QPushButton(CadPH);
    xpButton2->setObjectName(QStringLiteral("xpButton2"));
    xpButton2->setToolTip(QStringLiteral(" Fermer "));
    xpButton2->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    xpButton2->move(tx(4200), ty(40));
    connect(xpButton2, &QPushButton::clicked, CadPH, &QWidget::hide);
    int y = ty(440);
    for (int i : {14, 17, 20, 21, 23, 22}) {
        Bt[i]->setParent(CadPH);
        Bt[i]->adjustSize();
        Bt[i]->move(tx(120), y);
        y += Bt[i]->height() + ty(60);
    }
    CadPH->resize(tx(4800), y + ty(100));
}

void jx::construireEquipes()
{
    cad1 = new QFrame(centralWidget());
    cad1->setObjectName(QStringLiteral("cad1"));
    cad1->setFrameShape(QFrame::Box);
    cad1->setAutoFillBackground(true);
    cad1->hide();
    auto* banniere = new QLabel(QStringLiteral(" Equipes du tournoi"), cad1);
    banniere->move(tx(120), ty(60));
    Lc = new QListWidget(cad1);
    Lc->setObjectName(QStringLiteral("Lc"));
    Lc->setGeometry(tx(120), ty(440), tx(3400), ty(5200));
    Tota = new QPushButton(cad1);
    Tota->setObjectName(QStringLiteral("Tota"));
    Tota->setToolTip(QStringLiteral(" Aide  "));
    Tota->setIcon(IconeStandard(QStyle::SP_DialogHelpButton));
    Tota->move(tx(2800), ty(40));
    xpButton1 = new QPushButton(cad1);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton1->setToolTip(QStringLiteral(" Fermer "));
    xpButton1->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    xpButton1->move(tx(3200), ty(40));
    connect(xpButton1, &QPushButton::clicked, cad1, &QWidget::hide);
    preparerCommande(Tota, false);
    cad1->resize(tx(3640), ty(5800));
}

void jx::placerPanneaux()
{
    // The panels float over the grid, against the right band.
    const int droite = centralWidget()->width() - cadbt->width();
    const int haut = lis->height() + ty(300);
    Cado->move(qMax(0, droite - Cado->width() - tx(100)), haut);
    CadPH->move(qMax(0, droite - CadPH->width() - tx(100)), haut);
    cad1->move(qMax(0, droite - cad1->width() - tx(100)), haut);
}

// ---- Loading ------------------------------------------------------------------------------

void jx::afficher()
{
    if (!m_charge) {
        m_charge = true;
        Form_Load();
    }
    show();
    raise();
    activateWindow();
    Form_Activate();
    ActivationJx::marquerActive(this);
}

void jx::Form_Load()
{
    m_charge = true;
    Etape([&] {
        ChargerImage(Heure, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
        ChargerImage(CoulT, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
        ChargerImage(CoulF, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
    });

    // Quick list of the main window's competitions.
    Etape([&] {
        QStringList noms;
        if (QWidget* accueil = EcranExistant(QStringLiteral("frmForm")))
            if (auto* fichier = accueil->findChild<QListWidget*>(QStringLiteral("fichier")))
                for (int i = 0; i < fichier->count(); ++i)
                    noms << fichier->item(i)->text();
        BTx->setVisible(noms.size() > 1);
        if (noms.size() > 1) {
            LT->clear();
            LT->addItems(noms);
            for (int i = 0; i < LT->count(); ++i)
                if (LT->item(i)->text() == NomCompetition)
                    LT->setCurrentRow(i);
        }
    });

    if (ModeCompetition == 7) {
        Etape([] { Fichiers::Fermer(NumeroFichier::DiversP); });
        Etape([] {
            Fichiers::Ouvrir(NumeroFichier::DiversP, CheminDansCompetition(QStringLiteral("DiversP")),
                             FichePhaseLibre::Longueur);
        });
    }
    EcranARafraichir = 1;
    Etape([] {
        ValeursClassement = QVector<std::array<float, 2>>(qMax(0, NbEquipesGroupe * NbGroupes) + 1);
    });
    Etape([] { Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement); });
    Etape([] {
        // Counts from the files, in a type that cannot overflow.
        qint64 matchs = qint64(NbEquipesGroupe) * (NbEquipesGroupe - 1);
        if (TamponParametres.entier(Parametres::AllerRetour) == 0)
            matchs /= 2;
        NbMatchsGroupe = static_cast<int>(std::clamp<qint64>(matchs, 0, Limites::MatchsPhase));
    });

    // Options repaired in memory.
    Etape([&] {
        Parametres& p = TamponParametres;
        if (p.vide(Parametres::HauteurLignes) || p.nombre(Parametres::HauteurLignes) < 100)
            p.fixerEntier(Parametres::HauteurLignes, HauteurLigneDefaut);
        txh->setText(p.texte(Parametres::HauteurLignes));
    });
    Etape([] {
        Parametres& p = TamponParametres;
        if (p.vide(Parametres::ForfaitSansBut) || p.nombre(Parametres::ForfaitSansBut) < 0)
            p.fixerEntier(Parametres::ForfaitSansBut, 0);
        if (p.vide(Parametres::ForfaitAutomatique) || p.nombre(Parametres::ForfaitAutomatique) < 0)
            p.fixerEntier(Parametres::ForfaitAutomatique, 1);
        if (p.vide(Parametres::ColonneCartons) || p.nombre(Parametres::ColonneCartons) < 0)
            p.fixerEntier(Parametres::ColonneCartons, 1);
    });

    auto cocher = [](QCheckBox* c, qint32 v) { c->setChecked(v != 0); };
    Etape([&] { cocher(Peno, TamponParametres.entier(Parametres::ScoresInitiauxVisibles)); });
    Etape([&] { cocher(ColTerr, TamponParametres.entier(Parametres::ColonneTerrains)); });
    Etape([&] { cocher(ChkA[0], TamponParametres.entier(Parametres::ColonneArbitres)); });
    Etape([&] { cocher(ChkA[1], TamponParametres.entier(Parametres::ColonneOfficiels)); });
    Etape([&] { cocher(ChkA[2], TamponParametres.entier(Parametres::ColonneCartons)); });

    // The floating clock.
    Etape([&] {
        cocher(ChkHC, TamponPreferences.Option(2));
        const ParametresGeneraux& g = TamponParametresGeneraux;
        Heure->move(tx(g.entier(ParametresGeneraux::HorlogeGauche)), ty(g.entier(ParametresGeneraux::HorlogeHaut)));
        m_fondHeure = g.entier(ParametresGeneraux::HorlogeCouleurFond);
        m_texteHeure = g.entier(ParametresGeneraux::HorlogeCouleurTexte);
        colorerHorloge();
        montrerHorloge();
    });
    Etape([&] { cocher(ChkSS, TamponParametresGeneraux.entier(50)); });

    // The grid.
    Etape([&] {
        SuspensionAffichage s(*G1);
        G1->definirNombreLignes(NbMatchsGroupe);
        G1->definirHauteurLigne(-1, VersEntier32(TamponParametres.nombre(Parametres::HauteurLignes)));
        G1->masquerColonne(ColJx::ScoreInitialA, !Peno->isChecked());
        G1->masquerColonne(ColJx::ScoreInitialB, !Peno->isChecked());
        G1->masquerColonne(ColJx::Terrain, TamponParametres.entier(Parametres::ColonneTerrains) == 0);
        VCol();
    });
    Etape([&] { FranciserCalendrierGrille(*G1); });
    if (ModeCompetition == 4 || ModeCompetition == 6)
        Etape([] { NommerToursCoupe(); });
    Etape([] { CreerFichiersJoueurs(); });
    Etape([&] { cocher(Chk3, TamponParametres.entier(Parametres::MatchTroisiemePlace)); });

    // The phase list, and the first fill through the choice of a phase.
    Etape([&] { RemplLm(); });
    Etape([&] {
        qint32 p = TamponParametres.entier(Parametres::PhaseAffichee);
        // An index beyond the entries listed (a third-place round left out
        // of the list) shows the first phase as well.
        if (p < 0 || p > NbFichiersGroupes - 1 || p > lm->count() - 1)
            p = 0;
        TamponParametres.fixerEntier(Parametres::PhaseAffichee, static_cast<qint16>(p));
        choisirPhase(p);
    });

    Etape([&] {
        cocher(Chk, TamponParametres.entier(Parametres::GlisserDeposer));
        // The cursor of the grid's ordinary cells while drag and drop is on.
        if (!ChargerCurseur(CheminImage(QStringLiteral("Main.Ico")), m_curseurGlisser))
            m_curseurGlisser = QCursor(Qt::ArrowCursor);
        cocher(Chkb, TamponParametres.entier(Parametres::SaisieDirecte));
        if (TamponParametres.vide(Parametres::ScoresInitiauxNonNuls))
            TamponParametres.fixerEntier(Parametres::ScoresInitiauxNonNuls, 0);
        cocher(ChkSI, TamponParametres.entier(Parametres::ScoresInitiauxNonNuls));
    });
    Etape([&] {
        const bool coupe = ModeCompetition == 4 || ModeCompetition == 6;
        autoriser(Bt[7], !coupe);
        autoriser(m2[8], !coupe);
    });
    Etape([&] { preparerPhasesFinales(); });
    Etape([&] {
        Parametres& p = TamponParametres;
        const qint32 tri = p.entier(Parametres::TriSelection);
        if (tri < 0 || tri > 1)
            p.fixerEntier(Parametres::TriSelection, 0);
        const qint32 dates = p.entier(Parametres::ColonneDates);
        if (dates < 0 || dates > 1)
            p.fixerEntier(Parametres::ColonneDates, 1);
        const qint32 fusion = p.entier(Parametres::FusionDates);
        if (fusion < 0 || fusion > 1)
            p.fixerEntier(Parametres::FusionDates, 0);
        cocher(ChkT, p.entier(Parametres::TriSelection));
        cocher(ChkH[0], p.entier(Parametres::ColonneDates));
        cocher(ChkH[1], p.entier(Parametres::FusionDates));
    });
    Etape([&] {
        G1->masquerColonne(ColJx::Date, !ChkH[0]->isChecked());
        G1->definirFusionColonne(ColJx::Date, ChkH[1]->isChecked() ? 1 : 0);
        G1->definirTriParEntete(false);
    });
    Etape([&] { VoirB(); });
    Etape([] { Fichiers::Fermer(NumeroFichier::Arbitres); });
    Etape([] {
        Fichiers::Ouvrir(NumeroFichier::Arbitres, CheminDansCompetition(QStringLiteral("LesArbitres")),
                         ListeNoms::Longueur);
    });
}

void jx::Form_Activate()
{
    if (SauterActivation) {
        SauterActivation = false;
        return;
    }
    Etape([&] {
        int col = TamponParametres.entier(Parametres::ColonneGrille);
        int ligne = TamponParametres.entier(Parametres::LigneGrille);
        if (!SansRestaurerCellule && col >= ColJx::Numero && ligne > 0) {
            G1->definirCelluleActive(col, ligne);
            Config(col, ligne);
        }
    });
    G1->setFocus();
    EcranARafraichir = 1;
    Etape([&] { rempl(); });
    SansRestaurerCellule = false;
    if (EquipesModifiees) {
        Etape([&] { RemplirGrille(); });
        EquipesModifiees = false;
    }
    Chk3->setVisible(ModeCompetition == 4 || ModeCompetition == 6);
    const QString mode = ModeCompetition >= 1 && ModeCompetition <= TypesCompetition.size()
                             ? TypesCompetition.at(ModeCompetition - 1)
                             : QString();
    setWindowTitle(QStringLiteral("Compétition : ") + NomCompetition + QStringLiteral("     Mode : ") + mode
                   + (CompetitionLectureSeule ? QStringLiteral("     (lecture seule)") : QString()));
    Etape([&] { verrou(); });
}

// ---- Closing --------------------------------------------------------------------------------

void jx::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (m_charge && !m_dechargement) {
        m_dechargement = true;
        Form_QueryUnload();
        m_dechargement = false;
    }
}

void jx::Form_QueryUnload()
{
    // Quitting the program has stored the cell, asked, closed and swept.
    if (!m_quitter) {
        Etape([&] { memoriserCellule(); });
        Etape([&] { DemandeEnregistrer(true); });
        Etape([] { Fichiers::Fermer(NumeroFichier::PtsBonus); });
        Etape([] { Fichiers::Fermer(NumeroFichier::Arbitres); });
        // Only the program's own empty files, in the competition's folder.
        Etape([] { SupprimerFichiersVides(CheminCompetition); });
    }
    Timer1->stop();
    m_charge = false;
    hide();
    if (!m_quitter)
        Etape([&] { OuvrirEcran(QStringLiteral("frmForm"), this); });
}

// ---- Layout ----------------------------------------------------------------------------------

void jx::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void jx::Form_Resize()
{
    QWidget* centre = centralWidget();
    const int largeur = centre->width();
    const int hauteur = centre->height();
    lis->setGeometry(0, 0, largeur, ty(HauteurBandeau));
    cadbt->setGeometry(qMax(0, largeur - tx(LargeurCote)), lis->height(), tx(LargeurCote),
                       qMax(0, hauteur - lis->height()));

    // The strip of buttons.
    int x = tx(80);
    static const int ordre[] = {0, 1, 8, 11, 12, 10, 15, 18, 4, 2, 26, 27, 28, 30, 31};
    for (int i : ordre) {
        Bt[i]->adjustSize();
        Bt[i]->setGeometry(x, ty(120), Bt[i]->width(), ty(520));
        x += Bt[i]->width() + tx(40);
    }
    valid->setGeometry(x + tx(120), ty(120), tx(700), ty(520));

    // The right band: phase list, its boxes, the side buttons.
    const int lg = tx(LargeurCote - 200);
    lm->setGeometry(tx(100), ty(100), lg, lm->height() > 0 ? lm->height() : ty(3500));
    LT->setGeometry(lm->geometry());
    int y = lm->geometry().bottom() + ty(60);
    Chk3->setGeometry(tx(100), y, lg, ty(300));
    Cademi->setGeometry(tx(100), y, lg, ty(700));
    Op[0]->setGeometry(tx(200), ty(280), tx(900), ty(300));
    Op[1]->setGeometry(tx(1200), ty(280), tx(900), ty(300));
    xpb->setGeometry(tx(2200), ty(240), tx(450), ty(380));
    y += ty(800);
    static const int cote[] = {7, 5, 6, 3, 13, 16, 19, 32};
    int k = 0;
    for (int i : cote) {
        Bt[i]->setGeometry(tx(100) + (k % 3) * tx(930), y + (k / 3) * ty(560), tx(880), ty(520));
        ++k;
    }
    Bta->setGeometry(tx(100) + (k % 3) * tx(930), y + (k / 3) * ty(560), tx(880), ty(520));
    BTx->setGeometry(tx(100), y + 3 * ty(560) + ty(60), tx(1200), ty(420));

    // The grid panel.
    CadP->setGeometry(0, lis->height(), qMax(0, largeur - cadbt->width()), qMax(0, hauteur - lis->height()));
    const int lp = CadP->width();
    const int hp = CadP->height();
    Lbb->setGeometry(0, hp - ty(HauteurStatut) + ty(10), lp + tx(50), ty(HauteurStatut));
    placerTitre();
    G1->setGeometry(tx(GrilleGauche), ty(GrilleHaut), qMax(0, lp - 2 * tx(GrilleGauche)),
                    qMax(0, hp - ty(GrilleHaut) - ty(500)));
    const int lBloq = qMax(tx(LargeurBloq), Bloq[1]->sizeHint().width());
    Bloq[1]->setGeometry(qMax(0, lp - lBloq - tx(50)), 0, lBloq, ty(420));
    Bloq[1]->raise();
    PeindreDegrade(CadP, 255, 255, 192, 192, 175, 175, 30, 1, 1);
    placerPanneaux();
    Heure->raise();
    Etape([&] { VoirB(); });
}

void jx::placerTitre()
{
    const int lp = CadP->width();
    QRect zone(tx(200), ty(80), qMax(0, lp - tx(500)), qMax(ty(420), Lb->fontMetrics().height() + 4));
    // The floating clock, where it lies over the title, leaves it the wider
    // side.
    if (!Heure->isHidden()) {
        const QRect h(Heure->mapTo(centralWidget(), QPoint(0, 0)) - CadP->pos(), Heure->size());
        if (h.intersects(zone)) {
            const int marge = tx(100);
            const int gauche = h.left() - marge - zone.left();
            const int droite = zone.right() - h.right() - marge;
            if (gauche >= droite)
                zone.setWidth(qMax(0, gauche));
            else
                zone.setLeft(h.right() + 1 + marge);
        }
    }
    Lb->setGeometry(zone);
}

// ---- The small layout procedures of the grid ------------------------------------------------

void jx::agencer()
{
    if (GroupeCourant <= NbGroupes)
        CompteurTemp = NbMatchsGroupe;
    if (PhaseFinaleAffichee) {
        if (ModeCompetition == 1 || ModeCompetition == 2)
            CompteurTemp = static_cast<int>(ArrondiPair(NbEquipesGroupe * NbGroupes / 2.0));
        else if (ModeCompetition == 3)
            CompteurTemp = 3 * NbGroupes;
        else if (ModeCompetition == 7)
            CompteurTemp = static_cast<int>(
                std::min<qint64>(Fichiers::NombreEnregistrements(NumeroFichier::Groupe), Limites::MatchsPhase));
    }
    G1->definirNombreLignes(0);
    G1->definirNombreLignes(qMax(0, CompteurTemp));
    G1->supprimerFusion(ColJx::Entetes, -1);
    G1->definirTexte(Plage::bloc(ColJx::Entetes, 1, ColJx::Entetes, G1->nombreLignes()), QString());

    colonneNumeros();

    G1->definirCouleurFond(Plage::colonnes(ColJx::ScoreFinalA, ColJx::ScoreFinalB), CouleurJx::FondScores);
    G1->definirCouleurTexte(Plage::colonnes(ColJx::ScoreFinalA, ColJx::ScoreFinalB), CouleurJx::TexteScores);
    G1->definirBordure(Plage::tout(), CoteBordure::Haut | CoteBordure::Bas, 0, 0);
    G1->effacerTextes(Plage::tout());
    PhaseGrille = GroupeCourant;
    marquerFichesOrigine();
}

void jx::colonneNumeros()
{
    // The row headers belong to the levels of mode 3 only: every fill,
    // the cups' included, sets them for the phase it shows.
    G1->afficherEntetesLignes(ModeCompetition == 3 && PhaseFinaleAffichee);
    FormatCellule numero;
    numero.genre = GenreCellule::Nombre;
    numero.decimales = 0;
    numero.alignement = AlignementH::Centre;
    numero.alignementV = AlignementV::Centre;
    numero.couleurTexte = CouleurJx::Gris;
    G1->appliquerFormat(Plage::colonne(ColJx::Numero), numero);
    G1->definirLargeurColonne(ColJx::Numero, LargeursColonnes[ColJx::Numero]);
    G1->definirTexte(ColJx::Numero, 0, QStringLiteral("Matchs N°"));
}

void jx::coulo()
{
    const int l = LigneCliquee;
    const int c = ColonneCliquee;
    if (c >= ColJx::Numero) {
        const qint32 fond = c == ColJx::Numero    ? CouleurJx::FondNumero
                            : c == ColJx::Horaire ? CouleurJx::FondHoraire
                                                  : CouleurJx::Blanc;
        G1->definirCouleurFond(Plage::cellule(c, l), fond);
        return;
    }
    // A whole row (a row drag) gets back the colours of a row.
    if (l < 1)
        return;
    G1->definirCouleurFond(Plage::bloc(ColJx::Numero, l, ColJx::Assesseur3, l), CouleurJx::Blanc);
    G1->definirCouleurFond(Plage::cellule(ColJx::Numero, l), CouleurJx::FondNumero);
    G1->definirCouleurFond(Plage::cellule(ColJx::Horaire, l), CouleurJx::FondHoraire);
    const bool tirs = !G1->texte(ColJx::ScoreInitialA, l).isEmpty() || !G1->texte(ColJx::ScoreInitialB, l).isEmpty();
    G1->definirCouleurFond(Plage::bloc(ColJx::ScoreFinalA, l, ColJx::ScoreFinalB, l), tirs ? CouleurJx::Bleu : CouleurJx::FondScores);
    G1->definirCouleurTexte(Plage::bloc(ColJx::ScoreFinalA, l, ColJx::ScoreFinalB, l), tirs ? CouleurJx::Blanc : CouleurJx::TexteScores);
}

void jx::LaSeparation()
{
    if (ModeCompetition != 6)
        return;
    G1->definirBordure(Plage::tout(), CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut | CoteBordure::Bas,
                       0, 0);
    if (GroupeCourant <= NbGroupes)
        return;
    const int i = GroupeCourant - NbGroupes;
    const int k = 52 - NbToursCoupe + i - 1;
    if (k < Parametres::AllerRetourTour || k > Parametres::AllerRetourTour + 6)
        return;
    if (TamponParametres.entier(k) == 1) {
        const int milieu = static_cast<int>(ArrondiPair(G1->nombreLignes() / 2.0));
        if (milieu >= 1)
            G1->definirBordure(Plage::bloc(ColJx::Numero, milieu, G1->nombreColonnes(), milieu), CoteBordure::Bas,
                               CouleurJx::Bleu, 1);
    }
}

bool jx::SiFinale()
{
    PhaseFinaleAffichee = GroupeCourant > NbGroupes;
    if (ModeCompetition == 7)
        return PhaseFinaleAffichee;
    return (GroupeCourant == NbGroupes + 1 && ModeCompetition == 5) || (ModeCompetition == 3 && PhaseFinaleAffichee)
           || GroupeCourant == NbGroupes + ModeCompetition + 1;
}

void jx::PourLaPlace()
{
    if (!SiFinale())
        return;
    G1->definirLargeurColonne(ColJx::Numero, 885);
    FormatCellule f;
    f.genre = GenreCellule::Texte;
    f.alignement = AlignementH::Centre;
    G1->appliquerFormat(Plage::colonne(ColJx::Numero), f);
    if ((ModeCompetition == 1 || ModeCompetition == 2) && GroupeCourant == NbGroupes + ModeCompetition + 1)
        G1->definirTexte(ColJx::Numero, 0, QStringLiteral("Pour les places..."));
    if (ModeCompetition == 5) {
        G1->definirLargeurColonne(ColJx::Numero, 1400);
        if (GroupeCourant == NbGroupes + 1)
            G1->definirTexte(ColJx::Numero, 0, QStringLiteral("Pour les places..."));
    }
}

void jx::VCol()
{
    G1->masquerColonne(ColJx::Arbitre, !ChkA[0]->isChecked());
    for (int c = ColJx::CartonsRouges; c <= ColJx::Penaltys; ++c)
        G1->masquerColonne(c, !ChkA[2]->isChecked());
    for (int c = ColJx::Delegue; c <= ColJx::Assesseur3; ++c)
        G1->masquerColonne(c, !ChkA[1]->isChecked());
}

// ---- Form-wide handlers ---------------------------------------------------------------------

void jx::Form_KeyPress_Echap()
{
    cad1->hide();
    CadPH->hide();
    Cado->hide();
    FermerManu();
    if (LT->isVisible())
        fermerListeCompetitions();
}

void jx::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Form_KeyPress_Echap();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void jx::fermerListeCompetitions()
{
    LT->hide();
    BTx->setText(QStringLiteral("Listes"));
}

void jx::dragEnterEvent(QDragEnterEvent* e)
{
    if (SourceGlisser(e->mimeData())) {
        ChargerImage(Lc, QStringLiteral("drop.Ico"), 0, GenreImage::DragIcon);
        e->acceptProposedAction();
    }
}

void jx::dropEvent(QDropEvent* e)
{
    if (SourceGlisser(e->mimeData())) {
        e->acceptProposedAction();
        coulo();
    }
}

bool jx::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == Cado && e->type() == QEvent::Show && !m_optionsAgencees) {
        agencerOptions();
        placerPanneaux();
    }
    if (objet == Heure) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: Heure_MouseDown(static_cast<QMouseEvent*>(e)); return true;
        case QEvent::MouseMove: Heure_MouseMove(static_cast<QMouseEvent*>(e)); return true;
        case QEvent::MouseButtonRelease: Heure_MouseUp(static_cast<QMouseEvent*>(e)); return true;
        default: break;
        }
    }
    return QMainWindow::eventFilter(objet, e);
}

// ---- The floating clock ----------------------------------------------------------------------

void jx::Timer1_Timer()
{
    Heure->setText(QLocale().toString(QTime::currentTime(), QStringLiteral("HH:mm:ss")));
}

void jx::Heure_MouseDown(QMouseEvent* e)
{
    Heure->raise();
    const QPoint p = e->position().toPoint();
    DeplacerControle(1, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), Heure, Heure);
}

void jx::Heure_MouseMove(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        DeplacerControle(2, static_cast<qint16>(p.x()), static_cast<qint16>(p.y()), Heure, Heure);
    }
}

void jx::Heure_MouseUp(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        Etape([&] { ChargerImage(Heure, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon); });
        if (Heure->y() < 0)
            Heure->move(Heure->x(), 0);
        placerTitre();
        Etape([&] {
            ParametresGeneraux& g = TamponParametresGeneraux;
            g.fixerEntier(0, VersEntier16(PixelsVersTwips(Heure->x(), logicalDpiX())));
            g.fixerEntier(1, VersEntier16(PixelsVersTwips(Heure->y(), logicalDpiY())));
            g.fixerLong(ParametresGeneraux::HorlogeCouleurFond, m_fondHeure);
            g.fixerLong(ParametresGeneraux::HorlogeCouleurTexte, m_texteHeure);
            Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, g);
        });
    } else if (e->button() == Qt::RightButton) {
        ChkHC->setChecked(false);
        Etape([] {
            TamponPreferences.Option(2) = 0;
            Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences);
        });
        Heure->hide();
        Timer1->stop();
        placerTitre();
    }
}
