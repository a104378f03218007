// The officials window, driven as a user drives it from the match grid:
// both views filled from the records, edits saved into their own records
// whatever the order of the rows, the summary per referee, the lists of
// names, the date picker, the closing questions and the match grid's phase.

#include "clubs/Arbitrage.h"
#include "clubs/EcransClubs.h"
#include "core/AvisMatchs.h"
#include "core/ListeNoms.h"
#include "engine/Recherches.h"
#include "grids/MatchsPerso.h"
#include "grids/perso.h"
#include "matchgrid/LigneMatch.h"
#include "matchgrid/EssaiJx.h"
#include "platform/Ecrans.h"
#include "platform/Grille.h"
#include "platform/OutilsGrille.h"
#include "support/CalendrierEssai.h"
#include "support/Clavier.h"
#include "support/LigneAffichee.h"
#include "support/SaisieGrille.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <QtEndian>

#include <map>

namespace {

class EcranArbitrage : public EcranJx
{
protected:
    QPointer<Arbitrage> a;

    void SetUp() override { InstallerEcransClubs(); }
    void TearDown() override
    {
        if (a) {
            a->setAttribute(Qt::WA_DeleteOnClose, false);
            delete a.data();
        }
        InstallerEcran(QStringLiteral("Arbitrage"), {});
        InstallerEcran(QStringLiteral("LesClubs"), {});
        InstallerEcran(QStringLiteral("Cale"), {});
        EcranJx::TearDown();
    }

    // Two groups of four teams (six matches each) and the final phases of
    // mode 1; `officiels` gives the records their officials first.
    jx& preparer(const std::function<void(CompetitionJx&)>& officiels = {})
    {
        creer(1, 2, 4);
        if (officiels)
            officiels(*c);
        c->rouvrir();
        jx& e = ouvrir();
        DialoguesDuTest().viderJournal();
        return e;
    }

    // The officials window opened by the match grid's officials button.
    Arbitrage& ouvrirArbitrage()
    {
        EXPECT_TRUE(ecran->Bta->isEnabled());
        ecran->Bta->click();
        QApplication::processEvents();
        a = findChildArbitrage();
        EXPECT_NE(a, nullptr);
        return *a;
    }
    static Arbitrage* findChildArbitrage()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Arbitrage") && w->isVisible())
                return static_cast<Arbitrage*>(w);
        return nullptr;
    }

    // Text typed into a cell as a keyboard types it, ended by Enter.
    static void taper(Grille& g, int col, int ligne, const QString& texte)
    {
        g.setFocus();
        g.definirCelluleActive(col, ligne);
        FrapperAuClavier(&g, texte + u'\r');
        QApplication::processEvents();
    }
    static void touche(Grille& g, int col, int ligne, Qt::Key k)
    {
        g.setFocus();
        g.definirCelluleActive(col, ligne);
        QTest::keyClick(&g, k);
    }
    static QPoint centre(Grille& g, int col, int ligne)
    {
        g.montrerCellule(col, ligne);
        QApplication::processEvents();
        return g.rectangleCellule(col, ligne).center() - g.viewport()->pos();
    }
    // A click on a column header, as the mouse gives it.
    static void clicEntete(Grille& g, int col)
    {
        QHeaderView* h = g.horizontalHeader();
        const int x = h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, h->height() / 2));
        QApplication::processEvents();
    }

    // The row of the general view showing a record of a phase.
    static int ligneDe(const Grille& g, int phase, int enr)
    {
        for (int r = 1; r <= g.nombreLignes(); ++r)
            if (g.texte(Arbitrage::G1Phase, r) == QString::number(phase)
                && g.texte(Arbitrage::G1Enregistrement, r) == QString::number(enr))
                return r;
        return 0;
    }

    QByteArray groupe(int p) const { return c->lire(QStringLiteral("Groupe") + NumeroPhase(p)); }
};

QByteArray Champ(const QByteArray& fichier, int enr, int decalage, int largeur)
{
    return fichier.mid((enr - 1) * FicheMatch::Longueur + decalage, largeur);
}

QByteArray Texte(const char* t, int largeur)
{
    return QByteArray(t).leftJustified(largeur, ' ', true);
}

qint16 Entier16(const QByteArray& fichier, int enr, int decalage)
{
    return qFromLittleEndian<qint16>(fichier.constData() + (enr - 1) * FicheMatch::Longueur + decalage);
}

