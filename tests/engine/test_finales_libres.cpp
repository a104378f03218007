// The free final phases of a "Compétition libre": their list and its file,
// the matches with their origins, and the teams the origins give.

#include "support/Octets.h"
#include "Essais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/FinalesLibres.h"
#include "support/DialoguesScriptes.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {


// Latin-1 bytes padded with spaces to n, the form a fixed-width name field takes on disk.
QByteArray texteFixe(const QString& t, int n)
{
    QByteArray o = t.toLatin1();
    return o + QByteArray(n - o.size(), ' ');
}

// Mode 7, 4 groups of 5 teams ("Équipe g.t"), open.
std::unique_ptr<CompetitionEssai> competitionLibre(int groupes = 4, int equipes = 5)
{
    // Mode 7, with the criteria written before the competition is opened.
    auto c = std::make_unique<CompetitionEssai>(7, groupes, equipes);
    ecrireCriteres(*c);
    // EXPECT rather than ASSERT, since a fatal gtest assertion only works in a function that
    // returns void.
    EXPECT_TRUE(OuvrirCompetition());
    return c;
}

// One row as the match grid holds it: the record, the match number cut to 16 bits, the places, and
// each side's origin with its source phase.
MatchLibre match(int enregistrement, int numero, const QString& places, const QString& a, int sa, const QString& b,
                 int sb)
{
    MatchLibre m;
    m.enregistrement = enregistrement;
    m.numero = static_cast<qint16>(numero);
    m.places = places;
    m.origineA = a;
    m.sourceA = sa;
    m.origineB = b;
    m.sourceB = sb;
    return m;
}

// Free phase k written straight to disk: its record of DiversP and its
// matches.
void ecrirePhaseLibre(const CompetitionEssai& c, int k, const QString& nom, const QVector<FicheMatch>& matchs)
{
    QByteArray diversP = c.lire(QStringLiteral("DiversP"));
    FichePhaseLibre f;
    f.Nom[0] = nom;
    // Two teams per match, so four matches give a count of 8.
    f.NbEquipes[0] = 2 * static_cast<qint32>(matchs.size());
    // Keeps the records of phases 1 to k-1 and drops any from k on before phase k is appended.
    // Writing phase 1 therefore leaves a one-record list.
    diversP = diversP.left((k - 1) * FichePhaseLibre::Longueur);
    diversP += EncoderEnregistrement(f);
    c.ecrire(QStringLiteral("DiversP"), diversP);
    // The match file of free phase k is number NbGroupes + k. With 4 groups phase 1 is Groupe05,
    // and with 2 groups it is Groupe03.
    ecrireMatchs(c, NbGroupes + k, matchs);
}

// A match record holding only origins, source phases, optional final scores and "Sans objet"
// places. Its team fields stay empty.
FicheMatch origines(int numero, const QString& a, int sa, const QString& b, int sb, const QString& fa = {},
                    const QString& fb = {})
{
    FicheMatch f = fiche({}, {}, fa, fb);
    f.NumeroMatch() = static_cast<qint16>(numero);
    f.OrigineA = a;
    f.OrigineB = b;
    f.PhaseOrigineA() = static_cast<qint16>(sa);
    f.PhaseOrigineB() = static_cast<qint16>(sb);
    f.Places = TexteSansObjet;
    return f;
}

} // namespace

// ---- The list of phases ------------------------------------------------------------------

