/*
 * Edits the final phases in a dialog with two grids. The left grid, G2, lists the phases (number,
 * name, team count): InscrG2 fills it from LirePhasesLibres and PuterG2 writes it back through
 * EcrirePhasesLibres. Leaving a row of G2 sets PhaseCourante, and InscrG1 then fills the right
 * grid, G1, with that phase's matches; edits, drops from the origin lists and deletions set
 * MatchsModifies. PuterG1 saves what matchsAffiches reads back, and ProposerEnregistrementPhase
 * asks about that save before any phase change or closing. While the code writes cells itself,
 * m_remplissage stays true so the change handlers ignore those writes; the match grid window "jx",
 * when open, is refreshed through its list "lm".
 */
#include "grids/Ph_Libre.h"

#include "core/Aide.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/CouleursExAequo.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/FermetureRefusee.h"
#include "platform/Fonds.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Help topic opened by button 6 through AfficherAide.
constexpr int AidePhasesLibres = 108;

// Delete on a cell: its text and its tag emptied, on the grid's path of
// the user's block writes; the screen reacts once.
EcritureBloc effacement()
{
    EcritureBloc e;
    e.tags = true;
    e.signaler = false;
    return e;
}
// Jaune marks the G2 row of the phase chosen and Blanc the other rows; BleuClair and Gris colour a
// places cell by whether EstSansObjet holds for it (colorerPlaces).
constexpr qint32 Jaune = 0xFFFF;                   // &HFFFF
constexpr qint32 Blanc = CouleurRVB(255, 255, 255); // QBColor(15)
constexpr qint32 BleuClair = CouleurRVB(0, 0, 255); // QBColor(9)
constexpr qint32 Gris = CouleurRVB(128, 128, 128);  // QBColor(8)
constexpr qint32 Noir = 0;
// Situation text that every step run through EtapePhases hands to EtapeSignalee.
const QString SituationPhases = QStringLiteral("Une erreur est survenue lors de l'enregistrement des phases finales.");

template <class F> void EtapePhases(F&& etape)
{
    EtapeSignalee(SituationPhases, std::forward<F>(etape));
}

bool colonneOrigine(int c)
{
    return c == Ph_Libre::ColOrigineA || c == Ph_Libre::ColOrigineB;
}

bool colonneSource(int c)
{
    return c == Ph_Libre::ColSourceA || c == Ph_Libre::ColSourceB;
}

// Reads a cell as a 16-bit integer: the value is rounded by ArrondiPair, and anything outside
// -32768..32767 gives 0. For example "40000" reads as 0, so an out-of-range phase or record number
// reads as none.
int entier(const QString& texte)
{
    const double v = ArrondiPair(ValeurNumerique(texte));
    return v > 32767 || v < -32768 ? 0 : static_cast<int>(v);
}

} // namespace

