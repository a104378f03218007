// The records and paths of every team, without a window: the groups'
// records and path texts, the final phases added, the cup paths, the
// match-by-match paths, and files left as they were.

#include "EssaisBilans.h"

#include "core/Textes.h"
#include "engine/BilansEquipes.h"
#include "engine/ListePhases.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace bilans;

namespace {

const QString NL = QStringLiteral("\r\n");

const LigneBilan* ligne(const TableBilan& t, const QString& nom)
{
    for (const LigneBilan& l : t.lignes)
        if (l.nom == nom)
            return &l;
    return nullptr;
}

QStringList noms(const TableBilan& t)
{
    QStringList r;
    for (const LigneBilan& l : t.lignes)
        r << l.nom;
    return r;
}

// Four groups of four played once (16 teams: quarter-finals, semi-finals,
// third place, final in phases 5 to 8). Group g's teams are its letter and
// their place: A1 beats A2, A3, A4, and so on.
void jouerQuatreGroupes(const CompetitionEssai& c)
{
    for (int g = 1; g <= 4; ++g) {
        const QChar l(u'A' + g - 1);
        groupeJoue(c, g, {QString(l) + u'1', QString(l) + u'2', QString(l) + u'3', QString(l) + u'4'});
    }
}

// Mode 4 with those groups.
class CoupeEssai
{
public:
    CoupeEssai() : c(4, 4, 4)
    {
        jouerQuatreGroupes(c);
        quarts = {match("A1", "B2", "2", "0"), match("B1", "A2", "1", "0"), match("C1", "D2", "3", "1"),
                  match("D1", "C2", "0", "1")};
        demies = {match("A1", "B1", "2", "1"), match("C1", "C2", "0", "2")};
        troisieme = {match("B1", "C1", "1", "0")};
        finale = {match("A1", "C2", "3", "2")};
    }

    TableBilan construire(bool avecTroisieme, const OptionsBilans& o = {})
    {
        const QVector<FicheMatch>* phases[] = {&quarts, &demies, &troisieme, &finale};
        for (int k = 0; k < 4; ++k)
            if (ecrites > k)
                ecrireMatchs(c, 5 + k, *phases[k]);
        if (!ouvrirBilans(16))
            return {};
        troisiemePlace(avecTroisieme);
        return BilanDesEquipes(o);
    }

    CompetitionEssai c;
    QVector<FicheMatch> quarts, demies, troisieme, finale;
    int ecrites = 4;   // the cup phases written, from the quarter-finals
};

} // namespace

TEST(BilanDesGroupes, CoupeGroupeTermineQualifiesEtEliminesGroupeEnCoursSansVerdict)
{
    // Group 1 of three played twice: each team has played twice (n - 1),
    // but the return legs are not all played. Group 2 of five, finished.
    CompetitionEssai c(4, 2, 3);
    ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Metz", 1), equipe("Nice", 1)});
    ecrireMatchs(c, 1, {match("Lyon", "Metz", "1", "0"), match("Metz", "Nice", "2", "0"),
                        match("Nice", "Lyon", "0", "3"), match("Metz", "Lyon"), match("Nice", "Metz"),
                        match("Lyon", "Nice")});
    groupeJoue(c, 2, {"Anvers", "Bruges", "Charleroi", "Dinant", "Eupen"});
    ASSERT_TRUE(ouvrirBilans(8));
    NbMatchsGroupe = 10;   // the standings read as many matches in each group

    const TableBilan t = BilanDesGroupes({});
    ASSERT_EQ(noms(t), QStringList({"LYON", "METZ", "NICE", "ANVERS", "BRUGES", "CHARLEROI", "DINANT", "EUPEN"}));
    EXPECT_TRUE(t.parcoursVisible);
    EXPECT_EQ(t.lignes[0].parcours, "1er tour en cours..." + NL + "Actuellement 1er  de son groupe");
    EXPECT_EQ(t.lignes[1].parcours, "1er tour en cours..." + NL + "Actuellement 2ème  de son groupe");
    const QString qualifie = "Qualifié pour le tour suivant" + NL + "(" + NomsToursCoupe[1] + ")";
    EXPECT_EQ(NomsToursCoupe[1], "1/2 finale");
    EXPECT_EQ(t.lignes[3].parcours, qualifie);
    EXPECT_EQ(t.lignes[4].parcours, qualifie);
    EXPECT_EQ(t.lignes[5].parcours, "Eliminé au 1er tour" + NL + "3ème du groupe 2");
    EXPECT_EQ(t.lignes[6].parcours, "Eliminé au 1er tour" + NL + "4ème du groupe 2");
    EXPECT_EQ(t.lignes[7].parcours, "Eliminé au 1er tour" + NL + "5ème du groupe 2");
    EXPECT_EQ(t.lignes[5].texte(ColBilan::Groupe), "2");
}

