// The officials of every match: the list of matches of every phase, the
// fields written back into their own records byte for byte, and the
// summary per referee.

#include "support/Octets.h"
#include "Essais.h"

#include "core/AvisMatchs.h"
#include "core/Competition.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/Equipes.h"
#include "core/Fichiers.h"
#include "core/MatchsRetrouves.h"
#include "engine/Officiels.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Builds a 2-1 match whose ground and official slots 0 and 2 hold text made from team a, so each
// listed field shows which match it came from. Official slot 1 stays empty and the penalty count
// is 1.
FicheMatch matchOfficiels(const QString& a, const QString& b, const QString& arbitre, qint16 rouges = 0)
{
    FicheMatch f = fiche(a, b, QStringLiteral("2"), QStringLiteral("1"));
    f.Arbitre = arbitre;
    f.Terrain = QStringLiteral("Stade ") + a;
    f.DateMatch() = QStringLiteral("05/06/2027");
    f.Officiels[0] = QStringLiteral("Délégué ") + a;
    f.Officiels[2] = QStringLiteral("Assesseur ") + a;
    f.CartonsRouges() = rouges;
    f.PenaltysSiffles() = 1;
    return f;
}


class Officiels : public ::testing::Test
{
protected:
    // After opening the competition, phase 2 is made current, so each test can check that the
    // listing or writing code leaves phase 2 current again.
    void ouvrir(CompetitionEssai& c)
    {
        ecrireCriteres(c);
        ASSERT_TRUE(OuvrirCompetition());
        GroupeCourant = 2;
        OuvrirGroupe(0);
    }
};

TEST_F(Officiels, ChaquePhaseDansLOrdreDeLaListeSansLesDemiFinalesAbsentes)
{
    CompetitionEssai c{1, 2, 3};
    ecrireMatchs(c, 1, {matchOfficiels("A", "B", "Arbitre 1", 3), matchOfficiels("B", "C", "")});
    ecrireMatchs(c, 2, {matchOfficiels("D", "E", "Arbitre 2")});
    // The first match of phase 3 holds the "no semi-final" team. Four matches are expected (2 + 1
    // + 1), and the one kept keeps its own record number 2 in the file.
    ecrireMatchs(c, 3, {matchOfficiels("Pas de 1/2 finale", "X", "Caché"), matchOfficiels("A", "D", "Arbitre 3")});
    ouvrir(c);

    // Each entry pairs a label with a phase number. Group phases get their own "1er tour - Gr n"
    // label, while phase 3 keeps the label passed in.
    const QVector<MatchOfficiels> m = ListerMatchsOfficiels(
        {{QStringLiteral("Groupe 01"), 1}, {QStringLiteral("Groupe 02"), 2}, {QStringLiteral("Finale n° 1"), 3}});

    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0].nature, QStringLiteral("1er tour  -  Gr 1"));
    EXPECT_EQ(m[2].nature, QStringLiteral("1er tour  -  Gr 2"));
    EXPECT_EQ(m[3].nature, QStringLiteral("Finale n° 1"));
    EXPECT_EQ(m[3].phase, 3);
    EXPECT_EQ(m[3].enregistrement, 2);
    EXPECT_EQ(m[0].arbitre, QStringLiteral("Arbitre 1"));
    EXPECT_EQ(m[0].terrain, QStringLiteral("Stade A"));
    EXPECT_EQ(m[0].date, QStringLiteral("05/06/2027"));
    EXPECT_EQ(m[0].officiels[0], QStringLiteral("Délégué A"));
    EXPECT_EQ(m[0].officiels[1], QString());
    EXPECT_EQ(m[0].officiels[2], QStringLiteral("Assesseur A"));
    // Slot 0 of the sanctions takes the red-card count of 3 and slot 3 takes the penalty count of
    // 1 written by matchOfficiels.
    EXPECT_EQ(m[0].sanctions[0], 3);
    EXPECT_EQ(m[0].sanctions[3], 1);
    EXPECT_EQ(TexteMatchGeneral(m[0]), QStringLiteral("A  2 - 1  B"));
    // The general text puts the score between the two names. The linear text puts the names and
    // the score on two lines joined by CRLF.
    EXPECT_EQ(TexteMatchLineaire(m[0]), QStringLiteral("A - B\r\n2 - 1"));
    // The phase that was current is current again.
    EXPECT_EQ(GroupeCourant, 2);
    // The open group file holds one record, the same count as phase 2, which is consistent with
    // phase 2 having been reopened.
    EXPECT_EQ(Fichiers::NombreEnregistrements(NumeroFichier::Groupe), 1);
}

