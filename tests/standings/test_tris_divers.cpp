// The rankings of teams by one statistic, without a window: collection,
// ordering, ties, final phases, withdrawn teams.

#include "EssaisClassements.h"

#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/Recherches.h"
#include "engine/TrisDivers.h"

#include <QMap>

#include <gtest/gtest.h>

#include <functional>

using namespace essais;

namespace {

// Collects the names in vector order through TexteUtile, so a test compares the order a sort
// produced without the padding of the stored names.
QStringList noms(const QVector<EquipeTriee>& e)
{
    QStringList r;
    for (const EquipeTriee& x : e)
        r << TexteUtile(x.nom);
    return r;
}

// Same as above for the rows of a ranking table, in row order.
QStringList noms(const TableTri& t)
{
    QStringList r;
    for (const LigneTri& l : t.lignes)
        r << TexteUtile(l.nom);
    return r;
}

// Only the name and the value are set; every other field keeps its default, so TrierValeurs sees
// nothing but the value.
EquipeTriee entree(const QString& nom, float v)
{
    EquipeTriee e;
    e.nom = nom;
    e.valeur = v;
    return e;
}

// Group 1 with fair-play points 1, 3, 3, 5 in record order.
LigneClassement fairPlay(const QString& nom, int points)
{
    // Starts from equipe(nom, 1), so every team built here is in group 1; only the fair-play
    // points are then changed.
    LigneClassement l = equipe(nom, 1);
    l.PtsFairPlay() = points;
    return l;
}

} // namespace

TEST(TrierValeurs, EchangesParEcartsEtOrdreDesEgalites)
{
    // The gaps put the second of two equal values first: a plain stable sort
    // would keep B before C.
    QVector<EquipeTriee> e = {entree("A", 1), entree("B", 3), entree("C", 3), entree("D", 5)};
    // Descending: 5 comes first, then the two 3s with C ahead of B (the reverse of input order),
    // then 1.
    TrierValeurs(e, false);
    EXPECT_EQ(noms(e), QStringList({"D", "C", "B", "A"}));

    QVector<EquipeTriee> f = {entree("A", 5), entree("B", 3), entree("C", 3), entree("D", 1)};
    // Ascending on 5,3,3,1 gives D(1) first, and the equal pair again comes out reversed (C before
    // B).
    TrierValeurs(f, true);
    EXPECT_EQ(noms(f), QStringList({"D", "C", "B", "A"}));

    // An empty vector must come back empty without the sort failing.
    QVector<EquipeTriee> vide;
    TrierValeurs(vide, false);
    EXPECT_TRUE(vide.isEmpty());
}

TEST(RangerExAequo, RangsEtiquettesEtCouleurs)
{
    // RangerExAequo reads only the value texts, so equal texts are what make a tie here.
    QVector<LigneTri> l(4);
    const char* valeurs[] = {"5", "3", "3", "1"};
    for (int i = 0; i < 4; ++i)
        l[i].texteValeur = valeurs[i];
    // Trace on 5,3,3,1: rank 1, then the two 3s share rank 2, and the 1 gets rank 4 because the
    // shared rank uses up position 3; only tied rows get exAequo and colour 1.
    RangerExAequo(l);
    const int rangs[] = {1, 2, 2, 4};
    const bool egaux[] = {false, true, true, false};
    const int couleurs[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l[i].rang, rangs[i]) << i;
        EXPECT_EQ(l[i].exAequo, egaux[i]) << i;
        EXPECT_EQ(l[i].couleur, couleurs[i]) << i;
    }
    // nouveauRang is set where a row's rank differs from the row above it and is clear on the
    // first row: 1→2 yes, 2→2 no, 2→4 yes.
    EXPECT_FALSE(l[0].nouveauRang);
    EXPECT_TRUE(l[1].nouveauRang);
    EXPECT_FALSE(l[2].nouveauRang);
    EXPECT_TRUE(l[3].nouveauRang);
}

