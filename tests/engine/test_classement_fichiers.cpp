// The standings computed through the files of an open competition, and the
// teams ordered from the arrangement file's criteria.

#include "support/Octets.h"
#include "Essais.h"

#include "core/AgencementTournoi.h"
#include "core/Chemins.h"
#include "core/Competition.h"
#include "core/Erreur.h"
#include "core/Etat.h"
#include "core/FichierSur.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/Classement.h"
#include "engine/LectureUnique.h"
#include "engine/Phases.h"
#include "engine/TriClassement.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

class ClassementFichiers : public ::testing::Test
{
protected:
    // One group of four teams A, B, C, D (team numbers 1 to 4).
    CompetitionEssai c{1, 1, 4};

    void ouvrir(const QVector<FicheMatch>& matchs, QVector<LigneClassement> equipes = {})
    {
        if (equipes.isEmpty())
            equipes = {ligneEquipe("A", 1), ligneEquipe("B", 2), ligneEquipe("C", 3), ligneEquipe("D", 4)};
        ecrireEquipes(c, 1, equipes);
        ecrireMatchs(c, 1, matchs);
        ASSERT_TRUE(OuvrirCompetition());
        GroupeCourant = 1;
        OuvrirGroupe(0);
        NbMatchsGroupe = static_cast<int>(matchs.size());
    }

    // The team names in standings order.
    QStringList ordre()
    {
        QStringList l;
        for (int p = 1; p < ClesTri.size(); ++p) {
            Fichiers::Lire(NumeroFichier::Classe, static_cast<qint64>(ClesTri[p][0]), TamponLigneClassement);
            l << TexteUtile(TamponLigneClassement.NomEquipe);
        }
        return l;
    }
};

qint32 entier32(const QByteArray& o, int decalage)
{
    return qFromLittleEndian<qint32>(o.constData() + decalage);
}
float simple(const QByteArray& o, int decalage)
{
    return qFromLittleEndian<float>(o.constData() + decalage);
}

} // namespace

TEST_F(ClassementFichiers, EnregistrementsEcritsOctetPourOctet)
{
    ouvrir({fiche("A", "B", "2", "0"), fiche("C", "D", "1", "1"), fiche("A", "C", "", ""), fiche("B", "D", "1", "1")});
    CalculerClassement();

    const QByteArray o = c.lire("CLASSE01");
    ASSERT_EQ(o.size(), 4 * 132);
    // Team A: 3 points, one match won 2-0; level with B (3 points).
    const QByteArray a = o.mid(0, 132);
    EXPECT_EQ(a.left(35), QByteArray("A").leftJustified(35, ' '));
    EXPECT_EQ(Entier16(a, 35), 3);     // Points
    EXPECT_EQ(Entier16(a, 37), 1);     // Joues
    EXPECT_EQ(Entier16(a, 39), 1);     // Gagnes
    EXPECT_EQ(Entier16(a, 45), 2);     // ButsPour
    EXPECT_EQ(Entier16(a, 49), 2);     // DiffButs
    EXPECT_EQ(Entier16(a, 51), 2);     // DiffButsParticuliere
    EXPECT_EQ(Entier16(a, 67), 1);     // NumeroEquipe kept
    EXPECT_EQ(entier32(a, 89), 2);     // ButsParticuliers
    EXPECT_EQ(entier32(a, 93), 0);     // ButsExterieursParticuliers
    EXPECT_EQ(entier32(a, 101), 3);    // PointsParticuliers
    EXPECT_EQ(simple(a, 109), 3.0f);   // PointsAvecBonus
    // Team C, alone on 2 points: the markers.
    const QByteArray cc = o.mid(2 * 132, 132);
    EXPECT_EQ(Entier16(cc, 35), 2);
    EXPECT_EQ(Entier16(cc, 51), 1000);
    EXPECT_EQ(entier32(cc, 89), 1000);
    EXPECT_EQ(entier32(cc, 93), 1000);
    EXPECT_EQ(entier32(cc, 101), 0);
    // The buffer holds the last team.
    EXPECT_EQ(TexteUtile(TamponLigneClassement.NomEquipe), "D");
}

