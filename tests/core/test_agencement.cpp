// "Agencement du Tournoi": the default criteria, their repairs, and the
// default layouts of the final phases of modes 1 to 3.

#include "core/AgencementTournoi.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "support/CompetitionEssai.h"
#include "support/DialoguesScriptes.h"

#include <gtest/gtest.h>

namespace {

// Name of the layout file inside a test competition's folder; ouvrirFichierVide opens it and the
// tests read it back as bytes through CompetitionEssai::lire.
const QString NomFichier = QStringLiteral("Agencement du Tournoi");

// Reads record r of the layout file through Fichiers::Lire into a fresh Agencement, so the file
// must already be open by OuvrirAgencement or ouvrirFichierVide.
Agencement enregistrement(int r)
{
    Agencement a;
    Fichiers::Lire(NumeroFichier::Agencement, r, a);
    return a;
}

// The matches of a layout record: "first / second" for matches 1..n.
QStringList matchs(int r, int n)
{
    // Match m takes its two sides from cases 2m-1 and 2m: match 3 reads Case(5) and Case(6) and
    // gives "P - 3 / P - 4" for record 3 of two groups of four.
    Agencement a = enregistrement(r);
    QStringList l;
    for (int m = 1; m <= n; ++m)
        l << TexteUtile(a.Case(2 * m - 1)) + QStringLiteral(" / ") + TexteUtile(a.Case(2 * m));
    return l;
}

// Opens the file by number with its record length and writes nothing into it, unlike
// OuvrirAgencement; the mode 7 case then expects a size of 0, so the layout functions start from
// an empty file.
void ouvrirFichierVide(const CompetitionEssai& c)
{
    Fichiers::Ouvrir(NumeroFichier::Agencement, c.fichier(NomFichier), Agencement::Longueur);
}

// One expected layout: groups G, teams per group T, the record to read, and the matches it must
// hold; the size of attendu sets how many matches are compared.
struct Disposition
{
    int G, T;
    int record;
    QStringList attendu;
};

} // namespace

