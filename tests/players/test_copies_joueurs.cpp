// The windows that keep a copy of a team's players, of its team record or
// of its line-ups, against the windows that save the same data: whatever
// window saves last, what the other saved stays on the disk; a window with
// news shows what the disk holds before its user changes more, and says
// nothing when nothing is lost.
//
// The copies: « Saisies diverses », the scoreboard's players panel, the
// line-ups, the squads. The changes saved by another window: a player's
// goals, a player renamed, a player added, the team's penalty points, the
// line-ups' totals sent to the squad (« MAJ »), the team renamed in the
// groups window. Each in both orders, with or without the match grid
// activated between the two saves; the player files' records are read.

#include "matchgrid/EssaiJx.h"

#include "clubs/EcransClubs.h"
#include "clubs/Effectifs.h"
#include "core/Compositions.h"
#include "core/DonneesModifiees.h"
#include "engine/Compositions.h"
#include "engine/Effectifs.h"
#include "engine/Recherches.h"
#include "grids/EcransGrilles.h"
#include "grids/LesGroupes.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "platform/Ecrans.h"
#include "platform/Son.h"
#include "players/Buteurs2.h"
#include "players/EcransJoueurs.h"
#include "players/Evenements.h"
#include "support/Clavier.h"
#include "support/DialoguesScriptes.h"
#include "support/FenetreModale.h"
#include "support/SonMuet.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The windows that hold a copy, and those that save the change another
// window must keep.
enum class Fenetre { Saisies, Tableau, Compositions, Effectifs, Groupes };

const char* NomFenetre(Fenetre f)
{
    switch (f) {
    case Fenetre::Saisies: return "Saisies diverses";
    case Fenetre::Tableau: return "tableau";
    case Fenetre::Compositions: return "compositions";
    case Fenetre::Effectifs: return "effectifs";
    default: return "groupes";
    }
}

enum class Changement { Buts, Nom, Ajout, Penalite, Maj, Renommer };

const char* NomChangement(Changement c)
{
    switch (c) {
    case Changement::Buts: return "buts";
    case Changement::Nom: return "nom";
    case Changement::Ajout: return "joueur ajouté";
    case Changement::Penalite: return "pénalités";
    case Changement::Maj: return "MAJ";
    default: return "équipe renommée";
    }
}

// Two groups of four teams. The team of the first match of group 1 has
// three players (Dupont 2 goals, Martin 1, Bernard 0) and a line-up for its
// first match (Dupont, 3 goals).
class CopiesDesJoueurs : public EcranJx
{
protected:
    SonMuet son;
    DialoguesScriptes& d = DialoguesDuTest();
    QString equipe;          // its name at the start
    qint16 numero = 0;       // its record in the player files
    int position = 0;        // its record in CLASSE01
    std::unique_ptr<Buteurs2> saisies;
    std::unique_ptr<Evenements> compositions;
    std::unique_ptr<Effectifs> effectifs;
    std::unique_ptr<LesGroupes> groupes;

    void SetUp() override
    {
        InstallerLecteurSon(&son);
        InstallerChronometre([] { return qint64(10000); });
        InstallerMatchEnCours();
        InstallerEcransJoueurs();
        InstallerEcransClubs();
        InstallerEcransGrilles();
        preparer();
    }

    // A fresh competition, its match grid shown on group 1.
    void preparer()
    {
        numero = 0;
        position = 0;
        creer(1, 2, 4);
        CreerFichiersJoueurs();
        TamponParametresGeneraux.fixerEntier(ParametresGeneraux::SaisieSouris, 1);
        c->parametres([](Parametres& p) { p.fixerEntier(Parametres::CartonsParEquipe, 0); });
        equipe = TexteUtile(c->lireMatch(1, 1).EquipeA);
        for (int r = 1; r <= 4 && numero == 0; ++r) {
            const LigneClassement l = c->enregistrement<LigneClassement>(QStringLiteral("CLASSE01"), r);
            if (TexteUtile(l.NomEquipe) == equipe) {
                numero = l.NumeroEquipe;
                position = r;
            }
        }
        ASSERT_GE(numero, 1);
        JoueursEquipe j1;
        JoueursEquipe2 j2;
        Fichiers::Lire(NumeroFichier::JoueursButeurs, numero, j1);
        Fichiers::Lire(NumeroFichier::JoueursButeurs2, numero, j2);
        const QStringList noms = {"Dupont", "Martin", "Bernard"};
        for (int i = 0; i < noms.size(); ++i)
            j1.Joueur[i] = noms[i];
        j1.Buts[0] = 2;
        j1.Buts[1] = 1;
        Fichiers::Ecrire(NumeroFichier::JoueursButeurs, numero, j1);
        Fichiers::Ecrire(NumeroFichier::JoueursButeurs2, numero, j2);
        ASSERT_TRUE(OuvrirCompositions(equipe));
        TableComposition t = ChargerComposition(1);
        t.lignes[0][ColCompo::Nom] = QStringLiteral("Dupont");
        t.lignes[0][ColCompo::Qualite] = QStringLiteral("T");
        t.lignes[0][ColCompo::Buts] = QStringLiteral("3");
        EnregistrerComposition(1, t);
        Fichiers::Fermer(NumeroFichier::Compo);
        Fichiers::Fermer(NumeroFichier::Compo2);
        ouvrir();
        montrer(QStringLiteral("Groupe 01"));
        g().definirCelluleActive(3, 1);
        d.viderJournal();
    }

