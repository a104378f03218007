// The line-up files of a team, byte for byte: the match list that numbers
// their records, a record as the entry grid shows it and back, the fields the
// program never sets kept through saves, and the names no file can carry.

#include "support/Octets.h"
#include "matchgrid/EssaiJx.h"

#include "core/Compositions.h"
#include "core/EcrituresFichiers.h"
#include "core/Erreur.h"
#include "core/Fichiers.h"
#include "engine/Compositions.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QString Equipe = QStringLiteral("Équipe 1.1");


float Simple(const QByteArray& o, int pos)
{
    return qFromLittleEndian<float>(o.constData() + pos);
}

class FichiersComposition : public ::testing::Test
{
protected:
    std::unique_ptr<CompetitionJx> c;

    void SetUp() override
    {
        DescriptionEssai d;
        d.mode = 1;
        d.groupes = 2;
        d.equipes = 6;   // 5 matches a team in its group
        c = std::make_unique<CompetitionJx>(d);
    }
    void TearDown() override
    {
        ReinitialiserEtatCompetition();
        c.reset();
    }

    QByteArray compo(int n) const
    {
        return c->lire(QStringLiteral("Compo_") + Equipe).mid((n - 1) * CompoMatch::Longueur, CompoMatch::Longueur);
    }
    QByteArray compo2(int n) const
    {
        return c->lire(QStringLiteral("Compo2_") + Equipe).mid((n - 1) * CompoMatch2::Longueur, CompoMatch2::Longueur);
    }
};

TEST_F(FichiersComposition, LaListeNumeroteLesMatchsDeLEquipeParPhaseEtEnregistrement)
{
    const QVector<MatchEquipe> matchs = MatchsDeLEquipe(QStringLiteral("  équipe 1.1  ").trimmed() + "  ");
    ASSERT_EQ(matchs.size(), 5);
    int precedent = 0;
    for (const MatchEquipe& m : matchs) {
        EXPECT_EQ(m.phase, 1);
        EXPECT_GT(m.match, precedent);
        precedent = m.match;
        const FicheMatch f = c->lireMatch(1, m.match);
        EXPECT_EQ(m.equipeA, TexteUtile(f.EquipeA));
        EXPECT_EQ(m.equipeB, TexteUtile(f.EquipeB));
        EXPECT_EQ(m.cote, TexteUtile(f.EquipeA) == Equipe ? 1 : 2);
        EXPECT_EQ(m.libelle(), m.equipeA + " - " + m.equipeB);
    }
    // A final-phase match holding a qualifier label is not the team's yet;
    // once the name is written in, it counts after the group's matches.
    const int finale = NbGroupes + 1;
    c->match(finale, 1, [](FicheMatch& f) { f.EquipeB = Equipe.toUpper() + "   "; });
    const QVector<MatchEquipe> apres = MatchsDeLEquipe(Equipe);
    ASSERT_EQ(apres.size(), 6);
    EXPECT_EQ(apres.last().phase, finale);
    EXPECT_EQ(apres.last().match, 1);
    EXPECT_EQ(apres.last().cote, 2);

    EXPECT_TRUE(MatchsDeLEquipe(QStringLiteral("Personne")).isEmpty());
    EXPECT_TRUE(MatchsDeLEquipe(QStringLiteral("   ")).isEmpty());
}

