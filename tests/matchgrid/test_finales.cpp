// The final phases from the match grid: the update (Ctrl + A) mode by mode,
// the fill of the predefined mode, the levels, the reset, the deletion and
// the exchange of phases.

#include "EssaisFinales.h"

#include "core/Messages.h"
#include "core/Textes.h"
#include "support/Declencher.h"
#include "support/EtapesSautees.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The two teams of every record of a match file, as they read.
QStringList Equipes(const QByteArray& fichier)
{
    // Builds one "A / B" string per whole record, stepping by FicheMatch::Longueur; a trailing
    // piece shorter than a record fails the loop bound and is ignored, and an empty file gives an
    // empty list. Tests compare these lists rather than raw bytes so that only the two team fields
    // matter.
    QStringList l;
    for (int k = 0; k + FicheMatch::Longueur <= fichier.size(); k += FicheMatch::Longueur) {
        FicheMatch f;
        DecoderEnregistrement(f, fichier.mid(k, FicheMatch::Longueur));
        l << TexteUtile(f.EquipeA) + QStringLiteral(" / ") + TexteUtile(f.EquipeB);
    }
    return l;
}

// Returns the first message-kind dialogue logged since the journal was last cleared, or a default
// DialogueAffiche when none was shown. Each caller clears the journal just before the action it
// checks, so an older message cannot be mistaken for the new one.
DialogueAffiche premierMessage()
{
    const QVector<DialogueAffiche> m = DialoguesDuTest().journal(GenreDialogue::Message);
    return m.isEmpty() ? DialogueAffiche{} : m.first();
}

} // namespace

// ---- Refusals of the update -------------------------------------------------------------------

TEST_F(EcranJx, LaMiseAJourRefuseTantQueLaPhasePreliminaireNEstPasJouee)
{
    // Two groups of four in mode 1, with every group match then given a result.
    creer(1, 2, 4);
    JouerGroupes(*c, 2);
    // Blanking one score of group 2 leaves exactly one preliminary match unplayed, which selects
    // the singular wording of the refusal below.
    Score(*c, 2, 3, "", "");
    // Taken before the update so the check further down can show that the refused update still
    // saved the grid without changing its teams.
    const QByteArray avant = c->lire("Groupe03");
    jx& e = ouvrir();
    montrer("Finale n° 1");
    DialoguesDuTest().viderJournal();
    CtrlA(e);
    const DialogueAffiche m = premierMessage();
    EXPECT_EQ(m.texte, CRLF + "Un match reste encore à jouer dans la phase \"Championnats\"." + CRLF + CRLF
                           + "Le programme ne peut donc pas créer la ou les phases finales puisqu'il ne connait pas "
                             "encore tous les vainqueurs et les perdants de la phase préliminaire."
                           + CRLF + CRLF);
    EXPECT_EQ(m.titre, "Phases Finales");
    EXPECT_EQ(m.icone, Icone::Critique);
    EXPECT_EQ(m.contexteAide, 28);
    // The critical refusal also beeps once, in addition to showing the message.
    EXPECT_EQ(DialoguesDuTest().bips(), 1);
    // The grid shown was saved first; its teams are still the labels.
    EXPECT_EQ(Equipes(c->lire("Groupe03")), Equipes(avant));

    // Two matches: the count, with its blank.
    Score(*c, 1, 1, "", "");
    // The journal is cleared again so premierMessage reads the refusal from button 14 and not the
    // one from Ctrl + A.
    DialoguesDuTest().viderJournal();
    // Button 14 reaches the same update as Ctrl + A; with two unplayed matches the message starts
    // with the count " 2" instead of the singular sentence.
    e.Bt_Click(14);
    EXPECT_TRUE(premierMessage().texte.startsWith(CRLF + " 2 matchs n'ont pas été joués dans la phase"));
}

TEST_F(EcranJx, LaMiseAJourDemandeDInitialiserLesPhasesFinales)
{
    creer(1, 2, 4);
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    montrer("Finale n° 2");
    // The phase file is removed after the screen is open, so the list still offers Finale n° 2 but
    // its file is gone.
    QFile::remove(c->fichier("Groupe03"));
    DialoguesDuTest().viderJournal();
    e.Bt_Click(14);
    EXPECT_EQ(premierMessage().texte, "Initialisez d'abord vos phases finales");
    EXPECT_EQ(premierMessage().boutons, Boutons::Ok);
    // The refusal creates nothing: the phase file is still missing afterwards.
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe03")));
}

TEST_F(EcranJx, LaMiseAJourVeutUnNumeroPourChaqueMatch)
{
    creer(1, 2, 4);
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    montrer("Finale n° 1");
    // Column 1 of rows 2 and 4 is emptied, leaving two matches of the shown phase with no number.
    e.G1->definirTexte(1, 2, QString());
    e.G1->definirTexte(1, 4, QString());
    DialoguesDuTest().viderJournal();
    e.Bt_Click(14);
    // The count of matches without a number, 2, is put in front of the stored message text.
    EXPECT_EQ(premierMessage().texte, CRLF + " 2" + LireMessage("005", "006"));
    EXPECT_EQ(premierMessage().icone, Icone::Exclamation);
    // Nothing was written: record 4 still holds its label rather than a team.
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 4).EquipeA), "1° du Groupe 2");
}

TEST_F(EcranJx, UnVerrouRefuseParLaGardeArreteLaMiseAJour)
{
    creer(1, 2, 4);
    JouerGroupes(*c, 2);
    // The lock is placed before reopening so the reopened competition sees it.
    PoserVerrou(CheminCompetition);
    c->rouvrir();
    jx& e = ouvrir();
    montrer("Finale n° 1");
    const QByteArray avant = c->lire("Groupe03");
    DialoguesDuTest().viderJournal();
    // The first answer to the lock guard is No: one message only, and the phase file must stay
    // byte for byte as it was.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    e.Bt_Click(14);
    EXPECT_TRUE(premierMessage().texte.contains("VOULEZ-VOUS QUAND MEME MODIFIER OU ENREGISTRER LES MODIFICATIONS ICI"));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(c->lire("Groupe03"), avant);

    // Answering Yes to the same guard lets the update run, so record 4 now holds the winner of
    // group 2.
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    e.Bt_Click(14);
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 4).EquipeA), Equipe(2, 1));
}

// ---- Mode 1 ------------------------------------------------------------------------------------

