/*
 * Shows and edits the preliminary-phase matches as one grid: group, date, time, teams, final and
 * initial scores, ground, officials and counters, with a toolbar, an options panel, a team-list
 * panel and a movable clock. Construction builds the widgets, connects them and loads the grid, in
 * that order. The grid is either restored from the saved layout file and refreshed from the match
 * records, or built from the default layout and filled from them. Changes come from typing, drags
 * from the team list or within the grid, searches, sorts and block commands; each sets `Modifie`.
 * `m_remplissage` mutes the change handlers while the code itself writes cells. `Puter` writes the
 * records before the layout file, and `m_fichesChargees`, `m_octetsCharges` and `m_vues` remember
 * what the disk held so news from other windows can be weighed against what was typed.
 */
#include "grids/perso.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Equipes.h"
#include "core/Erreur.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/PhaseGardee.h"
#include "core/PreferencesImpression.h"
#include "core/SaisiesEnAttente.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Comptages.h"
#include "engine/Reagencement.h"
#include "engine/Recherches.h"
#include "grids/MatchsPerso.h"
#include "platform/ChampsSaisis.h"
#include "platform/ChoixDate.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/FenetresCompetition.h"
#include "platform/FermetureRefusee.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/RetourEcran.h"
#include "platform/SautsDePage.h"
#include "platform/TailleFenetre.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTime>
#include <QTimer>

namespace {

// Help topic numbers passed to `AfficherAide` and `Question`: the window's own help, the block
// commands, the team list and the lock banner.
constexpr int AidePerso = 49;
constexpr int AideBlocs = 50;
constexpr int AideListeEquipes = 7;
constexpr int AideVerrou = 200;
// The print preference number handed to the print screen and to the grid shortcuts.
constexpr int PrefImpressionPerso = 19;
// Upper bound for Ctrl-click counting when the cell's input rule gives no maximum.
constexpr int LimiteSaisie = 32000;
// Red marks a search's matches and a whole row being dragged; yellow marks the single cell being
// dragged.
constexpr qint32 Rouge = CouleurRVB(255, 0, 0);
constexpr qint32 Jaune = CouleurRVB(255, 255, 0);

// The layout the user saved last, rewritten at each successful save.
const QString NomGrillePerso = QStringLiteral("GPerso.SS7");
// The designed layout, rewritten at each load of an unlocked competition; a reset or a missing
// saved layout starts from it.
const QString NomGrilleDefaut = QStringLiteral("GDefaut.SS7");

// Holds the single open window. The QPointer becomes null once the window is deleted, which
// happens when it closes because `AfficherPerso` sets WA_DeleteOnClose.
QPointer<perso>& instance()
{
    static QPointer<perso> f;
    return f;
}

// True when the trimmed text parses as a number: " 3 " and "2.5" pass, while "3a" and "" do not.
bool Numerique(const QString& t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

// Layout files live in the open competition's folder.
QString CheminGrille(const QString& nom)
{
    return CheminDansCompetition(nom);
}

// Only a regular file counts; a folder of that name does not.
bool GrilleExiste(const QString& nom)
{
    return QFileInfo(CheminGrille(nom)).isFile();
}

// A Yes/No question with the exclamation icon and the program title; `aide` is passed through as
// the help topic.
Reponse Question(const QString& texte, int aide = 0)
{
    return MsgBox(texte, Icone::Exclamation, Boutons::OuiNon, TitreProgramme, 1, aide);
}

// The question asked before a name or a row goes to another group.
QString TexteAutreGroupe(const QString& texte, int groupeDe, int groupeVers)
{
    // With "Lions", 2 and 3 it reads: Vous inscrivez "Lions" qui est du groupe n° 2 sur une ligne
    // correspondant au groupe n° 3, followed on a new line by message 6.
    return CRLF + QStringLiteral("Vous inscrivez \"") + texte + QStringLiteral("\" qui est du groupe n° ")
           + QString::number(groupeDe) + QStringLiteral(" sur une ligne correspondant au groupe n° ")
           + QString::number(groupeVers) + CRLF + LireMessage(6);
}

// One toolbar entry. `SP_CustomBase` marks an entry with no standard icon: `construire` then sets
// no icon, and the caption stands alone.
struct Bouton
{
    const char* legende;
    const char* bulle;
    QStyle::StandardPixmap icone;
};

// The toolbar, by index.
const std::array<Bouton, 15> BoutonsBarre = {{
    {"", " Validation  (Enregistrement)  ", QStyle::SP_DialogSaveButton},
    {"", " Annulation des manipulations non enregistrées  ", QStyle::SP_DialogCancelButton},
    {"", " Imprimer  ", QStyle::SP_FileDialogDetailedView},
    {"", " Inscription automatique des horaires  ", QStyle::SP_BrowserReload},
    {"", " Recopier vers le bas  ", QStyle::SP_ArrowDown},
    {"", " Aide  ", QStyle::SP_DialogHelpButton},
    {"", " Réinitialise la grille et les données  ", QStyle::SP_DialogResetButton},
    {"Options et Configurations", "", QStyle::SP_CustomBase},
    {"", " Liste des équipes  ", QStyle::SP_FileDialogListView},
    {"", " Renommer, changer de groupe  ", QStyle::SP_FileDialogNewFolder},
    {"L", " Listes déroulantes prédéfinies  ", QStyle::SP_CustomBase},
    {"R", " Requêtes diverses  ", QStyle::SP_CustomBase},
    {"Saisies diverses  ", " Saisies diverses  ", QStyle::SP_CustomBase},
    {"", " Afficher un chronomètre  ", QStyle::SP_MediaPlay},
    {"", " Classements des groupes  ", QStyle::SP_FileDialogInfoView},
}};

// The screen each toolbar button opens, when it opens one.
QString EcranDuBouton(int Index)
{
    // Indexes that open no screen give an empty name. `brancher` uses the name to enable or
    // disable the button, and `BarreOutils` uses it to open the screen.
    switch (Index) {
    case 2: return QStringLiteral("Imprit2");
    case 9: return QStringLiteral("LesGroupes");
    case 10: return QStringLiteral("optld");
    case 11: return QStringLiteral("Requete");
    case 12: return QStringLiteral("Buteurs2");
    case 13: return QStringLiteral("Chrono");
    case 14: return QStringLiteral("FCLASS");
    default: return {};
    }
}

// Tooltips of the nine block buttons, by index; their captions are set by hand after creation.
const std::array<const char*, 9> BullesBlocs = {
    " Import/export, Polices, tailles, couleurs, bordures...   ",
    " Masquer les colonnes sélectionnées  (ne les supprime pas)  ",
    " Insérer une ligne  ",
    " Supprimer des lignes  ",
    " Fusionner des cellules sélectionnées  ",
    " Annuler la fusion des cellules sélectionnées  ",
    " Afficher les colonnes masquées  ",
    " Aide  ",
    " Fusion des données identiques  ",
};

const QString BulleVerrou = QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  ");

} // namespace

// ---- Construction -----------------------------------------------------------------------------

perso::perso(QWidget* parent) : QWidget(parent)
{
    // The widgets must exist before they are connected, and both before `Charger` fills the grid
    // and sets the boxes.
    setObjectName(QStringLiteral("perso"));
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Ordre des matchs   (Phase préliminaire)"));
    construire();
    brancher();
    Charger();
    // Its own boxes give the focus back without any news.
    SurRetourDUnAutreEcran(this, [this] { retourDUnAutreEcran(); });
}

perso::~perso() = default;

// Builds every widget and lays out the two panels; the toolbar positions are computed in
// `resizeEvent`.
void perso::construire()
{
    // Toolbar buttons take no focus, so clicking them leaves the keyboard in the grid.
    for (int i = 0; i < 15; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(BoutonsBarre[i].legende), this);
        b->setObjectName(QStringLiteral("bt%1").arg(i));
        if (BoutonsBarre[i].icone != QStyle::SP_CustomBase)
            b->setIcon(IconeStandard(BoutonsBarre[i].icone));
        b->setToolTip(QString::fromUtf8(BoutonsBarre[i].bulle));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        bt[i] = b;
    }
    xpButton1 = new QPushButton(QStringLiteral("Auto"), this);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton1->setToolTip(QStringLiteral(" Réagencement automatique des rencontres  "));
    xpButton1->setFocusPolicy(Qt::NoFocus);

    // Header clicks do not sort: sorting goes through a right click and `Tri`.
    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->definirTriParEntete(false);
    // What the cells take: what their fields take wherever they are typed,
    // whatever format the user gives the cells.
    DeclarerChamp(*G1, ColPerso::Date, ChampSaisi::DateMatch);
    DeclarerChamp(*G1, ColPerso::Horaire, ChampSaisi::Horaire);
    DeclarerChamp(*G1, Plage::colonnes(ColPerso::ScoreFinalA, ColPerso::ScoreInitialB), ChampSaisi::Score);
    for (int c : {ColPerso::Arbitre, ColPerso::Delegue, ColPerso::Assesseur1, ColPerso::Assesseur2,
                  ColPerso::Assesseur3})
        DeclarerChamp(*G1, c, ChampSaisi::NomOfficiel);
    DeclarerChamp(*G1, ColPerso::Terrain, ChampSaisi::Terrain);
    DeclarerChamp(*G1, Plage::colonnes(ColPerso::CartonsRouges, ColPerso::Penaltys), ChampSaisi::Sanction);