TEST_F(FichiersComposition, UnPremierEnregistrementAuCinquiemeMatchEtSesOctets)
{
    ASSERT_TRUE(OuvrirCompositions(Equipe));
    TableComposition t;
    LigneComposition& l = t.lignes[2];   // slot 3
    l[ColCompo::Nom] = QString(50, u'n');
    l[ColCompo::Qualite] = QStringLiteral("Titulaire");
    l[ColCompo::Sorties] = QStringLiteral("1");
    l[ColCompo::Entrees] = QStringLiteral("2");
    l[ColCompo::Buts] = QStringLiteral("32000");
    l[ColCompo::Csc] = QStringLiteral("2.5");     // rounded half to even
    l[ColCompo::CJ] = QStringLiteral("3");
    l[ColCompo::CB] = QStringLiteral("4");
    l[ColCompo::CR] = QStringLiteral("5");
    l[ColCompo::Notes] = QStringLiteral("6.5");
    l[ColCompo::MJ] = QStringLiteral("7");
    l[ColCompo::FP] = QStringLiteral("8");
    l[ColCompo::MG] = QStringLiteral("9");
    l[ColCompo::J] = QStringLiteral("10");
    l[ColCompo::Licences] = QStringLiteral("L-123");
    l.capitaine = true;
    t.entraineur = QStringLiteral("Coach");
    EnregistrerComposition(5, t);

    EXPECT_EQ(c->lire(QStringLiteral("Compo_") + Equipe).size(), 35490);
    EXPECT_EQ(c->lire(QStringLiteral("Compo2_") + Equipe).size(), 17700);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(compo(n), QByteArray(CompoMatch::Longueur, '\0')) << n;
        EXPECT_EQ(compo2(n), QByteArray(CompoMatch2::Longueur, '\0')) << n;
        const TableComposition vide = ChargerComposition(n);
        for (const LigneComposition& v : vide.lignes)
            for (const QString& texte : v.textes)
                EXPECT_TRUE(texte.isEmpty());
    }

    const QByteArray o = compo(5);
    const QByteArray o2 = compo2(5);
    const int i = 3;
    auto champ = [&](int debut, int largeur) { return o.mid(debut + largeur * (i - 1), largeur); };
    EXPECT_EQ(champ(46, 45), QByteArray(45, 'n'));
    EXPECT_EQ(champ(2746, 1), QByteArray("T"));
    EXPECT_EQ(champ(2806, 2), QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(champ(3166, 2), QByteArray("\x00\x7D", 2));
    struct { int debut; qint16 valeur; } compteurs[] = {
        {2926, 1}, {3046, 2}, {3166, 32000}, {3286, 3}, {3406, 5}, {3526, 4}, {6346, 7}, {6466, 2},
    };
    for (const auto& k : compteurs)
        EXPECT_EQ(Entier16(o, k.debut + 2 * (i - 1)), k.valeur) << k.debut;
    EXPECT_EQ(Simple(o, 6586 + 4 * (i - 1)), 6.5f);
    EXPECT_EQ(champ(3646, 45), QByteArray("L-123") + QByteArray(40, ' '));
    EXPECT_EQ(o.mid(6826, 45), QByteArray("Coach") + QByteArray(40, ' '));
    EXPECT_EQ(Entier16(o2, 2700 + 2 * (i - 1)), 8);
    EXPECT_EQ(Entier16(o2, 2820 + 2 * (i - 1)), 9);
    EXPECT_EQ(Entier16(o2, 2940 + 2 * (i - 1)), 10);
    // The other slots: blank-padded texts, zero counters, no captain.
    EXPECT_EQ(o.mid(46, 45), QByteArray(45, ' '));
    EXPECT_EQ(o.mid(2806, 2), QByteArray(2, '\0'));
    // What the program never sets stays as a new record has it.
    EXPECT_EQ(o.left(46), QByteArray(46, '\0'));
    EXPECT_EQ(o.mid(6826 + 45, 5 * 45 + 2), QByteArray(5 * 45 + 2, '\0'));
    EXPECT_EQ(o2.left(2700), QByteArray(2700, '\0'));

    // Read back as the grid shows it.
    const TableComposition relu = ChargerComposition(5);
    const LigneComposition& r = relu.lignes[2];
    EXPECT_EQ(r[ColCompo::Nom], QString(45, u'n'));
    EXPECT_EQ(r[ColCompo::Qualite], "T");
    EXPECT_EQ(r[ColCompo::Buts], "32000");
    EXPECT_EQ(r[ColCompo::Csc], "2");
    EXPECT_EQ(r[ColCompo::Notes], "6.5");
    EXPECT_EQ(r[ColCompo::Licences], "L-123");
    EXPECT_TRUE(r.capitaine);
    EXPECT_FALSE(relu.lignes[0].capitaine);
    EXPECT_EQ(relu.lignes[0][ColCompo::Qualite], "");
    EXPECT_EQ(relu.lignes[0][ColCompo::Buts], "");
    EXPECT_EQ(relu.entraineur, "Coach");
}