TEST(PhasesLibres, UnePhaseEnregistreeSonEnregistrementEtSesMatchsOctetParOctet)
{
    auto c = competitionLibre();
    // One phase of 8 teams should give one 116-byte record in DiversP and four 619-byte match
    // records.
    EcrirePhasesLibres({{"1", "Quarts", "8"}});

    const QByteArray d = c->lire("DiversP");
    // A record is 8 zero bytes, a 50-byte name padded with spaces, 50 zero bytes, then the team
    // count 8 in little-endian order followed by zeros.
    ASSERT_EQ(d.size(), 116);
    EXPECT_EQ(d.left(8), QByteArray(8, '\0'));
    EXPECT_EQ(d.mid(8, 50), texteFixe("Quarts", 50));
    EXPECT_EQ(d.mid(58, 50), QByteArray(50, '\0'));
    EXPECT_EQ(d.mid(108, 8), QByteArray::fromHex("0800000000000000"));

    const QByteArray g = c->lire("Groupe05");
    ASSERT_EQ(g.size(), 4 * 619);
    for (int i = 0; i < 4; ++i) {
        const int r = i * 619;
        SCOPED_TRACE(i + 1);
        // Offset 445 holds the match number, 1 to 4. Offsets 447 and 449 hold the two source
        // phases, 0 in a first phase.
        EXPECT_EQ(Entier16(g, r + 445), i + 1);
        EXPECT_EQ(g.mid(r + 163, 10), QByteArray("Sans objet"));
        EXPECT_EQ(Entier16(g, r + 447), 0);
        EXPECT_EQ(Entier16(g, r + 449), 0);
        // Offsets 93 to 162 hold the two 35-byte origins and offsets 0 to 69 the two teams. The
        // origins are blank and the teams still zero bytes.
        EXPECT_EQ(g.mid(r + 93, 70), QByteArray(70, ' '));   // no origin yet
        EXPECT_EQ(g.mid(r, 70), QByteArray(70, '\0'));   // no team
    }

    // The next phases: their matches come from the phase before; five
    // teams make two matches.
    EcrirePhasesLibres({{"1", "Quarts", "8"}, {"2", "Demies", "4"}, {"3", "Finale", "5"}});
    // Phase 1 saved again with the same count keeps its four matches. Phase 3's 5 teams give 5 / 2
    // = 2 matches, read as whole matches.
    EXPECT_EQ(c->lire("DiversP").size(), 3 * 116);
    EXPECT_EQ(c->lire("Groupe05").size(), 4 * 619);
    ASSERT_EQ(nombreMatchs(*c, 6), 2);
    EXPECT_EQ(lireMatch(*c, 6, 2).PhaseOrigineA(), 1);
    EXPECT_EQ(lireMatch(*c, 6, 2).PhaseOrigineB(), 1);
    EXPECT_EQ(nombreMatchs(*c, 7), 2);
    EXPECT_EQ(lireMatch(*c, 7, 1).PhaseOrigineA(), 2);
    // The list of sources starts with the preliminary phase, followed by each phase name in order.
    EXPECT_EQ(SourcesPhasesLibres(), QStringList({"Phase préliminaire", "Quarts", "Demies", "Finale"}));
}

TEST(PhasesLibres, UnNouveauNomNeTouchePasAuxMatchs)
{
    auto c = competitionLibre();
    EcrirePhasesLibres({{"1", "Quarts", "8"}});
    QByteArray matchs = c->lire("Groupe05");
    // "Lions" is put on disk into the first match's team A so the test can tell whether the match
    // file is rewritten.
    matchs.replace(0, 5, "Lions");
    c->ecrire("Groupe05", matchs);
    const QByteArray avant = c->lire("DiversP");

    // The team count of a phase that has its matches stays.
    EcrirePhasesLibres({{"1", "  Quarts de finale ", "12"}});
    const QByteArray apres = c->lire("DiversP");
    EXPECT_EQ(apres.mid(8, 50), texteFixe("Quarts de finale", 50));
    EXPECT_EQ(apres.left(8) + apres.mid(58), avant.left(8) + avant.mid(58));
    EXPECT_EQ(c->lire("Groupe05"), matchs);
}