TEST(BilanDesGroupes, CompteursButsSelonLesScoresEtTotaux)
{
    CompetitionEssai c(1, 1, 3);
    LigneClassement lyon = equipe("Lyon", 1);
    lyon.CartonsJaunes() = 2;
    ecrireEquipes(c, 1, {lyon, equipe("Metz", 1), equipe("Nice", 1)});
    // Lyon - Metz drawn 1-1 then won on penalties (5-4); Metz beats Nice 3-0.
    ecrireMatchs(c, 1, {match("Lyon", "Metz", "5", "4", "1", "1"), match("Metz", "Nice", "3", "0"),
                        match("Nice", "Lyon")});
    ASSERT_TRUE(ouvrirBilans());

    struct Cas
    {
        int mode;
        bool nuls;
        int lyonPour, lyonContre, metzPour, niceContre;
    };
    for (const Cas& k : {Cas{0, false, 5, 4, 7, 3}, Cas{1, false, 1, 1, 4, 3}, Cas{1, true, 1, 1, 1, 0},
                         Cas{2, false, 6, 5, 8, 3}}) {
        OptionsBilans o;
        o.modeScores = k.mode;
        o.nulsSeulement = k.nuls;
        const TableBilan t = BilanDesGroupes(o);
        SCOPED_TRACE(k.mode * 10 + k.nuls);
        ASSERT_EQ(t.lignes.size(), 3);
        EXPECT_EQ(t.parcoursVisible, false);
        EXPECT_EQ(ligne(t, "LYON")->compteur(ColBilan::ButsPour), k.lyonPour);
        EXPECT_EQ(ligne(t, "LYON")->compteur(ColBilan::ButsContre), k.lyonContre);
        EXPECT_EQ(ligne(t, "METZ")->compteur(ColBilan::ButsPour), k.metzPour);
        EXPECT_EQ(ligne(t, "NICE")->compteur(ColBilan::ButsContre), k.niceContre);
    }

    const TableBilan t = BilanDesGroupes({});
    const LigneBilan& nice = *ligne(t, "NICE");
    EXPECT_EQ(nice.texte(ColBilan::Joues), "1");
    EXPECT_EQ(nice.texte(ColBilan::Gagnes), "");   // a counter of 0 shows empty
    EXPECT_EQ(nice.texte(ColBilan::ButsPour), "");
    EXPECT_EQ(t.total(ColBilan::Joues), 4);
    EXPECT_EQ(t.total(ColBilan::CartonsJaunes), 2);
    EXPECT_EQ(t.total(ColBilan::CartonsRouges), 0);   // an all-empty column totals 0
    EXPECT_EQ(ligne(t, "LYON")->texte(ColBilan::CartonsJaunes), "2");
}

TEST(BilanDesGroupes, UneEquipeForfaitNeCachePasCellesQuiLaSuivent)
{
    CompetitionEssai c(1, 2, 4);
    ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Metz", 1), equipe("Nice", 1), equipe("Caen", 1)});
    ecrireMatchs(c, 1, {match("Lyon", "Metz", "2", "0"), match("Nice", "Caen", "FG", "3"),
                        match("Lyon", "Nice", "3", "FG"), match("Metz", "Caen", "1", "1"),
                        match("Lyon", "Caen", "0", "1"), match("Metz", "Nice", "3", "FG")});
    groupeJoue(c, 2, {"Anvers", "Bruges"});
    ASSERT_TRUE(ouvrirBilans());

    const TableBilan t = BilanDesGroupes({});
    ASSERT_EQ(t.lignes.size(), 6);   // every team has its row, no empty row at the end
    const LigneBilan& nice = *ligne(t, "NICE");
    EXPECT_TRUE(nice.forfait);
    EXPECT_EQ(nice.texte(ColBilan::Equipe), "NICE   -   (FG)");
    for (int col = ColBilan::Parcours; col <= ColBilan::Nombre; ++col)
        EXPECT_EQ(nice.texte(col), "") << col;
    for (const QString n : {"LYON", "METZ", "CAEN", "ANVERS", "BRUGES"})
        ASSERT_NE(ligne(t, n), nullptr) << qPrintable(n);
    EXPECT_EQ(ligne(t, "CAEN")->texte(ColBilan::Groupe), "1");
    EXPECT_EQ(t.lignes[4].nom, "ANVERS");
}

