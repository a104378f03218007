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

[[noreturn]] void horsLimites()
{
    throw Erreur(9, QStringLiteral("L'indice n'appartient pas à la sélection"));
}

// Opening the groups to read their standings changes the team count of the
// group opened last; the phase shown keeps the count it had.
struct GardeEquipesGroupe
{
    int n = NbEquipesGroupe;
    ~GardeEquipesGroupe() { NbEquipesGroupe = n; }
};

// The work list as it starts for every builder: empty names 0 .. G x T + 4.
void redimensionnerNoms()
{
    NomsEquipes = QVector<QString>(std::max(NbGroupes * NbEquipesGroupe, 0) + 5);
}

// Puts the names collected (one a team cell, in grid order) into the work
// list from entry 1, growing it when needed.
void rangerNoms(const QStringList& noms)
{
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
    const int n = static_cast<int>(Fichiers::Taille(NumeroFichier::Groupe) / FicheMatch::Longueur);
    QVector<MatchSource> v;
    v.reserve(n);
    for (int r = 1; r <= n; ++r) {
        FicheMatch& f = TamponFicheMatch;
        Fichiers::Lire(NumeroFichier::Groupe, r, f);
        v.append({f.NumeroMatch(), TexteUtile(f.EquipeA), TexteUtile(f.EquipeB),
                  {TexteUtile(f.ScoreFinalA), TexteUtile(f.ScoreFinalB), TexteUtile(f.ScoreInitialA),
                   TexteUtile(f.ScoreInitialB)}});
    }
    return v;
}

} // namespace

// ---- Standings of the groups ----------------------------------------------------------------

QString PlacesDesGroupes::equipe(int groupe, int place, bool placeZeroVide)
{
    if (groupe < 1 || groupe > NbGroupes)
        horsLimites();
    auto trouve = m_noms.constFind(groupe);
    if (trouve == m_noms.constEnd()) {
        OuvrirPhase(groupe);
        CalculerClassement();
        TrierClassement();
        QStringList noms;
        for (int p = 1; p < ClesTri.size(); ++p) {
            const int r = static_cast<int>(ClesTri[p][0]);
            QString nom;
            if (r > 0) {
                Fichiers::Lire(NumeroFichier::Classe, r, TamponLigneClassement);
                nom = TexteUtile(TamponLigneClassement.NomEquipe);
            }
            noms.append(nom);
        }
        trouve = m_noms.insert(groupe, noms);
    }
    if (place == 0 && placeZeroVide)
        return QString();
    if (place < 1 || place > trouve->size())
        horsLimites();
    return trouve->at(place - 1);
}

// ---- The builders -------------------------------------------------------------------------------

void InscrQualifiesGroupes(EcranPhases& ecran, int& Phase)
{
    GardeEquipesGroupe garde;
    redimensionnerNoms();
    Grille& G1 = ecran.grille();
    PlacesDesGroupes places;
    QStringList noms;
    for (int r = 1; r <= G1.nombreLignes(); ++r)
        for (int c : {ColJx::EquipeA, ColJx::EquipeB}) {
            const QString etiquette = TexteUtile(G1.tag(c, r));
            QString nom;
            if (!etiquette.isEmpty()) {
                const PlaceDansGroupe pg = LirePlaceDansGroupe(etiquette);
                nom = places.equipe(pg.groupe, pg.place, true);
            }
            noms.append(nom);
        }
    rangerNoms(noms);

    EcrireEquipesPhase(Phase > 0 ? Phase : NbGroupes + 1, NomsEquipes, -1, Origines::Inchangees);
    relireCriteres();
}

void InscrVainqueursPerdants(EcranPhases& ecran, int& Rang)
{
    const int G = NbGroupes;
    int P = Rang;
    if (ModeCompetition == 1)
        P = G + 2;
    else if (ModeCompetition == 2)
        P = Rang == 3 ? G + 3 : G + 2;
    const bool coupe = ModeCompetition == 4 || ModeCompetition == 6;
    const int S = coupe && P == G + NbToursCoupe ? P - 2 : P - 1;

    redimensionnerNoms();
    OuvrirPhase(S);
    const QVector<MatchSource> source = matchsPhaseOuverte();

    Grille& G1 = ecran.grille();
    QStringList noms;
    for (int r = 1; r <= G1.nombreLignes(); ++r)
        for (int c : {ColJx::EquipeA, ColJx::EquipeB}) {
            const ResultatDeMatch e = LireResultatDeMatch(TexteUtile(G1.tag(c, r)));
            QString nom;
            if (e.issue != IssueMatch::Aucune && e.match >= 1) {
                auto m = std::find_if(source.cbegin(), source.cend(),
                                      [&](const MatchSource& s) { return s.numero == e.match; });
                if (m != source.cend())
                    nom = EquipeDeLIssue(e.issue, CoteGagnant(m->scores.finalA, m->scores.finalB), m->equipeA,
                                         m->equipeB);
            }
            noms.append(nom);
        }
    rangerNoms(noms);

    EcrireEquipesPhase(P, NomsEquipes, -1, Origines::Inchangees);
    ecran.RemplLm();
    ecran.choisirPhase(P);
    relireCriteres();
}

void Vainqueur2Matchs(EcranPhases& ecran, int Phase)
{
    const int G = NbGroupes;
    redimensionnerNoms();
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
    const TableauClassement table = ClassementDesGroupes(ModeAffichage::ParPlace);
    for (int i = 1; i <= table.nombreLignes(); ++i)
        classes.append(table.texte(ColClassement::Equipe, i));
    rangerNoms(classes);
    auto nomAuRang = [](int rang) { return rang >= 1 && rang < NomsEquipes.size() ? NomsEquipes[rang] : QString(); };

    // The semi-finals: the ranks their labels name.
    OuvrirPhase(affichee);
    for (int r = 1; r <= 2 && r <= G1.nombreLignes(); ++r) {
        FicheMatch& f = TamponFicheMatch;
        Fichiers::Lire(NumeroFichier::Groupe, r, f);
        G1.definirTexte(ColJx::EquipeA, r, nomAuRang(LireRang(TexteUtile(f.OrigineA))));
        G1.definirTexte(ColJx::EquipeB, r, nomAuRang(LireRang(TexteUtile(f.OrigineB))));
    }

    DemiFige(G1);

    // The placement matches from the bottom: 5 and 6 above the third-place
    // match, then 7 and 8...
    const int M = G1.nombreLignes();
    int rang = 5;
    for (int r = M - 2; r >= 3; --r, rang += 2) {
        G1.definirTexte(ColJx::EquipeA, r, nomAuRang(rang));
        G1.definirTexte(ColJx::EquipeB, r, nomAuRang(rang + 1));
    }
    ecran.definirGrilleModifiee(true);
}