// Builds and connects the widgets first, then loads them. The origin lists stay disabled until a
// phase with matches is chosen, and save and cancel start disabled because the grids match the
// disk.
Ph_Libre::Ph_Libre(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Ph_Libre"));
    setWindowTitle(QStringLiteral("Déterminer les phase finales"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    construire();
    brancher();

    // Load.
    FormulaireCourant = this;
    bt[1]->setEnabled(false);
    EtapePhases([&] { remplirListes(); });
    for (QListWidget* l : Lcl)
        l->setEnabled(false);
    Chkhlp->setChecked(TamponParametresGeneraux.entier(ParametresGeneraux::AideLibreMasquee) == 1);
    bt[2]->setEnabled(false);
    EtapePhases([&] { InscrG2(); });
    if (G2->nombreLignes() > 0) {
        // When GroupeCourant names a group (at most NbGroupes), row 1 is chosen; otherwise the row
        // is its phase, clamped to the rows present. For example, with NbGroupes 4, GroupeCourant
        // 6 and 5 rows, row 2 is chosen. done() stores the phase shown the same way.
        const int ligne = GroupeCourant <= NbGroupes ? 1 : std::clamp(GroupeCourant - NbGroupes, 1, G2->nombreLignes());
        bool annuler = false;
        // Called by hand so the phase of the chosen row is coloured and loaded into G1 before the
        // grid's active cell is set; the cancel flag is ignored here.
        G2_LeaveCell(1, ligne, 1, ligne, annuler);
        G2->definirCelluleActive(1, ligne);
    }
    // Deleting a phase goes through the match grid's list, so the button needs that window open
    // and at least one phase.
    bt[4]->setEnabled(G2->nombreLignes() > 0 && EcranExistant(QStringLiteral("jx")));
    G1->definirCelluleActive(1, 1);
}

Ph_Libre::~Ph_Libre()
{
    // Only cleared when it still points here, so a window that took the slot since keeps it.
    if (FormulaireCourant == this)
        FormulaireCourant = nullptr;
}

// ---- Construction ----------------------------------------------------------------------------------

void Ph_Libre::construire()
{
    // G2 and its buttons fill the left part and the match area cad fills the right, in a 2:3
    // stretch.
    auto* fond = new QVBoxLayout(this);
    CadG = new QFrame(this);
    CadG->setObjectName(QStringLiteral("CadG"));
    fond->addWidget(CadG, 1);
    auto* h = new QHBoxLayout(CadG);

    // The phase list and its buttons.
    auto* gauche = new QVBoxLayout;
    G2 = new Grille(CadG);
    G2->setObjectName(QStringLiteral("G2"));
    G2->definirNombreColonnes(3);
    G2->definirNombreLignes(0);
    const QStringList entetes2 = {QStringLiteral("N°"), QStringLiteral("Intitulé"), QStringLiteral("Nombre d'équipes")};
    const int largeurs2[] = {500, 2300, 900};
    for (int c = 1; c <= 3; ++c) {
        G2->definirTexte(c, 0, entetes2[c - 1]);
        G2->definirLargeurColonne(c, largeurs2[c - 1]);
    }
    FormatCellule entete;
    entete.gras = false;
    G2->definirFormatEntetes(entete);
    AjusterHauteurEntetes(*G2);
    G2->definirTriParEntete(false);
    // What the list of phases writes: the phase's number among the phases
    // listed, its name's field, its team count.
    const auto entierOuVide = [](qint32 minimum, qint32 maximum) {
        RegleSaisie r = RegleSaisie::entier(minimum, maximum);
        r.videGarde = true;
        return r;
    };
    // Column 1 takes 1..DernierePhaseListee and column 3 takes 2..MaxEquipesPhaseLibre; both may
    // also be left empty.
    G2->definirSaisie(1, entierOuVide(1, DernierePhaseListee));
    G2->definirSaisie(2, RegleSaisie::texte(50));
    G2->definirSaisie(3, entierOuVide(2, MaxEquipesPhaseLibre));
    gauche->addWidget(G2, 1);
    auto* boutons = new QHBoxLayout;
    // The nine buttons are indexed as in Bt_Click: 0 add, 1 save phases, 2 cancel, 3 show or hide
    // the phase list, 4 delete the last phase, 5 update, 6 help, 7 delete a match, 8 reload the
    // matches. Buttons 0, 1, 2, 4 and 6 sit under G2; 3, 5, 7 and 8 sit above G1.
    const QStringList textes = {QStringLiteral("Ajouter une phase finale"), QString(), QString(), QStringLiteral("> <"),
                                QString(), QStringLiteral("Actualiser"), QString(), QString(), QString()};
    const QStringList bulles = {QString(),
                                QStringLiteral(" Enregister  "),
                                QStringLiteral(" Annuler les données non encore enregistrées  "),
                                QStringLiteral(" Masque ou affiche la liste des phases finales  "),
                                QStringLiteral(" Supprimer la phase finale sélectionnée  "),
                                QStringLiteral(" Lorsque la phase précédente a été jouée, cliquez ici pour actualiser "
                                               "cette grille  "),
                                QStringLiteral(" Aide"),
                                QStringLiteral(" Supprimer le match sélectionné  "),
                                QStringLiteral(" Annuler les données non encore enregistrées  ")};
    const QStyle::StandardPixmap images[] = {QStyle::SP_CustomBase, QStyle::SP_DialogSaveButton,
                                             QStyle::SP_DialogCancelButton, QStyle::SP_CustomBase,
                                             QStyle::SP_TrashIcon, QStyle::SP_CustomBase,
                                             QStyle::SP_DialogHelpButton, QStyle::SP_DialogDiscardButton,
                                             QStyle::SP_BrowserReload};
    for (int i = 0; i < 9; ++i) {
        bt[i] = new QPushButton(textes[i], this);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setToolTip(bulles[i]);
        bt[i]->setAutoDefault(false);
        // SP_CustomBase marks a button that gets no icon.
        if (images[i] != QStyle::SP_CustomBase)
            bt[i]->setIcon(IconeStandard(images[i]));
    }
    for (int i : {0, 1, 2, 4, 6})
        boutons->addWidget(bt[i]);
    gauche->addLayout(boutons);
    Chkhlp = new QCheckBox(QStringLiteral("Masquer l'aide"), CadG);
    Chkhlp->setObjectName(QStringLiteral("Chkhlp"));
    gauche->addWidget(Chkhlp);
    auto* listePhases = new QWidget(CadG);
    listePhases->setObjectName(QStringLiteral("listePhases"));
    listePhases->setLayout(gauche);
    h->addWidget(listePhases, 2);

    construireMatchs();
    h->addWidget(cad, 3);
    resize(G2->enPixels(12120), G2->enPixels(7600));
}

void Ph_Libre::construireMatchs()
{
    cad = new QFrame(CadG);
    cad->setObjectName(QStringLiteral("cad"));
    auto* v = new QVBoxLayout(cad);
    auto* haut = new QHBoxLayout;
    Label1 = new QLabel(cad);
    Label1->setObjectName(QStringLiteral("Label1"));
    haut->addWidget(Label1, 1);
    for (int i : {3, 5, 7, 8})
        haut->addWidget(bt[i]);
    v->addLayout(haut);
    for (int i = 0; i < 2; ++i) {
        Lbn[i] = new QLabel(cad);
        Lbn[i]->setObjectName(QStringLiteral("Lbn%1").arg(i));
        Lbn[i]->hide();
    }
    Lbn[0]->setToolTip(QStringLiteral(" Nom de l'équipe correspondante à la cellule sélectionnée "));
    v->addWidget(Lbn[0]);
    v->addWidget(Lbn[1]);

    G1 = new Grille(cad);
    G1->setObjectName(QStringLiteral("G1"));
    // The last column is hidden and holds the record number each row was read from, which
    // matchsAffiches and inverserMatchs use; its header is empty and its width 0.
    G1->definirNombreColonnes(ColEnregistrement);
    G1->definirNombreLignes(0);
    const QStringList entetes = {QStringLiteral("N° des matchs"), QStringLiteral("Pour les places..."),
                                 QStringLiteral("Equipes"),        QStringLiteral("Phases Concernées"),
                                 QStringLiteral("Equipes"),        QStringLiteral("Phases Concernées"),
                                 QString()};
    const int largeurs[] = {800, 1300, 1500, 1900, 1500, 1900, 0};
    for (int c = 1; c <= ColEnregistrement; ++c) {
        G1->definirTexte(c, 0, entetes[c - 1]);
        G1->definirLargeurColonne(c, largeurs[c - 1]);
    }
    G1->masquerColonne(ColEnregistrement, true);
    FormatCellule entete;
    entete.gras = false;
    entete.taille = 8;
    G1->definirFormatEntetes(entete);
    AjusterHauteurEntetes(*G1);
    // Header sorting is on, but the triDemande handler cancels every sort; only a click on the
    // places header reverses the order, through inverserMatchs.
    G1->definirTriParEntete(true);
    // What a match writes: its number, the places it decides, the origins
    // of its sides.
    RegleSaisie numero = RegleSaisie::entier(0, 32000);
    // A match number takes 0..32000 or an empty cell.
    numero.videGarde = true;
    G1->definirSaisie(ColNumero, numero);
    G1->definirSaisie(ColPlaces, RegleSaisie::texte(10));
    G1->definirSaisie(ColOrigineA, RegleSaisie::texte(35));
    G1->definirSaisie(ColOrigineB, RegleSaisie::texte(35));
    v->addWidget(G1, 1);

    auto* listes = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Lcl[i] = new QListWidget(cad);
        Lcl[i]->setObjectName(QStringLiteral("Lcl%1").arg(i));
        Lcl[i]->setFlow(QListView::TopToBottom);
        Lcl[i]->setWrapping(true);
        // The filter sits on the viewports because that is where list presses, moves and resizes
        // arrive; eventFilter turns them into drags and column layouts.
        Lcl[i]->viewport()->installEventFilter(this);
        listes->addWidget(Lcl[i]);
    }
    v->addLayout(listes);
    auto* cases = new QHBoxLayout;
    Chk = new QCheckBox(QStringLiteral("Masquer les listes "), cad);
    Chk->setObjectName(QStringLiteral("Chk"));
    Chk->setToolTip(QStringLiteral(" Masque ou affiche les listes situées plus bas  "));
    ChkR = new QCheckBox(QStringLiteral("Canevas uniquement"), cad);
    ChkR->setObjectName(QStringLiteral("ChkR"));
    ChkR->setToolTip(QStringLiteral(" Valable seulement si des résultats ont déjà été saisis  "));
    cases->addWidget(Chk);
    cases->addWidget(ChkR);
    cases->addStretch(1);
    v->addLayout(cases);

    // The places panel, in front of the match area.
    CadP = new QFrame(this);
    CadP->setObjectName(QStringLiteral("CadP"));
    CadP->setFrameShape(QFrame::Box);
    CadP->setAutoFillBackground(true);
    auto* p = new QVBoxLayout(CadP);
    auto* titre = new QHBoxLayout;
    LbaP = new QLabel(QStringLiteral("Places"), CadP);
    LbaP->setObjectName(QStringLiteral("LbaP"));
    BTF2 = new QPushButton(CadP);
    BTF2->setObjectName(QStringLiteral("BTF2"));
    BTF2->setIcon(IconeStandard(QStyle::SP_TitleBarCloseButton));
    BTF2->setAutoDefault(false);
    titre->addWidget(LbaP, 1);
    titre->addWidget(BTF2);
    p->addLayout(titre);
    LPl = new QListWidget(CadP);
    LPl->setObjectName(QStringLiteral("LPl"));
    p->addWidget(LPl);
    CadP->resize(G1->enPixels(1800), G1->enPixels(2600));
    CadP->hide();
}

void Ph_Libre::brancher()
{
    for (int i = 0; i < 9; ++i)
        connect(bt[i], &QPushButton::clicked, this, [this, i] { Bt_Click(i); });
    connect(BTF2, &QPushButton::clicked, CadP, &QWidget::hide);
    connect(G2, &Grille::celluleModifiee, this, [this](int c, int l) { G2_Change(c, l); });
    connect(G2, &Grille::toucheEnfoncee, this, [this](int& code, int shift) { G2_KeyDown(code, shift); });
    connect(G2, &Grille::celluleQuittee, this,
            [this](int c, int l, int nc, int nl, bool& annuler) { G2_LeaveCell(c, l, nc, nl, annuler); });
    // With help masked, no tooltip shows at all. Outside columns 1..3 the grid's own choice
    // stands. Column c reads the message between keys 039+c and 040+c, so column 2 reads "041" to
    // "042".
    connect(G2, &Grille::bulleDemandee, this, [this](int c, int, QString& texte, int& largeur, bool& afficher) {
        if (Chkhlp->isChecked() || c < 1 || c > 3) {
            afficher = !Chkhlp->isChecked() && afficher;
            return;
        }
        texte = LireMessage(QStringLiteral("%1").arg(39 + c, 3, 10, QChar(u'0')),
                            QStringLiteral("%1").arg(40 + c, 3, 10, QChar(u'0')));
        largeur = 6000;
        afficher = true;
    });
    connect(G1, &Grille::celluleModifiee, this, [this](int c, int l) { G1_Change(c, l); });
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) { G1_KeyDown(code, shift); });
    // Leaving a G1 cell shows the teams of the row moved to.
    connect(G1, &Grille::celluleQuittee, this, [this](int, int, int nc, int nl, bool&) { InscrEQ(nc, nl); });
    connect(G1, &Grille::clicDroit, this, [this](int c, int l, const QPoint&) { G1_RightClick(c, l); });
    // Every sort request is cancelled; only the places column reverses the rows.
    connect(G1, &Grille::triDemande, this, [this](int c, bool& annuler) {
        annuler = true;
        if (c == ColPlaces)
            inverserMatchs();
    });
    // Each time a drop-down opens, its choices are refreshed from the sources as they stand now.
    connect(G1, &Grille::listeOuverte, this, [this](int, int) { EtapePhases([&] { RemplCombo(); }); });
    connect(G1, &Grille::sourisEnfoncee, this,
            [this](int bouton, int shift, const QPoint& pos) { G1_MouseDown(bouton, shift, pos); });
    connect(G1, &Grille::sourisDeplacee, this, [this](int bouton, int, const QPoint& pos) { G1_MouseMove(bouton, pos); });
    connect(G1, &Grille::sourisRelachee, this, [this](int, int, const QPoint&) { m_glissementPret = nullptr; });
    connect(G1, &Grille::glisserAuDessus, this,
            [this](QWidget* source, const QPoint& pos, int) { G1_DragOver(source, pos); });
    connect(G1, &Grille::deposer, this, [this](QWidget* source, const QPoint&) { G1_DragDrop(source); });
    connect(G1, &Grille::bulleDemandee, this, [this](int c, int, QString& texte, int& largeur, bool& afficher) {
        // Each column has a message start key and ends at the next number. The A and B origin
        // columns share 044/045, and both phase columns share 045/046. So column 5 reads "044" to
        // "045".
        static const QStringList debuts = {"043", "046", "044", "045", "044", "045"};
        if (Chkhlp->isChecked() || c < 1 || c > 6) {
            afficher = !Chkhlp->isChecked() && afficher;
            return;
        }
        const QString debut = debuts[c - 1];
        texte = LireMessage(debut, QStringLiteral("%1").arg(debut.toInt() + 1, 3, 10, QChar(u'0')));
        largeur = 10200;
        afficher = true;
    });
    connect(LPl, &QListWidget::itemClicked, this, [this] { LPl_Click(); });
    // Hides or shows both origin lists, then fits the visible rows of G1 to the space they free or
    // take.
    connect(Chk, &QCheckBox::clicked, this, [this](bool coche) {
        for (QListWidget* l : Lcl)
            l->setVisible(!coche);
        ajusterG1();
    });
    connect(Chkhlp, &QCheckBox::clicked, this, [this](bool coche) {
        // The help checkbox is kept as a general option, which the constructor reads back.
        EtapePhases([&] { EcrireOptionGenerale(ParametresGeneraux::AideLibreMasquee, coche ? 1 : 0, true); });
    });
}