TEST(ClasserEquipes, ListeTrieeParValeurPuisNomEtOrdreDuTri)
{
    CompetitionEssai c(1, 2, 4);
    ecrireEquipes(c, 1, {fairPlay("Anvers", 1), fairPlay("Bruges", 3), fairPlay("Charleroi", 3),
                         fairPlay("Dinant", 5)});
    // The competition files must open before ClasserEquipes can read any team record.
    ASSERT_TRUE(ouvrir());

    OptionsTri o;
    o.theme = Theme::FairPlay;
    o.groupe = 1;
    // In the list layout the tie at 3 is broken by name (Bruges before Charleroi), unlike the
    // order TrierValeurs gives, and names come out in capitals.
    const TableTri liste = ClasserEquipes(o, DispositionTri::Liste);
    EXPECT_EQ(noms(liste), QStringList({"DINANT", "BRUGES", "CHARLEROI", "ANVERS"}));
    // The raw name is left-justified to 35 characters, which is why the other checks go through
    // noms().
    EXPECT_EQ(liste.lignes[0].nom, QStringLiteral("DINANT").leftJustified(35));
    EXPECT_EQ(liste.lignes[1].rang, 2);
    EXPECT_EQ(liste.lignes[2].rang, 2);
    EXPECT_EQ(liste.lignes[3].rang, 4);
    EXPECT_TRUE(liste.lignes[2].exAequo);
    // The total adds every value: 1+3+3+5 = 12.
    EXPECT_EQ(liste.total, 12);

    // In the order of the ordering procedure, ranks are the positions.
    const TableTri ordre = ClasserEquipes(o, DispositionTri::Ordre, false);
    EXPECT_EQ(noms(ordre), QStringList({"DINANT", "CHARLEROI", "BRUGES", "ANVERS"}));
    EXPECT_EQ(ordre.lignes[2].rang, 3);
    EXPECT_FALSE(ordre.lignes[2].exAequo);

    // Lowest first.
    o.ordreInverse = true;
    EXPECT_EQ(noms(ClasserEquipes(o)), QStringList({"ANVERS", "BRUGES", "CHARLEROI", "DINANT"}));
}

// Equal values go by name as the French collation orders them, letter case
// and accents aside, numbers as numbers.
TEST(ClasserEquipes, EgalitesParNomAccentsEtNombres)
{
    CompetitionEssai c(1, 1, 7);
    ecrireEquipes(c, 1, {fairPlay("Équipe 10", 3), fairPlay("equipe 9", 3), fairPlay("Zèbre", 3),
                         fairPlay("ÉQUIPE 2", 3), fairPlay("zebre", 3), fairPlay("Écureuils", 5),
                         fairPlay("Ecureuil", 3)});
    ASSERT_TRUE(ouvrir());
    OptionsTri o;
    o.theme = Theme::FairPlay;
    o.groupe = 1;
    // Écureuils (5) leads, then the 3s by collation: Ecureuil, Équipe 2, 9, 10 by number, and
    // Zebre before Zèbre. Accents stay in the capitalised names.
    EXPECT_EQ(noms(ClasserEquipes(o)),
              QStringList({"ÉCUREUILS", "ECUREUIL", "ÉQUIPE 2", "EQUIPE 9", "ÉQUIPE 10", "ZEBRE", "ZÈBRE"}));
    o.ordreInverse = true;
    // The vector overload returns one table per option. Reversed, Écureuils drops to last, but the
    // tied names keep the same order; ties are not reversed.
    const QVector<TableTri> deux = ClasserEquipes({o, o}, DispositionTri::Liste, true);
    for (const TableTri& t : deux)
        EXPECT_EQ(noms(t),
                  QStringList({"ECUREUIL", "ÉQUIPE 2", "EQUIPE 9", "ÉQUIPE 10", "ZEBRE", "ZÈBRE", "ÉCUREUILS"}));
}

TEST(ClasserEquipes, PorteeGroupeOuTournoiEtPhaseRestauree)
{
    CompetitionEssai c(1, 2, 2);
    LigneClassement a = equipe("Lyon", 1), b = equipe("Metz", 1), x = equipe("Caen", 2), y = equipe("Lens", 2);
    a.Gagnes = 1; x.Gagnes = 3; y.Gagnes = 2;
    ecrireEquipes(c, 1, {a, b});
    ecrireEquipes(c, 2, {x, y});
    ecrireMatchs(c, 3, {placement(3, "Lyon", "Lens")});
    ASSERT_TRUE(ouvrir());
    // Group 3 holds a placement match, so selecting it makes the current phase a final phase
    // before any ranking is made.
    GroupeCourant = 3;
    OuvrirGroupe(0);

    OptionsTri o;
    o.groupe = 1;
    // The expected orders follow the Gagnes values: Lyon 1 over Metz 0, and Caen 3 over Lens 2.
    EXPECT_EQ(noms(ClasserEquipes(o)), QStringList({"LYON", "METZ"}));
    o.groupe = 0;   // the current phase is a final phase: the last group is read
    EXPECT_EQ(noms(ClasserEquipes(o)), QStringList({"CAEN", "LENS"}));
    o.toutLeTournoi = true;
    const TableTri t = ClasserEquipes(o);
    // The whole tournament merges both groups by the same values, 3, 2, 1, 0, and each row keeps
    // the group its team came from.
    EXPECT_EQ(noms(t), QStringList({"CAEN", "LENS", "LYON", "METZ"}));
    EXPECT_EQ(t.lignes[0].groupe, 2);
    EXPECT_EQ(t.lignes[2].groupe, 1);

    // Ranking another group must leave the current group and its open file as they were before the
    // ranking.
    EXPECT_EQ(GroupeCourant, 3);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe03"));
}

