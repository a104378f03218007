// Creating a competition without its panels: the size and name checks, the
// folder, the files of each group, the abandon, and the files written after
// the last group in each mode.

#include "EssaisCreation.h"

#include "core/Competition.h"
#include "core/Fichiers.h"
#include "engine/ChampAuto.h"
#include "home/Creation.h"
#include "support/DialoguesScriptes.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Fixed names for the first two groups whenever groups have four teams; the group-file and phase
// tests compare team order and labels against these lists.
const QStringList Groupe1 = {"Alpha", "Beta", "Mu", "Zeta"};
const QStringList Groupe2 = {"Delta", "Epsilon", "Gamma", "Omega"};

// A whole creation through the procedures: folder, groups, end.
CompetitionEnCreation creer(const DossierCreation& d, int mode, int G, int T, bool allerRetour = false,
                            const QString& nom = QStringLiteral("Essai"))
{
    CompetitionEnCreation c;
    c.nom = nom;
    // The folder is named after the competition with "~KVX" appended; an empty path comes back
    // when the folder is refused.
    c.chemin = CreerDossierCompetition(d.chemin(), nom + QStringLiteral("~KVX"));
    c.mode = mode;
    c.G = G;
    c.T = T;
    c.allerRetour = allerRetour;
    // EcrireGroupe adds the teams it writes to this running total across groups, so after G groups
    // it must reach G x T, e.g. 2 x 4 = 8.
    int compteur = 0;
    for (int g = 1; g <= G; ++g) {
        QStringList noms;
        for (int t = 1; t <= T; ++t)
            noms << QStringLiteral("E%1-%2").arg(g).arg(t);
        // With four teams, groups 1 and 2 take the fixed lists so the labels of later phases can
        // be checked by name.
        if (T == 4 && g <= 2)
            noms = g == 1 ? Groupe1 : Groupe2;
        EcrireGroupe(c, g, noms, compteur);
    }
    EXPECT_EQ(compteur, G * T);
    // Only after every group is written does this step produce Points.XKV, the parameters, the
    // agencement and the phase files tested below.
    EcrireFinCreation(c);
    return c;
}

qint16 mot(const QByteArray& o, int position)
{
    // Reads a signed 16-bit little-endian value at a byte offset; field i of Points.XKV is read at
    // offset 2 x i.
    return qFromLittleEndian<qint16>(o.constData() + position);
}

} // namespace

// ---- Sizes ----------------------------------------------------------------------------

TEST(CreationTailles, ValeurDesCases)
{
    EXPECT_EQ(ValeurTaille("4"), 4);
    // Leading blanks and trailing text are ignored, so " 6 équipes" gives 6.
    EXPECT_EQ(ValeurTaille(" 6 équipes"), 6);
    // 2.5 gives 2 and 3.5 gives 4: halves go to the even neighbour.
    EXPECT_EQ(ValeurTaille("2.5"), 2);
    EXPECT_EQ(ValeurTaille("3.5"), 4);
    // Text with no leading number gives 0, which later calls treat as an empty box.
    EXPECT_EQ(ValeurTaille("abc"), 0);
    // A number too large is clamped to 32768 instead of overflowing.
    EXPECT_EQ(ValeurTaille("99999999"), 32768);
}

TEST(CreationTailles, PlusDe150EquipesRefuse)
{
    DossierCreation d;
    QString g = "7", t = "22";
    // 7 x 22 = 154, above 150, so MessageAlerte returns true (abandon) and rewrites both boxes.
    EXPECT_TRUE(MessageAlerte(1, g, t));
    // Both boxes go back to 4 groups of 6 teams.
    EXPECT_EQ(g, "4");
    EXPECT_EQ(t, "6");
    const DialogueAffiche& b = DialoguesDuTest().dernier();
    EXPECT_EQ(b.texte, CRLF + "7 x 22 = 154 ce qui est supérieur aux 150 équipes au maximum autorisées." + CRLF + CRLF
                           + "Veuillez modifier svp");
    EXPECT_EQ(b.icone, Icone::Critique);
    EXPECT_EQ(b.boutons, Boutons::Ok);
    EXPECT_EQ(b.titre, TitreProgramme);

    // Two numbers beyond 16 bits count as above 150.
    g = "70000";
    t = "70000";
    EXPECT_TRUE(MessageAlerte(1, g, t));
    // Only the teams box is checked here: it returns to 6 as in the first case.
    EXPECT_EQ(t, "6");
}

