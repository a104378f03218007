/*
 * Runs the "Saisies diverses" screen, where two side-by-side panels each pair a team grid with a
 * player grid. Each team grid lists every team of every group, showing one row unless unrolled.
 * Choosing a row reads the group, team number and position from the hidden columns 15 and 16, then
 * fills the player grid from the two player files. A typed team counter writes only that field of
 * the standings record. Player edits are merged into the records as the disk holds them, and
 * m_vues notices saves by other windows so the panels can be refilled. One of the four grids is
 * active (GrilleEnCours: 0 and 1 for team grids, 2 and 3 for player grids), and the Sha frame
 * marks it. Form_Load must run once after construction, and only then do resizing, activation and
 * refreshing do any work.
 */
#include "players/Buteurs2.h"

#include "core/Aide.h"
#include "core/Clubs.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/JoueursFusionnes.h"
#include "core/EchangesJoueurs.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "platform/ChampsSaisis.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/TailleFenetre.h"
#include "platform/Touches.h"
#include "players/classbut.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Context text for the error box, given to the base dialog and to every step run through garder.
const QString Situation = QStringLiteral("Une erreur est survenue dans les saisies diverses.");
const QString TexteLimite = QStringLiteral("Vous dépassez la limite supérieure fixée à 32000");
// Ceiling checked after every +1 or -1. A count of 32000 plus one is refused with Limite32000, and
// nothing is written.
constexpr double Limite = 32000;

// Header fills: Activer gives EnteteActive to the active grid and EnteteInactive to the three
// others.
constexpr qint32 EnteteInactive = 0xD3E7DA;
constexpr qint32 EnteteActive = 0x00FF00;
// minu_Timer swaps the frame between these two colours, and colorerCadre keeps the current one in
// a property of Sha.
constexpr qint32 CadreSombre = 0xC0;        // dark red
constexpr qint32 CadreClair = 0xCFFFFE;     // pale yellow
// Jaune, RougeClair, Blanc and CyanClair fill the header cells of columns 6 to 9 (CJ, CR, CB, J),
// in that order, in both kinds of grid.
constexpr qint32 Jaune = CouleurRVB(255, 255, 0);
constexpr qint32 RougeClair = CouleurRVB(255, 0, 0);
constexpr qint32 Blanc = CouleurRVB(255, 255, 255);
constexpr qint32 CyanClair = CouleurRVB(0, 255, 255);
// GrisClair marks the unchosen card option; VertClair and JaunePale mark the Chp box checked or
// unchecked.
constexpr qint32 GrisClair = 0xE0E0E0;
constexpr qint32 VertClair = CouleurRVB(0, 255, 0);
constexpr qint32 JaunePale = CouleurRVB(255, 255, 128);

// One player-grid row per slot of the player records.
constexpr int NbJoueurs = JoueursEquipe::NbJoueurs;
// Sixteen team columns: the fourteen visible ones, then the team number (15) and its position in
// the group (16), both kept hidden.
constexpr int ColonnesEquipes = 16;
constexpr int ColonnesJoueurs = 11;
// Help topic numbers passed to AfficherAide and to the card message box.
constexpr int AideSaisies = 17;
constexpr int AideCartons = 44;

// Columns of a team grid: header, tool tip.
struct ColonneEquipe
{
    const char* entete;
    const char* bulle;
};
// Indexed by column minus one. The two empty entries belong to the hidden columns 15 and 16.
const ColonneEquipe ColonnesGL[ColonnesEquipes] = {
    {"Gr", "Numéros des Groupes "},
    {"Equipes", "Noms des équipes."},
    {"PP", "Points de pénalités  "},
    {"FP", "Challenge \"Fair Play\" -  Cumul des points ou des notes attribuées "},
    {"ME", "Challenge \"Meilleure équipe\" -  Cumul des points ou des notes attribuées "},
    {"CJ", "Cartons jaunes.  (Voir aide)"},
    {"CR", "Cartons rouges.  (Voir aide)"},
    {"CB", "Cartons blancs.  (Voir aide)"},
    {"J", "Total jonglerie "},
    {"PB", "Points de Bonus "},
    {"BPP", "\"Buts Pour\" de Pénalités"},
    {"BPB", "\"Buts Pour\" de Bonus "},
    {"BCP", "\"Buts Contre\" de Pénalités "},
    {"BCB", "\"Buts Contre\" de Bonus "},
    {"", ""},
    {"", ""},
};

// Headers of player columns 1 to 11; the tool-tip handler reads BullesG1 only for columns 1 to 10.
const char* const EntetesG1[ColonnesJoueurs] = {"Noms Prénoms", "Buts", "Csc", "FP", "MJ", "CJ",
                                                "CR", "CB", "J", "MG", "N° Licences"};
const char* const BullesG1[ColonnesJoueurs] = {
    "Noms prénoms des joueurs",
    "Total des buts inscrits par chaque joueur ",
    "Total des buts inscrits \"Contre son Camp\" par chaque joueur ",
    "Challenge \"Fair play\"  -  Cumul des points ou des notes attribuées.",
    "Challenge \"Meilleur joueur\"  -  Cumul des points ou des notes attribuées pour les prestations des joueurs ",
    "Cartons jaunes ",
    "Cartons rouges ",
    "Cartons blancs ",
    "Jonglerie ",
    "Meilleur gardien  -  Cumul des points ou des notes attribuées pour les prestations des gardien ",
    "",
};
// Appended to the tool tip of every counter column: team columns from 3, player columns from 2.
const QString BulleCtrlClic = CRLF + CRLF + QStringLiteral("Ctrl + Clic Gauche = +1  (ou Touche \"+\")") + CRLF
                              + QStringLiteral("Ctrl + Clic Droit = -1  (ou Touche\"-\")");

// The counter of a team column (3..14) in its record.
qint32 ChampEquipe(LigneClassement& l, int col)
{
    // Columns 3 to 13 are matched explicitly and any other value gives ButsContreBonus, so callers
    // pass 3 to 14 only.
    switch (col) {
    case 3: return l.PtsPenalite;
    case 4: return l.PtsFairPlay();
    case 5: return l.PtsMeilleureEquipe();
    case 6: return l.CartonsJaunes();
    case 7: return l.CartonsRouges();
    case 8: return l.CartonsBlancs();
    case 9: return l.Jonglerie();
    case 10: return l.PtsBonus;
    case 11: return l.ButsPourPenalite;
    case 12: return l.ButsPourBonus;
    case 13: return l.ButsContrePenalite;
    default: return l.ButsContreBonus;
    }
}

// Mirror of ChampEquipe with the same default. Fields held on 16 bits go through VersEntier16, the
// accessor fields through VersEntier32. The caller has already rounded v.
void FixerChampEquipe(LigneClassement& l, int col, double v)
{
    switch (col) {
    case 3: l.PtsPenalite = VersEntier16(v); break;
    case 4: l.PtsFairPlay() = VersEntier32(v); break;
    case 5: l.PtsMeilleureEquipe() = VersEntier32(v); break;
    case 6: l.CartonsJaunes() = VersEntier32(v); break;
    case 7: l.CartonsRouges() = VersEntier32(v); break;
    case 8: l.CartonsBlancs() = VersEntier32(v); break;
    case 9: l.Jonglerie() = VersEntier32(v); break;
    case 10: l.PtsBonus = VersEntier16(v); break;
    case 11: l.ButsPourPenalite = VersEntier16(v); break;
    case 12: l.ButsPourBonus = VersEntier16(v); break;
    case 13: l.ButsContrePenalite = VersEntier16(v); break;
    default: l.ButsContreBonus = VersEntier16(v); break;
    }
}

// The counter of a player column (2..10), slot i from 0.
qint16& CompteurJoueur(JoueursEquipe& j1, JoueursEquipe2& j2, int col, int i)
{
    // Returns a reference, so Inscr reads and versEnregistrements writes the same slot. Counters
    // are split across the two records, and column 10 (or any value outside 2 to 9) gives
    // PtsMeilleurGardien.
    switch (col) {
    case 2: return j1.Buts[i];
    case 3: return j2.ButsContreSonCamp[i];
    case 4: return j1.PtsFairPlay[i];
    case 5: return j1.PtsMeilleurJoueur[i];
    case 6: return j1.CartonsJaunes[i];
    case 7: return j1.CartonsRouges[i];
    case 8: return j1.CartonsBlancs[i];
    case 9: return j2.Jonglerie[i];
    default: return j2.PtsMeilleurGardien[i];
    }
}

// A team's players are two records under the same team number, one in each player file, and both
// are read together.
void LireJoueurs(int numero, JoueursEquipe& j1, JoueursEquipe2& j2)
{
    Fichiers::Lire(NumeroFichier::JoueursButeurs, numero, j1);
    Fichiers::Lire(NumeroFichier::JoueursButeurs2, numero, j2);
}

// Comparison key for names: useful text, trimmed, upper case. Duplicate checks, team lookups and
// searches all compare these keys.
QString EnCapitales(const QString& t)
{
    return SansBlancsAutour(TexteUtile(t)).toUpper();
}

int EntierDe(const QString& t)
{
    // Rounds with ArrondiPair, then clamps to the 16-bit range. For example, "40000" gives 32767
    // and "-50000" gives -32768.
    const double v = ArrondiPair(ValeurNumerique(t));
    return v > 32767 ? 32767 : (v < -32768 ? -32768 : static_cast<int>(v));
}

void Limite32000()
{
    // Shown when a +1 would pass Limite; the cell is left as it was.
    MsgBox(TexteLimite, Icone::Critique, Boutons::Ok, TitreProgramme);
}

void MessageCartons()
{
    MsgBox(LireMessage(QStringLiteral("013"), QStringLiteral("014")), Icone::Critique, Boutons::Ok, TitreProgramme, 0,
           AideCartons);
}

