#include "engine/MatchsRetour.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "engine/Phases.h"
#include "engine/ToursCoupe.h"

namespace {

// Keeps only the first `garder` records of the open phase's match file. The
// new file is written whole beside the old one, then renamed over it.
void GarderMatchsAller(int garder)
{
    QVector<QByteArray> tous = Fichiers::TousLesEnregistrements(NumeroFichier::Groupe);
    tous.resize(std::min<qsizetype>(garder, tous.size()));
    Fichiers::Reconstruire(NumeroFichier::Groupe, tous);
}

} // namespace

void CreerMatchsRetour(int NbMatchsAller)
{
    const int n = NbMatchsAller;
    const int m = NombreMatchsPhase();
    for (int i = 1; i <= n; ++i) {
        Fichiers::Lire(NumeroFichier::Groupe, i, TamponFicheMatch);
        const QString equipeA = TamponFicheMatch.EquipeA, equipeB = TamponFicheMatch.EquipeB;
        const QString origineA = TamponFicheMatch.OrigineA, origineB = TamponFicheMatch.OrigineB;
        Fichiers::Lire(NumeroFichier::Groupe, n + i, TamponFicheMatch);
        TamponFicheMatch.EquipeA = equipeB;
        TamponFicheMatch.EquipeB = equipeA;
        TamponFicheMatch.OrigineA = origineB;
        TamponFicheMatch.OrigineB = origineA;
        if (n == m) {
            // A new return leg: nothing of its first leg but the teams.
            TamponFicheMatch.effacerResultat();
        }
        TamponFicheMatch.NumeroMatch() = static_cast<qint16>(n + i);
        Fichiers::Ecrire(NumeroFichier::Groupe, n + i, TamponFicheMatch);
    }
}

void PasserEnAllerRetour(int Choix)
{
    const int garde = GroupeCourant;
    const int n = NbEquipesGroupe;
    const int deuxMatchs = n * (n - 1);
    bool change = false;
    for (int g = 1; g <= NbGroupes; ++g) {
        GroupeCourant = g;
        OuvrirGroupe(0);
        const int m = NombreMatchsPhase();
        if (Choix == 0 && m == deuxMatchs) {
            GarderMatchsAller(m / 2);
            change = true;
        } else if (Choix == 1 && m == deuxMatchs / 2) {
            CreerMatchsRetour(m);
            change = true;
        }
    }
    if (change) {
        ParametresModifies = true;
        TamponParametres.fixerEntier(Parametres::AllerRetour, static_cast<qint16>(Choix));
        Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
    }
    if (garde > 0)
        GroupeCourant = garde;
    OuvrirGroupe(0);
}

void RefaireMatchsRetourPhases()
{
    int indice = 7 - NbToursCoupe;
    for (int p = NbGroupes + 1; p <= NbGroupes + NbToursCoupe; ++p, ++indice) {
        GroupeCourant = p;
        OuvrirGroupe(0);
        const qint64 taille = Fichiers::Taille(NumeroFichier::Groupe);
        const int unMatch = MatchsDuTourCoupe(indice);
        if (unMatch > 0 && taille == qint64(2) * unMatch * FicheMatch::Longueur)
            GarderMatchsAller(unMatch);
        GroupeCourant = p;
        OuvrirGroupe(0);
        if (TamponParametres.entier(Parametres::AllerRetourTour + indice) == 1)
            CreerMatchsRetour(NombreMatchsPhase());
    }
}

void DeuxRencontresPH()
{
    const int garde = GroupeCourant;
    for (int p = NbGroupes + 1; p <= NbFichiersGroupes; ++p) {
        // A phase without its file is passed over: opening it would leave
        // the phase before it open, which would be doubled again.
        if (!PhaseExiste(p))
            continue;
        GroupeCourant = p;
        OuvrirGroupe(0);
        CreerMatchsRetour(NombreMatchsPhase());
    }
    if (garde > 0)
        GroupeCourant = garde;
    OuvrirGroupe(0);
}
