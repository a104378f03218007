/*
 * A modal dialog for entering squads. G2 lists the teams of the groups, with the team number in a
 * hidden column. G1 holds the 60 player slots of the chosen team, with hidden counter columns. G3
 * lists every squad and replaces the other two while Chk is checked. Choosing a team reads its
 * squad into G1 and keeps a copy in m_effectifLu. Each edit sets a pending flag; once the edit
 * ends, the squad is sorted, the cursor moves and Puter saves only the changed cells. m_vues
 * detects saves made by other windows: on activation and before each command, the views are
 * refilled when such saves exist and no entry is pending.
 */
#include "clubs/Effectifs.h"

#include "clubs/BarreOutils.h"
#include "core/Aide.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Gardes.h"
#include "core/JoueursFusionnes.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Effectifs.h"
#include "engine/Recherches.h"
#include "platform/ChampsSaisis.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/SautsDePage.h"
#include "platform/Touches.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The situation text given with every error of the window's guarded steps.
const QString Situation = QStringLiteral("Une erreur est survenue dans la saisie des effectifs.");
// Player slots per squad. A squad read with more rows shows only the first 60.
constexpr int NbLignes = 60;
// Print preference numbers of the single squad and of every squad. The Ctrl+Shift grid shortcuts
// take them as well.
constexpr int PrefEffectif = 29;
constexpr int PrefTousEffectifs = 30;


} // namespace

// ---- Construction ---------------------------------------------------------------

Effectifs::Effectifs(QWidget* parent) : DialoguePhaseRendue(parent, Situation)
{
    setObjectName(QStringLiteral("Effectifs"));
    setWindowTitle(QStringLiteral("Effectifs"));
    setModal(true);
    construire();
    brancher();
}

Effectifs::~Effectifs() = default;

template <class F> void Effectifs::garder(F&& etape)
{
    EtapeSignalee(Situation, std::forward<F>(etape));
}

