/*
 * Runs the modal player import window: construire builds the controls, brancher wires their
 * signals, and Form_Load fills the folders and team lists once before the window is used.
 * Candidates come from one of two origins. They are either persons read from a file in lesrep's
 * folder and narrowed by the team filter (ListerPersonnes), or the players of a competition picked
 * in LT (AffichT). Both paths feed remplirListe, which fills the grid l. leg then recounts the
 * visible selected rows and enables "Appliquer". Transfert hands those rows and the team number
 * stored in CbD to PlacerJoueurs. Steps that may fail run through garder, under the Situation
 * text.
 */
#include "clubs/Transf.h"

#include "clubs/BarreOutils.h"
#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Dossiers.h"
#include "core/EchangesJoueurs.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Textes.h"
#include "engine/Recherches.h"
#include "platform/EcranModal.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/ListeDossiers.h"
#include "platform/OutilsGrille.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Given to the base dialog and to every step run by garder, as the context of the errors they
// report.
const QString Situation = QStringLiteral("Une erreur est survenue dans l'importation de joueurs.");
// Rows the grid shows; remplirListe applies it again after each refill.
constexpr int LignesAffichees = 17;
// Help topic passed to AfficherAide by "Aide" (bt[1]); AideFiltres is used by the filter help
// button BTF[2].
constexpr int AideTransfert = 61;
constexpr int AideFiltres = 62;


QLabel* Etiquette(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setWordWrap(true);
    return l;
}

// A folder the program preferences can keep (180 characters of Windows-1252).
bool DossierMemorisable(const QString& dossier)
{
    // Both tests must pass. A path with a character Windows-1252 lacks, or one whose encoding
    // passes 180 bytes, is refused, so avantDeRendreLaPhase leaves the stored folder as it was.
    return CaractereHorsWindows1252(dossier).isEmpty() && VersWindows1252(dossier).size() <= 180;
}

} // namespace

// ---- Construction ---------------------------------------------------------------

Transf::Transf(QWidget* parent) : DialoguePhaseRendue(parent, Situation)
{
    setObjectName(QStringLiteral("Transf"));
    setWindowTitle(QStringLiteral("Importation de joueurs"));
    setModal(true);
    // construire must run first: brancher connects to the widgets it creates and would otherwise
    // use null pointers.
    construire();
    brancher();
}

// Every widget is created with this dialog or one of its children as parent, so Qt deletes them
// with it.
Transf::~Transf() = default;

template <class F> void Transf::garder(F&& etape)
{
    // Each step is forwarded unchanged to EtapeSignalee, tagged with this window's error
    // situation.
    EtapeSignalee(Situation, std::forward<F>(etape));
}

