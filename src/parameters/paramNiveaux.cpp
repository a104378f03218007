// Page 1 of the parameters window in mode 3: GPN, the final phases by
// levels. Level k decides the places 2G(k - 1) + 1 to 2Gk; its block of
// columns shows its first phase, its semi-finals and its placement
// matches, one band of rows each, from record 6 + k of "Agencement du
// Tournoi". The switches of panel Cado decide whether a level plays its
// semi-finals.

#include "parameters/param.h"

#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/PhasesFinales.h"
#include "core/Etape.h"
#include "platform/Grille.h"
#include "platform/Images.h"
#include "platform/OutilsGrille.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

namespace {

// The first column of level k's labels (team A), k = 1..5.
constexpr int ColonneNiveau(int k)
{
    return 4 * k - 2;
}

// QBColor's 16 colours used here.
const qint32 Gris7 = CouleurRVB(192, 192, 192);
const qint32 Bleu9 = CouleurRVB(0, 0, 255);
const qint32 Rouge12 = CouleurRVB(255, 0, 0);
const qint32 JaunePale = CouleurRVB(255, 255, 192);

// A level record holds 150 positions, 6G labels: beyond 25 groups the last
// ones have no place.
constexpr int PositionsNiveau = 150;

// The rows of the three bands of G: the first row of each band's matches.
struct Bandes
{
    int G;
    int premiere() const { return 2; }
    int demi() const { return G + 3; }
    int classement() const { return 2 * G + 4; }
    int enteteDemi() const { return G + 2; }
    int enteteClassement() const { return 2 * G + 3; }
    int lignes() const { return 3 * G + 3; }
};

// Walks the positions of a level record as the grid shows them: for each
// position p (1..6G, at most 150), its cell and its band (0 first phase,
// 1 semi-finals, 2 placement matches).
template <class F> void ParcourirNiveau(int G, int colonne, F&& f)
{
    const Bandes b{G};
    const int debuts[3] = {b.premiere(), b.demi(), b.classement()};
    int p = 0;
    for (int bande = 0; bande < 3; ++bande)
        for (int j = 0; j < 2 * G; ++j) {
            ++p;
            if (p > PositionsNiveau)
                return;
            f(p, colonne + j % 2, debuts[bande] + j / 2, bande);
        }
}

} // namespace

// The number of level blocks drawn: an odd number of teams a group gets
// one more, empty.
static int BlocsNiveaux()
{
    return (NbEquipesGroupe + (NbEquipesGroupe % 2)) / 2;
}