TEST_F(EcranJx, LesQualifiesDesGroupesEntrentDansLaPremiereFinale)
{
    creer(1, 2, 4);
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    // The menu entry that runs the update is enabled in this mode.
    EXPECT_TRUE(e.m1[10]->isEnabled());
    montrer("Finale n° 1");
    CtrlA(e);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();

    // Record 4: "1° du Groupe 2" against "1° du Groupe 1".
    const QByteArray o = c->lire("Groupe03");
    // Three whole records are skipped to reach record 4; the assertions below read the two current
    // team fields at offsets 0 and 35 and the two label fields at 93 and 128, each 35 bytes wide.
    const int r4 = 3 * 619;
    EXPECT_EQ(o.mid(r4, 35), Texte1252(Equipe(2, 1), 35));
    EXPECT_EQ(o.mid(r4 + 35, 35), Texte1252(Equipe(1, 1), 35));
    EXPECT_EQ(o.mid(r4 + 93, 35), Texte1252("1° du Groupe 2", 35));
    EXPECT_EQ(o.mid(r4 + 128, 35), Texte1252("1° du Groupe 1", 35));
    // Record r pairs the teams placed 5 - r in each group: record 1 gets the two fourths, and
    // record 4 gets the two group winners, Equipe(2, 1) against Equipe(1, 1).
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(Affiche(*c, 3, r), Equipe(2, 5 - r) + " / " + Equipe(1, 5 - r));
    // The grid shows the phase again, with its teams.
    EXPECT_EQ(e.Lb->text(), "Essai   (Finale n° 1)");
    EXPECT_EQ(e.G1->texte(3, 4), Equipe(2, 1));
    // The grid cell shows the team while its tag keeps the label it came from.
    EXPECT_EQ(e.G1->tag(3, 4), "1° du Groupe 2");
    EXPECT_EQ(GroupeCourant, 3);
}

TEST_F(EcranJx, LesVainqueursEtLesPerdantsEntrentDansLaSecondeFinale)
{
    creer(1, 2, 4);
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    montrer("Finale n° 1");
    // Fills Finale n° 1 first, so its four matches exist before the scores below are written.
    e.Bt_Click(14);
    // Finale n° 1 holds matches 1 to 4; two are still to play.
    Score(*c, 3, 1, "1", "0");
    Score(*c, 3, 2, "4", "5");
    montrer("Finale n° 2");
    DialoguesDuTest().viderJournal();
    e.Bt_Click(14);
    EXPECT_TRUE(premierMessage().texte.startsWith(CRLF + " 2 matchs n'ont pas été joués dans la phase précédente"));
    // The refused update leaves Finale n° 2 with its labels.
    EXPECT_EQ(Affiche(*c, 4, 1), "P - 1 / P - 2");

    // Match 3 drawn: its loser's place stays empty; match 4 decided on
    // penalties (5-4 after 1-1).
    Score(*c, 3, 3, "2", "2");
    Score(*c, 3, 4, "5", "4", "1", "1");
    DialoguesDuTest().viderJournal();
    e.Bt_Click(14);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    // Match 1 ended 1-0 for Equipe(2, 4), so its loser Equipe(1, 4) fills P - 1; match 2 ended
    // 4-5, so Equipe(2, 3), team A, lost and fills P - 2.
    EXPECT_EQ(Affiche(*c, 4, 1), Equipe(1, 4) + " / " + Equipe(2, 3));   // P - 1 / P - 2
    EXPECT_EQ(Affiche(*c, 4, 2), Equipe(2, 4) + " / " + Equipe(1, 3));   // V - 1 / V - 2
    // Match 3 was drawn 2-2, so P - 3 and V - 3 stay empty; a drawn match still counts as played,
    // since no refusal appeared. Match 4 went to Equipe(2, 1) on penalties, so Equipe(1, 1) is P -
    // 4.
    EXPECT_EQ(Affiche(*c, 4, 3), " / " + Equipe(1, 1));                   // P - 3 / P - 4
    EXPECT_EQ(Affiche(*c, 4, 4), " / " + Equipe(2, 1));                   // V - 3 / V - 4
    // The label stays in the origin field after the team is written, so later updates can still
    // resolve it.
    EXPECT_EQ(TexteUtile(c->lireMatch(4, 3).OrigineA), "P - 3");
    EXPECT_EQ(e.Lb->text(), "Essai   (Finale n° 2)");
}

TEST_F(EcranJx, UnForfaitGeneralPerdMemeContreUnScoreVide)
{
    creer(1, 2, 4);
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    montrer("Finale n° 1");
    e.Bt_Click(14);
    // FG against an empty score: team A Equipe(2, 4) forfeits and loses, so it becomes P - 1 and
    // Equipe(1, 4) becomes V - 1.
    Score(*c, 3, 1, "FG", "");
    // Here team B forfeits, so Equipe(1, 3) is P - 2 and Equipe(2, 3) is V - 2.
    Score(*c, 3, 2, "", "FG");
    // Both sides forfeited: neither a winner nor a loser comes out of match 3, which leaves P - 3
    // and V - 3 empty.
    Score(*c, 3, 3, "FG", "FG");
    Score(*c, 3, 4, "1", "0");
    montrer("Finale n° 2");
    e.Bt_Click(14);
    EXPECT_EQ(Affiche(*c, 4, 1), Equipe(2, 4) + " / " + Equipe(1, 3));   // P - 1 / P - 2
    EXPECT_EQ(Affiche(*c, 4, 2), Equipe(1, 4) + " / " + Equipe(2, 3));   // V - 1 / V - 2
    EXPECT_EQ(Affiche(*c, 4, 3), " / " + Equipe(1, 1));
    EXPECT_EQ(Affiche(*c, 4, 4), " / " + Equipe(2, 1));
}

TEST_F(EcranJx, UneEtiquetteSansEquipeLaisseSaPlaceVideSansDecalerLesAutres)
{
    EtapesSauteesAttendues attendues;
    creer(1, 2, 4);
    JouerGroupes(*c, 2);
    // Match 1: an empty label and a place 0; match 2 intact.
    c->match(3, 1, [](FicheMatch& f) {
        f.OrigineA = "";
        f.OrigineB = "0° du Groupe 1";
    });
    jx& e = ouvrir();
    montrer("Finale n° 1");
    e.Bt_Click(14);
    // An empty label and a place 0 each leave their side empty, and the other matches are still
    // filled at their own rows.
    EXPECT_EQ(Affiche(*c, 3, 1), " / ");
    EXPECT_EQ(Affiche(*c, 3, 2), Equipe(2, 3) + " / " + Equipe(1, 3));
    EXPECT_EQ(Affiche(*c, 3, 4), Equipe(2, 1) + " / " + Equipe(1, 1));

    // A place the group does not have: nothing is written for the phase.
    c->match(3, 1, [](FicheMatch& f) { f.OrigineA = "9° du Groupe 1"; });
    Score(*c, 3, 4, "7", "7");
    // Showing another phase and then this one again reloads the grid from the edited files.
    montrer("Groupe 01");
    montrer("Finale n° 1");
    const QByteArray avant = c->lire("Groupe03");
    e.Bt_Click(14);
    // A label asking for place 9 in a group of four stops the whole phase: the file stays byte for
    // byte as it was.
    EXPECT_EQ(c->lire("Groupe03"), avant);
}

