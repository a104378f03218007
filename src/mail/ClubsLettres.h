#pragma once

// The club cards the letters read: the club register LesClubs of any
// competition of the folder of competitions, read by the register's own
// reader (LireRegistreClubs: a plain file only, never through a link, and
// never larger than its format allows) and never written. A missing
// register has no card.

#include "core/Clubs.h"

#include <QHash>
#include <QString>
#include <QByteArray>
#include <QVector>

#include <optional>

// The path of the club register of the competition `competition` (its name
// without "~KVX"), found without regard to letter case.
QString CheminClubsCompetition(const QString& competition);

// The cards of the recipients of one task: each competition's register is
// read once, however many of its cards are asked for. A register that
// cannot be read is said once, in a message naming the competition and
// the reason, and has no card.
class FichesDesDestinataires
{
public:
    // The card of a recipient: the card number is a text, as the recipient
    // grid holds it, taken to the nearest whole number. None when the number
    // is not above 0 or the register holds no card.
    std::optional<FicheClub> fiche(const QString& competition, const QString& numero);
    // Card `numero` (from 1); an empty card beyond the end of the register.
    FicheClub fiche(const QString& competition, qint64 numero);
    // The number of cards of the register, a partial last card included
    // (its missing bytes read as zeros); 0 when it could not be read.
    qint64 nombre(const QString& competition);

private:
    const QVector<QByteArray>& cartes(const QString& competition);
    QHash<QString, QVector<QByteArray>> m_cartes;
};
