// The computations behind the honours boards: who wins a cup tie over one
// or two legs, the automatic board and the total view's tables.

#include "EssaisPalmares.h"

#include "core/Textes.h"
#include "engine/ClassementJoueurs.h"
#include "engine/Palmares.h"
#include "engine/TrisDivers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace essais_palmares;

namespace {

// One row of the table: a name for failure messages, the sheets given to DeciderConfrontation, and
// the expected winner and other team. An empty winner means no winner.
struct CasConfrontation
{
    const char* nom;
    QVector<FicheMatch> matchs;
    const char* vainqueur;
    const char* autre;
};

// Builds a sheet with the extra pair ia, ib and the marker "P"; the shoot-out cases below use it
// for the return leg.
FicheMatch tab(const QString& a, const QString& b, const QString& fa, const QString& fb, const QString& ia,
               const QString& ib)
{
    return fiche(a, b, fa, fb, ia, ib, QStringLiteral("P"));
}

} // namespace

TEST(Confrontation, UnOuDeuxMatchsDecidentLeVainqueurDeLaPhase)
{
    // Worked case "buts à l'extérieur": A–B 2–1, then B–A 1–0, makes 2 each on aggregate; B scored
    // 1 away and A none, so B wins. Names are compared trimmed and upper-cased ("anvers " gives
    // ANVERS). A forfeit "F" counts as 0. Without a winner, autre still holds the first team. With
    // three sheets, even the second is not used.
    const CasConfrontation cas[] = {
        {"un match gagné", {fiche("Anvers", "Bruges", "2", "1")}, "ANVERS", "BRUGES"},
        {"un match gagné par B", {fiche("anvers ", "bruges", "0", "1")}, "BRUGES", "ANVERS"},
        {"un match nul", {fiche("Anvers", "Bruges", "1", "1")}, "", "ANVERS"},
        {"un match non joué", {fiche("Anvers", "Bruges")}, "", "ANVERS"},
        {"un forfait compte 0", {fiche("Anvers", "Bruges", "F", "1")}, "BRUGES", "ANVERS"},
        {"total égal, buts à l'extérieur pour B",
         {fiche("A", "B", "2", "1"), fiche("B", "A", "1", "0")}, "B", "A"},
        {"total et extérieur égaux : le vainqueur de l'aller",
         {fiche("A", "B", "1", "0"), fiche("B", "A", "1", "0")}, "A", "B"},
        {"tout égal après un aller nul : pas de vainqueur",
         {fiche("A", "B", "1", "1"), fiche("B", "A", "1", "1")}, "", "A"},
        {"aller nul, B marque plus à l'extérieur", {fiche("A", "B", "1", "1"), fiche("B", "A", "0", "0")}, "B", "A"},
        {"A perd l'aller mais gagne au total", {fiche("A", "B", "0", "3"), fiche("B", "A", "0", "4")}, "A", "B"},
        {"trois matchs : le premier seul décide",
         {fiche("A", "B", "1", "0"), fiche("B", "A", "3", "0"), fiche("C", "D", "1", "0")}, "A", "B"},
        {"un second match des mêmes équipes dans le même ordre est ignoré",
         {fiche("A", "B", "1", "0"), fiche("A", "B", "0", "3")}, "A", "B"},
        {"retour aux tirs au but : la séance départage l'égalité",
         {fiche("A", "B", "1", "0"), tab("B", "A", "4", "3", "1", "0")}, "B", "A"},
        {"retour aux tirs au but : la séance ne compte pas dans le total",
         {fiche("A", "B", "2", "0"), tab("B", "A", "5", "3", "1", "0")}, "A", "B"},
        {"retour aux tirs au but : la séance ne compte pas à l'extérieur",
         {fiche("A", "B", "1", "2"), tab("B", "A", "3", "5", "1", "2")}, "A", "B"},
    };
    // Each case runs alone, and its name is printed on failure.
    for (const CasConfrontation& c : cas) {
        const Confrontation r = DeciderConfrontation(c.matchs);
        EXPECT_EQ(r.vainqueur, QString::fromUtf8(c.vainqueur)) << c.nom;
        EXPECT_EQ(r.autre, QString::fromUtf8(c.autre)) << c.nom;
    }
}

