// The fill of the match grid in the two cup modes (4 "Coupe du monde" and
// 6 "Coupe de l'UEFA"), for the groups and the cup rounds alike: one row a
// record of the phase's match file.

#include "matchgrid/jx.h"

#include "core/Etape.h"
#include "core/PhaseGardee.h"
#include "matchgrid/LigneMatch.h"

#include "core/Competition.h"
#include "core/Dialogues.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "engine/Phases.h"
#include "platform/Grille.h"

#include <QApplication>

void jx::InscrCoupe()
{
    bool numeroManquant = false;
    {
        SuspensionAffichage suspension(*G1);
        const int n = static_cast<int>(Fichiers::NombreEnregistrements(NumeroFichier::Groupe));
        G1->definirNombreLignes(0);
        G1->definirNombreLignes(n);
        PhaseGrille = GroupeCourant;

        // Column Numero as a number column again (a places phase made it text).
        colonneNumeros();
        G1->definirBordure(Plage::tout(), CoteBordure::Haut | CoteBordure::Bas, 0, 0);
        CouleursDeBaseScores(*G1);
        PourLaPlace();

        for (int r = 1; r <= n; ++r) {
            FicheMatch& f = TamponFicheMatch;
            Fichiers::Lire(NumeroFichier::Groupe, r, f);
            const QString numeroMatch = VideSiZero(static_cast<qint32>(f.NumeroMatch()));
            if (numeroMatch.isEmpty())
                numeroManquant = true;
            G1->definirTexte(ColJx::Numero, r, numeroMatch);
            EcrireLigneMatch(*G1, r, f);
        }
        marquerFichesOrigine();
    }
    Etape([&] { retenirFiches(true); });
    Etape([&] {
        int col = G1->colonneActive();
        int ligne = G1->ligneActive();
        Config(col, ligne);
    });
    if (ModeCompetition == 6)
        LaSeparation();
    VoirB();
    G1->effacerSelection();
    ParametresModifies = false;

    if (numeroManquant && PhaseFinaleAffichee) {
        // The grid painted as it stands behind the box, which runs events:
        // this window may be closed meanwhile.
        repaint();
        const QPointer<jx> moi(this);
        MsgBox(LireMessage(QStringLiteral("012"), QStringLiteral("013")), Icone::Question, Boutons::Ok, TitreProgramme);
        if (moi)
            renumeroterToursCoupe();
    }
}

void jx::renumeroterToursCoupe()
{
    // Every cup round numbers its matches 1, 2, 3... in record order (the
    // return legs of a two-legged round follow the first legs), and the
    // labels "V - n" of the next round point at those numbers: the first
    // two rounds get them back, each over the records its own file holds.
    // A missing round is passed over, never created; nothing else of a
    // match changes.
    for (int p = NbGroupes + 1; p <= NbGroupes + 2; ++p) {
        Etape([&] {
            if (PhaseExiste(p))
                ChangerMatchs(p, [](int r, FicheMatch& f) { f.NumeroMatch() = static_cast<qint16>(qMin(r, 32767)); });
        });
    }
}
