// A window's save finds each match and player it read by what it is, on the
// disk as another window left it: a match by its teams (a final phase's by
// its number), a player by his name; a result goes whole.

#include "engine/Essais.h"

#include "core/DonneesModifiees.h"
#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Equipes.h"
#include "core/JoueursFusionnes.h"
#include "core/MatchsRetrouves.h"
#include "core/Textes.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

FicheMatch Match(const char* a, const char* b, int numero = 0, const char* arbitre = "")
{
    FicheMatch f;
    f.EquipeA = QString::fromUtf8(a);
    f.EquipeB = QString::fromUtf8(b);
    f.NumeroMatch() = static_cast<qint16>(numero);
    f.Arbitre = QString::fromUtf8(arbitre);
    return f;
}

QByteArray Phase(const QVector<FicheMatch>& matchs)
{
    return encoder(matchs);
}

FicheMatch Enregistrement(const QByteArray& phase, int k)
{
    FicheMatch f;
    DecoderEnregistrement(f, phase.mid((k - 1) * FicheMatch::Longueur, FicheMatch::Longueur));
    return f;
}

QString Score(const FicheMatch& f)
{
    return TexteUtile(f.ScoreFinalA) + u'-' + TexteUtile(f.ScoreFinalB) + u'/' + TexteUtile(f.ScoreInitialA) + u'-'
           + TexteUtile(f.ScoreInitialB) + TexteUtile(f.TirsAuBut);
}

} // namespace