bool SaisieSourisActive()
{
    // Reads the general parameters already in memory; the value 1 enables counting by Ctrl-click
    // and suppresses editing on double-click.
    return TamponParametresGeneraux.entier(ParametresGeneraux::SaisieSouris) == 1;
}

bool CartonsSurJoueurs()
{
    // CartonsParEquipe 0 means cards are counted on players. The team card columns are then
    // locked, refuse typing, and are kept equal to the player totals by totalc.
    return TamponParametres.entier(Parametres::CartonsParEquipe) == 0;
}

} // namespace

// ---- Construction ---------------------------------------------------------------

Buteurs2::Buteurs2(QWidget* parent) : DialoguePhaseRendue(parent, Situation)
{
    // The constructor only builds the widgets; no file is read until Form_Load.
    setObjectName(QStringLiteral("Buteurs2"));
    setWindowTitle(QStringLiteral("Saisies diverses "));
    setModal(true);
    construire();
}

Buteurs2::~Buteurs2() = default;

// Runs a step through EtapeSignalee with Situation, so a failing step shows the error box and the
// caller goes on with its next step.
template <class F> void Buteurs2::garder(F&& etape)
{
    EtapeSignalee(Situation, std::forward<F>(etape));
}

void Buteurs2::construire()
{
    auto* principal = new QVBoxLayout(this);

    // The button bar.
    auto* barre = new QHBoxLayout;
    // Tool tips and captions share the button index that the switch in action() uses.
    const char* bulles[18] = {
        " Imprimer  ",
        " Insérer des lignes  (Concerne la geille \"Active\")  ",
        " Supprimer des lignes   (Concerne la geille \"Active\")  ",
        " Rechercher un buteur dans tout le tournoi  ",
        " Aide  ",
        " Diminuer de 1 le chiffre sélectionné   (Concerne la geille \"Active\")  ",
        " Augmenter de 1 le chiffre sélectionné   (Concerne la geille \"Active\")  ",
        " Joueurs - Classements divers  ",
        " Import/Export  (Concerne la geille \"Active\")  ",
        " Equipes - Classements divers  ",
        " Tris sur les en-têtes de colonnes   (Concerne la geille \"Active\")  ",
        " Fusion des données identiques   (Concerne la geille \"Active\")  ",
        "Renommer, changer de groupe",
        " Transfert de joueurs depuis Kelbrix ou depuis un autre tournoi   ",
        " Ouvre la fiche du club auquel l'équipe affichée est rattachée ",
        " Inscription rapide de l'effectif  ",
        " Composition de l'équipe ",
        " Documents pour Arbitres  ",
    };
    const char* legendes[18] = {"Imprimer", "Insérer", "Supprimer", "Rechercher", "Aide", "-1", "+1",
                                "Joueurs", "Import/Export", "Equipes", "Tris", "Fusion",
                                "Renommer, changer de groupe", "Transfert", "Fiche de", "Effectif",
                                "Composition", "Arbitres"};
    // Buttons have no clicked connection: eventFilter catches the press and calls bt_MouseDown.
    for (int i = 0; i < 18; ++i) {
        bt[i] = new QPushButton(QString::fromUtf8(legendes[i]), this);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setToolTip(QString::fromUtf8(bulles[i]));
        // Without focus, a click leaves the keyboard on the active grid, whose active cell
        // bt_MouseDown then reads.
        bt[i]->setFocusPolicy(Qt::NoFocus);
        bt[i]->installEventFilter(this);
        // On a small screen the bar shrinks to its captions.
        if (i != 14)
            BoutonAuPlusJuste(bt[i]);
        // Button 14 keeps its natural size; Activer rewrites its caption on two lines with the
        // chosen team's name and sets its minimum height.
        barre->addWidget(bt[i]);
    }
    barre->addStretch(1);
    principal->addLayout(barre);

    // The options of the screen.
    auto* options = new QHBoxLayout;
    // Option 0 counts cards on players, option 1 on teams, matching CartonsParEquipe 0 or
    // non-zero.
    OpC[0] = new QRadioButton(QStringLiteral("Cartons attachés aux joueurs"), this);
    OpC[1] = new QRadioButton(QStringLiteral("Cartons attachés aux équipes"), this);
    for (int i = 0; i < 2; ++i) {
        OpC[i]->setObjectName(QStringLiteral("OpC%1").arg(i));
        // Needed for the Window colour that OpC_Click sets in the palette to be painted.
        OpC[i]->setAutoFillBackground(true);
        // clicked fires only on user clicks; Form_Load calls OpC_Click itself for the stored
        // choice.
        connect(OpC[i], &QRadioButton::clicked, this, [this, i] { OpC_Click(i); });
        options->addWidget(OpC[i]);
    }
    ChkCl = new QCheckBox(QStringLiteral("Clignotement"), this);
    ChkCl->setObjectName(QStringLiteral("ChkCl"));
    ChkCl->setToolTip(QStringLiteral(" Active ou désactive le clignotement  "));
    // Turns blinking on or off and stores the choice (see ChkCl_Click).
    connect(ChkCl, &QCheckBox::clicked, this, [this] { ChkCl_Click(); });
    Chk = new QCheckBox(QStringLiteral("Bulles d'aide"), this);
    Chk->setObjectName(QStringLiteral("Chk"));
    Chk->setToolTip(QStringLiteral(" Affiche ou masque les bulles d'aide  "));
    // Only gates the grids' tool-tip handlers. It is not stored, so it is checked again at each
    // opening.
    Chk->setChecked(true);
    Bloq = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "), this);
    Bloq->setObjectName(QStringLiteral("Bloq"));
    Bloq->setStyleSheet(QStringLiteral("color: white; background-color: #c00000;"));
    // Form_Load and Form_Activate show it while the competition is locked; a click opens help
    // topic 200.
    Bloq->hide();
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, 200); });
    options->addWidget(ChkCl);
    options->addWidget(Chk);
    options->addWidget(Bloq);
    options->addStretch(1);
    principal->addLayout(options);

    // The two panels.
    CadG = new QWidget(this);
    CadG->setObjectName(QStringLiteral("CadG"));
    auto* panneaux = new QHBoxLayout(CadG);
    panneaux->setContentsMargins(12, 12, 12, 12);
    panneaux->setSpacing(24);
    // Both panels get equal stretch, so each takes half the width of CadG.
    for (int i = 0; i < 2; ++i)
        panneaux->addWidget(construirePanneau(i), 1);
    principal->addWidget(CadG, 1);

    // The frame is a child of CadG drawn over the grids; placerCadre places it around the active
    // one.
    Sha = new QFrame(CadG);
    Sha->setObjectName(QStringLiteral("Sha"));
    // Clicks pass through the frame to the grid cell beneath it.
    Sha->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts dark, so a frame that never blinks stays dark.
    colorerCadre(CadreSombre);

    minu = new QTimer(this);
    minu->setObjectName(QStringLiteral("minu"));
    // Each colour swap lasts 600 ms; Form_Load or ChkCl_Click starts the timer.
    minu->setInterval(600);
    connect(minu, &QTimer::timeout, this, [this] { minu_Timer(); });

    // Starting size only; showEvent enlarges it to the size hint.
    resize(1280, 760);
}

