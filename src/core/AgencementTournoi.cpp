#include "core/AgencementTournoi.h"

#include "core/Chemins.h"
#include "core/Dialogues.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

namespace {

constexpr int NbEnregistrementsNeufs = 20;

// A position of a record, numbered from 1. A layout that would need a
// position beyond the record is an error, raised before the record is written.
QString& position(Agencement& a, int p)
{
    if (p < 1 || p > Agencement::NbCases)
        throw Erreur(9, QStringLiteral("L'indice n'appartient pas à la sélection"));
    return a.Case(p);
}

void lire(int r) { Fichiers::Lire(NumeroFichier::Agencement, r, TamponAgencement); }
void ecrire(int r) { Fichiers::Ecrire(NumeroFichier::Agencement, r, TamponAgencement); }

QString place(int k, const QString& liaison, int groupe)
{
    return QString::number(k) + liaison + QString::number(groupe);
}

const QString DuGroupe = QStringLiteral("° du Groupe ");
const QString Gr = QStringLiteral("° Gr ");
const QString Perdant = QStringLiteral("P - ");
const QString Vainqueur = QStringLiteral("V - ");

// The partner group: 1 <-> 2, 3 <-> 4, ...
int partenaire(int g) { return g % 2 == 0 ? g - 1 : g + 1; }

// Winners and losers of neighbouring matches: match 2s - 1 is "P - " (2s - 1)
// against "P - " 2s, match 2s their winners, for positions 1..N (and N + 1
// when N is odd).
void voisinsDeuxParDeux(int N)
{
    int m = 1;
    int pas = 0;
    for (int q = 1, p = 1; q <= N; q += 2, p += 2) {
        const QString& L = pas % 2 == 0 ? Perdant : Vainqueur;
        position(TamponAgencement, p) = L + QString::number(m);
        position(TamponAgencement, p + 1) = L + QString::number(m + 1);
        ++pas;
        if (pas % 2 == 0)
            m += 2;
    }
}

} // namespace

const QStringList& NomsCriteres()
{
    static const QStringList noms = {
        QStringLiteral("Points"), QStringLiteral("Diff de buts générale"), QStringLiteral("Diff de buts particulière"),
        QStringLiteral("Match particulier"), QStringLiteral("Buts Marqués"), QStringLiteral("Buts Encaissés"),
        QStringLiteral("Victoires"), QStringLiteral("Défaites"), QStringLiteral("Cartons Rouges"),
        QStringLiteral("Cartons Jaunes"), QStringLiteral("Cartons Blancs"), QStringLiteral("Points de pénalité"),
        QStringLiteral("Buts Extérieurs (MP)"), QStringLiteral("Jonglerie"), QStringLiteral("Points (MP)"),
    };
    return noms;
}

const QStringList& SensCriteres()
{
    static const QStringList sens = {
        QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("+"),
        QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
        QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("+"),
    };
    return sens;
}

void ReinitialiserCriteres()
{
    lire(1);
    for (int k = 1; k <= Agencement::NbCriteres; ++k) {
        TamponAgencement.Critere(k) = NomsCriteres()[k - 1];
        TamponAgencement.Sens(k) = SensCriteres()[k - 1];
    }
    for (int p = 50; p <= 65; ++p)
        TamponAgencement.Case(p) = QStringLiteral("1");
    ecrire(1);
}

void OuvrirAgencement()
{
    Fichiers::Ouvrir(NumeroFichier::Agencement, CheminDansCompetition(QStringLiteral("Agencement du Tournoi")),
                     Agencement::Longueur);

    if (Fichiers::Taille(NumeroFichier::Agencement) / Agencement::Longueur == 0) {
        for (int r = 1; r <= NbEnregistrementsNeufs; ++r) {
            lire(r);
            TamponAgencement.Cases.fill(QString());
            ecrire(r);
        }
        lire(1);
        for (int k = 1; k <= Agencement::NbCriteres; ++k) {
            TamponAgencement.Critere(k) = NomsCriteres()[k - 1];
            TamponAgencement.Sens(k) = SensCriteres()[k - 1];
        }
        ecrire(1);
        // A competition larger than a layout record can hold (more than 150
        // positions, or more than 20 groups for the levels) keeps the layouts
        // it could not have blank; it still opens.
        try {
            AgencerDemiFinales();
            AgencerCoupe();
            AgencerNiveaux();
        } catch (const Erreur& e) {
            if (e.numero() != 9)
                throw;
        }
    }

    lire(1);
    const QByteArray avant = EncoderEnregistrement(TamponAgencement);

    // Empty flags are switched on; when every criterion is off, all are
    // switched on again (position 65 always holds "1", hence above 14).
    int eteints = 0;
    for (int p = 50; p <= 65; ++p) {
        if (TexteUtile(TamponAgencement.Case(p)).isEmpty())
            TamponAgencement.Case(p) = QStringLiteral("1");
        if (ValeurNumerique(TamponAgencement.Case(p)) == 0)
            ++eteints;
    }
    if (eteints > 14)
        for (int p = 50; p <= 65; ++p)
            TamponAgencement.Case(p) = QStringLiteral("1");

    // Files of an older version had twelve criteria.
    for (int k = 13; k <= 15; ++k)
        if (TexteUtile(TamponAgencement.Case(k)).isEmpty())
            TamponAgencement.Case(k) = NomsCriteres()[k - 1];

    // Record 1 is written only when a repair changed it: a competition that
    // needs none is only read.
    if (EncoderEnregistrement(TamponAgencement) != avant)
        ecrire(1);

    // A name that is none of the fifteen resets the whole criteria part.
    for (int k = 1; k <= Agencement::NbCriteres; ++k) {
        QString nom = TexteUtile(TamponAgencement.Case(k));
        while (nom.endsWith(u' '))
            nom.chop(1);
        if (!NomsCriteres().contains(nom)) {
            ReinitialiserCriteres();
            break;
        }
    }
}

