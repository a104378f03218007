// "Modifier le groupe ou renommer une équipe ": the teams by group, two
// teams swapped by dragging one onto the other, a team renamed by typing,
// its club card opened by a right click.

#include "EssaisGrilles.h"

#include "core/Clubs.h"
#include "core/Compositions.h"
#include "core/DonneesModifiees.h"
#include "core/Equipes.h"
#include "core/Options.h"
#include "engine/Compositions.h"
#include "engine/Recherches.h"
#include "grids/LesGroupes.h"
#include "platform/Ecrans.h"
#include "players/Evenements.h"
#include "support/SaisieGrille.h"

#include <QComboBox>

// Fixture for the "LesGroupes" window. It holds at most one open window in fenetre, and the test
// reads that window's team grid through g(). The override of the base fixture's fermerFenetres
// destroys that window.
class GroupesEcran : public EssaiGrilles
{
protected:
    // Owns the window under test. Assigning a new one in ouvrir deletes the previous window first,
    // so a loop that calls ouvrir once per case never has two windows at once.
    std::unique_ptr<LesGroupes> fenetre;

    void fermerFenetres() override { fenetre.reset(); }

    // Creates, shows and activates a fresh window, then waits for it to become active so that the
    // key and mouse events the tests send reach it. The wait's result is discarded, so a platform
    // that is slow to activate only delays the test here instead of failing it.
    LesGroupes& ouvrir()
    {
        fenetre = std::make_unique<LesGroupes>();
        fenetre->show();
        fenetre->activateWindow();
        (void)QTest::qWaitForWindowActive(fenetre.get());
        return *fenetre;
    }

    // Dereferences fenetre, so it may only be called between ouvrir and the window's reset.
    Grille& g() { return *fenetre->G1; }

    // Lions is team 2 of group 1, Tigres team 4 of group 3; they meet in a
    // free final phase.
    void lionsEtTigres()
    {
        // Builds the competition through the base fixture, with a final phase named "Finale" and
        // no fixed pairings. Then it renames the teams the two tests care about.
        creer(7, 4, 5, {{"Finale", {}}});
        nommer(1, {"Équipe 1.1", "Lions"});
        nommer(3, {"Équipe 3.1", "Équipe 3.2", "Équipe 3.3", "Tigres"});
        // A final-phase record pairing the two teams is written as match 1 of file Groupe05. A
        // swap or rename must reach it too; the tests read it back as lireMatch(5, 1).
        FicheMatch f;
        f.EquipeA = QStringLiteral("Lions");
        f.EquipeB = QStringLiteral("Tigres");
        f.NumeroMatch() = 1;
        c->ecrire("Groupe05", EncoderEnregistrement(f));
        // Group 1's first match gets Lions as team A, so a change of name has to show up in that
        // group's match file.
        c->match(1, 1, [](FicheMatch& m) { m.EquipeA = QStringLiteral("Lions"); });
        // Written in capitals on purpose. The swap test expects "Lions" in this slot afterwards,
        // so teams are matched by name whatever the case of the letters.
        c->match(3, 2, [](FicheMatch& m) { m.EquipeB = QStringLiteral("TIGRES"); });
    }

    // A press on a cell, then the mouse moved past the drag distance with
    // the button held: the drag runs `deposer` in place of the real one.
    void glisser(int col, int ligne, int versCol, int versLigne)
    {
        // The drag's events carry points of the grid itself.
        fenetre->LancerGlisser = [&](QWidget* source) {
            // The target cell is scrolled into view first, so that rectangleCellule gives a point
            // inside the viewport that the drop handlers can map back to that cell.
            g().montrerCellule(versCol, versLigne);
            const QPoint cible = g().rectangleCellule(versCol, versLigne).center();
            // DragOver runs before DragDrop, in the same order as a real drag, so any state the
            // hover sets is in place when the drop arrives.
            fenetre->G1_DragOver(cible);
            fenetre->G1_DragDrop(source, cible);
        };
        // The drag starts at the centre of the source cell, in viewport coordinates.
        const QPoint depart = centre(g(), col, ligne);
        QTest::mousePress(g().viewport(), Qt::LeftButton, Qt::NoModifier, depart);
        // A move of 20 pixels on each axis with the left button still held in the buttons mask.
        // The single button is NoButton, as for any move, and the global point is mapped from the
        // start point.
        QMouseEvent deplacement(QEvent::MouseMove, depart + QPoint(20, 20), g().viewport()->mapToGlobal(depart),
                                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g().viewport(), &deplacement);
        // Releases the button at the moved point, ending the gesture after LancerGlisser has run.
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, Qt::NoModifier, depart + QPoint(20, 20));
    }
};

