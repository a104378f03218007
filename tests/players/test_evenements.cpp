// The line-up window driven as a user would: the team and its matches, a
// line-up typed and saved as typed, limits, captain, Ctrl + click, Delete,
// players dragged from the squad, the copy and swap of two line-ups, the
// transfer into the squad, the statistics and the match sheet.

#include "support/Octets.h"
#include "matchgrid/EssaiJx.h"

#include "core/Compositions.h"
#include "core/DonneesModifiees.h"
#include "core/FichierSur.h"
#include "core/Options.h"
#include "core/PreferencesImpression.h"
#include "engine/Compositions.h"
#include "engine/Recherches.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/OutilsGrille.h"
#include "players/Evenements.h"
#include "support/Clavier.h"
#include "support/SaisieGrille.h"
#include "support/DialoguesScriptes.h"

#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

// Every helper of the fixture works on this team: its matches, and the Compo_ and Compo2_ files
// named after it.
const QString Equipe = QStringLiteral("Équipe 1.1");


// Two groups of eight teams: "Équipe 1.1" plays seven matches in group 1.
class Compositions : public ::testing::Test
{
protected:
    // The test competition; it is reset last in TearDown, once the window that uses it is gone.
    std::unique_ptr<CompetitionJx> c;
    // The window under test, made by ouvrir; a second call replaces it.
    std::unique_ptr<Evenements> f;
    // Each box the code shows is logged here, and prevoirReponse sets the answer to the next
    // question.
    DialoguesScriptes& d = DialoguesDuTest();

    // Mode 1 with two groups of eight teams gives the 16 teams of the team list and the seven
    // matches of Equipe. The lock is off, so writes ask no question. Mouse entry is on, so Ctrl +
    // click changes the counters.
    void SetUp() override
    {
        DescriptionEssai description;
        description.mode = 1;
        description.groupes = 2;
        description.equipes = 8;
        c = std::make_unique<CompetitionJx>(description);
        CreerFichiersJoueurs();   // as the main window does when it opens the competition
        CompetitionVerrouillee = false;
        ChronoCharge = false;
        TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
    }
    // The window is closed while the competition still exists, so its closing work runs against
    // real files (restoring the phase and removing an empty line-up file, as the first test
    // checks). Imprit2 is emptied because the match sheet test installs a printing hook.
    void TearDown() override
    {
        if (f && f->isVisible())
            f->close();
        f.reset();
        InstallerEcran(QStringLiteral("Imprit2"), {});
        ReinitialiserEtatCompetition();
        c.reset();
    }

    // The team's matches as the list numbers them.
    QVector<MatchEquipe> matchs() const { return MatchsDeLEquipe(Equipe); }

    // match counts from 1 in the list given by matchs(); 0 opens on the team with no match chosen.
    // For a given match its two teams go into EquipesDuMatch. GroupeCourant is saved before the
    // lookup, put back after it, and the group reloaded with OuvrirGroupe(0), so the window opens
    // in the phase the caller set.
    Evenements& ouvrir(int match = 0, const QString& equipe = Equipe)
    {
        NomEquipeCourante = equipe;
        EquipesDuMatch.clear();
        if (match > 0) {
            const int phase = GroupeCourant;
            const MatchEquipe m = matchs()[match - 1];
            EquipesDuMatch = {m.equipeA, m.equipeB};
            GroupeCourant = phase;
            OuvrirGroupe(0);
        }
        f = std::make_unique<Evenements>();
        f->Form_Load();
        f->show();
        f->activateWindow();
        // Pending events are handled and the journal cleared, so boxes raised while the window
        // loads are not counted by the tests.
        QApplication::processEvents();
        d.viderJournal();
        return *f;
    }

    // Record n, counted from 1, of the Compo_ file: bytes from (n - 1) * CompoMatch::Longueur,
    // shorter or empty if the file ends earlier. Within a record the tests read a 45-byte name per
    // row from offset 46, one quality byte per row from 2746, 16-bit captain flags from 2806,
    // 16-bit goals from 3166, 32-bit marks from 6586 and the coach from 6826. Row 3's name, for
    // example, starts at 46 + 2 * 45 = 136.
    QByteArray compo(int n) const
    {
        return c->lire(QStringLiteral("Compo_") + Equipe).mid((n - 1) * CompoMatch::Longueur, CompoMatch::Longueur);
    }
    // The same read on the Compo2_ file, with records of CompoMatch2::Longueur bytes.
    QByteArray compo2(int n) const
    {
        return c->lire(QStringLiteral("Compo2_") + Equipe).mid((n - 1) * CompoMatch2::Longueur, CompoMatch2::Longueur);
    }

    // The cell is scrolled into view and events handled before its rectangle is read, so the point
    // lies inside the viewport. The grid counts columns and rows from 1, the model's index from 0.
    QPoint centre(Grille* g, int col, int ligne)
    {
        g->montrerCellule(col, ligne);
        QApplication::processEvents();
        return g->visualRect(g->model()->index(ligne - 1, col - 1)).center();
    }
    void clic(Grille* g, int col, int ligne, Qt::MouseButton bouton = Qt::LeftButton)
    {
        QTest::mouseClick(g->viewport(), bouton, Qt::NoModifier, centre(g, col, ligne));
    }
    // Control is pressed and released on the grid itself; then the press and the release both
    // carry ControlModifier.
    void ctrlClic(Grille* g, int col, int ligne, Qt::MouseButton bouton)
    {
        const QPoint p = centre(g, col, ligne);
        QTest::keyPress(g, Qt::Key_Control);
        QTest::keyRelease(g, Qt::Key_Control);
        QTest::mousePress(g->viewport(), bouton, Qt::ControlModifier, p);
        QTest::mouseRelease(g->viewport(), bouton, Qt::ControlModifier, p);
    }
    // The grid gets focus and the active cell before the keys are sent, so the text lands in that
    // cell; a trailing "\r" in the text ends the entry.
    void taper(Grille* g, int col, int ligne, const QString& texte)
    {
        g->setFocus();
        g->definirCelluleActive(col, ligne);
        FrapperAuClavier(g, texte);
    }
    // A match chosen in the list as a user clicks it.
    void choisirMatch(int r) { clic(f->Gm, 1, r); }

    // The squad of team 1 (the team's number in the player files).
    void effectif(const QStringList& noms, const QStringList& licences = {})
    {
        // Both squad records of team 1 are read first, so entries past the given names, and
        // licences past the given list, keep what the files hold.
        JoueursEquipe j1;
        JoueursEquipe2 j2;
        Fichiers::Lire(NumeroFichier::JoueursButeurs, 1, j1);
        Fichiers::Lire(NumeroFichier::JoueursButeurs2, 1, j2);
        for (int i = 0; i < noms.size(); ++i) {
            j1.Joueur[i] = noms[i];
            if (i < licences.size())
                j2.Licence[i] = licences[i];
        }
        Fichiers::Ecrire(NumeroFichier::JoueursButeurs, 1, j1);
        Fichiers::Ecrire(NumeroFichier::JoueursButeurs2, 1, j2);
    }

