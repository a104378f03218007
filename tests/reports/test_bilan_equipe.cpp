// The figures of the team report, computed without a window from the files
// of a competition as they stand after play.

#include "reports/EssaisBilan.h"

#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/BilanEquipe.h"
#include "engine/Phases.h"
#include "engine/TableauClassement.h"
#include "engine/TrisDivers.h"

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

using namespace essais;

namespace {

class BilanEquipeTest : public ::testing::Test
{
protected:
    CompetitionBilan b;

    // Each call reopens the competition on group 1, so every computation starts with phase 1
    // current. The group argument is the team's own group.
    BilanEquipe bilanDe(const QString& nom, int groupe, OptionsBilan o = {})
    {
        EXPECT_TRUE(b.ouvrirSur(1));
        return CalculerBilan(nom, groupe, o);
    }
};

} // namespace

TEST_F(BilanEquipeTest, ResultatsCartesEtClassementDUneEquipe)
{
    b.premierePhaseFinale();
    b.placements();
    // A lower-case name is found, and the result carries it in upper case.
    const BilanEquipe r = bilanDe("anvers", 1);
    EXPECT_EQ(r.nom, "ANVERS");
    EXPECT_FALSE(r.forfaitGeneral);
    EXPECT_EQ(r.phasesFinales, 2);
    // The top-level counts are separate from the per-phase ones: adding the two final-phase wins
    // to them would give 4 wins, not 2.
    EXPECT_EQ((std::array{r.gagnes, r.nuls, r.perdus, r.butsPour, r.butsContre}), (std::array{2, 1, 0, 5, 2}));
    ASSERT_EQ(r.phases.size(), 2);
    // The first final phase is a 2-0 win with no penalties.
    EXPECT_EQ((std::array{r.phases[0].gagnes, r.phases[0].butsPour, r.phases[0].butsContre}), (std::array{1, 2, 0}));
    EXPECT_FALSE(r.phases[0].tirsAuBut);
    // The final won 4-3 on penalties after 1-1.
    EXPECT_EQ((std::array{r.phases[1].gagnes, r.phases[1].butsPour, r.phases[1].butsContre}), (std::array{1, 4, 3}));
    EXPECT_TRUE(r.phases[1].tirsAuBut);
    EXPECT_EQ(r.phases[1].scoreTirs, 1);

    // No red card while others have some; nobody has a white card; the
    // marks of a shared rank are independent in the group and overall.
    const auto& k = r.rubriques;
    // Each rubric has a value and a text. Having no red card while other teams have some ranks the
    // team first.
    EXPECT_EQ(k[RubriqueBilan::CartonsRouges].valeur, "0");
    EXPECT_EQ(k[RubriqueBilan::CartonsRouges].texte, "Aucun carton rouge reçu." + CRLF + "Donc 1er (Groupe et tournoi)");
    EXPECT_EQ(k[RubriqueBilan::CartonsJaunes].valeur, "3");
    EXPECT_EQ(k[RubriqueBilan::CartonsJaunes].texte,
              "3ème du groupe  (Ex-aequo)" + CRLF + "10ème du tournoi  (Ex-aequo)");
    // White cards are not used by any team, so that rubric is empty and marked as not used.
    EXPECT_EQ(k[RubriqueBilan::CartonsBlancs].valeur, "");
    EXPECT_EQ(k[RubriqueBilan::CartonsBlancs].texte, "Rubrique non servie.");
    EXPECT_EQ(k[RubriqueBilan::FairPlay].texte, "2ème du groupe  (Ex-aequo)" + CRLF + "3ème du tournoi  (Ex-aequo)");
    EXPECT_EQ(k[RubriqueBilan::MeilleureEquipe].texte, "1er du groupe" + CRLF + "1er du tournoi  (Ex-aequo)");

    // The group line and the competition line are separated by a blank line (CRLF twice).
    EXPECT_EQ(r.classement, "1er de son groupe  (Phase préliminaire)" + CRLF + CRLF + "1er de la compétition ");
    // The phase current before is current again.
    EXPECT_EQ(GroupeCourant, 1);
    // Computing the report restores phase 1 as current.
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe01"));
}

