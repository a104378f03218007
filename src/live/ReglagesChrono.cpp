/*
 * Builds the default stopwatch settings and keeps TamponReglagesChrono in step with the single
 * record of Chrono.XKV: opening reads it, writing stores it back.
 */
#include "live/ReglagesChrono.h"

#include "core/Demarrage.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Valeurs.h"

ReglagesChrono ReglagesChronoParDefaut(const QSize& ecranTwips)
{
    ReglagesChrono r;
    // Example: a 15 360 × 11 520 twip screen gives Haut (11 520 − 1 300) × 0.5 − 100 = 5 010 and
    // Gauche 5 380.
    r.Haut = VersEntier32((ecranTwips.height() - 1300) * 0.5 - 100);
    r.Gauche = VersEntier32((ecranTwips.width() - 4600) * 0.5);
    r.Dixiemes = 1;
    r.ArretFin = -1;
    r.SonFin = -1;
    r.FichierSon = DossierProgramme + u'/' + NomSonParDefaut;
    r.ModeSon = 0;
    r.NbSecondes = 5;
    r.Options = {0, 0, 1, 1};
    return r;
}

void OuvrirReglagesChrono(const QSize& ecranTwips)
{
    Fichiers::Fermer(NumeroFichier::Chrono);
    Fichiers::Ouvrir(NumeroFichier::Chrono, CheminDansProgramme(QStringLiteral("Chrono.XKV")),
                     ReglagesChrono::Longueur);
    // A record cut short (a first writing stopped by a full disk) is said
    // and never read: the defaults take its place.
    if (!RefuserReglagesTropLongs(NumeroFichier::Chrono))
        SignalerEnregistrementPartiel(NumeroFichier::Chrono);
    // An empty file gets the defaults as record 1, which is then read back like any other.
    if (Fichiers::NombreEnregistrements(NumeroFichier::Chrono) == 0)
        Fichiers::Ecrire(NumeroFichier::Chrono, 1, ReglagesChronoParDefaut(ecranTwips));
    Fichiers::Lire(NumeroFichier::Chrono, 1, TamponReglagesChrono);
}

void EcrireReglagesChrono()
{
    Fichiers::Ecrire(NumeroFichier::Chrono, 1, TamponReglagesChrono);
}