TEST_F(EcranArbitrage, ToutesLesPhasesListeesEtLaPhaseDeLaGrilleRendueALaFermeture)
{
    jx& e = preparer([](CompetitionJx& k) {
        k.match(1, 1, [](FicheMatch& f) {
            f.Arbitre = "Dupont";
            f.CartonsJaunes() = 2;
            f.Terrain = "Stade Nord";
            f.DateMatch() = "05/06/2027";
        });
    });
    e.choisirPhase(1);
    NomEquipeCourante = QStringLiteral("Équipe 2.3");
    const int matchsFinales = [&] {
        int n = 0;
        for (int p = 3; p <= 4; ++p)
            for (int r = 1; r <= c->nombreMatchs(p); ++r)
                n += c->lireMatch(p, r).EquipeA.trimmed() != PasDeDemiFinale
                     && c->lireMatch(p, r).EquipeB.trimmed() != PasDeDemiFinale;
        return n;
    }();

    Arbitrage& f = ouvrirArbitrage();
    Grille& g = *f.G1;
    ASSERT_EQ(g.nombreLignes(), 12 + matchsFinales);
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(f.G2->isVisible());
    EXPECT_FALSE(f.Bloq->isVisible());
    EXPECT_EQ(g.texte(1, 0), "Arbitres");
    EXPECT_EQ(g.texte(Arbitrage::G1Nature, -999), "Totaux >>>");
    EXPECT_EQ(g.texte(1, 1), "Dupont");
    EXPECT_EQ(g.texte(2, 1), "05/06/2027");
    EXPECT_EQ(g.texte(3, 1), c->lireMatch(1, 1).EquipeA.trimmed() + "   - " + "  " + c->lireMatch(1, 1).EquipeB.trimmed());
    EXPECT_EQ(g.texte(4, 1), "1er tour  -  Gr 1");
    EXPECT_EQ(g.texte(4, 7), "1er tour  -  Gr 2");
    EXPECT_EQ(g.texte(Arbitrage::G1CJ, 1), "2");
    EXPECT_EQ(g.texte(Arbitrage::G1CR, 1), "");
    EXPECT_EQ(g.texte(Arbitrage::G1CJ, -999), "2");
    EXPECT_EQ(g.texte(Arbitrage::G1CR, -999), "0");
    // The second header row shows "Totaux >>>" and the four totals, as whole
    // numbers; nothing over the other columns.
    EXPECT_EQ(LigneAffichee(g, -999), QStringList({"", "", "", "Totaux >>>", "0", "2", "0", "0", "", "", ""}));
    EXPECT_EQ(g.texte(9, 1), "Stade Nord");
    EXPECT_TRUE(g.colonneMasquee(Arbitrage::G1Enregistrement));
    EXPECT_TRUE(g.colonneMasquee(Arbitrage::G1Phase));
    // Filling gave the match grid its phase back.
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_TRUE(Fichiers::Chemin(NumeroFichier::Groupe).endsWith("Groupe02"));

    // A change not saved: closing asks about the general view.
    taper(g, 1, 2, "Martin");
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    GroupeCourant = 4;
    NomEquipeCourante = QStringLiteral("autre");
    f.close();
    QApplication::processEvents();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().titre, "Enregistrer");
    EXPECT_EQ(DialoguesDuTest().dernier().texte,
              "Des modifications ont été effectuées.\r\n\r\n Grille \"Vue générale\"\r\n\r\n"
              "Voulez-vous enregistrer ces modifications ?");
    EXPECT_EQ(TexteUtile(c->lireMatch(1, 2).Arbitre), "");
    EXPECT_EQ(GroupeCourant, 2);
    EXPECT_EQ(NomEquipeCourante, "Équipe 2.3");
    EXPECT_TRUE(Fichiers::Chemin(NumeroFichier::Groupe).endsWith("Groupe02"));
    EXPECT_EQ(findChildArbitrage(), nullptr);
}

TEST_F(EcranArbitrage, LaFenetreSeFermeAvecLaGrilleDesMatchs)
{
    jx& e = preparer();
    Arbitrage& f = ouvrirArbitrage();
    taper(*f.G1, 1, 1, "Dupont");
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponse(Reponse::Oui);
    e.hide();
    QApplication::processEvents();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(TexteUtile(c->lireMatch(1, 1).Arbitre), "Dupont");
    EXPECT_EQ(findChildArbitrage(), nullptr);
}