// The worked tables of the default layouts.
TEST(Agencement, DispositionsParDefautDesTablesDeReference)
{
    // Record 2 pairs places across groups, records 3, 5 and 6 chain losers (P) and winners (V) of
    // earlier matches, record 4 crosses 3rd/4th and 1st/2nd, and records 7 and 8 join a cross
    // stage to later chained phases.
    const QList<Disposition> cas = {
        {2, 4, 2, {"4° du Groupe 2 / 4° du Groupe 1", "3° du Groupe 2 / 3° du Groupe 1",
                   "2° du Groupe 2 / 2° du Groupe 1", "1° du Groupe 2 / 1° du Groupe 1"}},
        {2, 4, 3, {"P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4"}},
        {2, 4, 4, {"3° Gr 2 / 4° Gr 1", "3° Gr 1 / 4° Gr 2", "1° Gr 2 / 2° Gr 1", "1° Gr 1 / 2° Gr 2"}},
        {2, 4, 5, {"P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4"}},
        {2, 4, 6, {"P - 1 / P - 3", "V - 1 / V - 3", "P - 2 / P - 4", "V - 2 / V - 4"}},
        {2, 4, 7, {"1° Gr 2 / 2° Gr 1", "1° Gr 1 / 2° Gr 2", "P - 1 / P - 2", "V - 1 / V - 2",
                   "P - 1 / P - 2", "V - 1 / V - 2"}},
        {2, 4, 8, {"3° Gr 2 / 4° Gr 1", "3° Gr 1 / 4° Gr 2", "P - 1 / P - 2", "V - 1 / V - 2",
                   "P - 1 / P - 2", "V - 1 / V - 2"}},
        {4, 4, 2, {"4° du Groupe 4 / 4° du Groupe 2", "4° du Groupe 3 / 4° du Groupe 1",
                   "3° du Groupe 4 / 3° du Groupe 2", "3° du Groupe 3 / 3° du Groupe 1",
                   "2° du Groupe 4 / 2° du Groupe 2", "2° du Groupe 3 / 2° du Groupe 1",
                   "1° du Groupe 4 / 1° du Groupe 2", "1° du Groupe 3 / 1° du Groupe 1"}},
        {4, 4, 3, {"P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4",
                   "P - 5 / P - 6", "V - 5 / V - 6", "P - 7 / P - 8", "V - 7 / V - 8"}},
        {4, 4, 4, {"3° Gr 4 / 4° Gr 3", "3° Gr 3 / 4° Gr 4", "3° Gr 2 / 4° Gr 1", "3° Gr 1 / 4° Gr 2",
                   "1° Gr 4 / 2° Gr 3", "1° Gr 3 / 2° Gr 4", "1° Gr 2 / 2° Gr 1", "1° Gr 1 / 2° Gr 2"}},
        {4, 4, 5, {"P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4",
                   "P - 5 / P - 6", "V - 5 / V - 6", "P - 7 / P - 8", "V - 7 / V - 8"}},
        {4, 4, 6, {"P - 1 / P - 3", "V - 1 / V - 3", "P - 2 / P - 4", "V - 2 / V - 4",
                   "P - 5 / P - 7", "V - 5 / V - 7", "P - 6 / P - 8", "V - 6 / V - 8"}},
        {4, 4, 7, {"1° Gr 4 / 2° Gr 3", "1° Gr 3 / 2° Gr 4", "1° Gr 2 / 2° Gr 1", "1° Gr 1 / 2° Gr 2",
                   "P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4",
                   "P - 1 / P - 3", "V - 1 / V - 3", "P - 2 / P - 4", "V - 2 / V - 4"}},
        {4, 4, 8, {"3° Gr 4 / 4° Gr 3", "3° Gr 3 / 4° Gr 4", "3° Gr 2 / 4° Gr 1", "3° Gr 1 / 4° Gr 2",
                   "P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4",
                   "P - 1 / P - 3", "V - 1 / V - 3", "P - 2 / P - 4", "V - 2 / V - 4"}},
        // An odd group count: the runs of record 2 overlap two places.
        {3, 4, 2, {"4° du Groupe 2 / 4° du Groupe 3", "4° du Groupe 1 / 3° du Groupe 2",
                   "3° du Groupe 3 / 3° du Groupe 1", "2° du Groupe 2 / 2° du Groupe 3",
                   "2° du Groupe 1 / 1° du Groupe 2", "1° du Groupe 3 / 1° du Groupe 1"}},
        {3, 4, 4, {"3° Gr 3 / 4° Gr 4", "3° Gr 2 / 4° Gr 1", "3° Gr 1 / 4° Gr 2",
                   "1° Gr 3 / 2° Gr 4", "1° Gr 2 / 2° Gr 1", "1° Gr 1 / 2° Gr 2"}},
        // N / 2 odd: the last match of phase 1 meets itself.
        {3, 2, 3, {"P - 1 / P - 2", "V - 1 / V - 2", "V - 3 / P - 3"}},
        // N odd: position 9 holds P - 5 and nothing is overridden.
        {3, 3, 3, {"P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4", "P - 5 / "}},
        // T = 5: places 4/5 and 2/3, place 1 nowhere.
        {2, 5, 4, {"4° Gr 2 / 5° Gr 1", "4° Gr 1 / 5° Gr 2", "2° Gr 2 / 3° Gr 1", "2° Gr 1 / 3° Gr 2", " / "}},
        // G = 4, T = 6: the blocks of four go on past the first eight matches.
        {4, 6, 6, {"P - 1 / P - 3", "V - 1 / V - 3", "P - 2 / P - 4", "V - 2 / V - 4",
                   "P - 5 / P - 7", "V - 5 / V - 7", "P - 6 / P - 8", "V - 6 / V - 8",
                   "P - 9 / P - 11", "V - 9 / V - 11", "P - 10 / P - 12", "V - 10 / V - 12"}},
    };
    // Each case builds its own mode-2 competition and sets the globals before OuvrirAgencement,
    // since the defaults it lays out come from NbGroupes and NbEquipesGroupe.
    for (const Disposition& d : cas) {
        CompetitionEssai c(2, d.G, d.T);
        NbGroupes = d.G;
        NbEquipesGroupe = d.T;
        ModeCompetition = 2;
        OuvrirAgencement();
        // Only the first attendu.size() matches are compared, so trailing blanks past the expected
        // list are not checked here.
        EXPECT_EQ(matchs(d.record, d.attendu.size()), d.attendu) << "G = " << d.G << ", T = " << d.T
                                                                  << ", record " << d.record;
    }
}

