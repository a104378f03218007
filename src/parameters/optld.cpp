/*
 * Builds the "Listes prédéfinies" window, wires its controls and loads the first list, each
 * loading step run through Etape so that a failure skips only that step. Choosing a list sets
 * ListeCourante and, through Inscr, reads that record of the lists file into TamponListeNoms and
 * the one-column grid. Every cell change, and every cut made with the Delete key, sorts the grid
 * and writes it back through Puter, which asks AutoriserModification first and shows the stored
 * list again when refused. The import panel covers the whole window; its "Appliquer" merges lists
 * from another folder and then reloads the list shown. Closing hides the panel when it is shown,
 * and otherwise saves the current list.
 */
#include "parameters/optld.h"

#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Encodage.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/ListeNoms.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "core/Etape.h"
#include "platform/ChampsSaisis.h"
#include "platform/EcranModal.h"
#include "platform/Fenetres.h"
#include "platform/Fonds.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/ListeDossiers.h"
#include "platform/Touches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Help topics for the help button and for the lock banner.
constexpr int AideListes = 59;
constexpr int AideVerrou = 200;
// The grid's rows; Inscr and Puter copy names 1 to NombreNoms between the record and these rows.
constexpr int NombreNoms = 50;

// The message EtapeSignalee reports when writing a list fails.
const QString SituationListes = QStringLiteral("Une erreur est survenue lors de l'enregistrement de la liste.");

} // namespace

optld::optld(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("optld"));
    setWindowTitle(QStringLiteral("Listes prédéfinies"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    construire();
    brancher();

    // Load.
    FormulaireCourant = this;
    Etape([&] { Lab->setText(LireMessage(QStringLiteral("025"), QStringLiteral("026"))); });
    // The lists file stays open while the match grid is; a window opened
    // from elsewhere opens it itself.
    Etape([] {
        // An already open file is left as it is; otherwise it is opened from the competition's
        // folder with records of ListeNoms::Longueur.
        if (!Fichiers::EstOuvert(NumeroFichier::Arbitres))
            Fichiers::Ouvrir(NumeroFichier::Arbitres, CheminDansCompetition(QStringLiteral("LesArbitres")),
                             ListeNoms::Longueur);
    });
    // Index 0 makes l_Click set ListeCourante to 1, the referees, before anything else reads it.
    l->setCurrentIndex(0);
    Etape([&] { l_Click(); });
    Etape([&] {
        // The import panel starts on the program's folder, so activerAppliquer below enables
        // "Appliquer" only if that folder ends in "~KVX".
        Drive1->choisirLecteurDe(DossierProgramme);
        Dir1->setPath(DossierProgramme);
    });
    activerAppliquer();
    Bloq->setVisible(CompetitionVerrouillee);
}

optld::~optld()
{
    // Cleared only while it still points at this window, so a window that set it later keeps its
    // value.
    if (FormulaireCourant == this)
        FormulaireCourant = nullptr;
}

void optld::construire()
{
    auto* v = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    l = new QComboBox(this);
    l->setObjectName(QStringLiteral("l"));
    l->addItems({QStringLiteral("Noms des arbitres"), QStringLiteral("Noms des terrains"),
                 QStringLiteral("Noms des délégués")});
    l->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(255, 242, 232); }"));
    haut->addWidget(l, 1);
    for (int i = 0; i < 3; ++i) {
        bt[i] = new QPushButton(this);
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
        // Not auto-default, so that Enter typed in the grid presses no button of the dialog.
        bt[i]->setAutoDefault(false);
    }
    bt[0]->setIcon(IconeStandard(QStyle::SP_DialogOpenButton));
    bt[0]->setToolTip(QStringLiteral(" Importer les noms d'une autre compétition  "));
    bt[1]->setIcon(IconeStandard(QStyle::SP_DialogHelpButton));
    bt[1]->setToolTip(QStringLiteral(" Aide  "));
    bt[2]->setText(QStringLiteral("Appliquer"));
    bt[2]->setToolTip(QStringLiteral(" Aide "));
    haut->addWidget(bt[0]);
    haut->addWidget(bt[1]);
    v->addLayout(haut);

    Bloq = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "), this);
    Bloq->setObjectName(QStringLiteral("Bloq"));
    Bloq->setToolTip(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pou info)  "));
    Bloq->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    Bloq->setAutoDefault(false);
    Bloq->hide();
    v->addWidget(Bloq);

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    // One column of NombreNoms rows; row 0 holds the title that l_Click writes.
    G1->definirNombreColonnes(1);
    G1->definirNombreLignes(NombreNoms);
    G1->definirLargeurColonne(1, 4200);
    G1->definirLignesAffichees(18);
    // Header clicks do not sort; trier keeps the order after every change.
    G1->definirTriParEntete(false);
    DeclarerChamp(*G1, 1, ChampSaisi::NomListe);
    v->addWidget(G1, 1);

    Lab = new QLabel(this);
    Lab->setObjectName(QStringLiteral("Lab"));
    Lab->setWordWrap(true);
    v->addWidget(Lab);

    construireImport();
    resize(G1->enPixels(5400), G1->enPixels(8400));
}

