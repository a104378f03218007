// Page 1 of the parameters window: the arrangement of the final phases.
// Modes 1 and 2 show GPF1, one row a match and the phases side by side; the
// labels (who plays as team A and team B) are moved with the mouse while
// "Mode Glisser-Déposer" is ticked: a left drag within a phase, or a pick
// with another button completed by a right click anywhere.

#include "parameters/param.h"

#include "core/AgencementTournoi.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Gardes.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "core/Etape.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

namespace {

// White and black are what restaurerSource puts back on a picked cell, dark blue is the background
// of the picked label, and grey fills the header cells of the two spacer columns.
const qint32 Blanc = CouleurRVB(255, 255, 255);
const qint32 Noir = CouleurRVB(0, 0, 0);
const qint32 BleuSource = CouleurRVB(0, 0, 160);
const qint32 GrisEntete = CouleurRVB(192, 192, 192);

// The columns of GPF1.
namespace ColPF {
// Cle and Nombre are both 12, so the hidden key column is the last column of GPF1. Columns 3, 7
// and 11 have no name: they are the team B halves of the phases that start at 2, 6 and 10.
enum : int { NumeroA = 1, Premiere = 2, EspaceA = 4, NumeroB = 5, Milieu = 6, EspaceB = 8, Places = 9, Derniere = 10,
             Cle = 12, Nombre = 12 };
}

// The label columns of both grids come in pairs, team A then team B:
// 2-3, 6-7, 10-11 (and 14-15, 18-19 for the levels).
int Paire(int col)
{
    // Integer division maps each pair to one phase index: columns 2 and 3 give 0, 6 and 7 give 1,
    // 10 and 11 give 2. Columns 4 and 5 also give 0, so callers first check the column with
    // colonneEtiquette.
    return (col - 2) / 4;
}

QString Remplacer(QString texte, const QString& avant, const QString& apres)
{
    // The string is taken by value, so the caller's text is not changed; each occurrence is
    // replaced, whatever its case.
    return texte.replace(avant, apres, Qt::CaseInsensitive);
}

// The labels as GPF1 shows them: a group's place in its short form, the
// winner and the loser of a match of the previous phase as "V -" and "P -".
QString EtiquetteGroupe(const QString& t)
{
    // "du Groupe" is replaced before "Groupe", or the second pass would leave "du Gr". For
    // example, "1er du Groupe A" becomes "1er Gr A".
    return Remplacer(Remplacer(t, QStringLiteral("du Groupe"), QStringLiteral("Gr")), QStringLiteral("Groupe"),
                     QStringLiteral("Gr"));
}

QString EtiquetteMatch(const QString& t)
{
    // For example, "Vainqueur M3" becomes "V -3" and "Perdant M3" becomes "P -3".
    return Remplacer(Remplacer(t, QStringLiteral("Perdant M"), QStringLiteral("P -")), QStringLiteral("Vainqueur M"),
                     QStringLiteral("V -"));
}

// T and M: the teams of the competition and the matches of a final phase.
int NombreEquipes()
{
    // T; half of it, rounded down, is M, the number of matches and so of GPF1's rows.
    return NbEquipesGroupe * NbGroupes;
}

} // namespace

// ---- Construction --------------------------------------------------------------------------------

