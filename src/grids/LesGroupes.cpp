/*
 * A modal dialog that shows the preliminary phase's teams in a grid, one column per group and one
 * row per record of that group's Classe file. Config fills the grid by opening each group in turn.
 * Dragging a team onto a team in another column swaps the two names on screen, then Renom writes
 * the swap through EchangerEquipes and reloads from the files. Typing over a name goes through
 * G1_Change, which checks the new name before RenommerEquipe and puts the old name back if any
 * check fails. File steps run through EtapeGroupes, and m_remplissage keeps the code's own writes
 * to the grid out of G1_Change.
 */
#include "grids/LesGroupes.h"

#include "core/Aide.h"
#include "core/Clubs.h"
#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Equipes.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/PreferencesImpression.h"
#include "core/Textes.h"
#include "engine/Recherches.h"
#include "platform/EcranModal.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/Fonds.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Help topic numbers for the help button and for the lock banner.
constexpr int AideGroupes = 52;
constexpr int AideVerrou = 200;
const QString SituationGroupes = QStringLiteral("Une erreur est survenue lors de la modification des équipes.");

// Runs a step through EtapeSignalee with the shared message, so every file step in this window
// reports its failure with the same text.
template <class F> void EtapeGroupes(F&& etape)
{
    EtapeSignalee(SituationGroupes, std::forward<F>(etape));
}

} // namespace

// construire must run before brancher, because brancher connects the widgets that construire
// creates.
LesGroupes::LesGroupes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LesGroupes"));
    setWindowTitle(QStringLiteral("Modifier le groupe ou renommer une équipe "));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    construire();
    brancher();

    // Load.
    FormulaireCourant = this;
    // Config opens each group through OuvrirPhase, so the current group is saved here and done
    // puts it back.
    GroupeSauve = GroupeCourant;
    // Runs before Config, which makes one column for each of the NbGroupes groups.
    EtapeGroupes([] { CompterGroupes(); });
    Config();
}

// Clears FormulaireCourant only while it still points here, so a window that has since taken it
// over keeps it.
LesGroupes::~LesGroupes()
{
    if (FormulaireCourant == this)
        FormulaireCourant = nullptr;
}

void LesGroupes::construire()
{
    auto* v = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    bt[0] = new QPushButton(QStringLiteral(" Aide"), this);
    bt[1] = new QPushButton(this);
    bt[1]->setIcon(IconeStandard(QStyle::SP_DialogSaveButton));
    bt[1]->setToolTip(QStringLiteral(" Export/Import  "));
    Bt1 = new QPushButton(this);
    Bt1->setObjectName(QStringLiteral("Bt1"));
    Bt1->setIcon(IconeStandard(QStyle::SP_FileDialogDetailedView));
    Bt1->setToolTip(QStringLiteral(" Imprimer  "));
    for (int i = 0; i < 2; ++i)
        bt[i]->setObjectName(QStringLiteral("bt%1").arg(i));
    // autoDefault is off so that Enter typed in the grid does not press one of these buttons.
    for (QPushButton* b : {bt[0], bt[1], Bt1}) {
        b->setAutoDefault(false);
        haut->addWidget(b);
    }
    haut->addStretch(1);
    Bloq = new QPushButton(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info) "), this);
    Bloq->setObjectName(QStringLiteral("Bloq"));
    Bloq->setToolTip(QStringLiteral(" Cette compétition est verrouillée  (Cliquez pour info)  "));
    Bloq->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    Bloq->setAutoDefault(false);
    // Stays hidden until showEvent finds the competition locked.
    Bloq->hide();
    haut->addWidget(Bloq);
    v->addLayout(haut);

    G1 = new Grille(this);
    G1->setObjectName(QStringLiteral("G1"));
    // Sorting is off because row r must stay record r of its group's file, the record that
    // G1_Change reads back.
    G1->definirTriParEntete(false);
    // A name is cut to the team file's field before it is checked.
    G1->definirSaisie(Plage::tout(), RegleSaisie::texte(35));
    v->addWidget(G1, 1);
    // The size is given in the grid's twips and converted to pixels.
    resize(G1->enPixels(9000), G1->enPixels(6800));
}

