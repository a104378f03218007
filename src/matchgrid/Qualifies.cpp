/*
 * Turns the qualifier labels held in the grid's tags into team names and writes them into a final
 * phase. OriginesGrille reads the labels and ResoudreOrigines resolves them, either from group
 * standings through PlacesDesGroupes or from the matches of a source phase. The builders then load
 * the names into the shared NomsEquipes list from index 1 and pass it to EcrirePhaseFinaleAgencee
 * or EcrireEquipesPhase. They share global state: NbEquipesGroupe, which a guard restores; the
 * open phase; and the layout buffer, which they reload with record 1 before returning. CreatFige
 * differs from the others: it changes only the grid, from the standings by place.
 */
#include "matchgrid/Qualifies.h"

#include "matchgrid/EcranPhases.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/PhaseFige.h"

#include "core/Competition.h"
#include "core/Enregistrements.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Classement.h"
#include "engine/MatchsRetour.h"
#include "engine/PhasesFinales.h"
#include "engine/ToursCoupe.h"
#include "engine/TriClassement.h"
#include "platform/Grille.h"
#include "engine/TableauClassement.h"

#include <algorithm>

namespace {

// Opening the groups to read their standings changes the team count of the
// group opened last; the phase shown keeps the count it had.
struct GardeEquipesGroupe
{
    // The count is captured at construction and restored by the destructor on every way out,
    // exceptions included.
    int n = NbEquipesGroupe;
    ~GardeEquipesGroupe() { NbEquipesGroupe = n; }
};

// The work list as it starts for every builder: empty names 0 .. G x T + 4.
void redimensionnerNoms()
{
    // std::max keeps the size at 5 or more even if the product is negative.
    NomsEquipes = QVector<QString>(std::max(NbGroupes * NbEquipesGroupe, 0) + 5);
}

// Puts the names collected (one a team cell, in grid order) into the work
// list from entry 1, growing it when needed.
void rangerNoms(const QStringList& noms)
{
    // Entry 0 is never written; the list grows only when too short, and it never shrinks.
    if (NomsEquipes.size() < noms.size() + 1)
        NomsEquipes.resize(noms.size() + 1);
    for (int i = 0; i < noms.size(); ++i)
        NomsEquipes[i + 1] = noms[i];
}

void relireCriteres() { Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement); }

// A match of a source phase as the builders read it.
struct MatchSource
{
    int numero = 0;
    QString equipeA, equipeB;
    Manche scores;
};

// Every match record of the open phase.
QVector<MatchSource> matchsPhaseOuverte()
{
    // Integer division: a trailing partial record is not read.
    const int n = static_cast<int>(Fichiers::Taille(NumeroFichier::Groupe) / FicheMatch::Longueur);
    QVector<MatchSource> v;
    v.reserve(n);
    for (int r = 1; r <= n; ++r) {
        FicheMatch& f = TamponFicheMatch;
        Fichiers::Lire(NumeroFichier::Groupe, r, f);
        // The fields are copied out of the shared TamponFicheMatch, because the next Lire
        // overwrites it.
        v.append({f.NumeroMatch(), TexteUtile(f.EquipeA), TexteUtile(f.EquipeB),
                  {TexteUtile(f.ScoreFinalA), TexteUtile(f.ScoreFinalB), TexteUtile(f.ScoreInitialA),
                   TexteUtile(f.ScoreInitialB)}});
    }
    return v;
}

} // namespace

// ---- Standings of the groups ----------------------------------------------------------------

std::optional<QString> PlacesDesGroupes::equipe(int groupe, int place, bool placeZeroVide)
{
    // The group is checked before the cache lookup, so no phase is opened for a group that does
    // not exist.
    if (groupe < 1 || groupe > NbGroupes)
        return std::nullopt;
    auto trouve = m_noms.constFind(groupe);
    if (trouve == m_noms.constEnd()) {
        OuvrirPhase(groupe);
        CalculerClassement();
        TrierClassement();
        QStringList noms;
        // ClesTri[p][0] is the standings record of place p, starting at index 1; a record number
        // of 0 or less gives an empty name and keeps the later places in position.
        for (int p = 1; p < ClesTri.size(); ++p) {
            const int r = static_cast<int>(ClesTri[p][0]);
            QString nom;
            if (r > 0) {
                Fichiers::Lire(NumeroFichier::Classe, r, TamponLigneClassement);
                nom = TexteUtile(TamponLigneClassement.NomEquipe);
            }
            noms.append(nom);
        }
        // Each group is computed once per PlacesDesGroupes object; later labels naming it use this
        // list.
        trouve = m_noms.insert(groupe, noms);
    }
    // Place 0 is handled before the range check, so without placeZeroVide it falls through to
    // nullopt.
    if (place == 0 && placeZeroVide)
        return QString();
    if (place < 1 || place > trouve->size())
        return std::nullopt;
    // Place p is list element p - 1 because the list starts at ClesTri index 1.
    return trouve->at(place - 1);
}

// ---- What the labels name -----------------------------------------------------------------------