QWidget* Buteurs2::construirePanneau(int i)
{
    auto* panneau = new QWidget(CadG);
    panneau->setObjectName(QStringLiteral("Panneau%1").arg(i));
    auto* v = new QVBoxLayout(panneau);
    v->setContentsMargins(0, 0, 0, 0);
    auto* haut = new QHBoxLayout;
    // Unrolls or folds the team list (BTHB_Click); Space does the same in the team grid.
    BTHB[i] = new QPushButton(QStringLiteral("▼"), panneau);
    BTHB[i]->setObjectName(QStringLiteral("BTHB%1").arg(i));
    BTHB[i]->setToolTip(i == 0 ? QStringLiteral(" Déroule ou réduit la liste ci-contre   (Ou touche \"Espace\")  ")
                               : QStringLiteral(" Déroule ou réduit la liste ci-contre      (Ou touche \"Espace\")  "));
    BTHB[i]->setFocusPolicy(Qt::NoFocus);
    connect(BTHB[i], &QPushButton::clicked, this, [this, i] { BTHB_Click(i); });
    // Switches the team grid between the card columns (3 to 9) and the penalty/bonus columns (10
    // to 14).
    Chp[i] = new QCheckBox(QStringLiteral("Pénalités/Bonus"), panneau);
    Chp[i]->setObjectName(QStringLiteral("Chp%1").arg(i));
    Chp[i]->setToolTip(i == 0 ? QStringLiteral(" Affiche des colonnes supplémentaires  (Pénalités/Bonus)  ")
                              : QStringLiteral(" Affiche des colonnes supplémentaires  (Pénalités/Bonus)    "));
    Chp[i]->setAutoFillBackground(true);
    connect(Chp[i], &QCheckBox::clicked, this, [this, i] { Chp_MouseUp(i); });
    // Switches the player grid between full (11 columns) and partial (8 columns) display.
    XpT[i] = new QPushButton(QStringLiteral("+"), panneau);
    XpT[i]->setObjectName(QStringLiteral("XpT%1").arg(i));
    XpT[i]->setFocusPolicy(Qt::NoFocus);
    XpT[i]->setToolTip(
        QStringLiteral(" Bascule Affichage Total / Partiel des colonnes     (Ou touche \"Espace\")  "));
    connect(XpT[i], &QPushButton::clicked, this, [this, i] { XpT_Click(i); });
    haut->addWidget(BTHB[i]);
    haut->addWidget(Chp[i]);
    haut->addStretch(1);
    haut->addWidget(XpT[i]);
    v->addLayout(haut);

    // The team grid.
    Grille* gl = GL[i] = new Grille(panneau);
    gl->setObjectName(QStringLiteral("GL%1").arg(i));
    gl->definirNombreColonnes(ColonnesEquipes);
    // The team grid shows no row numbers; the player grid below numbers its rows.
    gl->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Vide);
    for (int c = 1; c <= ColonnesEquipes; ++c) {
        gl->definirTexte(c, 0, QString::fromUtf8(ColonnesGL[c - 1].entete));
        // Widths use the grid's own unit, the one enTwips converts to. The name column is wide and
        // the counters narrow.
        gl->definirLargeurColonne(c, c == 2 ? 2600 : 520);
        if (c != 2)
            gl->definirGenre(Plage::colonne(c), GenreCellule::Nombre);
        // Columns 3 to 14 take counters only. The name column (2) refuses typing in the key
        // handler, and the group column (1) is locked just below.
        if (c >= 3 && c <= 14)
            gl->definirSaisie(c, RegleSaisie::compteur());
    }
    gl->definirLargeurColonne(1, 400);
    // Team number and position stay hidden but are read back by LesNum, SelectionnerNumero and
    // rafraichirLigneEquipe.
    gl->masquerColonne(15, true);
    gl->masquerColonne(16, true);
    gl->definirVerrouille(Plage::colonne(1), true);
    gl->definirAlignement(Plage::colonne(1), AlignementH::Centre);
    // Folded, the list shows one row, the chosen team; BTHB_Click unrolls it.
    gl->definirLignesAffichees(1);
    // Freezes the height just set, so the layout does not stretch the list over the player grid.
    figerHauteur(*gl);
    const qint32 fonds[4] = {Jaune, RougeClair, Blanc, CyanClair};
    for (int c = 6; c <= 9; ++c)
        gl->definirCouleurFond(Plage::cellule(c, 0), fonds[c - 6]);
    // The red header cell (column 7) gets white text.
    gl->definirCouleurTexte(Plage::cellule(7, 0), Blanc);
    v->addWidget(gl);
    brancherGrilleEquipes(i);

    // The player grid.
    Grille* g = G1[i] = new Grille(panneau);
    g->setObjectName(QStringLiteral("G1%1").arg(i));
    g->definirNombreColonnes(ColonnesJoueurs);
    // Fixed at one row per slot; Inscr restores this count after an insertion or deletion.
    g->definirNombreLignes(NbJoueurs);
    g->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
    g->definirHauteurLigne(-1, 350);
    // A taller header row, with room for the two-line caption Inscr writes in column 1.
    g->definirHauteurLigne(0, 600);
    for (int c = 1; c <= ColonnesJoueurs; ++c)
        g->definirTexte(c, 0, QString::fromUtf8(EntetesG1[c - 1]));
    for (int c = 2; c <= 10; ++c) {
        g->definirGenre(Plage::colonne(c), GenreCellule::Nombre);
        g->definirSaisie(c, RegleSaisie::compteur());
        g->definirAlignement(Plage::colonne(c), AlignementH::Centre);
    }
    g->definirLargeurColonne(11, 1500);
    // Names and licences no longer than their fields.
    DeclarerChamp(*g, 1, ChampSaisi::NomJoueur);
    DeclarerChamp(*g, 11, ChampSaisi::Licence);
    g->definirGras(Plage::cellule(1, 0), true);
    g->definirGras(Plage::bloc(2, 0, 5, 0), false);
    // The card and juggling headers (6 to 9) are bold and centred, while those of 2 to 5 are not.
    g->definirGras(Plage::bloc(6, 0, 9, 0), true);
    g->definirAlignement(Plage::bloc(6, 0, 9, 0), AlignementH::Centre);
    for (int c = 6; c <= 9; ++c)
        g->definirCouleurFond(Plage::cellule(c, 0), fonds[c - 6]);
    g->definirCouleurTexte(Plage::cellule(7, 0), Blanc);
    v->addWidget(g, 1);
    // With the player grid hidden under the unrolled team list, the list
    // stays at the top of its panel.
    v->addStretch(0);
    // Column widths follow AffichageComplet, which XpT_Click toggles.
    colonnesJoueurs(i);
    brancherGrilleJoueurs(i);
    return panneau;
}

void Buteurs2::brancherGrilleEquipes(int i)
{
    Grille* g = GL[i];
    g->installEventFilter(this);
    // Connected directly, without garder: GL_Change catches its own errors.
    connect(g, &Grille::celluleModifiee, this, [this, i](int c, int l) { GL_Change(i, c, l); });
    // The model's row and column count from 0, the grid's from 1 with row 0 as the header, hence
    // the +1 in the call.
    connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, i](const QModelIndex& nouveau, const QModelIndex& ancien) {
                // m_remplissage is set while the code itself moves the current cell. Moving within
                // the same row does not reload the players either.
                if (m_remplissage || !nouveau.isValid() || nouveau.row() == ancien.row())
                    return;
                choisirLigneEquipe(i, nouveau.column() + 1, nouveau.row() + 1);
            });
    // The key arrives by reference, and setting it to 0 swallows it.
    connect(g, &Grille::toucheFrappee, this, [this, i, g](int& car) {
        const int c = g->colonneActive();
        const bool edition = g->enEdition();
        // Space outside editing folds or unrolls the list and makes this grid active.
        if (car == u' ' && !edition) {
            car = 0;
            BTHB_Click(i);
            Activer(i);
            return;
        }
        // On column 1 the key is swallowed but ajouterUn counts only columns 3 to 14, so nothing
        // changes there.
        if ((car == u'+' || car == u'-') && ((c == 1 && !edition) || c >= 3)) {
            const int sens = car == u'+' ? 1 : -1;
            car = 0;
            Activer(i);
            garder([&] { ajouterUn(sens); });
            return;
        }
        if (c == 2) {
            // ToucheIgnoree, set by Ctrl+R, lets exactly one keystroke through to the name column;
            // any other typing there is refused with a message.
            if (ToucheIgnoree) {
                ToucheIgnoree = false;
                return;
            }
            car = 0;
            MsgBox(LireMessage(QStringLiteral("010"), QStringLiteral("011")), Icone::Critique, Boutons::Ok,
                   TitreProgramme);
            return;
        }
        // With cards on players, typed characters in a team card cell are refused; keys below 32
        // (control keys) still pass.
        if (c >= 6 && c <= 9 && g->ligneActive() >= 1 && CartonsSurJoueurs() && car >= 32) {
            car = 0;
            MessageCartons();
        }
    });
    connect(g, &Grille::toucheEnfoncee, this, [this, i, g](int& code, int shift) {
        // With the list folded to one or two rows, Up and Down are swallowed, so an arrow key
        // cannot change the chosen team.
        if ((code == Touche::Haut || code == Touche::Bas) && g->lignesAffichees() > 0
            && g->lignesAffichees() < 3) {
            code = 0;
        } else if (code == 'R' && shift == Touche::Ctrl) {
            // Ctrl+R opens the group screen and marks the next keystroke as one to let through.
            code = 0;
            ToucheIgnoree = true;
            OuvrirEcran(QStringLiteral("LesGroupes"), this);
        } else if (shift == (Touche::Maj | Touche::Ctrl)) {
            // Shift+Ctrl shortcuts get 15 plus the panel, the same number printing uses for this
            // grid.
            RaccourcisGrille(code, *g, 15 + i);
            code = 0;
        }
    });
    // Any key release clears ToucheIgnoree, so the pass-through lasts one keystroke at most.
    connect(g, &Grille::toucheRelachee, this, [this](int&, int) { ToucheIgnoree = false; });
    // A release with Ctrl held counts the cell under the mouse (ctrlClicEquipes).
    connect(g, &Grille::sourisRelachee, this, [this, i](int bouton, int shift, const QPoint& pos) {
        if (shift & Touche::Ctrl)
            garder([&] { ctrlClicEquipes(i, bouton, pos); });
    });
    connect(g, &Grille::doubleClic, this, [g](int c, int) {
        // With mouse input enabled, a double-click on a counter does not leave an editor open; the
        // edit is left without being taken.
        if (c >= 3 && SaisieSourisActive())
            g->quitterEdition(false);
    });
    // Header sorting is refused: both panels must keep the same row order, which
    // rafraichirLigneEquipe and totalc rely on.
    connect(g, &Grille::triDemande, this, [](int, bool& annuler) { annuler = true; });
    connect(g, &Grille::bulleDemandee, this, [this, g](int c, int l, QString& texte, int& largeur, bool& afficher) {
        if (!Chk->isChecked() || c < 1 || c > 14)
            return;
        texte = QString::fromUtf8(ColonnesGL[c - 1].bulle);
        // FP and ME tool tips end with the row's team name, or "aux équipes" on the header row.
        if (c == 4 || c == 5)
            texte += l >= 1 ? QStringLiteral("à ") + g->texte(2, l) : QStringLiteral("aux équipes");
        if (c >= 3)
            texte += BulleCtrlClic;
        largeur = 4000;
        afficher = true;
    });
}

void Buteurs2::brancherGrilleJoueurs(int i)
{
    Grille* g = G1[i];
    g->installEventFilter(this);
    // Each player cell edit is checked and saved by G1_Change, inside garder.
    connect(g, &Grille::celluleModifiee, this, [this, i](int c, int l) { garder([&] { G1_Change(i, c, l); }); });
    connect(g, &Grille::toucheFrappee, this, [this, i, g](int& car) {
        const int c = g->colonneActive();
        if ((car == u'+' || car == u'-') && c >= 2 && c <= 10) {
            const int sens = car == u'+' ? 1 : -1;
            car = 0;
            // i + 2 is this player grid's index in grille() and Activer.
            Activer(i + 2);
            garder([&] { ajouterUn(sens); });
        } else if (car == u' ' && !g->enEdition()) {
            car = 0;
            // Space outside editing toggles full or partial display, like the XpT button.
            XpT_Click(i);
        }
    });
    // Shift+Ctrl shortcuts get 17 plus the panel, the printing number of this player grid.
    connect(g, &Grille::toucheEnfoncee, this, [i, g](int& code, int shift) {
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *g, 17 + i);
            code = 0;
        }
    });
    connect(g, &Grille::sourisRelachee, this, [this, i](int bouton, int shift, const QPoint& pos) {
        if (shift & Touche::Ctrl)
            garder([&] { ctrlClicJoueurs(i, bouton, pos); });
    });
    connect(g, &Grille::doubleClic, this, [g](int c, int) {
        // Same rule as the team grid, for counter columns 2 to 10.
        if (c >= 2 && c <= 10 && SaisieSourisActive())
            g->quitterEdition(false);
    });
    // After a sort the rows hold players in a new order, so the records are saved to follow it.
    connect(g, &Grille::triEffectue, this, [this, i](int, bool) { garder([&] { EnregistrerJoueursEquipe(i); }); });
    connect(g, &Grille::bulleDemandee, this, [this](int c, int, QString& texte, int& largeur, bool& afficher) {
        // Tool tips come from BullesG1 for columns 1 to 10, with the Ctrl-click help added from
        // column 2.
        if (!Chk->isChecked() || c < 1 || c > 10)
            return;
        texte = QString::fromUtf8(BullesG1[c - 1]);
        if (c >= 2)
            texte += BulleCtrlClic;
        largeur = 4000;
        afficher = true;
    });
}