TEST_F(EcranJx, UnGroupeAfficheNeConstruitRien)
{
    creer(3, 2, 4);
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    montrer("Groupe 01");
    const QByteArray g1 = c->lire("Groupe01"), n1 = c->lire("Groupe03");
    DialoguesDuTest().viderJournal();
    // The menu entry that runs the update, triggered while a group is shown, shows no message and
    // changes neither the group nor the phase file.
    declencher(e, "m1_10");
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(c->lire("Groupe01"), g1);
    EXPECT_EQ(c->lire("Groupe03"), n1);
    EXPECT_EQ(e.Lb->text(), "Essai   (Groupe 01)");
}

// ---- Cups ---------------------------------------------------------------------------------------

TEST_F(EcranJx, LaCoupeDuMondeMeneSesVainqueursEnFinaleEtSesPerdantsALaTroisiemePlace)
{
    creer(4, 2, 4);
    // Turns on the third-place match, which adds the "3ème place" phase between the semi-finals
    // and the final.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::MatchTroisiemePlace, 1); });
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    ASSERT_EQ(entrees().mid(2), (QStringList{"1/2 finale", "3ème place", "Finale"}));
    montrer("1/2 finale");
    CtrlA(e);
    // Semi-finals cross the groups: the winner of each group meets the second of the other.
    EXPECT_EQ(Affiche(*c, 3, 1), Equipe(1, 1) + " / " + Equipe(2, 2));
    EXPECT_EQ(Affiche(*c, 3, 2), Equipe(2, 1) + " / " + Equipe(1, 2));

    // The final looks at the semi-finals, two phases back.
    Score(*c, 3, 1, "0", "1");
    montrer("Finale");
    DialoguesDuTest().viderJournal();
    CtrlA(e);
    // The final is phase 5, but its previous phase is the semi-finals in phase 3, and one of those
    // matches is still unplayed.
    EXPECT_TRUE(premierMessage().texte.startsWith(CRLF + "Un match reste encore à jouer dans la phase précédente"));
    Score(*c, 3, 2, "2", "2", "", "");
    // Overwrites the draw with a shoot-out won 4-3 after 2-2, so team A Equipe(2, 1) wins
    // semi-final 2.
    Score(*c, 3, 2, "4", "3", "2", "2");
    DialoguesDuTest().viderJournal();
    CtrlA(e);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    EXPECT_EQ(Affiche(*c, 5, 1), Equipe(2, 2) + " / " + Equipe(2, 1));
    montrer("3ème place");
    CtrlA(e);
    // Losers of both semi-finals, Equipe(1, 1) and Equipe(1, 2), meet for third place.
    EXPECT_EQ(Affiche(*c, 4, 1), Equipe(1, 1) + " / " + Equipe(1, 2));
    EXPECT_EQ(e.Lb->text(), "Essai   (3ème place)");
}

TEST_F(EcranJx, LaCoupeDeLUEFAQualifieSurDeuxMatchsEnCapitales)
{
    creer(6, 2, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::MatchTroisiemePlace, 1); });
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    montrer("1/2 finale");
    // Each semi-final tie has a first leg and a return leg, so two ties give four records.
    ASSERT_EQ(c->nombreMatchs(3), 4);   // two ties over two legs
    CtrlA(e);
    EXPECT_EQ(Affiche(*c, 3, 1), Equipe(1, 1) + " / " + Equipe(2, 2));
    // Record 3 is the return leg of tie 1, with the same two teams swapped.
    EXPECT_EQ(Affiche(*c, 3, 3), Equipe(2, 2) + " / " + Equipe(1, 1));

    // Tie 1: 3-0, then 3-0 for the other side, which wins the shoot-out
    // 3-2. Tie 2: 1-1, then 2-2: away goals.
    Score(*c, 3, 1, "3", "0");
    // Score takes the shoot-out first and the match score last: 3-0 for Equipe(2, 2) levels tie 1
    // at 3-3, and the shoot-out 3-2 sends it through.
    Score(*c, 3, 3, "3", "2", "3", "0");
    Score(*c, 3, 2, "1", "1");
    // Tie 2 is 1-1 away then 2-2: Equipe(2, 1) scored two goals away against one, so it wins on
    // away goals.
    Score(*c, 3, 4, "2", "2");
    montrer("Finale");
    CtrlA(e);
    // In this mode the qualified teams are written in capitals.
    EXPECT_EQ(Affiche(*c, 5, 1), Equipe(2, 2).toUpper() + " / " + Equipe(2, 1).toUpper());
    montrer("3ème place");
    CtrlA(e);
    EXPECT_EQ(Affiche(*c, 4, 1), Equipe(1, 1).toUpper() + " / " + Equipe(1, 2).toUpper());
}

TEST_F(EcranJx, UnTourEnDeuxMatchsRecoitSesMatchsRetour)
{
    // 16 teams: quarter-finals and semi-finals over two legs.
    creer(6, 4, 4);
    JouerGroupes(*c, 4);
    jx& e = ouvrir();
    montrer("1/4 de finale");
    // Four groups of four give eight quarter-final records, four ties over two legs.
    ASSERT_EQ(c->nombreMatchs(5), 8);
    CtrlA(e);
    for (int r = 1; r <= 8; ++r)
        Score(*c, 5, r, "1", "0");   // each first leg and its return leg: 1-1, away goals level
    // The first leg of tie 1 becomes 2-0; with the 1-0 return the aggregate is 2-1 for team A of
    // match 1, while the other ties stay level and give no winner.
    Score(*c, 5, 1, "2", "0");       // tie 1 to its team A, the others undecided
    montrer("1/2 finale");
    ASSERT_EQ(c->nombreMatchs(6), 4);
    CtrlA(e);
    const FicheMatch aller = c->lireMatch(6, 1);
    FicheMatch retour = c->lireMatch(6, 3);
    const QString vainqueur = TexteUtile(c->lireMatch(5, 1).EquipeA).toUpper();
    EXPECT_EQ(TexteUtile(aller.EquipeA), vainqueur);
    // Tie 2 has no winner, so the other side of semi-final 1 stays empty.
    EXPECT_EQ(TexteUtile(aller.EquipeB), "");
    // The return legs are the first legs the other way round.
    EXPECT_EQ(TexteUtile(retour.EquipeB), vainqueur);
    // The return leg is record 3 with match number 3, and it takes its labels from the first leg,
    // reversed.
    EXPECT_EQ(retour.NumeroMatch(), 3);
    EXPECT_EQ(TexteUtile(retour.OrigineA), TexteUtile(aller.OrigineB));
}

// ---- Mode 5 --------------------------------------------------------------------------------------

