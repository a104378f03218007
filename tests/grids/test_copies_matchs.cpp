// The windows that keep a copy of the matches (the match grid, the custom
// grid « Ordre des matchs », the officials window, the scoreboard writing
// back through the grid) and the windows that save the same matches, each
// saving after the other, in both orders, with « Saisies diverses » (F9)
// opened and closed between them or not: whatever window saves last, both
// changes are in the match files. A value typed and not saved is asked
// about when another window's save reaches its window: Oui writes it with
// the other change, Non leaves the other change alone on disk and on screen.

#include "EssaisGrilles.h"

#include "clubs/Arbitrage.h"
#include "clubs/EcransClubs.h"
#include "grids/LesGroupes.h"
#include "grids/MatchsPerso.h"
#include "grids/perso.h"
#include "live/Chrono.h"
#include "live/MatchEnCours.h"
#include "matchgrid/EssaisFinales.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/jx.h"
#include "platform/Ecrans.h"
#include "platform/Fenetres.h"
#include "platform/Son.h"
#include "players/Buteurs2.h"
#include "players/EcransJoueurs.h"
#include "support/Declencher.h"
#include "support/FenetreModale.h"
#include "support/ImpressionQt.h"
#include "support/SonMuet.h"

#include <QListWidget>

#include <optional>

namespace {

// The windows that hold a copy and save after another window saved.
enum class Copie { Grille, Perso, Officiels, Tableau };
// The ways another window saves the matches.
enum class Sauvegarde {
    GrilleValidee,         // the grid's ✓
    GrilleQuestion,        // the grid's save question (another phase chosen), Oui
    GrilleFermee,          // the grid's closing question, Oui
    PersoValidee,          // the custom grid's ✓
    PersoFermee,           // the custom grid's closing question, Oui
    Officiels,             // the officials window's save
    Renommage,             // « Zulu » typed over « Équipe 1.2 » in the groups window (Ctrl + R), Return
    RenommageSaisies,      // the same, the groups window opened from « Saisies diverses » (Ctrl + R)
};

const char* Nom(Copie c)
{
    switch (c) {
    case Copie::Grille: return "grille des matchs";
    case Copie::Perso: return "Ordre des matchs";
    case Copie::Officiels: return "arbitres";
    case Copie::Tableau: return "tableau d'affichage";
    }
    return "";
}

const char* Nom(Sauvegarde s)
{
    switch (s) {
    case Sauvegarde::GrilleValidee: return "validation de la grille";
    case Sauvegarde::GrilleQuestion: return "question de la grille, Oui";
    case Sauvegarde::GrilleFermee: return "fermeture de la grille, Oui";
    case Sauvegarde::PersoValidee: return "validation de l'ordre des matchs";
    case Sauvegarde::PersoFermee: return "fermeture de l'ordre des matchs, Oui";
    case Sauvegarde::Officiels: return "enregistrement des arbitres";
    case Sauvegarde::Renommage: return "renommage";
    case Sauvegarde::RenommageSaisies: return "renommage depuis Saisies diverses";
    }
    return "";
}

// The window a save is made in (none for the groups window, which holds
// no copy): a window never saves after itself here.
std::optional<Copie> FenetreDe(Sauvegarde s)
{
    switch (s) {
    case Sauvegarde::GrilleValidee:
    case Sauvegarde::GrilleQuestion:
    case Sauvegarde::GrilleFermee: return Copie::Grille;
    case Sauvegarde::PersoValidee:
    case Sauvegarde::PersoFermee: return Copie::Perso;
    case Sauvegarde::Officiels: return Copie::Officiels;
    case Sauvegarde::Renommage:
    case Sauvegarde::RenommageSaisies: break;
    }
    return std::nullopt;
}

// The other save is made in match 1 of group 1; the window holding a copy
// saves match 4, which « Équipe 1.2 » plays.
constexpr int MatchAutre = 1;
constexpr int MatchCopie = 4;

class CopiesMatchs : public EcranJx
{
protected:
    SonMuet son;

    void SetUp() override
    {
        InstallerEcransGrilles();
        InstallerEcransClubs();
        InstallerEcransJoueurs();
        InstallerLecteurSon(&son);
        InstallerChronometre([] { return qint64(10000); });
        InstallerMatchEnCours();
    }

    void TearDown() override
    {
        fermerTout();
        for (const char* n : {"perso", "LesGroupes", "Ph_Libre", "Arbitrage", "LesClubs", "Cale", "Buteurs2",
                              "classbut", "Evenements", "MatchEnCours", "Chrono"})
            InstallerEcran(QString::fromLatin1(n), {});
        InstallerChrono({});
        InstallerLecteurSon(nullptr);
        EcranJx::TearDown();
    }

    // Every window of a case gone, without a question, before the next case.
    void fermerTout()
    {
        if (MatchEnCours* t = MatchEnCoursExistant()) {
            t->ScoreModifie = false;
            t->close();
        }
        QApplication::processEvents();
        delete MatchEnCoursExistant();
        delete ChronometreExistant();
        if (perso* p = PersoExistant()) {
            p->Modifie = false;
            p->close();
        }
        if (Arbitrage* a = officiels()) {
            a->setAttribute(Qt::WA_DeleteOnClose, false);
            delete a;
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ecran)
            ecran->GrilleModifiee = false;
    }

    void preparer()
    {
        fermerTout();
        creer(1, 2, 4);
        ASSERT_TRUE(TexteUtile(c->lireMatch(1, MatchCopie).EquipeA) == "Équipe 1.2"
                    || TexteUtile(c->lireMatch(1, MatchCopie).EquipeB) == "Équipe 1.2");
        ouvrir();
        QApplication::processEvents();
        DialoguesDuTest().viderJournal();
    }

    static Arbitrage* officiels()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Arbitrage") && w->isVisible())
                return static_cast<Arbitrage*>(w);
        return nullptr;
    }