TEST(PhasesDeLaListe, TroisiemePlaceCacheeLaFinaleEnDernier)
{
    CoupeEssai k;
    k.construire(true);
    const ListePhases avec = PhasesDeLaListe(true);
    ASSERT_EQ(avec.entrees.size(), 8);
    EXPECT_EQ(avec.entrees[0].nom, "Groupe 01");
    EXPECT_EQ(avec.entrees[6].nom, "3ème place");
    EXPECT_EQ(avec.entrees[7].nom, "Finale");
    const ListePhases sans = PhasesDeLaListe(false);
    ASSERT_EQ(sans.entrees.size(), 7);
    EXPECT_EQ(sans.entrees[6].nom, "Finale");
    EXPECT_EQ(sans.entrees[6].phase, 8);
    EXPECT_EQ(sans.fichiers, 8);
}

TEST(AjouterPhasesFinales, CoupeJoueeJusquALaFinaleAvecTroisiemePlace)
{
    CoupeEssai k;
    const TableBilan t = k.construire(true);
    ASSERT_EQ(t.lignes.size(), 16);

    EXPECT_EQ(ligne(t, "A1")->parcours, "Vainqueur de la Coupe");
    EXPECT_EQ(ligne(t, "A1")->aspect, AspectParcours::Vainqueur);
    EXPECT_EQ(ligne(t, "C2")->parcours, "Perdant de la finale" + NL + "2ème de la Coupe");
    EXPECT_EQ(ligne(t, "C2")->aspect, AspectParcours::Medaille);
    EXPECT_EQ(ligne(t, "B1")->parcours, "Eliminé en 1/2 finale" + NL + "Vainqueur pour la 3ème place");
    EXPECT_EQ(ligne(t, "B1")->aspect, AspectParcours::Medaille);
    EXPECT_EQ(ligne(t, "C1")->parcours, "Eliminé en 1/2 finale" + NL + "Perdant pour la 3ème place");
    EXPECT_EQ(ligne(t, "C1")->aspect, AspectParcours::Ordinaire);
    for (const QString n : {"B2", "A2", "D2", "D1"})
        EXPECT_EQ(ligne(t, n)->parcours, "Eliminé en 1/4 de finale") << qPrintable(n);
    EXPECT_EQ(ligne(t, "A3")->parcours, "Eliminé au 1er tour" + NL + "3ème du groupe 1");

    // The winner: three group wins (3-0), then 2-0, 2-1, 3-2.
    const LigneBilan& a1 = *ligne(t, "A1");
    EXPECT_EQ(a1.compteur(ColBilan::Joues), 6);
    EXPECT_EQ(a1.compteur(ColBilan::Gagnes), 6);
    EXPECT_EQ(a1.compteur(ColBilan::ButsPour), 10);
    EXPECT_EQ(a1.compteur(ColBilan::ButsContre), 3);
    // A semi-final loser counts its third-place match: 1-0, 1-2, 1-0.
    const LigneBilan& b1 = *ligne(t, "B1");
    EXPECT_EQ(b1.compteur(ColBilan::Joues), 6);
    EXPECT_EQ(b1.compteur(ColBilan::Gagnes), 5);
    EXPECT_EQ(b1.compteur(ColBilan::Perdus), 1);
    EXPECT_EQ(b1.compteur(ColBilan::ButsPour), 6);
    EXPECT_EQ(b1.compteur(ColBilan::ButsContre), 2);
    // An eliminated team counts the match that eliminated it.
    EXPECT_EQ(ligne(t, "D1")->compteur(ColBilan::Joues), 4);
    EXPECT_EQ(ligne(t, "D1")->compteur(ColBilan::ButsContre), 1);
    EXPECT_EQ(t.total(ColBilan::Joues), 16 * 3 + 2 * 8);
}

