/*
 * Reads a competition straight from its own folder. Points.XKV gives the mode and the group count,
 * and the classification file of the last group sizes the cup rounds. Each Groupe file is decoded
 * into match records, which become query rows. NomPhase and LibelleMatchRequete fill the first two
 * columns. The blue and black separators are kept as row counts, taken while rows are appended.
 */
#include "engine/ListeRequete.h"

#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/FichierSur.h"
#include "core/Textes.h"
#include "engine/ToursCoupe.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr QLatin1StringView SuffixeCompetition("~KVX");
// The largest phase file the formats allow: 32767 records.
constexpr qint64 TailleMaxPhase = qint64(FicheMatch::Longueur) * 32767;

// The records of a whole file of the folder (none when it is missing).
template <class R> QVector<R> LireEnregistrements(const QString& dossier, const QString& nom, qint64 maximum)
{
    QVector<R> r;
    const QString chemin = CheminReel(dossier, nom);
    if (!FichierExiste(chemin))
        return r;
    const QByteArray octets = LireFichierEntier(chemin, maximum);
    // Integer division drops a trailing partial record: bytes worth 2.5 records decode as 2
    // records.
    const qint64 n = octets.size() / R::Longueur;
    r.resize(n);
    for (qint64 i = 0; i < n; ++i)
        DecoderEnregistrement(r[i], octets.mid(i * R::Longueur, R::Longueur));
    return r;
}

// Counts plain files whose name starts with "Groupe" in any case, links excluded. With finals, the
// phases read are 1 up to this count, so a number without its file simply gives an empty phase.
int CompterFichiersGroupes(const QString& dossier)
{
    int n = 0;
    const QFileInfoList entrees = QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : entrees)
        if (f.fileName().startsWith(QStringLiteral("Groupe"), Qt::CaseInsensitive) && !f.isSymLink())
            ++n;
    return n;
}

QString NomPhase(int mode, int groupes, int phase, bool avecFinales, const std::array<QString, 8>& tours)
{
    // Groups, or any phase when finals are not listed, show their plain number. With 4 groups,
    // phase 6 shows "Finale 2" in mode 1 and the cup round name tours[2] in mode 4.
    if (!avecFinales || phase <= groupes)
        return QString::number(phase);
    const int k = phase - groupes;
    switch (mode) {
    case 1:
    case 2: return QStringLiteral("Finale ") + QString::number(k);
    case 3: return QStringLiteral("Niveau ") + QString::number(k);
    case 4:
    case 6: return k < static_cast<int>(tours.size()) ? tours[static_cast<size_t>(k)] : QString();
    default: return QString::number(phase);
    }
}

} // namespace

QStringList CompetitionsRequete(const QString& dossierCompetitions)
{
    QStringList r;
    const QFileInfoList entrees =
        QDir(dossierCompetitions).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : entrees)
        if (!f.isSymLink() && f.fileName().endsWith(SuffixeCompetition, Qt::CaseInsensitive))
            r << f.fileName().chopped(SuffixeCompetition.size());
    return r;
}

bool SiFinale(int mode, int groupes, int phase)
{
    // Modes 7 and 3 mark every phase after the groups, and mode 5 also marks the first one after
    // them. Any mode other than 7 marks phase groupes + mode + 1: mode 2 with 4 groups gives phase
    // 7.
    if (mode == 7)
        return phase > groupes;
    return (phase > groupes && mode == 3) || (phase == groupes + 1 && mode == 5) || phase == groupes + mode + 1;
}

QString LibelleMatchRequete(int mode, int groupes, int phase, int m, const FicheMatch& f)
{
    if (phase <= groupes)
        return {};
    const QString n = VideSiZero(static_cast<qint32>(f.Numeros[1]));
    QString libelle = QStringLiteral("Match n° ") + n;
    // The places label replaces the match number in modes below 3, and in mode 3 only past record
    // 2 × groupes. For example, Numeros[1] = 5 gives "Pour les places" then "5 et 6".
    if (SiFinale(mode, groupes, phase) && !n.isEmpty() && (mode < 3 || (mode == 3 && m > 2 * groupes)))
        libelle = QStringLiteral("Pour les places \r\n") + n + QStringLiteral(" et ")
                  + QString::number(f.Numeros[1] + 1);
    if (mode == 7) {
        const QString places = TexteUtile(f.Places);
        // In mode 7 the record's own places text wins whenever it names two places.
        if (places.contains(QStringLiteral(" et ")))
            libelle = QStringLiteral("Pour les places \r\n") + places;
    }
    return libelle;
}

