/*
 * The "Palmarès" dialog: a podium board in grid G1 with a title row, rubric title rows and place
 * rows, filled by hand by dragging team or player names from two lists onto free cells, or filled
 * automatically from rankings computed by the engine. The constructor only builds and wires the
 * widgets; Form_Load must run next, since it takes hold of the current phase (given back in done),
 * writes the designed board as the default file, loads the competition's saved board and fills the
 * team list. Modifie records unsaved edits, set by cell changes, drops, erasures and automatic
 * fills, and done offers to save them. Every toolbar button, including the help button of the
 * scores panel, goes through bt_Click by its index.
 */
#include "reports/Palma.h"

#include "core/Aide.h"
#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Effectifs.h"
#include "engine/Recherches.h"
#include "platform/CouleursExAequo.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"
#include "reports/PanneauxPalmares.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragMoveEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Help topics opened by button 6, by button 11 of the scores panel and by the lock banner;
// PrefPalmares is the preference number handed to printing and to the grid shortcuts.
constexpr int AidePalmares = 41;
constexpr int AideScores = 97;
constexpr int AideVerrou = 200;
constexpr int PrefPalmares = 12;
// Ex-aequo colour used until the general option is read, and when it holds no value.
constexpr qint32 CouleurExAequoDefaut = 0xEFF5ED;
constexpr qint32 Blanc = CouleurRVB(255, 255, 255);
constexpr qint32 VertTitres = CouleurRVB(224, 236, 217);
// Tag that marks a cell as taking no drop; celluleNon tests it.
const QString Non = QStringLiteral("non");
// The saved board lives in the competition's folder, the default board in the program's folder.
const QString NomPodium = QStringLiteral("Podium.SS7");
const QString NomPodiumDefaut = QStringLiteral("PodiumDef.SS7");
const QString RubriqueNonServie = QStringLiteral("Rubrique non servie");

QString cheminPodium()
{
    return CheminDansCompetition(NomPodium);
}

QString cheminPodiumDefaut()
{
    return CheminDansProgramme(NomPodiumDefaut);
}

} // namespace