TEST_F(EcranJx, LaPhaseFinaleDuTournoiPredefiniNommeSesPlaces)
{
    creer(5, 4, 4);
    // The semi-final results are placed at once when the grid is filled, without a separate step.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinalesAuto, 1); });
    // Semi-final 1 ends 10-9, semi-final 2 is drawn 2-2; the files are written before the screen
    // opens, so the first fill already sees them.
    Score(*c, 5, 1, "10", "9");
    Score(*c, 5, 2, "2", "2");
    jx& e = ouvrir();
    montrer("Phase finale");
    ASSERT_EQ(g().nombreLignes(), 10);
    QStringList colonne1;
    for (int r = 1; r <= 10; ++r)
        colonne1 << g().texte(1, r);
    // Column 1 names what each row decides, from the semi-finals down to the final on row 10.
    EXPECT_EQ(colonne1, (QStringList{"1/2 Finale", "1/2 Finale", "15 et 16", "13 et 14", "11 et 12", "9 et 10",
                                     "7 et 8", "5 et 6", "3 et 4", "1 et 2"}));
    EXPECT_EQ(g().texte(1, 0), "Pour les places...");
    EXPECT_FALSE(g().colonneMasquee(1));
    // Hidden for the groups, the column comes back at its width of 1400.
    EXPECT_EQ(g().largeurColonne(1), 1400);
    EXPECT_EQ(g().columnWidth(0), g().enPixels(1400));
    // Semi-final 1 won 10-9: team A to the final, team B to third place;
    // semi-final 2 drawn: nothing moves.
    EXPECT_EQ(g().texte(3, 10), g().texte(3, 1));
    // Column 3 is team A and column 8 team B: the loser of semi-final 1, team B on row 1, goes to
    // third place on row 9.
    EXPECT_EQ(g().texte(3, 9), g().texte(8, 1));
    EXPECT_EQ(g().texte(8, 10), "Vainqueur 2ème 1/2 finale");
    EXPECT_EQ(g().texte(8, 9), "Perdant 2ème 1/2 finale");
    EXPECT_EQ(g().tag(3, 10), "Vainqueur 1ère 1/2 finale");
    // The files keep the labels until the grid is validated.
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 10).EquipeA), "Vainqueur 1ère 1/2 finale");
    const auto b = g().format(1, 3).bordures[1];
    // The border read here on row 3 must be set and red.
    EXPECT_TRUE(b && b->style != 0 && b->couleur == CouleurRVB(255, 0, 0));

    // Without the automatic semi-finals the fill moves nobody; DemiFige does.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinalesAuto, 0); });
    montrer("Groupe 01");
    montrer("Phase finale");
    EXPECT_EQ(g().texte(3, 10), "Vainqueur 1ère 1/2 finale");
    // Semi-final 2 becomes a forfeit by team A against an empty score.
    g().definirTexte(4, 2, "FG");
    g().definirTexte(5, 2, "");
    // DemiFige places the semi-final results by hand: semi-final 1 still reads 10-9, and in
    // semi-final 2 team B wins because team A forfeited.
    e.DemiFige();
    EXPECT_EQ(g().texte(3, 10), g().texte(3, 1));
    EXPECT_EQ(g().texte(8, 10), g().texte(8, 2));   // the side that withdrew loses
    EXPECT_EQ(g().texte(8, 9), g().texte(3, 2));

    // A group shown: DemiFige and InscrFige leave the grid alone.
    montrer("Groupe 01");
    const QString avant = g().texte(3, 1);
    e.DemiFige();
    e.InscrFige();
    EXPECT_EQ(g().texte(3, 1), avant);
}

// ---- Levels (mode 3) -------------------------------------------------------------------------------

TEST_F(EcranJx, UnNiveauSeRemplitTourApresTour)
{
    creer(3, 2, 4);
    // Level 1 is set up with its semi-final round, so three rounds follow one another.
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
    JouerGroupes(*c, 2);
    jx& e = ouvrir();
    montrer("Niveau n° 1");
    CtrlA(e);
    // Round 1 from the standings; round 2 waits for its results.
    EXPECT_EQ(Affiche(*c, 3, 1), Equipe(2, 1) + " / " + Equipe(1, 2));
    EXPECT_EQ(Affiche(*c, 3, 2), Equipe(1, 1) + " / " + Equipe(2, 2));
    EXPECT_EQ(Affiche(*c, 3, 3), "P - 1 / P - 2");
    // The level labels use the short form "1° Gr 2".
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 1).OrigineA), "1° Gr 2");

    // Results as if typed: the update saves the grid first.
    Score(*c, 3, 1, "2", "1");
    Score(*c, 3, 2, "0", "1");
    // Reloads the grid from the files so that the save made first by the update keeps the scores
    // just written instead of the older grid.
    e.RemplirGrille();
    CtrlA(e);
    // Match 1 ended 2-1 for Equipe(2, 1) and match 2 0-1 for Equipe(2, 2), so the losers Equipe(1,
    // 2) and Equipe(1, 1) meet in match 3 and the winners in match 4.
    EXPECT_EQ(Affiche(*c, 3, 3), Equipe(1, 2) + " / " + Equipe(1, 1));
    EXPECT_EQ(Affiche(*c, 3, 4), Equipe(2, 1) + " / " + Equipe(2, 2));
    EXPECT_EQ(Affiche(*c, 3, 5), "P - 1 / P - 2");
    EXPECT_EQ(e.G1->texte(3, 4), Equipe(2, 1));

    // A drawn match of round 2: the places waiting for it stay empty.
    Score(*c, 3, 3, "1", "1");
    Score(*c, 3, 4, "3", "0");
    e.RemplirGrille();
    CtrlA(e);
    // Match 3 drawn 1-1 leaves its sides of matches 5 and 6 empty; match 4, 3-0 for Equipe(2, 1),
    // sends Equipe(2, 2) to match 5 and Equipe(2, 1) to match 6.
    EXPECT_EQ(Affiche(*c, 3, 5), " / " + Equipe(2, 2));
    EXPECT_EQ(Affiche(*c, 3, 6), " / " + Equipe(2, 1));
    // The last match of the level, the one between the winners, carries match number 1.
    EXPECT_EQ(c->lireMatch(3, 6).NumeroMatch(), 1);
    EXPECT_EQ(e.Lb->text(), "Essai   (Niveau n° 1)");
}

