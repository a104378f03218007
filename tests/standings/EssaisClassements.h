#pragma once

// Helpers of the team rankings' and general classification's tests: team
// and match files written straight to disk as they stand after play, and
// the competition opened with the program-wide options.

#include "core/Competition.h"
#include "core/Demarrage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "engine/Essais.h"
#include "support/CompetitionEssai.h"
#include "support/ImpressionQt.h"
#include "support/SurveillanceModale.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>

namespace essais {

// The team and match files written as the engine's tests write them.
using ::ecrireEquipes;
using ::ecrireMatchs;

// A match with its teams and scores ("P" with initial scores).
inline FicheMatch match(const QString& a, const QString& b, const QString& fa = {}, const QString& fb = {},
                        const QString& ia = {}, const QString& ib = {})
{
    return fiche(a, b, fa, fb, ia, ib, ia.isEmpty() ? QString() : QStringLiteral("P"));
}

// A placement match with its match number.
inline FicheMatch placement(int numero, const QString& a, const QString& b, const QString& fa = {},
                            const QString& fb = {}, const QString& ia = {}, const QString& ib = {})
{
    FicheMatch f = match(a, b, fa, fb, ia, ib);
    f.NumeroMatch() = static_cast<qint16>(numero);
    return f;
}

// A match of a free final phase with the places it decides.
inline FicheMatch libre(const QString& places, const QString& a, const QString& b, const QString& fa = {},
                        const QString& fb = {})
{
    FicheMatch f = match(a, b, fa, fb);
    f.Places = places;
    return f;
}

inline LigneClassement equipe(const QString& nom, int groupe)
{
    LigneClassement l = ligneEquipe(nom);
    l.Groupe = static_cast<qint16>(groupe);
    return l;
}

// Opens the competition and the program-wide options (file 15).
inline bool ouvrir()
{
    CreerParametresGeneraux();
    DossierImages = QStringLiteral(PEL_SOURCE_DATA_DIR) + QStringLiteral("/images/");
    return OuvrirCompetition();
}

// Modal screens watched for (support/SurveillanceModale.h).
using ::SurveillanceModale;

} // namespace essais