TEST(AjouterPhasesFinales, MatchsNonJouesEtFinaleEncoreEnEtiquettes)
{
    {
        // The third-place match and the final not played.
        CoupeEssai k;
        k.troisieme = {match("B1", "C1")};
        k.finale = {match("A1", "C2")};
        const TableBilan t = k.construire(true);
        const QString perdant = "Perdant de la 1/2 finale" + NL + "Jouera le match pour la 3ème place";
        EXPECT_EQ(ligne(t, "B1")->parcours, perdant);
        EXPECT_EQ(ligne(t, "C1")->parcours, perdant);
        EXPECT_EQ(ligne(t, "A1")->parcours, "Qualifié pour la Finale" + NL + "(Match non joué)");
    }
    {
        // No third-place match, the final not played.
        CoupeEssai k;
        k.finale = {match("A1", "C2")};
        const TableBilan t = k.construire(false);
        for (const QString n : {"A1", "C2"})
            EXPECT_EQ(ligne(t, n)->parcours, "Qualifié pour la Finale" + NL + "(Match non joué)") << qPrintable(n);
        EXPECT_EQ(ligne(t, "B1")->parcours, "Eliminé en 1/2 finale");
        EXPECT_EQ(ligne(t, "B1")->compteur(ColBilan::Joues), 5);
        EXPECT_EQ(ligne(t, "C1")->parcours, "Eliminé en 1/2 finale");
    }
    {
        // A quarter-final without score: its teams count the groups only.
        CoupeEssai k;
        k.quarts[0] = match("A1", "B2");
        const TableBilan t = k.construire(true);
        EXPECT_EQ(ligne(t, "A1")->parcours, "Qualifié pour les 1/4 de finale" + NL + "(Match non joué)");
        EXPECT_EQ(ligne(t, "B2")->parcours, "Qualifié pour les 1/4 de finale" + NL + "(Match non joué)");
        EXPECT_EQ(ligne(t, "A1")->compteur(ColBilan::Joues), 3);
    }
    {
        // The semi-finals played, the final still holding its labels: its
        // teams are qualified for it, not winners of the cup.
        CoupeEssai k;
        k.finale = {match("Vainqueur 1/2 finale 1", "Vainqueur 1/2 finale 2")};
        k.troisieme = {match("Perdant 1/2 finale 1", "Perdant 1/2 finale 2")};
        const TableBilan t = k.construire(true);
        EXPECT_EQ(ligne(t, "A1")->parcours, "Qualifié pour la finale");
        EXPECT_EQ(ligne(t, "C2")->parcours, "Qualifié pour la finale");
        EXPECT_EQ(ligne(t, "A1")->aspect, AspectParcours::Ordinaire);
    }
    {
        // No cup phase created yet.
        CoupeEssai k;
        k.ecrites = 0;
        const TableBilan t = k.construire(true);
        EXPECT_EQ(ligne(t, "A1")->parcours, "Qualifié pour le tour suivant" + NL + "(1/4 de finale)");
    }
}

TEST(AjouterPhasesFinales, AutresModesLesCompteursSeulsGrandissent)
{
    CompetitionEssai c(1, 2, 2);
    groupeJoue(c, 1, {"Lyon", "Metz"});
    groupeJoue(c, 2, {"Nice", "Caen"});
    ecrireMatchs(c, 3, {match("Lyon", "Caen", "2", "2"), match("Metz", "Nice")});
    ecrireMatchs(c, 4, {match("Lyon", "Nice", "0", "1")});
    ASSERT_TRUE(ouvrirBilans());
    OptionsBilans o;
    const TableBilan groupes = BilanDesGroupes(o);
    const TableBilan t = BilanDesEquipes(o);
    EXPECT_FALSE(t.parcoursVisible);
    const LigneBilan& lyon = *ligne(t, "LYON");
    EXPECT_EQ(lyon.parcours, ligne(groupes, "LYON")->parcours);
    EXPECT_EQ(lyon.compteur(ColBilan::Joues), 3);
    EXPECT_EQ(lyon.compteur(ColBilan::Nuls), 1);
    EXPECT_EQ(lyon.compteur(ColBilan::Perdus), 1);
    EXPECT_EQ(lyon.compteur(ColBilan::ButsPour), 3);
    EXPECT_EQ(lyon.compteur(ColBilan::ButsContre), 3);
    EXPECT_EQ(ligne(t, "METZ")->compteur(ColBilan::Joues), 1);   // its final not played

    o.totalite = false;
    EXPECT_EQ(ligne(BilanDesEquipes(o), "LYON")->compteur(ColBilan::Joues), 1);
}