void param::construirePage1()
{
    cad[1] = new QWidget(this);
    ChkD = new QCheckBox(QStringLiteral("Mode Glisser-Déposer"), cad[1]);
    ChkD->setObjectName(QStringLiteral("ChkD"));
    ChkD->setToolTip(QStringLiteral("Coché = mode \"Glisser-Déposer\""));
    // The drag-and-drop mode starts ticked; ChkD_MouseUp swaps the grid cursors when the user
    // clicks it.
    ChkD->setChecked(true);
    LbPage1 = new QLabel(cad[1]);
    LbPage1->setObjectName(QStringLiteral("LbPage1"));
    LbPage1->setWordWrap(true);
    LbPage1->setAlignment(Qt::AlignCenter);
    // The notice stays hidden unless chargerAgencement finds mode 3 with more than 25 groups.
    LbPage1->hide();
    bt[6] = new QPushButton(QStringLiteral(" Agence les phases finales avec les paramètres par défaut  "), cad[1]);

    GPF1 = construireGrilleAgencement(QStringLiteral("GPF1"));
    GPF1->definirNombreColonnes(ColPF::Nombre);
    GPF1->afficherEntetesLignes(false);
    // The widths are in the grid's own units, not pixels: centrer turns them into pixels with
    // enPixels.
    const int largeurs[ColPF::Nombre] = {500, 1900, 1900, 160, 500, 1900, 1900, 160, 1000, 1900, 1900, 400};
    for (int c = 1; c <= ColPF::Nombre; ++c)
        GPF1->definirLargeurColonne(c, largeurs[c - 1]);
    // The key column holds each row's match number and is never shown.
    GPF1->masquerColonne(ColPF::Cle, true);
    // The headers of columns 2, 6 and 10 are merged; each phase heading is written in the first of
    // those columns.
    for (int c : {2, 6, 10})
        GPF1->ajouterFusion(c, 0, 2, 1);
    GPF1->definirTexte(ColPF::NumeroA, 0, QStringLiteral("N°"));
    GPF1->definirTexte(ColPF::NumeroB, 0, QStringLiteral("N°"));
    GPF1->definirTexte(ColPF::Premiere, 0, QStringLiteral("Phase 1"));
    GPF1->definirTexte(ColPF::Milieu, 0, QStringLiteral("Phase 2"));
    GPF1->definirTexte(ColPF::Places, 0, QStringLiteral("Places"));
    GPF1->definirTexte(ColPF::Derniere, 0, QStringLiteral("Phase 3"));
    // Only the label columns stay unlocked; numbers, spacers, places and the key are locked and
    // centred.
    for (int c : {ColPF::NumeroA, ColPF::EspaceA, ColPF::NumeroB, ColPF::EspaceB, ColPF::Places, ColPF::Cle}) {
        GPF1->definirVerrouille(Plage::colonne(c), true);
        GPF1->definirAlignement(Plage::colonne(c), AlignementH::Centre);
    }
    // A header click does not sort the grid: the request is cancelled and GPF1_BeforeUserSort
    // turns the pair upside down instead.
    connect(GPF1, &Grille::triDemande, this, [this](int col, bool& annuler) {
        annuler = true;
        Etape([&] { GPF1_BeforeUserSort(col); });
    });
    connect(GPF1, &Grille::bulleDemandee, this, [](int col, int, QString& texte, int&, bool& afficher) {
        if (col == ColPF::NumeroA || col == ColPF::NumeroB)
            texte = QStringLiteral(" Numéros des matchs ");
        else if (col == ColPF::Places)
            texte = QStringLiteral(" Matchs pour les places N°... ");
        // A bubble shows only when one of the three branches has put a text in.
        afficher = !texte.isEmpty();
    });

    // GPN is the grid of mode 3 and stays hidden until chargerAgencement selects that mode.
    GPN = construireGrilleAgencement(QStringLiteral("GPN"));
    GPN->hide();
    // clicked fires only on a user click, not when the box is changed in code.
    connect(ChkD, &QCheckBox::clicked, this, [this] { Etape([&] { ChkD_MouseUp(); }); });
}

Grille* param::construireGrilleAgencement(const QString& nom)
{
    // Each arrangement grid starts with no rows and no header sorting, and gets the same mouse and
    // key handlers.
    auto* g = new Grille(cad[1]);
    g->setObjectName(nom);
    g->definirNombreLignes(0);
    g->definirTriParEntete(false);
    brancherAgencement(*g);
    return g;
}

