#include "core/MatchsRetrouves.h"

#include "core/DonneesModifiees.h"
#include "core/Encodage.h"
#include "core/Equipes.h"
#include "core/Textes.h"

#include <QStringList>

#include <algorithm>

namespace {

QString Cle(const QString& equipe)
{
    return TexteUtile(equipe).toUpper();
}

} // namespace

CleMatch CleDe(const QString& equipeA, const QString& equipeB, qint16 numero)
{
    return {Cle(equipeA), Cle(equipeB), numero, false};
}

CleMatch CleDe(const FicheMatch& f)
{
    return CleDe(f.EquipeA, f.EquipeB, const_cast<FicheMatch&>(f).NumeroMatch());
}

int RetrouverMatch(const CleMatch& lue, int place, const QVector<CleMatch>& disque, bool phaseFinale,
                   qsizetype renommages)
{
    const int n = static_cast<int>(disque.size());
    const QString a = NomApresRenommages(lue.equipeA, renommages);
    const QString b = NomApresRenommages(lue.equipeB, renommages);
    // A rename cut short leaves some records under the old names.
    const QString& a0 = lue.equipeA;
    const QString& b0 = lue.equipeB;
    auto memesEquipes = [&](int k) {
        const CleMatch& d = disque[k - 1];
        return !d.absente && ((d.equipeA == a && d.equipeB == b) || (d.equipeA == a0 && d.equipeB == b0));
    };
    auto memeNumero = [&](int k) { return !disque[k - 1].absente && disque[k - 1].numero == lue.numero; };
    auto parmi = [](QVector<int> candidats, const auto& critere) {
        QVector<int> memes;
        std::copy_if(candidats.begin(), candidats.end(), std::back_inserter(memes), critere);
        return memes.isEmpty() ? candidats : memes;
    };

    const bool parNumero = phaseFinale && lue.numero != 0;
    // Still where it was read: the common case, found at once.
    if (place >= 1 && place <= n && (parNumero ? memeNumero(place) : memesEquipes(place)))
        return place;

    QVector<int> candidats;
    if (parNumero) {
        // A match of a final phase is its number: its teams come and go as
        // the phases before it are played.
        for (int k = 1; k <= n; ++k)
            if (memeNumero(k))
                candidats.append(k);
        if (candidats.size() > 1)
            candidats = parmi(candidats, memesEquipes);
    } else if (a.isEmpty() && b.isEmpty()) {
        // A match without teams has nothing but its place.
        const bool vide = place >= 1 && place <= n && !disque[place - 1].absente
                          && disque[place - 1].equipeA.isEmpty() && disque[place - 1].equipeB.isEmpty();
        return vide ? place : 0;
    } else {
        for (int k = 1; k <= n; ++k)
            if (memesEquipes(k))
                candidats.append(k);
        if (candidats.size() > 1)
            candidats = parmi(candidats, memeNumero);
    }
    if (candidats.contains(place))
        return place;
    return candidats.size() == 1 ? candidats.first() : 0;
}

MatchsDuDisque::MatchsDuDisque(const QByteArray& octets, bool phaseFinale) : m_octets(octets), m_finale(phaseFinale)
{
    const qsizetype n = octets.size() / FicheMatch::Longueur;
    m_cles.resize(n);
    FicheMatch f;
    for (qsizetype k = 0; k < n; ++k) {
        DecoderEnregistrement(f, octets.mid(k * FicheMatch::Longueur, FicheMatch::Longueur));
        m_cles[k] = CleDe(f);
    }
}

QByteArray MatchsDuDisque::octets(int k) const
{
    if (k < 1 || k > nombre())
        return {};
    return m_octets.mid(static_cast<qsizetype>(k - 1) * FicheMatch::Longueur, FicheMatch::Longueur);
}