void LesGroupes::brancher()
{
    connect(bt[0], &QPushButton::clicked, this, [this] { AfficherAide(this, AideGroupes); });
    connect(bt[1], &QPushButton::clicked, this, [this] {
        G1->setFocus();
        EtapeGroupes([&] { OuvrirEcran(QStringLiteral("config2"), this); });
    });
    // A button whose target screen is not installed stays disabled.
    bt[1]->setEnabled(EcranInstalle(QStringLiteral("config2")));
    connect(Bt1, &QPushButton::clicked, this, [this] {
        // The print screen reads its titles, footer, preference number and grid from these
        // globals, so they are set just before it opens.
        TitreImpression1 = NomCompetition;
        TitreImpression2 = QStringLiteral("Liste des équipes engagées");
        PiedImpression.clear();
        NumPrefImpression = 32;
        GrilleCourante = G1;
        EtapeGroupes([&] { OuvrirEcran(QStringLiteral("Imprit2"), this); });
    });
    Bt1->setEnabled(EcranInstalle(QStringLiteral("Imprit2")));
    connect(Bloq, &QPushButton::clicked, this, [this] { AfficherAide(this, AideVerrou); });
    // Writes made under m_remplissage are not treated as typed names.
    connect(G1, &Grille::celluleModifiee, this, [this](int c, int l) {
        if (!m_remplissage)
            G1_Change(c, l);
    });
    connect(G1, &Grille::clicDroit, this, [this](int c, int l, const QPoint&) { G1_RightClick(c, l); });
    connect(G1, &Grille::sourisEnfoncee, this, [this](int bouton, int, const QPoint& pos) { G1_MouseDown(bouton, pos); });
    // A drag starts only when the left button is held and the mouse has moved at least the
    // platform's drag distance from the press. m_glissementPret is cleared first so that one press
    // starts at most one drag. LancerGlisser, when set, replaces Glisser.
    connect(G1, &Grille::sourisDeplacee, this, [this](int bouton, int, const QPoint& pos) {
        if (m_glissementPret == G1 && (bouton & 1)
            && (pos - m_pressionGlisser).manhattanLength() >= QApplication::startDragDistance()) {
            m_glissementPret = nullptr;
            G1->setFocus();
            if (LancerGlisser)
                LancerGlisser(G1);
            else
                Glisser(G1, IconeDeGlissement(G1).pixmap());
        }
    });
    // Releasing the button before the mouse has moved far enough cancels the drag, so the press
    // stays a plain click.
    connect(G1, &Grille::sourisRelachee, this, [this](int, int, const QPoint&) { m_glissementPret = nullptr; });
    connect(G1, &Grille::glisserAuDessus, this, [this](QWidget*, const QPoint& pos, int) { G1_DragOver(pos); });
    connect(G1, &Grille::deposer, this, [this](QWidget* source, const QPoint& pos) { G1_DragDrop(source, pos); });
    connect(G1, &Grille::bulleDemandee, this, [](int, int, QString& texte, int&, bool& afficher) {
        texte = QStringLiteral("Clic Droit sur une équipe  =  Afficher les données du club si elles ont été saisies.  ");
        afficher = true;
    });
}

// ---- The grid --------------------------------------------------------------------------------------

void LesGroupes::Config()
{
    // The current team's name, upper-cased, is used to pick the cell to select once the grid is
    // filled.
    const QString cherche = TexteUtile(NomEquipeCourante).toUpper();
    m_remplissage = true;
    {
        SuspensionAffichage suspension(*G1);
        ChargerImage(G1, QStringLiteral("Main.ico"), 0, GenreImage::CursorIcon);
        G1->definirNombreColonnes(NbGroupes);
        // Columns get narrower as groups are added: up to 4 groups get 2000 each, 5 groups get
        // 1800, and 6 or more get 1500.
        const int largeur = NbGroupes <= 4 ? 2000 : NbGroupes == 5 ? 1800 : 1500;
        G1->definirLargeurColonne(-1, largeur);
        // At most six columns are visible, and the rest scroll.
        G1->definirColonnesAffichees(std::min(NbGroupes, 6));
        int colTrouvee = 0;
        int ligneTrouvee = 0;
        for (int g = 1; g <= NbGroupes; ++g) {
            EtapeGroupes([&] {
                OuvrirPhase(g);
                const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Classe);
                G1->definirNombreLignes(static_cast<int>(n));
                G1->definirTexte(g, 0, QStringLiteral("Groupe n° ") + QString::number(g));
                for (qint64 r = 1; r <= n; ++r) {
                    LigneClassement l;
                    Fichiers::Lire(NumeroFichier::Classe, r, l);
                    const QString nom = TexteUtile(l.NomEquipe);
                    G1->definirTexte(g, static_cast<int>(r), nom);
                    // The comparison ignores case, and when several cells match, the last one
                    // found wins.
                    if (!cherche.isEmpty() && nom.toUpper() == cherche) {
                        colTrouvee = g;
                        ligneTrouvee = static_cast<int>(r);
                    }
                }
            });
        }
        G1->definirHauteurLigne(-1, 450);
        if (colTrouvee > 0) {
            G1->definirCelluleActive(colTrouvee, ligneTrouvee);
            // This brings a team found past column 6 into view. For example, column 8 makes column
            // 3 the first shown, so columns 3 to 8 fill the six visible places.
            if (colTrouvee > 6)
                G1->definirPremiereColonne(colTrouvee - 5);
        }
    }
    // Runs after the suspension ends, so the rows are fitted to the window's height as it is
    // shown.
    AjusterLignesVisibles(*G1, G1->enTwips(height()), 400, 0);
    m_remplissage = false;
}