TEST_F(BilanEquipeTest, ChallengeSansPointEtEquipeSansMatchDePhaseFinale)
{
    b.premierePhaseFinale();
    b.placements();
    const BilanEquipe r = bilanDe("Dijon", 1);
    // A team with no fair-play points gets "0" and is placed last in both scopes.
    EXPECT_EQ(r.rubriques[RubriqueBilan::FairPlay].valeur, "0");
    EXPECT_EQ(r.rubriques[RubriqueBilan::FairPlay].texte,
              "Aucun point reçu pour ce challenge.  Donc dernier (Groupe et tournoi)");
    // Dijon drew 1-1 in the first final phase and lost its placement match.
    EXPECT_EQ(r.phases[0].nuls, 1);
    EXPECT_EQ(r.phases[1].perdus, 1);
    // Dijon is 4th of its group and 8th of the competition.
    EXPECT_EQ(r.classement, "4ème de son groupe  (Phase préliminaire)" + CRLF + CRLF + "8ème de la compétition ");
}

TEST_F(BilanEquipeTest, LesModesDeScoresSurLesPhasesFinales)
{
    b.premierePhaseFinale();
    b.placements();
    struct Cas
    {
        int mode;
        bool nuls;
        std::array<qint32, 5> phase1, phase2;   // won, drawn, lost, for, against
    };
    const Cas cas[] = {
        {0, false, {1, 0, 0, 2, 0}, {1, 0, 0, 4, 3}},
        // Initial scores where there are: the final is a 1-1 draw.
        {1, false, {1, 0, 0, 2, 0}, {0, 1, 0, 1, 1}},
        // Draws only: every match a draw at A's initial score (0 without one).
        {1, true, {0, 1, 0, 0, 0}, {0, 1, 0, 1, 1}},
        // Final plus initial scores.
        {2, false, {1, 0, 0, 2, 0}, {1, 0, 0, 5, 4}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.nuls ? " nuls" : ""));
        OptionsBilan o;
        o.modeScores = c.mode;
        o.nulsSeulement = c.nuls;
        const BilanEquipe r = bilanDe("Anvers", 1, o);
        const auto chiffres = [](const ResultatsPhase& p) {
            return std::array{p.gagnes, p.nuls, p.perdus, p.butsPour, p.butsContre};
        };
        EXPECT_EQ(chiffres(r.phases[0]), c.phase1);
        EXPECT_EQ(chiffres(r.phases[1]), c.phase2);
        // The penalties flag stays set in every mode, even when the final counts as a draw.
        EXPECT_TRUE(r.phases[1].tirsAuBut);
    }
}

TEST_F(BilanEquipeTest, MatchsNonJouesDeLaPhaseFinale)
{
    b.premierePhaseFinale();
    struct Cas
    {
        FicheMatch finale, troisieme, cinquieme, septieme;
        QString competition;
    };
    // In the first case the final is played and the other three placement matches are not, so
    // Anvers has a current rank of 1st. In the second case only the final is missing, so no
    // current rank is given.
    const Cas cas[] = {
        {placement(1, "Anvers", "Lens", "2", "0"), placement(3, "Caen", "Lyon"), placement(5, "Bruges", "Metz"),
         placement(7, "Dijon", "Nice"),
         "Le Classement est partiel ou incomplet car 3 matchs n'ont pas été joués dans la phase finale." + CRLF + CRLF
             + "Classement actuel  : 1er"},
        {placement(1, "Anvers", "Lens"), placement(3, "Caen", "Lyon", "1", "0"), placement(5, "Bruges", "Metz", "1", "0"),
         placement(7, "Dijon", "Nice", "1", "0"),
         "Le Classement est partiel ou incomplet car 1 match reste à jouer dans la phase finale." + CRLF + CRLF
             + "Classement actuel non disponible."},
    };
    for (const Cas& c : cas) {
        // The four placement matches are rewritten for each case.
        b.placements(c.finale, c.troisieme, c.cinquieme, c.septieme);
        const BilanEquipe r = bilanDe("Anvers", 1);
        EXPECT_EQ(r.classement, "1er de son groupe  (Phase préliminaire)" + CRLF + CRLF + c.competition);
    }
}