// What is typed into the officials is stored as typed or refused whole:
// names over a drop-down cell replace its text, dates as people type them,
// counters within their field; the match file is read after each save.
TEST_F(EcranArbitrage, CeQuiEstTapeEstEnregistreOuRefuse)
{
    preparer([](CompetitionJx& k) {
        k.match(1, 1, [](FicheMatch& f) {
            f.Arbitre = QStringLiteral("Arbitre B");
            f.DateMatch() = QStringLiteral("01/06/2027");
        });
    });
    Arbitrage& f = ouvrirArbitrage();
    Grille& g = *f.G1;
    const int r = ligneDe(g, 1, 1);
    ASSERT_GT(r, 0);
    const auto champ = [this](int debut, int largeur) {
        return [this, debut, largeur] { return Champ(groupe(1), 1, debut, largeur); };
    };
    const auto texte = [](const QString& t, int n) { return t.leftJustified(n, u' ', true); };
    struct Cas
    {
        int col, debut, largeur;
        CasSaisie k;
    };
    std::vector<Cas> cas = {
        {Arbitrage::G1Arbitre, 173, 35, {QStringLiteral("Arbitre C"), texte(QStringLiteral("Arbitre C"), 35)}},
        {Arbitrage::G1Arbitre, 173, 35, {QStringLiteral("Łódź→x"), Refus(MessageLodz)}},
        {Arbitrage::G1Arbitre, 173, 35, {TexteSoixante, TexteSoixante.left(35)}},
        {Arbitrage::G1CB, 459, 2, {QStringLiteral("-40000"), Refus("Vous dépassez la limite inférieure fixée à 0")}},
        {Arbitrage::G1CB, 459, 2, {QStringLiteral("40000"), Refus("Vous dépassez la limite supérieure fixée à 32000")}},
        {Arbitrage::G1CB, 459, 2, {QStringLiteral("32000"), QStringLiteral("\\x00}")}},
        {Arbitrage::G1CB, 459, 2, {QStringLiteral("abc"), Refus("« abc » n'est pas un nombre.")}},
    };
    for (const CasSaisie& k : DatesTapees(15))
        cas.push_back({Arbitrage::G1Date, 477, 15, k});
    for (const auto& k : cas)
        EXPECT_EQ(TaperDansCellule(g, k.col, r, k.k.tape, champ(k.debut, k.largeur), [&] { f.bt[12]->click(); }),
                  k.k.attendu)
            << k.k.tape.toStdString();
}

