// The update of the final phases (Ctrl + A) when it cannot fill the phase
// shown: labels that name no group or no match, a group shown, no final
// phase at all. Each refusal says why in one box and writes nothing; a
// layout corrected in the parameters is taken by the next update.

#include "EssaisFinales.h"

#include "matchgrid/LigneMatch.h"
#include "parameters/EcransParametres.h"
#include "parameters/param.h"
#include "support/Declencher.h"
#include "support/EcransInstalles.h"
#include "support/FenetreModale.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QRegularExpression>

#include <functional>

namespace {

QVector<DialogueAffiche> messages()
{
    return DialoguesDuTest().journal(GenreDialogue::Message);
}

// The match files of phases de..a, each summed up by its name, its length
// and a digest of its bytes.
QStringList fichiersPhases(const CompetitionJx& c, int de, int a)
{
    QStringList l;
    for (int p = de; p <= a; ++p) {
        const QByteArray o = c.lire(QStringLiteral("Groupe") + NumeroPhase(p));
        l << QStringLiteral("Groupe%1 %2 %3")
                 .arg(NumeroPhase(p))
                 .arg(o.size())
                 .arg(QString::fromLatin1(QCryptographicHash::hash(o, QCryptographicHash::Sha256).toHex()));
    }
    return l;
}

// Position p of record r of "Agencement du Tournoi" becomes `texte`.
void ecrireAgencement(int r, int p, const QString& texte)
{
    Fichiers::Lire(NumeroFichier::Agencement, r, TamponAgencement);
    TamponAgencement.Case(p) = texte;
    Fichiers::Ecrire(NumeroFichier::Agencement, r, TamponAgencement);
    Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement);
}

// A match of a level as played: its teams, its final scores and, after a
// shoot-out, its scores at the end of play.
struct Joue
{
    QString a, b, finalA, finalB, initialA, initialB;
};

// Records 1.. of phase `phase` hold the matches `joues`, a shoot-out
// flagged; `plus` adds to record r what else it holds.
void inscrireJoues(CompetitionJx& c, int phase, const QVector<Joue>& joues,
                   const std::function<void(int, FicheMatch&)>& plus = {})
{
    for (int r = 1; r <= joues.size(); ++r) {
        const Joue& j = joues[r - 1];
        c.match(phase, r, [&](FicheMatch& f) {
            f.EquipeA = j.a;
            f.EquipeB = j.b;
            f.ScoreFinalA = j.finalA;
            f.ScoreFinalB = j.finalB;
            f.ScoreInitialA = j.initialA;
            f.ScoreInitialB = j.initialB;
            f.TirsAuBut = j.initialA.isEmpty() ? QString() : QStringLiteral("P");
            if (plus)
                plus(r, f);
        });
    }
}

} // namespace

// ---- "Tournoi classique avec 1/2 finale", three groups of four --------------------------------