TEST(Confrontation, UnePhaseSansFichierNAPasDeVainqueurEtNeCreeRien)
{
    Coupe coupe;
    // Phase 9 has no file, so the result is empty and no Groupe09 is created; phase 5 of the cup
    // is decided for Caen.
    const Confrontation r = Vainqueur2Matchs(9);
    EXPECT_TRUE(r.vainqueur.isEmpty());
    EXPECT_TRUE(r.autre.isEmpty());
    EXPECT_FALSE(QFile::exists(coupe.c.fichier(QStringLiteral("Groupe09"))));
    EXPECT_EQ(Vainqueur2Matchs(5).vainqueur, QStringLiteral("CAEN"));
}

TEST(PodiumAutomatique, LaCoupeDonneFinaleEtTroisiemePlaceEtLesRubriquesDesEquipesEtDesJoueurs)
{
    Coupe coupe;
    const int groupe = GroupeCourant;
    OptionsPodium o;
    o.texteNonServi = QStringLiteral("Rubrique non servie");
    const TablePodium t = RemplirPodium(o);
    // RemplirPodium leaves the current group as it found it.
    EXPECT_EQ(GroupeCourant, groupe);
    EXPECT_FALSE(t.sansPhaseFinale);
    EXPECT_EQ(t.cellule(2, 4).texte, QStringLiteral("CAEN"));
    EXPECT_EQ(t.cellule(2, 5).texte, QStringLiteral("ANVERS"));
    EXPECT_EQ(t.cellule(2, 6).texte, QStringLiteral("BRUGES"));
    // Best attack: Anvers 5, then Bruges and Caen 4 each, tied at places 2 and 3.
    EXPECT_EQ(t.cellule(3, 4).texte, QStringLiteral("ANVERS"));
    EXPECT_FALSE(t.cellule(3, 4).exAequo);
    EXPECT_TRUE(t.cellule(3, 5).exAequo);
    EXPECT_TRUE(t.cellule(3, 6).exAequo);
    // Every team on 0 fair-play and best-team points.
    for (int r = 8; r <= 10; ++r) {
        EXPECT_EQ(t.cellule(2, r).texte, o.texteNonServi) << r;
        EXPECT_EQ(t.cellule(3, r).texte, o.texteNonServi) << r;
        // Column 4 of rows 8 to 10 is never written by the fill.
        EXPECT_FALSE(t.cellule(4, r).remplie) << r;   // filled by hand only
    }
    EXPECT_EQ(t.cellule(2, 12).texte, QStringLiteral("Paul Martin") + CRLF + QStringLiteral("Anvers"));
    EXPECT_EQ(t.cellule(2, 13).texte, QStringLiteral("Marc Durand") + CRLF + QStringLiteral("Caen"));
    EXPECT_EQ(t.cellule(2, 14).texte, QStringLiteral("Luc Petit") + CRLF + QStringLiteral("Anvers"));
    EXPECT_EQ(t.cellule(3, 12).texte, o.texteNonServi);
}

TEST(PodiumAutomatique, SansTexteNonServiLesRubriquesVidesNeSontJamaisMarqueesExAequo)
{
    Coupe coupe;
    // With the third-place match off and no texteNonServi (default options), cells the fill cannot
    // decide stay unwritten or empty.
    TamponParametres.fixerEntier(Parametres::MatchTroisiemePlace, 0);
    const TablePodium t = RemplirPodium({});
    EXPECT_FALSE(t.cellule(2, 6).remplie);   // no third-place match: the cell keeps its content
    for (int r = 8; r <= 10; ++r) {
        EXPECT_TRUE(t.cellule(2, r).texte.isEmpty()) << r;
        EXPECT_FALSE(t.cellule(2, r).exAequo) << r;
    }
    // The fair-play players all stand at 0: empty, and equal, but never tied.
    for (int r = 12; r <= 14; ++r) {
        EXPECT_TRUE(t.cellule(3, r).texte.isEmpty()) << r;
        EXPECT_FALSE(t.cellule(3, r).exAequo) << r;
    }
}

