/*
 * Moves a team's match line-ups between their two record files, the entry grid, the squad files
 * and the statistics views. Each slot's counters go through the Compteurs table, which ties a grid
 * column, a statistics column and a field of CompoMatch or CompoMatch2 together. Because of this,
 * reading, writing, copying and totalling all treat the same eleven counters the same way. Line-up
 * record numbers follow the team's match list: record r+1 belongs to match r, and
 * StatistiquesLineaires and TransfererCompositions pair them this way. MatchsDeLEquipe and
 * StatistiquesLineaires open group phases as they go and never reopen the phase that was current
 * before the call.
 */
#include "engine/Compositions.h"

#include "core/Competition.h"
#include "core/DonneesModifiees.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/TablesSurDisque.h"
#include "core/Textes.h"
#include "core/Valeurs.h"

#include <QCollator>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

QString Cle(const QString& nom)
{
    // This is the key names are compared by. Two names that differ only in case, or in what
    // TexteUtile drops, get the same key. An empty key means there is no name.
    return TexteUtile(nom).toUpper();
}

// The counters of a slot: the grid column, the statistics column, and the
// field in one record or the other.
struct Compteur
{
    int col;
    int colStats;
    // In each entry of Compteurs one of these two is null and the other names the field. valeur
    // and definir test champ1 first.
    std::array<qint16, 60> CompoMatch::*champ1;
    std::array<qint16, 60> CompoMatch2::*champ2;

    qint16 valeur(const CompoMatch& c1, const CompoMatch2& c2, int i) const
    {
        return champ1 ? (c1.*champ1)[i] : (c2.*champ2)[i];
    }
    void definir(CompoMatch& c1, CompoMatch2& c2, int i, qint16 v) const
    {
        if (champ1)
            (c1.*champ1)[i] = v;
        else
            (c2.*champ2)[i] = v;
    }
};

const std::array<Compteur, 11>& Compteurs()
{
    // Built once. The order matters: TransfererCompositions keeps its totals by index into this
    // table, and its overflow message names the columns in the same order (S, E, Buts, ... J). The
    // first eight counters live in CompoMatch, the last three in CompoMatch2.
    static const std::array<Compteur, 11> t = {{
        {ColCompo::Sorties, ColStats::Sorties, &CompoMatch::Sorties, nullptr},
        {ColCompo::Entrees, ColStats::Entrees, &CompoMatch::Entrees, nullptr},
        {ColCompo::Buts, ColStats::Buts, &CompoMatch::Buts, nullptr},
        {ColCompo::Csc, ColStats::Csc, &CompoMatch::ButsContreSonCamp, nullptr},
        {ColCompo::CJ, ColStats::CJ, &CompoMatch::CartonsJaunes, nullptr},
        {ColCompo::CB, ColStats::CB, &CompoMatch::CartonsBlancs, nullptr},
        {ColCompo::CR, ColStats::CR, &CompoMatch::CartonsRouges, nullptr},
        {ColCompo::MJ, ColStats::MJ, &CompoMatch::PtsMeilleurJoueur, nullptr},
        {ColCompo::FP, ColStats::FP, nullptr, &CompoMatch2::PtsFairPlay},
        {ColCompo::MG, ColStats::MG, nullptr, &CompoMatch2::PtsMeilleurGardien},
        {ColCompo::J, ColStats::J, nullptr, &CompoMatch2::Jonglerie},
    }};
    return t;
}

QString TexteNote(float note)
{
    return VideSiZero(note);
}

} // namespace

bool ColCompo::EstCompteur(int col)
{
    // True only within the two column ranges Sorties to CR and MJ to J, both ends included.
    return (col >= Sorties && col <= CR) || (col >= MJ && col <= J);
}

// ---- The match list ----------------------------------------------------------------