// ---- Opening, activation, closing ---------------------------------------------------

void Buteurs2::Form_Load()
{
    // Runs once. m_charge also enables the work in changeEvent, showEvent, resizeEvent and
    // eventFilter.
    if (m_charge)
        return;
    m_charge = true;
    // Keeps the current team so it is current again when the window closes.
    retenirPhase(NomEquipeCourante);

    // The parameters are read first; the blink option and the card option below come from this
    // buffer.
    garder([this] { Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres); });
    ChkCl->setChecked(TamponParametres.entier(Parametres::Clignotement) == 1);
    if (ChkCl->isChecked())
        minu->start();
    for (QCheckBox* c : Chp)
        ChargerImage(c, QStringLiteral("Doigtleve.ico"), 0, GenreImage::MouseIcon);
    const int cartons = TamponParametres.entier(Parametres::CartonsParEquipe) == 0 ? 0 : 1;
    OpC[cartons]->setChecked(true);
    // With the stored choice, OpC_Click asks nothing and only paints the options and locks or
    // unlocks the card columns.
    OpC_Click(cartons);

    // Marks what is on disk now, so later checks report only saves made after this point.
    m_vues.aJour();
    garder([this] { InscrE(); });
    // Each panel starts on one team named in EquipesDuMatch. The selection and the fill are
    // separate steps, so one failing does not stop the other.
    for (int p = 0; p < 2; ++p) {
        QString nom = EquipesDuMatch.value(p);
        // SelectionnerEquipe upper-cases nom in place.
        garder([&] { SelectionnerEquipe(p, nom); });
        garder([&] { Inscr(p); });
    }
    for (int p = 0; p < 2; ++p)
        agencGL(p, true);
    for (int p = 0; p < 2; ++p)
        AjusterLignesVisibles(*G1[p], static_cast<int>(G1[p]->enTwips(CadG->height())), 600, 0);
    Bloq->setVisible(CompetitionVerrouillee);
    // The first player grid is active at first.
    Activer(2);
}

void Buteurs2::Form_Activate()
{
    // Refreshes before anything else, so the card totals below start from the disk.
    rafraichirSiNouvelles();
    // The teams' cards brought in line with their players': a repair a
    // locked competition does not get.
    if (CartonsSurJoueurs() && !CompetitionVerrouillee)
        for (int p = 0; p < 2; ++p)
            garder([&] { totalc(p); });
    // The transfer button needs the Transf screen installed and an unlocked competition; the
    // referees' button needs only FMat.
    bt[13]->setEnabled(!CompetitionVerrouillee && EcranInstalle(QStringLiteral("Transf")));
    bt[17]->setEnabled(EcranInstalle(QStringLiteral("FMat")));
    Bloq->setVisible(CompetitionVerrouillee);
}

void Buteurs2::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Nothing runs before Form_Load, or once the window has started returning its phase.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_charge && !phaseRendue()) {
        Form_Activate();
        // The cell another window was typing is taken as that window loses
        // the key, just after this one became active: what it saves is
        // shown then.
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow() && !phaseRendue())
                rafraichirSiNouvelles();
        });
    }
}

// Closing: the window's own steps, then the group and team of the opening are
// current again.
void Buteurs2::avantDeRendreLaPhase()
{
    // A player cell still being typed is taken as typed.
    for (Grille* g : G1)
        if (g->enEdition())
            g->quitterEdition(true);
    // Blinking stops before the window goes.
    minu->stop();
    // The global grid pointer is cleared so nothing keeps pointing at a grid of this window.
    GrilleCourante = nullptr;
}

void Buteurs2::rafraichirSiNouvelles()
{
    // Refills only after Form_Load, and only when m_vues reports saves since its last update.
    if (m_charge && m_vues.nouvelles())
        garder([this] { rafraichir(); });
}

void Buteurs2::rafraichir()
{
    // What each panel shows, to show it again: its team (by number, a
    // rename keeps it), the active column and the rows in view of its
    // list. The standings rewrite the team files whenever they compute: a
    // refill changes nothing the user sees but what another window saved.
    std::array<qint16, 2> numeros{};
    // Panels with no team chosen keep number 0, so SelectionnerNumero falls back to the name.
    std::array<QString, 2> noms;
    std::array<int, 2> premieres{}, affichees{};
    for (int p = 0; p < 2; ++p) {
        numeros[p] = ligneChoisie(p) > 0 ? NumeroEquipePanneau[p] : qint16(0);
        noms[p] = EquipeChoisie(p);
        premieres[p] = GL[p]->premiereLigne();
        affichees[p] = GL[p]->lignesAffichees();
    }
    // Rebuilds both team lists from the standings; this resets each list to one row and clears the
    // current cells.
    InscrE();
    for (int p = 0; p < 2; ++p) {
        Grille* g = GL[p];
        // Finds the team again by its number first, so a renamed team stays chosen.
        SelectionnerNumero(p, numeros[p], noms[p]);
        // An unrolled list (more than two rows) gets back its row count and scroll position; a
        // folded one scrolls to the chosen row.
        if (affichees[p] > 2) {
            g->definirLignesAffichees(affichees[p]);
            figerHauteur(*g);
            g->definirPremiereLigne(premieres[p]);
        } else if (ligneChoisie(p) > 0) {
            g->definirPremiereLigne(ligneChoisie(p));
        }
        // Player grids are refilled in place (remplirSurPlace).
        reafficherJoueurs(p);
    }
    // Marks the refilled state as seen.
    m_vues.aJour();
    Activer(GrilleEnCours);
}

// ---- The active grid and its frame ---------------------------------------------------

Grille* Buteurs2::grille(int n) const
{
    // 0 and 1 give team grids, 2 and 3 player grids; n must lie in 0 to 3.
    return n < 2 ? GL[n] : G1[n - 2];
}

void Buteurs2::Activer(int n)
{
    // Out-of-range indices are ignored, leaving the active grid as it was.
    if (n < 0 || n > 3)
        return;
    GrilleEnCours = n;
    // The global pointer follows the active grid.
    GrilleCourante = grille(n);
    for (int k = 0; k < 4; ++k) {
        FormatCellule f;
        f.couleurFond = k == n ? EnteteActive : EnteteInactive;
        grille(k)->definirFormatEntetes(f);
        // Headers are painted in two blocks, 1 to 5 and 10 to the last column, so the colours of
        // columns 6 to 9 stay.
        grille(k)->appliquerFormat(Plage::bloc(1, 0, k < 2 ? 5 : 5, 0), f);
        grille(k)->appliquerFormat(Plage::bloc(10, 0, k < 2 ? ColonnesEquipes : ColonnesJoueurs, 0), f);
    }
    // The frame moves to the new active grid.
    placerCadre();
    // The buttons that leave go first: the bar never asks for the room of
    // both sets at once (the window would widen past the screen).
    const bool equipes = n < 2;
    for (int i : {1, 2, 10, 11})
        if (equipes)
            bt[i]->hide();
    if (equipes) {
        // The club button's caption ends with the chosen team's name on a second line.
        bt[14]->setText(QStringLiteral("Fiche de ") + u'\n' + EquipeChoisie(n));
        // Its two lines need a button that high.
        bt[14]->setMinimumHeight(bt[14]->sizeHint().height());
    } else {
        bt[14]->hide();
    }
    // The club button shows only for team grids; insert, delete, sort and merge show only for
    // player grids.
    bt[14]->setVisible(equipes);
    for (int i : {1, 2, 10, 11})
        bt[i]->setVisible(!equipes);
}

void Buteurs2::placerCadre()
{
    Grille* g = grille(GrilleEnCours);
    // A grid hidden at the time (for example a player grid under an unrolled list) has no frame.
    if (!g || !g->isVisibleTo(this)) {
        Sha->hide();
        return;
    }
    // A margin of 120 in the grid's unit, converted to pixels. The rectangle is in CadG
    // coordinates, since Sha is CadG's child.
    const int marge = g->enPixels(120);
    const QRect r(g->mapTo(CadG, QPoint(0, 0)), g->size());
    Sha->setGeometry(r.adjusted(-marge, -marge, marge, marge));
    Sha->show();
    Sha->raise();
}

void Buteurs2::colorerCadre(qint32 couleur)
{
    // The colour is kept in a property so minu_Timer knows which one to swap to.
    Sha->setProperty("couleur", couleur);
    Sha->setStyleSheet(QStringLiteral("QFrame#Sha { border: 3px solid %1; background: transparent; }")
                           .arg(CouleurQt(couleur).name()));
}

void Buteurs2::minu_Timer()
{
    // Any value other than CadreSombre counts as light and gives dark next.
    colorerCadre(Sha->property("couleur").toInt() == CadreSombre ? CadreClair : CadreSombre);
}