TEST_F(BilanEquipeTest, SansPhaseFinaleNiClassementDeLaCompetition)
{
    // Without final phases, the report shows no phase rows and no competition ranking.
    const BilanEquipe r = bilanDe("Caen", 1);
    EXPECT_EQ(r.phasesFinales, 0);
    EXPECT_TRUE(r.phases.isEmpty());
    EXPECT_EQ(r.classement, "2ème de son groupe  (Phase préliminaire)" + CRLF + CRLF
                                + "Classement de la compétition non disponible");
}

TEST_F(BilanEquipeTest, ForfaitGeneralEtAdversaireForfait)
{
    // Dijon withdrew ("FG" on its side of a group match); Nice met it in
    // the first final phase: that match counts for nothing.
    b.groupe1[1] = match("Caen", "Dijon", "3", "FG");
    ecrireMatchs(b.c, 1, b.groupe1);
    // Phase 4 holds Dijon against Nice with "FG" on Dijon's side and an empty score for Nice.
    ecrireMatchs(b.c, 4, {match("Anvers", "Metz", "2", "0"), match("Dijon", "Nice", "FG", "")});
    const BilanEquipe dijon = bilanDe("Dijon", 1);
    EXPECT_TRUE(dijon.forfaitGeneral);
    EXPECT_FALSE(dijon.classement.isEmpty());
    // For a withdrawn team every rubric text is empty, but the ranking text is still filled in.
    for (const LigneRubrique& l : dijon.rubriques)
        EXPECT_TRUE(l.texte.isEmpty());
    const BilanEquipe nice = bilanDe("Nice", 2);
    EXPECT_FALSE(nice.forfaitGeneral);
    // Nice's match against the withdrawn team does not count as played.
    EXPECT_FALSE(nice.phases[0].joue());
}

TEST_F(BilanEquipeTest, LeRapportNeChangeQueLesFichiersDesEquipes)
{
    b.premierePhaseFinale();
    b.placements();
    // Opening on group 2 shows that the report restores phase 2, not phase 1.
    ASSERT_TRUE(b.ouvrirSur(2));
    QStringList fichiers;
    for (int p = 1; p <= 5; ++p)
        fichiers << "Groupe" + nn(p);
    QList<QByteArray> avant;
    for (const QString& f : fichiers)
        avant << b.c.lire(f);
    // CalculerBilan is called directly, because bilanDe would reopen group 1 first.
    CalculerBilan("Anvers", 1, {});
    for (int i = 0; i < fichiers.size(); ++i)
        EXPECT_EQ(b.c.lire(fichiers[i]), avant[i]) << fichiers[i].toStdString();
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Classe), CheminDansCompetition("CLASSE02"));
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe02"));
}