void Effectifs::construire()
{
    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    Lb = new QLabel(this);
    Lb->setObjectName(QStringLiteral("Lb"));
    QFont f = Lb->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    Lb->setFont(f);
    Lb->setAlignment(Qt::AlignCenter);
    // The title label is filtered so that dragging it moves the window (see eventFilter).
    Lb->installEventFilter(this);
    haut->addWidget(Lb, 1);
    principal->addLayout(haut);

    auto* barre = new QHBoxLayout;
    const struct
    {
        const char16_t* bulle;
        QStyle::StandardPixmap icone;
    } defs[7] = {
        {u" Annuler les changements  ", QStyle::SP_DialogResetButton},
        {u" Imprimer  ", QStyle::SP_FileIcon},
        {u" Export/Import  ", QStyle::SP_DriveHDIcon},
        {u" Tris sur les en-têtes de colonnes  ", QStyle::SP_ArrowDown},
        {u" Fusion des données identiques  ", QStyle::SP_TitleBarShadeButton},
        {u" Filtre  ", QStyle::SP_FileDialogContentsView},
        {u" Aide  ", QStyle::SP_DialogHelpButton},
    };
    // Icon-only buttons. Their order is the order of bt_Click's cases: 0 cancel, 1 print, 2
    // export/import, 3 sort, 4 merge, 5 filter, 6 help.
    for (int i = 0; i < 7; ++i) {
        bt[i] = BoutonOutil(this, QStringLiteral("bt%1").arg(i), QString(), QString::fromUtf16(defs[i].bulle));
        bt[i]->setIcon(IconeStandard(defs[i].icone));
        barre->addWidget(bt[i]);
    }
    Chk = new QCheckBox(QStringLiteral("Totalité"), this);
    Chk->setObjectName(QStringLiteral("Chk"));
    Chk->setToolTip(QStringLiteral("Totalité des effectifs"));
    ChkLic = new QCheckBox(QStringLiteral("Licences "), this);
    ChkLic->setObjectName(QStringLiteral("ChkLic"));
    ChkLic->setToolTip(QStringLiteral(" Affiche ou masque la colonne  \"Licences\"  (Voir aide) "));
    // The licence column starts shown; ChkLic_Click hides or shows it.
    ChkLic->setChecked(true);
    Lbn = new QLabel(this);
    Lbn->setObjectName(QStringLiteral("Lbn"));
    Lbn->setToolTip(QStringLiteral("Nombre d'occurences dans la liste"));
    Bloq = new QPushButton(this);
    Bloq->setObjectName(QStringLiteral("Bloq"));
    Bloq->setToolTip(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    Bloq->setIcon(IconeStandard(QStyle::SP_MessageBoxWarning));
    Bloq->setAutoDefault(false);
    barre->addSpacing(12);
    barre->addWidget(Chk);
    barre->addWidget(ChkLic);
    barre->addWidget(Lbn);
    barre->addStretch(1);
    barre->addWidget(Bloq);
    principal->addLayout(barre);

    auto* corps = new QHBoxLayout;
    G2 = new Grille(this);
    G2->setObjectName(QStringLiteral("G2"));
    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    G3 = new Grille(this);
    G3->setObjectName(QStringLiteral("G3"));
    corps->addWidget(G2);
    corps->addWidget(G1, 1);
    corps->addWidget(G3, 1);
    principal->addLayout(corps, 1);

    // The team list.
    G2->definirNombreColonnes(3);
    G2->definirNombreLignes(0);
    G2->afficherEntetesLignes(false);
    G2->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    G2->definirTexte(1, 0, QStringLiteral("GR"));
    G2->definirTexte(2, 0, QStringLiteral("Equipes"));
    G2->definirLargeurColonne(1, 450);
    G2->definirLargeurColonne(2, 2800);
    // The hidden column 3 holds the team number. ChoisirEquipe and rafraichir read it to know
    // which team a row is.
    G2->masquerColonne(3, true);
    G2->definirLectureSeule(true);
    G2->definirAlignement(Plage::colonne(1), AlignementH::Centre);
    G2->definirLignesAffichees(24);
    // 450 + 2800 twips of columns plus room for the frame.
    G2->setFixedWidth(G2->enPixels(3700));

    // The squad: a row a player slot; the counters move with their row.
    G1->definirNombreColonnes(ColEffectif::Nombre);
    G1->definirNombreLignes(NbLignes);
    G1->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    G1->definirTexte(ColEffectif::Nom, 0, QStringLiteral("Noms Prénoms"));
    G1->definirTexte(ColEffectif::Licence, 0, QStringLiteral("N° de Licences"));
    G1->definirLargeurColonne(ColEffectif::Nom, 3600);
    G1->definirLargeurColonne(ColEffectif::Licence, 2200);
    // Counters are hidden but typed as numbers, and sorting by name carries them with their
    // player.
    for (int c = ColEffectif::Buts; c <= ColEffectif::Csc; ++c)
        G1->masquerColonne(c, true);
    G1->definirGenre(Plage::colonnes(ColEffectif::Buts, ColEffectif::Csc), GenreCellule::Nombre);
    // Names and licences no longer than their fields in the player files.
    DeclarerChamp(*G1, ColEffectif::Nom, ChampSaisi::NomJoueur);
    DeclarerChamp(*G1, ColEffectif::Licence, ChampSaisi::Licence);

    // Every squad.
    G3->definirNombreColonnes(4);
    G3->definirNombreLignes(0);
    G3->afficherEntetesLignes(false);
    G3->definirTexteAutoEntetes(Qt::Horizontal, TexteAutoEntete::Vide);
    const char16_t* titres[4] = {u"GR", u"Equipes", u"Noms Prénoms", u"N° de Licences"};
    const int largeurs[4] = {450, 2800, 3600, 2200};
    for (int c = 1; c <= 4; ++c) {
        G3->definirTexte(c, 0, QString::fromUtf16(titres[c - 1]));
        G3->definirLargeurColonne(c, largeurs[c - 1]);
    }
    G3->definirAlignement(Plage::colonne(1), AlignementH::Centre);
    // G3, the buttons 0, 3, 4 and 5 and the count are hidden until Chk is checked. Chk_Click
    // toggles the same set.
    G3->hide();
    for (int i : {0, 3, 4, 5})
        bt[i]->hide();
    Lbn->hide();

    // Wide enough for the team list and both columns of the squad beside its scroll bar.
    resize(G1->enPixels(11000), G1->enPixels(8000));
}

void Effectifs::brancher()
{
    for (int i = 0; i < 7; ++i)
        connect(bt[i], &QPushButton::clicked, this, [this, i] { bt_Click(i); });
    connect(Chk, &QCheckBox::clicked, this, [this] { Chk_Click(); });
    connect(ChkLic, &QCheckBox::clicked, this, [this] { ChkLic_Click(); });
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, 200); });
    // A move within the same team row is ignored. Only a change of row reads another squad.
    connect(G2, &Grille::celluleQuittee, this, [this](int, int ligne, int, int nouvelle, bool&) {
        if (nouvelle != ligne)
            ChoisirEquipe(nouvelle);
    });
    connect(G1, &Grille::celluleModifiee, this, [this](int c, int r) { G1_Change(c, r); });
    connect(G1, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        // Ctrl+Shift keys go to the grid shortcuts with the squad's preference number, and are
        // consumed.
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *G1, PrefEffectif);
            code = 0;
        } else if (G1->enEdition() && (code == Touche::Haut || code == Touche::Bas)) {
            // Up and Down end the edit as Enter does.
            code = Touche::Entree;
        } else if (code == Touche::Suppr && shift == 0 && !G1->enEdition()) {
            code = 0;
            garder([&] { G1_Supprimer(); });
        }
    });
    connect(G3, &Grille::toucheEnfoncee, this, [this](int& code, int shift) {
        if (shift == (Touche::Maj | Touche::Ctrl)) {
            RaccourcisGrille(code, *G3, PrefTousEffectifs);
            code = 0;
        } else if (code == Touche::Suppr && shift == 0 && !G3->enEdition()) {
            code = 0;
            G3->couper();
        }
    });
}

