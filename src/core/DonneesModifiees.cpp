/*
 * Keeps one process-wide change counter per kind of data and lets each window's DonneesVues
 * compare the counters it last took in with the live ones. EcrituresPropres records which kinds a
 * view was current on and, when it is destroyed, moves those kinds forward, so the window's own
 * saves do not count as news to it. For a fixed-length record, the byte merge compares three
 * copies (as loaded, as modified, as on disk) range by range. It writes the window's changed
 * fields, and the fields linked to them, over the disk's bytes, and can report a field that both
 * sides changed to different values.
 */
#include "core/DonneesModifiees.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// A function-local static, zero-initialised on first use, so the counters exist whatever the order
// of static initialisation; every view reads this one array.
std::array<quint64, NbSortesDonnees>& versions()
{
    static std::array<quint64, NbSortesDonnees> v{};
    return v;
}

// Relies on the enumerators running from 0 to NbSortesDonnees-1 in declaration order; a new kind
// needs NbSortesDonnees raised with it.
int indice(Donnees d)
{
    return static_cast<int>(d);
}

} // namespace

quint64 VersionDonnees(Donnees d)
{
    return versions()[indice(d)];
}

void SignalerChangement(std::initializer_list<Donnees> sortes)
{
    // A kind listed twice is raised twice; views only test for inequality, so the effect is the
    // same.
    for (Donnees d : sortes)
        ++versions()[indice(d)];
}

bool SorteDuFichier(const QString& chemin, Donnees& sorte)
{
    const QString nom = QFileInfo(chemin).fileName();
    auto commence = [&](const char* debut) { return nom.startsWith(QLatin1String(debut), Qt::CaseInsensitive); };
    // The phase files carry their number: "CLASSE01", "Groupe12".
    auto numerote = [&](const char* debut) {
        // True only for the prefix followed by at least one character, all digits: "CLASSE01"
        // matches, "CLASSE" and "CLASSE1a" do not.
        const int n = static_cast<int>(qstrlen(debut));
        if (!commence(debut) || nom.size() == n)
            return false;
        for (int i = n; i < nom.size(); ++i)
            if (!nom.at(i).isDigit())
                return false;
        return true;
    };
    if (numerote("CLASSE"))
        sorte = Donnees::Equipes;
    else if (numerote("Groupe"))
        sorte = Donnees::Matchs;
    else if (nom.compare(QLatin1String("JoueursButeurs"), Qt::CaseInsensitive) == 0
             || nom.compare(QLatin1String("JoueursButeurs2"), Qt::CaseInsensitive) == 0)
        sorte = Donnees::Joueurs;
    else if (commence("Compo_") || commence("Compo2_"))
        sorte = Donnees::Compositions;
    else if (nom.compare(QLatin1String("LesClubs"), Qt::CaseInsensitive) == 0)
        sorte = Donnees::Clubs;
    else
        return false;
    return true;
}

DonneesVues::DonneesVues(std::initializer_list<Donnees> suivies)
{
    for (Donnees d : suivies)
        m_suivie[indice(d)] = true;
    // A new view starts current on every kind, so only raises made after it was built count as
    // news.
    aJour();
}

bool DonneesVues::nouvelles() const
{
    for (int i = 0; i < NbSortesDonnees; ++i)
        if (m_suivie[i] && m_vue[i] != versions()[i])
            return true;
    return false;
}

bool DonneesVues::nouvelles(Donnees d) const
{
    return m_suivie[indice(d)] && m_vue[indice(d)] != versions()[indice(d)];
}

void DonneesVues::aJour()
{
    m_vue = versions();
}

// Example: the window read avant=7 and its save raised the counter to 8; with m_vue at 7 it
// becomes 8. With m_vue at 6 (another window wrote 7), it stays 6 and that news remains.
void DonneesVues::suivre(Donnees d, quint64 avant)
{
    if (m_vue[indice(d)] == avant)
        m_vue[indice(d)] = VersionDonnees(d);
}