// PhaseLibreFautive returns the first faulty row counted from 1, or 0 when every row passes.
TEST(PhasesLibres, LaPremiereLigneFautive)
{
    // Numbers are row numbers (no duplicate, no gap, no far record), the
    // match grid lists phase files up to 50, a phase needs two teams.
    struct Cas
    {
        int groupes;
        QVector<PhaseLibreSaisie> lignes;
        int fautive;
    };
    const QVector<Cas> cas = {
        {4, {{"1", "Quarts", "8"}, {"2", "Demies", "4"}}, 0},
        {4, {{"1", "Quarts", "8"}, {"2", "", "4"}}, 2},
        {4, {{"1", "Quarts", "8"}, {"2", "   ", "4"}}, 2},
        {4, {{"0", "Quarts", "8"}}, 1},
        {4, {{"30000", "Quarts", "8"}}, 1},
        {4, {{"1", "Quarts", "8"}, {"1", "Demies", "4"}}, 2},
        {4, {{"1", "Quarts", "8"}, {"3", "Demies", "4"}}, 2},
        {4, {{"1", "Quarts", "1"}}, 1},
        {4, {{"1", "Quarts", "0"}}, 1},
        {4, {{"1", "Quarts", "abc"}}, 1},
        {4, {{"1", "Quarts", "30000"}}, 1},
        {4, {{"1", "Quarts", "2"}, {"2", "Demies", "150"}}, 0},
        {4, {{"1.4", "Quarts", "7.6"}}, 0},
        {49, {{"1", "Quarts", "8"}, {"2", "Demies", "4"}}, 2},
    };
    for (const Cas& k : cas) {
        NbGroupes = k.groupes;
        // Names each case by its last row, which is the row the expected result is about.
        SCOPED_TRACE((k.lignes.last().numero + " " + k.lignes.last().nom + " " + k.lignes.last().equipes).toStdString());
        EXPECT_EQ(PhaseLibreFautive(k.lignes), k.fautive);
    }
    // The message names the faulty row, here row 2.
    EXPECT_EQ(MessagePhaseLibreFautive(2),
              "Des erreurs ou des oublis ont été constatés dans la ligne n° 2.\r\n\r\nVeuillez vériifier que les n° "
              "des phases, les noms des phases ainsi que le nombre d'équipes qui participent à ces phases sont bien "
              "inscrits.");
}

namespace {

// Records of DiversP left by phases that have no match file any more.
QByteArray listePerimee(int n = 1)
{
    FichePhaseLibre f;
    f.Nom[0] = QStringLiteral("Oubliée");
    f.NbEquipes[0] = 4;
    return EncoderEnregistrement(f).repeated(n);
}

} // namespace

// With no free phase the list starts empty: its stale file goes, but a
// competition that is locked or only read keeps it, unread.
TEST(PhasesLibres, SansPhaseLaListeRepartVide)
{
    bool aucun = false;
    // Each case names the flag to raise and whether the stale bytes must stay. The local false
    // flag stands for the writable case.
    const std::pair<bool*, bool> cas[] = {{&aucun, false}, {&CompetitionVerrouillee, true}, {&CompetitionLectureSeule, true}};
    for (const auto& [interdit, garde] : cas) {
        SCOPED_TRACE(garde ? (interdit == &CompetitionVerrouillee ? "verrouillée" : "lecture seule") : "modifiable");
        auto c = competitionLibre();
        c->ecrire("DiversP", listePerimee());
        *interdit = true;
        // The flag is raised only around this call so that the next case's competition opens with
        // both flags cleared.
        PreparerDiversP();
        *interdit = false;
        EXPECT_EQ(GroupeLibre, 0);
        EXPECT_TRUE(LirePhasesLibres().isEmpty());
        EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::DiversP));
        EXPECT_EQ(c->lire("DiversP"), garde ? listePerimee() : QByteArray());
        // DiversP is still open after the preparation and is closed before the next case builds
        // its own competition.
        Fichiers::Fermer(NumeroFichier::DiversP);
    }

    // With a phase present, the list stays.
    auto c = competitionLibre();
    EcrirePhasesLibres({{"1", "Quarts", "8"}});
    // With a phase written, the list is kept and the free-group count becomes 1.
    PreparerDiversP();
    EXPECT_EQ(GroupeLibre, 1);
    ASSERT_EQ(LirePhasesLibres().size(), 1);
}