TEST_F(GroupesEcran, UneColonneParGroupe)
{
    // One case per group count: the expected width of column 1 and how many group columns fit on
    // screen.
    struct Cas
    {
        int groupes, largeur, affichees;
    };
    // With 8 groups only 6 columns are shown, and column 1 narrows from 2000 to 1500 as the groups
    // grow from 4 to 8.
    for (const Cas& k : {Cas{4, 2000, 4}, Cas{5, 1800, 5}, Cas{8, 1500, 6}}) {
        // A new competition per case. ouvrir then replaces the previous case's window.
        creer(1, k.groupes, 5);
        ouvrir();
        SCOPED_TRACE(k.groupes);
        // The expected title keeps its trailing space.
        EXPECT_EQ(fenetre->windowTitle(), "Modifier le groupe ou renommer une équipe ");
        // One column per group, numbered from 1, and row 0 holds the captions "Groupe n° k".
        ASSERT_EQ(g().nombreColonnes(), k.groupes);
        EXPECT_EQ(g().nombreLignes(), 5);
        EXPECT_EQ(g().texte(1, 0), "Groupe n° 1");
        EXPECT_EQ(g().texte(k.groupes, 0), QStringLiteral("Groupe n° %1").arg(k.groupes));
        // Untouched teams carry default names of the form group.rank, so column 2, row 3 reads
        // "Équipe 2.3".
        EXPECT_EQ(g().texte(2, 3), "Équipe 2.3");
        EXPECT_EQ(g().largeurColonne(1), k.largeur);
        EXPECT_EQ(g().colonnesAffichees(), k.affichees);
    }
}

TEST_F(GroupesEcran, UneEquipeGlisseeSurUneAutreEchangeLesDeux)
{
    lionsEtTigres();
    // The player and scorer file is captured before the swap; it must come out byte for byte the
    // same.
    const QByteArray joueurs = c->lire("JoueursButeurs");
    // The team numbers of both records are read before the swap. Afterwards each number is
    // expected in the other record, so the number travels with the name.
    const qint16 numeroLions = c->enregistrement<LigneClassement>("CLASSE01", 2).NumeroEquipe;
    const qint16 numeroTigres = c->enregistrement<LigneClassement>("CLASSE03", 4).NumeroEquipe;
    ouvrir();
    // The data version counters are read after opening, so only the swap itself can raise them.
    const quint64 matchs = VersionDonnees(Donnees::Matchs);
    const quint64 equipes = VersionDonnees(Donnees::Equipes);
    // Lions (group 1, row 2) is dropped on Tigres (group 3, row 4).
    glisser(1, 2, 3, 4);

    EXPECT_EQ(g().texte(1, 2), "Tigres");
    EXPECT_EQ(g().texte(3, 4), "Lions");
    const LigneClassement r1 = c->enregistrement<LigneClassement>("CLASSE01", 2);
    EXPECT_EQ(TexteUtile(r1.NomEquipe), "Tigres");
    // The 16-bit value at offset 53 of record 2 is expected to read 1 after the swap, the number
    // of the file it sits in, not the one Tigres came from.
    EXPECT_EQ(entier16("CLASSE01", LigneClassement::Longueur + 53), 1);
    EXPECT_EQ(r1.NumeroEquipe, numeroTigres);
    const LigneClassement r3 = c->enregistrement<LigneClassement>("CLASSE03", 4);
    EXPECT_EQ(TexteUtile(r3.NomEquipe), "Lions");
    // 3 * Longueur is the start of record 4 of CLASSE03; its value there is expected to be 3.
    EXPECT_EQ(entier16("CLASSE03", 3 * LigneClassement::Longueur + 53), 3);
    EXPECT_EQ(r3.NumeroEquipe, numeroLions);
    // Each match naming either team follows the swap: group 1 and group 3 records, the "TIGRES"
    // written in capitals, and both sides of the final.
    EXPECT_EQ(TexteUtile(c->lireMatch(1, 1).EquipeA), "Tigres");
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 2).EquipeB), "Lions");
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).EquipeA), "Tigres");
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).EquipeB), "Lions");
    EXPECT_EQ(c->lire("JoueursButeurs"), joueurs);
    // Every window holding the teams or the matches learns of it.
    EXPECT_GT(VersionDonnees(Donnees::Matchs), matchs);
    EXPECT_GT(VersionDonnees(Donnees::Equipes), equipes);

    // Within one group nothing moves.
    const QByteArray avant = c->lire("CLASSE01");
    glisser(1, 1, 1, 2);
    EXPECT_EQ(c->lire("CLASSE01"), avant);
    EXPECT_EQ(g().texte(1, 1), "Équipe 1.1");
}

