/*
 * Builds and runs the match-grid window, jx: LeJx makes it on demand and keeps handing back the
 * same one, since closing only hides it. The constructor lays out three areas, a top strip of
 * command buttons, a right band with the phase list and side buttons, and the grid panel. The
 * options, final-phase and team panels, the competition list, the semi-final choice and the lock
 * banners are built only when first needed, each guarded by siConstruit. Whether a command is
 * enabled comes from bits kept per object in a static table (offered, built, writes the
 * competition), checked against CompetitionLectureSeule. afficher runs Form_Load once per opening,
 * which repairs and reads the competition's parameters and files step by step, then Form_Activate,
 * which restores the remembered cell and refills the grid; closing goes through Form_QueryUnload.
 * All sizes are in twips, turned into pixels by tx and ty, and Form_Resize lays everything out
 * again on each resize.
 */
#include "matchgrid/jx.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/SaisieGrille.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Controle.h"
#include "core/Dossiers.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/ListeNoms.h"
#include "core/PhasesLibres.h"
#include "core/SaisiesEnAttente.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Comptages.h"
#include "engine/ToursCoupe.h"
#include "matchgrid/Manu.h"
#include "platform/ChampsSaisis.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/FenetresCompetition.h"
#include "platform/FermetureRefusee.h"
#include "platform/Fonds.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/RetourEcran.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <exception>

namespace {

// The one screen, set by the constructor and cleared by the destructor only while it still points
// at that window. LeJx builds a window when this is null, and JxExistant reads it without
// building.
jx* s_instance = nullptr;

// The bar's buttons that live in the options panel and in the final-phase
// panel.
constexpr int BoutonsOptions[] = {9, 24, 25, 29};
// Indices into Bt of the four options-panel buttons and the six final-phase buttons. Together with
// the 15 of the strip (construireBandeau) and the 8 of the right band (construireCoteDroit), they
// cover each of the 33 bar buttons exactly once. These ten stay hidden children of the central
// widget until their panel is built and takes them.
constexpr int BoutonsPhasesFinales[] = {14, 17, 20, 21, 23, 22};

// ---- Sizes of the screen (twips) --------------------------------------------------

constexpr int HauteurBandeau = 760;      // lis
// Width of the right band; Form_Resize gives the grid panel the rest of the width and makes the
// phase list 200 twips narrower than this.
constexpr int LargeurCote = 3000;        // cadbt
constexpr int GrilleGauche = 120;
constexpr int GrilleHaut = 560;
// Height of the status label Lbb, which Form_Resize lays along the bottom edge of the grid panel.
constexpr int HauteurStatut = 300;       // Lbb
// Least width of the lock banner; placerBandeauVerrou widens it when the banner's text needs more.
constexpr int LargeurBloq = 5400;
// Row height given to every row at construction; Form_Load also writes it into the row-height
// parameter when that parameter is empty or below 100.
constexpr int HauteurLigneDefaut = 370;

// Design widths of the grid's columns (twips).
constexpr std::array<int, ColJx::Nombre + 1> LargeursColonnes = {
    0, 885, 700, 2600, 480, 480, 480, 480, 2600, 1500, 1300, 1800, 420, 420, 420, 420, 1600, 1600, 1600, 1600,
};

// Column titles, indexed by grid column; index 0 stays empty, and construireGrille writes entries
// ColJx::Numero to ColJx::Nombre into header row 0. The array is built on the first call and
// returned by reference afterwards.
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
    // Button caption in UTF-8; an empty caption leaves the button showing its picture only.
    const char* legende;
    const char* bulle;
    // Picture taken from the current style's standard set, through IconeStandard.
    QStyle::StandardPixmap image;
};

// The 33 bar commands. An entry's index is its button's index in Bt, the number in its object name
// Bt_<index> and the argument construire passes to Bt_Click.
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
    // Called only by construire, once per button. Its answer sets the button's built bit, so a
    // command that is not built stays disabled whatever the screen's rules offer.
    return jx::CommandeBarreConstruite(index);
}

} // namespace

// ---- Commands offered and built ----------------------------------------------------------

namespace {

// A command's state, one property of the command: offered by the screen's
// rules, built, writing the competition; and whether the first two were
// ever given (a command given one alone counts as having the other).
enum EtatCommande : int {
    // Offered by the screen's rules (autoriser).
    Autorise = 1,
    // Set by every call that gave the offered bit. While it is missing, definirConstruit also
    // counts the command as offered.
    AutoriseDit = 2,
    // Built (definirConstruit, preparerCommande).
    Construit = 4,
    // Set once the built bit has been given. While it is missing, autoriser also counts the
    // command as built.
    ConstruitDit = 8,
    // The command writes the competition: appliquerEtat disables it while CompetitionLectureSeule
    // holds, and marquerEcriture lists it for lectureSeule.
    Ecrit = 16,
};

// The states, by command. An entry whose command is gone counts as
// absent, so a new object at the same address starts with no state; the
// dead entries are swept as the table grows.
struct EtatEnregistre
{
    // Goes null when the command is destroyed, so an entry whose pointer no longer equals its key
    // belongs to a dead object.
    QPointer<const QObject> commande;
    int etat = 0;
};

QHash<const QObject*, EtatEnregistre>& Etats()
{
    static QHash<const QObject*, EtatEnregistre> etats;
    return etats;
}

// Returns the entry only while its guarded pointer still equals c. An entry left by a destroyed
// object gives nullptr, even when a new object now has the same address, so that new object reads
// as state 0.
const EtatEnregistre* EtatEnregistreDe(const QObject* c)
{
    const auto& etats = Etats();
    const auto it = etats.constFind(c);
    return it != etats.cend() && it->commande == c ? &*it : nullptr;
}

// An unknown command reads as state 0, neither offered nor built, so appliquerEtat disables it.
int EtatDe(const QObject* c)
{
    const EtatEnregistre* e = EtatEnregistreDe(c);
    return e ? e->etat : 0;
}

// Stores a command's whole state. When the table holds at least the threshold and c is a new key,
// the entries of destroyed commands are swept first. The threshold then becomes twice what
// remains, never below 256. With 256 entries of which 200 are dead, 56 remain and the threshold
// stays 256; with 256 entries all alive, it becomes 512.
void EnregistrerEtat(const QObject* c, int e)
{
    auto& etats = Etats();
    static qsizetype seuil = 256;
    if (etats.size() >= seuil && !etats.contains(c)) {
        etats.removeIf([](const auto& entree) { return entree.value().commande.isNull(); });
        seuil = qMax<qsizetype>(256, 2 * etats.size());
    }
    EtatEnregistre& x = etats[c];
    // An entry left by a destroyed object at the same address gets its guard pointed at the new
    // object.
    if (x.commande != c)
        x.commande = c;
    x.etat = e;
}

// Enables the command only when it is both offered and built, and a writing command only while the
// competition is not read-only. Only widgets and actions are touched; any other object keeps its
// enabling.
void appliquerEtat(QObject* c, int e)
{
    // A command that writes the competition is off while it can only be read.
    const bool oui = (e & Autorise) && (e & Construit) && !((e & Ecrit) && CompetitionLectureSeule);
    if (auto* w = qobject_cast<QWidget*>(c))
        w->setEnabled(oui);
    else if (auto* a = qobject_cast<QAction*>(c))
        a->setEnabled(oui);
}

// Reapplies the stored state; lectureSeule uses it after CompetitionLectureSeule changes.
void appliquerEtat(QObject* c)
{
    appliquerEtat(c, EtatDe(c));
}

// Sets the bits `masque` of a command's state to `valeur`, then its
// enabling.
void changerEtat(QObject* c, int masque, int valeur)
{
    // Bits outside the mask keep their stored value. Example: stored Autorise|Construit (5), mask
    // Autorise|AutoriseDit (3), value AutoriseDit (2) gives (5 & ~3) | 2 = 6. The command stays
    // built, is no longer offered, and is disabled.
    const int e = (EtatDe(c) & ~masque) | (valeur & masque);
    EnregistrerEtat(c, e);
    appliquerEtat(c, e);
}

// Sets both bits at once (offered, and built as asked) and marks both as given, so later autoriser
// and definirConstruit calls change only their own bit. With construite false the state is 11, and
// the command stays disabled until definirConstruit(c, true).
void preparerCommande(QObject* c, bool construite)
{
    changerEtat(c, Autorise | AutoriseDit | Construit | ConstruitDit,
                Autorise | AutoriseDit | ConstruitDit | (construite ? Construit : 0));
}

} // namespace