QVector<MatchEquipe> MatchsDeLEquipe(const QString& equipe)
{
    QVector<MatchEquipe> matchs;
    const QString cle = Cle(equipe);
    // An empty team name returns before any phase is opened.
    if (cle.isEmpty())
        return matchs;
    CompterGroupes();
    for (int g = 1; g <= NbFichiersGroupes; ++g) {
        // Each group is opened in turn, and nothing here reopens the phase that was current
        // before.
        OuvrirPhase(g);
        const qint64 n = Fichiers::NombreEnregistrements(NumeroFichier::Groupe);
        // All of the group's matches are read in one block. Record m is then cut from offset (m-1)
        // times Longueur, so match 3 starts at 2 × Longueur.
        const QByteArray bloc = Fichiers::LireBloc(NumeroFichier::Groupe, 1, n);
        for (qint64 m = 1; m <= n; ++m) {
            FicheMatch f;
            DecoderEnregistrement(f, bloc.mid((m - 1) * FicheMatch::Longueur, FicheMatch::Longueur));
            int cote = 0;
            if (Cle(f.EquipeA) == cle)
                cote = 1;
            // If both sides carry the team's key, side 2 (B) is the one kept.
            if (Cle(f.EquipeB) == cle)
                cote = 2;
            if (cote == 0)
                continue;
            matchs.append({TexteUtile(f.EquipeA), TexteUtile(f.EquipeB), g, static_cast<int>(m), cote});
        }
    }
    return matchs;
}

// ---- A record as the rows of the entry grid ----------------------------------------

TableComposition TableDepuisComposition(const CompoMatch& c1, const CompoMatch2& c2)
{
    TableComposition t;
    for (int i = 0; i < CompoMatch::NbJoueurs; ++i) {
        LigneComposition& l = t.lignes[i];
        l[ColCompo::Nom] = TexteUtile(c1.Joueur[i]);
        l.capitaine = c1.Capitaine[i] != 0;
        const QString q = TexteUtile(c1.Qualite[i]);
        // A slot with no name shows no quality. A named slot with an empty quality shows "T", so
        // every named row has one.
        if (l[ColCompo::Nom].isEmpty())
            l[ColCompo::Qualite].clear();
        else
            l[ColCompo::Qualite] = q.isEmpty() ? QStringLiteral("T") : q;
        for (const Compteur& c : Compteurs())
            l[c.col] = VideSiZero(static_cast<qint32>(c.valeur(c1, c2, i)));
        l[ColCompo::Notes] = TexteNote(c1.Note[i]);
        l[ColCompo::Licences] = TexteUtile(c1.Licence[i]);
    }
    // Only the first staff slot is shown, as the coach.
    t.entraineur = TexteUtile(c1.Encadrement[0]);
    return t;
}

void CompositionDepuisTable(const TableComposition& t, CompoMatch& c1, CompoMatch2& c2)
{
    for (int i = 0; i < CompoMatch::NbJoueurs; ++i) {
        const LigneComposition& l = t.lignes[i];
        // A captain is stored as -1. Reading treats any value other than 0 as captain.
        c1.Capitaine[i] = l.capitaine ? -1 : 0;
        // Only the fields the grid shows are set, cut to the stored lengths (45 characters for
        // names, licences and coach, 1 for the quality). The record's other fields keep what the
        // caller read into them.
        c1.Joueur[i] = l[ColCompo::Nom].left(45);
        c1.Qualite[i] = l[ColCompo::Qualite].left(1);
        for (const Compteur& c : Compteurs())
            c.definir(c1, c2, i, VersEntier16(ValeurNumerique(l[c.col])));
        c1.Note[i] = VersSimple(ValeurNumerique(l[ColCompo::Notes]));
        c1.Licence[i] = l[ColCompo::Licences].left(45);
    }
    c1.Encadrement[0] = t.entraineur.left(45);
}

TableComposition ChargerComposition(int n)
{
    CompoMatch c1;
    CompoMatch2 c2;
    LireComposition(n, c1, c2);
    return TableDepuisComposition(c1, c2);
}

