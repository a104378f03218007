#include "core/JoueursFusionnes.h"

#include "core/DonneesModifiees.h"
#include "core/Encodage.h"
#include "core/Fichiers.h"
#include "core/Textes.h"

#include <QHash>

namespace {

constexpr int N = JoueursEquipe::NbJoueurs;

QString Nom(const QString& joueur)
{
    return SansBlancsAutour(TexteUtile(joueur)).toUpper();
}

// Every field a player carries in each record, slot i into slot j.
void CopierJoueur(const JoueursEquipe& de, int i, JoueursEquipe& vers, int j)
{
    vers.Joueur[j] = de.Joueur[i];
    vers.Buts[j] = de.Buts[i];
    vers.PtsMeilleurJoueur[j] = de.PtsMeilleurJoueur[i];
    vers.PtsFairPlay[j] = de.PtsFairPlay[i];
    vers.CartonsRouges[j] = de.CartonsRouges[i];
    vers.CartonsJaunes[j] = de.CartonsJaunes[i];
    vers.CartonsBlancs[j] = de.CartonsBlancs[i];
}

void CopierJoueur(const JoueursEquipe2& de, int i, JoueursEquipe2& vers, int j)
{
    vers.Joueur[j] = de.Joueur[i];
    vers.Licence[j] = de.Licence[i];
    vers.Jonglerie[j] = de.Jonglerie[i];
    vers.PtsMeilleurGardien[j] = de.PtsMeilleurGardien[i];
    vers.ButsContreSonCamp[j] = de.ButsContreSonCamp[i];
    vers.Reserve1[j] = de.Reserve1[i];
    vers.Reserve2[j] = de.Reserve2[i];
    vers.Reserve3[j] = de.Reserve3[i];
}

// Whether the window changed anything of the player in slot i.
bool JoueurChange(const JoueursEquipe& lu1, const JoueursEquipe2& lu2, const JoueursEquipe& m1,
                  const JoueursEquipe2& m2, int i)
{
    return TexteUtile(lu1.Joueur[i]) != TexteUtile(m1.Joueur[i]) || lu1.Buts[i] != m1.Buts[i]
           || lu1.PtsMeilleurJoueur[i] != m1.PtsMeilleurJoueur[i] || lu1.PtsFairPlay[i] != m1.PtsFairPlay[i]
           || lu1.CartonsRouges[i] != m1.CartonsRouges[i] || lu1.CartonsJaunes[i] != m1.CartonsJaunes[i]
           || lu1.CartonsBlancs[i] != m1.CartonsBlancs[i] || TexteUtile(lu2.Joueur[i]) != TexteUtile(m2.Joueur[i])
           || TexteUtile(lu2.Licence[i]) != TexteUtile(m2.Licence[i]) || lu2.Jonglerie[i] != m2.Jonglerie[i]
           || lu2.PtsMeilleurGardien[i] != m2.PtsMeilleurGardien[i]
           || lu2.ButsContreSonCamp[i] != m2.ButsContreSonCamp[i] || lu2.Reserve1[i] != m2.Reserve1[i]
           || lu2.Reserve2[i] != m2.Reserve2[i] || lu2.Reserve3[i] != m2.Reserve3[i];
}

bool MemesNoms(const JoueursEquipe& a, const JoueursEquipe& b)
{
    for (int i = 0; i < N; ++i)
        if (Nom(a.Joueur[i]) != Nom(b.Joueur[i]))
            return false;
    return true;
}

} // namespace