    void TearDown() override
    {
        nettoyer();
        for (const char* e : {"MatchEnCours", "Chrono", "classbut", "Buteurs2", "Evenements", "LesClubs", "Cale",
                              "Arbitrage", "Effectifs", "Transf", "Ph_Libre", "LesGroupes", "perso"})
            InstallerEcran(QString::fromLatin1(e), {});
        InstallerChrono({});
        InstallerLecteurSon(nullptr);
        EcranJx::TearDown();
    }

    // Every window closed.
    void nettoyer()
    {
        for (QWidget* w : {static_cast<QWidget*>(groupes.get()), static_cast<QWidget*>(effectifs.get()),
                           static_cast<QWidget*>(compositions.get()), static_cast<QWidget*>(saisies.get())})
            if (w && w->isVisible())
                w->close();
        groupes.reset();
        effectifs.reset();
        compositions.reset();
        saisies.reset();
        if (MatchEnCours* t = MatchEnCoursExistant()) {
            // No score counted: it closes without its question.
            t->ScoreModifie = false;
            t->close();
        }
        QApplication::processEvents();
        delete MatchEnCoursExistant();
        delete ChronometreExistant();
        ecran.reset();
    }

    // ---- The windows -------------------------------------------------------------------

    // In the program these windows stack modally over the match grid; here
    // two of them stay open side by side, each with its copy, so that
    // either can save first. What each keeps and writes is the same.
    template <class W> void montrerSansModalite(W& w)
    {
        w.setModal(false);
        w.show();
        QApplication::processEvents();
    }

    void ouvrirFenetre(Fenetre f)
    {
        switch (f) {
        case Fenetre::Saisies:
            EquipesDuMatch = {equipe, TexteUtile(c->lireMatch(1, 1).EquipeB)};
            saisies = std::make_unique<Buteurs2>();
            saisies->Form_Load();
            montrerSansModalite(*saisies);
            ASSERT_EQ(saisies->EquipeChoisie(0), equipe);
            break;
        case Fenetre::Tableau: {
            ecran->Bt[31]->click();
            MatchEnCours* t = MatchEnCoursExistant();
            ASSERT_NE(t, nullptr);
            QTest::mouseClick(t->LbE[0], Qt::RightButton);
            ASSERT_TRUE(t->CadJ->isVisible());
            ASSERT_EQ(t->Lab[3]->text(), equipe);
            break;
        }
        case Fenetre::Compositions:
            NomEquipeCourante = equipe;
            EquipesDuMatch.clear();
            compositions = std::make_unique<Evenements>();
            compositions->Form_Load();
            montrerSansModalite(*compositions);
            ASSERT_EQ(compositions->Lc->currentText(), equipe);
            break;
        case Fenetre::Effectifs:
            NomEquipeCourante = equipe;
            effectifs = std::make_unique<Effectifs>();
            effectifs->Form_Load();
            montrerSansModalite(*effectifs);
            ASSERT_EQ(effectifs->NomEquipeAffichee, equipe);
            break;
        case Fenetre::Groupes:
            groupes = std::make_unique<LesGroupes>();
            montrerSansModalite(*groupes);
            break;
        }
        d.viderJournal();
    }

    QWidget* widget(Fenetre f)
    {
        switch (f) {
        case Fenetre::Saisies: return saisies.get();
        case Fenetre::Tableau: return MatchEnCoursExistant();
        case Fenetre::Compositions: return compositions.get();
        case Fenetre::Effectifs: return effectifs.get();
        default: return groupes.get();
        }
    }

    // The user's click into a window: it becomes the active one.
    static void activer(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        w->raise();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }

    // ---- Gestures ------------------------------------------------------------------------

    static int ligneDe(const Grille& g, int col, const QString& texte)
    {
        for (int r = 1; r <= g.nombreLignes(); ++r)
            if (g.texte(col, r) == texte)
                return r;
        return 0;
    }
    static int premiereLigneVide(const Grille& g, int col)
    {
        for (int r = 1; r <= g.nombreLignes(); ++r)
            if (g.texte(col, r).trimmed().isEmpty())
                return r;
        return 0;
    }
    // Typed on a cell, the grid having the key; '\r' is Enter. The work a
    // window leaves for the event loop is done.
    static void taper(Grille* g, int col, int ligne, const QString& texte)
    {
        if (ligne < 1) {
            ADD_FAILURE() << "pas de ligne pour " << texte.toStdString();
            return;
        }
        g->setFocus();
        g->definirCelluleActive(col, ligne);
        FrapperAuClavier(g, texte);
        QApplication::processEvents();
    }