    static void activer(QWidget* w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w);
        QApplication::processEvents();
    }

    // ---- Opening the windows as a user does, from the match grid -------------------

    perso& ouvrirPerso()
    {
        activer(ecran.get());
        declencher(*ecran, QStringLiteral("m1_16"));
        perso* p = PersoExistant();
        EXPECT_NE(p, nullptr);
        activer(p);
        return *p;
    }

    Arbitrage& ouvrirOfficiels()
    {
        activer(ecran.get());
        ecran->Bta->click();
        QApplication::processEvents();
        Arbitrage* a = officiels();
        EXPECT_NE(a, nullptr);
        activer(a);
        return *a;
    }

    MatchEnCours& ouvrirTableau()
    {
        activer(ecran.get());
        g().definirCelluleActive(ColJx::EquipeA, MatchCopie);
        ecran->Bt[31]->click();
        QApplication::processEvents();
        MatchEnCours* t = MatchEnCoursExistant();
        EXPECT_NE(t, nullptr);
        EXPECT_EQ(t->matchCharge().enregistrement, MatchCopie);
        return *t;
    }

    // « Saisies diverses » clicked into (`pendant` done in it), and closed.
    void saisiesDiverses(const std::function<void(Buteurs2&)>& pendant = {})
    {
        EquipesDuMatch = {QStringLiteral("Équipe 1.1"), QStringLiteral("Équipe 1.2")};
        auto b = std::make_unique<Buteurs2>();
        b->Form_Load();
        b->show();
        activer(b.get());
        if (pendant)
            pendant(*b);
        activer(b.get());
        b->close();
        b.reset();
        QApplication::processEvents();
    }

    // The groups window's gesture: « Zulu » typed over « Équipe 1.2 », Return.
    static void renommer(LesGroupes& f)
    {
        activer(&f);
        ASSERT_EQ(f.G1->texte(1, 2), "Équipe 1.2");
        frapper(*f.G1, 1, 2, QStringLiteral("Zulu"));
        f.close();
    }

    // ---- Typing --------------------------------------------------------------------------

    static void taperScore(Grille& grille, int colA, int ligne, const QString& a, const QString& b)
    {
        frapper(grille, colA, ligne, a);
        frapper(grille, colA + 1, ligne, b);
    }

    // A text typed into a cell as a keyboard types it, then Enter.
    static void frapper(Grille& grille, int col, int ligne, const QString& texte)
    {
        grille.setFocus();
        grille.montrerCellule(col, ligne);
        const QPoint p = grille.viewport()->mapFrom(&grille, grille.rectangleCellule(col, ligne).center());
        QTest::mouseClick(grille.viewport(), Qt::LeftButton, Qt::NoModifier, p);
        FrapperAuClavier(&grille, texte + u'\r');
        QApplication::processEvents();
    }

    static int ligneOfficiel(const Grille& grille, int enregistrement)
    {
        for (int r = 1; r <= grille.nombreLignes(); ++r)
            if (grille.texte(Arbitrage::G1Phase, r) == QStringLiteral("1")
                && grille.texte(Arbitrage::G1Enregistrement, r) == QString::number(enregistrement))
                return r;
        return 0;
    }

    // ---- The other window's save ---------------------------------------------------------

    void sauver(Sauvegarde s)
    {
        switch (s) {
        case Sauvegarde::GrilleValidee:
            activer(ecran.get());
            taperScore(g(), ColJx::ScoreFinalA, MatchAutre, "7", "1");
            QTest::mouseClick(ecran->valid, Qt::LeftButton);
            break;
        case Sauvegarde::GrilleQuestion:
            activer(ecran.get());
            taperScore(g(), ColJx::ScoreFinalA, MatchAutre, "7", "1");
            DialoguesDuTest().prevoirReponse(Reponse::Oui);
            montrer(QStringLiteral("Groupe 02"));
            montrer(QStringLiteral("Groupe 01"));
            break;
        case Sauvegarde::GrilleFermee:
            activer(ecran.get());
            taperScore(g(), ColJx::ScoreFinalA, MatchAutre, "7", "1");
            DialoguesDuTest().prevoirReponse(Reponse::Oui);
            ecran->close();
            QApplication::processEvents();
            break;
        case Sauvegarde::PersoValidee:
        case Sauvegarde::PersoFermee: {
            perso* p = PersoExistant();
            if (!p)
                p = &ouvrirPerso();
            activer(p);
            const int ligne = LignesParGroupe(*p->G1).at(1).at(MatchAutre - 1);
            taperScore(*p->G1, ColPerso::ScoreFinalA, ligne, "7", "1");
            if (s == Sauvegarde::PersoValidee) {
                QTest::mouseClick(p->bt[0], Qt::LeftButton);
            } else {
                DialoguesDuTest().prevoirReponse(Reponse::Oui);
                p->close();
            }
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        }
        case Sauvegarde::Officiels: {
            Arbitrage* a = officiels();
            if (!a)
                a = &ouvrirOfficiels();
            activer(a);
            frapper(*a->G1, Arbitrage::G1Arbitre, ligneOfficiel(*a->G1, MatchAutre), "Dupont");
            QTest::mouseClick(a->bt[12], Qt::LeftButton);
            break;
        }
        case Sauvegarde::Renommage: {
            activer(ecran.get());
            PendantLaFenetreModale<LesGroupes> groupes(&CopiesMatchs::renommer);
            declencher(*ecran, QStringLiteral("m1_8"));
            EXPECT_TRUE(groupes.vue);
            QApplication::processEvents();
            break;
        }
        case Sauvegarde::RenommageSaisies:
            saisiesDiverses([](Buteurs2& b) {
                PendantLaFenetreModale<LesGroupes> groupes(&CopiesMatchs::renommer);
                QTest::keyPress(&b, Qt::Key_Control);
                QTest::keyClick(&b, Qt::Key_R, Qt::ControlModifier);
                QTest::keyRelease(&b, Qt::Key_Control, Qt::ControlModifier);
                EXPECT_TRUE(groupes.vue);
                QApplication::processEvents();
            });
            break;
        }
    }

    // The other save, read in the match files' bytes.
    void verifierAutre(Sauvegarde s)
    {
        switch (s) {
        case Sauvegarde::Officiels:
            EXPECT_EQ(TexteUtile(c->lireMatch(1, MatchAutre).Arbitre), "Dupont");
            break;
        case Sauvegarde::Renommage:
        case Sauvegarde::RenommageSaisies: {
            int zulu = 0;
            for (int r = 1; r <= c->nombreMatchs(1); ++r) {
                const FicheMatch f = c->lireMatch(1, r);
                EXPECT_NE(TexteUtile(f.EquipeA), "Équipe 1.2") << r;
                EXPECT_NE(TexteUtile(f.EquipeB), "Équipe 1.2") << r;
                zulu += (TexteUtile(f.EquipeA) == "Zulu") + (TexteUtile(f.EquipeB) == "Zulu");
            }
            EXPECT_EQ(zulu, 3);
            EXPECT_EQ(TexteUtile(c->enregistrement<LigneClassement>("CLASSE01", 2).NomEquipe), "Zulu");
            break;
        }
        default:
            EXPECT_EQ(TexteUtile(c->lireMatch(1, MatchAutre).ScoreFinalA), "7");
            EXPECT_EQ(TexteUtile(c->lireMatch(1, MatchAutre).ScoreFinalB), "1");
            break;
        }
    }

    // ---- The copy's own change, then its save ---------------------------------------------

    void changer(Copie h)
    {
        switch (h) {
        case Copie::Grille:
            activer(ecran.get());
            taperScore(g(), ColJx::ScoreFinalA, MatchCopie, "2", "5");
            break;
        case Copie::Perso: {
            perso* p = PersoExistant();
            ASSERT_NE(p, nullptr);
            activer(p);
            const int ligne = LignesParGroupe(*p->G1).at(1).at(MatchCopie - 1);
            taperScore(*p->G1, ColPerso::ScoreFinalA, ligne, "2", "5");
            break;
        }
        case Copie::Officiels: {
            Arbitrage* a = officiels();
            ASSERT_NE(a, nullptr);
            activer(a);
            frapper(*a->G1, Arbitrage::G1Arbitre, ligneOfficiel(*a->G1, MatchCopie), "Martin");
            break;
        }
        case Copie::Tableau: {
            MatchEnCours* t = MatchEnCoursExistant();
            ASSERT_NE(t, nullptr);
            activer(t);
            for (int k = 0; k < 2; ++k)
                QTest::mouseClick(t->LbS[0], Qt::LeftButton);
            for (int k = 0; k < 5; ++k)
                QTest::mouseClick(t->LbS[1], Qt::LeftButton);
            break;
        }
        }
    }

    void enregistrer(Copie h)
    {
        switch (h) {
        case Copie::Grille: QTest::mouseClick(ecran->valid, Qt::LeftButton); break;
        case Copie::Perso: QTest::mouseClick(PersoExistant()->bt[0], Qt::LeftButton); break;
        case Copie::Officiels: QTest::mouseClick(officiels()->bt[12], Qt::LeftButton); break;
        // The scoreboard's record button writes the score into the grid's
        // row and validates the grid.
        case Copie::Tableau: QTest::mouseClick(MatchEnCoursExistant()->bt[4], Qt::LeftButton); break;
        }
        QApplication::processEvents();
    }

    void verifierCopie(Copie h)
    {
        if (h == Copie::Officiels) {
            EXPECT_EQ(TexteUtile(c->lireMatch(1, MatchCopie).Arbitre), "Martin");
            return;
        }
        EXPECT_EQ(TexteUtile(c->lireMatch(1, MatchCopie).ScoreFinalA), "2");
        EXPECT_EQ(TexteUtile(c->lireMatch(1, MatchCopie).ScoreFinalB), "5");
    }

    // The value typed in the copy is not on disk: its match as it was
    // (but for what the other window saved in it).
    void verifierSansCopie(FicheMatch avant)
    {
        FicheMatch f = c->lireMatch(1, MatchCopie);
        for (QString* t : {&avant.EquipeA, &avant.EquipeB, &f.EquipeA, &f.EquipeB})
            if (TexteUtile(*t) == "Zulu" || TexteUtile(*t) == "Équipe 1.2")
                *t = QStringLiteral("Équipe 1.2");
        EXPECT_EQ(EncoderEnregistrement(f), EncoderEnregistrement(avant));
        EXPECT_EQ(TexteUtile(f.ScoreFinalA), "");
        EXPECT_NE(TexteUtile(f.Arbitre), "Martin");
    }

    void ouvrirCopie(Copie h)
    {
        switch (h) {
        case Copie::Grille: break;
        case Copie::Perso: ouvrirPerso(); break;
        case Copie::Officiels: ouvrirOfficiels(); break;
        case Copie::Tableau: ouvrirTableau(); break;
        }
    }

    // Whether a save can be made while the window holding a copy stays
    // open: the grid's closing closes the officials window and the
    // scoreboard with it.
    static bool possible(Copie h, Sauvegarde s)
    {
        if (FenetreDe(s) == h)
            return false;
        return !(s == Sauvegarde::GrilleFermee && (h == Copie::Officiels || h == Copie::Tableau));
    }
};