// Origin lists: a press arms a drag of the list, which starts once the
// mouse has moved past the drag distance.
bool Ph_Libre::eventFilter(QObject* objet, QEvent* ev)
{
    // A press selects the item under the cursor, records where it happened and arms a drag through
    // Lcl_MouseDown. Returning true for the right button keeps the list from handling that press
    // itself. A move starts the drag only past startDragDistance (Manhattan length), and a release
    // disarms it.
    for (int i = 0; i < 2; ++i) {
        if (objet != Lcl[i]->viewport())
            continue;
        if (ev->type() == QEvent::Resize)
            colonnerListe(*Lcl[i]);
        if (ev->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(ev);
            if (QListWidgetItem* e = Lcl[i]->itemAt(m->position().toPoint()))
                Lcl[i]->setCurrentItem(e);
            m_pressionGlisser = m->position().toPoint();
            Lcl_MouseDown(i, m->button() == Qt::RightButton ? 2 : 1);
            return m->button() == Qt::RightButton;
        }
        if (ev->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(ev);
            Lbn[1]->hide();
            if (m_glissementPret == Lcl[i] && (m->buttons() & Qt::LeftButton)
                && (m->position().toPoint() - m_pressionGlisser).manhattanLength() >= QApplication::startDragDistance())
                commencerGlissement(Lcl[i]);
        }
        if (ev->type() == QEvent::MouseButtonRelease && m_glissementPret == Lcl[i])
            m_glissementPret = nullptr;
    }
    return QDialog::eventFilter(objet, ev);
}

