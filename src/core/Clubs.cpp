/*
 * Reads and writes club cards in a file of fixed-length records held in the shared file slot
 * Clubs. Every method first calls cibler, which reopens that slot on this register's file when it
 * holds another file. Cards are addressed by record number. rang and retrouver name a card by its
 * compared name and its rank among cards with that name, so it can be found again after the file
 * has changed. The file also imports another competition's cards, renames a team inside the cards
 * and finds the club of a team.
 */
#include "core/Clubs.h"

#include "core/Chemins.h"
#include "core/Departage.h"
#include "core/Dialogues.h"
#include "core/DonneesModifiees.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/FichiersEtrangers.h"
#include "core/Options.h"
#include "core/Textes.h"

#include <numeric>

namespace {

// The club name of a card.
QString NomDeFiche(const QByteArray& octets)
{
    FicheClub f;
    DecoderEnregistrement(f, octets);
    return f.NomClub;
}

} // namespace

QString CheminRegistreClubs()
{
    return CheminDansCompetition(QStringLiteral("LesClubs"));
}

// ---- One register -------------------------------------------------------------------------

RegistreClubs::RegistreClubs(QString chemin) : m_chemin(std::move(chemin))
{
}

// The open slot is reused only when it holds the same file, with its name resolved regardless of
// case, and the same record length. Otherwise the slot is reopened without creating the file. A
// file with more than NombreMax cards is closed before the throw, so the slot is never left on it.
void RegistreClubs::cibler()
{
    using NumeroFichier::Clubs;
    if (Fichiers::EstOuvert(Clubs) && Fichiers::Chemin(Clubs) == CheminReel(m_chemin)
        && Fichiers::LongueurEnregistrement(Clubs) == FicheClub::Longueur)
        return;
    Fichiers::OuvrirSansCreer(Clubs, m_chemin, FicheClub::Longueur);
    if (Fichiers::NombreEnregistrements(Clubs) > FicheClub::NombreMax) {
        const QString chemin = Fichiers::Chemin(Clubs);
        Fichiers::Fermer(Clubs);
        throw FichierTropGrand(chemin, FicheClub::NombreMax * FicheClub::Longueur);
    }
}

qint64 RegistreClubs::nombre()
{
    cibler();
    return Fichiers::NombreEnregistrements(NumeroFichier::Clubs);
}

FicheClub RegistreClubs::lire(qint64 n)
{
    // Decodes into the shared TamponFicheClub, which keeps the last card read, and returns a copy
    // of it.
    DecoderEnregistrement(TamponFicheClub, lireOctets(n));
    return TamponFicheClub;
}

QByteArray RegistreClubs::lireOctets(qint64 n)
{
    cibler();
    return Fichiers::LireOctets(NumeroFichier::Clubs, n);
}

void RegistreClubs::ecrire(qint64 n, const FicheClub& fiche)
{
    ecrireOctets(n, EncoderEnregistrement(fiche));
}

void RegistreClubs::ecrireOctets(qint64 n, const QByteArray& octets)
{
    cibler();
    // A card beyond the last number would make the register unreadable.
    if (n > FicheClub::NombreMax)
        throw Erreur(Erreur::NumeroEnregistrementIncorrect,
                     QStringLiteral("Le fichier des clubs est plein : il ne peut pas compter plus de %1 fiches.")
                         .arg(FicheClub::NombreMax));
    // Writing at nombre() + 1 appends a card; the check above stops an append past NombreMax.
    Fichiers::EcrireOctets(NumeroFichier::Clubs, n, octets);
}

void RegistreClubs::supprimer(qint64 n)
{
    cibler();
    Fichiers::SupprimerEnregistrement(NumeroFichier::Clubs, n);
}

qint64 RegistreClubs::chercherNom(const QString& nom)
{
    // The name is only uppercased here, while each card goes through NomCompare, so
    // ImporterFichesClubs passes a name that has already gone through NomCompare. The result is
    // the first matching card in file order, or 0 when no card matches.
    const QString cherche = nom.toUpper();
    const qint64 n = nombre();
    for (qint64 j = 1; j <= n; ++j)
        if (NomCompare(NomDeFiche(lireOctets(j))) == cherche)
            return j;
    return 0;
}

RangCarte RegistreClubs::rang(qint64 n)
{
    const QString nom = NomCompare(NomDeFiche(lireOctets(n)));
    // rang counts the cards with the same compared name that come before n, and nombre counts all
    // of them, card n included. For example, if cards 2, 5 and 9 share a name, rang(5) gives {1,
    // 3}.
    RangCarte r{0, 0};
    const qint64 total = nombre();
    for (qint64 j = 1; j <= total; ++j)
        if (NomCompare(NomDeFiche(lireOctets(j))) == nom) {
            if (j < n)
                ++r.rang;
            ++r.nombre;
        }
    return r;
}