    // The options panel.
    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setFrameShape(QFrame::Panel);
    cad->setFrameShadow(QFrame::Raised);
    cad->setAutoFillBackground(true);
    // Each box passes through `eventFilter`, which records whether the next click comes from the
    // mouse; `brancher` acts on a box only in that case.
    auto boite = [this](const char* nom, const QString& legende, const QString& bulle = QString()) {
        auto* c = new QCheckBox(legende, cad);
        c->setObjectName(QString::fromUtf8(nom));
        c->setToolTip(bulle);
        c->installEventFilter(this);
        return c;
    };
    ChkV = boite("ChkV", QStringLiteral("Verrouillage de la compétition"),
                 QStringLiteral("Si coché, empêche toute saisie dans ce tournoi et permet donc uniquement le mode "
                                "consultation  "));
    // Its two-line caption is set in `Charger`; the layout below leaves it 40 pixels instead of
    // 24.
    ChkSI = boite("ChkSI", QString());
    ChkHC = boite("ChkHC", QStringLiteral("Afficher l'heure"), QStringLiteral(" Affiche ou masque l'heure  "));
    Chkb = boite("Chkb", QStringLiteral("Scores avec changement direct de cellule"),
                 QStringLiteral("Pour les scores, passe directement à la cellule suivante (0 à 9) "));
    ChkT = boite("ChkT", QStringLiteral("Tri sur sélection uniquement  (voir aide)"));
    Chk = boite("Chk", QStringLiteral("Activer le \"Glisser-Déposer\""));
    const std::array<const char*, 4> formats = {"Format Alphabétique", "Format Numérique", "Format de Dates",
                                                "Format Horaire"};
    for (int i = 0; i < 4; ++i) {
        Op[i] = new QRadioButton(QString::fromUtf8(formats[i]), cad);
        Op[i]->setObjectName(QStringLiteral("Op%1").arg(i));
        Op[i]->installEventFilter(this);
    }
    Picture1 = new QLabel(QStringLiteral("⚠"), cad);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setToolTip(QStringLiteral(" Attention, modifier le format peut influer sur les données du tableau  "));
    // A small coloured square that is clicked to choose one of the clock's colours; the clicks
    // reach `eventFilter`.
    auto nuancier = [this](const char* nom, const QString& bulle) {
        auto* l = new QLabel(cad);
        l->setObjectName(QString::fromUtf8(nom));
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        l->setFixedSize(28, 18);
        l->setToolTip(bulle);
        l->installEventFilter(this);
        return l;
    };
    CoulF = nuancier("CoulF", QStringLiteral("Couleur de fond de l'heure  -  (Cliquez pour modifier)  "));
    CoulT = nuancier("CoulT", QStringLiteral("Couleur du texte de l'heure  -  (Cliquez pour modifier)  "));
    lbcoulF = new QLabel(QStringLiteral("Fond "), cad);
    lbcoulF->setObjectName(QStringLiteral("lbcoulF"));
    lbcoulF->installEventFilter(this);
    LbcoulT = new QLabel(QStringLiteral("Texte"), cad);
    LbcoulT->setObjectName(QStringLiteral("LbcoulT"));
    LbcoulT->installEventFilter(this);
    for (int i = 0; i < 9; ++i) {
        BtC[i] = new QPushButton(QString::number(i), cad);
        BtC[i]->setObjectName(QStringLiteral("BtC%1").arg(i));
        BtC[i]->setToolTip(QString::fromUtf8(BullesBlocs[i]));
        BtC[i]->setFocusPolicy(Qt::NoFocus);
    }
    BtC[0]->setText(QStringLiteral("Config."));
    BtC[1]->setText(QStringLiteral("Masquer"));
    BtC[2]->setText(QStringLiteral("Insérer"));
    BtC[3]->setText(QStringLiteral("Supprimer"));
    BtC[4]->setText(QStringLiteral("Fusionner"));
    BtC[5]->setText(QStringLiteral("Défusionner"));
    BtC[6]->setText(QStringLiteral("Afficher"));
    BtC[7]->setText(QStringLiteral("?"));
    BtC[8]->setText(QStringLiteral("Identiques"));
    BtClose = new QPushButton(QStringLiteral("X"), cad);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    BtClose->setToolTip(QStringLiteral(" Fermer "));
    // Two lock banners: index 0 inside the options panel, index 1 on the toolbar row. Both stay
    // hidden until `verrou` shows them for a locked competition.
    for (int i = 0; i < 2; ++i) {
        Bloq[i] = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "),
                                  i == 0 ? static_cast<QWidget*>(cad) : this);
        Bloq[i]->setObjectName(QStringLiteral("Bloq%1").arg(i));
        Bloq[i]->setToolTip(BulleVerrou);
        Bloq[i]->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
        Bloq[i]->setFocusPolicy(Qt::NoFocus);
        Bloq[i]->hide();
    }
    {
        // Worked layout: the boxes stand at y 8, 32, 72, 96, 120 and 144, the format buttons at
        // 168 to 234, the swatches at 260, the block buttons in three rows from 288, the banner at
        // 384 and Close at 416, which gives a panel 452 pixels high.
        int y = 8;
        for (QWidget* w : {static_cast<QWidget*>(ChkV), static_cast<QWidget*>(ChkSI),
                           static_cast<QWidget*>(ChkHC), static_cast<QWidget*>(Chkb),
                           static_cast<QWidget*>(ChkT), static_cast<QWidget*>(Chk)}) {
            w->move(10, y);
            w->adjustSize();
            y += w == ChkSI ? 40 : 24;
        }
        for (int i = 0; i < 4; ++i) {
            Op[i]->move(10, y);
            Op[i]->adjustSize();
            y += 22;
        }
        // Drawn 80 pixels above the end of the format buttons, which puts it at the height of the
        // first two buttons.
        Picture1->move(200, y - 80);
        CoulF->move(10, y + 4);
        lbcoulF->move(44, y + 6);
        CoulT->move(100, y + 4);
        LbcoulT->move(134, y + 6);
        y += 32;
        // Three columns 95 pixels apart and rows 30 apart: index 4 lands in the middle column of
        // the second row.
        for (int i = 0; i < 9; ++i) {
            BtC[i]->move(10 + (i % 3) * 95, y + (i / 3) * 30);
            BtC[i]->resize(90, 26);
        }
        y += 96;
        Bloq[0]->move(10, y);
        Bloq[0]->adjustSize();
        y += 32;
        BtClose->move(10, y);
        cad->resize(320, y + 36);
    }
    cad->hide();

    // The team-list panel.
    cad1 = new QFrame(this);
    cad1->setObjectName(QStringLiteral("cad1"));
    cad1->setFrameShape(QFrame::Panel);
    cad1->setFrameShadow(QFrame::Raised);
    cad1->setAutoFillBackground(true);
    // Each item carries its group in Qt::UserRole (see `rempl`), which the drop onto the grid
    // compares with the target row's group.
    Lc = new QListWidget(cad1);
    Lc->setObjectName(QStringLiteral("Lc"));
    // Presses and moves on the items reach `eventFilter`, which starts drags and Alt entries.
    Lc->viewport()->installEventFilter(this);
    Lc->move(8, 8);
    Lc->resize(240, 300);
    Tota = new QPushButton(QStringLiteral("?"), cad1);
    Tota->setObjectName(QStringLiteral("Tota"));
    Tota->setToolTip(QStringLiteral(" Aide  "));
    Tota->move(8, 314);
    xpButton2 = new QPushButton(QStringLiteral("X"), cad1);
    xpButton2->setObjectName(QStringLiteral("xpButton2"));
    xpButton2->setToolTip(QStringLiteral(" Fermer "));
    xpButton2->move(160, 314);
    cad1->resize(256, 348);
    // A press on either panel's background hides that panel (see `eventFilter`).
    cad1->installEventFilter(this);
    cad->installEventFilter(this);
    cad1->hide();

    // The clock.
    Heure = new QLabel(this);
    Heure->setObjectName(QStringLiteral("Heure"));
    Heure->setAlignment(Qt::AlignCenter);
    Heure->setAutoFillBackground(true);
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    Heure->setFont(f);
    Heure->resize(110, 30);
    Heure->setToolTip(QStringLiteral("Clic = Déplacer  -  Clic DROIT = Masquer (Bouton \"Options\" pour réafficher)  "));
    Heure->installEventFilter(this);
    // Ticks every 100 ms, so the seconds shown never lag by more than a tenth of a second.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    Att = new QLabel(QStringLiteral("Mise à jour en cours...."), this);
    Att->setObjectName(QStringLiteral("Att"));
    Att->setAutoFillBackground(true);
    Att->setFrameShape(QFrame::Box);
    Att->setAlignment(Qt::AlignCenter);
    Att->resize(260, 60);
    Att->hide();

    // The starting size is 15000 by 9000 twips, turned into pixels by the grid. `Charger` then
    // fits the height to the screen.
    resize(G1->enPixels(15000), G1->enPixels(9000));
}

// Connects every widget to its handler; most grid signals are forwarded unchanged to the `G1_*`
// methods.
void perso::brancher()
{
    for (int i = 0; i < 15; ++i)
        connect(bt[i], &QPushButton::clicked, this, [this, i] { BarreOutils(i); });
    for (int i = 0; i < 9; ++i)
        connect(BtC[i], &QPushButton::clicked, this, [this, i] { BtC_Click(i); });
    // Screens not installed leave their command disabled.
    for (int i = 0; i < 15; ++i)
        if (!EcranDuBouton(i).isEmpty())
            bt[i]->setEnabled(EcranInstalle(EcranDuBouton(i)));
    BtC[0]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    connect(xpButton1, &QPushButton::clicked, this, [this] { ReagencerRencontres(); });
    for (QPushButton* b : Bloq)
        connect(b, &QPushButton::clicked, this, [this] { AfficherAide(this, AideVerrou); });
    connect(BtClose, &QPushButton::clicked, cad, &QWidget::hide);
    connect(xpButton2, &QPushButton::clicked, cad1, &QWidget::hide);
    connect(Tota, &QPushButton::clicked, this, [this] { AfficherAide(this, AideListeEquipes); });
    // The pointer follows the drag-and-drop box however it is toggled.
    connect(Chk, &QCheckBox::toggled, this, [this] { appliquerPointeur(); });
    // `ChkT` is left out: `Tri` reads it directly, so it needs no handler.
    const std::initializer_list<std::pair<QCheckBox*, void (perso::*)()>> boites = {
        {ChkV, &perso::ChkV_MouseUp}, {ChkSI, &perso::ChkSI_MouseUp}, {ChkHC, &perso::ChkHC_MouseUp},
        {Chkb, &perso::Chkb_MouseUp}, {Chk, &perso::Chk_MouseUp},
    };
    // The options act on a mouse release only: toggled with the keyboard, a
    // box changes its look and stores nothing.
    for (const auto& b : boites)
        connect(b.first, &QCheckBox::clicked, this, [this, action = b.second] {
            // `m_parSouris` is set by a mouse press on the box and cleared by a key press. It is
            // cleared again after every click, so a later keyboard toggle does not inherit it.
            if (m_parSouris)
                Etape([&] { (this->*action)(); });
            m_parSouris = false;
        });
    for (int i = 0; i < 4; ++i)
        connect(Op[i], &QRadioButton::clicked, this, [this, i] {
            if (m_parSouris)
                Etape([&] { Op_MouseUp(i); });
            m_parSouris = false;
        });
    // The clock's text is refreshed only while `Timer1` runs, which `montrerHorloge` and the clock
    // handlers tie to its visibility.
    connect(Timer1, &QTimer::timeout, this, [this] { Heure->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); });

    // Writes made by the code itself (fills, swaps, forfeits) run with `m_remplissage` set, so
    // only the user's edits reach `G1_Change`.
    connect(G1, &Grille::celluleModifiee, this, [this](int c, int l) {
        if (!m_remplissage)
            G1_Change(c, l);
    });
    connect(G1, &Grille::toucheFrappee, this, [this](int& car) { G1_KeyPress(car); });
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) { G1_KeyDown(code, shift); });
    // A key release ends the single keystroke that Ctrl+R allows into a team cell. F8 sets
    // `SansControleGroupe`, which skips the group questions in `G1_Change`, the drops and `Tri`.
    connect(G1, &Grille::toucheRelachee, this, [this](int& code, int) {
        ApresCtrlR = false;
        if (code == 119)   // F8
            SansControleGroupe = true;
    });
    connect(G1, &Grille::celluleQuittee, this, [this](int c, int l, int nc, int nl, bool&) { G1_LeaveCell(c, l, nc, nl); });
    connect(G1, &Grille::doubleClic, this, [this](int c, int l) { G1_DblClick(c, l); });
    connect(G1, &Grille::listeOuverte, this, [this](int c, int l) {
        // Which name list fills the drop-down: 2 for the ground column, 3 for the delegate column,
        // 1 for every other column.
        const int liste = c == ColPerso::Terrain ? 2 : c == ColPerso::Delegue ? 3 : 1;
        Etape([&] { ChargerListeNoms(*G1, c, l, liste); });
        // The stopwatch window is kept above the drop-down when it is loaded.
        if (ChronoCharge && ChronoExistant())
            GarderAuPremierPlan(ChronoExistant()->fenetre(), -1);
    });
    connect(G1, &Grille::listeFermee, this, [](int, int, bool) {
        if (ChronoCharge && ChronoExistant())
            GarderAuPremierPlan(ChronoExistant()->fenetre(), -1);
    });
    // Widths are part of the layout saved with the grid, so a resize is a change to save; during a
    // fill it is not.
    connect(G1, &Grille::colonneRedimensionnee, this, [this](int) {
        if (m_remplissage)
            return;
        centr();
        Modifie = true;
    });
    // New row heights change how many rows fit, so the visible rows are fitted again.
    connect(G1, &Grille::ligneRedimensionnee, this, [this](int) {
        if (m_remplissage)
            return;
        AjusterLignesVisibles(*G1, G1->enTwips(height()), 400, 0);
        Modifie = true;
    });
    connect(G1, &Grille::sourisEnfoncee, this, [this](int b, int s, const QPoint& p) { G1_MouseDown(b, s, p); });
    connect(G1, &Grille::sourisDeplacee, this, [this](int b, int s, const QPoint& p) { G1_MouseMove(b, s, p); });
    connect(G1, &Grille::sourisRelachee, this, [this](int b, int s, const QPoint& p) { G1_MouseUp(b, s, p); });
    connect(G1, &Grille::glisserAuDessus, this, [this](QWidget* source, const QPoint& p, int etat) {
        if (etat != 1)
            G1_DragOver(source, p);
    });
    connect(G1, &Grille::deposer, this, [this](QWidget* source, const QPoint& p) { G1_DragDrop(source, p); });
    connect(G1, &Grille::clicDroit, this, [this](int c, int l, const QPoint&) { G1_RightClick(c, l); });
    connect(G1, &Grille::bulleDemandee, this, [this](int c, int l, QString& texte, int&, bool& afficher) {
        // Tooltips are given only for header cells; data rows and unlisted columns get none.
        if (l > 0)
            return;
        switch (c) {
        case 1: texte = QStringLiteral("N° des groupes "); break;
        case 2:
            texte = QStringLiteral("Dates des rencontres.") + CRLF
                    + QStringLiteral(" Double Clic dans une cellule de date = afficher un calendrier. ");
            break;
        case 3: texte = QStringLiteral("Horaires des matchs "); break;
        case 5:
        case 6: texte = QStringLiteral("Scores finaux (Tapez F pour un Forfait) "); break;
        case 7:
        case 8: texte = QStringLiteral("Scores initiaux  (score des matchs nuls en cas de tirs au but) "); break;
        case 10: texte = QStringLiteral("Terrains   (Listes déroulantes) "); break;
        case 11:
        case 17:
        case 18:
        case 19:
            // Uses the column's own header text: a header "Arbitres" gives "Noms des Arbitres
            // (Listes déroulantes) ".
            texte = QStringLiteral("Noms des ") + G1->texte(c, 0) + QStringLiteral("  (Listes déroulantes) ");
            break;
        case 12: texte = QStringLiteral("Cartons Rouges. (Voir aide) "); break;
        case 13: texte = QStringLiteral("Cartons Jaunes. (Voir aide) "); break;
        case 14: texte = QStringLiteral("Cartons Blancs. (Voir aide) "); break;
        case 15: texte = QStringLiteral("Pénaltys sifflés. (Voir aide) "); break;
        case 16: texte = QStringLiteral("Noms des délégués  (Listes déroulantes) "); break;
        default: return;
        }
        afficher = true;
    });
}

// ---- Loading ----------------------------------------------------------------------------------

