// The match listing of the query screen: any competition of the folder read
// from its own files, rows and labels of every mode, and nothing written.

#include "core/Encodage.h"
#include "core/Enregistrements.h"
#include "core/Etat.h"
#include "engine/ListeRequete.h"
#include "support/AutreProcessus.h"
#include "support/CompetitionEssai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString nn(int p)
{
    return QStringLiteral("Groupe%1").arg(p, 2, 10, QChar(u'0'));
}

// A phase file of the given matches: team A, team B, match number, places.
struct MatchEssai
{
    QString a, b;
    int numero = 0;
    QString places;
};

void EcrirePhase(const CompetitionEssai& c, int p, const QVector<MatchEssai>& matchs)
{
    QByteArray o;
    for (const MatchEssai& m : matchs) {
        FicheMatch f;
        f.EquipeA = m.a;
        f.EquipeB = m.b;
        f.NumeroMatch() = static_cast<qint16>(m.numero);
        f.Places = m.places;
        o += EncoderEnregistrement(f);
    }
    c.ecrire(nn(p), o);
}


} // namespace

TEST(ListeRequete, LesGroupesSeulsEnOrdreDesEnregistrementsSansRienEcrire)
{
    // The second record of phase 1 is decoded from its offset, edited and written back in place,
    // so every other byte of the file stays as the fixture made it; this record becomes row 1 of
    // the listing.
    CompetitionEssai c(1, 2, 4, 3);
    QByteArray phase1 = c.lire(nn(1));
    FicheMatch f;
    DecoderEnregistrement(f, phase1.mid(FicheMatch::Longueur, FicheMatch::Longueur));
    f.Arbitre = QStringLiteral("Durand");
    f.CartonsJaunes() = 2;
    f.DateMatch() = QStringLiteral("05/03/2027");
    phase1.replace(FicheMatch::Longueur, FicheMatch::Longueur, EncoderEnregistrement(f));
    c.ecrire(nn(1), phase1);
    // Phase 3 gets one match, but the call below passes false for the final phases, and the six
    // expected rows come from the two groups only.
    EcrirePhase(c, 3, {{QStringLiteral("Vainqueur Gr 1"), QStringLiteral("Vainqueur Gr 2"), 1, {}}});
    // The snapshot is taken after every setup write, so the comparison at the end catches any file
    // that the listing creates, changes or removes.
    const auto avant = InstantaneDossier(c.dossier());

    const ListeRequete l = ListerMatchsRequete(c.dossier(), QStringLiteral("Essai"), false);
    // Six rows means three per group. Indices 0 to 2 belong to group 1 and 3 to 5 to group 2, as
    // the group column of rows 0 and 3 shows.
    ASSERT_EQ(l.lignes.size(), 6);
    EXPECT_EQ(l.lignes[0].texte(ColRequete::Groupes), QStringLiteral("1"));
    EXPECT_EQ(l.lignes[3].texte(ColRequete::Groupes), QStringLiteral("2"));
    EXPECT_EQ(l.lignes[1].texte(ColRequete::Arbitres), QStringLiteral("Durand"));
    EXPECT_EQ(l.lignes[1].texte(ColRequete::CJ), QStringLiteral("2"));
    EXPECT_EQ(l.lignes[1].texte(ColRequete::CR), QString());   // 0 shows empty
    EXPECT_EQ(l.lignes[1].texte(ColRequete::Dates), QStringLiteral("05/03/2027"));
    EXPECT_EQ(l.lignes[0].texte(ColRequete::Phases), QString());
    EXPECT_EQ(l.lignes[5].texte(ColRequete::Competitions), QStringLiteral("Essai"));
    // Each blue line value is the number of rows listed when a group ends: 3 after group 1 and 6
    // after group 2.
    EXPECT_EQ(l.traitsBleus, (QVector<int>{3, 6}));
    for (const LigneRequete& r : l.lignes)
        EXPECT_FALSE(r.finale);
    EXPECT_EQ(InstantaneDossier(c.dossier()), avant);
}

TEST(ListeRequete, PhasesFinalesDuMode1)
{
    CompetitionEssai c(1, 2, 4, 1);
    // The second match holds the "no semi-final" team and the third has an empty team A. Phase 3
    // gives only one of the five expected rows, so both of these are left out.
    EcrirePhase(c, 3, {{QStringLiteral("A"), QStringLiteral("B"), 1, {}},
                       {QStringLiteral("Pas de 1/2 finale"), QStringLiteral("C"), 2, {}},
                       {QStringLiteral(""), QStringLiteral("D"), 3, {}}});
    // The second match of phase 4 has number 0. Its row at index 4 shows the number text with
    // nothing after it.
    EcrirePhase(c, 4, {{QStringLiteral("E"), QStringLiteral("F"), 5, {}}, {QStringLiteral("G"), QStringLiteral("H"), 0, {}}});
    const ListeRequete l = ListerMatchsRequete(c.dossier(), QStringLiteral("Essai"), true);
    ASSERT_EQ(l.lignes.size(), 5);   // two group matches, one of phase 3, two of phase 4
    // A final row is labelled from its phase rather than its group: phase 3 shows as Finale 1 and
    // phase 4 as Finale 2.
    EXPECT_EQ(l.lignes[2].texte(ColRequete::Groupes), QStringLiteral("Finale 1"));
    EXPECT_EQ(l.lignes[2].texte(ColRequete::Phases), QStringLiteral("Match n° 1"));
    EXPECT_TRUE(l.lignes[2].finale);
    EXPECT_EQ(l.lignes[3].texte(ColRequete::Groupes), QStringLiteral("Finale 2"));
    // Match number 5 was written with empty places, yet its label reads "5 et 6" after a CRLF. The
    // listing therefore builds the places text itself in mode 1.
    EXPECT_EQ(l.lignes[3].texte(ColRequete::Phases), QStringLiteral("Pour les places \r\n5 et 6"));
    EXPECT_EQ(l.lignes[4].texte(ColRequete::Phases), QStringLiteral("Match n° "));
    // A blue line closes each phase, the one of a phase without rows under the last row before it.
    EXPECT_EQ(l.traitsBleus, (QVector<int>{1, 2, 3, 5}));
}