TEST_F(GroupesEcran, VerrouilleeEtRefuseeLaGrilleRevient)
{
    lionsEtTigres();
    // Both the folder's lock marker and the global flag are set, as for a competition opened
    // locked.
    PoserVerrou(c->dossier());
    CompetitionVerrouillee = true;
    ouvrir();
    // The lock banner must already show when the window opens.
    EXPECT_TRUE(fenetre->Bloq->isVisible());
    const QByteArray avant = c->lire("CLASSE01");
    // The queued No answers the question the locked drop asks. The grid must then show both teams
    // back in place.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    glisser(1, 2, 3, 4);
    EXPECT_EQ(g().texte(1, 2), "Lions");
    EXPECT_EQ(g().texte(3, 4), "Tigres");
    // Nothing is written to group 1's file after the refusal.
    EXPECT_EQ(c->lire("CLASSE01"), avant);
}

TEST_F(GroupesEcran, UnNomTapeRenommeLEquipePartout)
{
    lionsEtTigres();
    // A line-up file stored under the old name, 7098 filler bytes. The rename must carry it to the
    // new name with its full size.
    c->ecrire("Compo_Lions", QByteArray(7098, 'a'));
    ouvrir();
    const quint64 matchs = VersionDonnees(Donnees::Matchs);
    const quint64 equipes = VersionDonnees(Donnees::Equipes);
    // Typed with a trailing space; the grid and the file both get the trimmed name.
    taper(g(), 1, 2, QStringLiteral("Panthères "));
    EXPECT_EQ(g().texte(1, 2), "Panthères");
    EXPECT_EQ(TexteUtile(c->enregistrement<LigneClassement>("CLASSE01", 2).NomEquipe), "Panthères");
    EXPECT_EQ(TexteUtile(c->lireMatch(1, 1).EquipeA), "Panthères");
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).EquipeA), "Panthères");
    // The line-up file now sits under the new name, size unchanged.
    EXPECT_EQ(c->lire("Compo_Panthères").size(), 7098);
    EXPECT_GT(VersionDonnees(Donnees::Matchs), matchs);
    EXPECT_GT(VersionDonnees(Donnees::Equipes), equipes);
    // The flag tells the match-order window to reload its grid when it is next activated.
    EXPECT_TRUE(PersoARafraichir);
}

TEST_F(GroupesEcran, UnNomRefuseRemetLAncienSansRienEcrire)
{
    lionsEtTigres();
    // A line-up file already exists under "Pumas". A rename to that name is refused even though no
    // team in the grid uses it.
    c->ecrire("Compo2_Pumas", QByteArray(3540, 'p'));
    ouvrir();
    // The four files a rename can touch are saved once here. Every refused case is checked against
    // these copies.
    const QStringList fichiers = {"CLASSE01", "Groupe01", "Groupe05", "JoueursButeurs"};
    QVector<QByteArray> avant;
    for (const QString& f : fichiers)
        avant.append(c->lire(f));
    struct Cas
    {
        QString tape;
        QString debutMessage;
        QString titre;
    };
    // Cases: a slash refused under the title "Création" (an empty message start matches any text);
    // "tigres", a team's name in other case, refused under TitreProgramme; and "Pumas", refused
    // for its stored line-ups.
    const QVector<Cas> cas = {
        {"A/B", "", "Création"},
        {"tigres", "Une autre équipe porte déjà le nom", TitreProgramme},
        {"Pumas", "Des compositions d'équipe sont déjà enregistrées", "Création"},
    };
    for (const Cas& k : cas) {
        // The journal is emptied per case, so exactly one message box is expected from each
        // refusal.
        DialoguesDuTest().viderJournal();
        taper(g(), 1, 2, k.tape);
        SCOPED_TRACE(k.tape.toStdString());
        EXPECT_EQ(g().texte(1, 2), "Lions");
        ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
        EXPECT_EQ(DialoguesDuTest().dernier().titre, k.titre);
        EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith(k.debutMessage));
        for (int i = 0; i < fichiers.size(); ++i)
            EXPECT_EQ(c->lire(fichiers[i]), avant[i]) << fichiers[i].toStdString();
    }
    // Checked once after all cases: the refusals beeped at least once among them.
    EXPECT_TRUE(DialoguesDuTest().bips() > 0);

    // Typed over with a blank, rubbed out, then Enter: an empty name is
    // refused too.
    DialoguesDuTest().viderJournal();
    cliquerCellule(g(), 1, 2);
    // A space, a backspace, then Enter: the cell is empty when it is validated.
    FrapperAuClavier(&g(), QStringLiteral(" \b\r"));
    QApplication::processEvents();
    EXPECT_EQ(g().texte(1, 2), "Lions");
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Une équipe doit porter un nom.");
    EXPECT_EQ(c->lire("CLASSE01"), avant[0]);
}