TEST(Agencement, TroisiemePhaseIrreguliereAvertitEtRecopieLaDeuxieme)
{
    struct Cas { int G, T; bool avis; };
    // The warning comes for 3 x 4, 2 x 6 and 2 x 5, and not for 4 x 6 or 2 x 4.
    for (const Cas& k : {Cas{3, 4, true}, Cas{2, 6, true}, Cas{4, 6, false}, Cas{2, 4, false}, Cas{2, 5, true}}) {
        CompetitionEssai c(2, k.G, k.T);
        NbGroupes = k.G;
        NbEquipesGroupe = k.T;
        ModeCompetition = 2;
        ouvrirFichierVide(c);
        // The journal is emptied here so that only the dialogues shown by AgencerNiveaux are
        // counted.
        DialoguesDuTest().viderJournal();
        AgencerNiveaux();
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), k.avis ? 1 : 0) << k.G << " x " << k.T;
        if (k.avis) {
            const DialogueAffiche& b = DialoguesDuTest().dernier();
            EXPECT_EQ(b.titre, QStringLiteral("Pelmaradine"));
            EXPECT_EQ(b.icone, Icone::Aucune);
            EXPECT_EQ(b.boutons, Boutons::Ok);
            EXPECT_TRUE(b.texte.startsWith(QStringLiteral("\r\nLe nombre de groupes (%1) allié au nombre "
                                                          "d'équipes par groupes (%2)").arg(k.G).arg(k.T)));
            // Half the teams, rounded up: 3 x 4 gives (12 + 1) / 2 = 6 matches, and 2 x 5 gives
            // (10 + 1) / 2 = 5.
            const int n = (k.G * k.T + 1) / 2;
            // When it warns, the third phase (record 6) repeats the second (record 5) over those n
            // matches.
            EXPECT_EQ(matchs(6, n), matchs(5, n));
        }
        // The buffer ends on record 6.
        EXPECT_EQ(EncoderEnregistrement(TamponAgencement), EncoderEnregistrement(enregistrement(6)));
    }
}