// The default layout of the first final phase names groups 4 (the partner
// of group 3, which the competition does not have): the update names those
// labels and where to change them, and writes nothing. Once the layout is
// corrected on the parameters page (F2), the next update fills the phase.
TEST_F(EcranJx, UneOrigineSansGroupeEstNommeeJusquACeQueLAgencementSoitCorrige)
{
    creer(2, 3, 4);
    JouerGroupes(*c, 3);
    ASSERT_EQ(TexteUtile(c->lireMatch(4, 1).OrigineA), "3° Gr 3");
    ASSERT_EQ(TexteUtile(c->lireMatch(4, 1).OrigineB), "4° Gr 4");
    ASSERT_EQ(TexteUtile(c->lireMatch(4, 4).OrigineB), "2° Gr 4");
    const EcransInstalles ecrans(InstallerEcransParametres, {QStringLiteral("param"), QStringLiteral("optld")});
    jx& e = ouvrir();
    montrer("Finale n° 1");
    const QStringList avant = fichiersPhases(*c, 1, 6);
    const QByteArray agencement = c->lire("Agencement du Tournoi");
    DialoguesDuTest().viderJournal();
    CtrlA(e);

    ASSERT_EQ(messages().size(), 1) << DialoguesDuTest().resume().toStdString();
    const DialogueAffiche m = messages().first();
    EXPECT_TRUE(m.texte.contains("\"Finale n° 1\"")) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains("Match n° 1  :  \"4° Gr 4\"   (ce groupe n'existe pas)")) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains("Match n° 4  :  \"2° Gr 4\"   (ce groupe n'existe pas)")) << m.texte.toStdString();
    EXPECT_FALSE(m.texte.contains("3° Gr 3")) << "only the labels that name no team";
    EXPECT_TRUE(m.texte.contains("\"Paramètres du tournoi\"  (F2), page \"Elaboration des Phases finales\""));
    EXPECT_EQ(m.titre, "Phases Finales");
    EXPECT_EQ(m.icone, Icone::Exclamation);
    EXPECT_EQ(m.boutons, Boutons::Ok);
    EXPECT_EQ(fichiersPhases(*c, 1, 6), avant);
    EXPECT_EQ(c->lire("Agencement du Tournoi"), agencement);
    EXPECT_EQ(e.Lb->text(), "Essai   (Finale n° 1)");
    EXPECT_EQ(e.G1->texte(ColJx::EquipeB, 1), "4° Gr 4");

    // Again: the same box, still nothing written.
    DialoguesDuTest().viderJournal();
    declencher(e, "m1_10");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().texte, m.texte);
    EXPECT_EQ(fichiersPhases(*c, 1, 6), avant);

    // F2, page "Elaboration des Phases finales": the places of group 3 in
    // place of those of group 4, saved, the window closed.
    PendantLaFenetreModale<param> corriger([](param& p) {
        QTest::mouseClick(p.lbop[1], Qt::LeftButton, Qt::NoModifier, p.lbop[1]->rect().center());
        EXPECT_EQ(p.GPF1->texte(3, 1), "4° Gr 4");
        EXPECT_EQ(p.GPF1->texte(3, 4), "2° Gr 4");
        p.GPF1->definirTexte(3, 1, QStringLiteral("4° Gr 3"));
        p.GPF1->definirTexte(3, 4, QStringLiteral("2° Gr 3"));
        QTest::mouseClick(p.bt[1], Qt::LeftButton, Qt::NoModifier, p.bt[1]->rect().center());
        p.close();
    });
    e.activateWindow();
    (void)QTest::qWaitForWindowActive(&e);
    e.G1->setFocus();
    QTest::keyClick(e.G1, Qt::Key_F2);
    ASSERT_TRUE(corriger.vue);

    // The phase still holds the labels it was made with: the update offers
    // to write it again from the corrected layout.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    CtrlA(e);
    ASSERT_EQ(messages().size(), 1) << DialoguesDuTest().resume().toStdString();
    const DialogueAffiche q = messages().first();
    EXPECT_EQ(q.boutons, Boutons::OuiNon);
    EXPECT_EQ(q.icone, Icone::Question);
    EXPECT_TRUE(q.texte.contains("\"Finale n° 1\"")) << q.texte.toStdString();
    EXPECT_TRUE(q.texte.contains("Match n° 1  :  \"4° Gr 4\"")) << q.texte.toStdString();
    EXPECT_TRUE(q.texte.contains("Voulez-vous réinscrire cette phase d'après cet agencement, puis l'actualiser ?"));
    // Match r: team A of rows 1..3 the third places, of rows 4..6 the first
    // places of groups 3, 2, 1.
    EXPECT_EQ(Affiche(*c, 4, 1), Equipe(3, 3) + " / " + Equipe(3, 4));
    EXPECT_EQ(Affiche(*c, 4, 2), Equipe(2, 3) + " / " + Equipe(1, 4));
    EXPECT_EQ(Affiche(*c, 4, 4), Equipe(3, 1) + " / " + Equipe(3, 2));
    EXPECT_EQ(Affiche(*c, 4, 6), Equipe(1, 1) + " / " + Equipe(2, 2));
    EXPECT_EQ(TexteUtile(c->lireMatch(4, 1).OrigineB), "4° Gr 3");
    EXPECT_EQ(c->lireMatch(4, 6).NumeroMatch(), 6);
    EXPECT_EQ(e.Lb->text(), "Essai   (Finale n° 1)");
    EXPECT_EQ(e.G1->texte(ColJx::EquipeB, 4), Equipe(3, 2));
    // The other phases are as they were.
    EXPECT_EQ(fichiersPhases(*c, 5, 6), avant.mid(4));
}

// ---- Labels that can never name a team, builder by builder -------------------------------------

// Each case: the label written into the phase (and into its layout, as a
// reset would have written it), and the phase it stands in.
struct CasOrigine
{
    const char* nom;
    int mode;
    QString phase;        // the entry of the phase list
    int numero;           // its phase number
    int enregistrement;   // of the layout, 0 for none
    int position;
    QString origine;
    QString raison;
};

