/*
 * A modal screen for reshaping a competition, with one grid column per group and one row per team,
 * each cell tagged with the team's origin. Form_Load refuses competitions that cannot be written,
 * copies the folder aside, opens the competition and fills the grid through Config. Grid edits
 * such as swaps, column moves, sorts and added or removed groups and teams only change the grid
 * and set ChangeMade; renames go straight to the files. Appliquer checks the grid with Verif, then
 * CreerN takes a safety copy and rebuilds the competition in a work folder. The rebuilt folder
 * then replaces the old one, and the shared competition state is restored.
 */
#include "home/Modif.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/Equipes.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Phases.h"
#include "home/Competitions.h"
#include "home/Creation.h"
#include "core/Etape.h"
#include "home/frmForm.h"
#include "platform/EcranModal.h"
#include "platform/FermetureRefusee.h"
#include "platform/Fonds.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/Sablier.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Title of the questions asked when closing with changes and when naming the safety copy.
const QString TitreModif = QStringLiteral("Modifier une compétition");

// The direction of the last sort by a header click, for the whole run:
// 0 none yet, 1 ascending, 2 descending (the first sort is descending).
int SensTriModif = 0;

// Colours of the 16-colour palette: 11 light cyan, 15 white.
constexpr qint32 CouleurDepart = CouleurRVB(0, 255, 255);
constexpr qint32 CouleurBlanche = CouleurRVB(255, 255, 255);


// Runs one step of the rebuild; a failure is noted and the next step runs.
template <class F> void etape(QStringList& echecs, F&& f)
{
    // Nothing is rethrown: each caller checks that echecs is still empty before running the next
    // step, so the first failure stops the rebuild.
    try {
        f();
    } catch (const CopieInterrompue& e) {
        echecs << e.description();   // its cause is shown already
    } catch (const std::exception& e) {
        echecs << TexteErreur(e);
    }
}

// Column width for a number of groups: 2000 up to 4 columns, 1800 for 5, and 1500 for 6 or more,
// the widest case being six columns shown at once (see largeurs).
int largeurColonnes(int colonnes)
{
    if (colonnes <= 4)
        return 2000;
    return colonnes == 5 ? 1800 : 1500;
}

} // namespace

// ---- Construction ----------------------------------------------------------------------

Modif::Modif(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Modif"));
    setModal(true);
    setWindowTitle(TitreProgramme);
    resize(980, 680);
    setMinimumSize(760, 540);
    // Every widget is placed by hand in placer, not by a layout of the dialog itself.
    construire();
    // The drag is started through this stored callable, which G1_MouseMove calls once the mouse
    // has moved far enough from the press.
    LancerGlisser = [this] { Glisser(G1, IconeDeGlissement(G1).pixmap()); };
}

Modif::~Modif() = default;

// Builds the title and warning labels, the team grid and the bottom bar (mode, legs, column moves,
// buttons), then the hidden options panel.
void Modif::construire()
{
    Lb = new QLabel(this);
    Lb->setObjectName(QStringLiteral("Lb"));
    Lb->setAlignment(Qt::AlignCenter);
    QFont f = Lb->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Lb->setFont(f);
    Lb->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));

    LbAttention = new QLabel(QStringLiteral("Attention à la cohérence des modifications apportées "), this);
    LbAttention->setObjectName(QStringLiteral("LbAttention"));
    LbAttention->setAlignment(Qt::AlignCenter);
    LbAttention->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    // Column headers have no automatic text because Config and InscrGR write "Groupe n° g" into
    // row 0; rows are numbered automatically.
    G1->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    G1->definirTexteAutoEntetes(Qt::Vertical, TexteAutoEntete::Chiffres);
    FormatCellule format;
    // Cell text is limited to 35 characters and centred in every cell.
    format.longueurMax = 35;
    format.alignement = AlignementH::Centre;
    G1->appliquerFormat(Plage::tout(), format);
    // Enter moves the active cell down, so names can be typed down a group.
    G1->definirActionEntree(ActionEntree::Bas);
    // Room for the vertical scroll bar is always kept, so that the columns
    // shown never need the horizontal one.
    G1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The grid's signals drive all editing: typed changes, the Delete key, leaving a cell, the
    // press, move and release that start a drag or a column move, drag over and drop, and header
    // sort requests.
    connect(G1, &Grille::celluleModifiee, this, &Modif::G1_Change);
    connect(G1, &Grille::toucheEnfoncee, this, &Modif::G1_KeyDown);
    connect(G1, &Grille::celluleQuittee, this, &Modif::G1_LeaveCell);
    connect(G1, &Grille::sourisEnfoncee, this, &Modif::G1_MouseDown);
    connect(G1, &Grille::sourisDeplacee, this, &Modif::G1_MouseMove);
    connect(G1, &Grille::sourisRelachee, this, &Modif::G1_MouseUp);
    connect(G1, &Grille::glisserAuDessus, this, &Modif::G1_DragOver);
    connect(G1, &Grille::deposer, this, &Modif::G1_DragDrop);
    connect(G1, &Grille::triDemande, this, &Modif::G1_BeforeUserSort);

    Barre = new QFrame(this);
    Barre->setObjectName(QStringLiteral("Barre"));
    auto* grille = new QGridLayout(Barre);
    grille->setContentsMargins(4, 4, 4, 4);

    LbMode = new QLabel(QStringLiteral("Vous pouvez également modifier le mode de cette compétition"), Barre);
    LbMode->setWordWrap(true);
    // Filled with the seven competition modes in Form_Load; its index plus one is the mode written
    // by CreerN.
    cb = new QComboBox(Barre);
    cb->setObjectName(QStringLiteral("cb"));
    auto* mode = new QVBoxLayout;
    mode->addWidget(LbMode);
    mode->addWidget(cb);
    mode->addStretch(1);
    grille->addLayout(mode, 0, 0);

    FrOpR = new QGroupBox(QStringLiteral("Pour la phase préliminaire..."), Barre);
    auto* legs = new QVBoxLayout(FrOpR);
    OpR[0] = new QRadioButton(QStringLiteral("Les équipes se rencontrent une seule fois"), FrOpR);
    OpR[1] = new QRadioButton(QStringLiteral("Les équipes se rencontrent deux fois"), FrOpR);
    // OpR[0] is one leg and OpR[1] two legs; CreerN reads only OpR[1].
    for (int i = 0; i < 2; ++i) {
        OpR[i]->setObjectName(QStringLiteral("OpR%1").arg(i));
        legs->addWidget(OpR[i]);
        connect(OpR[i], &QRadioButton::clicked, this, [this, i] { OpR_Click(i); });
    }
    permut = new QCheckBox(QStringLiteral(" Déplacement des colonnes  (Voir Aide)  "), Barre);
    permut->setObjectName(QStringLiteral("permut"));
    // Clicking the box also drops any header press still pending (permut_Click).
    connect(permut, &QCheckBox::clicked, this, &Modif::permut_Click);
    auto* milieu = new QVBoxLayout;
    milieu->addWidget(FrOpR);
    milieu->addWidget(permut);
    grille->addLayout(milieu, 0, 1);

    auto* boutons = new QGridLayout;
    // Creates bt[i] on the dialog and wires it to bt_Click(i); autoDefault is off so Enter never
    // triggers a button.
    auto bouton = [this](int i, const QString& texte, const QString& bulle) {
        bt[i] = new QPushButton(texte, this);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setAutoDefault(false);
        if (!bulle.isEmpty())
            bt[i]->setToolTip(bulle);
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    };
    bouton(0, QStringLiteral("Appliquer les modifications"),
           QStringLiteral(" Modifie la compétition d'origine avec les nouvelles données "));
    // bt[1] puts the grid back as the files hold it; bt[2] sorts the current selection.
    bouton(1, QString(), QStringLiteral(" Annuler les modifications "));
    bt[1]->setIcon(IconeStandard(QStyle::SP_DialogResetButton));
    bouton(2, QString(), QStringLiteral(" Tri sur les en-tête de colonnes "));
    ChargerImage(bt[2], QStringLiteral("tri.ico"), 0, GenreImage::Picture);
    bt[1]->setIconSize(QSize(24, 24));
    bt[2]->setIconSize(QSize(24, 24));
    bouton(3, QStringLiteral("Aide"), QString());
    bouton(5, QStringLiteral("Options"), QString());
    // bt[4] is not among them: it belongs to the options panel.
    for (int i : {0, 1, 2, 3, 5})
        bt[i]->setParent(Barre);
    boutons->addWidget(bt[0], 0, 0, 1, 2);
    boutons->addWidget(bt[1], 1, 0);
    boutons->addWidget(bt[2], 1, 1);
    boutons->addWidget(bt[5], 2, 0);
    boutons->addWidget(bt[3], 2, 1);
    grille->addLayout(boutons, 0, 2);
    grille->setColumnStretch(0, 2);
    grille->setColumnStretch(1, 3);
    grille->setColumnStretch(2, 2);

    // activated fires only on a user's choice, so setCurrentIndex in Form_Load and bt_Click does
    // not mark a change.
    connect(cb, qOverload<int>(&QComboBox::activated), this, [this](int) { cb_Click(); });

    construireCad();
}