// A field takes the same values in every screen that types it: the red
// cards, the referee, the pitch and the date of match 2 of group 1 typed
// into the match grid, the custom grid and both views of the officials
// window, each screen saving, the field read back from the phase file; a
// text cut to its field shows as it was stored.
TEST_F(EcranArbitrage, UnChampPrendLesMemesValeursDansChaqueEcran)
{
    jx& e = preparer();
    struct Cas
    {
        ChampOfficiel champ;
        QString tape, attendu;
    };
    // In this order: a refused value finds the one stored just before.
    const std::vector<Cas> cas = {
        {ChampOfficiel::CartonsRouges, QStringLiteral("32000"), QStringLiteral("\\x00}")},
        {ChampOfficiel::CartonsRouges, QStringLiteral("32001"),
         Refus(QStringLiteral("Vous dépassez la limite supérieure fixée à 32000"))},
        {ChampOfficiel::CartonsRouges, QStringLiteral("-1"),
         Refus(QStringLiteral("Vous dépassez la limite inférieure fixée à 0"))},
        {ChampOfficiel::CartonsRouges, QStringLiteral("7"), QStringLiteral("\\x07")},
        {ChampOfficiel::Arbitre, TexteSoixante, TexteSoixante.left(35)},
        {ChampOfficiel::Arbitre, QStringLiteral("Łódź→x"), Refus(MessageLodz)},
        {ChampOfficiel::Terrain, TexteSoixante, TexteSoixante.left(25)},
        {ChampOfficiel::Date, QStringLiteral("15/6/2031"), QStringLiteral("15/06/2031     ")},
        {ChampOfficiel::Date, QStringLiteral("31/02/2031"),
         Refus(QStringLiteral("La date « 31/02/2031 » n'est pas valide : tapez-la sous la forme jj/mm/aaaa (années "
                              "1900 à 2100)."))},
    };
    const auto essayer = [&](const char* ecran, Grille& g, int ligne, const std::map<ChampOfficiel, int>& colonnes,
                             const std::function<void()>& enregistrer) {
        for (const Cas& k : cas) {
            const PlaceChamp p = PlaceChampOfficiel(k.champ);
            const auto champ = [&] { return Champ(groupe(1), 2, p.decalage, p.largeur); };
            const int col = colonnes.at(k.champ);
            EXPECT_EQ(TaperDansCellule(g, col, ligne, k.tape, champ, enregistrer).toStdString(),
                      k.attendu.toStdString())
                << ecran << ' ' << k.tape.toStdString();
            if (!p.nombre) {
                EXPECT_EQ(VersWindows1252(g.texte(col, ligne)).leftJustified(p.largeur, ' '), champ())
                    << ecran << ' ' << k.tape.toStdString();
            }
        }
    };

    essayer("jx", *e.G1, 2,
            {{ChampOfficiel::CartonsRouges, ColJx::CartonsRouges}, {ChampOfficiel::Arbitre, ColJx::Arbitre},
             {ChampOfficiel::Terrain, ColJx::Terrain}, {ChampOfficiel::Date, ColJx::Date}},
            [&] { e.valid->click(); });

    {
        perso p;
        p.show();
        (void)QTest::qWaitForWindowExposed(&p);
        essayer("perso", *p.G1, LignesParGroupe(*p.G1).at(1).at(1),
                {{ChampOfficiel::CartonsRouges, ColPerso::CartonsRouges}, {ChampOfficiel::Arbitre, ColPerso::Arbitre},
                 {ChampOfficiel::Terrain, ColPerso::Terrain}, {ChampOfficiel::Date, ColPerso::Date}},
                [&] { p.bt[0]->click(); });
    }

    Arbitrage& f = ouvrirArbitrage();
    essayer("Arbitrage G1", *f.G1, ligneDe(*f.G1, 1, 2),
            {{ChampOfficiel::CartonsRouges, Arbitrage::G1CR}, {ChampOfficiel::Arbitre, Arbitrage::G1Arbitre},
             {ChampOfficiel::Terrain, Arbitrage::G1Terrain}, {ChampOfficiel::Date, Arbitrage::G1Date}},
            [&] { f.bt[12]->click(); });
    f.bt[13]->click();
    int bloc = 0;
    for (int r = 1; r <= f.G2->nombreLignes() && !bloc; ++r)
        if (f.G2->texte(Arbitrage::G2Phase, r) == QLatin1String("1")
            && f.G2->texte(Arbitrage::G2Enregistrement, r) == QLatin1String("2"))
            bloc = r;
    ASSERT_GT(bloc, 0);
    essayer("Arbitrage G2", *f.G2, bloc,
            {{ChampOfficiel::CartonsRouges, Arbitrage::G2CR}, {ChampOfficiel::Arbitre, Arbitrage::G2Nom},
             {ChampOfficiel::Terrain, Arbitrage::G2Terrain}, {ChampOfficiel::Date, Arbitrage::G2Date}},
            [&] { f.bt[12]->click(); });
}

