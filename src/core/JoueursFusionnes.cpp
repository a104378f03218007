#include "core/JoueursFusionnes.h"

#include "core/Departage.h"
#include "core/DonneesModifiees.h"
#include "core/Encodage.h"
#include "core/Fichiers.h"
#include "core/Textes.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

constexpr int N = JoueursEquipe::NbJoueurs;

// Everything a slot holds of its player, in both records.
struct Joueur
{
    QString nom;
    QString nom2;
    QString licence;
    // Goals, best-player and fair-play points, red, yellow and white cards;
    // juggling, goalkeeper points, own goals.
    std::array<qint16, 9> compteurs{};
    qint16 reserve1 = 0;
    qint32 reserve2 = 0;
    qint32 reserve3 = 0;
};

Joueur LireJoueur(const JoueursEquipe& j1, const JoueursEquipe2& j2, int i)
{
    Joueur j;
    j.nom = TexteUtile(j1.Joueur[i]);
    j.nom2 = TexteUtile(j2.Joueur[i]);
    j.licence = TexteUtile(j2.Licence[i]);
    j.compteurs = {j1.Buts[i],          j1.PtsMeilleurJoueur[i], j1.PtsFairPlay[i],
                   j1.CartonsRouges[i], j1.CartonsJaunes[i],     j1.CartonsBlancs[i],
                   j2.Jonglerie[i],     j2.PtsMeilleurGardien[i], j2.ButsContreSonCamp[i]};
    j.reserve1 = j2.Reserve1[i];
    j.reserve2 = j2.Reserve2[i];
    j.reserve3 = j2.Reserve3[i];
    return j;
}

void PoserJoueur(JoueursEquipe& j1, JoueursEquipe2& j2, int i, const Joueur& j)
{
    j1.Joueur[i] = j.nom;
    j2.Joueur[i] = j.nom2;
    j2.Licence[i] = j.licence;
    j1.Buts[i] = j.compteurs[0];
    j1.PtsMeilleurJoueur[i] = j.compteurs[1];
    j1.PtsFairPlay[i] = j.compteurs[2];
    j1.CartonsRouges[i] = j.compteurs[3];
    j1.CartonsJaunes[i] = j.compteurs[4];
    j1.CartonsBlancs[i] = j.compteurs[5];
    j2.Jonglerie[i] = j.compteurs[6];
    j2.PtsMeilleurGardien[i] = j.compteurs[7];
    j2.ButsContreSonCamp[i] = j.compteurs[8];
    j2.Reserve1[i] = j.reserve1;
    j2.Reserve2[i] = j.reserve2;
    j2.Reserve3[i] = j.reserve3;
}

bool operator==(const Joueur& a, const Joueur& b)
{
    return a.nom == b.nom && a.nom2 == b.nom2 && a.licence == b.licence && a.compteurs == b.compteurs
           && a.reserve1 == b.reserve1 && a.reserve2 == b.reserve2 && a.reserve3 == b.reserve3;
}

bool SansNom(const Joueur& j)
{
    return NomCompare(j.nom).isEmpty();
}

// A slot that holds nothing: no name, no licence, no counter.
bool SlotVide(const Joueur& j)
{
    return SansNom(j) && j.licence.isEmpty()
           && std::all_of(j.compteurs.cbegin(), j.compteurs.cend(), [](qint16 c) { return c == 0; });
}

// What the window changed of a player (`lu` into `modifie`) over what the
// disk holds of him now, field by field.
Joueur Fusion(const Joueur& lu, const Joueur& modifie, const Joueur& disque)
{
    auto champ = [](const auto& l, const auto& m, const auto& d) { return m != l ? m : d; };
    Joueur r;
    r.nom = champ(lu.nom, modifie.nom, disque.nom);
    r.nom2 = champ(lu.nom2, modifie.nom2, disque.nom2);
    r.licence = champ(lu.licence, modifie.licence, disque.licence);
    for (std::size_t k = 0; k < r.compteurs.size(); ++k)
        r.compteurs[k] = champ(lu.compteurs[k], modifie.compteurs[k], disque.compteurs[k]);
    r.reserve1 = champ(lu.reserve1, modifie.reserve1, disque.reserve1);
    r.reserve2 = champ(lu.reserve2, modifie.reserve2, disque.reserve2);
    r.reserve3 = champ(lu.reserve3, modifie.reserve3, disque.reserve3);
    return r;
}