// The first phase written (the user said yes) clears the stale records the
// list kept.
TEST(PhasesLibres, LaPremierePhaseEffaceLesEnregistrementsPerimes)
{
    auto c = competitionLibre();
    c->ecrire("DiversP", listePerimee(3));
    // Three stale records are in the file before this first phase is written.
    EcrirePhasesLibres({{"1", "Quarts", "8"}});
    const QVector<FichePhaseLibre> phases = LirePhasesLibres();
    ASSERT_EQ(phases.size(), 1);
    EXPECT_EQ(TexteUtile(phases[0].Nom[0]), "Quarts");
    EXPECT_EQ(phases[0].NbEquipes[0], 8);
    EXPECT_EQ(c->lire("DiversP").size(), FichePhaseLibre::Longueur);
}

// ---- Origins -----------------------------------------------------------------------------

TEST(OriginesLibres, LeTexteTapeDevientSaFormeEcrite)
{
    // A place becomes "n° Gr g", and "v" or "p" followed by a number becomes "V - n" or "P - n".
    // Text already in its written form stays as it is.
    const QVector<std::pair<QString, QString>> cas = {
        {"2gr3", "2° Gr 3"}, {"1 Gr 2", "1° Gr 2"}, {"1°GR2", "1° Gr 2"}, {"12 gr 10", "12° Gr 10"},
        {"v 7", "V - 7"},    {"V-12", "V - 12"},    {"V - 7", "V - 7"},   {"p-4", "P - 4"},
        {"p3", "P - 3"},     {"P - 3", "P - 3"},    {"Paris", "P - aris"}, {"", ""},
        // Dashes before the "P": nothing follows it, and nothing fails.
        {"-P", "P - "},      {"3-P", "P - "},
    };
    for (const auto& [tape, ecrit] : cas)
        EXPECT_EQ(NormaliserOrigine(tape), ecrit) << tape.toStdString();
}

// NormaliserPlaces returns the written form of the places and reports through its out-parameter
// whether it made a pair, made "Sans objet" or changed nothing.
TEST(OriginesLibres, LesPlacesTapees)
{
    struct Cas
    {
        QString tape, ecrit;
        GenrePlaces genre;
    };
    const QVector<Cas> cas = {
        {"5 6", "5 et 6", GenrePlaces::Paire},     {"5et6", "5 et 6", GenrePlaces::Paire},
        {"12et13", "12 et 13", GenrePlaces::Paire}, {"5ET6", "5 et 6", GenrePlaces::Paire},
        {"5", "Sans objet", GenrePlaces::SansObjet}, {"", "Sans objet", GenrePlaces::SansObjet},
        {"5 et 6", "5 et 6", GenrePlaces::Inchange}, {"Sans objet", "Sans objet", GenrePlaces::Inchange},
    };
    for (const Cas& k : cas) {
        // The out-parameter starts at Inchange, so a case only passes when the call sets the
        // expected kind.
        GenrePlaces genre = GenrePlaces::Inchange;
        EXPECT_EQ(NormaliserPlaces(k.tape, genre), k.ecrit) << k.tape.toStdString();
        EXPECT_EQ(genre, k.genre) << k.tape.toStdString();
    }
    // The check ignores case and trailing spaces.
    EXPECT_TRUE(EstSansObjet("sans objet  "));
    EXPECT_FALSE(EstSansObjet("1 et 2"));
}