    MatchEnCours& tableau()
    {
        MatchEnCours* t = MatchEnCoursExistant();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    // The change of window `f` that another window must keep.
    void changer(Changement c, Fenetre f)
    {
        activer(widget(f));
        switch (c) {
        case Changement::Buts:
            if (f == Fenetre::Tableau)
                taper(tableau().Gj, 2, ligneDe(*tableau().Gj, 1, "Dupont"), "5\r");
            else
                taper(saisies->G1[0], 2, ligneDe(*saisies->G1[0], 1, "Dupont"), "5\r");
            break;
        case Changement::Nom:
            if (f == Fenetre::Tableau)
                taper(tableau().Gj, 1, ligneDe(*tableau().Gj, 1, "Martin"), "Martinez\r");
            else
                taper(saisies->G1[0], 1, ligneDe(*saisies->G1[0], 1, "Martin"), "Martinez\r");
            break;
        case Changement::Ajout:
            if (f == Fenetre::Effectifs)
                taper(effectifs->G1, ColEffectif::Nom, premiereLigneVide(*effectifs->G1, ColEffectif::Nom), "Zidane\r");
            else
                taper(saisies->G1[0], 1, premiereLigneVide(*saisies->G1[0], 1), "Zidane\r");
            break;
        case Changement::Penalite:
            taper(saisies->GL[0], 3, saisies->GL[0]->ligneActive(), "2\r");
            break;
        case Changement::Maj:
            d.prevoirReponse(Reponse::Ok);
            QTest::mouseClick(compositions->bt[13], Qt::LeftButton);
            break;
        case Changement::Renommer:
            taper(groupes->G1, 1, position, "Zulu\r");
            break;
        }
    }

    // The own change of the window that holds the copy: something of
    // Bernard's, or his line-up in the first match.
    void changerSoiMeme(Fenetre f)
    {
        activer(widget(f));
        switch (f) {
        case Fenetre::Saisies: taper(saisies->G1[0], 3, ligneDe(*saisies->G1[0], 1, "Bernard"), "7\r"); break;
        case Fenetre::Tableau: taper(tableau().Gj, 2, ligneDe(*tableau().Gj, 1, "Bernard"), "1\r"); break;
        case Fenetre::Compositions:
            QTest::mouseClick(compositions->Gm->viewport(), Qt::LeftButton, Qt::NoModifier,
                              compositions->Gm->visualRect(compositions->Gm->model()->index(0, 0)).center());
            taper(compositions->G1, ColCompo::Nom, 5, "Bernard\r");
            taper(compositions->G1, ColCompo::Buts, 5, "2\r");
            break;
        case Fenetre::Effectifs:
            taper(effectifs->G1, ColEffectif::Licence, ligneDe(*effectifs->G1, ColEffectif::Nom, "Bernard"), "LIC-9\r");
            break;
        default: break;
        }
    }

    // ---- The disk ------------------------------------------------------------------------

    JoueursEquipe j1() const { return c->enregistrement<JoueursEquipe>(QStringLiteral("JoueursButeurs"), numero); }
    JoueursEquipe2 j2() const { return c->enregistrement<JoueursEquipe2>(QStringLiteral("JoueursButeurs2"), numero); }
    int slot(const QString& nom) const
    {
        const JoueursEquipe j = j1();
        for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i)
            if (TexteUtile(j.Joueur[i]) == nom)
                return i;
        return -1;
    }
    // The goals of the player of that name on the disk; -1 when none has it.
    int buts(const QString& nom) const
    {
        const int i = slot(nom);
        return i < 0 ? -1 : j1().Buts[i];
    }
    LigneClassement fiche() const { return c->enregistrement<LigneClassement>(QStringLiteral("CLASSE01"), position); }

    void verifier(Changement ch) const
    {
        SCOPED_TRACE(NomChangement(ch));
        switch (ch) {
        case Changement::Buts: EXPECT_EQ(buts("Dupont"), 5); break;
        case Changement::Nom:
            EXPECT_LT(slot("Martin"), 0);
            EXPECT_EQ(buts("Martinez"), 1);
            break;
        case Changement::Ajout: EXPECT_GE(slot("Zidane"), 0); break;
        case Changement::Penalite: EXPECT_EQ(fiche().PtsPenalite, 2); break;
        case Changement::Maj:
            // The totals of the line-ups replace the squad's counters.
            EXPECT_EQ(buts("Dupont"), 3);
            EXPECT_EQ(buts("Martin"), 0);
            break;
        case Changement::Renommer:
            EXPECT_EQ(TexteUtile(fiche().NomEquipe), "Zulu");
            EXPECT_EQ(TexteUtile(j1().NomEquipe), "Zulu");
            break;
        }
    }