const Copie Copies[] = {Copie::Grille, Copie::Perso, Copie::Officiels, Copie::Tableau};
const Sauvegarde Sauvegardes[] = {Sauvegarde::GrilleValidee, Sauvegarde::GrilleQuestion, Sauvegarde::GrilleFermee,
                                  Sauvegarde::PersoValidee,  Sauvegarde::PersoFermee,    Sauvegarde::Officiels,
                                  Sauvegarde::Renommage,     Sauvegarde::RenommageSaisies};

} // namespace

// A window holds its copy; another window saves; (« Saisies diverses »
// between them;) the first window changes another match and saves: both
// changes are on disk.
TEST_F(CopiesMatchs, CeQuUneFenetreEnregistreResteQuandUneAutreEnregistreApres)
{
    for (const Copie h : Copies)
        for (const Sauvegarde s : Sauvegardes)
            for (const bool entre : {false, true}) {
                if (!possible(h, s) || (entre && s == Sauvegarde::RenommageSaisies))
                    continue;
                SCOPED_TRACE(std::string(Nom(h)) + " après " + Nom(s) + (entre ? ", Saisies diverses entre" : ""));
                preparer();
                ouvrirCopie(h);
                sauver(s);
                verifierAutre(s);
                if (entre)
                    saisiesDiverses();
                changer(h);
                enregistrer(h);
                verifierCopie(h);
                verifierAutre(s);
                EXPECT_TRUE(DialoguesDuTest().toutRepondu());
            }
}

// A value typed and not saved in a window holding a copy; another window
// saves another match, or renames a team: back in the first window nothing
// is asked, the value typed stays on screen over the other change, and the
// window's save keeps both.
TEST_F(CopiesMatchs, UneValeurTapeeNonEnregistreeResteQuandUneAutreFenetreEnregistreAutreChose)
{
    for (const Copie h : {Copie::Grille, Copie::Perso, Copie::Officiels})
        for (const Sauvegarde s : {Sauvegarde::GrilleValidee, Sauvegarde::PersoValidee, Sauvegarde::Officiels,
                                   Sauvegarde::Renommage, Sauvegarde::RenommageSaisies}) {
            if (!possible(h, s))
                continue;
            SCOPED_TRACE(std::string(Nom(h)) + " après " + Nom(s));
            preparer();
            ouvrirCopie(h);
            // The saving window open before anything is typed.
            if (const std::optional<Copie> f = FenetreDe(s))
                ouvrirCopie(*f);
            changer(h);
            DialoguesDuTest().viderJournal();
            sauver(s);
            // Back in the window (the grid is back as the groups window
            // closes): it takes the other save in, around what was typed.
            QWidget* w = h == Copie::Grille  ? static_cast<QWidget*>(ecran.get())
                         : h == Copie::Perso ? static_cast<QWidget*>(PersoExistant())
                                             : static_cast<QWidget*>(officiels());
            ASSERT_NE(w, nullptr);
            activer(w);
            verifierAutre(s);
            EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
            switch (h) {
            case Copie::Grille:
                EXPECT_EQ(g().texte(ColJx::ScoreFinalA, MatchCopie), "2");
                EXPECT_TRUE(ecran->GrilleModifiee);
                if (s == Sauvegarde::Renommage || s == Sauvegarde::RenommageSaisies) {
                    EXPECT_TRUE(g().texte(ColJx::EquipeA, MatchCopie) == "Zulu"
                                || g().texte(ColJx::EquipeB, MatchCopie) == "Zulu");
                }
                break;
            case Copie::Perso: {
                perso* p = PersoExistant();
                const int ligne = LignesParGroupe(*p->G1).at(1).at(MatchCopie - 1);
                EXPECT_EQ(p->G1->texte(ColPerso::ScoreFinalA, ligne), "2");
                EXPECT_TRUE(p->Modifie);
                break;
            }
            case Copie::Officiels:
                EXPECT_EQ(officiels()->G1->texte(Arbitrage::G1Arbitre, ligneOfficiel(*officiels()->G1, MatchCopie)),
                          "Martin");
                EXPECT_TRUE(officiels()->modifiee(officiels()->G1));
                break;
            case Copie::Tableau: break;
            }
            // Nothing more is asked at the next return either.
            activer(ecran.get());
            activer(w);
            EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
            enregistrer(h);
            verifierCopie(h);
            verifierAutre(s);
        }
}