std::array<int, N> RetrouverJoueurs(const JoueursEquipe& lu, const JoueursEquipe& maintenant)
{
    std::array<int, N> places;
    places.fill(-1);
    std::array<bool, N> pris{};
    // The slots of each name now, in order.
    QHash<QString, QVector<int>> parNom;
    for (int j = 0; j < N; ++j) {
        const QString nom = Nom(maintenant.Joueur[j]);
        if (!nom.isEmpty())
            parNom[nom].append(j);
    }
    QHash<QString, int> vus;
    for (int i = 0; i < N; ++i) {
        const QString nom = Nom(lu.Joueur[i]);
        if (nom.isEmpty())
            continue;
        const int k = vus[nom]++;
        const QVector<int> s = parNom.value(nom);
        if (k < s.size()) {
            places[i] = s[k];
            pris[s[k]] = true;
        }
    }
    // The free slots read, in order, onto the free slots now, in order: a
    // player typed in the first free row goes after the last player.
    int libre = 0;
    for (int i = 0; i < N; ++i) {
        if (!Nom(lu.Joueur[i]).isEmpty())
            continue;
        while (libre < N && (pris[libre] || !Nom(maintenant.Joueur[libre]).isEmpty()))
            ++libre;
        if (libre < N) {
            places[i] = libre;
            pris[libre] = true;
        }
    }
    return places;
}

FusionJoueurs FusionnerJoueurs(const JoueursEquipe& lu1, const JoueursEquipe2& lu2, const JoueursEquipe& modifie1,
                               const JoueursEquipe2& modifie2, const QByteArray& disque1, const QByteArray& disque2)
{
    FusionJoueurs r;
    if (disque1.isEmpty() || MemesNoms(lu1, [&] {
            JoueursEquipe d;
            DecoderEnregistrement(d, disque1);
            return d;
        }())) {
        // The players stand where the window read them.
        r.octets1 = FusionnerEnregistrement(lu1, modifie1, disque1);
        r.octets2 = FusionnerEnregistrement(lu2, modifie2, disque2);
        return r;
    }
    JoueursEquipe d1;
    JoueursEquipe2 d2;
    DecoderEnregistrement(d1, disque1);
    if (!disque2.isEmpty())
        DecoderEnregistrement(d2, disque2);
    // The window's own players moved too (its own insert or delete): its
    // slots and the disk's cannot be matched.
    bool deplaces = false;
    {
        const std::array<int, N> propres = RetrouverJoueurs(lu1, modifie1);
        for (int i = 0; i < N && !deplaces; ++i)
            deplaces = !Nom(lu1.Joueur[i]).isEmpty() && propres[i] >= 0 && propres[i] != i;
    }
    const std::array<int, N> places = RetrouverJoueurs(lu1, d1);
    // Both copies laid out as the disk lays the players out now; a slot
    // the window did not read is the disk's in both.
    JoueursEquipe a1 = d1, m1 = d1;
    JoueursEquipe2 a2 = d2, m2 = d2;
    a1.NomEquipe = lu1.NomEquipe;
    m1.NomEquipe = modifie1.NomEquipe;
    a1.Reserve = lu1.Reserve;
    m1.Reserve = modifie1.Reserve;
    a1.Groupe = lu1.Groupe;
    m1.Groupe = modifie1.Groupe;
    a1.NumeroEquipe = lu1.NumeroEquipe;
    m1.NumeroEquipe = modifie1.NumeroEquipe;
    a2.NomEquipe = lu2.NomEquipe;
    m2.NomEquipe = modifie2.NomEquipe;
    for (int i = 0; i < N; ++i) {
        const bool change = JoueurChange(lu1, lu2, modifie1, modifie2, i);
        if (change && (deplaces || places[i] < 0)) {
            const QString nom = SansBlancsAutour(TexteUtile(lu1.Joueur[i]));
            r.perdus << (nom.isEmpty() ? SansBlancsAutour(TexteUtile(modifie1.Joueur[i])) : nom);
            continue;
        }
        if (places[i] < 0)
            continue;
        CopierJoueur(lu1, i, a1, places[i]);
        CopierJoueur(modifie1, i, m1, places[i]);
        CopierJoueur(lu2, i, a2, places[i]);
        CopierJoueur(modifie2, i, m2, places[i]);
    }
    if (!r.perdus.isEmpty())
        return r;
    r.octets1 = FusionnerEnregistrement(a1, m1, disque1);
    r.octets2 = FusionnerEnregistrement(a2, m2, disque2);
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