QVector<QString> OriginesGrille(EcranPhases& ecran, int lignes)
{
    Grille& G1 = ecran.grille();
    const int n = lignes < 0 ? G1.nombreLignes() : std::min(lignes, G1.nombreLignes());
    QVector<QString> e(1);
    for (int r = 1; r <= n; ++r)
        for (int c : {ColJx::EquipeA, ColJx::EquipeB})
            e.append(TexteUtile(G1.tag(c, r)));
    return e;
}

EquipesDesOrigines ResoudreOrigines(const QVector<QString>& etiquettes, GenreOrigines genre, int source)
{
    EquipesDesOrigines r;
    // At least one element, so that index 0 exists even for an empty label list.
    r.noms = QVector<QString>(std::max<qsizetype>(etiquettes.size(), 1));
    auto sansEquipe = [&](int i, OrigineSansEquipe::Raison raison) {
        // (i + 1) / 2 turns a label index into its row: labels 3 and 4 both give match 2.
        r.sansEquipe.append({(i + 1) / 2, etiquettes[i], raison});
    };

    if (genre == GenreOrigines::Resultats) {
        OuvrirPhase(source);
        const QVector<MatchSource> matchs = matchsPhaseOuverte();
        for (int i = 1; i < etiquettes.size(); ++i) {
            const ResultatDeMatch e = LireResultatDeMatch(etiquettes[i]);
            // A label with no winner or loser kind keeps an empty name and is not reported.
            if (e.issue == IssueMatch::Aucune)
                continue;
            auto m = std::find_if(matchs.cbegin(), matchs.cend(),
                                  [&](const MatchSource& s) { return e.match >= 1 && s.numero == e.match; });
            if (m == matchs.cend())
                sansEquipe(i, OrigineSansEquipe::Raison::Match);
            else
                r.noms[i] = EquipeDeLIssue(e.issue, CoteGagnant(m->scores.finalA, m->scores.finalB), m->equipeA,
                                           m->equipeB);
        }
        return r;
    }

    GardeEquipesGroupe garde;
    PlacesDesGroupes places;
    // Only Places passes over an empty label in silence. A label made only of blanks is still
    // reported as Vide, and PlacesNonNulles reports an empty label the same way.
    const bool zeroVide = genre == GenreOrigines::Places;
    for (int i = 1; i < etiquettes.size(); ++i) {
        // An empty label names nobody yet, where a place 0 may stand.
        if (zeroVide && etiquettes[i].isEmpty())
            continue;
        if (etiquettes[i].trimmed().isEmpty()) {
            sansEquipe(i, OrigineSansEquipe::Raison::Vide);
            continue;
        }
        const PlaceDansGroupe pg = LirePlaceDansGroupe(etiquettes[i]);
        // Checked here so the reason is Groupe; equipe would return nullopt and the reason would
        // be Place.
        if (pg.groupe < 1 || pg.groupe > NbGroupes) {
            sansEquipe(i, OrigineSansEquipe::Raison::Groupe);
            continue;
        }
        const std::optional<QString> nom = places.equipe(pg.groupe, pg.place, zeroVide);
        if (nom)
            r.noms[i] = *nom;
        else
            sansEquipe(i, OrigineSansEquipe::Raison::Place);
    }
    return r;
}

// ---- The builders -------------------------------------------------------------------------------

OriginesSansEquipe InscrQualifiesGroupes(EcranPhases& ecran, int& Phase)
{
    GardeEquipesGroupe garde;
    redimensionnerNoms();
    const EquipesDesOrigines e = ResoudreOrigines(OriginesGrille(ecran), GenreOrigines::Places);
    if (!e.sansEquipe.isEmpty()) {
        relireCriteres();
        return e.sansEquipe;
    }
    // The names are copied from index 1 and rangerNoms puts them back from index 1, so label i
    // stays entry i.
    rangerNoms(QStringList(e.noms.begin() + 1, e.noms.end()));

    // Phase 0 stands for the first final phase, NbGroupes + 1.
    EcrireEquipesPhase(Phase > 0 ? Phase : NbGroupes + 1, NomsEquipes, -1, Origines::Inchangees);
    relireCriteres();
    return {};
}

OriginesSansEquipe InscrVainqueursPerdants(EcranPhases& ecran, int& Rang)
{
    const int G = NbGroupes;
    // Mode 1 always targets G + 2, and mode 2 targets G + 3 for Rang 3 and G + 2 otherwise; other
    // modes take Rang as the phase.
    int P = Rang;
    if (ModeCompetition == 1)
        P = G + 2;
    else if (ModeCompetition == 2)
        P = Rang == 3 ? G + 3 : G + 2;
    const bool coupe = ModeCompetition == 4 || ModeCompetition == 6;
    // In a cup, the final's source is two phases back, skipping the third-place round. With G = 4
    // and NbToursCoupe = 4, final 8 reads phase 6.
    const int S = coupe && P == G + NbToursCoupe ? P - 2 : P - 1;

    redimensionnerNoms();
    const EquipesDesOrigines e = ResoudreOrigines(OriginesGrille(ecran), GenreOrigines::Resultats, S);
    if (!e.sansEquipe.isEmpty()) {
        relireCriteres();
        return e.sansEquipe;
    }
    rangerNoms(QStringList(e.noms.begin() + 1, e.noms.end()));

    EcrireEquipesPhase(P, NomsEquipes, -1, Origines::Inchangees);
    // The list is refreshed and the target phase is shown with its new names.
    ecran.RemplLm();
    ecran.choisirPhase(P);
    relireCriteres();
    return {};
}