// The same value changed in two windows: a match at 0-1, 7 typed over its
// first score in one window, 8-9 saved for it in the other (a referee for
// the officials window): back in the first window its question; Oui saves
// its whole result (7-1, never 7-9), Non leaves the other's, shown. The
// same with « Saisies diverses » opened and closed between.
TEST_F(CopiesMatchs, UneMemeValeurChangeeAilleursEstDemandeeEtVaEntiere)
{
    for (const Copie h : {Copie::Grille, Copie::Perso, Copie::Officiels})
        for (const bool entre : {false, true})
            for (const Reponse r : {Reponse::Oui, Reponse::Non}) {
                SCOPED_TRACE(std::string(Nom(h)) + (entre ? ", Saisies diverses entre" : "")
                             + (r == Reponse::Oui ? ", Oui" : ", Non"));
                preparer();
                c->match(1, MatchCopie, [](FicheMatch& f) {
                    f.ScoreFinalA = QStringLiteral("0");
                    f.ScoreFinalB = QStringLiteral("1");
                    f.Arbitre = QStringLiteral("Durand");
                });
                ASSERT_TRUE(ecran->RafraichirGrille());
                const bool officielsIci = h == Copie::Officiels;
                // The other window: the custom grid for the grid, the grid
                // for the others.
                ouvrirCopie(h);
                perso* autrePerso = h == Copie::Grille ? &ouvrirPerso() : nullptr;
                // Here: 7 over the first score, or « Martin » over Durand.
                switch (h) {
                case Copie::Grille:
                    activer(ecran.get());
                    frapper(g(), ColJx::ScoreFinalA, MatchCopie, "7");
                    break;
                case Copie::Perso: {
                    perso* p = PersoExistant();
                    activer(p);
                    frapper(*p->G1, ColPerso::ScoreFinalA, LignesParGroupe(*p->G1).at(1).at(MatchCopie - 1), "7");
                    break;
                }
                case Copie::Officiels:
                    activer(officiels());
                    frapper(*officiels()->G1, Arbitrage::G1Arbitre, ligneOfficiel(*officiels()->G1, MatchCopie),
                            "Martin");
                    break;
                case Copie::Tableau: break;
                }
                // There: 8-9 saved, or « Dupont ».
                if (autrePerso) {
                    activer(autrePerso);
                    taperScore(*autrePerso->G1, ColPerso::ScoreFinalA,
                               LignesParGroupe(*autrePerso->G1).at(1).at(MatchCopie - 1), "8", "9");
                    QTest::mouseClick(autrePerso->bt[0], Qt::LeftButton);
                } else {
                    activer(ecran.get());
                    if (officielsIci)
                        frapper(g(), ColJx::Arbitre, MatchCopie, "Dupont");
                    else
                        taperScore(g(), ColJx::ScoreFinalA, MatchCopie, "8", "9");
                    QTest::mouseClick(ecran->valid, Qt::LeftButton);
                }
                QApplication::processEvents();
                if (officielsIci) {
                    ASSERT_EQ(TexteUtile(c->lireMatch(1, MatchCopie).Arbitre), "Dupont");
                } else {
                    ASSERT_EQ(TexteUtile(c->lireMatch(1, MatchCopie).ScoreFinalB), "9");
                }
                if (entre)
                    saisiesDiverses();
                DialoguesDuTest().viderJournal();
                DialoguesDuTest().prevoirReponse(r);
                QWidget* w = h == Copie::Grille  ? static_cast<QWidget*>(ecran.get())
                             : h == Copie::Perso ? static_cast<QWidget*>(PersoExistant())
                                                 : static_cast<QWidget*>(officiels());
                activer(w);
                const QVector<DialogueAffiche> questions = DialoguesDuTest().journal(GenreDialogue::Message);
                ASSERT_EQ(questions.size(), 1) << qPrintable(DialoguesDuTest().resume());
                EXPECT_EQ(questions[0].titre, "Enregistrer");
                const FicheMatch f = c->lireMatch(1, MatchCopie);
                if (officielsIci) {
                    EXPECT_EQ(TexteUtile(f.Arbitre), r == Reponse::Oui ? "Martin" : "Dupont");
                    EXPECT_EQ(officiels()->G1->texte(Arbitrage::G1Arbitre,
                                                     ligneOfficiel(*officiels()->G1, MatchCopie)),
                              r == Reponse::Oui ? "Martin" : "Dupont");
                } else {
                    // One window's whole result, never half of each.
                    EXPECT_EQ(TexteUtile(f.ScoreFinalA) + u'-' + TexteUtile(f.ScoreFinalB),
                              r == Reponse::Oui ? "7-1" : "8-9");
                    if (h == Copie::Grille) {
                        EXPECT_EQ(g().texte(ColJx::ScoreFinalB, MatchCopie), r == Reponse::Oui ? "1" : "9");
                    }
                }
                EXPECT_TRUE(DialoguesDuTest().toutRepondu());
            }
}

// Without unsaved values the grid follows what other windows saved at its
// activation, silently, its active cell kept; a save in a phase a window
// does not show leaves it as it is, its typed values with it.
TEST_F(CopiesMatchs, LaGrilleSuitSansQuestionCeQueLesAutresEnregistrent)
{
    preparer();
    perso& p = ouvrirPerso();
    activer(ecran.get());
    // A team cell clicked: the cell the grid comes back to.
    g().montrerCellule(ColJx::EquipeB, 5);
    QTest::mouseClick(g().viewport(), Qt::LeftButton, Qt::NoModifier,
                      g().viewport()->mapFrom(&g(), g().rectangleCellule(ColJx::EquipeB, 5).center()));
    activer(&p);
    const int ligne = LignesParGroupe(*p.G1).at(1).at(MatchAutre - 1);
    taperScore(*p.G1, ColPerso::ScoreFinalA, ligne, "7", "1");
    QTest::mouseClick(p.bt[0], Qt::LeftButton);
    DialoguesDuTest().viderJournal();
    activer(ecran.get());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(g().texte(ColJx::ScoreFinalA, MatchAutre), "7");
    EXPECT_EQ(g().colonneActive(), ColJx::EquipeB);
    EXPECT_EQ(g().ligneActive(), 5);

    // A score typed in the grid, then a save of group 2 only: the grid is
    // not filled again and asks nothing.
    taperScore(g(), ColJx::ScoreFinalA, MatchCopie, "2", "5");
    activer(&p);
    const int ligne2 = LignesParGroupe(*p.G1).at(2).at(0);
    taperScore(*p.G1, ColPerso::ScoreFinalA, ligne2, "4", "4");
    QTest::mouseClick(p.bt[0], Qt::LeftButton);
    DialoguesDuTest().viderJournal();
    activer(ecran.get());
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(g().texte(ColJx::ScoreFinalA, MatchCopie), "2");
    EXPECT_TRUE(ecran->GrilleModifiee);
    QTest::mouseClick(ecran->valid, Qt::LeftButton);
    verifierCopie(Copie::Grille);
    EXPECT_EQ(TexteUtile(c->lireMatch(2, 1).ScoreFinalA), "4");
    EXPECT_EQ(TexteUtile(c->lireMatch(1, MatchAutre).ScoreFinalA), "7");

    // The custom grid shows the groups only: a score saved in a final
    // phase asks it nothing, and what it typed stays to be saved.
    activer(&p);
    taperScore(*p.G1, ColPerso::ScoreFinalA, ligne2, "6", "0");
    activer(ecran.get());
    montrer(QStringLiteral("Finale n° 1"));
    taperScore(g(), ColJx::ScoreFinalA, 1, "3", "1");
    QTest::mouseClick(ecran->valid, Qt::LeftButton);
    DialoguesDuTest().viderJournal();
    activer(&p);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
    EXPECT_EQ(p.G1->texte(ColPerso::ScoreFinalA, ligne2), "6");
    EXPECT_TRUE(p.Modifie);
    QTest::mouseClick(p.bt[0], Qt::LeftButton);
    EXPECT_EQ(TexteUtile(c->lireMatch(2, 1).ScoreFinalA), "6");
    EXPECT_EQ(TexteUtile(c->lireMatch(3, 1).ScoreFinalA), "3");
    verifierCopie(Copie::Grille);
}

// The officials window without unsaved changes and the scoreboard follow
// what other windows saved when they are activated, asking nothing: the
// referee typed in the grid, the team renamed, in their own copies.
TEST_F(CopiesMatchs, LesArbitresEtLeTableauSuiventSansQuestion)
{
    preparer();
    Arbitrage& a = ouvrirOfficiels();
    MatchEnCours& t = ouvrirTableau();
    ASSERT_TRUE(t.LbE[0]->text() == "Équipe 1.2" || t.LbE[1]->text() == "Équipe 1.2");

    activer(ecran.get());
    frapper(g(), ColJx::Arbitre, MatchAutre, QStringLiteral("Durand"));
    QTest::mouseClick(ecran->valid, Qt::LeftButton);
    ASSERT_EQ(TexteUtile(c->lireMatch(1, MatchAutre).Arbitre), "Durand");
    sauver(Sauvegarde::Renommage);
    verifierAutre(Sauvegarde::Renommage);
    DialoguesDuTest().viderJournal();

    activer(&a);
    EXPECT_EQ(a.G1->texte(Arbitrage::G1Arbitre, ligneOfficiel(*a.G1, MatchAutre)), "Durand");
    EXPECT_TRUE(a.G1->texte(Arbitrage::G1Match, ligneOfficiel(*a.G1, MatchCopie)).contains("Zulu"))
        << qPrintable(a.G1->texte(Arbitrage::G1Match, ligneOfficiel(*a.G1, MatchCopie)));
    EXPECT_FALSE(a.modifiee(a.G1));

    activer(&t);
    EXPECT_TRUE(t.LbE[0]->text() == "Zulu" || t.LbE[1]->text() == "Zulu");
    EXPECT_TRUE(t.matchCharge().equipeA == "Zulu" || t.matchCharge().equipeB == "Zulu");
    bool liste = false;
    for (int r = 1; r <= t.Gm->nombreLignes(); ++r)
        liste = liste || t.Gm->texte(2, r) == "Zulu" || t.Gm->texte(4, r) == "Zulu";
    EXPECT_TRUE(liste);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
}