TEST_F(EcranJx, UneSeuleMiseAJourRemplitLesTroisToursQuandToutEstJoue)
{
    creer(3, 2, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
    JouerGroupes(*c, 2);
    for (int r = 1; r <= 6; ++r)
        Score(*c, 3, r, "1", "0");   // team A wins every match
    jx& e = ouvrir();
    montrer("Niveau n° 1");
    CtrlA(e);
    EXPECT_EQ(Affiche(*c, 3, 3), Equipe(1, 2) + " / " + Equipe(2, 2));   // P - 1 / P - 2
    EXPECT_EQ(Affiche(*c, 3, 4), Equipe(2, 1) + " / " + Equipe(1, 1));   // V - 1 / V - 2
    // Round 2: match 3 loses Equipe(2, 2) and match 4 loses Equipe(1, 1); these two losers meet in
    // match 5.
    EXPECT_EQ(Affiche(*c, 3, 5), Equipe(2, 2) + " / " + Equipe(1, 1));   // P - 1 / P - 2 of round 2
    EXPECT_EQ(Affiche(*c, 3, 6), Equipe(1, 2) + " / " + Equipe(2, 1));   // V - 1 / V - 2 of round 2
}

TEST_F(EcranJx, UnNiveauSansDemiFinalePasseDirectementAuTroisiemeTour)
{
    creer(3, 2, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 1); });
    for (int r = 3; r <= 4; ++r)
        c->match(3, r, [](FicheMatch& f) { f.EquipeA = f.EquipeB = "Pas de 1/2 finale"; });
    JouerGroupes(*c, 2);
    Score(*c, 3, 1, "2", "1");
    Score(*c, 3, 2, "0", "1");
    jx& e = ouvrir();
    montrer("Niveau n° 1");
    CtrlA(e);
    // The marked matches are kept as they are, not filled with teams.
    EXPECT_EQ(Affiche(*c, 3, 3), "Pas de 1/2 finale / Pas de 1/2 finale");
    // Round 1 feeds round 3 directly: losers Equipe(1, 2) and Equipe(1, 1) go to match 5 and
    // winners to match 6.
    EXPECT_EQ(Affiche(*c, 3, 5), Equipe(1, 2) + " / " + Equipe(1, 1));
    EXPECT_EQ(Affiche(*c, 3, 6), Equipe(2, 1) + " / " + Equipe(2, 2));
}

// ---- Reset ------------------------------------------------------------------------------------------

TEST_F(EcranJx, LaReinitialisationRemetLesEtiquettesEtSupprimeLesPhasesEnTrop)
{
    creer(1, 4, 4);
    JouerGroupes(*c, 4);
    // Copies of a phase under two extra file names, so the reset can be checked on which phase
    // files it removes.
    c->ecrire("Groupe09", c->lire("Groupe06"));
    c->ecrire("Groupe31", c->lire("Groupe06"));
    jx& e = ouvrir();
    montrer("Finale n° 1");
    CtrlA(e);
    Score(*c, 5, 1, "3", "1");
    // Edits record 2 of phase 6: a team, match number 0 and a field, to see what the reset
    // restores and what it keeps.
    c->match(6, 2, [](FicheMatch& f) {
        f.EquipeA = "Quelqu'un";
        f.NumeroMatch() = 0;
        f.Terrain = "Stade";
    });
    ASSERT_NE(TexteUtile(c->lireMatch(5, 1).EquipeA), "4° du Groupe 4");

    // Cancel changes nothing.
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Annuler);
    declencher(e, "Bt_0");
    // Button 0 opens the panel holding the reset button.
    ASSERT_TRUE(e.CadPH->isVisible());
    declencher(e, "Bt_17");
    const DialogueAffiche q = premierMessage();
    EXPECT_EQ(q.texte, "Toutes les phases finales vont être réinitialisées." + CRLF + CRLF
                           + "Ctrl + A permet ensuite de très rapidement inscrire les équipes si la phase "
                             "préliminaire a déjà été jouée.");
    EXPECT_EQ(q.boutons, Boutons::OkAnnuler);
    EXPECT_EQ(q.boutonParDefaut, 1);
    EXPECT_EQ(q.icone, Icone::Question);
    // Cancel left the extra phase file in place.
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe09")));

    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    declencher(e, "Bt_17");
    // After OK, Groupe09 is removed while Groupe31 is kept.
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe09")));
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe31")));
    QVector<int> numeros;
    for (int r = 1; r <= 8; ++r)
        numeros << c->lireMatch(6, r).NumeroMatch();
    // Match numbers are rebuilt from the last record down: 15, 13, … 1.
    EXPECT_EQ(numeros, (QVector<int>{15, 13, 11, 9, 7, 5, 3, 1}));
    EXPECT_EQ(c->nombreMatchs(6), 8);
    const FicheMatch m2 = c->lireMatch(6, 2);
    // The team goes back to its label, while the field set above is kept.
    EXPECT_EQ(TexteUtile(m2.EquipeA), TexteUtile(m2.OrigineA));
    EXPECT_EQ(TexteUtile(m2.Terrain), "Stade");
    // The first phase gets its labels back; its scores stay.
    FicheMatch m1 = c->lireMatch(5, 1);
    EXPECT_EQ(TexteUtile(m1.EquipeA), "4° du Groupe 4");
    // In this mode the reset restores labels but leaves the scores.
    EXPECT_EQ(TexteUtile(m1.ScoreFinalA), "3");
    EXPECT_EQ(m1.NumeroMatch(), 1);
    EXPECT_EQ(e.Lb->text(), "Essai   (Finale n° 1)");
    // The grid is reloaded, so the shown phase displays its label again.
    EXPECT_EQ(e.G1->texte(3, 1), "4° du Groupe 4");
}

TEST_F(EcranJx, LaReinitialisationDUneCompetitionVerrouilleePasseParLaGarde)
{
    creer(1, 2, 4);
    c->ecrire("Groupe07", c->lire("Groupe04"));
    PoserVerrou(CheminCompetition);
    c->rouvrir();
    jx& e = ouvrir();
    DialoguesDuTest().viderJournal();
    // The first answer confirms the reset, and the second refuses the lock guard, so the extra
    // phase file survives with two messages shown.
    DialoguesDuTest().prevoirReponses({Reponse::Ok, Reponse::Non});
    e.Bt_Click(17);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2);
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe07")));
    DialoguesDuTest().prevoirReponses({Reponse::Ok, Reponse::Oui});
    // Confirming both lets the reset go ahead and remove Groupe07.
    e.Bt_Click(17);
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe07")));
}

TEST_F(EcranJx, UnAgencementIncompletArreteSaPhaseSeulement)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    c->match(3, 1, [](FicheMatch& f) { f.EquipeA = "Ancien"; });
    c->match(4, 1, [](FicheMatch& f) { f.EquipeA = "Ancien"; });
    // Blanks entry 2 of layout record 3, then writes the record back.
    Fichiers::Lire(NumeroFichier::Agencement, 3, TamponAgencement);
    TamponAgencement.Case(2) = QString();
    Fichiers::Ecrire(NumeroFichier::Agencement, 3, TamponAgencement);
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    // The confirmation comes first and the layout error second, which is why the error is read at
    // index 1.
    e.Bt_Click(17);
    const QVector<DialogueAffiche> m = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1].texte, CRLF + "Votre fichier des paramètres n'est pas totalement saisi." + CRLF + CRLF
                              + "Allez dans le menu: \"Mise à Jour\"-\"Paramètres du tournoi\" pour le servir."
                              + CRLF);
    EXPECT_EQ(m[1].icone, Icone::Critique);
    EXPECT_EQ(m[1].titre, "Phases Finales");
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 1).EquipeA), "4° du Groupe 2");
    // Only the phase with the broken layout is stopped: phase 3 still gets its label back, while
    // phase 4 keeps its old team.
    EXPECT_EQ(TexteUtile(c->lireMatch(4, 1).EquipeA), "Ancien");
    EXPECT_EQ(TexteUtile(TamponAgencement.Case(1)), "Points");   // the criteria back in their buffer

    // A label without a match number.
    TamponAgencement.Case(2) = "V - 0";
    Fichiers::Ecrire(NumeroFichier::Agencement, 3, TamponAgencement);
    // Reloads layout record 1 into the buffer, as the reset itself leaves it, before running the
    // reset again.
    Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement);
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    e.Bt_Click(17);
    const QVector<DialogueAffiche> n = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_EQ(n.size(), 2);
    EXPECT_TRUE(n[1].texte.startsWith("Erreur décelée !!   Impossible de créer la phase finale n° 2. (Numéro de "
                                      "match erroné)"
                                      + CRLF + CRLF + CRLF + "Allez dans le menu"));
    // This error is shown without an icon, and phase 4 is again left alone.
    EXPECT_EQ(n[1].icone, Icone::Aucune);
    EXPECT_EQ(TexteUtile(c->lireMatch(4, 1).EquipeA), "Ancien");
}