TEST(Agencement, NiveauxSelonLeNombreDEquipesEtModeLibre)
{
    // T is the team count per group, and dernier is the record count AgencerCoupe leaves, which is
    // also the last record written.
    struct Cas { int T; int dernier; };
    for (const Cas& k : {Cas{5, 8}, Cas{7, 10}, Cas{4, 8}, Cas{2, 7}}) {
        CompetitionEssai c(3, 2, k.T);
        NbGroupes = 2;
        NbEquipesGroupe = k.T;
        ouvrirFichierVide(c);
        AgencerCoupe();
        // The record count grows with T: T = 5 gives 8 records, T = 7 gives 10, T = 4 gives 8, and
        // T = 2 gives 7.
        EXPECT_EQ(Fichiers::NombreEnregistrements(NumeroFichier::Agencement), k.dernier) << "T = " << k.T;
        // The last record opens on an odd place of group 2: dernier = 8 gives 2 * 2 - 1 = 3, so
        // "3° Gr 2"; dernier = 7 gives "1° Gr 2"; dernier = 10 gives "7° Gr 2".
        EXPECT_EQ(TexteUtile(enregistrement(k.dernier).Case(1)),
                  QStringLiteral("%1° Gr 2").arg(2 * (k.dernier - 6) - 1));
    }

    // Mode 7: AgencerNiveaux writes and shows nothing.
    CompetitionEssai c(7, 2, 4);
    NbGroupes = 2;
    NbEquipesGroupe = 4;
    ModeCompetition = 7;
    ouvrirFichierVide(c);
    AgencerNiveaux();
    // The file opened empty stays at 0 bytes, and the next line checks that no message was shown
    // either.
    EXPECT_EQ(Fichiers::Taille(NumeroFichier::Agencement), 0);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST(Agencement, PositionsNonCalculeesGardeesEtBufferSurLEnregistrement1)
{
    CompetitionEssai c(1, 4, 4);
    NbGroupes = 4;
    NbEquipesGroupe = 4;
    ModeCompetition = 1;
    OuvrirAgencement();
    // The group count falls from 4 to 2: positions 9..16 of record 2 keep their labels.
    NbGroupes = 2;
    // With the count lowered to 2 after a layout for 4 groups, the semi-final layout rewrites only
    // the positions two groups use.
    AgencerDemiFinales();
    Agencement r2 = enregistrement(2);
    // Position 8, the second side of match 4, is laid out for two groups, while positions 9 and 16
    // still hold the four-group labels of matches 5 and 8.
    EXPECT_EQ(TexteUtile(r2.Case(8)), QStringLiteral("1° du Groupe 1"));
    EXPECT_EQ(TexteUtile(r2.Case(16)), QStringLiteral("1° du Groupe 1"));
    EXPECT_EQ(TexteUtile(r2.Case(9)), QStringLiteral("2° du Groupe 4"));
    // The shared buffer ends holding record 1, not the record 2 just laid out.
    EXPECT_EQ(EncoderEnregistrement(TamponAgencement), EncoderEnregistrement(enregistrement(1)));
}

TEST(Agencement, NouveauFichierVingtEnregistrementsEtCriteresParDefaut)
{
    CompetitionEssai c(1, 2, 4);
    NbGroupes = 2;
    NbEquipesGroupe = 4;
    ModeCompetition = 1;
    OuvrirAgencement();
    // A new file holds 20 records of 3750 bytes each, 75000 bytes in all, and opening it shows no
    // message.
    EXPECT_EQ(c.lire(NomFichier).size(), 20 * 3750);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);

    Agencement r1 = enregistrement(1);
    for (int k = 1; k <= 15; ++k) {
        // Criterion k has the name and direction at index k - 1 of the default lists.
        EXPECT_EQ(TexteUtile(r1.Critere(k)), NomsCriteres()[k - 1]);
        EXPECT_EQ(TexteUtile(r1.Sens(k)), SensCriteres()[k - 1]);
    }
    EXPECT_EQ(NomsCriteres()[5], QStringLiteral("Buts Encaissés"));
    EXPECT_EQ(SensCriteres()[5], QStringLiteral("-"));
    // Positions 50 to 65 are the sixteen flags, each "1" in a new file.
    for (int p = 50; p <= 65; ++p)
        EXPECT_EQ(TexteUtile(r1.Case(p)), QStringLiteral("1")) << p;
    // Unused positions hold 25 spaces, the width of one case.
    for (int p : {31, 49, 66, 150})
        EXPECT_EQ(r1.Case(p), QString(25, u' ')) << p;
    EXPECT_EQ(EncoderEnregistrement(TamponAgencement), EncoderEnregistrement(r1));
    // Records 12 to 20 are left blank at every one of their 150 positions.
    for (int r = 12; r <= 20; ++r)
        for (int p = 1; p <= 150; ++p)
            ASSERT_EQ(enregistrement(r).Case(p), QString(25, u' '));
    // Positions beyond the layouts stay blank.
    EXPECT_EQ(enregistrement(2).Case(9), QString(25, u' '));
}