// ---- Matches moved, paired anew or taken away by another window ------------------------

namespace {

// What moves the matches of group 1 while a window holds a value typed for
// one of them.
enum class Deplacement {
    PersoTrie,    // the custom grid's rows sorted on their times (descending), ✓
    GrilleTriee,  // the match grid's rows sorted on their times (descending), ✓
    Echange,      // « Équipe 1.2 » dragged onto « Équipe 2.3 » in the groups window
};

const char* Nom(Deplacement d)
{
    switch (d) {
    case Deplacement::PersoTrie: return "ordre des matchs trié";
    case Deplacement::GrilleTriee: return "grille des matchs triée";
    case Deplacement::Echange: return "équipe changée de groupe";
    }
    return "";
}

class MatchsDeplaces : public CopiesMatchs
{
protected:
    // The matches of group 1 at 09:00, 10:00 ... in record order: a sort
    // on the times, descending, turns the group round.
    void preparerHoraires()
    {
        fermerTout();
        creer(1, 2, 4);
        c->parametres([](Parametres& p) { p.fixerEntier(Parametres::TriSelection, 0); });
        for (int r = 1; r <= c->nombreMatchs(1); ++r)
            c->match(1, r, [&](FicheMatch& f) { f.Horaire = QStringLiteral("%1:00").arg(8 + r, 2, 10, QChar(u'0')); });
        ouvrir();
        QApplication::processEvents();
        DialoguesDuTest().viderJournal();
        const FicheMatch m = c->lireMatch(1, MatchCopie);
        equipes = {TexteUtile(m.EquipeA), TexteUtile(m.EquipeB)};
    }

    // The teams of the match the copy holds a value for.
    std::pair<QString, QString> equipes;

    // Where that match is now in group 1 (0: nowhere).
    int placeDuMatch()
    {
        for (int r = 1; r <= c->nombreMatchs(1); ++r) {
            const FicheMatch f = c->lireMatch(1, r);
            if (TexteUtile(f.EquipeA) == equipes.first && TexteUtile(f.EquipeB) == equipes.second)
                return r;
        }
        return 0;
    }

    // The records of both groups that hold the copy's value.
    QStringList porteurs(Copie h)
    {
        QStringList l;
        for (int g = 1; g <= 2; ++g)
            for (int r = 1; r <= c->nombreMatchs(g); ++r) {
                const FicheMatch f = c->lireMatch(g, r);
                const bool porte = h == Copie::Officiels ? TexteUtile(f.Arbitre) == "Martin"
                                                         : TexteUtile(f.ScoreFinalA) == "2"
                                                               && TexteUtile(f.ScoreFinalB) == "5";
                if (porte)
                    l << QStringLiteral("%1/%2 %3 - %4")
                             .arg(g)
                             .arg(r)
                             .arg(TexteUtile(f.EquipeA), TexteUtile(f.EquipeB));
            }
        return l;
    }

    static void trierDescendant(Grille& grille, int col, int l1, int l2)
    {
        grille.definirCelluleActive(col, l1);
        grille.selectionnerBloc(Plage::bloc(col, l1, col, l2));
        grille.montrerCellule(col, l1);
        QTest::mouseClick(grille.viewport(), Qt::RightButton, Qt::NoModifier,
                          grille.viewport()->mapFrom(&grille, grille.rectangleCellule(col, l1).center()));
        QApplication::processEvents();
    }

    void deplacer(Deplacement d)
    {
        switch (d) {
        case Deplacement::PersoTrie: {
            perso& p = PersoExistant() ? *PersoExistant() : ouvrirPerso();
            activer(&p);
            trierDescendant(*p.G1, ColPerso::Horaire, 1, p.G1->nombreLignes());
            QTest::mouseClick(p.bt[0], Qt::LeftButton);
            break;
        }
        case Deplacement::GrilleTriee:
            activer(ecran.get());
            trierDescendant(g(), ColJx::Horaire, 1, g().nombreLignes());
            QTest::mouseClick(ecran->valid, Qt::LeftButton);
            break;
        case Deplacement::Echange: {
            activer(ecran.get());
            PendantLaFenetreModale<LesGroupes> groupes([](LesGroupes& f) {
                activer(&f);
                EchangerEquipe12EtEquipe23(f);
                f.close();
            });
            declencher(*ecran, QStringLiteral("m1_8"));
            EXPECT_TRUE(groupes.vue);
            break;
        }
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* fenetre(Copie h)
    {
        switch (h) {
        case Copie::Grille: return ecran.get();
        case Copie::Perso: return PersoExistant();
        case Copie::Officiels: return officiels();
        case Copie::Tableau: return MatchEnCoursExistant();
        }
        return nullptr;
    }
};

} // namespace

// A window holds a value typed for a match and not saved; another window
// moves the matches of its group (its rows sorted and saved) or gives one
// of its teams to another group: the window's save writes the value into
// that match wherever it went, and never into the match now at its old
// place; a match no longer there is not written, and the window says so.
TEST_F(MatchsDeplaces, UneValeurVaDansSonMatchOuEstSignaleeJamaisDansUnAutre)
{
    for (const Deplacement d : {Deplacement::PersoTrie, Deplacement::GrilleTriee, Deplacement::Echange})
        for (const Copie h : {Copie::Grille, Copie::Perso, Copie::Officiels, Copie::Tableau}) {
            if ((d == Deplacement::PersoTrie && h == Copie::Perso) || (d == Deplacement::GrilleTriee && h == Copie::Grille)
                || (d == Deplacement::Echange && h == Copie::Grille))
                continue;
            SCOPED_TRACE(std::string(Nom(h)) + " après " + Nom(d));
            preparerHoraires();
            ouvrirCopie(h);
            if (d == Deplacement::PersoTrie)
                ouvrirPerso();
            changer(h);
            deplacer(d);
            if (d != Deplacement::Echange) {
                ASSERT_NE(placeDuMatch(), MatchCopie) << "the matches did not move";
            }
            DialoguesDuTest().viderJournal();
            // Every question the window asks is answered Oui.
            for (int i = 0; i < 4; ++i)
                DialoguesDuTest().prevoirReponse(Reponse::Oui);
            QWidget* w = fenetre(h);
            ASSERT_NE(w, nullptr);
            activer(w);
            enregistrer(h);
            const QStringList p = porteurs(h);
            if (d == Deplacement::Echange) {
                // The match « Équipe 1.x - Équipe 1.2 » is gone: nothing
                // holds the value, and the window said so.
                EXPECT_TRUE(p.isEmpty()) << p.join(", ").toStdString();
                bool dit = false;
                for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message))
                    dit = dit || b.texte.contains("n'existe plus") || b.texte.contains("n'a pas été retrouvé");
                EXPECT_TRUE(dit) << qPrintable(DialoguesDuTest().resume());
            } else {
                const int place = placeDuMatch();
                EXPECT_EQ(p, QStringList{QStringLiteral("1/%1 %2 - %3").arg(place).arg(equipes.first, equipes.second)});
            }
        }
}