// Sets or clears the offered bit; a null command does nothing. On a command never given its built
// bit, that bit is set too. A fresh object (state 0) with oui true ends at 15 and is enabled;
// after preparerCommande(c, false) it ends at 11 and stays disabled.
void jx::autoriser(QObject* commande, bool oui)
{
    if (!commande)
        return;
    const int e = EtatDe(commande);
    const int construit = e & ConstruitDit ? 0 : Construit | ConstruitDit;
    changerEtat(commande, Autorise | AutoriseDit | construit, AutoriseDit | (oui ? Autorise : 0) | construit);
}

// Mirror of autoriser: sets or clears the built bit, and on a command never given its offered bit,
// sets that bit as well.
void jx::definirConstruit(QObject* commande, bool oui)
{
    if (!commande)
        return;
    const int e = EtatDe(commande);
    const int autorise = e & AutoriseDit ? 0 : Autorise | AutoriseDit;
    changerEtat(commande, Construit | ConstruitDit | autorise, ConstruitDit | (oui ? Construit : 0) | autorise);
}

// Sets the writing bit, reapplying the enabling at once, and appends the command to
// m_commandesEcriture so that lectureSeule can reapply it later.
void jx::marquerEcriture(QObject* commande)
{
    if (!commande)
        return;
    changerEtat(commande, Ecrit, Ecrit);
    m_commandesEcriture.append(commande);
}

// Called once CompetitionLectureSeule has changed: reapplies the enabling of every listed writing
// command and passes the same flag to the grid.
void jx::lectureSeule()
{
    for (QObject* c : std::as_const(m_commandesEcriture))
        appliquerEtat(c);
    G1->definirLectureSeule(CompetitionLectureSeule);
}

// True only for a non-null command whose stored state has the writing bit. autorise and construit
// below read their own bit the same way; a destroyed command reads as state 0.
bool jx::ecrit(const QObject* commande)
{
    return commande && (EtatDe(commande) & Ecrit);
}

bool jx::autorise(const QObject* commande)
{
    return commande && (EtatDe(commande) & Autorise);
}

bool jx::construit(const QObject* commande)
{
    return commande && (EtatDe(commande) & Construit);
}

// ---- The screen ------------------------------------------------------------------------------

jx& LeJx()
{
    // Builds the window on the first call; the constructor stores it in s_instance, so the result
    // of new is not kept here. The window has no parent and WA_DeleteOnClose is off, so it
    // outlives its closings and the same window is returned each time.
    if (!s_instance)
        new jx;
    return *s_instance;
}

// Unlike LeJx, never builds a window: returns null when none exists or after it was destroyed.
jx* JxExistant()
{
    return s_instance;
}

jx::jx(QWidget* parent)
    : QMainWindow(parent)
{
    // Set before construire runs, so a call to LeJx during construction finds this window instead
    // of building a second one.
    s_instance = this;
    setObjectName(QStringLiteral("jx"));
    // Closing hides the window without deleting it, keeping the single instance for the next
    // afficher.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAcceptDrops(true);
    construire();
    // The grid is activated when it takes the focus back from another
    // screen of the program; its own boxes do not count.
    SurRetourDUnAutreEcran(this, [this] {
        // Before Form_Load has run, or after an unload, a return from another screen does nothing.
        if (m_charge)
            Form_Activate();
    });
    // Any press in the grid marks the cell as chosen by the user, so Form_Activate keeps it
    // instead of restoring the remembered cell. changeEvent clears the mark when the window loses
    // activation.
    connect(G1, &Grille::sourisEnfoncee, this, [this](int, int, const QPoint&) { m_celluleCliquee = true; });
    // Results typed and not validated stand for results on the disk to the
    // commands that pair the matches anew.
    DeclarerSaisiesEnAttente(this, [this](int phase) {
        // The phase shown is PhaseGrille once agencer has set it to a positive value, otherwise
        // the current group. A non-empty name tells the asking command that unsaved edits exist
        // for that phase; an empty string means there are none.
        return m_charge && GrilleModifiee && phase == (PhaseGrille > 0 ? PhaseGrille : GroupeCourant)
                   ? QStringLiteral("grille des rencontres")
                   : QString();
    });
    // Starts at the design size; Form_Resize then lays out every area from the central widget's
    // size.
    resize(TailleConception);
}

jx::~jx()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// Converts twips (1440 per inch) to pixels using the horizontal logical DPI; ty does the same
// vertically. Every size and position on the screen goes through these two.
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
    // The central widget holds three areas: lis, the top strip of buttons; cadbt, the right band;
    // and CadP, the grid panel. Form_Resize gives them their geometry.
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("centre"));
    setCentralWidget(centre);

    lis = new QWidget(centre);
    lis->setObjectName(QStringLiteral("lis"));
    cadbt = new QWidget(centre);
    cadbt->setObjectName(QStringLiteral("cadbt"));
    CadP = new QWidget(centre);
    CadP->setObjectName(QStringLiteral("CadP"));

    // All 33 bar buttons start as children of the central widget. construireBandeau and
    // construireCoteDroit then move 23 of them to the strip and the band, and the panels take the
    // other ten when they are built.
    for (int i = 0; i < 33; ++i) {
        const CommandeBarre& c = CommandesBarre()[i];
        auto* b = new QPushButton(QString::fromUtf8(c.legende), centre);
        b->setObjectName(QStringLiteral("Bt_%1").arg(i));
        b->setToolTip(QString::fromUtf8(c.bulle));
        b->setIcon(IconeStandard(c.image));
        // Clicking a bar button leaves the keyboard focus on the grid.
        b->setFocusPolicy(Qt::NoFocus);
        // Offered from the start; built only when CommandeConstruite says so.
        preparerCommande(b, CommandeConstruite(i));
        // The index is captured, so Bt_Click learns which entry of CommandesBarre was pressed.
        connect(b, &QPushButton::clicked, this, [this, i] { Bt_Click(i); });
        Bt[i] = b;
    }

    construireGrille();
    construireBandeau();
    construireCoteDroit();
    // The options panel, the final-phase panel, the team list, the quick
    // list of competitions, the semi-final choice and the lock banners are
    // built when first needed; the bar's buttons of the two panels wait
    // hidden until then.
    for (int i : BoutonsOptions)
        Bt[i]->hide();
    for (int i : BoutonsPhasesFinales)
        Bt[i]->hide();
    brancherOptions();
    construireMenus();
    brancherCommandes();
    brancherGlisser();

    // Floating clock.
    Heure = new QLabel(centre);
    // A child of the central widget, so it can be dragged over any area; it is raised above the
    // others on each resize and each press.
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
    // If the bold 12-point time needs more than 1400 twips, the label takes the time's advance
    // plus two average characters. Likewise its height is at least the font's line height plus 6
    // pixels.
    Heure->resize(qMax(tx(1400), mh.horizontalAdvance(QStringLiteral("00:00:00")) + mh.averageCharWidth() * 2),
                  qMax(ty(380), mh.height() + 6));
    // Its mouse presses, moves and releases go to eventFilter, which hands them to the Heure_Mouse
    // handlers and swallows them.
    Heure->installEventFilter(this);
    Heure->hide();
    Timer1 = new QTimer(this);
    // While running, a tick every 100 ms rewrites the time, so each change of second shows within
    // a tenth of a second.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &jx::Timer1_Timer);

    // Escape reaches Form_KeyPress_Echap from any widget of the window, a focused child included;
    // keyPressEvent also sends Escape there.
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    echap->setContext(Qt::WindowShortcut);
    connect(echap, &QShortcut::activated, this, &jx::Form_KeyPress_Echap);
}