void Buteurs2::ChkCl_Click()
{
    // A display option: a locked competition keeps it in memory only.
    if (!CompetitionVerrouillee)
        ecrireOption(Parametres::Clignotement, ChkCl->isChecked() ? 1 : 0);
    else
        TamponParametres.fixerEntier(Parametres::Clignotement, ChkCl->isChecked() ? 1 : 0);
    // Turning blinking off leaves the frame dark.
    if (ChkCl->isChecked()) {
        minu->start();
    } else {
        minu->stop();
        colorerCadre(CadreSombre);
    }
}

void Buteurs2::ecrireOption(int slot, qint16 valeur)
{
    // Reads the record before setting the slot, so other slots saved meanwhile are written back
    // unchanged.
    garder([&] {
        Fichiers::Lire(NumeroFichier::Para, 1, TamponParametres);
        TamponParametres.fixerEntier(slot, valeur);
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    });
}

void Buteurs2::showEvent(QShowEvent* e)
{
    // The content asks for its room (the button bars shrink to their
    // captions only where the screen is short of it); the window is then
    // fitted to its screen like any other.
    if (!e->spontaneous())
        resize(size().expandedTo(sizeHint()));
    // Activating the layout sets the geometry before Activer places the frame.
    QDialog::showEvent(e);
    if (layout())
        layout()->activate();
    // Before Form_Load there is no content to frame.
    if (m_charge)
        Activer(GrilleEnCours);
}

void Buteurs2::resizeEvent(QResizeEvent* e)
{
    // Does nothing more before Form_Load.
    QDialog::resizeEvent(e);
    if (!m_charge)
        return;
    // Player grids are refitted to the new height, and full-display widths are recomputed for the
    // new width.
    for (Grille* g : G1)
        AjusterLignesVisibles(*g, static_cast<int>(g->enTwips(CadG->height())), 600, 0);
    for (int i = 0; i < 2; ++i)
        if (AffichageComplet[i])
            colonnesJoueurs(i);
    // Places the frame again at the resized grid.
    Activer(GrilleEnCours);
}

// ---- Panel controls -----------------------------------------------------------------

void Buteurs2::BTHB_Click(int i)
{
    Grille* g = GL[i];
    {
        // Scoped to the block, so focus and frame are set after the list has changed.
        SuspensionAffichage suspension(*g);
        // Folded (under three rows): unroll to the height of CadG. If that still gives under
        // three, it shows min(3, max(1, rows)) + 1; for example, two teams give 3 rows and none
        // gives 2.
        if (g->lignesAffichees() < 3) {
            AjusterLignesVisibles(*g, static_cast<int>(g->enTwips(CadG->height())), 600, 0);
            if (g->lignesAffichees() < 3)
                g->definirLignesAffichees(std::min(3, std::max(1, g->nombreLignes())) + 1);
            g->raise();
            // The player grid is hidden so the list can take its room.
            G1[i]->hide();
        } else {
            // Folding back to one row shows the player grid again.
            g->definirLignesAffichees(1);
            G1[i]->show();
            // The one row left in sight is the team chosen.
            if (ligneChoisie(i) > 0)
                g->definirPremiereLigne(ligneChoisie(i));
        }
        // Freezes the height of the new row count.
        figerHauteur(*g);
    }
    g->setFocus();
    placerCadre();
}

// The player grid's columns in full or partial display; a counter column is
// never narrower than its caption. In full display on a narrow screen (a
// laptop's) the names give the counters the room they lack, down to their
// width in the partial display.
void Buteurs2::colonnesJoueurs(int i)
{
    // Full display: name column 3150 and counters at least 520. Partial display: 2205 and at least
    // 375. A counter is never narrower than its header text.
    Grille* g = G1[i];
    const bool complet = AffichageComplet[i];
    g->definirLargeurColonne(1, complet ? 3150 : 2205);
    for (int c = 2; c <= 10; ++c)
        g->definirLargeurColonne(c, std::max(complet ? 520 : 375, g->largeurTexte(c, 0)));
    const QWidget* panneau = g->parentWidget();
    if (complet && panneau->layout()) {
        // All 11 columns are shown first, so LargeurNaturelle measures the full display.
        g->definirColonnesAffichees(11);
        // Room runs from the grid's left edge to the panel's right margin, in pixels.
        const int place = panneau->width() - g->x() - panneau->layout()->contentsMargins().right();
        // The missing pixels come off the name column, but not below 2205. For example, if the
        // missing room converts to 450, the name column becomes 2700.
        if (const int manque = LargeurNaturelle(*g) - place; manque > 0)
            g->definirLargeurColonne(1, std::max(2205, 3150 - static_cast<int>(std::ceil(g->enTwips(manque)))));
    }
    // Partial display shows 8 columns, name through CR and CB.
    g->definirColonnesAffichees(complet ? 11 : 8);
}

// The team list keeps the height of the rows it shows: the panel's layout
// would stretch it over the player grid's room.
void Buteurs2::figerHauteur(Grille& g)
{
    // The limits are lifted so definirLignesAffichees can give the grid its new height, which is
    // then fixed.
    g.setMinimumHeight(0);
    g.setMaximumHeight(QWIDGETSIZE_MAX);
    g.definirLignesAffichees(g.lignesAffichees());
    g.setFixedHeight(g.height());
}

void Buteurs2::XpT_Click(int i)
{
    AffichageComplet[i] = !AffichageComplet[i];
    Grille* g = G1[i];
    const bool complet = AffichageComplet[i];
    // In full display the other panel's player grid is hidden; partial display shows it again.
    G1[1 - i]->setVisible(!complet);
    colonnesJoueurs(i);
    // The caption shows "-" in full display, "+" in partial.
    XpT[i]->setText(complet ? QStringLiteral("-") : QStringLiteral("+"));
    g->raise();
    Activer(i + 2);
    XpT[i]->raise();
}

void Buteurs2::Chp_MouseUp(int i)
{
    // Column 3 hidden means the penalty/bonus view is showing, so this switches to the card view,
    // and the reverse. The box's checked state only sets its colour.
    agencGL(i, GL[i]->colonneMasquee(3));
    GL[i]->setFocus();
    QPalette p = Chp[i]->palette();
    p.setColor(QPalette::Window, CouleurQt(Chp[i]->isChecked() ? VertClair : JaunePale));
    Chp[i]->setPalette(p);
}

void Buteurs2::OpC_Click(int i)
{
    // Where the cards are counted changes the competition: the lock's
    // question first; on No the stored choice shows again. The stored
    // choice shown again (the opening, a click on the checked button)
    // changes nothing and asks nothing.
    const int enregistre = TamponParametres.entier(Parametres::CartonsParEquipe) == 0 ? 0 : 1;
    if (i != enregistre) {
        // A change asks the lock's question. If refused, the stored option is checked again and
        // used below.
        if (AutoriserModification()) {
            ecrireOption(Parametres::CartonsParEquipe, static_cast<qint16>(i));
        } else {
            i = enregistre;
            OpC[i]->setChecked(true);
        }
    }
    for (int k = 0; k < 2; ++k) {
        QPalette p = OpC[k]->palette();
        p.setColor(QPalette::Window, CouleurQt(k == i ? Jaune : GrisClair));
        OpC[k]->setPalette(p);
    }
    // With cards on players, the team card columns 6 to 9 are locked in both panels.
    for (Grille* g : GL)
        g->definirVerrouille(Plage::colonnes(6, 9), i == 0);
}

// ---- The button bar ------------------------------------------------------------------

bool Buteurs2::eventFilter(QObject* objet, QEvent* e)
{
    // Buttons act on the press. Disabled buttons swallow it too, and the press never reaches the
    // button.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 18; ++i)
            if (objet == bt[i]) {
                if (bt[i]->isEnabled())
                    bt_MouseDown(i);
                return true;
            }
    // The frame follows the active grid when the panels are laid out again.
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && m_charge && objet == grille(GrilleEnCours))
        placerCadre();
    // Focus entering a grid makes it the active one.
    if (e->type() == QEvent::FocusIn)
        for (int p = 0; p < 2; ++p) {
            if (objet == GL[p])
                Activer(p);
            else if (objet == G1[p])
                Activer(p + 2);
        }
    return QDialog::eventFilter(objet, e);
}

void Buteurs2::bt_MouseDown(int Index)
{
    // A command works on what the disk holds.
    rafraichirSiNouvelles();
    Grille* g = grille(GrilleEnCours);
    GrilleCourante = g;
    // The active cell is taken before the action, so printing can put it back.
    const int r0 = g->ligneActive(), c0 = g->colonneActive();
    // k is the panel of the active grid, whether it is the team or the player grid.
    const int k = GrilleEnCours < 2 ? GrilleEnCours : GrilleEnCours - 2;
    // Name of the team chosen in that panel, empty if none.
    const QString T = EquipeChoisie(k);
    // The screens an action opens may close this window (and its grid)
    // while they are open.
    SuspensionAffichage suspension(*g);
    g->setFocus();
    // Each action fails alone, with the error box.
    garder([&] { action(Index, c0, r0, k, T); });
}

