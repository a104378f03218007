#pragma once

// The club cards the letters read: the club file LesClubs of any
// competition of the folder of competitions, read by its path and never
// written. A missing file has no card.

#include "core/Clubs.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

// The path of the club file of the competition `competition` (its name
// without "~KVX"), found without regard to letter case.
QString CheminClubsCompetition(const QString& competition);

// Every card of the file, in file order; a partial last card is completed
// with zeros.
QVector<FicheClub> LireFichesClubs(const QString& competition);

// Card `numero` (from 1); an empty card beyond the end of the file, or when
// the file is missing.
FicheClub LireFicheClub(const QString& competition, qint64 numero);

// The card of a recipient: the competition and the card number (a text, as
// the recipient grid holds it, taken to the nearest whole number). None when
// the number is not above 0 or the club file holds nothing.
std::optional<FicheClub> FicheDuDestinataire(const QString& competition, const QString& numero);

// The cards of the recipients of one task: each competition's club file is
// read once, however many of its cards are asked for.
class FichesDesDestinataires
{
public:
    // As FicheDuDestinataire.
    std::optional<FicheClub> fiche(const QString& competition, const QString& numero);
    // As LireFicheClub.
    FicheClub fiche(const QString& competition, qint64 numero);

private:
    const QByteArray& contenu(const QString& competition);
    QHash<QString, QByteArray> m_contenus;
};