void Transf::construire()
{
    // The left column holds the origin, the folders and the team filter; the right column, with
    // stretch 1, takes the extra width.
    auto* principal = new QHBoxLayout(this);
    auto* gauche = new QVBoxLayout;
    auto* droite = new QVBoxLayout;
    principal->addLayout(gauche);
    principal->addLayout(droite, 1);

    // The origin.
    auto* origine = new QGroupBox(this);
    auto* lo = new QVBoxLayout(origine);
    Lb[2] = Etiquette(origine, QStringLiteral("Lb2"), QStringLiteral(" Origine "));
    Op[0] = new QRadioButton(QStringLiteral("Transférer depuis Kelbrix"), origine);
    Op[1] = new QRadioButton(QStringLiteral("Transférer depuis un autre tournoi"), origine);
    for (int i = 0; i < 2; ++i) {
        Op[i]->setObjectName(QStringLiteral("Op%1").arg(i));
    }
    lo->addWidget(Lb[2]);
    lo->addWidget(Op[0]);
    lo->addWidget(Op[1]);
    gauche->addWidget(origine);

    // The person files.
    Drive1 = new ListeLecteurs(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    lesrep = new ListeDossiers(this);
    lesrep->setObjectName(QStringLiteral("lesrep"));
    fichi = new QListWidget(this);
    fichi->setObjectName(QStringLiteral("fichi"));
    fichi->setMaximumHeight(90);
    LesFich = new QComboBox(this);
    LesFich->setObjectName(QStringLiteral("LesFich"));
    for (int i = 0; i < 2; ++i) {
        // Image2[0] gets the apply icon and Image2[1] the warning icon; Form_Load and lesrep_Click
        // show exactly one of them, depending on whether person files were found.
        Image2[i] = new QLabel(this);
        Image2[i]->setObjectName(QStringLiteral("Image2_%1").arg(i));
        Image2[i]->setPixmap(
            IconeStandard(i == 0 ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning).pixmap(20));
    }
    auto* lf = new QHBoxLayout;
    lf->addWidget(LesFich, 1);
    lf->addWidget(Image2[0]);
    lf->addWidget(Image2[1]);
    gauche->addWidget(Drive1);
    gauche->addWidget(lesrep, 1);
    gauche->addWidget(fichi);
    gauche->addLayout(lf);

    // The team filter.
    Lb[0] = Etiquette(this, QStringLiteral("Lb0"),
                      QStringLiteral("Sélectionnez l'équipe souhaitée (Equipes de la compétition en cours)"));
    // Editable with NoInsert: text typed here acts as the filter but is never added as an item.
    cb = new QComboBox(this);
    cb->setObjectName(QStringLiteral("cb"));
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::NoInsert);
    Lb[1] = Etiquette(this, QStringLiteral("Lb1"), QStringLiteral("Ou tapez le nom de l'équipe voulue"));
    tx = new QLineEdit(this);
    tx->setObjectName(QStringLiteral("tx"));
    tx->setToolTip(QStringLiteral("Vous pouvez tapez le début du nom  (voir aide fournie)"));
    // bt[2] ("Ok") and Return in tx both call Ok_Click, which copies tx into cb and lists again.
    bt[2] = BoutonOutil(this, QStringLiteral("bt2"), QStringLiteral("Ok"), QString());
    Chk = new QCheckBox(QStringLiteral("Totalité"), this);
    Chk->setObjectName(QStringLiteral("Chk"));
    Chk->setToolTip(QStringLiteral("Voir aide fournie  (bouton d'aide situé à gauche)"));
    ChkCh = new QCheckBox(QStringLiteral("Mot entier"), this);
    ChkCh->setObjectName(QStringLiteral("ChkCh"));
    ChkCh->setToolTip(Chk->toolTip());
    auto* ltx = new QHBoxLayout;
    ltx->addWidget(tx, 1);
    ltx->addWidget(bt[2]);
    auto* lchk = new QHBoxLayout;
    lchk->addWidget(Chk);
    lchk->addWidget(ChkCh);
    lchk->addStretch(1);
    gauche->addWidget(Lb[0]);
    gauche->addWidget(cb);
    gauche->addWidget(Lb[1]);
    gauche->addLayout(ltx);
    gauche->addLayout(lchk);

    // The other competition, over the person files' controls.
    cad = new QFrame(this);
    cad->setObjectName(QStringLiteral("cad"));
    cad->setFrameShape(QFrame::Box);
    cad->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(cad);
    Lb[3] = Etiquette(cad, QStringLiteral("Lb3"), QStringLiteral("Transférer depuis un autre tournoi"));
    Lb[4] = Etiquette(cad, QStringLiteral("Lb4"), QStringLiteral("Cliquez sur le tournoi concerné"));
    Drive2 = new ListeLecteurs(cad);
    Drive2->setObjectName(QStringLiteral("Drive2"));
    Dir1 = new ListeDossiers(cad);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    LT = new QListWidget(cad);
    LT->setObjectName(QStringLiteral("LT"));
    lc->addWidget(Lb[3]);
    lc->addWidget(Drive2);
    lc->addWidget(Dir1, 1);
    lc->addWidget(Lb[4]);
    lc->addWidget(LT, 1);
    cad->hide();

    // The candidates and the transfer.
    auto* boutonsFiltre = new QHBoxLayout;
    // Tooltip and icon for BTF0 to BTF2, which BTF_Click handles as undo filters, filter and help.
    const struct
    {
        const char16_t* bulle;
        QStyle::StandardPixmap icone;
    } filtres[3] = {
        {u" Annuler les modifications  ", QStyle::SP_DialogResetButton},
        {u" Filtre  ", QStyle::SP_FileDialogContentsView},
        {u" Aide  ", QStyle::SP_DialogHelpButton},
    };
    for (int i = 0; i < 3; ++i) {
        BTF[i] = BoutonOutil(this, QStringLiteral("BTF%1").arg(i), QString(), QString::fromUtf16(filtres[i].bulle));
        BTF[i]->setIcon(IconeStandard(filtres[i].icone));
        boutonsFiltre->addWidget(BTF[i]);
    }
    ChKL = new QCheckBox(this);
    ChKL->setObjectName(QStringLiteral("ChKL"));
    ChKL->setToolTip(QStringLiteral("Sélectionne ou déselectionne toute la liste"));
    ChkM = new QCheckBox(QStringLiteral("Masquer équipes"), this);
    ChkM->setObjectName(QStringLiteral("ChkM"));
    Lbn = new QLabel(QStringLiteral("0/0"), this);
    Lbn->setObjectName(QStringLiteral("Lbn"));
    Lbn->setToolTip(QStringLiteral("Nombre de joueurs sélectionnés / Nombre total dans la liste "));
    boutonsFiltre->addSpacing(12);
    boutonsFiltre->addWidget(ChKL);
    boutonsFiltre->addWidget(ChkM);
    boutonsFiltre->addStretch(1);
    boutonsFiltre->addWidget(Lbn);
    droite->addLayout(boutonsFiltre);

    // Grid with three columns and no data rows; row 0 holds the titles, and columns and data rows
    // are numbered from 1.
    l = new Grille(this);
    l->setObjectName(QStringLiteral("l"));
    l->definirNombreColonnes(3);
    l->definirNombreLignes(0);
    l->afficherEntetesLignes(false);
    l->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    const char16_t* titres[3] = {u"    Noms prénoms", u"Equipes", u"Licences"};
    const int largeurs[3] = {3400, 2600, 2000};
    for (int c = 1; c <= 3; ++c) {
        l->definirTexte(c, 0, QString::fromUtf16(titres[c - 1]));
        l->definirLargeurColonne(c, largeurs[c - 1]);
    }
    // Header sorting is on, but brancher cancels the grid's own sort and applies trierSurEntete
    // instead.
    l->definirLectureSeule(true);
    l->definirModeSelection(ModeSelection::LignesEtendues);
    l->definirTriParEntete(true);
    l->definirLignesAffichees(LignesAffichees);
    droite->addWidget(l, 1);

    // Red hint that leg shows when the list has rows but none of the visible ones is selected.
    LBal = Etiquette(this, QStringLiteral("LBal"), QStringLiteral("Sélectionnez au moins un nom à gauche svp."));
    LBal->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    LBal->hide();
    droite->addWidget(LBal);
    Label1 = Etiquette(this, QStringLiteral("Label1"), QStringLiteral("Transférer les joueurs sélectionnés dans..."));
    CbD = new QComboBox(this);
    CbD->setObjectName(QStringLiteral("CbD"));
    bt[0] = BoutonOutil(this, QStringLiteral("bt0"), QStringLiteral("Appliquer"), QString());
    bt[1] = BoutonOutil(this, QStringLiteral("bt1"), QStringLiteral("Aide"), QString());
    auto* bas = new QHBoxLayout;
    bas->addWidget(Label1);
    bas->addWidget(CbD, 1);
    bas->addWidget(bt[0]);
    bas->addWidget(bt[1]);
    droite->addLayout(bas);

    resize(l->enPixels(14000), l->enPixels(8500));
}