// « Auto » pairs the groups anew only while no window holds values typed
// and not saved for them, as it does only while no score is on the disk:
// it says which window holds them, and writes nothing.
TEST_F(MatchsDeplaces, AutoAttendQueLesAutresFenetresAientEnregistre)
{
    for (const Copie h : {Copie::Grille, Copie::Officiels, Copie::Tableau, Copie::Perso}) {
        SCOPED_TRACE(Nom(h));
        preparerHoraires();
        ouvrirCopie(h);
        perso& p = PersoExistant() ? *PersoExistant() : ouvrirPerso();
        changer(h);
        const QByteArray avant = c->lire("Groupe01");
        activer(&p);
        DialoguesDuTest().viderJournal();
        DialoguesDuTest().prevoirReponse(Reponse::Oui);
        QTest::mouseClick(p.xpButton1, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(c->lire("Groupe01"), avant);
        const QVector<DialogueAffiche> boites = DialoguesDuTest().journal(GenreDialogue::Message);
        bool refus = false;
        for (const DialogueAffiche& b : boites)
            refus = refus || b.texte.contains("ne peuvent pas être réagencées");
        EXPECT_TRUE(refus) << qPrintable(DialoguesDuTest().resume());
        if (h != Copie::Perso) {
            const QString nom = fenetre(h)->windowTitle();
            bool nomme = false;
            for (const DialogueAffiche& b : boites)
                nomme = nomme || b.texte.contains(h == Copie::Grille ? QStringLiteral("grille des rencontres") : nom);
            EXPECT_TRUE(nomme) << qPrintable(DialoguesDuTest().resume());
        }
    }
    // With nothing typed anywhere, « Auto » pairs the group anew.
    preparerHoraires();
    perso& p = ouvrirPerso();
    const QByteArray avant = c->lire("Groupe01");
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    QTest::mouseClick(p.xpButton1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(DialoguesDuTest().toutRepondu()) << qPrintable(DialoguesDuTest().resume());
}

// The grid's own save is no news to it: a score typed in a long group, the
// officials window opened (the grid asks first, Oui saves), then the grid
// again: nothing is read again, the first row shown, the active cell and
// the widths stay as they were.
TEST_F(CopiesMatchs, SaPropreSauvegardeNEstPasUneNouvellePourLaGrille)
{
    fermerTout();
    creer(1, 1, 12);
    ouvrir();
    QApplication::processEvents();
    ASSERT_GE(g().nombreLignes(), 60);
    activer(ecran.get());
    g().definirPremiereLigne(30);
    // A team cell clicked: the cell the grid comes back to.
    g().montrerCellule(ColJx::EquipeA, 34);
    QTest::mouseClick(g().viewport(), Qt::LeftButton, Qt::NoModifier,
                      g().viewport()->mapFrom(&g(), g().rectangleCellule(ColJx::EquipeA, 34).center()));
    taperScore(g(), ColJx::ScoreFinalA, 34, "3", "1");
    ASSERT_TRUE(ecran->GrilleModifiee);
    const int premiere = g().premiereLigne();
    ASSERT_GT(premiere, 1);
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    ecran->Bta->click();
    QApplication::processEvents();
    ASSERT_EQ(TexteUtile(c->lireMatch(1, 34).ScoreFinalA), "3");
    Arbitrage* a = officiels();
    ASSERT_NE(a, nullptr);
    activer(a);
    // The grid as the user left it: scrolled, its match numbers' column
    // widened (a fill gives that column its width again).
    g().definirPremiereLigne(premiere);
    const int largeur = g().largeurColonne(ColJx::Numero) + 400;
    g().definirLargeurColonne(ColJx::Numero, largeur);
    activer(ecran.get());
    EXPECT_EQ(g().premiereLigne(), premiere);
    EXPECT_EQ(g().ligneActive(), 34);
    EXPECT_EQ(g().largeurColonne(ColJx::Numero), largeur);
    EXPECT_FALSE(ecran->GrilleModifiee);
    EXPECT_TRUE(DialoguesDuTest().toutRepondu());
}

namespace {

// What another window does to the copy's match, besides moving the group
// round: a match of the group ends up bearing, or holding, what the copy
// read for its own.
enum class Confusion {
    NomsEchanges,  // two teams' names swapped through a third name
    NomsEnChaine,  // a team renamed away, another renamed to its name
    MemesEquipes,  // the copy's two teams met twice in the group
};

const char* Nom(Confusion k)
{
    switch (k) {
    case Confusion::NomsEchanges: return "noms échangés";
    case Confusion::NomsEnChaine: return "noms en chaîne";
    case Confusion::MemesEquipes: return "mêmes équipes deux fois";
    }
    return "";
}

class RecordsConfondus : public MatchsDeplaces
{
protected:
    // Renames typed in the groups window, in order (old name, new name).
    void renommerDansLesGroupes(const QVector<std::pair<QString, QString>>& renommages)
    {
        activer(ecran.get());
        PendantLaFenetreModale<LesGroupes> groupes([&](LesGroupes& f) {
            activer(&f);
            for (const auto& [ancien, nouveau] : renommages) {
                int ligne = 0;
                for (int r = 1; r <= f.G1->nombreLignes() && !ligne; ++r)
                    if (f.G1->texte(1, r) == ancien)
                        ligne = r;
                ASSERT_GT(ligne, 0) << qPrintable(ancien);
                frapper(*f.G1, 1, ligne, nouveau);
                ASSERT_EQ(f.G1->texte(1, ligne), nouveau);
            }
            f.close();
        });
        declencher(*ecran, QStringLiteral("m1_8"));
        EXPECT_TRUE(groupes.vue);
        QApplication::processEvents();
    }

    // Another window turns group 1 round: whole matches with their numbers
    // (the match grid's sort), or the matches into places that keep their
    // numbers (the custom grid's order).
    void retourner(Copie h)
    {
        deplacer(h == Copie::Perso || h == Copie::Grille ? (h == Copie::Perso ? Deplacement::GrilleTriee
                                                                              : Deplacement::PersoTrie)
                                                         : Deplacement::GrilleTriee);
    }

    // Where the copy's match is now, found by what it holds: its time.
    int placePropre()
    {
        const QString horaire = QStringLiteral("%1:00").arg(8 + MatchCopie, 2, 10, QChar(u'0'));
        for (int r = 1; r <= c->nombreMatchs(1); ++r)
            if (TexteUtile(c->lireMatch(1, r).Horaire) == horaire)
                return r;
        return 0;
    }

    // The teams of record r of group 1.
    std::pair<QString, QString> equipesDe(int r)
    {
        const FicheMatch f = c->lireMatch(1, r);
        return {TexteUtile(f.EquipeA), TexteUtile(f.EquipeB)};
    }
};

} // namespace

// A window holds a value typed for a match; another window moves the group
// round, then renames teams so that the match now at the copy's old place
// bears the names the copy's match had (two names swapped, or a chain), or
// the copy's teams meet twice and both meetings move: the copy's save
// writes into its own match or refuses and says so, and never writes into
// another match.
TEST_F(RecordsConfondus, UneSauvegardeNEcritJamaisDansUnAutreMatch)
{
    for (const Confusion k : {Confusion::NomsEchanges, Confusion::NomsEnChaine, Confusion::MemesEquipes})
        for (const Copie h : {Copie::Grille, Copie::Perso, Copie::Officiels, Copie::Tableau}) {
            SCOPED_TRACE(std::string(Nom(h)) + ", " + Nom(k));
            preparerHoraires();
            const int n = c->nombreMatchs(1);
            // The match that the group turned round puts at the copy's place.
            const int miroir = n + 1 - MatchCopie;
            if (k == Confusion::MemesEquipes) {
                // The copy's two teams also meet in the mirror record.
                fermerTout();
                c->match(1, miroir, [&](FicheMatch& f) {
                    f.EquipeA = equipes.first;
                    f.EquipeB = equipes.second;
                });
                ouvrir();
                QApplication::processEvents();
            }
            const std::pair<QString, QString> autre = equipesDe(miroir);
            ouvrirCopie(h);
            changer(h);
            retourner(h);
            ASSERT_NE(placePropre(), MatchCopie) << "the matches did not move";
            // The copy's match under its names after the renames.
            std::pair<QString, QString> attendu = equipes;
            if (k != Confusion::MemesEquipes) {
                // The record now at the copy's place is given the names the
                // copy's match had when read.
                std::pair<QString, QString> m = autre;
                QVector<std::pair<QString, QString>> r;
                auto renommer = [&](const QString& de, const QString& vers) {
                    r << std::pair{de, vers};
                    for (QString* e : {&attendu.first, &attendu.second, &m.first, &m.second})
                        if (*e == de)
                            *e = vers;
                };
                auto amener = [&](bool premiere) {
                    const QString de = premiere ? m.first : m.second;
                    const QString vers = premiere ? equipes.first : equipes.second;
                    if (de == vers)
                        return;
                    if (k == Confusion::NomsEchanges) {
                        renommer(vers, QStringLiteral("Tmpx"));
                        renommer(de, vers);
                        renommer(QStringLiteral("Tmpx"), de);
                    } else {
                        renommer(vers, QStringLiteral("Zed%1").arg(r.size()));
                        renommer(de, vers);
                    }
                };
                amener(true);
                amener(false);
                renommerDansLesGroupes(r);
                ASSERT_EQ(equipesDe(MatchCopie), equipes) << "the trap is not set";
            }
            DialoguesDuTest().viderJournal();
            for (int i = 0; i < 4; ++i)
                DialoguesDuTest().prevoirReponse(Reponse::Oui);
            QWidget* w = fenetre(h);
            ASSERT_NE(w, nullptr);
            activer(w);
            enregistrer(h);
            const int propre = placePropre();
            ASSERT_GT(propre, 0);
            EXPECT_EQ(equipesDe(propre), attendu);
            const QStringList p = porteurs(h);
            const QString sienne =
                QStringLiteral("1/%1 %2 - %3").arg(propre).arg(attendu.first, attendu.second);
            if (p.isEmpty()) {
                // A refusal only where nothing tells the match: the same
                // teams twice, their numbers kept by their places; it says
                // so, not that the match is gone.
                EXPECT_EQ(k, Confusion::MemesEquipes);
                bool dit = false;
                for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message))
                    dit = dit || b.texte.contains("a été modifié dans une autre fenêtre depuis sa lecture, et ses deux "
                                                  "équipes se rencontrent plusieurs fois dans cette phase");
                EXPECT_TRUE(dit) << qPrintable(DialoguesDuTest().resume());
            } else {
                EXPECT_EQ(p, QStringList{sienne});
            }
        }
}