// A player typed in a row without a name: what the window holds of him,
// nothing of the slot he goes into.
Joueur Nouveau(const Joueur& modifie)
{
    Joueur r;
    r.nom = modifie.nom;
    r.licence = modifie.licence;
    r.compteurs = modifie.compteurs;
    return r;
}

struct Equipe
{
    std::array<Joueur, N> joueurs;

    Equipe(const JoueursEquipe& j1, const JoueursEquipe2& j2)
    {
        for (int i = 0; i < N; ++i)
            joueurs[i] = LireJoueur(j1, j2, i);
    }
    const Joueur& operator[](int i) const { return joueurs[i]; }
    QString cle(int i) const { return NomCompare(joueurs[i].nom); }
    bool memesNoms(const Equipe& autre) const
    {
        for (int i = 0; i < N; ++i)
            if (cle(i) != autre.cle(i))
                return false;
        return true;
    }
    // The slots, in order, of each name.
    QHash<QString, QVector<int>> parNom() const
    {
        QHash<QString, QVector<int>> h;
        for (int i = 0; i < N; ++i)
            if (!cle(i).isEmpty())
                h[cle(i)].append(i);
        return h;
    }
};

std::array<int, N> Places(const Equipe& lu, const Equipe& maintenant)
{
    std::array<int, N> places;
    places.fill(-1);
    const QHash<QString, QVector<int>> lus = lu.parNom();
    const QHash<QString, QVector<int>> presents = maintenant.parNom();
    auto licence = [](const Equipe& e) { return [&e](int i) { return NomCompare(e[i].licence); }; };
    for (int i = 0; i < N; ++i) {
        if (lu.cle(i).isEmpty())
            continue;
        const QVector<int> ici = presents.value(lu.cle(i));
        const qsizetype j = Departager(i, lus.value(lu.cle(i)), ici, licence(lu), licence(maintenant));
        if (j >= 0)
            places[i] = ici[j];
    }
    return places;
}

// Where each row of the window comes from among the slots it read: its own
// slot while it holds the same name, else the slot of its name (the
// window's insert, delete or sort), else its own slot renamed or cleared;
// -1 for a name typed in a row without one.
std::array<int, N> Origines(const Equipe& lu, const Equipe& modifie)
{
    std::array<int, N> origines;
    origines.fill(-1);
    std::array<bool, N> prises{};
    for (int j = 0; j < N; ++j)
        if (modifie.cle(j) == lu.cle(j) && !lu.cle(j).isEmpty()) {
            origines[j] = j;
            prises[j] = true;
        }
    // The players the window moved, found among the slots still free by
    // their names, licences, ranks.
    QHash<QString, QVector<int>> restesLus, restesModifies;
    for (int i = 0; i < N; ++i) {
        if (!prises[i] && !lu.cle(i).isEmpty())
            restesLus[lu.cle(i)].append(i);
        if (origines[i] < 0 && !modifie.cle(i).isEmpty())
            restesModifies[modifie.cle(i)].append(i);
    }
    auto licence = [](const Equipe& e) { return [&e](int i) { return NomCompare(e[i].licence); }; };
    for (int j = 0; j < N; ++j) {
        if (origines[j] >= 0 || modifie.cle(j).isEmpty())
            continue;
        const QVector<int> lus = restesLus.value(modifie.cle(j));
        const qsizetype k = Departager(j, restesModifies.value(modifie.cle(j)), lus, licence(modifie), licence(lu));
        if (k >= 0 && !prises[lus[k]]) {
            origines[j] = lus[k];
            prises[lus[k]] = true;
        }
    }
    // The rest stay in their rows: a player renamed or cleared there, a row
    // without a name before and after, a name given to counters the
    // window showed without one.
    QSet<QString> nomsModifies;
    for (int j = 0; j < N; ++j)
        nomsModifies.insert(modifie.cle(j));
    for (int j = 0; j < N; ++j) {
        if (origines[j] >= 0 || prises[j])
            continue;
        const bool renomme = !lu.cle(j).isEmpty() && !nomsModifies.contains(lu.cle(j));
        const bool sansNom = lu.cle(j).isEmpty() && (modifie.cle(j).isEmpty() || !SlotVide(lu[j]));
        if (renomme || sansNom) {
            origines[j] = j;
            prises[j] = true;
        }
    }
    return origines;
}