namespace {

// Mode 6 with four groups of four played once, the quarter-finals and
// semi-finals over two legs (the first legs, then their return legs), a
// final of one match and no third-place match, as the creation wizard
// makes it. Each tie: its teams, the scores of the first leg (A at home)
// and of the return leg (B at home; with a shoot-out, the score at the end
// of play as initial scores and the shoot-out as final scores).
struct ConfrontationEssai
{
    QString a, b;
    QStringList aller, retour;
};

QVector<FicheMatch> allersPuisRetours(const QVector<ConfrontationEssai>& confrontations)
{
    QVector<FicheMatch> v;
    for (const ConfrontationEssai& t : confrontations)
        v.append(match(t.a, t.b, t.aller.value(0), t.aller.value(1)));
    for (const ConfrontationEssai& t : confrontations)
        v.append(match(t.b, t.a, t.retour.value(0), t.retour.value(1), t.retour.value(2), t.retour.value(3)));
    return v;
}

class CoupeUefaEssai
{
public:
    CoupeUefaEssai() : c(6, 4, 4) { jouerQuatreGroupes(c); }

    TableBilan construire(const QVector<ConfrontationEssai>& quarts, const QVector<ConfrontationEssai>& demies,
                          const QVector<FicheMatch>& finale, const QVector<ConfrontationEssai>& troisieme = {})
    {
        ecrireMatchs(c, 5, allersPuisRetours(quarts));
        ecrireMatchs(c, 6, allersPuisRetours(demies));
        ecrireMatchs(c, 7, troisieme.isEmpty() ? QVector<FicheMatch>{match("", "")} : allersPuisRetours(troisieme));
        ecrireMatchs(c, 8, finale);
        if (!ouvrirBilans(16))
            return {};
        troisiemePlace(!troisieme.isEmpty());
        // The quarter- and semi-finals (slots 48, 49 of a four-round cup)
        // over two legs, the third-place match too when there is one.
        for (int s = Parametres::AllerRetourTour; s <= Parametres::AllerRetourTour + 6; ++s)
            TamponParametres.fixerEntier(s, s == 48 || s == 49 || (s == 50 && !troisieme.isEmpty()) ? 1 : 0);
        return BilanDesEquipes({});
    }

    CompetitionEssai c;
};

} // namespace