void jx::construireGrille()
{
    G1 = new Grille(CadP);
    G1->setObjectName(QStringLiteral("G1"));
    // Sized once, when the whole layout is given.
    SuspensionAffichage suspension(*G1);
    G1->definirNombreColonnes(ColJx::Nombre);
    // One header row, row 0, so data rows start at 1; the later tests ligne > 0 and l < 1 rely on
    // this.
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
    // Each score pair gets one header cell spanning both its columns, which is why EntetesColonnes
    // leaves the second column of each pair without a title.
    G1->ajouterFusion(ColJx::ScoreFinalA, 0, 2, 1);
    G1->ajouterFusion(ColJx::ScoreInitialA, 0, 2, 1);
    G1->definirLargeurColonne(ColJx::Entetes, 900);
    // Row headers stay hidden here; colonneNumeros shows them only for the final phases of mode 3.
    G1->afficherEntetesLignes(false);
    // Row -1 sets the height of every row; Form_Load sets it again from the row-height parameter.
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
    // What the cells take: what their fields take wherever they are typed.
    DeclarerChamp(*G1, ColJx::Date, ChampSaisi::DateMatch);
    DeclarerChamp(*G1, Plage::colonnes(ColJx::ScoreFinalA, ColJx::ScoreInitialB), ChampSaisi::Score);
    for (int c : {ColJx::Arbitre, ColJx::Delegue, ColJx::Assesseur1, ColJx::Assesseur2, ColJx::Assesseur3})
        DeclarerChamp(*G1, c, ChampSaisi::NomOfficiel);
    DeclarerChamp(*G1, ColJx::Terrain, ChampSaisi::Terrain);
    DeclarerChamp(*G1, ColJx::Horaire, ChampSaisi::Horaire);
    DeclarerChamp(*G1, Plage::colonnes(ColJx::CartonsRouges, ColJx::Penaltys), ChampSaisi::Sanction);
    // The match number, typed only where it says which places the match
    // decides ("5 et 6": the places field of ten in mode 7, the number
    // read from its start in the others), within the grid's limit.
    G1->definirSaisie(ColJx::Numero, RegleSaisie::texteNumerote(10, 0, LimiteSaisie));
    G1->definirTriParEntete(false);
    // Team names are never typed: they come by the mouse (and the cut of
    // the Delete key), so their cells open no editor.
    G1->definirVerrouille(Plage::colonne(ColJx::EquipeA), true);
    G1->definirVerrouille(Plage::colonne(ColJx::EquipeB), true);
    brancherSaisie();
    brancherTri();

    // Title of the phase shown, placed by placerTitre so that it avoids the clock and the lock
    // banner.
    Lb = new QLabel(CadP);
    Lb->setObjectName(QStringLiteral("Lb"));
    QFont f = Lb->font();
    f.setPointSize(13);
    f.setBold(true);
    Lb->setFont(f);
    // Status strip along the bottom of the panel; it has no background fill of its own, so the
    // panel's background shows through it.
    Lbb = new QLabel(CadP);
    Lbb->setObjectName(QStringLiteral("Lbb"));
    Lbb->setAutoFillBackground(false);
}

namespace {

// A lock banner: red bold text, hidden until the lock shows it.
QPushButton* BandeauVerrou(QWidget* parent, const QString& nom)
{
    // The same red text serves as caption and tooltip. Bloq[1] sits over the grid panel and
    // Bloq[0] in the options panel; both start hidden.
    auto* b = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "), parent);
    b->setObjectName(nom);
    b->setStyleSheet(QStringLiteral("QPushButton { color: rgb(192,0,0); font-weight: bold; }"));
    b->setToolTip(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    b->hide();
    return b;
}

// A panel floating over the grid: framed, filled, hidden, its title in a
// label (its first child).
QFrame* PanneauFlottant(QWidget* parent, const QString& nom, const QString& titre)
{
    auto* p = new QFrame(parent);
    p->setObjectName(nom);
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    p->hide();
    // Created before any other child, so a bare findChild<QLabel*>() on a new panel finds this
    // title; construireOptions relies on that to name it.
    new QLabel(titre, p);
    return p;
}

// The phase list's entries, drawn as the style draws a list entry with
// no picture (its panel, its text in the text colours, "..." when too
// wide, the focus frame of the current entry), without the style's
// general layout of a list entry, which measures the text several times
// for each entry painted.
class DelegueListePhases : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Entries with a picture or a check box fall back to the base class's full painting, which
        // this shorter path does not draw.
        if (!opt.icon.isNull() || (opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QWidget* w = opt.widget;
        // Uses the list's own style, or the application's style when the option names no widget.
        QStyle* style = w ? w->style() : QApplication::style();
        p->save();
        // The clip, kept until restore, stops the panel, the text and the focus frame from
        // spilling onto neighbouring entries.
        p->setClipRect(opt.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, w);
        if (!opt.text.isEmpty()) {
            // Colour group is Disabled for a disabled entry, Inactive for an enabled entry whose
            // window is not active, and Normal otherwise. A selected entry then takes the
            // highlighted-text colour.
            QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active))
                cg = QPalette::Inactive;
            p->setPen(opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
            p->setFont(opt.font);
            // The text stays one focus-frame margin plus one pixel inside each side. Example: an
            // entry 200 pixels wide with a 2-pixel margin leaves 194 pixels, and a longer text is
            // cut to fit, ending in the elision mark.
            const int marge = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, w) + 1;
            const QRect zone = opt.rect.adjusted(marge, 0, -marge, 0);
            // visualAlignment swaps left and right under a right-to-left layout; the text is kept
            // to a single line.
            p->drawText(zone, int(QStyle::visualAlignment(opt.direction, opt.displayAlignment)) | Qt::TextSingleLine,
                        opt.fontMetrics.elidedText(opt.text, opt.textElideMode, zone.width()));
        }
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect cadre;
            // Copies only the base QStyleOption part (state, palette, rect, direction, font
            // metrics) into the focus option.
            cadre.QStyleOption::operator=(opt);
            cadre.rect = opt.rect;
            cadre.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            const QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            // The frame's background is the highlight colour on a selected entry and the window
            // colour otherwise.
            cadre.backgroundColor =
                opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &cadre, p, w);
        }
        p->restore();
    }
};

// The button that hides a floating panel; its caller places it.
QPushButton* BoutonFermer(QFrame* panneau, const QString& nom)
{
    auto* b = new QPushButton(panneau);
    b->setObjectName(nom);
    b->setToolTip(QStringLiteral(" Fermer "));
    b->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    // Hides the panel without deleting it, so its children and their values remain for the next
    // showing.
    QObject::connect(b, &QPushButton::clicked, panneau, &QWidget::hide);
    return b;
}

} // namespace

void jx::construireBandeauVerrou()
{
    // Built once; every later call returns at once.
    if (Bloq[1].siConstruit())
        return;
    Bloq[1] = BandeauVerrou(CadP, QStringLiteral("Bloq1"));
    connect(Bloq[1].siConstruit(), &QPushButton::clicked, this, [this] { Bloq_Click(1); });
    // Placed now, since Form_Resize may have run before the banner existed; from then on
    // Form_Resize places it.
    placerBandeauVerrou();
}

void jx::placerBandeauVerrou()
{
    QPushButton* b = Bloq[1].siConstruit();
    if (!b)
        return;
    const int lp = CadP->width();
    // Example: at 96 dpi the least width is 360 pixels, and a banner whose size hint is 400 pixels
    // gets 400.
    const int lBloq = qMax(tx(LargeurBloq), b->sizeHint().width());
    // Set against the top of the grid panel, 50 twips from its right edge, and never left of x 0
    // when the panel is narrower than the banner.
    b->setGeometry(qMax(0, lp - lBloq - tx(50)), 0, lBloq, ty(420));
    // Kept above the grid, which is also a child of the panel.
    b->raise();
}

void jx::construireBandeau()
{
    // The button strip, in its design order, then the validation button.
    static const int ordre[] = {0, 1, 8, 11, 12, 10, 15, 18, 4, 2, 26, 27, 28, 30, 31};
    // These 15 buttons only change parent here; Form_Resize lays them out left to right using its
    // own identical array.
    for (int i : ordre)
        Bt[i]->setParent(lis);
    valid = new QPushButton(lis);
    valid->setObjectName(QStringLiteral("valid"));
    valid->setToolTip(QStringLiteral(" Validation  (Enregistrement)  "));
    valid->setIcon(IconeStandard(QStyle::SP_DialogApplyButton));
    valid->setFocusPolicy(Qt::NoFocus);
    // The validation button is offered and built from the start.
    preparerCommande(valid, true);
    connect(valid, &QPushButton::clicked, this, [this] { valid_Click(); });
}

