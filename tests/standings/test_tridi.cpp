// The window "Tris divers" driven as a user would: opening, statistics,
// scopes, order, tie colours and their options, help, closing.

#include "EssaisClassements.h"

#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "engine/Recherches.h"
#include "core/PreferencesImpression.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "standings/tridi.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "support/EcranFactice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace essais;

namespace {

// Default tie shades: the window writes these back into options 14 and 15 when they are empty. On
// a ranking with ties, the rank blocks alternate between them: 1, 2 (shared), 4 gives Couleur1,
// Couleur2, Couleur2, Couleur1.
constexpr qint32 Couleur1 = 14744828;   // RGB 252, 252, 224
constexpr qint32 Couleur2 = 16318198;   // RGB 246, 254, 248
// Background every cell takes once the tie colours are switched off.
constexpr qint32 Blanc = CouleurRVB(255, 255, 255);

// Builds a plain team row through equipe() and sets its fair-play points. Used for group 1 only,
// so that the "Fair-Play" statistic there has one tie: Bruges and Charleroi on 3.
LigneClassement avecFairPlay(const QString& nom, int groupe, int points)
{
    LigneClassement l = equipe(nom, groupe);
    l.PtsFairPlay() = points;
    return l;
}

// Mode 1, two groups of four played, a first final phase laid out. Group 1
// has 3, 2, 1 and 0 wins and fair-play points 1, 3, 3, 5; group 2 only
// draws.
class FenetreTrisDivers : public ::testing::Test
{
protected:
    // The competition the fixture fills before any window is built; its files stay open for the
    // whole test.
    CompetitionEssai c{1, 2, 4};
    // Scripted dialogue recorder: tests queue a colour answer ahead of time and read back how many
    // messages, colour pickers and help calls were shown.
    DialoguesScriptes& d = DialoguesDuTest();
    // Owns the window so that the destructor can destroy it before the global flags it reads are
    // reset.
    std::unique_ptr<tridi> f;

    FenetreTrisDivers()
    {
        // Group 1 gives Anvers 3 wins (2-1, 1-0, 3-0), Bruges 2, Charleroi 1 and Dinant 0. Anvers
        // scores 2+1+3 = 6 goals, the first value checked under "Buts Marqués".
        ecrireEquipes(c, 1, {avecFairPlay("Anvers", 1, 1), avecFairPlay("Bruges", 1, 3),
                             avecFairPlay("Charleroi", 1, 3), avecFairPlay("Dinant", 1, 5)});
        ecrireEquipes(c, 2, {equipe("Caen", 2), equipe("Dijon", 2), equipe("Lens", 2), equipe("Nantes", 2)});
        ecrireMatchs(c, 1, {match("Anvers", "Bruges", "2", "1"), match("Charleroi", "Dinant", "1", "0"),
                            match("Anvers", "Charleroi", "1", "0"), match("Bruges", "Dinant", "1", "0"),
                            match("Anvers", "Dinant", "3", "0"), match("Bruges", "Charleroi", "2", "0")});
        ecrireMatchs(c, 2, {match("Caen", "Dijon", "1", "1"), match("Lens", "Nantes", "0", "0"),
                            match("Caen", "Lens", "2", "2"), match("Dijon", "Nantes", "1", "1"),
                            match("Caen", "Nantes", "0", "0"), match("Dijon", "Lens", "3", "3")});
        // Phase 3 holds two matches between the groups; its existence is what enables cho[2].
        ecrireMatchs(c, 3, {match("Anvers", "Dijon", "2", "0"), match("Caen", "Bruges", "1", "1", "", "")});
        ouvrir();
        // 4 teams play each other once: 4 × 3 / 2 = 6 matches.
        NbMatchsGroupe = 6;   // set by the match grid when it loads
    }
    // The window goes first, then the batch flag that PilotageParLesPalmaresSansFenetre sets, so
    // no later test opens in batch mode.
    ~FenetreTrisDivers() override
    {
        f.reset();
        BatchClassements = false;
    }