TEST(OriginesLibres, LesNombresSontLusEntiers)
{
    struct Cas
    {
        QString texte;
        GenreOrigine genre;
        int place, groupe, match;
    };
    // Numbers are read in full: "12° Gr 10" gives place 12 of group 10, and "V - 123" gives match
    // 123. "P - aris" is a loser of match 0. "X - 3" keeps its number 3 under an unknown kind.
    const QVector<Cas> cas = {
        {"1° Gr 2", GenreOrigine::Place, 1, 2, 0},   {"12° Gr 10", GenreOrigine::Place, 12, 10, 0},
        {"V - 3", GenreOrigine::Vainqueur, 0, 0, 3}, {"V - 123", GenreOrigine::Vainqueur, 0, 0, 123},
        {"P - 12", GenreOrigine::Perdant, 0, 0, 12}, {"P - aris", GenreOrigine::Perdant, 0, 0, 0},
        {"", GenreOrigine::Vide, 0, 0, 0},           {"X - 3", GenreOrigine::Inconnue, 0, 0, 3},
    };
    for (const Cas& k : cas) {
        const Origine o = LireOrigine(k.texte);
        SCOPED_TRACE(k.texte.toStdString());
        EXPECT_EQ(o.genre, k.genre);
        EXPECT_EQ(o.place, k.place);
        EXPECT_EQ(o.groupe, k.groupe);
        EXPECT_EQ(o.match, k.match);
    }
}

// MatchLibreFautif returns the first faulty row counted from 1, or 0.
TEST(OriginesLibres, UnePlaceDeGroupeVientDeLaPhasePreliminaireSeulement)
{
    // A group place must come from source 0 and a winner or loser from a later phase. An empty
    // side passes.
    EXPECT_EQ(MatchLibreFautif({match(1, 1, "1 et 2", "1° Gr 2", 0, "2° Gr 1", 0)}), 0);
    EXPECT_EQ(MatchLibreFautif({match(1, 1, "1 et 2", "V - 1", 1, "", 0)}), 0);
    // Row 2 puts a group place under source 1, and row 1 puts "V - 1" under source 0; each is the
    // row reported.
    EXPECT_EQ(MatchLibreFautif({match(1, 1, "", "V - 1", 1, "P - 2", 1), match(2, 2, "", "1° Gr 2", 1, "", 0)}), 2);
    EXPECT_EQ(MatchLibreFautif({match(1, 1, "", "1° Gr 2", 0, "V - 1", 0)}), 1);
    EXPECT_TRUE(MessageMatchLibreFautif(1).startsWith("Une erreur a été constatée ligne n° 1 .\r\n\r\n"));
}

// ---- The matches of a phase --------------------------------------------------------------

TEST(MatchsLibres, ChaqueLigneGardeSonMatchEntier)
{
    auto c = competitionLibre();
    ecrirePhaseLibre(*c, 1, "Quarts",
                     {origines(1, "1° Gr 1", 0, "2° Gr 2", 0, "1", "0"), origines(2, "1° Gr 2", 0, "2° Gr 1", 0, "2", "2"),
                      origines(3, "1° Gr 3", 0, "2° Gr 4", 0, "3", "1"), origines(4, "1° Gr 4", 0, "2° Gr 3", 0)});
    QVector<MatchLibre> m = LireMatchsLibres(1);
    ASSERT_EQ(m.size(), 4);
    const QByteArray avant = c->lire("Groupe05");

    // The second match deleted: three records, the former 1, 3 and 4.
    EcrireMatchsLibres(1, {m[0], m[2], m[3]});
    const QByteArray apres = c->lire("Groupe05");
    ASSERT_EQ(apres.size(), 3 * 619);
    EXPECT_EQ(apres.mid(0, 619), avant.mid(0, 619));
    EXPECT_EQ(apres.mid(619, 619), avant.mid(2 * 619, 619));
    EXPECT_EQ(apres.mid(2 * 619, 619), avant.mid(3 * 619, 619));

    // Reversed (a header click, or rows dragged): the scores go with their
    // match rather than staying at their positions.
    m = LireMatchsLibres(1);
    // The reversed list puts match 4, which has no score, first. Match 1's "1  " score and its "2°
    // Gr 2" origin move with it to record 3.
    EcrireMatchsLibres(1, {m[2], m[1], m[0]});
    // The score field is three characters wide, so an empty score reads as three spaces.
    EXPECT_EQ(lireMatch(*c, 5, 1).ScoreFinalA, "   ");
    EXPECT_EQ(lireMatch(*c, 5, 1).NumeroMatch(), 4);
    EXPECT_EQ(lireMatch(*c, 5, 3).ScoreFinalA, "1  ");
    EXPECT_EQ(TexteUtile(lireMatch(*c, 5, 3).OrigineB), "2° Gr 2");
}