    void parcourir(Fenetre porteur);

    void verifierSoiMeme(Fenetre f) const
    {
        SCOPED_TRACE(NomFenetre(f));
        const int bernard = slot("Bernard");
        if (bernard < 0) {
            ADD_FAILURE() << "Bernard n'est plus dans l'effectif";
            return;
        }
        switch (f) {
        case Fenetre::Saisies: EXPECT_EQ(j2().ButsContreSonCamp[bernard], 7); break;
        case Fenetre::Tableau: EXPECT_EQ(j1().Buts[bernard], 1); break;
        case Fenetre::Compositions: {
            // In the line-up files of the team under its name now.
            const QString nom = TexteUtile(fiche().NomEquipe);
            CompoMatch m;
            DecoderEnregistrement(m, c->lire(QStringLiteral("Compo_") + nom).left(CompoMatch::Longueur));
            EXPECT_EQ(TexteUtile(m.Joueur[4]), "Bernard");
            EXPECT_EQ(m.Buts[4], 2);
            break;
        }
        case Fenetre::Effectifs: EXPECT_EQ(TexteUtile(j2().Licence[bernard]), "LIC-9"); break;
        default: break;
        }
    }
};

// Which window saves a change when the copy is held by `porteur`: another one.
Fenetre Auteur(Changement c, Fenetre porteur)
{
    switch (c) {
    case Changement::Buts:
    case Changement::Nom: return porteur == Fenetre::Saisies ? Fenetre::Tableau : Fenetre::Saisies;
    case Changement::Ajout: return porteur == Fenetre::Effectifs ? Fenetre::Saisies : Fenetre::Effectifs;
    case Changement::Penalite: return Fenetre::Saisies;
    case Changement::Maj: return Fenetre::Compositions;
    default: return Fenetre::Groupes;
    }
}

} // namespace

// Each window that keeps a copy × every change another window saves, in
// both orders, the match grid activated between the two or not: both
// changes are on the disk afterwards, and nothing was asked.
void CopiesDesJoueurs::parcourir(Fenetre porteur)
{
    const Changement changements[] = {Changement::Buts,     Changement::Nom, Changement::Ajout,
                                      Changement::Penalite, Changement::Maj, Changement::Renommer};
    for (Changement ch : changements) {
        const Fenetre auteur = Auteur(ch, porteur);
        if (auteur == porteur)
            continue;
        for (bool porteurDAbord : {false, true})
            for (bool grilleEntre : {false, true}) {
                // The line-ups' totals replace the squad's counters, as their
                // question says: a count saved before them is replaced.
                if (ch == Changement::Maj && porteurDAbord && porteur != Fenetre::Effectifs)
                    continue;
                SCOPED_TRACE(QStringLiteral("%1 / %2 par %3%4%5")
                                 .arg(QString::fromUtf8(NomFenetre(porteur)), QString::fromUtf8(NomChangement(ch)),
                                      QString::fromUtf8(NomFenetre(auteur)),
                                      porteurDAbord ? QStringLiteral(", porteur d'abord") : QString(),
                                      grilleEntre ? QStringLiteral(", grille entre") : QString())
                                 .toStdString());
                nettoyer();
                preparer();
                ouvrirFenetre(porteur);
                ouvrirFenetre(auteur);
                if (HasFatalFailure())
                    return;
                if (porteurDAbord)
                    changerSoiMeme(porteur);
                else
                    changer(ch, auteur);
                if (grilleEntre)
                    activer(ecran.get());
                if (porteurDAbord)
                    changer(ch, auteur);
                else
                    changerSoiMeme(porteur);
                verifier(ch);
                verifierSoiMeme(porteur);
                EXPECT_EQ(d.nombre(GenreDialogue::Message), ch == Changement::Maj ? 1 : 0) << d.resume().toStdString();
            }
    }
}

TEST_F(CopiesDesJoueurs, SaisiesDiversesGardeCeQueLesAutresOntEnregistre)
{
    parcourir(Fenetre::Saisies);
}

TEST_F(CopiesDesJoueurs, LeTableauGardeCeQueLesAutresOntEnregistre)
{
    parcourir(Fenetre::Tableau);
}

TEST_F(CopiesDesJoueurs, LesCompositionsGardentCeQueLesAutresOntEnregistre)
{
    parcourir(Fenetre::Compositions);
}

TEST_F(CopiesDesJoueurs, LesEffectifsGardentCeQueLesAutresOntEnregistre)
{
    parcourir(Fenetre::Effectifs);
}