void jx::construireCoteDroit()
{
    lm = new QListWidget(cadbt);
    lm->setObjectName(QStringLiteral("lm"));
    // Every entry is one line in the list's font: the list is laid out from
    // the first entry's measure, not by measuring each entry again at each
    // layout and paint. The list never scrolls sideways: an entry wider
    // than the list ends in "...".
    lm->setUniformItemSizes(true);
    lm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lm->setItemDelegate(new DelegueListePhases(lm));
    // lm_Click runs only while m_remplissageLm is false, so a row change made while that flag is
    // set does not act as a click.
    connect(lm, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_remplissageLm)
            lm_Click();
    });
    lm->installEventFilter(this);

    BTx = new QPushButton(QStringLiteral("Listes"), cadbt);
    BTx->setObjectName(QStringLiteral("BTx"));
    BTx->setToolTip(QStringLiteral("Listes des compétitions créées.  (Pour affichage rapide)"));
    // Hidden until Form_Load finds at least two competitions in the frmForm screen's list.
    BTx->hide();
    connect(BTx, &QPushButton::clicked, this, [this] {
        // A click shows the competition list over the phase list and turns the caption into
        // Fermer. When the list is already shown, a click closes it and the caption goes back to
        // Listes.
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
    // Shown by Form_Activate in modes 4 and 6 only.
    Chk3->hide();

    // The eight side buttons move to the right band; Form_Resize lays them out three to a row,
    // with Bta after them.
    static const int ordre[] = {7, 5, 6, 3, 13, 16, 19, 32};
    for (int i : ordre)
        Bt[i]->setParent(cadbt);
    Bta = new QPushButton(cadbt);
    Bta->setObjectName(QStringLiteral("Bta"));
    Bta->setToolTip(QStringLiteral(" Arbitres, Liste, Stats  "));
    Bta->setIcon(IconeStandard(QStyle::SP_FileDialogDetailedView));
    Bta->setFocusPolicy(Qt::NoFocus);

    // The third-place box and the officials screen come with the options
    // panel and the screens they open.
    for (QObject* c : {static_cast<QObject*>(Chk3), static_cast<QObject*>(Bta)})
        preparerCommande(c, false);
}

void jx::construireListeCompetitions()
{
    if (LT.siConstruit())
        return;
    auto* liste = new QListWidget(cadbt);
    LT = liste;
    liste->setObjectName(QStringLiteral("LT"));
    liste->hide();
    // Lies exactly over the phase list; Form_Resize keeps the two geometries equal.
    liste->setGeometry(lm->geometry());
    // Filled at once when Form_Load has already gathered the names.
    remplirListeCompetitions();
    connect(liste, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { LT_MouseUp(); });
}

void jx::remplirListeCompetitions()
{
    QListWidget* liste = LT.siConstruit();
    if (!liste || m_competitions.isEmpty())
        return;
    liste->clear();
    liste->addItems(m_competitions);
    // Selects the row of the open competition; when several rows carry that name, the last one
    // ends up current.
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == NomCompetition)
            liste->setCurrentRow(i);
}

void jx::construireDemi()
{
    if (Cademi.siConstruit())
        return;
    auto* cadre = new QGroupBox(QStringLiteral("Demi Finale"), cadbt);
    Cademi = cadre;
    cadre->setObjectName(QStringLiteral("Cademi"));
    // The semi-final choice stands out in dark red, the same at every
    // opening and after every change.
    cadre->setStyleSheet(QStringLiteral("QGroupBox#Cademi, QGroupBox#Cademi QRadioButton "
                                        "{ background-color: rgb(192,0,0); color: white; }"));
    cadre->hide();
    // Op[0] is Oui and Op[1] is Non; both are offered but not built, so they stay disabled until
    // definirConstruit.
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Oui") : QStringLiteral("Non"), cadre);
        o->setObjectName(QStringLiteral("Op%1").arg(i));
        Op[i] = o;
        preparerCommande(o, false);
    }
    auto* aide = new QPushButton(cadre);
    xpb = aide;
    aide->setObjectName(QStringLiteral("xpb"));
    aide->setToolTip(QStringLiteral(" "));
    aide->setIcon(IconeStandard(QStyle::SP_DialogHelpButton));
    preparerCommande(aide, false);
    brancherDemi();
    placerDemi();
}

void jx::placerDemi()
{
    QGroupBox* cadre = Cademi.siConstruit();
    if (!cadre)
        return;
    // Covers the third-place box at its exact position and width, 700 twips high. Form_Resize
    // starts the side buttons 800 twips below that box's top to leave it room.
    cadre->setGeometry(Chk3->x(), Chk3->y(), Chk3->width(), ty(700));
    Op[0]->setGeometry(tx(200), ty(280), tx(900), ty(300));
    Op[1]->setGeometry(tx(1200), ty(280), tx(900), ty(300));
    xpb->setGeometry(tx(2200), ty(240), tx(450), ty(380));
}

bool jx::CaseOption::coche() const
{
    const QCheckBox* c = siConstruit();
    // Before the panel exists the value lives in m_coche, so Form_Load can set options early; once
    // the box is built, the box alone holds the value.
    return c ? c->isChecked() : m_coche;
}

void jx::CaseOption::cocher(bool oui)
{
    // Writes to the box when it is built, otherwise to m_coche; the box's own toggles never go
    // back to m_coche.
    if (QCheckBox* c = siConstruit())
        c->setChecked(oui);
    else
        m_coche = oui;
}