TEST(AjouterPhasesFinales, CoupeEnDeuxManchesChaqueConfrontationDecideeEnEntier)
{
    const QVector<ConfrontationEssai> quarts = {
        {"A1", "B2", {"3", "0"}, {"1", "0"}},                  // aggregate 3-1, A1 lost its return leg
        {"B1", "A2", {"2", "1"}, {"1", "0"}},                  // 2-2, A2's away goal: B1 goes out
        {"C1", "D2", {"1", "0"}, {"5", "4", "1", "0"}},        // 1-1, no away goal, D2 wins the shoot-out
        {"D1", "C2", {"2", "0"}, {"0", "1"}},                  // both legs won
    };
    const QVector<ConfrontationEssai> demies = {
        {"A1", "D1", {"0", "1"}, {"0", "2"}},                  // A1 loses the first leg, goes on 2-1
        {"A2", "D2", {"2", "0"}, {"1", "0"}},
    };
    CoupeUefaEssai k;
    const TableBilan t = k.construire(quarts, demies, {match("A1", "A2", "3", "1")});
    ASSERT_EQ(t.lignes.size(), 16);

    struct Attendu
    {
        QString equipe, parcours;
        int joues, gagnes, perdus, pour, contre;
    };
    // Each qualified team: three group matches (1-0 wins by the group's
    // order), then every leg it played, the shoot-out counting as goals.
    const QVector<Attendu> attendus = {
        {"A1", "Vainqueur de la Coupe", 8, 6, 2, 11, 3},
        {"A2", "Perdant de la finale" + NL + "2ème de la Coupe", 8, 4, 4, 7, 7},
        {"B1", "Eliminé en 1/4 de finale", 5, 4, 1, 5, 2},
        {"B2", "Eliminé en 1/4 de finale", 5, 3, 2, 3, 4},
        {"C1", "Eliminé en 1/4 de finale", 5, 4, 1, 8, 5},
        {"D2", "Eliminé en 1/2 finale", 7, 4, 3, 8, 8},
        {"D1", "Eliminé en 1/2 finale", 7, 6, 1, 7, 2},
        {"C2", "Eliminé en 1/4 de finale", 5, 2, 3, 2, 4},
    };
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.equipe.toStdString());
        const LigneBilan* l = ligne(t, a.equipe);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->parcours, a.parcours);
        EXPECT_EQ(l->compteur(ColBilan::Joues), a.joues);
        EXPECT_EQ(l->compteur(ColBilan::Gagnes), a.gagnes);
        EXPECT_EQ(l->compteur(ColBilan::Nuls), 0);
        EXPECT_EQ(l->compteur(ColBilan::Perdus), a.perdus);
        EXPECT_EQ(l->compteur(ColBilan::ButsPour), a.pour);
        EXPECT_EQ(l->compteur(ColBilan::ButsContre), a.contre);
    }
    EXPECT_EQ(ligne(t, "A1")->aspect, AspectParcours::Vainqueur);
    EXPECT_EQ(ligne(t, "A2")->aspect, AspectParcours::Medaille);
    EXPECT_EQ(t.total(ColBilan::Joues), 16 * 3 + 2 * (8 + 4 + 1));
}

TEST(AjouterPhasesFinales, CoupeEnDeuxManchesRetourNonJoueEtTroisiemePlace)
{
    const QVector<ConfrontationEssai> quarts = {
        {"A1", "B2", {"1", "0"}, {"0", "0"}}, {"B1", "A2", {"1", "0"}, {"0", "0"}},
        {"C1", "D2", {"1", "0"}, {"0", "0"}}, {"D1", "C2", {"1", "0"}, {"0", "0"}},
    };
    {
        // A semi-final whose return leg has no score: both teams are
        // qualified for it, their first leg counted.
        CoupeUefaEssai k;
        const TableBilan t =
            k.construire(quarts, {{"A1", "B1", {"2", "0"}, {}}, {"C1", "D1", {"1", "1"}, {"1", "0"}}},
                         {match("D1", "")});
        for (const QString n : {"A1", "B1"}) {
            EXPECT_EQ(ligne(t, n)->parcours, "Qualifié pour les 1/2 finale" + NL + "(Match non joué)") << qPrintable(n);
            EXPECT_EQ(ligne(t, n)->compteur(ColBilan::Joues), 6) << qPrintable(n);
        }
        EXPECT_EQ(ligne(t, "C1")->parcours, "Eliminé en 1/2 finale");
        EXPECT_EQ(ligne(t, "C1")->compteur(ColBilan::Joues), 7);
        EXPECT_EQ(ligne(t, "D1")->parcours, "Qualifié pour la Finale" + NL + "(Match non joué)");
    }
    {
        // A third-place match over two legs: B1 loses the first leg and
        // wins it on aggregate; both count both legs.
        CoupeUefaEssai k;
        const TableBilan t =
            k.construire(quarts, {{"A1", "B1", {"2", "0"}, {"0", "0"}}, {"C1", "D1", {"1", "0"}, {"0", "0"}}},
                         {match("A1", "C1", "1", "0")}, {{"B1", "D1", {"0", "1"}, {"0", "3"}}});
        EXPECT_EQ(ligne(t, "B1")->parcours, "Eliminé en 1/2 finale" + NL + "Vainqueur pour la 3ème place");
        EXPECT_EQ(ligne(t, "B1")->aspect, AspectParcours::Medaille);
        EXPECT_EQ(ligne(t, "D1")->parcours, "Eliminé en 1/2 finale" + NL + "Perdant pour la 3ème place");
        EXPECT_EQ(ligne(t, "B1")->compteur(ColBilan::Joues), 3 + 2 + 2 + 2);
        EXPECT_EQ(ligne(t, "D1")->compteur(ColBilan::Joues), 3 + 2 + 2 + 2);
        EXPECT_EQ(ligne(t, "A1")->parcours, "Vainqueur de la Coupe");
    }
}