// ---- As a user goes from window to window --------------------------------------------------

// F9 in the match grid, « Renommer, changer de groupe », the team of the
// first panel renamed: back in « Saisies diverses » the panel is on the
// team under its new name, the goals typed for a player reach the disk, a
// value still being typed is taken as the window closes, and nothing is
// asked.
TEST_F(CopiesDesJoueurs, SaisiesDiversesApresLeRenommageDeSonEquipe)
{
    bool renommee = false;
    PendantLaFenetreModale<LesGroupes> renommer([&](LesGroupes& w) {
        activer(&w);
        taper(w.G1, 1, position, "Zulu\r");
        renommee = w.G1->texte(1, position) == "Zulu";
        w.close();
    });
    QString panneau, entete;
    PendantLaFenetreModale<Buteurs2> saisir([&](Buteurs2& s) {
        activer(&s);
        QTest::mousePress(s.bt[12], Qt::LeftButton);
        QTest::mouseRelease(s.bt[12], Qt::LeftButton);
        activer(&s);
        panneau = s.EquipeChoisie(0);
        entete = s.G1[0]->texte(1, 0);
        taper(s.G1[0], 2, ligneDe(*s.G1[0], 1, "Dupont"), "4\r");
        // Typed, not yet entered.
        taper(s.G1[0], 2, ligneDe(*s.G1[0], 1, "Martin"), "6");
        EXPECT_TRUE(s.G1[0]->enEdition());
        s.close();
    });
    activer(ecran.get());
    ecran->G1->setFocus();
    QTest::keyClick(CibleClavier(ecran.get()), Qt::Key_F9);
    ASSERT_TRUE(saisir.vue);
    ASSERT_TRUE(renommer.vue);
    EXPECT_TRUE(renommee);
    EXPECT_EQ(panneau, "Zulu");
    EXPECT_EQ(entete, "Noms Prénoms\r\n(Zulu)");
    EXPECT_EQ(TexteUtile(j1().NomEquipe), "Zulu");
    EXPECT_EQ(buts("Dupont"), 4);
    EXPECT_EQ(buts("Martin"), 6);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}

// The scoreboard's players panel open on the team; F9 in the match grid:
// in « Saisies diverses » Dupont's goals set to 5 and Martin renamed, in
// the squads window it opens a player added. Back in the match grid, then
// in the scoreboard: the panel shows all of it, and a goal counted there
// with Ctrl + click goes on from the 5; another typed for Bernard; nothing
// of the others' is undone.
TEST_F(CopiesDesJoueurs, LeTableauApresLesSaisiesDiversesEtLesEffectifs)
{
    ouvrirFenetre(Fenetre::Tableau);
    MatchEnCours& t = tableau();
    PendantLaFenetreModale<Effectifs> ajouter([&](Effectifs& w) {
        activer(&w);
        taper(w.G1, ColEffectif::Nom, premiereLigneVide(*w.G1, ColEffectif::Nom), "Zidane\r");
        w.close();
    });
    PendantLaFenetreModale<Buteurs2> saisir([&](Buteurs2& s) {
        activer(&s);
        taper(s.G1[0], 2, ligneDe(*s.G1[0], 1, "Dupont"), "5\r");
        taper(s.G1[0], 1, ligneDe(*s.G1[0], 1, "Martin"), "Martinez\r");
        s.G1[0]->setFocus();
        QTest::mousePress(s.bt[15], Qt::LeftButton);
        QTest::mouseRelease(s.bt[15], Qt::LeftButton);
        activer(&s);
        s.close();
    });
    activer(ecran.get());
    ecran->G1->setFocus();
    QTest::keyClick(CibleClavier(ecran.get()), Qt::Key_F9);
    ASSERT_TRUE(saisir.vue);
    ASSERT_TRUE(ajouter.vue);
    activer(ecran.get());
    activer(&t);

    // What the others saved, shown.
    EXPECT_EQ(t.Gj->texte(2, ligneDe(*t.Gj, 1, "Dupont")), "5");
    EXPECT_GE(ligneDe(*t.Gj, 1, "Martinez"), 1);
    EXPECT_GE(ligneDe(*t.Gj, 1, "Zidane"), 1);
    EXPECT_EQ(ligneDe(*t.Gj, 1, "Martin"), 0);

    // Ctrl + click on Dupont's goals: one more than the 5.
    const int dupont = ligneDe(*t.Gj, 1, "Dupont");
    ASSERT_GE(dupont, 1);
    t.Gj->montrerCellule(2, dupont);
    const QPoint p = t.Gj->visualRect(t.Gj->model()->index(dupont - 1, 1)).center();
    QTest::keyPress(t.Gj, Qt::Key_Control);
    QTest::mouseClick(t.Gj->viewport(), Qt::LeftButton, Qt::ControlModifier, p);
    QTest::keyRelease(t.Gj, Qt::Key_Control, Qt::ControlModifier);
    taper(t.Gj, 2, ligneDe(*t.Gj, 1, "Bernard"), "1\r");

    EXPECT_EQ(buts("Dupont"), 6);
    EXPECT_EQ(buts("Bernard"), 1);
    EXPECT_EQ(buts("Martinez"), 1);
    EXPECT_LT(slot("Martin"), 0);
    EXPECT_GE(slot("Zidane"), 0);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}