QString NomPerdu(const Joueur& lu, const Joueur& modifie, int ligne)
{
    const QString nom = SansBlancsAutour(lu.nom.isEmpty() ? modifie.nom : lu.nom);
    return nom.isEmpty() ? QStringLiteral("sans nom, ligne %1").arg(ligne + 1) : nom;
}

} // namespace

std::array<int, N> RetrouverJoueurs(const JoueursEquipe& lu, const JoueursEquipe2& lu2, const JoueursEquipe& maintenant,
                                    const JoueursEquipe2& maintenant2)
{
    return Places(Equipe(lu, lu2), Equipe(maintenant, maintenant2));
}

FusionJoueurs FusionnerJoueurs(const JoueursEquipe& lu1, const JoueursEquipe2& lu2, const JoueursEquipe& modifie1,
                               const JoueursEquipe2& modifie2, const QByteArray& disque1, const QByteArray& disque2)
{
    JoueursEquipe d1;
    JoueursEquipe2 d2;
    if (!disque1.isEmpty())
        DecoderEnregistrement(d1, disque1);
    if (!disque2.isEmpty())
        DecoderEnregistrement(d2, disque2);
    const Equipe L(lu1, lu2), M(modifie1, modifie2), D(d1, d2);
    const std::array<int, N> origines = Origines(L, M);
    bool deplaces = false;
    for (int j = 0; j < N; ++j)
        deplaces = deplaces || (origines[j] >= 0 && origines[j] != j);
    // The disk holds the players where the window read them: the window's
    // order stands. Otherwise each player goes where the disk holds him.
    const bool enPlace = L.memesNoms(D);
    const std::array<int, N> places = Places(L, D);

    // Both records as they are to be written: the disk's, each placed
    // player over it.
    JoueursEquipe r1 = d1;
    JoueursEquipe2 r2 = d2;
    // The team's own fields, changed here, over the disk's.
    auto champ = [](const auto& l, const auto& m, auto& d) {
        if (m != l)
            d = m;
    };
    champ(lu1.NomEquipe, modifie1.NomEquipe, r1.NomEquipe);
    champ(lu1.Reserve, modifie1.Reserve, r1.Reserve);
    champ(lu1.Groupe, modifie1.Groupe, r1.Groupe);
    champ(lu1.NumeroEquipe, modifie1.NumeroEquipe, r1.NumeroEquipe);
    champ(lu2.NomEquipe, modifie2.NomEquipe, r2.NomEquipe);

    FusionJoueurs r;
    std::array<bool, N> prises{};
    auto perdu = [&](int j) { r.perdus << NomPerdu(origines[j] >= 0 ? L[origines[j]] : L[j], M[j], j); };
    // Rows placed last, into an empty slot: new players, and players the
    // window moved onto counters without a name it did not read.
    QVector<int> ailleurs;
    for (int j = 0; j < N; ++j) {
        const int o = origines[j];
        if (o >= 0 ? M[j] == L[o] && o == j : M[j] == L[j])
            continue;
        if (deplaces && !enPlace) {
            // Both windows moved the players: no slot can be trusted.
            perdu(j);
            continue;
        }
        const bool orphelins = D.cle(j).isEmpty() && !SlotVide(D[j]) && SlotVide(L[j]);
        if (!M.cle(j).isEmpty() && (o < 0 || (enPlace && o != j && orphelins))) {
            ailleurs.append(j);
            continue;
        }
        // The slot of the row's player now: the window's own row while the
        // disk holds what it read; else where the disk holds him, a row
        // without a name staying in its slot while that has none either.
        int p = -1;
        if (enPlace)
            p = j;
        else if (o >= 0 && !L.cle(o).isEmpty())
            p = places[o];
        else if (o >= 0 && D.cle(j).isEmpty())
            p = j;
        if (p < 0 || prises[p]) {
            perdu(j);
            continue;
        }
        prises[p] = true;
        PoserJoueur(r1, r2, p, o >= 0 ? Fusion(L[o], M[j], D[enPlace ? o : p]) : M[j]);
    }
    for (int j : ailleurs) {
        const int o = origines[j];
        // Its own row when that slot is empty (or, the window's order
        // standing, left by a player the window moved), else the first
        // empty slot.
        int p = -1;
        if (!prises[j] && (SlotVide(D[j]) || (enPlace && !D.cle(j).isEmpty())))
            p = j;
        for (int k = 0; k < N && p < 0; ++k)
            if (!prises[k] && SlotVide(D[k]))
                p = k;
        if (p < 0) {
            perdu(j);
            continue;
        }
        prises[p] = true;
        PoserJoueur(r1, r2, p, o >= 0 ? Fusion(L[o], M[j], D[o]) : Nouveau(M[j]));
    }
    if (!r.perdus.isEmpty())
        return r;
    r.octets1 = FusionnerEnregistrement(d1, r1, disque1);
    r.octets2 = FusionnerEnregistrement(d2, r2, disque2);
    return r;
}