void param::brancherAgencement(Grille& g)
{
    Grille* p = &g;
    // Each lambda captures its own grid, so one set of handlers serves both GPF1 and GPN.
    connect(p, &Grille::sourisEnfoncee, this, [this, p](int bouton, int, const QPoint& pos) {
        Etape([&] { Grille_MouseDown(*p, bouton, pos); });
    });
    connect(p, &Grille::sourisDeplacee, this, [this, p](int bouton, int, const QPoint& pos) {
        Etape([&] { Grille_MouseMove(*p, bouton, pos); });
    });
    // Unlike the other handlers, the release is not wrapped in Etape.
    connect(p, &Grille::sourisRelachee, this, [this, p](int, int, const QPoint&) { Grille_MouseUp(*p); });
    connect(p, &Grille::glisserAuDessus, this, [this, p](QWidget* source, const QPoint& pos, int) {
        Etape([&] { Grille_DragOver(*p, source, pos); });
    });
    connect(p, &Grille::deposer, this, [this, p](QWidget* source, const QPoint& pos) {
        Etape([&] { Grille_DragDrop(*p, source, pos); });
    });
    connect(p, &Grille::clicDroit, this,
            [this, p](int col, int, const QPoint&) { Etape([&] { Grille_RightClick(*p, col); }); });
    // Any edited cell flags its grid, so that the grid is saved later.
    connect(p, &Grille::celluleModifiee, this, [this, p](int, int) { marquerModifiee(*p); });
    // Delete, while no cell is edited, cuts the selected labels.
    connect(p, &Grille::toucheEnfoncee, this, [this, p](int& code, int) {
        // While a cell is being edited, Delete is left to the editor.
        if (code != Touche::Suppr || p->enEdition())
            return;
        // Setting the code to zero stops the grid from handling the key again.
        code = 0;
        p->couper();
        marquerModifiee(*p);
    });
}

void param::placerPage1()
{
    const int marge = tw(240);
    ChkD->adjustSize();
    ChkD->move(marge, tw(120));
    bt[6]->adjustSize();
    bt[6]->move(cad[1]->width() - bt[6]->width() - marge, tw(60));
    // The grids start below the lower of the check box and the button.
    const int haut = qMax(ChkD->y() + ChkD->height(), bt[6]->y() + bt[6]->height()) + tw(120);
    // A notice between the check box and the button.
    const int gauche = ChkD->x() + ChkD->width() + marge;
    // The width is clamped at zero when the button reaches into the space for the notice.
    LbPage1->setGeometry(gauche, 0, qMax(0, bt[6]->x() - marge - gauche), haut);
    for (Grille* g : {GPF1, GPN}) {
        g->move(g->x(), haut);
        // The page's height less the command bar at its foot.
        AjusterLignesVisibles(*g, qRound(cad[1]->height() * 1440.0 / logicalDpiY()) - HauteurBarre, 400, 0);
        centrer(*g);
    }
}

void param::chargerAgencement()
{
    const int mode = ModeCompetition;
    // Modes 1 and 2 use GPF1 and mode 3 uses GPN; any other mode hides both grids, the check box
    // and the button.
    GPF1->setVisible(mode == 1 || mode == 2);
    GPN->setVisible(mode == 3);
    ChkD->setVisible(mode >= 1 && mode <= 3);
    bt[6]->setVisible(mode >= 1 && mode <= 3);
    if (mode == 1 || mode == 2) {
        Etape([&] { AfficherAgencement(); });
    } else if (mode == 3) {
        Etape([&] { AgencerParNiveaux(); });
        Etape([&] { InscrireLesPhasesParNiveaux(); });
        // 6 × NbGroupes exceeds 150 only from 26 groups on (26 × 6 = 156).
        if (6 * NbGroupes > 150) {
            LbPage1->setText(QStringLiteral("Au-delà de 25 groupes, seuls les 25 premiers groupes de chaque niveau "
                                            "peuvent être agencés ici."));
            LbPage1->show();
        }
    }
    for (Grille* g : {GPF1, GPN})
        ChargerImage(g, QStringLiteral("main.ico"), 0, GenreImage::CursorIcon);
    for (int c : {ColPF::EspaceA, ColPF::EspaceB})
        GPF1->definirCouleurFond(Plage::cellule(c, 0), GrisEntete);
    TrierSelectionGrille(*GPF1, 2);
    placerPage1();
}

// ---- Modes 1 and 2 -----------------------------------------------------------------------------------