Palma::Palma(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Palma"));
    setWindowTitle(QStringLiteral("Palmarès"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    construire();
    brancher();
}

void Palma::Form_Load()
{
    // m_phase holds the phase current at opening until done resets it; GroupeInitial keeps that
    // phase's group.
    m_phase.emplace();
    GroupeInitial = m_phase->groupe();
    ChargerImage(LbCoul, QStringLiteral("Doigtleve.ico"), 0, GenreImage::MouseIcon);
    // The default is set first, so it stands when reading the option does not complete.
    CouleurExAequo = CouleurExAequoDefaut;
    Etape([this] { CouleurExAequo = LireOptionGenerale(ParametresGeneraux::CouleurExAequoPalma, CouleurExAequoDefaut); });
    ColorerPastille(LbCoul, CouleurExAequo);
    TexteNonServi = RubriqueNonServie;

    // The board as designed is the default board of every competition.
    Etape([this] { G1->enregistrer(cheminPodiumDefaut()); });
    // A saved board of the competition replaces the designed one; a failed load is reported and
    // the designed board stays.
    if (FichierExiste(cheminPodium()))
        EtapeSignalee(QStringLiteral("Le palmarès enregistré n'a pas pu être chargé."), [this] { G1->charger(cheminPodium()); });
    ecrireTitre();
    // Whatever the load and the title wrote, the board starts as unchanged.
    Modifie = false;

    // Every team, group after group.
    m_remplissage = true;
    Etape([this] {
        for (const EquipeDesGroupes& e : EquipesDesGroupes())
            l[0]->addItem(e.nom);
    });
    m_remplissage = false;
    // The row chosen is the one whose text, trimmed, equals the current team name; without a match
    // it is the first row, and on an empty list no row is set. For example, with rows "A" and "B"
    // and a current name " B ", row 1 is chosen.
    int choisie = l[0]->count() > 0 ? 0 : -1;
    for (int i = 0; i < l[0]->count(); ++i) {
        if (TexteUtile(l[0]->item(i)->text()) == SansBlancsAutour(NomEquipeCourante)) {
            choisie = i;
            break;
        }
    }
    if (choisie >= 0)
        l[0]->setCurrentRow(choisie);   // runs the list's click
}

Palma::~Palma() = default;

void Palma::construire()
{
    auto* principal = new QVBoxLayout(this);
    auto* barre = new QHBoxLayout;
    struct Def { const char* texte; const char* bulle; QStyle::StandardPixmap icone; };
    // Buttons marked SP_CustomBase show text only and get no icon.
    const Def defs[11] = {
        {"", " Enregistrer  ", QStyle::SP_DialogSaveButton},
        {"", " Affiche la dernière grille enregistrée  ", QStyle::SP_BrowserReload},
        {"", " Imprimer  ", QStyle::SP_FileIcon},
        {"", " Exporter la grille au format WEB ou Excel  ", QStyle::SP_DriveFDIcon},
        {"", " Supprimer la ou les  ligne(s) sélectionnée(s)  ", QStyle::SP_DialogDiscardButton},
        {"Equipes/Joueurs", "Inscription par \"Glisser-Déposer\"", QStyle::SP_CustomBase},
        {"", " Aide  ", QStyle::SP_DialogHelpButton},
        {"", " Afficher la grille par défaut  ", QStyle::SP_FileDialogNewFolder},
        {"Inscription Automatique", "Inscription automatique des informations déterminées par ailleurs ",
         QStyle::SP_CustomBase},
        {"", " Joueurs - Autres classements divers  ", QStyle::SP_FileDialogListView},
        {"", " Supprimer cette grille et afficher la grille par défaut  ", QStyle::SP_TrashIcon},
    };
    for (int i = 0; i < 11; ++i) {
        bt[i] = new QPushButton(QString::fromUtf8(defs[i].texte), this);
        if (defs[i].icone != QStyle::SP_CustomBase)
            bt[i]->setIcon(IconeStandard(defs[i].icone));
        bt[i]->setToolTip(QString::fromUtf8(defs[i].bulle));
    }
    // The toolbar order differs from the indices; the indices stay the numbers bt_Click switches
    // on.
    for (int i : {0, 1, 7, 10, 4, 2, 3, 5, 8, 9, 6})
        barre->addWidget(bt[i]);
    xpButton1 = new QPushButton(QStringLiteral("Scores"), this);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton1->setToolTip(QStringLiteral(" Mode d'affichage des rubriques \"Meilleures attaques\" et \"Meilleures défenses\"  "));
    barre->addWidget(xpButton1);
    Chk = new QCheckBox(RubriqueNonServie, this);
    Chk->setObjectName(QStringLiteral("Chk"));
    Chk->setChecked(true);
    Chk->setToolTip(QStringLiteral(" Lors de l'appui sur le bouton \"Automatique\", affiche ou masque  le message \"Rubrique non servie\"  "));
    barre->addWidget(Chk);
    LbCoul = new QLabel(this);
    LbCoul->setObjectName(QStringLiteral("LbCoul"));
    LbCoul->setFixedSize(28, 20);
    LbCoul->setToolTip(QStringLiteral(" Couleur des ex-aequo,  Cliquez pour modifier  "));
    barre->addWidget(LbCoul);
    barre->addStretch(1);
    Bloq = CreerBandeauVerrou(this);
    barre->addWidget(Bloq);
    principal->addLayout(barre);

    auto* milieu = new QHBoxLayout;
    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->setAcceptDrops(true);
    // The viewport's DragMove events go through eventFilter, which refuses drops over locked
    // cells.
    G1->viewport()->installEventFilter(this);
    milieu->addWidget(G1, 1);

    // The drag sources.
    cad = new QGroupBox(QStringLiteral("Equipes/Joueurs"), this);
    cad->setObjectName(QStringLiteral("cad"));
    auto* vc = new QVBoxLayout(cad);
    for (int i = 0; i < 2; ++i) {
        Label2[i] = new QLabel(i == 0 ? QStringLiteral("Equipes") : QStringLiteral("Joueurs"), cad);
        l[i] = new QListWidget(cad);
        l[i]->setObjectName(QStringLiteral("l%1").arg(i));
        l[i]->setProperty("tag", QStringLiteral("L%1").arg(i));
        // Mouse events on each list's viewport go through eventFilter, which starts the drags.
        l[i]->viewport()->installEventFilter(this);
        ChargerImage(l[i], QStringLiteral("drop.ico"), 0, GenreImage::DragIcon);
        vc->addWidget(Label2[i]);
        vc->addWidget(l[i], 1);
    }
    BtClose = new QPushButton(IconeStandard(QStyle::SP_DialogCloseButton), QString(), cad);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    BtClose->setToolTip(QStringLiteral(" Fermer "));
    vc->addWidget(BtClose);
    cad->hide();
    milieu->addWidget(cad);

    // The score options of the attack and defence rubrics.
    const PanneauScores scores = CreerPanneauScores(this);
    Cad2 = scores.Cad2;
    Op = scores.Op;
    ChkN = scores.ChkN;
    // The help button of the scores panel becomes button 11, so the naming loop below and brancher
    // cover twelve buttons.
    bt[11] = scores.aide;
    xpButton2 = scores.xpButton2;
    milieu->addWidget(Cad2, 0, Qt::AlignTop);
    principal->addLayout(milieu, 1);

    for (int i = 0; i < 12; ++i) {
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        bt[i]->setAutoDefault(false);
    }

    // Att is the waiting frame shown while the rankings are computed; resizeEvent keeps it
    // centred.
    Att = CreerAttente(this, QStringLiteral("Mise à jour du palmarès en cours......."), Label1);

    grilleDefaut();
    resize(G1->enPixels(12500), G1->enPixels(8200));
}

// The board as designed: title, rubric titles, places; titles and places
// take no drop.
void Palma::grilleDefaut()
{
    // Drawing of G1 stays off until this function returns.
    SuspensionAffichage suspension(*G1);
    G1->definirNombreLignesEntete(0);
    G1->definirNombreColonnesEntete(0);
    G1->afficherEntetesColonnes(false);
    G1->afficherEntetesLignes(false);
    G1->definirNombreColonnes(Podium::Colonnes);
    G1->definirNombreLignes(Podium::Lignes);
    G1->definirLargeurColonne(1, 700);
    for (int c = 2; c <= Podium::Colonnes; ++c)
        G1->definirLargeurColonne(c, 3400);
    G1->definirHauteurLigne(-1, 600);
    G1->definirHauteurLigne(1, 500);
    G1->definirHauteurLigne(2, 150);

    FormatCellule resultat;
    resultat.police = QStringLiteral("Arial");
    resultat.taille = 9;
    resultat.multiligne = true;
    resultat.alignement = AlignementH::Centre;
    resultat.alignementV = AlignementV::Centre;
    resultat.couleurFond = Blanc;
    G1->appliquerFormat(Plage::tout(), resultat);

    // The title spans every column of row 1.
    G1->ajouterFusion(1, 1, Podium::Colonnes, 1);
    G1->definirPolice(Plage::cellule(1, 1), QStringLiteral("Arial"), 14);
    G1->definirGras(Plage::cellule(1, 1), true);
    // Each rubric title row is green and bold, with each column's rubric title from column 2 on.
    for (int r : Podium::LignesTitres) {
        G1->definirHauteurLigne(r, 400);
        G1->definirCouleurFond(Plage::bloc(1, r, Podium::Colonnes, r), VertTitres);
        G1->definirGras(Plage::bloc(1, r, Podium::Colonnes, r), true);
        for (int c = 2; c <= Podium::Colonnes; ++c)
            G1->definirTexte(c, r, TitreRubriquePodium(r, c));
    }
    // The nine place rows are numbered 1, 2, 3 three times over: k = 4 gives place 2.
    for (int k = 0; k < 9; ++k)
        G1->definirTexte(1, Podium::LignesPlaces[k], QString::number(k % 3 + 1));
    G1->definirGras(Plage::colonne(1), true);
    G1->definirCouleurFond(Plage::colonne(1), VertTitres);

    // Rows 1 to 3, rows 7 and 11, and column 1 are tagged and locked; every other cell is unlocked
    // and untagged, so it takes drops and typing.
    for (int r = 1; r <= Podium::Lignes; ++r) {
        for (int c = 1; c <= Podium::Colonnes; ++c) {
            const bool non = r <= 3 || r == 7 || r == 11 || c == 1;
            if (non)
                G1->definirTag(c, r, Non);
            G1->definirVerrouille(Plage::cellule(c, r), non);
        }
    }
}

void Palma::brancher()
{
    for (int i = 0; i < 12; ++i)
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    // Printing, export and the other rankings are enabled only when their screens are installed.
    bt[2]->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    bt[3]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    bt[9]->setEnabled(EcranInstalle(QStringLiteral("classbut")));
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, AideVerrou); });
    connect(xpButton1, &QPushButton::clicked, this, [this] {
        Cad2->setVisible(!Cad2->isVisible());
        Cad2->raise();
    });
    connect(BtClose, &QPushButton::clicked, cad, &QWidget::hide);
    connect(Chk, &QCheckBox::clicked, this, [this] { Chk_Click(); });
    for (QRadioButton* o : Op)
        connect(o, &QRadioButton::clicked, this, [this] { PalmaBut(); });
    connect(ChkN, &QCheckBox::clicked, this, [this] { ChkN_MouseUp(); });
    connect(l[0], &QListWidget::currentRowChanged, this, [this] {
        if (!m_remplissage)
            l_Click();
    });
    LbCoul->installEventFilter(this);

    connect(G1, &Grille::celluleModifiee, this, [this](int, int) { Modifie = true; });
    connect(G1, &Grille::glisserAuDessus, this, [this](QWidget*, const QPoint& pos, int etat) {
        if (etat != 1)
            G1_DragOver(pos);
    });
    connect(G1, &Grille::deposer, this, [this](QWidget* source, const QPoint& pos) { G1_DragDrop(source, pos); });
    // Ctrl+Shift keys go to the grid shortcuts with the palmarès print preference; setting code to
    // 0 keeps the grid from handling the key itself.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *G1, PrefPalmares);
            code = 0;
        } else if (code == Touche::Suppr && !G1->enEdition()) {
            // The titles and places (locked) stay, and what is hidden.
            EcritureBloc e;
            e.tags = true;
            G1->effacerTextesSelection(e);
            Modifie = true;
            code = 0;
        }
    });
}