// A goal typed in the scoreboard's panel and not entered when the user
// goes to another window is saved as the panel loses the key; what the
// other window then saves and what was typed are both on the disk, and the
// panel shows both.
TEST_F(CopiesDesJoueurs, UnChiffreEnCoursDeFrappeDansLeTableauEstGarde)
{
    ouvrirFenetre(Fenetre::Tableau);
    ouvrirFenetre(Fenetre::Saisies);
    MatchEnCours& t = tableau();
    activer(&t);
    taper(t.Gj, 2, ligneDe(*t.Gj, 1, "Bernard"), "3");
    ASSERT_TRUE(t.Gj->enEdition());
    activer(saisies.get());
    EXPECT_EQ(buts("Bernard"), 3);
    EXPECT_EQ(saisies->G1[0]->texte(2, ligneDe(*saisies->G1[0], 1, "Bernard")), "3");
    taper(saisies->G1[0], 2, ligneDe(*saisies->G1[0], 1, "Dupont"), "5\r");
    activer(&t);
    EXPECT_EQ(t.Gj->texte(2, ligneDe(*t.Gj, 1, "Dupont")), "5");
    EXPECT_EQ(t.Gj->texte(2, ligneDe(*t.Gj, 1, "Bernard")), "3");
    EXPECT_EQ(buts("Dupont"), 5);
    EXPECT_EQ(buts("Bernard"), 3);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}