// A window holds a value typed for a match; a team of that match goes to
// another group (the groups window, from the match grid): the window says
// once that the match no longer exists and asks nothing, however often the
// user comes back to it, the value kept on screen, still to be saved. The
// user's own save says it again, writes nothing and keeps the value.
TEST_F(MatchsDeplaces, UnMatchDisparuEstDitUneFoisEtSaValeurReste)
{
    for (const Copie h : {Copie::Grille, Copie::Perso, Copie::Officiels}) {
        SCOPED_TRACE(Nom(h));
        preparerHoraires();
        ouvrirCopie(h);
        // The window the user goes to and comes back from.
        QWidget* ailleurs = h == Copie::Grille ? static_cast<QWidget*>(&ouvrirPerso()) : ecran.get();
        changer(h);
        DialoguesDuTest().viderJournal();
        // Every question the window might ask is answered Oui.
        for (int i = 0; i < 8; ++i)
            DialoguesDuTest().prevoirReponse(Reponse::Oui);
        deplacer(Deplacement::Echange);
        const QByteArray groupe1 = c->lire("Groupe01");
        const QByteArray groupe2 = c->lire("Groupe02");
        QWidget* w = fenetre(h);
        ASSERT_NE(w, nullptr);
        // The match said gone `fois` times, no question asked, the value on
        // screen still to be saved, nothing written.
        auto verifier = [&](int fois, const char* quand) {
            SCOPED_TRACE(quand);
            int dits = 0, questions = 0;
            for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message)) {
                dits += b.texte.contains(QStringLiteral("n'existe plus"));
                questions += b.boutons != Boutons::Ok;
            }
            EXPECT_EQ(dits, fois) << qPrintable(DialoguesDuTest().resume());
            EXPECT_EQ(questions, 0) << qPrintable(DialoguesDuTest().resume());
            EXPECT_EQ(c->lire("Groupe01"), groupe1);
            EXPECT_EQ(c->lire("Groupe02"), groupe2);
            switch (h) {
            case Copie::Grille:
                EXPECT_EQ(g().texte(ColJx::ScoreFinalA, MatchCopie), "2");
                EXPECT_EQ(g().texte(ColJx::ScoreFinalB, MatchCopie), "5");
                EXPECT_TRUE(ecran->GrilleModifiee);
                break;
            case Copie::Perso: {
                perso* p = PersoExistant();
                const int ligne = LignesParGroupe(*p->G1).at(1).at(MatchCopie - 1);
                EXPECT_EQ(p->G1->texte(ColPerso::ScoreFinalA, ligne), "2");
                EXPECT_EQ(p->G1->texte(ColPerso::ScoreFinalB, ligne), "5");
                EXPECT_TRUE(p->Modifie);
                break;
            }
            case Copie::Officiels: {
                Arbitrage* a = officiels();
                EXPECT_EQ(a->G1->texte(Arbitrage::G1Arbitre, ligneOfficiel(*a->G1, MatchCopie)), "Martin");
                EXPECT_TRUE(a->modifiee(a->G1));
                break;
            }
            case Copie::Tableau: break;
            }
        };
        for (int retour = 0; retour < 3; ++retour) {
            activer(ailleurs);
            activer(w);
        }
        verifier(1, "après trois retours");
        enregistrer(h);
        verifier(2, "après son enregistrement");
        activer(ailleurs);
        activer(w);
        verifier(2, "au retour suivant");
    }
}

// « Ordre des matchs » active, a click on a score cell of the match grid,
// then « 6 », « 8 », Enter and ✓: the keys go into the cell clicked, not
// into the cell the grid remembers (the time of match 1), whether the
// window system activates the grid before the press or after it (as it
// does on a desktop without a window manager).
TEST_F(CopiesMatchs, LaCelluleCliqueePrendLesTouchesAvantOuApresLActivation)
{
    for (const bool activationApres : {true, false}) {
        SCOPED_TRACE(activationApres ? "activation après l'appui" : "activation avant l'appui");
        fermerTout();
        creer(1, 2, 4);
        c->parametres([](Parametres& p) {
            p.fixerEntier(Parametres::ColonneGrille, ColJx::Horaire);
            p.fixerEntier(Parametres::LigneGrille, 1);
            p.fixerEntier(Parametres::SaisieDirecte, 0);
        });
        c->match(1, 1, [](FicheMatch& f) { f.Horaire = QStringLiteral("09:00"); });
        ouvrir();
        QApplication::processEvents();
        ouvrirPerso();
        DialoguesDuTest().viderJournal();
        g().montrerCellule(ColJx::ScoreFinalA, MatchCopie);
        const QPoint point = g().viewport()->mapFrom(&g(), g().rectangleCellule(ColJx::ScoreFinalA, MatchCopie).center());
        if (!activationApres)
            activer(ecran.get());
        QTest::mousePress(g().viewport(), Qt::LeftButton, Qt::NoModifier, point);
        if (activationApres)
            activer(ecran.get());
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QApplication::processEvents();
        EXPECT_EQ(g().colonneActive(), ColJx::ScoreFinalA);
        EXPECT_EQ(g().ligneActive(), MatchCopie);
        FrapperAuClavier(&g(), QStringLiteral("68\r"));
        QApplication::processEvents();
        QTest::mouseClick(ecran->valid, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(TexteUtile(c->lireMatch(1, MatchCopie).ScoreFinalA), "68");
        EXPECT_EQ(TexteUtile(c->lireMatch(1, 1).Horaire), "09:00");
        EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0) << qPrintable(DialoguesDuTest().resume());
    }
}

