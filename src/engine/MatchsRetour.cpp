#include "engine/MatchsRetour.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Etape.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/PhaseGardee.h"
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
    const PhaseGardee garde;
    const int n = NbEquipesGroupe;
    const int deuxMatchs = n * (n - 1);
    // The records of each group changed, as they were: put back when a
    // later step fails, so that the groups and the option stay together.
    QVector<std::pair<int, QVector<QByteArray>>> avant;
    try {
        for (int g = 1; g <= NbGroupes; ++g) {
            OuvrirPhase(g);
            const int m = NombreMatchsPhase();
            if (Choix == 0 && m == deuxMatchs) {
                avant.append({g, Fichiers::TousLesEnregistrements(NumeroFichier::Groupe)});
                GarderMatchsAller(m / 2);
            } else if (Choix == 1 && m == deuxMatchs / 2) {
                avant.append({g, Fichiers::TousLesEnregistrements(NumeroFichier::Groupe)});
                CreerMatchsRetour(m);
            }
        }
        if (!avant.isEmpty()) {
            Parametres p = TamponParametres;
            p.fixerEntier(Parametres::AllerRetour, static_cast<qint16>(Choix));
            Fichiers::Ecrire(NumeroFichier::Para, 1, p);
            TamponParametres = p;
            ParametresModifies = true;
        }
    } catch (...) {
        for (auto it = avant.crbegin(); it != avant.crend(); ++it)
            Etape([&] {
                OuvrirPhase(it->first);
                // A file the failure left untouched stays as it is.
                if (Fichiers::EnregistrementPartiel(NumeroFichier::Groupe)
                    || Fichiers::TousLesEnregistrements(NumeroFichier::Groupe) != it->second)
                    Fichiers::Reconstruire(NumeroFichier::Groupe, it->second);
            });
        throw;
    }
}

void RefaireMatchsRetourPhases()
{
    int indice = 7 - NbToursCoupe;
    for (int p = NbGroupes + 1; p <= NbGroupes + NbToursCoupe; ++p, ++indice) {
        OuvrirPhase(p);
        const qint64 taille = Fichiers::Taille(NumeroFichier::Groupe);
        const int unMatch = MatchsDuTourCoupe(indice);
        if (unMatch > 0 && taille == qint64(2) * unMatch * FicheMatch::Longueur)
            GarderMatchsAller(unMatch);
        OuvrirPhase(p);
        if (TamponParametres.entier(Parametres::AllerRetourTour + indice) == 1)
            CreerMatchsRetour(NombreMatchsPhase());
    }
}

void DeuxRencontresPH()
{
    const PhaseGardee garde;
    for (int p = NbGroupes + 1; p <= NbFichiersGroupes; ++p) {
        // A phase without its file is passed over: opening it would leave
        // the phase before it open, which would be doubled again.
        if (!PhaseExiste(p))
            continue;
        OuvrirPhase(p);
        CreerMatchsRetour(NombreMatchsPhase());
    }
}