TEST(ClasserEquipes, EquipeForfaitGeneralAbsenteDeToutClassement)
{
    CompetitionEssai c(1, 1, 3);
    ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Metz", 1), equipe("Nice", 1)});
    // Metz has "FG" as its own score against Nice, which marks Metz as withdrawn.
    ecrireMatchs(c, 1, {match("Lyon", "Metz", "2", "1"), match("Nice", "Metz", "", "FG"),
                        match("Lyon", "Nice", "0", "1")});
    ASSERT_TRUE(ouvrir());

    // For every theme from Victoires to Jonglerie, the withdrawn team is dropped, leaving two
    // rows.
    for (int theme = Theme::Victoires; theme <= Theme::Jonglerie; ++theme) {
        OptionsTri o;
        o.theme = theme;
        o.toutLeTournoi = true;
        const QStringList r = noms(ClasserEquipes(o));
        EXPECT_EQ(r.size(), 2) << theme;
        EXPECT_FALSE(r.contains("METZ")) << theme;
    }
    // The opponent's "FG" is no withdrawal.
    OptionsTri o;
    o.theme = Theme::ButsMarques;
    const TableTri t = ClasserEquipes(o);
    // Goals scored in group 1 without Metz: Lyon 2 (from 2-0) ahead of Nice 1.
    EXPECT_EQ(noms(t), QStringList({"LYON", "NICE"}));
    EXPECT_EQ(t.lignes[0].texteValeur, "2");
}

TEST(TotaliserButsEquipes, MemesTotauxQueLaRechercheParEquipe)
{
    CompetitionEssai c(1, 2, 3);
    ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Metz", 1), equipe("Nice", 1)});
    ecrireEquipes(c, 2, {equipe("Caen", 2), equipe("Lens", 2), equipe("Brest", 2)});
    ecrireMatchs(c, 1, {match("Lyon", "Metz", "2", "1"), match("Nice", "Lyon", "4", "3", "2", "2"),
                        match("metz ", "NICE", "F", "3"), match("Lyon", "Nice")});
    QVector<FicheMatch> groupe2 = {match("Caen", "Lens", "1", "1"), match("Brest", "Caen", "0", "FG"),
                                   match("Lens", "Brest", "30000", "2"), match("Lens", "Brest", "300", "0")};
    for (int i = 0; i < 33; ++i)   // enough goals to pass 32767
        groupe2 << match("Lens", "Brest", "999", "0");
    ecrireMatchs(c, 2, groupe2);
    ecrireMatchs(c, 3, {match("Lyon", "Lens", "5", "4", "0", "0"), match("Metz", "Brest", "2", "1")});
    ecrireMatchs(c, 4, {match("Lyon", "Metz", "", "FG")});
    ASSERT_TRUE(ouvrir());

    // INCONNUE has no record, yet its totals must still match what the per-team search gives.
    const QStringList equipes = {"LYON", "METZ", "NICE", "CAEN", "LENS", "BREST", "INCONNUE"};
    for (int mode = 0; mode <= 2; ++mode)
        for (bool nuls : {false, true})
            for (bool toutes : {false, true}) {
                const QVector<TotauxButs> t = TotaliserButsEquipes(equipes, mode, toutes, nuls);
                for (int i = 0; i < equipes.size(); ++i) {
                    QString nom = equipes[i];
                    // The per-team search leaves its totals in the globals CumulParticulier1 and
                    // CumulParticulier2, and a withdrawal shows as CumulParticulier1 == -1.
                    ResultatMatchParticulier(mode, nom, toutes, nuls ? 1 : 0, 1);
                    EXPECT_EQ(t[i].pour, CumulParticulier1) << qPrintable(nom) << mode << nuls << toutes;
                    EXPECT_EQ(t[i].contre, CumulParticulier2) << qPrintable(nom) << mode << nuls << toutes;
                    EXPECT_EQ(t[i].retire, CumulParticulier1 == -1) << qPrintable(nom);
                }
            }
    // Spot checks: Caen withdrew; Metz withdrew in a final phase only.
    const QVector<TotauxButs> groupes = TotaliserButsEquipes(equipes, 0, false, false);
    EXPECT_TRUE(groupes[3].retire);
    EXPECT_FALSE(groupes[1].retire);
    EXPECT_TRUE(TotaliserButsEquipes(equipes, 0, true, false)[1].retire);
    // Scores are 3-character texts; a total that would pass 32767 keeps
    // its value.
    EXPECT_EQ(groupes[4].pour, 1 + 300 + 300 + 32 * 999);
}