TEST_F(EcranJx, LaReinitialisationDesNiveauxReprendLeurNumerotation)
{
    creer(3, 4, 4);
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::DemiFinaleNiveau, 1);
        p.fixerEntier(Parametres::DemiFinaleNiveau + 1, 1);
    });
    // Gives record 9 of level 1 a score, match number 0 and a time, to see what the level reset
    // clears and what it keeps.
    Score(*c, 5, 9, "3", "2");
    c->match(5, 9, [](FicheMatch& f) {
        f.NumeroMatch() = 0;
        f.Horaire = "18:00";
    });
    jx& e = ouvrir();
    montrer("Niveau n° 1");
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    e.Bt_Click(17);
    QVector<int> n1, n2;
    for (int r = 9; r <= 12; ++r) {
        n1 << c->lireMatch(5, r).NumeroMatch();
        n2 << c->lireMatch(6, r).NumeroMatch();
    }
    // Each level restarts its numbering: level 1 goes 7, 5, 3, 1 and level 2 15, 13, 11, 9 over
    // records 9 to 12.
    EXPECT_EQ(n1, (QVector<int>{7, 5, 3, 1}));
    EXPECT_EQ(n2, (QVector<int>{15, 13, 11, 9}));
    FicheMatch m = c->lireMatch(5, 9);
    // Unlike the mode 1 reset, the level reset clears the score, while the time is kept.
    EXPECT_EQ(TexteUtile(m.ScoreFinalA), "");
    EXPECT_EQ(TexteUtile(m.Horaire), "18:00");
    EXPECT_EQ(TexteUtile(m.EquipeA), TexteUtile(m.OrigineA));
    const Parametres p = c->parametresSurDisque();
    // Integer parameters 35 to 39 read 0 on disk after the reset.
    for (int s = 35; s <= 39; ++s)
        EXPECT_EQ(p.entier(s), 0) << s;
    EXPECT_EQ(e.Lb->text(), "Essai   (Niveau n° 1)");
}

TEST_F(EcranJx, LaReinitialisationGardeAutantDeNiveauxQueLaCompetitionEnCompte)
{
    // Three groups of five: two levels, phases 4 and 5; phase 6 goes.
    creer(3, 3, 5);
    // A phase 6 copied from phase 5 goes beyond the two levels, so the reset removes it.
    c->ecrire("Groupe06", c->lire("Groupe05"));
    jx& e = ouvrir();
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    e.Bt_Click(17);
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe04")));
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe05")));
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe06")));
    EXPECT_EQ(entrees().mid(3), (QStringList{"Niveau n° 1", "Niveau n° 2"}));
}

TEST_F(EcranJx, UnPremierNiveauIncompletNeCreeAucunNiveau)
{
    creer(3, 4, 4);
    for (const char* f : {"Groupe05", "Groupe06"})
        QFile::remove(c->fichier(f));
    jx& e = ouvrir();
    Fichiers::Lire(NumeroFichier::Agencement, 7, TamponAgencement);
    // Blanks entry 12 of layout record 7, so the first level cannot be built.
    TamponAgencement.Case(12) = QString();
    Fichiers::Ecrire(NumeroFichier::Agencement, 7, TamponAgencement);
    Fichiers::Lire(NumeroFichier::Agencement, 1, TamponAgencement);
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    e.Bt_Click(17);
    const QVector<DialogueAffiche> m = DialoguesDuTest().journal(GenreDialogue::Message);
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].texte.contains("Votre fichier des paramètres n'est pas totalement saisi."));
    // Here the incomplete layout gives an exclamation icon, and no level file is created.
    EXPECT_EQ(m[1].icone, Icone::Exclamation);
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe05")));
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe06")));
    // Only the four group entries remain in the list.
    EXPECT_EQ(entrees().size(), 4);
}

TEST_F(EcranJx, LeTournoiPredefiniReinitialiseSaPhaseFinale)
{
    creer(5, 2, 4);
    c->match(3, 1, [](FicheMatch& f) { f.EquipeA = "Quelqu'un"; });
    jx& e = ouvrir();
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    e.Bt_Click(17);
    // The predefined mode asks with its own sentence and restores its first label "1er des 1er".
    EXPECT_EQ(premierMessage().texte, "Vous allez réinitialiser la phase finale de ce tournoi. ");
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 1).EquipeA), "1er des 1er");
}

// ---- Deleting and exchanging phases ---------------------------------------------------------------

namespace {

QPoint centreEntree(QListWidget* lm, int i)
{
    // The centre of item i in viewport coordinates, the position that QTest mouse clicks on the
    // list's viewport need.
    return lm->visualItemRect(lm->item(i)).center();
}

} // namespace