void EnregistrerComposition(int n, const TableComposition& t)
{
    CompoMatch c1;
    CompoMatch2 c2;
    LireComposition(n, c1, c2);
    // The comparison is on the encoded bytes of the whole record. Since CompositionDepuisTable
    // touches only the shown fields, any difference comes from the grid.
    const QByteArray avant1 = EncoderEnregistrement(c1);
    const QByteArray avant2 = EncoderEnregistrement(c2);
    CompositionDepuisTable(t, c1, c2);
    // A record both files hold already, unchanged, is not written again:
    // the cells of one change (a paste, a cut) each ask for a save, and
    // after a failed one the grid shows the stored record again.
    if (n <= Fichiers::NombreEnregistrements(NumeroFichier::Compo)
        && n <= Fichiers::NombreEnregistrements(NumeroFichier::Compo2) && EncoderEnregistrement(c1) == avant1
        && EncoderEnregistrement(c2) == avant2)
        return;
    EcrireComposition(n, c1, c2);
}

TableComposition EnregistrerComposition(int n, const TableComposition& chargee, const TableComposition& t)
{
    CompoMatch c1;
    CompoMatch2 c2;
    LireComposition(n, c1, c2);
    // Both tables over the record as it is now: the fields the grid does
    // not show are the same in both, and so are the cells left alone.
    const auto tables = TablesSurDisque(c1, c2, chargee, t, CompositionDepuisTable);
    const QByteArray avant1 = EncoderEnregistrement(c1);
    const QByteArray avant2 = EncoderEnregistrement(c2);
    const QByteArray f1 = FusionnerEnregistrement(tables.lu1, tables.modifie1, avant1);
    const QByteArray f2 = FusionnerEnregistrement(tables.lu2, tables.modifie2, avant2);
    DecoderEnregistrement(c1, f1);
    DecoderEnregistrement(c2, f2);
    // A record number beyond either file's count is always written, even when nothing changed, so
    // that both files then hold it.
    if (n > Fichiers::NombreEnregistrements(NumeroFichier::Compo)
        || n > Fichiers::NombreEnregistrements(NumeroFichier::Compo2) || f1 != avant1 || f2 != avant2)
        EcrireComposition(n, c1, c2);
    // The table of the merged record is returned whether or not it was written, so the grid can
    // show what is stored.
    return TableDepuisComposition(c1, c2);
}

void BasculerCapitaine(int n, int slot)
{
    CompoMatch c1;
    CompoMatch2 c2;
    LireComposition(n, c1, c2);
    for (int i = 0; i < CompoMatch::NbJoueurs; ++i)
        c1.Capitaine[i] = (i == slot - 1 && c1.Capitaine[i] == 0) ? -1 : 0;
    EcrireComposition(n, c1, c2);
}

// ---- Totals into the squad ------------------------------------------------------------