void Ph_Libre::remplirListes()
{
    // The origins every phase can name, from the groups as they stand.
    const int n = NbGroupes * NbEquipesGroupe;
    for (QListWidget* l : Lcl)
        l->clear();
    LPl->clear();
    for (int g = 1; g <= NbGroupes; ++g)
        for (int p = 1; p <= NbEquipesGroupe; ++p)
            Lcl[0]->addItem(QStringLiteral("%1° Gr %2").arg(p).arg(g));
    for (int i = 1; i <= n; ++i) {
        Lcl[1]->addItem(QStringLiteral("V - %1").arg(i));
        Lcl[1]->addItem(QStringLiteral("P - %1").arg(i));
    }
    for (int i = 1; i <= n / 2; ++i)
        LPl->addItem(QStringLiteral("%1 et %2").arg(2 * i - 1).arg(2 * i));
    for (QListWidget* l : Lcl)
        ChargerImage(l, QStringLiteral("Main.Ico"), 0, GenreImage::MouseIcon);
    ChargerImage(LbaP, QStringLiteral("Main.Ico"), 0, GenreImage::MouseIcon);
}

// ---- The phase list --------------------------------------------------------------------------------

void Ph_Libre::InscrG2()
{
    // Raised so G2_Change and G2_LeaveCell ignore the rows written here.
    m_remplissage = true;
    EtapePhases([] { PreparerDiversP(); });
    QVector<FichePhaseLibre> phases;
    EtapePhases([&] { phases = LirePhasesLibres(); });
    G2->definirNombreLignes(static_cast<int>(phases.size()));
    for (int k = 1; k <= phases.size(); ++k) {
        // Rows are numbered 1, 2, ... in the order LirePhasesLibres returns them, and G2_LeaveCell
        // reads the phase back from this number.
        G2->definirTexte(1, k, QString::number(k));
        G2->definirTexte(2, k, TexteUtile(phases[k - 1].Nom[0]));
        G2->definirTexte(3, k, QString::number(phases[k - 1].NbEquipes[0]));
    }
    G2->definirHauteurLigne(-1, 450);
    G2->definirCouleurFond(Plage::tout(), Blanc);
    AjusterLignesVisibles(*G2, G2->enTwips(height()), 400, 0);
    // With no phase there is nothing to arrange, so the match area is hidden.
    cad->setVisible(!phases.isEmpty());
    bt[1]->setEnabled(false);
    m_remplissage = false;
}

void Ph_Libre::PuterG2()
{
    // The matches shown are not those of a phase any more: their changes
    // were asked about when the phase was left, none is written from here.
    G1->definirNombreLignes(0);
    MatchsModifies = false;
    // The active row is remembered before editing is committed, so the same row can be chosen
    // again after the save.
    const int active = std::max(1, G2->ligneActive());
    // The cell still being edited is committed first, so its text is part of what gets checked and
    // written.
    if (G2->enEdition())
        G2->quitterEdition(true);
    QVector<PhaseLibreSaisie> lignes;
    for (int r = 1; r <= G2->nombreLignes(); ++r)
        lignes.append({G2->texte(1, r), G2->texte(2, r), G2->texte(3, r)});
    // PhaseLibreFautive gives the number of the first faulty row, or 0 when all are fine; nothing
    // is written on a fault.
    if (const int r = PhaseLibreFautive(lignes)) {
        MsgBox(MessagePhaseLibreFautive(r), Icone::Critique, Boutons::Ok, TitreProgramme);
        return;
    }
    for (const PhaseLibreSaisie& l : lignes) {
        // Each name is checked before anything is written: CaractereHorsWindows1252 returns a
        // character the name can't be saved with, and the message quotes it.
        if (const QString c = CaractereHorsWindows1252(l.nom); !c.isEmpty()) {
            Bip();
            MsgBox(QStringLiteral("Le nom de la phase contient le caractère « ") + c
                       + QStringLiteral(" », qui ne peut pas être enregistré."),
                   Icone::Critique, Boutons::Ok, TitreProgramme);
            return;
        }
    }
    const QString confirmation =
        QStringLiteral("Vérifiez bien le n° de la phase finale et surtout le nombre d'équipes concernées car vous "
                       "pourrez renommer ici une phase finale mais vous ne pourrez plus modifier le nombre d'équipes "
                       "ou le numéro de la phase finale.")
        + CRLF + CRLF
        + QStringLiteral("Pour cela, il faudra supprimer la phase concernée (Eventuellement, en commençant par la "
                         "dernière) puis la créer à nouveau.")
        + CRLF + CRLF + QStringLiteral("Si tout est correct, cliquez sur \"Ok\".");
    if (MsgBox(confirmation, Icone::Exclamation, Boutons::OkAnnuler, TitreProgramme) != Reponse::Ok)
        return;
    // When the modification is refused, the phases stay as typed and are not written.
    if (!AutoriserModification())
        return;
    EtapePhases([&] { EcrirePhasesLibres(lignes); });
    // Phase 0 only refills the match grid's list, without choosing a phase there.
    montrerDansGrille(0, true);
    cad->show();
    bt[2]->setEnabled(false);
    G2->definirHauteurLigne(-1, 450);
    const int ligne = std::min(active, G2->nombreLignes());
    bool annuler = false;
    // G2_LeaveCell can open message boxes that run events, during which this window may be
    // destroyed; once moi is null, no member may be touched.
    const QPointer<Ph_Libre> moi(this);
    G2_LeaveCell(1, ligne, 1, ligne, annuler);
    if (!moi)
        return;
    G2->definirCelluleActive(1, ligne);
    couleur(true);
}

void Ph_Libre::G2_LeaveCell(int col, int ligne, int nouvelleCol, int nouvelleLigne, bool& annuler)
{
    // Moves out of the grid and the code's own fills are ignored.
    if (nouvelleCol < 1 || nouvelleLigne < 1 || m_remplissage)
        return;
    // The phase shown stays when its changes could not be saved.
    if (!ProposerEnregistrementPhase()) {
        annuler = true;
        return;
    }
    if (ligne >= 1 && ligne <= G2->nombreLignes())
        G2->definirCouleurFond(Plage::ligne(ligne), Blanc);
    G2->definirCouleurFond(Plage::ligne(nouvelleLigne), Jaune);
    (void)col;
    cad->hide();
    // A row added but not yet saved has a number but no phase on disk. In that case column 3 stays
    // editable, G1 is not filled and the match area stays hidden.
    PhaseCourante = entier(G2->texte(1, nouvelleLigne));
    const bool existe = PhaseLibreExiste(PhaseCourante);
    // A saved phase's team count is locked; only its name can change (see G2_KeyDown).
    G2->definirVerrouille(Plage::cellule(3, nouvelleLigne), existe);
    if (!existe)
        return;
    EtapePhases([&] { InscrG1(); });
    for (QListWidget* l : Lcl)
        l->setEnabled(true);
    // Only the last phase can be deleted, so the button is enabled only on the last row.
    bt[4]->setEnabled(cad->isVisible() && nouvelleLigne == G2->nombreLignes() && EcranExistant(QStringLiteral("jx")));
    // The match grid shows the phase chosen here.
    montrerDansGrille(NbGroupes + PhaseCourante, false);
}