// Cards counted on the teams: the yellow cards and the penalty points
// typed in « Saisies diverses » stay when a red card is counted on the
// scoreboard's panel, which shows the yellow cards saved.
TEST_F(CopiesDesJoueurs, LesCartonsDeLEquipeDuTableau)
{
    c->parametres([](Parametres& p) { p.fixerEntier(Parametres::CartonsParEquipe, 1); });
    ouvrirFenetre(Fenetre::Tableau);
    MatchEnCours& t = tableau();
    PendantLaFenetreModale<Buteurs2> saisir([&](Buteurs2& s) {
        activer(&s);
        Grille* gl = s.GL[0];
        const int ligne = gl->ligneActive();
        taper(gl, 6, ligne, "4\r");
        taper(gl, 3, ligne, "2\r");
        s.close();
    });
    activer(ecran.get());
    ecran->G1->setFocus();
    QTest::keyClick(CibleClavier(ecran.get()), Qt::Key_F9);
    ASSERT_TRUE(saisir.vue);
    EXPECT_EQ(fiche().CartonsJaunes(), 4);
    activer(&t);
    EXPECT_EQ(t.LbC[0]->text(), "4");
    QTest::keyPress(t.LbC[1], Qt::Key_Control);
    QTest::mouseClick(t.LbC[1], Qt::LeftButton, Qt::ControlModifier);
    QTest::keyRelease(t.LbC[1], Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(fiche().CartonsRouges(), 1);
    EXPECT_EQ(fiche().CartonsJaunes(), 4);
    EXPECT_EQ(fiche().PtsPenalite, 2);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}

// The line-ups with the squad's list open; the squads window they open
// adds a player: back in the line-ups the list names him.
TEST_F(CopiesDesJoueurs, LaListeDeLEffectifDesCompositionsSuitLesEffectifs)
{
    ouvrirFenetre(Fenetre::Compositions);
    activer(compositions.get());
    QTest::mouseClick(compositions->bt[4], Qt::LeftButton);
    ASSERT_TRUE(compositions->cad->isVisible());
    ASSERT_EQ(compositions->l->count(), 3);
    compositions->l->item(2)->setSelected(true);   // Bernard
    PendantLaFenetreModale<Effectifs> ajouter([&](Effectifs& w) {
        activer(&w);
        taper(w.G1, ColEffectif::Nom, premiereLigneVide(*w.G1, ColEffectif::Nom), "Zidane\r");
        w.close();
    });
    QTest::mouseClick(compositions->bt[14], Qt::LeftButton);
    ASSERT_TRUE(ajouter.vue);
    activer(compositions.get());
    QStringList noms, choisis;
    for (int i = 0; i < compositions->l->count(); ++i) {
        noms << compositions->l->item(i)->text();
        if (compositions->l->item(i)->isSelected())
            choisis << compositions->l->item(i)->text();
    }
    EXPECT_TRUE(noms.contains("Zidane")) << noms.join(", ").toStdString();
    EXPECT_EQ(choisis, QStringList({"Bernard"}));
}

// The standings rewrite the team files whenever they compute: each window
// refills on that news without a question, its active cell and the rows
// in view kept, its values the same.
TEST_F(CopiesDesJoueurs, UnClassementRecalculeNeDerangePersonne)
{
    for (Fenetre f : {Fenetre::Saisies, Fenetre::Tableau, Fenetre::Compositions, Fenetre::Effectifs}) {
        SCOPED_TRACE(NomFenetre(f));
        nettoyer();
        preparer();
        ouvrirFenetre(f);
        QWidget* w = widget(f);
        activer(w);
        Grille* g = f == Fenetre::Saisies        ? saisies->G1[0]
                    : f == Fenetre::Tableau      ? tableau().Gj
                    : f == Fenetre::Compositions ? compositions->G1
                                                 : effectifs->G1;
        g->setFocus();
        g->definirCelluleActive(2, 40);
        g->definirPremiereLigne(30);
        const int premiere = g->premiereLigne();
        ASSERT_GT(premiere, 1);
        QStringList avant;
        for (int r = 1; r <= 5; ++r)
            avant << g->texte(1, r) + u'|' + g->texte(2, r);
        activer(ecran.get());
        // A team record rewritten as the standings do, its points changed.
        OuvrirPhase(1);
        LigneClassement l;
        Fichiers::Lire(NumeroFichier::Classe, position, l);
        l.Points = 3;
        const quint64 version = VersionDonnees(Donnees::Equipes);
        Fichiers::Ecrire(NumeroFichier::Classe, position, l);
        ASSERT_GT(VersionDonnees(Donnees::Equipes), version);
        activer(w);
        QStringList apres;
        for (int r = 1; r <= 5; ++r)
            apres << g->texte(1, r) + u'|' + g->texte(2, r);
        EXPECT_EQ(apres, avant);
        EXPECT_EQ(g->colonneActive(), 2);
        EXPECT_EQ(g->ligneActive(), 40);
        EXPECT_EQ(g->premiereLigne(), premiere);
        EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
    }
}

// Another window inserts a player before the others, or deletes one, while
// « Saisies diverses » or the scoreboard's players panel still holds the
// team as it read it: the goals typed for Bernard go to Bernard wherever
// he stands now, never to the player now in his old slot; the goals typed
// for a player deleted meanwhile are written nowhere, and the window says
// so.
TEST_F(CopiesDesJoueurs, UnJoueurDeplaceAilleursGardeCeQuOnTapePourLui)
{
    auto joueurs = [&] {
        JoueursEquipe j1;
        JoueursEquipe2 j2;
        Fichiers::Lire(NumeroFichier::JoueursButeurs, numero, j1);
        Fichiers::Lire(NumeroFichier::JoueursButeurs2, numero, j2);
        return j1;
    };
    auto butsDe = [](const JoueursEquipe& j, const char* nom) {
        for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i)
            if (TexteUtile(j.Joueur[i]) == QString::fromLatin1(nom))
                return int(j.Buts[i]);
        return -1;
    };
    for (const Fenetre f : {Fenetre::Saisies, Fenetre::Tableau})
        for (const bool suppression : {false, true}) {
            SCOPED_TRACE(std::string(NomFenetre(f)) + (suppression ? ", Martin supprimé" : ", Ali inséré"));
            nettoyer();
            preparer();
            ouvrirFenetre(f);
            Grille* g = f == Fenetre::Saisies ? saisies->G1[0] : tableau().Gj;
            const int ligneBernard = ligneDe(*g, 1, "Bernard");
            const int ligneMartin = ligneDe(*g, 1, "Martin");
            ASSERT_EQ(ligneBernard, 3);
            // The squads, in another window: Ali first, or Martin gone.
            {
                const TableEffectif lu = LireEffectif(numero);
                TableEffectif t = lu;
                if (suppression) {
                    t.remove(1);
                    t.append(LigneEffectif());
                } else {
                    LigneEffectif ali;
                    ali[ColEffectif::Nom - 1] = QStringLiteral("Ali");
                    t.insert(0, ali);
                    t.removeLast();
                }
                ASSERT_TRUE(EnregistrerEffectif(numero, lu, t).perdus.isEmpty());
            }
            d.viderJournal();
            // Here, in the row that showed the player when read.
            if (suppression) {
                taper(g, 2, ligneMartin, "7\r");
                const JoueursEquipe j = joueurs();
                EXPECT_EQ(butsDe(j, "Martin"), -1);
                for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i)
                    EXPECT_NE(j.Buts[i], 7) << i;
                bool dit = false;
                for (const DialogueAffiche& b : d.journal(GenreDialogue::Message))
                    dit = dit || b.texte.contains("Martin");
                EXPECT_TRUE(dit) << d.resume().toStdString();
                // The window shows what the disk holds.
                EXPECT_EQ(g->texte(1, ligneMartin), "Bernard");
            } else {
                taper(g, 2, ligneBernard, "4\r");
                const JoueursEquipe j = joueurs();
                EXPECT_EQ(butsDe(j, "Bernard"), 4);
                EXPECT_EQ(butsDe(j, "Martin"), 1);
                EXPECT_EQ(butsDe(j, "Ali"), 0);
                EXPECT_EQ(butsDe(j, "Dupont"), 2);
                EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
            }
        }
}

