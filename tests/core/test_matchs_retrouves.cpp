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

#include <QRegularExpression>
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

// Where the match a window read at `place` of `lus` stands among `disque`.
int Retrouver(const QVector<FicheMatch>& lus, int place, const QVector<FicheMatch>& disque, bool finale,
              bool* changeAilleurs = nullptr)
{
    return MatchsDuDisque(Phase(disque), finale)
        .retrouver(ClesLues(LectureDesOctets(Phase(lus))), place, changeAilleurs);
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
        const QVector<FicheMatch> phase = c.finale ? QVector<FicheMatch>{Match("1° Gr 1", "2° Gr 2", 1)} : lus;
        EXPECT_EQ(Retrouver(phase, c.lu, c.disque, c.finale), c.attendu);
    }
    // A match without teams: its place, while the place has none either.
    const QVector<FicheMatch> vides = {Match("", ""), Match("", "")};
    EXPECT_EQ(Retrouver(vides, 2, vides, false), 2);
    EXPECT_EQ(Retrouver(vides, 2, {Match("", ""), Match("A", "B")}, false), 0);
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

    const std::array<int, JoueursEquipe::NbJoueurs> places = RetrouverJoueurs(lu, lu2, disque, JoueursEquipe2());
    EXPECT_EQ(places[0], 1);
    EXPECT_EQ(places[3], 4);
    // A slot without a name is nobody to find.
    EXPECT_EQ(places[4], -1);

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

namespace {

// The bytes of both player records of a team: each player a name, a
// licence and his goals.
struct JoueurEssai
{
    const char* nom;
    const char* licence;
    int buts;
};

std::pair<JoueursEquipe, JoueursEquipe2> Joueurs(const std::vector<JoueurEssai>& joueurs)
{
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    j1.NomEquipe = QStringLiteral("Équipe 1.1");
    for (std::size_t i = 0; i < joueurs.size(); ++i) {
        j1.Joueur[i] = QString::fromUtf8(joueurs[i].nom);
        j2.Licence[i] = QString::fromUtf8(joueurs[i].licence);
        j1.Buts[i] = static_cast<qint16>(joueurs[i].buts);
    }
    return {j1, j2};
}

// « name licence goals » of the first n slots.
QStringList Slots(const QByteArray& o1, const QByteArray& o2, int n)
{
    JoueursEquipe j1;
    JoueursEquipe2 j2;
    DecoderEnregistrement(j1, o1);
    DecoderEnregistrement(j2, o2);
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << (QStringList{TexteUtile(j1.Joueur[i]), TexteUtile(j2.Licence[i]), QString::number(j1.Buts[i])}
                  .filter(QRegularExpression(QStringLiteral(".")))
                  .join(u' '));
    return l;
}

} // namespace