void Ph_Libre::G2_KeyDown(int& code, int)
{
    const int r = G2->ligneActive();
    // Outside the name column of a saved phase, any key is swallowed and explained: its number and
    // team count are fixed.
    if (G2->colonneActive() != 2 && r >= 1) {
        const int phase = entier(G2->texte(1, r));
        if (phase >= 1 && PhaseLibreExiste(phase) && entier(G2->texte(3, r)) > 0) {
            code = 0;
            MsgBox(QStringLiteral("Vous pouvez renommer une phase finale mais vous ne pouvez plus modifier le nombre "
                                  "d'équipes ou le numéro de la phase finale.")
                       + CRLF + CRLF
                       + QStringLiteral("Pour cela, il faut supprimer la phase concernée (Eventuellement, en commençant "
                                        "par la dernière) puis la créer à nouveau."),
                   Icone::Critique, Boutons::Ok, TitreProgramme);
            return;
        }
    }
    // Delete outside editing empties the cell's text and tag. Save is then disabled because the
    // row is no longer complete, and cancel is enabled.
    if (code == Touche::Suppr && !G2->enEdition()) {
        code = 0;
        G2->ecrireBloc(Plage::cellule(G2->colonneActive(), r), QString(), effacement());
        bt[1]->setEnabled(false);
        bt[2]->setEnabled(true);
    }
}

void Ph_Libre::G2_Change(int, int ligne)
{
    if (m_remplissage)
        return;
    bt[2]->setEnabled(true);
    // Save is enabled only when all three cells of the changed row hold text.
    bool complet = true;
    for (int c = 1; c <= 3; ++c)
        complet = complet && !G2->texte(c, ligne).isEmpty();
    bt[1]->setEnabled(complet);
}

void Ph_Libre::couleur(bool active)
{
    // Every row goes white, then the active row turns yellow when asked.
    G2->definirCouleurFond(Plage::tout(), Blanc);
    if (active && G2->ligneActive() >= 1)
        G2->definirCouleurFond(Plage::ligne(G2->ligneActive()), Jaune);
}

// Returns true when leaving may go on: nothing was changed, the user declined to save, or PuterG1
// succeeded. Returns false when the window was destroyed during the box or the write failed; the
// callers then stay on the phase.
bool Ph_Libre::ProposerEnregistrementPhase()
{
    if (!MatchsModifies)
        return true;
    // The box runs events: this window may be closed meanwhile.
    const QPointer<Ph_Libre> moi(this);
    const Reponse r = MsgBox(QStringLiteral("Des changements n'ont pas été validés dans la phase n° ")
                                 + QString::number(PhaseCourante) + CRLF
                                 + QStringLiteral("Voulez-vous les enregistrer ?"),
                             Icone::Question, Boutons::OuiNon, QStringLiteral("Enregistrer"));
    if (!moi)
        return false;
    if (r == Reponse::Oui && !PuterG1())
        return false;
    MatchsModifies = false;
    return true;
}

// ---- The matches of a phase ------------------------------------------------------------------------

void Ph_Libre::RemplCombo()
{
    // Each source cell keeps the index it had and gets the current list. A choice therefore stays
    // at the same position even when its text changes, and an index out of the list leaves the
    // cell empty.
    const QStringList sources = SourcesPhasesLibres();
    for (int r = 1; r <= G1->nombreLignes(); ++r) {
        for (int c : {ColSourceA, ColSourceB}) {
            const int index = G1->indexListe(c, r);
            G1->definirListe(Plage::cellule(c, r), sources);
            G1->definirTexte(c, r, index >= 0 && index < sources.size() ? sources[index] : QString());
        }
    }
}

void Ph_Libre::colorerPlaces(int ligne)
{
    // A places cell that is sans objet is drawn grey and plain; any other is drawn light blue and
    // bold.
    const bool sans = EstSansObjet(G1->texte(ColPlaces, ligne));
    G1->definirCouleurTexte(Plage::cellule(ColPlaces, ligne), sans ? Gris : BleuClair);
    G1->definirGras(Plage::cellule(ColPlaces, ligne), !sans);
}

void Ph_Libre::InscrG1()
{
    // A phase that is not on disk yet has no matches to show, and G1 keeps what it held.
    if (!PhaseLibreExiste(PhaseCourante))
        return;
    MatchsModifies = false;
    const QVector<MatchLibre> matchs = LireMatchsLibres(PhaseCourante);
    const QStringList sources = SourcesPhasesLibres();
    {
        SuspensionAffichage suspension(*G1);
        // Raised so G1_Change ignores every cell written while the rows are rebuilt.
        m_remplissage = true;
        G1->definirNombreLignes(0);
        G1->definirNombreLignes(static_cast<int>(matchs.size()));
        for (int i = 1; i <= matchs.size(); ++i) {
            const MatchLibre& m = matchs[i - 1];
            G1->masquerLigne(i, false);
            G1->definirTexte(ColNumero, i, QString::number(m.numero));
            // A number below 1 is drawn in the background colour, so it looks empty.
            G1->definirCouleurTexte(Plage::cellule(ColNumero, i),
                                    m.numero < 1 ? G1->couleurFond(ColNumero, i) : Noir);
            G1->definirTexte(ColPlaces, i, m.places);
            colorerPlaces(i);
            G1->definirTexte(ColOrigineA, i, m.origineA);
            // The origin cells' tags hold the team names; InscrEQ and the mouse hover show them.
            G1->definirTag(ColOrigineA, i, m.equipeA);
            G1->definirTexte(ColOrigineB, i, m.origineB);
            G1->definirTag(ColOrigineB, i, m.equipeB);
            G1->definirListe(Plage::cellule(ColSourceA, i), sources);
            G1->definirListe(Plage::cellule(ColSourceB, i), sources);
            // The source is stored as a list index; an index outside the current sources shows an
            // empty cell.
            G1->definirTexte(ColSourceA, i, m.sourceA >= 0 && m.sourceA < sources.size() ? sources[m.sourceA] : QString());
            G1->definirTexte(ColSourceB, i, m.sourceB >= 0 && m.sourceB < sources.size() ? sources[m.sourceB] : QString());
            G1->definirTexte(ColEnregistrement, i, QString::number(m.enregistrement));
        }
        G1->definirHauteurLigne(-1, 300);
        G1->definirFusionColonne(ColNumero, 1);
        m_remplissage = false;
    }
    cad->setVisible(!matchs.isEmpty());
    // The team label follows the active row, or row 1 when none is active.
    InscrEQ(G1->colonneActive(), std::max(1, G1->ligneActive()));
    QString nom;
    const QVector<FichePhaseLibre> phases = LirePhasesLibres();
    if (PhaseCourante <= phases.size())
        nom = SansBlancsAutour(TexteUtile(phases[PhaseCourante - 1].Nom[0]));
    Label1->setText(QStringLiteral("Agencement du tour n° ") + QString::number(PhaseCourante) + u'\n' + u'(' + nom
                    + u')');
    ajusterG1();
}