void LesGroupes::G1_MouseDown(int bouton, const QPoint& pos)
{
    m_glissementPret = nullptr;
    const QPoint cellule = G1->celluleSous(pos);
    // Only a left press on a team cell prepares a drag. Header cells, cells in column 0 and
    // presses below the last row do not.
    if (bouton != 1 || cellule.x() < 1 || cellule.y() < 1 || cellule.y() > G1->nombreLignes())
        return;
    LigneGlissee = cellule.y();
    ColonneGlissee = cellule.x();
    IconeGlisser(G1, 1);
    // The drag starts once the mouse has moved: a click, and typing over
    // the name, stay what they are.
    m_glissementPret = G1;
    m_pressionGlisser = pos;
}

// The icon shows whether the drop is allowed, and the active cell follows the mouse over team
// cells.
void LesGroupes::G1_DragOver(const QPoint& pos)
{
    const QPoint cellule = G1->celluleSous(pos);
    const bool permis = cellule.x() >= 1 && cellule.y() >= 1 && cellule.y() <= G1->nombreLignes();
    IconeGlisser(G1, permis ? 1 : 0);
    if (permis)
        G1->definirCelluleActive(cellule.x(), cellule.y());
}

void LesGroupes::G1_DragDrop(QWidget* source, const QPoint& pos)
{
    // Only a drag that started in this grid can be dropped here.
    if (source != G1)
        return;
    const QPoint cellule = G1->celluleSous(pos);
    const int c = cellule.x();
    const int r = cellule.y();
    GroupeA = ColonneGlissee;
    GroupeB = c;
    // A drop in the same column is refused. For example, dropping row 2 of group 1 onto row 3 of
    // group 4 gives GroupeA 1 and GroupeB 4, which goes ahead.
    if (GroupeA == GroupeB || c < 1 || r < 1 || r > G1->nombreLignes() || LigneGlissee < 1)
        return;
    NomEquipeA = G1->texte(ColonneGlissee, LigneGlissee);
    NomEquipeB = G1->texte(c, r);
    if (TexteUtile(NomEquipeA).isEmpty() || TexteUtile(NomEquipeB).isEmpty())
        return;
    // The swap is shown under m_remplissage so that G1_Change does not take the two writes as
    // renames.
    m_remplissage = true;
    G1->definirTexte(c, r, NomEquipeA);
    G1->definirTexte(ColonneGlissee, LigneGlissee, NomEquipeB);
    m_remplissage = false;
    Renom();
    PersoARafraichir = true;
}

void LesGroupes::Renom()
{
    // When the change is refused, Config reloads from the files, which undoes the swap already
    // shown in the grid.
    if (!AutoriserModification()) {
        Config();
        return;
    }
    EtapeGroupes([&] { EchangerEquipes(GroupeA, NomEquipeA, GroupeB, NomEquipeB); });
    // Reloading from the files makes the grid show what EchangerEquipes actually wrote.
    Config();
}

void LesGroupes::remettreNom(int col, int ligne, const QString& nom)
{
    m_remplissage = true;
    G1->definirTexte(col, ligne, nom);
    m_remplissage = false;
}