void param::PreparerGrillePF()
{
    const int T = NombreEquipes();
    const int M = T / 2;
    // For example, 13 matches give a row height of 450, 14 to 20 matches give 350, and more than
    // 20 give 280.
    const int hauteur = M < 14 ? 450 : (M <= 20 ? 350 : 280);
    GPF1->definirNombreLignes(M);
    GPF1->definirHauteurLigne(-1, hauteur);
    GPF1->definirLignesAffichees(20);
    // v counts down from T, two at each row: with T = 16, row 1 shows "15 et 16" and row 8 shows
    // "1 et 2".
    int v = T;
    for (int m = 1; m <= M; ++m) {
        GPF1->definirTexte(ColPF::NumeroA, m, QString::number(m));
        GPF1->definirTexte(ColPF::NumeroB, m, QString::number(m));
        GPF1->definirTexte(ColPF::Places, m, QString::number(v - 1) + QStringLiteral(" et ") + QString::number(v));
        GPF1->definirTexte(ColPF::Cle, m, QString::number(m));
        v -= 2;
    }
    // The rows have just changed, so the page is laid out again.
    placerPage1();
}

void param::AfficherAgencement()
{
    PreparerGrillePF();
    // Painting is suspended while the grid is refilled and resumed before centring.
    GPF1->suspendreAffichage();
    // Old labels are cleared, so a position missing from a record shows empty.
    for (int c : {2, 3, 6, 7, 10, 11})
        GPF1->effacerTextes(Plage::colonne(c));
    GPF1->setVisible(ModeCompetition < 3);
    GPN->setVisible(ModeCompetition >= 3);
    // Mode 1 has only two phases: columns 4 to 7 (a spacer, the B numbers and the middle pair) are
    // hidden, and the last heading reads "Phase 2".
    const bool mode1 = ModeCompetition == 1;
    for (int c = 4; c <= 7; ++c)
        GPF1->masquerColonne(c, mode1);
    GPF1->definirTexte(ColPF::Derniere, 0, mode1 ? QStringLiteral("Phase 2") : QStringLiteral("Phase 3"));

    const int T = NombreEquipes();
    const int cases = 2 * (T / 2);   // an odd T leaves its last position without a cell
    // Each position is cleaned with TexteUtile and written back into the shared buffer only, not
    // the file. Odd positions go to team A and even ones to team B of row (p+1)/2: p = 3 goes to
    // column c of row 2, p = 4 to column c+1 of row 2.
    const auto montrer = [&](int enregistrement, int colonne, QString (*forme)(const QString&)) {
        Fichiers::Lire(NumeroFichier::Agencement, enregistrement, TamponAgencement);
        for (int p = 1; p <= cases; ++p) {
            const QString texte = TexteUtile(TamponAgencement.Case(p));
            TamponAgencement.Case(p) = texte;
            GPF1->definirTexte(colonne + (p % 2 == 0 ? 1 : 0), (p + 1) / 2, forme(texte));
        }
    };
    // Mode 1 reads records 2 and 3; mode 2 reads records 4, 5 and 6.
    montrer(mode1 ? 2 : 4, ColPF::Premiere, EtiquetteGroupe);
    if (!mode1)
        montrer(5, ColPF::Milieu, EtiquetteMatch);
    montrer(mode1 ? 3 : 6, ColPF::Derniere, EtiquetteMatch);
    GPF1->reprendreAffichage();
    centrer(*GPF1);
}