TEST(ArticleTour, ArticlesDesTours)
{
    const QMap<QString, QString> cas = {{"16ème de finale", "pour les "}, {"8ème de finale", "pour les "},
                                        {"1/4 de finale", "pour les "},   {"1/2 finale", "pour les "},
                                        {"1/2 de finale", "pour les "},   {"Finale", "pour la "},
                                        {"3ème place", "pour la "},       {"32ème de finale", "pour la "}};
    for (auto i = cas.cbegin(); i != cas.cend(); ++i)
        EXPECT_EQ(ArticleTour(i.key()), i.value()) << qPrintable(i.key());
}

TEST(ParcoursDesEquipes, LettresScoresForfaitAdverseEtSeparations)
{
    CompetitionEssai c(1, 1, 4);
    ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Metz", 1), equipe("Nice", 1), equipe("Caen", 1)});
    FicheMatch m1 = match("Lyon", "Metz", "2", "0");
    m1.DateMatch() = QStringLiteral("05/03/2007");
    m1.Terrain = QStringLiteral("Stade 1");
    m1.Horaire = QStringLiteral("14:30");
    ecrireMatchs(c, 1, {m1, match("Nice", "Lyon", "1", "1", "1", "1"), match("Caen", "Lyon", "FG", "3"),
                        match("Metz", "Nice", "0", "1"), match("Metz", "Caen"), match("Nice", "Caen")});
    ecrireMatchs(c, 2, {match("Metz", "Lyon", "3", "1")});
    ASSERT_TRUE(ouvrirBilans());

    const TableParcours t = ParcoursDesEquipes(true);
    EXPECT_TRUE(t.phaseVisible);
    // Lyon first: its three group matches, then its final-phase match.
    ASSERT_GE(t.lignes.size(), 4);
    const LigneParcours& a = t.lignes[0];
    EXPECT_EQ(t.texte(a, ColParcours::Ordinal), "1");
    EXPECT_EQ(t.texte(a, ColParcours::Phase), "1er tour");
    EXPECT_EQ(t.texte(a, ColParcours::Equipe), "Lyon" + NL + "1er du groupe 1");
    EXPECT_EQ(t.texte(a, ColParcours::Resultat), "G");
    EXPECT_EQ(t.texte(a, ColParcours::ScorePropre), "2");
    EXPECT_EQ(t.texte(a, ColParcours::ScoreAdverse), "0");
    EXPECT_EQ(t.texte(a, ColParcours::Adversaire), "Metz");
    EXPECT_EQ(t.texte(a, ColParcours::Date), "05/03/2007");
    EXPECT_EQ(t.texte(a, ColParcours::Terrain), "Stade 1");
    EXPECT_EQ(t.texte(a, ColParcours::Horaire), "14:30");
    EXPECT_TRUE(a.premierTour);
    const LigneParcours& b = t.lignes[1];
    EXPECT_EQ(t.texte(b, ColParcours::Resultat), "N");
    EXPECT_EQ(t.texte(b, ColParcours::InitialPropre), "1");
    EXPECT_EQ(t.texte(b, ColParcours::Adversaire), "Nice");
    const LigneParcours& f = t.lignes[2];
    EXPECT_EQ(t.texte(f, ColParcours::Adversaire), "Caen  (FG)");
    EXPECT_EQ(t.texte(f, ColParcours::Resultat), "");
    EXPECT_EQ(t.texte(f, ColParcours::ScorePropre), "");
    EXPECT_EQ(t.texte(f, ColParcours::ScoreAdverse), "");
    const LigneParcours& d = t.lignes[3];
    EXPECT_EQ(t.texte(d, ColParcours::Phase), "Finale n° 1");
    EXPECT_EQ(t.texte(d, ColParcours::Resultat), "P");
    EXPECT_FALSE(d.premierTour);
    EXPECT_TRUE(d.separationGroupes);
    EXPECT_FALSE(d.separationEquipes);
    ASSERT_GE(t.lignes.size(), 5);
    EXPECT_TRUE(t.lignes[4].separationEquipes);
    EXPECT_EQ(t.lignes[4].equipe, 1);

    // A match not played: no letter, no score. Caen's own "FG" ends its
    // group: nothing of it is listed.
    bool metzCaen = false;
    for (const LigneParcours& l : t.lignes) {
        if (t.texte(l, ColParcours::Equipe).startsWith("Metz") && t.texte(l, ColParcours::Adversaire) == "Caen") {
            metzCaen = true;
            EXPECT_EQ(t.texte(l, ColParcours::Resultat), "");
            EXPECT_EQ(t.texte(l, ColParcours::ScorePropre), "");
        }
        EXPECT_FALSE(t.texte(l, ColParcours::Equipe).startsWith("Caen"))
            << qPrintable(t.texte(l, ColParcours::Adversaire));
    }
    EXPECT_TRUE(metzCaen);

    const TableParcours premier = ParcoursDesEquipes(false);
    EXPECT_FALSE(premier.phaseVisible);
    for (const LigneParcours& l : premier.lignes)
        EXPECT_TRUE(l.premierTour);
}

