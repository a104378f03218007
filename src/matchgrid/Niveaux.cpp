/*
 * Builds and fills the levels of a mode 3 tournament. CreationPF checks the first level's layout
 * and then writes every level file. CreatNiveauPhase_1 resolves the place labels of round 1 from
 * the group standings before it writes anything. CreatNiveauPhasePlus_De_1 edits the open level's
 * records one at a time, taking the winner or loser of a row shown in the grid. Each function ends
 * by rereading layout record 1 or by reopening the phase that was current on entry, so the buffers
 * and the shown phase are as the caller left them.
 */
#include "matchgrid/Niveaux.h"

#include "matchgrid/EcranPhases.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/Qualifies.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "engine/PhasesFinales.h"
#include "platform/Grille.h"

namespace {

// Loads layout record r into the shared TamponAgencement; the functions below end by reading
// record 1 back.
void lireAgencement(int r) { Fichiers::Lire(NumeroFichier::Agencement, r, TamponAgencement); }

} // namespace

void CreationPF(EcranPhases& ecran)
{
    // The phase current on entry is restored from garde on both ways out, so writing the levels
    // never changes the phase shown.
    const int garde = GroupeCourant;
    lireAgencement(7);
    // Only the first 3 × NbGroupes positions of record 7 (level 1) are checked; a positive result
    // is the first empty position, and then nothing is written.
    if (PremierePositionVide(3 * NbGroupes) > 0) {
        MessageAgencementIncomplet(Icone::Exclamation);
        lireAgencement(1);
        OuvrirPhase(garde);
        return;
    }
    EcrireNiveaux();

    GroupeCourant = garde;
    CompterGroupes();
    ecran.choisirPhase(garde);
    ecran.Inscr();
    lireAgencement(1);
}

OriginesSansEquipe CreatNiveauPhase_1(EcranPhases& ecran, int& Phase, int& Phase2)
{
    (void)Phase2;
    const int G = NbGroupes;
    // Same sizing as the other builders: empty entries 0 .. G × T + 4, so index 0 stays unused.
    NomsEquipes = QVector<QString>(std::max(G * NbEquipesGroupe, 0) + 5);

    // All the names are collected before anything is written.
    const EquipesDesOrigines e = ResoudreOrigines(OriginesGrille(ecran, G), GenreOrigines::PlacesNonNulles);
    if (!e.sansEquipe.isEmpty())
        return e.sansEquipe;
    if (NomsEquipes.size() < e.noms.size())
        NomsEquipes.resize(e.noms.size());
    for (int i = 1; i < e.noms.size(); ++i)
        NomsEquipes[i] = e.noms[i];

    EcrireEquipesPhase(Phase, NomsEquipes, G, Origines::Inchangees);
    ecran.Inscr();
    return {};
}

void CreatNiveauPhasePlus_De_1(EcranPhases& ecran, int& Niveau, int& Tour)
{
    // The level shown is the file written, record by record.
    const int garde = GroupeCourant;
    OuvrirGroupe(0);
    const int G = NbGroupes;
    // Only levels 1 to 5 have a semi-final choice; any other level counts as having a semi-final.
    const bool sansDemi = Niveau >= 1 && Niveau <= 5
                          && TamponParametres.entier(Parametres::DemiFinaleNiveau + Niveau - 1) == 1;
    // Example with G = 4: round 2 reads rows 1..4 and writes rows 5..8, or rows 9..12 without
    // semi-final; round 3 reads rows 5..8, or 1..4 without semi-final, and writes rows 9..12. Any
    // other Tour leaves cible at 0 and writes nothing.
    int source = 0, cible = 0;   // first row of the source and target rounds
    if (Tour == 2) {
        source = 1;
        cible = sansDemi ? 2 * G + 1 : G + 1;
    } else if (Tour == 3) {
        source = sansDemi ? 1 : G + 1;
        cible = 2 * G + 1;
    }

    Grille& G1 = ecran.grille();
    if (cible > 0) {
        for (int c : {ColJx::EquipeA, ColJx::EquipeB})
            for (int r = cible; r < cible + G; ++r) {
                const ResultatDeMatch e = LireResultatDeMatch(TexteUtile(G1.tag(c, r)));
                // A tag with no match number leaves its team cell as it was.
                if (e.match < 1)
                    continue;
                // Every source row carrying the number writes the record, so with duplicate
                // numbers the last row read stands.
                for (int s = source; s < source + G; ++s) {
                    if (NombreEtiquette(G1.texte(ColJx::Numero, s)) != e.match)
                        continue;
                    const QString nom = EquipeDeLIssue(e.issue, CoteGagnant(G1.texte(ColJx::ScoreFinalA, s), G1.texte(ColJx::ScoreFinalB, s)),
                                                       G1.texte(ColJx::EquipeA, s), G1.texte(ColJx::EquipeB, s));
                    FicheMatch& f = TamponFicheMatch;
                    // Grid row r is record r of the open level file; the record is read back so
                    // that only the team field of column c changes.
                    Fichiers::Lire(NumeroFichier::Groupe, r, f);
                    (c == ColJx::EquipeA ? f.EquipeA : f.EquipeB) = nom;
                    Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
                }
            }
    }

    ecran.Inscr();
    OuvrirPhase(garde);
}