TEST_F(ClassementFichiers, PointsDuNulAvecButsReleves)
{
    Bareme b = lireEnregistrement<Bareme>(c, "Points.XKV", 1);
    b.PtsNulAvecButs = 1;
    b.PtsNulVierge = 2;
    c.ecrire("Points.XKV", EncoderEnregistrement(b));
    ouvrir({fiche("A", "B", "1", "1")});
    CalculerClassement();

    const QByteArray points = c.lire("Points.XKV");
    ASSERT_EQ(points.size(), 35);
    EXPECT_EQ(Entier16(points, 24), 2);
    EXPECT_EQ(Entier16(points, 2), 2);
    EXPECT_EQ(lireEquipe(c, 1, 1).Points, 2);
    EXPECT_EQ(TamponBareme.PtsNulAvecButs, 2);
}

TEST_F(ClassementFichiers, NombreDeMatchsDuGroupe)
{
    ouvrir({fiche("A", "B", "2", "0"), fiche("C", "D", "1", "0")});
    // Fewer: the later records are not looked at.
    NbMatchsGroupe = 1;
    CalculerClassement();
    EXPECT_EQ(lireEquipe(c, 1, 3).Joues, 0);
    // More: records beyond the end read as empty matches.
    NbMatchsGroupe = 6;
    CalculerClassement();
    EXPECT_EQ(lireEquipe(c, 1, 3).Joues, 1);
    EXPECT_EQ(lireEquipe(c, 1, 1).Points, 3);
}

TEST_F(ClassementFichiers, GroupeSansEquipe)
{
    Bareme b = lireEnregistrement<Bareme>(c, "Points.XKV", 1);
    b.PtsNulAvecButs = 0;
    c.ecrire("Points.XKV", EncoderEnregistrement(b));
    ouvrir({}, {ligneEquipe("A")});
    c.ecrire("CLASSE01", {});
    OuvrirGroupe(0);
    ASSERT_EQ(NbEquipesGroupe, 0);
    CalculerClassement();
    EXPECT_EQ(Entier16(c.lire("Points.XKV"), 24), 2);
    EXPECT_TRUE(c.lire("CLASSE01").isEmpty());
}

TEST_F(ClassementFichiers, ReinitialiserStatistiques)
{
    LigneClassement a = ligneEquipe("A");
    a.Joues = 4;
    a.Points = 9;
    a.PtsBonus = 2;
    ouvrir({}, {a, ligneEquipe("B")});
    ReinitialiserStatistiques();
    const LigneClassement l = lireEquipe(c, 1, 1);
    EXPECT_EQ(l.Joues, 0);
    EXPECT_EQ(l.Points, 2);
    EXPECT_EQ(l.DiffButsParticuliere, 1000);
}