void param::AgencerParNiveaux()
{
    const int G = NbGroupes;
    const Bandes b{G};
    const int L = qMin(BlocsNiveaux(), 5);
    NbNiveaux = qMin(NombreNiveaux(), L);
    Grille& g = *GPN;
    g.suspendreAffichage();
    g.supprimerToutesFusions();
    g.effacer();
    g.definirNombreLignes(b.lignes());
    g.definirNombreColonnes(qMax(0, 4 * L - 1));
    g.definirNombreLignesEntete(1);
    g.afficherEntetesLignes(true);
    g.definirLargeurColonne(0, 1200);
    g.definirHauteurLigne(-1, 400);
    FormatCellule entete;
    entete.taille = 12;
    entete.gras = true;
    g.definirFormatEntetes(entete);
    for (int k = 1; k <= L; ++k) {
        const int c = 4 * k - 3;
        g.definirLargeurColonne(c, 1300);
        g.definirLargeurColonne(c + 1, 2000);
        g.definirLargeurColonne(c + 2, 2000);
        g.definirAlignement(Plage::colonne(c), AlignementH::Centre);
        g.definirVerrouille(Plage::colonne(c), true);
        g.ajouterFusion(c, 0, 3, 1);
        g.definirTexte(c, 0, QStringLiteral("Niveau %1").arg(k));
        // The first row names the columns of the block.
        g.definirTexte(c, 1, QStringLiteral("N° des matchs"));
        g.definirTexte(c + 1, 1, QStringLiteral("Equipes"));
        g.definirTexte(c + 2, 1, QStringLiteral("Contre..."));
        if (k < L) {
            g.definirLargeurColonne(c + 3, 200);
            g.definirVerrouille(Plage::colonne(c + 3), true);
            g.definirCouleurFond(Plage::cellule(c + 3, 0), Gris7);
        }
    }
    {
        FormatCellule f;
        f.gras = true;
        f.alignement = AlignementH::Centre;
        f.verrouille = true;
        f.couleurFond = Gris7;
        g.appliquerFormat(Plage::ligne(1), f);
    }

    // The inner header rows: "Demi Finale", "Classement".
    for (const auto& [ligne, titre, numero] :
         {std::tuple{b.enteteDemi(), QStringLiteral("Demi Finale"), QStringLiteral("N° des matchs ")},
          std::tuple{b.enteteClassement(), QStringLiteral("Classement"), QStringLiteral("Pour les places.. ")}}) {
        g.definirHauteurLigne(ligne, 450);
        FormatCellule f;
        f.couleurFond = JaunePale;
        f.alignement = AlignementH::Centre;
        f.verrouille = true;
        g.appliquerFormat(Plage::ligne(ligne), f);
        for (int k = 1; k <= L; ++k) {
            const int c = ColonneNiveau(k);
            g.ajouterFusion(c, ligne, 2, 1);
            g.definirTexte(c, ligne, titre);
            g.definirGras(Plage::cellule(c, ligne), true);
            g.definirCouleurTexte(Plage::cellule(c, ligne), Rouge12);
            g.definirTexte(c - 1, ligne, numero);
            g.definirCouleurTexte(Plage::cellule(c - 1, ligne), Bleu9);
            // Its closing blanks are not counted where the column is tight.
            FormatCellule retour;
            retour.multiligne = true;
            g.appliquerFormat(Plage::cellule(c - 1, ligne), retour);
            if (c - 2 >= 1)
                g.definirCouleurFond(Plage::cellule(c - 2, ligne), Gris7);
        }
        g.definirBordure(Plage::bloc(1, ligne, qMin(14, g.nombreColonnes()), ligne), CoteBordure::Contour, Rouge12,
                         1);
    }

    // The numbers: the matches of the first phase and of the semi-finals,
    // then from the bottom row up the places at stake, level after level.
    int m = 1;
    for (int k = 1; k <= L; ++k) {
        const int c = 4 * k - 3;
        for (int j = 1; j <= G; ++j) {
            g.definirTexte(c, b.premiere() + j - 1, QString::number(j));
            g.definirTexte(c, b.demi() + j - 1, QString::number(j));
        }
        for (int ligne = b.lignes(); ligne >= b.classement(); --ligne, m += 2)
            g.definirTexte(c, ligne, QString::number(m) + u'-' + QString::number(m + 1));
    }

    // The row headers: one merged cell a phase, in its colour.
    g.definirPolice(Plage::colonne(0), QStringLiteral("Arial"), 12);
    g.definirGras(Plage::colonne(0), true);
    g.definirAlignement(Plage::colonne(0), AlignementH::Centre);
    const struct
    {
        int debut, fin;
        const char* titre;
        qint32 couleur;
    } phases[3] = {{1, G + 1, "Phase 1", CouleurRVB(192, 255, 192)},
                   {G + 2, 2 * G + 2, "Phase 2", CouleurRVB(255, 255, 192)},
                   {2 * G + 3, 3 * G + 3, "Phase 3", CouleurRVB(192, 255, 255)}};
    for (const auto& ph : phases) {
        g.ajouterFusion(0, ph.debut, 1, ph.fin - ph.debut + 1);
        g.definirTexte(0, ph.debut, QString::fromUtf8(ph.titre));
        g.definirCouleurFond(Plage::bloc(0, ph.debut, 0, ph.fin), ph.couleur);
    }
    g.reprendreAffichage();
    placerPage1();
}