// Players of one name are told apart by their licence, else by their rank
// while the team holds as many of that name as were read; a player nothing
// tells apart is refused, never written over another. Counters found on a
// slot without a name stay in it or go with the player the window showed
// them with, never to another player; every player's counters go with him
// when the window sorts its rows.
TEST(MatchsRetrouves, UnJoueurNePrendJamaisLesValeursDUnAutre)
{
    struct Cas
    {
        const char* nom;
        std::vector<JoueurEssai> lu, fenetre, disque;
        QStringList attendu;  // the first slots written; empty: refused
        QStringList perdus;
    };
    const Cas cas[] = {
        // The first « Dupont Jean » deleted elsewhere: a goal typed for him
        // here never lands on the second one.
        {"homonymes, le premier supprimé",
         {{"Dupont Jean", "", 0}, {"Dupont Jean", "", 5}},
         {{"Dupont Jean", "", 1}, {"Dupont Jean", "", 5}},
         {{"Dupont Jean", "", 5}},
         {},
         {"Dupont Jean"}},
        {"homonymes, le second changé, le premier supprimé",
         {{"Dupont Jean", "", 0}, {"Dupont Jean", "", 5}},
         {{"Dupont Jean", "", 0}, {"Dupont Jean", "", 6}},
         {{"Dupont Jean", "", 5}},
         {},
         {"Dupont Jean"}},
        // « Dupont Jean » read alone; another window has added a namesake
        // before him, then after him: a goal typed here lands on neither.
        {"lu seul, un homonyme inséré devant",
         {{"Abel", "", 0}, {"Dupont Jean", "", 2}},
         {{"Abel", "", 0}, {"Dupont Jean", "", 3}},
         {{"Abel", "", 0}, {"Dupont Jean", "", 0}, {"Dupont Jean", "", 2}},
         {},
         {"Dupont Jean"}},
        {"lu seul, un homonyme ajouté après",
         {{"Abel", "", 0}, {"Dupont Jean", "", 2}},
         {{"Abel", "", 0}, {"Dupont Jean", "", 3}},
         {{"Abel", "", 0}, {"Dupont Jean", "", 2}, {"Dupont Jean", "", 0}},
         {},
         {"Dupont Jean"}},
        // Their licences tell them apart.
        {"homonymes aux licences, le premier supprimé",
         {{"Dupont Jean", "L1", 0}, {"Dupont Jean", "L2", 5}},
         {{"Dupont Jean", "L1", 0}, {"Dupont Jean", "L2", 6}},
         {{"Durand", "", 0}, {"Dupont Jean", "L2", 5}},
         {"Durand 0", "Dupont Jean L2 6"},
         {}},
        {"homonymes aux licences, le premier changé puis supprimé",
         {{"Dupont Jean", "L1", 0}, {"Dupont Jean", "L2", 5}},
         {{"Dupont Jean", "L1", 1}, {"Dupont Jean", "L2", 5}},
         {{"Dupont Jean", "L2", 5}},
         {},
         {"Dupont Jean"}},
        // As many as read, a player inserted before them: their ranks.
        {"homonymes déplacés par une insertion",
         {{"Dupont Jean", "", 1}, {"Dupont Jean", "", 5}},
         {{"Dupont Jean", "", 1}, {"Dupont Jean", "", 6}},
         {{"Abel", "", 0}, {"Dupont Jean", "", 1}, {"Dupont Jean", "", 5}},
         {"Abel 0", "Dupont Jean 1", "Dupont Jean 6"},
         {}},
        // Four goals on a slot without a name that this window did not
        // show (the squad): a name typed there is a new player without
        // them; they stay in their slot.
        {"buts sans nom non lus, nouveau joueur",
         {{"Abel", "", 2}, {"", "", 0}},
         {{"Abel", "", 2}, {"Zoé", "", 0}},
         {{"Abel", "", 2}, {"", "", 4}},
         {"Abel 2", "4", "Zoé 0"},
         {}},
        // This window showed them (« Saisies diverses »): they go with the
        // name given to them.
        {"buts sans nom lus, nommés ici",
         {{"Abel", "", 2}, {"", "", 4}},
         {{"Abel", "", 2}, {"Zoé", "", 4}},
         {{"Abel", "", 2}, {"", "", 4}},
         {"Abel 2", "Zoé 4"},
         {}},
        // The window's own sort brings « P0204 » onto that slot: he keeps
        // his own goals, the four stay where they are.
        {"tri de la fenêtre sur des buts sans nom",
         {{"P0201", "", 1}, {"", "", 0}, {"P0204", "", 0}},
         {{"Nouveau", "", 0}, {"P0201", "", 1}, {"P0204", "", 0}},
         {{"P0201", "", 1}, {"", "", 4}, {"P0204", "", 0}},
         {"Nouveau 0", "4", "P0204 0", "P0201 1"},
         {}},
        // Another window gave « Carl » goals; this window sorted its rows
        // (the names where it read them): the goals go with Carl.
        {"tri de la fenêtre, buts donnés ailleurs",
         {{"Carl", "", 0}, {"Abel", "", 0}},
         {{"Abel", "", 0}, {"Carl", "", 0}},
         {{"Carl", "", 3}, {"Abel", "", 0}},
         {"Abel 0", "Carl 3"},
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto [l1, l2] = Joueurs(c.lu);
        const auto [m1, m2] = Joueurs(c.fenetre);
        const auto [d1, d2] = Joueurs(c.disque);
        const FusionJoueurs f =
            FusionnerJoueurs(l1, l2, m1, m2, EncoderEnregistrement(d1), EncoderEnregistrement(d2));
        EXPECT_EQ(f.perdus, c.perdus);
        if (c.perdus.isEmpty())
            EXPECT_EQ(Slots(f.octets1, f.octets2, static_cast<int>(c.attendu.size())), c.attendu);
    }
}

// The same two teams met twice in a group: the match number tells them
// apart while the matches go whole (the grid's rows sorted); where their
// numbers stayed with the places (the custom grid's order) and the matches
// swapped, the match read is refused, never written into the other.
TEST(MatchsRetrouves, DeuxFoisLesMemesEquipesSeDistinguentOuSontRefusees)
{
    auto m = [](const char* a, const char* b, int numero, const char* horaire) {
        FicheMatch f = Match(a, b, numero);
        f.Horaire = QString::fromLatin1(horaire);
        return f;
    };
    const QVector<FicheMatch> lus = {m("A", "B", 1, "09:00"), m("C", "D", 2, "10:00"), m("A", "B", 7, "11:00")};
    LectureMatchs lecture;
    for (const FicheMatch& f : lus)
        lecture.fiches.append(EncoderEnregistrement(f));
    lecture.renommages = RenommagesEquipes();
    auto placeLue = [&](const QVector<FicheMatch>& disque) {
        // The first score typed for A - B at 09:00, read as record 1.
        FicheMatch score = lus[0];
        score.ScoreFinalA = QStringLiteral("3");
        score.ScoreFinalB = QStringLiteral("0");
        const QVector<LigneMatchs> lignes = {
            {1, EncoderEnregistrement(score)}, {2, lecture.fiches[1]}, {3, lecture.fiches[2]}};
        return FusionnerMatchs(lecture, lignes, Phase(disque), false);
    };

    // Whole matches swapped: the score goes to A - B 1, now record 3.
    {
        const FusionMatchs f = placeLue({lus[2], lus[1], lus[0]});
        ASSERT_TRUE(f.perdues.isEmpty());
        EXPECT_EQ(f.places[0], 3);
        EXPECT_EQ(Score(Enregistrement(f.octets, 3)), "3-0/-");
        EXPECT_EQ(Score(Enregistrement(f.octets, 1)), "-/-");
    }
    // Numbers kept by the places, the rest swapped: number 1 now holds the
    // match at 11:00; nothing is written.
    {
        const FusionMatchs f = placeLue({m("A", "B", 1, "11:00"), lus[1], m("A", "B", 7, "09:00")});
        EXPECT_EQ(f.perdues, QVector<int>{0});
        EXPECT_FALSE(f.change);
    }
    // Nothing moved, a referee given to the other one: found at its place.
    {
        FicheMatch autre = lus[2];
        autre.Arbitre = QStringLiteral("Martin");
        const FusionMatchs f = placeLue({lus[0], lus[1], autre});
        ASSERT_TRUE(f.perdues.isEmpty());
        EXPECT_EQ(Score(Enregistrement(f.octets, 1)), "3-0/-");
        EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 3).Arbitre), "Martin");
    }
    // Without their numbers: their rank while both are there as read.
    {
        LectureMatchs sans;
        const QVector<FicheMatch> lus0 = {m("A", "B", 0, "09:00"), m("A", "B", 0, "11:00")};
        for (const FicheMatch& f : lus0)
            sans.fiches.append(EncoderEnregistrement(f));
        sans.renommages = RenommagesEquipes();
        FicheMatch score = lus0[1];
        score.ScoreFinalA = QStringLiteral("1");
        const QVector<LigneMatchs> lignes = {{1, sans.fiches[0]}, {2, EncoderEnregistrement(score)}};
        const FusionMatchs f = FusionnerMatchs(sans, lignes, Phase({m("X", "Y", 0, ""), lus0[0], lus0[1]}), false);
        ASSERT_TRUE(f.perdues.isEmpty());
        EXPECT_EQ(f.places[1], 3);
        // One of them gone: neither can be told.
        const FusionMatchs g = FusionnerMatchs(sans, lignes, Phase({m("X", "Y", 0, ""), lus0[0]}), false);
        EXPECT_EQ(g.perdues, QVector<int>{1});
    }
    // A phase of levels numbers its rounds anew: where the teams of a match
    // come from tells it from the others of its number, before and after
    // the update fills them in.
    {
        auto niveau = [](const char* a, const char* b, const char* oa, const char* ob) {
            FicheMatch f = Match(a, b, 1);
            f.OrigineA = QString::fromLatin1(oa);
            f.OrigineB = QString::fromLatin1(ob);
            return f;
        };
        const QVector<FicheMatch> lue = {niveau("1 Gr 1", "2 Gr 2", "1 Gr 1", "2 Gr 2"),
                                         niveau("V - 1", "V - 2", "V - 1", "V - 2"),
                                         niveau("P - 1", "P - 2", "P - 1", "P - 2")};
        const QVector<FicheMatch> phase = {lue[0], lue[1], niveau("Équipe 1.2", "Équipe 1.1", "P - 1", "P - 2")};
        EXPECT_EQ(Retrouver(lue, 3, phase, true), 3);
        EXPECT_EQ(Retrouver(lue, 3, {phase[2], phase[0], phase[1]}, true), 1);
        EXPECT_EQ(Retrouver(lue, 3, {phase[0], phase[1]}, true), 0);
    }
    // Whole matches swapped, the match read with the others of its phase.
    EXPECT_EQ(Retrouver(lus, 1, {lus[2], lus[1], lus[0]}, false), 3);
    bool changeAilleurs = false;
    EXPECT_EQ(Retrouver(lus, 1, {m("A", "B", 1, "11:00"), lus[1], m("A", "B", 7, "09:00")}, false, &changeAilleurs), 0);
    EXPECT_TRUE(changeAilleurs);
}