// The options panel floats over the grid without a layout on the dialog. placer puts it at the top
// right, bt[5] toggles it, and Escape or its close button hides it. The rows of l match choices 0
// to 4 of bt_Click case 4.
void Modif::construireCad()
{
    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setFrameShape(QFrame::Box);
    cad->setAutoFillBackground(true);
    // Fixed size, since no layout of the dialog sizes it.
    cad->resize(380, 330);
    auto* v = new QVBoxLayout(cad);
    auto* haut = new QHBoxLayout;
    auto* titre = new QLabel(QStringLiteral("Que voulez-vous faire ?"), cad);
    QFont f = titre->font();
    f.setBold(true);
    titre->setFont(f);
    haut->addWidget(titre, 1);
    auto* fermer = new QToolButton(cad);
    fermer->setObjectName(QStringLiteral("BtClose"));
    fermer->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    fermer->setToolTip(QStringLiteral(" Fermer "));
    fermer->setAutoRaise(true);
    BtClose = fermer;
    connect(fermer, &QToolButton::clicked, this, &Modif::BtClose_Click);
    haut->addWidget(fermer);
    v->addLayout(haut);

    l = new QListWidget(cad);
    l->setObjectName(QStringLiteral("l"));
    v->addWidget(l, 1);
    LbCad = new QLabel(QStringLiteral("Le cas échéant, cliquez d'abord dans la colonne voulue avant de sélectionner "
                                      "l'option choisie ci-dessus."),
                       cad);
    LbCad->setWordWrap(true);
    v->addWidget(LbCad);

    auto* b = new QHBoxLayout;
    bt[4] = new QPushButton(QStringLiteral("Appliquer"), cad);
    bt[4]->setObjectName(QStringLiteral("bt4"));
    bt[4]->setAutoDefault(false);
    bt[4]->setToolTip(QStringLiteral("Affiche le choix sélectionné (ne modifie pas encore la compétition)"));
    connect(bt[4], &QPushButton::clicked, this, [this] { bt_Click(4); });
    cmd = new QPushButton(QStringLiteral("Aide"), cad);
    cmd->setObjectName(QStringLiteral("cmd"));
    cmd->setAutoDefault(false);
    connect(cmd, &QPushButton::clicked, this, &Modif::cmd_Click);
    b->addWidget(bt[4], 1);
    b->addWidget(cmd);
    v->addLayout(b);
    cad->hide();
}

// ---- Layout ---------------------------------------------------------------------------------

void Modif::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Etape([this] { placer(); });
}

void Modif::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The grid's size counts its headers and scroll bars once they show.
    Etape([this] { placer(); });
}

// Lays out by hand: the title and warning at the top, the bar at the bottom, and the grid centred
// between them. AjusterLignesVisibles limits the rows shown to the room above the bar, with the
// bar's top converted to the grid's twips.
void Modif::placer()
{
    const int w = width();
    const int h = height();
    Lb->setGeometry(10, 8, w - 20, Lb->sizeHint().height());
    LbAttention->setGeometry(10, Lb->geometry().bottom() + 4, w - 20, LbAttention->sizeHint().height());
    const int hb = Barre->sizeHint().height();
    Barre->setGeometry(10, h - hb - 8, w - 20, hb);
    const int haut = LbAttention->geometry().bottom() + 12;
    G1->move(std::max(0, (w - G1->width()) / 2), haut);
    AjusterLignesVisibles(*G1, static_cast<int>(G1->enTwips(Barre->y())), 400, 0);
    // Centred again with the width the grid has after its rows were adjusted.
    G1->move(std::max(0, (w - G1->width()) / 2), haut);
    // The panel sits against the right edge, level with the top of the grid.
    cad->move(std::max(0, w - cad->width() - 10), haut);
    PeindreDegrade(this, 255, 255, 192, 192, 175, 175, 30, 1, 1);
}

// Sets every column's width and how many columns show. For example, 7 groups give width 1500 with
// 6 columns shown; 0 groups still show 1 column.
void Modif::largeurs()
{
    const int n = G1->nombreColonnes();
    G1->definirLargeurColonne(-1, largeurColonnes(n));
    G1->definirColonnesAffichees(std::min(6, std::max(n, 1)));
}

// Scrolls so the active column is within the six shown. For example, with column 1 first and
// column 8 active, column 3 becomes the first one shown, so columns 3 to 8 are visible.
void Modif::ajusterAffichage()
{
    placer();
    const int c = G1->colonneActive();
    if (c > G1->premiereColonne() + 5)
        G1->definirPremiereColonne(std::max(1, c - 5));
}

// ---- The teams of the cells ------------------------------------------------------------

QString Modif::tagEquipe(const Equipe& e)
{
    return QStringLiteral("%1:%2:%3").arg(e.groupe).arg(e.enregistrement).arg(e.numero);
}

// Gives no team for cells without a usable tag, such as cells typed here; group and record must be
// at least 1, while the number is not checked.
std::optional<Modif::Equipe> Modif::equipeDe(int col, int ligne) const
{
    const QStringList p = G1->tag(col, ligne).split(u':');
    if (p.size() != 3)
        return std::nullopt;
    Equipe e{p[0].toInt(), p[1].toInt(), p[2].toInt()};
    if (e.groupe < 1 || e.enregistrement < 1)
        return std::nullopt;
    return e;
}

QString Modif::CheminTmpSauv() const
{
    // One of its own for each competition: two copies of the program may
    // modify two competitions of the same folder.
    return DossierDeTravail(DossierCourant, QStringLiteral("sauvegarde"), QFileInfo(m_chemin).fileName());
}

// ---- Opening -------------------------------------------------------------------------------