QVector<MatchLibre> Ph_Libre::matchsAffiches() const
{
    // Rows are read in their on-screen order, and hidden rows are skipped, so a match deleted with
    // button 7 leaves the file at the save. The sources are stored as list indexes, and entier
    // keeps the number within qint16.
    QVector<MatchLibre> matchs;
    for (int r = 1; r <= G1->nombreLignes(); ++r) {
        if (G1->ligneMasquee(r))
            continue;
        MatchLibre m;
        m.enregistrement = entier(G1->texte(ColEnregistrement, r));
        m.numero = static_cast<qint16>(entier(G1->texte(ColNumero, r)));
        m.places = G1->texte(ColPlaces, r);
        m.origineA = G1->texte(ColOrigineA, r);
        m.origineB = G1->texte(ColOrigineB, r);
        m.sourceA = G1->indexListe(ColSourceA, r);
        m.sourceB = G1->indexListe(ColSourceB, r);
        matchs.append(m);
    }
    return matchs;
}

bool Ph_Libre::PuterG1()
{
    // With no saved phase chosen there is nothing to write, and leaving may go on.
    if (PhaseCourante < 1 || !PhaseLibreExiste(PhaseCourante))
        return true;
    if (G1->enEdition())
        G1->quitterEdition(true);
    bool ecrit = false;
    // Stays true when the step does not run to its end, which is how a failed write is seen here.
    bool echec = true;
    EtapePhases([&] {
        ecrit = EnregistrerMatchsLibres(PhaseCourante, matchsAffiches());
        echec = false;
    });
    // A write that failed has been reported: the matches stay, unsaved.
    if (echec)
        return false;
    // (The lock's guard refused: nothing is kept to be saved.)
    if (!ecrit)
        return true;
    MatchsModifies = false;
    // The rows are the records now: read again, they carry their new
    // record numbers.
    EtapePhases([&] { InscrG1(); });
    // After a save, the match grid's list is refilled, since the phase's matches changed.
    montrerDansGrille(0, true);
    return true;
}

void Ph_Libre::G1_Change(int col, int ligne)
{
    if (m_remplissage || ligne < 1)
        return;
    // Every rewrite below happens with m_remplissage raised, so writing the normalised text does
    // not call this handler again.
    SuspensionAffichage suspension(*G1);
    m_remplissage = true;
    QString t = SansBlancsAutour(TexteUtile(G1->texte(col, ligne)));
    if (col == ColNumero) {
        // An emptied number is drawn in the background colour, as InscrG1 does for a number below
        // 1.
        G1->definirCouleurTexte(Plage::cellule(col, ligne), t.isEmpty() ? G1->couleurFond(col, ligne) : Noir);
    } else if (colonneOrigine(col) && !t.isEmpty()) {
        t = NormaliserOrigine(t);
    } else if (col == ColPlaces) {
        GenrePlaces genre = GenrePlaces::Inchange;
        t = NormaliserPlaces(t, genre);
        if (genre != GenrePlaces::Inchange) {
            G1->definirTexte(col, ligne, t);
            colorerPlaces(ligne);
            G1->definirHauteurLigne(ligne, 300);
        }
    }
    // A source cell keeps its list choice as it is; every other cell gets its trimmed or
    // normalised text.
    if (!colonneSource(col))
        G1->definirTexte(col, ligne, t);
    MatchsModifies = true;
    m_remplissage = false;
}

void Ph_Libre::G1_KeyDown(int& code, int)
{
    if (code != Touche::Suppr || G1->enEdition())
        return;
    code = 0;
    const int c = G1->colonneActive();
    const int r = G1->ligneActive();
    // Delete outside editing empties the text and tag of one cell, except in the source columns
    // and the hidden record column.
    if (c >= 1 && r >= 1 && !colonneSource(c) && c != ColEnregistrement) {
        G1->ecrireBloc(Plage::cellule(c, r), QString(), effacement());
        MatchsModifies = true;
    }
}

void Ph_Libre::InscrEQ(int, int ligne)
{
    if (ligne < 1 || ligne > G1->nombreLignes())
        return;
    Lbn[0]->hide();
    QString a = SansBlancsAutour(G1->tag(ColOrigineA, ligne));
    QString b = SansBlancsAutour(G1->tag(ColOrigineB, ligne));
    if (a.isEmpty())
        a = QStringLiteral("???");
    if (b.isEmpty())
        b = QStringLiteral("???");
    if (a == QStringLiteral("???") && b == QStringLiteral("???"))
        return;
    Lbn[0]->setText(a + QStringLiteral("  -  ") + b);
    Lbn[0]->show();
}

void Ph_Libre::inverserMatchs()
{
    // Flips between 2 and 1, and any other value becomes 2. So the first click, from 0, sorts by
    // record number in descending order. The rows are saved in their new order, hence the mark.
    SensTriMatchs = SensTriMatchs == 2 ? 1 : 2;
    G1->trier(Plage::tout(), {CleTri{ColEnregistrement, SensTriMatchs == 1}});
    MatchsModifies = true;
}

void Ph_Libre::G1_RightClick(int col, int ligne)
{
    if (col != ColPlaces || ligne < 1)
        return;
    G1->definirCelluleActive(col, ligne);
    // The panel is centred on the cursor horizontally and placed 10 pixels above it, in dialog
    // coordinates.
    CadP->move(mapFromGlobal(QCursor::pos()) - QPoint(CadP->width() / 2, 10));
    CadP->show();
    CadP->raise();
}

void Ph_Libre::LPl_Click()
{
    const int r = G1->ligneActive();
    if (!LPl->currentItem() || r < 1)
        return;
    m_remplissage = true;
    // The chosen pair is written while m_remplissage is raised, so G1_Change does not normalise it
    // again; the colour and height are set here instead.
    G1->definirTexte(ColPlaces, r, LPl->currentItem()->text());
    m_remplissage = false;
    colorerPlaces(r);
    G1->definirHauteurLigne(r, 300);
    MatchsModifies = true;
}

void Ph_Libre::ajusterG1()
{
    // Fits the visible rows of G1 to the height of the match area, which changes with the lists
    // and the window.
    AjusterLignesVisibles(*G1, G1->enTwips(cad->height()), 300, 0);
}

// ---- Dragging --------------------------------------------------------------------------------------

void Ph_Libre::commencerGlissement(QWidget* source)
{
    // Disarmed before the drag starts, so a second move does not start another drag.
    // LancerGlisser, when set, replaces the default drag.
    m_glissementPret = nullptr;
    if (LancerGlisser)
        LancerGlisser(source);
    else
        Glisser(source, IconeDeGlissement(source).pixmap());
}