void optld::construireImport()
{
    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    // Filled, so that when raised over the whole window it hides the grid beneath it.
    cad->setAutoFillBackground(true);
    auto* g = new QGridLayout(cad);
    Label1 = new QLabel(QStringLiteral("Concerne..."), cad);
    Label1->setObjectName(QStringLiteral("Label1"));
    Dir1 = new ListeDossiers(cad);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Drive1 = new ListeLecteurs(cad);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    g->addWidget(Drive1, 0, 0, 1, 2);
    g->addWidget(Dir1, 1, 0, 1, 2);
    g->addWidget(Label1, 2, 0, 1, 2);
    const QStringList listes = {QStringLiteral("Les arbitres"), QStringLiteral("Les terrains"),
                                QStringLiteral("Les délégués")};
    for (int k = 0; k < 3; ++k) {
        Chk[k] = new QCheckBox(listes[k], cad);
        Chk[k]->setObjectName(QStringLiteral("Chk%1").arg(k));
        g->addWidget(Chk[k], 3 + k, 0);
    }
    Op[0] = new QRadioButton(QStringLiteral("Remplacer (Supprime les noms déjà inscrits)"), cad);
    Op[1] = new QRadioButton(QStringLiteral("Ajouter (Ne supprime aucun nom)"), cad);
    for (int k = 0; k < 2; ++k) {
        Op[k]->setObjectName(QStringLiteral("Op%1").arg(k));
        g->addWidget(Op[k], 3 + k, 1);
    }
    // Replacing is the default choice of the import.
    Op[0]->setChecked(true);
    // "Appliquer" moves into the panel, so it shows only while the panel does.
    bt[2]->setParent(cad);
    g->addWidget(bt[2], 5, 1, Qt::AlignRight);
    cad->hide();
}

void optld::brancher()
{
    // activated fires only on a choice by the user, which is why the constructor calls l_Click
    // itself.
    connect(l, &QComboBox::activated, this, [this] { Etape([&] { l_Click(); }); });
    for (int i = 0; i < 3; ++i)
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, AideVerrou); });
    connect(G1, &Grille::celluleModifiee, this, [this](int col, int ligne) { G1_Change(col, ligne); });
    // The key code comes by reference, so G1_KeyDown can swallow the key by setting it to 0.
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) { G1_KeyDown(code, shift); });
    connect(Drive1, &ListeLecteurs::changement, this, [this] { Drive1_Change(); });
    // Any change of folder decides again whether "Appliquer" is enabled.
    connect(Dir1, &ListeDossiers::change, this, [this] { activerAppliquer(); });
}

// ---- The lists ------------------------------------------------------------------------------------

void optld::l_Click()
{
    // Combo indices 0 to 2 map to records 1 to 3.
    ListeCourante = l->currentIndex() + 1;
    const QString texte = l->currentText();
    // The referees list gets a longer header; the other lists take the combo's text as their
    // title.
    G1->definirTexte(1, 0,
                     texte.contains(QStringLiteral("arbitres")) ? QStringLiteral("Noms et prénoms des arbitres")
                                                                 : texte);
    Inscr(ListeCourante);
}

void optld::Inscr(int n)
{
    // Reads into the shared buffer that Puter also uses.
    Fichiers::Lire(NumeroFichier::Arbitres, n, TamponListeNoms);
    G1->definirPremiereLigne(1);
    for (int i = 1; i <= NombreNoms; ++i) {
        // Each name goes through TexteUtile and is written back to the buffer before it reaches
        // the grid.
        const QString texte = TexteUtile(TamponListeNoms.Nom[i]);
        TamponListeNoms.Nom[i] = texte;
        G1->definirTexte(1, i, texte);
    }
    trier();
}

void optld::trier()
{
    // The grid's sort: names without regard to case, empty cells last.
    G1->trier(Plage::tout(), {CleTri{1, true}});
}

void optld::Puter(int n)
{
    // Refused by the lock: the stored list replaces what was typed.
    if (!AutoriserModification()) {
        Inscr(n);
        return;
    }
    if (n < 1)
        return;
    // The record is read first, so only its names 1 to NombreNoms are replaced and the rest of it
    // is written back as read.
    Fichiers::Lire(NumeroFichier::Arbitres, n, TamponListeNoms);
    for (int i = 1; i <= NombreNoms; ++i)
        TamponListeNoms.Nom[i] = G1->texte(1, i);
    Fichiers::Ecrire(NumeroFichier::Arbitres, n, TamponListeNoms);
}