// ---- Opening ---------------------------------------------------------------------

void Effectifs::Form_Load()
{
    // Runs once, however often it is called.
    if (m_charge)
        return;
    m_charge = true;
    retenirPhase(NomEquipeCourante);
    ChargerImage(Lb, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
    // Reading the teams runs guarded, so a file error is reported under the window's situation.
    garder([this] { RempG2(); });
    actualiserVerrou();
}

void Effectifs::showEvent(QShowEvent* e)
{
    DialoguePhaseRendue::showEvent(e);
    actualiserVerrou();
}

void Effectifs::changeEvent(QEvent* e)
{
    DialoguePhaseRendue::changeEvent(e);
    // On activation, the lock badge is updated and the views are refilled if another window has
    // saved. The check runs again on the next event loop turn.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        actualiserVerrou();
        rafraichirSiNouvelles();
        // The cell another window was typing is taken as that window loses
        // the key, just after this one became active.
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow())
                rafraichirSiNouvelles();
        });
    }
}

void Effectifs::rafraichirSiNouvelles()
{
    // A change still to be saved goes first: its save reads again after.
    if (m_charge && !m_saisieEnAttente && m_vues.nouvelles())
        garder([this] { rafraichir(); });
}

void Effectifs::rafraichir()
{
    // The team is found again by its number, not its name, after the team list is rebuilt, and G2
    // keeps its scroll position.
    const qint16 numero = NumeroEquipeAffichee;
    const int premiere = G2->premiereLigne();
    listerEquipes(EquipesDesGroupes());
    for (int r = 1; r <= G2->nombreLignes(); ++r)
        if (static_cast<qint16>(ValeurNumerique(G2->texte(3, r))) == numero) {
            G2->definirCelluleActive(2, r);
            NomEquipeAffichee = G2->texte(2, r);
            break;
        }
    if (premiere >= 1)
        G2->definirPremiereLigne(premiere);
    // The squad is reread only when a team is shown.
    if (NumeroEquipeAffichee >= 1)
        G1->remplirSurPlace([this] { AfficheEffectif(); });
    // Every squad is rebuilt only while it is on screen, keeping its top row.
    if (Chk->isChecked()) {
        const int haut = G3->premiereLigne();
        total();
        if (haut >= 1)
            G3->definirPremiereLigne(haut);
    }
    // The current counters are taken as seen, so nouvelles() stays false until another window
    // saves.
    m_vues.aJour();
}

void Effectifs::actualiserVerrou()
{
    Bloq->setVisible(CompetitionVerrouillee);
}