void param::InscrireLesPhasesParNiveaux()
{
    Grille& g = *GPN;
    const int G = NbGroupes;
    g.suspendreAffichage();
    for (int k = 1; k <= NbNiveaux; ++k) {
        Fichiers::Lire(NumeroFichier::Agencement, 6 + k, TamponAgencement);
        const bool sansDemi = TamponParametres.entier(Parametres::DemiFinaleNiveau + k - 1) == 1;
        ParcourirNiveau(G, ColonneNiveau(k), [&](int p, int col, int ligne, int bande) {
            const QString texte = TexteUtile(TamponAgencement.Case(p));
            TamponAgencement.Case(p) = texte;
            g.definirTexte(col, ligne, bande == 1 && sansDemi ? QString() : texte);
        });
    }
    g.reprendreAffichage();
    centrer(g);
}

void param::puterphNiveaux()
{
    const Grille& g = *GPN;
    for (int k = 1; k <= NbNiveaux; ++k) {
        Fichiers::Lire(NumeroFichier::Agencement, 6 + k, TamponAgencement);
        ParcourirNiveau(NbGroupes, ColonneNiveau(k), [&](int p, int col, int ligne, int bande) {
            const QString texte = TexteUtile(g.texte(col, ligne));
            // A level without semi-finals shows them empty: their labels stay.
            if (bande == 1 && texte.isEmpty())
                return;
            TamponAgencement.Case(p) = texte;
        });
        Fichiers::Ecrire(NumeroFichier::Agencement, 6 + k, TamponAgencement);
    }
}

bool param::Dessus2(int Col, int Row)
{
    if (Row < 1)
        return false;
    const bool accepte = colonneEtiquette(*GPN, Col) && !celluleVerrouillee(*GPN, Col, Row)
                         && (Col - 2) / 4 == (ColonneSource - 2) / 4;
    if (accepte) {
        GPN->definirCelluleActive(Col, Row);
        GPN->selectionnerBloc(Plage::cellule(Col, Row));
    }
    IconeGlisser(GPN, accepte ? 1 : 0);
    return accepte;
}

void param::ChkF_MouseUp(int Index)
{
    const int slot = Parametres::DemiFinaleNiveau + Index;
    const QString question = QStringLiteral("\r\nDans le module \"Par groupes\", ")
                             + LireMessage(QStringLiteral("022"), QStringLiteral("023"));
    const QPointer<param> moi(this);
    const Reponse reponse = MsgBox(question, Icone::Exclamation, Boutons::OuiNon, TitreProgramme, 1);
    if (!moi)
        return;
    if (reponse == Reponse::Oui) {
        const bool sans = !ChkF[Index]->isChecked();
        const qint16 ancien = TamponParametres.entier(slot);
        // The option, then the level's semi-finals in its phase when the
        // phase holds them (otherwise only the option is stored, for the
        // phase built later). A phase refused puts the option back: both
        // keep saying the same.
        if (enregistrerOptions([&](Parametres& p) { p.fixerEntier(slot, sans ? 1 : 0); })) {
            try {
                EcrireDemiFinalesNiveau(Index + 1, sans);
                ParametresModifies = true;
            } catch (const std::exception& e) {
                Etape([&] {
                    Parametres p = TamponParametres;
                    p.fixerEntier(slot, ancien);
                    Fichiers::Ecrire(NumeroFichier::Para, 1, p);
                    TamponParametres = p;
                });
                signalerNonEnregistre(QStringLiteral("Une erreur est survenue lors de la mise à jour des "
                                                     "demi-finales."),
                                      e);
            }
        }
        Etape([&] { InscrireLesPhasesParNiveaux(); });
    }
    // The switch shows what is stored.
    ChkF[Index]->setChecked(TamponParametres.entier(slot) == 0);
}