    // The current phase must be set and its files opened before Form_Load, because loading reads
    // them. Opening on phase 3 switches to the whole tournament. Form_Load is called directly, so
    // no modal loop starts.
    tridi& ouvrirFenetre(int groupe = 1)
    {
        GroupeCourant = groupe;
        OuvrirGroupe(0);
        f = std::make_unique<tridi>();
        f->Form_Load();
        return *f;
    }

    // TexteUtile strips the padding of the stored cell text. Names are kept 35 characters wide,
    // yet compare here as "ANVERS".
    QStringList colonne(int c) const
    {
        QStringList r;
        for (int l = 1; l <= f->G1->nombreLignes(); ++l)
            r << TexteUtile(f->G1->texte(c, l));
        return r;
    }
    // Column 1 tags, one per row; "E" marks a rank shared by tied teams.
    QStringList tags() const
    {
        QStringList r;
        for (int l = 1; l <= f->G1->nombreLignes(); ++l)
            r << f->G1->tag(1, l);
        return r;
    }

    // Decodes record 1 of the general-parameters file from its raw bytes. Tests thus check what
    // the window wrote to disk, not the in-memory buffer.
    ParametresGeneraux optionsLues() const
    {
        ParametresGeneraux p;
        DecoderEnregistrement(p, Fichiers::LireOctets(NumeroFichier::ParametresGeneraux, 1));
        return p;
    }
};

// Sends the event synchronously at the widget's centre. A release reports no button still held, so
// its buttons state is NoButton.
void souris(QWidget* w, QEvent::Type type)
{
    const QPoint p = w->rect().center();
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(FenetreTrisDivers, OuvertureSurLesVictoiresDuGroupeCourant)
{
    tridi& t = ouvrirFenetre(1);
    EXPECT_EQ(t.windowTitle(), "Tris divers");
    EXPECT_EQ(t.lm->currentRow(), 0);
    EXPECT_EQ(t.NumeroTheme, 1);
    EXPECT_FALSE(t.cho[0]->isChecked());
    EXPECT_EQ(t.cho[1]->text(), "Ensemble des 2 groupes");
    EXPECT_FALSE(t.ChkT->isChecked());
    EXPECT_FALSE(t.cb->isHidden());
    EXPECT_EQ(t.cb->currentText(), "Groupe n° 1");
    EXPECT_EQ(colonne(3), QStringList({"ANVERS", "BRUGES", "CHARLEROI", "DINANT"}));
    EXPECT_EQ(colonne(4), QStringList({"3", "2", "1", "0"}));
    EXPECT_EQ(t.G1->texte(3, 1), QStringLiteral("ANVERS").leftJustified(35));
    EXPECT_TRUE(t.G1->colonneMasquee(2));
    EXPECT_EQ(t.Lbl->text(), "Victoires (6)");
    EXPECT_TRUE(t.cho[2]->isEnabled());       // the first final phase exists
    EXPECT_TRUE(t.cad[2]->isHidden());        // score options: goal statistics only
    // The standings were computed again when the window opened.
    LigneClassement l;
    // Record 1 of the standings file after opening holds Anvers with 3 wins, so the standings were
    // recomputed and written in ranked order.
    Fichiers::Lire(NumeroFichier::Classe, 1, l);
    EXPECT_EQ(TexteUtile(l.NomEquipe), "Anvers");
    EXPECT_EQ(l.Gagnes, 3);
    // The best value is drawn red and the zero-win row grey.
    EXPECT_EQ(t.G1->couleurTexte(4, 1), CouleurRVB(255, 0, 0));
    EXPECT_EQ(t.G1->couleurTexte(4, 4), CouleurRVB(192, 192, 192));
}

TEST_F(FenetreTrisDivers, DepuisUnePhaseFinaleToutLeTournoi)
{
    tridi& t = ouvrirFenetre(3);
    EXPECT_TRUE(t.cho[0]->isChecked());
    EXPECT_TRUE(t.ToutLeTournoi);
    // 8 rows: both groups of four together, with the group column visible.
    EXPECT_EQ(t.G1->nombreLignes(), 8);
    EXPECT_FALSE(t.G1->colonneMasquee(2));
    EXPECT_EQ(t.Lb->text(), "Ensemble du Tournoi");
    EXPECT_TRUE(t.cb->isHidden());
    EXPECT_EQ(t.G1->texte(3, 1).trimmed(), "ANVERS");
    EXPECT_EQ(t.G1->texte(2, 1), "1");
}

TEST_F(FenetreTrisDivers, OrdreInverseSelonLaStatistiqueOuLeChoixDeLUtilisateur)
{
    tridi& t = ouvrirFenetre(1);
    // "Défaites" checks the reverse box on its own, so Anvers with no defeat comes first.
    t.choisirTheme(2);   // "Défaites"
    EXPECT_TRUE(t.ChkT->isChecked());
    EXPECT_EQ(colonne(3).first(), "ANVERS");
    t.choisirTheme(0);   // "Victoires"
    EXPECT_FALSE(t.ChkT->isChecked());

    // The user's own click keeps the order for this statistic...
    t.ChkT->click();
    EXPECT_TRUE(t.ChkT->isChecked());
    // Reversed victories put Dinant (0 wins) at the top.
    EXPECT_EQ(colonne(3).first(), "DINANT");
    // ...and the next statistic takes its default order again.
    t.choisirTheme(1);
    EXPECT_FALSE(t.ChkT->isChecked());
    t.choisirTheme(4);
    EXPECT_TRUE(t.ChkT->isChecked());
    EXPECT_FALSE(t.cad[2]->isHidden());
}

TEST_F(FenetreTrisDivers, ExAequoRangsEtiquettesEtCouleurs)
{
    tridi& t = ouvrirFenetre(1);
    ASSERT_TRUE(t.ChkC->isChecked());
    t.choisirTheme(8);   // "Fair-Play": 5, 3, 3, 1
    EXPECT_EQ(colonne(4), QStringList({"5", "3", "3", "1"}));
    EXPECT_EQ(colonne(3), QStringList({"DINANT", "BRUGES", "CHARLEROI", "ANVERS"}));
    // Tied teams share rank 2, and the next rank skips to 4: two rows used rank 2.
    EXPECT_EQ(colonne(1), QStringList({"1", "2", "2", "4"}));
    EXPECT_EQ(tags(), QStringList({"", "E", "E", ""}));
    EXPECT_EQ(t.G1->couleurFond(3, 1), Couleur1);
    EXPECT_EQ(t.G1->couleurFond(3, 2), Couleur2);
    EXPECT_EQ(t.G1->couleurFond(1, 3), Couleur2);
    EXPECT_EQ(t.G1->couleurFond(4, 4), Couleur1);
    EXPECT_EQ(t.G1->fusionColonne(1), 1);   // a shared rank shows once

    // Colours off: written at once, the ranks and tags stay.
    t.ChkC->click();
    // The colour switch is saved to the parameters file at once, not on closing.
    EXPECT_EQ(optionsLues().entier(ParametresGeneraux::CouleursTridi), 0);
    EXPECT_EQ(t.G1->couleurFond(3, 2), Blanc);
    EXPECT_EQ(colonne(1), QStringList({"1", "2", "2", "4"}));
    EXPECT_EQ(tags(), QStringList({"", "E", "E", ""}));

    // Rebuilt with colours off: ranks and tags are still written.
    t.choisirTheme(8);
    EXPECT_EQ(colonne(1), QStringList({"1", "2", "2", "4"}));
    EXPECT_EQ(tags(), QStringList({"", "E", "E", ""}));
    EXPECT_EQ(t.G1->couleurFond(3, 2), Blanc);
}

TEST_F(FenetreTrisDivers, EnsembleDuTournoiParLaCaseGardeLOrdreDuTri)
{
    tridi& t = ouvrirFenetre(1);
    t.choisirTheme(8);
    // With colours on, the click ranks the ties in the order of the ordering
    // procedure (not by name).
    t.cho[0]->click();
    EXPECT_EQ(t.G1->nombreLignes(), 8);
    // Within the fair-play tie Charleroi now precedes Bruges: the order from the ordering
    // procedure, not alphabetical order.
    EXPECT_EQ(colonne(3).mid(0, 4), QStringList({"DINANT", "CHARLEROI", "BRUGES", "ANVERS"}));
    // Rank 5 goes to the first team of group 2, after the four of group 1.
    EXPECT_EQ(colonne(1).mid(0, 5), QStringList({"1", "2", "2", "4", "5"}));
    EXPECT_EQ(t.G1->tag(1, 2), "E");

    // With colours off, the rank column keeps the positions.
    t.ChkC->click();
    t.cho[0]->click();   // off: the group again
    t.cho[0]->click();   // on
    // Without colours the rank column just counts positions, and tied rows lose their "E" tag.
    EXPECT_EQ(colonne(1).mid(0, 4), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(t.G1->tag(1, 2), "");
}

TEST_F(FenetreTrisDivers, UnBlocParGroupe)
{
    tridi& t = ouvrirFenetre(1);
    // Each group becomes a block of 7 rows: a heading row 400 high, another row, four team rows
    // and an empty row. 2 × 7 = 14.
    t.cho[1]->click();
    EXPECT_FALSE(t.cho[0]->isChecked());
    EXPECT_EQ(t.G1->texte(3, 1), " Groupe n° 1");
    EXPECT_EQ(t.G1->couleurFond(1, 1), CouleurRVB(255, 255, 192));
    EXPECT_TRUE(t.G1->format(3, 1).gras.value_or(false));
    EXPECT_EQ(t.G1->hauteurLigne(1), 400);
    EXPECT_EQ(t.G1->hauteurLigne(2), 200);
    EXPECT_EQ(t.G1->texte(3, 3).trimmed(), "ANVERS");
    EXPECT_EQ(t.G1->texte(1, 6), "4");
    EXPECT_EQ(t.G1->texte(3, 7), "");                 // empty row after the group
    EXPECT_EQ(t.G1->texte(3, 8), " Groupe n° 2");
    EXPECT_EQ(t.G1->texte(1, 13), "4");               // ranks are positions, draws or not
    // Group 2 has only draws, so all its teams are level on wins, yet in this scope no tie tag is
    // set and the tie colours are disabled.
    EXPECT_EQ(t.G1->tag(1, 11), "");
    EXPECT_EQ(t.G1->nombreLignes(), 14);
    EXPECT_FALSE(t.ChkC->isEnabled());
    EXPECT_FALSE(t.G1->entetesLignesVisibles());
    EXPECT_EQ(t.Lb->text(), "Ensemble des 2 groupes");
    EXPECT_EQ(t.Lbl->text(), "Victoires (6)");
}

TEST_F(FenetreTrisDivers, ScoresInitiauxParLaCaseDesNuls)
{
    tridi& t = ouvrirFenetre(1);
    t.choisirTheme(3);   // "Buts Marqués"
    EXPECT_FALSE(t.cad[2]->isHidden());
    EXPECT_TRUE(t.Op[0]->isChecked());
    // Ticking the draws box switches the score option to Op[1], drawn scores only. Group 1 has no
    // drawn match, so every count is 0.
    t.ChkN->click();
    EXPECT_TRUE(t.Op[1]->isChecked());
    // Drawn scores only: nobody in group 1 has one.
    EXPECT_EQ(colonne(4), QStringList({"0", "0", "0", "0"}));
    t.ChkN->click();
    EXPECT_TRUE(t.Op[1]->isChecked());
    // Unticking leaves Op[1] selected, yet the column shows full totals again: Anvers 6.
    EXPECT_EQ(colonne(4).first(), "6");
}

TEST_F(FenetreTrisDivers, CouleursVidesRecreeesAvecLeursDefauts)
{
    // Option 14 gets an empty tagged value, 15 empty text and 18 an out-of-range -1. Loading must
    // replace all three with the defaults and save them.
    TamponParametresGeneraux[14] = ValeurBalisee();
    TamponParametresGeneraux[15] = ValeurBalisee::texte("");
    TamponParametresGeneraux.fixerEntier(18, -1);
    Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);

    ouvrirFenetre(1);
    const ParametresGeneraux p = optionsLues();
    EXPECT_EQ(p[14], ValeurBalisee::long32(14744828));
    EXPECT_EQ(p[15], ValeurBalisee::long32(16318198));
    EXPECT_EQ(p[18], ValeurBalisee::entier(1));
    EXPECT_TRUE(f->ChkC->isChecked());
}

TEST_F(FenetreTrisDivers, ChoixDUneCouleurDEgalite)
{
    tridi& t = ouvrirFenetre(1);
    t.choisirTheme(8);
    // Queues the answer of the next colour dialog. Clicking the second colour label stores it as
    // option 15 and repaints tied row 2 at once.
    d.prevoirCouleur(CouleurRVB(10, 20, 30));
    souris(t.LbCoul[1], QEvent::MouseButtonPress);
    souris(t.LbCoul[1], QEvent::MouseButtonRelease);
    EXPECT_EQ(d.nombre(GenreDialogue::Couleur), 1);
    EXPECT_EQ(optionsLues().entier(15), CouleurRVB(10, 20, 30));
    EXPECT_EQ(t.G1->couleurFond(3, 2), CouleurRVB(10, 20, 30));

    // Cancelled: nothing changes.
    souris(t.LbCoul[0], QEvent::MouseButtonPress);
    souris(t.LbCoul[0], QEvent::MouseButtonRelease);
    EXPECT_EQ(optionsLues().entier(14), Couleur1);
}

TEST_F(FenetreTrisDivers, PilotageParLesPalmaresSansFenetre)
{
    // In batch mode loading picks theme 0 and fills no row; the grid waits for a request from the
    // board.
    BatchClassements = true;
    tridi& t = ouvrirFenetre(1);
    EXPECT_EQ(t.NumeroTheme, 0);
    EXPECT_EQ(t.G1->texte(3, 1), "");
    // The board's request ranks every group, ties included, in the
    // statistic's own order whatever "Ordre Inverse" held.
    t.ChkT->setChecked(true);
    // The box is checked first to show that a batch request ignores it: fair play still ranks
    // Dinant (5) first.
    t.choisirTheme(8);
    EXPECT_EQ(t.G1->nombreLignes(), 8);
    EXPECT_EQ(colonne(3).first(), "DINANT");
    EXPECT_EQ(tags().mid(0, 3), QStringList({"", "E", "E"}));
    // Asking again rebuilds.
    t.choisirTheme(8);
    EXPECT_EQ(t.G1->nombreLignes(), 8);
}

TEST_F(FenetreTrisDivers, ModificateursSeulsSurLaGrille)
{
    tridi& t = ouvrirFenetre(1);
    t.show();
    t.G1->setFocus();
    t.G1->definirCelluleActive(3, 2);
    const QStringList avant = colonne(3);
    // Pressing and releasing modifier keys around the typed text must neither edit the active cell
    // nor raise a message.
    ToucherModificateurs(t.G1);
    FrapperAuClavier(t.G1, QStringLiteral("Ab"));
    ToucherModificateurs(t.G1);
    EXPECT_EQ(colonne(3), avant);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
}

TEST_F(FenetreTrisDivers, AideEtFermetureRestaurentLePhaseEtLEquipe)
{
    // The padded team name is put back trimmed when the window closes.
    NomEquipeCourante = QStringLiteral("  Lens ");
    tridi& t = ouvrirFenetre(2);
    // The help button and F1 each open help, with contexts 26 and 97 respectively.
    t.bt[1]->click();
    QTest::keyClick(&t, Qt::Key_F1);
    const QVector<DialogueAffiche> aides = d.journal(GenreDialogue::Aide);
    ASSERT_EQ(aides.size(), 2);
    EXPECT_EQ(aides[0].contexteAide, 26);
    EXPECT_EQ(aides[1].contexteAide, 97);
    EXPECT_FALSE(t.bt[0]->isEnabled());   // printing waits for its window

    // Another group chosen, then the window closed.
    t.cb->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt only sends for user choices; the
    // signal is emitted by hand to reload group 1.
    emit t.cb->activated(0);
    EXPECT_EQ(colonne(3).first(), "ANVERS");
    EXPECT_EQ(GroupeCourant, 1);
    // Rejecting restores the phase open before the window (group 2), even though the combo
    // switched the globals to group 1.
    t.reject();
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(NomEquipeCourante, "Lens");
    EXPECT_EQ(Fichiers::Chemin(NumeroFichier::Groupe), CheminDansCompetition("Groupe02"));
}

TEST_F(FenetreTrisDivers, AfficheeModalementPuisFermee)
{
    GroupeCourant = 1;
    OuvrirGroupe(0);
    QStringList vu;
    // Runs when the modal window appears, checks its first row and rejects it, so that
    // AfficherTrisDivers returns.
    SurveillanceModale surveillance([&](QWidget* w) {
        auto* fenetre = qobject_cast<tridi*>(w);
        ASSERT_NE(fenetre, nullptr);
        vu << fenetre->windowTitle() << fenetre->G1->texte(3, 1).trimmed();
        fenetre->reject();
    });
    AfficherTrisDivers(nullptr);
    EXPECT_EQ(vu, QStringList({"Tris divers", "ANVERS"}));
}

TEST_F(FenetreTrisDivers, ImpressionRemetLesTitresEtUnPiedVide)
{
    // Counts how often the window named Imprit2 opens. The footer is set beforehand to show that
    // printing from here clears it.
    EcranFactice impression(QStringLiteral("Imprit2"));
    PiedImpression = QStringLiteral("Phase préliminaire");
    tridi& t = ouvrirFenetre(1);
    ASSERT_TRUE(t.bt[0]->isEnabled());
    t.bt[0]->click();
    EXPECT_EQ(impression.ouvertures, 1);
    EXPECT_EQ(NumPrefImpression, 9);
    EXPECT_EQ(GrilleCourante.data(), t.G1);
    EXPECT_EQ(TitreImpression1, NomCompetition);
    EXPECT_EQ(TitreImpression2, t.Lb->text() + " - Tris par " + t.Lbl->text());
    // Another screen's footer never prints here.
    EXPECT_TRUE(PiedImpression.isEmpty());
}

// Every header shown whole, on one line, whatever the statistic: "Groupe",
// "Buts Marqués", "Meilleures équipes".
TEST_F(FenetreTrisDivers, LesTitresDesColonnesTiennentDansLeurLargeur)
{
    // Phase 3 shows the group column, so all four headers are measured for each statistic in the
    // list.
    tridi& t = ouvrirFenetre(3);   // the whole tournament: the group column shown
    ASSERT_FALSE(t.G1->colonneMasquee(2));
    for (int theme = 0; theme < t.lm->count(); ++theme) {
        t.choisirTheme(theme);
        // A zero header width would make every comparison below pass trivially.
        ASSERT_GT(t.G1->largeurTexte(4, 0), 0);
        for (int c = 1; c <= 4; ++c)
            EXPECT_GE(t.G1->largeurColonne(c), t.G1->largeurTexte(c, 0))
                << qPrintable(t.G1->texte(c, 0)) << " / " << qPrintable(t.lm->item(theme)->text());
    }
}