QString TransfererCompositions(qint16 numeroEquipe, int nombreMatchs)
{
    // An empty string means success; otherwise the string is the message to show.
    if (numeroEquipe < 1)
        return {};
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    // The squad records are numbered by team.
    Fichiers::Lire(NumeroFichier::JoueursButeurs, numeroEquipe, j1);
    Fichiers::Lire(NumeroFichier::JoueursButeurs2, numeroEquipe, j2);

    // qMax keeps a negative count from sizing the vectors. With such a count, every loop below
    // does nothing.
    QVector<CompoMatch> l1(qMax(0, nombreMatchs));
    QVector<CompoMatch2> l2(qMax(0, nombreMatchs));
    for (int k = 0; k < nombreMatchs; ++k)
        LireComposition(k + 1, l1[k], l2[k]);

    // New players, in the first empty slots of the squad.
    for (int k = 0; k < nombreMatchs; ++k)
        for (int i = 0; i < CompoMatch::NbJoueurs; ++i) {
            const QString cle = Cle(l1[k].Joueur[i]);
            if (cle.isEmpty())
                continue;
            const auto& noms = j1.Joueur;
            // The search also sees the names added for earlier matches, so a new player is added
            // once. When the squad has no empty slot left, the name is not added and gets no
            // totals.
            if (std::any_of(noms.begin(), noms.end(), [&](const QString& n) { return Cle(n) == cle; }))
                continue;
            const auto vide = std::find_if(j1.Joueur.begin(), j1.Joueur.end(),
                                           [](const QString& n) { return Cle(n).isEmpty(); });
            if (vide != j1.Joueur.end())
                *vide = l1[k].Joueur[i];
        }

    // The totals of each squad name.
    struct Totaux
    {
        std::array<qint32, 11> valeurs{};
        QString licence;
        bool licenceTrouvee = false;
    };
    std::array<Totaux, JoueursEquipe::NbJoueurs> totaux;
    for (int j = 0; j < JoueursEquipe::NbJoueurs; ++j) {
        const QString p = Cle(j1.Joueur[j]);
        if (p.isEmpty())
            continue;
        for (int k = 0; k < nombreMatchs; ++k)
            for (int i = 0; i < CompoMatch::NbJoueurs; ++i) {
                // Every slot of every match whose key equals this squad name adds to the same
                // totals.
                if (Cle(l1[k].Joueur[i]) != p)
                    continue;
                for (std::size_t c = 0; c < Compteurs().size(); ++c)
                    totaux[j].valeurs[c] += Compteurs()[c].valeur(l1[k], l2[k], i);
                const QString licence = TexteUtile(l1[k].Licence[i]);
                // When a player has several licences, the last non-empty one in match order, then
                // slot order, is kept.
                if (!licence.isEmpty()) {
                    totaux[j].licence = licence;
                    totaux[j].licenceTrouvee = true;
                }
            }
        for (std::size_t c = 0; c < Compteurs().size(); ++c) {
            const qint32 v = totaux[j].valeurs[c];
            // The check comes before any write and ends the call at the first total out of 16-bit
            // range. Squad names added above are then dropped too, since j1 is never written.
            if (v > 32767 || v < -32768)
                return QStringLiteral("Le total de la colonne \"%1\" pour %2 (%3) dépasse la limite de 32767 "
                                      "que peuvent recevoir les \"Saisies diverses\".\r\n\r\nRien n'a été "
                                      "transféré.")
                    .arg(QStringList{QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("Buts"),
                                     QStringLiteral("Csc"), QStringLiteral("CJ"), QStringLiteral("CB"),
                                     QStringLiteral("CR"), QStringLiteral("MJ"), QStringLiteral("FP"),
                                     QStringLiteral("MG"), QStringLiteral("J")}[static_cast<int>(c)])
                    .arg(TexteUtile(j1.Joueur[j]))
                    .arg(v);
        }
    }

    // Finds the total of a counter by its grid column, not by its index in Compteurs.
    auto total = [&](int j, int col) -> qint16 {
        for (std::size_t c = 0; c < Compteurs().size(); ++c)
            if (Compteurs()[c].col == col)
                return static_cast<qint16>(totaux[j].valeurs[c]);
        return 0;
    };
    // Every squad slot is overwritten. A slot without a name, or one no match names, gets 0, and
    // each total replaces the previous counter rather than adding to it.
    for (int j = 0; j < JoueursEquipe::NbJoueurs; ++j) {
        j1.Buts[j] = total(j, ColCompo::Buts);
        j1.PtsMeilleurJoueur[j] = total(j, ColCompo::MJ);
        j1.PtsFairPlay[j] = total(j, ColCompo::FP);
        j1.CartonsRouges[j] = total(j, ColCompo::CR);
        j1.CartonsJaunes[j] = total(j, ColCompo::CJ);
        j1.CartonsBlancs[j] = total(j, ColCompo::CB);
        j2.Jonglerie[j] = total(j, ColCompo::J);
        j2.PtsMeilleurGardien[j] = total(j, ColCompo::MG);
        j2.ButsContreSonCamp[j] = total(j, ColCompo::Csc);
        if (totaux[j].licenceTrouvee)
            j2.Licence[j] = totaux[j].licence.left(30);
    }
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs, numeroEquipe, j1);
    Fichiers::Ecrire(NumeroFichier::JoueursButeurs2, numeroEquipe, j2);
    return {};
}