TEST_F(EcranJx, SeuleLaDernierePhaseFinaleSeSupprime)
{
    creer(1, 2, 4);
    jx& e = ouvrir();
    DialoguesDuTest().viderJournal();
    montrer("Groupe 02");
    e.lm->setFocus();
    QTest::keyClick(e.lm, Qt::Key_Delete);
    // Deletion is refused for any group.
    EXPECT_EQ(premierMessage().texte, "Vous ne pouvez pas supprimer des groupes mais uniquement les phases finales.");
    EXPECT_EQ(premierMessage().icone, Icone::Critique);

    montrer("Finale n° 1");
    DialoguesDuTest().viderJournal();
    QTest::keyClick(e.lm, Qt::Key_Delete);
    // Only the last final phase can be deleted.
    EXPECT_EQ(premierMessage().texte,
              "Il faut commencer par supprimer la dernière phase finale  (Finale n° 2)" + CRLF + CRLF
                  + "Eventuellement, (pour les coupes) affichez le match pour la 3ème place et supprimez le avant de "
                    "supprimer la 1/2 finale)");

    // A right click acts on the entry selected, wherever it is made.
    montrer("Finale n° 2");
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Annuler);
    // The right click lands on row 0, yet the confirmation names Finale n° 2 and the selection
    // stays on row 3: the current entry is the one acted on.
    QTest::mouseClick(e.lm->viewport(), Qt::RightButton, Qt::NoModifier, centreEntree(e.lm, 0));
    EXPECT_EQ(premierMessage().texte, "Veuillez confirmer la suppression de Finale n° 2    ");
    EXPECT_EQ(premierMessage().boutons, Boutons::OkAnnuler);
    EXPECT_EQ(premierMessage().boutonParDefaut, 1);
    EXPECT_EQ(e.lm->currentRow(), 3);
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe04")));

    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    QTest::keyClick(e.lm, Qt::Key_Delete);
    // Confirming removes the phase file, shortens the list and moves the selection and the current
    // phase back to Finale n° 1.
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe04")));
    EXPECT_EQ(entrees(), (QStringList{"Groupe 01", "Groupe 02", "Finale n° 1"}));
    EXPECT_EQ(e.lm->currentRow(), 2);
    EXPECT_EQ(e.Lb->text(), "Essai   (Finale n° 1)");
    EXPECT_EQ(GroupeCourant, 3);
}

TEST_F(EcranJx, UneCompetitionVerrouilleeNeSupprimeRien)
{
    creer(1, 2, 4);
    PoserVerrou(CheminCompetition);
    c->rouvrir();
    jx& e = ouvrir();
    montrer("Finale n° 2");
    DialoguesDuTest().viderJournal();
    // On a locked competition the delete path stops with its own message and help context 200, and
    // the file stays.
    e.lm_KeyDown(46, 0);
    EXPECT_EQ(premierMessage().texte,
              CRLF + "Impossible de supprimer une phase finale car cette compétition est verrouillée." + CRLF + CRLF);
    EXPECT_EQ(premierMessage().contexteAide, 200);
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe04")));
}

TEST_F(EcranJx, LaFinaleDUneCoupeSansTroisiemePlaceSeSupprimeParSonNumero)
{
    creer(4, 2, 4);
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::MatchTroisiemePlace, 0); });
    jx& e = ouvrir();
    ASSERT_EQ(entrees().mid(2), (QStringList{"1/2 finale", "Finale"}));
    montrer("Finale");
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    e.lm_KeyDown(46, 0);
    // Without a third-place match the final, Groupe05, is deleted while Groupe04 remains on disk.
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe05")));
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe04")));
    EXPECT_EQ(e.Lb->text(), "Essai   (1/2 finale)");

    // The semi-finals come after the third-place match.
    montrer("1/2 finale");
    DialoguesDuTest().viderJournal();
    // Deleting the semi-finals is still refused, and their file is kept.
    e.lm_KeyDown(46, 0);
    EXPECT_TRUE(premierMessage().texte.startsWith("Il faut commencer par supprimer la dernière phase finale  (1/2 "
                                                  "finale)"));
    EXPECT_TRUE(QFileInfo::exists(c->fichier("Groupe03")));
}

TEST_F(EcranJx, LaDernierePhaseLibreEmporteSonEnregistrement)
{
    DescriptionEssai d;
    d.mode = 7;
    d.groupes = 2;
    d.equipes = 4;
    for (const char* nom : {"Demi-finales", "Petite finale", "Grande finale"})
        d.libres.append({QString::fromUtf8(nom), {FicheMatch{}}});
    creer(d);
    const QByteArray avant = c->lire("DiversP");
    // The free-phase file holds 116 bytes for each of the three named phases.
    ASSERT_EQ(avant.size(), 3 * 116);
    jx& e = ouvrir();
    // The free-phase screen is not installed here: its button stays off;
    // the menu's update of the free phases needs no screen.
    EXPECT_FALSE(e.Bt[0]->isEnabled());
    EXPECT_TRUE(e.m1[10]->isEnabled());
    montrer("Grande finale");
    DialoguesDuTest().prevoirReponse(Reponse::Ok);
    e.lm_KeyDown(46, 0);
    EXPECT_FALSE(QFileInfo::exists(c->fichier("Groupe05")));
    // Deleting the last free phase drops its record: the first 232 bytes, two records, stay.
    EXPECT_EQ(c->lire("DiversP"), avant.left(232));
    // The scratch file used while rewriting is gone, and the free-phase file is open again.
    EXPECT_FALSE(QFileInfo::exists(c->fichier("TMPDiversP")));
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::DiversP));
    EXPECT_EQ(entrees().mid(2), (QStringList{"Demi-finales", "Petite finale"}));

    // The reset is not offered, and does nothing in this mode.
    const QByteArray phase4 = c->lire("Groupe04");
    DialoguesDuTest().viderJournal();
    // Button 17 shows nothing in this mode, and phase 4 is unchanged.
    e.Bt_Click(17);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(c->lire("Groupe04"), phase4);
}

TEST_F(EcranJx, DeuxNiveauxSEchangentParCtrlClic)
{
    creer(3, 2, 6);
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::DemiFinaleNiveau, 0);
        p.fixerEntier(Parametres::DemiFinaleNiveau + 2, 1);
    });
    jx& e = ouvrir();
    ASSERT_EQ(entrees().mid(2), (QStringList{"Niveau n° 1", "Niveau n° 2", "Niveau n° 3"}));
    // Kept to check that refusals change nothing and that a swap exchanges the two files.
    const QByteArray n1 = c->lire("Groupe03"), n3 = c->lire("Groupe05");

    // A Ctrl + click on a group.
    DialoguesDuTest().viderJournal();
    // A Ctrl + click on a group still selects it but refuses to reorder.
    QTest::mouseClick(e.lm->viewport(), Qt::LeftButton, Qt::ControlModifier, centreEntree(e.lm, 1));
    EXPECT_EQ(e.lm->currentRow(), 1);
    EXPECT_EQ(premierMessage().texte,
              "Vous ne pouvez pas modifier l'ordre des groupes mais uniquement des phases finales.");
    EXPECT_EQ(premierMessage().contexteAide, 83);

    // The same rank, nothing, a letter, a negative rank, a level without file.
    struct Refus
    {
        QString saisie;
        QString debut;
    };
    const QVector<Refus> refus = {
        {"1", "Vous avez tapé le même numéro que la phase finale sélectionnée ( 1)"},
        {"x", "Vous ne pouvez pas taper un chiffre nul ou inférieur à zéro."},
        {"-2", "Vous ne pouvez pas taper un chiffre nul ou inférieur à zéro."},
        {"4", "Vous ne pouvez pas créer ici une nouvelle phase finale mais seulement intervertir 2 phases finales"},
    };
    for (const Refus& r : refus) {
        SCOPED_TRACE(r.saisie.toStdString());
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirSaisie(r.saisie);
        // Each Ctrl + click on Niveau n° 1 asks for the new rank, then refuses the answer with the
        // message whose start is listed above.
        QTest::mouseClick(e.lm->viewport(), Qt::LeftButton, Qt::ControlModifier, centreEntree(e.lm, 2));
        const QVector<DialogueAffiche> s = DialoguesDuTest().journal(GenreDialogue::Saisie);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].texte, "Modifier l'ordre du niveau n°  1" + CRLF + CRLF + "Tapez le nouveau rang de ce niveau."
                                  + CRLF + CRLF + "Veuillez lire l'aide fournie svp.");
        EXPECT_EQ(s[0].contexteAide, 83);
        EXPECT_TRUE(premierMessage().texte.startsWith(r.debut)) << premierMessage().texte.toStdString();
        // A refused rank leaves the level file untouched.
        EXPECT_EQ(c->lire("Groupe03"), n1);
    }
    DialoguesDuTest().viderJournal();
    // Cancelling the rank prompt shows no message.
    DialoguesDuTest().prevoirAnnulationSaisie();
    e.lm_MouseUp(1, 2);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);

    DialoguesDuTest().prevoirSaisie("3");
    // Rank 3 swaps levels 1 and 3: their files trade contents, and so do their semi-final flags in
    // the parameters.
    e.lm_MouseUp(2, 2);
    EXPECT_EQ(c->lire("Groupe03"), n3);
    EXPECT_EQ(c->lire("Groupe05"), n1);
    // The scratch file used for the swap is removed afterwards.
    EXPECT_FALSE(QFileInfo::exists(c->fichier("TMPO")));
    const Parametres p = c->parametresSurDisque();
    EXPECT_EQ(p.entier(Parametres::DemiFinaleNiveau), 1);
    EXPECT_EQ(p.entier(Parametres::DemiFinaleNiveau + 2), 0);
    EXPECT_EQ(e.lm->currentRow(), 2);
    EXPECT_EQ(e.Lb->text(), "Essai   (Niveau n° 1)");
    EXPECT_TRUE(e.Op[1]->isChecked());
}