// What people type into a team cell, read back from the team file: a
// name longer than the field cut to it, a letter the file cannot hold or a
// date's slash refused with nothing written; a number is a name like any.
TEST_F(GroupesEcran, CeQuiEstTapeDansUneEquipeEstEnregistreOuRefuse)
{
    lionsEtTigres();
    ouvrir();
    // The field of team 2, its blank padding aside.
    const auto nom = [this] {
        QByteArray o = c->lire("CLASSE01").mid(LigneClassement::Longueur, 35);
        while (o.endsWith(' '))
            o.chop(1);
        return o;
    };
    // The full text expected for a slash, line breaks and trailing spaces included, since Refus
    // compares the whole message.
    const QString barre = QStringLiteral("le signe \"/\", que vous avez inclu dans le nom, est interdit par le "
                                         "système.\r\n\r\nVeuillez modifier svp.  (Vous pouvez utiliser n'importe "
                                         "quel autre caractère)\r\n\r\nSignes interdits    / : \\ \" > < ? * ( )"
                                         "       \r\n");
    // Each case pairs what is typed with what the field must hold afterwards, or with
    // Refus(message). Sixty characters are cut to the 35 the field holds; "-40000" is kept as a
    // name, not read as a number; the last case puts "Lions" back.
    const CasSaisie cas[] = {
        {QStringLiteral("Łódź→x"), Refus(MessageLodz)},
        {QStringLiteral("15/06/2031"), Refus(barre)},
        {TexteSoixante, TexteSoixante.left(35)},
        {QStringLiteral("-40000"), QStringLiteral("-40000")},
        {QStringLiteral("Lions"), QStringLiteral("Lions")},
    };
    for (const CasSaisie& k : cas)
        EXPECT_EQ(TaperDansCellule(g(), 1, 2, k.tape, nom), k.attendu) << k.tape.toStdString();
}