namespace {

// Final phases whose matches share their numbers, or a cup's, where
// another window changes a match that a window holds a value for.
enum class Finale {
    Niveaux,  // level 1 after « Actualiser »: its rounds number their matches anew
    Libre,    // a free phase whose numbers were typed twice
    Coupe,    // a cup's semi-finals
};

const char* Nom(Finale f)
{
    switch (f) {
    case Finale::Niveaux: return "niveaux";
    case Finale::Libre: return "phase libre";
    case Finale::Coupe: return "coupe";
    }
    return "";
}

class MatchsEnFinale : public CopiesMatchs
{
protected:
    // The phase and record of the match the windows save.
    int phase = 0;
    int enregistrement = 0;

    void preparerFinale(Finale f, Copie h)
    {
        fermerTout();
        QString libelle;
        switch (f) {
        case Finale::Niveaux:
            creer(3, 2, 4);
            c->parametres([](Parametres& p) { p.fixerEntier(Parametres::DemiFinaleNiveau, 0); });
            JouerGroupes(*c, 2);
            libelle = QStringLiteral("Niveau n° 1");
            break;
        case Finale::Libre: {
            auto match = [](int a, int b, int numero) {
                FicheMatch m;
                m.EquipeA = Equipe(1, a);
                m.EquipeB = Equipe(2, b);
                m.NumeroMatch() = static_cast<qint16>(numero);
                return m;
            };
            DescriptionEssai d;
            d.mode = 7;
            d.groupes = 2;
            d.equipes = 4;
            d.libres = {PhaseLibreEssai{QStringLiteral("Barrages"), {match(1, 2, 1), match(2, 1, 1), match(3, 4, 2)}}};
            creer(d);
            libelle = QStringLiteral("Barrages");
            break;
        }
        case Finale::Coupe:
            creer(6, 2, 4);
            JouerGroupes(*c, 2);
            libelle = QStringLiteral("1/2 finale");
            break;
        }
        ouvrir();
        QApplication::processEvents();
        if (h == Copie::Perso) {
            // « Ordre des matchs » shows the groups.
            phase = 1;
            enregistrement = MatchCopie;
        } else {
            montrer(libelle);
            if (f != Finale::Libre)
                CtrlA(*ecran);
            phase = ecran->PhaseGrille;
            enregistrement = f == Finale::Libre ? 2 : 1;
            if (f != Finale::Coupe) {
                // The trap: another match of the phase bears its number.
                int pareils = 0;
                for (int r = 1; r <= c->nombreMatchs(phase); ++r)
                    pareils += c->lireMatch(phase, r).NumeroMatch() == c->lireMatch(phase, enregistrement).NumeroMatch();
                ASSERT_GE(pareils, 2) << "no other match of its number";
            }
        }
        ASSERT_FALSE(TexteUtile(c->lireMatch(phase, enregistrement).EquipeA).startsWith(QStringLiteral("V -")));
        DialoguesDuTest().viderJournal();
    }

    int ligneDeLaGrille() { return ecran->ligneDeLEnregistrement(phase, enregistrement); }

    int ligneDesOfficiels(const Grille& grille) const
    {
        for (int r = 1; r <= grille.nombreLignes(); ++r)
            if (grille.texte(Arbitrage::G1Phase, r) == QString::number(phase)
                && grille.texte(Arbitrage::G1Enregistrement, r) == QString::number(enregistrement))
                return r;
        return 0;
    }

    // A referee typed for the match in the officials window (saved or not).
    void arbitre(const QString& nom, bool enregistrer)
    {
        Arbitrage* a = officiels();
        if (!a)
            a = &ouvrirOfficiels();
        activer(a);
        const int ligne = ligneDesOfficiels(*a->G1);
        ASSERT_GT(ligne, 0);
        frapper(*a->G1, Arbitrage::G1Arbitre, ligne, nom);
        if (enregistrer)
            QTest::mouseClick(a->bt[12], Qt::LeftButton);
        QApplication::processEvents();
    }

    // A score typed for the match in the match grid (validated or not).
    void scoreDansLaGrille(const QString& a, const QString& b, bool valider)
    {
        activer(ecran.get());
        const int ligne = ligneDeLaGrille();
        ASSERT_GT(ligne, 0);
        taperScore(g(), ColJx::ScoreFinalA, ligne, a, b);
        if (valider)
            QTest::mouseClick(ecran->valid, Qt::LeftButton);
        QApplication::processEvents();
    }

    // What a window said of a match it could not find.
    static QStringList refus()
    {
        QStringList l;
        for (const DialogueAffiche& b : DialoguesDuTest().journal(GenreDialogue::Message))
            if (b.texte.contains("n'existe plus") || b.texte.contains("n'a pas été retrouvé")
                || b.texte.contains("modifié dans une autre fenêtre"))
                l << b.texte;
        return l;
    }
};

} // namespace

// A window holds a value for a final-phase match (a score, a referee); the
// officials window saves a referee for that very match, or the match grid
// its score; the first window saves: both values are in the match's
// record, with no refusal, though other matches of the phase bear its
// number (levels, a free phase) — as in a cup. The scoreboard wrote a
// first goal before the other window's save, as it does during a match.
TEST_F(MatchsEnFinale, UneSauvegardeDUnAutreChampDuMatchGardeLesDeux)
{
    for (const Finale f : {Finale::Niveaux, Finale::Libre, Finale::Coupe})
        for (const Copie h : {Copie::Grille, Copie::Officiels, Copie::Tableau, Copie::Perso}) {
            SCOPED_TRACE(std::string(Nom(f)) + ", " + Nom(h));
            preparerFinale(f, h);
            // The results and referees of the phase's other matches.
            auto autres = [&] {
                QStringList l;
                for (int r = 1; r <= c->nombreMatchs(phase); ++r) {
                    const FicheMatch m = c->lireMatch(phase, r);
                    if (r != enregistrement)
                        l << TexteUtile(m.ScoreFinalA) + u'-' + TexteUtile(m.ScoreFinalB) + u' '
                                 + TexteUtile(m.Arbitre);
                }
                return l;
            };
            const QStringList avant = autres();
            QString score = QStringLiteral("2-5");
            QString nom = QStringLiteral("Dupont");
            switch (h) {
            case Copie::Grille:
                scoreDansLaGrille("2", "5", false);
                arbitre(nom, true);
                activer(ecran.get());
                enregistrer(h);
                break;
            case Copie::Officiels:
                nom = QStringLiteral("Martin");
                arbitre(nom, false);
                score = QStringLiteral("7-1");
                scoreDansLaGrille("7", "1", true);
                activer(officiels());
                enregistrer(h);
                break;
            case Copie::Tableau: {
                activer(ecran.get());
                g().definirCelluleActive(ColJx::EquipeA, ligneDeLaGrille());
                ecran->Bt[31]->click();
                QApplication::processEvents();
                MatchEnCours* t = MatchEnCoursExistant();
                ASSERT_NE(t, nullptr);
                activer(t);
                QTest::mouseClick(t->LbS[0], Qt::LeftButton);
                enregistrer(h);
                ASSERT_EQ(TexteUtile(c->lireMatch(phase, enregistrement).ScoreFinalA), "1");
                arbitre(nom, true);
                activer(t);
                changer(h);
                QTest::mouseClick(t->LbS[0], Qt::RightButton);
                enregistrer(h);
                break;
            }
            case Copie::Perso: {
                ouvrirPerso();
                changer(h);
                arbitre(nom, true);
                activer(PersoExistant());
                enregistrer(h);
                break;
            }
            }
            EXPECT_EQ(refus(), QStringList()) << qPrintable(DialoguesDuTest().resume());
            const FicheMatch m = c->lireMatch(phase, enregistrement);
            EXPECT_EQ(TexteUtile(m.ScoreFinalA) + u'-' + TexteUtile(m.ScoreFinalB), score);
            EXPECT_EQ(TexteUtile(m.Arbitre), nom);
            // No other match took either value.
            EXPECT_EQ(autres(), avant);
        }
}