TEST_F(ClassementFichiers, OrdreSelonLesCriteres)
{
    // Nobody has played: record order, even with points entered by hand.
    LigneClassement d = ligneEquipe("D");
    d.PtsBonus = 5;
    ouvrir({fiche("A", "B"), fiche("C", "D")}, {ligneEquipe("A"), ligneEquipe("B"), ligneEquipe("C"), d});
    CalculerClassement();
    TrierClassement();
    EXPECT_EQ(ordre(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(ColonnesTri[1], 4);
    EXPECT_EQ(SensTri[6], "-");

    // One match played is enough for the whole group to be ordered.
    Fichiers::Lire(NumeroFichier::Groupe, 1, TamponFicheMatch);
    TamponFicheMatch.ScoreFinalA = "0";
    TamponFicheMatch.ScoreFinalB = "1";
    Fichiers::Ecrire(NumeroFichier::Groupe, 1, TamponFicheMatch);
    CalculerClassement();
    TrierClassement();
    EXPECT_EQ(ordre(), QStringList({"D", "B", "A", "C"}));

    // "Buts Encaissés" first: fewer goals against first.
    TamponAgencement.Critere(1) = QStringLiteral("Buts Encaissés");
    TamponAgencement.Sens(1) = QStringLiteral("-");
    Fichiers::Ecrire(NumeroFichier::Agencement, 1, TamponAgencement);
    TrierClassement();
    EXPECT_EQ(ordre().first(), "B");
    EXPECT_EQ(ordre().last(), "A");
    EXPECT_EQ(ColonnesTri[1], 10);
}

TEST_F(ClassementFichiers, UneSeuleEquipeNEstJamaisDeplacee)
{
    ouvrir({}, {ligneEquipe("A")});
    CalculerClassement();
    TrierClassement();
    ASSERT_EQ(ClesTri.size(), 2);
    EXPECT_EQ(ClesTri[1][0], 1.0f);
}

// The files of a group stay open between two computations of its standings
// (core/Fichiers.h): whatever changed the group's files meanwhile, the
// program or another, the next computation reads them as they now are.
TEST_F(ClassementFichiers, ChangementsEntreDeuxCalculs)
{
    struct Cas
    {
        const char* nom;
        std::function<void(const CompetitionEssai&, const QByteArray& matchs)> changer;
    };
    const QList<Cas> cas = {
        {"écrit par le programme",
         [](const CompetitionEssai&, const QByteArray&) {
             Fichiers::Lire(NumeroFichier::Groupe, 1, TamponFicheMatch);
             TamponFicheMatch.ScoreFinalA = "0";
             TamponFicheMatch.ScoreFinalB = "3";
             Fichiers::Ecrire(NumeroFichier::Groupe, 1, TamponFicheMatch);
         }},
        {"écrit en place par un autre",
         [](const CompetitionEssai& c, const QByteArray& matchs) { c.ecrire("Groupe01", matchs); }},
        {"remplacé par le programme",
         [](const CompetitionEssai& c, const QByteArray& matchs) { EcrireFichierEntier(c.fichier("Groupe01"), matchs); }},
        {"remplacé par un autre",
         [](const CompetitionEssai& c, const QByteArray& matchs) {
             c.ecrire("nouveau", matchs);
             ASSERT_TRUE(QFile::remove(c.fichier("Groupe01")));
             ASSERT_TRUE(QFile::rename(c.fichier("nouveau"), c.fichier("Groupe01")));
         }},
    };
    const QByteArray matchs = encoder(QVector<FicheMatch>{fiche("A", "B", "0", "3")});
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        ouvrir({fiche("A", "B", "2", "0")});
        CalculerClassement();
        ASSERT_EQ(lireEquipe(c, 1, 1).Points, 3);
        // Another view opens the group again after the change.
        k.changer(c, matchs);
        OuvrirGroupe(0);
        CalculerClassement();
        EXPECT_EQ(lireEquipe(c, 1, 1).Points, 1);
        EXPECT_EQ(lireEquipe(c, 1, 2).Points, 3);
        EXPECT_EQ(lireEquipe(c, 1, 2).ButsPour, 3);
        TrierClassement();
        EXPECT_EQ(ordre().first(), "B");
    }
}

// A group's team file renamed or removed by the program, or made too long
// by another, between two computations: the group opens as a fresh opening
// finds it.
TEST_F(ClassementFichiers, FichierDuGroupeRenommeOuSupprime)
{
    ouvrir({fiche("A", "B", "2", "0")});
    CalculerClassement();
    const QByteArray calcule = c.lire("CLASSE01");

    ASSERT_TRUE(RenommerFichier(c.fichier("CLASSE01"), c.fichier("CLASSE01.sauve")));
    OuvrirGroupe(0);
    EXPECT_EQ(NbEquipesGroupe, 0);
    CalculerClassement();
    EXPECT_FALSE(QFile::exists(c.fichier("CLASSE01")));

    ASSERT_TRUE(RenommerFichier(c.fichier("CLASSE01.sauve"), c.fichier("CLASSE01")));
    OuvrirGroupe(0);
    EXPECT_EQ(NbEquipesGroupe, 4);
    CalculerClassement();
    EXPECT_EQ(c.lire("CLASSE01"), calcule);

    // 25 teams where a group holds 24 at most: the opening is refused.
    QVector<LigneClassement> trop;
    for (int t = 1; t <= 25; ++t)
        trop << ligneEquipe(QStringLiteral("T%1").arg(t));
    c.ecrire("CLASSE01", encoder(trop));
    try {
        OuvrirGroupe(0);
        ADD_FAILURE() << "25 équipes acceptées";
    } catch (const Erreur& e) {
        EXPECT_EQ(e.numero(), Erreur::ErreurEntreeSortie);
    }

    ASSERT_TRUE(SupprimerFichier(c.fichier("CLASSE01")));
    OuvrirGroupe(0);
    EXPECT_EQ(NbEquipesGroupe, 0);
    EXPECT_FALSE(QFile::exists(c.fichier("CLASSE01")));
}

// Standings that come out as the file already holds them are not written
// again; a change is.
TEST_F(ClassementFichiers, EquipesInchangeesNonReecrites)
{
    ouvrir({fiche("A", "B", "2", "0"), fiche("C", "D")});
    CalculerClassement();
    const QByteArray calcule = c.lire("CLASSE01");
    const QString classe = Fichiers::Chemin(NumeroFichier::Classe);
    FichierSur::PanneSimulee = [classe](const QString& chemin) { return chemin == classe ? ENOSPC : 0; };
    OuvrirGroupe(0);
    EXPECT_NO_THROW(CalculerClassement());
    EXPECT_EQ(c.lire("CLASSE01"), calcule);

    Fichiers::Lire(NumeroFichier::Groupe, 2, TamponFicheMatch);
    TamponFicheMatch.ScoreFinalA = "1";
    TamponFicheMatch.ScoreFinalB = "0";
    Fichiers::Ecrire(NumeroFichier::Groupe, 2, TamponFicheMatch);
    try {
        CalculerClassement();
        ADD_FAILURE() << "rien n'a été écrit";
    } catch (const Erreur& e) {
        EXPECT_EQ(e.numero(), Erreur::DisquePlein);
    }
    FichierSur::PanneSimulee = nullptr;
    CalculerClassement();
    EXPECT_EQ(lireEquipe(c, 1, 3).Points, 3);
}

// Standings that come out unchanged from one computation to the next are
// kept: the least change of what they are computed from, the scale, the
// bonus rules, the options, a team's correction or a match, written by the
// program or by another, computes them again.
TEST_F(ClassementFichiers, ChangementApresDesCalculsInchanges)
{
    struct Cas
    {
        const char* nom;
        std::function<void(const CompetitionEssai&)> changer;
        qint16 pointsA, pointsB;
    };
    const QList<Cas> cas = {
        {"barème",
         [](const CompetitionEssai& c) {
             Bareme b = lireEnregistrement<Bareme>(c, "Points.XKV", 1);
             b.PtsVictoire = 5;
             c.ecrire("Points.XKV", EncoderEnregistrement(b));
         },
         5, 1},
        {"points de bonus",
         [](const CompetitionEssai&) {
             TamponPointsBonus.Actif[2] = 1;
             TamponPointsBonus.Points[2] = 2;
             TamponPointsBonus.Seuil[2] = 2;
         },
         5, 1},
        {"mode des scores",
         [](const CompetitionEssai&) { TamponParametres.fixerEntier(Parametres::ModeScores, 2); }, 2, 2},
        {"correction d'une équipe",
         [](const CompetitionEssai& c) {
             LigneClassement a = lireEquipe(c, 1, 1);
             a.PtsBonus = 4;
             LigneClassement b = lireEquipe(c, 1, 2);
             ecrireEquipes(c, 1, {a, b, lireEquipe(c, 1, 3), lireEquipe(c, 1, 4)});
         },
         7, 1},
        {"match écrit par le programme",
         [](const CompetitionEssai&) {
             Fichiers::Lire(NumeroFichier::Groupe, 1, TamponFicheMatch);
             TamponFicheMatch.ScoreFinalB = "4";
             Fichiers::Ecrire(NumeroFichier::Groupe, 1, TamponFicheMatch);
         },
         1, 3},
        {"match écrit par un autre",
         [](const CompetitionEssai& c) { ecrireMatchs(c, 1, {fiche("A", "B", "2", "2", "1", "1")}); }, 2, 2},
    };
    const QByteArray bareme = c.lire("Points.XKV");
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        c.ecrire("Points.XKV", bareme);
        TamponPointsBonus = PointsBonus{};
        TamponParametres.fixerEntier(Parametres::ModeScores, 0);
        ouvrir({fiche("A", "B", "2", "0", "1", "1")});
        for (int fois = 0; fois < 3; ++fois) {
            OuvrirGroupe(0);
            CalculerClassement();
            ASSERT_EQ(lireEquipe(c, 1, 1).Points, 3);
        }
        k.changer(c);
        OuvrirGroupe(0);
        CalculerClassement();
        EXPECT_EQ(lireEquipe(c, 1, 1).Points, k.pointsA);
        EXPECT_EQ(lireEquipe(c, 1, 2).Points, k.pointsB);
        EXPECT_EQ(TamponLigneClassement.NomEquipe.left(1), "D");
        FermerFichiersCompetition();
    }
    TamponPointsBonus = PointsBonus{};
    TamponParametres.fixerEntier(Parametres::ModeScores, 0);
}

