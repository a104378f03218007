// The total view driven as a user would: the fill, the tie colours, the
// options, the layout kept from one opening to the next, and the lock.

#include "EssaisPalmares.h"

#include "core/Fichiers.h"
#include "core/Options.h"
#include "core/Textes.h"
#include "core/Valeurs.h"
#include "platform/Grille.h"
#include "reports/EcransPalmares.h"
#include "reports/PalmaTotal.h"
#include "support/DialoguesScriptes.h"
#include "support/EcransInstalles.h"
#include "support/SaisieGrille.h"

#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace essais_palmares;

namespace {

constexpr int Entete2 = -999;

class FenetreVueTotale : public ::testing::Test
{
protected:
    DialoguesScriptes& d = DialoguesDuTest();
    EcransInstalles ecrans{InstallerEcransPalmares, {QStringLiteral("Palma"), QStringLiteral("PalmaTotal")}};
    std::unique_ptr<PalmaTotal> f;

    ~FenetreVueTotale() override
    {
        f.reset();
        CompetitionVerrouillee = false;
    }

    PalmaTotal& ouvrirFenetre()
    {
        f = std::make_unique<PalmaTotal>();
        f->Form_Load();
        return *f;
    }

    void cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Slots of the program-wide options emptied on disk and in memory.
    void viderCouleurs()
    {
        for (int s : {ParametresGeneraux::CouleurExAequoTotal1, ParametresGeneraux::CouleurExAequoTotal2})
            TamponParametresGeneraux[s] = ValeurBalisee{};
        Fichiers::Ecrire(NumeroFichier::ParametresGeneraux, 1, TamponParametresGeneraux);
    }
};

} // namespace

TEST_F(FenetreVueTotale, LesCouleursVidesPrennentLeursValeursEtLaVueSeRemplit)
{
    Finales comp;
    viderCouleurs();
    PalmaTotal& w = ouvrirFenetre();
    ParametresGeneraux lu;
    Fichiers::Lire(NumeroFichier::ParametresGeneraux, 1, lu);
    EXPECT_EQ(lu.entier(ParametresGeneraux::CouleurExAequoTotal1), CouleurRVB(252, 252, 224));
    EXPECT_EQ(lu.entier(ParametresGeneraux::CouleurExAequoTotal2), CouleurRVB(246, 254, 248));

    EXPECT_EQ(w.G1->nombreLignes(), 8);
    EXPECT_EQ(w.G1->texte(1, 8), QStringLiteral("8"));
    EXPECT_EQ(w.G1->texte(3, 1), QStringLiteral("ANVERS"));
    EXPECT_EQ(w.G1->texte(4, 1), QStringLiteral("5"));
    EXPECT_EQ(w.G1->texte(4, Entete2), QStringLiteral("15"));   // every goal scored in the groups
    EXPECT_EQ(w.G1->texte(17, 1), QStringLiteral("Paul Martin"));
    EXPECT_EQ(w.G1->texte(19, 1), QStringLiteral("Anvers"));
    EXPECT_EQ(w.G1->texte(18, Entete2), QStringLiteral("6"));
    EXPECT_EQ(w.G1->texte(17, Entete2), QStringLiteral("Total    >>>    "));
    EXPECT_EQ(w.G1->couleurTexte(4, 1), CouleurRVB(255, 0, 0));
    EXPECT_TRUE(*w.G1->format(4, 1).gras);
    EXPECT_FALSE(*w.G1->format(4, 8).gras);

    // A place that waits for a match: small dark red type.
    EXPECT_EQ(w.G1->texte(2, 1), QStringLiteral("Anvers contre Caen  (NJ)"));
    EXPECT_EQ(*w.G1->format(2, 1).taille, 7);
    EXPECT_EQ(w.G1->couleurTexte(2, 1), CouleurRVB(128, 0, 0));
    EXPECT_EQ(w.G1->texte(2, 3), QStringLiteral("Bruges"));
    EXPECT_EQ(w.G1->couleurTexte(2, 3), 0);

    // Ties: Bruges and Caen share 4 goals, and one colour.
    cliquer(w.bt[10]);
    EXPECT_EQ(w.G1->couleurFond(3, 1), CouleurRVB(252, 252, 224));
    EXPECT_EQ(w.G1->couleurFond(3, 2), CouleurRVB(246, 254, 248));
    EXPECT_EQ(w.G1->couleurFond(4, 3), CouleurRVB(246, 254, 248));
}