TEST_F(EcranArbitrage, TrieeSurLesArbitresChaqueLigneSEnregistreDansSonMatch)
{
    // Referees in the reverse order of the records, each match its own
    // date, pitch and cards; the officials never written (NUL bytes).
    preparer([](CompetitionJx& k) {
        for (int p = 1; p <= 2; ++p)
            for (int r = 1; r <= 6; ++r)
                k.match(p, r, [&](FicheMatch& f) {
                    f.Arbitre = QStringLiteral("Arbitre %1").arg(QChar(u'Z' - (p - 1) * 6 - r));
                    f.DateMatch() = QStringLiteral("%1/06/2027").arg(r + 10);
                    f.Terrain = QStringLiteral("Terrain %1.%2").arg(p).arg(r);
                    f.CartonsRouges() = static_cast<qint16>(r);
                });
        for (int p = 1; p <= 2; ++p) {
            QByteArray o = k.lire(QStringLiteral("Groupe") + NumeroPhase(p));
            for (int r = 0; r < 6; ++r)
                o.replace(r * FicheMatch::Longueur + 208, 140, QByteArray(140, '\0'));
            k.ecrire(QStringLiteral("Groupe") + NumeroPhase(p), o);
        }
    });
    const QByteArray avant[2] = {groupe(1), groupe(2)};
    Arbitrage& f = ouvrirArbitrage();
    Grille& g = *f.G1;

    // Sorting by a click on the header, switched on by the sort button.
    g.setFocus();
    g.definirCelluleActive(1, 1);
    f.bt[5]->click();
    clicEntete(g, 1);
    ASSERT_TRUE(g.triParEntete());
    // The rows now run from one end of the alphabet to the other.
    const QString premier = g.texte(1, 1), dernier = g.texte(1, 12);
    ASSERT_TRUE((premier == "Arbitre N" && dernier == "Arbitre Y") || (premier == "Arbitre Y" && dernier == "Arbitre N"))
        << premier.toStdString() << ' ' << dernier.toStdString();
    const int r = ligneDe(g, 1, 3);
    ASSERT_GT(r, 0);
    touche(g, 1, r, Qt::Key_Delete);
    taper(g, 1, r, "Nouveau");
    taper(g, Arbitrage::G1CB, ligneDe(g, 2, 6), "4");
    f.bt[12]->click();

    for (int p = 1; p <= 2; ++p) {
        const QByteArray apres = groupe(p);
        ASSERT_EQ(apres.size(), avant[p - 1].size());
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(QStringLiteral("%1.%2").arg(p).arg(k).toStdString());
            const QByteArray arbitre = p == 1 && k == 3 ? Texte("Nouveau", 35)
                                                        : Texte(qPrintable(QStringLiteral("Arbitre %1").arg(
                                                                    QChar(u'Z' - (p - 1) * 6 - k))), 35);
            EXPECT_EQ(Champ(apres, k, 173, 35), arbitre);
            EXPECT_EQ(Champ(apres, k, 477, 15), Texte(qPrintable(QStringLiteral("%1/06/2027").arg(k + 10)), 15));
            EXPECT_EQ(Champ(apres, k, 418, 25), Texte(qPrintable(QStringLiteral("Terrain %1.%2").arg(p).arg(k)), 25));
            EXPECT_EQ(Entier16(apres, k, 455), k);
            EXPECT_EQ(Entier16(apres, k, 459), p == 2 && k == 6 ? 4 : 0);
            EXPECT_EQ(Champ(apres, k, 208, 140), Champ(avant[p - 1], k, 208, 140));
            // Nothing else of the record moved.
            QByteArray x = apres.mid((k - 1) * FicheMatch::Longueur, FicheMatch::Longueur);
            QByteArray y = avant[p - 1].mid((k - 1) * FicheMatch::Longueur, FicheMatch::Longueur);
            x.replace(173, 35, QByteArray(35, '.'));
            y.replace(173, 35, QByteArray(35, '.'));
            x.replace(459, 2, "..");
            y.replace(459, 2, "..");
            EXPECT_EQ(x, y);
        }
    }
    EXPECT_FALSE(f.modifiee(&g));

    // Sorted the other way, a refused entry gives the cell back its own
    // match's last accepted value.
    clicEntete(g, 1);
    const int rb = ligneDe(g, 2, 6);
    ASSERT_GT(rb, 0);
    taper(g, Arbitrage::G1CB, rb, "40000");
    EXPECT_EQ(g.texte(Arbitrage::G1CB, rb), "4");
}

TEST_F(EcranArbitrage, CompteurVideTotauxDesLignesVisiblesEtLigneMasqueeEnregistree)
{
    preparer([](CompetitionJx& k) {
        k.match(1, 1, [](FicheMatch& f) { f.CartonsRouges() = 2; });
        k.match(1, 2, [](FicheMatch& f) { f.CartonsRouges() = 3; });
    });
    Arbitrage& f = ouvrirArbitrage();
    Grille& g = *f.G1;
    const int cr = Arbitrage::G1CR;
    EXPECT_EQ(g.texte(cr, 3), "");
    EXPECT_EQ(g.texte(cr, -999), "5");

    // Delete empties the cell: the total follows, the record gets 0.
    touche(g, cr, 2, Qt::Key_Delete);
    EXPECT_EQ(g.texte(cr, 2), "");
    EXPECT_EQ(g.texte(cr, -999), "2");
    EXPECT_TRUE(f.modifiee(&g));

    // A row changed, then hidden: out of the totals, still saved.
    taper(g, cr, 1, "7");
    EXPECT_EQ(g.texte(cr, -999), "7");
    g.definirCelluleActive(cr, 1);
    f.bt[4]->click();
    EXPECT_TRUE(g.ligneMasquee(1));
    EXPECT_EQ(g.texte(cr, -999), "0");

    // A counter beyond its field's range is refused where it is typed.
    taper(g, Arbitrage::G1P, 3, "40000");
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().icone, Icone::Critique);
    EXPECT_EQ(DialoguesDuTest().dernier().texte, "Vous dépassez la limite supérieure fixée à 32000");
    EXPECT_EQ(g.texte(Arbitrage::G1P, 3), "");

    f.bt[12]->click();
    const QByteArray o = groupe(1);
    EXPECT_EQ(Entier16(o, 1, 455), 7);
    EXPECT_EQ(Entier16(o, 2, 455), 0);
    EXPECT_EQ(Entier16(o, 3, 461), 0);
}