void Effectifs::listerEquipes(const QVector<EquipeDesGroupes>& equipes)
{
    SuspensionAffichage s(*G2);
    // One row per team: group, name, hidden number.
    G2->definirNombreLignes(static_cast<int>(equipes.size()));
    for (int r = 1; r <= equipes.size(); ++r) {
        const EquipeDesGroupes& e = equipes[r - 1];
        G2->definirTexte(1, r, QString::number(e.groupe));
        G2->definirTexte(2, r, e.nom);
        G2->definirTexte(3, r, QString::number(e.numero));
    }
    G2->definirFusionColonne(1, 1);
}

void Effectifs::RempG2()
{
    m_vues.aJour();
    const QVector<EquipeDesGroupes> equipes = EquipesDesGroupes();
    listerEquipes(equipes);
    if (equipes.isEmpty())
        return;
    // Names are compared in capitals. No match falls back to the first team.
    const QString cherche = TexteUtile(NomEquipeCourante).toUpper();
    int r = 1;
    for (int i = 1; i <= equipes.size(); ++i)
        if (equipes[i - 1].nom.toUpper() == cherche) {
            r = i;
            break;
        }
    G2->definirCelluleActive(2, r);
    ChoisirEquipe(r);
}

void Effectifs::ChoisirEquipe(int r)
{
    // Rows outside the list, such as row 0, are ignored.
    if (r < 1 || r > G2->nombreLignes())
        return;
    NomEquipeAffichee = G2->texte(2, r);
    NumeroEquipeAffichee = static_cast<qint16>(ValeurNumerique(G2->texte(3, r)));
    garder([this] { AfficheEffectif(); });
}

// ---- The squad ------------------------------------------------------------------

void Effectifs::AfficheEffectif()
{
    if (NumeroEquipeAffichee < 1 || TexteUtile(NomEquipeAffichee).isEmpty()) {
        MsgBox(QStringLiteral("Impossible d'afficher l'effectif, pas d'équipe sélectionnée"), Icone::Critique,
               Boutons::Ok, QStringLiteral("Tournoi"));
        return;
    }
    const TableEffectif t = LireEffectif(NumeroEquipeAffichee);
    // The squad as read is the baseline Puter compares against, so only cells changed since this
    // read are written.
    m_effectifLu = t;
    {
        SuspensionAffichage s(*G1);
        // All 60 rows are cleared first, so slots beyond the squad's size show blank.
        G1->effacerTextes(Plage::lignes(1, NbLignes));
        for (int r = 1; r <= t.size() && r <= NbLignes; ++r)
            for (int c = 1; c <= ColEffectif::Nombre; ++c)
                G1->definirTexte(c, r, t[r - 1][c - 1]);
        // Sorted within the suspension, so the unsorted order is never drawn.
        trierEffectif();
    }
    G1->definirPremiereLigne(1);
    // The title names the team only in single-squad mode.
    if (!Chk->isChecked())
        Lb->setText(QStringLiteral("Saisie de l'effectif de") + CRLF + NomEquipeAffichee);
}

void Effectifs::trierEffectif()
{
    // Sorts the 60 slots by name, ascending; each row moves whole, counters included.
    G1->trier(Plage::lignes(1, NbLignes), {{ColEffectif::Nom, true}});
}

void Effectifs::Puter()
{
    // When changes are refused, the grid shows the squad as read again, which drops what was
    // typed.
    if (!AutoriserModification()) {
        AfficheEffectif();
        return;
    }
    if (NumeroEquipeAffichee < 1 || TexteUtile(NomEquipeAffichee).isEmpty())
        return;
    // The full 60-row table as the grid shows it, compared with m_effectifLu.
    TableEffectif t(NbLignes);
    for (int r = 1; r <= NbLignes; ++r)
        for (int c = 1; c <= ColEffectif::Nombre; ++c)
            t[r - 1][c - 1] = G1->texte(c, r);
    // Only the cells changed since the squad was read, into the records as
    // the disk holds them now.
    bool autres = false;
    try {
        EcrituresPropres garde(m_vues);
        const EnregistrementEffectif e = EnregistrerEffectif(NumeroEquipeAffichee, m_effectifLu, t);
        autres = e.autres;
        if (!e.perdus.isEmpty()) {
            // Players another window moved meanwhile: nothing written, and
            // the squad shows what the records hold.
            MsgBox(TexteJoueursPerdus(e.perdus), Icone::Exclamation, Boutons::Ok, QStringLiteral("Enregistrer"));
            autres = true;
        }
    } catch (const std::exception& e) {
        // The box names the file and the cause; the squad then shows what
        // the records hold.
        MsgErreur(Situation, e);
        autres = true;
    }
    // What the disk holds now, shown when it is more than the grid showed.
    if (m_vues.nouvelles())
        rafraichir();
    else if (autres)
        G1->remplirSurPlace([this] { AfficheEffectif(); });
    else
        m_effectifLu = LireEffectif(NumeroEquipeAffichee);
}