bool perso::chargerGrille(const QString& nom)
{
    // An unreadable grid counts as absent.
    if (!GrilleExiste(nom))
        return false;
    // A load that throws is logged and reported as false, so `Charger` and the Cancel command fall
    // back to building the grid from the default layout.
    try {
        G1->charger(CheminGrille(nom));
        // The captions of a grid drawn in another font keep their lines.
        AjusterHauteurEntetes(*G1);
        return true;
    } catch (const Erreur& e) {
        qWarning("%s", qPrintable(QStringLiteral("Grille illisible, tenue pour absente : ") + nom + QStringLiteral(" (")
                                  + e.description() + u')'));
        return false;
    }
}

// Loads the window's state: settings, the default layout, the grid and the saved cursor.
// `m_chargement` keeps `changeEvent`, `retourDUnAutreEcran` and `suivreNouvelles` out until it
// ends, and `m_remplissage` keeps the grid's change signals from marking anything changed.
void perso::Charger()
{
    m_chargement = true;
    m_remplissage = true;
    Etape([&] { ChargerImage(Heure, QStringLiteral("main.Ico"), 0, 4); });
    Etape([&] { ChargerImage(CoulT, QStringLiteral("DoigtLeve.Ico"), 0, 4); });
    Etape([&] { ChargerImage(CoulF, QStringLiteral("DoigtLeve.Ico"), 0, 4); });
    // The height is the work area less 400 twips, with 300 pixels as the smallest height.
    resize(width(), std::max(300, ZoneDeTravail(this).height() - G1->enPixels(400)));
    // `closeEvent` puts the current team back from `EquipeSauvee`.
    GroupeSauve = GroupeCourant;
    EquipeSauvee = NomEquipeCourante;
    ChkSI->setText(QStringLiteral("Cochez cette case pour accepter les scores NON NULS dans les colonnes \"Scores "
                                  "initiaux\"")
                   + u'\n' + QStringLiteral("(Plus de message d'alerte lors de l'enregistrement)"));
    ChkSI->adjustSize();
    // A setting never written is stored as 0, so the box starts unchecked.
    Etape([&] {
        if (TamponParametres.texte(Parametres::ScoresInitiauxNonNuls).isEmpty())
            TamponParametres.fixerEntier(Parametres::ScoresInitiauxNonNuls, 0);
        ChkSI->setChecked(TamponParametres.entier(Parametres::ScoresInitiauxNonNuls) == 1);
    });
    // The automatic re-pairing is offered in every competition mode but 4 and 6.
    xpButton1->setEnabled(ModeCompetition != 4 && ModeCompetition != 6);
    // One stored colour per column, indexed from 1. The drag code reads at most this many columns
    // when it saves or restores a row's colours.
    CouleursLigne = QVector<qint32>(ColPerso::Nombre + 1, 0);
    // The design, not what the grid shows now: a reset starts from it.
    Etape([&] {
        Grille conception;
        ConcevoirGrillePerso(conception);
        // A locked competition keeps the layout saved last.
        if (!CompetitionLectureSeule && !CompetitionVerrouillee)
            conception.enregistrer(CheminGrille(NomGrilleDefaut));
    });
    // A saved layout gets its rows refreshed by `inscr2`; without one, `Inscr` builds the grid
    // from the default layout and fills it.
    const bool restauree = chargerGrille(NomGrillePerso);
    Etape([&] { ChargerImage(G1, QStringLiteral("Main.ico"), 0, 1); });
    Etape([&] { rempl(); });
    if (restauree)
        Etape([&] { inscr2(); });
    else
        Etape([&] { Inscr(); });
    m_remplissage = true;
    Etape([&] {
        // Restores the cursor: the column is clamped to 1..`ColPerso::Nombre`, then to the grid's
        // width, and the row to 1..rows. With 40 rows a stored row 0 becomes 1 and a stored row 99
        // becomes 40.
        const int c = std::clamp<int>(TamponParametres.entier(Parametres::ColonnePerso), 1, ColPerso::Nombre);
        const int l = TamponParametres.entier(Parametres::LignePerso);
        if (G1->nombreLignes() > 0) {
            G1->definirCelluleActive(std::min(c, G1->nombreColonnes()), std::clamp(l, 1, G1->nombreLignes()));
            const int premiere = TamponParametres.entier(Parametres::PremiereLignePerso);
            G1->definirPremiereLigne(std::clamp(premiere, 1, G1->nombreLignes()));
        }
    });
    Etape([&] {
        Chkb->setChecked(TamponParametres.entier(Parametres::SaisieDirectePerso) == 1);
        Chk->setChecked(TamponParametres.entier(Parametres::GlisserDeposerPerso) == 1);
    });
    appliquerPointeur();
    // The current team follows the active cell only when that cell is a team cell.
    if (ColPerso::EstEquipe(G1->colonneActive()))
        NomEquipeCourante = G1->texte(G1->colonneActive(), G1->ligneActive());
    Etape([&] { FranciserCalendrierGrille(*G1); });
    Etape([&] { montrerHorloge(); });
    // The lock box shows the lock as it is.
    ChkV->setChecked(CompetitionVerrouillee);
    ChkV->setStyleSheet(CompetitionVerrouillee ? QStringLiteral("QCheckBox { color: rgb(255,0,0); }") : QString());
    ChkT->setChecked(false);
    // Shows or hides the banners, then places the grid and the clock around them.
    verrou();
    formatDeLaCellule(G1->colonneActive(), G1->ligneActive());
    // The flags are cleared last, so none of the writes above counted as a user change.
    m_remplissage = false;
    m_chargement = false;
}

// Applies the clock's colours and visibility from the general settings, paints the two swatches,
// and starts the timer only while the clock is shown.
void perso::montrerHorloge()
{
    const ParametresGeneraux& p = TamponParametresGeneraux;
    placerHorloge();
    QPalette pal = Heure->palette();
    pal.setColor(QPalette::Window, CouleurQt(p.entier(ParametresGeneraux::HorlogePersoCouleurFond)));
    pal.setColor(QPalette::WindowText, CouleurQt(p.entier(ParametresGeneraux::HorlogePersoCouleurTexte)));
    Heure->setPalette(pal);
    auto nuance = [](QLabel* l, qint32 c) {
        QPalette q = l->palette();
        q.setColor(QPalette::Window, CouleurQt(c));
        l->setPalette(q);
    };
    nuance(CoulF, p.entier(ParametresGeneraux::HorlogePersoCouleurFond));
    nuance(CoulT, p.entier(ParametresGeneraux::HorlogePersoCouleurTexte));
    // The box mirrors the stored visibility, so a clock hidden by a right click shows unchecked
    // here.
    const bool visible = p.entier(ParametresGeneraux::HorlogePersoVisible) == 1;
    ChkHC->setChecked(visible);
    Heure->setVisible(visible);
    Heure->raise();
    if (visible) {
        Heure->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

// The clock stays where the user left it. Until then (its place is the
// settings' default, which lies over the grid's first header cells) it
// stands at the end of the toolbar, above the grid, within the window.
void perso::placerHorloge()
{
    const ParametresGeneraux& p = TamponParametresGeneraux;
    const ParametresGeneraux defaut = ParametresGenerauxParDefaut();
    const double gauche = p.nombre(ParametresGeneraux::HorlogePersoGauche);
    const double haut = p.nombre(ParametresGeneraux::HorlogePersoHaut);
    // Any difference from the default position means the user moved the clock (`Heure_MouseUp`
    // stores its place in twips), and that place is kept as it is.
    if (gauche != defaut.nombre(ParametresGeneraux::HorlogePersoGauche)
        || haut != defaut.nombre(ParametresGeneraux::HorlogePersoHaut)) {
        Heure->move(G1->enPixels(gauche), G1->enPixels(haut));
        return;
    }
    // The lock banner follows the toolbar on the same row, or lies under
    // its right end when the window is narrow: the clock keeps clear of it
    // and of the toolbar's buttons.
    const bool banniere = Bloq[1]->isVisibleTo(this);
    // The banner is under the toolbar when its top is below the toolbar's 4-pixel row.
    const QRect b = Bloq[1]->geometry();
    const bool bandeauDessous = banniere && b.top() > 4;
    int fin = xpButton1->geometry().right();
    if (banniere && !bandeauDessous)
        fin = std::max(fin, b.right());
    // Stays between 0 and 4: with the grid at y 40 and a 30-pixel clock this gives 4, and with the
    // grid at y 20 the -11 becomes 0.
    const int y = std::max(0, std::min(4, G1->y() - Heure->height() - 1));
    const int x = fin + 10;
    // Example: a toolbar ending at 700 puts the clock at x 710; a 110-pixel clock then needs a
    // window at least 824 pixels wide.
    if (x + Heure->width() <= width() - 4) {
        Heure->move(x, y);
        // The banner under the toolbar's right end goes left of the clock.
        if (bandeauDessous && Heure->geometry().intersects(b))
            Bloq[1]->move(std::max(4, x - 10 - b.width()), b.top());
        return;
    }
    // Too narrow for the toolbar's row: the clock goes to the right edge, 4 pixels in.
    const int droite = std::max(0, width() - Heure->width() - 4);
    if (bandeauDessous) {
        // No room on the toolbar's row: the clock stands on the banner's
        // row, at the window's right end, the banner left of it.
        Heure->move(droite, std::max(y, G1->y() - Heure->height() - 1));
        Bloq[1]->move(std::max(4, droite - 10 - b.width()), b.top());
        return;
    }
    Heure->move(droite, y);
}

// Resets the grid to the default layout filled from the records, with nothing marked changed. The
// active `m_remplissage` value is restored at the end, so `Charger` and `BarreOutils` can both
// call it.
void perso::Inscr()
{
    Modifie = false;
    // After a reset, a saved layout still exists, so `GrilleNeuve` makes Validation ask before
    // overwriting it.
    if (GrilleExiste(NomGrillePerso))
        GrilleNeuve = true;
    const bool avant = m_remplissage;
    m_remplissage = true;
    // The default layout file first; without it, the design is built in memory.
    if (!chargerGrille(NomGrilleDefaut)) {
        ConcevoirGrillePerso(*G1);
        AjusterHauteurEntetes(*G1);
    }
    Etape([&] { RemplirGrillePerso(*G1); });
    // What is on screen now matches the disk: the views are marked current and the records shown
    // are remembered for the next save.
    retenirFiches(true);
    AjusterLignesVisibles(*G1, G1->enTwips(height()), 400, 0);
    m_remplissage = avant;
}

// Refreshes the rows of the layout already loaded from the records, then compares their number
// with what the competition expects.
void perso::inscr2()
{
    const int attendues = LignesPersoAttendues();
    Modifie = false;
    const bool avant = m_remplissage;
    m_remplissage = true;
    int lignes = 0;
    Etape([&] { lignes = RafraichirGrillePerso(*G1); });
    retenirFiches(true);
    AjusterLignesVisibles(*G1, G1->enTwips(height()), 400, 0);
    m_remplissage = avant;
    // A row count that differs can be answered by a reset (6) followed by a save (0).
    // `GrilleNeuve` is cleared between the two so the save asks nothing more.
    if (lignes != attendues && Question(LireMessage(QStringLiteral("019"), QStringLiteral("020"))) == Reponse::Oui) {
        BarreOutils(6);
        GrilleNeuve = false;
        BarreOutils(0);
    }
}

// Refills the team list group by group, from 1 to `NbGroupes`.
void perso::rempl()
{
    Lc->clear();
    for (int g = 1; g <= NbGroupes; ++g)
        Etape([&] {
            LireEquipes(g, [&](int, const LigneClassement& l) {
                auto* item = new QListWidgetItem(TexteUtile(l.NomEquipe), Lc);
                // The group is kept with the name so a drop can compare it with the target row's
                // group.
                item->setData(Qt::UserRole, g);
            });
        });
    // The first team is selected, so an Alt press or a drag always has a current item when the
    // list is not empty.
    if (Lc->count() > 0)
        Lc->setCurrentRow(0);
}

// Places the grid below the toolbar, or below the banner when that is lower, 150 twips from the
// left and 400 twips narrower than the window, with 100 pixels as the smallest size; both panels
// sit 20 pixels from the right edge at the grid's top.
void perso::centr()
{
    int haut = bt[0]->geometry().bottom() + 8;
    if (!Bloq[1]->isHidden())
        haut = std::max(haut, Bloq[1]->geometry().bottom() + 8);
    G1->move(G1->enPixels(150), haut);
    G1->resize(std::max(100, width() - G1->enPixels(400)), std::max(100, height() - haut - G1->enPixels(200)));
    cad->move(std::max(0, width() - cad->width() - 20), haut);
    cad1->move(std::max(0, width() - cad1->width() - 20), haut);
    Att->move((width() - Att->width()) / 2, (height() - Att->height()) / 2);
}

// Repaints row `LigneSource` with the colours held in `CouleursLigne`. A row outside the grid,
// such as 0 or a row deleted since the press, is skipped.
void perso::coulo()
{
    if (LigneSource < 1 || LigneSource > G1->nombreLignes())
        return;
    for (int c = 1; c <= G1->nombreColonnes() && c < CouleursLigne.size(); ++c)
        G1->definirCouleurFond(Plage::cellule(c, LigneSource), CouleursLigne[c]);
}

// The banners follow `CompetitionVerrouillee`, and the grid and clock move to make room for them.
void perso::verrou()
{
    for (QPushButton* b : Bloq)
        b->setVisible(CompetitionVerrouillee);
    centr();
    placerHorloge();
}

// Lays the toolbar out left to right from x 4, 2 pixels apart, with the re-pairing button 6 pixels
// further on, then places the banner, grid and clock in the order `placerHorloge` expects.
void perso::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The toolbar along the top.
    int x = 4;
    for (QPushButton* b : bt) {
        b->adjustSize();
        b->move(x, 4);
        x += b->width() + 2;
    }
    // The clock and banner rules measure from this button's right edge, so it must be placed
    // first.
    xpButton1->adjustSize();
    xpButton1->move(x + 6, 4);
    Bloq[1]->adjustSize();
    // The banner follows the toolbar, or goes under its right end when the
    // window is too narrow for its whole text.
    const int apres = xpButton1->geometry().right() + 10;
    if (apres + Bloq[1]->width() <= width() - 4)
        Bloq[1]->move(apres, 4);
    else
        Bloq[1]->move(std::max(4, width() - Bloq[1]->width() - 4), bt[0]->geometry().bottom() + 4);
    centr();
    placerHorloge();
    AjusterLignesVisibles(*G1, G1->enTwips(height()), 400, 0);
}

void perso::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Each time the window becomes active, the banners are brought back in line with the lock.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_chargement)
        verrou();
}

