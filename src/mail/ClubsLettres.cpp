#include "mail/ClubsLettres.h"

#include "core/Chemins.h"
#include "core/Encodage.h"
#include "core/Etat.h"
#include "core/Valeurs.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The bytes of the club file, or nothing when it is not a readable file.
QByteArray Contenu(const QString& competition)
{
    const QString chemin = CheminClubsCompetition(competition);
    if (!QFileInfo(chemin).isFile())
        return {};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

FicheClub Decoder(const QByteArray& octets, qint64 numero)
{
    FicheClub fiche;
    const qint64 debut = (numero - 1) * FicheClub::Longueur;
    QByteArray r(FicheClub::Longueur, '\0');
    if (numero >= 1 && debut < octets.size()) {
        const qint64 n = std::min<qint64>(FicheClub::Longueur, octets.size() - debut);
        std::copy_n(octets.constData() + debut, n, r.data());
    }
    DecoderEnregistrement(fiche, r);
    return fiche;
}

} // namespace

QString CheminClubsCompetition(const QString& competition)
{
    return CheminReel(DossierCourant, competition + QStringLiteral("~KVX/LesClubs"));
}

QVector<FicheClub> LireFichesClubs(const QString& competition)
{
    const QByteArray octets = Contenu(competition);
    QVector<FicheClub> r;
    const qint64 n = (octets.size() + FicheClub::Longueur - 1) / FicheClub::Longueur;
    r.reserve(n);
    for (qint64 k = 1; k <= n; ++k)
        r << Decoder(octets, k);
    return r;
}

FicheClub LireFicheClub(const QString& competition, qint64 numero)
{
    return Decoder(Contenu(competition), numero);
}

namespace {

std::optional<FicheClub> FicheDans(const QByteArray& octets, const QString& numero)
{
    const auto n = static_cast<qint64>(ArrondiPair(ValeurNumerique(numero)));
    if (n <= 0 || octets.isEmpty())
        return std::nullopt;
    return Decoder(octets, n);
}

} // namespace

std::optional<FicheClub> FicheDuDestinataire(const QString& competition, const QString& numero)
{
    return FicheDans(Contenu(competition), numero);
}

const QByteArray& FichesDesDestinataires::contenu(const QString& competition)
{
    auto it = m_contenus.find(competition);
    if (it == m_contenus.end())
        it = m_contenus.insert(competition, Contenu(competition));
    return *it;
}

std::optional<FicheClub> FichesDesDestinataires::fiche(const QString& competition, const QString& numero)
{
    return FicheDans(contenu(competition), numero);
}

FicheClub FichesDesDestinataires::fiche(const QString& competition, qint64 numero)
{
    return Decoder(contenu(competition), numero);
}
