#include "live/MoteurChrono.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

// ---- Texts of the displays ------------------------------------------------------------------

TEST(FormatDuree, ArronditALaPrecisionAfficheeEtReporteLesSoixanteSecondes)
{
    struct Cas
    {
        qint64 ms;
        bool heures;
        int decimales;
        const char* attendu;
    };
    const Cas cas[] = {
        {0, true, 2, "00:00:00.00"},
        {0, false, 1, "00:00.0"},
        {42349, true, 1, "00:00:42.3"},
        {42350, true, 1, "00:00:42.4"},       // a half goes away from zero
        {5, true, 2, "00:00:00.01"},
        {4, true, 2, "00:00:00.00"},
        {59400, false, 0, "00:59"},
        {59600, false, 0, "01:00"},           // 59.6 s in whole seconds is a minute, never "00:60"
        {3599960, true, 1, "01:00:00.0"},     // and the carry reaches the hours
        {3900000, false, 0, "05:00"},         // 1 h 05 without the hours
        {5712000, true, 0, "01:35:12"},
        {360000000, true, 0, "100:00:00"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FormatDuree(c.ms, c.heures, c.decimales), QString::fromUtf8(c.attendu)) << c.ms;
    EXPECT_EQ(ZeroDuree(false, 2), "00:00.00");
}

TEST(FormatDuree, SuppZeroOteLesGroupesDeZerosEnTete)
{
    for (auto [avant, apres] : {std::pair{"00:00:42.3", "42.3"}, std::pair{"00:01:05", "01:05"},
                                std::pair{"01:02:03", "01:02:03"}, std::pair{"00:07", "07"}}) {
        QString t = QString::fromUtf8(avant);
        EXPECT_EQ(SuppZero(t), apres);
        EXPECT_EQ(t, apres);   // the text itself is changed
    }
}

TEST(FormatDuree, LireDuree)
{
    EXPECT_EQ(LireDuree("01:35:12"), 5712000);
    EXPECT_EQ(LireDuree("00:95:12"), 5712000);
    EXPECT_EQ(LireDuree("00:00:00"), 0);
    EXPECT_EQ(LireDuree(" 1:05:  "), 3900000);     // blanks of the mask
    EXPECT_EQ(LireDuree("00:01:xx"), 60000);       // the seconds read leniently
    EXPECT_EQ(LireDuree("  :  :  "), std::nullopt);
    EXPECT_EQ(LireDuree("ab:00:00"), std::nullopt);
    EXPECT_EQ(LireDuree("00:-1:00"), std::nullopt);
    EXPECT_EQ(LireDuree(""), std::nullopt);
}

// ---- The engine on a clock of the test ------------------------------------------------------------

namespace {

class Moteur : public ::testing::Test
{
protected:
    qint64 maintenant = 1000;
    int lectures = 0;
    MoteurChrono m{[this] {
        ++lectures;
        return maintenant;
    }};

    Moteur() { m.definirFormat(true, 0); }

    void avancer(qint64 ms)
    {
        maintenant += ms;
        m.tic();
    }
};

} // namespace

TEST_F(Moteur, DepartPauseRepriseInscrivantLArretDeJeu)
{
    QSignalSpy journal(&m, &MoteurChrono::journalChange);
    EXPECT_EQ(m.legende(), "Départ");
    EXPECT_FALSE(m.remiseActive());

    m.departPause();
    EXPECT_EQ(m.legende(), "Pause");
    EXPECT_TRUE(m.enMarche());
    EXPECT_FALSE(m.remiseActive());
    avancer(65000);
    EXPECT_EQ(m.affichages().reel, "00:01:05");

    m.departPause();   // a stoppage begins at 01:05
    EXPECT_EQ(m.legende(), "Reprise");
    EXPECT_FALSE(m.enMarche());
    EXPECT_TRUE(m.remiseActive());
    maintenant += 7000;
    m.departPause();   // and ends 7 s later
    EXPECT_EQ(m.legende(), "Pause");
    ASSERT_EQ(m.journal().size(), 1);
    EXPECT_EQ(m.journal()[0].textes, QStringList({"01:05", "01:12", "07"}));
    EXPECT_EQ(m.affichages().nombreArrets, "1");
    EXPECT_EQ(m.affichages().arrets, "00:00:07");
    EXPECT_EQ(journal.count(), 1);

    avancer(10000);
    EXPECT_EQ(m.affichages().reel, "00:01:15");    // the stoppage is not playing time
    EXPECT_EQ(m.affichages().total, "00:01:22");   // but it is in the total
    EXPECT_EQ(m.affichages().rebours, "00:00:00"); // no duration: the countdown is not touched
}

TEST_F(Moteur, UneLectureDeLHorlogeParTic)
{
    m.definirDuree("00:10:00");
    m.departPause();
    lectures = 0;
    avancer(1234);
    EXPECT_EQ(lectures, 1);
}

TEST_F(Moteur, FinDeLaDureeAvecArret)
{
    QSignalSpy fin(&m, &MoteurChrono::finAtteinte);
    m.definirArretFin(true);
    ASSERT_TRUE(m.definirDuree("00:00:05"));
    m.departPause();
    avancer(4900);
    EXPECT_EQ(m.affichages().rebours, "00:00:00");   // 0.1 s left, whole seconds
    EXPECT_EQ(m.etat(), EtatChrono::Marche);
    avancer(100);
    EXPECT_EQ(m.etat(), EtatChrono::Fin);
    EXPECT_EQ(m.legende(), "Fin");
    EXPECT_FALSE(m.departActif());
    EXPECT_TRUE(m.remiseActive());
    EXPECT_FALSE(m.enMarche());
    EXPECT_FALSE(m.affichages().moins);
    EXPECT_EQ(fin.count(), 1);

    // After the end a press gives "Départ" (the button stays disabled), the
    // next resumes, logs a stoppage in row 1 and ends again at the next tick.
    maintenant += 3000;
    m.departPause();
    EXPECT_EQ(m.legende(), "Départ");
    EXPECT_FALSE(m.departActif());
    maintenant += 2000;
    m.departPause();
    EXPECT_EQ(m.legende(), "Pause");
    ASSERT_EQ(m.journal().size(), 1);
    EXPECT_EQ(m.journal()[0].textes.last(), "02");
    avancer(100);
    EXPECT_EQ(m.legende(), "Fin");
    EXPECT_EQ(fin.count(), 2);
}

TEST_F(Moteur, SansArretLeReboursRepartAvecLeSigneMoinsJusquALaRemise)
{
    m.definirArretFin(false);
    m.definirDuree("00:00:05");
    m.departPause();
    avancer(5000);
    EXPECT_EQ(m.etat(), EtatChrono::Marche);
    EXPECT_FALSE(m.affichages().moins);
    avancer(2000);
    EXPECT_EQ(m.affichages().rebours, "00:00:02");
    EXPECT_TRUE(m.affichages().moins);
    m.definirDuree("00:10:00");
    avancer(1000);
    EXPECT_TRUE(m.affichages().moins);   // it stays until a reset

    EXPECT_FALSE(m.remiseAZero());       // refused while running
    EXPECT_TRUE(m.affichages().moins);
    m.departPause();
    EXPECT_TRUE(m.remiseAZero());
    EXPECT_FALSE(m.affichages().moins);
    EXPECT_EQ(m.affichages().reel, "00:00:00");
    EXPECT_EQ(m.affichages().rebours, "00:00:00");
    EXPECT_EQ(m.legende(), "Départ");
    EXPECT_TRUE(m.premierDepart());
    EXPECT_FALSE(m.remiseActive());
}

TEST_F(Moteur, SansDureePasDeReboursNiDeFin)
{
    for (const char* duree : {"00:00:00", "  :  :  "}) {
        m.definirArretFin(true);
        EXPECT_EQ(m.definirDuree(duree), QString(duree) == "00:00:00");
        EXPECT_EQ(m.affichages().duree, duree);   // shown as typed
        m.departPause();
        avancer(10 * 3600 * 1000);
        EXPECT_EQ(m.etat(), EtatChrono::Marche);
        EXPECT_EQ(m.affichages().rebours, "00:00:00");
        m.departPause();
        m.remiseAZero();
    }
}

TEST_F(Moteur, LaRemiseVideLeJournalEtLeCompteDesArrets)
{
    m.departPause();
    for (int i = 0; i < 3; ++i) {
        maintenant += 1000;
        m.departPause();
        maintenant += 1000;
        m.departPause();
    }
    EXPECT_EQ(m.nombreArrets(), 3);
    EXPECT_EQ(m.journal().size(), 3);
    m.departPause();
    QSignalSpy journal(&m, &MoteurChrono::journalChange);
    ASSERT_TRUE(m.remiseAZero());
    EXPECT_TRUE(m.journal().isEmpty());
    EXPECT_EQ(m.nombreArrets(), 0);
    EXPECT_EQ(m.affichages().nombreArrets, "");
    EXPECT_EQ(m.affichages().arrets, "00:00:00");
    EXPECT_EQ(journal.count(), 1);

    // A new start counts from its own moment.
    m.departPause();
    avancer(3000);
    EXPECT_EQ(m.affichages().total, "00:00:03");
}

TEST_F(Moteur, UnChangementDeFormatArreteRemetLesAffichagesAZero)
{
    m.departPause();
    avancer(61500);
    m.departPause();
    maintenant += 500;
    m.departPause();
    m.departPause();   // paused again, one stoppage logged
    EXPECT_EQ(m.affichages().nombreArrets, "1");
    m.definirFormat(false, 2);
    EXPECT_EQ(m.affichages().reel, "00:00.00");
    EXPECT_EQ(m.affichages().total, "00:00.00");
    EXPECT_EQ(m.affichages().arrets, "00:00.00");
    EXPECT_EQ(m.affichages().nombreArrets, "");
    // Play resumes: the displays come back in the new format.
    m.departPause();
    EXPECT_EQ(m.affichages().nombreArrets, "2");
    avancer(0);
    EXPECT_EQ(m.affichages().reel, "01:01.50");

    // While it runs, the new format shows at the next tick.
    m.definirFormat(true, 0);
    EXPECT_EQ(m.affichages().reel, "01:01.50");
    avancer(0);
    EXPECT_EQ(m.affichages().reel, "00:01:02");
}

TEST_F(Moteur, LeTicDeLAffichageNeTourneQuEnMarche)
{
    EXPECT_EQ(m.minuterie()->interval(), 100);
    EXPECT_FALSE(m.minuterie()->isActive());
    m.departPause();
    EXPECT_TRUE(m.minuterie()->isActive());
    m.departPause();
    EXPECT_FALSE(m.minuterie()->isActive());
}