class OrigineQuiNeNommeRien : public EcranJx, public ::testing::WithParamInterface<CasOrigine>
{
};

TEST_P(OrigineQuiNeNommeRien, EstNommeeEtRienNEstEcrit)
{
    const CasOrigine& cas = GetParam();
    creer(cas.mode, 2, 4);
    JouerGroupes(*c, 2);
    if (cas.mode == 2)
        for (int r = 1; r <= 4; ++r)
            Score(*c, 3, r, "1", "0");   // the first final phase played
    const int p = cas.numero;
    const int match = (cas.position + 1) / 2;
    c->match(p, match, [&](FicheMatch& f) { (cas.position % 2 ? f.OrigineA : f.OrigineB) = cas.origine; });
    if (cas.enregistrement > 0)
        ecrireAgencement(cas.enregistrement, cas.position, cas.origine);
    jx& e = ouvrir();
    montrer(cas.phase);
    const QStringList avant = fichiersPhases(*c, 1, 5);
    DialoguesDuTest().viderJournal();
    CtrlA(e);
    ASSERT_EQ(messages().size(), 1) << DialoguesDuTest().resume().toStdString();
    const QString t = messages().first().texte;
    EXPECT_TRUE(t.contains("Impossible d'actualiser la phase \"" + cas.phase + "\"")) << t.toStdString();
    EXPECT_TRUE(t.contains("Match n° " + QString::number(match) + "  :  \"" + cas.origine + "\"   (" + cas.raison
                           + ")"))
        << t.toStdString();
    EXPECT_TRUE(t.contains(cas.mode == 4 ? "\"Réinitialiser\"" : "(F2)")) << t.toStdString();
    EXPECT_EQ(fichiersPhases(*c, 1, 5), avant);
}

INSTANTIATE_TEST_SUITE_P(
    ParBuilder, OrigineQuiNeNommeRien,
    ::testing::Values(
        CasOrigine{"PlaceAuDelaDuGroupe", 2, "Finale n° 1", 3, 4, 4, "9° Gr 1", "ce groupe n'a pas autant d'équipes"},
        CasOrigine{"MatchAbsentDeLaPhasePrecedente", 2, "Finale n° 2", 4, 5, 1, "V - 9",
                   "ce match n'existe pas dans la phase précédente"},
        CasOrigine{"GroupeAbsentDUnNiveau", 3, "Niveau n° 1", 3, 7, 1, "1° Gr 7", "ce groupe n'existe pas"},
        CasOrigine{"GroupeAbsentDUneCoupe", 4, "1/2 finale", 3, 0, 2, "2° Gr 9", "ce groupe n'existe pas"}),
    [](const ::testing::TestParamInfo<CasOrigine>& i) { return std::string(i.param.nom); });

// ---- Nothing to update --------------------------------------------------------------------------