TEST(PodiumAutomatique, SansPhaseFinaleLeClassementFinalResteIntact)
{
    Finales f(false);
    // Options given positionally; only the final ranking is skipped, while the attack rubric is
    // still computed.
    const TablePodium t = RemplirPodium({0, false, QStringLiteral("x")});
    EXPECT_TRUE(t.sansPhaseFinale);
    for (int r = 4; r <= 6; ++r)
        EXPECT_FALSE(t.cellule(2, r).remplie) << r;
    EXPECT_EQ(t.cellule(3, 4).texte, QStringLiteral("ANVERS"));
}

TEST(VueTotale, UnePlaceEnAttenteDUnMatchSeLitAvecSesDeuxEquipes)
{
    // Padding is trimmed. A "Non Joué" entry becomes its bracketed text followed by "  (NJ)" and
    // is flagged not played. Empty text stays empty.
    const struct { const char* classement; const char* texte; bool nonJoue; } cas[] = {
        {"ANVERS                             ", "ANVERS", false},
        {"Non Joué\r\n(ANVERS contre CAEN)", "ANVERS contre CAEN  (NJ)", true},
        {"Non Joué\r\n(Match non déterminé)", "Match non déterminé  (NJ)", true},
        {"", "", false},
    };
    for (const auto& c : cas) {
        const PlaceTotale p = PlaceDuClassement(QString::fromUtf8(c.classement));
        EXPECT_EQ(p.texte, QString::fromUtf8(c.texte)) << c.classement;
        EXPECT_EQ(p.nonJoue, c.nonJoue) << c.classement;
    }
}

TEST(VueTotale, LesQuatorzeRubriquesEtLeClassementFinal)
{
    Finales f;
    // Started at 0 to show that the fill turns TousLesNoms on, both in memory and in record 1 of
    // Para.XKV.
    TamponParametres.fixerEntier(Parametres::TousLesNoms, 0);
    const TableTotale t = RemplirVueTotale({});
    ASSERT_GE(t.classement.size(), 4);
    EXPECT_EQ(t.classement[0].texte, QStringLiteral("Anvers contre Caen  (NJ)"));
    EXPECT_TRUE(t.classement[0].nonJoue);
    EXPECT_EQ(t.classement[2].texte, QStringLiteral("Bruges"));
    EXPECT_EQ(t.classement[3].texte, QStringLiteral("Dijon"));
    // Every team of the groups, zeros included; the attack first by goals.
    ASSERT_EQ(t.rubriques[0].size(), 8);
    EXPECT_EQ(t.nom(0, 0), QStringLiteral("ANVERS"));
    EXPECT_EQ(t.valeur(0, 0), 5);
    EXPECT_TRUE(t.equipe(0, 0).isEmpty());
    // Every player named, zeros included, and the option stored on.
    ASSERT_EQ(t.rubriques[7].size(), 3);
    EXPECT_EQ(t.nom(7, 0), QStringLiteral("Paul Martin"));
    EXPECT_EQ(t.equipe(7, 0), QStringLiteral("Anvers"));
    EXPECT_EQ(TamponParametres.entier(Parametres::TousLesNoms), 1);
    EXPECT_EQ(essais_joueurs::lireRecord<Parametres>(f.c, QStringLiteral("Para.XKV"), 1).entier(Parametres::TousLesNoms), 1);
    EXPECT_EQ(t.nombreLignes(), 8);

    OptionsVueTotale seulsPositifs;
    seulsPositifs.toutesEquipes = false;
    seulsPositifs.tousJoueurs = false;
    // With both options off, values below 1 are dropped: 5 teams remain in the attack, and no
    // fair-play rubric is filled.
    const TableTotale p = RemplirVueTotale(seulsPositifs);
    EXPECT_EQ(p.rubriques[0].size(), 5);   // Dinant, Lens and Nantes scored nothing
    EXPECT_TRUE(p.rubriques[2].isEmpty()); // no fair-play point at all
    EXPECT_EQ(p.rubriques[7].size(), 3);
    EXPECT_TRUE(p.rubriques[8].isEmpty());
}