TEST_F(FenetreVueTotale, LesOptionsMasquentLesRubriquesEtRetirentLesZeros)
{
    Finales comp;
    PalmaTotal& w = ouvrirFenetre();
    cliquer(w.Chk[0]);
    for (int c = 2; c <= 16; ++c)
        EXPECT_TRUE(w.G1->colonneMasquee(c)) << c;
    EXPECT_FALSE(w.ChkE->isEnabled());
    cliquer(w.Chk[0]);
    EXPECT_FALSE(w.G1->colonneMasquee(2));

    cliquer(w.ChkEq);
    EXPECT_TRUE(w.G1->colonneMasquee(19));
    EXPECT_FALSE(w.G1->colonneMasquee(18));

    cliquer(w.ChkE);
    EXPECT_EQ(w.G1->texte(3, 5), QStringLiteral("DIJON"));
    EXPECT_TRUE(w.G1->texte(3, 6).isEmpty());   // teams without a goal are left out

    cliquer(w.bt[15]);   // rubrics totalling 0 hidden
    EXPECT_TRUE(w.G1->colonneMasquee(7));
    EXPECT_TRUE(w.G1->colonneMasquee(8));
    EXPECT_TRUE(w.G1->colonneMasquee(22));   // a player rubric loses its team column too
    EXPECT_FALSE(w.G1->colonneMasquee(3));

    // Rows hidden by hand leave the totals.
    w.G1->definirCelluleActive(3, 1);
    cliquer(w.bt[3]);
    EXPECT_EQ(w.G1->texte(4, Entete2), QStringLiteral("10"));
}

TEST_F(FenetreVueTotale, LaPresentationEstGardeeDUneOuvertureALAutre)
{
    Finales comp;
    const QString vue = comp.c.fichier(QStringLiteral("PodiumTotal.SS7"));
    int largeur = 0, hauteur = 0;
    {
        PalmaTotal& w = ouvrirFenetre();
        EXPECT_TRUE(QFile::exists(comp.c.fichier(QStringLiteral("PodiumTotalDef.SS7"))));
        w.G1->definirCelluleActive(4, 1);
        const int avant = w.G1->largeurColonne(4);
        const int texte = w.G1->largeurColonne(3);
        cliquer(w.BtC[0]);   // every total column one step wider, the others as they were
        largeur = w.G1->largeurColonne(36);
        EXPECT_GT(largeur, avant);
        EXPECT_EQ(w.G1->largeurColonne(4), largeur);
        EXPECT_EQ(w.G1->largeurColonne(3), texte);
        const int h = w.G1->hauteurLigne(1);
        cliquer(w.BtC[2]);
        hauteur = w.G1->hauteurLigne(1);
        EXPECT_GT(hauteur, h);
        w.close();
        ASSERT_TRUE(QFile::exists(vue));
        EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);
    }
    PalmaTotal& w = ouvrirFenetre();
    EXPECT_EQ(w.G1->largeurColonne(36), largeur);
    EXPECT_EQ(w.G1->hauteurLigne(3), hauteur);
}

TEST_F(FenetreVueTotale, VerrouilleeUneLargeurChangeeLeDitEtRienNEstEcrit)
{
    Finales comp;
    ouvrirFenetre().close();
    const QByteArray avant = comp.c.lire(QStringLiteral("PodiumTotal.SS7"));
    ASSERT_FALSE(avant.isEmpty());

    CompetitionVerrouillee = true;
    PalmaTotal& w = ouvrirFenetre();
    EXPECT_TRUE(w.Bloq->isVisible());
    EXPECT_FALSE(w.LbCoul[0]->isVisible());
    w.close();
    EXPECT_EQ(d.nombre(GenreDialogue::Message), 0);

    PalmaTotal& x = ouvrirFenetre();
    x.G1->definirCelluleActive(3, 1);
    cliquer(x.BtC[1]);
    x.close();
    ASSERT_EQ(d.nombre(GenreDialogue::Message), 1);
    EXPECT_EQ(d.dernier().texte, CRLF
                                     + QStringLiteral("Vous avez modifié l'aspect de la grille mais elle ne sera pas "
                                                      "enregistrée car cette compétition est verrouillée.")
                                     + CRLF + CRLF);
    EXPECT_EQ(d.dernier().icone, Icone::Critique);
    EXPECT_EQ(comp.c.lire(QStringLiteral("PodiumTotal.SS7")), avant);
}