void Effectifs::viderLigneSansNom(int ligne)
{
    // A name made only of blanks counts as none.
    if (!SansBlancsAutour(TexteUtile(G1->texte(ColEffectif::Nom, ligne))).isEmpty())
        return;
    // Clears the licence and every counter column of that slot.
    for (int c = ColEffectif::Licence; c <= ColEffectif::Nombre; ++c)
        G1->definirTexte(c, ligne, QString());
}

void Effectifs::G1_Change(int col, int ligne)
{
    // The cuts made by G1_Supprimer fire this signal too. That method does the cleanup and a
    // single save itself.
    if (SuppressionEnCours)
        return;
    // The pending flag stops rafraichirSiNouvelles from refilling G1 and losing this entry until
    // apresSaisie runs.
    m_saisieEnAttente = true;
    // A name the files cannot hold has been refused by the grid.
    // A slot without a name keeps no licence and no counters: the next name
    // typed there must not take another player's goals and cards.
    viderLigneSansNom(ligne);
    // The cell's text is captured now: after the sort, a name is found again by its text, not its
    // row.
    const QString nom = G1->texte(col, ligne);
    // The sort and the move of the cursor wait until the edit is over.
    QTimer::singleShot(0, this, [this, col, nom] { garder([&] { apresSaisie(col, nom); }); });
}

void Effectifs::apresSaisie(int col, const QString& nom)
{
    m_saisieEnAttente = false;
    if (col == ColEffectif::Nom) {
        trierEffectif();
        // After a name, when licences are shown, the cursor goes to the licence of the first row
        // holding that name after the sort.
        if (ChkLic->isChecked())
            for (int r = 1; r <= NbLignes; ++r)
                if (G1->texte(ColEffectif::Nom, r) == nom) {
                    G1->definirCelluleActive(ColEffectif::Licence, r);
                    break;
                }
    }
    // The row after the last filled one. With 12 filled rows, a licence (or a name while licences
    // are hidden) sends the cursor to the name cell of row 13. With all 60 filled, the cursor
    // stays.
    const int libre = G1->derniereLigneRemplie() + 1;
    if (libre <= NbLignes && ((col == ColEffectif::Nom && !ChkLic->isChecked()) || col == ColEffectif::Licence))
        G1->definirCelluleActive(ColEffectif::Nom, libre);
    // Every entry is saved as soon as the edit is over.
    Puter();
}

void Effectifs::G1_Supprimer()
{
    if (MsgBox(QStringLiteral("ATTENTION !!   la suppression est définitive.   ") + CRLF + CRLF
                   + QStringLiteral("Continuer quand même ?"),
               Icone::Exclamation, Boutons::OuiNon, TitreProgramme, 1)
        != Reponse::Oui) {
        // Answering anything but Oui only clears the selection; nothing is cut.
        G1->effacerSelection();
        return;
    }
    SuppressionEnCours = true;
    // Rows whose name was cut lose their licence and counters. The slots are then sorted and saved
    // once.
    G1->couper();
    for (int r = 1; r <= NbLignes; ++r)
        viderLigneSansNom(r);
    trierEffectif();
    SuppressionEnCours = false;
    Puter();
}

// ---- Every squad ----------------------------------------------------------------