TEST_F(EcranJx, SansPhaseLibreLaMiseAJourDemandeDeLaCreer)
{
    DescriptionEssai d;
    d.mode = 7;
    d.groupes = 2;
    d.equipes = 4;
    creer(d);
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    const QStringList avant = fichiersPhases(*c, 1, 3);
    DialoguesDuTest().viderJournal();
    CtrlA(e);
    ASSERT_EQ(messages().size(), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(messages().first().texte, "Initialisez d'abord vos phases finales");
    EXPECT_EQ(fichiersPhases(*c, 1, 3), avant);
}

// ---- A level of mode 3 written again from its layout -----------------------------------------

// Level 1 of two groups of four, updated and played through its three
// rounds, then one of its origins emptied. The update offers to write the
// level again from its layout, which names a team everywhere: a match whose
// two teams stay the same keeps its scores, its shoot-out and the rest of
// its record; any other match is emptied of its scores, and says so first.
TEST_F(EcranJx, UnNiveauReinscritGardeLesScoresDesMatchsDontLesEquipesNeChangentPas)
{
    // Round 1 from the standings (team t of a group at place t), rounds 2
    // and 3 from these results: 2.1 and 2.2 win round 1, 1.2 wins its
    // shoot-out against 1.1.
    const QVector<Joue> joues = {{Equipe(2, 1), Equipe(1, 2), "2", "1", "", ""},
                                 {Equipe(1, 1), Equipe(2, 2), "0", "1", "", ""},
                                 {Equipe(1, 2), Equipe(1, 1), "4", "3", "1", "1"},
                                 {Equipe(2, 1), Equipe(2, 2), "3", "0", "", ""},
                                 {Equipe(1, 1), Equipe(2, 2), "2", "0", "", ""},
                                 {Equipe(1, 2), Equipe(2, 1), "1", "2", "", ""}};
    auto fiches = [](const QByteArray& o) {
        QVector<FicheMatch> v;
        for (qsizetype i = 0; i + FicheMatch::Longueur <= o.size(); i += FicheMatch::Longueur) {
            FicheMatch f;
            DecoderEnregistrement(f, o.mid(i, FicheMatch::Longueur));
            v << f;
        }
        return v;
    };
    auto sansResultat = [](FicheMatch f) {
        f.ScoreFinalA = f.ScoreFinalB = f.ScoreInitialA = f.ScoreInitialB = f.TirsAuBut = QString();
        return f;
    };

    for (const bool autreEquipe : {false, true}) {
        SCOPED_TRACE(autreEquipe ? "match 2 had another team B" : "every match keeps its teams");
        creer(3, 2, 4);
        c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
        JouerGroupes(*c, 2);
        inscrireJoues(*c, 3, joues, [](int r, FicheMatch& f) {
            f.Horaire = QStringLiteral("15:30");
            f.Terrain = QStringLiteral("Stade Nord");
            f.CartonsJaunes() = static_cast<qint16>(r);
        });
        // The origin of team A of match 1 lost; in the second case match 2
        // was filled from a layout naming the third of group 2.
        c->match(3, 1, [](FicheMatch& f) { f.OrigineA = QString(); });
        if (autreEquipe)
            c->match(3, 2, [](FicheMatch& f) {
                f.EquipeB = Equipe(2, 3);
                f.OrigineB = QStringLiteral("3° Gr 2");
            });
        jx& e = ouvrir();
        montrer("Niveau n° 1");
        e.valid->click();   // the file as the grid saves it
        const QByteArray avant = c->lire("Groupe03");
        ASSERT_EQ(avant.size(), 6 * FicheMatch::Longueur);
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(Reponse::Oui);
        CtrlA(e);

        ASSERT_EQ(messages().size(), 1) << DialoguesDuTest().resume().toStdString();
        const QString q = messages().first().texte;
        EXPECT_EQ(messages().first().boutons, Boutons::OuiNon);
        EXPECT_TRUE(q.contains("Match n° 1  :  origine vide   (aucune équipe n'y est désignée)")) << q.toStdString();
        EXPECT_FALSE(q.contains("\"\"")) << q.toStdString();
        EXPECT_FALSE(q.contains("ce groupe n'existe pas")) << q.toStdString();
        EXPECT_TRUE(q.contains("Les matchs de ce niveau dont les deux équipes restent les mêmes gardent leurs scores ; "
                               "les scores des autres matchs de ce niveau seront effacés."))
            << q.toStdString();

        QVector<FicheMatch> attendu = fiches(avant);
        attendu[0].OrigineA = QStringLiteral("1° Gr 2");
        if (autreEquipe) {
            // Match 2 meets the second of group 2 now: its result is gone,
            // round 1 is no longer played, rounds 2 and 3 wait for it.
            attendu[1] = sansResultat(attendu[1]);
            attendu[1].EquipeB = Equipe(2, 2);
            attendu[1].OrigineB = QStringLiteral("2° Gr 2");
            for (int i = 2; i < 6; ++i) {
                attendu[i] = sansResultat(attendu[i]);
                attendu[i].EquipeA = TexteUtile(attendu[i].OrigineA);
                attendu[i].EquipeB = TexteUtile(attendu[i].OrigineB);
            }
        }
        const QByteArray apres = c->lire("Groupe03");
        const QVector<FicheMatch> lues = fiches(apres);
        ASSERT_EQ(lues.size(), 6);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(Affiche(*c, 3, i + 1), TexteUtile(attendu[i].EquipeA) + " / " + TexteUtile(attendu[i].EquipeB));
            EXPECT_EQ(TexteUtile(lues[i].ScoreFinalA) + "-" + TexteUtile(lues[i].ScoreFinalB),
                      TexteUtile(attendu[i].ScoreFinalA) + "-" + TexteUtile(attendu[i].ScoreFinalB));
            EXPECT_TRUE(EncoderEnregistrement(lues[i]) == EncoderEnregistrement(attendu[i]))
                << "the record differs from the one expected beyond its teams and scores";
        }
        // The grid shows what the file holds.
        EXPECT_EQ(e.G1->texte(ColJx::ScoreFinalA, 1), "2");
        EXPECT_EQ(e.G1->texte(ColJx::ScoreFinalA, 3), autreEquipe ? "" : "4");
        EXPECT_EQ(e.G1->texte(ColJx::EquipeB, 2), Equipe(2, 2));
    }
}