// While the competition is locked, both calls are refused and the match file stays byte for byte
// as it was.
TEST(MatchsLibres, UneCompetitionVerrouilleeRefuseeNEcritRien)
{
    auto c = competitionLibre();
    ecrirePhaseLibre(*c, 1, "Quarts", {origines(1, "1° Gr 1", 0, "2° Gr 2", 0)});
    const QByteArray avant = c->lire("Groupe05");
    CompetitionVerrouillee = true;
    // Each refused call is given a scripted "Non".
    DialoguesDuTest().prevoirReponses({Reponse::Non, Reponse::Non});
    QVector<MatchLibre> m = LireMatchsLibres(1);
    m[0].origineA = QStringLiteral("V - 1");
    EXPECT_FALSE(EnregistrerMatchsLibres(1, m));
    EXPECT_FALSE(ActualiserPhaseLibre(1));
    EXPECT_EQ(c->lire("Groupe05"), avant);
    // The flag is global, so it is cleared before the next test runs.
    CompetitionVerrouillee = false;
}

// A row with "V - 1" under source 0 is reported as faulty.
TEST(MatchsLibres, UneLigneIncoherenteEstSignaleeEtEnregistree)
{
    auto c = competitionLibre();
    ecrirePhaseLibre(*c, 1, "Quarts", {origines(1, "1° Gr 1", 0, "2° Gr 2", 0)});
    QVector<MatchLibre> m = LireMatchsLibres(1);
    m[0].origineA = QStringLiteral("V - 1");
    // The save still returns true and writes the row, and the fault is shown as a critical message
    // naming row 1.
    EXPECT_TRUE(EnregistrerMatchsLibres(1, m));
    EXPECT_EQ(DialoguesDuTest().dernier().texte.left(40), MessageMatchLibreFautif(1).left(40));
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    EXPECT_EQ(TexteUtile(lireMatch(*c, 5, 1).OrigineA), "V - 1");
}

// ---- Resolving the teams -----------------------------------------------------------------

namespace {

// Groups 1 and 2 of four teams, group 2 played: Lions first, Tigres second,
// Ours third; in group 1 only Aigles has played.
std::unique_ptr<CompetitionEssai> groupesJoues()
{
    // Mode 7, 2 groups of 4 teams, so free phase 1 is Groupe03. Lions win all three of their
    // matches, Tigres two, Ours one and Loups none. In group 1 only Aigles and Buses have played.
    auto c = std::make_unique<CompetitionEssai>(7, 2, 4);
    ecrireCriteres(*c);
    ecrireEquipes(*c, 1, {ligneEquipe("Aigles", 1), ligneEquipe("Buses", 2), ligneEquipe("Cygnes", 3),
                          ligneEquipe("Ducs", 4)});
    ecrireMatchs(*c, 1, {fiche("Aigles", "Buses", "2", "0"), fiche("Cygnes", "Ducs")});
    ecrireEquipes(*c, 2, {ligneEquipe("Ours", 5), ligneEquipe("Tigres", 6), ligneEquipe("Lions", 7),
                          ligneEquipe("Loups", 8)});
    ecrireMatchs(*c, 2, {fiche("Lions", "Tigres", "3", "1"), fiche("Tigres", "Ours", "2", "0"),
                         fiche("Ours", "Loups", "1", "0"), fiche("Lions", "Loups", "1", "0"),
                         fiche("Lions", "Ours", "2", "0"), fiche("Tigres", "Loups", "1", "0")});
    EXPECT_TRUE(OuvrirCompetition());
    return c;
}

} // namespace