TEST_F(EcranArbitrage, LaSyntheseParArbitre)
{
    preparer([](CompetitionJx& k) {
        k.match(1, 1, [](FicheMatch& f) { f.Arbitre = "Dupont"; });
        k.match(1, 2, [](FicheMatch& f) {
            f.Arbitre = "Martin";
            f.CartonsJaunes() = 2;
        });
        k.match(2, 1, [](FicheMatch& f) {
            f.Arbitre = "martin";
            f.CartonsRouges() = 1;
        });
        k.match(2, 5, [](FicheMatch& f) {
            f.Arbitre = "MARTIN";
            f.PenaltysSiffles() = 3;
        });
    });
    Arbitrage& f = ouvrirArbitrage();
    Grille& g = *f.G1;
    const int n = g.nombreLignes();
    // A row hidden before still counts for its referee.
    g.definirCelluleActive(1, 2);
    f.bt[4]->click();

    f.bt[10]->click();
    EXPECT_EQ(f.bt[10]->text(), "Retour");
    EXPECT_FALSE(f.bt[12]->isEnabled());
    EXPECT_TRUE(f.minu->isActive());
    EXPECT_EQ(f.minu->interval(), 800);
    EXPECT_EQ(f.bt[10]->toolTip(), " Retour à la liste précédente ");
    QStringList visibles;
    for (int r = 1; r <= g.nombreLignes(); ++r)
        if (!g.ligneMasquee(r))
            visibles << g.texte(1, r) + '|' + g.texte(4, r) + '|' + g.texte(5, r) + ',' + g.texte(6, r) + ','
                            + g.texte(7, r) + ',' + g.texte(8, r);
    // The matches without a referee come last, and have their row too.
    EXPECT_EQ(visibles, (QStringList{"Dupont|1 Match arbitré|0,0,0,0", "MARTIN|3 Matchs arbitrés|1,2,0,3",
                                     "|" + QString::number(n - 4) + " Matchs arbitrés|0,0,0,0"}));
    EXPECT_EQ(g.texte(5, -999), "1");
    EXPECT_EQ(g.texte(6, -999), "2");
    EXPECT_EQ(g.texte(8, -999), "3");
    for (int c : {2, 3, 9})
        EXPECT_TRUE(g.colonneMasquee(c)) << c;

    // Closing now asks nothing and writes nothing.
    const QByteArray avant = groupe(1);
    f.bt[10]->click();
    EXPECT_EQ(f.bt[10]->text(), "Synthèse");
    EXPECT_TRUE(f.bt[12]->isEnabled());
    EXPECT_FALSE(f.minu->isActive());
    EXPECT_EQ(g.nombreLignes(), n);
    EXPECT_FALSE(g.ligneMasquee(2));
    EXPECT_FALSE(g.colonneMasquee(3));
    EXPECT_EQ(g.texte(1, 1), "Dupont");
    f.bt[10]->click();
    DialoguesDuTest().viderJournal();
    f.close();
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
    EXPECT_EQ(groupe(1), avant);
}