void Palma::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Activation: the lock banner shows exactly while the competition is locked.
    Bloq->setVisible(CompetitionVerrouillee);
}

void Palma::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Keeps the waiting frame in the middle of the window.
    Att->move((width() - Att->width()) / 2, (height() - Att->height()) / 2);
}

bool Palma::celluleNon(int col, int ligne) const
{
    // A position outside the cells, with a column or row below 1, counts like a tagged cell and
    // takes no drop.
    return col < 1 || ligne < 1 || G1->tag(col, ligne) == Non;
}

void Palma::ecrireTitre()
{
    // The title goes into the merged cell of row 1.
    G1->definirTexte(1, 1, TitrePodium(NomCompetition));
}

void Palma::chargerDefaut()
{
    EtapeSignalee(QStringLiteral("La grille par défaut n'a pas pu être chargée."),
                  [this] { G1->charger(cheminPodiumDefaut()); });
    // The title is written after the load so the board names the current competition.
    ecrireTitre();
}

void Palma::enregistrer()
{
    EtapeSignalee(QStringLiteral("Le palmarès n'a pas pu être enregistré."), [this] {
        G1->enregistrer(cheminPodium());
        // Modifie is cleared only inside the step, after the write has been asked for.
        Modifie = false;
    });
}

// ---- The automatic fill --------------------------------------------------------------------

