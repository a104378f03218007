/*
 * Reads the club cards that the mail window looks up for the selected recipients. Each
 * FichesDesDestinataires object keeps the cards of each competition in m_cartes once they are
 * read. A register that fails to read is reported in a message box and stored as an empty list, so
 * it is never read or reported again. fiche(text) converts and rounds the card number, then turns
 * away zero, negative numbers and empty registers. Decoder then decodes card `numero` - 1.
 */
#include "mail/ClubsLettres.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Etat.h"
#include "core/Valeurs.h"

namespace {

FicheClub Decoder(const QVector<QByteArray>& cartes, qint64 numero)
{
    FicheClub fiche;
    // Numbers count from 1. Outside 1..size, a card of FicheClub::Longueur zero bytes is decoded,
    // so card 5 of a 3-card register comes back empty.
    DecoderEnregistrement(fiche, numero >= 1 && numero <= cartes.size() ? cartes[numero - 1]
                                                                        : QByteArray(FicheClub::Longueur, '\0'));
    return fiche;
}

void SignalerRegistreIllisible(const QString& competition, const std::exception& erreur)
{
    MsgBox(SignalerErreur(QStringLiteral("Les clubs de la compétition \"") + competition
                              + QStringLiteral("\" n'ont pas pu être lus."),
                          erreur),
           Icone::Exclamation, Boutons::Ok, TitreProgramme);
}

} // namespace

QString CheminClubsCompetition(const QString& competition)
{
    return CheminReel(DossierCourant, competition + QStringLiteral("~KVX/LesClubs"));
}

const QVector<QByteArray>& FichesDesDestinataires::cartes(const QString& competition)
{
    auto it = m_cartes.find(competition);
    if (it != m_cartes.end())
        return *it;
    QVector<QByteArray> lues;
    try {
        lues = LireRegistreClubs(CheminClubsCompetition(competition));
    } catch (const std::exception& e) {
        SignalerRegistreIllisible(competition, e);
    }
    // The empty list is stored on failure too, which is why the message appears only once for each
    // competition.
    return *m_cartes.insert(competition, lues);
}

std::optional<FicheClub> FichesDesDestinataires::fiche(const QString& competition, const QString& numero)
{
    const auto n = static_cast<qint64>(ArrondiPair(ValeurNumerique(numero)));
    // nombre reads the register and stores it, so the cartes call below finds it already there.
    if (n <= 0 || nombre(competition) == 0)
        return std::nullopt;
    return Decoder(cartes(competition), n);
}

FicheClub FichesDesDestinataires::fiche(const QString& competition, qint64 numero)
{
    return Decoder(cartes(competition), numero);
}

qint64 FichesDesDestinataires::nombre(const QString& competition)
{
    return cartes(competition).size();
}