TEST(CreationTailles, ReglesParMode)
{
    struct Cas
    {
        int mode;
        QString g, t;
        // Answers queued for the questions the call asks, used in order; an empty list means no
        // question is expected.
        QVector<Reponse> reponses;
        bool abandon;
        // The teams value MessageAlerte leaves in its box, e.g. 25 becomes 24 in mode 1, 12
        // becomes 10 in mode 3, and 9 becomes 8 after No in mode 3.
        QString tApres;
        QString debutMessage;   // empty: no box
        // Help context the box must carry; 0 where no question is asked.
        int aide;
    };
    // In mode 3 with 9 teams, No lowers the box to 8 and abandons while Yes keeps 9 and goes on;
    // in modes 4 and 6 the answer only decides the abandon and the teams box stays as typed.
    const QVector<Cas> cas = {
        {1, "2", "25", {}, true, "24", "Vous ne pouvez pas dépasser le nombre de 24 équipes par groupe.", 0},
        {3, "4", "12", {}, true, "10", "Le mode \"Par niveaux\" ne permet que 10 équipes par groupe.", 0},
        {3, "4", "9", {Reponse::Non}, true, "8", CRLF + "Le mode \"Par niveaux\" implique normalement", 80},
        {3, "4", "9", {Reponse::Oui}, false, "9", CRLF + "Le mode \"Par niveaux\" implique normalement", 80},
        {4, "8", "4", {}, false, "4", "", 0},
        {4, "8", "5", {Reponse::Non}, true, "5", "Il vaut mieux des groupes de 4 équipes pour les coupes", 55},
        {6, "6", "4", {Reponse::Non}, true, "4", "Pour les coupes du type \"Coupe du monde\", votre nombre", 55},
        {6, "6", "4", {Reponse::Oui}, false, "4", "Pour les coupes du type \"Coupe du monde\", votre nombre", 55},
        {1, "4", "6", {}, false, "6", "", 0},
    };
    for (const Cas& c : cas) {
        DialoguesScriptes& d = DialoguesDuTest();
        d.viderJournal();
        // Queued before the call because the questions are answered while MessageAlerte runs.
        for (Reponse r : c.reponses)
            d.prevoirReponse(r);
        QString g = c.g, t = c.t;
        SCOPED_TRACE(QStringLiteral("mode %1, %2 x %3").arg(c.mode).arg(c.g, c.t).toStdString());
        EXPECT_EQ(MessageAlerte(c.mode, g, t), c.abandon);
        EXPECT_EQ(t, c.tApres);
        // No case here changes the groups box.
        EXPECT_EQ(g, c.g);
        if (c.debutMessage.isEmpty()) {
            EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
        } else {
            ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
            EXPECT_TRUE(d.dernier().texte.startsWith(c.debutMessage)) << d.dernier().texte.toStdString();
            EXPECT_EQ(d.dernier().contexteAide, c.aide);
            // Every case with a help context is a Yes/No question with button 1 as default and a
            // question icon.
            if (c.aide) {
                EXPECT_EQ(d.dernier().boutons, Boutons::OuiNon);
                EXPECT_EQ(d.dernier().boutonParDefaut, 1);
                EXPECT_EQ(d.dernier().icone, Icone::Question);
            }
        }
    }
}

// ---- "Continuer" ------------------------------------------------------------------------

TEST(CreationContinuer, AvertissementsDesNombresImpairs)
{
    DossierCreation dossier;
    DialoguesScriptes& d = DialoguesDuTest();

    // 3 x 5: the odd warning only.
    QString g = "3", t = "5";
    // 3 x 5 = 15 is odd, so one warning is asked and answered Yes.
    d.prevoirReponse(Reponse::Oui);
    ControleCreation r = ControlerCreation(1, "Coupe", g, t, dossier.chemin());
    EXPECT_TRUE(r.accepte);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte, "Le nombre de groupes (3) multiplié par le nombre d'équipes par groupe (5) est un "
                                 "nombre impair. (15)" + CRLF + CRLF
                                     + "Lors des phases finales, une équipe n'aura donc pas d'adversaire et des "
                                       "problèmes surviendont." + CRLF + CRLF + "Continuer quand même ?");
    EXPECT_EQ(d.dernier().titre, "Tournois");
    EXPECT_EQ(d.dernier().contexteAide, 8);
    EXPECT_EQ(d.dernier().icone, Icone::Exclamation);
    // The warning comes with one beep.
    EXPECT_EQ(d.bips(), 1);

    // 3 x 6: the warning on N / 2, then the one on the parity of the groups.
    d.viderJournal();
    g = "3";
    t = "6";
    d.prevoirReponses({Reponse::Oui, Reponse::Oui});
    // 3 x 6 = 18, and 18 / 2 = 9 is odd, so the warning on the halves comes first, then the one
    // preferring an even number of groups; both are answered Yes.
    r = ControlerCreation(1, "Coupe", g, t, dossier.chemin());
    EXPECT_TRUE(r.accepte);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 2);
    EXPECT_EQ(d.journal()[0].texte,
              "Le nombre de matchs lors des phases finales : 3 groupes x 6 équipes  soit 18  divisé par 2 sera un "
              "nombre impair. (9)" + CRLF + CRLF
                  + "Bien que le tournoi puisse tout de même se dérouler, les  phases finales ne seront pas "
                    "rigoureusement conformes. (Voir aide fournie)" + CRLF + CRLF + "Continuer quand même ?");
    EXPECT_TRUE(d.journal()[1].texte.startsWith("Il vaut mieux un chiffre pair pour les groupes plutôt que pour les "
                                                "équipes. (Voir aide)"));

    // No in the second warning: G odd, so the groups box.
    d.viderJournal();
    d.prevoirReponse(Reponse::Non);
    // The refusal sends the focus to the groups box because G = 3 is odd, and vider false keeps
    // the numbers typed.
    r = ControlerCreation(1, "Coupe", g, t, dossier.chemin());
    EXPECT_FALSE(r.accepte);
    EXPECT_EQ(r.focus, ChampCreation::Groupes);
    EXPECT_FALSE(r.vider);

    // 2 x 5: No gives the teams box (G even).
    d.viderJournal();
    g = "2";
    t = "5";
    d.prevoirReponse(Reponse::Non);
    // 2 x 5 = 10 gives one warning; with G even the refusal points at the teams box instead.
    r = ControlerCreation(1, "Coupe", g, t, dossier.chemin());
    EXPECT_EQ(r.focus, ChampCreation::Equipes);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 1);

    // 4 x 6: nothing to say.
    d.viderJournal();
    g = "4";
    t = "6";
    // 4 x 6 = 24, and 12 is even with G even: no warning, the numbers come back parsed in r.G and
    // r.T, and NbGroupes takes 4.
    r = ControlerCreation(1, "Coupe", g, t, dossier.chemin());
    EXPECT_TRUE(r.accepte);
    EXPECT_EQ(r.G, 4);
    EXPECT_EQ(r.T, 6);
    EXPECT_EQ(NbGroupes, 4);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
}

