#pragma once

// Helpers of the records' and paths' tests: competitions written straight
// to disk as they stand after play, opened with the program-wide options.

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Options.h"
#include "engine/Essais.h"
#include "engine/ToursCoupe.h"
#include "support/CompetitionEssai.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QVector>

namespace bilans {

// A match with its teams, scores and, for the paths, its date, pitch and time.
inline FicheMatch match(const QString& a, const QString& b, const QString& fa = {}, const QString& fb = {},
                        const QString& ia = {}, const QString& ib = {})
{
    return fiche(a, b, fa, fb, ia, ib, ia.isEmpty() ? QString() : QStringLiteral("P"));
}

inline LigneClassement equipe(const QString& nom, int groupe, int numero = 0)
{
    LigneClassement l = ligneEquipe(nom, static_cast<qint16>(numero));
    l.Groupe = static_cast<qint16>(groupe);
    return l;
}

// A group played once whose standings follow the order of `noms`: each
// team beats every team after it, 1-0.
inline void groupeJoue(const CompetitionEssai& c, int groupe, const QStringList& noms)
{
    QVector<LigneClassement> equipes;
    QVector<FicheMatch> matchs;
    for (int i = 0; i < noms.size(); ++i) {
        equipes.append(equipe(noms[i], groupe));
        for (int j = i + 1; j < noms.size(); ++j)
            matchs.append(match(noms[i], noms[j], QStringLiteral("1"), QStringLiteral("0")));
    }
    ecrireEquipes(c, groupe, equipes);
    ecrireMatchs(c, groupe, matchs);
}

// Opens the competition with the program-wide options, and counts the
// matches of a group from the first group's teams, played once, as the match
// grid does; in the cup modes the rounds are named for `equipesCoupe` teams.
inline bool ouvrirBilans(int equipesCoupe = 0)
{
    CreerParametresGeneraux();
    if (!OuvrirCompetition())
        return false;
    NbMatchsGroupe = NbEquipesGroupe * (NbEquipesGroupe - 1) / 2;
    if (equipesCoupe > 0)
        NbToursCoupe = ToursCoupePour(equipesCoupe, NomsToursCoupe);
    return true;
}

// Whether the competition plays a third-place match (kept in memory only).
inline void troisiemePlace(bool oui)
{
    TamponParametres.fixerEntier(Parametres::MatchTroisiemePlace, oui ? 1 : 0);
}

// The files of a folder with their sizes, to see that nothing was created.
inline QStringList fichiers(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::Files, QDir::Name);
}

} // namespace bilans