void optld::G1_Change(int, int)
{
    // During the Delete key's cut, each cell change is ignored; G1_KeyDown writes once when the
    // cut is done. Before l_Click has run, there is no list to write.
    if (SuppressionEnCours || ListeCourante < 1)
        return;
    // A name the file cannot hold has been refused by the grid.
    trier();
    // Sorted before writing, so the file holds the order the grid shows.
    EtapeSignalee(SituationListes, [&] { Puter(ListeCourante); });
}

void optld::G1_KeyDown(int& code, int)
{
    // Only Delete outside cell editing is taken; while a cell is being edited, the key edits its
    // text.
    if (code != Touche::Suppr || G1->enEdition())
        return;
    code = 0;
    // Raised around the cut so that G1_Change does not write once for every emptied cell.
    SuppressionEnCours = true;
    G1->couper();
    SuppressionEnCours = false;
    trier();
    G1->effacerSelection();
    // The names deleted are gone from the file at once, as a change is.
    if (ListeCourante >= 1)
        EtapeSignalee(SituationListes, [&] { Puter(ListeCourante); });
}

// ---- Buttons and the import ---------------------------------------------------------------------

void optld::bt_Click(int Index)
{
    switch (Index) {
    case 0:
        // The panel covers the whole window; resizeEvent keeps it that way.
        cad->show();
        cad->raise();
        activerAppliquer();
        break;
    case 1: AfficherAide(this, AideListes); break;
    // An error in the import skips this step only, and the window stays open.
    case 2: Etape([&] { Appliquer(); }); break;
    default: break;
    }
}

void optld::activerAppliquer()
{
    const QString dossier = Dir1->path();
    // For example, a path ending "Compet~kvx" gives "~KVX" after toUpper, which enables the button
    // unless the competition is locked.
    bt[2]->setEnabled(dossier.right(4).toUpper() == QStringLiteral("~KVX") && !CompetitionVerrouillee);
}

void optld::Drive1_Change()
{
    // When the folder list does not follow the new drive, the button keeps its state.
    if (!SuivreLecteur(*Drive1, *Dir1))
        return;
    activerAppliquer();
}

void optld::Appliquer()
{
    // The import writes the lists file, so the lock's question comes first.
    if (!AutoriserModification())
        return;
    const QString source = FichierListesNoms(Dir1->path());
    // Empty when the folder holds no lists file to read.
    if (source.isEmpty()) {
        MsgBox(QStringLiteral(" Impossible d'effectuer le processus demandé") + CRLF + CRLF
                   + QStringLiteral("Vérifiez si vous êtes sur un dossier valable (se terminant par \"~KVX\" ) ou si le "
                                    "fichier voulu se trouve bien dans ce dossier.")
                   + CRLF + CRLF,
               Icone::Critique, Boutons::Ok, TitreProgramme);
        cad->hide();
        return;
    }
    // Taken from the combo; once l_Click has run it equals ListeCourante.
    const int cur = l->currentIndex() + 1;
    EtapeSignalee(QStringLiteral("Une erreur est survenue lors de l'importation des listes."), [&] {
        // The three boxes choose which lists are imported; Op[0] checked means the existing names
        // are replaced rather than added to.
        ImporterListesNoms(LireListesNomsSource(source),
                           {Chk[0]->isChecked(), Chk[1]->isChecked(), Chk[2]->isChecked()}, Op[0]->isChecked());
    });
    if (cur >= 1)
        EtapeSignalee(SituationListes, [&] { Inscr(cur); });
    cad->hide();
}

// ---- Keys, layout, closing ----------------------------------------------------------------------

void optld::resizeEvent(QResizeEvent* ev)
{
    QDialog::resizeEvent(ev);
    // The panel is kept over the whole window at every size.
    cad->setGeometry(0, 0, width(), height());
    // The gradient is painted again at the new size for both the window and the panel.
    PeindreDegrade(this, 255, 255, 192, 192, 175, 175, 30, 1, 1);
    PeindreDegrade(cad, 255, 255, 192, 192, 175, 175, 30, 1, 1);
}

// Whatever closes the window (its close box, Escape): the import panel, when
// shown, is hidden and the window stays; otherwise the list shown is saved.
void optld::done(int r)
{
    // Only the panel closes here; the dialog does not finish.
    if (cad->isVisible()) {
        cad->hide();
        return;
    }
    // Any edit under way is ended first, so Puter reads the grid's cells rather than a cell still
    // being typed.
    if (G1->enEdition())
        G1->quitterEdition(true);
    // The list shown is saved on every close; a failure is reported and the window still closes.
    if (ListeCourante >= 1)
        EtapeSignalee(SituationListes, [&] { Puter(ListeCourante); });
    QDialog::done(r);
}

void AfficherListesPredefinies(QWidget* appelant)
{
    ExecuterModal(new optld(appelant));
}