TEST(CreationContinuer, RefusDuNomEtDesNombres)
{
    DossierCreation dossier;
    // An existing folder in lower case, so the name check below must ignore case, accented letters
    // included, after dropping trailing blanks.
    QDir(dossier.chemin()).mkdir("coupe d'été~kvx");
    struct Cas
    {
        QString nom, g, t;
        QString message;
        ChampCreation focus;
        bool vider;
        int bips;
    };
    // "Coupe (A)" is refused by a character check whose text is not compared: the name stays in
    // its box with one beep. The 2-teams case also keeps its box and beeps, unlike the empty-box
    // cases, which clear it silently.
    const QVector<Cas> cas = {
        {"   ", "4", "6", "Tapez le nom du tournoi svp.", ChampCreation::Nom, true, 0},
        {"Coupe (A)", "4", "6", "", ChampCreation::Nom, false, 1},
        {"Coupe d'Été ", "4", "6", "Il existe déjà un tournoi de ce nom.", ChampCreation::Nom, true, 0},
        {"Coupe", "0", "6", "Tapez le nombre de groupes svp.", ChampCreation::Groupes, true, 0},
        {"Coupe", "", "6", "Tapez le nombre de groupes svp.", ChampCreation::Groupes, true, 0},
        {"Coupe", "4", "x", "Tapez le nombre de d'équipes par groupe svp.", ChampCreation::Equipes, true, 0},
        {"Coupe", "4", "2", "Au moins 3 équipes par groupe svp.", ChampCreation::Equipes, false, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom.toStdString() + " " + c.g.toStdString() + " x " + c.t.toStdString());
        DialoguesScriptes& d = DialoguesDuTest();
        d.viderJournal();
        QString g = c.g, t = c.t;
        const ControleCreation r = ControlerCreation(1, c.nom, g, t, dossier.chemin());
        EXPECT_FALSE(r.accepte);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(r.vider, c.vider);
        EXPECT_EQ(d.bips(), c.bips);
        // Every refusal shows exactly one box; its text, title and icon are compared only where
        // the case gives a message.
        ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(d.dernier().texte, c.message);
            EXPECT_EQ(d.dernier().titre, "Création");
            EXPECT_EQ(d.dernier().icone, Icone::Critique);
        }
    }
    // A name keeps its leading text but loses its trailing blanks.
    QString g = "4", t = "6";
    // Trailing blanks are removed, and the inner double blank before 2007 is not at issue: "Coupe
    // 2007  " becomes "Coupe 2007".
    EXPECT_EQ(ControlerCreation(1, "Coupe 2007  ", g, t, dossier.chemin()).nom, "Coupe 2007");
}

// ---- The folder -------------------------------------------------------------------------

TEST(CreationDossier, JamaisDansUnDossierExistant)
{
    DossierCreation d;
    // The full path of the new folder comes back, created and empty.
    const QString chemin = CreerDossierCompetition(d.chemin(), "Coupe~KVX");
    EXPECT_EQ(chemin, d.competition("Coupe"));
    EXPECT_TRUE(QFileInfo(chemin).isDir());
    EXPECT_TRUE(QDir(chemin).isEmpty());

    // The same name again, in another case: refused, nothing made.
    DialoguesDuTest().viderJournal();
    // The same name in capitals counts as existing: an empty path comes back and no second folder
    // appears.
    EXPECT_EQ(CreerDossierCompetition(d.chemin(), "COUPE~KVX"), "");
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Il existe déjà un tournoi de ce nom.");
    EXPECT_EQ(QDir(d.chemin()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Coupe~KVX"}));

    // A folder of competitions that is gone: a message, no folder.
    DialoguesDuTest().viderJournal();
    // A missing parent is not created: the call shows a message and returns an empty path.
    EXPECT_EQ(CreerDossierCompetition(d.chemin() + "/absent", "Autre~KVX"), "");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.contains("n'a pas pu être créé"));
    EXPECT_FALSE(QFileInfo::exists(d.chemin() + "/absent"));
}

// ---- Team names ---------------------------------------------------------------------------

TEST(CreationNoms, DoublonsDansToute_LaCreation)
{
    DossierCreation dossier;
    DialoguesScriptes& d = DialoguesDuTest();
    QVector<EquipeSaisie> saisies;
    QString n = "Alpha";
    // The last argument is the current group's other cells, empty here, so only the record of
    // earlier entries in saisies is searched.
    EXPECT_TRUE(ControlerNomEquipe(n, 1, saisies, {}));
    ASSERT_EQ(saisies.size(), 1);

    // "alpha " in group 2: the question names group 1; No empties the cell.
    n = "alpha ";
    // "alpha " matches "Alpha" after trimming and ignoring case; the question shows the trimmed
    // name and the earlier group, and No returns false without recording.
    d.prevoirReponse(Reponse::Non);
    EXPECT_FALSE(ControlerNomEquipe(n, 2, saisies, {}));
    EXPECT_EQ(d.dernier().texte,
              "Une équipe du même nom (alpha) a déjà été inscrite dans le groupe 1" + CRLF + CRLF
                  + "Veuillez le modifier svp.  (Si vous continuez avec ce nom, vous pourrez le modifier "
                    "ultérieurement dans le programme)" + CRLF + CRLF + "Inscrire cette équipe quand même ?" + CRLF
                  + CRLF);
    EXPECT_EQ(d.dernier().boutonParDefaut, 1);
    EXPECT_EQ(saisies.size(), 1);

    // Yes: kept, recorded; typed a third time it asks twice.
    n = "ALPHA";
    d.prevoirReponse(Reponse::Oui);
    // Yes keeps the name and records it as the second entry.
    EXPECT_TRUE(ControlerNomEquipe(n, 2, saisies, {}));
    EXPECT_EQ(saisies.size(), 2);
    d.viderJournal();
    n = "Alpha";
    // The third "Alpha" matches both earlier entries, so one question is asked for each and both
    // are answered Yes.
    d.prevoirReponses({Reponse::Oui, Reponse::Oui});
    EXPECT_TRUE(ControlerNomEquipe(n, 3, saisies, {}));
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 2);

    // A name that only begins like another, and an empty cell: nothing.
    d.viderJournal();
    n = "Alpha Club";
    // A name that only starts like a recorded one is not a duplicate.
    EXPECT_TRUE(ControlerNomEquipe(n, 1, saisies, {}));
    n = "";
    // An empty cell passes silently and is still recorded, which brings the count to 4.
    EXPECT_TRUE(ControlerNomEquipe(n, 1, saisies, {}));
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(saisies.size(), 4);

    // A forbidden character: NomValide's box, the cell is emptied.
    n = "Alpha*";
    // A forbidden character is refused before any duplicate search and is not recorded.
    EXPECT_FALSE(ControlerNomEquipe(n, 1, saisies, {}));
    EXPECT_EQ(d.dernier().titre, "Création");
}