void Ph_Libre::G1_MouseDown(int bouton, int shift, const QPoint& pos)
{
    const QPoint cellule = G1->celluleSous(pos);
    // The cell pressed is kept in LigneGlissee and ColonneGlissee, which G1_DragOver and
    // G1_DragDrop compare with the cell under the drop.
    LigneGlissee = cellule.y();
    ColonneGlissee = cellule.x();
    InscrEQ(ColonneGlissee, LigneGlissee);
    m_glissementPret = nullptr;
    // Only a left press arms a drag, and only inside the rows and in a column up to ColOrigineB
    // other than the sources.
    if (bouton != 1 || LigneGlissee < 1 || ColonneGlissee < 1 || colonneSource(ColonneGlissee)
        || ColonneGlissee > ColOrigineB || LigneGlissee > G1->nombreLignes())
        return;
    TexteGlisse = G1->texte(ColonneGlissee, LigneGlissee);
    ChargerImage(G1, QStringLiteral("drop.ico"), 0, GenreImage::DragIcon);
    // Ctrl held at the press makes the drop move the whole match rather than swap two cells.
    GlisserAvecCtrl = shift == Touche::Ctrl;
    m_glissementPret = G1;
    m_pressionGlisser = pos;
}

void Ph_Libre::G1_MouseMove(int bouton, const QPoint& pos)
{
    const QPoint cellule = G1->celluleSous(pos);
    const int c = cellule.x();
    const int r = cellule.y();
    // The hand cursor marks the source columns, which open a list rather than drag.
    G1->viewport()->setCursor(colonneSource(c) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QString tag = r >= 1 && r <= G1->nombreLignes() && c >= 1 ? SansBlancsAutour(G1->tag(c, r)) : QString();
    Lbn[1]->setVisible(!tag.isEmpty());
    if (!tag.isEmpty() && colonneOrigine(c) && !G1->texte(c, r).isEmpty())
        Lbn[1]->setText(QStringLiteral("  ") + tag + QStringLiteral("  "));
    if (m_glissementPret == G1 && (bouton & 1)
        && (pos - m_pressionGlisser).manhattanLength() >= QApplication::startDragDistance())
        commencerGlissement(G1);
}

// A right click toggles the list's "large" property: font 14 when it becomes wide, 10 when it
// becomes narrow. The other list is shown only when this one becomes narrow and Chk does not hide
// the lists.
void Ph_Libre::Lcl_MouseDown(int index, int bouton)
{
    if (bouton == 2) {
        // The right button widens or narrows the list; the other follows.
        QListWidget* l = Lcl[index];
        const bool large = l->property("large").toBool();
        l->setProperty("large", !large);
        QFont f = l->font();
        f.setPointSize(large ? 10 : 14);
        l->setFont(f);
        colonnerListe(*l);
        Lcl[1 - index]->setVisible(large && !Chk->isChecked());
        l->raise();
        return;
    }
    if (!Lcl[index]->currentItem())
        return;
    // A left press arms a drag only when an item is selected, since the drop writes that item's
    // text.
    ChargerImage(Lcl[index], QStringLiteral("drop.ico"), 0, GenreImage::DragIcon);
    m_glissementPret = Lcl[index];
}

// An origin list shares its width among its columns, four when narrow,
// five when wide, so that each column reads apart from the next.
void Ph_Libre::colonnerListe(QListWidget& l)
{
    const int colonnes = l.property("large").toBool() ? 5 : 4;
    // max(1) keeps the cell width positive when the viewport is narrower than the column count;
    // each row is the font height plus 2.
    l.setGridSize(QSize(std::max(1, l.viewport()->width() / colonnes), l.fontMetrics().height() + 2));
}

void Ph_Libre::G1_DragOver(QWidget* source, const QPoint& pos)
{
    const QPoint cellule = G1->celluleSous(pos);
    const int c = cellule.x();
    const int r = cellule.y();
    const bool liste = source == Lcl[0] || source == Lcl[1];
    // A drop is refused outside the rows, on a source column or beyond ColOrigineB. From a list,
    // it must land on an origin column. From G1, an origin must go onto an origin, and a number or
    // places cell only onto its own column.
    bool interdit = c < 1 || r < 1 || r > G1->nombreLignes() || colonneSource(c) || c > ColOrigineB;
    if (!interdit && liste && !colonneOrigine(c))
        interdit = true;
    if (!interdit && source == G1 && colonneOrigine(ColonneGlissee) && !colonneOrigine(c))
        interdit = true;
    if (!interdit && source == G1 && ColonneGlissee <= ColPlaces && c != ColonneGlissee)
        interdit = true;
    if (source)
        IconeGlisser(source, interdit ? 0 : 1);
    if (interdit)
        return;
    // The active cell marks the target that G1_DragDrop reads. A number or places drag keeps its
    // own column, so only the row follows the mouse.
    G1->definirCelluleActive(source == G1 && ColonneGlissee <= ColPlaces ? ColonneGlissee : c, r);
}

void Ph_Libre::G1_DragDrop(QWidget* source)
{
    // The target is the active cell that G1_DragOver set.
    const int c = G1->colonneActive();
    const int r = G1->ligneActive();
    if (r < 1 || c < 1 || colonneSource(c))
        return;
    SuspensionAffichage suspension(*G1);
    m_remplissage = true;
    // A drag from G1 dropped back on its own cell changes nothing and leaves MatchsModifies as it
    // was.
    if (c != ColonneGlissee || r != LigneGlissee || source != G1)
        MatchsModifies = true;
    if (source == Lcl[0] || source == Lcl[1]) {
        auto* l = static_cast<QListWidget*>(source);
        // Only the text changes; the cell's tag stays as it was.
        if (l->currentItem() && colonneOrigine(c))
            G1->definirTexte(c, r, l->currentItem()->text());
    } else if (source == G1 && !GlisserAvecCtrl) {
        // Without Ctrl the two cells swap texts, and their tags stay in place.
        G1->definirTexte(ColonneGlissee, LigneGlissee, G1->texte(c, r));
        G1->definirTexte(c, r, TexteGlisse);
    } else if (source == G1 && r != LigneGlissee) {
        // Ctrl: the whole match moves to the row dropped on, the rows
        // between moving up or down by one.
        const int de = LigneGlissee;
        const int n = G1->nombreColonnes();
        QStringList textes, tags;
        for (int k = 1; k <= n; ++k) {
            textes << G1->texte(k, de);
            tags << G1->tag(k, de);
        }
        const QStringList listes = G1->format(ColSourceA, de).liste.value_or(QStringList());
        G1->supprimerLignes(de, 1);
        G1->insererLignes(r, 1);
        for (int k = 1; k <= n; ++k) {
            G1->definirTexte(k, r, textes[k - 1]);
            G1->definirTag(k, r, tags[k - 1]);
        }
        G1->definirListe(Plage::cellule(ColSourceA, r), listes);
        G1->definirListe(Plage::cellule(ColSourceB, r), listes);
        G1->definirTexte(ColSourceA, r, textes[ColSourceA - 1]);
        G1->definirTexte(ColSourceB, r, textes[ColSourceB - 1]);
    }
    // Moves and swaps can carry places texts between rows, so every row is recoloured.
    for (int k = 1; k <= G1->nombreLignes(); ++k)
        colorerPlaces(k);
    G1->definirHauteurLigne(-1, 300);
    m_remplissage = false;
    G1->setFocus();
}

// ---- The commands ----------------------------------------------------------------------------------

void Ph_Libre::Bt_Click(int Index)
{
    switch (Index) {
    case 0: {
        // Adds a row numbered after the last, with its name being edited. G1 is emptied and hidden
        // because the new phase has no matches yet.
        ++GroupeLibre;
        const int r = G2->nombreLignes() + 1;
        m_remplissage = true;
        G2->definirNombreLignes(r);
        G2->definirTexte(1, r, QString::number(r));
        G2->definirHauteurLigne(r, 450);
        m_remplissage = false;
        G2->definirCelluleActive(2, r);
        G2->setFocus();
        couleur(true);
        G2->definirModeEdition(true);
        G1->definirNombreLignes(0);
        cad->hide();
        bt[2]->setEnabled(true);
        AjusterLignesVisibles(*G2, G2->enTwips(height()), 400, 0);
        break;
    }
    case 1:
        EtapePhases([&] { PuterG2(); });
        bt[1]->setEnabled(false);
        break;
    case 2: {
        // Rereads the phases from disk, dropping what was typed, and loads the phase of row 1.
        bt[2]->setEnabled(false);
        EtapePhases([&] { InscrG2(); });
        couleur(false);
        if (G2->nombreLignes() > 0) {
            G2->definirCelluleActive(1, 1);
            bool annuler = false;
            G2_LeaveCell(1, 1, 1, 1, annuler);
        }
        break;
    }
    case 3: {
        QWidget* liste = findChild<QWidget*>(QStringLiteral("listePhases"));
        // Relies on the name construire gave the phase list's container.
        liste->setVisible(!liste->isVisible());
        break;
    }
    case 4: supprimerDernierePhase(); break;
    case 5: actualiser(); break;
    case 6: AfficherAide(this, AidePhasesLibres); break;
    case 7: {
        // The match disappears from the file at the next save; a phase
        // keeps one match at least.
        const int r = G1->ligneActive();
        int visibles = 0;
        for (int k = 1; k <= G1->nombreLignes(); ++k)
            visibles += G1->ligneMasquee(k) ? 0 : 1;
        if (r >= 1 && r <= G1->nombreLignes() && visibles > 1) {
            MatchsModifies = true;
            G1->masquerLigne(r, true);
        }
        break;
    }
    // Rereads the matches of the phase, dropping the edits; InscrG1 clears MatchsModifies.
    case 8: EtapePhases([&] { InscrG1(); }); break;
    default: break;
    }
}

void Ph_Libre::actualiser()
{
    // No phase chosen: the update says so.
    if (G1->enEdition())
        G1->quitterEdition(true);
    bool ecrit = false;
    // Updates the phase from the matches shown, with the Canevas option taken from ChkR. On
    // success, the match grid shows the phase and G1 is read again.
    EtapePhases([&] { ecrit = ActualiserPhaseLibre(PhaseCourante, matchsAffiches(), ChkR->isChecked()); });
    if (!ecrit)
        return;
    MatchsModifies = false;
    montrerDansGrille(NbGroupes + PhaseCourante, false);
    EtapePhases([&] { InscrG1(); });
}

void Ph_Libre::supprimerDernierePhase()
{
    QWidget* grille = EcranExistant(QStringLiteral("jx"));
    auto* lm = grille ? grille->findChild<QListWidget*>(QStringLiteral("lm")) : nullptr;
    const int n = G2->nombreLignes();
    // Needs the match grid open with at least one phase and a row in G2.
    if (!lm || lm->count() == 0 || n < 1)
        return;
    const QString t = TexteUtile(G2->texte(2, n)).toUpper();
    // The last row's name must equal the last entry of the match grid's list, ignoring case;
    // otherwise nothing is deleted.
    if (t != TexteUtile(lm->item(lm->count() - 1)->text()).toUpper())
        return;
    // The match grid deletes its last phase as for the Delete key on its
    // list, with its own checks, messages and confirmation.
    lm->setCurrentRow(lm->count() - 1);
    QKeyEvent suppr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(lm, &suppr);
    // G2 is read again whether the deletion was confirmed or refused, and the last row that
    // remains is loaded.
    EtapePhases([&] { InscrG2(); });
    if (G2->nombreLignes() > 0) {
        const int r = G2->nombreLignes();
        G2->definirCelluleActive(1, r);
        bool annuler = false;
        G2_LeaveCell(1, r, 1, r, annuler);
        G2->setFocus();
    } else {
        cad->hide();
    }
}

void Ph_Libre::montrerDansGrille(int phase, bool remplir)
{
    // The match grid, when it is there, shows the phase through its list
    // (item data = phase number), as a click on it does.
    QWidget* grille = EcranExistant(QStringLiteral("jx"));
    auto* lm = grille ? grille->findChild<QListWidget*>(QStringLiteral("lm")) : nullptr;
    if (!lm)
        return;
    if (remplir)
        QMetaObject::invokeMethod(grille, "RemplLm");
    // A phase below 1 only refills the list.
    if (phase < 1)
        return;
    for (int i = 0; i < lm->count(); ++i) {
        if (lm->item(i)->data(Qt::UserRole).toInt() == phase) {
            // Shown again even when it is the entry selected: its teams may
            // have changed.
            QMetaObject::invokeMethod(grille, "montrerPhase", Q_ARG(int, phase));
            break;
        }
    }
}

// ---- Keys, layout, closing -------------------------------------------------------------------------

void Ph_Libre::keyPressEvent(QKeyEvent* e)
{
    // Escape closes only the places panel; without this, QDialog would reject and close the
    // window.
    if (e->key() == Qt::Key_Escape) {
        CadP->hide();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Ph_Libre::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The phase list can be toggled only while the window is neither minimized nor maximized.
    bt[3]->setEnabled(!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
    AjusterLignesVisibles(*G2, G2->enTwips(height()), 400, 0);
    ajusterG1();
    PeindreDegrade(this, 255, 255, 195, 195, 200, 200, 30, 1, 1);
}

void Ph_Libre::done(int r)
{
    // The cell still being edited is committed first, so its value is part of the unsaved changes
    // asked about.
    if (G1->enEdition())
        G1->quitterEdition(true);
    const QPointer<Ph_Libre> moi(this);
    if (!ProposerEnregistrementPhase()) {
        // Closed with the window under it; or the changes could not be
        // saved: the window stays with them, unless the user leaves them.
        if (!moi || !FermerSansEnregistrer(QStringLiteral("Les matchs de la phase n'ont pas été enregistrés.")))
            return;
        if (!moi)
            return;
        MatchsModifies = false;
    }
    // The match grid shows the phase shown here.
    if (PhaseCourante >= 1 && PhaseLibreExiste(PhaseCourante))
        GroupeCourant = NbGroupes + PhaseCourante;
    QDialog::done(r);
}

void AfficherPhasesLibres(QWidget* appelant)
{
    ExecuterModal(new Ph_Libre(appelant));
}