TEST(Agencement, ReparationsDeLEnregistrement1)
{
    CompetitionEssai c(1, 2, 4);
    NbGroupes = 2;
    NbEquipesGroupe = 4;
    OuvrirAgencement();

    // Changes record 1, writes it back, and reopens the file so the repairs in OuvrirAgencement
    // run on it; the write must come before the reopen, or the change would not be seen.
    auto modifier = [&](auto&& changer) {
        Agencement a = enregistrement(1);
        changer(a);
        Fichiers::Ecrire(NumeroFichier::Agencement, 1, a);
        OuvrirAgencement();
        return enregistrement(1);
    };

    // Every criterion off: all sixteen flags back to "1".
    Agencement r = modifier([](Agencement& a) { for (int k = 1; k <= 15; ++k) a.Actif(k) = QStringLiteral("0"); });
    for (int p = 50; p <= 65; ++p)
        EXPECT_EQ(TexteUtile(r.Case(p)), QStringLiteral("1"));

    // One left on, one flag a letter: kept as they are.
    r = modifier([](Agencement& a) {
        for (int k = 1; k <= 15; ++k) a.Actif(k) = QStringLiteral("0");
        a.Actif(3) = QStringLiteral("1");
        a.Actif(4) = QStringLiteral("x");
    });
    EXPECT_EQ(TexteUtile(r.Actif(1)), QStringLiteral("0"));
    EXPECT_EQ(TexteUtile(r.Actif(3)), QStringLiteral("1"));
    EXPECT_EQ(TexteUtile(r.Actif(4)), QStringLiteral("x"));

    // A letter flag counts as off: with every other flag off, all come back on.
    r = modifier([](Agencement& a) {
        for (int k = 1; k <= 15; ++k) a.Actif(k) = QStringLiteral("0");
        a.Actif(4) = QStringLiteral("x");
    });
    EXPECT_EQ(TexteUtile(r.Actif(4)), QStringLiteral("1"));

    // An older file with twelve criteria: the three new names, their
    // directions left blank, their flags on.
    r = modifier([](Agencement& a) {
        for (int k = 13; k <= 15; ++k) {
            a.Critere(k) = QString();
            a.Sens(k) = QString();
            a.Actif(k) = QString();
        }
    });
    EXPECT_EQ(TexteUtile(r.Critere(13)), QStringLiteral("Buts Extérieurs (MP)"));
    EXPECT_EQ(TexteUtile(r.Critere(14)), QStringLiteral("Jonglerie"));
    EXPECT_EQ(TexteUtile(r.Critere(15)), QStringLiteral("Points (MP)"));
    EXPECT_EQ(TexteUtile(r.Sens(13)), QString());
    EXPECT_EQ(TexteUtile(r.Actif(15)), QStringLiteral("1"));

    // Two positions holding "Points" pass the check unchanged.
    r = modifier([](Agencement& a) { a.Critere(2) = QStringLiteral("Points"); });
    EXPECT_EQ(TexteUtile(r.Critere(2)), QStringLiteral("Points"));

    // An unknown name (lower case) resets the criteria part only.
    r = modifier([](Agencement& a) {
        a.Critere(1) = QStringLiteral("points");
        a.Sens(1) = QStringLiteral("-");
        a.Actif(2) = QStringLiteral("0");
        a.Case(31) = QStringLiteral("garde");
        a.Case(100) = QStringLiteral("garde aussi");
    });
    EXPECT_EQ(TexteUtile(r.Critere(1)), QStringLiteral("Points"));
    EXPECT_EQ(TexteUtile(r.Critere(2)), QStringLiteral("Diff de buts générale"));
    EXPECT_EQ(TexteUtile(r.Sens(1)), QStringLiteral("+"));
    EXPECT_EQ(TexteUtile(r.Sens(13)), QStringLiteral("+"));
    EXPECT_EQ(TexteUtile(r.Actif(2)), QStringLiteral("1"));
    EXPECT_EQ(TexteUtile(r.Case(31)), QStringLiteral("garde"));
    EXPECT_EQ(TexteUtile(r.Case(100)), QStringLiteral("garde aussi"));
    // After a repair, the buffer holds record 1 as it was rewritten.
    EXPECT_EQ(EncoderEnregistrement(TamponAgencement), EncoderEnregistrement(r));
}

TEST(Agencement, CompetitionTropGrandePourLesDispositions)
{
    // 20 groups of 8: 160 teams do not fit in a layout record. The file is
    // made (20 records) with the criteria and their flags; the layouts stay
    // blank and the competition still opens.
    CompetitionEssai c(1, 20, 8);
    NbGroupes = 20;
    NbEquipesGroupe = 8;
    // No layout is written for 160 teams, and the opening must not throw.
    EXPECT_NO_THROW(OuvrirAgencement());
    EXPECT_EQ(c.lire(NomFichier).size(), 20 * 3750);
    EXPECT_EQ(TexteUtile(enregistrement(1).Critere(1)), QStringLiteral("Points"));
    EXPECT_EQ(TexteUtile(enregistrement(1).Actif(1)), QStringLiteral("1"));
    // The layout records keep no match text.
    EXPECT_EQ(TexteUtile(enregistrement(2).Case(1)), QString());
}

TEST(Agencement, PlusDeVingtGroupesSOuvrent)
{
    // 150 teams in 50 groups of 3 is allowed: the levels cannot be laid out
    // for more than 20 groups, the competition opens all the same.
    for (int groupes : {21, 30, 50}) {
        // The loop covers 21, 30 and 50 groups of 3 teams each in mode 3.
        CompetitionEssai c(3, groupes, 3);
        NbGroupes = groupes;
        NbEquipesGroupe = 3;
        EXPECT_NO_THROW(OuvrirAgencement()) << groupes;
        EXPECT_EQ(TexteUtile(enregistrement(1).Actif(1)), QStringLiteral("1"));
        // The files opened for this competition are closed before the loop builds the next one.
        Fichiers::FermerTout();
    }
}