// Another window changed a field of the match (its referee) since it was
// read: where what it is tells it from the other matches (its teams, or in
// a final phase its number with where its teams come from, else its
// teams), it is found, whatever else shares its number; where only its
// place told it (its rank among the same teams without numbers, or the
// numbers the custom grid leaves with the places), it is refused, and said
// changed elsewhere rather than gone.
TEST(MatchsRetrouves, UnMatchChangeAilleursSeRetrouveSaufSiSaPlaceSeuleLeDistingue)
{
    auto m = [](const char* a, const char* b, int numero, const char* oa = "", const char* ob = "") {
        FicheMatch f = Match(a, b, numero);
        f.OrigineA = QString::fromUtf8(oa);
        f.OrigineB = QString::fromUtf8(ob);
        return f;
    };
    auto arbitre = [](FicheMatch f) {
        f.Arbitre = QStringLiteral("Dupont");
        return f;
    };
    struct Cas
    {
        const char* nom;
        QVector<FicheMatch> lus;
        bool finale;
        int lu;        // the match read (place, from 1), given a referee elsewhere
        int attendu;   // its place found (0 refused)
    };
    // Levels: numbers begin again with each round.
    const QVector<FicheMatch> niveaux = {m("Équipe 2.1", "Équipe 1.1", 1, "1 Gr 2", "2 Gr 1"),
                                         m("Équipe 1.2", "Équipe 2.2", 2, "1 Gr 1", "2 Gr 2"),
                                         m("Équipe 1.1", "Équipe 2.2", 1, "P - 1", "P - 2"),
                                         m("Équipe 2.1", "Équipe 1.2", 2, "V - 1", "V - 2")};
    const Cas cas[] = {
        {"niveaux, demi-finale 1", niveaux, true, 1, 1},
        {"niveaux, match des perdants", niveaux, true, 3, 3},
        // A free phase: numbers typed twice, without origins.
        {"phase libre, numéros répétés", {m("A", "B", 4), m("C", "D", 4), m("E", "F", 5)}, true, 2, 2},
        {"coupe", {m("A", "B", 1, "1 Gr 1", "2 Gr 2"), m("C", "D", 2, "1 Gr 2", "2 Gr 1")}, true, 2, 2},
        {"groupe", {m("A", "B", 1), m("C", "D", 2)}, false, 1, 1},
        // Nothing but its place tells it.
        {"phase libre, mêmes équipes sans numéro", {m("A", "B", 0), m("A", "B", 0)}, true, 2, 0},
        {"groupe, mêmes équipes", {m("A", "B", 1), m("C", "D", 2), m("A", "B", 3)}, false, 3, 0},
        {"finale, même numéro et mêmes équipes", {m("A", "B", 2), m("A", "B", 2)}, true, 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QVector<FicheMatch> disque = c.lus;
        disque[c.lu - 1] = arbitre(disque[c.lu - 1]);
        bool changeAilleurs = false;
        EXPECT_EQ(Retrouver(c.lus, c.lu, disque, c.finale, &changeAilleurs), c.attendu);
        EXPECT_EQ(changeAilleurs, c.attendu == 0);
        // Nothing changed: found, the others of the phase read with it.
        EXPECT_EQ(Retrouver(c.lus, c.lu, c.lus, c.finale), c.lu);
    }

    // A window's rows over a phase of levels, a referee given to their
    // match elsewhere: the score and the referee both stay.
    LectureMatchs lecture = LectureDesOctets(Phase(niveaux));
    FicheMatch score = niveaux[0];
    score.ScoreFinalA = QStringLiteral("2");
    score.ScoreFinalB = QStringLiteral("1");
    QVector<LigneMatchs> lignes;
    for (int k = 1; k <= niveaux.size(); ++k)
        lignes.append({k, k == 1 ? EncoderEnregistrement(score) : lecture.fiches[k - 1]});
    QVector<FicheMatch> disque = niveaux;
    disque[0] = arbitre(disque[0]);
    const FusionMatchs f = FusionnerMatchs(lecture, lignes, Phase(disque), true);
    ASSERT_TRUE(f.perdues.isEmpty());
    EXPECT_EQ(Score(Enregistrement(f.octets, 1)), "2-1/-");
    EXPECT_EQ(TexteUtile(Enregistrement(f.octets, 1).Arbitre), "Dupont");

    // The same teams twice in a group: the row refused is said changed.
    const QVector<FicheMatch> groupe = {m("A", "B", 1), m("C", "D", 2), m("A", "B", 3)};
    lecture = LectureDesOctets(Phase(groupe));
    FicheMatch second = groupe[2];
    second.ScoreFinalA = QStringLiteral("1");
    disque = groupe;
    disque[2] = arbitre(disque[2]);
    const FusionMatchs g = FusionnerMatchs(
        lecture, {{1, lecture.fiches[0]}, {2, lecture.fiches[1]}, {3, EncoderEnregistrement(second)}}, Phase(disque),
        false);
    EXPECT_EQ(g.perdues, QVector<int>{2});
    EXPECT_EQ(g.changeesAilleurs, QVector<int>{2});
    EXPECT_FALSE(g.change);
    EXPECT_EQ(TexteMatchsPerdus({QStringLiteral("A - B")}, false, {QStringLiteral("A - B")}),
              "Le match « A - B » a été modifié dans une autre fenêtre depuis sa lecture, et ses deux équipes se "
              "rencontrent plusieurs fois dans cette phase : rien ne dit plus lequel de ces matchs il est.");
}

// A row that was read without its record never writes into a match that
// another row of the window was read as, wherever that match went; two rows
// the window reordered that land on one match are not both written.
TEST(MatchsRetrouves, DeuxLignesNEcriventJamaisDansUnMemeMatch)
{
    LectureMatchs lecture;
    lecture.fiches = {EncoderEnregistrement(Match("A", "B", 1)), QByteArray()};
    lecture.renommages = RenommagesEquipes();
    FicheMatch nouveau = Match("E", "F", 2);
    nouveau.ScoreFinalA = QStringLiteral("1");
    FicheMatch score = Match("A", "B", 1);
    score.ScoreFinalA = QStringLiteral("4");
    // A - B went to record 2, where the second row would write.
    const FusionMatchs f = FusionnerMatchs(lecture, {{1, EncoderEnregistrement(score)}, {2, EncoderEnregistrement(nouveau)}},
                                           Phase({Match("C", "D", 1), Match("A", "B", 1)}), false);
    EXPECT_EQ(f.places, (QVector<int>{2, 2}));
    EXPECT_EQ(f.perdues, QVector<int>{1});
    EXPECT_FALSE(f.change);

    // The rows reordered, two of them read as A - B (a row whose mark of
    // its record is gone is taken as read from the record of its place):
    // both land on A - B, which another window moved to record 2. Written
    // in the rows' order, the phase would hold A - B twice, one of the two
    // scores in each; one row is refused and nothing is written.
    {
        LectureMatchs lues;
        lues.fiches = {EncoderEnregistrement(Match("A", "B", 1)), EncoderEnregistrement(Match("C", "D", 2))};
        lues.renommages = RenommagesEquipes();
        FicheMatch autre = Match("A", "B", 1);
        autre.ScoreFinalA = QStringLiteral("0");
        autre.ScoreFinalB = QStringLiteral("3");
        const QByteArray disque = Phase({Match("C", "D", 2), Match("A", "B", 1)});
        const FusionMatchs g = FusionnerMatchs(
            lues, {{2, lues.fiches[1]}, {1, EncoderEnregistrement(score)}, {1, EncoderEnregistrement(autre)}}, disque,
            false);
        EXPECT_EQ(g.places, (QVector<int>{1, 2, 2}));
        ASSERT_EQ(g.perdues.size(), 1) << "one of the rows of A - B";
        EXPECT_TRUE(g.perdues[0] == 1 || g.perdues[0] == 2) << g.perdues[0];
        EXPECT_EQ(g.octets, disque);
        EXPECT_FALSE(g.change);
    }
}

// What finds a match is read in its record without decoding the rest: the
// places of its teams, their origins and its number are where the record
// holds them, as it is encoded.
TEST(MatchsRetrouves, LaCleDUnMatchSeLitOuLeFichierLaTient)
{
    FicheMatch f = Match("Équipe Été", "Œuvre", 1234);
    f.OrigineA = QStringLiteral("V - 3");
    f.OrigineB = QStringLiteral("2 Gr 1");
    const QByteArray o = EncoderEnregistrement(f);
    EXPECT_EQ(o.mid(FicheMatch::PlaceEquipeA, FicheMatch::LongueurNom), VersWindows1252(f.EquipeA).leftJustified(35));
    EXPECT_EQ(o.mid(FicheMatch::PlaceEquipeB, FicheMatch::LongueurNom), VersWindows1252(f.EquipeB).leftJustified(35));
    EXPECT_EQ(o.mid(FicheMatch::PlaceOrigineA, FicheMatch::LongueurNom), QByteArray("V - 3").leftJustified(35));
    EXPECT_EQ(o.mid(FicheMatch::PlaceOrigineB, FicheMatch::LongueurNom), QByteArray("2 Gr 1").leftJustified(35));
    EXPECT_EQ(qFromLittleEndian<qint16>(o.constData() + FicheMatch::PlaceNumeroMatch), 1234);
    // The key read from the bytes is the key of the decoded match.
    const IndexMatchs i = IndexMatchs::DesFiches({o});
    const CleMatch attendue = CleDe(f);
    EXPECT_EQ(i.cle(1).equipeA, attendue.equipeA);
    EXPECT_EQ(i.cle(1).equipeB, attendue.equipeB);
    EXPECT_EQ(i.cle(1).numero, attendue.numero);
    EXPECT_EQ(i.cle(1).origines, attendue.origines);
    EXPECT_EQ(i.empreinte(1), attendue.empreinte);
}