void Buteurs2::action(int Index, int c0, int r0, int k, const QString& T)
{
    // QPointer becomes null if a screen opened here destroys the grid; this is checked after
    // printing.
    const QPointer<Grille> g = grille(GrilleEnCours);
    switch (Index) {
    case 0: {
        // Team grid: competition name and a list title. Player grid: group and name of the team
        // chosen in the panel.
        if (GrilleEnCours < 2) {
            TitreImpression1 = NomCompetition;
            TitreImpression2 = QStringLiteral("Liste des équipes, Sanctions, Bonus...");
        } else {
            const int r = ligneChoisie(k);
            TitreImpression1 = NomCompetition + QStringLiteral("  (Gr-") + (r > 0 ? GL[k]->texte(1, r) : QString())
                               + u')';
            TitreImpression2 = QStringLiteral("Equipe de ") + (r > 0 ? GL[k]->texte(2, r) : QString());
        }
        PiedImpression.clear();
        // Print preferences 15 to 18, one per grid.
        NumPrefImpression = static_cast<qint16>(15 + GrilleEnCours);
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        if (!g)
            return;
        g->definirCelluleActive(c0, r0);
        if (GrilleEnCours < 2)
            g->definirPremiereLigne(r0);
        g->setFocus();
        break;
    }
    case 1: insererLigne(k, r0); break;
    case 2: supprimerLigne(k, c0, r0); break;
    case 3: rechercher(k); break;
    case 4: AfficherAide(this, AideSaisies); break;
    case 5: ajouterUn(-1); break;
    case 6: ajouterUn(1); break;
    case 7:
        AucuneGrilleActive = 0;
        AfficherClassbut(this);
        break;
    case 8: OuvrirEcran(QStringLiteral("config2"), this); break;
    case 9: OuvrirEcran(QStringLiteral("tridi"), this); break;
    case 10: TrierSelectionGrille(*g, 2); break;
    case 11: BasculerProprieteColonne(*g); break;
    case 12:
        // The group screen gets the team through NomEquipeCourante.
        NomEquipeCourante = T;
        OuvrirEcran(QStringLiteral("LesGroupes"), this);
        break;
    case 13:
        // With no team chosen, the transfer screen opens with no team preset.
        if (!T.isEmpty()) {
            EquipeTransfert = T;
            OngletTransfert = k;
        }
        OuvrirEcran(QStringLiteral("Transf"), this);
        break;
    case 14: ficheClub(r0); break;
    case 15: ouvrirPourEquipe(QStringLiteral("Effectifs")); break;
    case 16: ouvrirPourEquipe(QStringLiteral("Evenements")); break;
    case 17: OuvrirEcran(QStringLiteral("FMat"), this); break;
    default: break;
    }
}

void Buteurs2::insererLigne(int k, int r0)
{
    // Only a player grid with a chosen team takes insertions.
    if (GrilleEnCours < 2 || EquipeChoisie(k).isEmpty())
        return;
    Grille* g = G1[k];
    // The last slot must be empty: the insertion pushes every row below down by one.
    if (!TexteUtile(g->texte(1, NbJoueurs)).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("La liste est complète : la ligne 60 contient un joueur (")
                   + SansBlancsAutour(g->texte(1, NbJoueurs))
                   + QStringLiteral(").") + CRLF + CRLF
                   + QStringLiteral("Supprimez d'abord une ligne pour pouvoir en insérer une autre."),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return;
    }
    // The grid briefly has one row too many; the save reads rows 1 to NbJoueurs only, so the empty
    // last row drops off.
    g->insererLignes(r0, 1);
    EnregistrerJoueursEquipe(k);
}

void Buteurs2::supprimerLigne(int k, int c0, int r0)
{
    if (GrilleEnCours < 2 || EquipeChoisie(k).isEmpty())
        return;
    Grille* g = G1[k];
    // Confirmation is asked only when the active cell holds text, and it quotes that cell,
    // whichever column it is.
    const QString texte = g->texte(c0, r0);
    if (!texte.isEmpty()) {
        const QString question = CRLF + QStringLiteral("Attention, la suppression est immédiate et définitive.") + CRLF
                                 + CRLF + QStringLiteral("Voulez vous vraiment Supprimer ") + texte
                                 + QStringLiteral(" ?   ") + CRLF + CRLF;
        if (MsgBox(question, Icone::Question, Boutons::OuiNon, QStringLiteral("Supprimer"), 1) != Reponse::Oui)
            return;
    }
    // The rows below move up; the next fill restores the grid to NbJoueurs rows.
    g->supprimerLignes(r0, 1);
    EnregistrerJoueursEquipe(k);
}

void Buteurs2::rechercher(int k)
{
    // Cancel gives no value, so an empty search, and nothing is done.
    const std::optional<QString> saisie =
        InputBox(QStringLiteral("Tapez le nom du buteur recherché."), QStringLiteral("Recherches"), QString());
    SaisieButeurs = saisie.value_or(QString());
    const QString s = EnCapitales(SaisieButeurs);
    if (s.isEmpty())
        return;
    // Player record t belongs to team number t; every team of the tournament is read in one block.
    const int equipes = NbGroupes * NbEquipesGroupe;
    const QByteArray bloc = Fichiers::LireBloc(NumeroFichier::JoueursButeurs, 1, equipes);
    int trouvee = 0;
    for (int t = 1; t <= equipes && !trouvee; ++t) {
        JoueursEquipe j;
        DecoderEnregistrement(j, bloc.mid((t - 1) * JoueursEquipe::Longueur, JoueursEquipe::Longueur));
        // First match by team number, then by slot: a player whose upper-case name starts with the
        // text typed.
        for (const QString& nom : j.Joueur)
            if (!EnCapitales(nom).isEmpty() && EnCapitales(nom).startsWith(s)) {
                trouvee = t;
                break;
            }
    }
    if (!trouvee) {
        MsgBox(QStringLiteral("Le buteur ") + s + QStringLiteral(" n'a pas été trouvé."), Icone::Critique,
               Boutons::Ok, QStringLiteral("Recherches"));
        return;
    }
    // The team found becomes current, and its standings record is then read at
    // PositionEquipeTrouvee.
    NumeroEquipeCourante = static_cast<qint16>(trouvee);
    if (!ChercherNumeroEquipe(static_cast<qint16>(trouvee)))
        return;
    Fichiers::Lire(NumeroFichier::Classe, PositionEquipeTrouvee, TamponLigneClassement);
    QString nom = SansBlancsAutour(TexteUtile(TamponLigneClassement.NomEquipe));
    // The team is chosen in panel k and its players filled; the cursor goes to the first player
    // matching the search.
    SelectionnerEquipe(k, nom);
    Inscr(k);
    for (int r = 1; r <= NbJoueurs; ++r)
        if (EnCapitales(G1[k]->texte(1, r)).startsWith(s)) {
            G1[k]->definirCelluleActive(1, r);
            break;
        }
}

void Buteurs2::ajouterUn(int sens)
{
    // The count goes on from what the disk holds.
    rafraichirSiNouvelles();
    // Counts in the active cell of the active grid, whichever key, button or click called.
    Grille* g = grille(GrilleEnCours);
    const bool joueurs = GrilleEnCours >= 2;
    const int k = joueurs ? GrilleEnCours - 2 : GrilleEnCours;
    const int c = g->colonneActive(), r = g->ligneActive();
    // Only data rows and counter columns count: 2 to 10 for players, 3 to 14 for teams.
    if (r < 1 || (joueurs ? (c < 2 || c > 10) : (c < 3 || c > 14)))
        return;
    // Without a team chosen in the panel nothing is changed nor saved.
    if (joueurs && EquipeChoisie(k).isEmpty())
        return;
    // Never below 0. For example, -1 on an empty cell gives max(0, -1) = 0, shown blank by
    // VideSiZero.
    const int v = std::max(0, EntierDe(g->texte(c, r)) + sens);
    if (v > Limite) {
        Limite32000();
        return;
    }
    g->definirTexte(c, r, VideSiZero(v));
    // The player route merges and saves the whole team; the team route writes the one field.
    if (joueurs)
        EnregistrerJoueursEquipe(k);
    else
        GL_Change(k, c, r);
}

void Buteurs2::ficheClub(int r0)
{
    // The club sheet is reachable from a team grid only, using the name in column 2 of row r0.
    if (GrilleEnCours >= 2)
        return;
    const QString T = GL[GrilleEnCours]->texte(2, r0);
    if (SansBlancsAutour(T).isEmpty())
        return;
    // The clubs screen opens only when PreparerClubsDeLEquipe accepts the team.
    if (PreparerClubsDeLEquipe(T))
        OuvrirEcran(QStringLiteral("LesClubs"), this);
}

void Buteurs2::ouvrirPourEquipe(const QString& ecran)
{
    // The current team is put back after the screen closes.
    const QString garde = NomEquipeCourante;
    // Grids 0 and 2 belong to panel 0, grids 1 and 3 to panel 1.
    const QString T = EquipeChoisie(GrilleEnCours % 2 == 0 ? 0 : 1);
    if (!T.isEmpty())
        NomEquipeCourante = T;
    OuvrirEcran(ecran, this);
    NomEquipeCourante = garde;
}

// ---- Keys --------------------------------------------------------------------------------

void Buteurs2::keyPressEvent(QKeyEvent* e)
{
    // Escape folds any unrolled list and does not close the dialog.
    if (e->key() == Qt::Key_Escape) {
        for (int p = 0; p < 2; ++p)
            if (GL[p]->lignesAffichees() > 2) {
                BTHB_Click(p);
                Activer(p);
            }
        return;
    }
    // F1 opens the help topic of this screen.
    if (e->key() == Qt::Key_F1) {
        AfficherAide(this, AideSaisies);
        return;
    }
    QDialog::keyPressEvent(e);
}

void Buteurs2::keyReleaseEvent(QKeyEvent* e)
{
    // Ctrl+R opens the group screen, and the next keystroke reaching the name column is let
    // through.
    if (e->key() == Qt::Key_R && e->modifiers() == Qt::ControlModifier) {
        ToucheIgnoree = true;
        OuvrirEcran(QStringLiteral("LesGroupes"), this);
        return;
    }
    QDialog::keyReleaseEvent(e);
}

// ---- Team grids --------------------------------------------------------------------------

void Buteurs2::agencGL(int panneau, bool premiereVue)
{
    // The first view shows columns 3 to 9 and hides 10 to 14; the other view does the reverse.
    for (int c = 3; c <= 9; ++c)
        GL[panneau]->masquerColonne(c, !premiereVue);
    for (int c = 10; c <= 14; ++c)
        GL[panneau]->masquerColonne(c, premiereVue);
}