bool Modif::Form_Load()
{
    setWindowTitle(TitreProgramme);
    m_chemin = CheminReel(DossierCourant, DossierCompetition);
    // The real path of the competition folder; every copy, rebuild and replacement works from it.
    DossierOrigine = m_chemin + u'/';
    // A competition another copy of the program has open, or that lies
    // where nothing can be written, is not modified: nothing is copied.
    if (CompetitionLectureSeule || CompetitionTenueAilleurs(m_chemin) || SupportLectureSeule(m_chemin)) {
        QString raison = RaisonLectureSeule;
        QString detail;
        // The checks are asked again to get their detail. The first one that holds gives the
        // reason; with only CompetitionLectureSeule set, RaisonLectureSeule stays.
        if (CompetitionTenueAilleurs(m_chemin, &detail))
            raison = QStringLiteral("La compétition \"") + NomCompetition
                     + QStringLiteral("\" est déjà ouverte dans une autre copie de Pelmaradine (") + detail
                     + QStringLiteral(").");
        else if (SupportLectureSeule(m_chemin, &detail))
            raison = QStringLiteral("La compétition \"") + NomCompetition
                     + QStringLiteral("\" se trouve dans un dossier où rien ne peut être écrit (") + detail
                     + QStringLiteral(").");
        refuserLectureSeule(raison);
        return false;
    }
    // The competition's files are closed before its folder is copied, and Ouvrir opens them again.
    FermerFichiersCompetition();
    // A failed copy does not stop the opening: renames still work, but bt[0] is disabled and
    // Appliquer refuses.
    copierDossier();
    if (!Ouvrir()) {
        Fermeture();
        return false;
    }
    if (CompetitionLectureSeule) {
        // Taken by another copy of the program meanwhile.
        refuserLectureSeule(RaisonLectureSeule);
        Fermeture();
        return false;
    }
    Config();
    rempl_L(1);

    {
        // Filled with signals blocked; entries beyond TypesCompetition get a "Mode n" label.
        const QSignalBlocker b(cb);
        cb->clear();
        for (int i = 0; i < 7; ++i)
            cb->addItem(i < TypesCompetition.size() ? TypesCompetition[i] : QStringLiteral("Mode %1").arg(i + 1));
    }
    // Modes 1 to 7 map to indexes 0 to 6 (mode 3 is index 2); any other value shows the first
    // mode.
    ModeInitial = ModeCompetition >= 1 && ModeCompetition <= 7 ? ModeCompetition - 1 : 0;
    cb->setCurrentIndex(ModeInitial);
    // These starting values are what bt[1] (cancel) restores.
    NbGroupesInitial = NbGroupes;
    ChangeMade = false;
    placer();
    return true;
}

void Modif::refuserLectureSeule(const QString& raison)
{
    MsgBox(CRLF + raison + CRLF + CRLF + QStringLiteral("Elle est ouverte en lecture seule : elle ne peut pas être "
                                                        "modifiée.")
               + CRLF,
           Icone::Critique, Boutons::Ok, TitreProgramme);
}

// Makes the copy in CheminTmpSauv and marks it complete only when it matches the competition's
// tree; any failure removes a partial copy and warns.
void Modif::copierDossier()
{
    m_copieComplete = false;
    const QString tmp = CheminTmpSauv();
    QString probleme;
    // Set only once the path is free, so the error path deletes only a copy this call began.
    bool aNous = false;
    // A copy left by an earlier run that did not end: the copy is made
    // afresh, never merged with it.
    const QString ancien = tmp;
    // QFileInfo::exists follows links, so a link left dangling is caught by isSymLink.
    if ((QFileInfo::exists(ancien) || QFileInfo(ancien).isSymLink()) && !SupprimerChemin(ancien)) {
        probleme = QStringLiteral("Le dossier ") + ancien + QStringLiteral(" existe déjà et n'a pas pu être supprimé.");
    } else {
        aNous = true;
        try {
            Copier(m_chemin, tmp);
            QString difference;
            if (!ArborescencesIdentiques(m_chemin, tmp, &difference))
                probleme = QStringLiteral("La copie est incomplète : ") + difference;
        } catch (const CopieInterrompue& e) {
            probleme = e.description();   // its cause is shown already
        } catch (const std::exception& e) {
            probleme = TexteErreur(e);
        }
    }
    if (!probleme.isEmpty()) {
        if (aNous)
            SupprimerChemin(tmp);
        MsgBox(CRLF + QStringLiteral("La copie de sécurité de la compétition n'a pas pu être faite dans le dossier :")
                   + CRLF + tmp + CRLF + CRLF + probleme + CRLF + CRLF
                   + QStringLiteral("Les équipes peuvent être renommées, mais les modifications des groupes ne "
                                    "pourront pas être appliquées. Vérifiez le dossier des compétitions (place "
                                    "libre, droits d'écriture) puis rouvrez cet écran svp.")
                   + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    } else {
        m_copieComplete = true;
    }
    // Applying is possible only with a complete copy; Appliquer checks the same flag.
    bt[0]->setEnabled(m_copieComplete);
}

bool Modif::Ouvrir()
{
    const bool ok = OuvrirCompetition();
    // The title names the competition even when opening failed.
    Lb->setText(QStringLiteral("Modification de \"") + NomCompetition + QStringLiteral("\""));
    return ok;
}

// Reads the teams of groups 1 to NbGroupes, each from the ranking records of its phase, then
// returns to phase 1. It fills the grid with names and tags, then sets widths, row heights and the
// legs option.
void Modif::Config()
{
    // The teams of every group, read before the grid changes.
    QVector<QVector<LigneClassement>> groupes;
    try {
        for (int g = 1; g <= NbGroupes; ++g) {
            OuvrirPhase(g);
            groupes.append(LireEquipesGroupe(static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::Classe))));
        }
        OuvrirPhase(1);
    } catch (const std::exception& e) {
        // After a read failure, the groups read so far are shown; the grid still has NbGroupes
        // columns, so the unread ones stay empty.
        MsgBox(CRLF + QStringLiteral("Les équipes de la compétition n'ont pas pu être lues entièrement.") + CRLF + CRLF
                   + TexteErreur(e) + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }

    {
        // Display updates are held back for this block only.
        SuspensionAffichage s(*G1);
        ChargerImage(G1, QStringLiteral("Main.ico"), 0, GenreImage::CursorIcon);
        G1->effacerTextes();
        G1->definirNombreColonnes(NbGroupes);
        // Groups hold equal numbers of teams; should they not, the largest
        // one is shown whole.
        int lignes = 0;
        for (const auto& equipes : std::as_const(groupes))
            lignes = std::max(lignes, static_cast<int>(equipes.size()));
        G1->definirNombreLignes(lignes);
        for (int g = 1; g <= groupes.size(); ++g) {
            G1->definirTexte(g, 0, QStringLiteral("Groupe n° ") + QString::number(g));
            const auto& equipes = groupes[g - 1];
            for (int r = 1; r <= equipes.size(); ++r) {
                G1->definirTexte(g, r, TexteUtile(equipes[r - 1].NomEquipe));
                // Record r of group g, with the team number stored in that record.
                G1->definirTag(g, r, tagEquipe({g, r, equipes[r - 1].NumeroEquipe}));
            }
        }
        largeurs();
        // Height 450 for every row (-1); rows added later get the same height in bt_Click.
        G1->definirHauteurLigne(-1, 450);
    }
    ajusterAffichage();
    // The parameter value 1 means two legs; any other value checks the one-leg option.
    const bool deux = TamponParametres.entier(Parametres::AllerRetour) == 1;
    OpR[deux ? 1 : 0]->setChecked(true);
}

// Numbers the headers 1..n after columns were added, inserted, removed or moved, so header n
// always names column n; it marks a change.
void Modif::InscrGR()
{
    for (int g = 1; g <= G1->nombreColonnes(); ++g)
        G1->definirTexte(g, 0, QStringLiteral("Groupe n° ") + QString::number(g));
    largeurs();
    ChangeMade = true;
}