// Within one computation a phase file is looked for once: one made by a
// write through the files' layer is found at once, one made behind the
// layer's back after the computation.
TEST_F(ClassementFichiers, LectureUniqueCherchePhaseApresUneEcriture)
{
    ouvrir({fiche("A", "B", "1", "0")});
    const QString groupe2 = CheminDansCompetition(NomFichierGroupe(2));
    const QString groupe3 = CheminDansCompetition(NomFichierGroupe(3));
    {
        const LectureUnique lecture;
        EXPECT_TRUE(PhaseExiste(1));
        EXPECT_FALSE(PhaseExiste(2));
        EXPECT_FALSE(PhaseExiste(3));
        c.ecrire("Groupe03", encoder(QVector<FicheMatch>{fiche("A", "C")}));
        EXPECT_FALSE(PhaseExiste(3));   // looked for once
        Fichiers::Ouvrir(NumeroFichier::Groupe, groupe2, FicheMatch::Longueur);
        Fichiers::Ecrire(NumeroFichier::Groupe, 1, fiche("A", "D"));
        EXPECT_TRUE(PhaseExiste(2));
        EXPECT_TRUE(PhaseExiste(3));
    }
    ASSERT_TRUE(QFile::remove(groupe3));
    EXPECT_FALSE(PhaseExiste(3));
    FermerFichiersCompetition();
}

