// Qualifier labels read at their fixed positions, the side that goes on
// from a match or a tie, and the writing of a phase's teams and labels.

#include "Essais.h"

#include "core/Competition.h"
#include "core/Etat.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "engine/PhasesFinales.h"

#include <QtEndian>

#include <gtest/gtest.h>

TEST(EtiquettesFinales, LuesAuxPositionsFixes)
{
    struct Cas
    {
        QString etiquette;
        int place, groupe;
        IssueMatch issue;
        int match, rang;
    };
    // In every case here, the group number of the place label equals the match number of the
    // result label. The rank is 1 for "12° du Groupe 10", where the place is 12, so the rank is
    // not read like the place.
    const QVector<Cas> cas = {
        {"1° du Groupe 2", 1, 2, IssueMatch::Aucune, 2, 1},
        {"12° du Groupe 10", 12, 10, IssueMatch::Aucune, 10, 1},
        {"2 Gr 12", 2, 12, IssueMatch::Aucune, 12, 2},
        {"V - 3", 0, 3, IssueMatch::Vainqueur, 3, 0},
        {"V - 105", 0, 5, IssueMatch::Vainqueur, 5, 0},   // the last two characters only
        {"P - 12", 0, 12, IssueMatch::Perdant, 12, 0},
        {"v - 3", 0, 3, IssueMatch::Aucune, 3, 0},        // a lower-case letter is no kind
        {"3ème des 1er", 3, 0, IssueMatch::Aucune, 0, 3},
        {"", 0, 0, IssueMatch::Aucune, 0, 0},
        {"Pas de 1/2 finale", 0, 0, IssueMatch::Perdant, 0, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.etiquette.toStdString());
        const PlaceDansGroupe pg = LirePlaceDansGroupe(k.etiquette);
        EXPECT_EQ(pg.place, k.place);
        EXPECT_EQ(pg.groupe, k.groupe);
        const ResultatDeMatch r = LireResultatDeMatch(k.etiquette);
        EXPECT_EQ(r.issue, k.issue);
        EXPECT_EQ(r.match, k.match);
        EXPECT_EQ(LireRang(k.etiquette), k.rang);
    }
}