// ---- Copy and swap -----------------------------------------------------------------

namespace {

// The carried sets of one record.
struct Jeu
{
    CompoMatch c1;
    CompoMatch2 c2;
};

void Porter(const Jeu& de, Jeu& vers, const ChoixTransfert& choix)
{
    for (int i = 0; i < CompoMatch::NbJoueurs; ++i) {
        // Names, qualities and licences are trimmed as they are carried. Captains and the coach
        // are never carried.
        if (choix.noms) {
            vers.c1.Joueur[i] = TexteUtile(de.c1.Joueur[i]);
            vers.c1.Qualite[i] = TexteUtile(de.c1.Qualite[i]);
            vers.c1.Licence[i] = TexteUtile(de.c1.Licence[i]);
        }
        if (choix.evenements) {
            for (const Compteur& c : Compteurs())
                c.definir(vers.c1, vers.c2, i, c.valeur(de.c1, de.c2, i));
            vers.c1.Note[i] = de.c1.Note[i];
        }
    }
}

} // namespace

void CopierCompositions(int A, int B, const ChoixTransfert& choix)
{
    if (A < 1 || B < 1)
        return;
    Jeu b;
    LireComposition(B, b.c1, b.c2);
    // B's sets are kept before B is overwritten, so that a swap can give A the old ones.
    const Jeu ancienB = b;
    Jeu a;
    LireComposition(A, a.c1, a.c2);
    Porter(a, b, choix);
    EcrireComposition(B, b.c1, b.c2);
    if (!choix.permuter)
        return;
    // A is read again after B is written. When A equals B, the swap then carries B's former sets
    // back onto the same record.
    LireComposition(A, a.c1, a.c2);
    Porter(ancienB, a, choix);
    EcrireComposition(A, a.c1, a.c2);
}

// ---- Player statistics --------------------------------------------------------------

QVector<LigneStatistique> StatistiquesLineaires(const QString& equipe, const QVector<MatchEquipe>& matchs)
{
    QVector<LigneStatistique> lignes;
    lignes.reserve(matchs.size() * CompoMatch::NbJoueurs);
    const QString cle = Cle(equipe);
    // This caches the open phase so that matches of the same phase in a row do not reopen it.
    int phaseOuverte = 0;   // the matches come phase after phase
    for (int r = 0; r < matchs.size(); ++r) {
        const MatchEquipe& m = matchs[r];
        QString contre;
        QString resultat;
        QString score;
        // A list entry with no phase or match number gets no opponent, result or score, but its
        // line-up (record r+1) is still read.
        if (m.phase > 0 && m.match > 0) {
            if (m.phase != phaseOuverte) {
                OuvrirPhase(m.phase);
                phaseOuverte = m.phase;
            }
            FicheMatch f;
            Fichiers::Lire(NumeroFichier::Groupe, m.match, f);
            const double a = ValeurNumerique(f.ScoreFinalA);
            const double b = ValeurNumerique(f.ScoreFinalB);
            // The result from the team's side (the match may no longer
            // hold the team: line-ups follow positions, not matches).
            int cote = 0;
            if (Cle(f.EquipeA) == cle)
                cote = 1;
            else if (Cle(f.EquipeB) == cle)
                cote = 2;
            if (cote != 0) {
                contre = TexteUtile(cote == 1 ? f.EquipeB : f.EquipeA);
                const double pour = cote == 1 ? a : b;
                const double subis = cote == 1 ? b : a;
                // N is a draw, G a win and P a loss, from the team's side. For example, if the
                // team is B and the score is 2 - 3, then pour is 3 and subis is 2, giving G.
                resultat = pour == subis ? QStringLiteral("N") : pour > subis ? QStringLiteral("G")
                                                                              : QStringLiteral("P");
            }
            // The score stays in A - B order whatever the team's side, and it is set even when the
            // match no longer holds the team.
            score = TexteUtile(f.ScoreFinalA) + QStringLiteral(" - ") + TexteUtile(f.ScoreFinalB);
        }
        CompoMatch c1;
        CompoMatch2 c2;
        LireComposition(r + 1, c1, c2);
        for (int i = 0; i < CompoMatch::NbJoueurs; ++i) {
            const QString nom = TexteUtile(c1.Joueur[i]);
            // Unnamed slots give no row, so the list holds at most matches × NbJoueurs rows.
            if (nom.isEmpty())
                continue;
            LigneStatistique& l = lignes.emplace_back();
            l[ColStats::Nom] = nom;
            l.capitaine = c1.Capitaine[i] != 0;
            const QString q = TexteUtile(c1.Qualite[i]);
            l[ColStats::Qualite] = q.isEmpty() ? QStringLiteral("T") : q;
            // An empty quality counts as "T", so only a stored quality other than "T" makes a row
            // not titulaire.
            l.titulaire = l[ColStats::Qualite] == QLatin1String("T");
            for (const Compteur& c : Compteurs())
                l[c.colStats] = VideSiZero(static_cast<qint32>(c.valeur(c1, c2, i)));
            l[ColStats::Notes] = TexteNote(c1.Note[i]);
            l[ColStats::Licences] = TexteUtile(c1.Licence[i]);
            l[ColStats::Contre] = contre;
            l[ColStats::Resultat] = resultat;
            l[ColStats::Score] = score;
        }
    }
    return lignes;
}

