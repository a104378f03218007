#include "core/Etat.h"

#include "core/Chemins.h"

QString CheminDansCompetition(const QString& nom)
{
    return CheminReel(CheminCompetition, nom);
}

QString CheminDansProgramme(const QString& nom)
{
    return CheminReel(DossierProgramme, nom);
}