TEST_F(Officiels, LesNiveauxComptentLesMatchsListesSeulement)
{
    // Mode 3 with two groups: the level digit goes 1, 1, 2, 2, 3 over the
    // listed matches; a level played without semi-finals is not counted.
    CompetitionEssai c{3, 2, 3};
    ecrireMatchs(c, 1, {matchOfficiels("A", "B", "")});
    ecrireMatchs(c, 2, {matchOfficiels("D", "E", "")});
    // Of the six matches, only record 2 has no semi-final. The five others are listed, and they
    // are the ones counted in pairs for the level digit.
    ecrireMatchs(c, 3, {matchOfficiels("A", "D", ""), matchOfficiels("Pas de 1/2 finale", "B", ""),
                        matchOfficiels("B", "E", ""), matchOfficiels("C", "F", ""), matchOfficiels("A", "F", ""),
                        matchOfficiels("B", "C", "")});
    ouvrir(c);

    const QVector<MatchOfficiels> m = ListerMatchsOfficiels({{QStringLiteral("Niveau n° 1"), 3}});

    QStringList natures;
    for (const MatchOfficiels& x : m)
        natures << x.nature;
    EXPECT_EQ(natures, (QStringList{"Niveau n° 1- 1", "Niveau n° 1- 1", "Niveau n° 1- 2", "Niveau n° 1- 2",
                                    "Niveau n° 1- 3"}));
    // The second listed match is record 3 of the file, because record 2 was skipped.
    EXPECT_EQ(m[1].enregistrement, 3);
    // A group keeps its own label, whatever the list says of it.
    EXPECT_EQ(NaturePhase(QStringLiteral("Groupe 02"), 2, 7), QStringLiteral("1er tour  -  Gr 2"));
}

TEST_F(Officiels, UneCoupeSansTroisiemePlaceListeLaFinaleSousSonNom)
{
    // The list leaves the third-place phase out: its last entry names the
    // final's own file.
    CompetitionEssai c{4, 2, 4};
    ecrireMatchs(c, 1, {matchOfficiels("A", "B", "")});
    ecrireMatchs(c, 2, {matchOfficiels("C", "D", "")});
    ecrireMatchs(c, 3, {matchOfficiels("A", "C", ""), matchOfficiels("B", "D", "")});
    ecrireMatchs(c, 4, {matchOfficiels("B", "C", "Troisième")});
    ecrireMatchs(c, 5, {matchOfficiels("A", "D", "Finaliste")});
    ouvrir(c);
    NbToursCoupe = 3;

    const QVector<MatchOfficiels> m = ListerMatchsOfficiels(
        {{QStringLiteral("1/2 finale"), 3}, {QStringLiteral("Finale"), 5}});

    ASSERT_EQ(m.size(), 3);
    // Three matches: two semi-finals and the final. The final is read from phase 5 with its own
    // referee, so phase 4 is never listed.
    EXPECT_EQ(m[2].nature, QStringLiteral("Finale"));
    EXPECT_EQ(m[2].phase, 5);
    EXPECT_EQ(m[2].arbitre, QStringLiteral("Finaliste"));
}