// The place in the group, the records and the ranks of every team are
// those the standings table and each scope's own rankings give: a name in
// two groups, one in lower case, a team without a match, a team that
// withdrew and ties of cards.
TEST_F(BilanEquipeTest, PlacesEnregistrementsEtRangsDuClassementEtDesTris)
{
    b.premierePhaseFinale();
    b.placements();
    // Group 3 gets card counts. "metz" is spelled differently from group 2's Metz, and Vannes has
    // no cards.
    ecrireEquipes(b.c, 3, {equipeAvecCartes("Rennes", 3, {1, 3, 12, 5}), equipeAvecCartes("Sedan", 3, {0, 1, 15, 0}),
                           equipeAvecCartes("metz", 3, {1, 2, 0, 0}), equipeAvecCartes("Vannes", 3, {})});
    // "metz " with a trailing blank and "METZ" must both refer to group 3's team.
    ecrireMatchs(b.c, 3, {match("Rennes", "Sedan", "1", "0"), match("metz ", "Vannes", "FG", ""),
                          match("Rennes", "METZ", "0", "0"), match("Sedan", "Vannes", "1", "1")});
    ASSERT_TRUE(b.ouvrirSur(1));
    // Names are compared after TexteUtile and conversion to upper case.
    const auto cle = [](const QString& nom) { return TexteUtile(nom).toUpper(); };
    const QStringList noms = {"anvers", "Bruges", "Caen", "Dijon", "Lens", "Lyon", "Metz", "Nice",
                              "Rennes", "Sedan", "metz", "Vannes", "Inconnue"};
    const int groupes[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2};
    for (int k = 0; k < noms.size(); ++k) {
        const QString nom = cle(noms[k]);
        const BilanEquipe r = CalculerBilan(noms[k], groupes[k], {});

        // 0 means the team is not in the standings, -1 means it is there with empty points,
        // otherwise its place.
        int place = 0;
        for (const LigneTableau& l : ClassementDesGroupes(ModeAffichage::Normal).lignes)
            if (cle(l[ColClassement::Equipe]) == nom) {
                place = l[ColClassement::Points].isEmpty() ? -1 : l[ColClassement::Place].toInt();
                break;
            }
        // Only the part before the blank line, the group placing, is compared.
        EXPECT_EQ(r.classement.section(CRLF + CRLF, 0, 0), TexteClassement(place, 0, 0).section(CRLF + CRLF, 0, 0))
            << noms[k].toStdString();

        QVector<LigneClassement> enregistrements;
        for (int g = 1; g <= 3; ++g) {
            // Opens group g for as long as that group's teams are being read.
            const PhaseOuverte ouverte(g);
            for (const LigneClassement& l : LireEquipesGroupe(NbEquipesGroupe))
                if (cle(l.NomEquipe) == nom)
                    enregistrements << l;
        }
        // A team is found or withdrawn exactly when some group has a record for it.
        EXPECT_EQ(r.equipeTrouvee || r.forfaitGeneral, !enregistrements.isEmpty()) << noms[k].toStdString();
        if (r.equipeTrouvee) {
            // The counts are compared with the first matching record only.
            EXPECT_EQ((std::array{r.gagnes, r.nuls, r.perdus}),
                      (std::array<qint32, 3>{enregistrements[0].Gagnes, enregistrements[0].Nuls,
                                             enregistrements[0].Perdus}))
                << noms[k].toStdString();
        }

        const RangsRubriques rangs = RangsDesRubriques(noms[k], groupes[k]);
        // The themes are indexed by rubric, so their order must follow RubriqueBilan.
        const int themes[] = {Theme::CartonsRouges, Theme::CartonsJaunes, Theme::CartonsBlancs, Theme::FairPlay,
                              Theme::MeilleuresEquipes};
        for (int rubrique = 0; rubrique < RubriqueBilan::Nombre; ++rubrique)
            for (int portee = 0; portee < 2; ++portee) {
                OptionsTri o;
                o.theme = themes[rubrique];
                o.toutLeTournoi = portee == 1;
                o.groupe = groupes[k];
                o.ordreInverse = OrdreInverseParDefaut(o.theme);
                const TableTri t = ClasserEquipes(o);
                RangRubrique attendu;
                // A rubric counts as used when any team has a value above zero.
                attendu.servi = std::any_of(t.lignes.begin(), t.lignes.end(),
                                            [](const LigneTri& l) { return l.texteValeur.toDouble() > 0; });
                // When the rubric is not used, the expected rank keeps its default values.
                for (const LigneTri& l : t.lignes)
                    if (attendu.servi && cle(l.nom) == nom) {
                        attendu.rang = l.rang;
                        attendu.exAequo = l.exAequo;
                        break;
                    }
                const RangRubrique& vu = rangs[rubrique][portee];
                EXPECT_EQ((std::tuple{vu.servi, vu.rang, vu.exAequo}),
                          (std::tuple{attendu.servi, attendu.rang, attendu.exAequo}))
                    << noms[k].toStdString() << " rubrique " << rubrique << " portée " << portee;
            }
    }
}

// ---- By levels (mode 3) ------------------------------------------------------------------------

namespace {

// Mode 3, three groups of four: two levels (phases 4 and 5), each of three
// phases of three matches. Anvers plays level 1: a win, a draw decided on
// penalties, then the match for first place.
class BilanNiveaux : public ::testing::Test
{
protected:
    CompetitionBilan b{3};