FusionMatchs FusionnerMatchs(const LectureMatchs& lu, const QVector<LigneMatchs>& lignes, const QByteArray& disque,
                             bool phaseFinale, const QVector<PlageChamp>& champsDeLaPlace)
{
    constexpr int L = FicheMatch::Longueur;
    const MatchsDuDisque d(disque, phaseFinale);
    const QVector<PlageChamp>& plages = PlagesDe<FicheMatch>();
    const qsizetype n = lignes.size();

    FusionMatchs r;
    r.places.resize(n);
    bool dansLOrdre = true;
    // For each row: the record it was read as, whether the window read it,
    // and whether the row changed it.
    QVector<QByteArray> charges(n);
    QVector<bool> lues(n, false);
    QVector<bool> changees(n, false);
    for (qsizetype i = 0; i < n; ++i) {
        const int o = lignes[i].origine;
        if (o != i + 1)
            dansLOrdre = false;
        const QByteArray lue = o >= 1 && o <= lu.fiches.size() ? lu.fiches[o - 1] : QByteArray();
        lues[i] = !lue.isEmpty();
        if (!lues[i]) {
            // Read without its record: the disk's at its place stands for
            // it (none beyond the file: the row adds its record).
            const int k = o >= 1 ? o : static_cast<int>(i + 1);
            charges[i] = d.octets(k);
            r.places[i] = k <= d.nombre() ? k : 0;
        } else {
            charges[i] = lue;
            FicheMatch f;
            DecoderEnregistrement(f, lue);
            r.places[i] = d.retrouver(f, o, lu.renommages);
        }
        changees[i] = charges[i].isEmpty()
                      || FusionnerOctets(plages, charges[i], lignes[i].modifie, charges[i], L) != charges[i];
        if (changees[i])
            r.changees.append(static_cast<int>(i));
    }

    auto fusion = [&](qsizetype i) {
        const int p = r.places[i];
        return FusionnerOctets(plages, charges[i], lignes[i].modifie, p >= 1 ? d.octets(p) : QByteArray(), L);
    };

    if (dansLOrdre) {
        QByteArray octets = disque.left(static_cast<qsizetype>(d.nombre()) * L);
        for (qsizetype i = 0; i < n; ++i) {
            if (!changees[i])
                continue;
            const int p = r.places[i];
            if (p == 0 && lues[i]) {
                r.perdues.append(static_cast<int>(i));
                r.conflit = true;
                continue;
            }
            if (p >= 1 && ChampsEnConflit(plages, charges[i], lignes[i].modifie, d.octets(p), L))
                r.conflit = true;
            // A row beyond the file's records adds its record.
            const qsizetype place = p >= 1 ? p : i + 1;
            if (octets.size() < place * L)
                octets.append(QByteArray(place * L - octets.size(), '\0'));
            octets.replace((place - 1) * L, L, fusion(i));
        }
        r.octets = octets;
    } else {
        // The window's order wins: each row carries its match whole.
        r.conflit = true;
        QVector<int> prises(d.nombre() + 1, 0);
        QByteArray octets = disque.left(static_cast<qsizetype>(d.nombre()) * L);
        for (qsizetype i = 0; i < n; ++i) {
            const int p = r.places[i];
            if (lues[i] && (p == 0 || prises[p] > 0)) {
                r.perdues.append(static_cast<int>(i));
                continue;
            }
            if (p >= 1)
                ++prises[p];
            if (octets.size() < (i + 1) * L)
                octets.append(QByteArray((i + 1) * L - octets.size(), '\0'));
            QByteArray f = fusion(i);
            const QByteArray place = d.octets(static_cast<int>(i + 1));
            if (!place.isEmpty())
                for (const PlageChamp& c : champsDeLaPlace)
                    f.replace(c.debut, c.longueur, place.mid(c.debut, c.longueur));
            octets.replace(i * L, L, f);
        }
        // A match of the disk that no row carries would be written over.
        for (int k = 1; k <= std::min<qsizetype>(n, d.nombre()); ++k)
            if (prises[k] == 0)
                r.phaseChangee = true;
        r.octets = octets;
    }
    if (!r.perdues.isEmpty() || r.phaseChangee)
        r.octets = disque;
    r.change = r.octets != disque;
    return r;
}

QString TexteMatch(const FicheMatch& f)
{
    return TexteUtile(f.EquipeA) + QStringLiteral(" - ") + TexteUtile(f.EquipeB);
}

QString TexteMatchsPerdus(const QStringList& matchs, bool phaseChangee)
{
    if (matchs.isEmpty() || phaseChangee)
        return QStringLiteral("Les rencontres de cette phase ont été changées dans une autre fenêtre depuis leur "
                              "lecture : enregistrées dans l'ordre de cette fenêtre, l'une d'elles serait perdue.");
    QStringList cites;
    for (const QString& m : matchs)
        cites << QStringLiteral("« ") + m + QStringLiteral(" »");
    if (cites.size() == 1)
        return QStringLiteral("Le match ") + cites.first()
               + QStringLiteral(" n'existe plus : une autre fenêtre a réagencé les rencontres ou changé une équipe "
                                "de groupe depuis sa lecture.");
    return QStringLiteral("Les matchs ") + cites.join(QStringLiteral(", "))
           + QStringLiteral(" n'existent plus : une autre fenêtre a réagencé les rencontres ou changé une équipe de "
                            "groupe depuis leur lecture.");
}