TEST_F(EcranArbitrage, LaVueLineaireEtLesListesDeChaqueQualite)
{
    preparer([](CompetitionJx& k) {
        k.match(1, 1, [](FicheMatch& f) {
            f.Arbitre = "Dupont";
            f.Officiels[0] = "Délégué Un";
            f.Officiels[3] = "Troisième";
            f.Terrain = "Stade Nord";
            f.DateMatch() = "05/03/2027";
            f.CartonsBlancs() = 1;
        });
    });
    for (int liste = 1; liste <= 3; ++liste) {
        ListeNoms l;
        l.Nom[1] = QStringLiteral("Nom de la liste %1").arg(liste);
        Fichiers::Ecrire(NumeroFichier::Arbitres, liste, l);
    }
    Arbitrage& f = ouvrirArbitrage();
    f.bt[13]->click();
    Grille& g = *f.G2;
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(f.G1->isVisible());
    EXPECT_EQ(f.bt[13]->text(), "Retour");
    for (int i : {5, 6, 10})
        EXPECT_FALSE(f.bt[i]->isEnabled()) << i;
    EXPECT_TRUE(f.minu->isActive());
    ASSERT_EQ(g.nombreLignes(), 5 * f.G1->nombreLignes());
    const QStringList qualites = {"Arbitre", "Délégué", "Assesseur I", "Assesseur II", "Assesseur III"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(g.texte(3, 1 + k), qualites[k]);
    EXPECT_EQ(g.texte(4, 1), "Dupont");
    EXPECT_EQ(g.texte(4, 2), "Délégué Un");
    EXPECT_EQ(g.texte(4, 5), "Troisième");
    EXPECT_EQ(g.texte(1, 1), "05/03/2027");
    EXPECT_EQ(g.texte(2, 1), c->lireMatch(1, 1).EquipeA.trimmed() + " - " + c->lireMatch(1, 1).EquipeB.trimmed()
                                 + "\r\n - ");
    EXPECT_EQ(g.texte(Arbitrage::G2CB, 1), "1");
    EXPECT_EQ(g.texte(Arbitrage::G2CB, -999), "1");
    EXPECT_EQ(LigneAffichee(g, -999), QStringList({"", "", "", "", "Totaux >>>", "0", "0", "1", "0", "", "", ""}));
    EXPECT_EQ(g.fusion(1, 4), Plage::bloc(1, 1, 1, 5));
    EXPECT_EQ(g.fusion(7, 3), Plage::bloc(6, 2, 9, 5));
    EXPECT_EQ(g.couleurFond(6, 2), CouleurRVB(224, 224, 224));
    // The dark blue line between two matches crosses every column, the
    // merged ones included (they are drawn with their first cell's borders).
    const Bordure separation{1, CouleurRVB(0, 0, 128)};
    for (const auto& [col, ligne] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 5}, std::pair{4, 5},
                                     std::pair{5, 1}, std::pair{6, 2}, std::pair{10, 1}})
        EXPECT_EQ(g.format(col, ligne).bordures[3], separation) << col << ',' << ligne;
    // The grid as wide as its columns (within the window), centred.
    EXPECT_EQ(g.width(), std::min(LargeurNaturelle(g), f.width() - 20));
    EXPECT_LE(std::abs(g.x() + g.width() / 2 - f.width() / 2), 2);

    // The lists: the delegate's row offers record 3, the assessors' rows
    // record 1, the pitch record 2.
    for (const auto& [col, ligne, liste] : {std::tuple{4, 2, 3}, std::tuple{4, 3, 1}, std::tuple{4, 5, 1},
                                            std::tuple{4, 1, 1}, std::tuple{10, 1, 2}}) {
        emit g.listeOuverte(col, ligne);
        EXPECT_EQ(g.liste(col, ligne), QStringList{QStringLiteral("Nom de la liste %1").arg(liste)})
            << col << ',' << ligne;
    }

    // Changing an assessor writes that field only.
    const QByteArray avant = groupe(1);
    taper(g, 4, 4, "Nouvel Assesseur");
    f.bt[12]->click();
    QByteArray attendu = avant;
    attendu.replace(278, 35, Texte("Nouvel Assesseur", 35));
    EXPECT_EQ(groupe(1), attendu);

    // Back to the general view, as it was left.
    f.bt[13]->click();
    EXPECT_TRUE(f.G1->isVisible());
    EXPECT_FALSE(f.minu->isActive());
    EXPECT_TRUE(f.bt[10]->isEnabled());
    EXPECT_EQ(Arbitrage::styleCouleur(f.bt[13]), 0);
}

// The captions of either view (the match, the phase, the officials' titles)
// are stored nowhere: they take no typing, after a fill as before it.
TEST_F(EcranArbitrage, LesLibellesNePrennentPasDeFrappe)
{
    preparer();
    Arbitrage& f = ouvrirArbitrage();
    const auto essayer = [&f](Grille& g, int col, int ligne) {
        const QString avant = g.texte(col, ligne);
        ASSERT_FALSE(avant.isEmpty()) << col << ',' << ligne;
        taper(g, col, ligne, QStringLiteral("Finale"));
        EXPECT_FALSE(g.enEdition()) << col << ',' << ligne;
        EXPECT_EQ(g.texte(col, ligne), avant) << col << ',' << ligne;
        EXPECT_FALSE(f.modifiee(&g)) << col << ',' << ligne;
    };
    for (int col : {int(Arbitrage::G1Match), int(Arbitrage::G1Nature)})
        essayer(*f.G1, col, 2);
    f.bt[13]->click();
    for (const auto& [col, ligne] : {std::pair{int(Arbitrage::G2Match), 6}, std::pair{int(Arbitrage::G2Qualite), 7},
                                     std::pair{int(Arbitrage::G2Qualite), 6}, std::pair{int(Arbitrage::G2Nature), 6}})
        essayer(*f.G2, col, ligne);
    EXPECT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 0);
}