// Level 1 of four groups of four written again from its layout, which
// puts the teams of round 1 where an earlier layout had not: the first
// match has its two teams the other way round, the second pair of teams
// played on another row, and one row met another team. The match whose
// teams only swapped sides keeps its result, each score with its team (on
// disk, byte for byte); the pair that moved finds its result on its new
// row; the match whose pair of teams is new has none.
TEST_F(EcranJx, UnNiveauReinscritGardeLesScoresDesMatchsRetournesOuDeplaces)
{
    creer(3, 4, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
    JouerGroupes(*c, 4);
    constexpr int Phase = 5;   // level 1
    // The teams the layout gives round 1, row by row: team t of a group
    // finishes at place t.
    QVector<std::pair<QString, QString>> paires;
    static const QRegularExpression place(QStringLiteral("^(\\d+)° Gr (\\d+)$"));
    for (int r = 1; r <= 4; ++r) {
        const FicheMatch f = c->lireMatch(Phase, r);
        const QRegularExpressionMatch a = place.match(TexteUtile(f.OrigineA));
        const QRegularExpressionMatch b = place.match(TexteUtile(f.OrigineB));
        ASSERT_TRUE(a.hasMatch() && b.hasMatch()) << TexteUtile(f.OrigineA).toStdString();
        paires.append({Equipe(a.captured(2).toInt(), a.captured(1).toInt()),
                       Equipe(b.captured(2).toInt(), b.captured(1).toInt())});
    }
    const QString ailleurs = Equipe(9, 9);
    const QVector<Joue> joues = {
        {paires[0].second, paires[0].first, "4", "3", "1", "1"},   // the first pair, sides swapped
        {paires[2].first, paires[2].second, "2", "0", "", ""},     // the third pair, a row up
        {paires[1].first, ailleurs, "1", "0", "", ""},             // the second row, another team B
        {paires[3].first, paires[3].second, "0", "2", "", ""},     // the fourth pair, in place
    };
    inscrireJoues(*c, Phase, joues);
    // An origin lost: the update offers to write the level again.
    c->match(Phase, 1, [](FicheMatch& f) { f.OrigineA = QString(); });
    jx& e = ouvrir();
    montrer("Niveau n° 1");
    e.valid->click();
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    CtrlA(e);
    ASSERT_EQ(messages().size(), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(messages().first().texte.contains(
        "Les matchs de ce niveau dont les deux équipes restent les mêmes gardent leurs scores ; les scores des "
        "autres matchs de ce niveau seront effacés."));

    // Row by row after: teams A and B, final scores, scores at the end of
    // play, flag, as the record holds them.
    const struct
    {
        QString finalA, finalB, initialA, initialB, drapeau;
    } attendus[4] = {{"3", "4", "1", "1", "P"}, {"", "", "", "", ""}, {"2", "0", "", "", ""}, {"0", "2", "", "", ""}};
    const QByteArray o = c->lire("Groupe" + NumeroPhase(Phase));
    ASSERT_GE(o.size(), 4 * FicheMatch::Longueur);
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Affiche(*c, Phase, r), paires[r - 1].first + " / " + paires[r - 1].second);
        const QByteArray f = o.mid((r - 1) * FicheMatch::Longueur, FicheMatch::Longueur);
        EXPECT_EQ(f.mid(70, 3), Texte1252(attendus[r - 1].finalA, 3));
        EXPECT_EQ(f.mid(73, 3), Texte1252(attendus[r - 1].finalB, 3));
        EXPECT_EQ(f.mid(76, 3), Texte1252(attendus[r - 1].initialA, 3));
        EXPECT_EQ(f.mid(79, 3), Texte1252(attendus[r - 1].initialB, 3));
        EXPECT_EQ(f.mid(84, 1), Texte1252(attendus[r - 1].drapeau, 1));
        EXPECT_EQ(e.G1->texte(ColJx::ScoreFinalA, r), attendus[r - 1].finalA);
        EXPECT_EQ(e.G1->texte(ColJx::ScoreFinalB, r), attendus[r - 1].finalB);
    }
}