TEST_F(FenetreVueTotale, SuivreUnNomLeColoreDansToutesLesRubriques)
{
    Finales comp;
    PalmaTotal& w = ouvrirFenetre();
    w.G1->definirCelluleActive(1, 2);
    cliquer(w.bt[7]);
    EXPECT_TRUE(d.dernier().texte.startsWith(QStringLiteral("La première colonne n'est pas concernée")));

    w.G1->definirCelluleActive(3, 1);   // ANVERS
    cliquer(w.bt[7]);
    const qint32 jaune = CouleurRVB(255, 255, 0);
    int vus = 0;
    for (int c = 2; c <= 37; ++c)
        for (int r = 1; r <= w.G1->nombreLignes(); ++r)
            if (w.G1->texte(c, r).compare(QStringLiteral("anvers"), Qt::CaseInsensitive) == 0) {
                EXPECT_EQ(w.G1->couleurFond(c, r), jaune) << c << ' ' << r;
                ++vus;
            }
    EXPECT_GT(vus, 7);
}

TEST_F(FenetreVueTotale, GroupesInegauxLeClassementFinalGardeToutesSesPlaces)
{
    // Groups of 4, 4 and 3 teams, the smallest opened last: the final
    // ranking runs over eleven places, the match for places 9 and 10 shown.
    CompetitionEssai c{1, 3, 4};
    ecrireGroupes(c);
    ecrireEquipes(c, 3, {numerotee("Lyon", 3, 9), numerotee("Metz", 3, 10), numerotee("Nice", 3, 11)});
    ecrireMatchs(c, 5, {essais::placement(9, "Lyon", "Metz", "2", "1"),
                        essais::placement(1, "Anvers", "Caen", "1", "0")});
    ecrireButeurs(c);
    ASSERT_TRUE(essais_joueurs::ouvrir());
    NbMatchsGroupe = 6;
    GroupeCourant = 3;
    OuvrirGroupe(0);

    PalmaTotal& w = ouvrirFenetre();
    EXPECT_EQ(w.G1->nombreLignes(), 11);
    EXPECT_EQ(w.G1->texte(1, 11), QStringLiteral("11"));
    EXPECT_EQ(w.G1->texte(2, 1), QStringLiteral("Anvers"));
    EXPECT_EQ(w.G1->texte(2, 9), QStringLiteral("Lyon"));
    EXPECT_EQ(w.G1->texte(2, 10), QStringLiteral("Metz"));
}

// A figure typed into a total column is a number of the totals' range (a
// 32-bit whole): beyond, its box, the cell as it was. A saved grid may
// bring any figure: each counts within that range, and the sum of two
// figures a 64-bit total cannot add stays the largest total.
TEST_F(FenetreVueTotale, UnChiffreHorsDesTotauxEstRefuseEtLaSommeNeDebordePas)
{
    Finales comp;
    PalmaTotal& w = ouvrirFenetre();
    const QString haut = QStringLiteral("Vous dépassez la limite supérieure fixée à 2147483647");
    const QString bas = QStringLiteral("Vous dépassez la limite inférieure fixée à -2147483648");
    const auto cellule = [&w] { return w.G1->texte(4, 1).toUtf8(); };
    const CasSaisie cas[] = {
        {"9000000000000000000", Refus(haut)}, {"2147483648", Refus(haut)}, {"-2147483649", Refus(bas)},
        {"12", "12"},
    };
    for (const CasSaisie& k : cas)
        EXPECT_EQ(TaperDansCellule(*w.G1, 4, 1, k.tape, cellule), k.attendu) << k.tape.toStdString();

    // Figures as a saved grid brings them, then a row hidden: the totals
    // are counted again.
    w.G1->definirTexte(4, 1, "9000000000000000000");
    w.G1->definirTexte(4, 2, "9000000000000000000");
    w.G1->definirCelluleActive(3, 3);
    cliquer(w.bt[3]);
    ASSERT_TRUE(w.G1->ligneMasquee(3));
    EXPECT_EQ(w.G1->texte(4, Entete2), "2147483647");
}