TEST_F(Officiels, LEcritureNeChangeQueLesChampsDonnes)
{
    CompetitionEssai c{1, 2, 3};
    // Both records are built in memory so the test can compare the file byte for byte with what it
    // expects after the write.
    QByteArray groupe1 = encoder(QVector<FicheMatch>{matchOfficiels("A", "B", "Ancien", 2),
                                                     matchOfficiels("B", "C", "Autre")});
    // Officials never written: NUL bytes, which must stay NUL.
    groupe1.replace(FicheMatch::Longueur + 208, 140, QByteArray(140, '\0'));
    c.ecrire(QStringLiteral("Groupe01"), groupe1);
    ecrireMatchs(c, 2, {matchOfficiels("D", "E", "")});
    ouvrir(c);

    // Each entry gives the phase, the record, the field, the value before and the new value. Three
    // changes go to record 2 of phase 1 and two to record 1 of phase 2.
    EcrireChampsOfficiels({
        {1, 2, ChampOfficiel::Arbitre, QStringLiteral("Autre"), QStringLiteral("Élodie Arbitre")},
        {1, 2, ChampOfficiel::CartonsJaunes, QStringLiteral("0"), QStringLiteral("-7")},
        {1, 2, ChampOfficiel::Terrain, QString(), QStringLiteral("Un terrain au nom bien trop long pour tenir")},
        {2, 1, ChampOfficiel::Assesseur2, QString(), QStringLiteral("Nouveau")},
        {2, 1, ChampOfficiel::Date, QString(), QStringLiteral("01/02/2028")},
        // No record there, no phase, no record number: nothing written.
        {2, 5, ChampOfficiel::Arbitre, QString(), QStringLiteral("Perdu")},
        {0, 1, ChampOfficiel::Arbitre, QString(), QStringLiteral("Perdu")},
        {1, 0, ChampOfficiel::Arbitre, QString(), QStringLiteral("Perdu")},
    }, {});

    const QByteArray apres1 = c.lire(QStringLiteral("Groupe01"));
    // The size is unchanged: the entry aimed at the missing record 5 of phase 2 adds nothing to
    // phase 1, and no record is appended.
    ASSERT_EQ(apres1.size(), groupe1.size());
    // The first record is byte-identical because no entry names record 1 of phase 1.
    EXPECT_EQ(apres1.left(FicheMatch::Longueur), groupe1.left(FicheMatch::Longueur));
    const QByteArray r2 = apres1.mid(FicheMatch::Longueur);
    QByteArray attendu = groupe1.mid(FicheMatch::Longueur);
    // The referee field takes 35 bytes at offset 173. It is written in Windows-1252 and padded
    // with spaces.
    attendu.replace(173, 35, VersWindows1252(QStringLiteral("Élodie Arbitre").leftJustified(35)));
    attendu[457] = static_cast<char>(0xF9);
    attendu[458] = static_cast<char>(0xFF);
    // The ground name is cut to the 25 bytes of its field at offset 418.
    attendu.replace(418, 25, QByteArray("Un terrain au nom bien tr"));
    EXPECT_EQ(r2, attendu);
    EXPECT_EQ(Entier16(r2, 457), -7);
    // The official fields that were never written keep their NUL bytes. Writing other fields of
    // the record does not pad them with blanks.
    EXPECT_EQ(r2.mid(208, 140), QByteArray(140, '\0'));

    const QByteArray apres2 = c.lire(QStringLiteral("Groupe02"));
    ASSERT_EQ(apres2.size(), FicheMatch::Longueur);
    // The second assessor takes 35 bytes at offset 278 and the date 15 bytes at offset 477, both
    // padded with spaces.
    EXPECT_EQ(apres2.mid(278, 35), QByteArray("Nouveau").leftJustified(35));
    EXPECT_EQ(apres2.mid(477, 15), QByteArray("01/02/2028").leftJustified(15));
    // The referee of phase 2 stays empty, so none of the entries for record 5, phase 0 or record 0
    // wrote anything.
    EXPECT_EQ(lireMatch(c, 2, 1).Arbitre.trimmed(), QString());
    EXPECT_EQ(GroupeCourant, 2);
}