// A name another team of the same group bears is refused outright, with no
// question: the two teams would share each other's matches.
TEST(CreationNoms, DoublonDansLeMemeGroupeRefuse)
{
    DossierCreation dossier;
    DialoguesScriptes& d = DialoguesDuTest();
    QVector<EquipeSaisie> saisies;
    for (const char* nom : {"alpha", "ALPHA", "alpha ", "  Alpha"}) {
        d.viderJournal();
        QString n = nom;
        // Each spelling matches "Alpha" in the same group after trimming and ignoring case; the
        // empty cell in the list is skipped.
        EXPECT_FALSE(ControlerNomEquipe(n, 2, saisies, {"Beta", "Alpha", ""})) << nom;
        ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
        // The box echoes the name trimmed on both sides, e.g. "  Alpha" shows as "Alpha".
        EXPECT_EQ(d.dernier().texte, "Une équipe du même nom (" + SansBlancsAutour(QString(nom))
                                         + ") est déjà inscrite dans le groupe 2." + CRLF + CRLF
                                         + "Deux équipes d'un même groupe ne peuvent pas porter le même nom : les "
                                           "classements les confondraient."
                                         + CRLF + CRLF + "Veuillez le modifier svp." + CRLF);
        EXPECT_EQ(d.dernier().boutons, Boutons::Ok);
        EXPECT_EQ(d.dernier().titre, "Création");
    }
    // Names refused within their group are never recorded.
    EXPECT_TRUE(saisies.isEmpty());

    // The result is the index of the first cell repeating an earlier one: "Alpha " at 3 repeats
    // "alpha" at 1, so 3.
    EXPECT_EQ(NomRepete({"Beta", "alpha", "Gamma", "Alpha "}), 3);
    // Empty cells never count as repeats of each other.
    EXPECT_EQ(NomRepete({"Beta", "", "Gamma", ""}), -1);
    // A name that only begins like another does not repeat it.
    EXPECT_EQ(NomRepete({"Beta", "Alpha Club", "Alpha"}), -1);
}

TEST(CreationNoms, DoublonApresCoupureA35Caracteres)
{
    DossierCreation dossier;
    QVector<EquipeSaisie> saisies;
    const QString base = "Association sportive de la vallee d"; // 35 characters
    ASSERT_EQ(base.size(), 35);
    QString a = base + "u Rhone";
    QString b = base + "e la Loire";
    // Names are stored cut to 35 characters, so both long names become the same stored name.
    EXPECT_EQ(NomEquipeEnregistre(a), base);
    EXPECT_TRUE(ControlerNomEquipe(a, 1, saisies, {}));
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    // The second name is then a duplicate of the first even though the typed texts differ, and No
    // refuses it.
    EXPECT_FALSE(ControlerNomEquipe(b, 1, saisies, {}));
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);

    // Blanks around and the blank a cut leaves do not make another name.
    EXPECT_EQ(NomEquipeEnregistre("  Alpha  "), "Alpha");
    // 34 x, a blank and y make 36 characters; the cut at 35 leaves 34 x and a blank, and that
    // blank is dropped too.
    EXPECT_EQ(NomEquipeEnregistre(QString(34, 'x') + " y"), QString(34, 'x'));
}

// ---- Group files ------------------------------------------------------------------------