void Vainqueur2Matchs(EcranPhases& ecran, int Phase)
{
    const int G = NbGroupes;
    redimensionnerNoms();
    // Same rule as for the cup final: the final reads the semi-finals, not the third-place round.
    const int S = Phase == G + NbToursCoupe ? Phase - 2 : Phase - 1;
    OuvrirPhase(S);

    const bool deuxManches = TourEnDeuxManches(S);
    const QVector<MatchSource> source = matchsPhaseOuverte();
    // Over two legs the file holds the first legs, then their return legs.
    const int aller = deuxManches ? static_cast<int>(ArrondiPair(source.size() / 2.0)) : source.size();
    const bool troisiemePlace = Phase == G + NbToursCoupe - 1;

    QStringList noms;
    for (int r = 0; r < aller; ++r) {
        const QString A = source[r].equipeA.toUpper();
        const QString B = source[r].equipeB.toUpper();
        const Manche* retour = nullptr;
        // Over one leg a tie is decided at once. Over two legs the return leg is looked for among
        // the later records, with its teams swapped and compared in capitals. If it is not found,
        // the name stays empty, which keeps the later ties in position.
        bool trouve = !deuxManches;
        if (deuxManches && !A.isEmpty() && !B.isEmpty())
            for (int s = r + 1; s < source.size(); ++s)
                if (source[s].equipeA.toUpper() == B && source[s].equipeB.toUpper() == A) {
                    retour = &source[s].scores;
                    trouve = true;
                    break;
                }
        QString nom;
        if (trouve) {
            const Cote c = VainqueurConfrontation(source[r].scores, retour);
            // The third-place round takes the semi-final losers. A and B are in capitals, so the
            // names written are too.
            nom = EquipeDeLIssue(troisiemePlace ? IssueMatch::Perdant : IssueMatch::Vainqueur, c, A, B);
        }
        noms.append(nom);
    }
    rangerNoms(noms);

    EcrireEquipesPhase(Phase, NomsEquipes, -1, Origines::Inchangees);
    // A target round played over two legs holds as many return legs as
    // first legs: they are written again from the first legs.
    if (noms.size() == ecran.grille().nombreLignes()) {
        const double n = static_cast<double>(Fichiers::Taille(NumeroFichier::Groupe) / FicheMatch::Longueur);
        CreerMatchsRetour(static_cast<int>(ArrondiPair(n / 2.0)));
    }
    ecran.RemplLm();
    ecran.choisirPhase(GroupeCourant);
    relireCriteres();
}

void CreatFige(EcranPhases& ecran)
{
    const int affichee = GroupeCourant;
    redimensionnerNoms();
    Grille& G1 = ecran.grille();

    // The standings by place: every first place, then every second...
    QStringList classes;
    // Row i of the table is rank i, which becomes entry i of NomsEquipes.
    const TableauClassement table = ClassementDesGroupes(ModeAffichage::ParPlace);
    for (int i = 1; i <= table.nombreLignes(); ++i)
        classes.append(table.texte(ColClassement::Equipe, i));
    rangerNoms(classes);
    // A rank outside the list, such as 0, gives an empty cell rather than an error.
    auto nomAuRang = [](int rang) { return rang >= 1 && rang < NomsEquipes.size() ? NomsEquipes[rang] : QString(); };

    // The semi-finals: the ranks their labels name.
    OuvrirPhase(affichee);
    // The semi-final origins come from the records of the phase shown, read as ranks; a grid with
    // fewer than 2 rows fills fewer.
    for (int r = 1; r <= 2 && r <= G1.nombreLignes(); ++r) {
        FicheMatch& f = TamponFicheMatch;
        Fichiers::Lire(NumeroFichier::Groupe, r, f);
        G1.definirTexte(ColJx::EquipeA, r, nomAuRang(LireRang(TexteUtile(f.OrigineA))));
        G1.definirTexte(ColJx::EquipeB, r, nomAuRang(LireRang(TexteUtile(f.OrigineB))));
    }

    // Runs after the semi-finals are filled, so the final and third-place rows get teams only
    // where scores are already typed.
    DemiFige(G1);

    // The placement matches from the bottom: 5 and 6 above the third-place
    // match, then 7 and 8...
    const int M = G1.nombreLignes();
    int rang = 5;
    // Example with M = 6: row 4 gets ranks 5 and 6, and row 3 gets ranks 7 and 8; rows 5 and 6 are
    // left to DemiFige.
    for (int r = M - 2; r >= 3; --r, rang += 2) {
        G1.definirTexte(ColJx::EquipeA, r, nomAuRang(rang));
        G1.definirTexte(ColJx::EquipeB, r, nomAuRang(rang + 1));
    }
    // Only the grid changed; the modified flag makes validation write the records.
    ecran.definirGrilleModifiee(true);
}