TEST_F(EcranJx, UnEchangeQuiEchoueRemetToutEnPlace)
{
    creer(3, 2, 4);
    c->parametres([](Parametres& p) {
        p.fixerEntier(Parametres::DemiFinaleNiveau, 0);
        p.fixerEntier(Parametres::DemiFinaleNiveau + 1, 1);
    });
    // A folder in the way of the scratch name.
    QDir().mkpath(c->fichier("TMPO") + "/dedans");
    jx& e = ouvrir();
    montrer("Niveau n° 1");
    const QByteArray n1 = c->lire("Groupe03"), n2 = c->lire("Groupe04");
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirSaisie("2");
    e.lm_MouseUp(1, 2);
    EXPECT_EQ(premierMessage().texte, "La permutation n'a pas pu s'effectuer. " + CRLF + CRLF + "Veuillez vérifier svp");
    // After the failed swap both level files and both flags are back as they were.
    EXPECT_EQ(c->lire("Groupe03"), n1);
    EXPECT_EQ(c->lire("Groupe04"), n2);
    const Parametres p = c->parametresSurDisque();
    EXPECT_EQ(p.entier(Parametres::DemiFinaleNiveau), 0);
    EXPECT_EQ(p.entier(Parametres::DemiFinaleNiveau + 1), 1);
}

TEST_F(EcranJx, LeTournoiPredefiniPlaceSesEquipesDansLaGrilleSeulement)
{
    creer(5, 4, 4);
    JouerGroupes(*c, 4);
    Score(*c, 5, 1, "1", "0");
    const QByteArray avant = c->lire("Groupe05");
    jx& e = ouvrir();
    montrer("Phase finale");
    // The update saves the grid as shown first, then fills the grid alone.
    QStringList montre;
    for (int r = 1; r <= g().nombreLignes(); ++r)
        montre << g().texte(3, r) + QStringLiteral(" / ") + g().texte(8, r);
    CtrlA(e);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();
    // The standings by place: the four group winners, then the seconds...
    EXPECT_EQ(g().texte(3, 1), Equipe(1, 1));
    EXPECT_EQ(g().texte(8, 1), Equipe(2, 1));
    EXPECT_EQ(g().texte(3, 2), Equipe(3, 1));
    EXPECT_EQ(g().texte(8, 2), Equipe(4, 1));
    EXPECT_EQ(g().texte(3, 8), Equipe(1, 2));   // 5 et 6
    EXPECT_EQ(g().texte(8, 8), Equipe(2, 2));
    EXPECT_EQ(g().texte(3, 3), Equipe(3, 4));   // 15 et 16
    EXPECT_EQ(g().texte(8, 3), Equipe(4, 4));
    // Semi-final 1 already won: the final and the third-place match.
    EXPECT_EQ(g().texte(3, 10), Equipe(1, 1));
    EXPECT_EQ(g().texte(3, 9), Equipe(2, 1));
    EXPECT_EQ(g().texte(8, 10), "Vainqueur 2ème 1/2 finale");
    EXPECT_EQ(g().tag(3, 1), "1er des 1er");
    // The teams exist only in the grid, which is marked as changed.
    EXPECT_TRUE(e.GrilleModifiee);
    // The file holds the grid saved before filling, and its first eight records keep their earlier
    // teams, so the fill wrote nothing to disk.
    EXPECT_EQ(Equipes(c->lire("Groupe05")).mid(0, montre.size()), montre);
    EXPECT_EQ(Equipes(c->lire("Groupe05")).mid(0, 8), Equipes(avant).mid(0, 8));
}

TEST_F(EcranJx, LePanneauDesPhasesFinalesSuitLeMode)
{
    creer(5, 2, 4);
    jx& e = ouvrir();
    montrer("Phase finale");
    declencher(e, "Bt_0");
    EXPECT_TRUE(e.CadPH->isVisible());
    // In mode 5, buttons 20 and 22 are not allowed, while 14 and 17 are enabled.
    EXPECT_FALSE(jx::autorise(e.Bt[20]));
    EXPECT_FALSE(jx::autorise(e.Bt[22]));
    EXPECT_TRUE(e.Bt[14]->isEnabled());
    EXPECT_TRUE(e.Bt[17]->isEnabled());
    // Button 0 toggles the panel, so a second press hides it.
    declencher(e, "Bt_0");
    EXPECT_FALSE(e.CadPH->isVisible());

    creer(1, 2, 4);
    jx& f = ouvrir();
    montrer("Finale n° 2");
    declencher(f, "Bt_0");
    // In mode 1 with a final phase shown, buttons 20 and 22 are allowed.
    EXPECT_TRUE(jx::autorise(f.Bt[20]));
    EXPECT_TRUE(jx::autorise(f.Bt[22]));
    montrer("Groupe 01");
    // With a group shown the update button turns off, while the reset stays enabled.
    EXPECT_FALSE(f.Bt[14]->isEnabled());
    EXPECT_TRUE(f.Bt[17]->isEnabled());
}