    // A line-up written straight into record n: names with their goals,
    // marks and licences.
    struct Joueur
    {
        // Default arguments allow {name} or {name, goals} initialisers; an empty Joueur leaves its
        // row blank.
        Joueur(QString n = {}, qint16 b = 0, float m = 0, QString l = {}, QString q = {})
            : nom(std::move(n)), buts(b), note(m), licence(std::move(l)), qualite(std::move(q))
        {
        }
        QString nom;
        qint16 buts = 0;
        float note = 0;
        QString licence;
        QString qualite;
    };
    // Saved as the screen saves a line-up (every text blank-padded).
    void composition(int n, const QVector<Joueur>& joueurs, const QString& entraineur = {})
    {
        // The same table functions as the screen's write the record, so texts are blank-padded as
        // the window saves them. Zero goals or marks become blank cells through VideSiZero, and
        // rows after the given players keep what record n already holds.
        ASSERT_TRUE(OuvrirCompositions(Equipe));
        TableComposition t = ChargerComposition(n);
        for (int i = 0; i < joueurs.size(); ++i) {
            LigneComposition& l = t.lignes[i];
            l[ColCompo::Nom] = joueurs[i].nom;
            l[ColCompo::Buts] = VideSiZero(static_cast<qint32>(joueurs[i].buts));
            l[ColCompo::Notes] = VideSiZero(joueurs[i].note);
            l[ColCompo::Licences] = joueurs[i].licence;
            l[ColCompo::Qualite] = joueurs[i].qualite;
        }
        t.entraineur = entraineur;
        EnregistrerComposition(n, t);
    }
};

// Match 3 of the list, m[2], gets officials, a score and a time. GroupeCourant is set to 2 before
// opening so the test can check that closing puts it back.
TEST_F(Compositions, OuvertureSurLeMatchDeLaGrilleAvecSesOfficiels)
{
    const QVector<MatchEquipe> m = matchs();
    ASSERT_EQ(m.size(), 7);
    c->match(1, m[2].match, [](FicheMatch& fiche) {
        fiche.Arbitre = QStringLiteral("M. Arbitre");
        fiche.Delegue() = QStringLiteral("Le Délégué");
        fiche.Assesseur(2) = QStringLiteral("Second");
        fiche.Terrain = QStringLiteral("Stade 3");
        fiche.ScoreFinalA = QStringLiteral("2");
        fiche.ScoreFinalB = QStringLiteral("1");
        fiche.Horaire = QStringLiteral("15:30");
    });
    GroupeCourant = 2;
    OuvrirGroupe(0);
    Evenements& e = ouvrir(3);
    EXPECT_EQ(e.windowTitle(), "Composition des équipes");
    // Two groups of eight give 16 teams in the list.
    EXPECT_EQ(e.Lc->count(), 16);
    EXPECT_EQ(e.Lc->currentText(), Equipe);
    EXPECT_EQ(e.Gm->nombreLignes(), 7);
    // Row 0 of the match list is its heading; the seven matches take rows 1 to 7.
    EXPECT_EQ(e.Gm->texte(1, 0), "Matchs trouvés pour " + Equipe);
    EXPECT_EQ(e.Gm->ligneActive(), 3);
    EXPECT_EQ(e.Gj->texte(2, 3), "Le Délégué");
    EXPECT_EQ(e.Gj->texte(2, 4), "M. Arbitre");
    EXPECT_EQ(e.Gj->texte(2, 6), "Second");
    EXPECT_EQ(e.Gj->texte(2, 8), "Stade 3");
    EXPECT_EQ(e.Lb[0]->text(), m[2].equipeA + "  2 - 1  " + m[2].equipeB);
    EXPECT_TRUE(e.Lb[1]->text().endsWith("   (Match à 15:30)"));
    // cb[1] counts from 0, so index 2 is match 3.
    EXPECT_EQ(e.cb[1]->currentIndex(), 2);   // the copy panel's source follows the match shown

    // The line-up view: the statistics' buttons off, the writing ones on;
    // the screens of other parts not installed are off.
    for (int i : {1, 9, 10, 11, 12})
        EXPECT_FALSE(e.bt[i]->isEnabled()) << i;
    for (int i : {4, 7, 13})
        EXPECT_TRUE(e.bt[i]->isEnabled()) << i;
    for (int i : {14, 21})
        EXPECT_FALSE(e.bt[i]->isEnabled()) << i;

    // Another match clicked in the list; closing puts the phase back and
    // removes the empty line-up file.
    choisirMatch(5);
    // With match 5 clicked, the copy source follows to index 4, and the referee row is blank since
    // only match 3 has officials.
    EXPECT_EQ(e.cb[1]->currentIndex(), 4);
    EXPECT_TRUE(e.Gj->texte(2, 4).isEmpty());
    // The file exists while the window is open; close deletes it because no line-up was typed.
    EXPECT_TRUE(QFile::exists(c->fichier("Compo_" + Equipe)));
    e.close();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_FALSE(QFile::exists(c->fichier("Compo_" + Equipe)));
}

TEST_F(Compositions, UneEquipeHorsDesGroupesDonneLaPremiere)
{
    // A name found in no group opens on the first team and its first match, and the current team
    // becomes that team's name in upper case.
    Evenements& e = ouvrir(0, QStringLiteral("Personne"));
    EXPECT_EQ(e.Lc->currentIndex(), 0);
    EXPECT_EQ(e.Gm->ligneActive(), 1);
    EXPECT_EQ(NomEquipeCourante, Equipe.toUpper());
}