// Rebuilds the five options so that they name column c and the next group number. For example,
// with 4 columns and c = 2, they read group n° 5, before column n° 2, and delete group n° 2. The
// highlighted row is kept by position.
void Modif::rempl_L(qint32 c)
{
    const int choisi = l->currentRow();
    const QSignalBlocker b(l);
    l->clear();
    l->addItems({QStringLiteral("Ajouter un groupe  (Groupe n° ") + QString::number(G1->nombreColonnes() + 1)
                     + QStringLiteral(")"),
                 QStringLiteral("Insérer un groupe  (Avant la colonne n° ") + QString::number(c) + QStringLiteral(")"),
                 QStringLiteral("Supprimer le groupe n° ") + QString::number(c),
                 QStringLiteral("Ajouter une équipe  (Voir aide)"), QStringLiteral("Supprimer une équipe  (Voir aide)")});
    if (choisi >= 0 && choisi < l->count())
        l->setCurrentRow(choisi);
}

// ---- Buttons --------------------------------------------------------------------------------

void Modif::bt_Click(int Index)
{
    switch (Index) {
    case 0:
        Appliquer();
        break;
    // The grid is re-read from the files, so renames already written by G1_Change stay.
    case 1: {
        Sablier s;
        NbGroupes = NbGroupesInitial;
        cb->setCurrentIndex(ModeInitial);
        Config();
        ChangeMade = false;
        break;
    }
    case 2:
        TrierSelectionGrille(*G1, 2);
        break;
    case 3:
        AfficherAide(this, 81);
        break;
    case 4: {
        const int choix = l->currentRow();
        // An option must be highlighted, not only current.
        if (choix < 0 || !l->item(choix)->isSelected()) {
            MsgBox(QStringLiteral("Sélectionnez une option svp"), Icone::Critique, Boutons::Ok, TitreProgramme);
            break;
        }
        Sablier s;
        // Active cell and size taken before the change, to put the active cell back afterwards.
        const int c = G1->colonneActive();
        const int r = G1->ligneActive();
        const int n = G1->nombreColonnes();
        {
            SuspensionAffichage suspension(*G1);
            switch (choix) {
            case 0:
                // A new empty group at the right end.
                G1->definirNombreColonnes(n + 1);
                break;
            case 1:
                G1->definirNombreColonnes(n + 1);
                // With no active column, the new group stays at the right end.
                if (c >= 1)
                    G1->insererColonnes(c, 1);
                break;
            case 2:
                // Only a valid active column is removed; its teams leave the grid, and the files
                // change only when the grid is applied.
                if (c >= 1 && c <= n) {
                    G1->supprimerColonnes(c, 1);
                    G1->definirNombreColonnes(n - 1);
                }
                break;
            case 3: {
                // One empty row across all groups; Verif drops it if it is still wholly empty.
                const int derniere = G1->nombreLignes() + 1;
                G1->definirNombreLignes(derniere);
                G1->definirHauteurLigne(derniere, 450);
                break;
            }
            case 4:
                supprimerEquipe();
                break;
            default:
                break;
            }
            // Run for every choice, so a change is marked even when nothing moved.
            InscrGR();
            // Shows the last six columns: with 8 columns, column 3 becomes the first shown.
            G1->definirPremiereColonne(std::max(1, G1->nombreColonnes() - 5));
            // The active cell stays where it was, within the grid.
            if (G1->nombreColonnes() >= 1 && G1->nombreLignes() >= 1)
                G1->definirCelluleActive(std::clamp(c, 1, G1->nombreColonnes()),
                                         std::clamp(r, 1, G1->nombreLignes()));
        }
        // The grid's size may have changed, so everything is placed again.
        placer();
        break;
    }
    case 5:
        // raise keeps the panel above the grid.
        cad->setVisible(!cad->isVisible());
        cad->raise();
        break;
    default:
        break;
    }
    // After any button, the options follow the active column again.
    rempl_L(G1->colonneActive());
}

void Modif::cmd_Click()
{
    AfficherAide(this, 53);
    rempl_L(G1->colonneActive());
}

void Modif::BtClose_Click()
{
    cad->hide();
}

void Modif::OpR_Click(int)
{
    // Taken into the competition when the modification is applied: the
    // match files only then get the legs the option says.
    ChangeMade = true;
}

void Modif::cb_Click()
{
    ChangeMade = true;
}

// A header press made before the box changed does not lead to a column move.
void Modif::permut_Click()
{
    m_colonnePressee = 0;
}

// ---- The grid ---------------------------------------------------------------------------------

void Modif::supprimerEquipe()
{
    const int c = G1->colonneActive();
    const int r = G1->ligneActive();
    const int n = G1->nombreLignes();
    if (c < 1 || r < 1 || c > G1->nombreColonnes() || r > n)
        return;
    ChangeMade = true;
    for (int i = r; i < n; ++i) {
        G1->definirTexte(c, i, TexteUtile(G1->texte(c, i + 1)));
        G1->definirTag(c, i, G1->tag(c, i + 1));
    }
    G1->definirTexte(c, n, QString());
    G1->definirTag(c, n, QString());
    for (int g = 1; g <= G1->nombreColonnes(); ++g)
        if (!TexteUtile(G1->texte(g, n)).isEmpty())
            return;
    G1->definirNombreLignes(n - 1);
}

// True when another cell holds the same name, compared without case; the cell (col, ligne) itself
// is skipped.
bool Modif::nomDejaPris(const QString& nom, int col, int ligne) const
{
    const QString cherche = nom.toUpper();
    for (int g = 1; g <= G1->nombreColonnes(); ++g)
        for (int r = 1; r <= G1->nombreLignes(); ++r)
            if ((g != col || r != ligne) && TexteUtile(G1->texte(g, r)).toUpper() == cherche)
                return true;
    return false;
}