void AgencerDemiFinales()
{
    const int G = NbGroupes;
    const int T = NbEquipesGroupe;
    const int N = G * T;

    // Record 2: teams of equal place meet across groups, the first places in
    // the last matches.
    lire(2);
    int B = N;
    for (int k = 1; k <= T; ++k) {
        int c = 1;
        for (int depart : {B, B - 1})
            for (int p = depart; p >= B - G + 1; p -= 2)
                position(TamponAgencement, p) = place(k, DuGroupe, c++);
        B -= G;
    }
    ecrire(2);

    // Record 3: winners and losers of neighbouring matches of phase 1.
    lire(3);
    for (int s : {1, 2}) {
        int j = 0;
        for (int p = s; p <= N; p += 2, ++j)
            position(TamponAgencement, p) = (j % 2 == 0 ? Perdant : Vainqueur) + QString::number(s + 2 * (j / 2));
    }
    // The last match of phase 1 without a neighbour meets itself: its winner
    // against its loser.
    if (!EstPair(N / 2.0)) {
        const int m = static_cast<int>(ArrondiPair(N / 2.0));
        position(TamponAgencement, N - 1) = Vainqueur + QString::number(m);
        position(TamponAgencement, N) = Perdant + QString::number(m);
    }
    ecrire(3);
    lire(1);
}

void AgencerNiveaux()
{
    const int G = NbGroupes;
    const int T = NbEquipesGroupe;
    const int N = G * T;
    if (T <= 0 || ModeCompetition == 7)
        return;

    // Record 4: places k and k + 1 of partner groups, the best pairs last.
    lire(4);
    int p = 1;
    for (int k = T - 1; k >= 1; k -= 2)
        for (int g = G; g >= 1; --g, p += 2)
            position(TamponAgencement, p) = place(k, Gr, g);
    p = 2;
    for (int k = T; k >= 2; k -= 2)
        for (int g = G; g >= 1; --g, p += 2)
            position(TamponAgencement, p) = place(k, Gr, partenaire(g));
    ecrire(4);

    // Record 5: winners and losers of neighbouring matches.
    lire(5);
    voisinsDeuxParDeux(N);
    ecrire(5);

    // Record 6: blocks of four matches, when the sizes allow it.
    lire(6);
    const bool regulier = N % 4 == 0 && (N / 4) % 2 == 0 && T % 2 == 0;
    if (!regulier) {
        MsgBox(QStringLiteral("\r\nLe nombre de groupes (") + QString::number(G)
                   + QStringLiteral(") allié au nombre d'équipes par groupes (") + QString::number(T)
                   + QStringLiteral(")") + LireMessage(QStringLiteral("033"), QStringLiteral("034")),
               Icone::Aucune, Boutons::Ok, QStringLiteral("Pelmaradine"));
        voisinsDeuxParDeux(N);
    } else {
        int m = 1;
        int pas = 0;
        for (int q = 1, pos = 1; q <= N; q += 2, pos += 2) {
            const QString& L = pas % 2 == 0 ? Perdant : Vainqueur;
            position(TamponAgencement, pos) = L + QString::number(m);
            position(TamponAgencement, pos + 1) = L + QString::number(m + 2);
            ++pas;
            if (pas % 2 == 0)
                m += 1;
            if (pas % 4 == 0)
                m += 2;
        }
    }
    ecrire(6);
}

void AgencerCoupe()
{
    static constexpr int S[] = {1, 2, 5, 6, 9, 10, 13, 14, 17, 18};
    const int G = NbGroupes;
    const int T = NbEquipesGroupe;
    const int dernier = static_cast<int>(ArrondiPair(6 + T / 2.0));

    for (int r = 7; r <= dernier; ++r) {
        const int l = r - 6;
        const int k = 2 * l - 1;
        lire(r);
        // Round 1: places k and k + 1 of partner groups.
        for (int i = 1; i <= G; ++i) {
            const int g = G - i + 1;
            position(TamponAgencement, 2 * i - 1) = place(k, Gr, g);
            position(TamponAgencement, 2 * i) = place(k + 1, Gr, partenaire(g));
        }
        // Round 2: losers and winners of neighbouring matches of round 1.
        for (int j = 1; j <= G; ++j) {
            const int m = G + j;
            const bool impair = j % 2 == 1;
            position(TamponAgencement, 2 * m - 1) = impair ? Perdant + QString::number(j)
                                                            : Vainqueur + QString::number(j - 1);
            position(TamponAgencement, 2 * m) = impair ? Perdant + QString::number(j + 1)
                                                        : Vainqueur + QString::number(j);
        }
        // Round 3: the matches for the places of the level.
        for (int g = 1; g <= G; ++g) {
            const int m = 2 * G + g;
            const int indice = (g - 1) / 2;
            if (indice >= static_cast<int>(std::size(S)))
                throw Erreur(9, QStringLiteral("L'indice n'appartient pas à la sélection"));
            const int a = S[indice];
            const int b = a + 2 > G ? G : a + 2;
            const QString& L = g % 2 == 1 ? Perdant : Vainqueur;
            position(TamponAgencement, 2 * m - 1) = L + QString::number(a);
            position(TamponAgencement, 2 * m) = L + QString::number(b);
        }
        ecrire(r);
    }
}
