// Return legs: appended, realigned, switched on and off for the groups, and
// rebuilt for the cup rounds.

#include "Essais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/MatchsRetour.h"
#include "engine/ToursCoupe.h"

#include <gtest/gtest.h>

namespace {

// Six first legs of a group of four with number, time, referee, date, origins and group filled in,
// so the test can see which fields a return leg swaps, copies or leaves blank; match 3 carries a
// shoot-out flag.
const QVector<FicheMatch> PremiersMatchs = [] {
    QVector<FicheMatch> m = {fiche("A", "B", "2", "1"), fiche("C", "D"), fiche("A", "C", "1", "1", "1", "1", "P"),
                             fiche("D", "B"), fiche("D", "A"), fiche("B", "C")};
    for (int i = 0; i < m.size(); ++i) {
        m[i].NumeroMatch() = static_cast<qint16>(i + 1);
        m[i].Horaire = "15:00";
        m[i].Arbitre = "Arbitre";
        m[i].DateMatch() = "12/05/2007";
        m[i].OrigineA = "Origine " + m[i].EquipeA;
        m[i].OrigineB = "Origine " + m[i].EquipeB;
        m[i].Groupe = 1;
    }
    return m;
}();

QString equipes(const FicheMatch& f)
{
    return TexteUtile(f.EquipeA) + "-" + TexteUtile(f.EquipeB);
}

} // namespace

TEST(MatchsRetour, AjoutEtRealignement)
{
    CompetitionEssai c(1, 1, 4);
    ecrireMatchs(c, 1, PremiersMatchs);
    ASSERT_TRUE(OuvrirCompetition());
    // Six return legs are appended after the six first legs, record 7 mirroring record 1, and so
    // on.
    CreerMatchsRetour(6);

    ASSERT_EQ(nombreMatchs(c, 1), 12);
    FicheMatch r = lireMatch(c, 1, 7);
    EXPECT_EQ(equipes(r), "B-A");
    EXPECT_EQ(TexteUtile(r.OrigineA), "Origine B");
    EXPECT_EQ(TexteUtile(r.OrigineB), "Origine A");
    EXPECT_EQ(r.NumeroMatch(), 7);
    // The group field, referee and date come out as 0 and blanks rather than the first leg's
    // values.
    EXPECT_EQ(r.Groupe, 0);
    EXPECT_TRUE(TexteUtile(r.Arbitre).isEmpty());
    EXPECT_TRUE(TexteUtile(r.DateMatch()).isEmpty());
    // No time, score or shoot-out flag: blanks on disk.
    const QByteArray o = c.lire("Groupe01").mid(6 * 619, 619);
    // Record 7 starts after six 619-byte records, hence the offset 6 × 619.
    EXPECT_EQ(o.mid(70, 12), QByteArray(12, ' '));
    EXPECT_EQ(o.mid(84, 9), QByteArray(9, ' '));
    // Record 9 mirrors match 3 (A-C) without its shoot-out flag.
    EXPECT_EQ(equipes(lireMatch(c, 1, 9)), "C-A");
    EXPECT_TRUE(TexteUtile(lireMatch(c, 1, 9).TirsAuBut).isEmpty());
    EXPECT_EQ(equipes(lireMatch(c, 1, 12)), "C-B");

    // Scores typed into the return legs, then the first legs' teams changed:
    // the names follow crosswise, the scores stay.
    for (int m = 7; m <= 12; ++m) {
        Fichiers::Lire(NumeroFichier::Groupe, m, TamponFicheMatch);
        // Each return leg gets its own record number as score, so a score landing in the wrong
        // record would show.
        TamponFicheMatch.ScoreFinalA = QString::number(m);
        TamponFicheMatch.ScoreFinalB = "0";
        TamponFicheMatch.Horaire = "18:30";
        Fichiers::Ecrire(NumeroFichier::Groupe, m, TamponFicheMatch);
    }
    Fichiers::Lire(NumeroFichier::Groupe, 1, TamponFicheMatch);
    TamponFicheMatch.EquipeA = "Z";
    Fichiers::Ecrire(NumeroFichier::Groupe, 1, TamponFicheMatch);
    // With return legs already there, a second run realigns them rather than appending: still 12
    // records, names taken crosswise from the renamed first leg, typed scores and times kept.
    CreerMatchsRetour(6);

    ASSERT_EQ(nombreMatchs(c, 1), 12);
    r = lireMatch(c, 1, 7);
    EXPECT_EQ(equipes(r), "B-Z");
    EXPECT_EQ(TexteUtile(r.ScoreFinalA), "7");
    EXPECT_EQ(TexteUtile(r.Horaire), "18:30");
    EXPECT_EQ(r.NumeroMatch(), 7);
    EXPECT_EQ(TexteUtile(lireMatch(c, 1, 12).ScoreFinalA), "12");
    // The first legs keep theirs.
    EXPECT_EQ(TexteUtile(lireMatch(c, 1, 1).ScoreFinalA), "2");
    EXPECT_EQ(TexteUtile(lireMatch(c, 1, 3).ScoreInitialB), "1");

    // With 0 the file keeps its 12 records: nothing appended or removed.
    CreerMatchsRetour(0);
    EXPECT_EQ(nombreMatchs(c, 1), 12);
}