// Within one computation the matches of a phase and the team records of a
// group are read once: a file changed behind the layer's back shows only
// after the computation. A write through the files' layer, a record, a
// block or the standings, shows at the next reading, and so does another
// count of records.
TEST_F(ClassementFichiers, LectureUniqueRelitApresUneEcriture)
{
    struct Cas
    {
        const char* nom;
        std::function<QStringList(int)> lire;             // the first n records, as texts
        std::function<void(qint64, bool)> ecrire;         // record 1 or 2 through the layer, as a block or not
        std::function<void()> ecrireDehors;               // record 1 changed behind the layer's back
        QVector<QStringList> attendus;                    // read at each step
    };
    const auto equipe = [](const QString& nom, qint16 numero, qint16 points) {
        LigneClassement l = ligneEquipe(nom, numero);
        l.Points = points;
        return l;
    };
    const QVector<Cas> cas = {
        {"matchs",
         [](int n) {
             QStringList r;
             for (const MatchLu& m : LireMatchsPhase(n))
                 r << m.MajusculesA + ' ' + m.ScoreFinalA + '-' + m.ScoreFinalB;
             return r;
         },
         [](qint64 r, bool bloc) {
             const FicheMatch f = fiche("a", "B", "3", r == 1 ? "1" : "4");
             if (bloc)
                 Fichiers::EcrireBloc(NumeroFichier::Groupe, r, EncoderEnregistrement(f));
             else
                 Fichiers::Ecrire(NumeroFichier::Groupe, r, f);
         },
         [this] { ecrireMatchs(c, 1, {fiche("Z", "B", "9", "9"), fiche("a", "B", "3", "4")}); },
         {{"A 1-0", "C 2-2"}, {"A 3-1", "C 2-2"}, {"A 3-1", "C 2-2"}, {"A 3-1", "A 3-4"}, {"Z 9-9", "A 3-4"}}},
        {"équipes",
         [](int n) {
             QStringList r;
             for (const LigneClassement& l : LireEquipesGroupe(n))
                 r << TexteUtile(l.NomEquipe) + ' ' + QString::number(l.Points);
             return r;
         },
         [equipe](qint64 r, bool bloc) {
             const LigneClassement l = r == 1 ? equipe("A", 1, 7) : equipe("B", 2, 5);
             if (bloc)
                 Fichiers::EcrireBloc(NumeroFichier::Classe, r, EncoderEnregistrement(l));
             else
                 Fichiers::Ecrire(NumeroFichier::Classe, r, l);
         },
         [this, equipe] { ecrireEquipes(c, 1, {equipe("Z", 1, 9), equipe("B", 2, 5)}); },
         {{"A 0", "B 0"}, {"A 7", "B 0"}, {"A 3", "B 1"}, {"A 3", "B 5"}, {"Z 9", "B 5"}}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        ouvrir({fiche("A", "B", "1", "0"), fiche("C", "D", "2", "2")});
        {
            const LectureUnique lecture;
            EXPECT_EQ(k.lire(2), k.attendus[0]);
            k.ecrire(1, false);
            EXPECT_EQ(k.lire(2), k.attendus[1]);
            {
                const LectureUnique dedans;
                CalculerClassement();   // writes the team records
                EXPECT_EQ(k.lire(2), k.attendus[2]);
                EXPECT_EQ(k.lire(3).size(), 3);   // another count is read again
            }
            k.ecrire(2, true);
            EXPECT_EQ(k.lire(2), k.attendus[3]);
            k.ecrireDehors();
            EXPECT_EQ(k.lire(2), k.attendus[3]);   // read once
        }
        EXPECT_EQ(k.lire(2), k.attendus[4]);
        FermerFichiersCompetition();
    }
}