void Buteurs2::InscrE()
{
    // Fin clears m_remplissage on every exit, an exception included.
    m_remplissage = true;
    struct Fin
    {
        bool& drapeau;
        ~Fin() { drapeau = false; }
    } fin{m_remplissage};

    QVector<QStringList> lignes;
    // Each group is opened in turn and its standings read in one block, so rows run by group, then
    // by position in the group.
    for (int g = 1; g <= NbGroupes; ++g) {
        OuvrirPhase(g);
        const QByteArray bloc = Fichiers::LireBloc(NumeroFichier::Classe, 1, NbEquipesGroupe);
        for (int t = 1; t <= NbEquipesGroupe; ++t) {
            LigneClassement l;
            DecoderEnregistrement(l, bloc.mid((t - 1) * LigneClassement::Longueur, LigneClassement::Longueur));
            QStringList ligne;
            // Each row holds 16 cells: group, name, the twelve counters (zero shown blank), team
            // number, position.
            ligne << QString::number(g) << TexteUtile(l.NomEquipe);
            for (int c = 3; c <= 14; ++c)
                ligne << VideSiZero(ChampEquipe(l, c));
            ligne << QString::number(l.NumeroEquipe) << QString::number(t);
            lignes << ligne;
        }
    }
    // Both panels get the same rows, folded to one row with no team chosen.
    for (Grille* g : GL) {
        SuspensionAffichage suspension(*g);
        g->definirNombreLignes(static_cast<int>(lignes.size()));
        for (int r = 1; r <= lignes.size(); ++r)
            for (int c = 1; c <= ColonnesEquipes; ++c)
                g->definirTexte(c, r, lignes[r - 1][c - 1]);
        g->definirHauteurLigne(-1, 400);
        g->definirLignesAffichees(1);
        figerHauteur(*g);
    }
}

// Takes a row's group, number and position into the panel's arrays, and makes its group current.
bool Buteurs2::LesNum(int panneau, int ligne)
{
    Grille* g = GL[panneau];
    if (ligne < 1 || ligne > g->nombreLignes())
        return false;
    const QString groupe = g->texte(1, ligne), numero = g->texte(15, ligne), position = g->texte(16, ligne);
    GroupePanneau[panneau] = static_cast<qint16>(EntierDe(groupe));
    NumeroEquipePanneau[panneau] = static_cast<qint16>(EntierDe(numero));
    PositionEquipePanneau[panneau] = static_cast<qint16>(EntierDe(position));
    // Any of the three below 1 or empty gives false; the arrays keep the values just read.
    if (GroupePanneau[panneau] < 1 || groupe.isEmpty() || NumeroEquipePanneau[panneau] < 1 || numero.isEmpty()
        || PositionEquipePanneau[panneau] < 1)
        return false;
    GroupeCourant = GroupePanneau[panneau];
    return true;
}

int Buteurs2::ligneChoisie(int panneau) const
{
    const QModelIndex i = GL[panneau]->currentIndex();
    // 0 when the grid has no current cell.
    return i.isValid() ? i.row() + 1 : 0;
}

QString Buteurs2::EquipeChoisie(int panneau) const
{
    const int r = ligneChoisie(panneau);
    return r > 0 ? SansBlancsAutour(TexteUtile(GL[panneau]->texte(2, r))) : QString();
}

void Buteurs2::choisirLigneEquipe(int panneau, int colonne, int ligne)
{
    // Header row or column 0 chooses nothing.
    if (colonne < 1 || ligne < 1)
        return;
    garder([&] {
        if (!LesNum(panneau, ligne))
            return;
        // With the panel's numbers set, OuvrirGroupe(0) runs before its players are filled.
        OuvrirGroupe(0);
        Inscr(panneau);
    });
    // Activating the grid again updates the club button's caption with the new team.
    if (GrilleEnCours == panneau)
        Activer(panneau);
}

void Buteurs2::rafraichirLigneEquipe(int panneau, int ligne)
{
    Grille* g = GL[panneau];
    // The row's own group and position locate the standings record.
    OuvrirPhase(EntierDe(g->texte(1, ligne)));
    LigneClassement l;
    Fichiers::Lire(NumeroFichier::Classe, EntierDe(g->texte(16, ligne)), l);
    // Both panels list every team in the same order.
    for (Grille* autre : GL) {
        // The same row index is valid in both panels, since InscrE gave them the same rows.
        if (ligne > autre->nombreLignes())
            continue;
        for (int c = 3; c <= 14; ++c)
            autre->definirTexte(c, ligne, VideSiZero(ChampEquipe(l, c)));
    }
}

void Buteurs2::GL_Change(int panneau, int colonne, int ligne)
{
    // A refusal by the lock reloads every team row, undoing the typed value. A row that LesNum
    // rejects returns without touching the record. After a write or a caught error, the row is
    // shown again from the record.
    try {
        if (!AutoriserModification()) {
            InscrE();
            return;
        }
        if (!LesNum(panneau, ligne))
            return;
        OuvrirGroupe(0);
        if (colonne >= 3 && colonne <= 14) {
            // Checked by the grid (a counter of its range). Only the field
            // edited: the other panel may show older values.
            const double v = ArrondiPair(ValeurNumerique(GL[panneau]->texte(colonne, ligne)));
            LigneClassement l;
            Fichiers::Lire(NumeroFichier::Classe, PositionEquipePanneau[panneau], l);
            FixerChampEquipe(l, colonne, v);
            // The write is made under EcrituresPropres on m_vues.
            EcrituresPropres garde(m_vues);
            Fichiers::Ecrire(NumeroFichier::Classe, PositionEquipePanneau[panneau], l);
        }
    } catch (const std::exception& e) {
        // The box names the file and the cause; the row then shows what the
        // record holds, as after a refused value.
        MsgErreur(Situation, e);
    }
    // What the record holds, in both panels.
    garder([&] { rafraichirLigneEquipe(panneau, ligne); });
}

void Buteurs2::totalc(int panneau)
{
    // No team chosen, or the numbers invalid: nothing is totalled.
    if (PositionEquipePanneau[panneau] <= 0 || NumeroEquipePanneau[panneau] <= 0)
        return;
    // The totals of the players as the disk holds them (another window may
    // have counted cards since the grid was filled).
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    LireJoueurs(NumeroEquipePanneau[panneau], j1, j2);
    qint32 cartons[3] = {0, 0, 0};
    qint32 jongles = 0;
    // Totals of all slots, summed on 32 bits. For example, two players with 2 and 1 yellow cards
    // give 3.
    for (int i = 0; i < NbJoueurs; ++i) {
        cartons[0] += j1.CartonsJaunes[i];
        cartons[1] += j1.CartonsRouges[i];
        cartons[2] += j1.CartonsBlancs[i];
        jongles += j2.Jonglerie[i];
    }
    OuvrirPhase(GroupePanneau[panneau]);
    LigneClassement l;
    Fichiers::Lire(NumeroFichier::Classe, PositionEquipePanneau[panneau], l);
    // The record is written only when a total differs from what it holds.
    if (l.CartonsJaunes() != cartons[0] || l.CartonsRouges() != cartons[1] || l.CartonsBlancs() != cartons[2]
        || l.Jonglerie() != jongles) {
        l.CartonsJaunes() = cartons[0];
        l.CartonsRouges() = cartons[1];
        l.CartonsBlancs() = cartons[2];
        l.Jonglerie() = jongles;
        EcrituresPropres garde(m_vues);
        Fichiers::Ecrire(NumeroFichier::Classe, PositionEquipePanneau[panneau], l);
    }
    const int r = ligneChoisie(panneau);
    // Rows showing this same team number (column 15), in either panel, get the new card and
    // juggling totals.
    if (r > 0)
        for (Grille* g : GL)
            if (r <= g->nombreLignes() && g->texte(15, r) == GL[panneau]->texte(15, r))
                for (int c = 6; c <= 9; ++c)
                    g->definirTexte(c, r, VideSiZero(ChampEquipe(l, c)));
}

bool Buteurs2::ctrlClicEquipes(int panneau, int bouton, const QPoint& pos)
{
    rafraichirSiNouvelles();
    Grille* g = GL[panneau];
    const QPoint cell = g->celluleSous(pos);
    const int c = cell.x(), r = cell.y();
    // With cards on players, Ctrl-clicks on team card cells are refused with the card message.
    if (c >= 6 && c <= 9 && r >= 1 && CartonsSurJoueurs()) {
        MessageCartons();
        return false;
    }
    if (c >= 3 && r >= 1) {
        if (!SaisieSourisActive()) {
            SignalerSaisieSourisDesactivee();
            return false;
        }
        g->definirCelluleActive(c, r);
        // Right button (2) subtracts, any other adds, floored at 0 and checked against Limite
        // before writing.
        const int v = std::max(0, EntierDe(g->texte(c, r)) + (bouton == 2 ? -1 : 1));
        if (v > Limite) {
            Limite32000();
        } else {
            g->definirTexte(c, r, VideSiZero(v));
            GL_Change(panneau, c, r);
        }
    }
    Activer(panneau);
    // A Ctrl-click on a name in an unrolled list folds it back onto that team.
    if (g->lignesAffichees() > 2 && c == 2 && r >= 1)
        BTHB_Click(panneau);
    g->setFocus();
    Activer(panneau);
    return true;
}

// ---- Player grids --------------------------------------------------------------------------

void Buteurs2::SelectionnerEquipe(int panneau, QString& nom)
{
    // The caller's nom comes back upper-cased.
    nom = EnCapitales(nom);
    Grille* g = GL[panneau];
    int trouvee = -1;
    // An empty name matches nothing; the panel is then left with no current cell, and ligneChoisie
    // gives 0.
    if (!nom.isEmpty())
        for (int r = 1; r <= g->nombreLignes(); ++r)
            if (EnCapitales(g->texte(2, r)) == nom) {
                LesNum(panneau, r);
                trouvee = r;
                break;
            }
    // Marks the cell move as the code's own, so the selection handler does not reload the players.
    m_remplissage = true;
    if (trouvee > 0)
        g->definirCelluleActive(2, trouvee);
    else
        g->setCurrentIndex(QModelIndex());
    m_remplissage = false;
}