TEST_F(Compositions, PremiereSaisieAuCinquiemeMatchEtLimiteDe32000)
{
    // The window opens with no match, then match 5 is chosen, so the first entry goes to record 5
    // while matches 1 to 4 show empty.
    Evenements& e = ouvrir();
    choisirMatch(5);
    const quint64 version = VersionDonnees(Donnees::Compositions);
    taper(e.G1, ColCompo::Nom, 2, QStringLiteral("Dupont\r"));
    // A name typed into an empty row gets the quality T.
    EXPECT_EQ(e.G1->texte(ColCompo::Qualite, 2), "T");
    EXPECT_EQ(c->lire("Compo_" + Equipe).size(), 35490);
    EXPECT_EQ(c->lire("Compo2_" + Equipe).size(), 17700);
    // Row 2's name starts at 46 + 45 = 91 in record 5, and its quality byte sits at 2746 + 1.
    EXPECT_EQ(compo(5).mid(46 + 45, 6), QByteArray("Dupont"));
    EXPECT_EQ(compo(5).mid(2746 + 1, 1), QByteArray("T"));
    for (int n = 1; n <= 4; ++n) {
        choisirMatch(n);
        EXPECT_TRUE(e.G1->texte(ColCompo::Nom, 2).isEmpty()) << n;
    }
    // The line-ups' counter tells the other windows.
    EXPECT_GT(VersionDonnees(Donnees::Compositions), version);

    choisirMatch(5);
    EXPECT_EQ(e.G1->texte(ColCompo::Nom, 2), "Dupont");
    // 32001 is over the 32000 limit: one critical box appears, the cell is cleared and row 2's
    // stored goals (3166 + 2) stay 0.
    taper(e.G1, ColCompo::Buts, 2, QStringLiteral("32001\r"));
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1) << d.resume().toStdString();
    EXPECT_EQ(d.dernier().texte, "Vous dépassez la limite supérieure fixée à 32000");
    EXPECT_EQ(d.dernier().icone, Icone::Critique);
    EXPECT_TRUE(e.G1->texte(ColCompo::Buts, 2).isEmpty());
    EXPECT_EQ(Entier16(compo(5), 3166 + 2), 0);

    taper(e.G1, ColCompo::Buts, 2, QStringLiteral("32000\r"));
    // 32000 is 0x7D00, stored low byte first as 00 7D; no new box is shown.
    EXPECT_EQ(compo(5).mid(3166 + 2 * (2 - 1), 2), QByteArray("\x00\x7D", 2));
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 1);
}

