// Teams, tokens and matches moved by the mouse in the match grid.
//
// Team names are never typed: they come from the team list `Lc` (dragged,
// or Alt + click / Enter, which write the selected team into the active
// team cell), from the manual arrangement palette (its tokens, the
// qualifier labels of the final phases), or from the grid itself, where a
// team, a time, a date or a whole match row (Ctrl) changes place. A drop
// only changes the grid; the validation writes the records, each row
// starting from the record it came from (the tag of its ScoreFinalA cell moves with
// the row).

#include "matchgrid/jx.h"
#include "matchgrid/LigneMatch.h"

#include "core/Etape.h"
#include "matchgrid/Manu.h"

#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "platform/Glisser.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/Touches.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace {

constexpr qint32 FondPresse = 255 + 256 * 255;   // the pressed cell or row: yellow
constexpr qint32 SelectionLigne = 255;           // a row being dragged: red highlight

bool ColonneChiffres(int c) { return ColJx::EstScore(c) || ColJx::EstCompteur(c); }

// Mode 5, its final phase shown: the semi-finals and the placement matches,
// the last two filled from the semi-finals while that option is on.
bool PremiereFinaleFige()
{
    return ModeCompetition == 5 && GroupeCourant == NbGroupes + 1;
}

bool DemiFinalesAutomatiques()
{
    return TamponParametres.entier(Parametres::DemiFinalesAuto) == 1;
}

void RefuserDernieresLignes()
{
    MsgBox(LireMessage(QStringLiteral("026"), QStringLiteral("027")), Icone::Critique, Boutons::Ok, TitreProgramme);
}

// The token of a palette grid: its active cell's usable text without its
// leading blanks.
QString JetonDe(QWidget* source)
{
    auto* g = qobject_cast<Grille*>(source);
    if (!g)
        return QString();
    return JetonPose(g->texte(g->colonneActive(), g->ligneActive()));
}

enum class Origine { Aucune, Liste, Palette, Grille };

// The team list's mouse, keys and drops, for the screen.
class FiltreListe : public QObject
{
public:
    FiltreListe(jx* ecran, QObject* parent)
        : QObject(parent)
        , m_jx(ecran)
    {
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            QListWidget* Lc = m_jx->Lc;
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint pos = m->position().toPoint();
            if (QListWidgetItem* i = Lc->itemAt(pos)) {
                Lc->setCurrentItem(i);
                i->setSelected(true);
            }
            const int bouton = m->button() == Qt::LeftButton    ? 1
                               : m->button() == Qt::RightButton ? 2
                               : m->button() == Qt::MiddleButton ? 4
                                                                 : 0;
            Etape([&] { m_jx->Lc_MouseDown(bouton, EtatMaj(m->modifiers()), pos); });
            return false;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            const int boutons = (m->buttons() & Qt::LeftButton ? 1 : 0) | (m->buttons() & Qt::MiddleButton ? 4 : 0);
            Etape([&] { m_jx->Lc_MouseMove(boutons, m->position().toPoint()); });
            return false;
        }
        case QEvent::MouseButtonRelease: m_jx->Lc_MouseUp(); return false;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (objet == m_jx->Lc && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                Etape([&] { m_jx->inscrireEquipeChoisie(); });
                return true;
            }
            return false;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (SourceGlisser(static_cast<QDropEvent*>(e)->mimeData())) {
                static_cast<QDropEvent*>(e)->acceptProposedAction();
                return true;
            }
            return false;
        case QEvent::Drop:
            if (SourceGlisser(static_cast<QDropEvent*>(e)->mimeData())) {
                static_cast<QDropEvent*>(e)->acceptProposedAction();
                Etape([&] { m_jx->Lc_DragDrop(); });
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    jx* m_jx;
};

} // namespace

// ---- Wiring -----------------------------------------------------------------------------------------

void jx::brancherListeEquipes()
{
    auto* filtre = new FiltreListe(this, Lc);
    Lc->installEventFilter(filtre);
    Lc->viewport()->installEventFilter(filtre);
    Lc->viewport()->setAcceptDrops(true);
    Lc->setToolTip(QStringLiteral(" Glissez une équipe vers la grille  (Alt + clic ou Entrée : cellule active)  "));
}