namespace {

// Ties of values and of names in other letter cases, negative and zero
// counters, a team that withdrew (Lens) and names typed in lower case.
void ecrireEgalites(const Finales& f)
{
    // A numbered team line with its yellow cards and fair-play points set.
    auto cartonnee = [](const QString& nom, int groupe, int numero, qint32 cj, qint32 fp) {
        LigneClassement l = numerotee(nom, groupe, numero);
        l.CartonsJaunes() = cj;
        l.PtsFairPlay() = fp;
        return l;
    };
    ecrireEquipes(f.c, 1, {cartonnee("Anvers", 1, 1, 2, 3), cartonnee("Bruges", 1, 2, 0, 3),
                           cartonnee("Charleroi", 1, 3, 2, -1), cartonnee("Dinant", 1, 4, 1, 0)});
    ecrireEquipes(f.c, 2, {cartonnee("Caen", 2, 5, 0, 2), cartonnee("Dijon", 2, 6, 2, 3),
                           cartonnee("Lens", 2, 7, 1, 1), cartonnee("Nantes", 2, 8, 0, 0)});
    // Lower-case names, and a Lens match carrying the result "FG" with an empty other side, the
    // withdrawal case.
    ecrireMatchs(f.c, 2, {match("caen", "Dijon", "4", "1"), match("Lens", "nantes", "FG", ""),
                          match("Dijon", "Nantes", "2", "2")});
    const auto joueur = essais_joueurs::joueurCompte;
    // Two spellings of Paul Martin, negative counters and zeros; 3 goals are shared by albert and
    // both spellings.
    ecrireJoueurs(f.c, 8, 1, {joueur("Paul Martin", 3, 2, 1, 0), joueur("paul martin", 3, 0, 0, -2),
                              joueur("Émile", 0, 2, -1, 1)}, QStringLiteral("Anvers"));
    ecrireJoueurs(f.c, 8, 5, {joueur("Marc Durand", 2, 2, 1, 0), joueur("albert", 3, -4, 0, 0)},
                  QStringLiteral("Caen"));
    ecrireJoueurs(f.c, 8, 8, {joueur("Zoé", 0, 0, 2, 1)}, QStringLiteral("Nantes"));
}

} // namespace

// Every rubric of the view lists what its own ranking lists, in the same
// order: ties of values and of names in other letter cases, negative and
// zero counters, a team that withdrew and names typed in lower case.
TEST(VueTotale, ChaqueRubriqueEstLeClassementDeSonTheme)
{
    Finales f;
    ecrireEgalites(f);

    // Both passes, all names and positives only, are checked against the same rankings.
    for (bool tous : {true, false}) {
        OptionsVueTotale o;
        o.toutesEquipes = o.tousJoueurs = tous;
        const TableTotale t = RemplirVueTotale(o);
        const auto& rubriques = RubriquesTotales();
        // All 14 rubrics of RubriquesTotales; each gives its theme and whether it ranks players.
        for (int i = 0; i < 14; ++i) {
            const int theme = rubriques[i].statistique;
            QStringList vue, attendu;
            for (int k = 0; k < t.rubriques[i].size(); ++k)
                vue << t.nom(i, k) + u'|' + QString::number(t.valeur(i, k)) + u'|' + t.equipe(i, k);
            if (rubriques[i].joueurs) {
                // The ranking is always asked in full, and the positives-only pass filters it here
                // by value ≥ 1, like the view.
                const TableJoueurs tj = ClasserJoueurs(OptionsClassementJoueurs{theme, 0, true});
                for (const LigneJoueur& l : tj.lignes)
                    if (tous || l.valeur >= 1)
                        attendu << tj.nom(l) + u'|' + QString::number(l.valeur) + u'|' + tj.equipe(l);
            } else {
                OptionsTri ot;
                ot.theme = theme;
                ot.toutLeTournoi = true;
                // The team ranking takes the theme's default order, which the view must also use.
                ot.ordreInverse = OrdreInverseParDefaut(theme);
                for (const LigneTri& l : ClasserEquipes(ot).lignes)
                    if (tous || l.valeur >= 1)
                        attendu << TexteUtile(l.nom) + u'|' + l.texteValeur + u'|';
            }
            EXPECT_EQ(vue, attendu) << "rubrique " << i << (tous ? ", tout" : ", positifs");
            EXPECT_FALSE(vue.isEmpty() && tous) << "rubrique " << i;
        }
    }
    // The withdrawn team is in no team rubric; equal goals go by name.
    const TableTotale t = RemplirVueTotale({});
    QStringList buteurs;
    for (int k = 0; k < t.rubriques[7].size(); ++k)
        buteurs << t.nom(7, k);
    // Default options: the three players on 3 goals come first, then Marc Durand on 2, then the
    // zero scorers.
    EXPECT_EQ(buteurs, QStringList({"albert", "Paul Martin", "paul martin", "Marc Durand", "Émile", "Zoé"}));
    for (int k = 0; k < t.rubriques[0].size(); ++k)
        EXPECT_NE(t.nom(0, k), QStringLiteral("LENS"));
}