TEST(ListeRequete, NiveauxDuMode3EtPlacesDuMode7)
{
    {
        CompetitionEssai c(3, 2, 4, 1);
        QVector<MatchEssai> niveau;
        for (int m = 1; m <= 6; ++m)
            niveau.append({QStringLiteral("A%1").arg(m), QStringLiteral("B%1").arg(m), m, {}});
        EcrirePhase(c, 3, niveau);
        const ListeRequete l = ListerMatchsRequete(c.dossier(), QStringLiteral("Niv"), true);
        // Eight rows: the two group matches plus the six matches of the level in phase 3, which
        // appear as rows 2 to 7.
        ASSERT_EQ(l.lignes.size(), 8);
        EXPECT_EQ(l.lignes[2].texte(ColRequete::Groupes), QStringLiteral("Niveau 1"));
        // Only the matches after the 2 x NbGroupes-th get places.
        EXPECT_EQ(l.lignes[5].texte(ColRequete::Phases), QStringLiteral("Match n° 4"));
        // Row 6 is match 5. With two groups, 2 x 2 = 4, so match 5 is the first to show places,
        // while match 4 on row 5 shows only its number.
        EXPECT_EQ(l.lignes[6].texte(ColRequete::Phases), QStringLiteral("Pour les places \r\n5 et 6"));
        // Black lines under the 2nd and 4th match of the level (rows 4 and 6).
        EXPECT_EQ(l.traitsNoirs, (QVector<int>{4, 6}));
    }
    {
        CompetitionEssai c(7, 1, 4, 1);
        // In this case the places are read from the record. Match 7 shows its written "3 et 4",
        // while match 8, whose places read "Sans objet", falls back to its number.
        EcrirePhase(c, 2, {{QStringLiteral("A"), QStringLiteral("B"), 7, QStringLiteral("3 et 4")},
                           {QStringLiteral("C"), QStringLiteral("D"), 8, QStringLiteral("Sans objet")}});
        const ListeRequete l = ListerMatchsRequete(c.dossier(), QStringLiteral("Libre"), true);
        ASSERT_EQ(l.lignes.size(), 3);
        EXPECT_EQ(l.lignes[1].texte(ColRequete::Phases), QStringLiteral("Pour les places \r\n3 et 4"));
        EXPECT_EQ(l.lignes[2].texte(ColRequete::Phases), QStringLiteral("Match n° 8"));
        EXPECT_EQ(l.lignes[2].texte(ColRequete::Groupes), QStringLiteral("2"));   // modes 5 and 7 keep the number
    }
}

TEST(ListeRequete, SiFinaleSelonLeMode)
{
    struct Cas
    {
        int mode, groupes, phase;
        bool attendu;
    };
    // Each case gives a mode, a group count, a phase and whether that phase is a final. Mode 1
    // makes phase 6 a final but not phase 5, and mode 5 does the reverse, so the answer depends on
    // the mode as well as the phase.
    const Cas cas[] = {{1, 4, 5, false}, {1, 4, 6, true}, {2, 4, 7, true}, {2, 4, 6, false}, {3, 4, 5, true},
                       {5, 4, 5, true},  {5, 4, 6, false}, {7, 4, 5, true}, {7, 4, 4, false}, {4, 0, 5, true}};
    for (const Cas& c : cas)
        EXPECT_EQ(SiFinale(c.mode, c.groupes, c.phase), c.attendu) << c.mode << " " << c.groupes << " " << c.phase;
}

TEST(ListeRequete, DossiersSeulsEtCompetitionSansPointsSansRienCreer)
{
    CompetitionEssai c(1, 1, 4, 1, QStringLiteral("Beta"));
    const QString racine = c.temporaire().chemin();
    // The extra folder carries the same suffix as a competition folder but holds no file. It is
    // still expected in the list, with its suffix dropped.
    QDir().mkpath(racine + QStringLiteral("/alpha~kvx"));
    // A plain file with the suffix is written so the test can show that a file is never taken for
    // a competition.
    QFile texte(racine + QStringLiteral("/Notes~KVX"));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("pas une compétition");
    texte.close();
    EXPECT_EQ(CompetitionsRequete(racine), (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta")}));

    // Listing the empty competition folder must give no rows, with final phases asked for.
    const ListeRequete vide = ListerMatchsRequete(racine + QStringLiteral("/alpha~kvx"), QStringLiteral("alpha"), true);
    EXPECT_TRUE(vide.lignes.isEmpty());
    // The listing must not create any file in the folder, hidden ones included.
    EXPECT_TRUE(QDir(racine + QStringLiteral("/alpha~kvx")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