TEST_F(FichiersComposition, LesChampsJamaisEcritsGardentLeursOctets)
{
    ASSERT_TRUE(OuvrirCompositions(Equipe));
    // A record written by another program: heading, reserves, coaches 1..5
    // and the second file's names hold something.
    CompoMatch c1;
    CompoMatch2 c2;
    c1.Entete = QStringLiteral("Entête");
    c1.Reserve1 = 11; c1.Reserve2 = 12; c1.Reserve3 = 13; c1.Reserve4 = -4;
    for (int k = 1; k < 6; ++k)
        c1.Encadrement[k] = QStringLiteral("Adjoint %1").arg(k);
    c1.Joueur[0] = QStringLiteral("Sans qualité");
    c2.Joueur[7] = QStringLiteral("Caché");
    c2.Reserve1[1] = 21; c2.Reserve2[2] = 22; c2.Reserve3[3] = 0x01020304;
    EcrireComposition(2, c1, c2);
    const QByteArray avant = compo(2);
    const QByteArray avant2 = compo2(2);

    for (int fois = 0; fois < 3; ++fois) {
        TableComposition t = ChargerComposition(2);
        EXPECT_EQ(t.lignes[0][ColCompo::Qualite], "T");   // a name without quality shows "T"
        t.lignes[1][ColCompo::Nom] = QStringLiteral("Ajouté");
        EnregistrerComposition(2, t);
    }
    const QByteArray apres = compo(2);
    const QByteArray apres2 = compo2(2);
    EXPECT_EQ(apres.left(46), avant.left(46));
    EXPECT_EQ(apres.mid(6826 + 45), avant.mid(6826 + 45));
    EXPECT_EQ(apres.mid(2746, 1), QByteArray("T"));       // saved as shown
    EXPECT_EQ(apres2.left(2700), avant2.left(2700));
    EXPECT_EQ(apres2.mid(3060), avant2.mid(3060));
}

// A window's copy saved: only the cells changed since it was read go into
// the record as the disk holds it now; what was saved meanwhile stays, byte
// for byte.
TEST_F(FichiersComposition, UneCopieNEcritQueSesCellulesChangees)
{
    ASSERT_TRUE(OuvrirCompositions(Equipe));
    TableComposition t = ChargerComposition(1);
    t.lignes[0][ColCompo::Nom] = QStringLiteral("Dupont");
    t.lignes[1][ColCompo::Nom] = QStringLiteral("Martin");
    EnregistrerComposition(1, t);
    const TableComposition lue = ChargerComposition(1);

    // Another window: Martin's goals and the coach.
    TableComposition autre = ChargerComposition(1);
    autre.lignes[1][ColCompo::Buts] = QStringLiteral("4");
    autre.entraineur = QStringLiteral("Coach");
    EnregistrerComposition(1, autre);
    const QByteArray avant = compo(1);
    const QByteArray avant2 = compo2(1);

    // The copy read before: Dupont's goals and fair-play points typed.
    TableComposition t2 = lue;
    t2.lignes[0][ColCompo::Buts] = QStringLiteral("2");
    t2.lignes[0][ColCompo::FP] = QStringLiteral("3");
    const TableComposition disque = EnregistrerComposition(1, lue, t2);
    QByteArray attendu = avant;
    attendu.replace(3166, 2, QByteArray("\x02\x00", 2));
    EXPECT_EQ(compo(1), attendu);
    QByteArray attendu2 = avant2;
    attendu2.replace(2700, 2, QByteArray("\x03\x00", 2));
    EXPECT_EQ(compo2(1), attendu2);
    EXPECT_EQ(disque.lignes[1][ColCompo::Buts], "4");
    EXPECT_EQ(disque.entraineur, "Coach");
    EXPECT_EQ(disque.lignes[0][ColCompo::Buts], "2");

    // Nothing changed: nothing written.
    const quint64 ecritures = Fichiers::Ecritures();
    EnregistrerComposition(1, disque, disque);
    EXPECT_EQ(Fichiers::Ecritures(), ecritures);
}