TEST(ParcoursDesEquipes, ScoresEcritsAutrementMontrentLeurValeur)
{
    // Scores as people type them: a leading zero, a leading blank, a sign,
    // a decimal; each cell shows the value, for both teams of the match.
    CompetitionEssai c(1, 1, 2);
    ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Metz", 1)});
    ecrireMatchs(c, 1, {match("Lyon", "Metz", "03", " 2", "+1", "1.5"), match("Metz", "lyon", "10", "0")});
    ASSERT_TRUE(ouvrirBilans());

    const TableParcours t = ParcoursDesEquipes(false);
    QStringList lignes;
    for (const LigneParcours& l : t.lignes)
        lignes << QStringList({t.texte(l, ColParcours::Equipe).section(NL, 0, 0),
                               t.texte(l, ColParcours::Resultat),
                               t.texte(l, ColParcours::ScorePropre), t.texte(l, ColParcours::ScoreAdverse),
                               t.texte(l, ColParcours::InitialPropre), t.texte(l, ColParcours::InitialAdverse),
                               t.texte(l, ColParcours::Adversaire)})
                      .join(u'|');
    EXPECT_EQ(lignes, QStringList({"Lyon|G|3|2|1|1.5|Metz", "lyon|P|0|10|||Metz", "Metz|P|2|3|1.5|1|Lyon",
                                   "Metz|G|10|0|||lyon"}));
}

TEST(ParcoursDesEquipes, CoupeSansTroisiemePlaceLaFinaleSousSonNom)
{
    CoupeEssai k;
    k.construire(false);
    const TableParcours t = ParcoursDesEquipes(true);
    QStringList a1;
    for (const LigneParcours& l : t.lignes)
        if (t.texte(l, ColParcours::Equipe).startsWith("A1"))
            a1 << t.texte(l, ColParcours::Phase);
    EXPECT_EQ(a1, QStringList({"1er tour", "1er tour", "1er tour", "1/4 de finale", "1/2 finale", "Finale"}));
}

TEST(BilansEtParcours, RienNEstCreeNiChangeHorsDesFichiersDesEquipes)
{
    // The cup's third-place and final files are missing: reading the cup
    // creates nothing and changes no match file.
    CoupeEssai k;
    k.ecrites = 2;
    k.construire(true);
    const QStringList avant = fichiers(k.c.dossier());
    QMap<QString, QByteArray> matchs;
    for (const QString& f : avant)
        if (f.startsWith("Groupe"))
            matchs[f] = k.c.lire(f);
    OptionsBilans o;
    BilanDesEquipes(o);
    ParcoursDesEquipes(true);
    EXPECT_EQ(fichiers(k.c.dossier()), avant);
    for (auto i = matchs.cbegin(); i != matchs.cend(); ++i)
        EXPECT_EQ(k.c.lire(i.key()), i.value()) << qPrintable(i.key());
}