// Two players of one name: the squads delete the first (another window) while
// « Saisies diverses », the scoreboard's players panel or the squads
// themselves hold the team as read. A goal (a licence in the squads) typed
// for the first « Dupont Jean » is refused and said; the second keeps his
// five goals and his licence; nobody takes the value.
TEST_F(CopiesDesJoueurs, DeuxJoueursDuMemeNomNeSeConfondentJamais)
{
    for (const Fenetre f : {Fenetre::Saisies, Fenetre::Tableau, Fenetre::Effectifs}) {
        SCOPED_TRACE(NomFenetre(f));
        nettoyer();
        preparer();
        {
            JoueursEquipe j = j1();
            j.Joueur[0] = QStringLiteral("Dupont Jean");
            j.Joueur[1] = QStringLiteral("Dupont Jean");
            j.Buts[0] = 0;
            j.Buts[1] = 5;
            Fichiers::Ecrire(NumeroFichier::JoueursButeurs, numero, j);
        }
        ouvrirFenetre(f);
        Grille* g = f == Fenetre::Saisies ? saisies->G1[0] : f == Fenetre::Tableau ? tableau().Gj : effectifs->G1;
        const int colNom = f == Fenetre::Effectifs ? ColEffectif::Nom : 1;
        const int premier = ligneDe(*g, colNom, "Dupont Jean");
        ASSERT_GT(premier, 0);
        ASSERT_EQ(g->texte(colNom, premier + 1), "Dupont Jean");
        // Another window deletes the first one.
        {
            JoueursEquipe j = j1();
            for (int i = 0; i + 1 < JoueursEquipe::NbJoueurs; ++i) {
                j.Joueur[i] = j.Joueur[i + 1];
                j.Buts[i] = j.Buts[i + 1];
            }
            j.Joueur[JoueursEquipe::NbJoueurs - 1].clear();
            Fichiers::Ecrire(NumeroFichier::JoueursButeurs, numero, j);
        }
        const QByteArray avant1 = c->lire(QStringLiteral("JoueursButeurs"));
        const QByteArray avant2 = c->lire(QStringLiteral("JoueursButeurs2"));
        d.viderJournal();
        for (int i = 0; i < 3; ++i)
            d.prevoirReponse(Reponse::Oui);
        // Typed at once, before the window comes back to what the disk holds.
        if (f == Fenetre::Effectifs)
            taper(g, ColEffectif::Licence, premier, "L-1\r");
        else
            taper(g, 2, premier, "1\r");
        EXPECT_EQ(c->lire(QStringLiteral("JoueursButeurs")), avant1);
        EXPECT_EQ(c->lire(QStringLiteral("JoueursButeurs2")), avant2);
        EXPECT_EQ(buts("Dupont Jean"), 5);
        bool dit = false;
        for (const DialogueAffiche& b : d.journal(GenreDialogue::Message))
            dit = dit || b.texte.contains("Dupont Jean");
        EXPECT_TRUE(dit) << d.resume().toStdString();
    }
}

// Four goals on a slot without a name (typed on an empty row of « Saisies
// diverses »): a player typed in the squads takes none of them, whichever
// row the squads give him; the four stay in their slot and nobody else
// takes them.
TEST_F(CopiesDesJoueurs, DesButsSansNomNeVontANulAutreJoueur)
{
    {
        JoueursEquipe j = j1();
        j.Buts[3] = 4;
        Fichiers::Ecrire(NumeroFichier::JoueursButeurs, numero, j);
    }
    ouvrirFenetre(Fenetre::Effectifs);
    activer(effectifs.get());
    taper(effectifs->G1, ColEffectif::Nom, premiereLigneVide(*effectifs->G1, ColEffectif::Nom), "Abel\r");
    EXPECT_EQ(buts("Abel"), 0);
    EXPECT_EQ(buts("Dupont"), 2);
    EXPECT_EQ(buts("Martin"), 1);
    EXPECT_EQ(buts("Bernard"), 0);
    const JoueursEquipe j = j1();
    int sansNom = 0;
    for (int i = 0; i < JoueursEquipe::NbJoueurs; ++i)
        if (TexteUtile(j.Joueur[i]).isEmpty())
            sansNom += j.Buts[i];
    EXPECT_EQ(sansNom, 4);
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0) << d.resume().toStdString();
}