TEST(MatchsRetour, PasserEnAllerRetourEtRevenir)
{
    CompetitionEssai c(1, 2, 4);
    ecrireMatchs(c, 1, PremiersMatchs);
    ecrireMatchs(c, 2, PremiersMatchs);
    ASSERT_TRUE(OuvrirCompetition());
    GroupeCourant = 2;
    OuvrirGroupe(0);
    // Cleared so that the test sees the switch set it.
    ParametresModifies = false;

    PasserEnAllerRetour(1);
    EXPECT_EQ(c.lire("Groupe01").size(), 12 * 619);
    EXPECT_EQ(c.lire("Groupe02").size(), 12 * 619);
    EXPECT_EQ(equipes(lireMatch(c, 2, 8)), "D-C");
    EXPECT_TRUE(ParametresModifies);
    EXPECT_EQ(lireEnregistrement<Parametres>(c, "Para.XKV", 1).entier(Parametres::AllerRetour), 1);
    // The group open before the switch is open again, its file path with it.
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe02"));

    PasserEnAllerRetour(0);
    // Switching back cuts both files to the first legs, byte for byte as written.
    EXPECT_EQ(c.lire("Groupe01"), encoder(PremiersMatchs));
    EXPECT_EQ(c.lire("Groupe02"), encoder(PremiersMatchs));
    EXPECT_EQ(lireEnregistrement<Parametres>(c, "Para.XKV", 1).entier(Parametres::AllerRetour), 0);
    EXPECT_FALSE(QFile::exists(c.fichier("TEMPO")));

    // Nothing to change: nothing written.
    ParametresModifies = false;
    const QByteArray para = c.lire("Para.XKV");
    // A change in the parameters held in memory, which would reach Para.XKV if the parameters were
    // written.
    TamponParametres.fixerEntier(Parametres::PasHoraire, 30);
    // The option is already 0, so this call writes nothing and leaves the flag down.
    PasserEnAllerRetour(0);
    EXPECT_FALSE(ParametresModifies);
    EXPECT_EQ(c.lire("Para.XKV"), para);
    EXPECT_EQ(c.lire("Groupe01"), encoder(PremiersMatchs));
}

TEST(MatchsRetour, NumerosDesMatchsRetourDeChaqueGroupe)
{
    CompetitionEssai c(1, 3, 4);
    for (int g = 1; g <= 3; ++g) {
        QVector<FicheMatch> m = PremiersMatchs;
        for (int i = 0; i < 6; ++i)
            m[i].NumeroMatch() = static_cast<qint16>(g + 3 * i);
        ecrireMatchs(c, g, m);
    }
    ASSERT_TRUE(OuvrirCompetition());
    PasserEnAllerRetour(1);
    for (int g = 1; g <= 3; ++g)
        for (int i = 7; i <= 12; ++i)
            EXPECT_EQ(lireMatch(c, g, i).NumeroMatch(), i) << g;
}

TEST(MatchsRetour, ToursDeCoupe)
{
    // A cup of 8 teams: semi-finals (phase 3), third place (4), final (5).
    CompetitionEssai c(6, 2, 4);
    ecrireMatchs(c, 3, {fiche("V1", "V2", "1", "0"), fiche("V3", "V4", "2", "0")});
    ecrireMatchs(c, 4, {fiche("P1", "P2")});
    ecrireMatchs(c, 5, {fiche("F1", "F2")});
    ASSERT_TRUE(OuvrirCompetition());
    NommerToursCoupe();
    ASSERT_EQ(NbToursCoupe, 3);
    // Offset 4 governs the semi-finals (phase 3 here), 5 the third-place match and 6 the final, as
    // the record counts below show.
    TamponParametres.fixerEntier(Parametres::AllerRetourTour + 4, 1);
    TamponParametres.fixerEntier(Parametres::AllerRetourTour + 5, 0);
    TamponParametres.fixerEntier(Parametres::AllerRetourTour + 6, 1);

    RefaireMatchsRetourPhases();
    EXPECT_EQ(nombreMatchs(c, 3), 4);
    EXPECT_EQ(nombreMatchs(c, 4), 1);
    EXPECT_EQ(nombreMatchs(c, 5), 2);
    // Record 4 of phase 3 mirrors record 2 (V3-V4).
    EXPECT_EQ(equipes(lireMatch(c, 3, 4)), "V4-V3");
    EXPECT_EQ(GroupeCourant, 5);

    // Results typed into a return leg are dropped by the next run.
    Fichiers::Lire(NumeroFichier::Groupe, 2, TamponFicheMatch);
    // The run left phase 5 open, so this score goes into record 2 of the final, its return leg.
    TamponFicheMatch.ScoreFinalA = "4";
    Fichiers::Ecrire(NumeroFichier::Groupe, 2, TamponFicheMatch);
    const QByteArray demi = c.lire("Groupe03");
    RefaireMatchsRetourPhases();
    EXPECT_EQ(c.lire("Groupe03"), demi);
    EXPECT_EQ(nombreMatchs(c, 5), 2);
    // The final's return leg is remade, so the typed score is gone while the semi-finals come out
    // byte for byte the same.
    EXPECT_TRUE(TexteUtile(lireMatch(c, 5, 2).ScoreFinalA).isEmpty());

    // A round whose option is off loses its return legs.
    TamponParametres.fixerEntier(Parametres::AllerRetourTour + 4, 0);
    // With the semi-finals' option off, phase 3 is cut back to its two first legs, their scores
    // kept.
    RefaireMatchsRetourPhases();
    EXPECT_EQ(nombreMatchs(c, 3), 2);
    EXPECT_EQ(TexteUtile(lireMatch(c, 3, 1).ScoreFinalA), "1");
}