void jx::construireOptions()
{
    if (Cado.siConstruit())
        return;
    QFrame* panneau = PanneauFlottant(centralWidget(), QStringLiteral("Cado"), QStringLiteral("Options"));
    Cado = panneau;
    // The title label is the panel's only label at this point, so findChild returns it;
    // agencerOptions finds it by this name.
    panneau->findChild<QLabel*>()->setObjectName(QStringLiteral("BanniereOptions"));
    // Generic, so it fills a CaseOption and a plain deferred member such as ChkV alike; each box
    // starts offered but not built.
    auto boite = [panneau](auto& membre, const QString& nom, const QString& legende, const QString& bulle = QString()) {
        auto* c = new QCheckBox(legende, panneau);
        c->setObjectName(nom);
        if (!bulle.isEmpty())
            c->setToolTip(bulle);
        preparerCommande(c, false);
        membre = c;
    };
    // Each option box takes the value its option holds.
    auto option = [&](CaseOption& membre, const QString& nom, const QString& legende,
                      const QString& bulle = QString()) {
        boite(membre, nom, legende, bulle);
        // A box built after Form_Load takes the value Form_Load stored in m_coche.
        membre.siConstruit()->setChecked(membre.m_coche);
    };
    option(ChkSS, QStringLiteral("ChkSS"), QStringLiteral("Activer/Désactiver la saisie des chiffres avec la souris"),
           QStringLiteral(" Concerne certaines zones de chiffres de Pelmaradine  "));
    // The options panel's own lock banner, hidden; agencerOptions stacks it between ChkSS and
    // ChkV.
    Bloq[0] = BandeauVerrou(panneau, QStringLiteral("Bloq0"));
    // ChkV goes through boite alone: unlike the options, it takes no stored value here.
    boite(ChkV, QStringLiteral("ChkV"), QStringLiteral("Verrouillage de la compétition"),
          QStringLiteral("Si coché, empêche toute saisie dans ce tournoi et permet donc uniquement le mode "
                         "consultation  "));
    option(ChkSI, QStringLiteral("ChkSI"),
                  QStringLiteral("Cochez cette case pour accepter les scores NON NULS dans les colonnes \"Scores "
                                 "initiaux\" (Plus de message d'alerte lors de l'enregistrement)"),
                  QStringLiteral("Pour les scores, passe directement à la cellule suivante (0 à 9) "));
    option(ChkHC, QStringLiteral("ChkHC"), QStringLiteral("Afficher l'heure"),
           QStringLiteral(" Affiche ou masque l'heure  "));
    auto* lbh = new QLabel(QStringLiteral("Hauteur des lignes"), panneau);
    lbh->setObjectName(QStringLiteral("LbHauteur"));
    auto* hauteur = new QLineEdit(panneau);
    txh = hauteur;
    hauteur->setObjectName(QStringLiteral("txh"));
    // Shows the row-height parameter as it stands now; Form_Load refreshes this field after
    // repairing the value.
    hauteur->setText(TamponParametres.texte(Parametres::HauteurLignes));
    preparerCommande(hauteur, false);
    option(ChkA[2], QStringLiteral("ChkA2"), QStringLiteral("Afficher les cartons par match"));
    option(ChkA[1], QStringLiteral("ChkA1"), QStringLiteral("Afficher Délégués et assesseurs "));
    option(ChkA[0], QStringLiteral("ChkA0"), QStringLiteral("Afficher les Arbitres"));
    option(ColTerr, QStringLiteral("ColTerr"), QStringLiteral("Afficher la colonne \"Terrains\""));
    option(ChkH[1], QStringLiteral("ChkH1"), QStringLiteral("Fusionner les dates identiques "));
    option(ChkH[0], QStringLiteral("ChkH0"), QStringLiteral("Afficher la colonne \"Dates\""));
    option(Chk, QStringLiteral("Chk"), QStringLiteral("Activer le \"Glisser-Déposer\""),
           QStringLiteral("Active le \"Glisser-Déposer\" "));
    option(ChkT, QStringLiteral("ChkT"), QStringLiteral("Tri sur sélection uniquement  (voir aide)"));
    option(Chkb, QStringLiteral("Chkb"),
           QStringLiteral("Scores avec changement direct de cellule lors de chaque appui"),
           QStringLiteral("Pour les scores, passe directement à la cellule suivante (0 à 9) "));
    option(Peno, QStringLiteral("Peno"), QStringLiteral("Afficher les scores Initiaux"));

    // Fixed-size framed labels for the clock's text and background colours; the captions LbcoulT
    // and lbcoulF sit beside them.
    auto nuancier = [this, panneau](Differe<QLabel>& membre, const QString& nom) {
        auto* l = new QLabel(panneau);
        l->setObjectName(nom);
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        l->setFixedSize(tx(400), ty(280));
        membre = l;
    };
    nuancier(CoulT, QStringLiteral("CoulT"));
    nuancier(CoulF, QStringLiteral("CoulF"));
    auto* texte = new QLabel(QStringLiteral("Texte"), panneau);
    LbcoulT = texte;
    texte->setObjectName(QStringLiteral("LbcoulT"));
    texte->setToolTip(QStringLiteral("Couleur du texte de l'heure  -  (Cliquez pour modifier)  "));
    auto* fond = new QLabel(QStringLiteral("Fond "), panneau);
    lbcoulF = fond;
    fond->setObjectName(QStringLiteral("lbcoulF"));
    fond->setToolTip(QStringLiteral("Couleur de fond de l'heure  -  (Cliquez pour modifier)  "));

    BtClose = BoutonFermer(panneau, QStringLiteral("BtClose"));
    // The four option buttons leave the central widget for this panel and become visible.
    for (int i : BoutonsOptions) {
        Bt[i]->setParent(panneau);
        Bt[i]->show();
    }

    // The panel is laid out when it is first shown: its boxes measure
    // their texts then.
    panneau->installEventFilter(this);
    brancherPanneauOptions();
    // DoigtLeve.Ico becomes both samples' mouse picture; Form_Load sets it again on each loading
    // once the panel exists.
    Etape([&] {
        ChargerImage(CoulT, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
        ChargerImage(CoulF, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
    });
    colorerNuanciers();
    verrouillerOptions();
    placerPanneaux();
}

void jx::agencerOptions()
{
    // Set first, so that only the panel's first Show lays it out.
    m_optionsAgencees = true;
    QLabel* banniere = Cado->findChild<QLabel*>(QStringLiteral("BanniereOptions"));
    QLabel* lbh = Cado->findChild<QLabel*>(QStringLiteral("LbHauteur"));
    // The panel's own layout: a column of boxes under the banner.
    int y = ty(60);
    const int x = tx(120);
    banniere->move(x, y);
    BtClose->move(tx(5400), y);
    y += ty(380);
    // Each widget is stacked 40 twips below the previous one, at its own size hint. A hidden
    // widget such as the lock banner still takes its height, so the column does not shift when the
    // banner shows.
    for (QWidget* w : std::initializer_list<QWidget*>{ChkSS, Bloq[0], ChkV, ChkSI, ChkHC}) {
        w->move(x, y);
        w->adjustSize();
        y += w->height() + ty(40);
    }
    lbh->move(x, y + ty(40));
    // The height field shares the label's row, 1900 twips to its right.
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
    // The four option buttons in one row, 60 twips apart, each at its size hint.
    for (int i : BoutonsOptions) {
        Bt[i]->adjustSize();
        Bt[i]->move(bx, y);
        bx += Bt[i]->width() + tx(60);
    }
    y += ty(500);
    // The width is the button row plus a margin, widened to reach the right edge of any direct
    // child plus the same margin. Since the close button was first put at 5400 twips, the panel is
    // never narrower than that position plus the button.
    int largeur = bx + x;
    for (QWidget* w : Cado->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        largeur = qMax(largeur, w->geometry().right() + x);
    // Only now, with the width known, does the close button move against the right edge.
    BtClose->move(largeur - BtClose->sizeHint().width() - x, ty(40));
    Cado->resize(largeur, y);
}

void jx::construirePhasesFinales()
{
    if (CadPH.siConstruit())
        return;
    QFrame* panneau = PanneauFlottant(centralWidget(), QStringLiteral("CadPH"), QStringLiteral("Phases finales"));
    CadPH = panneau;
    panneau->findChild<QLabel*>()->move(tx(120), ty(60));
    auto* fermer = BoutonFermer(panneau, QStringLiteral("xpButton2"));
    xpButton2 = fermer;
    fermer->move(tx(4200), ty(40));
    // The six buttons go down a column 60 twips apart, each at its size hint; the panel's height
    // follows them, and its width is fixed at 4800 twips.
    int y = ty(440);
    for (int i : BoutonsPhasesFinales) {
        Bt[i]->setParent(panneau);
        Bt[i]->adjustSize();
        Bt[i]->move(tx(120), y);
        Bt[i]->show();
        y += Bt[i]->height() + ty(60);
    }
    panneau->resize(tx(4800), y + ty(100));
    placerPanneaux();
}

void jx::construireEquipes()
{
    if (cad1.siConstruit())
        return;
    QFrame* panneau = PanneauFlottant(centralWidget(), QStringLiteral("cad1"), QStringLiteral(" Equipes du tournoi"));
    cad1 = panneau;
    panneau->findChild<QLabel*>()->move(tx(120), ty(60));
    auto* liste = new QListWidget(panneau);
    Lc = liste;
    liste->setObjectName(QStringLiteral("Lc"));
    liste->setGeometry(tx(120), ty(440), tx(3400), ty(5200));
    auto* aide = new QPushButton(panneau);
    Tota = aide;
    aide->setObjectName(QStringLiteral("Tota"));
    aide->setToolTip(QStringLiteral(" Aide  "));
    aide->setIcon(IconeStandard(QStyle::SP_DialogHelpButton));
    aide->move(tx(2800), ty(40));
    preparerCommande(aide, false);
    // preparerCommande leaves it not built and this call then marks it built, so this help button
    // is enabled at once, unlike the other controls built later.
    definirConstruit(aide, true);
    connect(aide, &QPushButton::clicked, this, [this] { Tota_Click(); });
    auto* fermer = BoutonFermer(panneau, QStringLiteral("xpButton1"));
    xpButton1 = fermer;
    fermer->move(tx(3200), ty(40));
    panneau->resize(tx(3640), ty(5800));
    brancherListeEquipes();
    placerPanneaux();
    // Filled as each activation of the screen fills it.
    if (m_charge)
        Etape([&] { rempl(); });
}

// Each built panel goes against the right band's left edge, 100 twips off, and 300 twips below the
// strip. All share the same top, so panels shown together overlap; none goes left of x 0.
void jx::placerPanneaux()
{
    // The panels float over the grid, against the right band.
    const int droite = centralWidget()->width() - cadbt->width();
    const int haut = lis->height() + ty(300);
    for (QWidget* p : {static_cast<QWidget*>(Cado.siConstruit()), static_cast<QWidget*>(CadPH.siConstruit()),
                       static_cast<QWidget*>(cad1.siConstruit())})
        if (p)
            p->move(qMax(0, droite - p->width() - tx(100)), haut);
}

// ---- Loading ------------------------------------------------------------------------------

void jx::afficher()
{
    // Form_Load runs once per opening: Form_QueryUnload clears m_charge, so a later afficher loads
    // again.
    if (!m_charge) {
        m_charge = true;
        Form_Load();
    }
    // The working window of the open competition: closed, through its
    // closing, before another competition is opened.
    InscrireFenetreCompetition(this);
    show();
    raise();
    activateWindow();
    // Activation is run directly here as well, not only through the return-from-another-screen
    // hook.
    Form_Activate();
    MarquerEcranActif(this);
}

void jx::Form_Load()
{
    m_charge = true;
    // The clock's cursor is read again when the clock is shown.
    m_curseurHeureLu = false;
    Etape([&] {
        if (Cado.siConstruit()) {
            ChargerImage(CoulT, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
            ChargerImage(CoulF, QStringLiteral("DoigtLeve.Ico"), 0, GenreImage::MouseIcon);
        }
    });

    // Quick list of the main window's competitions.
    Etape([&] {
        QStringList noms;
        // Names are read from the list named fichier on the frmForm screen, only when both the
        // screen and the list exist.
        if (QWidget* accueil = EcranExistant(QStringLiteral("frmForm")))
            if (auto* fichier = accueil->findChild<QListWidget*>(QStringLiteral("fichier")))
                for (int i = 0; i < fichier->count(); ++i)
                    noms << fichier->item(i)->text();
        // The list button shows only for two or more competitions; with fewer, the names kept from
        // an earlier loading stay as they were.
        BTx->setVisible(noms.size() > 1);
        if (noms.size() > 1) {
            m_competitions = noms;
            remplirListeCompetitions();
        }
    });

    if (ModeCompetition == 7) {
        // Mode 7 only: DiversP is closed first, then opened afresh in this competition's folder
        // with FichePhaseLibre::Longueur.
        Etape([] { Fichiers::Fermer(NumeroFichier::DiversP); });
        Etape([] {
            Fichiers::Ouvrir(NumeroFichier::DiversP, CheminDansCompetition(QStringLiteral("DiversP")),
                             FichePhaseLibre::Longueur);
        });
    }
    Etape([] {
        // One pair of floats for each team of all groups, plus one more; a negative product gives
        // a single entry.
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
        // A row height that is empty or under 100 falls back to the default; the options field, if
        // built, shows the repaired value.
        if (p.vide(Parametres::HauteurLignes) || p.nombre(Parametres::HauteurLignes) < 100)
            p.fixerEntier(Parametres::HauteurLignes, HauteurLigneDefaut);
        if (QLineEdit* h = txh.siConstruit())
            h->setText(p.texte(Parametres::HauteurLignes));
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

    // Any non-zero value checks the option, whether or not the options panel is built yet.
    auto cocher = [](auto& c, qint32 v) { c.cocher(v != 0); };
    Etape([&] { cocher(Peno, TamponParametres.entier(Parametres::ScoresInitiauxVisibles)); });
    Etape([&] { cocher(ColTerr, TamponParametres.entier(Parametres::ColonneTerrains)); });
    Etape([&] { cocher(ChkA[0], TamponParametres.entier(Parametres::ColonneArbitres)); });
    Etape([&] { cocher(ChkA[1], TamponParametres.entier(Parametres::ColonneOfficiels)); });
    Etape([&] { cocher(ChkA[2], TamponParametres.entier(Parametres::ColonneCartons)); });

    // The floating clock.
    Etape([&] {
        // Preferences option 2 checks the clock box; the clock's position and colours come from
        // the general parameters.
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
        // One row per match of a group; agencer sets the count again for the phase chosen below.
        G1->definirNombreLignes(NbMatchsGroupe);
        G1->definirHauteurLigne(-1, VersEntier32(TamponParametres.nombre(Parametres::HauteurLignes)));
        // Peno was just set from ScoresInitiauxVisibles, so both initial-score columns follow that
        // parameter.
        G1->masquerColonne(ColJx::ScoreInitialA, !Peno.coche());
        G1->masquerColonne(ColJx::ScoreInitialB, !Peno.coche());
        G1->masquerColonne(ColJx::Terrain, TamponParametres.entier(Parametres::ColonneTerrains) == 0);
        VCol();
    });
    Etape([&] { FranciserCalendrierGrille(*G1); });
    if (ModeCompetition == 4 || ModeCompetition == 6)
        Etape([] { NommerToursCoupe(); });
    Etape([] { CreerFichiersJoueurs(); });
    Etape([&] { Chk3->setChecked(TamponParametres.entier(Parametres::MatchTroisiemePlace) != 0); });

    // The phase list, and the first fill through the choice of a phase.
    Etape([&] { RemplLm(); });
    Etape([&] {
        qint32 p = TamponParametres.entier(Parametres::PhaseAffichee);
        // An index beyond the entries listed (a third-place round left out
        // of the list) shows the first phase as well.
        if (p < 0 || p > NbFichiersGroupes - 1 || p > lm->count() - 1)
            p = 0;
        // The repaired index is stored back before the phase is chosen.
        TamponParametres.fixerEntier(Parametres::PhaseAffichee, static_cast<qint16>(p));
        choisirPhase(p);
    });

    Etape([&] {
        cocher(Chk, TamponParametres.entier(Parametres::GlisserDeposer));
        // The cursor of the grid's ordinary cells while drag and drop is
        // on, read again at its first use.
        m_curseurGlisserLu = false;
        cocher(Chkb, TamponParametres.entier(Parametres::SaisieDirecte));
        // An empty ScoresInitiauxNonNuls is stored as 0 before ChkSI reads it.
        if (TamponParametres.vide(Parametres::ScoresInitiauxNonNuls))
            TamponParametres.fixerEntier(Parametres::ScoresInitiauxNonNuls, 0);
        cocher(ChkSI, TamponParametres.entier(Parametres::ScoresInitiauxNonNuls));
    });
    Etape([&] {
        const bool coupe = ModeCompetition == 4 || ModeCompetition == 6;
        // In the cup modes 4 and 6, button 7 and menu entry m2[8] are not offered; every other
        // mode offers them.
        autoriser(Bt[7], !coupe);
        autoriser(m2[8], !coupe);
    });
    Etape([&] { preparerPhasesFinales(); });
    Etape([&] {
        Parametres& p = TamponParametres;
        const qint32 tri = p.entier(Parametres::TriSelection);
        // These three options hold only 0 or 1. Any other value is reset: to 0 for TriSelection
        // and FusionDates, to 1 for ColonneDates.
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
        // The date column shows only when ChkH[0] is checked, and identical dates merge only when
        // ChkH[1] is.
        G1->masquerColonne(ColJx::Date, !ChkH[0].coche());
        G1->definirFusionColonne(ColJx::Date, ChkH[1].coche() ? 1 : 0);
        G1->definirTriParEntete(false);
    });
    Etape([&] { VoirB(); });
    // The officials' file is closed, then reopened in this competition's folder with
    // ListeNoms::Longueur.
    Etape([] { Fichiers::Fermer(NumeroFichier::Arbitres); });
    Etape([] {
        Fichiers::Ouvrir(NumeroFichier::Arbitres, CheminDansCompetition(QStringLiteral("LesArbitres")),
                         ListeNoms::Longueur);
    });
}

void jx::Form_Activate()
{
    // A set SauterActivation swallows exactly one activation and is then cleared.
    if (SauterActivation) {
        SauterActivation = false;
        return;
    }
    Etape([&] {
        int col = TamponParametres.entier(Parametres::ColonneGrille);
        int ligne = TamponParametres.entier(Parametres::LigneGrille);
        // A cell the user pressed to come back to the grid is the one he
        // types in.
        if (!SansRestaurerCellule && !m_celluleCliquee && col >= ColJx::Numero && ligne > 0) {
            // Only a remembered cell in a data row (row above 0) and in a column from
            // ColJx::Numero on is restored.
            G1->definirCelluleActive(col, ligne);
            Config(col, ligne);
        }
    });
    // The grid takes the keyboard focus on every activation.
    G1->setFocus();
    Etape([&] { rempl(); });
    // SansRestaurerCellule is one-shot: cleared after each activation.
    SansRestaurerCellule = false;
    // Matches another window saved since the grid was filled: shown before
    // anything more is typed, unsaved values asked about first.
    const QPointer<jx> moi(this);
    Etape([&] { suivreNouvelles(); });
    // suivreNouvelles may ask questions and run events; if the window was destroyed meanwhile,
    // nothing more is touched.
    if (!moi)
        return;
    Chk3->setVisible(ModeCompetition == 4 || ModeCompetition == 6);
    // Example: mode 3 shows the third entry of TypesCompetition; a mode outside 1 to the list's
    // size shows no mode name.
    const QString mode = ModeCompetition >= 1 && ModeCompetition <= TypesCompetition.size()
                             ? TypesCompetition.at(ModeCompetition - 1)
                             : QString();
    setWindowTitle(QStringLiteral("Compétition : ") + NomCompetition + QStringLiteral("     Mode : ") + mode
                   + (CompetitionLectureSeule ? QStringLiteral("     (lecture seule)") : QString()));
    Etape([&] { verrou(); });
}

void jx::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Left: the next return puts the cursor back on the remembered cell,
    // unless the user comes back by pressing another.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        m_celluleCliquee = false;
}

// ---- Closing --------------------------------------------------------------------------------

void jx::closeEvent(QCloseEvent* e)
{
    // Accepted by default: a window not loaded, or one already unloading, closes without
    // questions.
    e->accept();
    if (m_charge && !m_dechargement) {
        // Guards against a second close arriving while Form_QueryUnload's questions are open.
        m_dechargement = true;
        const QPointer<jx> moi(this);
        const bool ferme = Form_QueryUnload();
        // The window was destroyed during the questions, so its members must not be touched.
        if (!moi)
            return;
        m_dechargement = false;
        // A refused unload keeps the window open.
        if (!ferme)
            e->ignore();
    }
}

bool jx::fermerTableau()
{
    // Guarded pointer, since the scoreboard may delete itself while closing.
    QPointer<QWidget> tableau;
    Etape([&] {
        tableau = EcranExistant(QStringLiteral("MatchEnCours"));
        if (tableau)
            tableau->close();
    });
    // True when there was no scoreboard, or when it is gone or hidden; a scoreboard that refused
    // to close gives false.
    return !tableau || !tableau->isVisible();
}

// Returns whether the grid may close. Unless the program is quitting, it closes the scoreboard and
// the manual palette, stores the cell and asks to save; a scoreboard that stays open, or changes
// the user keeps, keep the grid open. A window found destroyed after the scoreboard, the palette
// or the save question answers true. Both paths end by stopping the clock, clearing m_charge and
// hiding.
bool jx::Form_QueryUnload()
{
    // Quitting the program has stored the cell, asked, closed and swept.
    if (!m_quitter) {
        // The questions and the windows closing run events.
        const QPointer<jx> moi(this);
        // The scoreboard writes its score through this grid, and the
        // palette of the manual arrangement drops into it: they go first,
        // the scoreboard asking about its score. A score it could not
        // write keeps it open, and the grid with it.
        if (!fermerTableau())
            return !moi;
        Etape([] { FermerManu(); });
        if (!moi)
            return true;
        Etape([&] { memoriserCellule(); });
        bool enregistre = true;
        // DemandeEnregistrer(false) answers false when changes the user wanted saved could not be
        // saved. Its events may destroy the window, hence the check that follows.
        Etape([&] { enregistre = DemandeEnregistrer(false); });
        if (!moi)
            return true;
        // Changes the user wanted saved and that could not be: the grid
        // stays open with them, unless the user leaves them.
        if (!enregistre
            && !FermerSansEnregistrer(QStringLiteral("Les changements de la grille n'ont pas été enregistrés."))) {
            if (moi)
                G1->setFocus();
            return false;
        }
        if (!moi)
            return true;
        // Cleared, so the pending-edits hook set up in the constructor no longer reports this
        // grid.
        GrilleModifiee = false;
        Etape([] { Fichiers::Fermer(NumeroFichier::PtsBonus); });
        Etape([] { Fichiers::Fermer(NumeroFichier::Arbitres); });
        // Only the program's own empty files, in the competition's folder.
        Etape([] { SupprimerFichiersVides(CheminCompetition); });
    }
    Timer1->stop();
    // Cleared so that the next afficher runs Form_Load again, and the return-from-another-screen
    // hook stays idle meanwhile.
    m_charge = false;
    hide();
    // The frmForm screen reopens unless the whole program is quitting.
    if (!m_quitter)
        Etape([&] { OuvrirEcran(QStringLiteral("frmForm"), this); });
    return true;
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
    // The strip spans the full width, 760 twips high. The right band sits under it against the
    // right edge, 3000 twips wide, reaching down to the bottom.
    lis->setGeometry(0, 0, largeur, ty(HauteurBandeau));
    cadbt->setGeometry(qMax(0, largeur - tx(LargeurCote)), lis->height(), tx(LargeurCote),
                       qMax(0, hauteur - lis->height()));

    // The strip of buttons.
    int x = tx(80);
    static const int ordre[] = {0, 1, 8, 11, 12, 10, 15, 18, 4, 2, 26, 27, 28, 30, 31};
    // Same order as construireBandeau. Example: the first button starts at 80 twips, and one 60
    // pixels wide puts the second 60 pixels plus 40 twips further right.
    for (int i : ordre) {
        // Each as wide as its caption and picture ask (the button keeps
        // that measure until they change).
        const int largeur = Bt[i]->sizeHint().width();
        Bt[i]->setGeometry(x, ty(120), largeur, ty(520));
        x += largeur + tx(40);
    }
    // The validation button starts 160 twips after the last strip button's edge: that button's
    // 40-twip gap plus 120.
    valid->setGeometry(x + tx(120), ty(120), tx(700), ty(520));

    // The right band: phase list, its boxes, the side buttons.
    const int lg = tx(LargeurCote - 200);
    // The list keeps whatever height it has; only the first layout, when the height is 0, gives it
    // 3500 twips.
    lm->setGeometry(tx(100), ty(100), lg, lm->height() > 0 ? lm->height() : ty(3500));
    if (QListWidget* liste = LT.siConstruit())
        liste->setGeometry(lm->geometry());
    int y = lm->geometry().bottom() + ty(60);
    Chk3->setGeometry(tx(100), y, lg, ty(300));
    placerDemi();
    // Starts 800 twips below the third-place box's top, clearing the 700-twip semi-final box
    // placed there.
    y += ty(800);
    static const int cote[] = {7, 5, 6, 3, 13, 16, 19, 32};
    int k = 0;
    for (int i : cote) {
        // Three buttons per row, 930 twips apart across and 560 down. Example: the fifth button (k
        // = 4) goes to column 1, row 1.
        Bt[i]->setGeometry(tx(100) + (k % 3) * tx(930), y + (k / 3) * ty(560), tx(880), ty(520));
        ++k;
    }
    // Bta takes the ninth slot, k = 8: column 2, row 2.
    Bta->setGeometry(tx(100) + (k % 3) * tx(930), y + (k / 3) * ty(560), tx(880), ty(520));
    // The competition-list button goes under the third row.
    BTx->setGeometry(tx(100), y + 3 * ty(560) + ty(60), tx(1200), ty(420));

    // The grid panel.
    CadP->setGeometry(0, lis->height(), qMax(0, largeur - cadbt->width()), qMax(0, hauteur - lis->height()));
    const int lp = CadP->width();
    const int hp = CadP->height();
    Lbb->setGeometry(0, hp - ty(HauteurStatut) + ty(10), lp + tx(50), ty(HauteurStatut));
    placerTitre();
    // The grid keeps 120 twips on both sides, starts 560 twips down, and leaves 500 twips at the
    // bottom for the status strip.
    G1->setGeometry(tx(GrilleGauche), ty(GrilleHaut), qMax(0, lp - 2 * tx(GrilleGauche)),
                    qMax(0, hp - ty(GrilleHaut) - ty(500)));
    placerBandeauVerrou();
    PeindreDegrade(CadP, 255, 255, 192, 192, 175, 175, 30, 1, 1);
    placerPanneaux();
    // The clock is raised last, above the panels just moved.
    Heure->raise();
    Etape([&] { VoirB(); });
}

const QCursor& jx::curseurGlisser()
{
    // Read once per loading, since Form_Load clears m_curseurGlisserLu. If Main.Ico cannot be
    // loaded, the arrow cursor is used instead.
    if (!m_curseurGlisserLu) {
        m_curseurGlisserLu = true;
        if (!ChargerCurseur(CheminImage(QStringLiteral("Main.Ico")), m_curseurGlisser))
            m_curseurGlisser = QCursor(Qt::ArrowCursor);
    }
    return m_curseurGlisser;
}

void jx::placerTitre()
{
    const int lp = CadP->width();
    // The title zone starts 200 twips in, is 500 twips narrower than the panel, and is at least
    // 420 twips or one text line plus 4 pixels high.
    QRect zone(tx(200), ty(80), qMax(0, lp - tx(500)), qMax(ty(420), Lb->fontMetrics().height() + 4));
    // The floating clock, where it lies over the title, leaves it the wider
    // side.
    if (!Heure->isHidden()) {
        // The clock is a child of the central widget; its position is mapped there, then shifted
        // by the panel's position into the panel's coordinates.
        const QRect h(Heure->mapTo(centralWidget(), QPoint(0, 0)) - CadP->pos(), Heure->size());
        if (h.intersects(zone)) {
            const int marge = tx(100);
            // Room on each side of the clock, less a 100-twip margin. Example: zone 13 to 600,
            // clock 250 to 350, margin 7 gives 230 on the left and 243 on the right, so the title
            // starts at 358.
            const int gauche = h.left() - marge - zone.left();
            const int droite = zone.right() - h.right() - marge;
            if (gauche >= droite)
                zone.setWidth(qMax(0, gauche));
            else
                zone.setLeft(h.right() + 1 + marge);
        }
    }
    // The lock banner at the top right keeps its place.
    if (QPushButton* b = Bloq[1].siConstruit(); b && !b->isHidden() && b->geometry().intersects(zone))
        zone.setRight(qMax(zone.left(), b->geometry().left() - tx(100)));
    Lb->setGeometry(zone);
}

// ---- The small layout procedures of the grid ------------------------------------------------

void jx::agencer()
{
    // While a group is shown, the grid gets one row per group match. Any case not set here keeps
    // CompteurTemp's earlier value, such as the final phases of modes 4, 5 and 6.
    if (GroupeCourant <= NbGroupes)
        CompteurTemp = NbMatchsGroupe;
    // In a final phase: modes 1 and 2 take half the teams of all groups, rounded by ArrondiPair;
    // mode 3 takes three rows per group; mode 7 takes the Groupe file's record count, capped at
    // Limites::MatchsPhase.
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
    // The row count goes to 0 first, then to the new count, never below 0.
    G1->definirNombreLignes(qMax(0, CompteurTemp));
    G1->supprimerFusion(ColJx::Entetes, -1);
    G1->definirTexte(Plage::bloc(ColJx::Entetes, 1, ColJx::Entetes, G1->nombreLignes()), QString());

    colonneNumeros();

    G1->definirCouleurFond(Plage::colonnes(ColJx::ScoreFinalA, ColJx::ScoreFinalB), CouleurJx::FondScores);
    G1->definirCouleurTexte(Plage::colonnes(ColJx::ScoreFinalA, ColJx::ScoreFinalB), CouleurJx::TexteScores);
    G1->definirBordure(Plage::tout(), CoteBordure::Haut | CoteBordure::Bas, 0, 0);
    G1->effacerTextes(Plage::tout());
    // Records the phase now laid out; the pending-edits hook compares against it.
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
    // Read, not typed: a places phase opens it (PourLaPlace).
    numero.verrouille = true;
    G1->appliquerFormat(Plage::colonne(ColJx::Numero), numero);
    G1->definirLargeurColonne(ColJx::Numero, LargeursColonnes[ColJx::Numero]);
    G1->definirTexte(ColJx::Numero, 0, QStringLiteral("Matchs N°"));
}

void jx::coulo()
{
    // Called after a drop: the cell or row that was clicked gets its normal colours back.
    const int l = LigneCliquee;
    const int c = ColonneCliquee;
    // A single cell: the number and time columns have their own backgrounds, and every other
    // column becomes white.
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
    // A whole row: white across, then the number and time colours. The score cells turn blue with
    // white text when either initial score holds text; for example, a 4 in ScoreInitialA alone is
    // enough.
    G1->definirCouleurFond(Plage::bloc(ColJx::Numero, l, ColJx::Assesseur3, l), CouleurJx::Blanc);
    G1->definirCouleurFond(Plage::cellule(ColJx::Numero, l), CouleurJx::FondNumero);
    G1->definirCouleurFond(Plage::cellule(ColJx::Horaire, l), CouleurJx::FondHoraire);
    const bool tirs = !G1->texte(ColJx::ScoreInitialA, l).isEmpty() || !G1->texte(ColJx::ScoreInitialB, l).isEmpty();
    G1->definirCouleurFond(Plage::bloc(ColJx::ScoreFinalA, l, ColJx::ScoreFinalB, l), tirs ? CouleurJx::Bleu : CouleurJx::FondScores);
    G1->definirCouleurTexte(Plage::bloc(ColJx::ScoreFinalA, l, ColJx::ScoreFinalB, l), tirs ? CouleurJx::Blanc : CouleurJx::TexteScores);
}

void jx::LaSeparation()
{
    // Mode 6 only; every border is cleared first.
    if (ModeCompetition != 6)
        return;
    G1->definirBordure(Plage::tout(), CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut | CoteBordure::Bas,
                       0, 0);
    if (GroupeCourant <= NbGroupes)
        return;
    // Round index within the final phases, 1 for the first phase after the groups.
    const int i = GroupeCourant - NbGroupes;
    const int k = 52 - NbToursCoupe + i - 1;
    // Only the seven parameter entries from AllerRetourTour on are read. Example: NbToursCoupe 5
    // and the second round (i = 2) give k = 52 - 5 + 2 - 1 = 48.
    if (k < Parametres::AllerRetourTour || k > Parametres::AllerRetourTour + 6)
        return;
    // When that entry is 1, a blue line goes under the row ArrondiPair gives for half the row
    // count; nothing is drawn when that row is below 1.
    if (TamponParametres.entier(k) == 1) {
        const int milieu = static_cast<int>(ArrondiPair(G1->nombreLignes() / 2.0));
        if (milieu >= 1)
            G1->definirBordure(Plage::bloc(ColJx::Numero, milieu, G1->nombreColonnes(), milieu), CoteBordure::Bas,
                               CouleurJx::Bleu, 1);
    }
}

bool jx::SiFinale()
{
    // Side effect: PhaseFinaleAffichee is set for every caller, from whether the current phase is
    // past the groups.
    PhaseFinaleAffichee = GroupeCourant > NbGroupes;
    if (ModeCompetition == 7)
        return PhaseFinaleAffichee;
    // Outside mode 7, a places phase is mode 5's first phase after the groups, any final phase of
    // mode 3, or, in any mode, phase NbGroupes + mode + 1. Example: mode 2 with 4 groups has its
    // places phase at 7.
    return (GroupeCourant == NbGroupes + 1 && ModeCompetition == 5) || (ModeCompetition == 3 && PhaseFinaleAffichee)
           || GroupeCourant == NbGroupes + ModeCompetition + 1;
}

void jx::PourLaPlace()
{
    // A phase that is not a places phase keeps the locked grey number column set by
    // colonneNumeros.
    if (!SiFinale())
        return;
    G1->definirLargeurColonne(ColJx::Numero, 885);
    FormatCellule f;
    f.genre = GenreCellule::Texte;
    f.alignement = AlignementH::Centre;
    // The places are typed where the save keeps them: not in mode 5,
    // whose labels come from the phase's rank and are never saved.
    f.verrouille = ModeCompetition == 5;
    G1->appliquerFormat(Plage::colonne(ColJx::Numero), f);
    // Modes 1 and 2 title the column only on their places phase; mode 5 widens it to 1400 and
    // titles it only on its first final phase.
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
    // ChkA[0] shows the referees, ChkA[2] the columns from red cards to penalties, and ChkA[1] the
    // delegate and the three assessors.
    G1->masquerColonne(ColJx::Arbitre, !ChkA[0].coche());
    for (int c = ColJx::CartonsRouges; c <= ColJx::Penaltys; ++c)
        G1->masquerColonne(c, !ChkA[2].coche());
    for (int c = ColJx::Delegue; c <= ColJx::Assesseur3; ++c)
        G1->masquerColonne(c, !ChkA[1].coche());
}

// ---- Form-wide handlers ---------------------------------------------------------------------

void jx::Form_KeyPress_Echap()
{
    // Hides each built panel, closes the manual arrangement palette, and closes the competition
    // list when it is shown.
    for (QWidget* p : {static_cast<QWidget*>(cad1.siConstruit()), static_cast<QWidget*>(CadPH.siConstruit()),
                       static_cast<QWidget*>(Cado.siConstruit())})
        if (p)
            p->hide();
    FermerManu();
    if (LT.siConstruit() && LT->isVisible())
        fermerListeCompetitions();
}

void jx::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Form_KeyPress_Echap();
        return;
    }
    // Every other key goes to the window's normal handling.
    QMainWindow::keyPressEvent(e);
}

void jx::fermerListeCompetitions()
{
    if (QListWidget* liste = LT.siConstruit())
        liste->hide();
    BTx->setText(QStringLiteral("Listes"));
}

void jx::dragEnterEvent(QDragEnterEvent* e)
{
    // Only drags whose data SourceGlisser recognises are accepted; the team list, if built, gets
    // the drop.Ico drag picture.
    if (SourceGlisser(e->mimeData())) {
        if (QListWidget* liste = Lc.siConstruit())
            ChargerImage(liste, QStringLiteral("drop.Ico"), 0, GenreImage::DragIcon);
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
    // The options panel is laid out on its first Show, when its boxes can measure their texts.
    if (objet == Cado.siConstruit() && e->type() == QEvent::Show && !m_optionsAgencees) {
        agencerOptions();
        placerPanneaux();
    }
    if (objet == Heure) {
        switch (e->type()) {
        // The clock's mouse events are handled here and swallowed, so the label itself never sees
        // them.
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
    // Time in 24-hour form with seconds, read from the system clock.
    Heure->setText(QLocale().toString(QTime::currentTime(), QStringLiteral("HH:mm:ss")));
}

void jx::Heure_MouseDown(QMouseEvent* e)
{
    Heure->raise();
    const QPoint p = e->position().toPoint();
    // Raised on press, then moved through DeplacerControle: step 1 on the press, step 2 on each
    // move while the left button is held, with points narrowed to 16 bits.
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
        // On a left release the clock gets main.Ico back as its mouse picture.
        Etape([&] { ChargerImage(Heure, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon); });
        // A clock dragged above the top is brought back to y 0.
        if (Heure->y() < 0)
            Heure->move(Heure->x(), 0);
        placerTitre();
        Etape([&] {
            ParametresGeneraux& g = TamponParametresGeneraux;
            // Its position is saved in twips, together with both colours, and the general
            // parameters are written to their file at position 1.
            g.fixerEntier(0, VersEntier16(PixelsVersTwips(Heure->x(), logicalDpiX())));
            g.fixerEntier(1, VersEntier16(PixelsVersTwips(Heure->y(), logicalDpiY())));
            g.fixerLong(ParametresGeneraux::HorlogeCouleurFond, m_fondHeure);
            g.fixerLong(ParametresGeneraux::HorlogeCouleurTexte, m_texteHeure);
            Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, g);
        });
    } else if (e->button() == Qt::RightButton) {
        // A right click hides the clock until the option is turned on again: the box is cleared,
        // preferences option 2 is written as 0, and the timer stops.
        ChkHC.cocher(false);
        Etape([] {
            TamponPreferences.Option(2) = 0;
            Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences);
        });
        Heure->hide();
        Timer1->stop();
        placerTitre();
    }
}