qint64 RegistreClubs::retrouver(const QString& nom, const RangCarte& lu)
{
    const QString cherche = NomCompare(nom);
    QVector<int> maintenant;
    const qint64 total = nombre();
    for (qint64 j = 1; j <= total; ++j)
        if (NomCompare(NomDeFiche(lireOctets(j))) == cherche)
            maintenant.append(static_cast<int>(j));
    // Nothing but their rank tells cards of one name apart.
    QVector<int> lues(std::max<qsizetype>(lu.nombre, 1));
    // lues holds the ranks as they were read, 0 to nombre - 1 and at least one. Departager matches
    // lu.rang against them to give an index into maintenant, with both extra keys constant. A
    // negative result gives 0.
    std::iota(lues.begin(), lues.end(), 0);
    const qsizetype k = Departager(static_cast<int>(lu.rang), lues, maintenant, [](int) { return 0; },
                                   [](int) { return 0; });
    return k >= 0 ? maintenant[k] : 0;
}

// ---- Reading another competition's register ---------------------------------------------------

QVector<QByteArray> LireRegistreClubs(const QString& chemin)
{
    // A partial last card is completed with zeros, as the store reads it.
    const QByteArray tout = LireFichierSansEcrire(chemin, FicheClub::NombreMax * FicheClub::Longueur);
    QVector<QByteArray> fiches;
    // Rounds up: with a card length of 100, 250 bytes give 3 cards.
    const qint64 n = (tout.size() + FicheClub::Longueur - 1) / FicheClub::Longueur;
    for (qint64 k = 1; k <= n; ++k)
        fiches.append(EnregistrementDe(tout, k, FicheClub::Longueur));
    return fiches;
}

void ImporterFichesClubs(RegistreClubs& registre, const QVector<QByteArray>& fiches)
{
    for (const QByteArray& fiche : fiches) {
        const qint64 j = registre.chercherNom(NomCompare(NomDeFiche(fiche)));
        // A card whose name already exists overwrites the first card with that name; any other
        // card is appended. An append past NombreMax throws, and the cards already written stay.
        registre.ecrireOctets(j >= 1 ? j : registre.nombre() + 1, fiche);
    }
}

// ---- Teams in the cards -------------------------------------------------------------------------

int RenommerEquipeDansClubs(const QString& Ancien, const QString& Nouveau)
{
    const QString cherche = NomCompare(Ancien);
    // An empty compared name renames nothing, so empty slots are never matched.
    if (cherche.isEmpty())
        return 0;
    RegistreClubs registre;
    int changees = 0;
    const qint64 n = registre.nombre();
    for (qint64 r = 1; r <= n; ++r) {
        const QByteArray octets = registre.lireOctets(r);
        FicheClub lue;
        DecoderEnregistrement(lue, octets);
        // Only the first EquipesCherchees slots are searched. The break changes at most one slot
        // per card, so the count returned is the number of cards changed.
        for (int j = 0; j < FicheClub::EquipesCherchees; ++j) {
            if (NomCompare(lue.EquipesEngagees[j]) != cherche)
                continue;
            // The slot alone changes: every other byte of the card stays.
            FicheClub f = lue;
            f.EquipesEngagees[j] = TexteUtile(Nouveau);
            registre.ecrireOctets(r, FusionnerEnregistrement(lue, f, octets));
            ++changees;
            break;
        }
    }
    return changees;
}

qint64 ClubDeLEquipe(const QString& Equipe)
{
    // Here names are compared trimmed and uppercased rather than through NomCompare. The first
    // card in file order that names the team wins, and 0 means none does.
    const QString cherche = SansBlancsAutour(TexteUtile(Equipe)).toUpper();
    RegistreClubs registre;
    const qint64 n = registre.nombre();
    for (qint64 r = 1; r <= n; ++r) {
        const FicheClub f = registre.lire(r);
        for (int j = 0; j < FicheClub::EquipesCherchees; ++j)
            if (SansBlancsAutour(TexteUtile(f.EquipesEngagees[j])).toUpper() == cherche)
                return r;
    }
    return 0;
}

bool PreparerClubsDeLEquipe(const QString& Equipe)
{
    const qint64 r = ClubDeLEquipe(Equipe);
    if (r >= 1) {
        // The card number is capped at 32767 to fit the 16-bit parameter.
        TamponParametres.fixerEntier(Parametres::ClubAffiche, static_cast<qint16>(qMin<qint64>(r, 32767)));
        // The card to show: a locked competition keeps it in memory only.
        if (!CompetitionVerrouillee)
            Fichiers::Ecrire(NumeroFichier::Para, 1, TamponParametres);
        ClubsAppelExterne = true;
        return true;
    }
    const Reponse rep =
        MsgBox(Equipe + QStringLiteral(" n'a pas été trouvé dans la liste des équipes inscrites dans le fichier des "
                                       "clubs engagés")
                   + CRLF + CRLF + QStringLiteral("Voulez-vous ouvrir ce fichier et vérifier ?") + CRLF + CRLF
                   + QStringLiteral("Veuilez consulter l'aide fournie svp.") + CRLF + CRLF,
               Icone::Question, Boutons::OuiNon, TitreProgramme, 2, 96);
    // Answering yes also sets ClubsAppelExterne and returns true, even though no card was chosen.
    if (rep == Reponse::Oui) {
        ClubsAppelExterne = true;
        return true;
    }
    // On any other answer, the Clubs slot is closed before false is returned.
    Fichiers::Fermer(NumeroFichier::Clubs);
    return false;
}