// What is typed into the line-up is stored as typed or refused whole; a
// refused counter keeps its stored value through the next edits and saves.
TEST_F(Compositions, CeQuiEstTapeEstEnregistreOuRefuse)
{
    Evenements& e = ouvrir();
    choisirMatch(1);
    taper(e.G1, ColCompo::Nom, 3, QStringLiteral("Dupont\r"));
    taper(e.G1, ColCompo::Buts, 3, QStringLiteral("2\r"));
    // champ(debut, largeur) gives a reader of those bytes of record 1, which TaperDansCellule
    // calls after each entry to compare with the expected value.
    const auto champ = [this](int debut, int largeur) {
        return [this, debut, largeur] { return compo(1).mid(debut, largeur); };
    };
    // Each case types into row 3, either a name at 46 + 2 * 45 or goals at 3166 + 2 * 2. A refused
    // entry must show its message and leave the stored bytes unchanged; a 60-character name is cut
    // to the 45-byte field.
    const struct
    {
        int col, debut, largeur;
        CasSaisie k;
    } cas[] = {
        {ColCompo::Nom, 46 + 2 * 45, 45, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
        {ColCompo::Nom, 46 + 2 * 45, 45, {TexteSoixante, TexteSoixante.left(45)}},
        {ColCompo::Buts, 3166 + 2 * 2, 2, {QStringLiteral("-40000"), Refus("Vous dépassez la limite inférieure fixée à -32000")}},
        {ColCompo::Buts, 3166 + 2 * 2, 2, {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {ColCompo::Buts, 3166 + 2 * 2, 2, {QStringLiteral("32001"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {ColCompo::Buts, 3166 + 2 * 2, 2, {QStringLiteral("abc"), Refus("« abc » n'est pas un nombre.")}},
        {ColCompo::Buts, 3166 + 2 * 2, 2, {QStringLiteral("3"), QStringLiteral("\\x03")}},
    };
    for (const auto& k : cas)
        EXPECT_EQ(TaperDansCellule(*e.G1, k.col, 3, k.k.tape, champ(k.debut, k.largeur)), k.k.attendu)
            << k.k.tape.toStdString();
    // Refused again, then another cell typed: the whole line-up is saved and
    // the refused cell goes to disk with its stored value, not 0.
    taper(e.G1, ColCompo::Buts, 3, QStringLiteral("32001\r"));
    // After 32001 is refused, the cell shows the stored 3 again.
    EXPECT_EQ(e.G1->texte(ColCompo::Buts, 3), "3");
    taper(e.G1, ColCompo::Nom, 4, QStringLiteral("Martin\r"));
    // Typing in row 4 saves the whole line-up, and row 3's goals go to disk as the stored 3.
    EXPECT_EQ(compo(1).mid(46 + 3 * 45, 6), QByteArray("Martin"));
    EXPECT_EQ(Entier16(compo(1), 3166 + 2 * 2), 3);

    // A mark keeps its decimals, typed with a comma as with a point; 0 is a
    // blank cell; what is no number or too large is refused.
    const auto note = [this] {
        // Row 3's mark is the 4-byte float at 6586 + 2 * 4 = 6594, copied in host byte order.
        float f = 0;
        const QByteArray b = compo(1).mid(6586 + 2 * 4, 4);
        std::memcpy(&f, b.constData(), sizeof f);
        return f;
    };
    // Each entry gives the stored float and the cell text. "8,5" is stored as 8.5 and shown with a
    // point; "abc" and 40000 are refused, leaving 6.25; 0 is stored as 0 and shown blank.
    const struct
    {
        const char* tape;
        float stockee;
        const char* montree;
    } notes[] = {{"8,5", 8.5f, "8.5"}, {"6.25", 6.25f, "6.25"}, {"abc", 6.25f, "6.25"},
                 {"40000", 6.25f, "6.25"}, {"0", 0.f, ""}, {"7", 7.f, "7"}};
    for (const auto& k : notes) {
        SCOPED_TRACE(k.tape);
        taper(e.G1, ColCompo::Notes, 3, QString::fromUtf8(k.tape) + u'\r');
        EXPECT_FLOAT_EQ(note(), k.stockee);
        EXPECT_EQ(e.G1->texte(ColCompo::Notes, 3), QString::fromUtf8(k.montree));
    }
}

TEST_F(Compositions, CapitaineParClicDroitEtGardeDuVerrou)
{
    // Three names fill rows 1 to 3 of record 1, with no captain.
    composition(1, {{QStringLiteral("Dupont")}, {QStringLiteral("Martin")}, {QStringLiteral("Petit")}});
    Evenements& e = ouvrir();
    // A right click on row 2's name sets its captain flag to -1 (FF FF) at 2806 + 2 and leaves the
    // others at 0. On screen the name turns red and its tag becomes "1".
    clic(e.G1, ColCompo::Nom, 2, Qt::RightButton);
    const QByteArray o = compo(1);
    EXPECT_EQ(o.mid(2806 + 2, 2), QByteArray("\xFF\xFF", 2));
    for (int i : {1, 3, 4, 60})
        EXPECT_EQ(o.mid(2806 + 2 * (i - 1), 2), QByteArray(2, '\0')) << i;
    EXPECT_EQ(e.G1->tag(ColCompo::Nom, 2), "1");
    EXPECT_EQ(e.G1->couleurTexte(ColCompo::Nom, 2), CouleurRVB(255, 0, 0));

    // On another name the captain moves; on the captain it goes; on an
    // empty name nothing happens.
    clic(e.G1, ColCompo::Nom, 3, Qt::RightButton);
    // A right click on row 3 clears row 2's flag and sets row 3's; a second right click on row 3
    // clears it again.
    EXPECT_EQ(Entier16(compo(1), 2806 + 2), 0);
    EXPECT_EQ(Entier16(compo(1), 2806 + 4), -1);
    clic(e.G1, ColCompo::Nom, 3, Qt::RightButton);
    EXPECT_EQ(Entier16(compo(1), 2806 + 4), 0);
    EXPECT_EQ(e.G1->couleurTexte(ColCompo::Nom, 3), 0);
    // Row 7 has no name, so the record must stay byte for byte as it was.
    const QByteArray avant = compo(1);
    clic(e.G1, ColCompo::Nom, 7, Qt::RightButton);
    EXPECT_EQ(compo(1), avant);

    // Locked: the lock question, and No writes nothing.
    CompetitionVerrouillee = true;
    // While locked, the answer No leaves both the record and row 1's tag unchanged.
    d.prevoirReponse(Reponse::Non);
    clic(e.G1, ColCompo::Nom, 1, Qt::RightButton);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(d.dernier().texte.contains("VOULEZ-VOUS QUAND MEME MODIFIER"));
    EXPECT_EQ(compo(1), avant);
    EXPECT_EQ(e.G1->tag(ColCompo::Nom, 1), "0");
}

TEST_F(Compositions, CtrlClicSurLesQualitesEtLesCompteurs)
{
    composition(1, {{QStringLiteral("Dupont")}});
    Evenements& e = ouvrir();
    // With mouse entry on, Ctrl + left click adds 1 to the goals: the blank cell becomes 1, stored
    // at 3166 for row 1.
    ctrlClic(e.G1, ColCompo::Buts, 1, Qt::LeftButton);
    EXPECT_EQ(e.G1->texte(ColCompo::Buts, 1), "1");
    EXPECT_EQ(Entier16(compo(1), 3166), 1);
    // Two Ctrl + right clicks from 1 end at a blank cell and a stored 0, not -1.
    ctrlClic(e.G1, ColCompo::Buts, 1, Qt::RightButton);
    ctrlClic(e.G1, ColCompo::Buts, 1, Qt::RightButton);
    EXPECT_TRUE(e.G1->texte(ColCompo::Buts, 1).isEmpty());
    EXPECT_EQ(Entier16(compo(1), 3166), 0);

    // On the quality, Ctrl + left click turns T into R, shown in grey and stored as one byte at
    // 2746.
    ctrlClic(e.G1, ColCompo::Qualite, 1, Qt::LeftButton);
    EXPECT_EQ(e.G1->texte(ColCompo::Qualite, 1), "R");
    EXPECT_EQ(e.G1->couleurTexte(ColCompo::Qualite, 1), CouleurRVB(128, 128, 128));
    EXPECT_EQ(compo(1).mid(2746, 1), QByteArray("R"));

    // The top: 32000 stays, with the limit message.
    taper(e.G1, ColCompo::CJ, 1, QStringLiteral("32000\r"));
    // From 32000, one more Ctrl + click is refused with the upper-limit box, and the stored CJ
    // value at 3286 stays 32000.
    ctrlClic(e.G1, ColCompo::CJ, 1, Qt::LeftButton);
    EXPECT_EQ(e.G1->texte(ColCompo::CJ, 1), "32000");
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte, "Vous dépassez la limite supérieure fixée à 32000");
    EXPECT_EQ(Entier16(compo(1), 3286), 32000);

    // Mouse entry switched off in the options.
    TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 0);
    // With SaisieSouris at 0 the click changes nothing, and an information box explains the
    // option.
    ctrlClic(e.G1, ColCompo::MJ, 1, Qt::LeftButton);
    EXPECT_TRUE(e.G1->texte(ColCompo::MJ, 1).isEmpty());
    EXPECT_EQ(d.dernier().icone, Icone::Information);
    EXPECT_TRUE(d.dernier().texte.startsWith("La fonction \"Activer/Désactiver la saisie de chiffres"));
}

TEST_F(Compositions, SupprCoupeEtEnregistre)
{
    composition(1, {{QStringLiteral("Dupont"), 2}, {QStringLiteral("Martin"), 1}});
    Evenements& e = ouvrir();
    // Row 1 is made captain so the test can check that cutting the name also clears its flag at
    // 2806.
    clic(e.G1, ColCompo::Nom, 1, Qt::RightButton);   // Dupont captain
    e.G1->setFocus();
    // The block covers row 1 from the name to the goals; Delete cuts it to the clipboard.
    e.G1->selectionnerBloc(Plage::bloc(ColCompo::Nom, 1, ColCompo::Buts, 1));
    QTest::keyClick(e.G1, Qt::Key_Delete);
    EXPECT_TRUE(e.G1->texte(ColCompo::Nom, 1).isEmpty());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Dupont"));
    const QByteArray o = compo(1);
    // The cut name is saved as 45 blanks and its goals and captain flag as 0, while row 2 keeps
    // Martin.
    EXPECT_EQ(o.mid(46, 45), QByteArray(45, ' '));
    EXPECT_EQ(Entier16(o, 3166), 0);
    EXPECT_EQ(Entier16(o, 2806), 0);
    EXPECT_EQ(o.mid(46 + 45, 6), QByteArray("Martin"));
    // Shown again, the cut player does not come back.
    choisirMatch(2);
    choisirMatch(1);
    EXPECT_TRUE(e.G1->texte(ColCompo::Nom, 1).isEmpty());
    EXPECT_EQ(e.G1->texte(ColCompo::Nom, 2), "Martin");
}

TEST_F(Compositions, JoueursGlissesDepuisLEffectif)
{
    // Four squad players with licences; record 1 holds one name, in row 1.
    effectif({"Alpha", "Bravo", "Charlie", "Delta"}, {"L1", "L2", "L3", "L4"});
    composition(1, {{QStringLiteral("Ancien"), 0}});
    ASSERT_TRUE(OuvrirCompositions(Equipe));
    {
        CompoMatch c1;
        CompoMatch2 c2;
        LireComposition(1, c1, c2);
        // Buts counts from 0, so index 57 is row 58, whose goals must survive the drop.
        c1.Buts[57] = 4;   // row 58 keeps its goals
        EcrireComposition(1, c1, c2);
    }
    Evenements& e = ouvrir();
    e.bt_Click(4);
    ASSERT_TRUE(e.cad->isVisible());
    ASSERT_EQ(e.l->count(), 4);
    for (int i = 0; i < 4; ++i)
        e.l->item(i)->setSelected(true);
    // Dropping at row 58 of 60 leaves room for three of the four players, in rows 58 to 60; the
    // box counts 1 player.
    e.G1->definirCelluleActive(ColCompo::Nom, 58);
    e.DeposerJoueurs();
    EXPECT_EQ(e.G1->texte(ColCompo::Nom, 58), "Alpha");
    EXPECT_EQ(e.G1->texte(ColCompo::Nom, 60), "Charlie");
    EXPECT_EQ(e.G1->texte(ColCompo::Licences, 59), "L2");
    EXPECT_EQ(e.G1->texte(ColCompo::Buts, 58), "4");
    const QByteArray o = compo(1);
    EXPECT_EQ(o.mid(46 + 45 * 59, 7), QByteArray("Charlie"));
    // Dropped players get quality T, stored in the bytes from 2746 + 57 onward.
    EXPECT_EQ(o.mid(2746 + 57, 3), QByteArray("TTT"));
    EXPECT_EQ(Entier16(o, 3166 + 2 * 57), 4);
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_TRUE(d.dernier().texte.contains("1 joueur(s)"));
}

TEST_F(Compositions, TransfertDesTotauxDansLEffectif)
{
    effectif({"dupont", "Absent"}, {"", "LIC-ABSENT"});
    // Dupont's name differs in case and in a trailing blank from the squad's "dupont". Match 1
    // gives a 40-character licence, match 3 none.
    Joueur dupont1{QStringLiteral("Dupont"), 1, 6.f, QString(40, u'7')};
    Joueur dupont3{QStringLiteral("DUPONT "), 2, 8.f, QString()};
    composition(1, {dupont1, {QStringLiteral("Nouveau"), 3}});
    composition(3, {dupont3});
    Evenements& e = ouvrir();
    // The question names the seven matches of Equipe; the first logged box must be that same text,
    // with OK and Cancel.
    const QString q = e.QuestionTransfert();
    EXPECT_TRUE(q.contains("pour les 7 matchs joués par " + Equipe + "  vont être totalisés pour chaque joueur"));
    d.prevoirReponse(Reponse::Ok);
    e.bt_Click(13);
    ASSERT_GE(d.journal().size(), 1);
    EXPECT_EQ(d.journal()[0].texte, q);
    EXPECT_EQ(d.journal()[0].icone, Icone::Question);
    EXPECT_EQ(d.journal()[0].boutons, Boutons::OkAnnuler);

    JoueursEquipe j1;
    JoueursEquipe2 j2;
    Fichiers::Lire(NumeroFichier::JoueursButeurs, 1, j1);
    Fichiers::Lire(NumeroFichier::JoueursButeurs2, 1, j2);
    EXPECT_EQ(TexteUtile(j1.Joueur[0]), "dupont");
    // 1 goal in match 1 plus 2 in match 3 give 3, credited to the squad's existing "dupont" entry,
    // whose spelling is kept.
    EXPECT_EQ(j1.Buts[0], 3);
    // The licence of match 1 (40 characters) cut to 30; the empty licence of
    // match 3 does not wipe it.
    EXPECT_EQ(TexteUtile(j2.Licence[0]), QString(30, u'7'));
    // A squad player in no line-up keeps 0 goals and his licence.
    EXPECT_EQ(j1.Buts[1], 0);
    EXPECT_EQ(TexteUtile(j2.Licence[1]), "LIC-ABSENT");
    // Nouveau is not in the squad, so he takes the next free slot with his 3 goals.
    EXPECT_EQ(TexteUtile(j1.Joueur[2]), "Nouveau");
    EXPECT_EQ(j1.Buts[2], 3);
    // Marks never reach the squad (it has no field for them): the record
    // holds only what the table gives.
    const QByteArray avant = c->lire("JoueursButeurs");

    // A total over 32767 is refused before anything is written.
    composition(2, {{QStringLiteral("Dupont"), 32000}});
    // With matches 1 and 3, Dupont's total becomes 1 + 32000 + 2 + 32000 = 64003, over 32767. A
    // critical box names dupont, and the squad file stays unchanged byte for byte.
    composition(4, {{QStringLiteral("Dupont"), 32000}});
    d.prevoirReponse(Reponse::Ok);
    e.bt_Click(13);
    EXPECT_EQ(d.dernier().icone, Icone::Critique);
    EXPECT_TRUE(d.dernier().texte.contains("dupont"));
    EXPECT_EQ(c->lire("JoueursButeurs"), avant);

    // Cancel does nothing.
    d.prevoirReponse(Reponse::Annuler);
    // Cancel on the question writes nothing.
    e.bt_Click(13);
    EXPECT_EQ(c->lire("JoueursButeurs"), avant);
}

TEST_F(Compositions, CopieEtPermutationDeDeuxMatchs)
{
    composition(1, {{QStringLiteral("Un"), 1, 5.5f, QStringLiteral("L1"), QStringLiteral("R")}}, QStringLiteral("Coach1"));
    composition(2, {{QStringLiteral("Deux"), 2}, {QStringLiteral("Trois"), 3}}, QStringLiteral("Coach2"));
    Evenements& e = ouvrir();
    // Button 7 opens the copy panel for the team shown.
    e.bt_Click(7);
    ASSERT_TRUE(e.CadI->isVisible());
    EXPECT_EQ(e.CadICaption->text(), "Concerne " + Equipe);
    // Source = the match shown (1); target = the first match: same text.
    EXPECT_EQ(e.Label3->text(), "Veuillez choisir 2 matchs différents svp.");
    EXPECT_FALSE(e.bt[6]->isEnabled());
    // cb[0] is the target, and index 1 chooses match 2. Two different matches enable button 6 and
    // bring up the swap message.
    e.cb[0]->setCurrentIndex(1);
    EXPECT_TRUE(e.bt[6]->isEnabled());
    EXPECT_EQ(e.Label3->text(), "La composition des équipes pour les 2 matchs concernés seront permutées.");

    // All four records are kept, to check that two swaps give back the exact bytes.
    const QByteArray un = compo(1), un2 = compo2(1), deux = compo(2), deux2 = compo2(2);
    d.prevoirReponse(Reponse::Ok);
    // OK to the transfer question runs the swap of matches 1 and 2.
    e.bt_Click(6);
    EXPECT_EQ(d.dernier().texte, "Ok pour lancer le transfert .");
    EXPECT_EQ(e.G1->texte(ColCompo::Nom, 2), "Trois");   // match 1 now holds the second line-up
    EXPECT_EQ(e.Gj->texte(2, 1), "Coach1");               // its own coach
    EXPECT_EQ(TexteUtile(QString::fromLatin1(compo(2).mid(46, 45))), "Un");
    d.prevoirReponse(Reponse::Ok);
    // A second swap must restore the four records byte for byte.
    e.bt_Click(6);
    EXPECT_EQ(compo(1), un);
    EXPECT_EQ(compo2(1), un2);
    EXPECT_EQ(compo(2), deux);
    EXPECT_EQ(compo2(2), deux2);

    // Copy of the names only: the target's events stay on their slots.
    e.Op[1]->click();
    EXPECT_EQ(e.LbC->text(), "Copier ...");
    EXPECT_TRUE(e.Label3->text().startsWith("La composition de l'équipe du match "));
    // Op[1] set copy mode, and with chkTr[1] unchecked only the names are copied. The target keeps
    // its goals 2 and 3 at 3166 and its coach Coach2 at 6826, while its second name is cleared
    // because the source has one player.
    e.chkTr[1]->setChecked(false);
    d.prevoirReponse(Reponse::Ok);
    e.bt_Click(6);
    EXPECT_EQ(compo(1), un);
    const QByteArray copie = compo(2);
    EXPECT_EQ(TexteUtile(QString::fromLatin1(copie.mid(46, 45))), "Un");
    EXPECT_TRUE(TexteUtile(QString::fromLatin1(copie.mid(46 + 45, 45))).isEmpty());
    EXPECT_EQ(Entier16(copie, 3166), 2);
    EXPECT_EQ(Entier16(copie, 3166 + 2), 3);
    EXPECT_EQ(copie.mid(6826, 6), QByteArray("Coach2"));

    // Cancel leaves both.
    d.prevoirReponse(Reponse::Annuler);
    // Cancel on the question leaves the target as copied.
    e.bt_Click(6);
    EXPECT_EQ(compo(2), copie);
}

TEST_F(Compositions, StatistiquesTotauxEtFiltre)
{
    // Match 1 gets a 3 - 1 score; matches 2 and 3 have none.
    const QVector<MatchEquipe> m = matchs();
    c->match(1, m[0].match, [](FicheMatch& fiche) {
        fiche.ScoreFinalA = QStringLiteral("3");
        fiche.ScoreFinalB = QStringLiteral("1");
    });
    composition(1, {{QStringLiteral("Dupont"), 1, 6.f}, {QStringLiteral("Martin"), 0, 0, {}, QStringLiteral("R")}});
    composition(2, {{QStringLiteral("Dupont"), 2, 8.f}});
    composition(3, {{QStringLiteral("Dupont")}});
    Evenements& e = ouvrir();
    // Button 0 switches to the statistics and is relabelled "Retour"; the line-up buttons 4 and 7
    // are off there.
    e.bt_Click(0);
    ASSERT_TRUE(e.CadS->isVisible());
    EXPECT_EQ(e.bt[0]->text(), "Retour");
    for (int i : {1, 9, 10, 11, 12})
        EXPECT_TRUE(e.bt[i]->isEnabled()) << i;
    for (int i : {4, 7})
        EXPECT_FALSE(e.bt[i]->isEnabled()) << i;
    Grille* gs = e.GS;
    // There is one row per player per match: Dupont in matches 1, 2 and 3, Martin in match 1.
    ASSERT_EQ(gs->nombreLignes(), 4);
    // Row -999 is the totals row. Marks 6 and 8 average 7.00, since Dupont's blank mark in match 3
    // is not counted. Goals are 1 + 2 = 3, with three T and Martin's R.
    EXPECT_EQ(gs->texte(ColStats::Notes, -999), "7.00");
    EXPECT_EQ(gs->texte(ColStats::Buts, -999), "3");
    EXPECT_EQ(gs->texte(ColStats::Qualite, -999), "3 T - 1 R");
    // The team won 3 - 1 only if it is side A of match 1 (cote 1); otherwise it lost.
    const bool equipeA = m[0].cote == 1;
    EXPECT_EQ(gs->texte(ColStats::Resultat, 1), equipeA ? "G" : "P");
    EXPECT_EQ(gs->texte(ColStats::Score, 1), "3 - 1");
    // Row 3 comes from a match with no score, shown as " - ".
    EXPECT_EQ(gs->texte(ColStats::Resultat, 3), "N");
    EXPECT_EQ(gs->texte(ColStats::Score, 3), " - ");

    // A filter on "Martin": the totals count the visible row only.
    gs->definirCelluleActive(ColStats::Nom, 2);
    // With the active cell on Martin's name, button 10 filters on it, and the totals then count
    // only that row; with no mark visible the average is blank. Button 1 shows every row again.
    e.bt_Click(10);
    EXPECT_EQ(gs->texte(ColStats::Qualite, -999), "0 T - 1 R");
    EXPECT_EQ(gs->texte(ColStats::Buts, -999), "0");
    EXPECT_TRUE(gs->texte(ColStats::Notes, -999).isEmpty());   // no mark visible: no average
    e.bt_Click(1);
    EXPECT_FALSE(gs->ligneMasquee(1));

    // The condensed view.
    e.OpS[1]->click();
    // The condensed view gives one row per player.
    ASSERT_EQ(gs->nombreLignes(), 2);
    EXPECT_EQ(gs->texte(ColStats::Nom, 1), "Dupont");
    EXPECT_EQ(gs->texte(ColStats::Nb, 1), "3");
    EXPECT_EQ(gs->texte(ColStats::Qualite, 1), "3 T - 0 R");
    EXPECT_EQ(gs->texte(ColStats::Buts, 1), "3");
    // Dupont's marks 6, 8 and none average to (6 + 8 + 0) / 3 = 4.67 here, while the totals row
    // gave 7.00.
    EXPECT_EQ(gs->texte(ColStats::Notes, 1), "4.67");
    EXPECT_TRUE(gs->colonneMasquee(ColStats::Contre));
    // Chosen again, it is made from the per-match rows again.
    e.OpS_Click(1);
    EXPECT_EQ(gs->nombreLignes(), 2);
    EXPECT_EQ(gs->texte(ColStats::Nb, 1), "3");

    // Back to the line-up.
    e.bt_Click(0);
    EXPECT_FALSE(e.CadS->isVisible());
    EXPECT_EQ(e.bt[0]->text(), "Statistiques");
    EXPECT_EQ(e.G1->texte(ColCompo::Nom, 1), "Dupont");
}

TEST_F(Compositions, FeuilleDeMatchEtSonImpression)
{
    const QVector<MatchEquipe> m = matchs();
    c->match(1, m[0].match, [](FicheMatch& fiche) { fiche.Arbitre = QStringLiteral("Arbitre Un"); });
    c->match(1, m[1].match, [](FicheMatch& fiche) { fiche.Arbitre = QStringLiteral("Arbitre Deux"); });
    composition(1, {{QStringLiteral("Dupont"), 2, 6.5f, QStringLiteral("L1")}, {}, {},
                    {QStringLiteral("Remplaçant"), 0, 0, {}, QStringLiteral("R")}},
                QStringLiteral("Coach Un"));
    composition(2, {{QStringLiteral("Autre")}}, QStringLiteral("Coach Deux"));
    // The window opens on match 1, whose record holds Coach Un and whose grid entry holds Arbitre
    // Un.
    Evenements& e = ouvrir(1);

    // The statistics read every match; Escape goes back to the line-up.
    e.bt_Click(0);
    // Escape leaves the statistics without closing the window.
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_FALSE(e.CadS->isVisible());
    EXPECT_TRUE(e.isVisible());

    // Button 15 builds the match sheet of the match shown, from record 1 and the grid's referee.
    e.bt_Click(15);
    ASSERT_TRUE(e.CadFm->isVisible());
    Grille* g = e.GFM;
    EXPECT_EQ(g->texte(2, 1), "Feuille de match de " + Equipe);
    EXPECT_EQ(g->texte(3, 5), "Coach Un");
    EXPECT_EQ(g->texte(3, 7), "Arbitre Un");
    // The sheet has 16 rows. Players start at row 14, and the empty rows 2 and 3 of record 1 are
    // left out, so the substitute follows on row 15.
    EXPECT_EQ(g->nombreLignes(), 16);
    // On the sheet, column 4 holds the quality, 7 the goals, 12 the mark and 17 the licence.
    EXPECT_EQ(g->texte(2, 14), "Dupont");
    EXPECT_EQ(g->texte(4, 14), "T");
    EXPECT_EQ(g->texte(7, 14), "2");
    EXPECT_EQ(g->texte(12, 14), "6.5");
    EXPECT_EQ(g->texte(17, 14), "L1");
    EXPECT_EQ(g->texte(2, 15), "Remplaçant");
    // An R quality is grey on the sheet, as in the entry grid.
    EXPECT_EQ(g->couleurTexte(4, 15), CouleurRVB(128, 128, 128));
    EXPECT_TRUE(g->texte(5, 14).isEmpty());

    // Printing: record 31, empty titles, the legend as footer.
    int imprime = 0;
    // A handler installed for Imprit2 catches the print, checking the grid, print record 31, the
    // empty titles and the legend footer; it must run once.
    InstallerEcran(QStringLiteral("Imprit2"), [&](QWidget*) {
        ++imprime;
        EXPECT_EQ(GrilleCourante.data(), g);
        EXPECT_EQ(NumPrefImpression, 31);
        EXPECT_TRUE(TitreImpression1.isEmpty());
        EXPECT_TRUE(TitreImpression2.isEmpty());
        EXPECT_TRUE(PiedImpression.startsWith("   Q = Qualité (Titul. ou Rempl.)  -  S = Sorties"));
    });
    e.bt_Click(16);
    EXPECT_EQ(imprime, 1);

    // The free text zone survives a rebuild; unchecking asks before it goes.
    e.Chk->click();
    // Chk has switched the free text zone on, and text is written at column 8, row 5; button 19
    // rebuilds the sheet and the text stays.
    g->definirTexte(8, 5, QStringLiteral("Note libre"));
    e.bt_Click(19);
    EXPECT_EQ(g->texte(8, 5), "Note libre");
    // Unchecking asks first: Cancel keeps the box checked and the text.
    d.prevoirReponse(Reponse::Annuler);
    e.Chk->click();
    EXPECT_TRUE(e.Chk->isChecked());
    EXPECT_EQ(d.dernier().texte, "Attention, le texte inscrit va être effacé.");
    // OK lets the uncheck go through and clears the text.
    d.prevoirReponse(Reponse::Ok);
    e.Chk->click();
    EXPECT_TRUE(g->texte(8, 5).isEmpty());

    // Closing the window with the sheet shown only hides the sheet.
    e.close();
    // While the sheet is shown, a close request hides only the sheet.
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(e.CadFm->isVisible());
}

} // namespace

namespace {

// The cells of the line-up window that differ from record n of the team's
// line-up files, read from their bytes: the entry grid's texts and captain
// tags, and the coach.
QStringList EcartsAvecLesFichiers(const CompetitionJx& c, const Evenements& e, int n)
{
    // Record n of each file, counted from 1, is read the same way as compo and compo2 read it.
    QByteArray o1 = c.lire(QStringLiteral("Compo_") + Equipe).mid((n - 1) * CompoMatch::Longueur, CompoMatch::Longueur);
    QByteArray o2 =
        c.lire(QStringLiteral("Compo2_") + Equipe).mid((n - 1) * CompoMatch2::Longueur, CompoMatch2::Longueur);
    // A record beyond the end of a file reads as zero bytes.
    o1.append(QByteArray(CompoMatch::Longueur - o1.size(), '\0'));
    o2.append(QByteArray(CompoMatch2::Longueur - o2.size(), '\0'));
    CompoMatch c1;
    CompoMatch2 c2;
    DecoderEnregistrement(c1, o1);
    DecoderEnregistrement(c2, o2);
    // The bytes go through the same record-to-table conversion as the screen's, so each cell is
    // compared with its expected text, blank for zero.
    const TableComposition t = TableDepuisComposition(c1, c2);
    QStringList ecarts;
    // A wrong row count is reported as one difference, and rows 1 to NbJoueurs are still compared.
    if (e.G1->nombreLignes() != CompoMatch::NbJoueurs)
        ecarts << QStringLiteral("%1 lignes").arg(e.G1->nombreLignes());
    for (int r = 1; r <= CompoMatch::NbJoueurs; ++r) {
        const LigneComposition& l = t.lignes[r - 1];
        for (int col = 1; col <= ColCompo::Nombre; ++col)
            if (e.G1->texte(col, r) != l[col])
                ecarts << QStringLiteral("(%1,%2) « %3 » au lieu de « %4 »").arg(col).arg(r).arg(e.G1->texte(col, r), l[col]);
        // A row counts as captain on screen when its name's tag is "1", as the captain test shows.
        if ((e.G1->tag(ColCompo::Nom, r) == QLatin1String("1")) != l.capitaine)
            ecarts << QStringLiteral("capitaine de la ligne %1").arg(r);
    }
    if (e.Gj->texte(2, 1) != t.entraineur)
        ecarts << QStringLiteral("entraîneur « %1 » au lieu de « %2 »").arg(e.Gj->texte(2, 1), t.entraineur);
    // An empty list means the screen and the files agree.
    return ecarts;
}

} // namespace

// A save that fails (a full disk, an I/O error) leaves on screen what the
// line-up files hold, whatever the gesture that asked for it: one box
// names the file and the cause, then the grid and the coach show the
// stored record again. The same gesture once the fault is gone is saved.
TEST_F(Compositions, UnEnregistrementQuiEchoueLaisseVoirCeQueLeDisqueContient)
{
    // Two squad players serve the drop case; records 1 and 2 hold names, goals, a mark, a licence
    // and coaches.
    effectif({"Alpha", "Bravo"}, {"LA", "LB"});
    composition(1, {{QStringLiteral("Dupont"), 2, 6.5f, QStringLiteral("L1")}, {QStringLiteral("Martin"), 1}},
                QStringLiteral("Coach1"));
    composition(2, {{QStringLiteral("Deux"), 3}, {QStringLiteral("Trois"), 4}}, QStringLiteral("Coach2"));
    Evenements& e = ouvrir();
    ASSERT_EQ(e.Gm->ligneActive(), 1);
    // un and deux name the two line-up files, not matches 1 and 2.
    const QString un = QStringLiteral("Compo_") + Equipe, deux = QStringLiteral("Compo2_") + Equipe;

    // The copy panel: source match 2, target the match shown, mode chosen.
    const auto transfert = [&](bool copier) {
        // Opens the panel if it is hidden and picks swap (Op[0]) or copy (Op[1]). Source cb[1]
        // index 1 is match 2, target cb[0] index 0 is match 1, the match shown, and the question
        // is answered OK.
        if (!e.CadI->isVisible())
            QTest::mouseClick(e.bt[7], Qt::LeftButton);
        QTest::mouseClick(e.Op[copier ? 1 : 0], Qt::LeftButton);
        e.cb[1]->setCurrentIndex(1);
        e.cb[0]->setCurrentIndex(0);
        d.prevoirReponse(Reponse::Ok);
        QTest::mouseClick(e.bt[6], Qt::LeftButton);
    };
    // One gesture, and the write fault to inject while it runs.
    struct Cas
    {
        const char* geste;
        QString fichier;   // the file whose writes fail
        int erreur;
        int ecrituresReussies;   // writes of that file that go through first
        std::function<void()> faire;
        bool deuxLineups = false;   // matches 1 and 2 written afresh before each try
    };
    // Earlier successful tries change records 1 and 2, so the copy and swap cases write both
    // afresh before each try. Moving to match 2 first makes the next choisirMatch(1) read record 1
    // again.
    const auto deuxLineups = [&] {
        composition(1, {{QStringLiteral("Dupont"), 2, 6.5f, QStringLiteral("L1")}, {QStringLiteral("Martin"), 1}},
                    QStringLiteral("Coach1"));
        composition(2, {{QStringLiteral("Deux"), 3}, {QStringLiteral("Trois"), 4}}, QStringLiteral("Coach2"));
        choisirMatch(2);   // match 1 read again when it is chosen next
    };
    // Each gesture saves through one of the two files; ENOSPC and EIO must give the full-disk and
    // the disk I/O messages checked below.
    const QVector<Cas> cas = {
        {"buts tapés", un, ENOSPC, 0, [&] { taper(e.G1, ColCompo::Buts, 1, QStringLiteral("7\r")); }},
        {"nom tapé dans une ligne vide", un, EIO, 0, [&] { taper(e.G1, ColCompo::Nom, 3, QStringLiteral("Petit\r")); }},
        {"FP tapé", deux, EIO, 0, [&] { taper(e.G1, ColCompo::FP, 2, QStringLiteral("4\r")); }},
        {"note tapée, puis clic ailleurs", un, ENOSPC, 0,
         [&] {
             taper(e.G1, ColCompo::Notes, 1, QStringLiteral("8"));
             clic(e.G1, ColCompo::Nom, 9);
         }},
        {"Ctrl + clic sur la qualité", un, EIO, 0, [&] { ctrlClic(e.G1, ColCompo::Qualite, 1, Qt::LeftButton); }},
        {"Ctrl + clic sur un compteur", deux, EIO, 0, [&] { ctrlClic(e.G1, ColCompo::MG, 2, Qt::LeftButton); }},
        {"capitaine par clic droit", deux, ENOSPC, 0, [&] { clic(e.G1, ColCompo::Nom, 2, Qt::RightButton); }},
        {"Suppr sur une sélection", un, EIO, 0,
         [&] {
             e.G1->setFocus();
             e.G1->selectionnerBloc(Plage::bloc(ColCompo::Nom, 2, ColCompo::Buts, 2));
             QTest::keyClick(e.G1, Qt::Key_Delete);
         }},
        {"entraîneur tapé", un, EIO, 0, [&] { taper(e.Gj, 2, 1, QStringLiteral("Nouveau\r")); }},
        {"joueurs glissés", un, ENOSPC, 0,
         [&] {
             if (!e.cad->isVisible())
                 QTest::mouseClick(e.bt[4], Qt::LeftButton);
             for (int i = 0; i < e.l->count(); ++i)
                 e.l->item(i)->setSelected(true);
             e.G1->definirCelluleActive(ColCompo::Nom, 10);
             e.DeposerJoueurs();
         }},
        {"copie sur le match affiché", deux, EIO, 0, [&] { transfert(true); }, true},
        {"permutation avec le match affiché", un, ENOSPC, 1, [&] { transfert(false); }, true},
    };
    // Every case starts with match 1 shown.
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.geste);
        if (k.deuxLineups)
            deuxLineups();
        choisirMatch(1);
        int ecritures = 0;
        // The hook receives each path written and returns 0 for every other file. For the case's
        // file it lets the first ecrituresReussies writes through and fails the rest with the
        // case's errno; the swap case, for example, lets one write of Compo_ pass and fails the
        // next.
        FichierSur::PanneSimulee = [&](const QString& chemin) {
            if (!chemin.endsWith(u'/' + k.fichier))
                return 0;
            return ++ecritures > k.ecrituresReussies ? k.erreur : 0;
        };
        d.viderJournal();
        k.faire();
        QApplication::processEvents();
        // The hook is removed right after the gesture, so the second try and later tests write
        // normally.
        FichierSur::PanneSimulee = nullptr;
        // Besides the copy panel's question, one box.
        QStringList boites;
        for (const DialogueAffiche& m : d.journal(GenreDialogue::Message))
            if (m.texte != QLatin1String("Ok pour lancer le transfert ."))
                boites << m.texte;
        // Exactly one box must appear besides the copy question, naming the file and the cause.
        EXPECT_EQ(boites.size(), 1) << d.resume().toStdString();
        if (boites.isEmpty())
            continue;
        const QString texte = boites.first();
        EXPECT_TRUE(texte.contains(k.fichier + QStringLiteral(" : ")
                                   + (k.erreur == EIO ? QStringLiteral("erreur d'entrée/sortie du disque")
                                                      : QStringLiteral("le disque est plein"))))
            << texte.toStdString();
        // After the failure, the grid and the coach must match the record on disk for the match
        // shown.
        EXPECT_EQ(EcartsAvecLesFichiers(*c, e, e.Gm->ligneActive()), QStringList());

        // The fault gone, the same gesture is saved.
        if (k.deuxLineups) {
            // The records are rewritten and match 1 read again, so that the repeated gesture
            // changes something on disk.
            deuxLineups();
            choisirMatch(1);
        }
        // Both files are read before the retry; at least one must differ after it.
        const QByteArray avant1 = c->lire(un), avant2 = c->lire(deux);
        d.viderJournal();
        k.faire();
        QApplication::processEvents();
        EXPECT_TRUE(c->lire(un) != avant1 || c->lire(deux) != avant2);
        EXPECT_EQ(EcartsAvecLesFichiers(*c, e, e.Gm->ligneActive()), QStringList());
        // On the retry no box may appear besides the copy question.
        for (const DialogueAffiche& m : d.journal(GenreDialogue::Message))
            EXPECT_EQ(m.texte, "Ok pour lancer le transfert .");
    }
}