// Each Demies row tests one case: real places, a group only partly played, places that do not
// exist, and sides that do not fit their source.
TEST(EquipesLibres, LesPlacesDeGroupeDonnentLesEquipes)
{
    auto c = groupesJoues();
    ecrirePhaseLibre(*c, 1, "Demies",
                     {origines(1, "1° Gr 2", 0, "2° Gr 2", 0), origines(2, "1° Gr 1", 0, "3° Gr 1", 0),
                      origines(3, "9° Gr 2", 0, "1° Gr 7", 0), origines(4, "1 Gr 2", 1, "V - 1", 0)});
    ASSERT_TRUE(ActualiserPhaseLibre(1));

    const QByteArray g = c->lire("Groupe03");
    // Match 1's 35-byte team fields get Lions, first of group 2, and Tigres, second of group 2.
    EXPECT_EQ(g.mid(0, 70), texteFixe("Lions", 35) + texteFixe("Tigres", 35));
    // A team that has not played yet leaves its origin; a place or group
    // that does not exist, or a side inconsistent with its source, gives no
    // team.
    EXPECT_EQ(TexteUtile(lireMatch(*c, 3, 2).EquipeA), "Aigles");
    // Aigles ranks first from the only match played, while third place in group 1 is not settled
    // and keeps its origin.
    EXPECT_EQ(TexteUtile(lireMatch(*c, 3, 2).EquipeB), "3° Gr 1");
    // Group 2 has no ninth place and there is no group 7, so both sides are blanked.
    EXPECT_EQ(lireMatch(*c, 3, 3).EquipeA, QString(35, u' '));
    EXPECT_EQ(lireMatch(*c, 3, 3).EquipeB, QString(35, u' '));
    // "1 Gr 2" under source 1 does not fit its source, so side A is blanked.
    EXPECT_EQ(lireMatch(*c, 3, 4).EquipeA, QString(35, u' '));
    // The scores are written back as their usable texts.
    EXPECT_EQ(g.mid(70, 12), QByteArray(12, ' '));
    // The phase's own file is left open as the current group, numbered 3.
    EXPECT_EQ(GroupeCourant, 3);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe03"));

    const QVector<MatchLibre> m = LireMatchsLibres(1);
    EXPECT_EQ(m[0].equipeA, "Lions");
    // When a side still holds its origin, the grid reads it as an empty team.
    EXPECT_EQ(m[1].equipeB, "");   // still its origin

    // The layout only: every side its origin.
    ASSERT_TRUE(ActualiserPhaseLibre(1, LireMatchsLibres(1), true));
    EXPECT_EQ(TexteUtile(lireMatch(*c, 3, 1).EquipeA), "1° Gr 2");
    ASSERT_TRUE(ActualiserPhaseLibre(1));
    EXPECT_EQ(TexteUtile(lireMatch(*c, 3, 1).EquipeA), "Lions");
}