QVector<LigneStatistique> StatistiquesCondensees(const QVector<LigneStatistique>& lineaires)
{
    QCollator ordre{QLocale(QLocale::French)};
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    // The rows stay where they are: their order by name is a list of
    // indices. A player's name comes back on many rows: each name is
    // compared once, the rows then go by the rank of their name (equal
    // names under the collation share a rank, so that the order is a stable
    // sort of the rows by name).
    QHash<QString, int> parNom;
    QStringList noms;
    // Each row points to the index of its exact name. Names equal under the collation can still
    // have different indices here.
    QVector<int> nomDeLaLigne(lineaires.size());
    for (int r = 0; r < lineaires.size(); ++r) {
        const QString& nom = lineaires.at(r)[ColStats::Nom];
        auto it = parNom.constFind(nom);
        if (it == parNom.cend()) {
            it = parNom.insert(nom, static_cast<int>(noms.size()));
            noms.push_back(nom);
        }
        nomDeLaLigne[r] = *it;
    }
    QVector<std::pair<QCollatorSortKey, int>> cles;
    cles.reserve(noms.size());
    for (int i = 0; i < noms.size(); ++i)
        cles.push_back({ordre.sortKey(noms[i]), i});
    std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QVector<int> rangDuNom(noms.size());
    int dernierRang = 0;
    // Equal keys share a rank and ranks are consecutive. For example, names whose sorted keys are
    // a, a, b get ranks 0, 0, 1.
    for (int i = 0; i < cles.size(); ++i) {
        if (i > 0 && cles[i - 1].first.compare(cles[i].first) != 0)
            ++dernierRang;
        rangDuNom[cles[i].second] = dernierRang;
    }
    // A counting sort of the rows by the rank of their name: stable.
    QVector<int> debut(dernierRang + 2, 0);
    for (int k : nomDeLaLigne)
        ++debut[rangDuNom[k] + 1];
    for (int v = 1; v < debut.size(); ++v)
        debut[v] += debut[v - 1];
    QStringList clesDesNoms;
    clesDesNoms.reserve(noms.size());
    for (const QString& nom : noms)
        clesDesNoms.push_back(Cle(nom));
    struct Rang
    {
        int ligne = 0;
        QString cle;
    };
    std::vector<Rang> rangs(static_cast<std::size_t>(lineaires.size()));
    for (int r = 0; r < lineaires.size(); ++r) {
        const int k = nomDeLaLigne[r];
        // The post-increment fills a rank's positions in row order, which keeps the sort stable.
        Rang& rang = rangs[static_cast<std::size_t>(debut[rangDuNom[k]]++)];
        rang.ligne = r;
        rang.cle = clesDesNoms[k];
    }
    QVector<LigneStatistique> condensees;
    const std::size_t n = rangs.size();
    for (std::size_t r = 0; r < n;) {
        const QString& cle = rangs[r].cle;
        std::array<double, ColStats::Nombre + 1> sommes{};
        int lignes = 0;
        int titulaires = 0;
        int remplacants = 0;
        // A group is a run of consecutive rows with the same Cle. Two names of one rank whose Cle
        // differ can therefore split into several runs.
        for (; r < n && rangs[r].cle == cle; ++r) {
            const LigneStatistique& l = lineaires.at(rangs[r].ligne);
            ++lignes;
            if (l[ColStats::Qualite] == QLatin1String("T"))
                ++titulaires;
            else if (l[ColStats::Qualite] == QLatin1String("R"))
                ++remplacants;
            for (int c = ColStats::Sorties; c <= ColStats::J; ++c)
                sommes[c] += ValeurNumerique(l[c]);
        }
        LigneStatistique& l = condensees.emplace_back();
        // The group's name is taken from its last row.
        l[ColStats::Nom] = lineaires.at(rangs[r - 1].ligne)[ColStats::Nom];
        l.capitaine = false;
        l.titulaire = true;
        l[ColStats::Nb] = VideSiZero(static_cast<qint32>(lignes));
        l[ColStats::Qualite] = QStringLiteral("%1 T - %2 R").arg(titulaires).arg(remplacants);
        for (int c = ColStats::Sorties; c <= ColStats::J; ++c)
            l[c] = c == ColStats::Notes ? VideSiZero(QString::number(sommes[c] / lignes, 'f', 2))
                                        : VideSiZero(static_cast<qint32>(sommes[c]));
    }
    return condensees;
}