// Rankings made again and again over unchanged files give the same goals;
// a score, a team's name or a withdrawal changed since, by the program or
// by another, shows in the next ranking.
TEST(ClasserEquipes, ButsRelusApresDesClassementsInchanges)
{
    // Each case applies one change after three identical rankings and gives the ranking expected
    // just after it.
    struct Cas
    {
        const char* nom;
        std::function<void(const CompetitionEssai&)> changer;
        QStringList attendus;
    };
    const QList<Cas> cas = {
        {"score écrit par le programme",
         [](const CompetitionEssai&) {
             // Rewrites record 1 of phase 2 through the program's own file calls, giving Caen 7
             // goals.
             OuvrirPhase(2);
             Fichiers::Lire(NumeroFichier::Groupe, 1, TamponFicheMatch);
             TamponFicheMatch.ScoreFinalA = "7";
             Fichiers::Ecrire(NumeroFichier::Groupe, 1, TamponFicheMatch);
         },
         {"CAEN 7", "LYON 2", "LENS 1", "METZ 1"}},
        {"score écrit par un autre",
         [](const CompetitionEssai& c) { ecrireMatchs(c, 1, {match("Lyon", "Metz", "2", "5")}); },
         {"METZ 5", "LYON 2", "CAEN 1", "LENS 1"}},
        {"équipe renommée",
         [](const CompetitionEssai& c) { ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Nice", 1)}); },
         {"LYON 2", "CAEN 1", "LENS 1", "NICE 0"}},
        {"forfait général",
         [](const CompetitionEssai& c) { ecrireMatchs(c, 1, {match("Lyon", "Metz", "FG", "1")}); },
         {"CAEN 1", "LENS 1", "METZ 1"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CompetitionEssai c(1, 2, 2);
        ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Metz", 1)});
        ecrireEquipes(c, 2, {equipe("Caen", 2), equipe("Lens", 2)});
        ecrireMatchs(c, 1, {match("Lyon", "Metz", "2", "1")});
        ecrireMatchs(c, 2, {match("Caen", "Lens", "1", "1")});
        ASSERT_TRUE(ouvrir());
        OptionsTri o;
        o.theme = Theme::ButsMarques;
        o.toutLeTournoi = true;
        const auto classement = [&] {
            QStringList r;
            for (const LigneTri& l : ClasserEquipes(o).lignes)
                r << TexteUtile(l.nom) + ' ' + l.texteValeur;
            return r;
        };
        // Repeated rankings over unchanged files must agree before the change, and the next
        // ranking after it must show the change.
        for (int fois = 0; fois < 3; ++fois)
            ASSERT_EQ(classement(), QStringList({"LYON 2", "CAEN 1", "LENS 1", "METZ 1"}));
        k.changer(c);
        EXPECT_EQ(classement(), k.attendus);
        // Closes the competition before the next case builds a fresh one.
        FermerFichiersCompetition();
    }
}

// Several themes ranked from one reading of the teams and the matches give
// each theme's own ranking, whatever the scope, order and layout.
TEST(ClasserEquipes, PlusieursThemesDUneLecture)
{
    CompetitionEssai c(1, 2, 3);
    LigneClassement lyon = equipe("Lyon", 1), metz = equipe("Metz", 1), nice = equipe("Nice", 1);
    lyon.PtsFairPlay() = 3;
    metz.PtsFairPlay() = 3;
    nice.PtsFairPlay() = 1;
    lyon.Gagnes = 2;
    nice.Nuls = 1;
    ecrireEquipes(c, 1, {lyon, metz, nice});
    ecrireEquipes(c, 2, {equipe("Caen", 2), equipe("Lens", 2), equipe("Brest", 2)});
    ecrireMatchs(c, 1, {match("Lyon", "Metz", "2", "1"), match("Nice", "Lyon", "4", "3", "2", "2")});
    ecrireMatchs(c, 2, {match("Caen", "Lens", "1", "1"), match("Brest", "Caen", "0", "FG")});
    ecrireMatchs(c, 3, {match("Lyon", "Lens", "5", "4", "0", "0"), match("Metz", "Brest", "2", "1")});
    ASSERT_TRUE(ouvrir());

    // Flattens every row field and the total, so the comparisons cover ranks, ties, colours and
    // rank changes, not only the order.
    auto texte = [](const TableTri& t) {
        QStringList r;
        for (const LigneTri& l : t.lignes)
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(l.rang).arg(TexteUtile(l.nom)).arg(l.groupe).arg(l.texteValeur).arg(l.exAequo)
                     .arg(l.couleur).arg(l.nouveauRang);
        return r << QString::number(t.total);
    };
    for (const bool tournoi : {false, true})
        for (const int groupe : {0, 2})
            for (const bool finales : {false, true})
                for (const int mode : {0, 2})
                    for (const auto disposition : {DispositionTri::Liste, DispositionTri::Ordre}) {
                        QVector<OptionsTri> options;
                        for (int theme = Theme::Victoires; theme <= Theme::Jonglerie; ++theme)
                            for (const bool inverse : {false, true}) {
                                OptionsTri o;
                                o.theme = theme;
                                o.toutLeTournoi = tournoi;
                                o.groupe = groupe;
                                o.phasesFinales = finales;
                                o.modeScores = mode;
                                o.ordreInverse = inverse;
                                options << o;
                            }
                        // Ranking every option from one reading must give exactly what ranking
                        // each option alone gives.
                        const QVector<TableTri> tables = ClasserEquipes(options, disposition, true);
                        ASSERT_EQ(tables.size(), options.size());
                        for (int k = 0; k < options.size(); ++k)
                            EXPECT_EQ(texte(tables[k]), texte(ClasserEquipes(options[k], disposition, true)))
                                << "thème " << options[k].theme << " tournoi " << tournoi << " groupe " << groupe
                                << " finales " << finales << " mode " << mode;
                        // Both scopes from one reading: the scope asked is not looked at.
                        const ClassementsDeuxPortees deux =
                            ClasserEquipesGroupeEtTournoi(options, groupe, disposition, true);
                        ASSERT_EQ(deux.groupe.size(), options.size());
                        ASSERT_EQ(deux.tournoi.size(), options.size());
                        for (int k = 0; k < options.size(); ++k) {
                            OptionsTri o = options[k];
                            o.toutLeTournoi = false;
                            EXPECT_EQ(texte(deux.groupe[k]), texte(ClasserEquipes(o, disposition, true)))
                                << "thème " << o.theme << " groupe " << groupe << " finales " << finales;
                            o.toutLeTournoi = true;
                            EXPECT_EQ(texte(deux.tournoi[k]), texte(ClasserEquipes(o, disposition, true)))
                                << "thème " << o.theme << " finales " << finales;
                        }
                    }
    // No options give no tables.
    EXPECT_TRUE(ClasserEquipes(QVector<OptionsTri>{}, DispositionTri::Liste, true).isEmpty());
}

TEST(CompterResultats, PhasesFinalesJusquALaDerniereEtScoresRetenus)
{
    // Mode 1, two groups of two: semi-finals (phase 3), then the placement
    // matches (phase 4) whose last record is the final.
    CompetitionEssai c(1, 2, 2);
    ecrireEquipes(c, 1, {equipe("Lyon", 1), equipe("Metz", 1)});
    ecrireEquipes(c, 2, {equipe("Caen", 2), equipe("Lens", 2)});
    ecrireMatchs(c, 1, {match("Lyon", "Metz", "1", "0")});
    ecrireMatchs(c, 2, {match("Caen", "Lens", "2", "2")});
    ecrireMatchs(c, 3, {match("Lyon", "Lens", "4", "3", "1", "1"), match("Caen", "Metz")});
    ecrireMatchs(c, 4, {placement(3, "Lens", "Metz"), placement(1, "Lyon", "Caen", "0", "2")});
    ASSERT_TRUE(ouvrir());
    // The standings as the window computes them when it opens.
    for (int g = 1; g <= 2; ++g) {
        GroupeCourant = g;
        OuvrirGroupe(0);
        LigneClassement l;
        for (int t = 1; t <= 2; ++t) {
            Fichiers::Lire(NumeroFichier::Classe, t, l);
            const QString n = TexteUtile(l.NomEquipe);
            // Lyon gets one win, Metz one loss, and both group 2 teams one draw each, as the
            // window would compute them.
            l.Gagnes = (n == "Lyon") ? 1 : 0;
            l.Perdus = (n == "Metz") ? 1 : 0;
            l.Nuls = (g == 2) ? 1 : 0;
            Fichiers::Ecrire(NumeroFichier::Classe, t, l);
        }
    }
    // Group 1 is made current again before the rankings are made.
    GroupeCourant = 1;
    OuvrirGroupe(0);

    auto valeurs = [](int theme, int mode) {
        OptionsTri o;
        o.theme = theme;
        o.toutLeTournoi = true;
        o.phasesFinales = true;
        o.modeScores = mode;
        QMap<QString, QString> r;
        for (const LigneTri& l : ClasserEquipes(o).lignes)
            r[TexteUtile(l.nom)] = l.texteValeur;
        return r;
    };
    // The final (phase 4, the last phase of the mode) counts: Caen's win.
    EXPECT_EQ(valeurs(Theme::Victoires, 0)["CAEN"], "1");
    EXPECT_EQ(valeurs(Theme::Victoires, 0)["LYON"], "2");
    EXPECT_EQ(valeurs(Theme::Defaites, 0)["LYON"], "1");
    // Unplayed matches count for nobody.
    EXPECT_EQ(valeurs(Theme::Nuls, 0)["METZ"], "0");
    // A shoot-out: initial scores make it a draw, final plus initial a win.
    EXPECT_EQ(valeurs(Theme::Nuls, 1)["LYON"], "1");
    EXPECT_EQ(valeurs(Theme::Nuls, 1)["LENS"], "2");
    EXPECT_EQ(valeurs(Theme::Victoires, 2)["LYON"], "2");

    // Without the final phases only the team records count.
    OptionsTri o;
    o.toutLeTournoi = true;
    // The total of 1 comes from the team records written above only; final-phase results are not
    // added.
    EXPECT_EQ(ClasserEquipes(o).total, 1);
}

TEST(ClasserEquipes, TotalAuDelaDe32767)
{
    CompetitionEssai c(1, 1, 3);
    LigneClassement a = equipe("Lyon", 1), b = equipe("Metz", 1), d = equipe("Nice", 1);
    // Values past 32767 are stored and summed whole: 30000+25000+100000 = 155000.
    a.Jonglerie() = 30000;
    b.Jonglerie() = 25000;
    d.Jonglerie() = 100000;
    ecrireEquipes(c, 1, {a, b, d});
    ASSERT_TRUE(ouvrir());
    OptionsTri o;
    o.theme = Theme::Jonglerie;
    const TableTri t = ClasserEquipes(o);
    EXPECT_EQ(t.total, 155000);
    EXPECT_EQ(t.lignes[0].texteValeur, "100000");
}

TEST(ClasserEquipes, PorteeSansEquipe)
{
    CompetitionEssai c(1, 1, 0);
    ASSERT_TRUE(ouvrir());
    // A scope with no team gives no rows and a total of 0.
    const TableTri t = ClasserEquipes(OptionsTri{});
    EXPECT_TRUE(t.lignes.isEmpty());
    EXPECT_EQ(t.total, 0);
}

TEST(NomsThemes, OrdreEtSensParDefaut)
{
    // Theme numbers start at 1, so a theme's name sits at index theme − 1.
    ASSERT_EQ(NomsThemes().size(), 11);
    EXPECT_EQ(NomsThemes()[Theme::ButsEncaisses - 1], "Buts Encaissés");
    EXPECT_EQ(NomsThemes()[Theme::MeilleuresEquipes - 1], "Meilleures équipes");
    QVector<int> inverses;
    for (int t = 1; t <= 11; ++t)
        if (OrdreInverseParDefaut(t))
            inverses << t - 1;
    // Themes whose default order is lowest first, as zero-based indices, that is themes 3, 5, 6, 7
    // and 8.
    EXPECT_EQ(inverses, QVector<int>({2, 4, 5, 6, 7}));
}