bool DonneesVues::aJourA(Donnees d, quint64 v) const
{
    return m_vue[indice(d)] == v;
}

EcrituresPropres::EcrituresPropres(DonneesVues& vues) : m_vues(vues)
{
    for (int i = 0; i < NbSortesDonnees; ++i)
        m_aJour[i] = m_vues.m_vue[i] == versions()[i];
}

// Only kinds current at construction are advanced, to the counters as they stand now, so every
// raise made while the guard lived is taken as seen.
EcrituresPropres::~EcrituresPropres()
{
    for (int i = 0; i < NbSortesDonnees; ++i)
        if (m_aJour[i])
            m_vues.m_vue[i] = versions()[i];
}

namespace {

// Cuts or pads with zero bytes to exactly `longueur`: 3 bytes with longueur 5 gives those bytes
// plus two '\0', so every range within the record can be read.
QByteArray Complet(const QByteArray& b, int longueur)
{
    QByteArray r = b.left(longueur);
    r.append(QByteArray(longueur - r.size(), '\0'));
    return r;
}

bool MemePlage(const QByteArray& a, const QByteArray& b, const PlageChamp& p)
{
    // The range must lie within both arrays; ChampsChanges only passes ranges ending at or before
    // `longueur`.
    return std::equal(a.constBegin() + p.debut, a.constBegin() + p.debut + p.longueur, b.constBegin() + p.debut);
}

// The fields `modifie` changes from `charge`, each with the fields it
// stands with (every record is `longueur` bytes long).
QVector<bool> ChampsChanges(const QVector<PlageChamp>& plages, const QByteArray& c, const QByteArray& m, int longueur)
{
    // First pass marks the fields whose bytes differ and collects their `lien` groups. The second
    // marks every field of those groups, e.g. one changed score carries every field of its lien
    // along. The first pass stops at the first range past the record's end.
    QVector<bool> change(plages.size(), false);
    QVector<int> liens;
    for (qsizetype i = 0; i < plages.size(); ++i) {
        const PlageChamp& p = plages[i];
        if (p.debut + p.longueur > longueur)
            break;
        change[i] = !MemePlage(m, c, p);
        if (change[i] && p.lien != 0 && !liens.contains(p.lien))
            liens.append(p.lien);
    }
    for (qsizetype i = 0; i < plages.size(); ++i)
        if (plages[i].lien != 0 && liens.contains(plages[i].lien) && plages[i].debut + plages[i].longueur <= longueur)
            change[i] = true;
    return change;
}

} // namespace

QByteArray FusionnerOctets(const QVector<PlageChamp>& plages, const QByteArray& charge, const QByteArray& modifie,
                           const QByteArray& disque, int longueur)
{
    const QByteArray m = Complet(modifie, longueur);
    if (disque.isEmpty())
        return m;
    const QByteArray c = Complet(charge, longueur);
    // Starts from the disk's bytes, so fields this window left alone keep what other windows
    // saved.
    QByteArray r = Complet(disque, longueur);
    const QVector<bool> change = ChampsChanges(plages, c, m, longueur);
    for (qsizetype i = 0; i < plages.size(); ++i)
        if (change[i])
            std::copy(m.constBegin() + plages[i].debut, m.constBegin() + plages[i].debut + plages[i].longueur,
                      r.begin() + plages[i].debut);
    return r;
}

bool ChampsEnConflit(const QVector<PlageChamp>& plages, const QByteArray& charge, const QByteArray& modifie,
                     const QByteArray& disque, int longueur)
{
    if (disque.isEmpty())
        return false;
    const QByteArray c = Complet(charge, longueur);
    const QByteArray m = Complet(modifie, longueur);
    const QByteArray d = Complet(disque, longueur);
    const QVector<bool> change = ChampsChanges(plages, c, m, longueur);
    for (qsizetype i = 0; i < plages.size(); ++i)
        if (change[i] && !MemePlage(d, c, plages[i]) && !MemePlage(d, m, plages[i]))
            return true;
    return false;
}