TEST(CreationGroupes, FichiersDeDeuxGroupesDeQuatre)
{
    DossierCreation d;
    // Mode 1, two groups of four teams, one leg.
    CompetitionEnCreation c{CreerDossierCompetition(d.chemin(), "Essai~KVX"), "Essai", 1, 2, 4, false};
    int compteur = 0;
    EcrireGroupe(c, 1, Groupe1, compteur);
    EXPECT_EQ(compteur, 4);
    // EcrireGroupe closes both group files after writing them.
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Classe));
    EXPECT_FALSE(Fichiers::EstOuvert(NumeroFichier::Groupe));
    // Only the group's two files after the first group.
    EXPECT_EQ(QDir(c.chemin).entryList(QDir::Files), QStringList({"CLASSE01", "Groupe01"}));

    const QByteArray classe = lireFichier(c.chemin + "/CLASSE01");
    // 528 bytes: four team records of 132 bytes.
    ASSERT_EQ(classe.size(), 528);
    // Team record 1, byte by byte: the name blank-padded to 35, group at
    // 53, team number at 67, everything else zero.
    QByteArray attendu(132, '\0');
    // The name padded with blanks to 35 bytes, then group 1 at byte 53 and team number 1 at byte
    // 67.
    attendu.replace(0, 35, QByteArray("Alpha").leftJustified(35, ' '));
    attendu[53] = 1;
    attendu[67] = 1;
    EXPECT_EQ(classe.left(132), attendu);
    const QVector<LigneClassement> t1 = equipes(c.chemin, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TexteUtile(t1[i].NomEquipe), Groupe1[i]);
        // Team numbers follow the order of the names given, from 1.
        EXPECT_EQ(t1[i].NumeroEquipe, i + 1);
        EXPECT_EQ(t1[i].Groupe, 1);
    }

    const QByteArray groupe = lireFichier(c.chemin + "/Groupe01");
    // 3714 bytes: six match records of 619 bytes, the 4 x 3 / 2 matches of a round robin of four.
    ASSERT_EQ(groupe.size(), 3714);
    const QVector<FicheMatch> m1 = matchs(c.chemin, 1);
    // With two groups, matches are numbered across groups: group 1 takes the odd numbers, group 2
    // the even ones.
    EXPECT_EQ(numeros(m1), QVector<int>({1, 3, 5, 7, 9, 11}));
    // The teams of the round robin, in round order from the schedule table.
    int k = 0;
    // Each round of the table gives pairs of 1-based team positions, read in round order to match
    // the records in turn.
    for (const TourTable& tour : TableDesRencontres(4))
        for (const RencontreTable& r : tour) {
            EXPECT_EQ(affiche(m1[k]), Groupe1[r.first - 1] + " / " + Groupe1[r.second - 1]);
            ++k;
        }
    // Blank texts where a match has no time, score or shoot-out yet; the
    // origins and everything else zero.
    const QByteArray r1 = groupe.left(619);
    EXPECT_EQ(r1.mid(70, 12), QByteArray(12, ' '));
    EXPECT_EQ(r1.mid(82, 2), QByteArray(2, '\0'));
    EXPECT_EQ(r1.mid(84, 9), QByteArray(9, ' '));
    EXPECT_EQ(r1.mid(93, 70), QByteArray(70, '\0'));
    // The first record carries 1 in this 16-bit word.
    EXPECT_EQ(mot(r1, 445), 1);
    EXPECT_EQ(r1.mid(447), QByteArray(619 - 447, '\0'));

    EcrireGroupe(c, 2, Groupe2, compteur);
    // The total continues from 4 to 8, and group 2's teams are numbered 5 to 8.
    EXPECT_EQ(compteur, 8);
    const QVector<LigneClassement> t2 = equipes(c.chemin, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t2[i].NumeroEquipe, i + 5);
        EXPECT_EQ(t2[i].Groupe, 2);
    }
    EXPECT_EQ(numeros(matchs(c.chemin, 2)), QVector<int>({2, 4, 6, 8, 10, 12}));
    // The global match count per group is 6.
    EXPECT_EQ(NbMatchsGroupe, 6);
}

TEST(CreationGroupes, DeuxMatchsEtNomsLongs)
{
    DossierCreation d;
    CompetitionEnCreation c{CreerDossierCompetition(d.chemin(), "Essai~KVX"), "Essai", 1, 2, 4, true};
    int compteur = 0;
    // Two leading blanks and 40 letters: the blanks are dropped before the cut to 35.
    const QString long40 = "  " + QString(40, 'L');
    EcrireGroupe(c, 1, {"Zeta", "Alpha", "Mu", long40}, compteur);
    // 7428 bytes: twelve records of 619, twice the six matches.
    EXPECT_EQ(lireFichier(c.chemin + "/Groupe01").size(), 7428);
    const QVector<FicheMatch> m = matchs(c.chemin, 1);
    ASSERT_EQ(m.size(), 12);
    for (int i = 0; i < 6; ++i) {
        // Match 7 + i is the return of match 1 + i: the same teams with sides swapped, numbered 7
        // to 12.
        EXPECT_EQ(TexteUtile(m[6 + i].EquipeA), TexteUtile(m[i].EquipeB));
        EXPECT_EQ(TexteUtile(m[6 + i].EquipeB), TexteUtile(m[i].EquipeA));
        EXPECT_EQ(FicheMatch(m[6 + i]).NumeroMatch(), 7 + i);
    }
    EXPECT_EQ(TexteUtile(equipes(c.chemin, 1)[3].NomEquipe), QString(35, 'L'));
}

TEST(CreationGroupes, DossierDisparuSignale)
{
    DossierCreation d;
    CompetitionEnCreation c{CreerDossierCompetition(d.chemin(), "Essai~KVX"), "Essai", 1, 2, 4, false};
    // The folder disappears between its creation and the writing of the first group.
    QDir(c.chemin).removeRecursively();
    int compteur = 0;
    // The write throws Erreur, the total stays 0, the folder is not recreated and nothing lands in
    // the parent.
    EXPECT_THROW(EcrireGroupe(c, 1, Groupe1, compteur), Erreur);
    EXPECT_EQ(compteur, 0);
    EXPECT_FALSE(QFileInfo::exists(c.chemin));
    EXPECT_FALSE(QFileInfo::exists(d.chemin() + "/CLASSE01"));
}

// ---- Abandon ----------------------------------------------------------------------------

TEST(CreationAbandon, PhrasesDAvancement)
{
    // The first argument is a team total, the second the teams per group and the third the number
    // of groups; full groups are counted as total / teams per group.
    EXPECT_EQ(PhraseAvancement(0, 6, 4), "Aucun groupe n'a été saisi totalement");
    EXPECT_EQ(PhraseAvancement(6, 6, 4), "Un seul groupe sur 4 a été correctement saisi totalement");
    // 11 / 6 still gives one full group: a partly written group does not count.
    EXPECT_EQ(PhraseAvancement(11, 6, 4), "Un seul groupe sur 4 a été correctement saisi totalement");
    // 18 / 6 = 3 takes the plural phrase.
    EXPECT_EQ(PhraseAvancement(18, 6, 4), "3 groupes sur 4 ont a été correctement saisis totalement");
}