TEST(EtiquettesFinales, CoteGagnantDUnMatch)
{
    struct Cas
    {
        QString a, b;
        bool requis;
        Cote attendu;
    };
    // When requis is false, one missing score still gives a winner ("3" against ""). When it is
    // true, the same pair gives none.
    const QVector<Cas> cas = {
        {"3", "1", false, Cote::A},  {"1", "3", false, Cote::B},   {"2", "2", false, Cote::Aucun},
        {"", "", false, Cote::Aucun}, {"F", "3", false, Cote::B},  {"3", "", false, Cote::A},
        // A team that withdrew loses, even against an empty score.
        {"FG", "", false, Cote::B},  {"", "FG", false, Cote::A},  {"FG", "FG", false, Cote::Aucun},
        {"0", "FG", true, Cote::A},  {"FG", "", true, Cote::B},
        // Scores compare as numbers: "2" and "02" are a draw.
        {"2", "02", true, Cote::Aucun}, {"10", "9", true, Cote::A}, {"3", "", true, Cote::Aucun},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(CoteGagnant(k.a, k.b, k.requis), k.attendu) << k.a.toStdString() << "-" << k.b.toStdString();

    // The winner kind takes the side that won and the loser kind takes the other side. No winning
    // side, or no kind, gives an empty team.
    EXPECT_EQ(EquipeDeLIssue(IssueMatch::Vainqueur, Cote::A, "X", "Y"), "X");
    EXPECT_EQ(EquipeDeLIssue(IssueMatch::Perdant, Cote::A, "X", "Y"), "Y");
    EXPECT_EQ(EquipeDeLIssue(IssueMatch::Perdant, Cote::Aucun, "X", "Y"), "");
    EXPECT_EQ(EquipeDeLIssue(IssueMatch::Aucune, Cote::B, "X", "Y"), "");
}

TEST(EtiquettesFinales, VainqueurDUneConfrontation)
{
    // The first two values are the scores the outcome is decided on. The last two are the scores
    // before the shoot-out, as the shoot-out cases show.
    auto m = [](const char* a, const char* b, const char* ia = "", const char* ib = "") {
        return Manche{a, b, ia, ib};
    };
    struct Cas
    {
        const char* nom;
        Manche aller;
        std::optional<Manche> retour;
        Cote attendu;
    };
    // In the return leg the first score belongs to B, the home side: m("1", "0") is 1-0 for B.
    const QVector<Cas> cas = {
        {"un match gagné", m("2", "1"), {}, Cote::A},
        {"un match nul n'a pas de vainqueur", m("1", "1"), {}, Cote::Aucun},
        {"0-0", m("0", "0"), {}, Cote::Aucun},
        {"tirs au but 5-4 après 1-1", m("5", "4", "1", "1"), {}, Cote::A},
        {"tirs au but 3-4 après 2-2", m("3", "4", "2", "2"), {}, Cote::B},
        {"cumul 3-1", m("2", "1"), m("0", "1"), Cote::A},
        // 2-1, then 1-0 for B at home: 2-2, B scored its goal away.
        {"buts à l'extérieur", m("2", "1"), m("1", "0"), Cote::B},
        {"1-1 puis 1-1", m("1", "1"), m("1", "1"), Cote::Aucun},
        // A 3-0 B, then B 3-0 A and B wins the shoot-out 3-2: B goes on.
        {"tirs au but du retour", m("3", "0"), m("3", "2", "3", "0"), Cote::B},
        {"tirs au but du retour gagnés par A", m("3", "0"), m("2", "4", "3", "0"), Cote::A},
        {"forfait général au retour", m("3", "0"), m("", "FG"), Cote::B},
        {"forfait général à l'aller", m("FG", ""), m("", ""), Cote::B},
        {"forfaits des deux côtés", m("FG", "FG"), {}, Cote::Aucun},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(VainqueurConfrontation(k.aller, k.retour ? &*k.retour : nullptr), k.attendu) << k.nom;
}

TEST(EtiquettesFinales, NumerosDesNiveaux)
{
    QVector<int> niveau1, niveau2;
    for (int r = 1; r <= 12; ++r) {
        // Rows 1 to 8 number 1 to 4 twice at both levels. Rows 9 to 12 go down by 2, from 7 at
        // level 1 and from 15 at level 2.
        niveau1.append(NumeroMatchNiveau(r, 1, 4));
        niveau2.append(NumeroMatchNiveau(r, 2, 4));
    }
    EXPECT_EQ(niveau1, (QVector<int>{1, 2, 3, 4, 1, 2, 3, 4, 7, 5, 3, 1}));
    EXPECT_EQ(niveau2, (QVector<int>{1, 2, 3, 4, 1, 2, 3, 4, 15, 13, 11, 9}));
}

TEST(EtiquettesFinales, EcritureDesEquipesDUnePhase)
{
    CompetitionEssai c(1, 2, 4);
    ModeCompetition = 1;
    NbGroupes = 2;
    // The existing match has a time, a ground, an origin label and number 9, none of which the
    // first write below should touch.
    FicheMatch existant = fiche("Ancien A", "Ancien B", "3", "1");
    existant.Horaire = "10:30";
    existant.Terrain = "Stade";
    existant.OrigineA = "1° du Groupe 2";
    existant.NumeroMatch() = 9;
    ecrireMatchs(c, 3, {existant});
    // A score field never written reads as zeros: it is written as blanks.
    QByteArray o = c.lire("Groupe03");
    // Three bytes of the score field are zeroed so the test can check that they come back as
    // blanks and not as zeros.
    o.replace(79, 3, QByteArray(3, '\0'));
    c.ecrire("Groupe03", o);

    // Index 0 of the names is left empty. The three names fill team A and B of match 1, then team
    // A of match 2, in two records of 619 bytes.
    EcrireEquipesPhase(3, {"", "Alpha", "Beta", "Gamma"}, 2, Origines::Inchangees);
    const QByteArray apres = c.lire("Groupe03");
    ASSERT_EQ(apres.size(), 2 * 619);
    EXPECT_EQ(apres.mid(0, 35), QByteArray("Alpha").leftJustified(35, ' '));
    EXPECT_EQ(apres.mid(35, 35), QByteArray("Beta").leftJustified(35, ' '));
    // The existing scores "3  1  " are kept, and the zeroed bytes come back as blanks.
    EXPECT_EQ(apres.mid(70, 12), QByteArray("3  1  ") + QByteArray(6, ' '));
    EXPECT_EQ(apres.mid(85, 8), QByteArray("10:30   "));
    EXPECT_EQ(apres.mid(93, 35), QByteArray("1\xB0 du Groupe 2").leftJustified(35, ' '));
    // The match number is read as a little-endian 16-bit value at offset 445.
    EXPECT_EQ(qFromLittleEndian<qint16>(apres.constData() + 445), 9);   // number kept
    EXPECT_EQ(apres.mid(619, 35), QByteArray("Gamma").leftJustified(35, ' '));
    EXPECT_EQ(apres.mid(619 + 35, 35), QByteArray(35, ' '));   // beyond the names: empty
    EXPECT_EQ(GroupeCourant, 3);

    // With written origins, the names go into the origin fields, and each match number comes from
    // the function: 7 - 2 x 1 = 5 for match 1.
    EcrireEquipesPhase(3, {"", "L1", "L2"}, 1, Origines::Ecrites, [](int m) { return 7 - 2 * m; });
    FicheMatch f = lireMatch(c, 3, 1);
    EXPECT_EQ(TexteUtile(f.OrigineA), "L1");
    EXPECT_EQ(TexteUtile(f.OrigineB), "L2");
    EXPECT_EQ(f.NumeroMatch(), 5);
    Fichiers::FermerTout();
}

TEST(EtiquettesFinales, PhasesAgenceesDesModes1Et2)
{
    // The creation (creatph2) and the reinitialisation (CreatReinit_2) build
    // these phases through the same procedure.
    CompetitionEssai c(1, 2, 4);
    NbGroupes = 2;
    NbEquipesGroupe = 4;
    struct Cas
    {
        int mode, rang, phase, enregistrement;
        bool derniere;
    };
    // Mode 1 sends ranks 1 and 7 to the same last phase and record. Mode 2 spreads ranks 2 and 3
    // over phases 4 and 5, and only the second of these is last.
    for (const Cas& k : {Cas{1, 1, 4, 3, true}, Cas{1, 7, 4, 3, true}, Cas{2, 2, 4, 5, false}, Cas{2, 3, 5, 6, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << ", rang " << k.rang);
        ModeCompetition = k.mode;
        const PhaseAgencee p = PhaseFinaleAgencee(k.rang);
        EXPECT_EQ(p.phase, k.phase);
        EXPECT_EQ(p.enregistrement, k.enregistrement);
        EXPECT_EQ(p.derniere, k.derniere);
    }

    // The last phase numbers its matches by the best place at stake.
    ModeCompetition = 2;
    // Index 0 is left empty. Match m takes labels 2m-1 and 2m, so match 1 gets "V - 1" and "V -
    // 2".
    const QVector<QString> etiquettes = {"", "V - 1", "V - 2", "V - 3", "V - 4", "P - 1", "P - 2", "P - 3", "P - 4"};
    for (int rang : {2, 3}) {
        const PhaseAgencee p = PhaseFinaleAgencee(rang);
        EcrirePhaseFinaleAgencee(p, etiquettes);
        QVector<int> numeros;
        for (int m = 1; m <= 4; ++m) {
            FicheMatch f = lireMatch(c, p.phase, m);
            numeros.append(f.NumeroMatch());
            EXPECT_EQ(TexteUtile(f.OrigineA), etiquettes[2 * m - 1]);
            EXPECT_EQ(TexteUtile(f.EquipeB), etiquettes[2 * m]);
        }
        // Rank 3 is the last phase and numbers its matches 7, 5, 3, 1. Rank 2 keeps 1 to 4.
        EXPECT_EQ(numeros, rang == 3 ? (QVector<int>{7, 5, 3, 1}) : (QVector<int>{1, 2, 3, 4}));
    }
    Fichiers::FermerTout();
}

// A level written again from its layout, its scores emptied: the results
// of before come back, each to one match of its round only. A match that
// already holds its result again has taken its own: no other match of the
// round takes it a second time.
TEST(ResultatsRemis, ChaqueAncienResultatSertUneFois)
{
    struct Cas
    {
        const char* quoi;
        QVector<FicheMatch> avant, apres;
        QStringList attendus;   // each row's final score, shoot-out and flag
    };
    const QString x = "Xeres", y = "Yvoir", z = "Zele", w = "Waimes";
    const Cas cas[] = {
        {"the same two teams on two rows of a round, one result",
         {fiche(x, y, "2", "1"), fiche(z, w)},
         {fiche(x, y), fiche(y, x)},
         {"2-1 -", "- -"}},
        {"the same two teams on two rows, the result on neither row",
         {fiche(z, w), fiche(x, y, "2", "1")},
         {fiche(x, y), fiche(x, y)},
         {"2-1 -", "- -"}},
        {"a row holding a result again has taken its own",
         {fiche(x, y, "3", "3", "1", "1", "P"), fiche(x, y, "1", "0")},
         {fiche(x, y), fiche(x, y, "3", "3", "1", "1", "P")},
         {"1-0 -", "3-3 1-1 P"}},
        {"a result of another round is not taken, a flag without result goes",
         {fiche(x, y, "2", "1"), fiche(z, w), fiche(z, w), fiche(x, w)},
         {fiche(z, w), fiche(z, w), fiche(x, y, "", "", "", "", "P"), fiche(x, w)},
         {"- -", "- -", "- -", "- -"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        // Each case starts from a fresh competition with two groups. It writes the new layout into
        // phase 3, then gives RemettreResultats the old records.
        CompetitionEssai c(3, 2, 4);
        ModeCompetition = 3;
        NbGroupes = 2;
        ecrireMatchs(c, 3, k.apres);
        RemettreResultats(3, k.avant, 2);
        QStringList lus;
        for (int r = 1; r <= k.apres.size(); ++r) {
            const FicheMatch f = lireMatch(c, 3, r);
            // Each row reads as the final score, then the score before the shoot-out if one is
            // present, then the shoot-out flag or "-", as in "2-1 -".
            QString l = TexteUtile(f.ScoreFinalA) + u'-' + TexteUtile(f.ScoreFinalB) + u' ';
            if (!TexteUtile(f.ScoreInitialA).isEmpty() || !TexteUtile(f.ScoreInitialB).isEmpty())
                l += TexteUtile(f.ScoreInitialA) + u'-' + TexteUtile(f.ScoreInitialB) + u' ';
            l += TexteUtile(f.TirsAuBut).isEmpty() ? QStringLiteral("-") : TexteUtile(f.TirsAuBut);
            lus << l;
        }
        // Both sides are joined into std::string so that a failure prints the rows in readable
        // form.
        EXPECT_EQ(lus.join(QStringLiteral(" | ")).toStdString(), k.attendus.join(QStringLiteral(" | ")).toStdString());
        Fichiers::FermerTout();
    }
}
