// Sorting and finding in the match grid with the right mouse button: with a
// block selected, its matches sorted by the clicked column, descending and
// ascending in turn; with nothing selected, every cell holding the clicked
// team, pitch, date or official selected. The grid's own sort on a header
// click never runs.

#include "matchgrid/jx.h"
#include "matchgrid/LigneMatch.h"

#include "core/Etape.h"

#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Textes.h"
#include "platform/Grille.h"
#include "platform/Touches.h"

#include <QCheckBox>

#include <optional>

void jx::brancherTri()
{
    connect(G1, &Grille::sourisEnfoncee, this, [this](int, int shift, const QPoint&) { m_toucheSouris = shift; });
    connect(G1, &Grille::clicDroit, this, [this](int col, int ligne, const QPoint&) {
        // Ctrl + right click belongs to the digits typed with the mouse.
        if (m_toucheSouris & Touche::Ctrl)
            return;
        Etape([&] { G1_RightClick(0, col, ligne); });
    });
    connect(G1, &Grille::triDemande, this, [](int, bool& annuler) { annuler = true; });
}

void jx::G1_RightClick(int ClickType, int Col, int Row)
{
    if (ModeCompetition == 5 && PhaseFinaleAffichee)
        return;
    if (ClickType != 0)
        return;
    OrdreTriClic = OrdreTriClic == 2 ? 1 : 2;
    // The cells a find selected are several blocks: they are no block to sort.
    const std::optional<Plage> bloc =
        G1->nombreBlocsSelectionnes() == 1 ? G1->blocSelectionne() : std::optional<Plage>();
    if (bloc)
        trierSelection(Col, *bloc);
    else
        chercherSemblables(Col, Row);
    if (ModeCompetition == 6)
        LaSeparation();
}

void jx::trierSelection(int Col, const Plage& bloc)
{
    const int r1 = bloc.ligne1, r2 = bloc.ligne2;
    const int derniere = G1->nombreColonnes();
    const bool bandes = ModeCompetition == 3 && PhaseFinaleAffichee;
    if (bandes) {
        // The three phases of a level are sorted one at a time.
        const int G = NbGroupes;
        if ((r1 <= G && r2 > G) || (r1 > G && r1 <= 2 * G && r2 > 2 * G)) {
            MsgBox(QStringLiteral("Votre sélection chevauche 2 ou 3 phases.") + CRLF + CRLF
                       + QStringLiteral("Sélectionnez uniquement une plage à l'intérieur d'une seule phase svp."),
                   Icone::Critique, Boutons::Ok, TitreProgramme);
            G1->effacerSelection();
            return;
        }
    }
    if (Col < ColJx::Numero || Col > derniere || r1 < 1 || r2 <= r1)
        return;

    // Whole rows, so that each match moves as a whole, unless the sort acts
    // on the selected columns only.
    const bool surSelection = ChkT.coche();
    const int c1 = surSelection ? qMax<int>(ColJx::Numero, bloc.col1) : ColJx::Numero;
    const int c2 = surSelection ? qMin(derniere, bloc.col2) : derniere;
    // A row keeps the record it comes from (the tag of ScoreFinalA) unless
    // its match, both teams, moves with the sort.
    const bool origineSuit = c1 <= ColJx::EquipeA && c2 >= ColJx::EquipeB;
    QStringList origines;
    for (int r = r1; r <= r2; ++r)
        origines << G1->tag(ColJx::ScoreFinalA, r);
    {
        SuspensionAffichage s(*G1);
        G1->trier(Plage::bloc(c1, r1, c2, r2), {CleTri{Col, OrdreTriClic == 1}});
        if (!origineSuit && c1 <= ColJx::ScoreFinalA && c2 >= ColJx::ScoreFinalA)
            for (int r = r1; r <= r2; ++r)
                G1->definirTag(ColJx::ScoreFinalA, r, origines.at(r - r1));
        // The red lines between the phases stay where the phases meet.
        if (bandes)
            tracerBandes();
    }
    // The new order reaches the match file at the next validation.
    GrilleModifiee = true;
}

void jx::chercherSemblables(int Col, int Row)
{
    if (Row < 1 || Row > G1->nombreLignes() || (Col != ColJx::EquipeA && Col < ColJx::EquipeB) || Col > G1->nombreColonnes())
        return;
    const bool equipes = ColJx::EstEquipe(Col);
    QVector<int> colonnes;
    if (equipes)
        colonnes = {ColJx::EquipeA, ColJx::EquipeB};
    else
        for (int c = ColJx::Terrain; c <= qMin<int>(ColJx::Nombre, G1->nombreColonnes()); ++c)
            colonnes << c;
    G1->definirCouleurSelection(CouleurJx::Rouge);
    G1->effacerSelection();
    const QString cherche = G1->texte(Col, Row).toUpper();
    if (cherche.isEmpty())
        return;
    for (int r = 1; r <= G1->nombreLignes(); ++r)
        for (int c : colonnes)
            if (G1->genre(c, r) != GenreCellule::Nombre && G1->texte(c, r).toUpper() == cherche)
                G1->ajouterCelluleSelection(c, r);
}