TEST_F(FichiersComposition, UnNomQuiNePeutNommerUnFichierEstRefuse)
{
    const QString refuses[] = {QString(), QStringLiteral("   "), QStringLiteral("A/B"),
                               QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B")};
    for (const QString& nom : refuses) {
        DialoguesDuTest().viderJournal();
        EXPECT_FALSE(OuvrirCompositions(nom)) << nom.toStdString();
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Impossible d'ouvrir les compositions"));
        EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Compo));
        EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Compo2));
    }
    const QStringList compos = QDir(c->dossier()).entryList({QStringLiteral("Compo*")}, QDir::Files);
    EXPECT_TRUE(compos.isEmpty()) << compos.join(", ").toStdString();

    // Trailing blanks are no part of the name; the case is kept.
    ASSERT_TRUE(OuvrirCompositions(QStringLiteral("Les Bleus  ")));
    EXPECT_TRUE(QFile::exists(c->fichier(QStringLiteral("Compo_Les Bleus"))));
    EXPECT_TRUE(QFile::exists(c->fichier(QStringLiteral("Compo2_Les Bleus"))));
}

TEST_F(FichiersComposition, UnFichierPlusGrandQueSonFormatEstRefuse)
{
    // A team plays at most 32767 matches: one record more in either file
    // (a sparse file) is refused before any line-up is read.
    for (const auto& [nom, longueur] : {std::pair{QStringLiteral("Compo_"), CompoMatch::Longueur},
                                        std::pair{QStringLiteral("Compo2_"), CompoMatch2::Longueur}}) {
        for (const QString& n : {QStringLiteral("Compo_"), QStringLiteral("Compo2_")})
            c->ecrire(n + Equipe, {});
        QFile f(c->fichier(nom + Equipe));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(32768LL * longueur));
        f.close();
        try {
            OuvrirCompositions(Equipe);
            ADD_FAILURE() << nom.toStdString() << " ouvert";
        } catch (const Erreur& e) {
            EXPECT_TRUE(e.description().contains(nom + Equipe + QStringLiteral(" est trop grand")))
                << e.description().toStdString();
        }
        EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Compo));
        EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Compo2));
        // One record fewer is a line-up file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(32767LL * longueur));
        f.close();
        EXPECT_TRUE(OuvrirCompositions(Equipe));
        Fichiers::Fermer(NumeroFichier::Compo);
        Fichiers::Fermer(NumeroFichier::Compo2);
    }
}

TEST_F(FichiersComposition, UnMatchSansPhaseNeRecopiePasLeMatchPrecedent)
{
    QVector<MatchEquipe> matchs = MatchsDeLEquipe(Equipe);
    ASSERT_GE(matchs.size(), 2);
    c->match(1, matchs[0].match, [](FicheMatch& f) {
        f.ScoreFinalA = QStringLiteral("1");
        f.ScoreFinalB = QStringLiteral("1");
    });
    matchs[1].phase = 0;   // a row of the list without its phase
    ASSERT_TRUE(OuvrirCompositions(Equipe));
    for (int n = 1; n <= 2; ++n) {
        TableComposition t;
        t.lignes[0][ColCompo::Nom] = QStringLiteral("Joueur %1").arg(n);
        EnregistrerComposition(n, t);
    }
    const QVector<LigneStatistique> l = StatistiquesLineaires(Equipe, matchs.mid(0, 2));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0][ColStats::Resultat], "N");
    EXPECT_EQ(l[0][ColStats::Score], "1 - 1");
    EXPECT_FALSE(l[0][ColStats::Contre].isEmpty());
    EXPECT_TRUE(l[1][ColStats::Contre].isEmpty());
    EXPECT_TRUE(l[1][ColStats::Resultat].isEmpty());
    EXPECT_TRUE(l[1][ColStats::Score].isEmpty());
}