// Phase 1 holds matches numbered 4 to 8 and 123. Phase 2 draws its teams from their winners and
// losers.
TEST(EquipesLibres, VainqueursEtPerdantsDesMatchsDUnePhase)
{
    auto c = groupesJoues();
    // A played match record whose match number is set, so later origins can refer to it.
    auto joue = [](int n, const QString& a, const QString& b, const QString& fa, const QString& fb,
                   const QString& ia = {}, const QString& ib = {}) {
        FicheMatch f = fiche(a, b, fa, fb, ia, ib);
        f.NumeroMatch() = static_cast<qint16>(n);
        return f;
    };
    ecrirePhaseLibre(*c, 1, "Quarts",
                     {joue(4, "Lions", "Ours", "2", "1"), joue(5, "Tigres", "Loups", "4", "3", "1", "1"),
                      joue(6, "Aigles", "Buses", "F", "3"), joue(7, "Cygnes", "Ducs", "", ""), joue(8, "Ours", "Loups", "1", "1"),
                      joue(123, "Buses", "Ducs", "0", "5")});
    ecrirePhaseLibre(*c, 2, "Demies",
                     {origines(1, "V - 4", 1, "P - 4", 1), origines(2, "V - 5", 1, "P - 6", 1),
                      origines(3, "V - 6", 1, "V - 7", 1), origines(4, "V - 9", 1, "V - 8", 1),
                      origines(5, "V - 123", 1, "P - 5", 1), origines(6, "1° Gr 2", 0, "V - 4", 1)});
    ASSERT_TRUE(ActualiserPhaseLibre(2));
    auto equipes = [&](int n) {
        const FicheMatch f = lireMatch(*c, 4, n);
        return std::make_pair(TexteUtile(f.EquipeA), TexteUtile(f.EquipeB));
    };
    // Lions beat Ours 2-1 in match 4.
    EXPECT_EQ(equipes(1), std::make_pair(QString("Lions"), QString("Ours")));
    // A shoot-out result is the final score; a forfeit "F" counts 0.
    EXPECT_EQ(equipes(2), std::make_pair(QString("Tigres"), QString("Aigles")));
    // A match not played, or drawn, leaves the origin.
    EXPECT_EQ(equipes(3), std::make_pair(QString("Buses"), QString("V - 7")));
    // No match 9 exists, so side A is blanked. Match 8 was drawn 1-1, so side B keeps "V - 8".
    EXPECT_EQ(equipes(4), std::make_pair(QString(), QString("V - 8")));
    // Match numbers are read whole.
    EXPECT_EQ(equipes(5), std::make_pair(QString("Ducs"), QString("Loups")));
    // Lions are first of group 2 and also winners of match 4, so they fill both sides of one
    // match.
    EXPECT_EQ(equipes(6), std::make_pair(QString("Lions"), QString("Lions")));
}

// Starts from two semi-final rows that would be complete.
TEST(EquipesLibres, UnMatchIncompletNeChangeAucunFichier)
{
    auto c = groupesJoues();
    ecrirePhaseLibre(*c, 1, "Demies", {origines(1, "1° Gr 2", 0, "2° Gr 2", 0), origines(2, "1° Gr 1", 0, "2° Gr 1", 0)});
    const QByteArray phase = c->lire("Groupe03");
    const QByteArray classe = c->lire("CLASSE02");

    const QVector<QVector<MatchLibre>> cas = [] {
        QVector<QVector<MatchLibre>> v;
        // Five copies of those two rows, each spoiled in a single field.
        for (int champ = 0; champ < 5; ++champ) {
            QVector<MatchLibre> m = {match(1, 1, "Sans objet", "1° Gr 2", 0, "2° Gr 2", 0),
                                     match(2, 2, "1 et 2", "1° Gr 1", 0, "2° Gr 1", 0)};
            switch (champ) {
            // Blank places make the row incomplete, while "Sans objet" places are accepted.
            case 0: m[1].places = " "; break;
            case 1: m[1].origineA.clear(); break;
            case 2: m[0].origineB.clear(); break;
            // Source 2 for phase 1 is a phase that does not exist, and -1 is not a phase either.
            case 3: m[0].sourceA = 2; break;   // a phase that does not exist
            case 4: m[1].sourceB = -1; break;
            }
            v.append(m);
        }
        return v;
    }();
    for (const QVector<MatchLibre>& m : cas) {
        DialoguesDuTest().viderJournal();
        // Each spoiled copy gives false and exactly one message, and neither Groupe03 nor CLASSE02
        // changes.
        EXPECT_FALSE(ActualiserPhaseLibre(1, m, false));
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        EXPECT_EQ(DialoguesDuTest().dernier().texte,
                  "Il manque des éléments pour créer l'agencement de cette phase finale.\r\n\r\nVeuillez vériifier svp.");
        EXPECT_EQ(DialoguesDuTest().dernier().titre, "Module \"Agencement du mode Libre\"");
        EXPECT_EQ(c->lire("Groupe03"), phase);
        EXPECT_EQ(c->lire("CLASSE02"), classe);
    }
    // No phase shown, or one without matches: nothing happens.
    EXPECT_FALSE(ActualiserPhaseLibre(0));
    EXPECT_FALSE(ActualiserPhaseLibre(2));
}