TEST_F(EcranArbitrage, UnDoubleClicDansUnBlocOuvreLeCalendrierDeSaDate)
{
    preparer([](CompetitionJx& k) { k.match(1, 2, [](FicheMatch& f) { f.DateMatch() = "05/03/2027"; }); });
    Arbitrage& f = ouvrirArbitrage();
    f.bt[13]->click();
    Grille& g = *f.G2;
    CalendrierEssai calendrier([](Cale& c) { CalendrierEssai::cliquerJour(c, 12); });
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, centre(g, 1, 9));
    ASSERT_EQ(calendrier.ouvertures, 1);
    EXPECT_EQ(calendrier.jourOuvert, 5);
    EXPECT_EQ(g.texte(1, 6), "12/03/2027");
    EXPECT_TRUE(f.modifiee(&g));
    f.bt[12]->click();
    EXPECT_EQ(Champ(groupe(1), 2, 477, 15), Texte("12/03/2027", 15));
}

TEST_F(EcranArbitrage, ChaqueVueModifieeEstDemandeeEtNEcritQueSesCellules)
{
    preparer([](CompetitionJx& k) { k.match(1, 1, [](FicheMatch& f) { f.Arbitre = "Ancien"; }); });
    Arbitrage& f = ouvrirArbitrage();
    touche(*f.G1, 1, 1, Qt::Key_Delete);
    taper(*f.G1, 1, 1, "Général");
    f.bt[13]->click();
    // The linear view shows the records, not the change not saved.
    EXPECT_EQ(f.G2->texte(4, 1), "Ancien");
    taper(*f.G2, 4, 9, "Assesseur");   // assessor II of match 2
    DialoguesDuTest().viderJournal();
    DialoguesDuTest().prevoirReponses({Reponse::Oui, Reponse::Oui});
    // Esc closes the window as its close box does.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(findChildArbitrage(), nullptr);
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Message), 2);
    EXPECT_TRUE(DialoguesDuTest().journal()[0].texte.contains(" Grille \"Vue générale\""));
    EXPECT_TRUE(DialoguesDuTest().journal()[1].texte.contains(" Grille \"Vue linéaire\""));
    // The linear view did not put back the referee it showed.
    EXPECT_EQ(c->lireMatch(1, 1).Arbitre.trimmed(), "Général");
    EXPECT_EQ(c->lireMatch(1, 2).Officiels[2].trimmed(), "Assesseur");
}

TEST_F(EcranArbitrage, LaGrilleDesMatchsPrendLesValeursEnregistrees)
{
    jx& e = preparer();
    Arbitrage& f = ouvrirArbitrage();
    Grille& jg = *e.G1;

    // No change in the match grid: it is filled again from the records.
    taper(*f.G1, 1, 1, "Dupont");
    f.bt[12]->click();
    EXPECT_EQ(jg.texte(11, 1), "Dupont");
    EXPECT_FALSE(e.GrilleModifiee);

    // A score typed there and not validated stays; the fields saved here
    // come in; its validation then keeps them.
    jg.definirTexte(4, 2, "3");
    jg.definirTexte(11, 3, "Typé ici");
    e.GrilleModifiee = true;
    taper(*f.G1, 1, 2, "Martin");
    taper(*f.G1, 1, 3, "Autre");
    taper(*f.G1, Arbitrage::G1CJ, 2, "2");
    f.bt[12]->click();
    EXPECT_EQ(jg.texte(4, 2), "3");
    EXPECT_EQ(jg.texte(11, 2), "Martin");
    EXPECT_EQ(jg.texte(13, 2), "2");
    EXPECT_EQ(jg.texte(11, 3), "Typé ici");
    e.valid_Click();
    EXPECT_EQ(c->lireMatch(1, 2).Arbitre.trimmed(), "Martin");
    EXPECT_EQ(c->lireMatch(1, 2).CartonsJaunes(), 2);
    EXPECT_EQ(c->lireMatch(1, 2).ScoreFinalA.trimmed(), "3");
}

TEST_F(EcranArbitrage, UneCompetitionVerrouillee)
{
    preparer();
    CompetitionVerrouillee = true;
    Arbitrage& f = ouvrirArbitrage();
    EXPECT_TRUE(f.Bloq->isVisible());
    f.Bloq->click();
    ASSERT_EQ(DialoguesDuTest().nombre(GenreDialogue::Aide), 1);
    EXPECT_EQ(DialoguesDuTest().dernier().contexteAide, 200);

    // The lock guard refused: the view shows the records again.
    const QByteArray avant = groupe(1);
    taper(*f.G1, 1, 1, "Dupont");
    DialoguesDuTest().prevoirReponse(Reponse::Non);
    f.bt[12]->click();
    EXPECT_EQ(groupe(1), avant);
    EXPECT_EQ(f.G1->texte(1, 1), "");
    EXPECT_FALSE(f.modifiee(f.G1));
    CompetitionVerrouillee = false;
}

} // namespace