// The player rubrics of the board are the first places of the player
// rankings, ties marked as the rankings' values say.
TEST(PodiumAutomatique, LesRubriquesDesJoueursSontLesPremiersDesClassements)
{
    Finales f;
    ecrireEgalites(f);
    OptionsPodium o;
    o.texteNonServi = QStringLiteral("Rubrique non servie");
    for (int tous : {0, 1}) {
        // The board is checked with TousLesNoms both off and on; the last pass leaves it at 1 for
        // the final checks.
        TamponParametres.fixerEntier(Parametres::TousLesNoms, tous);
        const TablePodium t = RemplirPodium(o);
        const int themes[] = {ThemeJoueurs::Buteurs, ThemeJoueurs::FairPlay, ThemeJoueurs::MeilleursJoueurs};
        for (int c = 2; c <= 4; ++c) {
            const TableJoueurs tj = ClasserJoueurs(OptionsClassementJoueurs{themes[c - 2], 0, tous == 1});
            const QVector<LigneJoueur>& lignes = tj.lignes;
            // A place past the end of the ranking reads as empty text, so it never matches the
            // value of a served place.
            const auto valeur = [&](int r) { return r <= lignes.size() ? lignes[r - 1].texteValeur() : QString(); };
            for (int r = 1; r <= 3; ++r) {
                QString attendu = o.texteNonServi;
                // A place is served only when its ranking line exists with a value above 0;
                // otherwise it gets texteNonServi.
                if (r <= lignes.size() && lignes[r - 1].valeur > 0)
                    attendu = tj.nom(lignes[r - 1]) + CRLF + tj.equipe(lignes[r - 1]);
                EXPECT_EQ(t.cellule(c, r + 11).texte, attendu) << "colonne " << c << " place " << r << " tous " << tous;
                // A served place is tied with the next place when their values are equal, or with
                // a served previous place when their values are equal. For example albert, Paul
                // Martin and paul martin on 3 goals are all tied, row 14 through row 13.
                EXPECT_EQ(t.cellule(c, r + 11).exAequo,
                          (r < 3 && attendu != o.texteNonServi && valeur(r) == valeur(r + 1))
                              || (r > 1 && t.cellule(c, r + 10).texte != o.texteNonServi && valeur(r - 1) == valeur(r)))
                    << "colonne " << c << " place " << r << " tous " << tous;
            }
        }
    }
    // Albert, Paul Martin and paul martin share the goals; Marc Durand is fourth.
    const TablePodium t = RemplirPodium(o);
    EXPECT_EQ(t.cellule(2, 12).texte, QStringLiteral("albert") + CRLF + QStringLiteral("Caen"));
    EXPECT_EQ(t.cellule(2, 14).texte, QStringLiteral("paul martin") + CRLF + QStringLiteral("Anvers"));
    EXPECT_TRUE(t.cellule(2, 14).exAequo);
}