// Runs when the focus comes back from another screen: news from the other windows is taken in
// first, then the lock is shown again.
void perso::retourDUnAutreEcran()
{
    // Ignored while `Charger` runs, since it reloads everything anyway.
    if (m_chargement)
        return;
    // The events let through may close this window (it is deleted as it
    // closes).
    const QPointer<perso> moi(this);
    suivreNouvelles();
    if (moi)
        verrou();
}

// Records which match records the grid shows. With `aJour` the views are first marked current.
void perso::retenirFiches(bool aJour)
{
    if (aJour)
        m_vues.aJour();
    try {
        // The records behind the rows are kept for the next save, which compares each row with the
        // record it came from.
        m_fichesChargees = FichesChargeesPerso(*G1);
        // The files say what the grid shows only while it has no news.
        if (m_vues.nouvelles())
            m_octetsCharges.reset();
        else
            m_octetsCharges = OctetsGroupesPerso();
    } catch (const std::exception& e) {
        // Without them, every field a row shows counts as changed at the
        // next save, as the disk's record is compared with it.
        qWarning("%s", qPrintable(SignalerErreur(QStringLiteral("Lecture des matchs de la grille"), e)));
        m_fichesChargees = {};
        m_octetsCharges.reset();
    }
}

// True when there was nothing to save, when the user declined (the changes are then dropped), or
// when the save succeeded. False when the window went away or the save left changes marked.
bool perso::demanderEnregistrement()
{
    if (!Modifie)
        return true;
    // The box and the save run events: this window may be closed meanwhile.
    const QPointer<perso> moi(this);
    const Reponse r = MsgBox(QStringLiteral("Des changements n'ont pas été validés.") + CRLF
                                 + QStringLiteral("Voulez-vous les enregistrer ?"),
                             Icone::Question, Boutons::OuiNon, QStringLiteral("Enregistrer"));
    // The window was closed while the question was open.
    if (!moi)
        return false;
    if (r == Reponse::Oui) {
        VeriValidNuls(ColPerso::ScoreInitialA);
        if (!moi)
            return false;
        Puter();
        // Not saved: the grid keeps what was typed.
        return moi && !Modifie;
    }
    // A "No" drops the changes, so the caller may reload over them.
    Modifie = false;
    return true;
}

// Reloads what other windows saved while keeping what the user typed. Only when values were taken
// over are the views marked current and the file bytes taken again.
RepriseSaisies perso::reprendreAutourDesSaisies()
{
    // Left at "same values" when the step fails.
    RepriseSaisies r{RepriseSaisies::Issue::MemesValeurs, {}};
    const bool avant = m_remplissage;
    m_remplissage = true;
    Etape([&] {
        r = RafraichirAutourDesSaisiesPerso(*G1, m_fichesChargees);
        if (r.issue == RepriseSaisies::Issue::Reprises) {
            m_vues.aJour();
            m_octetsCharges = OctetsGroupesPerso();
        }
    });
    m_remplissage = avant;
    return r;
}

// Takes in changes saved by other windows. Team changes reload the whole window; record changes
// are weighed against the file bytes remembered at the last fill. Either way the user may keep
// typed values, save them first, or refill.
void perso::suivreNouvelles()
{
    // Teams renamed or moved between groups: the grid is loaded again.
    const bool equipes = PersoARafraichir;
    if (m_chargement || (!equipes && !m_vues.nouvelles()))
        return;
    // The cursor and scroll position are taken now, so `garderPlace` can restore them after a
    // refill when they still fit the grid.
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    const int premiere = G1->premiereLigne();
    auto garderPlace = [&] {
        if (ligne >= 1 && ligne <= G1->nombreLignes() && col >= 1 && col <= G1->nombreColonnes()) {
            G1->definirCelluleActive(col, ligne);
            G1->definirPremiereLigne(std::clamp(premiere, 1, G1->nombreLignes()));
        }
    };
    const QPointer<perso> moi(this);
    // For record news, the remembered bytes, a way to read the current ones and a way to mark the
    // views current are given; team news goes straight to a reload.
    NouvellesDUneFenetre n;
    if (!equipes) {
        // Matches saved elsewhere that leave the groups as the grid was
        // filled (a final phase): nothing to show again.
        n.octetsCharges = m_octetsCharges;
        n.octetsDisque = [] { return OctetsGroupesPerso(); };
        n.vues = [this] { m_vues.aJour(); };
    }
    // With unsaved changes, the choices offered include keeping the typed values.
    n.modifiee = Modifie;
    n.reprendre = [&] {
        const RepriseSaisies r = reprendreAutourDesSaisies();
        if (r.issue == RepriseSaisies::Issue::Reprises) {
            // The teams' new names shown, what was typed kept.
            if (equipes)
                Etape([&] { rempl(); });
            else
                garderPlace();
        }
        return r;
    };
    // Asks to save, then refills: team news reloads the whole window, hiding the grid meanwhile;
    // record news refreshes the list and the rows and restores the cursor. False when the save
    // failed or the window was closed.
    n.demanderPuisRemplir = [&] {
        if (!demanderEnregistrement() || !moi)
            return false;
        if (equipes) {
            G1->hide();
            Charger();
            QApplication::processEvents();
            if (!moi)
                return false;
            G1->show();
            return true;
        }
        Etape([&] { rempl(); });
        Etape([&] { inscr2(); });
        if (!moi)
            return false;
        garderPlace();
        return true;
    };
    n.valeursGardees = QStringLiteral("Les valeurs tapées restent dans la grille, sans être enregistrées. Répondez "
                                      "\"Non\" à la question d'enregistrement (ou \"Annulation\") pour retrouver "
                                      "les matchs tels qu'ils sont enregistrés.");
    // The team flag is cleared only when the news was fully handled and the window still exists,
    // so an unfinished reload is offered again on the next return.
    const bool aJour = SuivreNouvellesAutourDesSaisies(this, n, m_disparitionsDites);
    if (moi && aJour && equipes)
        PersoARafraichir = false;
}

// ---- Saving -----------------------------------------------------------------------------------

void perso::Puter()
{
    // Writes the rows to the match records and, only once they are written, the layout file. When
    // modification is refused, the changes are dropped.
    if (!AutoriserModification()) {
        Modifie = false;
        return;
    }
    // A group with fewer rows than records would keep a stale record.
    const GroupeIncomplet incomplet = GroupeIncompletPerso(*G1);
    // An incomplete group stops the save before anything is written, and `Modifie` stays set.
    if (incomplet.groupe > 0) {
        MsgBox(MessageGroupeIncomplet(incomplet), Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    // The notice is painted before the long write; the events this lets run may close the window.
    Att->show();
    Att->raise();
    const QPointer<perso> moi(this);
    QApplication::processEvents();
    if (!moi)
        return;   // closed meanwhile: its own closing steps took over
    // Cleared before writing; a throw or a save that wrote nothing sets it again.
    Modifie = false;
    int nuls = 0;
    EnregistrementPerso fait;
    try {
        // The records first: a row that cannot be written leaves both
        // the match files and the saved grid as they were. This window's
        // own writes are no news to it.
        {
            const EcrituresPropres propres(m_vues);
            fait = EnregistrerMatchsPerso(*G1, m_fichesChargees);
            nuls = fait.nuls;
        }
        if (fait.ecrit()) {
            // Each row now stands for the record of its rank.
            MarquerOriginesPerso(*G1);
            // The layout is saved after the origins are marked, so a restored grid names the
            // records its rows now stand for.
            G1->enregistrer(CheminGrille(NomGrillePerso));
            // What the rows now show is what the disk holds for them.
            retenirFiches(false);
        }
    } catch (const std::exception& e) {
        Att->hide();
        Modifie = true;
        MsgErreur(QStringLiteral("Une erreur est survenue lors de l'enregistrement de la grille."), e);
        return;
    }
    Att->hide();
    // Nothing written, for example because matches were lost, the phase changed or another window
    // changed them. The message is kept in `m_disparitionsDites` so the next news handling can
    // repeat it.
    if (!fait.ecrit()) {
        // Nothing written: the grid keeps what was typed, still to be saved.
        // Said at each save; a return to the grid says no more of it.
        Modifie = true;
        m_disparitionsDites = TexteMatchsPerdus(fait.perdus, fait.phaseChangee, fait.changesAilleurs);
        MsgBox(m_disparitionsDites + CRLF + CRLF
                   + QStringLiteral("Rien n'a été enregistré : les valeurs tapées restent dans la grille. Répondez "
                                    "\"Non\" à la question d'enregistrement (ou \"Annulation\") pour retrouver les "
                                    "matchs tels qu'ils sont enregistrés."),
               Icone::Exclamation, Boutons::Ok, QStringLiteral("Enregistrer"));
        return;
    }
    // Another window had moved the matches: the rows show their new order.
    if (fait.reordonne) {
        const bool avant = m_remplissage;
        m_remplissage = true;
        Etape([&] { inscr2(); });
        m_remplissage = avant;
    }
    // Draws found while saving are reported in every competition mode but 6.
    if (nuls > 0 && ModeCompetition != 6) {
        MsgBox(CRLF + QStringLiteral("Attention, un ou plusieurs matchs nuls ont été trouvé dans cette grille.") + CRLF
                   + CRLF
                   + QStringLiteral("Il semble que les matchs nuls ne soient pas autorisés pour ces rencontres. (Choix "
                                    "personnel dans le fichier des paramètres)")
                   + CRLF + CRLF
                   + QStringLiteral("Veuillez vérifier svp et, le cas échéant, inscrire ici le score des tirs aux buts "
                                    "dans la colonne \"Scores finaux\" puis inscrire le résultats du match nul dans la "
                                    "colonne \"Scores initiaux\".  ")
                   + CRLF + CRLF,
               Icone::Exclamation, Boutons::Ok, QStringLiteral("Tournoi"));
    }
}

// Checks each row's two initial scores, in `col` and `col + 1`. A pair that differs, such as "2"
// and "1" on row 5, asks whether to keep it; "No" empties both cells. Pairs with an empty side, or
// equal pairs such as "1" and "1", pass silently.
void perso::VeriValidNuls(int col)
{
    // Ticking "scores initiaux non nuls" turns the check off.
    if (ChkSI->isChecked())
        return;
    for (int r = 1; r <= G1->nombreLignes(); ++r) {
        const QString a = G1->texte(col, r);
        const QString b = G1->texte(col + 1, r);
        if (a.isEmpty() || b.isEmpty() || a == b)
            continue;
        const QString texte = QStringLiteral("Vous avez inscrit ") + a + u'-' + b + QStringLiteral("   (Ligne ")
                              + QString::number(r) + QStringLiteral("  - ") + G1->texte(col - 3, r)
                              + QStringLiteral(" contre ") + G1->texte(col + 2, r) + u')' + CRLF + CRLF
                              + QStringLiteral("Normalement, seuls des scores nuls doivent être inscrits dans la "
                                               "colonne \"Scores Inititaux\" selon votre choix dans le menu \"Options\".")
                              + CRLF + CRLF + QStringLiteral("Inscrire quand même ?");
        // The teams quoted are the cells three columns left and two columns right of `col`.
        if (MsgBox(texte, Icone::Question, Boutons::OuiNon, TitreProgramme, 1) == Reponse::Non) {
            const bool avant = m_remplissage;
            m_remplissage = true;
            G1->definirTexte(col, r, QString());
            G1->definirTexte(col + 1, r, QString());
            m_remplissage = avant;
        }
    }
}

// Offers to save pending changes. Returns false only when the user asked to save and `Puter` left
// them marked. A non-zero `effacer` clears `Modifie` whenever it returns true, even when the user
// declined.
bool perso::Verif(int effacer)
{
    bool enregistre = true;
    if (Modifie) {
        const Reponse r = MsgBox(QStringLiteral("Des changements n'ont pas été validés.") + CRLF
                                     + QStringLiteral("Voulez-vous les enregistrer ?"),
                                 Icone::Question, Boutons::OuiNon, QStringLiteral("Enregistrer"));
        if (r == Reponse::Oui) {
            VeriValidNuls(ColPerso::ScoreInitialA);
            Puter();
            // A save that could not be made leaves the changes marked.
            enregistre = !Modifie;
        }
    }
    // With `effacer` 0 and the save declined, `Modifie` stays set: the command that asked runs and
    // the grid still counts as changed.
    if (effacer != 0 && enregistre)
        Modifie = false;
    return enregistre;
}

// Writes the whole parameter buffer, so settings only changed in memory (such as the drag-and-drop
// box) go out with it.
void perso::ecrireParametres()
{
    Etape([] { Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres); });
}

void perso::ecrireParametresGeneraux()
{
    Etape([] { Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux); });
}