// Two names longer than the team field that differ only past it are one
// name once stored: the second is refused, and the first team's line-ups
// follow the name as stored.
TEST_F(GroupesEcran, UnNomTropLongEstCoupeAvantToutControle)
{
    lionsEtTigres();
    const QString debut = QStringLiteral("Association Sportive Très Longue No");
    // The shared start must fill the field exactly, so that both names differ only beyond what is
    // stored.
    ASSERT_EQ(debut.size(), 35);
    const QString premier = debut + QStringLiteral("m Equipe X");
    const QString second = debut + QStringLiteral("m Equipe Y");
    // 45 characters: the 35 stored plus ten cut away.
    ASSERT_EQ(premier.size(), 45);
    CompoMatch compo;
    compo.Joueur[0] = QStringLiteral("Dupont");
    // A line-up whose first player is "Dupont" is stored under the old name. Later it must be
    // found under the cut name from the composition screen.
    c->ecrire("Compo_Lions", EncoderEnregistrement(compo));
    // The second line-up file is all zero bytes, of its own record length; only its size is
    // checked after the rename.
    c->ecrire("Compo2_Lions", QByteArray(CompoMatch2::Longueur, '\0'));
    // Team number of Lions, used to read its record in JoueursButeurs.
    const qint16 numero = c->enregistrement<LigneClassement>("CLASSE01", 2).NumeroEquipe;
    ASSERT_GT(numero, 0);

    ouvrir();
    // The typed name is cut to 35 characters before any check or write. The grid, the group, the
    // final phase and the players file all hold the cut name.
    taper(g(), 1, 2, premier);
    EXPECT_EQ(g().texte(1, 2), debut);
    EXPECT_EQ(TexteUtile(c->enregistrement<LigneClassement>("CLASSE01", 2).NomEquipe), debut);
    EXPECT_EQ(TexteUtile(c->lireMatch(1, 1).EquipeA), debut);
    EXPECT_EQ(TexteUtile(c->lireMatch(5, 1).EquipeA), debut);
    EXPECT_EQ(TexteUtile(c->enregistrement<JoueursEquipe>("JoueursButeurs", numero).NomEquipe), debut);
    // Both line-up files are renamed to the cut name. No file appears under the typed 45-character
    // name, and none is left under the old name.
    EXPECT_EQ(c->lire("Compo_" + debut).size(), CompoMatch::Longueur);
    EXPECT_EQ(c->lire("Compo2_" + debut).size(), CompoMatch2::Longueur);
    EXPECT_FALSE(QFile::exists(c->fichier("Compo_" + premier)));
    EXPECT_FALSE(QFile::exists(c->fichier("Compo_Lions")));

    // The second name is the first one as stored: refused, nothing written.
    const QByteArray classe = c->lire("CLASSE01");
    const QByteArray matchs = c->lire("Groupe01");
    DialoguesDuTest().viderJournal();
    // Once cut, the second name equals what team 2 now holds, so typing it into team 1 is refused
    // as a duplicate.
    taper(g(), 1, 1, second);
    EXPECT_EQ(g().texte(1, 1), "Équipe 1.1");
    // On failure the assertion prints the journal's summary.
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1) << DialoguesDuTest().resume().toStdString();
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Une autre équipe porte déjà le nom \"" + debut + "\""));
    EXPECT_EQ(c->lire("CLASSE01"), classe);
    EXPECT_EQ(c->lire("Groupe01"), matchs);
    fenetre->close();
    // The window is destroyed before the composition screen opens, so only one screen works on the
    // files.
    fenetre.reset();

    // The renamed team chosen in "Composition des équipes": its first
    // match shows the line-up kept under the old name.
    NomEquipeCourante = QStringLiteral("Équipe 1.1");
    auto e = std::make_unique<Evenements>();
    e->Form_Load();
    e->show();
    QApplication::processEvents();
    EXPECT_EQ(e->windowTitle(), "Composition des équipes");
    // The combo lists the cut name.
    const int i = e->Lc->findText(debut);
    ASSERT_GE(i, 0);
    e->Lc->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated (Qt emits it only for user choices), so the
    // signal is sent by hand to run the screen's loading.
    emit e->Lc->activated(i);
    // "Dupont" in the first match's line-up shows that the file renamed under the cut name is the
    // one read.
    EXPECT_EQ(e->G1->texte(ColCompo::Nom, 1), "Dupont");
    e->close();
    e.reset();
}

TEST_F(GroupesEcran, UnClicDroitOuvreLaFicheDuClub)
{
    lionsEtTigres();
    QByteArray registre;
    // Three club cards. Only the third lists the team, in capitals, in slot 1 of its engaged
    // teams; the others list unrelated names.
    for (int k = 1; k <= 3; ++k) {
        FicheClub f;
        f.NomClub = QStringLiteral("Club %1").arg(k);
        f.EquipesEngagees[1] = k == 3 ? QStringLiteral("LIONS") : QStringLiteral("Autre %1").arg(k);
        registre += EncoderEnregistrement(f);
    }
    c->ecrire("LesClubs", registre);
    int ouvertures = 0;
    // Counts how often the club screen is opened, in place of showing it.
    InstallerEcran(QStringLiteral("LesClubs"), [&](QWidget*) { ++ouvertures; });
    ouvrir();
    // A right click on Lions (group 1, row 2).
    cliquerCellule(g(), 1, 2, Qt::RightButton);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_TRUE(ClubsAppelExterne);
    // The card found, number 3, is stored as the club to show before the screen opens.
    EXPECT_EQ(c->parametresSurDisque().entier(Parametres::ClubAffiche), 3);

    // A team no card lists: the question; No opens nothing.
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    // Team 2.1 appears on no card: a question is asked, and the queued No opens nothing.
    cliquerCellule(g(), 2, 1, Qt::RightButton);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_TRUE(DialoguesDuTest().dernier().texte.startsWith("Équipe 2.1 n'a pas été trouvé"));
    // The question carries help context 96.
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 96);
    // An empty function is installed for the club screen, so later tests do not count into this
    // test's lambda.
    InstallerEcran(QStringLiteral("LesClubs"), {});
}

TEST_F(GroupesEcran, LaFenetreRendLaPhaseDeLAppelant)
{
    creer(1, 4, 5);
    // GroupeCourant is 3 before the window opens. OuvrirGroupe(0) sets the group files up first.
    GroupeCourant = 3;
    OuvrirGroupe(0);
    ouvrir();
    fenetre->close();
    // After the window closes, both the global group and the path of the Classe file are back to
    // group 3's, whatever the window switched to while open.
    EXPECT_EQ(GroupeCourant, 3);
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Classe), CheminDansCompetition("CLASSE03"));
}