void jx::brancherGlisser()
{

    connect(G1, &Grille::sourisEnfoncee, this,
            [this](int bouton, int shift, const QPoint& pos) { Etape([&] { G1_MouseDown(bouton, shift, pos); }); });
    connect(G1, &Grille::sourisDeplacee, this,
            [this](int bouton, int shift, const QPoint& pos) { Etape([&] { G1_MouseMove(bouton, shift, pos); }); });
    // A press that did not become a drag gives the pressed cell its colours back.
    connect(G1, &Grille::sourisRelachee, this, [this](int, int, const QPoint&) {
        if (m_glissementPret != G1)
            return;
        m_glissementPret = nullptr;
        GlissementEnCours = false;
        G1->definirCouleurSelection(0);
        coulo();
    });
    connect(G1, &Grille::glisserAuDessus, this,
            [this](QWidget* source, const QPoint& pos, int etat) { Etape([&] { G1_DragOver(source, pos, etat); }); });
    connect(G1, &Grille::deposer, this,
            [this](QWidget* source, const QPoint& pos) { Etape([&] { G1_DragDrop(source, pos); }); });
}

void jx::commencerGlissement(QWidget* source)
{
    m_glissementPret = nullptr;
    if (LancerGlisser)
        LancerGlisser(source);
    else
        Glisser(source, IconeDeGlissement(source).pixmap());
    // Dropped outside the grid, or given up: the pressed cell gets its
    // colours back.
    if (source == G1) {
        G1->definirCouleurSelection(0);
        coulo();
    }
}

// ---- The team list ----------------------------------------------------------------------------------

void jx::Lc_MouseDown(int Button, int Shift, const QPoint& pos)
{
    QListWidgetItem* equipe = Lc->currentItem();
    if (!equipe || equipe->text().isEmpty())
        return;
    if (Shift == 0) {
        if (Button == 1 || Button == 4) {
            m_glissementPret = Lc;
            m_pressionGlisser = pos;
        }
    } else if (Shift == Touche::Alt) {
        inscrireEquipeChoisie();
    }
}

void jx::Lc_MouseMove(int Button, const QPoint& pos)
{
    if (m_glissementPret == Lc && (Button & (1 | 4))
        && (pos - m_pressionGlisser).manhattanLength() >= QApplication::startDragDistance())
        commencerGlissement(Lc);
}

void jx::Lc_MouseUp()
{
    if (m_glissementPret == Lc)
        m_glissementPret = nullptr;
}

void jx::inscrireEquipeChoisie()
{
    QListWidgetItem* equipe = Lc->currentItem();
    if (!equipe || equipe->text().isEmpty())
        return;
    int c = G1->colonneActive();
    int r = G1->ligneActive();
    if (!ColJx::EstEquipe(c) || r < 1 || r > G1->nombreLignes())
        return;
    G1->definirTexte(c, r, equipe->text());
    // The matches filled pair by pair: A, then B, then A of the next row.
    if (c == ColJx::EquipeA) {
        c = ColJx::EquipeB;
    } else {
        c = ColJx::EquipeA;
        r = r >= G1->nombreLignes() ? 1 : r + 1;
    }
    G1->definirCelluleActive(c, r);
    Config(c, r);
    GrilleModifiee = true;
}

void jx::Lc_DragDrop()
{
    ChargerImage(Lc, QStringLiteral("drop.Ico"), 0, GenreImage::DragIcon);
}

// ---- The grid: drag start and cursor -----------------------------------------------------------------

void jx::G1_MouseDown(int Button, int Shift, const QPoint& pos)
{
    G1->definirCouleurSelection(0);
    m_glissementPret = nullptr;
    if (!Chk.coche())
        return;
    const QPoint cellule = G1->celluleSous(pos);
    int col = cellule.x();
    int row = cellule.y();
    if (col < ColJx::Numero || row < 1 || row > G1->nombreLignes())
        return;
    const bool ctrl = Shift == Touche::Ctrl;
    if (PremiereFinaleFige()) {
        if (ctrl || col == ColJx::Numero)
            return;
        if (row >= G1->nombreLignes() - 1 && DemiFinalesAutomatiques()) {
            RefuserDernieresLignes();
            return;
        }
    }
    // Shift + click and Alt + click keep their own meaning; the right button
    // counts the mouse digits.
    if ((Shift != 0 && !ctrl) || (Button != 1 && Button != 4))
        return;
    if (!ctrl && !(col <= ColJx::EquipeB || col == ColJx::Date))
        return;
    if (ColonneChiffres(col))
        return;

    Config(col, row);
    G1->definirCelluleActive(col, row);
    int colonne = col;
    if (ctrl) {
        colonne = -1;
        GlissementEnCours = true;
        G1->definirCouleurSelection(SelectionLigne);
        G1->definirCouleurFond(Plage::bloc(ColJx::Numero, row, G1->nombreColonnes(), row), FondPresse);
    } else {
        G1->definirCouleurFond(Plage::cellule(col, row), FondPresse);
    }
    LigneCliquee = row;
    ColonneCliquee = colonne;
    TexteClique = G1->texte(col, row);
    EtiquetteCliquee = G1->tag(col, row);
    IconeGlisser(G1, 1);
    G1->setFocus();
    // The drag itself starts when the mouse moves on: a click stays a click.
    m_glissementPret = G1;
    m_pressionGlisser = pos;
}