// Two matches of the same teams read apart (numbers alike), one of them
// gone since: neither change goes into the one left, nothing is written;
// a change alone gets what its match holds afterwards.
TEST_F(Officiels, DeuxMatchsLusAPartNEcriventJamaisDansUnMeme)
{
    CompetitionEssai c{1, 2, 3};
    ecrireMatchs(c, 1, {matchOfficiels("A", "B", ""), matchOfficiels("A", "B", "")});
    ecrireMatchs(c, 2, {matchOfficiels("D", "E", "")});
    ouvrir(c);
    const qsizetype r = RenommagesEquipes();
    // Each change carries the teams, the rename count read after opening, and the fingerprint of a
    // match built the same way as the one first written, referee empty.
    auto change = [&](int phase, int enregistrement, const char* a, const char* b, const char* arbitre) {
        ChampMatchModifie m{phase, enregistrement, ChampOfficiel::Arbitre, QString(), QString::fromLatin1(arbitre)};
        m.equipeA = QString::fromLatin1(a);
        m.equipeB = QString::fromLatin1(b);
        m.renommages = r;
        m.empreinte = EmpreinteMatch(matchOfficiels(a, b, ""));
        return m;
    };
    // Phase 1 is rewritten with a single A-B match after the changes were read. Record 2 is gone,
    // and record 1 is now another match with the same teams.
    ecrireMatchs(c, 1, {matchOfficiels("A", "B", "")});
    const QByteArray avant = c.lire(QStringLiteral("Groupe01"));
    QVector<QByteArray> empreintes;
    // The result holds one flag per change: neither phase 1 change is applied, and the phase 2
    // change is.
    EXPECT_EQ(EcrireChampsOfficiels({change(1, 1, "A", "B", "Premier"), change(1, 2, "A", "B", "Second"),
                                     change(2, 1, "D", "E", "Martin")},
                                    {}, &empreintes),
              (QVector<int>{0, 0, 1}));
    EXPECT_EQ(c.lire(QStringLiteral("Groupe01")), avant);
    EXPECT_EQ(lireMatch(c, 2, 1).Arbitre.trimmed(), QStringLiteral("Martin"));
    // The fingerprint returned for the applied change is the one of the record as it stands after
    // the write.
    EXPECT_EQ(empreintes[2], EmpreinteMatch(lireMatch(c, 2, 1)));
}

TEST_F(Officiels, UnCompteurHorsDeSeizeBitsEstRefuse)
{
    struct Cas { const char* texte; bool accepte; qint16 valeur; };
    // The cases show that empty text and "x" are taken as 0, leading spaces are allowed, and
    // anything outside -32768 to 32767 is refused.
    for (const Cas& k : {Cas{"", true, 0}, Cas{"  12", true, 12}, Cas{"32767", true, 32767},
                         Cas{"-32768", true, -32768}, Cas{"32768", false, 0}, Cas{"-40000", false, 0},
                         Cas{"x", true, 0}}) {
        qint16 v = 0;
        EXPECT_EQ(ValeurCompteur(QString::fromUtf8(k.texte), v), k.accepte) << k.texte;
        if (k.accepte) {
            // The value is only checked when the text is accepted.
            EXPECT_EQ(v, k.valeur) << k.texte;
        }
    }

    CompetitionEssai c{1, 1, 3};
    ecrireMatchs(c, 1, {matchOfficiels("A", "B", "")});
    ecrireCriteres(c);
    ASSERT_TRUE(OuvrirCompetition());
    const QByteArray avant = c.lire(QStringLiteral("Groupe01"));
    // 99999 is outside 16 bits, so the write throws Erreur, and the file compared next must be
    // unchanged.
    EXPECT_THROW(EcrireChampsOfficiels({{1, 1, ChampOfficiel::Penaltys, {}, QStringLiteral("99999")}}, {}), Erreur);
    EXPECT_EQ(c.lire(QStringLiteral("Groupe01")), avant);
}

// Each case lists rows of a referee name with four counts, then the index of the last row and the
// match count of each summary.
struct CasSynthese
{
    const char* nom;
    QVector<LigneArbitre> lignes;
    QVector<int> dernieres;
    QVector<int> matchs;
};