std::array<QString, ColStats::Nombre> TotauxStatistiques(const QVector<LigneStatistique>& visibles)
{
    // Entry c-1 holds column c, because the columns are numbered from 1.
    std::array<QString, ColStats::Nombre> t;
    int titulaires = 0;
    int remplacants = 0;
    double notes = 0;
    int nbNotes = 0;
    std::array<double, ColStats::Nombre + 1> sommes{};
    for (const LigneStatistique& l : visibles) {
        // Only "T" and "R" are counted. A condensed row's quality such as "3 T - 1 R" is neither,
        // so over condensed rows this total shows 0 T - 0 R.
        if (l[ColStats::Qualite] == QLatin1String("T"))
            ++titulaires;
        else if (l[ColStats::Qualite] == QLatin1String("R"))
            ++remplacants;
        // Only rows with a mark count toward the average. For example, 6, blank and 8 give 7.00,
        // unlike the condensed average, which divides by every row.
        if (!l[ColStats::Notes].trimmed().isEmpty()) {
            notes += ValeurNumerique(l[ColStats::Notes]);
            ++nbNotes;
        }
        // The sums start at Nb, so over condensed rows the Nb column adds up their row counts.
        for (int c = ColStats::Nb; c <= ColStats::J; ++c)
            sommes[c] += ValeurNumerique(l[c]);
    }
    // Counters are 16-bit: their sums are whole numbers well within range.
    // The marks (single precision, any size) are averaged below.
    for (int c = ColStats::Nb; c <= ColStats::J; ++c)
        if (c != ColStats::Notes)
            t[c - 1] = QString::number(static_cast<qint64>(sommes[c]));
    t[ColStats::Qualite - 1] = QStringLiteral("%1 T - %2 R").arg(titulaires).arg(remplacants);
    t[ColStats::Notes - 1] = nbNotes > 0 ? QString::number(notes / nbNotes, 'f', 2) : QString();
    return t;
}
