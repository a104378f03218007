#pragma once

#include "support/DossierTemporaire.h"

#include <QByteArray>
#include <QString>

// A competition for one test: the folder "<nom>~KVX" in a temporary folder
// of competitions (which is also the program folder), with its Points.XKV
// (mode, group count, default points), one team file per group and, when
// asked, match files. The shared state is reset and the competition set as
// the one to open (DossierCourant, DossierCompetition, NomCompetition,
// CheminCompetition); nothing is opened.
class CompetitionEssai
{
public:
    CompetitionEssai(int mode, int groupes, int equipesParGroupe, int matchsParGroupe = 0,
                     const QString& nom = QStringLiteral("Essai"));

    // Writes the same files into any existing folder (another competition
    // of the same folder of competitions, for instance).
    static void Remplir(const QString& dossier, int mode, int groupes, int equipesParGroupe, int matchsParGroupe = 0);

    QString dossier() const { return m_dossier; }
    QString fichier(const QString& nom) const { return m_dossier + u'/' + nom; }
    const DossierTemporaire& temporaire() const { return m_temp; }

    // Whole files, read and written without the file numbers.
    QByteArray lire(const QString& nom) const;
    void ecrire(const QString& nom, const QByteArray& octets) const;

private:
    DossierTemporaire m_temp;
    QString m_dossier;
};

// The shared state of the store back to what it is before any competition.
void ReinitialiserEtatCompetition();