// Row and column 0 are headers. An invalid name puts back the file's name, an emptied cell is left
// empty, and a name taken elsewhere is refused and the file's name put back. Otherwise the name is
// written in its stored form, and a tagged team whose file holds another name is renamed at once.
void Modif::G1_Change(int Col, int Row)
{
    if (Col < 1 || Row < 1)
        return;
    ChangeMade = true;
    const std::optional<Equipe> equipe = equipeDe(Col, Row);
    // The name the team bears in its file (nothing for a cell typed here).
    auto nomActuel = [&equipe]() -> QString {
        if (!equipe)
            return QString();
        QString nom;
        // A failed read gives an empty name.
        Etape([&] {
            Fichiers::Ouvrir(NumeroFichier::Classe, CheminDansCompetition(NomFichierClasse(equipe->groupe)),
                             LigneClassement::Longueur);
            Fichiers::Lire(NumeroFichier::Classe, equipe->enregistrement, TamponLigneClassement);
            nom = TexteUtile(TamponLigneClassement.NomEquipe);
        });
        return nom;
    };

    QString nom = G1->texte(Col, Row);
    if (!NomValide(nom)) {
        G1->definirTexte(Col, Row, nomActuel());
        return;
    }
    // The same stored form reconstruireJoueurs gives the names.
    nom = NomEquipeEnregistre(nom);
    if (nom.isEmpty()) {
        // An emptied cell renames nothing: the team's files keep its name
        // (a name typed there later renames it).
        G1->definirTexte(Col, Row, QString());
        return;
    }
    if (nomDejaPris(nom, Col, Row)) {
        SignalerNomEquipePris(nom);
        G1->definirTexte(Col, Row, nomActuel());
        return;
    }
    G1->definirTexte(Col, Row, nom);
    // A cell typed here has no files yet: its name reaches them only when CreerN rebuilds the
    // competition.
    if (!equipe || nomActuel() == nom)
        return;
    try {
        // Written now, not when the grid is applied, so bt[1] does not undo it.
        RenommerEquipe(equipe->groupe, equipe->enregistrement, nom);
    } catch (const std::exception& e) {
        MsgBox(CRLF + QStringLiteral("L'équipe n'a pas pu être renommée partout.") + CRLF + CRLF + TexteErreur(e) + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        G1->definirTexte(Col, Row, nomActuel());
    }
}

void Modif::G1_KeyDown(int& KeyCode, int)
{
    // Outside cell editing, Delete removes the team; setting KeyCode to 0 through the reference
    // keeps the grid from handling the key too.
    if (KeyCode == Touche::Suppr && !G1->enEdition()) {
        KeyCode = 0;
        supprimerEquipe();
    }
}

void Modif::G1_LeaveCell(int, int, int NewCol, int NewRow, bool&)
{
    // The options follow the column entered, but only while the panel shows.
    if (NewCol >= 1 && NewRow >= 1 && cad->isVisible())
        rempl_L(NewCol);
}

// A left press on a header, with column moves on, records the column for G1_MouseUp. A press on a
// team cell records the cell and pixel position for a drag, but not while the panel is open. Both
// records are cleared first.
void Modif::G1_MouseDown(int Button, int, const QPoint& pos)
{
    m_pression = QPoint(-1, -1);
    m_colonnePressee = 0;
    if (Button != 1)
        return;
    const QPoint c = G1->celluleSous(pos);
    if (c.y() == 0 && c.x() >= 1 && permut->isChecked())
        m_colonnePressee = c.x();
    if (c.x() >= 1 && c.y() >= 1 && !cad->isVisible()) {
        m_pression = c;
        m_pressionPixels = pos;
    }
}

void Modif::G1_MouseMove(int Button, int, const QPoint& pos)
{
    // Only a recorded press, with the left button still held, can start a drag.
    if (m_pression.x() < 1 || !(Button & 1))
        return;
    // Below the platform's drag distance the move is still a click.
    if ((pos - m_pressionPixels).manhattanLength() < QApplication::startDragDistance())
        return;
    const QPoint c = m_pression;
    // Cleared so that one press starts at most one drag.
    m_pression = QPoint(-1, -1);
    G1->definirCelluleActive(c.x(), c.y());
    // ColonneDepart and LigneDepart, which G1_DragDrop reads, are set before the drag and cleared
    // after it.
    LigneDepart = c.y();
    ColonneDepart = c.x();
    G1->definirCouleurFond(Plage::cellule(ColonneDepart, LigneDepart), CouleurDepart);
    IconeGlisser(G1, 1);
    if (LancerGlisser)
        LancerGlisser();
    // Dropped anywhere else than on the grid: the start cell only gets its
    // colour back.
    if (ColonneDepart >= 1 && ColonneDepart <= G1->nombreColonnes() && LigneDepart <= G1->nombreLignes())
        G1->definirCouleurFond(Plage::cellule(ColonneDepart, LigneDepart), CouleurBlanche);
    // Cleared so that a later drop not started here is ignored by G1_DragDrop.
    ColonneDepart = 0;
    LigneDepart = 0;
}

// The recorded header press is taken and cleared on every release.
void Modif::G1_MouseUp(int, int, const QPoint& pos)
{
    m_pression = QPoint(-1, -1);
    const QPoint c = G1->celluleSous(pos);
    const int de = m_colonnePressee;
    m_colonnePressee = 0;
    // Columns moved by their headers: the headers are numbered again.
    if (c.y() == 0 && c.x() >= 1 && de >= 1 && de != c.x() && permut->isChecked()) {
        // For example, pressing header 1 and releasing on header 3 puts column 1 third, and
        // columns 2 and 3 move one to the left.
        deplacerColonne(de, c.x());
        InscrGR();
        G1->definirCelluleActive(c.x(), std::max(1, G1->ligneActive()));
        rempl_L(c.x());
    }
}

// Moves the team cells of column de to position vers, shifting the ones between, with texts and
// tags copied out and rewritten. Headers and colours are not moved; InscrGR renumbers the headers.
void Modif::deplacerColonne(int de, int vers)
{
    const int n = G1->nombreColonnes();
    const int lignes = G1->nombreLignes();
    if (de < 1 || de > n || vers < 1 || vers > n)
        return;
    QVector<QVector<QPair<QString, QString>>> colonnes(n);
    for (int g = 1; g <= n; ++g)
        for (int r = 1; r <= lignes; ++r)
            colonnes[g - 1].append({G1->texte(g, r), G1->tag(g, r)});
    colonnes.move(de - 1, vers - 1);
    SuspensionAffichage s(*G1);
    for (int g = 1; g <= n; ++g)
        for (int r = 1; r <= lignes; ++r) {
            G1->definirTexte(g, r, colonnes[g - 1][r - 1].first);
            G1->definirTag(g, r, colonnes[g - 1][r - 1].second);
        }
}

// Only drags from the grid itself count. Over a team cell, with State not 1, the drag icon 1 is
// set and the active cell follows the pointer; otherwise icon 0 is set.
void Modif::G1_DragOver(QWidget* Source, const QPoint& pos, int State)
{
    if (Source != G1)
        return;
    const QPoint c = G1->celluleSous(pos);
    if (State != 1 && c.x() >= 1 && c.y() >= 1) {
        IconeGlisser(G1, 1);
        G1->definirCelluleActive(c.x(), c.y());
    } else {
        IconeGlisser(G1, 0);
    }
}

// The start cell gets its colour back first, even when the drop falls outside the team cells.
void Modif::G1_DragDrop(QWidget* Source, const QPoint& pos)
{
    if (Source != G1 || ColonneDepart < 1 || LigneDepart < 1)
        return;
    G1->definirCouleurFond(Plage::cellule(ColonneDepart, LigneDepart), CouleurBlanche);
    const QPoint c = G1->celluleSous(pos);
    if (c.x() < 1 || c.y() < 1 || c.x() > G1->nombreColonnes() || c.y() > G1->nombreLignes())
        return;
    // Both texts are recorded before the swap.
    TexteDepart = G1->texte(ColonneDepart, LigneDepart);
    TexteCible = G1->texte(c.x(), c.y());
    if (c == QPoint(ColonneDepart, LigneDepart))
        return;
    // The two cells trade places, so the teams move between groups or rows.
    G1->echangerPlages(Plage::cellule(ColonneDepart, LigneDepart), Plage::cellule(c.x(), c.y()));
    G1->definirCelluleActive(c.x(), c.y());
    ChangeMade = true;
}

void Modif::G1_BeforeUserSort(int Col, bool& Cancel)
{
    // Only the group clicked is sorted: teams never leave their group.
    Cancel = true;
    if (Col < 1 || Col > G1->nombreColonnes())
        return;
    // The direction alternates, starting descending: 0 or 1 gives 2, and 2 gives 1. It is shared
    // by all columns, so a sort of column 2 after one of column 1 is ascending.
    SensTriModif = SensTriModif == 2 ? 1 : 2;
    G1->trier(Plage::colonne(Col), {CleTri{Col, SensTriModif == 1}});
    ChangeMade = true;
}

// ---- Keys and closing ---------------------------------------------------------------------

void Modif::keyPressEvent(QKeyEvent* e)
{
    // Escape hides the panel instead of letting QDialog reject the dialog.
    if (e->key() == Qt::Key_Escape) {
        cad->hide();
        e->accept();
        return;
    }
    // Enter is consumed so that it never reaches QDialog's default button handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Modif::closeEvent(QCloseEvent* e)
{
    // The question and the boxes run events: the screen may go meanwhile.
    const QPointer<Modif> moi(this);
    // When the user wants the changes kept, they are applied first. If that fails, the user is
    // asked whether to close anyway; refusing keeps the screen open.
    if (ChangeMade && DemanderEnregistrement(ChangeMade, TitreModif)) {
        const bool applique = moi && Appliquer();
        if (!moi)
            return;
        if (!applique) {
            // The user wanted the changes kept and they could not be: the
            // screen stays open with them, unless the user leaves them.
            ChangeMade = true;
            const bool fermer = FermerSansEnregistrer(
                QStringLiteral("Les modifications de la compétition n'ont pas été appliquées."), TitreModif);
            if (!moi)
                return;
            if (!fermer) {
                e->ignore();
                return;
            }
            ChangeMade = false;
        }
    }
    // Every close that goes through, applied or not, runs Fermeture.
    Fermeture();
    QDialog::closeEvent(e);
}

void Modif::selectionnerDansAccueil()
{
    if (frmForm* f = FrmFormExistant())
        f->MontrerCompetitionOuverte();
}

// Each step runs on its own, so one failure does not stop the others.
void Modif::Fermeture()
{
    Etape([this] { selectionnerDansAccueil(); });
    Etape([this] {
        const QString tmp = CheminTmpSauv();
        // After a rebuild the copy stays unless the safety copy exists.
        if (QFileInfo(tmp).isDir() && (!m_reconstruite || QFileInfo(m_copieSecurite).isDir()))
            SupprimerDossier(tmp);
    });
    using namespace NumeroFichier;
    // The player files are closed and opened again from the competition folder, whatever folder
    // they were last open on.
    Etape([] { Fichiers::Fermer(JoueursButeurs2); });
    Etape([] { Fichiers::Fermer(JoueursButeurs); });
    Etape([this] {
        Fichiers::Ouvrir(JoueursButeurs, CheminReel(m_chemin, QStringLiteral("JoueursButeurs")), JoueursEquipe::Longueur);
    });
    Etape([this] {
        Fichiers::Ouvrir(JoueursButeurs2, CheminReel(m_chemin, QStringLiteral("JoueursButeurs2")),
                         JoueursEquipe2::Longueur);
    });
}

// ---- Applying ------------------------------------------------------------------------------

bool Modif::Appliquer()
{
    if (!m_copieComplete) {
        MsgBox(CRLF + QStringLiteral("La copie de sécurité de la compétition n'a pas pu être faite à l'ouverture de "
                                     "cet écran : les modifications ne peuvent pas être appliquées.")
                   + CRLF + CRLF + QStringLiteral("Fermez cet écran puis rouvrez-le svp.") + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return false;
    }
    // CreerN runs only when Verif accepts the grid.
    const bool fait = Verif() && CreerN();
    rempl_L(G1->colonneActive());
    return fait;
}

// Cleans up and checks the grid before a rebuild, selecting or naming the first fault found.
// Groups must hold equal numbers of teams with no empty cell among them, and each must have 3 to
// 24 teams, with at most 150 teams in all. For example, 6 groups of 24 make 144 and pass, while 7
// groups of 24 make 168 and are refused.
bool Modif::Verif()
{
    // Rows left wholly empty (added and never filled) do not count.
    for (int r = G1->nombreLignes(); r >= 1; --r) {
        // Rows are walked from the bottom up, so removing one never skips the next.
        bool vide = true;
        for (int g = 1; g <= G1->nombreColonnes() && vide; ++g)
            vide = TexteUtile(G1->texte(g, r)).isEmpty();
        if (vide) {
            const int n = G1->nombreLignes();
            G1->supprimerLignes(r, 1);
            G1->definirNombreLignes(n - 1);
        }
    }

    const int C = G1->nombreColonnes();
    const int R = G1->nombreLignes();
    auto refus = [](const QString& texte) {
        MsgBox(texte, Icone::Critique, Boutons::Ok, TitreProgramme);
        return false;
    };
    auto compte = [this, R](int g) {
        int n = 0;
        for (int r = 1; r <= R; ++r)
            if (!TexteUtile(G1->texte(g, r)).isEmpty())
                ++n;
        return n;
    };
    for (int g = 2; g <= C; ++g)
        if (compte(g) != compte(g - 1))
            return refus(QStringLiteral("Le nombre d'équipes n'est pas identique pour chaque groupe.") + CRLF + CRLF
                         + QStringLiteral("Veuillez vérifier svp"));
    // A hole among the teams of a group would become a team without a name.
    for (int g = 1; g <= C; ++g)
        for (int r = 1; r <= R; ++r)
            if (TexteUtile(G1->texte(g, r)).isEmpty()) {
                G1->definirCelluleActive(g, r);
                return refus(QStringLiteral("La case n° ") + QString::number(r) + QStringLiteral(" du groupe n° ")
                             + QString::number(g) + QStringLiteral(" est vide, entre des équipes de ce groupe.")
                             + CRLF + CRLF
                             + QStringLiteral("Inscrivez-y une équipe ou supprimez-la (touche \"Suppr\") svp."));
            }
    if (C < 1 || R < 3)
        return refus(QStringLiteral("Au moins 3 équipes par groupe svp."));
    if (R > 24)
        return refus(QStringLiteral("Vous ne pouvez pas dépasser le nombre de 24 équipes par groupe.") + CRLF + CRLF
                     + QStringLiteral("Le cas échéant, augmentez le nombre de groupes."));
    if (C * R > 150)
        return refus(CRLF + QString::number(C) + QStringLiteral(" x ") + QString::number(R) + QStringLiteral(" = ")
                     + QString::number(C * R)
                     + QStringLiteral(" ce qui est supérieur aux 150 équipes au maximum autorisées.") + CRLF + CRLF
                     + QStringLiteral("Veuillez modifier svp"));
    return true;
}

// Asks until a usable copy name is given, or returns false on cancel or an empty answer. The name
// may not be the competition's own folder name, compared without case. An existing folder is
// replaced only after Yes; No asks again and Cancel gives up. On success, dossier holds the full
// path.
bool Modif::demanderNomCopie(QString& dossier)
{
    const QString invite =
        QStringLiteral("Par précaution, la compétition actuelle (") + NomCompetition
        + QStringLiteral(") va être copiée sous un autre nom.") + CRLF + CRLF
        + QStringLiteral("Vous pourrez ensuite détruire cette copie à tous moments. (Bouton \"Supprimer\" de l'écran "
                         "d'accueil)")
        + CRLF + CRLF + QStringLiteral("Tapez le nom de cette copie svp.");
    const QString propre = QFileInfo(m_chemin).fileName();
    for (;;) {
        const std::optional<QString> r =
            InputBox(invite, TitreModif, QStringLiteral("Copie de ") + NomCompetition);
        if (!r || TexteUtile(*r).isEmpty())
            return false;
        QString nom = *r;
        if (!NomCompetitionAcceptable(nom, TitreProgramme))
            continue;
        const QString d = AjusterExtension(nom, 1, 0);
        if (d.compare(propre, Qt::CaseInsensitive) == 0) {
            MsgBox(QStringLiteral("La copie ne peut pas porter le nom de la compétition elle-même.") + CRLF + CRLF
                       + QStringLiteral("Tapez un autre nom svp."),
                   Icone::Critique, Boutons::Ok, TitreModif);
            continue;
        }
        const QString existant = CheminReel(DossierCourant, d);
        if (QFileInfo::exists(existant) || QFileInfo(existant).isSymLink()) {
            const Reponse q = MsgBox(QStringLiteral("Ce nom de copie existe déjà, Voulez-vous l'écraser ?"),
                                     Icone::Question, Boutons::OuiNonAnnuler, TitreProgramme, 1);
            if (q == Reponse::Annuler)
                return false;
            if (q != Reponse::Oui)
                continue;
            if (!SupprimerChemin(existant)) {
                MsgBox(CRLF + QStringLiteral("Le dossier suivant n'a pas pu être supprimé entièrement :") + CRLF
                           + existant + CRLF + CRLF + QStringLiteral("Tapez un autre nom svp.") + CRLF,
                       Icone::Exclamation, Boutons::Ok, TitreProgramme);
                continue;
            }
        }
        dossier = DossierCourant + u'/' + d;
        return true;
    }
}

// The first time the grid is applied, the copy made at opening, which still holds the state before
// any change, is renamed to the safety copy. After a rebuild the competition is copied as it now
// is. Either way the folder must exist afterwards.
bool Modif::poserCopieSecurite(const QString& dossier)
{
    QString probleme;
    const QString tmp = CheminTmpSauv();
    if (!m_reconstruite && QFileInfo(tmp).isDir() && !QFileInfo(tmp).isSymLink()) {
        // The copy made when the screen opened becomes the safety copy.
        if (!RenommerDossier(tmp, dossier))
            probleme = QStringLiteral("Le dossier ") + tmp + QStringLiteral(" n'a pas pu être renommé.");
    } else {
        // A modification already applied while the screen is open: the
        // competition as it is now is copied.
        probleme = CopierCompetition(m_chemin, dossier);
    }
    if (probleme.isEmpty() && !QFileInfo(dossier).isDir())
        probleme = QStringLiteral("Le dossier ") + dossier + QStringLiteral(" est introuvable.");
    if (probleme.isEmpty())
        return true;
    MsgBox(CRLF + QStringLiteral("La copie de sécurité \"") + AjusterExtension(QFileInfo(dossier).fileName(), 0, 0)
               + QStringLiteral("\" n'a pas pu être faite.") + CRLF + CRLF + probleme + CRLF + CRLF
               + QStringLiteral("La compétition n'a pas été modifiée.") + CRLF,
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
    return false;
}

// Rebuilds the competition from the grid in a work folder and then puts it in the competition's
// place. It returns false when nothing was replaced, with the safety copy kept.
bool Modif::CreerN()
{
    QString copie;
    if (!demanderNomCopie(copie) || !poserCopieSecurite(copie))
        return false;
    Reprise(1);

    auto sablier = std::make_unique<Sablier>();
    m_copieSecurite = copie;
    // From now on, a further apply copies the current competition and Fermeture keeps the opening
    // copy unless the safety copy exists.
    m_reconstruite = true;
    FermerFichiersCompetition();

    const int C = G1->nombreColonnes();
    const int R = G1->nombreLignes();

    // The teams as the grid shows them, column by column: team k of the
    // rebuilt competition is cell ((k - 1) / R + 1, (k - 1) % R + 1).
    QStringList noms;
    QVector<Equipe> anciennes;
    for (int g = 1; g <= C; ++g)
        for (int r = 1; r <= R; ++r) {
            noms << G1->texte(g, r);
            // A cell without a tag gets a default team, so reconstruireJoueurs gives it an empty
            // squad.
            anciennes << equipeDe(g, r).value_or(Equipe{});
        }

    // The competition is rebuilt aside, in a work folder of the folder of
    // competitions; it takes the place of the old one only once complete,
    // file by file. A program stopped on the way leaves the competition
    // whole, old or new (see ReprendreOperationsInterrompues).
    const QString dossier = QFileInfo(m_chemin).fileName();
    const QString construction = DossierDeTravail(DossierCourant, QStringLiteral("construction"), dossier);
    const QString prete = DossierDeTravail(DossierCourant, QStringLiteral("prete"), dossier);
    QStringList echecs;
    etape(echecs, [&] {
        // Leftovers of an earlier rebuild are removed; a failure is thrown, noted by etape, and
        // ends the rebuild.
        if (!SupprimerChemin(construction) || !SupprimerChemin(prete))
            throw Erreur(Erreur::AccesChemin, QStringLiteral("Le dossier %1 n'a pas pu être supprimé").arg(construction));
        Copier(m_chemin, construction);
        QString difference;
        if (!ArborescencesIdentiques(m_chemin, construction, &difference))
            throw Erreur(Erreur::ErreurEntreeSortie, QStringLiteral("La copie est incomplète : ") + difference);
        OterVerrou(construction);
    });
    Reprise(2);

    CompetitionEnCreation c;
    c.chemin = construction;
    c.nom = NomCompetition;
    c.mode = cb->currentIndex() + 1;
    c.G = C;
    c.T = R;
    c.allerRetour = OpR[1]->isChecked();
    // Each later step runs only while no step has failed.
    if (echecs.isEmpty()) {
        NbGroupes = C;
        etape(echecs, [&] {
            // The ranking, group and tournament layout files are removed from the copy, matched
            // without case, so the groups are written afresh; all other files stay.
            const QFileInfoList fichiers = QDir(construction).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo& f : fichiers) {
                const QString n = f.fileName();
                if (!n.startsWith(QLatin1String("classe"), Qt::CaseInsensitive)
                    && !n.startsWith(QLatin1String("groupe"), Qt::CaseInsensitive)
                    && n.compare(QLatin1String("Agencement du Tournoi"), Qt::CaseInsensitive) != 0)
                    continue;
                if (!SupprimerFichier(f.absoluteFilePath()))
                    throw Erreur(Erreur::PermissionRefusee,
                                 QStringLiteral("Le fichier %1 n'a pas pu être supprimé").arg(f.absoluteFilePath()));
            }
        });
        Reprise(3);
        // The loop stops at the first group that fails.
        for (int g = 1; g <= C && echecs.isEmpty(); ++g) {
            etape(echecs, [&] {
                // Numbering goes on from the teams of the earlier groups: with R = 4, group 3
                // starts at 8.
                int compteur = (g - 1) * R;
                EcrireGroupe(c, g, noms.mid((g - 1) * R, R), compteur);
            });
            Reprise(4);
        }
        if (echecs.isEmpty())
            reconstruireJoueurs(construction, anciennes, noms, R, echecs);
        Reprise(5);
        if (echecs.isEmpty())
            ecrireFinModification(c, echecs);
        Reprise(6);
    }
    // Every file is closed before the folder's list is written and the folder renamed.
    FermerFichiersCompetition();

    // The rebuilt competition is complete: the list of its files makes it
    // ready to take the old one's place, a step that is then always finished.
    if (echecs.isEmpty())
        etape(echecs, [&] {
            // The list holds one UTF-8 file name per line, in name order, without links or lock
            // files; the disk is synced before the rename.
            QByteArray liste;
            for (const QFileInfo& f :
                 QDir(construction).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
                if (!f.isSymLink() && !EstFichierDeVerrou(f.fileName()))
                    liste += f.fileName().toUtf8() + '\n';
            EcrireFichierEntier(construction + u'/' + NomManifeste, liste);
            SynchroniserDisque(construction);
            if (!RenommerDossier(construction, prete))
                throw Erreur(Erreur::AccesChemin, QStringLiteral("Le dossier %1 n'a pas pu être renommé").arg(construction));
        });
    // On failure, the work folder goes and the shared state returns to the unchanged competition;
    // the safety copy stays.
    if (!echecs.isEmpty()) {
        SupprimerChemin(construction);
        sablier.reset();
        remettreCompetition();
        MsgBox(CRLF + QStringLiteral("Une erreur est survenue lors de la modification de la compétition \"")
                   + NomCompetition + QStringLiteral("\".") + CRLF + CRLF + echecs.join(CRLF) + CRLF + CRLF
                   + QStringLiteral("La compétition n'a pas été modifiée. Sa copie de sécurité \"")
                   + AjusterExtension(QFileInfo(m_copieSecurite).fileName(), 0, 0)
                   + QStringLiteral("\" a été faite.") + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
        return false;
    }
    Reprise(7);
    // From here the method returns true; a failed replacement is only reported by CreationFinale
    // through echecs.
    etape(echecs, [&] { TerminerRemplacement(m_chemin, prete); });
    remettreCompetition();
    ChangeMade = false;
    sablier.reset();
    CreationFinale(c, echecs);

    // The rebuilt state becomes the one bt[1] returns to, and the grid is read again from it.
    NbGroupesInitial = C;
    ModeInitial = cb->currentIndex();
    Config();
    ChangeMade = false;
    return true;
}

// Earlier steps may have pointed the shared state at the work folder; it is pointed back at
// m_chemin here.
void Modif::remettreCompetition()
{
    // The shared state back on the competition itself, opened again.
    FermerFichiersCompetition();
    DossierCompetition = QFileInfo(m_chemin).fileName();
    NomCompetition = AjusterExtension(DossierCompetition, 0, 0);
    CheminCompetition = m_chemin;
    GroupeCourant = 1;
    OuvrirCompetition();
}

// Writes new player files in TEMPO and TEMPO2, one record k per team in grid order. Each record is
// taken from the team's old number, or left blank for a new team. On any failure the files are
// closed, the temporary ones removed and the error rethrown for etape.
void Modif::reconstruireJoueurs(const QString& dossier, const QVector<Equipe>& anciennes, const QStringList& noms,
                                int R, QStringList& echecs)
{
    using namespace NumeroFichier;
    const QString tempo = dossier + QStringLiteral("/TEMPO");
    const QString tempo2 = dossier + QStringLiteral("/TEMPO2");
    auto fermer = [] {
        for (int n : {Tempo41, JoueursButeurs2, Tempo40, JoueursButeurs})
            Fichiers::Fermer(n);
    };
    etape(echecs, [&] {
        try {
            for (const QString& t : {tempo, tempo2})
                if (!SupprimerChemin(CheminReel(t)))
                    throw Erreur(Erreur::PermissionRefusee, QStringLiteral("Le fichier %1 n'a pas pu être supprimé").arg(t));
            Fichiers::OuvrirSansCreer(JoueursButeurs, CheminReel(dossier, QStringLiteral("JoueursButeurs")),
                                      JoueursEquipe::Longueur);
            Fichiers::OuvrirSansCreer(JoueursButeurs2, CheminReel(dossier, QStringLiteral("JoueursButeurs2")),
                                      JoueursEquipe2::Longueur);
            Fichiers::Ouvrir(Tempo40, tempo, JoueursEquipe::Longueur);
            Fichiers::Ouvrir(Tempo41, tempo2, JoueursEquipe2::Longueur);
            const qint64 existants = Fichiers::NombreEnregistrements(JoueursButeurs);
            for (int k = 1; k <= noms.size(); ++k) {
                // Each team keeps the players of its team number; a team
                // added here starts with an empty squad.
                const Equipe& e = anciennes[k - 1];
                JoueursEquipe& j = TamponJoueursEquipe;
                JoueursEquipe2& j2 = TamponJoueursEquipe2;
                // Only numbers within the old file's records are read; others start blank.
                if (e.numero >= 1 && e.numero <= existants) {
                    Fichiers::Lire(JoueursButeurs, e.numero, j);
                    Fichiers::Lire(JoueursButeurs2, e.numero, j2);
                } else {
                    j = JoueursEquipe{};
                    j2 = JoueursEquipe2{};
                }
                // For example, with R = 4, team k = 6 gets group 2 and number 6. Only the first
                // file gets the group, number and name; the second is copied as it is.
                j.Groupe = VersEntier16((k - 1) / R + 1);
                j.NumeroEquipe = VersEntier16(k);
                j.NomEquipe = NomEquipeEnregistre(noms[k - 1]);
                Fichiers::Ecrire(Tempo40, k, j);
                Fichiers::Ecrire(Tempo41, k, j2);
            }
            fermer();
        } catch (...) {
            fermer();
            SupprimerFichier(tempo);
            SupprimerFichier(tempo2);
            throw;
        }
        // Both new files are whole: each replaces its old one in one step.
        RemplacerFichier(tempo2, CheminReel(dossier, QStringLiteral("JoueursButeurs2")));
        RemplacerFichier(tempo, CheminReel(dossier, QStringLiteral("JoueursButeurs")));
    });
    etape(echecs, [&] {
        // Opened again on the rebuilt folder, whether or not the replacement worked.
        Fichiers::Ouvrir(JoueursButeurs, CheminReel(dossier, QStringLiteral("JoueursButeurs")), JoueursEquipe::Longueur);
        Fichiers::Ouvrir(JoueursButeurs2, CheminReel(dossier, QStringLiteral("JoueursButeurs2")),
                         JoueursEquipe2::Longueur);
    });
}

// Points the shared state at the rebuilt folder. It then updates the group count and mode in the
// points scale, keeping the rest as last read, and writes the options and final phases.
void Modif::ecrireFinModification(const CompetitionEnCreation& c, QStringList& echecs)
{
    ActiverCompetitionEnCreation(c);
    etape(echecs, [&] {
        using NumeroFichier::Points;
        Fichiers::Fermer(Points);
        Fichiers::Ouvrir(Points, CheminReel(c.chemin, QStringLiteral("Points.XKV")), Bareme::Longueur);
        // The points scale stays as the screen read it.
        TamponBareme.NbGroupes = VersEntier16(c.G);
        TamponBareme.Mode[0] = VersEntier16(c.mode);
        Fichiers::Ecrire(Points, 1, TamponBareme);
    });
    GroupeCourant = 1;
    EcrireOptionsEtPhasesFinales(c, echecs);
    FermerFichiersCompetition();
}

// Takes the list of failures by value and reports them, or success, after the main window's list
// is reloaded. The shared competition names and the load flag are saved and put back around the
// reload.
void Modif::CreationFinale(const CompetitionEnCreation&, QStringList echecs)
{
    auto sablier = std::make_unique<Sablier>();
    // The safety copy appears in the main window's list.
    if (frmForm* f = FrmFormExistant()) {
        const QString dossier = DossierCompetition;
        const QString nom = NomCompetition;
        const QString chemin = CheminCompetition;
        const bool suspendu = ChargementSuspendu;
        ChargementSuspendu = true;
        Etape([f] { f->DirChange(); });
        ChargementSuspendu = suspendu;
        DossierCompetition = dossier;
        NomCompetition = nom;
        CheminCompetition = chemin;
    }
    GroupeCourant = 1;
    sablier.reset();

    const QString copie = AjusterExtension(QFileInfo(m_copieSecurite).fileName(), 0, 0);
    if (echecs.isEmpty())
        MsgBox(QStringLiteral("Votre compétition a été modifiée.") + CRLF + CRLF
                   + QStringLiteral("En cas de probléme, vous pourrez utiliser l'ancienne compétition (qui a été "
                                    "sauvegardée) puis procéder à nouveau à toutes modifications utiles."),
               Icone::Information, Boutons::Ok, TitreProgramme);
    else
        MsgBox(CRLF + QStringLiteral("Une erreur est survenue lors de la modification de la compétition \"")
                   + NomCompetition + QStringLiteral("\".") + CRLF + CRLF + echecs.join(CRLF) + CRLF + CRLF
                   + QStringLiteral("La compétition telle qu'elle était avant la modification a été sauvegardée sous "
                                    "le nom \"")
                   + copie + QStringLiteral("\" : vous pourrez l'utiliser puis procéder à nouveau aux modifications "
                                            "utiles.")
                   + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    // The main window shows the competition opened again.
    selectionnerDansAccueil();
}

// ---- The main window's "Modifier" ----------------------------------------------------------

void AfficherModif(QWidget* parent)
{
    // The dialog is made on the heap, and Form_Load's result is handed to ExecuterModal.
    ExecuterModal(new Modif(parent), [](Modif& m) { return m.Form_Load(); });
}