TEST(CreationAbandon, OuiSupprimeLeDossierNonLeGarde)
{
    DossierCreation d;
    DialoguesScriptes& dlg = DialoguesDuTest();
    CompetitionEnCreation c{CreerDossierCompetition(d.chemin(), "Essai~KVX"), "Essai", 1, 2, 4, false};
    int compteur = 0;
    EcrireGroupe(c, 1, Groupe1, compteur);

    dlg.prevoirReponse(Reponse::Non);
    // 4 teams written out of 2 x 4: the question is asked, No keeps the folder and returns false.
    EXPECT_FALSE(AbandonnerCreation(compteur, 4, 2, c.chemin));
    EXPECT_TRUE(QFileInfo::exists(c.chemin + "/CLASSE01"));
    const DialogueAffiche b = dlg.dernier();
    EXPECT_EQ(b.texte, CRLF + "Il semble que ce tourrnoi n'a pas éte totalement créé." + CRLF + CRLF
                           + "(Un seul groupe sur 2 a été correctement saisi totalement)" + CRLF + CRLF + "Rappel : "
                           + "Une compétition n'est utilisable qu'une fois les équipes de tous ses groupes inscrites "
                             "et validées, groupe après groupe."
                           + CRLF + CRLF + " Voulez-vous vraiment abandonner la création de ce tournoi ?" + CRLF + CRLF);
    EXPECT_EQ(b.icone, Icone::Exclamation);
    EXPECT_EQ(b.boutons, Boutons::OuiNon);
    EXPECT_EQ(b.boutonParDefaut, 1);
    EXPECT_EQ(b.titre, TitreProgramme);

    dlg.prevoirReponse(Reponse::Oui);
    // Yes removes the whole folder and returns true; a messages.txt is then found in the
    // competitions folder.
    EXPECT_TRUE(AbandonnerCreation(compteur, 4, 2, c.chemin));
    EXPECT_FALSE(QFileInfo::exists(c.chemin));
    EXPECT_TRUE(QFileInfo::exists(d.chemin() + "/messages.txt"));

    // Complete: no question at all.
    dlg.viderJournal();
    // 8 = 2 x 4 means every group is written, so the call returns true without asking.
    EXPECT_TRUE(AbandonnerCreation(8, 4, 2, c.chemin));
    EXPECT_EQ(dlg.nombre(GenreDialogue::Message), 0);
}

// ---- End of the creation -----------------------------------------------------------------

TEST(CreationFin, Mode1DeuxGroupesDeQuatre)
{
    DossierCreation d;
    const CompetitionEnCreation c = creer(d, 1, 2, 4);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << DialoguesDuTest().resume().toStdString();

    // Points.XKV: 3, 2, 1, 0, 3, 2 (groups), 1, 0, 0, 0, 0 (mode), 2, 2, 1, then zeros.
    const QByteArray points = lireFichier(c.chemin + "/Points.XKV");
    // 35 bytes: fourteen 16-bit fields, then seven zero bytes from offset 28.
    ASSERT_EQ(points.size(), 35);
    const QVector<int> attendu = {3, 2, 1, 0, 3, 2, 1, 0, 0, 0, 0, 2, 2, 1};
    for (int i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(mot(points, 2 * i), attendu[i]) << "champ " << i;
    EXPECT_EQ(points.mid(28), QByteArray(7, '\0'));

    const Parametres p = parametres(c.chemin);
    const Parametres defauts = ParametresParDefaut();
    for (int s = 0; s < Parametres::NombreValeurs; ++s) {
        // Every parameter keeps its default except the two-leg box and boxes 35 and 36, checked
        // below.
        if (s == Parametres::AllerRetour || s == 35 || s == 36)
            continue;
        EXPECT_EQ(p.texte(s), defauts.texte(s)) << "case " << s;
    }
    EXPECT_EQ(p.entier(Parametres::AllerRetour), 0);
    // The two-leg box is written as 0 rather than left empty.
    EXPECT_FALSE(p.vide(Parametres::AllerRetour));
    EXPECT_EQ(p.entier(35), 0);
    EXPECT_EQ(p.entier(36), 0);
    // The agencement file holds 20 records of 3750 bytes.
    EXPECT_EQ(lireFichier(c.chemin + "/Agencement du Tournoi").size(), 20 * 3750);
    EXPECT_TRUE(QFileInfo::exists(c.chemin + "/PtsBonus.XKV"));

    // Phase 3 from record 2, numbered 1..4; phase 4 from record 3, by places.
    const QVector<FicheMatch> p3 = matchs(c.chemin, 3);
    // Each place of group 2 meets the same place of group 1, from fourth to first.
    EXPECT_EQ(affiches(p3), QStringList({"4° du Groupe 2 / 4° du Groupe 1", "3° du Groupe 2 / 3° du Groupe 1",
                                         "2° du Groupe 2 / 2° du Groupe 1", "1° du Groupe 2 / 1° du Groupe 1"}));
    EXPECT_EQ(numeros(p3), QVector<int>({1, 2, 3, 4}));
    for (const FicheMatch& f : p3) {
        // The origin fields keep the same labels as the teams, and the score is blank.
        EXPECT_EQ(f.OrigineA, f.EquipeA);
        EXPECT_EQ(f.OrigineB, f.EquipeB);
        EXPECT_EQ(f.ScoreFinalA, "   ");
    }
    const QVector<FicheMatch> p4 = matchs(c.chemin, 4);
    EXPECT_EQ(affiches(p4), QStringList({"P - 1 / P - 2", "V - 1 / V - 2", "P - 3 / P - 4", "V - 3 / V - 4"}));
    // Phase 4 is numbered 7, 5, 3, 1, and no phase file follows it in mode 1.
    EXPECT_EQ(numeros(p4), QVector<int>({7, 5, 3, 1}));
    EXPECT_FALSE(QFileInfo::exists(c.chemin + "/Groupe05"));

    // One player record per team at its number, in both files.
    const QVector<JoueursEquipe> j = lireEnregistrements<JoueursEquipe>(c.chemin + "/JoueursButeurs");
    const QVector<JoueursEquipe2> j2 = lireEnregistrements<JoueursEquipe2>(c.chemin + "/JoueursButeurs2");
    // One record per team in both player files, 8 for two groups of four.
    ASSERT_EQ(j.size(), 8);
    ASSERT_EQ(j2.size(), 8);
    const QStringList noms = Groupe1 + Groupe2;
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(TexteUtile(j[n].NomEquipe), noms[n]);
        EXPECT_EQ(j[n].NumeroEquipe, n + 1);
        EXPECT_EQ(j[n].Groupe, n < 4 ? 1 : 2);
        // Team name, number and group are filled in JoueursButeurs, with player 59 blank;
        // JoueursButeurs2 stays blank.
        EXPECT_EQ(TexteUtile(j[n].Joueur[59]), "");
        EXPECT_EQ(TexteUtile(j2[n].NomEquipe), "");
        EXPECT_EQ(TexteUtile(j2[n].Licence[0]), "");
    }
    EXPECT_EQ(ModeCompetition, 1);
    // The creation leaves the mode global at 1 and the parameters file open.
    EXPECT_TRUE(Fichiers::EstOuvert(NumeroFichier::Para));
}