void jx::G1_MouseMove(int Button, int Shift, const QPoint& pos)
{
    if (m_glissementPret == G1 && (Button & (1 | 4))
        && (pos - m_pressionGlisser).manhattanLength() >= QApplication::startDragDistance()) {
        commencerGlissement(G1);
        return;
    }
    const QPoint cellule = G1->celluleSous(pos);
    const int col = cellule.x();
    const int row = cellule.y();
    bool glisser = false;
    if (row >= 1 && col >= ColJx::Numero && !ColonneChiffres(col) && !(PremiereFinaleFige() && col == ColJx::Numero))
        glisser = Shift == Touche::Ctrl || (Chk.coche() && !(Button & 2) && (col <= ColJx::EquipeB || col == ColJx::Date));
    G1->viewport()->setCursor(glisser ? curseurGlisser() : QCursor(Qt::ArrowCursor));
}

// ---- The grid: feedback while dragging ----------------------------------------------------------------

namespace {

Origine OrigineDe(const jx& e, QWidget* source)
{
    if (!source)
        return Origine::Aucune;
    // A drag can come from the team list only once it is built.
    if (const QListWidget* liste = e.Lc.siConstruit(); liste && (source == liste || source == liste->viewport()))
        return Origine::Liste;
    if (source == e.G1)
        return Origine::Grille;
    if (source->window() && source->window()->objectName() == QLatin1String("Manu"))
        return Origine::Palette;
    return Origine::Aucune;
}

// Mode 3, a final phase shown: the three bands of rows (one a level); a
// cell or a row stays in the band it comes from. The row of the band's edge
// nearest to `ligne` when it lies outside, else 0.
int BordDeBande(int depuis, int ligne)
{
    const int G = NbGroupes;
    const int haut = depuis <= G ? 1 : depuis <= 2 * G ? G + 1 : 2 * G + 1;
    const int bas = depuis <= G ? G : depuis <= 2 * G ? 2 * G : 3 * G;
    if (ligne < haut)
        return haut;
    if (ligne > bas)
        return bas;
    return 0;
}

bool BandesDeNiveaux(const jx& e)
{
    return ModeCompetition == 3 && e.PhaseFinaleAffichee && NbGroupes > 0;
}

} // namespace

void jx::G1_DragOver(QWidget* Source, const QPoint& pos, int State)
{
    if (State == 1)
        return;
    const QPoint cellule = G1->celluleSous(pos);
    const int dc = cellule.x();
    const int dr = cellule.y();
    const bool ligneMatch = dr >= 1 && dr <= G1->nombreLignes();
    switch (OrigineDe(*this, Source)) {
    case Origine::Aucune: return;
    case Origine::Palette:
        if (ColJx::EstEquipe(dc) && ligneMatch)
            G1->definirCelluleActive(dc, dr);
        return;
    case Origine::Liste:
        if (ColJx::EstEquipe(dc) && ligneMatch) {
            G1->definirCelluleActive(dc, dr);
            ChargerImage(Lc, QStringLiteral("poser.Ico"), 0, GenreImage::DragIcon);
        } else {
            ChargerImage(Lc, QStringLiteral("interdit2.Ico"), 0, GenreImage::DragIcon);
        }
        return;
    case Origine::Grille: break;
    }

    const bool ligne = ColonneCliquee == -1;
    if (ColJx::EstEquipe(ColonneCliquee)) {
        if (!ColJx::EstEquipe(dc))
            return;
    } else if (!ligne && dc != ColonneCliquee) {
        return;
    }
    if (!ligneMatch)
        return;
    if (BandesDeNiveaux(*this)) {
        if (const int bord = BordDeBande(LigneCliquee, dr)) {
            G1->definirCelluleActive(ligne ? qMax<int>(ColJx::Numero, dc) : dc, bord);
            IconeGlisser(G1, 0);
            return;
        }
        IconeGlisser(G1, 1);
    }
    if (ligne) {
        if (PremiereFinaleFige() && dr > 2) {
            G1->viewport()->setCursor(QCursor(Qt::ArrowCursor));
            return;
        }
        G1->definirCelluleActive(dc, dr);
        G1->selectionnerLigne(LigneCliquee, true);
        G1->selectionnerLigne(dr, true);
        return;
    }
    G1->definirCelluleActive(ColJx::EstEquipe(ColonneCliquee) ? dc : ColonneCliquee, dr);
}

// ---- The grid: the drop ----------------------------------------------------------------------------------