EcritureJoueurs EcrireJoueursModifies(qint64 numero, const JoueursEquipe& lu1, const JoueursEquipe2& lu2,
                                      const JoueursEquipe& modifie1, const JoueursEquipe2& modifie2)
{
    const bool present1 = numero <= Fichiers::NombreEnregistrements(NumeroFichier::JoueursButeurs);
    const bool present2 = numero <= Fichiers::NombreEnregistrements(NumeroFichier::JoueursButeurs2);
    const QByteArray disque1 = present1 ? Fichiers::LireOctets(NumeroFichier::JoueursButeurs, numero) : QByteArray();
    const QByteArray disque2 = present2 ? Fichiers::LireOctets(NumeroFichier::JoueursButeurs2, numero) : QByteArray();
    const FusionJoueurs f = FusionnerJoueurs(lu1, lu2, modifie1, modifie2, disque1, disque2);
    EcritureJoueurs r;
    r.perdus = f.perdus;
    if (!f.perdus.isEmpty()) {
        DecoderEnregistrement(r.joueurs1, disque1);
        DecoderEnregistrement(r.joueurs2, disque2);
        return r;
    }
    if (!present1 || f.octets1 != disque1)
        Fichiers::EcrireOctets(NumeroFichier::JoueursButeurs, numero, f.octets1);
    if (!present2 || f.octets2 != disque2)
        Fichiers::EcrireOctets(NumeroFichier::JoueursButeurs2, numero, f.octets2);
    DecoderEnregistrement(r.joueurs1, f.octets1);
    DecoderEnregistrement(r.joueurs2, f.octets2);
    return r;
}

QString TexteJoueursPerdus(const QStringList& joueurs)
{
    QStringList cites;
    for (const QString& j : joueurs)
        cites << QStringLiteral("« ") + j + QStringLiteral(" »");
    return (cites.size() == 1 ? QStringLiteral("Le joueur ") + cites.first()
                                    + QStringLiteral(" n'est plus à la place où il a été lu : une autre fenêtre a "
                                                     "inséré ou supprimé des joueurs de son équipe depuis.")
                              : QStringLiteral("Les joueurs ") + cites.join(QStringLiteral(", "))
                                    + QStringLiteral(" ne sont plus aux places où ils ont été lus : une autre "
                                                     "fenêtre a inséré ou supprimé des joueurs de leur équipe "
                                                     "depuis."))
           + QStringLiteral(" Leurs valeurs n'ont pas été enregistrées.");
}