TEST(CreationFin, NumerosDesPhasesDesModes2Et3)
{
    {
        DossierCreation d;
        const CompetitionEnCreation c = creer(d, 2, 2, 4);
        // Mode 2 has one more phase than mode 1: phases 3 and 4 numbered 1 to 4, then phase 5
        // numbered 7, 5, 3, 1.
        EXPECT_EQ(numeros(matchs(c.chemin, 3)), QVector<int>({1, 2, 3, 4}));
        EXPECT_EQ(numeros(matchs(c.chemin, 4)), QVector<int>({1, 2, 3, 4}));
        EXPECT_EQ(numeros(matchs(c.chemin, 5)), QVector<int>({7, 5, 3, 1}));
        EXPECT_EQ(affiches(matchs(c.chemin, 3)).first(), "3° Gr 2 / 4° Gr 1");
        // Phase 3 pairs third of group 2 with fourth of group 1; phase 5 pairs P - 1 with P - 3.
        EXPECT_EQ(affiches(matchs(c.chemin, 5)).first(), "P - 1 / P - 3");
    }
    {
        DossierCreation d;
        const CompetitionEnCreation c = creer(d, 3, 4, 4);
        const QVector<FicheMatch> n1 = matchs(c.chemin, 5);
        const QVector<FicheMatch> n2 = matchs(c.chemin, 6);
        ASSERT_EQ(n1.size(), 12);
        ASSERT_EQ(n2.size(), 12);
        // In mode 3 each of the two level phases holds 12 matches: two blocks numbered 1 to 4,
        // then four numbered downward by two; level 2 continues at 15.
        EXPECT_EQ(numeros(n1), QVector<int>({1, 2, 3, 4, 1, 2, 3, 4, 7, 5, 3, 1}));
        EXPECT_EQ(numeros(n2), QVector<int>({1, 2, 3, 4, 1, 2, 3, 4, 15, 13, 11, 9}));
        EXPECT_EQ(affiches(n2).first(), "3° Gr 4 / 4° Gr 3");
        EXPECT_EQ(affiches(n2).last(), "V - 2 / V - 4");
        EXPECT_FALSE(QFileInfo::exists(c.chemin + "/Groupe07"));
        const Parametres p = parametres(c.chemin);
        EXPECT_EQ(p.entier(35), 0);
        EXPECT_EQ(p.entier(36), 0);
    }
}