// Stores the active cell and the first visible row, which `Charger` restores at the next opening.
void perso::sortie()
{
    // The position is not worth the lock's question: a locked competition
    // keeps the one stored last.
    if (CompetitionVerrouillee)
        return;
    Etape([&] {
        TamponParametres.fixerLong(Parametres::ColonnePerso, G1->colonneActive());
        TamponParametres.fixerLong(Parametres::LignePerso, G1->ligneActive());
        TamponParametres.fixerLong(Parametres::PremiereLignePerso, G1->premiereLigne());
    });
    ecrireParametres();
}

void perso::closeEvent(QCloseEvent* e)
{
    // The questions run events: this window may go meanwhile.
    const QPointer<perso> moi(this);
    // Changes the user wanted saved and that could not be: the window stays
    // open with them, unless the user leaves them.
    if (!Verif(1) && moi
        && !FermerSansEnregistrer(QStringLiteral("Les changements de la grille n'ont pas été enregistrés."))) {
        e->ignore();
        return;
    }
    if (!moi)
        return;
    // The question has been answered, so nothing is asked again on the way out.
    Modifie = false;
    sortie();
    // The phase shown by the match grid stays open: the fills and the save
    // put back the phase they found.
    NomEquipeCourante = EquipeSauvee;
    // When the stopwatch was loaded, the match screen "jx", if open, is brought back to the front.
    if (ChronoCharge)
        if (QWidget* j = EcranExistant(QStringLiteral("jx"))) {
            j->raise();
            j->activateWindow();
        }
    e->accept();
}

// ---- Toolbar ----------------------------------------------------------------------------------

void perso::BarreOutils(int Index)
{
    // The screens the commands open run over this window, which may be
    // closed while they are open.
    const QPointer<perso> moi(this);
    bool enregistre = true;
    if (Index == 6 || Index == 11 || Index == 12 || Index == 14)
        enregistre = Verif(0);
    // Changes that could not be saved stop the command: the grid keeps them.
    if (!moi || !enregistre)
        return;
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    // Opens the screen tied to the button as `EcranDuBouton` names it.
    const auto ouvrir = [this](int i) { Etape([&] { OuvrirEcran(EcranDuBouton(i), this); }); };
    switch (Index) {
    // Validation: with modification refused the changes are dropped. After a reset, overwriting
    // the saved layout needs a "Yes".
    case 0: {
        if (!AutoriserModification()) {
            Modifie = false;
            return;
        }
        if (GrilleExiste(NomGrillePerso) && GrilleNeuve
            && Question(LireMessage(QStringLiteral("009"), QStringLiteral("010"))) != Reponse::Oui)
            return;
        // Rows hidden by a Ctrl search are shown again before the save.
        if (LignesFiltrees) {
            G1->effacerSelection();
            G1->masquerLigne(-1, false);
            LignesFiltrees = false;
        }
        GrilleNeuve = false;
        VeriValidNuls(ColPerso::ScoreInitialA);
        Puter();
        break;
    }
    // Cancel: reloads the saved layout and refreshes it from the records, or rebuilds from the
    // default layout when it cannot be read.
    case 1:
        LignesFiltrees = false;
        if (chargerGrille(NomGrillePerso)) {
            G1->definirCouleurSelection(0);
            inscr2();
            GrilleNeuve = false;
        } else {
            Inscr();
        }
        appliquerPointeur();
        break;
    // The print screen reads its titles, preference and grid from these shared values.
    case 2:
        TitreImpression1 = NomCompetition;
        TitreImpression2 = QStringLiteral("Matchs de Classement");
        PiedImpression.clear();
        NumPrefImpression = PrefImpressionPerso;
        GrilleCourante = G1;
        ouvrir(Index);
        break;
    // Fills the time column automatically; it is refused in any other column.
    case 3: {
        if (col != ColPerso::Horaire) {
            MsgBox(QStringLiteral("Vous n'êtes pas dans la colonne des horaires."), Icone::Critique, Boutons::Ok,
                   TitreProgramme);
            return;
        }
        bool ecrit = false;
        Etape([&] { ecrit = RemplirHoraires(*G1, ColPerso::Horaire); });
        // Closed while the step was asked: nothing more.
        if (!moi)
            return;
        // Earlier unsaved changes stay marked.
        Modifie = Modifie || ecrit;
        break;
    }
    // Copies the active cell's text down its column, to the last row of the selected block or onto
    // itself when no block is selected. Active row 3 with a block ending at row 8 writes rows 3 to
    // 8.
    case 4: {
        const QString v = G1->texte(col, ligne);
        const std::optional<Plage> bloc = G1->blocSelectionne();
        // The written cells are returned; an empty result means nothing changed.
        const int derniere = bloc ? bloc->ligne2 : ligne;
        // On the grid's path of the user's block writes: the rows a search
        // hid keep what they hold.
        EcritureBloc e;
        e.signaler = false;
        if (!G1->ecrireBloc(Plage::bloc(col, ligne, col, derniere), v, e).isEmpty())
            Modifie = true;
        break;
    }
    case 5: AfficherAide(this, AidePerso); break;
    // Reset: the grid now differs from what is saved, so it is marked changed.
    case 6:
        Inscr();
        appliquerPointeur();
        Modifie = true;
        break;
    case 7:
        // Toggles the options panel. When opening, the format buttons and the lock box are synced,
        // and "Afficher" appears only if some column is hidden.
        if (cad->isVisible()) {
            cad->hide();
        } else {
            cad->show();
            formatDeLaCellule(col, ligne);
            ChkV->setChecked(CompetitionVerrouillee);
            BtC[6]->hide();
            for (int c = 1; c <= G1->nombreColonnes(); ++c)
                if (G1->colonneMasquee(c)) {
                    BtC[6]->show();
                    break;
                }
        }
        cad->raise();
        break;
    case 8:
        cad1->show();
        cad1->raise();
        break;
    // The teams of the active row are passed to the entries screen.
    case 12:
        if (ligne > 0)
            EquipesDuMatch = {G1->texte(ColPerso::EquipeA, ligne), G1->texte(ColPerso::EquipeB, ligne)};
        ouvrir(Index);
        break;
    // Without the stopwatch screen installed, the command does nothing.
    case 13:
        if (!EcranInstalle(EcranDuBouton(Index)))
            break;
        ChronoCharge = true;
        ChronoVisible = true;
        ouvrir(Index);
        break;
    case 9:
    case 10:
    case 11:
    case 14: ouvrir(Index); break;
    default: break;
    }
    if (moi)
        centr();
}

// Runs block command `Index` on the selected block, or on the active cell when none is selected.
// Every case that reaches the end marks the grid changed, including the configuration screen;
// cases 1 and 7 return earlier.
void perso::BtC_Click(int Index)
{
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    const std::optional<Plage> bloc = G1->blocSelectionne();
    const Plage p = bloc ? *bloc : Plage::cellule(col, ligne);
    const auto ajuster = [this] { AjusterLignesVisibles(*G1, G1->enTwips(height()), 400, 0); };
    switch (Index) {
    case 0: {
        const QPointer<perso> moi(this);
        G1->setFocus();
        GrilleActive = G1;
        Etape([&] { OuvrirEcran(QStringLiteral("config2"), this); });
        if (!moi)
            return;
        ajuster();
        break;
    }
    // Hides the active column only when the selection spans a single column, yet the grid counts
    // as changed either way.
    case 1:
        Modifie = true;
        if (p.col1 == p.col2 && col >= 1)
            G1->masquerColonne(col, true);
        G1->viewport()->update();
        centr();
        return;
    // Inserts one blank row at the active row; the count is raised first so the insert has room.
    case 2:
        if (ligne < 1)
            return centr();
        G1->definirNombreLignes(G1->nombreLignes() + 1);
        G1->insererLignes(ligne, 1);
        ajuster();
        break;
    // Block rows 4 to 6 remove 3 rows from row 4, and the row count drops by 3, never below 0.
    case 3: {
        // The selected block goes, from its first row.
        if (ligne < 1)
            return centr();
        const int premiere = bloc ? p.ligne1 : ligne;
        const int n = bloc ? p.ligne2 - p.ligne1 + 1 : 1;
        G1->supprimerLignes(premiere, n);
        G1->definirNombreLignes(std::max(0, G1->nombreLignes() - n));
        ajuster();
        break;
    }
    // Merging needs a block; a single cell does nothing.
    case 4:
        if (bloc)
            G1->ajouterFusion(p.col1, p.ligne1, p.col2 - p.col1 + 1, p.ligne2 - p.ligne1 + 1);
        break;
    // Removes the merge that holds the active cell, starting from its top-left cell.
    case 5:
        if (const std::optional<Plage> f = G1->fusion(col, ligne))
            G1->supprimerFusion(f->col1, f->ligne1);
        break;
    // Every column of the grid is shown again.
    case 6:
        BtC[6]->hide();
        for (int c = 1; c <= G1->nombreColonnes(); ++c)
            G1->masquerColonne(c, false);
        break;
    case 7:
        AfficherAide(this, AideBlocs);
        centr();
        return;
    case 8: BasculerProprieteColonne(*G1); break;
    default: centr(); return;
    }
    Modifie = true;
    centr();
}