void Transf::brancher()
{
    // Both buttons share Op_Click, which reads which of them is checked.
    for (int i = 0; i < 2; ++i)
        connect(Op[i], &QRadioButton::clicked, this, [this] { Op_Click(); });
    // The folder list follows the drive, and the competitions are listed again only when
    // SuivreLecteur reports a change.
    connect(Drive2, &ListeLecteurs::changement, this, [this] {
        if (SuivreLecteur(*Drive2, *Dir1))
            remplT();
    });
    connect(Dir1, &ListeDossiers::change, this, [this] { remplT(); });
    connect(LT, &QListWidget::itemSelectionChanged, this, [this] { garder([this] { AffichT(); }); });
    connect(Drive1, &ListeLecteurs::changement, this, [this] {
        if (SuivreLecteur(*Drive1, *lesrep))
            lesrep_Click();
    });
    // The old candidates and counter are cleared before the new folder's files are scanned.
    connect(lesrep, &ListeDossiers::change, this, [this] {
        viderListe();
        Lbn->setText(QStringLiteral("0/0"));
        lesrep_Click();
    });
    // activated fires only on a user choice, so the programmatic index changes in lesrep_Click and
    // Form_Load do not list twice.
    connect(LesFich, &QComboBox::activated, this, [this] { garder([this] { ListerPersonnes(); }); });
    connect(cb, &QComboBox::activated, this, [this] { garder([this] { ListerPersonnes(); }); });
    connect(Chk, &QCheckBox::clicked, this, [this] { Chk_Click(); });
    connect(ChkCh, &QCheckBox::clicked, this, [this] { garder([this] { ListerPersonnes(); }); });
    connect(bt[2], &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(tx, &QLineEdit::returnPressed, this, [this] { Ok_Click(); });
    connect(ChKL, &QCheckBox::clicked, this, [this] { ChKL_Click(); });
    // Column 2 holds the teams.
    connect(ChkM, &QCheckBox::clicked, this, [this] { l->masquerColonne(2, ChkM->isChecked()); });
    connect(l, &Grille::sourisRelachee, this, [this](int, int, const QPoint&) { leg(); });
    // Setting annuler to true stops the grid's own sort; trierSurEntete alternates the order, and
    // leg updates the counter afterwards.
    connect(l, &Grille::triDemande, this, [this](int col, bool& annuler) {
        annuler = true;
        trierSurEntete(col);
        leg();
    });
    for (int i = 0; i < 3; ++i)
        connect(BTF[i], &QPushButton::clicked, this, [this, i] { BTF_Click(i); });
    connect(bt[0], &QPushButton::clicked, this, [this] { Transfert(); });
    connect(bt[1], &QPushButton::clicked, this, [this] { AfficherAide(this, AideTransfert); });
}

// ---- Opening ---------------------------------------------------------------------

void Transf::Form_Load()
{
    // Form_Load runs only once; m_charge also lets changeEvent start refreshing the team lists.
    if (m_charge)
        return;
    m_charge = true;
    retenirPhase(NomEquipeCourante);

    // The person files of the folder used last, else of the program folder.
    const QString retenu = TexteUtile(TamponPreferences.Dossier(1));
    const QString depart = retenu.isEmpty() ? DossierProgramme : retenu;
    {
        // The blocker keeps the change signal from running lesrep_Click here; it is called
        // explicitly further down, once the filter is set.
        const QSignalBlocker b(lesrep);
        if (!lesrep->setPath(depart))
            lesrep->setPath(DossierProgramme);
        Drive1->choisirLecteurDe(lesrep->path());
    }
    {
        // Same for the competition folder; remplT fills LT explicitly right after.
        const QSignalBlocker b(Dir1);
        Dir1->setPath(DossierProgramme);
        Drive2->choisirLecteurDe(Dir1->path());
    }
    garder([this] { remplT(); });

    // The teams of the open competition: the filter and the destination.
    QVector<EquipeDesGroupes> equipes;
    // Called before the teams are read, just as changeEvent does before its own read.
    m_vues.aJour();
    garder([&] { equipes = EquipesDesGroupes(); });
    listerEquipes(equipes);
    cb->setEditText(EquipeTransfert);
    // The destination is matched to EquipeTransfert ignoring case; with no match CbD stays at -1
    // and Transfert does nothing until a team is chosen.
    const QString cherche = TexteUtile(EquipeTransfert).toUpper();
    CbD->setCurrentIndex(-1);
    for (int i = 0; i < CbD->count(); ++i)
        if (TexteUtile(CbD->itemText(i)).toUpper() == cherche) {
            CbD->setCurrentIndex(i);
            break;
        }

    // Op_Click clears the filter text, so EquipeTransfert is put back just after.
    Op[0]->setChecked(true);
    Op_Click();
    cb->setEditText(EquipeTransfert);
    lesrep_Click();
    // When the files include "EFFECTIF DU CLUB", it is selected and listed at once.
    const bool trouves = LesFich->count() > 0;
    if (trouves)
        for (int i = 0; i < LesFich->count(); ++i)
            if (TexteUtile(LesFich->itemText(i)).toUpper() == QStringLiteral("EFFECTIF DU CLUB")) {
                LesFich->setCurrentIndex(i);
                garder([this] { ListerPersonnes(); });
                break;
            }
    Image2[0]->setVisible(trouves);
    Image2[1]->setVisible(!trouves);
}

void Transf::listerEquipes(const QVector<EquipeDesGroupes>& equipes)
{
    // cb and CbD receive the teams in the same order; CbD keeps each team's number as item data
    // for Transfert.
    for (const EquipeDesGroupes& e : equipes) {
        cb->addItem(e.nom);
        CbD->addItem(e.nom, static_cast<int>(e.numero));
    }
}

void Transf::changeEvent(QEvent* e)
{
    DialoguePhaseRendue::changeEvent(e);
    // Refreshes only when the window becomes active, after Form_Load, and only if m_vues reports
    // changed team data.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || !m_charge || !m_vues.nouvelles())
        return;
    // Teams renamed meanwhile: the lists name them as they are now, the
    // destination kept by its number, the filter's text kept.
    m_vues.aJour();
    QVector<EquipeDesGroupes> equipes;
    garder([&] { equipes = EquipesDesGroupes(); });
    // The destination is kept by number, not index, so a renamed team stays selected; 0 means none
    // was chosen.
    const int destination = CbD->currentIndex() >= 0 ? CbD->currentData().toInt() : 0;
    const QString filtre = cb->currentText();
    // The blockers keep the clearing and refilling below from emitting the combos' signals.
    const QSignalBlocker b1(cb);
    const QSignalBlocker b2(CbD);
    cb->clear();
    CbD->clear();
    listerEquipes(equipes);
    cb->setEditText(filtre);
    // findData returns -1 for a team that no longer exists, which leaves no destination.
    CbD->setCurrentIndex(destination >= 1 ? CbD->findData(destination) : -1);
}

// ---- Another competition -------------------------------------------------------------

void Transf::remplT()
{
    // Blocked so that clearing LT does not fire itemSelectionChanged, which would run AffichT on
    // an empty choice.
    const QSignalBlocker b(LT);
    LT->clear();
    DossierTournois = Dir1->path();
    LT->addItems(CompetitionsDuDossier(DossierTournois));
}

void Transf::AffichT()
{
    DossierTournois = Dir1->path();
    const QList<QListWidgetItem*> choisie = LT->selectedItems();
    // With nothing selected, or a blank name, the current list is kept.
    if (choisie.isEmpty() || choisie.first()->text().isEmpty())
        return;
    const QString dossier = DossierTournois + u'/' + AjusterExtension(choisie.first()->text(), 1);
    QVector<Candidat> candidats;
    garder([&] { candidats = JoueursDAutreCompetition(dossier); });
    remplirListe(candidats);
}

// ---- Kelbrix's person files ----------------------------------------------------------

void Transf::lesrep_Click()
{
    QStringList noms;
    {
        const QSignalBlocker b(fichi);
        fichi->clear();
        // Only the folder's files are listed, sorted by name ignoring case.
        noms = QDir(lesrep->path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        fichi->addItems(noms);
    }
    // PersonnesPresentes keeps, from these file names, the entries that LesFich offers.
    const QStringList trouves = PersonnesPresentes(noms);
    {
        const QSignalBlocker b(LesFich);
        LesFich->clear();
        LesFich->addItems(trouves);
        LesFich->setCurrentIndex(-1);
        // If the folder holds a file named "EFFECTIF DU CLUB", FichiersPersonnes[0] is selected.
        // indexOf gives -1 when it is not among trouves, which selects nothing.
        for (const QString& n : noms)
            if (n.toUpper() == QStringLiteral("EFFECTIF DU CLUB"))
                LesFich->setCurrentIndex(static_cast<int>(trouves.indexOf(FichiersPersonnes[0])));
    }
    LesFich->setEnabled(!trouves.isEmpty());
    Image2[0]->setVisible(!trouves.isEmpty());
    Image2[1]->setVisible(trouves.isEmpty());
    // The persons are listed only when a file ended up selected.
    if (!LesFich->currentText().isEmpty())
        garder([this] { ListerPersonnes(); });
}

void Transf::ListerPersonnes()
{
    const QString F = TexteUtile(LesFich->currentText());
    // Without a chosen file, the user is told, and the grid and counter are emptied.
    if (F.isEmpty()) {
        MsgBox(QStringLiteral("La zone sous la case \"Totalité\" est vide, sélectionnez une ption ou changez de "
                              "dossier svp"),
               Icone::Critique, Boutons::Ok, TitreProgramme);
        viderListe();
        Lbn->setText(QStringLiteral("0/0"));
        return;
    }
    const QVector<FichePersonne> personnes = LirePersonnes(lesrep->path(), F);
    // An unreadable or empty file, or an empty filter, leaves the grid as it was.
    if (personnes.isEmpty())
        return;
    const QString T = TexteUtile(cb->currentText().toUpper());
    if (T.isEmpty())
        return;
    // The filter is compared in upper case; "Mot entier" and "Totalité" are passed through to
    // PersonnesRetenues.
    remplirListe(PersonnesRetenues(personnes, T, ChkCh->isChecked(), Chk->isChecked()));
}

void Transf::Chk_Click()
{
    garder([this] { ListerPersonnes(); });
    // "Totalité" makes "Mot entier" irrelevant, so it is greyed while checked.
    ChkCh->setEnabled(!Chk->isChecked());
}

void Transf::Ok_Click()
{
    cb->setEditText(tx->text());
    garder([this] { ListerPersonnes(); });
}

// ---- The list ---------------------------------------------------------------------

void Transf::viderListe()
{
    // -1 unhides every row, so no filter hiding carries over to a later fill.
    l->masquerLigne(-1, false);
    l->definirNombreLignes(0);
}

void Transf::remplirListe(const QVector<Candidat>& candidats)
{
    {
        // Painting is suspended while the rows are rewritten; the scope closes before leg reads
        // the grid.
        SuspensionAffichage s(*l);
        l->masquerLigne(-1, false);
        // std::max(1, ...) keeps the range at least one row long when the grid is empty.
        l->effacerTextes(Plage::lignes(1, std::max(1, l->nombreLignes())));
        l->definirNombreLignes(static_cast<int>(candidats.size()));
        // Grid row r takes candidate r - 1, because data rows start at 1.
        for (int r = 1; r <= candidats.size(); ++r) {
            const Candidat& c = candidats[r - 1];
            l->definirTexte(1, r, c.nom);
            l->definirTexte(2, r, c.equipe);
            l->definirTexte(3, r, c.licence);
        }
        l->definirLignesAffichees(LignesAffichees);
        // A new list has no row selected.
        l->effacerSelection();
    }
    leg();
}

void Transf::leg()
{
    // Rows hidden by a filter are counted in neither figure. For example, 10 rows with 3 hidden
    // and 2 selected, one of them hidden, show "1 / 7".
    int total = 0;
    NbSelectionnes = 0;
    for (int r = 1; r <= l->nombreLignes(); ++r)
        if (!l->ligneMasquee(r))
            ++total;
    for (int r : l->lignesSelectionnees())
        if (!l->ligneMasquee(r))
            ++NbSelectionnes;
    Lbn->setText(QStringLiteral("%1 / %2").arg(NbSelectionnes).arg(total));
    const bool lignes = l->nombreLignes() >= 1;
    if (!lignes)
        ChKL->setChecked(false);
    // "Select all" only makes sense with two rows or more; with none it is also unchecked.
    ChKL->setEnabled(l->nombreLignes() > 1);
    // "Appliquer" needs rows and at least one visible selected row; otherwise LBal explains why
    // when there are rows.
    bt[0]->setEnabled(lignes && NbSelectionnes > 0);
    LBal->setVisible(lignes && NbSelectionnes == 0);
}

void Transf::ChKL_Click()
{
    l->selectionnerToutesLignes(ChKL->isChecked());
    leg();
}

void Transf::trierSurEntete(int col)
{
    // The first click sorts in descending order, the next in ascending
    // order, whatever the column.
    SensTriListe = SensTriListe == 2 ? 1 : 2;
    // The flag is true for ascending (1). From 0 the first click gives 2, descending, then 1, then
    // 2 again.
    l->trier(Plage::tout(), {{col, SensTriListe == 1}});
}

void Transf::Op_Click()
{
    // Changing origin empties the list, the filter texts and "select all" before the panels are
    // switched.
    viderListe();
    cb->setEditText(QString());
    tx->clear();
    ChKL->setChecked(false);
    leg();
    {
        // Blocked so that clearing LT's selection does not call AffichT.
        const QSignalBlocker b(LT);
        LT->clearSelection();
    }
    // s is the chosen origin: its button turns bold and dark red, the other one grey.
    const int s = Op[1]->isChecked() ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        QFont f = Op[i]->font();
        f.setBold(i == s);
        Op[i]->setFont(f);
        Op[i]->setStyleSheet(i == s ? QStringLiteral("color: rgb(128, 0, 0);")
                                    : QStringLiteral("color: rgb(131, 131, 131);"));
    }
    // The filter help button works only with person files.
    BTF[2]->setEnabled(s == 0);
    cad->setVisible(s == 1);
    if (s == 1) {
        // The panel covers the rectangle spanning Drive1, cb and ChkCh, in the dialog's
        // coordinates.
        cad->setGeometry(Drive1->geometry().united(cb->geometry()).united(ChkCh->geometry()));
        cad->raise();
    }
    // Disabled even if leg just enabled it: a new selection must run leg again.
    bt[0]->setEnabled(false);
}

void Transf::BTF_Click(int i)
{
    switch (i) {
    case 0:
        // Undo: every row is shown again and the list is reloaded from the current origin.
        l->masquerLigne(-1, false);
        if (Op[0]->isChecked())
            garder([this] { ListerPersonnes(); });
        else
            AffichT();
        leg();
        break;
    case 1: {
        // The grid is filtered by the text of the active cell.
        QString texte = l->texte(l->colonneActive(), l->ligneActive());
        FiltrerGrille(*l, texte);
        leg();
        break;
    }
    case 2:
        AfficherAide(this, AideFiltres);
        leg();
        break;
    default: break;
    }
}

// ---- The transfer ------------------------------------------------------------------

void Transf::Transfert()
{
    QVector<Candidat> choisis;
    // Only selected rows that are still visible are transferred, as leg counts them.
    for (int r : l->lignesSelectionnees())
        if (!l->ligneMasquee(r))
            choisis.append({l->texte(1, r), l->texte(2, r), l->texte(3, r)});
    // The destination is the team number stored in CbD; no choice gives 0.
    const qint16 k = CbD->currentIndex() < 0 ? 0 : static_cast<qint16>(CbD->currentData().toInt());
    // Nothing happens without candidates, a named destination and a positive team number.
    if (choisis.isEmpty() || CbD->currentIndex() < 0 || CbD->currentText().isEmpty() || k <= 0)
        return;
    // The import asks no lock question.
    bool echec = false;
    int refuses = 0;
    try {
        // PlacerJoueurs returns how many players did not fit; an Erreur is logged and reported as
        // a possible partial transfer.
        refuses = PlacerJoueurs(k, choisis);
    } catch (const Erreur& e) {
        echec = true;
        qWarning("Importation de joueurs : Erreur n° %d   (%s)", e.numero(), qUtf8Printable(e.description()));
    }
    // The windows showing the squad show it again when they are active
    // again: the write is news to them.
    if (echec) {
        MsgBox(CRLF + QStringLiteral("Une erreur est survenue.") + CRLF + CRLF
                   + QStringLiteral("Le transfert n'a peut être pas été réalisé correctement.") + CRLF + CRLF
                   + QStringLiteral("Veuillez vérifier svp.") + CRLF + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    } else if (refuses > 0) {
        // Singular or plural wording for the refused count, naming the full destination team.
        MsgBox(CRLF + QStringLiteral("Le transfert a été effectué.") + CRLF + CRLF
                   + (refuses == 1 ? QStringLiteral("1 joueur n'a pas été ajouté")
                                   : QStringLiteral("%1 joueurs n'ont pas été ajoutés").arg(refuses))
                   + QStringLiteral(" car l'équipe ") + CbD->currentText()
                   + QStringLiteral(" est complète (60 joueurs).") + CRLF + CRLF,
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    } else {
        MsgBox(CRLF + QStringLiteral("Le transfert a été effectué.") + CRLF + CRLF, Icone::Information, Boutons::Ok,
               TitreProgramme);
    }
}

// ---- Closing ---------------------------------------------------------------------

void Transf::avantDeRendreLaPhase()
{
    // A folder the preferences cannot hold is simply not stored.
    const QString dossier = lesrep->path();
    if (!DossierMemorisable(dossier))
        return;
    TamponPreferences.Dossier(1) = dossier;
    // The buffer changes in any case, but the preferences record 1 is written only while that file
    // is open.
    if (Fichiers::EstOuvert(NumeroFichier::Preferences))
        garder([] { Fichiers::Ecrire(NumeroFichier::Preferences, 1, TamponPreferences); });
}

void AfficherTransf(QWidget* appelant)
{
    // Form_Load is passed to ExecuterModal as a callback on the new window.
    ExecuterModal(new Transf(appelant), [](Transf& t) { t.Form_Load(); });
}