    // The first-place match defaults to Anvers beating Lens 2-1; a test can pass another one.
    void niveau1(const FicheMatch& premiere = placement(1, "Anvers", "Lens", "2", "1"))
    {
        // Nine matches in phase 4 form three phases of three. Rennes-Lyon and the fifth-place
        // match Bruges-Lyon are not played.
        ecrireMatchs(b.c, 4, {match("Anvers", "Rennes", "3", "0"), match("Lens", "Caen", "1", "0"),
                              match("Bruges", "Lyon", "2", "2"),
                              match("Lens", "Bruges", "1", "0"), match("Anvers", "Caen", "5", "4", "1", "1"),
                              match("Rennes", "Lyon"),
                              premiere, placement(3, "Caen", "Rennes", "1", "0"), placement(5, "Bruges", "Lyon")});
    }
};

} // namespace

TEST_F(BilanNiveaux, LesTroisPhasesDuNiveau)
{
    niveau1();
    ASSERT_TRUE(b.ouvrirSur(1));
    const BilanEquipe r = CalculerBilan("Anvers", 1, {});
    EXPECT_TRUE(r.parNiveaux);
    EXPECT_EQ(r.niveau, 1);
    ASSERT_EQ(r.phases.size(), 3);
    // Level phase 1 is a 3-0 win; phase 2 is 5-4 on penalties after 1-1.
    EXPECT_EQ((std::array{r.phases[0].gagnes, r.phases[0].butsPour, r.phases[0].butsContre}), (std::array{1, 3, 0}));
    EXPECT_EQ((std::array{r.phases[1].gagnes, r.phases[1].butsPour, r.phases[1].butsContre}), (std::array{1, 5, 4}));
    EXPECT_TRUE(r.phases[1].tirsAuBut);
    EXPECT_EQ(r.phases[1].scoreTirs, 1);
    // The first-place match was won without penalties.
    EXPECT_FALSE(r.phases[2].tirsAuBut);
    // The match for fifth place is not played, below the team's row: not counted.
    EXPECT_EQ(r.classement, "1er de son groupe (Phase préliminaire)" + CRLF + "1er de son niveau (niveau n° 1)" + CRLF
                                + "et 1er du tournoi");
    EXPECT_EQ(GroupeCourant, 1);
}

TEST_F(BilanNiveaux, PlaceNonJoueeAuDessusDeLEquipe)
{
    niveau1();
    ASSERT_TRUE(b.ouvrirSur(1));
    const BilanEquipe r = CalculerBilan("Bruges", 1, {});
    // Bruges is in the unplayed fifth-place match, so its level rank is unavailable.
    EXPECT_EQ(r.classement, "3ème de son groupe (Phase préliminaire)" + CRLF
                                + "Classement du niveau non disponible, tous les matchs du niveau 1 n'ont pas été joués.");
    const BilanEquipe c = CalculerBilan("Caen", 1, {});
    // Caen's third-place match is played, which gives it 3rd place in the level.
    EXPECT_EQ(c.classement, "2ème de son groupe (Phase préliminaire)" + CRLF + "3ème de son niveau (niveau n° 1)" + CRLF
                                + "et 3ème du tournoi");
}

TEST_F(BilanNiveaux, EquipeDansAucunNiveau)
{
    // The levels are not built yet: the team is in none, its rows stay
    // empty, and the text says so instead of reading the last group.
    ASSERT_TRUE(b.ouvrirSur(1));
    const BilanEquipe r = CalculerBilan("Anvers", 1, {});
    EXPECT_EQ(r.niveau, 0);
    // Every phase row stays empty, and none shows penalties.
    for (const ResultatsPhase& p : r.phases) {
        EXPECT_FALSE(p.joue());
        EXPECT_FALSE(p.tirsAuBut);
    }
    EXPECT_EQ(r.classement, "1er de son groupe (Phase préliminaire)" + CRLF
                                + "Niveau non encore déterminé : l'équipe ne figure dans aucun niveau.");
}