QVector<FicheMatch> LireMatchsDossier(const QString& dossier, int phase)
{
    return LireEnregistrements<FicheMatch>(dossier, NomFichierGroupe(phase), TailleMaxPhase);
}

ListeRequete ListerMatchsRequete(const QString& dossier, const QString& nomAffiche, bool avecFinales)
{
    ListeRequete liste;
    const QVector<Bareme> bareme = LireEnregistrements<Bareme>(dossier, QStringLiteral("Points.XKV"), 64 * 1024);
    const int mode = bareme.isEmpty() ? 0 : bareme[0].Mode[0];
    // Only the first record is used. A missing or empty Points.XKV gives mode 0 and no groups, and
    // the group count is clamped to 0..99.
    const int groupes = bareme.isEmpty() ? 0 : qBound(0, int(bareme[0].NbGroupes), 99);

    std::array<QString, 8> tours;
    if (avecFinales && (mode == 4 || mode == 6) && groupes > 0) {
        const QString classe = CheminReel(dossier, NomFichierClasse(groupes));
        // Teams per group come from the classification file's size counted in LigneClassement
        // records. With 4 teams in 8 groups, 32 is passed to ToursCoupePour. A product over 32767
        // leaves every round name empty.
        const qint64 equipes = qMax<qint64>(0, TailleFichier(classe)) / LigneClassement::Longueur;
        if (equipes * groupes <= 32767)
            ToursCoupePour(static_cast<int>(equipes * groupes), tours);
    }

    const int phases = avecFinales ? CompterFichiersGroupes(dossier) : groupes;
    for (int g = 1; g <= phases; ++g) {
        const QVector<FicheMatch> matchs = LireMatchsDossier(dossier, g);
        const QString nomPhase = NomPhase(mode, groupes, g, avecFinales, tours);
        for (int m = 1; m <= matchs.size(); ++m) {
            const FicheMatch& f = matchs[m - 1];
            const QString equipeA = TexteUtile(f.EquipeA);
            if (!equipeA.isEmpty() && equipeA != QStringLiteral("Pas de 1/2 finale")) {
                LigneRequete l;
                l.phase = g;
                l.finale = g > groupes;
                auto mettre = [&l](int col, const QString& t) { l.cellules[static_cast<size_t>(col - 1)] = t; };
                mettre(ColRequete::Phases, LibelleMatchRequete(mode, groupes, g, m, f));
                mettre(ColRequete::Groupes, nomPhase);
                mettre(ColRequete::Dates, TexteUtile(f.Dates[0]));
                mettre(ColRequete::Horaires, TexteUtile(f.Horaire));
                mettre(ColRequete::Terrains, TexteUtile(f.Terrain));
                mettre(ColRequete::EquipeA, equipeA);
                mettre(ColRequete::ScoreFinalA, TexteUtile(f.ScoreFinalA));
                mettre(ColRequete::ScoreFinalB, TexteUtile(f.ScoreFinalB));
                mettre(ColRequete::ScoreInitialA, TexteUtile(f.ScoreInitialA));
                mettre(ColRequete::ScoreInitialB, TexteUtile(f.ScoreInitialB));
                mettre(ColRequete::EquipeB, TexteUtile(f.EquipeB));
                mettre(ColRequete::Arbitres, TexteUtile(f.Arbitre));
                for (int s = 0; s < 4; ++s)
                    mettre(ColRequete::CR + s, VideSiZero(static_cast<qint32>(f.Sanctions[static_cast<size_t>(s)])));
                for (int o = 0; o < 4; ++o)
                    mettre(ColRequete::Delegues + o, TexteUtile(f.Officiels[static_cast<size_t>(o)]));
                mettre(ColRequete::Competitions, nomAffiche);
                liste.lignes.append(std::move(l));
            }
            // This test runs for every record, listed or not, so the level lines of mode 3 fall
            // after records groupes and 2 × groupes. The value stored is the row count so far.
            if (mode == 3 && g > groupes && (m == groupes || m == 2 * groupes))
                liste.traitsNoirs.append(static_cast<int>(liste.lignes.size()));
        }
        // One blue line is added per phase, even for a phase that gave no row.
        liste.traitsBleus.append(static_cast<int>(liste.lignes.size()));
    }
    return liste;
}