TEST(CreationFin, CoupesPlacesEtLibre)
{
    {
        // Mode 6, 8 groups of 4, two legs.
        DossierCreation d;
        const CompetitionEnCreation c = creer(d, 6, 8, 4, true);
        const Parametres p = parametres(c.chemin);
        // Two legs set the two-leg box to 1, the third-place box to 0 and boxes 45 to 49 to 1.
        EXPECT_EQ(p.entier(Parametres::AllerRetour), 1);
        EXPECT_EQ(p.entier(Parametres::MatchTroisiemePlace), 0);
        for (int s = 45; s <= 49; ++s)
            EXPECT_EQ(p.entier(s), 1) << s;
        EXPECT_EQ(p.entier(35), 0);
        EXPECT_EQ(p.entier(36), 0);
        // 12 x 619 bytes: six matches of four teams, played twice.
        EXPECT_EQ(lireFichier(c.chemin + "/Groupe08").size(), 12 * 619);
        // First cup round: 16 first legs labelled, then their return legs.
        const QVector<FicheMatch> t1 = matchs(c.chemin, 9);
        ASSERT_EQ(t1.size(), 16);
        EXPECT_FALSE(TexteUtile(t1[0].EquipeA).isEmpty());
        // The first round holds 16 matches; match 9 is the return of match 1 with sides swapped.
        EXPECT_EQ(TexteUtile(t1[8].EquipeA), TexteUtile(t1[0].EquipeB));
    }
    {
        // Mode 4: the cup rounds get their labels, no return legs.
        DossierCreation d;
        const CompetitionEnCreation c = creer(d, 4, 2, 4);
        const QVector<FicheMatch> t1 = matchs(c.chemin, 3);
        ASSERT_FALSE(t1.isEmpty());
        // The labels of mode 4's first cup round name groups with "Gr".
        EXPECT_TRUE(TexteUtile(t1[0].EquipeA).contains("Gr"));
        EXPECT_EQ(parametres(c.chemin).entier(Parametres::AllerRetour), 0);
    }
    {
        // Mode 5: the placement phase, 2T + 2 matches.
        DossierCreation d;
        const CompetitionEnCreation c = creer(d, 5, 4, 4);
        // 2 x 4 + 2 = 10 matches in file 5, and no file after it.
        EXPECT_EQ(matchs(c.chemin, 5).size(), 10);
        EXPECT_FALSE(QFileInfo::exists(c.chemin + "/Groupe06"));
    }
    {
        // Mode 7: nothing after the groups.
        DossierCreation d;
        const CompetitionEnCreation c = creer(d, 7, 2, 4);
        // Mode 7 writes no phase file after the two groups, but still writes Para.XKV.
        EXPECT_FALSE(QFileInfo::exists(c.chemin + "/Groupe03"));
        EXPECT_TRUE(QFileInfo::exists(c.chemin + "/Para.XKV"));
    }
}

TEST(CreationFin, EnregistrementIncompletRefuseSaPhase)
{
    DossierCreation d;
    CompetitionEnCreation c{CreerDossierCompetition(d.chemin(), "Essai~KVX"), "Essai", 1, 2, 4, false};
    int compteur = 0;
    EcrireGroupe(c, 1, Groupe1, compteur);
    EcrireGroupe(c, 2, Groupe2, compteur);
    EcrireFinCreation(c);
    // The two phase files are removed so the phases can be built again from the agencement.
    QFile::remove(c.chemin + "/Groupe03");
    QFile::remove(c.chemin + "/Groupe04");

    // Position 5 of record 3 emptied: phase 3 is built, phase 4 refused.
    Agencement a;
    Fichiers::Lire(NumeroFichier::Agencement, 3, a);
    // Position 5 of record 3 is emptied, which the phase 4 build must refuse.
    a.Case(5) = QString();
    Fichiers::Ecrire(NumeroFichier::Agencement, 3, a);
    DialoguesScriptes& dlg = DialoguesDuTest();
    dlg.viderJournal();
    GroupeCourant = 2;
    // With GroupeCourant at 2, creatph1 builds phase 3's four matches and leaves GroupeCourant at
    // 3.
    creatph1();
    int k = 7;
    // Passed 7, k comes back 1; phase 4 is refused with one box and one beep, and its file is not
    // written.
    creatph2(k);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(matchs(c.chemin, 3).size(), 4);
    EXPECT_FALSE(QFileInfo::exists(c.chemin + "/Groupe04"));
    ASSERT_EQ(dlg.nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(dlg.dernier().texte.startsWith("Une étiquette de l'agencement"));
    EXPECT_EQ(dlg.dernier().titre, TitreProgramme);
    EXPECT_EQ(dlg.bips(), 1);
    EXPECT_EQ(GroupeCourant, 3);

    // Record 2 incomplete: creatph1 refuses with its own box.
    Fichiers::Lire(NumeroFichier::Agencement, 2, a);
    // Position 8 of record 2 is emptied, then phase 3's file is removed so creatph1 must build it
    // again.
    a.Case(8) = QString();
    Fichiers::Ecrire(NumeroFichier::Agencement, 2, a);
    QFile::remove(c.chemin + "/Groupe03");
    dlg.viderJournal();
    // creatph1 refuses with its own "Phases Finales" box, writes no phase 3 file and leaves
    // GroupeCourant at 1.
    creatph1();
    EXPECT_EQ(dlg.dernier().titre, "Phases Finales");
    EXPECT_EQ(dlg.dernier().texte, CRLF + "Votre fichier des paramètres n'est pas totalement saisi." + CRLF + CRLF
                                       + "Allez dans le menu: \"Mise à Jour\"-\"Paramètres du tournoi\" pour le servir."
                                       + CRLF);
    EXPECT_FALSE(QFileInfo::exists(c.chemin + "/Groupe03"));
    EXPECT_EQ(GroupeCourant, 1);
}

TEST(CreationFin, NombreImpairDEquipes)
{
    // G = 3, T = 3 (N = 9): round(4.5) = 4 matches; position 9 is checked but not used.
    DossierCreation d;
    // Three groups of three, mode 1: phase 4 must hold 4 matches.
    const CompetitionEnCreation c = creer(d, 1, 3, 3);
    const QVector<FicheMatch> p = matchs(c.chemin, 4);
    EXPECT_EQ(p.size(), 4);
}

TEST(CreationFin, DrapeauxDesNiveauxDesGrandsGroupes)
{
    // Groups of 12: the five level flags 35..39 go to 0, 40..44 keep their defaults.
    DossierCreation d;
    // Mode 1 with groups of 12 teams.
    const CompetitionEnCreation c = creer(d, 1, 2, 12);
    const Parametres p = parametres(c.chemin);
    const Parametres defauts = ParametresParDefaut();
    for (int s = 35; s <= 39; ++s)
        EXPECT_EQ(p.entier(s), 0) << s;
    // Boxes 40 to 44 keep the default text, so only boxes 35 to 39 are changed.
    for (int s = 40; s <= 44; ++s)
        EXPECT_EQ(p.texte(s), defauts.texte(s)) << s;
}