TEST(SyntheseArbitres, UneLigneParSuiteDeMemeArbitre)
{
    // "Dupont", "dupont " and "DUPONT" form one run, so names are compared ignoring case and
    // trailing spaces. A row counts as a match even when its counts are all empty, as the "Martin"
    // row shows.
    const QVector<CasSynthese> cas = {
        {"un arbitre, un match", {{"Dupont", {1, 2, 0, 0}}}, {0}, {1}},
        {"trois matchs puis un", {{"Dupont", {1, 0, 0, 0}}, {"dupont ", {0, 1, 0, 0}}, {"DUPONT", {2, 0, 0, 1}},
                                  {"Martin", {}}},
         {2, 3}, {3, 1}},
        // The last run is closed too, even without a referee.
        {"sans arbitre à la fin", {{"Dupont", {}}, {"", {}}, {"", {1, 0, 0, 0}}}, {0, 2}, {1, 2}},
        {"aucun arbitre", {{"", {}}, {"", {}}}, {1}, {2}},
        {"vide", {}, {}, {}},
    };
    for (const CasSynthese& k : cas) {
        const QVector<SyntheseArbitre> s = SyntheseArbitres(k.lignes);
        QVector<int> dernieres, matchs;
        for (const SyntheseArbitre& x : s) {
            dernieres << x.derniereLigne;
            matchs << x.matchs;
        }
        EXPECT_EQ(dernieres, k.dernieres) << k.nom;
        EXPECT_EQ(matchs, k.matchs) << k.nom;
    }
    const QVector<SyntheseArbitre> s = SyntheseArbitres(cas[1].lignes);
    // The sums of the first run: {1,0,0,0} + {0,1,0,0} + {2,0,0,1} = {3,1,0,1}.
    EXPECT_EQ(s[0].sommes, (std::array<qint64, 4>{3, 1, 0, 1}));
    // Sums do not wrap at 16 bits.
    const QVector<SyntheseArbitre> grand = SyntheseArbitres({{"A", {30000, 0, 0, 0}}, {"a", {30000, 0, 0, 0}}});
    // 30000 + 30000 = 60000 is beyond the qint16 maximum of 32767, and the sum still comes out
    // right.
    EXPECT_EQ(grand[0].sommes[0], 60000);
    // One match takes the singular text, more than one the plural.
    EXPECT_EQ(TexteMatchsArbitres(1), QStringLiteral("1 Match arbitré"));
    EXPECT_EQ(TexteMatchsArbitres(3), QStringLiteral("3 Matchs arbitrés"));
}

TEST(AvisMatchs, LesAbonnesVivantsSontPrevenus)
{
    QVector<ChampMatchModifie> recu;
    quint64 version = 0;
    int appels = 0;
    {
        QObject abonne;
        // The subscription is tied to the QObject. After the object is destroyed at the end of the
        // block, the callback is no longer called.
        AbonnerMatchsModifies(&abonne, [&](const QVector<ChampMatchModifie>& c, quint64 avant) {
            recu = c;
            version = avant;
            ++appels;
        });
        // An empty list of changes reaches no subscriber.
        AnnoncerMatchsModifies({}, 3);
        EXPECT_EQ(appels, 0);
        AnnoncerMatchsModifies({{1, 2, ChampOfficiel::Terrain, QStringLiteral("a"), QStringLiteral("b")}}, 7);
        EXPECT_EQ(appels, 1);
        ASSERT_EQ(recu.size(), 1);
        EXPECT_EQ(recu[0].apres, QStringLiteral("b"));
        // The counter read before the write goes with the changes.
        EXPECT_EQ(version, 7u);
    }
    // The subscriber is gone: nobody is told.
    AnnoncerMatchsModifies({{1, 2, ChampOfficiel::Terrain, QStringLiteral("b"), QStringLiteral("c")}}, 8);
    EXPECT_EQ(appels, 1);
}

} // namespace