// The result of a match is one value to the merge: scores, initial scores
// and the shoot-out mark go whole from the window that saves last; the
// other fields merge one by one.
TEST(MatchsRetrouves, LeResultatDUnMatchVaEntierAuDisque)
{
    // The bytes of the result, where the file keeps them.
    FicheMatch r = Match("A", "B");
    r.ScoreFinalA = QStringLiteral("1");
    r.ScoreFinalB = QStringLiteral("2");
    r.ScoreInitialA = QStringLiteral("3");
    r.ScoreInitialB = QStringLiteral("4");
    r.TirsAuBut = QStringLiteral("P");
    const QByteArray o = EncoderEnregistrement(r);
    EXPECT_EQ(o.mid(70, 12), QByteArray("1  2  3  4  "));
    EXPECT_EQ(o.at(84), 'P');

    struct Cas
    {
        const char* nom;
        const char *lu[4], *fenetre[4], *disque[4];
        const char* attendu;
    };
    const Cas cas[] = {
        // The first score typed over 0-1 here, 8-9 saved elsewhere: 7-1.
        {"score changé des deux côtés", {"0", "1", "", ""}, {"7", "1", "", ""}, {"8", "9", "", ""}, "7-1/-"},
        // Only the disk changed it: the disk's stays.
        {"score changé ailleurs seulement", {"0", "1", "", ""}, {"0", "1", "", ""}, {"8", "9", "", ""}, "8-9/-"},
        // A shoot-out typed here over a draw saved elsewhere: the whole
        // shoot-out, its mark with it.
        {"tirs au but", {"", "", "", ""}, {"5", "4", "2", "2"}, {"1", "1", "", ""}, "5-4/2-2P"},
        // The initial scores cleared here: no half of the disk's shoot-out.
        {"tirs au but effacés", {"5", "4", "2", "2"}, {"3", "1", "", ""}, {"6", "5", "1", "1"}, "3-1/-"},
        // Only the final score changed here, over a shoot-out saved
        // elsewhere: neither its initial scores nor its mark stay.
        {"score final seul sur des tirs au but", {"0", "1", "", ""}, {"7", "1", "", ""}, {"5", "4", "2", "2"}, "7-1/-"},
        // Only the initial scores changed here, over a score saved
        // elsewhere: the final score and the mark come with them.
        {"scores initiaux seuls sur un score", {"5", "4", "2", "2"}, {"5", "4", "3", "3"}, {"7", "1", "", ""},
         "5-4/3-3P"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto fiche = [](const char* const s[4]) {
            FicheMatch f = Match("A", "B", 0, "Durand");
            f.ScoreFinalA = QString::fromLatin1(s[0]);
            f.ScoreFinalB = QString::fromLatin1(s[1]);
            f.ScoreInitialA = QString::fromLatin1(s[2]);
            f.ScoreInitialB = QString::fromLatin1(s[3]);
            f.TirsAuBut = f.ScoreInitialA.isEmpty() ? QString() : QStringLiteral("P");
            return f;
        };
        const FicheMatch lu = fiche(c.lu);
        FicheMatch fenetre = fiche(c.fenetre);
        FicheMatch disque = fiche(c.disque);
        // A field beside the result, changed on each side, merges alone.
        fenetre.Terrain = QStringLiteral("Stade 2");
        disque.Arbitre = QStringLiteral("Martin");
        FicheMatch f;
        DecoderEnregistrement(f, FusionnerEnregistrement(lu, fenetre, EncoderEnregistrement(disque)));
        EXPECT_EQ(Score(f), QString::fromLatin1(c.attendu));
        EXPECT_EQ(TexteUtile(f.Terrain), "Stade 2");
        EXPECT_EQ(TexteUtile(f.Arbitre), "Martin");
    }

    // Two windows that changed the same value are told apart from one that
    // changed another field.
    const QVector<PlageChamp>& plages = PlagesDe<FicheMatch>();
    FicheMatch lu = Match("A", "B"), ici = lu, ailleurs = lu;
    ici.ScoreFinalA = QStringLiteral("7");
    ailleurs.ScoreFinalB = QStringLiteral("9");
    EXPECT_TRUE(ChampsEnConflit(plages, EncoderEnregistrement(lu), EncoderEnregistrement(ici),
                                EncoderEnregistrement(ailleurs), FicheMatch::Longueur));
    ailleurs = lu;
    ailleurs.Arbitre = QStringLiteral("Martin");
    EXPECT_FALSE(ChampsEnConflit(plages, EncoderEnregistrement(lu), EncoderEnregistrement(ici),
                                 EncoderEnregistrement(ailleurs), FicheMatch::Longueur));
    // The same value saved on both sides is no conflict.
    ailleurs = ici;
    EXPECT_FALSE(ChampsEnConflit(plages, EncoderEnregistrement(lu), EncoderEnregistrement(ici),
                                 EncoderEnregistrement(ailleurs), FicheMatch::Longueur));
}

// A match is found by its teams in a group, by its number in a final
// phase; a match no longer there, or one of several alike, by none.
TEST(MatchsRetrouves, UnMatchSeRetrouveParCeQuIlEst)
{
    const qsizetype r = RenommagesEquipes();
    const QVector<FicheMatch> lus = {Match("01A", "01B", 1), Match("01C", "01D", 2), Match("01A", "01C", 3),
                                     Match("01B", "01D", 4)};
    struct Cas
    {
        const char* nom;
        QVector<FicheMatch> disque;
        bool finale;
        int lu;       // the match read (place, from 1)
        int attendu;  // its place now
    };
    const Cas cas[] = {
        {"à sa place", lus, false, 2, 2},
        {"groupe réordonné", {lus[2], lus[0], lus[3], lus[1]}, false, 1, 2},
        {"nom en minuscules", {Match("01c", "01d ", 2), lus[0]}, false, 2, 1},
        {"numéro changé, équipes pareilles", {Match("01B", "01D", 9), Match("01A", "01B", 7)}, false, 1, 2},
        // A team of the group went to another group: the match is gone.
        {"équipe changée de groupe", {Match("02C", "01B", 1), lus[1]}, false, 1, 0},
        // The return leg is another match.
        {"match retour seulement", {Match("01B", "01A", 1)}, false, 1, 0},
        {"deux matchs pareils ailleurs", {Match("X", "Y"), Match("01A", "01B", 5), Match("01A", "01B", 6)}, false, 1, 0},
        {"deux pareils, le même numéro", {Match("X", "Y"), Match("01A", "01B", 5), Match("01A", "01B", 1)}, false, 1, 3},
        // A final phase's match keeps its number as its teams are filled in.
        {"finale, équipes remplies", {Match("1° Gr 2", "2° Gr 1", 2), Match("Équipe 1", "Équipe 4", 1)}, true, 1, 2},
        {"finale sans son numéro", {Match("01A", "01B", 3)}, true, 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const FicheMatch lu = c.finale ? Match("1° Gr 1", "2° Gr 2", 1) : lus[c.lu - 1];
        EXPECT_EQ(MatchsDuDisque(Phase(c.disque), c.finale).retrouver(lu, c.lu, r), c.attendu);
    }
    // A match without teams: its place, while the place has none either.
    EXPECT_EQ(MatchsDuDisque(Phase({Match("", ""), Match("", "")}), false).retrouver(Match("", ""), 2, r), 2);
    EXPECT_EQ(MatchsDuDisque(Phase({Match("", ""), Match("A", "B")}), false).retrouver(Match("", ""), 2, r), 0);
}

// A window's rows over its phase as another window left it: each changed
// row goes into its match wherever it is now; a match gone writes nothing.
TEST(MatchsRetrouves, LesLignesVontChacuneDansLeurMatch)
{
    const QVector<FicheMatch> lus = {Match("01A", "01B", 1), Match("01C", "01D", 2), Match("01A", "01C", 3)};
    LectureMatchs lecture;
    for (const FicheMatch& f : lus)
        lecture.fiches.append(EncoderEnregistrement(f));
    lecture.renommages = RenommagesEquipes();
    auto avecScore = [](FicheMatch f, const char* a, const char* b) {
        f.ScoreFinalA = QString::fromLatin1(a);
        f.ScoreFinalB = QString::fromLatin1(b);
        return EncoderEnregistrement(f);
    };

    // Another window sorted the group and wrote a referee: the score typed
    // for 01A - 01B lands on 01A - 01B, now record 3.
    {
        FicheMatch arbitre = lus[1];
        arbitre.Arbitre = QStringLiteral("Martin");
        const QByteArray disque = Phase({arbitre, lus[2], lus[0]});
        const QVector<LigneMatchs> lignes = {
            {1, avecScore(lus[0], "2", "5")}, {2, EncoderEnregistrement(lus[1])}, {3, EncoderEnregistrement(lus[2])}};
        const FusionMatchs f = FusionnerMatchs(lecture, lignes, disque, false);
        ASSERT_TRUE(f.perdues.isEmpty());
        EXPECT_FALSE(f.conflit);
        EXPECT_EQ(f.places, (QVector<int>{3, 1, 2}));
        EXPECT_EQ(f.changees, QVector<int>{0});
        EXPECT_EQ(Score(Enregistrement(f.octets, 3)), "2-5/-");
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 3).EquipeA), "01A");
        EXPECT_EQ(Score(Enregistrement(f.octets, 1)), "-/-");
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 1).Arbitre), "Martin");
        EXPECT_EQ(f.octets.size(), disque.size());
    }
    // The match was paired anew away: nothing is written.
    {
        const QByteArray disque = Phase({Match("01A", "01D", 1), lus[1], lus[2]});
        const QVector<LigneMatchs> lignes = {{1, avecScore(lus[0], "2", "5")}, {2, EncoderEnregistrement(lus[1])},
                                             {3, avecScore(lus[2], "1", "0")}};
        const FusionMatchs f = FusionnerMatchs(lecture, lignes, disque, false);
        EXPECT_EQ(f.perdues, QVector<int>{0});
        EXPECT_TRUE(f.conflit);
        EXPECT_EQ(f.octets, disque);
        EXPECT_FALSE(f.change);
    }
    // Rows this window reordered each carry their match whole, found where
    // another window put it; a referee saved meanwhile goes with it.
    {
        FicheMatch arbitre = lus[0];
        arbitre.Arbitre = QStringLiteral("Martin");
        const QByteArray disque = Phase({lus[1], arbitre, lus[2]});
        const QVector<LigneMatchs> lignes = {{3, EncoderEnregistrement(lus[2])},
                                             {1, avecScore(lus[0], "4", "4")},
                                             {2, EncoderEnregistrement(lus[1])}};
        const FusionMatchs f = FusionnerMatchs(lecture, lignes, disque, false);
        ASSERT_TRUE(f.perdues.isEmpty());
        EXPECT_FALSE(f.phaseChangee);
        EXPECT_TRUE(f.conflit);
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 1).EquipeB), "01C");
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 1).EquipeA), "01A");
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 2).EquipeA), "01A");
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 2).EquipeB), "01B");
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 2).Arbitre), "Martin");
        EXPECT_EQ(Score(Enregistrement(f.octets, 2)), "4-4/-");
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 3).EquipeA), "01C");
    }
    // Reordered rows over a phase that holds a match none of them carries:
    // writing them in their order would lose it.
    {
        const QByteArray disque = Phase({lus[1], Match("01B", "01D", 7), lus[2]});
        const QVector<LigneMatchs> lignes = {
            {2, EncoderEnregistrement(lus[1])}, {3, EncoderEnregistrement(lus[2])}, {1, EncoderEnregistrement(lus[0])}};
        const FusionMatchs f = FusionnerMatchs(lecture, lignes, disque, false);
        EXPECT_TRUE(f.phaseChangee || !f.perdues.isEmpty());
        EXPECT_EQ(f.octets, disque);
    }
}