void param::EnregistrerAgencement()
{
    const bool mode1 = ModeCompetition == 1;
    const int cases = 2 * (NombreEquipes() / 2);
    // Each record is read before it is overwritten, so positions beyond the grid's cells keep what
    // the file held. The mapping of positions to cells is the one AfficherAgencement uses.
    const auto ecrire = [&](int enregistrement, int colonne) {
        Fichiers::Lire(NumeroFichier::Agencement, enregistrement, TamponAgencement);
        for (int p = 1; p <= cases; ++p)
            TamponAgencement.Case(p) = GPF1->texte(colonne + (p % 2 == 0 ? 1 : 0), (p + 1) / 2);
        Fichiers::Ecrire(NumeroFichier::Agencement, enregistrement, TamponAgencement);
    };
    ecrire(mode1 ? 2 : 4, ColPF::Premiere);
    if (!mode1)
        ecrire(5, ColPF::Milieu);
    ecrire(mode1 ? 3 : 6, ColPF::Derniere);
    // The shared buffer is left holding record 1 rather than the last phase record written.
    Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement);
    // A label dropped into GPF1 raises one warning at save time; the flag is then cleared.
    if (EtiquetteDeplacee) {
        EtiquetteDeplacee = false;
        MsgBox(QStringLiteral("\r\n") + LireMessage(QStringLiteral("031"), QStringLiteral("032"))
                   + QStringLiteral("\r\n\r\n"),
               Icone::Exclamation, Boutons::Ok, TitreProgramme);
    }
}

void param::GPF1_BeforeUserSort(int Col)
{
    // A pair of label columns turns upside down; the numbers and the places
    // stay where they are, for they go with the rows.
    if (!colonneEtiquette(*GPF1, Col))
        return;
    // c1 is the first column of the pair: Col 7 gives 6 and Col 10 gives 10.
    const int c1 = Col % 4 == 2 ? Col : Col - 1;
    const int M = GPF1->nombreLignes();
    // Row i is swapped with row M+1-i for the first half of the rows. With M = 5, rows 1↔5 and 2↔4
    // are swapped and row 3 stays.
    for (int i = 1; i <= M / 2; ++i)
        GPF1->echangerPlages(Plage::bloc(c1, i, c1 + 1, i), Plage::bloc(c1, M + 1 - i, c1 + 1, M + 1 - i));
    marquerModifiee(*GPF1);
}

bool param::dessus(int Col, int Row)
{
    // The header row never takes a label.
    if (Row < 1)
        return false;
    // A label is accepted only in a visible label column of the same phase as the source. With the
    // source in column 6, column 7 is accepted and column 10 is not.
    const bool accepte = colonneEtiquette(*GPF1, Col) && Paire(Col) == Paire(ColonneSource);
    if (accepte) {
        // The active cell set here is the target Grille_DragDrop reads on the drop.
        GPF1->definirCelluleActive(Col, Row);
        GPF1->selectionnerBloc(Plage::cellule(Col, Row));
    }
    // The drag icon shows 1 over a cell that accepts the label and 0 elsewhere.
    IconeGlisser(GPF1, accepte ? 1 : 0);
    return accepte;
}

void param::ChkD_MouseUp()
{
    const bool coche = ChkD->isChecked();
    // Unticking cancels a pending pick and gives the picked cell its colours back.
    if (!coche && DeplacementEnAttente) {
        restaurerSource();
        DeplacementEnAttente = false;
    }
    for (Grille* g : {GPN, GPF1}) {
        // When unticked, the viewport cursor is also unset, so the move cursor loaded here shows.
        ChargerImage(g, coche ? QStringLiteral("main.ico") : QStringLiteral("move.ico"), 0, GenreImage::CursorIcon);
        if (!coche)
            g->viewport()->unsetCursor();
    }
}

// ---- The moves -----------------------------------------------------------------------------------------

bool param::colonneEtiquette(const Grille& g, int col) const
{
    // The label columns are 2, 3, 6, 7, 10, 11 and so on, as long as they are shown, so mode 1's
    // hidden columns 6 and 7 do not count.
    return col >= 2 && col <= g.nombreColonnes() && (col % 4 == 2 || col % 4 == 3) && !g.colonneMasquee(col);
}

bool param::celluleVerrouillee(const Grille& g, int col, int row) const
{
    // Only GPN's cells can block a move, and only when their format sets the lock; an unset lock
    // counts as unlocked.
    return &g == GPN && g.format(col, row).verrouille.value_or(false);
}

void param::marquerModifiee(const Grille& g)
{
    (&g == GPN ? GPNModifiee : GPF1Modifiee) = true;
}