void Palma::appliquer(const TablePodium& t)
{
    // Only the place rows of columns 2 onward are written; a cell the table leaves unfilled keeps
    // its text, and an ex-aequo cell is made active and coloured.
    for (int c = 2; c <= Podium::Colonnes; ++c) {
        for (int r : Podium::LignesPlaces) {
            const CellulePodium& cel = t.cellule(c, r);
            if (cel.remplie)
                G1->definirTexte(c, r, cel.texte);
            if (cel.exAequo) {
                G1->definirCelluleActive(c, r);
                G1->definirCouleurFond(Plage::cellule(c, r), CouleurExAequo);
            }
        }
    }
}

void Palma::autom()
{
    // The message boxes below run while the dialog is open; the guard detects that the dialog has
    // been deleted meanwhile and stops.
    const QPointer<Palma> moi(this);
    if (CompetitionVerrouillee)
        MsgBox(QStringLiteral("Le processus va être réalisé mais le résultat ne pourra pas être sauvegardé sans "
                              "confirmation. (Compétition verrouillée)"),
               Icone::Exclamation, Boutons::Ok, TitreProgramme, 0, AideVerrou);
    Etape([] { CompterGroupes(); });
    // With no more phases than groups no final phase exists; the fill still runs, after the
    // warning.
    if (NbPhases <= NbGroupes)
        MsgBox(QStringLiteral("Des éléments pourront être déterminés mais le classement final de la compétition ne "
                              "pourra pas être affiché en raison de l'absence d'une ou plusieurs phases finales."),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    if (!moi)
        return;
    // All nine place rows go back to white before the fill, clearing ex-aequo colours of an
    // earlier fill.
    Blanchir(0);
    // When the waiting frame cannot be shown nothing is filled and Modifie is left as it was.
    if (!remplir(RemplirPodium))
        return;
    Modifie = true;
    Att->hide();
}

void Palma::PalmaBut()
{
    // Only the first three place rows are whitened before this fill.
    Blanchir(1);
    if (remplir(RubriquesButsPodium))
        Att->hide();
}

// The rankings computed behind the waiting frame, the board's redrawing off,
// and their cells written.
bool Palma::remplir(TablePodium (*calcul)(const OptionsPodium&))
{
    // The caller hides the waiting frame; it stays up when the computation is not reached.
    if (!MontrerAttente(Att))
        return false;
    SuspensionAffichage suspension(*G1);
    OptionsPodium o;
    o.modeScores = ModeScores(Op);
    o.nulsSeulement = ChkN->isChecked();
    o.texteNonServi = TexteNonServi;
    TablePodium t;
    // BatchClassements is set only for the duration of the computation and cleared right after it.
    BatchClassements = true;
    Etape([&] { t = calcul(o); });
    BatchClassements = false;
    // The cells and title are written while drawing is still off; drawing resumes when the
    // function returns.
    appliquer(t);
    ecrireTitre();
    return true;
}

void Palma::Blanchir(int Partiel)
{
    // Partiel 0 whitens the nine place rows, any other value the first three; column 1 keeps its
    // green.
    const int n = Partiel == 0 ? 9 : 3;
    for (int k = 0; k < n; ++k)
        G1->definirCouleurFond(Plage::bloc(2, Podium::LignesPlaces[k], Podium::Colonnes, Podium::LignesPlaces[k]), Blanc);
}

void Palma::Vainqueur2Matchs(int phase)
{
    // Slot 0 is left empty; slots 1 and 2 take the winner and the other team of the two-leg tie.
    ResultatConfrontation = {QString(), QString(), QString()};
    const Confrontation c = ::Vainqueur2Matchs(phase);
    ResultatConfrontation[1] = c.vainqueur;
    ResultatConfrontation[2] = c.autre;
}

// ---- Buttons and options ---------------------------------------------------------------------

void Palma::bt_Click(int Index)
{
    switch (Index) {
    case 0:
        // Saving happens only when AutoriserModification allows it.
        if (AutoriserModification())
            enregistrer();
        break;
    case 1:
        // Reloading the saved board drops unsaved changes without asking, and counts as unchanged.
        if (FichierExiste(cheminPodium())) {
            EtapeSignalee(QStringLiteral("Le palmarès enregistré n'a pas pu être chargé."), [this] {
                G1->charger(cheminPodium());
                ecrireTitre();
                Modifie = false;
            });
        } else {
            MsgBox(QStringLiteral("Aucune grille sauvegardée n'a été trouvée.") + CRLF + CRLF
                       + QStringLiteral("Vous devez utiliser le bouton situé juste à coté sur la droite") + CRLF
                       + QStringLiteral("(Icône Balai) pour afficher la grille (vide) par défaut."),
                   Icone::Information, Boutons::Ok, TitreProgramme);
        }
        break;
    case 2:
        // The printing screen reads the titles, footer, grid and preference from these shared
        // values, so they are set before it opens.
        TitreImpression1 = QStringLiteral("Podiums divers");
        TitreImpression2.clear();
        PiedImpression.clear();
        GrilleCourante = G1;
        NumPrefImpression = PrefPalmares;
        OuvrirEcran(QStringLiteral("Imprit2"), this);
        break;
    case 3:
        G1->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    case 4: {
        // Without a block selection the active cell's row alone is deleted. The first row is
        // clamped to 1, and a block end below 1 means one row.
        const Plage p = G1->blocSelectionne().value_or(Plage::cellule(G1->colonneActive(), G1->ligneActive()));
        const int premiere = std::max(1, p.ligne1);
        const int derniere = p.ligne2 < 1 ? premiere : p.ligne2;
        // Rows go from the last to the first so the rows still to delete keep their numbers: a
        // block of rows 5 to 7 deletes 7, 6, then 5. The row count drops by one after each
        // deletion, and the loop stops on an empty grid.
        for (int r = derniere; r >= premiere && G1->nombreLignes() > 0; --r) {
            G1->definirCelluleActive(std::max(1, G1->colonneActive()), r);
            G1->supprimerLignes(r, 1);
            G1->definirNombreLignes(G1->nombreLignes() - 1);
        }
        break;
    }
    case 5: cad->setVisible(!cad->isVisible()); break;
    case 6: AfficherAide(this, AidePalmares); break;
    case 7: chargerDefaut(); break;
    case 8:
        // Button 8 first puts the default board back, then runs the automatic fill over it.
        chargerDefaut();
        autom();
        break;
    case 9:
        AucuneGrilleActive = 0;
        OuvrirEcran(QStringLiteral("classbut"), this);
        break;
    case 10:
        // On a locked competition the deletion is refused before any question.
        if (CompetitionVerrouillee) {
            MsgBox(CRLF + QStringLiteral("Impossible de supprimer, cette compétition est verrouillée.") + CRLF + CRLF,
                   Icone::Critique, Boutons::Ok, TitreProgramme, 0, AideVerrou);
            break;
        }
        if (MsgBox(QStringLiteral("Les informations inscrites ici seront effacées et la grille par défaut sera affichée.  "),
                   Icone::Exclamation, Boutons::OkAnnuler, TitreProgramme, 1)
            != Reponse::Ok)
            break;
        // The file is removed only where writing is permitted; either failure is reported with its
        // reason.
        if (FichierExiste(cheminPodium())) {
            QFile fichier(CheminReel(cheminPodium()));
            const bool permis = FichierSur::ecriturePermise(fichier.fileName());
            if (!permis || !fichier.remove())
                MsgBox(QStringLiteral("Le palmarès enregistré n'a pas pu être supprimé.") + CRLF + CRLF
                           + (permis ? fichier.errorString() : RaisonLectureSeule),
                       Icone::Critique, Boutons::Ok, TitreProgramme);
        }
        // The default board is shown even when the saved file could not be removed.
        chargerDefaut();
        break;
    case 11: AfficherAide(this, AideScores); break;
    default: break;
    }
}

void Palma::Chk_Click()
{
    // When unchecked, the text handed to the fill for unserved rubrics is empty.
    TexteNonServi = Chk->isChecked() ? RubriqueNonServie : QString();
}

void Palma::ChkN_MouseUp()
{
    // Drawn matches only makes sense in the score mode Op[1], which is selected before the goal
    // rubrics are filled again.
    if (!Op[1]->isChecked())
        Op[1]->setChecked(true);
    PalmaBut();
}

void Palma::LbCoul_MouseUp()
{
    const std::optional<qint32> couleur = LesDialogues().choisirCouleur(CouleurExAequo);
    if (!couleur)
        return;   // cancelled: the board stays as it is
    ColorerPastille(LbCoul, *couleur);
    CouleurExAequo = *couleur;
    // The new colour is stored in the general options, whatever the board's state.
    Etape([&] { EcrireOptionGenerale(ParametresGeneraux::CouleurExAequoPalma, *couleur, false); });
    // The default board comes back and is filled again: unsaved entries are
    // offered for saving first.
    if (DemanderEnregistrement(Modifie, QStringLiteral("Palmarès")) && AutoriserModification())
        enregistrer();
    // Button 8 reloads the default board and fills it again, so entries not saved just above are
    // lost.
    bt_Click(8);
}

// ---- Lists and drops ------------------------------------------------------------------------

void Palma::l_Click()
{
    // The current team follows the list row, trimmed; no row means an empty name.
    QListWidgetItem* item = l[0]->currentItem();
    NomEquipeCourante = item ? TexteUtile(item->text()) : QString();
    bool trouvee = false;
    Etape([&] { trouvee = ChercherEquipe(NomEquipeCourante); });
    // A team not found, a number below 1 or an empty name stops here and leaves the player list as
    // it was.
    if (!trouvee || NumeroEquipeCourante < 1 || TexteUtile(NomEquipeCourante).isEmpty()) {
        MsgBox(QStringLiteral("Impossible d'afficher les buteurs, pas d'équipe sélectionnée"), Icone::Critique,
               Boutons::Ok, QStringLiteral("Tournoi"));
        return;
    }
    EtapeSignalee(QStringLiteral("Les joueurs de l'équipe n'ont pas pu être lus."), [this] {
        JoueursEquipe j;
        // The players come from the scorers file at the team's number; empty names are skipped and
        // the rest trimmed.
        Fichiers::Lire(NumeroFichier::JoueursButeurs, NumeroEquipeCourante, j);
        l[1]->clear();
        for (const QString& nom : j.Joueur) {
            if (!TexteUtile(nom).isEmpty())
                l[1]->addItem(TexteUtile(nom));
        }
    });
}

void Palma::G1_DragOver(const QPoint& pos)
{
    const QPoint cel = G1->celluleSous(pos);
    // Only a position on a cell moves the active cell.
    if (cel.x() >= 1 && cel.y() >= 1)
        G1->definirCelluleActive(cel.x(), cel.y());
}

void Palma::G1_DragDrop(QWidget* source, const QPoint& pos)
{
    const QPoint cel = G1->celluleSous(pos);
    if (cel.x() < 1 || cel.y() < 1)
        return;
    G1->definirCelluleActive(cel.x(), cel.y());
    // The drop is refused on titles and places, from any other source than the two lists, and from
    // a list with no current item.
    if (celluleNon(cel.x(), cel.y()))
        return;
    auto* liste = qobject_cast<QListWidget*>(source);
    if (!liste || (liste != l[0] && liste != l[1]) || !liste->currentItem())
        return;
    QString texte = liste->currentItem()->text();
    // A player is written with a line break and his team in parentheses: "J1" of team "Equipe A"
    // gives "J1", then "(Equipe A)".
    if (liste == l[1]) {
        const QString equipe = l[0]->currentItem() ? l[0]->currentItem()->text() : QString();
        texte += CRLF + u'(' + equipe + u')';
    }
    G1->definirTexte(cel.x(), cel.y(), texte);
    Modifie = true;
}

bool Palma::eventFilter(QObject* o, QEvent* e)
{
    if (o == LbCoul)
        return EvenementPastille(LbCoul, o, e, [this] { LbCoul_MouseUp(); }) || QDialog::eventFilter(o, e);

    // Over a title or a place the drop is refused.
    if (o == G1->viewport() && e->type() == QEvent::DragMove) {
        auto* d = static_cast<QDragMoveEvent*>(e);
        // The viewport position is mapped into G1's coordinates, the ones celluleSous is given in
        // G1_DragOver.
        const QPoint pos = G1->viewport()->mapTo(G1, d->position().toPoint());
        G1_DragOver(pos);
        const QPoint cel = G1->celluleSous(pos);
        // Only drags from a known source over a tagged or outside cell are refused; every other
        // move goes on to the grid.
        if (SourceGlisser(d->mimeData()) && celluleNon(cel.x(), cel.y())) {
            d->ignore();
            return true;
        }
        return false;
    }

    // A press on a list starts dragging it.
    const bool souris = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove
                        || e->type() == QEvent::MouseButtonRelease;
    for (QListWidget* liste : l) {
        if (o != liste->viewport() || !souris)
            continue;
        auto* m = static_cast<QMouseEvent*>(e);
        // A left press remembers the list and the point; a move with the left button held past the
        // start distance starts one drag and clears the mark, and a release clears it too.
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            m_glissementPret = liste;
            m_pressionGlisser = m->position().toPoint();
        } else if (e->type() == QEvent::MouseMove && m_glissementPret == liste && (m->buttons() & Qt::LeftButton)
                   && (m->position().toPoint() - m_pressionGlisser).manhattanLength()
                          >= QApplication::startDragDistance()) {
            m_glissementPret = nullptr;
            // A LancerGlisser hook, when set, takes the drag instead of Glisser with the list's
            // icon.
            if (LancerGlisser)
                LancerGlisser(liste);
            else
                Glisser(liste, IconeDeGlissement(liste).pixmap());
            return true;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_glissementPret = nullptr;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- Closing ------------------------------------------------------------------------------------

void Palma::done(int r)
{
    // Unsaved changes are offered for saving before the phase is given back and the dialog closes.
    if (DemanderEnregistrement(Modifie, QStringLiteral("Palmarès")) && AutoriserModification())
        enregistrer();
    m_phase.reset();   // the phase current at opening is current again
    QDialog::done(r);
}

void AfficherPalma(QWidget* appelant)
{
    // Form_Load runs on the new dialog before it is shown modally.
    ExecuterModal(new Palma(appelant), [](Palma& p) { p.Form_Load(); });
}