namespace {

JoueursEquipe Equipe(const QStringList& noms)
{
    JoueursEquipe j;
    j.NomEquipe = QStringLiteral("Équipe 1.1");
    j.NumeroEquipe = 1;
    for (int i = 0; i < noms.size(); ++i)
        j.Joueur[i] = noms[i];
    return j;
}

QStringList Noms(const JoueursEquipe& j, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << TexteUtile(j.Joueur[i]);
    return l;
}

} // namespace

// A player is found by his name after another window inserted or deleted
// players: what the window changed of him goes into his slot now.
TEST(MatchsRetrouves, UnJoueurSeRetrouveParSonNom)
{
    const JoueursEquipe lu = Equipe({"Abel", "Boris", "Carl", "Dan"});
    const JoueursEquipe2 lu2;

    // Another window inserted « Ali » first, and gave Dan a goal.
    JoueursEquipe disque = Equipe({"Ali", "Abel", "Boris", "Carl", "Dan"});
    disque.Buts[4] = 1;
    JoueursEquipe2 disque2;
    disque2.Licence[0] = QStringLiteral("L-ALI");

    const std::array<int, JoueursEquipe::NbJoueurs> places = RetrouverJoueurs(lu, disque);
    EXPECT_EQ(places[0], 1);
    EXPECT_EQ(places[3], 4);
    // The first free slot read goes to the first free slot now.
    EXPECT_EQ(places[4], 5);

    // Here: Carl's goals and licence, a new player in the first free row.
    JoueursEquipe ici = lu;
    JoueursEquipe2 ici2 = lu2;
    ici.Buts[2] = 3;
    ici2.Licence[2] = QStringLiteral("L-CARL");
    ici.Joueur[4] = QStringLiteral("Eric");
    const FusionJoueurs f = FusionnerJoueurs(lu, lu2, ici, ici2, EncoderEnregistrement(disque),
                                             EncoderEnregistrement(disque2));
    ASSERT_TRUE(f.perdus.isEmpty());
    JoueursEquipe j;
    JoueursEquipe2 j2;
    DecoderEnregistrement(j, f.octets1);
    DecoderEnregistrement(j2, f.octets2);
    EXPECT_EQ(Noms(j, 6), (QStringList{"Ali", "Abel", "Boris", "Carl", "Dan", "Eric"}));
    EXPECT_EQ(j.Buts[3], 3);
    EXPECT_EQ(j.Buts[4], 1);
    EXPECT_EQ(j.Buts[2], 0);
    EXPECT_EQ(TexteUtile(j2.Licence[3]), "L-CARL");
    EXPECT_EQ(TexteUtile(j2.Licence[0]), "L-ALI");

    // Another window deleted Carl: his goals typed here are not written.
    const JoueursEquipe sansCarl = Equipe({"Abel", "Boris", "Dan"});
    const FusionJoueurs g = FusionnerJoueurs(lu, lu2, ici, ici2, EncoderEnregistrement(sansCarl),
                                             EncoderEnregistrement(JoueursEquipe2()));
    EXPECT_EQ(g.perdus, QStringList{"Carl"});

    // This window inserted a player itself, the disk as it read it: its
    // rows go as they are.
    JoueursEquipe insere = Equipe({"Abel", "Zoé", "Boris", "Carl", "Dan"});
    const FusionJoueurs h = FusionnerJoueurs(lu, lu2, insere, lu2, EncoderEnregistrement(lu),
                                             EncoderEnregistrement(lu2));
    ASSERT_TRUE(h.perdus.isEmpty());
    DecoderEnregistrement(j, h.octets1);
    EXPECT_EQ(Noms(j, 5), (QStringList{"Abel", "Zoé", "Boris", "Carl", "Dan"}));
    // Both windows moved the players: no slot can be trusted.
    const FusionJoueurs k = FusionnerJoueurs(lu, lu2, insere, lu2, EncoderEnregistrement(disque),
                                             EncoderEnregistrement(disque2));
    EXPECT_FALSE(k.perdus.isEmpty());
}