// Re-pairs the matches after four checks in order: no unsaved change here, no unsaved values in
// another window for any group, no group with scores, and a "Yes". Each refusal explains itself
// and stops.
void perso::ReagencerRencontres()
{
    if (!AutoriserModification())
        return;
    // Values typed and not saved would stay on their rows under new
    // pairings, as results would stay on their records.
    if (Modifie) {
        MsgBox(QStringLiteral("Des changements de cette grille n'ont pas été validés : les rencontres ne peuvent pas "
                              "être réagencées, ils resteraient sur des rencontres qui ne sont pas les leurs.")
                   + CRLF + CRLF
                   + QStringLiteral("Enregistrez-les (bouton \"Validation\") ou abandonnez-les (\"Annulation\") "
                                    "d'abord."),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return;
    }
    // Groups are scanned from 1; the first window holding unsaved values is named, and the command
    // stops there.
    for (int g = 1; g <= NbGroupes; ++g) {
        const QString fenetre = FenetreAvecSaisies(g);
        if (fenetre.isEmpty())
            continue;
        MsgBox(QStringLiteral("Des valeurs du groupe n° %1 ont été tapées dans la fenêtre « %2 » sans y être "
                              "enregistrées : les rencontres ne peuvent pas être réagencées, elles resteraient sur "
                              "des rencontres qui ne sont pas les leurs.")
                       .arg(g)
                       .arg(fenetre)
                   + CRLF + CRLF + QStringLiteral("Enregistrez-les ou abandonnez-les d'abord dans cette fenêtre."),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return;
    }
    // Results would stay on their records under new pairings.
    int groupe = 0;
    Etape([&] { groupe = GroupeAvecScore(); });
    if (groupe > 0) {
        MsgBox(QStringLiteral("Le groupe n° %1 a déjà des scores inscrits : les rencontres ne peuvent plus être "
                              "réagencées, les scores resteraient sur des rencontres qui ne sont pas les leurs.")
                       .arg(groupe)
                   + CRLF + CRLF
                   + QStringLiteral("Effacez d'abord les scores de la phase préliminaire."),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return;
    }
    // After the re-pairing, the rows are refreshed from the records to show the new pairings.
    if (Question(LireMessage(QStringLiteral("015"), QStringLiteral("016"))) != Reponse::Oui)
        return;
    // Calls the global re-pairing function, not this method; its errors are reported with the
    // message given.
    EtapeSignalee(QStringLiteral("Une erreur est survenue lors du réagencement des rencontres."),
                  [] { ::ReagencerRencontres(); });
    inscr2();
}

// ---- Options ----------------------------------------------------------------------------------

void perso::appliquerPointeur()
{
    // Style 0 shows the open hand, 1 the default pointer. `G1_MouseMove` sets 2 while the arrow is
    // forced.
    StylePointeur = Chk->isChecked() ? 0 : 1;
    if (StylePointeur == 0)
        G1->viewport()->setCursor(Qt::OpenHandCursor);
    else
        G1->viewport()->unsetCursor();
}

// The box is set back to the lock's actual state, so a refused change leaves it as it was.
void perso::ChkV_MouseUp()
{
    // The lock changes only when the folder's marker did.
    ChangerVerrouillage(ChkV->isChecked());
    ChkV->setChecked(CompetitionVerrouillee);
    ChkV->setStyleSheet(CompetitionVerrouillee ? QStringLiteral("QCheckBox { color: rgb(255,0,0); }") : QString());
    verrou();
}

// A refused change puts the box back from the stored setting. An accepted one is written at once
// and passed to the match screen's box by its slot name.
void perso::ChkSI_MouseUp()
{
    if (!AutoriserModification()) {
        ChkSI->setChecked(TamponParametres.entier(Parametres::ScoresInitiauxNonNuls) == 1);
        return;
    }
    const int v = ChkSI->isChecked() ? 1 : 0;
    TamponParametres.fixerEntier(Parametres::ScoresInitiauxNonNuls, static_cast<qint16>(v));
    ecrireParametres();
    // The match grid's box of the same name follows.
    if (QWidget* j = EcranExistant(QStringLiteral("jx")))
        QMetaObject::invokeMethod(j, "cocherScoresInitiauxNonNuls", Q_ARG(bool, v == 1));
    G1->setFocus();
}

// The clock's visibility is stored, and the timer runs only while the clock is shown.
void perso::ChkHC_MouseUp()
{
    const bool oui = ChkHC->isChecked();
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::HorlogePersoVisible, oui ? 1 : 0);
    ecrireParametresGeneraux();
    Heure->setVisible(oui);
    if (oui) {
        Heure->raise();
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

// Direct score entry; `G1_KeyPress` reads this box at each key.
void perso::Chkb_MouseUp()
{
    if (!AutoriserModification()) {
        Chkb->setChecked(TamponParametres.entier(Parametres::SaisieDirectePerso) == 1);
        return;
    }
    TamponParametres.fixerEntier(Parametres::SaisieDirectePerso, Chkb->isChecked() ? 1 : 0);
    ecrireParametres();
}

void perso::Chk_MouseUp()
{
    // Kept in memory: written with the next write of the options.
    TamponParametres.fixerEntier(Parametres::GlisserDeposerPerso, Chk->isChecked() ? 1 : 0);
}

// Applies one of the four cell formats to the working range: 0 text, 1 whole numbers centred, 2
// dates centred, 3 time. Each is also centred vertically. The change is kept like any other and
// the buttons are highlighted again.
void perso::Op_MouseUp(int Index)
{
    GrilleActive = G1;
    // The selection is extended before the working range is read.
    EtendreSelectionGrille(0);
    const Plage p = G1->plageDeTravail();
    FormatCellule f;
    switch (Index) {
    case 0: f.genre = GenreCellule::Texte; break;
    case 1:
        f.genre = GenreCellule::Nombre;
        f.decimales = 0;
        f.alignement = AlignementH::Centre;
        break;
    case 2:
        f = CelluleDate();
        f.alignement = AlignementH::Centre;
        break;
    case 3:
        f = FormatHoraire();
        break;
    default: return;
    }
    f.alignementV = AlignementV::Centre;
    // Block mode is on only for the duration of the format.
    G1->definirModeBloc(true);
    G1->appliquerFormat(p, f);
    G1->definirModeBloc(false);
    // A change of look is kept like any other.
    Modifie = true;
    ConFoP();
}

// Highlights the checked format button in bold red and greys the others. When none of buttons 1 to
// 3 is checked, button 0 is highlighted.
void perso::ConFoP()
{
    int k = 0;
    for (int i = 1; i <= 3; ++i)
        if (Op[i]->isChecked())
            k = i;
    for (int i = 0; i < 4; ++i) {
        QFont f = Op[i]->font();
        f.setBold(i == k);
        Op[i]->setFont(f);
        Op[i]->setStyleSheet(i == k ? QStringLiteral("color: rgb(255,0,0);") : QStringLiteral("color: rgb(128,128,128);"));
    }
}

// Checks the format button that matches the cell: date 2, number 1, time-formatted text 3, other
// text and anything else 0. Outside the data it only refreshes the highlight.
void perso::formatDeLaCellule(int col, int ligne)
{
    if (col < 1 || ligne < 1 || col > G1->nombreColonnes() || ligne > G1->nombreLignes())
        return ConFoP();
    const FormatCellule f = G1->format(col, ligne);
    int i = 0;
    switch (*f.genre) {
    case GenreCellule::Date: i = 2; break;
    case GenreCellule::Nombre: i = 1; break;
    case GenreCellule::Texte: i = EstCelluleHoraire(f) ? 3 : 0; break;
    default: i = 0; break;
    }
    Op[i]->setChecked(true);
    ConFoP();
}

// Lets the user choose the clock's background colour (`fond`) or text colour. The choice goes to
// the swatch, the general settings and the clock, in that order.
void perso::Couleur_MouseUp(bool fond)
{
    QLabel* nuancier = fond ? CoulF : CoulT;
    // The dialog opens on the swatch's current colour.
    const qint32 avant = CouleurLong(nuancier->palette().color(QPalette::Window));
    // A cancel writes back the colour the dialog opened with.
    const qint32 c = LesDialogues().choisirCouleur(avant).value_or(avant);
    QPalette q = nuancier->palette();
    q.setColor(QPalette::Window, CouleurQt(c));
    nuancier->setPalette(q);
    TamponParametresGeneraux.fixerLong(fond ? ParametresGeneraux::HorlogePersoCouleurFond
                                            : ParametresGeneraux::HorlogePersoCouleurTexte,
                                       c);
    ecrireParametresGeneraux();
    QPalette h = Heure->palette();
    h.setColor(fond ? QPalette::Window : QPalette::WindowText, CouleurQt(c));
    Heure->setPalette(h);
}

// A press starts moving the clock; moves while the left button is held carry it along.
void perso::Heure_MouseDown(QMouseEvent* e)
{
    Heure->raise();
    DeplacerControle(1, static_cast<qint16>(e->position().x()), static_cast<qint16>(e->position().y()), Heure, this);
}

void perso::Heure_MouseMove(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        DeplacerControle(2, static_cast<qint16>(e->position().x()), static_cast<qint16>(e->position().y()), Heure,
                         this);
}

// A left release stores the clock's place in twips, together with both colours. A right release
// hides the clock and stores it as hidden.
void perso::Heure_MouseUp(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        Etape([&] { ChargerImage(Heure, QStringLiteral("main.Ico"), 0, 4); });
        // A clock dragged above the top edge is put back at y 0 before its place is stored.
        if (Heure->y() < 0)
            Heure->move(Heure->x(), 0);
        ParametresGeneraux& p = TamponParametresGeneraux;
        // Stored as twips, which `placerHorloge` compares with the default to decide whether the
        // user placed the clock.
        p[ParametresGeneraux::HorlogePersoGauche] = ValeurBalisee::simple(static_cast<float>(G1->enTwips(Heure->x())));
        p[ParametresGeneraux::HorlogePersoHaut] = ValeurBalisee::simple(static_cast<float>(G1->enTwips(Heure->y())));
        p.fixerLong(ParametresGeneraux::HorlogePersoCouleurFond, CouleurLong(Heure->palette().color(QPalette::Window)));
        p.fixerLong(ParametresGeneraux::HorlogePersoCouleurTexte,
                    CouleurLong(Heure->palette().color(QPalette::WindowText)));
        ecrireParametresGeneraux();
    } else if (e->button() == Qt::RightButton) {
        ChkHC->setChecked(false);
        Heure->hide();
        TamponParametresGeneraux.fixerEntier(ParametresGeneraux::HorlogePersoVisible, 0);
        ecrireParametresGeneraux();
        Timer1->stop();
    }
}

// Routes the mouse events of the panels, swatches, clock and team list. Check boxes and radio
// buttons only record where their click came from. Returns true where the event is handled here.
bool perso::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    // Never consumed, so the box still toggles; the source is only recorded for `brancher`.
    if (qobject_cast<QCheckBox*>(o) || qobject_cast<QRadioButton*>(o)) {
        if (t == QEvent::MouseButtonPress)
            m_parSouris = true;
        else if (t == QEvent::KeyPress)
            m_parSouris = false;
        return false;
    }
    const bool presse = t == QEvent::MouseButtonPress;
    const bool relache = t == QEvent::MouseButtonRelease;
    // Only presses, releases and moves are handled below.
    if (!presse && !relache && t != QEvent::MouseMove)
        return QWidget::eventFilter(o, e);
    auto* souris = static_cast<QMouseEvent*>(e);
    // The swatch looks pressed until release, and the colour dialog opens on release.
    if (o == CoulF || o == CoulT) {
        if (presse)
            EnfoncerBouton(static_cast<QWidget*>(o), 1);
        else if (relache) {
            EnfoncerBouton(static_cast<QWidget*>(o), -1);
            Etape([&] { Couleur_MouseUp(o == CoulF); });
        }
        return presse || relache;
    }
    // The captions next to the swatches open the same dialog, on release only.
    if ((o == lbcoulF || o == LbcoulT) && relache) {
        Etape([&] { Couleur_MouseUp(o == lbcoulF); });
        return true;
    }
    // All of the clock's mouse events are handled here.
    if (o == Heure) {
        if (presse)
            Heure_MouseDown(souris);
        else if (t == QEvent::MouseMove)
            Heure_MouseMove(souris);
        else if (relache)
            Heure_MouseUp(souris);
        return presse || relache || t == QEvent::MouseMove;
    }
    // A press on either panel's background closes it.
    if ((o == cad || o == cad1) && presse) {
        static_cast<QWidget*>(o)->hide();
        return true;
    }
    if (o == Lc->viewport()) {
        if (presse) {
            // The item under the mouse becomes current before the viewport sees the press, so
            // `Lc_MouseDown` works on the item clicked.
            if (QListWidgetItem* i = Lc->itemAt(souris->position().toPoint()))
                Lc->setCurrentItem(i);
            Lc_MouseDown(souris->button() == Qt::LeftButton ? 1 : 2, EtatMaj(souris->modifiers()));
            m_pressionGlisser = souris->position().toPoint();
            // Consumed only with Alt alone, so an Alt entry leaves the list's selection untouched.
            return EtatMaj(souris->modifiers()) == Touche::Alt;
        }
        // A drag armed by the press starts once the mouse has moved the system's drag distance
        // with the left button held.
        if (t == QEvent::MouseMove && m_glissementPret == Lc && (souris->buttons() & Qt::LeftButton)
            && (souris->position().toPoint() - m_pressionGlisser).manhattanLength() >= QApplication::startDragDistance()) {
            m_glissementPret = nullptr;
            lancerGlisser(Lc);
            return true;
        }
        // A release without a drag disarms it.
        if (relache && m_glissementPret == Lc)
            m_glissementPret = nullptr;
    }
    return QWidget::eventFilter(o, e);
}

// Ctrl+R opens the groups screen and allows one keystroke into a team cell. 119, F8 as
// `brancher`'s note says, turns the group questions off.
void perso::keyReleaseEvent(QKeyEvent* e)
{
    const int code = CodeTouche(e);
    const int shift = EtatMaj(e->modifiers());
    if (code == 'R' && shift == Touche::Ctrl) {
        ApresCtrlR = true;
        Etape([&] { OuvrirEcran(QStringLiteral("LesGroupes"), this); });
    } else if (code == 119) {
        SansControleGroupe = true;
    }
    QWidget::keyReleaseEvent(e);
}

// ---- The team list ----------------------------------------------------------------------------

void perso::Lc_MouseDown(int bouton, int shift)
{
    // A press always disarms an earlier drag first. Nothing happens for an empty item or a button
    // other than the left one.
    m_glissementPret = nullptr;
    QListWidgetItem* item = Lc->currentItem();
    // `TexteUtile` decides which item texts count as empty.
    if (!item || TexteUtile(item->text()).isEmpty() || bouton != 1)
        return;
    if (shift == 0) {
        // The drag starts once the mouse has moved.
        GlissementEnCours = true;
        m_glissementPret = Lc;
        return;
    }
    // Any other modifier than none or Alt alone does nothing.
    if (shift != Touche::Alt)
        return;
    const int col = G1->colonneActive();
    int ligne = G1->ligneActive();
    if (!ColPerso::EstEquipe(col) || ligne < 1)
        return;
    // Alt writes the team into the active team cell, then moves the cursor for the next name. From
    // team A it moves to team B on the same row; from team B it moves to team A on the next row,
    // wrapping to row 1 after the last row (row 20 of 20 goes to row 1).
    G1->definirTexte(col, ligne, item->text());
    int suivante = ColPerso::EquipeB;
    if (col == ColPerso::EquipeB) {
        suivante = ColPerso::EquipeA;
        ligne = ligne >= G1->nombreLignes() ? 1 : ligne + 1;
    }
    G1->definirCelluleActive(suivante, ligne);
    G1->definirChangementFait(true);
    Modifie = true;
}

// Tests may set `LancerGlisser` to replace the blocking drag.
void perso::lancerGlisser(QWidget* source)
{
    if (LancerGlisser)
        LancerGlisser(source);
    else
        Glisser(source, IconeDeGlissement(source).pixmap());
}

// ---- Entry --------------------------------------------------------------------------------------

void perso::G1_Change(int col, int ligne)
{
    using namespace ColPerso;
    // Handles a cell the user changed: questions about group cells, and the automatic forfeit.
    // Header rows are ignored. Any question answered "No" reloads the grid by a deferred Cancel.
    if (ligne < 1)
        return;
    const QString t = G1->texte(col, ligne);
    const QString tt = t.trimmed();
    const QChar c = tt.isEmpty() ? QChar() : tt.at(0);
    const bool nombre = G1->genre(col, ligne) == GenreCellule::Nombre;
    // The cancel reloads the whole grid: it runs once the edit that
    // brought the change is over.
    const auto annuler = [this] { QTimer::singleShot(0, this, [this] { BarreOutils(1); }); };
    // Writes made here would fire the change signal again; the flag mutes it, and the guard clears
    // it on every return.
    m_remplissage = true;
    const auto fin = qScopeGuard([this] { m_remplissage = false; });
    // The scores and the counters have been checked by the grid.
    if (col == Groupe && !nombre && c.isDigit()) {
        // A digit typed into a group cell not formatted as a number needs confirmation.
        if (Question(LireMessage(QStringLiteral("034"), QStringLiteral("035"))) != Reponse::Oui)
            return annuler();
    }
    // A number written in a row whose group cell is merged needs confirmation as well.
    if (nombre && G1->estDansFusion(Groupe, ligne)) {
        if (Question(LireMessage(QStringLiteral("035"), QStringLiteral("036"))) != Reponse::Oui)
            return annuler();
    }
    // An "F" in a final score gives the other side the forfeit goal count. With 3 forfeit goals,
    // "F" in score A writes "3" in score B.
    if ((col == ScoreFinalA || col == ScoreFinalB) && t == QStringLiteral("F")
        && TamponParametres.entier(Parametres::ForfaitAutomatique) == 1) {
        // The scoring rules held in `TamponBareme` give the forfeit goal count.
        G1->definirTexte(col == ScoreFinalA ? ScoreFinalB : ScoreFinalA, ligne, QString::number(TamponBareme.ButsForfait));
        // Within a score key the key itself moves on, once the editor is
        // closed.
        if (!m_dansTouche)
            G1->definirCelluleActive(ScoreFinalA, std::min(ligne + 1, G1->nombreLignes()));
        // The forfeit is a change like any other.
        Modifie = true;
        return;
    }
    // A number typed into the group column asks twice: first the block question, then, unless F8
    // was pressed, message 6. "No" to the second puts back the value kept in the cell's tag.
    if (col == Groupe && Numerique(t)) {
        if (Question(LireMessage(QStringLiteral("008"), QStringLiteral("009")), AideBlocs) != Reponse::Oui)
            return annuler();
        if (!SansControleGroupe && Question(LireMessage(6)) != Reponse::Oui) {
            G1->definirTexte(col, ligne, G1->tag(col, ligne));
            return;
        }
    }
    // Every change that gets this far is kept.
    Modifie = true;
}

// Filters the keys typed in the grid. Setting `car` to 0 swallows the key. Team cells refuse
// typing; score cells handle Enter, or any key when direct entry is ticked.
void perso::G1_KeyPress(int& car)
{
    using namespace ColPerso;
    const int col = G1->colonneActive();
    const int ligne = G1->ligneActive();
    if (col < 1 || ligne < 1)
        return;
    // In an unmerged team cell, "C" shows the team's cards. Other keys are refused unless Ctrl+R
    // came just before, which allows one key.
    if (EstEquipe(col) && !G1->estDansFusion(col, ligne)) {
        if (car == 'C' || car == 'c') {
            car = 0;
            const QString nom = G1->texte(col, ligne);
            Etape([&] { AfficherCartonsEquipe(nom); });
        } else if (!ApresCtrlR) {
            car = 0;
            MsgBox(LireMessage(16), Icone::Critique, Boutons::Ok, TitreProgramme);
        } else {
            ApresCtrlR = false;
        }
        return;
    }
    // Other columns, and score keys other than Enter without direct entry, go to the grid
    // unchanged.
    if (!EstScore(col) || (car != 13 && !Chkb->isChecked()))
        return;
    // The key is kept before `car` is cleared, because the rest of the method needs it.
    const int touche = car;
    car = 0;
    // Tells `G1_Change` that this method moves the cursor itself.
    m_dansTouche = true;
    const auto fin = qScopeGuard([this] { m_dansTouche = false; });
    // Enter closes an open editor; a score the grid refuses keeps the cursor where it is.
    if (G1->enEdition()) {
        G1->quitterEdition(touche == 13);
        // A refused score leaves the cell as it was, and the cursor on it.
        if (touche == 13 && G1->saisieRefusee())
            return;
    }
    // With direct entry, the single key becomes the cell's text if the cell's rule accepts it.
    if (Chkb->isChecked() && touche != 13) {
        // One key, one cell, as the grid takes it ("f" a forfeit "F").
        QString t = QString(QChar(touche));
        if (!G1->accepterSaisie(col, ligne, t))
            return;
        m_remplissage = true;
        G1->definirTexte(col, ligne, t);
        m_remplissage = false;
        Modifie = true;
        // `m_remplissage` muted the change signal, so the change is handled by hand.
        G1_Change(col, ligne);
    }
    // A forfeit typed as a key gets its other side filled here.
    if ((col == ScoreFinalA || col == ScoreFinalB) && TamponParametres.entier(Parametres::ForfaitAutomatique) == 1
        && G1->texte(col, ligne) == QStringLiteral("F")) {
        G1->definirTexte(col == ScoreFinalA ? ScoreFinalB : ScoreFinalA, ligne, QString::number(TamponBareme.ButsForfait));
        Modifie = true;
    }
    // On the last row, the cursor stays on that row.
    const int suivante = ligne < G1->nombreLignes() ? ligne + 1 : ligne;
    // Final A goes to final B on the same row, and final B to final A on the next row. Initial A
    // goes to initial B, and any other score column to initial A on the next row.
    switch (col) {
    case ScoreFinalA: G1->definirCelluleActive(ScoreFinalB, ligne); break;
    case ScoreFinalB: G1->definirCelluleActive(ScoreFinalA, suivante); break;
    case ScoreInitialA: G1->definirCelluleActive(ScoreInitialB, ligne); break;
    default: G1->definirCelluleActive(ScoreInitialA, suivante); break;
    }
}

// Ctrl+R opens the groups screen. Ctrl+Shift keys go to the grid shortcuts, except codes 16 and
// 17. Delete outside the editor cuts the selection and marks the grid changed.
void perso::G1_KeyDown(int& code, int shift)
{
    if (code == 'R' && shift == Touche::Ctrl) {
        code = 0;
        ApresCtrlR = true;
        Etape([&] { OuvrirEcran(QStringLiteral("LesGroupes"), this); });
        return;
    }
    if (shift == (Touche::Ctrl | Touche::Maj) && code != 16 && code != 17) {
        Etape([&] { RaccourcisGrille(code, *G1, PrefImpressionPerso); });
        return;
    }
    if (code == Touche::Suppr && !G1->enEdition()) {
        code = 0;
        m_remplissage = true;
        G1->couper();
        m_remplissage = false;
        Modifie = true;
    }
}

// Keeps the current team and the format buttons in line with the cell being entered; header cells
// are ignored.
void perso::G1_LeaveCell(int, int, int nouvelleCol, int nouvelleLigne)
{
    if (nouvelleCol < 1 || nouvelleLigne < 1)
        return;
    if (ColPerso::EstEquipe(nouvelleCol))
        NomEquipeCourante = G1->texte(nouvelleCol, nouvelleLigne);
    formatDeLaCellule(nouvelleCol, nouvelleLigne);
}

// A double click on a score, or on a counter when mouse entry is on, opens no editor. On a date it
// opens the calendar and marks the grid changed if the window still exists.
void perso::G1_DblClick(int col, int ligne)
{
    if (ligne < 1)
        return;
    if (ColPerso::EstScore(col)
        || (ColPerso::EstCompteur(col) && TamponParametresGeneraux.entier(ParametresGeneraux::SaisieSouris) == 1)) {
        G1->quitterEdition(false);
        return;
    }
    if (col == ColPerso::Date) {
        G1->quitterEdition(false);
        const QPointer<perso> moi(this);
        Etape([&] { OuvrirCalendrier(G1, col, ligne, false, true, false, false, G1->texte(col, ligne)); });
        if (moi)
            Modifie = true;
    }
}

// ---- Mouse --------------------------------------------------------------------------------------

void perso::G1_MouseUp(int bouton, int shift, const QPoint& pos)
{
    // Ends a press: a press that never became a drag has its colours restored. A Ctrl-click with
    // no block on a score or counter then counts: left adds 1, right removes 1.
    if (m_glissementPret == G1) {
        // A press that did not become a drag.
        m_glissementPret = nullptr;
        GlissementEnCours = false;
        GlisserLigne = false;
        coulo();
        G1->definirCouleurSelection(0);
    }
    const QPoint cel = G1->celluleSous(pos);
    const int col = cel.x(), ligne = cel.y();
    // Only a Ctrl-click on a data row with no block selected counts.
    if (!(shift & Touche::Ctrl) || G1->blocSelectionne() || ligne < 1 || ligne > G1->nombreLignes())
        return;
    if (!ColPerso::EstScore(col) && !ColPerso::EstCompteur(col))
        return;
    G1->effacerSelection();
    // When mouse entry is off in the general settings, the user is told so and nothing changes.
    if (TamponParametresGeneraux.entier(ParametresGeneraux::SaisieSouris) == 0) {
        SignalerSaisieSourisDesactivee();
        return;
    }
    // Within what the cell takes: a score its three digits.
    const int haut = static_cast<int>(G1->regleSaisie(col, ligne).maximum.value_or(LimiteSaisie));
    // The current value is clamped to 0..maximum before counting. With a maximum of 999, a left
    // click on "999" stays at 999 and a right click on "0" stays at 0; "4" gives 5 or 3.
    int v = static_cast<int>(std::clamp(ValeurNumerique(G1->texte(col, ligne)), 0.0, double(haut)));
    if (bouton == 1)
        v = std::min(v + 1, haut);
    else if (bouton == 2)
        v = std::max(v - 1, 0);
    else
        return;
    G1->definirTexte(col, ligne, QString::number(v));
    Modifie = true;
}

// Handles presses in the grid. A Ctrl press on a score or counter only clears the selection, so
// the release can count. A right press may start a search. A left press with drag-and-drop on arms
// a drag of the cell, or of the whole row with Ctrl.
void perso::G1_MouseDown(int bouton, int shift, const QPoint& pos)
{
    // Set again only when this press runs a search; `G1_RightClick` then skips the sort.
    m_rechercheFaite = false;
    m_glissementPret = nullptr;
    const QPoint cel = G1->celluleSous(pos);
    const int col = cel.x(), ligne = cel.y();
    const bool donnees = ligne >= 1 && ligne <= G1->nombreLignes() && col >= 1;
    if ((shift & Touche::Ctrl) && (ColPerso::EstScore(col) || ColPerso::EstCompteur(col) || !donnees)) {
        G1->effacerSelection();
        return;
    }
    // Rows whose group is not positive take no search and no drag.
    if (!donnees || ValeurNumerique(G1->texte(ColPerso::Groupe, ligne)) <= 0)
        return;
    // The cells a search selected are no block: a new search replaces them.
    const bool bloc = G1->nombreBlocsSelectionnes() == 1 && G1->blocSelectionne();
    // A right press with no single block, on team A or on a text column after the initial scores,
    // searches for that cell's text.
    if (bouton == 2 && !bloc
        && (col == ColPerso::EquipeA || (col > ColPerso::ScoreInitialB && G1->genre(col, ligne) != GenreCellule::Nombre))) {
        // A search: every cell holding the text is selected; with Ctrl the
        // other rows are hidden.
        m_rechercheFaite = true;
        SuspensionAffichage suspension(*G1);
        G1->masquerLigne(-1, false);
        G1->effacerSelection();
        G1->definirCouleurSelection(Rouge);
        // Matching is case-insensitive and ignores surrounding spaces. An empty cell selects
        // nothing, with all rows already shown and the selection cleared.
        const QString cherche = G1->texte(col, ligne).trimmed().toUpper();
        if (cherche.isEmpty())
            return;
        // A team is looked for in both team columns; any other text in the columns from the ground
        // to the last one.
        QVector<int> colonnes;
        if (ColPerso::EstEquipe(col))
            colonnes = {ColPerso::EquipeA, ColPerso::EquipeB};
        else
            for (int c = ColPerso::Terrain; c <= ColPerso::Nombre; ++c)
                colonnes.push_back(c);
        for (int r = 1; r <= G1->nombreLignes(); ++r) {
            bool trouve = false;
            for (int c : colonnes)
                if (G1->texte(c, r).trimmed().toUpper() == cherche) {
                    G1->ajouterCelluleSelection(c, r);
                    trouve = true;
                }
            // With Ctrl, rows without a match are hidden, and `LignesFiltrees` makes the next save
            // show them again.
            if (!trouve && (shift & Touche::Ctrl)) {
                G1->masquerLigne(r, true);
                LignesFiltrees = true;
            }
        }
        return;
    }
    G1->definirCouleurSelection(0);
    // No drag without the box ticked, and never from a right press.
    if (!Chk->isChecked() || bouton == 2)
        return;
    LigneSource = ligne;
    ColonneSource = col;
    // The row's colours are kept so `coulo` can put them back after the cell or row is
    // highlighted.
    for (int c = 1; c <= G1->nombreColonnes() && c < CouleursLigne.size(); ++c)
        CouleursLigne[c] = G1->couleurFond(c, ligne);
    // A Ctrl press drags the whole row, marked by `ColonneSource` -1; otherwise only the cell
    // moves, painted yellow.
    if (shift & Touche::Ctrl) {
        ColonneSource = -1;
        G1->definirCouleurSelection(Rouge);
        GlisserLigne = true;
    } else {
        G1->definirCouleurFond(Plage::cellule(col, ligne), Jaune);
    }
    // Text and tag of the source are kept for the drop, which swaps them with the target's.
    TexteSource = G1->texte(col, ligne);
    EtiquetteSource = G1->tag(col, ligne);
    IconeGlisser(G1, 1);
    GlissementEnCours = true;
    // The drag starts once the mouse has moved.
    m_glissementPret = G1;
    m_pressionGlisser = pos;
}

// Starts an armed drag once the left button has moved the drag distance; otherwise sets the
// pointer for the cell under the mouse.
void perso::G1_MouseMove(int bouton, int shift, const QPoint& pos)
{
    if (m_glissementPret == G1 && (bouton & 1)
        && (pos - m_pressionGlisser).manhattanLength() >= QApplication::startDragDistance()) {
        m_glissementPret = nullptr;
        G1->setFocus();
        lancerGlisser(G1);
        return;
    }
    const QPoint cel = G1->celluleSous(pos);
    const int col = cel.x(), ligne = cel.y();
    // The hand shows over draggable cells: a data row with a positive group, neither score nor
    // counter, drag-and-drop ticked, the right button not held, and a column up to team B, or any
    // column with Ctrl.
    const bool main = ligne >= 1 && ligne <= G1->nombreLignes() && col >= 1
                      && ValeurNumerique(G1->texte(ColPerso::Groupe, ligne)) > 0 && !ColPerso::EstScore(col)
                      && !ColPerso::EstCompteur(col) && Chk->isChecked() && !(bouton & 2)
                      && (col <= ColPerso::EquipeB || (shift & Touche::Ctrl));
    StylePointeur = main ? 0 : 2;
    if (main)
        G1->viewport()->setCursor(Qt::OpenHandCursor);
    else
        G1->viewport()->setCursor(Qt::ArrowCursor);
}

// Follows a drag over the grid. From the team list, only unmerged team cells of data rows accept
// the drop. From the grid itself, the cursor shows where a cell or row would go.
void perso::G1_DragOver(QWidget* source, const QPoint& pos)
{
    const QPoint cel = G1->celluleSous(pos);
    const int col = cel.x(), ligne = cel.y();
    const bool donnees = ligne >= 1 && ligne <= G1->nombreLignes() && col >= 1;
    // `GlissementEnCours` is what `G1_DragDrop` checks, so leaving a valid cell makes the drop do
    // nothing.
    if (source == Lc) {
        GlissementEnCours = donnees && ColPerso::EstEquipe(col) && !G1->estDansFusion(col, ligne);
        if (GlissementEnCours)
            G1->definirCelluleActive(col, ligne);
        IconeGlisser(Lc, GlissementEnCours ? 1 : 0);
        return;
    }
    if (source != G1 || !donnees)
        return;
    GlissementEnCours = true;
    if (ColPerso::EstEquipe(col))
        G1->definirCelluleActive(col, ligne);
    // A team cell being dragged stops here: the cursor follows the mouse only across the team
    // columns.
    if (ColonneSource >= 1 && ColPerso::EstEquipe(ColonneSource))
        return;
    // A whole row is shown by selecting the hovered row across every column; a single cell keeps
    // the cursor in its own column on the hovered row.
    if (GlisserLigne) {
        G1->effacerSelection();
        G1->selectionnerBloc(Plage::bloc(1, ligne, G1->nombreColonnes(), ligne));
    } else if (ColonneSource >= 1) {
        G1->definirCelluleActive(ColonneSource, ligne);
    }
}

// Asks before a name from group `groupeDe` lands on a row of group `groupeVers`.
bool perso::questionGroupe(const QString& texte, int groupeDe, int groupeVers)
{
    return Question(TexteAutreGroupe(texte, groupeDe, groupeVers)) == Reponse::Oui;
}

// Completes a drop. A team from the list is written into a team cell, after a question when the
// groups differ. A grid cell is swapped with the target cell, or a whole row with the target row.
void perso::G1_DragDrop(QWidget* source, const QPoint& pos)
{
    // Only a drop that `G1_DragOver` accepted proceeds; the flag is cleared at once so a drop is
    // handled only once.
    if (!GlissementEnCours)
        return;
    GlissementEnCours = false;
    G1->definirCouleurSelection(0);
    G1->effacerSelection();
    const QPoint cel = G1->celluleSous(pos);
    const int col = cel.x(), ligne = cel.y();
    const bool donnees = ligne >= 1 && ligne <= G1->nombreLignes() && col >= 1;
    // The target row's group, 0 outside the data.
    const double groupeCible = donnees ? ValeurNumerique(G1->texte(ColPerso::Groupe, ligne)) : 0;
    if (source == Lc) {
        QListWidgetItem* item = Lc->currentItem();
        if (!item || !donnees || !ColPerso::EstEquipe(col) || groupeCible <= 0) {
            G1->effacerSelection();
            G1->setFocus();
            return;
        }
        // The group stored with the list item is compared with the target row's group.
        const int groupe = item->data(Qt::UserRole).toInt();
        if (groupe != static_cast<int>(groupeCible) && !questionGroupe(item->text(), groupe, static_cast<int>(groupeCible)))
            return;
        // The tag takes the name too, as the value a group question can restore.
        G1->definirTexte(col, ligne, item->text());
        G1->definirTag(col, ligne, item->text());
        // A name dropped is a change like any other.
        Modifie = true;
        return;
    }
    if (source != G1)
        return;
    // Rows without a positive group take nothing; the source row gets its colours back.
    if (!donnees || groupeCible <= 0) {
        // Nothing is dropped on a row of no group.
        coulo();
        GlisserLigne = false;
        return;
    }
    const bool ligneEntiere = ColonneSource == -1;
    // Dropping on the source itself, or a single cell into another column, is cancelled, and the
    // colours are put back.
    if ((ligne == LigneSource && (ligneEntiere || col == ColonneSource)) || (!ligneEntiere && col != ColonneSource)) {
        coulo();
        GlisserLigne = false;
        return;
    }
    coulo();
    G1->definirCelluleActive(col, ligne);
    // A group cell with no tag needs confirmation; "No" reloads the grid through Cancel.
    if (col == ColPerso::Groupe && G1->tag(col, ligne).isEmpty()
        && Question(LireMessage(QStringLiteral("008"), QStringLiteral("009")), AideBlocs) != Reponse::Oui) {
        GlisserLigne = false;
        BarreOutils(1);
        return;
    }
    const int groupeSource = static_cast<int>(ValeurNumerique(G1->texte(ColPerso::Groupe, LigneSource)));
    // Moving a group or team value to another group asks first, unless F8 was pressed or a whole
    // row is moving.
    if (!SansControleGroupe && !GlisserLigne
        && (col == ColPerso::Groupe || ColPerso::EstEquipe(col)) && groupeSource != static_cast<int>(groupeCible)
        && !questionGroupe(TexteSource, groupeSource, static_cast<int>(groupeCible)))
        return;
    Modifie = true;
    // A single cell swaps texts with the target. Tags swap too, except in the origin column, so
    // each row keeps the record it stands for.
    if (!ligneEntiere) {
        const QString texte = G1->texte(col, ligne);
        const QString tag = G1->tag(col, ligne);
        G1->definirTexte(col, ligne, TexteSource);
        G1->definirTexte(col, LigneSource, texte);
        // A row keeps the record it was filled from when one of its cells
        // moves alone.
        if (col != ColonneOriginePerso) {
            G1->definirTag(col, ligne, EtiquetteSource);
            G1->definirTag(col, LigneSource, tag);
        }
        G1->setFocus();
        return;
    }
    // The target row's colours are taken before the swap; `coulo` then paints them on the source
    // row.
    for (int c = 1; c <= G1->nombreColonnes() && c < CouleursLigne.size(); ++c)
        CouleursLigne[c] = G1->couleurFond(c, ligne);
    // Swaps texts and tags of every column from 1 to `ColPerso::Nombre`, origin included, so the
    // record moves with its row.
    for (int c = 1; c <= ColPerso::Nombre; ++c) {
        const QString texte = G1->texte(c, ligne);
        const QString tag = G1->tag(c, ligne);
        G1->definirTexte(c, ligne, G1->texte(c, LigneSource));
        G1->definirTag(c, ligne, G1->tag(c, LigneSource));
        G1->definirTexte(c, LigneSource, texte);
        G1->definirTag(c, LigneSource, tag);
    }
    coulo();
    GlisserLigne = false;
}

// Sorts the selected block by `col`, alternating direction on each call. With "Tri sur sélection"
// only the selection's columns move; otherwise whole rows move. The origin tags are put back
// unless both team columns move with the sort.
void perso::Tri(int col)
{
    // Without a selected block, nothing is sorted.
    const std::optional<Plage> bloc = G1->blocSelectionne();
    if (!bloc)
        return;
    // 2 becomes 1 and anything else becomes 2, so the first sort after opening also alternates
    // from there.
    SensTriEntete = SensTriEntete == 2 ? 1 : 2;
    Plage p = *bloc;
    // A partial sort that includes a group or team column warns once per such column.
    if (ChkT->isChecked()) {
        if (!SansControleGroupe)
            for (int c : {int(ColPerso::Groupe), int(ColPerso::EquipeA), int(ColPerso::EquipeB)})
                if (c >= p.col1 && c <= p.col2)
                    MsgBox(CRLF + QStringLiteral("La case \"Tri sur sélection\" est cochée dans \"Options\".") + CRLF
                               + CRLF + QStringLiteral("Attention aux éventuelles divergences de n° de groupes") + CRLF
                               + CRLF,
                           Icone::Exclamation, Boutons::Ok, TitreProgramme);
    } else {
        p.col1 = 1;
        p.col2 = G1->nombreColonnes();
    }
    // A row keeps the record it was filled from unless its match, both
    // teams, moves with the sort.
    const int c1 = p.col1 < 1 ? 1 : p.col1;
    const int c2 = p.col2 < 1 ? G1->nombreColonnes() : p.col2;
    const int r1 = p.ligne1 < 1 ? 1 : p.ligne1;
    const int r2 = p.ligne2 < 1 ? G1->nombreLignes() : p.ligne2;
    const bool origineSuit = c1 <= ColPerso::EquipeA && c2 >= ColPerso::EquipeB;
    // The origin tags in sort range are read before the sort, in row order.
    QStringList origines;
    for (int r = r1; r <= r2; ++r)
        origines << G1->tag(ColonneOriginePerso, r);
    G1->trier(p, {CleTri{col, SensTriEntete == 1}});
    // The tags go back row by row, so a row keeps its record while its other values move.
    if (!origineSuit && c1 <= ColonneOriginePerso && c2 >= ColonneOriginePerso)
        for (int r = r1; r <= r2; ++r)
            G1->definirTag(ColonneOriginePerso, r, origines.at(r - r1));
    // A sort changes the order the save writes.
    Modifie = true;
}

// A right click on the header edits the caption and marks the grid changed if the caption changed.
// On a data cell it sorts, unless the press just ran a search or the selection is not exactly one
// block.
void perso::G1_RightClick(int col, int ligne)
{
    if (ligne < 1) {
        bool change = false;
        // The window may be closed while the caption is asked.
        const QPointer<perso> moi(this);
        Etape([&] { change = ModifierEnTete(*G1, col, ligne); });
        if (moi && change)
            Modifie = true;
        return;
    }
    if (m_rechercheFaite || G1->nombreBlocsSelectionnes() != 1)
        return;
    Tri(col);
}

// ---- Showing --------------------------------------------------------------------------------

perso* PersoExistant()
{
    // Null when no window is open.
    return instance().data();
}

// Brings a visible window to the front. Otherwise it deletes any hidden one and opens a new window
// that deletes itself on close, which resets `instance()`.
void AfficherPerso(QWidget* appelant)
{
    QPointer<perso>& f = instance();
    if (f && f->isVisible()) {
        f->raise();
        f->activateWindow();
        return;
    }
    // Deleting null does nothing, so this also covers the case where no window exists.
    delete f.data();
    auto* fenetre = new perso(appelant);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    // It shows and writes the matches of the competition open now.
    InscrireFenetreCompetition(fenetre);
    f = fenetre;
    fenetre->show();
}