TEST_F(FichiersComposition, UneNoteImmenseNeFaussePasLesTotauxDesStatistiques)
{
    // A line-up file from elsewhere: a mark of 2.9e32 (found by fuzzing),
    // far beyond any whole number, beside ordinary counters.
    const QVector<MatchEquipe> matchs = MatchsDeLEquipe(Equipe);
    ASSERT_TRUE(OuvrirCompositions(Equipe));
    for (int n = 1; n <= 2; ++n) {
        CompoMatch c1;
        CompoMatch2 c2;
        c1.Joueur[0] = QStringLiteral("Joueur");
        c1.Qualite[0] = QStringLiteral("T");
        c1.Buts[0] = 2;
        c1.Note[0] = n == 1 ? 2.90874e+32f : 0.5f;
        EcrireComposition(n, c1, c2);
    }
    const QVector<LigneStatistique> l = StatistiquesLineaires(Equipe, matchs.mid(0, 2));
    ASSERT_EQ(l.size(), 2);
    const std::array<QString, ColStats::Nombre> t = TotauxStatistiques(l);
    EXPECT_EQ(t[ColStats::Buts - 1], "4");
    EXPECT_EQ(t[ColStats::Qualite - 1], "2 T - 0 R");
    // The average of the two marks, not a whole number.
    EXPECT_TRUE(t[ColStats::Notes - 1].startsWith("14543")) << t[ColStats::Notes - 1].toStdString();
    EXPECT_TRUE(t[ColStats::Notes - 1].endsWith(".00")) << t[ColStats::Notes - 1].toStdString();
}

// The condensed view: one row a name whatever its letter case, in French
// order ignoring case (accented capitals beside their letter), named as its
// last row, with its counts and sums.
TEST(StatistiquesCondensees, UneLigneParNomQuelleQueSoitLaCasse)
{
    struct Ligne
    {
        QString nom, qualite, buts, note;
    };
    const QVector<Ligne> lignes = {{"Zoé", "T", "1", "6"},    {"dupont", "T", "2", ""}, {"Émile", "R", "1", "5"},
                                   {"Dupont", "R", "3", "7"}, {"albert", "T", "", ""}, {"émile", "T", "4", "8"},
                                   {"DUPONT", "T", "1", ""},  {"Albert", "T", "5", ""}, {"Eric", "T", "", ""}};
    QVector<LigneStatistique> lineaires;
    for (const Ligne& l : lignes) {
        LigneStatistique s;
        s[ColStats::Nom] = l.nom;
        s[ColStats::Qualite] = l.qualite;
        s[ColStats::Buts] = l.buts;
        s[ColStats::Notes] = l.note;
        lineaires << s;
    }
    QStringList vu;
    for (const LigneStatistique& l : StatistiquesCondensees(lineaires))
        vu << QStringList({l[ColStats::Nom], l[ColStats::Nb], l[ColStats::Qualite], l[ColStats::Buts],
                           l[ColStats::Notes]})
                  .join(u'|');
    EXPECT_EQ(vu, QStringList({"Albert|2|2 T - 0 R|5|", "DUPONT|3|2 T - 1 R|6|2.33", "émile|2|1 T - 1 R|5|6.50",
                               "Eric|1|1 T - 0 R||", "Zoé|1|1 T - 0 R|1|6.00"}));
}

TEST_F(FichiersComposition, SeulsLesCompoVidesSontSupprimes)
{
    ASSERT_TRUE(OuvrirCompositions(Equipe));
    Fichiers::Fermer(NumeroFichier::Compo);
    Fichiers::Fermer(NumeroFichier::Compo2);
    c->ecrire(QStringLiteral("Compo_Pleine"), QByteArray(CompoMatch::Longueur, '\0'));
    ASSERT_TRUE(QFile::link(c->fichier(QStringLiteral("Compo_") + Equipe), c->fichier(QStringLiteral("Compo_Lien"))));
    EXPECT_EQ(SupprimerCompositionsVides(), 1);
    EXPECT_FALSE(QFile::exists(c->fichier(QStringLiteral("Compo_") + Equipe)));
    EXPECT_TRUE(QFile::exists(c->fichier(QStringLiteral("Compo2_") + Equipe)));   // left to the way out
    EXPECT_TRUE(QFile::exists(c->fichier(QStringLiteral("Compo_Pleine"))));
}

} // namespace