void jx::peindreLignes()
{
    const int l = LigneCliquee;
    const int c = ColonneCliquee;
    ColonneCliquee = -1;
    for (LigneCliquee = 1; LigneCliquee <= G1->nombreLignes(); ++LigneCliquee)
        coulo();
    LigneCliquee = l;
    ColonneCliquee = c;
}

void jx::tracerBandes()
{
    if (ModeCompetition == 6) {
        LaSeparation();
        return;
    }
    if (!PhaseFinaleAffichee || (ModeCompetition != 3 && ModeCompetition != 5))
        return;
    const int derniere = G1->nombreColonnes();
    G1->definirBordure(Plage::tout(), CoteBordure::Gauche | CoteBordure::Droite | CoteBordure::Haut | CoteBordure::Bas,
                       0, 0);
    const QList<int> lignes = ModeCompetition == 5 ? QList<int>{3} : QList<int>{NbGroupes + 1, 2 * NbGroupes + 1};
    for (int r : lignes)
        if (r >= 1 && r <= G1->nombreLignes())
            G1->definirBordure(Plage::bloc(ColJx::Numero, r, derniere, r), CoteBordure::Haut, CouleurJx::Rouge, 1);
}

void jx::G1_DragDrop(QWidget* Source, const QPoint& pos)
{
    G1->effacerSelection();
    const int ac = G1->colonneActive();
    int ar = G1->ligneActive();
    G1->definirCouleurSelection(0);
    const QPoint cellule = G1->celluleSous(pos);
    const int dc = cellule.x();
    const int dr = cellule.y();
    const Origine origine = OrigineDe(*this, Source);
    if (origine == Origine::Aucune)
        return;
    const bool grille = origine == Origine::Grille;
    const bool ligne = grille && ColonneCliquee == -1;
    auto refuser = [&] {
        if (grille)
            coulo();
    };

    if (PremiereFinaleFige()) {
        if (ar > 2 && ac < ColJx::Horaire) {
            G1->viewport()->setCursor(QCursor(Qt::ArrowCursor));
            refuser();
            return;
        }
        if (ar >= G1->nombreLignes() - 1 && DemiFinalesAutomatiques()) {
            RefuserDernieresLignes();
            refuser();
            return;
        }
    }

    if (origine == Origine::Palette) {
        // A token goes into the active team cell only; the grid has changed.
        const QString jeton = JetonDe(Source);
        if (!ColJx::EstEquipe(ac) || ar < 1 || jeton.isEmpty())
            return;
        G1->definirTexte(ac, ar, jeton);
        G1->definirTag(ac, ar, jeton);
        GrilleModifiee = true;
        return;
    }

    // Back on the pressed cell (or row), or off the column followed.
    if ((grille && dr == LigneCliquee && (ligne || dc == ColonneCliquee)) || (!ligne && dc != ac)) {
        refuser();
        return;
    }
    GrilleModifiee = true;

    if (grille) {
        bool refuse = false;
        if (BandesDeNiveaux(*this)) {
            if (const int bord = BordDeBande(LigneCliquee, dr)) {
                refuse = true;
                ar = bord;
                G1->definirCelluleActive(ligne ? qMax<int>(ColJx::Numero, dc) : ac, bord);
            }
        }
        if (!ligne) {
            coulo();
            LaSeparation();
            if (refuse)
                return;
        } else {
            peindreLignes();
            GlissementEnCours = false;
            if (refuse || dr < 1)
                return;
            // Two matches change places, their record of origin with them.
            const int derniere = G1->nombreColonnes();
            G1->echangerPlages(Plage::bloc(ColJx::Numero, LigneCliquee, derniere, LigneCliquee), Plage::bloc(ColJx::Numero, dr, derniere, dr));
            tracerBandes();
            return;
        }
    }

    if (ColJx::EstScore(dc) || dr < 1 || dr > G1->nombreLignes())
        return;
    int c = dc;
    int r = dr;
    Config(c, r);
    G1->definirCelluleActive(ac, ar);
    if (origine == Origine::Liste) {
        QListWidgetItem* equipe = Lc->currentItem();
        if (!ColJx::EstEquipe(dc) || !equipe || equipe->text().isEmpty())
            return;
        G1->definirTexte(dc, dr, equipe->text());
        G1->definirTag(dc, dr, equipe->text());
        return;
    }
    const QString texte = G1->texte(dc, dr);
    const QString etiquette = G1->tag(dc, dr);
    G1->definirTexte(dc, dr, TexteClique);
    G1->definirTag(dc, dr, EtiquetteCliquee);
    G1->definirTexte(ColonneCliquee, LigneCliquee, texte);
    G1->definirTag(ColonneCliquee, LigneCliquee, etiquette);
    coulo();
    G1->setFocus();
}