void Effectifs::total()
{
    const QVector<JoueurListe> liste = TousLesEffectifs();
    SuspensionAffichage s(*G3);
    // Unhides rows hidden by an earlier filter and clears the column merges before refilling.
    G3->masquerLigne(-1, false);
    G3->effacerTextes();
    for (int c = 1; c <= 4; ++c)
        G3->definirFusionColonne(c, 0);
    G3->definirNombreLignes(static_cast<int>(liste.size()));
    for (int r = 1; r <= liste.size(); ++r) {
        const JoueurListe& j = liste[r - 1];
        G3->definirTexte(1, r, QString::number(j.groupe));
        G3->definirTexte(2, r, j.equipe);
        G3->definirTexte(3, r, j.joueur);
        G3->definirTexte(4, r, j.licence);
    }
    if (!liste.isEmpty()) {
        // Sorted by player name.
        G3->trier(Plage::tout(), {{3, true}});
        G3->definirPremiereLigne(1);
    }
    // The count of every listed player. The filter (case 5) replaces it with the rows left
    // visible.
    Lbn->setText(QString::number(liste.size()));
}

void Effectifs::Chk_Click()
{
    const bool tous = Chk->isChecked();
    Lb->setText(tous ? QStringLiteral("Totalité des effectifs")
                     : QStringLiteral("Saisie de l'effectif de") + CRLF + NomEquipeAffichee);
    G1->setVisible(!tous);
    G2->setVisible(!tous);
    G3->setVisible(tous);
    // The same set the constructor hides.
    for (int i : {0, 3, 4, 5})
        bt[i]->setVisible(tous);
    Lbn->setVisible(tous);
    ChkLic->setVisible(!tous);
    // Every squad is read again each time it is shown.
    if (tous)
        garder([this] { total(); });
}

void Effectifs::ChkLic_Click()
{
    G1->masquerColonne(ColEffectif::Licence, !ChkLic->isChecked());
}

void Effectifs::bt_Click(int i)
{
    // A command works on what the disk holds.
    rafraichirSiNouvelles();
    switch (i) {
    case 0:
        // Rereads the view shown from the disk.
        if (Chk->isChecked())
            garder([this] { total(); });
        else
            garder([this] { AfficheEffectif(); });
        break;
    case 1: imprimer(); break;
    case 2:
        (Chk->isChecked() ? G3 : G1)->setFocus();
        OuvrirEcran(QStringLiteral("config2"), this);
        break;
    case 3: TrierSelectionGrille(*G3, 2); break;
    case 4: BasculerProprieteColonne(*G3); break;
    case 5: {
        // Filters G3 on the active cell's text, then counts the rows left visible.
        QString texte = G3->texte(G3->colonneActive(), G3->ligneActive());
        FiltrerGrille(*G3, texte);
        int visibles = 0;
        for (int r = 1; r <= G3->nombreLignes(); ++r)
            if (!G3->ligneMasquee(r))
                ++visibles;
        Lbn->setText(QString::number(visibles));
        break;
    }
    case 6: AfficherAide(this, 92); break;
    default: break;
    }
}

void Effectifs::imprimer()
{
    const bool tous = Chk->isChecked();
    // The print screen reads the grid, preference number, titles and footer from these globals, so
    // they are set just before it opens.
    GrilleCourante = tous ? G3 : G1;
    NumPrefImpression = static_cast<qint16>(tous ? PrefTousEffectifs : PrefEffectif);
    TitreImpression1 = tous ? Lb->text() : QStringLiteral("Effectif");
    TitreImpression2 = tous ? QString() : NomEquipeAffichee;
    PiedImpression.clear();
    OuvrirEcran(QStringLiteral("Imprit2"), this);
}

// ---- Moving the window by its title ------------------------------------------------

bool Effectifs::eventFilter(QObject* o, QEvent* e)
{
    if (o == Lb && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // Pressing the left button on the title shows the move cursor and hands the drag to the
        // system. Release restores the normal cursor. Both events are consumed.
        ChargerImage(Lb, QStringLiteral("move.Ico"), 0, GenreImage::MouseIcon);
        if (QWindow* w = windowHandle())
            w->startSystemMove();
        return true;
    }
    if (o == Lb && e->type() == QEvent::MouseButtonRelease) {
        ChargerImage(Lb, QStringLiteral("main.Ico"), 0, GenreImage::MouseIcon);
        return true;
    }
    return DialoguePhaseRendue::eventFilter(o, e);
}

void AfficherEffectifs(QWidget* appelant)
{
    // A new window for each opening. Form_Load is passed to ExecuterModal as the window's setup.
    ExecuterModal(new Effectifs(appelant), [](Effectifs& e) { e.Form_Load(); });
}