void param::restaurerSource()
{
    Grille* g = m_grilleSource;
    // Nothing happens with no source grid, or when the source row is no longer within the grid.
    if (!g || LigneSource < 1 || LigneSource > g->nombreLignes())
        return;
    g->definirCouleurFond(Plage::cellule(ColonneSource, LigneSource), Blanc);
    g->definirCouleurTexte(Plage::cellule(ColonneSource, LigneSource), Noir);
}

void param::Grille_MouseDown(Grille& g, int Bouton, const QPoint& pos)
{
    // Every press first clears a pending drag start and the flag that swallows a right click.
    m_glissementPret = nullptr;
    m_clicDroitPris = false;
    if (!ChkD->isChecked())
        return;
    const QPoint cellule = g.celluleSous(pos);
    const int col = cellule.x();
    const int row = cellule.y();
    // A press outside the data cells does nothing.
    if (row < 1 || col < 1)
        return;
    // A pending pick, made by a press with a button other than the left, ends with this press
    // whatever its button.
    if (DeplacementEnAttente) {
        restaurerSource();
        DeplacementEnAttente = false;
        // The right button completes the pick with a swap. There is no phase check, so any
        // unlocked label cell of the same grid takes the label. The flag then makes
        // Grille_RightClick skip the click that follows.
        if (Bouton == 2) {
            // The right click places the label picked, in any phase.
            m_clicDroitPris = true;
            if (m_grilleSource == &g && colonneEtiquette(g, col) && !celluleVerrouillee(g, col, row)) {
                const QString ancien = g.texte(col, row);
                g.definirTexte(col, row, TexteSource);
                g.definirTexte(ColonneSource, LigneSource, ancien);
                marquerModifiee(g);
            }
            return;
        }
    }
    // Otherwise, a press on a movable label picks it.
    if (!colonneEtiquette(g, col) || celluleVerrouillee(g, col, row))
        return;
    m_grilleSource = &g;
    LigneSource = row;
    ColonneSource = col;
    TexteSource = g.texte(col, row);
    // The picked cell shows white on dark blue until restaurerSource runs.
    g.definirCouleurFond(Plage::cellule(col, row), BleuSource);
    g.definirCouleurTexte(Plage::cellule(col, row), Blanc);
    ChargerImage(&g, QStringLiteral("Move.ico"), 0, GenreImage::DragIcon);
    g.definirCelluleActive(col, row);
    if (Bouton == 1) {
        // The drag starts once the mouse moves: a click stays a click.
        m_glissementPret = &g;
        m_pressionGrille = pos;
    } else {
        // A press with any other button leaves the pick pending until the next press. It also
        // marks a right click, so that the same click does not sort.
        DeplacementEnAttente = true;
        m_clicDroitPris = Bouton == 2;
    }
}

void param::Grille_MouseMove(Grille& g, int Bouton, const QPoint& pos)
{
    // The drag starts only in the grid that armed it, with the left button held, once the mouse
    // has moved at least the platform's drag distance.
    if (m_glissementPret == &g && (Bouton & 1)
        && (pos - m_pressionGrille).manhattanLength() >= QApplication::startDragDistance()) {
        commencerGlisserGrille(g);
        return;
    }
    const QPoint cellule = g.celluleSous(pos);
    // During a pending pick, the hover test moves the active cell and sets the icon: dessus for
    // GPF1, Dessus2 for GPN.
    if (DeplacementEnAttente && m_grilleSource == &g) {
        if (&g == GPF1)
            dessus(cellule.x(), cellule.y());
        else
            Dessus2(cellule.x(), cellule.y());
    }
    if (!ChkD->isChecked())
        return;
    // The hand over a label that can move, the usual pointer elsewhere.
    const bool mobile = cellule.y() >= 1 && colonneEtiquette(g, cellule.x())
                        && !celluleVerrouillee(g, cellule.x(), cellule.y());
    // Over GPN cells that cannot move, the cursor is the arrow; everywhere else it is the grid's
    // own cursor.
    if (&g == GPN && !mobile)
        g.viewport()->setCursor(Qt::ArrowCursor);
    else
        g.viewport()->unsetCursor();
}