void LesGroupes::G1_Change(int c, int r)
{
    // Changes to header cells are ignored.
    if (c < 1 || r < 1)
        return;
    if (!AutoriserModification()) {
        Config();
        return;
    }
    QString ancien;
    // The old name is read from record r of group c's file, so a reverted cell shows the stored
    // name rather than what was typed.
    EtapeGroupes([&] {
        OuvrirPhase(c);
        LigneClassement l;
        Fichiers::Lire(NumeroFichier::Classe, r, l);
        ancien = TexteUtile(l.NomEquipe);
    });
    QString n = G1->texte(c, r);
    if (!NomValide(n)) {
        remettreNom(c, r, ancien);
        return;
    }
    // Every check is made on the name as the team file will keep it: two
    // names that differ only past the field's length are one name there.
    n = NomEquipeEnregistre(n);
    // An empty name, or one another team bears, would make two teams one
    // for every later search by name.
    if (n.isEmpty()) {
        RefuserNom(QStringLiteral("Une équipe doit porter un nom."), QStringLiteral("Création"));
        remettreNom(c, r, ancien);
        return;
    }
    // A name that equals the old one once it is cut to the stored length changes nothing, but the
    // cell still goes back to the stored form.
    if (n == ancien) {
        remettreNom(c, r, ancien);
        return;
    }
    bool pris = false;
    EtapeGroupes([&] { pris = NomEquipePris(n, c, r); });
    if (pris) {
        SignalerNomEquipePris(n);
        remettreNom(c, r, ancien);
        return;
    }
    QString gene;
    // A non-empty result is the file in which compositions are already stored under the new name,
    // and it blocks the rename.
    EtapeGroupes([&] { gene = CompositionsEnTravers(ancien, n); });
    if (!gene.isEmpty()) {
        RefuserNom(QStringLiteral("Des compositions d'équipe sont déjà enregistrées sous le nom \"") + n
                       + QStringLiteral("\" (fichier \"") + gene + QStringLiteral("\").") + CRLF + CRLF
                       + QStringLiteral("Choisissez un autre nom svp."),
                   QStringLiteral("Création"));
        remettreNom(c, r, ancien);
        return;
    }
    bool renomme = false;
    // renomme becomes true only when RenommerEquipe returns normally, and this step has its own
    // message.
    EtapeSignalee(QStringLiteral("L'équipe n'a pas pu être renommée partout."), [&] {
        RenommerEquipe(c, r, n);
        renomme = true;
    });
    // The cell ends up showing the stored new name after a rename, or the old name if the rename
    // failed.
    remettreNom(c, r, renomme ? n : ancien);
    if (!renomme)
        return;
    PersoARafraichir = true;
}

void LesGroupes::G1_RightClick(int c, int r)
{
    // A right click on a header cell or an empty cell does nothing.
    const QString t = r >= 1 && c >= 1 ? G1->texte(c, r) : QString();
    if (r < 1 || TexteUtile(t).isEmpty())
        return;
    G1->definirCelluleActive(c, r);
    bool montrer = false;
    EtapeGroupes([&] { montrer = PreparerClubsDeLEquipe(t); });
    if (!montrer)
        return;
    // A message is shown when the clubs screen cannot be opened.
    if (!OuvrirEcran(QStringLiteral("LesClubs"), this))
        MsgBox(QStringLiteral("Le fichier des clubs n'est pas encore disponible."), Icone::Information, Boutons::Ok,
               TitreProgramme);
}

// ---- Showing, layout, closing ----------------------------------------------------------------------

void LesGroupes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The banner is set from the lock state each time the window is shown.
    Bloq->setVisible(CompetitionVerrouillee);
}

void LesGroupes::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The rows are fitted again and the background is repainted at each new size.
    AjusterLignesVisibles(*G1, G1->enTwips(height()), 400, 0);
    PeindreDegrade(this, 255, 255, 195, 195, 200, 200, 30, 1, 1);
}

void LesGroupes::done(int r)
{
    // An edit still open is ended before the window closes.
    if (G1->enEdition())
        G1->quitterEdition(true);
    // The saved group is restored and OuvrirGroupe(0) runs before the dialog ends, after Config
    // and the changes made here have opened other groups.
    GroupeCourant = GroupeSauve;
    EtapeGroupes([] { OuvrirGroupe(0); });
    QDialog::done(r);
}

void AfficherLesGroupes(QWidget* appelant)
{
    ExecuterModal(new LesGroupes(appelant));
}