void Buteurs2::SelectionnerNumero(int panneau, qint16 numero, const QString& nom)
{
    Grille* g = GL[panneau];
    // Keeps the active column when it is 2 or more, otherwise column 2.
    const int colonne = g->colonneActive() >= 2 ? g->colonneActive() : 2;
    int trouvee = -1;
    // By number first (column 15), which survives a rename, then by name.
    if (numero >= 1)
        for (int r = 1; r <= g->nombreLignes() && trouvee < 0; ++r)
            if (EntierDe(g->texte(15, r)) == numero)
                trouvee = r;
    const QString cherche = EnCapitales(nom);
    if (trouvee < 0 && !cherche.isEmpty())
        for (int r = 1; r <= g->nombreLignes() && trouvee < 0; ++r)
            if (EnCapitales(g->texte(2, r)) == cherche)
                trouvee = r;
    if (trouvee > 0)
        LesNum(panneau, trouvee);
    m_remplissage = true;
    if (trouvee > 0)
        g->definirCelluleActive(colonne, trouvee);
    else
        g->setCurrentIndex(QModelIndex());
    m_remplissage = false;
}

void Buteurs2::Inscr(int panneau)
{
    // With no team number, the compare copies are emptied. If the player file holds any record,
    // team 1's players are shown.
    if (NumeroEquipePanneau[panneau] < 1) {
        m_charge1[panneau] = {};
        m_charge2[panneau] = {};
        if (Fichiers::NombreEnregistrements(NumeroFichier::JoueursButeurs) == 0)
            return;
        NumeroEquipePanneau[panneau] = 1;
    }
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    LireJoueurs(NumeroEquipePanneau[panneau], j1, j2);
    Grille* g = G1[panneau];
    {
        SuspensionAffichage suspension(*g);
        // One row a slot, whatever an insert or a delete left.
        g->definirNombreLignes(NbJoueurs);
        // Every slot is written, with zeros shown blank.
        for (int r = 1; r <= NbJoueurs; ++r) {
            g->definirTexte(1, r, TexteUtile(j1.Joueur[r - 1]));
            for (int c = 2; c <= 10; ++c)
                g->definirTexte(c, r, VideSiZero(qint32(CompteurJoueur(j1, j2, c, r - 1))));
            g->definirTexte(11, r, VideSiZero(TexteUtile(j2.Licence[r - 1])));
        }
        // The name header names the panel's chosen team on a second line.
        g->definirTexte(1, 0, QStringLiteral("Noms Prénoms") + CRLF + u'(' + EquipeChoisie(panneau) + u')');
        g->definirCelluleActive(1, 1);
    }
    // What the panel's save compares its cells with.
    m_charge1[panneau] = j1;
    m_charge2[panneau] = j2;
    // Passing the copies through the grid gives them the cells' own form (trimmed names, 16-bit
    // counters), so a later comparison finds only the cells the user changed.
    versEnregistrements(panneau, m_charge1[panneau], m_charge2[panneau]);
}

void Buteurs2::versEnregistrements(int panneau, JoueursEquipe& j1, JoueursEquipe2& j2) const
{
    const Grille* g = G1[panneau];
    for (int r = 1; r <= NbJoueurs; ++r) {
        j1.Joueur[r - 1] = SansBlancsAutour(g->texte(1, r));
        for (int c = 2; c <= 10; ++c)
            CompteurJoueur(j1, j2, c, r - 1) = VersEntier16(ValeurNumerique(g->texte(c, r)));
        j2.Licence[r - 1] = SansBlancsAutour(g->texte(11, r));
    }
}

// Reads the records from disk now, not the copies kept at filling; ligne counts from 1.
QString Buteurs2::valeurEnregistree(int panneau, int colonne, int ligne) const
{
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    LireJoueurs(NumeroEquipePanneau[panneau], j1, j2);
    if (colonne == 1)
        return TexteUtile(j1.Joueur[ligne - 1]);
    if (colonne == 11)
        return VideSiZero(TexteUtile(j2.Licence[ligne - 1]));
    return VideSiZero(qint32(CompteurJoueur(j1, j2, colonne, ligne - 1)));
}

void Buteurs2::G1_Change(int panneau, int colonne, int ligne)
{
    Grille* g = G1[panneau];
    // Without a chosen team, or outside the slot rows, nothing is saved.
    if (EquipeChoisie(panneau).isEmpty() || ligne < 1 || ligne > NbJoueurs)
        return;
    // The grid has checked the value (length, range, characters) before
    // it took it; the screen's own rule is the unique name.
    const QString texte = g->texte(colonne, ligne);
    if (colonne == 1) {
        const QString nom = EnCapitales(texte);
        if (!nom.isEmpty())
            for (int r = 1; r <= NbJoueurs; ++r)
                if (r != ligne && EnCapitales(g->texte(1, r)) == nom) {
                    MsgBox(QStringLiteral("Ce buteur est déja inscrit dans la liste, augmentez simplement le nombre "
                                          "de buts de ce joueur."),
                           Icone::Critique, Boutons::Ok, QStringLiteral("Buteurs"));
                    g->definirTexte(1, ligne, valeurEnregistree(panneau, 1, ligne));
                    return;
                }
    }
    EnregistrerJoueursEquipe(panneau);
}

void Buteurs2::reafficherJoueurs(int panneau)
{
    // Refills the player grid in place from the disk.
    G1[panneau]->remplirSurPlace([&] { Inscr(panneau); });
}

void Buteurs2::EnregistrerJoueursEquipe(int panneau)
{
    // Refused by the lock: the grid shows the records again.
    if (!AutoriserModification()) {
        reafficherJoueurs(panneau);
        return;
    }
    const QString equipe = EquipeChoisie(panneau);
    // Nothing is written without a chosen team.
    if (NumeroEquipePanneau[panneau] <= 0 || equipe.isEmpty()) {
        MsgBox(QStringLiteral("Impossible d'enregister, pas d'équipe sélectionnée"), Icone::Critique, Boutons::Ok,
               QStringLiteral("Tournoi"));
        return;
    }
    const int numero = NumeroEquipePanneau[panneau];
    try {
        // Only the cells changed since the grid was filled, written into
        // the records as the disk holds them now: what another window
        // saved meanwhile stays. A record the file holds already, left as
        // it is, is not written again: the cells of one change (Delete
        // over a block, a paste) each ask for a save, and after a failed
        // one the grid shows the records.
        JoueursEquipe j1 = m_charge1[panneau];
        // Starts from the copies taken at filling, with the grid's current cells laid over them.
        JoueursEquipe2 j2 = m_charge2[panneau];
        versEnregistrements(panneau, j1, j2);
        // A record that does not name its team yet takes the panel's name.
        if (SansBlancsAutour(TexteUtile(m_charge1[panneau].NomEquipe)).isEmpty())
            j1.NomEquipe = GL[panneau]->texte(2, ligneChoisie(panneau));
        // autres: the disk held changes besides this window's. perdus: players another window
        // moved, so their cells could not be written.
        bool autres = false;
        QStringList perdus;
        {
            EcrituresPropres garde(m_vues);
            // The old copies and the new records are handed over together. The records written
            // come back and become the new copies.
            const EcritureJoueurs d = EcrireJoueursModifies(numero, m_charge1[panneau], m_charge2[panneau], j1, j2);
            m_charge1[panneau] = d.joueurs1;
            m_charge2[panneau] = d.joueurs2;
            perdus = d.perdus;
            autres = !MemesChamps(d.joueurs1, j1) || !MemesChamps(d.joueurs2, j2);
            // The team card totals follow only a save that lost no player, and only when cards are
            // counted on players.
            if (perdus.isEmpty() && CartonsSurJoueurs())
                totalc(panneau);
        }
        // Players another window moved meanwhile: nothing written; the
        // panel shows what the records hold.
        if (!perdus.isEmpty())
            MsgBox(TexteJoueursPerdus(perdus), Icone::Exclamation, Boutons::Ok, QStringLiteral("Buteurs"));
        // The disk holds what another window saved besides: shown. The
        // other panel on the same team shows the records as they are now.
        if (autres)
            reafficherJoueurs(panneau);
        const int autre = 1 - panneau;
        // The other panel, when it shows the same team, is refilled with the records just written.
        if (ligneChoisie(autre) > 0 && NumeroEquipePanneau[autre] == numero)
            reafficherJoueurs(autre);
    } catch (const std::exception& e) {
        // The box names the file and the cause; the grid then shows what the
        // records hold, as after a refused value.
        MsgErreur(Situation, e);
        // The refill after an error runs as its own step, so its failure shows its own box.
        garder([&] { reafficherJoueurs(panneau); });
    }
}

bool Buteurs2::ctrlClicJoueurs(int panneau, int bouton, const QPoint& pos)
{
    Grille* g = G1[panneau];
    const QPoint cell = g->celluleSous(pos);
    const int c = cell.x(), r = cell.y();
    // Clicks outside data cells do nothing and return false.
    if (c < 1 || r < 1)
        return false;
    // The cell under the mouse becomes active, so ajouterUn counts in it.
    g->definirCelluleActive(c, r);
    if (c >= 2 && c <= 10) {
        if (!SaisieSourisActive()) {
            SignalerSaisieSourisDesactivee();
            return false;
        }
        Activer(panneau + 2);
        // Right button (2) subtracts, any other adds.
        ajouterUn(bouton == 2 ? -1 : 1);
    }
    Activer(panneau + 2);
    return true;
}

// ---- Showing the screen ---------------------------------------------------------------------

void AfficherButeurs2(QWidget* parent)
{
    // The dialog is created here and handed to ExecuterModal, whose callback runs Form_Load.
    ExecuterModal(new Buteurs2(parent), [](Buteurs2& b) { b.Form_Load(); });
}