void param::Grille_MouseUp(Grille& g)
{
    // Pressed and released without a drag: the label picked shows as before.
    if (m_glissementPret != &g)
        return;
    // Disarming here means a later move cannot start a drag from this press.
    m_glissementPret = nullptr;
    restaurerSource();
}

void param::commencerGlisserGrille(Grille& g)
{
    m_glissementPret = nullptr;
    // A LancerGlisser hook, when one is set, replaces the built-in drag with its cursors.
    if (LancerGlisser) {
        LancerGlisser(&g);
    } else {
        QCursor permis(Qt::DragMoveCursor), interdit(Qt::ForbiddenCursor);
        ChargerCurseur(CheminImage(QStringLiteral("move.ico")), permis);
        ChargerCurseur(CheminImage(QStringLiteral("interdit2.ico")), interdit);
        Glisser(&g, permis, interdit);
        // Dropped outside the grid or given up: the label shows as before.
        restaurerSource();
    }
}

void param::Grille_DragOver(Grille& g, QWidget* source, const QPoint& pos)
{
    // Only a drag that comes from this grid, with its source picked in this grid, is handled.
    if (source != &g || m_grilleSource != &g)
        return;
    const QPoint cellule = g.celluleSous(pos);
    if (&g == GPF1)
        dessus(cellule.x(), cellule.y());
    else
        Dessus2(cellule.x(), cellule.y());
}

void param::Grille_DragDrop(Grille& g, QWidget* source, const QPoint& pos)
{
    Q_UNUSED(pos);
    if (source != &g || m_grilleSource != &g)
        return;
    restaurerSource();
    // The target is the last cell the hover test accepted (the label itself
    // when none was): a drop never leaves the phase it comes from.
    const int col = g.colonneActive();
    const int row = g.ligneActive();
    // A locked target gets nothing: the colours are already back, nothing is swapped and the grid
    // is not flagged.
    if (celluleVerrouillee(g, col, row))
        return;
    // The target's label and the source's are swapped. When the target is the source itself, the
    // text stays the same.
    if (colonneEtiquette(g, col) && row >= 1 && row <= g.nombreLignes()) {
        const QString ancien = g.texte(col, row);
        g.definirTexte(col, row, TexteSource);
        g.definirTexte(ColonneSource, LigneSource, ancien);
        if (&g == GPF1)
            EtiquetteDeplacee = true;
    }
    // The grid is flagged even when the target fell outside the label columns and nothing moved.
    marquerModifiee(g);
}

void param::Grille_RightClick(Grille& g, int Col)
{
    // A right click already used for a pick neither sorts nor changes the order.
    if (m_clicDroitPris) {
        m_clicDroitPris = false;
        return;
    }
    int& ordre = &g == GPN ? m_ordreClicDroitN : m_ordreClicDroitPF;
    // Each grid keeps its own order, which alternates between 2 and 1; any value other than 2
    // becomes 2.
    ordre = ordre == 2 ? 1 : 2;
    const std::optional<Plage> bloc = g.blocSelectionne();
    // Without a selected block nothing is sorted, though the order has already changed.
    if (!bloc)
        return;
    g.trier(*bloc, {CleTri{Col, ordre == 1}});
    marquerModifiee(g);
}

void param::centrer(Grille& g)
{
    // The grid as wide as its columns (within the page), in the middle.
    int largeur = 2 * g.frameWidth() + g.verticalScrollBar()->sizeHint().width();
    if (g.entetesLignesVisibles())
        for (int c = -g.nombreColonnesEntete() + 1; c <= 0; ++c)
            largeur += g.enPixels(g.largeurColonne(c));
    for (int c = 1; c <= g.nombreColonnes(); ++c)
        if (!g.colonneMasquee(c))
            largeur += g.enPixels(g.largeurColonne(c));
    // The width is capped at the page width less a margin, and is never negative.
    largeur = qMin(largeur, qMax(0, cad[1]->width() - tw(240)));
    g.resize(largeur, g.height());
    // The grid is centred across the page; its vertical position is kept.
    g.move((cad[1]->width() - largeur) / 2, g.y());
}
